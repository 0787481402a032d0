// fill-under-bodies: an exported picture of the profile window with Color
// Fill on shows the fill's colours only under what they stand for: a pixel
// of a body's colour lies inside a body of that colour (or within a cell's
// and a pixel's rounding of its outline), the background's colour anywhere
// within the section's frame, and no colour of the fill outside the frame
// but in the colour bar. However the section lies on the page (zoomed,
// scrolled, pushed past the page's edge by tall titles), its cells stay
// where the bodies are drawn. The picture is read back from the file by the
// toolkit's decoder, as the export check reads it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_plane.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/image_loading.h"
#include "views/colour_fill.h"
#include "views/colour_ramp.h"

namespace explorer {

namespace {

using Point = PlanePoint;

// A page point (plot inches) on the client area's pixels, unrounded: the
// page spans the client area as the window-unit rule lays it.
Point pixelOfPage(float xin, float yin, int width, int height) {
    return {static_cast<double>(xin) * 1000.0 * width / 9999.0 - 0.5,
            (10000.0 - static_cast<double>(yin) * 1250.0) * height / 9999.0 - 0.5};
}

// A body as drawn: its outline in pixels, the box around it and the ramp
// colour the fill gives its property.
struct Body {
    int number = 0;
    int colour = 0;
    std::vector<Point> outline;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool near(const Point& p, double slack) const {
        if (outline.size() < 3 || p.x < x0 - slack || p.x > x1 + slack || p.y < y0 - slack || p.y > y1 + slack)
            return false;
        if (insidePolygon(outline, p)) return true;
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
            if (distanceToSegment(p, outline[j], outline[i]) <= slack) return true;
        return false;
    }
};

std::vector<Body> bodiesDrawn(int width, int height, float fmin, float fmax, bool reversed) {
    const model::ProfileLine& p = shell::workingProfile();
    const model::PolygonModel& m = p.MODEL;
    const util::AxisRecord& a = p.AXES[4];
    std::vector<Body> out;
    for (int b = 1; b <= m.NBOD && m.IV1.has(b) && m.IV2.has(b) && m.DENS.has(b); ++b) {
        if (!(std::fabs(m.DENS(b)) <= 1.0E10f)) continue;
        Body body{b, views::rampColour(m.DENS(b), fmin, fmax, reversed), {}};
        for (int v = m.IV1(b); v <= m.IV2(b) && m.XVRT.has(v); ++v) {
            const Point q = pixelOfPage(util::PLOFX(m.XVRT(v), a) + a.originX,
                                        util::PLOFY(m.ZVRT(v), a) + a.originY, width, height);
            body.outline.push_back(q);
            body.x0 = std::min(body.x0, q.x), body.x1 = std::max(body.x1, q.x);
            body.y0 = std::min(body.y0, q.y), body.y1 = std::max(body.y1, q.y);
        }
        out.push_back(std::move(body));
    }
    return out;
}

// The ramp's colours as the fill defined them, packed as the decoder packs
// a pixel (red + 256 x green + 65536 x blue). A ramp colour that is also one
// of the standard colours other drawings use (the pure green, cyan, blue,
// magenta of the ramp's hues) tells nothing.
class Ramp {
  public:
    Ramp() {
        std::vector<std::uint32_t> standard;
        for (int n = 0; n < views::kRampFirst; ++n) standard.push_back(packed(n));
        for (int n = views::kRampFirst; n <= views::kRampLast; ++n)
            if (std::find(standard.begin(), standard.end(), packed(n)) == standard.end())
                numbers_[packed(n)].push_back(n);
    }
    // The ramp's numbers whose colour a pixel shows.
    const std::vector<int>& numbersOf(std::uint32_t pixel) const {
        static const std::vector<int> none;
        const auto n = numbers_.find(pixel & 0xFFFFFF);
        return n == numbers_.end() ? none : n->second;
    }

  private:
    static std::uint32_t packed(int n) {
        int rgb = 0;
        tk::ColourNumberRgb(n, rgb);
        return static_cast<std::uint32_t>(rgb) & 0xFFFFFF;
    }
    std::map<std::uint32_t, std::vector<int>> numbers_;
};

struct Box {
    double left, top, right, bottom;
    bool holds(double x, double y, double slack) const {
        return x >= left - slack && x <= right + slack && y >= top - slack && y <= bottom + slack;
    }
};

Box boxOfPage(float x0, float y0, float x1, float y1, int width, int height) {
    const Point a = pixelOfPage(x0, y0, width, height), b = pixelOfPage(x1, y1, width, height);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string where(int x, int y) {
    return "pixel " + std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

std::optional<Failure> fillOutsideBodies(const tk::ImagePixelArray& image, const std::string& what,
                                         const std::function<void(const std::string&)>& reached) {
    const files::ViewSettings& v = files::viewSettings();
    if (shell::currentProfile() <= 0 || !v.LCOLFILL || !v.LSHOWMODEL || !(v.FILL_MAX > v.FILL_MIN)) return {};
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return {};
    const model::ProfileLine& p = shell::workingProfile();
    const util::AxisRecord& a = p.AXES[4];
    const bool reversed = files::sessionState().LREDTOBLUE;
    const Box frame = boxOfPage(a.originX, a.originY, a.originX + static_cast<float>(a.divCountX) * a.divLengthX,
                                a.originY + static_cast<float>(a.divCountY) * a.divLengthY, w, h);
    const util::AxisRecord& bar = views::colourBarAxis();
    const Box barBox = boxOfPage(bar.originX, bar.originY, bar.originX + 0.1f,
                                 bar.originY + static_cast<float>(bar.divCountY) * bar.divLengthY, w, h);
    // A cell stands over its sample half a cell either way: a body's colour
    // may reach that far, and a pixel's rounding, beyond its outline.
    int nx = 0, nz = 0;
    views::fillGridSize(v.ColorGridX, v.ColorGridY, nx, nz);
    const double cell = std::hypot((frame.right - frame.left) / std::max(nx - 1, 1),
                                   (frame.bottom - frame.top) / std::max(nz - 1, 1));
    const double slack = 1.5 + cell;
    const int background = views::rampColour(p.MODEL.DBKG, v.FILL_MIN, v.FILL_MAX, reversed);
    const std::vector<Body> bodies = bodiesDrawn(w, h, v.FILL_MIN, v.FILL_MAX, reversed);
    const Ramp ramp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::vector<int>& numbers = ramp.numbersOf(image.at(x, y));
            if (numbers.empty() || barBox.holds(x, y, 2.0)) continue;
            if (!frame.holds(x, y, 1.5))
                return Failure{"fill-under-bodies", what + " shows the fill's ramp colour " +
                                                        std::to_string(numbers.front()) + " at " + where(x, y) +
                                                        ", outside the section's frame"};
            const auto has = [&numbers](int n) {
                return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
            };
            if (has(background)) continue;
            const Point at{static_cast<double>(x), static_cast<double>(y)};
            if (std::any_of(bodies.begin(), bodies.end(),
                            [&](const Body& b) { return has(b.colour) && b.near(at, slack); }))
                continue;
            return Failure{"fill-under-bodies",
                           what + " shows the fill's ramp colour " + std::to_string(numbers.front()) + " at " +
                               where(x, y) + ", under no body of that colour (the background's is " +
                               std::to_string(background) + ")"};
        }
    reached("checked an exported picture's fill lies under its bodies");
    if (frame.left < 0 || frame.top < 0 || frame.right >= w || frame.bottom >= h)
        reached("checked the fill of a section reaching past the page's edge");
    return {};
}

}  // namespace explorer
