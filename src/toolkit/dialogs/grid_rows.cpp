/*
 * Finds text in a grid and deletes or inserts rows by shifting cell contents one row at a time
 * within the rows in use. GrdFind walks the columns from left to right and calls GridFindInColumn
 * on each to scan rows for a substring of the cells' shown text, and the first hit becomes the
 * current cell. GrdDeleteRows and GrdInsertRows read the column types once. They then move each
 * cell, with its lock and colours, through moveCell and blank the leftover rows with emptyRow.
 * Both work between GridRedrawOff and GridRedrawOn, so the grid repaints once, and their public
 * rows and columns count from 1.
 */
#include "toolkit/dialogs/grid_rows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/core/error_report.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_record.h"

namespace tk {

namespace {

// Uppercases ASCII letters in place; every other byte, accented letters included, is left as it
// is.
void upper(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Copies the cell of row s into row t of one column (rows from 1).
void copyCell(int field, int column, int type, int s, int t) {
    // The text path passes the field through a local that is reset before each call, because these
    // calls take it as a variable; the other types use the 1-based Grd calls.
    if (type == CellText) {
        int f = field;
        std::string text;
        GridCellTextGet(f, column - 1, s - 1, text);
        f = field;
        GridCellPut(f, column - 1, t - 1, 0.0, text, "");
        return;
    }
    if (type == CellCheckBox || type == CellMenu) {
        int v = 0;
        if (type == CellCheckBox) {
            GrdGetCellCheckBox(field, column, s, v);
            GrdPutCellCheckBox(field, column, t, v);
        } else {
            GrdGetCellMenu(field, column, s, v);
            GrdPutCellOption(field, column, t, v);
        }
        return;
    }
    // A numeric cell whose shown text, read into 50 bytes, is blank clears the target, so an empty
    // cell does not arrive as a zero.
    char shown[50];
    GrdGetCellString(field, column, s, shown);
    if (isBlankText(std::string_view(shown, sizeof shown))) {
        GrdClearCell(field, column, t);
    } else if (type == CellInteger) {
        int v = 0;
        GrdGetCellInteger(field, column, s, v);
        GrdPutCellInteger(field, column, t, v);
    } else if (type == CellReal) {
        float v = 0.0f;
        GrdGetCellReal(field, column, s, v);
        GrdPutCellReal(field, column, t, v);
    } else {
        double v = 0.0;
        GrdGetCellDouble(field, column, s, v);
        GrdPutCellDouble(field, column, t, v);
    }
}

// A cell's value moves from row s to row t (rows from 1) with its lock and
// colours: a locked or coloured value stays so wherever its row goes.
void moveCell(int field, int column, int type, int s, int t) {
    copyCell(field, column, type, s, t);
    // Without a grid record the value still moves, but the marks of row t stay as they were.
    if (GridRecord* g = gridOfField(field))
        gridCellMarksPut(*g, column - 1, t - 1, gridCellMarks(*g, column - 1, s - 1));
}

// A new or vacated row: empty, with the lock and colours of its columns.
void freshMarks(int field, int columns, int row) {
    GridRecord* g = gridOfField(field);
    if (!g) return;
    for (int c = 0; c < columns; ++c)
        gridCellMarksPut(*g, c, row - 1, gridFreshCellMarks(*g, c));
}

// Blanks one 1-based row for the row commands: menu cells are set to option 1 instead of being
// cleared, every other cell is cleared, the marks are reset, and the label is blanked only when
// labels move with the rows.
void emptyRow(int field, int columns, const std::vector<int>& types, int row, bool labels) {
    for (int c = 1; c <= columns; ++c) {
        if (types[static_cast<std::size_t>(c - 1)] == CellMenu)
            GrdPutCellOption(field, c, row, 1);
        else
            GrdClearCell(field, c, row);
    }
    freshMarks(field, columns, row);
    if (labels) GrdLabelRow(field, row, "");
}

// Column types by 0-based index, read once per row command so that no moved cell needs to ask for
// its type again.
std::vector<int> columnTypes(int field, int columns) {
    std::vector<int> types(static_cast<std::size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        int f = field;
        GridColumnType(f, c, types[static_cast<std::size_t>(c)]);
    }
    return types;
}

}  // namespace

void GridFindInColumn(int field, int column, std::string_view text, int firstRow, int lastRow,
                      int cellLength, bool ignoreCase, int& foundRow) {
    // -1 means not found; the range is inclusive, and nothing is scanned when firstRow is past
    // lastRow.
    foundRow = -1;
    std::string wanted(text);
    if (ignoreCase) upper(wanted);
    std::string cell(static_cast<std::size_t>(cellLength), ' ');
    for (int row = firstRow; row <= lastRow; ++row) {
        // The buffer is refilled with spaces before each read, so nothing left from the previous
        // row can take part in a match.
        std::fill(cell.begin(), cell.end(), ' ');
        GrdGetCellString(field, column, row, cell);
        if (ignoreCase) upper(cell);
        // A match may start anywhere in the cell, so an empty text matches the first row scanned;
        // a text longer than the cell width can never match.
        if (wanted.size() <= cell.size() && cell.find(wanted) != std::string::npos) {
            foundRow = row;
            return;
        }
    }
}

// Searches the block between the optional start and end columns and rows, each clamped to the
// grid's columns and rows in use. Flags bit 1 resumes after the current position, bit 2 ignores
// case, and bit 4 also searches integer, real and double columns; found, when given, reports the
// outcome.
void GrdFind(int field, std::string_view text, std::optional<int> flags, bool* found,
             std::optional<int> startColumn, std::optional<int> endColumn,
             std::optional<int> startRow, std::optional<int> endRow) {
    static constexpr std::string_view name = "GrdFind";
    if (!gridFieldChecked(field, name)) return;
    const int columns = gridInfoItem(field, 1), rows = gridInfoItem(field, 3);
    const int bits = flags.value_or(0);
    const int firstColumn = std::max(startColumn.value_or(1), 1);
    const int lastColumn = std::min(endColumn.value_or(columns), columns);
    const int firstRow = std::max(startRow.value_or(1), 1);
    const int lastRow = std::min(endRow.value_or(rows), rows);
    int column = firstColumn;
    int rowStart = firstRow;
    // With bit 1 the search starts in the column given by info item 4, at the row after info item
    // 5. If that column lies before the first column searched, the search starts at the block's
    // top-left as usual.
    if (bits & 1) {
        int current = gridInfoItem(field, 4);
        if (current >= firstColumn) {
            column = current;
            rowStart = std::max(firstRow, gridInfoItem(field, 5) + 1);
        }
    }
    // Only the first column can start part way down; each later column is scanned from firstRow.
    for (; column <= lastColumn; ++column, rowStart = firstRow) {
        int f = field;
        int type = 0;
        GridColumnType(f, column - 1, type);
        int length = 0;
        // Each column's search width is the text column's own width, 11 for an integer or 50 for a
        // real or double when bit 4 is set; any other column is skipped, and so is a numeric one
        // without bit 4.
        if (type == CellText) {
            GridTextColumnWidth(f, column - 1, length);
        } else if ((bits & 4) && type == CellInteger) {
            length = 11;
        } else if ((bits & 4) && (type == CellReal || type == CellDouble)) {
            length = 50;
        } else {
            continue;
        }
        int row = -1;
        GridFindInColumn(field, column, text, rowStart, lastRow, length, (bits & 2) != 0, row);
        if (row > 0) {
            GrdSetCell(field, column, row);
            if (found) *found = true;
            return;
        }
    }
    if (found) *found = false;
}

void GrdLabelRow(int field, int row, std::string_view label) {
    static constexpr std::string_view name = "GrdLabelRow";
    if (!gridFieldChecked(field, name)) return;
    // A label may be set on any row up to info item 2, the cap GrdInsertRows grows to, not only on
    // rows in use.
    if (row < 1 || row > gridInfoItem(field, 2)) {
        ReportLibraryError(1017, name);
        return;
    }
    // Trailing spaces are dropped, and the label is stored by 0-based row.
    GridRowLabelSet(field, row - 1, trimRight(label));
}

void GrdDeleteRows(int field, int row, std::optional<int> count, std::optional<int> shrink,
                   std::optional<int> moveLabels) {
    static constexpr std::string_view name = "GrdDeleteRows";
    if (!gridFieldChecked(field, name)) return;
    const int rows = gridInfoItem(field, 3), columns = gridInfoItem(field, 1);
    if (row < 1 || row > rows) {
        ReportLibraryError(1017, name);
        return;
    }
    // A count below 1 removes nothing.
    const int n = std::clamp(count.value_or(1), 0, rows - row + 1);
    // n is count clamped to the rows from row to the end: with 10 rows, row 8 and count 5, n is 3
    // and rows 8 to 10 go. A count of 0 or less returns before any redraw change.
    if (n == 0) return;
    const bool labels = moveLabels.value_or(0) == 1;
    const std::vector<int> types = columnTypes(field, columns);
    GridRedrawOff();
    // Rows move up by n in ascending order, so each source row is read before it is overwritten:
    // with 10 rows, row 3 and n 2, rows 5 to 10 land in rows 3 to 8.
    for (int c = 1; c <= columns; ++c)
        for (int t = row; t <= rows - n; ++t)
            moveCell(field, c, types[static_cast<std::size_t>(c - 1)], t + n, t);
    // The label getter is 0-based, so t + n - 1 names 1-based row t + n.
    if (labels)
        for (int t = row; t <= rows - n; ++t)
            GrdLabelRow(field, t, GridRowLabelGet(field, t + n - 1));
    // With shrink 1 the rows in use drop by n; otherwise their count stays and the last n rows are
    // blanked.
    if (shrink.value_or(0) == 1) {
        // The rows given up keep no lock or colour for a row added later.
        for (int t = rows - n + 1; t <= rows; ++t)
            freshMarks(field, columns, t);
        GrdRows(field, rows - n);
    } else {
        for (int t = rows - n + 1; t <= rows; ++t)
            emptyRow(field, columns, types, t, labels);
    }
    GridRedrawOn(field);
}

void GrdInsertRows(int field, int row, std::optional<int> count, std::optional<int> grow,
                   std::optional<int> moveLabels) {
    static constexpr std::string_view name = "GrdInsertRows";
    if (!gridFieldChecked(field, name)) return;
    const int columns = gridInfoItem(field, 1);
    int rows = gridInfoItem(field, 3);
    if (row < 1 || row > rows) {
        ReportLibraryError(1017, name);
        return;
    }
    // A negative count is treated as 0 and inserts nothing.
    const int wanted = std::max(count.value_or(1), 0);
    if (wanted == 0) return;
    // With grow 1 the rows in use rise by the count, capped at info item 2, and rows is reread
    // after the change.
    if (grow.value_or(0) == 1) {
        GrdRows(field, std::min(gridInfoItem(field, 2), rows + wanted));
        rows = gridInfoItem(field, 3);
    }
    // Rows pushed past the end are lost. Without grow, 10 rows, row 3 and count 2 give n 2: rows 3
    // to 8 move to 5 to 10, the old rows 9 and 10 are dropped, and rows 3 and 4 are blanked.
    const int n = std::min(wanted, rows - row + 1);
    const bool labels = moveLabels.value_or(0) == 1;
    const std::vector<int> types = columnTypes(field, columns);
    GridRedrawOff();
    // The order is descending, so each source row is read before a move overwrites it.
    for (int c = 1; c <= columns; ++c)
        for (int t = rows; t >= row + n; --t)
            moveCell(field, c, types[static_cast<std::size_t>(c - 1)], t - n, t);
    if (labels)
        for (int t = rows; t >= row + n; --t)
            GrdLabelRow(field, t, GridRowLabelGet(field, t - n - 1));
    // The n rows opened at row are blanked, and their labels are cleared when labels move.
    for (int t = row; t < row + n; ++t)
        emptyRow(field, columns, types, t, labels);
    GridRedrawOn(field);
}

}  // namespace tk
