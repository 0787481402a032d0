/*
 * Fits the profile window's axes. Distance and data values gather into two running ranges that
 * outlive each call, so a call without reset widens the range the previous call left. Each range
 * then goes to LINNX, which sets the axis start, step and division count. DATARESCALEPL refits one
 * or two data panels, each to its own component, and dataGraphsFitted runs the same fit on copies
 * to compare. SCALE_BY builds a fresh range from sensor elevations, body vertices and topography,
 * then widens it and merges divisions until there are at most five.
 */
#include "views/profile_scaling.h"

#include <algorithm>
#include <span>

#include "model/sensor_elevation.h"
#include "model/synthetics_record.h"
#include "util/array_routines.h"
#include "util/nice_axis.h"

namespace views {

namespace {

// The crossed start values let the first scanned value set both ends; a range with nothing scanned
// stays crossed.
struct RunningRange {
    float min = 1.0E30f, max = -1.0E30f;
    void reset() { *this = RunningRange{}; }
};

// One static range shared by every SCALE_X_PROF call for the program's life; only the reset flag
// clears it.
RunningRange& distanceRange() {
    static RunningRange r;
    return r;
}
RunningRange& valueRange() {
    static RunningRange r;
    return r;
}

// Scans N values of a vector starting at FIRST (0-based), as far as it holds them.
void scan(const std::vector<float>& v, std::size_t first, int n, RunningRange& r) {
    if (first >= v.size() || n <= 0) return;
    // The count is clipped to what the vector holds: FIRST 10 with N 5 in a 12-value vector scans
    // only 2 values.
    const std::size_t count = std::min(static_cast<std::size_t>(n), v.size() - first);
    util::FINDNX(std::span<const float>(v).subspan(first, count), static_cast<int>(count), r.min,
                 r.max);
}

}  // namespace

void SCALE_X_PROF(util::AxisRecord& axis, const model::ProfileLine& profile, bool reset) {
    RunningRange& r = distanceRange();
    if (reset) r.reset();
    scan(profile.STAT.values(), 0, profile.NSTA, r);
    axis.noTurningBreaks = false;
    util::LINNX(r.min, r.max, axis.startX, axis.stepX, axis.divCountX, axis.firstDecadeX);
    axis.xLabelsBelow = true;
    axis.logX = false;
    axis.originX = 1.25f;
    axis.clipXMin = -0.01f;
    axis.clipXMax = 8.01f;
    axis.divLengthX = 8.0f / static_cast<float>(std::max(axis.divCountX, 1));
}

void SCALE_Y_PROF(util::AxisRecord& axis, const model::ProfileLine& profile, bool reset, int comp) {
    RunningRange& r = valueRange();
    if (reset) r.reset();
    const int n = profile.NSTA;
    const std::size_t rows = static_cast<std::size_t>(std::max(profile.DAT.rows(), 0));
    // Components lie one after another in DAT, rows values each: component 2 with 50 rows starts
    // at index 50. A COMP below 1 reads the first.
    const std::size_t first = static_cast<std::size_t>(std::max(comp - 1, 0)) * rows;
    // What the panel of the component draws: its data, and the regional and
    // the synthetics where they are that component's.
    scan(profile.DAT.values(), first, n, r);
    // The regional's control points belong to the first component only, and at most five of them
    // are scanned.
    if (profile.NREG >= 1 && comp == 1) {
        const int k = std::min(profile.NREG, 5);
        std::vector<float> yreg(profile.YREG.begin(), profile.YREG.begin() + k);
        scan(yreg, 0, k, r);
    }
    // The synthetics use DAT's layout, so the same offset picks the component.
    if (model::syntheticsCurrent(profile) && comp <= model::kSyntheticComponents)
        scan(profile.SYN.values(), first, n, r);
    util::LINNX(r.min, r.max, axis.startY, axis.stepY, axis.divCountY, axis.firstDecadeY);
    axis.yLabelsLeft = true;
    axis.logY = false;
    axis.yLabelsRight = false;
    axis.originY = 1.25f;
    axis.clipYMin = -0.01f;
    axis.clipYMax = 6.01f;
    axis.divLengthY = 6.0f / static_cast<float>(std::max(axis.divCountY, 1));
}

namespace {

int dataGraphCount(const model::ProfileLine& profile) {
    return profile.NCOMP > 1 ? 2 : 1;
}

// Each panel spans its own component: a line of gravity beside magnetics
// shows each over the height of the graph.
void fitDataGraph(util::AxisRecord& axis, const model::ProfileLine& profile, int panel) {
    // Both resets so each panel's range starts afresh rather than growing from the previous
    // panel's.
    SCALE_X_PROF(axis, profile, true);
    SCALE_Y_PROF(axis, profile, true, panel);
}

}  // namespace

void DATARESCALEPL(model::ProfileLine& profile) {
    for (int panel = 1; panel <= dataGraphCount(profile); ++panel)
        fitDataGraph(profile.AXES[static_cast<std::size_t>(panel - 1)], profile, panel);
}

bool dataGraphsFitted(const model::ProfileLine& profile) {
    for (int panel = 1; panel <= dataGraphCount(profile); ++panel) {
        const util::AxisRecord& shown = profile.AXES[static_cast<std::size_t>(panel - 1)];
        util::AxisRecord fit = shown;
        // The fit runs on a copy; only the parts chosenPart returns are compared, so other axis
        // fields may differ.
        fitDataGraph(fit, profile, panel);
        if (!(util::chosenPart(fit) == util::chosenPart(shown))) return false;
    }
    return true;
}

void SCALE_BY(util::AxisRecord& axis, const model::PolygonModel& model,
              const model::ProfileLine& profile) {
    axis.divCountY = 1;
    // With neither bodies nor topography, the axis keeps one division and its other fields are
    // left as they were.
    if (model.NBOD <= 0 && model.NTOPO <= 0) return;
    RunningRange r;
    scan(model::sensorElevations(profile, profile.NSTA), 0, profile.NSTA, r);
    // Topography alone: the bottom drops a quarter of the stations' span here, then takes the
    // general margin below as well.
    if (model.NBOD <= 0) {
        const float d = r.max - r.min;
        r.min -= 0.25f * d;
    } else {
        for (int b = 1; b <= model.NBOD; ++b) {
            int last = model.IV2(b);
            if (model.LAYER(b)) last -= 4;  // the far closing points
            const int first = model.IV1(b);
            // Bodies whose vertex indices are out of order or below 1 add nothing.
            if (first >= 1 && last >= first)
                scan(model.ZVRT.values(), static_cast<std::size_t>(first - 1), last - first + 1, r);
        }
    }
    if (model.NTOPO > 0) scan(model.ZTOPO.values(), 0, model.NTOPO, r);
    // Bodies without topography get the same quarter margins as a topography
    // would: the range gathered above covers stations and vertices.
    if (model.NTOPO > 0 || model.NBOD > 0) {
        const float d = r.max - r.min;
        r.max += 0.25f * d;
        r.min -= 0.25f * d;
    }
    util::LINNX(r.min, r.max, axis.startY, axis.stepY, axis.divCountY, axis.firstDecadeY);
    // Each pass doubles the step and halves the count, adding one back if the span would shrink: 7
    // divisions of 10 become 3 of 20, 60 < 70, so 4.
    while (axis.divCountY > 5) {
        const float span = static_cast<float>(axis.divCountY) * axis.stepY;
        axis.stepY *= 2.0f;
        axis.divCountY /= 2;
        if (static_cast<float>(axis.divCountY) * axis.stepY < span) ++axis.divCountY;
    }
    axis.logY = false;
    axis.yLabelsLeft = true;
}

}  // namespace views
