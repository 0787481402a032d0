// The planted cases of `drawn-at-size`: the profile window maximised while
// an editor waits for its user, and a window left without its picture at the
// new size found; the same journeys with nothing planted pass.

#include "explorer_fixture.h"
#include "shell/shell_state.h"

namespace shell::test {
namespace {

// Edit > Model Parameters waits; the profile window is maximised beside it.
const char* const kMaximisedWhileEditing = R"(
bar prof 1
item 6 Model Parameters
frame prof max
)";

// The resize kept from the window, as a loop that drops it leaves it.
void resizeLost() {
    shellSession().ProfileDrawnSize = {};
}

TEST_F(ExplorerTest, TheSizeCheckFindsAWindowLeftUndrawnWhileAnEditorWaits) {
    expectFindings(std::vector<PlantedCase>{
        {"the profile window maximised while Model Parameters waits", kMaximisedWhileEditing, 0, {},
         nullptr, "checked a window is drawn at its size while an editor waits"},
        {"the profile window maximised while Model Parameters waits, its resize lost",
         kMaximisedWhileEditing, 3, resizeLost, "drawn-at-size"},
    });
}

}  // namespace
}  // namespace shell::test
