// A line asked for in tenths of a point is that wide on the picture each
// device's own reader draws of its output: ghostscript for PostScript,
// librsvg for SVG, poppler for the printer's PDF, hp2xx for HP-GL/2,
// ImageMagick for the image files, LibreOffice for CGM, WMF and EMF. Lines
// of 1, 2 and 4 points in a colour of the user's own, beside a filled
// shape, measured across; each width set while the output runs, as the
// views set theirs. The devices are the program's own list of drivers; one
// not measured is named below with the reason.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "output_test_support.h"
#include "platform/gdi/printing.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/output/printer_device_context.h"
#include "toolkit/output/printer_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::runCommand;

// A grey picture from a binary PGM or PBM file.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Grey readPgm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The header's words, past any comment line.
    const auto word = [&in] {
        std::string w;
        while (in >> w && w[0] == '#')
            in.ignore(1 << 20, '\n');
        return w;
    };
    const std::string magic = word();
    Grey g;
    g.width = std::atoi(word().c_str());
    g.height = std::atoi(word().c_str());
    if (magic == "P5") word();
    in.get();
    if ((magic != "P5" && magic != "P4") || g.width <= 0 || g.height <= 0) return {};
    g.pixels.resize(static_cast<std::size_t>(g.width * g.height));
    if (magic == "P5") {
        in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
        return g;
    }
    // A bitmap: rows of whole bytes, a set bit black.
    std::vector<unsigned char> row(static_cast<std::size_t>((g.width + 7) / 8));
    for (int y = 0; y < g.height; ++y) {
        in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()));
        for (int x = 0; x < g.width; ++x)
            g.pixels[static_cast<std::size_t>(y * g.width + x)] =
                (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8) & 1) ? 0 : 255;
    }
    return g;
}

// The lengths of the runs of ink down column X, top to bottom.
std::vector<int> inkRuns(const Grey& g, int x) {
    std::vector<int> runs;
    int run = 0;
    for (int y = 0; y < g.height; ++y) {
        if (g.at(x, y) < 160) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// The picture turned a quarter: a page drawn in landscape.
Grey transposed(const Grey& g) {
    Grey t{g.height, g.width, std::vector<unsigned char>(g.pixels.size())};
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            t.pixels[static_cast<std::size_t>(x * t.width + y)] = static_cast<unsigned char>(g.at(x, y));
    return t;
}

// The runs of ink of the first column from the middle on that crosses N
// lines and nothing else; empty when none does.
std::vector<int> runsAcross(const Grey& g, std::size_t n) {
    for (int x = g.width / 2; x < g.width; ++x)
        if (std::vector<int> runs = inkRuns(g, x); runs.size() == n) return runs;
    return {};
}

// The metafile driver's option of the file's kind: 1 a placeable WMF, 2 an
// EMF.
constexpr int kMetafileKind = 27;

struct Device {
    const char* name;
    int driver;
    const char* file;
    // Pixels a point on the reader's picture: fine enough to tell a pixel
    // of the device's own from the width asked. 0 where the reader chooses
    // its own scale: it is then measured on the picture, from the filled
    // shape's height.
    double pixelsPerPoint;
    // The command that draws FILE into the grey picture PGM; none for the
    // files the office suite reads, all in one start.
    std::string (*render)(const fs::path& file, const fs::path& pgm);
    // Pixels the reader adds across every line, whatever its width.
    double readerRim = 0.0;
    // Hardcopy options (code, value) the file is written with.
    std::vector<std::pair<int, int>> options = {};
    // Drawn with no printer known: an enhanced metafile is then measured
    // against the screen.
    bool noPrinter = false;
};

// The page's width in points, as poppler's pdfinfo reads it.
double pdfPageWidth(const fs::path& pdf) {
    const std::string info = runCommand("pdfinfo " + quoted(pdf) + " 2>/dev/null").output;
    const std::size_t at = info.find("Page size:");
    return at == std::string::npos ? 0.0 : std::atof(info.c_str() + at + 10);
}

// hp2xx's bitmap of an HP-GL file at its true size, 1200 dots an inch.
std::string hp2xx(const fs::path& file, const fs::path& pbm) {
    return "hp2xx -q -t -m pbm -d 1200 -f " + quoted(pbm) + " " + quoted(file) + " 2>&1";
}

const Device kDevices[] = {
    {"PostScript", hc::PostScriptDriverNumber, "widths.ps", 4,
     [](const fs::path& f, const fs::path& pgm) {
         return "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r288 -sOutputFile=" +
                quoted(pgm) + " " + quoted(f) + " 2>&1";
     }},
    // rsvg-convert writes PNG, which ImageMagick turns grey.
    {"SVG", hc::SvgDriverNumber, "widths.svg", 4,
     [](const fs::path& f, const fs::path& pgm) {
         const fs::path png = pgm.string() + ".png";
         return "rsvg-convert -b white -z 4 -o " + quoted(png) + " " + quoted(f) +
                " 2>&1 && convert " + quoted(png) + " -colorspace Gray -depth 8 " + quoted(pgm) +
                " 2>&1";
     }},
    // At 1200 dots an inch, a strip down the page across the lines: a pixel
    // of the 600-dot printer is two.
    {"printer", hc::PrinterDriverNumber, "", 1200.0 / 72.0,
     [](const fs::path& f, const fs::path& pgm) {
         const int x = static_cast<int>(pdfPageWidth(f) * 0.6 * 1200.0 / 72.0);
         return "pdftoppm -r 1200 -gray -singlefile -x " + std::to_string(x) +
                " -y 0 -W 64 -H 30000 " + quoted(f) + " " +
                quoted(pgm.parent_path() / pgm.stem()) + " 2>&1";
     }},
    // hp2xx at its true size: its pens draw about a pixel beyond the width
    // on each side, at any resolution.
    {"HP-GL", hc::HpglDriverNumber, "widths.hpg", 1200.0 / 72.0, hp2xx, 2.0},
    {"HP-GL/2", hc::Hpgl2DriverNumber, "widths.hp2", 1200.0 / 72.0, hp2xx, 2.0},
    // An image file holds a window's pixels: its lines are drawn at the
    // window's logical inch.
    {"image file", hc::BitImageDriverNumber, "widths.pcx", kWindowPixelsPerInch / 72.0,
     [](const fs::path& f, const fs::path& pgm) {
         return "convert " + quoted(f) + " -colorspace Gray -depth 8 " + quoted(pgm) + " 2>&1";
     }},
    // LibreOffice turns each into a PDF of a size of its own choosing.
    {"CGM", hc::CgmDriverNumber, "widths_cgm.cgm", 0, nullptr},
    {"WMF", hc::MetafileDriverNumber, "widths_wmf.wmf", 0, nullptr, 0.0, {{kMetafileKind, 1}}},
    {"EMF", hc::MetafileDriverNumber, "widths_emf.emf", 0, nullptr, 0.0, {{kMetafileKind, 2}}},
    {"EMF with no printer known", hc::MetafileDriverNumber, "widths_screen_emf.emf", 0, nullptr, 0.0,
     {{kMetafileKind, 2}}, true},
};

// The drivers of the program's list not measured here, and why.
const std::map<int, const char*> kNotMeasured = {
    {hc::RasterDriverNumber,
     "a printer's own language, PCL or ESC/P raster: no reader of either is installed "
     "(ghostscript writes PCL but does not read it); its dots come from the rasteriser "
     "the image files are drawn by, measured here"},
    {hc::DxfDriverNumber,
     "its lines (of the R12 kind, with no line weight) carry the width only as their "
     "thickness, which is a height above the drawing's plane: a reader draws a plan view of "
     "them the same width whatever is asked"},
};

class DrawnLineWidth : public test::OutputFileTest {
  protected:
    void SetUp() override {
        test::OutputFileTest::SetUp();
        setenv("PELK_PRINTER", "pdf", 1);
        setenv("PELK_PRINT_DIR", folder.c_str(), 1);
        ResetPrinterDeviceContext();
        ResetPrinterDriver();
        HardcopyOutputBind();
    }
    void TearDown() override {
        HardcopySwitch("S");
        ResetPrinterDriver();
        ResetPrinterDeviceContext();
        test::OutputFileTest::TearDown();
    }
};

TEST_F(DrawnLineWidth, EveryDriverIsMeasuredOrNamedWithItsReason) {
    const std::vector<int> drivers = RegisteredHardcopyDrivers();
    ASSERT_GE(drivers.size(), 10u);
    for (const int driver : drivers) {
        const bool measured = std::any_of(std::begin(kDevices), std::end(kDevices),
                                          [driver](const Device& d) { return d.driver == driver; });
        EXPECT_NE(measured, kNotMeasured.count(driver) > 0)
            << "driver " << driver << ": measured by its reader, or named with the reason";
    }
}

// Lines of these widths (tenths of a point) beside a filled triangle from
// 0.1 to 0.9 of the page's height, in a colour of the user's own, into the
// device's file (none for the printer).
constexpr int kWidths[] = {10, 20, 40};
constexpr int kPageWidth = 756, kPageHeight = 540;  // points

void drawWidths(const Device& d, const fs::path& asked) {
    if (d.noPrinter) ResetPrinterDeviceContext();
    HardcopySelectDriver(1, d.driver);
    // The page of the files read at a scale of the reader's own, which the
    // triangle's height on it gives.
    if (d.pixelsPerPoint == 0) {
        HardcopyOptionSet(1, kPageWidth);
        HardcopyOptionSet(2, kPageHeight);
    }
    for (const auto& [code, value] : d.options)
        HardcopyOptionSet(code, value);
    HardcopySwitch(d.driver == hc::PrinterDriverNumber ? "" : asked.string(), "Widths");
    // A dark blue of the user's own in place of a colour of the table.
    SetColourTableEntry(40, 0x400000);
    GrColourN(40);
    SetFillPattern(4);
    const float fx[] = {0.05f, 0.2f, 0.125f}, fy[] = {0.1f, 0.1f, 0.9f};
    YYPLYGON(fx, fy, 3, false);
    SetFillPattern(0);
    for (std::size_t k = 0; k < std::size(kWidths); ++k) {
        SetLineThickness(1, kWidths[k]);  // as the views ask a width
        const float y = 0.75f - 0.25f * static_cast<float>(k);
        LineBetweenUnits(0.3f, y, 0.95f, y);
    }
    HardcopySwitch("S");
    ResetHardcopyOptions();
}

// The pixels the ink spans down the picture and across it (the page upright,
// or turned when not): the filled triangle's height, 0.8 of the page's,
// and from its left corner to the lines' right end, 0.9 of the page's width.
std::pair<int, int> inkSpans(const Grey& g, bool upright) {
    int top = g.height, bottom = -1, left = g.width, right = -1;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.at(x, y) < 160) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    const int down = bottom - top + 1, across = right - left + 1;
    return upright ? std::pair{down, across} : std::pair{across, down};
}

// Pixels a point down the page and across it, on a picture drawn at a scale
// of the reader's own.
std::pair<double, double> readersScales(const Grey& g, bool upright) {
    const auto [down, across] = inkSpans(g, upright);
    return {down / (0.8 * kPageHeight), across / (0.9 * kPageWidth)};
}

TEST_F(DrawnLineWidth, EachDevicesReaderDrawsTheWidthAsked) {
    std::vector<fs::path> files;
    for (const Device& d : kDevices) {
        const fs::path asked = folder / d.file;
        drawWidths(d, asked);
        files.push_back(d.driver == hc::PrinterDriverNumber ? fs::path(win::lastPrintedFile()) : asked);
    }
    // The office suite takes seconds to start: it reads all its files at once.
    std::string officeFiles;
    for (const Device& d : kDevices)
        if (!d.render) officeFiles += " " + std::string(d.file);
    const auto office = runCommand("cd " + quoted(folder) + " && timeout 600 soffice -env:UserInstallation=file://" +
                                   (folder / "office").string() + " --headless --convert-to pdf" + officeFiles +
                                   " 2>&1");
    for (std::size_t i = 0; i < std::size(kDevices); ++i) {
        const Device& d = kDevices[i];
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(fs::exists(files[i])) << files[i];
        const fs::path pgm = folder / ("device" + std::to_string(i) + ".pgm");
        const fs::path pdf = fs::path(files[i]).replace_extension(".pdf");
        const auto drawn = runCommand(
            d.render ? d.render(files[i], pgm)
                     : "pdftoppm -r 288 -gray -singlefile " + quoted(pdf) + " " +
                           quoted(pgm.parent_path() / pgm.stem()) + " 2>&1");
        const Grey g = readPgm(pgm);
        ASSERT_GT(g.width, 0) << drawn.output << office.output;
        // Across the lines right of the filled shape, the page upright or
        // turned.
        std::vector<int> runs = runsAcross(g, std::size(kWidths));
        const bool upright = !runs.empty();
        if (!upright) runs = runsAcross(transposed(g), std::size(kWidths));
        ASSERT_EQ(runs.size(), std::size(kWidths)) << "no line of pixels crosses the three lines alone";
        // A reader may stretch a picture of no size of its own to its page's
        // shape (LibreOffice fits a CGM to its slide): a line is then as wide
        // as asked at the scale of one axis or the other.
        auto [low, high] = d.pixelsPerPoint > 0 ? std::pair{d.pixelsPerPoint, d.pixelsPerPoint}
                                                : readersScales(g, upright);
        if (low > high) std::swap(low, high);
        std::sort(runs.begin(), runs.end());
        for (std::size_t k = 0; k < std::size(kWidths); ++k) {
            const double points = kWidths[k] / 10.0;
            EXPECT_GE(runs[k], points * low + d.readerRim - 1.5)
                << points << " pt drawn " << runs[k] << " pixels, " << low << " pixels a point";
            EXPECT_LE(runs[k], points * high + d.readerRim + 1.5)
                << points << " pt drawn " << runs[k] << " pixels, " << high << " pixels a point";
        }
        // The shape beside them is filled: far more ink than the lines hold
        // (the printer's picture is a strip across the lines alone).
        if (d.driver == hc::PrinterDriverNumber) continue;
        const auto ink = std::count_if(g.pixels.begin(), g.pixels.end(), [](unsigned char v) { return v < 160; });
        EXPECT_GT(ink, 25L * std::max(g.width, g.height)) << "the filled shape";
    }
}

}  // namespace
}  // namespace tk
