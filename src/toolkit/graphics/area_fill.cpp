/*
 * Keeps the fill pattern in the graphics state and lays out hatch lines for each pass. Every
 * filled shape is driven through one course: a screen request for solid and half-tone fills, a
 * hardcopy begin request, up to two drawing passes each with the other side's output switched off,
 * and a hardcopy end request. RunShapeCourse clears each pass's line-fill word. The two-colour
 * line fill keeps the six colour words in a single file-level record between steps 1 and 2 of
 * SecondColourPass.
 */
#include "toolkit/graphics/area_fill.h"

#include <algorithm>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"

namespace tk {

namespace {

// 2 to the power k, 0 for a negative k (density 0 before any pattern).
int powerOfTwo(int k) {
    // The shift is capped at 20, so any larger k gives 2^20 and the result stays inside int. At
    // density 2, powerOfTwo(1) = 2 and powerOfTwo(2) = 4.
    return k < 0 ? 0 : 1 << std::min(k, 20);
}

// Pass 1 selects the screen's line-fill word and any other pass selects the hardcopy word. The
// reference lets RunShapeCourse clear the word after each pass.
int& lineFillWord(int pass) {
    GraphicsState& g = graphicsState();
    return pass == 1 ? g.lineFillScreen : g.lineFillHardcopy;
}

// The six colour words saved by the two-colour line fill.
struct SavedColours {
    int previousNumber, previousRgb, previousDevice, number, rgb, device;
};
// Step 1 of SecondColourPass writes this record and step 2 reads it. One copy serves every shape,
// so step 2 must follow step 1 of the same shape.
SavedColours savedColours{};

// Edge positions of larger magnitude are replaced by this value. EdgeXAtY also returns it for an
// edge with no height.
constexpr float kEdgeLimit = 2147480064.0f;

float limited(float v) {
    return std::fabs(v) > kEdgeLimit ? kEdgeLimit : v;
}

}  // namespace

void HatchLineRun::operator()(float ax, float ay, float bx, float by) {
    // With alternate false, forward keeps whatever value it was given, and every line runs the
    // same way.
    if (alternate) forward = !forward;
    if (forward)
        DrawLineDevice(bx, by, ax, ay);
    else
        DrawLineDevice(ax, ay, bx, by);
}

void SetFillPattern(int style, std::optional<int> density, std::optional<int> angle) {
    GraphicsState& g = graphicsState();
    // Styles -2 to 4 keep their magnitude, and a negative style turns the outline off: -2 gives
    // style 2 without outline, 3 gives style 3 with outline. Any other style becomes 0 with
    // outline. A density outside 1 to 5 becomes 2, and an angle outside 1 to 4 becomes 3.
    if (style >= -2 && style <= 4) {
        g.fillStyle = std::abs(style);
        g.fillOutline = style >= 0 ? 1 : 0;
    } else {
        g.fillStyle = 0;
        g.fillOutline = 1;
    }
    g.fillDensity = density && *density >= 1 && *density <= 5 ? *density : 2;
    g.fillAngle = angle && *angle >= 1 && *angle <= 4 ? *angle : 3;
}

HatchLayout HatchSpacing(int pass, int density) {
    const GraphicsState& g = graphicsState();
    HatchLayout h;
    const bool fill = g.fillStyle >= 3;
    if (pass == 1) {
        if (!fill) {
            // Screen hatch steps shrink as density grows, with 2 as the smallest step. At density
            // 2, a height of 480 gives 480 / (20 + 10 x 2) = 12, and a width of 640 gives 640 /
            // (10 + 10 x 4) = 12.
            h.gridY = std::max(2, g.targetHeight / (20 + 10 * powerOfTwo(density - 1)));
            h.gridX = std::max(2, g.targetWidth / (10 + 10 * powerOfTwo(density)));
            h.spacingY = static_cast<float>(h.gridY);
            h.spacingX = static_cast<float>(h.gridX);
        } else {
            // A screen fill draws every row, or every other row for style 3 when the screen's
            // line-fill word is 2.
            h.gridY = g.fillStyle == 3 && g.lineFillScreen == 2 ? 2 : 1;
            h.spacingY = static_cast<float>(h.gridY);
        }
        h.inset = g.drawingMode != 0 ? 1.0f : 0.0f;
    } else {
        if (!fill) {
            // Hardcopy spacing comes from the rotated plot extent in floats, and the whole grid
            // steps are at least 1. Only hatching, not a line fill, alternates line directions.
            h.spacingY = g.rotPlotExtentY / static_cast<float>(20 + 10 * powerOfTwo(density - 1));
            h.spacingX = g.rotPlotExtentX / static_cast<float>(10 + 10 * powerOfTwo(density));
            h.gridX = base::wholeCoordinate(std::max(1.0f, h.spacingX));
        } else {
            h.spacingY = g.lineFillSpacing;
        }
        h.gridY = base::wholeCoordinate(std::max(1.0f, h.spacingY));
        h.alternate = !fill;
    }
    return h;
}

int GridStart(int v, int g) {
    if (g <= 0) return v;
    // Division truncates toward zero, so for a negative v the product lands above v and one g is
    // taken off. v = -7, g = 5 gives 5 x (-1) = -5, then -10, while v = 7 gives 5. A non-positive
    // g returns v unchanged.
    const int s = g * (v / g);
    return s > v ? s - g : s;
}

float FamilyStart(float low, float edge, int g, float spacing) {
    const double start = GridStart(base::wholeCoordinate(low), g);
    // If low is not below edge, or either value is NaN, or spacing is not positive, the grid start
    // is kept.
    if (!(low < edge) || !(spacing > 0)) return static_cast<float>(start);
    // The calculation is done in double. Example: low -995 (taken as whole), edge 0, g 10 and
    // spacing 10 give a grid start of -1000, then -1000 + floor(1000 / 10) x 10 = 0. That is the
    // line at the edge, so the lines below it are never stepped through.
    return static_cast<float>(start + std::floor((edge - start) / spacing) * spacing);
}

AreaSpan AreaAlong(bool y) {
    const GraphicsState& g = graphicsState();
    return y ? AreaSpan{g.clipY1, g.clipY2} : AreaSpan{g.clipX1, g.clipX2};
}

void HalftoneRequestCode(int solidCode, int& code) {
    const GraphicsState& g = graphicsState();
    // Only style 3 can fall back to the solid code, and only when both half-tone colours are the
    // same. On a device with more than two colours the device values are compared; otherwise
    // colour numbers are compared in colour mode 1 and RGB values in other modes.
    if (g.fillStyle != 3) return;
    if (g.deviceColourCount > 2) {
        if (g.previousDeviceColour == g.deviceColour) code = solidCode;
        return;
    }
    const bool same =
        g.colourMode == 1 ? g.previousColourNumber == g.colourNumber : g.previousRgb == g.rgb;
    if (same) code = solidCode;
}

void SecondColourPass(int pass, int& step) {
    GraphicsState& g = graphicsState();
    // Only the two-colour line fill of style 3 (line-fill word 2) takes a second colour pass;
    // other calls leave step unchanged.
    if (g.fillStyle != 3 || lineFillWord(pass) != 2) return;
    const int side = pass == 1 ? 1 : 2;
    if (step == 1) {
        const int colours =
            pass == 1 ? g.deviceColourCount : hardcopyDeviceInfo().hardcopyColourCount;
        // A one-colour device has no second colour, so step stays at 1.
        if (colours == 1) return;
        savedColours = {g.previousColourNumber, g.previousRgb, g.previousDeviceColour,
                        g.colourNumber,         g.rgb,         g.deviceColour};
        // On a two-colour device the pass uses colour 0, unless 0 is already current. In that
        // case, as on larger devices, the previous colour becomes current for this pass.
        if (colours == 2 && g.colourNumber != 0)
            SetCurrentColour(0, 0, 0, side);
        else
            SetCurrentColour(savedColours.previousNumber, savedColours.previousRgb,
                             savedColours.previousDevice, side);
        step = 2;
    } else if (step == 2) {
        // With the saved previous colour current again, selecting the saved
        // current colour restores both exactly.
        g.colourNumber = savedColours.previousNumber;
        g.rgb = savedColours.previousRgb;
        g.deviceColour = savedColours.previousDevice;
        SetCurrentColour(savedColours.number, savedColours.rgb, savedColours.device, side);
        step = 3;
    }
}

void RectangleOutline(float x1, float y1, float x2, float y2) {
    GraphicsState& g = graphicsState();
    const int screen = g.screenOutput, hardcopy = g.hardcopyDriver;
    auto sides = [&](float dx, float dy) {
        DrawLineDevice(x1 + dx, y1, x2, y1);
        DrawLineDevice(x2, y1 + dy, x2, y2);
        DrawLineDevice(x2 - dx, y2, x1, y2);
        DrawLineDevice(x1, y2 - dy, x1, y1);
    };
    // Each side is drawn with the other side's output switched off, and both are restored
    // afterwards. One call therefore reaches the screen and the hardcopy driver once each.
    if (screen) {
        g.hardcopyDriver = 0;
        // Under a raster operation no corner pixel may be drawn twice.
        const bool mode = g.drawingMode != 0;
        // Each side starts one unit past its first corner. From x1 = 0 to x2 = 10 the top side
        // runs from 1 to 10, so the corner at x1 is drawn only by the left side, which ends there.
        sides(mode ? (x2 < x1 ? -1.0f : 1.0f) : 0.0f, mode ? (y2 < y1 ? -1.0f : 1.0f) : 0.0f);
        g.hardcopyDriver = hardcopy;
    }
    if (hardcopy > 0) {
        g.screenOutput = 0;
        sides(0.0f, 0.0f);
        g.screenOutput = screen;
    }
}

float EdgeXAtY(float xa, float ya, float xb, float yb, float y) {
    const float dy = yb - ya, dx = xb - xa;
    // The edge is followed from its endpoint with the smaller y. From (0,0) to (10,10) at y = 5
    // this gives 5.
    if (dy < 0) return limited(xb + (y - yb) * dx / dy);
    if (dy > 0) return limited(xa + (y - ya) * dx / dy);
    return kEdgeLimit;
}

float EdgeYAtX(float xa, float ya, float xb, float yb, float x) {
    // Passing the coordinates swapped makes the same calculation give y for a given x.
    return EdgeXAtY(ya, xa, yb, xb, x);
}

void SwapReals(float& a, float& b) {
    std::swap(a, b);
}

void RunShapeCourse(const ShapeCourse& course) {
    GraphicsState& g = graphicsState();
    DeviceParameterBlock& block = deviceBlock();
    const int style = g.fillStyle;
    const bool filled = style == 3 || style == 4;
    if (filled) {
        // Style 4 asks for the code one above the half-tone code.
        int code = course.halftoneCode + (style == 4 ? 1 : 0);
        HalftoneRequestCode(course.solidCode, code);
        SendScreenRequest(code);
        // When the screen has no line fill to draw and no hardcopy driver is set, the screen
        // request finishes the shape and no hardcopy end request is sent.
        if (g.lineFillScreen == 0 && g.hardcopyDriver <= 0) return;
    }
    if (g.hardcopyDriver > 0) {
        // The begin request carries beginValue in the device block and the end request below
        // carries -1. Both go with the half-tone code.
        block.value = course.beginValue;
        SendHardcopyRequest(course.halftoneCode);
    }
    const int screen = g.screenOutput, hardcopy = g.hardcopyDriver;
    const bool outline = !filled && g.fillOutline != 0;
    // Filled shapes are drawn, where a line fill is asked for, as style 1 at angle 3 without
    // outline. Other shapes use the current style and angle, and draw the outline when fillOutline
    // is set.
    const int passStyle = filled ? 1 : style;
    const int passAngle = filled ? 3 : g.fillAngle;
    for (int pass = 1; pass <= 2; ++pass) {
        const bool side = pass == 1 ? screen != 0 : hardcopy > 0;
        if (side && (!filled || lineFillWord(pass) != 0)) {
            g.hardcopyDriver = pass == 1 ? 0 : hardcopy;
            g.screenOutput = pass == 1 ? screen : 0;
            course.drawPass(pass, outline, passStyle, passAngle);
            g.hardcopyDriver = hardcopy;
            g.screenOutput = screen;
        }
        // The line-fill word of each pass is cleared whether or not the pass drew, so a line fill
        // applies to one shape only.
        lineFillWord(pass) = 0;
    }
    block.value = -1;
    SendHardcopyRequest(course.halftoneCode);
}

}  // namespace tk
