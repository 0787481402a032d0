// A profile of two data components whose second one the calculation does
// not compute: after a Forward its panel shows no synthetic curve, and
// Transfer Synthetic to Data leaves its observed values as they are. The
// pointer and a box take the second component's points as they take the
// first's.

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "files/view_settings.h"
#include "print_test_support.h"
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
    // The box's top and bottom in the first component's values, the second
    // component's values there, and the first one's span before the box.
    struct Box {
        float top = 0, bottom = 0, secondTop = 0, secondBottom = 0, span = 0;
    };
    auto box = std::make_shared<Box>();
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "View", "Zoom");
    s.check([box] {
        ASSERT_TRUE(files::sessionState().LZOOM);
        model::ProfileLine& w = workingProfile();
        w.AXES[1].startY = -300.0f;
        w.AXES[1].stepY = 100.0f;
        w.AXES[1].divCountY = 4;
        refreshProfileWindow();
        const util::AxisRecord &first = w.AXES[0], &second = w.AXES[1];
        box->span = static_cast<float>(first.divCountY) * first.stepY;
        box->top = first.startY + 0.7f * box->span;
        box->bottom = first.startY + 0.2f * box->span;
        const auto secondAt = [&](float value) {
            return util::YOFPL(first.originY + util::PLOFY(value, first), second);
        };
        box->secondTop = secondAt(box->top);
        box->secondBottom = secondAt(box->bottom);
    });
    const auto corner = [box](float x, bool top) -> win::robot::Target {
        return [box, x, top] { return atData(x, top ? box->top : box->bottom)(); };
    };
    s.pressAt(corner(1000, true));
    s.wait(250);
    s.moveTo(corner(2000, false)).moveTo(corner(3000, false));
    s.releaseAt(corner(3000, false));
    s.check([box] {
        const util::AxisRecord& first = workingProfile().AXES[0];
        ASSERT_LT(static_cast<float>(first.divCountY) * first.stepY, box->span) << "zoomed";
        const util::AxisRecord& second = workingProfile().AXES[1];
        const float top = second.startY + static_cast<float>(second.divCountY) * second.stepY;
        EXPECT_LE(second.startY, box->secondBottom);
        EXPECT_GE(top, box->secondTop);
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

// A number of an output's text, and where it stands across and down the
// page (down grows downwards).
struct PlacedNumber {
    float value = 0;
    double x = 0, y = 0;
};

// The numbers left and right of the data graph on a page WIDTH wide: the
// outer thirds, in the upper half of what lies above the lowest row (the
// distance axis's numbers under the section): the data graph's rows but
// its lowest, which the section's top number shares.
struct SideNumbers {
    std::vector<float> left, right;
};
SideNumbers sideNumbers(const std::vector<PlacedNumber>& numbers, double width) {
    double lowest = 0;
    for (const PlacedNumber& n : numbers)
        lowest = std::max(lowest, n.y);
    SideNumbers sides;
    for (const PlacedNumber& n : numbers) {
        if (n.y > 0.5 * lowest) continue;
        if (n.x < width / 3) sides.left.push_back(n.value);
        if (n.x > 2 * width / 3) sides.right.push_back(n.value);
    }
    return sides;
}

std::optional<float> numberIn(const std::string& word) {
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size()) return std::nullopt;
    return v;
}

// The numbers of a printed page as poppler finds its words.
std::vector<PlacedNumber> printedNumbers(const fs::path& pdf, double& width) {
    std::istringstream in(
        commandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null"));
    std::vector<PlacedNumber> out;
    std::string line;
    while (std::getline(in, line)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        char text[256] = {};
        if (std::sscanf(line.c_str(), " <page width=\"%lf\"", &x1) == 1) width = x1;
        if (std::sscanf(line.c_str(),
                        " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &x1,
                        &y1, &x2, &y2, text) != 5)
            continue;
        if (const auto v = numberIn(text)) out.push_back({*v, (x1 + x2) / 2, (y1 + y2) / 2});
    }
    return out;
}

// The numbers of an SVG picture, whose drivers send text a character at a
// time: the characters of one row that follow each other closely.
std::vector<PlacedNumber> pictureNumbers(const std::string& svg, double& width) {
    struct Letter {
        char c;
        double x, y;
    };
    std::vector<Letter> letters;
    width = 0;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        double x = 0, y = 0;
        const std::size_t t = svg.find("translate(", at), open = svg.find('>', at);
        if (t == std::string::npos || open == std::string::npos || t > open ||
            std::sscanf(svg.c_str() + t, "translate(%lf,%lf", &x, &y) != 2)
            continue;
        if (open + 1 < svg.size() && svg[open + 1] != '<') letters.push_back({svg[open + 1], x, y});
        width = std::max(width, x);
    }
    std::sort(letters.begin(), letters.end(), [](const Letter& a, const Letter& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    std::vector<PlacedNumber> out;
    std::string word;
    double x = 0, y = 0, last = -1.0E9;
    const auto close = [&] {
        if (const auto v = numberIn(word)) out.push_back({*v, x, y});
        word.clear();
    };
    for (const Letter& l : letters) {
        if (!word.empty() && (std::lround(l.y) != std::lround(y) || l.x - last > 12)) close();
        if (word.empty()) x = l.x, y = l.y;
        word += l.c;
        last = l.x;
    }
    close();
    return out;
}

// Each side's numbers are those of its component's axis: within its
// values and a division beyond, several of them.
void expectSidesNumbered(const SideNumbers& sides, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_GE(sides.left.size(), 3u);
    ASSERT_GE(sides.right.size(), 3u);
    for (float v : sides.left)
        EXPECT_TRUE(v >= -0.5f && v <= 2.5f) << "left: " << v << " is no gravity of the line";
    for (float v : sides.right)
        EXPECT_TRUE(v >= -40.0f && v <= 20.0f) << "right: " << v << " is no magnetics of the line";
    EXPECT_LT(*std::min_element(sides.right.begin(), sides.right.end()), 0.0f);
}

// How much of the frame's height a component's values take on its panel's
// axis, as a fraction: 1 fills it; beyond 0 and 1 it is outside.
std::pair<float, float> heightTaken(const util::AxisRecord& a, int comp) {
    const model::ProfileLine& w = workingProfile();
    const float height = static_cast<float>(a.divCountY) * a.divLengthY;
    float low = 1.0E9f, high = -1.0E9f;
    for (int k = 1; k <= w.NSTA; ++k) {
        const float y = util::PLOFY(w.DAT(k, comp), a) / height;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

// A line of gravity (0 to 2 mgal) beside magnetics (-30 to 10 nT) at each
// fit of its data graph: each panel spans its own component, the first
// read on the left, the second on the right, on the screen, on paper and in
// an SVG picture.
TEST_F(EditingTest, EachDataPanelSpansItsOwnComponent) {
    struct Fit {
        const char* what;
        std::function<void(model::ProfileLine&)> before;  // the file as written
        std::function<void(Script&)> play;
    };
    const Fit fits[] = {
        {"a line whose graphs were never fitted",
         [](model::ProfileLine& p) { p.AXES[0] = p.AXES[1] = util::AxisRecord{}; }, [](Script&) {}},
        {"Unzoom Data on one range for both",
         [](model::ProfileLine& p) {
             for (util::AxisRecord* a : {&p.AXES[0], &p.AXES[1]}) {
                 a->startY = -40.0f;
                 a->stepY = 10.0f;
                 a->divCountY = 6;
             }
         },
         [](Script& s) { chooseProfileMenu(s, "View", "Unzoom Data"); }},
    };
    const fs::path prints = dir_ / "prints";
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", prints.c_str(), 1);
    for (const Fit& fit : fits) {
        SCOPED_TRACE(fit.what);
        fs::remove_all(prints);
        fs::create_directories(prints);
        const std::string name = "panels_" + std::to_string(&fit - fits);
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        fit.play(s);
        s.check([name, played] {
            model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.NDGRAF, 2);
            saveShot(profileFrame(), name + ".png");
            for (int panel = 1; panel <= 2; ++panel) {
                const auto [low, high] =
                    heightTaken(w.AXES[static_cast<std::size_t>(panel - 1)], panel);
                EXPECT_GE(low, 0.0f) << "panel " << panel;
                EXPECT_LE(high, 1.0f) << "panel " << panel;
                EXPECT_GT(high - low, 0.5f) << "panel " << panel << " flat along the frame";
            }
            const win::HWND client = profileClient();
            expectReadOnTheRight(capture(client), framePixels(client, w.AXES[0]));
            *played = true;
        });
        exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", name + ".svg");
        clickAside(s);
        printGraph(s);
        exitWithoutSaving(s);
        const auto write = [&fit] {
            writeTwoComponentRidge();
            model::ProfileDatabase db;
            util::AxisRecord mapAxis{};
            readSavedDatabase("SITE.TQM", db, mapAxis);
            fit.before(db.profile(1));
            saveDatabase(db, "SITE", mapAxis);
        };
        ASSERT_EQ(runOnAFreshDatabase(std::move(s), write), 0);
        EXPECT_TRUE(*played);
        double width = 0;
        const std::vector<PlacedNumber> drawn =
            pictureNumbers(readFile(dir_ / (name + ".svg")), width);
        expectSidesNumbered(sideNumbers(drawn, width), "SVG");
        std::vector<fs::path> documents;
        for (const auto& e : fs::directory_iterator(prints))
            documents.push_back(e.path());
        ASSERT_EQ(documents.size(), 1u);
        const std::vector<PlacedNumber> printed = printedNumbers(documents[0], width);
        expectSidesNumbered(sideNumbers(printed, width), "paper");
    }
}

}  // namespace
}  // namespace shell::test
