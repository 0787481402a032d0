#include "base/sheet_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_text.h"

namespace base {
namespace {

// The form a text's data lines show: a comma between digits is a decimal
// mark only where the commas do not separate the cells.
TEST(SheetForm, IsFoundFromTheDataLines) {
    const struct {
        const char* text;
        char separator;
        DecimalMark mark;
        bool told;  // refused with a reason
    } cases[] = {
        {"E,N\n100,5\n200,6\n", ',', DecimalMark::Point, false},  // two columns of whole numbers
        {"100.5,5000.25,1.2\n", ',', DecimalMark::Point, false},
        {"100, 5000, 1.2\n", ',', DecimalMark::Point, false},
        {"\"A 1, west\",100.5\n", ',', DecimalMark::Point, false},
        {"200\t5000\t10,5\n", '\t', DecimalMark::Comma, false},
        {"200;5000;10,5\n", ';', DecimalMark::Comma, false},
        {"200 5000 10,5 1,25\n", ' ', DecimalMark::Comma, false},
        {"200 5000 10.5\n", ' ', DecimalMark::Point, false},
        {"200\t5000\t1.234,5\n", '\t', DecimalMark::Comma, false},
        {"200\t5000\t1,234.5\n", '\t', DecimalMark::Point, false},
        {"200\t5000\t512,345\n", '\t', DecimalMark::Point, true},  // decimals or thousands
        {"200\t5000\t512,345\t1.5\n", '\t', DecimalMark::Point, false},
        {"200\t5000\t0,345\n", '\t', DecimalMark::Comma, false},
        {"/ a note, with commas\nLINE 7\n1 2 3\n", ' ', DecimalMark::Point, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DialectFound f = findDialect(c.text);
        EXPECT_EQ(f.dialect.separator, c.separator);
        EXPECT_EQ(f.dialect.mark, c.mark);
        EXPECT_EQ(!f.found(), c.told) << f.refusal;
    }
}

TEST(SheetForm, CellsKeepTheirColumns) {
    const struct {
        const char* line;
        SheetDialect dialect;
        std::vector<std::string> cells;
    } cases[] = {
        {"\t5000\t\t100\t\r", {'\t'}, {"", "5000", "", "100"}},
        {"a;\"b;c\";\"say \"\"hi\"\"\"", {';'}, {"a", "b;c", "say \"hi\""}},
        {"  1   2 \"x y\" ", {' '}, {"1", "2", "x y"}},
        {",,,", {','}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(sheetCells(c.line, c.dialect), c.cells);
    }
    EXPECT_EQ(pointWord("1.234,5", DecimalMark::Comma), "1,234.5");
    EXPECT_FALSE(readSheetNumber("1.234,5", DecimalMark::Comma, Held::Double).isValue());
    EXPECT_EQ(readSheetNumber("-10,25", DecimalMark::Comma, Held::Double).value, -10.25);
}

// Bytes as the text the program keeps: in its code page, the marks gone.
TEST(UserText, IsDecodedByItsMarkOrRefused) {
    const struct {
        std::string bytes;
        std::string text;  // what is read; empty with a refusal
        bool refused;
    } cases[] = {
        {"A\xC3\xA9 1\n", "A\xE9 1\n", false},                  // UTF-8 without its mark
        {"\xEF\xBB\xBF" "A\xC3\xA9\n", "A\xE9\n", false},          // with it
        {std::string("\xFF\xFE" "A\0\xE9\0", 6), "A\xE9", false},  // UTF-16 LE
        {std::string("\xFE\xFF\0A\0\xE9", 6), "A\xE9", false},     // UTF-16 BE
        {std::string("\xFE\xFF\x4E\x2D", 4), "?", false},          // no room in the code page
        {"A\xE9 1\n", "A\xE9 1\n", false},                         // the code page itself
        {std::string("1\0 \0002\0", 6), "", true},                 // UTF-16 without its mark
        {"\xEF\xBB\xBF" "A\xE9\n", "", true},                      // a mark not followed
        {std::string("\xFF\xFE" "A", 3), "", true},                // cut inside a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const UserText t = decodeUserText(c.bytes);
        EXPECT_EQ(!t.read(), c.refused) << t.refusal;
        if (c.refused) continue;
        EXPECT_EQ(t.changed ? t.text : c.bytes, c.text);
    }
}

}  // namespace
}  // namespace base
