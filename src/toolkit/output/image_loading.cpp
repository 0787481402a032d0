/*
 * Turns the bytes of BMP and PCX files into ImagePixelArray pixels and routes PNG bytes to
 * DecodePng, with the file reading and error numbers around them. ReadImageFile reads a file
 * whole, and ReadFileQuietly turns the outcome into 0, 1, 2 or 27 and an OS error. DecodeImage
 * chooses a decoder by ImageKindOf, which keeps only the BMP, PCX and PNG answers of
 * ImageKindOfBytes. Each decoder first resets the image, sizes it through sizeImage (which refuses
 * implausible sizes), writes pixels through the bounds-checked store, and calls cutShort when the
 * data ends early. BmpFileLoad and GrLoadImageData sit on top, the first returning numbers, the
 * second reporting them.
 */
#include "toolkit/output/image_loading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/output/image_file_identify.h"

namespace tk {

namespace {

// Little-endian fields at an offset the caller has checked.
unsigned u16(const std::uint8_t* p) {
    // Low byte first: the bytes 0x34, 0x12 read as 0x1234.
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}
std::uint32_t u32(const std::uint8_t* p) {
    return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16;
}

}  // namespace

// Widths come in as long long because a negated BMP height or a PCX window can exceed int; they
// are clamped to INT32_MAX, so a height of -2147483648 turned to 2147483648 is stored as
// 2147483647.
void markTooLarge(ImagePixelArray& image, long long width, long long height) {
    if (!ImageTooLarge(width, height)) return;
    image.tooLarge = true;
    image.width = static_cast<int>(std::min<long long>(width, INT32_MAX));
    image.height = static_cast<int>(std::min<long long>(height, INT32_MAX));
}

namespace {

// Red takes the low byte, green the next, blue the third, as the packed colour of the header asks.
std::uint32_t packed(unsigned red, unsigned green, unsigned blue) {
    return (red & 255u) | (green & 255u) << 8 | (blue & 255u) << 16;
}

// Sizes the array; false for an empty, damaged or too large image (marked
// so, with its size).
bool sizeImage(ImagePixelArray& image, long long width, long long height, std::size_t fileSize) {
    // A size that is not positive, or is damaged but within the limit, fails here without the
    // tooLarge mark, since markTooLarge marks only sizes beyond the limit.
    if (!PlausibleImageSize(width, height, fileSize)) {
        markTooLarge(image, width, height);
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width * height), 0u);
    return true;
}

// The data ended after ROWS whole rows.
void cutShort(ImagePixelArray& image, long long rows) {
    // With no whole row read, the image is emptied to width and height 0, but the flag set next
    // still survives.
    if (rows <= 0) image = ImagePixelArray{};
    image.cutShort = true;
}

void store(ImagePixelArray& image, long long column, long long row, std::uint32_t colour) {
    // Out-of-range places are dropped silently, so runs, deltas or row lengths that overrun the
    // image cannot write outside the array.
    if (column >= 0 && column < image.width && row >= 0 && row < image.height)
        image.pixels[static_cast<std::size_t>(row * image.width + column)] = colour;
}

using ColourTable = std::array<std::uint32_t, 256>;

// ---- BMP -----------------------------------------------------------------

// Run-length coded 8- and 4-bit rows, from the bottom row up; true when the
// data reached the end of the bitmap or the top row.
bool decodeBmpRle(const std::uint8_t* p, const std::uint8_t* end, int bits,
                  const ColourTable& colours, ImagePixelArray& image) {
    // BMP rows are stored bottom up, so decoding starts at the last row of the image.
    long long column = 0, row = image.height - 1;
    auto put = [&](unsigned index) {
        store(image, column, row, colours[index & 255u]);
        ++column;
    };
    // Each step reads a pair: a count and a value, or a zero and an escape code.
    while (end - p >= 2 && row >= 0) {
        const unsigned c = p[0], v = p[1];
        p += 2;
        // An encoded run: for 4 bits the value's high nibble and low nibble alternate, so a count
        // of 3 with 0xAB gives A, B, A.
        if (c > 0) {
            for (unsigned k = 0; k < c; ++k)
                put(bits == 8 ? v : (k % 2 == 0 ? v >> 4 : v & 15u));
        } else if (v == 0) {
            // End of line: back to column 0 on the row above.
            column = 0, --row;
        } else if (v == 1) {
            return true;
        } else if (v == 2) {
            // Delta: the next two bytes move right and up; a pair cut off after the escape ends
            // the decoding as incomplete.
            if (end - p < 2) return false;
            column += p[0], row -= p[1];
            p += 2;
        } else {
            // Absolute mode: V pixels taken from the following bytes, which are padded to an even
            // count; for 4 bits, V = 5 needs 3 bytes, padded to 4.
            const long long bytes = bits == 8 ? v : (v + 1) / 2;
            const long long padded = bytes + (bytes % 2);
            if (end - p < bytes) return false;
            for (unsigned k = 0; k < v; ++k)
                put(bits == 8 ? p[k] : (k % 2 == 0 ? p[k / 2] >> 4 : p[k / 2] & 15u));
            p += std::min<long long>(padded, end - p);
        }
    }
    // Running out of pairs before reaching the top row counts as incomplete.
    return row < 0;
}

// One colour channel of 16- and 32-bit pixels, as its mask lays it out: the
// bits are widened to 8 by repeating them, so that a full channel of any
// width is 255.
struct MaskChannel {
    std::uint32_t mask = 0;
    int shift = 0, width = 0;
    explicit MaskChannel(std::uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        // For the mask 0x7C00, the shift is 10 and the width is 5.
        shift = std::countr_zero(m);
        width = std::bit_width(m >> shift);
    }
    unsigned operator()(std::uint32_t pixel) const {
        if (width == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        // A channel wider than 8 bits keeps its top 8 bits.
        if (width >= 8) return v >> (width - 8);
        std::uint32_t wide = 0;
        int filled = 0;
        // The bits are repeated until at least 8 are filled, and the excess is shifted off: 5-bit
        // 31 gives 1023 >> 2 = 255, and 16 gives 528 >> 2 = 132.
        for (; filled < 8; filled += width)
            wide = wide << width | v;
        return wide >> (filled - 8);
    }
};

struct ColourMasks {
    MaskChannel red, green, blue;
    std::uint32_t operator()(std::uint32_t pixel) const {
        return packed(red(pixel), green(pixel), blue(pixel));
    }
};

// Index X is the column within a row whose bytes start at ROW; the caller has checked that the row
// holds all its bytes.
std::uint32_t bmpPixel(const std::uint8_t* row, int x, int bits, const ColourMasks& masks,
                       const ColourTable& colours) {
    switch (bits) {
        case 1:
            // One-bit pixels are packed with the leftmost pixel in the highest bit.
            return colours[(row[x / 8] >> (7 - x % 8)) & 1u];
        case 4:
            return colours[x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15u];
        case 8:
            return colours[row[x]];
        case 16:
            return masks(u16(row + 2 * x));
        case 24:
            // Stored as blue, green, red.
            return packed(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            return masks(u32(row + 4 * x));
    }
}

// Compressions whose 16- and 32-bit pixels are laid out by colour masks: the
// three of red, green and blue (bit fields), or those and alpha's.
constexpr std::uint32_t kBitFields = 3, kAlphaBitFields = 6;

bool masked(std::uint32_t compression) {
    return compression == kBitFields || compression == kAlphaBitFields;
}

// Where the parts of a BMP file lie. The info header tells its own size: 12
// bytes (16-bit sizes, 3-byte colours), 40, or the 52 to 124 of the later
// kinds that programs write today; the colour table follows it (after the
// masks of a 40-byte header with bit fields), and the pixels start at the
// offset the file header gives. The masks stand right after the 40 bytes of
// the basic header, inside the later headers or after the 40-byte one.
struct BmpLayout {
    bool headerKnown = false;
    int bits = 0;
    unsigned compression = 0;
    long long width = 0, height = 0;
    std::size_t tableStart = 0, entryBytes = 4, colours = 0, pixelStart = 0;
    ColourMasks masks;
};

ColourMasks bmpMasks(const std::uint8_t* data, std::size_t size, int bits,
                     std::uint32_t compression) {
    // Masks are read only when they lie inside the file; otherwise the defaults below apply.
    if (masked(compression) && size >= 66)
        return {MaskChannel(u32(data + 54)), MaskChannel(u32(data + 58)),
                MaskChannel(u32(data + 62))};
    // The default layouts are 5 bits for each channel at 16 bits, and 8 bits each at 24 and 32.
    if (bits == 16) return {MaskChannel(0x7C00), MaskChannel(0x03E0), MaskChannel(0x001F)};
    return {MaskChannel(0xFF0000), MaskChannel(0xFF00), MaskChannel(0xFF)};
}

BmpLayout bmpLayout(const std::uint8_t* data, std::size_t size) {
    BmpLayout l;
    const std::uint32_t header = u32(data + 14);
    // The oldest header, 12 bytes, has 16-bit fields; its height is signed so that top-down rows
    // can show.
    if (header == 12) {
        l.width = u16(data + 18);
        l.height = static_cast<std::int16_t>(u16(data + 20));
        l.bits = static_cast<int>(u16(data + 24));
        l.entryBytes = 3;
    } else if (header >= 40 && header <= size - 14) {
        l.width = static_cast<std::int32_t>(u32(data + 18));
        l.height = static_cast<std::int32_t>(u32(data + 22));
        l.bits = static_cast<int>(u16(data + 28));
        l.compression = u32(data + 30);
    } else {
        return l;
    }
    l.headerKnown = true;
    // Only the 40-byte header has masks following it; the larger headers hold theirs inside, so
    // the table starts directly after them.
    const std::size_t maskBytes = header != 40                       ? 0
                                  : l.compression == kBitFields      ? 12
                                  : l.compression == kAlphaBitFields ? 16
                                                                     : 0;
    l.tableStart = 14 + header + maskBytes;
    l.masks = bmpMasks(data, size, l.bits, l.compression);
    const std::size_t offset = u32(data + 10);
    // The pixel offset is trusted only when it lies past the colour table's start and inside the
    // file; otherwise the pixels are taken to follow the table.
    const bool offsetSound = offset >= l.tableStart && offset < size;
    if (l.bits <= 8) {
        const std::uint32_t used = header >= 40 ? u32(data + 46) : 0;
        // A used-colours field of 0 or of 256 and above gives the full 1 << bits entries.
        std::size_t count = used != 0 && used < 256 ? used : std::size_t{1} << l.bits;
        // The table is cut to the bytes between its start and the pixels: a 40-byte header with
        // its pixels at 1078 leaves 1078 - 54 = 1024 bytes, that is 256 four-byte entries.
        const std::size_t room = (offsetSound ? offset : size) - std::min(size, l.tableStart);
        l.colours = std::min(count, room / l.entryBytes);
    }
    l.pixelStart = offsetSound ? offset : std::min(size, l.tableStart + l.colours * l.entryBytes);
    return l;
}

// ---- PCX -----------------------------------------------------------------

// The run-length coded byte stream of a PCX file; a run may carry on into
// the next plane line.
struct PcxStream {
    const std::uint8_t* p;
    const std::uint8_t* end;
    unsigned value = 0;
    int repeat = 0;
    // The state of a run survives between calls, so a run begun on one plane line carries on into
    // the next.
    bool next(std::uint8_t& out) {
        while (repeat == 0) {
            if (p >= end) return false;
            const unsigned b = *p++;
            // A byte with its two top bits set is a count in its low 6 bits, and the byte after it
            // is the value; the count 0 (byte 192) gives nothing, and the loop reads on.
            if (b >= 192) {
                if (p >= end) return false;
                repeat = static_cast<int>(b & 63u);
                value = *p++;
            } else {
                repeat = 1;
                value = b;
            }
        }
        --repeat;
        out = static_cast<std::uint8_t>(value);
        return true;
    }
    // One plane line of `count` bytes; false when the data ended.
    bool line(std::uint8_t* out, int count) {
        // On early end the rest of the line is zeroed, so the pixels take colour 0.
        for (int k = 0; k < count; ++k)
            if (!next(out[k])) {
                std::fill(out + k, out + count, 0);
                return false;
            }
        return true;
    }
};

}  // namespace

bool ImageTooLarge(long long width, long long height) {
    // Each side is tested alone before the product is formed, so the product is at most 2^50 and
    // cannot overflow.
    return width > 0 && height > 0 &&
           (width > kMaxImagePixels || height > kMaxImagePixels ||
            width * height > kMaxImagePixels);
}

bool PlausibleImageSize(long long width, long long height, std::size_t fileSize) {
    if (width <= 0 || height <= 0 || ImageTooLarge(width, height)) return false;
    const long long pixels = width * height;
    // For example, 2000 x 2000 = 4,000,000 pixels needs a file of at least 4,000,000 / 1024 = 3906
    // bytes.
    return pixels <= (1LL << 20) || pixels / 1024 <= static_cast<long long>(fileSize);
}

bool PlausiblePngSize(long long width, long long height, int bitsPerPixel, std::size_t fileSize) {
    if (width <= 0 || height <= 0 || ImageTooLarge(width, height)) return false;
    // Each row is its filter byte and its packed pixels.
    const long long rowBytes = 1 + (width * bitsPerPixel + 7) / 8;
    // With width 1000 at 8 bits, rowBytes is 1001, and 1000 rows need 1,001,000 / 1032 = 969 bytes
    // of file.
    constexpr long long kDeflateMostPacked = 1032;
    return rowBytes * height / kDeflateMostPacked <= static_cast<long long>(fileSize);
}

// The two numberings must agree, since ImageKindOf returns ImageFileKind values that DecodeImage
// compares with image_kind.
static_assert(image_kind::Bmp == ImageBmp && image_kind::Pcx == ImagePcx &&
              image_kind::Png == ImagePng);

int ImageKindOf(const std::uint8_t* data, std::size_t size) {
    const int kind = ImageKindOfBytes(data, size);
    // Every other kind, including unreadable and unknown, becomes -1.
    return kind == ImageBmp || kind == ImagePcx || kind == ImagePng ? kind : -1;
}

int DecodeBmp(const std::uint8_t* data, std::size_t size, ImagePixelArray& image) {
    image = ImagePixelArray{};
    // The file header and the info header as far as its basic 40 bytes (the
    // 12 of the oldest kind).
    const std::size_t header = size < 18 ? 40 : std::min<std::uint32_t>(u32(data + 14), 40);
    // The 14-byte file header and the info header up to its basic 40 bytes (12 for the oldest
    // kind) must be there; files shorter than 18 bytes are treated as needing 54.
    if (size < 14 + header) {
        cutShort(image, 0);
        return 0;
    }
    if (size < 54) return 0;
    const BmpLayout l = bmpLayout(data, size);
    const bool compressed = l.compression != 0 && !masked(l.compression);
    const int bits = l.bits;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Run-length coding is decoded only at 4 and 8 bits; other compressions and other bit depths
    // are refused.
    if (!l.headerKnown || !known || (compressed && bits != 4 && bits != 8)) return 27;
    // A negative height marks rows stored from the top down.
    const bool topDown = l.height < 0;
    // Widened to long long before negating, so that INT32_MIN does not overflow.
    const long long height = topDown ? -static_cast<long long>(l.height) : l.height;
    if (height <= 0) return 0;
    // A width that is not positive gives 0 with an empty image; a size that is too large or
    // damaged gives 27.
    if (!sizeImage(image, l.width, height, size)) return l.width <= 0 ? 0 : 27;
    ColourTable colours{};
    for (std::size_t k = 0; k < l.colours; ++k) {
        const std::uint8_t* entry = data + l.tableStart + k * l.entryBytes;
        colours[k] = packed(entry[2], entry[1], entry[0]);
    }
    // A failed run-length decoding keeps the image when at least one pair of pixel data existed,
    // and empties it otherwise.
    if (compressed) {
        // Runs fill no whole rows; any run read is shown.
        if (!decodeBmpRle(data + l.pixelStart, data + size, bits, colours, image))
            cutShort(image, size - l.pixelStart >= 2 ? 1 : 0);
        return 0;
    }
    // Rows are padded to 4 bytes: 24 bits at width 5 is 120 bits, which becomes 16 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(bits) * image.width + 31) / 32 * 4;
    for (int k = 0; k < image.height; ++k) {
        const std::size_t at = l.pixelStart + static_cast<std::size_t>(k) * rowBytes;
        // Written so as not to subtract past the end: a start beyond the file counts as a short
        // row.
        if (at > size || size - at < rowBytes) {
            cutShort(image, k);
            return 0;
        }
        // With top-down storage, row k of the file is image row k.
        const int row = topDown ? k : image.height - 1 - k;
        for (int x = 0; x < image.width; ++x)
            store(image, x, row, bmpPixel(data + at, x, bits, l.masks, colours));
    }
    return 0;
}

int DecodePcx(const std::uint8_t* data, std::size_t size, ImagePixelArray& image) {
    image = ImagePixelArray{};
    if (size < 128) {
        cutShort(image, 0);
        return 0;
    }
    // Header fields: bits per plane at 3, the window corners at 4 to 11, planes at 65, bytes per
    // plane line at 66.
    const int planes = data[65], bits = data[3];
    const int layout = planes * bits;
    // The window is inclusive: xmin 0 and xmax 639 give 640; an xmax below xmin gives a width of 0
    // or less, which sizeImage refuses.
    const long long width = static_cast<long long>(u16(data + 8)) - u16(data + 4) + 1;
    const long long height = static_cast<long long>(u16(data + 10)) - u16(data + 6) + 1;
    const int bpl = static_cast<int>(u16(data + 66));
    if (layout != 1 && layout != 4 && layout != 8 && layout != 24) return 27;
    if (!sizeImage(image, width, height, size)) return 27;
    ColourTable colours{};
    if (layout == 8) {
        // The 256-colour palette is the last 769 bytes: a marker byte 12, then 768 bytes of red,
        // green and blue.
        if (size < 128 + 769 || data[size - 769] != 12) return 2;
        const std::uint8_t* p = data + size - 768;
        for (std::size_t k = 0; k < 256; ++k)
            colours[k] = packed(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
        // The palette is cut off so that the run stream cannot read it as pixels.
        size -= 769;
    } else if (layout == 4) {
        for (std::size_t k = 0; k < 16; ++k)
            colours[k] = packed(data[16 + 3 * k], data[17 + 3 * k], data[18 + 3 * k]);
    }
    // Each row is `lines` plane lines of bpl bytes (one-plane files with 4
    // bits are read as four 1-bit planes).
    const int lines = layout == 4 ? 4 : layout == 24 ? 3 : 1;
    // A one-plane 4-bit file is read as four 1-bit lines, each a quarter of bpl rounded up.
    const int lineBytes = layout == 4 && planes == 1 ? (bpl + 3) / 4 : bpl;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(lines) * static_cast<std::size_t>(lineBytes));
    PcxStream stream{data + 128, data + size};
    const int w = image.width;
    for (int y = 0; y < image.height; ++y) {
        bool complete = true;
        for (int k = 0; k < lines && complete; ++k)
            complete = stream.line(row.data() + static_cast<std::size_t>(k) * lineBytes, lineBytes);
        // Bytes past a line read as 0, so a width wider than bpl allows gives colour 0 there.
        const auto byteOf = [&](int line, int index) -> unsigned {
            return index < lineBytes ? row[static_cast<std::size_t>(line * lineBytes + index)] : 0u;
        };
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = 0;
            switch (layout) {
                case 1:
                    // One bit a pixel: a set bit is white, a clear bit is black.
                    c = ((byteOf(0, x / 8) >> (7 - x % 8)) & 1u) ? 0xFFFFFFu : 0u;
                    break;
                case 4: {
                    unsigned v = 0;
                    // The bit of plane k becomes bit k of the 16-colour index.
                    for (int k = 0; k < 4; ++k)
                        v |= ((byteOf(k, x / 8) >> (7 - x % 8)) & 1u) << k;
                    c = colours[v];
                    break;
                }
                case 8:
                    c = colours[byteOf(0, x)];
                    break;
                default:
                    c = packed(byteOf(0, x), byteOf(1, x), byteOf(2, x));
                    break;
            }
            store(image, x, y, c);
        }
        // The row whose data ran out is stored with its zeroed remainder, but only y whole rows
        // are counted; at y = 0 the image is emptied.
        if (!complete) {
            cutShort(image, y);
            break;
        }
    }
    return 0;
}

int DecodeImage(const std::uint8_t* data, std::size_t size, ImagePixelArray& image) {
    image = ImagePixelArray{};
    // Any kind other than these three gives 27.
    switch (ImageKindOf(data, size)) {
        case image_kind::Bmp:
            return DecodeBmp(data, size, image);
        case image_kind::Pcx:
            return DecodePcx(data, size, image);
        case image_kind::Png:
            return DecodePng(data, size, image);
        default:
            return 27;
    }
}

namespace {

bool startsAsImage(std::span<const std::uint8_t> head) {
    return ImageKindOf(head.data(), head.size()) >= 0;
}

}  // namespace

base::FileOutcome ReadImageFile(std::string_view name, base::ByteBuffer& bytes) {
    // The limit, the head size and startsAsImage let readFile refuse a file by its size or by its
    // first bytes.
    return base::readFile(std::string(name), bytes,
                          {kImageFileLimit, kImageHeadSize, startsAsImage, "an image file"});
}

int ReadFileQuietly(std::string_view name, base::ByteBuffer& bytes, int& osError) {
    const base::FileOutcome read = ReadImageFile(name, bytes);
    // Opened-but-unread files, files over the size limit and any other problems fall to the
    // default: 2 with the system's error number.
    switch (read.problem) {
        case base::FileProblem::None:
            osError = 0;
            return 0;
        case base::FileProblem::CannotOpen:
            osError = static_cast<int>(win::errorFromErrno(read.error));
            return 1;
        case base::FileProblem::NotPlainFile:
            osError = static_cast<int>(win::ERROR_BAD_FILE_TYPE);
            return 1;
        case base::FileProblem::NotItsKind:
            osError = 0;
            return 27;
        default:
            osError = static_cast<int>(win::errorFromErrno(read.error));
            return 2;
    }
}

int BmpFileLoad(std::string_view name, ImagePixelArray& image, int& osError) {
    image = ImagePixelArray{};
    base::ByteBuffer bytes;
    if (const int read = ReadFileQuietly(name, bytes, osError); read != 0) return read;
    // Any image kind other than BMP is refused here, although ReadFileQuietly accepts PCX and PNG.
    if (ImageKindOfBytes(bytes.data(), bytes.size()) != ImageBmp) return 27;
    if (const int error = DecodeBmp(bytes.data(), bytes.size(), image); error != 0) return error;
    // A header of height 0 decodes to 0 with no pixels, and this answers 2 for it, as it does for
    // rows cut short.
    return !image.cutShort && !image.pixels.empty() ? 0 : 2;
}

void GrLoadImageData(std::string_view name, ImagePixelArray& image) {
    base::ByteBuffer bytes;
    image = ImagePixelArray{};
    int osError = 0;
    if (const int error = ReadFileQuietly(name, bytes, osError); error != 0) {
        ToolkitState& s = toolkitState();
        // The OS error and category 2 are set before reporting only for read failures; the kind
        // and decoding errors below are reported without them.
        s.FileOsErrorCode = osError;
        s.ErrorCategory = 2;
        ReportLibraryError(error, "GrLoadImageData");
        return;
    }
    if (ImageKindOf(bytes.data(), bytes.size()) < 0) {
        ReportLibraryError(27, "GrLoadImageData");
        return;
    }
    const int error = DecodeImage(bytes.data(), bytes.size(), image);
    if (error != 0) ReportLibraryError(error, "GrLoadImageData");
}

}  // namespace tk
