// Reading BMP, PCX and PNG files into packed colours: the layouts the
// loader must understand, and damaged or unsupported files.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "raster_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/output/image_file_identify.h"
#include "toolkit/output/image_loading.h"
#include "toolkit/output/image_writers.h"

namespace tk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

// A BMP header of 54 bytes for the given size and depth.
Bytes bmpHeader(int width, int height, int bits, std::uint32_t dataOffset = 54,
                std::uint32_t compression = 0) {
    Bytes b(54, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 10, dataOffset);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    put32(b, 22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bits);
    put32(b, 30, compression);
    return b;
}

// A PCX header for one 8-bit plane.
Bytes pcxHeader(int width, int height, int bytesPerLine) {
    Bytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
    b[8] = static_cast<std::uint8_t>(width - 1);
    b[10] = static_cast<std::uint8_t>(height - 1);
    b[65] = 1;
    b[66] = static_cast<std::uint8_t>(bytesPerLine);
    return b;
}

ImageToWrite rgbImage(int width, int height) {
    ImageToWrite image;
    image.width = width, image.height = height, image.depth = 24;
    image.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x * 40 + y * 0x4000); };
    return image;
}

int decode(const Bytes& b, ImagePixelArray& image) {
    return DecodeImage(b.data(), b.size(), image);
}

TEST(ImageLoading, BmpRowsArePaddedAndStoredBottomUp) {
    Bytes b = bmpHeader(3, 2, 24);
    // Bottom row first: blue, green, red bytes and three pad bytes.
    const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), rows.begin(), rows.end());
    ImagePixelArray image;
    ASSERT_EQ(decode(b, image), 0);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.at(0, 1), 0x010203u);  // red 3, green 2, blue 1
    EXPECT_EQ(image.at(2, 1), 0x070809u);
    EXPECT_EQ(image.at(0, 0), 0x0A141Eu);
    // Stored top-down (negative height) the same rows swap places.
    put32(b, 22, static_cast<std::uint32_t>(-2));
    ASSERT_EQ(decode(b, image), 0);
    EXPECT_EQ(image.at(0, 0), 0x010203u);
}

TEST(ImageLoading, BmpColourTableAndRunLengthCoding) {
    // 8 bits, colour table of two entries, run-length coded: a run of 3 of
    // colour 1, a literal run of 3 pixels, end of line; the next row a
    // delta and one pixel; end of bitmap.
    Bytes b = bmpHeader(6, 2, 8, 54 + 8, 1);
    const Bytes table = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
    b.insert(b.end(), table.begin(), table.end());
    const Bytes data = {3, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0, 2, 4, 0, 1, 1, 0, 1};
    b.insert(b.end(), data.begin(), data.end());
    ImagePixelArray image;
    ASSERT_EQ(decode(b, image), 0);
    EXPECT_EQ(image.at(0, 1), 0xFF0000u);  // bottom row: colour 1 is blue
    EXPECT_EQ(image.at(3, 1), 0x0000FFu);
    EXPECT_EQ(image.at(4, 1), 0xFF0000u);
    EXPECT_EQ(image.at(4, 0), 0xFF0000u);
    EXPECT_EQ(image.at(3, 0), 0u);
}

TEST(ImageLoading, PcxRunsAndPalette) {
    Bytes b = pcxHeader(4, 1, 4);
    const Bytes data = {0xC3, 0x05, 0xC0, 0x09, 0x07};
    b.insert(b.end(), data.begin(), data.end());
    Bytes palette(769, 0);
    palette[0] = 12;
    palette[1 + 3 * 5] = 200;      // colour 5 is red 200
    palette[1 + 3 * 7 + 2] = 100;  // colour 7 is blue 100
    b.insert(b.end(), palette.begin(), palette.end());
    ImagePixelArray image;
    ASSERT_EQ(decode(b, image), 0);
    EXPECT_EQ(image.at(0, 0), 200u);
    EXPECT_EQ(image.at(2, 0), 200u);
    EXPECT_EQ(image.at(3, 0), 100u << 16);  // the empty run 0xC0 added no pixel
    b[b.size() - 769] = 11;
    EXPECT_EQ(decode(b, image), 2);
}

// Rows of an uncompressed BMP turned top-down: the height negated and the
// rows stored in the opposite order.
Bytes topDown(const Bytes& bmp) {
    const std::uint32_t offset = bmp[10] | bmp[11] << 8 | bmp[12] << 16 | bmp[13] << 24;
    const int width = bmp[18] | bmp[19] << 8, height = bmp[22] | bmp[23] << 8, bits = bmp[28];
    const std::size_t rowBytes = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    Bytes out = bmp;
    put32(out, 22, static_cast<std::uint32_t>(-height));
    for (int k = 0; k < height; ++k)
        std::copy_n(bmp.begin() + offset + k * rowBytes, rowBytes,
                    out.begin() + offset + (height - 1 - k) * rowBytes);
    return out;
}

// BMP files as ImageMagick writes them (info headers of 40, 108 and 124
// bytes, colour tables of their own length, the pixels where the header says,
// 16- and 32-bit pixels laid out by the colour masks the file gives) read as
// ImageMagick reads them. A channel of fewer than 8 bits may differ by less
// than one of its steps: a 4-bit 15 is 255 here, 240 in ImageMagick.
TEST(ImageLoading, BmpFilesOfEveryHeaderAndDepthMatchImageMagick) {
    const fs::path folder = privateFolder("bmp-headers");
    const fs::path source = folder / "source.png";
    ASSERT_EQ(runCommand("/usr/bin/convert -size 23x11 -seed 3 plasma: '" + source.string() + "'").status, 0);
    struct Case {
        const char* options;
        int bits, header;
        int tolerance = 0;
    };
    const Case cases[] = {
        {"-type bilevel", 1, 108},
        {"-colors 16 -type palette -compress none", 4, 124},
        {"-colors 16 -type palette -compress none -define bmp:format=bmp3", 4, 40},
        {"-colors 200 -type palette -compress none", 8, 124},
        {"-colors 200 -type palette", 8, 124},
        {"-colors 200 -type palette -define bmp:format=bmp3", 8, 40},
        {"-type truecolor", 24, 124},
        {"-alpha set", 32, 124},
        {"-define bmp:subtype=RGB555", 16, 124},
        {"-define bmp:subtype=RGB565", 16, 124},
        {"-alpha set -define bmp:subtype=ARGB1555", 16, 124},
        {"-alpha set -define bmp:subtype=ARGB4444", 16, 124, 15},
        {"-alpha set -define bmp:subtype=ARGB32", 32, 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const fs::path bmp = folder / "image.bmp";
        ASSERT_EQ(runCommand("/usr/bin/convert '" + source.string() + "' " + c.options + " '" +
                             bmp.string() + "'").status, 0);
        const Bytes bytes = fileBytes(bmp);
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], c.bits);
        EXPECT_EQ(bytes[14], c.header);
        const Pixmap expected =
            parsePpm(runCommand("/usr/bin/convert '" + bmp.string() + "' -alpha off -depth 8 ppm:-").out);
        ASSERT_EQ(expected.width, 23);
        const bool compressed = bytes[30] != 0 && bytes[30] != 3;
        std::vector<Bytes> files{bytes};
        if (!compressed) files.push_back(topDown(bytes));
        for (const Bytes& file : files) {
            ImagePixelArray image;
            ASSERT_EQ(decode(file, image), 0);
            ASSERT_EQ(image.width, expected.width);
            ASSERT_EQ(image.height, expected.height);
            int wrong = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const std::uint32_t p = image.at(x, y), q = expected.at(x, y);
                    bool near = true;
                    for (int k = 0; k < 3; ++k) {
                        const int got = static_cast<int>(p >> (8 * k) & 255u);
                        const int want = static_cast<int>(q >> (16 - 8 * k) & 255u);
                        near = near && std::abs(got - want) <= c.tolerance;
                    }
                    wrong += !near;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    fs::remove_all(folder);
}

// 16- and 32-bit pixels follow the masks of the file, here after a 40-byte
// header; a full channel of any width is 255. Without masks 16 bits are 5-5-5.
TEST(ImageLoading, BmpPixelsFollowTheColourMasksOfTheFile) {
    struct Case {
        const char* what;
        int bits;
        std::uint32_t compression;
        std::array<std::uint32_t, 3> masks;  // red, green, blue
        std::array<std::uint32_t, 3> pixels;
        std::array<std::uint32_t, 3> expected;
    };
    const Case cases[] = {
        {"5-5-5 masks",
         16,
         3,
         {0x7C00, 0x03E0, 0x001F},
         {0x7C00, 0x0200, 0x7FFF},
         {0x0000FF, 0x008400, 0xFFFFFF}},
        {"5-6-5 masks",
         16,
         3,
         {0xF800, 0x07E0, 0x001F},
         {0xF800, 0x07E0, 0x0010},
         {0x0000FF, 0x00FF00, 0x840000}},
        {"4-4-4 masks",
         16,
         3,
         {0x0F00, 0x00F0, 0x000F},
         {0x0F00, 0x0080, 0xF00F},
         {0x0000FF, 0x008800, 0xFF0000}},
        {"no masks", 16, 0, {0, 0, 0}, {0x7C00, 0x83E0, 0x7FFF}, {0x0000FF, 0x00FF00, 0xFFFFFF}},
        {"10-10-10 masks",
         32,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x3FF00000, 0x00080000, 0x000003FF},
         {0x0000FF, 0x008000, 0xFF0000}},
        {"red and blue swapped",
         32,
         3,
         {0x000000FF, 0x0000FF00, 0x00FF0000},
         {0x00000011, 0x00002200, 0x00330000},
         {0x000011, 0x002200, 0x330000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t offset = c.compression == 3 ? 66 : 54;
        Bytes b = bmpHeader(3, 1, c.bits, offset, c.compression);
        if (c.compression == 3) {
            b.resize(66);
            for (int k = 0; k < 3; ++k)
                put32(b, 54 + 4 * static_cast<std::size_t>(k), c.masks[k]);
        }
        const std::size_t bytesPerPixel = static_cast<std::size_t>(c.bits / 8);
        b.resize(offset + (3 * bytesPerPixel + 3) / 4 * 4, 0);
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < bytesPerPixel; ++i)
                b[offset + k * bytesPerPixel + i] =
                    static_cast<std::uint8_t>(c.pixels[k] >> (8 * i));
        ImagePixelArray image;
        ASSERT_EQ(decode(b, image), 0);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.at(x, 0), c.expected[static_cast<std::size_t>(x)]) << x;
    }
}

// The BMP loader of the image transfer answers why it read nothing: 1 the
// file did not open, 27 it is no BMP file, 2 its rows end early.
TEST(ImageLoading, BmpFileLoadTellsWhyAFileGaveNoPicture) {
    const fs::path folder = privateFolder("bmp-load");
    auto write = [&folder](const char* name, const Bytes& bytes) {
        const fs::path p = folder / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    };
    Bytes whole = bmpHeader(2, 2, 24);
    whole.resize(54 + 16, 0x40);
    const Bytes cut(whole.begin(), whole.end() - 4);
    struct Case {
        const char* what;
        std::string path;
        int result;
    };
    const Case cases[] = {
        {"whole", write("whole.bmp", whole), 0},
        {"rows cut short", write("cut.bmp", cut), 2},
        {"a PNG file", write("image.bmp", PngFileBytes(rgbImage(2, 2))), 27},
        {"no such file", (folder / "missing.bmp").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImagePixelArray image;
        int osError = 0;
        EXPECT_EQ(BmpFileLoad(c.path, image, osError), c.result);
        if (c.result == 0) {
            EXPECT_EQ(image.at(1, 1), 0x404040u);
        }
    }
    fs::remove_all(folder);
}

// A PNG file written by libpng: WIDTH x HEIGHT of colour TYPE at DEPTH bits a
// sample, SAMPLE(x, y, channel) giving each sample (a palette index for
// type 3, whose palette is paletteColour), at the compression level given.
struct PngToWrite {
    int width = 13, height = 11, type = PNG_COLOR_TYPE_RGB, depth = 8;
    bool interlaced = false;
    int level = 6;
    std::function<unsigned(int x, int y, int channel)> sample;
};

png_color paletteColour(unsigned k) {
    return {static_cast<png_byte>(k * 37 % 256), static_cast<png_byte>(k * 91 % 256),
            static_cast<png_byte>(k * 53 % 256)};
}

int channelsOf(int type) {
    switch (type) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

void appendBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

Bytes writePng(const PngToWrite& w) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_compression_level(png, w.level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w.width), static_cast<png_uint_32>(w.height),
                 w.depth, w.type, w.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (unsigned k = 0; k < (1u << w.depth) && w.type == PNG_COLOR_TYPE_PALETTE; ++k)
        palette.push_back(paletteColour(k));
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    // Samples packed big-endian, from the most significant bits.
    const int channels = channelsOf(w.type);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(w.height));
    for (int y = 0; y < w.height; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        row.assign((static_cast<std::size_t>(w.width) * channels * w.depth + 7) / 8, 0);
        std::size_t bit = 0;
        for (int x = 0; x < w.width; ++x)
            for (int c = 0; c < channels; ++c, bit += static_cast<std::size_t>(w.depth)) {
                const unsigned v = w.sample(x, y, c);
                if (w.depth == 16) {
                    row[bit / 8] = static_cast<png_byte>(v >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(v);
                } else {
                    row[bit / 8] |= static_cast<png_byte>(v << (8 - w.depth - bit % 8));
                }
            }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A sample of DEPTH bits as the 8 bits a screen shows: the high byte of 16,
// the range of fewer stretched over 0..255.
int eightBits(unsigned v, int depth) {
    if (depth == 16) return static_cast<int>(v >> 8);
    return static_cast<int>(v * 255 / ((1u << depth) - 1));
}

// A colour over the viewer's white, ALPHA its opacity (0..255).
int overWhite(int c, int alpha) {
    return static_cast<int>(std::lround(c * alpha / 255.0 + 255.0 * (255 - alpha) / 255.0));
}

TEST(ImageLoading, EveryKindOfPngLibpngReadsIsShown) {
    struct Kind {
        const char* name;
        int type, depth;
        bool interlaced;
    };
    const Kind kinds[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false},
        {"grey with alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"grey with alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"RGB 8", PNG_COLOR_TYPE_RGB, 8, false},
        {"RGB 16", PNG_COLOR_TYPE_RGB, 16, false},
        {"RGB with alpha 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"RGB with alpha 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"grey 8 interlaced", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey 2 interlaced", PNG_COLOR_TYPE_GRAY, 2, true},
        {"palette 4 interlaced", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"RGB 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGB with alpha 16 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        PngToWrite w;
        w.type = k.type, w.depth = k.depth, w.interlaced = k.interlaced;
        const unsigned top = (1u << k.depth) - 1;
        w.sample = [top](int x, int y, int c) {
            return static_cast<unsigned>(x * 7919 + y * 104729 + c * 40503) % (top + 1);
        };
        const Bytes file = writePng(w);
        ASSERT_FALSE(file.empty());
        ImagePixelArray image;
        ASSERT_EQ(decode(file, image), 0);
        ASSERT_EQ(image.width, w.width);
        ASSERT_EQ(image.height, w.height);
        EXPECT_FALSE(image.cutShort);
        const int channels = channelsOf(k.type);
        const bool alpha = channels == 2 || channels == 4;
        int wrong = 0;
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
                int rgb[3] = {};
                if (k.type == PNG_COLOR_TYPE_PALETTE) {
                    const png_color c = paletteColour(w.sample(x, y, 0));
                    rgb[0] = c.red, rgb[1] = c.green, rgb[2] = c.blue;
                } else {
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = eightBits(w.sample(x, y, channels >= 3 ? c : 0), k.depth);
                }
                const int opacity = alpha ? eightBits(w.sample(x, y, channels - 1), k.depth) : 255;
                const std::uint32_t got = image.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    const int shown = static_cast<int>((got >> (8 * c)) & 255u);
                    if (std::abs(shown - overWhite(rgb[c], opacity)) > 1 && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                      << shown << " for " << overWhite(rgb[c], opacity);
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageLoading, PngVariantsNoReaderKnowsAreRefusedAndChunksAreSkipped) {
    const Bytes png = PngFileBytes(rgbImage(5, 4));
    ImagePixelArray image;
    ASSERT_EQ(decode(png, image), 0);
    EXPECT_EQ(image.at(3, 2), 3u * 40 + 2 * 0x4000);
    // A long ancillary chunk before the image data is skipped.
    Bytes withText(png.begin(), png.begin() + 33);
    Bytes chunk = {0, 1, 0x86, 0xA0, 't', 'E', 'X', 't'};
    chunk.resize(8 + 100000, 'a');
    chunk[8] = 'k', chunk[9] = 0;
    const uLong crc = crc32(0, chunk.data() + 4, 4 + 100000);
    for (int k = 3; k >= 0; --k)
        chunk.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    withText.insert(withText.end(), chunk.begin(), chunk.end());
    withText.insert(withText.end(), png.begin() + 33, png.end());
    ASSERT_EQ(decode(withText, image), 0);
    EXPECT_EQ(image.at(4, 3), 4u * 40 + 3 * 0x4000);
    // Colour types 1, 5 and 7, filter method 1 and interlace method 2 are in
    // no version of the format.
    for (const auto& [offset, value] : {std::pair{25, 1}, {25, 5}, {25, 7}, {27, 1}, {28, 2}}) {
        Bytes changed = png;
        changed[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(decode(changed, image), 27) << offset << " " << value;
        EXPECT_FALSE(image.tooLarge);
    }
}

// The header of PNG with its size changed to WIDTH x HEIGHT (and its check
// sum with it).
Bytes resized(Bytes png, std::uint32_t width, std::uint32_t height) {
    for (int k = 0; k < 4; ++k) {
        png[16 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(width >> (24 - 8 * k));
        png[20 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(height >> (24 - 8 * k));
    }
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int k = 0; k < 4; ++k)
        png[29 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    return png;
}

// Plain pictures pack far tighter than a byte for 1024 pixels: white with a
// black frame, two colours, packed by deflate at its best. Among them an A3
// page scanned at 300 dots an inch.
TEST(ImageLoading, PlainPngPicturesOfManyPixelsAreShown) {
    for (const auto& [width, height] : {std::pair{2000, 2000}, {4961, 3508}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PngToWrite w;
        w.width = width, w.height = height, w.type = PNG_COLOR_TYPE_GRAY, w.depth = 1, w.level = 9;
        w.sample = [width, height](int x, int y, int) {
            return x == 0 || y == 0 || x == width - 1 || y == height - 1 ? 0u : 1u;
        };
        const Bytes file = writePng(w);
        ASSERT_LT(file.size() * 1024, static_cast<std::size_t>(width) * height);
        ImagePixelArray image;
        ASSERT_EQ(decode(file, image), 0);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        EXPECT_EQ(image.at(0, height / 2), 0u);
        EXPECT_EQ(image.at(width - 1, height - 1), 0u);
        EXPECT_EQ(image.at(width / 2, height / 2), 0xFFFFFFu);
        EXPECT_EQ(image.at(1, 1), 0xFFFFFFu);
    }
}

// A picture beyond the limit is told by its size; a size no file of its
// length could pack is damaged. Neither allocates its pixels.
TEST(ImageLoading, PngTooLargeIsToldBySizeAndADamagedSizeIsRefused) {
    PngToWrite w;
    w.type = PNG_COLOR_TYPE_RGB, w.depth = 8;
    w.sample = [](int x, int y, int c) { return static_cast<unsigned>(x * 3 + y * 5 + c) % 256; };
    const Bytes small = writePng(w);
    ImagePixelArray image;
    EXPECT_EQ(decode(resized(small, 20000, 20000), image), 27);
    EXPECT_TRUE(image.tooLarge);
    EXPECT_EQ(image.width, 20000);
    EXPECT_EQ(image.height, 20000);
    EXPECT_TRUE(image.pixels.empty());
    // 5000 x 5000 RGB is 75 MB of rows: no deflate packs it into 400 bytes.
    EXPECT_EQ(decode(resized(small, 5000, 5000), image), 2);
    EXPECT_FALSE(image.tooLarge);
    EXPECT_TRUE(image.pixels.empty());
}

// Every reader refuses a picture beyond the limit the same way: error 27, the
// image marked too large with the size its file gives (the message names it),
// and no pixels. A BMP stored top-down gives its height negated.
TEST(ImageLoading, EachReaderRefusesAPictureBeyondTheLimitByItsSize) {
    Bytes pcx = pcxHeader(1, 1, 2);
    pcx[8] = pcx[9] = pcx[10] = pcx[11] = 0xFF;  // columns and rows 0 to 65535
    PngToWrite w;
    w.sample = [](int x, int y, int c) { return static_cast<unsigned>(x + y + c) % 256; };
    // libpng passes over a chunk it does not know before the header.
    Bytes chunkFirst = resized(writePng(w), 8000, 8000);
    Bytes unknown = {0, 0, 0, 0, 'a', 'b', 'C', 'd'};
    const uLong crc = crc32(0, unknown.data() + 4, 4);
    for (int k = 3; k >= 0; --k) unknown.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    chunkFirst.insert(chunkFirst.begin() + 8, unknown.begin(), unknown.end());
    struct Case {
        const char* kind;
        Bytes file;
        int width, height;
    };
    const Case cases[] = {
        {"BMP", bmpHeader(60000, 60000, 24), 60000, 60000},
        {"BMP top-down", bmpHeader(7, -2147483643, 1), 7, 2147483643},
        {"PCX", pcx, 65536, 65536},
        {"PNG", resized(writePng(w), 20000, 20000), 20000, 20000},
        {"PNG with a chunk before its header", chunkFirst, 8000, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ImagePixelArray image;
        EXPECT_EQ(decode(c.file, image), 27);
        EXPECT_TRUE(image.tooLarge);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_TRUE(image.pixels.empty());
    }
}

// A PNG's size is the one its header chunk gives, which comes first: bytes
// where the header should stand that are no header, or a size no PNG may
// have (32 bits), are damage, not a picture too large.
TEST(ImageLoading, APngSizeIsReadOnlyFromItsHeader) {
    PngToWrite w;
    w.sample = [](int x, int y, int c) { return static_cast<unsigned>(x + y + c) % 256; };
    const Bytes large = resized(writePng(w), 20000, 20000);
    Bytes renamed = large;
    renamed[13] = 0xFF;  // "I\xFFDR": no chunk's name
    Bytes longer = large;
    longer[11] = 14;
    const std::pair<const char*, Bytes> cases[] = {
        {"first chunk renamed", renamed},
        {"header chunk of 14 bytes", longer},
        {"width of 32 bits", resized(large, 0x80000000u, 2)},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        ImagePixelArray image;
        EXPECT_EQ(decode(file, image), 2);
        EXPECT_FALSE(image.tooLarge);
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(ImageLoading, DamagedAndOversizedFiles) {
    ImagePixelArray image;
    // Data that ends early keeps the rows read so far, without an error.
    Bytes shortBmp = bmpHeader(2, 2, 24);
    const Bytes oneRow = {9, 9, 9, 9, 9, 9, 0, 0};
    shortBmp.insert(shortBmp.end(), oneRow.begin(), oneRow.end());
    EXPECT_EQ(decode(shortBmp, image), 0);
    EXPECT_EQ(image.at(0, 1), 0x090909u);
    const Bytes png = PngFileBytes(rgbImage(40, 30));
    EXPECT_EQ(decode(Bytes(png.begin(), png.end() - 40), image), 0);
    // Sizes past the limit are refused before anything is allocated.
    Bytes huge = bmpHeader(60000, 60000, 24);
    EXPECT_EQ(decode(huge, image), 27);
    EXPECT_TRUE(image.pixels.empty());
    Bytes hugePcx = pcxHeader(1, 1, 2);
    hugePcx[9] = hugePcx[11] = 0xFF;
    EXPECT_EQ(decode(hugePcx, image), 27);
    EXPECT_EQ(decode(Bytes{'G', 'I', 'F', '8'}, image), 27);
}

// Each decoder marks a picture whose file ends early: cut among the rows it
// keeps the rows read, the rest left 0; cut inside the header it holds
// nothing. The whole file is not marked.
TEST(ImageLoading, DataThatEndsEarlyMarksThePictureCutShort) {
    const ImageToWrite picture = rgbImage(200, 120);
    const std::pair<const char*, Bytes> files[] = {{"BMP", BmpFileBytes(picture, false)},
                                                   {"BMP run-length", BmpFileBytes(picture, true)},
                                                   {"PCX", PcxFileBytes(picture)},
                                                   {"PNG", PngFileBytes(picture)}};
    for (const auto& [kind, bytes] : files) {
        SCOPED_TRACE(kind);
        ImagePixelArray whole, cut, head;
        ASSERT_EQ(decode(bytes, whole), 0);
        EXPECT_FALSE(whole.cutShort);
        ASSERT_EQ(decode(Bytes(bytes.begin(), bytes.begin() + bytes.size() * 2 / 3), cut), 0);
        EXPECT_TRUE(cut.cutShort);
        ASSERT_EQ(cut.width, 200);
        ASSERT_EQ(cut.height, 120);
        // BMP rows run from the bottom up.
        const bool bottomUp = std::string(kind).starts_with("BMP");
        const int first = bottomUp ? 119 : 0, last = bottomUp ? 0 : 119;
        for (int x = 0; x < 200; ++x) {
            EXPECT_EQ(cut.at(x, first), whole.at(x, first)) << x;
            EXPECT_EQ(cut.at(x, last), 0u) << x;
        }
        EXPECT_EQ(decode(Bytes(bytes.begin(), bytes.begin() + 20), head), 0);
        EXPECT_TRUE(head.cutShort);
        EXPECT_TRUE(head.pixels.empty());
    }
}

// A chunk that claims far more bytes than the file holds is refused as
// damaged before libpng sets aside memory for it (a 115-byte file used to
// make it allocate 721 MB and then pass as an empty image).
TEST(ImageLoading, PngChunkLongerThanTheFileIsRefused) {
    const Bytes png = PngFileBytes(rgbImage(1, 7));
    for (const char* name : {"sPLT", "iCCP", "zTXt", "iTXt", "tEXt", "eXIf"}) {
        Bytes damaged(png.begin(), png.begin() + 33);
        const Bytes chunk = {0x2B, 0, 0, 0, static_cast<std::uint8_t>(name[0]),
                             static_cast<std::uint8_t>(name[1]), static_cast<std::uint8_t>(name[2]),
                             static_cast<std::uint8_t>(name[3]), 'p', 0, 8, 0, 0, 0, 0, 0};
        damaged.insert(damaged.end(), chunk.begin(), chunk.end());
        ImagePixelArray image;
        EXPECT_EQ(decode(damaged, image), 2) << name;
        EXPECT_TRUE(image.pixels.empty()) << name;
    }
    // The file the fuzzer found it with: a palette chunk running past the end.
    const Bytes found =
        fileBytes(PELK_SOURCE_DIR "/fuzz/regressions/png/huge-allocation.png");
    ASSERT_EQ(found.size(), 115u);
    ImagePixelArray image;
    EXPECT_EQ(decode(found, image), 2);
    EXPECT_TRUE(image.pixels.empty());
}

// The loader takes a file for an image exactly when the toolkit's
// identification says it is a BMP, PCX or PNG file.
TEST(ImageLoading, TheLoaderReadsWhatIdentificationTakesForAnImage) {
    const fs::path folder = privateFolder("identified");
    Bytes bmp = bmpHeader(2, 2, 24);
    bmp.resize(bmp.size() + 16, 0x40);
    Bytes reserved = bmp;
    reserved[7] = 1;  // the reserved word of the file header is not 0
    Bytes core = bmp;
    put32(core, 14, 12);  // an information header of 12 bytes
    const Bytes png = PngFileBytes(rgbImage(3, 2));
    Bytes pcx = pcxHeader(2, 2, 2);
    pcx.insert(pcx.end(), {1, 2, 3, 4, 12});
    pcx.resize(pcx.size() + 768, 7);
    struct File {
        const char* name;
        const Bytes* bytes;
        bool image;
    };
    const File files[] = {{"plain.bmp", &bmp, true},      {"reserved.bmp", &reserved, false},
                          {"core.bmp", &core, false},     {"plain.png", &png, true},
                          {"plain.pcx", &pcx, true}};
    ToolkitState& t = toolkitState();
    for (auto [name, bytes, expected] : files) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        writeBytes(file, *bytes);
        ImageFileInfo info;
        ImageFileIdentify(file.string(), info, 1);
        const bool image = info[1] == ImageBmp || info[1] == ImagePcx || info[1] == ImagePng;
        EXPECT_EQ(image, expected);
        t.LastErrorNumber = 0;
        ImagePixelArray loaded;
        GrLoadImageData(file.string(), loaded);
        EXPECT_EQ(t.LastErrorNumber, image ? 0 : 27);
        EXPECT_EQ(loaded.pixels.empty(), !image);
    }
    EXPECT_EQ(ImageKindOf(reserved.data(), reserved.size()), -1);
    fs::remove_all(folder);
}

TEST(ImageLoading, LoadReportsUnreadableFilesUnderItsName) {
    const fs::path folder = privateFolder("load");
    ToolkitState& t = toolkitState();
    t.reset();
    writeBytes(folder / "text.bmp", {'h', 'e', 'l', 'l', 'o'});
    ImagePixelArray image;
    GrLoadImageData((folder / "text.bmp").string(), image);
    EXPECT_EQ(t.LastErrorNumber, 27);
    EXPECT_EQ(t.LastErrorRoutine, "GrLoadImageData");
    t.LastErrorNumber = 0;
    GrLoadImageData((folder / "missing.png").string(), image);
    EXPECT_EQ(t.LastErrorNumber, 1);
    EXPECT_TRUE(image.pixels.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tk::test
