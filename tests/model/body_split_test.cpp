#include "model/body_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "support/body_outline_polygon.h"

#include "model/model_services.h"
#include "model/vertex_edit.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

class BodySplitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model::modelServices().message = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override { model::modelServices().message = nullptr; }
    std::vector<std::string> messages;
};

std::vector<std::pair<float, float>> outline(const model::PolygonModel& m, int b) {
    std::vector<std::pair<float, float>> out;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v)
        out.emplace_back(m.XVRT(v), m.ZVRT(v));
    return out;
}

}  // namespace

TEST_F(BodySplitTest, SplittingTheUnitSquareFromVertexOneToThree) {
    auto m = makeModel({square(0, 0, 1)});
    m.DENS(1) = 2.7f;
    m.XTENT1(1) = 5.0f;
    m.XTENT2(1) = 6.0f;
    m.LVFIX(1) = true;
    m.XPIVOT(1) = 0.5f;
    m.LAYER(1) = true;
    int istat = 99;
    model::SPLITBODY(m, 1, 1, 3, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(m.NBOD, 2);
    EXPECT_EQ(m.vertexCount(), 6);
    using O = std::vector<std::pair<float, float>>;
    EXPECT_EQ(outline(m, 1), (O{{0, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(outline(m, 2), (O{{0, 0}, {0, 1}, {1, 1}}));
    // The new half's ends of the cut follow the old half's, the rest free.
    const int leaders[] = {1, 2, 3, 1, 5, 2};
    for (int v = 1; v <= 6; ++v)
        EXPECT_EQ(m.IPOINT(v), leaders[v - 1]) << v;
    // Both halves keep the clockwise run and say so in their areas.
    EXPECT_FLOAT_EQ(m.AREAS(1), 0.5f);
    EXPECT_FLOAT_EQ(m.AREAS(2), 0.5f);
    EXPECT_EQ(m.DENS(2), 2.7f);
    EXPECT_EQ(m.XTENT1(2), 5.0f);
    EXPECT_EQ(m.XTENT2(2), 6.0f);
    EXPECT_TRUE(m.LVFIX(2));
    EXPECT_EQ(m.XPIVOT(2), 1.0E20f);
    EXPECT_EQ(m.XPIVOT(1), 0.5f);
    EXPECT_FALSE(m.LAYER(2));
    EXPECT_TRUE(m.LAYER(1));
    EXPECT_EQ(m.ILEVL(1), 1);
    EXPECT_EQ(m.ILEVL(2), 1);
}

TEST_F(BodySplitTest, BothHalvesOfAHiddenBodyStayHidden) {
    for (const bool hidden : {false, true}) {
        auto m = makeModel({square(0, 0, 1)});
        m.LHIDE(1) = hidden;
        int istat = 99;
        model::SPLITBODY(m, 1, 1, 3, istat);
        ASSERT_EQ(istat, 0);
        ASSERT_EQ(m.NBOD, 2);
        EXPECT_EQ(bool(m.LHIDE(1)), hidden);
        EXPECT_EQ(bool(m.LHIDE(2)), hidden) << "hidden " << hidden;
    }
}

TEST_F(BodySplitTest, SplittingAMiddleBodyShiftsTheLaterOnesAndRenumbersLocks) {
    // Body 2 is a hexagon 5..10; body 3 follows its interior vertex 7 and its
    // end vertex 9.
    auto m = makeModel({square(0, 0, 1),
                        {{10, 0}, {10, 2}, {11, 3}, {12, 2}, {12, 0}, {11, -1}},
                        square(20, 0, 1)});
    m.IPOINT(11) = 7;
    m.IPOINT(12) = 9;
    m.IPOINT(6) = 2;  // an interior vertex following body 1
    int istat = 0;
    model::SPLITBODY(m, 2, 9, 5, istat);  // A = 5, B = 9, K = 3
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(m.NBOD, 4);
    EXPECT_EQ(m.IV1(2), 5);
    EXPECT_EQ(m.IV2(2), 7);  // 5, 9, 10
    EXPECT_EQ(m.IV1(3), 8);
    EXPECT_EQ(m.IV2(3), 11);
    EXPECT_EQ(m.IV1(4), 12);
    EXPECT_EQ(m.IV2(4), 16);  // copies of 5..9
    EXPECT_EQ(m.XVRT(6), 12.0f);
    EXPECT_EQ(m.XVRT(16), 12.0f);
    // Body 3's followers: old 7 is the copy at 14; old 9 is old-body vertex 6.
    EXPECT_EQ(m.IPOINT(8), 14);
    EXPECT_EQ(m.IPOINT(9), 6);
    // The copied interior vertex keeps its outside leader; the free ends'
    // copies follow the old half's ends, which stay free.
    EXPECT_EQ(m.IPOINT(13), 2);
    EXPECT_EQ(m.IPOINT(12), 5);
    EXPECT_EQ(m.IPOINT(16), 6);
    EXPECT_EQ(m.IPOINT(5), 5);
    EXPECT_EQ(m.IPOINT(6), 6);
}

// Every vertex of the new half, each end free in X, in Z, both or neither:
// a copy that follows an end takes none of its free marks (the end is fitted
// and the copy goes with it), a copy that follows no end keeps its own.
TEST_F(BodySplitTest, TheCopiesThatFollowTheEndsAreNeverFreeThemselves) {
    struct Marks {
        bool x, z;
    };
    const Marks cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Marks& a : cases) {
        for (const Marks& b : cases) {
            auto m = makeModel({square(0, 0, 1)});
            m.LXFIX(1) = a.x;
            m.LZFIX(1) = a.z;
            m.LXFIX(3) = b.x;
            m.LZFIX(3) = b.z;
            m.LXFIX(2) = m.LZFIX(2) = true;
            int istat = 0;
            model::SPLITBODY(m, 1, 1, 3, istat);
            ASSERT_EQ(istat, 0);
            ASSERT_EQ(m.IV1(2), 4);
            for (int v = 1; v <= m.vertexCount(); ++v) {
                SCOPED_TRACE(testing::Message() << a.x << a.z << b.x << b.z << " vertex " << v);
                if (m.IPOINT(v) != v) {
                    EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v));
                }
            }
            // The ends keep their marks; the copied middle vertex is free.
            EXPECT_EQ(bool(m.LXFIX(1)), a.x);
            EXPECT_EQ(bool(m.LZFIX(1)), a.z);
            EXPECT_EQ(bool(m.LXFIX(2)), b.x);
            EXPECT_EQ(bool(m.LZFIX(2)), b.z);
            EXPECT_TRUE(m.LXFIX(5) && m.LZFIX(5));
        }
    }
}

TEST_F(BodySplitTest, IllegalCutsAreRefusedAndChangeNothing) {
    // A concave body (a U) and a small body across one chord.
    auto m = makeModel({{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 4}, {4, 4}, {4, 0}},
                        {{1.8f, -1}, {1.8f, 0.5f}, {2.2f, 0.5f}, {2.2f, -1}}});
    const auto before = m;
    struct Case {
        int a, b;
        const char* message;
    } cases[] = {
        {2, 2, "The two endpoints must be distinct vertices."},
        {2, 3, "The endpoints cannot be adjacent vertices."},
        {8, 1, "The endpoints cannot be adjacent vertices."},
        {1, 8 - 1, "The edge between these endpoints must not cross any other edges."},
        {3, 6, "The edge between these endpoints must lie inside the current body."},
    };
    for (const auto& c : cases) {
        messages.clear();
        int istat = 0;
        model::SPLITBODY(m, 1, c.a, c.b, istat);
        EXPECT_EQ(istat, -1) << c.message;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(m, before);
    }
}

TEST_F(BodySplitTest, AFailedGrowthLeavesTheModelAsItWas) {
    auto m = makeModel({square(0, 0, 1)});
    const auto before = m;
    model::allocationFaults().countdown = 7;
    int istat = 0;
    model::SPLITBODY(m, 1, 1, 3, istat);
    model::allocationFaults().countdown = -1;
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(m, before);
    EXPECT_EQ(messages.size(), 1u);
}

TEST(CompleteLayer, WritesTheFourClosingPoints) {
    std::vector<float> x{0, 1, 2, 9, 9, 9, 9}, z{5, 3, 2, 9, 9, 9, 9};
    model::COMPLETELAYER(x, z, 7);
    const float far = model::kLayerReach;
    EXPECT_EQ(x, (std::vector<float>{0, 1, 2, far, far, -far, -far}));
    EXPECT_EQ(z, (std::vector<float>{5, 3, 2, 2, -far, -far, 5}));
}

namespace {

namespace bg = boost::geometry;
using GPoint = bg::model::d2::point_xy<double>;
using GPolygon = bg::model::polygon<GPoint>;
using GShape = bg::model::multi_polygon<GPolygon>;

using body_geometry::polygonOf;

// The cut from vertex a to vertex b runs through the inside of body 1 alone:
// it meets the outline only at its two ends.
bool cutInside(const model::PolygonModel& m, int a, int b) {
    const bg::model::linestring<GPoint> cut{GPoint(m.XVRT(a), m.ZVRT(a)),
                                            GPoint(m.XVRT(b), m.ZVRT(b))};
    return bg::relate(cut, polygonOf(m, 1), bg::de9im::mask("1FF******"));
}

}  // namespace

// Every cut between two vertices of a notched body, through the notch's
// corners too: a cut whose whole length lies inside the body splits it into
// pieces that together are exactly the body, and every other cut is refused
// by a rule it names, the model unchanged.
TEST_F(BodySplitTest, EveryCutTakenLeavesPiecesThatAreExactlyTheBody) {
    // A block with a notch down from its top; its walls have corners level
    // with the block's side corners (0, -2) and (10, -2), so the cut between
    // those runs out of the body through one corner and back in through the
    // other, its middle inside.
    const model_test::Outline notched = {{0, -4}, {0, -2}, {0, 0},  {3, 0},  {3, -2},  {3, -3},
                                         {4, -3}, {4, -2}, {4, 0},  {10, 0}, {10, -2}, {10, -4}};
    const auto original = makeModel({notched});
    const GPolygon body = polygonOf(original, 1);
    const std::vector<std::string> rules = {
        "The endpoints cannot be adjacent vertices.",
        "The edge between these endpoints must not cross any other edges.",
        "The edge between these endpoints must lie inside the current body."};
    int splits = 0, refusals = 0;
    const int n = original.vertexCount();
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            SCOPED_TRACE(std::to_string(a) + " to " + std::to_string(b));
            auto m = original;
            messages.clear();
            int istat = 0;
            model::SPLITBODY(m, 1, a, b, istat);
            const bool adjacent = b == a + 1 || (a == 1 && b == n);
            EXPECT_EQ(istat == 0, !adjacent && cutInside(original, a, b));
            if (istat != 0) {
                ++refusals;
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_NE(std::find(rules.begin(), rules.end(), messages[0]), rules.end())
                    << messages[0];
                EXPECT_EQ(m, original);
                continue;
            }
            ++splits;
            ASSERT_EQ(m.NBOD, 2);
            const GPolygon one = polygonOf(m, 1), two = polygonOf(m, 2);
            GShape together, beyond;
            bg::union_(one, two, together);
            EXPECT_NEAR(bg::area(together), bg::area(body), 1e-9);
            EXPECT_NEAR(bg::area(one) + bg::area(two), bg::area(body), 1e-9) << "overlap";
            bg::difference(together, body, beyond);
            EXPECT_NEAR(bg::area(beyond), 0.0, 1e-9) << "area outside the body";
        }
    }
    EXPECT_GT(splits, 0);
    EXPECT_GT(refusals, 0);
}
