// The planted cases of `nothing-asked` and `settings-kept`: a question
// after a dialog left with nothing done in it, and a setting the new start
// does not give back, each found; the same journeys with nothing planted,
// or with a change that deserves its question, pass.

#include "explorer_fixture.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/profile_line.h"
#include "platform/message_box.h"

namespace shell::test {
namespace {

// A question as an unsound program would ask it, answered No.
void questionAsked() {
    win::testing::queueMessageBoxAnswer(win::IDNO);
    win::MessageBoxA(nullptr, "Save changes?", "Question", win::MB_YESNO);
}

TEST_F(ExplorerTest, TheAskingCheckFindsAQuestionAfterADialogLeftAsItWas) {
    // The model parameters shown, a field left by Tab, then Escape.
    const char* tabbedAndEscaped = R"(
bar prof 1
item 6 Model Parameters
key 9
key 27
)";
    const char* okd = R"(
bar prof 1
item 6 Model Parameters
at 1 500 500
)";
    // A word the database file keeps changed before Exit: the question
    // that follows is the user's to answer.
    const char* changedThenRestarted = R"(
bar prof 1
key 27
restart
)";
    // A field's refused typing told by a button's click, which hides the
    // dialog while the box is in front: the dialog that comes back after
    // the box is the one typed in, and its OK may ask about the typing.
    const char* refusedAcrossABox = R"(
bar prof 2
item 20 Color Fill Properties
type 1011 --1
at 1122 500 500
key 27
at 1 500 500
key 27
at 2 500 500
)";
    const auto sourceRenamed = [] { shell::workingProfile().SRCNAME.assign("Planted"); };
    const char* tabbed = "checked \"Edit Model Parameters\" left by Tab with nothing done";
    expectFindings(std::vector<PlantedCase>{
        {"a field left by Tab and the dialog by Escape", tabbedAndEscaped, 0, {}, nullptr, tabbed},
        {"a field left by Tab, a question asked", tabbedAndEscaped, 3, questionAsked, "nothing-asked"},
        {"the dialog left by Escape, a question asked", tabbedAndEscaped, 4, questionAsked, "nothing-asked"},
        {"OK'd as shown", okd, 0, {}, nullptr, "checked \"Edit Model Parameters\" left by OK with nothing done"},
        {"OK'd as shown, a question asked", okd, 3, questionAsked, "nothing-asked"},
        {"typing refused by a button's click, the dialog back after the box and OK'd", refusedAcrossABox, 0, {},
         nullptr},
        {"a line changed, then Exit and a new start", changedThenRestarted, 2, sourceRenamed, nullptr,
         "checked a line's save question"},
    });
}

TEST_F(ExplorerTest, TheSettingsCheckFindsASettingANewStartDidNotGiveBack) {
    // The start-up hint closed, then Exit and a new start: the title is
    // planted once the program has started again.
    const char* restart = R"(
key 27
restart
)";
    // A switch of the map's View menu set, kept across a start, set back
    // in the program started again and kept across another.
    const char* gridSwitched = R"(
key 27
bar main 2
item 4 Grid
item 0 Major on Map
restart
key 27
bar main 2
item 4 Grid
item 0 Major on Map
restart
)";
    // The profile window maximised over the main window's menu: the
    // restart ends the program by the close box, as the journey's end does.
    const char* maximised = R"(
key 27
frame prof max
restart
)";
    const auto titleRetyped = [] { files::viewSettings().AxisLabels(22).assign("Planted"); };
    // A column of the import dialogs (nothing drawn shows it) set before Exit.
    const auto columnSet = [] { files::viewSettings().EastingColumn = 7; };
    const auto columnSetUnwritten = [] {
        files::viewSettings().EastingColumn = 7;
        files::sessionState().SETTINGS_WRITE = false;
    };
    const char* checked = "checked the settings kept across a start";
    expectFindings(std::vector<PlantedCase>{
        {"Exit and a new start", restart, 0, {}, nullptr, checked},
        {"a title changed between Exit and the new start", restart, 2, titleRetyped, "settings-kept"},
        {"the map's grid switched on and off across two restarts", gridSwitched, 0, {}, nullptr, checked},
        {"Exit under a maximised profile window and a new start", maximised, 0, {}, nullptr, checked},
        {"a column set before Exit", restart, 1, columnSet, nullptr, checked},
        {"a column set before Exit, the settings left unwritten", restart, 1, columnSetUnwritten,
         "settings-kept"},
    });
}

}  // namespace
}  // namespace shell::test
