// The lock modes and Lock Body do what the user asked for or say why not: a
// pair whose leader follows its follower is locked the way it was picked,
// a click that locks a vertex to itself is refused aloud and the mode waits
// on for another vertex, leaving nothing to save, a body
// whose first vertex follows another body's is not locked together, a
// body locked together after a lock inside it leaves no ring of locks, an
// edge whose ends are locked together is dragged whole, a lock asked for
// where it already stands is told and changes nothing, as is Lock Body on a
// layer with nothing to lock, and Lock Vertices
// Together keeps the lock its first vertex has outside the box.

#include <algorithm>
#include <memory>

#include "editing_test_support.h"
#include "shell/rubber_bands.h"

namespace shell::test {
namespace {

// Vertices of the ridge: body 1 is 1 (1000, -800), 2 (1000, -200),
// 3 (1600, -200), 4 (1600, -800); body 2 is 5 (2400, -900), 6 (2400, -300),
// 7 (3000, -300), 8 (3000, -900).
using Link = std::pair<int, int>;  // follower, leader

void clickVertex(Script& s, float x, float z) {
    s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
}

void closeButton(Script& s, const char* dialog, int id) {
    s.check([dialog] { ASSERT_TRUE(dialogTitled(dialog)) << dialog; });
    s.clickOn([dialog, id] { return win::GetDlgItem(dialogTitled(dialog), id); });
}

std::string pairPrompt() {
    return win::robot::windowText(
        win::GetDlgItem(dialogTitled("Select Pairs to Lock"), IDC_PAIRPROMPT));
}

// Every vertex leads itself but the followers listed.
void expectLinks(const std::vector<Link>& links) {
    const model::PolygonModel& m = workingModel();
    for (int v = 1; v <= m.vertexCount(); ++v) {
        int leader = v;
        for (auto [f, l] : links)
            if (f == v) leader = l;
        EXPECT_EQ(m.IPOINT(v), leader) << "vertex " << v;
    }
}

using LockModes = EditingTest;

// 3 follows 6, 7 picked to follow 3 follows 6 (no chain); then 6 picked to
// follow 3: 3 leads, and 6 hands over its follower 7.
TEST_F(LockModes, APairWhoseLeaderFollowsTheFollowerIsLockedAsPicked) {
    Script s;
    clickAside(s);
    popupItem(s, atModel(1000, -800), "Lock Pairs of Vertices Together");
    s.check([] { ASSERT_TRUE(dialogTitled("Select Pairs to Lock")); });
    const std::pair<float, float> pairs[][2] = {
        {{1600, -200}, {2400, -300}}, {{3000, -300}, {1600, -200}}, {{2400, -300}, {1600, -200}}};
    for (const auto& pair : pairs) {
        clickVertex(s, pair[0].first, pair[0].second);
        s.check([] { EXPECT_EQ(pairPrompt(), "Ready to select Leader..."); });
        clickVertex(s, pair[1].first, pair[1].second);
        s.check([] { EXPECT_EQ(pairPrompt(), "Ready to select Follower..."); });
    }
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        expectLinks({{6, 3}, {7, 3}});
    });
    closeButton(s, "Select Pairs to Lock", IDC_PAIRSCLOSE);
    exitWithoutSaving(s);
    EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
}

// Each mode started on (1600, -200), which is then clicked as its own
// leader or follower: the mode says why nothing was locked and waits on.
struct SelfLock {
    const char* what;
    const char* item;  // of the vertex pop-up
    const char* dialog;
    int close;  // the button that ends the mode
    const char* reason;
};

const SelfLock kSelfLocks[] = {
    {"pair mode", "Lock Pairs of Vertices Together", "Select Pairs to Lock", IDC_PAIRSCLOSE,
     "A vertex cannot lead itself: select another Leader..."},
    {"followers mode", "Lock Other Vertices To This Vertex", "Select Followers", IDC_FOLLOWERSCLOSE,
     "The Leader cannot follow itself!"},
    {"leader mode", "Lock This Vertex To Another", "Select Leader", win::IDCANCEL,
     "A vertex cannot be its own Leader! Please select a different leader:"},
};

// The mode started and (1600, -200) clicked as its own partner; in pair
// mode it is first picked as the follower.
void lockToItself(Script& s, const SelfLock& c) {
    clickAside(s);
    popupItem(s, atModel(1600, -200), c.item);
    s.check([c] { ASSERT_TRUE(dialogTitled(c.dialog)); });
    if (c.close == IDC_PAIRSCLOSE) {
        clickVertex(s, 1600, -200);
        s.wait(600);
    }
    clickVertex(s, 1600, -200);
    s.check([c] {
        expectLinks({});
        ASSERT_TRUE(dialogTitled(c.dialog)) << "the mode ended";
        EXPECT_TRUE(clickModeRunning());
        EXPECT_TRUE(win::robot::findDescendantByText(dialogTitled(c.dialog), c.reason));
    });
}

TEST_F(LockModes, AVertexLockedToItselfIsRefusedAloudAndLeavesNothingToSave) {
    for (const SelfLock& c : kSelfLocks) {
        SCOPED_TRACE(c.what);
        Script s;
        lockToItself(s, c);
        closeButton(s, c.dialog, c.close);
        s.check([c] {
            EXPECT_FALSE(dialogTitled(c.dialog));
            EXPECT_FALSE(clickModeRunning());
        });
        // No question: the program ends at once.
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    }
}

// After the refusal the next vertex picked is locked as the mode locks it:
// (1600, -200) is vertex 3 and (2400, -300) vertex 6.
TEST_F(LockModes, AfterAVertexPickedAsItsOwnPartnerTheNextPickIsLocked) {
    const std::vector<Link> locked[] = {{{3, 6}}, {{6, 3}}, {{3, 6}}};
    for (int k = 0; k < 3; ++k) {
        const SelfLock& c = kSelfLocks[k];
        SCOPED_TRACE(c.what);
        Script s;
        lockToItself(s, c);
        s.wait(600);
        clickVertex(s, 2400, -300);
        const std::vector<Link> links = locked[k];
        s.check([links] { expectLinks(links); });
        if (c.close != win::IDCANCEL) closeButton(s, c.dialog, c.close);
        s.check([c] { EXPECT_FALSE(dialogTitled(c.dialog)); });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    }
}

// The pixels of the profile window within `reach` pixels of a point of the
// section.
win::Surface around(float x, float z, int reach = 7) {
    const win::Surface shot = capture(profileClient());
    win::POINT p = atModel(x, z)();
    win::ScreenToClient(profileClient(), &p);
    win::Surface near(2 * reach + 1, 2 * reach + 1);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            near.at(dx + reach, dy + reach) = shot.at(p.x + dx, p.y + dy);
    return near;
}

// The vertex a lock mode waits with keeps its box while the mode waits:
// through a refused click on itself and any redraw; the box goes with the
// mode.
TEST_F(LockModes, TheWaitingVertexKeepsItsMarkWhileTheModeWaits) {
    for (const SelfLock& c : {kSelfLocks[1], kSelfLocks[2]}) {
        SCOPED_TRACE(c.what);
        auto unmarked = std::make_shared<win::Surface>(1, 1);
        auto marked = std::make_shared<win::Surface>(1, 1);
        auto played = std::make_shared<int>(0);
        Script s;
        clickAside(s);
        s.moveTo(atModel(1600, -200));
        s.check([unmarked] { *unmarked = around(1600, -200); });
        popupItem(s, atModel(1600, -200), c.item);
        s.check([c, unmarked, marked] {
            ASSERT_TRUE(dialogTitled(c.dialog));
            *marked = around(1600, -200);
            EXPECT_GT(differingPixels(*unmarked, *marked), 0) << "no mark";
        });
        clickVertex(s, 1600, -200);
        s.check([c, marked, played] {
            ASSERT_TRUE(win::robot::findDescendantByText(dialogTitled(c.dialog), c.reason));
            EXPECT_EQ(differingPixels(*marked, around(1600, -200)), 0) << "after the refusal";
            refreshProfileWindow();
            EXPECT_EQ(differingPixels(*marked, around(1600, -200)), 0) << "after a redraw";
            ++*played;
        });
        closeButton(s, c.dialog, c.close);
        s.check([unmarked, played] {
            EXPECT_FALSE(clickModeRunning());
            EXPECT_EQ(differingPixels(*unmarked, around(1600, -200)), 0) << "the mark stays";
            ++*played;
        });
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        EXPECT_EQ(*played, 2);
    }
}

// Whether any pixel within two of a point of the section differs between
// two captures of the window.
bool differsNear(const win::Surface& a, const win::Surface& b, float x, float z) {
    win::POINT p = atModel(x, z)();
    win::ScreenToClient(profileClient(), &p);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (a.at(p.x + dx, p.y + dy) != b.at(p.x + dx, p.y + dy)) return true;
    return false;
}

// The pairs' rubber line runs from the follower waiting for its leader,
// vertex 7, also after a click that found no vertex.
TEST_F(LockModes, ThePairsLineRunsFromTheWaitingFollowerAfterAMissedClick) {
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1000, -800), "Lock Pairs of Vertices Together");
    clickVertex(s, 3000, -300);
    s.wait(600);
    // Beside every vertex, in the background below the bodies.
    s.moveTo(atModel(2000, -1100)).clickAt(atModel(2000, -1100));
    s.wait(600);
    s.moveTo(atModel(2000, -800)).moveTo(atModel(2000, -500));
    s.check([played] {
        EXPECT_EQ(pairPrompt(), "Ready to select Leader...");
        ASSERT_TRUE(shellSession().RubberLineShown);
        const win::Surface with = capture(profileClient());
        eraseRubberLine();
        const win::Surface without = capture(profileClient());
        EXPECT_TRUE(differsNear(with, without, 2500, -400)) << "from the follower";
        EXPECT_FALSE(differsNear(with, without, 2000, -800)) << "from the missed click";
        ++*played;
    });
    clickVertex(s, 2400, -300);
    s.check([played] {
        expectLinks({{7, 6}});
        ++*played;
    });
    closeButton(s, "Select Pairs to Lock", IDC_PAIRSCLOSE);
    exitWithoutSaving(s);
    EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// The section's marks stay within its frame, the section zoomed to the
// distances from `start` on: the boxes of a lock whose leader, vertex 3, is
// out of view while its follower, vertex 7, is in it, or whose follower is
// on the frame's line; the boxes of body 1's
// vertices free in X, and the boxes View > Vertices draws, vertices 3 and 4
// on the frame's line.
TEST_F(LockModes, TheSectionsMarksStayWithinItsFrame) {
    struct Case {
        const char* what;
        void (*make)(Script&);
        float start;
        bool* shown;
    };
    const auto lockSevenToThree = [](Script& s) {
        popupItem(s, atModel(1000, -800), "Lock Pairs of Vertices Together");
        clickVertex(s, 3000, -300);
        s.wait(600);
        clickVertex(s, 1600, -200);
        closeButton(s, "Select Pairs to Lock", IDC_PAIRSCLOSE);
        s.check([] { expectLinks({{7, 3}}); });
    };
    const Case cases[] = {
        {"a lock whose leader is out of view", lockSevenToThree, 1800.0f,
         &files::sessionState().LVLocks},
        {"a lock whose follower is on the frame's line", lockSevenToThree, 3000.0f,
         &files::sessionState().LVLocks},
        {"vertices free in X on the frame's line",
         [](Script& s) { popupItem(s, atModel(1300, -500), "Free X Movement"); }, 1600.0f,
         &files::viewSettings().LVIEWFREE},
        {"the vertices' boxes on the frame's line", [](Script&) {}, 1600.0f,
         &files::viewSettings().LVIEWVERT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto played = std::make_shared<int>(0);
        Script s;
        clickAside(s);
        c.make(s);
        s.check([c, played] {
            ASSERT_TRUE(*c.shown);
            // The data graph and the section share their distances.
            for (util::AxisRecord* a : {&dataAxis(), &sectionAxis()}) {
                a->startX = c.start;
                a->stepX = 500.0f;
                a->divCountX = 4;
            }
            refreshProfileWindow();
            ASSERT_EQ(sectionAxis().startX, c.start) << "zoomed";
            const win::Surface marked = capture(profileClient());
            *c.shown = false;
            refreshProfileWindow();
            const win::Surface none = capture(profileClient());
            *c.shown = true;
            // A line clipped at the frame keeps its width there.
            constexpr int kWidth = 2;
            const win::RECT f = framePixels(profileClient(), sectionAxis());
            int inside = 0, outside = 0;
            for (int y = 0; y < marked.height; ++y)
                for (int x = 0; x < marked.width; ++x) {
                    if (marked.at(x, y) == none.at(x, y)) continue;
                    const bool in = x >= f.left - kWidth && x <= f.right + kWidth &&
                                    y >= f.top - kWidth && y <= f.bottom + kWidth;
                    (in ? inside : outside) += 1;
                }
            EXPECT_GT(inside, 0) << "the marks are drawn";
            EXPECT_EQ(outside, 0) << "pixels of the marks outside the frame";
            ++*played;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        EXPECT_EQ(*played, 1);
    }
}

// Vertex 5, the first of body 2, locked to vertex 4 of body 1 by Lock This
// Vertex To Another; the box that tells it is answered.
void lockFifthToFourth(Script& s) {
    clickAside(s);
    popupItem(s, atModel(2400, -900), "Lock This Vertex To Another");
    clickVertex(s, 1600, -800);
    s.check([] { ASSERT_EQ(workingModel().IPOINT(5), 4); });
    s.answerMessageBox(win::IDOK);
}

// Vertex 5, the first of body 2, follows vertex 4 of body 1: Lock Body on
// body 2 is refused as for any other of its vertices locked outside, and
// no link changes.
TEST_F(LockModes, LockBodyRefusesABodyWhoseFirstVertexFollowsAnotherBody) {
    Script s;
    lockFifthToFourth(s);
    popupItem(s, atModel(2700, -600), "Lock Body");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "At least one vertex of this body is locked to a vertex on another body\r\n\r\n"
                  "Cannot lock body together");
        expectLinks({{5, 4}});
    });
    exitWithoutSaving(s);
    EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
}

// Vertex 5 follows vertex 4; a box holding vertex 5 alone: Lock Vertices
// Together has nothing to lock it to, says so, and leaves it following.
TEST_F(LockModes, LockVerticesTogetherOnALoneVertexSaysSoAndKeepsItsLeader) {
    Script s;
    lockFifthToFourth(s);
    boxItem(s, atModel(2300, -1000), atModel(2500, -800), "Lock Vertices Together");
    auto told = std::make_shared<bool>(false);
    s.check([told] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Box two or more vertices to lock them together");
        expectLinks({{5, 4}});
        *told = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    EXPECT_TRUE(*told);
}

// Vertex 5 follows vertex 4; a box holding vertices 5 and 6 of the second
// body: they are locked together, and vertex 5 keeps following vertex 4
// outside the box, which vertex 6 now follows too (no chain).
TEST_F(LockModes, LockVerticesTogetherKeepsTheFirstVertexsLockOutsideTheBox) {
    Script s;
    lockFifthToFourth(s);
    boxItem(s, atModel(2300, -1000), atModel(2500, -200), "Lock Vertices Together");
    auto played = std::make_shared<bool>(false);
    s.check([played] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        expectLinks({{5, 4}, {6, 4}});
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A layer whose top line is a single vertex (its closing vertices are no
// vertices of its own): Lock Body has nothing to lock and says so.
TEST_F(LockModes, LockBodyOnALayerOfOneVertexSaysThereIsNothingToLock) {
    writeRidgeWithLayer("SITE", {{2000, -1300}});
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    s.answerMessageBox(win::IDOK);
    popupItem(s, atModel(2000, -1800), "Lock Body");
    s.check([played] {
        ASSERT_EQ(workingModel().IV2(3) - workingModel().IV1(3), 4);
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{
                      "The layer has a single vertex: there is nothing to lock together"});
        expectLinks({});
        *played = true;
    });
    // Nothing changed: no question, the program ends at once.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// Vertex 1 of the first body follows vertex 4 of the same body (Lock Edge
// on its closing edge, or Lock This Vertex To Another), then the body is
// locked together: vertex 1 leads the others and follows none, and a drag
// of vertex 4 leaves vertex 1 where it was.
struct InsideLock {
    const char* what;
    void (*lock)(Script& s);
    void (*together)(Script& s);
};

void lockEdgeOfClosingEdge(Script& s) {
    popupItem(s, atModel(1300, -800), "Lock Edge");
}

void lockFirstToLastCorner(Script& s) {
    popupItem(s, atModel(1000, -800), "Lock This Vertex To Another");
    clickVertex(s, 1600, -800);
}

void lockBody(Script& s) {
    popupItem(s, atModel(1300, -500), "Lock Body");
}

void lockBoxedVertices(Script& s) {
    boxItem(s, atModel(900, -900), atModel(1700, -100), "Lock Vertices Together");
}

TEST_F(LockModes, ALockInsideABodyAndLockBodyLeaveNoCycle) {
    const InsideLock cases[] = {
        {"Lock Edge, Lock Body", lockEdgeOfClosingEdge, lockBody},
        {"Lock This Vertex To Another, Lock Body", lockFirstToLastCorner, lockBody},
        {"Lock Edge, Lock Vertices Together", lockEdgeOfClosingEdge, lockBoxedVertices},
    };
    for (const InsideLock& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        clickAside(s);
        c.lock(s);
        s.check([] { ASSERT_EQ(workingModel().IPOINT(1), 4); });
        c.together(s);
        s.check([] {
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            expectLinks({{2, 1}, {3, 1}, {4, 1}});
        });
        s.moveTo(atModel(1600, -800)).pressAt(atModel(1600, -800));
        s.moveTo(atModel(1650, -850)).moveTo(atModel(1700, -900));
        s.wait(400);
        s.releaseAt(atModel(1700, -900));
        s.check([] {
            const model::PolygonModel& m = workingModel();
            EXPECT_NEAR(m.XVRT(4), 1700.0f, 30.0f);
            EXPECT_EQ(m.XVRT(1), 1000.0f);
            EXPECT_EQ(m.ZVRT(1), -800.0f);
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
    }
}

// An edge whose ends are locked together, one following the other, is
// dragged: each vertex moves once, with its leader, so the edge keeps its
// length and the body its shape.
struct LockedEdge {
    const char* what;
    void (*lock)(Script& s);
    std::vector<Link> links;
    float pressX, pressZ;  // on the edge, between its ends
    std::vector<int> moved;
};

void lockTopEdge(Script& s) {
    popupItem(s, atModel(1300, -200), "Lock Edge");
}

void lockTopLeftToTopRight(Script& s) {
    popupItem(s, atModel(1000, -200), "Lock This Vertex To Another");
    clickVertex(s, 1600, -200);
}

TEST_F(LockModes, ADraggedEdgeMovesEachLockedVertexOnce) {
    const LockedEdge cases[] = {
        {"the end follows the start", lockTopEdge, {{3, 2}}, 1300, -200, {2, 3}},
        {"the start follows the end", lockTopLeftToTopRight, {{2, 3}}, 1300, -200, {2, 3}},
        {"the body locked to the edge's start",
         lockBody,
         {{2, 1}, {3, 1}, {4, 1}},
         1000,
         -500,
         {1, 2, 3, 4}},
    };
    const std::pair<float, float> corners[] = {
        {1000, -800}, {1000, -200}, {1600, -200}, {1600, -800}};
    for (const LockedEdge& c : cases) {
        SCOPED_TRACE(c.what);
        auto played = std::make_shared<int>(0);
        Script s;
        clickAside(s);
        c.lock(s);
        s.check([&c] { expectLinks(c.links); });
        const win::robot::Target press = atModel(c.pressX, c.pressZ);
        s.moveTo(press).pressAt(press);
        s.moveTo(atModel(c.pressX - 50, c.pressZ + 50));
        s.moveTo(atModel(c.pressX - 100, c.pressZ + 100));
        s.check([] { ASSERT_TRUE(views::viewState().DragEdge); });
        s.releaseAt(atModel(c.pressX - 100, c.pressZ + 100));
        s.check([&c, &corners, played] {
            const model::PolygonModel& m = workingModel();
            const int first = c.moved.front();
            const float dx = m.XVRT(first) - corners[first - 1].first;
            const float dz = m.ZVRT(first) - corners[first - 1].second;
            EXPECT_NEAR(dx, -100.0f, 25.0f);
            EXPECT_NEAR(dz, 100.0f, 25.0f);
            for (int v = 1; v <= 4; ++v) {
                const bool moves = std::find(c.moved.begin(), c.moved.end(), v) != c.moved.end();
                EXPECT_NEAR(m.XVRT(v) - corners[v - 1].first, moves ? dx : 0.0f, 0.01f)
                    << "vertex " << v;
                EXPECT_NEAR(m.ZVRT(v) - corners[v - 1].second, moves ? dz : 0.0f, 0.01f)
                    << "vertex " << v;
            }
            expectLinks(c.links);
            ++*played;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        EXPECT_EQ(*played, 1);
    }
}

// A lock asked for again, where it already stands, changes no link: the
// user is told so once, where the gesture tells its outcome (a box, the
// mode's prompt), and the gesture ends as it does after a lock it made.
struct Relock {
    const char* what;
    void (*lock)(Script& s);  // locks, then asks for the same lock again
    std::vector<Link> links;
    const char* dialog;  // shown after the second lock (nullptr: none)
    const char* told;
};

// Lock This Vertex To Another on vertex 5 waits while a box locks it to
// vertex 4; vertex 4 is then clicked as its leader.
void relockTheWaitingVertex(Script& s) {
    popupItem(s, atModel(2400, -900), "Lock This Vertex To Another");
    boxItem(s, atModel(1550, -950), atModel(2500, -700), "Lock Vertices Together");
    s.check([] { ASSERT_EQ(workingModel().IPOINT(5), 4); });
    s.answerMessageBox(win::IDOK);
    clickVertex(s, 1600, -800);
}

// Vertex 5 clicked twice as a follower of vertex 4.
void relockAFollower(Script& s) {
    popupItem(s, atModel(1600, -800), "Lock Other Vertices To This Vertex");
    clickVertex(s, 2400, -900);
    s.wait(600);
    clickVertex(s, 2400, -900);
}

// The pair 5 to 4 picked twice.
void relockAPair(Script& s) {
    popupItem(s, atModel(1600, -800), "Lock Pairs of Vertices Together");
    for (int k = 0; k < 2; ++k) {
        clickVertex(s, 2400, -900);
        s.wait(600);
        clickVertex(s, 1600, -800);
        s.wait(600);
    }
}

void relockAnEdge(Script& s) {
    lockTopEdge(s);
    s.answerMessageBox(win::IDOK);
    lockTopEdge(s);
}

void relockABody(Script& s) {
    lockBody(s);
    s.answerMessageBox(win::IDOK);
    lockBody(s);
}

void relockBoxedVertices(Script& s) {
    lockBoxedVertices(s);
    s.answerMessageBox(win::IDOK);
    lockBoxedVertices(s);
}

std::string toldIn(const char* dialog) {
    const win::HWND d = dialog ? dialogTitled(dialog) : nullptr;
    if (!d) return win::testing::lastMessageBox() ? win::testing::lastMessageBox()->text : "";
    const int field =
        std::string_view(dialog) == "Select Pairs to Lock" ? IDC_PAIRPROMPT : IDC_LOCKREASON;
    return win::robot::windowText(win::GetDlgItem(d, field));
}

TEST_F(LockModes, ALockAskedForAgainIsToldAndChangesNothing) {
    const Relock cases[] = {
        {"the waiting vertex's leader clicked",
         relockTheWaitingVertex,
         {{5, 4}},
         nullptr,
         "The vertex already follows that Leader"},
        {"a follower clicked again",
         relockAFollower,
         {{5, 4}},
         "Select Followers",
         "That vertex already follows this Leader!"},
        {"a pair picked again",
         relockAPair,
         {{5, 4}},
         "Select Pairs to Lock",
         "Already locked together. Ready to select Follower..."},
        {"Lock Edge again",
         relockAnEdge,
         {{3, 2}},
         nullptr,
         "The vertices of this edge are already locked together"},
        {"Lock Body again",
         relockABody,
         {{2, 1}, {3, 1}, {4, 1}},
         nullptr,
         "The body's vertices are already locked together"},
        {"Lock Vertices Together again",
         relockBoxedVertices,
         {{2, 1}, {3, 1}, {4, 1}},
         nullptr,
         "The boxed vertices are already locked together"},
    };
    for (const Relock& c : cases) {
        SCOPED_TRACE(c.what);
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        c.lock(s);
        s.check([&c, played] {
            expectLinks(c.links);
            EXPECT_EQ(toldIn(c.dialog), c.told);
            EXPECT_LE(win::testing::messageBoxes().size(), 1u) << "told more than once";
            EXPECT_EQ(dialogTitled("Select Leader"), nullptr) << "the leader mode waits on";
            if (c.dialog) {
                EXPECT_TRUE(dialogTitled(c.dialog)) << "the mode ended";
            }
            EXPECT_EQ(clickModeRunning(), c.dialog != nullptr);
            *played = true;
        });
        if (c.dialog)
            closeButton(s, c.dialog,
                        std::string_view(c.dialog) == "Select Followers" ? IDC_FOLLOWERSCLOSE
                                                                         : IDC_PAIRSCLOSE);
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
