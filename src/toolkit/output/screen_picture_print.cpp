/*
 * Prints a rectangle of the current drawing surface on one printer page, stretched to a size given
 * in points. One static job record carries the printer device context and the picture's size in
 * printer pixels from step to step. The start opens the document and page and sets up the window
 * origin and extent. The bitmap step copies the screen rectangle into a memory bitmap, reads it
 * back as a device-independent bitmap and stretches it over the picture area. The end closes the
 * page and document and frees the context, and PrintScreenPicture runs the three in that order and
 * turns their outcomes into its return codes.
 */
#include "toolkit/output/screen_picture_print.h"

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/output/printer_device_context.h"

namespace tk {

namespace {

// The single print job; dc is null whenever no job is open, and the bitmap and end steps check
// that before doing anything.
struct ScreenPrint {
    win::HDC dc = nullptr;
    int width = 0, height = 0;  // the picture in printer pixels
};

ScreenPrint& job() {
    static ScreenPrint p;
    return p;
}

// Rounds the screen's depth up to a depth a DIB can hold: 2 bits become 4, 16 and 32 become 24.
int dibBits(int bits) {
    return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
}

}  // namespace

void ScreenPrintStart(int width, int height, int offsetX, int offsetY, int& status, int landscape,
                      int copies, const char* title) {
    ScreenPrint& p = job();
    // Status stays 1 on every early return; only a document the print system accepted sets it to
    // 0.
    status = 1;
    p.dc = PrinterCreateDC(landscape, copies);
    if (!p.dc) return;
    win::DOCINFOA info;
    info.lpszDocName = title;
    if (win::StartDocA(p.dc, &info) <= 0) {
        win::DeleteDC(p.dc);
        p.dc = nullptr;
        return;
    }
    status = 0;
    // Points are 1/72 inch, so points times the printer's dots per inch over 72 gives printer
    // pixels: 144 points at 600 dpi is 1200 pixels.
    const int dx = win::GetDeviceCaps(p.dc, win::LOGPIXELSX);
    const int dy = win::GetDeviceCaps(p.dc, win::LOGPIXELSY);
    const int px = win::GetDeviceCaps(p.dc, win::PHYSICALOFFSETX);
    const int py = win::GetDeviceCaps(p.dc, win::PHYSICALOFFSETY);
    p.width = width * dx / 72;
    p.height = height * dy / 72;
    win::StartPage(p.dc);
    // With the physical offset of the printable area as the origin, logical 0 falls at the paper's
    // edge, and the requested offset moves the picture in from there.
    win::SetWindowOrgEx(p.dc, px - offsetX * dx / 72, py - offsetY * dy / 72, nullptr);
    win::SetWindowExtEx(p.dc, p.width, p.height, nullptr);
    win::SetBkMode(p.dc, win::TRANSPARENT);
}

void ScreenPrintBitmap(int left, int top, int right, int bottom, int& status) {
    ScreenPrint& p = job();
    // The bounds are inclusive, so left 10 and right 19 give a width of 10 pixels.
    const int w = right - left + 1, h = bottom - top + 1;
    status = 1;
    win::HDC screen = drawingSurface().dc;
    if (!p.dc || !screen || w <= 0 || h <= 0) return;
    win::HDC memory = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, w, h);
    win::HGDIOBJ previous = win::SelectObject(memory, bitmap);
    win::BitBlt(memory, 0, 0, w, h, screen, left, top, win::SRCCOPY);
    // GetDIBits needs the bitmap not to be selected into any device context, so it is deselected
    // once the copy is made.
    win::SelectObject(memory, previous);
    win::HPALETTE palette =
        drawingSurface().palette
            ? drawingSurface().palette
            : static_cast<win::HPALETTE>(win::GetStockObject(win::DEFAULT_PALETTE));
    // The surface's palette, or the stock one, lets DIB_RGB_COLORS turn palette indices into their
    // real colours.
    win::SelectPalette(memory, palette, 0);
    win::RealizePalette(memory);

    win::BITMAP object;
    win::GetObjectA(bitmap, sizeof object, &object);
    const int bits = dibBits(object.bmPlanes * object.bmBitsPixel);
    win::BITMAPINFOHEADER header;
    header.biWidth = w;
    header.biHeight = h;
    header.biBitCount = static_cast<win::WORD>(bits);
    const int table = DibColourTableSize(&header);
    // DIB rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so (240 + 31)
    // / 32 * 4 gives 32 bytes.
    const int rowBytes = (w * bits + 31) / 32 * 4;
    std::vector<unsigned char> block(sizeof header + static_cast<std::size_t>(table) +
                                     static_cast<std::size_t>(rowBytes * h));
    auto* info = reinterpret_cast<win::BITMAPINFO*>(block.data());
    info->bmiHeader = header;
    // Called with null bits, GetDIBits only completes the header, including the image size, so the
    // buffer can be sized before the pixels are read.
    if (win::GetDIBits(memory, bitmap, 0, static_cast<win::UINT>(h), nullptr, info,
                       win::DIB_RGB_COLORS) != 0) {
        std::size_t image = info->bmiHeader.biSizeImage;
        // A zero image size is allowed for uncompressed bitmaps; the padded row size times the
        // height then stands for it.
        if (image == 0) image = static_cast<std::size_t>(rowBytes * h);
        block.resize(sizeof header + static_cast<std::size_t>(table) + image);
        // The resize may move the block, so the header pointer is taken again.
        info = reinterpret_cast<win::BITMAPINFO*>(block.data());
        unsigned char* pixels = block.data() + sizeof header + table;
        if (win::GetDIBits(memory, bitmap, 0, static_cast<win::UINT>(h), pixels, info,
                           win::DIB_RGB_COLORS) != 0 &&
            win::StretchDIBits(p.dc, 0, 0, p.width, p.height, 0, 0, w, h, pixels, info,
                               win::DIB_RGB_COLORS, win::SRCCOPY) != win::GDI_ERROR)
            status = 0;
    }
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
}

bool ScreenPrintEnd() {
    ScreenPrint& p = job();
    if (!p.dc) return false;
    win::EndPage(p.dc);
    const bool printed = win::EndDoc(p.dc) > 0;
    win::DeleteDC(p.dc);
    p.dc = nullptr;
    return printed;
}

// PageWords 2 to 5 supply the width, height and offsets in points; the job is landscape with one
// copy.
int PrintScreenPicture(std::string_view title, int left, int top, int right, int bottom) {
    const ToolkitState& t = toolkitState();
    const std::string name(title);
    int status = 1;
    ScreenPrintStart(t.PageWords[2], t.PageWords[3], t.PageWords[4], t.PageWords[5], status, 1, 1,
                     name.c_str());
    if (status != 0) return 1;
    ScreenPrintBitmap(left, top, right, bottom, status);
    // A job the print system did not take was not printed either.
    const bool printed = ScreenPrintEnd();
    return status == 0 && printed ? 0 : 64;
}

}  // namespace tk
