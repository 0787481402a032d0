// A profile of two data components whose second one the calculation does
// not compute: after a Forward its panel shows no synthetic curve, and
// Transfer Synthetic to Data leaves its observed values as they are. The
// pointer and a box take the second component's points as they take the
// first's.

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "files/view_settings.h"
#include "toolkit/graphics/colour_table.h"

namespace shell::test {
namespace {

// A pen of its own for the synthetic curve: no other part of the graph
// shares its colour.
constexpr int kSyntheticPen = 14;

std::uint32_t screenColourOfPen(int n) {
    int rgb = 0;
    tk::ColourNumberRgb(n, rgb);
    return static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Which pixels of the profile window are in the synthetic pen's colour.
std::vector<bool> syntheticPixels() {
    const win::Surface s = capture(profileClient());
    std::vector<bool> drawn;
    for (std::uint32_t p : s.pixels)
        drawn.push_back(p == screenColourOfPen(kSyntheticPen));
    return drawn;
}

// The pixels of a colour within a rectangle of a capture (its edges
// included), and the rows and columns they reach.
struct Ink {
    int count = 0;
    win::RECT reach{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

Ink inkOf(const win::Surface& shot, std::uint32_t colour, const win::RECT& r) {
    Ink ink;
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, shot.height - 1); ++y)
        for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, shot.width - 1); ++x) {
            if (shot.at(x, y) != colour) continue;
            ++ink.count;
            ink.reach = {std::min<int>(ink.reach.left, x), std::min<int>(ink.reach.top, y),
                         std::max<int>(ink.reach.right, x), std::max<int>(ink.reach.bottom, y)};
        }
    return ink;
}

// The pixels of a rectangle that differ between two captures.
int changedIn(const win::Surface& a, const win::Surface& b, const win::RECT& r) {
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, a.height - 1); ++y)
        for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, a.width - 1); ++x)
            n += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return n;
}

// Right of the data graph's frame, above the section's top edge, a panel's
// numbers and upright title as a user reads them: in the data graph's rows,
// inside the window, the title right of the numbers along half the frame
// and more.
void expectReadOnTheRight(const win::Surface& shot, const win::RECT& data) {
    const std::uint32_t text = screenColourOfPen(files::viewSettings().K_GRID);
    const Ink right = inkOf(shot, text, {data.right + 3, 0, shot.width - 1, data.bottom - 1});
    ASSERT_GT(right.count, 50) << "numbers right of the data graph";
    // The top number reaches a pixel above the frame, as the left one does.
    EXPECT_GE(right.reach.top, data.top - 2);
    EXPECT_LT(right.reach.right, shot.width - 2) << "cut by the window's edge";
    // The title's letters and words follow each other down its rows a few
    // pixels apart; the numbers' last digits stand apart by their divisions.
    int longest = 0, start = data.top, last = data.top - 10;
    for (int y = data.top; y <= data.bottom; ++y) {
        if (inkOf(shot, text, {right.reach.right - 9, y, right.reach.right, y}).count == 0) continue;
        if (y - last > 8) start = y;
        last = y;
        longest = std::max(longest, last - start);
    }
    EXPECT_GT(longest, (data.bottom - data.top) / 4) << "the title";
}

// The two components share the data graph's frame: the first is read on
// its left, the second on its right, where its numbers stand in the data
// graph's rows and inside the window. Left of the frames, beyond the
// markers at the first station, nothing of the second stands over the
// first's numbers and title or the section's: that margin is what it is
// with the first component alone.
TEST_F(EditingTest, TheSecondComponentIsReadOnTheRightOfTheDataGraph) {
    writeTwoComponentRidge();
    Script s;
    clickAside(s);
    s.check([] {
        model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NDGRAF, 2);
        saveShot(profileFrame(), "second_component_on_the_right.png");
        const win::HWND client = profileClient();
        const win::RECT data = framePixels(client, w.AXES[0]);
        const win::RECT second = framePixels(client, w.AXES[1]);
        EXPECT_EQ(second.left, data.left);
        EXPECT_EQ(second.right, data.right);
        EXPECT_EQ(second.top, data.top);
        EXPECT_EQ(second.bottom, data.bottom);
        const win::RECT section = framePixels(client, sectionAxis());
        const win::Surface both = capture(client);
        expectReadOnTheRight(both, data);

        w.NDGRAF = 1;
        refreshProfileWindow();
        const win::Surface first = capture(client);
        w.NDGRAF = 2;
        refreshProfileWindow();
        EXPECT_EQ(framePixels(client, w.AXES[0]).left, data.left);
        const win::RECT margin = pagePixels(client, 0.0f, 0.0f, w.AXES[0].originX - 0.15f, 8.0f);
        EXPECT_EQ(changedIn(both, first, {0, data.top, margin.right, section.bottom}), 0)
            << "left of the frames";
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A profile of one component whose database keeps its numbers on the right
// of the data graph, shown without the colour bar: the graphs leave them
// and their title the room they take.
TEST_F(EditingTest, NumbersKeptOnTheRightOfTheDataGraphHaveRoomForThemAndTheirTitle) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      p.AXES[0].yLabelsRight = true;
                  }});
    Script s;
    clickAside(s);
    s.check([] {
        files::viewSettings().LCOLFILL = false;
        refreshProfileWindow();
        saveShot(profileFrame(), "first_component_on_the_right.png");
        const win::HWND client = profileClient();
        expectReadOnTheRight(capture(client), framePixels(client, workingProfile().AXES[0]));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A zoom box in the data graph zooms the values of both components: the
// second one's axis, on the same frame, comes to the values of its own that
// lay in the box, as the first one's does. Its axis here differs from the
// first one's.
TEST_F(EditingTest, AZoomBoxInTheDataGraphZoomsBothComponents) {
    writeTwoComponentRidge();
    // The second component's values at the box's top and bottom.
    auto inBox = std::make_shared<std::pair<float, float>>();
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "View", "Zoom");
    s.check([inBox] {
        ASSERT_TRUE(files::sessionState().LZOOM);
        model::ProfileLine& w = workingProfile();
        w.AXES[1].startY = -300.0f;
        w.AXES[1].stepY = 100.0f;
        w.AXES[1].divCountY = 4;
        refreshProfileWindow();
        const util::AxisRecord &first = w.AXES[0], &second = w.AXES[1];
        ASSERT_EQ(first.startY, -30.0f);
        const auto secondAt = [&](float value) {
            return util::YOFPL(first.originY + util::PLOFY(value, first), second);
        };
        *inBox = {secondAt(0.0f), secondAt(-20.0f)};
    });
    s.pressAt(atData(1000, 0.0f));
    s.wait(250);
    s.moveTo(atData(2000, -10.0f)).moveTo(atData(3000, -20.0f));
    s.releaseAt(atData(3000, -20.0f));
    s.check([inBox] {
        const util::AxisRecord& first = workingProfile().AXES[0];
        ASSERT_LT(static_cast<float>(first.divCountY) * first.stepY, 30.0f) << "zoomed";
        const util::AxisRecord& second = workingProfile().AXES[1];
        const float top = second.startY + static_cast<float>(second.divCountY) * second.stepY;
        EXPECT_LE(second.startY, inBox->second);
        EXPECT_GE(top, inBox->first);
        EXPECT_LT(top - second.startY, 300.0f) << "of the 400 nT before";
        EXPECT_EQ(second.startX, first.startX);
        saveShot(profileFrame(), "second_component_zoomed.png");
        expectSameAsFreshRedraw();
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(EditingTest, TheSecondComponentShowsAndTakesOnlyWhatTheCalculationComputed) {
    writeTwoComponentRidge();
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(workingProfile().NDGRAF, 2);
        files::viewSettings().K_SYNT = kSyntheticPen;
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        saveShot(profileFrame(), "second_component_after_forward.png");
        // The first component's synthetics, far from 0 over the bodies, are
        // all that is drawn in the synthetic pen: no pixel of it that is not
        // drawn when their panel alone is shown.
        float largest = 0.0f;
        for (int k = 1; k <= workingProfile().NSTA; ++k)
            largest = std::max(largest, std::fabs(workingProfile().SYN(k, 1)));
        EXPECT_GT(largest, 0.5f);
        const std::vector<bool> bothPanels = syntheticPixels();
        EXPECT_GT(std::count(bothPanels.begin(), bothPanels.end(), true), 50);
        workingProfile().NDGRAF = 1;
        refreshProfileWindow();
        // The second panel's frame may cover the curve; it adds nothing.
        const std::vector<bool> firstPanel = syntheticPixels();
        int added = 0;
        for (std::size_t i = 0; i < bothPanels.size() && i < firstPanel.size(); ++i)
            added += bothPanels[i] && !firstPanel[i];
        EXPECT_EQ(added, 0);
        workingProfile().NDGRAF = 2;
        refreshProfileWindow();
    });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0").key(win::VK_RETURN);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        const model::ProfileLine& w = workingProfile();
        for (int k = 1; k <= w.NSTA; ++k) {
            EXPECT_EQ(w.DAT(k, 1), w.SYN(k, 1)) << k;
            EXPECT_EQ(w.DAT(k, 2), secondComponent(k)) << k;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The ASCII data export of a line of two components writes the second's
// readings too, in a last column titled "Field 2" and by its unit; the
// columns before it stand as in a file of one component.
TEST_F(EditingTest, TheAsciiDataExportWritesBothComponentsTitled) {
    writeTwoComponentRidge();
    auto readings = std::make_shared<std::vector<std::pair<float, float>>>();
    Script s;
    s.check([readings] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NCOMP, 2);
        for (int k = 1; k <= w.NSTA; ++k) readings->emplace_back(w.DAT(k, 1), w.DAT(k, 2));
    });
    exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "pair.dat");
    exitAskingNothing(s);
    std::istringstream in(readFile(dir_ / "pair.dat"));
    std::string header, title, row;
    std::getline(in, header);
    std::getline(in, title);
    EXPECT_NE(header.find("Sensor       Field 2"), std::string::npos) << header;
    EXPECT_NE(title.find("(mgal)"), std::string::npos) << title;
    EXPECT_NE(title.find("(nT)"), std::string::npos) << title;
    std::size_t rows = 0;
    for (; std::getline(in, row) && rows < readings->size(); ++rows) {
        std::istringstream words(row);
        std::vector<float> v{std::istream_iterator<float>(words), {}};
        ASSERT_EQ(v.size(), 8u) << row;
        EXPECT_NEAR(v[4], (*readings)[rows].first, 1e-4f) << row;
        EXPECT_NEAR(v[7], (*readings)[rows].second, 1e-4f) << row;
    }
    EXPECT_EQ(rows, readings->size());
}

// A point of the second component's panel in its own values: the panels
// share one frame, each read on its own axis.
win::robot::Target atSecond(float x, float value) {
    return [x, value] {
        const util::AxisRecord& a = workingProfile().AXES[1];
        return screenOfInches(profileClient(), util::PLOFX(x, a) + a.originX,
                              util::PLOFY(value, a) + a.originY);
    };
}

// Which stations have the datum of a component masked.
std::vector<int> maskedStations(int component) {
    const model::ProfileLine& w = workingProfile();
    std::vector<int> masked;
    for (int k = 1; k <= w.NSTA; ++k)
        if (w.MASK(k, component)) masked.push_back(k);
    return masked;
}

// A box dragged around points of the second component (stations 14 to 18,
// from -30 to -24 nT, where the first component's points lie far above)
// takes them: Mask, Unmask and Delete Points act on what the box holds of
// every component drawn in it. A box around the first component's points
// beside it takes only theirs.
TEST_F(EditingTest, ABoxAroundTheSecondComponentsPointsTakesThem) {
    writeTwoComponentRidge();
    const std::vector<int> boxed = {14, 15, 16, 17, 18};
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.check([] { ASSERT_EQ(workingProfile().NDGRAF, 2); });
    boxItem(s, atSecond(1250, -31), atSecond(1750, -24), "Mask Points");
    s.check([boxed, played] {
        EXPECT_EQ(maskedStations(2), boxed);
        EXPECT_TRUE(maskedStations(1).empty());
        saveShot(profileFrame(), "second_component_masked_by_a_box.png");
        ++*played;
    });
    // The first component's points over the same stations: theirs alone.
    boxItem(s, atData(1250, 0.3f), atData(1750, 1.7f), "Mask Points");
    s.check([boxed, played] {
        EXPECT_EQ(maskedStations(1), boxed);
        EXPECT_EQ(maskedStations(2), boxed);
        ++*played;
    });
    boxItem(s, atSecond(1250, -31), atSecond(1750, -24), "Unmask Points");
    s.check([boxed, played] {
        EXPECT_TRUE(maskedStations(2).empty());
        EXPECT_EQ(maskedStations(1), boxed);
        ++*played;
    });
    boxItem(s, atSecond(1250, -31), atSecond(1750, -24), "Delete Points");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([played] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 36);
        EXPECT_EQ(w.STAT(13), 1200.0f);
        EXPECT_EQ(w.STAT(14), 1800.0f);
        EXPECT_EQ(w.DAT(14, 2), secondComponent(19));
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

// A right click on a point of the second component opens the data point's
// menu, and its commands act on that point: Mask and Unmask Point on the
// second component's datum, Delete Point on its station. Its read-outs name
// its value and unit.
TEST_F(EditingTest, ThePointCommandsOfTheSecondComponentActOnItsPoint) {
    writeTwoComponentRidge();
    const int k = 10;  // -7.2 nT, well inside the frame and apart from the first's 0.07 mGal
    const win::robot::Target point = [] {
        const model::ProfileLine& w = workingProfile();
        return atSecond(w.STAT(k), w.DAT(k, 2))();
    };
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.moveTo(point);
    s.check([played] {
        const std::string value = statusText(profileWindow(), 5);
        EXPECT_NE(value.find("nT"), std::string::npos) << value;
        EXPECT_NEAR(std::stof(value), secondComponent(k), 0.05f) << value;
        ++*played;
    });
    popupItem(s, point, "Mask Point");
    s.check([played] {
        EXPECT_EQ(maskedStations(2), std::vector<int>{k});
        EXPECT_TRUE(maskedStations(1).empty());
        ++*played;
    });
    s.moveTo(point);
    s.answerMessageBox(win::IDOK);
    s.clickAt(point);
    s.check([played] {
        const std::string said = lastMessage();
        EXPECT_NE(said.find("Data: " + base::shortestReal(secondComponent(k))), std::string::npos)
            << said;
        EXPECT_NE(said.find("Mask: YES"), std::string::npos) << said;
        ++*played;
    });
    popupItem(s, point, "Unmask Point");
    s.check([played] {
        EXPECT_TRUE(maskedStations(2).empty());
        ++*played;
    });
    popupItem(s, point, "Delete Point");
    s.check([played] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 40);
        EXPECT_EQ(w.STAT(k), 1000.0f);
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

}  // namespace
}  // namespace shell::test
