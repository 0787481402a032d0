// Vertex numbers that a click mode keeps while it waits (the leaders of the
// points being digitised, the vertex a lock mode started on) follow their
// vertices when a box deletion renumbers the model under it, the locks a
// lock mode makes stay free of chains when a box locks vertices under it, as
// do those Lock Edge makes, and an outline whose edges a body was moved
// across is not finished.

#include "editing_test_support.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

using win::robot::Button;

// A box over the corner (1600, -800) of the first body (vertex 4) and the
// corner (2400, -900) of the second (vertex 5, then vertex 4).
void deleteACornerOfEachBody(Script& s) {
    boxItem(s, atModel(1550, -950), atModel(2500, -700), "Delete Vertices");
}

using KeptVertexNumbers = EditingTest;

// Every leader link names a vertex of the model.
void expectLeadersInTheModel(const model::PolygonModel& m) {
    for (int v = 1; v <= m.vertexCount(); ++v) {
        EXPECT_GE(m.IPOINT(v), 1) << "vertex " << v;
        EXPECT_LE(m.IPOINT(v), m.vertexCount()) << "vertex " << v;
    }
}

// The body is digitised with three clicks while a box takes a corner of
// each of the two bodies; the saved database opens again with it.
TEST_F(KeptVertexNumbers, ABodyDigitisedAcrossABoxDeletionIsSavedWhole) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    for (auto [x, z] : {std::pair{1750.0f, -400.0f}, {1750.0f, -1000.0f}, {2250.0f, -1000.0f}})
        s.clickAt(atModel(x, z));
    s.check([] {
        ASSERT_TRUE(mainLoop().DigitisingBody);
        ASSERT_EQ(model::newBodyBuffer().n, 3);
    });
    deleteACornerOfEachBody(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.vertexCount(), 6);
        EXPECT_TRUE(mainLoop().DigitisingBody);
        EXPECT_EQ(model::newBodyBuffer().n, 3);
    });
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        ASSERT_EQ(m.IV1(3), 7);
        ASSERT_EQ(m.IV2(3), 9);
        // Free points: each is its own leader.
        for (int v = 7; v <= 9; ++v)
            EXPECT_EQ(m.IPOINT(v), v);
        expectLeadersInTheModel(m);
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        saveShot(profileFrame(), "digitised_across_box_deletion.png");
    });
    saveProfileAndDatabaseThenExit(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    model::ProfileDatabase db;
    util::AxisRecord axis{};
    readSavedDatabase("SITE.TQM", db, axis);
    ASSERT_EQ(db.NPROF, 1);
    const model::PolygonModel& m = db.profile(1).MODEL;
    EXPECT_EQ(m.NBOD, 3);
    EXPECT_EQ(m.vertexCount(), 9);
    expectLeadersInTheModel(m);
    model::CLEARDB(db);
}

// Digitising with snap and lock: a point locked to a vertex that a box then
// renumbers is locked to that same vertex when the body is finished.
TEST_F(KeptVertexNumbers, ALockedPointFollowsItsVertexAcrossABoxDeletion) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_SNAPLOCK); });
    // The third point snaps to (3000, -900), vertex 8, then vertex 7.
    for (auto [x, z] : {std::pair{1750.0f, -400.0f}, {1750.0f, -1000.0f}, {3000.0f, -900.0f}})
        s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
    s.check([] {
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 3);
        ASSERT_EQ(b.leader[2], 8);
    });
    deleteACornerOfEachBody(s);
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        ASSERT_EQ(m.IV1(3), 7);
        EXPECT_EQ(m.IPOINT(7), 7);
        EXPECT_EQ(m.IPOINT(8), 8);
        EXPECT_EQ(m.IPOINT(9), 6);  // (3000, -900)
        EXPECT_FLOAT_EQ(m.XVRT(6), 3000.0f);
        EXPECT_FLOAT_EQ(m.ZVRT(6), -900.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The two lock-to modes across a box deletion: the vertex the mode started
// on keeps being the one locked; a mode whose vertex the box took ends.
struct LockCase {
    const char* what;
    const char* item;  // of the vertex pop-up
    std::pair<float, float> started, clicked;
    const char* dialog;
    // Vertex numbers after the deletion: which follows which (0: none).
    int follower, leader;
};

TEST_F(KeptVertexNumbers, TheLockModesJoinTheVerticesChosenAcrossABoxDeletion) {
    const LockCase cases[] = {
        {"followers for (2400, -300)",
         "Lock Other Vertices To This Vertex",
         {2400, -300},
         {1600, -200},
         "Select Followers",
         3,
         4},
        {"a leader for (3000, -300)",
         "Lock This Vertex To Another",
         {3000, -300},
         {1600, -200},
         "Select Leader",
         5,
         3},
        {"followers for the corner the box takes",
         "Lock Other Vertices To This Vertex",
         {1600, -800},
         {1600, -200},
         "Select Followers",
         0,
         0},
        {"a leader for the corner the box takes",
         "Lock This Vertex To Another",
         {2400, -900},
         {1600, -200},
         "Select Leader",
         0,
         0},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        popupItem(s, atModel(c.started.first, c.started.second), c.item);
        s.check([c] { ASSERT_TRUE(dialogTitled(c.dialog)); });
        deleteACornerOfEachBody(s);
        s.check([c] {
            ASSERT_EQ(workingModel().vertexCount(), 6);
            // The mode waits only while its vertex is there.
            EXPECT_EQ(clickModeRunning(), c.follower > 0);
            EXPECT_EQ(dialogTitled(c.dialog) != nullptr, c.follower > 0);
            EXPECT_EQ(menuState(profileWindow(), CMD_FILE, 1), c.follower > 0 ? 0 : 1);
        });
        // Without a mode the click only shows the vertex.
        const bool waits = c.follower > 0;
        if (!waits) s.answerMessageBox(win::IDOK);
        s.moveTo(atModel(c.clicked.first, c.clicked.second))
            .clickAt(atModel(c.clicked.first, c.clicked.second));
        s.check([c] {
            const model::PolygonModel& m = workingModel();
            for (int v = 1; v <= m.vertexCount(); ++v)
                EXPECT_EQ(m.IPOINT(v), v == c.follower ? c.leader : v) << "vertex " << v;
        });
        if (waits && std::string_view(c.dialog) == "Select Followers")
            s.clickOn([] {
                return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE);
            });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    }
}

// The box locks (1600, -800) and (2400, -900) together, the first leading,
// while a lock mode waits on one of them: the lock the next click makes
// goes to the leader at the top, so no vertex follows a follower.
struct ChainCase {
    const char* what;
    const char* item;
    std::pair<float, float> started;
    std::vector<std::pair<int, int>> links;  // follower, leader; every other vertex is free
};

TEST_F(KeptVertexNumbers, TheLockModesMakeNoChainAcrossABoxLock) {
    const ChainCase cases[] = {
        {"followers for the vertex the box made a follower", "Lock Other Vertices To This Vertex",
         {2400, -900}, {{3, 4}, {5, 4}}},
        {"a leader for the vertex the box made a leader", "Lock This Vertex To Another",
         {1600, -800}, {{4, 3}, {5, 3}}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        popupItem(s, atModel(c.started.first, c.started.second), c.item);
        boxItem(s, atModel(1550, -950), atModel(2500, -700), "Lock Vertices Together");
        s.check([] {
            ASSERT_TRUE(clickModeRunning());
            ASSERT_EQ(workingModel().IPOINT(5), 4);
        });
        s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
        s.check([c] {
            const model::PolygonModel& m = workingModel();
            for (int v = 1; v <= m.vertexCount(); ++v) {
                int leader = v;
                for (auto [f, l] : c.links)
                    if (f == v) leader = l;
                EXPECT_EQ(m.IPOINT(v), leader) << "vertex " << v;
            }
        });
        if (std::string_view(c.item) == "Lock Other Vertices To This Vertex")
            s.clickOn([] {
                return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE);
            });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    }
}

// Lock Edge on the top edge of the first body, from vertex 2 to vertex 3:
// the vertex that becomes a follower hands its own followers over to its
// new leader, so no vertex follows a follower.
struct EdgeLockCase {
    const char* what;
    std::vector<std::pair<int, int>> before, after;  // follower, leader; every other vertex is free
};

TEST_F(KeptVertexNumbers, LockEdgeMakesNoChain) {
    const EdgeLockCase cases[] = {
        {"both free, vertex 3 leading vertex 8", {{8, 3}}, {{3, 2}, {8, 2}}},
        {"vertex 2 leading vertex 8, vertex 3 following vertex 6",
         {{8, 2}, {3, 6}},
         {{2, 6}, {3, 6}, {8, 6}}},
    };
    writeRidgeDatabase("SITE");
    auto original = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([original] { *original = workingModel(); });
    for (const EdgeLockCase& c : cases) {
        s.check([c, original] {
            workingModel() = *original;
            for (auto [f, l] : c.before)
                workingModel().IPOINT(f) = l;
        });
        popupItem(s, atModel(1300, -200), "Lock Edge");
        s.check([c] {
            SCOPED_TRACE(c.what);
            const model::PolygonModel& m = workingModel();
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            for (int v = 1; v <= m.vertexCount(); ++v) {
                int leader = v;
                for (auto [f, l] : c.after)
                    if (f == v) leader = l;
                EXPECT_EQ(m.IPOINT(v), leader) << "vertex " << v;
            }
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// While four points wait, the second body's corner (2400, -900) is dragged
// below the outline: its edge now crosses two edges of it, though not the
// closing one. Finish refuses, and the user goes on digitising.
TEST_F(KeptVertexNumbers, AnOutlineABodyWasMovedAcrossIsNotFinished) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    for (auto [x, z] : {std::pair{1750.0f, -400.0f}, {1750.0f, -1000.0f}, {2250.0f, -1000.0f},
                        {2250.0f, -400.0f}})
        s.clickAt(atModel(x, z));
    s.moveTo(atModel(2400, -900)).pressAt(atModel(2400, -900));
    s.moveTo(atModel(2300, -1000)).moveTo(atModel(2200, -1050)).moveTo(atModel(2100, -1100));
    s.wait(400);
    s.releaseAt(atModel(2100, -1100));
    s.check([] {
        ASSERT_EQ(model::newBodyBuffer().n, 4);
        EXPECT_NEAR(workingModel().XVRT(5), 2100.0f, 30.0f);
        EXPECT_FALSE(model::sessionState().BadModel);
    });
    s.answerMessageBox(win::IDOK);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Body creates illegal edge");
        EXPECT_TRUE(mainLoop().DigitisingBody);
        EXPECT_EQ(model::newBodyBuffer().n, 4);
        EXPECT_EQ(workingModel().NBOD, 2);
        saveShot(profileFrame(), "outline_crossed_by_a_moved_body.png");
    });
    s.clickOn([] {
        return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), win::IDCANCEL);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
