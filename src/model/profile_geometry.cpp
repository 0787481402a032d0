#include "model/profile_geometry.h"

#include <cmath>
#include <span>

#include "model/model_services.h"
#include "model/strike_fold.h"
#include "util/numeric_routines.h"

namespace model {

void SETGEOMETRY(ProfileLine& p) {
    const int n = p.NSTA;
    if (n < 1 || !p.EAST.has(n) || !p.NORT.has(n) || !p.STAT.has(1)) return;
    const float dn = p.NORT(n) - p.NORT(1);
    const float de = p.EAST(n) - p.EAST(1);
    auto& m = p.MODEL;
    m.AZIM = std::atan2(de, dn) * kDegreesPerRadian;
    m.STRIKE = m.AZIM - 90.0f;
    m.TIEPRF = p.STAT(1);
    m.TIEEAS = p.EAST(1);
    m.TIENOR = p.NORT(1);
    m.BASELN = p.STAT(1);
}

bool surfaceFollowsStations(const ProfileLine& p) {
    const PolygonModel& m = p.MODEL;
    const int n = p.NSTA;
    if (n < 1 || m.NTOPO != n || !m.XTOPO.has(n) || !m.ZTOPO.has(n) || !p.STAT.has(n))
        return false;
    for (int i = 1; i <= n; ++i)
        if (m.XTOPO(i) != p.STAT(i)) return false;
    return true;
}

std::optional<float> groundAtStation(const ProfileLine& p, int i) {
    const PolygonModel& m = p.MODEL;
    const int n = m.NTOPO;
    if (n < 1 || !m.XTOPO.has(n) || !m.ZTOPO.has(n) || !p.STAT.has(i)) return std::nullopt;
    // The station's own point, even where two stations share a distance.
    if (surfaceFollowsStations(p)) return m.ZTOPO(i);
    const auto points = static_cast<std::size_t>(n);
    return util::TERPOL(std::span(m.XTOPO.values()).first(points),
                        std::span(m.ZTOPO.values()).first(points), n, p.STAT(i));
}

namespace {

template <typename A>
void removeRow(A& a, int ista, int n) {
    for (int i = ista; i < n; ++i) {
        if (a.has(i + 1)) a(i) = a(i + 1);
    }
}

template <typename T>
void removeRow2(Array2<T>& a, int ista, int n) {
    for (int k = 1; k <= a.cols(); ++k) {
        for (int i = ista; i < n; ++i) {
            if (a.has(i + 1, k)) a(i, k) = a(i + 1, k);
        }
    }
}

// The model's surface follows the stations: the deleted station's point
// goes with it, and the closing points follow the new ends.
void removeTopographyPoint(PolygonModel& m, int ista) {
    const int n = m.NTOPO;
    removeRow(m.XTOPO, ista, n);
    removeRow(m.ZTOPO, ista, n);
    m.NTOPO = n - 1;
    m.XTOPO.resizeKeeping(m.NTOPO + 4);
    m.ZTOPO.resizeKeeping(m.NTOPO + 4);
    closeTopography(m);
}

}  // namespace

void DELETEPOINT(ProfileLine& p, int& ista) {
    const int n = p.NSTA;
    if (ista >= 1 && ista <= n) {
        const bool ownSurfacePoints = surfaceFollowsStations(p);
        removeRow(p.EAST, ista, n);
        removeRow(p.NORT, ista, n);
        removeRow(p.STAT, ista, n);
        removeRow(p.ELEV, ista, n);
        removeRow2(p.DAT, ista, n);
        removeRow2(p.MASK, ista, n);
        // The synthetics and a stored regional stay with their stations
        // (the stations changed: they are no longer current).
        removeRow2(p.SYN, ista, n);
        removeRow(p.REG, ista, n);
        if (ownSurfacePoints) removeTopographyPoint(p.MODEL, ista);
        p.NSTA = n - 1;
    }
    ista = 0;
}

std::int16_t& xferSeed() {
    static std::int16_t seed = 0;
    return seed;
}

void XFER(ProfileLine& p, float pct) {
    const float f = pct / 100.0f;
    auto& deviate = modelServices().gaussianDeviate;
    auto draw = [&] { return deviate ? deviate(xferSeed()) : 0.0f; };
    for (int i = 1; i <= p.NSTA; ++i) {
        const float g1 = draw();
        const float g2 = draw();
        if (p.DAT.has(i, 1) && p.SYN.has(i, 1)) p.DAT(i, 1) = (1.0f + f * g1) * p.SYN(i, 1);
        if (p.NCOMP > 1 && p.DAT.has(i, 2) && p.SYN.has(i, 2)) {
            p.DAT(i, 2) = (1.0f + f * g2) * p.SYN(i, 2);
        }
    }
}

}  // namespace model
