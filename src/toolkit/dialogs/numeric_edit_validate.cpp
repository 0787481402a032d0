// Whether a numeric field lets the focus go, giving the focus back to a
// refused field, and pressing a dialog's default button from a field.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "base/fortran_format.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {
namespace {

bool classIs(win::HWND h, const char* wanted) {
    if (!h) return false;
    char name[64] = {};
    win::GetClassNameA(h, name, sizeof name);
    for (const char* a = name; *a || *wanted; ++a, ++wanted)
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*wanted)))
            return false;
    return true;
}

bool isButton(win::HWND h) {
    return classIs(h, "BUTTON");
}
bool isTabControl(win::HWND h) {
    return classIs(h, "SysTabControl32");
}
bool isDialog(win::HWND h) {
    return classIs(h, "#32770");
}

bool isPushButton(win::HWND h) {
    if (!isButton(h)) return false;
    const auto type = win::GetWindowLongA(h, win::GWL_STYLE) & 0xF;
    return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

bool isRootWindow(win::HWND h) {
    const WindowSlot& root = windowSystem().slots[0];
    return h && (h == root.frame || h == root.client);
}

void setButtonStyle(win::HWND button, win::DWORD style) {
    win::SendMessageA(button, win::BM_SETSTYLE, style, win::TRUE);
}

bool refuses(win::HWND field, win::HWND newFocus, int force, const FieldRecord& rec) {
    char buffer[256] = {};
    win::GetWindowTextA(field, buffer, sizeof buffer);
    const std::string text = buffer;
    // Blanks left in place of a number (pasted, or what was around it kept)
    // are the number taken away, as Delete takes it: every read of the field
    // or cell finds no number there, so leaving it is no refusal of its own.
    if (isBlankText(text)) return rec.valueSet == 1 && rec.hasRange();
    const auto v = numberOfText(text, base::Held::Double);
    if (v && rec.hasRange()) return !FieldRangeCheck(field, *v);
    // A real field keeps its number in single precision: a number beyond it
    // would come back as infinity, so it is as unreadable as "1.2.3"; so is
    // a number that a grid's cell, edited here, does not show as itself.
    const auto& cellTakes = dialogPartHooks().cellTakesNumber;
    const bool held = v && fieldNumberOfText(text, field) && (!cellTakes || cellTakes(field, *v));
    return !held && (newFocus != field || force == 1);
}

bool validationBusy = false;

// Whether the focus passes from a grid's cell editor to the grid itself
// (the editor closed or laid out again): no way out the user took.
bool withinOwnGrid(win::HWND field, win::HWND newFocus) {
    const GridRecord* g = gridOfEditor(field);
    return g && g->window && (newFocus == g->window || win::IsChild(g->window, newFocus));
}

// Whether the focus leaving FIELD for NEWFOCUS is a way out whose refusal
// the field itself tells. A click on a push button or a tab is told by the
// click (the button held back, the page kept), so the user hears it once;
// Tab onto them clicks nothing. A grid's cell editor is left for another
// cell, a header or a scroll through the grid, which asks with FORCE 1. A
// drop-down list pressed opens only once it has the focus, so its press is
// told like a Tab onto it.
// The dialog's own Tab handling moves the focus without the field seeing
// the key: the key held down tells it too.
bool leftByTab(const FieldRecord& rec) { return rec.leftByTab == 1 || win::GetKeyState(win::VK_TAB) < 0; }

bool exitTellsRefusal(win::HWND field, win::HWND newFocus, int force, const FieldRecord& rec) {
    if (!newFocus || newFocus == field ||
        (force != 1 && withinOwnGrid(field, newFocus)))
        return false;
    return leftByTab(rec) || !(isPushButton(newFocus) || isTabControl(newFocus));
}

}  // namespace

// The box's coming and going passes the focus through the field again, or
// leaves it with the control whose click was refused: the focus and the
// typing go back to the field, wholly selected, as the refusal left them.
void NumericFieldTellKept(win::HWND field, const std::function<void(const std::string&)>& tell) {
    const win::LRESULT typed = win::SendMessageA(field, win::EM_GETMODIFY, 0, 0);
    if (tell)
        tell(NumericFieldRefusalText(field));
    else
        NumericFieldTellRange(field);
    if (!win::IsWindow(field)) return;
    if (win::GetFocus() != field) win::SetFocus(field);
    win::SendMessageA(field, win::EM_SETMODIFY, static_cast<win::WPARAM>(typed), 0);
    win::SendMessageA(field, win::EM_SETSEL, 0, -1);
}

bool NumericFieldValidate(win::HWND field, win::HWND newFocus, int force) {
    if (validationBusy || gridLayoutBusy()) return false;
    if (!isNumericField(field)) return false;
    if (isRootWindow(newFocus)) return false;
    // A field the user cannot see (its dialog hidden by Cancel or Escape)
    // cannot be corrected, so it lets the focus go.
    if (!win::IsWindowVisible(field)) return false;
    FieldRecord* rec = fieldRecordOf(field);
    if (!rec) return false;
    FieldValidationState& v = fieldValidation();
    // Nor can a greyed one, which the keys have left for good: typing it
    // refused gives way to the number it held before, so that no read of
    // the field finds what was refused.
    if (!win::IsWindowEnabled(field)) {
        if (newFocus != field && v.savedField == field && refuses(field, newFocus, 1, *rec)) {
            win::SetWindowTextA(field, v.savedFieldText.c_str());
            rec->value = v.savedFieldValue;
            v.saveOnNextFocus = 1;
        }
        if (v.invalidField == field) v.invalidField = nullptr;
        if (v.tabInvalidField == field) v.tabInvalidField = nullptr;
        return false;
    }
    v.tabInvalidField = nullptr;
    if (newFocus != field) {
        v.invalidField = nullptr;
        // Cancel is the way back when pressed; Tab or Shift+Tab onto it is a
        // way out like any other.
        if (!leftByTab(*rec) && isButton(newFocus)) {
            if (isPushButton(newFocus) && win::GetDlgCtrlID(newFocus) == win::IDCANCEL)
                v.invalidField = field;
        } else if (isTabControl(newFocus)) {
            v.tabInvalidField = field;
        }
    }
    const bool refused = refuses(field, newFocus, force, *rec);
    // Cancel's click settles the refusal itself, by putting the field's
    // last valid text back: the focus may go to it, and the field stays
    // remembered until the click. Any other push button leaves the field
    // its focus and its typing (leaving would rewrite the text as the 0
    // it reads as), and its click comes with the focus still in the field.
    const bool rejected = refused && !v.invalidField;
    if (rejected) {
        const bool tell = exitTellsRefusal(field, newFocus, force, *rec);
        validationBusy = true;
        NumericFieldRefocus(newFocus, field, rec->leftByTab);
        if (tell) NumericFieldTellKept(field);
        validationBusy = false;
    }
    if (!refused && newFocus != field) {
        v.invalidField = nullptr;
        v.tabInvalidField = nullptr;
        v.saveOnNextFocus = 1;
    }
    return rejected;
}

void NumericFieldRefocus(win::HWND target, win::HWND field, int leftByTab) {
    // Taking the focus into a hidden dialog would activate it behind the
    // window the user is in, which takes the focus back: the two would pass
    // it to and fro for ever.
    if (!win::IsWindowVisible(field)) return;
    if (target != field) BeepIfEnabled();
    // Gaining the focus clears the typed mark; the refused text is still
    // the user's typing, which the reads of the field must not take for
    // the number it held before.
    const win::LRESULT typed = win::SendMessageA(field, win::EM_GETMODIFY, 0, 0);
    win::SetFocus(field);
    win::SendMessageA(field, win::EM_SETMODIFY, static_cast<win::WPARAM>(typed), 0);
    win::SendMessageA(field, win::EM_SETSEL, 0, -1);
    if (!isPushButton(target)) return;
    const auto answer = win::SendMessageA(win::GetParent(target), win::DM_GETDEFID, 0, 0);
    const int d = win::LOWORD(static_cast<win::DWORD>(answer));
    if (d == win::GetDlgCtrlID(target)) return;
    // Show which button Enter presses while the focus stays in the field.
    setButtonStyle(target, leftByTab == 1 ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON);
    if (d != 0)
        if (win::HWND other = win::GetDlgItem(win::GetParent(target), d))
            setButtonStyle(other, leftByTab == 1 ? win::BS_PUSHBUTTON : win::BS_DEFPUSHBUTTON);
}

void DialogPressDefaultButton(win::HWND control) {
    win::HWND d = win::GetParent(control);
    while (d && !isDialog(d))
        d = win::GetParent(d);
    if (!d) return;
    const auto answer = static_cast<win::DWORD>(win::SendMessageA(d, win::DM_GETDEFID, 0, 0));
    int id = win::HIWORD(answer) == win::DC_HASDEFID ? win::LOWORD(answer) : win::IDOK;
    // Nested dialogs (tab pages, embedded dialogs) send to the outermost.
    while ((win::GetWindowLongA(d, win::GWL_STYLE) & win::WS_CHILD) && isDialog(win::GetParent(d)))
        d = win::GetParent(d);
    win::HWND button = win::GetDlgItem(d, id & 0xFFFF);
    if (button && !win::IsWindowEnabled(button)) return;
    win::SendMessageA(d, win::WM_COMMAND, win::MAKEWPARAM(static_cast<win::WORD>(id & 0xFFFF), 0),
                      reinterpret_cast<win::LPARAM>(button));
}

namespace {

// A static's text without its access-key mark and closing colon.
std::string staticText(win::HWND label) {
    char buffer[256] = {};
    win::GetWindowTextA(label, buffer, sizeof buffer);
    std::string text;
    for (const char* c = buffer; *c; ++c)
        if (*c != '&') text += *c;
    text = std::string(trimBoth(text));
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The unit a field shows after it ("inch", "cm"): one lower-case word.
std::string unitAfter(win::HWND field) {
    win::HWND after = win::GetWindow(field, win::GW_HWNDNEXT);
    if (!classIs(after, "STATIC")) return {};
    const std::string text = staticText(after);
    const bool word = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c));
    });
    return word ? text : std::string();
}

// The label the dialog shows before the field (its name for the user);
// empty when none. Fields of one length in two units share the name
// before the first of them ("Label size: [ ] inch [ ] cm"), each with its
// unit, so the unit of the field before is never taken for a name.
std::string fieldLabel(win::HWND field) {
    win::HWND before = win::GetWindow(field, win::GW_HWNDPREV);
    bool unitsInRow = !unitAfter(field).empty() &&
                      isNumericField(win::GetWindow(win::GetWindow(field, win::GW_HWNDNEXT),
                                                    win::GW_HWNDNEXT));
    for (win::HWND f = win::GetWindow(before, win::GW_HWNDPREV);
         isNumericField(f) && !unitAfter(f).empty(); f = win::GetWindow(before, win::GW_HWNDPREV)) {
        before = win::GetWindow(f, win::GW_HWNDPREV);
        unitsInRow = true;
    }
    if (!classIs(before, "STATIC")) return {};
    const std::string name = staticText(before);
    return unitsInRow && !name.empty() ? name + " (" + unitAfter(field) + ")" : name;
}

// A bound of the field's range as the field itself shows numbers: an
// integer field's whole, a real field's in single precision.
std::string boundText(double bound, NumberKind kind) {
    switch (kind) {
        case NumberKind::Integer:
            return std::to_string(static_cast<long long>(bound));
        case NumberKind::Real:
            return base::shortestReal(static_cast<float>(bound));
        case NumberKind::Double:
            break;
    }
    return base::shortestDouble(bound);
}

}  // namespace

std::string InvalidNumberText(std::string_view typed) {
    const std::string_view t = trimBoth(typed);
    return t.empty() ? std::string("Please enter a valid number")
                     : "Please enter a valid number instead of \"" + std::string(t) + "\"";
}

namespace {

// What the field holds, without its surrounding blanks.
std::string typedText(win::HWND field) {
    char buffer[256] = {};
    win::GetWindowTextA(field, buffer, sizeof buffer);
    return std::string(trimBoth(std::string_view(buffer)));
}

// A number beyond the field's range, or no number where the field's range
// asks for one: what the range tells.
bool beyondRange(win::HWND field, const FieldRecord& rec, const std::string& typed) {
    if (!rec.hasRange()) return false;
    if (typed.empty()) return true;
    const auto v = numberOfText(typed, base::Held::Double);
    return v && !FieldRangeCheck(field, *v);
}

// The range of the column whose cell a grid's editor edits, when it has one
// and the typing is a number beyond it: told as a field tells its own.
std::optional<std::pair<double, double>> cellRangeRefused(win::HWND editor,
                                                           const std::string& typed) {
    const GridRecord* g = gridOfEditor(editor);
    if (!g) return std::nullopt;
    const GridColumnSettings& s = gridColumn(*g, g->currentColumn).settings;
    const auto v = numberOfText(typed, base::Held::Double);
    if (!v || s.minimum > s.maximum || (*v >= s.minimum && *v <= s.maximum)) return std::nullopt;
    return std::pair{s.minimum, s.maximum};
}

}  // namespace

std::string NumericFieldRefusalText(win::HWND field) {
    const std::string typed = typedText(field);
    const int index = numericClassIndex(field);
    const NumberKind kind = index >= 0 ? numberKindOf(index) : NumberKind::Real;
    if (const auto range = cellRangeRefused(field, typed))
        return "Please enter a number from " + boundText(range->first, kind) + " to " +
               boundText(range->second, kind) + " instead of \"" + typed + "\"";
    const FieldRecord* rec = fieldRecordOf(field);
    if (!rec || !beyondRange(field, *rec, typed)) return InvalidNumberText(typed);
    // As a cell of the same value says it, with the field's name.
    std::string text = "Please enter a number from " + boundText(rec->minimum, kind) + " to " +
                       boundText(rec->maximum, kind);
    if (const std::string label = fieldLabel(field); !label.empty()) text += " for " + label;
    if (!typed.empty()) text += " instead of \"" + typed + "\"";
    return text;
}

void NumericFieldTellRange(win::HWND field) {
    const FieldRecord* rec = fieldRecordOf(field);
    if (!rec) return;
    const std::string typed = typedText(field);
    const bool range = beyondRange(field, *rec, typed) || cellRangeRefused(field, typed);
    win::MessageBoxA(win::GetAncestor(field, win::GA_ROOT), NumericFieldRefusalText(field).c_str(),
                     range ? "Number Out of Range" : "Invalid Number",
                     win::MB_TASKMODAL | win::MB_ICONWARNING);
}

void NumericFieldGiveUpRefused() {
    FieldValidationState& v = fieldValidation();
    if (!v.invalidField) return;
    win::SetWindowTextA(v.invalidField, v.savedFieldText.c_str());
    if (FieldRecord* r = fieldRecordOf(v.invalidField)) r->value = v.savedFieldValue;
    v.saveOnNextFocus = 1;
    v.invalidField = nullptr;
}

void NumericEditHooksBind() {
    DialogPartHooks& h = dialogPartHooks();
    h.numericEditClassesRegister = NumericEditClassesRegister;
    h.numericFieldRefuses = NumericFieldValidate;
    h.pressDefaultButton = DialogPressDefaultButton;
    h.numericFieldRefocus = NumericFieldRefocus;
    h.numericFieldTellRange = NumericFieldTellRange;
    CommonDialogFieldsBind();
}

}  // namespace tk
