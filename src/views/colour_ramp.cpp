/*
 * Maps property values onto colour numbers 16..255 and samples the model under a section into a
 * grid of values and colours. propertyRange finds the span of the background and body properties,
 * SCALECOLORS rounds it with LINNX and stores it in the view settings, and fitFillRange redoes
 * that when the stored range paints two distinct properties alike. sampleFillGrid finds the body
 * at each cell centre, falling back to the surface regions, and records its property and ramp
 * colour.
 */
#include "views/colour_ramp.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "files/view_settings.h"
#include "model/body_nesting.h"
#include "model/calculated_body.h"
#include "toolkit/graphics/colour_table.h"
#include "util/array_routines.h"
#include "util/nice_axis.h"
#include "views/view_state.h"

namespace views {

int rampColour(float v, float fmin, float fmax, bool redToBlue) {
    const float span = fmax - fmin;
    long q = 0;
    // A zero span puts every value at q = 0: the first colour, or the last when reversed.
    if (span != 0.0f) {
        // Example: fmin 2, fmax 3, v 2.5 gives t = 0.5 * 239 = 119.5, rounded to 120, so colour
        // 136 (135 when redToBlue). The clamp keeps lround in range, and a non-finite t counts as
        // fmin.
        const double t = (static_cast<double>(v) - fmin) * kRampSteps / span;
        q = std::isfinite(t) ? std::lround(std::clamp(t, -1.0E6, 1.0E6)) : 0;
    }
    const long n = redToBlue ? kRampLast - q : kRampFirst + q;
    return static_cast<int>(std::clamp<long>(n, kRampFirst, kRampLast));
}

void defineRampColours() {
    for (int n = kRampFirst; n <= kRampLast; ++n) {
        tk::DefinePaletteColour(n, tk::HlsToRgb(n + 104, 50, 100));
    }
}

void propertyRange(const model::PolygonModel& model, float& fmin, float& fmax) {
    fmin = fmax = model.DBKG;
    if (model.NBOD <= 0) return;
    // The count is capped by the stored properties, so an NBOD above them reads no further.
    const int n = std::min<int>(model.NBOD, static_cast<int>(model.DENS.size()));
    util::FINDNX(std::span<const float>(model.DENS.values()), n, fmin, fmax);
}

void SCALECOLORS(const model::PolygonModel& model, float& fmin, float& fmax) {
    // The round numbers around the properties; around a single property
    // (a model without bodies, or of one property throughout) they make a
    // range about it, as the colours need one to spread over.
    propertyRange(model, fmin, fmax);
    float start = 0.0f, step = 0.0f;
    std::int32_t ndiv = 0, k = 0;
    util::LINNX(fmin, fmax, start, step, ndiv, k);
    fmin = start;
    fmax = start + static_cast<float>(ndiv) * step;
}

void SCALECOLORS(const model::PolygonModel& model) {
    files::ViewSettings& v = files::viewSettings();
    SCALECOLORS(model, v.FILL_MIN, v.FILL_MAX);
    // Cleared after the rescale, so a later fitFillRange may fit the range again.
    files::viewSettings().FillRangeChosen = false;
}

bool fillMergesProperties(const model::PolygonModel& model, float fmin, float fmax) {
    std::vector<float> properties{model.DBKG};
    const int n = std::min<int>(model.NBOD, static_cast<int>(model.DENS.size()));
    for (int b = 1; b <= n; ++b)
        properties.push_back(model.DENS(b));
    // Non-finite or huge properties are dropped before the comparison.
    std::erase_if(properties, [](float v) { return !std::isfinite(v) || std::abs(v) > 1.0E15f; });
    std::sort(properties.begin(), properties.end());
    // Equal properties share a colour anyway and must not count as merged.
    properties.erase(std::unique(properties.begin(), properties.end()), properties.end());
    // The ramp is monotonic: neighbours in value are the ones that can meet.
    for (std::size_t k = 1; k < properties.size(); ++k)
        if (rampColour(properties[k - 1], fmin, fmax, false) ==
            rampColour(properties[k], fmin, fmax, false))
            return true;
    return false;
}

bool fitFillRange(const model::PolygonModel& model, bool otherKind) {
    files::ViewSettings& v = files::viewSettings();
    // An upside-down range keeps the fill switched off, so it is never rescaled here.
    if (v.FILL_MIN > v.FILL_MAX) return false;
    // The user's range is theirs, even where it paints properties alike.
    if (!otherKind && files::viewSettings().FillRangeChosen) return false;
    if (!otherKind && !fillMergesProperties(model, v.FILL_MIN, v.FILL_MAX)) return false;
    SCALECOLORS(model);
    return true;
}

void fillGridSize(int settingX, int settingY, int& nx, int& nz) {
    if (settingX < 1 || settingY < 1) {
        nx = 500;
        nz = 250;
    } else {
        nx = settingX;
        nz = settingY;
    }
}

bool sampleFillGrid(const util::AxisRecord& section, const model::PolygonModel& model, int nx,
                    int nz, float fmin, float fmax, bool redToBlue, FillGrid& grid) {
    grid = FillGrid{};
    // Both spacings divide by the count less one.
    if (nx < 2 || nz < 2) return false;  // no cells between the samples
    try {
        const std::size_t cells = static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz);
        grid.value.assign(cells, 0.0f);
        grid.colour.assign(cells, -1);
    } catch (const std::bad_alloc&) {
        grid = FillGrid{};
        return false;
    }
    grid.nx = nx;
    grid.nz = nz;
    // The nx - 1 intervals span the axis length, but samples sit at (i - 0.5) * dx: with 10
    // divisions of step 1 and nx 500, the first lies 0.5 * 10/499 right of startX.
    const float dx =
        static_cast<float>(section.divCountX) * section.stepX / static_cast<float>(nx - 1);
    const float dz =
        static_cast<float>(section.divCountY) * section.stepY / static_cast<float>(nz - 1);
    std::vector<float> rowZ(static_cast<std::size_t>(nz));
    // Row 1 is the deepest-valued z, startY + (nz - 1.5) * dz; row nz lies at startY - 0.5 * dz.
    for (int j = 1; j <= nz; ++j)
        rowZ[static_cast<std::size_t>(j - 1)] =
            section.startY + (static_cast<float>(nz - j) - 0.5f) * dz;
    // The surface regions are found once for every row depth.
    const model::SurfaceRows surfaceRows(model, rowZ);
    const std::vector<util::PolygonBox> boxes = model::bodyBoxes(model);
    for (int j = 1; j <= nz; ++j) {
        const float z = rowZ[static_cast<std::size_t>(j - 1)];
        const model::SurfaceRow& surface = surfaceRows[static_cast<std::size_t>(j - 1)];
        for (int i = 1; i <= nx; ++i) {
            const float x = section.startX + (static_cast<float>(i) - 0.5f) * dx;
            int body = model::calculatedBodyAt(model, model::bodyAt(x, z, model, boxes));
            // Where no body is found, the surface region supplies one.
            if (body == 0) body = surface.regionAt(x);
            // A negative body keeps 1.0E20, which the colour test below leaves unpainted.
            float v = 1.0E20f;
            if (body > 0)
                v = model.DENS(body);
            else if (body == 0)
                v = model.DBKG;
            grid.valueAt(i, j) = v;
            // Any value above 1.0E10, body property or marker, gets colour -1.
            grid.colourAt(i, j) = v > 1.0E10f ? -1 : rampColour(v, fmin, fmax, redToBlue);
        }
    }
    return true;
}

}  // namespace views
