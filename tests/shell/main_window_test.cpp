// The main window as the user meets it: the map of a database whose map was
// never scaled, the mark of the open profile that neither a redraw cancels
// nor a close leaves behind, the keys and clicks right after a box closes,
// and a database named on the command line in another case.

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "survey_fixture.h"
#include "shell/window_views.h"
#include "platform/window/screen.h"
#include "toolkit/graphics/colour_table.h"

namespace shell::test {
namespace {

using MainWindowTest = ProgramTest;

// The screen's colour of palette colour n.
std::uint32_t surfaceColourOfPen(int n) {
    int rgb = 0;
    tk::ColourNumberRgb(n, rgb);
    return static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

int pixelsOfColour(std::uint32_t colour) {
    int count = 0;
    for (std::uint32_t p : windowPixels(mainClient()))
        count += p == colour;
    return count;
}

// Pixels of the main window's drawing area in palette colour n.
int pixelsOfPen(int n) {
    return pixelsOfColour(surfaceColourOfPen(n));
}

void expose(win::HWND w) {
    win::InvalidateRect(w, nullptr, win::TRUE);
}

TEST_F(MainWindowTest, TheMapShowsEveryProfileAndTheMarkStandsUntilItsWindowCloses) {
    // The database's map was never scaled: the map is fitted when drawn.
    writeSurvey("SITE");
    auto marked = std::make_shared<std::vector<std::uint32_t>>();
    Script s;
    s.check([=] {
        EXPECT_GT(mainLoop().MapAxis.divCountX, 0);
        EXPECT_GT(pixelsOfPen(files::viewSettings().K_PLIN), 50);  // the profile lines
        EXPECT_EQ(views::viewState().MarkedProfile, 1);
        saveShot(mainWindow(), "shell_main_window_map.png");
        *marked = windowPixels(mainClient());
        expose(mainClient());
    });
    // A redraw draws the mark again, and only once.
    s.check([=] {
        EXPECT_EQ(windowPixels(mainClient()), *marked);
        EXPECT_EQ(views::viewState().MarkedProfile, 1);
    });
    chooseProfileMenu(s, "File", "Exit");
    s.check([=] {
        EXPECT_EQ(views::viewState().MarkedProfile, 0);
        EXPECT_NE(windowPixels(mainClient()), *marked);
        const auto closed = windowPixels(mainClient());
        saveShot(mainWindow(), "shell_main_window_no_mark.png");
        // A fresh drawing of the map without a current profile is the same.
        expose(mainClient());
        *marked = closed;
    });
    s.check([=] { EXPECT_EQ(windowPixels(mainClient()), *marked); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A first run with no settings: the main window on the right half of the
// screen, the profile window on the left, side by side and whole.
TEST_F(MainWindowTest, TheFirstRunPutsTheTwoWindowsSideBySide) {
    writeSurvey("SITE");
    Script s;
    s.check([] {
        const win::ScreenConfig& screen = win::screenConfig();
        const win::RECT main = win::robot::screenRect(mainWindow());
        const win::RECT profile = win::robot::screenRect(profileFrame());
        // The placements give the drawing areas; the frames add their borders.
        EXPECT_NEAR(main.left, screen.width / 2, 1);
        EXPECT_NEAR(main.right - main.left, 0.45 * screen.width, 10);
        EXPECT_NEAR(profile.left, 3, 1);
        EXPECT_NEAR(profile.top, 3, 1);
        EXPECT_NEAR(profile.right - profile.left, 0.45 * screen.width, 10);
        EXPECT_GE(profile.bottom - profile.top, 0.5 * screen.height);
        EXPECT_LE(profile.bottom, screen.height);
        // Each window was drawn once before the program first waited.
        EXPECT_EQ(shellSession().MapDrawings, 1);
        EXPECT_EQ(shellSession().ProfileDrawings, 1);
        EXPECT_LE(profile.right, main.left) << "the windows overlap";
        saveShot(mainWindow(), "main_after_start.png");
        saveShot(profileFrame(), "profile_after_start.png");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(MainWindowTest, KeysAndClicksRightAfterABoxClosesGoWhereTheyAreAimed) {
    writeSurvey("SITE");
    Script s;
    // A model in the clipboard: Paste Model to All asks its question.
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickAt(win::robot::clientPoint(mainClient, 300, 200));
    chooseMenu(s, "Edit", "Paste Model to All");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_ESCAPE);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Proceed?"));
        EXPECT_EQ(win::GetActiveWindow(), mainWindow());
        EXPECT_EQ(win::GetFocus(), mainClient());
        EXPECT_FALSE(win::GetCapture());
    });
    s.text("l");  // the first key after the box
    s.check([] { EXPECT_TRUE(files::sessionState().LVLocks); });
    // The first click after the box opens the menu it is aimed at.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(MainWindowTest, ADatabaseNamedInAnotherCaseIsFound) {
    writeSurvey("SITE");
    Script s;
    s.check([] {
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(currentProfile(), 1);
        EXPECT_TRUE(profileWindowOpen());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm Site.tqm", std::move(s)), 0);
    // The file read is the file the settings remember.
    EXPECT_NE(readFile(settingsFile()).find("Last File=Site"), std::string::npos);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The example survey: its lines of gravity and magnetic profiles lie on one
// another, and the mark of the open profile still shows over both.
TEST_F(MainWindowTest, TheExampleSurveyShowsTheMarkOfItsOpenProfile) {
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    Script s;
    s.check([] {
        ASSERT_GT(currentProfile(), 0);
        EXPECT_EQ(views::viewState().MarkedProfile, currentProfile());
        // Four of the five lines drawn as they are, the open profile's
        // inverted by its mark; without the mark all five show.
        const std::uint32_t line = surfaceColourOfPen(files::viewSettings().K_PLIN);
        const int marked = pixelsOfColour(line);
        unmarkCurrentProfile();
        const int unmarked = pixelsOfColour(line);
        markCurrentProfile();
        EXPECT_GT(marked, 500);
        EXPECT_NEAR(static_cast<double>(unmarked) / marked, 1.25, 0.05);
        saveShot(mainWindow(), "shell_main_window_example.png");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The rows (from the top of the drawing area) holding pixels of colour
// `ink` in the columns x1..x2, gathered into runs of touching rows.
std::vector<std::pair<int, int>> inkRuns(std::uint32_t ink, int x1, int x2) {
    const win::RECT r = win::robot::screenRect(mainClient());
    const int width = r.right - r.left;
    const std::vector<std::uint32_t> px = windowPixels(mainClient());
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < r.bottom - r.top; ++y) {
        bool inked = false;
        for (int x = std::max(x1, 0); x <= std::min(x2, width - 1); ++x)
            inked = inked || px[static_cast<std::size_t>(y * width + x)] == ink;
        if (!inked) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// A main window squashed flat: the screen's text keeps its readable height
// while the page's inches shrink to a few pixels. The northing labels stand
// apart from each other and from the easting labels below the frame: just
// left of the ticks each label's end makes a run of rows no taller than one
// line of text, and none reaches down past the frame's foot.
TEST_F(MainWindowTest, TheLabelsOfASquashedMapStandApart) {
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    struct Shape {
        int height;  // of the window, 1000 wide
        const char* shot;
    };
    static const Shape shapes[] = {{170, "shell_map_squashed_flat.png"},
                                   {260, "shell_map_squashed.png"}};
    Script s;
    for (const Shape& shape : shapes) {
        s.check([shape] {
            win::SetWindowPos(mainWindow(), win::HWND_TOP, 270, 1020 - shape.height, 1000,
                              shape.height, 0);
        });
        s.check([shape] {
            const win::RECT r = win::robot::screenRect(mainClient());
            const float width = static_cast<float>(r.right - r.left);
            const float height = static_cast<float>(r.bottom - r.top);
            const util::AxisRecord& map = mainLoop().MapAxis;
            const int frameLeft = static_cast<int>(map.originX / 10.0f * width);
            const int frameBottom = static_cast<int>(height - map.originY / 8.0f * height);
            // The ticks reach 0.12 inch at most, 12 pixels across here.
            const auto runs = inkRuns(surfaceColourOfPen(files::viewSettings().K_GRID),
                                      frameLeft - 30, frameLeft - 14);
            int northing = 0;
            for (const auto& [top, bottom] : runs) {
                EXPECT_LE(bottom - top + 1, 12)
                    << shape.height << ": rows " << top << "-" << bottom;
                // None crosses the frame's foot into the easting labels' rows.
                EXPECT_FALSE(top <= frameBottom && bottom >= frameBottom)
                    << shape.height << ": rows " << top << "-" << bottom << ", foot "
                    << frameBottom;
                northing += bottom < frameBottom;
            }
            EXPECT_GE(northing, 2) << shape.height;
            saveShot(mainWindow(), shape.shot);
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// The example survey as a first run opens it on a screen of 1366 x 768,
// then in a small window, a wide one and a tall one: the map's texts stand
// in the drawing area, none under the profile list at its top nor cut by an
// edge. No ink of the texts' pen touches the area's edges or the row under
// the list, and the database's name shows whole below the list, as tall as
// the screen's least text.
TEST_F(MainWindowTest, TheMapsTextsStandClearOfTheProfileListAndTheEdges) {
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    win::configureScreen({1366, 768, 96, 24});
    // The next test meets the usual screen again.
    struct UsualScreen {
        ~UsualScreen() { win::configureScreen({}); }
    } usualScreen;
    struct Shape {
        int width, height;  // 0: as the first run opens the window
        const char* shot;
    };
    static const Shape shapes[] = {{0, 0, "shell_map_on_a_small_screen.png"},
                                   {260, 200, "shell_map_in_a_small_window.png"},
                                   {1000, 380, "shell_map_in_a_wide_window.png"},
                                   {420, 700, "shell_map_in_a_tall_window.png"}};
    Script s;
    for (const Shape& shape : shapes) {
        if (shape.width > 0)
            s.check([shape] {
                win::ShowWindow(profileFrame(), win::SW_MINIMIZE);
                win::SetWindowPos(mainWindow(), win::HWND_TOP, 20, 20, shape.width, shape.height, 0);
            });
        s.check([shape] {
            saveShot(mainWindow(), shape.shot);
            const win::RECT area = win::robot::screenRect(mainClient());
            const win::RECT bar = win::robot::screenRect(win::GetParent(profileList()));
            const int width = area.right - area.left, height = area.bottom - area.top;
            const int listRight = bar.right - area.left, listFoot = bar.bottom - area.top;
            ASSERT_GT(listFoot, 0);
            const std::uint32_t ink = surfaceColourOfPen(files::viewSettings().K_GRID);
            const std::vector<std::uint32_t> px = windowPixels(mainClient());
            const auto inked = [&](int x, int y) {
                return px[static_cast<std::size_t>(y * width + x)] == ink;
            };
            for (int x = 0; x < width; ++x) {
                EXPECT_FALSE(inked(x, height - 1)) << shape.shot << ": foot, column " << x;
                if (x < listRight)
                    EXPECT_FALSE(inked(x, listFoot)) << shape.shot << ": under the list, column " << x;
                else
                    EXPECT_FALSE(inked(x, 0)) << shape.shot << ": top, column " << x;
            }
            for (int y = 0; y < height; ++y) {
                EXPECT_FALSE(inked(0, y)) << shape.shot << ": left edge, row " << y;
                EXPECT_FALSE(inked(width - 1, y)) << shape.shot << ": right edge, row " << y;
            }
            // The runs of inked rows (or columns) across a rectangle.
            const auto runs = [&](int x1, int x2, int y1, int y2, bool rows) {
                std::vector<std::pair<int, int>> found;
                for (int a = rows ? y1 : x1; a <= (rows ? y2 : x2); ++a) {
                    bool any = false;
                    for (int b = rows ? x1 : y1; b <= (rows ? x2 : y2) && !any; ++b)
                        any = rows ? inked(b, a) : inked(a, b);
                    if (!any) continue;
                    if (!found.empty() && found.back().second == a - 1)
                        found.back().second = a;
                    else
                        found.emplace_back(a, a);
                }
                return found;
            };
            const util::AxisRecord& map = mainLoop().MapAxis;
            const auto column = [&](float x) { return static_cast<int>(x / 10.0f * width); };
            const auto row = [&](float y) { return static_cast<int>(height - y / 8.0f * height); };
            const int frameLeft = column(map.originX);
            const int frameRight = column(map.originX + map.divCountX * map.divLengthX);
            const int frameTop = row(map.originY + map.divCountY * map.divLengthY);
            const int frameFoot = row(map.originY);
            // The name's first letters: above the frame, right of its left
            // edge, as tall as capitals of the screen's least text.
            const auto name = runs(frameLeft + 1, std::min(frameLeft + 20, width - 1), listFoot,
                                   frameTop - 3, true);
            ASSERT_FALSE(name.empty()) << shape.shot << ": no name";
            EXPECT_GE(name.back().second - name.front().first + 1, 6) << shape.shot << ": the name";
            // Below the frame its numbers, then the easting title; left of
            // it the northing title, then its numbers and ticks.
            EXPECT_GE(runs(frameLeft, frameRight, frameFoot + 2, height - 1, true).size(), 2u)
                << shape.shot << ": below the frame";
            EXPECT_GE(runs(0, frameLeft - 2, listFoot, frameFoot - 1, false).size(), 2u)
                << shape.shot << ": left of the frame";
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// The map of a survey of one east-west line, at the window's size as it
// opens: its northings span a few hundred metres over a short frame, and the
// left axis takes only as many labels as stand apart (43.5 was drawn over
// 43.3). Just left of the ticks each label's end makes a run of rows no
// taller than one line of text.
TEST_F(MainWindowTest, TheNorthingsOfAOneLineSurveyStandApart) {
    writeProfiles("LINE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Only Line", 41, 8000.0f, {});
                      for (int k = 1; k <= p.NSTA; ++k)
                          p.NORT(k) = 43000.0f;
                      model::SETGEOMETRY(p);
                  }});
    Script s;
    s.check([] {
        const win::RECT r = win::robot::screenRect(mainClient());
        const float width = static_cast<float>(r.right - r.left);
        const util::AxisRecord& map = mainLoop().MapAxis;
        const int frameLeft = static_cast<int>(map.originX / 10.0f * width);
        const auto runs = inkRuns(surfaceColourOfPen(files::viewSettings().K_GRID),
                                  frameLeft - 30, frameLeft - 14);
        const float height = static_cast<float>(r.bottom - r.top);
        const int frameBottom = static_cast<int>(height - map.originY / 8.0f * height);
        int northing = 0;
        for (const auto& [top, bottom] : runs) {
            if (bottom >= frameBottom) continue;  // the easting labels
            ++northing;
            EXPECT_LE(bottom - top + 1, 12) << "rows " << top << "-" << bottom;
        }
        EXPECT_GE(northing, 2);
        saveShot(mainWindow(), "shell_map_one_line.png");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm LINE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The pointer on the map over South Line, whose name the status bar shows.
void hoverSouthLine(Script& s) {
    s.moveTo(atMap(502000, 5998500));
    s.check([] { ASSERT_EQ(statusText(0, 3), "Profile: South Line"); });
}

// The main window's words name only what the program holds: a profile
// renamed or deleted from the map's menu leaves no readout of its old name,
// Clear Data takes the database's name from the title, and a database saved
// under a new name is named by it there.
TEST_F(EditingTest, TheMainWindowNamesNoProfileOrDatabaseThatIsGone) {
    writeTwoProfiles();
    Script s;
    clickAside(s);
    // The first click on the main window only brings it to the front.
    s.clickAt(atMap(500100, 6000700));
    hoverSouthLine(s);
    popupItem(s, atMap(502000, 5998500), "Rename Profile");
    typeInto(s, "Get Character String", IDC_STRINGVALUE, "Ridge Line");
    clickField(s, "Get Character String", win::IDOK);
    s.check([] {
        ASSERT_EQ(database().profile(2).PNAME.trimmed(), "Ridge Line");
        EXPECT_EQ(statusText(0, 3).find("South Line"), std::string::npos) << statusText(0, 3);
    });
    s.moveTo(atMap(500100, 6000700));
    s.moveTo(atMap(502000, 5998500));
    s.check([] { ASSERT_EQ(statusText(0, 3), "Profile: Ridge Line"); });
    popupItem(s, atMap(502000, 5998500), "Delete Profile");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(database().NPROF, 1);
        EXPECT_EQ(statusText(0, 3).find("Ridge Line"), std::string::npos) << statusText(0, 3);
        EXPECT_EQ(win::robot::windowText(mainWindow()), "Varendal 2-D Data Inversion [SITE]");
    });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("New");
    s.clickMenuItem("Clear Data");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("Save Changes Dialog")); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    s.check([] {
        ASSERT_EQ(database().NPROF, 0);
        EXPECT_EQ(win::robot::windowText(mainWindow()).find("SITE"), std::string::npos)
            << win::robot::windowText(mainWindow());
        saveShot(mainWindow(), "main_window_cleared_title.png");
    });
    // Saved under a name the user gives, it is named by it.
    chooseFileThroughMenus(s, mainWindow, {"File", "Save"}, "Pelk-GM Binary File", "FRESH.TQM");
    s.check([] {
        ASSERT_EQ(database().DBNAME.trimmed(), "FRESH");
        EXPECT_EQ(win::robot::windowText(mainWindow()), "Varendal 2-D Data Inversion [FRESH]");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Every check mark shows its switch as it stands, whatever made the menu
// afresh: the map's grid kept from the last run when a database is opened at
// the start and after Clear Data, and the profile window's pivot switch when
// the window opens again.
TEST_F(EditingTest, CheckMarksShowTheSwitchesWheneverAMenuIsMadeAfresh) {
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << "LGRIDJMP=T\n";
    writeTwoProfiles();
    Script s;
    s.check([] {
        ASSERT_TRUE(files::sessionState().LGRIDJMP);
        EXPECT_EQ(menuState(0, CMD_GRIDMAJORMAP, 2), 1);
    });
    clickAside(s);
    chooseProfileMenu(s, "Calculate", "Pivot moves while Rotating");
    s.check([] { ASSERT_EQ(menuState(profileWindow(), CMD_PIVOTROTATE, 2), 1); });
    chooseProfileMenu(s, "File", "Exit");
    s.check([] { ASSERT_FALSE(profileWindowOpen()); });
    s.moveTo(atMap(502000, 5998500));
    s.clickAt(atMap(502000, 5998500));
    s.check([] {
        ASSERT_TRUE(profileWindowOpen());
        EXPECT_TRUE(model::sessionState().PivotMovesWhileRotating);
        EXPECT_EQ(menuState(profileWindow(), CMD_PIVOTROTATE, 2), 1);
    });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("New");
    s.clickMenuItem("Clear Data");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(database().NPROF, 0);
        EXPECT_EQ(menuState(0, CMD_GRIDMAJORMAP, 2), 1);
        EXPECT_EQ(menuState(0, CMD_GRIDMINORMAP, 2), 0);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
