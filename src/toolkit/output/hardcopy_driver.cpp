/*
 * Routes each device request code to the virtual call a hardcopy driver overrides, and supplies
 * the helpers drivers share to turn graphics-state colours, text, points and angles into page
 * units. request() drops out-of-range codes, answers the request 1 probe, fits the page on request
 * 18, then passes the rest only while documentOpen() holds, splitting them into drawing,
 * filled-shape and attribute calls and keeping pageDirty in HardcopyDeviceState current. The
 * helpers read the global graphicsState(), the device point arrays and the device text buffer, so
 * they are meaningful only while those hold what the graphics layer put there for the current
 * request.
 */
#include "toolkit/output/hardcopy_driver.h"

#include <algorithm>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"

namespace tk {

namespace {

// Request 1 with count set to this value only asks for the driver's number: request() writes
// number_ back into count and does not initialise.
constexpr int kProbe = -999;

// The filled-shape codes are the odd ones 5, 7, 9, 11, 13 and 15; even codes in that range go to
// attributeRequest, which has no case for them.
bool filledShape(DeviceRequest code) {
    return code >= 5 && code <= 15 && code % 2 == 1;
}

}  // namespace

void HardcopyDriver::request(DeviceRequest code) {
    DeviceParameterBlock& b = deviceBlock();
    // Out-of-range codes return before anything is touched, so the page mark and the block stay as
    // they were.
    if (code < 1 || code > 40) return;
    if (code == 1) {
        if (b.count == kProbe)
            b.count = number_;
        else
            initialise(b);
        return;
    }
    if (code == 18) {
        // Every driver computes with the page's size in its own units;
        // beyond what its file holds those overflow or lose the shape.
        HardcopyOptions& o = hardcopyOptions();
        // Only a starting document (value > 0) refits the page; a resize leaves the options alone.
        if (b.value > 0) FitPageWithin(o[hc::PageWidth], o[hc::PageHeight], largestPage());
        return begin(b);
    }
    // Every request below needs an open document; while documentOpen() is false they are dropped
    // silently.
    if (!documentOpen()) return;
    switch (code) {
        case 2:
        case 22:
        case 26:
        case 32:
        case 34:
        case 40:
            // The mark is set before the driver is called, so even a driver that draws nothing for
            // the code leaves the page dirty; 40 reaches gradient() through drawingRequest's
            // default.
            hardcopyDeviceState().pageDirty = true;
            return drawingRequest(code, b);
        case 38:
            return image(b);
        case 19:
            return end();
        case 20:
            // Cleared before endPage runs, so the driver's endPage already sees a clean page.
            hardcopyDeviceState().pageDirty = false;
            return endPage(b);
        default:
            break;
    }
    // Attribute codes and every code with no case anywhere (4, 6, 23, ...) go to attributeRequest,
    // where unlisted ones end silently.
    if (!filledShape(code)) return attributeRequest(code, b);
    // value -1 marks the closing call; it leaves the page mark alone, since the opening call set
    // it.
    if (b.value == -1) return fillEnd(code, b);
    hardcopyDeviceState().pageDirty = true;
    fill(code, b);
}

// Example: 120000 x 60000 within 99999 gives f = 0.833325, so width 99999 and height
// lround(49999.5) = 50000; the shape is kept while the larger side lands on the limit.
void FitPageWithin(int& width, int& height, int largest) {
    const int larger = std::max(width, height);
    if (larger <= largest) return;
    const double f = static_cast<double>(largest) / larger;
    // The max keeps a thin side from vanishing: 1 x 200000 within 99999 gives lround(0.499995) =
    // 0, stored as 1.
    width = std::max(1, static_cast<int>(std::lround(width * f)));
    height = std::max(1, static_cast<int>(std::lround(height * f)));
}

void HardcopyDriver::drawingRequest(DeviceRequest code, DeviceParameterBlock& b) {
    switch (code) {
        case 2:
            return line(b);
        case 22:
            return text(b);
        case 26:
            return point(b);
        case 32:
            return polyline(b);
        case 34:
            return arc(b);
        // request() sends only 2, 22, 26, 32, 34 and 40 here, so the default is code 40.
        default:
            return gradient();
    }
}

void HardcopyDriver::attributeRequest(DeviceRequest code, DeviceParameterBlock& b) {
    switch (code) {
        case 3:
            return colour();
        case 35:
            return palette();
        case 21:
            return font();
        case 33:
            return direction();
        case 24:
            return clip();
        case 25:
            return textExtent(b);
        case 28:
            return paletteColour(b);
        case 29:
            return lineStyle();
        case 30:
            return lineWidth();
        case 36:
            return lineJoin();
        case 37:
            return lineCap();
        default:
            return;
    }
}

void HardcopyDriver::gradient() {
    // Writes into the shared device block, the same one request() passed to the other calls.
    deviceBlock().value = kGradientNotDrawn;
}

void HardcopyDriver::image(DeviceParameterBlock& b) {
    AnswerImageNotAvailable(b);
}

void AnswerImageNotAvailable(DeviceParameterBlock& b) {
    b.value = kImageNotAvailable;
    b.count = 0;
}

// LastErrorNumber is cleared first so any number found afterwards is known to come from
// PlotFileOpen; on failure hardcopyDriver 0 switches hardcopy off and the new error stays, on
// success the caller's earlier error is put back.
bool OpenPlotFileOrStop() {
    ToolkitState& t = toolkitState();
    const int kept = t.LastErrorNumber;
    t.LastErrorNumber = 0;
    PlotFileOpen(kPlotUnit);
    if (t.LastErrorNumber != 0) {
        graphicsState().hardcopyDriver = 0;
        return false;
    }
    t.LastErrorNumber = kept;
    return true;
}

void CurrentColourComponents(int& red, int& green, int& blue) {
    const GraphicsState& g = graphicsState();
    // Colour mode 1 reads the colour number; any other mode reads the rgb word.
    ColourNumberComponents(g.colourMode == 1 ? g.colourNumber : g.rgb, red, green, blue);
}

void SelectFontFittedToTable(int width, float cellWidth, const std::function<void(int)>& select,
                             const std::function<int(std::string_view)>& measure) {
    select(width);
    // Outside text mode 1 the first selection stands and measure is never called.
    if (graphicsState().textMode != 1) return;
    const int fitted = FontWidthFittedToTable(width, measure(kMeasuredLetters), cellWidth);
    if (fitted != width) select(fitted);
}

int NearestPenPixels(int tenths, double pixelsPerInch) {
    // A point is 720 tenths per inch: 5 tenths at 300 pixels per inch is 2.08, giving 2; 3 tenths
    // at 72 is 0.3, rounding to 0 and raised to 1.
    return std::max(1, static_cast<int>(std::lround(tenths * pixelsPerInch / 720.0)));
}

bool CurrentColourIsPaper() {
    int r = 0, g = 0, b = 0;
    CurrentColourComponents(r, g, b);
    // Only exact white counts: (254, 255, 255) is not paper.
    return r == 255 && g == 255 && b == 255;
}

void PreviousColourComponents(int& red, int& green, int& blue) {
    const GraphicsState& g = graphicsState();
    ColourNumberComponents(g.colourMode == 1 ? g.previousColourNumber : g.previousRgb, red, green,
                           blue);
}

void FillColourComponents(int& red, int& green, int& blue) {
    CurrentColourComponents(red, green, blue);
    if (graphicsState().fillStyle != 3) return;
    int r = 0, g = 0, b = 0;
    PreviousColourComponents(r, g, b);
    // Integer division truncates: current 255 and previous 0 give 127.
    red = (red + r) / 2, green = (green + g) / 2, blue = (blue + b) / 2;
}

void ApplyColourHandling(int handling, int& red, int& green, int& blue) {
    const bool nearBlack = red < 10 && green < 10 && blue < 10;
    const bool nearWhite = red > 245 && green > 245 && blue > 245;
    // Handling 2 exchanges only when all three components agree: (5, 5, 5) becomes (250, 250,
    // 250), (5, 200, 5) stays; handling values other than 1 and 2 change nothing.
    if (handling == 1 || (handling == 2 && (nearBlack || nearWhite))) {
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
    }
}

Justification RequestJustification(const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    // Both low bits set marks a text that is its own first and last piece, the only case that
    // keeps the state's justification.
    const bool whole = (b.pixX[2] & 3) == 3;
    if (g.textMode == 1 || !whole) return Justification::Left;
    if (g.textJustification == 1) return Justification::Centre;
    return g.textJustification == 2 ? Justification::Right : Justification::Left;
}

bool OpaqueRequestText() {
    const GraphicsState& g = graphicsState();
    return (g.fontStyle & 8) != 0 && g.textStacking == 0 && g.textMode != 1;
}

std::string_view RequestText(int count) {
    const DeviceText& text = deviceTextBuffer();
    // A count beyond kDeviceTextLimit reads no further than the limit.
    const int n = std::clamp(count, 0, kDeviceTextLimit);
    return std::string_view(text.data(), static_cast<std::size_t>(n));
}

int BufferPointCount(int count) {
    return std::clamp(count, 0, static_cast<int>(devicePointArrays().x.size()));
}

int PageUnitsX(float x) {
    return base::wholeCoordinate(graphicsState().hardcopyScaleX * x);
}

int PageUnitsDownY(float y) {
    const GraphicsState& g = graphicsState();
    // y is flipped about the plot extent: extent 1000, y 250 and scale 0.5 give 375, and y equal
    // to the extent lands on 0.
    return base::wholeCoordinate((g.plotExtentY - y) * g.hardcopyScaleY);
}

win::POINT PageRadii(const DeviceParameterBlock& b) {
    // Radii are lengths, so they are scaled but not flipped.
    return win::POINT{PageUnitsX(b.fx[2]),
                      base::wholeCoordinate(graphicsState().hardcopyScaleY * b.fy[2])};
}

win::RECT PageClipRect() {
    const GraphicsState& g = graphicsState();
    // The flip makes devY2 the top edge; adding 0.99 before truncating rounds the far sides up, so
    // 10.2 scaled becomes 11.
    return win::RECT{PageUnitsX(g.devX1), PageUnitsDownY(g.devY2),
                     base::wholeCoordinate(g.hardcopyScaleX * g.devX2 + 0.99f),
                     base::wholeCoordinate((g.plotExtentY - g.devY1) * g.hardcopyScaleY + 0.99f)};
}

win::POINT PageUnitsDown(float x, float y) {
    return win::POINT{PageUnitsX(x), PageUnitsDownY(y)};
}

std::vector<win::POINT> BufferPointsDown(int count) {
    const DevicePointArrays& p = devicePointArrays();
    std::vector<win::POINT> points(static_cast<std::size_t>(BufferPointCount(count)));
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = PageUnitsDown(p.x[i], p.y[i]);
    return points;
}

void SectorEndsDown(const DeviceParameterBlock& b, win::POINT& start, win::POINT& end) {
    const float cx = b.fx[1], cy = b.fy[1], rx = b.fx[2], ry = b.fy[2];
    start = PageUnitsDown(cx + rx * std::cos(b.fx[3]), cy + ry * std::sin(b.fx[3]));
    end = PageUnitsDown(cx + rx * std::cos(b.fy[3]), cy + ry * std::sin(b.fy[3]));
    // Only a short sweep (fy[4] within 10 degrees either way) whose ends fell on the same unit is
    // adjusted; every other sector is returned as computed.
    if (start.x != end.x || start.y != end.y || std::fabs(b.fy[4]) > 10.0f) return;
    // fmod keeps the sign, so a negative direction is brought into 0 to 360: -30 becomes 330 and
    // takes the last branch.
    float a = std::fmod(b.fx[4], 360.0f);
    if (a < 0) a += 360.0f;
    if (a < 90)
        end.x -= 1, end.y -= 1;
    else if (a < 180)
        end.x -= 1, end.y += 1;
    else if (a < 270)
        end.x += 1, end.y += 1;
    else
        end.x += 1, end.y -= 1;
}

void SetRotatedHardcopyScales() {
    GraphicsState& g = graphicsState();
    // A quarter turn exchanges the axes, so the rotated copies take the scales crosswise; 0 and
    // 180 keep them.
    const bool quarter = g.pageRotation == 90 || g.pageRotation == 270;
    g.rotHardcopyScaleX = quarter ? g.hardcopyScaleY : g.hardcopyScaleX;
    g.rotHardcopyScaleY = quarter ? g.hardcopyScaleX : g.hardcopyScaleY;
}

float PageScale(float pageSize, float plotExtent) {
    // A zero or negative extent, or a quotient that is infinite or not a number, gives 0.
    const float scale = plotExtent > 0 ? pageSize / plotExtent : 0.0f;
    return std::isfinite(scale) ? scale : 0.0f;
}

void PrepareGradientPolygon(int mode, const std::function<win::POINT(float x, float y)>& convert,
                            int clipX1, int clipY1, int clipX2, int clipY2,
                            const GradientPixelOperation& pixel,
                            const GradientTriangleOperation& triangles) {
    const DevicePointArrays& a = devicePointArrays();
    GradientPolygon& polygon = gradientPolygon();
    // The vertex count is capped by the polygon's own count, the point buffer and
    // kMaxGradientVertices; a negative count becomes 0 below, so no vertex is read.
    const int n =
        std::min({polygon.vertexCount, static_cast<int>(a.x.size()), kMaxGradientVertices});
    polygon.vertexCount = std::max(n, 0);
    for (std::size_t k = 0; k < static_cast<std::size_t>(polygon.vertexCount); ++k) {
        const win::POINT p = convert(a.x[k], a.y[k]);
        polygon.x[k] = p.x;
        polygon.y[k] = p.y;
    }
    GradientPolygonPrepare(mode, clipX1, clipY1, clipX2, clipY2, pixel, triangles);
}

}  // namespace tk
