// What the user chose in one run is there at the next start: played as a
// user would, with the settings the program writes at exit.

#include <sstream>

#include "dialog_test_support.h"

namespace shell::test {
namespace {

// A stop row the columns dialog accepts but wider than the settings' usual
// field: the next start still opens the last database and keeps the row.
TEST_F(ProgramTest, AWideStopRowCostsNoSettingAtTheNextStart) {
    writeDatabase("SITE");
    Script first;
    first.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(first, mainWindow, "File");
    first.clickMenuItem("Import");
    first.clickMenuItem("ASCII Data File");
    first.clickMenuItem("Gravity Data");
    first.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    first.key(win::VK_RETURN);
    first.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    first.chord({win::VK_CONTROL, 'A'})
        .text(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT")
        .key(win::VK_RETURN);
    first.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    clickField(first, "XYZ File Columns", IDC_STOPROWBOX);
    typeInto(first, "XYZ File Columns", IDC_STOPROW, "100000");
    first.key(win::VK_RETURN);
    first.clickAt([] { return win::robot::centreOf(mainWindow()); });
    first.check([] {
        ASSERT_FALSE(dialogTitled("XYZ File Columns"));
        EXPECT_EQ(files::viewSettings().LastRow, 100000);
        EXPECT_EQ(database().NPROF, 3);
    });
    exitWithoutSaving(first);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(readFile(settingsFile()).find("*****"), std::string::npos);

    // The next start, without a database named: the last one opens.
    resetAll();
    Script next;
    next.check([] {
        EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(files::viewSettings().LastRow, 100000);
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
}

// A start whose database fails to load (a name on the command line that
// is no database) loses nothing of the settings: the next start without a
// name opens the database the user had last.
TEST_F(ProgramTest, AFailedStartKeepsTheLastDatabaseForTheNextStart) {
    writeDatabase("SITE");
    Script first;
    first.check([] { EXPECT_EQ(database().DBNAME, std::string_view("SITE")); });
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    // What the settings keep of the last database: its name and its path.
    const auto lastDatabase = [this] {
        std::string kept;
        std::istringstream lines(readFile(settingsFile()));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("Last File=") || line.starts_with("LastDatabase=")) kept += line;
        return kept;
    };
    const std::string settings = lastDatabase();
    ASSERT_NE(settings.find("Last File=SITE"), std::string::npos) << settings;
    ASSERT_NE(settings.find("LastDatabase="), std::string::npos) << settings;

    resetAll();
    Script failed;
    // The message comes while the program starts.
    failed.check([] {
        ASSERT_TRUE(win::robot::findTopLevelByTitle("Varendal Library Message")) << "no message";
    });
    failed.key(win::VK_RETURN);
    failed.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find("CANNOT FIND FILE"), std::string::npos);
        EXPECT_EQ(database().NPROF, 0);
    });
    chooseMenu(failed, "File", "Exit");
    ASSERT_EQ(run("pelk-gm MISSING.TQM", std::move(failed)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(lastDatabase(), settings);

    resetAll();
    Script next;
    next.check([] {
        EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
        EXPECT_EQ(database().NPROF, 2);
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
}

// The site's settings come from the first folder of XDG_CONFIG_DIRS that is
// a whole path: an entry that is relative or empty names no folder of the
// site, whatever file lies where it would point.
TEST_F(ProgramTest, TheSitesSettingsComeFromTheFirstWholePathOfTheConfigFolders) {
    writeDatabase("SITE");
    const std::pair<const char*, int> files[] = {{"site", 6}, {"other", 7}, {"relative", 8}};
    for (const auto& [folder, pen] : files) {
        fs::create_directories(dir_ / folder / "pelk-gm");
        std::ofstream(dir_ / folder / "pelk-gm" / "Pelk-GM.INI") << "K_SYNT=    " << pen << "\r\n";
    }
    const std::string site = (dir_ / "site").string(), other = (dir_ / "other").string();
    for (const std::string& folders :
         {"relative:" + site + ":" + other, ":" + site, site + ":" + other}) {
        SCOPED_TRACE(folders);
        resetAll();
        ::setenv("XDG_CONFIG_DIRS", folders.c_str(), 1);
        fs::remove(settingsFile());  // the user has settings of their own only after a run
        Script s;
        s.check([] { EXPECT_EQ(files::viewSettings().K_SYNT, 6); });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

}  // namespace
}  // namespace shell::test
