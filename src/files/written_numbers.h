#pragma once
// Numbers as the text exports write them: every value in a form that the
// program's own import reads back (column_chooser.h: a word or a fixed field
// in single precision) as the value it is. A field widens rather than let
// its number touch the one before it, and takes more decimals, or the
// exponent form, rather than lose digits; a missing reading (1.0E20) is
// written as a number that reads back as the missing value.

#include <span>
#include <string>
#include <vector>

namespace files {

// The usual edit of a column: Fw.d, or 1PEw.d when `exponent`.
struct UsualEdit {
    bool exponent = false;
    int width = 0;
    int decimals = 0;
};

// The texts of one column of VALUES, all of one width. The usual edit where
// every value reads back from it; else, for the whole column, the fewest more
// decimals (up to 9 in the fixed form, 8 in the exponent form) that read
// every value back. A value that no fixed form of up to nine decimals and
// twenty characters reads back (1.0E20, 1.2E-7) is written apart in the
// exponent form. The width grows where a number would have fewer than LEAD
// blanks before it. A value that is no number is written as the edit writes
// it: nothing closer reads back.
std::vector<std::string> columnTexts(std::span<const float> values, UsualEdit usual, int lead);

// A number in a fixed field of WIDTH columns, which its reader takes with
// DECIMALS implied: the first form that reads back with a blank before it
// (F with DECIMALS, then with more decimals, then with fewer, then the
// exponent form with the most digits that fit), else the first that reads
// back filling the whole field, else the closest one with a blank.
std::string fixedField(float v, int width, int decimals);

}  // namespace files
