#include "model/body_nesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "model/body_sides.h"
#include "model/profile_line.h"
#include "util/array_routines.h"
#include "util/plane_geometry.h"
#include "util/shared_work.h"

namespace model {

namespace {

// Winding number of (x, z) about body b's polygon.
int insideBody(float x, float z, const PolygonModel& m, int b) {
    const int first = m.IV1(b);
    const int count = m.IV2(b) - first + 1;
    if (count < 1 || !m.XVRT.has(first)) return 0;
    const auto at = static_cast<std::size_t>(first - 1);
    return util::INSIDE(x, z, std::span<const float>(m.XVRT.values()).subspan(at),
                        std::span<const float>(m.ZVRT.values()).subspan(at), count);
}

}  // namespace

util::PolygonBox bodyBox(const PolygonModel& m, int b) {
    const int first = m.IV1(b);
    const int count = m.IV2(b) - first + 1;
    if (count < 1 || !m.XVRT.has(first)) return util::PolygonBox{};
    const auto at = static_cast<std::size_t>(first - 1);
    return util::polygonBox(std::span<const float>(m.XVRT.values()).subspan(at),
                            std::span<const float>(m.ZVRT.values()).subspan(at), count);
}

std::vector<util::PolygonBox> bodyBoxes(const PolygonModel& m) {
    std::vector<util::PolygonBox> boxes(static_cast<std::size_t>(std::max(m.NBOD, 0)) + 1);
    for (int b = 1; b <= m.NBOD; ++b)
        boxes[static_cast<std::size_t>(b)] = bodyBox(m, b);
    return boxes;
}

int bodyAt(float x, float z, const PolygonModel& m, std::span<const util::PolygonBox> boxes) {
    int lmax = 0;
    for (int b = 1; b <= m.NBOD; ++b)
        lmax = std::max(lmax, m.ILEVL(b));
    const auto beyondBox = [&](int b) {
        return static_cast<std::size_t>(b) < boxes.size() &&
               boxes[static_cast<std::size_t>(b)].beyond(x, z);
    };
    for (int level = lmax; level >= 1; --level) {
        for (int b = 1; b <= m.NBOD; ++b) {
            if (m.ILEVL(b) == level && !beyondBox(b) && insideBody(x, z, m, b) != 0) return b;
        }
    }
    return 0;
}

int bodyAt(float x, float z, const PolygonModel& m) {
    return bodyAt(x, z, m, bodyBoxes(m));
}

namespace {

bool hasSurface(const PolygonModel& m) {
    return m.NTOPO >= 1 && m.XTOPO.size() >= m.NTOPO + 4 && m.ZTOPO.size() >= m.NTOPO + 4;
}

int surfaceRegion(float x, float z, const PolygonModel& m) {
    if (!hasSurface(m)) return -1;
    return util::INSIDE(x, z, m.XTOPO.values(), m.ZTOPO.values(), m.NTOPO + 4) != 0 ? 0 : -1;
}

// The winding test's own limit on coordinates, so that the far closing
// points of the surface cross a row where the test sees them.
float limited(float v) {
    return std::fabs(v) > 1.0e8f ? (v < 0.0f ? -1.0e8f : 1.0e8f) : v;
}

// Closer to the surface than this, relative to the size of the
// coordinates, a point is left to the full test.
constexpr float kHair = 1.0e-4f;

}  // namespace

int ICRBOD(float x, float z, const PolygonModel& m) {
    const int b = bodyAt(x, z, m);
    return b != 0 ? b : surfaceRegion(x, z, m);
}

namespace {

// Piece i of the surface, from point i-1 (the last for the first) to point
// i, limited as the winding test sees it; false when it holds a NaN.
bool surfacePiece(const PolygonModel& m, int i, float& x0, float& z0, float& x1, float& z1) {
    const int j = i == 1 ? m.NTOPO + 4 : i - 1;
    x0 = limited(m.XTOPO(j)), z0 = limited(m.ZTOPO(j));
    x1 = limited(m.XTOPO(i)), z1 = limited(m.ZTOPO(i));
    return !(std::isnan(x0) || std::isnan(z0) || std::isnan(x1) || std::isnan(z1));
}

bool surfaceHasNaN(const PolygonModel& m) {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    for (int i = 1; i <= m.NTOPO + 4; ++i)
        if (!surfacePiece(m, i, x0, z0, x1, z1)) return true;
    return false;
}

}  // namespace

SurfaceRow::SurfaceRow(const PolygonModel& m, float z, bool exactOnly)
    : model_(m), z_(z), exactOnly_(exactOnly) {}

SurfaceRow::SurfaceRow(const PolygonModel& m, float z)
    : SurfaceRow(m, z, hasSurface(m) && surfaceHasNaN(m)) {
    if (!hasSurface(m) || exactOnly_) return;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    for (int i = 1; i <= m.NTOPO + 4; ++i) {
        surfacePiece(m, i, x0, z0, x1, z1);
        if (z < std::min(z0, z1) || z > std::max(z0, z1)) continue;
        meet(x0, z0, x1, z1);
    }
    finish();
}

// A piece of the surface that reaches the row's height.
void SurfaceRow::meet(float x0, float z0, float x1, float z1) {
    const float z = z_;
    if (z0 == z1) {
        touches_.emplace_back(std::min(x0, x1), std::max(x0, x1));
        return;
    }
    const double t = (static_cast<double>(z) - z0) / (static_cast<double>(z1) - z0);
    const auto xc = static_cast<float>(x0 + t * (static_cast<double>(x1) - x0));
    touches_.emplace_back(xc, xc);
    if ((z0 > z) != (z1 > z)) found_.push_back({xc, z1 > z0 ? 1 : -1});
}

void SurfaceRow::finish() {
    std::sort(found_.begin(), found_.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    windingRight_.assign(found_.size() + 1, 0);
    for (std::size_t k = found_.size(); k-- > 0;)
        windingRight_[k] = windingRight_[k + 1] + found_[k].dir;
    for (const Crossing& c : found_)
        crossings_.push_back(c.x);
    std::sort(touches_.begin(), touches_.end());
    // Running maximum of the ends, so a search by the start finds any overlap.
    float reach = -std::numeric_limits<float>::infinity();
    for (const auto& [lo, hi] : touches_) {
        reach = std::max(reach, hi);
        touchLo_.push_back(lo);
        touchHi_.push_back(reach);
    }
    found_ = {};
    touches_ = {};
}

SurfaceRows::SurfaceRows(const PolygonModel& m, std::span<const float> z) {
    const bool exactOnly = hasSurface(m) && surfaceHasNaN(m);
    rows_.reserve(z.size());
    // The rows by height; a row of no height is left to the search of its own.
    std::vector<std::pair<float, std::size_t>> byHeight;
    for (std::size_t j = 0; j < z.size(); ++j) {
        if (std::isnan(z[j]) || !hasSurface(m) || exactOnly) {
            rows_.emplace_back(m, z[j]);
        } else {
            rows_.push_back(SurfaceRow(m, z[j], false));
            byHeight.emplace_back(z[j], j);
        }
    }
    if (byHeight.empty()) return;
    std::sort(byHeight.begin(), byHeight.end());
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    for (int i = 1; i <= m.NTOPO + 4; ++i) {
        surfacePiece(m, i, x0, z0, x1, z1);
        const float lo = std::min(z0, z1), hi = std::max(z0, z1);
        auto k = std::lower_bound(byHeight.begin(), byHeight.end(), lo,
                                  [](const auto& row, float v) { return row.first < v; });
        for (; k != byHeight.end() && k->first <= hi; ++k)
            rows_[k->second].meet(x0, z0, x1, z1);
    }
    for (const auto& row : byHeight)
        rows_[row.second].finish();
}

int SurfaceRow::regionAt(float x) const {
    if (!hasSurface(model_)) return -1;
    if (exactOnly_ || std::isnan(x)) return surfaceRegion(x, z_, model_);
    const float lx = limited(x);
    const float hair = kHair * (std::fabs(lx) + std::fabs(limited(z_)) + 1.0f);
    // The last surface piece on the row starting at or before x + hair.
    const auto k = std::upper_bound(touchLo_.begin(), touchLo_.end(), lx + hair) - touchLo_.begin();
    if (k > 0 && touchHi_[static_cast<std::size_t>(k - 1)] >= lx - hair)
        return surfaceRegion(x, z_, model_);
    const auto c = std::upper_bound(crossings_.begin(), crossings_.end(), lx) - crossings_.begin();
    return windingRight_[static_cast<std::size_t>(c)] != 0 ? 0 : -1;
}

namespace {

// The bodies whose boxes may meet a body's box, found from the bodies
// sorted by the left side of their boxes: bodies side by side are never
// tried against each other, so the nesting of many bodies side by side
// (found at every drag step) costs little more than a look at each. A body
// whose box is far wider than most (a layer reaching far out) or that has
// no box is tried against every body.
class BoxNeighbours {
  public:
    explicit BoxNeighbours(std::span<const util::PolygonBox> boxes) : boxes_(boxes) {
        std::vector<float> widths;
        for (std::size_t b = 1; b < boxes.size(); ++b)
            if (boxes[b].usable) widths.push_back(boxes[b].xmax - boxes[b].xmin);
        float wide = 0.0f;
        if (!widths.empty()) {
            const auto middle = widths.begin() + static_cast<long>(widths.size() / 2);
            std::nth_element(widths.begin(), middle, widths.end());
            wide = kWideAgainstMost * *middle;
        }
        for (std::size_t b = 1; b < boxes.size(); ++b) {
            const util::PolygonBox& box = boxes[b];
            const float width = box.xmax - box.xmin;
            if (!box.usable || width > wide) {
                everywhere_.push_back(static_cast<int>(b));
                continue;
            }
            byLeft_.emplace_back(box.xmin, static_cast<int>(b));
            reach_ = std::max(reach_, width);
        }
        std::sort(byLeft_.begin(), byLeft_.end());
    }

    // The bodies other than ib whose boxes may meet ib's, in body order.
    std::vector<int> of(int ib) const {
        const util::PolygonBox& box = boxes_[static_cast<std::size_t>(ib)];
        std::vector<int> near;
        if (!box.usable) {
            for (int j = 1; j < static_cast<int>(boxes_.size()); ++j)
                if (j != ib) near.push_back(j);
            return near;
        }
        for (const int j : everywhere_)
            if (j != ib) near.push_back(j);
        // A box that meets ib's starts left of ib's right side, no farther
        // left of ib's left side than the widest box reaches.
        const auto first =
            std::lower_bound(byLeft_.begin(), byLeft_.end(), std::pair{box.xmin - reach_, 0});
        for (auto k = first; k != byLeft_.end() && k->first <= box.xmax; ++k)
            if (k->second != ib) near.push_back(k->second);
        std::sort(near.begin(), near.end());
        return near;
    }

    // How many bodies every body is tried against at least.
    std::size_t everywhere() const { return everywhere_.size(); }

  private:
    // A box this many times wider than the middle one is tried everywhere.
    static constexpr float kWideAgainstMost = 8.0f;
    std::span<const util::PolygonBox> boxes_;
    std::vector<std::pair<float, int>> byLeft_;  // left side, body
    std::vector<int> everywhere_;
    float reach_ = 0.0f;  // the widest box of byLeft_
};

}  // namespace

Nesting nestingOf(const PolygonModel& m) {
    const int nb = std::max(m.NBOD, 0);
    const auto count = static_cast<std::size_t>(nb) + 1;
    // The bodies enclosing each body, found row by row with the bodies
    // shared out over the threads: every row is the same whoever finds it.
    // Only the enclosures are kept, so a model of many bodies side by side
    // takes no more room than its bodies.
    std::vector<std::vector<int>> enclosing(count);
    const std::vector<util::PolygonBox> boxes = bodyBoxes(m);
    const BoxNeighbours neighbours(boxes);
    // Most pairs tried are told apart by their boxes, a few nanoseconds
    // each: a thread is worth waking for many of them.
    constexpr long kPairsPerThread = 100000;
    const long pairs = static_cast<long>(nb) * static_cast<long>(neighbours.everywhere() + 8);
    util::shareOut(nb, util::SliceRule{util::usefulThreads(pairs, kPairsPerThread), 1, 1},
                   [&](int begin, int end) {
                       for (int ib = begin + 1; ib <= end; ++ib) {
                           std::vector<int>& row = enclosing[static_cast<std::size_t>(ib)];
                           for (const int j : neighbours.of(ib))
                               if (liesInside(m, ib, j, boxes)) row.push_back(j);
                       }
                   });
    Nesting n{std::vector<int>(count, 0), std::vector<int>(count, 0)};
    for (int ib = 1; ib <= nb; ++ib)
        n.levels[static_cast<std::size_t>(ib)] =
            1 + static_cast<int>(enclosing[static_cast<std::size_t>(ib)].size());
    // A body's parent is the enclosing body of the highest level below its
    // own, the last such in body order.
    const auto level = [&n](int b) { return n.levels[static_cast<std::size_t>(b)]; };
    for (int ib = 1; ib <= nb; ++ib) {
        int parent = 0;
        for (const int j : enclosing[static_cast<std::size_t>(ib)]) {
            if (level(j) < level(ib) && (parent == 0 || level(j) >= level(parent))) parent = j;
        }
        n.parents[static_cast<std::size_t>(ib)] = parent;
    }
    return n;
}

void BOLEVL(PolygonModel& m, bool& changed) {
    changed = false;
    const Nesting n = nestingOf(m);
    for (int ib = 1; ib <= m.NBOD; ++ib) {
        const auto at = static_cast<std::size_t>(ib);
        m.ILEVL(ib) = n.levels[at];
        if (n.parents[at] != m.INCLBD(ib)) changed = true;
        m.INCLBD(ib) = n.parents[at];
    }
}

void FINDIB(int iv, int& iloc, int& ib, const PolygonModel& m) {
    ib = 0;
    iloc = 0;
    for (int b = 1; b <= m.NBOD; ++b) {
        if (m.IV1(b) <= iv && iv <= m.IV2(b)) {
            ib = b;
            iloc = iv - m.IV1(b) + 1;
            return;
        }
    }
}

void CNRDEF(int& iprev, int iv, int& inext, int& ib, const PolygonModel& m) {
    if (ib < 1 || ib > m.NBOD || iv < m.IV1(ib) || iv > m.IV2(ib)) {
        int iloc = 0;
        FINDIB(iv, iloc, ib, m);
    }
    if (ib == 0) {  // no body holds iv: no neighbours
        iprev = inext = 0;
        return;
    }
    if (iv == m.IV1(ib)) {
        iprev = m.IV2(ib);
        inext = iv + 1;
    } else if (iv == m.IV2(ib)) {
        iprev = iv - 1;
        inext = m.IV1(ib);
    } else {
        iprev = iv - 1;
        inext = iv + 1;
    }
}

ProfileExtents NAREA(const ProfileLine& p) {
    ProfileExtents e;
    const auto& m = p.MODEL;
    if (p.NSTA >= 1 && p.STAT.has(p.NSTA)) {
        e.xmin = p.STAT(1);
        e.xmax = p.STAT(p.NSTA);
    }
    if (m.ZTOPO.has(1)) e.zmin = e.zmax = m.ZTOPO(1);
    const int ntopo = std::min(p.NSTA, static_cast<int>(m.ZTOPO.size()));
    util::FINDNX(m.ZTOPO.values(), ntopo, e.zmin, e.zmax);
    util::FINDNX(p.EAST.values(), std::min(p.NSTA, static_cast<int>(p.EAST.size())), e.zmin,
                 e.zmax);
    for (int b = 1; b <= m.NBOD; ++b) {
        const int last = m.LAYER(b) ? m.IV2(b) - 4 : m.IV2(b);
        const int count = last - m.IV1(b) + 1;
        if (count < 1 || !m.ZVRT.has(m.IV1(b))) continue;
        util::FINDNX(
            std::span<const float>(m.ZVRT.values()).subspan(static_cast<std::size_t>(m.IV1(b) - 1)),
            count, e.zmin, e.zmax);
    }
    return e;
}

}  // namespace model
