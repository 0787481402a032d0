// A file name reaches the system as the user gave it: typed into any file
// selector or named on the command line, as long as the system allows and
// with every character kept; a name the system cannot take is said so.

#include "base/file_name_field.h"
#include "export_test_support.h"
#include "files/long_paths.h"

namespace shell::test {
namespace {

using files_test::deepFolder;
using files_test::pathBeyondTheSystem;
using files_test::pathOfLength;

// The message box a dialog shows under its own title, when one is up.
win::HWND boxOfDialog(const std::string& title) {
    for (win::HWND w : win::robot::topLevelWindows()) {
        const win::HWND owner = win::GetWindow(w, win::GW_OWNER);
        if (owner && win::robot::windowText(w) == title && win::robot::windowText(owner) == title)
            return w;
    }
    return nullptr;
}

// The lowest row of a window that holds a dark pixel (text), -1 for none.
int lowestInk(win::HWND window) {
    win::RECT r{};
    win::GetClientRect(window, &r);
    win::HDC dc = win::GetDC(window);
    int lowest = -1;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            const win::COLORREF c = win::GetPixel(dc, x, y);
            if ((c & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c >> 16 & 0xFF) < 0x60) {
                lowest = y;
                break;
            }
        }
    win::ReleaseDC(window, dc);
    return lowest;
}

std::string lastMessage() {
    const auto box = win::testing::lastMessageBox();
    return box ? box->text : std::string("(no message)");
}

// Every selector the user meets takes a path of some 1000 bytes whole: the
// drawing and picture exports, Save As, Open, an import and View > Image
// File each reach the file the path names.
TEST_F(ProgramTest, LongPathsTypedIntoTheSelectorsReachTheirFiles) {
    writeDatabase("SITE");
    const fs::path deep = deepFolder(dir_);
    fs::copy_file(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT", deep / "LINE3-GRAVITY.DAT");
    Script s;
    exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file",
               (deep / "map.eps").string());
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", (deep / "map.png").string());
    s.check([&] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_NE(readFile(deep / "map.eps").find("%%BoundingBox"), std::string::npos);
        EXPECT_EQ(readFile(deep / "map.png").find("PNG"), 1u);
    });
    chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File",
                           (deep / "COPY.TQM").string());
    s.check([&] {
        EXPECT_EQ(database().DBNAME, std::string_view("COPY"));
        EXPECT_EQ(files::sessionState().DatabasePath, (deep / "COPY.TQM").string());
        EXPECT_TRUE(fs::exists(deep / "COPY.TQM"));
    });
    chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File",
                           (deep / "COPY.TQM").string());
    s.check([] { EXPECT_EQ(database().NPROF, 2); });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", (deep / "LINE3-GRAVITY.DAT").string());
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        // The profile is named after the file, not after a piece of its folder.
        ASSERT_EQ(database().NPROF, 3);
        EXPECT_EQ(database().profile(3).PNAME.trimmed(), "LINE3-GRAVITY");
    });
    showImage(s, (deep / "map.png").string());
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        ASSERT_EQ(openViewers().size(), 1u);
        EXPECT_EQ(win::robot::windowText(frameOf(openViewers().front())), "map.png");
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A path the system cannot take is refused in the selector, which says so
// and stays open for another name; nothing is written.
TEST_F(ProgramTest, APathLongerThanTheSystemTakesIsRefusedInTheSelectorWithAMessage) {
    writeDatabase("SITE");
    const std::string tooLong = pathBeyondTheSystem(dir_, "map.eps");
    Script s;
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem("EPS Graphics File");
    s.check([] { ASSERT_TRUE(dialogTitled("EPS graphics file")); });
    s.chord({win::VK_CONTROL, 'A'}).text(tooLong).key(win::VK_RETURN);
    s.check([] {
        const win::HWND box = boxOfDialog("EPS graphics file");
        ASSERT_TRUE(box) << "no message";
        saveShot(box, "selector_path_too_long.png");
    });
    s.key(win::VK_RETURN);
    s.check([] {
        EXPECT_NE(lastMessage().find("too long"), std::string::npos) << lastMessage();
        ASSERT_TRUE(dialogTitled("EPS graphics file"));
    });
    s.key(win::VK_ESCAPE);
    s.check([] { EXPECT_FALSE(dialogTitled("EPS graphics file")); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_NE(e.path().extension(), ".eps") << e.path();
}

// The database named on the command line is the one that opens, however long
// its path and whatever blanks and quotes its name holds; when the system cannot take the name the user is told, and the
// last database of the settings does not open in its place. The settings
// keep the long path whole for the next start.
TEST_F(ProgramTest, TheCommandLinesDatabaseOpensWhateverItsLengthAndNeverTheLastOne) {
    writeDatabase("OTHER");
    const fs::path deep = deepFolder(dir_);
    writeDatabase("SITE");
    fs::rename(dir_ / "SITE.TQM", deep / "SITE.TQM");
    // Names with blanks and quotes, as a shell hands them over.
    const std::string quoted[] = {"my \"x\" survey.TQM", "\"first\" site.TQM", "ends \".TQM",
                                  " blank first.TQM"};
    for (const std::string& name : quoted) fs::copy_file(deep / "SITE.TQM", dir_ / name);
    // A first run leaves OTHER as the settings' last database, then each start
    // leaves the one it opened.
    Script first;
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm OTHER.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);

    struct Case {
        std::string argument;
        const char* database;  // the database open after the start, "" none
        const char* message;   // what the user is told, "" nothing
    };
    const Case cases[] = {
        {(deep / "SITE.TQM").string(), "SITE", ""},
        // Without a name the settings' last database opens, by its whole path.
        {"", "SITE", ""},
        // The system's words for it, not a file not found.
        {pathBeyondTheSystem(dir_, "SITE.TQM"), "", "File name too long"},
        {(dir_ / quoted[0]).string(), "my \"x\" survey", ""},
        {(dir_ / quoted[1]).string(), "\"first\" site", ""},
        {(dir_ / quoted[2]).string(), "ends \"", ""},
        // A name that begins with a blank, in the current folder.
        {quoted[3], " blank first", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.size());
        resetAll();
        Script s;
        if (*c.message) {
            // The message comes while the program starts, the name in it whole.
            s.check([] {
                const win::HWND box = win::robot::findTopLevelByTitle("Varendal Library Message");
                ASSERT_TRUE(box) << "no message";
                const win::HWND text = win::GetDlgItem(box, 0xFFFF);
                EXPECT_NE(win::robot::windowText(text).find("SITE.TQM"), std::string::npos);
                // All of it shows: the box and its button stand on the screen
                // and the text's ink reaches the last of its lines.
                const win::RECT ok = win::robot::screenRect(win::GetDlgItem(box, win::IDOK));
                EXPECT_LE(ok.right, win::GetSystemMetrics(win::SM_CXSCREEN));
                EXPECT_LE(ok.bottom, win::GetSystemMetrics(win::SM_CYSCREEN));
                EXPECT_GT(lowestInk(text), win::robot::screenRect(text).bottom -
                                               win::robot::screenRect(text).top - 20);
                saveShot(box, "start_name_too_long.png");
            });
            s.key(win::VK_RETURN);
        }
        s.check([&c] {
            if (*c.message)
                EXPECT_NE(lastMessage().find(c.message), std::string::npos) << lastMessage();
            else
                EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
            if (*c.database) {
                EXPECT_EQ(database().DBNAME, std::string_view(c.database));
                EXPECT_EQ(database().NPROF, 2);
                if (!c.argument.empty()) {
                    EXPECT_EQ(files::sessionState().DatabasePath, fs::absolute(c.argument).string());
                }
            } else {
                EXPECT_EQ(database().NPROF, 0);  // none opened in its place
            }
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run(win::commandLineOf({"pelk-gm", c.argument}), std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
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

// A colleague's Survey.TQM is no file of the name survey.TQM: Save As under
// that name makes it without a question, and the Save after it goes there
// too; the colleague's file is never written. To read, a name typed in
// another case finds the file, and the Open selector does not offer to
// create it first.
TEST_F(ProgramTest, ANameDifferingOnlyInCaseIsAnotherFileToWriteAndTheSameToRead) {
    writeDatabase("SITE");
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "Survey.TQM");
    const std::string colleagues = readFile(dir_ / "Survey.TQM");
    Script s;
    chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File", "survey.TQM");
    s.check([this] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_EQ(database().DBNAME, std::string_view("survey"));
        EXPECT_EQ(files::sessionState().DatabasePath, (dir_ / "survey.TQM").string());
        ASSERT_TRUE(fs::exists(dir_ / "survey.TQM"));
        fs::remove(dir_ / "survey.TQM");
    });
    chooseMenu(s, "File", "Save");
    s.check([this] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_TRUE(fs::exists(dir_ / "survey.TQM"));
    });
    chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File", "SURVEY.tqm");
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_EQ(database().NPROF, 10);  // the colleague's survey
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(dir_ / "Survey.TQM"), colleagues);
}

// A path as long as the system takes, or a few bytes shorter, is saved and
// exported there: what is written beside the file first never needs a
// longer name than the file's own.
TEST_F(ProgramTest, PathsAsLongAsTheSystemTakesAreSavedAndExported) {
    writeDatabase("SITE");
    Script s;
    for (const std::size_t length : {base::kLongestPath, base::kLongestPath - 5}) {
        const fs::path database = pathOfLength(dir_, length, "NEAR.TQM");
        const fs::path drawing = pathOfLength(dir_, length, "map.eps");
        chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File",
                               database.string());
        exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file", drawing.string());
        s.check([database, drawing] {
            EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
            EXPECT_EQ(files::sessionState().DatabasePath, database.string());
            EXPECT_TRUE(fs::is_regular_file(database));
            EXPECT_NE(readFile(drawing).find("%%BoundingBox"), std::string::npos);
        });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Names that are links to files not made yet: Save As, Save and an export
// write the files the links name, and the links stay links.
TEST_F(ProgramTest, ALinkToAFileNotYetMadeIsWrittenThroughAndStays) {
    writeDatabase("SITE");
    fs::create_directory(dir_ / "store");
    fs::create_symlink("store/SURVEY.TQM", dir_ / "LINKED.TQM");
    fs::create_symlink(dir_ / "store" / "map.eps", dir_ / "map.eps");
    Script s;
    chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File", "LINKED.TQM");
    exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file", "map.eps");
    s.check([this] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_NE(readFile(dir_ / "store" / "map.eps").find("%%BoundingBox"), std::string::npos);
        ASSERT_TRUE(fs::is_regular_file(dir_ / "store" / "SURVEY.TQM"));
        fs::remove(dir_ / "store" / "SURVEY.TQM");
    });
    chooseMenu(s, "File", "Save");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "LINKED.TQM"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "map.eps"));
    const std::string saved = readFile(dir_ / "store" / "SURVEY.TQM");
    EXPECT_EQ(saved.substr(0, 16), readFile(dir_ / "SITE.TQM").substr(0, 16));
}

}  // namespace
}  // namespace shell::test
