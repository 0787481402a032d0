#pragma once
// Conversion between device-independent bitmaps (the packed header, colour
// table and rows of the Windows format) and surfaces.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace win::gdi {

struct DibFormat {
    int width = 0;
    int height = 0;  // rows
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    std::vector<RGBQUAD> colours;
    DWORD masks[3] = {0, 0, 0};
    std::size_t stride() const {
        return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    }
};

// The channel masks an uncompressed 16- or 32-bit DIB has without its own:
// 5-5-5 and 8-8-8.
void setDefaultMasks(DibFormat& f);

// Reads the header and colour table (core or info header) of a DIB in the
// caller's own memory; false when unsupported.
bool readDibFormat(const BITMAPINFO* info, UINT usage, DibFormat& out);
// The same for a DIB from outside held in `info`: false too when its header or
// colour table reach beyond those bytes. `tableEnd` is where the colour table
// ends (where a packed DIB's rows start).
bool readDibFormat(std::span<const std::uint8_t> info, DibFormat& out, std::size_t& tableEnd);
// Bytes of the format's rows; none when beyond any memory.
std::optional<std::size_t> dibRowBytes(const DibFormat& f);
// A DIB from outside, its header and colour table in `info` and its rows in
// `bits`, decoded into `out`; false when unsupported or when any of it lies
// beyond its bytes.
bool decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
               Surface& out);
// The same for a packed DIB from outside: header, colour table and rows.
// `format`, when given, receives its format.
bool decodePackedDib(std::span<const std::uint8_t> packed, Surface& out,
                     DibFormat* format = nullptr);
// Decodes rows [first, first + count) of the bits (counted in the DIB's own
// row order from its bottom for bottom-up DIBs) into surface rows.
void decodeDibRows(const DibFormat& f, const void* bits, int firstScan, int scans, Surface& out);
// Encodes the surface into the format's layout (colour table chosen for <= 8 bits).
void encodeDib(const Surface& s, DibFormat& f, std::vector<std::uint8_t>& bits);
// The colour table used when a surface is converted to 1, 4 or 8 bits.
std::vector<RGBQUAD> standardColours(int bitCount, bool monochromeSource);

}  // namespace win::gdi
