// Old-style metafiles: recording a context's calls as WMF records (16-bit
// coordinates) and playing them back onto any context.

#include <algorithm>
#include <cstring>
#include <map>

#include "base/little_endian.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_calls.h"
#include "platform/gdi/metafile_internal.h"
#include "platform/gdi/metafile_records.h"

namespace win {
namespace gdi {
namespace {

// Saturates a 32-bit value to the signed 16-bit range instead of letting it wrap; for example,
// 40000 becomes 32767 and -50000 becomes -32768.
int clamp16(LONG v) {
    return std::clamp<LONG>(v, -32768, 32767);
}

// One table is read both ways: the recorder looks up a code by op, and the player looks up an op
// by code. Ops missing from it, such as PolylineTo, have no record of their own in this format.
constexpr MetaCode<std::uint16_t> kWmfCodes[] = {
    {MetaOp::SetMapMode, META_SETMAPMODE},
    {MetaOp::SetBkMode, META_SETBKMODE},
    {MetaOp::SetRop2, META_SETROP2},
    {MetaOp::SetPolyFillMode, META_SETPOLYFILLMODE},
    {MetaOp::SetStretchBltMode, META_SETSTRETCHBLTMODE},
    {MetaOp::SetTextAlign, META_SETTEXTALIGN},
    {MetaOp::SetTextColor, META_SETTEXTCOLOR},
    {MetaOp::SetBkColor, META_SETBKCOLOR},
    {MetaOp::SaveDc, META_SAVEDC},
    {MetaOp::RestoreDc, META_RESTOREDC},
    {MetaOp::SetWindowOrg, META_SETWINDOWORG},
    {MetaOp::SetWindowExt, META_SETWINDOWEXT},
    {MetaOp::SetViewportOrg, META_SETVIEWPORTORG},
    {MetaOp::SetViewportExt, META_SETVIEWPORTEXT},
    {MetaOp::MoveTo, META_MOVETO},
    {MetaOp::LineTo, META_LINETO},
    {MetaOp::OffsetClip, META_OFFSETCLIPRGN},
    {MetaOp::ScaleViewportExt, META_SCALEVIEWPORTEXT},
    {MetaOp::ScaleWindowExt, META_SCALEWINDOWEXT},
    {MetaOp::Rectangle, META_RECTANGLE},
    {MetaOp::Ellipse, META_ELLIPSE},
    {MetaOp::IntersectClip, META_INTERSECTCLIPRECT},
    {MetaOp::ExcludeClip, META_EXCLUDECLIPRECT},
    {MetaOp::Arc, META_ARC},
    {MetaOp::Pie, META_PIE},
    {MetaOp::Chord, META_CHORD},
    {MetaOp::Polyline, META_POLYLINE},
    {MetaOp::Polygon, META_POLYGON},
};

std::optional<std::uint16_t> wmfCode(MetaOp op) {
    return codeOf<std::uint16_t>(kWmfCodes, op);
}

// Builds one record: a 32-bit size placeholder, the 16-bit function code, then the parameters.
// finish pads the record and fills in its size in 16-bit words. A MOVETO is 4+2+2+2 = 10 bytes, so
// its size field holds 5.
class WmfRecord {
  public:
    explicit WmfRecord(std::uint16_t function) {
        b_.u32(0);
        b_.u16(function);
    }
    // Appends one parameter as a signed 16-bit word, saturated first, so coordinates beyond the
    // 16-bit range are pinned to its ends.
    WmfRecord& w(LONG v) {
        b_.i16(clamp16(v));
        return *this;
    }
    WmfRecord& u32(std::uint32_t v) {
        b_.u32(v);
        return *this;
    }
    RecordBytes& raw() { return b_; }
    // Padding happens before the size is written, so size()/2 is exact even after an odd-length
    // string or DIB.
    std::vector<std::uint8_t>& finish() {
        b_.padTo(2);
        b_.putU32(0, static_cast<std::uint32_t>(b_.size() / 2));
        return b_.data();
    }

  private:
    RecordBytes b_;
};

// Receives a context's calls and appends one or more records for each to body_, while tracking the
// largest record and the object slots for the header. Coordinates are written last-first, y before
// x, which the player's decode mirrors. dc_ is read only for the current position PolylineTo
// needs.
class WmfRecorder final : public MetaSink {
  public:
    explicit WmfRecorder(DeviceContext* dc) : dc_(dc) {}

    void value(MetaOp op, int v) override {
        const std::optional<std::uint16_t> f = wmfCode(op);
        // Ops that are absent from kWmfCodes are dropped silently.
        if (!f) return;  // not expressible in this format
        WmfRecord r(*f);
        // Colors are kept as full 32-bit words, SaveDc gets no parameter, and every other value is
        // one saturated word.
        if (op == MetaOp::SetTextColor || op == MetaOp::SetBkColor)
            r.u32(static_cast<std::uint32_t>(v));
        else if (op != MetaOp::SaveDc)
            r.w(v);
        emit(r);
    }

    void point(MetaOp op, int x, int y) override {
        // y is written before x; decode reads x back from p(1) and y from p(0).
        if (const std::optional<std::uint16_t> f = wmfCode(op)) emit(WmfRecord(*f).w(y).w(x));
    }

    void scale(MetaOp op, int xn, int xd, int yn, int yd) override {
        if (const std::optional<std::uint16_t> f = wmfCode(op))
            emit(WmfRecord(*f).w(yd).w(yn).w(xd).w(xn));
    }

    void rect(MetaOp op, const RECT& r) override {
        if (const std::optional<std::uint16_t> f = wmfCode(op))
            emit(WmfRecord(*f).w(r.bottom).w(r.right).w(r.top).w(r.left));
    }

    void arc(MetaOp op, const RECT& r, POINT s, POINT e) override {
        if (const std::optional<std::uint16_t> f = wmfCode(op))
            emit(WmfRecord(*f).w(e.y).w(e.x).w(s.y).w(s.x).w(r.bottom).w(r.right).w(r.top).w(
                r.left));
    }

    void roundRect(const RECT& r, int w, int h) override {
        emit(WmfRecord(META_ROUNDRECT).w(h).w(w).w(r.bottom).w(r.right).w(r.top).w(r.left));
    }

    void points(MetaOp op, const POINT* pts, int n) override {
        // The format has no PolylineTo, so it becomes a Polyline that starts at the current
        // position, followed by a MOVETO to the last point. This leaves the current position where
        // PolylineTo would. With the current position at (0,0) and points (5,5),(10,0), this
        // writes a three-point Polyline and then MOVETO (10,0).
        if (op == MetaOp::PolylineTo) {
            // Not in this format: a polyline from the current position.
            std::vector<POINT> all{dc_->st.current};
            all.insert(all.end(), pts, pts + n);
            points(MetaOp::Polyline, all.data(), static_cast<int>(all.size()));
            emit(WmfRecord(META_MOVETO).w(pts[n - 1].y).w(pts[n - 1].x));
            return;
        }
        WmfRecord r(*wmfCode(op));
        // Layout: point count, then x,y pairs, each saturated to 16 bits.
        r.w(n);
        for (int i = 0; i < n; ++i)
            r.w(pts[i].x).w(pts[i].y);
        emit(r);
    }

    void polyPolygon(const POINT* pts, const INT* counts, int polygons) override {
        // Layout: polygon count, one count per polygon, then all the points; pts must hold the sum
        // of the counts.
        WmfRecord r(META_POLYPOLYGON);
        r.w(polygons);
        int total = 0;
        for (int i = 0; i < polygons; ++i) {
            r.w(counts[i]);
            total += counts[i];
        }
        for (int i = 0; i < total; ++i)
            r.w(pts[i].x).w(pts[i].y);
        emit(r);
    }

    void pixel(int x, int y, COLORREF color) override {
        emit(WmfRecord(META_SETPIXEL).u32(color).w(y).w(x));
    }

    void text(int x, int y, UINT options, const RECT* rc, const char* s, int n,
              const INT* dx) override {
        WmfRecord r(META_EXTTEXTOUT);
        // Only the clip and opaque option bits are kept. The rectangle follows only when one of
        // them is set and rc is given, then the string padded to an even length, then the optional
        // widths, in the order the player reads them.
        r.w(y).w(x).w(n).w(static_cast<LONG>(options & (ETO_CLIPPED | ETO_OPAQUE)));
        if (rc && (options & (ETO_CLIPPED | ETO_OPAQUE)))
            r.w(rc->left).w(rc->top).w(rc->right).w(rc->bottom);
        r.raw().bytes(reinterpret_cast<const std::uint8_t*>(s), static_cast<std::size_t>(n));
        r.raw().padTo(2);
        if (dx)
            for (int i = 0; i < n; ++i)
                r.w(dx[i]);
        emit(r);
    }

    void select(const std::shared_ptr<Object>& o, int) override {
        // The second argument is ignored. ensure writes the object's creation record first when
        // the object has no slot yet, so the select record always refers to an index already
        // created.
        emit(WmfRecord(META_SELECTOBJECT).w(static_cast<LONG>(ensure(o))));
    }

    void erase(const Object* o) override {
        // Objects that were never given a slot write nothing. Freeing the slot lets the next new
        // object reuse that index, which the player's keep does in step.
        const std::optional<std::uint32_t> index = objects_.release(o);
        if (!index) return;
        emit(WmfRecord(META_DELETEOBJECT).w(static_cast<LONG>(*index)));
    }

    // Transforms, clip regions, gradients and region fills have no record in this format and are
    // dropped.
    void transform(const XFORM&, DWORD) override {}
    void selectClip(const Region*, int) override {}
    void gradient(const TRIVERTEX*, ULONG, const void*, ULONG, ULONG) override {}
    void fillRegion(const Region&, const std::shared_ptr<Object>&) override {}

    void image(const RECT& d, const Surface& pixels, DWORD rop) override {
        const std::vector<std::uint8_t> dib = surfaceToDib24(pixels);
        WmfRecord r(META_STRETCHDIB);
        // Parameters are the raster op, color usage, source height and width, a source origin of
        // 0,0, then destination height, width, top and left, followed by the DIB. The destination
        // size comes from d.right - d.left and d.bottom - d.top, each saturated.
        r.u32(rop).w(DIB_RGB_COLORS).w(pixels.height).w(pixels.width).w(0).w(0);
        r.w(d.bottom - d.top).w(d.right - d.left).w(d.top).w(d.left);
        r.raw().bytes(dib.data(), dib.size());
        emit(r);
    }

    void patBlt(const RECT& d, DWORD rop) override {
        // Parameters are the raster op, then height, width, top and left of the rectangle.
        emit(WmfRecord(META_PATBLT)
                 .u32(rop)
                 .w(d.bottom - d.top)
                 .w(d.right - d.left)
                 .w(d.top)
                 .w(d.left));
    }

    // Appends EOF and prefixes an 18-byte header: the type, a header size of 9 words, version
    // 0x0300, total words, object slot count, largest record in words, and a zero. A body of one
    // MOVETO (10 bytes) plus EOF (6 bytes) gives (18+16)/2 = 17 words.
    std::vector<std::uint8_t> finish(std::uint16_t type) {
        emit(WmfRecord(META_EOF));
        RecordBytes h;
        h.u16(type);
        h.u16(9);
        h.u16(0x0300);
        h.u32(static_cast<std::uint32_t>((18 + body_.size()) / 2));
        h.u16(static_cast<std::uint16_t>(objects_.slotCount()));
        h.u32(maxRecord_);
        h.u16(0);
        std::vector<std::uint8_t> out = std::move(h.data());
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

  private:
    void emit(WmfRecord r) {
        const std::vector<std::uint8_t>& b = r.finish();
        // Record sizes are tracked in 16-bit words, the unit the header's largest-record field
        // uses.
        maxRecord_ = std::max<std::uint32_t>(maxRecord_, static_cast<std::uint32_t>(b.size() / 2));
        body_.insert(body_.end(), b.begin(), b.end());
    }

    std::uint32_t ensure(const std::shared_ptr<Object>& o) {
        const auto [index, isNew] = objects_.ensure(o);
        if (isNew) create(*o);
        return index;
    }

    void create(const Object& o) {
        switch (o.kind) {
            case OBJ_PEN: {
                const auto& p = static_cast<const Pen&>(o);
                // Layout: style, width as the x of a point whose y is written as 0, then the
                // color.
                emit(WmfRecord(META_CREATEPENINDIRECT).w(p.style).w(p.width).w(0).u32(p.color));
                return;
            }
            case OBJ_BRUSH: {
                const auto& b = static_cast<const Brush&>(o);
                // A brush with pattern pixels is stored with its pixels as a packed 24-bit DIB;
                // any other brush keeps only its style, color and hatch.
                if (b.style == BS_PATTERN && b.pattern) {
                    const std::vector<std::uint8_t> dib = surfaceToDib24(*b.pattern);
                    WmfRecord r(META_DIBCREATEPATTERNBRUSH);
                    r.w(5).w(DIB_RGB_COLORS);
                    r.raw().bytes(dib.data(), dib.size());
                    emit(r);
                    return;
                }
                emit(WmfRecord(META_CREATEBRUSHINDIRECT)
                         .w(static_cast<LONG>(b.style))
                         .u32(b.color)
                         .w(b.hatch));
                return;
            }
            case OBJ_FONT: {
                const LOGFONTA& lf = static_cast<const Font&>(o).lf;
                WmfRecord r(META_CREATEFONTINDIRECT);
                // Layout: five LOGFONTA integers as 16-bit words, the eight flag bytes, then all
                // LF_FACESIZE bytes of the face name.
                r.w(lf.lfHeight)
                    .w(lf.lfWidth)
                    .w(lf.lfEscapement)
                    .w(lf.lfOrientation)
                    .w(lf.lfWeight);
                writeFontFlags(r.raw(), lf);
                r.raw().bytes(reinterpret_cast<const std::uint8_t*>(lf.lfFaceName), LF_FACESIZE);
                emit(r);
                return;
            }
            default:
                // Other objects still take a slot so indices stay in step.
                emit(WmfRecord(META_CREATEBRUSHINDIRECT).w(BS_NULL).u32(0).w(0));
                return;
        }
    }

    DeviceContext* dc_;
    std::vector<std::uint8_t> body_;
    // An EOF record is 6 bytes, or 3 words, so the largest record is never below 3.
    std::uint32_t maxRecord_ = 3;
    // No slots are reserved, so the first object created takes slot 0, as the player's keep
    // expects.
    MetafileObjectTable objects_{0};
};

// Maps each recording context to the file name passed to CreateMetaFileA, until CloseMetaFile
// removes it; an empty name marks a memory metafile.
std::map<const DeviceContext*, std::string>& diskNames() {
    static std::map<const DeviceContext*, std::string> m;
    return m;
}

bool validWmf(const std::uint8_t* p, std::size_t n) {
    // Accepts the 18-byte header only when the type is 1 or 2 and the header size is 9 words. The
    // declared size in words, times two, may exceed n by at most one byte, so n = 33 with 17 words
    // (34 bytes) passes.
    if (n < 18) return false;
    const RecordReader r(p, n);
    return (r.u16(0) == 1 || r.u16(0) == 2) && r.u16(2) == 9 && r.u32(6) * 2 <= n + 1;
}

// Plays records onto hdc_ while keeping a slot table of the objects they create, sized from the
// header's object count. Owned objects still in slots are deleted when the player is destroyed;
// stock objects are kept apart and never deleted.
class WmfPlayer {
  public:
    WmfPlayer(HDC hdc, std::size_t handles) : hdc_(hdc), objects_(handles, nullptr) {}
    ~WmfPlayer() {
        for (HGDIOBJ o : objects_)
            if (o) DeleteObject(o);
    }

    void play(const RecordReader& r, std::uint16_t f) {
        // p(k) is the k-th signed 16-bit parameter after the 6-byte record header; a read past the
        // record gives 0.
        auto p = [&](std::size_t k) { return static_cast<int>(r.i16(6 + 2 * k)); };
        // Codes in the shared table go through decode and playCall; only the remaining codes reach
        // the switch.
        if (const std::optional<MetaOp> op = callOf<std::uint16_t>(kWmfCodes, f)) {
            if (const std::optional<MetaCall> call = decode(r, *op)) playCall(hdc_, *call);
            return;
        }
        switch (f) {
            case META_ROUNDRECT:
                // Parameters are stored last-first, so p(5) is left and p(0) is the corner height,
                // mirroring roundRect.
                RoundRect(hdc_, p(5), p(4), p(3), p(2), p(1), p(0));
                break;
            case META_SETPIXEL:
                // The 32-bit color fills parameters 0 and 1, so y is p(2) and x is p(3).
                SetPixel(hdc_, p(3), p(2), r.u32(6));
                break;
            case META_POLYPOLYGON: {
                const int polys = std::max(0, p(0));
                std::vector<INT> counts;
                int total = 0;
                for (int i = 0; i < polys; ++i) {
                    counts.push_back(p(1 + i));
                    total += std::max(0, counts.back());
                }
                // The record must hold the 6-byte header, the polygon count and one count per
                // polygon, then 4 bytes per point. For two polygons of 3 and 4 points this is 6 +
                // 2*3 + 4*7 = 40 bytes.
                if (6 + 2 * (1 + static_cast<std::size_t>(polys)) +
                        4 * static_cast<std::size_t>(total) >
                    r.size())
                    break;
                std::vector<POINT> pts;
                for (int i = 0; i < total; ++i)
                    pts.push_back({p(1 + polys + 2 * i), p(2 + polys + 2 * i)});
                PolyPolygon(hdc_, pts.data(), counts.data(), polys);
                break;
            }
            case META_TEXTOUT: {
                const std::size_t n = static_cast<std::size_t>(std::max(0, p(0)));
                // The position follows the string, padded to whole words.
                const std::size_t after = 8 + (n + 1) / 2 * 2;
                // For n = 5, the string is padded to 6 bytes, so y is at 14 and x at 16.
                const std::uint8_t* s = r.bytes(8, n);
                if (!s || !r.bytes(after, 4)) break;
                TextOutA(hdc_, r.i16(after + 2), r.i16(after), reinterpret_cast<const char*>(s),
                         static_cast<int>(n));
                break;
            }
            case META_EXTTEXTOUT: {
                const int y = p(0), x = p(1), n = std::max(0, p(2));
                const UINT options = static_cast<UINT>(r.u16(12));
                std::size_t at = 14;
                RECT rc{};
                // The rectangle is read only when the clip or opaque bit is set, as the recorder
                // wrote it; the string then starts at 22 instead of 14.
                const bool hasRect = options & (ETO_CLIPPED | ETO_OPAQUE);
                if (hasRect) {
                    rc = {r.i16(14), r.i16(16), r.i16(18), r.i16(20)};
                    at = 22;
                }
                const std::size_t count = static_cast<std::size_t>(n);
                const char* s = reinterpret_cast<const char*>(r.bytes(at, count));
                if (!s) break;
                // The widths start after the string padded to even; with n = 3 and no rectangle
                // they start at 14 + 4 = 18. They are used only when all n widths fit, otherwise
                // null is passed.
                const std::size_t dxAt = at + (count + 1) / 2 * 2;
                std::vector<INT> dx;
                if (n > 0 && r.fitting(dxAt, 2, count) == count)
                    for (int i = 0; i < n; ++i)
                        dx.push_back(r.i16(dxAt + 2 * static_cast<std::size_t>(i)));
                ExtTextOutA(hdc_, x, y, options, hasRect ? &rc : nullptr, s, static_cast<UINT>(n),
                            dx.empty() ? nullptr : dx.data());
                break;
            }
            case META_SELECTOBJECT: {
                const std::size_t i = r.u16(6);
                // Out-of-range indices and empty slots are ignored. Slots holding stock objects
                // are null in objects_, so selecting them also does nothing.
                if (i < objects_.size() && objects_[i]) SelectObject(hdc_, objects_[i]);
                break;
            }
            case META_DELETEOBJECT: {
                const std::size_t i = r.u16(6);
                // Stock slots stay in stockSlots_ after this, so keep never hands those indices
                // out again.
                if (i < objects_.size() && objects_[i]) {
                    DeleteObject(objects_[i]);
                    objects_[i] = nullptr;
                }
                break;
            }
            case META_CREATEPENINDIRECT:
                keep(CreatePen(p(0), p(1), r.u32(12)));
                break;
            case META_CREATEBRUSHINDIRECT: {
                // The LOGBRUSH fields are style, color and hatch. When creation fails, the null
                // stock brush takes the slot, so later slot indices stay in step with the
                // recorder.
                LOGBRUSH lb{r.u16(6), r.u32(8), r.u16(12)};
                HBRUSH b = CreateBrushIndirect(&lb);
                keep(b ? b : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), b != nullptr);
                break;
            }
            case META_CREATEFONTINDIRECT: {
                LOGFONTA lf;
                lf.lfHeight = p(0);
                lf.lfWidth = p(1);
                lf.lfEscapement = p(2);
                lf.lfOrientation = p(3);
                lf.lfWeight = p(4);
                // The flags are read only when all eight bytes lie inside the record.
                if (const std::uint8_t* b = r.bytes(16, 8)) readFontFlags(b, lf);
                const std::size_t faceAt = 24;
                const std::span<const std::uint8_t> face = r.rest(faceAt);
                // The face name is copied up to its first zero, at most LF_FACESIZE - 1
                // characters, and never past the record's end.
                for (std::size_t i = 0; i + 1 < LF_FACESIZE && i < face.size() && face[i]; ++i)
                    lf.lfFaceName[i] = static_cast<char>(face[i]);
                keep(CreateFontIndirectA(&lf));
                break;
            }
            case META_DIBCREATEPATTERNBRUSH: {
                Surface s;
                // The DIB starts after the 6-byte header and two parameter words. If it cannot be
                // decoded, the null brush fills the slot so indices stay aligned.
                if (!dibAt(r, 10, s)) {
                    keep(GetStockObject(NULL_BRUSH), false);
                    break;
                }
                keep(patternBrushOf(s));
                break;
            }
            case META_PATBLT:
                // The 32-bit raster op fills parameters 0 and 1; p(5) and p(4) are left and top,
                // p(3) and p(2) are width and height.
                PatBlt(hdc_, p(5), p(4), p(3), p(2), r.u32(6));
                break;
            case META_STRETCHDIB: {
                Surface s;
                if (!dibAt(r, 28, s)) break;
                // After the raster op, p(2) to p(6) describe the source, which is not used here,
                // so the whole image is drawn. p(7) to p(10) are the destination height, width,
                // top and left. The image is drawn only when hdc_ is one of this library's
                // contexts.
                const int xd = p(10), yd = p(9), wd = p(8), hd = p(7);
                DeviceContext* dc = findDc(hdc_);
                if (dc) drawImage(*dc, {xd, yd, xd + wd, yd + hd}, s, r.u32(6));
                break;
            }
            default:
                break;
        }
    }

  private:
    // The call of a record of the shared table, in its 16-bit words (points
    // and rectangles stored y before x, last corner first); none when its
    // points run past the record.
    static std::optional<MetaCall> decode(const RecordReader& r, MetaOp op) {
        auto p = [&](std::size_t k) { return static_cast<int>(r.i16(6 + 2 * k)); };
        MetaCall c;
        c.op = op;
        switch (argsOf(op)) {
            case MetaArgs::Value:
                // Colors are read as 32 bits and text alignment as an unsigned word; every other
                // value is a signed word.
                c.values[0] = op == MetaOp::SetTextColor || op == MetaOp::SetBkColor
                                  ? static_cast<int>(r.u32(6))
                              : op == MetaOp::SetTextAlign ? r.u16(6)
                                                           : p(0);
                break;
            case MetaArgs::Point:
                c.values[0] = p(1), c.values[1] = p(0);
                break;
            case MetaArgs::Scale:
                // Stored as yd, yn, xd, xn, so p(3) is xn, and values come out in
                // x-numerator-first order.
                c.values[0] = p(3), c.values[1] = p(2), c.values[2] = p(1), c.values[3] = p(0);
                break;
            case MetaArgs::Rect:
                c.rect = {p(3), p(2), p(1), p(0)};
                break;
            case MetaArgs::Arc:
                c.rect = {p(7), p(6), p(5), p(4)};
                c.start = {p(3), p(2)};
                c.end = {p(1), p(0)};
                break;
            case MetaArgs::Points: {
                const int n = std::max(0, p(0));
                // The record must hold the header, the count word and 4 bytes per point; three
                // points need 6 + 2 + 12 = 20 bytes.
                if (6 + 2 + 4 * static_cast<std::size_t>(n) > r.size()) return std::nullopt;
                for (int i = 0; i < n; ++i)
                    c.points.push_back({p(1 + 2 * i), p(2 + 2 * i)});
                break;
            }
        }
        return c;
    }

    // The packed DIB that fills the record from `at` on.
    static bool dibAt(const RecordReader& r, std::size_t at, Surface& out) {
        // Decodes the bytes from `at` to the record's end; false when they are not a valid packed
        // DIB.
        return decodePackedDib(r.rest(at), out);
    }

    // A created object takes the lowest free slot, as the recorder assigned it.
    void keep(HGDIOBJ o, bool owned = true) {
        // Takes the lowest slot that holds no object and is not reserved for a stock object, which
        // is the rule MetafileObjectTable::ensure follows. Indices therefore line up with the
        // recorder's as long as creates and deletes come in the same order.
        std::size_t i = 0;
        while (i < objects_.size() && (objects_[i] || stockSlots_.count(i)))
            ++i;
        if (i == objects_.size()) objects_.push_back(nullptr);
        if (owned)
            objects_[i] = o;
        else {
            // Stock objects are recorded only in stockSlots_, so the destructor never deletes
            // them.
            objects_[i] = nullptr;
            stockSlots_[i] = o;
        }
    }

    HDC hdc_;
    std::vector<HGDIOBJ> objects_;
    std::map<std::size_t, HGDIOBJ> stockSlots_;
};

}  // namespace
}  // namespace gdi

using namespace gdi;

HDC CreateMetaFileA(LPCSTR fileName) {
    // The recorder is given the raw pointer before the context is moved into registerDc.
    auto dc = newContext(DcKind::Metafile, screenInfo());
    DeviceContext* raw = dc.get();
    dc->meta = std::make_unique<WmfRecorder>(raw);
    // A null file name is stored as an empty string, which later marks a memory metafile.
    diskNames()[raw] = fileName ? fileName : "";
    return registerDc(std::move(dc));
}

// Gives the metafile type 2 when a file name was given and type 1 otherwise. The context is
// deleted before the file is written; a write failure returns null with the last error set by
// writeMetafileFile.
HMETAFILE CloseMetaFile(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || dc->kind != DcKind::Metafile) return nullptr;
    // The name is copied before its map entry is erased.
    const std::string name = diskNames()[dc];
    diskNames().erase(dc);
    auto mf = std::make_shared<OldMetafile>();
    mf->bytes = static_cast<WmfRecorder*>(dc->meta.get())->finish(name.empty() ? 1 : 2);
    DeleteDC(hdc);
    if (!name.empty() && !writeMetafileFile(name, mf->bytes)) return nullptr;
    return static_cast<HMETAFILE>(registerObject(mf));
}

BOOL DeleteMetaFile(HMETAFILE h) {
    if (!findAs<OldMetafile>(h)) return FALSE;
    return DeleteObject(h);
}

UINT GetMetaFileBitsEx(HMETAFILE h, UINT size, void* buffer) {
    auto mf = findAs<OldMetafile>(h);
    if (!mf) return 0;
    // A null buffer asks only for the size. Otherwise at most `size` bytes are copied and their
    // count returned, so a small buffer receives a truncated copy.
    if (!buffer) return static_cast<UINT>(mf->bytes.size());
    const std::size_t n = std::min<std::size_t>(size, mf->bytes.size());
    std::memcpy(buffer, mf->bytes.data(), n);
    return static_cast<UINT>(n);
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
    // The header is checked before the bytes are copied into a new metafile object.
    if (!data || !validWmf(data, size)) return nullptr;
    auto mf = std::make_shared<OldMetafile>();
    mf->bytes.assign(data, data + size);
    return static_cast<HMETAFILE>(registerObject(mf));
}

HMETAFILE CopyMetaFileA(HMETAFILE h, LPCSTR fileName) {
    auto mf = findAs<OldMetafile>(h);
    if (!mf) return nullptr;
    std::vector<std::uint8_t> bytes = mf->bytes;
    if (fileName) {
        // The low byte of the type word is set to 2, marking the copy as a disk metafile.
        bytes[0] = 2;
        if (!writeMetafileFile(fileName, bytes)) return nullptr;
    }
    // The new handle is built through SetMetaFileBitsEx, so the copied bytes are validated again.
    return SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE h) {
    auto mf = findAs<OldMetafile>(h);
    DeviceContext* dc = findDc(hdc);
    if (!mf || !dc) return FALSE;
    const std::vector<std::uint8_t>& b = mf->bytes;
    const RecordReader head(b.data(), b.size());
    // The context's objects come back after playback; other state is the metafile's to change.
    const auto pen = dc->st.pen;
    const auto brush = dc->st.brush;
    const auto font = dc->st.font;
    {
        // The header's object count, at offset 10, sizes the player's slot table.
        WmfPlayer player(hdc, head.u16(10));
        // Records begin after the header, whose size in words is at offset 2.
        std::size_t at = static_cast<std::size_t>(head.u16(2)) * 2;
        while (at + 6 <= b.size()) {
            const RecordReader r(b.data() + at, b.size() - at);
            const std::size_t size = static_cast<std::size_t>(r.u32(0)) * 2;
            const std::uint16_t f = r.u16(4);
            // Playback stops at EOF, at a record shorter than its 6-byte header (a size of 0 would
            // never advance `at`), or at one that runs past the buffer. Each record gets a reader
            // limited to its own bytes.
            if (f == META_EOF || size < 6 || at + size > b.size()) break;
            player.play(RecordReader(b.data() + at, size), f);
            at += size;
        }
        // The saved objects are selected back while the player still exists, so the objects it
        // created are no longer selected when its destructor deletes them.
        SelectObject(hdc, pen.get());
        SelectObject(hdc, brush.get());
        SelectObject(hdc, font.get());
    }
    // TRUE is returned even when playback stopped at a malformed record.
    return TRUE;
}

}  // namespace win
