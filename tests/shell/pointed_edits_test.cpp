// An edit changes only what the user pointed at and keeps what was made:
// a new body's points that do not snap leave the bodies they touch alone,
// a freed corner stays free when the vertex that led it goes or when it is
// locked onto another corner, and a point locked to a vertex stays on it
// when that vertex is dragged before Finish.

#include <memory>
#include <string>
#include <vector>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "support/body_outline_polygon.h"

#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "support/legal_oracle.h"

namespace shell::test {
namespace {

namespace bg = boost::geometry;
using GPoint = bg::model::d2::point_xy<double>;
using GPolygon = bg::model::polygon<GPoint>;
using GLine = bg::model::linestring<GPoint>;

using body_geometry::polygonOf;

// No edge of the outline digitised so far runs through the inside of body
// b without lying wholly in it.
void expectNoEdgeAcross(const model::PolygonModel& m, int b) {
    const model::NewBodyBuffer& nb = model::newBodyBuffer();
    const GPolygon body = polygonOf(m, b);
    for (int i = 1; i < nb.n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const GLine e{GPoint(nb.X[k - 1], nb.Z[k - 1]), GPoint(nb.X[k], nb.Z[k])};
        EXPECT_TRUE(bg::relate(e, body, bg::de9im::mask("F********")) || bg::covered_by(e, body))
            << "edge " << i << " runs across body " << b;
    }
}

// New Body with "no snap": a click on body 1's top edge, or a pixel inside
// it, then points above it. Body 1 stays as it was, no edge digitised runs
// across it, and once the new body is cancelled Exit has nothing to ask.
TEST_F(EditingTest, ANewBodysPointThatDoesNotSnapLeavesTheBodyItTouches) {
    struct Case {
        const char* what;
        int below;  // pixels below the edge
    };
    const Case cases[] = {{"on the edge", 0}, {"a pixel inside", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeRidgeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        auto before = std::make_shared<model::PolygonModel>();
        Script s;
        clickAside(s);
        s.check([before] { *before = workingModel(); });
        popupItem(s, atModel(2000, -1100), "New Body");
        chooseOption(s, IDC_NOSNAP);
        const win::robot::Target first = nudged(atModel(1300, -200), 0, c.below);
        s.moveTo(first).clickAt(first);
        for (const auto& [x, z] : {std::pair{1300.0f, -100.0f}, {1800.0f, -100.0f}})
            s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
        s.check([before, played, c] {
            EXPECT_GE(model::newBodyBuffer().n, 1);
            EXPECT_EQ(workingModel(), *before);
            expectNoEdgeAcross(workingModel(), 1);
            saveShot(profileFrame(), std::string("new_body_point_") +
                                         (c.below == 0 ? "on_an_edge" : "a_pixel_inside") + ".png");
            *played = true;
        });
        chooseOption(s, win::IDCANCEL);
        s.check([before] {
            EXPECT_FALSE(mainLoop().DigitisingBody);
            EXPECT_EQ(workingModel(), *before);
        });
        exitAskingNothing(s, "pelk-gm SITE.TQM");
        EXPECT_TRUE(*played);
    }
}

// The vertices standing at (x, z): the one that leads itself is free in X
// and Z, the others follow it and are fixed.
void expectCornerFreeOnItsLeader(float x, float z) {
    const model::PolygonModel& m = workingModel();
    int leaders = 0, atCorner = 0;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        if (m.XVRT(v) != x || m.ZVRT(v) != z) continue;
        ++atCorner;
        if (m.IPOINT(v) == v) {
            ++leaders;
            EXPECT_TRUE(m.LXFIX(v) && m.LZFIX(v)) << "vertex " << v;
        } else {
            EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << "vertex " << v;
        }
    }
    EXPECT_GE(atCorner, 1);
    EXPECT_EQ(leaders, 1);
}

// The blocks' upper shared corner freed in X and Z on block 1's vertex that
// leads it; then block 1 deleted, or that vertex: block 2's corner is left
// free as the corner was.
TEST_F(EditingTest, TheSharedCornerStaysFreeWhenTheVertexLeadingItGoes) {
    struct Case {
        const char* what;
        std::function<void(Script&)> remove;
    };
    const Case cases[] = {
        {"Delete Body",
         [](Script& s) {
             popupItem(s, atModel(1300, -500), "Delete Body");
             s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
             s.key(win::VK_RETURN);
         }},
        {"Delete Vertex", [](Script& s) { popupItem(s, atModel(1600, -200), "Delete Vertex"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeLockedBlocks();
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        popupItem(s, atModel(1600, -200), "Free X Movement");
        popupItem(s, atModel(1600, -200), "Free Z Movement");
        s.check([] {
            const model::PolygonModel& m = workingModel();
            ASSERT_TRUE(m.LXFIX(3) && m.LZFIX(3));
        });
        c.remove(s);
        s.check([played] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.vertexCount(), m.NBOD == 1 ? 4 : 7);
            expectCornerFreeOnItsLeader(1600, -200);
            saveShot(profileFrame(), std::string("freed_corner_kept_after_") +
                                         (m.NBOD == 1 ? "delete_body" : "delete_vertex") + ".png");
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// Block 2's upper left corner, apart from block 1's, freed in X and Z and
// then locked onto block 1's corner by Snap and Lock to Nearest: the corner
// they make is free on its leader, and no follower is left free.
TEST_F(EditingTest, AFreedCornerLockedOntoAnotherKeepsItsFreeMarksOnTheLeader) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200),
                                   {{1650, -800}, {1650, -250}, {2200, -200}, {2200, -800}}});
                  }});
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1650, -250), "Free X Movement");
    popupItem(s, atModel(1650, -250), "Free Z Movement");
    s.check([] { ASSERT_TRUE(workingModel().LXFIX(6) && workingModel().LZFIX(6)); });
    popupItem(s, atModel(1650, -250), "Snap and Lock to Nearest");
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.IPOINT(6), 3);
        expectCornerFreeOnItsLeader(1600, -200);
        EXPECT_TRUE(legal_oracle::judge(m).empty()) << legal_oracle::told(legal_oracle::judge(m));
        saveShot(profileFrame(), "freed_corner_locked_onto_another.png");
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A new body's first point snapped and locked to block 1's upper right
// corner, then that corner dragged 100 m to the right before Finish: the
// point goes with it, and the finished body's vertex stands on the corner
// it follows.
TEST_F(EditingTest, APointLockedToAVertexStaysOnItWhenTheVertexIsDragged) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
    s.check([] {
        ASSERT_EQ(model::newBodyBuffer().n, 1);
        ASSERT_EQ(model::newBodyBuffer().leader[0], 3);
    });
    s.moveTo(atModel(1600, -200)).pressAt(atModel(1600, -200));
    s.moveTo(atModel(1650, -200)).moveTo(atModel(1700, -200));
    s.wait(400);
    s.releaseAt(atModel(1700, -200));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_NEAR(m.XVRT(3), 1700.0f, 15.0f);
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 1);
        EXPECT_EQ(b.X[0], m.XVRT(3));
        EXPECT_EQ(b.Z[0], m.ZVRT(3));
    });
    chooseOption(s, IDC_NOSNAP);
    for (const auto& [x, z] : {std::pair{2000.0f, -200.0f}, {2000.0f, -700.0f}})
        s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
    chooseOption(s, IDC_FINISH);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        const int corner = m.IV1(3);
        EXPECT_EQ(m.IPOINT(corner), 3);
        EXPECT_EQ(m.XVRT(corner), m.XVRT(3));
        EXPECT_EQ(m.ZVRT(corner), m.ZVRT(3));
        EXPECT_TRUE(legal_oracle::judge(m).empty()) << legal_oracle::told(legal_oracle::judge(m));
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
