/*
 * Ties each value label to a model region through its ITOLD code, and turns that code back into a
 * region in ICRBOD's numbering (a body, 0 the background, -1 outside). tellRegionAt and forgetBody
 * change the codes as arrows are pointed and bodies deleted. findToldRegions rebuilds every code
 * after a file is read by matching the saved text against region properties. pointInToldRegion
 * searches span middles and a window grid for a point inside the told region.
 */
#include "model/label_body.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/body_nesting.h"
#include "model/calculated_body.h"
#include "model/label_text.h"

namespace model {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

bool inSet(const LabelSet& s, int i) {
    return i >= 1 && i <= std::min(s.NLAB, kLabelLimit);
}

// A body keeps its number, 0 becomes kToldBackground and any negative value kToldOutside, so a
// code stored here is never kToldByArrow (0).
int toldOf(int region) {
    if (region > 0) return region;
    return region == 0 ? kToldBackground : kToldOutside;
}

// The levels halfway between the body's vertices' elevations, and the
// middles of the body's spans along each: inside the body, unless a body
// nested in it holds the place.
void spanMiddles(const PolygonModel& m, int body, const SectionWindow& w,
                 std::vector<std::pair<float, float>>& out) {
    if (body < 1 || body > m.NBOD) return;
    const int first = m.IV1(body), last = m.IV2(body);
    std::vector<float> levels;
    for (int v = first; v <= last; ++v)
        levels.push_back(m.ZVRT(v));
    std::sort(levels.begin(), levels.end());
    for (std::size_t k = 1; k < levels.size(); ++k) {
        const float z = 0.5f * (levels[k - 1] + levels[k]);
        // Equal neighbouring elevations and levels outside the window's depth range yield no
        // level; vertices at z 0, 10, 20 give levels 5 and 15.
        if (!(levels[k] > levels[k - 1]) || z < std::min(w.z1, w.z2) || z > std::max(w.z1, w.z2))
            continue;
        std::vector<float> crossings;
        for (int v = first; v <= last; ++v) {
            const int u = v == last ? first : v + 1;
            const float za = m.ZVRT(v), zb = m.ZVRT(u);
            // An edge, the closing edge last to first included, counts when exactly one end lies
            // above z; its crossing x is interpolated linearly along it.
            if ((za > z) == (zb > z)) continue;
            crossings.push_back(m.XVRT(v) + (z - za) / (zb - za) * (m.XVRT(u) - m.XVRT(v)));
        }
        std::sort(crossings.begin(), crossings.end());
        // The sorted crossings pair up as entry and exit, so pairs (0,1), (2,3) and so on bound
        // spans inside the body; each span is clipped to the window before its middle is kept.
        for (std::size_t c = 1; c < crossings.size(); c += 2) {
            // A layer's span reaches far out: its part in view.
            const float a = std::max(crossings[c - 1], std::min(w.x1, w.x2));
            const float b = std::min(crossings[c], std::max(w.x1, w.x2));
            if (a < b) out.emplace_back(0.5f * (a + b), z);
        }
    }
}

// Points spread over the window, for a region of no outline of its own.
void gridPoints(const SectionWindow& w, std::vector<std::pair<float, float>>& out) {
    constexpr int kAcross = 48, kDown = 32;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kDown; ++j)
            out.emplace_back(w.x1 + (w.x2 - w.x1) * (static_cast<float>(i) + 0.5f) / kAcross,
                             w.z1 + (w.z2 - w.z1) * (static_cast<float>(j) + 0.5f) / kDown);
}

}  // namespace

int toldRegion(const LabelSet& s, int i, const PolygonModel& m) {
    // A label still at kToldByArrow follows whatever lies under its arrow now.
    if (!inSet(s, i)) return -1;
    const int told = s.ITOLD[at(i)];
    if (told == kToldByArrow) return ICRBOD(s.XARRO[at(i)], s.YARRO[at(i)], m);
    if (told == kToldBackground) return 0;
    if (told == kToldOutside) return -1;
    // A model put in place of another (pasted, imported) keeps the numbers
    // of its bodies: one it does not have is gone.
    if (told < 0 || told > m.NBOD) return kRegionGone;
    return told;
}

void tellRegionAt(LabelSet& s, int i, float x, float z, const PolygonModel& m) {
    if (inSet(s, i)) s.ITOLD[at(i)] = toldOf(ICRBOD(x, z, m));
}

void forgetBody(LabelSet& s, int body) {
    for (int i = 1; i <= std::min(s.NLAB, kLabelLimit); ++i) {
        std::int32_t& told = s.ITOLD[at(i)];
        // Only body codes change: deleting body 2 marks the labels of body 2 gone and moves a
        // label of body 5 to 4, as the bodies renumber.
        if (told < 1) continue;
        if (body == 0 || told == body)
            told = kToldGone;
        else if (told > body)
            --told;
    }
}

void findToldRegions(ProfileLine& p) {
    LabelSet& s = p.LABELS;
    const PolygonModel& m = p.MODEL;
    for (int i = 1; i <= std::min(s.NLAB, kLabelLimit); ++i) {
        const std::size_t k = at(i);
        // Non-value labels are left at kToldByArrow and so follow their arrow.
        s.ITOLD[k] = kToldByArrow;
        if (!isValueLabel(s, i)) continue;
        const std::string saved(s.CMODL[k].trimmed());
        if (saved == kGoneText) {
            s.ITOLD[k] = kToldGone;
            continue;
        }
        // The order sets the priority: arrow region, label-box region, each body, then the
        // background. The first whose property text equals the saved text wins, so of two bodies
        // with one value the one under the arrow is chosen.
        std::vector<int> regions = {ICRBOD(s.XARRO[k], s.YARRO[k], m),
                                    ICRBOD(s.XCLAB[k], s.YCLAB[k], m)};
        for (int b = 1; b <= m.NBOD; ++b)
            regions.push_back(b);
        regions.push_back(0);
        const auto read = std::find_if(regions.begin(), regions.end(), [&](int r) {
            return r >= 0 && propertyText(regionProperty(m, r), propertyUnit(p)) == saved;
        });
        if (read != regions.end())
            s.ITOLD[k] = toldOf(*read);
        else
            tellRegionAt(s, i, s.XARRO[k], s.YARRO[k], m);
    }
}

std::optional<std::pair<float, float>> pointInToldRegion(const LabelSet& s, int i,
                                                         const PolygonModel& m, float x, float z,
                                                         const SectionWindow& w) {
    const int region = toldRegion(s, i, m);
    if (region < 0) return std::nullopt;
    if (ICRBOD(x, z, m) == region) return std::make_pair(x, z);
    std::vector<std::pair<float, float>> candidates;
    spanMiddles(m, region, w, candidates);
    gridPoints(w, candidates);
    // Nearest as the user sees it: across and down in the window's units.
    const float sx = std::fabs(w.x2 - w.x1), sz = std::fabs(w.z2 - w.z1);
    std::optional<std::pair<float, float>> best;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [cx, cz] : candidates) {
        if (ICRBOD(cx, cz, m) != region) continue;
        // Offsets are taken as fractions of the window's span on each axis; a zero span drops that
        // axis.
        const float dx = sx > 0 ? (cx - x) / sx : 0.0f, dz = sz > 0 ? (cz - z) / sz : 0.0f;
        const float d = dx * dx + dz * dz;
        if (d < nearest) {
            nearest = d;
            best = std::make_pair(cx, cz);
        }
    }
    return best;
}

}  // namespace model
