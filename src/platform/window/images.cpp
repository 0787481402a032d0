// Icons (colour and mask images kept by the layer), cursors from resources,
// and bitmaps loaded into the drawing interface.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "base/read_file.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files.h"
#include "platform/message_box_icons.h"
#include "platform/resources/resource_api.h"
#include "platform/window/image_api.h"
#include "platform/window/user_api.h"
#include "platform/window/window_internal.h"

namespace win {
namespace detail {

// One decoded icon or cursor; alpha holds one byte per colour pixel, indexed y * width + x, with
// the same width and height as colour.
struct Icon {
    Surface colour;
    std::vector<std::uint8_t> alpha;  // 255 opaque, 0 transparent
    bool cursor = false;
    bool shared = false;
    // Meaningful only for cursors loaded from files or resources; the loaders set it only in that
    // case.
    POINT hotSpot;
};

namespace {

// The registry owns every icon; handles come from nextIcon in steps of 4 and are not reused.
std::map<HICON, std::unique_ptr<Icon>>& icons() {
    static std::map<HICON, std::unique_ptr<Icon>> m;
    return m;
}
std::uintptr_t nextIcon = 0x50010;
// Cache for LR_SHARED loads and stock icons, keyed by keyOf(name) plus a size code from
// LoadImageA, or -1 for stock icons.
std::map<std::pair<std::string, int>, HANDLE> sharedImages;

HICON addIcon(std::unique_ptr<Icon> icon) {
    const HICON h = reinterpret_cast<HICON>(nextIcon);
    nextIcon += 4;
    icons()[h] = std::move(icon);
    return h;
}

std::uint32_t le32(const std::uint8_t* p) {
    // Reads a little-endian 32-bit value byte by byte, independent of the host's byte order.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// An icon image: a DIB of twice the height, the colour rows then a one-bit
// mask (1 = transparent), both bottom-up.
std::unique_ptr<Icon> decodeIconImage(const std::uint8_t* data, std::size_t size) {
    // Needs a header of at least 40 bytes; the stored height covers colour and mask, so half of it
    // is the image's height.
    if (size < 40 || le32(data) < 40) return nullptr;
    const auto width = static_cast<int>(le32(data + 4));
    const int height = static_cast<int>(le32(data + 8)) / 2;
    if (width <= 0 || height <= 0 || width > 512 || height > 512) return nullptr;
    std::vector<std::uint8_t> image(data, data + size);
    const std::uint32_t h = static_cast<std::uint32_t>(height);
    // The height field of a copy is patched so readDibFormat describes only the colour rows.
    std::memcpy(image.data() + 8, &h, 4);  // the colour image alone
    gdi::DibFormat f;
    std::size_t bitsAt = 0;
    if (!gdi::readDibFormat(image, f, bitsAt)) return nullptr;
    const std::size_t colourBytes = f.stride() * static_cast<std::size_t>(height);
    // One bit per pixel with rows padded to 4 bytes: width 32 gives 4 bytes a row, width 33 gives
    // 8.
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    if (bitsAt + colourBytes > size) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->colour.resize(width, height, 0);
    gdi::decodeDibRows(f, data + bitsAt, 0, height, icon->colour);
    icon->alpha.assign(static_cast<std::size_t>(width) * height, 255);
    // The mask is optional; when the data is too short for it, transparency comes only from 32-bit
    // alpha.
    const bool hasMask =
        bitsAt + colourBytes + maskStride * static_cast<std::size_t>(height) <= size;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t a = 255;
            // Only 32-bit images carry alpha, in each pixel's fourth byte; rows are bottom-up, so
            // surface row y is data row height - 1 - y. A set mask bit then overrides that alpha
            // with 0.
            if (f.bitCount == 32)
                a = data[bitsAt + static_cast<std::size_t>(height - 1 - y) * f.stride() +
                         4 * static_cast<std::size_t>(x) + 3];
            if (hasMask) {
                const std::uint8_t* row = data + bitsAt + colourBytes +
                                          static_cast<std::size_t>(height - 1 - y) * maskStride;
                // Bits run from the high bit down: x = 0 tests 0x80 of byte 0, x = 9 tests 0x40 of
                // byte 1.
                if (row[x / 8] & (0x80 >> (x % 8))) a = 0;
            }
            icon->alpha[static_cast<std::size_t>(y) * width + x] = a;
        }
    return icon;
}

// Picks the entry of an icon directory nearest to the wanted size.
int bestEntry(const std::vector<std::pair<int, int>>& sizes, int cx, int cy) {
    // Scores by the sum of width and height differences and keeps the first of equal scores; with
    // no entries it returns -1. For 16, 32 and 48 wanting 40x40, the scores are 48, 16 and 16, so
    // index 1 wins.
    int best = -1, bestScore = 1 << 30;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int score = std::abs(sizes[i].first - cx) + std::abs(sizes[i].second - cy);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The file's bytes; none when it cannot be read.
base::ByteBuffer readFile(LPCSTR path) {
    base::ByteBuffer bytes;
    // Reads at most kPictureFileLimit bytes; a null path is read as an empty one.
    base::readFile(path ? path : "", bytes, {kPictureFileLimit});
    return bytes;
}

std::unique_ptr<Icon> loadIcon(HINSTANCE inst, LPCSTR name, bool cursor, int cx, int cy,
                               UINT flags) {
    std::vector<std::pair<int, int>> sizes;
    if (flags & LR_LOADFROMFILE) {
        const base::ByteBuffer file = readFile(name);
        if (file.size() < 6) return nullptr;
        // A 6-byte header with the entry count at offset 4, then 16-byte entries: width and height
        // bytes (0 meaning 256), the hot spot at 4 and 6, image size at 8 and offset at 12. The
        // count is cut to the entries that fit in the file.
        const int count = le16(file.data() + 4);
        for (int i = 0; i < count && 6 + 16 * static_cast<std::size_t>(i + 1) <= file.size(); ++i) {
            const std::uint8_t* e = file.data() + 6 + 16 * i;
            sizes.emplace_back(e[0] ? e[0] : 256, e[1] ? e[1] : 256);
        }
        // A wanted size of 0 is taken as 32 when choosing an entry.
        const int pick = bestEntry(sizes, cx ? cx : 32, cy ? cy : 32);
        if (pick < 0) return nullptr;
        const std::uint8_t* e = file.data() + 6 + 16 * pick;
        const std::uint32_t bytes = le32(e + 8), offset = le32(e + 12);
        if (offset + bytes > file.size()) return nullptr;
        auto icon = decodeIconImage(file.data() + offset, bytes);
        if (icon && cursor) icon->hotSpot = {le16(e + 4), le16(e + 6)};
        return icon;
    }
    HRSRC group =
        FindResourceA(inst, name, cursor ? MAKEINTRESOURCEA(RT_GROUP_CURSOR_ID) : RT_GROUP_ICON);
    if (!group) return nullptr;
    const auto* dir = static_cast<const std::uint8_t*>(LockResource(LoadResource(inst, group)));
    const DWORD dirSize = SizeofResource(inst, group);
    // Resource directory entries are 14 bytes and name their image by the resource id at offset 12
    // instead of a file offset.
    const int count = dirSize >= 6 ? le16(dir + 4) : 0;
    for (int i = 0; i < count && 6 + 14 * static_cast<std::size_t>(i + 1) <= dirSize; ++i) {
        const std::uint8_t* e = dir + 6 + 14 * i;
        sizes.emplace_back(e[0] ? e[0] : 256, e[1] ? e[1] : 256);
    }
    const int pick = bestEntry(sizes, cx ? cx : 32, cy ? cy : 32);
    if (pick < 0) return nullptr;
    const WORD id = le16(dir + 6 + 14 * pick + 12);
    HRSRC image = FindResourceA(inst, MAKEINTRESOURCEA(id), cursor ? RT_CURSOR : RT_ICON);
    if (!image) return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(inst, image)));
    const DWORD size = SizeofResource(inst, image);
    if (cursor) {
        // A cursor image starts with its hot spot.
        if (size < 4) return nullptr;
        auto icon = decodeIconImage(bytes + 4, size - 4);
        if (icon) icon->hotSpot = {le16(bytes), le16(bytes + 2)};
        return icon;
    }
    return decodeIconImage(bytes, size);
}

// The stock icons: drawn by the layer (message_box_icons.cpp), as no image
// of them may be copied.
std::unique_ptr<Icon> stockIcon(WORD id) {
    // Stock icons are never cursors and have no hot spot; they are built at IconPicture::kSize.
    const IconPicture picture = systemIconPicture(id);
    auto icon = std::make_unique<Icon>();
    icon->colour.resize(IconPicture::kSize, IconPicture::kSize, 0);
    icon->colour.pixels = picture.colour;
    icon->alpha = picture.alpha;
    return icon;
}

// Nearest-neighbour sampling: output x reads source x * sw / w, so scaling 32 to 48 maps x = 47 to
// 31.
Surface scaled(const Surface& s, int w, int h) {
    Surface out(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = s.at(x * s.width / w, y * s.height / h);
    return out;
}

std::uint32_t systemPixel(int index) {
    return pixelOf(GetSysColor(index));
}

HBITMAP bitmapFromSurface(const Surface& s) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = s.width;
    // A negative height marks the bitmap top-down, matching the surface's row order, so its pixels
    // copy in one block of 4 bytes each.
    info.bmiHeader.biHeight = -s.height;  // top-down, as the surface
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp && bits) std::memcpy(bits, s.pixels.data(), s.pixels.size() * 4);
    return bmp;
}

HBITMAP loadBitmap(HINSTANCE inst, LPCSTR name, int cx, int cy, UINT flags) {
    base::ByteBuffer file;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (flags & LR_LOADFROMFILE) {
        file = readFile(name);
        // A file needs the 14-byte file header, starting with "BM", and a 40-byte info header;
        // skipping the 14 bytes leaves the same packed layout a resource has.
        if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return nullptr;
        data = file.data() + 14;
        size = file.size() - 14;
    } else {
        HRSRC r = FindResourceA(inst, name, RT_BITMAP);
        if (!r) return nullptr;
        data = static_cast<const std::uint8_t*>(LockResource(LoadResource(inst, r)));
        size = SizeofResource(inst, r);
    }
    gdi::DibFormat f;
    Surface s;
    if (!gdi::decodePackedDib({data, size}, s, &f)) return nullptr;
    if (flags & LR_LOADTRANSPARENT) {
        // The colour of the first pixel in the file's order stands for the background.
        const std::uint32_t key = s.at(0, f.topDown ? 0 : f.height - 1);
        const std::uint32_t replacement =
            systemPixel((flags & LR_LOADMAP3DCOLORS) ? COLOR_BTNFACE : COLOR_WINDOW);
        for (auto& p : s.pixels)
            if (p == key) p = replacement;
    }
    if (flags & LR_LOADMAP3DCOLORS) {
        // Greys of the classic scheme follow the system's 3-D colours.
        for (auto& p : s.pixels) {
            // Only exact greys are mapped, after the transparent-colour step, so a background
            // already replaced is not mapped again.
            if (p == 0x808080)
                p = systemPixel(COLOR_BTNSHADOW);
            else if (p == 0xC0C0C0)
                p = systemPixel(COLOR_BTNFACE);
            else if (p == 0xDFDFDF)
                p = systemPixel(COLOR_3DLIGHT);
        }
    }
    // A size of 0 keeps that dimension of the image as loaded.
    if ((cx && cx != s.width) || (cy && cy != s.height))
        s = scaled(s, cx ? cx : s.width, cy ? cy : s.height);
    return bitmapFromSurface(s);
}

std::string keyOf(LPCSTR name) {
    // Numeric names are keyed as "#" plus the number and text names are upper-cased, so shared
    // lookups ignore case.
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

Icon* findIcon(HICON h) {
    const auto it = icons().find(h);
    return it == icons().end() ? nullptr : it->second.get();
}

namespace {
// Where the pixel at (i, j) of an icon scaled to w x h comes from, as an
// index into its colour and alpha.
std::size_t scaledIndex(const Icon& icon, int i, int j, int w, int h) {
    // The same nearest-neighbour mapping as scaled(), applied on the fly without building a scaled
    // copy.
    const int sx = i * icon.colour.width / w, sy = j * icon.colour.height / h;
    return static_cast<std::size_t>(sy) * icon.colour.width + sx;
}
}  // namespace

// Draws an icon straight onto a surface (frames of windows), scaled to w x h.
void paintIcon(Surface& s, const RECT& clip, HICON h, int x, int y, int w, int h2) {
    Icon* icon = findIcon(h);
    if (!icon || icon->colour.width == 0) return;
    for (int j = 0; j < h2; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = x + i, py = y + j;
            if (!pointIn(clip, {px, py}) || !s.contains(px, py)) continue;
            const std::size_t k = scaledIndex(*icon, i, j, w, h2);
            // Alpha is treated as on or off at 128; there is no blending.
            if (icon->alpha[k] >= 128) s.at(px, py) = icon->colour.pixels[k];
        }
}

bool iconPixels(HICON h, int size, std::vector<std::uint32_t>& argb) {
    Icon* icon = findIcon(h);
    if (!icon || icon->colour.width == 0 || size <= 0) return false;
    argb.assign(static_cast<std::size_t>(size) * size, 0);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const std::size_t k = scaledIndex(*icon, i, j, size, size);
            // Alpha in the top byte and the colour's low 24 bits below it.
            argb[static_cast<std::size_t>(j) * size + i] =
                (std::uint32_t{icon->alpha[k]} << 24) | (icon->colour.pixels[k] & 0xFFFFFF);
        }
    return true;
}

void resetImages() {
    // Clears both registry and cache; nextIcon is not reset, so old handles are not reissued.
    icons().clear();
    sharedImages.clear();
}

}  // namespace detail

using namespace detail;

HANDLE LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (!name) return nullptr;
    const bool share = (flags & LR_SHARED) != 0;
    // The size code is type * 100000 + cx * 1000 + cy, e.g. type 1 at 32x32 gives 132032; it uses
    // cx and cy as passed, before default sizing.
    const auto key = std::make_pair(keyOf(name), static_cast<int>(type) * 100000 + cx * 1000 + cy);
    if (share)
        if (auto it = sharedImages.find(key); it != sharedImages.end()) return it->second;
    HANDLE result = nullptr;
    if (type == IMAGE_BITMAP) {
        result = loadBitmap(inst, name, cx, cy, flags);
    } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        // A cursor with no instance and a numeric name is a system cursor, handed to LoadCursorA
        // and never cached.
        if (type == IMAGE_CURSOR && !inst && IS_INTRESOURCE(name))
            return LoadCursorA(nullptr, name);
        // LR_DEFAULTSIZE turns a size of 0 into the system icon size; without it, 0 keeps the
        // image's own size.
        if ((flags & LR_DEFAULTSIZE) && !cx) cx = GetSystemMetrics(SM_CXICON);
        if ((flags & LR_DEFAULTSIZE) && !cy) cy = GetSystemMetrics(SM_CYICON);
        std::unique_ptr<Icon> icon = loadIcon(inst, name, type == IMAGE_CURSOR, cx, cy, flags);
        if (!icon) return nullptr;
        icon->cursor = type == IMAGE_CURSOR;
        icon->shared = share;
        if (cx && cy && (cx != icon->colour.width || cy != icon->colour.height)) {
            // The alpha bytes go through a surface so they are scaled by the same mapping as the
            // colour pixels.
            Surface alphaSurface(icon->colour.width, icon->colour.height, 0);
            for (std::size_t i = 0; i < icon->alpha.size(); ++i)
                alphaSurface.pixels[i] = icon->alpha[i];
            icon->colour = scaled(icon->colour, cx, cy);
            const Surface a = scaled(alphaSurface, cx, cy);
            icon->alpha.assign(a.pixels.begin(), a.pixels.end());
        }
        result = addIcon(std::move(icon));
    }
    // Only successful loads are cached.
    if (share && result) sharedImages[key] = result;
    return result;
}

HICON LoadIconA(HINSTANCE inst, LPCSTR name) {
    if (!inst && IS_INTRESOURCE(name)) {
        const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        // Only ids from IDI_APPLICATION_ID to IDI_ASTERISK_ID are stock icons; each is built once
        // and its handle cached under size code -1.
        if (id < IDI_APPLICATION_ID || id > IDI_ASTERISK_ID) return nullptr;
        const auto key = std::make_pair(keyOf(name), -1);
        if (auto it = sharedImages.find(key); it != sharedImages.end())
            return static_cast<HICON>(it->second);
        auto icon = stockIcon(id);
        icon->shared = true;
        const HICON h = addIcon(std::move(icon));
        sharedImages[key] = h;
        return h;
    }
    // Other icons load at the system icon size and are always shared.
    return static_cast<HICON>(LoadImageA(inst, name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                         GetSystemMetrics(SM_CYICON), LR_SHARED));
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    HANDLE result = nullptr;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        Icon* icon = findIcon(static_cast<HICON>(image));
        if (!icon) return nullptr;
        // The copy keeps the cursor flag and hot spot but is not shared, so DestroyIcon can remove
        // it.
        auto copy = std::make_unique<Icon>(*icon);
        copy->shared = false;
        const int w = cx ? cx : icon->colour.width, h = cy ? cy : icon->colour.height;
        if (w != icon->colour.width || h != icon->colour.height) {
            Surface alphaSurface(icon->colour.width, icon->colour.height, 0);
            for (std::size_t i = 0; i < icon->alpha.size(); ++i)
                alphaSurface.pixels[i] = icon->alpha[i];
            copy->colour = scaled(icon->colour, w, h);
            const Surface a = scaled(alphaSurface, w, h);
            copy->alpha.assign(a.pixels.begin(), a.pixels.end());
        }
        result = addIcon(std::move(copy));
        // A shared original survives LR_COPYDELETEORG, as DestroyIcon keeps shared icons anyway.
        if ((flags & LR_COPYDELETEORG) && !icon->shared) DestroyIcon(static_cast<HICON>(image));
    } else if (type == IMAGE_BITMAP) {
        BITMAP bm;
        if (!GetObjectA(image, sizeof bm, &bm)) return nullptr;
        // A bitmap is copied by stretching it onto a blank 32-bit bitmap of the new size; 0 keeps
        // the original dimension.
        const int w = cx ? cx : bm.bmWidth, h = cy ? cy : bm.bmHeight;
        HDC src = CreateCompatibleDC(nullptr);
        HDC dst = CreateCompatibleDC(nullptr);
        Surface blank(w, h, 0);
        HBITMAP copy = bitmapFromSurface(blank);
        HGDIOBJ oldSrc = SelectObject(src, image);
        HGDIOBJ oldDst = SelectObject(dst, copy);
        StretchBlt(dst, 0, 0, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        SelectObject(src, oldSrc);
        SelectObject(dst, oldDst);
        DeleteDC(src);
        DeleteDC(dst);
        result = copy;
        if (flags & LR_COPYDELETEORG) DeleteObject(image);
    }
    return result;
}

BOOL DestroyIcon(HICON icon) {
    Icon* i = findIcon(icon);
    if (!i) return FALSE;
    if (i->shared) return TRUE;  // shared images live as long as the program
    icons().erase(icon);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    // An unknown handle still reports success.
    return findIcon(cursor) ? DestroyIcon(cursor) : TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH, UINT flags) {
    Icon* icon = findIcon(h);
    if (!icon || !dc) return FALSE;
    const int w = icon->colour.width, ht = icon->colour.height;
    if (!cx) cx = w;
    if (!cy) cy = ht;
    // Flags of 0 are treated as DI_NORMAL.
    if (!flags) flags = DI_NORMAL;
    // The classic way: the mask (white where transparent) ANDed in, then the
    // colour (black where transparent) XORed on top.
    Surface mask(w, ht, 0), colour(w, ht, 0);
    // Mask and colour are built at the icon's own size; StretchBlt then scales them to cx by cy.
    for (int j = 0; j < ht; ++j)
        for (int i = 0; i < w; ++i) {
            const bool opaque = icon->alpha[static_cast<std::size_t>(j) * w + i] >= 128;
            mask.at(i, j) = opaque ? 0x000000 : 0xFFFFFF;
            colour.at(i, j) = opaque ? icon->colour.at(i, j) : 0x000000;
        }
    HDC mem = CreateCompatibleDC(dc);
    if (flags & DI_MASK) {
        HBITMAP bmp = bitmapFromSurface(mask);
        HGDIOBJ old = SelectObject(mem, bmp);
        // With DI_MASK alone the mask is copied as it is; with DI_IMAGE too it is ANDed first, so
        // the later XOR leaves the background where the mask was white.
        StretchBlt(dc, x, y, cx, cy, mem, 0, 0, w, ht, (flags & DI_IMAGE) ? SRCAND : SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    if (flags & DI_IMAGE) {
        HBITMAP bmp = bitmapFromSurface(colour);
        HGDIOBJ old = SelectObject(mem, bmp);
        // With DI_IMAGE alone the colour is copied, black where transparent; after a mask it is
        // XORed on.
        StretchBlt(dc, x, y, cx, cy, mem, 0, 0, w, ht, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    // Draws at the system icon size, not at the icon's own size.
    return DrawIconEx(dc, x, y, icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0,
                      nullptr, DI_NORMAL);
}

}  // namespace win
