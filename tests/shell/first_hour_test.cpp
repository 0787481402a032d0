// A new user's first hour on the example survey: the basin layer fitted by
// the inversion, the line's regional field read from the example's file and
// from one the program exported, and the magnetic section looked at.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <utility>

#include "calc/inversion_host.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "toolkit/core/window_units.h"
#include "views/colour_fill.h"

namespace shell::test {
namespace {

class FirstHourTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        copyExampleSurvey(dir_);
    }
    // ONE-LINE.XYZ: line 3's gravity alone, with the file's header.
    void writeLine3GravityXyz() const {
        std::ifstream in(dir_ / "BASIN-GRAVITY.XYZ");
        std::ofstream out(dir_ / "ONE-LINE.XYZ");
        bool kept = true;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("LINE ")) kept = line.starts_with("LINE L3-Gravity");
            if (kept) out << line << '\n';
        }
    }
};

// Body 1 of every example profile is the lower sediments' layer, whose
// floor lies 500 m down at the basin's axis, 4000 m along line 3.
constexpr int kBasin = 1;
constexpr float kAxis = 4000.0f;
constexpr const char* kLibraryBox = "Varendal Library Message";

// The regional of the working profile as control points.
std::vector<std::pair<float, float>> regionalPoints() {
    const model::ProfileLine& w = workingProfile();
    std::vector<std::pair<float, float>> points;
    for (int k = 0; k < w.NREG && k < 5; ++k)
        points.emplace_back(w.XREG[static_cast<std::size_t>(k)],
                            w.YREG[static_cast<std::size_t>(k)]);
    return points;
}

// Upper sediments, lower sediments, basement and intrusion of line 3 in
// four colours.
void expectUnitsApart() {
    const std::set<std::uint32_t> colours = {sectionColour(kAxis, -200), sectionColour(kAxis, -900),
                                             sectionColour(1000, -1000),
                                             sectionColour(6400, -1200)};
    EXPECT_EQ(colours.size(), 4u);
}

// Line 3's magnetics, five entries down the list.
void pickLine3Magnetics(Script& s) {
    s.clickOn(profileList);
    for (int k = 0; k < 5; ++k)
        s.key(win::VK_DOWN);
    s.key(win::VK_RETURN);
}

void importRegional(Script& s, const std::string& file) {
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"}, "ASCII Data File",
                           file);
    s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII File Columns")); });
    s.key(win::VK_RETURN);  // the columns the dialog offers
}

TEST_F(FirstHourTest, TheBasinIsFittedTheRegionalReadAndTheMagneticSectionSeen) {
    auto misfit = std::make_shared<float>(0.0f);
    const std::vector<std::pair<float, float>> shippedRegional = {{0.0f, 4.0f}, {8000.0f, -2.5f}};
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(currentProfile(), 3);
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Gravity");
    });
    // The basin's floor dragged 200 m up: the data no longer fit.
    s.moveTo(atModel(kAxis, -500));
    s.pressAt(atModel(kAxis, -500));
    s.moveTo(atModel(kAxis, -430)).moveTo(atModel(kAxis, -360)).moveTo(atModel(kAxis, -300));
    s.wait(400);
    s.releaseAt(atModel(kAxis, -300));
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([misfit] {
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        *misfit = workingProfile().RMSERR;
        EXPECT_GT(*misfit, 0.1f);
    });
    // The layer set free to move up and down, and one iteration fits it.
    // Its far closing vertices are laid from its top line, never fitted,
    // and stay fixed.
    popupItem(s, atModel(kAxis, -900), "Free Z Movement");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_TRUE(m.LAYER(kBasin));
        for (int v = m.IV1(kBasin); v <= m.IV2(kBasin); ++v)
            ASSERT_EQ(static_cast<bool>(m.LZFIX(v)), !model::layerClosingVertex(m, kBasin, v)) << v;
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([misfit] {
        EXPECT_LT(workingProfile().RMSERR, 0.5f * *misfit);
        EXPECT_LT(workingModel().ZVRT(workingModel().IV1(kBasin) + 12), -350.0f);
        saveShot(profileFrame(), "first_hour_layer_fitted.png");
    });

    // The example's regional file with the columns offered: the line's own
    // regional, without a question.
    importRegional(s, "LINE3-REGIONAL.DAT");
    s.check([shippedRegional] {
        EXPECT_FALSE(dialogTitled(kLibraryBox));
        EXPECT_EQ(regionalPoints(), shippedRegional);
    });
    // A regional the program exported holds each point's number first: read
    // with the same columns, the numbers would be stations 1 and 2 m.
    chooseFileThroughMenus(s, profileFrame, {"File", "Export", "Regional Data"},
                           "Flat ASCII Data File", "EXPORTED.DAT");
    importRegional(s, "EXPORTED.DAT");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kLibraryBox));
        shootDialog(dialogTitled(kLibraryBox), "regional_off_the_profile");
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled(kLibraryBox), win::IDNO); });
    s.check([shippedRegional] {
        EXPECT_FALSE(dialogTitled(kLibraryBox));
        EXPECT_EQ(regionalPoints(), shippedRegional);
    });

    pickLine3Magnetics(s);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Magnetics");
        saveShot(profileFrame(), "first_hour_magnetic_section.png");
        expectUnitsApart();
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// The profile window as the inversion shows it after it was uncovered
// between two trials, and as it is drawn afresh afterwards.
TEST_F(FirstHourTest, TheProfileWindowIsDrawnWholeDuringAnInversion) {
    auto during = std::make_shared<win::Surface>();
    Script s;
    clickAside(s);
    popupItem(s, atModel(kAxis, -900), "Free Z Movement");
    s.check([during] {
        calc::InversionHost& h = calc::inversionHost();
        h.plotProfile = [during, drawn = h.plotProfile, calls = 0](util::AxisRecord& a,
                                                                   model::ProfileLine& p) mutable {
            drawn(a, p);
            // The window uncovered after the first trial, as when a window
            // in front of it goes away; looked at after the next.
            if (++calls == 1) win::InvalidateRect(profileClient(), nullptr, true);
            if (calls == 2) {
                *during = capture(profileClient());
                saveShot(profileFrame(), "first_hour_during_inversion.png");
            }
        };
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([during] {
        ASSERT_FALSE(during->pixels.empty());
        // The fill is there: the basement is painted.
        win::POINT p = atModel(1000, -1000)();
        win::ScreenToClient(profileClient(), &p);
        EXPECT_NE(during->at(p.x, p.y), 0xFFFFFFu);
        // The title and the top-left of the data graph's frame are as a
        // fresh drawing of the window has them (the step's "error:" label
        // stands in the middle above the graph until the window is drawn
        // again).
        refreshProfileWindow();
        const win::Surface after = capture(profileClient());
        const util::AxisRecord& a = workingProfile().AXES[0];
        win::POINT corner = screenOfInches(
            profileClient(), a.originX, a.originY + static_cast<float>(a.divCountY) * a.divLengthY);
        win::ScreenToClient(profileClient(), &corner);
        int differing = 0;
        for (int y = 0; y <= corner.y + 2; ++y)
            for (int x = 0; x < after.width / 3; ++x)
                differing += during->at(x, y) != after.at(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// The inversion writes "error:" above the graph as it starts: black on the
// white window, where it stood black on black, a black patch under the
// place of the Inverse submenu for the whole inversion.
TEST_F(FirstHourTest, TheInversionsLabelIsWrittenBlackOnWhite) {
    auto label = std::make_shared<win::Surface>();
    auto at = std::make_shared<win::POINT>();
    Script s;
    clickAside(s);
    popupItem(s, atModel(kAxis, -900), "Free Z Movement");
    s.check([label, at] {
        calc::InversionHost& h = calc::inversionHost();
        h.windowTextAt = [label, at, written = h.windowTextAt](int x, int y,
                                                               std::string_view text) {
            written(x, y, text);
            ASSERT_EQ(text, "error:");
            int px = 0, py = 0;
            tk::WindowUnitsToPixels(x, y, px, py);
            *at = {px, py};
            *label = capture(profileClient());
            saveShot(profileFrame(), "first_hour_inversion_label.png");
        };
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([label, at] {
        ASSERT_FALSE(label->pixels.empty()) << "the label was written";
        // The cells of the first letters, above the baseline: white paper
        // with black strokes.
        int white = 0, black = 0, all = 0;
        for (int y = at->y - 8; y < at->y; ++y)
            for (int x = at->x; x < at->x + 20; ++x, ++all) {
                const std::uint32_t p = label->at(x, y) & 0xFFFFFF;
                white += p == 0xFFFFFF ? 1 : 0;
                black += p == 0 ? 1 : 0;
            }
        EXPECT_GT(white, all / 2);
        EXPECT_GT(black, 0);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// A gravity line taken up while the fill range is the magnetic line's: the
// model read into it shows its units apart, on a range of densities.
TEST_F(FirstHourTest, AModelReadIntoANewGravityLineShowsItsUnitsApart) {
    writeLine3GravityXyz();
    Script s;
    clickAside(s);
    pickLine3Magnetics(s);
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Magnetics");
        EXPECT_LT(files::viewSettings().FILL_MAX, 1.0f);
    });
    importXyzGravity(s, "ONE-LINE.XYZ");
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] { ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-GRAVITY"); });
    s.answerMessageBox(win::IDOK);  // the model file was read
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "LINE3-GRAVITY.MDL");
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_GT(workingProfile().MODEL.NBOD, 1);
        const files::ViewSettings& v = files::viewSettings();
        EXPECT_LE(v.FILL_MIN, 2.2f);
        EXPECT_GE(v.FILL_MAX, 2.95f);
        saveShot(profileFrame(), "first_hour_model_read_into_gravity_line.png");
        expectUnitsApart();
    });
    // The new line's model, then the database with the new line: neither kept.
    chooseMenu(s, "File", "Exit");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// The colour bar's rectangle, from the bottom of its scale to the top.
win::RECT colourBarPixels() {
    const util::AxisRecord& bar = views::colourBarAxis();
    return pagePixels(profileClient(), bar.originX, bar.originY, bar.originX + bar.divLengthX,
                      bar.originY + static_cast<float>(bar.divCountY) * bar.divLengthY);
}

// A gravity line imported while the magnetic line is shown: the fill range
// is not left the magnetic line's (a bar "Density (gm/cc)" from 0 to 0.006
// over the susceptibilities' range) but is the one the densities had before
// the magnetic line was shown.
TEST_F(FirstHourTest, AGravityLineImportedWhileTheMagneticLineIsShownTakesTheRangeOfDensities) {
    writeLine3GravityXyz();
    auto magnetic = std::make_shared<std::pair<float, float>>();
    auto densities = std::make_shared<std::pair<float, float>>();
    Script s;
    clickAside(s);
    s.check([densities] {
        const files::ViewSettings& v = files::viewSettings();
        *densities = {v.FILL_MIN, v.FILL_MAX};
    });
    pickLine3Magnetics(s);
    s.check([magnetic] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Magnetics");
        const files::ViewSettings& v = files::viewSettings();
        ASSERT_LT(v.FILL_MAX, 1.0f);
        *magnetic = {v.FILL_MIN, v.FILL_MAX};
    });
    importXyzGravity(s, "ONE-LINE.XYZ");
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([magnetic, densities] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-GRAVITY");
        ASSERT_EQ(workingProfile().MODEL.NBOD, 0);
        saveShot(profileFrame(), "first_hour_xyz_gravity_after_magnetics.png");
        const files::ViewSettings& v = files::viewSettings();
        EXPECT_NE(std::make_pair(v.FILL_MIN, v.FILL_MAX), *magnetic);
        EXPECT_EQ(std::make_pair(v.FILL_MIN, v.FILL_MAX), *densities);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// Line 3's magnetics: the fill's range (0 to 0.005) ends below the top of
// the bar's scale (0.006); the bar is painted up to its top all the same,
// each height in the colour the section gives that value (the range's
// last colour above its end), where it was left white.
TEST_F(FirstHourTest, TheMagneticColourBarIsPaintedUpToTheTopOfItsScale) {
    Script s;
    pickLine3Magnetics(s);
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Magnetics");
        const util::AxisRecord& bar = views::colourBarAxis();
        const float top = bar.startY + bar.stepY * static_cast<float>(bar.divCountY);
        ASSERT_GT(top, files::viewSettings().FILL_MAX) << "the scale reaches past the range";
        saveShot(profileFrame(), "colour_bar_magnetics.png");
        const win::Surface shot = capture(profileClient());
        const win::RECT r = colourBarPixels();
        ASSERT_GT(r.bottom - r.top, 50);
        int white = 0;
        for (int y = r.top + 2; y <= r.bottom - 2; ++y)
            for (int x = r.left + 2; x <= r.right - 2; ++x)
                white += (shot.at(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(white, 0);
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

// Line 3's magnetics in a window of 584 pixels: the colour bar's numbers
// (0.006 cgs at the top) show whole, and its title stands beside them.
TEST_F(FirstHourTest, TheMagneticColourBarShowsItsNumbersAndTitleInASmallWindow) {
    files::viewSettings().ProfileWindowPlacement = {1, 455, 584, 390, 20};
    Script s;
    pickLine3Magnetics(s);
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Magnetics");
        saveShot(profileFrame(), "colour_bar_small_window.png");
        const win::Surface shot = capture(profileClient());
        // Nothing drawn touches the window's right edge, and right of the
        // numbers the title leaves ink.
        const util::AxisRecord& bar = views::colourBarAxis();
        win::POINT numbersEnd = screenOfInches(profileClient(), bar.originX + bar.extentRight, 4.0f);
        win::ScreenToClient(profileClient(), &numbersEnd);
        int edgeInk = 0, titleInk = 0;
        for (int y = 0; y < shot.height; ++y) {
            edgeInk += (shot.at(shot.width - 1, y) & 0xFFFFFF) != 0xFFFFFF;
            for (int x = numbersEnd.x + 1; x < shot.width; ++x)
                titleInk += (shot.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
        EXPECT_EQ(edgeInk, 0);
        EXPECT_GT(titleInk, 30);
        EXPECT_LE(bar.originX + bar.extentRight, 10.0f);
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
