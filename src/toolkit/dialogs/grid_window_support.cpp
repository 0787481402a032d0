// Focus, labels and scroll bars of grids that are windows. A grid without a
// window (no cell area) has nothing to do here.

#include <algorithm>
#include <cstring>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/window/scroll_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/text_args.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_window.h"

namespace tk {

namespace {

// The class name is read into 32 chars and compared ignoring case, so a name longer than 31 chars
// is compared truncated.
bool classIs(win::HWND h, const char* name) {
    char buffer[32] = {};
    win::GetClassNameA(h, buffer, sizeof buffer);
    return strcasecmp(buffer, name) == 0;
}

// Tries HDM_SETITEMA first; when that item does not exist the message returns 0 and the item is
// inserted at that index instead, so one call both fills and grows the header. The text is copied
// because pszText needs a writable pointer.
void setHeaderItem(win::HWND header, int item, const std::string& text, int width, int format) {
    win::HDITEMA hi{};
    hi.mask = win::HDI_TEXT | win::HDI_WIDTH | win::HDI_FORMAT;
    std::string copy = text;
    hi.pszText = copy.data();
    hi.cxy = width;
    hi.fmt = format;
    if (win::SendMessageA(header, win::HDM_SETITEMA, static_cast<win::WPARAM>(item),
                          reinterpret_cast<win::LPARAM>(&hi)) == 0)
        win::SendMessageA(header, win::HDM_INSERTITEMA, static_cast<win::WPARAM>(item),
                          reinterpret_cast<win::LPARAM>(&hi));
}

}  // namespace

// One function-local instance, made on first call, shared by every grid of the process.
GridFocusState& gridFocusState() {
    static GridFocusState state;
    return state;
}

// True when focus is on the grid window itself or on any of its descendants, such as the editor;
// always false for a grid without a window.
bool gridFocusInside(const GridRecord& g) {
    if (!g.window) return false;
    win::HWND f = win::GetFocus();
    return f && (f == g.window || win::IsChild(g.window, f));
}

// The hook is asked only when some window has focus, the hook is bound and that focus lies outside
// this grid; the refusing field itself decides and reports.
bool gridPressRefusedElsewhere(GridRecord& g) {
    const win::HWND focus = win::GetFocus();
    const auto& refuses = dialogPartHooks().numericFieldRefuses;
    return focus && refuses && !gridFocusInside(g) && refuses(focus, g.window, 0);
}

void gridTakeFocus(GridRecord& g) {
    if (g.window) win::SetFocus(g.window);
}

// The cell reference is one-based: current column 0, row 0 goes out as GridCellRef(1, 1), with the
// grid's field id in wParam. Nothing is sent when the message registration gave 0.
void gridSendCellChange(GridRecord& g) {
    if (!g.window || gridCellChangeMessage() == 0) return;
    win::SendMessageA(win::GetParent(g.window), gridCellChangeMessage(),
                      static_cast<win::WPARAM>(g.fieldId),
                      GridCellRef(g.currentColumn + 1, g.currentRow + 1));
}

void gridRemoveFocusTextSelection() {
    win::HWND f = win::GetFocus();
    // An EM_SETSEL start of -1 removes any selection and leaves the caret where it is.
    if (f && !classIs(f, "BUTTON") && !classIs(f, "COMBOBOX"))
        win::SendMessageA(f, win::EM_SETSEL, static_cast<win::WPARAM>(-1), -1);
}

void gridRepaintEditor(GridRecord& g) {
    if (g.editor && g.editor->window()) win::InvalidateRect(g.editor->window(), nullptr, 1);
}

bool gridParentActive(const GridRecord& g) {
    if (!g.window) return false;
    win::HWND p = win::GetParent(g.window);
    return p && win::IsWindowVisible(p) && win::IsWindowEnabled(p);
}

void gridFocusParent(GridRecord& g) {
    if (g.window) win::SetFocus(win::GetParent(g.window));
}

void gridFocusEditorCaret(GridRecord& g, int caret) {
    if (!g.window) return;
    win::SetFocus(g.window);
    // Focus is read back after SetFocus, and the caret is placed only when it landed on the editor
    // window and the current column's kind is at or below KindDouble.
    win::HWND f = win::GetFocus();
    if (caret >= 0 && f && g.editor && f == g.editor->window() &&
        gridColumn(g, g.currentColumn).kind <= KindDouble) {
        win::SendMessageA(f, win::EM_SETSEL, static_cast<win::WPARAM>(caret), caret);
        win::SendMessageA(f, win::EM_SCROLLCARET, 0, 0);
    }
}

bool gridEditorHasFocus(const GridRecord& g) {
    return g.editor && g.editor->window() && win::GetFocus() == g.editor->window();
}

DialogRecord* gridDialogRecord(const GridRecord& g) {
    win::HWND parent = g.window ? win::GetParent(g.window) : nullptr;
    return parent && isDialogWindow(parent) ? dialogRecordOf(parent) : nullptr;
}

void gridUpdateLastCellRef(GridRecord& g) {
    const int ref = GridCellRef(g.currentColumn + 1, g.currentRow + 1);
    DialogRecord* dialog = gridDialogRecord(g);
    // The reference goes to the dialog only while the dialog's changed field is this grid; with no
    // dialog parent, or with another field changed, the grid keeps it in lastCellRef.
    if (dialog && dialog->changedField() == g.fieldId)
        dialog->lastGridCell() = ref;
    else
        g.lastCellRef = ref;
}

void gridRowLabelVisibility(GridRecord& g, int oldRowCount) {
    const int n = static_cast<int>(g.rowLabelControls.size());
    // Labels are shown only when rows were added and the old rows did not already fill the view.
    // Example: old 3 rows, new 10, 5 visible, capacity 100 gives upTo = min(10, 100, 6) = 6, so
    // labels 3 to 5 appear, including the partly visible one.
    if (g.rowCount > oldRowCount && g.visibleRows >= oldRowCount) {
        int upTo = std::min({g.rowCount, g.rowCapacity, g.visibleRows + 1});
        for (int i = oldRowCount; i < upTo && i < n; ++i)
            win::ShowWindow(g.rowLabelControls[rowIndex(i)], win::SW_SHOWNA);
    }
    // Shrinking hides labels from the new row count up to the drawn rows. Example: 2 rows left and
    // 6 drawn hides labels 2 to 5. Both loops also stop at the number of label controls.
    int bound = std::min(g.drawnRows, g.rowCapacity);
    for (int i = g.rowCount; i < bound && i < n; ++i)
        win::ShowWindow(g.rowLabelControls[rowIndex(i)], win::SW_HIDE);
}

void gridUpdateScrollInfo(GridRecord& g) {
    // A row count of 0 counts as 1, so the range is still 0 to 0. Example: 200000 rows halve twice
    // to 50000 with scrollScale 4, giving nMax 49999, a page of visibleRows / 4 and a position of
    // firstRow / 4.
    int running = std::max(g.rowCount, 1);
    g.scrollScale = 1;
    // The scroll bar counts in units of scrollScale rows, at most 65536 of them.
    while (running > 65536) {
        running /= 2;
        g.scrollScale *= 2;
    }
    // scrollScale is set before this check, so it is kept up to date even when the grid has no
    // vertical scroll bar.
    if (!g.window || !(win::GetWindowLongA(g.window, win::GWL_STYLE) & win::WS_VSCROLL)) return;
    win::SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL makes the bar grey out instead of vanishing when every row fits.
    si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = running - 1;
    si.nPage = static_cast<win::UINT>(g.visibleRows / g.scrollScale);
    si.nPos = g.firstRow / g.scrollScale;
    win::SetScrollInfo(g.window, win::SB_VERT, &si, 1);
}

void gridHeaderItemsRefresh(GridRecord& g) {
    if (!g.header) return;
    for (int k = 0; k < static_cast<int>(g.headerLabels.size()); ++k) {
        // Item 0 is the corner above the row labels, one pixel wider than them. Item k heads
        // column k - 1; columns scrolled off to the left get width 0, so the items line up with
        // the first drawn column. The others are one pixel narrower because neighbouring columns
        // share a line.
        int width = k == 0                  ? g.rowLabelWidth + 1
                    : k - 1 < g.firstColumn ? 0
                                            : gridColumn(g, k - 1).width - 1;
        setHeaderItem(g.header, k, g.headerLabels[rowIndex(k)], width,
                      k == 0 ? win::HDF_LEFT : win::HDF_CENTER);
    }
}

void GridRowLabelsRefresh(GridRecord& g) {
    if (g.rowLabelControls.empty()) return;
    // While rows continue past the view, every drawn label, including the partly visible one, is
    // filled; otherwise only the rows that exist. Example: first row 0, 5 visible, 3 rows gives 3.
    const int drawn =
        g.firstRow + g.visibleRows < g.rowCount ? g.drawnRows : std::min(g.visibleRows, g.rowCount);
    for (int i = 0; i < drawn && i < static_cast<int>(g.rowLabelControls.size()); ++i) {
        win::HWND h = g.rowLabelControls[rowIndex(i)];
        int row = g.firstRow + i;
        // Rows past the end of rowLabels get an empty label.
        std::string label =
            row < static_cast<int>(g.rowLabels.size()) ? g.rowLabels[rowIndex(row)] : std::string();
        setHeaderItem(h, 0, label, g.rowLabelWidth + 1, win::HDF_LEFT);
        if (row < g.rowCount) win::ShowWindow(h, win::SW_SHOWNA);
        // Each label is painted at once rather than waiting for the next WM_PAINT.
        win::UpdateWindow(h);
    }
    // Below the last row the partly visible label would repeat a stale
    // label: it shows only while rows follow.
    for (int i = std::max(drawn, g.visibleRows); i < static_cast<int>(g.rowLabelControls.size());
         ++i)
        win::ShowWindow(g.rowLabelControls[rowIndex(i)], win::SW_HIDE);
}

void gridEditorSettingsChanged(GridRecord& g, int column) {
    // Only the editor of the current column follows; changes to other columns reach the editor
    // when it moves there.
    if (!g.editor || g.currentColumn != column) return;
    const GridColumnRecord& c = gridColumn(g, column);
    g.editor->settingsChanged(c.settings);
    // A number the user has not touched shows in the column's form, as its
    // neighbours show theirs; typing keeps its text until it is left.
    const bool real = c.kind == KindReal || c.kind == KindDouble;
    // Only real and double columns are reformatted, and only when the editor text is not blank and
    // has not been modified.
    if (real && !g.editor->modified() && !isBlankText(g.editor->text()))
        g.editor->setText(gridFormatNumber(c, g.editor->value()));
}

}  // namespace tk
