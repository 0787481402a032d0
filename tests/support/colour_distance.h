#pragma once
// How far apart the eye sees two colours: their distance in CIE L*a*b*
// (sRGB under the D65 white). The tests that judge a device's colour
// against the window's take it from here.

#include <array>
#include <cmath>

namespace test {

inline std::array<double, 3> lab(const std::array<int, 3>& c) {
    std::array<double, 3> l{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double v = c[k] / 255.0;
        l[k] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

inline double apart(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

}  // namespace test
