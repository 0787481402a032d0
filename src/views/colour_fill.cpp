#include "views/colour_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/graphics/contour_fill.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/presentation_plot.h"
#include "util/axis_scaling.h"
#include "util/graph_frame.h"
#include "util/nice_axis.h"
#include "util/pen_plotter.h"
#include "util/plotter_text.h"
#include "views/colour_ramp.h"
#include "views/upright_titles.h"
#include "views/view_state.h"

namespace views {

namespace {

util::AxisRecord& barAxis() {
    static util::AxisRecord a;
    return a;
}

// A grid's range FIRST..LAST laid over the page from FROM to TO (inches).
struct Span {
    float first, last, from, to;
    // Cuts both to the page 0..SIZE; false when nothing of it is on the page.
    bool cutTo(float size) {
        if (!(to > from) || from >= size || to <= 0.0f) return false;
        const float perInch = (last - first) / (to - from);
        if (from < 0.0f) {
            first -= from * perInch;
            from = 0.0f;
        }
        if (to > size) {
            last -= (to - size) * perInch;
            to = size;
        }
        return true;
    }
};

// Paints an NX x NZ colour matrix as cells over the page rectangle
// X1..X2 by Y1..Y2 (plot inches); TOPDOWN puts row 1 at the top.
void paintCells(const std::vector<std::int32_t>& colours, int nx, int nz, float x1, float y1,
                float x2, float y2, bool topDown) {
    tk::GraphicsState& g = tk::graphicsState();
    const std::array<float, 4> frame{g.frameXStart, g.frameYStart, g.frameXEnd, g.frameYEnd};
    const std::array<int, 2> counts{nx, nz};
    tk::SetUpPresentationPlot(8, 1, counts, 264);
    // The frame can only lie on the page: a section reaching past its edge
    // keeps its cells where they are by a frame cut at the edge and the
    // grid's range cut with it.
    Span across{1.0f, static_cast<float>(nx), x1, x2};
    Span up{topDown ? static_cast<float>(nz) : 1.0f, topDown ? 1.0f : static_cast<float>(nz), y1,
            y2};
    if (!across.cutTo(util::kPageWidth) || !up.cutTo(util::kPageHeight)) return;
    tk::PgArea(across.first, up.first, across.last, up.last);
    tk::SetPlotFrameFractions(across.from / util::kPageWidth, up.from / util::kPageHeight,
                              across.to / util::kPageWidth, up.to / util::kPageHeight);
    // The nodes at their numbers, so that a cut range leaves them in place.
    std::vector<float> xs(static_cast<std::size_t>(nx)), zs(static_cast<std::size_t>(nz));
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<float>(i + 1);
    for (std::size_t j = 0; j < zs.size(); ++j)
        zs[j] = static_cast<float>(j + 1);
    tk::DrawCellColourMap(colours, nx, nz, xs, zs);
    tk::SetPlotFrameFractions(frame[0], frame[1], frame[2], frame[3]);
}

}  // namespace

const util::AxisRecord& colourBarAxis() {
    return barAxis();
}

bool settleColourFill() {
    files::ViewSettings& v = files::viewSettings();
    if (v.FILL_MIN > v.FILL_MAX) v.LCOLFILL = false;
    return v.LCOLFILL;
}

void BODYFILL(util::AxisRecord& section, const model::PolygonModel& model, int& status) {
    status = 0;
    const files::ViewSettings& v = files::viewSettings();
    if (!(v.FILL_MAX > v.FILL_MIN)) return;
    // Within a calculation that shows the wait, the fill ends with it still
    // shown.
    const tk::WaitCursor waiting;
    defineRampColours();
    int nx = 0, nz = 0;
    fillGridSize(v.ColorGridX, v.ColorGridY, nx, nz);
    FillGrid grid;
    if (!sampleFillGrid(section, model, nx, nz, v.FILL_MIN, v.FILL_MAX,
                        files::sessionState().LREDTOBLUE, grid)) {
        // Without the grid nothing can be painted; the outlines still follow.
        status = 1;
        return;
    }
    const float lx = static_cast<float>(section.divCountX) * section.divLengthX;
    const float ly = static_cast<float>(section.divCountY) * section.divLengthY;
    paintCells(grid.colour, nx, nz, section.originX, section.originY, section.originX + lx,
               section.originY + ly, true);
    int columns = 0;
    PLOTCOLORBAR(v.FILL_MIN, v.FILL_MAX, columns, nz, section);
    grid = FillGrid{};
    util::PLOTXY(section.originX, section.originY, -3, section);
}

namespace {

// The bar's record: the section's with one 0.1-inch division just right of
// it and BOTTOM..TOP in round numbers up its right side, as tall as it.
void buildBarAxis(util::AxisRecord& bar, float bottom, float top, const util::AxisRecord& section) {
    bar = section;
    bar.tickLengthSwitch = true;
    bar.tickLength = 0.08f;
    bar.originX = section.originX + section.clipXMax;
    bar.originY = section.originY;
    bar.divCountX = 1;
    bar.divLengthX = 0.1f;
    bar.xLabelsBelow = false;
    bar.yLabelsRight = true;
    bar.yLabelsLeft = false;
    bar.logY = false;
    util::LINNX(bottom, top, bar.startY, bar.stepY, bar.divCountY, bar.firstDecadeY);
    bar.divLengthY = std::fabs(section.divLengthY) * static_cast<float>(section.divCountY) /
                     static_cast<float>(std::max(bar.divCountY, 1));
}

// The stripes of a bar whose scale spans SCALE and whose colours spread
// over RANGE: at least N - 1, and one for each colour of the ramp over the
// range, so that both ends' colours show and no stripe spans more than a
// step (a coarse fill grid would otherwise show a body's colour a stripe
// away from its property).
int barStripes(int n, float scale, float range) {
    const int least = std::max(n - 1, 1);
    if (!(range > 0.0f) || !(scale > 0.0f)) return least;
    const double needed = std::ceil(static_cast<double>(scale) / range * (kRampSteps + 1));
    // However small the range against its round numbers, a bounded count.
    constexpr double kMostStripes = 4.0 * kRampSteps;
    return std::isfinite(needed) ? std::max(least, static_cast<int>(std::min(needed, kMostStripes)))
                                 : least;
}

}  // namespace

float colourBarRoom(const util::AxisRecord& section) {
    const files::ViewSettings& v = files::viewSettings();
    util::AxisRecord bar;
    buildBarAxis(bar, v.FILL_MIN, v.FILL_MAX, section);
    // The bar, then its numbers as the frame puts them.
    const float numbers = bar.divLengthX + util::rightNumbersReach(bar);
    if (viewState().ColourBarTitle.str().empty()) return numbers;
    // The title stands its offset beyond the numbers.
    return titleRightReach(numbers, v.HIDATV) + v.OFFDATV;
}

void PLOTCOLORBAR(float bottom, float top, int& columns, int n, const util::AxisRecord& section) {
    const files::ViewSettings& v = files::viewSettings();
    util::AxisRecord& bar = barAxis();
    buildBarAxis(bar, bottom, top, section);
    columns = 4;
    // The scale's round numbers may reach beyond BOTTOM..TOP: the bar is
    // painted from the scale's foot to its top all the same, each height in
    // the colour the section gives that value (the range's end colours
    // beyond it), where it was left white.
    const float scaleBottom = bar.startY;
    const float scaleTop = bar.startY + static_cast<float>(bar.divCountY) * bar.stepY;
    const int stripes = barStripes(n, scaleTop - scaleBottom, top - bottom);
    std::vector<std::int32_t> colours;
    try {
        colours.assign(static_cast<std::size_t>(4 * (stripes + 1)), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A stripe takes the colour of the value at its middle, as a cell of the
    // section takes the colour at its centre: beside a body's property the
    // bar shows that body's colour. The row above the last stripe is not
    // painted.
    const bool reversed = files::sessionState().LREDTOBLUE;
    for (int r = 1; r <= stripes + 1; ++r) {
        const float value = scaleBottom + (static_cast<float>(r) - 0.5f) *
                                              (scaleTop - scaleBottom) /
                                              static_cast<float>(stripes);
        const int c = rampColour(value, bottom, top, reversed);
        for (int i = 0; i < 4; ++i)
            colours[static_cast<std::size_t>((r - 1) * 4 + i)] = c;
    }
    util::FINDAS(bar);
    const float yBottom = bar.originY + util::PLOFY(scaleBottom, bar);
    const float yTop = bar.originY + util::PLOFY(scaleTop, bar);

    util::PLOTXY(bar.originX, bar.originY, -3, bar);
    bar.extentRight = 0.0f;
    util::SETPEN(v.K_GRID);
    util::GNGRID(bar);
    const float height = static_cast<float>(bar.divCountY) * bar.divLengthY;
    const std::string title = viewState().ColourBarTitle.str();
    if (!title.empty())
        uprightTitle(titleRightOf(bar.extentRight, v.HIDATV) + v.OFFDATV, height / 2.0f, v.HIDATV,
                     title, height);
    paintCells(colours, 4, stripes + 1, bar.originX, yBottom, bar.originX + 0.1f, yTop, false);
}

}  // namespace views
