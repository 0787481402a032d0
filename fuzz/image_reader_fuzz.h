#pragma once
// The body shared by the image reader fuzzers: whatever the bytes, decoding
// ends with a known error number without a memory error, and hands back
// either an image within the reader's size limit whose array matches its
// size, or a picture refused as too large: error 27, the size its file gives
// (beyond the limit, so that the message naming it is true) and no pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/output/image_loading.h"

namespace fuzz {

using Decoder = int (*)(const std::uint8_t*, std::size_t, tk::ImagePixelArray&);

inline int decodeChecked(Decoder decode, const std::uint8_t* data, std::size_t size) {
    tk::ImagePixelArray image;
    const int error = decode(data, size, image);
    if (error != 0 && error != 2 && error != 27 && error != 1044) std::abort();
    if (image.tooLarge) {
        if (error != 27 || !image.pixels.empty() || !tk::ImageTooLarge(image.width, image.height)) std::abort();
        return 0;
    }
    const long long pixels = static_cast<long long>(image.width) * image.height;
    if (pixels > tk::kMaxImagePixels) std::abort();
    if (!image.pixels.empty() && static_cast<long long>(image.pixels.size()) != pixels) std::abort();
    for (std::uint32_t p : image.pixels)
        if (p > 0xFFFFFFu) std::abort();
    return 0;
}

}  // namespace fuzz
