#pragma once
// The dialog-manager routines that the import dialogs of the file layer call.
// Each is a function object so that the program binds the toolkit's dialog
// manager and the tests answer as a user would. Unbound, no dialog can be
// shown and every dialog ends as if Cancel had been pressed.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace files {

struct DialogCalls {
    // Loads a dialog template and makes it current; false when it cannot.
    std::function<bool(int id)> DlgLoad;
    std::function<void(int field, int value)> DlgPutInteger;
    std::function<void(int field, std::string_view text)> DlgPutString;
    std::function<void(int field, int state)> DlgFieldState;
    std::function<void(int field, int state)> DlgPutCheckBox;
    // Shows the current dialog; a modal one returns when a button closed it.
    std::function<void(int x, int y, int focusField, int showType)> DlgShow;
    std::function<int(int selector)> DialogInfoQuery;
    std::function<void(int field, int& value)> DlgGetInteger;
    std::function<void(int field, int& state)> DlgGetCheckBox;
    // A list field's options, the one selected from 1; and which is selected.
    std::function<void(int field, std::span<const std::string> options, int selected)> DlgPutMenu;
    std::function<void(int field, int& selected)> DlgGetMenu;
    std::function<void()> DlgHide;
    // While the current dialog is shown modally, each change of one of its
    // lists calls the handler with the list's field, the routines above
    // acting on the dialog the user sees; an empty handler ends it.
    std::function<void(std::function<void(int field)>)> DlgOnListChange;
    // 0 when every field holds a number; else the first that does not, an
    // emptied one too, refused with its message: the dialog shown again
    // gives it the focus with its typing.
    std::function<int(std::span<const int> fields)> FieldRefusingNumber;
};

DialogCalls& dialogCalls();
void resetDialogCalls();

// Field states and show types of the dialog manager.
inline constexpr int kFieldEnabled = 1;
inline constexpr int kFieldHidden = 3;
inline constexpr int kShowModal = 1;
inline constexpr int kButtonOk = 1;

// The put routine that util::PUTDLGSTRING goes through for the file layer's
// dialogs: the bound DlgPutString, nothing while it is unbound.
void putDialogString(int field, std::string_view text);

// Shows the loaded dialog modally and answers the button that closed it
// (0 when no dialog could be shown).
int showModalDialog(int x, int y, int focusField = 0);
// The same for a dialog of number questions: OK with one of FIELDS empty or
// holding no number is refused as every number question refuses it, and
// the dialog is shown again for the user to put it right.
int showModalForNumbers(int x, int y, std::span<const int> fields);

}  // namespace files
