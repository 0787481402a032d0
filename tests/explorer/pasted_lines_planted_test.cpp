// The paste check (`paste-lines`) on a journey that pastes lines it wrote,
// as a CSV file holds them, into the data editor's grid: each value read
// into its own cell as written, it passes; the lines planted in the grid as
// one cell each, read with a decimal comma beside a column left as it was,
// are found.

#include "explorer_fixture.h"

namespace shell::test {
namespace {

TEST_F(ExplorerTest, TheLinesPasteCheckFindsALineReadAsOneCell) {
    // Seed 4 writes two lines of two values between commas with decimal
    // points ("-40199.1965,-1037.90"); seed 6 three lines of two values
    // between tabs with decimal commas.
    const char* points = R"(
bar prof 1
item 3 Data
pastelines 1111 4
)";
    const char* tabs = R"(
bar prof 1
item 3 Data
pastelines 1111 6
)";
    expectFindings(std::vector<PlantedCase>{
        {"lines of decimal points", points, 0, {}, nullptr, "lines pasted into a grid read as written"},
        {"lines of decimal commas between tabs", tabs, 0, {}, nullptr, "lines pasted into a grid read as written"},
        {"each line read as one cell", points, 3, [] { explorer::plantLinesAsOneCell(); }, "paste-lines"},
    });
}

}  // namespace
}  // namespace shell::test
