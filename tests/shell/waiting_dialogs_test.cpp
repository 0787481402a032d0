// A window resized while an editor waits for its user: every editor that
// waits in the program's own loop, every main window. The window is drawn
// at its new size while the editor is still up, and the editor stays.

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "shell/window_views.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"

namespace shell::test {
namespace {

// An editor that waits in the shared loop: the source file that runs its
// wait, and the way a user opens it (none when nothing in the program
// opens it).
struct WaitingEditor {
    std::string source;
    std::function<void(Script&)> open;
};

const std::vector<WaitingEditor>& waitingEditors() {
    static const std::vector<WaitingEditor> editors = {
        {"model_parameter_editor.cpp", [](Script& s) { chooseProfileMenu(s, "Edit", "Model Parameters"); }},
        {"geometry_editor.cpp", [](Script& s) { chooseProfileMenu(s, "Edit", "Geometry"); }},
        {"data_editor.cpp", [](Script& s) { chooseProfileMenu(s, "Edit", "Data"); }},
        {"body_editor.cpp",
         [](Script& s) {
             chooseProfileMenu(s, "Edit", "Body");
             s.key(win::VK_RETURN);  // the first of the model's bodies
         }},
        {"regional_editor.cpp", [](Script& s) { chooseProfileMenu(s, "Edit", "Regional"); }},
        {"background_editor.cpp",
         [](Script& s) { s.check([] { postCommand(profileFrame(), CMD_EDITBACKGROUND); }); }},
        {"map_view_dialog.cpp", [](Script& s) { chooseMenu(s, "View", "Properties"); }},
        // Its choices have no command of their own today.
        {"plot_type_dialog.cpp", nullptr},
    };
    return editors;
}

std::string readSource(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shell's files that wait for a dialog's events, found by a search of
// the source: the ones that define the waits are left out.
std::set<std::string> filesThatWait() {
    const std::regex wait(R"(waitForDialogEvent\(|\.nextButton\(|DialogEventWait\()");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(PELK_SOURCE_DIR "/src/shell")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".cpp" || name == "dialog_support.cpp" ||
            name == "grid_editing.cpp")
            continue;
        if (std::regex_search(readSource(entry.path()), wait)) found.insert(name);
    }
    return found;
}

TEST(WaitingEditorsTable, NamesEveryFileThatWaitsForADialog) {
    std::set<std::string> rows;
    for (const WaitingEditor& e : waitingEditors()) rows.insert(e.source);
    EXPECT_EQ(rows, filesThatWait());
}

// A row without a way in says so only while nothing outside its file calls
// what the file offers.
TEST(WaitingEditorsTable, AnEditorWithoutADoorHasNoCaller) {
    const std::regex entry(R"(\b(chooseComponent|chooseDisplayType)\()");
    for (const auto& f : fs::recursive_directory_iterator(PELK_SOURCE_DIR "/src")) {
        if (!f.is_regular_file() || f.path().filename() == "plot_type_dialog.cpp") continue;
        EXPECT_FALSE(std::regex_search(readSource(f.path()), entry)) << f.path();
    }
}

// The toolkit window of the dialog the program made current last.
win::HWND currentDialog() {
    const int id = tk::toolkitState().CurrentDialogNumber;
    const int slot = tk::DialogSlotFind(id);
    return slot > 0 ? tk::dialogTable().slots[static_cast<std::size_t>(slot)] : nullptr;
}

struct ResizeCase {
    std::size_t editor;
    bool mainWindow;
};

class ResizeWhileWaitingTest : public ProgramTest,
                               public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeWhileWaitingTest, TheWindowIsDrawnAtItsNewSizeWhileTheEditorStays) {
    const WaitingEditor& editor = waitingEditors()[GetParam().editor];
    const bool mainWindow = GetParam().mainWindow;
    writeModelDatabase();
    auto dialog = std::make_shared<win::HWND>(nullptr);
    auto drawings = std::make_shared<int>(0);
    auto frame = [mainWindow] { return mainWindow ? shell::test::mainWindow() : profileFrame(); };
    auto window = [mainWindow] { return mainWindow ? 0 : profileWindow(); };
    auto drawn = [mainWindow] {
        return mainWindow ? shellSession().MapDrawings : shellSession().ProfileDrawings;
    };
    Script s;
    editor.open(s);
    s.check([=] {
        *dialog = currentDialog();
        ASSERT_TRUE(*dialog && win::IsWindowVisible(*dialog)) << "the editor never opened";
        *drawings = drawn();
        win::RECT r{};
        win::GetWindowRect(frame(), &r);
        // Made smaller, so that it covers no other window's menu bar.
        win::SetWindowPos(frame(), nullptr, 0, 0, r.right - r.left - 120, r.bottom - r.top - 80,
                          win::SWP_NOMOVE | win::SWP_NOZORDER);
    });
    s.check([=] {
        EXPECT_EQ(currentDialog(), *dialog);
        EXPECT_TRUE(win::IsWindowVisible(*dialog)) << "the resize closed the editor";
        EXPECT_GT(drawn(), *drawings) << "the window was not drawn while the editor waited";
        EXPECT_TRUE(drawnAtThisSize(window()));
    });
    s.clickOn([dialog] { return win::GetDlgItem(*dialog, win::IDCANCEL); });
    s.check([=] { EXPECT_FALSE(win::IsWindowVisible(*dialog)); });
    // Cancelled, the editor changed nothing: Exit asks nothing.
    exitAskingNothing(s);
}

// The profile window's close box clicked while an editor waits: the editor
// stays up, and once it is closed the window closes as its close box asks
// (nothing changed, nothing to ask).
TEST_F(ProgramTest, AWindowClosedWhileAnEditorWaitsClosesWhenTheEditorIsDone) {
    writeModelDatabase();
    auto dialog = std::make_shared<win::HWND>(nullptr);
    Script s;
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([dialog] {
        *dialog = currentDialog();
        ASSERT_TRUE(*dialog && win::IsWindowVisible(*dialog)) << "the editor never opened";
        win::PostMessageA(profileFrame(), win::WM_CLOSE, 0, 0);
    });
    s.check([dialog] {
        EXPECT_TRUE(win::IsWindowVisible(*dialog));
        EXPECT_TRUE(profileWindowOpen());
    });
    s.clickOn([dialog] { return win::GetDlgItem(*dialog, win::IDCANCEL); });
    s.check([] {
        EXPECT_FALSE(profileWindowOpen()) << "the close was lost";
        EXPECT_EQ(currentProfile(), 0);
    });
    exitAskingNothing(s);
}

std::vector<ResizeCase> resizeCases() {
    std::vector<ResizeCase> cases;
    for (std::size_t e = 0; e < waitingEditors().size(); ++e) {
        if (!waitingEditors()[e].open) continue;
        for (const bool mainWindow : {true, false}) cases.push_back({e, mainWindow});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEditorEveryWindow, ResizeWhileWaitingTest,
                         ::testing::ValuesIn(resizeCases()),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                             std::string name = waitingEditors()[info.param.editor].source;
                             name = name.substr(0, name.find('.'));
                             return name + (info.param.mainWindow ? "_main" : "_profile");
                         });

}  // namespace
}  // namespace shell::test
