#pragma once
// The six window classes for typing numbers: INTEGEREDIT, REALEDIT and
// DOUBLEEDIT, and the same with an up-down control at their right edge
// (INTEGERSPIN, REALSPIN, DOUBLESPIN). They are superclasses of the
// platform's EDIT control that keep their number in the field's
// FieldRecord, let through only characters that can make up a number,
// refuse to lose the focus while their number lies outside the field's
// range, and rewrite their text when the focus leaves.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/outside_number.h"
#include "platform/controls/common_controls_api.h"
#include "platform/win_types.h"
#include "platform/window/user_api.h"

namespace tk {

struct FieldRecord;

enum class NumberKind { Integer, Real, Double };

// The classes in the order they are registered.
inline constexpr std::array<std::string_view, 6> kNumericEditClassNames{
    "INTEGEREDIT", "INTEGERSPIN", "REALEDIT", "REALSPIN", "DOUBLEEDIT", "DOUBLESPIN"};

struct NumericEditClasses {
    win::ATOM editAtom = 0;
    win::WNDPROC editProcedure = nullptr;
    std::array<win::ATOM, 6> atoms{};
    // The up-down class's own procedure, learnt from the first spin field.
    win::WNDPROC upDownProcedure = nullptr;
};
NumericEditClasses& numericEditClasses();

// Registers the six classes once per process (later calls do nothing).
void NumericEditClassesRegister();

// Index 0-5 of the control's class in kNumericEditClassNames, or -1.
int numericClassIndex(win::HWND control);
inline bool isNumericField(win::HWND control) {
    return numericClassIndex(control) >= 0;
}
inline bool isSpinClass(int index) {
    return index % 2 == 1;
}
inline NumberKind numberKindOf(int index) {
    return index < 2 ? NumberKind::Integer : index < 4 ? NumberKind::Real : NumberKind::Double;
}
// Whether a field of the kind lets the character through when typed (the
// digits, signs, the control keys it edits with, and for a real or double
// field the decimal character and the exponent's letters).
bool fieldTakesCharacter(NumberKind kind, char c);
// The number of a field's text, if the field can keep it: a real field's in
// single precision, an integer field's within the integers it holds (a
// larger one would come back cut to the largest, another number).
std::optional<double> fieldNumberOfText(std::string_view text, NumberKind kind);
// The same for a field of any class: a field that is no number field keeps
// its number as a real field does.
std::optional<double> fieldNumberOfText(std::string_view text, win::HWND field);

win::LRESULT IntegerEditProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT IntegerSpinProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT RealEditProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT RealSpinProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT DoubleEditProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT DoubleSpinProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// Creation, focus gain, key-down and focus loss shared by the six classes;
// handled is false for any other message.
win::LRESULT NumericEditCommon(win::HWND field, win::UINT message, win::WPARAM wp, win::LPARAM lp,
                               bool& handled);

// A paste into a numeric field (a dialog's or a grid's cell editor): the
// clipboard's text read as the field reads its typing. A number goes in
// written plainly (no thousands mark, the field's decimal character; an
// integer field's as a whole number). Refused with its reason: a text whose
// comma may mark decimals or thousands, a number with a fraction in an
// integer field, and any text with a character the field's typing never
// lets in. False leaves the paste to the edit control (a piece of a number
// made of what typing lets in, "-" or "1E"). KIND is the field's, or the
// column's of a grid's cell editor, whatever class edits it.
bool NumericFieldPaste(win::HWND field, NumberKind kind);

// The check made when the focus leaves a numeric field: true when the field
// refuses to let it go (the focus has then been given back).
bool NumericFieldValidate(win::HWND field, win::HWND newFocus, int force);
// Cancel pressed while a field refused its typing: the field takes back the
// last valid text it held, and no button is held back by it any more.
void NumericFieldGiveUpRefused();
// Makes the number fields of the system's dialogs (the page set-up's
// margins) fields of the numeric class, refusing as every field does.
void CommonDialogFieldsBind();
// Gives the focus back to a refused field with its whole text selected and
// shows which button Enter would press.
void NumericFieldRefocus(win::HWND target, win::HWND field, int leftByTab);
// Tells the user why the field refuses what it holds, in one box: when the
// focus would leave it, or a button or a page change is held back by it.
void NumericFieldTellRange(win::HWND field);
// The same box for a refusal the field keeps the focus through (a step of
// its arrows, a way out refused, a dialog's OK refused): afterwards the
// focus and the typing are the field's, wholly selected, and still typing.
// TELL, when given, says the words in place of the field's own box.
void NumericFieldTellKept(win::HWND field, const std::function<void(const std::string&)>& tell = {});
// The words of that box, the one wording of a number field's refusal: a
// number beyond its range (or none where the range asks for one) names the
// range in the field's own kind of number, the field by its label and the
// typing; any other typing is no valid number.
std::string NumericFieldRefusalText(win::HWND field);
// "Please enter a valid number instead of "TYPED"" (without the second part
// when nothing was typed).
std::string InvalidNumberText(std::string_view typed);
// Presses the default push button of the dialog holding the control.
void DialogPressDefaultButton(win::HWND control);

// The number a real or double field takes of typing read as TYPED: the one
// it holds when the field shows that number as TYPED (typedOrHeld), so that
// typing back what it shows changes nothing. An integer field shows all.
double fieldTypedOrHeld(win::HWND field, const FieldRecord& rec, double typed);

// The subclass procedure of a spin field's up-down control.
win::LRESULT SpinButtonProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Creates and attaches the up-down control of a spin field being created.
void SpinButtonCreate(win::HWND field, int classIndex, win::DWORD fieldStyle,
                      std::string_view initialText);
// An arrow of a spin field's up-down control was pressed: a typed text is
// taken first, the number moves by the small (delta 1) or large (delta 5)
// step within the field's range and is written back; the control's own
// delta becomes 0.
void SpinFieldStep(win::HWND buddy, win::NMUPDOWN& step);

// Set by the grid while it lays out its windows: validation lets every
// focus change through meanwhile.
bool& gridLayoutBusy();

// Binds the dialog manager's hooks to these classes.
void NumericEditHooksBind();

}  // namespace tk
