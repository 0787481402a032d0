/*
 * Draws triangles and trapeziums given in user units, as outlines, fills or families of hatch
 * lines. A shape is converted to device coordinates, dropped when its box lies wholly outside the
 * device clip, written into the device parameter block, and passed to RunShapeCourse with its
 * halftone and solid codes and a drawPass callback. The callback draws the outline and the hatch
 * lines with DrawLineDevice, taking spacing and inset from HatchSpacing and aligning lines to the
 * grid and area with FamilyStart and AreaAlong. Each entry point that draws ends by moving the
 * current point to the first corner.
 */
#include "toolkit/graphics/triangle_trapezium.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"

namespace tk {

namespace {

struct Point {
    float x, y;
};

// True when the box lies wholly beyond one side of the device clip rectangle.
bool hiddenBox(float minX, float minY, float maxX, float maxY) {
    const GraphicsState& g = graphicsState();
    return maxY < g.devY1 || minY > g.devY2 || minX > g.devX2 || maxX < g.devX1;
}

void fillBlock(const Point* p, int n) {
    DeviceParameterBlock& b = deviceBlock();
    // The block arrays are filled from index 1, holding float and whole coordinates side by side.
    for (int k = 1; k <= n; ++k) {
        b.fx[k] = p[k - 1].x, b.fy[k] = p[k - 1].y;
        b.pixX[k] = base::wholeCoordinate(p[k - 1].x);
        b.pixY[k] = base::wholeCoordinate(p[k - 1].y);
    }
}

void closedOutline(const Point* p, int n) {
    // The modulo joins the last point back to the first.
    for (int k = 0; k < n; ++k)
        DrawLineDevice(p[k].x, p[k].y, p[(k + 1) % n].x, p[(k + 1) % n].y);
}

// Runs `line(v)` for v from the grid start (raised to `low`) while v <= high,
// where lines across y (ACROSSY) or x can show, then, for a two-colour line
// fill, again midway between.
template <typename Line>
void familyWithSecondColour(float low, float high, bool acrossY, int grid, float spacing,
                            int pass, Line line) {
    // Without a positive spacing no line is drawn, and the loop below could not advance.
    if (spacing <= 0) return;
    const AreaSpan area = AreaAlong(acrossY);
    const float start = FamilyStart(low, area.low, grid, spacing);
    high = std::min(high, area.high);
    // Lines fall on start + k * spacing, none below low and none above the area's high end.
    for (float v = std::max(start + spacing, low); v <= high; v += spacing)
        line(v);
    // SecondColourPass sets step to 2 when a second colour follows; its lines lie half a spacing
    // on, so with spacing 10 and start 0 they run 15, 25 and so on after 10, 20.
    int step = 1;
    SecondColourPass(pass, step);
    if (step != 2) return;
    for (float v = std::max(start + 1.5f * spacing, low); v <= high; v += spacing)
        line(v);
    SecondColourPass(pass, step);
}

// The same family with no second colour, used for the lines across x.
template <typename Line>
void family(float low, float high, bool acrossY, int grid, float spacing, Line line) {
    if (spacing <= 0) return;
    const AreaSpan area = AreaAlong(acrossY);
    const float start = FamilyStart(low, area.low, grid, spacing);
    high = std::min(high, area.high);
    for (float v = std::max(start + spacing, low); v <= high; v += spacing)
        line(v);
}

// ---- Triangle ----

std::array<Point, 3> sortedBy(std::array<Point, 3> v, bool byX) {
    // The stable sort keeps equal vertices in their given order.
    std::stable_sort(v.begin(), v.end(),
                     [byX](const Point& a, const Point& b) { return byX ? a.x < b.x : a.y < b.y; });
    return v;
}

// The vertices come sorted by y, so a is the lowest and c the highest.
void triangleHorizontal(const std::array<Point, 3>& v, const HatchLayout& h, int pass) {
    HatchLineRun run{h.alternate};
    const Point &a = v[0], &b = v[1], &c = v[2];
    familyWithSecondColour(a.y, c.y, true, h.gridY, h.spacingY, pass, [&](float y) {
        float xa = 0, xb = 0;
        // A horizontal top edge at the top line is taken directly. Below b, a line crosses a-b and
        // a-c; from b up, it crosses a-c and b-c.
        if (y == c.y && b.y == c.y)
            xa = b.x, xb = c.x;
        else if (y < b.y)
            xa = EdgeXAtY(a.x, a.y, b.x, b.y, y), xb = EdgeXAtY(a.x, a.y, c.x, c.y, y);
        else
            xa = EdgeXAtY(a.x, a.y, c.x, c.y, y), xb = EdgeXAtY(b.x, b.y, c.x, c.y, y);
        // The inset pulls both ends inside the edges.
        run(std::max(xa, xb) - h.inset, y, std::min(xa, xb) + h.inset, y);
    });
}

void triangleVertical(const std::array<Point, 3>& v, const HatchLayout& h) {
    HatchLineRun run{h.alternate};
    const Point &a = v[0], &b = v[1], &c = v[2];
    family(a.x, c.x, false, h.gridX, h.spacingX, [&](float x) {
        float ya = 0, yb = 0;
        // Mirrors the horizontal case, with the vertices sorted by x.
        if (x == c.x && b.x == c.x)
            ya = b.y, yb = c.y;
        else if (x < b.x)
            ya = EdgeYAtX(a.x, a.y, b.x, b.y, x), yb = EdgeYAtX(a.x, a.y, c.x, c.y, x);
        else
            ya = EdgeYAtX(a.x, a.y, c.x, c.y, x), yb = EdgeYAtX(b.x, b.y, c.x, c.y, x);
        run(x, std::max(ya, yb) - h.inset, x, std::min(ya, yb) + h.inset);
    });
}

void trianglePass(const std::array<Point, 3>& byY, int pass, bool outline, int style, int angle) {
    if (outline) closedOutline(byY.data(), 3);
    // Styles 1 and 2 add lines; style 2 draws both families, and style 1 draws vertical lines for
    // angle 4 and horizontal ones otherwise.
    if (style != 1 && style != 2) return;
    const HatchLayout h = HatchSpacing(pass, graphicsState().fillDensity);
    if (style == 2 || angle != 4) triangleHorizontal(byY, h, pass);
    if (style == 2 || angle == 4) triangleVertical(sortedBy(byY, true), h);
}

void triangleUnits(float x1, float y1, float x2, float y2, float x3, float y3) {
    // With three equal x or y values the triangle has no area: the error is reported only when
    // fillOutline is set, and the current point is left unmoved.
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) {
        if (graphicsState().fillOutline) ReportLibraryError(22, "GrTriangle");
        return;
    }
    std::array<Point, 3> v{};
    WorldToDevice(x1, y1, v[0].x, v[0].y);
    WorldToDevice(x2, y2, v[1].x, v[1].y);
    WorldToDevice(x3, y3, v[2].x, v[2].y);
    // Sorted by y, so v[0].y and v[2].y bound the box.
    v = sortedBy(v, false);
    const float minX = std::min({v[0].x, v[1].x, v[2].x});
    const float maxX = std::max({v[0].x, v[1].x, v[2].x});
    if (!hiddenBox(minX, v[0].y, maxX, v[2].y)) {
        fillBlock(v.data(), 3);
        ShapeCourse course;
        course.halftoneCode = 11;
        course.solidCode = 12;
        // v is captured by reference; RunShapeCourse runs before v goes out of scope.
        course.drawPass = [&v](int pass, bool outline, int style, int angle) {
            trianglePass(v, pass, outline, style, angle);
        };
        RunShapeCourse(course);
    }
    MoveToUnits(x1, y1);
}

// ---- Trapezium ----

struct Trapezium {
    // Corners in device coordinates, in the order set by trapeziumUnits.
    std::array<Point, 4> p;  // P1..P4
    // 1 when the parallel sides were given vertical, 2 when horizontal.
    int kind;
    // Slanted hatching is drawn only when the parallel sides have equal lengths.
    bool equalSides;
    // The device box, taken from the corners that bound each side.
    float minX, minY, maxX, maxY;
};

// The span between two intercepts a and b of a line with the slanted sides,
// falling back on the box where an intercept lies outside it.
std::pair<float, float> caseSpan(float a, float b, float lo, float hi, bool aLowFirst,
                                 bool bLowLast) {
    // Example: box 0-10, a = 4 and b = 12 with aLowFirst false gives 4 to 10.
    const bool aIn = a >= lo && a <= hi, bIn = b >= lo && b <= hi;
    if (aIn && bIn) return {std::min(a, b), std::max(a, b)};
    if (aIn) return aLowFirst ? std::pair{lo, a} : std::pair{a, hi};
    if (bIn) return bLowLast ? std::pair{b, hi} : std::pair{lo, b};
    return {lo, hi};
}

// The slanted lines run from v to v + s along the axis they are spaced on:
// only those reaching the area are reckoned.
void trapeziumSlanted(const Trapezium& t, const HatchLayout& h) {
    const auto& p = t.p;
    const bool acrossY = t.kind == 1;
    // With equal parallel sides both slanted sides share this rise (or run), so each line drawn is
    // parallel to them.
    const float s = acrossY ? p[2].y - p[3].y : p[2].x - p[1].x;
    const float spacing = acrossY ? h.spacingY : h.spacingX;
    if (spacing <= 0) return;
    const AreaSpan area = AreaAlong(acrossY);
    const float low = acrossY ? p[0].y : p[0].x;
    // A line starting at v ends at v + s, so with s = -20 starts up to 20 above the area's top can
    // still reach it.
    const float high = std::min(acrossY ? p[3].y : p[1].x, area.high - std::min(s, 0.0f));
    const float start =
        FamilyStart(low, area.low - std::max(s, 0.0f), acrossY ? h.gridY : h.gridX, spacing);
    for (float v = start + spacing; v <= high; v += spacing) {
        if (acrossY)
            DrawLineDevice(p[0].x + h.inset, v, p[1].x - h.inset, v + s);
        else
            DrawLineDevice(v, p[0].y + h.inset, v + s, p[3].y - h.inset);
    }
}

void trapeziumHorizontal(const Trapezium& t, const HatchLayout& h, int pass, int angle) {
    const auto& p = t.p;
    // For kind 1 with angle 1 or 2 (style 2), the slanted lines take the place of this family.
    if (t.kind == 1 && angle < 3) return;
    familyWithSecondColour(t.minY, t.maxY, true, h.gridY, h.spacingY, pass, [&](float y) {
        float left = 0, right = 0;
        // For kind 2, a line crosses the slanted sides P1-P4 and P2-P3. For kind 1 it crosses
        // P1-P2 and P4-P3, and where an intercept falls outside the x box the vertical side bounds
        // it.
        if (t.kind != 1) {
            left = EdgeXAtY(p[0].x, p[0].y, p[3].x, p[3].y, y);
            right = EdgeXAtY(p[1].x, p[1].y, p[2].x, p[2].y, y);
        } else {
            const float xa = EdgeXAtY(p[0].x, p[0].y, p[1].x, p[1].y, y);
            const float xb = EdgeXAtY(p[3].x, p[3].y, p[2].x, p[2].y, y);
            std::tie(left, right) =
                caseSpan(xa, xb, t.minX, t.maxX, p[0].y <= p[1].y, p[3].y < p[2].y);
        }
        DrawLineDevice(left + h.inset, y, right - h.inset, y);
    });
}

void trapeziumVertical(const Trapezium& t, const HatchLayout& h, int angle) {
    const auto& p = t.p;
    // For kind 2 with angle 1 or 2 (style 2), the slanted lines take the place of this family.
    if (t.kind != 1 && angle < 3) return;
    family(t.minX, t.maxX, false, h.gridX, h.spacingX, [&](float x) {
        float low = 0, high = 0;
        if (t.kind == 1) {
            low = EdgeYAtX(p[0].x, p[0].y, p[1].x, p[1].y, x);
            high = EdgeYAtX(p[3].x, p[3].y, p[2].x, p[2].y, x);
        } else {
            const float ya = EdgeYAtX(p[0].x, p[0].y, p[3].x, p[3].y, x);
            const float yb = EdgeYAtX(p[1].x, p[1].y, p[2].x, p[2].y, x);
            std::tie(low, high) =
                caseSpan(ya, yb, t.minY, t.maxY, p[0].x <= p[3].x, p[1].x < p[2].x);
        }
        DrawLineDevice(x, low + h.inset, x, high - h.inset);
    });
}

void trapeziumPass(const Trapezium& t, int pass, bool outline, int style, int angle) {
    if (outline) closedOutline(t.p.data(), 4);
    if (style != 1 && style != 2) return;
    // Slanted lines need equal sides; other trapeziums fall back on horizontal lines (angle 3).
    if (angle < 3 && !t.equalSides) angle = 3;
    const HatchLayout h = HatchSpacing(pass, graphicsState().fillDensity);
    // Angles 1-2 draw slanted lines, 3 horizontal and 4 vertical; style 2 adds both straight
    // families.
    if (angle == 1 || angle == 2) trapeziumSlanted(t, h);
    if (angle == 3 || style == 2) trapeziumHorizontal(t, h, pass, angle);
    if (angle == 4 || style == 2) trapeziumVertical(t, h, angle);
}

void trapeziumUnits(float x1, float y1, float x2, float y2, float sideA, float sideB, int kind) {
    // Written as negations, these tests also reject NaN sides.
    if (!(sideA > 0) || !(sideB > 0)) {
        ReportLibraryError(21, "GrTrapezium");
        return;
    }
    const bool vertical = kind == 1;
    // Parallel sides at the same x (kind 1) or y (otherwise) leave no area.
    if ((vertical && x1 == x2) || (!vertical && y1 == y2)) {
        ReportLibraryError(22, "GrTrapezium");
        return;
    }
    // The corners are swapped so that P1 lies on the left (kind 1) or lower parallel side.
    if ((vertical && x2 < x1) || (!vertical && y2 < y1)) std::swap(x1, x2), std::swap(y1, y2);
    std::array<Point, 4> u{};
    if (vertical)
        u = {Point{x1, y1}, Point{x2, y2 - sideB}, Point{x2, y2}, Point{x1, y1 + sideA}};
    else
        u = {Point{x1, y1}, Point{x1 + sideA, y1}, Point{x2, y2}, Point{x2 - sideB, y2}};
    Trapezium t{{}, vertical ? 1 : 2, sideA == sideB, 0, 0, 0, 0};
    for (std::size_t k = 0; k < 4; ++k)
        WorldToDevice(u[k].x, u[k].y, t.p[k].x, t.p[k].y);
    t.minX = std::min(t.p[0].x, t.p[3].x), t.minY = std::min(t.p[0].y, t.p[1].y);
    t.maxX = std::max(t.p[1].x, t.p[2].x), t.maxY = std::max(t.p[2].y, t.p[3].y);
    if (!hiddenBox(t.minX, t.minY, t.maxX, t.maxY)) {
        fillBlock(t.p.data(), 4);
        // The kind travels to the device both in the block and as the course's begin value.
        deviceBlock().value = t.kind;
        ShapeCourse course;
        course.halftoneCode = 7;
        course.solidCode = 8;
        course.beginValue = t.kind;
        course.drawPass = [&t](int pass, bool outline, int style, int angle) {
            trapeziumPass(t, pass, outline, style, angle);
        };
        RunShapeCourse(course);
    }
    MoveToUnits(x1, y1);
}

}  // namespace

void GrTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    triangleUnits(x1, y1, x2, y2, x3, y3);
}

void TriangleRelative(float dx2, float dy2, float dx3, float dy3) {
    // The other corners are offsets from the current point.
    const float x = graphicsState().currentX, y = graphicsState().currentY;
    triangleUnits(x, y, x + dx2, y + dy2, x + dx3, y + dy3);
}

void GrTrapezium(float x1, float y1, float x2, float y2, float side, int kind) {
    trapeziumUnits(x1, y1, x2, y2, side, side, kind);
}

void GrTrapezium(float x1, float y1, float x2, float y2, float sideA, float sideB, int kind) {
    trapeziumUnits(x1, y1, x2, y2, sideA, sideB, kind);
}

void TrapeziumRelative(float dx, float dy, float side, int kind) {
    // One side length serves for both parallel sides.
    TrapeziumRelative(dx, dy, side, side, kind);
}

void TrapeziumRelative(float dx, float dy, float sideA, float sideB, int kind) {
    const float x = graphicsState().currentX, y = graphicsState().currentY;
    trapeziumUnits(x, y, x + dx, y + dy, sideA, sideB, kind);
}

}  // namespace tk
