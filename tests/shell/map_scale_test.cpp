// The map of the example survey (10 km of easting by 6 km of northing) at
// one scale on both axes: on the screen, at other window sizes, zoomed, and
// in every file it is exported to and on the printed page, each read by a
// reader that is not ours. The map's frame runs from the first axis number
// to the last one both ways, so its width over its height is the easting
// range over the northing range when a kilometre is as long across as up.

#include <sstream>

#include "../toolkit/cgm_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "util/graph_zoom.h"

namespace shell::test {
namespace {

// The frame's extent in the units of the picture or file that holds it.
struct Frame {
    double width = 0, height = 0;
    double aspect() const { return height > 0 ? width / height : 0; }
};

// The distance between the frame's sides in a picture: between the rows
// that hold the longest runs of ink, and between the columns (the numbers
// and titles are shorter, the profile lines no longer; the ticks at the
// frame's corners, which reach out beyond it, lengthen its sides' runs but
// do not move them). INK tells a pixel's ink.
Frame sidesApart(int width, int height, const std::function<bool(int, int)>& ink) {
    std::vector<int> across(static_cast<std::size_t>(height)), up(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0, run = 0; x < width; ++x) {
            run = ink(x, y) ? run + 1 : 0;
            across[y] = std::max(across[y], run);
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0, run = 0; y < height; ++y) {
            run = ink(x, y) ? run + 1 : 0;
            up[x] = std::max(up[x], run);
        }
    // The outermost of the lines nearly as long as the longest one: the
    // frame's sides (a profile line crossing a zoomed map is cut at them).
    const auto apart = [](const std::vector<int>& runs) {
        const int longest = *std::max_element(runs.begin(), runs.end());
        std::ptrdiff_t first = -1, last = -1;
        for (std::ptrdiff_t k = 0; k < static_cast<std::ptrdiff_t>(runs.size()); ++k) {
            if (runs[k] < longest * 19 / 20) continue;
            if (first < 0) first = k;
            last = k;
        }
        return static_cast<double>(last - first);
    };
    return {apart(up), apart(across)};
}

// The frame of an image file as ImageMagick reads it (a smooth edge counts
// as ink while it is clearly darker than the paper).
Frame pictureFrame(const fs::path& image) {
    std::istringstream in(commandOutput("convert '" + image.string() +
                                        "' -background white -flatten -depth 8 ppm:- 2>/dev/null"));
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    if (magic != "P6" || top != 255 || width <= 0 || height <= 0) return {};
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!in) return {};
    return sidesApart(width, height, [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[at] + rgb[at + 1] + rgb[at + 2] < 3 * 235;
    });
}

// The map on the main window's client area, below the bar of the profile
// list, which is no part of it. The profile window, which stands over the
// map's part of it, is minimised first.
Frame screenFrame() {
    win::ShowWindow(profileFrame(), win::SW_MINIMIZE);
    const win::HWND client = tk::windowSystem().slots[0].client;
    const win::Surface map = capture(client);
    const int barFoot = win::robot::screenRect(win::GetParent(profileList())).bottom -
                        win::robot::screenRect(client).top;
    return sidesApart(map.width, map.height, [&](int x, int y) {
        return y >= barFoot && (map.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
    });
}

// The longest lines across and up that ezdxf reads from a DXF file.
Frame dxfFrame(const fs::path& dxf, const fs::path& dir) {
    std::ofstream(dir / "frame.py")
        << "import sys, ezdxf\n"
           "across, up = 0.0, 0.0\n"
           "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE'):\n"
           "    s, t = e.dxf.start, e.dxf.end\n"
           "    if abs(s.y - t.y) < 1e-6: across = max(across, abs(s.x - t.x))\n"
           "    if abs(s.x - t.x) < 1e-6: up = max(up, abs(s.y - t.y))\n"
           "print(across, up)\n";
    Frame f;
    std::istringstream(commandOutput("/usr/bin/python3 '" + (dir / "frame.py").string() + "' '" +
                                     dxf.string() + "' 2>&1")) >>
        f.width >> f.height;
    return f;
}

// The longest lines across and up of the CGM file's polylines.
Frame cgmFrame(const fs::path& cgm) {
    Frame f;
    for (const tk::DecodedElement& e : tk::decodeCgm(readFile(cgm))) {
        if (e.cls != 4 || e.id != 1) continue;  // POLYLINE
        const auto at = [&](std::size_t k) { return static_cast<std::int16_t>(e.word(k)); };
        for (std::size_t k = 2; k + 1 < e.params.size() / 2; k += 2) {
            const int dx = at(k) - at(k - 2), dy = at(k + 1) - at(k - 1);
            if (dy == 0) f.width = std::max(f.width, std::abs(static_cast<double>(dx)));
            if (dx == 0) f.height = std::max(f.height, std::abs(static_cast<double>(dy)));
        }
    }
    return f;
}

// A plotter file drawn by hp2xx, turned upright again when the file turns
// the page.
Frame plotFrame(const fs::path& plot) {
    const fs::path png = fs::path(plot).replace_extension(".hp2xx.png");
    commandOutput("timeout 600 hp2xx -q -m png -d 150 -f '" + png.string() + "' '" +
                  plot.string() + "' 2>&1");
    Frame f = pictureFrame(png);
    if (readFile(plot).find("RO90") != std::string::npos) std::swap(f.width, f.height);
    return f;
}

struct MapOutput {
    const char* item;   // of File > Export; none: a printout
    const char* title;  // of the file selector
    const char* file;
    std::function<Frame(const fs::path& file, const fs::path& dir)> frame;
};

Frame renderedBy(const std::string& command, const fs::path& png) {
    commandOutput(command + " 2>&1");
    return pictureFrame(png);
}

Frame printedFrame(const fs::path& pdf, const fs::path& dir) {
    const fs::path png = dir / pdf.stem();
    return renderedBy("pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" +
                          png.string() + "'",
                      png.string() + ".png");
}

const std::vector<MapOutput>& mapOutputs() {
    static const std::vector<MapOutput> outputs = {
        {"EPS Graphics File", "EPS graphics file", "map.eps",
         [](const fs::path& f, const fs::path& dir) {
             return renderedBy("gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -r150 -sDEVICE=png16m "
                               "-sOutputFile='" + (dir / "eps.png").string() + "' '" +
                                   f.string() + "'",
                               dir / "eps.png");
         }},
        {"SVG Graphics File", "SVG graphics file", "map.svg",
         [](const fs::path& f, const fs::path& dir) {
             return renderedBy("rsvg-convert -z 2 -b white -o '" + (dir / "svg.png").string() +
                                   "' '" + f.string() + "'",
                               dir / "svg.png");
         }},
        // libwmf (wmf2svg, wmf2gd) stretches the part of a metafile that
        // holds ink over the whole picture, whatever the metafile's window:
        // no reader of its shapes. LibreOffice draws the metafile's window.
        {"WMF Graphics File", "WMF graphics file", "map.wmf",
         [](const fs::path& f, const fs::path& dir) {
             if (std::system("command -v soffice >/dev/null 2>&1") != 0) return Frame{-1, -1};
             commandOutput("timeout 600 soffice -env:UserInstallation=file://" + dir.string() +
                           "/office --headless --convert-to pdf --outdir '" +
                           (dir / "wmf").string() + "' '" + f.string() + "' 2>&1");
             return renderedBy("pdftoppm -r 100 -png -singlefile '" +
                                   (dir / "wmf" / "map.pdf").string() + "' '" +
                                   (dir / "wmf").string() + "'",
                               dir / "wmf.png");
         }},
        {"DXF Graphics File", "DXF graphics file", "map.dxf",
         [](const fs::path& f, const fs::path& dir) { return dxfFrame(f, dir); }},
        {"CGM Graphics File", "CGM graphics file", "map.cgm",
         [](const fs::path& f, const fs::path&) { return cgmFrame(f); }},
        {"HP-GL Plot File", "HP-GL plot file", "map.plt",
         [](const fs::path& f, const fs::path&) { return plotFrame(f); }},
        {"HP-GL/2 Plot File", "HP-GL/2 plot file", "map2.plt",
         [](const fs::path& f, const fs::path&) { return plotFrame(f); }},
        {"PNG Image File", "PNG image file", "map.png",
         [](const fs::path& f, const fs::path&) { return pictureFrame(f); }},
        {"BMP Image File", "BMP image file", "map.bmp",
         [](const fs::path& f, const fs::path&) { return pictureFrame(f); }},
        {"PCX Image File", "PCX image file", "map.pcx",
         [](const fs::path& f, const fs::path&) { return pictureFrame(f); }},
        // File > Print on the sheet as it is set up (landscape) and on a
        // portrait sheet.
        {nullptr, nullptr, "landscape.pdf",
         [](const fs::path& f, const fs::path& dir) { return printedFrame(f, dir); }},
        {nullptr, nullptr, "portrait.pdf",
         [](const fs::path& f, const fs::path& dir) { return printedFrame(f, dir); }},
    };
    return outputs;
}

// Within a few tenths of a per cent of the picture's size: what a pixel or
// two of the frame's line width comes to.
constexpr double kSameScale = 0.015;

class MapScaleTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    }
    // The easting range shown over the northing range shown.
    static double rangeAspect() {
        const util::AxisRecord& a = mainLoop().MapAxis;
        return static_cast<double>(a.stepX) * a.divCountX /
               (static_cast<double>(a.stepY) * a.divCountY);
    }
};

// Every export of the map and its printed page, from the main window as it
// opens.
TEST_F(MapScaleTest, TheMapKeepsOneScaleOnTheScreenInEveryExportAndOnPaper) {
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    fs::create_directories(dir_ / "prints");
    auto ranges = std::make_shared<double>(0.0);
    Script s;
    s.check([ranges] {
        *ranges = rangeAspect();
        ASSERT_NEAR(*ranges, 10.0 / 6.0, 1e-6) << "the example survey's map";
        const Frame f = screenFrame();
        EXPECT_NEAR(f.aspect() / *ranges, 1.0, kSameScale)
            << "screen: frame " << f.width << " x " << f.height;
        saveShot(mainWindow(), "shell_map_one_scale.png");
    });
    for (const MapOutput& o : mapOutputs()) {
        if (!o.item) continue;
        exportFrom(s, mainWindow, o.item, o.title, o.file);
    }
    for (const int sheet : {win::kLandscapeRadio, win::kPortraitRadio}) {
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Print");
        const auto pageSetup = [] { return win::robot::findTopLevelByClass("#32770"); };
        s.check([pageSetup] { ASSERT_TRUE(pageSetup()); });
        s.clickOn([pageSetup, sheet] { return win::GetDlgItem(pageSetup(), sheet); });
        s.clickOn([pageSetup] { return win::GetDlgItem(pageSetup(), win::IDOK); });
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
    // The two printouts in the order printed.
    std::vector<fs::path> prints;
    for (const auto& e : fs::directory_iterator(dir_ / "prints")) prints.push_back(e.path());
    ASSERT_EQ(prints.size(), 2u);
    std::sort(prints.begin(), prints.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    fs::rename(prints[0], dir_ / "landscape.pdf");
    fs::rename(prints[1], dir_ / "portrait.pdf");

    for (const MapOutput& o : mapOutputs()) {
        SCOPED_TRACE(o.file);
        const Frame f = o.frame(dir_ / o.file, dir_);
        if (f.width < 0) continue;  // no reader here
        ASSERT_GT(f.width, 0.0);
        ASSERT_GT(f.height, 0.0);
        EXPECT_NEAR(f.aspect() / *ranges, 1.0, kSameScale)
            << "frame " << f.width << " x " << f.height;
    }
    for (const char* sheet : {"landscape", "portrait"})
        fs::copy_file(dir_ / (std::string(sheet) + ".png"),
                      fs::path(PELK_SCREENSHOT_DIR) / ("shell_map_printed_" + std::string(sheet) + ".png"),
                      fs::copy_options::overwrite_existing);
}

// The main window made narrow, wide and tall, a box zoomed into and the
// map unzoomed: the map shows the range it holds at one scale each time.
TEST_F(MapScaleTest, TheMapKeepsOneScaleInAnyWindowZoomedAndUnzoomed) {
    struct Shape {
        int width, height;
    };
    Script s;
    for (const Shape shape : {Shape{460, 360}, Shape{1000, 720}, Shape{500, 900}}) {
        s.check([shape] {
            win::SetWindowPos(mainWindow(), win::HWND_TOP, 10, 10, shape.width, shape.height, 0);
        });
        s.check([shape] {
            const Frame f = screenFrame();
            EXPECT_NEAR(f.aspect() / rangeAspect(), 1.0, kSameScale)
                << shape.width << " x " << shape.height << ": frame " << f.width << " x "
                << f.height;
        });
    }
    s.check([] {
        saveShot(mainWindow(), "shell_map_one_scale_tall.png");
        win::SetWindowPos(mainWindow(), win::HWND_TOP, 10, 10, 800, 600, 0);
    });
    s.clickAt(atMap(19300, 45800));  // the map's corner, off the lines
    chooseMenu(s, "View", "Zoom");
    s.check([] { ASSERT_TRUE(files::sessionState().LZOOM); });
    // A box taller than wide over the west of the survey, Unzoom, then a
    // box wider than tall over its middle.
    struct Box {
        float east1, north1, east2, north2;
    };
    const Box boxes[] = {{20500, 41000, 22500, 45000}, {21000, 42500, 27000, 43500}};
    for (const Box& b : boxes) {
        s.pressAt(atMap(b.east1, b.north1));
        s.wait(250);
        s.moveTo(atMap((b.east1 + b.east2) / 2, (b.north1 + b.north2) / 2))
            .moveTo(atMap(b.east2, b.north2));
        s.releaseAt(atMap(b.east2, b.north2));
        s.check([b] {
            const util::AxisRecord& a = mainLoop().MapAxis;
            ASSERT_LT(a.stepX * static_cast<float>(a.divCountX), 10000.0f) << "the map was zoomed";
            ASSERT_TRUE(util::LINGRAPH((b.east1 + b.east2) / 2, (b.north1 + b.north2) / 2, a));
            const Frame f = screenFrame();
            EXPECT_NEAR(f.aspect() / rangeAspect(), 1.0, kSameScale)
                << "zoomed to " << b.east1 << ", " << b.north1 << ": frame " << f.width << " x "
                << f.height;
            saveShot(mainWindow(), "shell_map_one_scale_zoomed.png");
        });
        if (&b != &boxes[0]) break;
        chooseMenu(s, "View", "Unzoom");
        s.check([] {
            ASSERT_NEAR(rangeAspect(), 10.0 / 6.0, 1e-6) << "unzoomed";
            const Frame f = screenFrame();
            EXPECT_NEAR(f.aspect() / rangeAspect(), 1.0, kSameScale)
                << "unzoomed: frame " << f.width << " x " << f.height;
        });
    }
    exitWithoutSaving(s);  // the zoomed map is a change of the database
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
