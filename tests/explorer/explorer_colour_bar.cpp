// bar-colour: with Color Fill on, the colour bar beside a value shows the
// colour the section gives that value: beside the property of each body
// whose property lies in the fill range, the bar beside it shows the colour
// the body is painted in. Both are read from the window's picture: the
// body's colour as most of the pixels well inside it (none of another body)
// show, the bar's across its width at the height of the property (pixels
// under a line drawn over the bar left out, the labels not drawn). A bar pixel spans a range
// of values, and a stripe takes the colour of its middle: the two may lie
// as many ramp steps apart as a pixel spans, and one more.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/editing_test_support.h"
#include "explorer.h"
#include "explorer_plane.h"
#include "explorer_vertex_marks.h"
#include "explorer_windows.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "shell/shell_state.h"
#include "toolkit/graphics/colour_table.h"
#include "views/colour_fill.h"
#include "views/colour_ramp.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// The ramp's numbers whose colour a pixel shows (none: no ramp colour).
std::vector<int> rampNumbersOf(std::uint32_t pixel) {
    std::vector<int> out;
    for (int n = views::kRampFirst; n <= views::kRampLast; ++n) {
        int rgb = 0;
        tk::ColourNumberRgb(n, rgb);
        const std::uint32_t shown =
            static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
        if ((pixel & 0xFFFFFF) == shown) out.push_back(n);
    }
    return out;
}

using Pixel = PlanePoint;

// Every body's outline in pixels of the window.
std::vector<std::vector<Pixel>> outlines(win::HWND client) {
    const model::ProfileLine& p = shell::workingProfile();
    const model::PolygonModel& m = p.MODEL;
    const util::AxisRecord& a = p.AXES[4];
    std::vector<std::vector<Pixel>> out;
    for (int b = 1; b <= m.NBOD && m.IV1.has(b) && m.IV2.has(b); ++b) {
        std::vector<Pixel> poly;
        for (int v = m.IV1(b); v <= m.IV2(b) && m.XVRT.has(v); ++v) {
            const float xin = util::PLOFX(m.XVRT(v), a) + a.originX, yin = util::PLOFY(m.ZVRT(v), a) + a.originY;
            // A layer's far corners lie off the page: so does the body, for this check.
            if (std::fabs(xin) > 100.0f || std::fabs(yin) > 100.0f) {
                poly.clear();
                break;
            }
            poly.push_back(pixelOfInches(client, xin, yin));
        }
        out.push_back(std::move(poly));
    }
    return out;
}

// The colour most pixels well inside body B (and in no other) show, when
// most show one; 0 when the body has too few such pixels to tell.
std::optional<std::uint32_t> bodyColour(const win::Surface& s, const std::vector<std::vector<Pixel>>& bodies,
                                        std::size_t b, const win::RECT& frame) {
    const std::vector<Pixel>& poly = bodies[b];
    if (poly.size() < 3) return std::nullopt;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Pixel& p : poly) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    x0 = std::max<double>(x0, frame.left + 2), x1 = std::min<double>(x1, frame.right - 2);
    y0 = std::max<double>(y0, frame.top + 2), y1 = std::min<double>(y1, frame.bottom - 2);
    // Each body's box, a few pixels wider: only a body whose box holds a
    // pixel can hold it or pass near it.
    std::vector<std::array<double, 4>> boxes;
    for (const std::vector<Pixel>& o : bodies) {
        std::array<double, 4> r{1e9, 1e9, -1e9, -1e9};
        for (const Pixel& q : o)
            r = {std::min(r[0], q.x - 5), std::min(r[1], q.y - 5), std::max(r[2], q.x + 5), std::max(r[3], q.y + 5)};
        boxes.push_back(r);
    }
    std::map<std::uint32_t, int> counts;
    int samples = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); y += 2)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); x += 2) {
            const Pixel p{static_cast<double>(x), static_cast<double>(y)};
            if (x < 0 || y < 0 || x >= s.width || y >= s.height || !insidePolygon(poly, p)) continue;
            bool clear = true;
            for (std::size_t o = 0; o < bodies.size() && clear; ++o) {
                const std::array<double, 4>& r = boxes[o];
                if (bodies[o].size() < 3 || p.x < r[0] || p.x > r[2] || p.y < r[1] || p.y > r[3]) continue;
                if (o != b && insidePolygon(bodies[o], p)) clear = false;
                for (std::size_t i = 0, j = bodies[o].size() - 1; i < bodies[o].size() && clear; j = i++)
                    if (distanceToSegment(p, bodies[o][j], bodies[o][i]) < 5.0) clear = false;
            }
            if (!clear) continue;
            ++samples;
            ++counts[s.at(x, y) & 0xFFFFFF];
        }
    if (samples < 8) return std::nullopt;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& c) { return a.second < c.second; });
    if (2 * most->second < samples) return std::nullopt;
    return most->first;
}

int closest(const std::vector<int>& a, const std::vector<int>& b) {
    int d = 1 << 30;
    for (int x : a)
        for (int y : b) d = std::min(d, std::abs(x - y));
    return d;
}

// The window as drawn with the labels left out: a label the user placed
// over the bar hides its stripes there, as over a body its colour.
win::Surface pictureWithoutLabels(win::HWND client) {
    bool& labels = files::sessionState().LVLabels;
    if (!labels) return shell::test::capture(client);
    labels = false;
    shell::refreshProfileWindow();
    win::Surface s = shell::test::capture(client);
    labels = true;
    shell::refreshProfileWindow();
    return s;
}

}  // namespace

void checkColourBar(const Report& report, const std::function<void(const std::string&)>& reached) {
    const files::ViewSettings& v = files::viewSettings();
    const win::HWND client = shell::test::profileClient();
    if (!client || front() != Front::Views || shell::currentProfile() <= 0 || !v.LCOLFILL ||
        !(v.FILL_MAX > v.FILL_MIN))
        return;
    const shell::MainLoopState& m = shell::mainLoop();
    const shell::ShellSession& ss = shell::shellSession();
    if (m.DigitisingBody || m.PairLockMode || m.LeaderLockMode || m.FollowerLockMode || ss.SplitBodyMode ||
        ss.RubberLineShown || ss.RubberBoxShown)
        return;
    const model::ProfileLine& p = shell::workingProfile();
    const util::AxisRecord& bar = views::colourBarAxis();
    const float scale = static_cast<float>(bar.divCountY) * bar.stepY;
    if (!(scale > 0.0f) || bar.divCountY <= 0) return;
    const win::Surface s = pictureWithoutLabels(client);
    const win::RECT frame = shell::test::framePixels(client, p.AXES[4]);
    const std::vector<std::vector<Pixel>> bodies = outlines(client);
    // The ramp steps a pixel of the bar spans.
    const Pixel foot = pixelOfInches(client, bar.originX, bar.originY);
    const Pixel head = pixelOfInches(client, bar.originX, bar.originY + static_cast<float>(bar.divCountY) * bar.divLengthY);
    const double pixels = std::fabs(foot.y - head.y);
    if (pixels < 20) return;
    // A vertex's marks are drawn whole around a vertex on the section's
    // edge, so they reach over the bar beside it, in colours of their own
    // that may be the ramp's.
    const std::vector<win::RECT> marks = vertexMarkReach(client);
    const auto underAMark = [&](int x, int y) {
        return std::any_of(marks.begin(), marks.end(), [&](const win::RECT& r) {
            return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        });
    };
    const double stepsPerPixel = scale / pixels * views::kRampSteps / (v.FILL_MAX - v.FILL_MIN);
    const int allowed = 1 + static_cast<int>(std::ceil(stepsPerPixel));
    // A model of many bodies is judged by its first few: each costs a look at every pixel inside it.
    constexpr int kBodiesJudged = 40;
    for (int b = 1; b <= p.MODEL.NBOD && b <= static_cast<int>(bodies.size()) && b <= kBodiesJudged; ++b) {
        if (model::hiddenBody(p.MODEL, b) || !p.MODEL.DENS.has(b)) continue;
        const float property = p.MODEL.DENS(b);
        if (!(property >= v.FILL_MIN && property <= v.FILL_MAX)) continue;
        const auto painted = bodyColour(s, bodies, static_cast<std::size_t>(b - 1), frame);
        if (!painted) continue;
        const std::vector<int> body = rampNumbersOf(*painted);
        if (body.empty()) continue;
        // The bar's row at the property, within its edges. A line drawn at
        // the width chosen in View Properties reaches past the section's
        // edge over the bar (a layer's outline, the frame): its pixels show
        // no ramp colour and tell nothing, nor do those a vertex's mark
        // may cover; every other pixel of the row that shows a ramp colour
        // must be near the body's colour, and one must show one.
        const float yin = bar.originY + util::PLOFY(property, bar);
        const Pixel left = pixelOfInches(client, bar.originX, yin), right = pixelOfInches(client, bar.originX + 0.1f, yin);
        const int y = static_cast<int>(left.y), x0 = static_cast<int>(left.x) + 1, x1 = static_cast<int>(right.x) - 1;
        if (x0 < 0 || y < 0 || x1 >= s.width || y >= s.height || x0 > x1) continue;
        reached("checked the colour bar beside a body's property");
        std::vector<int> shown;
        int apart = -1;
        int open = 0;
        for (int x = x0; x <= x1; ++x) {
            if (underAMark(x, y)) continue;
            ++open;
            const std::vector<int> here = rampNumbersOf(s.at(x, y));
            if (here.empty()) continue;
            const int d = closest(body, here);
            if (d > apart) apart = d, shown = here;
        }
        if (open == 0 || (apart >= 0 && apart <= allowed)) continue;
        char text[200];
        std::snprintf(text, sizeof text,
                      "beside body %d's property %g the colour bar shows %s, the body is painted in ramp colour %d",
                      b, static_cast<double>(property),
                      shown.empty() ? "no colour of the ramp"
                                    : ("ramp colour " + std::to_string(shown.front())).c_str(),
                      body.front());
        report({"bar-colour", std::string(text) + " (" + std::to_string(allowed) + " steps allowed)"});
        return;
    }
}

}  // namespace explorer
