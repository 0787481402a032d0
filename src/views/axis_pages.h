#pragma once
// The axis pages of the View Properties dialogs: one page edits one half of
// a graph's axis record (start, step, major and minor divisions) with the
// axis title and the title's height and offset, each length shown in inches
// and in centimetres. The unit choice decides which of each pair is edited.

#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "util/axis_record.h"

namespace views {

using AxisTitle = base::FixedString<40>;

inline constexpr float kCentimetresPerInch = 2.54f;

// The fields of a page (the map's older dialog names them one by one).
struct AxisPageFields {
    int start = 0, step = 0, title = 0;
    int heightInch = 0, heightCm = 0, offsetInch = 0, offsetCm = 0;
    int major = 0, minor = 0;
};
// The fields every page of the program's dialogs has.
AxisPageFields standardPageFields();

// The number fields of a view dialog and of each of its pages that show a
// number, taken when the dialog is filled: one of them found empty at Apply
// or OK is a number the user took away, not one never given.
struct ShownNumbers {
    std::vector<int> dialog;
    std::vector<std::vector<int>> pages;  // in the order of the pages given
};
ShownNumbers axisNumbersShowing(int dialog, std::span<const int> pages);

// Whether the view dialog's own number fields (name size, line width) and
// the number fields of each page hold numbers, each refusal said as the
// field says it; a number shown and emptied is refused too, as it cannot be
// kept unseen.
bool axisDialogHoldsNumbers(int dialog, std::span<const int> pages, const ShownNumbers& shown);

// Writes a length of INCHES (a title height or offset, the name size) into
// a field of the selected dialog, in centimetres when CM; every length field
// is written by it, and remembers the length its text stands for.
void putLength(int field, float inches, bool cm);
// Reads a length field (centimetres when CM) into INCHES: while the field
// shows the text it was written with, the length that text stood for,
// whatever the unit: read back through centimetres, a length nobody
// touched moved by rounding (0.12 inch, shown as 0.3048 cm, came back as
// 0.11999999). False, leaving INCHES, when the field holds no number.
bool readLength(int field, float& inches, bool cm);
// Reads INCHES from the field of an inch and centimetre pair that the unit
// chosen edits (the inch field when FROMINCHES) and writes the other field
// from it; false, changing neither, when the field holds no number.
bool readLengthPair(int inchField, int cmField, float& inches, bool fromInches);

// The name size of the selected dialog in inches and centimetres.
void putNameSize();

// The format of start and step chosen by the size of the step.
std::string_view axisNumberFormat(float step);

// Fills a page from the x (or y) half of a record: a linear axis with its
// start and step, a logarithmic one with the value at its first decade.
void fillAxisPage(int page, const AxisPageFields& f, const util::AxisRecord& axis, bool x,
                  const AxisTitle& title, float height, float offset);
// Reads a page back; the lengths come from the fields of the chosen unit and
// the fields of the other unit are brought in line. A log axis is read as
// its decades when `logarithmic`.
void readAxisPage(int page, const AxisPageFields& f, util::AxisRecord& axis, bool x,
                  AxisTitle& title, float& height, float& offset, bool inches, bool logarithmic);
// Enables the inch or the centimetre fields of a page.
void setPageUnits(int page, int heightInch, int offsetInch, int heightCm, int offsetCm,
                  bool inches);
// Enables the inch or the centimetre field of a dialog and checks its radio button.
void setDialogUnits(int dialog, int inchField, int inchRadio, int cmField, int cmRadio,
                    bool inches);
// The unit (inches when true) the radio buttons of a view dialog choose, or
// the `current` one while a length field of it, on the dialog or one of its
// pages, holds the focus: the caller puts the buttons back by setting the
// unit. Leaves the dialog selected.
bool chosenUnit(int dialog, std::span<const int> pages, bool current);

// The page routines by their own names: the standard fields, start and step
// by the step's size.
void PUTLINAXISX(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset);
void PUTLINAXISY(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset);
void GETLINAXISX(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches);
void GETLINAXISY(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches);
void PUTLOGAXISX(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset);
void PUTLOGAXISY(int page, const util::AxisRecord& axis, const AxisTitle& title, float height,
                 float offset);
void GETLOGAXISX(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches);
void GETLOGAXISY(int page, util::AxisRecord& axis, AxisTitle& title, float& height, float& offset,
                 bool inches);
void INCHORCMAX(int page, bool inches);
// The title of a page shown and not offered for editing: the graph draws
// a title of its own there.
void fixPageTitle(int page);
void INCHORCM(int dialog, bool inches);

}  // namespace views
