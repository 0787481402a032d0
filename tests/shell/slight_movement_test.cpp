// A click made with a slight movement of the hand is a click: a press that
// has not moved past the desktop's drag distance moves no vertex, body or
// pivot. A press that moves further drags the whole way, and is a drag
// however soon it is let go: never a click, nor a click mode's click.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing_test_support.h"
#include "model/session_state.h"
#include "platform/robot/finder.h"
#include "shell/shell_state.h"

namespace shell::test {
namespace {

using win::robot::Button;
using win::robot::Target;

// A press at `where`, the pointer moved by (dx, dy) pixels, and a quick
// release there.
void shakyClick(Script& s, Target where, int dx, int dy, Button b = Button::Left) {
    s.moveTo(where).pressAt(where, b);
    s.moveTo(nudged(where, dx / 2, dy / 2)).moveTo(nudged(where, dx, dy));
    s.wait(100);
    s.releaseAt(nudged(where, dx, dy), b);
}

void expectSameShape(const model::PolygonModel& a, const model::PolygonModel& b) {
    ASSERT_EQ(a.vertexCount(), b.vertexCount());
    for (int v = 1; v <= a.vertexCount(); ++v) {
        EXPECT_EQ(a.XVRT(v), b.XVRT(v)) << "vertex " << v;
        EXPECT_EQ(a.ZVRT(v), b.ZVRT(v)) << "vertex " << v;
    }
}

// Corner (1600, -200) is vertex 3 of the first body.
TEST_F(EditingTest, AClickWithASlightMovementMovesNothing) {
    writeRidgeDatabase("SITE");
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([before] { *before = workingModel(); });
    // A right click opens the corner's menu and leaves the body where it was.
    shakyClick(s, atModel(1600, -200), 4, -4, Button::Right);
    s.clickMenuItem("Cancel");
    // A left click shows the corner and leaves it where it was.
    s.answerMessageBox(win::IDOK);
    shakyClick(s, atModel(1600, -200), -3, 4);
    s.check([before] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_NE(win::testing::lastMessageBox()->text.find("1600"), std::string::npos)
            << win::testing::lastMessageBox()->text;
        expectSameShape(workingModel(), *before);
        EXPECT_FALSE(views::viewState().dragging());
        EXPECT_FALSE(workingProfileChanged());
    });
    // A pivot clicked stays where it was set.
    popupItem(s, atModel(1300, -500), "Set Pivot Location");
    auto pivot = std::make_shared<std::pair<float, float>>();
    s.check([pivot] {
        const model::PolygonModel& m = workingModel();
        ASSERT_LT(m.XPIVOT(1), 1.0E10f);
        *pivot = {m.XPIVOT(1), m.ZPIVOT(1)};
    });
    s.moveTo(atModel(1300, -500));
    s.check([] { ASSERT_EQ(pointerState().model.HitPivot, 1); });
    shakyClick(s, atModel(1300, -500), 3, 3);
    s.check([pivot] {
        EXPECT_EQ(workingModel().XPIVOT(1), pivot->first);
        EXPECT_EQ(workingModel().ZPIVOT(1), pivot->second);
    });
    // While digitising, a click on the corner snaps to it as it is.
    popupItem(s, atModel(2000, -1100), "New Body");
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_SNAPLOCK); });
    shakyClick(s, atModel(1600, -200), 4, 4);
    s.check([before] {
        expectSameShape(workingModel(), *before);
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 1);
        EXPECT_EQ(b.X[0], 1600.0f);
        EXPECT_EQ(b.Z[0], -200.0f);
        EXPECT_EQ(b.leader[0], 3);
    });
    s.clickOn([] {
        return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), win::IDCANCEL);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Past the drag distance the press drags: a right press on the corner held
// and moved 12 pixels moves the body by the whole way from the press, the
// pixels within the drag distance included.
TEST_F(EditingTest, APressMovedPastTheDragDistanceDragsTheWholeWay) {
    writeRidgeDatabase("SITE");
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([before] { *before = workingModel(); });
    const Target corner = atModel(1600, -200);
    s.moveTo(corner).pressAt(corner, Button::Right);
    for (int dx : {3, 6, 12})
        s.moveTo(nudged(corner, dx, 0));
    s.wait(400);
    s.releaseAt(nudged(corner, 12, 0), Button::Right);
    s.check([before] {
        const model::PolygonModel& m = workingModel();
        const float dx = m.XVRT(3) - before->XVRT(3);
        // Twelve pixels of a 4000 m section some 700 pixels wide.
        EXPECT_GT(dx, 55.0f);
        EXPECT_LT(dx, 80.0f);
        for (int v = 1; v <= 4; ++v)
            EXPECT_NEAR(m.XVRT(v) - before->XVRT(v), dx, 0.01f) << "vertex " << v;
        EXPECT_EQ(m.ZVRT(3), before->ZVRT(3));
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A press carried from FROM to TO and let go there 150 ms after it, well
// within the click time.
void quickCarry(Script& s, Target from, Target to, Button b) {
    s.moveTo(from).pressAt(from, b);
    s.moveTo(to).moveTo(to);
    s.wait(150);
    s.releaseAt(to, b);
}

// After the carry: no record box, no pop-up menu, and the mode's state as
// the case expects.
struct QuickCarry {
    const char* what;
    std::function<void(Script&)> before;  // the click mode started, or nothing
    Target from, to;
    Button button;
    std::function<void()> expect;
    std::function<void(Script&)> after;  // the mode closed, or nothing
    bool changed;  // the carry moved something: Exit asks to save
};

void nothing(Script&) {}

void closeWith(Script& s, const char* dialog, int id) {
    s.clickOn([dialog, id] { return win::GetDlgItem(dialogTitled(dialog), id); });
}

// Vertices of the ridge: body 1 is 1 (1000, -800), 2 (1000, -200),
// 3 (1600, -200), 4 (1600, -800); body 2 is 5 (2400, -900), 6 (2400, -300),
// 7 (3000, -300), 8 (3000, -900).
void expectAt(int v, float x, float z) {
    EXPECT_NEAR(workingModel().XVRT(v), x, 30.0f) << "vertex " << v;
    EXPECT_NEAR(workingModel().ZVRT(v), z, 30.0f) << "vertex " << v;
}

void expectNoOutline() {
    EXPECT_EQ(model::newBodyBuffer().n, 0) << "a point digitised where nobody clicked";
    EXPECT_EQ(workingModel().vertexCount(), 8);
}

class QuickCarryTest : public EditingTest {
  protected:
    // Each case on the ridge as written, in a run of its own.
    void runQuickCarries(const std::vector<QuickCarry>& cases);
};

void QuickCarryTest::runQuickCarries(const std::vector<QuickCarry>& cases) {
    for (const QuickCarry& c : cases) {
        Script s;
        clickAside(s);
        answerEveryBoxFromHere(s);
        c.before(s);
        quickCarry(s, c.from, c.to, c.button);
        auto played = std::make_shared<bool>(false);
        s.check([c, played] {
            SCOPED_TRACE(c.what);
            EXPECT_TRUE(win::testing::messageBoxes().empty())
                << win::testing::lastMessageBox()->text;
            EXPECT_TRUE(win::robot::openPopupMenus().empty()) << "a pop-up menu opened";
            EXPECT_FALSE(views::viewState().dragging());
            c.expect();
            *played = true;
        });
        c.after(s);
        if (c.changed)
            exitWithoutSaving(s);
        else
            chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s)), 0) << c.what;
        EXPECT_TRUE(*played) << c.what;
    }
}

// Whatever the press took, carried 300 m and let go quickly is dragged, not
// clicked: no record box of the vertex or the station, no pop-up menu.
TEST_F(QuickCarryTest, APressCarriedAwayQuicklyIsADragNotAClick) {
    const std::vector<QuickCarry> cases = {
        {"a vertex, left button", nothing, atModel(1600, -200), atModel(1900, -200),
         Button::Left, [] { expectAt(3, 1900, -200); expectAt(2, 1000, -200); }, nothing,
         true},
        {"a body, right button", nothing, atModel(1600, -200), atModel(1900, -200),
         Button::Right, [] { expectAt(3, 1900, -200); expectAt(2, 1300, -200); }, nothing,
         true},
        {"an edge, right button", nothing, atModel(1300, -200), atModel(1300, -500),
         Button::Right, [] { expectAt(2, 1000, -200); }, nothing, false},
        {"a station, left button", nothing, atStation(21), atData(2300, 0.5f), Button::Left,
         [] {}, nothing, false},
        {"the background, right button", nothing, atModel(2000, -1100), atModel(2300, -1300),
         Button::Right, [] { EXPECT_FALSE(shellSession().RubberBoxShown); }, nothing, false},
    };
    runQuickCarries(cases);
}

// In a click mode a quick drag is a drag too: not a digitised point, a
// vertex put into an edge, a follower, a leader or a pair's follower.
TEST_F(QuickCarryTest, AQuickDragIsNeverAClickModesClick) {
    auto startMode = [](float x, float z, const char* item) {
        return [x, z, item](Script& s) { popupItem(s, atModel(x, z), item); };
    };
    const auto insertion = [](Script& s) {
        closeWith(s, "Vertex Insertion Parameters", win::IDCANCEL);
    };
    const std::vector<QuickCarry> cases = {
        {"New Body, a corner", startMode(2000, -1100, "New Body"), atModel(1600, -200),
         atModel(1900, -200), Button::Left,
         [] {
             EXPECT_TRUE(mainLoop().DigitisingBody);
             EXPECT_EQ(model::newBodyBuffer().n, 0) << "a point digitised where nobody clicked";
             expectAt(3, 1900, -200);
         },
         insertion, true},
        {"New Body, an edge", startMode(2000, -1100, "New Body"), atModel(1300, -200),
         atModel(1300, -500), Button::Left, expectNoOutline, insertion, false},
        {"Lock Other Vertices To This Vertex",
         startMode(1600, -200, "Lock Other Vertices To This Vertex"), atModel(2400, -300),
         atModel(2500, -300), Button::Left,
         [] {
             EXPECT_TRUE(mainLoop().LeaderLockMode);
             EXPECT_EQ(workingModel().IPOINT(6), 6) << "a follower nobody asked for";
             expectAt(6, 2500, -300);
         },
         [](Script& s) { closeWith(s, "Select Followers", IDC_FOLLOWERSCLOSE); }, true},
        {"Lock This Vertex To Another", startMode(3000, -300, "Lock This Vertex To Another"),
         atModel(1000, -200), atModel(1100, -200), Button::Left,
         [] {
             EXPECT_TRUE(mainLoop().FollowerLockMode);
             EXPECT_EQ(workingModel().IPOINT(7), 7) << "a leader nobody asked for";
         },
         [](Script& s) { closeWith(s, "Select Leader", win::IDCANCEL); }, true},
        {"Lock Pairs of Vertices Together",
         startMode(1000, -800, "Lock Pairs of Vertices Together"), atModel(3000, -300),
         atModel(3000, -400), Button::Left,
         [] {
             EXPECT_FALSE(editState().PairRubberLine) << "a follower nobody picked";
             EXPECT_TRUE(editState().PairExpectFollower);
         },
         [](Script& s) { closeWith(s, "Select Pairs to Lock", IDC_PAIRSCLOSE); }, true},
    };
    runQuickCarries(cases);
}

}  // namespace
}  // namespace shell::test
