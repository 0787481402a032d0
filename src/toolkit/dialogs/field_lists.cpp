/*
 * Reads and writes the contents of the current dialog's list boxes, combo boxes, progress bars,
 * trackbars, tab controls, tree views and image fields, sets spin steps, and resizes that dialog's
 * client area. Each routine finds its control through currentField, mostly checks its class with
 * controlClassIs, and then sends the control's own messages. Failures reach the caller either
 * through ReportLibraryError or by overwriting the caller's field argument: -1 for a missing
 * control or one of the wrong class, -2 or -3 for a missing or unsuitable item. Callers count list
 * positions from 1, and the code shifts them to the controls' 0-based indices. Tree items are
 * addressed by the integer id stored in each item's lParam and found by a depth-first search.
 */
#include "toolkit/dialogs/field_lists.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/gdi/metafile.h"
#include "platform/resources/resource_api.h"
#include "platform/window/image_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_procedure.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/field_values.h"

namespace tk {
namespace {

// Answered as both selection ends by TrackbarGetValues when a trackbar has no selection;
// TrackbarNoSelection changes it.
int gNoSelection = -1;
// When set by TreeUniqueIds, TreeInsertItem refuses an id that already exists in the tree.
bool gUniqueIds = false;

win::DWORD styleOf(win::HWND h) {
    return static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE));
}

// Drops trailing blanks and NULs, so text from blank-padded fixed-length buffers is added without
// its padding.
std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return std::string(s);
}

// True, after reporting error 1005, when no dialog number is current or its window cannot be
// found.
bool noDialog(std::string_view routine) {
    if (toolkitState().CurrentDialogNumber != 0 && currentDialog()) return false;
    ReportLibraryError(1005, routine);
    return true;
}

// Fills the caller's fixed-length buffer with blanks, then copies as much of the text as fits;
// longer text is cut at the buffer's size.
void blankCopy(std::span<char> out, std::string_view s) {
    std::fill(out.begin(), out.end(), ' ');
    std::copy_n(s.begin(), std::min(s.size(), out.size()), out.begin());
}

// Answers the control only when it exists and is of the class asked for; otherwise the caller's
// field becomes -1, which is how the routines below report that failure.
win::HWND fieldOf(int& field, ControlClass cls) {
    win::HWND h = currentField(field);
    if (!h || !controlClassIs(h, cls)) {
        field = -1;
        return nullptr;
    }
    return h;
}

// Kinds 1 and 4 are list boxes and use LB messages, every other kind a combo box's CB messages.
// The buffer gets one more byte than the reported length for the terminator; a negative length
// leaves a one-byte buffer, and the final resize cuts the string at its first NUL.
std::string listText(win::HWND h, int kind, int index) {
    const bool list = kind == 1 || kind == 4;
    const int n = static_cast<int>(win::SendMessageA(
        h, list ? win::LB_GETTEXTLEN : win::CB_GETLBTEXTLEN, static_cast<win::WPARAM>(index), 0));
    std::string s(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    win::SendMessageA(h, list ? win::LB_GETTEXT : win::CB_GETLBTEXT,
                      static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

using Item = win::HTREEITEM;

Item treeNext(win::HWND tree, Item item, win::UINT code) {
    return reinterpret_cast<Item>(
        win::SendMessageA(tree, win::TVM_GETNEXTITEM, code, reinterpret_cast<win::LPARAM>(item)));
}

// The item's id is the lParam given to it by treeInsert.
int treeItemId(win::HWND tree, Item item) {
    win::TVITEMA it;
    it.mask = win::TVIF_PARAM | win::TVIF_HANDLE;
    it.hItem = item;
    win::SendMessageA(tree, win::TVM_GETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
    return static_cast<int>(it.lParam);
}

// Searches depth first: each item is tested before its children, and its children before its later
// siblings, so with duplicate ids the first one met in that order is answered.
Item treeFind(win::HWND tree, Item first, int id) {
    for (Item i = first; i; i = treeNext(tree, i, win::TVGN_NEXT)) {
        if (treeItemId(tree, i) == id) return i;
        if (Item c = treeNext(tree, i, win::TVGN_CHILD))
            if (Item found = treeFind(tree, c, id)) return found;
    }
    return nullptr;
}

Item treeFindItem(win::HWND tree, int id) {
    return treeFind(tree, treeNext(tree, nullptr, win::TVGN_ROOT), id);
}

// A null parent inserts at the root and a null after appends as the last child. Only the expanded
// bit is given at insertion; selection is applied afterwards with TVM_SELECTITEM, which moves the
// caret to the new item.
Item treeInsert(win::HWND tree, Item parent, Item after, std::string_view text, int id,
                win::UINT state) {
    std::string t(text);
    win::TVINSERTSTRUCTA ins;
    ins.hParent = parent ? parent : win::TVI_ROOT;
    ins.hInsertAfter = after ? after : win::TVI_LAST;
    ins.item.mask = win::TVIF_TEXT | win::TVIF_PARAM | win::TVIF_STATE;
    ins.item.pszText = t.data();
    ins.item.lParam = id;
    ins.item.state = state & win::TVIS_EXPANDED;
    ins.item.stateMask = win::TVIS_EXPANDED;
    Item item = reinterpret_cast<Item>(
        win::SendMessageA(tree, win::TVM_INSERTITEMA, 0, reinterpret_cast<win::LPARAM>(&ins)));
    if (state & win::TVIS_SELECTED)
        win::SendMessageA(tree, win::TVM_SELECTITEM, win::TVGN_CARET,
                          reinterpret_cast<win::LPARAM>(item));
    return item;
}

// Mirrors one menu level into the tree. A submenu becomes a branch with id 0 and is expanded when
// the submenu entry is checked; a command item keeps its menu id and is selected when it equals
// selectedId. Expanding waits until the recursive call has inserted the branch's children.
void fillLevel(win::HWND tree, Item parent, win::HMENU menu, int selectedId) {
    const int n = win::GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        std::array<char, 256> text{};
        win::GetMenuStringA(menu, static_cast<win::UINT>(i), text.data(), 256, win::MF_BYPOSITION);
        win::HMENU sub = win::GetSubMenu(menu, i);
        const int id = sub ? 0 : static_cast<int>(win::GetMenuItemID(menu, i));
        const win::UINT mstate =
            win::GetMenuState(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION);
        win::UINT state = sub && (mstate & win::MF_CHECKED) ? win::TVIS_EXPANDED : 0;
        if (id != 0 && id == selectedId) state |= win::TVIS_SELECTED;
        Item item = treeInsert(tree, parent, nullptr, text.data(), id, state);
        if (sub) fillLevel(tree, item, sub, selectedId);
        if (state & win::TVIS_EXPANDED)
            win::SendMessageA(tree, win::TVM_EXPAND, win::TVE_EXPAND,
                              reinterpret_cast<win::LPARAM>(item));
    }
}

}  // namespace

// Kind 1: single-selection list box; 4: multiple- or extended-selection list box; 2:
// drop-down-list combo box, whose low two style bits hold the combo type; 3: any other combo box,
// which has an editable text; -1: neither class.
int ListFieldKind(win::HWND control) {
    const win::DWORD s = styleOf(control);
    if (controlClassIs(control, ControlClass::ListBox))
        return (s & (win::LBS_MULTIPLESEL | win::LBS_EXTENDEDSEL)) ? 4 : 1;
    if (controlClassIs(control, ControlClass::ComboBox))
        return (s & 3) == win::CBS_DROPDOWNLIST ? 2 : 3;
    return -1;
}

void ListAddItem(int kind, win::HWND control, std::string_view text) {
    std::string t = trimmed(text);
    win::SendMessageA(control, kind == 1 || kind == 4 ? win::LB_ADDSTRING : win::CB_ADDSTRING, 0,
                      reinterpret_cast<win::LPARAM>(t.c_str()));
}

// Kind 1 uses the list-box message and every other kind the combo-box one. A negative answer means
// the index was refused, and the control is only repainted on success.
bool ListSelectItem(int kind, win::HWND control, int index) {
    const win::LRESULT r =
        win::SendMessageA(control, kind == 1 ? win::LB_SETCURSEL : win::CB_SETCURSEL,
                          static_cast<win::WPARAM>(index), 0);
    if (r < 0) return false;
    win::UpdateWindow(control);
    return true;
}

// Selects the list entry that matches the text exactly, ignoring case as CB_FINDSTRINGEXACT does;
// when none matches, the text is only typed into the edit part and nothing is selected.
void ComboTextPut(win::HWND control, std::string_view text) {
    std::string t = trimmed(text);
    const win::LRESULT i =
        win::SendMessageA(control, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                          reinterpret_cast<win::LPARAM>(t.c_str()));
    if (i >= 0)
        win::SendMessageA(control, win::CB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
    else
        win::SetWindowTextA(control, t.c_str());
}

// Answers the 1-based selected position and its text, or -1 with the text untouched when nothing
// is selected.
int ListSelectionGet(win::HWND control, std::string& text) {
    const int i = static_cast<int>(win::SendMessageA(control, win::LB_GETCURSEL, 0, 0));
    if (i < 0) return -1;
    text = listText(control, 1, i);
    return i + 1;
}

// With text in the edit part, the answer is the selected position, or else the position of an
// exact list match, or 0 when the typed text is not in the list. For example, typing a word absent
// from the list answers 0 and keeps the word in text. With an empty edit part, the answer is -1
// when nothing is selected; otherwise the selected entry's text is read from the list.
int ComboSelectionGet(win::HWND control, std::string& text) {
    const int sel = static_cast<int>(win::SendMessageA(control, win::CB_GETCURSEL, 0, 0));
    text = windowText(control, 1024);
    if (!text.empty()) {
        if (sel >= 0) return sel + 1;
        const win::LRESULT i =
            win::SendMessageA(control, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                              reinterpret_cast<win::LPARAM>(text.c_str()));
        return i >= 0 ? static_cast<int>(i) + 1 : 0;
    }
    if (sel < 0) return -1;
    text = listText(control, 2, sel);
    return sel + 1;
}

// Replaces the field's entries with the first count options, capped at options.size(): count 5
// with three options adds three. An editable combo box given selected 0 and a text shows that text
// instead of selecting; every other call needs selected within 1..n, and a failed selection
// reports error 1011. Multiple-selection list boxes are refused with error 1006.
void DlgPutMenu(int field, std::span<const std::string> options, int count, int selected,
                std::optional<std::string_view> text) {
    if (noDialog("DlgPutMenu")) return;
    win::HWND h = currentField(field);
    const int kind = h ? ListFieldKind(h) : -1;
    if (kind == -1 || kind == 4) return ReportLibraryError(1006, "DlgPutMenu");
    int f = field;
    DialogFieldClear(f);
    const int n = std::clamp(count, 0, static_cast<int>(options.size()));
    for (int i = 0; i < n; ++i)
        ListAddItem(kind, h, options[static_cast<std::size_t>(i)]);
    if (kind == 3 && selected == 0 && text) return ComboTextPut(h, *text);
    if (selected < 1 || selected > n || !ListSelectItem(kind, h, selected - 1))
        ReportLibraryError(1011, "DlgPutMenu");
}

// Kind 1 is read as a list box and kinds 2 and 3 as combo boxes, so a combo box's typed text is
// answered as well.
void DlgGetMenu(int field, int& selected, std::span<char> text) {
    if (noDialog("DlgGetMenu")) return;
    win::HWND h = currentField(field);
    const int kind = h ? ListFieldKind(h) : -1;
    if (kind == -1 || kind == 4) return ReportLibraryError(1006, "DlgGetMenu");
    std::string s;
    const int r = kind == 1 ? ListSelectionGet(h, s) : ComboSelectionGet(h, s);
    // Nothing selected: selected gets the undefined integer and the call reports the no-value
    // error, leaving text unchanged.
    if (r == -1) {
        selected = kUndefinedInteger;
        return ReportLibraryError(1010, "DlgGetMenu");
    }
    selected = r;
    // An empty buffer means the caller wants only the position.
    if (!text.empty()) blankCopy(text, s);
}

void DlgPutOption(int field, int option) {
    if (noDialog("DlgPutOption")) return;
    win::HWND h = currentField(field);
    const int kind = h ? ListFieldKind(h) : -1;
    if (kind == -1 || kind == 4) return ReportLibraryError(1006, "DlgPutOption");
    // An option below 1 reports error 1011 even when the control accepted the shifted index.
    if (!ListSelectItem(kind, h, option - 1) || option < 1)
        ReportLibraryError(1011, "DlgPutOption");
}

void DlgPutProgressBar(int field, int value, std::optional<int> mode) {
    if (noDialog("DlgPutProgressBar")) return;
    int f = field;
    win::HWND h = fieldOf(f, ControlClass::Progress);
    if (!h) return ReportLibraryError(1006, "DlgPutProgressBar");
    // An absent or zero mode sets the position to value; any other mode moves the position by
    // value.
    win::SendMessageA(h, mode.value_or(0) == 0 ? win::PBM_SETPOS : win::PBM_DELTAPOS,
                      static_cast<win::WPARAM>(value), 0);
}

// In client mode the control's client area is mapped from the control's coordinates, otherwise its
// whole window rectangle is mapped from screen coordinates; both end in the current dialog's
// client coordinates. A missing control sets field to -1 and leaves the outputs untouched.
void FieldRectangle(int& field, int& x, int& y, int& width, int& height, bool clientMode) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    win::RECT r{};
    if (clientMode) {
        win::GetClientRect(h, &r);
        win::MapWindowPoints(h, currentDialog(), reinterpret_cast<win::POINT*>(&r), 2);
    } else {
        win::GetWindowRect(h, &r);
        win::MapWindowPoints(nullptr, currentDialog(), reinterpret_cast<win::POINT*>(&r), 2);
    }
    x = r.left;
    y = r.top;
    width = r.right - r.left;
    height = r.bottom - r.top;
}

void TrackbarRangeGet(win::HWND control, int& minimum, int& maximum) {
    minimum = static_cast<int>(win::SendMessageA(control, win::TBM_GETRANGEMIN, 0, 0));
    maximum = static_cast<int>(win::SendMessageA(control, win::TBM_GETRANGEMAX, 0, 0));
}

// Item 1..4 answers x, y, width or height of the control's client area in dialog client
// coordinates, 5 its type, 6 its state, and 7 or 8 a trackbar's minimum or maximum. Any other
// item, a missing dialog or control, or a non-trackbar asked for 7 or 8 answers 0, which cannot be
// told apart from a real 0.
int DialogFieldInfo(int field, int item) {
    if (!currentDialog()) return 0;
    win::HWND h = currentField(field);
    if (!h) return 0;
    int x = 0, y = 0, w = 0, hgt = 0, f = field, lo = 0, hi = 0;
    switch (item) {
        case 1:
        case 2:
        case 3:
        case 4:
            FieldRectangle(f, x, y, w, hgt, true);
            return item == 1 ? x : item == 2 ? y : item == 3 ? w : hgt;
        case 5:
            return FieldTypeQuery(h);
        case 6:
            return FieldStateQuery(h);
        case 7:
        case 8:
            if (!controlClassIs(h, ControlClass::Trackbar)) return 0;
            TrackbarRangeGet(h, lo, hi);
            return item == 7 ? lo : hi;
        default:
            return 0;
    }
}

namespace {

// The enabled item of a tab control that holds the page, or -1.
int tabItemOfPage(win::HWND tab, int pageId) {
    // The loop runs to the end, so when several enabled items hold the page the last one is
    // answered.
    int index = -1;
    for (int i = 0; i < tabItemCount(tab); ++i) {
        const TabItemExtra e = tabItemExtra(tab, i);
        if (e.pageId == pageId && e.disabled == 0) index = i;
    }
    return index;
}

// Selects an item of a shown tab control and shows its page in place of
// the one shown; answers the page when it was not shown before.
win::HWND tabShowItem(win::HWND tab, int index) {
    // TCM_SETCURSEL answers the previously selected item, which tells which page to hide.
    const int previous = static_cast<int>(
        win::SendMessageA(tab, win::TCM_SETCURSEL, static_cast<win::WPARAM>(index), 0));
    // Reselecting the shown item, or selecting in a hidden tab control, changes no page visibility
    // and answers null.
    if (previous == index || !win::IsWindowVisible(tab)) return nullptr;
    if (win::HWND old = dialogWindowOf(tabItemExtra(tab, previous).pageId))
        win::ShowWindow(old, win::SW_HIDE);
    win::HWND page = dialogWindowOf(tabItemExtra(tab, index).pageId);
    // The page is placed just after the tab control in z-order and shown without taking
    // activation.
    if (page)
        win::SetWindowPos(
            page, tab, 0, 0, 0, 0,
            win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
    win::UpdateWindow(tab);
    return page;
}

}  // namespace

// pageId becomes -1 when no enabled item holds the page; field becomes -1 when it is not a tab
// control.
void TabSelectPage(int& field, int& pageId) {
    win::HWND tab = fieldOf(field, ControlClass::Tab);
    if (!tab) return;
    const int index = tabItemOfPage(tab, pageId);
    if (index < 0) {
        pageId = -1;
        return;
    }
    // Focus moves only when the page was newly shown; the third argument tells whether the dialog
    // itself is visible.
    if (win::HWND page = tabShowItem(tab, index))
        DialogFocusFirstTabStop(tab, page, win::IsWindowVisible(currentDialog()) != 0);
}

// Makes a child page visible inside nested tabs: it finds the first sibling tab control that holds
// the page, first shows the holder in its own tab by recursing upward, then selects the page's
// item. The recursion ends at a window without a record or without child style.
void TabPageShow(win::HWND page) {
    DialogRecord* rec = dialogRecordOf(page);
    win::HWND holder = win::GetParent(page);
    if (!rec || !holder || !isChildStyle(page)) return;
    for (win::HWND c = win::GetWindow(holder, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        if (!isTabControl(c)) continue;
        const int index = tabItemOfPage(c, rec->identifier());
        if (index < 0) continue;
        TabPageShow(holder);
        tabShowItem(c, index);
        return;
    }
}

// A state of 0 disables the item and any other value enables it; only the first item holding the
// page changes, and field becomes -2 when no item holds it.
void TabPageEnable(int& field, int pageId, int state) {
    win::HWND tab = fieldOf(field, ControlClass::Tab);
    if (!tab) return;
    for (int i = 0; i < tabItemCount(tab); ++i) {
        TabItemExtra e = tabItemExtra(tab, i);
        if (e.pageId != pageId) continue;
        e.disabled = state == 0 ? 1 : 0;
        tabItemExtraSet(tab, i, e);
        // Only the changed item's rectangle is invalidated so it is redrawn in its new state.
        if (win::IsWindowVisible(tab)) {
            win::RECT r{};
            win::SendMessageA(tab, win::TCM_GETITEMRECT, static_cast<win::WPARAM>(i),
                              reinterpret_cast<win::LPARAM>(&r));
            win::InvalidateRect(tab, &r, win::TRUE);
        }
        win::UpdateWindow(tab);
        return;
    }
    field = -2;
}

// pageId becomes 0 when no item is selected.
void TabSelectedPage(int& field, int& pageId) {
    win::HWND tab = fieldOf(field, ControlClass::Tab);
    if (!tab) return;
    const int sel = static_cast<int>(win::SendMessageA(tab, win::TCM_GETCURSEL, 0, 0));
    pageId = sel < 0 ? 0 : tabItemExtra(tab, sel).pageId;
}

// The position is always set; a selection range exists only with the TBS_ENABLESELRANGE style.
// Mode 0 sets the range, mode 2 clears it, and any other mode leaves it. MAKELONG packs both ends
// into 16-bit halves, so ends outside that range are cut.
void TrackbarPut(int& field, int position, int selectionStart, int selectionEnd, int mode) {
    win::HWND h = fieldOf(field, ControlClass::Trackbar);
    if (!h) return;
    win::SendMessageA(h, win::TBM_SETPOS, win::TRUE, position);
    if (!(styleOf(h) & win::TBS_ENABLESELRANGE)) return;
    if (mode == 0)
        win::SendMessageA(h, win::TBM_SETSEL, win::TRUE,
                          win::MAKELONG(selectionStart, selectionEnd));
    else if (mode == 2)
        win::SendMessageA(h, win::TBM_CLEARSEL, win::TRUE, 0);
}

void TrackbarGetValues(int& field, int& position, int& selectionStart, int& selectionEnd) {
    win::HWND h = fieldOf(field, ControlClass::Trackbar);
    if (!h) return;
    position = static_cast<int>(win::SendMessageA(h, win::TBM_GETPOS, 0, 0));
    const int s = static_cast<int>(win::SendMessageA(h, win::TBM_GETSELSTART, 0, 0));
    const int e = static_cast<int>(win::SendMessageA(h, win::TBM_GETSELEND, 0, 0));
    // A selection is answered only when the style allows one and the start lies below the end;
    // otherwise both ends get the no-selection value, -1 until TrackbarNoSelection changes it.
    if ((styleOf(h) & win::TBS_ENABLESELRANGE) && s < e) {
        selectionStart = s;
        selectionEnd = e;
    } else {
        selectionStart = selectionEnd = gNoSelection;
    }
}

void TrackbarRangeSet(int& field, int minimum, int maximum, int tickFrequency) {
    win::HWND h = fieldOf(field, ControlClass::Trackbar);
    if (!h) return;
    // The minimum is set without redraw and the maximum with redraw, so the control repaints once
    // with both new ends.
    win::SendMessageA(h, win::TBM_SETRANGEMIN, win::FALSE, minimum);
    win::SendMessageA(h, win::TBM_SETRANGEMAX, win::TRUE, maximum);
    // A frequency of 0 or less keeps the current ticks.
    if (tickFrequency > 0)
        win::SendMessageA(h, win::TBM_SETTICFREQ, static_cast<win::WPARAM>(tickFrequency), 0);
}

void TrackbarPageLine(int& field, int lineSize, int pageSize) {
    win::HWND h = fieldOf(field, ControlClass::Trackbar);
    if (!h) return;
    win::SendMessageA(h, win::TBM_SETLINESIZE, 0, lineSize);
    // A page size of 0 or less makes one page step equal one line step.
    win::SendMessageA(h, win::TBM_SETPAGESIZE, 0, pageSize > 0 ? pageSize : lineSize);
}

void TrackbarNoSelection(int value) {
    gNoSelection = value;
}

void ProgressRangeSet(int& field, int low, int high) {
    win::HWND h = fieldOf(field, ControlClass::Progress);
    // MAKELONG limits both ends to 16 bits.
    if (h) win::SendMessageA(h, win::PBM_SETRANGE, 0, win::MAKELONG(low, high));
}

// Loads the menu from the module's resources by id, mirrors all its levels into the tree, then
// destroys the loaded menu; a zero id, null tree or missing menu does nothing.
void TreeFillFromMenu(win::HWND tree, int menuId, int selectedId) {
    if (menuId == 0 || !tree) return;
    win::HMENU menu =
        win::LoadMenuA(nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(menuId)));
    if (!menu) return;
    fillLevel(tree, nullptr, menu, selectedId);
    win::DestroyMenu(menu);
}

// Copies each item from firstItem on, with its text (up to 32768 characters), id and expanded and
// selected states, under parent in the target tree, null meaning the root. Children are copied
// recursively before the copy is expanded, because a branch without children cannot be expanded.
void TreeCopyItems(win::HWND toTree, void* parent, win::HWND fromTree, void* firstItem) {
    for (Item i = static_cast<Item>(firstItem); i; i = treeNext(fromTree, i, win::TVGN_NEXT)) {
        std::string text(32768, '\0');
        win::TVITEMA it;
        it.mask = win::TVIF_TEXT | win::TVIF_PARAM | win::TVIF_STATE | win::TVIF_HANDLE;
        it.hItem = i;
        it.pszText = text.data();
        it.cchTextMax = 32768;
        it.stateMask = win::TVIS_EXPANDED | win::TVIS_SELECTED;
        win::SendMessageA(fromTree, win::TVM_GETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
        Item copy = treeInsert(toTree, static_cast<Item>(parent), nullptr, text.c_str(),
                               static_cast<int>(it.lParam), it.state);
        if (Item child = treeNext(fromTree, i, win::TVGN_CHILD)) {
            TreeCopyItems(toTree, copy, fromTree, child);
            if (it.state & win::TVIS_EXPANDED)
                win::SendMessageA(toTree, win::TVM_EXPAND, win::TVE_EXPAND,
                                  reinterpret_cast<win::LPARAM>(copy));
        }
    }
}

// field becomes -2 when no item has the id; selecting also moves the caret there.
void TreeSelectItem(int& field, int id) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeFindItem(tree, id);
    if (!i) {
        field = -2;
        return;
    }
    win::SendMessageA(tree, win::TVM_SELECTITEM, win::TVGN_CARET, reinterpret_cast<win::LPARAM>(i));
}

// field becomes -2 when no item is selected. The text, asked for only when wantText is set, is cut
// to 1024 characters.
void TreeSelectedItem(int& field, int& id, bool wantText, std::string& text) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeNext(tree, nullptr, win::TVGN_CARET);
    if (!i) {
        field = -2;
        return;
    }
    id = treeItemId(tree, i);
    if (!wantText) return;
    std::string buf(1025, '\0');
    win::TVITEMA it;
    it.mask = win::TVIF_TEXT | win::TVIF_HANDLE;
    it.hItem = i;
    it.pszText = buf.data();
    it.cchTextMax = 1025;
    win::SendMessageA(tree, win::TVM_GETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
    text = buf.c_str();
}

void TreeDeleteItem(int& field, int id) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeFindItem(tree, id);
    if (!i) {
        field = -2;
        return;
    }
    win::SendMessageA(tree, win::TVM_DELETEITEM, 0, reinterpret_cast<win::LPARAM>(i));
}

// In an empty tree the item becomes the first root item whatever the reference. Otherwise position
// 3 makes it the last child of the reference item, position 1 places it just before the reference,
// and any other position places it just after. field becomes -2 for an unknown reference and -3
// for a duplicate id while unique ids are on.
void TreeInsertItem(int& field, int referenceId, int position, int newId, std::string_view text) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item root = treeNext(tree, nullptr, win::TVGN_ROOT);
    if (!root) {
        treeInsert(tree, nullptr, nullptr, text, newId, 0);
        return;
    }
    Item ref = treeFindItem(tree, referenceId);
    if (!ref) {
        field = -2;
        return;
    }
    if (gUniqueIds && treeFindItem(tree, newId)) {
        field = -3;
        return;
    }
    // The parent of a root item is null, which treeInsert turns into the root.
    Item parent = treeNext(tree, ref, win::TVGN_PARENT);
    if (position == 3) {
        treeInsert(tree, ref, nullptr, text, newId, 0);
        win::TVITEMA it;
        it.mask = win::TVIF_CHILDREN | win::TVIF_HANDLE;
        it.hItem = ref;
        // Marks the reference item as having children so its expand button appears even while
        // collapsed.
        it.cChildren = 1;
        win::SendMessageA(tree, win::TVM_SETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
    } else if (position == 1) {
        Item prev = treeNext(tree, ref, win::TVGN_PREVIOUS);
        // With no previous sibling, TVI_FIRST is passed explicitly, since a null after would
        // append at the end.
        treeInsert(tree, parent, prev ? prev : win::TVI_FIRST, text, newId, 0);
    } else {
        treeInsert(tree, parent, ref, text, newId, 0);
    }
}

namespace {

// The item `id` of the tree when it has children; else null, with field set to
// -2 (no such item) or -3 (an item without children).
Item treeBranch(win::HWND tree, int id, int& field) {
    Item i = treeFindItem(tree, id);
    if (!i) {
        field = -2;
        return nullptr;
    }
    if (!treeNext(tree, i, win::TVGN_CHILD)) {
        field = -3;
        return nullptr;
    }
    return i;
}

}  // namespace

// state becomes 2 when the branch is expanded and 1 when collapsed; for a missing item or one
// without children only field changes.
void TreeBranchState(int& field, int id, int& state) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeBranch(tree, id, field);
    if (!i) return;
    win::TVITEMA it;
    it.mask = win::TVIF_STATE | win::TVIF_HANDLE;
    it.hItem = i;
    it.stateMask = win::TVIS_EXPANDED;
    win::SendMessageA(tree, win::TVM_GETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
    state = (it.state & win::TVIS_EXPANDED) ? 2 : 1;
}

void TreeExpand(int& field, int id, int mode) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeBranch(tree, id, field);
    if (!i) return;
    // Mode 1 collapses and every other mode expands.
    win::SendMessageA(tree, win::TVM_EXPAND, mode == 1 ? win::TVE_COLLAPSE : win::TVE_EXPAND,
                      reinterpret_cast<win::LPARAM>(i));
}

void TreeItemSetText(int& field, int id, std::string_view text) {
    win::HWND tree = fieldOf(field, ControlClass::TreeView);
    if (!tree) return;
    Item i = treeFindItem(tree, id);
    if (!i) {
        field = -2;
        return;
    }
    std::string t(text);
    win::TVITEMA it;
    it.mask = win::TVIF_TEXT | win::TVIF_HANDLE;
    it.hItem = i;
    it.pszText = t.data();
    win::SendMessageA(tree, win::TVM_SETITEMA, 0, reinterpret_cast<win::LPARAM>(&it));
}

void TreeUniqueIds(bool on) {
    gUniqueIds = on;
}

// Answers 0 when the field is not a list box, the same as an empty list.
int ListBoxCount(int& field) {
    win::HWND h = fieldOf(field, ControlClass::ListBox);
    return h ? static_cast<int>(win::SendMessageA(h, win::LB_GETCOUNT, 0, 0)) : 0;
}

void ListBoxSelectedGet(int& field, int index, int& state) {
    win::HWND h = fieldOf(field, ControlClass::ListBox);
    if (!h) return;
    // index is 1-based; LB_GETSEL answers negative for an index out of range, which becomes field
    // -2.
    const win::LRESULT r =
        win::SendMessageA(h, win::LB_GETSEL, static_cast<win::WPARAM>(index - 1), 0);
    if (r < 0) {
        field = -2;
        return;
    }
    state = r > 0 ? 1 : 0;
}

void ListBoxSelectedPut(int& field, int index, int state) {
    win::HWND h = fieldOf(field, ControlClass::ListBox);
    if (!h) return;
    // index 0 becomes -1, which the list box applies to every item.
    if (win::SendMessageA(h, win::LB_SETSEL, state != 0, index - 1) < 0) field = -2;
}

void ListBoxRangeSelect(int& field, int first, int last, int state) {
    win::HWND h = fieldOf(field, ControlClass::ListBox);
    if (!h) return;
    // first and last are 1-based and packed into 16-bit halves.
    if (win::SendMessageA(h, win::LB_SELITEMRANGE, state != 0, win::MAKELONG(first - 1, last - 1)) <
        0)
        field = -2;
}

// Only multi-line edit fields and list boxes take tab stops; any other control sets field to -1.
void FieldSetTabStops(int& field, std::span<const int> stops) {
    win::HWND h = currentField(field);
    const bool multiEdit =
        h && controlClassIs(h, ControlClass::Edit) && (styleOf(h) & win::ES_MULTILINE);
    const bool list = h && controlClassIs(h, ControlClass::ListBox);
    if (!multiEdit && !list) {
        field = -1;
        return;
    }
    // The copy gives the message a writable array and is then kept in the field record.
    std::vector<int> copy(stops.begin(), stops.end());
    win::SendMessageA(h, multiEdit ? win::EM_SETTABSTOPS : win::LB_SETTABSTOPS, copy.size(),
                      reinterpret_cast<win::LPARAM>(copy.data()));
    win::InvalidateRect(h, nullptr, win::TRUE);
    if (FieldRecord* r = fieldRecordOf(h)) r->tabStops = std::move(copy);
}

// Asks a button or static control for the image whose type matches its style; a control without an
// image style answers null.
win::HANDLE FieldImageOf(win::HWND c) {
    const int kind = FieldImageKind(c);
    if (kind == 0) return nullptr;
    const win::UINT type = kind == 1   ? win::IMAGE_BITMAP
                           : kind == 2 ? win::IMAGE_ICON
                                       : win::IMAGE_ENHMETAFILE;
    const bool button = controlClassIs(c, ControlClass::Button);
    return reinterpret_cast<win::HANDLE>(
        win::SendMessageA(c, button ? win::BM_GETIMAGE : win::STM_GETIMAGE, type, 0));
}

// Kind 1: bitmap, 2: icon, 3: enhanced metafile (static controls only), 0: none.
int FieldImageKind(win::HWND c) {
    const win::DWORD s = styleOf(c);
    if (controlClassIs(c, ControlClass::Button)) {
        if (s & win::BS_BITMAP) return 1;
        if (s & win::BS_ICON) return 2;
        return 0;
    }
    if (!controlClassIs(c, ControlClass::Static)) return 0;
    switch (s & win::SS_TYPEMASK) {
        case win::SS_BITMAP:
            return 1;
        case win::SS_ICON:
            return 2;
        case win::SS_ENHMETAFILE:
            return 3;
        default:
            return 0;
    }
}

// Releases a handle with the routine for its kind; kind 0 or a null handle releases nothing.
void FieldImageDestroy(win::HANDLE image, int kind) {
    if (!image) return;
    if (kind == 1) win::DeleteObject(image);
    if (kind == 2) win::DestroyIcon(static_cast<win::HICON>(image));
    if (kind == 3) win::DeleteEnhMetaFile(static_cast<win::HENHMETAFILE>(image));
}

// Builds an enhanced metafile from the raw bytes of a resource of the type named in the call and
// gives it to the static control. The handle the control answers from STM_SETIMAGE is the one it
// held before, which is released here.
void FieldPutMetafileResource(win::HWND control, int id) {
    win::HRSRC r = win::FindResourceA(nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(id)),
                                      "ZIVOVIZOZID");
    if (!r) return;
    const auto* data =
        static_cast<const win::BYTE*>(win::LockResource(win::LoadResource(nullptr, r)));
    win::HENHMETAFILE emf = win::SetEnhMetaFileBits(win::SizeofResource(nullptr, r), data);
    if (!emf) return;
    auto old = reinterpret_cast<win::HANDLE>(win::SendMessageA(
        control, win::STM_SETIMAGE, win::IMAGE_ENHMETAFILE, reinterpret_cast<win::LPARAM>(emf)));
    FieldImageDestroy(old, 3);
}

// Puts a bitmap (kind 1), icon (kind 2) or, into static controls only, an enhanced-metafile
// resource (kind 5) into a static or button control. Image 0 with kind 2 loads the icon resource
// named ICON1. Any other kind, or a resource that fails to load, sets field to -2.
void FieldPutImage(int& field, int image, int kind) {
    win::HWND h = currentField(field);
    const bool isStatic = h && controlClassIs(h, ControlClass::Static);
    const bool isButton = h && controlClassIs(h, ControlClass::Button);
    if (!isStatic && !isButton) {
        field = -1;
        return;
    }
    const auto name =
        image == 0 && kind == 2 ? "ICON1" : win::MAKEINTRESOURCEA(static_cast<win::WORD>(image));
    win::HANDLE loaded = nullptr;
    win::UINT type = 0;
    win::DWORD style = styleOf(h);
    if (kind == 1) {
        loaded = win::LoadImageA(nullptr, name, win::IMAGE_BITMAP, 0, 0, 0);
        type = win::IMAGE_BITMAP;
    } else if (kind == 2) {
        loaded = win::LoadIconA(nullptr, name);
        type = win::IMAGE_ICON;
    } else if (kind == 5 && isStatic) {
        // The style is switched before the image is set, so the static control takes an enhanced
        // metafile.
        style = (style & ~win::SS_TYPEMASK) | win::SS_ENHMETAFILE;
        win::SetWindowLongPtrA(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style));
        const bool had = FieldImageOf(h) != nullptr;
        FieldPutMetafileResource(h, image);
        // field becomes -2 only when the control has no image before or after the call.
        if (!had && !FieldImageOf(h)) field = -2;
        return;
    }
    if (!loaded) {
        field = -2;
        return;
    }
    // The control's image style bits are rewritten to match the loaded type before the image is
    // handed over.
    if (isStatic) {
        style = (style & ~win::SS_TYPEMASK) |
                (type == win::IMAGE_BITMAP ? win::SS_BITMAP : win::SS_ICON);
    } else {
        style = (style & ~(win::BS_BITMAP | win::BS_ICON)) |
                (type == win::IMAGE_BITMAP ? win::BS_BITMAP : win::BS_ICON);
    }
    win::SetWindowLongPtrA(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style));
    auto old = reinterpret_cast<win::HANDLE>(
        win::SendMessageA(h, isStatic ? win::STM_SETIMAGE : win::BM_SETIMAGE, type,
                          reinterpret_cast<win::LPARAM>(loaded)));
    // The previous image, unless it is the same handle, is released with the kind of the newly
    // loaded type.
    if (old != loaded) FieldImageDestroy(old, type == win::IMAGE_BITMAP ? 1 : 2);
}

// For numeric type 6 both steps are rounded to float precision first. A large step of 0 becomes
// the small step, and base is stored only for numeric type 5. A field that is not a spin field or
// has no record gets -1.
void SpinStepSet(int& field, double small, double large, int base) {
    win::HWND h = currentField(field);
    FieldRecord* r = fieldRecordOf(h);
    if (!h || !isSpinField(h) || !r) {
        field = -1;
        return;
    }
    if (numericFieldType(h) == 6) {
        small = static_cast<float>(small);
        large = static_cast<float>(large);
    }
    r->smallStep = small;
    r->largeStep = large == 0.0 ? small : large;
    if (numericFieldType(h) == 5) r->spinBase = base;
}

// Four horizontal and eight vertical dialog units are the dialog's average character width and
// height, so this answers those sizes in pixels.
void DialogUnitSize(int& width, int& height) {
    win::RECT r{0, 0, 4, 8};
    win::MapDialogRect(currentDialog(), &r);
    width = r.right;
    height = r.bottom;
}

// width and height are dialog units mapped to pixels through MapDialogRect: if 100 units map to
// 150 pixels, the client becomes 150 pixels wide. A value of 0 or less keeps that dimension.
// result is -1 when there is no current dialog or record, or when the dialog is combined with a
// window.
void DialogResizeClient(int width, int height, int& result) {
    result = 0;
    win::HWND d = currentDialog();
    DialogRecord* rec = dialogRecordOf(d);
    if (!d || !rec || rec->combinedWindow) {
        result = -1;
        return;
    }
    win::RECT want{0, 0, width, height};
    win::MapDialogRect(d, &want);
    win::RECT client{};
    win::GetClientRect(d, &client);
    const int cx = width > 0 ? want.right : client.right;
    const int cy = height > 0 ? want.bottom : client.bottom;
    auto inside = [d](win::HWND c, int w, int h) {
        win::RECT r{};
        win::GetWindowRect(c, &r);
        win::MapWindowPoints(nullptr, d, reinterpret_cast<win::POINT*>(&r), 2);
        return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
    };
    std::vector<win::HWND> comeBack;
    for (win::HWND c = win::GetWindow(d, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        FieldRecord* f = fieldRecordOf(c);
        // A dialog with a stretch field skips this whole pass, so no field is hidden or brought
        // back.
        if (!f || rec->stretchField) continue;
        const bool before = inside(c, client.right, client.bottom), after = inside(c, cx, cy);
        // A field wholly inside the old client area but not the new one is hidden; its recorded
        // state is restored afterwards so it can be brought back, and focus moves to the next tab
        // stop if it was on that field.
        if (before && !after) {
            const int kept = f->state;
            win::HWND focus = win::GetFocus();
            FieldStateApply(d, c, StateHidden, true);
            f->state = kept;
            if (focus == c) win::SetFocus(win::GetNextDlgTabItem(d, c, win::FALSE));
        } else if (!before && after) {
            // Fields that only fit after resizing are shown again once the window has its new
            // size.
            comeBack.push_back(c);
        }
    }
    win::RECT outer{0, 0, cx, cy};
    // Turns the client size into a window size for the dialog's styles, without a menu.
    win::AdjustWindowRectEx(&outer, styleOf(d), win::FALSE,
                            static_cast<win::DWORD>(win::GetWindowLongPtrA(d, win::GWL_EXSTYLE)));
    win::SetWindowPos(d, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The recorded minimum is lowered to the new outer size when the new size is smaller, and
    // never raised.
    rec->minimumWidth() = std::min(rec->minimumWidth(), outer.right - outer.left);
    rec->minimumHeight() = std::min(rec->minimumHeight(), outer.bottom - outer.top);
    for (win::HWND c : comeBack)
        if (FieldRecord* f = fieldRecordOf(c)) FieldStateApply(d, c, f->state, false);
}

}  // namespace tk
