// Drawing exports from the File menus, each file opened by a reader that is
// not ours, with its exit status and what the drawing holds: ezdxf for DXF,
// libwmf for WMF, ghostscript for EPS, xmllint and rsvg-convert for SVG,
// hp2xx for HP-GL and HP-GL/2. LibreOffice Impress reads CGM, but refuses
// a picture with turned text (a character orientation turned from the
// upright), which the windows' axis titles are, so CGM goes through a strict
// element walker here (tests/toolkit opens a CGM without turned text in
// LibreOffice), and HP-GL/2 through a reader of its command grammar as well.

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <cmath>
#include <set>
#include <sstream>

#include "../toolkit/cgm_test_support.h"
#include "../toolkit/hpgl2_reader.h"
#include "../toolkit/ink_support.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"
#include "survey_fixture.h"
#include "toolkit/output/image_file_identify.h"

namespace shell::test {
namespace {

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// How often a word occurs in a text.
std::size_t countOf(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST_F(ProgramTest, DrawingsExportedFromTheMenusOpenInIndependentReaders) {
    writeDatabase("SITE");
    writeFile(dir_ / "old.cgm", "old contents");
    Script s;
    exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file", "map.dxf");
    exportFrom(s, mainWindow, "CGM Graphics File", "CGM graphics file", "old.cgm", true);
    exportFrom(s, profileFrame, "WMF Graphics File", "WMF graphics file", "profile.wmf");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    // DXF: ezdxf reads the map without complaint: its frame, stations and
    // stroked texts as lines on layers the file declares, over the map's
    // extent.
    const std::string reader =
        "import sys, ezdxf\n"
        "from ezdxf import bbox\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "kinds = [e.dxftype() for e in msp]\n"
        "layers = sorted({e.dxf.layer for e in msp})\n"
        "box = bbox.extents(msp)\n"
        "print('lines', kinds.count('LINE'))\n"
        "print('declared', int(all(doc.layers.has_entry(l) for l in layers)))\n"
        "print('texts', '|'.join(e.dxf.text for e in msp if e.dxftype() == 'TEXT'))\n"
        "print('extent', round(box.size.x, 3), round(box.size.y, 3))\n";
    writeFile(dir_ / "read.py", reader);
    std::string dxf;
    ASSERT_EQ(readerStatus("/usr/bin/python3 '" + (dir_ / "read.py").string() + "' '" +
                               (dir_ / "map.dxf").string() + "'",
                           dxf),
              0)
        << dxf;
    std::istringstream summary(dxf);
    std::string word;
    int lines = 0, declared = 0;
    double width = 0, height = 0;
    summary >> word >> lines >> word >> declared;
    EXPECT_GT(lines, 20) << dxf;
    EXPECT_EQ(declared, 1) << dxf;
    EXPECT_NE(dxf.find("\nextent "), std::string::npos) << dxf;
    std::istringstream(dxf.substr(dxf.find("\nextent ") + 8)) >> width >> height;
    EXPECT_GT(height, 0.0) << dxf;
    EXPECT_GT(width, 2 * height) << dxf;  // the map window's proportions

    // CGM: the old file replaced by one whole metafile with polylines.
    const std::vector<tk::DecodedElement> cgm = tk::decodeCgm(readFile(dir_ / "old.cgm"));
    ASSERT_GT(cgm.size(), 4u);
    EXPECT_EQ(cgm.front().cls * 100 + cgm.front().id, 1);    // BEGIN METAFILE
    EXPECT_EQ(cgm.back().cls * 100 + cgm.back().id, 2);      // END METAFILE
    EXPECT_TRUE(std::any_of(cgm.begin(), cgm.end(),
                            [](const tk::DecodedElement& e) { return e.cls == 4 && e.id == 1; }));

    // WMF of the profile window: libwmf converts it without complaint into a
    // picture of the profile's lines and labels.
    const fs::path svg = dir_ / "profile.svg";
    std::string converted;
    EXPECT_EQ(readerStatus("wmf2svg -o '" + svg.string() + "' '" + (dir_ / "profile.wmf").string() + "'",
                           converted),
              0)
        << converted;
    const std::string picture = readFile(svg);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_GT(countOf(picture, "<line") + countOf(picture, "<polyline") + countOf(picture, "<path"), 20)
        << picture.substr(0, 400);
    // The axis titles and the distances 0 to 200 of the profile's axis.
    const std::string labels = textOf(picture);
    EXPECT_NE(labels.find("ProfileDistance("), std::string::npos) << labels;
    EXPECT_NE(labels.find("Elevation("), std::string::npos) << labels;
    EXPECT_NE(labels.find("050100150200"), std::string::npos) << labels;
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// The map of a start without a database, exported in each drawing format:
// nothing is drawn, and every file is whole all the same, as its reader
// takes it.
TEST_F(ProgramTest, TheDrawingsOfAnEmptyMapAreWholeFiles) {
    struct Export {
        const char *item, *title, *file;
        std::string reader;  // empty: read here
    };
    const Export exports[] = {
        {"CGM Graphics File", "CGM graphics file", "empty.cgm", ""},
        {"EPS Graphics File", "EPS graphics file", "empty.eps",
         "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage "},
        {"SVG Graphics File", "SVG graphics file", "empty.svg", "xmllint --noout "},
        {"DXF Graphics File", "DXF graphics file", "empty.dxf",
         "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' "},
        // libwmf draws no picture of nothing: the records are walked.
        {"WMF Graphics File", "WMF graphics file", "empty.wmf",
         "/usr/bin/python3 '" + (dir_ / "wmf.py").string() + "' "},
        {"HP-GL Plot File", "HP-GL plot file", "empty.plt", "timeout 600 hp2xx -q -m pbm -f /dev/null "},
        {"HP-GL/2 Plot File", "HP-GL/2 plot file", "empty2.plt", ""},
    };
    // A placeable metafile's header, then records up to the end record,
    // which ends the file.
    std::ofstream(dir_ / "wmf.py")
        << "import struct, sys\n"
           "b = open(sys.argv[1], 'rb').read()\n"
           "o = 22 if b[:4] == b'\\xd7\\xcd\\xc6\\x9a' else 0\n"
           "kind, words, version, size = struct.unpack('<HHHI', b[o:o + 10])\n"
           "assert words == 9 and 2 * size == len(b) - o, 'header'\n"
           "p = o + 18\n"
           "while True:\n"
           "    n, f = struct.unpack('<IH', b[p:p + 6])\n"
           "    assert n >= 3, 'record'\n"
           "    p += 2 * n\n"
           "    if f == 0: break\n"
           "assert p == len(b), 'after the end record'\n";
    Script s;
    s.check([] { ASSERT_EQ(database().NPROF, 0); });
    for (const Export& e : exports) exportFrom(s, mainWindow, e.item, e.title, e.file);
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
    for (const Export& e : exports) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(fs::exists(dir_ / e.file));
        if (e.reader.empty()) continue;
        std::string said;
        EXPECT_EQ(readerStatus(e.reader + ("'" + (dir_ / e.file).string() + "'"), said), 0) << said;
    }
    // CGM: the one picture is begun and ended within the metafile.
    std::vector<int> delimiters;
    for (const tk::DecodedElement& e : tk::decodeCgm(readFile(dir_ / "empty.cgm")))
        if (e.cls == 0) delimiters.push_back(e.id);
    EXPECT_EQ(delimiters, (std::vector<int>{1, 3, 4, 5, 2}));
    // HP-GL/2: the grammar holds, back in the printer language at the end.
    const tk::test::Hpgl2Reader plot(readFile(dir_ / "empty2.plt"));
    EXPECT_EQ(plot.faults, std::vector<std::string>{});
}

// Colour 7 is the ink of the drawing: readers draw it black on white paper
// (ezdxf's drawing add-on, LibreOffice Draw). The profile window's white
// panels (the data graph, the band above the topography) stay white there.
TEST_F(ProgramTest, TheWhiteAreasOfADxfDrawingStayWhiteOnPaper) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, profileFrame, "DXF Graphics File", "DXF graphics file", "profile.dxf");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    // The area of the filled shapes by the colour a reader puts on paper.
    writeFile(
        dir_ / "paper.py",
        "import sys, ezdxf\n"
        "from ezdxf import colors\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "area = {'white': 0.0, 'black': 0.0, 'other': 0.0}\n"
        "for e in doc.modelspace().query('SOLID'):\n"
        "    if e.dxf.hasattr('true_color'):\n"
        "        rgb = colors.int2rgb(e.dxf.true_color)\n"
        "    else:\n"
        "        rgb = (0, 0, 0) if e.dxf.color == 7 else colors.aci2rgb(e.dxf.color)\n"
        "    p = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx3, e.dxf.vtx2]\n"
        "    a = abs(sum(p[i][0] * p[i - 1][1] - p[i - 1][0] * p[i][1] for i in range(4))) / 2\n"
        "    key = 'white' if rgb == (255, 255, 255) else 'black' if rgb == (0, 0, 0) else "
        "'other'\n"
        "    area[key] += a\n"
        "print(area['white'], area['black'], area['other'])\n");
    std::string output;
    ASSERT_EQ(readerStatus("/usr/bin/python3 '" + (dir_ / "paper.py").string() + "' '" +
                               (dir_ / "profile.dxf").string() + "'",
                           output),
              0)
        << output;
    double white = 0, black = 0, other = 0;
    std::istringstream(output) >> white >> black >> other;
    // Square inches of the 10.5 by 7.5 inch page: the panels cover a good
    // part of it, what is black there is no more than marks and labels.
    EXPECT_GT(white, 10.0) << output;
    EXPECT_LT(black, 1.0) << output;

    // LibreOffice Draw, where it is installed, draws the same page: next to
    // nothing of the drawing is black (no channel brighter than a quarter).
    // A profile of its own keeps it apart from other tests running it.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) return;
    ASSERT_EQ(
        readerStatus("timeout 600 soffice -env:UserInstallation=file://" + dir_.string() +
                         "/office --headless --convert-to png --outdir '" + dir_.string() +
                         "' '" + (dir_ / "profile.dxf").string() + "' >/dev/null 2>&1",
                     output),
        0)
        << output;
    fs::copy_file(dir_ / "profile.png",
                  fs::path(PELK_SCREENSHOT_DIR) / "shell_export_dxf_libreoffice.png",
                  fs::copy_options::overwrite_existing);
    const std::string dark =
        commandOutput("convert '" + (dir_ / "profile.png").string() +
                      "' -trim -separate -evaluate-sequence max -threshold 25% "
                      "-format '%[fx:1-mean]' info: 2>&1");
    EXPECT_LT(std::stod(dark), 0.02) << dark;
}

TEST_F(ProgramTest, VectorDrawingsExportedFromTheMenusOpenInTheirReaders) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "EPS Graphics File", "EPS graphics file", "map.eps");
    exportFrom(s, mainWindow, "SVG Graphics File", "SVG graphics file", "map.svg");
    exportFrom(s, profileFrame, "HP-GL Plot File", "HP-GL plot file", "profile.plt");
    exportFrom(s, profileFrame, "HP-GL/2 Plot File", "HP-GL/2 plot file", "profile2.plt");
    s.check([] {
        fs::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_vector_exports.png"));
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const fs::path shots = PELK_SCREENSHOT_DIR;
    std::string output;

    // EPS: one picture with the map window's proportions, which ghostscript
    // renders without a word.
    const std::string eps = readFile(dir_ / "map.eps");
    ASSERT_TRUE(eps.starts_with("%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 ")) << eps.substr(0, 60);
    EXPECT_EQ(readerStatus("gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -r48 -sDEVICE=png16m "
                           "-sOutputFile='" + (shots / "shell_export_eps.png").string() + "' '" +
                           (dir_ / "map.eps").string() + "'",
                           output),
              0);
    EXPECT_EQ(output, "");
    EXPECT_NE(eps.find(" l\r\n"), std::string::npos);
    const std::vector<double> epsInk = tk::test::inkByQuarter(shots / "shell_export_eps.png");
    ASSERT_EQ(epsInk.size(), 4u);
    EXPECT_GT(epsInk[0] + epsInk[1] + epsInk[2] + epsInk[3], 0.01);
    // Its texts as ghostscript reads them: the map's title and axis title.
    EXPECT_EQ(readerStatus("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- '" +
                               (dir_ / "map.eps").string() + "'",
                           output),
              0);
    std::erase_if(output, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    EXPECT_NE(output.find("SITE"), std::string::npos) << output;
    EXPECT_NE(output.find("Easting(m)"), std::string::npos) << output;

    // SVG: well formed, and rendered.
    EXPECT_EQ(readerStatus("xmllint --noout '" + (dir_ / "map.svg").string() + "'", output), 0)
        << output;
    EXPECT_EQ(readerStatus("rsvg-convert -b white -o '" + (shots / "shell_export_svg.png").string() +
                           "' '" + (dir_ / "map.svg").string() + "'",
                           output),
              0)
        << output;
    EXPECT_NE(readFile(dir_ / "map.svg").find("<line "), std::string::npos);
    const std::string mapTexts = textOf(readFile(dir_ / "map.svg"));
    for (const char* text : {"SITE", "Northing(m)", "Easting(m)", "50150250350"})
        EXPECT_NE(mapTexts.find(text), std::string::npos) << text << " in " << mapTexts;

    // HP-GL and HP-GL/2 of the profile window: hp2xx reads both without
    // complaint and draws the whole profile, not only its labels.
    for (const char* plot : {"profile.plt", "profile2.plt"}) {
        SCOPED_TRACE(plot);
        const fs::path png = shots / ("shell_export_" + std::string(plot) + ".png");
        EXPECT_EQ(readerStatus("timeout 600 hp2xx -q -m png -c 12345671 -f '" + png.string() + "' '" +
                                   (dir_ / plot).string() + "'",
                               output),
                  0);
        EXPECT_EQ(output, "");
        // The profile's axes, curves and fills come to more than half a per
        // cent of the page (the two-pen HP-GL/2 device leaves a white fill
        // without ink, as the paper shows it); its labels alone to a few
        // hundredths of one.
        const std::vector<double> ink = tk::test::inkByQuarter(png);
        ASSERT_EQ(ink.size(), 4u);
        EXPECT_GT((ink[0] + ink[1] + ink[2] + ink[3]) / 4, 0.005);
    }

    // HP-GL/2: the grammar holds and the file is one page for a printer.
    const tk::test::Hpgl2Reader reader(readFile(dir_ / "profile2.plt"));
    EXPECT_EQ(reader.faults, std::vector<std::string>{});
    EXPECT_EQ(reader.pages, 1);
    const auto m = reader.mnemonics();
    EXPECT_GT(std::count(m.begin(), m.end(), "PD"), 20);
    tk::ImageFileInfo info;
    tk::ImageFileIdentify((dir_ / "profile2.plt").string(), info, 6);
    EXPECT_EQ(info[1], tk::ImageHpgl2);
    EXPECT_EQ(info[6], 1);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// The profile window's axis title, the lowest line of its picture, read
// as each reader draws a vector export at the window's size: its letters
// stand as tall as the window shows them (the SVG's once stood at little
// more than half that height, its characters sized by their width alone).
TEST_F(EditingTest, TheLettersOfAVectorDrawingStandAsTallAsOnTheScreen) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    exportFrom(s, profileFrame, "EPS Graphics File", "EPS graphics file", "profile.eps");
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", "profile.svg");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    // The ink's width and height in the bottom 8 per cent of a picture.
    const auto lowestLine = [](const fs::path& png) {
        std::istringstream size(commandOutput(
            "convert '" + png.string() + "' -flatten -gravity south -crop 100%x8%+0+0 +repage "
            "-colorspace gray -threshold 99% -trim -format '%w %h' info: 2>&1"));
        int w = 0, h = 0;
        size >> w >> h;
        return std::pair{w, h};
    };
    const auto [windowWidth, windowHeight] = lowestLine(dir_ / "profile.png");
    ASSERT_GT(windowHeight, 6);
    ASSERT_LT(windowHeight, 40);
    // Both drawn at 96 pixels an inch, the window's size on the screen.
    const struct {
        const char* file;
        std::string draw;
    } readers[] = {
        {"profile.eps", "gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -r96 -sDEVICE=png16m "
                        "-sOutputFile='" + (dir_ / "eps.png").string() + "' "},
        {"profile.svg", "rsvg-convert -b white -z 1.3333 -o '" + (dir_ / "svg.png").string() + "' "},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.file);
        std::string said;
        ASSERT_EQ(readerStatus(r.draw + "'" + (dir_ / r.file).string() + "'", said), 0) << said;
        const fs::path drawn = dir_ / (std::string(r.file).substr(8) + ".png");
        const auto [width, height] = lowestLine(drawn);
        EXPECT_GT(width, windowWidth / 2);
        EXPECT_NEAR(height, windowHeight, 0.25 * windowHeight);
    }
}

// A picture's ink (every pixel that is not white), cut to what is drawn,
// turned by TURN degrees and scaled to WIDTH x HEIGHT pixels: rows of 0 and 1.
using InkMask = std::vector<std::vector<char>>;

InkMask inkMask(const fs::path& png, int turn, int width, int height) {
    std::istringstream pbm(commandOutput(
        "convert '" + png.string() + "' -flatten -rotate " + std::to_string(turn) +
        " -colorspace gray -threshold 99% -trim +repage -resize " + std::to_string(width) + "x" +
        std::to_string(height) + "! -threshold 50% -compress none pbm:- 2>/dev/null"));
    std::string magic;
    int w = 0, h = 0;
    pbm >> magic >> w >> h;
    InkMask mask(static_cast<std::size_t>(h), std::vector<char>(static_cast<std::size_t>(w)));
    for (auto& row : mask)
        for (char& c : row)
            pbm >> c;
    if (magic != "P1" || !pbm) return {};
    for (auto& row : mask)
        for (char& c : row)
            c = c == '1';
    return mask;
}

// The aspect of a picture's drawing (width / height) once turned.
double drawnAspect(const fs::path& png, int turn) {
    std::istringstream size(
        commandOutput("convert '" + png.string() + "' -flatten -rotate " + std::to_string(turn) +
                      " -colorspace gray -threshold 99% -trim -format '%w %h' info:"));
    double w = 0, h = 0;
    size >> w >> h;
    return h > 0 ? w / h : 0;
}

// The share of A's ink that lies within R pixels of B's ink.
double inkNear(const InkMask& a, const InkMask& b, int r) {
    long ink = 0, near = 0;
    const int h = static_cast<int>(a.size()), w = h > 0 ? static_cast<int>(a[0].size()) : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!a[y][x]) continue;
            ++ink;
            bool found = false;
            for (int dy = -r; dy <= r && !found; ++dy)
                for (int dx = -r; dx <= r && !found; ++dx) {
                    const int v = y + dy, u = x + dx;
                    found = v >= 0 && v < h && u >= 0 && u < w && b[v][u];
                }
            near += found;
        }
    return ink > 0 ? static_cast<double>(near) / static_cast<double>(ink) : 0.0;
}

// hp2xx draws DIR's map.plt and profile.plt (kept as screenshots named
// after PREFIX) with the proportions of the window's PNG export and its ink
// where the window has ink; FOR_EACH then looks at each plot's text.
void expectHp2xxDrawsAsTheWindows(const fs::path& dir, const std::string& prefix,
                                  const std::function<void(const fs::path&)>& forEach = {}) {
    for (const char* name : {"map", "profile"}) {
        SCOPED_TRACE(name);
        const fs::path plot = dir / (std::string(name) + ".plt"),
                       window = dir / (std::string(name) + ".png");
        const fs::path drawn = fs::path(PELK_SCREENSHOT_DIR) / (prefix + name + ".png");
        std::string output;
        ASSERT_EQ(readerStatus("timeout 600 hp2xx -q -m png -d 300 -f '" + drawn.string() + "' '" +
                                   plot.string() + "'",
                               output),
                  0)
            << output;
        // A printer's page turned by 90 degrees comes back upright.
        const int turn = readFile(plot).find("RO90") != std::string::npos ? 90 : 0;
        const double aspect = drawnAspect(window, 0);
        EXPECT_NEAR(drawnAspect(drawn, turn), aspect, 0.05 * aspect);
        const int width = 300, height = static_cast<int>(300 / aspect);
        const InkMask picture = inkMask(drawn, turn, width, height),
                      screen = inkMask(window, 0, width, height);
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(height));
        ASSERT_EQ(screen.size(), static_cast<std::size_t>(height));
        // Lines and fills meet; the texts are hp2xx's own characters.
        EXPECT_GT(inkNear(picture, screen, 3), 0.8);
        EXPECT_GT(inkNear(screen, picture, 3), 0.8);
        if (forEach) forEach(plot);
    }
}

// hp2xx draws the HP-GL/2 exports as the window shows them: the map's
// frame, lines and texts, the profile's section fills in the pens' colours
// (a colour device: hp2xx cannot draw the raster fill patterns of the
// LaserJets), where the PNG export of the same window has them.
TEST_F(ProgramTest, Hp2xxDrawsTheHpgl2ExportsWhereTheWindowShowsTheDrawing) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "HP-GL/2 Plot File", "HP-GL/2 plot file", "map.plt");
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    s.check([] { tk::toolkitState().PrinterColourMode = 4; });  // the DesignJet
    exportFrom(s, profileFrame, "HP-GL/2 Plot File", "HP-GL/2 plot file", "profile.plt");
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    expectHp2xxDrawsAsTheWindows(dir_, "shell_hp2xx_");
    // The characters of a label come one by one, each where the window
    // shows it: no two stand at one point (the axis numbers are right-
    // justified).
    const tk::test::Hpgl2Reader map(readFile(dir_ / "map.plt"));
    std::string at, previous;
    int labels = 0, stacked = 0;
    for (const tk::test::Instruction& i : map.instructions) {
        if (i.mnemonic == "PU") at = i.parameters;
        if (i.mnemonic != "LB") continue;
        ++labels;
        stacked += at == previous;
        previous = at;
    }
    EXPECT_GT(labels, 20);
    EXPECT_EQ(stacked, 0);
}

// The default HP-GL/2 printer, a two-pen LaserJet: hp2xx draws each window's
// export where the window shows its drawing (every colour the window fills
// with, the ramp the section's colours are defined from each time it is
// drawn, fills with pen 1, white with none), and its pens are as wide as the
// view's line width asks, in tenths of a point, in millimetres.
TEST_F(ProgramTest, TheDefaultHpgl2PrinterDrawsEachWindowAsItShowsIt) {
    writeDatabase("SITE");
    auto lineWidth = std::make_shared<int>(0);
    Script s;
    s.check([lineWidth] { *lineWidth = files::viewSettings().LineWidth; });
    exportFrom(s, mainWindow, "HP-GL/2 Plot File", "HP-GL/2 plot file", "map.plt");
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    exportFrom(s, profileFrame, "HP-GL/2 Plot File", "HP-GL/2 plot file", "profile.plt");
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    ASSERT_GT(*lineWidth, 0);
    // A line of w pixels on the 96-dots-an-inch screen is w * 72 / 96
    // points, to the nearest tenth: the view's width and the grids' single
    // pixel. The driver starts at half a point.
    const auto millimetres = [](double points) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", std::round(points * 10.0) / 10.0 * 25.4 / 72.0);
        return std::string(text);
    };
    const std::set<std::string> asked = {millimetres(0.5), millimetres(1 * 72.0 / 96.0),
                                         millimetres(*lineWidth * 72.0 / 96.0)};
    expectHp2xxDrawsAsTheWindows(dir_, "shell_hp2xx_laser_", [&asked](const fs::path& plot) {
        const tk::test::Hpgl2Reader reader(readFile(plot));
        EXPECT_EQ(reader.faults, std::vector<std::string>{});
        std::set<std::string> widths;
        for (const tk::test::Instruction& i : reader.instructions)
            if (i.mnemonic == "PW") widths.insert(i.parameters.substr(0, i.parameters.find_first_of("\r\n; ")));
        EXPECT_EQ(widths, asked);
    });
}

// The pen plotter's HP-GL of each window, drawn by hp2xx, has the window's
// proportions and its lines where the window's PNG has them.
TEST_F(ProgramTest, Hp2xxDrawsTheHpglExportsWhereTheWindowShowsTheDrawing) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "HP-GL Plot File", "HP-GL plot file", "map.plt");
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    exportFrom(s, profileFrame, "HP-GL Plot File", "HP-GL plot file", "profile.plt");
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    // Its instructions follow the command grammar.
    expectHp2xxDrawsAsTheWindows(dir_, "shell_hp2xx_pen_", [](const fs::path& plot) {
        EXPECT_EQ(tk::test::Hpgl2Reader(readFile(plot)).faults, std::vector<std::string>{});
    });
}

// A plot file of the profile window stands as the window stands: hp2xx,
// which draws the plotter's paper as it lies, draws the HP-GL export and
// the HP-GL/2 export of the large-format plotter with the window's
// proportions, not turned on their side.
TEST_F(ProgramTest, ThePlotFilesOfAWindowStandAsTheWindowStands) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    exportFrom(s, profileFrame, "HP-GL Plot File", "HP-GL plot file", "pen.plt");
    s.check([] { tk::toolkitState().PrinterColourMode = 4; });  // the DesignJet
    exportFrom(s, profileFrame, "HP-GL/2 Plot File", "HP-GL/2 plot file", "jet.plt");
    s.check([] { tk::toolkitState().PrinterColourMode = 1; });  // a LaserJet
    exportFrom(s, profileFrame, "HP-GL/2 Plot File", "HP-GL/2 plot file", "laser.plt");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const double window = drawnAspect(dir_ / "profile.png", 0);
    ASSERT_GT(window, 1.2) << "the window lies across";
    for (const char* plot : {"pen", "jet", "laser"}) {
        SCOPED_TRACE(plot);
        const fs::path drawn = fs::path(PELK_SCREENSHOT_DIR) / ("shell_plot_stands_" + std::string(plot) + ".png");
        std::string output;
        ASSERT_EQ(readerStatus("timeout 600 hp2xx -q -m png -d 75 -f '" + drawn.string() + "' '" +
                                   (dir_ / (std::string(plot) + ".plt")).string() + "'",
                               output),
                  0)
            << output;
        EXPECT_NEAR(drawnAspect(drawn, 0), window, 0.05 * window);
    }
}

// The numbers of the text file's lines that have at least COLUMNS words, by
// line: the station rows of an exported file.
std::vector<std::vector<double>> numberRows(const fs::path& file, std::size_t columns) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(readFile(file));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<double> row;
        double v = 0.0;
        while (words >> v) row.push_back(v);
        if (words.eof() && row.size() >= columns) rows.push_back(row);
    }
    return rows;
}

TEST_F(ProgramTest, TheProfilesTextExportsHoldItsStationsAndItsRegionalComesBackIn) {
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    Script s;
    exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "data.dat");
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem("ASCII Synthetics File");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "0");
    clickField(s, "Get Floating Point Number", win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("synthetics.dat").key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    exportFrom(s, profileFrame, "Profile to XYZ format", "XYZ Data File", "line.xyz");
    exportFrom(s, profileFrame, "Regional Data", "Flat ASCII Data File", "regional.dat");
    // The regional is lost, then read back from the file just written.
    s.check([] {
        ASSERT_EQ(workingProfile().NREG, 2);
        workingProfile().XREG = {};
        workingProfile().YREG = {};
        saveAsItStands();
    });
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("Regional Data");
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("regional.dat").key(win::VK_RETURN);
    s.check([] {
        win::HWND d = dialogTitled("Flat ASCII File Columns");
        ASSERT_TRUE(d);
        EXPECT_TRUE(shootDialog(d, "147_flat_ascii_file_columns"));
    });
    // The file's columns: number, distance, value.
    typeInto(s, "Flat ASCII File Columns", IDC_REGSTATIONCOLUMN, "2");
    typeInto(s, "Flat ASCII File Columns", IDC_REGVALUECOLUMN, "3");
    clickField(s, "Flat ASCII File Columns", win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.NREG, 2);
        EXPECT_FLOAT_EQ(w.XREG[1], 8000.0f);
        EXPECT_FLOAT_EQ(w.YREG[0], 4.0f);
        EXPECT_FLOAT_EQ(w.YREG[1], -2.5f);
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    // Every station of the working line, with its distance and value; the
    // synthetics file (no noise) holds the calculated values.
    const std::vector<std::vector<double>> data = numberRows(dir_ / "data.dat", 6);
    const std::vector<std::vector<double>> synthetics = numberRows(dir_ / "synthetics.dat", 6);
    const std::vector<std::vector<double>> xyz = numberRows(dir_ / "line.xyz", 5);
    ASSERT_EQ(data.size(), 81u);
    ASSERT_EQ(synthetics.size(), 81u);
    ASSERT_EQ(xyz.size(), 81u);
    // Rows of the flat files: number, distance, easting, northing, value, ...
    EXPECT_DOUBLE_EQ(data[80][1], 8000.0);
    EXPECT_DOUBLE_EQ(data[8][2], 20800.0);  // easting of station 9
    EXPECT_DOUBLE_EQ(synthetics[8][2], 20800.0);
    EXPECT_NE(data[40][4], synthetics[40][4]);
    // XYZ rows: easting, northing, distance, topography, sensor, value.
    ASSERT_EQ(xyz[40].size(), 6u);
    EXPECT_DOUBLE_EQ(xyz[8][0], 20800.0);
    EXPECT_DOUBLE_EQ(xyz[80][2], 8000.0);
    EXPECT_NEAR(xyz[40][5], data[40][4], 1.0E-3);
    const std::vector<std::vector<double>> regional = numberRows(dir_ / "regional.dat", 3);
    ASSERT_EQ(regional.size(), 2u);
    EXPECT_DOUBLE_EQ(regional[1][1], 8000.0);
}

// A profile whose regional is given at each of its 41 stations (a mode
// above 5, as a sibling binary file brings it): Export > Regional Data
// writes a row per station with its distance and regional, not five rows of
// control points the profile does not have.
TEST_F(ProgramTest, ARegionalGivenAtEachStationIsExportedWhole) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    model::ProfileLine& p = db.profile(1);
    makeSurveyProfile(p, "Block Line", 5000.0f, Survey{});
    p.NREG = p.NSTA;
    for (int i = 1; i <= p.NSTA; ++i)
        p.REG(i) = 1.0f + 0.25f * static_cast<float>(i - 1);
    db.name(1) = model::listName(p.PNAME);
    db.NPROF = 1;
    saveDatabase(db, "SITE");
    Script s;
    exportFrom(s, profileFrame, "Regional Data", "Flat ASCII Data File", "regional.dat");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::vector<std::vector<double>> rows = numberRows(dir_ / "regional.dat", 3);
    ASSERT_EQ(rows.size(), 41u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i][0], static_cast<double>(i + 1));
        EXPECT_DOUBLE_EQ(rows[i][1], 50.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(rows[i][2], 1.0 + 0.25 * static_cast<double>(i));
    }
}

// The ground the text exports write under each station is the model's
// surface at its distance, whatever the number of surface points: five
// stations 0-400 m over a surface of three points.
TEST_F(ProgramTest, TheTextExportsWriteTheSurfaceAtEachStationsDistance) {
    writeModelDatabase();
    Script s;
    s.check([] {
        model::PolygonModel& m = workingProfile().MODEL;
        m.NTOPO = 3;
        ASSERT_TRUE(m.XTOPO.allocate(7) && m.ZTOPO.allocate(7));
        for (int i = 1; i <= 3; ++i) {
            m.XTOPO(i) = 200.0f * static_cast<float>(i - 1);
            m.ZTOPO(i) = 10.0f + 20.0f * static_cast<float>(i - 1);
        }
        model::closeTopography(m);
    });
    exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "data.dat");
    exportFrom(s, profileFrame, "Profile to XYZ format", "XYZ Data File", "line.xyz");
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    // Flat rows: number, distance, easting, northing, value, ground, sensor;
    // XYZ rows: easting, northing, distance, ground, sensor, value.
    const std::vector<std::vector<double>> flat = numberRows(dir_ / "data.dat", 7);
    const std::vector<std::vector<double>> xyz = numberRows(dir_ / "line.xyz", 6);
    ASSERT_EQ(flat.size(), 5u);
    ASSERT_EQ(xyz.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(flat[i][5], 10.0 + 10.0 * static_cast<double>(i)) << i;
        EXPECT_DOUBLE_EQ(xyz[i][3], 10.0 + 10.0 * static_cast<double>(i)) << i;
    }
}

// A model exported and imported again is the model exported, whatever the
// profile is called: a name that reads as a body or vertex line is the
// file's title, not a body.
TEST_F(ProgramTest, AnExportedModelReadsBackWhateverTheProfileIsCalled) {
    writeModelDatabase();
    const std::vector<std::string> names = {"Body: 1 north", "VERT: 2", "body: BG", "Line 4"};
    auto exported = std::make_shared<model::PolygonModel>();
    Script s;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string file = "m" + std::to_string(k) + ".mdl";
        s.check([name = names[k], exported] {
            workingProfile().PNAME.assign(name);
            *exported = workingProfile().MODEL;
        });
        exportFrom(s, profileFrame, "Model", "Kervo/Pelk-GM ASCII Model File", file);
        // The background and the bodies are changed before the file is read.
        s.check([] {
            model::PolygonModel& m = workingProfile().MODEL;
            m.DBKG = 0.0f;
            for (int b = 1; b <= m.NBOD; ++b) m.DENS(b) = 1.0f;
        });
        s.answerMessageBox(win::IDOK);
        chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                               "Kervo/Pelk-GM ASCII Model File", file);
        s.check([k, name = names[k], exported] {
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1) << name;
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "READ SUCCESSFUL WITH    3 BODIES AND   10 VERTICES.")
                << name;
            const model::PolygonModel& m = workingProfile().MODEL;
            EXPECT_EQ(m.DBKG, exported->DBKG) << name;
            ASSERT_EQ(m.NBOD, exported->NBOD) << name;
            for (int b = 1; b <= m.NBOD; ++b)
                EXPECT_EQ(m.DENS(b), exported->DENS(b)) << name << " body " << b;
        });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A model of 2500 bodies side by side, of 10000 vertices in all, exported as
// an ASCII model and read back: every body comes back with its number of
// four digits, and the message counts the bodies and vertices whole.
constexpr int kBodies = 2500;

TEST_F(ProgramTest, AModelOfThousandsOfBodiesReadsBackWithEveryBody) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies;
                      for (int b = 0; b < kBodies; ++b) {
                          const float x = 1.5f * static_cast<float>(b);
                          bodies.push_back(box(x, -20.0f, x + 1.0f, -10.0f));
                      }
                      makeProfile(p, "Many Bodies", 41, 4000.0f, bodies);
                  }});
    Script s;
    exportFrom(s, profileFrame, "Model", "Kervo/Pelk-GM ASCII Model File", "many.mdl");
    s.check([] { workingProfile().MODEL.DENS(kBodies) = 9.0f; });
    s.answerMessageBox(win::IDOK);
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "many.mdl");
    s.check([] {
        EXPECT_EQ(lastMessage(), "READ SUCCESSFUL WITH 2500 BODIES AND 10000 VERTICES.");
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, kBodies);
        EXPECT_FLOAT_EQ(m.DENS(kBodies), 0.1f * kBodies);
        EXPECT_FLOAT_EQ(m.XVRT(m.IV1(kBodies)), 1.5f * (kBodies - 1));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::string file = readFile(dir_ / "many.mdl");
    EXPECT_NE(file.find("BODY: 2500"), std::string::npos);
    EXPECT_EQ(file.find("***"), std::string::npos);
}

// The XYZ export of a kilometre profile whose name has blanks and small
// letters, read back by the XYZ import, gives the same stations, values and
// name: distances of 25 m, values of seven digits and of three decimals.
TEST_F(ProgramTest, TheXyzExportReadsBackIntoTheSameStationsValuesAndName) {
    writeModelDatabase();
    const std::vector<float> distances = {0.0f, 0.025f, 0.05f, 0.075f, 0.1f};
    const std::vector<float> data = {980123.4f, 0.035f, 54321.7f, -1.5E-3f, 12.5f};
    auto exported = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([distances, data, exported] {
        model::ProfileLine& w = workingProfile();
        w.PNAME.assign("Line 12");
        w.XUNIT.assign("KM");
        for (int i = 1; i <= 5; ++i) {
            w.STAT(i) = distances[static_cast<std::size_t>(i - 1)];
            w.DAT(i, 1) = data[static_cast<std::size_t>(i - 1)];
            w.ELEV(i) = 0.1f * static_cast<float>(i);
        }
        *exported = w;
        saveAsItStands();
    });
    exportFrom(s, profileFrame, "Profile to XYZ format", "XYZ Data File", "line.xyz");
    importXyzGravity(s, "line.xyz");
    // Columns: easting, northing, distance, ground, sensor, value.
    const std::pair<int, const char*> columns[] = {{IDC_EASTCOLUMN, "1"},    {IDC_NORTHCOLUMN, "2"},
                                                   {IDC_STATIONCOLUMN, "3"}, {IDC_ELEVCOLUMN, "5"},
                                                   {IDC_DATACOLUMN, "6"}};
    for (const auto& [id, column] : columns) typeInto(s, "XYZ File Columns", id, column);
    clickField(s, "XYZ File Columns", win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([exported] {
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& back = database().profile(3);
        EXPECT_EQ(back.PNAME.trimmed(), "Line 12");
        ASSERT_EQ(back.NSTA, 5);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(back.STAT(i), exported->STAT(i)) << i;
            EXPECT_EQ(back.DAT(i, 1), exported->DAT(i, 1)) << i;
            EXPECT_EQ(back.EAST(i), exported->EAST(i)) << i;
            EXPECT_EQ(back.ELEV(i), exported->ELEV(i)) << i;
        }
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The flat ASCII export of a profile with northings in feet of eight and
// nine digits, vertical-gradient readings far below 0.00005 and a missing
// reading, read back by the column import, gives the same stations and
// values; an independent reader (awk) splits every station row into its
// seven numbers.
TEST_F(ProgramTest, TheFlatAsciiExportReadsBackThroughTheColumnImport) {
    writeModelDatabase();
    const std::vector<float> northings = {16404700.0f, 16404750.0f, 164047000.0f, 1640470.5f,
                                          -1234567.8f};
    const std::vector<float> data = {0.00001234f, -0.000031f, 1.0E20f, 0.5f, 1.0E-7f};
    auto exported = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([=] {
        model::ProfileLine& w = workingProfile();
        for (int i = 1; i <= 5; ++i) {
            w.NORT(i) = northings[static_cast<std::size_t>(i - 1)];
            w.DAT(i, 1) = data[static_cast<std::size_t>(i - 1)];
            w.ELEV(i) = 0.25f * static_cast<float>(i);
        }
        *exported = w;
        saveAsItStands();
    });
    exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "data.dat");
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "data.dat");
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    // Columns: number, distance, easting, northing, value, ground, sensor.
    const std::pair<int, const char*> columns[] = {{IDC_EASTCOLUMN, "3"},    {IDC_NORTHCOLUMN, "4"},
                                                   {IDC_STATIONCOLUMN, "2"}, {IDC_ELEVCOLUMN, "7"},
                                                   {IDC_DATACOLUMN, "5"}};
    for (const auto& [id, column] : columns) typeInto(s, "XYZ File Columns", id, column);
    clickField(s, "XYZ File Columns", win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([exported] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& back = database().profile(3);
        ASSERT_EQ(back.NSTA, 5);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(back.STAT(i), exported->STAT(i)) << i;
            EXPECT_EQ(back.EAST(i), exported->EAST(i)) << i;
            EXPECT_EQ(back.NORT(i), exported->NORT(i)) << i;
            EXPECT_EQ(back.DAT(i, 1), exported->DAT(i, 1)) << i;
            EXPECT_EQ(back.ELEV(i), exported->ELEV(i)) << i;
        }
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(commandOutput("awk 'NR > 2 { print NF }' data.dat | tr -d '\\r' | sort -u"), "7\n");
    EXPECT_EQ(commandOutput("awk 'NR > 2 { printf \"%.1f\\n\", $4 }' data.dat"),
              "16404700.0\n16404750.0\n164047008.0\n1640470.5\n-1234567.8\n");
}

// A profile whose sensors were measured from sea level over a surface of
// its own, exported as XYZ and as flat ASCII and read back in the same mode
// with the surface named as the topography column, gives back both its
// sensors and its surface.
TEST_F(ProgramTest, MeasuredSensorsAndTheirSurfaceReadBackFromBothTextExports) {
    writeModelDatabase();
    const std::vector<float> ground = {120.5f, 121.0f, 122.5f, 121.5f, 120.0f};
    const std::vector<float> sensors = {150.25f, 151.5f, 152.75f, 150.0f, 149.5f};
    struct Case {
        const char *exportItem, *exportTitle, *file, *importItem, *importTitle;
        // easting, northing, distance, sensor, reading, surface
        std::array<const char*, 6> columns;
    };
    const std::vector<Case> cases = {
        {"Profile to XYZ format", "XYZ Data File", "line.xyz", "XYZ Data File",
         "ASCII XYZ-Format Data File", {"1", "2", "3", "5", "6", "4"}},
        {"ASCII Data File", "Flat ASCII Data File", "line.dat", "ASCII Data File",
         "ASCII Data File", {"3", "4", "2", "7", "5", "6"}},
    };
    constexpr std::array<int, 6> kFields = {IDC_EASTCOLUMN,   IDC_NORTHCOLUMN, IDC_STATIONCOLUMN,
                                            IDC_ELEVCOLUMN,   IDC_DATACOLUMN,  IDC_SIXTHCOLUMN};
    auto exported = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([=] {
        model::ProfileLine& w = workingProfile();
        w.IELEV = 4;
        model::PolygonModel& m = w.MODEL;
        m.NTOPO = 5;
        ASSERT_TRUE(m.XTOPO.allocate(9) && m.ZTOPO.allocate(9));
        for (int i = 1; i <= 5; ++i) {
            m.XTOPO(i) = w.STAT(i);
            m.ZTOPO(i) = ground[static_cast<std::size_t>(i - 1)];
            w.ELEV(i) = sensors[static_cast<std::size_t>(i - 1)];
        }
        model::closeTopography(m);
        *exported = w;
        saveAsItStands();
    });
    for (const Case& c : cases) exportFrom(s, profileFrame, c.exportItem, c.exportTitle, c.file);
    for (const Case& c : cases) {
        importGravityMeasured(s, c.importItem, IDC_ELEVSEALEVEL, c.importTitle, c.file);
        for (std::size_t k = 0; k < kFields.size(); ++k)
            typeInto(s, "XYZ File Columns", kFields[k], c.columns[k]);
        clickField(s, "XYZ File Columns", win::IDOK);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    s.check([=] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(database().NPROF, 4);
        for (int k = 3; k <= 4; ++k) {
            const model::ProfileLine& back = database().profile(k);
            EXPECT_EQ(back.IELEV, 4) << k;
            ASSERT_EQ(back.NSTA, 5) << k;
            for (int i = 1; i <= 5; ++i) {
                EXPECT_EQ(back.STAT(i), exported->STAT(i)) << k << " " << i;
                EXPECT_EQ(back.DAT(i, 1), exported->DAT(i, 1)) << k << " " << i;
                EXPECT_EQ(back.ELEV(i), exported->ELEV(i)) << k << " " << i;
                EXPECT_EQ(model::groundAtStation(back, i), model::groundAtStation(*exported, i))
                    << k << " " << i;
            }
        }
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A file name is written as the user chose it: " @ " in it (which the
// drivers that print take as a print command when a command is given) and
// the shell's operators are characters of the name, run nowhere, and a
// name as long as the file selector takes is kept whole.
TEST_F(ProgramTest, ExportedDrawingsGoToTheNamesChosenWhateverTheyHold) {
    writeDatabase("SITE");
    const std::string folder = dir_.string() + "/";
    ASSERT_LT(folder.size(), 200u);
    const std::string longest = folder + std::string(255 - folder.size() - 4, 'm') + ".eps";
    struct Case {
        std::string name, item, title, holds;
        std::function<win::HWND()> window;
    };
    const std::vector<Case> cases = {
        {"map @ 1.eps", "EPS Graphics File", "EPS graphics file", "%%BoundingBox", mainWindow},
        {"map @ ; touch ran.eps", "EPS Graphics File", "EPS graphics file", "%%BoundingBox",
         mainWindow},
        {longest, "EPS Graphics File", "EPS graphics file", "%%BoundingBox", mainWindow},
        {"profile @ 2.plt", "HP-GL Plot File", "HP-GL plot file", "PD", profileFrame},
        {"profile @ 3.plt", "HP-GL/2 Plot File", "HP-GL/2 plot file", "PD", profileFrame},
    };
    Script s;
    for (const Case& c : cases) {
        exportFrom(s, c.window, c.item, c.title, c.name);
        s.check([name = c.name] { EXPECT_FALSE(win::testing::lastMessageBox()) << name; });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    std::set<std::string> expected = {"SITE.TQM", "config", "state"};  // the last two the test's
    for (const Case& c : cases) {
        const fs::path file = c.name.starts_with("/") ? fs::path(c.name) : dir_ / c.name;
        expected.insert(file.filename().string());
        ASSERT_TRUE(fs::exists(file)) << c.name;
        EXPECT_NE(readFile(file).find(c.holds), std::string::npos) << c.name;
    }
    // Nothing else: no command ran, no temporary file stayed.
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_))
        found.insert(e.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST_F(ProgramTest, CancelInTheFileSelectorLeavesTheOldFileInPlace) {
    writeDatabase("SITE");
    writeFile(dir_ / "old.dxf", "old contents");
    Script s;
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem("DXF Graphics File");
    s.check([] { ASSERT_TRUE(dialogTitled("DXF graphics file")); });
    s.chord({win::VK_CONTROL, 'A'}).text("old.dxf").key(win::VK_ESCAPE);
    s.check([] { EXPECT_FALSE(dialogTitled("DXF graphics file")); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(dir_ / "old.dxf"), "old contents");
}

TEST_F(ProgramTest, AnExportToAFolderThatCannotBeWrittenSaysSoAndWritesNothing) {
    writeDatabase("SITE");
    writeFile(dir_ / "notes", "a file, not a folder");
    Script s;
    s.answerMessageBox(win::IDOK);
    exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file",
               (dir_ / "notes" / "map.dxf").string());
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        const std::string text = win::testing::lastMessageBox()->text;
        EXPECT_NE(text.find("WAS NOT WRITTEN"), std::string::npos) << text;
        EXPECT_NE(text.find("cannot write in the folder"), std::string::npos) << text;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(readFile(dir_ / "notes"), "a file, not a folder");
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// Export > Regional Data of a profile without a regional says so before a
// file is chosen and writes nothing: it wrote a file of its two title lines,
// which the regional import then read as a control point of zeros. A
// profile with a regional writes it (the guard).
TEST_F(ProgramTest, ARegionalExportWithoutARegionalSaysSoAndWritesNothing) {
    writeModelDatabase();
    Script s;
    answerEveryBoxFromHere(s);
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Export");
    s.clickMenuItem("Regional Data");
    s.check([] {
        EXPECT_EQ(workingProfile().NREG, 0);
        EXPECT_FALSE(dialogTitled("Flat ASCII Data File"));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"There is no regional to export."});
        workingProfile().NREG = 1;
        workingProfile().XREG[0] = 100.0f;
        workingProfile().YREG[0] = 2.5f;
    });
    exportFrom(s, profileFrame, "Regional Data", "Flat ASCII Data File", "regional.dat");
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::vector<std::vector<double>> rows = numberRows(dir_ / "regional.dat", 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0][2], 2.5);
}

}  // namespace
}  // namespace shell::test
