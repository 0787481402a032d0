// The grid window (VORARIZ): creation, fonts, sizing, scrolling, header
// notifications, the private messages and the fitting of a grid window.

#include "toolkit/dialogs/grid_window.h"

#include <algorithm>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/window/scroll_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_clipboard.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_print_defaults.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_template.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace tk {

namespace {

// Module handle for the child windows the grid creates; GridClassRegister sets it.
win::HINSTANCE& gridInstance() {
    static win::HINSTANCE instance = nullptr;
    return instance;
}

int clientHeight(win::HWND h) {
    win::RECT r{};
    win::GetClientRect(h, &r);
    return r.bottom - r.top;
}

int clientWidth(win::HWND h) {
    win::RECT r{};
    win::GetClientRect(h, &r);
    return r.right - r.left;
}

// The height of a drop-down-list combo box in the font, minus one.
int probeRowHeight(win::HWND grid, win::HFONT font) {
    win::HWND probe = win::CreateWindowExA(0, "COMBOBOX", "", win::WS_CHILD | win::CBS_DROPDOWNLIST,
                                           0, 0, 50, 200, grid, nullptr, gridInstance(), nullptr);
    if (!probe) return 20;
    // A combo box takes the height of its selection field when it gets its font.
    win::SendMessageA(probe, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font), 0);
    win::RECT r{};
    win::GetWindowRect(probe, &r);
    win::DestroyWindow(probe);
    return std::max<int>(r.bottom - r.top - 1, 4);
}

void fitHeight(GridRecord& g) {
    if (g.style & GRS_KEEPHEIGHT) return;
    win::RECT r{};
    win::GetWindowRect(g.window, &r);
    // With rowHeight 21, 5 rows in view, a frame of 4 and a header: 20*5 + 4 + 1 + 2 = 107 pixels.
    // The width stays as it is.
    int height = (g.rowHeight - 1) * g.visibleRows + g.frameHeight + 1 + (g.hasHeader() ? 2 : 0);
    win::SetWindowPos(g.window, nullptr, 0, 0, r.right - r.left, height,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// The same header control serves as the column header (id 0) and as each row label, whose id is
// its row's offset from firstRow. onHeaderClick reads that id back.
win::HWND makeHeader(GridRecord& g, int x, int y, int width, int height, int id) {
    win::HWND h = win::CreateWindowExA(
        win::WS_EX_NOPARENTNOTIFY, "SysHeader32", "",
        win::WS_CHILD | win::WS_VISIBLE | win::HDS_BUTTONS, x, y, width, height, g.window,
        reinterpret_cast<win::HMENU>(static_cast<std::intptr_t>(id)), gridInstance(), nullptr);
    if (h && g.font)
        win::SendMessageA(h, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(g.font), 0);
    if (h) gridHeaderSubclass(h);
    return h;
}

// Column x offsets from firstColumn: the last column that fits wholly.
void recomputeColumns(GridRecord& g) {
    // Widths are summed with one shared border pixel per column, starting from 1.
    const int area = g.cellArea ? clientWidth(g.cellArea) : 0;
    int sum = 1;
    g.lastFirstColumn = 0;
    // Walks back from the last column. lastFirstColumn becomes the column after the first one that
    // no longer fits: widths 50,50,50 in 100 pixels sum 50, 99, then 148, giving 1. When all fit
    // it stays 0.
    for (int c = g.columnCount - 1; c >= 0; --c) {
        sum += gridColumn(g, c).width - 1;
        if (sum > area) {
            g.lastFirstColumn = std::min(c + 1, g.columnCount - 1);
            break;
        }
    }
    sum = 1;
    // lastColumn is the last column wholly in view from firstColumn, but never less than
    // firstColumn, even when that column alone is too wide.
    g.lastColumn = g.firstColumn;
    for (int c = g.firstColumn; c < g.columnCount; ++c) {
        sum += gridColumn(g, c).width - 1;
        if (sum > area) break;
        g.lastColumn = c;
    }
}

void updateHorizontalScroll(GridRecord& g) {
    if (!(win::GetWindowLongA(g.window, win::GWL_STYLE) & win::WS_HSCROLL)) return;
    win::SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    si.nMax = std::max(g.columnCount - 1, 0);
    // The page covers the columns from lastFirstColumn on, so the thumb can reach lastFirstColumn
    // and no further: 3 columns with lastFirstColumn 1 give range 0..2 and a page of 2.
    si.nPage = static_cast<win::UINT>(g.columnCount - g.lastFirstColumn);
    si.nPos = g.firstColumn;
    win::SetScrollInfo(g.window, win::SB_HORZ, &si, 1);
}

// Message 1027: scroll scale, scroll bars, lastFirstColumn and lastColumn.
void recomputeScrolling(GridRecord& g) {
    gridUpdateScrollInfo(g);
    recomputeColumns(g);
    updateHorizontalScroll(g);
}

void layoutChildren(GridRecord& g) {
    const int width = clientWidth(g.window), height = clientHeight(g.window);
    if (g.header)
        win::SetWindowPos(g.header, nullptr, 0, 0, width, g.rowHeight + 1,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    int widest = 0;
    for (const GridColumnRecord& c : g.columns)
        widest = std::max(widest, c.width);
    // The cell area sits right of the row labels and below the header. It is never narrower than
    // the widest column nor lower than one row.
    if (g.cellArea)
        win::SetWindowPos(g.cellArea, nullptr, g.rowLabelWidth, g.headerHeight,
                          std::max(width - g.rowLabelWidth, widest),
                          std::max(height - g.headerHeight, g.rowHeight),
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// The leftmost first column from which the columns up to `last` fit.
int firstColumnShowing(const GridRecord& g, int last) {
    // Walks left from last while the columns still fit; answers last itself when even that column
    // is too wide.
    const int area = g.cellArea ? clientWidth(g.cellArea) : 0;
    int sum = 1, first = last;
    for (int c = last; c >= 0; --c) {
        sum += gridColumn(g, c).width - 1;
        if (sum > area) break;
        first = c;
    }
    return first;
}

void keepCurrentColumnInView(GridRecord& g) {
    // A current column right of the view brings it in as the last visible one. A first column
    // beyond the last allowed one scrolls back to lastFirstColumn.
    if (g.currentColumn > g.lastColumn)
        GridScrollTo(g, win::WM_HSCROLL, firstColumnShowing(g, g.currentColumn));
    else if (g.lastFirstColumn < g.firstColumn)
        GridScrollTo(g, win::WM_HSCROLL, g.lastFirstColumn);
}

void createRowLabelControls(GridRecord& g, int from, int to) {
    for (int i = from; i < to; ++i) {
        // Row 0 sits one pixel higher and is one pixel taller than the others, so it meets the
        // header or the top edge. Creation stops at the first control that cannot be made.
        int y = (g.rowHeight - 1) * i + (g.hasHeader() ? g.rowHeight + 2 : 1) - (i == 0 ? 1 : 0);
        win::HWND h = makeHeader(g, 0, y, g.rowLabelWidth, g.rowHeight - (i > 0 ? 1 : 0), i);
        if (!h) break;
        // Controls for rows past the rows in use exist but are hidden.
        if (i >= g.rowCount) win::ShowWindow(h, win::SW_HIDE);
        g.rowLabelControls.push_back(h);
    }
}

}  // namespace

// The cell area changed size: whole visible rows and row-label controls.
void gridCellAreaResized(GridRecord& g) {
    // gridLayoutBusy is set while the rows are laid out again. A height of 107 with rowHeight 21
    // gives (107-21)/20+1 = 5 whole rows, so a = 5 and d = 6 rows drawn, capped at rowCapacity.
    if (!g.columnsDefined || !g.cellArea || g.rowHeight < 2) return;
    gridLayoutBusy() = true;
    const int a = std::max((clientHeight(g.cellArea) - g.rowHeight) / (g.rowHeight - 1) + 1, 1);
    const int d = std::min(a + 1, g.rowCapacity);
    const bool changed = d != g.rowLabelCount;
    // The scrolls below move the rows for the new number in view, and the
    // current cell stays where it is: it lies among those rows.
    if (d < g.rowLabelCount) {
        // When shrinking would leave the current row at or past the last whole row, the view
        // scrolls so that row becomes the last one in view.
        if (g.currentRow - g.firstRow >= d - 1) {
            g.visibleRows = a;
            GridScrollTo(g, win::WM_VSCROLL, g.currentRow - a + 1);
        }
        while (static_cast<int>(g.rowLabelControls.size()) > d) {
            win::DestroyWindow(g.rowLabelControls.back());
            g.rowLabelControls.pop_back();
        }
        g.visibleRows = a;
        g.rowLabelCount = d;
        g.drawnRows = std::min(d, g.drawnRows);
    } else {
        // The rows come down to fill what the grid gained below them (also
        // when the row-label controls are all made already).
        if (g.firstRow + d > g.rowCount && g.firstRow > 0) {
            g.visibleRows = a;
            // The new first row fills the view to the end but never puts the current row above the
            // view and never goes below 0.
            GridScrollTo(g, win::WM_VSCROLL,
                         std::max({g.rowCount - d, g.currentRow - a + 1, 0}));
        }
        g.visibleRows = a;
        if (d > g.rowLabelCount) {
            if (g.hasRowLabels() && g.rowLabelWidth > 0)
                createRowLabelControls(g, static_cast<int>(g.rowLabelControls.size()), d);
            g.rowLabelCount = g.drawnRows = d;
            GridRowLabelsRefresh(g);
        }
    }
    recomputeScrolling(g);
    gridLayoutBusy() = false;
    // Only a change in the rows drawn gives the focus back, and only to an editable grid that had
    // it.
    if (changed && !g.displayOnly && gridFocusInside(g)) gridTakeFocus(g);
}

namespace {

void defaultFont(GridRecord& g) {
    win::HWND parent = win::GetParent(g.window);
    // The grid takes its parent's font; a grid with no parent starts with none.
    g.font = parent ? reinterpret_cast<win::HFONT>(win::SendMessageA(parent, win::WM_GETFONT, 0, 0))
                    : nullptr;
}

win::LRESULT onCreate(win::HWND h, const win::CREATESTRUCTA* cs) {
    // The record lives in the window's extra bytes from here until onDestroy deletes it. Answering
    // -1 makes window creation fail when the header cannot be made.
    auto* g = new GridRecord;
    win::SetWindowLongPtrA(h, 0, reinterpret_cast<win::LONG_PTR>(g));
    g->window = h;
    g->style = static_cast<int>(cs->style);
    // The grid's own background never paints over its cells and labels.
    win::SetWindowLongA(h, win::GWL_STYLE,
                        cs->style | static_cast<win::LONG>(win::WS_CLIPCHILDREN));
    g->fieldId = static_cast<int>(win::GetDlgCtrlID(h));
    g->dialogId = toolkitState().CurrentDialogNumber;
    g->enabled = !(cs->style & win::WS_DISABLED);
    defaultFont(*g);
    g->rowHeight = probeRowHeight(h, g->font);
    const int client = clientHeight(h);
    // Rows are rowHeight - 1 apart; at least one row is always counted. The header below takes one
    // row's room.
    g->visibleRows = std::max((client - 1) / (g->rowHeight - 1), 1);
    // Kept so that a font change later can count rows again from the height the grid was made
    // with.
    g->createClientHeight = client;
    win::RECT r{};
    win::GetWindowRect(h, &r);
    g->frameHeight = (r.bottom - r.top) - client;
    fitHeight(*g);
    if (g->hasHeader()) {
        g->header = makeHeader(*g, 0, 0, r.right - r.left, g->rowHeight + 1, 0);
        if (!g->header) return -1;
        g->headerHeight = g->rowHeight + 1;
        g->visibleRows = std::max(g->visibleRows - 1, 1);
    }
    return 0;
}

void onDestroy(win::HWND h, GridRecord* g) {
    // The editor is told its window goes with the grid before it is closed.
    if (g->editor) g->editor->windowGoesWithGrid();
    GridCloseCellEditor(*g, true);
    gridLookupUnregister(g);
    // The slot is cleared before the record is deleted, so later messages find no record and go to
    // DefWindowProcA.
    win::SetWindowLongPtrA(h, 0, 0);
    delete g;
}

void onSetFont(GridRecord& g, win::HFONT font) {
    g.font = font;
    g.rowHeight = probeRowHeight(g.window, font);
    // Rows are counted again for the new height from the creation height. A display-only grid
    // keeps its window height.
    g.visibleRows = std::max((g.createClientHeight - 1) / (g.rowHeight - 1), 1);
    if (!g.displayOnly) fitHeight(g);
    if (g.header) {
        win::SendMessageA(g.header, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font), 0);
        g.headerHeight = g.rowHeight + 1;
        g.visibleRows = std::max(g.visibleRows - 1, 1);
    }
}

// Rows to move for a scroll-bar code: pages move by the rows in view, a thumb moves to an absolute
// row.
int lineDelta(const GridRecord& g, int code, int thumb) {
    switch (code) {
        case win::SB_LINEUP:
            return -1;
        case win::SB_LINEDOWN:
            return 1;
        case win::SB_PAGEUP:
            return -g.visibleRows;
        case win::SB_PAGEDOWN:
            return g.visibleRows;
        case win::SB_THUMBTRACK:
        case win::SB_THUMBPOSITION:
            return thumb - g.firstRow;
        default:
            return 0;
    }
}

// Moves the drawn cells and the children (editor, spin buddy) with the
// scroll, so that an editor whose cell stays current stays over it; what
// scrolled in is repainted. A hidden cell area moves its children by hand.
void scrollContents(GridRecord& g, int dx, int dy) {
    if (!g.cellArea) return;
    // ScrollWindowEx moves the children and invalidates what scrolled in only while the cell area
    // is visible.
    if (win::IsWindowVisible(g.cellArea)) {
        win::ScrollWindowEx(g.cellArea, dx, dy, nullptr, nullptr, nullptr, nullptr,
                            win::SW_SCROLLCHILDREN | win::SW_INVALIDATE | win::SW_ERASE);
        return;
    }
    for (win::HWND c = win::GetWindow(g.cellArea, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        win::RECT r{};
        win::GetWindowRect(c, &r);
        win::POINT p{r.left, r.top};
        win::ScreenToClient(g.cellArea, &p);
        win::SetWindowPos(c, nullptr, p.x + dx, p.y + dy, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
}

// The current cell follows the rows and columns in view; what is lit stays
// lit, since scrolling only looks and a command acts on what is lit.
void afterScroll(GridRecord& g, int column, int row) {
    const bool inside = gridFocusInside(g);
    gridMoveCurrentCellInView(g, column, row);
    // Focus returns to the editor only when it was inside the grid before the move.
    if (inside && g.editor && g.editor->window()) win::SetFocus(g.editor->window());
    GridRowLabelsRefresh(g);
    GridRepaintCellArea(g);
}

// A scroll moves the current cell with the rows in view: a cell refusing
// its typing keeps it (and says why) when the scroll would move anything.
// One gesture sends many scrolls (each pointer move of a thumb drag); the
// refusal is told at the first of them only.
bool scrollRefused(GridRecord& g) {
    // The first scroll of a gesture checks the editor's value and records a refusal. Later scrolls
    // of the same gesture ask gridEditorTypingRefused instead of checking again.
    if (!gridEditorHasFocus(g)) return false;
    if (g.scrollRefusalTold) return gridEditorTypingRefused(g);
    g.scrollRefusalTold = !gridEditorValueAcceptable(g);
    return g.scrollRefusalTold;
}

// The scroll bar ends its gesture; the next one tells a refusal again.
bool scrollGestureEnds(GridRecord& g, int code) {
    if (code != win::SB_ENDSCROLL) return false;
    g.scrollRefusalTold = false;
    return true;
}

void scrollVertically(GridRecord& g, int code, int thumb) {
    // The thumb gives scroll-bar units, scaled to rows by scrollScale, unless GridScrollTo left a
    // row to go to.
    if (code == win::SB_THUMBTRACK || code == win::SB_THUMBPOSITION) {
        if (g.pendingThumbRow != 0) {
            thumb = g.pendingThumbRow;
            g.pendingThumbRow = 0;
        } else {
            thumb *= g.scrollScale;
        }
    }
    // Never above row 0. Downward moves are cut so the last page is full: 30 rows, 10 in view and
    // first row 15 leave 5, so a page down moves 5. Too few rows give no move.
    int delta = std::max(lineDelta(g, code, thumb), -g.firstRow);
    const int limit = g.rowCount - g.visibleRows - g.firstRow;
    if (delta > 0) delta = limit < 1 ? 0 : std::min(delta, limit);
    if (delta == 0 || scrollRefused(g)) return;
    // Storing the editor's value and moving the current cell leave the two change flags as they
    // were before the scroll.
    const int a = g.changedFlagA, b = g.changedFlagB;
    GridStoreEditorValue(g);
    g.firstRow += delta;
    gridUpdateScrollInfo(g);
    // The drawn rows move by rowHeight - 1 pixels per row, upward for a positive delta.
    scrollContents(g, 0, -delta * (g.rowHeight - 1));
    afterScroll(g, g.currentColumn,
                std::clamp(g.currentRow, g.firstRow, g.firstRow + g.visibleRows - 1));
    g.changedFlagA = a;
    g.changedFlagB = b;
}

// One turn of the wheel is one gesture: its notches scroll a line each.
void onWheel(GridRecord& g, int delta) {
    // Each 120 of wheel delta is one notch and one line; a remainder is kept in wheelDelta for the
    // next message. A negative delta scrolls down.
    g.wheelDelta += delta;
    while (delta < 0 && g.wheelDelta < -119) {
        scrollVertically(g, win::SB_LINEDOWN, 0);
        g.wheelDelta += 120;
    }
    while (delta > 0 && g.wheelDelta > 119) {
        scrollVertically(g, win::SB_LINEUP, 0);
        g.wheelDelta -= 120;
    }
    // Every wheel message ends its gesture, so the next one may tell a refusal again.
    scrollGestureEnds(g, win::SB_ENDSCROLL);
}

void scrollHorizontally(GridRecord& g, int code, int thumb) {
    int delta = 0;
    switch (code) {
        case win::SB_LINELEFT:
            delta = -1;
            break;
        case win::SB_LINERIGHT:
            delta = 1;
            break;
        case win::SB_PAGELEFT:
            // A page left makes the column before the first one the last column in view.
            delta = firstColumnShowing(g, std::max(g.firstColumn - 1, 0)) - g.firstColumn;
            break;
        case win::SB_PAGERIGHT:
            delta = g.lastColumn - g.firstColumn;
            break;
        case win::SB_THUMBTRACK:
        case win::SB_THUMBPOSITION:
            delta = thumb - g.firstColumn;
            break;
        default:
            break;
    }
    // The first column stays within 0..lastFirstColumn. The upper bound is never below
    // -firstColumn, so the clamp stays valid when firstColumn is already past lastFirstColumn.
    delta = std::clamp(delta, -g.firstColumn,
                       std::max(g.lastFirstColumn - g.firstColumn, -g.firstColumn));
    if (delta == 0 || scrollRefused(g)) return;
    int shift = 0;
    // Pixels passed are the widths of the columns scrolled over, one border each less. Going from
    // column 0 to 2 over widths 50 and 60 shifts the cells 108 pixels left.
    for (int c = std::min(g.firstColumn, g.firstColumn + delta);
         c < std::max(g.firstColumn, g.firstColumn + delta); ++c)
        shift += gridColumn(g, c).width - 1;
    g.firstColumn += delta;
    recomputeScrolling(g);
    gridHeaderItemsRefresh(g);
    scrollContents(g, delta > 0 ? -shift : shift, 0);
    afterScroll(g,
                std::clamp(g.currentColumn, g.firstColumn, std::max(g.lastColumn, g.firstColumn)),
                g.currentRow);
    if (g.header) win::InvalidateRect(g.header, nullptr, 1);
}

// A click on a column's (or row's) header lights it and moves the current
// cell into it; a click the typing of the current cell refuses (text that is
// no number) lights nothing, since what is lit is where a paste or a column
// command goes, and the current cell keeps the typing.
void onHeaderClick(GridRecord& g, win::HWND from, int item) {
    // A field beside the grid or the current cell refusing its typing has
    // said why: the click lights and moves nothing.
    if (gridPressRefusedElsewhere(g) || !gridEditorValueAcceptable(g)) return;
    // Shift extends the lit range from the current cell instead of moving it.
    const bool shift = win::GetKeyState(win::VK_SHIFT) < 0;
    // focusByGrid is 1 only while this click's moves and selection run.
    gridFocusState().focusByGrid = 1;
    if (from == g.header) {
        // Header item 0 lights every cell; item n stands for column n - 1.
        if (item == 0) {
            GridSetSelection(g, 0, g.rowCount - 1, 0, g.columnCount - 1);
        } else {
            const int c = item - 1;
            if (shift) {
                GridSetSelection(g, 0, g.rowCount - 1, std::min(c, g.currentColumn),
                                 std::max(c, g.currentColumn));
            } else if (GridMoveCurrentCell(g, c, g.firstRow, true, false)) {
                GridSetSelection(g, 0, g.rowCount - 1, c, c);
            }
        }
    } else {
        // A row label's id is its offset in view, so firstRow added to it gives the row.
        const int r = static_cast<int>(win::GetDlgCtrlID(from)) + g.firstRow;
        if (r < g.rowCount) {
            if (shift) {
                GridSetSelection(g, std::min(r, g.currentRow), std::max(r, g.currentRow), 0,
                                 g.columnCount - 1);
            } else if (GridMoveCurrentCell(g, g.firstColumn, r, true, false)) {
                GridSetSelection(g, r, r, 0, g.columnCount - 1);
            }
        }
    }
    gridFocusState().focusByGrid = 0;
}

win::LRESULT onNotify(GridRecord& g, const win::NMHDR* hdr) {
    const auto* nm = reinterpret_cast<const win::NMHEADERA*>(hdr);
    switch (hdr->code) {
        case win::HDN_ITEMCLICKA:
            onHeaderClick(g, hdr->hwndFrom, nm->iItem);
            return 0;
        case win::HDN_BEGINTRACKA:
            // Answering 1 forbids the drag. It is allowed only with GRS_RESIZECOLUMNS, on the
            // column header, for items past firstColumn, that is columns from the first one in
            // view on.
            return (g.style & GRS_RESIZECOLUMNS) && hdr->hwndFrom == g.header &&
                           nm->iItem > g.firstColumn
                       ? 0
                       : 1;
        case win::HDN_TRACKA:
            if (hdr->hwndFrom == g.header && nm->iItem > 0 && nm->pitem)
                GridTrackColumn(g, nm->iItem - 1, nm->pitem->cxy + 1);
            return 0;
        case win::HDN_ENDTRACKA:
            keepCurrentColumnInView(g);
            return 0;
        default:
            return 0;
    }
}

void onFocus(GridRecord& g, win::HWND from) {
    if (!g.columnsDefined) return;
    // The current cell is scrolled into view on both axes before its editor takes the focus.
    if (g.currentColumn > g.lastColumn || g.currentColumn < g.firstColumn)
        GridScrollTo(g, win::WM_HSCROLL,
                     std::min(firstColumnShowing(g, g.currentColumn), g.currentColumn));
    if (g.currentRow < g.firstRow)
        GridScrollTo(g, win::WM_VSCROLL, g.currentRow);
    else if (g.currentRow >= g.firstRow + g.visibleRows)
        GridScrollTo(g, win::WM_VSCROLL, g.currentRow - g.visibleRows + 1);
    if (g.editor && g.editor->window()) {
        win::SetFocus(g.editor->window());
        // Numeric editors get their whole text selected when the focus came from the cell area.
        if (gridColumn(g, g.currentColumn).kind <= KindDouble && from == g.cellArea) {
            win::SendMessageA(g.editor->window(), win::EM_SETSEL, 0, -1);
            win::SendMessageA(g.editor->window(), win::EM_SCROLLCARET, 0, 0);
        }
    }
}

win::LRESULT privateMessage(GridRecord& g, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    switch (msg) {
        // 1028 sets rows in use and capacity from wParam and columns from lParam; 1029 marks the
        // grid defined and display-only; 1030 rebuilds the header items. 1025 and 1026 answer 0.
        case 1027:
            recomputeScrolling(g);
            return 0;
        case 1028: {
            const int rows = static_cast<int>(wp);
            g.rowCount = g.rowCapacity = rows;
            g.columnCount = static_cast<int>(lp);
            g.rowLabelCount = g.drawnRows = std::min(rows, g.visibleRows + 1);
            return 0;
        }
        case 1029:
            g.columnsDefined = 1;
            g.displayOnly = 1;
            return 0;
        case 1030:
            gridHeaderItemsRefresh(g);
            return 0;
        default:
            return 0;
    }
}

win::LRESULT CALLBACK_GridWindowProcedure(win::HWND h, win::UINT msg, win::WPARAM wp,
                                          win::LPARAM lp) {
    // WM_CREATE comes before any record exists and makes it.
    if (msg == win::WM_CREATE) return onCreate(h, reinterpret_cast<const win::CREATESTRUCTA*>(lp));
    GridRecord* g = gridRecordOfWindow(h);
    if (!g) return win::DefWindowProcA(h, msg, wp, lp);
    switch (msg) {
        case win::WM_DESTROY:
            onDestroy(h, g);
            return 0;
        case win::WM_SETFONT:
            onSetFont(*g, reinterpret_cast<win::HFONT>(wp));
            return 0;
        case win::WM_GETFONT:
            return reinterpret_cast<win::LRESULT>(g->font);
        case win::WM_ENABLE:
            g->enabled = wp != 0;
            if (g->enabled)
                GridCreateCellEditor(*g);
            else
                GridCloseCellEditor(*g, true);
            GridRepaintCellArea(*g);
            return 0;
        case win::WM_SIZE:
            if (g->columnsDefined) {
                const int oldLast = g->lastColumn;
                layoutChildren(*g);
                recomputeScrolling(*g);
                if (oldLast != g->lastColumn) GridRepaintCellArea(*g);
                keepCurrentColumnInView(*g);
                // Clears the flag gridCellAreaResized sets, after the size change has been laid
                // out.
                gridLayoutBusy() = false;
            }
            return 0;
        case win::WM_SETFOCUS:
            onFocus(*g, reinterpret_cast<win::HWND>(wp));
            return 0;
        case win::WM_VSCROLL:
            // Only the grid's own scroll bar (lParam 0) scrolls; SB_ENDSCROLL only ends the
            // gesture. The thumb is the signed 16-bit high word.
            if (lp == 0 && !scrollGestureEnds(*g, win::LOWORD(static_cast<win::DWORD>(wp))))
                scrollVertically(*g, win::LOWORD(static_cast<win::DWORD>(wp)),
                                 static_cast<short>(win::HIWORD(static_cast<win::DWORD>(wp))));
            return 0;
        case win::WM_HSCROLL:
            if (!scrollGestureEnds(*g, win::LOWORD(static_cast<win::DWORD>(wp))))
                scrollHorizontally(*g, win::LOWORD(static_cast<win::DWORD>(wp)),
                                   static_cast<short>(win::HIWORD(static_cast<win::DWORD>(wp))));
            return 0;
        case win::WM_MOUSEWHEEL:
            onWheel(*g, static_cast<short>(win::HIWORD(static_cast<win::DWORD>(wp))));
            return 0;
        case win::WM_NOTIFY:
            return onNotify(*g, reinterpret_cast<const win::NMHDR*>(lp));
        case win::WM_STYLECHANGED:
            if (wp == static_cast<win::WPARAM>(win::GWL_STYLE)) {
                const auto* ss = reinterpret_cast<const win::STYLESTRUCT*>(lp);
                const bool wasReadOnly = (g->style & GRS_READONLY) != 0;
                g->style = static_cast<int>(ss->styleNew);
                // When GRS_READONLY changes the editor follows, and a locked cell stays read-only
                // either way.
                if (wasReadOnly != g->readOnly() && g->editor) {
                    const auto& c = gridColumn(*g, g->currentColumn);
                    g->editor->setReadOnly(
                        g->readOnly() || (c.flags[rowIndex(g->currentRow)] & CellLocked), true);
                }
            }
            return 0;
        case win::WM_COMMAND:
            // Menu commands go to GridContextCommand and then on to DefWindowProcA.
            GridContextCommand(*g, win::LOWORD(static_cast<win::DWORD>(wp)));
            return win::DefWindowProcA(h, msg, wp, lp);
        default:
            if (msg >= 1025 && msg <= 1030) return privateMessage(*g, msg, wp, lp);
            return win::DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

GridRecord* gridRecordOfWindow(win::HWND h) {
    if (!h) return nullptr;
    char name[16] = {};
    win::GetClassNameA(h, name, sizeof name);
    // Only a window of class VORARIZ has its extra bytes read as a record; any other window
    // answers nullptr.
    if (std::string_view(name) != "VORARIZ") return nullptr;
    return reinterpret_cast<GridRecord*>(win::GetWindowLongPtrA(h, 0));
}

win::UINT gridCellChangeMessage() {
    // Registered on first use and kept for the process.
    static const win::UINT message = win::RegisterWindowMessageA("GM_CELLCHANGE");
    return message;
}

void GridClassRegister(win::HINSTANCE instance) {
    // The instance is stored on every call, even when the classes already exist for it.
    gridInstance() = instance;
    win::WNDCLASSA wc{};
    if (win::GetClassInfoA(instance, "VORARIZ", &wc)) return;
    wc.style = win::CS_PARENTDC;
    wc.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
    wc.hbrBackground =
        reinterpret_cast<win::HBRUSH>(static_cast<std::intptr_t>(win::COLOR_BTNFACE + 1));
    wc.hInstance = instance;
    wc.lpfnWndProc = CALLBACK_GridWindowProcedure;
    // The grid class has room for one record pointer; the cell-area class, registered from the
    // same structure, has no extra bytes.
    wc.cbWndExtra = static_cast<int>(sizeof(void*));
    wc.lpszClassName = "VORARIZ";
    win::RegisterClassA(&wc);
    wc.lpfnWndProc = GridClientProcedure;
    wc.cbWndExtra = 0;
    wc.lpszClassName = "REZODUZIVOVUV";
    win::RegisterClassA(&wc);
    gridCellChangeMessage();  // registers GM_CELLCHANGE
    gridPrintDefaultsRead() = 0;
}

void GridDialogHooksBind() {
    DialogPartHooks& h = dialogPartHooks();
    // Each hook is set only when nothing else has set it.
    if (!h.gridClassRegister) h.gridClassRegister = [] { GridClassRegister(nullptr); };
    if (!h.gridDefineFromTemplate)
        h.gridDefineFromTemplate = [](win::HWND grid, std::string_view rest) {
            return GridDefineFromTemplate(grid, rest);
        };
    if (!h.gridCopy) h.gridCopy = [](win::HWND to, win::HWND from) { GridCopyState(to, from); };
    if (!h.cellTakesNumber)
        h.cellTakesNumber = [](win::HWND field, double value) {
            const GridRecord* g = gridOfEditor(field);
            // A field that is no grid's editor takes any number.
            return !g || gridCellTakes(gridColumn(*g, g->currentColumn), value);
        };
    if (!h.gridClearAll)
        h.gridClearAll = [](win::HWND grid) {
            if (GridRecord* g = gridRecordOfWindow(grid)) GridClearAll(*g, true);
        };
}

void GridDefineColumnsInWindow(win::HWND window, const std::vector<GridColumnSpec>& specs,
                               int rowCapacity, int rowLabelWidth) {
    GridRecord* g = gridRecordOfWindow(window);
    if (!g) return;
    // GridDefineColumns may change visibleRows; the count in view from before is put back.
    const int visible = g->visibleRows;
    GridDefineColumns(*g, specs, rowCapacity);
    g->visibleRows = visible;
    g->rowLabelCount = g->drawnRows = std::min(g->rowCapacity, g->visibleRows + 1);
    const int gridWidth = clientWidth(window);
    for (GridColumnRecord& c : g->columns)
        c.width = std::min(c.width, gridWidth);
    g->rowLabelWidth = g->hasRowLabels() ? rowLabelWidth : 0;
    // The cell area is made once and kept when columns are defined again.
    if (!g->cellArea) {
        g->cellArea = win::CreateWindowExA(
            0, "REZODUZIVOVUV", "", win::WS_CHILD | win::WS_VISIBLE, g->rowLabelWidth,
            g->headerHeight, gridWidth - g->rowLabelWidth, clientHeight(window) - g->headerHeight,
            window, nullptr, gridInstance(), nullptr);
    }
    if (g->hasRowLabels() && g->rowLabelWidth > 0) createRowLabelControls(*g, 0, g->rowLabelCount);
    // Row labels are made for the first rows before gridCellAreaResized fits the rows to the cell
    // area's real height and adds any still missing.
    gridCellAreaResized(*g);
    gridHeaderItemsRefresh(*g);
    GridRowLabelsRefresh(*g);
    recomputeScrolling(*g);
    if (g->enabled) GridCreateCellEditor(*g);
    GridRepaintCellArea(*g);
}

void GridScrollTo(GridRecord& g, win::UINT message, int position) {
    if (message == win::WM_VSCROLL) {
        // A pending row of 0 reads the thumb position 0: the first row.
        g.pendingThumbRow = position;
        scrollVertically(g, win::SB_THUMBTRACK, 0);
        g.pendingThumbRow = 0;
    } else {
        scrollHorizontally(g, win::SB_THUMBTRACK, position);
    }
    // A scroll the program makes is a gesture of its own.
    g.scrollRefusalTold = false;
}

void GridTrackColumn(GridRecord& g, int column, int width) {
    const auto& c = gridColumn(g, column);
    // At least 14 pixels, plus a scroll bar's width for columns drawing a drop button or spin
    // buddy, and at most the cell area's width.
    int minimum = 14;
    if (c.kind == KindMenu || c.settings.hasSpinBuddy)
        minimum += win::GetSystemMetrics(win::SM_CXVSCROLL);
    width =
        std::clamp(width, minimum, std::max(minimum, g.cellArea ? clientWidth(g.cellArea) : width));
    if (width == c.width) return;
    gridColumn(g, column).width = width;
    recomputeScrolling(g);
    // An open editor is made again so it takes the new width.
    if (g.editor && g.editor->window()) {
        GridCloseCellEditor(g, true);
        GridCreateCellEditor(g);
    }
    gridHeaderItemsRefresh(g);
    GridRepaintCellArea(g);
}

namespace {

bool isToolkitFrame(win::HWND h) {
    const int n = WindowSlotOfHandle(h);
    return n >= 0 && windowSystem().slots[static_cast<std::size_t>(n)].frame == h;
}

}  // namespace

win::HWND GridWindowFrameSize(const GridRecord& g, int columnPixels, int rows, win::SIZE& size) {
    if (!g.window) return nullptr;
    // The toolkit window whose frame the grid fills (an inside-parent window
    // has parents of its own that must keep their size).
    win::HWND frame = win::GetParent(g.window);
    // Climbs parents until a toolkit frame or a top-level window.
    while (frame && !isToolkitFrame(frame) && win::GetParent(frame))
        frame = win::GetParent(frame);
    if (!frame) return nullptr;
    // Rows and columns are each capped at 10000 pixels. AdjustWindowRectEx then adds the grid's
    // own border, and the scroll bars are added by hand.
    win::RECT need{0, 0, g.rowLabelWidth + 1 + std::min(columnPixels, 10000),
                   g.headerHeight + std::min((g.rowHeight - 1) * rows, 10000) + 1};
    const auto style = static_cast<win::DWORD>(win::GetWindowLongA(g.window, win::GWL_STYLE));
    win::AdjustWindowRectEx(
        &need, style, 0, static_cast<win::DWORD>(win::GetWindowLongA(g.window, win::GWL_EXSTYLE)));
    if (style & win::WS_VSCROLL) need.right += win::GetSystemMetrics(win::SM_CXVSCROLL);
    if (style & win::WS_HSCROLL) need.bottom += win::GetSystemMetrics(win::SM_CYHSCROLL);
    // Everything around the grid (the frame, its bars) keeps its size.
    win::RECT frameRect{}, gridRect{};
    win::GetWindowRect(frame, &frameRect);
    win::GetWindowRect(g.window, &gridRect);
    // Frame 400 wide around a grid 300 wide, needing 250: 250 + 400 - 300 = 350.
    size.cx = (need.right - need.left) + (frameRect.right - frameRect.left) -
              (gridRect.right - gridRect.left);
    size.cy = (need.bottom - need.top) + (frameRect.bottom - frameRect.top) -
              (gridRect.bottom - gridRect.top);
    return frame;
}

void GridWindowFitSize(GridRecord& g) {
    int columns = 0;
    for (const GridColumnRecord& c : g.columns)
        columns += c.width - 1;
    win::SIZE need{};
    win::HWND frame = GridWindowFrameSize(g, columns, g.rowCount, need);
    if (!frame) return;
    win::RECT frameRect{};
    win::GetWindowRect(frame, &frameRect);
    const int curW = frameRect.right - frameRect.left, curH = frameRect.bottom - frameRect.top;
    // A side is fitted only when it shrinks or stays; a side needing more room than it has keeps
    // its size, and nothing changes when neither fits.
    const bool wFits = need.cx <= curW, hFits = need.cy <= curH;
    if (!wFits && !hFits) return;
    win::SetWindowPos(frame, nullptr, 0, 0, wFits ? need.cx : curW, hFits ? need.cy : curH,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

}  // namespace tk
