// The bookkeeping of the forward calculation: body modes, regional field,
// levelling, clipping, masks and misfit, units and data types, refusals.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/missing_value.h"
#include "calc/forward_calc.h"
#include "calc/station_sums.h"
#include "model/session_state.h"
#include "platform/message_box.h"
#include "profile_builder.h"
#include "reference_fields.h"

namespace calc {
namespace {

using test::BodySpec;
using test::box;

std::vector<float> stationsFrom(float first, float step, int n) {
    std::vector<float> s;
    for (int i = 0; i < n; ++i)
        s.push_back(first + step * static_cast<float>(i));
    return s;
}

std::vector<float> synthetics(const model::ProfileLine& p) {
    std::vector<float> v;
    for (int i = 1; i <= p.NSTA; ++i)
        v.push_back(p.SYN(i, 1));
    return v;
}

class CalcBehaviour : public ::testing::Test {
  protected:
    void SetUp() override {
        model::resetSessionState();
        win::testing::resetMessageBoxes();
    }
    void TearDown() override {
        win::testing::resetMessageBoxes();
        setCalcThreadCount(0);
    }
    // Texts of the library's boxes shown so far with the given icon.
    static std::vector<std::string> boxes(win::UINT icon) {
        std::vector<std::string> texts;
        for (const auto& box : win::testing::messageBoxes()) {
            if ((box.style & win::MB_ICONMASK) == icon) texts.push_back(box.text);
        }
        return texts;
    }
    static std::vector<std::string> messages() { return boxes(win::MB_ICONINFORMATION); }
    static std::vector<std::string> warnings() { return boxes(win::MB_ICONEXCLAMATION); }
};

// Two bodies, the second inside the first.
model::ProfileLine twoBodies() {
    model::ProfileLine p = test::makeProfile(stationsFrom(-10.0f, 1.0f, 21));
    BodySpec outer = box(-4.0f, 4.0f, -0.5f, -3.0f, 0.3f);
    BodySpec inner = box(-1.0f, 1.5f, -1.0f, -2.0f, 0.5f);
    inner.parent = 1;
    inner.xtent1 = inner.xtent2 = 6.0f;
    test::setBodies(p, {outer, inner});
    return p;
}

TEST_F(CalcBehaviour, SingleBodyModesAddAndSubtractWhatAllBodiesGive) {
    model::ProfileLine all = twoBodies();
    CALC(all, 0);
    model::ProfileLine beyond = twoBodies();
    CALC(beyond, 3);  // beyond the body count: all bodies
    EXPECT_EQ(synthetics(beyond), synthetics(all));

    // The inner body's contrast is taken against its parent: 0.5 - 0.3.
    model::ProfileLine outerOnly = twoBodies();
    outerOnly.MODEL.DENS(2) = 0.3f;
    CALC(outerOnly, 0);
    model::ProfileLine added = outerOnly;
    added.MODEL.DENS(2) = 0.5f;
    CALC(added, 2);
    for (int i = 1; i <= all.NSTA; ++i)
        EXPECT_NEAR(added.SYN(i, 1), all.SYN(i, 1), 1e-5);

    model::ProfileLine removed = all;
    CALC(removed, 2);
    CALC(removed, -2);
    EXPECT_EQ(synthetics(removed), synthetics(all));
    // The same synthetics and misfit of the same model: current again.
    EXPECT_TRUE(model::syntheticsCurrent(removed));
}

// A body hidden by the user is out of the calculation: it is skipped, and
// the body inside it takes its contrast against the background. With the
// switch off, hidden bodies count as any other.
TEST_F(CalcBehaviour, HiddenBodiesAreLeftOutUnlessTheSwitchIsOff) {
    model::ProfileLine hidden = twoBodies();
    hidden.MODEL.LHIDE(1) = true;
    CALC(hidden, 0);
    model::ProfileLine innerAlone = twoBodies();
    // Inside an outer body of the background's density, which adds nothing.
    innerAlone.MODEL.DENS(1) = innerAlone.MODEL.DBKG;
    CALC(innerAlone, 0);
    for (int i = 1; i <= hidden.NSTA; ++i) {
        EXPECT_NEAR(hidden.SYN(i, 1), innerAlone.SYN(i, 1), 1e-6);
    }

    model::sessionState().HiddenBodies = false;
    model::ProfileLine all = twoBodies();
    CALC(all, 0);
    CALC(hidden, 0);
    EXPECT_EQ(synthetics(hidden), synthetics(all));
}

// A hidden layer is left out as any hidden body is: the synthetics are those
// of the bodies shown, unlevelled as they are without the layer; shown, the
// layer levels them against the data.
TEST_F(CalcBehaviour, AHiddenLayerLevelsNothing) {
    auto profile = [](bool withLayer) {
        model::ProfileLine p = test::makeProfile(stationsFrom(-5.0f, 1.0f, 11));
        std::vector<BodySpec> bodies{box(-1, 1, -0.5f, -0.8f, 0.6f)};
        if (withLayer) bodies.push_back(test::flatLayer(-20, 20, -1.0f, 0.2f));
        test::setBodies(p, bodies);
        for (int i = 1; i <= p.NSTA; ++i)
            p.DAT(i, 1) = 3.0f + 0.1f * static_cast<float>(i);
        return p;
    };
    model::ProfileLine blockAlone = profile(false);
    CALC(blockAlone, 0);
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        model::ProfileLine p = profile(true);
        p.MODEL.LHIDE(2) = hidden;
        CALC(p, 0);
        double mean = 0.0;
        for (int i = 1; i <= p.NSTA; ++i)
            mean += (p.SYN(i, 1) - p.DAT(i, 1)) / p.NSTA;
        if (hidden) {
            EXPECT_EQ(synthetics(p), synthetics(blockAlone));
            EXPECT_EQ(p.RMSERR, blockAlone.RMSERR);
        } else {
            EXPECT_NEAR(mean, 0.0, 1e-5);
        }
    }
}

TEST_F(CalcBehaviour, TwoDimensionalBodyOnAndOffTheLine) {
    // Both extents 0: two-dimensional whatever the station's offset.
    model::ProfileLine p = test::makeProfile({0.0f, 0.0f});
    p.NORT(2) = 3.0f;
    p.MODEL.ICOORD = 2;
    test::setBodies(p, {box(-1.0f, 1.0f, -1.0f, -2.0f)});
    CALC(p, 0);
    EXPECT_EQ(p.SYN(1, 1), p.SYN(2, 1));
    // Equal extents off the line are no longer equal for the station.
    p.MODEL.XTENT1(1) = p.MODEL.XTENT2(1) = 5.0f;
    CALC(p, 0);
    EXPECT_LT(p.SYN(2, 1), p.SYN(1, 1));
}

TEST_F(CalcBehaviour, RegionalModes) {
    model::ProfileLine bare = twoBodies();
    CALC(bare, 0);

    model::ProfileLine constant = twoBodies();
    constant.NREG = 1;
    constant.YREG = {2.5f, 9, 9, 9, 9};
    CALC(constant, 0);
    for (int i = 1; i <= bare.NSTA; ++i) {
        EXPECT_EQ(constant.REG(i), 2.5f);
        EXPECT_EQ(constant.SYN(i, 1), static_cast<float>(double(bare.SYN(i, 1)) + 2.5));
    }

    // Through (0, 1), (1, 3), (2, 7): 1 + x + x^2.
    model::ProfileLine lagrange = twoBodies();
    lagrange.NREG = 3;
    lagrange.XREG = {0, 1, 2, 50, 60};
    lagrange.YREG = {1, 3, 7, 100, 100};
    CALC(lagrange, 0);
    for (int i = 1; i <= lagrange.NSTA; ++i) {
        const float x = lagrange.STAT(i);
        EXPECT_NEAR(lagrange.REG(i), 1 + x + x * x, 1e-3 * (1 + x * x));
    }

    // The stored regional array is the user's: kept and added.
    model::ProfileLine stored = twoBodies();
    stored.NREG = 6;
    for (int i = 1; i <= stored.NSTA; ++i)
        stored.REG(i) = 0.25f * static_cast<float>(i);
    CALC(stored, 0);
    for (int i = 1; i <= stored.NSTA; ++i) {
        EXPECT_EQ(stored.REG(i), 0.25f * static_cast<float>(i));
        EXPECT_EQ(stored.SYN(i, 1), static_cast<float>(double(bare.SYN(i, 1)) + stored.REG(i)));
    }

    // No regional: the array is cleared. Single-body mode neither resets nor adds it.
    model::ProfileLine none = twoBodies();
    for (int i = 1; i <= none.NSTA; ++i)
        none.REG(i) = 4.0f;
    model::ProfileLine single = none;
    single.NREG = 1;
    single.YREG[0] = 10.0f;
    CALC(single, 2);
    EXPECT_EQ(single.REG(1), 4.0f);
    CALC(none, 0);
    EXPECT_EQ(none.REG(1), 0.0f);
}

TEST_F(CalcBehaviour, LayerAlwaysLevelsAgainstTheCountedData) {
    model::ProfileLine p = test::makeProfile(stationsFrom(-5.0f, 1.0f, 11));
    BodySpec layer;
    // Two vertices of its own, then four closing ones that the calculation places.
    layer.x = {-20, 20, 0, 0, 0, 0};
    layer.z = {-1.0f, -1.5f, 0, 0, 0, 0};
    layer.layer = true;
    layer.property = 0.2f;
    test::setBodies(p, {layer, box(-1, 1, -0.5f, -0.8f, 0.6f)});
    p.MODEL.INCLBD(2) = 0;
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = 3.0f + 0.1f * static_cast<float>(i);
    p.DAT(4, 1) = 1.0E20f;  // missing
    p.MASK(6, 1) = true;    // masked
    CALC(p, 0);
    EXPECT_TRUE(p.MODEL.LEXTND);
    EXPECT_EQ(p.MODEL.XVRT(3), 1.0E15f);
    EXPECT_EQ(p.MODEL.ZVRT(3), -1.5f);
    EXPECT_EQ(p.MODEL.ZVRT(4), -1.0E15f);
    EXPECT_EQ(p.MODEL.XVRT(6), -1.0E15f);
    EXPECT_EQ(p.MODEL.ZVRT(6), -1.0f);
    double mean = 0;
    int n = 0;
    double sum2 = 0;
    // Before levelling the layer, reaching 1.0E15 km down, gives some 2.0E5
    // mGal at every station; levelled in double, only the result is rounded.
    const double tolerance = 1.0E-5;
    for (int i = 1; i <= p.NSTA; ++i) {
        ASSERT_TRUE(std::isfinite(p.SYN(i, 1)));
        if (i == 4 || i == 6) continue;
        mean += p.SYN(i, 1) - p.DAT(i, 1);
        sum2 += std::pow(double(p.DAT(i, 1)) - p.SYN(i, 1), 2);
        ++n;
    }
    EXPECT_NEAR(mean / n, 0.0, tolerance);
    EXPECT_NEAR(p.RMSERR, std::sqrt(sum2 / n), tolerance);
    EXPECT_EQ(p.RMSERR2, p.RMSERR);

    // With masked points used, station 6 counts as well.
    p.LMASKU = true;
    CALC(p, 0);
    mean = 0;
    for (int i = 1; i <= p.NSTA; ++i) {
        if (i != 4) mean += p.SYN(i, 1) - p.DAT(i, 1);
    }
    EXPECT_NEAR(mean / (n + 1), 0.0, tolerance);
}

TEST_F(CalcBehaviour, AFlatLayerLevelsAwayToTheLastDigitOfTheBodiesAboveIt) {
    // A flat layer adds the same huge value at every station; levelled, only
    // the box above it remains, as exactly as single precision can hold it.
    const std::vector<float> stations = stationsFrom(-5.0f, 0.5f, 21);
    const BodySpec layer = test::flatLayer(-20, 20, -1.0f, 0.3f);
    const BodySpec block = box(-1, 1, -0.2f, -0.5f, 0.6f);
    model::ProfileLine layered = test::makeProfile(stations);
    test::setBodies(layered, {layer, block});
    model::ProfileLine alone = test::makeProfile(stations);
    test::setBodies(alone, {block});
    for (model::ProfileLine* p : {&layered, &alone}) {
        for (int i = 1; i <= p->NSTA; ++i)
            p->DAT(i, 1) = 0.0f;
    }
    CALC(layered, 0);
    CALC(alone, 0);
    double mean = 0.0;
    for (int i = 1; i <= alone.NSTA; ++i)
        mean += alone.SYN(i, 1);
    mean /= alone.NSTA;
    for (int i = 1; i <= layered.NSTA; ++i)
        EXPECT_NEAR(layered.SYN(i, 1), alone.SYN(i, 1) - mean, 2.0E-6) << i;
}

// A station whose synthetic is beyond what the program keeps has none, and
// shifts no other station's by its sum: the synthetics kept are levelled
// over the stations that keep theirs, as one body's calculation levels them.
TEST_F(CalcBehaviour, AStationBeyondTheKeptRangeTakesNoPartInTheLevelling) {
    const std::vector<float> stations = stationsFrom(-5.0f, 0.5f, 21);
    const BodySpec layer = test::flatLayer(-20, 20, -1.0f, 0.3f);
    model::ProfileLine p = test::makeProfile(stations);
    test::setBodies(p, {layer, box(-0.1f, 0.1f, -0.05f, -0.1f, 4.0E10f)});
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = 0.0f;
    CALC(p, 0);
    int kept = 0, beyond = 0;
    double mean = 0.0, level = 0.0;
    for (int i = 1; i <= p.NSTA; ++i) {
        if (!base::isPlaceValue(p.SYN(i, 1))) {
            ++beyond;
            continue;
        }
        ++kept;
        mean += p.SYN(i, 1);
        level = std::max(level, std::fabs(double(p.SYN(i, 1))));
    }
    ASSERT_GT(beyond, 0);
    ASSERT_GT(kept, 0);
    EXPECT_NEAR(mean / kept, 0.0, 1.0E-5 * level) << beyond << " beyond";
}

TEST_F(CalcBehaviour, AllStationsMaskedLeavesNoShiftAndNoMisfit) {
    model::ProfileLine reference = twoBodies();
    CALC(reference, 0);
    model::ProfileLine p = twoBodies();
    p.MODEL.LAYER(1) = true;  // asks for levelling (its run is too short to extend)
    for (int i = 1; i <= p.NSTA; ++i) {
        p.DAT(i, 1) = 100.0f;
        p.MASK(i, 1) = true;
    }
    CALC(p, 0);
    EXPECT_EQ(synthetics(p), synthetics(reference));
    EXPECT_EQ(p.RMSERR, 0.0f);
    EXPECT_TRUE(model::syntheticsCurrent(p));
}

TEST_F(CalcBehaviour, FarVertexIsClippedAndSwitchesLevellingOn) {
    // Span 2 km: offsets beyond 200 km are confined.
    model::ProfileLine p = test::makeProfile({-1.0f, 0.0f, 1.0f});
    test::setBodies(p, {box(-1.0f, 500.0f, -1.0f, -2.0f)});
    for (int i = 1; i <= 3; ++i)
        p.DAT(i, 1) = 7.0f;
    CALC(p, 0);
    double mean = 0;
    for (int i = 1; i <= 3; ++i)
        mean += p.SYN(i, 1) - 7.0;
    EXPECT_NEAR(mean, 0.0, 1e-5);

    // Without the far vertex nothing is levelled.
    model::ProfileLine q = test::makeProfile({-1.0f, 0.0f, 1.0f});
    test::setBodies(q, {box(-1.0f, 150.0f, -1.0f, -2.0f)});
    for (int i = 1; i <= 3; ++i)
        q.DAT(i, 1) = 7.0f;
    CALC(q, 0);
    EXPECT_GT(q.SYN(2, 1), 10.0f);
}

TEST_F(CalcBehaviour, SingleStationIsNotClipped) {
    // No span: the body 50 km away keeps its place (a clip limit of 0 would
    // pull every vertex onto the station), and nothing is levelled.
    model::ProfileLine p = test::makeProfile({0.0f});
    test::setBodies(p, {box(48.0f, 52.0f, -1.0f, -3.0f)});
    p.DAT(1, 1) = 0.0f;
    CALC(p, 0);
    const double expected =
        6.673 * test::rectangleGravity2D(48.0, 52.0, 1.0 + 0.0001524, 3.0 + 0.0001524);
    EXPECT_NEAR(p.SYN(1, 1), expected, 1e-6 * expected);
}

TEST_F(CalcBehaviour, BaselineMovesStationsAndBodiesAlike) {
    model::ProfileLine p = twoBodies();
    CALC(p, 0);
    model::ProfileLine shifted = twoBodies();
    shifted.MODEL.BASELN = 3.0f;
    CALC(shifted, 0);
    for (int i = 1; i <= p.NSTA; ++i)
        EXPECT_NEAR(shifted.SYN(i, 1), p.SYN(i, 1), 1e-5);
}

TEST_F(CalcBehaviour, FeetAreScaledToKilometres) {
    model::ProfileLine km = twoBodies();
    CALC(km, 0);
    model::ProfileLine ft =
        test::makeProfile(stationsFrom(-10.0f / 0.0003048f, 1.0f / 0.0003048f, 21));
    BodySpec outer =
        box(-4.0f / 0.0003048f, 4.0f / 0.0003048f, -0.5f / 0.0003048f, -3.0f / 0.0003048f, 0.3f);
    BodySpec inner =
        box(-1.0f / 0.0003048f, 1.5f / 0.0003048f, -1.0f / 0.0003048f, -2.0f / 0.0003048f, 0.5f);
    inner.parent = 1;
    inner.xtent1 = inner.xtent2 = 6.0f / 0.0003048f;
    test::setBodies(ft, {outer, inner});
    ft.XUNIT.assign("ft");
    ft.ZUNIT.assign("FT");
    CALC(ft, 0);
    EXPECT_EQ(ft.XUNIT, base::FixedString<8>("ft"));  // as the user gave it
    for (int i = 1; i <= km.NSTA; ++i) {
        EXPECT_NEAR(ft.SYN(i, 1), km.SYN(i, 1), 2e-5 * std::fabs(km.SYN(i, 1)) + 1e-6);
    }

    // "km" is taken as kilometres and kept as written.
    model::ProfileLine lower = twoBodies();
    lower.XUNIT.assign("km");
    CALC(lower, 0);
    EXPECT_EQ(lower.XUNIT, base::FixedString<8>("km"));
    EXPECT_EQ(synthetics(lower), synthetics(km));
}

// Every length unit, across and down apart: station distances, northings
// off the line, strike extents and vertex X in the one, elevations of
// stations and vertices in the other, give the anomaly of the same body in
// kilometres, for gravity and for a magnetic field inclined off the strike.
TEST_F(CalcBehaviour, EveryPairOfLengthUnitsGivesTheSameAnomaly) {
    const struct {
        const char* name;
        float perKm;
    } units[] = {{"KM", 1.0f}, {"M", 1000.0f}, {"FT", 1.0f / 0.0003048f},
                 {"KFT", 1.0f / 0.3048f}, {"MILES", 1.0f / 1.60934f}};
    auto build = [](const char* type, float fx, float fz) {
        model::ProfileLine p =
            test::makeProfile(stationsFrom(-10.0f * fx, 1.0f * fx, 21), type);
        for (int i = 1; i <= p.NSTA; ++i) {
            p.NORT(i) = (i % 3 - 1) * 2.5f * fx;
            p.ELEV(i) = 0.05f * static_cast<float>(i % 4) * fz;
        }
        p.MODEL.ICOORD = 2;
        p.FINCL = 55.0f;
        p.FDECL = 25.0f;
        BodySpec outer = box(-4.0f * fx, 4.0f * fx, -0.5f * fz, -3.0f * fz, 0.3f);
        outer.xtent1 = 5.0f * fx;
        outer.xtent2 = 9.0f * fx;
        BodySpec inner = box(-1.0f * fx, 1.5f * fx, -1.0f * fz, -2.0f * fz, 0.5f);
        inner.parent = 1;
        inner.xtent1 = inner.xtent2 = 6.0f * fx;
        test::setBodies(p, {outer, inner});
        return p;
    };
    for (const char* type : {"Gravity Data", "Magnetics Data"}) {
        model::ProfileLine km = build(type, 1.0f, 1.0f);
        CALC(km, 0);
        for (const auto& x : units) {
            for (const auto& z : units) {
                SCOPED_TRACE(std::string(type) + " X " + x.name + " Z " + z.name);
                model::ProfileLine p = build(type, x.perKm, z.perKm);
                p.XUNIT.assign(x.name);
                p.ZUNIT.assign(z.name);
                CALC(p, 0);
                ASSERT_TRUE(messages().empty());
                for (int i = 1; i <= p.NSTA; ++i)
                    EXPECT_NEAR(p.SYN(i, 1), km.SYN(i, 1), 5e-5 * std::fabs(km.SYN(i, 1)) + 1e-5)
                        << "station " << i;
            }
        }
    }
}

TEST_F(CalcBehaviour, DataTypesAndPropertyUnits) {
    model::ProfileLine gravity = twoBodies();
    CALC(gravity, 0);
    model::ProfileLine micro = twoBodies();
    micro.DTYPE.assign("Microgravity Data");
    CALC(micro, 0);
    model::ProfileLine kgPerCubicMetre = twoBodies();
    kgPerCubicMetre.IDENUN = 2;
    kgPerCubicMetre.MODEL.DENS(1) = 300.0f;
    kgPerCubicMetre.MODEL.DENS(2) = 500.0f;
    CALC(kgPerCubicMetre, 0);
    // Gravity and magnetics together: the first component is the gravity.
    model::ProfileLine both = twoBodies();
    both.DTYPE.assign("Gravity/Mag Data");
    CALC(both, 0);
    EXPECT_EQ(synthetics(both), synthetics(gravity));
    model::ProfileLine badCode = twoBodies();
    badCode.IDENUN = 7;
    CALC(badCode, 0);
    EXPECT_EQ(badCode.IDENUN, 7);  // calculated as the first unit, kept as it was
    EXPECT_EQ(synthetics(badCode), synthetics(gravity));
    for (int i = 1; i <= gravity.NSTA; ++i) {
        EXPECT_NEAR(micro.SYN(i, 1), 1000.0f * gravity.SYN(i, 1), 2e-6 * micro.SYN(i, 1));
        EXPECT_NEAR(kgPerCubicMetre.SYN(i, 1), gravity.SYN(i, 1), 2e-6 * gravity.SYN(i, 1));
    }

    // The along-strike component needs its exact name; a near miss is total field.
    auto magnetic = [](const char* type) {
        model::ProfileLine p = twoBodies();
        p.DTYPE.assign(type);
        p.FINCL = 45.0f;
        p.FDECL = 30.0f;
        CALC(p, 0);
        return synthetics(p);
    };
    const auto along = magnetic("Magnetics Y-Ccomp");
    const auto total = magnetic("Magnetics Data");
    EXPECT_NE(along, total);
    EXPECT_EQ(magnetic("Magnetics Y-Comp"), total);
    EXPECT_EQ(magnetic("Magnetics Y-CcompX"), total);
}

TEST_F(CalcBehaviour, RefusalsChangeNothingElse) {
    model::ProfileLine empty = test::makeProfile({});
    model::recordSynthetics(empty);
    CALC(empty, 0);
    EXPECT_FALSE(model::syntheticsCurrent(empty));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "There are currently no data points at which to calculate a forward curve.");

    // A count without station arrays behind it is treated the same way.
    model::ProfileLine hollow = test::makeProfile({});
    hollow.NSTA = 5;
    CALC(hollow, 0);
    EXPECT_FALSE(model::syntheticsCurrent(hollow));
    EXPECT_EQ(messages().size(), 2u);

    // A model that fails the model check is refused with a message naming
    // where to look, and keeps what it held.
    model::ProfileLine p = twoBodies();
    p.SYN(1, 1) = 42.0f;
    model::forgetSynthetics(p);
    model::sessionState().BadModel = true;
    CALC(p, 0);
    EXPECT_EQ(p.SYN(1, 1), 42.0f);
    EXPECT_FALSE(model::syntheticsCurrent(p));
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[2], "The model is illegal: no synthetics can be calculated. File > "
                             "Check Model shows what is wrong.");
    model::sessionState().BadModel = false;

    // A strike along the profile is refused with a message.
    p.MODEL.STRIKE = 90.0f;
    model::recordSynthetics(p);
    CALC(p, 0);
    EXPECT_EQ(p.SYN(1, 1), 42.0f);
    EXPECT_FALSE(model::syntheticsCurrent(p));
    ASSERT_EQ(messages().size(), 4u);
    EXPECT_EQ(messages()[3], "STRIKE PARALLEL TO THE PROFILE: NO FORWARD CURVE CAN BE "
                             "CALCULATED.\r\nSET A STRIKE ACROSS THE PROFILE IN EDIT > GEOMETRY.");
}

// A unit the program does not know has no factor: the calculation is
// refused with one message naming it, and the synthetics stay invalid.
TEST_F(CalcBehaviour, AnUnknownUnitIsRefusedWithOneMessage) {
    struct Case {
        const char *x, *z, *named;
    };
    for (const Case& c : {Case{"KF", "M", "KF"}, Case{"M", "furlong", "furlong"},
                          Case{"XX", "YY", "XX"}}) {
        SCOPED_TRACE(c.named);
        win::testing::resetMessageBoxes();
        model::ProfileLine p = twoBodies();
        p.XUNIT.assign(c.x);
        p.ZUNIT.assign(c.z);
        p.SYN(1, 1) = 42.0f;
        model::recordSynthetics(p);
        CALC(p, 0);
        EXPECT_EQ(p.SYN(1, 1), 42.0f);
        EXPECT_FALSE(model::syntheticsCurrent(p));
        EXPECT_EQ(messages(), std::vector<std::string>{
                                  "THE PROFILE'S UNIT \"" + std::string(c.named) +
                                  "\" IS NOT KNOWN: NO FORWARD CURVE CAN BE CALCULATED.\r\n"
                                  "CHOOSE ITS UNITS IN EDIT > DATA PARAMETERS."});
        EXPECT_TRUE(warnings().empty());
    }
}

TEST_F(CalcBehaviour, MisfitOfTheCountedStations) {
    model::ProfileLine p = test::makeProfile({0, 1, 2, 3});
    const float data[] = {1.0f, 2.0f, 3.0f, 1.0E20f};
    const float syn[] = {2.0f, 2.0f, 1.0f, 0.0f};
    for (int i = 1; i <= 4; ++i) {
        p.DAT(i, 1) = data[i - 1];
        p.SYN(i, 1) = syn[i - 1];
    }
    CALC_ER(p);
    EXPECT_FLOAT_EQ(p.RMSERR, std::sqrt(5.0f / 3.0f));
    // The misfit alone does not make synthetics set by hand current.
    EXPECT_FALSE(model::syntheticsCurrent(p));
    // A reading beyond the missing bound below zero is missing too.
    p.DAT(4, 1) = -1.0E32f;
    CALC_ER(p);
    EXPECT_FLOAT_EQ(p.RMSERR, std::sqrt(5.0f / 3.0f));
    // A station whose synthetic is the missing mark has none: the misfit is
    // the other stations', not a sum overflowed by the mark.
    for (float synthetic : {1.0E20f, 1.0E30f, -1.0E32f}) {
        p.SYN(2, 1) = synthetic;
        CALC_ER(p);
        EXPECT_FLOAT_EQ(p.RMSERR, std::sqrt(5.0f / 2.0f)) << synthetic;
    }
    // No misfit that is no number is stored.
    p.SYN(2, 1) = std::nanf("");
    CALC_ER(p);
    EXPECT_EQ(p.RMSERR, 1.0E20f);
    EXPECT_EQ(p.RMSERR2, 1.0E20f);
}

TEST_F(CalcBehaviour, ThreadsGiveTheSameSynthetics) {
    model::ProfileLine one = test::makeProfile(stationsFrom(-20.0f, 0.01f, 4001), "Magnetics Data");
    BodySpec b;
    for (int j = 0; j < 60; ++j) {
        const float t = 6.2831853f * static_cast<float>(j) / 60.0f;
        b.x.push_back(3.0f * std::cos(t));
        b.z.push_back(-4.0f + 1.5f * std::sin(t));
    }
    b.property = 0.003f;
    b.xtent1 = 4.0f;
    b.xtent2 = 9.0f;
    test::setBodies(one, {b});
    one.FINCL = 55.0f;
    one.FDECL = 10.0f;
    model::ProfileLine many = one;
    setCalcThreadCount(1);
    CALC(one, 0);
    setCalcThreadCount(8);
    CALC(many, 0);
    for (int i = 1; i <= one.NSTA; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(many.SYN(i, 1)),
                  std::bit_cast<std::uint32_t>(one.SYN(i, 1)))
            << i;
    }
}

TEST_F(CalcBehaviour, OlderTwinTurnsAnIllegalDirection) {
    model::ProfileLine p = twoBodies();
    p.MODEL.STRIKE = 60.0f;  // 60 degrees off the perpendicular of azimuth 90
    p.DTYPE.assign("Magnetics X-Comp.");
    RECALC(p, 0);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0],
              "WARNING: ILLEGAL PROFILE DIRECTION 90. HAS BEEN CHANGED TO 150. DEGREES.");
    EXPECT_EQ(p.MODEL.AZIM, 150.0f);
    // Only the full name "Magnetics Data" is magnetics: this is gravity.
    model::ProfileLine gravity = twoBodies();
    gravity.MODEL.STRIKE = 60.0f;
    gravity.MODEL.AZIM = 150.0f;
    CALC(gravity, 0);
    EXPECT_EQ(synthetics(p), synthetics(gravity));

    model::ProfileLine empty = test::makeProfile({});
    RECALC(empty, 0);
    EXPECT_EQ(messages().back(),
              " There are currently no data points at which to calculate a forward curve.");
}

// The calculation lays a layer's extension from its ends as they stand,
// also when an earlier calculation laid it for other ends: the anomaly is
// that of the layer as it is, exactly.
TEST_F(CalcBehaviour, ALayersExtensionFollowsItsEndsAtEveryCalculation) {
    const auto layered = [](float left, float right) {
        model::ProfileLine p = test::makeProfile(stationsFrom(-5.0f, 1.0f, 11));
        BodySpec layer;
        layer.x = {-20, 20, 0, 0, 0, 0};
        layer.z = {left, right, 0, 0, 0, 0};
        layer.layer = true;
        layer.property = 0.2f;
        test::setBodies(p, {layer});
        return p;
    };
    model::ProfileLine p = layered(-1.0f, -1.5f);
    CALC(p, 0);
    ASSERT_TRUE(p.MODEL.LEXTND);
    p.MODEL.ZVRT(1) = -1.3f;
    p.MODEL.ZVRT(2) = -1.9f;
    CALC(p, 0);
    EXPECT_EQ(p.MODEL.ZVRT(3), -1.9f);
    EXPECT_EQ(p.MODEL.ZVRT(6), -1.3f);
    model::ProfileLine fresh = layered(-1.3f, -1.9f);
    CALC(fresh, 0);
    EXPECT_EQ(synthetics(p), synthetics(fresh));
}

// The reshaped bodies of p calculated alone (or the whole model, when
// `partial` is false) leave p's synthetics current and as a whole
// calculation gives them.
void expectReshapedAsWhole(model::ProfileLine& p, model::PolygonModel& old, bool partial) {
    EXPECT_EQ(calculateReshaped(p, old), partial);
    EXPECT_TRUE(model::syntheticsCurrent(p));
    model::ProfileLine whole = p;
    CALC(whole, 0);
    for (int i = 1; i <= p.NSTA; ++i)
        EXPECT_NEAR(p.SYN(i, 1), whole.SYN(i, 1), 1.0E-5f) << i;
}

// Synthetics current for a model of other shapes follow the reshaped bodies
// alone, to the whole calculation's result; not current for it, or for a
// model that differs in more than shapes, the whole model is calculated.
TEST_F(CalcBehaviour, ReshapedBodiesAloneAreCalculatedOnlyFromCurrentSynthetics) {
    struct Case {
        const char* what;
        std::function<void(model::ProfileLine&, model::PolygonModel&)> before;
        bool partial;
    };
    const Case cases[] = {
        {"current for the old shapes", [](auto&, auto&) {}, true},
        {"calculated for nothing", [](auto& p, auto&) { model::forgetSynthetics(p); }, false},
        {"another density as well", [](auto& p, auto&) { p.MODEL.DENS(1) = 0.4f; }, false},
        {"other vertex ranges", [](auto&, auto& old) { old.IV2(1) = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::ProfileLine p = twoBodies();
        CALC(p, 0);
        model::PolygonModel old = p.MODEL;
        p.MODEL.XVRT(2) -= 0.5f;  // the inner body reshaped
        c.before(p, old);
        expectReshapedAsWhole(p, old, c.partial);
    }
}

// A vertex whose offset from a station the sums confine (beyond a hundred
// times the stations' span) levels the synthetics of the whole model.
// Reshaped bodies calculated alone level as the whole model does, whichever
// body holds the vertex; synthetics levelled for a confined vertex the model
// no longer has are calculated whole.
TEST_F(CalcBehaviour, ReshapedBodiesLevelAsTheWholeModelDoes) {
    struct Case {
        const char* what;
        float before, after;  // X of the outer body's rightmost vertex
        bool partial;
    };
    const float far = 5000.0f;  // the stations span 20
    const Case cases[] = {
        {"confined before and after", far, far + 100.0f, true},
        {"confined after only", 4.0f, far, true},
        {"confined before only", far, 4.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::ProfileLine p = twoBodies();
        for (int i = 1; i <= p.NSTA; ++i)
            p.DAT(i, 1) = 0.0f;  // observed: levelling has a mean to take
        model::PolygonModel& m = p.MODEL;
        int v = m.IV1(1);
        for (int k = m.IV1(1); k <= m.IV2(1); ++k)
            if (m.XVRT(k) > m.XVRT(v)) v = k;
        m.XVRT(v) = c.before;
        CALC(p, 0);
        model::PolygonModel old = m;
        m.XVRT(v) = c.after;
        expectReshapedAsWhole(p, old, c.partial);
    }
}

// A station whose sum passed what a synthetic keeps has no synthetic to
// take a body's old sums from or add its new ones to: a reshape that brings
// it back, or takes a station there, is calculated whole.
TEST_F(CalcBehaviour, ReshapedBodiesPastTheKeptRangeAreCalculatedWhole) {
    struct Case {
        const char* what;
        float topBefore, topAfter;  // of the thin body of an enormous density
    };
    for (const Case c : {Case{"back from beyond", -0.05f, -2.0f}, Case{"going beyond", -2.0f, -0.05f}}) {
        SCOPED_TRACE(c.what);
        model::ProfileLine p = test::makeProfile(stationsFrom(-5.0f, 0.5f, 21));
        test::setBodies(p, {box(-3, 3, -3, -4, 0.3f), box(-0.1f, 0.1f, c.topBefore, c.topBefore - 0.05f, 4.0E10f)});
        const auto beyond = [](const model::ProfileLine& q) {
            int n = 0;
            for (int i = 1; i <= q.NSTA; ++i)
                n += base::isPlaceValue(q.SYN(i, 1)) ? 0 : 1;
            return n;
        };
        CALC(p, 0);
        const int beyondBefore = beyond(p);
        model::PolygonModel old = p.MODEL;
        for (int v = p.MODEL.IV1(2); v <= p.MODEL.IV2(2); ++v)
            p.MODEL.ZVRT(v) += c.topAfter - c.topBefore;
        model::ProfileLine whole = p;
        CALC(whole, 0);
        ASSERT_NE(beyondBefore > 0, beyond(whole) > 0) << beyondBefore << " beyond before";
        expectReshapedAsWhole(p, old, false);
    }
}

TEST_F(CalcBehaviour, DirectionDifferenceAndCrossProductArea) {
    EXPECT_EQ(AZDIF(10.0f, 350.0f), 20.0f);
    EXPECT_EQ(AZDIF(90.0f, 0.0f), 90.0f);
    EXPECT_EQ(AZDIF(-170.0f, 190.0f), 0.0f);
    const float x[] = {0, 1, 1, 0}, z[] = {0, 0, 1, 1};
    EXPECT_EQ(BODCRS(0.5f, 0.5f, x, z, 4), 1.0f);
    EXPECT_EQ(BODCRS(7.0f, -3.0f, x, z, 4), 1.0f);
}

TEST_F(CalcBehaviour, FiniteLayerExtension) {
    model::ProfileLine p = test::makeProfile({0.0f, 10.0f});
    BodySpec layer;
    layer.x = {-2, 3, 0, 0, 0, 0};
    layer.z = {-1.0f, -1.2f, 0, 0, 0, 0};
    layer.layer = true;
    test::setBodies(p, {layer});
    CNTRCI(p);
    EXPECT_TRUE(p.MODEL.LEXTND);
    EXPECT_EQ(p.MODEL.XVRT(3), 5000.0f);
    EXPECT_EQ(p.MODEL.XVRT(6), -5000.0f);
    EXPECT_EQ(p.MODEL.ZVRT(4), -5000.0f);
    EXPECT_EQ(p.MODEL.ZVRT(6), -1.0f);
}

}  // namespace
}  // namespace calc
