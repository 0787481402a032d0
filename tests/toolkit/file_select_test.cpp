// The file selector in a temporary folder, the robot playing the user: the
// proposed name, the caption, the current directory afterwards, failures.

#include "toolkit/dialogs/file_select.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/robot/finder.h"
#include "toolkit/core/error_report.h"
#include "toolkit/dialogs/dialog_bind.h"
#include "window_test_support.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using win::robot::Script;

// Tests the file selector by letting a robot script play the user: each test hands the script over
// before calling the selector, and the script's checks and keys then act on the dialog the call
// has opened. The script runs against a temporary folder holding a subfolder `sub`, and the tests
// check the caption, the proposed name and the filter list. They then check what the call writes
// back into the caller's fixed-size buffer, the result `DialogInfoQuery(4)` reports, the current
// directory afterwards and any reported error. `dialog()`, `itemText()` and `field()` are the
// shared means of looking at the open dialog and at the returned buffer.
win::HWND dialog() {
    return win::robot::findTopLevelByClass("#32770");
}

// The dialog is looked up again on every call, so this reads whichever selector is open at that
// moment.
std::string itemText(int id) {
    return win::robot::windowText(win::GetDlgItem(dialog(), id));
}

// All `n` bytes are taken, NULs included, and only trailing padding is trimmed, so a returned list
// with NULs between its names compares whole.
std::string field(const char* text, std::size_t n) {
    return std::string(trimRight(std::string_view(text, n)));
}

// Records what the selector asks of the modal frame; freezing fails.
struct Frame : ModalFrame {
    void begin(win::HWND) override { log += "begin "; }
    void end(win::HWND) override { log += "end "; }
    // Mode 1 fails with 1063 and every other mode succeeds, so a test can see that the selector
    // goes on after a failed freeze.
    int freeze(int mode, int) override {
        log += "freeze" + std::to_string(mode) + " ";
        return mode == 1 ? 1063 : 0;
    }
    std::string log;
};

class FileSelectTest : public test::WindowTest {
  protected:
    // Two `.dat` files and one `.csv` file let the filter and the multiple-selection tests tell
    // the file types apart.
    void SetUp() override {
        test::WindowTest::SetUp();
        fs::create_directory(dir.file("sub"));
        std::ofstream(dir.file("sub/x.dat")) << "1";
        std::ofstream(dir.file("sub/y.dat")) << "2";
        std::ofstream(dir.file("sub/z.csv")) << "3";
    }
    test::TempDir dir;  // the current directory while the test runs
};

TEST_F(FileSelectTest, TheCurrentFolderComesBackUnlessKeepingItWasAskedAndConfirmed) {
    struct Case {
        int flags;
        bool confirm;
        bool staysInSub;
    };
    // Each case holds the flags, whether the dialog is confirmed and where the current folder
    // should end up. Only flag 8 with a confirmed choice leaves the folder in `sub`; flags 0 or 2,
    // or a cancel under flag 8, bring it back to the temporary folder.
    const Case cases[] = {{0, true, false}, {8, true, true}, {8, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        fs::current_path(dir.path());
        Script s;
        s.check([&] {
            ASSERT_TRUE(dialog());
            EXPECT_EQ(win::robot::windowText(dialog()), "Select File");
            EXPECT_EQ(itemText(win::kFolderText), dir.file("sub"));
            EXPECT_EQ(itemText(win::kFileNameEdit), "x.dat");
        });
        s.key(c.confirm ? win::VK_RETURN : win::VK_ESCAPE);
        win::robot::play(std::move(s));
        char name[256];
        putText(TextOut(name), "sub/x.dat");
        SelectFileFront("Data|*.dat|", c.flags, TextOut(name));
        // On confirm the query gives 1 and the buffer holds the full path; on cancel it gives 0
        // and the proposed relative name is left as it was.
        EXPECT_EQ(DialogInfoQuery(4), c.confirm ? 1 : 0) << c.flags;
        EXPECT_EQ(field(name, sizeof name), c.confirm ? dir.file("sub/x.dat") : "sub/x.dat");
        EXPECT_EQ(fs::current_path(),
                  c.staysInSub ? fs::path(dir.file("sub")) : fs::path(dir.path()))
            << c.flags << c.confirm;
        EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    }
}

// A failure inside the selector's wait (here: no input is left) leaves the
// selector through the exception: its window goes with it, and the window
// that opened it is enabled and active again.
TEST_F(FileSelectTest, AnExceptionLeavingTheSelectorTakesItsWindowAlong) {
    DialogManagerBind();  // the modal frame around the selector, as at start-up
    openRoot();
    win::SetFocus(slot(0).client);
    // The script checks but presses no key, so the selector's wait runs out of input and throws.
    Script s;
    s.check([] { ASSERT_TRUE(dialog()); });
    win::robot::play(std::move(s));
    char name[256];
    putText(TextOut(name), "sub/x.dat");
    EXPECT_THROW(SelectFileFront("Data|*.dat|", 0, TextOut(name)), win::IdleWithoutInput);
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(win::IsWindowEnabled(slot(0).frame));
    EXPECT_EQ(win::GetActiveWindow(), slot(0).frame);
}

TEST_F(FileSelectTest, TitleFilterIndexAndAPlainNameOpenInTheCurrentFolder) {
    fs::current_path(dir.file("sub"));
    Script s;
    s.check([&] {
        EXPECT_EQ(win::robot::windowText(dialog()), "Load Data");
        EXPECT_EQ(itemText(win::kFolderText), dir.file("sub"));
        win::HWND combo = win::GetDlgItem(dialog(), win::kFilterCombo);
        EXPECT_EQ(win::SendMessageA(combo, win::CB_GETCOUNT, 0, 0), 2);
        // The filter string has two pairs and a blank tail, which adds no item; option 2 picks the
        // second filter, which is combo index 1.
        EXPECT_EQ(win::SendMessageA(combo, win::CB_GETCURSEL, 0, 0), 1);  // index 2 shown first
    });
    s.chord({win::VK_CONTROL, 'A'}).text("z.csv").key(win::VK_RETURN);
    win::robot::play(std::move(s));
    char name[256];
    putText(TextOut(name), "x.dat");
    int option = 2;
    SelectFileFront("CSV Files|*.csv|All Files|*.*|      ", 128, TextOut(name), "Load Data",
                    &option);
    EXPECT_EQ(field(name, sizeof name), dir.file("sub/z.csv"));
    EXPECT_EQ(option, 2);

    // A blank filter shows no filter at all.
    Script t;
    t.check([] {
        EXPECT_EQ(
            win::SendMessageA(win::GetDlgItem(dialog(), win::kFilterCombo), win::CB_GETCOUNT, 0, 0),
            0);
    });
    t.key(win::VK_ESCAPE);
    win::robot::play(std::move(t));
    SelectFileFront("   ", 0, TextOut(name));
    EXPECT_EQ(DialogInfoQuery(4), 0);
}

// Flag 16 allows several names; the buffer then holds the folder, then each name, with a NUL
// before each.
TEST_F(FileSelectTest, SeveralFilesComeBackAsFolderAndNamesBetweenNuls) {
    Script s;
    s.chord({win::VK_CONTROL, 'A'}).text("\"x.dat\" \"y.dat\"").key(win::VK_RETURN);
    win::robot::play(std::move(s));
    char name[256];
    putText(TextOut(name), dir.file("sub") + "/");
    SelectFileFront("Data|*.dat|", 16, TextOut(name));
    ASSERT_EQ(DialogInfoQuery(4), 1);
    // The length is given because the literal contains NULs and would otherwise end at the first
    // one.
    const std::string expected = dir.file("sub") + std::string("\0x.dat\0y.dat", 12);
    EXPECT_EQ(field(name, sizeof name), expected);
}

TEST_F(FileSelectTest, APlatformFailureIsReportedAndAFailedFreezeDoesNotStopTheDialog) {
    Frame frame;
    seams().modalFrame = &frame;
    Script s;
    s.check([] { ASSERT_TRUE(dialog()); });
    s.key(win::VK_RETURN);
    win::robot::play(std::move(s));
    // The chosen path does not fit the caller's 12 characters.
    char name[12];
    putText(TextOut(name), "sub/x.dat");
    SelectFileFront("", 0, TextOut(name));
    EXPECT_EQ(DialogInfoQuery(4), 0);
    // The path does not fit the 12-character buffer, so the call reports error 1004 from
    // `FileSelect` and leaves the buffer unchanged.
    EXPECT_EQ(toolkitState().LastErrorNumber, 1004);
    EXPECT_EQ(toolkitState().LastErrorRoutine, "FileSelect");
    EXPECT_EQ(field(name, sizeof name), "sub/x.dat");
    EXPECT_EQ(frame.log, "freeze1 begin end freeze0 ");
    EXPECT_EQ(fs::current_path(), fs::path(dir.path()));
}

TEST_F(FileSelectTest, TheChoiceForTheFileLayerIsThePathOrNothing) {
    Script s;
    // Two selector calls use this one script in turn: the first is confirmed with Return, and the
    // second is cancelled with Escape.
    s.key(win::VK_RETURN);
    s.check([] {});
    s.key(win::VK_ESCAPE);
    win::robot::play(std::move(s));
    const std::string proposed = dir.file("sub/y.dat");
    EXPECT_EQ(SelectFileChoice("Data|*.dat|", 42, proposed, "Open"), proposed);
    EXPECT_EQ(SelectFileChoice("Data|*.dat|", 42, proposed, "Open"), std::nullopt);
}

}  // namespace
}  // namespace tk
