#include "base/sheet_cells.h"

#include <gtest/gtest.h>

#include <optional>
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
        // A title, a remark or one odd record is outvoted by the records.
        {"Bouguer anomaly, density 2.67\n100 200 3.5\n101 201 3.6\n", ' ', DecimalMark::Point, false},
        {"Survey of line 3, May 2024\n100 200 3.5\n101 201 3.6\n", ' ', DecimalMark::Point, false},
        {"E,N,Note\n100,200,a; b\n101,201,c\n102,202,d\n", ',', DecimalMark::Point, false},
        {"Dichte 2,67\n100\t200\t3.5\n101\t201\t3.6\n", '\t', DecimalMark::Point, false},
        {"Dichte 2,67\n100 200 3.5\n101 201 3.6\n", ' ', DecimalMark::Point, false},
        {"100 200 3.5\n101 201 3,6\n102 202 3.7\n", ' ', DecimalMark::Point, false},
        {"100;200;3,5\n101;201;3.6\n102;202;3,7\n", ';', DecimalMark::Comma, false},
        // Thousands marks, quoted where they are the separator too.
        {"\"1,002.50\",\"502.25\",3\n\"999.5\",500,4\n", ',', DecimalMark::Point, false},
        {"1.002,50;502,25;3\n999,5;500;4\n", ';', DecimalMark::Comma, false},
        {"\"\" 1002.50 502.25\nA 1003.5 503\n", ' ', DecimalMark::Point, false},
        // Decimal commas quoted between commas, as a spreadsheet writes them.
        {"A,\"512.345,678\",\"125,375\",17.12.2026,\"a, b\"\nB,\"512,5\",\"1.013,250\",17.12.2026,c\n", ',',
         DecimalMark::Comma, false},
        {"A,\"512345,678\",\"125,375\"\nB,512545,\"1013,25\"\n", ',', DecimalMark::Comma, false},
        // A date has no vote: the commas are still decimals or thousands.
        {"512,345;712,500;1,325;17.12.2026\n513,345;712,600;1,425;17.12.2026\n", ';', DecimalMark::Point,
         true},
        // Points grouping whole numbers mark a decimal comma.
        {"512.000\t7.100.000\n513.000\t7.200.000\n", '\t', DecimalMark::Comma, false},
        // Remarks holding commas and a number, above the records.
        {"Instrument CG-5, serial 40213, drift corrected\nInstrument CG-5, serial 40213, drift corrected\n"
         "Instrument CG-5, serial 40213, drift corrected\n100.5 200 3.5\n101.5 201 3.6\n",
         ' ', DecimalMark::Point, false},
        // Thousands grouped by blanks within cells between semicolons.
        {"A;512 345,678;1 013,250\nB;512 445,125;12,5\n", ';', DecimalMark::Comma, false},
        {"A\t512'345.678\t1'013.25\nB\t512'445.125\t12.5\n", '\t', DecimalMark::Point, false},
        // Remarks of words and numbers between blanks above records of
        // semicolons; remarks of commas above records mostly of words.
        {"Instrument CG-5 serial 40213 drift 0.012\nInstrument CG-5 serial 40213 drift 0.012\n"
         "Instrument CG-5 serial 40213 drift 0.012\n200,5;5000,25;1,5\n201,5;5001,25;1,6\n",
         ';', DecimalMark::Comma, false},
        {"Instrument CG-5, serial 40213, drift corrected\nInstrument CG-5, serial 40213, drift corrected\n"
         "Instrument CG-5, serial 40213, drift corrected\nS1;Basalt;wet road;Ann;200,5;5000,25\n"
         "S2;Basalt;dry;Ann;201,5;5001,25\n",
         ';', DecimalMark::Comma, false},
        // A LINE line of a name holding a separator, above one record.
        {"LINE L7;2\n  512345.7 7100250.1       0.0  1.0E+03\n", ' ', DecimalMark::Point, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DialectFound f = findDialect(c.text);
        EXPECT_EQ(f.dialect.separator, c.separator);
        EXPECT_EQ(f.dialect.mark, c.mark);
        EXPECT_EQ(!f.found(), c.told) << f.refusal;
    }
}

// A part of the form the user chose stands over the one found, and the
// parts left to find are found under it: a sheet whose form cannot be told,
// or is told wrongly by its records, reads as the user says.
TEST(SheetForm, TakesThePartsAUserChose) {
    const struct {
        const char* text;
        ChosenForm chosen;
        SheetDialect read;
        std::vector<std::string> cells;  // of the last line, each as a number's word
    } cases[] = {
        // Decimals or thousands cannot be told: the user says decimals.
        {"200\t5000\t512,345\n", {std::nullopt, DecimalMark::Comma}, {'\t', DecimalMark::Comma},
         {"200", "5000", "512.345"}},
        // ... or thousands.
        {"200\t5000\t512,345\n", {std::nullopt, DecimalMark::Point}, {'\t', DecimalMark::Point},
         {"200", "5000", "512345"}},
        // Blanks chosen where a name holds commas; the mark still found.
        {"A,1 100 2,5\nB,2 101 2,75\n", {' ', std::nullopt}, {' ', DecimalMark::Comma},
         {"B,2", "101", "2.75"}},
        // A semicolon chosen over commas that the records agree on.
        {"1,5;2,5\n3,5;4,5\n", {';', std::nullopt}, {';', DecimalMark::Comma}, {"3.5", "4.5"}},
        {"1,5;2,5\n3,5;4,5\n", {',', std::nullopt}, {',', DecimalMark::Point},
         {"3", "5;4", "5"}},
        // Nothing chosen: the form found.
        {"1;2,5\n3;4,5\n", {}, {';', DecimalMark::Comma}, {"3", "4.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DialectFound f = findDialect(c.text, c.chosen);
        EXPECT_TRUE(f.found()) << f.refusal;
        EXPECT_EQ(f.dialect.separator, c.read.separator);
        EXPECT_EQ(f.dialect.mark, c.read.mark);
        std::string_view text(c.text);
        text.remove_suffix(1);
        const std::string_view last = text.substr(text.rfind('\n') + 1);
        std::vector<std::string> words;
        for (const std::string& cell : sheetCells(last, f.dialect))
            words.push_back(pointWord(cell, f.dialect.mark));
        EXPECT_EQ(words, c.cells);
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
        // An empty quoted name between blanks is a cell: the record goes on.
        {"\"\" 1002.50 \"\" 502.25", {' '}, {"", "1002.50", "", "502.25"}},
        {"\"\";1;\"\"", {';'}, {"", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(sheetCells(c.line, c.dialect), c.cells);
    }
    EXPECT_EQ(readSheetNumber("-10,25", DecimalMark::Comma, Held::Double).value, -10.25);
}

// A cell's number in the form found: a thousands mark of that form grouping
// the whole part by three is read as one; another place is no number.
TEST(SheetForm, ThousandsMarksOfTheFormAreRead) {
    const struct {
        const char* cell;
        DecimalMark mark;
        const char* word;
    } cases[] = {
        {"1,002.50", DecimalMark::Point, "1002.50"},   {"1.002,50", DecimalMark::Comma, "1002.50"},
        {"-1,234,567", DecimalMark::Point, "-1234567"}, {"1.234,5", DecimalMark::Comma, "1234.5"},
        {"12,34.5", DecimalMark::Point, "12,34.5"},     {"1,2345", DecimalMark::Point, "1,2345"},
        {"1.5", DecimalMark::Comma, "1,5"},             {"0,123", DecimalMark::Point, "0,123"},
        {"E, N", DecimalMark::Comma, "E, N"},
        // Blanks, no-break spaces and apostrophes grouping by three.
        {"512 345,678", DecimalMark::Comma, "512345.678"}, {"-1 013,25", DecimalMark::Comma, "-1013.25"},
        {"512\xA0" "345,678", DecimalMark::Comma, "512345.678"},
        {"7'100'250.125", DecimalMark::Point, "7100250.125"}, {"200 5000", DecimalMark::Point, "200 5000"},
        // Lakhs and crores, as Indian locales group them; no mixed groups.
        {"5,12,345.678", DecimalMark::Point, "512345.678"}, {"-71,00,250", DecimalMark::Point, "-7100250"},
        {"1,23,45.6", DecimalMark::Point, "1,23,45.6"},    {"12,34,567,890", DecimalMark::Point, "12,34,567,890"},
    };
    for (const auto& c : cases) EXPECT_EQ(pointWord(c.cell, c.mark), c.word) << c.cell;
}

// In a sheet that shows no grouping, a cell of one mark where a thousands
// mark would stand and no decimals is no number of the sheet's form (a
// record typed in the other mark), never read as thousands; a grouping
// that shows itself still is, and so is a column of whole numbers grouped
// alike.
TEST(SheetForm, OnlyAGroupingTheSheetShowsIsRead) {
    const struct {
        const char* text;
        const char* cell;  // of the last record
        const char* word;
    } cases[] = {
        {"200.5 5000.5 1.5\n201.5 5001.5 1,125\n", "1,125", "1,125"},
        {"200,5;5000,5;1,5\n201,5;5001,5;1.125\n", "1.125", "1,125"},
        {"200,5;5000,5;1,5\n201,5;5.001,5;1.125\n", "1.125", "1125"},
        {"200.5 5000.5 1.5\n201.5 1,002.5 1,125\n", "1,125", "1125"},
        {"200.5 5000.5 1.5\n201.5 5001.5 1,234,567\n", "1,234,567", "1234567"},
        // A column of whole numbers grouped alike ("#,##0" beside decimals),
        // and one whose numbers of four digits are not all grouped.
        {"200,5;1,5;0\n201,5;1,7;1.250\n", "1.250", "1250"},
        {"200,5;1,5;1250\n201,5;1,7;1.250\n", "1.250", "1,250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DialectFound f = findDialect(c.text);
        EXPECT_TRUE(f.found()) << f.refusal;
        EXPECT_EQ(pointWord(c.cell, f.dialect, 2), c.word);
    }
    // One text alone: its points group where they show it.
    EXPECT_DOUBLE_EQ(readUserNumber("7.100.000", std::nullopt, Held::Double).word.value, 7100000.0);
    EXPECT_DOUBLE_EQ(readUserNumber("1.125", std::nullopt, Held::Double).word.value, 1.125);
}

// One text typed or pasted alone: the comma it cannot be told of is no
// decimal point ("50,000" was read as 50), and says why.
TEST(UserNumber, IsReadAsItsOwnMarkTellsOrRefused) {
    const struct {
        const char* text;
        std::optional<DecimalMark> known;
        std::optional<double> value;  // none: no number
        bool refused;                 // with a reason
    } cases[] = {
        {"50,000", std::nullopt, std::nullopt, true},
        {"1,000", std::nullopt, std::nullopt, true},
        {"512,345", std::nullopt, std::nullopt, true},
        {"512,345", DecimalMark::Comma, 512.345, false},
        {"10,5", std::nullopt, 10.5, false},
        {"1,002.50", std::nullopt, 1002.5, false},
        {"1.234,5", std::nullopt, 1234.5, false},
        {" 12.5 ", std::nullopt, 12.5, false},
        {"1,2,3", std::nullopt, std::nullopt, false},
        {"abc", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const UserNumber n = readUserNumber(c.text, c.known, Held::Double);
        EXPECT_EQ(!n.refusal.empty(), c.refused) << n.refusal;
        EXPECT_EQ(n.word.isValue(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(n.word.value, *c.value);
        }
    }
}

// Bytes as the text the program keeps: in its code page, the marks gone.
TEST(UserText, IsDecodedByItsMarkOrRefused) {
    const struct {
        std::string bytes;
        std::string text;  // what is read; empty with a refusal
        bool refused;
        TextEncoding chosen = TextEncoding::Found;
        TextEncoding read = TextEncoding::Found;  // what it was read as (Found: not asked)
    } cases[] = {
        {"A\xC3\xA9 1\n", "A\xE9 1\n", false},                  // UTF-8 without its mark
        {"\xEF\xBB\xBF" "A\xC3\xA9\n", "A\xE9\n", false},          // with it
        {std::string("\xFF\xFE" "A\0\xE9\0", 6), "A\xE9", false},  // UTF-16 LE
        {std::string("\xFE\xFF\0A\0\xE9", 6), "A\xE9", false},     // UTF-16 BE
        {std::string("\xFE\xFF\x4E\x2D", 4), "?", false},          // no room in the code page
        {"A\xE9 1\n", "A\xE9 1\n", false},                         // the code page itself
        // UTF-16 without its mark, told by where its zero bytes stand.
        {std::string("1\0 \0" "2\0", 6), "1 2", false, TextEncoding::Found, TextEncoding::Utf16Le},
        {std::string("\0" "1\0 \0" "2", 6), "1 2", false, TextEncoding::Found, TextEncoding::Utf16Be},
        {std::string("1\0;\0" "2\0\xE9\0", 8), "1;2\xE9", false, TextEncoding::Found,
         TextEncoding::Utf16Le},
        {std::string("1\0 \0" "2", 5), "", true},          // cut inside a character
        {std::string("1\0\0\0" "2\0\0\0", 8), "", true},  // zeros in both places: no order
        {"\xEF\xBB\xBF" "A\xE9\n", "", true},                      // a mark not followed
        {std::string("\xFF\xFE" "A", 3), "", true},                // cut inside a character
        // The encoding the user chose over the one the bytes show.
        {"A\xC3\xA9\n", "A\xC3\xA9\n", false, TextEncoding::CodePage, TextEncoding::CodePage},
        {"\xEF\xBB\xBF" "A\xC3\xA9", "A\xE9", false, TextEncoding::Utf8, TextEncoding::Utf8},
        {std::string("1\0 \0" "2\0", 6), "1 2", false, TextEncoding::Utf16Le, TextEncoding::Utf16Le},
        {std::string("\0" "1\0 \0" "2", 6), "1 2", false, TextEncoding::Utf16Be, TextEncoding::Utf16Be},
        {"A\xE9 1\n", "", true, TextEncoding::Utf8},
        {"A\xC3\xA9 1\n", "A\xE9 1\n", false, TextEncoding::Found, TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const UserText t = decodeUserText(c.bytes, c.chosen);
        EXPECT_EQ(!t.read(), c.refused) << t.refusal;
        if (c.refused) continue;
        if (c.read != TextEncoding::Found) {
            EXPECT_EQ(t.encoding, c.read);
        }
        EXPECT_EQ(t.changed ? t.text : c.bytes, c.text);
    }
}

}  // namespace
}  // namespace base
