// A dialog or box belongs to the window it was opened from: while it is up it
// is the active window with the keyboard, and once it is gone the window that
// opened it is active again, so the user's next keys reach that window.

#include <cstdlib>
#include <memory>
#include <string>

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

// The control of a dialog that had the keys when a message or a question
// opened over it has them again when that closes, so the user's next keys
// land where they were going: in the grid cell after a refused paste, on the
// button whose question was cancelled. A field refused at OK takes the keys
// itself, its text selected for the correction.
constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
constexpr int kGravity = 6;

bool hasTheKeys(win::HWND control) {
    win::HWND focus = win::GetFocus();
    return control && focus && (focus == control || win::IsChild(control, focus));
}

TEST_F(ProgramTest, TheControlThatHadTheKeysHasThemAgainAfterAMessageOrQuestion) {
    writeModelDatabase();
    auto name = std::make_shared<std::string>();
    auto row = std::make_shared<int>(0);
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([name] {
        ASSERT_TRUE(dialogTitled(kData));
        *name = win::robot::windowText(field(kData, IDC_DATASETNAME));
        win::testing::resetMessageBoxes();
    });
    // A paste with a piece that is no number, from the second station's reading.
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, kGravity, 2); });
    s.check([] { setClipboard("NaN\r\n4.5\r\n"); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] { ASSERT_TRUE(dialogTitled("Not All Data Pasted")); });
    s.key(win::VK_RETURN);
    s.check([row, played] {
        ASSERT_FALSE(dialogTitled("Not All Data Pasted"));
        ASSERT_EQ(win::GetActiveWindow(), dialogTitled(kData));
        EXPECT_TRUE(hasTheKeys(field(kData, IDC_DATAGRID)));
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        *row = g->currentRow + 1;
        EXPECT_EQ(g->currentColumn + 1, kGravity);
        ++*played;
    });
    // Shift+Tab leaves the reading for the surface column: Add To asks its
    // number there (on the "Mask?" column after it, it is refused at once).
    s.chord({win::VK_CONTROL, 'A'}).text("77").chord({win::VK_SHIFT, win::VK_TAB});
    // Add To's number question cancelled: the keys are on Add To again, and
    // Tab moves on from there.
    clickField(s, kData, IDC_ADDTO);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    clickField(s, "Get Floating Point Number", win::IDCANCEL);
    s.check([played] {
        ASSERT_FALSE(dialogTitled("Get Floating Point Number"));
        EXPECT_TRUE(hasTheKeys(field(kData, IDC_ADDTO)));
        ++*played;
    });
    clickField(s, kData, win::IDOK);
    s.check([name, row, played] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_EQ(workingProfile().PNAME.trimmed(), *name);
        ASSERT_GT(*row, 0);
        EXPECT_FLOAT_EQ(workingProfile().DAT(*row, 1), 77.0f);
        EXPECT_FLOAT_EQ(workingProfile().DAT(3, 1), *row == 3 ? 77.0f : 4.5f);
        ++*played;
    });
    // A property refused at OK takes the keys with its text selected: what
    // is typed next replaces it.
    s.check([] {
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Edit Body")); });
    typeInto(s, "Edit Body", IDC_PROPERTY, "1.2.3");
    clickField(s, "Edit Body", win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled(kLibraryMessageTitle)); });
    s.key(win::VK_RETURN);
    s.check([played] {
        ASSERT_FALSE(dialogTitled(kLibraryMessageTitle));
        EXPECT_TRUE(hasTheKeys(field("Edit Body", IDC_PROPERTY)));
        ++*played;
    });
    s.text("2.5");
    s.check([played] {
        EXPECT_EQ(win::robot::windowText(field("Edit Body", IDC_PROPERTY)), "2.5");
        ++*played;
    });
    clickField(s, "Edit Body", win::IDCANCEL);
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

}  // namespace
}  // namespace shell::test
