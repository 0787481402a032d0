/*
 * Exercises the process and environment layer: splitting and joining command lines, starting
 * children with CreateProcessA and awaiting their exit codes, reaping a detached child from the
 * message loop, environment and locale queries, and headless message boxes answered from a queue.
 * Each test restores what it changes before it ends, such as the tick source, the command line,
 * the clock and the queued answers, so later tests see the defaults.
 */
#include "platform/kernel/processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/kernel/environment.h"
#include "platform/kernel/errors.h"
#include "platform/message_box.h"
#include "platform/window/clock.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "platform/window/window_system.h"

namespace win {
namespace {

// The show values are declared once, with the window constants.
static_assert(SW_HIDE == 0 && SW_SHOWNORMAL == 1 && SW_SHOWMAXIMIZED == 3);

// Runs of spaces separate arguments, quotes group words, a backslash before a quote escapes it
// while backslashes elsewhere stand as written (a\\b keeps both), and an empty pair of quotes
// gives an empty argument.
TEST(Processes, CommandLinesBecomeArgumentVectors) {
    struct Case {
        std::string line;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"prog a  b", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" \"two words\"", {"C:\\Program Files\\x.exe", "two words"}},
        {"p a\\\\b \"q\\\"r\"", {"p", "a\\\\b", "q\"r"}},
        {"p \"\"", {"p", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandLineToArguments(c.line), c.argv) << c.line;
}

TEST(Processes, ArgumentVectorsSurviveTheCommandLine) {
    // Joining and splitting again must give the vector back, including an empty argument, embedded
    // quotes, a trailing backslash, a backslash before a quote and a tab.
    const std::vector<std::string> argv{"xdg-email",  "plain",     "two words", "",
                                        "say \"hi\"", "C:\\dir\\", "a\\\"b",    "tab\there"};
    const std::string line = argumentsToCommandLine(argv);
    EXPECT_EQ(commandLineToArguments(line), argv) << line;
}

TEST(Processes, ExitCodesAreAwaited) {
    STARTUPINFOA startup;
    PROCESS_INFORMATION info;
    // Kept in a std::string because CreateProcessA takes a writable command-line buffer, hence
    // line.data().
    std::string line = "cmd.exe /c exit 7";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    // The infinite wait returns only once the child has ended, so the code read next is the one
    // from "exit 7", not STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    line = "sleep 5";
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    // A zero timeout only polls: the sleeping child is still running, so the wait times out and
    // its exit code reads STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Ending the child and awaiting it keeps it from outliving the test.
    EXPECT_TRUE(TerminateProcess(info.hProcess, 3));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    line = "no-such-program-pelk";
    // A program that cannot be found fails at creation with ERROR_FILE_NOT_FOUND, and WinExec
    // reports the same case as 2.
    EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &info));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("no-such-program-pelk", SW_SHOWNORMAL), 2u);
}

// Children of this process that ended and were never reaped.
int zombieChildren() {
    // Reads /proc/<pid>/status for each entry; an entry counts when its PPid line names this
    // process and its State line contains a Z.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream status(e.path() / "status");
        std::string line, state;
        int parent = -1;
        while (std::getline(status, line)) {
            if (line.rfind("State:", 0) == 0) state = line;
            // substr(5) skips "PPid:" and stoi skips the whitespace before the number.
            if (line.rfind("PPid:", 0) == 0) parent = std::stoi(line.substr(5));
        }
        if (parent == ::getpid() && state.find('Z') != std::string::npos) ++n;
    }
    return n;
}

// A viewer that failed at once is reaped while the program waits, not only
// when the next one starts.
TEST(Processes, ADetachedChildThatEndedIsReapedWhileTheProgramWaits) {
    // A fresh window system and a fake clock for the timer below; both are undone at the end.
    win::resetWindowSystem();
    win::FakeClock clock;
    win::setClock(&clock);
    // "false" exits at once, so the child ends almost immediately.
    ASSERT_EQ(win::spawnDetached({"false"}), 0);
    // Until it has ended, however long the machine takes; left unreaped.
    siginfo_t ended{};
    // WNOWAIT waits for the child to end but leaves it unreaped, so exactly one zombie exists
    // before the message loop runs, with no dependence on timing.
    ASSERT_EQ(::waitid(P_ALL, 0, &ended, WEXITED | WNOWAIT), 0);
    ASSERT_EQ(zombieChildren(), 1);
    // A timer with no window posts WM_TIMER to the thread's queue; the wait inside GetMessageA is
    // where the child must be reaped, so after it returns no zombie is left.
    win::SetTimer(nullptr, 0, 50, nullptr);
    win::MSG m{};
    EXPECT_TRUE(win::GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, win::WM_TIMER);
    EXPECT_EQ(zombieChildren(), 0);
    win::setClock(nullptr);
    win::resetWindowSystem();
}

TEST(Environment, VariablesAndBuffers) {
    ASSERT_TRUE(SetEnvironmentVariableA("PELK_PLATFORM_TEST", "abc"));
    char buf[8];
    EXPECT_EQ(GetEnvironmentVariableA("PELK_PLATFORM_TEST", buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "abc");
    // A three-byte buffer cannot hold "abc" and its terminator, so the call returns the size
    // needed, 4, counting the terminator, where the call that fits returned 3 without it.
    EXPECT_EQ(GetEnvironmentVariableA("PELK_PLATFORM_TEST", buf, 3), 4u);
    // A null value deletes the variable, so the lookup after it returns 0 and sets
    // ERROR_ENVVAR_NOT_FOUND.
    ASSERT_TRUE(SetEnvironmentVariableA("PELK_PLATFORM_TEST", nullptr));
    EXPECT_EQ(GetEnvironmentVariableA("PELK_PLATFORM_TEST", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

    char tiny[2];
    DWORD size = sizeof tiny;
    // A two-byte buffer must not be reported as filled with a longer name.
    EXPECT_FALSE(GetUserNameA(tiny, &size) && size > 2);
    char decimal[4];
    // The result 2 counts the "." and its terminator.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 4), 2);
    EXPECT_STREQ(decimal, ".");
    // The installed source replaces the tick count; nullptr restores the default, whose successive
    // readings must not go backwards.
    setTickCountSource([] { return DWORD{1234}; });
    EXPECT_EQ(GetTickCount(), 1234u);
    setTickCountSource(nullptr);
    DWORD a = GetTickCount(), b = GetTickCount();
    EXPECT_LE(a, b);
    testing::setCommandLine("prog x");
    EXPECT_STREQ(GetCommandLineA(), "prog x");
    testing::setCommandLine("");
}

TEST(HeadlessMessageBox, QueuedAnswersThenDefaultButtons) {
    // A queued answer serves the next box; once the queue is empty each box returns its default
    // button: the third of Yes/No/Cancel is Cancel, the second of Abort/Retry/Ignore is Retry, and
    // a plain box gives OK.
    testing::resetMessageBoxes();
    testing::queueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2), IDRETRY);
    EXPECT_EQ(MessageBoxA(nullptr, "t", nullptr, MB_OK), IDOK);
    ASSERT_EQ(testing::messageBoxes().size(), 4u);
    EXPECT_EQ(testing::messageBoxes()[0].answer, IDNO);
    // The last box had a null caption, recorded as "Error".
    EXPECT_EQ(testing::lastMessageBox()->caption, "Error");
    MessageBeep(0);
    EXPECT_EQ(testing::beepCount(), 1);
    testing::resetMessageBoxes();
    EXPECT_FALSE(testing::lastMessageBox());
}

}  // namespace
}  // namespace win
