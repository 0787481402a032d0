// Help > Contents opens the help page shipped beside the program, at its
// contents from the main window and at the profile window's topic from the
// profile window; a missing page is said so; Help > About.

#include "shell/help_commands.h"

#include <sys/wait.h>
#include <unistd.h>

#include "survey_fixture.h"

namespace shell::test {
namespace {

using HelpCommandsTest = ProgramTest;

std::string upperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// As `cmake --install` lays it out: bin/pelk-gm and share/pelk-gm/, the
// program running from the first.
void installUnder(const fs::path& installation) {
    fs::create_directories(installation / "bin");
    fs::create_directories(installation / "share" / "pelk-gm");
    fs::copy_file(PELK_HELP_DOCUMENT, installation / "share" / "pelk-gm" / "pelk-gm.html");
    win::testing::setModuleFileName((installation / "bin" / "pelk-gm").string());
}

// The viewer is not started in a test: what it would be asked to show is kept.
std::shared_ptr<std::vector<std::string>> recordViewer(Script& s) {
    auto opened = std::make_shared<std::vector<std::string>>();
    s.check([opened] {
        tk::seams().openDocument = [opened](const std::string& document) {
            opened->push_back(document);
            return 0;
        };
    });
    return opened;
}

TEST_F(HelpCommandsTest, ContentsOpenTheShippedPageAtTheWindowsTopic) {
    writeSurvey("SITE");
    // The page installed beside the program.
    const std::string page = readFile(PELK_HELP_DOCUMENT);
    for (const char* anchor : {"id=\"contents\"", "id=\"index\"", "id=\"1011\"", "id=\"keys\""})
        EXPECT_NE(page.find(anchor), std::string::npos) << anchor;
    fs::copy_file(PELK_HELP_DOCUMENT, dir_ / "pelk-gm.html");
    win::testing::setModuleFileName((dir_ / "pelk-gm").string());
    Script s;
    auto opened = recordViewer(s);
    chooseMenu(s, "Help", "Contents");
    chooseProfileMenu(s, "Help", "Contents");
    s.check([&, opened] {
        const std::string file = "file://" + fs::canonical(dir_ / "pelk-gm.html").string();
        EXPECT_EQ(*opened, (std::vector<std::string>{file + "#contents", file + "#1011"}));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(HelpCommandsTest, ContentsFindThePageOfAnInstallationInItsShareFolder) {
    writeSurvey("SITE");
    installUnder(dir_);
    Script s;
    auto opened = recordViewer(s);
    chooseMenu(s, "Help", "Contents");
    s.check([&, opened] {
        EXPECT_FALSE(win::testing::lastMessageBox());
        const fs::path page = fs::canonical(dir_ / "share" / "pelk-gm" / "pelk-gm.html");
        EXPECT_EQ(*opened, std::vector<std::string>{"file://" + page.string() + "#contents"});
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The page of an installation whose folder holds characters that mean
// something in an address ("#", "?", "%", a blank), or whose path is long,
// reaches the viewer as an address that names that page, at its topic: an
// independent reader of addresses takes it apart into the page and the anchor.
TEST_F(HelpCommandsTest, ThePageOfAnyInstallationFolderIsAddressedWhole) {
    writeSurvey("SITE");
    const fs::path odd = dir_ / "tools #2 ?v=1 100% done";
    fs::path deep = dir_;
    while (deep.string().size() < 1100) deep /= std::string(200, 'd');
    for (const fs::path& installation : {odd, deep}) {
        SCOPED_TRACE(installation.string());
        resetAll();
        installUnder(installation);
        Script s;
        auto opened = recordViewer(s);
        chooseMenu(s, "Help", "Contents");
        s.check([opened] {
            EXPECT_FALSE(win::testing::lastMessageBox());
            ASSERT_EQ(opened->size(), 1u);
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        ASSERT_EQ(opened->size(), 1u);
        const std::string address = opened->front();
        ASSERT_EQ(address.find_first_of(" '"), std::string::npos) << address;
        const std::string parts = commandOutput(
            "python3 -c 'import sys, urllib.parse as u; a = u.urlsplit(sys.argv[1]); "
            "print(a.scheme, a.query, a.fragment, u.unquote(a.path), sep=\"|\")' '" +
            address + "'");
        const fs::path page = fs::canonical(installation / "share" / "pelk-gm" / "pelk-gm.html");
        EXPECT_EQ(parts, "file||contents|" + page.string() + "\n") << address;
    }
}

// Without a viewer on the desktop the user is told, with the page's place.
TEST_F(HelpCommandsTest, ContentsWithoutAViewerSayWhereThePageIs) {
    writeSurvey("SITE");
    fs::copy_file(PELK_HELP_DOCUMENT, dir_ / "pelk-gm.html");
    win::testing::setModuleFileName((dir_ / "pelk-gm").string());
    Script s;
    s.check([] {
        tk::seams().openDocument = [](const std::string&) { return 2; };  // no such program
    });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Help", "Contents");
    s.check([this] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        const std::string text = win::testing::lastMessageBox()->text;
        EXPECT_NE(text.find("cannot be shown"), std::string::npos) << text;
        EXPECT_NE(text.find(fs::canonical(dir_ / "pelk-gm.html").string()), std::string::npos)
            << text;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A desktop whose opener takes longer than the help waits for it and then
// finds no viewer (xdg-open on a busy machine): the user is told when it
// fails, and the opener is reaped, no defunct process left behind.
TEST_F(HelpCommandsTest, AViewerThatFailsLateIsToldAndReaped) {
    writeSurvey("SITE");
    fs::copy_file(PELK_HELP_DOCUMENT, dir_ / "pelk-gm.html");
    win::testing::setModuleFileName((dir_ / "pelk-gm").string());
    fs::create_directories(dir_ / "bin");
    // The opener fails when the test says so, not after a time that a busy
    // machine could stretch past the program's bound.
    const fs::path pidFile = dir_ / "opener.pid", failNow = dir_ / "fail-now";
    std::ofstream(dir_ / "bin" / "xdg-open")
        << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".new'\nmv '" << pidFile.string()
        << ".new' '" << pidFile.string() << "'\nwhile [ ! -e '" << failNow.string()
        << "' ]; do sleep 0.05; done\nexit 3\n";
    fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath).c_str(), 1);
    Script s;
    s.answerMessageBox(win::IDOK);
    chooseMenu(s, "Help", "Contents");
    s.check([] { EXPECT_FALSE(win::testing::lastMessageBox()) << "told before it failed"; });
    s.check([pidFile, failNow] {
        while (!fs::exists(pidFile)) ::usleep(20000);
        const pid_t opener = std::stoi(readFile(pidFile.string()));
        std::ofstream(failNow).put('\n');
        // Until it has ended, left for the program to reap.
        siginfo_t ended{};
        ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(opener), &ended, WEXITED | WNOWAIT), 0);
    });
    s.wait(1500);
    s.check([this] {
        ASSERT_TRUE(win::testing::lastMessageBox()) << "a late failure was passed over";
        const std::string text = win::testing::lastMessageBox()->text;
        EXPECT_NE(text.find("cannot be shown"), std::string::npos) << text;
        EXPECT_NE(text.find(fs::canonical(dir_ / "pelk-gm.html").string()), std::string::npos)
            << text;
        // No child of the program waits to be reaped.
        int status = 0;
        EXPECT_LE(::waitpid(-1, &status, WNOHANG), 0);
    });
    chooseMenu(s, "File", "Exit");
    const int code = run("pelk-gm SITE.TQM", std::move(s));
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(code, 0);
}

TEST_F(HelpCommandsTest, AMissingHelpFileIsNamedInAMessage) {
    writeSurvey("SITE");
    win::testing::setModuleFileName((dir_ / "pelk-gm").string());
    const std::string expected =
        "HELP FILE NOT FOUND:\r\n" + upperCase((dir_ / "PELK-GM.HLP").string());
    Script s;
    auto opened = recordViewer(s);
    s.answerMessageBox(win::IDOK);
    chooseMenu(s, "Help", "Contents");
    s.check([opened, expected] {
        EXPECT_TRUE(opened->empty());
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, expected);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(HelpCommandsTest, TheHelpFileIsNamedAfterTheProgram) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\PROGRAMS\\Pelk.exe", "C:\\PROGRAMS\\PELK-GM.HLP"},
        {"/opt/pelk/bin/pelk-gm", "/OPT/PELK/BIN/PELK-GM.HLP"},
        {"/usr/local/bin/pelk", "/USR/LOCAL/BIN/PELK-GM.HLP"},
    };
    for (const auto& [program, name] : cases) {
        win::testing::setModuleFileName(program);
        EXPECT_EQ(helpFileName(), name) << program;
    }
}

TEST_F(HelpCommandsTest, AboutShowsTheProgramAndItsMaker) {
    writeSurvey("SITE");
    Script s;
    chooseMenu(s, "Help", "About");
    s.check([] {
        win::HWND about = dialogTitled("About Pelk-GM");
        ASSERT_TRUE(about);
        EXPECT_TRUE(win::robot::findDescendantByText(about, "Pelk-GM version 1.01"));
        saveShot(about, "dialog_114_about.png");
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("About Pelk-GM"), win::IDOK); });
    s.check([] { EXPECT_FALSE(dialogTitled("About Pelk-GM")); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
