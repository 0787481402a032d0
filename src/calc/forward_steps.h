#pragma once
// The steps of the forward calculation that the whole calculation
// (forward_calc.cpp) and the calculation from kept body terms
// (body_terms.cpp) share: the plan of a profile's model, the station sums
// taken into synthetics, the misfit. Private to the calculation.

#include <cmath>
#include <string_view>
#include <vector>

#include "base/missing_value.h"
#include "calc/station_sums.h"
#include "model/profile_line.h"
#include "util/plane_geometry.h"

namespace calc::steps {

// What the calculation says when the profile has no station.
inline constexpr std::string_view kNoStations =
    "There are currently no data points at which to calculate a forward curve.";

// The variant of the calculation: the current one, or its older twin.
struct Variant {
    bool magneticsByFullNameOnly = false;
    bool turnIllegalDirection = false;
    std::string_view noStations = kNoStations;
};

// The profile holds stations to calculate at: a record whose station arrays
// are shorter than its count has none either.
bool stationsHeld(const model::ProfileLine& p);

// How the station sums are taken into the synthetics.
struct Setup {
    bool magnetic = false;
    bool levelling = false;
    bool allBodies = true;
    int sign = 1;  // +1 adds, -1 subtracts (single-body mode)
};

// Everything of a calculation before the station sums: the refusals, the
// plan of the bodies in range and how the sums are taken into the
// synthetics. False when the calculation is refused (its message shown).
// `placed`, when given, is a plan of the same profile whose model had the
// header this one has: its stations are taken over, not placed again.
bool prepare(model::ProfileLine& p, int IBODY, const Variant& variant, ForwardPlan& plan, Setup& s,
             const ForwardPlan* placed = nullptr);

// A plan like prepare's for another model of the header `placed` was
// made for (with every body, its layers extended as prepare extends them),
// over the same profile and stations: the profile and the shared state are
// only read, so that several models may be planned at once.
void prepareAlike(const model::ProfileLine& p, model::PolygonModel& m, const ForwardPlan& placed,
                  const Setup& placedSetup, ForwardPlan& plan, Setup& s);

// Lays each layer's four far closing vertices from the ends of its top line
// as they stand (out to +-1.0E15 at the depths of its last and first
// vertex, and below), and marks the model's layers extended. Every plan
// does it: whatever moved a layer's ends, its extension follows.
void extendLayers(model::PolygonModel& m);

// The regional of every station into the profile's regional array, where
// the calculation sets it (the same for every model of the profile).
void placeRegional(model::ProfileLine& p, const Setup& s);

// The station sums with the regional added and levelled, in double; the
// profile is only read (its regional placed beforehand).
std::vector<double> totals(const model::ProfileLine& p, Setup s, StationSums sums);

// The station sums taken into the synthetics: the regional, the levelling,
// the misfit.
void finish(model::ProfileLine& p, const Setup& s, const StationSums& sums);

// Data this far from zero, either way, are missing.
inline constexpr float kMissingLimit = base::kMissingAbove;

// Station i counts in the levelling and the misfit (inline: the misfit of
// every model of an inversion step asks it of every station).
inline bool counts(const model::ProfileLine& p, int i) {
    const bool unmasked = p.LMASKU || !p.MASK.has(i, 1) || !p.MASK(i, 1);
    return unmasked && p.DAT.has(i, 1) && std::fabs(p.DAT(i, 1)) < kMissingLimit;
}

// Body k is left out of the calculation: hidden while the calculation leaves
// hidden bodies out.
bool leftOutOfCalculation(const model::PolygonModel& m, int k);

// A station's total as the profile keeps a synthetic: a reading, so one
// beyond what a reading holds (a regional extrapolated far from its control
// points) is no synthetic, as the database reads it back.
inline float syntheticOf(double total) {
    return std::fabs(total) <= static_cast<double>(kMissingLimit) ? static_cast<float>(total)
                                                                  : base::kMissingValue;
}

// Root-mean-square misfit of the data against synthetics: syn(i, value)
// gives station i's synthetic and answers false when it has none. A
// synthetic at the missing mark is none either (a station the calculation
// could not reach): counted, its mark would swamp every other station's.
template <class Synthetic>
float misfit(const model::ProfileLine& p, const Synthetic& syn) {
    double sum = 0.0;
    int n = 0;
    for (int i = 1; i <= p.NSTA; ++i) {
        float value = 0.0f;
        if (!counts(p, i) || !syn(i, value) || std::fabs(value) > kMissingLimit) continue;
        const double d = static_cast<double>(p.DAT(i, 1)) - static_cast<double>(value);
        sum += d * d;
        ++n;
    }
    if (n == 0) return 0.0f;
    const auto total = static_cast<float>(sum);
    // A misfit the program cannot hold counts as none found, as after a
    // failed solve.
    return std::isfinite(total) ? std::sqrt(std::fabs(total / static_cast<float>(n)) + 1.0E-30f)
                                : 1.0E20f;
}

}  // namespace calc::steps
