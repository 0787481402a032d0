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
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string(c.word));
        const std::optional<double> got = base::readOutsideReal(c.word, c.held);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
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
