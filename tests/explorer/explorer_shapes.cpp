// The shapes a step keeps: an insertion adds a corner to an outline without
// changing the area it covers; a body carried whole takes its pivot along;
// the halves of a split keep their cut together.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "explorer.h"

namespace explorer {

namespace {

struct Corner {
    int vertex = 0;  // numbered from 1
    double x = 0.0, z = 0.0;
};

// Each body's corners in order, by the body they belong to.
std::map<int, std::vector<Corner>> outlines(const Locks& l) {
    std::map<int, std::vector<Corner>> out;
    for (std::size_t i = 0; i < l.body.size() && i < l.x.size() && i < l.z.size(); ++i)
        out[l.body[i]].push_back({static_cast<int>(i) + 1, l.x[i], l.z[i]});
    return out;
}

// How far `p` lies from the segment a-b, measured as the rounding of the
// coordinates allows: a vertex put on the edge lies within it, one put where
// a pick near the edge was made lies a pick's reach away.
bool onSegment(const Corner& a, const Corner& b, const Corner& p) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double length = std::hypot(dx, dz);
    const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.z), std::fabs(b.x), std::fabs(b.z), length});
    const double tolerance = 1e-5 * scale;
    if (length <= tolerance) return std::hypot(p.x - a.x, p.z - a.z) <= tolerance;
    const double along = ((p.x - a.x) * dx + (p.z - a.z) * dz) / length;
    const double across = std::fabs((p.x - a.x) * dz - (p.z - a.z) * dx) / length;
    return across <= tolerance && along >= -tolerance && along <= length + tolerance;
}

// The corners of `after` that are not in `before`, each with the old corners
// it was put between; empty when `after` is not `before` with corners added
// (a corner moved, or none added).
struct Added {
    Corner corner, from, to;
};
std::optional<std::vector<Added>> cornersAdded(const std::vector<Corner>& before, const std::vector<Corner>& after) {
    if (before.empty() || after.size() <= before.size()) return std::nullopt;
    std::vector<int> kept;  // index in `after` of each old corner
    std::size_t k = 0;
    for (std::size_t i = 0; i < after.size() && k < before.size(); ++i)
        if (after[i].x == before[k].x && after[i].z == before[k].z) {
            kept.push_back(static_cast<int>(i));
            ++k;
        }
    if (k != before.size()) return std::nullopt;
    std::vector<Added> added;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (std::find(kept.begin(), kept.end(), static_cast<int>(i)) != kept.end()) continue;
        // The old corners on either side, round the outline.
        const auto next = std::upper_bound(kept.begin(), kept.end(), static_cast<int>(i));
        const int to = next == kept.end() ? kept.front() : *next;
        const int from = next == kept.begin() ? kept.back() : *(next - 1);
        added.push_back({after[i], after[static_cast<std::size_t>(from)], after[static_cast<std::size_t>(to)]});
    }
    return added;
}

}  // namespace

std::optional<Failure> vertexOffItsEdge(const Locks& before, const Locks& after, const std::string& which) {
    const auto was = outlines(before), is = outlines(after);
    if (was.size() != is.size()) return std::nullopt;
    for (const auto& [body, corners] : is) {
        const auto old = was.find(body);
        if (old == was.end()) return std::nullopt;
        const auto added = cornersAdded(old->second, corners);
        if (!added) continue;
        for (const Added& a : *added) {
            if (onSegment(a.from, a.to, a.corner)) continue;
            std::ostringstream m;
            m << "vertex " << a.corner.vertex << " added to body " << body << " of " << which << " at ("
              << a.corner.x << ", " << a.corner.z << ") lies off the edge from (" << a.from.x << ", " << a.from.z
              << ") to (" << a.to.x << ", " << a.to.z << "): the body's outline changed";
            return Failure{"insert-on-edge", m.str()};
        }
    }
    return std::nullopt;
}

namespace {

// The shift every vertex of body `b` made, when all made the same one.
std::optional<std::pair<double, double>> wholeShift(const Locks& before, const Locks& after, int b) {
    std::optional<std::pair<double, double>> shift;
    for (std::size_t i = 0; i < before.body.size(); ++i) {
        if (before.body[i] != b) continue;
        const double dx = static_cast<double>(after.x[i]) - before.x[i];
        const double dz = static_cast<double>(after.z[i]) - before.z[i];
        const double tolerance = 1e-4 * std::max({1.0, std::fabs(double{before.x[i]}), std::fabs(double{before.z[i]})});
        if (!shift)
            shift = {dx, dz};
        else if (std::fabs(dx - shift->first) > tolerance || std::fabs(dz - shift->second) > tolerance)
            return std::nullopt;
    }
    return shift;
}

// Whether vertices u and v (from 1) are tied by a lock.
bool tied(const Locks& l, int u, int v) {
    const int lu = l.leader[static_cast<std::size_t>(u - 1)], lv = l.leader[static_cast<std::size_t>(v - 1)];
    return lu == v || lv == u || lu == lv;
}

}  // namespace

std::optional<Failure> pivotLeftBehind(const Locks& before, const Locks& after, const std::string& which) {
    if (before.body != after.body || before.units != after.units || before.pivotX.size() != after.pivotX.size())
        return std::nullopt;
    for (std::size_t k = 0; k < before.pivotX.size(); ++k) {
        const int b = static_cast<int>(k) + 1;
        if (!(before.pivotX[k] + before.pivotZ[k] < 1.0E10f)) continue;  // no pivot
        const auto shift = wholeShift(before, after, b);
        if (!shift || (shift->first == 0.0 && shift->second == 0.0)) continue;
        const double dx = static_cast<double>(after.pivotX[k]) - before.pivotX[k];
        const double dz = static_cast<double>(after.pivotZ[k]) - before.pivotZ[k];
        const double tolerance =
            1e-4 * std::max({1.0, std::fabs(double{before.pivotX[k]}), std::fabs(double{before.pivotZ[k]}),
                             std::fabs(shift->first), std::fabs(shift->second)});
        if (std::fabs(dx - shift->first) <= tolerance && std::fabs(dz - shift->second) <= tolerance) continue;
        std::ostringstream m;
        m << "body " << b << " of " << which << " moved whole by (" << shift->first << ", " << shift->second
          << ") but its pivot by (" << dx << ", " << dz << ")";
        return Failure{"pivot-carried", m.str()};
    }
    return std::nullopt;
}

std::optional<Failure> cutNotShared(const Locks& before, const Locks& after, const std::string& which) {
    const int was = before.body.empty() ? 0 : *std::max_element(before.body.begin(), before.body.end());
    const int is = after.body.empty() ? 0 : *std::max_element(after.body.begin(), after.body.end());
    if (is != was + 1 || after.leader.size() != after.body.size()) return std::nullopt;
    // The old half is the body that lost vertices to the new one.
    const auto count = [](const Locks& l, int b) { return std::count(l.body.begin(), l.body.end(), b); };
    int old = 0;
    for (int b = 1; b <= was && old == 0; ++b)
        if (count(after, b) < count(before, b)) old = b;
    if (old == 0) return std::nullopt;
    for (std::size_t i = 0; i < after.body.size(); ++i) {
        if (after.body[i] != is) continue;
        for (std::size_t j = 0; j < after.body.size(); ++j) {
            if (after.body[j] != old || after.x[i] != after.x[j] || after.z[i] != after.z[j]) continue;
            const int v = static_cast<int>(i) + 1, u = static_cast<int>(j) + 1;
            if (tied(after, u, v)) continue;
            std::ostringstream m;
            m << "body " << old << " of " << which << " was split, but vertex " << v << " of the new half body "
              << is << " and vertex " << u << " of the old, both at (" << after.x[i] << ", " << after.z[i]
              << "), are not locked together: the cut's ends part";
            return Failure{"split-shared", m.str()};
        }
    }
    return std::nullopt;
}

}  // namespace explorer
