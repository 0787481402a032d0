// Device contexts: creation, state, saving, device facts and the logical to
// device mapping.

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"
#include "platform/gdi/surface_dc.h"

namespace win {
namespace gdi {

// The result applies f first and this mapping second, with x' = m11·x + m21·y + dx and y' = m12·x
// + m22·y + dy. Example: this mapping is a shift of dx=5 and f is a scale of m11=2. The result has
// m11=2 and dx=5, so x=1 goes to 7.
Affine Affine::after(const Affine& f) const {
    Affine m;
    m.m11 = f.m11 * m11 + f.m12 * m21;
    m.m12 = f.m11 * m12 + f.m12 * m22;
    m.m21 = f.m21 * m11 + f.m22 * m21;
    m.m22 = f.m21 * m12 + f.m22 * m22;
    m.dx = f.dx * m11 + f.dy * m21 + dx;
    m.dy = f.dx * m12 + f.dy * m22 + dy;
    return m;
}

// A singular mapping (determinant 0) returns a default-constructed Affine. Example: scale 2 with
// dx=10 inverts to m11=0.5 and dx=-5.
Affine Affine::inverse() const {
    const double det = m11 * m22 - m12 * m21;
    Affine r;
    if (det == 0) return r;
    r.m11 = m22 / det;
    r.m12 = -m12 / det;
    r.m21 = -m21 / det;
    r.m22 = m11 / det;
    r.dx = -(dx * r.m11 + dy * r.m21);
    r.dy = -(dx * r.m12 + dy * r.m22);
    return r;
}

// The square root of the area factor. Scales of 2 and 8 give 4.
double Affine::scale() const {
    return std::sqrt(std::abs(m11 * m22 - m12 * m21));
}

namespace {

// A single function-local instance, shared by screenInfo and GetScreenMetrics and replaced by
// SetScreenMetrics.
ScreenMetrics& screen() {
    static ScreenMetrics m;
    return m;
}

// Null until SetSystemColourSource installs a lookup.
SystemColourSource& sysColours() {
    static SystemColourSource s = nullptr;
    return s;
}

}  // namespace

DeviceInfo screenInfo() {
    DeviceInfo i;
    const ScreenMetrics& m = screen();
    i.horzRes = m.width;
    i.vertRes = m.height;
    i.dpiX = i.dpiY = m.dpi;
    // Physical size comes from pixels and dpi. For example, 1920 pixels at 96 dpi gives 508 mm.
    i.horzSizeMm = static_cast<int>(std::lround(m.width * 25.4 / m.dpi));
    i.vertSizeMm = static_cast<int>(std::lround(m.height * 25.4 / m.dpi));
    return i;
}

COLORREF systemColour(int index) {
    // An installed source answers every index. The built-in table only covers 0–30, and other
    // indexes give 0.
    if (sysColours()) return sysColours()(index);
    // Classic defaults until the window manager installs its table.
    static const COLORREF table[31] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
        RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
        RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
        RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
        RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240),
        RGB(192, 192, 192), RGB(49, 106, 197),  RGB(212, 208, 200)};
    return index >= 0 && index < 31 ? table[index] : 0;
}

DeviceContext::~DeviceContext() = default;

// Memory DCs draw into their selected bitmap's surface. DC kinds other than surface and memory
// have no raster target.
Surface* DeviceContext::target() {
    if (kind == DcKind::Surface) return surface;
    if (kind == DcKind::Memory && st.bitmap) return &st.bitmap->surface;
    return nullptr;
}

// The map mode sets the scale, and the offset makes windowOrg land on viewportOrg. MM_LOENGLISH at
// 96 dpi gives sx=0.96 and sy=-0.96, so one inch (100 units) is 96 pixels with y pointing up. A
// zero window extent is treated as 1.
Affine DeviceContext::pageTransform() const {
    Affine p;
    double sx = 1, sy = 1;
    switch (st.mapMode) {
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = static_cast<double>(st.viewportExt.cx) / (st.windowExt.cx ? st.windowExt.cx : 1);
            sy = static_cast<double>(st.viewportExt.cy) / (st.windowExt.cy ? st.windowExt.cy : 1);
            break;
        case MM_LOMETRIC:
            sx = info.dpiX / 254.0;
            sy = -info.dpiY / 254.0;
            break;
        case MM_HIMETRIC:
            sx = info.dpiX / 2540.0;
            sy = -info.dpiY / 2540.0;
            break;
        case MM_LOENGLISH:
            sx = info.dpiX / 100.0;
            sy = -info.dpiY / 100.0;
            break;
        case MM_HIENGLISH:
            sx = info.dpiX / 1000.0;
            sy = -info.dpiY / 1000.0;
            break;
        case MM_TWIPS:
            sx = info.dpiX / 1440.0;
            sy = -info.dpiY / 1440.0;
            break;
        default:
            break;
    }
    p.m11 = sx;
    p.m22 = sy;
    // device = viewportOrg + (logical − windowOrg) × scale.
    p.dx = st.viewportOrg.x - st.windowOrg.x * sx;
    p.dy = st.viewportOrg.y - st.windowOrg.y * sy;
    return p;
}

Affine DeviceContext::fullTransform() const {
    Affine m = pageTransform();
    // The order is world (GM_ADVANCED only), then page, then `base`.
    if (st.graphicsMode == GM_ADVANCED) m = m.after(st.world);
    return base.after(m);
}

std::unique_ptr<DeviceContext> newContext(DcKind kind, const DeviceInfo& info) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    dc->info = info;
    initDefaultState(dc->st);
    return dc;
}

}  // namespace gdi

using namespace gdi;

HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT* clip) {
    // A null surface gives no DC. Without a clip, `visible` keeps its default.
    if (!surface) return nullptr;
    auto dc = newContext(DcKind::Surface, screenInfo());
    dc->surface = surface;
    dc->origin = origin;
    if (clip) dc->visible = Region::rect(clip->left, clip->top, clip->right, clip->bottom);
    return registerDc(std::move(dc));
}

BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin, const RECT* clip) {
    DeviceContext* dc = findDc(hdc);
    // Only surface DCs have an origin to move. A null clip resets the visible region.
    if (!dc || dc->kind != DcKind::Surface) return FALSE;
    dc->origin = origin;
    if (clip)
        dc->visible = Region::rect(clip->left, clip->top, clip->right, clip->bottom);
    else
        dc->visible.reset();
    return TRUE;
}

BOOL SetSurfaceDCVisibleRegion(HDC hdc, HRGN region) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    // Applies to any DC kind. A null region clears `metaClip`.
    if (!region) {
        dc->metaClip.reset();
        return TRUE;
    }
    auto r = findAs<RegionObject>(region);
    if (!r) return FALSE;
    dc->metaClip = r->region;
    return TRUE;
}

Surface* GetDCSurface(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->target() : nullptr;
}

POINT GetDCOrigin(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->origin : POINT{};
}

void SetScreenMetrics(const ScreenMetrics& metrics) {
    screen() = metrics;
}
ScreenMetrics GetScreenMetrics() {
    return screen();
}
void SetSystemColourSource(SystemColourSource source) {
    sysColours() = source;
}

HDC CreateCompatibleDC(HDC hdc) {
    DeviceInfo info = screenInfo();
    // With no DC given, the new DC takes the screen's facts. Otherwise it copies the other DC's
    // facts and reports a raster display unless that DC is a raster printer. An unknown handle
    // gives null.
    if (hdc) {
        DeviceContext* other = findDc(hdc);
        if (!other) return nullptr;
        info = other->info;
        if (info.technology != DT_RASPRINTER) info.technology = DT_RASDISPLAY;
    }
    auto dc = newContext(DcKind::Memory, info);
    // Starts with defaultBitmap selected, so target() has a surface from the start.
    dc->st.bitmap = defaultBitmap();
    return registerDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    // Printer DCs abort their job before the handle is forgotten.
    if (dc->kind == DcKind::Printer) abortPrinterOnDelete(*dc);
    forgetDc(hdc);
    return TRUE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    // The metafile records the save before the state is pushed. The new depth is returned, 1 for
    // the first save.
    if (dc->meta) dc->meta->value(MetaOp::SaveDc, 0);
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int which) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    const int n = static_cast<int>(dc->saved.size());
    // A negative value counts back from the newest save. With n=3, -1 is level 3. Level 2 is
    // recorded as the relative -2. That level's state is restored and it is dropped along with
    // every save above it.
    const int level = which < 0 ? n + which + 1 : which;
    if (level < 1 || level > n) return FALSE;
    if (dc->meta) dc->meta->value(MetaOp::RestoreDc, which < 0 ? which : level - n - 1);
    dc->st = dc->saved[static_cast<std::size_t>(level - 1)];
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    const DeviceInfo& i = dc->info;
    switch (index) {
        case DRIVERVERSION:
            return 0x4000;
        case TECHNOLOGY:
            // Metafile DCs report a metafile whatever their stored facts say. Unlisted indexes
            // give 0.
            return dc->kind == DcKind::EnhMetafile || dc->kind == DcKind::Metafile ? DT_METAFILE
                                                                                   : i.technology;
        case HORZSIZE:
            return i.horzSizeMm;
        case VERTSIZE:
            return i.vertSizeMm;
        case HORZRES:
            return i.horzRes;
        case VERTRES:
            return i.vertRes;
        case BITSPIXEL:
            return i.bitsPixel;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
            return -1;
        case NUMFONTS:
            return 0;
        case NUMCOLORS:
            return i.numColors;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
        case LOGPIXELSX:
            return i.dpiX;
        case LOGPIXELSY:
            return i.dpiY;
        case SIZEPALETTE:
            return 0;
        case COLORRES:
            return 24;
        case PHYSICALWIDTH:
            return i.physicalWidth;
        case PHYSICALHEIGHT:
            return i.physicalHeight;
        case PHYSICALOFFSETX:
            return i.physicalOffsetX;
        case PHYSICALOFFSETY:
            return i.physicalOffsetY;
        case SHADEBLENDCAPS:
            return 0;
        default:
            return 0;
    }
}

// ---- modes ----------------------------------------------------------------

#define PELK_DC_OR(result)           \
    DeviceContext* dc = findDc(hdc); \
    if (!dc) return result

int SetROP2(HDC hdc, int rop2) {
    PELK_DC_OR(0);
    // Values out of range change nothing and return 0. Otherwise the previous mode is returned.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetRop2, rop2);
    return std::exchange(dc->st.rop2, rop2);
}
int GetROP2(HDC hdc) {
    PELK_DC_OR(0);
    return dc->st.rop2;
}
int SetPolyFillMode(HDC hdc, int mode) {
    PELK_DC_OR(0);
    if (mode != ALTERNATE && mode != WINDING) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetPolyFillMode, mode);
    return std::exchange(dc->st.polyFillMode, mode);
}
int GetPolyFillMode(HDC hdc) {
    PELK_DC_OR(0);
    return dc->st.polyFillMode;
}
int SetStretchBltMode(HDC hdc, int mode) {
    PELK_DC_OR(0);
    // Any value is accepted and recorded without a check.
    if (dc->meta) dc->meta->value(MetaOp::SetStretchBltMode, mode);
    return std::exchange(dc->st.stretchMode, mode);
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    PELK_DC_OR(FALSE);
    if (old) *old = dc->st.brushOrg;
    if (dc->meta) dc->meta->point(MetaOp::SetBrushOrg, x, y);
    dc->st.brushOrg = {x, y};
    return TRUE;
}
int SetArcDirection(HDC hdc, int direction) {
    PELK_DC_OR(0);
    if (direction != AD_CLOCKWISE && direction != AD_COUNTERCLOCKWISE) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetArcDirection, direction);
    return std::exchange(dc->st.arcDirection, direction);
}
UINT SetTextAlign(HDC hdc, UINT align) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return GDI_ERROR;
    if (dc->meta) dc->meta->value(MetaOp::SetTextAlign, static_cast<int>(align));
    return std::exchange(dc->st.textAlign, align);
}
UINT GetTextAlign(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc ? dc->st.textAlign : GDI_ERROR;
}
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    PELK_DC_OR(CLR_INVALID);
    if (dc->meta) dc->meta->value(MetaOp::SetTextColor, static_cast<int>(color));
    return std::exchange(dc->st.textColor, color);
}
COLORREF GetTextColor(HDC hdc) {
    PELK_DC_OR(CLR_INVALID);
    return dc->st.textColor;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    PELK_DC_OR(CLR_INVALID);
    if (dc->meta) dc->meta->value(MetaOp::SetBkColor, static_cast<int>(color));
    return std::exchange(dc->st.bkColor, color);
}
COLORREF GetBkColor(HDC hdc) {
    PELK_DC_OR(CLR_INVALID);
    return dc->st.bkColor;
}
int SetBkMode(HDC hdc, int mode) {
    PELK_DC_OR(0);
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetBkMode, mode);
    return std::exchange(dc->st.bkMode, mode);
}
int GetBkMode(HDC hdc) {
    PELK_DC_OR(0);
    return dc->st.bkMode;
}

// ---- coordinate spaces -------------------------------------------------------

int SetMapMode(HDC hdc, int mode) {
    PELK_DC_OR(0);
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetMapMode, mode);
    const int old = dc->st.mapMode;
    dc->st.mapMode = mode;
    // Fixed modes reset both extents to 1,1, which pageTransform never reads for them. A later
    // switch to a scalable mode therefore starts from unit extents.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
        dc->st.windowExt = {1, 1};
        dc->st.viewportExt = {1, 1};
    }
    return old;
}
int GetMapMode(HDC hdc) {
    PELK_DC_OR(0);
    return dc->st.mapMode;
}

namespace {

bool scalable(const DeviceContext& dc) {
    // Only these two modes honour window and viewport extents.
    return dc.st.mapMode == MM_ISOTROPIC || dc.st.mapMode == MM_ANISOTROPIC;
}

// Scales an extent by xn / xd and yn / yd, reckoned in 64 bits; an extent
// that would leave the int range or become 0 is refused and left as it was.
BOOL scaleExtent(SIZE& ext, int xn, int xd, int yn, int yd) {
    // 64-bit arithmetic keeps ext × xn from overflowing, and the division truncates toward zero.
    // Example: cx=1000 scaled by 3/7 gives 428, but cy=1 scaled by 1/2 gives 0 and is refused.
    const std::int64_t cx = std::int64_t{ext.cx} * xn / xd, cy = std::int64_t{ext.cy} * yn / yd;
    auto fits = [](std::int64_t v) { return v != 0 && v >= INT_MIN && v <= INT_MAX; };
    if (!fits(cx) || !fits(cy)) return FALSE;
    ext = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
    return TRUE;
}

void setPoint(DeviceContext& dc, POINT& field, MetaOp op, int x, int y, POINT* old) {
    // The old value is reported before the record is made and the field changes.
    if (old) *old = field;
    if (dc.meta) dc.meta->point(op, x, y);
    field = {x, y};
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
    PELK_DC_OR(FALSE);
    setPoint(*dc, dc->st.windowOrg, MetaOp::SetWindowOrg, x, y, old);
    return TRUE;
}
BOOL GetWindowOrgEx(HDC hdc, POINT* p) {
    PELK_DC_OR(FALSE);
    if (p) *p = dc->st.windowOrg;
    return TRUE;
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    PELK_DC_OR(FALSE);
    setPoint(*dc, dc->st.viewportOrg, MetaOp::SetViewportOrg, x, y, old);
    return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, POINT* p) {
    PELK_DC_OR(FALSE);
    if (p) *p = dc->st.viewportOrg;
    return TRUE;
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
    PELK_DC_OR(FALSE);
    return SetViewportOrgEx(hdc, dc->st.viewportOrg.x + dx, dc->st.viewportOrg.y + dy, old);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old) {
    PELK_DC_OR(FALSE);
    return SetWindowOrgEx(hdc, dc->st.windowOrg.x + dx, dc->st.windowOrg.y + dy, old);
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old) {
    PELK_DC_OR(FALSE);
    // In fixed modes the call succeeds, is recorded and changes nothing. Scalable modes refuse
    // zero extents.
    if (old) *old = dc->st.windowExt;
    if (dc->meta) dc->meta->point(MetaOp::SetWindowExt, x, y);
    if (!scalable(*dc)) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    dc->st.windowExt = {x, y};
    return TRUE;
}
BOOL GetWindowExtEx(HDC hdc, SIZE* s) {
    PELK_DC_OR(FALSE);
    if (s) *s = dc->st.windowExt;
    return TRUE;
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old) {
    PELK_DC_OR(FALSE);
    if (old) *old = dc->st.viewportExt;
    if (dc->meta) dc->meta->point(MetaOp::SetViewportExt, x, y);
    if (!scalable(*dc)) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    dc->st.viewportExt = {x, y};
    return TRUE;
}
BOOL GetViewportExtEx(HDC hdc, SIZE* s) {
    PELK_DC_OR(FALSE);
    if (s) *s = dc->st.viewportExt;
    return TRUE;
}
BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, SIZE* old) {
    PELK_DC_OR(FALSE);
    if (old) *old = dc->st.viewportExt;
    // Zero denominators are refused before anything is recorded.
    if (xd == 0 || yd == 0) return FALSE;
    if (dc->meta) dc->meta->scale(MetaOp::ScaleViewportExt, xn, xd, yn, yd);
    if (!scalable(*dc)) return TRUE;
    return scaleExtent(dc->st.viewportExt, xn, xd, yn, yd);
}
BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, SIZE* old) {
    PELK_DC_OR(FALSE);
    if (old) *old = dc->st.windowExt;
    if (xd == 0 || yd == 0) return FALSE;
    if (dc->meta) dc->meta->scale(MetaOp::ScaleWindowExt, xn, xd, yn, yd);
    if (!scalable(*dc)) return TRUE;
    return scaleExtent(dc->st.windowExt, xn, xd, yn, yd);
}
int SetGraphicsMode(HDC hdc, int mode) {
    PELK_DC_OR(0);
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
    // Leaving the advanced mode needs the identity transform.
    if (mode == GM_COMPATIBLE && !dc->st.world.isIdentityLinear()) return 0;
    // Together with the check above, leaving the advanced mode requires an exact identity world
    // transform, offsets included.
    if (mode == GM_COMPATIBLE && (dc->st.world.dx != 0 || dc->st.world.dy != 0)) return 0;
    if (dc->meta) dc->meta->value(MetaOp::SetGraphicsMode, mode);
    return std::exchange(dc->st.graphicsMode, mode);
}
int GetGraphicsMode(HDC hdc) {
    PELK_DC_OR(0);
    return dc->st.graphicsMode;
}
BOOL SetWorldTransform(HDC hdc, const XFORM* xf) {
    PELK_DC_OR(FALSE);
    if (!xf || dc->st.graphicsMode != GM_ADVANCED) return FALSE;
    if (dc->meta) dc->meta->transform(*xf, 0);
    // XFORM fields map in order to m11, m12, m21, m22, dx and dy.
    dc->st.world = {xf->eM11, xf->eM12, xf->eM21, xf->eM22, xf->eDx, xf->eDy};
    return TRUE;
}
BOOL GetWorldTransform(HDC hdc, XFORM* xf) {
    PELK_DC_OR(FALSE);
    if (!xf) return FALSE;
    const Affine& w = dc->st.world;
    *xf = {static_cast<FLOAT>(w.m11), static_cast<FLOAT>(w.m12), static_cast<FLOAT>(w.m21),
           static_cast<FLOAT>(w.m22), static_cast<FLOAT>(w.dx),  static_cast<FLOAT>(w.dy)};
    return TRUE;
}
BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode) {
    PELK_DC_OR(FALSE);
    if (dc->st.graphicsMode != GM_ADVANCED) return FALSE;
    Affine m;
    // MWT_IDENTITY ignores xf, so a null pointer is allowed there.
    if (mode != MWT_IDENTITY) {
        if (!xf) return FALSE;
        m = {xf->eM11, xf->eM12, xf->eM21, xf->eM22, xf->eDx, xf->eDy};
    }
    if (dc->meta) dc->meta->transform(xf ? *xf : XFORM{}, mode);
    switch (mode) {
        case MWT_IDENTITY:
            dc->st.world = Affine{};
            break;
        case MWT_LEFTMULTIPLY:
            // Left multiply makes m act first, before the existing world transform. Right multiply
            // makes it act after.
            dc->st.world = dc->st.world.after(m);
            break;
        case MWT_RIGHTMULTIPLY:
            dc->st.world = m.after(dc->st.world);
            break;
        default:
            // Unknown modes return FALSE and leave the world transform unchanged.
            return FALSE;
    }
    return TRUE;
}
BOOL LPtoDP(HDC hdc, POINT* pts, int count) {
    PELK_DC_OR(FALSE);
    const Affine m = dc->fullTransform();
    // pts must hold count entries. Each point is rounded to its nearest pixel, and a count of 0 or
    // less changes nothing.
    for (int i = 0; i < count; ++i) {
        double x, y;
        m.apply(pts[i].x, pts[i].y, x, y);
        const PointI p = nearestPixel({x, y});
        pts[i] = {p.x, p.y};
    }
    return TRUE;
}
BOOL DPtoLP(HDC hdc, POINT* pts, int count) {
    PELK_DC_OR(FALSE);
    // A singular mapping inverts to a default-constructed Affine.
    const Affine m = dc->fullTransform().inverse();
    for (int i = 0; i < count; ++i) {
        double x, y;
        m.apply(pts[i].x, pts[i].y, x, y);
        const PointI p = nearestPixel({x, y});
        pts[i] = {p.x, p.y};
    }
    return TRUE;
}

BOOL GdiGradientFillAvailable() {
    // Reported available unconditionally.
    return TRUE;
}

}  // namespace win
