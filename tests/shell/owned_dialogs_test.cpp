// A dialog or box belongs to the window it was opened from: while it is up it
// is the active window with the keyboard, and once it is gone the window that
// opened it is active again, so the user's next keys reach that window.

#include <cstdlib>

#include "dialog_test_support.h"

namespace shell::test {
namespace {

constexpr const char* kMessageCaption = "Varendal Library Message";
constexpr int kMessageTextId = 0xFFFF;  // the static text of a message box

class OwnedDialogsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copyExampleSurvey(dir_);
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ProgramTest::TearDown();
    }
    // A desktop whose opener finds no viewer: it says so and fails, as
    // xdg-open does.
    void withoutViewer() {
        fs::create_directories(dir_ / "bin");
        const fs::path opener = dir_ / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                 "exit 3\n";
        fs::permissions(opener, fs::perms::owner_all);
        ::setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    std::string oldPath_;
};

bool profileHasTheKeys() {
    win::HWND focus = win::GetFocus();
    return win::GetActiveWindow() == profileFrame() && focus &&
           (focus == profileFrame() || win::IsChild(profileFrame(), focus));
}

// F10, then the letters of a menu path, as a user reaches a command from the
// keyboard of the active window.
void keysThroughMenus(Script& s, std::initializer_list<int> letters) {
    s.key(win::VK_F10);
    for (int letter : letters)
        s.key(letter);
}

// The message box now up: active, with the keyboard, and naming TEXT.
void expectActiveMessage(Script& s, const std::string& text, const std::string& shot) {
    s.check([=] {
        win::HWND box = dialogTitled(kMessageCaption);
        ASSERT_TRUE(box) << "no message box for " << text;
        EXPECT_EQ(win::GetActiveWindow(), box);
        EXPECT_TRUE(win::GetFocus() && win::IsChild(box, win::GetFocus()));
        const std::string said = win::robot::windowText(win::GetDlgItem(box, kMessageTextId));
        EXPECT_NE(said.find(text), std::string::npos) << said;
        EXPECT_TRUE(shootDialog(box, shot));
    });
    s.key(win::VK_RETURN);
    s.check([] { EXPECT_FALSE(dialogTitled(kMessageCaption)); });
}

TEST_F(OwnedDialogsTest, TheProfileWindowKeepsTheKeysAroundItsEditorsMessagesAndHelp) {
    fs::copy_file(PELK_HELP_DOCUMENT, dir_ / "pelk-gm.html");
    win::testing::setModuleFileName((dir_ / "pelk-gm").string());
    withoutViewer();
    static constexpr const char* kModel = "Edit Model Parameters";
    static constexpr const char* kBody = "Edit Body";
    Script s;
    // Line 4 from the profile list, then back up to line 3.
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME.trimmed(), "L4-Gravity"); });
    s.clickOn(profileList);
    s.key(win::VK_UP).key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Gravity");
        ASSERT_GT(profileWindow(), 0);
    });
    s.clickAt(win::robot::clientPoint(profileClient, 4, 4));
    // Edit > Model Parameters, Cancel: the keys are the profile window's
    // again, so its menus open from the keyboard.
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kModel));
        EXPECT_EQ(win::GetWindow(dialogTitled(kModel), win::GW_OWNER), profileFrame());
    });
    clickField(s, kModel, win::IDCANCEL);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kModel));
        EXPECT_TRUE(profileHasTheKeys());
    });
    keysThroughMenus(s, {'E', 'M'});
    s.check([] { ASSERT_TRUE(dialogTitled(kModel)) << "F10 E M opened nothing"; });
    s.key(win::VK_ESCAPE);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kModel));
        EXPECT_TRUE(profileHasTheKeys());
    });
    // A number that is none, refused over the body editor: the message is
    // the active window and Return closes it; the editor has the keys again.
    keysThroughMenus(s, {'E', 'B'});
    typeInto(s, "Get Integer", IDC_INTEGERVALUE, "3");
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled(kBody)); });
    typeInto(s, kBody, IDC_PROPERTY, "1.2.3");
    clickField(s, kBody, win::IDOK);
    expectActiveMessage(s, "Please enter a valid number instead of \"1.2.3\"", "owned_message");
    s.check([] {
        win::HWND body = dialogTitled(kBody);
        ASSERT_TRUE(body);
        EXPECT_EQ(win::GetActiveWindow(), body);
        // The text stays for the user to correct.
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(body, IDC_PROPERTY)), "1.2.3");
    });
    clickField(s, kBody, win::IDCANCEL);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kBody));
        EXPECT_TRUE(profileHasTheKeys());
    });
    // Help without a viewer on the desktop says so.
    chooseProfileMenu(s, "Help", "Contents");
    expectActiveMessage(s, "The help cannot be shown: no viewer could be started.",
                        "help_no_viewer");
    s.check([] { EXPECT_TRUE(profileHasTheKeys()); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
