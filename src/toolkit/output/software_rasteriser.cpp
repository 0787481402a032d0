/*
 * Rasterises device requests into the shared RasterState page for the bitmap hardcopy drivers.
 * SoftwareRasteriser dispatches each numbered request. Device coordinates become columns and rows
 * through the scale factors that beginOutput sets from the raster size over the target size.
 * Colour requests turn the current colour into a pixel value and fill patterns for the page's
 * depth, and later line, pixel and fill requests draw with them. Clip requests set the rectangle
 * that fills, pixels, images and gradients are cut to, so request 18 must set up the scales before
 * any drawing request, and request 19 closes the plot file and frees the raster.
 */
#include "toolkit/output/software_rasteriser.h"

#include <algorithm>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_requests.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/raster_state.h"

namespace tk {

namespace {

// The plot-file unit that request 18 opens and request 19 closes.
constexpr int kUnit = 2;

struct Dash {
    int pattern, length;
};
// Indexed by the line style clamped to 0..7; length is the number of pattern bits used, 12 for all
// but the last style, which uses 17.
constexpr Dash kDashTable[8] = {{0xFFF, 12},  {0x104, 12}, {0xE07, 12}, {0x1E1, 12},
                                {0x3C9, 12},  {0xCE7, 12}, {0x8E3, 12}, {0x19CE7, 17}};

// Device x times the horizontal scale, made whole: x 10 at a scale of 2.5 gives column 25.
int column(float x) {
    return base::wholeCoordinate(x * graphicsState().hardcopyScaleX);
}
int row(float y) {
    return base::wholeCoordinate(y * graphicsState().hardcopyScaleY);
}

// Marks both the hardcopy device's page and the raster as drawn.
void markDrawn() {
    hardcopyDeviceState().pageDirty = true;
    rasterState().pageDrawn = true;
}

// A colour number of 0 or above is used as it is; otherwise the nearest numbered colour to the
// current RGB stands in for it.
int currentColourNumber() {
    const GraphicsState& g = graphicsState();
    if (g.colourNumber >= 0) return g.colourNumber;
    int n = 0;
    NearestColourNumber(g.rgb, n);
    return n;
}

// The current colour as red, green and blue (0xBBGGRR).
int currentRgb() {
    const GraphicsState& g = graphicsState();
    int rgb = g.rgb;
    if (g.colourMode == 1) ColourNumberRgb(currentColourNumber(), rgb);
    return rgb;
}

// Text is left to the toolkit (no device text layout, box or angles), colour is reported as true
// colour and gradient fills as unavailable; zero total words marks a page not yet laid out.
void initialise() {
    HardcopyDriverDefaults();
    DeviceInfo& info = hardcopyDeviceInfo();
    info.hardcopyTextLayout = 0;
    info.hardcopyTextBox = 0;
    info.trueColour = 1;
    info.textAngleCapability = 0;
    info.deviceTextThreshold = 0.0f;
    info.gradientFillAvailable = 0;
    rasterState().totalWords = 0;
}

// The dither patterns tell where a colour is bright; a one-bit page inks
// its dots, so its fills take the complement (a white fill clears, a black
// one inks every dot).
ColourPatternTriple inkPatterns() {
    ColourPatternTriple p = ColourToGreyDither(rasterState().colourScheme);
    if (rasterState().bitsPerPixel == 1) p = {~p.first, ~p.second, ~p.third};
    return p;
}

void colourRequest() {
    RasterState& r = rasterState();
    const GraphicsState& g = graphicsState();
    // The previous value and patterns are kept so that a mixed fill can alternate the old colour
    // with the new one.
    r.previousPixelValue = r.pixelValue;
    r.previousPatterns = r.colourPatterns;
    r.colourPatterns = inkPatterns();
    const int handling = hardcopyOptions()[hc::ColourHandling];
    const int n = currentColourNumber();
    switch (r.bitsPerPixel) {
        case 1: {
            // Two colours: every colour but the paper's white inks, whatever
            // number it has (a palette may hold its black at number 0).
            int red = 0, green = 0, blue = 0;
            CurrentColourComponents(red, green, blue);
            ApplyColourHandling(handling, red, green, blue);
            r.pixelValue = red == 255 && green == 255 && blue == 255 ? 0u : 1u;
            break;
        }
        case 3: {
            int red = 0, green = 0, blue = 0;
            ColourNumberComponents(g.colourMode == 2 ? g.rgb : g.colourNumber, red, green, blue);
            // Each component of 128 or more sets its bit: red 200, green 50, blue 130 give 1 + 0 +
            // 4 = 5.
            int v = (red >= 128) + 2 * (green >= 128) + 4 * (blue >= 128);
            // Handling 2 exchanges black and white only; the cyan/magenta/yellow scheme then
            // complements every value.
            if (handling == 2 && (v == 0 || v == 7)) v = 7 - v;
            if (r.colourScheme == 2) v = 7 - v;
            r.pixelValue = static_cast<std::uint32_t>(v);
            break;
        }
        case 4:
            // The 16 colours of the image's table are few: each colour
            // takes the nearest of them, whatever number it has.
            r.pixelValue = static_cast<std::uint32_t>(NibbleColour(currentRgb()));
            break;
        case 8:
            r.pixelValue = static_cast<std::uint32_t>(n);
            break;
        default:
            // A 24-bit page stores the 0xBBGGRR value itself.
            r.pixelValue = static_cast<std::uint32_t>(currentRgb()) & 0xFFFFFFu;
            break;
    }
}

// Fills a four-cornered shape from corners 1 to 4 of the parameter block (slot 0 unused), one span
// per row from the top row down to the bottom one, both cut to the clip rows.
void trapezium() {
    const RasterState& r = rasterState();
    const DeviceParameterBlock& b = deviceBlock();
    int i[5], j[5];
    for (int k = 1; k <= 4; ++k)
        i[k] = column(b.fx[k]), j[k] = row(b.fy[k]);
    const int first = std::max(r.clipRowMin, std::min(j[1], j[2]));
    const int last = std::min(r.clipRowMax, std::max(j[3], j[4]));
    // When only one row remains, the span runs from the leftmost of corners 1 and 4 to the
    // rightmost of corners 2 and 3.
    if (first == last) {
        RasterFillSpan(std::max(r.clipColumnMin, std::min(i[1], i[4])),
                       std::min(r.clipColumnMax, std::max(i[2], i[3])), first);
        return;
    }
    for (int y = last; y >= first; --y) {
        int start, end;
        // For value 1 the span starts as the columns of corners 1 and 2; on rows outside the rows
        // of those corners, edges 1–2 and 4–3 move its start or end to where they cross the row.
        if (b.value == 1) {
            start = std::max(r.clipColumnMin, i[1]);
            end = std::min(r.clipColumnMax, i[2]);
            const bool low = y > j[4] || y < j[1];
            const bool high = y > j[3] || y < j[2];
            if (low || high) {
                const int e1 = RasterEdgeIntersect(i[1], j[1], i[2], j[2], y);
                const int e2 = RasterEdgeIntersect(i[4], j[4], i[3], j[3], y);
                const int baseStart = start, baseEnd = end;
                const bool in1 = e1 >= baseStart && e1 <= baseEnd;
                const bool in2 = e2 >= baseStart && e2 <= baseEnd;
                if (in1 && in2) {
                    if (low) start = std::min(e1, e2);
                    if (high) end = std::max(e1, e2);
                } else if (in1) {
                    if (j[2] < j[1]) {
                        if (low) start = e1;
                    } else if (high) {
                        end = e1;
                    }
                } else if (in2) {
                    if (j[4] < j[3]) {
                        if (low) start = e2;
                    } else if (high) {
                        end = e2;
                    }
                }
            }
        } else {
            // Otherwise edge 1–4 is the left side and edge 2–3 the right side, each crossed with
            // the row.
            start = std::max(r.clipColumnMin, RasterEdgeIntersect(i[1], j[1], i[4], j[4], y));
            end = std::min(r.clipColumnMax, RasterEdgeIntersect(i[2], j[2], i[3], j[3], y));
        }
        RasterFillSpan(start, end, y);
    }
}

// Fills a triangle with corner 1 lowest and corner 3 highest, row by row downward. The slope is
// the change in column per row, 0 for a flat edge. For example, corners (0,0), (10,5), (0,10) give
// slope 2 on edge 1–2, so row 2 spans from column 0 to at(10, −3, 2) = 4.
void triangle() {
    const RasterState& r = rasterState();
    const DeviceParameterBlock& b = deviceBlock();
    const int i1 = column(b.fx[1]), i2 = column(b.fx[2]), i3 = column(b.fx[3]);
    const int j1 = row(b.fy[1]), j2 = row(b.fy[2]), j3 = row(b.fy[3]);
    const auto slope = [](int a, int b2, int c, int d) {
        return c - d != 0 ? static_cast<float>(a - b2) / static_cast<float>(c - d) : 0.0f;
    };
    const float s12 = slope(i1, i2, j1, j2), s23 = slope(i2, i3, j2, j3), s13 = slope(i1, i3, j1, j3);
    const auto at = [](int i, int dj, float s) {
        return base::wholeCoordinate(static_cast<float>(i) + static_cast<float>(dj) * s);
    };
    for (int j = std::min(j3, r.clipRowMax); j >= std::max(j1, r.clipRowMin); --j) {
        int a, c;
        if (j < j2) {
            a = at(i2, j - j2, s12), c = at(i3, j - j3, s13);
        } else if (j > j2) {
            a = at(i3, j - j3, s13), c = at(i3, j - j3, s23);
        } else {
            a = i2;
            // On corner 2's row the far end is corner 1 or 3 when an edge is flat, else edge 1–3
            // at that row.
            c = j1 == j2 ? i1 : j2 == j3 ? i3 : at(i3, j2 - j3, s13);
        }
        RasterFillSpan(std::max(r.clipColumnMin, std::min(a, c)),
                       std::min(r.clipColumnMax, std::max(a, c)), j);
    }
}

void filledRequest(int code) {
    RasterState& r = rasterState();
    GraphicsState& g = graphicsState();
    DeviceParameterBlock& b = deviceBlock();
    // A code-5 request in a style below 3 sets −1, and every fill request returns at once while
    // the value stays −1.
    if (b.value == -1) return;
    markDrawn();
    if (g.fillStyle < 3) {
        if (code == 5) b.value = -1;
        return;
    }
    // A mixed fill is style 3 with a changed colour number: even rows take the current pattern,
    // odd rows the previous colour's.
    r.mixedFill = g.fillStyle == 3 && g.previousColourNumber != g.colourNumber;
    const bool handling = hardcopyOptions()[hc::ColourHandling] != 0;
    if (g.textFill != 0) {
        // A text fill is solid for any colour but number 0 and empty for 0, with colour handling
        // inverting either.
        const std::uint32_t solid = currentColourNumber() != 0 ? 0xFFFFFFFFu : 0u;
        r.fillPatternEven = handling ? ~solid : solid;
    } else {
        r.fillPatternEven = r.colourPatterns.first;
    }
    r.fillPatternOdd = r.mixedFill ? r.previousPatterns.first : r.fillPatternEven;
    switch (code) {
        case 5:
        case 13:
        case 15:
            // These codes draw nothing here: they switch on line fill, so lineRequest fills a span
            // instead of drawing a line, with one raster row as the spacing: a plot extent of 10
            // over 1000 rows gives 0.01.
            g.lineFillHardcopy = 1;
            g.lineFillSpacing = r.rowCount > 0 ? g.plotExtentY / static_cast<float>(r.rowCount) : 1.0f;
            hardcopyDeviceState().fillSpacing = g.lineFillSpacing;
            break;
        case 7:
            trapezium();
            break;
        case 9: {
            // Cut at the clip rectangle as every other filled shape is: the
            // real corners come unclamped, and a rectangle reaching beyond
            // the area paints nothing there nor steps through rows far off.
            const int i1 = std::max(r.clipColumnMin, column(b.fx[1]));
            const int i2 = std::min(r.clipColumnMax, column(b.fx[2]));
            const int last = std::min(r.clipRowMax, row(b.fy[2]));
            for (int j = std::max(r.clipRowMin, row(b.fy[1])); j <= last; ++j)
                RasterFillSpan(i1, i2, j);
            break;
        }
        default:
            triangle();
            break;
    }
}

// A positive block value starts a document. The plot file is opened with the error number cleared
// so that only the open's own failure is seen. A failure turns the hardcopy driver off and leaves
// the scales as they were; otherwise the earlier error number is restored.
void beginOutput() {
    RasterState& r = rasterState();
    GraphicsState& g = graphicsState();
    if (deviceBlock().value > 0) {
        ToolkitState& t = toolkitState();
        const int kept = t.LastErrorNumber;
        t.LastErrorNumber = 0;
        PlotFileOpen(kUnit);
        if (t.LastErrorNumber != 0) {
            g.hardcopyDriver = 0;
            return;
        }
        t.LastErrorNumber = kept;
        r.colourPatterns = inkPatterns();
        RasterDitherTable();
        // Colours are counted as 2 to the depth, capped at 8 bits: 2 for one bit, 256 for 24.
        hardcopyDeviceState().colourCount = 1 << std::min(r.bitsPerPixel, 8);
        r.lastPointColumn = r.lastPointRow = -9999;
    }
    const float w = static_cast<float>(std::max(1, g.targetWidth));
    const float h = static_cast<float>(std::max(1, g.targetHeight));
    // Target sizes below 1 count as 1; rowLength 1200 over a target width of 600 gives 2 columns
    // per unit.
    g.hardcopyScaleX = static_cast<float>(r.rowLength) / w;
    g.hardcopyScaleY = static_cast<float>(r.rowCount) / h;
}

void clear() {
    RasterState& r = rasterState();
    r.pageDrawn = false;
    // Words 0 to the smaller of the total and clear counts are cleared, bounded by the buffer, so
    // an unallocated page writes nothing.
    const int last = std::min(r.totalWords, r.clearWords);
    for (int k = 0; k <= last && k < static_cast<int>(r.buffer.size()); ++k)
        r.buffer[static_cast<std::size_t>(k)] = r.clearValue;
}

void clipRequest() {
    RasterState& r = rasterState();
    const GraphicsState& g = graphicsState();
    r.clipColumnMin = column(g.clipX1);
    r.clipColumnMax = column(g.clipX2);
    r.clipRowMin = row(g.clipY1);
    r.clipRowMax = row(g.clipY2);
}

void lineStyleRequest() {
    RasterState& r = rasterState();
    r.lineStyle = std::clamp(graphicsState().lineStyle, 0, 7);
    r.dashPattern = kDashTable[r.lineStyle].pattern;
    r.dashLength = kDashTable[r.lineStyle].length;
    r.dashBit = 0;
    r.dashCount = 1;
    // One dash step per 1/72 inch, at least 1: 300 dpi gives 4 pixels.
    r.dashStepRows = std::max(1, static_cast<int>(std::lround(r.verticalResolution / 72.0f)));
    r.dashStepColumns = std::max(1, static_cast<int>(std::lround(r.horizontalResolution / 72.0f)));
    // The next line's start then no longer matches a remembered end point, except at column −1.
    r.lastPointColumn = -1;
}

void lineWidthRequest() {
    RasterState& r = rasterState();
    const float w = static_cast<float>(hardcopyOptions()[hc::LineWidthOption]);
    // The option over 720 inches times the resolution gives pixels, less 1: option 10 at 300 dpi
    // gives 4.67, made whole as 4, so 3 extra; a landscape page swaps the two.
    r.lineWidthColumns = std::max(1, static_cast<int>(w * r.verticalResolution / 720.0f + 0.5f)) - 1;
    r.lineWidthRows = std::max(1, static_cast<int>(w * r.horizontalResolution / 720.0f + 0.5f)) - 1;
    if (hardcopyOptions()[hc::Orientation] != 0) std::swap(r.lineWidthColumns, r.lineWidthRows);
    // With 3 extra columns, 2 lie left of the point; with 3 extra rows, 1 lies below it.
    r.halfColumns = (r.lineWidthColumns + 1) / 2;
    r.halfRows = r.lineWidthRows / 2;
}

void lineRequest() {
    RasterState& r = rasterState();
    const DeviceParameterBlock& b = deviceBlock();
    const int i1 = column(b.fx[1]), j1 = row(b.fy[1]), i2 = column(b.fx[2]), j2 = row(b.fy[2]);
    if (graphicsState().lineFillHardcopy != 0) {
        RasterFillSpan(std::min(i1, i2), std::max(i1, i2), j1);
        return;
    }
    // The flag tells RasterDrawLine whether this line starts where the last one ended; that end is
    // then kept for the next line.
    RasterDrawLine(i1, j1, i2, j2, i1 == r.lastPointColumn && j1 == r.lastPointRow);
    r.lastPointColumn = i2, r.lastPointRow = j2;
}

void polylineRequest() {
    RasterState& r = rasterState();
    const DevicePointArrays& a = devicePointArrays();
    // The count is bounded by the array size; every segment after the first starts at the previous
    // end.
    const int n = std::min<int>(deviceBlock().count, static_cast<int>(a.x.size()));
    if (n < 1) return;
    int i = column(a.x[0]), j = row(a.y[0]);
    bool skip = i == r.lastPointColumn && j == r.lastPointRow;
    for (int k = 1; k < n; ++k) {
        const int ni = column(a.x[static_cast<std::size_t>(k)]),
                  nj = row(a.y[static_cast<std::size_t>(k)]);
        RasterDrawLine(i, j, ni, nj, skip);
        skip = true;
        i = ni, j = nj;
    }
    r.lastPointColumn = i, r.lastPointRow = j;
}

void pixelRequest() {
    RasterState& r = rasterState();
    const DeviceParameterBlock& b = deviceBlock();
    const int i = column(b.fx[1]), j = row(b.fy[1]);
    // A run lineWidthColumns + 1 wide, cut at the clip columns: width 3, half 2, column 50 give
    // 48..51.
    RasterSetRun(r.pixelValue, std::max(r.clipColumnMin, i - r.halfColumns), j,
                 std::min(r.clipColumnMax, i - r.halfColumns + r.lineWidthColumns));
    r.lastPointColumn = i, r.lastPointRow = j;
}

// The image is stretched over the clip rectangle, turned with the page.
void imageRequest() {
    const RasterState& r = rasterState();
    ImagePixelArray image;
    if (!LoadRequestImage(image)) return;
    markDrawn();
    const long long m = image.width, n = image.height;
    const long long rows = r.clipRowMax - r.clipRowMin + 1, cols = r.clipColumnMax - r.clipColumnMin + 1;
    if (rows <= 0 || cols <= 0) return;
    const int rotation = graphicsState().pageRotation;
    for (int j = r.clipRowMin; j <= r.clipRowMax; ++j)
        for (int i = r.clipColumnMin; i <= r.clipColumnMax; ++i) {
            // At rotation 0, image row top·n/rows puts image row 0 on the top clip row: a 100×50
            // image over a 200×100 area maps the top row's column offset 10 to element 10·100/200
            // = 5.
            const long long dj = j - r.clipRowMin, top = r.clipRowMax - j, di = i - r.clipColumnMin;
            long long e;
            switch (rotation) {
                case 0: e = (top * n / rows) * m + di * m / cols; break;
                case 90: e = dj * m / rows + (di * n / cols) * m; break;
                case 180: e = (n - top * n / rows) * m - di * m / cols - 1; break;
                case 270: e = n * m - dj * m / rows - (di * n / cols) * m - 1; break;
                // Rotations other than 0, 90, 180 and 270 draw nothing.
                default: return;
            }
            if (e >= 0 && e < m * n)
                RasterImagePixel(i, j, static_cast<int>(image.pixels[static_cast<std::size_t>(e)]));
        }
}

void gradientRequest() {
    const RasterState& r = rasterState();
    markDrawn();
    GradientPolygon& p = gradientPolygon();
    const DevicePointArrays& a = devicePointArrays();
    // Only vertices present in the point arrays are converted to columns and rows; the polygon is
    // then painted through RasterImagePixel inside the clip rectangle.
    const int n = std::min<int>(p.vertexCount, static_cast<int>(a.x.size()));
    for (int k = 0; k < n; ++k) {
        p.x[static_cast<std::size_t>(k)] = column(a.x[static_cast<std::size_t>(k)]);
        p.y[static_cast<std::size_t>(k)] = row(a.y[static_cast<std::size_t>(k)]);
    }
    GradientPolygonPrepare(1, r.clipColumnMin, r.clipRowMin, r.clipColumnMax, r.clipRowMax,
                           RasterImagePixel, nullptr);
}

}  // namespace

// Lines, pixels and polylines are marked drawn here, while fills, images and gradients mark
// themselves; unknown requests are ignored.
void SoftwareRasteriser(int request) {
    switch (request) {
        case 1:
            initialise();
            break;
        case 2:
            markDrawn();
            lineRequest();
            break;
        case 3:
        case 35:
            colourRequest();
            break;
        case 5:
        case 7:
        case 9:
        case 11:
        case 13:
        case 15:
            filledRequest(request);
            break;
        case 17:
            clear();
            break;
        case 18:
            beginOutput();
            break;
        case 19:
            // The plot file is closed before the raster is released.
            PlotFileClose(kUnit);
            RasterRelease();
            break;
        case 24:
            clipRequest();
            break;
        case 26:
            markDrawn();
            pixelRequest();
            break;
        case 29:
            lineStyleRequest();
            break;
        case 30:
            lineWidthRequest();
            break;
        case 32:
            markDrawn();
            polylineRequest();
            break;
        case 38:
            imageRequest();
            break;
        case 40:
            gradientRequest();
            break;
        default:
            break;
    }
}

bool RasterHardcopyDriver::documentOpen() const {
    // A document counts as open while the raster holds a page buffer.
    return !rasterState().buffer.empty();
}

}  // namespace tk
