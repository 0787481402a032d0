// What the user chose in one run is there at the next start: played as a
// user would, with the settings the program writes at exit.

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

}  // namespace
}  // namespace shell::test
