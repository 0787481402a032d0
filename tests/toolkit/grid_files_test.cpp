// Comma-separated text files and the HTML export of grids.

#include <cstdio>

#include "grid_test_support.h"
#include "toolkit/dialogs/grid_csv.h"
#include "toolkit/dialogs/grid_html.h"
#include "toolkit/dialogs/grid_rows.h"

namespace tk::test {
namespace {

class GridFilesTest : public GridTest {
  protected:
    TempDir dir;

    void putText(int column, int row, std::string_view text) {
        int f = kField;
        GridCellPut(f, column - 1, row - 1, 0.0, text, "");
    }
    void fillTwoRows() {
        putText(1, 1, "a,\"b\"");
        GrdPutCellInteger(kField, 2, 1, 12);
        GrdPutCellReal(kField, 3, 1, 2.5f, "(F5.1)");
        GrdPutCellCheckBox(kField, 5, 1, 1);
        GrdPutCellOption(kField, 6, 1, 2);
        putText(1, 2, "<x&y>");
        GrdPutCellOption(kField, 6, 2, 0);
        GrdLabelColumn(kField, 0, "No.");
        GrdLabelRow(kField, 1, "first");
        GrdLabelRow(kField, 2, "second");
    }
};

TEST_F(GridFilesTest, CsvWritesQuotedFieldsAndReadsThemBack) {
    fillTwoRows();
    GrdSave(kField, dir.file("t.csv"), {}, {}, 1, 2, 2);
    EXPECT_EQ(readFile(dir.file("t.csv")),
              "\"No.\",\"Name\",\"Count\",\"Value\",\"Depth\",\"Free?\",\"Colour\"\r\n"
              "\"first\",\"a,\"\"b\"\"\",12,2.5,,Yes,\"Green\"\r\n"
              "\"second\",\"<x&y>\",,,,No,\r\n");
    // Loaded into a fresh grid with the labels, everything comes back.
    GridClearAll(grid, false);
    GrdLabelColumn(kField, 0, "");
    GrdLabelRow(kField, 2, "");
    putText(1, 4, "stale");
    clearError();
    GrdLoad(kField, dir.file("t.csv"), {}, 2);
    EXPECT_EQ(cellString(1, 1), "a,\"b\"");
    EXPECT_EQ(cellString(2, 1), "12");
    EXPECT_EQ(cellString(3, 1), "2.5");
    int state = 0, option = 0;
    GrdGetCellCheckBox(kField, 5, 1, state);
    GrdGetCellMenu(kField, 6, 1, option);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(option, 2);
    GrdGetCellMenu(kField, 6, 2, option);
    EXPECT_EQ(option, 0);  // an empty menu field is a cell without option
    EXPECT_EQ(GridRowLabelGet(kField, 1), "second");
    EXPECT_EQ(GridColumnLabelGet(kField, 0), "No.");
    EXPECT_EQ(cellString(1, 4), "");  // rows the file did not reach are emptied
    EXPECT_EQ(lastError(), 0);
}

// A grid saved and loaded back holds what it held: every digit of a number
// its format shows shorter, and a text's blanks at either end.
TEST_F(GridFilesTest, CsvGivesEveryCellBackWhole) {
    putText(1, 1, "ab  ");
    putText(1, 2, "  cd");
    GrdPutCellReal(kField, 3, 1, 1.2345678f, "(F5.1)");
    GrdPutCellDouble(kField, 4, 1, 0.123456789, "(F8.5)");
    GrdPutCellDouble(kField, 4, 2, -1.0 / 3.0, "(F8.5)");
    GrdSave(kField, dir.file("whole.csv"), {}, {}, 1, 2);
    GridClearAll(grid, false);
    clearError();
    GrdLoad(kField, dir.file("whole.csv"));
    EXPECT_EQ(lastError(), 0);
    for (const auto& [row, text] : {std::pair{1, "ab  "}, std::pair{2, "  cd"}}) {
        int f = kField;
        std::string held;
        GridCellTextGet(f, 0, row - 1, held);
        EXPECT_EQ(held, text);
    }
    EXPECT_EQ(real(3, 1), 1.2345678f);
    for (const auto& [row, value] : {std::pair{1, 0.123456789}, std::pair{2, -1.0 / 3.0}}) {
        double held = 0.0;
        GrdGetCellDouble(kField, 4, row, held);
        EXPECT_EQ(held, value) << row;
    }
}

// A number with an exponent beyond 99 is written with its letter, as it is
// shown; one written as a sign and three digits, as the toolkit's writer
// once left it, is read as well.
TEST_F(GridFilesTest, CsvExponentsBeyond99ComeBackEitherWay) {
    grid.columns[3].settings.format = "(1PE11.3)";
    GrdPutCellDouble(kField, 4, 1, 1.0e150);
    GrdSave(kField, dir.file("e.csv"), 4, 4, 1, 1);
    EXPECT_EQ(readFile(dir.file("e.csv")), "1E+150\r\n");
    writeFile(dir.file("old.csv"), "a,1,2.5,2.500-120\r\n");
    clearError();
    GrdLoad(kField, dir.file("old.csv"));
    double depth = 0.0;
    GrdGetCellDouble(kField, 4, 1, depth);
    EXPECT_DOUBLE_EQ(depth, 2.5e-120);
    EXPECT_EQ(lastError(), 0);
}

TEST_F(GridFilesTest, CsvLoadEdgeCases) {
    writeFile(dir.file("in.csv"),
              "x,1,3,4.5,yes,blue,extra\n"
              "\"q,\"\"r\"\"\",oops,, 2, YES,Purple\r\n"
              "short\n"
              "lost");
    // What an earlier file left in the cells of a short line is not kept.
    GrdPutCellOption(kField, 6, 3, 3);
    clearError();
    GrdLoad(kField, dir.file("in.csv"));
    EXPECT_EQ(cellString(1, 1), "x");
    EXPECT_EQ(cellString(4, 1), "4.5000");
    int state = 0, option = 0;
    GrdGetCellCheckBox(kField, 5, 1, state);
    EXPECT_EQ(state, 1);
    GrdGetCellMenu(kField, 6, 1, option);
    EXPECT_EQ(option, 3);
    EXPECT_EQ(cellString(1, 2), "q,\"r\"");
    EXPECT_EQ(cellString(2, 2), "");  // not a number: emptied
    GrdGetCellCheckBox(kField, 5, 2, state);
    EXPECT_EQ(state, 1);  // blanks around the word do not count
    GrdGetCellMenu(kField, 6, 2, option);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(lastError(), 1055);
    EXPECT_EQ(cellString(1, 3), "short");
    GrdGetCellMenu(kField, 6, 3, option);
    EXPECT_EQ(option, 0);  // a field the line lacks is an empty one
    EXPECT_EQ(cellString(1, 4), "lost");  // a last line without a line feed is a line

    // More lines than rows: growing takes them up to the capacity.
    std::string many;
    for (int i = 1; i <= 12; ++i)
        many += std::to_string(i) + "\r\n";
    writeFile(dir.file("many.csv"), many);
    clearError();
    GrdLoad(kField, dir.file("many.csv"), 1);
    EXPECT_EQ(grid.rowCount, 10);
    EXPECT_EQ(cellString(1, 10), "10");
    EXPECT_EQ(lastError(), 1054);
}

// A number of the file is read as a typed one is: one that its cell would
// keep as 0 is left out and reported, as a number too large is.
TEST_F(GridFilesTest, CsvNumbersTheirCellsWouldKeepAsZeroAreLeftOut) {
    writeFile(dir.file("tiny.csv"), "a,1,1e-50,1e-400\r\nb,2,2.5,1.5e-30\r\n");
    clearError();
    GrdLoad(kField, dir.file("tiny.csv"));
    EXPECT_EQ(cellString(3, 1), "");
    EXPECT_EQ(cellString(4, 1), "");
    EXPECT_EQ(cellString(3, 2), "2.5000");
    double depth = 0.0;
    GrdGetCellDouble(kField, 4, 2, depth);
    EXPECT_DOUBLE_EQ(depth, 1.5e-30);
    EXPECT_EQ(lastError(), 4);
}

// The rows python's csv module reads from a file: a row's fields joined by
// '|', a line break inside a field shown as \n. The module is the judge of
// what a comma-separated file holds.
std::vector<std::string> csvRowsReadBack(const TempDir& dir, const std::string& file) {
    writeFile(dir.file("read.py"),
              "import csv, sys\n"
              "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
              "    for row in csv.reader(f):\n"
              "        print('|'.join(x.replace('\\r\\n', '\\\\n') for x in row))\n");
    std::vector<std::string> rows;
    const std::string command = "/usr/bin/python3 '" + dir.file("read.py") + "' '" + file + "'";
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p))
            rows.push_back(std::string(line).substr(0, std::string(line).find('\n')));
        pclose(p);
    }
    return rows;
}

// Texts with quotes, commas, a leading blank and a line break are written so
// that another program reads each cell whole.
TEST_F(GridFilesTest, CsvTextsReadWholeByAnotherProgram) {
    putText(1, 1, "a \"q\"");
    GrdPutCellInteger(kField, 2, 1, 12);
    putText(1, 2, " b, c");
    putText(1, 3, "x\r\ny");
    GrdSave(kField, dir.file("t.csv"), 1, 2, 1, 3);
    EXPECT_EQ(csvRowsReadBack(dir, dir.file("t.csv")),
              (std::vector<std::string>{"a \"q\"|12", " b, c|", "x\\ny|"}));
}

// A file of another program may hold a quote inside a field it did not
// quote, as an inch mark: the field is read as that program and python's
// csv module read it, and the fields after it keep their columns.
TEST_F(GridFilesTest, CsvUnquotedFieldsMayHoldQuotes) {
    const std::string file = dir.file("marks.csv");
    writeFile(file,
              "5\" pipe,12\r\n"
              "\"q \"\"r\"\"\",7\r\n"
              "2\"\"x,3\r\n");
    const std::vector<std::string> read = csvRowsReadBack(dir, file);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], "5\" pipe|12");
    clearError();
    GrdLoad(kField, file);
    EXPECT_EQ(lastError(), 0);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(read[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(cellString(1, row) + "|" + cellString(2, row),
                  read[static_cast<std::size_t>(row - 1)]);
    }
    // A doubled quote, as the writer leaves it in a field it does not
    // quote, is one quote.
    EXPECT_EQ(cellString(1, 3), "2\"x");
    EXPECT_EQ(cellString(2, 3), "3");
}

TEST_F(GridFilesTest, QuoteHelpers) {
    char text[16] = "a\"b\"";
    CsvQuoteDouble(text);
    EXPECT_STREQ(text, "a\"\"b\"\"");
    char field[10] = {'x', '"', '"', 'y', ' ', ' ', ' ', ' ', ' ', ' '};
    CsvFieldUnquote(field);
    EXPECT_EQ(std::string(field, 10), "x\"y       ");
}

TEST_F(GridFilesTest, HtmlTableEscapesTextsAndColours) {
    fillTwoRows();
    grid.columns[1].settings.alignment = 2;
    const int red[3] = {255, 0, 0}, none[3] = {-1, 0, 0};
    int f = kField;
    GridCellColourSet(f, 0, 1, none, red);
    GrdSaveHTML(kField, dir.file("t.html"), 1, 2, 1, 2, 0, "A <b>", -3, 255);
    const std::string html = readFile(dir.file("t.html"));
    const std::string expected =
        "<html>\r\n<head>\r\n<title>A &lt;b&gt;</title>\r\n</head>\r\n<body bgcolor=#ff0000>\r\n"
        "<h2>A &lt;b&gt;</h2>\r\n<table border=0 cellpadding=5>\r\n"
        "<tr>\r\n<td></td>\r\n<td align=center>\r\nName\r\n</td>\r\n<td "
        "align=center>\r\nCount\r\n</td>\r\n</tr>\r\n"
        "<tr>\r\n<td align=left>\r\nfirst\r\n</td>\r\n<td "
        "align=left>\r\na,&quot;b&quot;\r\n</td>\r\n"
        "<td align=right>\r\n12\r\n</td>\r\n</tr>\r\n"
        "<tr>\r\n<td align=left>\r\nsecond\r\n</td>\r\n<td align=left "
        "bgcolor=#ff0000>\r\n&lt;x&amp;y&gt;\r\n</td>\r\n"
        "<td align=right>\r\n\r\n</td>\r\n</tr>\r\n"
        "</table>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(html, expected);

    // Table only, check boxes and menus, no colours.
    GrdSaveHTML(kField, dir.file("u.html"), 5, 6, 1, 2, 1 | 8, "  ");
    const std::string table = readFile(dir.file("u.html"));
    EXPECT_EQ(table.rfind("<table border=0 cellpadding=5>\r\n", 0), 0u);
    EXPECT_NE(table.find("<font face=\"Symbol\">&middot;</font>\r\n"), std::string::npos);
    EXPECT_NE(table.find("&nbsp;\r\n"), std::string::npos);
    EXPECT_NE(table.find(">\r\n \r\n</td>"), std::string::npos);  // no option: one blank
    EXPECT_EQ(table.find("bgcolor"), std::string::npos);
    EXPECT_EQ(table.find("<h2>"), std::string::npos);
    GrdSaveHTML(kField, dir.file("v.html"), 5, 5, 1, 2, 1 | 4);
    EXPECT_NE(readFile(dir.file("v.html")).find("\r\nY\r\n"), std::string::npos);

    clearError();
    GrdSaveHTML(kField, dir.file("missing/x.html"));
    EXPECT_EQ(lastError(), 1);
}

}  // namespace
}  // namespace tk::test
