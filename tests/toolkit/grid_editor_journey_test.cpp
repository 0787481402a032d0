// A user's journey through the grid editor window: open a comma-separated
// file, sort it, insert and delete rows, save it as CSV and as HTML, print
// it to the PDF printer, and the save question when the window closes.

#include <map>

#include "core_test_support.h"
#include "files/disk_conditions.h"
#include "files/long_paths.h"
#include "grid_editor_test_support.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/editors/grid_editor_commands.h"
#include "toolkit/editors/grid_editor_files.h"
#include "toolkit/editors/grid_print.h"

namespace tk::test {
namespace {

// The middle of header item ITEM (from 0) of grid G, on the screen.
win::robot::Target headerCentre(const GridRecord& g, int item) {
    return [&g, item] {
        win::RECT rc{};
        win::SendMessageA(g.header, win::HDM_GETITEMRECT, static_cast<win::WPARAM>(item),
                          reinterpret_cast<win::LPARAM>(&rc));
        win::POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        win::ClientToScreen(g.header, &p);
        return p;
    };
}

// COUNT rows of a name (PREFIX and its number), the number and an empty note.
std::string numberedRows(int count, const std::string& prefix = "s") {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "\"" + prefix + std::to_string(n) + "\"," + std::to_string(n) + ",\"\"\r\n";
    return text;
}

class GridEditorJourney : public GridEditorTest {
  protected:
    // The editor of the big grid, opened on a file of a thousand numbered rows.
    GridEditorRecord* openThousandRows();
    // The editor opened on COUNT rows "row 1" ... of a file long.csv.
    GridEditorRecord* openRows(int count) {
        return create(kGridEditorRowsFollow, writeFile("long.csv", numberedRows(count, "row ")));
    }
    // The frame's lower right corner, where a drag resizes it.
    win::POINT frameCorner() const {
        const win::RECT f = win::robot::screenRect(frame);
        return win::POINT{f.right - 2, f.bottom - 2};
    }
};

TEST_F(GridEditorJourney, OpenSortInsertDeleteSaveCsvAndHtmlAndPrint) {
    const std::string csv = writeFile("stations.csv",
                                      "\"Kiruna\",12,\"north & cold\"\r\n"
                                      "\"Abisko\",7,\"<lake>\"\r\n"
                                      "\"Narvik\",30,\"say \"\"hej\"\"\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->grid);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Select File", csv);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(GridInfo(0, 3), 3);
        EXPECT_EQ(column(1), (Column{"Kiruna", "Abisko", "Narvik"}));
        EXPECT_EQ(win::robot::windowText(frame), "Stations - [" + csv + "]");
    });
    // Sort by the first column through the Sort dialog.
    s.clickMenuBar(frame, "Edit").clickMenuItem("Sort");
    s.check([] { ASSERT_TRUE(dialogTitled("Sort")); });
    s.key(win::VK_RETURN);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"Abisko", "Kiruna", "Narvik"}));
        EXPECT_EQ(column(2), (Column{"7", "12", "30"}));
    });
    // A row before the current one (the first), then delete the second.
    s.check([&] { win::SetFocus(r->grid); });
    s.chord({win::VK_CONTROL, 'I'});
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"", "Abisko", "Kiruna", "Narvik"}));
    });
    s.key(win::VK_DOWN).key(win::VK_DOWN).chord({win::VK_CONTROL, 'E'});
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"", "Abisko", "Narvik"}));
        EXPECT_EQ(gridRecordOfWindow(r->grid)->changedFlagA, 1);
    });
    // Save As CSV, then as HTML through its dialog.
    const std::string saved = path("saved.csv");
    s.key(win::VK_F12);
    chooseFile(s, "Select File", saved);
    s.clickMenuBar(frame, "File").clickMenuItem("Save As HTML");
    s.check([&] {
        ASSERT_TRUE(dialogTitled("Save As HTML"));
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialogTitled("Save As HTML"), 1002)),
                  path("saved.htm"));
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDOK); });
    // Print with the print dialog's OK.
    s.chord({win::VK_CONTROL, 'P'});
    s.check([] { ASSERT_TRUE(dialogTitled("Print Grid")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDOK); });
    play(std::move(s));

    EXPECT_EQ(r->fileName, saved);
    EXPECT_EQ(readFile("saved.csv"),
              "\"\",,\"\"\r\n\"Abisko\",7,\"<lake>\"\r\n\"Narvik\",30,\"say \"\"hej\"\"\"\r\n");
    EXPECT_EQ(readFile("stations.csv").substr(0, 8), "\"Kiruna\"");
    const std::string html = readFile("saved.htm");
    EXPECT_NE(html.find("&lt;lake&gt;"), std::string::npos) << html;
    EXPECT_NE(html.find("say &quot;hej&quot;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<lake>"), std::string::npos);
    EXPECT_NE(commandOutput("xmllint --html --noout '" + path("saved.htm") + "' 2>&1; echo rc=$?").find("rc=0"),
              std::string::npos);
    // Both files read back: the CSV into the grid again.
    OutputWindowSelect(window);
    int status = 0;
    std::string name = saved;
    GridEditorLoadCsv(window, 0, 1, status, r->filterIndex, 0, name, "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(column(1), (Column{"", "Abisko", "Narvik"}));
    EXPECT_EQ(column(3), (Column{"", "<lake>", "say \"hej\""}));

    // Every command of the journey reaches the program after the editor did it.
    std::vector<int> reported;
    for (const EventRecord& e : eventsOf(MenuSelect))
        reported.push_back(e[1]);
    EXPECT_EQ(reported, (std::vector<int>{kGridCmdOpen, kGridCmdSort, kGridCmdInsertBefore,
                                          kGridCmdDeleteRow, kGridCmdSaveAs, kGridCmdSaveHtml,
                                          kGridCmdPrint}));
    const std::string printed = printedText();
    EXPECT_NE(printed.find("Abisko"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Narvik"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Count"), std::string::npos) << printed;
    win::UpdateWindow(frame);
    screenshot(frame, "grid_editor.png");
    EXPECT_GT(pixelsOf(r->grid, win::RGB(0, 0, 0)), 100);
}

// A path of some 1000 bytes, as the system allows, opens and is saved
// under whole, as CSV and as HTML: the editor's name fields cut nothing.
TEST_F(GridEditorJourney, ALongPathOpensAndIsSavedAsCsvAndHtmlWhole) {
    const std::filesystem::path deep = files_test::deepFolder(dir);
    const std::string far = (deep / "far.csv").string(), copy = (deep / "copy.csv").string();
    std::ofstream(far, std::ios::binary) << "\"Kiruna\",12\r\n\"Abisko\",7\r\n";
    GridEditorRecord* r = create(kGridEditorRowsFollow);
    ASSERT_NE(r, nullptr);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Select File", far);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"Kiruna", "Abisko"}));
        EXPECT_EQ(r->fileName, far);
    });
    s.key(win::VK_F12);
    chooseFile(s, "Select File", copy);
    s.clickMenuBar(frame, "File").clickMenuItem("Save As HTML");
    s.check([&] {
        ASSERT_TRUE(dialogTitled("Save As HTML"));
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialogTitled("Save As HTML"), 1002)),
                  (deep / "copy.htm").string());
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDOK); });
    play(std::move(s));
    EXPECT_EQ(r->fileName, copy);
    std::ifstream csv(copy, std::ios::binary), html(deep / "copy.htm", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(csv), {}),
              "\"Kiruna\",12,\"\"\r\n\"Abisko\",7,\"\"\r\n");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(html), {}).find("Abisko"),
              std::string::npos);
}

TEST_F(GridEditorJourney, ClosingWithChangesAsksAndAFailedSaveKeepsTheOldFile) {
    const std::string csv = writeFile("a.csv", "\"x\",1,\"y\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fileName, csv);
    Script s;
    s.check([&] { win::SetFocus(r->grid); });
    s.chord({win::VK_CONTROL, 'I'});
    s.answerMessageBox(win::IDCANCEL);
    s.check([&] { win::SendMessageA(frame, win::WM_CLOSE, 0, 0); });
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Do you want to save changes to " + csv + "?");
        EXPECT_EQ(win::testing::lastMessageBox()->caption, "Veraziderad Grid Editor");
        EXPECT_TRUE(win::IsWindow(frame));
    });
    play(std::move(s));
    // The new file cannot be made beside the old one, in a folder the user
    // may not write (as an ordinary user, for whom permissions hold): the
    // old one stays.
    ::chmod(csv.c_str(), 0666);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_write |
                                          std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    {
        files_test::AsOrdinaryUser user;
        if (!user.possible()) GTEST_SKIP() << "cannot act as an ordinary user here";
        Script t;
        t.answerMessageBox(win::IDOK);
        t.check([&] { win::SendMessageA(frame, win::WM_COMMAND, kGridCmdSave, 0); });
        play(std::move(t));
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(win::testing::lastMessageBox()->text,
              "Error opening file\r\ncannot write in the folder " + dir.string() +
                  ": Permission denied");
    EXPECT_EQ(readFile("a.csv"), "\"x\",1,\"y\"\r\n");
    EXPECT_EQ(gridRecordOfWindow(r->grid)->changedFlagA, 1);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridEditorJourney, FindFindNextAndGotoMoveTheCurrentCell) {
    const std::string csv = writeFile("towns.csv",
                                      "\"Kiruna\",12,\"north\"\r\n"
                                      "\"Narvik\",30,\"coast\"\r\n"
                                      "\"Abisko\",7,\"narrow\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    auto current = [&] {
        OutputWindowSelect(window);
        return std::pair{GridInfo(0, 4), GridInfo(0, 5)};
    };
    Script s;
    s.check([&] { win::SetFocus(r->grid); });
    // Case does not matter unless asked: "NAR" finds Narvik, then "narrow".
    s.chord({win::VK_CONTROL, 'F'});
    s.check([] { ASSERT_TRUE(dialogTitled("Find")); });
    s.text("NAR").key(win::VK_RETURN);
    s.check([&] {
        EXPECT_FALSE(dialogTitled("Find"));
        EXPECT_EQ(current(), std::pair(1, 2));
    });
    s.key(win::VK_F1 + 2);
    s.check([&] { EXPECT_EQ(current(), std::pair(3, 3)); });
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_F1 + 2);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "End of grid reached");
    });
    // Goto Cell takes a column and a row; Goto Row only a row.
    s.clickMenuBar(frame, "Search").clickMenuItem("Goto Cell");
    s.check([] { ASSERT_TRUE(dialogTitled("Goto Cell")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Goto Cell"), 1002); });
    s.chord({win::VK_CONTROL, 'A'}).text("2").key(win::VK_TAB).text("1").key(win::VK_RETURN);
    s.check([&] { EXPECT_EQ(current(), std::pair(2, 1)); });
    s.clickMenuBar(frame, "Search").clickMenuItem("Goto Row");
    s.check([] { ASSERT_TRUE(dialogTitled("Goto Row")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Goto Row"), 1002); });
    s.chord({win::VK_CONTROL, 'A'}).text("3").key(win::VK_RETURN);
    s.check([&] { EXPECT_EQ(current(), std::pair(2, 3)); });
    play(std::move(s));
    // Searching and moving are the editor's own business.
    EXPECT_TRUE(eventsOf(MenuSelect).empty());
    // The window keeps the search text and the file for the program.
    std::string text = "untouched";
    GridEditorText(window, 1, text, 100);
    EXPECT_EQ(text, "NAR");
    GridEditorText(window, 3, text, 100);
    EXPECT_EQ(text, csv);
    GridEditorText(window, 3, text, 4);
    EXPECT_EQ(text, csv.substr(0, 4));
    text = "untouched";
    GridEditorText(window, 4, text, 100);
    EXPECT_EQ(text, "untouched");
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

GridRecord& gridOf(const GridEditorRecord& r) {
    return *gridRecordOfWindow(r.grid);
}

// A numeric cell editor rewrites its text when it is made and an integer
// cell reformats itself when it is left: neither is the user's change, so a
// new window tabbed through closes without a question. Typing is a change.
TEST_F(GridEditorJourney, OnlyTypingMarksTheGridChanged) {
    DlgLoad(IDD_GESPINHOST);
    const GridRecord* defined =
        gridRecordOfWindow(win::GetDlgItem(dialogWindowOf(IDD_GESPINHOST), IDC_GESPINGRID));
    ASSERT_TRUE(defined && defined->editor);
    EXPECT_EQ(defined->changedFlagA, 0) << "a freshly defined grid";
    GridEditorCreateArgs args;
    args.templateField = IDC_GESPINGRID;
    GridEditorRecord* r = make(IDD_GESPINHOST, args);
    ASSERT_NE(r, nullptr);
    win::testing::resetMessageBoxes();
    Script s;
    s.key(win::VK_TAB).key(win::VK_TAB).key(win::VK_TAB);
    s.check([&] {
        EXPECT_EQ(gridOf(*r).changedFlagA, 0);
        EXPECT_EQ(gridOf(*r).changedFlagB, 0);
        win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
        EXPECT_FALSE(win::testing::lastMessageBox()) << "the window asked before closing";
    });
    s.text("4");
    s.check([&] { EXPECT_EQ(gridOf(*r).changedFlagA, 1); });
    play(std::move(s));
}

// Selections of a grid that lies in no dialog are reported without one: the
// window holding the grid editor is not read as a dialog record.
TEST_F(GridEditorJourney, SelectionEventsOfTheEditorsGridNameNoDialog) {
    GridEditorRecord* r = create(kGridEditorRowsFollow);
    ASSERT_NE(r, nullptr);
    const auto style = win::GetWindowLongA(r->grid, win::GWL_STYLE);
    win::SetWindowLongA(r->grid, win::GWL_STYLE, style | GRS_SELECTEVENTS);
    EventTypeEnable(FieldChanged, 1);
    Script s;
    s.clickMenuBar(frame, "Edit").clickMenuItem("Select All");
    s.check([&] { EXPECT_TRUE(gridOf(*r).hasSelection()); });
    play(std::move(s));
    std::vector<EventRecord> selections;
    for (const EventRecord& e : eventsOf(FieldChanged))
        if (e[3] == 2) selections.push_back(e);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0][0], -1);
    EXPECT_EQ(selections[0][5], GridCellRef(1, 1));
    EXPECT_EQ(selections[0][6], GridCellRef(3, 1));
}

// A number that cannot be read in the cell being edited is no value: the
// read says so as a blank cell's does, instead of answering 0, and so does
// the cell once the editor is stored.
TEST_F(GridEditorJourney, ReadingAnUnreadableNumberInTheCurrentCellReportsIt) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GESPINGRID;
    GridEditorRecord* r = make(IDD_GESPINHOST, args);
    ASSERT_NE(r, nullptr);
    Script s;
    s.key(win::VK_TAB).text("1.2.3");
    s.check([&] {
        ASSERT_EQ(gridOf(*r).currentColumn, 1);
        OutputWindowSelect(window);
        takeError();
        float depth = 5.0f;
        GrdGetCellReal(0, 2, 1, depth);
        EXPECT_EQ(takeError(), 1010);
        EXPECT_EQ(depth, kUndefinedReal);
        double same = 5.0;
        GrdGetCellDouble(0, 2, 1, same);
        EXPECT_EQ(takeError(), 1010);
        // Stored from the editor (a row count set again stores it), the
        // cell keeps no value either, never a 0 in place of the typing.
        GrdRows(0, GridInfo(0, 3));
        depth = 5.0f;
        GrdGetCellReal(0, 2, 1, depth);
        EXPECT_EQ(takeError(), 1010);
        EXPECT_EQ(depth, kUndefinedReal);
        EXPECT_EQ(gridOf(*r).columns[1].flags[0] & CellHasValue, 0);
    });
    play(std::move(s));
}

// A click on a column's header of a grid scrolled down lights the column
// and makes the first row in view current: Delete Row and Insert Row Before
// Current act at the lit column's first row, whatever row is in view.
TEST_F(GridEditorJourney, RowCommandsAfterAHeaderClickActAtTheFirstRowWhateverRowIsInView) {
    constexpr int kRows = 20;  // all the grid holds
    GridEditorRecord* r = openRows(kRows);
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    // Down to the last row (the grid scrolls), then a click on the Count
    // header.
    const auto scrollAndLight = [&g](Script& s) {
        s.clickAt(win::robot::clientPoint([&g] { return g.cellArea; }, 20, g.rowHeight / 2));
        for (int i = 1; i < kRows; ++i)
            s.key(win::VK_DOWN);
        s.check([&g] { ASSERT_GT(g.firstRow, 0) << "the grid did not scroll"; });
        s.clickAt(headerCentre(g, 2));
        s.check([&g] {
            EXPECT_GT(g.firstRow, 0);
            EXPECT_EQ(g.currentRow, g.firstRow);
            EXPECT_EQ(g.selFirstRow, 0);
            EXPECT_EQ(g.selFirstColumn, 1);
        });
    };
    Script s;
    scrollAndLight(s);
    s.chord({win::VK_CONTROL, 'E'});
    s.check([&] {
        OutputWindowSelect(window);
        ASSERT_EQ(GridInfo(0, 3), kRows - 1);
        EXPECT_EQ(cell(2, 1), "2");
        EXPECT_EQ(cell(2, kRows - 1), std::to_string(kRows));
    });
    scrollAndLight(s);
    s.chord({win::VK_CONTROL, 'I'});
    s.check([&] {
        OutputWindowSelect(window);
        ASSERT_EQ(GridInfo(0, 3), kRows);
        EXPECT_EQ(cell(2, 1), "");
        EXPECT_EQ(cell(2, 2), "2");
    });
    play(std::move(s));
}

// Find after a click on a column's header of a grid scrolled down searches
// the lit column from its first row, not from the row that happens to be in
// view; Find Next goes on from the cell found.
TEST_F(GridEditorJourney, FindAfterAHeaderClickSearchesTheLitColumnFromItsFirstRow) {
    constexpr int kRows = 20;
    std::string rows;
    for (int i = 1; i <= kRows; ++i)
        rows += "\"row " + std::to_string(i) + "\"," + std::to_string(i) + ",\"n" +
                std::to_string(i) + "\"\r\n";
    GridEditorRecord* r = create(kGridEditorRowsFollow, writeFile("long.csv", rows));
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    const auto current = [&] {
        OutputWindowSelect(window);
        return std::pair{GridInfo(0, 4), GridInfo(0, 5)};
    };
    Script s;
    s.clickAt(win::robot::clientPoint([&g] { return g.cellArea; }, 20, g.rowHeight / 2));
    for (int i = 1; i < kRows; ++i)
        s.key(win::VK_DOWN);
    s.clickAt(headerCentre(g, 3));
    s.check([&] {
        ASSERT_GT(g.firstRow, 0) << "the grid did not scroll";
        ASSERT_EQ(g.selFirstColumn, 2);
        ASSERT_EQ(g.selFirstRow, 0);
    });
    s.chord({win::VK_CONTROL, 'F'});
    s.check([] { ASSERT_TRUE(dialogTitled("Find")); });
    s.text("n1").key(win::VK_RETURN);
    s.check([&] { EXPECT_EQ(current(), std::pair(3, 1)); });
    s.key(win::VK_F1 + 2);
    s.check([&] { EXPECT_EQ(current(), std::pair(3, 10)); });
    play(std::move(s));
}

// The wheel scrolls the grid while a cell is being edited.
TEST_F(GridEditorJourney, TheWheelScrollsTheGridWhileACellIsEdited) {
    GridEditorRecord* r = openRows(40);
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    Script s;
    s.clickAt(win::robot::clientPoint([&] { return g.cellArea; }, 20, g.rowHeight / 2));
    s.check([&] {
        ASSERT_TRUE(g.editor);
        EXPECT_EQ(win::GetFocus(), g.editor->window());
        EXPECT_EQ(g.firstRow, 0);
    });
    s.wheelAt(win::robot::clientPoint([&] { return g.cellArea; }, 60, 3 * g.rowHeight), -240);
    s.check([&] {
        EXPECT_EQ(g.firstRow, 2);
        win::UpdateWindow(frame);
        screenshot(frame, "grid_editor_wheel.png");
    });
    s.wheelAt(win::robot::clientPoint([&] { return g.cellArea; }, 60, 3 * g.rowHeight), 120);
    s.check([&] { EXPECT_EQ(g.firstRow, 1); });
    play(std::move(s));
}

// The user edits the last row of a long grid and drags the window larger:
// the rows come down to fill the grid, and the cell being edited stays the
// current one, in view, taking the rest of the typing.
TEST_F(GridEditorJourney, EnlargingTheWindowKeepsTheCellBeingEdited) {
    GridEditorRecord* r = openRows(20);
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    const auto corner = [this] { return frameCorner(); };
    int before = 0;
    Script s;
    s.clickAt(win::robot::clientPoint([&] { return g.cellArea; }, 20, g.rowHeight / 2));
    s.chord({win::VK_CONTROL, win::VK_NEXT}).key(win::VK_END).text(" x");
    s.check([&] {
        ASSERT_EQ(g.currentRow, 19);
        before = g.visibleRows;
    });
    s.dragAt(corner, [&] {
        const win::POINT p = corner();
        return win::POINT{p.x, p.y + 4 * g.rowHeight};
    });
    s.text("y");
    s.check([&] {
        ASSERT_GT(g.visibleRows, before);
        ASSERT_LT(g.visibleRows, 20);
        EXPECT_EQ(g.currentRow, 19);
        EXPECT_EQ(g.firstRow + g.visibleRows, 20);
        ASSERT_TRUE(g.editor);
        EXPECT_EQ(win::GetFocus(), g.editor->window());
        // The editor lies wholly inside the cell area, over the last row.
        const win::RECT area = win::robot::screenRect(g.cellArea);
        const win::RECT edit = win::robot::screenRect(g.editor->window());
        EXPECT_EQ(edit.top - area.top, (g.visibleRows - 1) * (g.rowHeight - 1));
        EXPECT_LE(edit.bottom, area.bottom);
        OutputWindowSelect(window);
        EXPECT_EQ(cell(1, 20), "row 20 xy");
        win::UpdateWindow(frame);
        screenshot(frame, "grid_editor_enlarged.png");
    });
    play(std::move(s));
}

// A column lit by its header stays lit when the user drags the window
// larger and the rows come down to fill it: the current cell follows the
// rows, and a paste still fills the lit column from its first row.
TEST_F(GridEditorJourney, ALitColumnStaysLitWhenTheWindowIsEnlarged) {
    GridEditorRecord* r = openRows(20);
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    const auto corner = [this] { return frameCorner(); };
    int top = 0;
    bool played = false;
    Script s;
    s.clickAt(win::robot::clientPoint([&] { return g.cellArea; }, 20, g.rowHeight / 2));
    s.chord({win::VK_CONTROL, win::VK_NEXT});
    s.clickAt(headerCentre(g, 2));
    s.check([&] {
        top = g.firstRow;
        ASSERT_GT(top, 0) << "the grid did not scroll";
        ASSERT_EQ(g.selFirstColumn, 1);
        setClipboard("101\r\n102\r\n");
    });
    s.dragAt(corner, [&] {
        const win::POINT p = corner();
        return win::POINT{p.x, p.y + 4 * g.rowHeight};
    });
    s.check([&] {
        ASSERT_LT(g.firstRow, top) << "no rows came down";
        EXPECT_TRUE(gridSelectionShown(g, 1, 0)) << "the column went dark";
        EXPECT_TRUE(gridSelectionShown(g, 1, 19)) << "the column went dark";
    });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([&] {
        OutputWindowSelect(window);
        for (int row = 1; row <= 20; ++row)
            EXPECT_EQ(cell(2, row), std::to_string(row <= 2 ? 100 + row : row)) << "row " << row;
        played = true;
    });
    play(std::move(s));
    EXPECT_TRUE(played);
}

// A depth typed into an empty cell and not yet stored goes with its row
// when the user sorts by depth: the row is placed by it and keeps it.
TEST_F(GridEditorJourney, ASortKeepsADepthTypedAndNotYetStoredWithItsRow) {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEKINDSGRID;
    args.options = kGridEditorRowsFollow;
    args.initialFile = writeFile("depths.csv", "\"a\",1,9,No,\"\"\r\n\"b\",2,3,No,\"\"\r\n"
                                               "\"c\",3,,No,\"\"\r\n");
    GridEditorRecord* r = make(IDD_GEKINDSHOST, args);
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    bool played = false;
    Script s;
    s.check([&] {
        OutputWindowSelect(window);
        ASSERT_EQ(column(1), (Column{"a", "b", "c"}));
        ASSERT_EQ(cell(3, 3), "");
    });
    s.clickAt([&g] {
        win::POINT p{0, 2 * (g.rowHeight - 1) + g.rowHeight / 2};
        for (int c = 0; c < 2; ++c)
            p.x += g.columns[static_cast<std::size_t>(c)].width - 1;
        p.x += g.columns[2].width / 2;
        win::ClientToScreen(g.cellArea, &p);
        return p;
    });
    s.text("5");
    s.clickMenuBar(frame, "Edit").clickMenuItem("Sort");
    s.check([] { ASSERT_TRUE(dialogTitled("Sort")); });
    s.key(win::VK_RETURN);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"b", "c", "a"}));
        for (int row = 1; row <= 3; ++row) {
            float depth = 0.0f;
            toolkitState().LastErrorNumber = 0;
            GrdGetCellReal(0, 3, row, depth);
            EXPECT_EQ(toolkitState().LastErrorNumber, 0) << "row " << row << " holds no depth";
            EXPECT_EQ(depth, row == 1 ? 3.0f : row == 2 ? 5.0f : 9.0f) << "row " << row;
        }
        played = true;
    });
    const GridEditorRemembered before = gridEditorRemembered();
    play(std::move(s));
    gridEditorRemembered() = before;
    EXPECT_TRUE(played);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// Whether the editor has changes to save is answered from what the file
// would hold: a change taken back leaves nothing to save, so closing asks
// nothing; a change kept still asks.
TEST_F(GridEditorJourney, AChangeTakenBackLeavesNothingToSave) {
    const std::string csv = writeFile("b.csv", "\"x\",1,\"y\"\r\n\"w\",2,\"v\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow, csv);
    ASSERT_NE(r, nullptr);
    // The first cell and the rows in use, as the grid holds them.
    auto held = [&] {
        OutputWindowSelect(window);
        return cell(1, 1) + "/" + std::to_string(GridInfo(0, 3));
    };
    struct Case {
        const char* what;
        std::function<void(Script&)> change, takeBack;
        std::string changed;  // what the grid holds after the change
        bool asks;
    };
    const std::vector<Case> cases = {
        {"a letter typed and rubbed out", [](Script& s) { s.text("z"); },
         [](Script& s) { s.key(win::VK_BACK); }, "zx/2", false},
        {"a cell left changed, then typed back",
         [](Script& s) { s.text("z").key(win::VK_TAB); },
         [](Script& s) {
             s.chord({win::VK_SHIFT, win::VK_TAB}).key(win::VK_HOME).key(win::VK_DELETE).key(win::VK_TAB);
         },
         "zx/2", false},
        {"a row inserted, then deleted", [](Script& s) { s.chord({win::VK_CONTROL, 'I'}); },
         [](Script& s) { s.chord({win::VK_CONTROL, 'E'}); }, "/3", false},
        {"a letter typed and kept", [](Script& s) { s.text("z").key(win::VK_TAB); },
         [](Script&) {}, "zx/2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win::testing::resetMessageBoxes();
        int played = 0;
        Script s;
        s.check([&] {
            win::SetFocus(r->grid);
            GrdSetCell(0, 1, 1);
            EXPECT_EQ(held(), "x/2");
        });
        c.change(s);
        s.check([&] {
            ++played;
            EXPECT_EQ(held(), c.changed);
        });
        c.takeBack(s);
        s.check([&] {
            ++played;
            EXPECT_EQ(held(), c.asks ? c.changed : "x/2");
        });
        // Should the window ask, the user cancels the close.
        s.answerMessageBox(win::IDCANCEL);
        s.check([&] { win::SendMessageA(frame, win::WM_CLOSE, 0, 0); });
        s.check([&] {
            ++played;
            EXPECT_EQ(win::testing::lastMessageBox().has_value(), c.asks);
            EXPECT_TRUE(win::IsWindow(frame));
        });
        play(std::move(s));
        EXPECT_EQ(played, 3) << "the steps were not all played";
    }
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

GridEditorRecord* GridEditorJourney::openThousandRows() {
    GridEditorCreateArgs args;
    args.templateField = IDC_GEBIGGRID;
    args.options = kGridEditorRowsFollow;
    args.initialFile = writeFile("full.csv", numberedRows(1000));
    return make(IDD_GEBIGHOST, args);
}

// A row inserted where no row can be added (a grid of a thousand rows
// holding a thousand) would push the last row out of the grid: the editor
// says so once and keeps every row, whichever insertion is asked for.
TEST_F(GridEditorJourney, InsertingIntoAFullGridIsToldAndLosesNoRow) {
    GridEditorRecord* r = openThousandRows();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(GridInfo(0, 3), 1000);
    struct Case {
        const char* what;
        int row;
        bool after;
    };
    const std::vector<Case> cases = {
        {"before the last row", 1000, false},
        {"after the last row", 1000, true},
        {"before the first row", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int played = 0;
        Script s;
        s.check([&] {
            win::testing::resetMessageBoxes();
            win::SetFocus(r->grid);
            OutputWindowSelect(window);
            GrdSetCell(0, 1, c.row);
        });
        s.answerMessageBox(win::IDOK);
        if (c.after)
            s.chord({win::VK_CONTROL, win::VK_SHIFT, 'I'});
        else
            s.chord({win::VK_CONTROL, 'I'});
        s.check([&] {
            ++played;
            const auto& boxes = win::testing::messageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "No room for another row: the grid holds at most 1000 rows");
            OutputWindowSelect(window);
            EXPECT_EQ(GridInfo(0, 3), 1000);
            EXPECT_EQ(cell(1, 1), "s1");
            EXPECT_EQ(cell(1, 999), "s999");
            EXPECT_EQ(cell(1, 1000), "s1000");
        });
        play(std::move(s));
        EXPECT_EQ(played, 1);
    }
    // Nothing was changed, so closing asks nothing; one row deleted makes
    // room for the next insertion.
    Script s;
    s.check([] { win::testing::resetMessageBoxes(); });
    s.answerMessageBox(win::IDCANCEL);
    s.check([&] {
        win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
        EXPECT_FALSE(win::testing::lastMessageBox());
        OutputWindowSelect(window);
        GrdSetCell(0, 1, 500);
    });
    s.chord({win::VK_CONTROL, 'E'}).chord({win::VK_CONTROL, 'I'});
    s.check([&] {
        win::SetFocus(r->grid);
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        OutputWindowSelect(window);
        EXPECT_EQ(GridInfo(0, 3), 1000);
        EXPECT_EQ(cell(1, 500), "");
        EXPECT_EQ(cell(1, 501), "s501");
        EXPECT_EQ(cell(1, 1000), "s1000");
    });
    play(std::move(s));
}

// A locked and coloured row keeps its lock and colour wherever Insert Row,
// Delete Row and Sort move its values; the rows it leaves get neither.
TEST_F(GridEditorJourney, ALockAndAColourGoWithTheirRowWhereverRowCommandsMoveIt) {
    GridEditorRecord* r = create(kGridEditorRowsFollow | kGridEditorIgnoreLocks,
                                 writeFile("marked.csv", "\"a\",1,\"x\"\r\n\"b\",2,\"y\"\r\n"
                                                         "\"c\",3,\"z\"\r\n"));
    ASSERT_NE(r, nullptr);
    GridRecord& g = gridOf(*r);
    ASSERT_EQ(GridInfo(0, 3), 3);
    // Row "a": its name locked, its note red.
    int f = 0;
    GridCellLockSet(f, 0, 0, 0);
    const int red[3] = {255, 0, 0}, keep[3] = {-1, 0, 0};
    f = 0;
    GridCellColourSet(f, 2, 0, keep, red);
    const auto marked = [&](int row) {
        int fg[3], bg[3];
        GridCellColourGet(0, 2, row - 1, fg, bg);
        const bool locked = (g.columns[0].flags[static_cast<std::size_t>(row - 1)] & CellLocked) != 0;
        const bool isRed = bg[0] == 255 && bg[1] == 0 && bg[2] == 0;
        EXPECT_EQ(locked, isRed) << "row " << row;
        return locked && isRed;
    };
    // Where "a" stands after each command: the one marked row.
    const auto onlyMarked = [&](int row) {
        OutputWindowSelect(window);
        ASSERT_EQ(cell(1, row), "a");
        for (int k = 1; k <= GridInfo(0, 3); ++k)
            EXPECT_EQ(marked(k), k == row) << "row " << k << " holding " << cell(1, k);
    };
    int played = 0;
    Script s;
    s.check([&] {
        win::SetFocus(r->grid);
        OutputWindowSelect(window);
        GrdSetCell(0, 2, 1);
    });
    s.chord({win::VK_CONTROL, 'I'});
    s.check([&] {
        onlyMarked(2);
        ++played;
        OutputWindowSelect(window);
        GrdSetCell(0, 2, 1);
    });
    s.chord({win::VK_CONTROL, 'E'});
    s.check([&] {
        onlyMarked(1);
        ++played;
    });
    s.clickMenuBar(frame, "Edit").clickMenuItem("Sort");
    s.check([] { ASSERT_TRUE(dialogTitled("Sort")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Sort"), 1005); });  // Descending
    s.key(win::VK_RETURN);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"c", "b", "a"}));
        onlyMarked(3);
        ++played;
    });
    const GridEditorRemembered before = gridEditorRemembered();
    play(std::move(s));
    gridEditorRemembered() = before;
    EXPECT_EQ(played, 3);
}

// Ctrl+E and Ctrl+I act as their menu items would at the row they act at,
// whatever row the Edit menu was last opened on: a row holding a locked cell
// is not deleted, and a free row is, after the menu was opened on the other.
TEST_F(GridEditorJourney, RowKeysFollowTheRowTheyActAtNotTheMenuLastOpened) {
    GridEditorRecord* r = create(kGridEditorRowsFollow,
                                 writeFile("keys.csv", "\"a\",1,\"x\"\r\n\"b\",2,\"y\"\r\n"
                                                       "\"c\",3,\"z\"\r\n"));
    ASSERT_NE(r, nullptr);
    int f = 0;
    GridCellLockSet(f, 0, 1, 0);  // "b"
    const auto menuOpenedAt = [&](Script& s, int row) {
        s.check([&, row] {
            win::SetFocus(r->grid);
            OutputWindowSelect(window);
            GrdSetCell(0, 2, row);
        });
        s.clickMenuBar(frame, "Edit").key(win::VK_ESCAPE).key(win::VK_ESCAPE);
    };
    const auto keyAt = [&](Script& s, int row) {
        s.check([&, row] {
            win::SetFocus(r->grid);
            OutputWindowSelect(window);
            GrdSetCell(0, 2, row);
        });
        s.chord({win::VK_CONTROL, 'E'});
    };
    int played = 0;
    Script s;
    menuOpenedAt(s, 1);
    keyAt(s, 2);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"a", "b", "c"})) << "a locked row deleted";
        ++played;
    });
    menuOpenedAt(s, 2);
    keyAt(s, 3);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(1), (Column{"a", "b"})) << "a free row kept";
        ++played;
    });
    play(std::move(s));
    EXPECT_EQ(played, 2);
}

// A text cell holding a line break (from a file) shows its first line while
// its editor is open: leaving it, typing into that line and saving keep the
// lines after it. A paste of lines into a text cell fills a cell per line,
// as a paste of lines ended by CR LF does, rather than keep the first alone.
TEST_F(GridEditorJourney, ALineBreakInATextCellIsLostNeitherInItsEditorNorInAPaste) {
    const std::string file = writeFile("notes.csv", "\"a\",1,\"north\r\nand cold\"\r\n"
                                                    "\"b\",2,\"y\"\r\n\"c\",3,\"z\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow, file);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(cell(3, 1), "north\r\nand cold");
    int played = 0;
    Script s;
    s.check([&] {
        win::SetFocus(r->grid);
        OutputWindowSelect(window);
        GrdSetCell(0, 3, 1);
    });
    s.key(win::VK_DOWN);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(cell(3, 1), "north\r\nand cold") << "a visit";
        ++played;
    });
    s.key(win::VK_UP).key(win::VK_END).text("!");
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(cell(3, 1), "north!\r\nand cold") << "typed, the editor still open";
    });
    s.chord({win::VK_CONTROL, 'S'});
    s.check([&] {
        EXPECT_EQ(readFile("notes.csv"), "\"a\",1,\"north!\r\nand cold\"\r\n"
                                         "\"b\",2,\"y\"\r\n\"c\",3,\"z\"\r\n");
        ++played;
    });
    s.key(win::VK_DOWN);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(cell(3, 1), "north!\r\nand cold") << "left after typing";
        setClipboard("p\nq");
    });
    s.chord({win::VK_CONTROL, 'V'});
    s.key(win::VK_UP);
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(3), (Column{"north!\r\nand cold", "p", "q"}));
        ++played;
    });
    play(std::move(s));
    EXPECT_EQ(played, 3);
}

// A copy of text cells that hold a line break, a tab or a leading quote
// (from a file) writes each such cell in quotes, as spreadsheets do, and a
// paste reads it back as one cell: copied and pasted, the cells arrive as
// they were and the cells below keep theirs. Quotes inside a text that
// does not begin with one are the text's own.
TEST_F(GridEditorJourney, ACopiedCellHoldingALineBreakIsPastedAsOneCell) {
    const std::string file = writeFile("notes.csv", "\"a\",1,\"north\r\nand cold\"\r\n"
                                                    "\"b\",2,\"tab\there\"\r\n"
                                                    "\"c\",3,\"\"\"quoted\"\" and \"\"not\"\"\"\r\n"
                                                    "\"d\",4,\"w\"\r\n\"e\",5,\"v\"\r\n\"f\",6,\"u\"\r\n");
    GridEditorRecord* r = create(kGridEditorRowsFollow, file);
    ASSERT_NE(r, nullptr);
    const Column copied{"north\r\nand cold", "tab\there", "\"quoted\" and \"not\""};
    ASSERT_EQ(column(3), (Column{copied[0], copied[1], copied[2], "w", "v", "u"}));
    int played = 0;
    Script s;
    s.check([&] {
        win::SetFocus(r->grid);
        OutputWindowSelect(window);
        int field = 0;
        GridSelectRange(field, 2, 0, 2, 2);
    });
    s.chord({win::VK_CONTROL, 'C'});
    s.check([&] {
        EXPECT_EQ(clipboardText(), "\"north\r\nand cold\"\r\n\"tab\there\"\r\n"
                                   "\"\"\"quoted\"\" and \"\"not\"\"\"\r\n");
        OutputWindowSelect(window);
        GrdSetCell(0, 3, 4);
        ++played;
    });
    // Answers a box the paste should not show, so that a wrong paste fails
    // on what it left in the cells.
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(column(3), (Column{copied[0], copied[1], copied[2], copied[0], copied[1], copied[2]}));
        // A piece whose quotes do not close it before a separator is taken
        // as it stands.
        setClipboard("\"x\ty\"\r\n\"un\"closed\r\n");
        GrdSetCell(0, 3, 5);
        ++played;
    });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([&] {
        OutputWindowSelect(window);
        EXPECT_EQ(cell(3, 4), copied[0]) << "stored from its editor";
        EXPECT_EQ(cell(3, 5), "x\ty");
        EXPECT_EQ(cell(3, 6), "\"un\"closed");
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ++played;
    });
    play(std::move(s));
    EXPECT_EQ(played, 3);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// New empties the grid as a file of one line would leave it: where the rows
// follow the file, one row, not the empty rows the file before had, which a
// save would write as blank lines. A grid of fixed rows keeps its rows.
TEST_F(GridEditorJourney, NewLeavesTheRowsAFileOfOneLineWould) {
    const struct {
        int options;
        int rowsBefore;
        int rowsAfter;
    } cases[] = {{kGridEditorRowsFollow, 5, 1}, {0, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options ? "rows follow" : "fixed rows");
        GridEditorRecord* r = create(c.options);
        ASSERT_NE(r, nullptr);
        OutputWindowSelect(window);
        GrdRows(0, c.rowsBefore);
        int status = 0;
        std::string name = writeFile("rows.csv", numberedRows(c.rowsBefore));
        GridEditorLoadCsv(window, 0, r->rowsFollow, status, r->filterIndex, 0, name, "");
        ASSERT_EQ(status, 1);
        ASSERT_EQ(GridInfo(0, 3), c.rowsBefore);
        gridOf(*r).changedFlagA = gridOf(*r).changedFlagB = 0;  // as Open leaves it
        gridEditorMarkSaved(*r);
        const std::string savedName = c.options ? "new-follow.csv" : "new-fixed.csv";
        const std::string saved = path(savedName);
        Script s;
        s.chord({win::VK_CONTROL, 'N'});
        s.check([&] {
            OutputWindowSelect(window);
            EXPECT_EQ(GridInfo(0, 3), c.rowsAfter);
            EXPECT_EQ(column(1), Column(static_cast<std::size_t>(c.rowsAfter), ""));
        });
        s.key(win::VK_F12);
        chooseFile(s, "Select File", saved);
        play(std::move(s));
        std::string lines;
        for (int i = 0; i < c.rowsAfter; ++i)
            lines += "\"\",,\"\"\r\n";
        EXPECT_EQ(readFile(savedName), lines);
        window = 0;  // the next case in a window of its own
    }
}

// The print scale is a percentage of the grid's size: a scale of nothing
// or less is refused where it is typed, the dialog stays and nothing is
// printed or kept; a scale within the range prints at it.
TEST_F(GridEditorJourney, APrintScaleOfNothingOrLessIsRefusedWhereItIsTyped) {
    GridEditorRecord* r = create(kGridEditorRowsFollow, writeFile("few.csv", numberedRows(3)));
    ASSERT_NE(r, nullptr);
    auto scaleKept = [] {
        int o[5] = {}, scale = 0;
        GridPrintOptionsGet(o[0], o[1], o[2], o[3], o[4], scale, 2);
        return scale;
    };
    auto printWith = [](Script& s, const char* typed, bool refused) {
        s.chord({win::VK_CONTROL, 'P'});
        s.check([] { ASSERT_TRUE(dialogTitled("Print Grid")); });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), 1012); });
        s.key(win::VK_HOME).chord({win::VK_SHIFT, win::VK_END}).text(typed);
        if (refused) s.answerMessageBox(win::IDOK);
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDOK); });
    };
    const int kept = scaleKept();
    for (const char* typed : {"0", "-50"}) {
        SCOPED_TRACE(typed);
        const std::string before = win::lastPrintedFile();
        win::testing::resetMessageBoxes();
        Script s;
        printWith(s, typed, true);
        s.check([] {
            ASSERT_TRUE(dialogTitled("Print Grid")) << "the scale typed was taken";
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << "the refusal was not told";
            EXPECT_NE(win::testing::lastMessageBox()->text.find("1000"), std::string::npos)
                << win::testing::lastMessageBox()->text;
        });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDCANCEL); });
        play(std::move(s));
        EXPECT_EQ(win::lastPrintedFile(), before) << "printed";
        EXPECT_EQ(scaleKept(), kept);
    }
    const std::string before = win::lastPrintedFile();
    Script s;
    printWith(s, "75", false);
    s.check([] { EXPECT_FALSE(dialogTitled("Print Grid")); });
    play(std::move(s));
    EXPECT_NE(win::lastPrintedFile(), before) << "nothing was printed";
    EXPECT_EQ(scaleKept(), 75);
}

// The HTML table's border width is a width: a negative one is refused where
// it is typed and no file is written; a width of 0 or more is written.
TEST_F(GridEditorJourney, ANegativeHtmlBorderIsRefusedWhereItIsTyped) {
    GridEditorRecord* r = create(kGridEditorRowsFollow, writeFile("few.csv", numberedRows(3)));
    ASSERT_NE(r, nullptr);
    const struct {
        const char* typed;
        const char* file;
        bool refused;
    } cases[] = {{"-3", "minus.htm", true}, {"3", "three.htm", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        win::testing::resetMessageBoxes();
        const std::string name = path(c.file);
        Script s;
        s.clickMenuBar(frame, "File").clickMenuItem("Save As HTML");
        s.check([] { ASSERT_TRUE(dialogTitled("Save As HTML")); });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), 1002); });
        s.key(win::VK_HOME).chord({win::VK_SHIFT, win::VK_END}).text(name);
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), 1015); });
        s.key(win::VK_HOME).chord({win::VK_SHIFT, win::VK_END}).text(c.typed);
        if (c.refused) s.answerMessageBox(win::IDOK);
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDOK); });
        s.check([c] {
            EXPECT_EQ(dialogTitled("Save As HTML") != nullptr, c.refused);
            EXPECT_EQ(win::testing::messageBoxes().size(), c.refused ? 1u : 0u);
        });
        if (c.refused)
            s.clickOn([] { return win::GetDlgItem(dialogTitled("Save As HTML"), win::IDCANCEL); });
        play(std::move(s));
        const std::string html = readFile(c.file);
        if (c.refused)
            EXPECT_TRUE(html.empty()) << html;
        else
            EXPECT_NE(html.find("<table border=3 cellpadding=5>"), std::string::npos) << html;
    }
}

// The words of a printed PDF with their boxes, as pdftotext reads them.
struct PrintedWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

std::vector<PrintedWord> printedWords(const std::string& pdf, double& width, double& height) {
    const std::string html = commandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    std::vector<PrintedWord> words;
    int page = 0;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        if (html.compare(at, 6, "<page ") == 0) {
            ++page;
            std::sscanf(html.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", &width, &height);
        } else if (html.compare(at, 6, "<word ") == 0) {
            PrintedWord w;
            w.page = page;
            std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &w.xMin, &w.yMin, &w.xMax, &w.yMax);
            const std::size_t open = html.find('>', at) + 1;
            w.text = html.substr(open, html.find('<', open) - open);
            words.push_back(w);
        }
        ++at;
    }
    return words;
}

// A thousand rows printed with the editor's defaults, with and without the
// rules between rows: every row once, the column headings on every page,
// and nothing in the inch of margin the page set-up offers, where printers
// may not print.
TEST_F(GridEditorJourney, AThousandRowsPrintWithinThePagesMargins) {
    GridEditorRecord* r = openThousandRows();
    ASSERT_NE(r, nullptr);
    for (const bool rowRules : {true, false}) {
        SCOPED_TRACE(rowRules ? "rules between rows" : "no rules between rows");
        const std::string before = win::lastPrintedFile();
        Script s;
        s.chord({win::VK_CONTROL, 'P'});
        s.check([] { ASSERT_TRUE(dialogTitled("Print Grid")); });
        if (!rowRules) s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), 1002); });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Print Grid"), win::IDOK); });
        play(std::move(s));
        ASSERT_NE(win::lastPrintedFile(), before) << "nothing was printed";
        double width = 0, height = 0;
        const std::vector<PrintedWord> words = printedWords(win::lastPrintedFile(), width, height);
        ASSERT_FALSE(words.empty());
        std::map<std::string, int> rows;
        std::map<int, int> headings;
        int outside = 0;
        std::string first;
        constexpr double kInch = 72.0, kSlack = 1.0;
        for (const PrintedWord& w : words) {
            if (w.xMin < kInch - kSlack || w.yMin < kInch - kSlack ||
                w.xMax > width - kInch + kSlack || w.yMax > height - kInch + kSlack) {
                if (outside++ == 0) first = w.text + " on page " + std::to_string(w.page);
            }
            if (w.text.size() > 1 && w.text[0] == 's') ++rows[w.text];
            if (w.text == "Count") ++headings[w.page];
        }
        EXPECT_EQ(outside, 0) << "first: " << first;
        EXPECT_EQ(rows.size(), 1000u);
        for (const auto& [text, count] : rows)
            EXPECT_EQ(count, 1) << text;
        const int pages = words.back().page;
        EXPECT_GT(pages, 1);
        EXPECT_EQ(static_cast<int>(headings.size()), pages);
    }
}

}  // namespace
}  // namespace tk::test
