// mirror-picture: the profile window drawn with its distance axis running
// the other way (the axis's first distance its last, as View Properties
// takes a start larger than the end) is the mirror image of the window drawn
// as it stands, within each graph's frame: the section's bodies, layers,
// fill and labels, the data graph's curves and points. Which way the axis
// runs is the user's choice of view, nothing of what the profile holds.
// Letters are not mirrored: each text drawn within a frame's lines stands,
// as the same text, where the other drawing's mirror image puts it, within
// two pixels and half the height of its letters (a label keeps a little
// more room on one side of its text than the other). Drawn as it stands
// again, the window is the picture it was.
//
// The check draws the window three times on the steps that leave a picture
// not yet checked (four more to find the locks' lines where it finds a
// difference on a model whose locks are shown), with the user's axis given
// back at the end, and the window's pixels as they were.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_picture_hash.h"
#include "explorer_vertex_marks.h"
#include "explorer_windows.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "platform/robot/screenshot.h"
#include "platform/window/surface.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "util/pen_plotter.h"
#include "base/whole_coordinate.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_driver.h"
#include "toolkit/graphics/text_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// How far (in pixels) a line's pixels may stand from their mirror image:
// a line rounds to the pixel grid from either end.
constexpr int kLineSlack = 2;
// A label keeps room between its text and its box's side only toward an
// arrow on its right, and lays its text out by widths the screen's font
// need not match: mirrored, its text may stand that much aside, up to half
// the height of its letters. A text gone, or on the other side of its box,
// stands further.
constexpr float kTextSlack = 0.5f;
// A line of even width cannot stand on both sides of its pixel alike: the
// pixels it leaves over a hollow marker differ by one. Fewer pixels than
// this that touch are such rounding, not a stroke of the picture.
constexpr int kStroke = 6;

MirrorPlant& planted() {
    static MirrorPlant p;
    return p;
}

struct DrawnText {
    std::string text;
    win::RECT ink{};  // the pixels it changed, in the client area
    // Where its letters are laid out, a letter's height on either side of
    // the line they stand on: a text drawn over a line of its own colour
    // changes only the pixels beside that line.
    win::RECT laid{};
    // Where its letters are laid out across, from the first one's start to
    // the last one's end: the ink of a letter need not be centred on it.
    float from = 0.0f, to = 0.0f;
    // Across, the width its letters take in the layout's table. A caller
    // that places a text by its width (a label on its point, or ending at
    // its box's side) places it by that width, one measure on the screen and
    // on paper, while the screen's letters advance by their own widths:
    // mirrored, such a text stands aside by the difference.
    float table = 0.0f;
    float centreX2() const { return from + to; }  // twice the centre
    float laidApart() const { return std::fabs(std::fabs(table) - std::fabs(to - from)); }
    int centreY2() const { return ink.top + ink.bottom; }
    int height() const { return ink.bottom - ink.top + 1; }
};

// The client area's pixels in the window's surface, row by row.
struct ClientPixels {
    win::WindowDrawTarget t;
    int width = 0, height = 0;
    explicit ClientPixels(win::HWND client) : t(win::windowDrawTarget(client, true)) {
        win::RECT r{};
        win::GetClientRect(client, &r);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    bool has(int x, int y) const { return t.surface && t.surface->contains(t.origin.x + x, t.origin.y + y); }
    std::uint32_t& at(int x, int y) { return t.surface->at(t.origin.x + x, t.origin.y + y); }
    // The part of row y within the surface, as client columns [from, to).
    std::pair<int, int> span(int y) const {
        if (!t.surface || t.origin.y + y < 0 || t.origin.y + y >= t.surface->height) return {0, 0};
        return {std::max(0, -t.origin.x), std::min(width, t.surface->width - t.origin.x)};
    }
    win::Surface copy() {
        win::Surface s(width, height);
        for (int y = 0; y < height; ++y) {
            const auto [from, to] = span(y);
            if (from < to) std::copy_n(&at(from, y), to - from, &s.at(from, y));
        }
        return s;
    }
    void put(const win::Surface& s) {
        for (int y = 0; y < height && y < s.height; ++y) {
            const auto [from, to] = span(y);
            const int end = std::min(to, s.width);
            if (from < end) std::copy_n(s.pixels.begin() + static_cast<long>(y) * s.width + from, end - from, &at(from, y));
        }
    }
};

// Around where a text request of `n` letters starts, as many pixels as its
// letters can reach, in the client area: a letter reaches no further than
// twice its height (a label's text may be given any height).
win::RECT reachOfText(const ClientPixels& c, int n) {
    const tk::DeviceParameterBlock& b = tk::deviceBlock();
    const int x = base::wholeCoordinate(b.fx[1]), y = c.height - 1 - base::wholeCoordinate(b.fy[1]);
    const tk::GraphicsState& g = tk::graphicsState();
    constexpr int kLetter = 64;
    const int letter = std::max(kLetter, static_cast<int>(std::ceil(2.0f * std::hypot(g.heightX, g.heightY))));
    const int along = letter * std::max(n, 1);
    return {std::max(0, x - along), std::max(0, y - along), std::min(c.width - 1, x + along),
            std::min(c.height - 1, y + along)};
}

// The text request drawn, the pixels it changed put back: the ink's box.
std::optional<win::RECT> drawTextApart(ClientPixels& c, int n) {
    const win::RECT reach = reachOfText(c, n);
    std::vector<std::uint32_t> before;
    for (int y = reach.top; y <= reach.bottom; ++y)
        for (int x = reach.left; x <= reach.right; ++x) before.push_back(c.has(x, y) ? c.at(x, y) : 0);
    tk::YYGAPI(kTextRequest);
    win::RECT ink{c.width, c.height, -1, -1};
    std::size_t k = 0;
    for (int y = reach.top; y <= reach.bottom; ++y)
        for (int x = reach.left; x <= reach.right; ++x, ++k) {
            if (!c.has(x, y) || c.at(x, y) == before[k]) continue;
            c.at(x, y) = before[k];
            ink = {std::min<win::LONG>(ink.left, x), std::min<win::LONG>(ink.top, y),
                   std::max<win::LONG>(ink.right, x), std::max<win::LONG>(ink.bottom, y)};
        }
    if (ink.right < 0) return std::nullopt;
    return ink;
}

// A page point (plot inches) as the drawing puts it on the window's pixels.
win::POINT pixelOfPage(float xin, float yin, int height) {
    const util::PlotterState& s = util::plotterState();
    float dx = 0.0f, dy = 0.0f;
    tk::WorldToDevice(s.factorX * xin, s.factorY * yin, dx, dy);
    return {base::wholeCoordinate(dx), height - 1 - base::wholeCoordinate(dy)};
}

// The frame of a graph shown, in the pixels its lines are drawn on; the
// room its ticks take within it at the sides of its values, which stand on
// one side only, is left out.
struct Frame {
    win::RECT lines{};
    int ticks = 0;
};

// One drawing of the window: its pixels without the texts, the texts
// apart, the frames of the graphs shown, where the marks on the model's
// vertices may reach, and, once asked for, the pixels of the locks' lines
// and boxes (a row after row of the window, 1 where a lock drew).
struct Drawing {
    win::Surface pixels;
    std::vector<DrawnText> texts;
    std::vector<Frame> frames;
    std::vector<win::RECT> marks;
    std::vector<char> locks;
    bool lockAt(int x, int y) const {
        return !locks.empty() && pixels.contains(x, y) &&
               locks[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)];
    }
};

std::vector<Frame> framesShown(win::HWND client) {
    const files::ViewSettings& v = files::viewSettings();
    const model::ProfileLine& p = shell::workingProfile();
    win::RECT r{};
    win::GetClientRect(client, &r);
    std::vector<Frame> out;
    for (const auto& [shown, axis] : {std::pair{v.LSHOWDATA, &p.AXES[0]}, std::pair{v.LSHOWMODEL, &p.AXES[4]}}) {
        if (!shown) continue;
        const util::AxisRecord& a = *axis;
        const win::POINT low = pixelOfPage(a.originX, a.originY, r.bottom);
        const win::POINT high = pixelOfPage(a.originX + static_cast<float>(a.divCountX) * a.divLengthX,
                                            a.originY + static_cast<float>(a.divCountY) * a.divLengthY, r.bottom);
        Frame f;
        f.lines = {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
        const win::POINT tick = pixelOfPage(a.originX + std::max(a.tickLength, 0.15f), a.originY, r.bottom);
        // A tick drawn with a wide pen reaches half the pen's width further.
        f.ticks = std::abs(tick.x - low.x) + kLineSlack + (v.LineWidth + 1) / 2;
        out.push_back(f);
    }
    return out;
}

}  // namespace

std::optional<win::RECT> sectionFrame(win::HWND client) {
    if (!files::viewSettings().LSHOWMODEL) return std::nullopt;
    const std::vector<Frame> frames = framesShown(client);
    if (frames.empty()) return std::nullopt;
    return frames.back().lines;
}

namespace {

// The window drawn afresh as the profile stands, its texts kept apart.
Drawing drawApart(win::HWND client, bool reversed) {
    Drawing d;
    ClientPixels c(client);
    struct Restore {
        ~Restore() { tk::SetScreenDriver(nullptr); }
    } restore;
    // Text reaches the screen a letter at a time: a letter that starts
    // where the one before ended continues its text.
    float nextX = -1.0e30f, nextY = -1.0e30f, advance = 0.0f;
    tk::SetScreenDriver([&](int code) {
        if (code != kTextRequest) {
            tk::YYGAPI(code);
            return;
        }
        if (planted().dropText && planted().dropText(reversed)) return;
        const tk::DeviceParameterBlock& b = tk::deviceBlock();
        const int n = std::clamp(b.pixX[1], 0, tk::kDeviceTextLimit);
        const std::string text(tk::deviceTextBuffer().data(), static_cast<std::size_t>(n));
        // Within half a letter: the screen lays letters out by its font.
        const bool continued = !d.texts.empty() && std::fabs(b.fx[1] - nextX) <= std::max(2.0f, 0.5f * advance) &&
                               std::fabs(b.fy[1] - nextY) <= std::max(2.0f, 0.5f * advance);
        const float width = tk::StringWidthInUnits(text, n, 1);
        const tk::GraphicsState& g = tk::graphicsState();
        nextX = b.fx[1] + width * g.advanceX;
        nextY = b.fy[1] + width * g.advanceY;
        advance = std::hypot(width * g.advanceX, width * g.advanceY) / static_cast<float>(std::max(n, 1));
        const auto ink = drawTextApart(c, n);
        const win::RECT none{c.width, c.height, -1, -1};
        if (!continued) d.texts.push_back({"", none, none, b.fx[1], b.fx[1], 0.0f});
        DrawnText& t = d.texts.back();
        t.text += text;
        t.to = nextX;
        t.table += width * g.advanceX;
        for (const float along : {0.0f, width})
            for (const float up : {-1.0f, 0.0f, 1.0f}) {
                const int x = base::wholeCoordinate(b.fx[1] + along * g.advanceX + up * g.heightX);
                const int y = c.height - 1 - base::wholeCoordinate(b.fy[1] + along * g.advanceY + up * g.heightY);
                t.laid = {std::min<win::LONG>(t.laid.left, x), std::min<win::LONG>(t.laid.top, y),
                          std::max<win::LONG>(t.laid.right, x), std::max<win::LONG>(t.laid.bottom, y)};
            }
        if (ink)
            t.ink = {std::min(t.ink.left, ink->left), std::min(t.ink.top, ink->top),
                     std::max(t.ink.right, ink->right), std::max(t.ink.bottom, ink->bottom)};
    });
    shell::refreshProfileWindow();
    tk::SetScreenDriver(nullptr);
    if (planted().afterDrawing) planted().afterDrawing(reversed);
    d.pixels = c.copy();
    d.frames = framesShown(client);
    return d;
}

// Where the marks on the model's vertices may reach in the drawing just
// made (the section takes the distance axis it was drawn with): none where
// the section is not shown.
std::vector<win::RECT> marksOnTheSection(win::HWND client) {
    if (!sectionFrame(client)) return {};
    return vertexMarkReach(client);
}

// The distance axis running the other way: its last distance first.
void reverseDistances(model::ProfileLine& p) {
    util::AxisRecord& a = p.AXES[0];
    a.startX += static_cast<float>(util::magnitude(a.divCountX)) * a.stepX;
    a.stepX = -a.stepX;
}

// How many pixels the reversed axis's first distance, held as a float,
// may stand from the last one of `forward`: zoomed in far from distance 0,
// the distances a float holds lie further apart than a pixel, and what
// stands at a distance moves with them (a label), while the frame and its
// ticks stand on the page.
int reversalDrift(const util::AxisRecord& forward, const util::AxisRecord& reversed, const Drawing& d) {
    if (d.frames.empty()) return 0;
    const double span = static_cast<double>(util::magnitude(forward.divCountX)) * static_cast<double>(forward.stepX);
    const double off = std::fabs(static_cast<double>(reversed.startX) - (static_cast<double>(forward.startX) + span));
    const win::RECT& f = d.frames.front().lines;
    return static_cast<int>(std::ceil(off / std::fabs(span) * static_cast<double>(f.right - f.left)));
}

// Zoomed in far from distance 0, the distances a float holds may lie
// further apart than a pixel: what the section draws at a distance stands
// only at those (the colour fill's cells where their sampled distances
// round to, a body's edge where its vertex does), so that which way a value
// rounds, not the picture, decides where it stands on either axis. Such a
// picture cannot be judged as a mirror image.
bool distancesHeldToThePixel(const util::AxisRecord& a, const std::vector<Frame>& frames) {
    if (frames.empty()) return true;
    const float span = static_cast<float>(util::magnitude(a.divCountX)) * a.stepX;
    const float far = std::max(std::fabs(a.startX), std::fabs(a.startX + span));
    const float apart = std::nextafter(far, std::numeric_limits<float>::infinity()) - far;
    const win::RECT& f = frames.front().lines;
    return apart / std::fabs(span) * static_cast<float>(f.right - f.left) <= 1.0f;
}

// The colour fill's cells and a body's two-pixel outline beside them each
// stand at whole device units rounded from the page on their own: mirrored,
// the cells' edge and the outline may each move a pixel the other way, so
// that a column up to two pixels wide shows beside the outline as the axis
// stands and is covered with it reversed: of what lies under, between the
// cells and the outline, or of the cells themselves, reaching past the
// outline. Its colour stands mirrored across the outline, one pixel
// further than a line's rounding.
constexpr int kSliverSlack = kLineSlack + 1;
constexpr int kSliverWidth = 2;

// The columns [first, last] of the run of one colour across row y of `a`
// through pixel (x, y), followed no further than one pixel beyond `limit`.
struct Run {
    int first, last;
    int width() const { return last - first + 1; }
};
Run runAt(const win::Surface& a, int x, int y, int limit = kSliverWidth) {
    const std::uint32_t colour = a.at(x, y);
    const auto same = [&](int cx) { return a.contains(cx, y) && a.at(cx, y) == colour; };
    Run r{x, x};
    while (r.width() <= limit && same(r.first - 1)) --r.first;
    while (r.width() <= limit && same(r.last + 1)) ++r.last;
    return r;
}

// A body thinner than its outline shows its fill in columns up to two
// pixels wide beside the outline, where the fill's edge and the outline
// round apart; mirrored, they round the other way and the column stands on
// the outline's other side. The outline there is two lines side by side,
// each rounding on its own: up to three pixels across a row, four where
// both slant. The user's wider lines take as many pixels as they are wide,
// and one more slanting: a column of the cells beside such a line, covered
// mirrored, stands beyond it.
int besideLine() {
    return std::max(files::viewSettings().LineWidth + 1, kSliverWidth + 2);
}

// The line through pixel (x, y) of `a` across its row, if it is one: no
// wider than an outline, or the side of a vertex's mark. A mark is drawn
// whole on its vertex, where the outline turns: on the rows of the mark
// its side stands where the outline would, and a column beside it is the
// outline's column.
std::optional<Run> lineAt(const win::Surface& a, const std::vector<win::RECT>& marks, int x, int y) {
    const int widest = besideLine();
    const Run line = runAt(a, x, y, widest);
    if (line.width() <= widest) return line;
    for (const win::RECT& m : marks) {
        if (x < m.left || x > m.right || y < m.top || y > m.bottom) continue;
        const Run side = runAt(a, x, y, static_cast<int>(m.right - m.left + 1));
        if (side.first >= m.left && side.last <= m.right) return side;
    }
    return std::nullopt;
}

// How far across its row pixel (x, y) of `a` may stand from its colour in
// the other drawing's mirror image: a line's rounding; one pixel more for a
// pixel alone across its row between pixels of other colours; for a column
// at most two pixels wide beside a line, as far as the first pixel beyond
// that line and the line's own rounding of a pixel.
int slackAcross(const win::Surface& a, const std::vector<win::RECT>& marks, int x, int y) {
    const Run column = runAt(a, x, y);
    if (column.width() > kSliverWidth) return kLineSlack;
    int slack = kLineSlack;
    if (column.width() == 1 && a.contains(x - 1, y) && a.contains(x + 1, y)) slack = kSliverSlack;
    for (const int side : {-1, 1}) {
        const int next = side < 0 ? column.first - 1 : column.last + 1;
        if (!a.contains(next, y)) continue;
        const std::optional<Run> beside = lineAt(a, marks, next, y);
        if (!beside) continue;
        const Run& line = *beside;
        const int beyond = side < 0 ? line.first - 1 : line.last + 1;
        slack = std::max(slack, std::abs(beyond - x) + 1);
    }
    return slack;
}

// Two lines side by side each round on their own, and where they touch
// the one drawn last lies on top: mirrored, a line may cover a column up to
// two pixels wide beside it (of what lies under, or of the other line) that
// shows as the axis stands, or leave a gap of a pixel the other drawing
// lacks. Such a column's mirror image is the colour of the line beside it.
// A lock's line is such a line wherever it lies, also over a fill of its own
// colour, where the picture shows no line: along an outline it covers the
// outline where both round to the same pixels and, rounding on its own
// mirrored, leaves others showing.
bool coveredByLineBeside(const Drawing& da, const win::Surface& b, int x, int y, int mx) {
    const win::Surface& a = da.pixels;
    if (!b.contains(mx, y)) return false;
    const Run column = runAt(a, x, y);
    if (column.width() > kSliverWidth) return false;
    const int widest = besideLine();
    for (const int next : {column.first - 1, column.last + 1}) {
        if (!a.contains(next, y) || a.at(next, y) != b.at(mx, y)) continue;
        if (da.lockAt(next, y) || runAt(a, next, y, widest).width() <= widest) return true;
    }
    return false;
}

// Whether pixel (x, y) of `a` has one of its colour within the slack of
// its mirror image in `b` across the frame, `drift` pixels further for
// what stands at a distance.
bool mirrored(const Drawing& da, const win::Surface& b, const win::RECT& f, int x, int y, int drift) {
    const win::Surface& a = da.pixels;
    const std::uint32_t colour = a.at(x, y);
    const int mx = f.left + f.right - x;
    if (b.contains(mx, y) && b.at(mx, y) == colour) return true;
    if (coveredByLineBeside(da, b, x, y, mx)) return true;
    const int across = slackAcross(a, da.marks, x, y) + drift;
    for (int dy = -kLineSlack; dy <= kLineSlack; ++dy)
        for (int dx = -across; dx <= across; ++dx) {
            const int bx = mx + dx, by = y + dy;
            if (b.contains(bx, by) && b.at(bx, by) == colour) return true;
        }
    return false;
}

// Where strokes of more than a few colours meet within the slack (the
// outlines of many narrow bodies side by side), which lies on top at a
// pixel follows the rounding of each line: no pixel there is judged.
bool crowded(const win::Surface& a, int x, int y) {
    std::uint32_t seen[4];
    int n = 0;
    for (int dy = -kLineSlack; dy <= kLineSlack; ++dy)
        for (int dx = -kLineSlack; dx <= kLineSlack; ++dx) {
            if (!a.contains(x + dx, y + dy)) continue;
            const std::uint32_t c = a.at(x + dx, y + dy);
            if (std::find(seen, seen + n, c) != seen + n) continue;
            if (n == 3) return true;
            seen[n++] = c;
        }
    return false;
}

// The largest stroke of pixels within frame `f` of `a` that the mirror
// image of `b` lacks: unmatched pixels that touch make one stroke.
struct Unmatched {
    int count = 0;
    win::POINT first{-1, -1};
};
Unmatched unmatched(const Drawing& da, const win::Surface& b, const Frame& f, int drift) {
    const win::Surface& a = da.pixels;
    const win::RECT& l = f.lines;
    const int x0 = std::max<int>(l.left + f.ticks, 0), x1 = std::min<int>(l.right - f.ticks, a.width - 1);
    const int y0 = std::max<int>(l.top, 0), y1 = std::min<int>(l.bottom, a.height - 1);
    if (x1 < x0 || y1 < y0) return {};
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<char> lacking(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            lacking[static_cast<std::size_t>((y - y0) * w + (x - x0))] = !mirrored(da, b, l, x, y, drift) && !crowded(a, x, y);
    Unmatched largest;
    std::vector<int> stack;
    for (std::size_t start = 0; start < lacking.size(); ++start) {
        if (lacking[start] != 1) continue;
        Unmatched u{0, {static_cast<int>(start % static_cast<std::size_t>(w)) + x0,
                        static_cast<int>(start / static_cast<std::size_t>(w)) + y0}};
        lacking[start] = 2;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            ++u.count;
            const int kx = k % w, ky = k / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = kx + dx, ny = ky + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    char& n = lacking[static_cast<std::size_t>(ny * w + nx)];
                    if (n != 1) continue;
                    n = 2;
                    stack.push_back(ny * w + nx);
                }
        }
        if (u.count > largest.count) largest = u;
    }
    return largest;
}

// Whether a text lies within the frame's lines, as its ink and its letters
// stand. A text across a line stands with the frame whichever way the axis
// runs: the profile's name, given no height of its own, is drawn across the
// data graph's top line, where a line wider than its letters may leave no
// more than a letter's tail showing.
bool inside(const win::RECT& f, const DrawnText& t) {
    const auto within = [&f](const win::RECT& r) {
        return r.left > f.left && r.right < f.right && r.top > f.top && r.bottom < f.bottom;
    };
    return within(t.ink) && within(t.laid);
}

// A text of `a` within a frame that `b` does not draw where the mirror
// image puts it.
std::optional<std::string> textUnmirrored(const Drawing& a, const Drawing& b, const char* aName,
                                          const char* bName, int drift) {
    for (const DrawnText& t : a.texts)
        for (const Frame& frame : a.frames) {
            if (t.ink.right < 0) break;
            const win::RECT& f = frame.lines;
            if (!inside(f, t)) continue;
            // Pixel x covers device x to x + 1: the frame's lines mirror about the middle of their pixels.
            const float mirrorX2 = 2.0f * static_cast<float>(f.left + f.right + 1) - t.centreX2();
            const float slack2 =
                2.0f * (static_cast<float>(kLineSlack + drift) + kTextSlack * static_cast<float>(t.height()) +
                        t.laidApart());
            const bool found = std::any_of(b.texts.begin(), b.texts.end(), [&](const DrawnText& o) {
                return o.text == t.text && std::fabs(o.centreX2() - mirrorX2) <= slack2 &&
                       std::abs(o.centreY2() - t.centreY2()) <= 2;
            });
            if (found) break;
            std::ostringstream m;
            m << "the text \"" << t.text << "\" drawn at pixels " << t.ink.left << ".." << t.ink.right << ", "
              << t.ink.top << ".." << t.ink.bottom << " " << aName << " stands nowhere near pixel "
              << mirrorX2 / 2.0f << " " << bName;
            return m.str();
        }
    return std::nullopt;
}

std::string describeFrames(const std::vector<Frame>& frames) {
    std::ostringstream m;
    for (const Frame& fr : frames) {
        const win::RECT& f = fr.lines;
        m << " (" << f.left << "," << f.top << ")-(" << f.right << "," << f.bottom << ")";
    }
    return m.str();
}

std::optional<std::string> pictureDifference(const Drawing& forward, const Drawing& reversed, int drift) {
    const auto same = [](const Frame& a, const Frame& b) {
        return a.lines.left == b.lines.left && a.lines.top == b.lines.top && a.lines.right == b.lines.right &&
               a.lines.bottom == b.lines.bottom;
    };
    if (!std::equal(forward.frames.begin(), forward.frames.end(), reversed.frames.begin(), reversed.frames.end(),
                    same))
        return "the graphs' frames stand at" + describeFrames(reversed.frames) +
               " with the distance axis reversed, at" + describeFrames(forward.frames) + " as it stands";
    for (const Frame& f : forward.frames)
        for (const auto& [a, b, what] : {std::tuple{&forward, &reversed, "as the axis stands"},
                                        std::tuple{&reversed, &forward, "with the axis reversed"}}) {
            const Unmatched u = unmatched(*a, b->pixels, f, drift);
            if (u.count < kStroke) continue;
            std::ostringstream m;
            m << "a stroke of " << u.count << " pixels drawn " << what << " within the frame" << describeFrames({f})
              << " has no mirror image in the other drawing; it starts at pixel " << u.first.x << " "
              << u.first.y;
            return m.str();
        }
    if (auto t = textUnmirrored(forward, reversed, "as the axis stands", "with it reversed", drift)) return t;
    return textUnmirrored(reversed, forward, "with the axis reversed", "as it stands", drift);
}

// Whether the section shows a lock's line: the locks shown, and a vertex
// following another.
bool locksShown() {
    if (!files::sessionState().LVLocks || !files::viewSettings().LSHOWMODEL) return false;
    const model::PolygonModel& m = shell::workingProfile().MODEL;
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (m.IPOINT.has(v) && m.IPOINT(v) >= 1 && m.IPOINT(v) != v) return true;
    return false;
}

// The pixels the locks draw with the distance axis as it stands: those that
// change when the window is drawn again with the locks' pen changed.
std::vector<char> lockPixels(win::HWND client) {
    files::ViewSettings& v = files::viewSettings();
    const int pen = v.K_LOCK;
    ClientPixels c(client);
    shell::refreshProfileWindow();
    const win::Surface as = c.copy();
    v.K_LOCK = pen == 1 ? 2 : 1;
    shell::refreshProfileWindow();
    const win::Surface other = c.copy();
    v.K_LOCK = pen;
    std::vector<char> out(as.pixels.size());
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = as.pixels[k] != other.pixels[k];
    return out;
}

// The pictures checked: a new one is checked when the model or the labels
// changed since the last check, and otherwise every few steps (a check
// draws the window three times).
struct Checked {
    std::optional<std::size_t> picture, model;
    int steps = 0;
};
constexpr int kStepsBetweenChecks = 8;

Checked& lastChecked() {
    static Checked c;
    return c;
}

// Both pictures, and the texts each drew, stay in the journey's folder for a look.
void keepPictures(const Drawing& forward, const Drawing& reversed) {
    const win::RECT all{0, 0, forward.pixels.width, forward.pixels.height};
    win::robot::writePng(forward.pixels, all, "mirror-forward.png");
    win::robot::writePng(reversed.pixels, all, "mirror-reversed.png");
    std::ofstream texts("mirror-texts.txt");
    for (const auto& [name, d] : {std::pair{"as the axis stands", &forward}, std::pair{"reversed", &reversed}})
        for (const DrawnText& t : d->texts)
            texts << name << "\t" << t.text << "\t" << t.from << ".." << t.to << "\t" << t.ink.left << ".." << t.ink.right
                  << " " << t.ink.top << ".." << t.ink.bottom << "\tlaid " << t.laid.left << ".." << t.laid.right << " "
                  << t.laid.top << ".." << t.laid.bottom << "\n";
}

}  // namespace

void plantInMirror(MirrorPlant plant) {
    planted() = std::move(plant);
    lastChecked() = {};
}

void checkMirrorPicture(const Report& report, const std::function<void(const std::string&)>& reached) {
    const win::HWND client = shell::test::profileClient();
    if (!client || !win::IsWindowVisible(client) || front() != Front::Views || profileTracesShown()) return;
    model::ProfileLine& p = shell::workingProfile();
    if (p.AXES[0].logX || util::magnitude(p.AXES[0].divCountX) == 0 || p.AXES[0].stepX == 0.0f) return;
    if (!distancesHeldToThePixel(p.AXES[0], framesShown(client))) return;
    ClientPixels c(client);
    const win::Surface shown = c.copy();
    Checked& last = lastChecked();
    ++last.steps;
    const std::size_t picture = pictureHash(shown), drawn = modelHash(p);
    if (last.picture == picture || (last.model == drawn && last.steps < kStepsBetweenChecks)) return;
    last = {picture, drawn, 0};
    const auto axes = p.AXES;
    Drawing forward = drawApart(client, false);
    forward.marks = marksOnTheSection(client);
    reverseDistances(p);
    Drawing reversed = drawApart(client, true);
    reversed.marks = marksOnTheSection(client);
    const int drift = reversalDrift(axes[0], p.AXES[0], forward);
    p.AXES = axes;
    std::optional<std::string> difference = pictureDifference(forward, reversed, drift);
    if (difference && locksShown()) {
        // Only a difference asks where the locks' lines lie: two more
        // drawings each way.
        forward.locks = lockPixels(client);
        reverseDistances(p);
        reversed.locks = lockPixels(client);
        p.AXES = axes;
        difference = pictureDifference(forward, reversed, drift);
        reached("checked the profile window's mirror image beside the locks' lines");
    }
    shell::refreshProfileWindow();
    const win::Surface again = c.copy();
    // What the user sees stays as it was, whatever is found.
    c.put(shown);
    reached("checked the profile window's mirror image");
    if (const auto& d = difference) {
        keepPictures(forward, reversed);
        report({"mirror-picture", *d});
        return;
    }
    if (const int d = shell::test::differingPixels(shown, again); d != 0)
        report({"mirror-picture", std::to_string(d) +
                                      " pixels of the profile window drawn again after the drawing with the "
                                      "distance axis reversed differ from the window as it was"});
}

}  // namespace explorer
