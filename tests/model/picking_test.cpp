#include "model/picking.h"

#include <gtest/gtest.h>

#include "model/body_nesting.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

class PickingTest : public ::testing::Test {
  protected:
    void SetUp() override { model::SETWNEAR(20.0f, 20.0f, 1.0E5f); }  // tolerance^2 = 8
    void TearDown() override { model::SETWNEAR(0, 0, 0); }
};

model::PolygonModel leveled(std::vector<model_test::Outline> bodies) {
    auto m = makeModel(bodies);
    bool changed = false;
    model::BOLEVL(m, changed);
    return m;
}

}  // namespace

TEST_F(PickingTest, TheBodyUnderTheCursorWinsATie) {
    // Body 1 inside body 2; the cursor in body 2 is 2 from body 1's right
    // edge and 2 from body 2's right edge.
    auto m = leveled({square(0, 0, 1), square(-5, -5, 10)});
    float x = 3, z = 0.5f, dist = 0;
    int ib = 0, ie = 0;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 2);
    EXPECT_EQ(ie, 7);
    EXPECT_FLOAT_EQ(dist, 4.0f * 0.99f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(z, 0.5f);
}

TEST_F(PickingTest, AnEdgeOfAFollowerLosesAnEqualDistance) {
    auto m = leveled({square(0, 0, 1), square(3, 0, 1)});
    float x = 2, z = 0.5f, dist = 0;
    int ib = 0, ie = 0;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 1);  // equal: the first edge found
    EXPECT_EQ(ie, 3);
    m.IPOINT(3) = 1;
    x = 2;
    z = 0.5f;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 2);
    EXPECT_EQ(ie, 5);
}

TEST_F(PickingTest, EdgesArePickedOnlyWhereTheFootFallsOnThemAndWithinTolerance) {
    auto m = leveled({square(0, 0, 1)});
    // Beyond the end of the bottom edge and of the left edge: the corner is
    // close, but no foot lies on an edge.
    float x = -0.5f, z = -0.5f, dist = 0;
    int ib = 7, ie = 7;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 0);
    EXPECT_EQ(ie, 0);
    EXPECT_EQ(dist, 1.0E30f);
    EXPECT_EQ(z, 1.0E20f);
    EXPECT_EQ(x, 1.0E20f);
    // Too far.
    x = 0.5f;
    z = 4.0f;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 0);
    // The closing edge (vertex 4 back to 1) along z = 0.
    x = 0.5f;
    z = -0.1f;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 1);
    EXPECT_EQ(ie, 4);
    EXPECT_FLOAT_EQ(z, 0.0f);
    // No settings yet: nothing is found.
    model::SETWNEAR(0, 0, 0);
    x = 0.5f;
    z = -0.1f;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 0);
}

TEST_F(PickingTest, ALayersFarEdgesAreClampedAndPickable) {
    auto m = leveled(
        {{{-5, 50}, {5, 50}, {1e16f, 50}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}}});
    model::SETWNEAR(20.0f, 20.0f, 1000.0f);
    float x = 300, z = 51, dist = 0;
    int ib = 0, ie = 0;
    model::NEARDG(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ib, 1);
    EXPECT_EQ(ie, 2);
    EXPECT_FLOAT_EQ(z, 50.0f);
    EXPECT_FLOAT_EQ(x, 300.0f);
    EXPECT_EQ(model::pickSettings().W3, 1000.0f);
}

// Clamped, the far right edge (vertices 3-4) stands at x = 1000 and the
// bottom (4-5) at z = -1000, where nothing is drawn: neither search takes
// them (a point on the clamped edge, or at its clamped midpoint), while the
// extensions to the far vertices are still taken.
TEST_F(PickingTest, ALayersUndrawnFarEdgesAreNeverPicked) {
    auto m = leveled(
        {{{-5, 50}, {5, 50}, {1e16f, 50}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}}});
    m.LAYER(1) = true;
    model::SETWNEAR(20.0f, 20.0f, 1000.0f);
    struct Case {
        void (*search)(float&, float&, int&, int&, float, float&, const model::PolygonModel&);
        float x, z;
        int edge;
    };
    for (const Case c : {Case{model::NEARDG, 999, -300, 0}, Case{model::NEARDG, 0, -999, 0},
                         Case{model::NEARDG, -999, -300, 0}, Case{model::NEARDG, 300, 51, 2},
                         Case{model::NEARDG, -300, 51, 6}, Case{model::NEARCN, 1000, -475, 0},
                         Case{model::NEARCN, 0, -1000, 0}, Case{model::NEARCN, -1000, -475, 0},
                         Case{model::NEARCN, 502, 50, 2}}) {
        float x = c.x, z = c.z, dist = 0;
        int ib = 0, ie = 0;
        c.search(x, z, ib, ie, 1.0f, dist, m);
        EXPECT_EQ(ie, c.edge) << c.x << ", " << c.z;
    }
}

// A section zoomed in X (10 m an inch across, 500 m an inch down, as a box
// zoom leaves it; and half a metre an inch across, far from X = 0): an edge
// is found where it is on the page, and a point a long way off finds none.
// The clamp of far coordinates is as far on the page as the X terms are
// weighed, and as far from the pointer wherever the view stands, so it
// never folds near edges together nor moves the pointer.
TEST_F(PickingTest, AnEdgeIsFoundWhereItStandsInAZoomedSection) {
    auto m = leveled({{{1000, -800}, {1000, -200}, {1600, -200}, {1600, -800}}});
    struct Zoom {
        float perInchX, perInchZ;
    };
    struct Case {
        float x, z;
        int edge;
        float footX;
    };
    for (const Zoom zoom : {Zoom{10, 500}, Zoom{0.5f, 1000}}) {
        const float xscale = zoom.perInchZ / zoom.perInchX;
        model::SETWNEAR(0.25f * zoom.perInchX, 0.25f * zoom.perInchZ, 5000.0f * 0.25f * zoom.perInchX);
        for (const Case c : {Case{50, -282, 0, 0}, Case{1600.01f, -500, 3, 1600}, Case{999.99f, -500, 1, 1000},
                             Case{1300, -500, 0, 0}}) {
            float x = c.x, z = c.z, dist = 0;
            int ib = 0, ie = 0;
            model::NEARDG(x, z, ib, ie, xscale, dist, m);
            EXPECT_EQ(ie, c.edge) << zoom.perInchX << " m an inch: " << c.x << ", " << c.z;
            if (c.edge) EXPECT_NEAR(x, c.footX, 0.01f) << zoom.perInchX << " m an inch: " << c.x << ", " << c.z;
        }
    }
}

TEST_F(PickingTest, MidpointSearchTakesTheNearestMidpoint) {
    auto m = leveled({square(0, 0, 2)});
    float x = 0.2f, z = 1.1f, dist = 0;
    int ib = 0, ie = 0;
    model::NEARCN(x, z, ib, ie, 1.0f, dist, m);
    EXPECT_EQ(ie, 1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
}

TEST_F(PickingTest, NearestVertexVariants) {
    auto m = leveled({square(0, 0, 1), square(3, 0, 1), square(6, 0, 1)});
    float d = 0;
    // From vertex 3 (1, 1) of body 1, leaving body 1 out.
    EXPECT_EQ(model::NEARSTOWNLEADER(1, 1, 1, 3, 1.0f, d, m), 6);
    EXPECT_FLOAT_EQ(d, 4.0f);
    m.IPOINT(6) = 3;  // vertex 6 (3, 1) now follows 3
    EXPECT_EQ(model::NEARSTOWNLEADER(1, 1, 1, 3, 1.0f, d, m), 5);
    EXPECT_EQ(model::NEARSTFOLLOWER(1, 1, 0, 3, 1.0f, d, m), 6);
    EXPECT_EQ(model::NEARSTUNFOLLOWED(1, 1, 1, 2, 1.0f, d, m), 6);
    EXPECT_EQ(model::NEARSTUNFOLLOWED(1, 1, 1, 6, 1.0f, d, m), 5);
    EXPECT_EQ(model::NEARST(1, 1, -3, 3, 1.0f, d, m), 10);
    EXPECT_EQ(model::NEARSTINBODY(1, 1, 3, 3, 1.0f, d, m), 10);
    EXPECT_EQ(model::NEARSTINBODY(1, 1, 0, 3, 1.0f, d, m), 3);
    EXPECT_EQ(d, 1.0E30f);
    // An exact tie keeps the lower-numbered vertex.
    EXPECT_EQ(model::NEARST(2, 0.5f, 0, 0, 1.0f, d, m), 3);
    // The scale weighs X differences.
    EXPECT_EQ(model::NEARST(1, 0.9f, 1, 3, 0.5f, d, m), 6);
    EXPECT_FLOAT_EQ(d, 1.01f);
    // A vertex stacked on the searching one is skipped.
    m.XVRT(5) = 1.00005f;
    m.ZVRT(5) = 1.0f;
    EXPECT_EQ(model::NEARST(1, 1, 0, 3, 1.0f, d, m), 5);
    EXPECT_EQ(model::NEARSTUNSTACKED(1, 1, 0, 3, 1.0f, d, m), 2);

    model::PolygonModel empty;
    EXPECT_EQ(model::NEARST(0, 0, 0, 4, 1.0f, d, empty), 4);
    EXPECT_EQ(d, 1.0E30f);
}
