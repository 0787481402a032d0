/*
 * Turns line requests in user or device units into clipped device segments sent to the screen and
 * hardcopy sides, and sets the line attributes kept in the shared graphics state. Every single
 * segment ends in DrawLineDevice, which runs ClipSegment; ClipSegment lets a Clipper rewrite the
 * caller's ends in place against the clip rectangle. Connected lines go either to PolylineClipped
 * or segment by segment. The style, width and mode setters store into the graphics state and then
 * send a request to one or both device sides. ClearGraphicsArea swaps fill, mode and colour for
 * its fill and restores them afterwards.
 */
#include "toolkit/graphics/lines.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/whole_coordinate.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/polygon_fill.h"

namespace tk {

void DrawLineUnits(float x1, float y1, float x2, float y2) {
    float dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
    WorldToDevice(x1, y1, dx1, dy1);
    WorldToDevice(x2, y2, dx2, dy2);
    DrawLineDevice(dx1, dy1, dx2, dy2);
}

void DrawLineDevice(float x1, float y1, float x2, float y2) {
    DeviceParameterBlock& b = deviceBlock();
    // The ends go into the shared device block first, so ClipSegment cuts them there in place and
    // the block holds the clipped ends when the requests below are sent.
    b.fx[1] = x1, b.fy[1] = y1, b.fx[2] = x2, b.fy[2] = y2;
    bool visible = false;
    ClipSegment(b.fx[1], b.fy[1], b.fx[2], b.fy[2], visible);
    if (!visible) return;
    const GraphicsState& g = graphicsState();
    if (g.screenOutput) {
        // Whole pixel coordinates are filled only for screen output; the hardcopy request is sent
        // either way, after the same clipping.
        b.pixX[1] = base::wholeCoordinate(b.fx[1]);
        b.pixY[1] = base::wholeCoordinate(b.fy[1]);
        b.pixX[2] = base::wholeCoordinate(b.fx[2]);
        b.pixY[2] = base::wholeCoordinate(b.fy[2]);
        SendScreenRequest(2);
    }
    SendHardcopyRequest(2);
}

namespace {

// The drawing mode that SetPlotModeLetter gives for 'E' or 'e'.
constexpr int kExclusiveOrMode = 3;

}  // namespace

void DrawConnectedLinesUnits(const float* x, const float* y, int n) {
    if (n < 2) return;
    const GraphicsState& g = graphicsState();
    if (g.lineStyle == 0 && g.drawingMode != kExclusiveOrMode) {
        PolylineClipped(x, y, n, false);
        return;
    }
    for (int i = 1; i < n; ++i)
        LineBetweenUnits(x[i - 1], y[i - 1], x[i], y[i]);
}

namespace {

// The clip rectangle is the device area widened by 0.001 so that a point on
// an edge counts as inside; the edge points themselves lie on the area.
struct Clipper {
    // These are references to the caller's coordinates, so clipping rewrites them in place, and
    // each later crossing test reads the ends as already cut.
    const GraphicsState& g;
    float &x1, &y1, &x2, &y2;

    bool inside(float x, float y) const {
        return g.clipX1 <= x && x <= g.clipX2 && g.clipY1 <= y && y <= g.clipY2;
    }
    bool onSegment(float ex, float ey) const {
        return inside(ex, ey) && ex >= std::min(x1, x2) && ex <= std::max(x1, x2) &&
               ey >= std::min(y1, y2) && ey <= std::max(y1, y2);
    }
    // Shortens an axis-parallel segment along one coordinate.
    static void clamp(float& a, float& b, float lo, float hi) {
        // The larger value is lowered to hi and the smaller raised to lo. For example, a = -50 and
        // b = 300 with lo 0 and hi 200 give a = 0 and b = 200.
        if (b > a) {
            a = std::max(a, lo);
            b = std::min(b, hi);
        } else {
            b = std::max(b, lo);
            a = std::min(a, hi);
        }
    }
    bool run() {
        if (inside(x1, y1) && inside(x2, y2)) return true;
        // Ends in one column or one row of whole device units, compared
        // without conversion: coordinates may lie far beyond the int range.
        if (std::trunc(x1) == std::trunc(x2)) {
            if (std::min(y1, y2) <= g.devY2 && std::max(y1, y2) >= g.devY1) {
                clamp(y1, y2, g.devY1, g.devY2);
                // Clamping leaves x as it was, so the segment is visible only if that x lies in
                // the clip rectangle.
                return inside(x1, y1);
            }
            return false;
        }
        if (std::trunc(y1) == std::trunc(y2)) {
            if (std::min(x1, x2) <= g.devX2 && std::max(x1, x2) >= g.devX1) {
                clamp(x1, x2, g.devX1, g.devX2);
                return inside(x1, y1);
            }
            return false;
        }
        return general();
    }
    // Reckoned in double precision: ends far beyond the area would leave
    // single precision too coarse for the crossing points.
    bool general() {
        // Both earlier tests failed, so the ends differ in x and in y, and m is non-zero. o is the
        // line's y at x = 0, and the four crossings with the area's top, bottom, right and left
        // come from y = m x + o.
        const double m = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
        const double o = y1 - m * x1;
        const auto at = [](double v) { return static_cast<float>(v); };
        const float xt = at((g.devY2 - o) / m), xb = at((g.devY1 - o) / m);
        const float yr = at(o + m * g.devX2), yl = at(o + m * g.devX1);
        // If one end is inside, the end beyond this edge becomes the crossing and clipping is
        // done. If neither end is inside, the end beyond the edge is moved and the search goes on,
        // so a later edge finds that end inside and cuts the other one.
        if (onSegment(xt, g.devY2)) {
            if (inside(x1, y1) && y2 > y1) return set2(xt, g.devY2);
            if (inside(x2, y2) && y1 > y2) return set1(xt, g.devY2);
            y1 < y2 ? (void)set2(xt, g.devY2) : (void)set1(xt, g.devY2);
        }
        if (onSegment(xb, g.devY1)) {
            if (inside(x1, y1) && y1 > y2) return set2(xb, g.devY1);
            if (inside(x2, y2) && y2 > y1) return set1(xb, g.devY1);
            y2 < y1 ? (void)set2(xb, g.devY1) : (void)set1(xb, g.devY1);
        }
        if (onSegment(g.devX2, yr)) {
            if (inside(x1, y1) && x2 > x1) return set2(g.devX2, yr);
            if (inside(x2, y2) && x1 > x2) return set1(g.devX2, yr);
            x1 < x2 ? (void)set2(g.devX2, yr) : (void)set1(g.devX2, yr);
        }
        // Every other edge has already been tried, so a segment with both ends outside that
        // crossed any of them has had one end moved inside by now. Only the one-end-inside cases
        // are left.
        if (onSegment(g.devX1, yl)) {
            if (inside(x1, y1)) return set2(g.devX1, yl);
            if (inside(x2, y2)) return set1(g.devX1, yl);
        }
        return false;
    }
    bool set1(float x, float y) {
        x1 = x, y1 = y;
        return true;
    }
    bool set2(float x, float y) {
        x2 = x, y2 = y;
        return true;
    }
};

bool metafileTarget() {
    return graphicsState().targetType == MetafileTarget;
}

}  // namespace

void ClipSegment(float& x1, float& y1, float& x2, float& y2, bool& visible) {
    Clipper clipper{graphicsState(), x1, y1, x2, y2};
    visible = clipper.run();
}

void SetLineStyle(std::optional<int> style) {
    const int s = style.value_or(0);
    // A missing style, or one outside 0..7, becomes 0, the style DrawConnectedLinesUnits treats as
    // solid.
    graphicsState().lineStyle = s >= 0 && s <= 7 ? s : 0;
    SendScreenRequest(29);
    SendHardcopyRequest(29);
}

void SetLineThickness(std::optional<int> screen, std::optional<int> hardcopy,
                      std::optional<int> metafile) {
    GraphicsState& g = graphicsState();
    // Each width is taken only when it is given and positive. The screen width is sent only for a
    // target that is not a metafile, and the metafile width only for a metafile target, so the
    // screen request always carries the width that matches the target.
    if (screen && *screen > 0) {
        g.lineWidthScreen = *screen;
        if (!metafileTarget()) SendScreenRequest(30);
    }
    if (hardcopy && *hardcopy > 0) {
        if (auto& option = graphicsServices().setHardcopyLineWidth) option(*hardcopy);
        SendHardcopyRequest(30);
    }
    if (metafile && *metafile > 0) {
        g.lineWidthMetafile = *metafile;
        if (metafileTarget()) SendScreenRequest(30);
    }
}

void SetPlotModeLetter(std::optional<char> letter) {
    int mode = 0;
    if (letter) {
        // The position in this string gives the mode as (position + 1) / 2: N gives 0, O or o give
        // 1, A or a give 2, and E or e give 3. A missing or unknown letter gives 0.
        const std::size_t at = std::string_view("NOoAaEe").find(*letter);
        if (at != std::string_view::npos) mode = static_cast<int>(at + 1) / 2;
    }
    ApplyPlotMode(mode);
}

void ApplyPlotMode(std::optional<int> mode) {
    graphicsState().drawingMode = mode.value_or(0);
    SendScreenRequest(27);
}

void ClearGraphicsArea() {
    GraphicsState& g = graphicsState();
    // An area that covers the whole target, 0..width-1 by 0..height-1, is cleared with one
    // request. Any smaller area is filled with fill style 4, mode 0 and colour number 0, and the
    // saved values are restored afterwards.
    if (g.devIX1 == 0 && g.devIY1 == 0 && g.devIX2 == g.targetWidth - 1 &&
        g.devIY2 == g.targetHeight - 1) {
        SendScreenRequest(17);
        return;
    }
    const int mode = g.drawingMode, number = g.colourNumber, rgb = g.rgb, device = g.deviceColour,
              fill = g.fillStyle;
    g.fillStyle = 4;
    if (mode != 0) {
        g.drawingMode = 0;
        SendScreenRequest(27);
    }
    const bool recolour = device != 0;
    if (recolour) {
        ColourNumberRgb(0, g.rgb);
        g.colourNumber = 0;
        g.deviceColour = 0;
        SendScreenRequest(3);
    }
    DeviceParameterBlock& b = deviceBlock();
    b.pixX[1] = g.devIX1, b.pixY[1] = g.devIY1, b.pixX[2] = g.devIX2, b.pixY[2] = g.devIY2;
    SendScreenRequest(10);
    g.fillStyle = fill;
    if (mode != 0) {
        g.drawingMode = mode;
        SendScreenRequest(27);
    }
    if (recolour) {
        g.colourNumber = number, g.rgb = rgb, g.deviceColour = device;
        SendScreenRequest(3);
    }
}

}  // namespace tk
