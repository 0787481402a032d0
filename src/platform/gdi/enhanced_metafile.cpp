// Enhanced metafiles: recording a context's calls as EMF records, and
// playing EMF records back onto any context.

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

#include "base/little_endian.h"
#include "base/read_file.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_calls.h"
#include "platform/gdi/metafile_internal.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/surface_dc.h"
#include "platform/kernel/files.h"

namespace win {
namespace gdi {

// Stores the float's bit pattern through u32, so float fields take the same width and byte order
// as integer fields; RecordReader::f32 below reverses it.
void RecordBytes::f32(float v) {
    u32(std::bit_cast<std::uint32_t>(v));
}
float RecordReader::f32(std::size_t at) const {
    return std::bit_cast<float>(u32(at));
}

// Builds a packed DIB: a 40-byte BITMAPINFOHEADER for 24-bit BI_RGB pixels with the surface's
// width and height, followed by the rows encodeDib produced. Callers rely on the header being
// exactly 40 bytes, because they place the rows at the info offset plus 40.
std::vector<std::uint8_t> surfaceToDib24(const Surface& s) {
    DibFormat f;
    f.bitCount = 24;
    std::vector<std::uint8_t> bits;
    encodeDib(s, f, bits);
    RecordBytes r;
    r.u32(40);
    r.i32(s.width);
    r.i32(s.height);
    r.u16(1);
    r.u16(24);
    r.u32(BI_RGB);
    // The image size is taken from what encodeDib actually produced, so it includes any row
    // padding encodeDib adds.
    r.u32(static_cast<std::uint32_t>(bits.size()));
    // The four trailing header fields (horizontal and vertical resolution, colours used, colours
    // important) are left zero.
    for (int k = 0; k < 4; ++k)
        r.u32(0);
    r.bytes(bits.data(), bits.size());
    return std::move(r.data());
}

namespace {

// One table maps each call that takes plain values, points, scales, rectangles or point lists to
// its EMF record type. The recorder looks codes up by call and the player looks calls up by code,
// so an entry here is both recorded and played through the shared MetaCall path. The recorder's
// value, point and rect methods return without writing anything for an op with no entry.
constexpr MetaCode<std::uint32_t> kEmfCodes[] = {
    {MetaOp::SetMapMode, EMR_SETMAPMODE},
    {MetaOp::SetBkMode, EMR_SETBKMODE},
    {MetaOp::SetRop2, EMR_SETROP2},
    {MetaOp::SetPolyFillMode, EMR_SETPOLYFILLMODE},
    {MetaOp::SetTextAlign, EMR_SETTEXTALIGN},
    {MetaOp::SetTextColor, EMR_SETTEXTCOLOR},
    {MetaOp::SetBkColor, EMR_SETBKCOLOR},
    {MetaOp::SetStretchBltMode, EMR_SETSTRETCHBLTMODE},
    {MetaOp::SetArcDirection, EMR_SETARCDIRECTION},
    {MetaOp::SaveDc, EMR_SAVEDC},
    {MetaOp::RestoreDc, EMR_RESTOREDC},
    {MetaOp::SetWindowOrg, EMR_SETWINDOWORGEX},
    {MetaOp::SetWindowExt, EMR_SETWINDOWEXTEX},
    {MetaOp::SetViewportOrg, EMR_SETVIEWPORTORGEX},
    {MetaOp::SetViewportExt, EMR_SETVIEWPORTEXTEX},
    {MetaOp::MoveTo, EMR_MOVETOEX},
    {MetaOp::LineTo, EMR_LINETO},
    {MetaOp::OffsetClip, EMR_OFFSETCLIPRGN},
    {MetaOp::SetBrushOrg, EMR_SETBRUSHORGEX},
    {MetaOp::ScaleViewportExt, EMR_SCALEVIEWPORTEXTEX},
    {MetaOp::ScaleWindowExt, EMR_SCALEWINDOWEXTEX},
    {MetaOp::Rectangle, EMR_RECTANGLE},
    {MetaOp::Ellipse, EMR_ELLIPSE},
    {MetaOp::IntersectClip, EMR_INTERSECTCLIPRECT},
    {MetaOp::ExcludeClip, EMR_EXCLUDECLIPRECT},
    {MetaOp::Arc, EMR_ARC},
    {MetaOp::Pie, EMR_PIE},
    {MetaOp::Chord, EMR_CHORD},
    {MetaOp::Polyline, EMR_POLYLINE},
    {MetaOp::Polygon, EMR_POLYGON},
    {MetaOp::PolylineTo, EMR_POLYLINETO},
};

// Empty when the op has no record type in kEmfCodes.
std::optional<std::uint32_t> emfCode(MetaOp op) {
    return codeOf<std::uint32_t>(kEmfCodes, op);
}

// Builds one EMF record: the type and a placeholder size word come first, fields are appended
// through w(), and finish() fixes the size.
class Record {
  public:
    explicit Record(std::uint32_t type) {
        b_.u32(type);
        // Size placeholder at offset 4, patched by finish once the payload length is known.
        b_.u32(0);
    }
    RecordBytes& w() { return b_; }
    void rect(const RECT& r) {
        b_.i32(r.left);
        b_.i32(r.top);
        b_.i32(r.right);
        b_.i32(r.bottom);
    }
    // Pads the record to a multiple of 4 before writing its length, because playback stops at
    // sizes that are not multiples of 4. The returned buffer belongs to this Record, so callers
    // copy it (emit does) before the Record goes away.
    std::vector<std::uint8_t>& finish() {
        b_.padTo(4);
        b_.putU32(4, static_cast<std::uint32_t>(b_.size()));
        return b_.data();
    }

  private:
    RecordBytes b_;
};

// Writes region data as a 32-byte header (header size, a type field of 1, rectangle count, byte
// size of the rectangles, bounding box) followed by one 16-byte rectangle per span of each band.
// Example: two bands with one span each give a count of 2, 32 bytes of rectangles and 64 bytes in
// all. readRegion reads the count at +8 and the rectangles from +32.
void writeRegion(RecordBytes& w, const Region& r) {
    std::vector<RECT> rects;
    for (const Band& b : r.bands())
        for (const Span& s : b.spans)
            rects.push_back({s.x0, b.y0, s.x1, b.y1});
    const RECT box = r.box();
    w.u32(32);
    w.u32(1);
    w.u32(static_cast<std::uint32_t>(rects.size()));
    w.u32(static_cast<std::uint32_t>(rects.size() * 16));
    for (LONG v : {box.left, box.top, box.right, box.bottom})
        w.i32(v);
    for (const RECT& rc : rects)
        for (LONG v : {rc.left, rc.top, rc.right, rc.bottom})
            w.i32(v);
}

// Records a context's drawing calls as EMF records in body_, while tracking each drawn point's
// device position in bounds_ and handing out object slots through objects_; finish() then prepends
// the header that needs those totals. Objects are written lazily: a pen, brush or font gets its
// create record the first time it is selected or used to fill.
class EmfRecorder final : public MetaSink {
  public:
    explicit EmfRecorder(DeviceContext* dc) : dc_(dc) {}

    // The record holds the type and one 32-bit argument; SaveDc carries none, so its record is
    // only the 8-byte type and size.
    void value(MetaOp op, int v) override {
        const std::optional<std::uint32_t> type = emfCode(op);
        if (!type) return;  // the graphics mode is implied by EMF playback
        Record r(*type);
        if (op != MetaOp::SaveDc) r.w().i32(v);
        emit(r);
    }

    // Only LineTo extends the bounds, covering both the current position and the end point;
    // MoveTo, origins, extents and offsets are written without touching bounds_.
    void point(MetaOp op, int x, int y) override {
        const std::optional<std::uint32_t> type = emfCode(op);
        if (!type) return;
        if (op == MetaOp::LineTo) {
            bound(dc_->st.current.x, dc_->st.current.y);
            bound(x, y);
        }
        Record r(*type);
        r.w().i32(x);
        r.w().i32(y);
        emit(r);
    }

    // Writes the numerator and denominator for x, then for y, as four 32-bit fields that decode
    // reads back as values 0 to 3.
    void scale(MetaOp op, int xn, int xd, int yn, int yd) override {
        Record r(*emfCode(op));
        for (int v : {xn, xd, yn, yd})
            r.w().i32(v);
        emit(r);
    }

    // Rectangle and Ellipse extend the bounds by their two corners; clip rectangles share this
    // path but do not.
    void rect(MetaOp op, const RECT& rc) override {
        const std::optional<std::uint32_t> type = emfCode(op);
        if (!type) return;
        if (op == MetaOp::Rectangle || op == MetaOp::Ellipse) boundRect(rc);
        Record r(*type);
        r.rect(rc);
        emit(r);
    }

    // Arc, Pie and Chord all write the bounding rectangle followed by the start and end radial
    // points, so decode reads offsets 8 through 36 for them.
    void arc(MetaOp op, const RECT& rc, POINT s, POINT e) override {
        Record r(*emfCode(op));
        boundRect(rc);
        r.rect(rc);
        for (LONG v : {s.x, s.y, e.x, e.y})
            r.w().i32(v);
        emit(r);
    }

    // Rectangle at offset 8 and corner width and height at 24 and 28, the offsets playback reads
    // for RoundRect.
    void roundRect(const RECT& rc, int w, int h) override {
        Record r(EMR_ROUNDRECT);
        boundRect(rc);
        r.rect(rc);
        r.w().i32(w);
        r.w().i32(h);
        emit(r);
    }

    // The record holds a device-space bounding box, the count at offset 24 and x,y pairs from
    // offset 28, which is where decode reads point lists.
    void points(MetaOp op, const POINT* pts, int n) override {
        Record r(*emfCode(op));
        r.rect(logicalBox(pts, n));
        r.w().u32(static_cast<std::uint32_t>(n));
        for (int i = 0; i < n; ++i) {
            r.w().i32(pts[i].x);
            r.w().i32(pts[i].y);
            bound(pts[i].x, pts[i].y);
        }
        emit(r);
    }

    // The counts are summed to find how many points follow: the record holds the box, the polygon
    // count at 24, the point total at 28, one count per polygon from 32, then the points. Example:
    // counts {3, 4} give a total of 7, so the points start at 32 + 4 × 2 = 40 and the record is 40
    // + 7 × 8 = 96 bytes.
    void polyPolygon(const POINT* pts, const INT* counts, int polygons) override {
        Record r(EMR_POLYPOLYGON);
        int total = 0;
        for (int i = 0; i < polygons; ++i)
            total += counts[i];
        r.rect(logicalBox(pts, total));
        r.w().u32(static_cast<std::uint32_t>(polygons));
        r.w().u32(static_cast<std::uint32_t>(total));
        for (int i = 0; i < polygons; ++i)
            r.w().u32(static_cast<std::uint32_t>(counts[i]));
        for (int i = 0; i < total; ++i) {
            r.w().i32(pts[i].x);
            r.w().i32(pts[i].y);
            bound(pts[i].x, pts[i].y);
        }
        emit(r);
    }

    // The colour is stored as the raw COLORREF at offset 16, which playback passes straight to
    // SetPixel.
    void pixel(int x, int y, COLORREF color) override {
        Record r(EMR_SETPIXELV);
        r.w().i32(x);
        r.w().i32(y);
        r.w().u32(color);
        bound(x, y);
        emit(r);
    }

    // Stores ANSI text with one advance per character; without a dx array the advances come from
    // the recording context's current font through GetCharWidth32A, and playback passes the stored
    // advances to ExtTextOutA.
    void text(int x, int y, UINT options, const RECT* rc, const char* s, int n,
              const INT* dx) override {
        // The width vector is never given a negative size.
        std::vector<INT> widths(static_cast<std::size_t>(std::max(n, 0)));
        if (dx)
            std::copy(dx, dx + n, widths.begin());
        else
            for (int i = 0; i < n; ++i)
                GetCharWidth32A(handle(), static_cast<unsigned char>(s[i]),
                                static_cast<unsigned char>(s[i]), &widths[i]);
        Record r(EMR_EXTTEXTOUTA);
        int total = 0;
        for (int w : widths)
            total += w;
        // The bounds are an estimate: from one font height above the reference point to one below
        // it, and across the sum of the advances. Example: x 10, y 50, height 16 and advances
        // summing to 40 give the corners (10, 34) and (50, 66) before conversion to device units.
        TEXTMETRICA tm;
        GetTextMetricsA(handle(), &tm);
        bound(x, y - tm.tmHeight);
        bound(x + total, y + tm.tmHeight);
        // The record's own bounds are left as the empty rectangle, and the graphics mode and two
        // zero scale floats fill the fields before the reference point.
        r.rect({0, 0, -1, -1});
        r.w().u32(GM_COMPATIBLE);
        r.w().f32(0);
        r.w().f32(0);
        r.w().i32(x);
        r.w().i32(y);
        r.w().u32(static_cast<std::uint32_t>(n));
        // The fixed fields end at offset 76: 8 for type and size, 16 for bounds, 4 for the mode, 8
        // for the scales, 8 for the point, then the count, string offset, options, 16 for the clip
        // rectangle and 4 for the dx offset. The string is padded to 4 bytes, so with n = 5 the dx
        // array starts at 76 + 8 = 84.
        const std::uint32_t stringAt = 76;
        const std::uint32_t stringBytes = static_cast<std::uint32_t>((n + 3) / 4 * 4);
        r.w().u32(stringAt);
        r.w().u32(options);
        // With no rectangle the empty one is written; playback passes the rectangle on only when
        // ETO_CLIPPED or ETO_OPAQUE is set.
        r.rect(rc ? *rc : RECT{0, 0, -1, -1});
        r.w().u32(stringAt + stringBytes);
        r.w().bytes(reinterpret_cast<const std::uint8_t*>(s), static_cast<std::size_t>(n));
        r.w().padTo(4);
        for (int w : widths)
            r.w().i32(w);
        emit(r);
    }

    // Stock objects are written as their stock index with the kStock bit set and need no create
    // record; any other object gets a slot from ensure, which emits its create record on first
    // use.
    void select(const std::shared_ptr<Object>& o, int stockIndex) override {
        std::uint32_t index;
        if (stockIndex >= 0)
            index = kStock | static_cast<std::uint32_t>(stockIndex);
        else
            index = ensure(o);
        Record r(EMR_SELECTOBJECT);
        r.w().u32(index);
        emit(r);
    }

    // release gives nothing for objects this recording never wrote, and then no record is emitted.
    void erase(const Object* o) override {
        const std::optional<std::uint32_t> index = objects_.release(o);
        if (!index) return;
        Record r(EMR_DELETEOBJECT);
        r.w().u32(*index);
        emit(r);
    }

    // Mode 0 writes a set-transform record of six floats; any other mode writes a modify record
    // with the mode appended, which playback passes to ModifyWorldTransform.
    void transform(const XFORM& xf, DWORD mode) override {
        Record r(mode == 0 ? EMR_SETWORLDTRANSFORM : EMR_MODIFYWORLDTRANSFORM);
        for (float v : {xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy})
            r.w().f32(v);
        if (mode != 0) r.w().u32(mode);
        emit(r);
    }

    // A null region is written as zero data bytes with RGN_COPY, which playback treats as removing
    // the clip; otherwise the data size, the combine mode and the region data follow.
    void selectClip(const Region* region, int mode) override {
        Record r(EMR_EXTSELECTCLIPRGN);
        if (!region) {
            r.w().u32(0);
            r.w().u32(RGN_COPY);
        } else {
            RecordBytes data;
            writeRegion(data, *region);
            r.w().u32(static_cast<std::uint32_t>(data.size()));
            r.w().u32(static_cast<std::uint32_t>(mode));
            r.w().bytes(data.data().data(), data.size());
        }
        emit(r);
    }

    // Writes a stretch record whose bitmap info sits at offset 80 and whose rows follow its
    // 40-byte header at 120; 80 counts the 8-byte type and size, the 16-byte bounds and fourteen
    // 32-bit fields. The source rectangle is the whole surface, and the destination size is the
    // logical width and height of dest.
    void image(const RECT& dest, const Surface& pixels, DWORD rop) override {
        const std::vector<std::uint8_t> dib = surfaceToDib24(pixels);
        Record r(EMR_STRETCHDIBITS);
        boundRect(dest);
        r.rect(deviceBox(dest));
        r.w().i32(dest.left);
        r.w().i32(dest.top);
        r.w().i32(0);
        r.w().i32(0);
        r.w().i32(pixels.width);
        r.w().i32(pixels.height);
        r.w().u32(80);
        r.w().u32(40);
        r.w().u32(120);
        // Row bytes are the DIB's size less its 40-byte header.
        r.w().u32(static_cast<std::uint32_t>(dib.size() - 40));
        r.w().u32(DIB_RGB_COLORS);
        r.w().u32(rop);
        r.w().i32(dest.right - dest.left);
        r.w().i32(dest.bottom - dest.top);
        r.w().bytes(dib.data(), dib.size());
        emit(r);
    }

    // Encodes a pattern fill as a BitBlt record with no source: an identity transform, then zero
    // background colour, usage, and bitmap offsets and sizes. Playback checks the source bitmap
    // offset at 84 and plays the record as PatBlt only when it is zero.
    void patBlt(const RECT& rc, DWORD rop) override {
        Record r(EMR_BITBLT);
        boundRect(rc);
        r.rect(deviceBox(rc));
        r.w().i32(rc.left);
        r.w().i32(rc.top);
        r.w().i32(rc.right - rc.left);
        r.w().i32(rc.bottom - rc.top);
        r.w().u32(rop);
        r.w().i32(0);
        r.w().i32(0);
        for (float v : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f})
            r.w().f32(v);
        for (int k = 0; k < 6; ++k)
            r.w().u32(0);
        emit(r);
    }

    // Vertices take 16 bytes each, x and y then four 16-bit channels, and the mesh holds three
    // vertex indices per triangle or two per rectangle. Example: 3 vertices and 1 triangle give 36
    // + 48 + 12 = 96 bytes.
    void gradient(const TRIVERTEX* v, ULONG nv, const void* mesh, ULONG nm, ULONG mode) override {
        Record r(EMR_GRADIENTFILL);
        std::vector<POINT> pts;
        for (ULONG i = 0; i < nv; ++i)
            pts.push_back({v[i].x, v[i].y});
        r.rect(logicalBox(pts.data(), static_cast<int>(pts.size())));
        for (const POINT& p : pts)
            bound(p.x, p.y);
        r.w().u32(nv);
        r.w().u32(nm);
        r.w().u32(mode);
        for (ULONG i = 0; i < nv; ++i) {
            r.w().i32(v[i].x);
            r.w().i32(v[i].y);
            for (USHORT c : {v[i].Red, v[i].Green, v[i].Blue, v[i].Alpha})
                r.w().u16(c);
        }
        // The mesh is read as ULONG indices whatever mesh struct the caller passed; nm × perMesh
        // values are copied.
        const auto* idx = static_cast<const ULONG*>(mesh);
        const ULONG perMesh = mode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
        for (ULONG i = 0; i < nm * perMesh; ++i)
            r.w().u32(idx[i]);
        emit(r);
    }

    // The brush is resolved like select: stock brushes by kStock index, others through ensure, so
    // their create record comes before this one.
    void fillRegion(const Region& region, const std::shared_ptr<Object>& brush) override {
        const std::uint32_t index = brush->stockIndex >= 0
                                        ? kStock | static_cast<std::uint32_t>(brush->stockIndex)
                                        : ensure(brush);
        RecordBytes data;
        writeRegion(data, region);
        Record r(EMR_FILLRGN);
        const RECT box = region.box();
        r.rect(box);
        r.w().u32(static_cast<std::uint32_t>(data.size()));
        r.w().u32(index);
        r.w().bytes(data.data().data(), data.size());
        emit(r);
    }

    // Emits the end record first into body_, so records_ and body_.size() already include it, then
    // builds the header that must precede everything: bounds in device pixels, the frame in 0.01
    // mm, total byte and record counts, the slot count and the description.
    std::vector<std::uint8_t> finish(const RECT* frame, const std::u16string& description) {
        Record eof(EMR_EOF);
        // End record fields: no palette entries, a palette offset of 16 and a trailing size of 20,
        // the record's own length (8 + 12).
        eof.w().u32(0);
        eof.w().u32(16);
        eof.w().u32(20);
        emit(eof);
        const DeviceInfo& info = dc_->info;
        RECT bounds = haveBounds_ ? bounds_ : RECT{0, 0, -1, -1};
        RECT fr;
        // Without a caller frame, the device bounds are converted to 0.01 mm using the device's
        // millimetres per pixel; right and bottom edges are inclusive, hence the + 1. Example:
        // horzRes 1000, horzSizeMm 320 and bounds.right 99 give (99 + 1) × 320 × 100 / 1000 =
        // 3200, that is 32 mm.
        if (frame)
            fr = *frame;
        else if (haveBounds_)
            fr = {bounds.left * info.horzSizeMm * 100 / info.horzRes,
                  bounds.top * info.vertSizeMm * 100 / info.vertRes,
                  (bounds.right + 1) * info.horzSizeMm * 100 / info.horzRes,
                  (bounds.bottom + 1) * info.vertSizeMm * 100 / info.vertRes};
        else
            fr = {0, 0, 0, 0};
        Record h(EMR_HEADER);
        h.rect(bounds);
        h.rect(fr);
        // The same signature value that playback checks at offset 40, followed by the version.
        h.w().u32(0x464D4520);
        h.w().u32(0x10000);
        // The fixed header fields end at 108, where the description starts; its UTF-16 bytes are
        // padded to 4, so 9 characters take 20 bytes. The byte total is therefore the whole file,
        // header record plus body.
        const std::size_t headerSize = 108;
        const std::size_t descBytes = (description.size() * 2 + 3) / 4 * 4;
        h.w().u32(static_cast<std::uint32_t>(headerSize + descBytes + body_.size()));
        // Plus one for the header record itself.
        h.w().u32(records_ + 1);
        // Number of object slots, slot 0 included.
        h.w().u16(static_cast<std::uint16_t>(objects_.slotCount()));
        h.w().u16(0);
        h.w().u32(static_cast<std::uint32_t>(description.size()));
        // Description offset, zero when there is none.
        h.w().u32(description.empty() ? 0 : static_cast<std::uint32_t>(headerSize));
        h.w().u32(0);
        h.w().i32(info.horzRes);
        h.w().i32(info.vertRes);
        h.w().i32(info.horzSizeMm);
        h.w().i32(info.vertSizeMm);
        // Pixel format size, pixel format offset and OpenGL flag are all zero.
        h.w().u32(0);
        h.w().u32(0);
        h.w().u32(0);
        // Device size in micrometres: pixels over dots per inch gives inches, times 25400.
        // Example: 1920 pixels at 96 dpi give 508000, that is 508 mm; playback prefers these to
        // the whole-millimetre fields.
        h.w().i32(static_cast<std::int32_t>(std::lround(info.horzRes * 25400.0 / info.dpiX)));
        h.w().i32(static_cast<std::int32_t>(std::lround(info.vertRes * 25400.0 / info.dpiY)));
        for (char16_t c : description)
            h.w().u16(c);
        // The header is finished last but placed first, with the body appended after it.
        std::vector<std::uint8_t> out = h.finish();
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

  private:
    // The context pointer is passed as the handle for the GDI calls that measure text.
    HDC handle() const { return reinterpret_cast<HDC>(dc_); }

    // Every record goes through here, which keeps records_ equal to the number of records in
    // body_.
    void emit(Record r) {
        const std::vector<std::uint8_t>& b = r.finish();
        body_.insert(body_.end(), b.begin(), b.end());
        ++records_;
    }

    // objects_.ensure reports whether o has just been given its slot; only then is the create
    // record written, so reselecting a pen adds only a select record.
    std::uint32_t ensure(const std::shared_ptr<Object>& o) {
        const auto [index, isNew] = objects_.ensure(o);
        if (isNew) create(*o, index);
        return index;
    }

    // Writes the create record that gives o the slot index; kinds other than pen, brush and font
    // write nothing.
    void create(const Object& o, std::uint32_t index) {
        switch (o.kind) {
            case OBJ_PEN: {
                const auto& p = static_cast<const Pen&>(o);
                if (p.extended) {
                    // Extended pens write four zero bitmap offset and size fields, then the
                    // combined style, end cap, join and geometric flag, the width, a solid or null
                    // brush style, the colour, a zero hatch and the dash array.
                    Record r(EMR_EXTCREATEPEN);
                    r.w().u32(index);
                    for (int k = 0; k < 4; ++k)
                        r.w().u32(0);
                    r.w().u32(static_cast<std::uint32_t>(p.style | p.endCap | p.join |
                                                         (p.geometric ? PS_GEOMETRIC : 0)));
                    r.w().u32(static_cast<std::uint32_t>(p.width));
                    r.w().u32(p.style == PS_NULL ? BS_NULL : BS_SOLID);
                    r.w().u32(p.color);
                    r.w().u32(0);
                    r.w().u32(static_cast<std::uint32_t>(p.dashes.size()));
                    for (DWORD d : p.dashes)
                        r.w().u32(d);
                    emit(r);
                } else {
                    // Style at 12, width x at 16 and a zero width y at 20, colour at 24.
                    Record r(EMR_CREATEPEN);
                    r.w().u32(index);
                    r.w().u32(static_cast<std::uint32_t>(p.style));
                    r.w().i32(p.width);
                    r.w().i32(0);
                    r.w().u32(p.color);
                    emit(r);
                }
                return;
            }
            case OBJ_BRUSH: {
                const auto& b = static_cast<const Brush&>(o);
                // Pattern brushes with a bitmap become DIB pattern brush records: info at 32, rows
                // after its 40-byte header at 72. A pattern brush without a bitmap is written as a
                // solid brush of its colour.
                if (b.style == BS_PATTERN && b.pattern) {
                    const std::vector<std::uint8_t> dib = surfaceToDib24(*b.pattern);
                    Record r(EMR_CREATEDIBPATTERNBRUSHPT);
                    r.w().u32(index);
                    r.w().u32(DIB_RGB_COLORS);
                    r.w().u32(32);
                    r.w().u32(40);
                    r.w().u32(72);
                    r.w().u32(static_cast<std::uint32_t>(dib.size() - 40));
                    r.w().bytes(dib.data(), dib.size());
                    emit(r);
                    return;
                }
                Record r(EMR_CREATEBRUSHINDIRECT);
                r.w().u32(index);
                r.w().u32(b.style == BS_PATTERN ? BS_SOLID : b.style);
                r.w().u32(b.color);
                r.w().u32(static_cast<std::uint32_t>(b.hatch));
                emit(r);
                return;
            }
            case OBJ_FONT: {
                // The five metrics go at offsets 12 to 28 and the flags at 32; the ANSI face name
                // is widened byte by byte into the LF_FACESIZE UTF-16 units that follow.
                const LOGFONTA& lf = static_cast<const Font&>(o).lf;
                Record r(EMR_EXTCREATEFONTINDIRECTW);
                r.w().u32(index);
                for (LONG v :
                     {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
                    r.w().i32(v);
                writeFontFlags(r.w(), lf);
                for (int i = 0; i < LF_FACESIZE; ++i)
                    r.w().u16(static_cast<unsigned char>(lf.lfFaceName[i]));
                emit(r);
                return;
            }
            default:
                return;
        }
    }

    // Returns the device-unit box of the points, each converted through toDeviceI; with no points
    // it returns the empty rectangle {0, 0, -1, -1}.
    RECT logicalBox(const POINT* pts, int n) const {
        if (n <= 0) return {0, 0, -1, -1};
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int i = 0; i < n; ++i) {
            const PointI d = toDeviceI(*dc_, pts[i].x, pts[i].y);
            r = {std::min<LONG>(r.left, d.x), std::min<LONG>(r.top, d.y),
                 std::max<LONG>(r.right, d.x), std::max<LONG>(r.bottom, d.y)};
        }
        return r;
    }
    RECT deviceBox(const RECT& rc) const {
        const POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        return logicalBox(pts, 2);
    }
    // The first point sets the box and later points only widen it, so bounds_ means something only
    // once haveBounds_ is true.
    void bound(int x, int y) {
        const PointI d = toDeviceI(*dc_, x, y);
        if (!haveBounds_) {
            bounds_ = {d.x, d.y, d.x, d.y};
            haveBounds_ = true;
            return;
        }
        bounds_ = {std::min<LONG>(bounds_.left, d.x), std::min<LONG>(bounds_.top, d.y),
                   std::max<LONG>(bounds_.right, d.x), std::max<LONG>(bounds_.bottom, d.y)};
    }
    void boundRect(const RECT& rc) {
        bound(rc.left, rc.top);
        bound(rc.right, rc.bottom);
    }

    // The context that owns this recorder through its meta field; its state, device info and
    // transform are read while recording.
    DeviceContext* dc_;
    // Every record after the header, already padded and sized.
    std::vector<std::uint8_t> body_;
    std::uint32_t records_ = 0;
    // Slot 0 stands for the metafile itself.
    MetafileObjectTable objects_{1};
    // Device-unit box of everything drawn, inclusive on all sides.
    RECT bounds_;
    bool haveBounds_ = false;
};

// The settings CreateEnhMetaFileA takes for a recording, kept until CloseEnhMetaFile needs them to
// finish the header and write the file.
struct EmfContext {
    std::string fileName;
    RECT frame;
    bool haveFrame = false;
    std::u16string description;
};

// Keyed by the recording context; an entry lives from CreateEnhMetaFileA until CloseEnhMetaFile
// erases it.
std::map<const DeviceContext*, EmfContext>& emfContexts() {
    static std::map<const DeviceContext*, EmfContext> m;
    return m;
}

bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeMetafileFile(path, bytes);
}

}  // namespace

// ---- playback ----------------------------------------------------------------

namespace {

// Builds a region from the region data at at: each rectangle's two corners are mapped through map,
// rounded to the nearest pixel and united into the result. An empty rectangle list gives an empty
// region.
Region readRegion(const RecordReader& r, std::size_t at, const Affine& map) {
    // A count larger than the record can hold is cut to what is there.
    const std::size_t count = r.fitting(at + 32, 16, r.u32(at + 8));
    Region out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + 32 + 16 * i;
        const PointD a = toDevice(map, r.i32(p), r.i32(p + 4));
        const PointD b = toDevice(map, r.i32(p + 8), r.i32(p + 12));
        const PointI pa = nearestPixel(a), pb = nearestPixel(b);
        out = Region::combine(out, Region::rect(pa.x, pa.y, pb.x, pb.y), Region::Op::Or);
    }
    return out;
}

// Reads up to wanted x,y pairs from at, fewer if the record ends first, using coord for each
// value.
std::vector<POINT> readPoints(const RecordReader& r, std::size_t at, std::size_t wanted) {
    std::vector<POINT> pts;
    const std::size_t n = r.fitting(at, 8, wanted);
    for (std::size_t i = 0; i < n; ++i)
        pts.push_back({r.coord(at + 8 * i), r.coord(at + 8 * i + 4)});
    return pts;
}

// The DIB whose header and colour table lie at `offBmi` (`cbBmi` bytes) and
// whose rows lie at `offBits` (`cbBits` bytes) in the record.
bool decodeDibAt(const RecordReader& r, std::size_t offBmi, std::size_t cbBmi, std::size_t offBits,
                 std::size_t cbBits, Surface& out) {
    return decodeDib(r.span(offBmi, cbBmi), r.span(offBits, cbBits), out);
}

// Plays EMF records onto a context: calls in the shared table go through decode and playCall, the
// rest are handled case by case at the offsets the recorder writes. objects_ maps each record's
// slot index to the GDI object made for it, and the destructor deletes whatever is left.
class EmfPlayer {
  public:
    // One slot more than the header's handle count; keep refuses indices outside it.
    EmfPlayer(HDC hdc, DeviceContext& dc, std::uint32_t handles)
        : hdc_(hdc), dc_(dc), objects_(handles + 1, nullptr) {}
    ~EmfPlayer() {
        for (HGDIOBJ o : objects_)
            if (o) DeleteObject(o);
    }

    void play(const RecordReader& r, std::uint32_t type) {
        if (const std::optional<MetaOp> op = callOf<std::uint32_t>(kEmfCodes, type))
            return playCall(hdc_, decode(r, *op));
        switch (type) {
            case EMR_ROUNDRECT:
                RoundRect(hdc_, r.coord(8), r.coord(12), r.coord(16), r.coord(20), r.coord(24),
                          r.coord(28));
                break;
            case EMR_POLYPOLYGON: {
                // All polygon counts must fit in the record, and the polygons are drawn only if
                // the non-negative counts add up to the number of points actually read, so a
                // truncated point list skips the record.
                const std::size_t polys = r.u32(24), total = r.u32(28);
                if (r.fitting(32, 4, polys) < polys) break;
                std::vector<INT> counts;
                for (std::size_t i = 0; i < polys; ++i)
                    counts.push_back(r.i32(32 + 4 * i));
                const std::vector<POINT> pts = readPoints(r, 32 + 4 * polys, total);
                std::size_t sum = 0;
                for (INT c : counts)
                    sum += static_cast<std::size_t>(std::max(c, 0));
                if (sum == pts.size())
                    PolyPolygon(hdc_, pts.data(), counts.data(), static_cast<int>(polys));
                break;
            }
            case EMR_SETPIXELV:
                SetPixel(hdc_, r.coord(8), r.coord(12), r.u32(16));
                break;
            case EMR_EXTTEXTOUTA:
                text(r);
                break;
            case EMR_SELECTOBJECT: {
                const std::uint32_t i = r.u32(8);
                if (i & kStock)
                    SelectObject(hdc_, GetStockObject(static_cast<int>(i & ~kStock)));
                else if (i < objects_.size() && objects_[i])
                    SelectObject(hdc_, objects_[i]);
                break;
            }
            case EMR_DELETEOBJECT: {
                const std::uint32_t i = r.u32(8);
                if (i < objects_.size() && objects_[i]) {
                    // Deleting the selected object leaves the stock one in its place.
                    const DWORD kind = GetObjectType(objects_[i]);
                    if (kind == OBJ_PEN || kind == OBJ_EXTPEN) {
                        if (GetCurrentObject(hdc_, OBJ_PEN) == objects_[i])
                            SelectObject(hdc_, GetStockObject(BLACK_PEN));
                    } else if (kind == OBJ_BRUSH) {
                        if (GetCurrentObject(hdc_, OBJ_BRUSH) == objects_[i])
                            SelectObject(hdc_, GetStockObject(WHITE_BRUSH));
                    } else if (kind == OBJ_FONT) {
                        if (GetCurrentObject(hdc_, OBJ_FONT) == objects_[i])
                            SelectObject(hdc_, GetStockObject(SYSTEM_FONT));
                    }
                    DeleteObject(objects_[i]);
                    objects_[i] = nullptr;
                }
                break;
            }
            case EMR_CREATEPEN:
                keep(r.u32(8), CreatePen(r.i32(12), r.coord(16), r.u32(24)));
                break;
            case EMR_EXTCREATEPEN: {
                // The brush style and colour come from 36 and 40 with no hatch; at most 16 dash
                // lengths are read.
                LOGBRUSH lb{r.u32(36), r.u32(40), 0};
                const std::uint32_t n = std::min<std::uint32_t>(r.u32(48), 16);
                std::vector<DWORD> dashes;
                for (std::uint32_t i = 0; i < n; ++i)
                    dashes.push_back(r.length(52 + 4 * i));
                keep(r.u32(8), ExtCreatePen(r.u32(28), r.length(32), &lb, n,
                                            dashes.empty() ? nullptr : dashes.data()));
                break;
            }
            case EMR_CREATEBRUSHINDIRECT: {
                LOGBRUSH lb{r.u32(12), r.u32(16), r.u32(20)};
                keep(r.u32(8), CreateBrushIndirect(&lb));
                break;
            }
            case EMR_CREATEDIBPATTERNBRUSHPT: {
                Surface s;
                // The header and rows are found through the record's own offsets; a DIB that does
                // not decode creates nothing, so the slot keeps any earlier object.
                if (!decodeDibAt(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), s)) break;
                keep(r.u32(8), patternBrushOf(s));
                break;
            }
            case EMR_EXTCREATEFONTINDIRECTW: {
                // The flags and face name are set only for records long enough to hold both the 8
                // flag bytes and all 32 face units; the name is copied up to 31 characters, and
                // units above 255 become '?'.
                LOGFONTA lf;
                lf.lfHeight = r.i32(12);
                lf.lfWidth = r.i32(16);
                lf.lfEscapement = r.i32(20);
                lf.lfOrientation = r.i32(24);
                lf.lfWeight = r.i32(28);
                const std::uint8_t* b = r.bytes(32, 8);
                if (b && r.size() >= 32 + 8 + 64) {
                    readFontFlags(b, lf);
                    for (int i = 0; i < LF_FACESIZE - 1; ++i) {
                        const std::uint16_t c = r.u16(40 + 2 * static_cast<std::size_t>(i));
                        if (!c) break;
                        lf.lfFaceName[i] = static_cast<char>(c < 256 ? c : '?');
                    }
                }
                keep(r.u32(8), CreateFontIndirectA(&lf));
                break;
            }
            case EMR_SETWORLDTRANSFORM:
            case EMR_MODIFYWORLDTRANSFORM: {
                XFORM xf{r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)};
                // GM_ADVANCED is set only around the call, so the world transform is applied
                // whatever mode the playback state holds, and the state's mode is then put back.
                const int old = dc_.st.graphicsMode;
                dc_.st.graphicsMode = GM_ADVANCED;
                if (type == EMR_SETWORLDTRANSFORM)
                    SetWorldTransform(hdc_, &xf);
                else
                    ModifyWorldTransform(hdc_, &xf, r.u32(32));
                dc_.st.graphicsMode = old;
                break;
            }
            case EMR_EXTSELECTCLIPRGN: {
                const std::uint32_t cb = r.u32(8);
                const int mode = r.i32(12);
                // Zero region bytes with RGN_COPY clear the clip; zero bytes with any other mode
                // change nothing.
                if (cb == 0) {
                    if (mode == RGN_COPY) dc_.st.clip.reset();
                    break;
                }
                // A placeholder region object is created and its contents replaced by the decoded
                // rectangles, mapped through the playback base transform, before it is combined
                // into the clip and deleted.
                HRGN rgn = CreateRectRgn(0, 0, 0, 0);
                findAs<RegionObject>(rgn)->region = readRegion(r, 16, dc_.base);
                ExtSelectClipRgn(hdc_, rgn, mode);
                DeleteObject(rgn);
                break;
            }
            case EMR_FILLRGN: {
                // Brush index at 28, region data at 32.
                const std::uint32_t i = r.u32(28);
                HGDIOBJ brush = (i & kStock) ? GetStockObject(static_cast<int>(i & ~kStock))
                                             : (i < objects_.size() ? objects_[i] : nullptr);
                if (!brush) break;
                // Region rectangles are device units of the recording; map them through the
                // playback.
                const Region dev = readRegion(r, 32, dc_.fullTransform());
                RasterTarget t;
                Paint p;
                auto b = findAs<Brush>(brush);
                // The region is painted straight into the raster with R2_COPYPEN; nothing is drawn
                // if there is no raster target or the brush gives no paint.
                if (b && beginRaster(dc_, t) && brushPaint(dc_, *b, R2_COPYPEN, p)) {
                    paintRegion(t, dev, p);
                    endRaster(dc_);
                }
                break;
            }
            case EMR_BITBLT: {
                // Only records with a zero source bitmap offset at 84 are played.
                if (r.u32(84) == 0)
                    PatBlt(hdc_, r.coord(24), r.coord(28), r.coord(32), r.coord(36), r.u32(40));
                break;
            }
            case EMR_STRETCHDIBITS: {
                Surface s;
                if (!decodeDibAt(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), s)) break;
                // Destination origin at 24 and 28 and its size at 72 and 76; the raster operation
                // at 68 is passed with the decoded surface.
                const int x = r.coord(24), y = r.coord(28);
                drawImage(dc_, {x, y, x + r.coord(72), y + r.coord(76)}, s, r.u32(68));
                break;
            }
            case EMR_GRADIENTFILL: {
                const std::size_t nv = r.u32(24), nm = r.u32(28);
                const std::uint32_t mode = r.u32(32);
                const std::size_t per = mode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
                const std::size_t meshAt = 36 + 16 * nv;
                // Both the vertex array and the mesh indices must fit inside the record; otherwise
                // the whole fill is skipped.
                if (r.fitting(36, 16, nv) < nv || r.fitting(meshAt, 4 * per, nm) < nm) break;
                std::vector<TRIVERTEX> v;
                for (std::size_t i = 0; i < nv; ++i) {
                    const std::size_t p = 36 + 16 * i;
                    v.push_back({r.coord(p), r.coord(p + 4), r.u16(p + 8), r.u16(p + 10),
                                 r.u16(p + 12), r.u16(p + 14)});
                }
                std::vector<ULONG> idx;
                for (std::size_t i = 0; i < nm * per; ++i)
                    idx.push_back(r.u32(meshAt + 4 * i));
                GradientFill(hdc_, v.data(), static_cast<ULONG>(nv), idx.data(),
                             static_cast<ULONG>(nm), mode);
                break;
            }
            default:
                break;
        }
    }

  private:
    // The call of a record of the shared table, in its 32-bit fields.
    static MetaCall decode(const RecordReader& r, MetaOp op) {
        MetaCall c;
        c.op = op;
        // Each argument shape reads its fields from offset 8, right after the type and size; point
        // lists skip the 16-byte bounds and take their count from 24.
        switch (argsOf(op)) {
            case MetaArgs::Value:
                c.values[0] = r.i32(8);
                break;
            case MetaArgs::Point:
                c.values[0] = r.coord(8), c.values[1] = r.coord(12);
                break;
            case MetaArgs::Scale:
                for (std::size_t k = 0; k < 4; ++k)
                    c.values[k] = r.i32(8 + 4 * k);
                break;
            case MetaArgs::Rect:
            case MetaArgs::Arc:
                c.rect = {r.coord(8), r.coord(12), r.coord(16), r.coord(20)};
                c.start = {r.coord(24), r.coord(28)};
                c.end = {r.coord(32), r.coord(36)};
                break;
            case MetaArgs::Points:
                c.points = readPoints(r, 28, r.u32(24));
                break;
        }
        return c;
    }

    // Index 0 is the metafile's own slot and is never filled. A slot that already holds an object
    // has it deleted and replaced, and an object that cannot be kept is deleted at once.
    void keep(std::uint32_t index, HGDIOBJ object) {
        // Indices beyond the header's handle count are not the metafile's to use.
        if (index == 0 || index >= objects_.size()) {
            if (object) DeleteObject(object);
            return;
        }
        if (objects_[index]) DeleteObject(objects_[index]);
        objects_[index] = object;
    }

    // The string must lie wholly inside the record or nothing is drawn; the dx array is used only
    // when all n advances fit, otherwise null is passed.
    void text(const RecordReader& r) {
        const int x = r.coord(36), y = r.coord(40);
        const std::size_t n = r.u32(44), options = r.u32(52), offDx = r.u32(72);
        const RECT rc{r.coord(56), r.coord(60), r.coord(64), r.coord(68)};
        const std::uint8_t* s = r.bytes(r.u32(48), n);
        if (!s) return;
        std::vector<INT> dx;
        if (offDx && r.fitting(offDx, 4, n) == n)
            for (std::size_t i = 0; i < n; ++i)
                dx.push_back(r.i32(offDx + 4 * i));
        ExtTextOutA(hdc_, x, y, static_cast<UINT>(options),
                    (options & (ETO_CLIPPED | ETO_OPAQUE)) ? &rc : nullptr,
                    reinterpret_cast<const char*>(s), static_cast<UINT>(n),
                    dx.empty() ? nullptr : dx.data());
    }

    HDC hdc_;
    DeviceContext& dc_;
    std::vector<HGDIOBJ> objects_;
};

}  // namespace

// Declared ahead so pictureOn can play records into a memory context.
bool playEnhancedRecords(HDC hdc, const std::vector<std::uint8_t>& bytes, const RECT& rect);

namespace {

// The picture of a metafile over a background, at `w` x `h` pixels.
Surface pictureOn(const std::vector<std::uint8_t>& bytes, int w, int h, HBRUSH background) {
    // Rendered into a 32-bit bitmap selected into a memory context; the surface is copied out
    // before the bitmap is deselected and deleted.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    const RECT all{0, 0, w, h};
    FillRect(mem, &all, background);
    playEnhancedRecords(mem, bytes, all);
    Surface out = *GetDCSurface(mem);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return out;
}

// A metafile played into a context that records keeps its picture as two
// images: a mask that clears where it draws, then what it draws.
bool recordPicture(DeviceContext& dc, const std::vector<std::uint8_t>& bytes, const RECT& rect) {
    // Each image is capped at 4096 pixels a side; a zero width or height records nothing and still
    // reports success.
    constexpr int kLargest = 4096;
    const PointI a = toDeviceI(dc, rect.left, rect.top), b = toDeviceI(dc, rect.right, rect.bottom);
    const int w = std::min(std::abs(b.x - a.x), kLargest),
              h = std::min(std::abs(b.y - a.y), kLargest);
    if (w == 0 || h == 0) return true;
    const Surface onWhite =
        pictureOn(bytes, w, h, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const Surface onBlack =
        pictureOn(bytes, w, h, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A pixel that is the same over white and over black was drawn by the metafile: the mask is
    // cleared there and the ink keeps its colour. Elsewhere the mask stays white and the ink
    // black, so SRCAND then SRCPAINT leave the destination as it was.
    Surface mask(w, h, 0xFFFFFF), ink(w, h, 0);
    for (std::size_t i = 0; i < mask.pixels.size(); ++i)
        if (onWhite.pixels[i] == onBlack.pixels[i]) {
            mask.pixels[i] = 0;
            ink.pixels[i] = onWhite.pixels[i];
        }
    dc.meta->image(rect, mask, SRCAND);
    dc.meta->image(rect, ink, SRCPAINT);
    return true;
}

}  // namespace

// Checks the header, then either records the picture as images when the context is itself
// recording, or plays each record with the frame mapped onto rect. The context's state, save
// stack, base transform, meta clip and sink are saved, replaced for playback and restored
// afterwards, so the records leave none of their state behind.
bool playEnhancedRecords(HDC hdc, const std::vector<std::uint8_t>& bytes, const RECT& rect) {
    DeviceContext* dc = findDc(hdc);
    // 88 bytes reach the end of the millimetre size, the last header field read in every case.
    if (!dc || bytes.size() < 88) return false;
    const RecordReader head(bytes.data(), bytes.size());
    if (head.u32(0) != EMR_HEADER || head.u32(40) != 0x464D4520) return false;
    if (dc->meta) return recordPicture(*dc, bytes, rect);
    // The frame (0.01 mm) in reference pixels is stretched over the rectangle.
    const double devW = head.i32(72), devH = head.i32(76);
    double mmW = head.i32(80), mmH = head.i32(84);
    // The micrometre size, when present, is the exact one.
    if (head.u32(4) >= 108 && head.i32(100) > 0 && head.i32(104) > 0) {
        mmW = head.i32(100) / 1000.0;
        mmH = head.i32(104) / 1000.0;
    }
    if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0) return false;
    // Frame edges in 0.01 mm become reference pixels through the device's pixels per hundredth of
    // a millimetre. Example: devW 1920, mmW 508 and a frame right of 3200 give 3200 × 1920 / 50800
    // ≈ 121 pixels.
    const double fl = head.i32(24) * devW / (mmW * 100), ft = head.i32(28) * devH / (mmH * 100);
    const double fr = head.i32(32) * devW / (mmW * 100), fb = head.i32(36) * devH / (mmH * 100);
    // A tiny floor keeps an empty frame from dividing by zero.
    const double fw = std::max(fr - fl, 1e-9), fh = std::max(fb - ft, 1e-9);
    const double width = static_cast<double>(rect.right) - rect.left,
                 height = static_cast<double>(rect.bottom) - rect.top;
    // Maps the frame's reference-pixel box onto rect: the scale is rect's size over the frame's,
    // and the offsets put the frame's top-left on rect's top-left.
    Affine toRect{width / fw, 0, 0, height / fh, 0, 0};
    toRect.dx = rect.left - fl * toRect.m11;
    toRect.dy = rect.top - ft * toRect.m22;

    const DcState savedState = dc->st;
    const std::vector<DcState> savedStack = dc->saved;
    const Affine savedBase = dc->base;
    const std::optional<Region> savedMeta = dc->metaClip;
    std::unique_ptr<MetaSink> sink = std::move(dc->meta);  // playback is not recorded again
    // Playback clipping is bounded by the clip in force now, and every record's coordinates pass
    // through toRect and then the context's current transform.
    dc->metaClip = deviceClip(*dc);
    dc->base = dc->fullTransform().after(toRect);
    const std::shared_ptr<Bitmap> bitmap = dc->st.bitmap;
    // Records start from the default state, as in a fresh context, but keep drawing into the same
    // bitmap.
    initDefaultState(dc->st);
    dc->st.bitmap = bitmap;
    dc->saved.clear();
    // The handle count is the 16-bit field at 56.
    auto player = std::make_unique<EmfPlayer>(hdc, *dc, head.u16(56));
    {
        std::size_t at = 0;
        // Stops at the first record that is shorter than 8 bytes, not a multiple of 4, runs past
        // the buffer, or is the end record; each record is played through a reader limited to its
        // own size.
        while (at + 8 <= bytes.size()) {
            const RecordReader r(bytes.data() + at, bytes.size() - at);
            const std::uint32_t type = r.u32(0), size = r.u32(4);
            if (size < 8 || size % 4 || at + size > bytes.size()) break;
            if (type == EMR_EOF) break;
            player->play(RecordReader(bytes.data() + at, size), type);
            at += size;
        }
    }
    dc->st = savedState;
    dc->saved = savedStack;
    dc->base = savedBase;
    dc->metaClip = savedMeta;
    dc->meta = std::move(sink);
    // The playback's objects go once nothing selects them any more.
    player.reset();
    return true;
}

}  // namespace gdi

using namespace gdi;

// Starts a recording context that uses the reference context's device info, or the screen's when
// no reference is given; an unknown reference fails. The file name, frame and description are kept
// in emfContexts until closing.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR description) {
    DeviceInfo info = screenInfo();
    if (reference) {
        DeviceContext* ref = findDc(reference);
        if (!ref) return nullptr;
        info = ref->info;
    }
    auto dc = newContext(DcKind::EnhMetafile, info);
    DeviceContext* raw = dc.get();
    dc->meta = std::make_unique<EmfRecorder>(raw);
    EmfContext ctx;
    if (fileName) ctx.fileName = fileName;
    if (frame) {
        ctx.frame = *frame;
        ctx.haveFrame = true;
    }
    if (description) {
        // "application\0title\0\0"
        const char* p = description;
        while (*p) {
            for (; *p; ++p)
                ctx.description += static_cast<char16_t>(static_cast<unsigned char>(*p));
            ctx.description += u'\0';
            ++p;
        }
        ctx.description += u'\0';
    }
    emfContexts()[raw] = ctx;
    return registerDc(std::move(dc));
}

// Finishes the recording into a new metafile object, then deletes the recording context; the
// recorder is used before DeleteDC because the context owns it. If a file name was given and
// writing it fails, no handle is returned.
HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || dc->kind != DcKind::EnhMetafile) return nullptr;
    auto* rec = static_cast<EmfRecorder*>(dc->meta.get());
    const EmfContext ctx = emfContexts()[dc];
    emfContexts().erase(dc);
    auto mf = std::make_shared<EnhMetafile>();
    mf->bytes = rec->finish(ctx.haveFrame ? &ctx.frame : nullptr, ctx.description);
    DeleteDC(hdc);
    if (!ctx.fileName.empty() && !writeAll(ctx.fileName, mf->bytes)) return nullptr;
    return static_cast<HENHMETAFILE>(registerObject(mf));
}

// Fails for handles that are not enhanced metafiles, so DeleteObject never sees other kinds here.
BOOL DeleteEnhMetaFile(HENHMETAFILE h) {
    if (!findAs<EnhMetafile>(h)) return FALSE;
    return DeleteObject(h);
}

// A null rectangle fails rather than playing at some default size.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rect) {
    auto mf = findAs<EnhMetafile>(h);
    if (!mf || !rect) return FALSE;
    return playEnhancedRecords(hdc, mf->bytes, *rect) ? TRUE : FALSE;
}

// A null buffer asks for the size; a buffer smaller than the data gets nothing and 0.
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, BYTE* buffer) {
    auto mf = findAs<EnhMetafile>(h);
    if (!mf) return 0;
    if (!buffer) return static_cast<UINT>(mf->bytes.size());
    if (size < mf->bytes.size()) return 0;
    std::memcpy(buffer, mf->bytes.data(), mf->bytes.size());
    return static_cast<UINT>(mf->bytes.size());
}

// Accepts data that begins with a type 1 record carrying the signature and whose header size fits
// in size; the bytes are copied into the new object. Records past the header are not checked here;
// playback checks each one as it reads it.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
    if (!data || size < 88) return nullptr;
    const RecordReader r(data, size);
    if (r.u32(0) != 1 || r.u32(40) != 0x464D4520 || r.u32(4) > size) return nullptr;
    auto mf = std::make_shared<EnhMetafile>();
    mf->bytes.assign(data, data + size);
    return static_cast<HENHMETAFILE>(registerObject(mf));
}

// Writes the bytes to fileName first when one is given; a returned handle holds its own copy, made
// through SetEnhMetaFileBits.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE h, LPCSTR fileName) {
    auto mf = findAs<EnhMetafile>(h);
    if (!mf) return nullptr;
    if (fileName && !writeAll(fileName, mf->bytes)) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(mf->bytes.size()), mf->bytes.data());
}

// The file is read with kPictureFileLimit as its limit and then checked like SetEnhMetaFileBits
// data.
HENHMETAFILE GetEnhMetaFileA(LPCSTR fileName) {
    base::ByteBuffer bytes;
    if (!fileName || !base::readFile(fileName, bytes, {kPictureFileLimit})) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

// A null header asks for the size; fields are read from their fixed offsets in the stored header
// up to the millimetre size, with the handle count taken as 16 bits.
UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, ENHMETAHEADER* header) {
    auto mf = findAs<EnhMetafile>(h);
    if (!mf) return 0;
    if (!header) return sizeof(ENHMETAHEADER);
    if (size < sizeof(ENHMETAHEADER)) return 0;
    const RecordReader r(mf->bytes.data(), mf->bytes.size());
    ENHMETAHEADER e;
    e.nSize = r.u32(4);
    e.rclBounds = {r.i32(8), r.i32(12), r.i32(16), r.i32(20)};
    e.rclFrame = {r.i32(24), r.i32(28), r.i32(32), r.i32(36)};
    e.dSignature = r.u32(40);
    e.nVersion = r.u32(44);
    e.nBytes = r.u32(48);
    e.nRecords = r.u32(52);
    e.nHandles = r.u16(56);
    e.nDescription = r.u32(60);
    e.offDescription = r.u32(64);
    e.nPalEntries = r.u32(68);
    e.szlDevice = {r.i32(72), r.i32(76)};
    e.szlMillimeters = {r.i32(80), r.i32(84)};
    *header = e;
    return sizeof(ENHMETAHEADER);
}

}  // namespace win
