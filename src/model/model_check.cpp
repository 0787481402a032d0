#include "model/model_check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/body_nesting.h"
#include "model/body_sides.h"
#include "model/crossing_tests.h"
#include "model/model_services.h"
#include "util/plane_geometry.h"
#include "util/shared_work.h"

namespace model {

namespace {

int owningBody(int iv, const PolygonModel& m) {
    for (int b = 1; b <= m.NBOD; ++b) {
        if (m.IV1(b) <= iv && iv <= m.IV2(b)) return b;
    }
    return 0;
}

int sideOf(const PolygonModel& m, int k, int j, const util::PolygonBox& grown) {
    return sideAt(m, m.XVRT(k), m.ZVRT(k), j, grown);
}

// Body ib's outline lies partly inside body j and partly outside it (the
// bodies' boxes in `boxes`): their insides share area and neither holds the other
// (where no edges cross, the outline of one holds the other exactly when it
// lies wholly inside it or on its outline, and is held by it exactly when
// none of it lies inside). Its vertices decide most cases; the middles of
// its edges' pieces decide the rest, such as a body whose corners all stand
// on another's outline. With `open`, ib's closing edge is not yet part of
// the model.
bool straddles(const PolygonModel& m, int ib, int j, std::span<const util::PolygonBox> boxes,
               bool open) {
    const util::PolygonBox box = grownBox(boxes[static_cast<std::size_t>(j)]);
    if (boxes[static_cast<std::size_t>(ib)].apart(box)) return false;
    bool in = false, out = false;
    const auto both = [&](int side) {
        in = in || side > 0;
        out = out || side == 0;
        return in && out;
    };
    for (int k = m.IV1(ib); k <= m.IV2(ib); ++k)
        if (both(sideOf(m, k, j, box))) return true;
    const int last = open ? m.IV2(ib) - 1 : m.IV2(ib);
    for (int k = m.IV1(ib); k <= last; ++k)
        if (anyPieceSide(m, k, nextInBody(m, k, ib), j, box, both)) return true;
    return false;
}

// The vertices of body ib to move out of body j, which it straddles: the
// first three inside j, or where none is, the ends of its first edge with a
// piece inside j.
std::vector<int> offendingVertices(const PolygonModel& m, int ib, int j,
                                   const util::PolygonBox& box) {
    const util::PolygonBox grown = grownBox(box);
    std::vector<int> found;
    for (int k = m.IV1(ib); k <= m.IV2(ib) && found.size() < 3; ++k)
        if (sideOf(m, k, j, grown) > 0) found.push_back(k);
    for (int k = m.IV1(ib); k <= m.IV2(ib) && found.empty(); ++k) {
        const int next = nextInBody(m, k, ib);
        if (anyPieceSide(m, k, next, j, grown, [](int side) { return side > 0; }))
            found = {k, next};
    }
    return found;
}

// The first body that body ib straddles, or 0. The bodies are shared out
// over the threads; the answer is the first in body order whoever finds it,
// and a thread skips bodies beyond one already found.
int firstStraddled(const PolygonModel& m, int ib, std::span<const util::PolygonBox> boxes,
                   bool open) {
    const long angles = static_cast<long>(m.IV2(ib) - m.IV1(ib) + 1) *
                        std::max(0, m.IV2(m.NBOD) - m.IV1(1) + 1);
    std::atomic<int> found{m.NBOD + 1};
    util::shareOut(m.NBOD, util::SliceRule{util::usefulThreads(angles, kAnglesPerThread), 1, 1},
                   [&](int begin, int end) {
                       for (int j = begin + 1; j <= end && j < found.load(); ++j) {
                           if (j == ib || !straddles(m, ib, j, boxes, open)) continue;
                           int seen = found.load();
                           while (j < seen && !found.compare_exchange_weak(seen, j)) {
                           }
                       }
                   });
    return found.load() <= m.NBOD ? found.load() : 0;
}

}  // namespace

namespace {

// One pass of the check over a model as it stands: each body's box taken
// once, and the first body each body straddles found once, whichever of its
// vertices asks. A body named open has no closing edge yet. A pass after a
// step knows the vertices the step moved: an edge with neither end moved
// crossed no surface before, and the surface stood still.
class CheckPass {
  public:
    explicit CheckPass(const PolygonModel& m, int openBody = 0, std::vector<char> moved = {})
        : m_(m), boxes_(bodyBoxes(m)), straddled_(boxes_.size(), -1), open_(openBody),
          moved_(std::move(moved)) {}
    const PolygonModel& model() const { return m_; }
    bool surfaceAsked(int a, int b) const {
        return moved_.empty() || moved_[static_cast<std::size_t>(a)] != 0 ||
               moved_[static_cast<std::size_t>(b)] != 0;
    }
    std::span<const util::PolygonBox> boxes() const { return boxes_; }
    const util::PolygonBox& box(int b) const { return boxes_[static_cast<std::size_t>(b)]; }
    int straddled(int b) {
        int& s = straddled_[static_cast<std::size_t>(b)];
        if (s < 0) s = firstStraddled(m_, b, boxes_, b == open_);
        return s;
    }

  private:
    const PolygonModel& m_;
    std::vector<util::PolygonBox> boxes_;
    std::vector<int> straddled_;  // -1 until asked
    int open_;
    std::vector<char> moved_;     // by vertex; empty: every edge is asked all
};

// LXCHK with the pass at hand.
bool vertexFails(int iv, int ib, CheckPass& pass) {
    const PolygonModel& m = pass.model();
    if (m.NBOD <= 0 || iv <= 0 || iv > m.IV2(m.NBOD)) return false;
    int ibv = owningBody(iv, m);
    if (ibv == 0) return false;
    auto& r = crossingReport();
    // With a body named open, the vertex's own body's closing edge is not tested.
    const int openBody = ib >= 1 && ib <= m.NBOD ? ibv : 0;
    for (int step : {-1, 1}) {
        int v = iv + step;
        const bool wraps = v < m.IV1(ibv) || v > m.IV2(ibv);
        if (wraps && ibv == ib) continue;
        if (v < m.IV1(ibv)) v = m.IV2(ibv);
        if (v > m.IV2(ibv)) v = m.IV1(ibv);
        const Edge e = modelEdge(m, iv, v);
        if (pass.surfaceAsked(iv, v) ? edgeCrossesModel(m, e, openBody, pass.boxes())
                                     : edgeCrossesBodies(m, e, openBody, pass.boxes())) {
            r.vertex = iv;
            r.otherVertex = v;
            return true;
        }
    }
    if (std::abs(m.XVRT(iv)) >= kFarVertex || std::abs(m.ZVRT(iv)) >= kFarVertex) {
        r.reason = 0;
        return false;
    }
    r.reason = 3;
    const int j = pass.straddled(ibv);
    if (j > 0) {
        r.body = j;
        // The vertices to move, whichever vertex was tested.
        const std::vector<int> offending = offendingVertices(m, ibv, j, pass.box(j));
        int* const slots[] = {&r.vertex, &r.otherVertex, &r.thirdVertex};
        for (std::size_t n = 0; n < 3; ++n)
            *slots[n] = n < offending.size() ? offending[n] : 0;
        return true;
    }
    r.reason = 0;
    return false;
}

}  // namespace

bool LXCHK(int iv, int ib, const PolygonModel& m) {
    if (m.NBOD <= 0 || iv <= 0 || iv > m.IV2(m.NBOD)) return false;
    CheckPass pass(m, ib >= 1 && ib <= m.NBOD ? owningBody(iv, m) : 0);
    return vertexFails(iv, ib, pass);
}

namespace {

// The first of body b's vertices the model check tests that fails in a way
// `involves` accepts, or 0. Every second vertex suffices: each test covers
// both edges at it, and the closing edge meets the first vertex.
template <typename Involves>
int firstFailureIn(int b, CheckPass& pass, Involves involves) {
    const PolygonModel& m = pass.model();
    const int tests = (m.IV2(b) - m.IV1(b) + 2) / 2;
    for (int k = 0; k < tests; ++k) {
        const int v = m.IV1(b) + 2 * k;
        if (vertexFails(v, 0, pass) && involves()) return v;
    }
    return 0;
}

// Of an overlap of bodies ib and j that ib found with no vertex inside j
// (only an edge through it): the first three of j's vertices inside ib.
// None when ib's reported vertices stand inside j.
std::vector<int> insideFromTheOtherSide(int ib, int j, const PolygonModel& m) {
    const auto& r = crossingReport();
    const util::PolygonBox anyBox;
    if (r.vertex >= 1 && sideOf(m, r.vertex, j, anyBox) > 0) return {};
    std::vector<int> inside;
    for (int k = m.IV1(j); k <= m.IV2(j) && inside.size() < 3; ++k)
        if (sideOf(m, k, ib, anyBox) > 0) inside.push_back(k);
    return inside;
}

// The finding the crossing report holds, for a vertex of body ib, as the
// check's dialogs show it. An overlap is told by the body with vertices
// inside the other, where one has them: those are the vertices to move.
ModelFinding findingOf(int ib, const PolygonModel& m) {
    const auto& r = crossingReport();
    ModelFinding f;
    f.reason = r.reason;
    f.above = r.reason == 1 && r.above;
    f.body = ib;
    f.crossedBody = r.body;
    int vs[3] = {r.vertex, r.otherVertex, r.reason == 3 ? r.thirdVertex : 0};
    if (r.reason == 3) {
        const std::vector<int> other = insideFromTheOtherSide(ib, r.body, m);
        if (!other.empty()) {
            std::swap(f.body, f.crossedBody);
            for (std::size_t k = 0; k < 3; ++k)
                vs[k] = k < other.size() ? other[k] : 0;
        }
    }
    f.vertices = 0;
    for (int k = 0; k < 3; ++k) {
        if (vs[k] >= 1 && m.XVRT.has(vs[k])) {
            f.x[k] = m.XVRT(vs[k]);
            f.z[k] = m.ZVRT(vs[k]);
            f.vertices = k + 1;
        }
    }
    f.edgeX[0] = r.edgeX1;
    f.edgeZ[0] = r.edgeZ1;
    f.edgeX[1] = r.edgeX2;
    f.edgeZ[1] = r.edgeZ2;
    f.atX = r.intersectionX;
    f.atZ = r.intersectionZ;
    return f;
}

}  // namespace

int firstFailureOn(int ib, const PolygonModel& m) {
    if (ib < 1 || ib > m.NBOD) {
        CheckPass pass(m);
        for (int b = 1; b <= m.NBOD; ++b)
            if (const int v = firstFailureIn(b, pass, [] { return true; })) return v;
        return 0;
    }
    return firstFailureOn(std::span<const int>(&ib, 1), m);
}

namespace {

int firstFailureOn(std::span<const int> bodies, CheckPass& pass) {
    const PolygonModel& m = pass.model();
    std::vector<char> named(static_cast<std::size_t>(std::max(m.NBOD, 0)) + 1, 0);
    for (const int b : bodies)
        if (b >= 1 && b <= m.NBOD) named[static_cast<std::size_t>(b)] = 1;
    const auto isNamed = [&](int b) {
        return b >= 1 && b <= m.NBOD && named[static_cast<std::size_t>(b)] != 0;
    };
    // The bodies' own vertices first: their own finding is the one to show.
    for (const int b : bodies)
        if (const int v = isNamed(b) ? firstFailureIn(b, pass, [] { return true; }) : 0) return v;
    // Another body's finding is theirs when its edge crosses one of theirs
    // or it lies partly inside one of them: either needs its box to meet
    // one of theirs, so the bodies beyond all their boxes are not asked.
    const auto near = [&](int b) {
        return !isNamed(b) && std::any_of(bodies.begin(), bodies.end(), [&](int n) {
                   return isNamed(n) && !pass.box(b).apart(pass.box(n));
               });
    };
    const auto onNamed = [&] { return isNamed(crossingReport().body); };
    for (int b = 1; b <= m.NBOD; ++b)
        if (const int v = near(b) ? firstFailureIn(b, pass, onNamed) : 0) return v;
    return 0;
}

// By vertex (from 1), whether it stands elsewhere than at (xBefore, zBefore).
std::vector<char> movedVertices(std::span<const float> xBefore, std::span<const float> zBefore,
                                const PolygonModel& m) {
    const int last = m.NBOD >= 1 ? std::max(m.IV2(m.NBOD), 0) : 0;
    std::vector<char> moved(static_cast<std::size_t>(last) + 1, 0);
    for (int v = 1; v <= last; ++v) {
        const auto at = static_cast<std::size_t>(v - 1);
        const bool known = at < xBefore.size() && at < zBefore.size();
        moved[at + 1] = !known || xBefore[at] != m.XVRT(v) || zBefore[at] != m.ZVRT(v);
    }
    return moved;
}

}  // namespace

int firstFailureOn(std::span<const int> bodies, const PolygonModel& m) {
    CheckPass pass(m);
    return firstFailureOn(bodies, pass);
}

int firstFailureOfStep(std::span<const float> xBefore, std::span<const float> zBefore,
                       const PolygonModel& m) {
    const std::vector<int> reshaped = reshapedBodies(xBefore, zBefore, m);
    if (reshaped.empty()) return 0;
    CheckPass pass(m, 0, movedVertices(xBefore, zBefore, m));
    return firstFailureOn(reshaped, pass);
}

std::vector<int> reshapedBodies(std::span<const float> xBefore, std::span<const float> zBefore,
                                const PolygonModel& m) {
    std::vector<int> reshaped;
    for (int b = 1; b <= m.NBOD; ++b) {
        for (int v = m.IV1(b); v <= m.IV2(b); ++v) {
            const auto at = static_cast<std::size_t>(v - 1);
            const bool known = v >= 1 && at < xBefore.size() && at < zBefore.size();
            if (!known || xBefore[at] != m.XVRT(v) || zBefore[at] != m.ZVRT(v)) {
                reshaped.push_back(b);
                break;
            }
        }
    }
    return reshaped;
}

bool LBADMODEL(const PolygonModel& m) {
    return firstFailureOn(0, m) != 0;
}

std::string findingInWords(int v, const PolygonModel& m) {
    int at = 0, body = 0;
    FINDIB(v, at, body, m);
    const CrossingReport& r = crossingReport();
    const std::string tested = "body " + std::to_string(body);
    const std::string other = "body " + std::to_string(r.body);
    switch (r.reason) {
        case 1:
            return r.above ? "some of " + tested + " stands above the ground"
                           : "an edge of " + tested + " crosses the ground";
        case 2:
            return r.body == body ? "two edges of " + tested + " cross each other"
                                  : "an edge of " + tested + " crosses an edge of " + other;
        case 3:
            return tested + " lies partly inside " + other;
        default:
            return "a vertex of " + tested + " fails it";
    }
}

bool showFailureOn(int ib, const PolygonModel& m) {
    const int v = firstFailureOn(ib, m);
    if (v == 0) return false;
    auto& services = modelServices();
    if (services.showFinding) services.showFinding(findingOf(owningBody(v, m), m));
    if (services.hideFindings) services.hideFindings();
    return true;
}

namespace {

// An integer right-justified in three columns.
std::string i3(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", v);
    return buf;
}

// A real in eleven columns of scientific notation: sign or blank, one digit,
// four decimals and a two-digit exponent.
std::string e11(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4E", static_cast<double>(v));
    std::string s = buf;
    if (!s.empty() && s[0] != '-') s = " " + s;
    return s;
}

// Integers as the free format writes them: each right-justified in twelve.
std::string freeFormat(std::initializer_list<int> values) {
    std::string s;
    char buf[16];
    for (int v : values) {
        std::snprintf(buf, sizeof buf, "%12d", v);
        s += buf;
    }
    return s;
}

std::string point(float x, float z) {
    return "[" + e11(x) + "," + e11(z) + "]";
}

void logFinding(const ModelFinding& f, int tested, const PolygonModel& m) {
    auto& log = modelServices().debugLog;
    if (!log) return;
    const auto& r = crossingReport();
    auto at = [&](int v) { return point(m.XVRT(v), m.ZVRT(v)); };
    const int ib = f.body;
    if (r.reason == 3) {
        log(" SOME VERTICES FROM BODY " + i3(ib) + " ARE INSIDE BODY " + i3(f.crossedBody) + ",");
        log(" WHILE OTHERS ARE OUTSIDE. OFFENDING VERTICES (X,Z):");
        std::string points;
        for (int k = 0; k < f.vertices; ++k)
            points += (points.empty() ? " " : ", ") + point(f.x[k], f.z[k]);
        log(points);
        log("");
    } else {
        log(" EDGE ON BODY " + i3(ib) + " FROM " + at(r.vertex) + " TO " + at(r.otherVertex));
        log(" CROSSES EDGE FROM " + point(r.edgeX1, r.edgeZ1) + " TO " + point(r.edgeX2, r.edgeZ2));
        const std::string where =
            r.reason == 1 ? std::string(" ON TOPOGRAPHY") : " ON BODY " + i3(r.body);
        log(" AT " + point(r.intersectionX, r.intersectionZ) + where);
        log(freeFormat({r.vertex, r.otherVertex}));
    }
    log(freeFormat({tested, r.vertex, r.otherVertex}));
}

// What a finding says, whichever tested vertex met it: the two bodies of a
// body partly inside another, whichever of the two was tested (each finds
// their overlap); the edge and the topography segment it
// crosses; or the two crossing edges with their bodies, whichever of the two
// was tested (each edge whichever end comes first).
std::vector<float> findingSays(const ModelFinding& f) {
    using Side = std::vector<float>;
    const auto side = [](int body, float x0, float z0, float x1, float z1) {
        const std::pair<float, float> p{x0, z0}, q{x1, z1};
        const auto& a = std::min(p, q);
        const auto& b = std::max(p, q);
        return Side{static_cast<float>(body), a.first, a.second, b.first, b.second};
    };
    if (f.reason == 3)
        return {3.0f, static_cast<float>(std::min(f.body, f.crossedBody)),
                static_cast<float>(std::max(f.body, f.crossedBody))};
    Side tested = side(f.body, f.x[0], f.z[0], f.x[1], f.z[1]);
    Side crossed = side(f.crossedBody, f.edgeX[0], f.edgeZ[0], f.edgeX[1], f.edgeZ[1]);
    if (f.reason == 2 && crossed < tested) std::swap(tested, crossed);
    Side says{static_cast<float>(f.reason)};
    says.insert(says.end(), tested.begin(), tested.end());
    says.insert(says.end(), crossed.begin(), crossed.end());
    return says;
}

}  // namespace

void BODYCHECK(bool iopt, const PolygonModel& m) {
    // Without bodies nothing can be wrong: the check answers all the same.
    if (m.NBOD < 1) {
        showMessage("Model tests OK");
        return;
    }
    auto& services = modelServices();
    bool failed = false;
    // A finding met again from another tested vertex is not told again.
    std::set<std::vector<float>> told;
    CheckPass pass(m);
    for (int ib = 1; ib <= m.NBOD; ++ib) {
        if (ib < m.NBOD) {
            if (m.IV2(ib) >= m.IV1(ib + 1)) {
                showMessage("Some vertices used in two bodies");
            } else if (m.IV2(ib) < m.IV1(ib + 1) - 1) {
                showMessage("Unused vertices exist");
            }
        }
        const int tests = (m.IV2(ib) - m.IV1(ib) + 2) / 2;
        for (int k = 0; k < tests; ++k) {
            const int v = m.IV1(ib) + 2 * k;
            if (!vertexFails(v, 0, pass)) continue;
            failed = true;
            const ModelFinding finding = findingOf(ib, m);
            if (!told.insert(findingSays(finding)).second) continue;
            const int button = services.showFinding ? services.showFinding(finding) : 1;
            if (button == 2) return;
            if (iopt) logFinding(finding, v, m);
        }
    }
    if (!failed) showMessage("Model tests OK");
    if (services.hideFindings) services.hideFindings();
}

}  // namespace model
