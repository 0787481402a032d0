/*
 * Checks that the fixed-width writers right-align a number in its width and handle overflow, and
 * that the field readers skip blanks and refuse what cannot be held.
 */
#include "files/text_fields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TextFields, NumbersAreRightAlignedInTheirFields) {
    EXPECT_EQ(files::formatInteger(4, 5), "    4");
    EXPECT_EQ(files::formatInteger(-1, 5), "   -1");
    // An integer too wide for its field widens it, unlike formatFixed below, where 123456.0 with 4
    // decimals needs 11 characters and fills the 10 with stars.
    EXPECT_EQ(files::formatInteger(123456, 5), "123456") << "an integer is read as a word";
    EXPECT_EQ(files::formatFixed(0.18f, 10, 4), "    0.1800");
    EXPECT_EQ(files::formatFixed(-1.5, 10, 4), "   -1.5000");
    // "0.5000" needs 6 characters; dropping the zero fits the 5.
    EXPECT_EQ(files::formatFixed(0.5, 5, 4), ".5000") << "the leading zero goes first";
    EXPECT_EQ(files::formatFixed(123456.0, 10, 4), "**********");
    // With no decimals the point is still written.
    EXPECT_EQ(files::formatFixed(-7.4, 6, 0), "   -7.");
    EXPECT_EQ(files::formatExponent(2.67, 13, 6), " 2.670000E+00");
    EXPECT_EQ(files::formatExponent(-150.0, 13, 6), "-1.500000E+02");
    EXPECT_EQ(files::formatExponent(1.0e-5, 13, 6), " 1.000000E-05");
    // A three-digit exponent takes the place of the E to keep the width at 13.
    EXPECT_EQ(files::formatExponent(1.0e200, 13, 6), " 1.000000+200");
    EXPECT_EQ(files::formatExponent(std::nan(""), 13, 6), "          NaN");
}

TEST(TextFields, FieldsAreReadWithBlanksIgnored) {
    EXPECT_EQ(files::readIntegerField("   42"), 42);
    // Blanks inside a field are ignored, so " - 4 2" is -42.
    EXPECT_EQ(files::readIntegerField(" - 4 2"), -42);
    EXPECT_EQ(files::readIntegerField("     "), 0);
    EXPECT_FALSE(files::readIntegerField("4.2"));
    EXPECT_FALSE(files::readIntegerField("L="));
    EXPECT_FALSE(files::readIntegerField("9999999999"));
    EXPECT_FLOAT_EQ(static_cast<float>(*files::readRealField("2.67")), 2.67f);
    EXPECT_EQ(files::readRealField(".5"), 0.5);
    EXPECT_EQ(files::readRealField("7"), 7.0);
    EXPECT_EQ(files::readRealField("1.5E3"), 1500.0);
    // A D exponent is read like an E.
    EXPECT_FLOAT_EQ(static_cast<float>(*files::readRealField("1.5d-1")), 0.15f);
    // A bare exponent sign is read only in a file the program itself writes;
    // in another it is a label's (250-001), no number.
    EXPECT_EQ(files::readRealField("2.5+2", base::Written::OwnFile), 250.0);
    EXPECT_FALSE(files::readRealField("2.5+2"));
    EXPECT_EQ(files::readRealField(""), 0.0);
    // 3.4E38 fits single precision, while 1.0E+39 below does not.
    EXPECT_FLOAT_EQ(static_cast<float>(*files::readRealField("3.4E38")), 3.4E38f);
    // No number a single-precision field cannot hold.
    for (const char* bad : {"1.2.3", "E5", "abc", ".", "1E", "2.67\\", "--1", "NaN", "-Inf",
                            "Infinity", "1.0E+39", "-1.0E+39"})
        EXPECT_FALSE(files::readRealField(bad)) << bad;
}

}  // namespace
