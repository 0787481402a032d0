#pragma once
// Dialog fields and grid columns of the current dialog as the edit dialogs
// use them: a real above 1.0E10 is missing and shows as an empty cell (or
// "Unknown" in a field), an empty cell reads back as 1.0E20, and logical
// values go in and out of check boxes.

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/missing_value.h"
#include "toolkit/dialogs/value_text.h"

namespace util {

using base::kMissingAbove;  // values above it show as missing
using base::kMissingValue;

// The edit format for a value by its magnitude: in a grid cell, in a field.
std::string_view cellRealFormat(float v);
std::string_view fieldRealFormat(float v);

// The form of a column of reals of which one passes 9999 either way: a
// tenth, as positions are shown, and as many more decimals as a value needs
// to read back as itself (the default form keeps five significant digits
// for a value those give back: a regional of 979800 mGal showed as
// 0.97980E+06).
inline constexpr std::string_view kWideColumnFormat = tk::kWideRealFormat;

// Puts v(1..n) into rows 1..n of a grid column; a missing value leaves its
// cell empty. Without missing values the column is put at once and the rows
// after n are emptied; otherwise row by row. n is cut to the values given.
// A column of which a value passes 9999 either way takes kWideColumnFormat.
void VRGRIDPUTREAL(int grid, int column, std::span<const float> v, int n);
// The same with the edit format `format` for every value.
void VRGRIDPUTREALF(int grid, int column, std::span<const float> v, int n, std::string_view format);
// Always row by row, each value in the format of its magnitude.
void VRGRIDPUTREALG(int grid, int column, std::span<const float> v, int n);
void VRGRIDPUTCELLREAL(int grid, int column, int row, float v);
// "Unknown" for a missing value, else the number in the format of its magnitude.
void VRPUTREAL(int field, float v);
// A whole number into a number field of the current dialog. One the field's
// range refuses (an axis not yet divided holds 0 divisions) leaves the field
// empty, not showing what it held when the dialog was open before: the
// field reads back as nothing given, so OK keeps the value.
void putFieldInteger(int field, int value);
// The same for a real (an angle from a file beyond the half turn either way
// that a field takes), in the toolkit's format for the field unless given.
void putFieldReal(int field, float value, std::optional<std::string_view> format = {});

// Rows 1..n of a column; an empty cell gives 1.0E20 without an error report.
void VRGRIDGETREAL(int grid, int column, std::span<float> v, int n);
void VRGRIDGETCELLREAL(int grid, int column, int row, float& v);
// The last row holding a value: from the top, the end of the unbroken run
// from row 1; from the bottom, the lowest filled row of rows 1..nrows.
int VRINFOGRIDCELLS(int grid, int column, int nrows, bool fromBottom);

// Puts text(1:n) into a field, a single blank when n is below 1, through the
// given put routine (the toolkit's DlgPutString unless another is bound).
using FieldPut = std::function<void(int field, std::string_view text)>;
void PUTDLGSTRING(int field, std::string_view text, int n, const FieldPut& put = {});

// Reads a number field of the current dialog into value when the field holds
// a number; a blank field or other text leaves value and answers false.
bool readFieldNumber(int field, float& value);
// Reads a whole-number field the same way, by the one reader of numbers from
// outside and as the field itself reads it (toward zero): a number within
// the field's own range (any an int holds when it has none), else value is
// left and the answer is false.
bool readFieldInteger(int field, int& value);
// A number is a text the reader takes whole that single precision holds
// (1E39 is none). True when every field holds a number or nothing; the
// first that holds other text is reported in a message ("Please enter a
// valid number instead of ..."), gets the focus and answers false.
bool fieldsHoldNumbers(std::initializer_list<int> fields);
bool fieldsHoldNumbers(std::span<const int> fields);
// The same for the current dialog's number field that has the focus, if
// any: a button pressed while the user types there comes with its typing.
bool focusedFieldHoldsNumber();
// The field that fieldsHoldNumbers (fieldsRequireNumbers when an empty
// field is refused too) refuses after telling the user; 0 when none.
int fieldRefusingNumber(std::span<const int> fields, bool emptyRefused);
// Says why the current dialog's number FIELD refuses what it holds, and
// gives it back the focus with its typing kept as typing.
void tellRefusalKept(int field);
// The same where an empty field is refused too ("Please enter a valid
// number"): the fields whose number the program must have.
bool fieldsRequireNumbers(std::initializer_list<int> fields);
bool fieldsRequireNumbers(std::span<const int> fields);
// The fields of `fields` that show text in the current dialog. Taken when
// an editor has put its values, they are the numbers the user sees, so one
// of them found empty at OK is a number taken away, not one never given.
std::vector<int> fieldsShowingText(std::span<const int> fields);
// fieldsHoldNumbers where a field of `shownAtOpen` found empty is refused
// too ("Please enter a valid number"): OK keeps no number the dialog no
// longer shows. A field that opened empty (a value it cannot show, or none
// yet) may stay so, and its value is kept.
bool fieldsHoldNumbers(std::span<const int> fields, std::span<const int> shownAtOpen);
// True unless the current cell of the current dialog's grid holds typing
// that gives no number; that is reported as a field's is, and the cell
// keeps the typing for correction.
bool gridCellHoldsNumber(int grid);

void DLGPUTCHECKBOXL(int field, bool checked);
// Reads a check box into `checked` and answers the same value.
bool DLGGETCHECKBOXL(int field, bool& checked);

// The library's save-changes question on the program's dialog with the name
// field 1002 and the buttons Yes (6), No (7) and Cancel (2): Yes and No give
// lsave and lcancel false; Cancel sets lcancel and leaves lsave.
void SAVEFILEDLG(std::string_view text, bool& lsave, bool& lcancel);
// The dialog SAVEFILEDLG shows: the program's "Save Changes Dialog".
inline constexpr int kSaveChangesDialog = 127;

}  // namespace util
