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
        {"512,345\r\n", {std::nullopt}, "decimals or thousands"},
        {"10,5\r\n512,345\r\n", {10.5, 512.345}, nullptr},
        {"1.5\r\n512,345\r\n", {1.5, std::nullopt}, "no number: 1, such as \"512,345\""},
        {"1,234.5\r\n", {std::nullopt}, "no number"},
        {"-7.25E1\r\n2,5\r\n", {std::nullopt, 2.5}, "no number: 1, such as \"-7.25E1\""},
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

}  // namespace
}  // namespace tk::test
