// A user's journeys through the grid editor's files where a file does not
// go in or out whole: a file read with a data error is not saved back over
// itself cut, a shorter file opened after a longer one saves its own rows,
// what the editor writes comes back as it was, and an HTML page the disk
// could not hold is reported.

#include <functional>

#include "files/disk_conditions.h"
#include "grid_editor_test_support.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/editors/grid_editor_commands.h"

namespace tk::test {
namespace {

class GridEditorFileFaults : public GridEditorTest {
  protected:
    // Ctrl+O on FILE, whose reading must tell BOX once; the box is answered.
    void openTelling(Script& s, const std::string& file, const std::string& box) {
        s.chord({win::VK_CONTROL, 'O'});
        s.answerMessageBox(win::IDOK);
        chooseFile(s, "Select File", file);
        s.check([box] {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text, box);
        });
    }

    // NAME holding BYTES opened in a new editor, which must take it without a
    // word and under its own name; CHECK looks at the grid; then Ctrl+S saves
    // it and the editor is closed.
    void openCheckAndSave(const char* name, const std::string& bytes,
                          const std::function<void()>& check) {
        const std::string file = writeFile(name, bytes);
        GridEditorRecord* r = create(kGridEditorRowsFollow);
        ASSERT_NE(r, nullptr);
        const std::size_t boxes = win::testing::messageBoxes().size();
        Script s;
        s.chord({win::VK_CONTROL, 'O'});
        chooseFile(s, "Select File", file);
        s.check([&] {
            EXPECT_EQ(win::testing::messageBoxes().size(), boxes);
            ASSERT_EQ(r->fileName, file);
            OutputWindowSelect(window);
            check();
        });
        s.chord({win::VK_CONTROL, 'S'});
        play(std::move(s));
        closeEditorForNextCase();
    }
};

// Every cell of the grid editor of the current window, as the user sees it:
// its text, its check box state or its menu option.
std::vector<std::string> cellsShown(int columns) {
    std::vector<std::string> out;
    for (int row = 1; row <= GridInfo(0, 3); ++row)
        for (int column = 1; column <= columns; ++column) {
            int type = 0, f = 0;
            GridColumnType(f, column - 1, type);
            int state = -1;
            if (type == CellCheckBox) {
                GrdGetCellCheckBox(0, column, row, state);
            } else if (type == CellMenu) {
                GrdGetCellMenu(0, column, row, state);
            } else {
                std::string text;
                GridCellTextGet(f, column - 1, row - 1, text);
                out.push_back(text.substr(0, text.find('\0')));
                continue;
            }
            out.push_back("#" + std::to_string(state));
        }
    return out;
}

std::string rowsOf(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "\"s" + std::to_string(n) + "\"," + std::to_string(n) + ",\"\"\r\n";
    return text;
}

// The grid holds only part of such a file: the editor stays untitled, so
// Save asks for a name and the file keeps what it held.
TEST_F(GridEditorFileFaults, AFileReadWithADataErrorIsNotSavedOverItself) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* box;
    };
    const std::vector<Case> cases = {
        {"long.csv", rowsOf(25), "File contains too many rows/columns"},
        {"word.csv", "\"a\",1,\"\"\r\n\"b\",many,\"\"\r\n",
         "Non-numeric data found for numeric cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writeFile(c.name, c.bytes);
        GridEditorRecord* r = create(kGridEditorRowsFollow);
        ASSERT_NE(r, nullptr);
        Script s;
        openTelling(s, file, c.box);
        s.check([&] {
            EXPECT_EQ(r->fileName, "");
            EXPECT_EQ(win::robot::windowText(frame), "Stations");
            OutputWindowSelect(window);
            EXPECT_EQ(cell(1, 1), c.name == std::string("long.csv") ? "s1" : "a");
        });
        s.chord({win::VK_CONTROL, 'S'});
        chooseFile(s, "Select File", path("copy.csv"));
        play(std::move(s));
        EXPECT_EQ(readFile(c.name), c.bytes);
        EXPECT_EQ(r->fileName, path("copy.csv"));
        closeEditorForNextCase();
    }
}

// A station label in a real column of a file from elsewhere ("250-001",
// "1500+001") is no number: told as the word "many" is, and the cell left
// empty, not read as 25 or 15 000.
TEST_F(GridEditorFileFaults, AStationLabelInARealColumnIsNoNumber) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEKINDSGRID;
    args.options = kGridEditorRowsFollow;
    const std::string file =
        writeFile("labels.csv", "\"a\",1,250-001\r\n\"b\",2,1500+001\r\n");
    ASSERT_NE(make(IDD_GEKINDSHOST, args), nullptr);
    bool played = false;
    Script s;
    openTelling(s, file, "Non-numeric data found for numeric cell");
    s.check([&] {
        OutputWindowSelect(window);
        const std::vector<std::string> shown = cellsShown(3);
        EXPECT_EQ(shown[2], "") << "250-001";
        EXPECT_EQ(shown[5], "") << "1500+001";
        played = true;
    });
    play(std::move(s));
    EXPECT_TRUE(played);
}

// What the editor writes, it reads back as it was: a text holding the
// separator, quotes and a line break, an empty count and depth, a check box
// set and one not, a menu cell without option and one whose option holds
// the separator. Saved, then opened in a new editor (whose menu cells show
// their first option), every cell is as it was, nothing is told, and the
// editor takes the file's name.
TEST_F(GridEditorFileFaults, EveryKindOfCellComesBackFromTheEditorsOwnFile) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEKINDSGRID;
    args.options = kGridEditorRowsFollow;
    ASSERT_NE(make(IDD_GEKINDSHOST, args), nullptr);
    GrdRows(0, 2);
    const auto putText = [](int row, std::string_view text) {
        int f = 0;
        GridCellPut(f, 0, row - 1, 0.0, text, "");
    };
    putText(1, "b");
    GrdPutCellInteger(0, 2, 1, 12);
    GrdPutCellReal(0, 3, 1, 2.5f);
    GrdPutCellCheckBox(0, 4, 1, 1);
    GrdPutCellOption(0, 5, 1, 0);
    putText(2, "north, \"cold\"\r\nside");
    GrdClearCell(0, 2, 2);
    GrdClearCell(0, 3, 2);
    GrdPutCellCheckBox(0, 4, 2, 0);
    GrdPutCellOption(0, 5, 2, 2);
    const std::vector<std::string> written = cellsShown(5);
    ASSERT_EQ(written[5], "north, \"cold\"\r\nside");
    ASSERT_EQ(written[4], "#0");
    ASSERT_EQ(written[9], "#2");
    Script save;
    save.key(win::VK_F12);
    chooseFile(save, "Select File", path("kinds.csv"));
    play(std::move(save));
    win::DestroyWindow(frame);
    resetGridEditorRecords();
    window = 0;
    GridEditorRecord* r = make(IDD_GEKINDSHOST, args);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(cellsShown(5)[4], "#0");
    const std::size_t boxes = win::testing::messageBoxes().size();
    Script open;
    open.chord({win::VK_CONTROL, 'O'});
    chooseFile(open, "Select File", path("kinds.csv"));
    open.check([&] {
        EXPECT_EQ(win::testing::messageBoxes().size(), boxes);
        EXPECT_EQ(r->fileName, path("kinds.csv"));
        OutputWindowSelect(window);
        EXPECT_EQ(cellsShown(5), written);
    });
    play(std::move(open));
}

// A file that ends before the size it gives (a kernel's file of settings
// says 4096 bytes and holds a few) was not read whole: that is told, and
// the editor goes untitled, so Save asks for a name and writes over neither
// file.
TEST_F(GridEditorFileFaults, AFileThatBreaksOffWhileReadIsToldAndLeavesTheEditorUntitled) {
    const std::string shortFile = "/sys/devices/system/cpu/online";
    std::error_code error;
    if (std::filesystem::file_size(shortFile, error) <= 16 || error)
        GTEST_SKIP() << shortFile << " is not there or gives its true size";
    const std::string csv = writeFile("a.csv", rowsOf(2));
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->fileName, csv);
    Script s;
    openTelling(s, shortFile, "Error reading file\r\nThe file could not be read whole");
    s.check([&] {
        EXPECT_EQ(r->fileName, "");
        EXPECT_EQ(win::robot::windowText(frame), "Stations");
    });
    s.chord({win::VK_CONTROL, 'S'});
    chooseFile(s, "Select File", path("copy.csv"));
    play(std::move(s));
    EXPECT_EQ(readFile("a.csv"), rowsOf(2));
    EXPECT_EQ(r->fileName, path("copy.csv"));
}

// A growing grid takes the rows of the file it opens, no more.
TEST_F(GridEditorFileFaults, AShorterFileOpenedAfterALongerOneSavesItsOwnRows) {
    const std::string longer = writeFile("long.csv", rowsOf(6));
    const std::string shorter = writeFile("short.csv", rowsOf(2));
    GridEditorRecord* r = create(kGridEditorRowsFollow, longer);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(GridInfo(0, 3), 6);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Select File", shorter);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"s1", "s2"}));
    });
    s.key(win::VK_F12);
    chooseFile(s, "Select File", path("again.csv"));
    play(std::move(s));
    EXPECT_EQ(readFile("again.csv"), rowsOf(2));
    EXPECT_EQ(commandOutput("wc -l < '" + path("again.csv") + "'"), "2\n");
}

// A file as another program writes it (its last line without a line end)
// or as the editor itself writes an empty count opens whole: no row is
// left out, no data error is assumed, and Save writes every row back under
// the file's own name.
TEST_F(GridEditorFileFaults, AFileWithoutALastLineEndOrWithAnEmptyCountOpensWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        Column names, counts;
        std::string saved;
    };
    const std::string ab = "\"a\",1,\"x\"\r\n\"b\",2,";
    const std::vector<Case> cases = {
        {"unended.csv", ab + "\"y\"", {"a", "b"}, {"1", "2"}, ab + "\"y\"\r\n"},
        {"unended_empty.csv", ab, {"a", "b"}, {"1", "2"}, ab + "\"\"\r\n"},
        {"empty_count.csv", "\"a\",,\"x\"\r\n\"b\",2,\"y\"\r\n", {"a", "b"}, {"", "2"},
         "\"a\",,\"x\"\r\n\"b\",2,\"y\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCheckAndSave(c.name, c.bytes, [&] {
            EXPECT_EQ(column(1), c.names);
            EXPECT_EQ(column(2), c.counts);
        });
        EXPECT_EQ(readFile(c.name), c.saved);
    }
}

// A quoted field may hold line breaks: it is one cell, the rows after it
// are read as they stand, and saving writes the file back as it was. A
// quote inside a field that does not begin with one opens nothing, so the
// line after it is still a row of its own.
TEST_F(GridEditorFileFaults, AQuotedLineBreakStaysInsideItsCell) {
    struct Case {
        const char* name;
        std::string bytes;
        Column names, counts, notes;
        bool savedAsRead;
    };
    const std::vector<Case> cases = {
        {"crlf.csv", "\"a\",1,\"north\r\nand cold\"\r\n\"b\",2,\"y\"\r\n", {"a", "b"},
         {"1", "2"}, {"north\r\nand cold", "y"}, true},
        {"lf.csv", "\"a\",1,\"two\nlines, one \"\"cell\"\"\"\r\n\"b\",2,\"\"\r\n", {"a", "b"},
         {"1", "2"}, {"two\nlines, one \"cell\"", ""}, true},
        {"inch.csv", "\"a\",1,pipe 5\"\r\n\"b\",2,\"y\"\r\n", {"a", "b"}, {"1", "2"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCheckAndSave(c.name, c.bytes, [&] {
            EXPECT_EQ(column(1), c.names);
            EXPECT_EQ(column(2), c.counts);
            if (!c.notes.empty()) {
                EXPECT_EQ(column(3), c.notes);
            }
        });
        if (c.savedAsRead) {
            EXPECT_EQ(readFile(c.name), c.bytes);
        }
    }
}

// A check-box field reads as a spreadsheet writes it: Yes, Y, True, 1 or
// No, N, False, 0 in any case. Any other word leaves its box clear and the
// load says so once, naming the first such cell; the editor then stays
// untitled, as after any data error, so Save does not write No over it.
TEST_F(GridEditorFileFaults, CheckBoxFieldsReadEveryYesAndNoWordAndTellOnceOfAnyOther) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEKINDSGRID;
    args.options = kGridEditorRowsFollow;
    GridEditorRecord* r = make(IDD_GEKINDSHOST, args);
    ASSERT_NE(r, nullptr);
    const auto kept = [](std::initializer_list<const char*> words) {
        std::string text;
        for (const char* w : words)
            text += std::string("\"a\",1,1.5,") + w + "\r\n";
        return text;
    };
    const auto states = [] {
        std::vector<int> out;
        for (int row = 1; row <= GridInfo(0, 3); ++row) {
            int state = -1;
            GrdGetCellCheckBox(0, 4, row, state);
            out.push_back(state);
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> states;
        const char* box;  // nullptr: nothing told, the editor takes the name
    };
    const std::vector<Case> cases = {
        {"yes.csv", kept({"yes", "Y", "TRUE", "1"}), {1, 1, 1, 1}, nullptr},
        {"no.csv", kept({"No", "n", "false", " 0 "}), {0, 0, 0, 0}, nullptr},
        {"other.csv", kept({"Yes", "x", "1", "maybe"}), {1, 0, 1, 0},
         "Check-box data that is neither Yes nor No, read as No: 2 cells, the first in row 2, "
         "column \"Kept\", \"x\"\r\n(Yes: Yes, Y, True or 1; No: No, N, False or 0)"},
    };
    int played = 0;
    Script s;
    for (const Case& c : cases) {
        const std::string file = writeFile(c.name, c.bytes);
        s.check([] { win::testing::resetMessageBoxes(); });
        if (c.box) {
            openTelling(s, file, c.box);
        } else {
            s.chord({win::VK_CONTROL, 'O'});
            chooseFile(s, "Select File", file);
        }
        s.check([&c, &r, &played, &states, this, file] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(win::testing::messageBoxes().size(), c.box ? 1u : 0u);
            EXPECT_EQ(r->fileName, c.box ? "" : file);
            OutputWindowSelect(window);
            EXPECT_EQ(states(), c.states);
            ++played;
        });
    }
    play(std::move(s));
    EXPECT_EQ(played, 3);
}

// A grid of a thousand rows takes a file of a thousand rows whole and saves
// it back as it was; one row more is told and the file is not taken.
TEST_F(GridEditorFileFaults, AThousandRowsOpenAndSaveBackWholeAndOneMoreIsTold) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEBIGGRID;
    args.options = kGridEditorRowsFollow;
    const std::string full = writeFile("full.csv", rowsOf(1000));
    args.initialFile = full;
    GridEditorRecord* r = make(IDD_GEBIGHOST, args);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fileName, full);
    EXPECT_EQ(GridInfo(0, 3), 1000);
    EXPECT_EQ(cell(1, 1000), "s1000");
    const std::string over = writeFile("over.csv", rowsOf(1001));
    Script s;
    s.chord({win::VK_CONTROL, 'S'});
    openTelling(s, over, "File contains too many rows/columns");
    s.check([&] {
        EXPECT_EQ(r->fileName, "");
    });
    play(std::move(s));
    EXPECT_EQ(readFile("full.csv"), rowsOf(1000));
}

// A field longer than any cell holds gives its cell what the cell holds,
// and the file is read on after it: quoted or not, and with a quoted comma
// beyond the first part of it that is no field end.
TEST_F(GridEditorFileFaults, AFieldLongerThanAnyCellLeavesTheLinesAfterItRead) {
    const std::string far(70000, 'w');
    const std::vector<std::string> fields = {"\"" + far + "\"", far, "\"" + far + ",tail\""};
    for (const std::string& first : fields) {
        SCOPED_TRACE(first.substr(first.size() - 6));
        const std::string file =
            writeFile("long_field.csv", first + ",1,\"x\"\r\n\"b\",2,\"y\"\r\n");
        GridEditorRecord* r = create(kGridEditorRowsFollow);
        ASSERT_NE(r, nullptr);
        Script s;
        s.chord({win::VK_CONTROL, 'O'});
        chooseFile(s, "Select File", file);
        s.check([&] {
            OutputWindowSelect(window);
            EXPECT_EQ(column(2), (Column{"1", "2"}));
            EXPECT_EQ(column(3), (Column{"x", "y"}));
            EXPECT_EQ(cell(1, 2), "b");
            EXPECT_FALSE(cell(1, 1).empty());
            EXPECT_EQ(cell(1, 1), std::string(cell(1, 1).size(), 'w'));
        });
        play(std::move(s));
        closeEditorForNextCase();
    }
}

// Pages and tables go to a disk with no room left: the user is told why, no
// half file stands under the name, and the grid still counts as unsaved.
TEST_F(GridEditorFileFaults, SavingOntoAFullDiskSaysSo) {
    files_test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.fillLeaving(0));
    const std::string csv = writeFile("a.csv", rowsOf(3));
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    const std::string page = disk.file("grid.htm"), table = disk.file("grid.csv");
    std::vector<std::string> boxes;
    auto lastBox = [&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        boxes.push_back(win::testing::lastMessageBox()->text);
    };
    Script s;
    s.clickMenuBar(frame, "File").clickMenuItem("Save As HTML");
    s.check([] { ASSERT_TRUE(dialogTitled("Save As HTML")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), 1002); });
    s.chord({win::VK_CONTROL, 'A'}).text(page);
    s.answerMessageBox(win::IDOK);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDOK); });
    s.check(lastBox);
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_F12);
    chooseFile(s, "Select File", table);
    s.check(lastBox);
    play(std::move(s));
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes) {
        EXPECT_EQ(box.rfind("Error writing file\r\n", 0), 0u) << box;
        EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
    }
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_FALSE(std::filesystem::exists(table));
    EXPECT_EQ(r->fileName, csv);
    EXPECT_TRUE(eventsOf(MenuSelect).empty());
}

// A file that cannot be made or read is told with what the system said of
// it: the table saved to a folder gone since it was opened, the page named
// in a folder that is not there, and a file to open that is not there.
TEST_F(GridEditorFileFaults, AFileThatCannotBeMadeOrReadSaysWhy) {
    std::filesystem::create_directory(path("gone"));
    const std::string csv = writeFile("gone/a.csv", rowsOf(2));
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->fileName, csv);
    std::filesystem::remove_all(path("gone"));
    std::vector<std::string> boxes;
    auto lastBox = [&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        boxes.push_back(win::testing::lastMessageBox()->text);
    };
    Script s;
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'S'});
    s.check(lastBox);
    s.clickMenuBar(frame, "File").clickMenuItem("Save As HTML");
    s.check([] { ASSERT_TRUE(dialogTitled("Save As HTML")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), 1002); });
    s.chord({win::VK_CONTROL, 'A'}).text(path("none/grid.htm"));
    s.answerMessageBox(win::IDOK);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDOK); });
    s.check(lastBox);
    play(std::move(s));
    EXPECT_EQ(r->fileName, csv);
    closeEditorForNextCase();
    win::testing::queueMessageBoxAnswer(win::IDOK);
    create(kGridEditorRowsFollow, path("missing.csv"));
    lastBox();
    const std::vector<std::string> said = {
        "Error opening file\r\ncannot write in the folder " + path("gone") +
            ": No such file or directory",
        "Error opening file\r\ncannot write in the folder " + path("none") +
            ": No such file or directory",
        "Error opening file\r\nNo such file or directory"};
    EXPECT_EQ(boxes, said);
}

// A number typed into a cell is the cell's when a box opens over the grid
// before the cell is left: the search that ends in "End of grid reached"
// and the grid's own number reading both see 2.5.
TEST_F(GridEditorFileFaults, ANumberTypedBeforeABoxOpensIsKept) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GESPINGRID;
    GridEditorRecord* r = make(IDD_GESPINHOST, args);
    ASSERT_NE(r, nullptr);
    r->findText = "zzz";
    Script s;
    s.key(win::VK_TAB).text("2.5");
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_F1 + 2);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "End of grid reached");
        OutputWindowSelect(window);
        double depth = 0.0;
        GrdGetCellDouble(0, 2, 1, depth);
        EXPECT_EQ(depth, 2.5);
    });
    s.key(win::VK_TAB);
    s.check([&] {
        OutputWindowSelect(window);
        double depth = 0.0;
        GrdGetCellDouble(0, 2, 1, depth);
        EXPECT_EQ(depth, 2.5);
        EXPECT_EQ(cell(2, 1).find("2.5"), 0u) << cell(2, 1);
    });
    play(std::move(s));
}

}  // namespace
}  // namespace tk::test
