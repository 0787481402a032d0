// The example survey's profile exported from its window as drawings, read by
// readers that are not ours (ezdxf, Python's XML parser): the drawing shows
// what the screen shows: units of different colour stay apart and black
// stays black.

#include <functional>
#include <sstream>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"

namespace shell::test {
namespace {

class ExampleDrawingTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        copyExampleSurvey(dir_);
    }
    // Line 3's gravity profile, the one the example opens on, exported from
    // its window in each of FORMATS (menu item, file selector title, name),
    // after STEPS.
    void exportLineThree(const std::vector<std::array<std::string, 3>>& formats,
                         const std::function<void(Script&)>& steps = {}) {
        Script s;
        s.check([] { ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Gravity"); });
        if (steps) steps(s);
        for (const auto& [item, title, name] : formats)
            exportFrom(s, profileFrame, item, title, name);
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    }
    std::string python(const std::string& script, const std::vector<std::string>& files) {
        std::ofstream(dir_ / "reader.py") << script;
        std::string command = "/usr/bin/python3 '" + (dir_ / "reader.py").string() + "'";
        for (const std::string& f : files)
            command += " '" + (dir_ / f).string() + "'";
        std::string output;
        EXPECT_EQ(readerStatus(command, output), 0) << output;
        return output;
    }
};

// The filled boxes and the lines of the DXF drawing, each paired with the
// shape of the SVG drawing of the same window at the same place of the page,
// and the colour of each: the index a DXF reader draws, the screen's colour
// in the SVG. Prints the number of pairs, the number of indexes that stand
// for more than one colour of the screen, the number of black shapes and
// how many of them are black on paper.
const char* kColourPairs = R"(import sys, ezdxf, xml.etree.ElementTree as ET
from ezdxf import colors
doc = ezdxf.readfile(sys.argv[1])
W, H = doc.header['$EXTMAX'][0], doc.header['$EXTMAX'][1]
def box(points, w, h, down):
    xs = [p[0] / w for p in points]
    ys = [(1 - p[1] / h) if down else p[1] / h for p in points]
    return (min(xs), min(ys), max(xs), max(ys))
dxf = []
for e in doc.modelspace():
    if e.dxftype() == 'SOLID':
        dxf.append(('fill', box([e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3], W, H, False), e.dxf.color))
    elif e.dxftype() == 'LINE':
        dxf.append(('line', box([e.dxf.start, e.dxf.end], W, H, False), e.dxf.color))
svg = ET.parse(sys.argv[2]).getroot()
SW, SH = float(svg.get('width')), float(svg.get('height'))
screen = []
for g in svg.iter():
    style = g.get('style') or ''
    fill = style.startswith('stroke:none;fill:#')
    if not g.tag.endswith('g') or not fill and not style.startswith('fill:none;stroke:#'):
        continue
    colour = style.split('fill:#' if fill else 'stroke:#')[1][:6]
    for e in g:
        tag = e.tag.split('}')[-1]
        if fill and tag == 'polygon':
            pts = [tuple(map(float, p.split(','))) for p in e.get('points').split()]
            screen.append(('fill', box(pts, SW, SH, True), colour))
        elif not fill and tag == 'line':
            pts = [(float(e.get('x1')), float(e.get('y1'))), (float(e.get('x2')), float(e.get('y2')))]
            screen.append(('line', box(pts, SW, SH, True), colour))
cells = {}
for kind, b, colour in screen:
    cells.setdefault((kind, round(b[0], 2), round(b[1], 2)), []).append((b, colour))
def near(a, b):
    return all(abs(p - q) < 0.0005 for p, q in zip(a, b))
pairs, colours_of, black, black_on_paper = 0, {}, 0, 0
for kind, b, index in dxf:
    found = None
    for dx in (-0.01, 0, 0.01):
        for dy in (-0.01, 0, 0.01):
            for sb, colour in cells.get((kind, round(b[0] + dx, 2), round(b[1] + dy, 2)), []):
                if near(b, sb):
                    found = colour
    if found is None:
        continue
    pairs += 1
    colours_of.setdefault(index, set()).add(found)
    if found == '000000':
        black += 1
        black_on_paper += index == 7
merged = [(i, sorted(c)) for i, c in colours_of.items() if len(c) > 1]
print(pairs, len(merged), black, black_on_paper, merged)
)";

// Black is black on paper, and two colours apart on the screen are two
// indexes: the intrusion (2.95 g/cc) and the basement (2.67 g/cc) as well.
TEST_F(ExampleDrawingTest, ADxfDrawingKeepsTheScreensColoursApartAndBlackBlack) {
    // The axes and their labels in black (View > Colors, the first colour).
    const auto blackAxes = [](Script& s) {
        constexpr const char* kColours = "Plot Colors";
        chooseMenu(s, "View", "Colors");
        clickField(s, kColours, IDC_COLOURAXES);
        s.key(win::VK_HOME).key(win::VK_RETURN);
        clickField(s, kColours, win::IDOK);
        s.check([] {
            EXPECT_FALSE(dialogTitled(kColours));
            ASSERT_EQ(files::ColourNames[static_cast<std::size_t>(files::viewSettings().K_GRID)],
                      "Black");
        });
    };
    exportLineThree({{"DXF Graphics File", "DXF graphics file", "profile.dxf"},
                     {"SVG Graphics File", "SVG graphics file", "profile.svg"}},
                    blackAxes);
    const std::string output = python(kColourPairs, {"profile.dxf", "profile.svg"});
    int pairs = 0, merged = -1, black = 0, blackOnPaper = 0;
    std::istringstream(output) >> pairs >> merged >> black >> blackOnPaper;
    EXPECT_GT(pairs, 100) << output;
    EXPECT_EQ(merged, 0) << output;
    EXPECT_GT(black, 0) << output;
    EXPECT_EQ(blackOnPaper, black) << output;
}

}  // namespace
}  // namespace shell::test
