#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "views/number_format.h"

namespace {

TEST(NumberFormat, R2sciSplitsSignMantissaAndExponent) {
    struct Case {
        float x;
        bool neg;
        float mant;
        int exp;
    };
    const Case cases[] = {{9.99999f, false, 9.99999f, 0},
                          {-250.0f, true, 2.5f, 2},
                          {0.00125f, false, 1.25f, -3},
                          {1.0E-31f, false, 0.0f, 0},
                          {1000.0f, false, 1.0f, 3},
                          // No number to split: nothing, as for a value too small.
                          {INFINITY, false, 0.0f, 0},
                          {-INFINITY, true, 0.0f, 0}};
    for (const Case& c : cases) {
        float x = c.x;
        bool neg = false;
        float mant = -1.0f;
        int e = -99;
        views::R2SCI(x, neg, mant, e);
        EXPECT_EQ(neg, c.neg) << c.x;
        EXPECT_NEAR(mant, c.mant, 1.0E-5f) << c.x;
        EXPECT_EQ(e, c.exp) << c.x;
        EXPECT_EQ(x, std::fabs(c.x)) << "the caller's value becomes its magnitude";
    }
}

TEST(NumberFormat, MakfmtChoosesFixedOrExponentDescriptor) {
    struct Case {
        float a, b;
        int w, n, d;
        bool paren;
        const char* want;
    };
    const Case cases[] = {
        {3.14159f, -2.0f, 10, 5, 4, false, "F10. 4          "},
        {1.0E8f, 0.0f, 8, 5, 4, false, "1PE 8. 2        "},
        {3.14159f, -2.0f, 10, 5, 4, true, "(F10. 4  )      "},
        // 9.99999 prints as 10: one more integer digit, one decimal fewer.
        {9.99999f, 0.0f, 10, 4, 4, false, "F10. 2          "},
        // No decimals left but room in the field: one decimal is given.
        {12345.0f, 1.0f, 10, 3, 4, false, "F10. 1          "},
    };
    for (const Case& c : cases) {
        base::FixedString<16> fmt;
        views::MAKFMT(c.a, c.b, c.w, c.n, c.d, c.paren, fmt);
        EXPECT_EQ(std::string(fmt.view()), c.want) << c.a << " " << c.b;
    }
}

// What the descriptor prints for X, as a formatted write does: its width and
// the characters the number needs (more than the width print as asterisks).
int printedLength(const std::string& fmt, float x) {
    const bool exponent = fmt.starts_with("1PE");
    const std::string numbers = fmt.substr(exponent ? 3 : 1);
    const int w = std::stoi(numbers.substr(0, 2)), d = std::stoi(numbers.substr(3, 2));
    char text[64];
    std::snprintf(text, sizeof text, exponent ? "%.*E" : "%.*f", d, static_cast<double>(x));
    const int length = static_cast<int>(std::string(text).size());
    return length > w ? -length : w;
}

// A descriptor made for a value prints it, though rounding to the decimals
// kept adds a digit.
TEST(NumberFormat, MakfmtFitsTheValueItWasMadeFor) {
    struct Case {
        float a;
        int w, n, d;
    };
    const Case cases[] = {{99.96f, 4, 3, 1},  {9.96f, 3, 2, 1},   {-99.96f, 5, 3, 1},
                          {999.95f, 6, 5, 2}, {0.9996f, 5, 3, 3}, {3.14159f, 10, 5, 4},
                          {12345.0f, 10, 3, 4}, {1.0E8f, 8, 5, 4}};
    for (const Case& c : cases) {
        base::FixedString<16> fmt;
        views::MAKFMT(c.a, 0.0f, c.w, c.n, c.d, false, fmt);
        const std::string f(fmt.trimmed());
        EXPECT_EQ(printedLength(f, c.a), c.w) << c.a << " as " << f << " prints asterisks";
    }
}

// What a fixed-point descriptor prints for X: the digits with their point
// (a field of no decimals still ends in one), asterisks where they do not fit.
std::string printedFixed(const std::string& fmt, float x) {
    if (!fmt.starts_with("F")) return "exponent form " + fmt;
    const int w = std::stoi(fmt.substr(1, 2)), d = std::stoi(fmt.substr(4, 2));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", d, static_cast<double>(x), d == 0 ? "." : "");
    const std::string t = text;
    return static_cast<int>(t.size()) > w ? std::string(static_cast<std::size_t>(w), '*') : t;
}

// Around a carry that costs the sign its place, a negative value is shown
// with the decimals the field leaves, as its magnitude is, not in asterisks.
TEST(NumberFormat, MakfmtFitsNegativeValuesAsPositiveOnes) {
    struct Case {
        float a;
        int w, n, d;
        const char* shown;
    };
    const Case cases[] = {{9.96f, 4, 3, 2, "9.96"},    {-9.96f, 4, 3, 2, "-10."},
                          {0.996f, 4, 3, 2, "1.00"},   {-0.996f, 4, 3, 2, "-1.0"},
                          {-0.996f, 5, 3, 3, "-1.00"}, {0.996f, 5, 3, 3, "0.996"},
                          {99.96f, 4, 3, 1, "100."},   {-99.96f, 5, 3, 1, "-100."},
                          {-0.0996f, 5, 2, 4, "-0.10"}, {-9.96f, 6, 3, 2, "-9.96"},
                          {-9.94f, 4, 3, 2, "-9.9"}};
    for (const Case& c : cases) {
        base::FixedString<16> fmt;
        views::MAKFMT(c.a, 0.0f, c.w, c.n, c.d, false, fmt);
        EXPECT_EQ(printedFixed(std::string(fmt.trimmed()), c.a), c.shown) << c.a << " in " << c.w;
    }
}

TEST(NumberFormat, FitfmtLeavesDecimalsByMagnitude) {
    struct Case {
        float lo, hi;
        int w, want;
    };
    const Case cases[] = {
        {-50.0f, 120.0f, 8, 4}, {-50.0f, 1000.0f, 8, 3}, {-1.0E7f, 0.0f, 8, 0}, {0.0f, 5.0f, 3, 0}};
    for (const Case& c : cases) {
        int nd = -1;
        views::FITFMT(c.lo, c.hi, c.w, nd);
        EXPECT_EQ(nd, c.want) << c.lo << ".." << c.hi;
    }
}

TEST(NumberFormat, RecpolAndOctants) {
    float r = -1.0f, t = -1.0f;
    views::RECPOL(0.0f, 0.0f, r, t);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(t, 0.0f);
    views::RECPOL(0.0f, 2.0f, r, t);
    EXPECT_FLOAT_EQ(r, 2.0f);
    EXPECT_NEAR(t, 1.5707963f, 1.0E-6f);
    // Far from the origin the squares pass the largest float; the distance does not.
    views::RECPOL(3.0E20f, -4.0E20f, r, t);
    EXPECT_FLOAT_EQ(r, 5.0E20f);
    EXPECT_NEAR(t, -0.9272952f, 1.0E-6f);

    struct Oct {
        float angle;
        const char* want;
    };
    const Oct octs[] = {{-90.0f, "W "}, {350.0f, "N "}, {22.4f, "N "}, {22.6f, "NE"},
                        {180.0f, "S "}, {-10.0f, "N "}, {315.0f, "NW"}};
    for (const Oct& o : octs) {
        base::FixedString<4> text;
        views::OCTLAB(o.angle, text);
        EXPECT_EQ(std::string(text.view()), std::string(o.want) + "  ") << o.angle;
    }
}

}  // namespace
