// What a digitised outline keeps when it is finished: a snapped point is a
// free point of its own unless the lock was chosen, a locked point follows
// the leader at the top of its lock (never a follower), and a layer whose
// closing edges cross its own top line is refused.

#include "editing_test_support.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

using win::robot::Button;

win::HWND insertionDialog() {
    return dialogTitled("Vertex Insertion Parameters");
}

void chooseOption(Script& s, int id) {
    s.clickOn([id] { return win::GetDlgItem(insertionDialog(), id); });
}

void clickPoint(Script& s, float x, float z) {
    s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
}

// Finish, and the property typed into the question that follows.
void finishWithProperty(Script& s) {
    chooseOption(s, IDC_FINISH);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
}

// No vertex of the model follows a vertex that follows another.
void expectNoChain(const model::PolygonModel& m) {
    for (int v = 1; v <= m.vertexCount(); ++v)
        EXPECT_EQ(m.IPOINT(m.IPOINT(v)), m.IPOINT(v)) << "vertex " << v;
}

// Snap and Lock, then Snap: the choice last made holds for the next click.
// (1600, -200) is vertex 3 of the first body; the new point would be
// vertex 9 of the model.
TEST_F(EditingTest, SnapToNearestAfterSnapAndLockSnapsAFreePoint) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    chooseOption(s, IDC_SNAP);
    clickPoint(s, 1610, -190);
    s.check([] {
        const EditState& e = editState();
        EXPECT_EQ(e.SnapLockChoice, 2);
        EXPECT_TRUE(e.SnapToNearest);
        EXPECT_FALSE(e.LockToNearest);
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 1);
        EXPECT_EQ(b.X[0], 1600.0f);
        EXPECT_EQ(b.Z[0], -200.0f);
        EXPECT_EQ(b.leader[0], 9);
    });
    clickPoint(s, 2000, -250);
    clickPoint(s, 1900, -600);
    finishWithProperty(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        for (int v = 1; v <= m.vertexCount(); ++v)
            EXPECT_EQ(m.IPOINT(v), v) << "vertex " << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A point snapped and locked to vertex 3; a box then locks vertices 2 and
// 3 together (2 leads). The finished corner follows vertex 2 and moves
// with it.
TEST_F(EditingTest, APointLockedToAVertexABoxLockedFollowsTheBoxLeader) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    clickPoint(s, 1610, -190);
    clickPoint(s, 2000, -250);
    clickPoint(s, 1900, -600);
    s.check([] {
        ASSERT_EQ(model::newBodyBuffer().n, 3);
        ASSERT_EQ(model::newBodyBuffer().leader[0], 3);
    });
    s.moveTo(atModel(950, -300)).pressAt(atModel(950, -300), Button::Right);
    s.wait(250);
    s.moveTo(atModel(1300, -200)).moveTo(atModel(1650, -120));
    s.releaseAt(atModel(1650, -120), Button::Right);
    s.clickMenuItem("Lock Vertices Together");
    s.check([] {
        ASSERT_EQ(workingModel().IPOINT(3), 2);
        ASSERT_TRUE(mainLoop().DigitisingBody);
    });
    finishWithProperty(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        ASSERT_EQ(m.IV1(3), 9);
        EXPECT_EQ(m.IPOINT(9), 2);
        EXPECT_EQ(m.IPOINT(10), 10);
        EXPECT_EQ(m.IPOINT(11), 11);
        expectNoChain(m);
        saveShot(profileFrame(), "digitised_point_follows_box_leader.png");
    });
    // The leader dragged up by 50 m takes the new corner along.
    s.moveTo(atModel(1000, -200)).pressAt(atModel(1000, -200));
    s.moveTo(atModel(1000, -180)).moveTo(atModel(1000, -150));
    s.wait(400);
    s.releaseAt(atModel(1000, -150));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_GT(m.ZVRT(2), -200.0f);
        EXPECT_EQ(m.ZVRT(9), m.ZVRT(2));
        EXPECT_EQ(m.ZVRT(3), m.ZVRT(2));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A top line that runs down to the right and comes back under itself: the
// right closing edge, level with the last point, crosses its first edge.
// Folded the other way, the left closing edge, level with the first point,
// crosses its last edge.
struct FoldedLayer {
    const char* what;
    std::vector<std::pair<float, float>> points;
    const char* message;
};

TEST_F(EditingTest, FinishRefusesALayerWhoseClosingEdgeCrossesItsTopLine) {
    const FoldedLayer cases[] = {
        {"folded back to the left",
         {{1700, -50}, {2300, -150}, {1800, -100}},
         "Closing layer creates illegal edge on right"},
        {"folded back to the right",
         {{2300, -100}, {1700, -150}, {2200, -50}},
         "Closing layer creates illegal edge on left"},
    };
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    for (const FoldedLayer& c : cases) {
        popupItem(s, atModel(2000, -1100), "New Layer");
        for (auto [x, z] : c.points)
            s.clickAt(atModel(x, z));
        s.check([] { ASSERT_EQ(model::newBodyBuffer().n, 3); });
        s.answerMessageBox(win::IDOK);
        chooseOption(s, IDC_FINISH);
        s.check([c] {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text, c.message);
            EXPECT_TRUE(mainLoop().DigitisingBody);
            EXPECT_EQ(model::newBodyBuffer().n, 3);
            EXPECT_EQ(workingModel().NBOD, 2);
        });
        chooseOption(s, win::IDCANCEL);
        s.check([] { EXPECT_FALSE(mainLoop().DigitisingBody); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
