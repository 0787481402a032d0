// A window resized while an editor waits for its user: every editor that
// waits in the program's own loop, every main window. The window is drawn
// at its new size while the editor is still up, and the editor stays.

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/window/surface.h"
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

// Every wait for the user or for input in the source: a call of the message
// queue's waits (and of the window layer's own behind them), of the
// toolkit's event waits, or of a wait for a started program. Each file that
// calls one is one of the two doors every modal wait goes through, or says
// why its wait takes the windows' events otherwise.
const std::map<std::string, std::string>& filesThatMayWait() {
    static const std::map<std::string, std::string> files = {
        {"platform/window/modal_wait.cpp", "the one loop of every modal box and window"},
        {"toolkit/core/dialog_wait.cpp", "the one loop of every dialog waiting in events"},
        {"shell/event_loop.cpp", "the main loop, which draws the windows itself"},
        {"toolkit/core/event_wait.cpp", "the pumps behind the main loop and the dialogs' loop"},
        {"platform/window/message_queue.cpp", "the message queue's own waits"},
        {"platform/window/input.cpp", "the input wait of a gesture's tracking loop"},
        {"platform/window/menu_tracking.cpp", "a menu open: its gesture ends first"},
        {"platform/window/nonclient.cpp", "a window moved or sized: its gesture ends first"},
        {"platform/window/scroll.cpp", "a scroll bar held: its gesture ends first"},
        {"toolkit/core/frame_procs.cpp", "looks at the next message of a key, never waits"},
        {"toolkit/core/window_seams.cpp", "paints, then keeps the windows drawn as a box does"},
        {"toolkit/core/os_wrappers.cpp", "keeps the windows drawn at each step of its wait"},
        {"util/abort_poll.cpp", "the calculation's poll: it draws the windows' events itself"},
    };
    return files;
}

std::set<std::string> filesWithAWait() {
    const std::regex wait(
        R"((^|[^\w])(GetMessageA|PeekMessageA|WaitMessage|waitForWork|nextRawInput|EventWait|)"
        R"(EventPeek|EventLoopWait|EventLoopPoll|WaitForSingleObject)\s*\()");
    std::set<std::string> found;
    const fs::path root = PELK_SOURCE_DIR "/src";
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".cpp") continue;
        std::ifstream in(f.path());
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find("//"));
            // A line that starts in the first column declares or defines.
            if (line.empty() || !std::isspace(static_cast<unsigned char>(line[0]))) continue;
            if (std::regex_search(line, wait)) {
                found.insert(fs::relative(f.path(), root).generic_string());
                break;
            }
        }
    }
    return found;
}

TEST(ModalWaits, EveryWaitInTheSourceGoesThroughTheOneLoopOrSaysWhy) {
    const std::set<std::string> found = filesWithAWait();
    for (const std::string& file : found)
        EXPECT_TRUE(filesThatMayWait().contains(file))
            << file << " waits outside the one loop of the modal waits";
    for (const auto& [file, why] : filesThatMayWait())
        EXPECT_TRUE(found.contains(file)) << file << " no longer waits (" << why << ")";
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

// A modal box whose own loop waits for the user: a dialog shown modally, a
// number asked, a message. Its caption, how the user opens it and the keys
// that close it and what opened it.
struct WaitingBox {
    std::string name;
    std::string caption;
    std::function<void(Script&)> open;
    std::vector<int> closingKeys;
};

const std::vector<WaitingBox>& waitingBoxes() {
    static const std::vector<WaitingBox> boxes = {
        {"colours", "Plot Colors", [](Script& s) { chooseMenu(s, "View", "Colors"); },
         {win::VK_ESCAPE}},
        {"body_number", "Get Integer", [](Script& s) { chooseProfileMenu(s, "Edit", "Body"); },
         {win::VK_ESCAPE}},
        // A body the model does not have: the message says which it has.
        {"message", kLibraryMessageTitle,
         [](Script& s) {
             chooseProfileMenu(s, "Edit", "Body");
             s.chord({win::VK_CONTROL, 'A'}).text("9").key(win::VK_RETURN);
         },
         {win::VK_RETURN, win::VK_ESCAPE}},
    };
    return boxes;
}

std::string captionOf(win::HWND h) {
    char text[128] = {};
    win::GetWindowTextA(h, text, sizeof text);
    return text;
}

// What the client of a window holds in its middle, as the window drew it
// (its own pixels, whatever covers it on the screen): the tool and status
// bars at its edges are left out.
std::vector<std::uint32_t> middleOfPicture(win::HWND client) {
    win::HWND top = win::GetAncestor(client, win::GA_ROOT);
    const win::Surface* surface = win::topLevelSurface(top);
    std::vector<std::uint32_t> px;
    if (!surface) return px;
    win::RECT frame{}, inside{};
    win::GetWindowRect(top, &frame);
    win::GetClientRect(client, &inside);
    win::POINT origin{0, 0};
    win::ClientToScreen(client, &origin);
    const int x0 = origin.x - frame.left, y0 = origin.y - frame.top;
    for (int y = inside.bottom / 4; y < inside.bottom * 3 / 4; ++y)
        for (int x = inside.right / 4; x < inside.right * 3 / 4; ++x)
            px.push_back(surface->at(x0 + x, y0 + y) & 0xFFFFFF);
    return px;
}

struct BoxCase {
    std::size_t box;
    bool mainWindow;
};

class ResizeWhileABoxWaitsTest : public ProgramTest,
                                 public ::testing::WithParamInterface<BoxCase> {};

// The window resized while a modal box waits shows, while the box stays up,
// the picture it shows at that size once the box is gone and it is drawn
// afresh.
TEST_P(ResizeWhileABoxWaitsTest, TheWindowIsDrawnAtItsNewSizeWhileTheBoxStays) {
    const WaitingBox& box = waitingBoxes()[GetParam().box];
    const bool mainWindow = GetParam().mainWindow;
    writeModelDatabase();
    auto shown = std::make_shared<win::HWND>(nullptr);
    auto drawings = std::make_shared<int>(0);
    auto waiting = std::make_shared<std::vector<std::uint32_t>>();
    auto frame = [mainWindow] { return mainWindow ? shell::test::mainWindow() : profileFrame(); };
    auto window = [mainWindow] { return mainWindow ? 0 : profileWindow(); };
    auto client = [window] { return tk::windowSystem().slots[window()].client; };
    auto drawn = [mainWindow] {
        return mainWindow ? shellSession().MapDrawings : shellSession().ProfileDrawings;
    };
    Script s;
    box.open(s);
    s.check([=] {
        *shown = win::GetActiveWindow();
        ASSERT_TRUE(*shown && captionOf(*shown) == box.caption) << "the box never opened";
        *drawings = drawn();
        win::RECT r{};
        win::GetWindowRect(frame(), &r);
        // As the window manager sizes a window the box has disabled: the
        // box stays the active window.
        win::SetWindowPos(frame(), nullptr, 0, 0, r.right - r.left - 120, r.bottom - r.top - 80,
                          win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    });
    s.check([=] {
        ASSERT_TRUE(win::IsWindow(*shown) && win::IsWindowVisible(*shown))
            << "the resize closed the box";
        EXPECT_EQ(win::GetActiveWindow(), *shown);
        EXPECT_GT(drawn(), *drawings) << "the window was not drawn while the box waited";
        EXPECT_TRUE(drawnAtThisSize(window()));
        *waiting = middleOfPicture(client());
        fs::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_resized_while_" +
                                              box.name + (mainWindow ? "_main" : "_profile") +
                                              "_waits.png"));
    });
    for (const int key : box.closingKeys) s.key(key);
    s.check([=] {
        EXPECT_FALSE(win::IsWindow(*shown) && win::IsWindowVisible(*shown));
        mainWindow ? refreshMap() : refreshProfileWindow();
        EXPECT_TRUE(*waiting == middleOfPicture(client()))
            << "the picture shown while the box waited is not the window's at its size";
    });
    exitAskingNothing(s);
}

std::vector<BoxCase> boxCases() {
    std::vector<BoxCase> cases;
    for (std::size_t b = 0; b < waitingBoxes().size(); ++b)
        for (const bool mainWindow : {true, false}) cases.push_back({b, mainWindow});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBoxEveryWindow, ResizeWhileABoxWaitsTest,
                         ::testing::ValuesIn(boxCases()),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return waitingBoxes()[info.param.box].name +
                                    (info.param.mainWindow ? "_main" : "_profile");
                         });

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
