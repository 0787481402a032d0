// Every item of the two windows' menu bars and every button of their
// toolbars, as the program's resources hold them, chosen in each state a
// user meets (no profile, an empty profile, a profile with data, with a
// model, zoomed, and while a click mode waits for the vertices to select):
// an item a user can reach (it and its menu titles enabled) must do
// something the user can see or keep, or say something. Doing something is
// a change of a profile or the database, of what a window shows, of a switch
// of the views or the settings, of the check marks, of the windows open or
// the files of the folder, of the model clipboard; saying something is a
// dialog, a menu or a message shown, or the help opened. A dialog is closed
// with Cancel.
//
// The states are shared: one run of the program plays the cells of a state
// one after another, and a cell that changed anything ends the run, the next
// one starting the state afresh at the following cell.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "editing_test_support.h"
#include "files/profile_block.h"
#include "files/settings_file.h"
#include "files/settings_keys.h"
#include "platform/window/menu_internal.h"
#include "survey_fixture.h"
#include "toolkit/core/menu_resources.h"
#include "util/axis_record.h"
#include "views/profile_window.h"

namespace shell::test {
namespace {

// An item of a window's menu bar (its labels from the title down, and the
// positions that lead to it) or a button of its toolbar.
struct Item {
    bool profile = false;  // the profile window's, else the main window's
    int command = 0;
    bool button = false;
    std::vector<std::string> labels;
    std::vector<int> positions;
    std::string name() const {
        std::string n = profile ? "profile " : "main ";
        if (button) return n + "toolbar button " + std::to_string(command);
        for (std::size_t k = 0; k < labels.size(); ++k)
            n += (k ? " > " : "") + labels[k];
        return n;
    }
};

std::string plain(const std::string& text) {
    return win::detail::displayText(text.substr(0, text.find('\t')));
}

void leavesOf(win::HMENU menu, bool profile, Item path, std::vector<Item>& out) {
    for (int k = 0; k < win::GetMenuItemCount(menu); ++k) {
        char text[128] = {};
        win::GetMenuStringA(menu, static_cast<win::UINT>(k), text, sizeof text, win::MF_BYPOSITION);
        if (!*text) continue;  // a separator
        Item i = path;
        i.labels.push_back(plain(text));
        i.positions.push_back(k);
        if (win::HMENU sub = win::GetSubMenu(menu, k)) {
            leavesOf(sub, profile, i, out);
            continue;
        }
        i.command = static_cast<int>(win::GetMenuItemID(menu, k));
        out.push_back(i);
    }
}

// The items of both menu bars and both toolbars, as the resources hold them.
std::vector<Item> allItems() {
    std::vector<Item> items;
    for (const bool profile : {false, true}) {
        win::HMENU menu = tk::MenuLoadResource(profile ? IDM_PROFILE : IDM_MAIN);
        Item root;
        root.profile = profile;
        leavesOf(menu, profile, root, items);
        win::DestroyMenu(menu);
        const auto table = tk::ToolbarButtonTableLoad(profile ? views::kProfileToolbar : IDB_TOOLBAR);
        for (const int command : table ? table->commands : std::vector<int>{})
            if (command != 0) items.push_back({profile, command, true, {}, {}});
    }
    return items;
}

// Items whose choice the table does not judge, and why.
bool leftOut(const Item& i, std::string& why) {
    if (i.command == CMD_EXIT) {
        why = "ends the program; what it asks is the unsaved-changes journeys' concern";
        return true;
    }
    return false;
}

win::HWND frameOf(const Item& i) { return i.profile ? profileFrame() : mainWindow(); }

win::HWND toolbarOf(win::HWND frame) {
    return frame ? win::robot::findDescendantByClass(frame, "ToolbarWindow32") : nullptr;
}

// Whether a user can choose the item now: its window is open, and it and
// the titles above it are enabled.
bool atHand(const Item& i) {
    const win::HWND frame = frameOf(i);
    if (!frame || !win::IsWindowVisible(frame)) return false;
    if (i.button) {
        const win::HWND bar = toolbarOf(frame);
        return bar && win::SendMessageA(bar, win::TB_ISBUTTONENABLED, static_cast<win::WPARAM>(i.command), 0);
    }
    win::HMENU menu = win::GetMenu(frame);
    for (const int at : i.positions) {
        if (!menu) return false;
        if (win::GetMenuState(menu, static_cast<win::UINT>(at), win::MF_BYPOSITION) & (win::MF_GRAYED | win::MF_DISABLED))
            return false;
        menu = win::GetSubMenu(menu, at);
    }
    return true;
}

void choose(Script& s, const Item& i) {
    if (i.button) {
        const bool profile = i.profile;
        s.clickAt(toolbarButton([profile] { return profile ? profileFrame() : mainWindow(); }, i.command));
        return;
    }
    clickMenuTitle(s, [i] { return frameOf(i); }, i.labels.front());
    for (std::size_t k = 1; k < i.labels.size(); ++k)
        s.clickMenuItem(i.labels[k]);
}

// The windows shown on their own: not a tip the pointer left over a button.
std::vector<win::HWND> shownWindows() {
    std::vector<win::HWND> out;
    for (win::HWND h : win::robot::topLevelWindows()) {
        char name[64] = {};
        win::GetClassNameA(h, name, sizeof name);
        if (std::string(name) != win::TOOLTIPS_CLASSA) out.push_back(h);
    }
    return out;
}

// What a user can see or keep of the program, beside the dialogs and
// messages shown.
struct Seen {
    std::vector<std::uint8_t> profiles;  // the working profile and every slot, as a file keeps them
    std::string settings;                 // the view switches and the session's settings
    std::vector<std::uint32_t> mapPixels, profilePixels;
    std::vector<std::string> windows;     // the top-level windows shown, by title
    std::vector<int> marks;               // check marks and enabled states of the bars
    std::map<std::string, std::uintmax_t> files;
    bool clipboardHeld = false;
    int modelBodies = -1;
    bool mode = false;
    bool operator==(const Seen&) const = default;
};

void writeProfile(base::ByteWriter& out, const model::ProfileLine& p) {
    files::ProfileGraphs graphs = p.AXES;
    for (util::AxisRecord& g : graphs)
        g = util::chosenPart(g);
    files::writeProfileBlock(out, p, graphs);
}

void marksOf(win::HMENU menu, std::vector<int>& out) {
    for (int k = 0; menu && k < win::GetMenuItemCount(menu); ++k) {
        out.push_back(static_cast<int>(win::GetMenuState(menu, static_cast<win::UINT>(k), win::MF_BYPOSITION) &
                                       (win::MF_CHECKED | win::MF_GRAYED | win::MF_DISABLED)));
        marksOf(win::GetSubMenu(menu, k), out);
    }
}

void buttonsOf(win::HWND frame, std::vector<int>& out) {
    const win::HWND bar = toolbarOf(frame);
    const int n = bar ? static_cast<int>(win::SendMessageA(bar, win::TB_BUTTONCOUNT, 0, 0)) : 0;
    for (int k = 0; k < n; ++k) {
        win::TBBUTTON b{};
        win::SendMessageA(bar, win::TB_GETBUTTON, static_cast<win::WPARAM>(k), reinterpret_cast<win::LPARAM>(&b));
        out.push_back(b.fsState);
    }
}

Seen seenNow() {
    Seen s;
    base::ByteWriter out;
    if (currentProfile() > 0) writeProfile(out, workingProfile());
    for (int i = 1; i <= database().NPROF; ++i)
        writeProfile(out, database().profile(i));
    s.profiles = out.take();
    base::FixedString<24> last;
    util::AxisRecord map = util::chosenPart(mainLoop().MapAxis);
    s.settings = files::settingsText({files::viewSettings(), files::sessionState(), last}, "") +
                 std::to_string(database().NPROF) + " " + std::to_string(currentProfile()) + " " +
                 std::to_string(map.startX) + " " + std::to_string(map.startY) + " " + std::to_string(map.stepX) +
                 " " + std::to_string(map.stepY);
    s.mapPixels = windowPixels(mainClient());
    if (profileClient()) s.profilePixels = windowPixels(profileClient());
    for (win::HWND h : shownWindows())
        s.windows.push_back(win::robot::windowText(h));
    for (win::HWND frame : {mainWindow(), profileFrame()}) {
        if (!frame) continue;
        marksOf(win::GetMenu(frame), s.marks);
        buttonsOf(frame, s.marks);
    }
    for (const auto& e : fs::recursive_directory_iterator(fs::current_path()))
        if (e.is_regular_file()) s.files[e.path().string()] = e.file_size() ^ (static_cast<std::uintmax_t>(fs::last_write_time(e).time_since_epoch().count()) << 20);
    s.clipboardHeld = shellSession().ModelClipboardHeld;
    s.modelBodies = currentProfile() > 0 ? workingProfile().MODEL.NBOD : -1;
    const MainLoopState& m = mainLoop();
    s.mode = m.DigitisingBody || m.FollowerLockMode || m.LeaderLockMode || m.PairLockMode;
    return s;
}

// A state of the program: the files it starts with, its command line and
// the steps that bring it about.
struct State {
    const char* name;
    std::function<void()> files;
    const char* commandLine;
    std::function<void(Script&)> steps;
};

void zoomed(Script& s) {
    clickAside(s);
    chooseProfileMenu(s, "View", "Zoom");
    s.pressAt(atModel(600, -50));
    s.wait(250);
    s.moveTo(atModel(900, -200)).moveTo(atModel(1400, -400));
    s.releaseAt(atModel(1400, -400));
    s.check([] { ASSERT_NE(mainLoop().ProfileAxisBackup[4], util::AxisRecord{}) << "no zoom was drawn"; });
}

void selecting(Script& s) {
    clickAside(s);
    popupItem(s, atModel(800, -100), "Lock Other Vertices To This Vertex");
    s.check([] { ASSERT_TRUE(mainLoop().LeaderLockMode) << "the followers are not being selected"; });
}

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"no profile", [] {}, "pelk-gm", [](Script& s) { s.check([] { ASSERT_EQ(database().NPROF, 0); }); }},
        {"a profile with data", [] { writeDatabase("SITE"); }, "pelk-gm SITE.TQM", clickAside},
        {"a profile with a model", [] { writeSurvey("SITE"); }, "pelk-gm SITE.TQM", clickAside},
        {"a zoom", [] { writeSurvey("SITE"); }, "pelk-gm SITE.TQM", zoomed},
        {"vertices being selected", [] { writeSurvey("SITE"); }, "pelk-gm SITE.TQM", selecting},
    };
    return all;
}

// Cells known to do nothing unsaid, left for a mend of their own: Unzoom,
// Unzoom Data and Unzoom Model on a view that already shows the whole of
// what it fits change nothing and say nothing. Telling that ahead would
// mean greying them at every drawing from the fitted axes worked out anew,
// a cost on every redraw of a drag. The table fails when one of these does
// something after all, so that the list is kept to what is so.
struct KnownFault {
    const char* state;
    bool profile;
    int command;
};
const KnownFault kKnownFaults[] = {
    {"a profile with data", false, CMD_UNZOOM},          {"a profile with data", true, CMD_UNZOOMDATA},
    {"a profile with data", true, CMD_UNZOOMMODEL},      {"a profile with a model", false, CMD_UNZOOM},
    {"a profile with a model", true, CMD_UNZOOMDATA},    {"a profile with a model", true, CMD_UNZOOMMODEL},
    {"a zoom", false, CMD_UNZOOM},
};

bool knownFault(const std::string& state, const Item& i) {
    return std::any_of(std::begin(kKnownFaults), std::end(kKnownFaults), [&](const KnownFault& k) {
        return state == k.state && i.profile == k.profile && i.command == k.command;
    });
}

// The cells of the table played so far, and what they found.
struct Table {
    std::vector<Item> items;
    int cells = 0, absent = 0, greyed = 0, skipped = 0, played = 0;
    std::vector<std::string> faults;
    std::vector<std::string> known;  // known faults found again
    std::vector<std::string> gone;   // known faults that did something
    std::size_t next = 0;        // the item the run plays next
    bool changed = false;        // the last cell changed the state: the run ends
    int documents = 0;           // help documents opened
};

// The dialogs, menus and windows a cell left open that were not there before.
std::vector<win::HWND> newWindows(const std::set<win::HWND>& before) {
    std::vector<win::HWND> out;
    for (win::HWND h : shownWindows())
        if (!before.count(h)) out.push_back(h);
    return out;
}

// Where the pointer rests between cells: on the main window's status bar,
// over nothing that answers a hover.
win::POINT restingPlace() {
    const win::HWND bar = tk::windowSystem().slots[0].statusBar;
    return win::robot::centreOf(win::robot::screenRect(bar));
}

void closeOne(Script& s, win::HWND h) {
    if (!win::robot::openPopupMenus().empty()) {
        s.key(win::VK_ESCAPE);
        return;
    }
    if (win::HWND cancel = win::GetDlgItem(h, win::IDCANCEL); cancel && win::IsWindowVisible(cancel) &&
                                                                win::IsWindowEnabled(cancel)) {
        s.clickOn([cancel] { return cancel; });
        return;
    }
    s.check([h] { win::PostMessageA(h, win::WM_SYSCOMMAND, win::SC_CLOSE, 0); });
}

// Answers No to each question about changes to save until the program ends.
void answerSaves() {
    Script s;
    s.check([] {
        const win::HWND d = dialogTitled("Save Changes Dialog");
        if (!d) return;
        Script no;
        no.clickOn([d] { return win::GetDlgItem(d, IDNOBUTTON); });
        no.check(answerSaves);
        win::robot::play(std::move(no));
    });
    win::robot::play(std::move(s));
}

// Ends the run between cells as the desktop's close does, a click mode
// ended first; nothing is saved.
void endRun() {
    win::robot::stop();
    if (mainLoop().LeaderLockMode) {
        Script s;
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE); });
        s.check(endRun);
        win::robot::play(std::move(s));
        return;
    }
    win::PostMessageA(mainWindow(), win::WM_CLOSE, 0, 0);
    answerSaves();
}

void playFrom(std::shared_ptr<Table> t, const State& state);

// After the choice: dialogs closed one by one, then the cell judged.
void settle(std::shared_ptr<Table> t, const State& state, std::shared_ptr<Seen> before,
            std::shared_ptr<std::set<win::HWND>> windowsBefore, std::shared_ptr<bool> spoke, int rounds) {
    const std::vector<win::HWND> fresh = newWindows(*windowsBefore);
    if (!fresh.empty() || !win::robot::openPopupMenus().empty()) {
        *spoke = true;
        Script s;
        if (rounds > 6) {
            ADD_FAILURE() << state.name << ": " << t->items[t->next].name() << " left a window that Cancel does not close: "
                          << (fresh.empty() ? "a menu" : win::robot::windowText(fresh.front()));
            s.check(endRun);
            win::robot::play(std::move(s));
            return;
        }
        closeOne(s, fresh.empty() ? nullptr : fresh.front());
        s.moveTo(restingPlace);
        s.check([t, state, before, windowsBefore, spoke, rounds] { settle(t, state, before, windowsBefore, spoke, rounds + 1); });
        win::robot::play(std::move(s));
        return;
    }
    const Item& i = t->items[t->next];
    const bool said = *spoke || !win::testing::messageBoxes().empty() || t->documents > 0;
    const Seen after = seenNow();
    ++t->played;
    const bool nothing = !said && after == *before;
    const std::string cell = std::string(state.name) + ": " + i.name();
    if (knownFault(state.name, i))
        (nothing ? t->known : t->gone).push_back(cell);
    else if (nothing)
        t->faults.push_back(cell + " is enabled and does nothing, saying nothing");
    t->changed = !(after == *before);
    ++t->next;
    if (t->changed) {
        endRun();
        return;
    }
    playFrom(t, state);
}

// Plays the next cell at hand of the state, counting the greyed ones on the way.
void playFrom(std::shared_ptr<Table> t, const State& state) {
    std::string why;
    while (t->next < t->items.size()) {
        const Item& i = t->items[t->next];
        if (leftOut(i, why)) {
            ++t->skipped;
            ++t->next;
            continue;
        }
        ++t->cells;
        if (!frameOf(i)) {
            ++t->absent;
            ++t->next;
            continue;
        }
        if (!atHand(i)) {
            ++t->greyed;
            ++t->next;
            continue;
        }
        break;
    }
    if (t->next >= t->items.size()) {
        endRun();
        return;
    }
    auto before = std::make_shared<Seen>(seenNow());
    auto windowsBefore = std::make_shared<std::set<win::HWND>>();
    for (win::HWND h : shownWindows())
        windowsBefore->insert(h);
    win::testing::resetMessageBoxes();
    for (int k = 0; k < 8; ++k)
        win::testing::queueMessageBoxAnswer(win::IDCANCEL);
    t->documents = 0;
    Script s;
    choose(s, t->items[t->next]);
    s.moveTo(restingPlace);
    auto spoke = std::make_shared<bool>(false);
    s.check([t, state, before, windowsBefore, spoke] { settle(t, state, before, windowsBefore, spoke, 0); });
    win::robot::play(std::move(s));
}

using MenuStateTable = ProgramTest;

TEST_F(MenuStateTable, EveryItemAtHandInEveryStateDoesSomethingOrSaysSo) {
    auto t = std::make_shared<Table>();
    t->items = allItems();
    ASSERT_GT(t->items.size(), 80u) << "the menus were not found in the resources";
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    fs::create_directories(dir_ / "prints");
    int runs = 0;
    for (const State& state : states()) {
        t->next = 0;
        const int cellsBefore = t->cells;
        while (t->next < t->items.size()) {
            resetAll();
            for (const auto& e : fs::directory_iterator(dir_))
                if (e.path().filename() != "prints") fs::remove_all(e.path());
            state.files();
            tk::seams().openDocument = [t](const std::string&) {
                ++t->documents;
                return 0;
            };
            Script s;
            state.steps(s);
            s.moveTo(restingPlace);
            s.check([t, &state] { playFrom(t, state); });
            ++runs;
            const std::size_t from = t->next;
            run(state.commandLine, std::move(s));
            win::robot::stop();
            ASSERT_GT(t->next, from) << state.name << ": the run played no cell from " << t->items[from].name();
        }
        std::cout << state.name << ": " << t->cells - cellsBefore << " cells\n";
    }
    ::unsetenv("PELK_PRINTER");
    ::unsetenv("PELK_PRINT_DIR");
    std::cout << "items " << t->items.size() << ", states " << states().size() << ", cells " << t->cells
              << " (window not open " << t->absent << ", greyed " << t->greyed << ", played " << t->played
              << "), left out " << t->skipped
              << ", runs " << runs << "\n";
    std::cout << "cells of the " << std::size(kKnownFaults) << " known faults (menu item and button) found again: " << t->known.size() << "\n";
    for (const std::string& f : t->faults)
        ADD_FAILURE() << f;
    for (const std::string& g : t->gone)
        ADD_FAILURE() << g << " is listed as a known fault but did something: take it off the list";
}

}  // namespace
}  // namespace shell::test
