// bad-vertices-inside: the "Bad Vertices" finding of the model check names a
// body lying partly inside another and lists points of it; each listed point
// lies inside the other body it names (the body being digitised among them,
// as Finish checks it), or on its outline. A point listed
// from outside (of another body, or the body's first vertices whatever they
// are) sends the user to mend what is sound.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "platform/robot/finder.h"
#include "shell/digitising.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

std::string fieldText(win::HWND dialog, int id) {
    return win::robot::windowText(win::GetDlgItem(dialog, id));
}

// Half the unit of the last digit a number's text shows (its rounding),
// at least single precision's share of the number.
double roundingOf(const std::string& text, double value) {
    const std::size_t point = text.find('.');
    const std::size_t e = text.find_first_of("eE");
    int decimals = 0;
    if (point != std::string::npos)
        decimals = static_cast<int>((e == std::string::npos ? text.size() : e) - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    return std::max(0.5 * std::pow(10.0, exponent - decimals), 1e-6 * std::fabs(value));
}

// Whether (x, z) lies inside body b of m or within `near` of its outline.
bool insideOrOn(const model::PolygonModel& m, int b, double x, double z, double near) {
    bool inside = false;
    const int first = m.IV1(b), last = m.IV2(b);
    for (int i = first, j = last; i <= last; j = i++) {
        const double xi = m.XVRT(i), zi = m.ZVRT(i), xj = m.XVRT(j), zj = m.ZVRT(j);
        // The distance to the edge from j to i.
        const double dx = xi - xj, dz = zi - zj, len2 = dx * dx + dz * dz;
        double t = len2 > 0 ? ((x - xj) * dx + (z - zj) * dz) / len2 : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        if (std::hypot(x - (xj + t * dx), z - (zj + t * dz)) <= near) return true;
        if ((zi > z) != (zj > z) && x < xj + (z - zj) * (xi - xj) / (zi - zj)) inside = !inside;
    }
    return inside;
}

}  // namespace

void checkBadVertices(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached) {
    const win::HWND dialog = frontDialog();
    if (!dialog || win::robot::windowText(dialog) != "Bad Vertices" || shell::currentProfile() < 1) return;
    // Finish checks the outline being digitised as the model's next body: a
    // finding then may name that body, and list points inside it.
    const model::PolygonModel m = shell::modelWithOutline();
    const int other = std::atoi(fieldText(dialog, IDC_OTHERBODY).c_str());
    if (other < 1 || other > m.NBOD) {
        report({"bad-vertices-inside", "the finding names body " + std::to_string(other) + " of " +
                                           std::to_string(m.NBOD)});
        return;
    }
    reached("checked the bad vertices listed");
    const int fields[3][2] = {{IDC_VERTEX1X, IDC_VERTEX1Z}, {IDC_VERTEX2X, IDC_VERTEX2Z}, {IDC_VERTEX3X, IDC_VERTEX3Z}};
    for (const auto& f : fields) {
        const std::string xs = fieldText(dialog, f[0]), zs = fieldText(dialog, f[1]);
        if (xs.empty() && zs.empty()) continue;
        char* endX = nullptr;
        char* endZ = nullptr;
        const double x = std::strtod(xs.c_str(), &endX), z = std::strtod(zs.c_str(), &endZ);
        if (endX == xs.c_str() || endZ == zs.c_str()) {
            report({"bad-vertices-inside", "a point listed reads (" + xs + ", " + zs + ")"});
            continue;
        }
        // The shown text rounds the point.
        const double near = 2 * std::max(roundingOf(xs, x), roundingOf(zs, z));
        if (!insideOrOn(m, other, x, z, near))
            report({"bad-vertices-inside", "the point (" + xs + ", " + zs + ") listed lies outside body " +
                                               std::to_string(other)});
    }
}

}  // namespace explorer
