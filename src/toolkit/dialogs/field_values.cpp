/*
 * Puts and reads dialog field values (text, integers, reals, check boxes, radio groups) and sets
 * field state, focus, colours, ranges, text limits and options, and clears fields; it also
 * prepares every child control when a dialog starts. Each public Dlg routine first checks for a
 * current dialog and reports 1005 without one, then calls an internal operation that answers -1
 * (field not found) or -2 (no value) through its `field` argument, and reports 1006, 1009 or 1010.
 * The FieldRecord of a control is the shared state: FieldTextPut stores the number with the text,
 * and FieldNumberGet returns that stored number while the user has not edited the text.
 * setupControl must run on a control before the other routines find its record and its converted
 * button style.
 */
#include "toolkit/dialogs/field_values.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/window/image_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_procedure.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_lists.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {
namespace {

// Style bit set on a grid field while its state is 2 and cleared for any other state, in
// FieldStateApply.
constexpr int kGridReadOnly = 0x800;

win::DWORD styleOf(win::HWND h) {
    return static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE));
}

void setStyle(win::HWND h, win::DWORD style) {
    win::SetWindowLongPtrA(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style));
}

// Drops trailing blanks and NULs, so a blank-padded fixed buffer reads as its text: "ab  \0\0"
// gives "ab", and an all-blank buffer gives an empty view.
std::string_view fieldTrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// True for empty text and for text of blanks and NULs only. The count 2 makes the NUL one of the
// searched characters; read as a C string, " \0" would stop at the blank.
bool blank(std::string_view s) {
    return s.find_first_not_of(" \0", 0, 2) == std::string_view::npos;
}

// Checks the current dialog and finds the field; reports 1005 / 1006.
win::HWND fieldOrReport(int field, std::string_view routine) {
    // Reports 1005 when there is no current dialog and 1006 when the number names no field in it.
    // Either way it returns null after reporting, so callers just return.
    if (toolkitState().CurrentDialogNumber == 0 || !currentDialog()) {
        ReportLibraryError(1005, routine);
        return nullptr;
    }
    win::HWND h = currentField(field);
    if (!h) ReportLibraryError(1006, routine);
    return h;
}

// The same dialog test as fieldOrReport, for routines that report a missing field themselves from
// the -1 answer.
bool noDialog(std::string_view routine) {
    if (toolkitState().CurrentDialogNumber != 0 && currentDialog()) return false;
    ReportLibraryError(1005, routine);
    return true;
}

// Multi-line edits get the larger limit. The limit is also kept in the record's maximumLength, as
// FieldTextLimitSet does.
void setupEdit(win::HWND c, FieldRecord& r) {
    const bool multi = (styleOf(c) & win::ES_MULTILINE) != 0;
    r.maximumLength = multi ? kMultiLineTextLimit : kEditTextLimit;
    win::SendMessageA(c, win::EM_LIMITTEXT, static_cast<win::WPARAM>(r.maximumLength), 0);
}

// Loads the image named by the control's own id as an integer resource, with no module handle. If
// loading fails, BS_BITMAP and BS_ICON are cleared from `style`, which setupControl then writes
// back, so the button shows its text. The image BM_SETIMAGE replaces is freed using
// FieldImageDestroy's codes, 1 bitmap and 2 icon.
void loadButtonImage(win::HWND c, win::DWORD& style) {
    const int id = win::GetDlgCtrlID(c);
    const auto name = win::MAKEINTRESOURCEA(static_cast<win::WORD>(id));
    win::HANDLE image = nullptr;
    win::UINT kind = 0;
    if (style & win::BS_BITMAP) {
        image = win::LoadImageA(nullptr, name, win::IMAGE_BITMAP, 0, 0,
                                win::LR_LOADMAP3DCOLORS | win::LR_LOADTRANSPARENT);
        kind = win::IMAGE_BITMAP;
    } else if (style & win::BS_ICON) {
        image = win::LoadIconA(nullptr, name);
        kind = win::IMAGE_ICON;
    } else {
        return;
    }
    if (!image) {
        style &= ~(win::BS_BITMAP | win::BS_ICON);
        return;
    }
    auto old = reinterpret_cast<win::HANDLE>(
        win::SendMessageA(c, win::BM_SETIMAGE, kind, reinterpret_cast<win::LPARAM>(image)));
    FieldImageDestroy(old, kind == win::IMAGE_BITMAP ? 1 : 2);
}

// A static that already has an image keeps it. Otherwise a bitmap or icon is loaded by the control
// id, and an enhanced metafile goes through FieldPutMetafileResource. The style is only read here.
void loadStaticImage(win::HWND c, win::DWORD style) {
    const int id = win::GetDlgCtrlID(c);
    const auto name = win::MAKEINTRESOURCEA(static_cast<win::WORD>(id));
    const win::DWORD type = style & win::SS_TYPEMASK;
    if (type == win::SS_BITMAP || type == win::SS_ICON) {
        const win::UINT kind = type == win::SS_BITMAP ? win::IMAGE_BITMAP : win::IMAGE_ICON;
        if (win::SendMessageA(c, win::STM_GETIMAGE, kind, 0)) return;
        win::HANDLE image = kind == win::IMAGE_BITMAP
                                ? win::LoadImageA(nullptr, name, win::IMAGE_BITMAP, 0, 0, 0)
                                : reinterpret_cast<win::HANDLE>(win::LoadIconA(nullptr, name));
        if (image)
            win::SendMessageA(c, win::STM_SETIMAGE, kind, reinterpret_cast<win::LPARAM>(image));
    } else if (type == win::SS_ENHMETAFILE) {
        FieldPutMetafileResource(c, id);
    }
}

// Gives a control its record, converts its style, installs an optional class-specific procedure
// and then FieldSubclassProcedure on top. previousProcedure is read after the class procedure is
// set, so it holds that procedure when one was installed.
void setupControl(win::HWND c) {
    // A non-numeric control always gets a fresh record; a numeric one gets a record only when it
    // has none yet.
    if (numericFieldType(c) == 0 || !fieldRecordOf(c)) FieldRecordCreate(c);
    FieldRecord& r = *fieldRecordOf(c);
    win::DWORD style = styleOf(c);
    const ControlClassAtoms& a = controlClassAtoms();
    win::WNDPROC special = nullptr;
    switch (controlClassOf(c)) {
        case ControlClass::Edit:
            setupEdit(c, r);
            special = EditSubclassProcedure;
            break;
        case ControlClass::Button: {
            const win::DWORD type = style & win::BS_TYPEMASK;
            // Plain and three-state check boxes become auto check boxes, and plain radio buttons
            // become auto radio buttons. autoCheckOrRadio accepts only the auto types, so this
            // conversion is what lets the check-box and radio routines act on them.
            if (type == win::BS_CHECKBOX || type == win::BS_3STATE || type == win::BS_AUTO3STATE)
                style = (style & ~win::BS_TYPEMASK) | win::BS_AUTOCHECKBOX;
            else if (type == win::BS_RADIOBUTTON)
                style = (style & ~win::BS_TYPEMASK) | win::BS_AUTORADIOBUTTON;
            loadButtonImage(c, style);
            // The subclass procedure is installed only when controlClassAtoms holds a procedure
            // for the class.
            special = a.buttonProcedure ? ButtonSubclassProcedure : nullptr;
            break;
        }
        case ControlClass::Static:
            loadStaticImage(c, style);
            special = a.staticProcedure ? StaticSubclassProcedure : nullptr;
            break;
        case ControlClass::Trackbar:
            special = a.trackbarProcedure ? TrackbarSubclassProcedure : nullptr;
            break;
        case ControlClass::Tab:
            // Reserves a TabItemExtra per tab item, later read by tabItemExtra (FieldStateApply
            // takes the page id from it). The message only works while the tab has no items.
            win::SendMessageA(c, win::TCM_SETITEMEXTRA, sizeof(TabItemExtra), 0);
            special = a.tabProcedure ? TabSubclassProcedure : nullptr;
            break;
        case ControlClass::TreeView:
            style |= win::TVS_HASBUTTONS | win::TVS_HASLINES | win::TVS_LINESATROOT |
                     win::TVS_DISABLEDRAGDROP | win::TVS_SHOWSELALWAYS;
            special = a.treeViewProcedure ? TreeViewSubclassProcedure : nullptr;
            break;
        default:
            break;
    }
    if (special)
        win::SetWindowLongPtrA(c, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(special));
    setStyle(c, style);
    // Clearing WS_EX_NOPARENTNOTIFY lets the dialog receive WM_PARENTNOTIFY from the control.
    win::LONG_PTR ex = win::GetWindowLongPtrA(c, win::GWL_EXSTYLE) & ~win::WS_EX_NOPARENTNOTIFY;
    const win::DWORD staticType = style & win::SS_TYPEMASK;
    const bool frame = controlClassIs(c, ControlClass::Static) &&
                       (staticType == win::SS_BLACKFRAME || staticType == win::SS_GRAYFRAME ||
                        staticType == win::SS_WHITEFRAME || staticType == win::SS_ETCHEDFRAME);
    // Group boxes and frame statics are made transparent, so they are painted after the siblings
    // beneath them and the fields they enclose stay visible.
    if (FieldTypeQuery(c) == FieldGroupBox || frame) ex |= win::WS_EX_TRANSPARENT;
    win::SetWindowLongPtrA(c, win::GWL_EXSTYLE, ex);
    r.previousProcedure =
        reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(c, win::GWL_WNDPROC));
    win::SetWindowLongPtrA(c, win::GWL_WNDPROC,
                           reinterpret_cast<win::LONG_PTR>(FieldSubclassProcedure));
}

// Walks up from the dialog, checking each window and continuing only while the window just checked
// is a child window. For a page inside a top-level dialog, it checks the page, then the top-level
// window, then stops.
bool anyStretchAround(win::HWND dialog) {
    for (win::HWND d = dialog; d; d = win::GetParent(d)) {
        if (DialogHasStretchField(d)) return true;
        if (!isChildStyle(d)) break;
    }
    return false;
}

// The two corners of the control's screen rectangle are mapped into the dialog's client
// coordinates. The result is true only when the control lies wholly within the client area.
bool insideClient(win::HWND dialog, win::HWND control) {
    win::RECT c{}, r{};
    win::GetClientRect(dialog, &c);
    win::GetWindowRect(control, &r);
    win::MapWindowPoints(nullptr, dialog, reinterpret_cast<win::POINT*>(&r), 2);
    return r.left >= c.left && r.top >= c.top && r.right <= c.right && r.bottom <= c.bottom;
}

// The range is checked only when the field exists; a value out of range reports 1009 and writes
// nothing. A missing field is reported as 1006 from FieldTextPut's -1.
void putNumber(int field, double value, std::string_view text, std::string_view format,
               std::string_view routine) {
    if (noDialog(routine)) return;
    win::HWND h = currentField(field);
    if (h && !FieldRangeCheck(h, value)) return ReportLibraryError(1009, routine);
    int f = field;
    FieldTextPut(f, value, text, format);
    if (f == -1) ReportLibraryError(1006, routine);
}

}  // namespace

// The buffer has one byte beyond the reported length for the terminator. It is then cut at the
// first NUL, since the text can be shorter than reported, and then cut to `limit`.
std::string windowText(win::HWND h, std::size_t limit) {
    const int n = win::GetWindowTextLengthA(h);
    std::string s(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    win::GetWindowTextA(h, s.data(), static_cast<int>(s.size()));
    s.resize(std::strlen(s.c_str()));
    if (s.size() > limit) s.resize(limit);
    return s;
}

// Only direct children are taken. They are all collected before any is set up, because
// setupControl changes their styles and window procedures.
void DialogInitFields(win::HWND dialog) {
    std::vector<win::HWND> children;
    for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c;
         c = win::GetWindow(c, win::GW_HWNDNEXT))
        children.push_back(c);
    for (win::HWND c : children)
        setupControl(c);
}

// Maps a control to its field type from its class and style.
int FieldTypeQuery(win::HWND c) {
    const win::DWORD style = styleOf(c);
    switch (controlClassOf(c)) {
        case ControlClass::Static: {
            const win::DWORD t = style & win::SS_TYPEMASK;
            // Only left, centred and no-wrap text statics count as labels; right-aligned, image
            // and frame statics are other statics.
            return t == win::SS_LEFT || t == win::SS_CENTER || t == win::SS_LEFTNOWORDWRAP
                       ? FieldLabel
                       : FieldOtherStatic;
        }
        case ControlClass::Button:
            // The button masks must be tested in this order. BS_GROUPBOX (7) also passes the `& 3`
            // test, so it is caught first. BS_AUTOCHECKBOX (3) passes `& 3`, and
            // BS_AUTORADIOBUTTON (9) passes only `& 9`, since 9 & 3 is 1.
            if ((style & 7) == 7) return FieldGroupBox;
            if ((style & 3) == 3) return FieldCheckBox;
            if ((style & 9) == 9) return FieldRadioButton;
            return FieldPushButton;
        case ControlClass::Edit:
            return FieldString;
        case ControlClass::NumericEdit:
            return numericFieldType(c);
        case ControlClass::ComboBox:
            return FieldComboBox;
        case ControlClass::ListBox:
            return FieldListBox;
        case ControlClass::Tab:
            return FieldTab;
        case ControlClass::Progress:
            return FieldProgressBar;
        case ControlClass::Grid:
            return FieldGrid;
        case ControlClass::Trackbar:
            return FieldTrackbar;
        case ControlClass::TreeView:
            return FieldTreeView;
        default:
            return FieldOther;
    }
}

// Hidden is tested before disabled, so a hidden and disabled field answers hidden. Read-only is
// given only for edit, numeric edit and grid fields.
int FieldStateQuery(win::HWND c) {
    const win::DWORD style = styleOf(c);
    if (!(style & win::WS_VISIBLE)) return StateHidden;
    if (style & win::WS_DISABLED) return StateDisabled;
    const ControlClass cls = controlClassOf(c);
    if ((cls == ControlClass::Edit || cls == ControlClass::NumericEdit ||
         cls == ControlClass::Grid) &&
        (style & win::ES_READONLY))
        return StateReadOnly;
    return StateEnabled;
}

// Typing reports are switched off while the text is set, so the change is not reported as user
// typing, and are restored on every path. A field that is missing, or whose text cannot be set,
// answers -1.
void FieldTextPut(int& field, double value, std::string_view text, std::string_view format) {
    win::HWND h = currentField(field);
    FieldRecord* r = fieldRecordOf(h);
    if (!h) {
        field = -1;
        return;
    }
    const int savedTyping = r ? r->reportTyping : 0;
    if (r) r->reportTyping = 0;
    std::string t(fieldTrimRight(text));
    if (!win::SetWindowTextA(h, t.c_str())) {
        if (r) r->reportTyping = savedTyping;
        field = -1;
        return;
    }
    if (r) {
        r->value = value;
        // A zero value is taken as no number given, and the number the text reads is stored
        // instead. DlgPutString, which passes 0, thus stores 12.5 for "12.5"; for "abc" the value
        // stays 0.
        if (value == 0.0) r->value = numberOfText(t, base::Held::Double).value_or(value);
        // Blank text marks the field as holding no value.
        r->valueSet = blank(t) ? 0 : 1;
        r->formatText = std::string(fieldTrimRight(format));
    }
    // Clearing the modify flag makes FieldNumberGet return the stored value instead of parsing the
    // text again.
    if (isEditLike(h)) win::SendMessageA(h, win::EM_SETMODIFY, win::FALSE, 0);
    win::UpdateWindow(h);
    if (r) r->reportTyping = savedTyping;
}

// The text is formatted into the first 100 of 101 bytes, so the last byte stays the terminator.
void DlgPutInteger(int field, int value) {
    std::array<char, 101> text{};
    yyint2st(value, std::span<char>(text.data(), 100));
    putNumber(field, value, text.data(), "", "DlgPutInteger");
}

// The format is chosen in this order: a non-blank `format`; else the stored format of a real or
// double numeric field that is not a spin field; else kDefaultRealFormat.
void DlgPutReal(int field, float value, std::optional<std::string_view> format) {
    if (noDialog("DlgPutReal")) return;
    std::string fmt;
    if (format && !blank(*format)) {
        fmt = std::string(fieldTrimRight(*format));
    } else {
        win::HWND h = currentField(field);
        FieldRecord* r = fieldRecordOf(h);
        const int t = h ? numericFieldType(h) : 0;
        const bool plainEdit = t != 0 && !isSpinField(h);
        if (r && plainEdit && (t == FieldReal || t == FieldDouble) && !r->formatText.empty())
            fmt = r->formatText;
        else
            fmt = std::string(kDefaultRealFormat);
    }
    // A field shows the number it holds however wide: its text is what OK
    // reads back when the field is left as it was.
    std::array<char, 101> text{};
    yyrea2st(value, std::span<char>(text.data(), 100), fmt, base::Overflow::Widen);
    putNumber(field, static_cast<double>(value), text.data(), fmt, "DlgPutReal");
}

// Passes 0 as the value, so FieldTextPut stores the number the text reads, if any.
void DlgPutString(int field, std::string_view text) {
    if (noDialog("DlgPutString")) return;
    int f = field;
    FieldTextPut(f, 0.0, fieldTrimRight(text), "");
    if (f == -1) ReportLibraryError(1006, "DlgPutString");
}

// Answers -1 for a missing field and -2 for blank text. The text is read up to 255 characters.
void FieldNumberGet(int& field, double& value) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    std::string text = windowText(h, 255);
    if (blank(text)) {
        field = -2;
        return;
    }
    FieldRecord* r = fieldRecordOf(h);
    // For a numeric field whose text is unedited, the stored number is returned, so a value put
    // with fewer digits shown than held reads back as it was held.
    if (r && numericFieldType(h) != 0 && !win::SendMessageA(h, win::EM_GETMODIFY, 0, 0)) {
        value = r->value;
        return;
    }
    // Otherwise the text is parsed. For a numeric field whose text reads as a number,
    // fieldTypedOrHeld chooses the result from the parsed and the stored number.
    TextToDoubleQuiet(value, text);
    if (r && numericFieldType(h) != 0 && numberOfText(text, base::Held::Double))
        value = fieldTypedOrHeld(h, *r, value);
}

// A blank field gives kUndefinedInteger and reports 1010; any other value is truncated to an
// integer.
void DlgGetInteger(int field, int& value) {
    if (noDialog("DlgGetInteger")) return;
    int f = field;
    double v = 0.0;
    FieldNumberGet(f, v);
    if (f == -1) return ReportLibraryError(1006, "DlgGetInteger");
    if (f == -2) {
        value = kUndefinedInteger;
        return ReportLibraryError(1010, "DlgGetInteger");
    }
    value = TruncateToInteger(v);
}

void DlgGetReal(int field, float& value) {
    if (noDialog("DlgGetReal")) return;
    int f = field;
    double v = 0.0;
    FieldNumberGet(f, v);
    if (f == -1) return ReportLibraryError(1006, "DlgGetReal");
    // A number beyond single precision would reach the program as infinity:
    // it is no value, as an empty field.
    if (f == -2 || !fitsSinglePrecision(v)) {
        value = kUndefinedReal;
        return ReportLibraryError(1010, "DlgGetReal");
    }
    value = static_cast<float>(v);
}

// Returns the whole window text through windowText's default limit.
void FieldTextGet(int& field, std::string& text) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    text = windowText(h);
}

// With no dialog the buffer is left untouched. Otherwise it is blank-filled first, so shorter text
// comes back blank-padded, longer text is cut, and no NUL is added. A missing field leaves the
// buffer all blanks.
void DlgGetString(int field, std::span<char> text) {
    if (noDialog("DlgGetString")) return;
    std::fill(text.begin(), text.end(), ' ');
    int f = field;
    std::string s;
    FieldTextGet(f, s);
    if (f == -1) return ReportLibraryError(1006, "DlgGetString");
    std::copy_n(s.begin(), std::min(s.size(), text.size()), text.begin());
}

// The length comes from GetWindowTextLength, which can exceed the text's true length.
void FieldTextLength(int& field, int& length) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    length = win::GetWindowTextLengthA(h);
}

void DlgGetStringLength(int field, int& length) {
    if (noDialog("DlgGetStringLength")) return;
    int f = field;
    FieldTextLength(f, length);
    if (f == -1) ReportLibraryError(1006, "DlgGetStringLength");
}

namespace {
// Accepts only auto check boxes and auto radio buttons. DlgPutCheckBox thus also accepts a single
// radio button and sets it without touching the others in its group.
bool autoCheckOrRadio(win::HWND h) {
    if (!controlClassIs(h, ControlClass::Button)) return false;
    const win::DWORD t = styleOf(h) & win::BS_TYPEMASK;
    return t == win::BS_AUTOCHECKBOX || t == win::BS_AUTORADIOBUTTON;
}
bool autoRadio(win::HWND h) {
    return controlClassIs(h, ControlClass::Button) &&
           (styleOf(h) & win::BS_TYPEMASK) == win::BS_AUTORADIOBUTTON;
}
}  // namespace

void DlgPutCheckBox(int field, int state) {
    win::HWND h = fieldOrReport(field, "DlgPutCheckBox");
    if (!h) return;
    if (!autoCheckOrRadio(h)) return ReportLibraryError(1006, "DlgPutCheckBox");
    // `state` goes straight to BM_SETCHECK, as a BST_ value.
    win::SendMessageA(h, win::BM_SETCHECK, static_cast<win::WPARAM>(state), 0);
}

void DlgGetCheckBox(int field, int& state) {
    win::HWND h = fieldOrReport(field, "DlgGetCheckBox");
    if (!h) return;
    if (!autoCheckOrRadio(h)) return ReportLibraryError(1006, "DlgGetCheckBox");
    state = static_cast<int>(win::SendMessageA(h, win::BM_GETCHECK, 0, 0));
}

// Walks back over same-class siblings until one with WS_GROUP, which is included, and then forward
// to the last same-class sibling without WS_GROUP. With radio siblings A(group) B C D(group) E,
// field C gives first A and last C, and field D gives first D and last E. A sibling of another
// class ends either walk.
void RadioGroupBounds(win::HWND field, win::HWND& first, win::HWND& last) {
    const ControlClass cls = controlClassOf(field);
    auto sameClass = [cls](win::HWND h) { return controlClassOf(h) == cls; };
    auto group = [](win::HWND h) { return (styleOf(h) & win::WS_GROUP) != 0; };
    first = field;
    win::HWND h = field;
    while (h && !group(h) && sameClass(h)) {
        first = h;
        h = win::GetWindow(h, win::GW_HWNDPREV);
    }
    if (h && sameClass(h)) first = h;
    last = first;
    for (win::HWND n = win::GetWindow(first, win::GW_HWNDNEXT); n && !group(n) && sameClass(n);
         n = win::GetWindow(n, win::GW_HWNDNEXT))
        last = n;
    // A field after `last` (it had WS_GROUP but is not the first) still
    // belongs with itself.
    if (field != first && group(field)) first = last = field;
}

// Checks the field and unchecks every other button from first to last of its group.
void RadioButtonPut(win::HWND field) {
    win::HWND first = nullptr, last = nullptr;
    RadioGroupBounds(field, first, last);
    for (win::HWND h = first; h; h = win::GetWindow(h, win::GW_HWNDNEXT)) {
        win::SendMessageA(h, win::BM_SETCHECK, h == field ? win::BST_CHECKED : win::BST_UNCHECKED,
                          0);
        if (h == last) break;
    }
}

// Returns the 1-based position of the checked button counted from the first in the group, or -2
// when none is checked. With A B C and B checked, it returns 2.
int RadioGroupGet(win::HWND field) {
    win::HWND first = nullptr, last = nullptr;
    RadioGroupBounds(field, first, last);
    int position = 1;
    for (win::HWND h = first; h; h = win::GetWindow(h, win::GW_HWNDNEXT), ++position) {
        if (win::SendMessageA(h, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED) return position;
        if (h == last) break;
    }
    return -2;
}

void DlgPutRadioButton(int field) {
    win::HWND h = fieldOrReport(field, "DlgPutRadioButton");
    if (!h) return;
    if (!autoRadio(h)) return ReportLibraryError(1006, "DlgPutRadioButton");
    RadioButtonPut(h);
}

// There is no button-type check here: any field is placed in its group of same-class siblings.
void DlgGetRadioButton(int field, int& position) {
    win::HWND h = fieldOrReport(field, "DlgGetRadioButton");
    if (!h) return;
    int p = RadioGroupGet(h);
    if (p == -2) {
        position = kUndefinedInteger;
        return ReportLibraryError(1010, "DlgGetRadioButton");
    }
    position = p;
}

// State codes: 1 enabled; 2 read-only for edit, numeric edit and grid fields and disabled for
// others; 0 disabled; 3 hidden. Every state but 3 shows the field without activating it. The state
// is always stored in the record, but a field outside the client area, with no stretch field in
// the chain of parents, is left untouched.
void FieldStateApply(win::HWND dialog, win::HWND h, int state, bool deferPaint) {
    FieldRecord* r = fieldRecordOf(h);
    if (r) r->state = state;
    if (!insideClient(dialog, h) && !anyStretchAround(dialog)) return;
    win::HWND focus = win::GetFocus();
    const bool hadFocus = focus && (focus == h || win::IsChild(h, focus));
    const ControlClass cls = controlClassOf(h);
    win::HWND buddy = r && r->buddy && win::IsWindow(r->buddy) ? r->buddy : nullptr;
    if (cls == ControlClass::Edit || cls == ControlClass::NumericEdit) {
        win::EnableWindow(h, state == 1 || state == 2);
        win::SendMessageA(h, win::EM_SETREADONLY, state == 2, 0);
        // A buddy control is enabled only in state 1, so a read-only edit has a disabled buddy.
        if (buddy) win::EnableWindow(buddy, state == 1);
    } else if (cls == ControlClass::Grid) {
        win::EnableWindow(h, state == 1 || state == 2);
        win::DWORD s = styleOf(h);
        setStyle(h,
                 state == 2 ? (s | kGridReadOnly) : (s & ~static_cast<win::DWORD>(kGridReadOnly)));
        win::InvalidateRect(h, nullptr, win::TRUE);
    } else {
        win::EnableWindow(h, state == 1);
        if (buddy) win::EnableWindow(buddy, state == 1);
    }
    const int show = state == 3 ? win::SW_HIDE : win::SW_SHOWNA;
    win::ShowWindow(h, show);
    if (buddy) win::ShowWindow(buddy, show);
    // The tab's selected page is shown or hidden with it, when that page is a direct child of this
    // dialog.
    if (cls == ControlClass::Tab) {
        const int sel = static_cast<int>(win::SendMessageA(h, win::TCM_GETCURSEL, 0, 0));
        if (win::HWND page = dialogWindowOf(tabItemExtra(h, sel).pageId);
            page && win::GetParent(page) == dialog)
            win::ShowWindow(page, show);
    }
    if (cls == ControlClass::Static) win::InvalidateRect(h, nullptr, win::TRUE);
    // Painting is deferred only for a field whose record marks it as a drawing target.
    if (!(deferPaint && r && r->isDrawingTarget)) win::UpdateWindow(h);
    // When a field that has the focus, or holds it, becomes disabled or hidden, the focus moves to
    // the combined window or to the dialog. The remembered focus is cleared so it cannot return to
    // the field.
    if (hadFocus && (state == 0 || state == 3)) {
        DialogRecord* rec = dialogRecordOf(dialog);
        if (rec) rec->focusToRestore = nullptr;
        win::SetFocus(rec && rec->combinedWindow ? rec->combinedWindow : dialog);
    }
}

void FieldStateSet(int& field, int state, bool deferPaint) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    FieldStateApply(currentDialog(), h, state, deferPaint);
}

void DlgFieldState(int field, int state) {
    if (noDialog("DlgFieldState")) return;
    int f = field;
    FieldStateSet(f, state, false);
    if (f == -1) ReportLibraryError(1006, "DlgFieldState");
}

// Single-line edits and combo boxes get all of their text selected; the 0xFFFF end means up to the
// end. A multi-line edit gets a start of -1, which removes its selection instead.
void FieldSelectAllText(win::HWND c) {
    const ControlClass cls = controlClassOf(c);
    if (cls == ControlClass::Edit || cls == ControlClass::NumericEdit) {
        if (cls == ControlClass::Edit && (styleOf(c) & win::ES_MULTILINE))
            win::SendMessageA(c, win::EM_SETSEL, static_cast<win::WPARAM>(-1), 0);
        else
            win::SendMessageA(c, win::EM_SETSEL, 0, -1);
        win::SendMessageA(c, win::EM_SCROLLCARET, 0, 0);
    } else if (cls == ControlClass::ComboBox) {
        win::SendMessageA(c, win::CB_SETEDITSEL, 0, win::MAKELONG(0, 0xFFFF));
    }
}

// `caret` is a 1-based character position: 1 places the caret before the first character, 5 after
// the fourth, and values below 1 count as 1. Without a caret, all text is selected. A dialog that
// is still invisible after its page is shown gets no focus change and no record update.
void DialogFieldSetFocus(int& field, std::optional<int> caret) {
    win::HWND d = currentDialog();
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    // A field on a page behind another is focused with its page shown, so
    // that the user sees it.
    TabPageShow(d);
    if (!win::IsWindowVisible(d)) return;
    FieldFocusKeepingTyping(h);
    const ControlClass cls = controlClassOf(h);
    if (caret && (cls == ControlClass::Edit || cls == ControlClass::NumericEdit)) {
        const auto p = static_cast<win::WPARAM>(std::max(*caret - 1, 0));
        win::SendMessageA(h, win::EM_SETSEL, p, static_cast<win::LPARAM>(p));
        win::SendMessageA(h, win::EM_SCROLLCARET, 0, 0);
    } else if (caret && cls == ControlClass::ComboBox) {
        const int p = std::max(*caret - 1, 0);
        win::SendMessageA(h, win::CB_SETEDITSEL, 0, win::MAKELONG(p, p));
    } else {
        FieldSelectAllText(h);
    }
    // The field becomes the dialog's changed field and its remembered focus. A child-style dialog
    // is raised to the top and made the active dialog.
    if (DialogRecord* rec = dialogRecordOf(d)) rec->changedField() = field;
    DialogFocusRemember(d, h);
    if (isChildStyle(d)) {
        win::SetWindowPos(d, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
        dialogTable().activeDialog = d;
    }
}

// The modify flag is set again after focusing when it was set before, so FieldNumberGet still
// parses the typed text instead of returning the stored number.
void FieldFocusKeepingTyping(win::HWND control) {
    const win::LRESULT typed = isEditLike(control) ? win::SendMessageA(control, win::EM_GETMODIFY, 0, 0) : 0;
    win::SetFocus(control);
    if (typed) win::SendMessageA(control, win::EM_SETMODIFY, 1, 0);
}

void DlgSetField(int field, std::optional<int> caret) {
    if (noDialog("DlgSetField")) return;
    int f = field;
    DialogFieldSetFocus(f, caret);
    if (f == -1) ReportLibraryError(1006, "DlgSetField");
}

// Returns the id of the focused numeric field when it lies in the current dialog and its id
// resolves back to the same window, or 0. The id check matters because IsChild also accepts
// windows nested deeper.
int DlgFocusedNumberField() {
    win::HWND d = currentDialog();
    win::HWND h = win::GetFocus();
    if (!d || !h || numericFieldType(h) == 0 || !win::IsChild(d, h)) return 0;
    const int id = win::GetDlgCtrlID(h);
    return currentField(id) == h ? id : 0;
}

// Red 256 stores -1, meaning no colour. Otherwise the colour packs red, green and blue into the
// low three bytes: (255, 128, 0) gives 0x0080FF. `which` 0 sets the text colour and any other
// value the background. The control is not repainted here.
void FieldColourStore(win::HWND control, int which, int red, int green, int blue) {
    FieldRecord* r = fieldRecordOf(control);
    if (!r) return;
    const int colour = red == 256 ? -1 : (red | (green << 8) | (blue << 16));
    (which == 0 ? r->textColour : r->backgroundColour) = colour;
}

// An absent argument leaves that colour as it is, and a negative one stores -1. The control and
// its children are redrawn at once.
void FieldColourSet(win::HWND control, std::optional<int> text, std::optional<int> background) {
    FieldRecord* r = fieldRecordOf(control);
    if (!r) return;
    if (text) r->textColour = *text < 0 ? -1 : *text;
    if (background) r->backgroundColour = *background < 0 ? -1 : *background;
    win::RedrawWindow(control, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_INTERNALPAINT | win::RDW_ERASE |
                          win::RDW_ALLCHILDREN | win::RDW_UPDATENOW | win::RDW_ERASENOW);
}

void DlgColour(int field, std::optional<int> textColour, std::optional<int> backgroundColour) {
    win::HWND h = fieldOrReport(field, "DlgColour");
    if (h) FieldColourSet(h, textColour, backgroundColour);
}

void FieldRangeSet(win::HWND control, double minimum, double maximum) {
    if (FieldRecord* r = fieldRecordOf(control)) {
        r->minimum = minimum;
        r->maximum = maximum;
    }
}

// A control without a record accepts any value.
bool FieldRangeCheck(win::HWND control, double value) {
    FieldRecord* r = fieldRecordOf(control);
    if (!r) return true;
    // A real field keeps its number, and its ends, in single precision: the
    // text it shows of an end (20.32 for 8 inches in centimetres, 20.3199997)
    // is that end there, as it is in a real grid cell.
    const int index = numericClassIndex(control);
    const bool real = index >= 0 && numberKindOf(index) == NumberKind::Real;
    return numberWithinRange(value, r->minimum, r->maximum,
                             real ? base::Held::Single : base::Held::Double);
}

// With neither bound given, the no-range limits are stored. A missing single bound becomes plus or
// minus 2147483647, so lower 0 alone gives 0 to 2147483647.
void DlgRangeInteger(int field, std::optional<int> lower, std::optional<int> upper) {
    win::HWND h = fieldOrReport(field, "DlgRangeInteger");
    if (!h) return;
    if (!lower && !upper) return FieldRangeSet(h, kNoRangeMinimum, kNoRangeMaximum);
    FieldRangeSet(h, lower.value_or(-2147483647), upper.value_or(2147483647));
}

// The limit is sent to edit-like and combo controls, and recorded in the field record whatever the
// class.
void FieldTextLimitSet(win::HWND c, int length) {
    if (isEditLike(c)) win::SendMessageA(c, win::EM_LIMITTEXT, static_cast<win::WPARAM>(length), 0);
    if (controlClassIs(c, ControlClass::ComboBox))
        win::SendMessageA(c, win::CB_LIMITTEXT, static_cast<win::WPARAM>(length), 0);
    if (FieldRecord* f = fieldRecordOf(c)) f->maximumLength = length;
}

void DlgTextLimit(int field, int length) {
    win::HWND h = fieldOrReport(field, "DlgTextLimit");
    if (h) FieldTextLimitSet(h, length);
}

// Field 0 means handle 5 of the current slot's frame, when that frame is a grid editor. Options 1
// and 2 switch style bits 0x1000 and 0x4000 on grid fields only. Option 3 switches typing reports
// for edit, numeric, combo and grid fields. Any other option is ignored without a report.
void DlgFieldOptions(int field, int option, int value) {
    if (noDialog("DlgFieldOptions")) return;
    win::HWND h = nullptr;
    if (field == 0) {
        const WindowSystem& w = windowSystem();
        const FrameUserRecord* fr = frameRecord(w.slots[w.CurrentSlot].frame);
        if (fr && fr->kind() == KindGridEditor) h = fr->handle(5);
    } else {
        h = currentField(field);
    }
    if (!h) return ReportLibraryError(1006, "DlgFieldOptions");
    const ControlClass cls = controlClassOf(h);
    if (option == 1 || option == 2) {
        if (cls != ControlClass::Grid) return ReportLibraryError(1006, "DlgFieldOptions");
        const win::DWORD bit = option == 1 ? 0x1000 : 0x4000;
        const win::DWORD s = styleOf(h);
        setStyle(h, value ? (s | bit) : (s & ~bit));
    } else if (option == 3) {
        if (cls != ControlClass::Edit && cls != ControlClass::NumericEdit &&
            cls != ControlClass::ComboBox && cls != ControlClass::Grid)
            return ReportLibraryError(1006, "DlgFieldOptions");
        if (FieldRecord* r = fieldRecordOf(h)) r->reportTyping = value != 0 ? 1 : 0;
    }
}

// Clears a field by its class; classes with no case, and unlisted button types, answer -1. Push
// buttons (0, 1) and group boxes (7) lose their text. A progress bar returns to the low end of its
// range, and a trackbar loses only its selection range.
void DialogFieldClear(int& field) {
    win::HWND h = currentField(field);
    if (!h) {
        field = -1;
        return;
    }
    FieldRecord* r = fieldRecordOf(h);
    const win::DWORD style = styleOf(h);
    switch (controlClassOf(h)) {
        case ControlClass::Edit:
        case ControlClass::NumericEdit:
            win::SetWindowTextA(h, "");
            win::SendMessageA(h, win::EM_SETMODIFY, win::FALSE, 0);
            break;
        case ControlClass::Static:
            win::SetWindowTextA(h, "");
            break;
        case ControlClass::Button: {
            const win::DWORD t = style & win::BS_TYPEMASK;
            if (t == 0 || t == 1 || t == 7) {
                win::SetWindowTextA(h, "");
            } else if (t == win::BS_AUTOCHECKBOX) {
                win::SendMessageA(h, win::BM_SETCHECK, win::BST_UNCHECKED, 0);
            } else if (t == win::BS_AUTORADIOBUTTON) {
                // The whole radio group is unchecked, and the routine returns before the record's
                // value is reset.
                win::HWND first = nullptr, last = nullptr;
                RadioGroupBounds(h, first, last);
                for (win::HWND b = first; b; b = win::GetWindow(b, win::GW_HWNDNEXT)) {
                    win::SendMessageA(b, win::BM_SETCHECK, win::BST_UNCHECKED, 0);
                    if (b == last) break;
                }
                return;
            } else {
                field = -1;
                return;
            }
            break;
        }
        case ControlClass::ComboBox:
            win::SendMessageA(h, win::CB_RESETCONTENT, 0, 0);
            break;
        case ControlClass::ListBox:
            win::SendMessageA(h, win::LB_RESETCONTENT, 0, 0);
            break;
        case ControlClass::Progress: {
            win::PBRANGE range;
            win::SendMessageA(h, win::PBM_GETRANGE, win::TRUE,
                              reinterpret_cast<win::LPARAM>(&range));
            win::SendMessageA(h, win::PBM_SETPOS, static_cast<win::WPARAM>(range.iLow), 0);
            break;
        }
        case ControlClass::Grid:
            if (dialogPartHooks().gridClearAll) dialogPartHooks().gridClearAll(h);
            break;
        case ControlClass::Trackbar:
            if (style & win::TBS_ENABLESELRANGE)
                win::SendMessageA(h, win::TBM_CLEARSEL, win::TRUE, 0);
            break;
        case ControlClass::TreeView:
            // Deleting TVI_ROOT removes every item in the tree.
            win::SendMessageA(h, win::TVM_DELETEITEM, 0,
                              reinterpret_cast<win::LPARAM>(win::TVI_ROOT));
            break;
        default:
            field = -1;
            return;
    }
    if (r) {
        r->value = 0.0;
        r->valueSet = 0;
    }
}

}  // namespace tk
