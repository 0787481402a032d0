#include "views/hit_map.h"

#include <algorithm>
#include <cmath>

#include "model/profile_geometry.h"
#include "util/axis_scaling.h"
#include "util/plane_geometry.h"

namespace views {
namespace {

constexpr int kArrowCursor = 0;
constexpr int kPointCursor = 3;
constexpr float kLineGuard = 1.0E-20f;
constexpr float kNoFoot = 1.0E19f;  // ISECT marks a foot off the line with 1.0E20
constexpr int kHighlightPen = 3;

void positionParts(float e, float n, HoverOutput& out) {
    StatusText p1, p2;
    p1.add("E: ").addFixed(e, 10, 1);
    p2.add("N: ").addFixed(n, 10, 1);
    out.statusText(1, p1.view());
    out.statusText(2, p2.view());
}

// How far the pointer (plot inches) stands from the graph point (E, N).
float pageDistance(float xin, float yin, float e, float n, const util::AxisRecord& axis) {
    const float dx = xin - (util::PLOFX(e, axis) + axis.originX);
    const float dy = yin - (util::PLOFY(n, axis) + axis.originY);
    return std::sqrt(dx * dx + dy * dy + kLineGuard);
}

// How far the pointer stands from a line: from the foot of the
// perpendicular where that falls on the line, else from the nearer end, so
// that the line's end stations, and a line whose stations all stand at one
// place, are found like the rest. NaN for a line without real ends.
float lineDistance(float xin, float yin, float e, float n, const model::LineEnds& ends,
                   const util::AxisRecord& axis) {
    float fe = 0.0f, fn = 0.0f;
    util::ISECT(e, n, ends.eastFirst, ends.northFirst, ends.eastLast, ends.northLast, fe, fn);
    if (std::isnan(fe) || std::isnan(fn)) return fe + fn;
    if (fe < kNoFoot && fn < kNoFoot) return pageDistance(xin, yin, fe, fn, axis);
    return std::min(pageDistance(xin, yin, ends.eastFirst, ends.northFirst, axis),
                    pageDistance(xin, yin, ends.eastLast, ends.northLast, axis));
}

}  // namespace

void MAPODOM(const model::ProfileDatabase& db, float xin, float yin,
             const util::AxisRecord& mapAxis, int& mapHoverProfile,
             const MapHoverServices& services, HoverOutput& out) {
    const float e = util::XOFPL(xin, mapAxis);
    const float n = util::YOFPL(yin, mapAxis);
    if (services.inGraph && !services.inGraph(e, n, mapAxis)) {
        out.cursorShape(kArrowCursor);
        clearMapReadout(out);
        return;
    }
    mapHoverProfile = 0;
    float best = kLinePickRadius;
    const int count = std::min(db.NPROF, static_cast<int>(db.PROFS.size()));
    // The open profile's line too: passed over, a line beside it would be
    // taken for it, and its menu would not open on it.
    for (int i = 1; i <= count; ++i) {
        // Pointing at the map changes nothing: the ends are read, not kept.
        const model::LineEnds ends = model::lineEnds(db.profile(i));
        // A line without real ends cannot be pointed at; hover passes it over.
        const float d = lineDistance(xin, yin, e, n, ends, mapAxis);
        if (d < best) {
            best = d;
            mapHoverProfile = i;
        }
    }
    positionParts(e, n, out);
    if (mapHoverProfile == 0) {
        out.cursorShape(kArrowCursor);
        out.statusText(3, " ");
        return;
    }
    out.cursorShape(kPointCursor);
    StatusText p3;
    p3.add("Profile: ").add(trimRight(db.profile(mapHoverProfile).PNAME.view()));
    out.statusText(3, p3.view());
    if (services.markProfile) services.markProfile(mapHoverProfile, mapAxis, kHighlightPen);
}

void clearMapReadout(HoverOutput& out) {
    for (int part = 1; part <= 3; ++part)
        out.statusText(part, " ");
}

}  // namespace views
