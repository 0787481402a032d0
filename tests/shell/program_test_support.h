#pragma once
// The fixture of the end-to-end tests: the whole program runs in the test's
// process on the headless screen, in a folder of its own with its own
// settings, while the robot plays the user.

#include "shell/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/inversion_host.h"
#include "calc/inversion_iterations.h"
#include "files/database_file.h"
#include "files/session_state.h"
#include "files/settings_file.h"
#include "files/view_settings.h"
#include "model/profile_database.h"
#include "model/session_state.h"
#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/kernel/environment.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/robot/robot.h"
#include "platform/robot/screenshot.h"
#include "platform/window/presenter.h"
#include "platform/window/window_system.h"
#include "shell/database_commands.h"
#include "shell/menus.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "toolkit/core/common_dialogs.h"
#include "toolkit/core/dialog_wait.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/bitmap_store.h"
#include "toolkit/output/bitmap_viewer.h"
#include "toolkit/output/printer_device_context.h"
#include "util/abort_poll.h"
#include "util/pen_plotter.h"
#include "views/view_state.h"

namespace shell::test {

namespace fs = std::filesystem;
using win::robot::Script;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes DB with the map's AXIS as NAME.TQM into the current folder with
// profile 1 current, by the program's own writer, and frees it.
inline void saveDatabase(model::ProfileDatabase& db, const std::string& name,
                         const util::AxisRecord& axis = {}) {
    model::sessionState().CurrentProfile = 1;
    int status = 0;
    files::writeDatabaseFile(db, axis, name + ".TQM", status);
    ASSERT_EQ(status, 0);
    model::CLEARDB(db);
}

// The working profile stored in its slot and the database saved to its
// file, as Save in both windows does: where a journey that set things up by
// hand starts from.
inline void saveAsItStands() {
    if (shell::currentProfile() > 0)
        model::storeWorkingProfile(shell::database(), shell::currentProfile(),
                                   shell::workingProfile());
    int status = 0;
    files::BIOPELK(shell::database(), shell::mainLoop().MapAxis, "SAVE", "", status);
    ASSERT_EQ(status, 0);
}

// A database of two short profiles written by the program's own writer.
inline void writeDatabase(const std::string& name) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    const char* names[] = {"North Line", "South Line"};
    for (int i = 1; i <= 2; ++i) {
        model::ProfileLine& p = db.profile(i);
        p.PNAME.assign(names[i - 1]);
        p.DTYPE.assign(i == 1 ? "Gravity" : "Magnetic Total Field");
        p.NSTA = 3;
        p.NCOMP = 1;
        int status = 0;
        model::ALLOCPF(p, status);
        ASSERT_EQ(status, 0);
        for (int k = 1; k <= 3; ++k) {
            p.EAST(k) = 100.0f * static_cast<float>(k);
            p.NORT(k) = 50.0f * static_cast<float>(i);
            p.STAT(k) = 100.0f * static_cast<float>(k - 1);
            p.DAT(k, 1) = static_cast<float>(k + i);
        }
        p.EFIRST = p.EAST(1);
        p.NFIRST = p.NORT(1);
        p.ELAST = p.EAST(3);
        p.NLAST = p.NORT(3);
        db.name(i) = model::listName(p.PNAME);
    }
    db.NPROF = 2;
    saveDatabase(db, name);
}

// The database the file at PATH holds, as the program's own reader reads it
// into DB (allocated here; the caller clears it).
inline void readSavedDatabase(const std::string& path, model::ProfileDatabase& db,
                              util::AxisRecord& mapAxis) {
    ASSERT_TRUE(model::allocateDatabase(db));
    int status = 1;
    files::BIOPELK(db, mapAxis, "LOAD", path, status);
    ASSERT_EQ(status, 0) << path;
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string base = (fs::temp_directory_path() / "pelk-shell-XXXXXX").string();
        dir_ = ::mkdtemp(base.data());
        oldCwd_ = fs::current_path();
        fs::current_path(dir_);
        for (std::size_t k = 0; k < std::size(kKeptVariables); ++k)
            if (const char* value = std::getenv(kKeptVariables[k])) kept_[k] = value;
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        resetAll();
    }
    void TearDown() override {
        EXPECT_EQ(win::robot::stop(), 0u) << "robot steps were never played";
        resetAll();
        win::testing::setCommandLine("");
        win::testing::setModuleFileName("");
        for (std::size_t k = 0; k < std::size(kKeptVariables); ++k)
            if (kept_[k])
                ::setenv(kKeptVariables[k], kept_[k]->c_str(), 1);
            else
                ::unsetenv(kKeptVariables[k]);
        fs::current_path(oldCwd_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void resetAll() {
        win::robot::stop();
        tk::ResetBitmapViewers();
        tk::ResetBitmapStore();
        tk::resetDialogTable();
        tk::controlClassAtoms() = tk::ControlClassAtoms{};
        tk::resetWindowSystem();
        tk::resetEventQueue();
        tk::windowDialogHooks() = tk::WindowDialogHooks{};
        tk::windowGraphicsHooks() = tk::WindowGraphicsHooks{};
        tk::windowBarHooks() = tk::WindowBarHooks{};
        tk::toolkitState().reset();
        tk::graphicsState().reset();
        tk::seams() = tk::ToolkitSeams{};
        tk::setWindowEventHandler(nullptr);
        // The printer a page set-up chose lives as long as the program: each
        // run asks afresh, as a new start of the program would.
        tk::PageSetupStateReset();
        tk::ResetPrinterDeviceContext();
        win::resetWindowSystem();
        win::testing::resetMessageBoxes();
        files::viewSettings().reset();
        resetShellState();
        resetSmallDialogs();
        views::viewState().reset();
        util::resetPlotterState();
        util::resetAbortPollState();
        calc::resetInversionHost();
        calc::resetInversionDialogPlace();
    }
    fs::path settingsFile() const { return dir_ / "config" / "pelk-gm" / "PELK-GM.INI"; }
    // Settings of a last run that left FOLDER current, under default views.
    void rememberFolder(const fs::path& folder) const {
        files::ViewSettings v;
        files::SessionState session;
        base::FixedString<24> last;
        fs::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary)
            << files::settingsText({v, session, last}, folder.string());
    }

    // Runs the program with a command line while the robot plays `script`.
    int run(const std::string& commandLine, Script script) {
        win::testing::setCommandLine(commandLine);
        win::robot::play(std::move(script));
        return PELK();
    }

    // Plays `script`, then File > Exit, and fails if Exit asked anything (a
    // question left waiting for the user) or a step was not played.
    void exitAskingNothing(Script& script, const std::string& commandLine = "pelk-gm SITE.TQM");

    fs::path dir_;
    fs::path oldCwd_;
    // The variables that say where the program keeps its own files and
    // where its printouts go, as they were before the test; a test may
    // change any of them.
    static constexpr const char* kKeptVariables[] = {
        "HOME",           "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
        "XDG_CONFIG_DIRS", "PELK_PRINTER",   "PELK_PRINT_DIR"};
    std::optional<std::string> kept_[std::size(kKeptVariables)];
};

// The main window's title names the database once the map is drawn, so the
// window is found through the toolkit's window table.
inline win::HWND mainWindow() {
    return tk::windowSystem().slots[0].frame;
}

inline win::HWND profileList() {
    return win::robot::findDescendantById(mainWindow(), IDC_PROFILELIST);
}

inline std::string listEntry(int index) {
    char text[64] = {};
    win::SendMessageA(profileList(), win::CB_GETLBTEXT, static_cast<win::WPARAM>(index),
                      reinterpret_cast<win::LPARAM>(text));
    return text;
}

inline win::HWND dialogTitled(const std::string& title) {
    return win::robot::findTopLevelByTitle(title);
}

// A click on a menu title of the window that WINDOW finds when the step
// plays (the windows exist only once the program runs).
// The texts of the message boxes shown since the boxes were last forgotten.
inline std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::testing::messageBoxes())
        texts.push_back(box.text);
    return texts;
}

// Forgets the boxes shown so far and answers OK to more boxes than any step
// shows, so that a step that floods ends and its boxes are counted; the
// answers no box took are dropped at the next reset.
inline void answerEveryBoxFromHere(Script& s, int answers = 600) {
    s.check([answers] {
        win::testing::resetMessageBoxes();
        for (int k = 0; k < answers; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
    });
}

inline void clickMenuTitle(Script& s, std::function<win::HWND()> window, const std::string& menu) {
    s.clickAt([window, menu] {
        win::RECT r{};
        if (!win::robot::menuBarItemRect(window(), menu, r))
            throw std::runtime_error("no menu title " + menu);
        return win::robot::centreOf(r);
    });
}

// The screen centre of COMMAND's button on the tool bar of the window that
// WINDOW finds when the step plays.
inline win::robot::Target toolbarButton(std::function<win::HWND()> window, int command) {
    return [window, command] {
        win::HWND bar = win::robot::findDescendantByClass(window(), "ToolbarWindow32");
        if (!bar) throw std::runtime_error("no toolbar");
        const auto index =
            win::SendMessageA(bar, win::TB_COMMANDTOINDEX, static_cast<win::WPARAM>(command), 0);
        win::RECT r{};
        if (index < 0 ||
            !win::SendMessageA(bar, win::TB_GETITEMRECT, static_cast<win::WPARAM>(index),
                               reinterpret_cast<win::LPARAM>(&r)))
            throw std::runtime_error("no toolbar button " + std::to_string(command));
        win::MapWindowPoints(bar, nullptr, reinterpret_cast<win::POINT*>(&r), 2);
        return win::robot::centreOf(r);
    };
}

inline void chooseMenu(Script& s, const std::string& menu, const std::string& item) {
    clickMenuTitle(s, [] { return mainWindow(); }, menu);
    s.clickMenuItem(item);
}

inline void ProgramTest::exitAskingNothing(Script& script, const std::string& commandLine) {
    chooseMenu(script, "File", "Exit");
    try {
        EXPECT_EQ(run(commandLine, std::move(script)), 0);
    } catch (const win::IdleWithoutInput&) {
        ADD_FAILURE() << "Exit asked a question";
    }
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

// What a command of an independent reader prints on its standard output.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The exit status of a reader's command run on a file; what it said
// (standard output and error) in `output`.
inline int readerStatus(const std::string& command, std::string& output) {
    output.clear();
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    return ::pclose(p);
}

// A command as the menus and the map's context menu send it.
inline void postCommand(win::HWND window, int command) {
    win::PostMessageA(window, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
}

// The profile window, its drawing area (no bars) and its menu bar.
inline win::HWND profileFrame() {
    const int n = profileWindow();
    return n > 0 ? tk::windowSystem().slots[static_cast<std::size_t>(n)].frame : nullptr;
}

inline win::HWND profileClient() {
    const int n = profileWindow();
    return n > 0 ? tk::windowSystem().slots[static_cast<std::size_t>(n)].client : nullptr;
}

// The width in pixels that the text of status-bar part `index` (from 0) of a
// frame takes beyond the room of its part (0 or less when it fits).
inline int statusOverflow(win::HWND frame, int index) {
    win::HWND bar = win::robot::findDescendantByClass(frame, "msctls_statusbar32");
    win::RECT r{};
    win::SendMessageA(bar, win::SB_GETRECT, static_cast<win::WPARAM>(index),
                      reinterpret_cast<win::LPARAM>(&r));
    char text[256] = {};
    win::SendMessageA(bar, win::SB_GETTEXTA, static_cast<win::WPARAM>(index),
                      reinterpret_cast<win::LPARAM>(text));
    win::HDC dc = win::GetDC(bar);
    auto font = reinterpret_cast<win::HFONT>(win::SendMessageA(bar, win::WM_GETFONT, 0, 0));
    win::SelectObject(dc, font ? font : win::GetStockObject(win::DEFAULT_GUI_FONT));
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text, static_cast<int>(std::string_view(text).size()), &size);
    win::ReleaseDC(bar, dc);
    const int padding = 2 * 3;  // the bar's inset on either side of a text
    return size.cx - (r.right - r.left - padding);
}

inline void chooseProfileMenu(Script& s, const std::string& menu, const std::string& item) {
    s.clickAt([menu] {
        win::RECT r{};
        if (!win::robot::menuBarItemRect(profileFrame(), menu, r))
            throw std::runtime_error("no profile menu title " + menu);
        return win::robot::centreOf(r);
    });
    s.clickMenuItem(item);
}

// Walks a menu path of WINDOW's menu bar (its title, then the items of the
// pop-ups) to a command that asks for a file, and types NAME into the file
// selector titled TITLE; the step fails when the selector never opened.
inline void chooseFileThroughMenus(Script& s, std::function<win::HWND()> window,
                                   const std::vector<std::string>& path,
                                   const std::string& title, const std::string& name) {
    clickMenuTitle(s, window, path.front());
    for (std::size_t i = 1; i < path.size(); ++i) s.clickMenuItem(path[i]);
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    // The first click after the selector only brings the main window back.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

// Types NAME into the file selector titled TITLE that the last step opened;
// the first click after the selector only brings the main window back.
inline void typeFileName(Script& s, const std::string& title, const std::string& name) {
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

// File > Import > ASCII Data File > KERVO ASCII Data File of the main window.
inline void openSiblingAsciiImport(Script& s) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("ASCII Data File");
    s.clickMenuItem("KERVO ASCII Data File");
}

// File > Import > ASCII Data File > Gravity Data of the main window, the new
// profile's parameters taken as they stand: the file selector comes next.
inline void openGravityColumnImport(Script& s) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("ASCII Data File");
    s.clickMenuItem("Gravity Data");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    s.key(win::VK_RETURN);
}

// File > Exit of the main window, answering No to saving the changed profile.
inline void exitWithoutSaving(Script& s) {
    chooseMenu(s, "File", "Exit");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
}

// File > Exit, keeping neither the changed profile nor the database.
inline void exitKeepingNothing(Script& s) {
    chooseMenu(s, "File", "Exit");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
}

// The profile saved into the database, the database saved, then File > Exit,
// which has nothing left to ask.
inline void saveProfileAndDatabaseThenExit(Script& s) {
    chooseProfileMenu(s, "File", "Save");
    chooseMenu(s, "File", "Save");
    chooseMenu(s, "File", "Exit");
}

// The example survey's files in a test's folder, as a user's copy.
inline void copyExampleSurvey(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(PELK_SOURCE_DIR "/examples"))
        fs::copy_file(e.path(), dir / e.path().filename());
}

// File > Import > XYZ Data File > Gravity Data of the main window, up to the
// file name typed in the file dialog; the columns dialog is next.
inline void importXyzGravity(Script& s, const std::string& file) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("XYZ Data File");
    s.clickMenuItem("Gravity Data");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII XYZ-Format Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text(file).key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
}

// File > Import > ITEM > Gravity Data of the main window with the sensor
// mode MODE (a radio button of the parameters dialog) and the file NAME
// typed into the selector, up to the columns dialog, which holds the
// topography column in the measured modes.
inline void importGravityMeasured(Script& s, const std::string& item, int mode,
                                  const std::string& selector, const std::string& name) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem(item);
    s.clickMenuItem("Gravity Data");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    s.clickOn([mode] { return win::GetDlgItem(dialogTitled("New Profile Parameters"), mode); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("New Profile Parameters"), win::IDOK); });
    s.check([selector] { ASSERT_TRUE(dialogTitled(selector)) << selector; });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    s.check([] {
        const win::HWND d = dialogTitled("XYZ File Columns");
        ASSERT_TRUE(d);
        EXPECT_TRUE(win::IsWindowVisible(win::GetDlgItem(d, IDC_SIXTHCOLUMN)));
    });
}

// View > Image File with the file's name typed into the selector.
inline void showImage(Script& s, const std::string& name) {
    chooseMenu(s, "View", "Image File...");
    s.check([] { ASSERT_TRUE(dialogTitled("Show image file")); });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
}

inline win::HWND frameOf(int window) {
    return tk::windowSystem().slots[static_cast<std::size_t>(window)].frame;
}

// The windows of the open bitmap viewers.
inline std::vector<int> openViewers() {
    std::vector<int> found;
    for (int n = 1; n < static_cast<int>(tk::windowSystem().slots.size()); ++n)
        if (frameOf(n) && tk::BitmapViewerInfo(n, 3) > 0) found.push_back(n);
    return found;
}

inline void saveShot(win::HWND w, const std::string& name) {
    fs::create_directories(PELK_SCREENSHOT_DIR);
    EXPECT_TRUE(win::robot::saveWindowPng(w, PELK_SCREENSHOT_DIR "/" + name));
}

inline int menuState(int window, int command, int kind) {
    tk::OutputWindowSelect(window);
    int value = -1;
    tk::MenuItemStateGet(command, kind, value);
    return value;
}

}  // namespace shell::test
