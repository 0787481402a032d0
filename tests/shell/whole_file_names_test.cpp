// A file name reaches the system as the user gave it, every character kept.

#include "export_test_support.h"

namespace shell::test {
namespace {

std::string lastMessage() {
    const auto box = win::testing::lastMessageBox();
    return box ? box->text : std::string("(no message)");
}

// This system has no drive letters: a ":" anywhere in a name is a character
// of it, in the selectors and on the command line alike.
TEST_F(ProgramTest, NamesWithAColonAreTheNamesWritten) {
    writeDatabase("SITE");
    writeDatabase("4");
    fs::copy_file(dir_ / "SITE.TQM", dir_ / "L:5.TQM");
    std::ofstream(dir_ / "5.TQM") << "not a database";
    const std::string four = readFile(dir_ / "4.TQM");
    Script s;
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_EQ(database().DBNAME, std::string_view("L:5"));
        EXPECT_EQ(database().NPROF, 2);
    });
    exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file", "L:3.dxf");
    // No question: "L:4.TQM" does not exist yet, whatever "4.TQM" is.
    chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File", "L:4.TQM");
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_EQ(database().DBNAME, std::string_view("L:4"));
    });
    chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File", "L:5.TQM");
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_EQ(database().DBNAME, std::string_view("L:5"));
        EXPECT_EQ(database().NPROF, 2);
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm L:5.TQM", std::move(s)), 0);
    EXPECT_NE(readFile(dir_ / "L:3.dxf").find("SECTION"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "3.dxf"));
    EXPECT_TRUE(fs::exists(dir_ / "L:4.TQM"));
    EXPECT_EQ(readFile(dir_ / "4.TQM"), four);
}

}  // namespace
}  // namespace shell::test
