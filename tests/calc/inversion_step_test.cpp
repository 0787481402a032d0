#include "calc/forward_calc.h"
#include "calc/inversion_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/inversion_host.h"
#include "inversion_fixtures.h"
#include "model/model_check.h"
#include "model/profile_line.h"
#include "util/abort_poll.h"
#include "util/axis_record.h"

namespace {

using inversion_test::makeModel;
using inversion_test::makeProfile;
using inversion_test::square;

constexpr int kPushButton = 3;
constexpr int kExpose = 7;

// Synthetics linear in the bodies' properties: body b contributes
// DENS(b) x kernel_b(i), with kernels i and 6 - i.
void linearForward(model::ProfileLine& p) {
    for (int i = 1; i <= p.NSTA; ++i) {
        float s = 0.0f;
        for (int b = 1; b <= p.MODEL.NBOD; ++b)
            s += p.MODEL.DENS(b) * static_cast<float>(b == 1 ? i : 6 - i);
        p.SYN(i, 1) = s;
    }
    inversion_test::computeRms(p);
}

// Data of the linear forward for the given properties.
void setLinearData(model::ProfileLine& p, std::vector<float> properties) {
    auto copy = p;
    for (std::size_t b = 0; b < properties.size(); ++b)
        copy.MODEL.DENS(static_cast<int>(b + 1)) = properties[b];
    linearForward(copy);
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = copy.SYN(i, 1);
}

class InversionStep : public ::testing::Test {
  protected:
    void TearDown() override { inversion_test::unbindAll(); }

    int step(model::ProfileLine& p) {
        int istat = 99;
        calc::ONE_STEP(p, p.MODEL, istat, axisMod, axisDat);
        return istat;
    }

    // Work data of a step over the profile's free parameters, zero apart
    // from the values and the model saved as the start and the best.
    static void prepare(calc::InversionState& s, model::ProfileLine& p) {
        ASSERT_TRUE(s.parameters.allocate(calc::countFreeFlags(p.MODEL)));
        calc::GETPAR(p.MODEL, s.parameters);
        ASSERT_TRUE(s.allocate(p.NSTA));
        s.startValues = s.bestValues = s.parameters.values();
        s.startModel = s.bestModel = p.MODEL;
    }

    inversion_test::HostLog log;
    util::AxisRecord axisMod{}, axisDat{};
};

TEST_F(InversionStep, OneFreeDensityReachesTheDataInOneStep) {
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
    p.MODEL.DENS(1) = 0.2f;
    p.MODEL.LVFIX(1) = true;
    setLinearData(p, {0.3f});
    p.DAT(3, 1) = 1.0E20f;  // a missing datum takes no part
    linearForward(p);
    ASSERT_GT(p.RMSERR, 0.1f);

    EXPECT_EQ(step(p), 0);
    EXPECT_NEAR(p.MODEL.DENS(1), 0.3f, 1e-4f);
    EXPECT_LT(p.RMSERR, 1e-3f);
    EXPECT_EQ(p.RMSERR2, p.RMSERR);
    // The synthetics are those of the model left behind.
    auto check = p;
    linearForward(check);
    for (int i = 1; i <= p.NSTA; ++i)
        EXPECT_EQ(p.SYN(i, 1), check.SYN(i, 1)) << i;
    EXPECT_EQ(p.RMSERR, check.RMSERR);
}

// A free property of 0 is perturbed and fitted like any other, alone or
// beside another free body.
TEST_F(InversionStep, FreePropertiesOfZeroAreFitted) {
    struct Case {
        const char* what;
        std::vector<float> start, truth;
    };
    const Case cases[] = {
        {"alone", {0.0f}, {0.3f}},
        {"beside another", {0.0f, 0.1f}, {0.3f, 0.2f}},
        {"every property 0", {0.0f, 0.0f}, {0.3f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log = {};
        inversion_test::bindHost(log, linearForward);
        std::vector<inversion_test::Outline> bodies;
        for (std::size_t b = 0; b < c.start.size(); ++b)
            bodies.push_back(square(3.0f * static_cast<float>(b), -1, 1));
        auto p = makeProfile(5, makeModel(bodies));
        p.MODEL.DBKG = 0.0f;
        for (std::size_t b = 0; b < c.start.size(); ++b) {
            p.MODEL.DENS(static_cast<int>(b + 1)) = c.start[b];
            p.MODEL.LVFIX(static_cast<int>(b + 1)) = true;
        }
        setLinearData(p, c.truth);
        linearForward(p);

        EXPECT_EQ(step(p), 0);
        EXPECT_TRUE(inversion_test::warningBoxes().empty());
        for (std::size_t b = 0; b < c.truth.size(); ++b)
            EXPECT_NEAR(p.MODEL.DENS(static_cast<int>(b + 1)), c.truth[b], 1e-4f) << b + 1;
        EXPECT_LT(p.RMSERR, 1e-3f);
        inversion_test::unbindAll();
    }
}

TEST_F(InversionStep, NoFreeParameterWarnsAndChangesNothing) {
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
    setLinearData(p, {0.3f});
    linearForward(p);
    const auto before = p;

    EXPECT_EQ(step(p), -1);
    ASSERT_EQ(inversion_test::warningBoxes().size(), 1u);
    EXPECT_EQ(inversion_test::warningBoxes()[0],
              "Cannot invert with zero parameters.\r\n\r\nPLEASE USE the graphic or dialog box "
              "tools\r\nto free up one or more densities/susceptibilities,\r\nor X- and/or "
              "Z-movement of one or more vertices");
    EXPECT_EQ(p, before);
    EXPECT_EQ(log.forwardCalls, 0);
    EXPECT_TRUE(log.statuses.empty());
}

// A profile whose unit the program does not know cannot be calculated: the
// step says so once and changes nothing, with the real calculation.
TEST_F(InversionStep, AnUnknownUnitIsRefusedOnceAndChangesNothing) {
    inversion_test::bindHost(log, {});
    auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
    p.MODEL.DENS(1) = 0.2f;
    p.MODEL.LVFIX(1) = true;
    setLinearData(p, {0.3f});
    p.ZUNIT.assign("KF");
    const auto before = p;

    EXPECT_EQ(step(p), -1);
    EXPECT_EQ(inversion_test::informationBoxes(),
              std::vector<std::string>{"THE PROFILE'S UNIT \"KF\" IS NOT KNOWN: NO FORWARD CURVE "
                                       "CAN BE CALCULATED.\r\nCHOOSE ITS UNITS IN EDIT > DATA "
                                       "PARAMETERS."});
    EXPECT_TRUE(inversion_test::warningBoxes().empty());
    EXPECT_EQ(p, before);
}

TEST_F(InversionStep, CancelDuringTheJacobianLeavesEverythingAsBefore) {
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(5, makeModel({square(0, -1, 1), square(3, -1, 1)}));
    p.MODEL.LVFIX(1) = true;
    p.MODEL.LVFIX(2) = true;
    setLinearData(p, {0.3f, 0.25f});
    linearForward(p);
    const auto before = p;

    // Looks: after the start calculation, two after each derivative; the
    // push button comes while the second derivative is taken.
    const auto looks = inversion_test::scriptEvents({-1, -1, -1, kPushButton});
    EXPECT_EQ(step(p), 0);
    EXPECT_EQ(*looks, 4);
    EXPECT_EQ(p, before);
    EXPECT_EQ(log.forwardCalls, 3);
    EXPECT_TRUE(util::abortPollState().latch);  // the caller learns of the cancel
    EXPECT_TRUE(std::none_of(log.statuses.begin(), log.statuses.end(),
                             [](const std::string& s) { return s.starts_with("Solve and Test"); }));
}

TEST_F(InversionStep, NoImprovingTrialChangesNothing) {
    // The start model and its perturbations behave linearly; every trial
    // model fits far worse.
    int calls = 0;
    inversion_test::bindHost(log, [&calls](model::ProfileLine& p) {
        linearForward(p);
        if (++calls > 3) {
            for (int i = 1; i <= p.NSTA; ++i)
                p.SYN(i, 1) += 100.0f;
            inversion_test::computeRms(p);
        }
    });
    auto p = makeProfile(5, makeModel({square(0, -1, 1), square(3, -1, 1)}));
    p.MODEL.LVFIX(1) = true;
    p.MODEL.LZFIX(6) = true;
    setLinearData(p, {0.3f, 0.25f});
    linearForward(p);
    const auto before = p;

    EXPECT_EQ(step(p), 0);
    EXPECT_EQ(p, before);
    EXPECT_GE(log.forwardCalls, 3 + 4);
}

TEST_F(InversionStep, RefusedPerturbationGivesZeroColumnAndEndsTheStep) {
    // Vertex 2 lies 0.0001 below the surface, and body 2 lies inside body 1
    // just under its top edge: every try up or down is illegal.
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(
        5, makeModel({square(0, -0.0001f, 1),
                      {{0.4f, -0.0002f}, {0.6f, -0.0002f}, {0.6f, -0.0102f}, {0.4f, -0.0102f}}}));
    ASSERT_FALSE(model::LBADMODEL(p.MODEL));
    p.MODEL.LZFIX(2) = true;
    setLinearData(p, {0.3f, 0.25f});
    linearForward(p);
    const auto before = p;

    EXPECT_EQ(step(p), 0);
    EXPECT_EQ(p, before);
    EXPECT_EQ(log.forwardCalls, 2);
    ASSERT_FALSE(log.statuses.empty());
    EXPECT_EQ(log.statuses.back(), "Partial Derivative     1 of     1");
}

TEST_F(InversionStep, ReportsProgressAndRedrawsOnExpose) {
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
    p.MODEL.LVFIX(1) = true;
    setLinearData(p, {0.3f});
    linearForward(p);
    inversion_test::scriptEvents({kExpose, -1, kExpose});

    EXPECT_EQ(step(p), 0);
    ASSERT_GE(log.statuses.size(), 7u);
    EXPECT_EQ(log.statuses[0], "OneStep Calculation");
    EXPECT_EQ(log.statuses[1], "Jacobian Matrix Calculation...");
    EXPECT_EQ(log.statuses[2], "Partial Derivative     1 of     1");
    const auto trials =
        std::count_if(log.statuses.begin(), log.statuses.end(),
                      [](const std::string& s) { return s.starts_with("Solve and Test: "); });
    EXPECT_EQ(trials, static_cast<long>(log.statuses.size()) - 3);
    EXPECT_GE(trials, 4);
    EXPECT_LE(trials, 6);
    EXPECT_EQ(log.forwardCalls, 2 + trials);
    EXPECT_EQ(log.windowTexts, std::vector<std::string>{"error:"});
    EXPECT_EQ(log.progress[0], 5);
    EXPECT_EQ(log.progress[1], 100);  // one parameter of one
    EXPECT_EQ(log.redrawn.size(), 2u);
    // The cursor is the hourglass only while a trial is solved.
    ASSERT_EQ(log.cursor.size(), static_cast<std::size_t>(2 * trials));
    for (std::size_t k = 0; k < log.cursor.size(); ++k)
        EXPECT_EQ(log.cursor[k], k % 2 == 0 ? 1 : 0);
    // The best misfit shown last is the misfit left in the profile.
    const auto best = std::find_if(log.reals.rbegin(), log.reals.rend(),
                                   [](auto& r) { return r.first == calc::kBestRmsField; });
    ASSERT_NE(best, log.reals.rend());
    EXPECT_EQ(best->second, p.RMSERR);
}

// A window exposed while the derivatives are calculated is redrawn with the
// synthetics whose misfit was shown last: those of the derivative in hand.
TEST_F(InversionStep, ExposedDuringTheDerivativesShowsTheDerivativeInHand) {
    inversion_test::bindHost(log, nullptr);
    auto p = makeProfile(5, makeModel({square(0, -1, 1), square(3, -1, 1)}));
    p.MODEL.LVFIX(1) = p.MODEL.LVFIX(2) = true;
    p.MODEL.AZIM = 90.0f;  // across the strike
    calc::CALC(p, 0);
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = 1.5f * p.SYN(i, 1);
    calc::CALC(p, 0);
    ASSERT_GT(p.RMSERR, 0.0f);
    std::vector<std::pair<float, float>> drawn;  // (misfit shown last, misfit in the profile)
    calc::inversionHost().redrawWindow = [&](int, int) {
        const auto shown = std::find_if(log.reals.rbegin(), log.reals.rend(),
                                        [](auto& r) { return r.first == calc::kLatestRmsField; });
        drawn.emplace_back(shown == log.reals.rend() ? -1.0f : shown->second, p.RMSERR);
    };
    // Looks: after the start, then two for each derivative.
    inversion_test::scriptEvents({-1, kExpose, -1, -1, kExpose});
    EXPECT_EQ(step(p), 0);
    ASSERT_EQ(drawn.size(), 2u);
    for (const auto& [shown, profile] : drawn)
        EXPECT_EQ(shown, profile);
    EXPECT_NE(drawn[0].second, drawn[1].second);
}

// The progress dialog's misfits tell their digits whatever the readings'
// scale: a gradient's, in milligals or nanotesla per metre, are thousandths.
TEST_F(InversionStep, TheMisfitsShownTellTheirDigitsAtAnyScale) {
    for (const float scale : {10.0f, 1.0E-3f, 1.0E5f}) {
        SCOPED_TRACE(scale);
        log = {};
        inversion_test::bindHost(log, [scale](model::ProfileLine& p) {
            for (int i = 1; i <= p.NSTA; ++i)
                p.SYN(i, 1) = scale * p.MODEL.DENS(1) * static_cast<float>(i);
            inversion_test::computeRms(p);
        });
        auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
        p.MODEL.LVFIX(1) = true;
        for (int i = 1; i <= p.NSTA; ++i)
            p.DAT(i, 1) = scale * 0.3f * static_cast<float>(i);
        calc::inversionHost().forward(p, 0);
        const float start = p.RMSERR;
        EXPECT_EQ(step(p), 0);
        ASSERT_EQ(log.reals.size(), log.realTexts.size());
        int told = 0;
        for (std::size_t k = 0; k < log.reals.size(); ++k) {
            const float value = log.reals[k].second;
            if (value < 0.1f * start) continue;
            ++told;
            EXPECT_NEAR(std::stod(log.realTexts[k]), value, 0.01 * value)
                << "field " << log.reals[k].first << " shows \"" << log.realTexts[k] << '"';
        }
        EXPECT_GT(told, 0);
    }
}

TEST_F(InversionStep, UnsolvableTrialCountsAsFailedMisfit) {
    inversion_test::bindHost(log, linearForward);
    auto p = makeProfile(5, makeModel({square(0, -1, 1)}));
    p.MODEL.LVFIX(1) = true;
    linearForward(p);
    const auto before = p;

    calc::InversionState s;
    prepare(s, p);
    s.gradient[0] = 1.0f;  // no curvature and no damping weight: a zero pivot
    float damp = -2.0f;
    EXPECT_EQ(calc::EPCT(p.MODEL, p, s, damp, axisMod, axisDat), calc::kFailedMisfit);
    EXPECT_EQ(damp, 2.0f);
    EXPECT_EQ(p, before);
    EXPECT_EQ(log.forwardCalls, 0);
}

TEST_F(InversionStep, TrialSolvesTheDampedEquationsAndIsWithdrawn) {
    // Three properties with a unit normal matrix, coupled as neighbours on a
    // layer's top line would be: the right-hand side of the middle one loses
    // L times how far it stands out of the line of its two neighbours
    // (pulling it towards them); the ends, with one neighbour each, are tied
    // to it without a pull.
    std::vector<float> tried;
    inversion_test::bindHost(log, [&tried](model::ProfileLine& p) {
        tried = {p.MODEL.DENS(1), p.MODEL.DENS(2), p.MODEL.DENS(3)};
        linearForward(p);
    });
    auto p = makeProfile(5, makeModel({square(0, -1, 1), square(3, -1, 1), square(6, -1, 1)}));
    const float start[] = {0.5f, 0.25f, 0.5f};
    for (int b = 1; b <= 3; ++b) {
        p.MODEL.DENS(b) = start[b - 1];
        p.MODEL.LVFIX(b) = true;
    }
    linearForward(p);
    const auto before = p;

    calc::InversionState s;
    prepare(s, p);
    s.normalAt(1, 1) = s.normalAt(2, 2) = s.normalAt(3, 3) = 1.0f;
    s.gradient = {1.0f, 1.0f, 1.0f};
    s.diagonalWeight = {1.0f, 1.0f, 1.0f};
    s.rightCoupling = {-0.5f, -0.5f, 0.0f};
    s.leftCoupling = {0.0f, -0.5f, -0.5f};
    s.rightNeighbour = {2, 3, 0};
    s.leftNeighbour = {0, 1, 2};
    s.bestRms = 1.0E6f;
    float damp = 2.0f;

    // 3 x1 - x2 = 1, -x1 + 3 x2 - x3 = 1 - 2 (0.25 - 0.5) and -x2 + 3 x3 = 1.
    const float rms = calc::EPCT(p.MODEL, p, s, damp, axisMod, axisDat);
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_NEAR(tried[0], 0.5f + 4.5f / 7.0f, 1e-5f);
    EXPECT_NEAR(tried[1], 0.25f + 6.5f / 7.0f, 1e-5f);
    EXPECT_NEAR(tried[2], 0.5f + 4.5f / 7.0f, 1e-5f);
    // The trial is the best so far; the model is back at the start.
    EXPECT_EQ(s.bestRms, rms);
    EXPECT_EQ(s.bestModel.DENS(1), tried[0]);
    EXPECT_EQ(s.bestValues[1], tried[1]);
    EXPECT_EQ(p.MODEL, before.MODEL);
    EXPECT_EQ(s.parameters.values(), before.MODEL.DENS.values());
    EXPECT_EQ(log.cursor, (std::vector<int>{1, 0}));
}

TEST_F(InversionStep, LayerTopLineIsSmoothedAlongItsVertices) {
    // Body 1: a layer whose top line has vertices 1-3, then its four closing
    // vertices; body 2: a block whose vertex 8 leads vertex 9.
    auto m = makeModel(
        {{{0, -1}, {1, -1.2f}, {2, -1}, {3, -2}, {3, -3}, {0, -3}, {0, -2}}, square(5, -1, 1)});
    m.LAYER(1) = true;
    for (int v : {1, 2, 3, 8})
        m.LZFIX(v) = true;
    m.IPOINT(9) = 8;
    m.LVFIX(1) = true;
    auto p = makeProfile(3, m);
    calc::InversionState s;
    prepare(s, p);
    ASSERT_EQ(s.parameters.NPAR, 5);
    for (int j = 1; j <= 5; ++j)
        calc::dampingWeights(p.MODEL, s, j);
    // Each is damped towards its start; the top line's are smoothed as well.
    EXPECT_EQ(s.diagonalWeight, (std::vector<float>{1.5f, 2.0f, 1.5f, 1.0f, 1.0f}));
    EXPECT_EQ(s.leftCoupling, (std::vector<float>{0.0f, -0.5f, -0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(s.rightCoupling, (std::vector<float>{-0.5f, -0.5f, 0.0f, 0.0f, 0.0f}));
}

// A layer's top line of three vertices, free in X and Z, then its four
// closing vertices; the top line's middle at depth `middle`; then `others`.
model::PolygonModel freeLayerTop(float middle, std::vector<inversion_test::Outline> others = {}) {
    const float far = 1.0E16f;
    others.insert(
        others.begin(),
        {{0, -1}, {1, middle}, {2, -1}, {far, -1}, {far, -far}, {-far, -far}, {-far, -1}});
    auto m = makeModel(others);
    m.LAYER(1) = true;
    for (int v = 1; v <= 3; ++v)
        m.LXFIX(v) = m.LZFIX(v) = true;
    return m;
}

TEST_F(InversionStep, LayerSmoothingTiesEachCoordinateToItsNeighboursAlongTheLine) {
    // Parameters: X1 Z1 X2 Z2 X3 Z3 of the layer, Z of vertex 8 (a block's)
    // and the layer's density.
    auto both = freeLayerTop(-1.2f, {square(5, -1, 1)});
    both.LZFIX(8) = true;
    both.LVFIX(1) = true;
    auto p = makeProfile(3, both);
    calc::InversionState s;
    prepare(s, p);
    ASSERT_EQ(s.parameters.NPAR, 8);
    for (int j = 1; j <= 8; ++j)
        calc::dampingWeights(p.MODEL, s, j);
    EXPECT_EQ(s.leftNeighbour, (std::vector<int>{0, 0, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(s.rightNeighbour, (std::vector<int>{3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(s.diagonalWeight,
              (std::vector<float>{1.5f, 1.5f, 2.0f, 2.0f, 1.5f, 1.5f, 1.0f, 1.0f}));
    EXPECT_EQ(s.leftCoupling,
              (std::vector<float>{0.0f, 0.0f, -0.5f, -0.5f, -0.5f, -0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(s.rightCoupling,
              (std::vector<float>{-0.5f, -0.5f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

// Synthetics that depend on the depths of the top line alone.
void depthForward(model::ProfileLine& p) {
    for (int i = 1; i <= p.NSTA; ++i) {
        float s = 0.0f;
        for (int v = 1; v <= 3; ++v)
            s += p.MODEL.ZVRT(v) * (i == v ? 1.0f : 0.25f);
        p.SYN(i, 1) = s;
    }
    inversion_test::computeRms(p);
}

// Where only depth matters a step moves the depths alone: the smoothing
// pulls no X towards a depth, and a level line is pulled nowhere.
TEST_F(InversionStep, WhereOnlyDepthMattersTheLayersXStays) {
    inversion_test::bindHost(log, depthForward);
    auto p = makeProfile(3, freeLayerTop(-1.0f));
    auto truth = p;
    truth.MODEL.ZVRT(2) = -0.8f;
    depthForward(truth);
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = truth.SYN(i, 1);
    depthForward(p);
    const float before = p.RMSERR;

    EXPECT_EQ(step(p), 0);
    EXPECT_LT(p.RMSERR, 0.5f * before);
    EXPECT_GT(p.MODEL.ZVRT(2), -1.0f);
    for (int v = 1; v <= 3; ++v)
        EXPECT_EQ(p.MODEL.XVRT(v), static_cast<float>(v - 1)) << v;
}

}  // namespace

namespace {

// Every length of the profile and its model times 1000, in metres.
void toMetres(model::ProfileLine& p) {
    model::PolygonModel& m = p.MODEL;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        if (std::abs(m.XVRT(v)) < 1.0E10f) m.XVRT(v) *= 1000.0f;
        if (std::abs(m.ZVRT(v)) < 1.0E10f) m.ZVRT(v) *= 1000.0f;
    }
    for (int i = 1; i <= static_cast<int>(m.XTOPO.size()); ++i)
        m.XTOPO(i) *= 1000.0f;
    for (int i = 1; i <= static_cast<int>(m.ZTOPO.size()); ++i)
        m.ZTOPO(i) *= 1000.0f;
    for (int i = 1; i <= p.NSTA; ++i) {
        p.STAT(i) *= 1000.0f;
        p.EAST(i) *= 1000.0f;
    }
    p.XUNIT.assign("M");
    p.ZUNIT.assign("M");
}

// Stations 1..8 km over a body of density 0.5 whose vertices at elevation
// -0.5 km lie 200 m too deep for the data and are free to move up and down
// (every vertex of the body, as the body's Free Z Movement frees them); in
// kilometres or in metres.
model::ProfileLine tooDeep(const inversion_test::Outline& outline, bool layer, bool metres) {
    auto p = makeProfile(8, makeModel({outline}));
    model::PolygonModel& m = p.MODEL;
    m.DENS(1) = 0.5f;
    m.LAYER(1) = layer;
    m.AZIM = 90.0f;  // the strike across the profile
    auto data = p;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        if (m.ZVRT(v) == -0.5f) data.MODEL.ZVRT(v) = -0.3f;
        m.LZFIX(v) = true;
    }
    calc::CALC(data, 0);
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = data.SYN(i, 1);
    if (metres) toMetres(p);
    calc::CALC(p, 0);
    return p;
}

}  // namespace

// A hidden body takes no part in the calculation: a step fits the bodies
// shown and leaves a hidden layer's free top line where the user left it,
// smoothed by nothing the data could see.
TEST_F(InversionStep, AHiddenLayersFreeTopLineStaysWhereItWas) {
    inversion_test::bindHost(log, {});
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        // The layer's top sags in the middle; the block's density is free.
        auto m = freeLayerTop(-1.6f, {square(3, -0.5f, 1)});
        m.LVFIX(2) = true;
        m.LHIDE(1) = hidden;
        auto p = makeProfile(7, m);
        auto truth = p;
        truth.MODEL.DENS(2) = 0.6f;
        calc::CALC(truth, 0);
        for (int i = 1; i <= p.NSTA; ++i)
            p.DAT(i, 1) = truth.SYN(i, 1);
        calc::CALC(p, 0);
        const float start = p.RMSERR;
        ASSERT_GT(start, 0.01f);
        EXPECT_EQ(step(p), 0);
        EXPECT_LT(p.RMSERR, 0.5f * start);
        const bool moved = p.MODEL.ZVRT(2) != m.ZVRT(2) || p.MODEL.XVRT(2) != m.XVRT(2);
        // Shown, the layer's top is smoothed as the step fits it.
        EXPECT_EQ(moved, !hidden);
    }
}

TEST_F(InversionStep, FreeVerticesRiseToTheDataInMetresAsInKilometres) {
    inversion_test::bindHost(log, {});
    const float far = 1.0E16f;
    // A block 1 km wide, and a layer whose top line sinks to -0.5 km over
    // 3-6 km, closed far out and below as the layers are.
    const struct {
        const char* name;
        inversion_test::Outline outline;
        bool layer;
    } cases[] = {
        {"block", square(4, -0.5f, 1), false},
        {"layer",
         {{-2, -0.1f},
          {3, -0.5f},
          {6, -0.5f},
          {11, -0.1f},
          {far, -0.1f},
          {far, -far},
          {-far, -far},
          {-far, -0.1f}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto km = tooDeep(c.outline, c.layer, false);
        auto m = tooDeep(c.outline, c.layer, true);
        const float start = km.RMSERR;
        ASSERT_GT(start, 0.1f);
        ASSERT_NEAR(m.RMSERR, start, 1e-3f * start);
        const model::PolygonModel before = km.MODEL;
        EXPECT_EQ(step(km), 0);
        EXPECT_EQ(step(m), 0);
        EXPECT_LT(km.RMSERR, 0.5f * start);
        EXPECT_NEAR(m.RMSERR, km.RMSERR, 0.05f * start);
        // The deep vertices rise, by as much in either unit; the closing
        // ones stay where the layer's top puts them: out at the depths of
        // its ends (which are free too), and below.
        const int v = c.layer ? 2 : 1;
        EXPECT_GT(km.MODEL.ZVRT(v), -0.5f);
        EXPECT_NEAR(m.MODEL.ZVRT(v), 1000.0f * km.MODEL.ZVRT(v), 5.0f);
        if (!c.layer) continue;
        const model::PolygonModel& fitted = km.MODEL;
        EXPECT_EQ(fitted.ZVRT(5), fitted.ZVRT(4));
        EXPECT_EQ(fitted.ZVRT(8), fitted.ZVRT(1));
        for (int below = 6; below <= 7; ++below)
            EXPECT_EQ(fitted.ZVRT(below), before.ZVRT(below)) << below;
    }
}
