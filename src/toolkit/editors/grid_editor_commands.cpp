/*
 * Runs the grid editor's dialog commands: go to a cell, row or column, find, sort, insert and
 * delete a row, and print. Each command opens a GridCommandFrame on the window for its duration,
 * loads its dialog, reads the fields back only after OK, then works on grid 0 through the grid
 * calls. Find and print keep their dialog up semi-modeless through waitForButton. A predicate
 * there handles buttons such as page setup, or a blank search, without closing the dialog. Sort
 * choices last across calls in one static record, and print options go through the grid's own
 * option store.
 */
#include "toolkit/editors/grid_editor_commands.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gdi/printing.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/dialog_wait.h"
#include "toolkit/core/os_services.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_lists.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_rows.h"
#include "toolkit/dialogs/grid_sort.h"
#include "toolkit/dialogs/modal_state.h"
#include "toolkit/editors/grid_editor_command_frame.h"
#include "toolkit/editors/grid_print.h"

namespace tk {
namespace {

constexpr int kOk = 1, kCancel = 2;
constexpr int kPrintScaleLeast = 10, kPrintScaleMost = 1000;

std::string fieldText(int field, std::size_t size) {
    // The buffer starts as spaces, so trimming the right end leaves just the typed text.
    std::vector<char> buffer(size, ' ');
    DlgGetString(field, buffer);
    return std::string(trimRight(std::string_view(buffer.data(), buffer.size())));
}

int checkBox(int field) {
    int state = 0;
    DlgGetCheckBox(field, state);
    return state;
}

bool radio(int field) {
    // A radio button counts as chosen when its check state reads 1.
    return checkBox(field) == 1;
}

// Shows the loaded dialog semi-modeless near the window and takes events
// until a push button; answers the button. `stay` may keep the dialog up
// for a button (it answers true to go on waiting).
template <typename Stay>
int waitForButton(int window, int focusField, Stay stay) {
    int freeze = 0;
    // Window contents stay frozen while the dialog is up; the same freeze variable thaws them
    // afterwards.
    FreezeWindowContents(1, -1, freeze);
    DialogShowNearWindow(focusField, 3, window);
    int button = 0;
    for (;;) {
        int type = 0;
        EventRecord e{};
        DialogEventWait(type, e);
        // Only push buttons can end the wait; other events are read and dropped.
        if (type != PushButton) continue;
        button = e[1];
        // e[1] holds the pressed button's field id.
        if (!stay(button)) break;
    }
    DlgHide();
    FreezeWindowContents(0, -1, freeze);
    return button;
}

// Empties every cell of a row (menu cells take their first option).
void emptyRow(int row, int rowLabelsMove) {
    const int columns = GridInfo(0, 1);
    for (int c = 1; c <= columns; ++c) {
        int type = 0, f = 0;
        GridColumnType(f, c, type);
        if (type == CellMenu)
            GrdPutCellOption(0, c, row, 1);
        else
            GrdClearCell(0, c, row);
    }
    // Row labels are cleared only where they move with the rows.
    if (rowLabelsMove) GrdLabelRow(0, row, "");
}

// Whether a row holds anything that emptying it would take away.
bool rowHoldsData(int row) {
    const int columns = GridInfo(0, 1);
    for (int c = 1; c <= columns; ++c) {
        int type = 0, f = 0;
        GridColumnType(f, c, type);
        int value = 0;
        if (type == CellMenu) {
            GrdGetCellMenu(0, c, row, value);
            // Option 1 is the empty choice, so only a later option counts as data.
            if (value > 1) return true;
        } else if (type == CellCheckBox) {
            GrdGetCellCheckBox(0, c, row, value);
            if (value != 0) return true;
        } else {
            std::string text(50, ' ');
            if (type == CellText) {
                int length = 0;
                GridTextColumnWidth(f, c, length);
                // A text cell is read into a buffer as wide as its column, at least one character;
                // other kinds are read as text 50 characters long.
                text.assign(static_cast<std::size_t>(std::max(length, 1)), ' ');
            }
            GrdGetCellString(0, c, row, text);
            if (!isBlankText(text)) return true;
        }
    }
    return false;
}

// The row a row command acts at: the first of a lit block (a header click
// lights a whole column), else the current row.
int commandRow() {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    GridCommandCells(0, c0, r0, c1, r1);
    // Only the block's first row is used.
    return r0;
}

void gotoLine(int mode, int columns, int rows, int& column, int& row) {
    DlgTitle(mode == 3 ? "Goto Column" : "Goto Row");
    DlgPutString(1001, mode == 3 ? "&Column" : "&Row");
    DlgPutInteger(1002, mode == 3 ? column : row);
    DlgRangeInteger(1002, 1, mode == 3 ? columns : rows);
    DlgShow(-1, -1, 0, 1);
    // Only OK copies the typed number back; otherwise the caller's value stays.
    if (DialogInfoQuery(1) != kOk) return;
    DlgGetInteger(1002, mode == 3 ? column : row);
}

}  // namespace

// The remembered choices live in one static object, made on the first call and kept for the
// program's life.
GridEditorRemembered& gridEditorRemembered() {
    static GridEditorRemembered remembered;
    return remembered;
}

void GridEditorGoto(int window, int mode) {
    GridCommandFrame frame(window);
    const int columns = GridInfo(0, 1), rows = GridInfo(0, 3);
    int column = GridInfo(0, 4), row = GridInfo(0, 5);
    if (mode == 2 || mode == 3) {
        if (!frame.loadDialog(kGridGotoLineDialog)) return;
        gotoLine(mode, columns, rows, column, row);
    } else {
        if (!frame.loadDialog(kGridGotoCellDialog)) return;
        DlgPutInteger(1002, column);
        DlgRangeInteger(1002, 1, columns);
        DlgPutInteger(1004, row);
        DlgRangeInteger(1004, 1, rows);
        DlgShow(-1, -1, 0, 1);
        if (DialogInfoQuery(1) == kOk) {
            DlgGetInteger(1002, column);
            DlgGetInteger(1004, row);
        }
    }
    // The target is clamped into the grid; with no columns or rows the upper bound becomes 1, so
    // column or row 1 is asked for.
    GrdSetCell(0, std::clamp(column, 1, std::max(columns, 1)), std::clamp(row, 1, std::max(rows, 1)));
}

void GridEditorFind(int window, int mode, int& matchCase, int& numeric, std::string& findText) {
    GridCommandFrame frame(window);
    bool text = false, number = false;
    // Text columns allow a text search and integer, real or double columns a numeric one; with
    // neither there is nothing to search.
    for (int c = 1; c <= GridInfo(0, 1); ++c) {
        int type = 0, f = 0;
        GridColumnType(f, c, type);
        text = text || type == CellText;
        number = number || type == CellInteger || type == CellReal || type == CellDouble;
    }
    if (!text && !number) {
        gridCommandBox(0, 3, "Grid contains no searchable columns", "Find");
        return;
    }
    // A grid with only number columns always searches numerically.
    if (!text) numeric = 1;
    // Mode 1 asks for the text and options; other modes repeat the search with the values kept in
    // the caller's references.
    if (mode == 1) {
        if (!frame.loadDialog(kGridFindDialog)) return;
        DlgPutString(1002, findText);
        DlgPutCheckBox(1003, matchCase);
        DlgPutCheckBox(1004, numeric);
        // The numeric box's state depends on whether both kinds of column exist.
        DlgFieldState(1004, text && number ? 1 : 3);
        const int button = waitForButton(window, 1002, [](int b) {
            // OK with a blank search text beeps and keeps the dialog up, as does any button other
            // than OK or Cancel.
            if (b == kOk && isBlankText(fieldText(1002, 1024))) {
                BeepSwitch(" ");
                return true;
            }
            return b != kOk && b != kCancel;
        });
        if (button != kOk) return;
        findText = fieldText(1002, 1024);
        matchCase = checkBox(1003);
        if (text && number) numeric = checkBox(1004);
    }
    bool found = false;
    frame.clearError();
    // 2 makes the search ignore case and 4 makes it numeric: a repeated, case-blind numeric search
    // passes 1 + 2 + 4 = 7.
    const int flags = (matchCase ? 0 : 2) + (numeric ? 4 : 0);
    // A lit block (a header click lights a whole column but makes the first
    // row in view current) is searched from its first cell by a new search;
    // a search repeated in it goes on after the current cell.
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (GridCommandCells(0, c0, r0, c1, r1))
        GrdFind(0, findText, (mode == 1 ? 0 : 1) + flags, &found, c0, c1, r0, r1);
    else
        GrdFind(0, findText, 1 + flags, &found);
    // A search that finds nothing reports the end of the grid.
    if (!found) gridCommandBox(0, 4, "End of grid reached", "Find");
}

void GridEditorSort(int window, int rowLabelsMove, int& status) {
    status = 0;
    GridCommandFrame frame(window);
    const int columns = GridInfo(0, 1);
    std::vector<std::string> labels;
    for (int c = 1; c <= columns; ++c) {
        std::string label(trimBoth(GridColumnLabelGet(0, c)));
        // A blank column label is offered as "Column n"; others are cut to 50 characters.
        labels.push_back(label.empty() ? "Column " + std::to_string(c) : label.substr(0, 50));
    }
    if (!frame.loadDialog(kGridSortDialog)) return;
    GridEditorRemembered& m = gridEditorRemembered();
    // The column menu starts at the current column.
    DlgPutMenu(1002, labels, columns, GridInfo(0, 4));
    DlgPutRadioButton(m.sortDescending ? 1005 : 1004);
    DlgPutCheckBox(1006, m.sortMatchCase);
    DlgShow(-1, -1, 0, 1);
    if (DialogInfoQuery(1) != kOk) return;
    status = 1;
    int column = 1;
    DlgGetMenu(1002, column);
    m.sortDescending = radio(1005) ? 1 : 0;
    m.sortMatchCase = checkBox(1006);
    frame.clearError();
    // Flags add 1 for descending, 2 for ignoring case and 4 when row labels move with the rows;
    // the sort covers rows 1 to the last row.
    GrdSort(0, std::max(column, 1),
            (m.sortDescending ? 1 : 0) + (m.sortMatchCase ? 0 : 2) + (rowLabelsMove ? 4 : 0), 1,
            GridInfo(0, 3));
}

void GridEditorInsertRow(int window, int rowLabelsMove, int rowsFollow, int after) {
    GridCommandFrame frame(window);
    const int row = commandRow(), rows = GridInfo(0, 3);
    frame.clearError();
    // Where the rows cannot grow, an inserted row pushes the last one out of
    // the grid: that is refused aloud while the last row holds anything.
    const bool grows = rowsFollow && rows < GridInfo(0, 2);
    const bool atEnd = row == rows && after;
    if (!grows && (rowsFollow || !atEnd) && (atEnd || rowHoldsData(rows))) {
        gridCommandBox(0, 3,
                       "No room for another row: the grid holds at most " +
                           std::to_string(rowsFollow ? GridInfo(0, 2) : rows) + " rows",
                       "Insert Row");
        return;
    }
    if (atEnd) {
        if (!rowsFollow) return;
        // After the last row of a grid that can grow, the grid gets one more row, which is
        // emptied.
        GrdRows(0, rows + 1);
        emptyRow(rows + 1, rowLabelsMove);
        return;
    }
    // Other inserts go before the command row, or after it when after is 1.
    GrdInsertRows(0, row + after, 1, rowsFollow, rowLabelsMove);
}

void GridEditorDeleteRow(int window, int rowLabelsMove, int rowsFollow) {
    GridCommandFrame frame(window);
    frame.clearError();
    // The only row of a grid whose rows follow is emptied rather than deleted, so the grid keeps
    // one row.
    if (GridInfo(0, 3) == 1 && rowsFollow) {
        emptyRow(1, rowLabelsMove);
        return;
    }
    GrdDeleteRows(0, commandRow(), 1, rowsFollow, rowLabelsMove);
}

void GridEditorPrint(int window, int firstRow, int lastRow, int firstColumn, int lastColumn,
                     int& status) {
    status = 0;
    GridCommandFrame frame(window);
    // An empty default printer device name means no printer; the dialog is not even loaded.
    if (win::defaultPrinter().device.empty()) {
        gridCommandBox(0, 1, "No printer installed", "Error");
        return;
    }
    if (!frame.loadDialog(kGridPrintDialog)) return;
    std::array<int, 5> o{};
    int scale = 100;
    GridPrintOptionsGet(o[0], o[1], o[2], o[3], o[4], scale, 2);
    DlgPutCheckBox(1002, o[0]);
    DlgPutCheckBox(1003, o[1]);
    DlgPutRadioButton(o[2] ? 1006 : 1005);
    // The three page radio buttons map onto two flags: 1008 sets neither, 1009 sets the fourth,
    // and 1010 sets the fourth and fifth; reading them back below does the reverse.
    DlgPutRadioButton(o[4] ? 1010 : o[3] ? 1009 : 1008);
    DlgPutInteger(1012, scale);
    // A scale of nothing or less would print nothing, and one too small to
    // give the printer's font a height would print it at its default size:
    // the field refuses both where they are typed, as too large a scale.
    DlgRangeInteger(1012, kPrintScaleLeast, kPrintScaleMost);
    const int button = waitForButton(window, 0, [](int b) {
        // Button 1014 opens page setup and keeps the dialog up.
        if (b == 1014) {
            GridPageSetup(-1, 2);
            return true;
        }
        return b != kOk && b != kCancel;
    });
    if (button != kOk) return;
    o[0] = checkBox(1002);
    o[1] = checkBox(1003);
    o[2] = radio(1006) ? 1 : 0;
    o[3] = radio(1008) ? 0 : 1;
    o[4] = radio(1010) ? 1 : 0;
    DlgGetInteger(1012, scale);
    GridPrintOptionsSet(o[0], o[1], o[2], o[3], o[4], scale, 2);
    // The dialog is unloaded before printing starts.
    frame.unloadDialog();
    // Prints the given rows and columns with the stored options; each earlier return leaves status
    // at 0.
    GridPrint(0, status, firstRow, lastRow, firstColumn, lastColumn, 2, "");
}

}  // namespace tk
