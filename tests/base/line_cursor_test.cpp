/*
 * Tests a line cursor over text. linesOf drains a cursor, checking each line's number as it comes
 * and that the cursor ends at the end. The cases cover CRLF and bare CR endings, a last line
 * without a newline, a length limit, embedded NULs and stepping back to reread a line.
 */
#include "base/line_cursor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every line a cursor gives, with its number.
std::vector<std::string> linesOf(std::string_view text, std::size_t limit) {
    std::vector<std::string> lines;
    base::LineCursor cursor(text, limit);
    while (const auto line = cursor.next()) {
        EXPECT_EQ(cursor.number(), static_cast<int>(lines.size()) + 1);
        lines.emplace_back(*line);
    }
    EXPECT_TRUE(cursor.atEnd());
    return lines;
}

TEST(LineCursor, GivesEachLineOfATextAsItsFileHasIt) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string_view text;
        std::size_t limit;
        // With limit 3, "abcdef" comes out as "abc"; the rest of that line is dropped, not given
        // as a further line.
        Lines lines;
    } cases[] = {
        {"", 80, {}},
        {"\n", 80, {""}},
        {"\n\n\n", 80, {"", "", ""}},
        {"one\r\ntwo\nthree", 80, {"one", "two", "three"}},
        {"last ends\n", 80, {"last ends"}},
        {"a\r\r\n\rb\r", 80, {"a\r", "\rb"}},  // only the CR before the LF goes
        {"abcdef\r\nxy\n", 3, {"abc", "xy"}},
        {std::string_view("nul\0in\nline", 11), 80, {std::string("nul\0in", 6), "line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(linesOf(c.text, c.limit), c.lines);
    }
}

TEST(LineCursor, TakesTheLastLineOnceMoreAfterAStepBack) {
    base::LineCursor cursor("first\nsecond\nthird");
    ASSERT_EQ(cursor.next(), "first");
    ASSERT_EQ(cursor.next(), "second");
    cursor.stepBack();
    EXPECT_EQ(cursor.number(), 1);
    EXPECT_EQ(cursor.next(), "second");
    EXPECT_EQ(cursor.number(), 2);
    EXPECT_EQ(cursor.next(), "third");
    EXPECT_FALSE(cursor.next());
    // Once next finds nothing more, the number stays at the last line given.
    EXPECT_EQ(cursor.number(), 3);
}

}  // namespace
