// The invariants on the values a profile holds: synthetics shown as those of
// the model are those a fresh calculation of the model as it stands gives,
// no number stored in a profile or its model is infinite or not a number,
// and every layer is closed at the one reach.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_common.h"
#include "calc/forward_calc.h"
#include "calc/unit_factors.h"
#include "explorer.h"
#include "explorer_calculating.h"
#include "explorer_forward_oracle.h"
#include "model/map_transforms.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "model/vertex_edit.h"
#include "shell/editing_test_support.h"
#include "shell/model_drag.h"

namespace explorer {

namespace {

// Whether the program shows a profile's synthetics (and their misfit) as
// those of its model as it stands.
bool shownCurrent(const model::ProfileLine& p) {
    return model::syntheticsCurrent(p);
}

// A copy of the profile calculated afresh by what Calculate > Forward runs,
// which derives anew every word it reads that follows from others (each
// body's orientation from its vertices, each station's sensor from the
// sensor mode, each layer's closing vertices from its ends), the model's
// legality aside: the check asks what the synthetics of this model are,
// legal or not. The copy's synthetics hold nothing the calculation did not
// write: a column it never computes is not a number.
model::ProfileLine freshlyCalculated(const model::ProfileLine& p) {
    model::ProfileLine copy = p;
    std::ranges::fill(copy.SYN.values(), NAN);
    const ProgramStateKept kept;
    model::sessionState().BadModel = false;
    calc::CALC(copy, 0);
    return copy;
}

// Column c of the synthetics at every station, not a number where none is held.
std::vector<float> syntheticsColumn(const model::ProfileLine& p, int c) {
    std::vector<float> v;
    for (int i = 1; i <= p.NSTA; ++i)
        v.push_back(p.SYN.has(i, c) ? p.SYN(i, c) : NAN);
    return v;
}

// The regional at every station, as the calculation places it.
std::vector<float> regionalColumn(const model::ProfileLine& p) {
    std::vector<float> v;
    for (int i = 1; i <= p.NSTA; ++i)
        v.push_back(p.REG.has(i) ? p.REG(i) : NAN);
    return v;
}

// Synthetics are single precision: each station's value is a sum worked out
// in double precision and rounded once, and a drag step that takes a body's
// old anomaly off and adds its new one rounds it again, twice a body and a
// move. Each rounding is at most half a step of single precision at the
// value's size, which on a profile of absolute values (979 800 mGal,
// 50 000 nT) is its level, however small the anomaly riding on it: the
// four moves of a drag round one body eight times, four steps. Beyond
// rounding, a hundred-thousandth of the anomaly's own size (its range over
// the stations) is far below what the synthetics of another model are off
// by; its level is no measure of that.
constexpr float kLevelSteps = 4.0f;
constexpr float kRangeShare = 1.0E-5f;

// What rounding can put between the values shown and the fresh ones, the
// rounding at `passed` too: the largest size the values passed through
// while a drag's moves calculated them in parts.
float allowance(const std::vector<float>& shown, const std::vector<float>& fresh,
                float passed = 0.0f) {
    float lo = INFINITY, hi = -INFINITY, level = passed;
    for (const float v : fresh) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        level = std::max(level, std::fabs(v));
    }
    for (const float v : shown)
        if (std::isfinite(v)) level = std::max(level, std::fabs(v));
    const float step = std::nextafter(level, INFINITY) - level;
    return kLevelSteps * step + (hi > lo ? kRangeShare * (hi - lo) : 0.0f);
}

// A difference told to its size, however small: six decimals would tell
// a few units in the last place of a value near zero as 0.000000.
std::string told(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", static_cast<double>(v));
    return text;
}

// A column the screen draws whose values shown as current stray from the
// fresh ones by more than rounding: the station furthest off.
std::optional<Failure> strayed(const std::string& what, const std::vector<float>& shown,
                               const std::vector<float>& fresh, float passed = 0.0f) {
    const float allowed = allowance(shown, fresh, passed);
    int worst = 0;
    float off = 0.0f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float d = std::fabs(shown[i] - fresh[i]);
        if (!(d <= off)) {
            worst = static_cast<int>(i + 1);
            off = d;
        }
    }
    if (worst == 0 || off <= allowed) return std::nullopt;
    return Failure{"current-synthetics", "the " + what +
                                             " shown as current are off a fresh "
                                             "calculation by " +
                                             told(off) + " at station " + std::to_string(worst) +
                                             " (rounding allows " + told(allowed) + ")"};
}

// `passed`: the largest size the first component's synthetics passed
// through while a drag's moves calculated them in parts (0 for none).
std::optional<Failure> staleSynthetics(const model::ProfileLine& p, int drawnComponents,
                                       float passed) {
    if (!shownCurrent(p)) return std::nullopt;
    if (const std::string why = refusal(p); !why.empty())
        return Failure{"current-synthetics",
                       "the synthetics are shown as current though the calculation refuses the "
                       "profile: " +
                           why};
    const model::ProfileLine fresh = freshlyCalculated(p);
    // Every column the data graph draws: the synthetics of each component it
    // draws them for, and the regional at each station (which Remove
    // Regional also takes off the data).
    const int columns = std::min(std::max(p.NCOMP, 1), drawnComponents);
    for (int c = 1; c <= columns; ++c)
        if (auto f = strayed("synthetics of component " + std::to_string(c), syntheticsColumn(p, c),
                             syntheticsColumn(fresh, c), c == 1 ? passed : 0.0f))
            return f;
    if (auto f = strayed("regional values", regionalColumn(p), regionalColumn(fresh))) return f;
    // The misfit moves no further than the synthetics it is taken of, and
    // is itself rounded once.
    const std::vector<float> first = syntheticsColumn(fresh, 1);
    const float allowed =
        allowance(syntheticsColumn(p, 1), first, passed) + kRangeShare * fresh.RMSERR;
    if (!(std::fabs(p.RMSERR - fresh.RMSERR) <= allowed))
        return Failure{"current-synthetics",
                       "the misfit shown as current is " + std::to_string(p.RMSERR) +
                           ", a fresh calculation gives " + std::to_string(fresh.RMSERR)};
    return std::nullopt;
}

// Calls f(name, value) for every real a profile stores: its head, graphs,
// labels, station arrays and its model's head and arrays.
template <typename F>
void eachReal(const model::ProfileLine& p, F f) {
    for (const auto& [name, v] : {std::pair{"EFIRST", p.EFIRST},
                                  {"NFIRST", p.NFIRST},
                                  {"ELAST", p.ELAST},
                                  {"NLAST", p.NLAST},
                                  {"RMSERR", p.RMSERR},
                                  {"RMSERR2", p.RMSERR2},
                                  {"FIELD", p.FIELD},
                                  {"FINCL", p.FINCL},
                                  {"FDECL", p.FDECL},
                                  {"SENSHT", p.SENSHT}})
        f(name, 0, v);
    for (std::size_t k = 0; k < p.XREG.size(); ++k) {
        f("XREG", static_cast<int>(k + 1), p.XREG[k]);
        f("YREG", static_cast<int>(k + 1), p.YREG[k]);
    }
    for (std::size_t k = 0; k < p.AXES.size(); ++k) {
        const util::AxisRecord& a = p.AXES[k];
        for (float v : {a.originX,      a.originY,  a.divLengthX, a.divLengthY, a.startX,
                        a.startY,       a.stepX,    a.stepY,      a.offsetX,    a.offsetY,
                        a.scaleX,       a.scaleY,   a.tickLength, a.extentLeft, a.extentRight,
                        a.extentLabelY, a.clipXMin, a.clipXMax,   a.clipYMin,   a.clipYMax})
            f("AXES", static_cast<int>(k + 1), v);
    }
    const model::LabelSet& l = p.LABELS;
    for (int k = 0; k < std::min(l.NLAB, model::kLabelLimit); ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (float v : {l.XARRO[i], l.YARRO[i], l.XCLAB[i], l.YCLAB[i], l.HILAB[i], l.WDLAB[i]})
            f("LABELS", k + 1, v);
    }
    const auto array = [&f](const char* name, const std::vector<float>& values) {
        for (std::size_t k = 0; k < values.size(); ++k)
            f(name, static_cast<int>(k + 1), values[k]);
    };
    for (const auto& [name, a] : {std::pair{"EAST", &p.EAST},
                                  {"NORT", &p.NORT},
                                  {"STAT", &p.STAT},
                                  {"ELEV", &p.ELEV},
                                  {"REG", &p.REG},
                                  {"VLFREQ", &p.VLFREQ}})
        array(name, a->values());
    for (const auto& [name, a] : {std::pair{"DAT", &p.DAT},
                                  {"SYN", &p.SYN},
                                  {"VINPH", &p.VINPH},
                                  {"VQUAD", &p.VQUAD},
                                  {"VTHRD", &p.VTHRD}})
        array(name, a->values());
    const model::PolygonModel& m = p.MODEL;
    for (const auto& [name, v] : {std::pair{"DBKG", m.DBKG},
                                  {"BKRAT", m.BKRAT},
                                  {"BKINC", m.BKINC},
                                  {"BKDEC", m.BKDEC},
                                  {"BKXT1", m.BKXT1},
                                  {"BKXT2", m.BKXT2},
                                  {"AZIM", m.AZIM},
                                  {"TIEPRF", m.TIEPRF},
                                  {"DECREF", m.DECREF},
                                  {"TIEEAS", m.TIEEAS},
                                  {"TIENOR", m.TIENOR},
                                  {"STRIKE", m.STRIKE},
                                  {"BASELN", m.BASELN},
                                  {"GRIDROT", m.GRIDROT}})
        f(name, 0, v);
    for (std::size_t k = 0; k < m.SGEO.size(); ++k)
        f("SGEO", static_cast<int>(k + 1), m.SGEO[k]);
    for (const auto& [name, a] : {std::pair{"XTOPO", &m.XTOPO},
                                  {"ZTOPO", &m.ZTOPO},
                                  {"XPIVOT", &m.XPIVOT},
                                  {"ZPIVOT", &m.ZPIVOT},
                                  {"DENS", &m.DENS},
                                  {"REMS", &m.REMS},
                                  {"DIPS", &m.DIPS},
                                  {"DECS", &m.DECS},
                                  {"XVRT", &m.XVRT},
                                  {"ZVRT", &m.ZVRT},
                                  {"XTENT1", &m.XTENT1},
                                  {"XTENT2", &m.XTENT2},
                                  {"AREAS", &m.AREAS}})
        array(name, a->values());
}

std::optional<Failure> nonFinite(const model::ProfileLine& p, const std::string& which) {
    std::optional<Failure> found;
    eachReal(p, [&](const char* name, int k, float v) {
        if (found || std::isfinite(v)) return;
        found =
            Failure{"finite-values", std::string(name) + (k ? "(" + std::to_string(k) + ")" : "") +
                                         " of " + which + " is " + std::to_string(v)};
    });
    return found;
}

// A layer whose closing vertices lie elsewhere than at the one reach every
// way of closing a layer uses: a layer added or edited beside it would be
// refused for crossing its closing edges.
std::optional<Failure> layerOffTheReach(const model::ProfileLine& p, const std::string& which) {
    const model::PolygonModel& m = p.MODEL;
    const float r = model::kLayerReach;
    for (int b = 1; b <= m.NBOD; ++b) {
        if (!(m.LAYER.has(b) && m.LAYER(b) && m.IV2.has(b) && m.IV1.has(b))) continue;
        const int last = m.IV2(b);
        if (last - 4 < m.IV1(b) || !m.XVRT.has(last) || !m.ZVRT.has(last)) continue;
        const float x[] = {r, r, -r, -r};
        bool off = m.ZVRT(last - 2) != -r || m.ZVRT(last - 1) != -r;
        for (int k = 0; k < 4; ++k)
            off = off || m.XVRT(last - 3 + k) != x[k];
        if (off)
            return Failure{"layer-reach", "layer " + std::to_string(b) + " of " + which +
                                              " is closed elsewhere than at the reach of every "
                                              "layer"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Failure> lockRing(const model::ProfileLine& p, const std::string& which) {
    const model::PolygonModel& m = p.MODEL;
    const int n = m.vertexCount();
    if (n < 1 || !m.IPOINT.has(n)) return std::nullopt;
    for (int v = 1; v <= n; ++v) {
        int at = v;
        for (int steps = 0; m.IPOINT(at) != at; ++steps) {
            const int leader = m.IPOINT(at);
            if (leader < 1 || leader > n)
                return Failure{"lock-ring", "vertex " + std::to_string(at) + " of " + which +
                                                " follows vertex " + std::to_string(leader) +
                                                ", which the model does not have"};
            if (steps >= n)
                return Failure{"lock-ring", "the leaders of vertex " + std::to_string(v) + " of " + which +
                                                " run in a ring (vertex " + std::to_string(at) + " follows " +
                                                std::to_string(leader) + ")"};
            at = leader;
        }
    }
    return std::nullopt;
}

Locks locksOf(const model::ProfileLine& p) {
    const model::PolygonModel& m = p.MODEL;
    Locks l;
    l.units = p.XUNIT.str() + "/" + p.ZUNIT.str();
    const int n = m.vertexCount();
    if (n < 1 || !m.IPOINT.has(n) || !m.XVRT.has(n) || !m.ZVRT.has(n)) return l;
    for (int v = 1; v <= n; ++v) {
        l.x.push_back(m.XVRT(v));
        l.z.push_back(m.ZVRT(v));
        l.leader.push_back(m.IPOINT(v));
    }
    l.body.assign(static_cast<std::size_t>(n), 0);
    for (int b = 1; b <= m.NBOD && m.IV1.has(b) && m.IV2.has(b); ++b)
        for (int v = std::max(m.IV1(b), 1); v <= m.IV2(b) && v <= n; ++v)
            l.body[static_cast<std::size_t>(v - 1)] = b;
    for (int b = 1; b <= m.NBOD && m.XPIVOT.has(b) && m.ZPIVOT.has(b); ++b) {
        l.pivotX.push_back(m.XPIVOT(b));
        l.pivotZ.push_back(m.ZPIVOT(b));
    }
    return l;
}

std::optional<Failure> followerLeftBehind(const Locks& before, const Locks& after, const std::string& which) {
    // Other units scale every length: each lock's offset with them.
    if (before.leader != after.leader || before.body != after.body || before.units != after.units)
        return std::nullopt;
    const auto k = [](int v) { return static_cast<std::size_t>(v - 1); };
    const int n = static_cast<int>(after.leader.size());
    for (int v = 1; v <= n; ++v) {
        const int w = after.leader[k(v)];
        // A body's own vertices locked together turn with it about its pivot.
        if (w == v || w < 1 || w > n || after.body[k(v)] == after.body[k(w)]) continue;
        const double dx = double{after.x[k(w)]} - before.x[k(w)], dz = double{after.z[k(w)]} - before.z[k(w)];
        if (dx == 0.0 && dz == 0.0) continue;  // the follower may move alone
        const double fx = double{after.x[k(v)]} - before.x[k(v)], fz = double{after.z[k(v)]} - before.z[k(v)];
        // Each move a drag makes rounds at the coordinates' size.
        double size = 1.0;
        for (const Locks* l : {&before, &after})
            for (const int u : {v, w})
                size = std::max({size, std::fabs(double{l->x[k(u)]}), std::fabs(double{l->z[k(u)]})});
        const double allowed = 64.0 * std::numeric_limits<float>::epsilon() * size;
        if (std::fabs(fx - dx) <= allowed && std::fabs(fz - dz) <= allowed) continue;
        auto moved = [](double x, double z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; };
        return Failure{"lock-follow", "vertex " + std::to_string(w) + " of " + which + " moved by " + moved(dx, dz) +
                                          ", its follower " + std::to_string(v) + " in another body by " +
                                          moved(fx, fz)};
    }
    return std::nullopt;
}

std::optional<Failure> followerFolded(const Locks& before, const Locks& after, const std::string& which) {
    const std::size_t n = after.leader.size();
    // Vertices already there keep their bodies; any others are new.
    const std::size_t kept = std::min(before.leader.size(), n);
    if (!std::equal(before.body.begin(), before.body.begin() + static_cast<long>(kept), after.body.begin()))
        return std::nullopt;
    for (std::size_t v = 0; v < n; ++v) {
        const int w = after.leader[v];
        if (w < 1 || static_cast<std::size_t>(w) > n || static_cast<std::size_t>(w - 1) == v) continue;
        const auto l = static_cast<std::size_t>(w - 1);
        if (after.body[v] == 0 || after.body[v] != after.body[l]) continue;
        if (after.x[v] != after.x[l] || after.z[v] != after.z[l]) continue;
        // Judged: a lock the step made, of a vertex it laid there (a body
        // that already touched itself there is no lock's doing).
        const bool old = v < kept && before.leader[v] == w;
        const bool laidThere = v < kept && l < kept && before.x[v] == before.x[l] && before.z[v] == before.z[l];
        if (old || laidThere) continue;
        return Failure{"lock-apart", "vertex " + std::to_string(v + 1) + " of " + which +
                                         " was locked onto its leader " + std::to_string(w) +
                                         " in its own body " + std::to_string(after.body[v]) +
                                         ", folding the body onto one point"};
    }
    return std::nullopt;
}

namespace {

// The vertex a chain of leaders ends at (0-based), or -1 when it does not end.
int rootOf(const Locks& l, std::size_t v) {
    const std::size_t n = l.leader.size();
    for (std::size_t steps = 0; steps <= n; ++steps) {
        const int w = l.leader[v];
        if (w < 1 || static_cast<std::size_t>(w) > n) return -1;
        if (static_cast<std::size_t>(w - 1) == v) return static_cast<int>(v);
        v = static_cast<std::size_t>(w - 1);
    }
    return -1;
}

// Where the earliest and the latest fit put each of `count` items of one
// sequence into another (`same(j, i)`: item j may be item i); empty when
// none fits. An item both put at one place is there in every fit.
template <class Same>
std::vector<int> forcedFit(std::size_t count, std::size_t into, const Same& same) {
    std::vector<int> earliest(count, -1), latest(count, -1);
    std::size_t i = 0;
    for (std::size_t j = 0; j < count; ++j, ++i) {
        while (i < into && !same(j, i)) ++i;
        if (i == into) return {};
        earliest[j] = static_cast<int>(i);
    }
    std::size_t k = into;
    for (std::size_t j = count; j-- > 0;) {
        while (k > 0 && !same(j, k - 1)) --k;
        if (k == 0) return {};
        latest[j] = static_cast<int>(--k);
    }
    for (std::size_t j = 0; j < count; ++j)
        if (earliest[j] != latest[j]) earliest[j] = -1;
    return earliest;
}

// Each body's vertices (0-based), by body.
std::vector<std::vector<std::size_t>> verticesByBody(const Locks& l) {
    std::vector<std::vector<std::size_t>> out;
    for (std::size_t v = 0; v < l.body.size(); ++v) {
        if (l.body[v] < 1) continue;
        if (out.size() < static_cast<std::size_t>(l.body[v])) out.resize(static_cast<std::size_t>(l.body[v]));
        out[static_cast<std::size_t>(l.body[v] - 1)].push_back(v);
    }
    return out;
}

// Where each vertex left after a deletion stood before it, where only one
// place fits; -1 where not sure, and all -1 when the step moved a vertex
// too. A deletion takes vertices out of bodies that stay, or whole bodies
// out of the model: with the bodies all there, each body's vertices left
// are its vertices before but those deleted (in order, none moved); with
// fewer, the bodies left are bodies before, vertex for vertex. Only what
// the earliest and the latest fit both put at one place is placed.
std::vector<int> placesBefore(const Locks& before, const Locks& after) {
    std::vector<int> out(after.x.size(), -1);
    const auto bodiesBefore = verticesByBody(before), bodiesAfter = verticesByBody(after);
    const auto samePoint = [&](std::size_t j, std::size_t i) {
        return after.x[j] == before.x[i] && after.z[j] == before.z[i];
    };
    if (bodiesAfter.size() == bodiesBefore.size()) {
        for (std::size_t b = 0; b < bodiesAfter.size(); ++b) {
            const auto& was = bodiesBefore[b];
            const auto& left = bodiesAfter[b];
            const std::vector<int> fit = forcedFit(left.size(), was.size(), [&](std::size_t j, std::size_t i) {
                return samePoint(left[j], was[i]);
            });
            if (fit.empty() && !left.empty()) return std::vector<int>(after.x.size(), -1);
            for (std::size_t j = 0; j < fit.size(); ++j)
                if (fit[j] >= 0) out[left[j]] = static_cast<int>(was[static_cast<std::size_t>(fit[j])]);
        }
        return out;
    }
    const auto sameBody = [&](std::size_t j, std::size_t i) {
        const auto& left = bodiesAfter[j];
        const auto& was = bodiesBefore[i];
        if (left.size() != was.size()) return false;
        for (std::size_t k = 0; k < left.size(); ++k)
            if (!samePoint(left[k], was[k])) return false;
        return true;
    };
    const std::vector<int> fit = forcedFit(bodiesAfter.size(), bodiesBefore.size(), sameBody);
    for (std::size_t j = 0; j < fit.size(); ++j)
        if (fit[j] >= 0)
            for (std::size_t k = 0; k < bodiesAfter[j].size(); ++k)
                out[bodiesAfter[j][k]] = static_cast<int>(bodiesBefore[static_cast<std::size_t>(fit[j])][k]);
    return out;
}

}  // namespace

std::optional<Failure> lockLostWithDeletion(const Locks& before, const Locks& after, const std::string& which) {
    if (after.x.size() >= before.x.size() || before.units != after.units) return std::nullopt;
    const std::vector<int> was = placesBefore(before, after);
    // The first vertex left of each group that shared a leader before.
    std::map<int, std::size_t> firstOfGroup;
    for (std::size_t j = 0; j < was.size(); ++j) {
        if (was[j] < 0) continue;
        const int group = rootOf(before, static_cast<std::size_t>(was[j]));
        if (group < 0 || rootOf(after, j) < 0) continue;
        const auto [at, first] = firstOfGroup.try_emplace(group, j);
        if (first || rootOf(after, at->second) == rootOf(after, j)) continue;
        return Failure{"lock-kept", "vertices " + std::to_string(at->second + 1) + " and " + std::to_string(j + 1) +
                                        " of " + which + " shared leader " + std::to_string(group + 1) +
                                        " before a deletion and no longer share one"};
    }
    return std::nullopt;
}

namespace {

// The checks every profile of the program passes, held or worked on.
// The surface closed below the ground: past its last point at that
// point's height, down, back and up to its first point's height, at one
// reach. A surface left open or closed at the heights of fewer points than
// it holds is saved so and changes at the next command that closes it.
std::optional<Failure> topographyOpen(const model::ProfileLine& p, const std::string& which) {
    const model::PolygonModel& m = p.MODEL;
    const int n = m.NTOPO;
    if (n < 1 || m.XTOPO.size() < n + 4 || m.ZTOPO.size() < n + 4) return std::nullopt;
    const float r = m.XTOPO(n + 1);
    const bool open = !(r > 0.0f) || m.XTOPO(n + 2) != r || m.XTOPO(n + 3) != -r || m.XTOPO(n + 4) != -r ||
                      m.ZTOPO(n + 1) != m.ZTOPO(n) || m.ZTOPO(n + 2) != -r || m.ZTOPO(n + 3) != -r ||
                      m.ZTOPO(n + 4) != m.ZTOPO(1);
    if (!open) return std::nullopt;
    return Failure{"topography-closed", "the surface of " + which + " is not closed past its " +
                                            std::to_string(n) + " points"};
}

void checkProfile(const model::ProfileLine& p, const std::string& which,
                  const std::function<void(const Failure&)>& report) {
    if (const auto f = nonFinite(p, which)) report(*f);
    if (const auto f = lockRing(p, which)) report(*f);
    if (const auto f = layerOffTheReach(p, which)) report(*f);
    if (const auto f = topographyOpen(p, which)) report(*f);
}

}  // namespace

namespace {

// The largest size of the first component's synthetics over the stations.
float sizeOf(const model::ProfileLine& p) {
    float size = 0.0f;
    for (const float v : syntheticsColumn(p, 1))
        if (std::isfinite(v)) size = std::max(size, std::fabs(v));
    return size;
}

// The bodies whose vertices differ between two models of the same bodies
// (none when the bodies differ: the program then calculates the whole).
std::vector<int> reshapedBodies(const model::PolygonModel& a, const model::PolygonModel& b) {
    std::vector<int> reshaped;
    if (a.NBOD != b.NBOD || a.IV1 != b.IV1 || a.IV2 != b.IV2) return reshaped;
    for (int k = 1; k <= a.NBOD; ++k)
        for (int v = a.IV1(k); v <= a.IV2(k); ++v)
            if (a.XVRT(v) != b.XVRT(v) || a.ZVRT(v) != b.ZVRT(v)) {
                reshaped.push_back(k);
                break;
            }
    return reshaped;
}

// The largest size the synthetics shown for `p` pass through as the
// bodies' anomalies are taken off them one by one in the order given, as
// the calculation takes one off. Only their sizes are asked, which the
// rounding of the synthetics shown does not move.
float sizeTakingOff(const model::ProfileLine& p, const std::vector<int>& bodies) {
    model::ProfileLine copy = p;
    float size = 0.0f;
    const ProgramStateKept kept;
    for (const int b : bodies) {
        model::sessionState().BadModel = false;
        calc::CALC(copy, -b);
        size = std::max(size, sizeOf(copy));
    }
    return size;
}

// The largest size a drag's move from `before` to `now` rounds the
// synthetics at when it calculates them in parts: the synthetics before,
// those with the old shapes taken off one by one (the rest of the model
// last), then the new shapes added one by one, which are those it ends with
// taken off in the reverse order, and the synthetics it ends with. Both
// ends are shown as current: they are what the check judges.
float sizeOfMove(const model::ProfileLine& before, const model::ProfileLine& now) {
    // Synthetics not current before the move are calculated whole.
    if (!shownCurrent(before)) return 0.0f;
    std::vector<int> bodies = reshapedBodies(before.MODEL, now.MODEL);
    float size = std::max(sizeOf(before), sizeOf(now));
    if (bodies.empty() || !refusal(before).empty() || !refusal(now).empty()) return size;
    size = std::max(size, sizeTakingOff(before, bodies));
    std::ranges::reverse(bodies);
    return std::max(size, sizeTakingOff(now, bodies));
}

// What a check last looked at: the same again needs no second look (a
// fresh calculation, a model check).
template <class Key>
bool seenBefore(const Key& now) {
    static Key last;
    if (now == last) return true;
    last = now;
    return false;
}

struct SyntheticsShown {
    model::ProfileLine profile;
    bool hiding = false;
    int drawnComponents = 0;
    bool operator==(const SyntheticsShown&) const = default;
};

// What the forward check judged last: a step that calculated nothing
// anew is not judged again.
struct SyntheticsCalculated {
    model::PolygonModel model;
    model::Array2<float> synthetics;
    model::RealArray regional;
    bool operator==(const SyntheticsCalculated&) const = default;
};

struct ModelFlagged {
    model::PolygonModel model;
    bool bad = false;
    bool operator==(const ModelFlagged&) const = default;
};

// The largest size the synthetics shown passed through since the drag
// began, while its moves may have calculated them in parts (0 with no
// drag): a move that takes a body's old anomaly off and adds its new one
// rounds at the size of the values then, and a body carried from a large
// anomaly to a small one leaves that rounding in the small values. Each
// check while the button is held sees one move (or none) since the last.
void checkSynthetics(const std::function<void(const Failure&)>& report, int drawnComponents) {
    static SyntheticsShown last;
    static float passed = 0.0f;
    const model::ProfileLine& w = shell::workingProfile();
    const bool dragging = shell::dragging();
    if (!dragging) passed = 0.0f;
    SyntheticsShown now{w, model::sessionState().HiddenBodies, drawnComponents};
    if (now == last) return;
    if (dragging && shownCurrent(w)) passed = std::max(passed, sizeOfMove(last.profile, w));
    last = std::move(now);
    if (const auto f = staleSynthetics(w, drawnComponents, passed)) report(*f);
    // Judged once the drag's release has calculated them whole, and after
    // the fresh calculation: synthetics it finds stale are told as stale.
    if (!dragging && shownCurrent(w) && !seenBefore(SyntheticsCalculated{w.MODEL, w.SYN, w.REG}))
        if (const auto f = forwardMisjudged(w)) report(*f);
}

void checkModelFlag(const std::function<void(const Failure&)>& report) {
    const bool bad = model::sessionState().BadModel;
    const model::PolygonModel& m = shell::workingProfile().MODEL;
    if (seenBefore(ModelFlagged{m, bad})) return;
    if (bad != model::LBADMODEL(m))
        report(Failure{"model-check", std::string("the model is taken as ") +
                                          (bad ? "illegal" : "legal") +
                                          " though its check says otherwise"});
}

}  // namespace

void checkValues(const std::function<void(const Failure&)>& report, int drawnComponents) {
    const model::ProfileDatabase& db = shell::database();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i)
        checkProfile(db.profile(i), "profile " + std::to_string(i), report);
    if (shell::currentProfile() < 1) return;
    checkProfile(shell::workingProfile(), "the working profile", report);
    checkSynthetics(report, drawnComponents);
    checkModelFlag(report);
}

bool checkWhileMoving(const std::function<void(const Failure&)>& report) {
    if (shell::currentProfile() < 1) return false;
    // A drag step judges only what it moved: the bad-model flag is the
    // model check's again at the release.
    checkSynthetics(report, model::kSyntheticComponents);
    return shell::dragging() && shownCurrent(shell::workingProfile());
}

}  // namespace explorer
