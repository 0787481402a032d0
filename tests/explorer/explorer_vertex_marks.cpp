/*
 * Builds, for each vertex and pivot of the working profile's model, a rectangle of client pixels
 * that its largest mark may cover. Page inches go to screen pixels and then to client pixels. The
 * mark's reach is measured once at the origin of the profile's fifth axis record and added to each
 * point's pixel on both sides.
 */
#include "explorer_vertex_marks.h"

#include <cmath>

#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "util/axis_scaling.h"

namespace explorer {

namespace {

// The largest mark's half width: a free vertex's box.
constexpr float kMarkReachInches = 0.09f;
// The pixels a mark's outline and its rounding add.
constexpr double kMarkRounding = 2.0;

}  // namespace

// ScreenToClient rewrites the screen point in place, so the result is relative to the client
// window's top-left corner.
PlanePoint pixelOfInches(win::HWND client, float xin, float yin) {
    win::POINT p = shell::test::screenOfInches(client, xin, yin);
    win::ScreenToClient(client, &p);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

std::vector<win::RECT> vertexMarkReach(win::HWND client) {
    const model::ProfileLine& p = shell::workingProfile();
    const model::PolygonModel& m = p.MODEL;
    const util::AxisRecord& a = p.AXES[4];
    const PlanePoint origin = pixelOfInches(client, a.originX, a.originY);
    // The reach is the pixel span of 0.09 inches at the axis origin. fabs keeps it positive even
    // when pixel y runs the other way from page y. For example, a span of 9 pixels gives a reach
    // of 11, so a vertex at pixel (100, 50) yields the rectangle 89, 39, 111, 61.
    const PlanePoint reachEnd = pixelOfInches(client, a.originX + kMarkReachInches, a.originY + kMarkReachInches);
    const double reachX = std::fabs(reachEnd.x - origin.x) + kMarkRounding,
                 reachY = std::fabs(reachEnd.y - origin.y) + kMarkRounding;
    std::vector<win::RECT> out;
    const auto add = [&](float x, float z) {
        const float xin = util::PLOFX(x, a) + a.originX, yin = util::PLOFY(z, a) + a.originY;
        // This skips page points 100 inches or more from zero; the negated test also skips NaN.
        if (!(std::fabs(xin) < 100.0f && std::fabs(yin) < 100.0f)) return;
        const PlanePoint q = pixelOfInches(client, xin, yin);
        out.push_back({static_cast<win::LONG>(std::floor(q.x - reachX)), static_cast<win::LONG>(std::floor(q.y - reachY)),
                       static_cast<win::LONG>(std::ceil(q.x + reachX)), static_cast<win::LONG>(std::ceil(q.y + reachY))});
    };
    // Vertex indices are 1-based and end at IV2 of the last body. When there are no bodies, or IV2
    // lacks that index, the loop below does nothing.
    const int last = m.NBOD > 0 && m.IV2.has(m.NBOD) ? m.IV2(m.NBOD) : 0;
    // The loop stops early at the first index that either coordinate array lacks.
    for (int v = 1; v <= last && m.XVRT.has(v) && m.ZVRT.has(v); ++v) add(m.XVRT(v), m.ZVRT(v));
    // Each body's pivot is bounded by NBOD and by both pivot arrays' sizes. A pivot with a
    // coordinate of magnitude 1e10 or more is left out.
    for (int b = 1; b <= m.NBOD && b <= m.XPIVOT.size() && b <= m.ZPIVOT.size(); ++b)
        if (std::fabs(m.XPIVOT(b)) < 1.0E10f && std::fabs(m.ZPIVOT(b)) < 1.0E10f) add(m.XPIVOT(b), m.ZPIVOT(b));
    return out;
}

}  // namespace explorer
