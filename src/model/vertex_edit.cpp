/*
 * Edits the shared vertex list of a PolygonModel one vertex at a time, where each body owns the
 * consecutive run IV1..IV2 of it. ADDVERT builds every per-vertex array anew beside the old one
 * and adopts them only when all are ready, then shifts the ranges of later bodies. removeVertex
 * shifts entries down in place and hands a snapshot of the old links to relinkVertices, which
 * renumbers every leader link through a table of old numbers. A layer's four closing vertices end
 * its range, and extendLayer lays them anew from its top line after each edit. Renumbering maps
 * old vertex numbers to new ones.
 */
#include "model/vertex_edit.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model_services.h"

namespace model {

namespace {

// Entries 1..a of the old array, then `inserted`, then a+1..m.
template <typename A, typename T>
bool prepareInsert(const A& a, int after, int m, T inserted, std::vector<T>& out) {
    if (!allocationPermitted()) return false;
    try {
        // The output is 0-based with one slot per vertex after the insertion, so slot i holds new
        // vertex i + 1.
        out.assign(static_cast<std::size_t>(m + 1), T{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 1; i <= m; ++i) {
        const T v = a.has(i) ? a(i) : T{};
        // Old vertex i keeps its number up to `after` and moves up one beyond it: with m = 5 and
        // after = 2, old 1 and 2 fill slots 0 and 1, old 3..5 fill slots 3..5, and slot 2 is left
        // for the inserted entry.
        out[static_cast<std::size_t>(i <= after ? i - 1 : i)] = v;
    }
    out[static_cast<std::size_t>(after)] = inserted;
    return true;
}

// Moves entries v+1..m down one over v; entry m keeps its old value. Going upward reads each entry
// before it is overwritten.
template <typename A>
void shiftDownFrom(A& a, int v, int m) {
    for (int i = v; i < m; ++i) {
        if (a.has(i) && a.has(i + 1)) a(i) = a(i + 1);
    }
}

}  // namespace

bool ADDVERT(PolygonModel& m, float x, float z, int body, int after) {
    const int count = m.vertexCount();
    // Among a layer's closing vertices a vertex would leave one of them
    // before the last four, where it counts as a vertex of the top line.
    if (layerClosingVertex(m, body, after)) return false;
    std::vector<float> xs, zs;
    std::vector<int> links;
    std::vector<Logical> fx, fz;
    // Everything is prepared before anything changes, so a failure leaves the
    // model as it was.
    if (!prepareInsert(m.XVRT, after, count, x, xs) ||
        !prepareInsert(m.ZVRT, after, count, z, zs) ||
        !prepareInsert(m.IPOINT, after, count, after + 1, links) ||
        !prepareInsert(m.LXFIX, after, count, Logical{false}, fx) ||
        !prepareInsert(m.LZFIX, after, count, Logical{false}, fz)) {
        return false;
    }
    for (int i = 0; i <= count; ++i) {
        // Links to vertices beyond `after` follow them up one (old link 4 becomes 5 when after =
        // 2); the new vertex's slot is skipped because its link is already right.
        if (i != after && links[static_cast<std::size_t>(i)] > after) {
            ++links[static_cast<std::size_t>(i)];
        }
    }
    m.XVRT.adopt(std::move(xs));
    m.ZVRT.adopt(std::move(zs));
    m.IPOINT.adopt(std::move(links));
    m.LXFIX.adopt(std::move(fx));
    m.LZFIX.adopt(std::move(fz));
    // Ranges are consecutive in the shared list, so the body grows at its end and every later body
    // moves up one.
    m.IV2(body) += 1;
    for (int j = body + 1; j <= m.NBOD; ++j) {
        m.IV1(j) += 1;
        m.IV2(j) += 1;
    }
    extendLayer(m, body);
    return true;
}

int insertionAfter(const PolygonModel& m, int body, int edgeFirst) {
    const bool leftExtension = m.LAYER(body) && edgeFirst == m.IV2(body);
    return leftExtension ? m.IV1(body) - 1 : edgeFirst;
}

namespace {

// The last vertex of a layer that extendLayer can lay, 0 for any other body.
// A model read from a file may hold any range: only one whose vertices all
// stand in the arrays is laid or compared.
int extensibleLayerEnd(const PolygonModel& m, int body) {
    if (!(m.LAYER.has(body) && m.LAYER(body) && m.IV1.has(body) && m.IV2.has(body))) return 0;
    const int first = m.IV1(body), last = m.IV2(body);
    const bool inArrays = first >= 1 && m.XVRT.has(first) && m.ZVRT.has(first) &&
                          m.XVRT.has(last) && m.ZVRT.has(last);
    // A layer needs one vertex of its own before its four closing ones: first = 10 and last = 14
    // gives vertex 10 as the top line and 11..14 as the closing vertices.
    return inArrays && last - 4 >= first ? last : 0;
}

// The closing vertices of a layer ending at `last`, as laid from its ends.
LayerClosing closingOf(const PolygonModel& m, int body, int last, float reach = kLayerReach) {
    // The top line runs from IV1 to last - 4, the vertex just before the closing ones.
    return layerClosing(m.ZVRT(m.IV1(body)), m.ZVRT(last - 4), reach);
}

}  // namespace

LayerClosing layerClosing(float zFirst, float zLast, float reach) {
    // With reach R the points are (R, zLast), (R, -R), (-R, -R) and (-R, zFirst).
    return {{reach, reach, -reach, -reach}, {zLast, -reach, -reach, zFirst}};
}

void extendLayer(PolygonModel& m, int body, float reach) {
    const int last = extensibleLayerEnd(m, body);
    if (last == 0) return;
    const LayerClosing e = closingOf(m, body, last, reach);
    for (int k = 0; k < 4; ++k) {
        // k = 0 writes vertex last - 3, k = 3 writes `last`.
        m.XVRT(last - 3 + k) = e.x[k];
        m.ZVRT(last - 3 + k) = e.z[k];
    }
}

void extendAllLayers(PolygonModel& m) {
    for (int b = 1; b <= m.NBOD; ++b)
        extendLayer(m, b);
}

void closeLayer(PolygonModel& m, int body) {
    extendLayer(m, body);
    const int last = m.IV2(body);
    // The max keeps a range shorter than four from reaching into the previous body.
    for (int v = std::max(last - 3, m.IV1(body)); v <= last; ++v) {
        if (!(m.IPOINT.has(v) && m.LXFIX.has(v) && m.LZFIX.has(v))) continue;
        m.IPOINT(v) = v;
        m.LXFIX(v) = m.LZFIX(v) = false;
    }
}

bool layerExtended(const PolygonModel& m, int body) {
    const int last = extensibleLayerEnd(m, body);
    if (last == 0) return true;
    const LayerClosing e = closingOf(m, body, last);
    for (int k = 0; k < 4; ++k)
        if (m.XVRT(last - 3 + k) != e.x[k] || m.ZVRT(last - 3 + k) != e.z[k]) return false;
    return true;
}

VertexLinks vertexLinksOf(const PolygonModel& m) {
    const auto count = static_cast<std::size_t>(std::max(m.vertexCount(), 0));
    VertexLinks l;
    l.leader.resize(count);
    l.freeX.resize(count);
    l.freeZ.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int k = static_cast<int>(i) + 1;
        // A vertex without an IPOINT entry counts as its own leader and as fixed.
        l.leader[i] = m.IPOINT.has(k) ? m.IPOINT(k) : k;
        l.freeX[i] = m.LXFIX.has(k) && m.LXFIX(k);
        l.freeZ[i] = m.LZFIX.has(k) && m.LZFIX(k);
    }
    return l;
}

void removeVertex(PolygonModel& m, int body, int v) {
    const int count = m.vertexCount();
    // The links are taken before the shift because IPOINT is not shifted here; relinkVertices
    // rewrites it from this snapshot.
    const VertexLinks links = vertexLinksOf(m);
    shiftDownFrom(m.XVRT, v, count);
    shiftDownFrom(m.ZVRT, v, count);
    shiftDownFrom(m.LXFIX, v, count);
    shiftDownFrom(m.LZFIX, v, count);
    m.IV2(body) -= 1;
    for (int j = body + 1; j <= m.NBOD; ++j) {
        m.IV1(j) -= 1;
        m.IV2(j) -= 1;
    }
    std::vector<int> was(static_cast<std::size_t>(std::max(count - 1, 0)));
    for (int w = 1; w <= count - 1; ++w)
        was[static_cast<std::size_t>(w - 1)] = w < v ? w : w + 1;
    relinkVertices(m, links, was);
}

void relinkVertices(PolygonModel& m, const VertexLinks& old, std::span<const int> was) {
    const std::vector<int>& links = old.leader;
    const auto before = static_cast<int>(links.size());
    const auto valid = [before](int v) { return v >= 1 && v <= before; };
    // now[o] is the new number of old vertex o, 0 for one that went.
    std::vector<int> now(static_cast<std::size_t>(before) + 1, 0);
    for (int w = 1; w <= std::ssize(was); ++w)
        if (const int o = was[static_cast<std::size_t>(w - 1)]; valid(o))
            now[static_cast<std::size_t>(o)] = w;
    // heir[l]: the vertex that leads the followers of vertex l, which went.
    std::vector<int> heir(static_cast<std::size_t>(before) + 1, 0);
    // The loop stops at the first vertex that has no IPOINT entry.
    for (int w = 1; w <= std::ssize(was) && m.IPOINT.has(w); ++w) {
        const int o = was[static_cast<std::size_t>(w - 1)];
        const int leader = valid(o) ? links[static_cast<std::size_t>(o - 1)] : 0;
        int link = w;
        if (valid(leader)) {
            const auto l = static_cast<std::size_t>(leader);
            // The first survivor whose leader went becomes the heir and takes that leader's free
            // marks.
            if (now[l] == 0 && heir[l] == 0) {
                heir[l] = w;
                if (m.LXFIX.has(w) && m.LZFIX.has(w)) {
                    m.LXFIX(w) = m.LXFIX(w) || old.freeX[l - 1];
                    m.LZFIX(w) = m.LZFIX(w) || old.freeZ[l - 1];
                }
            }
            // For the heir itself this gives w, so it leads itself. Deleting vertex 3 of 8, whose
            // followers were 5 and 7: they become 4 and 6, heir[3] = 4, so IPOINT(4) = 4 and
            // IPOINT(6) = 4.
            link = now[l] > 0 ? now[l] : heir[l];
        }
        m.IPOINT(w) = link;
    }
}

std::string_view tooFewVertices(const PolygonModel& m, int body, int removed) {
    const int size = m.IV2(body) - m.IV1(body) + 1;
    // A layer of 6 may lose one vertex (6 - 4 - 1 = 1); a layer of 5 may not.
    if (m.LAYER(body)) return size - 4 - removed < 1 ? "Layers need at least 1 vertex!" : "";
    return size - removed < 3 ? "Bodies need at least 3 vertices!" : "";
}

bool DELETEVERTEX(PolygonModel& m, int body, int& vertex) {
    const int v = vertex;
    // The caller's vertex is cleared even when the deletion is refused.
    vertex = 0;
    if (const std::string_view refusal = tooFewVertices(m, body, 1); !refusal.empty()) {
        showMessage(refusal);
        return false;
    }
    // One of the last four vertices of a layer is refused here without a message.
    if (m.LAYER(body) && v > m.IV2(body) - 4) return false;  // its closing vertices stay
    removeVertex(m, body, v);
    // A layer's top line may have lost an end: its extensions follow.
    extendLayer(m, body);
    return true;
}

Renumbering Renumbering::insertion(int count, int after) {
    Renumbering r;
    r.now_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int v = 1; v <= count; ++v)
        r.now_[static_cast<std::size_t>(v - 1)] = v > after ? v + 1 : v;
    r.countAfter_ = count + 1;
    return r;
}

Renumbering Renumbering::deletion(int count, std::span<const int> deleted) {
    Renumbering r;
    r.now_.assign(static_cast<std::size_t>(std::max(count, 0)), 1);
    for (int v : deleted)
        if (v >= 1 && v <= count) r.now_[static_cast<std::size_t>(v - 1)] = 0;
    int kept = 0;
    for (int& n : r.now_)
        n = n == 0 ? 0 : ++kept;
    r.countAfter_ = kept;
    return r;
}

int Renumbering::now(int v) const {
    // Any number outside 1..countBefore answers 0.
    return v >= 1 && v <= countBefore() ? now_[static_cast<std::size_t>(v - 1)] : 0;
}

}  // namespace model
