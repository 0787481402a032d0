// File > Print of the profile window: the print selection, the printer's page
// set-up, then the graph page and the report on the PDF printer, read back
// with poppler's pdftotext.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/missing_value.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "files/settings_file.h"
#include "model/polygon_model.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "toolkit/graphics/colour_table.h"
#include "util/pen_plotter.h"
#include "views/printed_report.h"
#include "views/profile_scaling.h"

namespace shell::test {
namespace {

// The text of one page (from 1) of a printed document, or of all of it.
std::string pdfText(const fs::path& pdf, int page = 0) {
    const std::string pages =
        page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
    return commandOutput("pdftotext -layout " + pages + "'" + pdf.string() + "' - 2>/dev/null");
}

struct PageBox {
    double width = 0, height = 0;
};

// Every page's box in points, as poppler's pdfinfo reads the document.
std::vector<PageBox> pdfPages(const fs::path& pdf) {
    std::istringstream report(
        commandOutput("pdfinfo -f 1 -l 999 '" + pdf.string() + "' 2>/dev/null"));
    std::vector<PageBox> pages;
    std::string line;
    while (std::getline(report, line)) {
        PageBox box;
        int page = 0;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &box.width, &box.height) ==
            3)
            pages.push_back(box);
    }
    return pages;
}

// A printed page (from 1) as a picture among the screenshots, to be looked at.
void savePicture(const fs::path& pdf, const std::string& name, int page = 1) {
    fs::create_directories(PELK_SCREENSHOT_DIR);
    commandOutput("pdftoppm -png -r 60 -singlefile -f " + std::to_string(page) + " -l " +
                  std::to_string(page) + " '" + pdf.string() + "' '" + PELK_SCREENSHOT_DIR + "/" +
                  name + "'");
}

// The colours of a printed page (from 1) as poppler draws it at DPI dots
// per inch: red, green and blue of each pixel, rows from the top.
struct PagePixels {
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> rgb;
    const std::array<int, 3>& at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

PagePixels pdfPixels(const fs::path& pdf, int page = 1, int dpi = 72) {
    const std::string ppm = commandOutput(
        "pdftoppm -r " + std::to_string(dpi) + " -singlefile -f " + std::to_string(page) + " -l " +
        std::to_string(page) + " '" + pdf.string() + "' 2>/dev/null");
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    PagePixels p;
    if (magic != "P6" || maxValue != 255) return p;
    for (int k = 0; k < width * height && in; ++k) {
        std::array<int, 3> c{};
        for (int& v : c)
            v = in.get();
        p.rgb.push_back(c);
    }
    p.width = width;
    p.height = height;
    return p;
}

// The words of each printed row of a page, top to bottom, each row left to
// right.
std::vector<std::vector<PageWord>> pdfRows(const fs::path& pdf, int page = 1) {
    std::map<long, std::vector<PageWord>> rows;
    for (const PageWord& w : pdfWords(pdf, page)) rows[std::lround(w.yMin)].push_back(w);
    std::vector<std::vector<PageWord>> out;
    for (auto& [y, words] : rows) {
        std::sort(words.begin(), words.end(), [](const PageWord& a, const PageWord& b) { return a.xMin < b.xMin; });
        out.push_back(std::move(words));
    }
    return out;
}

// A station table's row starts with the station's number.
bool isStationRow(const std::vector<PageWord>& words) {
    return !words.empty() && words[0].text.find_first_not_of("0123456789") == std::string::npos;
}

// Two printings of one page: the same words, each in its place to half a
// point.
void expectSameWords(const std::vector<PageWord>& first, const std::vector<PageWord>& second) {
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        const PageWord &a = first[k], &b = second[k];
        EXPECT_EQ(a.text, b.text);
        EXPECT_NEAR(a.xMin, b.xMin, 0.5) << a.text;
        EXPECT_NEAR(a.yMin, b.yMin, 0.5) << a.text;
        EXPECT_NEAR(a.xMax, b.xMax, 0.5) << a.text;
        EXPECT_NEAR(a.yMax, b.yMax, 0.5) << a.text;
    }
}

// The pixels within a few steps of a palette colour (0x00BBGGRR).
int pixelsNear(const PagePixels& p, int colour) {
    const int r = colour & 0xFF, g = colour >> 8 & 0xFF, b = colour >> 16 & 0xFF;
    return static_cast<int>(std::count_if(p.rgb.begin(), p.rgb.end(), [&](const auto& c) {
        return std::abs(c[0] - r) + std::abs(c[1] - g) + std::abs(c[2] - b) < 40;
    }));
}

win::HWND pageSetup() {
    return win::robot::findTopLevelByClass("#32770");
}

class PrintTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        prints_ = dir_ / "prints";
        fs::create_directories(prints_);
        ::setenv("PELK_PRINTER", "pdf", 1);
        ::setenv("PELK_PRINT_DIR", prints_.c_str(), 1);
        fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    }
    void TearDown() override {
        ::unsetenv("PELK_PRINTER");
        ::unsetenv("PELK_PRINT_DIR");
        ProgramTest::TearDown();
    }
    std::vector<fs::path> printed() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(prints_)) files.push_back(e.path());
        // In the order printed.
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b);
        });
        return files;
    }
    fs::path prints_;
};

TEST_F(PrintTest, TheReportOfTheProfileReachesThePrinterWithItsNameAndStations) {
    Script s;
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    s.check([] {
        win::HWND dialog = dialogTitled("Print Selection");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(win::robot::stateOf(win::robot::findDescendantById(dialog, IDC_PRINTGRAPH))
                      .checked,
                  1);
        fs::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveWindowPng(dialog, PELK_SCREENSHOT_DIR
                                              "/dialog_109_print_selection.png"));
    });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(pageSetup()); });
    // Landscape chosen in the page set-up, then OK.
    s.clickOn([] { return win::GetDlgItem(pageSetup(), win::kLandscapeRadio); });
    s.check([] {
        EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(pageSetup(), win::kLandscapeRadio)).checked,
                  1);
    });
    s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    // One Print is one document: the graph, then the report's 81 stations
    // on three pages, every page landscape as chosen.
    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    const fs::path& pdf = documents[0];
    const std::vector<PageBox> pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t k = 0; k < pages.size(); ++k)
        EXPECT_GT(pages[k].width, pages[k].height) << "page " << k + 1;
    // The graph and the report's first page as pictures to look at.
    savePicture(pdf, "shell_print_graph", 1);
    savePicture(pdf, "shell_print_report", 2);
    const std::string report = pdfText(pdf, 2);
    EXPECT_NE(report.find("L3-Gravity"), std::string::npos) << report;
    EXPECT_NE(report.find("Gravity Data"), std::string::npos) << report;
    EXPECT_NE(report.find("Station"), std::string::npos) << report;
    EXPECT_NE(report.find("20800"), std::string::npos) << report;  // easting of station 9
    // Every further page starts with the whole name and its number.
    const std::string second = pdfText(pdf, 3);
    EXPECT_NE(second.find("L3-Gravity"), std::string::npos) << second;
    EXPECT_NE(second.find("Page 2"), std::string::npos) << second;
    const std::string last = pdfText(pdf, 4);
    EXPECT_NE(last.find("Page 3"), std::string::npos) << last;
    EXPECT_NE(last.find("NO DATA ARE MASKED"), std::string::npos) << last;
}

// File > Print of the map, on the page set-up as it stands.
void printMap(Script& s) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(pageSetup()); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

// File > Print of the profile window with the print selection's boxes
// turned by clicks: BOXES are clicked before OK.
// AFTERWARDS runs once the pages are printed, before the main window is
// clicked.
void printProfile(Script& s, std::vector<int> boxes, std::function<void()> afterwards = {}) {
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
    for (int box : boxes) clickField(s, "Print Selection", box);
    clickField(s, "Print Selection", win::IDOK);
    s.check([] { ASSERT_TRUE(pageSetup()); });
    s.key(win::VK_RETURN);  // the page set-up as it stands
    if (afterwards) s.check(afterwards);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

TEST_F(PrintTest, TheSelectionChoosesThePagesAndTheProfileTheColumns) {
    Script s;
    // Without synthetics, sensor column and regional, station 2 masked; a
    // model whose topography ends before the line does.
    auto lastGround = std::make_shared<float>(0.0f);
    s.check([lastGround] {
        model::ProfileLine& w = workingProfile();
        model::forgetSynthetics(w);
        w.IELEV = 3;
        w.MODEL.NTOPO = 40;
        model::closeTopography(w.MODEL);
        *lastGround = w.MODEL.ZTOPO(40);
        w.MASK(2, 1) = model::Logical{true};
    });
    printProfile(s, {IDC_PRINTGRAPH});               // the report alone
    printProfile(s, {IDC_PRINTGRAPH, IDC_PRINTDATA});  // the graph alone
    printProfile(s, {IDC_PRINTGRAPH, IDC_PRINTREGIONAL});  // the regional section
    exitWithoutSaving(s);                                  // what was set above
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    // Three documents: the report of three pages, the graph, the regional
    // of the 81 stations on three pages as the station table takes them.
    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(pdfPages(documents[0]).size(), 3u);
    EXPECT_EQ(pdfPages(documents[1]).size(), 1u);
    EXPECT_EQ(pdfPages(documents[2]).size(), 3u);
    const std::string first = pdfText(documents[0], 1);
    for (const char* t : {"L3-Gravity", "Sensor", "Elev.", "Data", " *"})
        EXPECT_NE(first.find(t), std::string::npos) << t << "\n" << first;
    for (const char* t : {"Synth.", "Regnl", "Diff", "Regional Field"})
        EXPECT_EQ(first.find(t), std::string::npos) << t << "\n" << first;
    const std::string last = pdfText(documents[0], 3);
    EXPECT_NE(last.find("\"*\" INDICATES MASKED DATA POINT"), std::string::npos) << last;
    // Station 81 lies beyond the model's topography: its ground is the
    // surface held level from its last point, as the model closes it.
    // Row: number, east, north, station, sensor, elevation, data.
    std::istringstream rows(last);
    std::string row;
    std::vector<std::string> words;
    while (std::getline(rows, row)) {
        std::istringstream in(row);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        if (!w.empty() && w[0] == "81") words = w;
    }
    ASSERT_EQ(words.size(), 7u) << last;
    EXPECT_EQ(words[3], "8000.");  // no digit the value does not hold
    EXPECT_NEAR(std::stod(words[5]), *lastGround, 0.05) << last;  // the report's one decimal
    EXPECT_GT(std::abs(*lastGround), 1.0f);  // a ground that shows
    EXPECT_EQ(pdfText(documents[1]).find("Station"), std::string::npos);  // the graph
    const std::string regional = pdfText(documents[2]);
    EXPECT_NE(regional.find("Regional Field"), std::string::npos) << regional;
    EXPECT_NE(regional.find("L3-Gravity"), std::string::npos) << regional;
    EXPECT_EQ(regional.find("East"), std::string::npos) << "the station table\n" << regional;
    EXPECT_EQ(regional.find("Bodies and Layers"), std::string::npos) << regional;
}

// The words of every line of a printed document's text that starts with a
// row number.
std::vector<std::vector<std::string>> numberedRows(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        if (!w.empty() && w[0].find_first_not_of("0123456789") == std::string::npos)
            rows.push_back(w);
    }
    return rows;
}

// The regional and bodies choices of the print selection print what they
// name: each station's regional value (the one the control points give now,
// not one left by an earlier calculation), and each body with its property
// and the vertices drawn. Both once printed only a heading "Layered Model".
TEST_F(PrintTest, TheRegionalAndBodiesSectionsPrintWhatTheyName) {
    struct Vertex {
        float x, z;
    };
    auto stations = std::make_shared<std::vector<float>>();
    auto bodies = std::make_shared<std::vector<std::vector<Vertex>>>();
    Script s;
    // A regional rising from 1.5 to 3.5 along the line, not yet calculated.
    s.check([stations, bodies] {
        model::ProfileLine& w = workingProfile();
        model::forgetSynthetics(w);
        w.NREG = 2;
        w.XREG[0] = w.STAT(1);
        w.XREG[1] = w.STAT(w.NSTA);
        w.YREG[0] = 1.5f;
        w.YREG[1] = 3.5f;
        for (int i = 1; i <= w.NSTA; ++i) stations->push_back(w.STAT(i));
        const model::PolygonModel& m = w.MODEL;
        ASSERT_GE(m.NBOD, 1);
        for (int b = 1; b <= m.NBOD; ++b) {
            bodies->emplace_back();
            for (int k = 0; k < model::drawnVertexCount(m, b); ++k)
                bodies->back().push_back({m.XVRT(m.IV1(b) + k), m.ZVRT(m.IV1(b) + k)});
        }
    });
    printProfile(s, {IDC_PRINTGRAPH, IDC_PRINTDATA, IDC_PRINTREGIONAL});  // regional alone
    printProfile(s, {IDC_PRINTREGIONAL, IDC_PRINTBODIES});                // bodies alone
    // Neither a regional nor a body: both sections say so.
    s.check([] {
        workingProfile().NREG = 0;
        workingProfile().MODEL.NBOD = 0;
    });
    printProfile(s, {IDC_PRINTREGIONAL});
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 3u);
    const std::string regional = pdfText(documents[0]);
    savePicture(documents[0], "shell_print_regional", 1);
    EXPECT_NE(regional.find("Regional Field"), std::string::npos) << regional;
    EXPECT_NE(regional.find("Regnl"), std::string::npos) << regional;
    EXPECT_EQ(regional.find("Bodies and Layers"), std::string::npos) << regional;
    EXPECT_EQ(regional.find("East"), std::string::npos) << "the station table\n" << regional;
    // Row: number, station, regional.
    const auto rows = numberedRows(regional);
    ASSERT_EQ(rows.size(), stations->size()) << regional;
    const float first = stations->front(), length = stations->back() - first;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 3u) << k;
        EXPECT_EQ(rows[k][0], std::to_string(k + 1));
        EXPECT_NEAR(std::stod(rows[k][1]), (*stations)[k], 0.1);
        // The table's figures: two decimals of a regional of a few units.
        EXPECT_NEAR(std::stod(rows[k][2]), 1.5 + 2.0 * ((*stations)[k] - first) / length, 0.01)
            << "station " << k + 1;
    }

    const std::string drawn = pdfText(documents[1]);
    savePicture(documents[1], "shell_print_bodies", 1);
    EXPECT_NE(drawn.find("Bodies and Layers"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("Regional Field"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Density: "), std::string::npos) << drawn;
    // Each body's line, then its vertices: number, X, Z.
    std::istringstream lines(drawn);
    std::vector<std::vector<Vertex>> read;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        if (w.size() >= 2 && (w[0] == "Body" || w[0] == "Layer")) {
            EXPECT_EQ(w[1], std::to_string(read.size() + 1)) << line;
            read.emplace_back();
        } else if (w.size() == 3 && !read.empty() &&
                   w[0].find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_EQ(w[0], std::to_string(read.back().size() + 1)) << line;
            read.back().push_back({std::stof(w[1]), std::stof(w[2])});
        }
    }
    ASSERT_EQ(read.size(), bodies->size()) << drawn;
    for (std::size_t b = 0; b < read.size(); ++b) {
        ASSERT_EQ(read[b].size(), (*bodies)[b].size()) << "body " << b + 1;
        // The table's figures: one decimal of hundreds and thousands.
        for (std::size_t k = 0; k < read[b].size(); ++k) {
            EXPECT_NEAR(read[b][k].x, (*bodies)[b][k].x, 0.1) << b + 1 << "/" << k + 1;
            EXPECT_NEAR(read[b][k].z, (*bodies)[b][k].z, 0.1) << b + 1 << "/" << k + 1;
        }
    }

    const std::string neither = pdfText(documents[2]);
    for (const char* t : {"Regional Field", "NO REGIONAL FIELD IS DEFINED", "Bodies and Layers",
                          "THE MODEL HAS NO BODIES"})
        EXPECT_NE(neither.find(t), std::string::npos) << t << "\n" << neither;
}

// Each body's line names it a body or a layer, with its property and the
// unit the profile was given; a layer's table holds the vertices drawn, not
// the four that close it far out.
TEST_F(PrintTest, EachBodyIsNamedWithItsPropertyAndUnit) {
    struct Case {
        const char* type;
        int densityUnit, susceptibilityUnit;
        float property;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Gravity Data", 2, 1, 2670.0f,
         {"Body 1 Density: 2670 kg/cu m", "Body 2 Density: 2670 kg/cu m",
          "Layer 3 Density: 2670 kg/cu m"}},
        {"Magnetics Total Fld", 1, 2, 0.0004f,
         {"Body 1 Susceptibility: 0.0004 micro-cgs", "Body 2 Susceptibility: 0.0004 micro-cgs",
          "Layer 3 Susceptibility: 0.0004 micro-cgs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        writeProfiles("BASIN", {[&c](model::ProfileLine& p) {
                          makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodiesOverALayer());
                          p.DTYPE.assign(c.type);
                          p.IDENUN = c.densityUnit;
                          p.ISUSUN = c.susceptibilityUnit;
                          p.MODEL.LAYER(3) = true;
                          for (int b = 1; b <= 3; ++b) p.MODEL.DENS(b) = c.property;
                          model::FDAREA(p.MODEL);
                          views::SCALE_BY(p.AXES[4], p.MODEL, p);
                      }});
        fs::remove(settingsFile());  // the print selection as a first run has it
        Script s;
        printProfile(s, {IDC_PRINTGRAPH, IDC_PRINTDATA, IDC_PRINTBODIES});  // bodies alone
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
        const std::vector<fs::path> documents = printed();
        ASSERT_EQ(documents.size(), 1u);
        const std::string page = pdfText(documents[0]);
        fs::remove(documents[0]);
        // The lines' words, each space run made one.
        std::string words, word;
        for (std::istringstream in(page); in >> word;) words += word + " ";
        for (const std::string& line : c.lines)
            EXPECT_NE(words.find(line + " "), std::string::npos) << line << "\n" << words;
        // The layer's three drawn vertices (0, -1100) to (4000, -1100),
        // then the end.
        const std::size_t layer = words.find("Layer 3");
        ASSERT_NE(layer, std::string::npos);
        EXPECT_NE(words.find("No. X Z 1 0. -1100. 2 2000. -1300. 3 4000. -1100. ", layer),
                  std::string::npos)
            << words.substr(layer);
        EXPECT_EQ(words.find(" 4 ", layer), std::string::npos) << words.substr(layer);
        resetAll();  // the next run starts afresh
    }
}

TEST_F(PrintTest, TheMapIsPrintedFromTheMainWindowOnOnePage) {
    Script s;
    printMap(s);
    // Cancel in the page set-up prints nothing.
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(pageSetup()); });
    s.key(win::VK_ESCAPE);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pdfPages(pages[0]).size(), 1u);
    savePicture(pages[0], "shell_print_map");
    // The profile lines, yellow on the screen, are printed in a pen that
    // reads on white paper: its darker shade of the same hue.
    const int screenPen = files::viewSettings().K_PLIN;
    ASSERT_EQ(screenPen, 9);
    int yellow = 0, paper = 0;
    tk::ColourNumberRgb(screenPen, yellow);
    tk::ColourNumberRgb(util::PaperPen(screenPen), paper);
    EXPECT_NE(util::PaperPen(screenPen), screenPen);
    const PagePixels printedMap = pdfPixels(pages[0]);
    ASSERT_FALSE(printedMap.rgb.empty());
    EXPECT_EQ(pixelsNear(printedMap, yellow), 0) << "yellow lines on paper";
    EXPECT_GT(pixelsNear(printedMap, paper), 200) << "the lines in the paper's pen";
    // The map's title and axis titles are drawn as text, their letters
    // placed one by one as the plotter font places them, in a font as wide
    // as those places: words, not letters spaced apart.
    std::string map = pdfText(pages[0]);
    EXPECT_NE(map.find("BASIN"), std::string::npos) << "letter-spaced\n" << map;
    EXPECT_NE(map.find("Easting"), std::string::npos) << "letter-spaced\n" << map;
    std::erase(map, ' ');
    EXPECT_NE(map.find("BASIN"), std::string::npos) << map;
    EXPECT_NE(map.find("Northing(km)"), std::string::npos) << map;
    EXPECT_NE(map.find("Easting(km)"), std::string::npos) << map;
}

// File > Print of the map from windows of every shape, after the map was
// drawn in a small one, and again at the next start on the database saved
// meanwhile: the page is laid out for the paper at the print, so it is the
// same page, every word in its place, whatever was drawn before.
TEST_F(PrintTest, TheMapPrintedFromAnyWindowIsTheSamePage) {
    struct Shape {
        int width, height;
        bool print;
    };
    const auto onCaption = [] {
        win::RECT r{};
        win::GetWindowRect(mainWindow(), &r);
        return win::POINT{(r.left + r.right) / 2, r.top + 8};
    };
    const auto printFrom = [&](Script& s, const Shape shape) {
        s.check([shape] {
            // The profile window, which stands over the map, out of the way.
            win::ShowWindow(profileFrame(), win::SW_MINIMIZE);
            win::SetWindowPos(mainWindow(), win::HWND_TOP, 10, 10, shape.width, shape.height, 0);
        });
        // On the caption: a click on the map would choose the line under it,
        // and the profile window would come back over the map.
        s.clickAt(onCaption);
        if (!shape.print) return;
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(pageSetup()); });
        s.key(win::VK_RETURN);  // the page set-up as it stands
        s.clickAt(onCaption);
    };
    Script s;
    for (const Shape shape : {Shape{1000, 380, true}, Shape{420, 760, true},
                              Shape{260, 200, false}, Shape{460, 360, true}})
        printFrom(s, shape);
    chooseMenu(s, "File", "Save");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    resetAll();
    Script again;
    printFrom(again, Shape{1000, 720, true});
    chooseMenu(again, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(again)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 4u);
    savePicture(documents[0], "shell_print_map_wide_window");
    savePicture(documents[1], "shell_print_map_tall_window");
    const std::vector<PageWord> first = pdfWords(documents[0]);
    // The title, the axis titles and the numbers of both axes.
    ASSERT_GE(first.size(), 15u);
    for (std::size_t k = 1; k < documents.size(); ++k) {
        SCOPED_TRACE("print " + std::to_string(k + 1));
        expectSameWords(first, pdfWords(documents[k]));
    }
}

// The station table of a long profile over a hundred and more pages: every
// row carries its own station's number and every further page its own page
// number, past 999 stations and past 99 pages, as the numbers grow.
TEST_F(PrintTest, EveryRowAndPageOfALongTableCarriesItsOwnNumber) {
    constexpr int kStations = 4800;
    writeProfiles("BASIN", {[](model::ProfileLine& p) {
                      makeProfile(p, "Long Line", kStations, 479900.0f, {});
                  }});
    Script s;
    printProfile(s, {IDC_PRINTGRAPH});  // the report alone
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    const std::size_t pages = pdfPages(documents[0]).size();
    ASSERT_GT(pages, 100u);
    savePicture(documents[0], "shell_print_report_page_101", 101);
    // Pages as poppler separates them; rows are the lines that begin with a
    // number, each followed by its station's easting (one metre each step).
    std::istringstream text(pdfText(documents[0]));
    std::string page;
    std::size_t pageNumber = 0;
    int expected = 0;
    while (std::getline(text, page, '\f') && ++pageNumber <= pages) {
        if (pageNumber > 1) {
            EXPECT_NE(page.find("Page " + std::to_string(pageNumber)), std::string::npos)
                << "page " << pageNumber << "\n" << page;
        }
        std::istringstream lines(page);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::string number, east;
            in >> number >> east;
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
                continue;
            ++expected;
            ASSERT_EQ(number, std::to_string(expected)) << "page " << pageNumber << "\n" << line;
            EXPECT_EQ(std::stod(east), 500000.0 + 100.0 * (expected - 1)) << line;
        }
    }
    EXPECT_EQ(expected, kStations);
}

// The graph page printed from the profile window as it opens and from the
// window maximised: the page is the same, its upright titles spelt with
// their letters spaced as the words they are (the window's shape once
// squeezed them together on paper).
TEST_F(PrintTest, TheGraphPageDoesNotDependOnTheWindowItIsPrintedFrom) {
    Script s;
    printProfile(s, {IDC_PRINTDATA});  // the graph alone
    s.check([] { win::ShowWindow(profileFrame(), win::SW_MAXIMIZE); });
    printProfile(s, {IDC_PRINTDATA}, [] { win::ShowWindow(profileFrame(), win::SW_RESTORE); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 2u);
    savePicture(documents[0], "shell_print_graph_window_as_opened");
    savePicture(documents[1], "shell_print_graph_window_maximised");
    const std::vector<PageWord> opened = pdfWords(documents[0]), maximised = pdfWords(documents[1]);
    const auto find = [](const std::vector<PageWord>& words, const std::string& text) {
        const auto w = std::find_if(words.begin(), words.end(),
                                    [&](const PageWord& w) { return w.text == text; });
        return w != words.end() ? std::optional<PageWord>(*w) : std::nullopt;
    };
    for (const char* title : {"Gravity", "Elevation", "Density"}) {
        const std::optional<PageWord> a = find(opened, title), b = find(maximised, title);
        ASSERT_TRUE(a && b) << title << " as a word on both pages";
        // Upright: the word runs up the page, longer than it is wide.
        EXPECT_GT(b->yMax - b->yMin, 1.5 * (b->xMax - b->xMin)) << title;
        EXPECT_NEAR(a->yMax - a->yMin, b->yMax - b->yMin, 0.5) << title;
        EXPECT_NEAR(a->yMin, b->yMin, 0.5) << title;
        EXPECT_NEAR(a->xMin, b->xMin, 0.5) << title;
    }
}

// The graph page printed on a portrait sheet and on a landscape one: every
// word keeps its letters' proportions, its length over the height of its
// letters the same on both (a portrait sheet squeezed "Profile" to 1.2 of
// its height, where landscape gave 2.0). Upright titles alike, along the
// page's height.
TEST_F(PrintTest, TheGraphPagesLettersKeepTheirProportionsOnAnySheet) {
    Script s;
    for (const int orientation : {win::kPortraitRadio, win::kLandscapeRadio}) {
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
        clickField(s, "Print Selection", win::IDOK);  // the graph page first
        s.check([] { ASSERT_TRUE(pageSetup()); });
        s.clickOn([orientation] { return win::GetDlgItem(pageSetup(), orientation); });
        s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 2u);
    const std::vector<PageBox> portrait = pdfPages(documents[0]),
                               landscape = pdfPages(documents[1]);
    ASSERT_FALSE(portrait.empty());
    ASSERT_FALSE(landscape.empty());
    ASSERT_LT(portrait[0].width, portrait[0].height);
    ASSERT_GT(landscape[0].width, landscape[0].height);
    savePicture(documents[0], "shell_print_graph_portrait");
    savePicture(documents[1], "shell_print_graph_landscape");
    const std::vector<PageWord> tall = pdfWords(documents[0]), wide = pdfWords(documents[1]);
    const auto find = [](const std::vector<PageWord>& words, const std::string& text) {
        const auto w = std::find_if(words.begin(), words.end(),
                                    [&](const PageWord& w) { return w.text == text; });
        return w != words.end() ? std::optional<PageWord>(*w) : std::nullopt;
    };
    // A word's length along its line over the height of its letters.
    const auto proportion = [](const PageWord& w, bool upright) {
        const double across = w.xMax - w.xMin, up = w.yMax - w.yMin;
        return upright ? up / across : across / up;
    };
    const struct {
        const char* text;
        bool upright;
    } words[] = {{"Profile", false}, {"Distance", false}, {"L3-Gravity", false},
                 {"Gravity", true},  {"Elevation", true}};
    for (const auto& word : words) {
        const std::optional<PageWord> a = find(tall, word.text), b = find(wide, word.text);
        ASSERT_TRUE(a && b) << word.text << " as a word on both pages";
        EXPECT_NEAR(proportion(*a, word.upright) / proportion(*b, word.upright), 1.0, 0.05)
            << word.text << ": " << proportion(*a, word.upright) << " on portrait, "
            << proportion(*b, word.upright) << " on landscape";
    }
}

// The graph page of a two-component profile, printed and exported as EPS
// (which ghostscript turns into PDF): the second component's numbers and
// title stand right of the data graph, its title beside the data graph as
// the first one's is on the left, and no word of the page lies over another
// one or beyond the paper.
TEST_F(PrintTest, TheSecondComponentIsDrawnOnTheRightOfTheDataGraphOnPaper) {
    struct Case {
        const char* name;
        std::function<void(Script&)> output;
        std::function<fs::path(const fs::path& dir)> document;  // as PDF
    };
    const std::vector<Case> cases = {
        {"printed", [](Script& s) { printProfile(s, {IDC_PRINTDATA}); },  // the graph alone
         [this](const fs::path&) {
             const std::vector<fs::path> documents = printed();
             return documents.size() == 1 ? documents[0] : fs::path();
         }},
        {"exported",
         [](Script& s) {
             exportFrom(s, profileFrame, "EPS Graphics File", "EPS graphics file", "profile.eps");
         },
         [](const fs::path& dir) {
             const fs::path pdf = dir / "profile.pdf";
             commandOutput("ps2pdf -dEPSCrop '" + (dir / "profile.eps").string() + "' '" +
                           pdf.string() + "' 2>&1");
             return pdf;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTwoComponentRidge("BASIN");
        Script s;
        c.output(s);
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
        const fs::path pdf = c.document(dir_);
        savePicture(pdf, std::string("shell_second_component_") + c.name);
        const std::vector<PageBox> pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<PageWord> words = pdfWords(pdf);
        const auto find = [&words](const std::string& text) {
            const auto w = std::find_if(words.begin(), words.end(),
                                        [&](const PageWord& w) { return w.text == text; });
            return w != words.end() ? std::optional<PageWord>(*w) : std::nullopt;
        };
        const std::optional<PageWord> first = find("Gravity"), second = find("Magnetics");
        ASSERT_TRUE(first && second);
        EXPECT_GT(second->xMin, pages[0].width / 2);
        EXPECT_GT(second->yMax - second->yMin, 1.5 * (second->xMax - second->xMin)) << "upright";
        EXPECT_NEAR((second->yMin + second->yMax) / 2, (first->yMin + first->yMax) / 2,
                    pages[0].height / 30);
        // A word's box holds the font's whole height, beyond its glyphs:
        // two points of each side are left out.
        constexpr double kPad = 2.0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const PageWord& a = words[i];
            EXPECT_TRUE(a.xMin >= 0 && a.yMin >= 0 && a.xMax <= pages[0].width &&
                        a.yMax <= pages[0].height)
                << a.text << " beyond the paper";
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const PageWord& b = words[j];
                EXPECT_FALSE(a.xMin + kPad < b.xMax - kPad && b.xMin + kPad < a.xMax - kPad &&
                             a.yMin + kPad < b.yMax - kPad && b.yMin + kPad < a.yMax - kPad)
                    << a.text << " over " << b.text;
            }
        }
        fs::remove(pdf);
        resetAll();  // the next run starts afresh
    }
}

// A margin typed as no number, or beyond any paper, is refused on OK as
// every number field of the program refuses, the dialog staying for the
// correction, rather than printed with the number its text starts with: an
// exponent without its power, a sum or a difference; a margin below 0 or
// wider than 10000 mm. Cancel then prints nothing.
TEST_F(PrintTest, AMarginThatIsNoNumberIsRefusedAndThePageKeepsItsMargins) {
    const std::vector<std::pair<std::string, std::string>> typed = {
        {"1.5+3", "Please enter a valid number instead of \"1.5+3\""},
        {"2-3", "Please enter a valid number instead of \"2-3\""},
        {"1E", "Please enter a valid number instead of \"1E\""},
        {"-5", "Please enter a number from 0 to 10000 for Left instead of \"-5\""},
        {"20000", "Please enter a number from 0 to 10000 for Left instead of \"20000\""},
    };
    const char* oldLocale = std::getenv("LC_ALL");
    const std::string keptLocale = oldLocale ? oldLocale : "";
    ::setenv("LC_ALL", "C", 1);  // millimetres
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(pageSetup()); });
    auto shown = std::make_shared<std::size_t>(0);
    for (const auto& [text, told] : typed) {
        s.clickOn([] { return win::GetDlgItem(pageSetup(), win::kMarginLeft); });
        s.chord({win::VK_CONTROL, 'A'}).text(text);
        s.check([shown] { *shown = win::testing::messageBoxes().size(); });
        s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
        s.check([text] {
            // The message is the dialog in front, one without margins.
            const win::HWND box = win::GetActiveWindow();
            ASSERT_TRUE(box && !win::GetDlgItem(box, win::kMarginLeft)) << text;
            if (text == "1.5+3") {
                EXPECT_TRUE(win::robot::saveWindowPng(box, PELK_SCREENSHOT_DIR
                                                      "/dialog_page_setup_margin_refused.png"));
            }
        });
        s.key(win::VK_RETURN);  // closes the message
        s.check([shown, text, told] {
            ASSERT_EQ(win::testing::messageBoxes().size(), *shown + 1) << text;
            EXPECT_EQ(win::testing::lastMessageBox()->text, told);
            ASSERT_TRUE(pageSetup()) << text;
            const win::HWND field = win::GetDlgItem(pageSetup(), win::kMarginLeft);
            EXPECT_EQ(win::robot::windowText(field), text);
            EXPECT_EQ(win::GetFocus(), field) << text;
        });
    }
    s.key(win::VK_ESCAPE);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    const int code = run("pelk-gm BASIN.TQM", std::move(s));
    if (oldLocale)
        ::setenv("LC_ALL", keptLocale.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(printed().empty());
}

// A printer queue the print system does not take the job for: lp refuses it
// (as for an unknown queue), or lp is not there at all. The user is told,
// in the print system's words, and the pages stay in the print folder.
TEST_F(PrintTest, AJobThePrintSystemDidNotTakeIsSaidAndKept) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\n"
                                 "echo 'lp: The printer or class does not exist.' >&2\n"
                                 "exit 1\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    struct Case {
        std::string path, said;
    };
    const std::vector<Case> cases = {
        {bin.string() + ":" + oldPath,
         "the print system did not take the job (lp: The printer or class does not exist.)"},
        {(dir_ / "empty").string(), "lp, the print system's command, cannot be run"},
    };
    ::setenv("PELK_PRINTER", "office", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        ::setenv("PATH", c.path.c_str(), 1);
        Script s;
        s.answerMessageBox(win::IDOK);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(pageSetup()); });
        s.key(win::VK_RETURN);
        s.check([this, c] {
            ASSERT_TRUE(win::testing::lastMessageBox());
            const std::string text = win::testing::lastMessageBox()->text;
            EXPECT_TRUE(text.starts_with("THE PRINTOUT WAS NOT MADE:\r\n" + c.said)) << text;
            const std::vector<fs::path> kept = printed();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_NE(text.find("Its pages are kept in " + kept[0].string()), std::string::npos)
                << text;
        });
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        chooseMenu(s, "File", "Exit");
        const int code = run("pelk-gm BASIN.TQM", std::move(s));
        ::setenv("PATH", oldPath.c_str(), 1);
        ASSERT_EQ(code, 0);
        // The pages kept are the map's, as poppler reads them, under its name.
        const std::vector<fs::path> kept = printed();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(pdfPages(kept[0]).size(), 1u);
        EXPECT_TRUE(kept[0].filename().string().starts_with("BASIN_map-")) << kept[0];
        fs::remove(kept[0]);
        resetAll();  // the next run starts afresh
    }
}

// The narrowest white, in millimetres, between the ink of each of NUMBERS
// (of one character: the white within a number would count) and that of
// TITLE, an upright title right of them on page 1 of PDF: across the
// number's rows, from its left, the columns with the number's ink, then
// white columns, then the first column of the title's ink. A negative value
// when a word is not found or the title's ink is not there.
double whiteBeforeTitle(const fs::path& pdf, const std::string& title,
                        const std::vector<std::string>& numbers) {
    const std::vector<PageWord> words = pdfWords(pdf);
    const auto word = [&words](const std::string& text, double rightOf) {
        const auto w = std::find_if(words.begin(), words.end(), [&](const PageWord& w) {
            return w.text == text && w.xMin > rightOf;
        });
        return w != words.end() ? std::optional<PageWord>(*w) : std::nullopt;
    };
    // The title on the page's right half.
    const std::optional<PageWord> t = word(title, 300.0);
    if (!t) return -1.0;
    constexpr int kDpi = 600;
    const PagePixels page = pdfPixels(pdf, 1, kDpi);
    const auto px = [](double points) { return static_cast<int>(points * kDpi / 72.0); };
    const auto ink = [&page](int x, int y) {
        const std::array<int, 3>& c = page.at(x, y);
        return c[0] + c[1] + c[2] < 3 * 200;
    };
    double narrowest = 1.0e9;
    for (const std::string& number : numbers) {
        const std::optional<PageWord> n = word(number, t->xMin - 20.0);
        if (!n || page.width == 0) return -1.0;
        const auto inked = [&](int x) {
            for (int y = px(n->yMin); y <= px(n->yMax); ++y)
                if (ink(x, y)) return true;
            return false;
        };
        const int end = std::min(px(t->xMax), page.width);
        int x = px(n->xMin);
        while (x < end && !inked(x))
            ++x;
        while (x < end && inked(x))
            ++x;
        const int numberEnd = x;
        while (x < end && !inked(x))
            ++x;
        if (x >= end) return -1.0;
        narrowest = std::min(narrowest, (x - numberEnd) * 25.4 / kDpi);
    }
    return narrowest;
}

// The printed graph page: the numbers beside an upright title stand clear
// of it, a good millimetre of white paper between their ink and the
// title's capitals, which face them. The colour bar's "3" and "2" came
// within 0.3 mm of "Density (gm/cc)", as did the data graph's numbers on
// its right of its title there (a database may keep them on that side).
TEST_F(PrintTest, NumbersStandClearOfTheTitleBesideThemOnPaper) {
    struct Case {
        const char* name;
        std::function<void()> database;  // writes it as BASIN.TQM
        const char* title;
        std::vector<std::string> numbers;
    };
    const std::vector<Case> cases = {
        {"colour bar", [] {}, "Density", {"3", "2"}},
        {"data graph, numbers on the right",
         [] {
             writeProfiles("BASIN", {[](model::ProfileLine& p) {
                               makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                               // Data of 0 to 4 mgal: a "2" beside the title's middle.
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.DAT(k, 1) *= 2.0f;
                               views::DATARESCALEPL(p);
                               p.AXES[0].yLabelsRight = true;
                           }});
         },
         "Gravity",
         {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.database();
        Script s;
        s.check([] { ASSERT_TRUE(files::viewSettings().LCOLFILL); });
        printProfile(s, {});
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
        const std::vector<fs::path> documents = printed();
        ASSERT_EQ(documents.size(), 1u);
        savePicture(documents[0], std::string("shell_print_title_clear_") + c.title, 1);
        const double white = whiteBeforeTitle(documents[0], c.title, c.numbers);
        fs::remove(documents[0]);
        EXPECT_GE(white, 0.8) << "millimetres of paper between a number and the title";
        resetAll();  // the next run starts afresh
    }
}

// Where a title runs up the left of the printed section: the rows (pixels
// from the top) of its ink, what the page WITH it has that the page WITHOUT
// it lacks in the page's left third, and the rows of the frame lines just
// above and below its middle: the rows where one colour, the frame's, runs
// across half the page.
struct TitleInFrame {
    int titleTop = -1, titleBottom = -1, frameTop = -1, frameBottom = -1;
};

TitleInFrame titleInFrame(const PagePixels& with, const PagePixels& without) {
    TitleInFrame r;
    if (with.width == 0 || with.width != without.width || with.height != without.height) return r;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width / 3; ++x)
            if (with.at(x, y) != without.at(x, y)) {
                if (r.titleTop < 0) r.titleTop = y;
                r.titleBottom = y;
            }
    if (r.titleTop < 0) return r;
    // Rows crossed by one colour over half the page, by colour.
    std::map<std::array<int, 3>, std::vector<int>> lines;
    for (int y = 0; y < without.height; ++y) {
        std::map<std::array<int, 3>, int> counts;
        for (int x = 0; x < without.width; ++x)
            if (without.at(x, y) != std::array<int, 3>{255, 255, 255}) ++counts[without.at(x, y)];
        for (const auto& [colour, n] : counts)
            if (2 * n > without.width) lines[colour].push_back(y);
    }
    // The frame's colour crosses the most rows: the graphs' tops and feet.
    const std::vector<int>* frame = nullptr;
    for (const auto& [colour, rows] : lines)
        if (!frame || rows.size() > frame->size()) frame = &rows;
    if (!frame) return r;
    const int middle = (r.titleTop + r.titleBottom) / 2;
    for (int y : *frame) {
        if (y < middle) r.frameTop = y;
        if (y > middle && r.frameBottom < 0) r.frameBottom = y;
    }
    return r;
}

// A section's title longer than the section is tall is made smaller until
// it just fits: on paper it reaches from near the section's foot to near its
// top, and beyond neither.
TEST_F(PrintTest, ASectionTitleMadeToFitEndsWithinTheSectionOnPaper) {
    Script s;
    s.check([] {
        // Without the colour fill, whose cells run across the section.
        files::viewSettings().LCOLFILL = false;
        files::viewSettings().HIMODV = 0.3f;
        files::viewSettings().AxisLabels(4).assign("Elevation below the survey line (m)");
    });
    printProfile(s, {IDC_PRINTDATA});  // the graph alone
    s.check([] { files::viewSettings().AxisLabels(4).assign(""); });
    printProfile(s, {IDC_PRINTDATA});
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 2u);
    savePicture(documents[0], "shell_print_title_made_to_fit");
    constexpr int kDpi = 100;
    const TitleInFrame t =
        titleInFrame(pdfPixels(documents[0], 1, kDpi), pdfPixels(documents[1], 1, kDpi));
    ASSERT_GE(t.titleTop, 0) << "no title on the page";
    ASSERT_GE(t.frameTop, 0) << "no frame line above the title's middle";
    ASSERT_GT(t.frameBottom, t.frameTop) << "no frame line below the title's middle";
    EXPECT_GT(t.titleTop, t.frameTop) << "the title runs above its section";
    EXPECT_LT(t.titleBottom, t.frameBottom) << "the title runs below its section";
    EXPECT_GE(t.titleBottom - t.titleTop, 0.9 * (t.frameBottom - t.frameTop))
        << "the title was not made to just fit its section";
}

// The station table of a line whose numbers fill their columns: eastings
// carrying their zone, northings of seven digits, absolute gravity with its
// synthetics, regional and difference, and a sensor column. Every number
// is printed whole and clear of its neighbours on the row.
TEST_F(PrintTest, TheStationTableShowsWideNumbersWholeAndApart) {
    writeProfiles("BASIN", {[](model::ProfileLine& p) {
                      makeProfile(p, "Zone Line", 21, 2000.0f, twoBodies());
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.EAST(k) = 32499000.0f + p.STAT(k);
                          p.NORT(k) = 7654321.0f;
                          p.DAT(k, 1) -= 979812.5f;
                      }
                      p.IELEV = 3;
                      p.NREG = 1;
                      p.YREG[0] = -979800.0f;
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                  }});
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] { ASSERT_TRUE(model::syntheticsCurrent(workingProfile())); });
    printProfile(s, {IDC_PRINTGRAPH});  // the report alone
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    savePicture(documents[0], "shell_print_report_wide_numbers", 1);
    int stations = 0;
    for (const std::vector<PageWord>& words : pdfRows(documents[0], 1)) {
        for (std::size_t k = 1; k < words.size(); ++k)
            EXPECT_LT(words[k - 1].xMax, words[k].xMin)
                << words[k - 1].text << " runs into " << words[k].text;
        if (!isStationRow(words)) continue;
        ++stations;
        // No., East, North, Station, Sensor, Elev., Data, Synth., Regnl, Diff.
        ASSERT_EQ(words.size(), 10u) << "station " << words[0].text;
        const int i = std::stoi(words[0].text);
        EXPECT_EQ(std::stod(words[1].text), 32499000.0 + 100.0 * (i - 1)) << words[1].text;
        EXPECT_EQ(std::stod(words[2].text), 7654321.0) << words[2].text;
        EXPECT_LT(std::stod(words[6].text), -979810.0) << words[6].text;
        EXPECT_EQ(std::stod(words[8].text), -979800.0) << words[8].text;
    }
    EXPECT_EQ(stations, 21);
}

// The station table prints each number rounded at the last digit it shows,
// with no digit the value does not hold, and a small reading in its own
// digits: 1.999 is 2. on paper, not 1.99, and 0.0004 is not printed as 0.0.
TEST_F(PrintTest, TheStationTableRoundsTheNumbersItPrints) {
    writeProfiles("BASIN", {[](model::ProfileLine& p) {
                      makeProfile(p, "Round Line", 6, 2000.0f, twoBodies());
                      for (int k = 1; k <= p.NSTA; ++k) p.DAT(k, 1) = k % 2 ? 1.999f : 0.0004f;
                      views::DATARESCALEPL(p);
                  }});
    bool played = false;
    Script s;
    s.check([&] {
        ASSERT_FALSE(model::syntheticsCurrent(workingProfile()));
        played = true;
    });
    printProfile(s, {IDC_PRINTGRAPH});  // the report alone
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    EXPECT_TRUE(played);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    int stations = 0;
    for (const std::vector<PageWord>& words : pdfRows(documents[0], 1)) {
        if (!isStationRow(words)) continue;
        ++stations;
        // The reading is the row's last column while no synthetics are printed.
        const int i = std::stoi(words[0].text);
        EXPECT_EQ(words.back().text, i % 2 ? "2." : "0.0004") << "station " << i;
    }
    EXPECT_EQ(stations, 6);
}

// The paper, orientation and margins chosen in the page set-up of one Print
// are those the page set-up of the next Print shows, as typed, and OK
// there unchanged prints the same page: selecting the printer again for
// the second Print once put its own landscape page with inch margins back,
// and the margins shown mixed that page with the paper chosen.
TEST_F(PrintTest, TheNextPrintsPageSetUpShowsWhatTheLastOneKept) {
    // The locale's measure decides the dialog's units: millimetres here.
    const char* oldLocale = std::getenv("LC_ALL");
    const std::string kept = oldLocale ? oldLocale : "";
    ::setenv("LC_ALL", "C", 1);
    struct Margin {
        int field;
        const char* text;  // millimetres
        double points;
    };
    const std::vector<Margin> margins = {{win::kMarginLeft, "10.0", 10.0 * 72 / 25.4},
                                         {win::kMarginRight, "15.0", 15.0 * 72 / 25.4},
                                         {win::kMarginTop, "20.0", 20.0 * 72 / 25.4},
                                         {win::kMarginBottom, "12.0", 12.0 * 72 / 25.4}};
    auto paper = std::make_shared<std::string>();
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    s.check([paper] {
        ASSERT_TRUE(pageSetup());
        ASSERT_EQ(win::robot::windowText(win::GetDlgItem(pageSetup(), win::grp4)),
                  "Margins (millimeters)");
        *paper = win::robot::windowText(win::GetDlgItem(pageSetup(), win::kPaperCombo));
    });
    // The other paper of the list, upright, and margins of its own.
    s.chord({win::VK_MENU, 'Z'}).key(win::VK_DOWN);
    s.clickOn([] { return win::GetDlgItem(pageSetup(), win::kPortraitRadio); });
    for (const Margin& m : margins)
        typeInto(s, "Page Setup", m.field, m.text);
    s.check([paper] {
        const std::string chosen =
            win::robot::windowText(win::GetDlgItem(pageSetup(), win::kPaperCombo));
        ASSERT_FALSE(chosen.empty());
        ASSERT_NE(chosen, *paper);
        *paper = chosen;
    });
    s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    // The next Print shows the same, and is confirmed as it stands.
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    s.check([paper, margins] {
        ASSERT_TRUE(pageSetup());
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(pageSetup(), win::kPaperCombo)), *paper);
        EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(pageSetup(), win::kPortraitRadio)).checked,
                  1);
        for (const Margin& m : margins)
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(pageSetup(), m.field)), m.text);
    });
    s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    const int code = run("pelk-gm BASIN.TQM", std::move(s));
    if (oldLocale)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    ASSERT_EQ(code, 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 2u);
    savePicture(documents[1], "shell_print_map_kept_page_setup");
    // The paper chosen, upright, on both.
    const double width = *paper == "Letter" ? 612.0 : 595.3, height = *paper == "Letter" ? 792.0
                                                                                          : 841.9;
    std::vector<std::vector<PageWord>> words;
    for (const fs::path& pdf : documents) {
        const std::vector<PageBox> pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, width, 1.0) << pdf;
        EXPECT_NEAR(pages[0].height, height, 1.0) << pdf;
        words.push_back(pdfWords(pdf));
        // Every word within the margins (a point of rounding allowed).
        ASSERT_GE(words.back().size(), 15u);
        for (const PageWord& w : words.back()) {
            EXPECT_GE(w.xMin, margins[0].points - 1.0) << w.text;
            EXPECT_LE(w.xMax, width - margins[1].points + 1.0) << w.text;
            EXPECT_GE(w.yMin, margins[2].points - 1.0) << w.text;
            EXPECT_LE(w.yMax, height - margins[3].points + 1.0) << w.text;
        }
    }
    // The same page twice, every word in its place.
    expectSameWords(words[0], words[1]);
}

// The orientation and margins confirmed in the page set-up of a Print are
// those the page set-up of the first Print after the next start shows, as
// typed, and OK there prints the page upright within those margins.
TEST_F(PrintTest, ThePageSetUpShowsAtTheNextStartWhatTheLastRunKept) {
    const char* oldLocale = std::getenv("LC_ALL");
    const std::string keptLocale = oldLocale ? oldLocale : "";
    ::setenv("LC_ALL", "C", 1);  // millimetres
    struct Margin {
        int field;
        const char* text;
        double points;
    };
    const std::vector<Margin> margins = {{win::kMarginLeft, "30.0", 30.0 * 72 / 25.4},
                                         {win::kMarginRight, "15.0", 15.0 * 72 / 25.4},
                                         {win::kMarginTop, "20.0", 20.0 * 72 / 25.4},
                                         {win::kMarginBottom, "12.5", 12.5 * 72 / 25.4}};
    const auto print = [](Script& s) {
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(pageSetup()); });
    };
    Script first;
    print(first);
    first.check([] {
        // The printer's own page is landscape: upright is the user's choice.
        ASSERT_EQ(win::robot::stateOf(win::GetDlgItem(pageSetup(), win::kLandscapeRadio)).checked, 1);
    });
    first.clickOn([] { return win::GetDlgItem(pageSetup(), win::kPortraitRadio); });
    for (const Margin& m : margins)
        typeInto(first, "Page Setup", m.field, m.text);
    first.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
    first.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(first, "File", "Exit");
    const int firstCode = run("pelk-gm BASIN.TQM", std::move(first));

    resetAll();
    auto shown = std::make_shared<bool>(false);
    Script next;
    print(next);
    next.check([margins, shown] {
        EXPECT_EQ(win::robot::stateOf(win::GetDlgItem(pageSetup(), win::kPortraitRadio)).checked, 1);
        for (const Margin& m : margins)
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(pageSetup(), m.field)), m.text);
        EXPECT_TRUE(shootDialog(pageSetup(), "page_setup_kept_at_the_next_start"));
        *shown = true;
    });
    next.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDOK); });
    next.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(next, "File", "Exit");
    const int nextCode = run("pelk-gm BASIN.TQM", std::move(next));
    if (oldLocale)
        ::setenv("LC_ALL", keptLocale.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    ASSERT_EQ(firstCode, 0);
    ASSERT_EQ(nextCode, 0);
    EXPECT_TRUE(*shown);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 2u);
    for (const fs::path& pdf : documents) {
        const std::vector<PageBox> pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_LT(pages[0].width, pages[0].height) << pdf << ": not upright";
        const std::vector<PageWord> words = pdfWords(pdf);
        ASSERT_GE(words.size(), 15u);
        for (const PageWord& w : words) {
            EXPECT_GE(w.xMin, margins[0].points - 1.0) << pdf << " " << w.text;
            EXPECT_LE(w.xMax, pages[0].width - margins[1].points + 1.0) << pdf << " " << w.text;
            EXPECT_GE(w.yMin, margins[2].points - 1.0) << pdf << " " << w.text;
            EXPECT_LE(w.yMax, pages[0].height - margins[3].points + 1.0) << pdf << " " << w.text;
        }
    }
}

// A Print given up at any of its dialogs prints nothing and leaves the
// settings file as a run without it writes it, and the database with
// nothing to save: the print selection changed and then cancelled in the
// page set-up once kept its boxes.
TEST_F(PrintTest, APrintGivenUpLeavesTheSettingsAndPrintsNothing) {
    const auto profilePrint = [](Script& s) {
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
        clickField(s, "Print Selection", IDC_PRINTGRAPH);
        clickField(s, "Print Selection", IDC_PRINTREGIONAL);
    };
    // The selection of the next Print is the one the settings hold.
    const auto selectionAsBefore = [](Script& s) {
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Print");
        s.check([] {
            ASSERT_TRUE(dialogTitled("Print Selection"));
            EXPECT_EQ(win::robot::stateOf(field("Print Selection", IDC_PRINTGRAPH)).checked, 1);
            EXPECT_EQ(win::robot::stateOf(field("Print Selection", IDC_PRINTREGIONAL)).checked, 0);
        });
        s.key(win::VK_ESCAPE);
    };
    struct Case {
        const char* name;
        std::function<void(Script&)> steps;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Script&) {}},
        {"page set-up cancelled after the selection",
         [&](Script& s) {
             profilePrint(s);
             clickField(s, "Print Selection", win::IDOK);
             s.check([] { ASSERT_TRUE(pageSetup()); });
             s.clickOn([] { return win::GetDlgItem(pageSetup(), win::kPortraitRadio); });
             s.clickOn([] { return win::GetDlgItem(pageSetup(), win::IDCANCEL); });
             selectionAsBefore(s);
         }},
        {"selection cancelled",
         [&](Script& s) {
             profilePrint(s);
             clickField(s, "Print Selection", win::IDCANCEL);
             selectionAsBefore(s);
         }},
        {"map's page set-up cancelled",
         [](Script& s) {
             s.clickAt([] { return win::robot::centreOf(mainWindow()); });
             clickMenuTitle(s, mainWindow, "File");
             s.clickMenuItem("Print");
             s.check([] { ASSERT_TRUE(pageSetup()); });
             s.clickOn([] { return win::GetDlgItem(pageSetup(), win::kPortraitRadio); });
             typeInto(s, "Page Setup", win::kMarginLeft, "5");
             s.key(win::VK_ESCAPE);
             // The next Print's set-up shows the printer's page as before.
             clickMenuTitle(s, mainWindow, "File");
             s.clickMenuItem("Print");
             s.check([] {
                 ASSERT_TRUE(pageSetup());
                 EXPECT_EQ(
                     win::robot::stateOf(win::GetDlgItem(pageSetup(), win::kLandscapeRadio)).checked,
                     1);
                 EXPECT_NE(win::robot::windowText(win::GetDlgItem(pageSetup(), win::kMarginLeft)),
                           "5.0");
             });
             s.key(win::VK_ESCAPE);
         }},
    };
    std::string settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        c.steps(s);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        chooseMenu(s, "File", "Exit");  // nothing to save
        ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
        EXPECT_TRUE(printed().empty());
        const std::string written = readFile(settingsFile());
        ASSERT_FALSE(written.empty());
        if (settings.empty())
            settings = written;
        else
            EXPECT_EQ(written, settings);
        resetAll();  // the next run starts afresh
    }
}

// Print with every box of the selection unchecked says that nothing was
// chosen and comes back for a choice: the empty choice is not kept. Cancel
// then prints nothing and leaves the selection the settings held; a box
// checked prints what it names.
TEST_F(PrintTest, APrintSelectionWithNothingCheckedSaysSoAndIsNotKept) {
    constexpr const char* kTitle = "Print Selection";
    const auto openPrint = [](Script& s) {
        clickMenuTitle(s, profileFrame, "File");
        s.clickMenuItem("Print");
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    };
    const auto checked = [](int box) { return win::robot::stateOf(field(kTitle, box)).checked; };
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        files::ViewSettings& v = files::viewSettings();
        v.LPGRAPH = true;
        v.LPDATA = v.LPREG = v.LPBODS = false;
    });
    openPrint(s);
    clickField(s, kTitle, IDC_PRINTGRAPH);
    clickField(s, kTitle, win::IDOK);
    closeMessage(s, "print_selection_nothing_chosen");
    s.check([=] {
        EXPECT_EQ(lastMessage(), "Nothing was chosen to print: please check what to print.");
        ASSERT_TRUE(dialogTitled(kTitle));
        for (const int box : {IDC_PRINTGRAPH, IDC_PRINTDATA, IDC_PRINTREGIONAL, IDC_PRINTBODIES})
            EXPECT_EQ(checked(box), 0) << box;
        EXPECT_TRUE(files::viewSettings().LPGRAPH);
        ++*played;
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([=, this] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_TRUE(printed().empty());
        EXPECT_TRUE(files::viewSettings().LPGRAPH);
        ++*played;
    });
    openPrint(s);
    s.check([=] {
        EXPECT_EQ(checked(IDC_PRINTGRAPH), 1);
        ++*played;
    });
    clickField(s, kTitle, IDC_PRINTGRAPH);
    clickField(s, kTitle, win::IDOK);
    closeMessage(s, "");
    clickField(s, kTitle, IDC_PRINTDATA);
    clickField(s, kTitle, win::IDOK);
    s.check([] { ASSERT_TRUE(pageSetup()); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");  // nothing to save
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
    // The station table alone.
    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_NE(pdfText(documents[0], 1).find("Station"), std::string::npos);
}

// A print job bears the name of what it prints: the map's the database's,
// the profile's the profile's; so a job kept in the print folder (or one
// the print system lists) is found by what it holds, not by its time alone.
TEST_F(PrintTest, APrintJobIsNamedAfterTheMapOrTheProfileItPrints) {
    Script s;
    printMap(s);
    printProfile(s, {});
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> jobs = printed();
    ASSERT_EQ(jobs.size(), 2u);
    const std::string map = jobs[0].filename().string(), profile = jobs[1].filename().string();
    EXPECT_TRUE(map.starts_with("BASIN_map-")) << map;
    EXPECT_TRUE(profile.starts_with("L3-Gravity-")) << profile;
}

// A print folder named relative to the folder the program was started in
// (PELK_PRINT_DIR=prints) is that folder's "prints" for the whole run: the
// map printed after the settings made the folder of the last run current
// lands there, not in a "prints" of the folder remembered.
TEST_F(PrintTest, ARelativePrintFolderIsTheOneOfTheFolderStartedIn) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    rememberFolder(elsewhere);
    ::setenv("PELK_PRINT_DIR", "prints", 1);
    bool played = false;
    Script s;
    s.check([&] {
        EXPECT_EQ(fs::current_path(), elsewhere);
        played = true;
    });
    printMap(s);
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    EXPECT_TRUE(played);
    EXPECT_EQ(printed().size(), 1u);
    EXPECT_FALSE(fs::exists(elsewhere / "prints"));
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// A station without a reading (a blank of the file it came from) is printed
// as the data editor shows it, its cells empty: its data and difference
// printed the missing mark as a reading of 1E+20 and a difference of
// -1E+20, and a regional section printed the mark for a regional not given
// there. The stations around it print their numbers (the guard).
TEST_F(PrintTest, AStationWithoutAReadingPrintsNoNumberForIt) {
    writeProfiles("BASIN", {[](model::ProfileLine& p) {
                      makeProfile(p, "Gap Line", 5, 2000.0f, twoBodies());
                      p.DAT(3, 1) = base::kMissingValue;
                      views::DATARESCALEPL(p);
                  }});
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        ASSERT_EQ(w.DAT(3, 1), base::kMissingValue);
    });
    printProfile(s, {IDC_PRINTGRAPH});  // the station table alone
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    const std::string text = pdfText(documents[0]);
    EXPECT_EQ(text.find("E+20"), std::string::npos) << text;
    EXPECT_EQ(text.find("E+2"), std::string::npos) << text;
    // Rows: number, east, north, station, elevation, data, synthetic, diff.
    const auto rows = numberedRows(text);
    ASSERT_EQ(rows.size(), 5u) << text;
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].size(), k == 2 ? 6u : 8u) << text;
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// A printed number read back: its value and half its last digit's place,
// what rounding to the digits printed may take away.
struct ReadBack {
    double value = 0, half = 0;
};
std::optional<ReadBack> readBack(const std::string& word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') return std::nullopt;
    const std::size_t point = word.find('.'), e = word.find_first_of("eE");
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(std::min(e, word.size()) - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(word.c_str() + e + 1);
    return ReadBack{v, 0.5 * std::pow(10.0, exponent - decimals)};
}

// The widest station table (sensor, synthetics and regional: nine columns)
// puts the difference last, near the page's right edge, where the page cuts
// text by whole characters: -0.0849387 was printed as -0.084. Each
// difference is printed whole, rounded at its last digit, clear of the
// regional beside it.
TEST_F(PrintTest, TheWidestTablesLastColumnPrintsItsNumbersWhole) {
    static constexpr std::array<float, 8> kDiffs{-0.0849387f, -0.00812345f, 0.0849387f,
                                                 -0.198f,     -0.000321f,   -0.0000298907f,
                                                 -123456.7f,  1234.56f};
    writeProfiles("BASIN", {[](model::ProfileLine& p) {
                      makeProfile(p, "Wide Line", static_cast<int>(kDiffs.size()), 2000.0f,
                                  twoBodies());
                      p.IELEV = 3;
                      p.NREG = 1;
                      p.YREG[0] = 0.5f;
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                  }});
    auto diffs = std::make_shared<std::vector<double>>();
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    // Readings that leave the differences of the table above.
    s.check([] {
        model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (std::size_t k = 0; k < kDiffs.size(); ++k) {
            const int i = static_cast<int>(k) + 1;
            w.DAT(i, 1) = w.SYN(i, 1) - kDiffs[k];
        }
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([diffs] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (int i = 1; i <= w.NSTA; ++i) diffs->push_back(w.SYN(i, 1) - w.DAT(i, 1));
    });
    printProfile(s, {IDC_PRINTGRAPH});  // the report alone
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    ASSERT_EQ(diffs->size(), kDiffs.size());

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    int stations = 0;
    for (const std::vector<PageWord>& words : pdfRows(documents[0], 1)) {
        if (!isStationRow(words)) continue;
        ++stations;
        std::string row;
        for (const PageWord& w : words) row += " " + w.text;
        // No., East, North, Station, Sensor, Elev., Data, Synth., Regnl, Diff.
        ASSERT_EQ(words.size(), 10u) << row;
        EXPECT_LT(words[8].xMax, words[9].xMin) << words[8].text << " runs into " << words[9].text;
        const int i = std::stoi(words[0].text);
        ASSERT_TRUE(i >= 1 && i <= static_cast<int>(diffs->size())) << i;
        const double want = (*diffs)[static_cast<std::size_t>(i - 1)];
        const auto shown = readBack(words[9].text);
        ASSERT_TRUE(shown) << words[9].text;
        EXPECT_LE(std::fabs(shown->value - want), shown->half + 1e-6 * std::fabs(want))
            << "station " << i << " prints " << words[9].text << " for " << want;
    }
    EXPECT_EQ(stations, static_cast<int>(kDiffs.size()));
}

// A profile of two components prints the second's readings as well, in a
// table of its own under its title, each station's reading and mask as the
// profile holds them: the report once printed the first component only.
TEST_F(PrintTest, TheReportPrintsTheSecondComponentsReadingsInATableOfTheirOwn) {
    writeTwoComponentRidge("BASIN");
    Script s;
    s.check([] { workingProfile().MASK(3, 2) = true; });
    printProfile(s, {IDC_PRINTGRAPH});  // the report alone
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    const std::vector<fs::path> documents = printed();
    ASSERT_EQ(documents.size(), 1u);
    savePicture(documents[0], "shell_print_second_component",
                static_cast<int>(pdfPages(documents[0]).size()));
    const std::string text = pdfText(documents[0]);
    // Each table says what it holds and in what unit.
    const std::size_t first = text.find("Gravity Data (mgal)");
    const std::size_t title = text.find("Magnetics Data (nT)");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(title, std::string::npos) << text;
    EXPECT_EQ(numberedRows(text.substr(0, first)).size(), 0u) << "a row before its table's title";
    EXPECT_EQ(numberedRows(text.substr(first, title - first)).size(), 41u)
        << "the first component's table";
    // Rows: number, east, north, station, elevation, data (and its mask).
    const auto rows = numberedRows(text.substr(title));
    ASSERT_EQ(rows.size(), 41u) << text.substr(title);
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 6u);
        const int k = std::stoi(row[0]);
        const float want = secondComponent(k);
        const auto shown = readBack(row[5].ends_with("*") ? row[5].substr(0, row[5].size() - 1) : row[5]);
        ASSERT_TRUE(shown) << row[5];
        EXPECT_LE(std::fabs(shown->value - want), shown->half + 1e-6 * std::fabs(want))
            << "station " << k << " prints " << row[5] << " for " << want;
        const bool marked = row.size() > 6 || row[5].ends_with("*");
        EXPECT_EQ(marked, k == 3) << "station " << k;
    }
}

}  // namespace
}  // namespace shell::test
