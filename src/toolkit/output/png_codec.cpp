#include "toolkit/output/png_codec.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "toolkit/output/image_loading.h"

namespace tk {

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool ended = false;
    // The largest block libpng may take at once: a damaged chunk length must
    // not make it allocate more than a row or a chunk of a sound file needs.
    std::size_t largestBlock = 0;
};

png_voidp limitedAllocation(png_structp png, png_alloc_size_t size) {
    const auto* r = static_cast<const MemoryReader*>(png_get_mem_ptr(png));
    if (r && size > r->largestBlock) return nullptr;
    return std::malloc(size);
}

void limitedFree(png_structp, png_voidp block) {
    std::free(block);
}

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->size - r->at < count) {
        r->ended = true;
        png_error(png, "short data");
    }
    std::memcpy(out, r->data + r->at, count);
    r->at += count;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

// Errors end the decoding through longjmp; neither they nor warnings are
// printed.
void quietWarning(png_structp, png_const_charp) {}
[[noreturn]] void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A pixel as it shows on the viewer's white: what another program's PNG
// leaves transparent is white, not whatever colour it stored under it.
std::uint32_t rgbOverWhite(int red, int green, int blue, int alpha) {
    const auto over = [alpha](int c) {
        return static_cast<std::uint32_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return over(red) | over(green) << 8 | over(blue) << 16;
}

// The opacity the file gives palette entry K; entries it does not name are opaque.
int paletteAlpha(png_structp png, png_infop info, int k) {
    png_bytep alphas = nullptr;
    int count = 0;
    if (png_get_tRNS(png, info, &alphas, &count, nullptr) != PNG_INFO_tRNS || !alphas || k >= count)
        return 255;
    return alphas[k];
}

// The bits a pixel of each colour type takes at DEPTH bits a sample: grey,
// -, RGB, palette, grey with alpha, -, RGB with alpha; 0 for no type.
int bitsPerPixel(int colourType, int depth) {
    static constexpr int kSamples[] = {1, 0, 3, 1, 2, 0, 4};
    if (colourType < 0 || colourType > 6) return 0;
    return kSamples[colourType] * depth;
}

// Whether the file starts as every PNG does: its signature, then the header
// chunk of 13 bytes, whose width and height stand within 31 bits. Only such a
// header gives the picture's size; any other is libpng's to refuse as damaged.
bool soundHeader(const std::uint8_t* data) {
    static constexpr std::uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    return std::memcmp(data, kStart, sizeof kStart) == 0 && readU32(data + 16) <= PNG_UINT_31_MAX &&
           readU32(data + 20) <= PNG_UINT_31_MAX;
}

// The picture's size, judged before its pixels are allocated: beyond the
// limit it is refused as too large (27), with the size; rows no file of this
// length could pack are damage, the file ending before its picture does (2);
// -1 to read on.
int judgeSize(long long width, long long height, int bitsPerPixel, std::size_t size, ImagePixelArray& image) {
    markTooLarge(image, width, height);
    if (image.tooLarge) return 27;
    if (!PlausiblePngSize(width, height, bitsPerPixel, size)) {
        image.cutShort = true;
        return 2;
    }
    return -1;
}

// Every colour type, depth and interlacing that libpng reads is read. The
// header at the file's start is judged before libpng reads on, so that a file
// that ends after it still tells a size too large.
int checkHeader(const std::uint8_t* data, std::size_t size, ImagePixelArray& image) {
    if (size < 33) return 0;
    if (!soundHeader(data)) return -1;
    const int colourType = data[25], filter = data[27], interlace = data[28];
    const int bits = bitsPerPixel(colourType, data[24]);
    if (bits == 0 || filter != 0 || interlace > 1) return 27;
    return judgeSize(readU32(data + 16), readU32(data + 20), bits, size, image);
}

// A row of pixels libpng gave as RGB, RGB with alpha (CHANNELS 3 or 4) or
// palette indexes, as they show on white.
void putRow(const std::vector<png_byte>& row, int channels, bool palette,
            const std::array<std::uint32_t, 256>& colours, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        if (palette) {
            out[x] = colours[row[static_cast<std::size_t>(x)]];
            continue;
        }
        const png_byte* p = row.data() + static_cast<std::size_t>(channels) * x;
        out[x] = rgbOverWhite(p[0], p[1], p[2], channels == 4 ? p[3] : 255);
    }
}

}  // namespace

int DecodePng(const std::uint8_t* data, std::size_t size, ImagePixelArray& image) {
    image = ImagePixelArray{};
    const int header = checkHeader(data, size, image);
    if (header == 0 && size < 33) image.cutShort = true;
    if (header >= 0) return header;
    // A chunk of the size libpng is told to accept; once the size is judged,
    // a row of the picture at 8 bytes a pixel, if that is larger.
    constexpr std::size_t kChunkLimit = std::size_t{1} << 24;
    MemoryReader reader{data, size};
    reader.largestBlock = kChunkLimit;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, quietError,
                                               quietWarning, &reader, limitedAllocation, limitedFree);
    if (!png) return 2;
    png_infop info = png_create_info_struct(png);
    // The rows are held by what stands before setjmp: an error's longjmp
    // passes over the destructors of whatever is made after it.
    std::vector<png_byte> row;
    std::vector<std::vector<png_byte>> rows;
    // 0 before the rows, 1 while they are read.
    volatile int stage = 0, rowsRead = 0;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 2;
    }
    if (setjmp(png_jmpbuf(png))) {
        // Data that ends among the rows keeps what was decoded; rows that do
        // not inflate are a compression error; damaged chunks, or data that
        // ends before the first row, a read error.
        png_destroy_read_struct(&png, &info, nullptr);
        if (reader.ended) {
            if (rowsRead == 0) image = ImagePixelArray{};
            image.cutShort = true;
        }
        if (stage == 0) return 2;
        return reader.ended ? 0 : 1044;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    // The limit is the reader's own (judgeSize), told by the size; libpng
    // refuses only what no PNG may hold.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kChunkLimit);
    png_set_chunk_cache_max(png, 1000);
    // Image data is taken in small pieces, so that a file cut inside a long
    // data chunk still gives the rows its bytes hold.
    png_set_compression_buffer_size(png, 256);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int colourType = png_get_color_type(png, info);
    // The header libpng read, wherever it stood: chunks it does not know may
    // come before it.
    if (const int judged = judgeSize(width, height, bitsPerPixel(colourType, png_get_bit_depth(png, info)), size, image);
        judged >= 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return judged;
    }
    reader.largestBlock = std::max(kChunkLimit, 8 * static_cast<std::size_t>(width) + 4096);
    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    std::array<std::uint32_t, 256> colours{};
    if (palette) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) == PNG_INFO_PLTE)
            for (int k = 0; k < std::min(count, 256); ++k)
                colours[static_cast<std::size_t>(k)] =
                    rgbOverWhite(palette[k].red, palette[k].green, palette[k].blue,
                                 paletteAlpha(png, info, k));
        png_set_packing(png);
    } else {
        // Grey of any depth, a transparent colour and 16-bit samples all come
        // as 8-bit RGB, with alpha where the file gives opacity.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    stage = 1;
    if (passes == 1) {
        // Row by row, so that a file cut short keeps the rows it holds.
        row.resize(rowBytes);
        for (int y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
            putRow(row, channels, palette, colours,
                   image.pixels.data() + static_cast<std::size_t>(y) * width, width);
            rowsRead = rowsRead + 1;
        }
    } else {
        // Each pass of an interlaced image adds pixels to every row.
        rows.assign(static_cast<std::size_t>(height), std::vector<png_byte>(rowBytes));
        for (int pass = 0; pass < passes; ++pass)
            for (auto& r : rows)
                png_read_row(png, r.data(), nullptr);
        for (int y = 0; y < height; ++y)
            putRow(rows[static_cast<std::size_t>(y)], channels, palette, colours,
                   image.pixels.data() + static_cast<std::size_t>(y) * width, width);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
}

std::vector<std::uint8_t> EncodePng(const PngRows& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), image.bitDepth,
                 image.rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (std::uint32_t c : image.palette)
        palette.push_back(png_color{static_cast<png_byte>(c & 255u),
                                    static_cast<png_byte>((c >> 8) & 255u),
                                    static_cast<png_byte>((c >> 16) & 255u)});
    if (!image.rgb) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (const auto& row : image.rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace tk
