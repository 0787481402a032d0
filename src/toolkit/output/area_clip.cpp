#include "toolkit/output/area_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "toolkit/graphics/graphics_state.h"

namespace tk {

namespace {

struct Corner {
    double x, y;
};

using Corners = std::vector<Corner>;

// Beyond any page, but finite: the crossings stay numbers.
constexpr double kFar = 1.0e30;
// How far a curve may stray from the chords drawn for it, in device units.
constexpr double kCurveTolerance = 0.02;
// Halvings of one sixteenth of a turn: far below any visible step.
constexpr int kMostHalvings = 48;

double held(double v) {
    return std::clamp(v, -kFar, kFar);
}

void add(Corners& c, double x, double y) {
    if (!std::isnan(x) && !std::isnan(y)) c.push_back({held(x), held(y)});
}

struct Area {
    double x1, y1, x2, y2;
};

Area graphicsArea() {
    const GraphicsState& g = graphicsState();
    return {g.devX1, g.devY1, g.devX2, g.devY2};
}

struct Ellipse {
    double cx, cy, rx, ry;
    Corner at(double t) const { return {cx + rx * std::cos(t), cy + ry * std::sin(t)}; }
};

// The points of the arc after t0 up to t1, chords within the tolerance
// where the arc may reach the area and one chord wherever it cannot: a
// chord stands for an arc only where the two differ outside the area.
void addArc(const Ellipse& e, const Area& area, double t0, double t1, int halvings, Corners& out) {
    const Corner a = e.at(t0), b = e.at(t1);
    const double s = std::sin((t1 - t0) / 4);
    const double bulge = 2 * s * s;  // 1 - cos of half the step
    const double bx = std::fabs(e.rx) * bulge, by = std::fabs(e.ry) * bulge;
    const bool mayReach = std::min(a.x, b.x) - bx <= area.x2 &&
                          std::max(a.x, b.x) + bx >= area.x1 &&
                          std::min(a.y, b.y) - by <= area.y2 && std::max(a.y, b.y) + by >= area.y1;
    if (halvings > 0 && mayReach && std::max(bx, by) > kCurveTolerance) {
        const double m = (t0 + t1) / 2;
        addArc(e, area, t0, m, halvings - 1, out);
        addArc(e, area, m, t1, halvings - 1, out);
        return;
    }
    add(out, b.x, b.y);
}

// The outline of request 5 (the whole ellipse) or 13 (its sector with the
// centre as a corner).
Corners ellipseOutline(DeviceRequest request, const DeviceParameterBlock& b) {
    constexpr double kTurn = 2 * std::numbers::pi;
    const Ellipse e{held(b.fx[1]), held(b.fy[1]), held(b.fx[2]), held(b.fy[2])};
    double from = 0, sweep = kTurn;
    Corners c;
    if (request == 13) {
        from = b.fx[3];
        sweep = std::clamp(static_cast<double>(b.fy[3]) - b.fx[3], -kTurn, kTurn);
        add(c, e.cx, e.cy);
    }
    if (std::isnan(from) || std::isnan(sweep)) return {};
    const Corner start = e.at(from);
    add(c, start.x, start.y);
    const Area area = graphicsArea();
    constexpr int kPieces = 16;
    for (int k = 0; k < kPieces; ++k)
        addArc(e, area, from + sweep * k / kPieces, from + sweep * (k + 1) / kPieces, kMostHalvings,
               c);
    return c;
}

Corners outlineOf(DeviceRequest request, const DeviceParameterBlock& b) {
    if (request == 5 || request == 13) return ellipseOutline(request, b);
    Corners c;
    if (request == 7 || request == 11) {
        for (int k = 1; k <= (request == 7 ? 4 : 3); ++k)
            add(c, b.fx[k], b.fy[k]);
        return c;
    }
    const DevicePointArrays& p = devicePointArrays();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(b.count, 0)),
                                                std::min(p.x.size(), p.y.size()));
    for (std::size_t i = 0; i < n; ++i)
        add(c, p.x[i], p.y[i]);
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

// The part of the segment from a to b inside the area, as the fractions
// of the way at which it enters and leaves; false when it misses the area.
bool insidePart(const Corner& a, const Corner& b, const Area& area, double& t0, double& t1) {
    t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double toward[] = {-dx, dx, -dy, dy};
    const double room[] = {a.x - area.x1, area.x2 - a.x, a.y - area.y1, area.y2 - a.y};
    for (int k = 0; k < 4; ++k) {
        if (toward[k] == 0) {
            if (room[k] < 0) return false;
            continue;
        }
        const double t = room[k] / toward[k];
        if (toward[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

Corner along(const Corner& a, const Corner& b, double t) {
    if (t == 1) return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The pieces inside the area of the closed line C, whose last point is its
// first: the piece through the first point is kept whole.
std::vector<Corners> piecesInside(const Corners& c, const Area& area) {
    std::vector<Corners> pieces;
    bool goesOn = false;  // the last piece ends where the next segment starts
    bool fromStart = false;
    for (std::size_t i = 1; i < c.size(); ++i) {
        double t0 = 0, t1 = 1;
        if (!insidePart(c[i - 1], c[i], area, t0, t1)) {
            goesOn = false;
            continue;
        }
        if (!goesOn || t0 > 0) {
            pieces.push_back({along(c[i - 1], c[i], t0)});
            fromStart = fromStart || (i == 1 && t0 == 0);
        }
        pieces.back().push_back(along(c[i - 1], c[i], t1));
        goesOn = t1 == 1;
    }
    if (fromStart && goesOn && pieces.size() > 1) {
        pieces.back().insert(pieces.back().end(), pieces.front().begin() + 1, pieces.front().end());
        pieces.erase(pieces.begin());
    }
    return pieces;
}

DevicePointArrays devicePoints(const Corners& c) {
    DevicePointArrays out;
    for (const Corner& k : c) {
        out.x.push_back(static_cast<float>(k.x));
        out.y.push_back(static_cast<float>(k.y));
    }
    return out;
}

}  // namespace

DevicePointArrays AreaClippedShape(DeviceRequest request, const DeviceParameterBlock& b) {
    const Area area = graphicsArea();
    Corners c = outlineOf(request, b);
    c = clipX(c, area.x1, false);
    c = clipX(c, area.x2, true);
    c = clipY(c, area.y1, false);
    c = clipY(c, area.y2, true);
    if (c.size() < 3) return {};
    return devicePoints(c);
}

std::optional<DeviceBox> AreaClippedRectangle(const DeviceParameterBlock& b) {
    const Area area = graphicsArea();
    const DeviceBox box{static_cast<float>(std::max<double>(area.x1, std::min(b.fx[1], b.fx[2]))),
                        static_cast<float>(std::max<double>(area.y1, std::min(b.fy[1], b.fy[2]))),
                        static_cast<float>(std::min<double>(area.x2, std::max(b.fx[1], b.fx[2]))),
                        static_cast<float>(std::min<double>(area.y2, std::max(b.fy[1], b.fy[2])))};
    if (!(box.x1 <= box.x2 && box.y1 <= box.y2)) return std::nullopt;
    return box;
}

std::vector<DevicePointArrays> AreaClippedCurve(const DeviceParameterBlock& b) {
    std::vector<DevicePointArrays> out;
    for (const Corners& piece : piecesInside(ellipseOutline(5, b), graphicsArea()))
        out.push_back(devicePoints(piece));
    return out;
}

namespace {

// Whether the ellipse's box, x multiplied by sx and y by sy, counted up
// from 0 and down from DOWN, lies within +-limit.
bool boxWithin(const DeviceParameterBlock& b, double limit, double sx, double sy, double down) {
    const double rx = std::fabs(static_cast<double>(b.fx[2])),
                 ry = std::fabs(static_cast<double>(b.fy[2]));
    const auto within = [limit](double v) { return std::fabs(v) <= limit; };
    for (double x : {b.fx[1] - rx, b.fx[1] + rx})
        if (!within(x * sx)) return false;
    for (double y : {b.fy[1] - ry, b.fy[1] + ry})
        if (!within(y * sy) || !within((down - y) * sy)) return false;
    return true;
}

}  // namespace

bool EllipseWithin(const DeviceParameterBlock& b, double limit) {
    const GraphicsState& g = graphicsState();
    return boxWithin(b, limit, g.hardcopyScaleX, g.hardcopyScaleY, g.plotExtentY);
}

bool DeviceEllipseWithin(const DeviceParameterBlock& b, double limit) {
    return boxWithin(b, limit, 1, 1, 0);
}

bool EllipseBeyond(DeviceRequest request, const DeviceParameterBlock& b, double limit) {
    return (request == 5 || request == 13) && !EllipseWithin(b, limit);
}

bool EllipseInsideArea(const DeviceParameterBlock& b) {
    const Area area = graphicsArea();
    const double rx = std::fabs(static_cast<double>(b.fx[2]));
    const double ry = std::fabs(static_cast<double>(b.fy[2]));
    return b.fx[1] - rx >= area.x1 && b.fx[1] + rx <= area.x2 && b.fy[1] - ry >= area.y1 &&
           b.fy[1] + ry <= area.y2;
}

}  // namespace tk
