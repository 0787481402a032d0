// Filled shapes that reach far beyond the page, in every vector file the
// drivers write, read back by the files' independent readers: each shape is
// cut where it crosses the graphics area's edge and keeps its edges and
// curves inside the frame drawn round the area. A corner or an ellipse's box
// clamped to a number field, or wrapped round a 16-bit word, bent the shape.
// Shapes of no size leave no mark, and every reader takes the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/ellipse.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/polygon_fill.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/graphics/triangle_trapezium.h"
#include "toolkit/output/device_model_names.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

// The frame (dark pixels) and the green fill of a rendered page: the frame's
// box, and the rows of green in a column given as a fraction of the frame's
// width, as fractions of its height from its top; the count of green pixels
// outside the frame.
struct FramedFill {
    int left = 0, top = 0, right = -1, bottom = -1;
    int greenOutside = 0;
    ImagePixelArray image;

    // MARGIN pixels round the frame count as inside.
    FramedFill(const fs::path& png, int margin) {
        const std::string bytes = test::slurp(png);
        if (bytes.empty() || DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size(), image) != 0)
            return;
        left = image.width, top = image.height;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (dark(image.at(x, y))) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (green(image.at(x, y)) && (x < left - margin || x > right + margin ||
                                              y < top - margin || y > bottom + margin))
                    ++greenOutside;
    }
    static int channel(std::uint32_t p, int k) { return static_cast<int>(p >> (8 * k) & 0xFF); }
    static bool dark(std::uint32_t p) {
        const int a = channel(p, 0), b = channel(p, 1), c = channel(p, 2);
        return std::max({a, b, c}) < 200 && std::abs(a - b) < 40 && std::abs(b - c) < 40;
    }
    static bool green(std::uint32_t p) {
        return channel(p, 1) > 150 && channel(p, 0) < channel(p, 1) - 60 &&
               channel(p, 2) < channel(p, 1) - 60;
    }
    int greenPixels() const {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += green(image.at(x, y)) ? 1 : 0;
        return n;
    }
    // The first and last green row of the column, or (-1, -1).
    std::pair<double, double> greenRows(double across) const {
        const int x = left + static_cast<int>(across * (right - left));
        int first = -1, last = -1;
        for (int y = top; y <= bottom && right > left; ++y)
            if (green(image.at(x, y))) {
                if (first < 0) first = y;
                last = y;
            }
        if (first < 0) return {-1, -1};
        const double h = bottom - top;
        return {(first - top) / h, (last - top) / h};
    }
};

// Every driver draws a page of 756 x 540 points; the graphics area takes
// half its width and 0.45 of its height, in its upper left where every
// reader shows it.
constexpr float kAreaLeft = 0.05f, kAreaBottom = 0.5f, kAreaRight = 0.55f, kAreaTop = 0.95f;
// The area's width over its height on the page: a circle of radius r (in
// the area's widths) reaches r times this up and down (in its heights).
constexpr double kAreaAspect = (0.5 * 756) / (0.45 * 540);

// A filled shape in the graphics area's units (0 to 1 across and up) and
// where it is: the shape drawn, and whether a point of the area lies in it.
struct FarShape {
    const char* name;
    std::function<void()> draw;
    std::function<bool(double x, double y)> inside = [](double, double) { return false; };
};

using Corners = std::array<double, 6>;  // x1, y1, x2, y2, x3, y3

bool inTriangle(double x, double y, const Corners& t) {
    const auto side = [&](std::size_t a, std::size_t b) {
        return (t[2 * b] - t[2 * a]) * (y - t[2 * a + 1]) -
               (t[2 * b + 1] - t[2 * a + 1]) * (x - t[2 * a]);
    };
    const double d1 = side(0, 1), d2 = side(1, 2), d3 = side(2, 0);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

FarShape triangle(const char* name, const Corners& t) {
    const auto f = [t](std::size_t k) { return static_cast<float>(t[k]); };
    return {name, [=] { GrTriangle(f(0), f(1), f(2), f(3), f(4), f(5)); },
            [t](double x, double y) { return inTriangle(x, y, t); }};
}

// A thin sector of a circle centred far below the page, pointing up
// through the middle of the area to 0.4 of its height, sent to the driver
// as request 13 (no routine of the graphics layer sends it).
FarShape sectorFromBelow() {
    constexpr double rx = 20, ry = rx * kAreaAspect, cx = 0.5, cy = 0.4 - ry;
    constexpr double from = 89.5 * std::numbers::pi / 180, to = 90.5 * std::numbers::pi / 180;
    return {"sector",
            [] {
                const GraphicsState& g = graphicsState();
                const double w = g.devX2 - g.devX1, h = g.devY2 - g.devY1;
                DeviceParameterBlock& b = deviceBlock();
                b.fx[1] = static_cast<float>(g.devX1 + cx * w);
                b.fy[1] = static_cast<float>(g.devY1 + cy * h);
                b.fx[2] = static_cast<float>(rx * w);
                b.fy[2] = static_cast<float>(ry * h);
                b.fx[3] = static_cast<float>(from);
                b.fy[3] = static_cast<float>(to);
                b.value = 1;
                SendHardcopyRequest(13);
                b.value = -1;
                SendHardcopyRequest(13);
            },
            [](double x, double y) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                const double a = std::atan2(v, u);
                return u * u + v * v <= 1 && a >= from && a <= to;
            }};
}

// An ellipse of the graphics layer centred far away, its radius R in the
// area's widths, reaching into the area up to the point (x, y). The layer
// makes its second radius RATIO times R times the page's width over its
// height, in the area's heights.
FarShape ellipseThrough(const char* name, double x, double y, double r, double ratio,
                        bool fromBelow) {
    // A circle is round on the page: its radius in the area's heights is
    // kAreaAspect times that in its widths.
    const double ry = r * ratio * kAreaAspect;
    const double cx = fromBelow ? x : x + r, cy = fromBelow ? y - ry : y;
    return {name,
            [=] {
                YYELIP(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r),
                       static_cast<float>(ratio));
            },
            [=](double px, double py) {
                const double u = (px - cx) / r, v = (py - cy) / ry;
                return u * u + v * v <= 1;
            }};
}

// A shape of no size, sent as the request NUMBER with its centre or every
// corner in the middle of the area: nothing of it shows.
FarShape noSize(const char* name, DeviceRequest request) {
    return {name,
            [request] {
                const GraphicsState& g = graphicsState();
                const float x = (g.devX1 + g.devX2) / 2, y = (g.devY1 + g.devY2) / 2;
                DeviceParameterBlock& b = deviceBlock();
                for (int k = 1; k <= 4; ++k)
                    b.fx[k] = x, b.fy[k] = y;
                // An ellipse of radius 0 and axis ratio 1, a sector of it
                // from 0 to 1 radian.
                if (request == 5 || request == 13) {
                    b.fx[2] = b.fy[2] = 0;
                    b.fx[3] = request == 5 ? 1.0f : 0.0f;
                    b.fy[3] = 1;
                }
                devicePointArrays().x.assign(4, x);
                devicePointArrays().y.assign(4, y);
                b.count = 4;
                b.value = 1;
                SendHardcopyRequest(request);
                b.value = -1;
                SendHardcopyRequest(request);
            },
            [](double, double) { return false; }};
}

const std::vector<FarShape>& farShapes() {
    static const std::vector<FarShape> shapes = {
        // Long edges from the area's left towards a corner 20 widths right.
        triangle("right", {0.2, 0.2, 0.2, 0.8, 20.0, 0.5}),
        // Edges rising one in three towards a corner thousands of widths
        // away up and to the right: a field clamped on both axes turns them.
        triangle("diagonal", {0.2, 0.2, 0.2, 0.8, 3000.2, 1000.5}),
        sectorFromBelow(),
        // A rectangle from the area's middle to a million widths right.
        {"rectangle", [] { GrRectangle(0.2f, 0.2f, 1.0E6f, 0.8f); },
         [](double x, double y) { return x >= 0.2 && y >= 0.2 && y <= 0.8; }},
        // A circle centred 20 widths below the area, its top at 0.4 of the
        // area's height.
        ellipseThrough("circle", 0.5, 0.4, 20, 1, true),
        // A flat ellipse centred 300 widths to the right, its left end at
        // 0.3 of the area's width.
        ellipseThrough("ellipse", 0.3, 0.5, 300, 0.002, false),
        // A circle inside the area, drawn as the file's own curve: the same
        // shape as the cut ones.
        ellipseThrough("near circle", 0.5, 0.8, 0.2, 1, true),
        noSize("point triangle", 11),
        noSize("point polygon", 15),
        noSize("point ellipse", 5),
        noSize("point sector", 13),
    };
    return shapes;
}

// The first and last row (fractions of the area's height from its top) of
// the shape in the column `across`, or (-1, -1).
std::pair<double, double> shapeRows(const FarShape& s, double across) {
    double first = -1, last = -1;
    for (int k = 0; k <= 2000; ++k) {
        const double down = k / 2000.0;
        if (!s.inside(across, 1 - down)) continue;
        if (first < 0) first = down;
        last = down;
    }
    return {first, last};
}

struct Reader {
    int driver;
    const char* file;
    std::vector<std::pair<int, int>> options;  // hardcopy option codes and values
    const char* command;                       // turns the file into out.png in its folder
    const char* needs;
    int margin = 0;  // pixels a fill may pass the frame by
    int model = 1;   // the pen plotter or HP-GL/2 device drawn for
    // Whether the driver draws a sector itself: others leave its fill to the
    // graphics layer, which sends no sector.
    bool sectors = true;
};

const Reader kReaders[] = {
    {11,
     "far.wmf",
     {},
     "wmf2svg -o far.svg far.wmf && rsvg-convert -w 800 -o out.png far.svg",
     "wmf2svg"},
    {9,
     "far.cgm",
     {},
     "",  // the office suite reads a whole batch at once
     "soffice"},
    {3,
     "far.svg",
     {{1, 756}, {2, 540}},
     "rsvg-convert -b white -w 800 -o out.png far.svg",
     "rsvg-convert"},
    // Upright, so the picture is not turned on its page.
    {2,
     "far.eps",
     {{22, 1}, {5, 0}},
     "gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -sDEVICE=png16m -r80 -sOutputFile=out.png far.eps",
     "gs"},
    {2,
     "far.ps",
     {{5, 0}},
     "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r80 -sOutputFile=out.png far.ps",
     "gs",
     // Its clip path reaches the next whole device unit past the area.
     1},
    // The generic plotter leaves fills to the graphics layer; the HP 7550A
    // fills them itself when asked; the colour printer defines its pens by
    // their colours. All on the page of the other files, upright. hp2xx
    // draws the plotters' pens in its own colours (the green on pen 3,
    // named, for it draws in black otherwise); a line it cuts at the
    // window's edge may end a pixel past it.
    {1,
     "far.plt",
     {},
     "hp2xx -q -m png -c 12345671 -f out.png far.plt",
     "hp2xx",
     1,
     1,
     false},
    {1,
     "native.plt",
     {{1, 756}, {2, 540}, {25, 1}},
     "hp2xx -q -m png -c 12345671 -f out.png native.plt",
     "hp2xx",
     1,
     7},
    {12,
     "far2.plt",
     {{1, 756}, {2, 540}, {5, 0}},
     "hp2xx -q -m png -f out.png far2.plt",
     "hp2xx",
     1,
     2},
    {8,
     "far.dxf",
     {{23, 24}},
     "",  // the office suite reads a whole batch at once
     "soffice",
     // Its fills reach a pixel past the lines drawn on the same edge.
     1,
     1,
     false},
};

class FarShapesOutput : public test::OutputFileTest {
  protected:
    // The folder shape i of a batch is drawn and rendered in.
    fs::path shapeFolder(std::size_t i) const { return folder / ("s" + std::to_string(i)); }

    // Draws the frame round the graphics area and the shape in green into
    // the reader's file in the folder.
    void draw(const Reader& r, const FarShape& shape, const fs::path& into) {
        // A target of the page's shape: the graphics layer leaves out an
        // ellipse that the screen's shape would put outside the area.
        useTarget(756, 540);
        selectDeviceModel(PenPlotterKind, r.model);
        selectDeviceModel(Hpgl2PrinterKind, r.model);
        HardcopySelectDriver(1, r.driver);
        for (const auto& [code, value] : r.options)
            HardcopyOptionSet(code, value);
        HardcopySwitch((into / r.file).string());
        SetColourMode(24);
        GrArea(kAreaLeft, kAreaBottom, kAreaRight, kAreaTop);
        GrColourN(0x00FF00);
        SetFillPattern(4);
        shape.draw();
        SetFillPattern(0);
        // Over the fill, where it is seen whatever the fill covers.
        GrColourN(0x000000);
        test::frameArea();
        HardcopySwitch("S");
        ResetHardcopyOptions();
    }

    // Turns every shape's file into its out.png. An office suite takes
    // seconds to start and a moment a file, so it is started once for the
    // batch, on links named apart; the other readers run once a file.
    void readAll(const Reader& r, std::size_t count) {
        if (*r.command) {
            for (std::size_t i = 0; i < count; ++i) {
                const auto c = test::runCommand("cd " + test::quoted(shapeFolder(i)) + " && " + r.command + " 2>&1");
                EXPECT_EQ(c.status, 0) << c.output;
            }
            return;
        }
        const fs::path batch = folder / "batch";
        fs::remove_all(batch);
        fs::create_directories(batch);
        const std::string ext = fs::path(r.file).extension().string();
        std::string files;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "s" + std::to_string(i) + ext;
            fs::create_symlink(shapeFolder(i) / r.file, batch / name);
            files += " " + name;
        }
        const auto c = test::runCommand("cd " + test::quoted(batch) + " && timeout 600 soffice -env:UserInstallation=file://" +
                                        (folder / "office").string() + " --headless --convert-to png" + files +
                                        " >/dev/null 2>&1");
        EXPECT_EQ(c.status, 0) << c.output;
        for (std::size_t i = 0; i < count; ++i) {
            const fs::path png = batch / ("s" + std::to_string(i) + ".png");
            if (fs::exists(png)) fs::rename(png, shapeFolder(i) / "out.png");
        }
    }

    // Each shape drawn into the reader's file and rendered by the reader.
    std::vector<FramedFill> renderAll(const Reader& r, const std::vector<FarShape>& shapes) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            fs::remove_all(shapeFolder(i));
            fs::create_directories(shapeFolder(i));
            draw(r, shapes[i], shapeFolder(i));
        }
        readAll(r, shapes.size());
        std::vector<FramedFill> pages;
        fs::create_directories(PELK_SCREENSHOT_DIR);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const fs::path png = shapeFolder(i) / "out.png";
            std::string picture = std::string("toolkit_far_") + shapes[i].name + "_" + r.file + ".png";
            std::replace(picture.begin(), picture.end(), ' ', '_');
            if (fs::exists(png))
                fs::copy_file(png, fs::path(PELK_SCREENSHOT_DIR) / picture, fs::copy_options::overwrite_existing);
            pages.emplace_back(png, r.margin);
        }
        return pages;
    }
};

// Green text placed in the area's units (0 to 1 across and up), within it
// or far beyond the page on either axis, as a zoom deep into a graph puts
// its labels: what lies beyond leaves no mark on the page in any file, and
// the text within shows that the reader draws text at all.
TEST_F(FarShapesOutput, TextBeyondThePageLeavesNoMarkOnIt) {
    struct Placed {
        const char* name;
        float x, y;
        bool shown;
        const char* text = "WWWWWWWW";
    };
    const Placed placings[] = {
        {"within", 0.2f, 0.5f, true},       {"right", 300.0f, 0.5f, false},
        {"far right", 180.5f, 0.5f, false}, {"left", -300.0f, 0.5f, false},
        {"below", 0.2f, -300.0f, false},    {"far above", 0.2f, 1.0E6f, false},
        {"empty", 0.2f, 0.5f, false, ""},
    };
    int read = 0;
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.file);
        if (std::system((std::string("command -v ") + r.needs + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        std::vector<FarShape> texts;
        for (const Placed& p : placings)
            texts.push_back({p.name, [p] {
                                 GrTextFont({}, {}, 0.03f, 0.08f);
                                 DrawTextAt(p.x, p.y, p.text);
                             }});
        const std::vector<FramedFill> pages = renderAll(r, texts);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const Placed& p = placings[i];
            const FramedFill& page = pages[i];
            SCOPED_TRACE(p.name);
            ASSERT_GT(page.right - page.left, 100) << "the frame is drawn";
            if (p.shown)
                EXPECT_GT(page.greenPixels(), 0);
            else
                EXPECT_EQ(page.greenPixels(), 0);
        }
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "no reader of the vector files";
}

TEST_F(FarShapesOutput, AShapeBeyondThePageIsCutAtTheAreasEdge) {
    int read = 0;
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.file);
        if (std::system((std::string("command -v ") + r.needs + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        std::vector<FarShape> shapes;
        for (const FarShape& shape : farShapes())
            if (r.sectors || !std::string_view(shape.name).ends_with("sector")) shapes.push_back(shape);
        const std::vector<FramedFill> pages = renderAll(r, shapes);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const FarShape& shape = shapes[i];
            const FramedFill& page = pages[i];
            SCOPED_TRACE(shape.name);
            if (page.right - page.left <= 100) {
                ADD_FAILURE() << "the frame is drawn";
                continue;
            }
            EXPECT_EQ(page.greenOutside, 0);
            for (double across : {0.05, 0.25, 0.45, 0.55, 0.75, 0.95}) {
                SCOPED_TRACE(across);
                const auto [first, last] = page.greenRows(across);
                const auto [wantFirst, wantLast] = shapeRows(shape, across);
                EXPECT_NEAR(first, wantFirst, 0.02);
                EXPECT_NEAR(last, wantLast, 0.02);
            }
        }
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "no reader of the vector files";
}

// Green circle outlines crossing the edge of a square graphics area (one
// a drawing program's own circle could be written for), one of them
// centred far below the page, in every vector file: the part beyond the
// area leaves no mark, the part inside shows.
TEST_F(FarShapesOutput, AnOutlineCrossingTheAreasEdgeLeavesNoMarkBeyondIt) {
    struct Outline {
        const char* name;
        float x, y, r;
    };
    // The area's height is 1.4 times its width on the page: a circle of
    // radius 20 widths reaches 28 heights up.
    const Outline outlines[] = {{"on the edge", 0.5f, 0.0f, 0.3f},
                                {"from below", 0.5f, -27.5f, 20.0f}};
    int read = 0;
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.file);
        if (std::system((std::string("command -v ") + r.needs + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        std::vector<FarShape> circles;
        for (const Outline& o : outlines)
            circles.push_back({o.name, [o] {
                                   GrArea(0.05f, 0.5f, 0.45f, 0.9f);
                                   SetFillPattern(0);
                                   CircleAt(o.x, o.y, o.r);
                               }});
        const std::vector<FramedFill> pages = renderAll(r, circles);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const FramedFill& page = pages[i];
            SCOPED_TRACE(outlines[i].name);
            ASSERT_GT(page.right - page.left, 100) << "the frame is drawn";
            EXPECT_EQ(page.greenOutside, 0);
            EXPECT_GT(page.greenPixels(), 0);
        }
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "no reader of the vector files";
}

// A polygon of as many points as the plotter's polygon buffer holds (127),
// its teeth reaching past the area's right edge, filled by the HP 7550A
// itself: the cut at the edge adds two corners for each tooth, so the
// plotter must not be sent it in polygon mode, where it would overflow the
// buffer; the fill shows all the same, within the area.
TEST_F(FarShapesOutput, APolygonCutAtTheAreasEdgeKeepsToThePlottersBuffer) {
    const Reader& native = kReaders[6];
    ASSERT_STREQ(native.file, "native.plt");
    if (std::system("command -v hp2xx >/dev/null 2>&1") != 0) GTEST_SKIP() << "no hp2xx";
    const FarShape comb{"comb", [] {
                            std::vector<float> x, y;
                            for (int k = 0; k < 127; ++k) {
                                x.push_back(k % 2 == 0 ? 0.6f : 1.2f);
                                y.push_back(0.1f + 0.8f * static_cast<float>(k) / 126.0f);
                            }
                            x.back() = 0.2f;
                            PolygonUserUnits(x.data(), y.data(), static_cast<int>(x.size()));
                        }};
    const FramedFill page = renderAll(native, {comb}).front();
    ASSERT_GT(page.right - page.left, 100) << "the frame is drawn";
    EXPECT_EQ(page.greenOutside, 0);
    EXPECT_GT(page.greenRows(0.3).first, 0) << "the fill shows";
    // Every polygon sent in polygon mode, PM0 to PM2, within the buffer.
    const std::string file = test::slurp(shapeFolder(0) / native.file);
    int polygons = 0;
    for (std::size_t at = file.find("PM0"); at != std::string::npos; at = file.find("PM0", at + 3)) {
        const std::size_t end = file.find("PM2", at);
        ASSERT_NE(end, std::string::npos);
        const std::string_view block(file.data() + at, end - at);
        int points = 1;
        for (std::size_t k = block.find("PD"); k != std::string_view::npos; k = block.find("PD", k + 2))
            ++points;
        EXPECT_LE(points, 127);
        ++polygons;
    }
    RecordProperty("polygons", polygons);
}

}  // namespace
}  // namespace tk
