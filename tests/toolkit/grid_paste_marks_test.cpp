// Numbers pasted into a grid from a spreadsheet or an editor: their decimal
// mark is found from the whole paste, as an import finds it of a file, and a
// comma that marks no decimals is no decimal point, as it is none typed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "grid_test_support.h"
#include "platform/message_box.h"
#include "platform/window/window_system.h"
#include "toolkit/dialogs/grid_clipboard.h"

namespace tk::test {
namespace {

class GridPasteMarks : public GridTest {
  protected:
    // The clipboard's text is the window system's to free.
    void TearDown() override {
        GridTest::TearDown();
        win::resetWindowSystem();
    }
};

TEST_F(GridPasteMarks, PastedNumbersReadAsTheirSheetMarksThem) {
    constexpr int kDepth = 4;
    constexpr double kBefore = 99.0;
    const struct {
        const char* pasted;
        std::vector<std::optional<double>> cells;  // nothing: the cell keeps its number
        const char* told;                          // in the box, or nothing told
    } cases[] = {
        // Cells between tabs, as a spreadsheet copies them (the check box
        // beside takes the 1), or one piece.
        {"512,345", {std::nullopt}, "decimals or thousands"},
        {"10,5\t1\r\n512,345\t1\r\n", {10.5, 512.345}, nullptr},
        // A sheet of decimal points that shows no grouping: "512,345" is
        // no number of it, never 512345 by guess.
        {"1.5\t1\r\n512,345\t1\r\n", {1.5, std::nullopt}, "no number: 1, such as \"512,345\""},
        {"1.5\t1\r\n1,512,345\t1\r\n", {1.5, 1512345.0}, nullptr},
        {"1,234.5\t1\r\n", {1234.5}, nullptr},
        {"1.234,5\t1\r\n", {1234.5}, nullptr},
        {"-7.25E1\t1\r\n2,5\t1\r\n", {std::nullopt, 2.5}, "no number: 1, such as \"-7.25E1\""},
        {"\"10,5\"\r\n1250\r\n", {10.5, 1250.0}, nullptr},
        {"-7.25E1\r\n0.125\r\n", {-72.5, 0.125}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        for (int row = 1; row <= 5; ++row) GrdPutCellDouble(kField, kDepth, row, kBefore);
        win::testing::resetMessageBoxes();
        setClipboard(c.pasted);
        GrdSetCell(kField, kDepth, 1);
        GridPasteClipboard(grid);
        for (std::size_t k = 0; k < c.cells.size(); ++k) {
            double v = 0.0;
            GrdGetCellDouble(kField, kDepth, static_cast<int>(k) + 1, v);
            EXPECT_EQ(v, c.cells[k].value_or(kBefore)) << k + 1;
        }
        const auto& boxes = win::testing::messageBoxes();
        if (!c.told) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find(c.told), std::string::npos) << boxes[0].text;
        }
    }
}

// Whole lines pasted (a CSV file's, an editor's) that agree on a separator
// over more than one cell each, none of them one number, are read as an
// import reads them, in the form their records agree on.
TEST_F(GridPasteMarks, WholeLinesAreCellsInTheFormTheirRecordsAgreeOn) {
    constexpr int kCount = 2, kValue = 3;
    const struct {
        const char* pasted;
        int counts[2];
        float values[2];
    } cases[] = {
        {"7,2.5\r\n3,1.25\r\n", {7, 3}, {2.5f, 1.25f}},
        {"7;2,5\r\n3;1,25\r\n", {7, 3}, {2.5f, 1.25f}},
        {"7 2.5\r\n3 1.25\r\n", {7, 3}, {2.5f, 1.25f}},
        {"7\t2.5\r\n3\t1.25\r\n", {7, 3}, {2.5f, 1.25f}},
        {"\"7\",\"2.5\"\n\"3\",\"1.25\"\n", {7, 3}, {2.5f, 1.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        for (int row = 1; row <= 2; ++row) {
            GrdPutCellInteger(kField, kCount, row, 99);
            GrdPutCellReal(kField, kValue, row, 9.0f);
        }
        win::testing::resetMessageBoxes();
        setClipboard(c.pasted);
        GrdSetCell(kField, kCount, 1);
        GridPasteClipboard(grid);
        for (int row = 1; row <= 2; ++row) {
            int n = 0;
            GrdGetCellInteger(kField, kCount, row, n);
            EXPECT_EQ(n, c.counts[row - 1]) << row;
            EXPECT_EQ(real(kValue, row), c.values[row - 1]) << row;
        }
        EXPECT_TRUE(win::testing::messageBoxes().empty());
    }
    // Lines of words pasted into a text column stay whole.
    setClipboard("Line one\r\nLine two\r\n");
    GrdSetCell(kField, 1, 1);
    GridPasteClipboard(grid);
    EXPECT_EQ(cellString(1, 1), "Line one");
    EXPECT_EQ(cellString(1, 2), "Line two");
}

// A paste of a spreadsheet's copy at COLUMN of row 1, and what each cell
// it covers shows after: its number, empty, or its check mark; and the box
// that tells what was left out, or none.
struct CopyCase {
    const char* pasted;
    int column;
    std::vector<std::vector<const char*>> shown;  // from the column, per row: "" emptied
    const char* told;
};

class SpreadsheetCopy : public GridPasteMarks {
  protected:
    static constexpr int kValue = 3, kDepth = 4, kFree = 5;

    void expectShown(int column, int row, const std::string& expected) {
        if (column == kFree) {
            int state = 0;
            GrdGetCellCheckBox(kField, column, row, state);
            EXPECT_EQ(state ? "Yes" : "No", expected);
            return;
        }
        const std::string text = cellString(column, row, 30);
        if (expected.empty() || text.empty()) {
            EXPECT_EQ(text, expected);
            return;
        }
        EXPECT_DOUBLE_EQ(std::stod(text), std::stod(expected));
    }

    void pasteEach(const std::vector<CopyCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pasted);
            for (int row = 1; row <= 3; ++row) {
                GrdPutCellReal(kField, kValue, row, 9.0f);
                GrdPutCellDouble(kField, kDepth, row, 99.0);
                GrdPutCellCheckBox(kField, kFree, row, 1);
            }
            win::testing::resetMessageBoxes();
            setClipboard(c.pasted);
            GrdSetCell(kField, c.column, 1);
            GridPasteClipboard(grid);
            for (std::size_t r = 0; r < c.shown.size(); ++r)
                for (std::size_t k = 0; k < c.shown[r].size(); ++k) {
                    SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(c.column + k));
                    expectShown(c.column + static_cast<int>(k), static_cast<int>(r) + 1, c.shown[r][k]);
                }
            const auto& boxes = win::testing::messageBoxes();
            if (!c.told) {
                EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().text);
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_NE(boxes[0].text.find(c.told), std::string::npos) << boxes[0].text;
            }
        }
    }
};

// A spreadsheet's clipboard pasted as it copies: cells between tabs, a line
// end after each row (after a single cell too), numbers as the cells show
// them. A line without a tab is one cell ("1,002.50" was cut at its comma
// into 1 and 2.5), an empty cell empties its cell ("2.5," left the next
// cell's 99; "2,5;" was cut at its comma), and points grouping whole
// numbers read in their form ("7.100.000" showed "512.000" to be 512000,
// not 512), in a column of their own too ("1.250" beside "2,5" was refused).
TEST_F(SpreadsheetCopy, PastesAsItWasCopied) {
    pasteEach({
        {"1,002.50\r\n", kDepth, {{"1002.5", "Yes"}}, nullptr},
        {"1,00,000\r\n", kDepth, {{"100000", "Yes"}}, nullptr},
        {"2,5\r\n", kDepth, {{"2.5", "Yes"}}, nullptr},
        {"2,5\r\n3,75\r\n", kDepth, {{"2.5", "Yes"}, {"3.75", "Yes"}}, nullptr},
        {"512,345\r\n", kDepth, {{"99", "Yes"}}, "decimals or thousands"},
        {"512.000\r\n7.100.000\r\n", kDepth, {{"512000", "Yes"}, {"7100000", "Yes"}}, nullptr},
        {"512.000\tNo\r\n7.100.000\tNo\r\n", kDepth, {{"512000", "No"}, {"7100000", "No"}}, nullptr},
        {"2.5,\r\n3.5,\r\n", kValue, {{"2.5", ""}, {"3.5", ""}}, nullptr},
        {"2.5,,No\r\n3.5,,No\r\n", kValue, {{"2.5", "", "No"}, {"3.5", "", "No"}}, nullptr},
        {"2.5\t\r\n3.5\t\r\n", kValue, {{"2.5", ""}, {"3.5", ""}}, nullptr},
        // Guards beside the cases below: the same forms where they read.
        {"2.5;\r\n3.5;\r\n", kValue, {{"2.5", ""}, {"3.5", ""}}, nullptr},
        {"2,5\t\r\n3,5\t\r\n", kValue, {{"2.5", ""}, {"3.5", ""}}, nullptr},
        {"2,5\t1.250\r\n3,25\t7.100.000\r\n", kValue, {{"2.5", "1250"}, {"3.25", "7100000"}}, nullptr},
        {"\"2,5\",\"3,5\"\r\n\"4,5\",\"5,5\"\r\n", kValue, {{"2.5", "3.5"}, {"4.5", "5.5"}}, nullptr},
        {"1\xA0" "250,5\r\n2\xA0" "500,5\r\n", kDepth, {{"1250.5", "Yes"}, {"2500.5", "Yes"}}, nullptr},
        {"12,5\r\n\r\n13,5\r\n", kDepth, {{"12.5", "Yes"}, {"", "Yes"}, {"13.5", "Yes"}}, nullptr},
        // Whole distances shown grouped (format #,##0) beside readings with
        // decimals, which tell the mark; a semicolon CSV's empty last field.
        {"2,5\t1.250\r\n3,25\t2.500\r\n", kValue, {{"2.5", "1250"}, {"3.25", "2500"}}, nullptr},
        {"3.25\t1,250\r\n1.75\t2,500\r\n", kValue, {{"3.25", "1250"}, {"1.75", "2500"}}, nullptr},
        {"2,5;\r\n3,5;\r\n", kValue, {{"2.5", ""}, {"3.5", ""}}, nullptr},
        {"2,5;\r\n3,75;\r\n", kValue, {{"2.5", ""}, {"3.75", ""}}, nullptr},
    });
}

}  // namespace
}  // namespace tk::test
