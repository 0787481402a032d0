#include "toolkit/output/pen_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tk {

namespace {

constexpr std::array<std::array<int, 3>, 8> kPens = {{
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {0, 255, 255},
    {255, 0, 255},
    {255, 255, 0},
    {0, 0, 0},
}};

using Lab = std::array<double, 3>;

double linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labStep(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

// An sRGB colour in CIE L*a*b* under the D65 white.
Lab labOf(int red, int green, int blue) {
    const double r = linear(red), g = linear(green), b = linear(blue);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = labStep(x), fy = labStep(y), fz = labStep(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double distance(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace

int NearestPen(int red, int green, int blue, int pens) {
    const Lab colour = labOf(red, green, blue);
    const int count = std::clamp(pens, 1, static_cast<int>(kPens.size()));
    int best = 1;
    double nearest = 1.0e9;
    for (int k = 0; k < count; ++k) {
        const auto& p = kPens[static_cast<std::size_t>(k)];
        const double d = distance(colour, labOf(p[0], p[1], p[2]));
        if (d < nearest) nearest = d, best = k + 1;
    }
    return best;
}

}  // namespace tk
