// Commands on a column lit by a click on its header, in grids scrolled down:
// the header click makes the first row in view the current one, yet Add To,
// Multiply By, a paste, a copy and the row commands act on the whole lit
// column, as they do in a grid that shows its first row.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_selection.h"

namespace shell::test {
namespace {

constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
constexpr const char* kBody = "Edit Body";
constexpr const char* kNumber = "Get Floating Point Number";
constexpr int kEast = 2, kSurface = 5, kGravity = 6;
constexpr int kStations = 41;

// A line of 41 stations whose readings are their numbers.
void writeNumberedLine() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Long Line", kStations, 4000.0f, twoBodies());
                      for (int k = 1; k <= kStations; ++k)
                          p.DAT(k, 1) = static_cast<float>(k);
                  }});
}

// Down a grid's column from its first row to row 36: the grid scrolls.
void scrollTo36(Script& s, const std::string& title, int grid, int column) {
    s.check([=] { ASSERT_TRUE(dialogTitled(title)) << title; });
    s.clickAt([=] { return gridCell(dialogTitled(title), grid, column, 1); });
    for (int row = 1; row < 36; ++row)
        s.key(win::VK_DOWN);
    s.check([=] {
        const tk::GridRecord* g = gridOf(title, grid);
        ASSERT_TRUE(g);
        ASSERT_EQ(g->currentRow, 35);
        ASSERT_GT(g->firstRow, 0) << "the grid did not scroll";
    });
}

// A click on the column's header lights the whole column; the current cell
// is the first row in view, a later one than the column's first when the
// grid is SCROLLED.
void lightColumn(Script& s, const std::string& title, int grid, int column, bool scrolled = true) {
    s.clickAt([=] { return gridHeader(dialogTitled(title), grid, column); });
    s.check([=] {
        const tk::GridRecord* g = gridOf(title, grid);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->firstRow > 0, scrolled);
        EXPECT_EQ(g->currentRow, g->firstRow);
        EXPECT_EQ(g->selFirstRow, 0);
        EXPECT_EQ(g->selLastRow, g->rowCount - 1);
        EXPECT_EQ(g->selFirstColumn, column - 1);
        EXPECT_EQ(g->selLastColumn, column - 1);
    });
}

void answerNumber(Script& s, const std::string& title, int button, const std::string& number) {
    clickField(s, title, button);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    typeInto(s, kNumber, IDC_NUMBERVALUE, number);
    clickField(s, kNumber, win::IDOK);
}

// Multiply By 1000 and Add To 5 on the lit Gravity column of a grid scrolled
// to station 36: every station's reading changes, none is left as it was,
// and nothing is said.
TEST_F(ProgramTest, ColumnMathOnALitColumnActsOnTheWholeColumnWhateverRowIsInView) {
    writeNumberedLine();
    Script s;
    s.check([] { win::testing::resetMessageBoxes(); });
    chooseProfileMenu(s, "Edit", "Data");
    scrollTo36(s, kData, IDC_DATAGRID, kGravity);
    lightColumn(s, kData, IDC_DATAGRID, kGravity);
    answerNumber(s, kData, IDC_MULTIPLYBY, "1000");
    lightColumn(s, kData, IDC_DATAGRID, kGravity);
    answerNumber(s, kData, IDC_ADDTO, "5");
    clickField(s, kData, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kData));
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, kStations);
        for (int k = 1; k <= kStations; ++k)
            EXPECT_FLOAT_EQ(w.DAT(k, 1), 1000.0f * static_cast<float>(k) + 5.0f) << k;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A column of 41 readings copied from a spreadsheet and pasted (Ctrl+V) into
// the lit Gravity column of the scrolled grid lands on the 41 stations, from
// the first, and OK keeps every reading.
TEST_F(ProgramTest, APasteIntoALitColumnStartsAtItsFirstRowWhateverRowIsInView) {
    writeNumberedLine();
    std::string readings;
    for (int k = 1; k <= kStations; ++k)
        readings += std::to_string(10 * k) + "\r\n";
    Script s;
    s.check([] { win::testing::resetMessageBoxes(); });
    chooseProfileMenu(s, "Edit", "Data");
    scrollTo36(s, kData, IDC_DATAGRID, kGravity);
    lightColumn(s, kData, IDC_DATAGRID, kGravity);
    s.check([readings] { setClipboard(readings); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[kGravity - 1].reals[0], 10.0f);
        EXPECT_EQ(tk::InfoGridCell(IDC_DATAGRID, kGravity, kStations + 1, 1), 0);
    });
    clickField(s, kData, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, kStations);
        for (int k = 1; k <= kStations; ++k)
            EXPECT_FLOAT_EQ(w.DAT(k, 1), 10.0f * static_cast<float>(k)) << k;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The other commands on a lit column of a scrolled grid act from its first
// row too: the readings copied from the lit Gravity column and pasted into
// the lit Surface column give every station its reading as its surface, and
// Delete Row after a click on the East header deletes the first station. In
// the body editor Delete Row after a click on the X header takes the first
// vertex.
TEST_F(ProgramTest, CopyPasteAndRowCommandsOnALitColumnActFromItsFirstRow) {
    writeNumberedLine();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] {
        *before = workingProfile();
        win::testing::resetMessageBoxes();
    });
    chooseProfileMenu(s, "Edit", "Data");
    scrollTo36(s, kData, IDC_DATAGRID, kGravity);
    lightColumn(s, kData, IDC_DATAGRID, kGravity);
    s.chord({win::VK_CONTROL, 'C'});
    lightColumn(s, kData, IDC_DATAGRID, kSurface);
    s.chord({win::VK_CONTROL, 'V'});
    lightColumn(s, kData, IDC_DATAGRID, kEast);
    clickField(s, kData, IDC_DELETEROW);
    clickField(s, kData, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, kStations - 1);
        for (int k = 1; k < kStations; ++k) {
            EXPECT_FLOAT_EQ(w.EAST(k), before->EAST(k + 1)) << k;
            EXPECT_FLOAT_EQ(w.DAT(k, 1), static_cast<float>(k + 1)) << k;
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(k), static_cast<float>(k + 1)) << k;
        }
    });
    // The first body of four vertices becomes a triangle of the other three.
    s.check([] {
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    scrollTo36(s, kBody, IDC_BODYGRID, 2);
    lightColumn(s, kBody, IDC_BODYGRID, 2);
    clickField(s, kBody, IDC_DELETEROW);
    clickField(s, kBody, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kBody)) << lastMessage();
        const model::PolygonModel& was = before->MODEL;
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.IV2(1) - m.IV1(1) + 1, 3);
        for (int v = 0; v < 3; ++v) {
            EXPECT_FLOAT_EQ(m.XVRT(m.IV1(1) + v), was.XVRT(was.IV1(1) + v + 1)) << v;
            EXPECT_FLOAT_EQ(m.ZVRT(m.IV1(1) + v), was.ZVRT(was.IV1(1) + v + 1)) << v;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A right click on a cell outside the lit column is a click on that cell:
// the column is no longer lit and the pop-up's commands act on the cell
// pointed at, not on the column, which Delete would empty. A right click
// inside the lit column keeps it lit, and Delete there empties it.
TEST_F(ProgramTest, ARightClickOutsideTheLitColumnActsOnTheCellPointedAt) {
    writeNumberedLine();
    const auto rightClick = [](Script& s, int column, int row) {
        const win::robot::Target cell = [=] {
            return gridCell(dialogTitled(kData), IDC_DATAGRID, column, row);
        };
        s.moveTo(cell).clickAt(cell, win::robot::Button::Right);
        s.check([] { ASSERT_FALSE(win::robot::openPopupMenus().empty()) << "no pop-up"; });
    };
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kData)); });
    lightColumn(s, kData, IDC_DATAGRID, kGravity, false);
    rightClick(s, kEast, 3);
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->hasSelection()) << "the column stays lit";
        EXPECT_EQ(g->currentColumn, kEast - 1);
        EXPECT_EQ(g->currentRow, 2);
    });
    s.key(win::VK_ESCAPE);
    lightColumn(s, kData, IDC_DATAGRID, kGravity, false);
    rightClick(s, kGravity, 3);
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->hasSelection());
    });
    s.clickMenuItem("Delete");
    s.check([] {
        for (int row = 1; row <= kStations; ++row)
            EXPECT_EQ(tk::InfoGridCell(IDC_DATAGRID, kGravity, row, 1), 0) << row;
        EXPECT_NE(tk::InfoGridCell(IDC_DATAGRID, kEast, 3, 1), 0);
    });
    clickField(s, kData, win::IDCANCEL);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kData));
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A header clicked while the cell being typed holds text that is no number:
// the typing keeps its cell, as at Tab, and no column is lit, so that
// nothing shows another column as where a paste or a column command goes.
// Once the typing is a number, a header click lights its column, and a
// paste fills it from its first row.
TEST_F(ProgramTest, AHeaderClickTheTypingRefusesLightsNoColumn) {
    writeNumberedLine();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] { *before = workingProfile(); });
    chooseProfileMenu(s, "Edit", "Data");
    // Tab and the header click each say why the cell is kept.
    s.check([] { win::testing::resetMessageBoxes(); });
    s.answerMessageBox(win::IDOK).answerMessageBox(win::IDOK);
    typeIntoCell(s, kData, IDC_DATAGRID, kGravity, 4, "-");
    s.clickAt([] { return gridHeader(dialogTitled(kData), IDC_DATAGRID, kSurface); });
    s.check([] {
        EXPECT_EQ(boxTexts(), std::vector<std::string>(
                                  2, "Please enter a valid number instead of \"-\""));
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->currentColumn, kGravity - 1);
        EXPECT_EQ(g->currentRow, 3);
        for (int row = 0; row < kStations; ++row)
            ASSERT_FALSE(tk::gridSelectionShown(*g, kSurface - 1, row)) << "row " << row + 1 << " is lit";
    });
    s.chord({win::VK_CONTROL, 'A'}).text("4.5");
    s.clickAt([] { return gridHeader(dialogTitled(kData), IDC_DATAGRID, kGravity); });
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->currentColumn, kGravity - 1);
        EXPECT_TRUE(tk::gridSelectionShown(*g, kGravity - 1, 0));
        setClipboard("13.25\r\n16.25\r\n");
    });
    s.chord({win::VK_CONTROL, 'V'});
    clickField(s, kData, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        for (int k = 1; k <= kStations; ++k) {
            EXPECT_FLOAT_EQ(w.DAT(k, 1), k == 1 ? 13.25f : k == 2 ? 16.25f : k == 4 ? 4.5f : static_cast<float>(k))
                << k;
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(k), before->MODEL.ZTOPO(k)) << k;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A point of a dialog's grid's vertical scroll bar: its arrow up (-1), its
// track just above the arrow down (0, below the thumb of a grid showing its
// first rows), its arrow down (1), or its thumb (2).
win::POINT gridScrollBar(const std::string& title, int grid, int part) {
    win::HWND h = field(title, grid);
    win::RECT client{};
    win::GetClientRect(h, &client);
    win::POINT top{client.right, 0};
    win::ClientToScreen(h, &top);
    constexpr int kArrow = 16;
    const int x = top.x + kArrow / 2, bottom = top.y + client.bottom;
    switch (part) {
        case -1:
            return {x, top.y + kArrow / 2};
        case 0:
            return {x, bottom - kArrow - 2};
        case 1:
            return {x, bottom - kArrow / 2};
        default:
            return {x, top.y + kArrow + 2};
    }
}

// A lit column after the scroll that moved the current cell away from its
// first row: still lit, and the current cell in it.
void stillLit(Script& s, const std::string& title, int grid, int column, const char* how) {
    s.check([=] {
        const tk::GridRecord* g = gridOf(title, grid);
        ASSERT_TRUE(g);
        ASSERT_GT(g->firstRow, 0) << how << ": nothing scrolled";
        for (int row : {0, g->firstRow, g->rowCount - 1})
            EXPECT_TRUE(tk::gridSelectionShown(*g, column - 1, row)) << how << ": row " << row + 1 << " went dark";
    });
}

// Back to the grid's first row, from a button too: a click on a cell in
// view, then Ctrl+Page Up.
void backToTop(Script& s, const std::string& title, int grid) {
    s.clickAt([=] { return gridCell(dialogTitled(title), grid, 3, gridOf(title, grid)->firstRow + 1); });
    s.chord({win::VK_CONTROL, win::VK_PRIOR});
}

// Scrolling only looks: a column lit by its header stays lit through a
// wheel's notches, the scroll bar's arrow, track and thumb and Page Down,
// though the rows in view and the current cell move; a paste fills the
// column from its first row, and Add To and Multiply By change all of it.
// The body editor's grid scrolls as the data editor's does.
TEST_F(ProgramTest, ScrollingALitColumnKeepsItLitAndTheCommandsActOnAllOfIt) {
    writeNumberedLine();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] {
        *before = workingProfile();
        win::testing::resetMessageBoxes();
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kData)); });
    lightColumn(s, kData, IDC_DATAGRID, kGravity, false);
    s.wheelAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, 3, 2); }, -360);
    stillLit(s, kData, IDC_DATAGRID, kGravity, "three wheel notches");
    s.check([] { setClipboard("101\r\n102\r\n103\r\n"); });
    s.chord({win::VK_CONTROL, 'V'});
    backToTop(s, kData, IDC_DATAGRID);
    lightColumn(s, kData, IDC_DATAGRID, kSurface, false);
    s.clickAt([] { return gridScrollBar(kData, IDC_DATAGRID, 1); });
    s.clickAt([] { return gridScrollBar(kData, IDC_DATAGRID, 1); });
    stillLit(s, kData, IDC_DATAGRID, kSurface, "the scroll bar's arrow");
    answerNumber(s, kData, IDC_MULTIPLYBY, "10");
    backToTop(s, kData, IDC_DATAGRID);
    lightColumn(s, kData, IDC_DATAGRID, kGravity, false);
    s.clickAt([] { return gridScrollBar(kData, IDC_DATAGRID, 0); });
    stillLit(s, kData, IDC_DATAGRID, kGravity, "the scroll bar's track");
    answerNumber(s, kData, IDC_ADDTO, "1000");
    backToTop(s, kData, IDC_DATAGRID);
    lightColumn(s, kData, IDC_DATAGRID, kGravity, false);
    s.key(win::VK_NEXT);
    stillLit(s, kData, IDC_DATAGRID, kGravity, "Page Down");
    answerNumber(s, kData, IDC_MULTIPLYBY, "2");
    clickField(s, kData, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, kStations);
        for (int k = 1; k <= kStations; ++k) {
            const float pasted = k <= 3 ? 100.0f + static_cast<float>(k) : static_cast<float>(k);
            EXPECT_FLOAT_EQ(w.DAT(k, 1), 2.0f * (pasted + 1000.0f)) << k;
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(k), 10.0f * before->MODEL.ZTOPO(k)) << k;
        }
    });
    // The thumb dragged in the body editor; one value pasted goes into the
    // first vertex.
    s.check([] {
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.check([] { ASSERT_TRUE(dialogTitled(kBody)); });
    lightColumn(s, kBody, IDC_BODYGRID, 2, false);
    s.dragAt([] { return gridScrollBar(kBody, IDC_BODYGRID, 2); },
             [] {
                 win::POINT p = gridScrollBar(kBody, IDC_BODYGRID, 2);
                 p.y += 40;
                 return p;
             });
    stillLit(s, kBody, IDC_BODYGRID, 2, "the scroll bar's thumb");
    s.check([] { setClipboard("1050"); });
    s.chord({win::VK_CONTROL, 'V'});
    clickField(s, kBody, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kBody)) << lastMessage();
        const model::PolygonModel& was = before->MODEL;
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.IV2(1) - m.IV1(1), was.IV2(1) - was.IV1(1));
        EXPECT_FLOAT_EQ(m.XVRT(m.IV1(1)), 1050.0f);
        for (int v = 1; v <= m.IV2(1) - m.IV1(1); ++v)
            EXPECT_FLOAT_EQ(m.XVRT(m.IV1(1) + v), was.XVRT(was.IV1(1) + v)) << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A cell holding typing that is no number ("-"), and the grid scrolled by
// every way of scrolling it, each one gesture that sends many scrolls (the
// thumb dragged over several pointer moves, three wheel notches at once):
// the refusal is said once a gesture, and nothing scrolls, the cell keeping
// its typing. A second drag of the thumb says it again.
TEST_F(ProgramTest, AScrollRefusedByACellsTypingIsSaidOnceAGesture) {
    writeNumberedLine();
    const auto thumbDrag = [](Script& s) {
        s.dragAt([] { return gridScrollBar(kData, IDC_DATAGRID, 2); },
                 [] {
                     win::POINT p = gridScrollBar(kData, IDC_DATAGRID, 2);
                     p.y += 60;
                     return p;
                 });
    };
    struct Gesture {
        const char* what;
        std::function<void(Script&)> play;
    };
    const std::vector<Gesture> gestures = {
        {"the thumb dragged", thumbDrag},
        {"the thumb dragged again", thumbDrag},
        {"three wheel notches",
         [](Script& s) {
             s.wheelAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, 3, 2); }, -360);
         }},
        {"the arrow down",
         [](Script& s) { s.clickAt([] { return gridScrollBar(kData, IDC_DATAGRID, 1); }); }},
        {"the track", [](Script& s) { s.clickAt([] { return gridScrollBar(kData, IDC_DATAGRID, 0); }); }},
        {"Page Down", [](Script& s) { s.key(win::VK_NEXT); }},
        {"Page Down pressed again", [](Script& s) { s.key(win::VK_NEXT); }},
        {"the thumb dragged after the key", thumbDrag},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kData)); });
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, kGravity, 2); });
    s.chord({win::VK_CONTROL, 'A'}).text("-");
    for (const Gesture& g : gestures) {
        const std::string what = g.what;
        s.check([] {
            win::testing::resetMessageBoxes();
            ASSERT_EQ(gridOf(kData, IDC_DATAGRID)->firstRow, 0);
        });
        // Every box the gesture shows is answered, however many there are.
        for (int k = 0; k < 8; ++k)
            s.answerMessageBox(win::IDOK);
        g.play(s);
        s.check([what, played] {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{
                                      "Please enter a valid number instead of \"-\""})
                << what;
            const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
            EXPECT_EQ(g->firstRow, 0) << what << ": the grid scrolled";
            EXPECT_EQ(g->currentRow, 1) << what;
            EXPECT_EQ(win::robot::windowText(g->editor ? g->editor->window() : nullptr), "-") << what;
            win::testing::resetMessageBoxes();  // the answers left over go
            ++*played;
        });
    }
    s.check([] { EXPECT_TRUE(shootDialog(dialogTitled(kData), "data_scroll_refused_once")); });
    clickField(s, kData, win::IDCANCEL);
    s.check([] { ASSERT_FALSE(dialogTitled(kData)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(gestures.size()));
}

// The numbers of a grid's real columns, and whether each cell holds one.
struct RealCells {
    std::vector<std::vector<float>> values;
    std::vector<std::vector<bool>> held;
};

RealCells realCellsOf(const tk::GridRecord& g) {
    RealCells cells;
    for (const tk::GridColumnRecord& c : g.columns) {
        const bool real = c.kind == tk::KindReal;
        cells.values.emplace_back(real ? c.reals : std::vector<float>{});
        std::vector<bool> held;
        for (std::size_t r = 0; real && r < c.flags.size(); ++r)
            held.push_back((c.flags[r] & tk::CellHasValue) != 0);
        cells.held.push_back(std::move(held));
    }
    return cells;
}

// A paste on a lit column of a scrolled grid, Undo (Ctrl+Z) at once after
// it, and what it must leave: the cells it fills (column and row from 1),
// every other cell as it was, and the box it shows (none when empty).
struct LitPaste {
    const char* what;
    const char* dialog;
    int grid, column;
    std::string text;
    std::vector<std::tuple<int, int, float>> filled;
    std::string told;
};

// AGAIN: the grid was scrolled by an earlier paste; Ctrl+Page Up shows its
// first row again.
void playLitPaste(Script& s, const LitPaste& p, bool again = false) {
    auto before = std::make_shared<RealCells>();
    if (again) s.chord({win::VK_CONTROL, win::VK_PRIOR});
    scrollTo36(s, p.dialog, p.grid, p.column);
    lightColumn(s, p.dialog, p.grid, p.column);
    s.check([p, before] {
        win::testing::resetMessageBoxes();
        *before = realCellsOf(*gridOf(p.dialog, p.grid));
        setClipboard(p.text);
    });
    if (!p.told.empty()) s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.chord({win::VK_CONTROL, 'Z'});
    s.check([p, before] {
        ASSERT_TRUE(dialogTitled(p.dialog)) << p.what;
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), p.told.empty() ? 0u : 1u) << p.what << ": " << lastMessage();
        if (!p.told.empty()) {
            EXPECT_EQ(boxes.back().text, p.told) << p.what;
        }
        RealCells want = *before;
        for (const auto& [column, row, value] : p.filled) {
            want.values[column - 1][row - 1] = value;
            want.held[column - 1][row - 1] = true;
        }
        const RealCells now = realCellsOf(*gridOf(p.dialog, p.grid));
        for (std::size_t c = 0; c < want.values.size(); ++c)
            for (std::size_t r = 0; r < want.held[c].size(); ++r) {
                ASSERT_EQ(now.held[c][r], want.held[c][r]) << p.what << ": column " << c + 1 << " row " << r + 1;
                if (want.held[c][r]) {
                    ASSERT_EQ(now.values[c][r], want.values[c][r])
                        << p.what << ": column " << c + 1 << " row " << r + 1;
                }
            }
    });
}

// A paste on a lit column of a scrolled grid puts line k in row k, from the
// column's first row, whatever the clipboard holds: a single value too, which
// once went into the typing of the row in view; a piece that is no number
// is refused aloud; lines of two cells fill the column right of the lit one
// as well; lines beyond the grid's last row are told. Undo at once after it
// leaves what the paste put, and OK keeps what the grid shows.
TEST_F(ProgramTest, APasteOnALitColumnPutsLineKInRowKWhateverTheClipboardHolds) {
    writeNumberedLine();
    std::string thousandAndTwo;
    for (int k = 1; k <= 1002; ++k)
        thousandAndTwo += std::to_string(k) + ".5\r\n";
    std::vector<std::tuple<int, int, float>> thousand;
    for (int k = 1; k <= 1000; ++k)
        thousand.emplace_back(2, k, static_cast<float>(k) + 0.5f);
    const std::vector<LitPaste> table = {
        {"one value", kData, IDC_DATAGRID, kGravity, "4", {{kGravity, 1, 4.0f}}, ""},
        {"two cells a line", kData, IDC_DATAGRID, kSurface, "7\t8\r\n9\t10\r\n",
         {{kSurface, 1, 7.0f}, {kGravity, 1, 8.0f}, {kSurface, 2, 9.0f}, {kGravity, 2, 10.0f}}, ""},
        {"one word", kData, IDC_DATAGRID, kGravity, "abc", {},
         "Left out of the paste:\r\npieces that are no number: 1, such as \"abc\""},
        {"one value on the vertices", kBody, IDC_BODYGRID, 2, "1050", {{2, 1, 1050.0f}}, ""},
    };
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] { *before = workingProfile(); });
    chooseProfileMenu(s, "Edit", "Data");
    for (std::size_t k = 0; k < 3; ++k)
        playLitPaste(s, table[k], k > 0);
    clickField(s, kData, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, kStations);
        for (int k = 1; k <= kStations; ++k) {
            EXPECT_FLOAT_EQ(w.DAT(k, 1), k == 1 ? 8.0f : k == 2 ? 10.0f : static_cast<float>(k)) << k;
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(k), k == 1 ? 7.0f : k == 2 ? 9.0f : before->MODEL.ZTOPO(k)) << k;
        }
    });
    // The body editor, where the explorer met it; a paste longer than the
    // grid, taken back by Cancel, leaves the model as it was.
    const auto editBody = [](Script& s) {
        s.check([] {
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
    };
    editBody(s);
    playLitPaste(s, {"longer than the grid", kBody, IDC_BODYGRID, 2, thousandAndTwo, thousand,
                     "Left out of the paste:\r\nrows below the grid's last row (1000): 2"});
    clickField(s, kBody, win::IDCANCEL);
    editBody(s);
    playLitPaste(s, table[3]);
    clickField(s, kBody, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kBody)) << lastMessage();
        const model::PolygonModel& was = before->MODEL;
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.IV2(1) - m.IV1(1), was.IV2(1) - was.IV1(1));
        EXPECT_FLOAT_EQ(m.XVRT(m.IV1(1)), 1050.0f);
        for (int v = 1; v <= m.IV2(1) - m.IV1(1); ++v)
            EXPECT_FLOAT_EQ(m.XVRT(m.IV1(1) + v), was.XVRT(was.IV1(1) + v)) << v;
        for (int v = 0; v <= m.IV2(1) - m.IV1(1); ++v)
            EXPECT_FLOAT_EQ(m.ZVRT(m.IV1(1) + v), was.ZVRT(was.IV1(1) + v)) << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
