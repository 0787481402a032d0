// The cell and row operations the grid editors share, on a windowless grid
// of a number column, a real column and a check-box column over ten rows.

#include "shell/grid_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_record.h"
#include "util/dialog_wrappers.h"

namespace shell {
namespace {

// The grid is found by this field number, and the editor may use up to ten rows.
constexpr int kGrid = 100, kRows = 10;
// Column numbers count from 1, in the order SetUp defines the columns: number, real value, check
// box.
constexpr int kNo = 1, kValue = 2, kCheck = 3;

// Builds one column's spec from a kind, the header label and the class name of its cell editor.
tk::GridColumnSpec column(int kind, const char* label, const char* cls) {
    tk::GridColumnSpec c;
    c.kind = kind;
    c.settings.label = label;
    c.settings.className = cls;
    return c;
}

// Each test gets a fresh toolkit state. The record is registered under dialog 1 and field kGrid,
// so the util and tk calls that take only a field number reach it. The grid names the same field,
// and its kinds line up with the three columns.
class GridEditingTest : public ::testing::Test {
  protected:
    tk::GridRecord record;
    EditorGrid grid;

    void SetUp() override {
        tk::toolkitState().reset();
        tk::gridLookupReset();
        tk::GridRedrawEnabled() = 1;
        // Must match record.dialogId and the dialog number passed to gridLookupRegister.
        tk::toolkitState().CurrentDialogNumber = 1;
        record.fieldId = kGrid;
        record.dialogId = 1;
        tk::GridDefineColumns(record,
                              {column(tk::KindInteger, "No.", "INTEGEREDIT"),
                               column(tk::KindReal, "Value", "REALEDIT"),
                               column(tk::KindCheckBox, "Mask?", "BUTTON")},
                              kRows);
        record.rowCount = kRows;
        tk::gridLookupRegister(1, kGrid, &record);
        grid.field = kGrid;
        grid.capacity = kRows;
        grid.kinds = {CellKind::Number, CellKind::Real, CellKind::Check};
        // Clears the message box log, so lastMessageBox shows only what the test itself raised.
        win::testing::resetMessageBoxes();
    }
    void TearDown() override {
        tk::gridLookupReset();
        tk::toolkitState().reset();
    }

    // Values 1..n in rows 1..n, and marks on the rows listed.
    void fill(int n, const std::vector<int>& marked = {}) {
        // Writes 1..n into rows 1..n of the value column. Every row's check state is rewritten, so
        // only the rows listed stay marked. For example, fill(3, {2, 5}) shows "123-------" and
        // ".x..x.....".
        std::vector<float> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(static_cast<float>(i));
        util::VRGRIDPUTREAL(kGrid, kValue, v, n);
        std::vector<int> states(kRows, 0);
        for (int r : marked)
            states[static_cast<std::size_t>(r - 1)] = 1;
        tk::GrdPutCheckBox(kGrid, kCheck, states, kRows);
    }
    // The value column as text, "-" for an empty cell.
    std::string values() {
        // Cells above util::kMissingAbove read as "-". Other values are cut to whole numbers, so a
        // cell may take more than one character, as "13" does.
        std::vector<float> v(kRows, 0.0f);
        util::VRGRIDGETREAL(kGrid, kValue, v, kRows);
        std::string out;
        for (float x : v)
            out += x > util::kMissingAbove ? "-" : std::to_string(static_cast<int>(x));
        return out;
    }
    std::string marks() {
        std::vector<int> s(kRows, 0);
        int n = kRows;
        // Reads back all kRows check states. Any positive state counts as a mark.
        tk::GridColumnGetCheckBox(kGrid, kCheck, s, n);
        std::string out;
        for (int x : s)
            out += x > 0 ? "x" : ".";
        return out;
    }
    // Puts the grid's cursor on column c, row r. A failed ASSERT returns only from this helper,
    // not from the test.
    void at(int c, int r) {
        grid.moveTo(c, r);
        ASSERT_EQ(grid.column(), c);
        ASSERT_EQ(grid.row(), r);
    }
};

TEST_F(GridEditingTest, CellsAndRowsMoveWithinTheFilledRows) {
    enum Op { InsertCell, DeleteCell, InsertRow, DeleteRow };
    struct Case {
        const char* what;
        Op op;
        int column, row, filled;
        std::string values, marks;
    };
    // Marks start on rows 2 and 5.
    const Case cases[] = {
        {"a cell inserted keeps a copy", InsertCell, kValue, 5, 8, "123455678-", ".x..x....."},
        {"a cell deleted closes the gap", DeleteCell, kValue, 3, 8, "1245678---", ".x..x....."},
        {"the last filled cell deleted", DeleteCell, kValue, 8, 8, "1234567---", ".x..x....."},
        {"a cell below the values", InsertCell, kValue, 9, 8, "12345678--", ".x..x....."},
        {"an inserted mark is unchecked", InsertCell, kCheck, 2, 3, "123-------", "..x..x...."},
        {"a mark deleted", DeleteCell, kCheck, 2, 3, "123-------", "...x......"},
        {"a row inserted copies both", InsertRow, kNo, 2, 3, "1223------", ".xx..x...."},
        {"a row deleted", DeleteRow, kNo, 2, 3, "13--------", "...x......"},
        {"the last row is left alone", InsertRow, kNo, kRows, 3, "123-------", ".x..x....."},
        {"the last row is left alone", DeleteCell, kValue, kRows, 3, "123-------", ".x..x....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.filled, {2, 5});
        at(c.column, c.row);
        switch (c.op) {
            case InsertCell:
                insertCell(grid);
                break;
            case DeleteCell:
                deleteCell(grid);
                break;
            case InsertRow:
                insertRow(grid, kValue, kCheck);
                break;
            case DeleteRow:
                deleteRow(grid, kValue, kCheck);
                break;
        }
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(marks(), c.marks);
    }
    // No operation in the table raises a message box.
    EXPECT_FALSE(win::testing::lastMessageBox());
}

TEST_F(GridEditingTest, TheNumberColumnRefusesCellOperations) {
    fill(3);
    at(kNo, 2);
    // Queues an answer for the box that the refused insertion raises.
    win::testing::queueMessageBoxAnswer(1);
    insertCell(grid);
    ASSERT_TRUE(win::testing::lastMessageBox());
    EXPECT_EQ(win::testing::lastMessageBox()->text, "Must be inside data grid to insert cell");
    EXPECT_EQ(values(), "123-------");
}

TEST_F(GridEditingTest, ArithmeticSkipsMissingValuesAndAnEmptyColumn) {
    // An empty column has nothing to multiply and stays empty.
    changeColumn(grid, kValue, 1, kRows, grid.lastFilledRow(kValue), 2.0f, true);
    EXPECT_EQ(values(), "----------");
    util::VRGRIDPUTREAL(kGrid, kValue, std::vector<float>{1.0f, util::kMissingValue, 3.0f, 4.0f},
                        4);
    // Adds 10 to rows 2 to 4. The missing value in row 2 stays missing, row 3 becomes 13, row 4
    // becomes 14, and row 1 is untouched.
    changeColumn(grid, kValue, 2, 4, 4, 10.0f, false);
    EXPECT_EQ(values(), "1-1314------");
}

// A result beyond what a cell shows (1.0E10) would come back as a missing
// value: the column is left as it was and the user told, as for a result
// beyond single precision. The limit itself is a value.
TEST_F(GridEditingTest, ArithmeticBeyondWhatACellShowsLeavesTheColumnAsItWas) {
    struct Case {
        float number;
        bool multiply;
    };
    // Each case changes rows 1 to 3, which hold 1, 2 and 3, by multiplying or adding. Multiplying
    // by 5.0E9, for example, puts 1.5E10 in row 3.
    const Case cases[] = {{1.0E10f, true}, {-1.0E10f, true}, {5.0E9f, true},
                          {1.0E10f, false}, {-2.0E10f, false}, {3.0E38f, true}};
    for (const Case& c : cases) {
        fill(3);
        win::testing::resetMessageBoxes();
        win::testing::queueMessageBoxAnswer(1);
        changeColumn(grid, kValue, 1, 3, 3, c.number, c.multiply);
        EXPECT_EQ(values(), "123-------") << c.number << " " << c.multiply;
        ASSERT_TRUE(win::testing::lastMessageBox()) << c.number << " " << c.multiply;
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The result is too large for a cell; the column is left as it was.");
    }
    // Up to the limit the column changes.
    fill(3);
    win::testing::resetMessageBoxes();
    // Only row 1 is multiplied, giving exactly 1.0E10. That is the limit, so the column changes
    // and no box appears.
    changeColumn(grid, kValue, 1, 1, 3, 1.0E10f, true);
    EXPECT_FALSE(win::testing::lastMessageBox());
    std::vector<float> v(3, 0.0f);
    util::VRGRIDGETREAL(kGrid, kValue, v, 3);
    EXPECT_EQ(v, (std::vector<float>{1.0E10f, 2.0f, 3.0f}));
}

}  // namespace
}  // namespace shell
