// The example survey's profile exported from its window as drawings, read by
// readers that are not ours (ezdxf, Python's XML parser): the drawing shows
// what the screen shows: units of different colour stay apart and black
// stays black.

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <set>
#include <functional>
#include <map>
#include <sstream>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "support/colour_distance.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/image_loading.h"
#include "views/colour_ramp.h"
#include "views/view_state.h"

namespace shell::test {
namespace {

// Every entity of the DXF drawing paired with what the SVG drawing of the
// same window has at the same place of the page: a fill, line or polyline of
// the same extent, or for the strokes of a letter the letter nearest to them;
// and the colour of each: the index a DXF reader draws, the screen's colour
// in the SVG. The third argument lists the colours of the model's units.
// Prints the number of entities, how many were paired, how many of those
// are drawn more than 64 (RGB distance) from their colour on the screen,
// how many indexes stand for more than one unit's colour, the number of
// black entities and how many of them are black on paper.
const char* kColourPairs = R"(import sys, math, ezdxf, xml.etree.ElementTree as ET
from ezdxf import colors
doc = ezdxf.readfile(sys.argv[1])
W, H = doc.header['$EXTMAX'][0], doc.header['$EXTMAX'][1]
units = set(sys.argv[3].split(',')) if len(sys.argv) > 3 and sys.argv[3] else set()
def box(points, w, h, down):
    xs = [p[0] / w for p in points]
    ys = [(1 - p[1] / h) if down else p[1] / h for p in points]
    return (min(xs), min(ys), max(xs), max(ys))
dxf = []
for e in doc.modelspace():
    kind = e.dxftype()
    if kind == 'SOLID':
        pts = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    elif kind == 'LINE':
        pts = [e.dxf.start, e.dxf.end]
    elif kind == 'POLYLINE':
        pts = list(e.points())
    else:
        pts = [e.dxf.insert] if e.dxf.hasattr('insert') else []
    dxf.append((kind, box(pts, W, H, False) if pts else None, e.dxf.color))
svg = ET.parse(sys.argv[2]).getroot()
SW, SH = float(svg.get('width')), float(svg.get('height'))
screen, letters = [], []
def walk(g, colour):
    style = g.get('style') or ''
    for key in ('fill:#', 'stroke:#'):
        if style.startswith(key) or style.startswith('stroke:none;' + key) or style.startswith('fill:none;' + key):
            colour = style.split(key)[1][:6]
    for e in g:
        tag = e.tag.split('}')[-1]
        if tag == 'g':
            walk(e, colour)
        elif tag in ('polygon', 'polyline'):
            pts = [tuple(map(float, p.split(','))) for p in e.get('points').split()]
            screen.append(('SOLID' if tag == 'polygon' else 'POLYLINE', box(pts, SW, SH, True), colour))
        elif tag == 'line':
            pts = [(float(e.get(a)), float(e.get(b))) for a, b in (('x1', 'y1'), ('x2', 'y2'))]
            screen.append(('LINE', box(pts, SW, SH, True), colour))
        elif tag == 'text':
            x, y = map(float, e.get('transform').split('(')[1].split(')')[0].split(','))
            letters.append((x / SW, 1 - y / SH, colour))
walk(svg, None)
cells = {}
for kind, b, colour in screen:
    cells.setdefault((kind, int(b[0] * 100), int(b[1] * 100)), []).append((b, colour))
def near(a, b):
    return all(abs(p - q) < 0.0005 for p, q in zip(a, b))
def shape(kind, b):
    for i in (-1, 0, 1):
        for j in (-1, 0, 1):
            for sb, colour in cells.get((kind, int(b[0] * 100) + i, int(b[1] * 100) + j), []):
                if near(b, sb):
                    return colour
def letter(b):
    best = None
    for x, y, colour in letters:
        d = math.hypot(x - b[0], y - b[1])
        if d < 0.04 and (best is None or d < best[0]):
            best = (d, colour)
    return best and best[1]
def rgb(hexa):
    return tuple(int(hexa[i:i + 2], 16) for i in (0, 2, 4))
paired, far, black, black_on_paper, indexes_of = 0, [], 0, 0, {}
for kind, b, index in dxf:
    colour = b and (shape(kind, b) or (letter(b) if kind == 'LINE' else None))
    if colour is None:
        continue
    paired += 1
    paper = (0, 0, 0) if index == 7 else colors.aci2rgb(index)
    if math.dist(paper, rgb(colour)) > 64:
        far.append((colour, index))
    if colour == '000000':
        black += 1
        black_on_paper += index == 7
    if colour in units:
        indexes_of.setdefault(colour, set()).add(index)
given = [i for c in indexes_of.values() for i in c]
merged = len(given) - len(set(given))
print(len(dxf), paired, len(far), merged, black, black_on_paper, sorted(set(far))[:8], indexes_of)
)";

struct DrawingColours {
    int entities = 0, paired = -1, far = -1, merged = -1, black = 0, blackOnPaper = -1;
    std::string output;
};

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
    std::string python(const std::string& script, const std::vector<std::string>& files,
                       const std::string& argument = {}) {
        std::ofstream(dir_ / "reader.py") << script;
        std::string command = "/usr/bin/python3 '" + (dir_ / "reader.py").string() + "'";
        for (const std::string& f : files)
            command += " '" + (dir_ / f).string() + "'";
        if (!argument.empty()) command += " '" + argument + "'";
        std::string output;
        EXPECT_EQ(readerStatus(command, output), 0) << output;
        return output;
    }
    // Line 3's profile exported as DXF and as SVG after STEPS, the two
    // compared entity by entity.
    DrawingColours dxfAgainstSvg(const std::function<void(Script&)>& steps = {}) {
        std::string units;
        exportLineThree({{"DXF Graphics File", "DXF graphics file", "profile.dxf"},
                         {"SVG Graphics File", "SVG graphics file", "profile.svg"}},
                        [&steps, &units](Script& s) {
                            if (steps) steps(s);
                            s.check([&units] { units = unitColours(); });
                        });
        DrawingColours d;
        d.output = python(kColourPairs, {"profile.dxf", "profile.svg"}, units);
        std::istringstream(d.output) >> d.entities >> d.paired >> d.far >> d.merged >> d.black >>
            d.blackOnPaper;
        EXPECT_FALSE(units.empty());
        return d;
    }
    // The colours (rrggbb) in which the fill paints the working model's
    // background and bodies, as the SVG writes them.
    static std::string unitColours() {
        const model::PolygonModel& m = workingProfile().MODEL;
        const files::ViewSettings& v = files::viewSettings();
        std::vector<float> properties{m.DBKG};
        for (int b = 1; b <= m.NBOD; ++b)
            properties.push_back(m.DENS(b));
        std::string out;
        for (float p : properties) {
            int rgb = 0;
            tk::ColourNumberRgb(
                views::rampColour(p, v.FILL_MIN, v.FILL_MAX, files::sessionState().LREDTOBLUE),
                rgb);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", rgb & 0xFF, rgb >> 8 & 0xFF,
                          rgb >> 16 & 0xFF);
            out += (out.empty() ? "" : ",") + std::string(hex);
        }
        return out;
    }
};

// Black is black on paper, and the units that the fill shows in colours
// apart are two indexes: the intrusion (2.95 g/cc) and the basement
// (2.67 g/cc) as well.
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
    const DrawingColours d = dxfAgainstSvg(blackAxes);
    EXPECT_GT(d.paired, 100) << d.output;
    EXPECT_EQ(d.merged, 0) << d.output;
    EXPECT_GT(d.black, 0) << d.output;
    EXPECT_EQ(d.blackOnPaper, d.black) << d.output;
}

// The colour-filled section and its colour bar in the drawing: every entity
// takes an index near its own colour, the bar's stripes as well.
TEST_F(ExampleDrawingTest, ADxfDrawingGivesEveryEntityAnIndexNearItsColour) {
    const DrawingColours d = dxfAgainstSvg(
        [](Script& s) { s.check([] { ASSERT_TRUE(files::viewSettings().LCOLFILL); }); });
    EXPECT_GT(d.entities, 1000) << d.output;
    EXPECT_EQ(d.paired, d.entities) << d.output;
    EXPECT_EQ(d.far, 0) << d.output;
}


// The pixels of a PNG file.
tk::ImagePixelArray pictureOf(const fs::path& png) {
    tk::ImagePixelArray picture;
    tk::GrLoadImageData(png.string(), picture);
    return picture;
}

bool inkAt(const tk::ImagePixelArray& p, int x, int y) {
    return p.at(x, y) != 0xFFFFFFu;
}

// The box around a picture's ink: left, top, right and bottom, the last
// two past the ink.
std::array<int, 4> inkBox(const tk::ImagePixelArray& p) {
    std::array<int, 4> box{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (inkAt(p, x, y)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    return box;
}

// The lines of text of a page: its words that stand on one row, each less
// than its height from the next, as one box.
std::vector<PageWord> textLines(std::vector<PageWord> words) {
    std::sort(words.begin(), words.end(), [](const PageWord& a, const PageWord& b) {
        return std::make_pair(std::lround(a.yMin), a.xMin) < std::make_pair(std::lround(b.yMin), b.xMin);
    });
    std::vector<PageWord> lines;
    for (const PageWord& w : words) {
        PageWord* last = lines.empty() ? nullptr : &lines.back();
        if (last && std::lround(last->yMin) == std::lround(w.yMin) &&
            w.xMin - last->xMax < w.yMax - w.yMin) {
            last->text += " " + w.text;
            last->xMax = w.xMax;
            last->yMax = std::max(last->yMax, w.yMax);
        } else {
            lines.push_back(w);
        }
    }
    return lines;
}

// The ink of letters: the pixels of a picture's ink that are not part of
// a straight run of more than LONGEST pixels across or down (the frames,
// axes and fills).
std::vector<bool> letterInk(const tk::ImagePixelArray& p, int longest) {
    std::vector<bool> ink(p.pixels.size());
    const auto at = [&p](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x); };
    for (std::size_t k = 0; k < ink.size(); ++k) ink[k] = p.pixels[k] != 0xFFFFFFu;
    std::vector<bool> kept = ink;
    for (const bool across : {true, false}) {
        const int lines = across ? p.height : p.width, length = across ? p.width : p.height;
        for (int k = 0; k < lines; ++k)
            for (int j = 0; j < length;) {
                int end = j;
                while (end < length && ink[across ? at(end, k) : at(k, end)]) ++end;
                if (end - j > longest)
                    for (int i = j; i < end; ++i) kept[across ? at(i, k) : at(k, i)] = false;
                j = std::max(end, j + 1);
            }
    }
    return kept;
}

// The columns of the picture between rows TOP and BOTTOM that hold the
// letters' INK nearest to column AT, and those next to them less than GAP
// columns apart: the extent of the text drawn there.
std::pair<int, int> inkAround(const tk::ImagePixelArray& p, const std::vector<bool>& ink, int at, int top,
                              int bottom, int gap) {
    const auto inked = [&](int x) {
        if (x < 0 || x >= p.width) return false;
        for (int y = std::max(top, 0); y <= std::min(bottom, p.height - 1); ++y)
            if (ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)])
                return true;
        return false;
    };
    for (int d = 0; d < gap && !inked(at); ++d)
        at += inked(at - d) ? -d : inked(at + d) ? d : 0;
    int left = at, right = at;
    for (int x = at - 1, blank = 0; x >= 0 && blank < gap; --x) {
        blank = inked(x) ? 0 : blank + 1;
        if (blank == 0) left = x;
    }
    for (int x = at + 1, blank = 0; x < p.width && blank < gap; ++x) {
        blank = inked(x) ? 0 : blank + 1;
        if (blank == 0) right = x;
    }
    return {left, right + 1};
}

// File > Export > WMF of the example's profile, drawn by LibreOffice: each
// title and label reads as the words the window shows, not as letters
// spaced apart ("B A S I N"), and the profile's title, which the window
// draws at the page's size, is as wide, at the drawing's scale on the page,
// as the window draws it.
TEST_F(ExampleDrawingTest, AMetafilesTitlesAndLabelsAreTheWindowsWords) {
    tk::ImagePixelArray window;
    std::string title, distanceTitle;
    exportLineThree({{"WMF Graphics File", "WMF graphics file", "profile.wmf"}}, [&](Script& s) {
        s.check([&] {
            const win::SIZE size = clientOf(profileWindow());
            window = {size.cx, size.cy, screenPixels(profileWindow())};
            title = std::string(workingProfile().PNAME.trimmed());
            distanceTitle = std::string(views::viewState().DistanceTitle.trimmed());
            saveShot(profileFrame(), "shell_wmf_profile_window.png");
        });
    });
    ASSERT_GT(window.width, 0);
    std::string output;
    ASSERT_EQ(readerStatus("cd '" + dir_.string() + "' && timeout 600 soffice -env:UserInstallation=file://" +
                               (dir_ / "office").string() + " --headless --convert-to pdf profile.wmf",
                           output),
              0)
        << output;
    const fs::path drawn = fs::path(PELK_SCREENSHOT_DIR) / "shell_wmf_libreoffice";
    // At 72 dots an inch a pixel is a point, the unit of pdftotext's boxes.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + (dir_ / "profile.pdf").string() + "' '" +
                           drawn.string() + "'")
                              .c_str()),
              0);
    const tk::ImagePixelArray page = pictureOf(drawn.string() + ".png");
    ASSERT_GT(page.width, 0);

    // Every line of text across the page holds words, not single letters
    // standing apart; the window's titles are among them.
    const std::vector<PageWord> lines = textLines(pdfWords(dir_ / "profile.pdf"));
    std::set<std::string> read;
    for (const PageWord& line : lines) {
        read.insert(line.text);
        std::istringstream words(line.text);
        int letters = 0;
        for (std::string w; words >> w;) {
            letters = w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0])) ? letters + 1 : 0;
            EXPECT_LT(letters, 2) << line.text;
        }
    }
    EXPECT_TRUE(read.count(title)) << title;
    EXPECT_TRUE(read.count(distanceTitle)) << distanceTitle;

    // The drawing's place on the page and in the window: the box around
    // their ink. The title is as wide as the window shows it.
    const std::array<int, 4> shown = inkBox(window), onPage = inkBox(page);
    const double scale = static_cast<double>(shown[2] - shown[0]) / (onPage[2] - onPage[0]);
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const PageWord& l) { return l.text == title; });
    ASSERT_NE(found, lines.end());
    const int top = static_cast<int>(shown[1] + (found->yMin - onPage[1]) * scale);
    const int bottom = static_cast<int>(shown[1] + (found->yMax - onPage[1]) * scale);
    const int middle = static_cast<int>(shown[0] + ((found->xMin + found->xMax) / 2 - onPage[0]) * scale);
    const auto [left, right] = inkAround(window, letterInk(window, 30), middle, top, bottom, 3);
    const double width = (found->xMax - found->xMin) * scale;
    EXPECT_NEAR(width, right - left, 0.05 * (right - left)) << title;
}

// The colours of COLOURS nearest to those of a picture's pixels that cover
// more than a two-thousandth of it, white left out.
std::set<test_support::Rgb> nearestColours(const tk::ImagePixelArray& p, const std::vector<test_support::Rgb>& colours) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t v : p.pixels)
        if (v != 0xFFFFFFu) ++counts[v];
    std::map<test_support::Rgb, int> near;
    for (const auto& [v, n] : counts) {
        const test_support::Rgb c{static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                                  static_cast<int>(v >> 16 & 0xFF)};
        near[*std::min_element(colours.begin(), colours.end(), [&c](const auto& a, const auto& b) {
            return test_support::apart(c, a) < test_support::apart(c, b);
        })] += n;
    }
    std::set<test_support::Rgb> found;
    for (const auto& [c, n] : near)
        if (n * 2000 > p.width * p.height) found.insert(c);
    return found;
}

// File > Export > HP-GL of the example's profile, drawn by hp2xx in its
// pens' colours: every colour the window shows comes out with the pen
// nearest to it of the generic plotter's four (black, red, green, blue),
// and no other, so that the window's blue axes, green section and red end
// of the colour bar are drawn apart, not all with the first pen.
TEST_F(ExampleDrawingTest, AnHpglPlotDrawsEachColourOfTheWindowWithTheNearestPen) {
    tk::ImagePixelArray window;
    exportLineThree({{"HP-GL Plot File", "HP-GL plot file", "profile.plt"}}, [&window](Script& s) {
        s.check([&window] {
            const win::SIZE size = clientOf(profileWindow());
            window = {size.cx, size.cy, screenPixels(profileWindow())};
            saveShot(profileFrame(), "shell_hpgl_profile_window.png");
        });
    });
    ASSERT_GT(window.width, 0);
    // hp2xx's colours for pens 1 to 4, named, for it draws every pen black
    // otherwise.
    const auto plotted = [this](const std::string& plot, const std::string& png) {
        const fs::path drawn = fs::path(PELK_SCREENSHOT_DIR) / png;
        std::string output;
        EXPECT_EQ(readerStatus("timeout 600 hp2xx -q -m png -c 12345671 -f '" + drawn.string() + "' '" +
                                   (dir_ / plot).string() + "'",
                               output),
                  0)
            << output;
        return pictureOf(drawn);
    };
    std::vector<test_support::Rgb> pens;
    for (int pen = 1; pen <= 4; ++pen) {
        const std::string name = "pen" + std::to_string(pen) + ".plt";
        std::ofstream(dir_ / name) << "IN;SP" << pen << ";PA0,0;PD8000,0,8000,8000,0,8000,0,0;PU;\n";
        const tk::ImagePixelArray ink = plotted(name, "shell_hpgl_pen.png");
        const auto drawn = std::find_if(ink.pixels.begin(), ink.pixels.end(), [](std::uint32_t v) { return v != 0xFFFFFFu; });
        ASSERT_NE(drawn, ink.pixels.end()) << pen;
        pens.push_back({static_cast<int>(*drawn & 0xFF), static_cast<int>(*drawn >> 8 & 0xFF), static_cast<int>(*drawn >> 16 & 0xFF)});
    }
    const std::set<test_support::Rgb> nearest = nearestColours(window, pens);
    EXPECT_GT(nearest.size(), 2u);
    EXPECT_EQ(nearestColours(plotted("profile.plt", "shell_hpgl_profile.png"), pens), nearest);
}

}  // namespace
}  // namespace shell::test
