// The check of the settings kept across a start, with what an unsound start
// would do planted: a setting of the colour fill's or the insertion
// dialog's that the next start did not bring back (`settings-kept`). With
// nothing planted, and for a fill range the next profile may make anew,
// nothing is found.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explorer.h"
#include "files/session_state.h"
#include "files/view_settings.h"

namespace explorer {
namespace {

struct Planted {
    const char* what;
    std::function<void()> set;    // what the user chose before Exit
    std::function<void()> forget; // what the start planted puts back
    const char* found;            // the key the check names, or "" for none
};

TEST(SettingsKeptPlanted, ASettingTheStartForgotIsFoundAndNothingElse) {
    files::ViewSettings& v = files::viewSettings();
    files::SessionState& s = files::sessionState();
    const Planted cases[] = {
        {"nothing planted", [] {}, [] {}, ""},
        {"a chosen fill range forgotten",
         [&] {
             v.FILL_MIN = 1.25f, v.FILL_MAX = 3.75f, v.FillRangeChosen = true;
         },
         [&] { v.FILL_MIN = 0.0f, v.FILL_MAX = 5.0f; }, "Fill Min="},
        {"a fill range made from the model, made anew",
         [&] { v.FILL_MIN = 1.25f, v.FILL_MAX = 3.75f, v.FillRangeChosen = false; },
         [&] { v.FILL_MIN = 0.0f, v.FILL_MAX = 5.0f; }, ""},
        {"the snap choice forgotten", [&] { s.SnapChoice = 3; }, [&] { s.SnapChoice = 1; },
         "Snap Choice="},
        {"a free flag forgotten", [&] { s.NewVertexFreeZ = true; },
         [&] { s.NewVertexFreeZ = false; }, "LFREEZ="},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        v = files::ViewSettings{};
        s = files::SessionState{};
        c.set();
        settingsAtExit();
        c.forget();
        std::vector<Failure> found;
        bool checked = false;
        checkSettingsKept([&](const Failure& f) { found.push_back(f); },
                          [&](const std::string&) { checked = true; });
        EXPECT_TRUE(checked);
        if (*c.found == '\0') {
            EXPECT_TRUE(found.empty()) << found.front().message;
        } else {
            ASSERT_FALSE(found.empty());
            EXPECT_EQ(found.front().invariant, "settings-kept");
            EXPECT_NE(found.front().message.find(c.found), std::string::npos) << found.front().message;
        }
    }
    v = files::ViewSettings{};
    s = files::SessionState{};
}

}  // namespace
}  // namespace explorer
