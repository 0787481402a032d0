/*
 * Tests how the toolkit reports library errors. ReportLibraryError always stores the error number
 * in toolkitState(). Depending on the mode set by SetErrorReportMode, it also builds a report line
 * and sends it to the status bar (mode 3), standard output (1), a debug file under XDG_STATE_HOME
 * (2) or an OK/Cancel box (4); the fixture's starting mode only records the number. The reportText
 * helper captures the mode-3 status text through a seam so that each composed line can be compared
 * exactly.
 */
#include "toolkit/core/error_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/kernel/errors.h"
#include "toolkit/core/message_box.h"

namespace tk {
namespace {

using test::CoreTest;

class ErrorReportTest : public CoreTest {
  protected:
    // The text that mode 3 hands to the status bar: the composed report.
    std::string reportText(int code, std::string_view name) {
        // The seam's lambda holds `shown` by reference, so the seam is cleared before returning;
        // otherwise a later report would write through a dangling reference.
        std::vector<std::string> shown;
        seams().rootStatusText = [&](std::string_view t) { shown.emplace_back(t); };
        SetErrorReportMode(3);
        ReportLibraryError(code, name);
        seams().rootStatusText = nullptr;
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? std::string() : shown.front();
    }
};

TEST_F(ErrorReportTest, SilentModeOnlyRecordsTheNumber) {
    ReportLibraryError(1003, "WindowCloseChild");
    EXPECT_EQ(toolkitState().LastErrorNumber, 1003);
    EXPECT_TRUE(win::testing::messageBoxes().empty());
}

TEST_F(ErrorReportTest, ComposesPrefixNumberAndText) {
    struct Case {
        int code;
        std::string name;
        std::string expected;
    };
    // The prefix is "Internal routine:" for names starting "yy" or "XX", but not "Yy". The number
    // is right-aligned in four places, so 10 becomes "  10" and 12345 becomes "****". Codes 0 and
    // 6 have no text after the colon.
    const Case cases[] = {
        {1003, "WindowCloseChild", "Routine:WindowCloseChild Error=1003:Invalid window handle"},
        {10, "yyFind", "Internal routine:yyFind Error=  10:No substring found"},
        {10, "XXWIN", "Internal routine:XXWIN Error=  10:No substring found"},
        {10, "Yyfind", "Routine:Yyfind Error=  10:No substring found"},
        {0, "StrToReal", "Routine:StrToReal Error=   0:"},
        {6, "StrToReal", "Routine:StrToReal Error=   6:"},
        {12345, "Big", "Routine:Big Error=****:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportText(c.code, c.name), c.expected) << c.name;
}

// Category 1 gives only the library text. Category 2 appends ": " and the system text for
// FileOsErrorCode.
TEST_F(ErrorReportTest, FileErrorsGetTheSystemTextOnlyInCategoryTwo) {
    toolkitState().FileOsErrorCode = static_cast<int>(win::ERROR_ACCESS_DENIED);
    toolkitState().ErrorCategory = 1;
    EXPECT_EQ(reportText(2, "BinFileRead"),
              "Routine:BinFileRead Error=   2:Error reading/writing file or device");
    toolkitState().ErrorCategory = 2;
    EXPECT_EQ(reportText(2, "BinFileRead"),
              "Routine:BinFileRead Error=   2:Error reading/writing file or device: " +
                  win::systemErrorText(win::ERROR_ACCESS_DENIED));
    EXPECT_FALSE(win::systemErrorText(win::ERROR_ACCESS_DENIED).empty());
}

// OsErrorCode -3 is zlib's data-error code, so the zlib detail is added to 1044. A system code
// adds the system text to 13 instead.
TEST_F(ErrorReportTest, OsAndZlibDetails) {
    toolkitState().OsErrorCode = -3;
    EXPECT_EQ(reportText(1044, "MemUncompress"),
              "Routine:MemUncompress Error=1044:Zlib compression/decompression error: data error");
    toolkitState().OsErrorCode = static_cast<int>(win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reportText(13, "OsDeleteFile"),
              "Routine:OsDeleteFile Error=  13:Operating system error: " +
                  win::systemErrorText(win::ERROR_FILE_NOT_FOUND));
}

TEST_F(ErrorReportTest, LongNamesAreCutToTheField) {
    std::string name(250, 'n');
    std::string text = reportText(1, name);
    EXPECT_EQ(text, "Routine:" + std::string(192, 'n'));
}

// Console lines start with one space and end with a bare newline.
TEST_F(ErrorReportTest, ConsoleModeWritesOneIndentedLine) {
    SetErrorReportMode(1);
    ::testing::internal::CaptureStdout();
    ReportLibraryError(1003, "WindowCloseChild");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " Routine:WindowCloseChild Error=1003:Invalid window handle\n");
    EXPECT_EQ(toolkitState().ErrorReportMode, 1);
}

// Each report is one line ending in CR LF in pelk-gm/debug under the state folder. The log is
// reset before the file is read back.
TEST_F(ErrorReportTest, DebugModeAppendsLinesToTheDebugFileInTheStateFolder) {
    test::TempDir dir;
    test::EnvVar state("XDG_STATE_HOME", dir.file("state").c_str());
    SetErrorReportMode(2);
    ReportLibraryError(1005, "DlgShow");
    ReportLibraryError(23, "OsExecute");
    testing::resetDebugLog();
    EXPECT_EQ(test::readFile(dir.file("state/pelk-gm/debug")),
              "Routine:DlgShow Error=1005:No dialog currently selected\r\n"
              "Routine:OsExecute Error=  23:No program name specified to OsExecute\r\n");
    // The current folder is the user's: nothing is written there.
    EXPECT_FALSE(std::filesystem::exists(dir.file("debug")));
}

// When a folder already holds the name "debug", the text goes to debug.txt instead, with its
// trailing spaces trimmed.
TEST_F(ErrorReportTest, DebugFileFallsBackToTheNextName) {
    test::TempDir dir;
    test::EnvVar state("XDG_STATE_HOME", dir.path().c_str());
    std::filesystem::create_directories(dir.file("pelk-gm/debug"));
    ErrorTextShow("first line   ");
    testing::resetDebugLog();
    EXPECT_EQ(test::readFile(dir.file("pelk-gm/debug.txt")), "first line\r\n");
}

// The box joins its lines with CR. The preset MessageBoxResult of 7 is overwritten by the OK
// answer.
TEST_F(ErrorReportTest, BoxModeShowsThreeLinesAndContinuesOnOk) {
    SetErrorReportMode(4);
    toolkitState().MessageBoxResult = 7;
    win::testing::queueMessageBoxAnswer(win::IDOK);
    ReportLibraryError(1003, "WindowCloseChild");
    auto box = win::testing::lastMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Library Error");
    // The box says what its Cancel does: it ends the program, unsaved work
    // and all, rather than cancel the step that failed.
    EXPECT_EQ(box->text,
              "Routine:WindowCloseChild\rError=1003\rInvalid window handle\r\r"
              "OK goes on. Cancel ends the program at once, without saving.");
    EXPECT_EQ(box->style, win::MB_OKCANCEL | win::MB_ICONEXCLAMATION);
    EXPECT_EQ(toolkitState().ErrorReportMode, 4);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1003);
}

// An answer of 0 stands for a box that failed. This sets MessageBoxResult to -1 and leaves error
// 1003 as the last number.
TEST_F(ErrorReportTest, BoxThatCannotBeShownDoesNotEndTheProgram) {
    SetErrorReportMode(4);
    win::testing::queueMessageBoxAnswer(0);
    ReportLibraryError(1003, "WindowCloseChild");
    EXPECT_EQ(toolkitState().MessageBoxResult, -1);
    // The box's own failure is not reported over the original error.
    EXPECT_EQ(toolkitState().LastErrorNumber, 1003);
    EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
}

// The test runs in a child process. If ReportLibraryError returned, std::exit(0) would fail the
// expectation, so only an exit with FatalExitCode passes.
TEST_F(ErrorReportTest, CancelInTheBoxEndsTheProgramWithAFailureCode) {
    EXPECT_EXIT(
        {
            SetErrorReportMode(4);
            win::testing::queueMessageBoxAnswer(win::IDCANCEL);
            ReportLibraryError(1003, "WindowCloseChild");
            std::exit(0);
        },
        ::testing::ExitedWithCode(FatalExitCode), "");
}

// Modes 5 and -1 leave the earlier mode 2 in place.
TEST_F(ErrorReportTest, ReportModeOutsideTheRangeIsIgnored) {
    SetErrorReportMode(2);
    SetErrorReportMode(5);
    SetErrorReportMode(-1);
    EXPECT_EQ(toolkitState().ErrorReportMode, 2);
}

// Text is written into a 12-character field. Long text is cut ("Invalid wind"), and a blank result
// fills the field with spaces. In mode 3, code -5 gives zlib's buffer-error text.
TEST_F(ErrorReportTest, TextLookupByMode) {
    char text[12];
    ErrorTextLookup(1003, text);
    EXPECT_EQ(std::string(text, 12), "Invalid wind");
    ErrorTextLookup(-5, text, 3);
    EXPECT_EQ(std::string(text, 12), "buffer error");
    ErrorTextLookup(0, text, 2);
    EXPECT_EQ(std::string(text, 12), std::string(12, ' '));
    ErrorTextLookup(1003, text, 9);  // untouched
    EXPECT_EQ(std::string(text, 12), std::string(12, ' '));
    ErrorTextLookup(65, text);
    EXPECT_EQ(std::string(text, 12), std::string(12, ' '));
}

}  // namespace
}  // namespace tk
