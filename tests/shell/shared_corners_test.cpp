// Bodies meeting at corners, as blocks do: a pick where their vertices stand
// together takes the body meant, a split says at once when it leaves the
// model failing the check, and a split's copy of a freed end is fitted with
// it, not beside it.

#include <cstdio>
#include <memory>
#include <string>

#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "shell/pointer_state.h"

namespace shell::test {
namespace {

using win::robot::Button;

constexpr const char* kSplitPrompt = "Click on second vertex to split";

// The read-out of a vertex names its body first.
std::string readoutOfBody(int body) {
    char head[32];
    std::snprintf(head, sizeof head, "Body: %7d", body);
    return head;
}

// The screen point `dx`, `dy` pixels from a point of the section.
win::robot::Target besideModel(float x, float z, int dx, int dy) {
    return [x, z, dx, dy] {
        const win::POINT p = atModel(x, z)();
        return win::POINT{p.x + dx, p.y + dy};
    };
}

// Beside the upper corner the blocks share, two pixels inside one block or
// the other: the pop-up and the read-out are of that block's own vertex.
// On the corner's own pixel the leader is taken, as before.
TEST_F(EditingTest, APickAtACornerBlocksShareTakesTheBlockThePointerIsIn) {
    struct Case {
        const char* place;
        int dx, dy;
        int body, vertex, menu;
    };
    const Case cases[] = {
        {"inside block 1", -2, 2, 1, 3, IDM_LEADER},
        {"inside block 2", 2, 2, 2, 6, IDM_FOLLOWER},
        {"on the corner", 0, 0, 1, 3, IDM_LEADER},
    };
    writeLockedBlocks();
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const Case& c : cases) {
        const win::robot::Target at = besideModel(1600, -200, c.dx, c.dy);
        s.moveTo(at).clickAt(at, Button::Right);
        s.check([c] {
            EXPECT_EQ(pointerState().PopupMenu, c.menu) << c.place;
            EXPECT_EQ(shellSession().PopupBody, c.body) << c.place;
            EXPECT_EQ(pointerState().PopupVertex, c.vertex) << c.place;
        });
        s.key(win::VK_ESCAPE);
        clickAside(s);
        s.answerMessageBox(win::IDOK);
        s.moveTo(at).clickAt(at);
        s.check([c, played] {
            ASSERT_TRUE(win::testing::lastMessageBox()) << c.place;
            EXPECT_EQ(win::testing::lastMessageBox()->text.rfind(readoutOfBody(c.body), 0), 0u)
                << c.place << ": " << win::testing::lastMessageBox()->text;
            ++*played;
        });
    }
    // Dragged from inside block 2, the shared corner moves with both blocks:
    // block 2's corner is not torn from the corner it follows.
    s.moveTo(besideModel(1600, -200, 2, 2)).pressAt(besideModel(1600, -200, 2, 2));
    s.moveTo(atModel(1640, -240)).moveTo(atModel(1660, -260));
    s.wait(400);
    s.releaseAt(atModel(1660, -260));
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        EXPECT_NEAR(m.XVRT(3), 1650.0f, 30.0f);
        EXPECT_EQ(m.XVRT(6), m.XVRT(3));
        EXPECT_EQ(m.ZVRT(6), m.ZVRT(3));
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

// Split Body on block 2's lower right corner, then its upper left corner,
// where block 1's corner leads it: block 2 is split along its diagonal.
TEST_F(EditingTest, ASplitToACornerAnotherBlockLeadsSplitsTheBlockMeant) {
    writeLockedBlocks();
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2200, -800), "Split Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kSplitPrompt)); });
    s.moveTo(atModel(1900, -500)).moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_FALSE(shellSession().SplitBodyMode);
        // Block 1 is whole; block 2 keeps its lower left half, and the new
        // body is its upper right half, from its upper left corner on.
        EXPECT_EQ(m.IV2(1) - m.IV1(1) + 1, 4);
        EXPECT_EQ(m.IV2(2) - m.IV1(2) + 1, 3);
        EXPECT_EQ(m.IV2(3) - m.IV1(3) + 1, 3);
        EXPECT_EQ(m.XVRT(m.IV1(3)), 1600.0f);
        EXPECT_EQ(m.ZVRT(m.IV1(3)), -200.0f);
        EXPECT_EQ(m.XVRT(m.IV2(3)), 2200.0f);
        EXPECT_FALSE(model::LBADMODEL(m));
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A 1000 m block under 1000-2000 m with a 200 m body nested in it on its
// diagonal; Split Body from the block's upper right corner to its lower left
// one cuts through two corners of the nested body, which then lies in both
// halves. The split stands as made and says so at once, once.
Script splitAcrossANestedBody(const BodyOutline& nested, std::shared_ptr<bool> played) {
    writeProfiles("SITE", {[nested](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -1200, 2000, -200), nested});
                  }});
    Script s;
    clickAside(s);
    s.check([] { ASSERT_FALSE(model::LBADMODEL(workingModel())); });
    popupItem(s, atModel(2000, -200), "Split Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kSplitPrompt)); });
    s.answerMessageBox(win::IDOK);
    s.moveTo(atModel(1500, -700)).moveTo(atModel(1000, -1200)).clickAt(atModel(1000, -1200));
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_FALSE(shellSession().SplitBodyMode);
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text.rfind(
                      "The model as split fails the model check: ", 0),
                  0u)
            << win::testing::lastMessageBox()->text;
        EXPECT_TRUE(model::sessionState().BadModel);
        *played = true;
    });
    exitWithoutSaving(s);
    return s;
}

// Two corners of the nested body stand inside the halves, one in each.
TEST_F(EditingTest, ASplitLeavingANestedBodyAcrossTheCutSaysSoAtOnce) {
    auto played = std::make_shared<bool>(false);
    EXPECT_EQ(run("pelk-gm SITE.TQM",
                  splitAcrossANestedBody(box(1400, -800, 1600, -600), played)),
              0);
    EXPECT_TRUE(*played);
}

// The nested body fills the block's lower left corner: its corners all stand
// on the halves' edges and corners, none inside either, and only their
// areas show the overlap.
TEST_F(EditingTest, ASplitLeavingACornerBodyAcrossTheCutSaysSoAtOnce) {
    auto played = std::make_shared<bool>(false);
    EXPECT_EQ(run("pelk-gm SITE.TQM",
                  splitAcrossANestedBody(box(1000, -1200, 1200, -1000), played)),
              0);
    EXPECT_TRUE(*played);
}

// A corner freed in X from its pop-up, then made an end of a split: the
// new half's copy follows it and is not free itself, so Single Iteration
// fits the corner without a word about locks, and the copy stays on it.
TEST_F(EditingTest, AFreedCornerMadeAnEndOfASplitIsFittedWithoutALockComplaint) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1000, -800), "Free X Movement");
    popupItem(s, atModel(1000, -800), "Split Body");
    s.moveTo(atModel(1300, -500)).moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        // The new half is the copies of vertices 1, 2 and 3, from vertex 8.
        ASSERT_EQ(m.IPOINT(8), 1);
        EXPECT_TRUE(m.LXFIX(1));
        EXPECT_FALSE(m.LXFIX(8) || m.LZFIX(8));
        EXPECT_TRUE(win::testing::messageBoxes().empty());
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([played] {
        const model::PolygonModel& m = workingModel();
        for (const auto& box : win::testing::messageBoxes())
            EXPECT_EQ(box.text.find("MUST NOT BE FREE"), std::string::npos) << box.text;
        EXPECT_TRUE(m.LXFIX(1));
        EXPECT_EQ(m.XVRT(8), m.XVRT(1));
        EXPECT_EQ(m.ZVRT(8), m.ZVRT(1));
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
