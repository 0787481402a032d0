/*
 * Fills polygons with colours blended between vertices, and fills ordinary polygons by triangles.
 * FillGradientPolygon places device points in the shared point arrays and vertex colours in
 * gradientPolygon, then sends request 40 to the screen and to hardcopy, drawing flat pieces when
 * hardcopy declines. GradientPolygonPrepare reads gradientPolygon, merges coincident neighbours,
 * cuts the outline into triangles with YYPolygonDecompose's ear clipping, and either hands them to
 * a triangle operation or fills each row by row with FillGradientTriangle. AciColourRgb maps a
 * 256-entry colour index to packed RGB.
 */
#include "base/whole_coordinate.h"
#include "toolkit/graphics/gradient.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/error_report.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/triangle_trapezium.h"

namespace tk {

GradientPolygon& gradientPolygon() {
    static GradientPolygon polygon;
    return polygon;
}

void FillGradientPolygon(const float* x, const float* y, const int* colours, int n) {
    // Fewer than three points fill nothing. One or two only move the current point to the first
    // one.
    if (n <= 2) {
        if (n >= 1) MoveToUnits(x[0], y[0]);
        return;
    }
    // Vertices past kMaxGradientVertices are dropped.
    n = std::min(n, kMaxGradientVertices);
    GradientPolygon& polygon = gradientPolygon();
    polygon.vertexCount = n;
    DevicePointArrays& a = devicePointArrays();
    a.allocate(n);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        WorldToDevice(x[i], y[i], a.x[k], a.y[k]);
        polygon.colours[k] = colours[i];
    }
    deviceBlock().count = n;
    SendScreenRequest(40);
    if (graphicsState().hardcopyDriver > 0) {
        // The block is shared, so count and value are written again after the screen driver has
        // had it. Value starts at 0 so that a driver answer can be read back.
        deviceBlock().count = n;
        deviceBlock().value = 0;
        SendHardcopyRequest(40);
        // A hardcopy driver that leaves kGradientNotDrawn in value gets the gradient drawn in flat
        // pieces instead.
        if (deviceBlock().value == kGradientNotDrawn) GradientInFlatPieces();
    }
    // The point arrays are emptied after both requests, so they hold the device points only while
    // request 40 and any flat-piece drawing run.
    a.allocate(0);
    MoveToUnits(x[0], y[0]);
}

namespace {

// Ear clipping on 1-based vertices.
class Decomposer {
  public:
    // state_ has n+1 entries so it can be indexed by the 1-based vertex number. 0 means untested,
    // -1 a vertex turning against the winding, -2 a vertex cut off or skipped as a duplicate, and
    // a positive value the vertex that blocked the ear.
    Decomposer(const float* x, const float* y, int n) : x_(x), y_(y), n_(n), state_(n + 1, 0) {}

    enum class Outcome { Success, AllEqual, Failed };

    // Finds k0, the first vertex after s that differs from s; if none differs, the result is
    // AllEqual and there are no triangles. It also finds l0, the nearest differing vertex before
    // s. The turn l0, s, k0 fixes the winding that every ear must match.
    Outcome attempt(int s, std::vector<int>& triangles, int& count) {
        std::fill(state_.begin(), state_.end(), 0);
        triangles.clear();
        count = 0;
        int k0 = s;
        bool found = false;
        for (int step = 1; step <= n_ - 2 && !found; ++step) {
            k0 = next(k0);
            found = !same(k0, s);
        }
        if (!found) return Outcome::AllEqual;
        int l0 = s;
        do {
            l0 = previous(l0);
        } while (same(l0, s) && l0 != s);
        const bool clockwise = turn(l0, s, k0);
        // r, i and k are three consecutive live vertices. tries counts ears refused in a row and
        // is reset to n on each cut, so walking n vertices without finding an ear returns Failed.
        int r = s, i = k0, tries = n_;
        for (;;) {
            int k = i;
            for (int step = 1; step <= n_ - 2; ++step) {
                k = next(k);
                // When the next live vertex after i is r, only two vertices remain and every
                // triangle has been cut.
                if (k == r) return Outcome::Success;
                if (state_[k] == -2) continue;
                // Vertices equal to i are marked removed, so zero-length edges never form an ear.
                if (same(k, i)) {
                    state_[k] = -2;
                    continue;
                }
                break;
            }
            if (isEar(r, i, k, clockwise)) {
                // At most n triangles are recorded, but the cut still proceeds after that.
                if (count < n_) {
                    triangles.insert(triangles.end(), {r, i, k});
                    ++count;
                }
                // Cutting i removes it. r and k lose their earlier verdicts because their
                // neighbours changed, and the walk goes on with r, k and the vertex after k.
                state_[i] = -2;
                state_[r] = state_[k] = 0;
                i = k;
                tries = n_;
                continue;
            }
            --tries;
            r = i;
            i = k;
            if (tries <= 0) return Outcome::Failed;
        }
    }

  private:
    const float* x_;
    const float* y_;
    int n_;
    std::vector<int> state_;

    float X(int i) const { return x_[i - 1]; }
    float Y(int i) const { return y_[i - 1]; }
    int next(int i) const { return i % n_ + 1; }
    int previous(int i) const { return i == 1 ? n_ : i - 1; }
    bool same(int a, int b) const { return X(a) == X(b) && Y(a) == Y(b); }
    // True when the outline turns clockwise at b (y upwards).
    bool turn(int a, int b, int c) const {
        // For example, (0,0), (0,1), (1,1) goes up and then right: 1*1 > 0*0, which is clockwise.
        return (Y(b) - Y(a)) * (X(c) - X(b)) > (Y(c) - Y(b)) * (X(b) - X(a));
    }

    bool isEar(int r, int i, int k, bool clockwise) {
        // Verdicts are reused. A vertex turning the wrong way stays refused until a neighbour's
        // cut resets it, and one blocked by d is retried only once d has been cut.
        int& s = state_[i];
        if (s == -1) return false;
        if (s > 0) {
            if (state_[s] != -2) return false;
            s = 0;
        }
        if (turn(r, i, k) != clockwise) {
            s = -1;
            return false;
        }
        const int d = blocker(r, i, k);
        if (d > 0) {
            s = d;
            return false;
        }
        return true;
    }

    static bool between(float v, float a, float b) {
        return (v >= a && v <= b) || (v >= b && v <= a);
    }

    // Step 3 of the blocking test: points on an axis-parallel edge.
    bool onEdge(int d, int r, int i, int k) const {
        // Vertices lying on a vertical or horizontal side of the candidate count as blocking.
        // strictlyInside rejects every point on a side, so such vertices would otherwise pass
        // unseen.
        const float xd = X(d), yd = Y(d);
        if (xd == X(r) && xd == X(i)) return between(yd, Y(r), Y(i));
        if (yd == Y(r) && yd == Y(i)) return between(xd, X(r), X(i));
        if (xd == X(i) && xd == X(k)) return between(yd, Y(i), Y(k));
        if (yd == Y(i) && yd == Y(k)) return between(xd, X(i), X(k));
        if (!(xd == X(r) && xd == X(k))) return yd == Y(r) && yd == Y(k) && between(xd, X(r), X(k));
        return between(yd, Y(r), Y(k));
    }

    // A vertex on the cut from R to K, between its ends: cutting the ear
    // there would leave an outline that touches itself, and the cuts that
    // follow leave the polygon.
    bool onCut(int d, int r, int k) const {
        if (same(d, r) || same(d, k)) return false;
        // Computed in double to reduce rounding in the test that d lies on the line from R to K.
        const double cross = (static_cast<double>(X(k)) - X(r)) * (static_cast<double>(Y(d)) - Y(r)) -
                             (static_cast<double>(Y(k)) - Y(r)) * (static_cast<double>(X(d)) - X(r));
        return cross == 0 && between(X(d), X(r), X(k)) && between(Y(d), Y(r), Y(k));
    }

    bool strictlyInside(int d, int r, int i, int k) const {
        // For each corner v, g compares points against the line through v and d. d is inside only
        // when, at every corner, the other two corners fall strictly on opposite sides of that
        // line; a zero on any test rejects d.
        const int corners[3] = {r, i, k};
        for (int c = 0; c < 3; ++c) {
            const int v = corners[c], p = corners[(c + 1) % 3], q = corners[(c + 2) % 3];
            auto g = [&](int at) { return (X(d) - X(v)) * Y(at) - (Y(d) - Y(v)) * X(at); };
            const float gv = g(v);
            if ((g(p) < gv) == (g(q) < gv)) return false;
        }
        return true;
    }

    int blocker(int r, int i, int k) const {
        // Checks only the vertices after k round to before r, and only those inside the
        // candidate's bounding box widened by one float epsilon of each bound's magnitude. It
        // returns the first blocking vertex, or 0 if there is none.
        constexpr float eps = 1.1920929e-7f;
        const float xmin0 = std::min({X(r), X(i), X(k)}), xmax0 = std::max({X(r), X(i), X(k)});
        const float ymin0 = std::min({Y(r), Y(i), Y(k)}), ymax0 = std::max({Y(r), Y(i), Y(k)});
        const float xmin = xmin0 - std::fabs(xmin0) * eps, xmax = xmax0 + std::fabs(xmax0) * eps;
        const float ymin = ymin0 - std::fabs(ymin0) * eps, ymax = ymax0 + std::fabs(ymax0) * eps;
        int d = k;
        for (int step = 0; step < n_; ++step) {
            d = next(d);
            if (d == r) break;
            if (!(X(d) > xmin && X(d) < xmax && Y(d) > ymin && Y(d) < ymax)) continue;
            if (onEdge(d, r, i, k) || onCut(d, r, k) || strictlyInside(d, r, i, k)) return d;
        }
        return 0;
    }
};

}  // namespace

void YYPolygonDecompose(const float* x, const float* y, int n, std::vector<int>& triangles,
                        int& count) {
    triangles.clear();
    count = 0;
    if (n < 3) return;
    // The first attempt starts at the topmost vertex, the first of any equal highest. Each failure
    // moves the start one vertex on. Error 28 is reported once the start has come back to the top
    // and failed again, so the top is tried twice. Triangles are triples of 1-based vertex
    // numbers.
    int top = 1;
    for (int i = 2; i <= n; ++i)
        if (y[i - 1] > y[top - 1]) top = i;
    Decomposer decomposer(x, y, n);
    int s = top;
    int topRuns = 0;
    for (;;) {
        if (s == top) ++topRuns;
        const auto outcome = decomposer.attempt(s, triangles, count);
        if (outcome != Decomposer::Outcome::Failed) return;
        if (s == top && topRuns == 2) {
            ReportLibraryError(28, "YYPolygonDecompose");
            return;
        }
        s = s % n + 1;
    }
}

namespace {

struct Channels {
    double r = 0, g = 0, b = 0;
};

// Colours pack red in the low byte, then green, then blue. Each channel becomes a fraction from 0
// to 1.
Channels channelsOf(int v) {
    return {static_cast<double>(v % 256) / 255.0, static_cast<double>((v / 256) % 256) / 255.0,
            static_cast<double>((v / 65536) % 256) / 255.0};
}

int packed(const Channels& c) {
    // 255.99 makes 1.0 truncate to 255; for example, 0.5 becomes 127.
    return static_cast<int>(c.r * 255.99) + 256 * static_cast<int>(c.g * 255.99) +
           65536 * static_cast<int>(c.b * 255.99);
}

}  // namespace

void FillGradientTriangle(const int triangle[3], int xLow, int yLow, int xHigh, int yHigh,
                          const GradientPixelOperation& pixel) {
    // Scans each row between the triangle's lowest and highest y within yLow..yHigh, crossing it
    // with every edge that is not horizontal. Along an edge, t runs from 0 at vertex b to 1 at
    // vertex a and blends both x and colour. The leftmost and rightmost crossings bound the row,
    // which is filled with colour stepped linearly and clipped to xLow..xHigh.
    const GradientPolygon& polygon = gradientPolygon();
    int vx[3], vy[3];
    Channels vc[3];
    for (int c = 0; c < 3; ++c) {
        // Vertex numbers are clamped into range before they index the lists.
        const int k = std::clamp(triangle[c], 1, kMaxGradientVertices) - 1;
        vx[c] = polygon.x[static_cast<std::size_t>(k)];
        vy[c] = polygon.y[static_cast<std::size_t>(k)];
        vc[c] = channelsOf(polygon.colours[static_cast<std::size_t>(k)]);
    }
    const int rowFrom = std::max(std::min({vy[0], vy[1], vy[2]}), yLow);
    const int rowTo = std::min(std::max({vy[0], vy[1], vy[2]}), yHigh);
    static constexpr int kEdges[3][2] = {{0, 2}, {1, 0}, {2, 1}};
    for (int y = rowFrom; y <= rowTo; ++y) {
        // left and right start outside the clip, so a row that no edge crosses is skipped by the
        // test below.
        int left = xHigh + 1, right = xLow - 1;
        Channels lc, rc;
        for (const auto& edge : kEdges) {
            const int a = edge[0], b = edge[1];
            if (vy[a] == vy[b] || !((y >= vy[a] && y <= vy[b]) || (y >= vy[b] && y <= vy[a])))
                continue;
            const double t = static_cast<double>(y - vy[b]) / static_cast<double>(vy[a] - vy[b]);
            const int x = base::wholeCoordinate(t * vx[a] + (1.0 - t) * vx[b] + 0.5);
            const Channels c{t * vc[a].r + (1 - t) * vc[b].r, t * vc[a].g + (1 - t) * vc[b].g,
                             t * vc[a].b + (1 - t) * vc[b].b};
            if (x < left) left = x, lc = c;
            if (x > right) right = x, rc = c;
        }
        if (left > xHigh || right < xLow) continue;
        Channels step;
        // For example, crossings at x=10 and 14 with red 1.0 and 0.0 give a step of -0.25, so x=12
        // gets 0.5. A one-pixel span keeps a zero step and takes the left colour.
        if (left < right) {
            const double span = static_cast<double>(right - left);
            step = {(rc.r - lc.r) / span, (rc.g - lc.g) / span, (rc.b - lc.b) / span};
        }
        for (int x = std::max(left, xLow); x <= std::min(right, xHigh); ++x) {
            const double k = static_cast<double>(x - left);
            pixel(x, y, packed({lc.r + k * step.r, lc.g + k * step.g, lc.b + k * step.b}));
        }
    }
}

namespace {

void outlinePolygon(const float* x, const float* y, int n) {
    MoveToUnits(x[0], y[0]);
    for (int i = 1; i < n; ++i)
        LineToUnits(x[i], y[i]);
    // The closing edge is drawn only when the last point differs from the first.
    if (x[n - 1] != x[0] || y[n - 1] != y[0]) LineToUnits(x[0], y[0]);
}

}  // namespace

void FillPolygonTriangulated(const float* x, const float* y, int n) {
    GraphicsState& g = graphicsState();
    if (n <= 2) {
        if (n >= 1) MoveToUnits(x[0], y[0]);
        return;
    }
    const int style = g.fillStyle;
    int count = 0;
    // Styles 1-4 are filled triangle by triangle through GrTriangle with the outline off, so inner
    // diagonals are not outlined. For other styles count stays 0.
    if (style >= 1 && style <= 4) {
        std::vector<int> triangles;
        YYPolygonDecompose(x, y, n, triangles, count);
        const int keptOutline = g.fillOutline;
        g.fillOutline = 0;
        for (int t = 0; t < count; ++t) {
            const int* v = &triangles[static_cast<std::size_t>(3 * t)];
            GrTriangle(x[v[0] - 1], y[v[0] - 1], x[v[1] - 1], y[v[1] - 1], x[v[2] - 1],
                       y[v[2] - 1]);
        }
        g.fillOutline = keptOutline;
    }
    // The whole outline is drawn for style 0, or for styles 1 and 2 when the decomposition gave
    // triangles.
    const bool outline =
        g.fillOutline != 0 && (style == 0 || ((style == 1 || style == 2) && count > 0));
    if (outline) outlinePolygon(x, y, n);
    MoveToUnits(x[0], y[0]);
}

namespace {

int rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

int hsvShade(int index) {
    // The tens digit picks the hue in 15-degree steps from 0 at indices 10-19. Even indices get
    // full saturation and odd ones half, and the units digit halved picks one of five values. For
    // example, 21 gives hue 15, saturation 0.5 and value 255, so c=127.5, x=31.875 and m=127.5,
    // which yields RGB 255, 159, 127.
    const double hue = 15.0 * (index / 10 - 1);
    const double saturation = index % 2 == 0 ? 1.0 : 0.5;
    static constexpr double kValues[5] = {255, 165, 127, 76, 38};
    const double value = kValues[(index % 10) / 2];
    const double c = value * saturation;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const double m = value - c;
    return rgb(static_cast<int>(r + m), static_cast<int>(g + m), static_cast<int>(b + m));
}

std::array<int, 256> buildAciPalette() {
    // Indices 0-9 are fixed and 10-249 come from hsvShade, with the listed exceptions overriding.
    // 250-255 are greys.
    std::array<int, 256> p{};
    static constexpr int kFirst[10][3] = {
        {0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},  {0, 255, 255},
        {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {76, 76, 76}, {165, 165, 165}};
    for (int i = 0; i < 10; ++i)
        p[static_cast<std::size_t>(i)] = rgb(kFirst[i][0], kFirst[i][1], kFirst[i][2]);
    for (int i = 10; i < 250; ++i)
        p[static_cast<std::size_t>(i)] = hsvShade(i);
    static constexpr int kExceptions[][4] = {
        {32, 185, 82, 0},    {33, 165, 124, 82},  {42, 165, 124, 0},   {43, 165, 145, 82},
        {62, 124, 165, 0},   {63, 145, 165, 82},  {72, 82, 165, 72},   {73, 124, 165, 82},
        {113, 82, 165, 124}, {122, 0, 165, 124},  {123, 82, 165, 145}, {142, 0, 124, 165},
        {143, 82, 145, 165}, {153, 82, 124, 165}, {193, 124, 82, 165}, {202, 124, 0, 165},
        {203, 145, 82, 165}, {222, 165, 0, 124},  {223, 165, 82, 145}, {233, 165, 82, 124}};
    for (const auto& e : kExceptions)
        p[static_cast<std::size_t>(e[0])] = rgb(e[1], e[2], e[3]);
    static constexpr int kGreys[6] = {84, 118, 152, 186, 220, 255};
    for (int i = 0; i < 6; ++i)
        p[static_cast<std::size_t>(250 + i)] = rgb(kGreys[i], kGreys[i], kGreys[i]);
    return p;
}

}  // namespace

int AciColourRgb(int index) {
    static const std::array<int, 256> palette = buildAciPalette();
    // Indices outside 0-255 give 0.
    return index >= 0 && index <= 255 ? palette[static_cast<std::size_t>(index)] : 0;
}

namespace {

struct Rgb3 {
    int r = 0, g = 0, b = 0;
};

Rgb3 split(int colour) {
    Rgb3 c;
    SplitRgbColour(colour, &c.r, &c.g, &c.b);
    return c;
}

// The vertex lists of request 40 as the preparation edits them.
struct PrepareLists {
    GradientPolygon& polygon = gradientPolygon();
    DevicePointArrays& points = devicePointArrays();
    int n = 0;

    bool same(int a, int b) const {
        return polygon.x[static_cast<std::size_t>(a)] == polygon.x[static_cast<std::size_t>(b)] &&
               polygon.y[static_cast<std::size_t>(a)] == polygon.y[static_cast<std::size_t>(b)];
    }
    // Shifts every entry after k down one place in the vertex and colour lists, and in the point
    // arrays only where they are long enough.
    void remove(int k) {
        for (int i = k; i + 1 < n; ++i) {
            const auto to = static_cast<std::size_t>(i), from = to + 1;
            polygon.x[to] = polygon.x[from];
            polygon.y[to] = polygon.y[from];
            polygon.colours[to] = polygon.colours[from];
            if (from < points.x.size())
                points.x[to] = points.x[from], points.y[to] = points.y[from];
        }
        --n;
    }
};

void setAverage(int& colour, const Rgb3& sum, int m) {
    colour = rgb(sum.r / m, sum.g / m, sum.b / m);
}

// Merges coincident neighbours; false when the polygon degenerates.
bool mergeNeighbours(PrepareLists& l) {
    // A run of equal consecutive vertices collapses into its first vertex, whose colour becomes
    // the integer average of each channel. For example, three coincident reds 255, 0, 0 give 85. A
    // merge when only three vertices remain degenerates the polygon and returns false.
    int k = 0, m = 1;
    Rgb3 sum;
    while (k < l.n - 1) {
        if (l.same(k, k + 1)) {
            if (l.n == 3) return false;
            if (m == 1) sum = split(l.polygon.colours[static_cast<std::size_t>(k)]);
            const Rgb3 c = split(l.polygon.colours[static_cast<std::size_t>(k + 1)]);
            sum.r += c.r, sum.g += c.g, sum.b += c.b;
            ++m;
            l.remove(k + 1);
        } else {
            if (m > 1) setAverage(l.polygon.colours[static_cast<std::size_t>(k)], sum, m);
            m = 1;
            ++k;
        }
    }
    if (m > 1) setAverage(l.polygon.colours[static_cast<std::size_t>(k)], sum, m);
    // A last vertex equal to the first is dropped, and the first takes the average of the two
    // colours.
    if (l.same(l.n - 1, 0)) {
        if (l.n == 3) return false;
        const Rgb3 a = split(l.polygon.colours[0]);
        const Rgb3 b = split(l.polygon.colours[static_cast<std::size_t>(l.n - 1)]);
        l.polygon.colours[0] = rgb((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
        --l.n;
    }
    return true;
}

}  // namespace

void GradientPolygonPrepare(int mode, int clipX1, int clipY1, int clipX2, int clipY2,
                            const GradientPixelOperation& pixel,
                            const GradientTriangleOperation& triangleOperation) {
    // Reads the vertex count left in gradientPolygon. A triangle is used as it is; larger outlines
    // are decomposed. With mode 2, triangleOperation may take the triangles and stop the work by
    // returning 0. Otherwise each triangle is filled pixel by pixel within the clip.
    PrepareLists l;
    l.n = std::min(l.polygon.vertexCount, kMaxGradientVertices);
    if (l.n < 3 || !mergeNeighbours(l)) return;
    // The merged count is written back so that the count agrees with the shortened lists.
    l.polygon.vertexCount = l.n;
    std::vector<int> triangles;
    int count = 0;
    if (l.n == 3) {
        triangles = {1, 2, 3};
        count = 1;
    } else {
        // The decomposition works on the real device coordinates when the
        // device left them in the point arrays, else on its integer vertices.
        std::vector<float> fx(static_cast<std::size_t>(l.n)), fy(fx.size());
        const bool reals = l.points.x.size() >= fx.size();
        for (std::size_t i = 0; i < fx.size(); ++i) {
            fx[i] = reals ? l.points.x[i] : static_cast<float>(l.polygon.x[i]);
            fy[i] = reals ? l.points.y[i] : static_cast<float>(l.polygon.y[i]);
        }
        YYPolygonDecompose(fx.data(), fy.data(), l.n, triangles, count);
        // A count of 0 fills nothing.
        if (count == 0) return;
    }
    if (mode == 2 && triangleOperation &&
        triangleOperation(l.polygon.x.data(), l.polygon.y.data(), l.polygon.colours.data(),
                          triangles.data(), l.n, count) == 0)
        return;
    for (int t = 0; t < count; ++t)
        FillGradientTriangle(&triangles[static_cast<std::size_t>(3 * t)], clipX1, clipY1, clipX2,
                             clipY2, pixel);
}

}  // namespace tk
