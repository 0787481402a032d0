// Editing the vertices of bodies and layers as a user does, and what the
// model is left with: a rotation that swings a locked follower through a
// third body is not kept, a vertex put on a layer's extension becomes one of
// the layer's own, and the nesting follows a deleted vertex into the
// calculation.

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/view_settings.h"
#include "model/model_check.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

using win::robot::Button;

// Body 1 a block turned about its pivot; body 2 a wedge whose first vertex
// follows body 1's corner (1600, -200); body 3 a small block just above the
// wedge's top edge, which the turned corner swings the edge through.
void writeFollowerDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200),
                                   {{1600, -200}, {2200, -200}, {2200, -300}},
                                   box(1750, -180, 1850, -120)});
                      p.MODEL.IPOINT(5) = 3;
                  }});
}

TEST_F(EditingTest, ATurnThatSwingsAFollowerThroughAnotherBodyIsNotKept) {
    writeFollowerDatabase();
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(workingModel().XVRT(3), 1600.0f);
        ASSERT_EQ(workingModel().ZVRT(3), -200.0f);
        EXPECT_FALSE(model::LBADMODEL(workingModel()));
    });
    popupItem(s, atModel(1300, -500), "Set Pivot Location");
    // Held on the corner (1000, -200), the right button turns body 1 by
    // some 27 degrees: its corner (1600, -200), and the follower with it,
    // rise to about (1434, -98).
    s.moveTo(atModel(1000, -200)).pressAt(atModel(1000, -200), Button::Right);
    s.wait(250);
    s.moveTo(atModel(953, -257)).moveTo(atModel(922, -307)).moveTo(atModel(898, -366));
    s.check([] {
        EXPECT_TRUE(pointerState().RotateBody);
        const model::PolygonModel& m = workingModel();
        EXPECT_LT(m.XVRT(5), 1500.0f);  // the follower turned along
        EXPECT_TRUE(model::sessionState().BadModel);
        saveShot(profileFrame(), "turned_follower_crossing.png");
    });
    s.wait(300);
    s.releaseAt(atModel(898, -366), Button::Right);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        EXPECT_FALSE(model::LBADMODEL(m));
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_EQ(m.XVRT(5), m.XVRT(3));
        EXPECT_EQ(m.ZVRT(5), m.ZVRT(3));
        expectSameAsFreshRedraw();
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The standard two bodies over a layer (body 3, vertices 9-15) whose top
// line runs from (1500, -1100) to the profile's end; drawn on to the left of
// its first point, the top line is the layer's left extension.
void writeLayerDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      const float far = model::kLayerReach;
                      std::vector<BodyOutline> bodies = twoBodies();
                      bodies.push_back({{1500, -1100},
                                        {2500, -1300},
                                        {4000, -1100},
                                        {far, -1100},
                                        {far, -far},
                                        {-far, -far},
                                        {-far, -1100}});
                      makeProfile(p, "Layer Line", 41, 4000.0f, bodies);
                      p.MODEL.LAYER(3) = true;
                      model::FDAREA(p.MODEL);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

// The two ways a user puts a vertex on an edge at a point: the edge's
// menu, and a click beside the edge while a click mode waits (here Lock
// Other Vertices To This Vertex, on body 2's corner (2400, -300)).
struct InsertionPath {
    const char* what;
    std::function<void(Script&, win::robot::Target)> insert;
};

const InsertionPath kInsertionPaths[] = {
    {"from the edge's menu",
     [](Script& s, win::robot::Target at) { popupItem(s, at, "Insert Vertex"); }},
    {"by a click while a lock mode waits",
     [](Script& s, win::robot::Target at) {
         popupItem(s, atModel(2400, -300), "Lock Other Vertices To This Vertex");
         s.check([] { ASSERT_TRUE(dialogTitled("Select Followers")); });
         s.moveTo(at).clickAt(at);
         s.clickOn([] {
             return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE);
         });
     }},
};

TEST_F(EditingTest, AVertexPutOnALayersLeftExtensionBecomesItsFirst) {
    for (const InsertionPath& c : kInsertionPaths) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        c.insert(s, atModel(600, -1100));
        s.check([] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV1(3), 9);
            ASSERT_EQ(m.IV2(3), 16);
            EXPECT_NEAR(m.XVRT(9), 600.0f, 30.0f);
            EXPECT_NEAR(m.ZVRT(9), -1100.0f, 30.0f);
            EXPECT_EQ(m.XVRT(10), 1500.0f);
            EXPECT_EQ(m.XVRT(12), 4000.0f);
            // The four closing vertices stay last, their depths level with
            // the top line's ends.
            const float far = model::kLayerReach;
            const float x[] = {far, far, -far, -far};
            const float z[] = {-1100.0f, -far, -far, m.ZVRT(9)};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(m.XVRT(13 + k), x[k]) << 13 + k;
                EXPECT_EQ(m.ZVRT(13 + k), z[k]) << 13 + k;
            }
            EXPECT_FALSE(model::LBADMODEL(m));
            saveShot(profileFrame(), "vertex_on_layer_extension.png");
        });
        // The new vertex is one of the layer's own: it can be deleted.
        popupItem(s, atModel(600, -1100), "Delete Vertex");
        s.check([] {
            const model::PolygonModel& m = workingModel();
            EXPECT_EQ(m.IV2(3), 15);
            EXPECT_EQ(m.XVRT(9), 1500.0f);
            EXPECT_EQ(m.ZVRT(15), -1100.0f);
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            // Put in and taken out again: the model is as it was read.
            EXPECT_FALSE(workingProfileChanged());
        });
        chooseMenu(s, "File", "Exit");
        // Each case on a fresh start of the program.
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeLayerDatabase), 0);
    }
}

// Body 3 a small wedge whose tip hangs just above the middle of body 1's
// top edge: a vertex put a little above that edge, well to the right of the
// tip, makes an edge that passes under the tip.
void writeHangingWedgeDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies = twoBodies();
                      bodies.push_back({{1050, -100}, {1100, -198}, {1150, -100}});
                      makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                  }});
}

// A vertex is put on the edge where the pointer picked it, by either path:
// the body keeps its shape, so that a body close by, which a vertex a
// little beside the edge would cross, does not refuse it.
TEST_F(EditingTest, AVertexPutBesideAnEdgeGoesOnTheEdgeByEitherPath) {
    for (const InsertionPath& c : kInsertionPaths) {
        SCOPED_TRACE(c.what);
        auto area = std::make_shared<float>();
        Script s;
        clickAside(s);
        s.moveTo(atModel(1300, -185));
        s.check([area] {
            ASSERT_EQ(pointerState().model.HitEdgeBody, 1);
            ASSERT_EQ(pointerState().model.HitEdgeVertex, 2);
            ASSERT_FALSE(model::LBADMODEL(workingModel()));
            *area = workingModel().AREAS(1);
        });
        c.insert(s, atModel(1300, -185));
        s.check([area] {
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV2(1), 5);
            EXPECT_NEAR(m.XVRT(3), 1300.0f, 30.0f);
            EXPECT_FLOAT_EQ(m.ZVRT(3), -200.0f);
            EXPECT_FLOAT_EQ(m.AREAS(1), *area);
            EXPECT_FALSE(model::LBADMODEL(m));
            EXPECT_FALSE(model::sessionState().BadModel);
            EXPECT_TRUE(workingProfileChanged());
        });
        saveProfileAndDatabaseThenExit(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeHangingWedgeDatabase), 0);
        model::ProfileDatabase db;
        util::AxisRecord map;
        readSavedDatabase("SITE.TQM", db, map);
        const model::PolygonModel& saved = db.profile(1).MODEL;
        ASSERT_EQ(saved.IV2(1), 5);
        EXPECT_FLOAT_EQ(saved.ZVRT(3), -200.0f);
        EXPECT_TRUE(readsBackWhole("SITE.TQM"));
        model::CLEARDB(db);
    }
}

// The edge menu on a layer's left extension acts on the layer's first
// vertex alone: the far closing vertex is no vertex of the user's, so it is
// neither freed for the inversion nor locked to.
TEST_F(EditingTest, TheEdgeMenuOnALayersExtensionLeavesItsClosingVertexAlone) {
    writeLayerDatabase();
    Script s;
    clickAside(s);
    popupItem(s, atModel(600, -1100), "Free Z Movement");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.IV1(3), 9);
        ASSERT_EQ(m.IV2(3), 15);
        EXPECT_TRUE(m.LZFIX(9));
        for (int v = 12; v <= 15; ++v) EXPECT_FALSE(m.LZFIX(v)) << v;
    });
    s.answerMessageBox(win::IDOK);
    popupItem(s, atModel(600, -1100), "Lock Edge");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find("extension"), std::string::npos);
        for (int v = 1; v <= m.vertexCount(); ++v) EXPECT_EQ(m.IPOINT(v), v) << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Body 1 a block with a spike down to (1500, -1400); body 2 inside the
// spike. Without the spike's tip body 1 ends at -400 m and body 2 is inside
// nothing.
void writeSpikeDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(
                          p, "Spike Line", 41, 4000.0f,
                          {{{1000, -200}, {1000, -400}, {1500, -1400}, {2000, -400}, {2000, -200}},
                           box(1400, -900, 1600, -700)});
                  }});
}

TEST_F(EditingTest, TheCalculationAfterADeletedVertexTakesTheNestingAsItNowIs) {
    writeSpikeDatabase();
    Script s;
    clickAside(s);
    s.check([] { ASSERT_EQ(workingModel().INCLBD(2), 1); });
    popupItem(s, atModel(1500, -1400), "Delete Vertex");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.IV2(1), 4);
        EXPECT_EQ(m.INCLBD(2), 0);
        EXPECT_EQ(m.ILEVL(2), 1);
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        // The same model calculated afresh, its nesting found anew.
        model::ProfileLine fresh;
        model::COPYPFLINE(fresh, workingProfile());
        bool changed = false;
        model::BOLEVL(fresh.MODEL, changed);
        calc::CALC(fresh, 0);
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        for (int i = 1; i <= fresh.NSTA; ++i)
            EXPECT_EQ(workingProfile().SYN(i, 1), fresh.SYN(i, 1)) << i;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A corner snapped onto another body's reshapes its body: the areas the
// calculation takes follow it, as after any other vertex edit.
TEST_F(EditingTest, ASnappedVertexLeavesTheAreasAsTheBodiesNowAre) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200), box(1700, -900, 2300, -300)});
                  }});
    auto before = std::make_shared<float>(0.0f);
    Script s;
    clickAside(s);
    s.check([before] { *before = workingModel().AREAS(2); });
    popupItem(s, atModel(1700, -300), "Snap and Lock to Nearest");
    s.check([before] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.IPOINT(6), 3);
        model::PolygonModel fresh = m;
        model::FDAREA(fresh);
        EXPECT_NE(fresh.AREAS(2), *before);
        EXPECT_EQ(m.AREAS(2), fresh.AREAS(2));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A narrow body beside a wider one: its upper right corner has its own
// neighbours 200 m away and the other body's upper left corner 300 m away.
// Snap and Lock to Nearest joins it to the other body: snapped onto its own
// neighbour it would fold an edge to nothing and lock the body to itself.
TEST_F(EditingTest, SnapAndLockJoinsAVertexToAnotherBodyNotToItsOwn) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -400, 1200, -200), box(1500, -500, 2000, -250)});
                  }});
    Script s;
    clickAside(s);
    popupItem(s, atModel(1200, -200), "Snap and Lock to Nearest");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.IPOINT(3), 6);
        EXPECT_EQ(m.XVRT(3), 1500.0f);
        EXPECT_EQ(m.ZVRT(3), -250.0f);
        EXPECT_TRUE(win::testing::messageBoxes().empty());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Three bodies meet at (1600, -800): body 1's corner leads body 2's and body
// 3's corners there (body 2 beside body 1, body 3 under body 2). Deleting
// body 1's corner, by its pop-up or by its row in Edit Body, or body 1,
// leaves bodies 2 and 3 locked together there.
TEST_F(EditingTest, BodiesLockedToAVertexThatGoesStayLockedTogether) {
    constexpr const char* kEditBody = "Edit Body";
    struct Case {
        const char* what;
        std::function<void(Script&)> remove;
    };
    const Case cases[] = {
        {"Delete Vertex",
         [](Script& s) { popupItem(s, atModel(1600, -800), "Delete Vertex"); }},
        {"Delete Body",
         [](Script& s) {
             popupItem(s, atModel(1300, -500), "Delete Body");
             s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
             s.key(win::VK_RETURN);
         }},
        {"Delete Row in Edit Body",
         [](Script& s) {
             popupItem(s, atModel(1300, -500), "Edit Body");
             s.clickAt([] { return gridCell(dialogTitled(kEditBody), IDC_BODYGRID, 2, 4); });
             clickField(s, kEditBody, IDC_DELETEROW);
             clickField(s, kEditBody, win::IDOK);
             s.check([] { ASSERT_FALSE(dialogTitled(kEditBody)); });
         }},
    };
    const auto write = [] {
        writeProfiles("SITE", {[](model::ProfileLine& p) {
                          makeProfile(p, "Ridge Line", 41, 4000.0f,
                                      {box(1000, -800, 1600, -200), box(1600, -800, 2200, -200),
                                       box(1600, -1400, 2200, -800)});
                          p.MODEL.IPOINT(5) = 4;   // body 2's lower left corner
                          p.MODEL.IPOINT(10) = 4;  // body 3's upper left corner
                      }});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        c.remove(s);
        s.check([] {
            const model::PolygonModel& m = workingModel();
            const int two = m.NBOD - 1, three = m.NBOD;
            ASSERT_EQ(m.IV2(two) - m.IV1(two), 3);
            // Body 2's first corner and body 3's second stand at (1600, -800).
            const int a = m.IV1(two), b = m.IV1(three) + 1;
            ASSERT_EQ(m.XVRT(a), 1600.0f);
            ASSERT_EQ(m.ZVRT(b), -800.0f);
            EXPECT_TRUE(m.IPOINT(a) == b || m.IPOINT(b) == a)
                << m.IPOINT(a) << " " << m.IPOINT(b);
            EXPECT_FALSE(model::LBADMODEL(m));
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), write), 0);
    }
}

// A basin of one layer whose top line is a single vertex: every other
// vertex of the model closes the layer far out. Snapping that vertex to the
// nearest finds no vertex of the user's: nothing moves or locks, the user is
// told why, and the model saved reads back with its layer.
TEST_F(EditingTest, SnappingALayersOnlyVertexFindsNoClosingVertex) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      const float far = model::kLayerReach;
                      makeProfile(p, "Basin Line", 41, 4000.0f,
                                  {{{2000, -1100}, {far, -1100}, {far, -far}, {-far, -far},
                                    {-far, -1100}}});
                      p.MODEL.LAYER(1) = true;
                      model::FDAREA(p.MODEL);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([before] { *before = workingModel(); });
    s.answerMessageBox(win::IDOK);
    popupItem(s, atModel(2000, -1100), "Snap and Lock to Nearest");
    s.check([before] {
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.XVRT(1), 2000.0f);
        EXPECT_EQ(m.IPOINT(1), 1);
        EXPECT_TRUE(m == *before);
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "No free vertex of another body to snap to");
    });
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(readsBackWhole(dir_ / "SITE.TQM"));
}

// A layer's end dragged with nothing calculated on the way or at the
// release: its closing vertices stay level with its ends as the layer is
// drawn, and the database saved reads back as it was written.
TEST_F(EditingTest, ALayersClosingVerticesFollowItsEndsThroughADrag) {
    struct Case {
        const char* what;
        std::pair<float, float> press, release;
    };
    const Case cases[] = {
        {"its first vertex", {1500, -1100}, {1500, -1250}},
        {"its left extension", {600, -1100}, {600, -1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        s.check([] {
            files::viewSettings().LCALCMOVE = false;
            files::viewSettings().LCALCDET = false;
        });
        const auto press = atModel(c.press.first, c.press.second);
        const auto release = atModel(c.release.first, c.release.second);
        s.moveTo(press).pressAt(press);
        s.check([] { ASSERT_TRUE(views::viewState().DragVertex || views::viewState().DragEdge); });
        s.moveTo(release);
        // Held past a click, so that the release only ends the drag.
        s.wait(300);
        s.releaseAt(release);
        s.check([c] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV1(3), 9);
            ASSERT_EQ(m.IV2(3), 15);
            EXPECT_NEAR(m.ZVRT(9), c.release.second, 30.0f);
            EXPECT_EQ(m.ZVRT(15), m.ZVRT(9));
            EXPECT_EQ(m.XVRT(15), -model::kLayerReach);
            EXPECT_TRUE(model::layerExtended(m, 3));
            EXPECT_FALSE(model::LBADMODEL(m));
        });
        saveProfileAndDatabaseThenExit(s);
        // Each case on a fresh start of the program.
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeLayerDatabase), 0);
        EXPECT_TRUE(readsBackWhole(dir_ / "SITE.TQM"));
    }
}

// A layer whose top line rises to (2000, -1100) between two lower vertices,
// cut along the chord under the rise: the layer keeps its top line's ends
// and its closing vertices, the rise becomes a body of its own, and the
// database saved reads back whole.
TEST_F(EditingTest, ALayerSplitUnderARiseKeepsItsClosingVertices) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(
                          p, "Ridge Line", 41, 4000.0f,
                          twoBodiesOverALayer({{500, -1300}, {2000, -1100}, {3500, -1300}}));
                      p.MODEL.LAYER(3) = true;
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
    Script s;
    clickAside(s);
    popupItem(s, atModel(500, -1300), "Split Body");
    s.check([] { ASSERT_TRUE(dialogTitled("Click on second vertex to split")); });
    s.moveTo(atModel(2000, -1250)).moveTo(atModel(3500, -1300)).clickAt(atModel(3500, -1300));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 4);
        EXPECT_FALSE(shellSession().SplitBodyMode);
        EXPECT_TRUE(m.LAYER(3));
        ASSERT_EQ(m.IV2(3) - m.IV1(3) + 1, 6);
        EXPECT_EQ(m.XVRT(m.IV1(3)), 500.0f);
        EXPECT_EQ(m.XVRT(m.IV1(3) + 1), 3500.0f);
        EXPECT_TRUE(model::layerExtended(m, 3));
        EXPECT_FALSE(m.LAYER(4));
        ASSERT_EQ(m.IV2(4) - m.IV1(4) + 1, 3);
        EXPECT_EQ(m.XVRT(m.IV1(4) + 1), 2000.0f);
        EXPECT_EQ(m.ZVRT(m.IV1(4) + 1), -1100.0f);
        EXPECT_FALSE(model::LBADMODEL(m));
        saveShot(profileFrame(), "layer_split_under_rise.png");
    });
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(readsBackWhole(dir_ / "SITE.TQM"));
}

}  // namespace
}  // namespace shell::test
