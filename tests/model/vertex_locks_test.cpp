#include "model/vertex_locks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "model/profile_line.h"
#include "model/session_state.h"
#include "model/vertex_edit.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

class VertexLocksTest : public ::testing::Test {
  protected:
    void SetUp() override { model::resetSessionState(); }
    void TearDown() override { model::resetSessionState(); }
};

}  // namespace

TEST_F(VertexLocksTest, LockQueries) {
    auto m = makeModel({square(0, 0, 1), square(1, 0, 1), square(5, 0, 1)});
    EXPECT_FALSE(model::LOCKSPRESENT(m, 3));  // free: only itself
    m.IPOINT(5) = 4;                          // body 2 follows body 1
    EXPECT_TRUE(model::LOCKSPRESENT(m, 4));
    model::ProfileLine p;
    p.MODEL = m;
    EXPECT_TRUE(model::LISLEADER(p, 4));
    EXPECT_TRUE(model::LOCKSFROMOUTSIDE(m, 1));
    EXPECT_FALSE(model::LOCKSFROMOUTSIDE(m, 2));
    EXPECT_TRUE(model::LOCKSTOOUTSIDE(m, 2));
    EXPECT_FALSE(model::LOCKSTOOUTSIDE(m, 1));
    for (int ib : {0, 4}) {
        EXPECT_FALSE(model::LOCKSFROMOUTSIDE(m, ib));
        EXPECT_FALSE(model::LOCKSTOOUTSIDE(m, ib));
    }
    EXPECT_FALSE(model::LOCKSTOOUTSIDE(makeModel({}), 1));
}

TEST_F(VertexLocksTest, MovingALeaderMovesItsDirectFollowersOnly) {
    auto m = makeModel({square(0, 0, 1), square(1, 0, 1), square(1, 1, 1)});
    // Vertex 3 (1, 1) leads 6 and 9; 10 follows 9 (a second level).
    m.IPOINT(6) = 3;
    m.IPOINT(9) = 3;
    m.IPOINT(10) = 9;
    model::MOVELOCKS(m, 3, 0.25f, -0.5f);
    for (int v : {3, 6, 9}) {
        EXPECT_FLOAT_EQ(m.XVRT(v), 1.25f) << v;
        EXPECT_FLOAT_EQ(m.ZVRT(v), 0.5f) << v;
    }
    EXPECT_FLOAT_EQ(m.XVRT(10), 1.0f);
    EXPECT_FLOAT_EQ(m.ZVRT(10), 2.0f);

    model::MOVELOCKSONLY(m, 3, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(m.XVRT(3), 1.25f);
    EXPECT_FLOAT_EQ(m.XVRT(6), 2.25f);
}

// A model read from a file may hold a chain of locks, or a ring of them: a
// lock made on it joins the two vertices under the top of the lock and
// leaves no ring, and no vertex on the way following a follower.
TEST_F(VertexLocksTest, ALockOnAChainOrARingOfLocksLeavesNeither) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> links;  // follower, leader
        int follower, leader;
    };
    const Case cases[] = {
        {"a chain that leads back to the follower", {{3, 4}, {4, 5}, {5, 1}}, 1, 3},
        {"a ring", {{2, 3}, {3, 2}}, 1, 2},
        {"a follower that leads", {{6, 1}, {2, 7}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = makeModel({square(0, 0, 1), square(1, 0, 1)});
        for (auto [f, l] : c.links)
            m.IPOINT(f) = l;
        model::lockWithoutChain(m, c.follower, c.leader);
        const int top = m.IPOINT(c.follower);
        EXPECT_NE(top, c.follower);
        EXPECT_EQ(m.IPOINT(top), top);
        EXPECT_EQ(m.IPOINT(c.leader), top);
        for (auto [f, l] : c.links)
            EXPECT_EQ(m.IPOINT(m.IPOINT(f)), m.IPOINT(f)) << "vertex " << f;
    }
}

TEST_F(VertexLocksTest, MovesSetTheIllegalFlag) {
    auto m = makeModel({square(0, 0, 1), square(5, 0, 1)});
    model::MOVELOCKS(m, 3, 4.5f, 0.0f);  // into body 2
    EXPECT_TRUE(model::sessionState().BadModel);
    model::MOVELOCKS(m, 3, -4.5f, 0.0f);
    EXPECT_FALSE(model::sessionState().BadModel);
    model::MOVEBODY(m, 2, 0.0f, 99.5f);  // through the surface
    EXPECT_TRUE(model::sessionState().BadModel);
    model::MOVEBODY(m, 2, 0.0f, -99.5f);
    EXPECT_FALSE(model::sessionState().BadModel);
}

// A body carried so that it takes in half of a diamond through
// the diamond's two corners: no edge crosses and the carried body lies in
// no other, yet the diamond now lies partly inside it.
TEST_F(VertexLocksTest, ABodyMovedOverHalfANeighbourIsIllegal) {
    const model_test::Outline diamond{{3, 5}, {6, 8}, {9, 5}, {6, 2}};
    const model_test::Outline square{{-10, 2}, {-10, 8}, {-4, 8}, {-4, 2}};
    auto carried = makeModel({diamond, square});
    model::MOVEBODY(carried, 2, 10.0f, 0.0f);
    EXPECT_TRUE(model::sessionState().BadModel);
}

TEST_F(VertexLocksTest, MovingABodyMovesEachFollowerOnce) {
    auto m = makeModel({square(0, 0, 1), square(1, 0, 1)});
    m.IPOINT(2) = 1;  // a follower inside the body
    m.IPOINT(5) = 4;  // body 2's first vertex follows body 1's last
    m.XPIVOT(1) = 0.5f;
    m.ZPIVOT(1) = 0.5f;
    model::MOVEBODY(m, 1, -2.0f, -3.0f);
    EXPECT_FLOAT_EQ(m.XVRT(2), -2.0f);
    EXPECT_FLOAT_EQ(m.ZVRT(2), -2.0f);
    EXPECT_FLOAT_EQ(m.XVRT(5), -1.0f);
    EXPECT_FLOAT_EQ(m.ZVRT(5), -3.0f);
    EXPECT_FLOAT_EQ(m.XVRT(6), 1.0f);  // not a follower
    EXPECT_FLOAT_EQ(m.XPIVOT(1), 0.5f);
}

TEST_F(VertexLocksTest, RotatingABodyNinetyDegreesAboutItsPivot) {
    auto m = makeModel({{{1, 0}, {1, -1}, {2, -1}}});
    m.XPIVOT(1) = 0.0f;
    m.ZPIVOT(1) = 0.0f;
    model::ROTATEBODY(m, 1, 1, -1.0f, 1.0f);  // (1, 0) dragged to (0, 1)
    EXPECT_NEAR(m.XVRT(1), 0.0f, 1e-6);
    EXPECT_NEAR(m.ZVRT(1), 1.0f, 1e-6);
    EXPECT_NEAR(m.XVRT(2), 1.0f, 1e-6);
    EXPECT_NEAR(m.ZVRT(2), 1.0f, 1e-6);
    EXPECT_NEAR(m.XVRT(3), 1.0f, 1e-6);
    EXPECT_NEAR(m.ZVRT(3), 2.0f, 1e-6);
    EXPECT_FALSE(model::sessionState().BadModel);
    EXPECT_EQ(m.XPIVOT(1), 0.0f);
}

TEST_F(VertexLocksTest, RotationKeepsTheDistanceAndTurnsOutsideFollowers) {
    auto m = makeModel({{{2, 0}, {2, -1}, {3, -1}}, {{2, 0}, {4, 3}, {5, 1}}});
    m.IPOINT(4) = 1;
    m.XPIVOT(1) = 0.0f;
    m.ZPIVOT(1) = 0.0f;
    model::sessionState().DragLocksFromOutside = true;
    model::ROTATEBODY(m, 1, 1, -2.0f, 2.0f);  // towards (0, 2): 90 degrees
    EXPECT_NEAR(m.XVRT(1), 0.0f, 1e-6);
    EXPECT_NEAR(m.ZVRT(1), 2.0f, 1e-6);
    EXPECT_NEAR(m.XVRT(4), 0.0f, 1e-6);
    EXPECT_NEAR(m.ZVRT(4), 2.0f, 1e-6);

    // A drag that turns by less than 1.0E-10 radians moves nothing; with the
    // pivot moving the grabbed vertex still reaches the target, once, and its
    // follower with it.
    auto t = makeModel({{{1, 0}, {1, -1}, {2, -1}}, {{1, 0}, {1.5f, 2}, {3, 1}}});
    t.IPOINT(4) = 1;
    t.XPIVOT(1) = 0.0f;
    t.ZPIVOT(1) = 0.0f;
    model::sessionState().DragLocksFromOutside = false;
    model::ROTATEBODY(t, 1, 1, 0.0f, 1.0E-11f);
    EXPECT_EQ(t.XVRT(1), 1.0f);
    EXPECT_EQ(t.ZVRT(1), 0.0f);
    EXPECT_FALSE(model::sessionState().BadModel);
    model::sessionState().PivotMovesWhileRotating = true;
    model::sessionState().DragLocksToOutside = true;
    model::ROTATEBODY(t, 1, 1, 0.5f, 0.0f);  // along the ray: no turn, a shift
    EXPECT_FLOAT_EQ(t.XVRT(1), 1.5f);
    EXPECT_FLOAT_EQ(t.XVRT(4), 1.5f);
    EXPECT_FLOAT_EQ(t.XVRT(3), 2.5f);
    EXPECT_FLOAT_EQ(t.XPIVOT(1), 0.5f);
}

// Body 1 turns about (13, -5) until its corner (16, -2) reaches about
// (14.3, -1); body 2's first vertex follows that corner, and its top edge
// swings through body 3.
TEST_F(VertexLocksTest, ARotationTestsTheFollowersItTurned) {
    auto m = makeModel({{{10, -8}, {10, -2}, {16, -2}, {16, -8}},
                        {{16, -2}, {22, -2}, {22, -3}},
                        {{17.5f, -1.8f}, {17.5f, -1.2f}, {18.5f, -1.2f}, {18.5f, -1.8f}}});
    m.IPOINT(5) = 3;
    m.XPIVOT(1) = 13.0f;
    m.ZPIVOT(1) = -5.0f;
    model::sessionState().DragLocksFromOutside = true;
    model::ROTATEBODY(m, 1, 3, -1.66f, 1.02f);
    EXPECT_NEAR(m.XVRT(5), m.XVRT(3), 1e-6);
    EXPECT_LT(m.XVRT(5), 15.0f);
    EXPECT_TRUE(model::sessionState().BadModel);
}

TEST_F(VertexLocksTest, RotatingALayerRelevelsItsEnds) {
    auto m = makeModel(
        {{{-5, 50}, {5, 40}, {1e16f, 40}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}}});
    m.LAYER(1) = true;
    m.XPIVOT(1) = 0.0f;
    m.ZPIVOT(1) = 45.0f;
    model::ROTATEBODY(m, 1, 2, 0.0f, 2.0f);
    EXPECT_EQ(m.ZVRT(3), m.ZVRT(2));
    EXPECT_EQ(m.ZVRT(6), m.ZVRT(1));
    EXPECT_GT(m.ZVRT(2), 40.0f);
    // Turned far out with the layer, its closing vertices are laid anew.
    EXPECT_TRUE(model::layerExtended(m, 1));
}

TEST_F(VertexLocksTest, ANaNOffsetFromThePivotLeavesTheModelAlone) {
    auto m = makeModel({square(0, 0, 1)});
    m.XPIVOT(1) = NAN;
    m.ZPIVOT(1) = 0.0f;
    model::sessionState().BadModel = true;
    const auto before = m;
    model::ROTATEBODY(m, 1, 1, 1.0f, 1.0f);
    EXPECT_EQ(m.XVRT.values(), before.XVRT.values());
    EXPECT_TRUE(model::sessionState().BadModel);
}

// A freed vertex locked onto another: the corner they make keeps the free
// marks of both on its leader, no follower is left free (the fit would drop
// its marks), and no other vertex changes.
TEST_F(VertexLocksTest, ALockKeepsTheFreeMarksOfTheCornerOnItsLeader) {
    struct Marks {
        int vertex;
        bool x, z;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> links;  // follower, leader, before
        std::vector<Marks> marks;                // before
        int follower, leader;
        bool leaderX, leaderZ;                   // the leader's marks after
    };
    const Case cases[] = {
        {"a freed vertex onto a fixed one", {}, {{6, true, true}}, 6, 3, true, true},
        {"a fixed vertex onto a freed one", {}, {{3, true, true}}, 6, 3, true, true},
        {"freed in X onto freed in Z", {}, {{6, true, false}, {3, false, true}}, 6, 3, true, true},
        {"a freed leader of a corner onto another", {{7, 6}}, {{6, false, true}}, 6, 3, false,
         true},
        {"onto a follower, passed to its leader", {{2, 3}}, {{6, true, false}}, 6, 2, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = makeModel({square(0, 0, 1), square(1, 0, 1)});
        for (auto [f, l] : c.links)
            m.IPOINT(f) = l;
        for (const Marks& k : c.marks) {
            m.LXFIX(k.vertex) = k.x;
            m.LZFIX(k.vertex) = k.z;
        }
        m.LXFIX(8) = true;  // a vertex the lock does not reach
        model::lockWithoutChain(m, c.follower, c.leader);
        const int top = m.IPOINT(c.follower);
        ASSERT_EQ(m.IPOINT(top), top);
        for (int v = 1; v <= m.vertexCount(); ++v) {
            if (v == top) {
                EXPECT_EQ(bool(m.LXFIX(v)), c.leaderX);
                EXPECT_EQ(bool(m.LZFIX(v)), c.leaderZ);
            } else {
                EXPECT_EQ(bool(m.LXFIX(v)), v == 8) << "vertex " << v;
                EXPECT_FALSE(m.LZFIX(v)) << "vertex " << v;
            }
        }
    }
}
