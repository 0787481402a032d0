#include "calc/forward_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calc_common.h"
#include "calc/forward_steps.h"
#include "calc/station_sums.h"
#include "calc/unit_factors.h"
#include "model/areas_and_nesting.h"
#include "model/body_nesting.h"
#include "model/map_transforms.h"
#include "model/property_kind.h"
#include "model/reading_unit.h"
#include "model/regional_field.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "model/vertex_edit.h"
#include "util/array_routines.h"
#include "util/message_boxes.h"
#include "util/number_text.h"
#include "util/numeric_routines.h"
#include "util/plane_geometry.h"
#include "util/text_search.h"

namespace calc {

namespace steps {

using model::PolygonModel;
using model::ProfileLine;

bool isName(const base::FixedString<20>& name, std::string_view text) {
    return name.view() == text;
}

// The component computed for a data type (total field when none matches).
EdgeComponent componentOf(const base::FixedString<20>& type) {
    struct Entry {
        std::string_view name;
        EdgeComponent component;
    };
    static constexpr Entry table[] = {
        {"Magnetics Vert Grad ", EdgeComponent::TotalGrad},
        {"Magnetics X-Comp.   ", EdgeComponent::X},
        {"Magnetics Y-Ccomp   ", EdgeComponent::Y},
        {"Magnetics Z-Comp    ", EdgeComponent::Z},
        {"Magnetics X-V Grad  ", EdgeComponent::XGrad},
        {"Magnetics Y-V Grad  ", EdgeComponent::YGrad},
        {"Magnetics Z-V Grad  ", EdgeComponent::ZGrad},
    };
    for (const Entry& e : table) {
        if (isName(type, e.name)) return e.component;
    }
    return EdgeComponent::Total;
}

// The gravity computed for a profile: gravity readings told per metre
// (model/reading_unit.h) are the difference over one metre of height, as the
// magnetic gradients are, not the field itself.
EdgeComponent gravityComponentOf(const ProfileLine& p) {
    return model::holdsGravity(p) && model::isGradient(p.DTYPE.view()) ? EdgeComponent::GravityGrad
                                                                        : EdgeComponent::Gravity;
}

// The body whose property a body's contrast is taken against: its parent,
// or with hidden bodies left out the first ancestor that is not hidden;
// 0 for the background.
int referenceBody(const PolygonModel& m, int k) {
    int p = m.INCLBD(k);
    while (p >= 1 && p <= m.NBOD && leftOutOfCalculation(m, p))
        p = m.INCLBD(p);
    return (p >= 1 && p <= m.NBOD) ? p : 0;
}

struct Reference {
    float property, kRatio, inclination, declination;
};

Reference referenceOf(const PolygonModel& m, int p) {
    if (p == 0) return {m.DBKG, m.BKRAT, m.BKINC, m.BKDEC};
    return {m.DENS(p), m.REMS(p), m.DIPS(p), m.DECS(p)};
}

bool leftOutOfCalculation(const PolygonModel& m, int k) {
    return model::sessionState().HiddenBodies && m.LHIDE.has(k) && m.LHIDE(k);
}

// A body's vertex run lies inside the vertex arrays and holds a vertex.
bool usableRun(const PolygonModel& m, int k) {
    const int first = m.IV1(k), last = m.IV2(k);
    return first >= 1 && last >= first && m.XVRT.has(last) && m.ZVRT.has(last);
}

void placeStations(const ProfileLine& p, ForwardPlan& plan) {
    const PolygonModel& m = p.MODEL;
    const auto n = static_cast<std::size_t>(p.NSTA);
    std::vector<float>& xs = plan.xs.edit();
    std::vector<float>& ys = plan.ys.edit();
    std::vector<float>& elevation = plan.elevation.edit();
    xs.resize(n);
    ys.resize(n);
    elevation.resize(n);
    const model::SensorElevations sensor(p);
    for (int i = 1; i <= p.NSTA; ++i) {
        float x = 0.0f, y = 0.0f;
        if (m.ICOORD >= 2) {
            model::MAPG2M(p.EAST(i), p.NORT(i), x, y);
        } else {
            // The same transform as the vertices, so that a baseline away
            // from the profile's origin moves stations and bodies alike.
            model::MAPP2M(p.STAT(i), 0.0f, x, y);
        }
        const auto at = static_cast<std::size_t>(i - 1);
        xs[at] = x;
        ys[at] = y;
        elevation[at] = sensor(i);
    }
}

void placeVertices(const PolygonModel& m, ForwardPlan& plan) {
    const std::size_t n = std::min(m.XVRT.values().size(), m.ZVRT.values().size());
    plan.xv.resize(n);
    plan.zv.assign(m.ZVRT.values().begin(), m.ZVRT.values().begin() + static_cast<long>(n));
    for (std::size_t v = 0; v < n; ++v) {
        float x = 0.0f, y = 0.0f;
        model::MAPP2M(m.XVRT.values()[v], 0.0f, x, y);
        plan.xv[v] = x;
    }
}

ForwardBody bodyPlan(const PolygonModel& m, int k, float factor, float folded, bool magnetic,
                     const double F[3]) {
    const Reference ref = referenceOf(m, referenceBody(m, k));
    ForwardBody b;
    b.body = k;
    b.first = m.IV1(k) - 1;
    b.last = m.IV2(k) - 1;
    b.xtent1 = m.XTENT1(k);
    b.xtent2 = m.XTENT2(k);
    b.addEdges = m.AREAS(k) < 0.0f;
    b.contrast = (m.DENS(k) - ref.property) * factor;
    if (magnetic) {
        const double c = b.contrast;
        b.Mx = c * F[0];
        b.My = c * F[1];
        b.Mz = c * F[2];
        if (m.REMS(k) != 0.0f || ref.kRatio != 0.0f) {
            double rx, ry, rz, sx, sy, sz;
            RES3D(m.REMS(k) * m.DENS(k) * factor, m.DIPS(k), m.DECS(k) - folded, rx, ry, rz);
            RES3D(ref.kRatio * ref.property * factor, ref.inclination, ref.declination - folded, sx,
                  sy, sz);
            b.Mx = b.Mx + rx - sx;
            b.My = b.My + ry - sy;
            b.Mz = b.Mz + rz - sz;
        }
    }
    return b;
}

std::string degreesText(float value) {
    return util::shownNumber(value, 1);
}

// Both synthetics and regional hold a value per station (column 1 is used).
void ensureStationArrays(ProfileLine& p) {
    if (!p.SYN.allocated() || p.SYN.rows() < p.NSTA || p.SYN.cols() < 1) {
        model::Array2<float> kept = p.SYN;
        p.SYN.allocate(p.NSTA, std::max(1, p.NCOMP));
        for (int i = 1; i <= p.NSTA; ++i) {
            for (int c = 1; c <= p.SYN.cols(); ++c)
                p.SYN(i, c) = kept.has(i, c) ? kept(i, c) : 0.0f;
        }
    }
    if (p.REG.size() < p.NSTA) p.REG.resizeKeeping(p.NSTA);
}

// Station i has a regional and the regional is missing there: it has no
// synthetic whatever the bodies sum to.
bool regionalMissing(const ProfileLine& p, int i) {
    return p.NREG >= 1 && !base::isPlaceValue(p.REG(i));
}

// Levelling lowers every synthetic by their mean difference from the data.
// A model with layers reaches 1.0E15 down and sums to hundreds of thousands
// of milligals before it is levelled, so the sums are levelled in double and
// only the levelled values are rounded to single precision.
// A station whose regional or synthetic is missing has no synthetic to
// level, and would shift every other station's by its missing mark.
// So does a station whose levelled sum is beyond what a synthetic keeps:
// it ends with none, as a body calculated alone then finds it, so the mean
// is taken again without it until it stays.
void level(const ProfileLine& p, const Setup& s, std::vector<double>& total) {
    auto missing = [&](int i) {
        return s.allBodies ? regionalMissing(p, i) : !base::isPlaceValue(p.SYN(i, 1));
    };
    // The mean over the stations whose sums, shifted by SHIFT, a synthetic
    // keeps (every station when SHIFT is none).
    const auto meanKept = [&](std::optional<double> shift) {
        double sum = 0.0;
        int n = 0;
        for (int i = 1; i <= p.NSTA; ++i) {
            const double t = total[static_cast<std::size_t>(i - 1)];
            if (!counts(p, i) || missing(i)) continue;
            if (shift && !(std::fabs(t - *shift) <= static_cast<double>(kMissingLimit))) continue;
            sum += t - static_cast<double>(p.DAT(i, 1));
            ++n;
        }
        return n > 0 ? sum / n : 0.0;
    };
    double mean = meanKept(std::nullopt);
    for (int pass = 0; pass < p.NSTA; ++pass) {
        const double next = meanKept(mean);
        if (next == mean) break;
        mean = next;
    }
    for (double& t : total)
        t -= mean;
}

// Whether the sums of the whole model confine some vertex offset, which
// levels them, whichever bodies the plan sums: a vertex's offsets from the
// stations run from its X less the farthest station's to its X less the
// nearest's, each rounded as the sums round it. The plan's stations and
// vertices are placed.
bool confinesSomeOffset(const PolygonModel& m, const ForwardPlan& plan) {
    if (!(plan.clip > 0.0f) || plan.xs.empty()) return false;
    const std::span<const float> xs = plan.xs;
    const auto [nearest, farthest] = std::minmax_element(xs.begin(), xs.end());
    for (int k = 1; k <= m.NBOD; ++k) {
        if (!usableRun(m, k) || leftOutOfCalculation(m, k)) continue;
        for (int v = m.IV1(k); v <= m.IV2(k); ++v) {
            const float x = plan.xv[static_cast<std::size_t>(v - 1)];
            if (x - *nearest > plan.clip || x - *farthest < -plan.clip) return true;
        }
    }
    return false;
}

// What the plan takes from the model itself: bodies firstBody..lastBody,
// the vertices, the reference declination and whether the sums are
// levelled, as those of the whole model are (a model with layers, or one
// whose offsets are confined), so that one body's sums added to or taken
// from synthetics of the whole model level alike. Reads the profile's units
// and the plan's field and stations, writes only the model and the plan.
void placeModel(const ProfileLine& p, PolygonModel& m, int firstBody, int lastBody, bool magnetic,
                ForwardPlan& plan, Setup& s) {
    for (int k = 1; k <= m.NBOD; ++k) {
        // A layer left out levels nothing, as it sums nothing.
        if (m.LAYER.has(k) && m.LAYER(k) && !leftOutOfCalculation(m, k)) s.levelling = true;
    }
    float folded = 0.0f;
    STRK180(m.STRIKE, m.AZIM, folded);
    m.DECREF = folded;
    const double F[3] = {plan.Fx, plan.Fy, plan.Fz};
    // A unit code beyond the table is taken as the first unit here, and kept
    // on the profile as it stands: calculating changes no setting to save.
    const auto factor =
        static_cast<float>(magnetic ? susceptibilityFactor(p.ISUSUN) : densityFactor(p.IDENUN));
    // Each body's edges are summed the way its vertices run as they stand,
    // and its contrast taken against the body it now lies in, whatever
    // moved them: an inversion's trial or a drag may turn a body over or
    // carry it into another or out of it.
    model::findAreasAndNesting(m);
    for (int k = firstBody; k <= lastBody; ++k) {
        if (!usableRun(m, k)) continue;
        if (leftOutOfCalculation(m, k)) continue;
        plan.bodies.push_back(bodyPlan(m, k, factor, folded, magnetic, F));
    }
    placeVertices(m, plan);
    if (confinesSomeOffset(m, plan)) s.levelling = true;
}

bool stationsHeld(const ProfileLine& p) {
    return p.NSTA >= 1 && p.STAT.size() >= p.NSTA && p.ELEV.size() >= p.NSTA &&
           (p.MODEL.ICOORD < 2 || (p.EAST.size() >= p.NSTA && p.NORT.size() >= p.NSTA));
}

namespace {

// The older twin's turn of a profile direction too close to the strike.
void turnIllegalDirection(PolygonModel& m) {
    float folded = 0.0f;
    STRK180(m.STRIKE, m.AZIM, folded);
    const float difference = AZDIF(folded, m.AZIM);
    if (difference < 60.0f || difference > 120.0f) {
        const float old = m.AZIM;
        m.AZIM = folded + 90.0f;
        util::WINWRN("WARNING: ILLEGAL PROFILE DIRECTION " + degreesText(old) +
                     " HAS BEEN CHANGED TO " + degreesText(m.AZIM) + " DEGREES.");
    }
}

// The first length unit of the profile that has no factor, or none.
const base::FixedString<8>* unknownUnit(const ProfileLine& p) {
    for (const base::FixedString<8>* unit : {&p.XUNIT, &p.ZUNIT})
        if (kilometresPerUnit(*unit) == 0.0f) return unit;
    return nullptr;
}

}  // namespace

bool prepare(ProfileLine& p, int IBODY, const Variant& variant, ForwardPlan& plan, Setup& s,
             const ForwardPlan* placed) {
    PolygonModel& m = p.MODEL;
    if (variant.turnIllegalDirection && !model::sessionState().BadModel && stationsHeld(p))
        turnIllegalDirection(m);
    // Every refusal says why, once per calculation asked for; a model that
    // fails the model check keeps what it held.
    if (const Refusal refusal = refusalOf(p); refusal != Refusal::None) {
        util::WINMSG(refusal == Refusal::NoStations ? std::string(variant.noStations)
                                                    : refusalText(refusal, p));
        if (refusal != Refusal::IllegalModel) model::forgetSynthetics(p);
        return false;
    }
    model::MAPSET(m);  // the strike was found to lie across the profile
    // Laid from the layers' ends as they stand, whatever moved them since.
    extendLayers(m);

    if (placed) {
        plan.clip = placed->clip;
    } else {
        float vmin = 1.0E30f, vmax = -1.0E30f;
        util::FINDNX(std::span<const float>(p.STAT.values()), p.NSTA, vmin, vmax);
        // A single station or stations without span confine nothing.
        plan.clip = vmax > vmin ? (vmax - vmin) * 100.0f : 0.0f;
    }

    float folded = 0.0f;
    STRK180(m.STRIKE, m.AZIM, folded);

    const bool microgravity = isName(p.DTYPE, "Microgravity Data   ");
    // Gravity and magnetics together are calculated as their first
    // readings, the gravity, which the synthetics are drawn and judged
    // against.
    s.magnetic = variant.magneticsByFullNameOnly ? isName(p.DTYPE, "Magnetics Data      ")
                                                 : model::holdsMagnetics(p);

    if (!(p.XUNIT.view() == "KM      " && p.ZUNIT.view() == "KM      ")) {
        plan.scaled = true;
        // The factors come from copies: an empty or lower-case unit is read
        // as its name, and the profile keeps the units as the user gave them.
        base::FixedString<8> xUnit = p.XUNIT, zUnit = p.ZUNIT;
        plan.fx = FCTFND(xUnit);
        plan.fz = FCTFND(zUnit);
    }

    double F[3] = {0.0, 0.0, 0.0};
    if (s.magnetic) RES3D(1.0f, p.FINCL, p.FDECL - folded, F[0], F[1], F[2]);
    CalcCommon& common = calcCommon();
    common.Fx = F[0];
    common.Fy = F[1];
    common.Fz = F[2];

    int firstBody = 1, lastBody = m.NBOD;
    if (IBODY != 0 && std::abs(IBODY) <= m.NBOD) {
        s.allBodies = false;
        s.sign = IBODY > 0 ? 1 : -1;
        firstBody = lastBody = std::abs(IBODY);
    }
    ensureStationArrays(p);
    // The stored regional array (mode above 5) is the user's and stays.
    if (s.allBodies && p.NREG <= 5) {
        for (int i = 1; i <= p.NSTA; ++i)
            p.REG(i) = 0.0f;
    }

    plan.component = s.magnetic ? (variant.magneticsByFullNameOnly ? EdgeComponent::Total
                                                                   : componentOf(p.DTYPE))
                                : gravityComponentOf(p);
    plan.scale = s.magnetic ? SumScale::Magnetic
                            : (microgravity ? SumScale::Microgravity : SumScale::Gravity);
    plan.fieldStrength = p.FIELD;
    plan.Fx = F[0];
    plan.Fy = F[1];
    plan.Fz = F[2];
    if (placed) {
        plan.xs = placed->xs;
        plan.ys = placed->ys;
        plan.elevation = placed->elevation;
    } else {
        placeStations(p, plan);
    }
    placeModel(p, m, firstBody, lastBody, s.magnetic, plan, s);
    if (!plan.bodies.empty()) {
        common.Mx = plan.bodies.back().Mx;
        common.My = plan.bodies.back().My;
        common.Mz = plan.bodies.back().Mz;
    }
    return true;
}

void prepareAlike(const ProfileLine& p, PolygonModel& m, const ForwardPlan& placed,
                  const Setup& placedSetup, ForwardPlan& plan, Setup& s) {
    s = placedSetup;
    s.levelling = false;
    plan = placed;
    plan.bodies.clear();
    extendLayers(m);
    placeModel(p, m, 1, m.NBOD, s.magnetic, plan, s);
}

void placeRegional(ProfileLine& p, const Setup& s) {
    if (!s.allBodies || p.NREG < 1 || p.NREG > 5) return;
    for (int i = 1; i <= p.NSTA; ++i)
        p.REG(i) = model::regionalAt(p, i);
}

std::vector<double> totals(const ProfileLine& p, Setup s, StationSums sums) {
    if (sums.clipped) s.levelling = true;
    // Station by station in place of the sums, each read before it is set.
    std::vector<double> total = std::move(sums.sums);
    total.resize(static_cast<std::size_t>(std::max(p.NSTA, 0)));
    for (int i = 1; i <= p.NSTA; ++i) {
        double S = total[static_cast<std::size_t>(i - 1)];
        if (s.allBodies && p.NREG >= 1) S += static_cast<double>(p.REG(i));
        double& t = total[static_cast<std::size_t>(i - 1)];
        if (s.allBodies) {
            t = S;
        } else {
            t = static_cast<double>(p.SYN(i, 1)) + s.sign * S;
        }
    }
    if (s.levelling) level(p, s, total);
    return total;
}

void finish(ProfileLine& p, const Setup& s, const StationSums& sums) {
    placeRegional(p, s);
    const std::vector<double> total = totals(p, s, sums);
    for (int i = 1; i <= p.NSTA; ++i)
        p.SYN(i, 1) = syntheticOf(total[static_cast<std::size_t>(i - 1)]);
    CALC_ER(p);
    // Synthetics of the whole model are its own; one body's added or taken
    // off leaves them current only for whoever knows the rest were.
    if (s.allBodies) model::recordSynthetics(p);
}

bool calculate(ProfileLine& p, int IBODY, const Variant& variant, bool* levelled = nullptr) {
    ForwardPlan plan;
    Setup s;
    if (!prepare(p, IBODY, variant, plan, s)) return false;
    if (levelled) *levelled = s.levelling;
    finish(p, s, computeStationSums(plan));
    return true;
}

void extendLayers(PolygonModel& m) {
    model::extendAllLayers(m);
    m.LEXTND = true;
}

}  // namespace steps

using namespace steps;

Refusal refusalOf(const model::ProfileLine& PROFILE) {
    // The flag speaks of the model of the profile the user works on.
    if (model::sessionState().BadModel) return Refusal::IllegalModel;
    if (!stationsHeld(PROFILE)) return Refusal::NoStations;
    if (model::strikeAlongProfile(PROFILE.MODEL)) return Refusal::StrikeAlongProfile;
    if (unknownUnit(PROFILE)) return Refusal::UnknownUnits;
    return Refusal::None;
}

std::string refusalText(Refusal refusal, const model::ProfileLine& PROFILE,
                        std::string_view purpose) {
    switch (refusal) {
        case Refusal::None:
            break;
        case Refusal::IllegalModel:
            return "The model is illegal: no synthetics can be calculated" +
                   (purpose.empty() ? std::string() : " " + std::string(purpose)) +
                   ". File > Check Model shows what is wrong.";
        case Refusal::NoStations:
            return std::string(kNoStations);
        case Refusal::StrikeAlongProfile:
            return "STRIKE PARALLEL TO THE PROFILE: NO FORWARD CURVE CAN BE CALCULATED.\r\n"
                   "SET A STRIKE ACROSS THE PROFILE IN EDIT > GEOMETRY.";
        case Refusal::UnknownUnits:
            if (const base::FixedString<8>* unit = unknownUnit(PROFILE))
                return "THE PROFILE'S UNIT \"" + std::string(unit->trimmed()) +
                       "\" IS NOT KNOWN: NO FORWARD CURVE CAN BE CALCULATED.\r\n"
                       "CHOOSE ITS UNITS IN EDIT > DATA PARAMETERS.";
            break;
    }
    return {};
}

bool refusesToCalculate(const model::ProfileLine& PROFILE, std::string_view purpose) {
    const Refusal refusal = refusalOf(PROFILE);
    if (refusal == Refusal::None) return false;
    util::WINMSG(refusalText(refusal, PROFILE, purpose));
    return true;
}

void CALC(model::ProfileLine& PROFILE, int IBODY) {
    calculate(PROFILE, IBODY, Variant{});
}

namespace {

bool sameVertices(const PolygonModel& a, const PolygonModel& b, int body) {
    for (int v = a.IV1(body); v <= a.IV2(body); ++v)
        if (a.XVRT(v) != b.XVRT(v) || a.ZVRT(v) != b.ZVRT(v)) return false;
    return true;
}

// A station whose sum passed what a synthetic keeps has none to take a
// body's old sums from or add its new ones to, and one whose sum passes it
// now may shift the levelling of the others: only the whole calculation
// tells. A station without a regional has no synthetic either way.
bool someSumBeyondKept(const ProfileLine& p) {
    for (int i = 1; i <= p.NSTA; ++i) {
        if (!regionalMissing(p, i) && !base::isPlaceValue(p.SYN(i, 1))) return true;
    }
    return false;
}

void swapVertices(PolygonModel& a, PolygonModel& b, int body) {
    for (int v = a.IV1(body); v <= a.IV2(body); ++v) {
        std::swap(a.XVRT(v), b.XVRT(v));
        std::swap(a.ZVRT(v), b.ZVRT(v));
    }
}

}  // namespace

bool calculateReshaped(model::ProfileLine& PROFILE, model::PolygonModel& before) {
    ProfileLine& p = PROFILE;
    PolygonModel& m = p.MODEL;
    const bool sameRanges = m.NBOD == before.NBOD && m.IV1 == before.IV1 && m.IV2 == before.IV2 &&
                            m.vertexCount() <= std::min(m.XVRT.size(), before.XVRT.size());
    std::vector<int> reshaped;
    for (int b = 1; sameRanges && b <= m.NBOD; ++b)
        if (!sameVertices(m, before, b)) reshaped.push_back(b);
    // The synthetics are those of the model with the old shapes put back:
    // then it differs from theirs in these shapes alone.
    for (int b : reshaped) swapVertices(m, before, b);
    const bool fromBefore = sameRanges && model::syntheticsCurrent(p);
    for (int b : reshaped) swapVertices(m, before, b);
    // A body carried into another or out of it is summed against another
    // body, and so are the bodies it takes in or lets go: only the whole
    // calculation takes in a step that changes any body's parent.
    if (!fromBefore || someSumBeyondKept(p) ||
        (!reshaped.empty() && model::nestingOf(before).parents != model::nestingOf(m).parents)) {
        CALC(p, 0);
        return false;
    }
    // The old shapes are taken off the model the synthetics are of, then the
    // new ones added to the model as it stands: each step levels as that
    // whole model levels.
    bool calculated = true, levelledBefore = false, levelledAfter = false;
    for (int b : reshaped) swapVertices(m, before, b);
    for (int b : reshaped) calculated = calculate(p, -b, Variant{}, &levelledBefore) && calculated;
    for (int b : reshaped) swapVertices(m, before, b);
    for (int b : reshaped) calculated = calculate(p, b, Variant{}, &levelledAfter) && calculated;
    // Levelling shifts the whole: a shift the model no longer takes cannot
    // be taken off again but by calculating the whole.
    if (calculated && ((levelledBefore && !levelledAfter) || someSumBeyondKept(p))) {
        CALC(p, 0);
        return false;
    }
    if (calculated) model::recordSynthetics(p);
    return !reshaped.empty();
}

void RECALC(model::ProfileLine& PROFILE, int IBODY) {
    Variant older;
    older.magneticsByFullNameOnly = true;
    older.turnIllegalDirection = true;
    older.noStations = " There are currently no data points at which to calculate a forward curve.";
    calculate(PROFILE, IBODY, older);
}

void CALC_ER(model::ProfileLine& PROFILE, int /*unused*/) {
    ProfileLine& p = PROFILE;
    const float rms = misfit(p, [&p](int i, float& value) {
        if (!p.SYN.has(i, 1)) return false;
        value = p.SYN(i, 1);
        return true;
    });
    p.RMSERR = rms;
    p.RMSERR2 = rms;
}

void EXTENDLAYERS(model::ProfileLine& PROFILE) {
    extendLayers(PROFILE.MODEL);
}

void CNTRCI(model::ProfileLine& PROFILE) {
    ProfileLine& p = PROFILE;
    PolygonModel& m = p.MODEL;
    // Horizontal span of the model without the layers' closing vertices.
    float lo = 1.0E30f, hi = -1.0E30f;
    for (int k = 1; k <= m.NBOD; ++k) {
        if (!usableRun(m, k)) continue;
        const int last = (m.LAYER.has(k) && m.LAYER(k)) ? m.IV2(k) - 4 : m.IV2(k);
        for (int v = m.IV1(k); v <= last; ++v) {
            lo = std::min(lo, m.XVRT(v));
            hi = std::max(hi, m.XVRT(v));
        }
    }
    float distance = 1000.0f * (hi - lo);
    if (!(hi - lo > 0.0f)) {
        float smin = 1.0E30f, smax = -1.0E30f;
        util::FINDNX(std::span<const float>(p.STAT.values()), p.NSTA, smin, smax);
        distance = smax > smin ? 10.0f * (smax - smin) : 0.0f;
    }
    for (int k = 1; k <= m.NBOD; ++k)
        model::extendLayer(m, k, distance);
    // The station line closed the same way below the ground.
    if (m.NTOPO >= 1) model::closeTopography(m, distance);
    m.LEXTND = true;
}

float AZDIF(float A, float B) {
    float d = std::fmod(std::fabs(A - B), 360.0f);
    if (d > 180.0f) d = 360.0f - d;
    return d;
}

float BODCRS(float X0, float Z0, const float* X, const float* Z, int N) {
    float sum = 0.0f;
    for (int i = 0; i < N; ++i) {
        const int j = (i + 1 == N) ? 0 : i + 1;
        sum += (X[i] - X0) * (Z[j] - Z0) - (X[j] - X0) * (Z[i] - Z0);
    }
    return 0.5f * sum;
}

}  // namespace calc
