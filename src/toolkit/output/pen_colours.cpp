/*
 * Finds the nearest colour by converting each packed 0xBBGGRR sRGB colour to CIE L*a*b*. The
 * conversion linearises the components, maps them to XYZ scaled by the D65 white, and applies the
 * cube-root step. NearestColourIndex compares Euclidean distances over any palette. NearestPen
 * restricts the search to the first pens of kPens and answers a pen number counted from 1.
 */
#include "toolkit/output/pen_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tk {

namespace {

// Black, red, green, blue, cyan, magenta, yellow, black (0xBBGGRR).
constexpr std::array<int, 8> kPens = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                      0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000};

using Lab = std::array<double, 3>;

// The sRGB decoding curve: values up to 0.04045 lie on its linear segment.
double linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Below 216/24389 the cube root is replaced by the straight segment that joins it.
double labStep(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

// An sRGB colour (0xBBGGRR) in CIE L*a*b* under the D65 white.
Lab labOf(int rgb) {
    const double r = linear(rgb & 0xFF), g = linear(rgb >> 8 & 0xFF), b = linear(rgb >> 16 & 0xFF);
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

// The starting distance exceeds any L*a*b* distance, and the strict comparison keeps the first of
// equally near entries. An empty palette answers 0. Pure red (0x0000FF) among all eight pens
// matches index 1 exactly.
int NearestColourIndex(int rgb, std::span<const int> palette) {
    const Lab colour = labOf(rgb);
    int best = 0;
    double nearest = 1.0e9;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        const double d = distance(colour, labOf(palette[k]));
        if (d < nearest) nearest = d, best = static_cast<int>(k);
    }
    return best;
}

int NearestPen(int red, int green, int blue, int pens) {
    // The pen count is clamped to 1 to 8, so 0 or a negative count leaves only black, pen 1. Black
    // matches index 0 before index 7, so black always answers pen 1.
    const auto count = static_cast<std::size_t>(std::clamp(pens, 1, static_cast<int>(kPens.size())));
    return 1 + NearestColourIndex(red | green << 8 | blue << 16, std::span<const int>(kPens).first(count));
}

}  // namespace tk
