// A click made with a slight movement of the hand is a click: a press that
// has not moved past the desktop's drag distance moves no vertex, body or
// pivot. A press that moves further drags the whole way.

#include "editing_test_support.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

using win::robot::Button;
using win::robot::Target;

// A target a few pixels beside another.
Target nudged(Target t, int dx, int dy) {
    return [t, dx, dy] {
        win::POINT p = t();
        p.x += dx;
        p.y += dy;
        return p;
    };
}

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

}  // namespace
}  // namespace shell::test
