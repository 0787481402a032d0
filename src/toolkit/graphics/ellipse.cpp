/*
 * Draws ellipses whose axes follow the user axes. YYELIP maps the centre to device units and
 * derives one pair of radii for the screen and another for hardcopy. Unless the ellipse lies
 * wholly outside the graphics area, it fills the shared request block. Solid styles go to the
 * screen as a fill request; otherwise, and when line fill is asked for, EllipseShape hatches with
 * device lines. Screen and hardcopy passes each run with the other side switched off, and a
 * closing request 5 with value -1 ends the hardcopy side. The current point always ends at the
 * centre on success.
 */
#include "toolkit/graphics/ellipse.h"

#include <algorithm>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"

namespace tk {

namespace {

struct EllipseShape {
    float cx, cy;
    float rx, ry;    // radii of the pass being drawn
    float y1c, y2c;  // the y range clipped to the graphics area
    float x1c, x2c;

    // Must run again whenever rx or ry changes, as the hardcopy pass does, because the hatch loops
    // stop at these clipped ranges.
    void clipRanges() {
        const GraphicsState& g = graphicsState();
        y1c = std::max(cy - ry, g.devY1), y2c = std::min(cy + ry, g.devY2);
        x1c = std::max(cx - rx, g.devX1), x2c = std::min(cx + rx, g.devX2);
    }

    // Draws each half from the top point (cy+ry) round to the bottom in chords ArcChordStep(rx)
    // apart, the right half with side 1 and the left with -1. The loop bound sits about 1e-4 above
    // pi, so a step landing on pi is still drawn.
    void outlineByLines() const {
        const float step = ArcChordStep(rx);
        for (float side : {-1.0f, 1.0f}) {
            float px = cx, py = cy + ry;
            for (float t = step; t <= 3.1416926f; t += step) {
                const float qx = cx + side * rx * std::sin(t), qy = cy + ry * std::cos(t);
                DrawLineDevice(px, py, qx, qy);
                px = qx, py = qy;
            }
        }
    }

    // Half the chord at offset d from the centre along an axis of radius a,
    // across the other radius b.
    static float halfChord(float d, float a, float b, bool screen) {
        // For example, d=3, a=5, b=10 gives t=0.6 and half = 10*0.8 = 8. Offsets past the radius
        // give 0 rather than NaN, and screen passes truncate to whole pixels.
        const float t = d / a;
        const float half = b * std::sqrt(std::max(0.0f, 1.0f - t * t));
        return screen ? std::trunc(half) : half;
    }

    void horizontalRun(const HatchLayout& h, float y, bool screen) const {
        bool forward = false;
        for (; y < y2c; y += h.spacingY) {
            // The inset shortens each line at both ends.
            const float half = halfChord(y - cy, ry, rx, screen) - h.inset;
            float a = cx - half, b = cx + half;
            // With alternate set, the first line and every second one after it are drawn reversed,
            // so the hatch runs back and forth.
            if (h.alternate && (forward = !forward)) std::swap(a, b);
            DrawLineDevice(a, y, b, y);
        }
    }

    void horizontal(const HatchLayout& h, int pass) const {
        const int grid = std::max(1, h.gridY);
        // Lines start one spacing above the whole y1c rounded down to the grid, then step up until
        // inside the range, which keeps hatch lines on one grid across shapes. For example,
        // y1c=37.4 with gridY 10 and spacing 4 gives 30+4=34, then 38.
        float start = static_cast<float>(base::wholeCoordinate(y1c) / grid * grid) + h.spacingY;
        while (start < y1c)
            start += h.spacingY;
        horizontalRun(h, start, pass == 1);
        int step = 1;
        // When SecondColourPass leaves step at 2, a second run offset by half a spacing is drawn
        // and SecondColourPass is called again.
        SecondColourPass(pass, step);
        if (step != 2) return;
        horizontalRun(h, start + 0.5f * h.spacingY, pass == 1);
        SecondColourPass(pass, step);
    }

    void vertical(const HatchLayout& h, int pass) const {
        const int grid = std::max(1, h.gridX);
        float x = static_cast<float>(base::wholeCoordinate(x1c) / grid * grid) + h.spacingX;
        while (x < x1c)
            x += h.spacingX;
        bool forward = false;
        for (; x < x2c; x += h.spacingX) {
            const float half = halfChord(x - cx, rx, ry, pass == 1) - h.inset;
            float a = cy - half, b = cy + half;
            if (h.alternate && (forward = !forward)) std::swap(a, b);
            DrawLineDevice(x, a, x, b);
        }
    }

    // Style 1 hatches in one direction and style 2 in both. With style 1, angle 4 gives vertical
    // lines and any other angle gives horizontal ones. A spacing of 0 or less skips that
    // direction.
    void hatch(int pass, int style, int angle) const {
        if (style != 1 && style != 2) return;
        const HatchLayout h = HatchSpacing(pass, graphicsState().fillDensity);
        if ((style == 2 || angle != 4) && h.spacingY > 0) horizontal(h, pass);
        if ((style == 2 || angle == 4) && h.spacingX > 0) vertical(h, pass);
    }
};

}  // namespace

void YYELIP(float x, float y, float r, float ratio) {
    // Zero, negative and NaN values all fail this test and report error 20 without moving the
    // current point.
    if (!(r > 0.0f) || !(ratio > 0.0f)) {
        ReportLibraryError(20, "YYELIP");
        return;
    }
    GraphicsState& g = graphicsState();
    EllipseShape e{};
    WorldToDevice(x, y, e.cx, e.cy);
    // The second radius is the first's length on the target times the ratio:
    // the area's span along the user's x axis, as the target's extent up
    // stands to its extent across, whatever share of the target's width and
    // height the area takes.
    const float across = g.rotPlotExtentX > 0.0f ? g.rotPlotExtentY / g.rotPlotExtentX : 1.0f;
    // For example, r=2, ratio=0.5, rotDevSpanX 800, across 0.75 and appUnitsSpanX 10 give q =
    // 2*0.5*800*0.75/10 = 60, before the aspect factor is applied.
    const float q = r * ratio * g.rotDevSpanX * across / g.appUnitsSpanX;
    float rxS = 0, ryS = 0, rxH = 0, ryH = 0;
    // When pageRotation is not a multiple of 180, the user x radius is measured along device y and
    // the roles swap. The screen's second radius is corrected by aspectRatio and the hardcopy's by
    // pageAspect.
    if (g.pageRotation % 180 == 0) {
        rxS = rxH = r * g.devSpanX / g.unitsSpanX;
        ryS = q * g.aspectRatio;
        ryH = q * g.pageAspect;
    } else {
        ryS = ryH = r * g.devSpanY / g.unitsSpanX;
        rxS = q * g.aspectRatio;
        rxH = q * g.pageAspect;
    }
    // This is tested only against the screen radii. A hidden ellipse sends no request but still
    // moves the current point.
    const bool hidden = e.cy + ryS < g.devY1 || e.cy - ryS > g.devY2 || e.cx - rxS > g.devX2 ||
                        e.cx + rxS < g.devX1;
    if (!hidden) {
        e.rx = rxS, e.ry = ryS;
        e.clipRanges();
        DeviceParameterBlock& b = deviceBlock();
        // Centre, radii, ratio, r and the clipped y range are stored both as reals and as whole
        // device units for the requests that follow.
        b.fx[1] = e.cx, b.fy[1] = e.cy, b.fx[2] = rxS, b.fy[2] = ryS;
        b.fx[3] = ratio, b.fx[4] = r, b.fy[3] = e.y1c, b.fy[4] = e.y2c;
        b.pixX[1] = base::wholeCoordinate(e.cx), b.pixY[1] = base::wholeCoordinate(e.cy);
        b.pixX[2] = base::wholeCoordinate(rxS), b.pixY[2] = base::wholeCoordinate(ryS);
        b.pixY[3] = base::wholeCoordinate(e.y1c), b.pixY[4] = base::wholeCoordinate(e.y2c);
        const int style = g.fillStyle;
        // Styles 3 and 4 ask the screen for a solid fill, with request 5 or 6 possibly changed by
        // HalftoneRequestCode. The passes below then run only if lineFillScreen is set or hardcopy
        // is on.
        const bool filled = style == 3 || style == 4;
        bool proceed = true;
        if (filled) {
            int code = style == 3 ? 5 : 6;
            HalftoneRequestCode(6, code);
            SendScreenRequest(code);
            proceed = g.lineFillScreen != 0 || g.hardcopyDriver > 0;
        }
        if (proceed) {
            bool hardcopyOutlineByLines = false;
            if (g.hardcopyDriver > 0) {
                // The hardcopy driver gets its own radii and value 1. A driver that answers by
                // setting value to -1 has its outline drawn with lines in the hardcopy pass.
                b.fx[2] = rxH, b.fy[2] = ryH, b.value = 1;
                g.lineFillSpacing = 100.0f;
                SendHardcopyRequest(5);
                hardcopyOutlineByLines = b.value == -1;
            }
            const int screen = g.screenOutput, hardcopy = g.hardcopyDriver;
            const bool outline = g.fillOutline != 0;
            // Solid styles hatch as style 1 at angle 3, which gives horizontal lines.
            const int passStyle = filled ? 1 : style, passAngle = filled ? 3 : g.fillAngle;
            if (screen && (!filled || g.lineFillScreen != 0)) {
                // hardcopyDriver is zeroed for the screen pass, and screenOutput for the hardcopy
                // pass, so each pass's lines reach one side only. Both are restored afterwards.
                g.hardcopyDriver = 0;
                if (outline && !filled) SendScreenRequest(4);
                e.hatch(1, passStyle, passAngle);
                g.hardcopyDriver = hardcopy;
            }
            // lineFillScreen and lineFillHardcopy are used once by this call and then reset to 0.
            g.lineFillScreen = 0;
            if (hardcopy > 0 && (!filled || g.lineFillHardcopy != 0)) {
                g.screenOutput = 0;
                e.rx = rxH, e.ry = ryH;
                e.clipRanges();
                if (outline && hardcopyOutlineByLines) e.outlineByLines();
                e.hatch(2, passStyle, passAngle);
                g.screenOutput = screen;
            }
            g.lineFillHardcopy = 0;
            // Sent after both passes, and only when hardcopy is on, because SendHardcopyRequest
            // checks that itself.
            b.value = -1;
            SendHardcopyRequest(5);
        }
    }
    MoveToUnits(x, y);
}

void CircleAt(float x, float y, float r) {
    YYELIP(x, y, r, 1.0f);
}

void CircleAtCurrent(float r) {
    YYELIP(graphicsState().currentX, graphicsState().currentY, r, 1.0f);
}

float ArcChordStep(float radius) {
    constexpr long long kMostChords = 1 << 22;
    // Chords per half turn grow with the radius relative to the target width. For example, radius
    // 400 on a 600-wide target gives 75*400/600+25 = 75 chords, a step of pi/75. A width of 0
    // counts as 1, and the count is capped at 2^22.
    const long long chords =
        75LL * base::wholeCoordinate(radius) / std::max(1, graphicsState().targetWidth) + 25;
    return 3.1415927f / static_cast<float>(std::min(chords, kMostChords));
}

}  // namespace tk
