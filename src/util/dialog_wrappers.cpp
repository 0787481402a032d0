/*
 * Connects the program's reals and logicals to the current dialog's fields, grid columns and check
 * boxes. Reals above kMissingAbove go out as empty cells or "Unknown", and empty cells come back
 * as kMissingValue. Output picks an edit format from each value's magnitude. Input checks read a
 * field's trimmed text and test it by the field's own number rules and range through keptNumber.
 * On refusal, tellRefusalKept gives the message and the focus back. firstRefusing drives every
 * fieldsHoldNumbers and fieldsRequireNumbers variant, which differ only in whether an empty field
 * is refused.
 */
#include "util/dialog_wrappers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"
#include "util/array_routines.h"
#include "util/message_boxes.h"

namespace util {

namespace {

bool missing(float v) {
    return v > kMissingAbove;
}

// Clamps n to the span's length so rows are never read past the values given. A negative n passes
// through, and the loops then run zero times.
int cut(std::size_t available, int n) {
    return std::min(n, static_cast<int>(available));
}

// Row by row: missing values leave their cells empty.
template <typename Put>
void putRows(int grid, int column, std::span<const float> v, int n, Put put) {
    n = cut(v.size(), n);
    for (int row = 1; row <= n; ++row) {
        const float x = v[static_cast<std::size_t>(row - 1)];
        if (missing(x))
            tk::GrdClearCell(grid, column, row);
        else
            put(row, x);
    }
}

bool anyMissing(std::span<const float> v, int n) {
    n = cut(v.size(), n);
    // The max with 0 keeps a negative n from forming a backward iterator range.
    return std::any_of(v.begin(), v.begin() + std::max(n, 0), missing);
}

}  // namespace

std::string_view cellRealFormat(float v) {
    const float a = std::fabs(v);
    // Zero takes F8.0 whatever its size. For example, 123.4 is above 100 and gives "(F8.2)", while
    // 0.05 falls through to the exponent form.
    if (a > 10000.0f || v == 0.0f) return "(F8.0)";
    if (a > 1000.0f) return "(F8.1)";
    if (a > 100.0f) return "(F8.2)";
    if (a > 10.0f) return "(F8.3)";
    if (a > 1.0f) return "(F8.4)";
    if (a > 0.1f) return "(F8.5)";
    return "(1PE8.1)";
}

std::string_view fieldRealFormat(float v) {
    const float a = std::fabs(v);
    // These bounds are inclusive where cellRealFormat's are strict. So exactly 10000 gives
    // "(F8.0)" in a field but "(F8.1)" in a cell.
    if (a >= 100000.0f || v == 0.0f) return "(F9.0)";
    if (a >= 10000.0f) return "(F8.0)";
    if (a >= 1000.0f) return "(F8.1)";
    if (a >= 100.0f) return "(F8.2)";
    if (a >= 10.0f) return "(F8.3)";
    if (a >= 1.0f) return "(F8.4)";
    if (a >= 0.1f) return "(F8.5)";
    return "(1PE8.1)";
}

void VRGRIDPUTREAL(int grid, int column, std::span<const float> v, int n) {
    // The bounds start reversed at plus and minus 1.0E20 so that FINDNX can narrow them.
    float low = 1.0E20f, high = -1.0E20f;
    FINDNX(v, cut(v.size(), n), low, high);
    // Either end counts. A low of -12000 gives 12000, so the whole column takes the wide format,
    // missing values included, through VRGRIDPUTREALF.
    if (std::max(high, -low) > 9999.0f) {
        VRGRIDPUTREALF(grid, column, v, n, kWideColumnFormat);
        return;
    }
    // The whole-column put is used only when no value is missing. Otherwise each row is put
    // separately so that missing rows become cleared cells.
    if (!anyMissing(v, n)) {
        tk::GrdPutReal(grid, column, v, n);
        return;
    }
    putRows(grid, column, v, n,
            [&](int row, float x) { tk::GrdPutCellReal(grid, column, row, x); });
}

void VRGRIDPUTREALF(int grid, int column, std::span<const float> v, int n,
                    std::string_view format) {
    if (!anyMissing(v, n)) {
        tk::GrdPutReal(grid, column, v, n, format);
        return;
    }
    putRows(grid, column, v, n,
            [&](int row, float x) { tk::GrdPutCellReal(grid, column, row, x, format); });
}

void VRGRIDPUTREALG(int grid, int column, std::span<const float> v, int n) {
    // Never uses the whole-column put: each cell gets the format of its own magnitude through
    // VRGRIDPUTCELLREAL.
    putRows(grid, column, v, n, [&](int row, float x) { VRGRIDPUTCELLREAL(grid, column, row, x); });
}

void VRGRIDPUTCELLREAL(int grid, int column, int row, float v) {
    tk::GrdPutCellReal(grid, column, row, v, cellRealFormat(v));
}

void VRPUTREAL(int field, float v) {
    if (missing(v))
        tk::DlgPutString(field, "Unknown");
    else
        tk::DlgPutReal(field, v, fieldRealFormat(v));
}

namespace {

// The toolkit refuses a number beyond the field's range and leaves the
// field's text, which in a dialog only hidden since its last opening is what
// was shown or typed then. Such a field is emptied instead: it reads back as
// nothing given. Answers whether the number may be put.
bool withinFieldRange(int field, double value) {
    if (tk::FieldRangeCheck(tk::currentField(field), value)) return true;
    tk::DlgPutString(field, "");
    return false;
}

}  // namespace

void putFieldInteger(int field, int value) {
    if (withinFieldRange(field, value)) tk::DlgPutInteger(field, value);
}

void putFieldReal(int field, float value, std::optional<std::string_view> format) {
    if (withinFieldRange(field, static_cast<double>(value))) tk::DlgPutReal(field, value, format);
}

void VRGRIDGETREAL(int grid, int column, std::span<float> v, int n) {
    n = cut(v.size(), n);
    for (int row = 1; row <= n; ++row)
        VRGRIDGETCELLREAL(grid, column, row, v[static_cast<std::size_t>(row - 1)]);
}

void VRGRIDGETCELLREAL(int grid, int column, int row, float& v) {
    // GrdGetCellReal is called only when InfoGridCell answers positive for the cell. Any other
    // cell gets kMissingValue without being read.
    if (tk::InfoGridCell(grid, column, row, 1) > 0)
        tk::GrdGetCellReal(grid, column, row, v);
    else
        v = kMissingValue;
}

// For example, with rows 1 and 2 filled, row 3 empty and row 4 filled, this answers 2 from the top
// and 4 from the bottom.
int VRINFOGRIDCELLS(int grid, int column, int nrows, bool fromBottom) {
    if (fromBottom) {
        for (int row = nrows; row >= 1; --row)
            if (tk::InfoGridCell(grid, column, row, 1) > 0) return row;
        return 0;
    }
    int last = 0;
    while (last < nrows && tk::InfoGridCell(grid, column, last + 1, 1) > 0)
        ++last;
    return last;
}

void PUTDLGSTRING(int field, std::string_view text, int n, const FieldPut& put) {
    // substr stops at the text's end when n exceeds its length.
    const std::string_view shown =
        n < 1 ? std::string_view(" ") : text.substr(0, static_cast<std::size_t>(n));
    if (put)
        put(field, shown);
    else
        tk::DlgPutString(field, shown);
}

namespace {

// The text of a field, without its surrounding blanks.
std::string fieldText(int field) {
    // The text is trimmed at both ends, so a field holding only blanks counts as empty.
    std::array<char, 256> text{};
    tk::DlgGetString(field, text);
    return std::string(tk::trimBoth(std::string_view(text.data(), text.size())));
}

// The number a field keeps of TEXT (an integer field's within its
// integers, a real field's within single precision), truncated when WHOLE,
// inside the field's range when it has one; nothing otherwise.
std::optional<double> keptNumber(int field, const std::string& text, bool whole) {
    const win::HWND h = tk::currentField(field);
    const std::optional<double> v = tk::fieldNumberOfText(text, h);
    if (!v) return std::nullopt;
    // Truncation comes before the range check, so 3.9 in a whole-number field with a maximum of 3
    // is kept as 3.
    const double kept = whole ? static_cast<double>(tk::TruncateToInteger(*v)) : *v;
    if (!tk::FieldRangeCheck(h, kept)) return std::nullopt;
    return kept;
}

bool isNumber(int field, const std::string& text) {
    // The field's own type decides whether the text is truncated before its range is checked.
    const bool whole = tk::FieldTypeQuery(tk::currentField(field)) == tk::FieldInteger;
    return keptNumber(field, text, whole).has_value();
}

void refuseNumber(const std::string& text) {
    WINMSG(tk::InvalidNumberText(text));
}

}  // namespace

// In the words the field itself refuses it with when it is left, its typing
// kept as typing: a step of its arrows after OK was refused still refuses
// it rather than stepping from the number it held.
void tellRefusalKept(int field) {
    tk::NumericFieldTellKept(tk::currentField(field), [](const std::string& text) { WINMSG(text); });
    // A field on a page behind another is focused with its page shown.
    tk::DlgSetField(field);
}

namespace {

template <typename EmptyRefused>
int firstRefusing(std::span<const int> fields, EmptyRefused emptyRefused) {
    for (int f : fields) {
        const std::string text = fieldText(f);
        // Empty text passes unless the predicate refuses it, and other text passes only as a
        // number. The first field that fails is reported and returned, and 0 means all passed.
        if (text.empty() ? !emptyRefused(f) : isNumber(f, text)) continue;
        tellRefusalKept(f);
        return f;
    }
    return 0;
}

}  // namespace

int fieldRefusingNumber(std::span<const int> fields, bool emptyRefused) {
    return firstRefusing(fields, [emptyRefused](int) { return emptyRefused; });
}

std::vector<int> fieldsShowingText(std::span<const int> fields) {
    std::vector<int> showing;
    for (int f : fields)
        if (!fieldText(f).empty()) showing.push_back(f);
    return showing;
}

bool fieldsHoldNumbers(std::span<const int> fields, std::span<const int> shownAtOpen) {
    // Only a field listed in shownAtOpen is refused for being empty.
    return firstRefusing(fields, [shownAtOpen](int f) {
               return std::find(shownAtOpen.begin(), shownAtOpen.end(), f) != shownAtOpen.end();
           }) == 0;
}

bool readFieldNumber(int field, float& value) {
    const std::string text = fieldText(field);
    if (text.empty() || !isNumber(field, text)) return false;
    // The check above only decides whether to read; the stored value then comes from the toolkit's
    // own DlgGetReal.
    tk::DlgGetReal(field, value);
    return true;
}

bool readFieldInteger(int field, int& value) {
    // As the field reads its text when it is left (a 3.5 is 3): OK
    // and Enter take the same number whether or not the focus moved first.
    const std::optional<double> v = keptNumber(field, fieldText(field), true);
    if (!v) return false;
    // The value is already whole and within the field's range, and the cast only changes its type.
    value = static_cast<int>(*v);
    return true;
}

bool fieldsHoldNumbers(std::initializer_list<int> fields) {
    return fieldsHoldNumbers(std::span<const int>(fields.begin(), fields.size()));
}

bool fieldsHoldNumbers(std::span<const int> fields) {
    return fieldRefusingNumber(fields, false) == 0;
}

bool focusedFieldHoldsNumber() {
    const int field = tk::DlgFocusedNumberField();
    // A field of 0 means no number field has the focus, which passes.
    return field == 0 || fieldsHoldNumbers({field});
}

bool fieldsRequireNumbers(std::initializer_list<int> fields) {
    return fieldsRequireNumbers(std::span<const int>(fields.begin(), fields.size()));
}

bool fieldsRequireNumbers(std::span<const int> fields) {
    return fieldRefusingNumber(fields, true) == 0;
}

bool gridCellHoldsNumber(int grid) {
    const int column = tk::GridInfo(grid, 4), row = tk::GridInfo(grid, 5);
    std::array<char, 256> cell{};
    tk::GrdGetCellString(grid, column, row, cell);
    const std::string text(tk::trimBoth(std::string_view(cell.data(), cell.size())));
    if (text.empty()) return true;
    tk::ToolkitState& s = tk::toolkitState();
    // The shared error number is saved and cleared before the read and restored after it. The read
    // thus leaves the error state as it found it, and kNoValueError can be seen only if this read
    // set it.
    const int before = s.LastErrorNumber;
    s.LastErrorNumber = 0;
    float value = 0.0f;
    tk::GrdGetCellReal(grid, column, row, value);
    const bool number = s.LastErrorNumber != tk::kNoValueError;
    s.LastErrorNumber = before;
    if (!number) refuseNumber(text);
    return number;
}

void DLGPUTCHECKBOXL(int field, bool checked) {
    tk::DlgPutCheckBox(field, checked ? 1 : 0);
}

bool DLGGETCHECKBOXL(int field, bool& checked) {
    int state = 0;
    tk::DlgGetCheckBox(field, state);
    // Any positive state counts as checked.
    checked = state > 0;
    return checked;
}

void SAVEFILEDLG(std::string_view text, bool& lsave, bool& lcancel) {
    constexpr int kName = 1002, kYes = 6, kNo = 7;
    // The dialog is loaded and selected first because the name and the question act on the current
    // dialog.
    tk::DlgLoad(kSaveChangesDialog);
    tk::DlgSelect(kSaveChangesDialog);
    tk::DlgPutString(kName, text);
    tk::DlgShow(-1, -1, 0, 1);
    const int button = tk::DialogInfoQuery(1);
    // Only Yes and No decide lsave. Any other answer sets lcancel and leaves lsave as the caller
    // had it.
    if (button == kYes || button == kNo) {
        lsave = button == kYes;
        lcancel = false;
    } else {
        lcancel = true;
    }
}

}  // namespace util
