// What the user types where the program expects a number or a file name:
// an unreadable number, one beyond single precision or an emptied field is
// refused with a message, and a file name typed without extension gets the
// one of the chosen filter.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "export_test_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/value_text.h"

namespace shell::test {
namespace {

constexpr const char* kDataTitle = "Gravity/Magnetics Data Entry/Edit";
constexpr const char* kModel = "Edit Model Parameters";
constexpr const char* kBody = "Edit Body";
constexpr const char* kRegional = "Edit Regional Field";
constexpr const char* kNumber = "Get Floating Point Number";
constexpr const char* kParameters = "New Profile Parameters";
constexpr int kDataColumn = 6;  // of the data editor without a sensor column

std::string refusal(const std::string& typed) {
    return typed.empty() ? "Please enter a valid number"
                         : "Please enter a valid number instead of \"" + typed + "\"";
}

// The box that refuses TYPED over the dialog, as the user sees it (saved as
// SHOT), answered by Enter: the dialog stays up and the box said why.
void seeRefusalAnswered(Script& s, const std::string& title, const std::string& typed,
                        const std::string& shot) {
    s.check([=] {
        win::HWND box = win::GetActiveWindow();
        ASSERT_TRUE(box && box != dialogTitled(title)) << title;
        EXPECT_TRUE(win::robot::findDescendantByText(box, refusal(typed))) << title;
        saveShot(box, shot);
    });
    s.key(win::VK_RETURN);
    s.check([=] {
        ASSERT_TRUE(dialogTitled(title)) << title;
        ASSERT_TRUE(win::testing::lastMessageBox()) << title;
        EXPECT_EQ(win::testing::lastMessageBox()->text, refusal(typed)) << title;
    });
}

// Cancel closes the dialog TITLE and the working profile is as BEFORE; one
// more case DRIVEN to its end.
void cancelLeavingTheProfile(Script& s, const std::string& title,
                             const std::shared_ptr<model::ProfileLine>& before,
                             const std::shared_ptr<int>& driven) {
    clickField(s, title, win::IDCANCEL);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(title)) << title;
        EXPECT_TRUE(workingProfile() == *before) << title;
        ++*driven;
    });
}

// Replaces a cell's text by typing and leaves the cell being edited.
void typeWithoutLeaving(Script& s, const std::string& title, int grid, int column, int row,
                        const std::string& text) {
    s.clickAt([=] { return gridCell(dialogTitled(title), grid, column, row); });
    s.chord({win::VK_CONTROL, 'A'}).text(text);
}

// Replaces a field's text by typing; an empty text empties the field.
void typeOrEmpty(Script& s, const std::string& title, int id, const std::string& text) {
    typeInto(s, title, id, text);
    if (text.empty()) s.key(win::VK_DELETE);
}

// The number the current dialog's grid gives for a cell, and the error of
// the read.
std::pair<float, int> cellRead(int grid, int column, int row) {
    tk::toolkitState().LastErrorNumber = 0;
    float value = 5.0f;
    tk::GrdGetCellReal(grid, column, row, value);
    return {value, tk::toolkitState().LastErrorNumber};
}

const auto menu = [](const char* item) {
    return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
};

TEST_F(ProgramTest, AnUnreadableNumberInTheDataEditorIsRefusedAndTheProfileKeepsItsStations) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kDataTitle)); });
    // Each typo in the East cell of row 2: Tab says why and leaves the cell
    // current with the text as typed.
    for (const char* typo : {"1.2.3", "-", "."}) {
        s.check([] { win::testing::resetMessageBoxes(); });
        s.answerMessageBox(win::IDOK);
        typeIntoCell(s, kDataTitle, IDC_DATAGRID, 2, 2, typo);
        s.check([typo] {
            const tk::GridRecord* g = gridOf(kDataTitle, IDC_DATAGRID);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->currentColumn, 1) << typo;
            EXPECT_EQ(g->currentRow, 1) << typo;
            EXPECT_EQ(win::robot::windowText(win::GetFocus()), typo);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{refusal(typo)}) << typo;
        });
    }
    // OK does not take the typo either, and says why.
    s.answerMessageBox(win::IDOK);
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kDataTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, refusal("."));
        EXPECT_FLOAT_EQ(workingProfile().EAST(2), 1100.0f);
    });
    s.chord({win::VK_CONTROL, 'A'}).text("1105").key(win::VK_TAB);
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kDataTitle));
        EXPECT_FLOAT_EQ(workingProfile().EAST(2), 1105.0f);
        EXPECT_FLOAT_EQ(workingProfile().EAST(3), 1200.0f);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A number that no cell can hold, typed into a cell of each grid editor and
// a button other than Cancel pressed while the cell is still being edited,
// then OK: each time the user is told, the button does nothing, the cell
// keeps the typing for correction, Tab cannot leave it, and Cancel leaves
// the profile as it was.
struct CellTypo {
    std::string title;
    std::function<void(Script&)> open;
    int grid, column, row;
    std::string typed;
    int button;  // one that would change the grid or open a dialog
};

std::vector<CellTypo> cellTypos() {
    const auto bodyOne = [](Script& s) {
        s.check([] {
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
    };
    return {
        {kDataTitle, menu("Data"), IDC_DATAGRID, kDataColumn, 2, "1E39", IDC_SAVEGEOMETRYAS},
        {kDataTitle, menu("Data"), IDC_DATAGRID, 2, 2, "1E39", IDC_INSERTROW},
        {kModel, menu("Model Parameters"), IDC_BODYGRID, 2, 1, "1.2.3", IDC_MULTIPLYBY},
        {kRegional, menu("Regional"), IDC_REGIONALGRID, 3, 1, std::string(40, '9'), IDC_ADDTO},
        {kBody, bodyOne, IDC_BODYGRID, 2, 1, "-1E39", IDC_DELETEROW},
        // Beyond what a cell shows as its number: above 1.0E10 either way
        // (a cell shows that as missing).
        {kBody, bodyOne, IDC_BODYGRID, 4, 2, "-2E10", IDC_INSERTCELL},
        {kRegional, menu("Regional"), IDC_REGIONALGRID, 3, 1, "5E15", IDC_MULTIPLYBY},
        {kDataTitle, menu("Data"), IDC_DATAGRID, 3, 2, "2E10", IDC_DELETEROW},
    };
}

TEST_F(ProgramTest, ACellHoldingNoNumberIsRefusedOnOkWithAMessageInEveryGridEditor) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto beeps = std::make_shared<int>(0);
    auto driven = std::make_shared<int>(0);
    Script s;
    s.check([before] { *before = workingProfile(); });
    auto shown = std::make_shared<std::vector<tk::GridColumnRecord>>();
    for (const CellTypo& c : cellTypos()) {
        c.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        typeWithoutLeaving(s, c.title, c.grid, c.column, c.row, c.typed);
        s.check([=] {
            *shown = gridOf(c.title, c.grid)->columns;
            win::testing::resetMessageBoxes();
        });
        for (int button : {c.button, static_cast<int>(win::IDOK)}) {
            s.answerMessageBox(win::IDOK);
            clickField(s, c.title, button);
            s.check([=] {
                ASSERT_TRUE(dialogTitled(c.title)) << c.title;
                EXPECT_EQ(win::GetActiveWindow(), dialogTitled(c.title)) << c.title << button;
                ASSERT_TRUE(win::testing::lastMessageBox()) << c.title;
                EXPECT_EQ(win::testing::lastMessageBox()->text, refusal(c.typed));
                EXPECT_TRUE(workingProfile() == *before) << c.title;
                const tk::GridRecord* g = gridOf(c.title, c.grid);
                ASSERT_TRUE(g && g->editor) << c.title;
                EXPECT_EQ(win::GetFocus(), g->editor->window()) << c.title << button;
                EXPECT_EQ(win::robot::windowText(g->editor->window()), c.typed) << button;
                for (std::size_t k = 0; k < g->columns.size(); ++k) {
                    EXPECT_EQ(g->columns[k].reals, (*shown)[k].reals) << c.title << button << k;
                    EXPECT_EQ(g->columns[k].flags, (*shown)[k].flags) << c.title << button << k;
                }
                *beeps = win::testing::beepCount();
            });
        }
        s.check([] { EXPECT_EQ(win::testing::messageBoxes().size(), 2u); });
        // Tab cannot leave the cell either, and says why.
        s.answerMessageBox(win::IDOK);
        s.key(win::VK_TAB);
        s.check([=] {
            const tk::GridRecord* g = gridOf(c.title, c.grid);
            ASSERT_TRUE(g) << c.title;
            EXPECT_EQ(g->currentColumn, c.column - 1) << c.title;
            EXPECT_EQ(g->currentRow, c.row - 1) << c.title;
            EXPECT_GT(win::testing::beepCount(), *beeps) << c.title;
        });
        cancelLeavingTheProfile(s, c.title, before, driven);
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(cellTypos().size()));
}

// A click on another field refuses to leave a cell holding no number; the
// cell then reads as no value, not as the number it held before.
TEST_F(ProgramTest, ACellRefusedOnAClickElsewhereReadsAsNoValueAndOkSaysWhy) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    typeWithoutLeaving(s, kDataTitle, IDC_DATAGRID, kDataColumn, 2, "1.2.3");
    s.answerMessageBox(win::IDOK);  // the click says why the cell is kept
    clickField(s, kDataTitle, IDC_DATASETNAME);
    s.check([] {
        const tk::GridRecord* g = gridOf(kDataTitle, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor);
        EXPECT_EQ(win::GetFocus(), g->editor->window());
        tk::DlgSelect(IDD_DATAEDIT);
        const auto [value, error] = cellRead(IDC_DATAGRID, kDataColumn, 2);
        EXPECT_EQ(error, 1010);
        EXPECT_EQ(value, tk::kUndefinedReal);
    });
    // The box over the editor, as the user sees it.
    clickField(s, kDataTitle, win::IDOK);
    seeRefusalAnswered(s, kDataTitle, "1.2.3", "data_editor_refuses_a_cell.png");
    clickField(s, kDataTitle, win::IDCANCEL);
    s.check([] { EXPECT_FLOAT_EQ(workingProfile().DAT(2, 1), 2.0f); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A click on a drop-down list while a number field keeps the focus for the
// number it refuses says why with one box, as a click on any other control
// does, opens no list and holds no mouse: the dialog stays for the user to
// correct the number, which the field keeps as typed.
TEST_F(ProgramTest, AListClickedWhileAFieldRefusesItsNumberSaysWhyOnce) {
    writeModelDatabase();
    auto told = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "Edit", "Data Parameters");
    typeInto(s, kParameters, IDC_SENSORHEIGHT, "1e39");
    clickField(s, kParameters, IDC_XUNIT);
    s.check([] {
        const win::HWND box = win::GetActiveWindow();
        ASSERT_TRUE(box && box != dialogTitled(kParameters));
    });
    s.key(win::VK_RETURN);
    s.check([told] {
        ASSERT_TRUE(dialogTitled(kParameters));
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::messageBoxes().front().text, refusal("1E39"));
        EXPECT_EQ(win::GetFocus(), field(kParameters, IDC_SENSORHEIGHT));
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_FALSE(win::SendMessageA(field(kParameters, IDC_XUNIT), win::CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(win::robot::windowText(field(kParameters, IDC_SENSORHEIGHT)), "1E39");
        *told = true;
    });
    clickField(s, kParameters, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*told);
}

// An easting the cell would show as a missing position (above 1.0E10) is
// no number there, as one beyond single precision is: a click elsewhere
// does not leave the cell, a paste leaves such cells as they were and says
// so, and OK says why; the station keeps a place.
TEST_F(ProgramTest, AnEastingBeyondWhatItsCellShowsIsRefusedInTypingAndPasting) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    typeWithoutLeaving(s, kDataTitle, IDC_DATAGRID, 2, 3, "5E15");
    s.answerMessageBox(win::IDOK);  // the click says why the cell is kept
    clickField(s, kDataTitle, IDC_DATASETNAME);
    s.check([] {
        const tk::GridRecord* g = gridOf(kDataTitle, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor);
        EXPECT_EQ(win::GetFocus(), g->editor->window());
        EXPECT_GE(win::testing::beepCount(), 1);
        tk::DlgSelect(IDD_DATAEDIT);
        EXPECT_EQ(cellRead(IDC_DATAGRID, 2, 3).second, 1010);
    });
    clickField(s, kDataTitle, win::IDOK);
    seeRefusalAnswered(s, kDataTitle, "5E15", "data_editor_refuses_a_far_easting.png");
    s.chord({win::VK_CONTROL, 'A'}).text("1205").key(win::VK_TAB);
    // Pasted down the East column from row 2: only 1250 is one a cell shows.
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, 2, 2); });
    s.check([] { setClipboard("5E15\r\n-2E10\r\n2E10\r\n1250\r\n"); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_EQ(lastMessage(), "Left out of the paste:\r\n"
                                 "numbers beyond what their cells hold: 3, such as \"5E15\"");
    });
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        const model::ProfileLine& p = workingProfile();
        ASSERT_EQ(p.NSTA, 5);
        const float expected[] = {1000, 1100, 1205, 1300, 1250};
        for (int i = 1; i <= 5; ++i)
            EXPECT_FLOAT_EQ(p.EAST(i), expected[i - 1]) << "station " << i;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A number question closed with Enter leaves its field's text behind; a
// cell refused on a push button afterwards keeps its own typing, never the
// question's text: the button does nothing and says why, and acts once the
// cell holds a number.
TEST_F(ProgramTest, ACellRefusedOnAButtonKeepsItsOwnTypingAfterAQuestionClosedWithEnter) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); });
    clickField(s, kDataTitle, IDC_ADDTO);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    typeInto(s, kNumber, IDC_NUMBERVALUE, "5");
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kNumber));
        tk::DlgSelect(IDD_DATAEDIT);
        EXPECT_FLOAT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 2).first, 7.0f);
    });
    typeWithoutLeaving(s, kDataTitle, IDC_DATAGRID, kDataColumn, 2, "1..5");
    s.answerMessageBox(win::IDOK);
    clickField(s, kDataTitle, IDC_INSERTROW);
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, refusal("1..5"));
        const tk::GridRecord* g = gridOf(kDataTitle, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor);
        EXPECT_EQ(win::robot::windowText(g->editor->window()), "1..5");
        tk::DlgSelect(IDD_DATAEDIT);
        EXPECT_FLOAT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 3).first, 8.0f);
    });
    s.chord({win::VK_CONTROL, 'A'}).text("7").key(win::VK_TAB);
    clickField(s, kDataTitle, IDC_INSERTROW);
    s.check([] {
        tk::DlgSelect(IDD_DATAEDIT);
        EXPECT_FLOAT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 2).first, 7.0f);
        EXPECT_FLOAT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 3).first, 7.0f);
    });
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        const model::ProfileLine& p = workingProfile();
        ASSERT_EQ(p.NSTA, 6);
        const float expected[] = {1, 7, 7, 8, 9, 10};
        for (int i = 1; i <= 6; ++i)
            EXPECT_FLOAT_EQ(p.DAT(i, 1), expected[i - 1]) << "station " << i;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}


// A pasted number no real cell can hold (beyond single precision, NaN, an
// infinity) leaves its cell as it was, as any other piece that is no
// number; the rest of the paste is taken, and the paste says what it left.
TEST_F(ProgramTest, APastedNumberBeyondSinglePrecisionLeavesItsCellAsItWas) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); });
    s.check([] { setClipboard("1E39\r\n4.5\r\nNaN\r\n-Infinity\r\n"); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_EQ(lastMessage(), "Left out of the paste:\r\n"
                                 "pieces that are no number: 2, such as \"NaN\"\r\n"
                                 "numbers beyond what their cells hold: 1, such as \"1E39\"");
    });
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        EXPECT_FLOAT_EQ(workingProfile().DAT(2, 1), 2.0f);
        EXPECT_FLOAT_EQ(workingProfile().DAT(3, 1), 4.5f);
        EXPECT_FLOAT_EQ(workingProfile().DAT(4, 1), 4.0f);
        EXPECT_FLOAT_EQ(workingProfile().DAT(5, 1), 5.0f);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A paste that cannot all be taken says what it left out and why: rows below
// the grid's last row, cells right of its last column, pieces that are no
// number and numbers no cell of theirs holds. What it took is kept.
TEST_F(ProgramTest, APasteSaysHowManyRowsAndPiecesItLeftOut) {
    writeModelDatabase();
    // 1005 stations from the first East cell; the second row's northing is
    // a word and the third's station beyond single precision; every row
    // carries a fifth and sixth piece (surface, reading) and the last row
    // three more beyond the mask column.
    std::string text;
    for (int i = 1; i <= 1005; ++i) {
        const std::string north = i == 2 ? "north" : "5000";
        const std::string station = i == 3 ? "1E39" : std::to_string(10 * (i - 1));
        text += std::to_string(1000 + 10 * i) + "\t" + north + "\t" + station + "\t0\t7";
        text += i == 1000 ? "\tYes\tx\ty\tz\r\n" : "\r\n";
    }
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, 2, 1); });
    s.check([text] { setClipboard(text); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        const win::HWND box = dialogTitled("Not All Data Pasted");
        ASSERT_TRUE(box);
        EXPECT_TRUE(shootDialog(box, "paste_left_out"));
    });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kDataTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->caption, "Not All Data Pasted");
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Left out of the paste:\r\n"
                  "rows below the grid's last row (1000): 5\r\n"
                  "cells right of the grid's last column: 3\r\n"
                  "pieces that are no number: 1, such as \"north\"\r\n"
                  "numbers beyond what their cells hold: 1, such as \"1E39\"");
    });
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        const model::ProfileLine& p = workingProfile();
        ASSERT_EQ(p.NSTA, 1000);
        EXPECT_FLOAT_EQ(p.EAST(1000), 11000.0f);
        EXPECT_FLOAT_EQ(p.NORT(2), 5000.0f);  // as it was
        EXPECT_FLOAT_EQ(p.STAT(3), 200.0f);   // as it was
        EXPECT_FLOAT_EQ(p.STAT(1000), 9990.0f);
        EXPECT_FLOAT_EQ(p.DAT(1000, 1), 7.0f);
        EXPECT_TRUE(p.MASK(1000, 1));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A paste into the mask column takes what a copy of it writes, Yes and No,
// and what a spreadsheet writes for them (Y/N, True/False, 1/0; a blank
// piece is no mark); any other piece ("x") leaves its cell as it was and is
// told with the rest of what the paste left out, never taken silently as No.
TEST_F(ProgramTest, APasteIntoTheMaskColumnTakesYesAndNoAndSaysWhatElseItLeftOut) {
    writeModelDatabase();
    constexpr int kMaskColumn = kDataColumn + 1;
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kMaskColumn, 1); });
    s.check([] { setClipboard("Yes\r\nyes\r\nYES\r\nYes\r\n"); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        win::testing::resetMessageBoxes();
        setClipboard("No\r\n0\r\nx\r\n \r\n");
    });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_EQ(lastMessage(), "Left out of the paste:\r\n"
                                 "pieces that are neither Yes nor No: 1, such as \"x\"");
    });
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        const model::ProfileLine& p = workingProfile();
        EXPECT_FALSE(p.MASK(1, 1));
        EXPECT_FALSE(p.MASK(2, 1));  // 0, as a spreadsheet writes No
        EXPECT_TRUE(p.MASK(3, 1));
        EXPECT_FALSE(p.MASK(4, 1));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Typed and pasted text is a number only when written plainly: an exponent
// comes after its letter. A station label ("250-001", "1500+001"), a sign
// or a stray letter inside a word is no number, in a cell, in a field and
// in a paste alike, and is refused with the usual message naming it, never
// taken as another number (250-001 as 25, 100-020 as 1E-18).
TEST_F(ProgramTest, AStationLabelOrAStrayLetterIsNoNumberWhereverTypedOrPasted) {
    writeModelDatabase();
    // Pasted as one piece; typed as keys where the keys can make them. A
    // letter other than E, which the keys of a number field never let in,
    // is refused as it is pasted.
    const std::vector<std::string> pasted = {"1.5+3", "2-3", "250-001", "1500+001"};
    const std::string letter = "1q5";
    const std::vector<std::string> typed = {"2012-001", "100-020", "2.5-002"};
    const auto pasteOver = [](Script& s, const std::string& text) {
        s.check([text] { setClipboard(text); });
        s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'V'});
    };
    const auto refusedAsPasted = [pasteOver](Script& s, const std::string& text) {
        s.answerMessageBox(win::IDOK);
        pasteOver(s, text);
        s.check([text] { EXPECT_EQ(lastMessage().rfind("\"" + text + "\" was not pasted: ", 0), 0u) << lastMessage(); });
    };
    const auto refusedOnOk = [](Script& s, const std::string& title, const std::string& text) {
        s.answerMessageBox(win::IDOK);
        clickField(s, title, win::IDOK);
        s.check([title, text] {
            ASSERT_TRUE(dialogTitled(title)) << text;
            EXPECT_EQ(lastMessage(), refusal(text));
        });
    };
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kDataTitle)); });
    for (const std::string& text : pasted) {
        s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); });
        pasteOver(s, text);
        refusedOnOk(s, kDataTitle, text);
    }
    refusedAsPasted(s, letter);
    for (const std::string& text : typed) {
        typeWithoutLeaving(s, kDataTitle, IDC_DATAGRID, kDataColumn, 2, text);
        refusedOnOk(s, kDataTitle, text);
    }
    typeIntoCell(s, kDataTitle, IDC_DATAGRID, kDataColumn, 2, "2.5E-002");
    // A paste down the column from row 3 leaves out the labels and says so.
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 3); });
    s.check([] { setClipboard("250-001\r\n1.5E+3\r\n12-3\r\n"); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_EQ(lastMessage(), "Left out of the paste:\r\n"
                                 "pieces that are no number: 2, such as \"250-001\"");
    });
    // The question of Multiply By refuses them as every number field does.
    clickField(s, kDataTitle, IDC_MULTIPLYBY);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    for (const std::string& text : pasted) {
        clickField(s, kNumber, IDC_NUMBERVALUE);
        pasteOver(s, text);
        refusedOnOk(s, kNumber, text);
    }
    refusedAsPasted(s, letter);
    for (const std::string& text : typed) {
        typeInto(s, kNumber, IDC_NUMBERVALUE, text);
        refusedOnOk(s, kNumber, text);
    }
    clickField(s, kNumber, win::IDCANCEL);
    clickField(s, kDataTitle, win::IDOK);
    s.check([played] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        const model::ProfileLine& p = workingProfile();
        EXPECT_FLOAT_EQ(p.DAT(2, 1), 0.025f);
        EXPECT_FLOAT_EQ(p.DAT(3, 1), 3.0f);
        EXPECT_FLOAT_EQ(p.DAT(4, 1), 1500.0f);
        EXPECT_FLOAT_EQ(p.DAT(5, 1), 5.0f);
        ++*played;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

// Column arithmetic whose result no cell can hold changes nothing and says
// so: the factor itself is a number, the products are not (beyond single
// precision, or beyond the 1.0E10 a cell shows, which would come back as
// missing readings).
TEST_F(ProgramTest, ColumnArithmeticBeyondSinglePrecisionLeavesTheColumnAsItWas) {
    writeModelDatabase();
    auto refused = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    for (const char* factor : {"-1E38", "1E10"}) {
        s.check([] { win::testing::resetMessageBoxes(); });
        s.answerMessageBox(win::IDOK);
        columnMathOnCell(s, kDataTitle, IDC_DATAGRID, kDataColumn, 1, IDC_MULTIPLYBY, factor);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kDataTitle));
            ASSERT_TRUE(win::testing::lastMessageBox()) << factor;
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "The result is too large for a cell; the column is left as it was.");
            ++*refused;
        });
    }
    clickField(s, kDataTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kDataTitle));
        for (int i = 1; i <= 5; ++i)
            EXPECT_FLOAT_EQ(workingProfile().DAT(i, 1), static_cast<float>(i)) << "station " << i;
        // Nothing changed: Exit offers nothing to save.
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*refused, 2);
}

// Number fields of the questions and parameter dialogs: an emptied field
// or a number beyond single precision is refused with the message and the
// dialog stays; Tab does not leave a number the field cannot hold.
struct FieldTypo {
    std::string title;
    std::function<void(Script&)> open;
    int field;
    std::string typed;
    std::function<void(Script&)> close;
};

std::vector<FieldTypo> fieldTypos() {
    const auto addTo = [](const char* editor, const char* title, int grid, int column) {
        return [=](Script& s) {
            chooseProfileMenu(s, "Edit", editor);
            s.clickAt([=] { return gridCell(dialogTitled(title), grid, column, 1); });
            clickField(s, title, IDC_ADDTO);
        };
    };
    const auto cancelBoth = [](const char* editor) {
        return [=](Script& s) {
            clickField(s, kNumber, win::IDCANCEL);
            clickField(s, editor, win::IDCANCEL);
        };
    };
    const auto cancel = [](const char* title) {
        return [=](Script& s) { clickField(s, title, win::IDCANCEL); };
    };
    const auto magnetic = [](Script& s) {
        s.check([] {
            shellSession().MapHitProfile = 2;
            postCommand(mainWindow(), CMD_SELECTPROFILE);
        });
        chooseProfileMenu(s, "Edit", "Data Parameters");
    };
    // On the magnetic profile, selected by the case before.
    const auto constantHeight = [](Script& s) {
        chooseProfileMenu(s, "Edit", "Data Parameters");
        clickField(s, kParameters, IDC_ELEVCONSTANTMAG);
        typeInto(s, kParameters, IDC_SENSORHEIGHT, "10");
        clickField(s, kParameters, win::IDOK);
        chooseProfileMenu(s, "Edit", "Data");
    };
    const auto noise = [](Script& s) {
        s.check([] {
            model::recordSynthetics(workingProfile());
            saveAsItStands();
        });
        chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    };
    return {
        // A whole number beyond what an integer field holds would come back
        // cut to the largest integer, another number.
        {"Get Integer", menu("Body"), IDC_INTEGERVALUE, "99999999999", cancel("Get Integer")},
        {kNumber, noise, IDC_NUMBERVALUE, "", cancel(kNumber)},
        {kNumber, addTo("Data", kDataTitle, IDC_DATAGRID, kDataColumn), IDC_NUMBERVALUE, "",
         cancelBoth(kDataTitle)},
        {kNumber, addTo("Regional", kRegional, IDC_REGIONALGRID, 3), IDC_NUMBERVALUE, "1E39",
         cancelBoth(kRegional)},
        {kParameters, menu("Data Parameters"), IDC_SENSORHEIGHT, "", cancel(kParameters)},
        {kParameters, magnetic, IDC_FIELDSTRENGTH, "1E39", cancel(kParameters)},
        {kParameters, menu("Data Parameters"), IDC_SENSORHEIGHT, "", cancel(kParameters)},
        {kDataTitle, constantHeight, IDC_SENSORHEIGHT, "", cancel(kDataTitle)},
    };
}

TEST_F(ProgramTest, AnEmptiedOrTooLargeNumberFieldIsRefusedWithAMessage) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    for (const FieldTypo& c : fieldTypos()) {
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            *before = workingProfile();
        });
        typeOrEmpty(s, c.title, c.field, c.typed);
        if (!c.typed.empty()) {
            // Tab cannot leave it: the field keeps the focus and the typing,
            // and says why, once.
            s.check([] { win::testing::resetMessageBoxes(); });
            s.answerMessageBox(win::IDOK);
            s.key(win::VK_TAB);
            s.check([=] {
                EXPECT_EQ(win::GetFocus(), field(c.title, c.field)) << c.title;
                EXPECT_EQ(win::robot::windowText(field(c.title, c.field)), c.typed);
                EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << c.title;
                EXPECT_EQ(lastMessage(), refusal(c.typed)) << c.title;
                win::testing::resetMessageBoxes();
            });
        }
        s.answerMessageBox(win::IDOK);
        clickField(s, c.title, win::IDOK);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            ASSERT_TRUE(win::testing::lastMessageBox()) << c.title;
            EXPECT_EQ(win::testing::lastMessageBox()->text, refusal(c.typed)) << c.title;
            EXPECT_TRUE(workingProfile() == *before) << c.title;
        });
        c.close(s);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title)) << c.title;
            EXPECT_TRUE(workingProfile() == *before) << c.title;
            ++*driven;
        });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(fieldTypos().size()));
}

// A number field holding typing that gives no number, followed at once by
// a button other than Cancel: the button does nothing, the user is told
// with the field's message and the field keeps the typing and the focus,
// as a cell does; it never goes back to its old number unseen.
struct FieldThenButton {
    std::string title;
    std::function<void(Script&)> open;
    int field;
    std::string typed;
    int button;  // one that would change the grid, the fields or the view
};

std::vector<FieldThenButton> fieldsThenButtons() {
    const auto bodyOne = [](Script& s) {
        s.check([] {
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
    };
    const auto constantHeight = [](Script& s) {
        s.check([] {
            workingProfile().IELEV = 2;
            saveAsItStands();
        });
        chooseProfileMenu(s, "Edit", "Data");
    };
    return {
        {kBody, bodyOne, IDC_PROPERTY, "1E", IDC_INSERTROW},
        {kBody, bodyOne, IDC_EXTENTOUT, "1.2.3", IDC_MULTIPLYBY},
        {kDataTitle, constantHeight, IDC_SENSORHEIGHT, "-1E39", IDC_DELETEROW},
        {"Color Fill Properties",
         [](Script& s) { chooseProfileMenu(s, "View", "Color Fill Properties"); }, IDC_FILLFROM,
         "1E39", IDC_AUTOSCALE},
    };
}

TEST_F(ProgramTest, AFieldHoldingNoNumberStopsEveryButtonButCancelWithItsMessage) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    for (const FieldThenButton& c : fieldsThenButtons()) {
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            win::testing::resetMessageBoxes();
            *before = workingProfile();
        });
        typeInto(s, c.title, c.field, c.typed);
        clickField(s, c.title, c.button);
        seeRefusalAnswered(s, c.title, c.typed,
                           "field_refused_on_button_" + std::to_string(c.field) + ".png");
        s.check([=] {
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << c.title << " " << c.button;
            EXPECT_EQ(win::robot::windowText(field(c.title, c.field)), c.typed) << c.title;
            EXPECT_EQ(win::GetFocus(), field(c.title, c.field)) << c.title;
            EXPECT_FALSE(dialogTitled(kNumber)) << c.title;
            EXPECT_TRUE(workingProfile() == *before) << c.title;
        });
        cancelLeavingTheProfile(s, c.title, before, driven);
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(fieldsThenButtons().size()));
}

// A number beyond what a field takes (an angle beyond its turn), or a
// ranged field emptied, stops OK and Enter as the same value's cell does,
// and the user is told once which field takes what: never a beep alone.
struct BeyondRange {
    std::string title;
    std::function<void(Script&)> open;
    int field;
    std::string typed;
    bool byEnter;
    std::string told;
};

std::vector<BeyondRange> beyondRanges() {
    const auto magnetic = [](const char* editor) {
        return [=](Script& s) {
            s.check([] {
                shellSession().MapHitProfile = 2;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
            chooseProfileMenu(s, "Edit", editor);
        };
    };
    const std::string geometry = "Edit Profile/Strike Geometry";
    return {
        {kBody, magnetic("Body"), IDC_DECLINATION, "200", false,
         "Please enter a number from -180 to 180 for Declination instead of \"200\""},
        {kBody, magnetic("Body"), IDC_INCLINATION, "", true,
         "Please enter a number from -180 to 180 for Inclination"},
        {geometry, menu("Geometry"), IDC_STRIKE, "-400", true,
         "Please enter a number from -360 to 360 for Strike Direction instead of \"-400\""},
    };
}

TEST_F(ProgramTest, ANumberBeyondAFieldsRangeStopsOkSayingWhatTheFieldTakes) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    for (const BeyondRange& c : beyondRanges()) {
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            win::testing::resetMessageBoxes();
            *before = workingProfile();
        });
        typeOrEmpty(s, c.title, c.field, c.typed);
        s.answerMessageBox(win::IDOK);
        if (c.byEnter)
            s.key(win::VK_RETURN);
        else
            clickField(s, c.title, win::IDOK);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            EXPECT_EQ(lastMessage(), c.told) << c.title;
            EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << c.title;
            EXPECT_EQ(win::GetFocus(), field(c.title, c.field)) << c.title;
            EXPECT_EQ(win::robot::windowText(field(c.title, c.field)), c.typed) << c.title;
            EXPECT_TRUE(workingProfile() == *before) << c.title;
        });
        cancelLeavingTheProfile(s, c.title, before, driven);
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(beyondRanges().size()));
}

// Text pasted into a number field or cell as a user copies it from
// elsewhere: the number a spreadsheet cell or a line of a file gives is
// taken as meant (its line end, blanks and tabs around it, a leading sign
// or point, a decimal comma, an exponent, blanks grouping its thousands), and what is no number is refused
// with a message that names the text, as is a station label or a number of
// digits other than 0 that single precision would keep as 0 ("100-200" reads
// as 100E-200): as it is pasted where it holds a character the field's keys
// refuse ("inf", "0x10"), else at OK, as typing is. A cell's paste takes tabs and line ends between cells, so a
// cell is given the one-piece texts.
struct Pasted {
    std::string text;
    std::optional<float> taken;  // nothing when refused
    bool onePiece;
};

const std::vector<Pasted>& pastedTexts() {
    static const std::vector<Pasted> cases = {
        {"-0.5\r\n", -0.5f, false}, {"2.67\n", 2.67f, false}, {"\t-0.25 ", -0.25f, false},
        {"+2.5", 2.5f, true},       {".5", 0.5f, true},        {"5.", 5.0f, true},
        {"1e-5", 1.0E-5f, true},    {"1E+01", 10.0f, true},    {"1,5", 1.5f, true},
        {"1 000", 1000.0f, true},        {"0x10", {}, true},        {"inf", {}, true},
        {"nan", {}, true},          {"100 m", {}, true},       {"100-200", {}, true},
        {"125-100", {}, true},      {"1e-50", {}, true},       {"1e-40", {}, true},
        {"250-001", {}, true},      {"1500+001", {}, true},    {"2012-001", {}, true},
        {"100-020", {}, true},
    };
    return cases;
}

// Whether typing could have written TEXT, blanks around it aside: a paste
// with any other character is refused as it is pasted, the field keeping its
// number; one that typing could have written is judged as typing is, at OK.
bool typeable(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return true;
    const std::string inner = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return inner.find_first_not_of("0123456789+-.Ee") == std::string::npos;
}

// Where a paste lands: a dialog opened, its field or cell clicked, and the
// number the profile then holds from it.
struct PasteTarget {
    std::string title;
    std::function<void(Script&)> open;
    win::robot::Target at;
    std::function<float()> held;
    bool cell;
};

TEST_F(ProgramTest, TextPastedIntoANumberFieldOrCellIsTakenAsMeantOrRefusedByName) {
    writeModelDatabase();
    const std::vector<PasteTarget> targets = {
        {kBody,
         [](Script& s) {
             s.check([] {
                 shellSession().PopupBody = 1;
                 postCommand(profileFrame(), CMD_EDITBODYPOPUP);
             });
         },
         [] { return win::robot::centreOf(field(kBody, IDC_PROPERTY)); },
         [] { return workingProfile().MODEL.DENS(1); }, false},
        {kDataTitle, menu("Data"),
         [] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); },
         [] { return workingProfile().DAT(2, 1); }, true},
    };
    auto driven = std::make_shared<std::size_t>(0);
    std::size_t expected = 0;
    Script s;
    for (const PasteTarget& t : targets)
        for (const Pasted& c : pastedTexts()) {
            if (t.cell && !c.onePiece) continue;
            ++expected;
            const bool atPaste = !c.taken && !typeable(c.text);
            auto before = std::make_shared<float>();
            t.open(s);
            s.check([t, before] {
                ASSERT_TRUE(dialogTitled(t.title));
                win::testing::resetMessageBoxes();
                *before = t.held();
            });
            s.clickAt(t.at);
            s.check([c] { setClipboard(c.text); });
            // The box comes with the paste, or with OK.
            if (atPaste) s.answerMessageBox(win::IDOK);
            s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'V'});
            if (!c.taken && !atPaste) s.answerMessageBox(win::IDOK);
            clickField(s, t.title, win::IDOK);
            s.check([t, c, atPaste, before] {
                if (atPaste) {
                    // Refused as it was pasted, the field kept its number, which OK took.
                    EXPECT_EQ(lastMessage().rfind("\"" + c.text + "\" was not pasted: ", 0), 0u)
                        << t.title << ": " << lastMessage();
                    EXPECT_FALSE(dialogTitled(t.title)) << c.text;
                    EXPECT_EQ(t.held(), *before) << t.title << " " << c.text;
                } else if (c.taken) {
                    EXPECT_FALSE(dialogTitled(t.title)) << c.text << ": " << lastMessage();
                    EXPECT_FLOAT_EQ(t.held(), *c.taken) << t.title << " " << c.text;
                } else {
                    ASSERT_TRUE(dialogTitled(t.title)) << c.text;
                    EXPECT_EQ(lastMessage(), refusal(c.text)) << t.title;
                }
            });
            if (!c.taken && !atPaste) clickField(s, t.title, win::IDCANCEL);
            s.check([t, c, driven] {
                EXPECT_FALSE(dialogTitled(t.title)) << c.text;
                ++*driven;
            });
        }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, expected);
}

// Blanks pasted over a number in a cell or field are that number taken
// away, as Delete takes it: Tab leaves the cell or field as it leaves an
// emptied one, and OK refuses it with the same message or takes it as
// empty; never the old number kept under a blank cell.
struct BlankTarget {
    std::string title;
    std::function<void(Script&)> open;
    int grid;  // 0: `at` is a field of the dialog
    int at, row;
    std::string refusal;  // empty: OK takes the emptied number
};

TEST_F(ProgramTest, BlanksPastedOverANumberAreTheNumberEmptiedInEveryEditor) {
    const auto bodyOne = [](Script& s) {
        s.check([] {
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
    };
    const auto controlPoints = [](Script& s) {
        s.check([] {
            model::ProfileLine& p = workingProfile();
            p.NREG = 2;
            p.XREG = {0.0f, 400.0f, 0.0f, 0.0f, 0.0f};
            p.YREG = {5.0f, 7.0f, 0.0f, 0.0f, 0.0f};
            saveAsItStands();
        });
        chooseProfileMenu(s, "Edit", "Regional");
    };
    const std::vector<BlankTarget> targets = {
        {kDataTitle, menu("Data"), IDC_DATAGRID, kDataColumn, 3, ""},
        {kDataTitle, menu("Data"), IDC_DATAGRID, 2, 3, "Not all cells contain valid values"},
        {kModel, menu("Model Parameters"), IDC_BODYGRID, 4, 2,
         "Not all cells contain valid values"},
        {kBody, bodyOne, IDC_BODYGRID, 2, 2, "Not all cells contain valid values"},
        {kRegional, controlPoints, IDC_REGIONALGRID, 3, 2, "Not all cells contain valid values"},
        {kParameters, menu("Data Parameters"), 0, IDC_SENSORHEIGHT, 0, refusal("")},
    };
    struct Outcome {
        bool left = false;
        std::string message;
        model::ProfileLine profile;
    };
    auto emptied = std::make_shared<Outcome>();
    auto driven = std::make_shared<int>(0);
    for (const BlankTarget& t : targets)
        for (const bool blanks : {false, true}) {
            SCOPED_TRACE(t.title + " " + std::to_string(t.at) + (blanks ? " blanks" : " Delete"));
            resetAll();
            writeModelDatabase();
            Script s;
            t.open(s);
            s.check([t] { ASSERT_TRUE(dialogTitled(t.title)); });
            if (t.grid != 0)
                s.clickAt([t] { return gridCell(dialogTitled(t.title), t.grid, t.at, t.row); });
            else
                s.clickOn([t] { return field(t.title, t.at); });
            if (blanks) s.check([] { setClipboard("  "); });
            s.chord({win::VK_CONTROL, 'A'});
            if (blanks)
                s.chord({win::VK_CONTROL, 'V'});
            else
                s.key(win::VK_DELETE);
            s.key(win::VK_TAB);
            auto outcome = std::make_shared<Outcome>();
            s.check([t, outcome] {
                if (t.grid == 0) {
                    outcome->left = win::GetFocus() != field(t.title, t.at);
                    return;
                }
                const tk::GridRecord* g = gridOf(t.title, t.grid);
                ASSERT_TRUE(g);
                outcome->left = g->currentColumn != t.at - 1 || g->currentRow != t.row - 1;
                if (outcome->left) {
                    const auto flags = g->columns[static_cast<std::size_t>(t.at - 1)].flags;
                    EXPECT_FALSE(flags[static_cast<std::size_t>(t.row - 1)] & tk::CellHasValue);
                }
                win::testing::resetMessageBoxes();
            });
            if (!t.refusal.empty()) s.answerMessageBox(win::IDOK);
            clickField(s, t.title, win::IDOK);
            s.check([t, outcome] {
                EXPECT_EQ(dialogTitled(t.title) != nullptr, !t.refusal.empty());
                EXPECT_EQ(t.refusal.empty() ? "" : lastMessage(), t.refusal);
                outcome->message = lastMessage();
                outcome->profile = workingProfile();
            });
            if (!t.refusal.empty()) clickField(s, t.title, win::IDCANCEL);
            s.check([=] {
                EXPECT_FALSE(dialogTitled(t.title));
                if (!blanks) {
                    *emptied = *outcome;
                } else {
                    EXPECT_EQ(outcome->left, emptied->left);
                    EXPECT_EQ(outcome->message, emptied->message);
                    EXPECT_TRUE(outcome->profile == emptied->profile);
                }
                ++*driven;
            });
            if (t.refusal.empty())
                exitWithoutSaving(s);
            else
                chooseMenu(s, "File", "Exit");
            ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
            EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
        }
    EXPECT_EQ(*driven, static_cast<int>(2 * targets.size()));
}

TEST_F(ProgramTest, AnExportNamedWithoutExtensionGetsTheExtensionOfItsFilter) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file", "map");
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_FALSE(fs::exists(dir_ / "map"));
    EXPECT_FALSE(fs::exists(dir_ / "profile"));
    ASSERT_TRUE(fs::exists(dir_ / "map.DXF"));
    EXPECT_NE(readFile(dir_ / "map.DXF").find("SECTION"), std::string::npos);
    ASSERT_TRUE(fs::exists(dir_ / "profile.PNG"));
    std::string output;
    EXPECT_EQ(readerStatus("pngtopnm '" + (dir_ / "profile.PNG").string() + "' >/dev/null", output),
              0)
        << output;
}

// A paste is read as the field or cell reads typing, at every door: Ctrl+V
// and Shift+Insert into a cell being edited and into a number field, and
// whole lines into the grid. A comma that may mark decimals or thousands
// ("512,345") is refused as the paste happens, with its reason, never read
// as a decimal point; a thousands mark beside a decimal point is read as
// one; lines from a CSV file fill East and North as an import reads them.
TEST_F(ProgramTest, PastedThousandsAndLinesAreReadAsTheOneReaderReadsThem) {
    writeModelDatabase();
    constexpr int kEast = 2, kNorth = 3;
    const auto pasteInto = [](Script& s, const char* text, bool shiftInsert, bool told = false) {
        s.check([text] {
            win::testing::resetMessageBoxes();
            setClipboard(text);
        });
        s.chord({win::VK_CONTROL, 'A'});
        if (told) s.answerMessageBox(win::IDOK);
        if (shiftInsert)
            s.chord({win::VK_SHIFT, win::VK_INSERT});
        else
            s.chord({win::VK_CONTROL, 'V'});
    };
    const auto toldWhy = [](const char* pasted) {
        return [pasted] {
            ASSERT_TRUE(win::testing::lastMessageBox()) << pasted;
            EXPECT_NE(lastMessage().find(std::string("\"") + pasted + "\" was not pasted"),
                      std::string::npos)
                << lastMessage();
            EXPECT_NE(lastMessage().find("decimals or thousands"), std::string::npos);
        };
    };
    auto played = std::make_shared<int>(0);
    auto before = std::make_shared<float>(0.0f);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kDataTitle));
        *before = workingProfile().DAT(2, 1);
    });
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); });
    pasteInto(s, "512,345", false, true);
    s.check(toldWhy("512,345"));
    s.key(win::VK_TAB);
    s.check([before] { EXPECT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 2).first, *before); });
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kDataColumn, 2); });
    pasteInto(s, "1,002.50", true);
    s.key(win::VK_TAB);
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_EQ(cellRead(IDC_DATAGRID, kDataColumn, 2).first, 1002.5f);
    });
    // Two lines of a CSV file on East of row 3: two cells a line.
    s.clickAt([] { return gridCell(dialogTitled(kDataTitle), IDC_DATAGRID, kEast, 3); });
    s.check([] { setClipboard("512000,7100000\r\n512100,7100100\r\n"); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_EQ(cellRead(IDC_DATAGRID, kEast, 3).first, 512000.0f);
        EXPECT_EQ(cellRead(IDC_DATAGRID, kNorth, 3).first, 7100000.0f);
        EXPECT_EQ(cellRead(IDC_DATAGRID, kEast, 4).first, 512100.0f);
        EXPECT_EQ(cellRead(IDC_DATAGRID, kNorth, 4).first, 7100100.0f);
    });
    // A number field: Multiply By's question.
    clickField(s, kDataTitle, IDC_MULTIPLYBY);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    clickField(s, kNumber, IDC_NUMBERVALUE);
    pasteInto(s, "50,000", false, true);
    s.check(toldWhy("50,000"));
    clickField(s, kNumber, IDC_NUMBERVALUE);
    pasteInto(s, "1,000,000", true);
    s.check([played] {
        char text[64] = {};
        win::GetWindowTextA(field(kNumber, IDC_NUMBERVALUE), text, sizeof text);
        EXPECT_STREQ(text, "1000000");
        ++*played;
    });
    clickField(s, kNumber, win::IDCANCEL);
    clickField(s, kDataTitle, win::IDCANCEL);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kDataTitle));
        ++*played;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

}  // namespace
}  // namespace shell::test
