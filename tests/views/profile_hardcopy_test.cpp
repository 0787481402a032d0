// A real profile (data graph, model section with its colour fill and bar,
// labels) drawn on the screen and at the same time into the PostScript, SVG
// and HP-GL drivers: the pictures that ghostscript, rsvg-convert and hp2xx
// render from the files have the screen's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/colour_distance.h"
#include "../toolkit/cgm_test_support.h"
#include "files/view_settings.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "util/axis_copy.h"
#include "util/plotter_text.h"
#include "util/axis_scaling.h"
#include "view_fixtures.h"
#include "view_picture_support.h"
#include "views/colour_fill.h"
#include "views/colour_ramp.h"
#include "views/data_graph.h"
#include "views/model_section.h"
#include "views/plot_page.h"
#include "views/profile_layout.h"
#include "views/profile_scaling.h"

namespace {

namespace fs = std::filesystem;
using views_test::makeProfile;
using views_test::rect;

// An RGB picture of any origin.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> pixels;
    const std::array<int, 3>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// A box in fractions of the picture; empty when nothing was found.
struct Box {
    double left = 1, top = 1, right = 0, bottom = 0;
    bool empty() const { return right < left; }
};

bool inked(const std::array<int, 3>& p) {
    return std::min({p[0], p[1], p[2]}) < 160;
}

bool coloured(const std::array<int, 3>& p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80;
}

template <typename Test>
Box boxOf(const Picture& pic, double fromRow, double toRow, Test test) {
    Box b;
    const int r0 = static_cast<int>(fromRow * pic.height), r1 = static_cast<int>(toRow * pic.height);
    for (int y = std::max(r0, 0); y < std::min(r1, pic.height); ++y)
        for (int x = 0; x < pic.width; ++x) {
            if (!test(pic.at(x, y))) continue;
            b.left = std::min(b.left, static_cast<double>(x) / pic.width);
            b.right = std::max(b.right, static_cast<double>(x + 1) / pic.width);
            b.top = std::min(b.top, static_cast<double>(y) / pic.height);
            b.bottom = std::max(b.bottom, static_cast<double>(y + 1) / pic.height);
        }
    return b;
}

// A PNG read back through ImageMagick's plain PPM output.
Picture readPng(const fs::path& png) {
    const fs::path ppm = fs::path(png).replace_extension(".ppm");
    const std::string command = "convert '" + png.string() +
                                "' -background white -flatten -depth 8 -compress none 'ppm:" +
                                ppm.string() + "' 2>&1";
    Picture pic;
    if (std::system(command.c_str()) != 0) return pic;
    std::ifstream in(ppm);
    std::string magic;
    int maximum = 0;
    in >> magic >> pic.width >> pic.height >> maximum;
    if (magic != "P3" || maximum != 255) return Picture{};
    pic.pixels.resize(static_cast<std::size_t>(pic.width * pic.height));
    for (auto& p : pic.pixels)
        in >> p[0] >> p[1] >> p[2];
    return pic;
}

int runQuietly(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

class ProfileHardcopyTest : public views_test::ViewPictureTest {
  protected:
    model::ProfileLine p;
    fs::path folder;

    void SetUp() override {
        ViewPictureTest::SetUp();
        folder = fs::path(PELK_BINARY_DIR) / "screenshots" / "profile-hardcopy";
        fs::create_directories(folder);
        p = makeProfile("Ridge",
                        {{0, 0, 0, 20, 1.0f, 1.2f},
                         {0, 0, 100, 22, 2.0f, 2.1f},
                         {0, 0, 200, 25, 2.6f, 3.0f},
                         {0, 0, 300, 22, 2.5f, 2.2f},
                         {0, 0, 400, 20, 1.5f, 1.4f}},
                        true);
        p.MODEL = views_test::makeModel({rect(50, -150, 150, -50), rect(250, -200, 350, -100)},
                                        {2.9f, 2.4f}, 2.67f);
        views::DATARESCALEPL(p);
        views::SCALE_BY(p.AXES[4], p.MODEL, p);
        tk::ResetHardcopyOptions();
        tk::HardcopyOutputBind();
        useSurface();
    }
    void TearDown() override {
        tk::HardcopySwitch("S");
        tk::ResetHardcopyOptions();
        ViewPictureTest::TearDown();
    }

    // Drawn as the profile window draws, at the line width of the settings.
    void drawProfile() {
        std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFFFFFFu);
        views::useLineWidth(files::viewSettings().LineWidth);
        drawProfilePicture(p);
    }

    // The profile drawn with hardcopy output on into a file of the driver,
    // its page set to the screen's proportions.
    fs::path drawInto(int driver, const std::string& name, int pageWidth, int pageHeight,
                      int orientation) {
        tk::HardcopySelectDriver(1, driver);
        tk::HardcopyOptionSet(3, 0);
        tk::HardcopyOptionSet(4, 0);
        tk::HardcopyOptionSet(1, pageWidth);
        tk::HardcopyOptionSet(2, pageHeight);
        tk::hardcopyOptions()[tk::hc::Orientation] = orientation;
        if (driver == 2) tk::HardcopyOptionSet(22, 1);
        const fs::path file = folder / name;
        tk::HardcopySwitch(file.string());
        EXPECT_EQ(tk::graphicsState().hardcopyDriver, driver);
        drawProfile();
        tk::HardcopySwitch("S");
        return file;
    }

    Picture screen() const {
        Picture pic{surface.width, surface.height, {}};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x) {
                const unsigned v = surface.at(x, y);
                pic.pixels.push_back({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                                      static_cast<int>(v >> 16 & 0xFF)});
            }
        return pic;
    }

    // The row fraction between the data graph and the section: the middle
    // of the longest run of empty rows in the middle of the screen picture.
    static double splitRow(const Picture& pic) {
        int best = 0, bestStart = pic.height / 2, run = 0;
        for (int y = pic.height / 5; y < 4 * pic.height / 5; ++y) {
            bool empty = true;
            for (int x = 0; x < pic.width && empty; ++x) empty = !inked(pic.at(x, y));
            run = empty ? run + 1 : 0;
            if (run > best) best = run, bestStart = y - run + 1;
        }
        return (bestStart + best / 2.0) / pic.height;
    }

    static void expectSameLayout(const Picture& reference, const Picture& pic, bool colours,
                                 const std::string& what) {
        ASSERT_GT(pic.width, 0) << what;
        const double split = splitRow(reference);
        const double tolerance = 0.02;
        const auto compare = [&](const Box& a, const Box& b, const std::string& part) {
            ASSERT_FALSE(a.empty()) << part;
            ASSERT_FALSE(b.empty()) << what << " " << part;
            EXPECT_NEAR(b.left, a.left, tolerance) << what << " " << part << " left";
            EXPECT_NEAR(b.right, a.right, tolerance) << what << " " << part << " right";
            EXPECT_NEAR(b.top, a.top, tolerance) << what << " " << part << " top";
            EXPECT_NEAR(b.bottom, a.bottom, tolerance) << what << " " << part << " bottom";
        };
        compare(boxOf(reference, 0, split, inked), boxOf(pic, 0, split, inked), "data graph");
        compare(boxOf(reference, split, 1, inked), boxOf(pic, split, 1, inked), "section");
        if (colours)
            compare(boxOf(reference, 0, 1, coloured), boxOf(pic, 0, 1, coloured), "colour fill");
    }
};

TEST_F(ProfileHardcopyTest, PostScriptSvgAndHpglPicturesHaveTheScreensLayout) {
    // 800 x 640 pixels on the screen: pages of the same proportions.
    const fs::path eps = drawInto(2, "profile.eps", 800, 640, 0);
    const fs::path svg = drawInto(3, "profile.svg", 800, 640, 0);
    const fs::path plt = drawInto(1, "profile.plt", 700, 560, 1);
    savePicture("profile-hardcopy/profile_screen.png");
    const Picture reference = screen();

    ASSERT_EQ(runQuietly("gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -r72 -sDEVICE=png16m "
                         "-sOutputFile='" + (folder / "profile_eps.png").string() + "' '" +
                         eps.string() + "'"),
              0);
    expectSameLayout(reference, readPng(folder / "profile_eps.png"), true, "EPS");

    ASSERT_EQ(runQuietly("rsvg-convert -b white -o '" + (folder / "profile_svg.png").string() +
                         "' '" + svg.string() + "'"),
              0);
    expectSameLayout(reference, readPng(folder / "profile_svg.png"), true, "SVG");

    // The plotter frame P1 to P2 becomes the picture (700 x 560 points).
    ASSERT_EQ(runQuietly("timeout 600 hp2xx -q -m png -c 12345671 -d 72 -x 0 -X 9877 -y 0 -Y 7902 -w 246.94 "
                         "-h 197.56 -f '" + (folder / "profile_hpgl.png").string() + "' '" +
                         plt.string() + "'"),
              0);
    expectSameLayout(reference, readPng(folder / "profile_hpgl.png"), false, "HP-GL");
}

// The widest line width a PostScript file sets ("W w"), in points.
double widestPostScriptLine(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream tokens;
    tokens << in.rdbuf();
    double widest = 0.0;
    for (std::string last, token; tokens >> token; last = token)
        if (token == "w") widest = std::max(widest, std::atof(last.c_str()));
    return widest;
}

// The widest pen a placeable Windows metafile creates, in points: its
// records are counted in 16-bit words, a pen's (function 0x02FA) width
// follows its style, in the picture's units of a tenth of a point.
double widestMetafilePen(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto word = [&d](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
    };
    int widest = 0;
    for (std::size_t at = 22 + 18; at + 6 <= d.size();) {
        const std::size_t words = static_cast<std::size_t>(word(at)) | static_cast<std::size_t>(word(at + 2)) << 16;
        if (words < 3) break;
        if (word(at + 4) == 0x02FA && at + 10 <= d.size()) widest = std::max(widest, word(at + 8));
        at += 2 * words;
    }
    return widest / 10.0;
}

// The widest line a CGM file sets (element 5,3 in the picture's units), in
// points on a page 800 points wide, the picture's extent (element 2,6); and
// half of one of its units, the nearest it can come to a width asked.
double widestCgmLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int extent = 0, widest = 0;
    for (const tk::DecodedElement& e : tk::decodeCgm(bytes)) {
        if (e.cls == 2 && e.id == 6) extent = e.word(2);
        if (e.cls == 5 && e.id == 3) widest = std::max(widest, e.word(0));
    }
    return extent > 0 ? widest * 800.0 / extent : 0.0;
}

// A line is as wide on paper and in the exports as the window shows it: a
// pixel of the screen's 96 a logical inch is three quarters of a point, to
// the nearest tenth the outputs are asked in. The widest line of a file is
// the curves' and outlines' width, set after the page's thinner grid.
TEST_F(ProfileHardcopyTest, TheOutputsLinesAreAsWideAsTheWindowShowsThem) {
    struct Output {
        int driver;
        const char* file;
        double (*widest)(const fs::path& file);
        double tolerance;  // points: the file's finest step, halved
    };
    // The CGM page 800 points wide is 6666 units at 600 dots an inch.
    const Output outputs[] = {{2, "widths.eps", widestPostScriptLine, 1e-6},
                              {11, "widths.wmf", widestMetafilePen, 1e-6},
                              {9, "widths.cgm", widestCgmLine, 0.5 * 800.0 / 6666.0 + 1e-6}};
    for (const Output& o : outputs)
        for (const int pixels : {1, 2, 4}) {
            files::viewSettings().LineWidth = pixels;
            const fs::path file = drawInto(o.driver, o.file, 800, 640, 0);
            EXPECT_NEAR(o.widest(file), std::round(pixels * 72.0 / 96.0 * 10.0) / 10.0, o.tolerance)
                << o.file << " " << pixels;
        }
    files::viewSettings().LineWidth = files::ViewSettings{}.LineWidth;
}

// The colour hp2xx draws most pixels of in a plot file's picture, white
// left out; none when it drew nothing. Its pens in the colours it gives
// them by default, named, for it draws in black otherwise.
std::array<int, 3> plottedColour(const fs::path& plot) {
    const fs::path png = fs::path(plot).replace_extension(".png");
    runQuietly("hp2xx -q -m png -c 12345671 -f '" + png.string() + "' '" + plot.string() + "'");
    const Picture pic = readPng(png);
    std::map<std::array<int, 3>, int> counts;
    for (const auto& p : pic.pixels)
        if (p != std::array<int, 3>{255, 255, 255}) ++counts[p];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? std::array<int, 3>{-1, -1, -1} : most->first;
}

// Every colour of the window's palette but the paper's white, drawn into an
// HP-GL file of plotters of 4, 6 and 8 pens, comes out of hp2xx in the pen
// nearest to it among those the plotter has, as hp2xx colours its pens:
// black lines black, red ones red, the window's six hues on six pens of an
// eight-pen plotter.
TEST_F(ProfileHardcopyTest, EachColourOfTheWindowIsPlottedWithTheNearestPen) {
    std::vector<std::array<int, 3>> penColours;
    for (int pen = 1; pen <= 8; ++pen) {
        const fs::path plot = folder / ("pen" + std::to_string(pen) + ".plt");
        std::ofstream(plot) << "IN;SP" << pen << ";PA0,0;PD8000,0,8000,8000,0,8000,0,0;PU;\n";
        penColours.push_back(plottedColour(plot));
    }
    // Plotter models of 4, 6 and 8 pens.
    for (const auto& [model, pens] : {std::pair{1, 4}, std::pair{2, 6}, std::pair{6, 8}}) {
        tk::toolkitState().HardcopyDriverNumber = model;
        std::set<std::array<int, 3>> drawn;
        for (int n = 0; n < 15; ++n) {
            int rgb = 0;
            tk::ColourNumberRgb(n, rgb);
            const std::array<int, 3> colour{rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF};
            SCOPED_TRACE(std::to_string(pens) + " pens, colour " + std::to_string(n));
            ASSERT_NE(colour, (std::array<int, 3>{255, 255, 255}));
            tk::HardcopySelectDriver(1, 1);
            const fs::path plot = folder / ("colour" + std::to_string(n) + ".plt");
            tk::HardcopySwitch(plot.string());
            tk::GrColourN(n);
            tk::LineBetweenUnits(0.1f, 0.5f, 0.9f, 0.5f);
            tk::HardcopySwitch("S");
            const std::array<int, 3> plotted = plottedColour(plot);
            const auto nearest = std::min_element(penColours.begin(), penColours.begin() + pens,
                                                  [&](const auto& a, const auto& b) {
                                                      return test::apart(colour, a) < test::apart(colour, b);
                                                  });
            EXPECT_EQ(plotted, *nearest);
            drawn.insert(plotted);
        }
        // Black and as many hues as the plotter has pens for.
        EXPECT_EQ(drawn.size(), std::min<std::size_t>(static_cast<std::size_t>(pens), 7u));
    }
    tk::toolkitState().HardcopyDriverNumber = 0;
}

// The words of a PDF page as pdftotext reads them, with their left and right
// ends in points.
struct Word {
    std::string text;
    double left, right;
};

std::vector<Word> pdfWords(const fs::path& pdf) {
    const fs::path html = fs::path(pdf).replace_extension(".html");
    runQuietly("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'");
    std::ifstream in(html);
    std::vector<Word> words;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("<word xMin=\"");
        if (at == std::string::npos) continue;
        Word w{};
        w.left = std::atof(line.c_str() + at + 12);
        w.right = std::atof(line.c_str() + line.find("xMax=\"") + 6);
        const std::size_t open = line.find('>', at) + 1;
        w.text = line.substr(open, line.find("</word>") - open);
        words.push_back(w);
    }
    return words;
}

// The longest run of ink across a row of a picture: a line drawn across it.
int longestRun(const Picture& pic) {
    int longest = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0, run = 0; x < pic.width; ++x) {
            run = inked(pic.at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

// A title drawn as the views draw theirs, characters laid out one by one,
// beside a line across most of the page: in the WMF export that LibreOffice
// reads its words are words, not letters spaced apart, and it takes the
// share of the line's length that it takes in the window.
TEST_F(ProfileHardcopyTest, AMetafilesTitleReadsAsWordsAsWideAsTheWindowShowsIt) {
    const std::string title = "Sedimentary basin";
    const auto draw = [&title] {
        views::useGraphFont();
        // Large enough that the window draws it at the page's size, not
        // widened to its least readable cell.
        util::CENTSY(5.0f, 4.0f, 0.3f, title, 0.0f, static_cast<int>(title.size()));
        tk::LineBetweenUnits(1.0f, 1.0f, 9.0f, 1.0f);
    };
    std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFFFFFFu);
    draw();
    const Picture window = screen();
    Box text = boxOf(window, 0.0, 0.75, inked);
    ASSERT_FALSE(text.empty());
    const double shown = (text.right - text.left) * window.width / longestRun(window);

    tk::HardcopySelectDriver(1, 11);
    tk::HardcopyOptionSet(1, 800);
    tk::HardcopyOptionSet(2, 640);
    const fs::path wmf = folder / "title.wmf";
    tk::HardcopySwitch(wmf.string());
    draw();
    tk::HardcopySwitch("S");
    const fs::path pdf = folder / "title.pdf";
    fs::remove(pdf);
    runQuietly("cd '" + folder.string() + "' && timeout 600 soffice -env:UserInstallation=file://" +
               (folder / "office").string() + " --headless --convert-to pdf title.wmf");
    const std::vector<Word> words = pdfWords(pdf);
    std::string read;
    for (const Word& w : words) read += "[" + w.text + "]";
    ASSERT_EQ(read, "[Sedimentary][basin]");
    // Drawn at 72 dots an inch, a pixel is a point.
    const fs::path pgm = folder / "title";
    runQuietly("pdftoppm -r 72 -png -singlefile '" + pdf.string() + "' '" + pgm.string() + "'");
    const double drawn = (words.back().right - words.front().left) / longestRun(readPng(pgm.string() + ".png"));
    EXPECT_NEAR(drawn, shown, 0.05 * shown);
}

}  // namespace
