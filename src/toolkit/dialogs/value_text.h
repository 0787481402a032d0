#pragma once
// How dialog fields and grid cells show numbers as text and read them back.
// The writers leave a result ready for the window system: the field without
// its leading blanks, a NUL, then blanks to the end of the caller's buffer.
// The readers never report an error and never change the toolkit's error
// state: unreadable text reads as 0. A text may be NUL-terminated (from a
// window) or blank-padded (from a record); reading stops at the first NUL or,
// without one, at the last non-blank character.

#include <optional>
#include <span>
#include <string_view>

#include "base/fortran_format.h"
#include "base/outside_number.h"
#include "base/sheet_cells.h"

namespace tk {

// The format texts used when a field, spin control or grid column has none.
inline constexpr std::string_view kDefaultRealFormat = "(G15.5E2)";
// The form of a column of wide numbers (positions, absolute gravity): a
// tenth at least, never five significant digits of the number.
inline constexpr std::string_view kWideRealFormat = "(F11.1)";
inline constexpr std::string_view kDefaultIntegerFormat = "(I11)";
// The integer put routines of the grid write into a field this wide.
inline constexpr std::string_view kGridIntegerPutFormat = "(I100)";

// A value too wide for its field leaves the field's asterisks, without a
// report, unless the overflow asks for a field as wide as the value needs
// (what a field or cell shows). An unusable format or a buffer shorter than
// the field leaves "**********" ("***********" for integers), cut to the
// buffer, and reports error 18. Widened, the default format
// (kDefaultRealFormat, the form of a field or column without one of its
// own) gives a single-precision number (yyrea2st) five significant digits
// and as many more as it needs to read back as itself; the wide form
// (kWideRealFormat) gives it a tenth and as many more decimals as it needs
// to read back as itself.
void yydbl2st(double value, std::span<char> text, std::string_view format,
              base::Overflow overflow = base::Overflow::Asterisks);
void yyrea2st(float value, std::span<char> text, std::string_view format,
              base::Overflow overflow = base::Overflow::Asterisks);
void yyint2st(int value, std::span<char> text);

// A number truncated toward zero, held at the ends of the integer range (and
// 0 for NaN): every integer the dialogs take from a double goes through it.
int TruncateToInteger(double value);
// The whole number an integer field or cell keeps of a number read from its
// text, toward zero; nothing beyond the integers (held at their end, it
// would come back as another number). The number is read in double
// precision, which holds every integer: single precision would make
// 16777217 the 16777216 beside it.
std::optional<int> wholeNumberOf(double value);

// The number a field's or cell's text holds, read by the one reader of a
// user's text (base/sheet_cells.h) as typed text, written plainly: the text
// up to its first NUL (else up to its last non-blank), its decimal mark
// the one the fields show or take where that is a comma, else the one the
// text shows ("10,5", "1,002.50"); a comma that may mark decimals or
// thousands ("50,000") makes no number there. Nothing for a text that is no number ("", "-", "E5", "12 34",
// "12-3", the station label "250-001", "1.0+100", "1Q5", and "2.5D-2" where
// HELD is single), NaN, an infinity, or a number HELD cannot keep.
std::optional<double> numberOfText(std::string_view text, base::Held held);
// The same reading, with what the text was when it gives no number: a
// number HELD cannot keep is told from a text that is no number at all.
// WRITTEN is Saved for a word of a file the toolkit wrote itself, which may
// hold an exponent beyond 99 without its letter ("1.0+100").
base::OutsideWord wordOfText(std::string_view text, base::Held held,
                             base::Written written = base::Written::Typed);

// The same reading, with the reason a text that may be read two ways is
// no number.
base::UserNumber userNumberOfText(std::string_view text, base::Held held,
                                  base::Written written = base::Written::Typed);
// The decimal character a field takes typed: the point, or the locale's
// where the program asks for it.
char fieldDecimalCharacter();
// The decimal mark every field's text is read with where fields show or
// take a decimal comma; none where the text itself tells.
std::optional<base::DecimalMark> fieldDecimalMark();

// Whether single precision holds the number (base::holds): a real field or
// cell cannot hold any other number, so its text is then no number there.
bool fitsSinglePrecision(double value);

// Whether a field or cell that keeps its number as HELD takes VALUE within
// its range from MINIMUM to MAXIMUM (every number when MINIMUM > MAXIMUM,
// which is no range): the one rule of every field and cell. A real one keeps
// the number and the range's ends in single precision, so that the text it
// shows of an end (0.7, there 0.699999988) is that end, though a little
// beyond it in double precision.
bool numberWithinRange(double value, double minimum, double maximum, base::Held held);

// The state of a check box a word of a paste or a file gives: 1 for Yes, Y,
// True or 1, 0 for No, N, False, 0 or a blank word (any case, blanks around
// not counted); nothing for any other word, which marks neither.
std::optional<int> checkStateOfWord(std::string_view word);

void TextToDoubleQuiet(double& value, std::string_view text);
// ok = 1 when the text was a number (numberOfText in double precision),
// else 0 (and value 0).
void TextToDoubleChecked(double& value, int& ok, std::string_view text);
void TextToRealQuiet(float& value, std::string_view text);
// Read as every integer text is, in double precision, then truncated toward
// zero (saturated at the ends of the integer range).
void TextToIntegerQuiet(int& value, std::string_view text);

// The number a real or double field takes of typing that reads as TYPED:
// HELD, the number it holds, when its text written with FORMAT reads as
// TYPED too (the user typed back what the field shows, and the digits its
// format leaves out are not the user's to lose); TYPED otherwise.
double typedOrHeld(double typed, double held, std::string_view format, base::Held precision);

// Read the text, write it back with the format and left-justify it, quietly.
void IntegerTextReformat(std::span<char> text);
void RealTextReformat(std::span<char> text, std::string_view format);
void DoubleTextReformat(std::span<char> text, std::string_view format);

}  // namespace tk
