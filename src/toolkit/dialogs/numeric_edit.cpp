// Registration of the numeric edit classes, their window procedures and the
// behaviour they share: creation, characters, focus gain and loss, Enter.

#include "toolkit/dialogs/numeric_edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/controls_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {
namespace {

constexpr int kTextRead = 255;  // at most 254 characters and the NUL

std::string windowText(win::HWND h, int limit = kTextRead) {
    std::string buffer(static_cast<std::size_t>(limit), '\0');
    const int n = win::GetWindowTextA(h, buffer.data(), limit);
    buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
    return buffer;
}


bool keyHeld(int vk) {
    return win::GetKeyState(vk) < 0;
}

}  // namespace

bool fieldTakesCharacter(NumberKind kind, char c) {
    if (c >= '0' && c <= '9') return true;
    switch (c) {
        case '+':
        case '-':
        case 1:
        case 3:
        case 8:
        case 9:
        case 13:
        case 22:
        case 24:
        case 26:
        case 27:
            return true;
        default:
            break;
    }
    if (kind == NumberKind::Integer) return false;
    if (c == 'E' || c == 'e' || c == fieldDecimalCharacter()) return true;
    return kind == NumberKind::Double && (c == 'D' || c == 'd');
}

namespace {

// Rewrites the text in its canonical form and takes its number. Typing
// that gives no number the field keeps stays as typed: such a field lets the
// focus go only to Cancel, which puts its last valid text back, and
// rewritten it would be another number, taken for the user's by whatever
// reads the field as it changes.
void reformat(win::HWND field, FieldRecord& rec, NumberKind kind) {
    if (kind != NumberKind::Integer && !win::SendMessageA(field, win::EM_GETMODIFY, 0, 0)) return;
    const std::string text = windowText(field);
    if (text.find_first_not_of(' ') == std::string::npos) {
        rec.value = 0.0;
    } else if (const auto typed = fieldNumberOfText(text, kind)) {
        const std::string_view format =
            rec.formatText.empty() ? kDefaultRealFormat : std::string_view(rec.formatText);
        // The number as read in double precision, which the field keeps.
        const double read = numberOfText(text, base::Held::Double).value_or(*typed);
        rec.value = kind == NumberKind::Integer ? read : fieldTypedOrHeld(field, rec, read);
        rec.valueSet = 1;
        std::array<char, 256> buffer{};
        std::copy(text.begin(), text.end(), buffer.begin());
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(text.size()), buffer.end(), ' ');
        if (kind == NumberKind::Integer)
            IntegerTextReformat(buffer);
        else if (kind == NumberKind::Real)
            RealTextReformat(buffer, format);
        else
            DoubleTextReformat(buffer, format);
        buffer.back() = '\0';
        win::SetWindowTextA(field, buffer.data());
    }
    win::SendMessageA(field, win::EM_SETMODIFY, 0, 0);
}

win::LRESULT onCreate(win::HWND field, win::WPARAM wp, win::LPARAM lp) {
    const int index = numericClassIndex(field);
    FieldRecord* rec = FieldRecordCreate(field);
    rec->smallStep = 1.0;
    rec->largeStep = 5.0;
    const win::LRESULT result =
        win::CallWindowProcA(numericEditClasses().editProcedure, field, win::WM_CREATE, wp, lp);
    std::string text = windowText(field);
    if (windowSystem().DecimalInputLocale)
        std::replace(text.begin(), text.end(), '.', fieldDecimalCharacter());
    win::SetWindowTextA(field, text.c_str());
    TextToDoubleQuiet(rec->value, text);
    rec->valueSet = text.empty() ? 0 : 1;
    win::SendMessageA(field, win::EM_SETMODIFY, 0, 0);
    if (numberKindOf(index) == NumberKind::Integer) {
        rec->maximumLength = 11;
        win::SendMessageA(field, win::EM_LIMITTEXT, 11, 0);
    }
    if (isSpinClass(index)) {
        const auto* cs = reinterpret_cast<const win::CREATESTRUCTA*>(lp);
        SpinButtonCreate(field, index, cs ? static_cast<win::DWORD>(cs->style) : 0, text);
    }
    return result;
}

// A number typed before a box took the focus becomes the field's value, its
// text left as typed: the focus comes back with the typing mark cleared, and
// what reads the field (a grid reading its cell) then reads this value.
void takeTypedValue(win::HWND field, FieldRecord& rec) {
    if (!win::SendMessageA(field, win::EM_GETMODIFY, 0, 0)) return;
    const auto value = fieldNumberOfText(windowText(field), field);
    if (!value) return;
    rec.value = *value;
    rec.valueSet = 1;
}

void onFocusGained(win::HWND field, FieldRecord& rec) {
    FieldValidationState& v = fieldValidation();
    // A field that did not give the last one's content up through a valid
    // focus change (its dialog closed with Enter, say) still must not hand
    // it to the next field: every field keeps its own.
    if (v.saveOnNextFocus == 1 || v.savedField != field) {
        v.saveOnNextFocus = 0;
        v.savedField = field;
        v.savedFieldText = windowText(field);
        v.savedFieldValue = rec.value;
    }
    rec.leftByTab = 0;
    win::SendMessageA(field, win::EM_SETMODIFY, 0, 0);
}

win::LRESULT classProcedure(int index, win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    const win::WNDPROC edit = numericEditClasses().editProcedure;
    if (msg == win::WM_CHAR) {
        const NumberKind kind = numberKindOf(index);
        const char c = static_cast<char>(wp);
        if (!fieldTakesCharacter(kind, c)) {
            BeepIfEnabled();
            return 0;
        }
        if (c == 1) {
            win::SendMessageA(h, win::EM_SETSEL, 0, -1);
            win::SendMessageA(h, win::EM_SCROLLCARET, 0, 0);
            return 0;
        }
        if (c == 'e' || (c == 'd' && kind == NumberKind::Double))
            wp = static_cast<win::WPARAM>(c - 'a' + 'A');
        return win::CallWindowProcA(edit, h, msg, wp, lp);
    }
    if (msg == win::WM_PASTE && NumericFieldPaste(h, numberKindOf(index))) return 0;
    bool handled = false;
    const win::LRESULT r = NumericEditCommon(h, msg, wp, lp, handled);
    if (handled) return r;
    if (msg == win::WM_NCDESTROY) {
        // A later window may get the same handle.
        if (fieldValidation().savedField == h) fieldValidation().savedField = nullptr;
        const win::LRESULT done = win::CallWindowProcA(edit, h, msg, wp, lp);
        FieldRecordFree(h);
        return done;
    }
    return win::CallWindowProcA(edit, h, msg, wp, lp);
}

}  // namespace

NumericEditClasses& numericEditClasses() {
    static NumericEditClasses classes;
    return classes;
}

bool& gridLayoutBusy() {
    static bool busy = false;
    return busy;
}

int numericClassIndex(win::HWND control) {
    if (!control) return -1;
    const auto atom = static_cast<win::ATOM>(win::GetClassLongA(control, win::GCW_ATOM));
    if (atom == 0) return -1;
    const auto& atoms = numericEditClasses().atoms;
    const auto at = std::find(atoms.begin(), atoms.end(), atom);
    return at == atoms.end() ? -1 : static_cast<int>(at - atoms.begin());
}

void NumericEditClassesRegister() {
    // Called when the root window opens: the first numeric field to get the
    // focus keeps its content as the last valid one.
    fieldValidation().saveOnNextFocus = 1;
    win::WNDCLASSA existing;
    if (win::GetClassInfoA(nullptr, "INTEGEREDIT", &existing)) return;
    win::HWND root = windowSystem().slots[0].frame;
    win::HWND probe = win::CreateWindowExA(0, "EDIT", " ", root ? win::WS_CHILD : win::WS_POPUP, 0,
                                           0, 0, 0, root, nullptr, nullptr, nullptr);
    if (!probe) return;
    NumericEditClasses& c = numericEditClasses();
    c.editProcedure =
        reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(probe, win::GWLP_WNDPROC));
    c.editAtom = static_cast<win::ATOM>(win::GetClassLongA(probe, win::GCW_ATOM));
    win::WNDCLASSA wc;
    wc.style = static_cast<win::UINT>(win::GetClassLongA(probe, win::GCL_STYLE));
    wc.cbClsExtra = static_cast<int>(win::GetClassLongA(probe, win::GCL_CBCLSEXTRA));
    wc.cbWndExtra = static_cast<int>(win::GetClassLongA(probe, win::GCL_CBWNDEXTRA));
    wc.hIcon = reinterpret_cast<win::HICON>(win::GetClassLongPtrA(probe, win::GCLP_HICON));
    wc.hCursor = reinterpret_cast<win::HCURSOR>(win::GetClassLongPtrA(probe, win::GCLP_HCURSOR));
    wc.hbrBackground =
        reinterpret_cast<win::HBRUSH>(win::GetClassLongPtrA(probe, win::GCLP_HBRBACKGROUND));
    win::DestroyWindow(probe);
    const win::WNDPROC procedures[] = {IntegerEditProcedure, IntegerSpinProcedure,
                                       RealEditProcedure,    RealSpinProcedure,
                                       DoubleEditProcedure,  DoubleSpinProcedure};
    for (std::size_t i = 0; i < kNumericEditClassNames.size(); ++i) {
        const std::string name(kNumericEditClassNames[i]);
        wc.lpfnWndProc = procedures[i];
        wc.lpszClassName = name.c_str();
        c.atoms[i] = win::RegisterClassA(&wc);
    }
}

win::LRESULT NumericEditCommon(win::HWND field, win::UINT message, win::WPARAM wp, win::LPARAM lp,
                               bool& handled) {
    handled = true;
    const win::WNDPROC edit = numericEditClasses().editProcedure;
    if (message == win::WM_CREATE) return onCreate(field, wp, lp);
    FieldRecord* rec = fieldRecordOf(field);
    if (!rec) {
        handled = false;
        return 0;
    }
    switch (message) {
        case win::WM_SETFOCUS:
            onFocusGained(field, *rec);
            return win::CallWindowProcA(edit, field, message, wp, lp);
        case win::WM_KEYDOWN:
            if (wp == win::VK_TAB) rec->leftByTab = 1;
            if (wp == win::VK_RETURN && !keyHeld(win::VK_CONTROL) && !keyHeld(win::VK_MENU)) {
                DialogPressDefaultButton(field);
                return 0;
            }
            return win::CallWindowProcA(edit, field, message, wp, lp);
        case win::WM_KILLFOCUS: {
            // A message box over the field's window takes the keys: the text
            // stays as typed for the user to correct, and is not taken back
            // into the window behind the box (which would open inactive).
            if (!win::IsWindowEnabled(win::GetAncestor(field, win::GA_ROOT))) {
                takeTypedValue(field, *rec);
                return win::CallWindowProcA(edit, field, message, wp, lp);
            }
            if (NumericFieldValidate(field, reinterpret_cast<win::HWND>(wp), 0)) return 0;
            const win::LRESULT r = win::CallWindowProcA(edit, field, message, wp, lp);
            // Validation may have moved things on; the record is read again.
            if (FieldRecord* now = fieldRecordOf(field))
                reformat(field, *now, numberKindOf(numericClassIndex(field)));
            return r;
        }
        default:
            handled = false;
            return 0;
    }
}

win::LRESULT IntegerEditProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(0, h, m, wp, lp);
}
win::LRESULT IntegerSpinProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(1, h, m, wp, lp);
}
win::LRESULT RealEditProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(2, h, m, wp, lp);
}
win::LRESULT RealSpinProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(3, h, m, wp, lp);
}
win::LRESULT DoubleEditProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(4, h, m, wp, lp);
}
win::LRESULT DoubleSpinProcedure(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return classProcedure(5, h, m, wp, lp);
}

std::optional<double> fieldNumberOfText(std::string_view text, NumberKind kind) {
    if (kind != NumberKind::Integer) {
        return numberOfText(text,
                            kind == NumberKind::Real ? base::Held::Single : base::Held::Double);
    }
    const auto v = numberOfText(text, base::Held::Double);
    if (!v || !wholeNumberOf(*v)) return std::nullopt;
    return v;
}

double fieldTypedOrHeld(win::HWND field, const FieldRecord& rec, double typed) {
    const int index = numericClassIndex(field);
    if (index < 0 || numberKindOf(index) == NumberKind::Integer) return typed;
    const std::string_view format =
        rec.formatText.empty() ? kDefaultRealFormat : std::string_view(rec.formatText);
    return typedOrHeld(typed, rec.value, format,
                       numberKindOf(index) == NumberKind::Real ? base::Held::Single
                                                               : base::Held::Double);
}

std::optional<double> fieldNumberOfText(std::string_view text, win::HWND field) {
    const int index = numericClassIndex(field);
    return fieldNumberOfText(text, index < 0 ? NumberKind::Real : numberKindOf(index));
}

}  // namespace tk
