// Every name the file selector lists is one the program opens and writes,
// under the bytes the system listed: names made by older systems (Latin-1
// bytes, which are no UTF-8), a name that begins with a blank, and names
// holding "?", "*", '"' or "\", which are ordinary characters of a name here.

#include <set>

#include "platform/common_dialogs/common_dialogs_api.h"
#include "program_test_support.h"

namespace shell::test {
namespace {

constexpr const char* kSelector = "Pelk-GM Binary File";

// The entries of a folder, by their bytes.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// The index of the file list's entry that reads exactly NAME, -1 for none.
int listedIndex(const std::string& name) {
    const win::HWND list = win::GetDlgItem(dialogTitled(kSelector), win::kFileList);
    const auto count = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(win::SendMessageA(
                             list, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(i), 0)),
                         '\0');
        std::vector<char> buffer(text.size() + 1);
        win::SendMessageA(list, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                          reinterpret_cast<win::LPARAM>(buffer.data()));
        if (name == buffer.data()) return i;
    }
    return -1;
}

// File > ITEM, then a double click on NAME in the selector's file list, as
// the user picks a listed file; a question that follows gets ANSWER. A
// PATTERN typed first lists the files it matches instead of the filter's.
void chooseListed(Script& s, const std::string& item, const std::string& name,
                  int answer = win::IDYES, const std::string& pattern = "") {
    chooseMenu(s, "File", item);
    if (!pattern.empty()) {
        s.check([] { ASSERT_TRUE(dialogTitled(kSelector)); });
        s.chord({win::VK_CONTROL, 'A'}).text(pattern).key(win::VK_RETURN);
    }
    s.check([name] {
        ASSERT_TRUE(dialogTitled(kSelector));
        ASSERT_GE(listedIndex(name), 0) << name << " is not listed";
    });
    s.answerMessageBox(answer);
    s.doubleClickAt([name] {
        const win::HWND list = win::GetDlgItem(dialogTitled(kSelector), win::kFileList);
        win::RECT r{};
        win::SendMessageA(list, win::LB_GETITEMRECT, static_cast<win::WPARAM>(listedIndex(name)),
                          reinterpret_cast<win::LPARAM>(&r));
        win::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        win::ClientToScreen(list, &p);
        return p;
    });
    s.check([] { EXPECT_FALSE(dialogTitled(kSelector)) << "the selector did not take the name"; });
    // The first click after the selector only brings the main window back.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

std::string shownMessages() {
    std::string all;
    for (const auto& box : win::testing::messageBoxes())
        all += box.text + " | ";
    return all;
}

// Saves the open database over the listed NAME, answering the question
// whether to replace it, and opens NAME again: it holds what was saved.
void saveOverAndOpen(Script& s, const std::string& name, int profiles) {
    chooseListed(s, "Save_As", name);
    s.check([name] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << shownMessages();
        EXPECT_NE(win::testing::lastMessageBox()->text.find("already exists"), std::string::npos)
            << shownMessages();
        win::testing::resetMessageBoxes();
    });
    chooseListed(s, "Open", name);
    s.check([name, profiles] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << shownMessages();
        EXPECT_EQ(database().NPROF, profiles) << name;
        EXPECT_EQ(database().DBNAME.trimmed(), name.substr(0, name.rfind('.')));
    });
}

// A survey kept under a Latin-1 name ("café" as an older system wrote it):
// named on the command line it opens; in the selector it is listed as
// "café.TQM", opens when chosen, and Save As over it asks whether to
// replace it and writes it, never a second file under the UTF-8 name.
TEST_F(ProgramTest, ALatin1NameIsListedOpenedAndWrittenUnderItsOwnBytes) {
    writeDatabase("SITE");
    const std::string latin1 = "caf\xE9.TQM";  // also how the program's code page spells it
    fs::rename(dir_ / "SITE.TQM", dir_ / latin1);
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    const std::set<std::string> before = entriesOf(dir_);
    Script s;
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << shownMessages();
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(database().DBNAME.trimmed(), "caf\xE9");
    });
    // Listed as the program spells it: "café.TQM".
    chooseMenu(s, "File", "Open");
    s.check([latin1] {
        ASSERT_GE(listedIndex(latin1), 0);
        saveShot(dialogTitled(kSelector), "selector_latin1_name.png");
    });
    s.chord({win::VK_CONTROL, 'A'}).text("BASIN.TQM").key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] { ASSERT_EQ(database().NPROF, 10); });
    saveOverAndOpen(s, latin1, 10);
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run(win::commandLineOf({"pelk-gm", (dir_ / latin1).string()}), std::move(s)), 0);
    std::set<std::string> after = entriesOf(dir_);
    after.erase("config");
    after.erase("state");
    EXPECT_EQ(after, before);
}

// Names that begin with a blank or hold "?", "*", '"' or "\": each listed
// file opens when chosen, and Save As over it writes that file.
TEST_F(ProgramTest, ListedNamesWithBlanksWildcardsQuotesAndBackslashesAreFilesOfTheirOwn) {
    const std::string names[] = {" blank first.TQM", "what?.TQM", "star*.TQM", "say \"so\".TQM",
                                 "back\\slash.TQM"};
    writeDatabase("SITE");
    for (const std::string& name : names)
        fs::copy_file(dir_ / "SITE.TQM", dir_ / name);
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    const std::set<std::string> before = entriesOf(dir_);
    Script s;
    for (const std::string& name : names) {
        chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, kSelector, "BASIN.TQM");
        s.check([] { ASSERT_EQ(database().NPROF, 10); });
        saveOverAndOpen(s, name, 10);
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    std::set<std::string> after = entriesOf(dir_);
    after.erase("config");
    after.erase("state");
    EXPECT_EQ(after, before);
}

// A listed name that ends in a blank (listed with every file once "*" is
// typed) is a file of its own beside the one without the blank: chosen, it
// opens, and Save As over it writes it; the other file is never read or
// written over in its place.
TEST_F(ProgramTest, AListedNameThatEndsInABlankKeepsItsBlank) {
    writeDatabase("SITE");
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "SITE.TQM ");
    const std::string other = readFile(dir_ / "SITE.TQM");
    Script s;
    s.check([] { ASSERT_EQ(database().NPROF, 2); });
    chooseListed(s, "Open", "SITE.TQM ", win::IDYES, "*");
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << shownMessages();
        EXPECT_EQ(database().NPROF, 10) << "the file without the blank was opened";
        // Changed, so that what Save As writes can be told apart.
        database().profile(1).PNAME.assign("SAVED OVER");
    });
    chooseListed(s, "Save_As", "SITE.TQM ", win::IDYES, "*");
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << shownMessages();
        EXPECT_NE(win::testing::lastMessageBox()->text.find("already exists"), std::string::npos);
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(readFile(dir_ / "SITE.TQM") == other) << "the file without the blank was written";
    // The next start opens the database last used: the one with the blank.
    resetAll();
    Script next;
    next.check([] {
        EXPECT_EQ(database().NPROF, 10);
        EXPECT_EQ(database().profile(1).PNAME.trimmed(), "SAVED OVER");
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
    EXPECT_TRUE(readFile(dir_ / "SITE.TQM") == other);
}

// A column file under a name that holds "\", "?" or a Latin-1 byte, or that
// begins with a blank, is imported as a profile of the whole name the
// selector listed: a "\" of a name is no folder's end.
TEST_F(ProgramTest, AnImportedProfileIsNamedAfterTheWholeListedName) {
    const std::string names[] = {"back\\slash.DAT", " blank first.DAT", "what?.DAT",
                                 "caf\xE9.DAT"};
    writeDatabase("SITE");
    for (const std::string& name : names)
        std::ofstream(dir_ / name, std::ios::binary)
            << "5000 100 20 0 2.5\n5100 100 20 100 3.5\n";
    Script s;
    int profiles = 2;
    for (const std::string& name : names) {
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        openGravityColumnImport(s);
        typeFileName(s, "ASCII Data File", name);
        s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
        s.key(win::VK_RETURN);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        s.check([name, n = ++profiles] {
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << shownMessages();
            ASSERT_EQ(database().NPROF, n) << name;
            EXPECT_EQ(database().profile(n).PNAME.trimmed(), name.substr(0, name.rfind('.')));
            EXPECT_EQ(database().profile(n).NSTA, 2) << name;
        });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
