// Lines, shapes, fills and pixels.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/whole_coordinate.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"

namespace win {
namespace gdi {

// Returns the intersection of whichever of the visible region, the metafile clip and the selected
// clip are set. Each absent one is skipped; nullopt means nothing limits drawing.
std::optional<Region> deviceClip(const DeviceContext& dc) {
    std::optional<Region> r = dc.visible;
    auto meet = [&r](const std::optional<Region>& other) {
        if (!other) return;
        r = r ? Region::combine(*r, *other, Region::Op::And) : *other;
    };
    meet(dc.metaClip);
    meet(dc.st.clip);
    return r;
}

namespace {

// The device pixels of surface `s` that drawing on `dc` may touch, worked
// out again only when the surface, the origin or a clip changed.
const Region& rasterClip(DeviceContext& dc, const Surface& s) {
    // The result is in device coordinates, where a surface pixel is the device point plus the
    // origin. It is rebuilt whenever any cached key differs from the context. For example, origin
    // (10,5) on a 100x50 surface gives the rectangle (-10,-5)-(90,45) before clipping.
    RasterClipCache& c = dc.rasterClip;
    if (c.valid && c.surface == &s && c.width == s.width && c.height == s.height &&
        c.origin.x == dc.origin.x && c.origin.y == dc.origin.y && c.visible == dc.visible &&
        c.metaClip == dc.metaClip && c.clip == dc.st.clip)
        return c.result;
    c.result = Region::rect(-dc.origin.x, -dc.origin.y, s.width - dc.origin.x,
                            s.height - dc.origin.y);
    if (auto clip = deviceClip(dc)) c.result = Region::combine(c.result, *clip, Region::Op::And);
    c.valid = true;
    c.surface = &s;
    c.width = s.width;
    c.height = s.height;
    c.origin = dc.origin;
    c.visible = dc.visible;
    c.metaClip = dc.metaClip;
    c.clip = dc.st.clip;
    return c.result;
}

}  // namespace

// Fails when the context has no surface. A memory context's bitmap pulls its DIB first, and a
// successful call must be paired with endRaster so the bitmap pushes it back.
bool beginRaster(DeviceContext& dc, RasterTarget& t) {
    Surface* s = dc.target();
    if (!s) return false;
    if (dc.kind == DcKind::Memory) dc.st.bitmap->pullDib();
    t.surface = s;
    t.ox = dc.origin.x;
    t.oy = dc.origin.y;
    t.clip = rasterClip(dc, *s);
    return true;
}

void endRaster(DeviceContext& dc) {
    if (dc.kind == DcKind::Memory && dc.st.bitmap) dc.st.bitmap->pushDib();
}

namespace {

// The raster window of a target begun with beginRaster: rasterWindow's
// answer, without working out the clip a second time.
RECT clipBox(const RasterTarget& t) {
    // An empty clip gives an all-zero rectangle instead of a box.
    return t.clip.empty() ? RECT{0, 0, 0, 0} : t.clip.box();
}

}  // namespace

RECT rasterWindow(DeviceContext& dc) {
    Surface* s = dc.target();
    // Without a surface, the window is the whole device coordinate range.
    if (!s) return {-kDeviceLimit, -kDeviceLimit, kDeviceLimit, kDeviceLimit};
    const Region& r = rasterClip(dc, *s);
    return r.empty() ? RECT{0, 0, 0, 0} : r.box();
}

PointD toDevice(const DeviceContext& dc, double x, double y) {
    return toDevice(dc.fullTransform(), x, y);
}

PointD toDevice(const Affine& logicalToDevice, double x, double y) {
    constexpr double kLimit = kDeviceLimit;
    PointD p;
    logicalToDevice.apply(x, y, p.x, p.y);
    // A NaN becomes 0 and every result is clamped to the device limit, so later rounding to whole
    // pixels works on bounded values whatever the transform produces.
    p.x = std::isnan(p.x) ? 0 : std::clamp(p.x, -kLimit, kLimit);
    p.y = std::isnan(p.y) ? 0 : std::clamp(p.y, -kLimit, kLimit);
    return p;
}

PointI toDeviceI(const DeviceContext& dc, double x, double y) {
    return nearestPixel(toDevice(dc, x, y));
}

Paint solidPaint(const DeviceContext& dc, COLORREF color, int rop2) {
    Paint p;
    p.color = pixelFromColorRef(resolveColor(dc, color));
    p.rop2 = rop2;
    return p;
}

// Resets p first, then copies the brush origin. Hatches use the brush colour over the background
// colour; patterns use the text and background colours. Returns false for a missing pattern or any
// other style, such as a null brush, so the caller paints nothing.
bool brushPaint(const DeviceContext& dc, const Brush& b, int rop2, Paint& p) {
    p = Paint{};
    p.rop2 = rop2;
    p.orgX = dc.st.brushOrg.x;
    p.orgY = dc.st.brushOrg.y;
    switch (b.style) {
        case BS_SOLID:
            p.color = pixelFromColorRef(resolveColor(dc, b.color));
            return true;
        case BS_HATCHED:
            p.kind = Paint::Kind::Hatch;
            p.hatch = b.hatch;
            p.fg = pixelFromColorRef(resolveColor(dc, b.color));
            p.bg = pixelFromColorRef(resolveColor(dc, dc.st.bkColor));
            p.opaqueBackground = dc.st.bkMode == OPAQUE;
            return true;
        case BS_PATTERN:
            p.kind = Paint::Kind::Pattern;
            p.pattern = b.pattern.get();
            p.fg = pixelFromColorRef(resolveColor(dc, dc.st.textColor));
            p.bg = pixelFromColorRef(resolveColor(dc, dc.st.bkColor));
            return b.pattern != nullptr;
        default:
            return false;
    }
}

// Averages the pattern's pixels for devices that can only fill solid colours. In a monochrome
// pattern, a nonzero pixel counts as background and a zero pixel as text colour, so 8 pixels with
// 4 zeros give the midpoint of the two colours. Non-pattern brushes return their own colour.
COLORREF brushMeanColour(const DeviceContext& dc, const Brush& b) {
    if (b.style != BS_PATTERN || !b.pattern || b.pattern->pixels.empty())
        return resolveColor(dc, b.color);
    const COLORREF fg = resolveColor(dc, dc.st.textColor), bg = resolveColor(dc, dc.st.bkColor);
    double r = 0, g = 0, bl = 0;
    for (std::uint32_t px : b.pattern->pixels) {
        const COLORREF c = b.pattern->monochrome ? (px ? bg : fg) : colorRefFromPixel(px);
        r += GetRValue(c);
        g += GetGValue(c);
        bl += GetBValue(c);
    }
    const double n = static_cast<double>(b.pattern->pixels.size());
    return RGB(static_cast<BYTE>(r / n), static_cast<BYTE>(g / n), static_cast<BYTE>(bl / n));
}

std::shared_ptr<Brush> brushOfHandle(HBRUSH h) {
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    // Handle values 1 to 31 stand for system colour value-1, so a handle of 6 uses slot 5 with
    // systemColour(5). The colour is refreshed on every call, but the same object is returned.
    if (v > 0 && v <= 31) {
        // One brush per system colour, kept so recordings reuse it.
        static std::shared_ptr<Brush> system[31];
        std::shared_ptr<Brush>& b = system[v - 1];
        if (!b) b = std::make_shared<Brush>();
        b->color = systemColour(static_cast<int>(v) - 1);
        return b;
    }
    return findAs<Brush>(h);
}

namespace {

// Cosmetic pens are always 1 pixel wide. Geometric pens scale with the transform and are clamped
// to 1..65536, so width 3 at scale 2 gives 6.
double penDeviceWidth(const DeviceContext& dc, const Pen& pen) {
    if (!pen.geometric) return 1;
    return std::clamp(pen.width * dc.fullTransform().scale(), 1.0, 65536.0);
}

// Thin cosmetic pens use fixed pixel patterns; all other pens use multiples of the rounded width,
// so width 4 dashes as {12,4}. User styles scale only for geometric pens. Solid and any other
// style return an empty list, which means a continuous line.
std::vector<double> penDashes(const DeviceContext& dc, const Pen& pen, double width) {
    const bool thin = width <= 1.5;
    const double w = std::max(1.0, std::round(width));
    switch (pen.style) {
        case PS_DASH:
            return thin && !pen.geometric ? std::vector<double>{18, 6}
                                          : std::vector<double>{3 * w, w};
        case PS_DOT:
            return thin && !pen.geometric ? std::vector<double>{3, 3} : std::vector<double>{w, w};
        case PS_DASHDOT:
            return thin && !pen.geometric ? std::vector<double>{9, 6, 3, 6}
                                          : std::vector<double>{3 * w, w, w, w};
        case PS_DASHDOTDOT:
            return thin && !pen.geometric ? std::vector<double>{9, 3, 3, 3, 3, 3}
                                          : std::vector<double>{3 * w, w, w, w, w, w};
        case PS_ALTERNATE:
            return {1, 1};
        case PS_USERSTYLE: {
            const double s = pen.geometric ? dc.fullTransform().scale() : 1.0;
            std::vector<double> out;
            for (DWORD d : pen.dashes)
                out.push_back(d * s);
            return out;
        }
        default:
            return {};
    }
}

void strokeRaster(DeviceContext& dc, const std::vector<PointD>& pts, bool closed, const Pen& pen,
                  double width, const std::vector<double>& dashes) {
    // Kept from one stroke to the next, so that taking the clip reuses its
    // room instead of allocating a copy for every marker.
    static thread_local RasterTarget t;
    if (!beginRaster(dc, t)) return;
    const CoverageWindow window(clipBox(t));
    const Paint paint = solidPaint(dc, pen.color, dc.st.rop2);
    if (width <= 1.5) {
        std::vector<int> pattern;
        // Each dash length is rounded and kept at least 1, so no entry can stall the pattern.
        for (double d : dashes)
            pattern.push_back(std::max(1, base::wholeCoordinate(std::round(d))));
        // Gaps are painted in the background colour only for a dashed cosmetic pen in opaque mode.
        const bool gaps = !pattern.empty() && dc.st.bkMode == OPAQUE && !pen.geometric;
        std::vector<PointI> on, off;
        // Phase carries over from one segment to the next, so dashes run on around corners instead
        // of restarting.
        int phase = 0;
        std::vector<PointI> ip;
        for (const PointD& p : pts)
            ip.push_back(nearestPixel(p));
        // A closed figure repeats its first point so that the last edge is drawn.
        if (closed && ip.size() > 1) ip.push_back(ip.front());
        for (std::size_t i = 0; i + 1 < ip.size(); ++i)
            thinLine(ip[i], ip[i + 1], pattern, phase, on, gaps ? &off : nullptr);
        for (const PointI& p : on)
            paintPixel(t, p.x, p.y, paint);
        if (gaps) {
            const Paint bg = solidPaint(dc, dc.st.bkColor, dc.st.rop2);
            for (const PointI& p : off)
                paintPixel(t, p.x, p.y, bg);
        }
    } else {
        WidePen wp;
        wp.width = width;
        wp.endCap = pen.endCap;
        wp.join = pen.join;
        wp.dashes = dashes;
        // Kept from one stroke to the next: a plot strokes thousands of markers.
        static thread_local std::vector<PointD> path;
        static thread_local std::vector<RowSpan> rows;
        path.assign(pts.begin(), pts.end());
        if (closed && pts.size() > 1) path.push_back(pts.front());
        // The grid shortcut is tried on the closed path first; failing that, widePolyline receives
        // the original points and the closed flag.
        if (twoPixelGridStroke(path, wp, rows)) {
            paintRowSpans(t, rows, paint);
        } else {
            Coverage c;
            widePolyline(pts, closed, wp, c);
            paintCoverage(t, c, paint);
        }
    }
    endRaster(dc);
}

}  // namespace

// Does nothing for a null pen or no points. Vector devices get the clip and the stroke, with round
// caps and joins for cosmetic pens, and skip R2_NOP entirely. Raster contexts go through
// strokeRaster.
void strokeDevice(DeviceContext& dc, const std::vector<PointD>& pts, bool closed) {
    const Pen& pen = *dc.st.pen;
    if (pen.style == PS_NULL || pts.empty()) return;
    const double width = penDeviceWidth(dc, pen);
    const std::vector<double> dashes = penDashes(dc, pen, width);
    if (VectorDevice* v = vectorOf(dc)) {
        if (dc.st.rop2 == R2_NOP) return;
        v->clip(deviceClip(dc));
        v->stroke(pts, closed, width, dashes, pen.geometric ? pen.endCap : PS_ENDCAP_ROUND,
                  pen.geometric ? pen.join : PS_JOIN_ROUND, resolveColor(dc, pen.color));
        return;
    }
    strokeRaster(dc, pts, closed, pen, width, dashes);
}

// counts splits pts into polygons, and winding selects nonzero rather than alternate filling. A
// vector device takes a non-solid brush as a pattern when brushPaint accepts it, and otherwise the
// brush's mean colour. On a raster target, a brush that brushPaint rejects paints nothing, but the
// bitmap is still pulled and pushed.
void fillDevice(DeviceContext& dc, const std::vector<PointD>& pts, const std::vector<int>& counts,
                bool winding, const Brush& brush, int rop2) {
    if (brush.style == BS_NULL || pts.empty()) return;
    if (VectorDevice* v = vectorOf(dc)) {
        v->clip(deviceClip(dc));
        Paint paint;
        if (brush.style != BS_SOLID && brushPaint(dc, brush, R2_COPYPEN, paint))
            v->fillPattern(pts, counts, winding, paint);
        else
            v->fill(pts, counts, winding, brushMeanColour(dc, brush));
        return;
    }
    RasterTarget t;
    if (!beginRaster(dc, t)) return;
    const CoverageWindow window(clipBox(t));
    Paint paint;
    if (brushPaint(dc, brush, rop2, paint)) {
        Coverage c;
        polygonCoverage(pts, counts, winding, c);
        paintCoverage(t, c, paint);
    }
    endRaster(dc);
}

namespace {

// The transform worked out once for all the points.
void devicePoints(const DeviceContext& dc, const POINT* pts, int n, std::vector<PointD>& out) {
    const Affine m = dc.fullTransform();
    out.clear();
    // A negative n reserves nothing and yields an empty list.
    out.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        out.push_back(toDevice(m, pts[i].x, pts[i].y));
}

std::vector<PointD> devicePoints(const DeviceContext& dc, const POINT* pts, int n) {
    std::vector<PointD> out;
    devicePoints(dc, pts, n, out);
    return out;
}

bool axisAligned(const DeviceContext& dc) {
    return dc.fullTransform().axisAligned();
}

// The device box of a logical box; false when the mapping rotates.
bool deviceBox(const DeviceContext& dc, int l, int t, int r, int b, int box[4]) {
    // Corners are sorted so that box[0] <= box[2] and box[1] <= box[3]; l = 10 with r = 2 gives
    // 2..10.
    if (!axisAligned(dc)) return false;
    const PointI p = toDeviceI(dc, l, t), q = toDeviceI(dc, r, b);
    box[0] = std::min(p.x, q.x);
    box[1] = std::min(p.y, q.y);
    box[2] = std::max(p.x, q.x);
    box[3] = std::max(p.y, q.y);
    return true;
}

// The segment count grows with the device diagonal and the sweep, clamped to 16..2000, so a
// 100-pixel diagonal over a full turn gives about 314 segments. There are n+1 points, so a full
// sweep ends on its first point. The y term is subtracted, so increasing angles run
// counter-clockwise on screen when y points down.
std::vector<PointD> ellipsePolygon(const DeviceContext& dc, double l, double t, double r, double b,
                                   double from = 0, double sweep = 2 * std::numbers::pi) {
    const double cx = (l + r) / 2, cy = (t + b) / 2, a = (r - l) / 2, bb = (b - t) / 2;
    const PointD d1 = toDevice(dc, l, t), d2 = toDevice(dc, r, b);
    const double size = std::hypot(d2.x - d1.x, d2.y - d1.y);
    const int n = std::clamp(base::wholeCoordinate(size * sweep / 2), 16, 2000);
    std::vector<PointD> pts;
    for (int i = 0; i <= n; ++i) {
        const double ang = from + sweep * i / n;
        pts.push_back(toDevice(dc, cx + a * std::cos(ang), cy - bb * std::sin(ang)));
    }
    return pts;
}

bool hasPen(const DeviceContext& dc) {
    return dc.st.pen->style != PS_NULL;
}

int penPixels(const DeviceContext& dc) {
    return std::max(1, base::wholeCoordinate(std::round(penDeviceWidth(dc, *dc.st.pen))));
}

// Each call brackets its own beginRaster and endRaster.
void paintRasterCoverage(DeviceContext& dc, const Coverage& c, const Paint& paint) {
    RasterTarget t;
    if (!beginRaster(dc, t)) return;
    paintCoverage(t, c, paint);
    endRaster(dc);
}

// Fill then outline, both as coverage (raster contexts, axis-aligned mapping).
void shapeRaster(DeviceContext& dc, const Coverage& interior, const Coverage& outline) {
    Paint fill;
    if (brushPaint(dc, *dc.st.brush, dc.st.rop2, fill)) paintRasterCoverage(dc, interior, fill);
    if (hasPen(dc)) paintRasterCoverage(dc, outline, solidPaint(dc, dc.st.pen->color, dc.st.rop2));
}

// Subtracts through regions, then walks each band's rows to rebuild a coverage.
Coverage minus(const Coverage& a, const Coverage& b) {
    const Region r = Region::combine(a.toRegion(), b.toRegion(), Region::Op::Diff);
    Coverage out;
    for (const Band& band : r.bands())
        for (int y = band.y0; y < band.y1; ++y)
            for (const Span& s : band.spans)
                out.add(y, s.x0, s.x1);
    return out;
}

void arcShape(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcShape shape,
              MetaOp op) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return;
    // The call is recorded before drawing, whatever path the drawing then takes.
    if (dc->meta) dc->meta->arc(op, {l, t, r, b}, {xs, ys}, {xe, ye});
    int box[4];
    // Pixel-exact coverage is used only for raster targets whose mapping does not rotate.
    if (!vectorOf(*dc) && dc->target() && deviceBox(*dc, l, t, r, b, box)) {
        const CoverageWindow window(rasterWindow(*dc));
        // Filled shapes without a pen lose one pixel on the right and bottom.
        if (!hasPen(*dc) && shape != ArcShape::Arc) {
            --box[2];
            --box[3];
        }
        const PointD s = toDevice(*dc, xs, ys), e = toDevice(*dc, xe, ye);
        const Affine m = dc->fullTransform();
        // A mirrored mapping reverses the drawing direction on the device.
        const bool mirrored = (m.m11 * m.m22 - m.m12 * m.m21) < 0;
        ArcGeometry arc{box[0], box[1], box[2],
                        box[3], s.x,    s.y,
                        e.x,    e.y,    (dc->st.arcDirection == AD_CLOCKWISE) != mirrored};
        Coverage outline, interior;
        if (hasPen(*dc)) arcOutline(arc, shape, penPixels(*dc), outline);
        if (shape == ArcShape::Arc) {
            if (hasPen(*dc))
                paintRasterCoverage(*dc, outline, solidPaint(*dc, dc->st.pen->color, dc->st.rop2));
            return;
        }
        arcInterior(arc, shape, interior);
        shapeRaster(*dc, minus(interior, outline), outline);
        return;
    }
    // Vector devices and rotated mappings: polygon approximations, reckoned
    // in double precision (a metafile's corners may be any ints).
    const double L = l, T = t, R = r, B = b;
    const double cx = (L + R) / 2.0, cy = (T + B) / 2.0;
    // Half-axes are held to at least 0.5, so a flat box does not divide by zero below.
    const double a = std::max(std::abs(R - L) / 2.0, 0.5),
                 bb = std::max(std::abs(B - T) / 2.0, 0.5);
    // Angles are measured in the unit circle of the ellipse, with y negated to match
    // ellipsePolygon.
    double from = std::atan2(-(ys - cy) / bb, (xs - cx) / a);
    double to = std::atan2(-(ye - cy) / bb, (xe - cx) / a);
    // Swapping the ends for clockwise arcs lets the sweep always run counter-clockwise.
    if (dc->st.arcDirection == AD_CLOCKWISE) std::swap(from, to);
    double sweep = std::fmod(to - from, 2 * std::numbers::pi);
    // fmod can return a negative value; -pi/2 becomes 3pi/2. A sweep of essentially zero, where
    // the start and end coincide, becomes a full turn.
    if (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
    std::vector<PointD> pts = ellipsePolygon(*dc, l, t, r, b, from, sweep);
    // A pie closes through the centre; a chord closes straight between the ends.
    if (shape == ArcShape::Pie) pts.push_back(toDevice(*dc, cx, cy));
    if (shape != ArcShape::Arc)
        fillDevice(*dc, pts, {static_cast<int>(pts.size())}, false, *dc->st.brush, dc->st.rop2);
    strokeDevice(*dc, pts, shape != ArcShape::Arc);
}

}  // namespace

}  // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    // Reports the old position before replacing it.
    if (old) *old = dc->st.current;
    if (dc->meta) dc->meta->point(MetaOp::MoveTo, x, y);
    dc->st.current = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* p) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !p) return FALSE;
    *p = dc->st.current;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    if (dc->meta) dc->meta->point(MetaOp::LineTo, x, y);
    const POINT from = dc->st.current;
    // The position moves to the end point before stroking, and the stroke runs from the old
    // position.
    dc->st.current = {x, y};
    strokeDevice(*dc, {toDevice(*dc, from.x, from.y), toDevice(*dc, x, y)}, false);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int n) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !pts || n < 2) return FALSE;
    if (dc->meta) dc->meta->points(MetaOp::Polyline, pts, n);
    // Kept from one call to the next: a plot draws thousands of markers.
    static thread_local std::vector<PointD> dev;
    devicePoints(*dc, pts, n, dev);
    strokeDevice(*dc, dev, false);
    return TRUE;
}

// Draws from the current position through each point, leaving the current position at the last
// point.
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !pts || n == 0) return FALSE;
    if (dc->meta) dc->meta->points(MetaOp::PolylineTo, pts, static_cast<int>(n));
    std::vector<PointD> dev{toDevice(*dc, dc->st.current.x, dc->st.current.y)};
    for (DWORD i = 0; i < n; ++i)
        dev.push_back(toDevice(*dc, pts[i].x, pts[i].y));
    dc->st.current = pts[n - 1];
    strokeDevice(*dc, dev, false);
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polygons) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !pts || !counts || polygons <= 0) return FALSE;
    if (dc->meta) dc->meta->polyPolygon(pts, counts, polygons);
    int total = 0;
    std::vector<int> cs;
    for (int i = 0; i < polygons; ++i) {
        // Each polygon needs at least 2 points, or the whole call fails before drawing.
        if (counts[i] < 2) return FALSE;
        total += counts[i];
        cs.push_back(counts[i]);
    }
    const std::vector<PointD> dev = devicePoints(*dc, pts, total);
    // All polygons are filled together so the fill mode decides their overlaps; each is then
    // outlined as its own closed figure.
    fillDevice(*dc, dev, cs, dc->st.polyFillMode == WINDING, *dc->st.brush, dc->st.rop2);
    std::size_t at = 0;
    for (int c : cs) {
        strokeDevice(*dc,
                     std::vector<PointD>(dev.begin() + static_cast<std::ptrdiff_t>(at),
                                         dev.begin() + static_cast<std::ptrdiff_t>(at + c)),
                     true);
        at += static_cast<std::size_t>(c);
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int n) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !pts || n < 2) return FALSE;
    if (dc->meta) dc->meta->points(MetaOp::Polygon, pts, n);
    const std::vector<PointD> dev = devicePoints(*dc, pts, n);
    fillDevice(*dc, dev, {n}, dc->st.polyFillMode == WINDING, *dc->st.brush, dc->st.rop2);
    strokeDevice(*dc, dev, true);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    if (dc->meta) dc->meta->rect(MetaOp::Rectangle, {l, t, r, b});
    int box[4];
    // A rotating mapping falls back to a filled and stroked quadrilateral.
    if (!deviceBox(*dc, l, t, r, b, box)) {
        const std::vector<PointD> pts{toDevice(*dc, l, t), toDevice(*dc, r, t), toDevice(*dc, r, b),
                                      toDevice(*dc, l, b)};
        fillDevice(*dc, pts, {4}, false, *dc->st.brush, dc->st.rop2);
        strokeDevice(*dc, pts, true);
        return TRUE;
    }
    // The shape covers box[0] .. box[2]-1; without a pen one pixel less.
    if (!hasPen(*dc)) {
        fillDevice(*dc,
                   {{double(box[0]), double(box[1])},
                    {double(box[2] - 1), double(box[1])},
                    {double(box[2] - 1), double(box[3] - 1)},
                    {double(box[0]), double(box[3] - 1)}},
                   {4}, false, *dc->st.brush, dc->st.rop2);
        return TRUE;
    }
    const int w = penPixels(*dc);
    // An inside-frame pen is pulled in by half its width so that it stays within the box.
    const double inset = dc->st.pen->style == PS_INSIDEFRAME ? w / 2.0 : 0;
    const double x0 = box[0] + inset, y0 = box[1] + inset;
    const double x1 = box[2] - 1 - inset, y1 = box[3] - 1 - inset;
    // Solid 1-pixel pens on raster targets build exact rows directly.
    if (!vectorOf(*dc) && w == 1 && dc->st.pen->style == PS_SOLID && dc->target()) {
        const RECT win = rasterWindow(*dc);
        Coverage interior, outline;
        // Rows and columns beyond the clip's box are left out.
        const int xl = std::max<int>(box[0], win.left - 1),
                  xr = std::min<int>(box[2], win.right + 1);
        for (int y = std::max<int>(box[1], win.top); y < std::min<int>(box[3], win.bottom); ++y) {
            if (y == box[1] || y == box[3] - 1)
                outline.add(y, xl, xr);
            else {
                outline.add(y, box[0], box[0] + 1);
                outline.add(y, box[2] - 1, box[2]);
                interior.add(y, std::max(xl, box[0] + 1), std::min(xr, box[2] - 1));
            }
        }
        shapeRaster(*dc, interior, outline);
        return TRUE;
    }
    // The fill starts one pixel inside the top-left edge so that the stroke covers the outermost
    // pixels.
    fillDevice(*dc, {{x0 + 1, y0 + 1}, {x1, y0 + 1}, {x1, y1}, {x0 + 1, y1}}, {4}, false,
               *dc->st.brush, dc->st.rop2);
    strokeDevice(*dc, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    if (dc->meta) dc->meta->roundRect({l, t, r, b}, w, h);
    // The corners are sorted so that the radius caps below never go negative.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // In double precision: a metafile's corners and sizes may be any ints.
    const double L = l, T = t;
    // Radii are half the given sizes, capped at half the box; w = h = 20 in a 100x50 box gives
    // radii of 10.
    const double rx = std::min(w / 2.0, (r - L) / 2.0), ry = std::min(h / 2.0, (b - T) / 2.0);
    std::vector<PointD> pts;
    const double R = r - 1.0, B = b - 1.0;
    // Quarter q starts at q*90 degrees, beginning at the top-right corner. Each quarter adds 9
    // points, 36 in all, and the right and bottom edges sit one unit inside r and b.
    const double cx[4] = {R - rx, L + rx, L + rx, R - rx}, cy[4] = {T + ry, T + ry, B - ry, B - ry};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= 8; ++i) {
            const double ang = (q * 90 + i * 90.0 / 8) * std::numbers::pi / 180;
            pts.push_back(toDevice(*dc, cx[q] + rx * std::cos(ang), cy[q] - ry * std::sin(ang)));
        }
    fillDevice(*dc, pts, {static_cast<int>(pts.size())}, false, *dc->st.brush, dc->st.rop2);
    strokeDevice(*dc, pts, true);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    if (dc->meta) dc->meta->rect(MetaOp::Ellipse, {l, t, r, b});
    int box[4];
    if (!vectorOf(*dc) && dc->target() && deviceBox(*dc, l, t, r, b, box)) {
        const CoverageWindow window(rasterWindow(*dc));
        // Without a pen, the ellipse is filled one pixel smaller on the right and bottom.
        if (!hasPen(*dc)) {
            Coverage c;
            ellipseCoverage(box[0], box[1], box[2] - 1, box[3] - 1, c);
            shapeRaster(*dc, c, Coverage{});
            return TRUE;
        }
        Coverage full, ring;
        ellipseCoverage(box[0], box[1], box[2], box[3], full);
        ellipseOutline(box[0], box[1], box[2], box[3], penPixels(*dc), ring);
        // The interior is the full ellipse minus the ring, so the outline pixels take only the
        // pen.
        shapeRaster(*dc, minus(full, ring), ring);
        return TRUE;
    }
    const double shrink = hasPen(*dc) ? 0 : 1;
    std::vector<PointD> pts = ellipsePolygon(*dc, l, t, r - shrink, b - shrink);
    // Drops the closing point, which repeats the first.
    pts.pop_back();
    fillDevice(*dc, pts, {static_cast<int>(pts.size())}, false, *dc->st.brush, dc->st.rop2);
    strokeDevice(*dc, pts, true);
    return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    // The handle is checked here because arcShape reports nothing back.
    if (!findDc(hdc)) return FALSE;
    arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcShape::Arc, MetaOp::Arc);
    return TRUE;
}

BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (!findDc(hdc)) return FALSE;
    arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcShape::Pie, MetaOp::Pie);
    return TRUE;
}

BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (!findDc(hdc)) return FALSE;
    arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcShape::Chord, MetaOp::Chord);
    return TRUE;
}

namespace {

// A rectangle painted with a brush through a ternary raster operation.
bool rectWithBrush(DeviceContext& dc, const RECT& rc, const Brush& brush, DWORD rop) {
    int box[4];
    // A rotating mapping fills a quadrilateral with a plain copy, whatever rop says.
    if (!deviceBox(dc, rc.left, rc.top, rc.right, rc.bottom, box)) {
        fillDevice(dc,
                   {toDevice(dc, rc.left, rc.top), toDevice(dc, rc.right, rc.top),
                    toDevice(dc, rc.right, rc.bottom), toDevice(dc, rc.left, rc.bottom)},
                   {4}, false, brush, R2_COPYPEN);
        return true;
    }
    if (VectorDevice* v = vectorOf(dc)) {
        // Vector devices draw only PATCOPY; other operations report success without drawing.
        if (rop != PATCOPY) return true;
        v->clip(deviceClip(dc));
        fillDevice(dc,
                   {{double(box[0]), double(box[1])},
                    {double(box[2]), double(box[1])},
                    {double(box[2]), double(box[3])},
                    {double(box[0]), double(box[3])}},
                   {4}, false, brush, R2_COPYPEN);
        return true;
    }
    RasterTarget t;
    if (!beginRaster(dc, t)) return false;
    Paint paint;
    const bool hasBrush = brushPaint(dc, brush, R2_COPYPEN, paint);
    const Region area =
        Region::combine(Region::rect(box[0], box[1], box[2], box[3]), t.clip, Region::Op::And);
    // Pattern copy with a usable brush paints the clipped area directly.
    if (rop == PATCOPY && hasBrush) {
        paintRegion(t, area, paint);
        endRaster(dc);
        return true;
    }
    for (const Band& band : area.bands())
        for (int y = band.y0; y < band.y1; ++y)
            for (const Span& s : band.spans)
                for (int x = s.x0; x < s.x1; ++x) {
                    std::uint32_t p = 0;
                    // Without a brush the pattern source is 0. Pixels where the pattern gives no
                    // source are left alone, and every other pixel combines pattern and
                    // destination through the ternary operation.
                    if (hasBrush && !paint.sourceAt(x, y, p)) continue;
                    std::uint32_t& d = t.surface->at(x + t.ox, y + t.oy);
                    d = applyRop3(rop, p, 0, d);
                    if (t.surface->monochrome) d = (d & 0xFFFFFF) ? 0xFFFFFF : 0;
                }
    endRaster(dc);
    return true;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rc, HBRUSH hbrush) {
    DeviceContext* dc = findDc(hdc);
    auto brush = brushOfHandle(hbrush);
    if (!dc || !rc || !brush) return 0;
    // A metafile records the brush, the fill and the reselection of the current brush, so playback
    // leaves the selection as it was.
    if (dc->meta) {
        // Recorded as a brush selection and a pattern fill.
        dc->meta->select(brush, brush->stockIndex);
        dc->meta->patBlt(*rc, PATCOPY);
        dc->meta->select(dc->st.brush, dc->st.brush->stockIndex);
    }
    // Empty rectangles and null brushes count as success without drawing.
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    if (brush->style == BS_NULL) return 1;
    return rectWithBrush(*dc, *rc, *brush, PATCOPY) ? 1 : 0;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbrush) {
    if (!rc || rc->right <= rc->left || rc->bottom <= rc->top) return 0;
    // The left and right sides skip the top and bottom rows, which the horizontal sides already
    // cover.
    const RECT sides[4] = {{rc->left, rc->top, rc->right, rc->top + 1},
                           {rc->left, rc->bottom - 1, rc->right, rc->bottom},
                           {rc->left, rc->top + 1, rc->left + 1, rc->bottom - 1},
                           {rc->right - 1, rc->top + 1, rc->right, rc->bottom - 1}};
    int ok = 1;
    for (const RECT& s : sides)
        if (s.right > s.left && s.bottom > s.top) ok &= FillRect(hdc, &s, hbrush);
    return ok;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    // Saturated sums keep the far edges within int. Negative sizes are then swapped, so x = 10
    // with w = -4 gives 6..10.
    RECT rc{x, y, saturatedSum(x, w), saturatedSum(y, h)};
    if (rc.left > rc.right) std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
    if (dc->meta) dc->meta->patBlt(rc, rop);
    return rectWithBrush(*dc, rc, *dc->st.brush, rop) ? TRUE : FALSE;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
    if (!rc) return FALSE;
    // Inverts the destination through the DSTINVERT raster operation.
    return PatBlt(hdc, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, DSTINVERT);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    if (dc->meta) dc->meta->pixel(x, y, color);
    const PointI p = toDeviceI(*dc, x, y);
    if (VectorDevice* v = vectorOf(*dc)) {
        v->clip(deviceClip(*dc));
        // A vector device gets a one-pixel square in the requested colour.
        v->fill({{double(p.x), double(p.y)},
                 {p.x + 1.0, double(p.y)},
                 {p.x + 1.0, p.y + 1.0},
                 {double(p.x), p.y + 1.0}},
                {4}, false, resolveColor(*dc, color));
        return resolveColor(*dc, color);
    }
    RasterTarget t;
    // Without a surface, a recorded call still reports the colour; otherwise the call fails.
    if (!beginRaster(*dc, t)) return dc->meta ? resolveColor(*dc, color) : CLR_INVALID;
    if (!t.clip.contains(p.x, p.y)) {
        endRaster(*dc);
        return CLR_INVALID;
    }
    paintPixel(t, p.x, p.y, solidPaint(*dc, color, R2_COPYPEN));
    // Reads the stored pixel back, so the result is the colour the surface actually holds, which
    // can differ from the one requested.
    const COLORREF out = colorRefFromPixel(t.surface->at(p.x + t.ox, p.y + t.oy));
    endRaster(*dc);
    return out;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    // Reports TRUE whenever the handle names a context, even when the pixel fell outside the clip.
    return SetPixel(hdc, x, y, color) != CLR_INVALID || findDc(hdc) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return CLR_INVALID;
    RasterTarget t;
    if (!beginRaster(*dc, t)) return CLR_INVALID;
    const PointI p = toDeviceI(*dc, x, y);
    // The clip is tested in device coordinates; pixels outside it read as CLR_INVALID.
    const COLORREF out = t.clip.contains(p.x, p.y)
                             ? colorRefFromPixel(t.surface->at(p.x + t.ox, p.y + t.oy))
                             : CLR_INVALID;
    return out;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* v, ULONG nv, const void* mesh, ULONG nm, ULONG mode) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !v || !mesh) return FALSE;
    if (dc->meta) dc->meta->gradient(v, nv, mesh, nm, mode);
    // Takes the high byte of each 16-bit channel, so 0xFF00 becomes 0xFF.
    auto colourOf = [](const TRIVERTEX& t) {
        return RGB(static_cast<BYTE>(t.Red >> 8), static_cast<BYTE>(t.Green >> 8),
                   static_cast<BYTE>(t.Blue >> 8));
    };
    std::vector<std::array<ULONG, 3>> tris;
    if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto* t = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG i = 0; i < nm; ++i)
            tris.push_back({t[i].Vertex1, t[i].Vertex2, t[i].Vertex3});
    } else if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
        // Rectangles are filled as two triangles with the corner colours they imply.
        const auto* r = static_cast<const GRADIENT_RECT*>(mesh);
        for (ULONG i = 0; i < nm; ++i) {
            if (r[i].UpperLeft >= nv || r[i].LowerRight >= nv) return FALSE;
        }
        std::vector<TRIVERTEX> extra(v, v + nv);
        for (ULONG i = 0; i < nm; ++i) {
            const TRIVERTEX a = v[r[i].UpperLeft], b = v[r[i].LowerRight];
            // Each rectangle gains a top-right corner c1 at (b.x, a.y) and a bottom-left corner c2
            // at (a.x, b.y). Horizontal mode gives c1 b's colour and c2 a's, so colour changes
            // along x; vertical mode swaps them.
            TRIVERTEX c1 = mode == GRADIENT_FILL_RECT_H ? b : a,
                      c2 = mode == GRADIENT_FILL_RECT_H ? a : b;
            c1.x = b.x;
            c1.y = a.y;
            c2.x = a.x;
            c2.y = b.y;
            const auto k = static_cast<ULONG>(extra.size());
            extra.push_back(c1);
            extra.push_back(c2);
            tris.push_back({r[i].UpperLeft, k, r[i].LowerRight});
            tris.push_back({r[i].UpperLeft, r[i].LowerRight, k + 1});
        }
        // The metafile sink is detached while the triangles are drawn, so the rectangle call is
        // recorded once and not again as triangles.
        const bool saved = dc->meta != nullptr;
        std::unique_ptr<MetaSink> hold;
        if (saved) hold = std::move(dc->meta);
        std::vector<GRADIENT_TRIANGLE> gt;
        for (auto& tri : tris)
            gt.push_back({tri[0], tri[1], tri[2]});
        const BOOL ok = GradientFill(hdc, extra.data(), static_cast<ULONG>(extra.size()), gt.data(),
                                     static_cast<ULONG>(gt.size()), GRADIENT_FILL_TRIANGLE);
        if (saved) dc->meta = std::move(hold);
        return ok;
    } else {
        return FALSE;
    }
    // Every vertex index must name a given vertex, or the call fails before anything is drawn.
    for (const auto& tri : tris)
        if (tri[0] >= nv || tri[1] >= nv || tri[2] >= nv) return FALSE;
    VectorDevice* vec = vectorOf(*dc);
    RasterTarget t;
    // Raster painting needs no vector device and a successful beginRaster; a failure leaves the
    // loop to skip every triangle.
    const bool raster = !vec && beginRaster(*dc, t);
    const CoverageWindow window(rasterWindow(*dc));
    if (vec) vec->clip(deviceClip(*dc));
    for (const auto& tri : tris) {
        PointD p[3];
        COLORREF c[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = toDevice(*dc, v[tri[k]].x, v[tri[k]].y);
            c[k] = colourOf(v[tri[k]]);
        }
        if (vec) {
            vec->gradient(p, c);
            continue;
        }
        if (!raster) continue;
        Coverage cov;
        polygonCoverage({p[0], p[1], p[2]}, {3}, false, cov);
        // Twice the signed area; triangles too thin to weigh are skipped.
        const double det =
            (p[1].y - p[2].y) * (p[0].x - p[2].x) + (p[2].x - p[1].x) * (p[0].y - p[2].y);
        if (std::abs(det) < 1e-12) continue;
        for (int k = 0; k < cov.rowCount(); ++k) {
            const int y = cov.top() + k;
            std::vector<Span> spans;
            intersectSpans(cov.rowAt(k), t.clip.row(y), spans);
            for (const Span& s : spans)
                for (int x = s.x0; x < s.x1; ++x) {
                    // Barycentric weights at the whole-number pixel position blend the three
                    // corner colours, clamped to 0..255.
                    const double w0 =
                        ((p[1].y - p[2].y) * (x - p[2].x) + (p[2].x - p[1].x) * (y - p[2].y)) / det;
                    const double w1 =
                        ((p[2].y - p[0].y) * (x - p[2].x) + (p[0].x - p[2].x) * (y - p[2].y)) / det;
                    const double w2 = 1 - w0 - w1;
                    auto mix = [&](BYTE (*ch)(COLORREF)) {
                        const double val = w0 * ch(c[0]) + w1 * ch(c[1]) + w2 * ch(c[2]);
                        return static_cast<BYTE>(std::clamp(val, 0.0, 255.0));
                    };
                    Paint px = solidPaint(*dc, RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue)),
                                          R2_COPYPEN);
                    paintPixel(t, x, y, px);
                }
        }
    }
    if (raster) endRaster(*dc);
    return TRUE;
}

}  // namespace win
