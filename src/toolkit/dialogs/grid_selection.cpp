/*
 * Keeps a grid's current cell and its selected block, and reports both to the application.
 * GridMoveCurrentCell moves the current cell through moveCurrentCell, which stores and reopens the
 * cell editor, and then sets or clears the block from the anchor. GridSetSelection and
 * GridSelectionClear repaint the old and new blocks. With GRS_SELECTEVENTS they also write a
 * sub-code 2 FieldChanged event through GridWriteFieldChanged, and GridSelectionRect gives the
 * pixels those repaints use. Block bounds are 0-based, and clearing sets every bound and the
 * anchor to -1.
 */
#include "toolkit/dialogs/grid_selection.h"

#include <algorithm>

#include "platform/window/user_api.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_window.h"

namespace tk {

namespace {

void repaintSelection(GridRecord& g) {
    // Nothing is repainted until the cell area window exists; the rectangle is invalidated without
    // erasing the background.
    if (!g.cellArea) return;
    win::RECT rc{};
    win::RECT client{};
    win::GetClientRect(g.cellArea, &client);
    if (GridSelectionRect(g, client.bottom, rc)) win::InvalidateRect(g.cellArea, &rc, 0);
}

}  // namespace

void GridWriteFieldChanged(const GridRecord& g, int subCode, int firstRef, int lastRef) {
    int enabled = 0;
    EventTypeSetting(FieldChanged, enabled);
    EventQueueState& q = eventQueue();
    const bool pending = q.current.type == FieldChanged && q.waitState == 0;
    // Only the event slot is written, overwriting what it held. A selection report is dropped
    // while an undelivered FieldChanged waits, a change report replaces it, and a disabled
    // FieldChanged type writes nothing.
    if (!enabled || (pending && subCode == 2)) return;
    StoredEvent& e = q.current;
    e.type = FieldChanged;
    e.time = static_cast<int>(win::GetMessageTime());
    // The dialog that holds the grid now, not the one current at its creation.
    DialogRecord* d = gridDialogRecord(g);
    e.window = d ? d->identifier() : -1;
    // The values hold the grid's field id twice and then the sub-code; x and y carry the first and
    // last cell references.
    e.values = {g.fieldId, g.fieldId, subCode, -1};
    e.x = firstRef;
    e.y = lastRef;
    // waitState 0 marks the event as undelivered, which is what the pending test above looks for.
    q.waitState = 0;
}

void GridSetSelection(GridRecord& g, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    // An unchanged block returns here, so it neither repaints nor reports twice.
    if (g.selFirstRow == firstRow && g.selLastRow == lastRow && g.selFirstColumn == firstColumn &&
        g.selLastColumn == lastColumn)
        return;
    gridRemoveFocusTextSelection();
    // The old block is invalidated before the bounds change and the new one after, so both areas
    // repaint; UpdateWindow then paints them at once.
    repaintSelection(g);
    g.selFirstRow = firstRow;
    g.selLastRow = lastRow;
    g.selFirstColumn = firstColumn;
    g.selLastColumn = lastColumn;
    repaintSelection(g);
    if (g.cellArea) win::UpdateWindow(g.cellArea);
    // The reports carry 1-based references built from the 0-based bounds.
    if (g.style & GRS_SELECTEVENTS)
        GridWriteFieldChanged(g, 2, GridCellRef(firstColumn + 1, firstRow + 1),
                              GridCellRef(lastColumn + 1, lastRow + 1));
}

void GridSelectionClear(GridRecord& g) {
    // Only an existing block repaints and reports, with references 0 and 0. The anchor is reset
    // either way, so the next extended move starts from the current cell.
    if (g.hasSelection()) {
        repaintSelection(g);
        if (g.editor) gridRepaintEditor(g);
        g.selFirstRow = g.selLastRow = g.selFirstColumn = g.selLastColumn = -1;
        if (g.style & GRS_SELECTEVENTS) GridWriteFieldChanged(g, 2, 0, 0);
    }
    g.anchorColumn = g.anchorRow = -1;
}

bool GridSelectionRect(const GridRecord& g, int cellAreaHeight, win::RECT& rc) {
    // False when there is no block or it lies wholly outside the rows drawn or the columns in
    // view.
    if (!g.hasSelection() || g.selLastRow < g.firstRow ||
        g.selFirstRow >= g.firstRow + g.drawnRows || g.selLastColumn < g.firstColumn ||
        g.selFirstColumn > g.lastColumn + 1)
        return false;
    // Rows share their border lines, so each takes rowHeight - 1 pixels: with rowHeight 20,
    // firstRow 5 and selected rows 6 to 7, top is 19 and bottom 57, both clamped to the area.
    rc.top = std::max(0, (g.selFirstRow - g.firstRow) * (g.rowHeight - 1));
    rc.bottom = std::min(cellAreaHeight, (g.selLastRow - g.firstRow + 1) * (g.rowHeight - 1));
    int x = 0;
    rc.left = rc.right = 0;
    // Column widths, less their shared line, are summed from the first column in view up to the
    // last selected one, and left is taken on reaching the first selected column. With widths of
    // 50 from column 2 and a block of columns 3 to 4, left is 49 and right is 148; the +1 takes in
    // the closing line.
    for (int c = g.firstColumn; c < g.columnCount && c <= g.selLastColumn; ++c) {
        if (c == g.selFirstColumn) rc.left = x;
        x += gridColumn(g, c).width - 1;
    }
    // A block that starts left of the view begins at the area's left edge.
    if (g.selFirstColumn < g.firstColumn) rc.left = 0;
    rc.right = x + 1;
    return rc.top < rc.bottom && rc.left < rc.right;
}

namespace {

enum class Moved { Refused, Same, Moved };

Moved moveCurrentCell(GridRecord& g, int column, int row, bool takeFocus) {
    const bool same = g.isCurrent(column, row);
    // The same cell is not reopened while it has an editor, unless the focus came from outside the
    // grid.
    if (same && !gridFocusFromOutside() && g.editor) return Moved::Same;
    // Leaving for another cell is refused, with nothing closed, while the editor holds a value
    // that may not be left.
    if (!same && g.editor && !gridEditorValueAcceptable(g)) return Moved::Refused;
    GridCloseCellEditor(g, true);
    g.currentColumn = column;
    g.currentRow = row;
    GridCreateCellEditor(g);
    // The move reports itself, whatever made it (a key, a click on a cell or
    // a header, the program): the editor taking the focus from the grid
    // says nothing, so that the report comes once.
    if (takeFocus) {
        // focusByGrid is 1 only while the grid takes the focus and is then restored, so the focus
        // change caused by the move reports nothing of its own.
        GridFocusState& f = gridFocusState();
        const int byGrid = f.focusByGrid;
        f.focusByGrid = 1;
        gridTakeFocus(g);
        f.focusByGrid = byGrid;
    }
    // The cell change is sent only while the focus is inside the grid.
    if (gridFocusInside(g)) gridSendCellChange(g);
    return Moved::Moved;
}

}  // namespace

bool gridMoveCurrentCellInView(GridRecord& g, int column, int row) {
    return moveCurrentCell(g, column, row, false) != Moved::Refused;
}

bool GridMoveCurrentCell(GridRecord& g, int column, int row, bool takeFocus, bool extend) {
    // The old cell and anchor are saved first, because the move replaces the current cell.
    const int oldColumn = g.currentColumn, oldRow = g.currentRow;
    const int anchorColumn = g.anchorColumn, anchorRow = g.anchorRow;
    const Moved moved = moveCurrentCell(g, column, row, takeFocus);
    if (moved == Moved::Refused) return false;
    // Staying on the same cell leaves the block and the anchor untouched.
    if (moved == Moved::Same) return true;
    if (!extend) {
        GridSelectionClear(g);
        return true;
    }
    // The first extended move spans the old and new cells and anchors at the old one. Coming back
    // to the anchor clears the block and the anchor; later moves span from the anchor, which is
    // kept. Moving from column 2 row 3 to column 4 row 5 selects rows 3 to 5 and columns 2 to 4.
    if (anchorColumn < 0) {
        GridSetSelection(g, std::min(oldRow, row), std::max(oldRow, row),
                         std::min(oldColumn, column), std::max(oldColumn, column));
        g.anchorColumn = oldColumn;
        g.anchorRow = oldRow;
    } else if (anchorColumn == column && anchorRow == row) {
        GridSelectionClear(g);
    } else {
        GridSetSelection(g, std::min(anchorRow, row), std::max(anchorRow, row),
                         std::min(anchorColumn, column), std::max(anchorColumn, column));
        g.anchorColumn = anchorColumn;
        g.anchorRow = anchorRow;
    }
    return true;
}

bool gridCommandBlock(const GridRecord& g, int& c0, int& r0, int& c1, int& r1) {
    const bool lit = g.hasSelection();
    c0 = lit ? g.selFirstColumn : g.currentColumn;
    r0 = lit ? g.selFirstRow : g.currentRow;
    c1 = lit ? g.selLastColumn : g.currentColumn;
    r1 = lit ? g.selLastRow : g.currentRow;
    return lit;
}

bool gridSelectionShown(const GridRecord& g, int column, int row) {
    return g.enabled && gridFocusInside(g) && g.hasSelection() && column >= g.selFirstColumn &&
           column <= g.selLastColumn && row >= g.selFirstRow && row <= g.selLastRow;
}

}  // namespace tk
