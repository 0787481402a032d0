/*
 * Sets the map's axis record so that every station fits a box on the page at one scale on both
 * axes. SCALE_MAP picks nice easting and northing ranges. rescaleMap then stretches the divisions
 * over the box, equalises metres per inch with keepOneScale, shrinks the box if it overflows and
 * places its left edge. layoutMap repeats only the layout of an already scaled record within the
 * room the texts leave. Both write the division lengths, origin and clip maxima of the record they
 * are given.
 */
#include "views/map_scaling.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "util/array_routines.h"
#include "util/nice_axis.h"
#include "util/pen_plotter.h"
#include "views/plot_page.h"

namespace views {

void keepOneScale(util::AxisRecord& axis, float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f) || axis.stepX == 0.0f || axis.stepY == 0.0f ||
        axis.divLengthX == 0.0f || axis.divLengthY == 0.0f)
        return;  // nothing sensible to keep in proportion
    // The length of one plot inch on the output, across and up.
    const float across = width / util::kPageWidth;
    const float up = height / util::kPageHeight;
    // Metres per unit of output length, across and up. An axis typed to run
    // backwards (a negative increment) is as long as one running forwards:
    // the scale compares and sets lengths only, and the division length
    // keeps its own direction, so the map stays in its box.
    const float ux = std::fabs(axis.stepX / axis.divLengthX) / across;
    const float uy = std::fabs(axis.stepY / axis.divLengthY) / up;
    // For example, a 1000 x 800 output gives across = up = 100. Steps of 100 with division lengths
    // 1 and 0.5 give ux = 1 and uy = 2, so divLengthX becomes 0.5 and both axes read 2 metres per
    // unit.
    if (ux < uy)
        axis.divLengthX = std::copysign(
            std::fabs(axis.divLengthY * (axis.stepX / axis.stepY)) * (up / across),
            axis.divLengthX);
    else if (ux > uy)
        axis.divLengthY = std::copysign(
            std::fabs(axis.divLengthX * (axis.stepY / axis.stepX)) * (across / up),
            axis.divLengthY);
}

namespace {

float lengthX(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountX) * a.divLengthX;
}
float lengthY(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountY) * a.divLengthY;
}

void divisionsToBox(util::AxisRecord& axis) {
    if (axis.divCountX > 0) axis.divLengthX = kMapWidth / static_cast<float>(axis.divCountX);
    if (axis.divCountY > 0) axis.divLengthY = kMapHeight / static_cast<float>(axis.divCountY);
}

void shrinkBy(util::AxisRecord& axis, float factor) {
    axis.divLengthX *= factor;
    axis.divLengthY *= factor;
}

void placeLeftEdge(util::AxisRecord& axis) {
    axis.originX = std::max(kMapRight - lengthX(axis), kMapLeftMin);
}

}  // namespace

void SCALE_MAP(const model::ProfileDatabase& db, util::AxisRecord& axis) {
    axis.logX = axis.logY = false;
    axis.originX = axis.originY = kMapLeftMin;
    float emin = 1.0E30f, emax = -1.0E30f, nmin = 1.0E30f, nmax = -1.0E30f;
    for (int i = 1; i <= db.NPROF; ++i) {
        const model::ProfileLine& p = db.profile(i);
        if (!p.EAST.allocated() || !p.NORT.allocated()) continue;
        const int n = std::min<int>(p.NSTA, static_cast<int>(p.EAST.size()));
        const int m = std::min<int>(p.NSTA, static_cast<int>(p.NORT.size()));
        util::FINDNX(std::span<const float>(p.EAST.values()), n, emin, emax);
        util::FINDNX(std::span<const float>(p.NORT.values()), m, nmin, nmax);
    }
    float dx = (emax - emin) * 0.01f;
    float dy = (nmax - nmin) * 0.01f;
    // With no stations the extremes stay inverted, so both spans are negative; with a single point
    // both are zero. Either way the margins become one metre. When only one span is zero, it
    // borrows a ten-thousandth of the other, which keeps the ratios below finite.
    if (dx <= 0.0f && dy <= 0.0f) {
        dx = dy = 1.0f;
    } else {
        if (dx <= 0.0f) dx = dy * 0.0001f;
        if (dy <= 0.0f) dy = dx * 0.0001f;
    }
    // A line running (nearly) along one axis still gets a map of some width.
    if (dx / dy < 0.1f) {
        // For example, northings over 1000 m at one easting give dy = 10 and dx = 0.001, so the
        // easting range opens 50 m to each side before the 1% margins are added.
        emin -= 5.0f * dy;
        emax += 5.0f * dy;
    } else if (dy / dx < 0.1f) {
        nmin -= 5.0f * dx;
        nmax += 5.0f * dx;
    }
    emin -= dx;
    emax += dx;
    nmin -= dy;
    nmax += dy;
    util::LINNX(nmin, nmax, axis.startY, axis.stepY, axis.divCountY, axis.firstDecadeY);
    util::LINNX(emin, emax, axis.startX, axis.stepX, axis.divCountX, axis.firstDecadeX);
}

void rescaleMap(const model::ProfileDatabase& db, util::AxisRecord& axis, float width,
                float height) {
    if (db.NPROF <= 0) return;
    axis.xLabelsBelow = true;
    axis.yLabelsLeft = true;
    axis.yLabelsRight = false;
    axis.originX = axis.originY = kMapLeftMin;
    axis.clipXMin = axis.clipYMin = -0.01f;
    axis.clipXMax = kMapWidth + 0.01f;
    axis.clipYMax = kMapHeight + 0.01f;
    // The order matters. SCALE_MAP fixes the division counts, divisionsToBox stretches them over
    // the full box and keepOneScale shortens one axis. Only then is the box shrunk, with both axes
    // scaled by one factor so the scale stays equal.
    SCALE_MAP(db, axis);
    divisionsToBox(axis);
    keepOneScale(axis, width, height);
    const float lx = lengthX(axis), ly = lengthY(axis);
    // divisionsToBox made the longer side exactly fill the box, so this shrinks by a factor such
    // as 8.5 / 8.51 to fit the 0.01 margin.
    if (lx + 0.01f > kMapWidth)
        shrinkBy(axis, kMapWidth / (lx + 0.01f));
    else if (ly + 0.01f > kMapHeight)
        shrinkBy(axis, kMapHeight / (ly + 0.01f));
    axis.clipXMax = lengthX(axis) + 0.01f;
    axis.clipYMax = lengthY(axis) + 0.01f;
    // For example, a width of 8.5 would put the left edge at 9.5 - 8.5 = 1.0, so it is held at
    // 1.25 instead.
    placeLeftEdge(axis);
}

void layoutMap(util::AxisRecord& axis, float width, float height, const MapRoom& room) {
    // However little room is left, the box keeps a size of its own.
    constexpr float kLeast = 0.2f;
    // Wider text room narrows the box: with room.left = 2, the widest box is 1.25 + 8.5 - 2 =
    // 7.75.
    const float widest = std::max(std::min(kMapWidth, kMapLeftMin + kMapWidth - room.left), kLeast);
    const float highest = std::max(std::min(kMapHeight, room.top - room.bottom), kLeast);
    divisionsToBox(axis);
    keepOneScale(axis, width, height);
    const float lx = lengthX(axis);
    if (lx + 0.01f > widest) shrinkBy(axis, widest / (lx + 0.01f));
    const float ly = lengthY(axis);
    if (ly + 0.01f > highest) shrinkBy(axis, highest / (ly + 0.01f));
    axis.originX = std::max(kMapRight - lengthX(axis), room.left);
    axis.originY = room.bottom;
    axis.clipXMax = lengthX(axis) + 0.01f;
    axis.clipYMax = lengthY(axis) + 0.01f;
}

void DATARESCALE(const model::ProfileDatabase& db, util::AxisRecord& axis) {
    if (db.NPROF <= 0) return;
    const PageShape page = outputPageShape();
    rescaleMap(db, axis, page.width, page.height);
}

}  // namespace views
