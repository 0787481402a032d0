// The upright titles of the profile window's graphs stand beside their
// numbers, not on them, in a window of any shape: a narrow, tall window
// draws a letter's height over more plot inches across than a wide one.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "editing_test_support.h"
#include "files/view_settings.h"
#include "toolkit/graphics/colour_table.h"

namespace shell::test {
namespace {

std::uint32_t screenColourOfPen(int n) {
    int rgb = 0;
    tk::ColourNumberRgb(n, rgb);
    return static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The pixels of the frame's pen within a rectangle of a capture (edges
// included), or of those only that another capture lacks, and the columns
// they reach.
struct Ink {
    int count = 0, left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

Ink inkIn(const win::Surface& shot, const win::RECT& r, const win::Surface* lacking = nullptr) {
    const std::uint32_t pen = screenColourOfPen(files::viewSettings().K_GRID);
    Ink ink;
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, shot.height - 1); ++y)
        for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, shot.width - 1); ++x) {
            if (shot.at(x, y) != pen || (lacking && lacking->at(x, y) == pen)) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// The frame's ticks reach 0.12 plot inch out of it: a pixel more.
int tickPixels(const win::Surface& shot) {
    return static_cast<int>(0.12f / 10.0f * static_cast<float>(shot.width)) + 2;
}

// The profile window with the titles of the data axis (gravity) and the
// elevation axis, without either of them, and without both.
struct Pictures {
    win::Surface with, withoutData, withoutSection, without;
};

win::Surface withoutTitles(std::initializer_list<int> entries) {
    files::AxisLabelTable& titles = files::viewSettings().AxisLabels;
    const files::AxisLabelTable kept = titles;
    for (int e : entries) titles(e).assign("");
    refreshProfileWindow();
    win::Surface shot = capture(profileClient());
    titles = kept;
    return shot;
}

Pictures withAndWithoutTitles() {
    Pictures p;
    p.withoutData = withoutTitles({22});
    p.withoutSection = withoutTitles({4});
    p.without = withoutTitles({4, 22});
    refreshProfileWindow();
    p.with = capture(profileClient());
    return p;
}

// Beside a frame, beyond its ticks, the title of that graph: what the
// picture WITH titles has that the one without the graph's title lacks. If
// drawn (it must be when DRAWN), it stays inside the window, within the
// graph's own rows and on the far side of every column of the numbers
// in its rows.
void expectTitleApart(const Pictures& p, const win::Surface& withoutOwn, const win::RECT& frame,
                      bool left, bool drawn, const std::string& graph) {
    const win::Surface& with = p.with;
    const win::RECT numbersSide =
        left ? win::RECT{0, frame.top, frame.left - tickPixels(with), frame.bottom}
             : win::RECT{frame.right + tickPixels(with), frame.top, with.width - 1, frame.bottom};
    const win::RECT titleSide{numbersSide.left, 0, numbersSide.right, with.height - 1};
    const Ink numbers = inkIn(p.without, numbersSide);
    const Ink title = inkIn(with, titleSide, &withoutOwn);
    ASSERT_GT(numbers.count, 20) << graph << ": its numbers";
    if (drawn) {
        ASSERT_GT(title.count, 50) << graph << ": no title";
    }
    if (title.count == 0) return;
    EXPECT_GT(title.left, 0) << graph << ": title cut by the window's edge";
    EXPECT_LT(title.right, with.width - 1) << graph << ": title cut by the window's edge";
    EXPECT_GE(title.top, frame.top) << graph << ": the title runs above its graph";
    EXPECT_LE(title.bottom, frame.bottom) << graph << ": the title runs below its graph";
    // The numbers in the title's rows: a neighbour's end number may stand
    // beside the graph's edge, under the title.
    const Ink besideTitle =
        inkIn(p.without, win::RECT{numbersSide.left, title.top, numbersSide.right, title.bottom});
    if (besideTitle.count == 0) return;
    if (left)
        EXPECT_LT(title.right, besideTitle.left) << graph << ": the title stands on the numbers";
    else
        EXPECT_GT(title.left, besideTitle.right) << graph << ": the title stands on the numbers";
}

// The ridge profile with its numbers on both sides of both graphs, seen in
// a tall narrow window, a wide one, low wide ones where the titles are longer
// than their graphs are tall, and one of the usual shape.
TEST_F(EditingTest, UprightTitlesStandApartFromTheNumbersInAWindowOfAnyShape) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      p.AXES[0].yLabelsRight = true;
                      p.AXES[4].yLabelsRight = true;
                  }});
    struct Shape {
        int width, height;
        const char* shot;
        bool titled;  // the graphs are tall enough for a readable title
    };
    // The usual shape last: what the others laid out is not left behind.
    static const Shape shapes[] = {{330, 740, "upright_titles_tall.png", true},
                                   {900, 480, "upright_titles_wide.png", true},
                                   {1100, 300, "upright_titles_low.png", true},
                                   {1100, 170, "upright_titles_lowest.png", false},
                                   {630, 520, "upright_titles_usual.png", true}};
    int played = 0;
    Script s;
    clickAside(s);
    for (const Shape& shape : shapes)
        s.check([shape, &played] {
            files::viewSettings().LCOLFILL = false;
            win::SetWindowPos(profileFrame(), nullptr, 4, 4, shape.width, shape.height,
                              win::SWP_NOZORDER);
            const Pictures p = withAndWithoutTitles();
            saveShot(profileFrame(), shape.shot);
            const win::HWND client = profileClient();
            const model::ProfileLine& w = workingProfile();
            const std::string data = std::string(shape.shot) + ", data graph";
            const std::string section = std::string(shape.shot) + ", section";
            for (bool left : {true, false}) {
                expectTitleApart(p, p.withoutData, framePixels(client, w.AXES[0]), left,
                                 shape.titled, data);
                expectTitleApart(p, p.withoutSection, framePixels(client, w.AXES[4]), left,
                                 shape.titled, section);
            }
            ++played;
        });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(played, 5);
}

// A title longer than its graph is tall is made smaller until it just fits
// the graph's height: its letters then reach from near the graph's foot to
// near its top, and beyond neither.
TEST_F(EditingTest, AnUprightTitleMadeToFitItsGraphEndsWithinIt) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                  }});
    int played = 0;
    Script s;
    clickAside(s);
    s.check([&played] {
        files::ViewSettings& v = files::viewSettings();
        v.LCOLFILL = false;
        // Titles in letters larger than usual, a third longer than their
        // graphs are tall.
        v.HIDATV *= 1.7f;
        v.HIMODV *= 1.7f;
        v.AxisLabels(4).assign("Elevation below the line (m)");
        v.AxisLabels(22).assign("Gravity over the ridge (mgal)");
        win::SetWindowPos(profileFrame(), nullptr, 4, 4, 1000, 620, win::SWP_NOZORDER);
        const Pictures p = withAndWithoutTitles();
        saveShot(profileFrame(), "upright_titles_just_fit.png");
        const win::HWND client = profileClient();
        const model::ProfileLine& w = workingProfile();
        struct Graph {
            const win::Surface& without;
            win::RECT frame;
            const char* name;
        };
        for (const Graph& g :
             {Graph{p.withoutData, framePixels(client, w.AXES[0]), "data graph"},
              Graph{p.withoutSection, framePixels(client, w.AXES[4]), "section"}}) {
            expectTitleApart(p, g.without, g.frame, true, true, g.name);
            const Ink title =
                inkIn(p.with, win::RECT{0, 0, g.frame.left - tickPixels(p.with), p.with.height - 1},
                      &g.without);
            EXPECT_GE(title.bottom - title.top, 0.9 * (g.frame.bottom - g.frame.top))
                << g.name << ": the title was not made to just fit its graph";
        }
        // The usual shape again, with the main window's menu in reach.
        win::SetWindowPos(profileFrame(), nullptr, 4, 4, 630, 520, win::SWP_NOZORDER);
        ++played;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace shell::test
