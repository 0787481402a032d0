// What the user chose in one run is there at the next start: played as a
// user would, with the settings the program writes at exit.

#include <array>
#include <span>
#include <sstream>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/settings_file.h"
#include "shell/window_views.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "views/view_properties_fields.h"

namespace shell::test {
namespace {

// The settings the program itself would write for these placements,
// colour-fill grid and line width, the rest at their defaults.
struct KeptSettings {
    files::WindowPlacement main = files::ViewSettings{}.MainWindowPlacement;
    files::WindowPlacement profile = files::ViewSettings{}.ProfileWindowPlacement;
    int gridX = files::ViewSettings{}.ColorGridX, gridY = files::ViewSettings{}.ColorGridY;
    int lineWidth = files::ViewSettings{}.LineWidth;
};

void writeSettings(const fs::path& file, const KeptSettings& kept) {
    files::ViewSettings v;
    files::SessionState s;
    base::FixedString<24> last;
    v.MainWindowPlacement = kept.main;
    v.ProfileWindowPlacement = kept.profile;
    v.ColorGridX = kept.gridX;
    v.ColorGridY = kept.gridY;
    v.LineWidth = kept.lineWidth;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << files::settingsText({v, s, last}, "");
}

// What a settings file holds, read into fresh records.
files::ViewSettings settingsIn(const fs::path& file) {
    files::ViewSettings v;
    files::SessionState s;
    base::FixedString<24> last;
    files::readSettings(readFile(file), {v, s, last});
    return v;
}

// The dialog's field holds a number to the range the settings hold its key
// to, so that what the user chooses is what the next start keeps.
void expectRangeOfKey(const std::string& dialog, int id, std::string_view key) {
    base::FixedString<24> last;
    const files::SettingTarget target =
        files::targetOf(key, {files::viewSettings(), files::sessionState(), last});
    const files::SettingRange<int> range = std::get<files::RangedInteger>(target).range;
    const tk::FieldRecord* record = tk::fieldRecordOf(field(dialog, id));
    ASSERT_TRUE(record) << key;
    EXPECT_EQ(record->minimum, range.lowest) << key;
    EXPECT_EQ(record->maximum, range.highest) << key;
}

win::RECT screenRect() {
    return {0, 0, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)};
}

// The frame of a window stands wholly on the screen.
void expectOnScreen(win::HWND frame, const std::string& which) {
    ASSERT_TRUE(frame) << which;
    win::RECT r{};
    ASSERT_TRUE(win::GetWindowRect(frame, &r)) << which;
    const win::RECT screen = screenRect();
    EXPECT_GE(r.left, screen.left) << which;
    EXPECT_GE(r.top, screen.top) << which;
    EXPECT_LE(r.right, screen.right) << which;
    EXPECT_LE(r.bottom, screen.bottom) << which;
    EXPECT_GT(r.right - r.left, 100) << which;
    EXPECT_GT(r.bottom - r.top, 100) << which;
}

// A placement stored at exit lies on the screen too.
void expectStoredOnScreen(const files::WindowPlacement& p, const std::string& which) {
    const win::RECT screen = screenRect();
    EXPECT_GE(p.x, 0) << which;
    EXPECT_GE(p.y, 0) << which;
    EXPECT_LE(p.x + p.width, screen.right) << which;
    EXPECT_LE(p.y + p.height, screen.bottom) << which;
}

// Placements on the 1280 x 1024 screen for the window a case leaves alone:
// the main window's menu bar stays clear of the profile window.
constexpr files::WindowPlacement kUpperRight{1, 300, 400, 3, 700};
constexpr files::WindowPlacement kLowerRight{1, 300, 400, 600, 700};

// Starts the program on SITE with the settings given, sees both windows
// wholly on the screen, leaves through the menu and reads what was kept.
void startsOnScreen(const fs::path& settings, const KeptSettings& kept, const std::string& which) {
    writeSettings(settings, kept);
    Script s;
    s.check([which] {
        expectOnScreen(mainWindow(), which + ": main window");
        expectOnScreen(profileFrame(), which + ": profile window");
    });
    // The hints stand in the middle when no room is left below the windows.
    s.key(win::VK_ESCAPE);
    s.check([] { ASSERT_FALSE(mainLoop().HintShown); });
    // The profile window may cover the whole screen: it is closed first.
    chooseProfileMenu(s, "File", "Exit");
    s.check([] { ASSERT_FALSE(profileWindowOpen()); });
    chooseMenu(s, "File", "Exit");
    win::testing::setCommandLine("pelk-gm SITE.TQM");
    win::robot::play(std::move(s));
    ASSERT_EQ(PELK(), 0) << which;
    ASSERT_EQ(win::robot::stop(), 0u) << which;
    const files::ViewSettings stored = settingsIn(settings);
    expectStoredOnScreen(stored.MainWindowPlacement, which + ": main window kept");
    expectStoredOnScreen(stored.ProfileWindowPlacement, which + ": profile window kept");
}

// A stop row the columns dialog accepts but wider than the settings' usual
// field: the next start still opens the last database and keeps the row.
TEST_F(ProgramTest, AWideStopRowCostsNoSettingAtTheNextStart) {
    writeDatabase("SITE");
    Script first;
    first.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(first, mainWindow, "File");
    first.clickMenuItem("Import");
    first.clickMenuItem("ASCII Data File");
    first.clickMenuItem("Gravity Data");
    first.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    first.key(win::VK_RETURN);
    first.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    first.chord({win::VK_CONTROL, 'A'})
        .text(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT")
        .key(win::VK_RETURN);
    first.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    clickField(first, "XYZ File Columns", IDC_STOPROWBOX);
    typeInto(first, "XYZ File Columns", IDC_STOPROW, "100000");
    first.key(win::VK_RETURN);
    first.clickAt([] { return win::robot::centreOf(mainWindow()); });
    first.check([] {
        ASSERT_FALSE(dialogTitled("XYZ File Columns"));
        EXPECT_EQ(files::viewSettings().LastRow, 100000);
        EXPECT_EQ(database().NPROF, 3);
    });
    exitWithoutSaving(first);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(readFile(settingsFile()).find("*****"), std::string::npos);

    // The next start, without a database named: the last one opens.
    resetAll();
    Script next;
    next.check([] {
        EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(files::viewSettings().LastRow, 100000);
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
}

// Each view switch of the profile window's letter keys (and View menu), set
// the other way from where it starts, stands so at the next start, its tick
// with it: the regional curve and the lock marks as the labels, vertices,
// free marks, pivots and colour fill.
constexpr std::array<std::pair<char, int>, 7> kViewKeys = {{{'B', CMD_VIEWLABELS},
                                                            {'L', CMD_VIEWLOCKS},
                                                            {'F', CMD_VIEWFREE},
                                                            {'V', CMD_VIEWVERTICES},
                                                            {'I', CMD_VIEWPIVOTS},
                                                            {'R', CMD_VIEWREGIONAL},
                                                            {'C', CMD_COLORFILL}}};

TEST_F(ProgramTest, EveryViewSwitchOfTheLetterKeysStandsAsLeftAtTheNextStart) {
    writeDatabase("SITE");
    auto ticks = std::make_shared<std::vector<int>>();
    Script first;
    first.check([ticks] {
        ASSERT_GT(profileWindow(), 0);
        for (const auto& [key, command] : kViewKeys)
            ticks->push_back(menuState(profileWindow(), command, 2));
    });
    first.clickAt(win::robot::clientPoint(profileClient, 20, 20));
    for (const auto& [key, command] : kViewKeys)
        first.key(key);
    first.check([ticks] {
        for (std::size_t k = 0; k < kViewKeys.size(); ++k)
            EXPECT_NE(menuState(profileWindow(), kViewKeys[k].second, 2), (*ticks)[k])
                << kViewKeys[k].first << " toggles its switch";
    });
    exitAskingNothing(first);

    resetAll();
    auto played = std::make_shared<bool>(false);
    Script next;
    next.check([ticks, played] {
        ASSERT_GT(profileWindow(), 0);
        for (std::size_t k = 0; k < kViewKeys.size(); ++k)
            EXPECT_NE(menuState(profileWindow(), kViewKeys[k].second, 2), (*ticks)[k])
                << kViewKeys[k].first << " as the last run left it";
        EXPECT_FALSE(files::viewSettings().LVIEWREG);
        *played = true;
    });
    exitAskingNothing(next);
    EXPECT_TRUE(*played);
}

// Every title typed on a page of the profile window's View Properties is
// there at the next start: the data graph's title of each family (gravity,
// magnetics, VLF) as the distance and elevation titles are.
TEST_F(ProgramTest, EveryTitleTypedInTheProfilesViewPropertiesStandsAtTheNextStart) {
    writeDatabase("SITE");
    const struct {
        const char* dtype;  // the working profile's type while the page is typed
        int tab, page;
        const char* typed;
        std::size_t entry;  // the titles' table entry the page edits
    } pages[] = {
        {"Gravity Data", 1, IDD_DATAPAGE, "Bouguer Anomaly (mgal)", 22},
        {"Magnetics Data", 1, IDD_DATAPAGE, "Residual Field (nT)", 21},
        {"VLF In-Phase/Quad", 1, IDD_DATAPAGE, "VLF Response (%)", 15},
        {"Gravity Data", 0, IDD_DISTANCEPAGE, "Chainage (m)", 5},
        {"Gravity Data", 2, IDD_ELEVATIONPAGE, "Height Above Datum (m)", 4},
    };
    auto dtype = std::make_shared<std::string>();
    Script first;
    first.check([dtype] { *dtype = std::string(workingProfile().DTYPE.view()); });
    for (const auto& p : pages) {
        first.check([p] {
            workingProfile().DTYPE.assign(p.dtype);
            refreshProfileWindow();
        });
        chooseProfileMenu(first, "View", "Properties");
        first.check([] { ASSERT_TRUE(dialogTitled("View Properties")); });
        first.clickAt([p] { return tabOf("View Properties", IDC_PROFILETABS, p.tab); });
        first.clickOn([p] { return win::GetDlgItem(tk::dialogWindowOf(p.page), IDC_AXISTITLE); });
        first.chord({win::VK_CONTROL, 'A'}).text(p.typed);
        clickField(first, "View Properties", win::IDOK);
        first.check([p] {
            ASSERT_FALSE(dialogTitled("View Properties")) << p.typed;
            EXPECT_EQ(files::viewSettings().AxisLabels(p.entry).trimmed(), p.typed);
        });
    }
    first.check([dtype] {
        workingProfile().DTYPE.assign(*dtype);
        refreshProfileWindow();
    });
    exitAskingNothing(first);

    resetAll();
    auto played = std::make_shared<bool>(false);
    Script next;
    next.check([pages, played] {
        for (const auto& p : pages)
            EXPECT_EQ(files::viewSettings().AxisLabels(p.entry).trimmed(), p.typed) << p.entry;
        *played = true;
    });
    exitAskingNothing(next);
    EXPECT_TRUE(*played);
}

// A start whose database fails to load (a name on the command line that
// is no database) loses nothing of the settings: the next start without a
// name opens the database the user had last.
TEST_F(ProgramTest, AFailedStartKeepsTheLastDatabaseForTheNextStart) {
    writeDatabase("SITE");
    Script first;
    first.check([] { EXPECT_EQ(database().DBNAME, std::string_view("SITE")); });
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    // What the settings keep of the last database: its name and its path.
    const auto lastDatabase = [this] {
        std::string kept;
        std::istringstream lines(readFile(settingsFile()));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("Last File=") || line.starts_with("LastDatabase=")) kept += line;
        return kept;
    };
    const std::string settings = lastDatabase();
    ASSERT_NE(settings.find("Last File=SITE"), std::string::npos) << settings;
    ASSERT_NE(settings.find("LastDatabase="), std::string::npos) << settings;

    resetAll();
    Script failed;
    // The message comes while the program starts.
    failed.check([] {
        ASSERT_TRUE(win::robot::findTopLevelByTitle("Varendal Library Message")) << "no message";
    });
    failed.key(win::VK_RETURN);
    failed.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find("CANNOT FIND FILE"), std::string::npos);
        EXPECT_EQ(database().NPROF, 0);
    });
    chooseMenu(failed, "File", "Exit");
    ASSERT_EQ(run("pelk-gm MISSING.TQM", std::move(failed)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(lastDatabase(), settings);

    resetAll();
    Script next;
    next.check([] {
        EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
        EXPECT_EQ(database().NPROF, 2);
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(next)), 0);
}

// A run that changes nothing, or changes a setting and takes it back, leaves
// the settings file as it was, byte for byte: the last database the start
// opened from them is remembered by the same name, wherever its file lies.
TEST_F(ProgramTest, ARunThatChangesNothingLeavesTheSettingsAsTheyWere) {
    writeDatabase("SITE");
    std::ofstream("LINES.XYZ") << "LINE 100N\n0 100 5 0 1.5\n50 100 5 50 2.5\n";
    Script first;
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    const std::string kept = readFile(settingsFile());

    const std::pair<const char*, void (*)(Script&)> runs[] = {
        {"nothing done", [](Script&) {}},
        {"the map's major grid on and off again",
         [](Script& s) {
             for (int k = 0; k < 2; ++k) {
                 chooseMenu(s, "View", "Grid");
                 s.clickMenuItem("Major on Map");
             }
         }},
        {"a stop row typed into the XYZ columns and cancelled",
         [](Script& s) {
             importXyzGravity(s, "LINES.XYZ");
             clickField(s, "XYZ File Columns", IDC_STOPROWBOX);
             typeInto(s, "XYZ File Columns", IDC_STOPROW, "7");
             s.key(win::VK_ESCAPE);
             s.clickAt([] { return win::robot::centreOf(mainWindow()); });
             s.check([] { ASSERT_FALSE(dialogTitled("XYZ File Columns")); });
         }},
    };
    for (const auto& [what, play] : runs) {
        resetAll();
        Script s;
        s.check([] {
            EXPECT_EQ(database().DBNAME, std::string_view("SITE"));
            EXPECT_EQ(database().NPROF, 2);
        });
        play(s);
        exitAskingNothing(s, "pelk-gm");
        EXPECT_EQ(readFile(settingsFile()), kept) << what;
    }
}

// Two runs open side by side (two surveys): in the first the user makes the
// axes black and the lines 5 wide and leaves; the second, started before
// that exit and changing nothing, leaves after it. The next start shows the
// black axes and the wide lines.
TEST_F(ProgramTest, ARunLeavingLastKeepsWhatAnotherRunSetMeanwhile) {
    writeDatabase("SITE");
    writeSettings(settingsFile(), KeptSettings{});
    const std::string bothStartFrom = readFile(settingsFile());
    const files::ViewSettings defaults;
    ASSERT_NE(defaults.K_GRID, 0);
    ASSERT_NE(defaults.LineWidth, 5);

    constexpr const char* kColours = "Plot Colors";
    constexpr const char* kMap = "View Properties - Map";
    Script first;
    chooseMenu(first, "View", "Colors");
    clickField(first, kColours, IDC_COLOURAXES);
    first.key(win::VK_HOME).key(win::VK_RETURN);  // Black, the first colour
    clickField(first, kColours, win::IDOK);
    first.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    first.check([] { ASSERT_TRUE(dialogTitled(kMap)); });
    typeInto(first, kMap, IDC_LINEWIDTH, "5");
    clickField(first, kMap, win::IDOK);
    first.check([] {
        ASSERT_FALSE(dialogTitled(kMap));
        ASSERT_EQ(files::viewSettings().K_GRID, 0);
        ASSERT_EQ(files::viewSettings().LineWidth, 5);
    });
    exitAskingNothing(first);
    const std::string firstLeft = readFile(settingsFile());

    // The second run read the settings as both found them at their start;
    // the first one's exit lands while it runs.
    resetAll();
    std::ofstream(settingsFile(), std::ios::binary) << bothStartFrom;
    const fs::path file = settingsFile();
    Script second;
    second.check([file, firstLeft] {
        ASSERT_EQ(files::viewSettings().K_GRID, files::ViewSettings{}.K_GRID);
        std::ofstream(file, std::ios::binary) << firstLeft;
    });
    exitAskingNothing(second);

    const files::ViewSettings kept = settingsIn(settingsFile());
    EXPECT_EQ(kept.K_GRID, 0);
    EXPECT_EQ(kept.LineWidth, 5);

    // The next start draws the map with them.
    resetAll();
    auto shown = std::make_shared<bool>(false);
    Script next;
    next.check([shown] {
        EXPECT_EQ(files::viewSettings().K_GRID, 0);
        EXPECT_EQ(files::viewSettings().LineWidth, 5);
        saveShot(mainWindow(), "shell_settings_kept_by_the_run_leaving_last.png");
        *shown = true;
    });
    exitAskingNothing(next);
    EXPECT_TRUE(*shown);
}

// The folder the last run ended in is where the next one starts, though its
// name ends in a blank and a folder of the same name without it stands
// beside it.
TEST_F(ProgramTest, TheNextStartIsInTheLastFolderWhoseNameEndsInABlank) {
    const fs::path folder = dir_ / "survey ";
    fs::create_directories(folder);
    fs::create_directories(dir_ / "survey");
    fs::current_path(folder);
    Script first;
    exitAskingNothing(first, "pelk-gm");
    fs::current_path(dir_);

    resetAll();
    Script next;
    next.check([folder] { EXPECT_EQ(fs::current_path(), folder); });
    exitAskingNothing(next, "pelk-gm");
}

// Placements of the main and the profile window kept in the settings, and
// what they stand for.
struct PlacementCase {
    files::WindowPlacement main, profile;
    const char* why;
};

class PlacementTest : public ProgramTest {
  protected:
    // Each case from a fresh start: both windows open wholly on the screen.
    void startEachOnScreen(std::span<const PlacementCase> cases) {
        writeDatabase("SITE");
        for (const PlacementCase& c : cases) {
            resetAll();
            startsOnScreen(settingsFile(), {c.main, c.profile}, c.why);
        }
    }
};

// A window size in the settings that no screen holds (a hand-edited file, a
// damaged one) neither stops the start nor opens a window beyond the
// screen: the user sees both windows whole and can work.
TEST_F(PlacementTest, AWindowSizeBeyondAnyScreenOpensAWindowOnTheScreen) {
    const PlacementCase cases[] = {
        {{1, 1000000, 1000000, 3, 640}, kLowerRight, "a main window of a million pixels"},
        {{1, 2147483647, 2147483647, 3, 640}, kLowerRight, "a main window as large as an int"},
        {{1, 30000, 30000, 0, 0}, kLowerRight, "a main window larger than the screen"},
        {kUpperRight, {1, 1000000, 1000000, 3, 3}, "a profile window of a million pixels"},
        {kUpperRight, {1, 2147483647, 2147483647, 3, 3}, "a profile window as large as an int"},
        {kUpperRight, {1, 30000, 30000, 0, 0}, "a profile window larger than the screen"},
    };
    startEachOnScreen(cases);
}

// Settings written while a second, larger monitor stood beside this one
// place the windows where this screen has nothing: they open on it.
TEST_F(PlacementTest, AWindowPlacedBeyondASmallerScreenOpensOnIt) {
    const PlacementCase cases[] = {
        {{1, 512, 576, 1324, 1680}, kLowerRight, "the main window right of and below the screen"},
        {{1, 512, 576, -3000, -3000}, kLowerRight, "the main window left of and above the screen"},
        {{1, 512, 900, 600, 900}, kLowerRight, "the main window across the screen's corner"},
        {kUpperRight, {1, 512, 576, 1324, 1680}, "the profile window beyond the screen"},
        {kUpperRight, {1, 512, 576, -3000, -3000}, "the profile window before the screen"},
    };
    startEachOnScreen(cases);
}

// The middle of a box of a window's caption (HTMINBUTTON, HTMAXBUTTON),
// found where the window answers that it is.
win::POINT captionBox(win::HWND frame, win::LRESULT box) {
    win::RECT r{};
    win::GetWindowRect(frame, &r);
    for (int y = r.top; y < r.top + 40; ++y) {
        int first = -1, last = -1;
        for (int x = r.left; x < r.right; ++x)
            if (win::SendMessageA(frame, win::WM_NCHITTEST, 0,
                                  win::MAKELPARAM(static_cast<win::WORD>(x),
                                                  static_cast<win::WORD>(y))) == box) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) return {(first + last) / 2, y + 6};
    }
    ADD_FAILURE() << "no caption box " << box;
    return {r.left, r.top};
}

void minimise(Script& s, win::HWND (*frame)()) {
    s.clickAt([frame] { return captionBox(frame(), win::HTMINBUTTON); });
    s.check([frame] { ASSERT_TRUE(win::IsIconic(frame())) << "not minimised"; });
}

void maximise(Script& s, win::HWND (*frame)()) {
    s.clickAt([frame] { return captionBox(frame(), win::HTMAXBUTTON); });
    s.check([frame] { ASSERT_TRUE(win::IsZoomed(frame())) << "not maximised"; });
}

// A window minimised when the program ends, whether by its menu or by the
// desktop's close, opens where the user sees it at the next start, as it
// stood before it was minimised; so does one an older settings file keeps
// minimised. One maximised before it was minimised opens maximised, and its
// restore box gives it the place and size it had before it was maximised,
// not the screen's.
TEST_F(PlacementTest, AWindowMinimisedAtTheEndOpensRestoredAtTheNextStart) {
    struct Case {
        const char* which;
        win::HWND (*frame)();
        bool maximised;  // before it was minimised
        // Minimises the window and ends the run.
        void (*play)(Script&);
    };
    const Case cases[] = {
        {"the main window", mainWindow, false,
         [](Script& s) {
             minimise(s, mainWindow);
             s.check([] { win::PostMessageA(mainWindow(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); });
         }},
        {"the main window maximised", mainWindow, true,
         [](Script& s) {
             maximise(s, mainWindow);
             minimise(s, mainWindow);
             s.check([] { win::PostMessageA(mainWindow(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); });
         }},
        {"the profile window", profileFrame, false,
         [](Script& s) {
             minimise(s, profileFrame);
             chooseMenu(s, "File", "Exit");
         }},
        {"the profile window maximised", profileFrame, true,
         [](Script& s) {
             maximise(s, profileFrame);
             minimise(s, profileFrame);
             chooseMenu(s, "File", "Exit");
         }},
    };
    writeDatabase("SITE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        resetAll();
        writeSettings(settingsFile(), {kUpperRight, kLowerRight});
        auto normal = std::make_shared<win::RECT>();
        Script first;
        first.key(win::VK_ESCAPE);
        first.check([&c, normal] { *normal = win::robot::screenRect(c.frame()); });
        c.play(first);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);

        resetAll();
        Script next;
        next.check([&c] {
            EXPECT_FALSE(win::IsIconic(c.frame())) << "opened minimised";
            EXPECT_EQ(win::IsZoomed(c.frame()) != 0, c.maximised);
            // A maximised frame's borders lie beyond the screen by design.
            if (!win::IsZoomed(mainWindow())) expectOnScreen(mainWindow(), "main window");
            if (!win::IsZoomed(profileFrame())) expectOnScreen(profileFrame(), "profile window");
        });
        // The profile window may cover the main window: it is closed first,
        // after the hints.
        next.key(win::VK_ESCAPE);
        if (c.maximised) {
            next.clickAt([&c] { return captionBox(c.frame(), win::HTMAXBUTTON); });
            next.check([&c, normal] {
                ASSERT_FALSE(win::IsZoomed(c.frame()) || win::IsIconic(c.frame()));
                const win::RECT r = win::robot::screenRect(c.frame());
                EXPECT_EQ(r.left, normal->left);
                EXPECT_EQ(r.top, normal->top);
                EXPECT_EQ(r.right - r.left, normal->right - normal->left);
                EXPECT_EQ(r.bottom - r.top, normal->bottom - normal->top);
            });
        }
        chooseProfileMenu(next, "File", "Exit");
        next.check([] { ASSERT_FALSE(profileWindowOpen()); });
        chooseMenu(next, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(next)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
    // As an earlier version kept both.
    resetAll();
    writeSettings(settingsFile(), {{0, 300, 400, 3, 700}, {0, 300, 400, 600, 700}});
    Script older;
    older.check([] {
        EXPECT_FALSE(win::IsIconic(mainWindow())) << "main window minimised";
        EXPECT_FALSE(win::IsIconic(profileFrame())) << "profile window minimised";
    });
    chooseMenu(older, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(older)), 0);
}

// The point of a frame's lower right corner that sizes it.
win::POINT sizingCorner(win::HWND frame) {
    win::RECT r{};
    win::GetWindowRect(frame, &r);
    for (int d = 1; d < 12; ++d) {
        const win::POINT p{r.right - d, r.bottom - d};
        if (win::SendMessageA(frame, win::WM_NCHITTEST, 0,
                              win::MAKELPARAM(static_cast<win::WORD>(p.x),
                                              static_cast<win::WORD>(p.y))) == win::HTBOTTOMRIGHT)
            return p;
    }
    ADD_FAILURE() << "no sizing corner";
    return {r.right - 1, r.bottom - 1};
}

// A window the user sized and then maximised or minimised opens at the next
// start in the state it would come back to, and its normal size is the one
// the user gave it, not the one it had at the start of the run before.
TEST_F(PlacementTest, AWindowSizedThenMaximisedOrMinimisedKeepsTheSizeItWasGiven) {
    struct Case {
        const char* which;
        win::HWND (*frame)();
        files::WindowPlacement files::ViewSettings::*kept;
        win::LRESULT box;  // of the caption, pressed after the sizing
        int state;         // kept for the next start
    };
    const Case cases[] = {
        {"the main window maximised", mainWindow, &files::ViewSettings::MainWindowPlacement,
         win::HTMAXBUTTON, tk::ShowMaximised},
        {"the profile window maximised", profileFrame,
         &files::ViewSettings::ProfileWindowPlacement, win::HTMAXBUTTON, tk::ShowMaximised},
        {"the main window minimised", mainWindow, &files::ViewSettings::MainWindowPlacement,
         win::HTMINBUTTON, tk::ShowNormal},
        {"the profile window minimised", profileFrame,
         &files::ViewSettings::ProfileWindowPlacement, win::HTMINBUTTON, tk::ShowNormal},
    };
    writeDatabase("SITE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        resetAll();
        writeSettings(settingsFile(), {kUpperRight, kLowerRight});
        auto sized = std::make_shared<win::RECT>();
        Script s;
        s.key(win::VK_ESCAPE);
        s.dragAt([&c] { return sizingCorner(c.frame()); },
                 [&c] {
                     const win::POINT p = sizingCorner(c.frame());
                     return win::POINT{p.x - 90, p.y - 70};
                 });
        s.check([&c, sized] {
            win::GetWindowRect(c.frame(), sized.get());
            ASSERT_LT(sized->right - sized->left, 400) << "not sized by the drag";
        });
        s.clickAt([&c] { return captionBox(c.frame(), c.box); });
        s.check([&c] {
            ASSERT_TRUE(c.box == win::HTMAXBUTTON ? win::IsZoomed(c.frame())
                                                  : win::IsIconic(c.frame()))
                << "not maximised or minimised";
        });
        s.check([] { win::PostMessageA(mainWindow(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); });
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);

        const files::WindowPlacement kept = settingsIn(settingsFile()).*c.kept;
        EXPECT_EQ(kept.state, c.state);
        EXPECT_EQ(kept.x, sized->left);
        EXPECT_EQ(kept.y, sized->top);
        // 90 and 70 pixels less than the 400 by 300 it opened with.
        EXPECT_GT(kept.width, 250);
        EXPECT_LT(kept.width, 340) << "the size at the start kept";
        EXPECT_GT(kept.height, 150);
        EXPECT_LT(kept.height, 260) << "the size at the start kept";
    }
}

// A window maximised, minimised and brought back from its icon opens
// maximised again, and its restore box then gives it back the place and size
// it had before it was maximised: the main window came back as the strip of
// its icon at the foot of the screen, and was kept so for the next start.
TEST_F(PlacementTest, AWindowMaximisedMinimisedAndBroughtBackRestoresToItsOwnSize) {
    struct Case {
        const char* which;
        win::HWND (*frame)();
    };
    const Case cases[] = {{"the main window", mainWindow}, {"the profile window", profileFrame}};
    writeDatabase("SITE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        resetAll();
        writeSettings(settingsFile(), {kUpperRight, kLowerRight});
        auto before = std::make_shared<win::RECT>();
        Script s;
        s.key(win::VK_ESCAPE);
        s.check([&c, before] { *before = win::robot::screenRect(c.frame()); });
        s.clickAt([&c] { return captionBox(c.frame(), win::HTMAXBUTTON); });
        minimise(s, c.frame);
        // A double click on the icon brings the window back as it was: maximised.
        s.doubleClickAt([&c] {
            const win::RECT r = win::robot::screenRect(c.frame());
            return win::POINT{r.left + 30, (r.top + r.bottom) / 2};
        });
        s.check([&c] { ASSERT_TRUE(win::IsZoomed(c.frame())) << "not maximised again"; });
        s.clickAt([&c] { return captionBox(c.frame(), win::HTMAXBUTTON); });
        s.check([&c, before] {
            ASSERT_FALSE(win::IsZoomed(c.frame()) || win::IsIconic(c.frame()));
            const win::RECT r = win::robot::screenRect(c.frame());
            EXPECT_EQ(r.left, before->left);
            EXPECT_EQ(r.top, before->top);
            EXPECT_EQ(r.right - r.left, before->right - before->left);
            EXPECT_EQ(r.bottom - r.top, before->bottom - before->top);
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        // Kept for the next start as it stands.
        const files::ViewSettings kept = settingsIn(settingsFile());
        const files::WindowPlacement& p =
            c.frame == mainWindow ? kept.MainWindowPlacement : kept.ProfileWindowPlacement;
        EXPECT_EQ(p.state, tk::ShowNormal);
        EXPECT_EQ(p.x, before->left);
        EXPECT_EQ(p.y, before->top);
    }
}

// A window that opens maximised fills the screen with its status bar on it,
// and restored it has the size it was kept with: its toolbar pushed the
// frame below the screen's foot, status bar and all, and each such run kept
// a window shorter by the toolbar for the next start.
TEST_F(PlacementTest, AWindowOpenedMaximisedShowsItsStatusBarAndKeepsItsSize) {
    struct Case {
        const char* which;
        win::HWND (*frame)();
        int slot() const { return frame == mainWindow ? 0 : profileWindow(); }
    };
    const Case cases[] = {{"the main window", mainWindow}, {"the profile window", profileFrame}};
    constexpr files::WindowPlacement kMaximised{tk::ShowMaximised, 300, 400, 3, 700};
    writeDatabase("SITE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        resetAll();
        const bool main = c.frame == mainWindow;
        writeSettings(settingsFile(), {main ? kMaximised : kUpperRight,
                                       main ? kLowerRight : kMaximised});
        Script s;
        s.key(win::VK_ESCAPE);
        s.check([&c] {
            ASSERT_TRUE(win::IsZoomed(c.frame()));
            const win::RECT bar =
                win::robot::screenRect(tk::windowSystem().slots[c.slot()].statusBar);
            EXPECT_LE(bar.bottom, screenRect().bottom) << "status bar below the screen";
            EXPECT_GT(bar.bottom - bar.top, 0);
        });
        s.clickAt([&c] { return captionBox(c.frame(), win::HTMAXBUTTON); });
        s.check([&c] { ASSERT_FALSE(win::IsZoomed(c.frame())); });
        if (!main) chooseProfileMenu(s, "File", "Exit");
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        const files::ViewSettings kept = settingsIn(settingsFile());
        const files::WindowPlacement p =
            main ? kept.MainWindowPlacement : kept.ProfileWindowPlacement;
        EXPECT_EQ(p, (files::WindowPlacement{tk::ShowNormal, 300, 400, 3, 700}));
    }
}

// The colour-fill grid kept in the settings is the one its dialog allows: a
// grid beyond it (a redraw of gigabytes, or bodies left unfilled) gives way
// to the usual grid, and the dialog shows what the section is drawn with.
TEST_F(ProgramTest, AColourFillGridBeyondItsDialogGivesWayToTheUsualOne) {
    writeModelDatabase();
    struct Case {
        int x, y;
        int shownX, shownY;
    };
    const Case cases[] = {{20000, 20000, 150, 75},
                          {24, 1501, 150, 75},
                          {2001, 24, 150, 75},
                          {25, 25, 25, 25},
                          {2000, 1500, 2000, 1500}};
    constexpr const char* kTitle = "Color Fill Properties";
    for (const Case& c : cases) {
        resetAll();
        writeSettings(settingsFile(), {.gridX = c.x, .gridY = c.y});
        Script s;
        chooseProfileMenu(s, "View", kTitle);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle)) << c.x << " x " << c.y;
            EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILLGRIDX)),
                      std::to_string(c.shownX));
            EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILLGRIDY)),
                      std::to_string(c.shownY));
            expectRangeOfKey(kTitle, IDC_FILLGRIDX, "Color Grid X=");
            expectRangeOfKey(kTitle, IDC_FILLGRIDY, "Color Grid Y=");
        });
        clickField(s, kTitle, win::IDOK);
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

// What a user chooses in the colour fill's properties and in the vertex
// insertion parameters is there at the next start: the range typed beside
// the grid and the Reverse box, the snap choice and the free X and Z boxes
// beside the illegal-vertex rule.
TEST_F(EditingTest, TheColourFillRangeAndTheInsertionChoicesStandAtTheNextStart) {
    constexpr const char* kFill = "Color Fill Properties";
    constexpr const char* kInsertion = "Vertex Insertion Parameters";
    const auto openInsertion = [](Script& s) {
        clickAside(s);
        popupItem(s, atModel(2000, -1100), "New Body");
        s.check([=] { ASSERT_TRUE(dialogTitled(kInsertion)); });
    };
    const auto closeInsertion = [](Script& s) {
        s.clickOn([=] { return win::GetDlgItem(dialogTitled(kInsertion), win::IDCANCEL); });
        s.check([=] { ASSERT_FALSE(dialogTitled(kInsertion)); });
    };
    Script first;
    chooseProfileMenu(first, "View", kFill);
    first.check([=] { ASSERT_TRUE(dialogTitled(kFill)); });
    typeInto(first, kFill, IDC_FILLFROM, "1.25");
    typeInto(first, kFill, IDC_FILLTO, "3.75");
    clickField(first, kFill, win::IDOK);
    first.check([=] { ASSERT_FALSE(dialogTitled(kFill)); });
    openInsertion(first);
    for (int id : {IDC_SNAPLOCK, IDC_FREEX, IDC_FREEZ, IDC_SHORTENEDGE})
        first.clickOn([=] { return win::GetDlgItem(dialogTitled(kInsertion), id); });
    closeInsertion(first);
    chooseMenu(first, "File", "Exit");
    writeRidgeDatabase("SITE");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);

    auto played = std::make_shared<bool>(false);
    Script next;
    chooseProfileMenu(next, "View", kFill);
    next.check([=] {
        ASSERT_TRUE(dialogTitled(kFill));
        EXPECT_EQ(files::viewSettings().FILL_MIN, 1.25f);
        EXPECT_EQ(files::viewSettings().FILL_MAX, 3.75f);
        EXPECT_EQ(std::stof(win::robot::windowText(field(kFill, IDC_FILLFROM))), 1.25f);
        EXPECT_EQ(std::stof(win::robot::windowText(field(kFill, IDC_FILLTO))), 3.75f);
    });
    clickField(next, kFill, win::IDCANCEL);
    openInsertion(next);
    next.check([=] {
        const win::HWND d = dialogTitled(kInsertion);
        for (int id : {IDC_SNAPLOCK, IDC_FREEX, IDC_FREEZ, IDC_SHORTENEDGE})
            EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(d, id)).checked, 1) << id;
        for (int id : {IDC_NOSNAP, IDC_SNAP, IDC_SKIPILLEGAL})
            EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(d, id)).checked, 0) << id;
        *played = true;
    });
    closeInsertion(next);
    chooseMenu(next, "File", "Exit");
    resetAll();
    // The same clock again: the settings keep the large profile window.
    win::setClock(&clock_);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(next)), 0);
    EXPECT_TRUE(*played);
}

// The line width kept in the settings is one the View Properties dialog
// takes: shown there as kept, and OK on it changes nothing; a width the
// field would refuse gives way to the usual one.
TEST_F(ProgramTest, ALineWidthBeyondItsDialogGivesWayToTheUsualOne) {
    writeModelDatabase();
    const std::pair<int, int> cases[] = {{0, 2}, {11, 2}, {1, 1}, {10, 10}};
    constexpr const char* kTitle = "View Properties";
    for (const auto& [kept, shown] : cases) {
        resetAll();
        writeSettings(settingsFile(), {.lineWidth = kept});
        Script s;
        chooseProfileMenu(s, "View", "Properties");
        s.check([kept, shown] {
            ASSERT_TRUE(dialogTitled(kTitle)) << kept;
            EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_LINEWIDTH)), std::to_string(shown))
                << kept;
            expectRangeOfKey(kTitle, IDC_LINEWIDTH, "Line Width=");
        });
        clickField(s, kTitle, win::IDOK);
        s.check([kept, shown] {
            EXPECT_FALSE(dialogTitled(kTitle)) << kept;
            EXPECT_EQ(files::viewSettings().LineWidth, shown) << kept;
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

// The site's settings come from the first folder of XDG_CONFIG_DIRS that is
// a whole path: an entry that is relative or empty names no folder of the
// site, whatever file lies where it would point.
TEST_F(ProgramTest, TheSitesSettingsComeFromTheFirstWholePathOfTheConfigFolders) {
    writeDatabase("SITE");
    const std::pair<const char*, int> files[] = {{"site", 6}, {"other", 7}, {"relative", 8}};
    for (const auto& [folder, pen] : files) {
        fs::create_directories(dir_ / folder / "pelk-gm");
        std::ofstream(dir_ / folder / "pelk-gm" / "Pelk-GM.INI") << "K_SYNT=    " << pen << "\r\n";
    }
    const std::string site = (dir_ / "site").string(), other = (dir_ / "other").string();
    for (const std::string& folders :
         {"relative:" + site + ":" + other, ":" + site, site + ":" + other}) {
        SCOPED_TRACE(folders);
        resetAll();
        ::setenv("XDG_CONFIG_DIRS", folders.c_str(), 1);
        fs::remove(settingsFile());  // the user has settings of their own only after a run
        Script s;
        s.check([] { EXPECT_EQ(files::viewSettings().K_SYNT, 6); });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

// A site's settings stand in a later folder of XDG_CONFIG_DIRS than the
// first, as /etc/xdg after a desktop's own folder: every folder is tried
// in order until one holds the program's file.
TEST_F(ProgramTest, TheSitesSettingsAreFoundInALaterFolderOfTheConfigFolders) {
    writeDatabase("SITE");
    fs::create_directories(dir_ / "desktop");
    fs::create_directories(dir_ / "site" / "pelk-gm");
    std::ofstream(dir_ / "site" / "pelk-gm" / "Pelk-GM.INI") << "K_SYNT=    7\r\n";
    ::setenv("XDG_CONFIG_DIRS",
             ((dir_ / "desktop").string() + ":" + (dir_ / "site").string()).c_str(), 1);
    Script s;
    s.check([] { EXPECT_EQ(files::viewSettings().K_SYNT, 7); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A settings file the program cannot read (one grown past what a settings
// file holds by a long line of notes) is the user's all the same: it is
// never written over, and the user is told once, with the reason, that this
// run's settings were not kept.
TEST_F(ProgramTest, ASettingsFileThatCannotBeReadIsKeptAndSaidOnce) {
    writeDatabase("SITE");
    fs::create_directories(settingsFile().parent_path());
    const std::string kept = "K_SYNT=    6\r\nNotes=" + std::string(1536 * 1024, 'x') + "\r\n";
    std::ofstream(settingsFile(), std::ios::binary) << kept;
    Script s;
    s.check([] {
        EXPECT_FALSE(dialogTitled(kLibraryMessageTitle));
        EXPECT_EQ(database().NPROF, 2);
    });
    exitThroughAMessage(s, "settings_not_read");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    expectSettingsNotSaved("larger than");
    EXPECT_NE(lastMessage().find(settingsFile().string()), std::string::npos) << lastMessage();
    EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << lastMessage();
    EXPECT_TRUE(readFile(settingsFile()) == kept) << "the settings file was written over";
}

// The columns dialog takes no column that the settings could not keep at
// the next start: a negative one is refused with what the field takes, and
// the dialog stays with the focus in the field for the user to correct or
// cancel.
TEST_F(ProgramTest, TheColumnsDialogTakesOnlyColumnsTheSettingsKeep) {
    writeDatabase("SITE");
    constexpr const char* kTitle = "XYZ File Columns";
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    struct Field {
        int id;
        const char* key;
    };
    for (Field f :
         {Field{IDC_EASTCOLUMN, "Easting Column="}, Field{IDC_NORTHCOLUMN, "Northing Column="},
          Field{IDC_ELEVCOLUMN, "Elevation Column="}, Field{IDC_STATIONCOLUMN, "PDist Column="},
          Field{IDC_DATACOLUMN, "Data Column="}}) {
        const int id = f.id;
        openGravityColumnImport(s);
        s.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
        s.chord({win::VK_CONTROL, 'A'})
            .text(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT")
            .key(win::VK_RETURN);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle));
            expectRangeOfKey(kTitle, id, f.key);
        });
        typeInto(s, kTitle, id, "-1");
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle)) << id;
            // Told what the field takes, once.
            EXPECT_EQ(lastMessage().rfind("Please enter a number from ", 0), 0u) << lastMessage();
            EXPECT_NE(lastMessage().find(" instead of \"-1\""), std::string::npos);
            EXPECT_EQ(win::GetFocus(), field(kTitle, id)) << id;
            const files::ViewSettings v;
            EXPECT_EQ(files::viewSettings().EastingColumn, v.EastingColumn);
            EXPECT_EQ(files::viewSettings().NorthingColumn, v.NorthingColumn);
            EXPECT_EQ(files::viewSettings().ElevationColumn, v.ElevationColumn);
            EXPECT_EQ(files::viewSettings().PDistColumn, v.PDistColumn);
            EXPECT_EQ(files::viewSettings().DataColumn, v.DataColumn);
        });
        clickField(s, kTitle, win::IDCANCEL);
        s.check([=] { ASSERT_FALSE(dialogTitled(kTitle)); });
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
