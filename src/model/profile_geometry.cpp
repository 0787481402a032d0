#include "model/profile_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/float_scan.h"
#include "base/missing_value.h"
#include "model/model_services.h"
#include "model/strike_fold.h"
#include "model/synthetics_record.h"
#include "model/value_ranges.h"
#include "util/numeric_routines.h"

namespace model {

namespace {

// The profile has a first and a last station to take its geometry from.
bool holdsEndStations(const ProfileLine& p) {
    const int n = p.NSTA;
    return n >= 1 && p.EAST.has(n) && p.NORT.has(n) && p.STAT.has(1);
}

}  // namespace

bool stationsGiveDirection(const ProfileLine& p) {
    const int n = p.NSTA;
    return holdsEndStations(p) && (p.EAST(n) != p.EAST(1) || p.NORT(n) != p.NORT(1));
}

float stationDirection(const ProfileLine& p, float gridRotation) {
    const int n = p.NSTA;
    const float dn = p.NORT(n) - p.NORT(1);
    const float de = p.EAST(n) - p.EAST(1);
    // Eastings and northings are the grid's: the line's direction from grid
    // north, turned by the grid's rotation, is its direction from true north.
    return angleWithin(std::atan2(de, dn) * kDegreesPerRadian + gridRotation, kTurnAngleRange);
}

void SETGEOMETRY(ProfileLine& p) {
    if (!holdsEndStations(p)) return;
    auto& m = p.MODEL;
    // Direction and strike stay within the range the geometry editor takes
    // them in.
    m.AZIM = stationDirection(p, m.GRIDROT);
    m.STRIKE = angleWithin(m.AZIM - 90.0f, kTurnAngleRange);
    m.TIEPRF = p.STAT(1);
    m.TIEEAS = p.EAST(1);
    m.TIENOR = p.NORT(1);
    m.BASELN = p.STAT(1);
}

namespace {

// Brings one angle within its range and notes it when it moved.
void bringWithin(std::vector<AngleBroughtBack>& back, std::string name, float& a,
                 const ValueRange& range) {
    const float was = a;
    a = angleWithin(a, range);
    if (!(a == was) && !std::isnan(was)) back.push_back({std::move(name), was, a});
}

}  // namespace

std::vector<AngleBroughtBack> bringAnglesIntoTurn(ProfileLine& p) {
    std::vector<AngleBroughtBack> back;
    // Every sine and cosine of an angle brought within, and every half-turn
    // folding of the strike, stays as it was.
    bringWithin(back, "inclination", p.FINCL, kTurnAngleRange);
    bringWithin(back, "declination", p.FDECL, kTurnAngleRange);
    PolygonModel& m = p.MODEL;
    bringWithin(back, "profile direction", m.AZIM, kTurnAngleRange);
    bringWithin(back, "strike direction", m.STRIKE, kTurnAngleRange);
    bringWithin(back, "grid rotation", m.GRIDROT, kTurnAngleRange);
    for (AngleBroughtBack& a : bringRemanenceIntoRange(m))
        back.push_back(std::move(a));
    return back;
}

std::vector<AngleBroughtBack> bringRemanenceIntoRange(PolygonModel& m) {
    std::vector<AngleBroughtBack> back;
    bringWithin(back, "background remanence inclination", m.BKINC, kRemanenceAngleRange);
    bringWithin(back, "background remanence declination", m.BKDEC, kRemanenceAngleRange);
    for (int b = 1; b <= m.NBOD && m.DIPS.has(b) && m.DECS.has(b); ++b) {
        const std::string body = "body " + std::to_string(b) + " remanence ";
        bringWithin(back, body + "inclination", m.DIPS(b), kRemanenceAngleRange);
        bringWithin(back, body + "declination", m.DECS(b), kRemanenceAngleRange);
    }
    return back;
}

bool surfaceFollowsStations(const ProfileLine& p) {
    const PolygonModel& m = p.MODEL;
    const int n = p.NSTA;
    if (n < 1 || m.NTOPO != n || !m.XTOPO.has(n) || !m.ZTOPO.has(n) || !p.STAT.has(n)) return false;
    for (int i = 1; i <= n; ++i)
        if (m.XTOPO(i) != p.STAT(i)) return false;
    return true;
}

std::optional<float> groundAtStation(const ProfileLine& p, int i) {
    return groundAtStation(p, i, surfaceFollowsStations(p));
}

std::optional<float> groundAtStation(const ProfileLine& p, int i, bool followsStations) {
    const PolygonModel& m = p.MODEL;
    const int n = m.NTOPO;
    if (n < 1 || !m.XTOPO.has(n) || !m.ZTOPO.has(n) || !p.STAT.has(i)) return std::nullopt;
    // The station's own point, even where two stations share a distance.
    if (followsStations) return m.ZTOPO(i);
    const auto points = static_cast<std::size_t>(n);
    return util::TERPOL(std::span(m.XTOPO.values()).first(points),
                        std::span(m.ZTOPO.values()).first(points), n, p.STAT(i));
}

namespace {

// Moves the kept rows (keep[i] for i = 1..n) of an array to its front, in
// order, with whatever the array holds after row n (the closing points a
// sibling file keeps there) behind them, and drops the rest: the array is
// as many rows shorter as were removed.
template <typename T, std::ptrdiff_t L>
void keepRows(Array<T, L>& a, const std::vector<bool>& keep, int n) {
    const auto size = static_cast<int>(a.size());
    int to = 1;
    for (int i = 1; i <= size; ++i) {
        if (i <= n && !keep[static_cast<std::size_t>(i)]) continue;
        if (to != i) a(to) = a(i);
        ++to;
    }
    if (to - 1 != size) a.resizeKeeping(to - 1);
}

template <typename T>
void keepRows(Array2<T>& a, const std::vector<bool>& keep, int n) {
    for (int k = 1; k <= a.cols(); ++k) {
        int to = 1;
        for (int i = 1; i <= n; ++i) {
            if (!keep[static_cast<std::size_t>(i)]) continue;
            if (to != i && a.has(i, k) && a.has(to, k)) a(to, k) = a(i, k);
            ++to;
        }
    }
}

// The model's surface follows the stations: the removed stations' points
// go with them, and the closing points follow the new ends.
void keepTopographyPoints(PolygonModel& m, const std::vector<bool>& keep, int kept) {
    keepRows(m.XTOPO, keep, m.NTOPO);
    keepRows(m.ZTOPO, keep, m.NTOPO);
    m.NTOPO = kept;
    m.XTOPO.resizeKeeping(m.NTOPO + 4);
    m.ZTOPO.resizeKeeping(m.NTOPO + 4);
    closeTopography(m);
}

}  // namespace

LineEnds lineEnds(const ProfileLine& p) {
    const int n = p.NSTA;
    if (n < 1 || !p.EAST.has(n) || !p.NORT.has(n)) return {p.EFIRST, p.NFIRST, p.ELAST, p.NLAST};
    return {p.EAST(1), p.NORT(1), p.EAST(n), p.NORT(n)};
}

void putLineEnds(ProfileHeader& head, const LineEnds& ends) {
    head.EFIRST = ends.eastFirst;
    head.NFIRST = ends.northFirst;
    head.ELAST = ends.eastLast;
    head.NLAST = ends.northLast;
}

void setLineEnds(ProfileLine& p) {
    putLineEnds(p, lineEnds(p));
}

void DELETEPOINT(ProfileLine& p, int& ista) {
    const int gone = ista;
    removeStations(p, [gone](int i) { return i == gone; });
    ista = 0;
}

int removeStations(ProfileLine& p, const std::function<bool(int)>& gone) {
    const int n = std::max(p.NSTA, 0);
    std::vector<bool> keep(static_cast<std::size_t>(n) + 1, true);
    int kept = 0;
    for (int i = 1; i <= n; ++i) {
        keep[static_cast<std::size_t>(i)] = !gone(i);
        kept += keep[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    if (kept == n) return 0;
    const bool ownSurfacePoints = surfaceFollowsStations(p);
    keepRows(p.EAST, keep, n);
    keepRows(p.NORT, keep, n);
    keepRows(p.STAT, keep, n);
    keepRows(p.ELEV, keep, n);
    keepRows(p.DAT, keep, n);
    keepRows(p.MASK, keep, n);
    // The synthetics and a stored regional stay with their stations
    // (the stations changed: they are no longer current).
    keepRows(p.SYN, keep, n);
    keepRows(p.REG, keep, n);
    if (ownSurfacePoints) keepTopographyPoints(p.MODEL, keep, kept);
    p.NSTA = kept;
    return n - kept;
}

namespace {

// The arrays of a station's place, in the order of StationPlace.
std::array<const RealArray*, 4> placeArrays(const ProfileLine& p) {
    return {&p.EAST, &p.NORT, &p.STAT, &p.ELEV};
}

}  // namespace

std::optional<StationWithoutPlace> firstStationWithoutPlace(const ProfileLine& p) {
    // Every file read asks; almost none holds such a station, so each array
    // is scanned whole rather than station by station.
    std::optional<StationWithoutPlace> first;
    const auto places = placeArrays(p);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const RealArray& a = *places[k];
        const std::size_t n =
            std::min(a.values().size(), static_cast<std::size_t>(std::max(p.NSTA, 0)));
        const auto at = base::firstPicked(std::span<const float>(a.values()).first(n),
                                          [](float v) { return !base::isPlaceValue(v); });
        if (at && (!first || static_cast<int>(*at) + 1 < first->station))
            first = StationWithoutPlace{static_cast<int>(*at) + 1, static_cast<StationPlace>(k)};
    }
    return first;
}

int removeStationsWithoutPlace(ProfileLine& p, int& first) {
    const auto missing = firstStationWithoutPlace(p);
    first = missing ? missing->station : 0;
    // The removal's pass over every array is for the files that need it.
    if (first == 0) return 0;
    const auto places = placeArrays(p);
    return removeStations(p, [&places](int i) {
        for (const RealArray* a : places)
            if (a->has(i) && !base::isPlaceValue((*a)(i))) return true;
        return false;
    });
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
        // A pair of deviates per station, whatever it takes of them.
        const float g[2] = {draw(), draw()};
        // Only synthetics the calculation computed become data: a second
        // component keeps what was observed. A station with no synthetic
        // has no reading made of it, and noise that scatters one beyond
        // what a reading holds leaves none either, as a file would read it.
        for (int c = 1; c <= kSyntheticComponents; ++c)
            if (p.DAT.has(i, c) && p.SYN.has(i, c))
                p.DAT(i, c) = base::isPlaceValue(p.SYN(i, c))
                                  ? base::readingOrMissing((1.0f + f * g[c - 1]) * p.SYN(i, c))
                                  : base::kMissingValue;
    }
}

}  // namespace model
