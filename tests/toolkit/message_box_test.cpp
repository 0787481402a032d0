/*
 * Tests MsgBox and AbnormalExit against a fake message box that records each box's style, owner,
 * text and caption and returns queued answers. MsgBox turns a button-set number and a
 * default-button number into a box style, and an icon number into an icon style; it stores the
 * answer as 0, 1 or 2 in MessageBoxResult. It runs between the calls of a modal frame, which a
 * logging fake stands in for through seams(). A failed box stores -1 and error 1004, and
 * AbnormalExit shows a box with the exit code before ending the process.
 */
#include "toolkit/core/message_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core_test_support.h"
#include "platform/robot/finder.h"
#include "platform/robot/robot.h"
#include "platform/window/presenter.h"
#include "toolkit/core/error_report.h"

namespace tk {
namespace {

class MsgBoxTest : public test::CoreTest {};

// The frame logs its calls in order; begin logs "begin?" when handed anything but its own owner
// handle, so the log also shows that MsgBox passes that handle back.
struct Frame : ModalFrame {
    win::HWND owner() override { return reinterpret_cast<win::HWND>(0x1234); }
    void begin(win::HWND o) override { log += o == owner() ? "begin " : "begin? "; }
    void end(win::HWND) override { log += "end "; }
    int freeze(int mode, int) override {
        log += "freeze" + std::to_string(mode) + " ";
        return 0;
    }
    std::string log;
};

TEST_F(MsgBoxTest, DefaultButtonFollowsEachSet) {
    struct Case {
        int buttons, defaultButton;
        win::UINT style;
        int result;  // the default button's answer
    };
    // Default numbers outside a set's range still pick a button: 3 picks Cancel in OK/Cancel
    // (answer 0), 7 picks the third of Yes/No/Cancel, and set 9 is shown as a plain OK box.
    const Case cases[] = {
        {0, 2, win::MB_OK, 1},
        {1, 1, win::MB_OKCANCEL, 1},
        {1, 3, win::MB_OKCANCEL | win::MB_DEFBUTTON2, 0},
        {3, 2, win::MB_YESNO | win::MB_DEFBUTTON2, 2},
        {4, 2, win::MB_YESNOCANCEL | win::MB_DEFBUTTON2, 2},
        {4, 7, win::MB_YESNOCANCEL | win::MB_DEFBUTTON3, 0},
        {5, 1, win::MB_ABORTRETRYIGNORE | win::MB_DEFBUTTON2, 1},  // Retry
        {5, 2, win::MB_ABORTRETRYIGNORE, 2},                       // Abort
        {5, 3, win::MB_ABORTRETRYIGNORE | win::MB_DEFBUTTON3, 0},  // Ignore
        {9, 3, win::MB_OK, 1},
    };
    for (const auto& c : cases) {
        // No answer is queued, so the fake box returns its default button, and MessageBoxResult
        // holds that button's answer.
        MsgBox(c.buttons, 0, c.defaultButton, "text", "caption");
        EXPECT_EQ(win::testing::lastMessageBox()->style, c.style) << c.buttons << c.defaultButton;
        EXPECT_EQ(toolkitState().MessageBoxResult, c.result) << c.buttons << c.defaultButton;
    }
}

TEST_F(MsgBoxTest, AnswersAndIconsMapToResults) {
    struct Case {
        int icon;
        win::UINT iconStyle;
        int answer, result;
    };
    // Retry and Yes give 1, Abort and No give 2, Ignore and Cancel give 0; icon numbers 5 and 0
    // add no icon style.
    const Case cases[] = {
        {1, win::MB_ICONSTOP, win::IDRETRY, 1},
        {2, win::MB_ICONQUESTION, win::IDABORT, 2},
        {3, win::MB_ICONEXCLAMATION, win::IDIGNORE, 0},
        {4, win::MB_ICONINFORMATION, win::IDYES, 1},
        {5, 0, win::IDNO, 2},
        {0, 0, win::IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        win::testing::queueMessageBoxAnswer(c.answer);
        // Trailing blanks of the text and caption are dropped before the box shows them.
        MsgBox(5, c.icon, 1, "text   ", "caption  ");
        auto box = win::testing::lastMessageBox();
        EXPECT_EQ(box->style & win::MB_ICONMASK, c.iconStyle);
        EXPECT_EQ(box->text, "text");
        EXPECT_EQ(box->caption, "caption");
        EXPECT_EQ(toolkitState().MessageBoxResult, c.result);
    }
}

TEST_F(MsgBoxTest, RunsInsideTheModalFrameAndClearsTheChangedField) {
    Frame frame;
    seams().modalFrame = &frame;
    toolkitState().LastDialogChangedField = 5;
    // The expected log is freeze with mode 1, begin, end, then freeze with mode 0, so the frame is
    // frozen around the whole box.
    MsgBox(0, 4, 1, "hello", "Varendal Library Message");
    EXPECT_EQ(frame.log, "freeze1 begin end freeze0 ");
    EXPECT_EQ(win::testing::lastMessageBox()->owner, frame.owner());
    EXPECT_EQ(toolkitState().LastDialogChangedField, 0);
}

// A box whose wait is left by an exception (here: no input is left) still
// ends its frame and repaints the windows, and its window goes.
TEST_F(MsgBoxTest, ABoxLeftByAnExceptionEndsItsFrameAndGoes) {
    Frame frame;
    seams().modalFrame = &frame;
    // The script checks that the box window exists while MsgBox waits; when the script runs out,
    // the wait throws IdleWithoutInput.
    win::robot::play(win::robot::Script().check(
        [] { ASSERT_TRUE(win::robot::findTopLevelByTitle("caption")); }));
    EXPECT_THROW(MsgBox(0, 4, 1, "text", "caption"), win::IdleWithoutInput);
    EXPECT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(frame.log, "freeze1 begin end freeze0 ");
    EXPECT_FALSE(win::robot::findTopLevelByTitle("caption"));
}

TEST_F(MsgBoxTest, FailedBoxStoresMinusOneAndReports1004) {
    // The preset 1 shows that the -1 read afterwards was written by the failed box.
    toolkitState().MessageBoxResult = 1;
    win::testing::queueMessageBoxAnswer(0);
    MsgBox(3, 2, 1, "q", "c");
    EXPECT_EQ(toolkitState().MessageBoxResult, -1);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1004);
    EXPECT_EQ(toolkitState().LastErrorRoutine, "MsgBox");
}

// Runs at process exit inside EXPECT_EXIT's child and writes the last box's caption and text to
// stderr, where the expected pattern matches them.
void printLastBox() {
    if (auto box = win::testing::lastMessageBox())
        std::fprintf(stderr, "[%s|%s]", box->caption.c_str(), box->text.c_str());
}

TEST_F(MsgBoxTest, AbnormalExitShowsTheCodeAndEnds) {
    EXPECT_EXIT(
        {
            std::atexit(printLastBox);
            AbnormalExit("Failed to execute program", 2);
        },
        ::testing::ExitedWithCode(2),
        "\\[Veraziderad\\|Abnormal exit \\(code 2\\) : Failed to execute program\\]");
}

// A blank message shows no box, so stderr stays empty, and the process still exits with the given
// code.
TEST_F(MsgBoxTest, AbnormalExitWithABlankMessageEndsSilently) {
    EXPECT_EXIT(
        {
            std::atexit(printLastBox);
            AbnormalExit("   ", 5);
        },
        ::testing::ExitedWithCode(5), "^$");
}

}  // namespace
}  // namespace tk
