#include "explorer_forward_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/missing_value.h"
#include "calc/forward_calc.h"
#include "explorer_calculating.h"
#include "explorer_legal_oracle.h"
#include "model/session_state.h"

namespace explorer {

namespace {

using Column = std::vector<double>;

bool leftOut(const model::PolygonModel& m, int k) {
    return model::sessionState().HiddenBodies && m.LHIDE.has(k) && m.LHIDE(k);
}

// The synthetics at every station, not a number where none is held.
Column synthetics(const model::ProfileLine& p, bool lessRegional) {
    Column v;
    for (int i = 1; i <= p.NSTA; ++i) {
        const float s = p.SYN.has(i, 1) ? p.SYN(i, 1) : NAN;
        const float r = lessRegional && p.NREG >= 1 ? (p.REG.has(i) ? p.REG(i) : NAN) : 0.0f;
        v.push_back(base::isPlaceValue(s) && base::isPlaceValue(r) ? double(s) - double(r) : NAN);
    }
    return v;
}

// Body k's anomaly alone with its contrast against `reference` (0: the
// background): every other body left out, the background given the
// reference's properties, no regional.
Column alone(const model::ProfileLine& p, int k, int reference) {
    model::ProfileLine copy = p;
    model::PolygonModel& m = copy.MODEL;
    m.LHIDE.resizeKeeping(m.NBOD);
    for (int b = 1; b <= m.NBOD; ++b) m.LHIDE(b) = b != k;
    if (reference > 0) {
        m.DBKG = m.DENS(reference);
        m.BKRAT = m.REMS(reference);
        m.BKINC = m.DIPS(reference);
        m.BKDEC = m.DECS(reference);
    }
    copy.NREG = 0;
    const ProgramStateKept kept;
    model::sessionState().BadModel = false;
    model::sessionState().HiddenBodies = true;
    calc::CALC(copy, 0);
    return synthetics(copy, false);
}

// The body a body's contrast is taken against: the first of its holders,
// as the judge nests them, that is not left out of the calculation.
int referenceOf(const model::PolygonModel& m, const std::vector<int>& parents, int k) {
    int p = parents[static_cast<std::size_t>(k)];
    for (int hops = 0; p >= 1 && p <= m.NBOD && leftOut(m, p) && hops <= m.NBOD; ++hops)
        p = parents[static_cast<std::size_t>(p)];
    return p >= 1 && p <= m.NBOD ? p : 0;
}

std::string told(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

}  // namespace

std::optional<Failure> forwardMisjudged(const model::ProfileLine& p) {
    const model::PolygonModel& m = p.MODEL;
    if (!refusal(p).empty()) return std::nullopt;
    const auto parents = contrastParents(m);
    if (!parents) return std::nullopt;
    const Column shown = synthetics(p, true);
    Column sum(shown.size(), 0.0);
    double largest = 0.0;
    for (const double v : shown)
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // A magnetic line stores its synthetics with the regional field in
    // them: rounded to single precision at 50 000 nT, a step of 0.004 nT.
    for (int i = 1; i <= p.NSTA; ++i)
        if (p.SYN.has(i, 1) && base::isPlaceValue(p.SYN(i, 1)))
            largest = std::max(largest, std::fabs(static_cast<double>(p.SYN(i, 1))));
    int summed = 0;
    for (int k = 1; k <= m.NBOD; ++k) {
        if (leftOut(m, k)) continue;
        const Column part = alone(p, k, referenceOf(m, *parents, k));
        for (std::size_t i = 0; i < sum.size(); ++i) {
            sum[i] += part[i];
            if (std::isfinite(part[i])) largest = std::max(largest, std::fabs(part[i]));
        }
        ++summed;
    }
    // Each value rounded once to single precision at the largest magnitude
    // held, and each compared as its difference from the first station's.
    const auto step = static_cast<double>(std::nextafter(static_cast<float>(largest), INFINITY) -
                                          static_cast<float>(largest));
    const double allowed = 2.0 * (summed + 2) * step;
    std::size_t first = 0;
    while (first < shown.size() && !(std::isfinite(shown[first]) && std::isfinite(sum[first]))) ++first;
    if (first == shown.size()) return std::nullopt;
    std::size_t worst = first;
    double off = 0.0;
    for (std::size_t i = first + 1; i < shown.size(); ++i) {
        const double d = std::fabs((shown[i] - shown[first]) - (sum[i] - sum[first]));
        if (d > off) {
            off = d;
            worst = i;
        }
    }
    if (off <= allowed) return std::nullopt;
    return Failure{"forward", "the synthetics at station " + std::to_string(worst + 1) + " stand " +
                                  told(shown[worst] - shown[first]) + " from those at station " +
                                  std::to_string(first + 1) + ", the bodies' anomalies with the contrasts "
                                  "their areas' nesting gives " + told(sum[worst] - sum[first]) +
                                  " (rounding allows " + told(allowed) + ")"};
}

}  // namespace explorer
