// A gradient polygon on a device that cannot shade one: flat triangles in
// the mean colour of their corners, each cut in four while its corners'
// colours differ by more than a step, so that the bands stay close to the
// window's smooth shading at a cost bounded per triangle.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/triangle_trapezium.h"

namespace tk {

namespace {

// Neighbouring bands differ by at most this many of 255 levels in any of
// red, green and blue; four cuts (at most 256 pieces a triangle) bring the
// whole range of a channel within it.
constexpr float kBandStep = 16.0f;
constexpr int kMostCuts = 4;

struct Corner {
    float x = 0, y = 0;
    std::array<float, 3> rgb{};
};

Corner between(const Corner& a, const Corner& b) {
    Corner m{(a.x + b.x) / 2, (a.y + b.y) / 2, {}};
    for (std::size_t c = 0; c < 3; ++c)
        m.rgb[c] = (a.rgb[c] + b.rgb[c]) / 2;
    return m;
}

float spread(const std::array<Corner, 3>& t) {
    float most = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto [low, high] = std::minmax({t[0].rgb[c], t[1].rgb[c], t[2].rgb[c]});
        most = std::max(most, high - low);
    }
    return most;
}

// Makes RGB current on the hardcopy side as a colour of the direct mode
// (the graphics state is in that mode meanwhile), with the nearest colour
// number for a device of numbered colours.
void hardcopyColour(int rgb) {
    int number = -1;
    if (hardcopyDeviceInfo().trueColour == 0) NearestColourNumber(rgb, number);
    SetCurrentColour(number, rgb, DeviceColourValue(number), 2);
}

void flatTriangle(const std::array<Corner, 3>& t) {
    std::array<int, 3> mean{};
    for (std::size_t c = 0; c < 3; ++c)
        mean[c] = std::clamp(static_cast<int>(std::lround((t[0].rgb[c] + t[1].rgb[c] + t[2].rgb[c]) / 3)),
                             0, 255);
    hardcopyColour(mean[0] + 256 * mean[1] + 65536 * mean[2]);
    // As triangles, which every device fills whole (a file of drawing
    // entities as one solid each), in the units the triangle routine takes.
    std::array<float, 3> x{}, y{};
    for (std::size_t k = 0; k < 3; ++k)
        DeviceToWorld(t[k].x, t[k].y, x[k], y[k]);
    GrTriangle(x[0], y[0], x[1], y[1], x[2], y[2]);
}

void pieces(const std::array<Corner, 3>& t, int cuts) {
    if (cuts >= kMostCuts || spread(t) <= kBandStep) return flatTriangle(t);
    const Corner ab = between(t[0], t[1]), bc = between(t[1], t[2]), ca = between(t[2], t[0]);
    pieces({t[0], ab, ca}, cuts + 1);
    pieces({ab, t[1], bc}, cuts + 1);
    pieces({ca, bc, t[2]}, cuts + 1);
    pieces({ab, bc, ca}, cuts + 1);
}

// What the pieces change in the graphics state, put back afterwards: the
// screen and the memory picture left out, a solid unoutlined fill, the
// colours and their mode.
class HardcopyAlone {
  public:
    HardcopyAlone() : g_(graphicsState()), kept_(fieldsOf(g_)) {
        g_.screenOutput = 0;
        g_.memoryCgmTarget = 0;
        g_.fillStyle = 4;
        g_.fillOutline = 0;
        g_.colourMode = 2;
    }
    ~HardcopyAlone() {
        g_.screenOutput = kept_.screenOutput;
        g_.memoryCgmTarget = kept_.memoryCgmTarget;
        g_.fillStyle = kept_.fillStyle;
        g_.fillOutline = kept_.fillOutline;
        g_.colourMode = kept_.colourMode;
        // The device is given the previous colour and then the current one,
        // so that it holds each where it stood.
        g_.colourNumber = kept_.previous.number;
        g_.rgb = kept_.previous.rgb;
        g_.deviceColour = kept_.previous.device;
        SendHardcopyRequest(3);
        SetCurrentColour(kept_.current.number, kept_.current.rgb, kept_.current.device, 2);
    }
    HardcopyAlone(const HardcopyAlone&) = delete;
    HardcopyAlone& operator=(const HardcopyAlone&) = delete;

  private:
    struct Colour {
        int number, rgb, device;
    };
    struct Fields {
        int screenOutput, memoryCgmTarget, fillStyle, fillOutline, colourMode;
        Colour current, previous;
    };
    static Fields fieldsOf(const GraphicsState& g) {
        return {g.screenOutput, g.memoryCgmTarget, g.fillStyle, g.fillOutline, g.colourMode,
                {g.colourNumber, g.rgb, g.deviceColour},
                {g.previousColourNumber, g.previousRgb, g.previousDeviceColour}};
    }
    GraphicsState& g_;
    const Fields kept_;
};

// The triangles of the prepared polygon, at the real device coordinates the
// preparation kept in step with its merged vertices (copied first: drawing
// a piece reuses the point buffer).
int drawTriangles(const int*, const int*, const int* colours, const int* triangles,
                  int vertexCount, int triangleCount) {
    const DevicePointArrays& a = devicePointArrays();
    std::vector<Corner> corner(static_cast<std::size_t>(vertexCount));
    for (std::size_t k = 0; k < corner.size(); ++k) {
        int r = 0, g = 0, b = 0;
        SplitRgbColour(colours[k], &r, &g, &b);
        corner[k] = {a.x[k], a.y[k], {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)}};
    }
    const HardcopyAlone alone;
    for (int t = 0; t < triangleCount; ++t) {
        const int* v = triangles + 3 * t;
        pieces({corner[static_cast<std::size_t>(v[0] - 1)], corner[static_cast<std::size_t>(v[1] - 1)],
                corner[static_cast<std::size_t>(v[2] - 1)]},
               0);
    }
    return 0;
}

}  // namespace

void GradientInFlatPieces() {
    const DevicePointArrays& a = devicePointArrays();
    GradientPolygon& polygon = gradientPolygon();
    polygon.vertexCount =
        std::min({polygon.vertexCount, static_cast<int>(a.x.size()), kMaxGradientVertices});
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(polygon.vertexCount, 0)); ++k) {
        polygon.x[k] = static_cast<int>(std::lround(a.x[k]));
        polygon.y[k] = static_cast<int>(std::lround(a.y[k]));
    }
    GradientPolygonPrepare(2, 0, 0, 0, 0, nullptr, drawTriangles);
}

}  // namespace tk
