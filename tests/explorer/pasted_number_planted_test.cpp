// The paste check (`paste-number`) on a journey that pastes a number it
// wrote into a field of Color Fill Properties: read as written, or refused with a
// word where its comma may mark decimals or thousands, it passes; a number
// planted in the field as a comma taken for a decimal point is found. So is
// a fraction planted in Edit > Body's field of whole numbers, where its
// paste is refused with a word.

#include "explorer_fixture.h"
#include "platform/robot/finder.h"

namespace shell::test {
namespace {

// The field's text set as an unsound paste would have left it.
void fieldShows(const char* dialog, int field, const char* text) {
    for (win::HWND d : win::robot::topLevelWindows())
        if (win::robot::windowText(d) == dialog) win::SetWindowTextA(win::GetDlgItem(d, field), text);
}

TEST_F(ExplorerTest, ThePasteCheckFindsANumberTakenOtherwiseThanWritten) {
    // Seed 1 writes "640,433.77"; seed 2 "316,325", decimals or thousands.
    const char* marked = R"(
bar prof 2
item 20 Color Fill Properties
pastenumber 1011 1
)";
    const char* ambiguous = R"(
bar prof 2
item 20 Color Fill Properties
pastenumber 1011 2
key 13
)";
    // Seed 460133 writes "626.8", into Edit > Body's field of whole numbers.
    const char* fraction = R"(
bar prof 1
item 5 Body
pastenumber 1167 460133
)";
    expectFindings(std::vector<PlantedCase>{
        {"thousands marks pasted", marked, 0, {}, nullptr, "paste into a field read as written"},
        {"a comma that may mark either pasted", ambiguous, 0, {}, nullptr,
         "paste into a field refused with a word"},
        {"thousands marks read as a decimal point", marked, 3,
         [] { fieldShows("Color Fill Properties", 1011, "640.43377"); }, "paste-number"},
        {"a fraction pasted for a body's number", fraction, 0, {}, nullptr, "paste into a field refused with a word"},
        {"a fraction let into a field of whole numbers", fraction, 3,
         [] { fieldShows("Get Integer", 1167, "626.8"); }, "paste-number"},
    });
}

}  // namespace
}  // namespace shell::test
