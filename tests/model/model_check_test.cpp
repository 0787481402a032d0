#include "model/model_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "model/body_nesting.h"
#include "model/crossing_tests.h"
#include "model/model_services.h"
#include "model/vertex_edit.h"
#include "model_fixtures.h"
#include "util/plane_geometry.h"
#include "util/shared_work.h"

using model_test::makeModel;
using model_test::square;

namespace {

class ModelCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = model::modelServices();
        s.message = [this](std::string_view t) { messages.emplace_back(t); };
        s.showFinding = [this](const model::ModelFinding& f) {
            findings.push_back(f);
            return button;
        };
        s.hideFindings = [this] { ++hides; };
        s.debugLog = [this](std::string_view l) { log.emplace_back(l); };
    }
    void TearDown() override { model::modelServices() = model::ModelServices{}; }

    std::vector<std::string> messages, log;
    std::vector<model::ModelFinding> findings;
    int button = 1;
    int hides = 0;
};

// A body with vertex 6 strictly inside body 1 whose edges leave body 1
// exactly through its corners (4, 4) and (4, 0).
model::PolygonModel partlyInside(float innerX) {
    return makeModel({square(0, 0, 4), {{6, 6}, {innerX, 2}, {6, -2}}});
}

}  // namespace

TEST_F(ModelCheckTest, ReasonOneAnEdgeCrossesTheTopography) {
    auto m = makeModel({square(0, 0, 1)});
    m.ZVRT(2) = 150.0f;  // dragged above the surface at z = 100
    ASSERT_TRUE(model::LXCHK(2, 0, m));
    const auto& r = model::crossingReport();
    EXPECT_EQ(r.reason, 1);
    EXPECT_EQ(r.body, 0);
    EXPECT_EQ(r.vertex, 2);
    EXPECT_EQ(r.otherVertex, 1);
    EXPECT_EQ(r.edgeX1, -1000.0f);
    EXPECT_EQ(r.edgeX2, 1000.0f);
    EXPECT_EQ(r.edgeZ1, 100.0f);
    EXPECT_FLOAT_EQ(r.intersectionZ, 100.0f);
}

TEST_F(ModelCheckTest, ReasonTwoEdgesOfTwoBodiesCross) {
    auto m = makeModel({square(0, 0, 2), square(1, 1, 2)});
    ASSERT_TRUE(model::LXCHK(5, 0, m));
    const auto& r = model::crossingReport();
    EXPECT_EQ(r.reason, 2);
    EXPECT_EQ(r.body, 1);
    EXPECT_EQ(r.vertex, 5);
    EXPECT_EQ(r.otherVertex, 8);  // the closing edge of the body, tested first
    EXPECT_FLOAT_EQ(r.intersectionX, 2.0f);
    EXPECT_FLOAT_EQ(r.intersectionZ, 1.0f);
    EXPECT_TRUE(model::LBADMODEL(m));
}

TEST_F(ModelCheckTest, ReasonThreeABodyPartlyInsideAnother) {
    auto m = partlyInside(2);
    ASSERT_TRUE(model::LXCHK(6, 0, m));
    const auto& r = model::crossingReport();
    EXPECT_EQ(r.reason, 3);
    EXPECT_EQ(r.body, 1);
    // Only vertex 6 lies inside body 1: it alone is reported.
    EXPECT_EQ(r.vertex, 6);
    EXPECT_EQ(r.otherVertex, 0);
    EXPECT_EQ(r.thirdVertex, 0);

    // The inner vertex exactly on the other body's edge counts as neither.
    auto onEdge = partlyInside(4);
    EXPECT_FALSE(model::LXCHK(6, 0, onEdge));
    EXPECT_EQ(model::crossingReport().reason, 0);
}

TEST_F(ModelCheckTest, BodiesWhollyInsideAndFarClosingVerticesPass) {
    auto nested = makeModel({square(0, 0, 10), square(2, 2, 2)});
    EXPECT_FALSE(model::LBADMODEL(nested));

    auto layer = makeModel(
        {{{-5, 50}, {5, 50}, {1e16f, 50}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}},
         square(0, 0, 1)});
    EXPECT_FALSE(model::LXCHK(3, 0, layer));
    EXPECT_FALSE(model::LBADMODEL(layer));
    // A far vertex still has its edges tested: its edge from (5, 50) runs
    // through body 2.
    auto crossed = makeModel(
        {{{-5, 50}, {5, 50}, {1e16f, 50}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}},
         square(10, 40, 20)});
    EXPECT_TRUE(model::LXCHK(3, 0, crossed));
    EXPECT_EQ(model::crossingReport().reason, 2);

    EXPECT_FALSE(model::LBADMODEL(makeModel({})));
    EXPECT_FALSE(model::LXCHK(1, 0, makeModel({})));
}

TEST_F(ModelCheckTest, AnOpenBodySkipsItsClosingEdge) {
    // The closing edge 3 -> 1 of body 2 would cross body 1.
    auto m = makeModel({square(4, -1, 1.2f), {{0, 0}, {2, 2}, {8, 0}}});
    EXPECT_TRUE(model::LXCHK(5, 0, m));
    EXPECT_FALSE(model::LXCHK(5, 2, m));
}

// The check of one body counts what involves it: a square taking in half
// a diamond through the diamond's two corners fails on its own vertices
// (its edge through those corners runs inside the diamond) and the diamond
// on its own; a crossed pair elsewhere is neither's failure. The finding is
// shown once, in the check's dialog, by the body with a vertex inside the
// other.
TEST_F(ModelCheckTest, TheCheckOfOneBodyCountsWhatInvolvesIt) {
    const model_test::Outline diamond{{3, 5}, {6, 8}, {9, 5}, {6, 2}};
    const model_test::Outline square{{0, 2}, {0, 8}, {6, 8}, {6, 2}};
    const model_test::Outline crossed{{20, 2}, {26, 8}, {26, 2}, {20, 8}};
    const auto m = makeModel({diamond, crossed, square});
    EXPECT_EQ(model::firstFailureOn(2, m), 5);  // the crossed pair itself
    const int v = model::firstFailureOn(3, m);
    EXPECT_TRUE(v >= 9 && v <= 12) << v;  // the square's own vertex, not body 2's
    EXPECT_EQ(model::crossingReport().reason, 3);
    EXPECT_EQ(model::crossingReport().body, 1);
    const int d = model::firstFailureOn(1, m);
    EXPECT_TRUE(d >= 1 && d <= 4) << d;
    EXPECT_EQ(model::crossingReport().reason, 3);
    EXPECT_EQ(model::crossingReport().body, 3);
    const auto legal = makeModel({diamond, crossed});
    EXPECT_EQ(model::firstFailureOn(1, legal), 0);
    EXPECT_TRUE(model::showFailureOn(3, m));
    ASSERT_EQ(findings.size(), 1u);
    // Told by the diamond, whose vertex (3, 5) inside the square is the one
    // to move.
    EXPECT_EQ(findings[0].reason, 3);
    EXPECT_EQ(findings[0].body, 1);
    EXPECT_EQ(findings[0].crossedBody, 3);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(model::showFailureOn(1, legal));
    EXPECT_EQ(findings.size(), 1u);
}

TEST_F(ModelCheckTest, CheckShowsEachFindingAndLogsIt) {
    // Body 1's edge from vertex 1 to 2 runs through body 2.
    auto m = makeModel({square(0, 0, 2), {{-1, 0.5f}, {-1, 1}, {1, 1}, {1, 0.5f}}});
    model::BODYCHECK(true, m);
    ASSERT_FALSE(findings.empty());
    const auto& f = findings.front();
    EXPECT_EQ(f.reason, 2);
    EXPECT_EQ(f.body, 1);
    EXPECT_EQ(f.crossedBody, 2);
    EXPECT_EQ(f.x[0], 0.0f);
    EXPECT_EQ(f.z[1], 2.0f);
    EXPECT_TRUE(std::find(messages.begin(), messages.end(), "Model tests OK") == messages.end());
    EXPECT_EQ(hides, 1);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0],
              " EDGE ON BODY   1 FROM [ 0.0000E+00, 0.0000E+00] TO [ 0.0000E+00, 2.0000E+00]");
    EXPECT_EQ(log[1], " CROSSES EDGE FROM [-1.0000E+00, 1.0000E+00] TO [ 1.0000E+00, 1.0000E+00]");
    EXPECT_EQ(log[2], " AT [ 0.0000E+00, 1.0000E+00] ON BODY   2");
    EXPECT_EQ(log[3], "           1           2");
    EXPECT_EQ(log[4], "           1           1           2");
}

TEST_F(ModelCheckTest, ReasonThreeFindingAndItsLogLines) {
    auto m = partlyInside(2);
    model::BODYCHECK(true, m);
    // Body 1's own vertices are tested first: none lies inside body 2, but
    // its edge from (4, 4) to (4, 0) runs inside it, so body 1 finds the
    // overlap. It is told once, by body 2, whose vertex (2, 2) lies inside
    // body 1: that vertex is the one to move.
    ASSERT_EQ(findings.size(), 1u);
    const auto& f = findings.front();
    EXPECT_EQ(f.reason, 3);
    EXPECT_EQ(f.body, 2);
    EXPECT_EQ(f.crossedBody, 1);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], " SOME VERTICES FROM BODY   2 ARE INSIDE BODY   1,");
    EXPECT_EQ(log[1], " WHILE OTHERS ARE OUTSIDE. OFFENDING VERTICES (X,Z):");
    // Whichever vertex was tested, the one inside body 1.
    EXPECT_EQ(log[2], " [ 2.0000E+00, 2.0000E+00]");
    EXPECT_EQ(log[3], "");
    EXPECT_EQ(f.vertices, 1);
    EXPECT_EQ(f.x[0], 2.0f);
    EXPECT_EQ(f.z[0], 2.0f);
    // Body 1's own finding names the ends of its edge inside body 2.
    ASSERT_TRUE(model::LXCHK(1, 0, m));
    EXPECT_EQ(model::crossingReport().reason, 3);
    EXPECT_EQ(model::crossingReport().body, 2);
    EXPECT_EQ(model::crossingReport().vertex, 3);
    EXPECT_EQ(model::crossingReport().otherVertex, 4);
}

TEST_F(ModelCheckTest, CancelEndsTheCheckAndOkComesOnlyWithoutFindings) {
    auto bad = makeModel({square(0, 0, 2), square(1, 1, 2)});
    button = 2;
    model::BODYCHECK(false, bad);
    EXPECT_EQ(findings.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(log.empty());

    button = 1;
    findings.clear();
    model::BODYCHECK(false, makeModel({square(0, 0, 1), square(5, 0, 1)}));
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Model tests OK"});

    // A model without bodies has nothing wrong either: the check says so.
    messages.clear();
    model::BODYCHECK(false, makeModel({}));
    EXPECT_EQ(messages, std::vector<std::string>{"Model tests OK"});
}

// One finding met from several tested vertices is shown once: the edge that
// closes a body of five vertices is tested from both its ends, and a body
// partly inside another is found from each of its tested vertices and from
// the other body's. Two crossings of the same two bodies are two findings;
// their overlap is one.
TEST_F(ModelCheckTest, EachFindingIsShownOnce) {
    struct Case {
        const char* what;
        model::PolygonModel m;
        std::size_t shown;
    };
    const Case cases[] = {
        {"closing edge across another body",
         makeModel({square(0, 0, 2), {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {2.5f, 0.5f}}}), 3},
        {"body partly inside another", partlyInside(2), 1},
        {"two squares overlapping", makeModel({square(0, 0, 2), square(1, 1, 2)}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        findings.clear();
        log.clear();
        model::BODYCHECK(true, c.m);
        EXPECT_EQ(findings.size(), c.shown);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(ModelCheckTest, InconsistentRangesAreReportedAndTestingGoesOn) {
    auto shared = makeModel({square(0, 0, 1), square(5, 0, 1)});
    shared.IV1(2) = 4;
    model::BODYCHECK(false, shared);
    EXPECT_EQ(messages.front(), "Some vertices used in two bodies");
    messages.clear();
    auto gap = makeModel({square(0, 0, 1), square(5, 0, 1)});
    gap.IV2(1) = 2;
    model::BODYCHECK(false, gap);
    EXPECT_EQ(messages.front(), "Unused vertices exist");
    EXPECT_EQ(messages.back(), "Model tests OK");
}

namespace {

// A ring of 40 vertices about (cx, cz), its first vertex at the top.
model_test::Outline ring(float cx, float cz, float radius) {
    model_test::Outline o;
    for (int k = 0; k < 40; ++k) {
        const float t = 1.5707963f + 6.2831853f * static_cast<float>(k) / 40.0f;
        o.emplace_back(cx + radius * std::cos(t), cz + radius * std::sin(t));
    }
    return o;
}

}  // namespace

// The winding tests of a large model are shared out over threads: the
// nesting and the first body a body straddles are those of one thread.
TEST_F(ModelCheckTest, WindingTestsGiveTheSameAnswersOnEveryThreadCount) {
    // Body 5 is straddled by bodies 9 and 17 at its bottom, far from its
    // top vertex (their own top vertices lie inside it); every even ring
    // from 12 on but 18 lies inside the ring before it.
    auto innerRing = [](int b) { return b > 11 && b % 2 == 0 && b != 18; };
    std::vector<model_test::Outline> bodies;
    for (int b = 1; b <= 20; ++b) {
        const float x = 40.0f * static_cast<float>(b);
        if (b == 5) bodies.push_back(ring(0, -20, 5));
        else if (b == 9) bodies.push_back(ring(-3.5f, -23.5f, 1.5f));
        else if (b == 17) bodies.push_back(ring(3.5f, -23.5f, 1.5f));
        else if (innerRing(b)) bodies.push_back(ring(x - 40.0f, -20, 2));
        else bodies.push_back(ring(x, -20, 6));
    }
    const model::PolygonModel start = makeModel(bodies);
    const int top = start.IV1(5);
    std::vector<model::PolygonModel> nested;
    for (int threads : {1, 3, 8}) {
        util::setSharedThreadCount(threads);
        SCOPED_TRACE(threads);
        ASSERT_TRUE(model::LXCHK(top, 0, start));
        const auto& r = model::crossingReport();
        EXPECT_EQ(r.reason, 3);
        EXPECT_EQ(r.body, 9);
        // The vertices reported are body 5's inside body 9, at its bottom,
        // whichever vertex was tested.
        ASSERT_GE(r.vertex, start.IV1(5));
        ASSERT_LE(r.vertex, start.IV2(5));
        EXPECT_LT(start.ZVRT(r.vertex), -22.0f);
        EXPECT_FALSE(model::LXCHK(start.IV1(12), 0, start));
        model::PolygonModel m = start;
        bool changed = false;
        model::BOLEVL(m, changed);
        EXPECT_TRUE(changed);
        nested.push_back(m);
    }
    util::setSharedThreadCount(0);
    for (int b = 1; b <= start.NBOD; ++b) {
        const int parent = innerRing(b) ? b - 1 : (b == 9 || b == 17) ? 5 : 0;
        EXPECT_EQ(nested[0].INCLBD(b), parent) << b;
        for (const model::PolygonModel& m : nested) {
            EXPECT_EQ(m.ILEVL(b), nested[0].ILEVL(b)) << b;
            EXPECT_EQ(m.INCLBD(b), nested[0].INCLBD(b)) << b;
        }
    }
}

namespace {

// Random models on a lattice, so that bodies often touch along edges, meet
// at corners and have edges through others' corners: blocks side by side in
// cells that share their borders, some holding a small body of their own,
// for a step's judgement to be played against the whole check.
class RandomModels {
  public:
    explicit RandomModels(unsigned seed) : rng_(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Convex bodies in the cells of three columns and two rows, the upper
    // row reaching the surface at z = 100.
    model::PolygonModel model() {
        std::vector<model_test::Outline> bodies;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int x0 = 4 * col, z0 = 96 - 4 * row;
                bodies.push_back(hull(x0, z0, 4));
                if (pick(0, 2) == 0) bodies.push_back(hull(x0 + 1, z0 + 1, 2));
            }
        }
        return model_test::makeModel(bodies);
    }

    // A step: one vertex moved to a lattice point near it or onto another
    // vertex, or a whole body shifted.
    void step(model::PolygonModel& m) {
        const int b = pick(1, m.NBOD);
        const int v = pick(m.IV1(b), m.IV2(b));
        switch (pick(0, 2)) {
            case 0:
                m.XVRT(v) += static_cast<float>(pick(-4, 4));
                m.ZVRT(v) += static_cast<float>(pick(-4, 4));
                break;
            case 1: {
                const int onto = pick(1, m.IV2(m.NBOD));
                m.XVRT(v) = m.XVRT(onto);
                m.ZVRT(v) = m.ZVRT(onto);
                break;
            }
            default: {
                const auto dx = static_cast<float>(pick(-4, 4)), dz = static_cast<float>(pick(-4, 4));
                for (int k = m.IV1(b); k <= m.IV2(b); ++k) {
                    m.XVRT(k) += dx;
                    m.ZVRT(k) += dz;
                }
            }
        }
    }

  private:
    // The convex hull of a few lattice points of the square of side `size`
    // at (x0, z0), without corners in line; at least a triangle.
    model_test::Outline hull(int x0, int z0, int size) {
        using P = std::pair<float, float>;
        const auto cross = [](const P& o, const P& a, const P& b) {
            return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
        };
        for (;;) {
            std::vector<P> points;
            for (int k = pick(3, 6); k > 0; --k)
                points.emplace_back(static_cast<float>(x0 + pick(0, size)), static_cast<float>(z0 + pick(0, size)));
            std::sort(points.begin(), points.end());
            points.erase(std::unique(points.begin(), points.end()), points.end());
            model_test::Outline h;
            for (int pass = 0; pass < 2; ++pass) {
                const std::size_t start = h.size();
                for (const P& p : points) {
                    while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), p) <= 0)
                        h.pop_back();
                    h.push_back(p);
                }
                h.pop_back();
                std::reverse(points.begin(), points.end());
            }
            if (h.size() >= 3) return h;
        }
    }

    std::mt19937 rng_;
};

}  // namespace

// A step judged on the bodies it reshaped finds a fault exactly when the
// whole check of the model after it does, from every legal model: whether a
// moved vertex's edge crosses another, a body lies partly inside one it only
// touched, or the reshaped body now takes in half of a neighbour.
TEST_F(ModelCheckTest, AStepJudgedOnWhatItReshapedAgreesWithTheWholeCheck) {
    RandomModels random(20261216);
    int legalBefore = 0, failedAfter = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const model::PolygonModel before = random.model();
        if (model::LBADMODEL(before)) continue;
        ++legalBefore;
        model::PolygonModel after = before;
        random.step(after);
        const std::vector<int> reshaped =
            model::reshapedBodies(before.XVRT.values(), before.ZVRT.values(), after);
        const bool whole = model::LBADMODEL(after);
        failedAfter += whole ? 1 : 0;
        ASSERT_EQ(model::firstFailureOn(reshaped, after) != 0, whole) << "trial " << trial;
        // The drag's judgement asks the surface only of the edges the step moved.
        ASSERT_EQ(model::firstFailureOfStep(before.XVRT.values(), before.ZVRT.values(), after) != 0,
                  whole)
            << "trial " << trial;
    }
    // Both answers were met often enough for the agreement to say something.
    EXPECT_GT(legalBefore, 500);
    EXPECT_GT(failedAfter, legalBefore / 10);
    EXPECT_LT(failedAfter, legalBefore * 9 / 10);
}

namespace {

// Two blocks meeting along a dipping contact from (x0 + 1500 + lean, -200)
// to (x0 + 1500 - lean, -800), in metres times `unit`: the left block
// listed down its left side, the right one from the contact's top.
struct Contact {
    const char* what;
    float lean, x0, unit;
};

model::PolygonModel contactModel(const Contact& c) {
    const auto at = [&c](float x, float z) {
        return std::pair{(c.x0 + x) * c.unit, z * c.unit};
    };
    const auto top = at(1500 + c.lean, -200), bottom = at(1500 - c.lean, -800);
    return makeModel({{at(1000, -200), at(1000, -800), bottom, top},
                      {top, bottom, at(2000, -800), at(2000, -200)}},
                     false);
}

const Contact kContacts[] = {
    {"dipping right, metres", 150, 0, 1},
    {"dipping left, metres", -150, 0, 1},
    {"dipping right, kilometres", 150, 0, 0.001f},
    {"dipping left, kilometres", -150, 0, 0.001f},
    {"dipping right, metres far out", 150, 500000, 1},
    {"dipping left, metres far out", -150, 500000, 1},
    {"dipping right, kilometres far out", 150, 500000, 0.001f},
    {"dipping left, kilometres far out", -150, 500000, 0.001f},
};

}  // namespace

// A vertex put on the edge two blocks share, where single precision rounds
// it off the line to one side or the other, is on the edge: either block
// takes it. One pushed a two-hundredth of the edge into the neighbour is not.
TEST_F(ModelCheckTest, AVertexOnASharedSlantedEdgeIsOnItInEveryUnitAndPlace) {
    for (const Contact& c : kContacts) {
        SCOPED_TRACE(c.what);
        const model::PolygonModel blocks = contactModel(c);
        ASSERT_FALSE(model::LBADMODEL(blocks));
        // Body 1's edge 3 -> 4 and body 2's edge 5 -> 6 are the contact.
        for (const auto& [body, after, into] : {std::tuple{1, 3, 2}, std::tuple{2, 5, 1}}) {
            const int from = after, to = from + 1;
            for (int k = 1; k < 20; ++k) {
                SCOPED_TRACE(k);
                const float t = static_cast<float>(k) / 20.0f;
                const float px = blocks.XVRT(from) + t * (blocks.XVRT(to) - blocks.XVRT(from));
                const float pz = blocks.ZVRT(from) + t * (blocks.ZVRT(to) - blocks.ZVRT(from));
                // The foot as single precision finds it.
                float x = 0, z = 0;
                util::ISECT(px + 3.0f * c.unit, pz, blocks.XVRT(from), blocks.ZVRT(from),
                            blocks.XVRT(to), blocks.ZVRT(to), x, z);
                model::PolygonModel m = blocks;
                ASSERT_TRUE(model::ADDVERT(m, x, z, body, after));
                EXPECT_FALSE(model::LBADMODEL(m)) << x << ", " << z;
            }
            // A two-hundredth of the edge into the neighbour.
            const float side = into == 2 ? 3.0f * c.unit : -3.0f * c.unit;
            model::PolygonModel m = blocks;
            ASSERT_TRUE(model::ADDVERT(m, 0.5f * (blocks.XVRT(from) + blocks.XVRT(to)) + side,
                                       0.5f * (blocks.ZVRT(from) + blocks.ZVRT(to)), body, after));
            EXPECT_TRUE(model::LBADMODEL(m));
        }
    }
}

// Two bodies overlap when their insides share area and neither holds the
// other, whatever their vertices do: bodies whose corners all stand on each
// other's corners and edges overlap, and both find it, their own vertices
// first; a body they do not overlap finds nothing; bodies that share
// only edges or corners, or nest sharing them, stay legal. Block 1 spans
// 0-6, block 2 6-12, both from 0 to 6.
TEST_F(ModelCheckTest, AnOverlapIsFoundByAreaWhateverTheVerticesDo) {
    const model_test::Outline block1 = square(0, 0, 6), block2 = square(6, 0, 6);
    struct Case {
        const char* what;
        std::vector<model_test::Outline> bodies;
        std::vector<int> overlapping;  // each body that finds the overlap; none: legal
    };
    const Case cases[] = {
        {"a triangle snapped on corners across two blocks",
         {block1, block2, {{0, 0}, {6, 6}, {12, 0}}},
         {1, 2, 3}},
        {"a corner body across a diagonal cut of its block",
         {{{0, 0}, {6, 6}, {6, 0}}, {{0, 0}, {0, 6}, {6, 6}}, square(0, 0, 2)},
         {1, 2, 3}},
        {"a body on one block's diagonal, listed the other way",
         {block1, {{6, 6}, {0, 0}, {0, 6}}, {{0, 0}, {6, 6}, {12, 6}, {12, 0}}},
         {1, 3}},
        {"a triangle on one block's diagonal, nested", {block1, {{0, 0}, {6, 6}, {6, 0}}}, {}},
        {"a corner body nested along two edges", {block1, square(0, 0, 2)}, {}},
        {"blocks sharing an edge", {block1, block2}, {}},
        {"bodies meeting at one corner", {block1, square(6, 6, 3)}, {}},
        {"a body along part of another's edge", {block1, {{2, 6}, {2, 8}, {4, 8}, {4, 6}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = makeModel(c.bodies);
        EXPECT_EQ(model::LBADMODEL(m), !c.overlapping.empty());
        for (int b = 1; b <= m.NBOD; ++b) {
            SCOPED_TRACE(b);
            const int v = model::firstFailureOn(b, m);
            if (std::find(c.overlapping.begin(), c.overlapping.end(), b) == c.overlapping.end()) {
                EXPECT_EQ(v, 0);
                continue;
            }
            EXPECT_TRUE(v >= m.IV1(b) && v <= m.IV2(b)) << v;
            EXPECT_EQ(model::crossingReport().reason, 3);
        }
    }
}

// No part of a body's area stands above the ground, whether its outline
// crosses the surface or only touches it: a vertex raised from a top lying
// on the surface, a top across a dip between two surface points, a body
// wholly in the air or beyond the surface's end above its level. In metres
// and kilometres, near the origin and 500 km out.
TEST_F(ModelCheckTest, NoPartOfABodyStandsAboveTheGround) {
    using model_test::Outline;
    const Outline block = {{0, 0}, {100, 0}, {100, -50}, {0, -50}};  // top at 0
    const Outline level = {{-500, 0}, {500, 0}};
    struct Case {
        const char* what;
        Outline body, surface;
        bool above;
    } cases[] = {
        {"top on a level surface", block, level, false},
        {"a vertex on the top raised 60", {{0, 0}, {50, 60}, {100, 0}, {100, -50}, {0, -50}}, level, true},
        {"top across a dip", block, {{-500, 0}, {0, 0}, {50, -20}, {100, 0}, {500, 0}}, true},
        {"top under a hill", block, {{-500, 0}, {0, 0}, {50, 20}, {100, 0}, {500, 0}}, false},
        {"touching the surface at a corner", block, {{-500, 200}, {0, 0}, {500, 200}}, false},
        {"wholly above", {{0, 100}, {100, 100}, {100, 50}, {0, 50}}, level, true},
        {"beyond the surface's end, above its level", {{600, 10}, {700, 10}, {700, -10}, {600, -10}}, level, true},
        {"beyond the surface's end, under its level", {{600, 0}, {700, 0}, {700, -10}, {600, -10}}, level, false},
    };
    struct Frame {
        double unit, x0, z0;
    } frames[] = {{1.0, 0.0, 0.0}, {0.001, 0.0, 0.0}, {1.0, 500000.0, -2000.0}, {0.001, 500.0, -2.0}};
    for (const Frame& f : frames) {
        const auto put = [&f](const Outline& o) {
            Outline out;
            for (const auto& [x, z] : o)
                out.push_back({static_cast<float>(f.x0 + f.unit * x), static_cast<float>(f.z0 + f.unit * z)});
            return out;
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", unit " + std::to_string(f.unit) + " at " + std::to_string(f.x0));
            model::PolygonModel m;
            ASSERT_TRUE(model_test::allocateOutlines(m, {put(c.body)}, put(c.surface)));
            EXPECT_EQ(model::LBADMODEL(m), c.above);
            if (c.above) {
                EXPECT_EQ(model::crossingReport().reason, 1);
            }
        }
    }
}
