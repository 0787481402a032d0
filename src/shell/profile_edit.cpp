/*
 * Gives the editing code shared access to the working profile's data graph, model section and
 * model. It also converts positions between window units (0..10000), plot inches of a 10 x 8 inch
 * page and graph values. The windowX and windowY functions undo the inch conversions, rounding to
 * the nearest unit.
 */
#include "shell/profile_edit.h"

#include <cmath>
#include <string_view>

#include "calc/forward_calc.h"
#include "model/property_kind.h"
#include "shell/shell_state.h"
#include "toolkit/core/window_api.h"
#include "util/axis_scaling.h"

namespace shell {

util::AxisRecord& dataAxis() {
    return workingProfile().AXES[0];
}

util::AxisRecord& sectionAxis() {
    return workingProfile().AXES[4];
}

model::PolygonModel& workingModel() {
    return workingProfile().MODEL;
}

float inchesX(int x) {
    return static_cast<float>(x) * 10.0f / 10000.0f;
}

float inchesY(int y) {
    // Window y grows downward and inches grow upward: y 0 gives 8 inches, y 2500 gives 6, and y
    // 10000 gives 0.
    return static_cast<float>(10000 - y) * 8.0f / 10000.0f;
}

float graphX(int x, const util::AxisRecord& axis) {
    return util::XOFPL(inchesX(x), axis);
}

float graphY(int y, const util::AxisRecord& axis) {
    return util::YOFPL(inchesY(y), axis);
}

int windowX(float x, const util::AxisRecord& axis) {
    return static_cast<int>(std::lround((util::PLOFX(x, axis) + axis.originX) * 1000.0f));
}

int windowY(float y, const util::AxisRecord& axis) {
    // 1250 is 10000/8 window units per inch; for example, 6 inches (plot position plus origin)
    // gives window y 10000 - 7500 = 2500.
    return static_cast<int>(std::lround(10000.0f - (util::PLOFY(y, axis) + axis.originY) * 1250.0f));
}

bool magneticData() {
    return model::holdsMagnetics(workingProfile());
}

bool gravityData() {
    return model::holdsGravity(workingProfile());
}

void selectProfileWindow() {
    if (profileWindowOpen()) tk::OutputWindowSelect(profileWindow());
}

void calculate() {
    calc::CALC(workingProfile(), 0);
}

views::HoverOutput& hoverOutput() {
    return views::toolkitHoverOutput();
}

}  // namespace shell
