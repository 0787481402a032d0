/*
 * Turns an image into BMP, PCX or PNG file bytes. The image is given as a width, height, depth,
 * palette and a callback that answers each pixel. packedRow packs one row into the bit or byte
 * order the file stores. BMP pads each row to four bytes and can run-length code 4- and 8-bit rows
 * through bmpRunLengthRow. PCX splits each row into planes and codes each plane with PcxEncodeRow.
 * PNG hands the packed rows to EncodePng. Header fields are written little-endian with put16 and
 * put32 into a buffer sized before they are filled.
 */
#include "toolkit/output/image_writers.h"

#include <algorithm>

#include "toolkit/output/png_codec.h"

namespace tk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Overwrites bytes that already exist, least significant byte first; the caller must have sized
// the buffer.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// The pixels of one row packed as the file stores them: the first pixel in
// the high bits of a byte for 1 and 4 bits, blue, green, red for 24 bits.
Bytes packedRow(const ImageToWrite& image, int row, bool rgbOrder) {
    const int w = image.width;
    Bytes out;
    switch (image.depth) {
        case 1:
            // For a 10-pixel row this makes 2 bytes, and pixel 9 sets 0x80>>1, that is 0x40, in
            // byte 1. Only the low bit of each pixel counts.
            out.assign(static_cast<std::size_t>((w + 7) / 8), 0);
            for (int x = 0; x < w; ++x)
                if (image.pixel(x, row) & 1u) out[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
            break;
        case 4:
            // The even pixel takes the high nibble, so 3 pixels need 2 bytes.
            out.assign(static_cast<std::size_t>((w + 1) / 2), 0);
            for (int x = 0; x < w; ++x)
                out[static_cast<std::size_t>(x / 2)] |=
                    static_cast<std::uint8_t>((image.pixel(x, row) & 15u) << (x % 2 == 0 ? 4 : 0));
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                out.push_back(static_cast<std::uint8_t>(image.pixel(x, row)));
            break;
        // Depth 24, and any depth not listed, stores three bytes per pixel taken from a colour
        // with red in the low byte; BMP wants blue first and PNG red first.
        default:
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = image.pixel(x, row);
                const std::uint8_t r = c & 255u, g = (c >> 8) & 255u, b = (c >> 16) & 255u;
                out.insert(out.end(), rgbOrder ? std::initializer_list<std::uint8_t>{r, g, b}
                                               : std::initializer_list<std::uint8_t>{b, g, r});
            }
            break;
    }
    return out;
}

// A row in groups of four bytes: four equal bytes are a run (grown while
// the previous group ran the same byte), anything else is copied. The
// pixels short of a whole group at the row's end go as runs of their own:
// a group reaching past the width would code pixels the row does not have,
// which readers refuse.
void bmpRunLengthRow(const Bytes& row, int pixelsPerByte, int width, Bytes& out) {
    // The limit keeps a count within a byte after growing by one group: 251+4 and 247+8 both make
    // 255.
    const int limit = pixelsPerByte == 1 ? 251 : 247;
    // whole is the number of bytes in complete four-byte groups. An 8-bit row of width 10 has two
    // groups, so 8 bytes, leaving 2 pixels; a 4-bit row of width 10 has one group, 4 bytes holding
    // 8 pixels.
    const std::size_t whole = static_cast<std::size_t>(width / (4 * pixelsPerByte)) * 4;
    // lastRun is where the last run's count byte sits in out; SIZE_MAX means the previous group
    // was copied, so an equal group starts a new run.
    std::size_t lastRun = SIZE_MAX;
    for (std::size_t k = 0; k < whole; k += 4) {
        const std::uint8_t v = row[k];
        const bool equal = row[k + 1] == v && row[k + 2] == v && row[k + 3] == v;
        if (equal && lastRun != SIZE_MAX && out[lastRun + 1] == v && out[lastRun] < limit) {
            out[lastRun] = static_cast<std::uint8_t>(out[lastRun] + 4 * pixelsPerByte);
        } else if (equal) {
            lastRun = out.size();
            out.push_back(static_cast<std::uint8_t>(4 * pixelsPerByte));
            out.push_back(v);
        } else {
            lastRun = SIZE_MAX;
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(4 * pixelsPerByte));
            out.insert(out.end(), row.begin() + static_cast<long>(k), row.begin() + static_cast<long>(k) + 4);
        }
    }
    // Each leftover byte goes as a run of at most pixelsPerByte pixels. A 4-bit row of width 9
    // leaves one pixel, coded as 1 and row[4]; the row was padded to four bytes, so that byte
    // exists.
    for (int left = width - static_cast<int>(whole) * pixelsPerByte, k = static_cast<int>(whole); left > 0;
         left -= pixelsPerByte, ++k) {
        out.push_back(static_cast<std::uint8_t>(std::min(left, pixelsPerByte)));
        out.push_back(row[static_cast<std::size_t>(k)]);
    }
    // Each row ends with the end-of-line pair 0,0.
    out.push_back(0);
    out.push_back(0);
}

}  // namespace

// Run-length coding applies only to depths 4 and 8. The colour table holds 4<<d bytes: 8 for depth
// 1, 64 for depth 4 and 1024 for depth 8, and none at 24. The table follows the 54-byte header.
std::vector<std::uint8_t> BmpFileBytes(const ImageToWrite& image, bool runLength) {
    const int d = image.depth;
    const bool rle = runLength && (d == 4 || d == 8);
    const std::uint32_t table = d < 24 ? 4u << d : 0u;
    Bytes out(54 + table, 0);
    out[0] = 'B', out[1] = 'M';
    put32(out, 10, 54 + table);
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(image.width));
    put32(out, 22, static_cast<std::uint32_t>(image.height));
    put16(out, 26, 1);
    put16(out, 28, static_cast<std::uint32_t>(d));
    // Compression 1 is RLE8 and 2 is RLE4; uncompressed bitmaps leave the image-size field at 0.
    put32(out, 30, rle ? (d == 8 ? 1u : 2u) : 0u);
    // Table entries beyond the supplied palette stay black. Each entry is stored blue, green, red
    // and a zero byte.
    for (std::size_t k = 0; k < table / 4 && k < image.palette.size(); ++k) {
        const std::uint32_t c = image.palette[k];
        out[54 + 4 * k] = static_cast<std::uint8_t>(c >> 16);
        out[55 + 4 * k] = static_cast<std::uint8_t>(c >> 8);
        out[56 + 4 * k] = static_cast<std::uint8_t>(c);
    }
    // The positive height means bottom-up rows, so the last row is written first.
    for (int row = image.height - 1; row >= 0; --row) {
        Bytes bytes = packedRow(image, row, false);
        // Uncompressed rows are padded to four bytes: 5 pixels at 24 bits make 15 bytes, padded to
        // 16.
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        if (rle)
            bmpRunLengthRow(bytes, d == 4 ? 2 : 1, image.width, out);
        else
            out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // 0,1 marks the end of a coded bitmap.
    if (rle) {
        out.push_back(0);
        out.push_back(1);
    }
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    if (rle) put32(out, 34, static_cast<std::uint32_t>(out.size() - 54 - table));
    return out;
}

// Fills the file-size and image-size fields of a header built elsewhere. fileSize must be at least
// tableBytes+54.
void BmpCompleteSizes(std::vector<std::uint8_t>& header, std::uint32_t fileSize,
                      std::uint32_t tableBytes) {
    put32(header, 2, fileSize);
    put32(header, 34, fileSize - tableBytes - 54);
}

// Runs are at most 63 bytes long. A lone byte below 192 is stored as itself; a longer run, or any
// byte of 192 or more, needs a count byte. A single 200 becomes 193,200, and five zeros become
// 197,0.
void PcxEncodeRow(const std::uint8_t* row, int count, std::vector<std::uint8_t>& out) {
    for (int k = 0; k < count;) {
        int n = 1;
        while (k + n < count && n < 63 && row[k + n] == row[k])
            ++n;
        if (n == 1 && row[k] < 192) {
            out.push_back(row[k]);
        } else {
            out.push_back(static_cast<std::uint8_t>(192 + n));
            out.push_back(row[k]);
        }
        k += n;
    }
}

std::vector<std::uint8_t> PcxFileBytes(const ImageToWrite& image) {
    const int d = image.depth, w = image.width;
    // 24-bit images use three byte planes, 4-bit images four bit planes, and other depths one
    // plane. The bytes per plane line are rounded up to even: a 9-pixel 8-bit row uses 10.
    const int planes = d == 24 ? 3 : d == 4 ? 4 : 1;
    int b = d == 1 || d == 4 ? (w + 7) / 8 : w;
    b += b % 2;
    Bytes out(128, 0);
    out[0] = 10;
    out[1] = d == 1 ? 3 : 5;
    out[2] = 1;
    out[3] = d == 1 || d == 4 ? 1 : 8;
    // The window fields are inclusive maxima; the minima stay 0.
    put16(out, 8, static_cast<std::uint32_t>(w - 1));
    put16(out, 10, static_cast<std::uint32_t>(image.height - 1));
    put16(out, 12, 75);
    put16(out, 14, 75);
    // A set bit of a one-plane PCX is white, whatever the image's palette.
    const std::vector<std::uint32_t> headerPalette =
        d == 1 ? std::vector<std::uint32_t>{0x000000u, 0xFFFFFFu} : image.palette;
    // Looks up a palette index and calls its colour white when its channels add up to 384 or more,
    // so 0x808080 counts as white. An index beyond the palette counts as black.
    const auto whiteIndex = [&](std::uint32_t v) {
        const std::uint32_t c = v < image.palette.size() ? image.palette[v] : 0u;
        return (c & 255u) + ((c >> 8) & 255u) + ((c >> 16) & 255u) >= 384u;
    };
    // The 16-entry header palette is stored red, green, blue. At depth 1 it is fixed to black then
    // white, to match the bits that whiteIndex sets.
    if (d == 4 || d == 1)
        for (std::size_t k = 0; k < 16 && k < headerPalette.size(); ++k) {
            const std::uint32_t c = headerPalette[k];
            out[16 + 3 * k] = static_cast<std::uint8_t>(c);
            out[17 + 3 * k] = static_cast<std::uint8_t>(c >> 8);
            out[18 + 3 * k] = static_cast<std::uint8_t>(c >> 16);
        }
    out[65] = static_cast<std::uint8_t>(planes);
    put16(out, 66, static_cast<std::uint32_t>(b));
    put16(out, 68, 1);
    put16(out, 70, static_cast<std::uint32_t>(b));
    put16(out, 72, static_cast<std::uint32_t>(image.height));
    Bytes line(static_cast<std::size_t>(b));
    // Each row's planes are written in order, and each plane line is cleared first. At depth 24,
    // plane 0 takes red, plane 1 green and plane 2 blue; at depth 4, plane p takes bit p of the
    // index.
    for (int row = 0; row < image.height; ++row) {
        for (int plane = 0; plane < planes; ++plane) {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = image.pixel(x, row);
                if (d == 8) {
                    line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
                } else if (d == 24) {
                    line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v >> (8 * plane));
                } else if (d == 1 ? whiteIndex(v & 1u) : ((v >> plane) & 1u) != 0) {
                    line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
            // Each plane line is coded on its own, so a run never crosses planes.
            PcxEncodeRow(line.data(), b, out);
        }
    }
    // An 8-bit image ends with byte 12 and 256 red-green-blue entries; entries missing from the
    // palette are black.
    if (d == 8) {
        out.push_back(12);
        for (std::size_t k = 0; k < 256; ++k) {
            const std::uint32_t c = k < image.palette.size() ? image.palette[k] : 0;
            out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c >> 16));
        }
    }
    return out;
}

// At depth 24, rgb is set and bitDepth becomes 8 per channel; lower depths pass through unchanged.
// Rows are packed red first.
std::vector<std::uint8_t> PngFileBytes(const ImageToWrite& image) {
    PngRows rows;
    rows.width = image.width;
    rows.height = image.height;
    rows.rgb = image.depth == 24;
    rows.bitDepth = std::min(image.depth, 8);
    rows.palette = image.palette;
    for (int row = 0; row < image.height; ++row)
        rows.rows.push_back(packedRow(image, row, true));
    return EncodePng(rows);
}

}  // namespace tk
