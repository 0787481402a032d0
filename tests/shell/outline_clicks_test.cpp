// The clicks that put the points of a new outline, judged by the desktop's
// double-click rule: a double click (two presses within the double-click
// time and distance) puts one point; a click a second later beside a point
// puts a point of its own, however near; a click on a point already put
// is refused with the reason, never dropped without a word.

#include <memory>
#include <string>

#include "editing_test_support.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

std::string insertionHint() {
    return win::robot::windowText(win::GetDlgItem(insertionDialog(), IDC_INSERTIONHINT));
}

// A model point moved by DX pixels on the screen.
win::robot::Target besideModel(float x, float z, int dx) {
    return [x, z, dx] {
        win::POINT p = atModel(x, z)();
        p.x += dx;
        return p;
    };
}

TEST_F(EditingTest, EachClickOfANewOutlineIsAPointAndADoubleClickIsOne) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    const win::robot::Target first = atModel(1750, -400);
    const win::robot::Target beside = besideModel(1750, -400, 3);
    s.moveTo(first).clickAt(first);
    // A second later, three pixels beside it: another point.
    s.wait(1000);
    s.moveTo(beside).clickAt(beside);
    s.check([played] {
        ASSERT_TRUE(insertionDialog());
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 2);
        EXPECT_NE(b.X[0], b.X[1]);
        ++*played;
    });
    // A double click puts one point.
    s.wait(1000);
    const win::robot::Target third = atModel(1750, -1000);
    s.moveTo(third).doubleClickAt(third);
    s.check([played] {
        EXPECT_EQ(model::newBodyBuffer().n, 3);
        ++*played;
    });
    // A click later on a point already put is refused, and says why.
    s.wait(1000);
    s.moveTo(beside).clickAt(beside);
    s.check([played] {
        EXPECT_EQ(model::newBodyBuffer().n, 3);
        EXPECT_NE(insertionHint().find("stands there already"), std::string::npos)
            << insertionHint();
        ++*played;
    });
    // The first point's place, with enough points to close, tells how.
    s.wait(1000);
    s.moveTo(first).clickAt(first);
    s.check([played] {
        EXPECT_EQ(model::newBodyBuffer().n, 3);
        EXPECT_NE(insertionHint().find("Finish"), std::string::npos) << insertionHint();
        saveShot(profileFrame(), "outline_clicks_each_a_point.png");
        ++*played;
    });
    s.clickOn([] { return win::GetDlgItem(insertionDialog(), win::IDCANCEL); });
    s.check([] { EXPECT_FALSE(mainLoop().DigitisingBody); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

}  // namespace
}  // namespace shell::test
