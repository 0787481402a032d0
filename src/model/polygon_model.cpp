/*
 * Owns the life of a PolygonModel's arrays: allocation for given counts with the topography's
 * closing points and body presets, release, deep copy, and resizing of the five vertex arrays when
 * one body's run of vertices changes length. A failed allocation in ALLOCPG or REALLOCPG ends in
 * leaveEmpty, so NBOD never counts bodies the arrays cannot hold. The topography arrays are only
 * resized keeping their points and are never released here; COPYPG leaves them and NTOPO to the
 * destination. Coordinate mode changes are recorded so that switching back restores the exact
 * earlier word.
 */
#include "model/polygon_model.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/model_services.h"

namespace model {

namespace {

template <typename A>
void copyRange(A& dest, const A& src, std::ptrdiff_t from, std::ptrdiff_t to) {
    // Indices either array lacks are skipped, so a shorter source or destination is never overrun.
    for (std::ptrdiff_t i = from; i <= to; ++i) {
        if (dest.has(i) && src.has(i)) dest(i) = src(i);
    }
}

// Body and vertex arrays in the order they are released.
template <typename F>
void forEachBodyAndVertexArray(PolygonModel& m, F&& f) {
    f(m.XVRT), f(m.ZVRT), f(m.IV1), f(m.IV2), f(m.IPOINT), f(m.LAYER), f(m.LVFIX), f(m.LXFIX),
        f(m.LZFIX), f(m.DENS), f(m.REMS), f(m.DIPS), f(m.DECS), f(m.XTENT1), f(m.XTENT2),
        f(m.AREAS), f(m.ILEVL), f(m.INCLBD), f(m.LHIDE), f(m.XPIVOT), f(m.ZPIVOT);
}

// With NTOPO 10 and the default reach: XTOPO(11), XTOPO(12) = 1.0E16, XTOPO(13), XTOPO(14) =
// -1.0E16, ZTOPO(12), ZTOPO(13) = -1.0E16; heights at 11 and 14 are left to closeTopography.
void presetClosingPoints(PolygonModel& m, float reach = kFarAway) {
    const int n = std::max(m.NTOPO, 0);
    m.XTOPO(n + 1) = reach;
    m.XTOPO(n + 2) = reach;
    m.XTOPO(n + 3) = -reach;
    m.XTOPO(n + 4) = -reach;
    m.ZTOPO(n + 2) = -reach;
    m.ZTOPO(n + 3) = -reach;
}

void leaveEmpty(PolygonModel& m) {
    DEALLOCPG(m);
    // Zeroed so vertexCount and every body loop see no bodies once the arrays are gone.
    m.NBOD = 0;
}

}  // namespace

int PolygonModel::vertexCount() const {
    // The has test covers a count larger than a released or short IV2.
    if (NBOD < 1 || !IV2.has(NBOD)) return 0;
    return std::max(IV2(NBOD), 0);
}

void closeTopography(PolygonModel& m, float reach) {
    const int n = std::max(m.NTOPO, 0);
    if (m.XTOPO.size() < n + 4 || m.ZTOPO.size() < n + 4) return;
    presetClosingPoints(m, reach);
    // Without surface points both ends sit at height 0.
    m.ZTOPO(n + 1) = n >= 1 ? m.ZTOPO(n) : 0.0f;
    m.ZTOPO(n + 4) = n >= 1 ? m.ZTOPO(1) : 0.0f;
}

float topographyReach(const PolygonModel& m) {
    const int n = std::max(m.NTOPO, 0);
    if (n < 1 || m.XTOPO.size() < n + 4) return kFarAway;
    const float reach = m.XTOPO(n + 1);
    // A non-positive, NaN or infinite stored reach counts as none.
    return reach > 0.0f && std::isfinite(reach) ? reach : kFarAway;
}

bool ALLOCPG(PolygonModel& m, int nv, int nb) {
    nv = std::max(nv, 0);
    nb = std::max(nb, 0);
    const int ntopo = std::max(m.NTOPO, 0) + 4;
    // The && chain stops at the first failed allocation; leaveEmpty then releases what was made.
    // LVFIX takes nb + 1 for its background entry 0.
    const bool ok = m.XVRT.allocate(nv) && m.ZVRT.allocate(nv) && m.IV1.allocate(nb) &&
                    m.IV2.allocate(nb) && m.IPOINT.allocate(nv) && m.LAYER.allocate(nb) &&
                    m.LVFIX.allocate(nb + 1) && m.LXFIX.allocate(nv) && m.LZFIX.allocate(nv) &&
                    m.XTOPO.resizeKeeping(ntopo) && m.DENS.allocate(nb) && m.REMS.allocate(nb) &&
                    m.DIPS.allocate(nb) && m.DECS.allocate(nb) && m.ZTOPO.resizeKeeping(ntopo) &&
                    m.XTENT1.allocate(nb) && m.XTENT2.allocate(nb) && m.AREAS.allocate(nb) &&
                    m.ILEVL.allocate(nb) && m.INCLBD.allocate(nb) && m.LHIDE.allocate(nb) &&
                    m.XPIVOT.allocate(nb) && m.ZPIVOT.allocate(nb);
    if (!ok) {
        leaveEmpty(m);
        return false;
    }
    // Both topography arrays now have NTOPO + 4 entries (a failed resize of
    // the second one would have ended above).
    if (m.XTOPO.size() == ntopo && m.ZTOPO.size() == ntopo) presetClosingPoints(m);
    for (int b = 1; b <= nb; ++b) {
        m.XPIVOT(b) = kNotSet;
        m.ZPIVOT(b) = kNotSet;
        m.LHIDE(b) = false;
    }
    return true;
}

void chooseCoordinateMode(PolygonModel& m, bool map) {
    // A mode kept keeps its word, so ICOORD 3 stays 3 when map is chosen.
    if (mapCoordinates(m) == map) return;
    // While the word the last change gave stands, the other mode is that
    // change taken back.
    if (m.coordinateModeChange && m.coordinateModeChange->given == m.ICOORD) {
        m.ICOORD = m.coordinateModeChange->before;
        m.coordinateModeChange.reset();
        return;
    }
    // From ICOORD 0, choosing map records {0, 2} and sets 2; choosing profile next finds 2 still
    // given and restores 0.
    m.coordinateModeChange = CoordinateModeChange{m.ICOORD, map ? 2 : 1};
    m.ICOORD = m.coordinateModeChange->given;
}

void DEALLOCPG(PolygonModel& m) {
    forEachBodyAndVertexArray(m, [](auto& a) { a.release(); });
}

void COPYPG(PolygonModel& dest, const PolygonModel& src) {
    if (&dest == &src) return;  // releasing dest would release the source
    // The head assignment overwrites these destination fields, so they are saved and put back
    // after.
    const int ntopo = dest.NTOPO;
    const auto reserved72 = dest.reserved72;
    const auto reserved112 = dest.reserved112;
    static_cast<ModelHeader&>(dest) = src;
    dest.NTOPO = ntopo;
    dest.reserved72 = reserved72;
    dest.reserved112 = reserved112;
    dest.trailingWord = src.trailingWord;
    dest.coordinateModeChange = src.coordinateModeChange;
    // Without source bodies only the head is copied; the destination's arrays are left as they
    // are.
    if (src.NBOD <= 0) return;

    const int nb = src.NBOD;
    const int nv = src.vertexCount();
    DEALLOCPG(dest);
    // On failure ALLOCPG has already left dest with NBOD 0.
    if (!ALLOCPG(dest, nv, nb)) return;  // left empty

    copyRange(dest.IV1, src.IV1, 1, nb);
    copyRange(dest.IV2, src.IV2, 1, nb);
    copyRange(dest.ILEVL, src.ILEVL, 1, nb);
    copyRange(dest.INCLBD, src.INCLBD, 1, nb);
    copyRange(dest.IPOINT, src.IPOINT, 1, nv);
    copyRange(dest.XVRT, src.XVRT, 1, nv);
    copyRange(dest.ZVRT, src.ZVRT, 1, nv);
    copyRange(dest.LXFIX, src.LXFIX, 1, nv);
    copyRange(dest.LZFIX, src.LZFIX, 1, nv);
    copyRange(dest.LVFIX, src.LVFIX, 0, nb);
    copyRange(dest.LAYER, src.LAYER, 1, nb);
    copyRange(dest.LHIDE, src.LHIDE, 1, nb);
    copyRange(dest.DENS, src.DENS, 1, nb);
    copyRange(dest.REMS, src.REMS, 1, nb);
    copyRange(dest.DIPS, src.DIPS, 1, nb);
    copyRange(dest.DECS, src.DECS, 1, nb);
    copyRange(dest.XTENT1, src.XTENT1, 1, nb);
    copyRange(dest.XTENT2, src.XTENT2, 1, nb);
    copyRange(dest.AREAS, src.AREAS, 1, nb);
    copyRange(dest.XPIVOT, src.XPIVOT, 1, nb);
    copyRange(dest.ZPIVOT, src.ZPIVOT, 1, nb);
}

namespace {

// One vertex array rebuilt with the head and tail of the old list around the
// new run of body ib.
template <typename A>
bool respliceVertexArray(A& a, int head, int oldEnd, int oldTotal, int newRunEnd, int newTotal) {
    if (!allocationPermitted()) return false;
    auto& old = a.values();
    using T = typename std::decay_t<decltype(old)>::value_type;
    // A refused allocation or bad_alloc returns false with the array untouched.
    std::vector<T> fresh;
    try {
        fresh.assign(static_cast<std::size_t>(std::max(newTotal, 0)), T{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Indices the old array lacks read as a default value.
    auto at = [&](int i) { return a.has(i) ? a(i) : T{}; };
    for (int i = 1; i <= head && i <= newTotal; ++i)
        fresh[static_cast<std::size_t>(i - 1)] = at(i);
    // Old run 5..8, oldTotal 12, new run 5..10, newTotal 14: entries 1..4 stay, old 9..12 move to
    // 11..14, and 5..10 are left default for the caller.
    int to = newRunEnd + 1;
    for (int i = oldEnd + 1; i <= oldTotal && to <= newTotal; ++i, ++to) {
        fresh[static_cast<std::size_t>(to - 1)] = at(i);
    }
    a.adopt(std::move(fresh));
    return true;
}

}  // namespace

bool REALLOCPG(PolygonModel& m, int ib, int oldEnd, int oldTotal) {
    // Reads the body ranges the caller has already changed to the new run.
    const int head = m.IV1(ib) - 1;
    const int newRunEnd = m.IV2(ib);
    const int newTotal = m.IV2(m.NBOD);
    bool ok = true;
    auto one = [&](auto& a) {
        ok = ok && respliceVertexArray(a, head, oldEnd, oldTotal, newRunEnd, newTotal);
    };
    one(m.XVRT), one(m.ZVRT), one(m.IPOINT), one(m.LXFIX), one(m.LZFIX);
    // Arrays respliced before the failure already have their new sizes; the model is then emptied.
    if (!ok) leaveEmpty(m);
    return ok;
}

void POLYGON_SIZE(int n, PolygonModel& m) {
    // n 50 with NVCAP 40: longer arrays are first cut to 40, then grown to 50, so entries past 40
    // are new.
    const int keep = std::min(std::max(n, 0), std::max(m.NVCAP, 0));
    bool ok = true;
    auto one = [&](auto& a) {
        if (!ok) return;
        if (a.size() > keep && !a.resizeKeeping(keep)) ok = false;
        if (ok && !a.resizeKeeping(n)) ok = false;
    };
    one(m.XVRT), one(m.ZVRT), one(m.IPOINT), one(m.LXFIX), one(m.LZFIX);
    // A failure is only reported; the model is not emptied and the remaining arrays are not
    // resized.
    if (!ok) showMessage("Allocation error in PolygonSize");
}

}  // namespace model
