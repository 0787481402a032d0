// The check of the steps taken while a field refuses its typing
// (`refusal-still`), on a journey with what an unsound program would do
// planted: a press on a grid's header beside the refusing field that lights
// the column, or one that moves the grid's current cell. The same journey
// with nothing planted passes whole.

#include "explorer_fixture.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"

namespace shell::test {
namespace {

class RefusingPlantedTest : public ExplorerTest {};

// Edit Body of body 1, its density typed as "-": a click on the vertex
// grid's second header, the box answered, a click on a cell, the box
// answered, Tab, the box answered, and Escape.
const char* const kHeaderBesideARefusal = R"(
bar prof 1
item 5 Body
type 1167 1
at 1 500 500
type 1068 -
header 1106 2
key 13
at 1106 500 500
key 13
key 9
key 13
key 27
)";

tk::GridRecord& bodyGrid() {
    tk::GridRecord* g =
        tk::gridRecordOfWindow(win::GetDlgItem(dialogTitled("Edit Body"), IDC_BODYGRID));
    if (!g) throw std::runtime_error("no grid");
    return *g;
}

TEST_F(RefusingPlantedTest, TheRefusalCheckFindsAPressBesideARefusingFieldThatLightsOrMoves) {
    const char* checked = "checked a step while a field refused changed nothing";
    expectFindings(std::vector<PlantedCase>{
        {"a header and a cell clicked beside a refusing field", kHeaderBesideARefusal, 0, {}, nullptr, checked},
        {"a header clicked beside a refusing field, its column lit", kHeaderBesideARefusal, 6,
         [] { tk::GridSetSelection(bodyGrid(), 0, 1, 1, 1); }, "refusal-still"},
        {"a cell clicked beside a refusing field, the current cell moved", kHeaderBesideARefusal, 8,
         [] { ++bodyGrid().currentRow; }, "refusal-still"},
    });
}

}  // namespace
}  // namespace shell::test
