/*
 * The grid editor frame's window procedure, and the file, edit, row and search commands it runs.
 * GridEditorWindowProc finds the record by frame and handles the grid's cell-change message,
 * sizing and layout, menu state and help text, and commands. It also handles notifications, font,
 * focus, close and destroy, and passes everything else to the procedure GridEditorCreate replaced.
 * Change tracking pairs the grid's changed flag with savedForm, a text image of what a whole save
 * writes, so an edit taken back counts as no change. Modal editors run GridEditorModalLoop until
 * the record's closed flag is set or the record is gone. Other editors report closing to the
 * program as an event.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/modal_wait.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/frame_procs.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_clipboard.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/editors/editor_modal.h"
#include "toolkit/editors/grid_editor_commands.h"
#include "toolkit/editors/grid_editor_files.h"
#include "toolkit/editors/grid_editor_menus.h"
#include "toolkit/editors/grid_editor_window.h"
#include "toolkit/editors/editor_split.h"
#include "toolkit/editors/editor_frame.h"

namespace tk {
namespace {

// The font every grid editor window answers WM_GETFONT with.
win::HFONT& keptFont() {
    // Shared by every grid editor window: the last WM_SETFONT sent to any of them is what all of
    // them answer.
    static win::HFONT font = nullptr;
    return font;
}

win::LRESULT passOn(const GridEditorRecord* r, win::HWND h, win::UINT msg, win::WPARAM wp,
                    win::LPARAM lp) {
    // Falls back to FrameWindowProcedure when no earlier procedure was kept.
    if (r && r->previousProc) return win::CallWindowProcA(r->previousProc, h, msg, wp, lp);
    return FrameWindowProcedure(h, msg, wp, lp);
}

GridRecord* gridOf(const GridEditorRecord& r) {
    return gridRecordOfWindow(r.grid);
}

void statusText(const GridEditorRecord& r, int part, const std::string& text) {
    if (r.statusBar)
        win::SendMessageA(r.statusBar, win::SB_SETTEXTA,
                          static_cast<win::WPARAM>(part | win::SBT_NOBORDERS),
                          reinterpret_cast<win::LPARAM>(text.c_str()));
}

void cellChanged(GridEditorRecord& r, win::LPARAM lp) {
    const int cell = static_cast<int>(lp);
    char text[32];
    // The cell value packs the row in its low 18 bits and the column above them. The starting
    // lastCell, 0x40001, is row 1, column 1.
    std::snprintf(text, sizeof text, "\t\t%u", static_cast<unsigned>(cell & 0x3FFFF));
    statusText(r, 1, text);
    std::snprintf(text, sizeof text, "\t\t%u", static_cast<unsigned>(cell >> 18));
    statusText(r, 3, text);
    if (r.statusBar) win::UpdateWindow(r.statusBar);
    EventQueueState& s = eventQueue();
    // Modal editors post no FieldChanged events. For the others, the queue's current event is
    // rewritten in place. A run of changes in the same window keeps x as the cell before the run
    // began, while y follows the latest cell.
    if (r.showType != 1 && s.enable[FieldChanged - 1]) {
        StoredEvent& e = s.current;
        const bool continuing = e.type == FieldChanged && e.window == r.window;
        e.type = FieldChanged;
        e.window = r.window;
        e.values = {0, 0, 0, -1};
        if (!continuing) e.x = r.lastCell;
        e.y = cell;
        e.time = static_cast<int>(win::GetMessageTime());
        s.waitState = 0;
    }
    r.lastCell = cell;
    // The editor is told its pane became active, so a click in a split pane makes that editor
    // current.
    editorPaneActivated(r.window);
}

// Lays the editor's toolbar and the grid over the area the frame left for
// its hidden drawing window.
void layout(win::HWND frame, GridEditorRecord& r) {
    // The hidden client's screen rectangle is converted to frame coordinates. The autosized
    // toolbar takes the top of that area and the grid gets the rest, with the height clamped at 0.
    win::HWND client = windowSystem().slots[static_cast<std::size_t>(r.window)].client;
    if (!client) return;
    win::RECT area{};
    win::GetWindowRect(client, &area);
    win::POINT corner{area.left, area.top};
    win::ScreenToClient(frame, &corner);
    int top = corner.y, height = area.bottom - area.top;
    const int width = area.right - area.left;
    if (r.editorToolbar) {
        win::SendMessageA(r.editorToolbar, win::TB_AUTOSIZE, 0, 0);
        win::RECT bar{};
        win::GetWindowRect(r.editorToolbar, &bar);
        win::MoveWindow(r.editorToolbar, corner.x, top, width, bar.bottom - bar.top, win::TRUE);
        top += bar.bottom - bar.top;
        height -= bar.bottom - bar.top;
    }
    if (r.grid) win::MoveWindow(r.grid, corner.x, top, width, std::max(0, height), win::TRUE);
}

// The window is never made larger than its whole grid, nor smaller than
// its widest column and one row.
void limitSize(const GridEditorRecord& r, win::MINMAXINFO& info) {
    const GridRecord* g = gridOf(r);
    if (!g) return;
    int columns = 0, widest = 0;
    for (const GridColumnRecord& c : g->columns) {
        // Each column adds its width less one. The largest size is that of the whole grid, and the
        // smallest fits the widest column and one row.
        columns += c.width - 1;
        widest = std::max(widest, c.width);
    }
    win::SIZE whole{}, least{};
    // If the grid's frame size cannot be worked out, the system limits are left as they were.
    if (!GridWindowFrameSize(*g, columns, g->rowCount, whole)) return;
    GridWindowFrameSize(*g, widest - 1, 1, least);
    win::POINT& most = info.ptMaxSize;
    // The system maximum is only ever lowered, never raised, and then capped at the desktop plus
    // two edge widths.
    const bool wide = whole.cx <= most.x, high = whole.cy <= most.y;
    if (wide) most.x = whole.cx;
    if (high) most.y = whole.cy;
    win::RECT desktop{};
    win::GetClientRect(win::GetDesktopWindow(), &desktop);
    most.x = std::min<win::LONG>(most.x, desktop.right + 2 * win::GetSystemMetrics(win::SM_CXEDGE));
    most.y = std::min<win::LONG>(most.y, desktop.bottom + 2 * win::GetSystemMetrics(win::SM_CYEDGE));
    info.ptMaxTrackSize = most;
    info.ptMinTrackSize = {least.cx, least.cy};
}

void enable(win::HMENU menu, int id, bool on) {
    win::EnableMenuItem(menu, static_cast<win::UINT>(id),
                        win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
}

bool anyLocked(const GridRecord& g, int firstRow, int lastRow) {
    for (const GridColumnRecord& c : g.columns)
        for (int row = std::max(0, firstRow); row <= lastRow && row < static_cast<int>(c.flags.size()); ++row)
            if (c.flags[static_cast<std::size_t>(row)] & CellLocked) return true;
    return false;
}

bool editorHasSelection(const GridRecord& g) {
    win::HWND e = GridEditorControlCheck(g);
    if (!e) return false;
    win::DWORD a = 0, b = 0;
    win::SendMessageA(e, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&a),
                      reinterpret_cast<win::LPARAM>(&b));
    // True only when the selection's end lies past its start, so a bare caret counts as no
    // selection.
    return b > a;
}

bool editorReadOnly(const GridRecord& g) {
    win::HWND e = GridEditorControlCheck(g);
    // Also true when there is no in-place edit control, so edits needing one are greyed.
    return !e || (win::GetWindowLongA(e, win::GWL_STYLE) & win::ES_READONLY);
}

void initPopup(const GridEditorRecord& r, win::HMENU popup) {
    const GridRecord* g = gridOf(r);
    if (!g) return;
    const bool block = g->hasSelection();
    if (popup == r.filePopup) {
        enable(popup, kGridCmdSaveSelection, block);
        enable(popup, kGridCmdPrintSelection, block);
    } else if (popup == r.editPopup) {
        // Locked cells block a command unless the record ignores locks.
        const bool locked = !r.ignoreLocks;
        const bool writable = !g->readOnly() && !editorReadOnly(*g);
        // With a block of cells, Cut and Delete follow whether that block can be edited. Without
        // one, they need a text selection in a writable in-place editor.
        enable(popup, kGridCmdCut, block ? GridSelectionEditable(*g) : editorHasSelection(*g) && writable);
        enable(popup, kGridCmdDelete, block ? GridSelectionEditable(*g) : editorHasSelection(*g) && writable);
        enable(popup, kGridCmdCopy, block || editorHasSelection(*g));
        const int shape = GridClipboardShape();
        // When the clipboard would fill cells, Paste follows the target's editability; otherwise
        // it needs a clipboard of shape 1 and a writable editor.
        enable(popup, kGridCmdPaste,
               GridPasteFillsCells(*g) ? GridPasteTargetEditable(*g) : shape == 1 && writable);
        // Sorting is refused when any used row holds a locked cell.
        enable(popup, kGridCmdSort, !g->readOnly() && !(locked && anyLocked(*g, 0, g->rowCount - 1)));
        int c0 = 0, row = 0, c1 = 0, r1 = 0;
        gridCommandBlock(*g, c0, row, c1, r1);
        // A grid without room for another row is told so by the command,
        // as Insert Row Before Current is.
        const bool last = row == g->rowCount - 1;
        // Insert After is greyed when locked cells lie anywhere from the next row to the end of
        // capacity, or when the current row is the last one and rows do not follow the file.
        enable(popup, kGridCmdInsertAfter,
               !g->readOnly() && !(locked && anyLocked(*g, row + 1, g->rowCapacity - 1)) &&
                   !(last && !r.rowsFollow));
        const bool rowFree = !g->readOnly() && !(locked && anyLocked(*g, row, row));
        enable(popup, kGridCmdInsertBefore, rowFree);
        enable(popup, kGridCmdDeleteRow, rowFree);
    } else if (popup == r.searchPopup) {
        enable(popup, kGridCmdFindNext, !r.findText.empty());
    }
}

// A plain item gives its own id, and a popup gives its popup id so that help text can be looked
// up; any other popup gives -1.
int highlighted(const GridEditorRecord& r, win::WPARAM wp, win::LPARAM lp) {
    const int item = win::LOWORD(wp);
    if (!(win::HIWORD(wp) & win::MF_POPUP)) return item;
    const win::HMENU popup = win::GetSubMenu(reinterpret_cast<win::HMENU>(lp), item);
    if (popup == r.filePopup) return kGridPopupFile;
    if (popup == r.editPopup) return kGridPopupEdit;
    if (popup == r.searchPopup) return kGridPopupSearch;
    return -1;
}

bool menuSelect(const GridEditorRecord& r, win::WPARAM wp, win::LPARAM lp) {
    // lp is 0 when the menu closes. Returning false lets the earlier procedure handle the message,
    // which also happens when there is no help text.
    if (!r.statusBar || !lp) return false;
    const std::string help = gridEditorHelpText(highlighted(r, wp, lp));
    if (help.empty()) return false;
    win::SendMessageA(r.statusBar, win::SB_SIMPLE, win::TRUE, 0);
    win::SendMessageA(r.statusBar, win::SB_SETTEXTA, win::SB_SIMPLEID | win::SBT_NOBORDERS,
                      reinterpret_cast<win::LPARAM>(help.c_str()));
    return true;
}

void clearChanged(GridEditorRecord& r) {
    if (GridRecord* g = gridOf(r)) g->changedFlagA = g->changedFlagB = 0;
    gridEditorMarkSaved(r);
}

// What a save of the whole grid writes: the rows in use, each cell's text
// as the file holds it (the one being edited as typed so far) and, when the
// file holds them, the row labels.
std::string savedFormOf(const GridEditorRecord& r) {
    const GridRecord* g = gridOf(r);
    if (!g) return {};
    std::string form = std::to_string(g->rowCount) + ' ' + std::to_string(g->columnCount) + '\n';
    auto add = [&form](const std::string& text) {
        form += std::to_string(text.size());
        form += ':';
        form += text;
    };
    for (int row = 0; row < g->rowCount; ++row) {
        if (r.labelsInFiles && row < static_cast<int>(g->rowLabels.size()))
            add(g->rowLabels[rowIndex(row)]);
        for (int column = 0; column < g->columnCount; ++column)
            add(GridCellText(*g, column, row, 0));
    }
    return form;
}

// New leaves the grid as Open of a file of one empty line would: where the
// rows follow the file, one row, and no row labels of the file before; the
// rows an earlier file left would be saved as blank lines.
void emptyForNew(const GridEditorRecord& r, GridRecord& g) {
    GridClearAll(g, false);
    if (r.labelsInFiles) {
        for (std::string& label : g.rowLabels)
            label.clear();
        GridRowLabelsRefresh(g);
    }
    // The row count is cut back only when rows follow the file.
    if (r.rowsFollow && g.rowCount > 1) {
        GridSetRowCount(g, 1);
        GridWindowFitSize(g);
    }
}

bool savePrompt(GridEditorRecord& r) {
    // An editor that may not save never asks, and any close or New goes ahead.
    if (!r.allowSave) return true;
    int status = 1;
    GridEditorSavePrompt(r.window, gridEditorChanged(r) ? 1 : 0, status, r.filterIndex, r.backup,
                         r.labelsInFiles, r.fileName, r.filter);
    return status == 1;
}

// The file commands; true when the command counts as done.
bool fileCommand(win::HWND frame, GridEditorRecord& r, int id) {
    GridRecord* g = gridOf(r);
    int status = 0;
    switch (id) {
        case kGridCmdNew:
            // New is refused when it is not allowed, when the save question is cancelled, or when
            // there is no grid.
            if (!r.allowNew || !savePrompt(r) || !g) return false;
            emptyForNew(r, *g);
            r.fileName.clear();
            GridEditorTitle(frame);
            clearChanged(r);
            return true;
        case kGridCmdOpen:
            if (!r.allowOpen || !savePrompt(r)) return false;
            GridEditorLoadCsv(r.window, 1, r.rowsFollow, status, r.filterIndex, r.labelsInFiles,
                              r.fileName, r.filter);
            // The title is updated even after a failed read, because such a read clears the file
            // name.
            GridEditorTitle(frame);
            if (status == 0) return false;
            clearChanged(r);
            GridEditorTitle(frame);
            return true;
        case kGridCmdSave:
        case kGridCmdSaveAs:
            if (id == kGridCmdSave ? !r.allowSave : !r.allowSaveAs) return false;
            GridEditorSaveCsv(r.window, id == kGridCmdSaveAs, status, r.filterIndex, r.backup,
                              r.labelsInFiles, -1, -1, -1, -1, r.fileName, r.filter);
            if (status != 1) return false;
            // A save clears only the first changed flag; the second stays set.
            if (g) g->changedFlagA = 0;
            gridEditorMarkSaved(r);
            GridEditorTitle(frame);
            return true;
        case kGridCmdSaveSelection:
            if (r.allowSaveAs && g && g->hasSelection()) {
                // The name is asked for and kept in a local copy, so the editor's own file name
                // and title do not change.
                std::string name = r.fileName;
                GridEditorSaveCsv(r.window, 1, status, r.filterIndex, r.backup, r.labelsInFiles,
                                  g->selFirstRow, g->selLastRow, g->selFirstColumn,
                                  g->selLastColumn, name, r.filter);
            }
            return false;
        case kGridCmdSaveHtml:
            if (!r.allowHtml || !g) return false;
            GridEditorSaveHtml(r.window, g->selFirstRow, g->selLastRow, g->selFirstColumn,
                               g->selLastColumn, status, r.backup, r.fileName);
            return status == 1;
        case kGridCmdPrint:
        case kGridCmdPrintSelection:
            if (!r.allowPrint || !g) return false;
            // Print covers rows 0 to rowCount - 1 and every column; Print Selection needs a block
            // and otherwise prints nothing.
            if (id == kGridCmdPrint)
                GridEditorPrint(r.window, 0, g->rowCount - 1, 0, g->columnCount - 1, status);
            else if (g->hasSelection())
                GridEditorPrint(r.window, g->selFirstRow, g->selLastRow, g->selFirstColumn,
                                g->selLastColumn, status);
            return status == 1;
        default:
            return false;
    }
}

void editCommand(GridEditorRecord& r, int id) {
    GridRecord* g = gridOf(r);
    if (!g) return;
    win::HWND e = GridEditorControlCheck(*g);
    switch (id) {
        case kGridCmdCut:
            // Without a block of cells, Cut, Copy and Delete act on the in-place editor's text.
            // With a block, Cut clears it only when copying succeeded.
            if (!g->hasSelection()) {
                if (e) win::SendMessageA(e, win::WM_CUT, 0, 0);
            } else if (GridCopySelection(*g)) {
                GridClearSelection(*g);
            }
            return;
        case kGridCmdCopy:
            if (!g->hasSelection()) {
                if (e) win::SendMessageA(e, win::WM_COPY, 0, 0);
            } else {
                GridCopySelection(*g);
            }
            return;
        case kGridCmdPaste: {
            if (GridPasteFillsCells(*g))
                GridPasteClipboard(*g);
            else if (GridClipboardShape() == 1 && e)
                win::SendMessageA(e, win::WM_PASTE, 0, 0);
            return;
        }
        case kGridCmdDelete:
            if (!g->hasSelection()) {
                if (e) win::SendMessageA(e, win::WM_CLEAR, 0, 0);
            } else {
                GridClearSelection(*g);
            }
            return;
        case kGridCmdSelectAll:
            GridSetSelection(*g, 0, g->rowCount - 1, 0, g->columnCount - 1);
            return;
        default:
            return;
    }
}

// The commands that change rows; true when one ran.
bool rowCommand(GridEditorRecord& r, int id) {
    int status = 0;
    switch (id) {
        case kGridCmdSort:
            if (r.readOnly) return false;
            GridEditorSort(r.window, r.labelsMove, status);
            return status == 1;
        case kGridCmdInsertBefore:
        case kGridCmdInsertAfter:
        case kGridCmdDeleteRow:
            if (!r.allowRows) return false;
            if (id == kGridCmdDeleteRow)
                GridEditorDeleteRow(r.window, r.labelsMove, r.rowsFollow);
            else
                GridEditorInsertRow(r.window, r.labelsMove, r.rowsFollow,
                                    id == kGridCmdInsertAfter ? 1 : 0);
            // Both changed flags are set after an insert or delete, whatever the row command did.
            if (GridRecord* g = gridOf(r)) g->changedFlagA = g->changedFlagB = 1;
            return true;
        default:
            return false;
    }
}

void searchCommand(GridEditorRecord& r, int id) {
    switch (id) {
        case kGridCmdFind:
        case kGridCmdFindNext:
            // Find runs in mode 1 and Find Next in mode 2; Find Next does nothing until a search
            // text exists.
            if (r.allowFind && (id == kGridCmdFind || !r.findText.empty()))
                GridEditorFind(r.window, id == kGridCmdFind ? 1 : 2, r.matchCase,
                               r.numericColumns, r.findText);
            return;
        case kGridCmdGotoCell:
        case kGridCmdGotoRow:
        case kGridCmdGotoColumn:
            // 32144, 32145 and 32146 become modes 1, 2 and 3: cell, row and column.
            GridEditorGoto(r.window, id - kGridCmdGotoCell + 1);
            return;
        default:
            return;
    }
}

win::LRESULT command(win::HWND frame, GridEditorRecord& r, win::WPARAM wp, win::LPARAM lp) {
    const int code = win::HIWORD(wp);
    const int id = win::LOWORD(wp);
    // Only menu (0) and accelerator (1) notifications are handled; any other code goes to
    // DefWindowProcA.
    if (code != 0 && code != 1) return win::DefWindowProcA(frame, win::WM_COMMAND, wp, lp);
    const bool known = id >= kGridCmdNew && id <= kGridCmdGotoColumn;
    // Ids outside 32101 to 32146 belong to the program and are reported to it. Known ids are
    // reported only when a file or row command counts as done. Exit sends WM_CLOSE and posts
    // nothing.
    bool report = !known;
    if (id == kGridCmdExit) {
        win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
    } else if (known) {
        const int window = r.window;
        report = fileCommand(frame, r, id) || rowCommand(r, id);
        // A command may have closed the window; the record tells.
        if (!gridEditorRecordOfWindow(window)) return 0;
        // Both run for every known id; each ignores ids that are not its own.
        editCommand(r, id);
        searchCommand(r, id);
    }
    if (report) EventPost(MenuSelect, 0, static_cast<std::intptr_t>(wp), lp, frame);
    return 0;
}

void close(win::HWND frame, GridEditorRecord& r) {
    // A cancelled save question keeps the window open.
    if (!savePrompt(r)) return;
    // A modeless or semi-modeless editor only posts a close request, and the program decides.
    if (r.showType != 1) {
        EventPost(CloseRequest, 0, 0, 0, frame);
        return;
    }
    r.closed = 1;
    // Clears the changed flag when the edits were taken back, so the flags copied below tell the
    // truth.
    gridEditorChanged(r);
    const GridRecord* g = gridOf(r);
    GridEditorWindowFlags& result = gridEditorWindowFlags();
    result.changedA = g ? g->changedFlagA : 0;
    result.changedB = g ? g->changedFlagB : 0;
    result.findText = r.findText;
    result.replaceText = r.replaceText;
    result.fileName = r.fileName;
    win::DestroyWindow(frame);
}

void destroyed(win::HWND frame, GridEditorRecord& r) {
    if (r.showType == 3) {
        dialogTable().semiModelessCount -= 1;
        if (seams().modalFrame) seams().modalFrame->end(frame);
    }
    // Both tables are destroyed and nulled, so a later WM_DESTROY path cannot free them twice.
    for (win::HACCEL* table : {&r.editorAccelerators, &r.programAccelerators}) {
        if (*table) win::DestroyAcceleratorTable(*table);
        *table = nullptr;
    }
    MenuFreeItemData(r.window);
}

win::LRESULT notify(win::HWND frame, GridEditorRecord& r, win::LPARAM lp) {
    auto& n = *reinterpret_cast<win::NMHDR*>(lp);
    if (n.code == win::TTN_NEEDTEXTA) {
        auto& tip = *reinterpret_cast<win::NMTTDISPINFOA*>(lp);
        // Only this editor's own tooltip window is answered; tips from anywhere else go to the
        // earlier procedure.
        if (n.hwndFrom != r.toolbarTips) return passOn(&r, frame, win::WM_NOTIFY, 0, lp);
        // Static, so the text pointer stays valid after return while the tooltip reads it.
        static std::string text;
        text = gridEditorTipText(static_cast<int>(n.idFrom));
        tip.lpszText = const_cast<char*>(text.c_str());
        return 0;
    }
    // The arrows of a spin cell's editor step its number here, as a dialog
    // steps its spin fields.
    if (n.code == win::UDN_DELTAPOS) {
        // Up-down controls whose buddy is not a spin field fall through to the earlier procedure.
        auto buddy = reinterpret_cast<win::HWND>(win::SendMessageA(n.hwndFrom, win::UDM_GETBUDDY, 0, 0));
        if (buddy && isSpinField(buddy)) {
            SpinFieldStep(buddy, *reinterpret_cast<win::NMUPDOWN*>(lp));
            return 0;
        }
    }
    return passOn(&r, frame, win::WM_NOTIFY, 0, lp);
}

}  // namespace

win::HWND GridEditorControlCheck(const GridRecord& g) {
    win::HWND e = g.editor ? g.editor->window() : nullptr;
    if (!e) return nullptr;
    char cls[32] = {};
    win::GetClassNameA(e, cls, sizeof cls);
    // Any class outside this list, a check box for instance, gives null, and the edit commands
    // then skip the in-place editor.
    for (const char* name : {"EDIT", "INTEGEREDIT", "INTEGERSPIN", "REALEDIT", "REALSPIN",
                             "DOUBLEEDIT", "DOUBLESPIN"})
        if (std::string_view(cls) == name || std::string(cls) == std::string(name)) return e;
    return nullptr;
}

void GridEditorTitle(win::HWND frame) {
    GridEditorRecord* r = gridEditorRecordOf(frame);
    if (!r) return;
    if (frameHasCaption(frame)) {
        std::string title = r->caption;
        // For example the caption "Grid" and the file "a.csv" give "Grid - [a.csv]", cut to 1023
        // characters.
        if (!r->fileName.empty()) title += " - [" + r->fileName + "]";
        win::SetWindowTextA(frame, title.substr(0, 1023).c_str());
    } else if (r->statusBar) {
        // A frame without a caption shows the file name in status part 4.
        win::SendMessageA(r->statusBar, win::SB_SETTEXTA, 4,
                          reinterpret_cast<win::LPARAM>(r->fileName.c_str()));
    }
}

void GridEditorSavePrompt(int window, int changed, int& status, int& filterIndex, int backup,
                          int labelsInFiles, std::string& fileName, const std::string& filter) {
    status = 1;
    // An unchanged grid answers 1 at once, without any question.
    if (changed != 1) return;
    const std::string text = fileName.empty() ? "Do you want to save changes?"
                                              : "Do you want to save changes to " + fileName + "?";
    MsgBox(4, 3, 1, text, "Veraziderad Grid Editor");
    // Result 1 saves, and status then follows the save, which is 0 if it was cancelled or failed.
    // Result 2 goes on without saving. Any other answer cancels with status 0.
    switch (toolkitState().MessageBoxResult) {
        case 1:
            GridEditorSaveCsv(window, 0, status, filterIndex, backup, labelsInFiles, -1, -1, -1, -1,
                              fileName, filter);
            return;
        case 2:
            status = 1;
            return;
        default:
            status = 0;
            return;
    }
}

void gridEditorMarkSaved(GridEditorRecord& r) {
    r.savedForm = savedFormOf(r);
}

bool gridEditorChanged(GridEditorRecord& r) {
    GridRecord* g = gridOf(r);
    // A clear changed flag means nothing to save, and no comparison is made.
    if (!g || !g->changedFlagA) return false;
    if (savedFormOf(r) != r.savedForm) return true;
    // When the grid matches its saved form, the flag is cleared, so later checks return at once.
    g->changedFlagA = 0;
    return false;
}

bool gridEditorPaneCloseCheck(GridEditorRecord& r) {
    if (!gridEditorChanged(r)) return true;
    return savePrompt(r);
}

win::LRESULT GridEditorWindowProc(win::HWND frame, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    GridEditorRecord* r = gridEditorRecordOf(frame);
    // A frame whose record is gone goes straight to DefWindowProcA.
    if (!r) return win::DefWindowProcA(frame, msg, wp, lp);
    // The cell-change message's value comes from a call, so it cannot be a case label and is
    // tested before the switch.
    if (msg == gridCellChangeMessage()) {
        cellChanged(*r, lp);
        return 0;
    }
    switch (msg) {
        case win::WM_SIZE: {
            // The earlier procedure runs first so the frame places its bars and the hidden client,
            // whose rectangle layout then reads.
            const win::LRESULT result = passOn(r, frame, msg, wp, lp);
            if (wp != win::SIZE_MINIMIZED) layout(frame, *r);
            return result;
        }
        case win::WM_GETMINMAXINFO:
            limitSize(*r, *reinterpret_cast<win::MINMAXINFO*>(lp));
            return 0;
        case win::WM_INITMENUPOPUP:
            initPopup(*r, reinterpret_cast<win::HMENU>(wp));
            return 0;
        case win::WM_INITMENU:
            // A key of an item comes here first: the items are set for
            // where the grid stands now, not where the menu was last opened.
            for (win::HMENU popup : {r->filePopup, r->editPopup, r->searchPopup})
                if (popup) initPopup(*r, popup);
            return passOn(r, frame, msg, wp, lp);
        case win::WM_MENUSELECT:
            if (menuSelect(*r, wp, lp)) return 0;
            return passOn(r, frame, msg, wp, lp);
        case win::WM_ENTERMENULOOP:
        case win::WM_EXITMENULOOP:
            if (r->statusBar) {
                win::SendMessageA(r->statusBar, win::SB_SIMPLE, msg == win::WM_ENTERMENULOOP, 0);
                if (msg == win::WM_ENTERMENULOOP)
                    win::SendMessageA(r->statusBar, win::SB_SETTEXTA, win::SB_SIMPLEID | win::SBT_NOBORDERS,
                                      reinterpret_cast<win::LPARAM>(""));
            }
            return 0;
        case win::WM_COMMAND:
            return command(frame, *r, wp, lp);
        case win::WM_NOTIFY:
            return notify(frame, *r, lp);
        case win::WM_SETFONT:
            keptFont() = reinterpret_cast<win::HFONT>(wp);
            return passOn(r, frame, msg, wp, lp);
        case win::WM_GETFONT:
            return reinterpret_cast<win::LRESULT>(keptFont());
        case win::WM_MOUSEACTIVATE:
        case win::WM_PARENTNOTIFY:
            if (editorActivationMessage(msg, wp)) editorActivateInsideParent(frame, r->grid);
            return 0;
        case win::WM_SETFOCUS:
            windowSystem().FocusWindow = frame;
            // Focus on the frame is passed to the grid, and the frame is recorded as the focus
            // window.
            if (r->grid) win::SetFocus(r->grid);
            return 0;
        case win::WM_ERASEBKGND:
            // Answers 1, the background counted as erased, without painting it.
            return 1;
        case win::WM_CLOSE:
            close(frame, *r);
            return 0;
        case win::WM_DESTROY: {
            destroyed(frame, *r);
            // previousProc is read before detaching, because detaching releases the record.
            const win::WNDPROC previous = r->previousProc;
            // A modal editor clears only the frame's user record and keeps its table entry;
            // GridEditorModalLoop detaches it when the loop ends.
            if (r->showType == 1)
                setFrameRecord(r->window, nullptr);
            else
                gridEditorDetach(r->window);
            return previous ? win::CallWindowProcA(previous, frame, msg, wp, lp)
                            : FrameWindowProcedure(frame, msg, wp, lp);
        }
        default:
            return passOn(r, frame, msg, wp, lp);
    }
}

void GridEditorModalLoop() {
    const int window = windowSystem().CurrentWindow;
    GridEditorRecord* r = gridEditorRecordOfWindow(window);
    if (!r) return;
    // Every editor starts out with nothing to save, but only modal ones go on into the loop.
    clearChanged(*r);
    if (r->showType != 1) return;
    r->closed = 0;
    // However the loop ends (an exception from the wait too), the grid
    // editor is let go and the other windows come back.
    struct Leave {
        int window;
        ~Leave() {
            gridEditorDetach(window);
            editorModalWindowGone(window);
        }
    } leave{window};
    win::MSG m;
    for (;;) {
        GridEditorRecord* now = gridEditorRecordOfWindow(window);
        // The loop ends when the record is gone, when close has set closed, or when
        // ModalGetMessage returns 0 or less.
        if (!now || now->closed || win::ModalGetMessage(&m) <= 0) break;
        win::HWND frame = windowSystem().slots[static_cast<std::size_t>(window)].frame;
        // The editor's own keys are tried against the frame before any message is dispatched.
        if (now->editorAccelerators && frame &&
            win::TranslateAcceleratorA(frame, now->editorAccelerators, &m))
            continue;
        win::TranslateMessage(&m);
        if (m.message == 0x0118 && win::LOWORD(m.wParam) == 0xFFF6) continue;
        win::DispatchMessageA(&m);
    }
}

}  // namespace tk
