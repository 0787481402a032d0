#include "base/outside_number.h"

#include <climits>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using base::Held;

struct RealCase {
    std::string_view word;
    Held held;
    std::optional<double> expected;
};

TEST(OutsideNumber, KeepsOnlyFiniteValuesTheirStoreCanHold) {
    const RealCase cases[] = {
        {"12.5", Held::Single, 12.5},
        {"  -3e2\t", Held::Single, -300.0},
        {"1.5D-2", Held::Double, 0.015},
        {"3.4E38", Held::Single, 3.4e38},
        {"1.0E20", Held::Single, 1.0e20},  // the missing value is a number a reading may hold
        {"1.0E+39", Held::Single, std::nullopt},
        {"1.0E+39", Held::Double, 1.0e39},
        {"1e400", Held::Double, std::nullopt},
        {"NaN", Held::Double, std::nullopt},
        {"nan", Held::Single, std::nullopt},
        {"INF", Held::Double, std::nullopt},
        {"-Infinity", Held::Double, std::nullopt},
        {"inf", Held::Single, std::nullopt},
        {"", Held::Single, std::nullopt},
        {"   ", Held::Single, std::nullopt},
        {"-", Held::Single, std::nullopt},
        {"*", Held::Single, std::nullopt},
        {"abc", Held::Single, std::nullopt},
        {"1.5x", Held::Single, std::nullopt},
        // Digits other than 0 never come in as 0 or as fewer digits: below the
        // smallest number the store keeps to full precision they are refused.
        {"1e-50", Held::Single, std::nullopt},
        {"1e-50", Held::Double, 1e-50},
        {"-1.0E-40", Held::Single, std::nullopt},
        {"1.2E-38", Held::Single, 1.2e-38},
        {"1e-400", Held::Double, std::nullopt},
        {"100-200", Held::Single, std::nullopt},  // a label read as 100E-200
        {"0.0E-99", Held::Single, 0.0},
        {"-0.000", Held::Single, 0.0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string(c.word));
        const std::optional<double> got = base::readOutsideReal(c.word, c.held);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        // A single-precision value is rounded to a float once, from its text.
        if (!got) continue;
        if (c.held == Held::Single) {
            EXPECT_FLOAT_EQ(static_cast<float>(*got), static_cast<float>(*c.expected));
        } else {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

// What a refused word was tells a heading from a record with a number the
// program cannot hold, and a NaN from an infinity; the same for the fields of
// a fixed-column file.
TEST(OutsideNumber, TellsWhatARefusedWordOrFieldWas) {
    using K = base::OutsideKind;
    struct Case {
        std::string_view text;
        K word, field;
    };
    const Case cases[] = {
        {" 12.5 ", K::Value, K::Value}, {"NaN", K::NotANumber, K::NotANumber},
        {"INF", K::Unheld, K::Unheld},  {"-Infinity", K::Unheld, K::Unheld},
        {"1.0E+39", K::Unheld, K::Unheld}, {"-1.0E39", K::Unheld, K::Unheld},
        {"1E400", K::Unheld, K::Unheld}, {"ABC", K::Text, K::Text},
        {"1 2", K::Text, K::Value},  // a field reads through its blanks
        {"", K::Text, K::Value},     // and an empty field is 0
        {"*", K::Text, K::Text},
        {"1E-50", K::Unheld, K::Unheld}, {"-00.0E-50", K::Value, K::Value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(base::readOutsideWord(c.text).kind, c.word);
        EXPECT_EQ(base::readOutsideField(c.text, 4).kind, c.field);
    }
    EXPECT_DOUBLE_EQ(base::readOutsideWord("1.0E+39", Held::Double).value, 1.0e39);
    // Implied decimals where the field has no point, none where it has one.
    EXPECT_FLOAT_EQ(static_cast<float>(base::readOutsideField(" 12345", 4).value), 1.2345f);
    EXPECT_FLOAT_EQ(static_cast<float>(base::readOutsideField(" 12.5", 4).value), 12.5f);
    EXPECT_EQ(base::readOutsideField(" 1.0E20", 4).value, static_cast<double>(1.0E20f));
}

// Typed or pasted, a station label is no number: an exponent comes after
// its letter. Only a word of a file the toolkit wrote reads a sign and three
// digits at its end as the exponent beyond 99 its writer left there.
TEST(OutsideNumber, AStationLabelIsANumberOnlyInAFileTheToolkitWrote) {
    using base::OutsideKind;
    using base::Written;
    for (std::string_view label :
         {"250-001", "1500+001", "2012-001", "100-020", "100-200", "2.5-002", "1.0+100"}) {
        SCOPED_TRACE(std::string(label));
        for (Held held : {Held::Single, Held::Double})
            EXPECT_EQ(base::readOutsideWord(label, held, Written::Typed).kind, OutsideKind::Text);
    }
    EXPECT_EQ(base::readOutsideWord("1e-50", Held::Single, Written::Typed).kind,
              OutsideKind::Unheld);
    EXPECT_DOUBLE_EQ(*base::readOutsideReal("1.000E+150", Held::Double, Written::Typed), 1e150);
    EXPECT_DOUBLE_EQ(*base::readOutsideReal("1.000+150", Held::Double, Written::Saved), 1e150);
    // Only an exponent beyond 99 was ever left without its letter.
    for (std::string_view label : {"250-001", "1500+001", "2.5-002", "100-020"})
        EXPECT_EQ(base::readOutsideReal(label, Held::Double, Written::Saved), std::nullopt) << label;
    EXPECT_EQ(base::readOutsideWord("100-200", Held::Single, Written::Saved).kind,
              OutsideKind::Unheld);
    EXPECT_EQ(base::readOutsideReal("12-3", Held::Double, Written::Saved), std::nullopt);
}

// A file a person or another program wrote holds a number written plainly,
// its exponent after its letter (E, or D as Fortran writes a double): a
// station label of a survey sheet is no number, and is told apart from text
// so that its reader can say it left it out. Only a file the program itself
// writes is read in every form Fortran input takes.
TEST(OutsideNumber, AStationLabelInAFileIsNoNumberUnlessTheProgramWroteTheFile) {
    using base::OutsideKind;
    using base::Written;
    for (std::string_view label : {"1500+001", "250-001", "2012-001", "1.5+3", "1Q5", "-2.5-002"}) {
        SCOPED_TRACE(std::string(label));
        EXPECT_EQ(base::readOutsideWord(label).kind, OutsideKind::NotPlain);
        EXPECT_EQ(base::readOutsideField(label, 2).kind, OutsideKind::NotPlain);
        EXPECT_TRUE(base::readOutsideWord(label, Held::Single, Written::OwnFile).isValue());
        EXPECT_TRUE(base::readOutsideField(label, 2, Held::Single, Written::OwnFile).isValue());
    }
    EXPECT_DOUBLE_EQ(base::readOutsideWord("1500+001", Held::Single, Written::OwnFile).value,
                     15000.0);
    const std::pair<std::string_view, double> plain[] = {
        {"1.5E+3", 1500.0}, {"1.5D+03", 1500.0}, {"-2.5e-2", -0.025}, {"+.5", 0.5}, {"7.", 7.0}};
    for (const auto& [word, value] : plain) {
        SCOPED_TRACE(std::string(word));
        EXPECT_FLOAT_EQ(static_cast<float>(base::readOutsideWord(word).value),
                        static_cast<float>(value));
        EXPECT_FLOAT_EQ(static_cast<float>(base::readOutsideField(word, 2).value),
                        static_cast<float>(value));
    }
    // A field's blanks are no part of its form; its spelled words keep their kinds.
    EXPECT_FLOAT_EQ(static_cast<float>(base::readOutsideField(" 1 5 0 0 ", 2).value), 15.0f);
    EXPECT_EQ(base::readOutsideField("  1500 +001", 2).kind, OutsideKind::NotPlain);
    EXPECT_EQ(base::readOutsideWord("NaN").kind, OutsideKind::NotANumber);
    EXPECT_EQ(base::readOutsideWord("-INF").kind, OutsideKind::Unheld);
    EXPECT_EQ(base::readOutsideWord("1.0+39").kind, OutsideKind::NotPlain);
    EXPECT_EQ(base::readOutsideWord("N/A").kind, OutsideKind::Text);
}

TEST(OutsideNumber, IntegersStayWithinTheirRange) {
    EXPECT_EQ(base::readOutsideInteger(" 42 ", 1, 100), 42);
    EXPECT_EQ(base::readOutsideInteger("-7", -10, 10), -7);
    EXPECT_EQ(base::readOutsideInteger("101", 1, 100), std::nullopt);
    EXPECT_EQ(base::readOutsideInteger("", 1, 100), std::nullopt);
    EXPECT_EQ(base::readOutsideInteger("4.5", 1, 100), std::nullopt);
    EXPECT_EQ(base::readOutsideInteger("99999999999999999999", LLONG_MIN, LLONG_MAX), std::nullopt);
}

}  // namespace
