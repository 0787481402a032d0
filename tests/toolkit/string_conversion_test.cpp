/*
 * Tests the string routines. Numbers are written into a fixed-width string under Fortran-style
 * formats, and integers and reals are parsed from text. Other routines justify text, read a list
 * word by word, change case, find blank ranges and search without regard to case. Failures are
 * reported through toolkitState's LastErrorNumber and LastErrorRoutine rather than by return
 * value, and many tests clear the number before each case so an earlier case's error is not read
 * as the current one's. The state is reset before and after every test so separator settings
 * cannot leak between tests.
 */
#include "toolkit/core/string_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/core/toolkit_state.h"

namespace tk {
namespace {

class StringConversion : public ::testing::Test {
  protected:
    // The decimal separator fields live in the shared state, so a test that changes them must not
    // affect the next.
    void SetUp() override { toolkitState().reset(); }
    void TearDown() override { toolkitState().reset(); }

    static int lastError() { return toolkitState().LastErrorNumber; }
    static std::string lastRoutine() { return toolkitState().LastErrorRoutine; }
    static void clearError() { toolkitState().LastErrorNumber = 0; }
};

TEST_F(StringConversion, IntegerToStringWritesFromPositionOneAndBlanksTheRest) {
    // The text starts as '#' characters so that the blanking of everything after the field can be
    // seen.
    std::string text(8, '#');
    IntegerToString(-5, text, "(I3)");
    EXPECT_EQ(text, " -5     ");
    // I2.2 asks for at least two digits, so 7 is written as 07.
    IntegerToString(7, text, "(I2.2)");
    EXPECT_EQ(text, "07      ");
    IntegerToString(123, text, "(i4)");
    EXPECT_EQ(text, " 123    ");
    EXPECT_EQ(lastError(), 0);
}

TEST_F(StringConversion, FormattingFailuresGiveTenAsterisksAndError18) {
    struct Case {
        int width;
        const char* format;
        const char* text;
    };
    // 12345 needs five digits, one more than I4 gives. The failure fills ten asterisks, cut to the
    // text when it is shorter, as with width 3, and padded with blanks when it is longer, as with
    // width 12.
    const Case cases[] = {
        {8, "(I4)", "********"},                             // value does not fit: cut to the text
        {12, "(I4)", "**********  "},   {3, "(I4)", "***"},  // text shorter than the field
        {12, "(F8.2)", "**********  "},                      // wrong kind for an integer
        {12, "(I4", "**********  "},                         // unusable format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        clearError();
        std::string text(static_cast<std::size_t>(c.width), ' ');
        IntegerToString(12345, text, c.format);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(lastError(), kNumericToStringError);
        EXPECT_EQ(lastRoutine(), "IntegerToString");
    }
}

TEST_F(StringConversion, RealAndDoubleToString) {
    std::string text(10, ' ');
    RealToStr(1.5f, text, "(F8.3)");
    EXPECT_EQ(text, "   1.500  ");
    DoubleToStr(1234.0, text, "(1PE8.1)");
    EXPECT_EQ(text, " 1.2E+03  ");
    EXPECT_EQ(lastError(), 0);
    // 1e20 has too many digits for F8.2, so the whole text becomes asterisks and RealToStr is
    // named as the failing routine.
    RealToStr(1.0e20f, text, "(F8.2)");
    EXPECT_EQ(text, "**********");
    EXPECT_EQ(lastError(), kNumericToStringError);
    EXPECT_EQ(lastRoutine(), "RealToStr");
    DoubleToStr(1.0, text, "(I5)");
    EXPECT_EQ(lastRoutine(), "DoubleToStr");

    // The decimal separator replaces the point in mode 1 only.
    toolkitState().DecimalSeparator = ',';
    // A comma is set as the separator, but with mode still 0 the point is written.
    DoubleToStr(-3.14159, text, "(F8.2)");
    EXPECT_EQ(text, "   -3.14  ");
    toolkitState().DecimalSeparatorMode = 1;
    DoubleToStr(-3.14159, text, "(F8.2)");
    EXPECT_EQ(text, "   -3,14  ");
}

TEST_F(StringConversion, JustifyString) {
    struct Case {
        const char* before;
        const char* mode;
        const char* after;
    };
    // The L, R and C modes give left, right and centred text. A mode that is neither left nor
    // right, such as x, centres. Centring AB in 7 places splits the 5 blanks into 2 on the left
    // and 3 on the right.
    const Case cases[] = {
        {"   AB CD  ", "L", "AB CD     "},
        {"   AB CD  ", "l", "AB CD     "},
        {"   AB CD  ", "R", "     AB CD"},
        {"AB     ", "C", "  AB   "},       // the odd blank goes to the right
        {"AB     ", "center", "     AB"},  // "center" holds an r
        {" ABCDE  ", "x", " ABCDE  "},     // already centred
        {"ABC", "R", "ABC"},               // fills the text
        {"     ", "L", "     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.mode);
        std::string text = c.before;
        JustifyString(text, c.mode);
        EXPECT_EQ(text, c.after);
    }
}

TEST_F(StringConversion, StrToInteger) {
    struct Case {
        const char* text;
        int value;
        int error;
    };
    // Only the first word is read, so 42 from "42   17". The accepted range is plus or minus
    // 2147483647, so -2147483648 is rejected as well. The 11-digit "00000000001" is rejected
    // despite its small value. A lone minus gives 0 without an error.
    const Case cases[] = {
        {"42   17", 42, 0},
        {"  +7 ", 7, 0},
        {"-", 0, 0},
        {"-2147483647", -2147483647, 0},
        {"2147483647", 2147483647, 0},
        {"2147483648", 0, kNumberTooLarge},
        {"-2147483648", 0, kNumberTooLarge},
        {"3000000000", 0, kNumberTooLarge},
        {"00000000001", 0, kNumberTooLarge},
        {"12a", 0, kInvalidCharacter},
        {"1.0", 0, kInvalidCharacter},
        {"    ", 0, kNoSubstring},
        {"", 0, kNoSubstring},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clearError();
        int value = 99;
        // value starts at 99, so each case also shows that the result is overwritten with 0 on
        // failure.
        StrToInteger(c.text, value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(lastError(), c.error);
        if (c.error != 0) {
            EXPECT_EQ(lastRoutine(), "StrToInteger");
        }
    }
}

// Shared by the double and single precision tests; the value is a double and is cast down for the
// single precision checks.
struct RealCase {
    const char* text;
    double value;
    int error;
};

TEST_F(StringConversion, StrToRealDouble) {
    // Besides E and e, D and d mark an exponent. A bare sign followed by three digits works as one
    // too, so "1.0+100" is 1e100, while "1.5+3" and "2.5-003" are rejected. Underflow such as
    // 1E-400 gives 0 without an error. An exponent that would pass the double range is an error.
    // Text after the first word is ignored.
    const RealCase cases[] = {
        {"1.5E3", 1500.0, 0},
        {"150e3", 1.5e5, 0},
        {"2.5D-2", 0.025, 0},
        {"2.5d-2", 0.025, 0},
        {"1,5", 1.5, 0},
        {"1.0+100", 1.0e100, 0},
        {"2.5-103", 2.5e-103, 0},
        {"2.5-003", 0.0, kInvalidCharacter},  // a label such as 250-001, not 0.25
        {" -.5  rest", -0.5, 0},
        {"0E999", 0.0, 0},
        {"E5", 0.0, 0},
        {"1E-400", 0.0, 0},
        {"0.3", 0.3, 0},  // correctly rounded, not summed digit by digit
        {"1.2.3", 0.0, kTwoDecimalPoints},
        {"1.5E2.0", 0.0, kInvalidCharacter},
        {"15E2.0", 0.0, kInvalidCharacter},
        {"12x", 0.0, kInvalidCharacter},
        {"1.5+3", 0.0, kInvalidCharacter},  // a bare sign is an exponent only before 3 digits
        {"1E400", 0.0, kNumberTooLarge},
        {"1E309", 0.0, kNumberTooLarge},  // would overflow to infinity
        {"   ", 0.0, kNoSubstring},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clearError();
        double value = 99.0;
        StrToReal(c.text, value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(lastError(), c.error);
        if (c.error != 0) {
            EXPECT_EQ(lastRoutine(), "StrToReal");
        }
    }
    // A mantissa of more integer digits than the limit allows.
    double value = 1.0;
    // 310 integer digits give a value beyond the double range, which is reported as too large,
    // with the value set to 0.
    StrToReal(std::string(310, '1'), value);
    EXPECT_EQ(lastError(), kNumberTooLarge);
    EXPECT_EQ(value, 0.0);
}

TEST_F(StringConversion, TextToRealSingleHasSingleLimitsAndNoLetterD) {
    // Single precision rejects the D letter and any value beyond the float range, as 1E39 shows. A
    // value below it, 1E-39, reads as 0 without an error. 16777217 is rounded to 16777216, the
    // nearest float. Errors still name StrToReal.
    const RealCase cases[] = {
        {"1.5E3", 1500.0, 0},
        {"2.5D-2", 0.0, kInvalidCharacter},
        {"1.0+100", 0.0, kNumberTooLarge},
        {"1E39", 0.0, kNumberTooLarge},  // within the exponent limit, beyond the type
        {"1E-39", 0.0, 0},
        {"3.4E38", 3.4e38f, 0},
        {"16777217", 16777216.0, 0},
        {"0.1", 0.1f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clearError();
        float value = 99.0f;
        TextToRealSingle(c.text, value);
        EXPECT_EQ(value, static_cast<float>(c.value));
        EXPECT_EQ(lastError(), c.error);
        if (c.error != 0) {
            EXPECT_EQ(lastRoutine(), "StrToReal");
        }
    }
}

TEST_F(StringConversion, DecimalSeparatorIsAcceptedInMode1) {
    toolkitState().DecimalSeparatorMode = 1;
    toolkitState().DecimalSeparator = ';';
    double value = 0;
    // In mode 1 the separator is read as a decimal point, and a point still counts as one, so
    // "2;5.1" holds two of them.
    StrToReal("2;5", value);
    EXPECT_EQ(value, 2.5);
    StrToReal("2;5.1", value);
    EXPECT_EQ(lastError(), kTwoDecimalPoints);
}

TEST_F(StringConversion, NextRealWordReadsAListFromTheFront) {
    std::string text = " 1.5  2.5 x  ";
    float value = 0;
    // Each call reads the first word and blanks it in place, keeping the text's length, so the
    // next call finds the following word.
    NextRealWord(text, value);
    EXPECT_EQ(value, 1.5f);
    EXPECT_EQ(text, "      2.5 x  ");
    NextRealWord(text, value);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(lastError(), 0);
    // x is no number: the value becomes 0, and the error is raised and named by StrToReal, though
    // the word is still blanked.
    NextRealWord(text, value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(lastError(), kInvalidCharacter);
    EXPECT_EQ(lastRoutine(), "StrToReal");
    EXPECT_EQ(text, std::string(13, ' '));  // blanked although it failed
    // Nothing but blanks is left, so the failure is NextRealWord's own.
    NextRealWord(text, value);
    EXPECT_EQ(lastError(), kNoSubstring);
    EXPECT_EQ(lastRoutine(), "NextRealWord");
}

TEST_F(StringConversion, NextIntegerWord) {
    std::string text = "12 -3";
    int value = 0;
    NextIntegerWord(text, value);
    EXPECT_EQ(value, 12);
    NextIntegerWord(text, value);
    EXPECT_EQ(value, -3);
    // The first two calls used up both words, so the third finds none and sets kNoSubstring under
    // its own routine name.
    NextIntegerWord(text, value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(lastError(), kNoSubstring);
    EXPECT_EQ(lastRoutine(), "NextIntegerWord");
}

TEST_F(StringConversion, CaseConversionTouchesOnlyAsciiLettersWithinTheLength) {
    std::string text = "abc\xe4xyz";
    // Only the first 5 characters change, and the byte 0xe4 is not an ASCII letter, so it is left
    // as it is.
    UpperCaseString(text, 5);
    EXPECT_EQ(text, "ABC\xe4Xyz");
    LowerCaseString(text, 100);  // a length beyond the text stops at its end
    EXPECT_EQ(text, "abc\xe4xyz");
    UpperCaseString(text, -1);
    EXPECT_EQ(text, "abc\xe4xyz");
}

TEST_F(StringConversion, BlankScanning) {
    using namespace std::string_literals;
    // Positions are 1-based, and 0 means none within the given length. Leading NULs are skipped
    // like blanks here.
    EXPECT_EQ(FirstNonBlank("\0 \0x"s, 4), 4);
    EXPECT_EQ(FirstNonBlank("  x", 2), 0);
    EXPECT_EQ(FirstNonBlank("x", 0), 0);
    int first = -1, last = -1;
    // first and last bound the first word only: ab, NUL, c spans positions 3 to 6, so the later d
    // is not included.
    NonBlankRange("  ab\0c  d"s, 9, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 6);  // the NUL is part of the word
    NonBlankRange("  abc", 5, first, last);
    EXPECT_EQ(last, 5);
    // Text of blanks only gives 0 for both bounds.
    NonBlankRange("    ", 4, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST_F(StringConversion, IndexNoCase) {
    std::string_view path = "C:\\TOOLS\\VADI\\BIN";
    // The result is a 1-based position, or 0 when there is no match. The optional true finds the
    // last match, so "a" in "Aba" gives 3. An empty pattern matches at 1 going forward and at
    // length plus 1 going backward.
    EXPECT_EQ(IndexNoCase(path, 17, "vadi", 4), 10);
    EXPECT_EQ(IndexNoCase("Aba", 3, "a", 1), 1);
    EXPECT_EQ(IndexNoCase("Aba", 3, "a", 1, true), 3);
    EXPECT_EQ(IndexNoCase("Aba", 3, "", 0), 1);
    EXPECT_EQ(IndexNoCase("Aba", 3, "", 0, true), 4);
    EXPECT_EQ(IndexNoCase("Ab", 2, "abc", 3), 0);
    EXPECT_EQ(IndexNoCase("xxABC", 4, "abc", 3), 0);  // only the first 4 characters count
}

// A fixed seed makes the linear congruential sequence, and so every failure, repeat. Each round
// builds up to 11 characters from digits, signs, separators and exponent letters, and one round in
// eight adds up to 399 nines to push past the limits. Every parsed result must be finite, and
// twenty NextRealWord calls must work through the text whatever it holds.
TEST_F(StringConversion, ArbitraryTextsNeverBreakTheParsers) {
    const std::string alphabet = "0123456789+-.,eEdD x";
    unsigned state = 99;
    auto nextRandom = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        int length = static_cast<int>(nextRandom() % 12);
        for (int k = 0; k < length; ++k)
            text += alphabet[nextRandom() % alphabet.size()];
        if (nextRandom() % 8 == 0) text += std::string(nextRandom() % 400, '9');
        double d = 0;
        StrToReal(text, d);
        EXPECT_TRUE(std::isfinite(d)) << text;
        float f = 0;
        TextToRealSingle(text, f);
        EXPECT_TRUE(std::isfinite(f)) << text;
        int n = 0;
        StrToInteger(text, n);
        for (int k = 0; k < 20; ++k)
            NextRealWord(text, f);
    }
}

}  // namespace
}  // namespace tk
