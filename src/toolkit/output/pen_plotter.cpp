/*
 * PenPlotterDriver writes HP-GL for a pen plotter. openPlotter sets the page scales and computes
 * the P1 and P2 frame and the label terminator from the hardcopy options, so it must run before
 * writeFrame and writeLabel use them. Shapes become scaled circles, area-clipped polygon fills or
 * rectangle fills. The last pen position is kept in the shared hardcopyDeviceState so that penUpTo
 * can skip moves to the current point. Labels pass through code-page mapping, and characterSize
 * clears sizePending once SR is written.
 */
#include "toolkit/output/pen_plotter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/hpgl_commands.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// The Roman-8 codes of the letters 161 to 255 of the code page (a blank
// where Roman-8 has none, or a like letter).
constexpr std::array<unsigned char, 95> kRoman8 = {
    184, 191, 175, 186, 188, 124, 189, 171, 99,  249, 251, 32,  246, 82,  176,  // 161-175
    179, 254, 50,  51,  168, 243, 244, 242, 44,  49,  250, 253, 247, 248, 245, 185,
    161, 224, 162, 225, 216, 208, 211, 180, 163, 220, 164, 165, 230, 229, 166, 167,
    227, 182, 232, 231, 223, 233, 218, 120, 210, 173, 237, 174, 219, 177, 240, 222,
    200, 196, 192, 226, 204, 212, 215, 181, 201, 197, 193, 205, 217, 213, 209, 221,
    228, 183, 202, 198, 194, 234, 206, 32,  214, 203, 199, 195, 207, 178, 241, 239};

// Codes 128 to 159 of the program's code page (curly quotes, dashes, the
// euro sign...) in the nearest letters the plotters' label sets hold: the
// HP-GL set is ASCII and the HP-GL/2 Latin-1 and Roman-8 sets have controls
// or other signs there, so the bytes themselves print as gaps or wrong
// signs. The codes the page leaves undefined are left out.
constexpr std::array<std::string_view, 32> kPlotterTypographic = {
    "EUR", "",  ",", "f",  "\"", "...", "+",  "+", "^", "%o", "S", "<", "OE", "", "Z", "",
    "",    "'", "'", "\"", "\"", "*",   "-",  "-", "~", "TM", "s", ">", "oe", "", "z", "Y"};

// Each number is a blank followed by a 7-wide field, in the order P1x, P1y, P2x, P2y.
std::string frameFields(int a, int b, int c, int d) {
    return " " + IntegerField(a, 7) + " " + IntegerField(b, 7) + " " + IntegerField(c, 7) + " " +
           IntegerField(d, 7);
}

}  // namespace

// The caller supplies the capabilities, colour count, line styles and text box. The rest is fixed:
// no gradient fill, no true colour, and text at any angle.
DeviceInfo PenPlotterDriver::plotterDevice(const char* capabilities, int colours, int lineStyles,
                                           int textBox) {
    return DeviceInfo{.capabilities = capabilities,
                      .gradientFillAvailable = 0,
                      .trueColour = 0,
                      .styledVadiLines = 2,
                      .textAngleCapability = 360,
                      .lineStyleCount = lineStyles,
                      .deviceTextThreshold = 1.7e38f,
                      .hardcopyColourCount = colours,
                      .hardcopyTextLayout = 0,
                      .hardcopyTextBox = textBox};
}

// The scales are set even when nothing is opened. A non-positive value only writes kPlotterScale
// and answers false, and so does a plot file that cannot be opened. The page options are in
// points: with unitsPerPoint 40, an offset of 36 and a width of 500 give p1x 1440 and p2x 21440.
bool PenPlotterDriver::openPlotter(const DeviceParameterBlock& b) {
    GraphicsState& g = graphicsState();
    g.hardcopyScaleX = PageScale(32760.0f, g.plotExtentX);
    g.hardcopyScaleY = PageScale(32760.0f, g.plotExtentY);
    if (b.value <= 0) {
        HpglWriteCommand(kPlotterScale);
        return false;
    }
    if (!OpenPlotFileOrStop()) return false;
    const HardcopyOptions& o = hardcopyOptions();
    hardcopyDeviceState().hpglLinePrefix = o[hc::HpglBlankPrefix] != 0 ? 1 : 2;
    terminator = static_cast<char>(o[hc::LabelTerminator]);
    const float u = unitsPerPoint;
    p1x = base::wholeCoordinate(o[hc::PageOffsetX] * u);
    p1y = base::wholeCoordinate(o[hc::PageOffsetY] * u);
    p2x = base::wholeCoordinate((o[hc::PageOffsetX] + o[hc::PageWidth]) * u);
    p2y = base::wholeCoordinate((o[hc::PageOffsetY] + o[hc::PageHeight]) * u);
    return true;
}

// IP is sent again after RO, so the scaling points are set in the turned frame. DT makes the
// terminator from openPlotter end labels, and DI resets the label direction to horizontal.
void PenPlotterDriver::writeFrame(bool turned) {
    const std::string frame = frameFields(p1x, p1y, p2x, p2y);
    HpglWriteCommand("IN; IP" + frame);
    HpglWriteCommand((turned ? "RO 90; IP" : "RO  0; IP") + frame);
    HpglWriteCommand(std::string("DT") + terminator);
    HpglWriteCommand("DI1. 0.");
}

// Maps requests 5, 7, 9, 11 and 13 to 5, 8, 6, 7 and 4; every other request maps to 11.
int PenPlotterDriver::shapeKind(DeviceRequest request) {
    switch (request) {
        case 5:
            return 5;
        case 7:
            return 8;
        case 9:
            return 6;
        case 11:
            return 7;
        case 13:
            return 4;
        default:
            return 11;
    }
}

// An ellipse beyond the plotter's number range is filled as a clipped polygon when solid, and
// flagged with value -1 otherwise. A solid ellipse covering the whole window fills the window. An
// outline that covers the window lies wholly outside it, so it draws nothing, as does an ellipse
// outside the window. The circle is drawn around the centre under an isotropic scale from the
// radii ratio, with the radius scaled to match, and the default scale is restored afterwards.
void PenPlotterDriver::plotEllipse(DeviceParameterBlock& b, bool solid, std::string_view record) {
    if (!EllipseWithin(b, kLargestPlotterNumber)) {
        if (solid)
            fillCut(5, b);
        else
            b.value = -1;
        return;
    }
    const EllipseReach reach = ellipseReach(b);
    if (reach == EllipseReach::Covers && solid) return fillCut(5, b);
    if (reach != EllipseReach::Crosses) return;
    HpglWriteCommandXY("PU", b.fx[1], b.fy[1]);
    if (!solid && !record.empty()) WritePlotLine(record);
    const IsotropicScale scale = HpglIsotropicScale(HpglRadiiRatio(b.fx[2], b.fy[2]));
    HpglWriteCommand(scale.command);
    if (solid) HpglWriteCommand("PM0");
    HpglWriteCommandXY("CI", b.fx[2] * scale.radius, 0.0f);
    if (solid) HpglWriteCommand("PM2;FP");
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = b.fx[1];
    d.lastPenY = b.fy[1];
    HpglWriteCommand(kPlotterScale);
}

// A clip that leaves no points draws nothing. Otherwise the pen lifts to the first vertex, the
// vertices are recorded in polygon mode, and PM2;FP closes and fills the polygon, leaving the pen
// at that vertex.
void PenPlotterDriver::fillCut(DeviceRequest request, const DeviceParameterBlock& b) {
    const DevicePointArrays p = AreaClippedShape(request, b);
    if (p.x.empty()) return;
    HpglWriteCommandXY("PU", p.x[0], p.y[0]);
    HpglWriteCommand("PM0");
    polygonMoves(p);
    HpglWriteCommand("PM2;FP");
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = p.x[0];
    d.lastPenY = p.y[0];
}

void PenPlotterDriver::plotShape(DeviceRequest request, DeviceParameterBlock& b) {
    switch (request) {
        case 5:
            return ellipse(b);
        case 9:
            return fillRectangle(b);
        case 13:
            // An arc within the number range is drawn by shapeArc; anything else is filled as a
            // clipped polygon.
            if (EllipseWithin(b, kLargestPlotterNumber)) return shapeArc();
            return fillCut(request, b);
        default:  // 7, 11 and 15
            return fillCut(request, b);
    }
}

// A rectangle clipped away entirely draws nothing. RA fills from the pen position reached by PU to
// the opposite corner.
void PenPlotterDriver::fillRectangle(const DeviceParameterBlock& b) {
    const std::optional<DeviceBox> box = AreaClippedRectangle(b);
    if (!box) return;
    HpglWriteCommandXY("PU", box->x1, box->y1);
    HpglWriteCommandXY("RA", box->x2, box->y2);
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = box->x1;
    d.lastPenY = box->y1;
}

// The comparison is exact. Only pen-down moves and fills record the position, so a lift alone does
// not change what later calls compare against.
void PenPlotterDriver::penUpTo(float x, float y) {
    const HardcopyDeviceState& d = hardcopyDeviceState();
    if (x != d.lastPenX || y != d.lastPenY) HpglWriteCommandXY("PU", x, y);
}

void PenPlotterDriver::penDownTo(float x, float y) {
    HpglWriteCommandXY("PD", x, y);
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = x;
    d.lastPenY = y;
}

// SC without parameters drops user scaling, so IW is given in plotter units. The device window is
// scaled by page size over extent and moved by P1. The far corner is raised by 0.99 before
// conversion to whole units and capped at P2, and the default scale is restored afterwards.
void PenPlotterDriver::inputWindow() {
    const GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    HpglWriteCommand("SC");
    const float fx = PageScale(o[hc::PageWidth] * unitsPerPoint, g.plotExtentX);
    const float fy = PageScale(o[hc::PageHeight] * unitsPerPoint, g.plotExtentY);
    HpglWriteCommand("IW" +
                     frameFields(base::wholeCoordinate(fx * g.devX1) + p1x,
                                 base::wholeCoordinate(fy * g.devY1) + p1y,
                                 std::min(base::wholeCoordinate(fx * g.devX2 + 0.99f) + p1x, p2x),
                                 std::min(base::wholeCoordinate(fy * g.devY2 + 0.99f) + p1y, p2y)));
    HpglWriteCommand(kPlotterScale);
}

// The option is in tenths of a point: 10 gives 1 point, or 0.353 mm. The width is kept between
// thinnest and 5 mm.
void PenPlotterDriver::penWidth(float thinnest) {
    constexpr float kMillimetresPerPoint = 25.4f / 72.0f;
    const float points = static_cast<float>(hardcopyOptions()[hc::LineWidthOption]) / 10.0f;
    HpglWriteCommand("PW" + FixedField(std::clamp(points * kMillimetresPerPoint, thinnest, 5.0f), 5, 3));
}

// The style is clamped to 0-7 and picks the caller's LT parameters.
void PenPlotterDriver::lineType(const std::array<const char*, 8>& styles) {
    const int style = std::clamp(graphicsState().lineStyle, 0, 7);
    HpglWriteCommand(std::string("LT") + styles[static_cast<std::size_t>(style)]);
}

void PenPlotterDriver::labelDirection() {
    const GraphicsState& g = graphicsState();
    HpglWriteCommand("DI" + FixedField(g.dirCos, 6, 3) + " " + FixedField(g.dirSinA, 6, 3));
}

// The text mode, clamped to 0-2, picks the factors. A non-positive extent makes that size 0. On a
// page turned 90 or 270 the aspect widens the characters and shortens them by the same factor.
void PenPlotterDriver::characterSize(const std::array<float, 3>& widthFactors,
                                     const std::array<float, 3>& heightFactors,
                                     float widthDivisor) {
    const GraphicsState& g = graphicsState();
    const std::size_t k = static_cast<std::size_t>(std::clamp(g.textMode, 0, 2));
    const float extentX = g.plotExtentX, extentY = g.plotExtentY;
    float width = extentX > 0 ? g.charWidthFraction * widthFactors[k] * g.rotDevSpanX * 100.0f /
                                    (extentX * widthDivisor)
                              : 0.0f;
    float height = extentY > 0 ? g.charHeightFraction * heightFactors[k] * g.rotDevSpanY * 100.0f /
                                     (extentY * 2.0f)
                               : 0.0f;
    if (g.pageRotation % 180 != 0 && g.pageAspect > 0) {
        width *= g.pageAspect;
        height /= g.pageAspect;
    }
    HpglWriteCommand("SR" + FixedField(width, 8, 2) + " " + FixedField(height, 8, 2));
    sizePending = false;
}

// In text mode 0 the start moves 0.22 of the advance and of the height; in other modes it moves
// 0.3 of the height only. The height is subtracted for y.
void PenPlotterDriver::labelStart(float x, float y, float& sx, float& sy) const {
    const GraphicsState& g = graphicsState();
    const float a = g.textMode == 0 ? 0.22f : 0.0f, b = g.textMode == 0 ? 0.22f : 0.3f;
    sx = x + a * g.advanceX + b * g.heightX;
    sy = y + a * g.advanceY - b * g.heightY;
}

// Radii that are not positive, NaN or infinite count as Outside, as does a bounding box clear of
// the window. Any window corner outside the ellipse means Crosses, which includes an ellipse lying
// wholly inside the window. With the centre at 0, radii 10 and a window of -5 to 5, each corner
// gives 0.25+0.25, which is at most 1, so the ellipse Covers.
PenPlotterDriver::EllipseReach PenPlotterDriver::ellipseReach(const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const double cx = b.fx[1], cy = b.fy[1], rx = std::fabs(b.fx[2]), ry = std::fabs(b.fy[2]);
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
        return EllipseReach::Outside;
    if (cx + rx < g.devX1 || cx - rx > g.devX2 || cy + ry < g.devY1 || cy - ry > g.devY2)
        return EllipseReach::Outside;
    for (float x : {g.devX1, g.devX2})
        for (float y : {g.devY1, g.devY2}) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            if (u * u + v * v > 1.0) return EllipseReach::Crosses;
        }
    return EllipseReach::Covers;
}

// Code 160 becomes a blank; codes 161 to 255 index kRoman8 from 0. Lower codes pass unchanged.
std::string PenPlotterDriver::roman8Label(std::string_view text) {
    std::string label(text);
    for (char& c : label) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 160)
            c = ' ';
        else if (code > 160)
            c = static_cast<char>(kRoman8[code - 161]);
    }
    return label;
}

// Codes 128 to 159 are replaced by their kPlotterTypographic strings, where an empty string drops
// the byte, so 128 becomes EUR. Control codes below 32 are dropped and codes from 160 up pass as
// they are. The terminator ends the label.
void PenPlotterDriver::writeLabel(std::string_view text) {
    std::string label;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 128 && code < 160)
            label += kPlotterTypographic[code - 128];
        else if (code >= 32)
            label += c;
    }
    HpglWriteLine(label + terminator);
}

}  // namespace tk
