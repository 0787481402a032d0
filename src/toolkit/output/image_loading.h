#pragma once
// Reading BMP, PCX and PNG image files into packed colours (red + 256 x
// green + 65536 x blue), one word per pixel, top row first.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/read_file.h"

namespace tk {

// Image kinds by their numbers in the graphics file kinds.
namespace image_kind {
inline constexpr int Clipboard = 0, Bmp = 1, Pcx = 2, Png = 15;
}

struct ImagePixelArray {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // width x height, row-major, top row first
    // The file ended before the image did: the rows not read are left 0,
    // and with no row read the image is empty.
    bool cutShort = false;
    // The file's picture has more pixels than kMaxImagePixels: nothing is
    // decoded, the width and height are the file's.
    bool tooLarge = false;
    std::uint32_t at(int column, int row) const {
        return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
};

// Images of more pixels than this (an A3 page scanned at 300 dots an inch
// has fewer) are refused as too large, so that a size field never asks for
// a huge array.
inline constexpr long long kMaxImagePixels = 1LL << 25;
bool ImageTooLarge(long long width, long long height);
// A BMP or PCX image of more than a million pixels with less than a byte of
// file for 1024 pixels claims more than either coding packs: its size is
// damaged. Either kind's image too large is refused as well.
bool PlausibleImageSize(long long width, long long height, std::size_t fileSize);
// Marks IMAGE too large, with the file's size, when the size is beyond the limit.
void markTooLarge(ImagePixelArray& image, long long width, long long height);
// The same judgement for a PNG image of BITS bits a pixel: deflate packs
// at most about 1032 bytes into one, so rows of one repeated byte may take
// a file far smaller than their pixels.
bool PlausiblePngSize(long long width, long long height, int bitsPerPixel, std::size_t fileSize);

// The kind (image_kind, or -1) told by the first bytes of a file.
int ImageKindOf(const std::uint8_t* data, std::size_t size);

// Decodes the bytes of an image file of any of the three kinds. Returns 0,
// or the error number: 27 kind or variant not supported, or too large (the
// image marked so), 2 data inconsistent with the header (a size no file of
// its length holds among them) (a 256-colour PCX without its palette,
// PNG data that cannot be read), 1044 PNG data that does not inflate. Data
// that ends early leaves the pixels decoded so far, marks the image cut
// short and answers 0 (2 for PNG chunks cut before the first row).
int DecodeImage(const std::uint8_t* data, std::size_t size, ImagePixelArray& image);
int DecodeBmp(const std::uint8_t* data, std::size_t size, ImagePixelArray& image);
int DecodePcx(const std::uint8_t* data, std::size_t size, ImagePixelArray& image);
int DecodePng(const std::uint8_t* data, std::size_t size, ImagePixelArray& image);

// The largest image file read: the largest image, of sixteen-bit colour
// and alpha stored unpacked (eight bytes a pixel), with room for the chunks
// around it. A larger file is refused by its size before it is read.
inline constexpr std::uint64_t kImageFileLimit = 10 * kMaxImagePixels;

// Reads the whole image file within that limit, without reporting; a file
// whose first bytes are no BMP, PCX or PNG is refused (NotItsKind) before the
// rest is read.
base::FileOutcome ReadImageFile(std::string_view name, base::ByteBuffer& bytes);

// Reads the whole file without reporting: 0, 1 not opened (a pipe or a
// device among them), 2 not read or too large (OS_ERROR the system's error
// number), 27 no image of a known kind.
int ReadFileQuietly(std::string_view name, base::ByteBuffer& bytes, int& osError);

// Reads a BMP file without reporting: 0, 1 not opened, 2 not read or its
// rows cut short (the rows read are kept), 27 not a BMP file or a layout
// not supported.
int BmpFileLoad(std::string_view name, ImagePixelArray& image, int& osError);

// Reads an image file; failures are reported under "GrLoadImageData".
void GrLoadImageData(std::string_view name, ImagePixelArray& image);

}  // namespace tk
