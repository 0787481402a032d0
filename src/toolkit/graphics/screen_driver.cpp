/*
 * Turns numbered device requests into screen drawing calls. YYGAPI drops requests when screen
 * output is off or the code is outside 1 to 40, and dispatch hands the rest out from the shared
 * graphics state and device parameter block. Device rows are flipped so that row 0 lands on the
 * target's bottom window row. Filled shapes go through the point buffer: loadShape cuts far-off
 * outlines in double precision before rounding them into it, and ScreenPolygon and ScreenPolyline
 * then read that buffer. ScaleDashTables fits dash lengths to resolution and pen width, and
 * ScreenSurfaceChanged puts raster mode, pen, font, dashes and palette back onto a new device
 * context.
 */
#include "base/whole_coordinate.h"
#include "toolkit/graphics/screen_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "toolkit/core/seams.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_primitives.h"
#include "toolkit/graphics/screen_text.h"

namespace tk {

using namespace screen;

namespace {

// Dash patterns by line style, on-off alternating, first entry drawn.
const std::vector<win::DWORD> kDashTables[8] = {
    {}, {1, 4}, {8, 6}, {1, 4, 8, 4}, {1, 4, 1, 4, 8, 4}, {8, 4, 4, 4}, {4, 4}, {8, 4, 4, 4, 4, 4}};

bool ntPlatform() {
    auto& nt = graphicsServices().ntPlatform;
    // When no platform service is set, the newer-platform paths are taken.
    return nt ? nt() : true;
}

int flipped(int y) {
    // With targetHeight 600, device row 0 becomes window row 599 and row 599 becomes 0.
    return graphicsState().targetHeight - 1 - y;
}

int tableRgb(int n) {
    int rgb = 0;
    ColourNumberRgb(n, rgb);
    return rgb;
}

void fillDeviceInfo() {
    DeviceInfo& info = screenDeviceInfo();
    const ScreenMetrics metrics = seams().screenMetrics ? seams().screenMetrics() : ScreenMetrics{};
    // Bits per plane and the total are both capped at 24: 1 plane at 32 bits gives 24, and 4
    // planes at 1 bit give 4.
    const int bits = std::min(metrics.planes * std::min(metrics.bitsPerPixel, 24), 24);
    auto& gradient = graphicsServices().gradientFillSupport;
    info.textAngleCapability = 360;
    info.styledVadiLines = ntPlatform() ? 2 : 1;
    // More than 256 colours counts as true colour: 24 bits gives 16777216 and sets 1, while 8 bits
    // gives exactly 256 and sets 0.
    info.trueColour = (1 << bits) > 256 ? 1 : 0;
    // Without a gradient service the value is 2.
    info.gradientFillAvailable = gradient ? gradient() : 2;
    info.deviceTextThreshold = 1.7e38f;
    info.lineStyleCount = 8;
    info.capabilities.assign(ScreenCapabilities);
    // Metafile targets clear capability 28 of the copied capability string.
    if (graphicsState().targetType == MetafileTarget) info.capabilities[28] = '0';
}

struct ShapePoint {
    double x, y;
};

// The part of a closed outline on the inner side of one border (the line
// where coordinate `along` of a point equals `at`; `below` keeps what lies
// under it).
std::vector<ShapePoint> cutAt(const std::vector<ShapePoint>& in, bool alongY, double at,
                              bool below) {
    std::vector<ShapePoint> out;
    const auto inside = [&](const ShapePoint& p) {
        const double v = alongY ? p.y : p.x;
        return below ? v <= at : v >= at;
    };
    // Each edge a to b, with the last point wrapping to the first, keeps a if it is inside and
    // adds the crossing point when the edge changes side. Cutting at x >= 0 with a (-2,0) and b
    // (2,4) gives t = 0.5 and adds (0,2).
    for (std::size_t i = 0; i < in.size(); ++i) {
        const ShapePoint& a = in[i];
        const ShapePoint& b = in[(i + 1) % in.size()];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const double va = alongY ? a.y : a.x, vb = alongY ? b.y : b.x;
            // This cannot divide by zero: aIn differs from bIn only when va differs from vb,
            // because inside() looks at that coordinate alone.
            const double t = (at - va) / (vb - va);
            out.push_back(alongY ? ShapePoint{a.x + t * (b.x - a.x), at}
                                 : ShapePoint{at, a.y + t * (b.y - a.y)});
        }
    }
    return out;
}

// Loads a filled shape's corners (device units) into the point buffer, y
// flipped. A shape reaching further beyond the target than the target's own
// size is first cut at a box that far round it, in double precision: held
// at the edge of the int range, a far corner would turn the edges that
// reach into the window, and the shape on the screen would not be the one
// the files show.
int loadShape(std::vector<ShapePoint> points) {
    const GraphicsState& g = graphicsState();
    // Width and height are at least 1, so the cutting box is never empty.
    const double w = std::max(1, g.targetWidth), h = std::max(1, g.targetHeight);
    // With width 800, x may run from -800 to 1600 before a cut is needed.
    const bool far = std::any_of(points.begin(), points.end(), [&](const ShapePoint& p) {
        return p.x < -w || p.x > 2 * w || p.y < -h || p.y > 2 * h;
    });
    // The four cuts run one after another, each on the previous result, so a corner beyond two
    // borders is cut twice.
    if (far) {
        points = cutAt(points, false, -w, false);
        points = cutAt(points, false, 2 * w, true);
        points = cutAt(points, true, -h, false);
        points = cutAt(points, true, 2 * h, true);
    }
    const int n = static_cast<int>(points.size());
    // The buffer is sized by the points left after cutting, which can differ from the input count.
    PointBufferAlloc(n);
    for (int i = 0; i < n; ++i) {
        const ShapePoint& p = points[static_cast<std::size_t>(i)];
        PointBufferSet(base::wholeCoordinate(p.x), flipped(base::wholeCoordinate(p.y)), i);
    }
    return n;
}

// The point arrays' first `count` points as a filled shape.
int loadPoints(int count) {
    const DevicePointArrays& a = devicePointArrays();
    // A count below 0 or above the array length is clamped, so a count of 0 loads an empty shape.
    const auto n = static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(a.x.size())));
    std::vector<ShapePoint> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = {a.x[i], a.y[i]};
    return loadShape(std::move(points));
}

// Loads `count` points of the given arrays into the point buffer, y flipped
// (one look at the state for the whole run: a curve brings thousands).
void loadLinePoints(int count) {
    const DevicePointArrays& a = devicePointArrays();
    const auto n = static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(a.x.size())));
    std::vector<win::POINT>& points = screen::primitives().points;
    points.resize(n);
    // flipped(0) is targetHeight - 1; subtracting each y from it matches flipped(y) but reads the
    // state only once.
    const int bottom = flipped(0);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = {base::wholeCoordinate(a.x[i]), bottom - base::wholeCoordinate(a.y[i])};
}

// The block's first `n` corners as a filled shape: a corner whose int was
// held at the edge of the int range is taken at its real.
int loadBlockPoints(int n) {
    const DeviceParameterBlock& b = deviceBlock();
    // Used only where a corner's int sits exactly at the limit magnitude; every other corner keeps
    // its int.
    const auto at = [](int whole, float real) {
        return std::abs(whole) == base::kWholeCoordinateLimit ? static_cast<double>(real)
                                                              : static_cast<double>(whole);
    };
    std::vector<ShapePoint> points;
    // Block corners are read from index 1 to n.
    for (int k = 1; k <= n; ++k)
        points.push_back({at(b.pixX[k], b.fx[k]), at(b.pixY[k], b.fy[k])});
    return loadShape(std::move(points));
}

// Start and end points of a pie or arc; when both fall on the same pixel
// and the sweep is small, the end moves one pixel so that the window system
// does not take it for a full ellipse.
void pieGeometry(int& cx, int& cy, int& rx, int& ry, win::POINT& start, win::POINT& end) {
    const DeviceParameterBlock& b = deviceBlock();
    cx = b.pixX[1];
    cy = flipped(b.pixY[1]);
    rx = base::wholeCoordinate(b.fx[2]);
    ry = base::wholeCoordinate(b.fy[2]);
    // The start point is taken at angle fx[3] and the end point at fy[3], both on the ellipse
    // centred at pixel 1 with radii fx[2] and fy[2].
    auto at = [&](float angle) {
        return win::POINT{b.pixX[1] + base::wholeCoordinate(b.fx[2] * std::cos(angle)),
                          flipped(b.pixY[1] + base::wholeCoordinate(b.fy[2] * std::sin(angle)))};
    };
    start = at(b.fx[3]);
    end = at(b.fy[3]);
    // The end moves only when both points round to the same pixel and |fy[4]| is at most 10.
    if (start.x != end.x || start.y != end.y || std::fabs(b.fy[4]) > 10.0f) return;
    // fx[4] is brought into 0 to 360 to pick the direction of the step: -30 becomes 330, which
    // moves the end to x+1, y-1.
    float a = std::fmod(b.fx[4], 360.0f);
    if (a < 0) a += 360.0f;
    if (a < 90.0f)
        end.x -= 1, end.y -= 1;
    else if (a < 180.0f)
        end.x -= 1, end.y += 1;
    else if (a < 270.0f)
        end.x += 1, end.y += 1;
    else
        end.x += 1, end.y -= 1;
}

void pieRequest(int code) {
    int cx = 0, cy = 0, rx = 0, ry = 0;
    win::POINT start{}, end{};
    pieGeometry(cx, cy, rx, ry, start, end);
    const GraphicsState& g = graphicsState();
    // Code 34 draws an arc; 13 and 14 draw pies with fill 3 (halftone) and 4 (solid).
    if (code == 34)
        ScreenArc(cx, cy, rx, ry, start, end, g.fillDensity, g.fillStyle);
    else
        ScreenPie(cx, cy, rx, ry, start, end, code - 10);
}

void clipRequest() {
    const GraphicsState& g = graphicsState();
    const bool whole = g.devIX1 == 0 && g.devIY1 == 0 && g.devIX2 == g.targetWidth - 1 &&
                       g.devIY2 == g.targetHeight - 1;
    // A full-target area outside a dialog field passes bottom -1, which leaves no clip region at
    // all. Otherwise the device rectangle is flipped, so its top comes from devIY2.
    if (g.targetType == DialogFieldTarget || !whole)
        ScreenClipRectangle(g.devIX1, flipped(g.devIY2), g.devIX2, flipped(g.devIY1));
    else
        ScreenClipRectangle(0, 0, 0, -1);
}

void lineWidthRequest() {
    const GraphicsState& g = graphicsState();
    int width = g.lineWidthScreen;
    if (g.targetType == MetafileTarget) {
        auto& pixels = graphicsServices().metafileSlotSize;
        auto& millimetres = graphicsServices().metafileSlotMillimetres;
        const TargetSize px = pixels ? pixels(g.targetId) : TargetSize{};
        const TargetSize mm = millimetres ? millimetres(g.targetId) : TargetSize{};
        // On a metafile the width is lineWidthMetafile × pixels / (10 × millimetres); for example
        // 5 × 2000 / (10 × 200) = 5. With no millimetre size it is 1.
        width = mm.width > 0 ? g.lineWidthMetafile * px.width / (10 * mm.width) : 1;
    }
    ScreenLineWidth(width);
}

void getPixelRequest() {
    DeviceParameterBlock& b = deviceBlock();
    if (graphicsState().targetType == MetafileTarget) {
        // The answer goes back in pixX[1], and -1 there means no pixel was read.
        b.pixX[1] = -1;
        return;
    }
    b.pixX[1] = ScreenGetPixel(b.pixX[1], flipped(b.pixY[1]));
}

void copyRequest() {
    const GraphicsState& g = graphicsState();
    if (g.targetType == MetafileTarget) return;
    const DeviceParameterBlock& b = deviceBlock();
    // The source spans pixY[1] to pixY[2] inclusive, and its copy starts at row pixY[3]. The
    // destination's window top is the flip of its highest device row: with rows 10 to 19 and
    // pixY[3] 50, that is targetHeight - 1 - 59.
    ScreenCopyRectangle(b.pixX[1], flipped(b.pixY[2]), b.pixX[3],
                        g.targetHeight - 1 - (b.pixY[3] + b.pixY[2] - b.pixY[1]),
                        b.pixX[2] - b.pixX[1] + 1, b.pixY[2] - b.pixY[1] + 1, b.value != 0,
                        tableRgb(0));
}

// The image fills the integer device area; on a page turned by 90 or 270
// degrees the loader turns it and needs the swapped rectangle.
void imageRequest() {
    const GraphicsState& g = graphicsState();
    const DeviceParameterBlock& b = deviceBlock();
    ImageRequest r;
    r.rotation = g.pageRotation;
    // Swapping the rectangle happens only on the newer platform.
    const bool turned = ntPlatform() && (g.pageRotation == 90 || g.pageRotation == 270);
    r.left = turned ? g.devIY1 : g.devIX1;
    r.right = turned ? g.devIY2 : g.devIX2;
    r.top = flipped(turned ? g.devIX2 : g.devIY2);
    r.bottom = flipped(turned ? g.devIX1 : g.devIY1);
    const int h = g.targetHeight;
    // Other rotations keep the request's default offsets.
    switch (g.pageRotation) {
        case 90:
            r.offsetX = g.devIX1 + g.devIX2 - h, r.offsetY = h;
            break;
        case 180:
            r.offsetX = g.devIX1 + g.devIX2, r.offsetY = 2 * h - g.devIY2 - g.devIY1;
            break;
        case 270:
            r.offsetX = h, r.offsetY = h - g.devIY2 - g.devIY1;
            break;
        default:
            break;
    }
    r.pixX1 = b.pixX[1], r.pixY1 = b.pixY[1], r.value = b.value, r.count = b.count;
    r.file = deviceTextBuffer().trimmed();
    // Without the image service nothing is drawn.
    if (auto& load = graphicsServices().imageFileToDC) load(r);
}

void shapeRequest(int code) {
    const DeviceParameterBlock& b = deviceBlock();
    switch (code) {
        case 4:
        case 5:
        case 6:
            // Code 4 draws an outline with fill 0; 5 and 6 map to fills 3 and 4.
            ScreenEllipse(b.pixX[1], flipped(b.pixY[1]), b.pixX[2], b.pixY[2], code,
                          code == 4 ? 0 : code - 2);
            break;
        case 7:
        case 8:
            // Across the shape codes, each even/odd pair maps onto fills 3 and 4: 7 and 8 use four
            // block corners, 11 and 12 use three, 9 and 10 draw a rectangle, and 15 and 16 take
            // count points from the arrays.
            ScreenPolygon(loadBlockPoints(4), code - 4);
            break;
        case 11:
        case 12:
            ScreenPolygon(loadBlockPoints(3), code - 8);
            break;
        case 9:
        case 10:
            ScreenRectangle(b.pixX[1], flipped(b.pixY[2]), b.pixX[2], flipped(b.pixY[1]), code - 6);
            break;
        case 15:
        case 16:
            ScreenPolygon(loadPoints(b.count), code - 12);
            break;
        default:
            break;
    }
}

void dispatch(int code) {
    const GraphicsState& g = graphicsState();
    DeviceParameterBlock& b = deviceBlock();
    switch (code) {
        case 1:
            fillDeviceInfo();
            break;
        case 2:
            ScreenLine(b.pixX[1], flipped(b.pixY[1]), b.pixX[2], flipped(b.pixY[2]));
            break;
        case 3:
            ScreenSetColour(g.deviceColour, g.rgb);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 15:
        case 16:
            shapeRequest(code);
            break;
        case 13:
        case 14:
        case 34:
            pieRequest(code);
            break;
        case 17:
            ScreenClear(g.targetWidth, g.targetHeight, tableRgb(0));
            break;
        case 18:
            ScreenForgetFont();
            break;
        case 20:
            ScreenPrintRequest();
            break;
        case 21:
        case 33:
            ScreenFontRequest();
            break;
        case 22:
            ScreenTextRequest();
            break;
        case 23:
            copyRequest();
            break;
        case 24:
            clipRequest();
            break;
        case 25:
            ScreenTextExtentRequest();
            break;
        case 26:
            ScreenSetPixel(b.pixX[1], flipped(b.pixY[1]));
            break;
        case 27:
            ScreenDrawingMode(g.drawingMode);
            break;
        case 28:
            ScreenPaletteColourRequest();
            break;
        case 29:
            ScreenLineStyle(g.lineStyle);
            break;
        case 30:
            lineWidthRequest();
            break;
        case 31:
            getPixelRequest();
            break;
        case 32:
            // If count exceeds the arrays, the buffer holds fewer points than count, so
            // ScreenPolyline rejects it and draws nothing.
            loadLinePoints(b.count);
            ScreenPolyline(b.count);
            break;
        case 35:
            ScreenPaletteLoadRequest();
            break;
        case 38:
            imageRequest();
            break;
        case 40:
            ScreenGradientRequest();
            break;
        default:
            break;  // 19, 36, 37, 39 and unknown codes do nothing
    }
}

}  // namespace

void YYGAPI(int code) {
    if (graphicsState().screenOutput == 0 || code < 1 || code > 40) return;
    dispatch(code);
}

void ScaleDashTables() {
    PrimitiveState& p = primitives();
    // On other platforms the scaled tables stay as they are; while they are empty,
    // ScaledDashPattern falls back to the raw tables.
    if (!ntPlatform()) return;
    const ScreenMetrics metrics = seams().screenMetrics ? seams().screenMetrics() : ScreenMetrics{};
    // Without a reported resolution, 96 is used.
    const int s = metrics.logPixelsX > 0 ? metrics.logPixelsX : 96;
    // On a screen r equals s, so lengths stay as they are; on a metafile they are scaled to its
    // reference resolution.
    const int r = drawingSurface().metafile ? drawingSurface().referenceResolution : s;
    for (int style = 0; style < 8; ++style) {
        std::vector<win::DWORD>& scaled = p.scaledDashes[style];
        scaled.clear();
        for (std::size_t i = 0; i < kDashTables[style].size(); ++i) {
            // Style 2 {8,6} with r 300 and s 96 gives 25 and 18, since integer division drops the
            // fraction of 18.75.
            win::DWORD v =
                kDashTables[style][i] * static_cast<win::DWORD>(r) / static_cast<win::DWORD>(s);
            // Gaps grow by penWidth - 1 because the square end caps of the geometric pen stretch
            // each dash into the gap; with width 3, {25,18} becomes {25,20}.
            if (p.penWidth >= 2 && i % 2 == 1) v += static_cast<win::DWORD>(p.penWidth - 1);
            scaled.push_back(v);
        }
    }
}

std::vector<win::DWORD> ScaledDashPattern(int style) {
    if (style < 0 || style > 7) return {};
    const std::vector<win::DWORD>& scaled = primitives().scaledDashes[style];
    // Style 0 has an empty table and so yields an empty pattern.
    return scaled.empty() ? kDashTables[style] : scaled;
}

void ScreenSurfaceChanged() {
    PrimitiveState& p = primitives();
    win::HDC dc = drawingSurface().dc;
    if (!dc) return;
    // The halftone bitmap belongs to one device context and is redrawn for the new one.
    p.halftoneDirty = true;
    win::SetROP2(dc, p.rop2);
    win::SetBkMode(dc, win::TRANSPARENT);
    if (p.pen) win::SelectObject(dc, p.pen);
    if (p.font) win::SelectObject(dc, p.font);
    // Dash scaling depends on whether the new surface is a metafile and on its resolution.
    ScaleDashTables();
    if (win::HPALETTE palette = drawingSurface().palette) {
        win::SelectPalette(dc, palette, 0);
        win::RealizePalette(dc);
    }
}

void ResetScreenDriver() {
    releasePrimitives();
    ScreenForgetFont();
}

void PointBufferAlloc(int n) {
    // A count of 0 or less empties the buffer; otherwise every point is reset to (0,0).
    primitives().points.assign(static_cast<std::size_t>(n > 0 ? n : 0), {});
}

void PointBufferSet(int x, int y, int i) {
    auto& points = primitives().points;
    // An index outside the buffer is ignored.
    if (i >= 0 && static_cast<std::size_t>(i) < points.size())
        points[static_cast<std::size_t>(i)] = {x, y};
}

void PointBufferFree() {
    primitives().points.clear();
}

}  // namespace tk
