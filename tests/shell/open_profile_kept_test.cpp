// A command on another profile leaves the open profile as it stands: its
// unsaved changes, a click mode waiting in its window and the points it
// holds. Only the open profile's number in the database follows a deletion.

#include "dialog_test_support.h"
#include "editing_test_support.h"

namespace shell::test {
namespace {

using win::robot::Button;

constexpr const char* kSaveQuestion = "Save Changes Dialog";

// A point of the South Line on the map.
win::robot::Target southLine() {
    return atMap(502000, 5998500);
}

// The map's menu of the South Line, and an item of it.
void southLineItem(Script& s, const std::string& item) {
    s.moveTo(southLine());
    s.check([] { ASSERT_EQ(shellSession().MapHoverProfile, 2) << "not over the South Line"; });
    s.clickAt(southLine(), Button::Right);
    s.clickMenuItem(item);
}

// The North Line open with an unsaved change (a vertex put into an edge):
// Delete Profile of the South Line asks only whether to delete it, and
// the North Line keeps its change, to be offered when it is left.
TEST_F(EditingTest, DeletingAnotherProfileKeepsTheOpenProfilesChanges) {
    writeTwoProfiles();
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1300, -200), "Insert Vertex");
    s.check([] { ASSERT_TRUE(workingProfileChanged()); });
    southLineItem(s, "Delete Profile");
    s.check([] {
        win::HWND box = dialogTitled("Proceed?");
        ASSERT_TRUE(box);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(box, IDC_PROMPT)),
                  "Delete Profile South Line from database?");
    });
    s.key(win::VK_RETURN);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kSaveQuestion));
        ASSERT_EQ(database().NPROF, 1);
        EXPECT_EQ(database().profile(1).PNAME, std::string_view("North Line"));
        EXPECT_EQ(currentProfile(), 1);
        ASSERT_TRUE(profileWindowOpen());
        EXPECT_EQ(workingModel().IV2(1), 5);
        EXPECT_EQ(database().profile(1).MODEL.IV2(1), 4);
        EXPECT_TRUE(workingProfileChanged());
        *played = true;
    });
    // Leaving the profile offers its change, and Yes stores it.
    chooseProfileMenu(s, "File", "Exit");
    s.clickOn([] { return win::GetDlgItem(dialogTitled(kSaveQuestion), IDYESBUTTON); });
    s.check([] { EXPECT_EQ(database().profile(1).MODEL.IV2(1), 5); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// The South Line open, as read and then changed: the North Line below it
// deleted, the open profile is the same one, one slot lower, with its
// change or with nothing to store (its slot moved whole).
TEST_F(EditingTest, DeletingAProfileBelowTheOpenOneKeepsItInItsNewSlot) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "as read");
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        s.moveTo(southLine()).clickAt(southLine());
        s.check([] { ASSERT_EQ(currentProfile(), 2); });
        clickAside(s);
        if (changed) popupItem(s, atModel(1300, -200), "Insert Vertex");
        s.check([] {
            shellSession().MapHitProfile = 1;
            tk::OutputWindowSelect(0);
            tk::MenuFloating(IDM_MAPPROFILE, 5000, 5000);
        });
        s.clickMenuItem("Delete Profile");
        s.key(win::VK_RETURN);
        s.check([changed, played] {
            EXPECT_FALSE(dialogTitled(kSaveQuestion));
            ASSERT_EQ(database().NPROF, 1);
            EXPECT_EQ(currentProfile(), 1);
            EXPECT_EQ(workingProfile().PNAME, std::string_view("South Line"));
            EXPECT_EQ(workingModel().IV2(1), changed ? 5 : 4);
            EXPECT_EQ(workingProfileChanged(), changed);
            *played = true;
        });
        if (changed)
            exitKeepingNothing(s);
        else
            exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
        EXPECT_TRUE(*played);
    }
}

// New Body in the North Line, two points clicked, and the South Line
// deleted (the main window's commands wait while the points do, so the
// command is given as the map's menu gives it): the insertion goes on with
// its points, which Finish makes a body of.
TEST_F(EditingTest, DeletingAnotherProfileKeepsTheOpenProfilesClickMode) {
    writeTwoProfiles();
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    for (auto [x, z] : {std::pair{1750.0f, -400.0f}, {1750.0f, -1000.0f}})
        s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
    s.check([] {
        ASSERT_EQ(model::newBodyBuffer().n, 2);
        shellSession().MapHitProfile = 2;
        deleteProfileCommand(0);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")) << "not asked"; });
    s.key(win::VK_RETURN);
    s.check([played] {
        ASSERT_EQ(database().NPROF, 1);
        EXPECT_TRUE(mainLoop().DigitisingBody);
        EXPECT_EQ(model::newBodyBuffer().n, 2);
        win::HWND d = dialogTitled("Vertex Insertion Parameters");
        EXPECT_TRUE(d && win::robot::stateOf(d).visible);
        *played = true;
    });
    s.moveTo(atModel(2250, -1000)).clickAt(atModel(2250, -1000));
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")) << "not finished"; });
    s.chord({win::VK_CONTROL, 'A'}).text("0.2").key(win::VK_RETURN);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_EQ(m.IV2(3) - m.IV1(3) + 1, 3);
    });
    exitKeepingNothing(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// Select Profile of the open profile, changed (its line takes no hover on
// the map, so its menu is opened as a right click there would open it),
// only shows it: nothing is asked and the change stays.
TEST_F(EditingTest, SelectingTheOpenProfileAgainKeepsItsChanges) {
    writeTwoProfiles();
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1300, -200), "Insert Vertex");
    s.check([] {
        shellSession().MapHitProfile = 1;
        tk::OutputWindowSelect(0);
        tk::MenuFloating(IDM_MAPPROFILE, 5000, 5000);
    });
    s.clickMenuItem("Select Profile");
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kSaveQuestion));
        ASSERT_TRUE(profileWindowOpen());
        EXPECT_EQ(currentProfile(), 1);
        EXPECT_EQ(workingModel().IV2(1), 5);
        EXPECT_TRUE(workingProfileChanged());
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
