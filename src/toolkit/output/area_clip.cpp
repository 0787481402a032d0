#include "toolkit/output/area_clip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/graphics/graphics_state.h"

namespace tk {

namespace {

struct Corner {
    double x, y;
};

using Corners = std::vector<Corner>;

Corners cornersOf(DeviceRequest request, const DeviceParameterBlock& b) {
    Corners c;
    const auto add = [&c](float x, float y) {
        // Beyond any page, but finite: the crossings stay numbers.
        constexpr double kFar = 1.0e30;
        if (!std::isnan(x) && !std::isnan(y))
            c.push_back({std::clamp<double>(x, -kFar, kFar), std::clamp<double>(y, -kFar, kFar)});
    };
    if (request == 7 || request == 11) {
        for (int k = 1; k <= (request == 7 ? 4 : 3); ++k)
            add(b.fx[k], b.fy[k]);
        return c;
    }
    const DevicePointArrays& p = devicePointArrays();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(b.count, 0)),
                                                std::min(p.x.size(), p.y.size()));
    for (std::size_t i = 0; i < n; ++i)
        add(p.x[i], p.y[i]);
    return c;
}

// One pass of the polygon clipper: keeps the side of one border where
// INSIDE holds, putting in the crossing point wherever an edge crosses it.
template <typename Inside, typename Crossing>
Corners keepSide(const Corners& in, Inside inside, Crossing crossing) {
    Corners out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Corner& a = in[(i + in.size() - 1) % in.size()];
        const Corner& b = in[i];
        if (inside(b)) {
            if (!inside(a)) out.push_back(crossing(a, b));
            out.push_back(b);
        } else if (inside(a)) {
            out.push_back(crossing(a, b));
        }
    }
    return out;
}

Corners clipX(const Corners& in, double edge, bool keepBelow) {
    return keepSide(
        in, [=](const Corner& c) { return keepBelow ? c.x <= edge : c.x >= edge; },
        [=](const Corner& a, const Corner& b) {
            return Corner{edge, a.y + (b.y - a.y) * (edge - a.x) / (b.x - a.x)};
        });
}

Corners clipY(const Corners& in, double edge, bool keepBelow) {
    return keepSide(
        in, [=](const Corner& c) { return keepBelow ? c.y <= edge : c.y >= edge; },
        [=](const Corner& a, const Corner& b) {
            return Corner{a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y), edge};
        });
}

}  // namespace

DevicePointArrays AreaClippedCorners(DeviceRequest request, const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    Corners c = cornersOf(request, b);
    c = clipX(c, g.devX1, false);
    c = clipX(c, g.devX2, true);
    c = clipY(c, g.devY1, false);
    c = clipY(c, g.devY2, true);
    DevicePointArrays out;
    if (c.size() < 3) return out;
    for (const Corner& k : c) {
        out.x.push_back(static_cast<float>(k.x));
        out.y.push_back(static_cast<float>(k.y));
    }
    return out;
}

}  // namespace tk
