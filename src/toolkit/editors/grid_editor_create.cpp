/*
 * Turns the current toolkit window into a stand-alone grid editor built from a copy of a dialog's
 * grid field. GridEditorCreate first checks the window slot and the template grid with mayCreate
 * and settles the show type. It then builds a GridEditorRecord and hands it to the window table,
 * and adds menus, accelerators, toolbar and status fields. Next it replaces the frame's window
 * procedure with GridEditorWindowProc, clones the template grid into the frame, restores the
 * frame's size and may load a first CSV file. The saved form is taken only after that load, so a
 * new editor starts with nothing to save.
 */
#include <algorithm>
#include <memory>

#include "platform/controls/common_controls_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/menu_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/window_split.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_template.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/editors/grid_editor_files.h"
#include "toolkit/editors/editor_split.h"
#include "toolkit/editors/editor_frame.h"
#include "toolkit/editors/grid_editor_menus.h"
#include "toolkit/editors/grid_editor_window.h"

namespace tk {
namespace {

// editorMenuBar writes its own codes into the same status, so the create statuses for a refused
// modal menu and an unloaded menu must equal the shared editor menu codes.
static_assert(kGridEditorCreateModalMenu == kEditorMenuRefusedModal &&
              kGridEditorCreateMenuFailed == kEditorMenuNotLoaded);

// The File, Edit and Search popups go at positions 0 to 2 of the bar, and showType 1 is passed as
// the modal flag. The bar is kept in r.mainMenu so that editorJoinSplit can use it later.
void buildMenuBar(GridEditorRecord& r, WindowSlot& slot, const GridEditorCreateArgs& a,
                  int showType, int& status, bool pane) {
    gridEditorBuildPopups(r);
    win::HMENU bar = editorMenuBar(a.menuId, showType == 1, status);
    editorInsertPopup(bar, 0, r.filePopup, "&File", kGridPopupFile);
    editorInsertPopup(bar, 1, r.editPopup, "&Edit", kGridPopupEdit);
    editorInsertPopup(bar, 2, r.searchPopup, "&Search", kGridPopupSearch);
    r.mainMenu = bar;
    editorInstallMenuBar(slot, bar, pane);
}

// The parts end at x 30, 90, 140 and 200. Parts 0 and 2 hold the labels, and parts 1 and 3 start
// at 1 until cellChanged writes the current row and column there. When no status bar could be
// made, nothing is set, and later status updates skip it because they test r.statusBar.
void statusFields(GridEditorRecord& r) {
    r.statusBar = editorStatusParts(r.window, {30, 90, 140, 200}, 0);
    if (!r.statusBar) return;
    const char* texts[4] = {"Row", "\t\t1", "\tColumn", "\t\t1"};
    for (int part = 0; part < 4; ++part)
        win::SendMessageA(r.statusBar, win::SB_SETTEXTA,
                          static_cast<win::WPARAM>(part | win::SBT_NOBORDERS),
                          reinterpret_cast<win::LPARAM>(texts[part]));
}

// The editor's font: the template grid's, made anew.
win::HFONT copyFont(win::HWND templateGrid) {
    win::HFONT source =
        reinterpret_cast<win::HFONT>(win::SendMessageA(templateGrid, win::WM_GETFONT, 0, 0));
    win::LOGFONTA lf;
    // With no template font, or one that cannot be read, null comes back and the frame keeps its
    // own font. OUT_TT_PRECIS asks the font mapper to prefer a TrueType face.
    if (!source || !win::GetObjectA(source, sizeof lf, &lf)) return nullptr;
    lf.lfOutPrecision = win::OUT_TT_PRECIS;
    return win::CreateFontIndirectA(&lf);
}

// The copy of the template grid: same columns, cells, labels and colours.
win::HWND cloneGrid(GridEditorRecord& r, win::HWND frame, win::HWND templateGrid) {
    // The clone takes the template's style, adds child and visible and clears disabled, so a
    // disabled dialog field still gives a usable editor grid. It starts at 100 by 100 until the
    // layout places it.
    const auto style = static_cast<win::DWORD>(win::GetWindowLongA(templateGrid, win::GWL_STYLE));
    win::HWND grid = win::CreateWindowExA(
        win::WS_EX_CLIENTEDGE, "VORARIZ", "",
        (style | 0x5100 | win::WS_CHILD | win::WS_VISIBLE) & ~win::WS_DISABLED, 0, 0, 100, 100,
        frame, reinterpret_cast<win::HMENU>(static_cast<win::INT_PTR>(kGridEditorGridId)), nullptr,
        nullptr);
    if (!grid) return nullptr;
    // r.grid is set only when the window exists, so that callers can test it for null.
    r.grid = grid;
    GridCopyState(grid, templateGrid);
    GridRecord* source = gridRecordOfWindow(templateGrid);
    GridRecord* copy = gridRecordOfWindow(grid);
    if (source && copy) {
        copy->textColour = source->textColour;
        copy->backgroundColour = source->backgroundColour;
        // Zeroing the field and dialog numbers unties the copy from the template's dialog field.
        copy->fieldId = 0;
        copy->dialogId = 0;
    }
    return grid;
}

// Stores the refusal code in status and returns false, so each check in mayCreate is one line.
bool refuse(int& status, int code) {
    status = code;
    return false;
}

// The checks run in order and the first failure sets status. The window number must lie between 1
// and kWindowSlots - 1 and have a frame. The frame must not carry another kind's record, the
// client must have no children, and the template field must hold a grid record.
bool mayCreate(int& status, const WindowSlot& slot, int window, win::HWND templateGrid) {
    if (window <= 0 || window >= kWindowSlots || !slot.frame)
        return refuse(status, kGridEditorCreateRoot);
    if (frameRecord(slot.frame)) return refuse(status, kGridEditorCreateOtherKind);
    if (win::GetWindow(slot.client, win::GW_CHILD))
        return refuse(status, kGridEditorCreateHasChildren);
    if (!gridRecordOfWindow(templateGrid)) return refuse(status, kGridEditorCreateNoGrid);
    return true;
}

void adoptFile(GridEditorRecord& r, win::HWND frame, const std::string& file) {
    // The name is cleared first, so any failed load leaves the editor untitled.
    r.fileName.clear();
    if (file.empty()) return;
    std::string name = file;
    int status = 0;
    // ask is 0, so no file dialog opens. The load hands back the name trimmed, or empty when the
    // grid may hold only part of the file; for example a data error mid-file leaves r.fileName
    // empty and the title bare.
    GridEditorLoadCsv(r.window, 0, r.rowsFollow, status, r.filterIndex, r.labelsInFiles, name,
                      r.filter);
    if (status == 1) {
        r.fileName = name;
        GridEditorTitle(frame);
    }
}

}  // namespace

void GridEditorCreate(int& status, int& showType, const GridEditorCreateArgs& a) {
    WindowSystem& w = windowSystem();
    const int window = w.CurrentWindow;
    // The dummy lets slot be bound when the window number is out of range; mayCreate then refuses
    // that window with kGridEditorCreateRoot.
    WindowSlot dummy;
    WindowSlot& slot = window > 0 && window < kWindowSlots
                           ? w.slots[static_cast<std::size_t>(window)]
                           : dummy;
    win::HWND templateGrid = currentField(a.templateField);
    if (!mayCreate(status, slot, window, templateGrid)) return;
    const win::HWND split = editorSplitTop(slot.frame);
    const bool child = hasChildStyle(slot.frame);
    // In a split window the split's top frame decides whether a menu bar is allowed; otherwise
    // only a frame without the child style may carry one.
    const bool mayHaveMenu = split ? !hasChildStyle(split) : !child;
    // A child frame cannot be modal or semi-modal. showType 1 or 3 comes back as 2 with status
    // kGridEditorCreateMadeModeless, and a modal request first freezes the modal frame. The
    // child-menu status is set only when the caller asked for a modeless window.
    if (child) {
        if (showType == 2 && a.menuId && !mayHaveMenu) status = kGridEditorCreateChildMenu;
        if (showType == 1 || showType == 3) {
            if (showType == 1 && seams().modalFrame) seams().modalFrame->freeze(0, -1);
            showType = 2;
            status = kGridEditorCreateMadeModeless;
        }
    }
    // These clients are gathered now and validated at the end, once the editor is shown.
    const std::vector<win::HWND> quiet = editorQuietClients(split);
    auto fresh = std::make_unique<GridEditorRecord>();
    GridRecord* source = gridRecordOfWindow(templateGrid);
    // mayCreate has already refused a template without a grid record, so source is not null here.
    gridEditorApplyOptions(*fresh, a.options, source->readOnly());
    fresh->filter = a.filter.substr(0, 1000);
    // A filterIndex of -1 selects the first filter pair.
    fresh->filterIndex = a.filterIndex == -1 ? 1 : a.filterIndex;
    // The table takes ownership of the record; r refers into it from here on.
    GridEditorRecord& r = gridEditorAttach(window, std::move(fresh));
    r.showType = showType;
    r.editorAccelerators = gridEditorBuildAccelerators(r);
    // The client is hidden; layout later lays the toolbar and grid over the area it held.
    win::ShowWindow(slot.client, win::SW_HIDE);
    if (mayHaveMenu && !(a.options & kGridEditorNoMenu))
        buildMenuBar(r, slot, a, showType, status, child);
    if (a.splitWindow != -1) editorJoinSplit(window, r.mainMenu, a.splitWindow);
    editorTakeToolbars(r.windowToolbars, slot, showType);
    // menuId also names the accelerator table and the menu help resource, both loaded from the
    // program's own module (null instance).
    if (a.menuId) {
        r.programAccelerators = win::LoadAcceleratorsA(
            nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(a.menuId)));
        slot.accelerators = r.programAccelerators;
        slot.menuHelp = MenuHelpResourceLoad(a.menuId);
    }
    if (!(a.options & kGridEditorNoToolbar)) gridEditorBuildToolbar(r, slot.frame);
    statusFields(r);
    // The caption is cut to 1023 characters and kept as the base that GridEditorTitle appends the
    // file name to.
    char caption[1024] = {};
    win::GetWindowTextA(slot.frame, caption, sizeof caption);
    r.caption = caption;
    // The old procedure is kept so that unhandled messages, and finally WM_DESTROY, go on to it.
    // It must be replaced before the WM_SETFONT and WM_SIZE below, so that keptFont and layout see
    // them.
    r.previousProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtrA(
        slot.frame, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&GridEditorWindowProc)));
    if (win::HFONT font = copyFont(templateGrid))
        win::SendMessageA(slot.frame, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font), 0);
    // The copy fits the window to itself while it is still tiny; the window
    // keeps the size it was opened with.
    win::RECT outer{};
    win::GetWindowRect(slot.frame, &outer);
    cloneGrid(r, slot.frame, templateGrid);
    gridEditorNameWindows(r);
    win::SetWindowPos(slot.frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::RECT rc{};
    win::GetClientRect(slot.frame, &rc);
    // WM_SIZE is sent directly so layout runs now, even if SetWindowPos found the size unchanged
    // and raised none.
    win::SendMessageA(slot.frame, win::WM_SIZE, win::SIZE_RESTORED,
                      win::MAKELPARAM(rc.right, rc.bottom));
    adoptFile(r, slot.frame, a.initialFile);
    GridRecord* g = gridRecordOfWindow(r.grid);
    // Nothing is edited yet in the new window, whatever the template went through.
    if (g) g->changedFlagA = g->changedFlagB = 0;
    // An enabled grid without an in-place editor gets one now.
    if (g && g->enabled && !g->editor) GridCreateCellEditor(*g);
    // The saved form is taken after the load and the flag reset, so gridEditorChanged starts out
    // false.
    gridEditorMarkSaved(r);
    if (r.grid) win::SetFocus(r.grid);
    // destroyed() takes this count back down when a semi-modeless window goes.
    if (showType == 3) dialogTable().semiModelessCount += 1;
    if (!win::IsWindowEnabled(slot.frame)) win::EnableWindow(slot.frame, win::TRUE);
    win::ShowWindow(slot.frame, win::SW_SHOW);
    FocusWindowActivate(slot.frame);
    // Modal and semi-modeless windows begin the modal frame on this window.
    if (showType != 2 && seams().modalFrame) seams().modalFrame->begin(slot.frame);
    for (win::HWND h : quiet)
        win::ValidateRect(h, nullptr);
    // Focus is set again because showing and activating the frame may have moved it.
    if (r.grid) win::SetFocus(r.grid);
}

}  // namespace tk
