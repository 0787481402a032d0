/*
 * Draws pictures into device contexts and saves rectangles of the drawing surface. ImageFileToDC
 * and ImagePixelsToDC turn a target number into a context and clip region through targetContext: 0
 * is the drawing surface, and 10 and 11 call callbacks that RegisterImageTarget keeps in a shared
 * static table. ImageFileToContext takes the picture from the clipboard, or loads and decodes a
 * file, and hands the pixels to drawPixels. drawPixels turns the image with the page, swaps red
 * and blue, and blits it with StretchDIBits. ImageSaveFromDC copies a rectangle into a compatible
 * bitmap, then either hands it to the clipboard or reads it back as 32-bit rows, encodes it and
 * writes it with writeQuietly.
 */
#include "toolkit/output/image_transfer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/binary_file_io.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/output/image_loading.h"
#include "toolkit/output/image_writers.h"

namespace tk {

namespace {

// A function-local static, so the table exists on first use whatever the order of static
// initialisation. Slot 0 holds target 10 and slot 1 target 11; value-initialisation leaves an
// unregistered slot null.
std::array<ImageTargetContext (*)(), 2>& targets() {
    static std::array<ImageTargetContext (*)(), 2> t{};
    return t;
}

// Answers 1 when the open leaves the handle negative, 2 when fewer bytes were written than given,
// and 0 otherwise; osError carries the system's code. The handle is closed after a short write
// too.
int writeQuietly(std::string_view name, const std::vector<std::uint8_t>& bytes, int& osError) {
    FileHandle handle = -1;
    const std::string path(name);
    Win32FileOpen(path.c_str(), static_cast<int>(path.size()), OpenCreate, handle, osError);
    if (handle < 0) return 1;
    int written = 0;
    const int count = static_cast<int>(bytes.size());
    Win32FileWriteBytes(handle, bytes.data(), count, count, written, osError);
    Win32FileClose(handle);
    return written == count ? 0 : 2;
}

// The image turned as the page: 90 makes the top-right corner the top-left.
ImagePixelArray turned(const ImagePixelArray& in, int rotation) {
    // Any other angle, 0 included, answers a copy of the input. The pixel count is w*h either way,
    // so the buffer is sized from the input.
    if (rotation != 90 && rotation != 180 && rotation != 270) return in;
    ImagePixelArray out;
    const int w = in.width, h = in.height;
    out.width = rotation == 180 ? w : h;
    out.height = rotation == 180 ? h : w;
    out.pixels.assign(in.pixels.size(), 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The default is the 180 turn; 90 and 270 overwrite it. For a 3-by-2 image turned 90,
            // the top-right pixel (2,0) goes to tx=0, ty=0, and the top-left pixel (0,0) goes to
            // (0,2).
            int tx = w - 1 - x, ty = h - 1 - y;
            if (rotation == 90) tx = y, ty = w - 1 - x;
            if (rotation == 270) tx = h - 1 - y, ty = x;
            // The row stride is the turned width, which is h for 90 and 270.
            out.pixels[static_cast<std::size_t>(ty) * out.width + tx] = in.at(x, y);
        }
    return out;
}

// Where a point of the unturned rectangle lands after the page's turn
// about the given offsets.
win::POINT transformed(int x, int y, const ImageTransfer& t) {
    // The unturned point is rotated and then moved by the offsets; with rotation 90 and offsets
    // (100,0), the point (10,20) lands at (120,-10). Unturned pages ignore the offsets.
    switch (t.rotation) {
        case 90: return {y + t.offsetX, -x + t.offsetY};
        case 180: return {-x + t.offsetX, -y + t.offsetY};
        case 270: return {-y + t.offsetX, x + t.offsetY};
        default: return {x, y};
    }
}

void drawPixels(const ImageTransfer& t, win::HDC dc, win::HRGN clip, const ImagePixelArray& image) {
    const ImagePixelArray picture = turned(image, t.rotation);
    std::vector<std::uint32_t> bits(picture.pixels.size());
    for (std::size_t k = 0; k < bits.size(); ++k)
        bits[k] = SwapRedBlue(picture.pixels[k]);
    const win::BITMAPINFO info = Dib32Header(picture.width, picture.height);
    const win::POINT a = transformed(t.x1, t.y1, t), b = transformed(t.x2, t.y2, t);
    // A turn can swap which corner is smaller, so the rectangle's top-left corner is taken from
    // both transformed corners.
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    if (t.stretch) {
        // Coordinates are inclusive: x1=10 and x2=19 give a width of 10.
        const int width = std::abs(b.x - a.x) + 1, height = std::abs(b.y - a.y) + 1;
        win::StretchDIBits(dc, left, top, width, height, 0, 0, picture.width, picture.height,
                           bits.data(), &info, win::DIB_RGB_COLORS, win::SRCCOPY);
        return;
    }
    // The clip region is applied only to unstretched pictures, and it is removed again after the
    // blit.
    if (clip) win::SelectClipRgn(dc, clip);
    const win::POINT at = transformed(t.x1, t.y1, t);
    // After a turn of 90 or 180 the transformed first corner is the picture's right edge, and
    // after 180 or 270 its bottom edge. For 180 at (50,40), a 10-by-5 picture starts at (41,36).
    const int x = t.rotation == 90 || t.rotation == 180 ? at.x - picture.width + 1 : at.x;
    const int y = t.rotation == 180 || t.rotation == 270 ? at.y - picture.height + 1 : at.y;
    win::StretchDIBits(dc, t.rotation == 0 ? t.x1 : x, t.rotation == 0 ? t.y1 : y, picture.width,
                       picture.height, 0, 0, picture.width, picture.height, bits.data(), &info,
                       win::DIB_RGB_COLORS, win::SRCCOPY);
    if (clip) win::SelectClipRgn(dc, nullptr);
}

// Error order: 1095 when the clipboard offers no bitmap, 1094 when it cannot be opened, and 1066
// when it has no data or the blit fails. The bitmap handle belongs to the clipboard, so it is
// selected into a memory context only for the blit and never deleted here.
int clipboardToDC(const ImageTransfer& t, win::HDC dc) {
    if (!win::IsClipboardFormatAvailable(win::CF_BITMAP)) return 1095;
    if (!win::OpenClipboard(nullptr)) return 1094;
    auto bitmap = static_cast<win::HBITMAP>(win::GetClipboardData(win::CF_BITMAP));
    int error = 1066;
    if (bitmap) {
        win::BITMAP b{};
        win::GetObjectA(bitmap, sizeof b, &b);
        win::HDC memory = win::CreateCompatibleDC(dc);
        win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        // The page's turn does not apply to the clipboard. A stretched picture fills the inclusive
        // rectangle; otherwise it keeps its own size at (x1,y1).
        const bool ok =
            t.stretch ? win::StretchBlt(dc, t.x1, t.y1, t.x2 - t.x1 + 1, t.y2 - t.y1 + 1, memory, 0, 0,
                                        b.bmWidth, b.bmHeight, win::SRCCOPY)
                      : win::BitBlt(dc, t.x1, t.y1, b.bmWidth, b.bmHeight, memory, 0, 0, win::SRCCOPY);
        win::SelectObject(memory, old);
        win::DeleteDC(memory);
        if (ok) error = 0;
    }
    win::CloseClipboard();
    return error;
}

// The kind the caller names must be the file's.
int decodeAs(int kind, std::span<const std::uint8_t> bytes, ImagePixelArray& image) {
    // A file whose content is of a different kind than the one requested answers 27. A decode that
    // reports success but leaves no pixels answers 2.
    if (ImageKindOf(bytes.data(), bytes.size()) != kind) return 27;
    const int error = DecodeImage(bytes.data(), bytes.size(), image);
    if (error == 0 && image.pixels.empty()) return 2;
    return error;
}

}  // namespace

// The negative height makes the rows run top-down, so word y*width+x is row y counted from the
// top.
win::BITMAPINFO Dib32Header(int width, int height) {
    win::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// Any other target number is ignored, and registering again replaces the earlier callback.
void RegisterImageTarget(int target, ImageTargetContext (*context)()) {
    if (target == 10 || target == 11) targets()[static_cast<std::size_t>(target - 10)] = context;
}

// osError is reset before any early return. Kind 0 ignores the file name. Only kinds 1, 2 and 15
// read a file, and the pixels are drawn only when loading and decoding both return 0.
void ImageFileToContext(const ImageTransfer& t, win::HDC dc, win::HRGN clip, int& error,
                        int& osError, std::string_view file) {
    osError = 0;
    if (!dc) {
        error = 1066;
        return;
    }
    if (t.kind == 0) {
        error = clipboardToDC(t, dc);
        return;
    }
    if (t.kind != 1 && t.kind != 2 && t.kind != 15) {
        error = 27;
        return;
    }
    ImagePixelArray image;
    if (t.kind == 1) {
        error = BmpFileLoad(file, image, osError);
    } else {
        base::ByteBuffer bytes;
        error = ReadFileQuietly(file, bytes, osError);
        if (error == 0) error = decodeAs(t.kind, bytes, image);
    }
    if (error == 0) drawPixels(t, dc, clip, image);
}

namespace {

// Target 0 has no clip region. An unknown target, or an unregistered 10 or 11, yields a null
// context, which the callers report as 1066.
ImageTargetContext targetContext(int target) {
    ImageTargetContext context;
    if (target == 0) {
        context.dc = drawingSurface().dc;
    } else if ((target == 10 || target == 11) && targets()[static_cast<std::size_t>(target - 10)]) {
        context = targets()[static_cast<std::size_t>(target - 10)]();
    }
    return context;
}

}  // namespace

void ImageFileToDC(const ImageTransfer& t, int target, int& error, int& osError,
                   std::string_view file) {
    const ImageTargetContext context = targetContext(target);
    ImageFileToContext(t, context.dc, context.clip, error, osError, file);
}

int ImagePixelsToDC(const ImageTransfer& t, int target, const ImagePixelArray& image) {
    const ImageTargetContext context = targetContext(target);
    if (!context.dc || image.pixels.empty()) return 1066;
    drawPixels(t, context.dc, context.clip, image);
    return 0;
}

// The rectangle is inclusive, so x1==x2 gives a width of 1. A missing surface or an empty
// rectangle answers 1072 before anything is allocated.
void ImageSaveFromDC(int kind, int x1, int y1, int x2, int y2, int& error, int& osError,
                     std::string_view file) {
    osError = 0;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    win::HDC source = drawingSurface().dc;
    if (!source || w <= 0 || h <= 0) {
        error = 1072;
        return;
    }
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(source, w, h);
    win::HDC memory = win::CreateCompatibleDC(source);
    win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    // The bitmap is deselected and the memory context freed before it is used, so it is no longer
    // selected into any context when it goes to the clipboard or to GetDIBits.
    const bool copied = bitmap && win::BitBlt(memory, 0, 0, w, h, source, x1, y1, win::SRCCOPY);
    win::SelectObject(memory, old);
    win::DeleteDC(memory);
    if (!copied) {
        if (bitmap) win::DeleteObject(bitmap);
        error = 1072;
        return;
    }
    // Once SetClipboardData is called the clipboard owns the bitmap, so it is deleted only when
    // the clipboard cannot be opened.
    if (kind == 0) {
        error = 1094;
        if (win::OpenClipboard(nullptr)) {
            win::EmptyClipboard();
            win::SetClipboardData(win::CF_BITMAP, bitmap);
            win::CloseClipboard();
            error = 0;
            return;
        }
        win::DeleteObject(bitmap);
        return;
    }
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
    win::BITMAPINFO info = Dib32Header(w, h);
    // The rows are read top-down into w*h words. The bitmap is freed whatever the outcome, and a
    // short read answers 1072.
    const int rows = win::GetDIBits(source, bitmap, 0, static_cast<win::UINT>(h), bits.data(), &info,
                                    win::DIB_RGB_COLORS);
    win::DeleteObject(bitmap);
    if (rows != h) {
        error = 1072;
        return;
    }
    ImageToWrite image;
    image.width = w, image.height = h, image.depth = 24;
    // The callback reads bits by reference, which stays valid while the writers run below, and
    // hands back pixels with red in the low byte.
    image.pixel = [&bits, w](int x, int y) {
        return SwapRedBlue(bits[static_cast<std::size_t>(y) * w + x]);
    };
    // Kind 2 gives PCX and kind 15 PNG; any other kind, 1 among them, gives an uncompressed 24-bit
    // BMP. An empty result answers 1044.
    std::vector<std::uint8_t> bytes = kind == 2    ? PcxFileBytes(image)
                                      : kind == 15 ? PngFileBytes(image)
                                                   : BmpFileBytes(image, false);
    if (bytes.empty()) {
        error = 1044;
        return;
    }
    error = writeQuietly(file, bytes, osError);
}

}  // namespace tk
