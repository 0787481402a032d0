// A gradient polygon on the devices that have no shading of their own is
// drawn as the window shows it: each device's own reader (ghostscript for
// PostScript and EPS, librsvg for SVG, hp2xx for the pen plotters, ezdxf for
// DXF) finds the polygon filled, and where the device has the colours, the
// window's colours from one side of it to the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/surface_dc.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/screen_driver.h"
#include "toolkit/output/dxf_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::runCommand;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A pixel of the window's surface, 0x00RRGGBB.
Rgb surfaceRgb(std::uint32_t p) {
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

// A pixel of a decoded picture, packed red + 256 green + 65536 blue.
Rgb packedRgb(std::uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p >> 16 & 0xFF)};
}

// The box of the pixels that are not white: the polygon, the only thing
// drawn. Empty (right < left) when there are none.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
};

template <typename Pixel>
Box inkBox(int width, int height, Pixel at) {
    Box b{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((at(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

int wide(const Box& b) {
    return b.right - b.left + 1;
}
int high(const Box& b) {
    return b.bottom - b.top + 1;
}

// Along the polygon's longer side, through its middle, these fractions of
// its length: the window's red side, its middle and its blue side. A page
// turned a quarter (or half) way round has it the other way up: the
// samples then come the other way round, which the comparison allows.
constexpr std::array<double, 3> kAcross = {0.15, 0.5, 0.85};

template <typename Pixel>
std::vector<Rgb> samples(const Box& b, Pixel at, Rgb (*colour)(std::uint32_t)) {
    std::vector<Rgb> out;
    const bool across = wide(b) >= high(b);
    for (const double f : kAcross) {
        const int along = static_cast<int>(f * ((across ? wide(b) : high(b)) - 1));
        out.push_back(colour(across ? at(b.left + along, (b.top + b.bottom) / 2)
                                    : at((b.left + b.right) / 2, b.top + along)));
    }
    return out;
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The device's samples are the window's, in the same order or the reverse.
bool sameColours(const std::vector<Rgb>& window, std::vector<Rgb> drawn, int tolerance) {
    const auto all = [&] {
        for (std::size_t k = 0; k < window.size(); ++k)
            if (!near(window[k], drawn[k], tolerance)) return false;
        return true;
    };
    if (all()) return true;
    std::reverse(drawn.begin(), drawn.end());
    return all();
}

std::string shown(const std::vector<Rgb>& colours) {
    std::string out;
    for (const Rgb& c : colours)
        out += " (" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    return out;
}

// Each SOLID entity's colour at the same fractions of the box of all of
// them, "none" where no SOLID holds the point; the last drawn is on top.
const char* kDxfReader = R"(import sys, ezdxf
from ezdxf.colors import aci2rgb, int2rgb
doc = ezdxf.readfile(sys.argv[1])
solids = []
for e in doc.modelspace():
    if e.dxftype() != 'SOLID':
        continue
    v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    rgb = int2rgb(e.dxf.true_color) if e.dxf.hasattr('true_color') else aci2rgb(e.dxf.color)
    solids.append(([v[0], v[1], v[3], v[2]], rgb))
def inside(ring, x, y):
    c = False
    for i in range(len(ring)):
        x1, y1, x2, y2 = ring[i][0], ring[i][1], ring[i - 1][0], ring[i - 1][1]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c
print(len(solids))
if solids:
    xs = [p[0] for r, _ in solids for p in r]
    ys = [p[1] for r, _ in solids for p in r]
    for f in sys.argv[2:]:
        x, y = min(xs) + float(f) * (max(xs) - min(xs)), (min(ys) + max(ys)) / 2
        hit = [rgb for ring, rgb in solids if inside(ring, x, y)]
        print('%d %d %d' % tuple(hit[-1]) if hit else 'none')
)";

struct Device {
    const char* name;
    int driver;
    const char* file;
    // Hardcopy options (code, value) the file is written with.
    std::vector<std::pair<int, int>> options;
    // The command that draws FILE into the picture PNG; none for DXF, whose
    // entities are read.
    std::string (*render)(const fs::path& file, const fs::path& png);
    // Whether the device shows the window's colours (within TOLERANCE of
    // each channel); a pen plotter shows its pens.
    bool colours;
    int tolerance;
};

constexpr int kPostScriptKind = 22;

std::string ghostscript(const fs::path& f, const fs::path& png) {
    return "gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=" + quoted(png) +
           " " + quoted(f) + " 2>&1";
}

std::string hp2xx(const fs::path& f, const fs::path& png) {
    return "hp2xx -q -t -m png -d 75 -f " + quoted(png) + " " + quoted(f) + " 2>&1";
}

const Device kDevices[] = {
    {"PostScript", hc::PostScriptDriverNumber, "gradient.ps", {}, ghostscript, true, 24},
    {"EPS", hc::PostScriptDriverNumber, "gradient.eps", {{kPostScriptKind, 1}}, ghostscript, true, 24},
    {"SVG", hc::SvgDriverNumber, "gradient.svg", {},
     [](const fs::path& f, const fs::path& png) {
         return "rsvg-convert -b white -o " + quoted(png) + " " + quoted(f) + " 2>&1";
     },
     true, 24},
    {"HP-GL", hc::HpglDriverNumber, "gradient.hpg", {}, hp2xx, false, 0},
    {"HP-GL/2", hc::Hpgl2DriverNumber, "gradient.hp2", {}, hp2xx, false, 0},
    // Its colours are the nearest of the drawing program's palette.
    {"DXF", hc::DxfDriverNumber, "gradient.dxf", {}, nullptr, true, 64},
};

class DrawnGradient : public test::OutputFileTest {
  protected:
    win::Surface surface{800, 600, 0xFFFFFF};

    void SetUp() override {
        OutputFileTest::SetUp();
        ResetDxfDriver();
        drawingSurface().dc = win::CreateSurfaceDC(&surface, {0, 0}, nullptr);
        recordScreen(true);
        useTarget(800, 600);
        YYGAPI(1);
        ScreenSurfaceChanged();
    }
    void TearDown() override {
        HardcopySwitch("S");
        ResetScreenDriver();
        win::DeleteDC(drawingSurface().dc);
        drawingSurface() = DrawingSurface{};
        OutputFileTest::TearDown();
    }
};

// Red on the left, blue on the right, on the screen and into the device's
// file at once, as an export draws the window.
void drawGradient(const Device& d, const fs::path& file) {
    HardcopySelectDriver(1, d.driver);
    for (const auto& [code, value] : d.options)
        HardcopyOptionSet(code, value);
    HardcopySwitch(file.string(), "Gradient");
    GrUnits(0, 0, 1, 1);
    const float x[] = {0.2f, 0.8f, 0.8f, 0.2f}, y[] = {0.3f, 0.3f, 0.7f, 0.7f};
    const int red = 255, blue = 255 << 16;
    const int c[] = {red, blue, blue, red};
    FillGradientPolygon(x, y, c, 4);
    HardcopySwitch("S");
    ResetHardcopyOptions();
}

TEST_F(DrawnGradient, EachDeviceWithoutShadingDrawsTheWindowsGradient) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        const fs::path file = folder / d.file;
        drawGradient(d, file);
        ASSERT_TRUE(fs::exists(file));
        const Box screenBox = inkBox(800, 600, [this](int x, int y) { return surface.at(x, y); });
        ASSERT_GT(screenBox.right, screenBox.left) << "the window shows the polygon";
        const std::vector<Rgb> window =
            samples(screenBox, [this](int x, int y) { return surface.at(x, y); }, surfaceRgb);
        std::vector<Rgb> drawn;
        if (d.render) {
            const fs::path png = folder / (std::string(d.file) + ".png");
            const auto ran = runCommand(d.render(file, png));
            std::ifstream in(png, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
            ImagePixelArray picture;
            ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), picture), 0) << ran.output;
            const auto at = [&picture](int x, int y) { return picture.at(x, y); };
            const Box box = inkBox(picture.width, picture.height, at);
            ASSERT_GT(box.right, box.left) << "the reader finds nothing drawn";
            // The polygon's shape, upright or turned with the page.
            const double shape = static_cast<double>(std::max(wide(box), high(box))) / std::min(wide(box), high(box));
            EXPECT_NEAR(shape, static_cast<double>(wide(screenBox)) / high(screenBox), 0.2);
            if (!d.colours) {
                // A pen plotter fills with its pen's strokes: ink over most
                // of the polygon's box.
                long ink = 0;
                for (int y = box.top; y <= box.bottom; ++y)
                    for (int x = box.left; x <= box.right; ++x)
                        ink += (at(x, y) & 0xFFFFFF) != 0xFFFFFF;
                const long area = static_cast<long>(box.right - box.left + 1) * (box.bottom - box.top + 1);
                EXPECT_GT(ink, area / 2) << ink << " of " << area;
                continue;
            }
            drawn = samples(box, at, packedRgb);
        } else {
            std::ofstream(folder / "read.py") << kDxfReader;
            std::string command = "/usr/bin/python3 " + quoted(folder / "read.py") + " " + quoted(file);
            for (const double f : kAcross)
                command += " " + std::to_string(f);
            const auto read = runCommand(command + " 2>&1");
            std::istringstream lines(read.output);
            int solids = 0;
            lines >> solids;
            ASSERT_GT(solids, 0) << read.output;
            for (std::size_t k = 0; k < kAcross.size(); ++k) {
                Rgb c;
                ASSERT_TRUE(lines >> c.r >> c.g >> c.b) << read.output;
                drawn.push_back(c);
            }
        }
        EXPECT_TRUE(sameColours(window, drawn, d.tolerance))
            << "window" << shown(window) << ", drawn" << shown(drawn);
    }
}

}  // namespace
}  // namespace tk
