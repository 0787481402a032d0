/*
 * Turns a decoded MetaCall into the matching drawing call on a context. argsOf sorts an op into an
 * argument group by comparing it with the last op of each group in MetaOp's declared order.
 * playCall switches on that group, reads only the MetaCall fields the group uses, and passes them
 * to a helper that switches on the op itself. The file also copies the eight font flag bytes
 * between a LOGFONTA and a record, and builds a pattern brush from pixels through a short-lived
 * bitmap.
 */
#include "platform/gdi/metafile_calls.h"

namespace win::gdi {

// Each test compares against the last op of a group, so the grouping depends on the order of
// MetaOp's enumerators. An op added inside the wrong range falls into the neighbouring group, and
// every op past Chord is treated as a point list.
MetaArgs argsOf(MetaOp op) {
    if (op <= MetaOp::SetGraphicsMode) return MetaArgs::Value;
    if (op <= MetaOp::SetBrushOrg) return MetaArgs::Point;
    if (op <= MetaOp::ScaleWindowExt) return MetaArgs::Scale;
    if (op <= MetaOp::ExcludeClip) return MetaArgs::Rect;
    if (op <= MetaOp::Chord) return MetaArgs::Arc;
    return MetaArgs::Points;
}

namespace {

// Value-group ops that this switch does not name, such as SetGraphicsMode, fall to the default
// case and are ignored.
void playValue(HDC hdc, MetaOp op, int v) {
    switch (op) {
        case MetaOp::SetMapMode:
            SetMapMode(hdc, v);
            break;
        case MetaOp::SetBkMode:
            SetBkMode(hdc, v);
            break;
        case MetaOp::SetRop2:
            SetROP2(hdc, v);
            break;
        case MetaOp::SetPolyFillMode:
            SetPolyFillMode(hdc, v);
            break;
        case MetaOp::SetTextAlign:
            SetTextAlign(hdc, static_cast<UINT>(v));
            break;
        case MetaOp::SetTextColor:
            SetTextColor(hdc, static_cast<COLORREF>(v));
            break;
        case MetaOp::SetBkColor:
            SetBkColor(hdc, static_cast<COLORREF>(v));
            break;
        case MetaOp::SetStretchBltMode:
            SetStretchBltMode(hdc, v);
            break;
        case MetaOp::SetArcDirection:
            SetArcDirection(hdc, v);
            break;
        case MetaOp::SaveDc:
            // SaveDC takes no argument, so the value decoded for this op is ignored.
            SaveDC(hdc);
            break;
        case MetaOp::RestoreDc:
            // The value goes straight to RestoreDC, so a negative value restores relative to the
            // most recent save rather than naming a saved level.
            RestoreDC(hdc, v);
            break;
        default:
            break;  // the graphics mode is the player's
    }
}

void playPoint(HDC hdc, MetaOp op, int x, int y) {
    switch (op) {
        case MetaOp::SetWindowOrg:
            // The previous origin or extent that the Ex calls can report is discarded by passing
            // nullptr.
            SetWindowOrgEx(hdc, x, y, nullptr);
            break;
        case MetaOp::SetWindowExt:
            SetWindowExtEx(hdc, x, y, nullptr);
            break;
        case MetaOp::SetViewportOrg:
            SetViewportOrgEx(hdc, x, y, nullptr);
            break;
        case MetaOp::SetViewportExt:
            SetViewportExtEx(hdc, x, y, nullptr);
            break;
        case MetaOp::MoveTo:
            MoveToEx(hdc, x, y, nullptr);
            break;
        case MetaOp::LineTo:
            LineTo(hdc, x, y);
            break;
        case MetaOp::OffsetClip:
            OffsetClipRgn(hdc, x, y);
            break;
        case MetaOp::SetBrushOrg:
            SetBrushOrgEx(hdc, x, y, nullptr);
            break;
        default:
            break;
    }
}

void playRect(HDC hdc, MetaOp op, const RECT& r) {
    switch (op) {
        case MetaOp::Rectangle:
            Rectangle(hdc, r.left, r.top, r.right, r.bottom);
            break;
        case MetaOp::Ellipse:
            Ellipse(hdc, r.left, r.top, r.right, r.bottom);
            break;
        case MetaOp::IntersectClip:
            IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
            break;
        case MetaOp::ExcludeClip:
            ExcludeClipRect(hdc, r.left, r.top, r.right, r.bottom);
            break;
        default:
            break;
    }
}

// Ops other than Polygon and Polyline are drawn with PolylineTo, which starts at the current
// position and moves it to the last point.
void playPoints(HDC hdc, MetaOp op, const std::vector<POINT>& pts) {
    const int n = static_cast<int>(pts.size());
    if (op == MetaOp::Polygon)
        Polygon(hdc, pts.data(), n);
    else if (op == MetaOp::Polyline)
        Polyline(hdc, pts.data(), n);
    else
        PolylineTo(hdc, pts.data(), static_cast<DWORD>(n));
}

}  // namespace

void playCall(HDC hdc, const MetaCall& c) {
    const int* v = c.values;
    const RECT& r = c.rect;
    switch (argsOf(c.op)) {
        case MetaArgs::Value:
            return playValue(hdc, c.op, v[0]);
        case MetaArgs::Point:
            return playPoint(hdc, c.op, v[0], v[1]);
        case MetaArgs::Scale:
            // The Scale group holds two ops; values are xn, xd, yn, yd in the order that both
            // Scale*ExtEx calls take them.
            if (c.op == MetaOp::ScaleViewportExt)
                ScaleViewportExtEx(hdc, v[0], v[1], v[2], v[3], nullptr);
            else
                ScaleWindowExtEx(hdc, v[0], v[1], v[2], v[3], nullptr);
            return;
        case MetaArgs::Rect:
            return playRect(hdc, c.op, r);
        case MetaArgs::Arc: {
            // The three functions share one signature, so one is picked and called once; an
            // Arc-group op that is neither Arc nor Pie is drawn as Chord.
            auto fn = c.op == MetaOp::Arc ? Arc : c.op == MetaOp::Pie ? Pie : Chord;
            fn(hdc, r.left, r.top, r.right, r.bottom, c.start.x, c.start.y, c.end.x, c.end.y);
            return;
        }
        case MetaArgs::Points:
            return playPoints(hdc, c.op, c.points);
    }
}

// Reads exactly eight bytes in LOGFONTA field order, so the caller must make sure all eight exist.
void readFontFlags(const std::uint8_t* b, LOGFONTA& lf) {
    lf.lfItalic = b[0];
    lf.lfUnderline = b[1];
    lf.lfStrikeOut = b[2];
    lf.lfCharSet = b[3];
    lf.lfOutPrecision = b[4];
    lf.lfClipPrecision = b[5];
    lf.lfQuality = b[6];
    lf.lfPitchAndFamily = b[7];
}

// Writes the same eight fields in the same order that readFontFlags reads, so a recorded font's
// flags survive playback.
void writeFontFlags(RecordBytes& out, const LOGFONTA& lf) {
    for (BYTE v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                   lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
        out.u8(v);
}

HBRUSH patternBrushOf(const Surface& pixels) {
    // The 32-bit bitmap is created without pixel data; its surface is assigned below. When
    // creation fails, null is returned.
    HBITMAP bm = CreateBitmap(pixels.width, pixels.height, 1, 32, nullptr);
    if (!bm) return nullptr;
    findAs<Bitmap>(bm)->surface = pixels;
    HBRUSH brush = CreatePatternBrush(bm);
    // The bitmap is deleted once the brush has been made from it, so the caller is left owning
    // only the brush.
    DeleteObject(bm);
    return brush;
}

}  // namespace win::gdi
