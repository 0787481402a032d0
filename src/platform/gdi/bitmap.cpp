// Bitmaps, device-independent bitmaps and block transfers.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/whole_coordinate.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"

namespace win {
namespace gdi {

// Refreshes `surface` from the DIB section's raw bytes, and does nothing for a bitmap that is not
// a DIB section. Callers pull before they read `surface`, so bytes written through the pointer
// that CreateDIBSection hands out are seen. A negative biHeight marks top-down rows, and its
// magnitude is the row count. Every row is decoded, starting at row 0.
void Bitmap::pullDib() {
    if (!dibSection) return;
    DibFormat f;
    f.width = dibHeader.biWidth;
    f.topDown = dibHeader.biHeight < 0;
    f.height = std::abs(dibHeader.biHeight);
    f.bitCount = dibHeader.biBitCount;
    f.colours = dibColours;
    setDefaultMasks(f);
    decodeDibRows(f, dibBits.data(), 0, f.height, surface);
}

// The reverse of pullDib: encodes `surface` back into the DIB section's bytes after the surface
// has changed, so the caller's view of the bits stays in step.
void Bitmap::pushDib() {
    if (!dibSection) return;
    DibFormat f;
    f.topDown = dibHeader.biHeight < 0;
    f.bitCount = dibHeader.biBitCount;
    f.colours = dibColours;
    std::vector<std::uint8_t> bits;
    encodeDib(surface, f, bits);
    // The copy goes into the existing `dibBits` buffer and is cut to its length, so that buffer is
    // never resized. The pointer CreateDIBSection returned keeps its address, and any bytes beyond
    // the encoded length keep their old contents.
    std::memcpy(dibBits.data(), bits.data(), std::min(bits.size(), dibBits.size()));
}

namespace {

// Largest width or height, in pixels, that grabSource, StretchDIBits and SetDIBitsToDevice will
// allocate for a source rectangle.
constexpr int kMaxBlit = 32768;

// The rop's truth table is the byte in bits 16–23, indexed by pattern (4), source (2) and
// destination (1). Shifting by 2 lines up entries that differ only in the source bit, and the mask
// 0x33 keeps those pairs. Any difference means the result reads the source. For SRCCOPY, 0xCC ^
// 0x33 masked with 0x33 gives 0x33, so the source is needed.
bool ropUsesSource(DWORD rop) {
    return (((rop >> 2) ^ rop) & 0x330000) != 0;
}
// Shifting by 4 pairs entries that differ only in the pattern bit. For SRCCOPY, (0xCC >> 4) ^ 0xCC
// is 0xC0, and masking with 0x0F gives 0, so no pattern is read.
bool ropUsesPattern(DWORD rop) {
    return (((rop >> 4) ^ rop) & 0x0F0000) != 0;
}

// The pixels a blit reads, converted for the destination: monochrome sources
// take the destination's text (black) and background (white) colours; colour
// sources going to a monochrome destination are white where they match the
// source's background colour.
struct Source {
    // Holds |w| by |h| device pixels. After mirroring, its top-left pixel is the first pixel to be
    // drawn.
    Surface pixels;  // the source rectangle only
};

// Maps the logical source rectangle to device pixels, copies it out with the colour conversion,
// then flips it for mirrored rectangles. Returns false when the source DC has no surface or the
// rectangle is too large. A memory DC pulls its DIB first, so direct writes to the DIB bits are
// included.
bool grabSource(DeviceContext& src, DeviceContext& dst, int sx, int sy, int sw, int sh,
                Source& out) {
    Surface* s = src.target();
    if (!s) return false;
    if (src.kind == DcKind::Memory) src.st.bitmap->pullDib();
    const PointI o = toDeviceI(src, sx, sy);
    const PointI e = toDeviceI(src, sx + sw, sy + sh);
    // Normalises negative extents and flipping mappings. For example, sx=10 and sw=-4 under the
    // identity give x0=6 and w=4, and the row is reversed afterwards.
    const int x0 = std::min(o.x, e.x), y0 = std::min(o.y, e.y);
    const int w = std::abs(e.x - o.x), h = std::abs(e.y - o.y);
    // A source rectangle far beyond any surface is refused rather than allocated.
    if (w > kMaxBlit || h > kMaxBlit) return false;
    // Filled with 0, so any part of the rectangle that lies off the source surface comes out
    // black.
    out.pixels.resize(w, h, 0);
    Surface* d = dst.target();
    // At most one of these conversions applies. When both surfaces are monochrome, or both are
    // colour, pixels are copied unchanged.
    const bool toMono = d && d->monochrome && !s->monochrome;
    const bool fromMono = s->monochrome && !(d && d->monochrome);
    // Each colour is resolved through its own DC and packed into the surface's pixel form, so it
    // can be compared with raw pixel values.
    const std::uint32_t srcBk = pixelFromColorRef(resolveColor(src, src.st.bkColor));
    const std::uint32_t dstText = pixelFromColorRef(resolveColor(dst, dst.st.textColor));
    const std::uint32_t dstBk = pixelFromColorRef(resolveColor(dst, dst.st.bkColor));
    for (int y = 0; y < h; ++y) {
        // `origin` offsets the DC into its surface. Rows that fall outside the surface are skipped
        // and stay black.
        const int py = y0 + y + src.origin.y;
        if (py < 0 || py >= s->height) continue;
        // Columns of the source surface that exist; the rest stay black.
        const int first = std::max(0, -(x0 + src.origin.x));
        const int last = std::min(w, s->width - (x0 + src.origin.x));
        if (first >= last) continue;
        const std::uint32_t* from = &s->at(x0 + src.origin.x + first, py);
        std::uint32_t* to = &out.pixels.at(first, y);
        for (int x = 0; x < last - first; ++x) {
            // Going to monochrome, only an exact match with the source background turns white.
            // Coming from monochrome, a nonzero (white) pixel takes the destination background and
            // a zero pixel takes the text colour.
            std::uint32_t v = from[x];
            if (toMono)
                v = v == srcBk ? 0xFFFFFF : 0;
            else if (fromMono)
                v = v ? dstBk : dstText;
            to[x] = v;
        }
    }
    // Mirrored source rectangles read right to left or bottom to top.
    if ((e.x < o.x))
        for (int y = 0; y < h; ++y)
            std::reverse(&out.pixels.at(0, y), &out.pixels.at(0, y) + w);
    // Swaps rows top with bottom, so only h/2 passes are needed. The middle row of an odd height
    // stays where it is.
    if ((e.y < o.y))
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(&out.pixels.at(0, y), &out.pixels.at(0, y) + w,
                             &out.pixels.at(0, h - 1 - y));
    return true;
}

// A mapping made only of quarter turns, mirrors and whole-pixel shifts,
// other than the identity-like case that the general path handles alike.
bool quarterTurn(const Affine& m) {
    // Both tests allow 1e-9 of rounding, so a transform built from doubles still counts as a unit
    // step or as zero.
    auto unit = [](double v) { return std::abs(std::abs(v) - 1) < 1e-9; };
    auto zero = [](double v) { return std::abs(v) < 1e-9; };
    const bool plain = unit(m.m11) && unit(m.m22) && zero(m.m12) && zero(m.m21);
    const bool turned = zero(m.m11) && zero(m.m22) && unit(m.m12) && unit(m.m21);
    // A plain positive diagonal is left to shiftOnly, copyRows and the general path. A fractional
    // offset also sends a turn to the general path.
    const bool identity = plain && m.m11 > 0 && m.m22 > 0;
    return (plain || turned) && !identity && std::abs(m.dx - std::round(m.dx)) < 1e-9 &&
           std::abs(m.dy - std::round(m.dy)) < 1e-9;
}

// The offsets must be whole numbers exactly here, unlike the 1e-9 tolerance in quarterTurn. Only
// then can device pixels be found by adding whole offsets.
bool shiftOnly(const Affine& m) {
    return m.isIdentityLinear() && m.dx == std::round(m.dx) && m.dy == std::round(m.dy);
}

// Unscaled copies go row by row: the w x h pixels at `from` (rows `stride`
// apart) onto device pixels from (ox, oy) within the target's clip.
void copyRows(RasterTarget& t, int ox, int oy, int w, int h, const std::uint32_t* pixels,
              std::size_t stride, DWORD rop) {
    // The rectangle is one span per row, [ox, ox+w) with an exclusive end. Intersecting it with
    // each clip row means only visible pixels are written.
    std::vector<Span> spans;
    const std::vector<Span> whole{{ox, ox + w}};
    for (int j = 0; j < h; ++j) {
        spans.clear();
        intersectSpans(whole, t.clip.row(oy + j), spans);
        for (const Span& s : spans) {
            // Skips the span's distance from ox in the source row. For example, ox=5 and a clip
            // span of [8,12) start 3 columns in and copy n=4 pixels.
            const std::uint32_t* from = pixels + static_cast<std::size_t>(j) * stride + (s.x0 - ox);
            // Clip spans are in device coordinates. t.ox and t.oy move them into the surface's
            // memory.
            std::uint32_t* to = &t.surface->at(s.x0 + t.ox, oy + j + t.oy);
            const int n = s.x1 - s.x0;
            // A plain block copy is only exact for SRCCOPY onto colour. Monochrome targets need
            // every result snapped to pure black or white.
            if (rop == SRCCOPY && !t.surface->monochrome) {
                std::copy(from, from + n, to);
                continue;
            }
            for (int i = 0; i < n; ++i) {
                // The pattern input is 0 because copyRows is only reached without a pattern. On a
                // monochrome surface, any nonzero low 24 bits become white.
                to[i] = applyRop3(rop, 0, from[i], to[i]);
                if (t.surface->monochrome) to[i] = (to[i] & 0xFFFFFF) ? 0xFFFFFF : 0;
            }
        }
    }
}

// An unscaled copy between two colour surfaces, with no pattern, reads the
// source's pixels where they lie instead of through a copy of them (which
// would cost fresh memory the size of the rectangle at every transfer).
// False when the transfer is not of that kind, the source rectangle does not
// lie wholly on its surface, or the destination cannot be drawn on.
bool directCopy(DeviceContext& dst, int x, int y, int w, int h, DeviceContext& src, int sx,
                int sy, DWORD rop) {
    // Refuses the cases that need the buffered path: empty extents, rops that read a pattern,
    // metafile recording, and vector devices.
    if (w <= 0 || h <= 0 || ropUsesPattern(rop) || dst.meta || vectorOf(dst)) return false;
    Surface* from = src.target();
    const Surface* to = dst.target();
    // Copying within one surface is left to grabSource's buffered copy. Reading in place while
    // writing could overwrite source pixels before they are read.
    if (!from || !to || from == to || from->monochrome || to->monochrome) return false;
    const Affine full = dst.fullTransform();
    // With both mappings being whole-pixel shifts, the source and destination each span exactly w
    // by h device pixels.
    if (!shiftOnly(full) || !shiftOnly(src.fullTransform())) return false;
    const PointI o = toDeviceI(src, sx, sy);
    const int px = o.x + src.origin.x, py = o.y + src.origin.y;
    // The whole source rectangle must lie on its surface. Otherwise the black fill for off-surface
    // pixels in grabSource is needed.
    if (px < 0 || py < 0 || px + w > from->width || py + h > from->height) return false;
    // The DIB pull comes after the cheap refusals, so a transfer that falls back to grabSource
    // does not decode twice here.
    if (src.kind == DcKind::Memory) src.st.bitmap->pullDib();
    RasterTarget t;
    // Every successful beginRaster is matched by endRaster before returning.
    if (!beginRaster(dst, t)) return false;
    copyRows(t, x + base::wholeCoordinate(full.dx), y + base::wholeCoordinate(full.dy), w, h,
             &from->at(px, py), static_cast<std::size_t>(from->width), rop);
    endRaster(dst);
    return true;
}

// Draws `src` (or no source) into the logical rectangle of the destination.
bool blitInto(DeviceContext& dst, int x, int y, int w, int h, const Surface* src, DWORD rop) {
    // Empty extents succeed and draw nothing. Negative extents are allowed and mirror the image.
    if (w == 0 || h == 0) return true;
    if (src && (src->width == 0 || src->height == 0)) return true;
    const Affine full = dst.fullTransform();
    if (VectorDevice* v = vectorOf(dst)) {
        if (!src) return true;
        // Image pixel (i, j) lies at logical (x + i w / sw, y + j h / sh).
        Affine img{static_cast<double>(w) / src->width,
                   0,
                   0,
                   static_cast<double>(h) / src->height,
                   static_cast<double>(x),
                   static_cast<double>(y)};
        // Vector devices receive the whole image with one mapping, image to logical to device,
        // plus the device clip. For example, w=200 over a 100-pixel-wide source makes each pixel 2
        // logical units wide.
        v->clip(deviceClip(dst));
        v->image(*src, full.after(img));
        return true;
    }
    RasterTarget t;
    // A DC without a raster target fails the whole transfer.
    if (!beginRaster(dst, t)) return false;
    Paint pat;
    // The brush is only resolved when the rop reads a pattern. If brushPaint fails, the rop sees a
    // pattern value of 0.
    const bool withPattern = ropUsesPattern(rop) && brushPaint(dst, *dst.st.brush, R2_COPYPEN, pat);
    // Writes one device pixel: it skips points outside the clip, and skips points where the
    // pattern gives no value. It then combines pattern, source and destination through the rop and
    // snaps the result on monochrome targets.
    auto put = [&](int px, int py, std::uint32_t sv) {
        if (!t.clip.contains(px, py)) return;
        std::uint32_t pv = 0;
        if (withPattern && !pat.sourceAt(px, py, pv)) return;
        std::uint32_t& d = t.surface->at(px + t.ox, py + t.oy);
        d = applyRop3(rop, pv, sv, d);
        if (t.surface->monochrome) d = (d & 0xFFFFFF) ? 0xFFFFFF : 0;
    };
    // An unscaled copy with no pattern: the sizes must match the image exactly, which also rules
    // out mirrored extents, so rows go through copyRows.
    if (shiftOnly(full) && src && !withPattern && w == src->width && h == src->height) {
        copyRows(t, x + base::wholeCoordinate(full.dx), y + base::wholeCoordinate(full.dy), w, h,
                 src->pixels.data(), static_cast<std::size_t>(src->width), rop);
        endRaster(dst);
        return true;
    }
    const RECT win = rasterWindow(dst);
    const CoverageWindow window(win);
    // Quarter turns and mirrors at unit scale map each logical pixel to exactly one device pixel,
    // so coverage is not needed.
    if (quarterTurn(full)) {
        // Unit-scale turns and mirrors move whole pixels: logical pixel (x, y)
        // lands on the device pixel its corner maps to.
        const int x0 = std::min(x, x + w), y0 = std::min(y, y + h);
        const int aw = std::abs(w), ah = std::abs(h);
        // The logical pixels that can reach the clip's box.
        const Affine back = full.inverse();
        double lx[2], ly[2];
        back.apply(win.left, win.top, lx[0], ly[0]);
        back.apply(win.right, win.bottom, lx[1], ly[1]);
        const int iFrom =
            std::max(0, base::wholeCoordinate(std::floor(std::min(lx[0], lx[1]))) - 1 - x0);
        const int iTo =
            std::min(aw, base::wholeCoordinate(std::ceil(std::max(lx[0], lx[1]))) + 1 - x0);
        const int jFrom =
            std::max(0, base::wholeCoordinate(std::floor(std::min(ly[0], ly[1]))) - 1 - y0);
        const int jTo =
            std::min(ah, base::wholeCoordinate(std::ceil(std::max(ly[0], ly[1]))) + 1 - y0);
        for (int j = jFrom; j < jTo; ++j)
            for (int i = iFrom; i < iTo; ++i) {
                std::uint32_t sv = 0;
                if (src) {
                    // u and v are measured from the unnormalised x and y with the signed w and h,
                    // so a negative extent reads the image backwards. For example, x=10, w=-4
                    // gives x0=6, and i=0 gives u=0.875, which is source column 3 of 4.
                    const double u = (x0 + i + 0.5 - x) / w, v = (y0 + j + 0.5 - y) / h;
                    sv = src->at(std::clamp(base::wholeCoordinate(std::floor(u * src->width)), 0,
                                            src->width - 1),
                                 std::clamp(base::wholeCoordinate(std::floor(v * src->height)), 0,
                                            src->height - 1));
                }
                // The device pixel is where the logical pixel's corner maps.
                const PointI d = toDeviceI(dst, x0 + i, y0 + j);
                put(d.x, d.y, sv);
            }
        endRaster(dst);
        return true;
    }
    // General case: the four device corners of the scaled or rotated rectangle are filled as a
    // polygon. Each covered pixel centre is mapped back through the inverse to its nearest source
    // pixel, clamped into the image.
    const PointD c[4] = {toDevice(dst, x, y), toDevice(dst, x + w, y), toDevice(dst, x + w, y + h),
                         toDevice(dst, x, y + h)};
    Coverage cov;
    polygonCoverage({c[0], c[1], c[2], c[3]}, {4}, false, cov);
    const Affine inv = full.inverse();
    std::vector<Span> spans;
    for (int k = 0; k < cov.rowCount(); ++k) {
        const int py = cov.top() + k;
        spans.clear();
        // Coverage rows are trimmed to the clip before any pixel is visited.
        intersectSpans(cov.rowAt(k), t.clip.row(py), spans);
        for (const Span& s : spans)
            for (int px = s.x0; px < s.x1; ++px) {
                std::uint32_t sv = 0;
                if (src) {
                    double lx, ly;
                    inv.apply(px + 0.5, py + 0.5, lx, ly);
                    // Example: x=0, w=200 and a 100-pixel source. Centre lx=50.5 gives u=0.2525
                    // and column floor(25.25)=25.
                    const double u = (lx - x) / w, vv = (ly - y) / h;
                    const int i = std::clamp(base::wholeCoordinate(std::floor(u * src->width)), 0,
                                             src->width - 1);
                    const int j = std::clamp(base::wholeCoordinate(std::floor(vv * src->height)), 0,
                                             src->height - 1);
                    sv = src->at(i, j);
                }
                put(px, py, sv);
            }
    }
    endRaster(dst);
    return true;
}

}  // namespace

// Shared with the metafile player: draws pixels with a raster operation.
bool drawImage(DeviceContext& dst, const RECT& dest, const Surface& pixels, DWORD rop) {
    // An inverted RECT gives a negative width or height, which blitInto draws mirrored.
    return blitInto(dst, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
                    &pixels, rop);
}

}  // namespace gdi

using namespace gdi;

// When the rop reads the source, an equal-size transfer first tries directCopy and otherwise
// buffers the source through grabSource. A failure in either means FALSE. Rops that only use a
// pattern never look up hsrc. A metafile record is written before the raster drawing, and the
// result of blitInto decides the return value.
BOOL StretchBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                DWORD rop) {
    DeviceContext* dst = findDc(hdst);
    if (!dst) return FALSE;
    Source source;
    const bool needSource = ropUsesSource(rop);
    if (needSource) {
        DeviceContext* src = findDc(hsrc);
        // Returning early skips no metafile record, because directCopy refuses any destination
        // that is recording.
        if (src && w == sw && h == sh && directCopy(*dst, x, y, w, h, *src, sx, sy, rop))
            return TRUE;
        if (!src || !grabSource(*src, *dst, sx, sy, sw, sh, source)) return FALSE;
    }
    if (dst->meta) {
        RECT r{x, y, x + w, y + h};
        if (needSource)
            dst->meta->image(r, source.pixels, rop);
        else
            dst->meta->patBlt(r, rop);
    }
    return blitInto(*dst, x, y, w, h, needSource ? &source.pixels : nullptr, rop) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, DWORD rop) {
    // An unscaled transfer: the source size equals the destination size.
    return StretchBlt(hdst, x, y, w, h, hsrc, sx, sy, w, h, rop);
}

// Only one plane is accepted. Zero extents give a 1×1 monochrome bitmap. Pixels are stored as
// 32-bit values whatever the depth, and `bitsPerPixel` records 1 or 32. For depths other than 1,
// 24 and 32, every pixel is left 0.
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
    if (w < 0 || h < 0 || planes != 1) return nullptr;
    auto b = std::make_shared<Bitmap>();
    if (w == 0 || h == 0) {
        w = h = 1;
        bpp = 1;
    }
    b->surface.resize(w, h, 0);
    b->surface.monochrome = bpp == 1;
    b->bitsPerPixel = bpp == 1 ? 1 : 32;
    if (bits) {
        const auto* p = static_cast<const std::uint8_t*>(bits);
        // Rows in the caller's buffer are padded to 16 bits. Example: w=10 at 1 bpp gives 2 bytes
        // per row, and w=3 at 24 bpp gives (72+15)/16*2 = 10 bytes.
        const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 15) / 16) * 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* row = p + stride * static_cast<std::size_t>(y);
                std::uint32_t v = 0;
                if (bpp == 1)
                    v = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0;
                else if (bpp == 24)
                    v = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
                else if (bpp == 32)
                    v = (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x];
                b->surface.at(x, y) = v;
            }
    }
    return static_cast<HBITMAP>(registerObject(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || w < 0 || h < 0) return nullptr;
    // Monochrome only when the DC is a memory DC whose selected bitmap is monochrome. Every other
    // DC gets 32 bits per pixel.
    const bool mono =
        dc->kind == DcKind::Memory && dc->st.bitmap && dc->st.bitmap->surface.monochrome;
    return CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
}

// Lays out the DIB from the validated format. biSizeImage is recomputed as stride × height, and
// the bytes start at zero. pullDib then decodes them into the surface. `*bits` points into
// `dibBits`, which pushDib writes in place without resizing.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    DibFormat f;
    if (!readDibFormat(info, usage, f)) return nullptr;
    auto b = std::make_shared<Bitmap>();
    b->dibSection = true;
    b->dibHeader = info->bmiHeader;
    b->dibHeader.biSizeImage = static_cast<DWORD>(f.stride() * static_cast<std::size_t>(f.height));
    b->dibColours = f.colours;
    b->dibBits.assign(f.stride() * static_cast<std::size_t>(f.height), 0);
    b->bitsPerPixel = f.bitCount;
    b->surface.resize(f.width, f.height, 0);
    b->pullDib();
    if (bits) *bits = b->dibBits.data();
    return static_cast<HBITMAP>(registerObject(b));
}

int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    // Works on a copy of the surface, so rows outside [start, start+n) keep the bitmap's current
    // pixels. Only the overlap with the bitmap's own size is copied back, and pushDib then updates
    // any DIB section bytes.
    auto b = findAs<Bitmap>(hbm);
    DibFormat f;
    if (!b || !bits || !readDibFormat(info, usage, f)) return 0;
    b->pullDib();
    Surface s = b->surface;
    if (s.width != f.width || s.height != f.height) {
        s.resize(f.width, f.height, 0);
        s.monochrome = b->surface.monochrome;
    }
    // Example: height 100, start=90 and lines=20 give n=10. A start beyond the height makes n
    // negative, and the function returns 0.
    const int n = std::min(static_cast<int>(lines), f.height - static_cast<int>(start));
    decodeDibRows(f, bits, static_cast<int>(start), n, s);
    for (int y = 0; y < std::min(s.height, b->surface.height); ++y)
        for (int x = 0; x < std::min(s.width, b->surface.width); ++x)
            b->surface.at(x, y) = s.at(x, y);
    b->pushDib();
    return std::max(n, 0);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header) return nullptr;
    // A biSize of 12 marks the smaller BITMAPCOREHEADER, whose width and height fields are read
    // instead. A negative (top-down) height is made positive.
    const int w = header->biSize == 12 ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcWidth
                                       : header->biWidth;
    const int h = header->biSize == 12 ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcHeight
                                       : std::abs(header->biHeight);
    // Always a 32-bpp bitmap. With CBM_INIT, a source and a format, every row is filled through
    // SetDIBits, whose count is not checked.
    HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
    if (bm && (init & CBM_INIT) && bits && info)
        SetDIBits(hdc, bm, 0, static_cast<UINT>(h), bits, info, usage);
    return bm;
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
    auto b = findAs<Bitmap>(hbm);
    if (!b || !info) return 0;
    b->pullDib();
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Header sizes under 40 bytes are refused.
    if (h.biSize < 40) return 0;
    // A bit count of 0 asks for the header only. Size fields are filled using 4-byte row
    // alignment, for example 10 pixels at 32 bpp gives 40 bytes per row, and the height is
    // returned.
    if (h.biBitCount == 0) {
        h.biWidth = b->surface.width;
        h.biHeight = b->surface.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->surface.monochrome ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(((b->surface.width * h.biBitCount + 31) / 32) * 4 *
                                           b->surface.height);
        return b->surface.height;
    }
    DibFormat f;
    f.bitCount = h.biBitCount;
    f.topDown = h.biHeight < 0;
    // Only these depths can be encoded. Anything else returns 0 with the header untouched.
    if (f.bitCount != 1 && f.bitCount != 4 && f.bitCount != 8 && f.bitCount != 16 &&
        f.bitCount != 24 && f.bitCount != 32)
        return 0;
    std::vector<std::uint8_t> all;
    encodeDib(b->surface, f, all);
    h.biWidth = f.width;
    h.biHeight = f.topDown ? -f.height : f.height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(all.size());
    // Palette depths also return the colour table, with biClrUsed 0.
    if (f.bitCount <= 8) {
        h.biClrUsed = 0;
        std::memcpy(info->bmiColors, f.colours.data(), f.colours.size() * sizeof(RGBQUAD));
    }
    // A null buffer returns the filled header and the row count without copying pixels.
    if (!bits) return f.height;
    const int first = static_cast<int>(start);
    // Clamps to the rows left after start. Example: height 50, start=45 and lines=10 give n=5. A
    // start at or past the height gives 0.
    const int n = std::clamp(static_cast<int>(lines), 0, std::max(0, f.height - first));
    std::memcpy(bits, all.data() + f.stride() * static_cast<std::size_t>(first),
                f.stride() * static_cast<std::size_t>(n));
    return n;
}

int StretchDIBits(HDC hdc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    // Decodes the whole DIB and cuts out the source rectangle, with pixels outside the image set
    // to black. The metafile records the cut image, which is then drawn. Returns |hs| on success.
    DeviceContext* dc = findDc(hdc);
    DibFormat f;
    if (!dc || !bits || !readDibFormat(info, usage, f)) return GDI_ERROR;
    Surface image;
    decodeDibRows(f, bits, 0, f.height, image);
    if (std::abs(ws) > kMaxBlit || std::abs(hs) > kMaxBlit) return GDI_ERROR;
    // Source rows of a bottom-up DIB are counted from its bottom.
    const int top = f.topDown ? ys : f.height - ys - hs;
    Surface part(std::abs(ws), std::abs(hs), 0);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            // A negative extent moves the rectangle's start back. For example, xs=10 and ws=-4
            // read columns 6–9.
            const int sx = (ws < 0 ? xs + ws : xs) + x, sy = (hs < 0 ? top + hs : top) + y;
            part.at(x, y) = image.contains(sx, sy) ? image.at(sx, sy) : 0;
        }
    if (dc->meta) dc->meta->image({xd, yd, xd + wd, yd + hd}, part, rop);
    // When drawing fails on a recording DC, the signed hs is returned because the metafile already
    // holds the image.
    if (!blitInto(*dc, xd, yd, wd, hd, &part, rop)) return dc->meta ? hs : GDI_ERROR;
    return std::abs(hs);
}

int SetDIBitsToDevice(HDC hdc, int xd, int yd, DWORD w, DWORD h, int xs, int ys, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    // Decodes only the scans the buffer holds into a full-size image, cuts out the source
    // rectangle and draws it with SRCCOPY. Returns the number of scans decoded, whatever drawImage
    // reports.
    DeviceContext* dc = findDc(hdc);
    DibFormat f;
    if (!dc || !bits || !readDibFormat(info, usage, f)) return 0;
    if (w > static_cast<DWORD>(kMaxBlit) || h > static_cast<DWORD>(kMaxBlit)) return 0;
    // The buffer holds `lines` scans starting at scan `startScan`.
    const int first = static_cast<int>(std::min<UINT>(startScan, static_cast<UINT>(f.height)));
    // Example: height 100, startScan=90 and lines=20 give first=90 and count=10. Scans that are
    // not supplied stay black.
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height - first)));
    Surface image(f.width, f.height, 0);
    decodeDibRows(f, bits, first, count, image);
    // As in StretchDIBits, bottom-up source rows are measured from the bottom using h.
    const int top = f.topDown ? ys : f.height - ys - static_cast<int>(h);
    Surface part(static_cast<int>(w), static_cast<int>(h), 0);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            if (image.contains(xs + x, top + y)) part.at(x, y) = image.at(xs + x, top + y);
    const RECT dest{xd, yd, xd + static_cast<int>(w), yd + static_cast<int>(h)};
    if (dc->meta) dc->meta->image(dest, part, SRCCOPY);
    drawImage(*dc, dest, part, SRCCOPY);
    return count;
}

// Rows are padded to 2 bytes. Monochrome pixels are packed with the most significant bit first,
// any nonzero pixel setting its bit. Colour pixels are written as 4-byte values in host byte
// order. At most `size` bytes are copied, a negative size copies none, and the count copied is
// returned.
LONG GetBitmapBits(HBITMAP hbm, LONG size, void* bits) {
    auto b = findAs<Bitmap>(hbm);
    if (!b || !bits) return 0;
    b->pullDib();
    const Surface& s = b->surface;
    const int bpp = s.monochrome ? 1 : 32;
    const std::size_t stride = ((static_cast<std::size_t>(s.width) * bpp + 15) / 16) * 2;
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(s.height), 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            std::uint8_t* row = out.data() + stride * static_cast<std::size_t>(y);
            const std::uint32_t v = s.at(x, y);
            if (bpp == 1) {
                if (v) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            } else {
                std::memcpy(row + 4 * x, &v, 4);
            }
        }
    const std::size_t n = std::min(out.size(), static_cast<std::size_t>(std::max<LONG>(size, 0)));
    std::memcpy(bits, out.data(), n);
    return static_cast<LONG>(n);
}

}  // namespace win
