#pragma once
// What the shell's dialogs share: loading, the place each dialog was last
// left, the modal and semi-modeless shows and closing.

#include <initializer_list>
#include <span>

#include "model/value_ranges.h"
#include "toolkit/core/event_queue.h"
#include "util/dialog_wrappers.h"

namespace shell {

// A dialog's screen position for the run; -1, -1 centres it.
struct DialogPosition {
    int x = -1, y = -1;
};

inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;

// Loads the dialog (once: a loaded dialog is reused) and makes it current.
void loadDialog(int id);
// Shows the current dialog modally where it was last left (the focus on
// the field given, if any), remembers where it was left and answers the
// button that closed it.
int showModal(DialogPosition& where, int focusField = 0);
// As showModal; OK while a numeric field is empty or holds text that is no
// number, or another button but Cancel while one holds text that is no
// number, is refused with a message and the dialog is shown again. The
// focus starts on the field given (one the caller refused), if any.
int showModalForNumbers(DialogPosition& where, std::initializer_list<int> numericFields,
                        int focusField = 0);
// Shows the current dialog semi-modeless where it was last left and lets its
// push buttons and field changes through as events.
void showSemiModeless(DialogPosition& where);
// Keeps the current dialog's screen position.
void rememberPosition(DialogPosition& where);
// Selects, hides and unloads the dialog.
void closeDialog(int id);
// Gives number fields of the current dialog the range their value takes in
// every editor of it (model/value_ranges.h): typing beyond it is refused.
void takeValueRange(std::span<const int> fields, const model::ValueRange& range);
void takeValueRange(std::initializer_list<int> fields, const model::ValueRange& range);
// For a number field that edits a value a grid also edits, without a range
// of its own: the value put when RANGE holds it, else the field left empty,
// as a cell shows a missing value (nothing given, which OK keeps).
void putValue(int field, float value, const model::ValueRange& range);
// Whether every field's number lies within RANGE; the first beyond it is
// refused in the words a number field refuses one beyond its range with, and
// takes the focus.
bool valuesWithinRange(std::span<const int> fields, const model::ValueRange& range);

// The next event that belongs to the dialog: the windows' expose, resize and
// close met meanwhile are taken as the main loop takes them, any other
// event of another window is dropped while an editor waits. A push button other
// than Cancel pressed while the number field the user types in holds no
// number is refused with the field's message and never returned.
int waitForDialogEvent(int dialog, tk::EventRecord& event);

}  // namespace shell
