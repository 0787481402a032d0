/*
 * Converts between Windows device-independent bitmaps and in-memory surfaces. Parsing reads a
 * 12-byte core header or a 40-byte-or-larger info header, plus its colour table, into a DibFormat.
 * When the header arrives as a byte span, each read is checked against that span's length.
 * Decoding checks that the rows fit, then unpacks each 1-, 4-, 8-, 16-, 24- or 32-bit pixel into a
 * 0xRRGGBB surface value, flipping bottom-up images as it goes. Encoding goes the other way: it
 * picks a standard table for palettised formats and maps each pixel to its nearest entry, with
 * rows padded to four bytes as DibFormat::stride computes.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "base/little_endian.h"

namespace win::gdi {
namespace {

// Counts the zero bits below the mask's lowest set bit, so 0x03E0 gives 5. A zero mask gives 0 and
// the loop never runs.
int shiftOf(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Extracts a masked field and scales it to 0..255. For mask 0x7C00 the shift is 10 and the max is
// 31, so a field of 16 gives 16*255/31 = 131 and a field of 31 gives 255. A zero mask returns 0
// before any division.
std::uint8_t channel(DWORD v, DWORD mask) {
    if (!mask) return 0;
    const int s = shiftOf(mask);
    const DWORD max = mask >> s;
    return static_cast<std::uint8_t>(((v & mask) >> s) * 255 / max);
}

// Returns the index of the entry with the smallest squared RGB distance to 0xRRGGBB px. The strict
// comparison means ties keep the earlier index, and an empty table yields 0.
std::uint32_t nearestIndex(const std::vector<RGBQUAD>& table, std::uint32_t px) {
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    std::uint32_t best = 0;
    int bestD = 1 << 30;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = static_cast<std::uint32_t>(i);
        }
    }
    return best;
}

}  // namespace

// Sets masks only for 16 and 32 bits and leaves them untouched for every other bit count.
void setDefaultMasks(DibFormat& f) {
    if (f.bitCount == 16) {
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
    } else if (f.bitCount == 32) {
        f.masks[0] = 0xFF0000;
        f.masks[1] = 0xFF00;
        f.masks[2] = 0xFF;
    }
}

std::vector<RGBQUAD> standardColours(int bitCount, bool mono) {
    std::vector<RGBQUAD> t;
    if (bitCount == 1 || mono) {
        t = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        // For a monochrome source with more than one bit, resize pads the table to 2^bits with
        // value-initialised, black entries after black and white.
        if (bitCount > 1) t.resize(std::size_t{1} << bitCount);
        return t;
    }
    if (bitCount == 4) {
        static const BYTE v[16][3] = {
            {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (auto& c : v)
            t.push_back({c[2], c[1], c[0], 0});
        return t;
    }
    // 8 bits: a 6 x 6 x 6 cube then greys.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                t.push_back({static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51),
                             static_cast<BYTE>(r * 51), 0});
    // The cube fills 216 entries, which leaves 40 greys: k runs 0..39, giving levels 8, 14, and so
    // on up to 242.
    for (int k = 0; t.size() < 256; ++k) {
        const BYTE v = static_cast<BYTE>(8 + k * 6);
        t.push_back({v, v, v, 0});
    }
    return t;
}

namespace {

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The colour table behind a header: its bytes, and how many of its colours
// a pixel can name.
struct ColourTable {
    std::size_t bytes = 0;
    std::size_t colours = 0;
};

// Core fields are 16-bit at offsets 4, 6 and 10, and table entries are 3 bytes each. A 4-bit image
// therefore has 16 colours in 48 bytes, and anything over 8 bits has no table.
ColourTable readCoreHeader(const std::uint8_t* p, DibFormat& f) {
    f.width = le16(p + 4);
    f.height = le16(p + 6);
    f.bitCount = le16(p + 10);
    const std::size_t colours = f.bitCount <= 8 ? std::size_t{1} << f.bitCount : 0;
    return {colours * 3, colours};
}

std::optional<ColourTable> readInfoHeader(const std::uint8_t* p, DibFormat& f) {
    const auto height = static_cast<std::int32_t>(base::word32(p + 8));
    // The int's lowest height has no top-down counterpart.
    if (height == INT32_MIN) return std::nullopt;
    f.width = static_cast<std::int32_t>(base::word32(p + 4));
    // A negative height marks a top-down image; the height is then stored positive.
    f.topDown = height < 0;
    f.height = height < 0 ? -height : height;
    f.bitCount = le16(p + 14);
    f.compression = base::word32(p + 16);
    // With bitfields, the 12 bytes after the header hold the three channel masks, and no colours
    // are read.
    if (f.compression == BI_BITFIELDS) return ColourTable{12, 0};
    if (f.compression != BI_RGB) return std::nullopt;
    setDefaultMasks(f);
    // A pixel names only the first 2^bits colours; a longer table, as
    // stored, still comes before the rows.
    const std::size_t named = f.bitCount <= 8 ? std::size_t{1} << f.bitCount : 0;
    // A count of 0 means the full 2^bits. For example, 8 bits with 300 stored gives 1200 bytes to
    // skip but only 256 readable colours, while 24 bits with 0 stored gives no table at all.
    const std::uint32_t used = base::word32(p + 32);
    const std::size_t stored = used ? used : named;
    return ColourTable{stored * 4, std::min(stored, named)};
}

// Core entries are 3 bytes in blue, green, red order. DIB_PAL_COLORS entries are 2-byte indices,
// of which only the low byte is used; otherwise 4-byte RGBQUADs are copied as they are.
void readColours(const std::uint8_t* table, bool core, UINT usage, std::size_t colours,
                 DibFormat& f) {
    for (std::size_t i = 0; i < colours; ++i) {
        if (core) {
            f.colours.push_back({table[3 * i], table[3 * i + 1], table[3 * i + 2], 0});
        } else if (usage == DIB_PAL_COLORS) {
            // Palette indices into the default palette are shown as greys of that index.
            const BYTE idx = table[2 * i];
            f.colours.push_back({idx, idx, idx, 0});
        } else {
            const std::uint8_t* q = table + 4 * i;
            f.colours.push_back({q[0], q[1], q[2], q[3]});
        }
    }
}

// The format of the DIB whose header and colour table start at `p`, with
// `size` bytes there to read: false when it is unsupported or its header or
// colour table reach beyond them. `tableEnd` is where the table ends.
bool parseFormat(const std::uint8_t* p, std::size_t size, UINT usage, DibFormat& f,
                 std::size_t& tableEnd) {
    // Twelve bytes are the least needed to read headerSize and a whole core header.
    if (size < 12) return false;
    const std::uint32_t headerSize = base::word32(p);
    const bool core = headerSize == 12;
    // Only a 12-byte core header or a header of 40 bytes or more passes. Larger info headers are
    // read only for their first fields.
    if (headerSize > size || (!core && headerSize < 40)) return false;
    const std::optional<ColourTable> table = core ? readCoreHeader(p, f) : readInfoHeader(p, f);
    // The subtraction cannot wrap because headerSize <= size was checked above.
    if (!table || table->bytes > size - headerSize) return false;
    tableEnd = headerSize + table->bytes;
    if (f.compression == BI_BITFIELDS)
        for (int k = 0; k < 3; ++k)
            f.masks[k] = base::word32(p + headerSize + 4 * k);
    readColours(p + headerSize, core, usage, table->colours, f);
    const int bc = f.bitCount;
    // Only these bit counts have a decoder, so any other count is rejected here even though its
    // colours were read.
    if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return false;
    return f.width > 0 && f.height > 0;
}

}  // namespace

bool readDibFormat(const BITMAPINFO* info, UINT usage, DibFormat& f) {
    if (!info) return false;
    // The caller's own memory holds the table its header speaks of.
    std::size_t tableEnd = 0;
    // Passing SIZE_MAX makes every bounds check pass, so the header and table must really be there
    // in the caller's memory.
    return parseFormat(reinterpret_cast<const std::uint8_t*>(info), SIZE_MAX, usage, f, tableEnd);
}

bool readDibFormat(std::span<const std::uint8_t> info, DibFormat& f, std::size_t& tableEnd) {
    return parseFormat(info.data(), info.size(), DIB_RGB_COLORS, f, tableEnd);
}

// Multiplies stride by rows, or returns nullopt when the product would overflow size_t. A width of
// 3 at 24 bits gives a stride of 12, so 10 rows need 120 bytes.
std::optional<std::size_t> dibRowBytes(const DibFormat& f) {
    const std::size_t stride = f.stride();
    const auto rows = static_cast<std::size_t>(std::max(f.height, 0));
    if (rows && stride > SIZE_MAX / rows) return std::nullopt;
    return stride * rows;
}

namespace {

// The rows of `f` from `bits`; false when they reach beyond it.
bool decodeFrom(const DibFormat& f, std::span<const std::uint8_t> bits, Surface& out) {
    const std::optional<std::size_t> need = dibRowBytes(f);
    if (!need || *need > bits.size()) return false;
    // Decodes every row, starting from the first scan.
    decodeDibRows(f, bits.data(), 0, f.height, out);
    return true;
}

}  // namespace

bool decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
               Surface& out) {
    DibFormat f;
    std::size_t tableEnd = 0;
    return readDibFormat(info, f, tableEnd) && decodeFrom(f, bits, out);
}

bool decodePackedDib(std::span<const std::uint8_t> packed, Surface& out, DibFormat* format) {
    DibFormat f;
    std::size_t tableEnd = 0;
    // The rows begin where the colour table ends; parseFormat has already ensured that tableEnd
    // lies within packed.
    if (!readDibFormat(packed, f, tableEnd) || !decodeFrom(f, packed.subspan(tableEnd), out))
        return false;
    // The format is handed out only after a successful decode.
    if (format) *format = std::move(f);
    return true;
}

void decodeDibRows(const DibFormat& f, const void* bits, int firstScan, int scans, Surface& out) {
    // The surface is resized only when its size differs, so a surface of the right size keeps its
    // pixels outside the decoded rows.
    if (out.width != f.width || out.height != f.height) out.resize(f.width, f.height);
    const auto* base = static_cast<const std::uint8_t*>(bits);
    const std::size_t stride = f.stride();
    for (int k = 0; k < scans; ++k) {
        const int scan = firstScan + k;  // row in memory order
        if (scan < 0 || scan >= f.height) continue;
        // The row address is taken from k, not scan, because bits already points at the row of
        // firstScan.
        const std::uint8_t* row = base + stride * static_cast<std::size_t>(k);
        // In a bottom-up image, scan 0 is the bottom row; with a height of 4, scan 0 lands on y =
        // 3.
        const int y = f.topDown ? scan : f.height - 1 - scan;
        for (int x = 0; x < f.width; ++x) {
            std::uint32_t px = 0;
            // An index past the table leaves px at 0, which is black.
            auto fromTable = [&](std::uint32_t i) {
                if (i < f.colours.size()) {
                    const RGBQUAD& q = f.colours[i];
                    px = (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) |
                         q.rgbBlue;
                }
            };
            switch (f.bitCount) {
                case 1:
                    // The leftmost pixel is the byte's most significant bit.
                    fromTable((row[x >> 3] >> (7 - (x & 7))) & 1);
                    break;
                case 4:
                    // Even x takes the high nibble and odd x the low nibble.
                    fromTable((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
                    break;
                case 8:
                    fromTable(row[x]);
                    break;
                case 16: {
                    // Reads the pixel as a little-endian 16-bit value.
                    const DWORD v = row[2 * x] | (row[2 * x + 1] << 8);
                    px = (static_cast<std::uint32_t>(channel(v, f.masks[0])) << 16) |
                         (channel(v, f.masks[1]) << 8) | channel(v, f.masks[2]);
                    break;
                }
                case 24:
                    // The stored byte order is blue, green, red.
                    px = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
                    break;
                case 32: {
                    DWORD v;
                    std::memcpy(&v, row + 4 * x, 4);
                    px = (static_cast<std::uint32_t>(channel(v, f.masks[0])) << 16) |
                         (channel(v, f.masks[1]) << 8) | channel(v, f.masks[2]);
                    break;
                }
            }
            // On a monochrome surface, any non-black colour becomes white.
            out.at(x, y) = out.monochrome ? ((px & 0xFFFFFF) ? 0xFFFFFF : 0) : px;
        }
    }
}

void encodeDib(const Surface& s, DibFormat& f, std::vector<std::uint8_t>& bits) {
    f.width = s.width;
    f.height = s.height;
    // A table is generated only when none was given, so a caller-supplied table is kept.
    if (f.bitCount <= 8 && f.colours.empty()) f.colours = standardColours(f.bitCount, s.monochrome);
    const std::size_t stride = f.stride();
    // The buffer is zeroed first because the 1- and 4-bit cases OR their bits into shared bytes.
    bits.assign(stride * static_cast<std::size_t>(f.height), 0);
    for (int scan = 0; scan < f.height; ++scan) {
        const int y = f.topDown ? scan : f.height - 1 - scan;
        std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(scan);
        for (int x = 0; x < f.width; ++x) {
            const std::uint32_t px = s.at(x, y);
            switch (f.bitCount) {
                case 1:
                    // Only whether the nearest index is nonzero sets the bit.
                    if (nearestIndex(f.colours, px))
                        row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
                    break;
                case 4:
                    row[x >> 1] |=
                        static_cast<std::uint8_t>(nearestIndex(f.colours, px) << ((x & 1) ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<std::uint8_t>(nearestIndex(f.colours, px));
                    break;
                case 16: {
                    // Keeps the top 5 bits of each channel in 5-5-5 order. For example, 0xFF8000
                    // gives r = 31, g = 16 and b = 0, which packs to 0x7E00.
                    const std::uint16_t v = static_cast<std::uint16_t>(
                        ((px >> 19) & 0x1F) << 10 | ((px >> 11) & 0x1F) << 5 | ((px >> 3) & 0x1F));
                    row[2 * x] = static_cast<std::uint8_t>(v);
                    row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = static_cast<std::uint8_t>(px);
                    row[3 * x + 1] = static_cast<std::uint8_t>(px >> 8);
                    row[3 * x + 2] = static_cast<std::uint8_t>(px >> 16);
                    break;
                case 32:
                    row[4 * x] = static_cast<std::uint8_t>(px);
                    row[4 * x + 1] = static_cast<std::uint8_t>(px >> 8);
                    row[4 * x + 2] = static_cast<std::uint8_t>(px >> 16);
                    // The fourth byte is always written as zero.
                    row[4 * x + 3] = 0;
                    break;
            }
        }
    }
}

}  // namespace win::gdi
