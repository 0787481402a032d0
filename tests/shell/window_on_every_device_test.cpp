// The window table: the example's map and profile window drawn on every
// device of the program's own list (each drawing export of the windows'
// File > Export menus, and the printer), each output read by its own
// independent reader and held to the window's own picture, element by
// element: all the window draws is there, each colour the window shows
// is drawn in it (on a pen plotter, with the pen nearest to it), each
// straight line is as wide as the window draws it at the output's scale,
// and each text stands where the window shows it, as wide and as high.
// A cell not judged names its reason beside it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "support/colour_distance.h"
#include "export_test_support.h"
#include "print_test_support.h"
#include "shell/export_commands.h"
#include "shell/window_views.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/output/hpgl_driver.h"

namespace shell::test {
namespace {

// A picture, each pixel red + 256 green + 65536 blue.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool holds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    int wide() const { return right - left + 1; }
    int high() const { return bottom - top + 1; }
};

using Rgb = std::array<int, 3>;

Rgb rgbOf(std::uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p >> 16 & 0xFF)};
}

constexpr std::uint32_t kWhite = 0xFFFFFFu;
// A pixel of the window another window covers: the screen does not show
// it, so nothing is asked of it.
constexpr std::uint32_t kHidden = 0xFFFFFFFFu;

bool inked(std::uint32_t p) {
    const Rgb c = rgbOf(p);
    return c[0] + c[1] + c[2] < 3 * 235;
}

// A binary PPM as netpbm and ImageMagick write it.
Picture readPpm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The header's words, past any comment line.
    const auto word = [&in] {
        std::string w;
        while (in >> w && w[0] == '#')
            in.ignore(1 << 20, '\n');
        return w;
    };
    const std::string magic = word();
    Picture p;
    p.width = std::atoi(word().c_str());
    p.height = std::atoi(word().c_str());
    const int maxval = std::atoi(word().c_str());
    in.get();
    if (magic != "P6" || maxval != 255 || p.width <= 0 || p.height <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(p.width * p.height * 3));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t k = 0; k + 2 < bytes.size(); k += 3)
        p.pixels.push_back(bytes[k] | bytes[k + 1] << 8 | static_cast<std::uint32_t>(bytes[k + 2]) << 16);
    return p;
}

// The picture turned a quarter, clockwise or not: a page a reader draws
// upright whose drawing the device turned.
Picture turned(const Picture& p, bool clockwise) {
    Picture t{p.height, p.width, std::vector<std::uint32_t>(p.pixels.size())};
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            t.pixels[static_cast<std::size_t>(y * t.width + x)] =
                clockwise ? p.at(y, p.height - 1 - x) : p.at(p.width - 1 - y, x);
    return t;
}

win::SIZE clientSize(win::HWND client) {
    win::RECT r{};
    win::GetClientRect(client, &r);
    return {r.right, r.bottom};
}

// The window's own picture: the pixels the screen shows in its drawing area.
Picture windowPicture(win::HWND client) {
    const win::SIZE size = clientSize(client);
    Picture p{size.cx, size.cy, {}};
    win::HDC dc = win::GetDC(client);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            p.pixels.push_back(win::GetPixel(dc, x, y));
    win::ReleaseDC(client, dc);
    return p;
}

// ---- The devices: the program's list, each with its reader -------------

enum class Element { Present, Colour, Width, Text };
constexpr Element kElements[] = {Element::Present, Element::Colour, Element::Width, Element::Text};
const char* nameOf(Element e) {
    constexpr const char* kNames[] = {"present", "colour", "width", "text"};
    return kNames[static_cast<int>(e)];
}

// How a device's colours are judged: as the window's; as the nearest pen
// of the plotter; as the nearest index of a drawing program's palette.
enum class Paint { TrueColour, Pens, Indexed };

// Each output drawn into a PPM by its reader, about twice the window's
// pixels where the reader lets the scale be chosen. The office suite's
// files are first turned into PDF, all in one start.
enum class Reader { Image, Svg, PostScript, Plotter, Office, Pdf };

struct Reading {
    int command;  // 0: the printer
    const char* extension;
    Reader reader;
    Paint paint;
    // Output pixels the reader adds across every line, whatever its width.
    double rim;
    // The cells not judged, each with its reason.
    std::map<Element, const char*> leftOut = {};
};

// Why the texts of a device that draws them in a font of its own are not
// judged against the window's.
constexpr const char* kFontsApart =
    "its letters are the device's font, not the screen's: their widths differ from the window's "
    "by more than this judge tells apart from a fault, and its grouping of letters into texts "
    "joins a tick to a label at one scale and not at another";

// LibreOffice is the one reader of CGM Debian has.
constexpr const char* kCgmUnread =
    "LibreOffice refuses the whole file when a text is turned off the x axis (the windows' upright "
    "axis titles), and a copy with those texts set upright it stretches over its 16:9 slide and "
    "cuts below the slide's edge: no reader Debian has shows the whole picture";

const Reading kReadings[] = {
    {CMD_EXPORTDXF, "dxf", Reader::Office, Paint::Indexed, 0,
     {{Element::Width, "its lines, of the R12 kind, carry no line weight: a reader draws every "
                       "line one pixel wide whatever the window shows"},
      {Element::Text, kFontsApart}}},
    {CMD_EXPORTCGM, "cgm", Reader::Office, Paint::TrueColour, 0,
     {{Element::Present, kCgmUnread}, {Element::Colour, kCgmUnread}, {Element::Width, kCgmUnread},
      {Element::Text, kCgmUnread}}},
    {CMD_EXPORTWMF, "wmf", Reader::Office, Paint::TrueColour, 0, {{Element::Text, kFontsApart}}},
    {CMD_EXPORTEPS, "eps", Reader::PostScript, Paint::TrueColour, 0, {{Element::Text, kFontsApart}}},
    {CMD_EXPORTSVG, "svg", Reader::Svg, Paint::TrueColour, 0, {{Element::Text, kFontsApart}}},
    {CMD_EXPORTHPGL, "plt", Reader::Plotter, Paint::Pens, 2, {{Element::Text, kFontsApart}}},
    {CMD_EXPORTHPGL2, "hp2", Reader::Plotter, Paint::TrueColour, 2,
     {{Element::Colour, "it gives its pens the window's colours (NP, PC), which hp2xx does not read: "
                        "it draws every such pen black"},
      {Element::Text, kFontsApart}}},
    {CMD_EXPORTBMP, "bmp", Reader::Image, Paint::TrueColour, 0},
    {CMD_EXPORTPNG, "png", Reader::Image, Paint::TrueColour, 0},
    {CMD_EXPORTPCX, "pcx", Reader::Image, Paint::TrueColour, 0},
    {0, "pdf", Reader::Pdf, Paint::TrueColour, 0, {{Element::Text, kFontsApart}}},
};

const Reading* readingOf(int command) {
    for (const Reading& r : kReadings)
        if (r.command == command) return &r;
    return nullptr;
}

// The text of the item of MENU (or of its submenus) that gives COMMAND,
// without its access mark; empty when none does.
std::string itemText(win::HMENU menu, int command) {
    for (int k = 0; k < win::GetMenuItemCount(menu); ++k) {
        if (win::HMENU sub = win::GetSubMenu(menu, k)) {
            if (std::string t = itemText(sub, command); !t.empty()) return t;
            continue;
        }
        if (static_cast<int>(win::GetMenuItemID(menu, k)) != command) continue;
        char text[128] = {};
        win::GetMenuStringA(menu, static_cast<win::UINT>(k), text, sizeof text, win::MF_BYPOSITION);
        std::string out;
        for (const char* c = text; *c; ++c)
            if (*c != '&') out += *c;
        return out;
    }
    return {};
}

// A device of the program's list as the user chooses it.
struct Device {
    std::string item;   // the menu item; "Print" for the printer
    std::string title;  // the file selector's title
    const Reading* reading;
};

// The drawing exports of the program's list, each with the item of the
// window's menu that gives it, and the printer.
std::vector<Device> programDevices(int menuId) {
    std::vector<Device> out;
    win::HMENU menu = tk::MenuLoadResource(menuId);
    for (const DrawingExport& e : drawingExports())
        out.push_back({itemText(menu, e.command), e.title, readingOf(e.command)});
    win::DestroyMenu(menu);
    out.push_back({"Print", "", readingOf(0)});
    return out;
}

std::string fileName(const std::string& window, const Device& d) {
    std::string name = window + "_";
    for (char c : d.item)
        if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(c));
    return name + "." + d.reading->extension;
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The command that draws FILE into the PPM.
std::string renderCommand(Reader reader, const fs::path& file, const fs::path& ppm) {
    const fs::path png = fs::path(ppm).replace_extension(".png");
    const std::string toPpm = " && convert " + quoted(png) + " -depth 8 " + quoted(ppm);
    switch (reader) {
        case Reader::Image:
            return "convert " + quoted(file) + " -depth 8 " + quoted(ppm);
        case Reader::Svg:
            return "rsvg-convert -b white -z 2 -o " + quoted(png) + " " + quoted(file) + toPpm;
        case Reader::PostScript:
            return "gs -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -sDEVICE=ppmraw -r192 -sOutputFile=" +
                   quoted(ppm) + " " + quoted(file);
        case Reader::Plotter:
            // The pens in the colours hp2xx gives them by default, named,
            // for it draws in black otherwise.
            return "hp2xx -q -t -m png -d 192 -c 12345671 -f " + quoted(png) + " " + quoted(file) + toPpm;
        case Reader::Office:
        case Reader::Pdf: {
            const fs::path pdf = reader == Reader::Pdf ? file : fs::path(file).replace_extension(".pdf");
            return "pdftoppm -r 192 -aa no -aaVector no -singlefile " + quoted(pdf) + " " +
                   quoted(fs::path(ppm).replace_extension(""));
        }
    }
    return {};
}

// hp2xx's colour of each pen, 1 to 8, as it draws them.
std::vector<Rgb> plotterPens(const fs::path& folder) {
    std::vector<Rgb> pens;
    for (int pen = 1; pen <= 8; ++pen) {
        const fs::path plot = folder / ("pen" + std::to_string(pen) + ".plt");
        const fs::path ppm = folder / ("pen" + std::to_string(pen) + ".ppm");
        std::ofstream(plot) << "IN;SP" << pen << ";PA0,0;PD8000,0,8000,8000,0,8000,0,0;PU;\n";
        commandOutput(renderCommand(Reader::Plotter, plot, ppm) + " 2>&1");
        const Picture p = readPpm(ppm);
        std::map<std::uint32_t, int> counts;
        for (const std::uint32_t c : p.pixels)
            if (c != kWhite) ++counts[c];
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        pens.push_back(most == counts.end() ? Rgb{-1, -1, -1} : rgbOf(most->first));
    }
    return pens;
}

// ---- Where the window's picture stands on the output's ------------------


Box inkBox(const Picture& p) {
    Box b{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (inked(p.at(x, y))) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The window's pixel (x, y) on the output: the ink of the one spans the
// ink of the other.
struct Placement {
    Box window, output;
    double sx = 1, sy = 1;
    Placement(const Box& w, const Box& o)
        : window(w), output(o), sx(static_cast<double>(o.wide()) / w.wide()),
          sy(static_cast<double>(o.high()) / w.high()) {}
    // The output's pixel under the window pixel's centre.
    std::pair<int, int> place(double x, double y) const {
        return {static_cast<int>(std::floor(output.left + (x - window.left + 0.5) * sx)),
                static_cast<int>(std::floor(output.top + (y - window.top + 0.5) * sy))};
    }
    std::pair<int, int> back(int x, int y) const {
        return {static_cast<int>(std::floor(window.left + (x + 0.5 - output.left) / sx)),
                static_cast<int>(std::floor(window.top + (y + 0.5 - output.top) / sy))};
    }
};

// Pixels a run of one colour holds at least to be a line's or a fill's,
// in the window.
constexpr int kLongRun = 25;

// ---- The cells -----------------------------------------------------------

struct Cell {
    bool judged = false, held = false;
    std::string why;
};

// The colour the device should show for a colour of the window.
struct Expected {
    Paint paint;
    std::vector<Rgb> pens;  // hp2xx's pens the plotter has
    Rgb operator()(const Rgb& c) const {
        if (paint != Paint::Pens || c == Rgb{255, 255, 255}) return c;
        return *std::min_element(pens.begin(), pens.end(), [&c](const Rgb& a, const Rgb& b) {
            return test_support::apart(c, a) < test_support::apart(c, b);
        });
    }
    // How far (in L*a*b*) a drawn colour may stand from it: a drawing
    // program's palette holds only the nearest of its 256 indexes.
    double tolerance() const { return paint == Paint::Indexed ? 40.0 : 12.0; }
};

// Within R output pixels of (x, y), a pixel near COLOUR.
bool colourNear(const Picture& out, int x, int y, int r, const Rgb& colour, double tolerance) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (out.holds(x + dx, y + dy) && test_support::apart(rgbOf(out.at(x + dx, y + dy)), colour) <= tolerance)
                return true;
    return false;
}

bool inkNear(const Picture& p, int x, int y, int r) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (p.holds(x + dx, y + dy) && (inked(p.at(x + dx, y + dy)) || p.at(x + dx, y + dy) == kHidden))
                return true;
    return false;
}

std::string percent(long part, long whole) {
    return std::to_string(whole ? part * 100 / whole : 0) + "% (" + std::to_string(part) + " of " +
           std::to_string(whole) + ")";
}

// The window's ink pixels, and how many of them have ink near them on the
// output.
std::pair<long, long> inkFound(const Picture& win, const Picture& out, const Placement& at) {
    const int r = static_cast<int>(std::ceil(std::max(at.sx, at.sy))) + 1;
    long ink = 0, found = 0;
    for (int y = 0; y < win.height; ++y)
        for (int x = 0; x < win.width; ++x) {
            if (!inked(win.at(x, y))) continue;
            ++ink;
            const auto [ox, oy] = at.place(x, y);
            found += inkNear(out, ox, oy, r);
        }
    return {ink, found};
}

// The output's picture the way up the window's stands: turned a quarter
// when its ink is of the other shape, the way round that finds more of the
// window's ink.
Picture upright(const Picture& win, const Picture& out) {
    const Box w = inkBox(win), o = inkBox(out);
    if (w.empty() || o.empty()) return out;
    const double shape = std::log(static_cast<double>(w.wide()) / w.high());
    const double drawn = std::log(static_cast<double>(o.wide()) / o.high());
    if (std::abs(shape - drawn) <= std::abs(shape + drawn)) return out;
    Picture best;
    long most = -1;
    for (const bool clockwise : {true, false}) {
        Picture t = turned(out, clockwise);
        const long found = inkFound(win, t, Placement(w, inkBox(t))).second;
        if (found > most) most = found, best = std::move(t);
    }
    return best;
}

// Everything the window draws has ink near it on the output (nine pixels
// in ten), and the output draws little where the window draws nothing.
Cell presentCell(const Picture& win, const Picture& out, const Placement& at) {
    const auto [ink, found] = inkFound(win, out, at);
    long drawn = 0, stray = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            if (!inked(out.at(x, y))) continue;
            ++drawn;
            const auto [wx, wy] = at.back(x, y);
            stray += !inkNear(win, wx, wy, 2);
        }
    // A device's font draws letters narrower or wider than the screen's:
    // a tenth of the ink may lie beyond the reach of the other's.
    Cell c{true, found >= ink * 9 / 10 && stray <= drawn / 10, {}};
    c.why = "window's ink found " + percent(found, ink) + ", output's ink where the window has none " +
            percent(stray, drawn);
    return c;
}

// Whether each pixel of P lies on a run of its colour as long as LONG
// across or down: a line's or a fill's, never a letter's.
std::vector<bool> onLongRun(const Picture& p, int longRun) {
    std::vector<bool> onRun(p.pixels.size());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0, start = 0; x <= p.width; ++x) {
            if (x < p.width && x > 0 && p.at(x, y) == p.at(x - 1, y)) continue;
            for (int k = start; k < x && x - start >= longRun; ++k) onRun[static_cast<std::size_t>(y * p.width + k)] = true;
            start = x;
        }
    for (int x = 0; x < p.width; ++x)
        for (int y = 0, start = 0; y <= p.height; ++y) {
            if (y < p.height && y > 0 && p.at(x, y) == p.at(x, y - 1)) continue;
            for (int k = start; k < y && y - start >= longRun; ++k) onRun[static_cast<std::size_t>(k * p.width + x)] = true;
            start = y;
        }
    return onRun;
}

// Whether the pixel's neighbours on all sides are its colour: a pixel of a
// fill or the middle of a line, not an edge a font's shading blends.
bool interior(const Picture& p, int x, int y) {
    const std::uint32_t c = p.at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!p.holds(x + dx, y + dy) || p.at(x + dx, y + dy) != c) return false;
    return true;
}

// Each colour the window shows (in 40 pixels or more of fills and lines,
// the edges of letters left out) is
// drawn where the window shows it: nine in ten of its pixels have the
// device's colour for it close by.
Cell colourCell(const Picture& win, const Picture& out, const Placement& at, const Expected& expected) {
    std::map<std::uint32_t, std::vector<std::pair<int, int>>> where;
    const std::vector<bool> onRun = onLongRun(win, kLongRun);
    for (int y = 0; y < win.height; ++y)
        for (int x = 0; x < win.width; ++x)
            if (win.at(x, y) != kWhite && win.at(x, y) != kHidden &&
                (interior(win, x, y) || onRun[static_cast<std::size_t>(y * win.width + x)]))
                where[win.at(x, y)].push_back({x, y});
    const int r = static_cast<int>(std::ceil(std::max(at.sx, at.sy))) + 1;
    Cell c{true, true, {}};
    int colours = 0;
    for (const auto& [colour, pixels] : where) {
        if (pixels.size() < 40) continue;
        ++colours;
        const Rgb want = expected(rgbOf(colour));
        long found = 0, tried = 0;
        const std::size_t step = std::max<std::size_t>(1, pixels.size() / 500);
        for (std::size_t k = 0; k < pixels.size(); k += step, ++tried) {
            const auto [ox, oy] = at.place(pixels[k].first, pixels[k].second);
            found += colourNear(out, ox, oy, r, want, expected.tolerance());
        }
        if (found < tried * 9 / 10) {
            c.held = false;
            std::ostringstream s;
            s << std::hex << colour << std::dec << " (as " << want[0] << "," << want[1] << "," << want[2]
              << ") found " << percent(found, tried) << "; ";
            c.why += s.str();
        }
    }
    c.why += std::to_string(colours) + " colours";
    return c;
}

// A straight line the window draws: a band of rows (columns, when not
// across) up to 8 pixels thick in which a run of its colour at least a
// tenth of the window long stands, and the part of its length all of them
// share.
struct StraightLine {
    std::uint32_t colour;
    bool across;
    int at, thickness, from, to;
};

std::vector<StraightLine> straightLines(const Picture& p) {
    std::vector<StraightLine> lines;
    const int run = std::min(p.width, p.height) / 10;
    for (const bool across : {true, false}) {
        const int count = across ? p.height : p.width, length = across ? p.width : p.height;
        const auto pixel = [&](int k, int j) { return across ? p.at(j, k) : p.at(k, j); };
        // Per colour, the band open and the span its rows share.
        std::map<std::uint32_t, StraightLine> open;
        for (int k = 0; k <= count; ++k) {
            std::map<std::uint32_t, std::pair<int, int>> longest;  // colour: its longest run
            for (int j = 0, start = 0; j < length && k < count; ++j) {
                if (j > 0 && pixel(k, j) != pixel(k, j - 1)) start = j;
                const std::uint32_t c = pixel(k, j);
                auto& best = longest[c];
                if (c != kWhite && j - start + 1 > best.second - best.first + 1 && j - start + 1 >= run)
                    best = {start, j};
            }
            for (auto it = open.begin(); it != open.end();) {
                const auto found = longest.find(it->first);
                if (found != longest.end() && found->second.second - found->second.first + 1 >= run) {
                    it->second.from = std::max(it->second.from, found->second.first);
                    it->second.to = std::min(it->second.to, found->second.second);
                    ++it;
                    continue;
                }
                StraightLine l = it->second;
                l.thickness = k - l.at;
                if (l.thickness <= 8 && l.to - l.from >= run) lines.push_back(l);
                it = open.erase(it);
            }
            for (const auto& [c, span] : longest)
                if (span.second - span.first + 1 >= run && !open.count(c))
                    open[c] = {c, across, k, 0, span.first, span.second};
        }
    }
    return lines;
}

// The colour the device draws a line in, across it from (x, y): of the ink
// within REACH, the nearest to the colour it should have. The width is
// judged apart from the colour, which the colour's cell judges.
Rgb drawnColour(const Picture& out, int x, int y, bool across, int reach, const Rgb& want) {
    Rgb best = want;
    double nearest = 1e9;
    for (int k = -reach; k <= reach; ++k) {
        const int px = across ? x : x + k, py = across ? y + k : y;
        if (!out.holds(px, py) || !inked(out.at(px, py))) continue;
        const double d = test_support::apart(rgbOf(out.at(px, py)), want) + 0.01 * std::abs(k);
        if (d < nearest) nearest = d, best = rgbOf(out.at(px, py));
    }
    return best;
}

// The run of the device's colour across the line at a point along it: its
// length in output pixels, or 0 when there is none.
int runAcross(const Picture& out, int x, int y, bool across, int reach, const Rgb& want, double tolerance) {
    const auto matches = [&](int k) {
        const int px = across ? x : x + k, py = across ? y + k : y;
        return out.holds(px, py) && test_support::apart(rgbOf(out.at(px, py)), want) <= tolerance;
    };
    int best = 0;
    for (int k = -reach; k <= reach; ++k) {
        if (!matches(k) || matches(k - 1)) continue;
        int n = 0;
        while (matches(k + n)) ++n;
        // The run nearest the line's middle.
        if (k <= 0 && k + n > 0) return n;
        best = std::max(best, n);
    }
    return best;
}

// Each straight line of the window is drawn as wide as the window draws it
// at the output's scale: the middle of five measures along it within half
// an output pixel of the window's pixels and the reader's rim, plus a pixel
// for a line the window rounds to whole pixels.
Cell widthCell(const Picture& win, const Picture& out, const Placement& at, const Expected& expected,
               double rim) {
    const std::vector<StraightLine> lines = straightLines(win);
    Cell c{true, true, {}};
    int held = 0, measurable = 0;
    for (const StraightLine& l : lines) {
        const double scale = l.across ? at.sy : at.sx;
        const double want = l.thickness * scale + rim;
        const double slack = at.sx == 1.0 && at.sy == 1.0 && rim == 0 ? 0.0 : 0.5 + scale * 0.5;
        std::vector<int> measured;
        int besideItsColour = 0;
        for (const double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const double along = l.from + f * (l.to - l.from);
            // A line on a fill of nearly its colour is not told apart.
            for (const int side : {l.at - 1, l.at + l.thickness}) {
                const int x = l.across ? static_cast<int>(along) : side, y = l.across ? side : static_cast<int>(along);
                besideItsColour += win.holds(x, y) &&
                                   test_support::apart(rgbOf(win.at(x, y)), rgbOf(l.colour)) <= 2 * expected.tolerance();
            }
            const double middle = l.at + (l.thickness - 1) / 2.0;
            const auto [ox, oy] = l.across ? at.place(along, middle) : at.place(middle, along);
            const int reach = static_cast<int>(want) + 4;
            measured.push_back(runAcross(out, ox, oy, l.across, reach,
                                         drawnColour(out, ox, oy, l.across, reach, expected(rgbOf(l.colour))),
                                         expected.tolerance()));
        }
        if (besideItsColour >= 3) continue;
        ++measurable;
        std::sort(measured.begin(), measured.end());
        const int drawn = measured[2];
        if (std::abs(drawn - want) <= slack) {
            ++held;
            continue;
        }
        c.held = false;
        std::ostringstream s;
        s << std::hex << l.colour << std::dec << (l.across ? " across at row " : " down at column ") << l.at
          << ", " << l.thickness << " wide: drawn " << drawn << ", wanted " << want << "; ";
        c.why += s.str();
    }
    c.why += std::to_string(held) + " of " + std::to_string(measurable) + " lines";
    if (measurable < 4) c.held = false;
    return c;
}


// The box of the ink of P on long runs: the frames of the graphs and what
// they hold, without the texts around them, whose fonts differ between
// devices.
Box lineBox(const Picture& p, int longRun) {
    const std::vector<bool> onRun = onLongRun(p, longRun);
    Box b{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (onRun[static_cast<std::size_t>(y * p.width + x)] && inked(p.at(x, y))) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// A text of the window: letters side by side, their box and colour.
struct Text {
    Box box;
    std::uint32_t colour;
    int letters;
};

// The texts of a picture drawn SCALE times the window's size: the pieces
// of letter ink (joined at corners) no larger than a letter, side by side
// on a line with less than two thirds of a letter's height between them and
// of about one colour, two letters at least.
std::vector<Text> textsOf(const Picture& p, double scale) {
    const int letter = static_cast<int>(24 * scale), longRun = static_cast<int>(kLongRun * scale);
    const std::vector<bool> onRun = onLongRun(p, longRun);
    std::vector<bool> mask(onRun.size());
    for (std::size_t k = 0; k < mask.size(); ++k)
        mask[k] = !onRun[k] && inked(p.pixels[k]);
    std::vector<char> seen(mask.size());
    std::vector<Text> letters;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y * p.width + x);
            if (!mask[k] || seen[k]) continue;
            Box b{x, y, x, y};
            std::map<std::uint32_t, int> colours;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[k] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                b.left = std::min(b.left, cx), b.right = std::max(b.right, cx);
                b.top = std::min(b.top, cy), b.bottom = std::max(b.bottom, cy);
                ++colours[p.at(cx, cy)];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (!p.holds(nx, ny)) continue;
                        const std::size_t n = static_cast<std::size_t>(ny * p.width + nx);
                        if (mask[n] && !seen[n]) seen[n] = 1, stack.push_back({nx, ny});
                    }
            }
            const auto most = std::max_element(colours.begin(), colours.end(),
                                               [](const auto& a, const auto& c) { return a.second < c.second; });
            if (b.wide() <= letter && b.high() <= letter) letters.push_back({b, most->first, 1});
        }
    // Letters side by side joined into texts, left to right.
    std::sort(letters.begin(), letters.end(), [](const Text& a, const Text& b) { return a.box.left < b.box.left; });
    std::vector<Text> texts;
    for (const Text& l : letters) {
        const auto joins = [&l](const Text& t) {
            const int overlap = std::min(t.box.bottom, l.box.bottom) - std::max(t.box.top, l.box.top) + 1;
            const int gap = l.box.left - t.box.right - 1;
            return test_support::apart(rgbOf(t.colour), rgbOf(l.colour)) < 30 &&
                   overlap * 2 >= std::min(t.box.high(), l.box.high()) &&
                   gap < std::max(t.box.high(), l.box.high()) * 2 / 3;
        };
        const auto joined = std::find_if(texts.begin(), texts.end(), joins);
        if (joined == texts.end()) {
            texts.push_back(l);
            continue;
        }
        joined->box = {std::min(joined->box.left, l.box.left), std::min(joined->box.top, l.box.top),
                       std::max(joined->box.right, l.box.right), std::max(joined->box.bottom, l.box.bottom)};
        ++joined->letters;
    }
    std::erase_if(texts, [scale](const Text& t) { return t.letters < 2 || t.box.high() < 5 * scale; });
    return texts;
}

// Each text of the window stands on the output where the window shows it,
// as wide and as high: the output's text nearest to where the window's
// maps has its middle within a third of the text's height (and 2 pixels)
// of the window's, and its width and height within a quarter and a third of
// the window's (and 2 pixels), all in the window's pixels.
Cell textCell(const Picture& win, const Picture& out, const Placement& at) {
    const std::vector<Text> texts = textsOf(win, 1.0);
    const std::vector<Text> drawn = textsOf(out, std::max(at.sx, at.sy));
    Cell c{true, true, {}};
    int held = 0;
    for (const Text& t : texts) {
        // The middles in the window's pixels.
        const double mx = (t.box.left + t.box.right + 1) / 2.0, my = (t.box.top + t.box.bottom + 1) / 2.0;
        const auto middle = [&at](const Box& b) {
            return std::pair{((b.left + b.right + 1) / 2.0 - at.output.left) / at.sx + at.window.left,
                             ((b.top + b.bottom + 1) / 2.0 - at.output.top) / at.sy + at.window.top};
        };
        const auto distance = [&](const Text& d) {
            const auto [x, y] = middle(d.box);
            return std::hypot(x - mx, y - my);
        };
        const auto nearest = std::min_element(drawn.begin(), drawn.end(), [&](const Text& a, const Text& b) {
            return distance(a) < distance(b);
        });
        std::ostringstream s;
        s << "text at " << t.box.left << "," << t.box.top << " " << t.box.wide() << "x" << t.box.high();
        if (nearest == drawn.end()) {
            c.held = false;
            c.why += s.str() + ": none; ";
            continue;
        }
        const auto [x, y] = middle(nearest->box);
        const double wide = nearest->box.wide() / at.sx, high = nearest->box.high() / at.sy;
        const double place = t.box.high() / 3.0 + 2;
        if (std::abs(x - mx) <= place && std::abs(y - my) <= place &&
            std::abs(wide - t.box.wide()) <= t.box.wide() / 4.0 + 2 &&
            std::abs(high - t.box.high()) <= t.box.high() / 3.0 + 2) {
            ++held;
            continue;
        }
        c.held = false;
        s << ": drawn " << wide << "x" << high << " moved " << x - mx << "," << y - my << "; ";
        c.why += s.str();
    }
    c.why += std::to_string(held) + " of " + std::to_string(texts.size()) + " texts";
    if (texts.size() < 4) c.held = false;
    return c;
}


// Cells that fail because the program draws otherwise than the window, not
// mended yet: each with what the reader shows. A cell listed that holds has
// been mended and leaves the list.
struct KnownFault {
    const char* window;
    int command;  // 0: the printer
    Element element;
    const char* finding;
};

// The map's profile lines, yellow in the window, are drawn in the darker
// yellow of their hue on every device that draws on paper: an earlier
// choice (util::PaperPen), made for white paper, though the window is white
// too.
constexpr const char* kPaperPen =
    "the map's yellow profile lines are drawn dark yellow (on a plotter, with the black pen) "
    "by the paper pen of map_view; the window shows them yellow";
// The printer's page is not the window's: it draws a line as many points
// wide as the window asks, not as wide as the window's pixels at the
// page's scale.
constexpr const char* kPointsNotPixels =
    "its page is not the window's: a line the window draws 2 pixels wide is drawn as many points "
    "wide as asked, about 1.2 pixels of the window at the page's scale";
constexpr const char* kStrokeLetters =
    "the image's letters are the rasteriser's strokes drawn at the line width the view asked: "
    "bold, and a pixel wider on each side than the window's letters (24 pixels wide drawn 35)";

const KnownFault kKnownFaults[] = {
    {"map", CMD_EXPORTDXF, Element::Colour, kPaperPen},
    {"map", CMD_EXPORTWMF, Element::Colour, kPaperPen},
    {"map", CMD_EXPORTEPS, Element::Colour, kPaperPen},
    {"map", CMD_EXPORTSVG, Element::Colour, kPaperPen},
    {"map", CMD_EXPORTHPGL, Element::Colour, kPaperPen},
    {"map", 0, Element::Colour, kPaperPen},
    {"map", 0, Element::Width, kPointsNotPixels},
    {"profile", 0, Element::Width, kPointsNotPixels},
    {"profile", CMD_EXPORTBMP, Element::Text, kStrokeLetters},
    {"profile", CMD_EXPORTPNG, Element::Text, kStrokeLetters},
    {"profile", CMD_EXPORTPCX, Element::Text, kStrokeLetters},
    {"profile", CMD_EXPORTDXF, Element::Colour,
     "the model's dark green and purple lines and its blue and magenta are found at 0 to 80 in "
     "100 of the places the window shows them (the DXF draws dark green as the index of 0,153,0); "
     "not yet traced"},
    {"profile", CMD_EXPORTSVG, Element::Colour,
     "the colour bar is drawn over the model section's right frame line, which the window shows "
     "beside it: the line's blue is found at 82 of 100 places"},
    {"profile", CMD_EXPORTSVG, Element::Width,
     "the colour bar is drawn over the model section's right frame line, which the window shows "
     "beside it"},
};

const KnownFault* knownFault(const std::string& window, int command, Element e) {
    for (const KnownFault& k : kKnownFaults)
        if (window == k.window && command == k.command && e == k.element) return &k;
    return nullptr;
}

// ---- The table -----------------------------------------------------------

struct Row {
    std::string window, device;
    int command;
    std::map<Element, Cell> cells;
};

class WindowOnEveryDevice : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copyExampleSurvey(dir_);
        fs::create_directories(dir_ / "prints");
        ::setenv("PELK_PRINTER", "pdf", 1);
        ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("PELK_PRINTER");
        ::unsetenv("PELK_PRINT_DIR");
        ProgramTest::TearDown();
    }
};

TEST_F(WindowOnEveryDevice, EveryDeviceOfTheProgramIsReadOrNamedWithItsReason) {
    for (const int menu : {IDM_MAIN, IDM_PROFILE})
        for (const Device& d : programDevices(menu)) {
            SCOPED_TRACE(d.title);
            EXPECT_FALSE(d.item.empty()) << "the drawing export is an item of the window's menu";
            EXPECT_TRUE(d.reading) << "each device has its reader";
        }
}

// The page the printer drew last, the only one in its folder.
fs::path printedPage(const fs::path& prints) {
    for (const auto& e : fs::directory_iterator(prints))
        if (e.path().extension() == ".pdf") return e.path();
    return {};
}

// The example's map and its line 3 profile window, with the colour fill,
// on every device of the program's list.
TEST_F(WindowOnEveryDevice, EachDeviceDrawsTheWindowsAsTheWindowShowsThem) {
    struct Window {
        std::string name;
        std::function<win::HWND()> frame;
        int menu;
    };
    const std::vector<Window> windows = {{"map", mainWindow, IDM_MAIN}, {"profile", profileFrame, IDM_PROFILE}};
    std::map<std::string, Picture> shown;
    int plotterPenCount = 0;
    Script s;
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "L3-Gravity");
        ASSERT_TRUE(files::viewSettings().LCOLFILL);
    });
    for (const Window& w : windows)
        for (const Device& d : programDevices(w.menu))
            if (d.item != "Print") exportFrom(s, w.frame, d.item, d.title, fileName(w.name, d));
    // Each window printed, its page kept under the window's name.
    const auto keepPrint = [this](const std::string& name) {
        return [this, name] {
            const fs::path page = printedPage(dir_ / "prints");
            ASSERT_FALSE(page.empty()) << name;
            fs::rename(page, dir_ / name);
        };
    };
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Print");
    const auto pageSetup = [] { return win::robot::findTopLevelByClass("#32770"); };
    s.check([pageSetup] { ASSERT_TRUE(pageSetup()); });
    s.clickOn([pageSetup] { return win::GetDlgItem(pageSetup(), win::IDOK); });  // the sheet as set up
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check(keepPrint("map_print.pdf"));
    printGraph(s);
    s.check(keepPrint("profile_print.pdf"));
    s.check([&] {
        shown["map"] = windowPicture(tk::windowSystem().slots[0].client);
        ASSERT_GT(profileWindow(), 0);
        shown["profile"] =
            windowPicture(tk::windowSystem().slots[static_cast<std::size_t>(profileWindow())].client);
        plotterPenCount = tk::HpglModel(tk::toolkitState().HardcopyDriverNumber).pens;
        saveShot(profileFrame(), "shell_window_table_profile.png");
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);

    // The office suite takes seconds to start: it reads all its files at once.
    std::string officeFiles;
    for (const Window& w : windows)
        for (const Device& d : programDevices(w.menu))
            if (d.reading && d.reading->reader == Reader::Office && !d.reading->leftOut.count(Element::Present))
                officeFiles += " " + fileName(w.name, d);
    const std::string office = commandOutput("cd " + quoted(dir_) + " && timeout 600 soffice -env:UserInstallation=file://" +
                                             (dir_ / "office").string() + " --headless --convert-to pdf" +
                                             officeFiles + " 2>&1");
    const std::vector<Rgb> pens = plotterPens(dir_);

    std::vector<Row> table;
    for (const Window& w : windows)
        for (const Device& d : programDevices(w.menu)) {
            if (!d.reading) continue;
            Row row{w.name, d.item, d.reading->command, {}};
            const Reading& r = *d.reading;
            const fs::path file = dir_ / fileName(w.name, d);
            const fs::path ppm = dir_ / (fileName(w.name, d) + ".ppm");
            const std::string drawn = commandOutput(renderCommand(r.reader, file, ppm) + " 2>&1");
            const Picture& win = shown[w.name];
            const Picture out = upright(win, readPpm(ppm));
            Expected expected{r.paint, {}};
            if (r.paint == Paint::Pens) {
                // The pens of the HP-GL plotter the exports are made for.
                expected.pens.assign(pens.begin(), pens.begin() + std::clamp(plotterPenCount, 1, 8));
            }
            // Where the window stands on the output: its lines' box on
            // theirs, at about the scale of the inks.
            const Box winInk = inkBox(win), outInk = inkBox(out);
            const double scale = winInk.empty() || outInk.empty() ? 1.0 : std::max(1.0, static_cast<double>(outInk.wide()) / winInk.wide());
            const Box winBox = lineBox(win, kLongRun), outBox = lineBox(out, static_cast<int>(kLongRun * scale));
            const bool read = out.width > 0 && !outBox.empty() && !winBox.empty();
            const Placement at(winBox, read ? outBox : winBox);
            for (const Element e : kElements) {
                Cell& c = row.cells[e];
                if (const auto left = r.leftOut.find(e); left != r.leftOut.end()) {
                    c = {false, false, left->second};
                } else if (!read) {
                    c = {true, false, "the reader drew nothing: " + drawn + office};
                } else if (e == Element::Present) {
                    c = presentCell(win, out, at);
                } else if (e == Element::Colour) {
                    c = colourCell(win, out, at, expected);
                } else if (e == Element::Width) {
                    c = widthCell(win, out, at, expected, r.rim);
                } else {
                    c = textCell(win, out, at);
                }
            }
            table.push_back(row);
        }

    // The table, and each cell judged held but those of the faults known.
    int judged = 0, held = 0, leftOut = 0, known = 0;
    std::ostringstream report;
    for (const Row& row : table)
        for (const auto& [e, c] : row.cells) {
            const KnownFault* fault = knownFault(row.window, row.command, e);
            report << row.window << " | " << row.device << " | " << nameOf(e) << " | "
                   << (!c.judged ? "left out" : c.held ? "held" : fault ? "fails, known" : "FAILS") << " | "
                   << c.why << (fault ? std::string(" | ") + fault->finding : "") << "\n";
            judged += c.judged, held += c.judged && c.held, leftOut += !c.judged, known += fault != nullptr;
            const std::string cell = row.window + " on " + row.device + ", " + nameOf(e) + ": ";
            if (fault)
                EXPECT_TRUE(c.judged && !c.held) << cell << "mended; take it from the known faults";
            else
                EXPECT_TRUE(!c.judged || c.held) << cell << c.why;
        }
    std::cout << report.str() << table.size() << " rows x " << std::size(kElements) << " elements: " << judged
              << " cells judged, " << held << " held, " << known << " failing as known faults, " << leftOut
              << " left out\n";
    EXPECT_EQ(table.size(), 2 * programDevices(IDM_PROFILE).size());
}

}  // namespace
}  // namespace shell::test
