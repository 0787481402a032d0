/*
 * Turns HP-GL commands into lines of the plot file. Coordinates are multiplied by the hardcopy
 * scales and made whole into six-character fields. Commands are squeezed and cut to 50 characters,
 * while shape records are squeezed whole and written only while the shape-record option is on.
 * HpglArc builds on the isotropic-scale helpers: it switches to a scale that keeps circles round,
 * draws a wedge, an edge or an arc under it, then writes the restore command.
 */
#include "toolkit/output/hpgl_commands.h"

#include <algorithm>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// The cut comes before the squeeze, so blanks count against it.
constexpr std::size_t kCommandLength = 50;

// Fields are joined with a blank, so two full fields never run together.
std::string fields(std::initializer_list<std::string> values) {
    std::string text;
    for (const std::string& v : values)
        text += " " + v;
    return text;
}

std::string plotterX(float x) {
    return IntegerField(base::wholeCoordinate(graphicsState().hardcopyScaleX * x), 6);
}

std::string plotterY(float y) {
    return IntegerField(base::wholeCoordinate(graphicsState().hardcopyScaleY * y), 6);
}

bool shapeRecordsOn() {
    return hardcopyOptions()[hc::HpglShapeRecords] != 0;
}

// The squeeze without the command length: shape records may run past it and
// are written whole.
std::string squeezeWhole(std::string_view command) {
    // The first two characters are kept as they stand, padded with blanks to two.
    std::string line(command.substr(0, std::min<std::size_t>(command.size(), 2)));
    line.resize(2, ' ');
    bool blank = false;
    for (char c : command.substr(std::min<std::size_t>(command.size(), 2))) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        // A blank run becomes one blank only when a character follows and something already
        // follows the mnemonic, so no blank comes after the mnemonic or at the end. Example: "PC 1
        // 2" gives "PC1 2".
        if (blank && line.size() > 2) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

}  // namespace

std::string HpglSqueeze(std::string_view command) {
    return squeezeWhole(command.substr(0, std::min(command.size(), kCommandLength)));
}

void HpglWriteCommand(std::string_view command) {
    WritePlotLine(HpglSqueeze(command));
}

void HpglWriteCommandXY(std::string_view mnemonic, float x, float y) {
    HpglWriteCommand(std::string(mnemonic) + fields({plotterX(x), plotterY(y)}));
}

void HpglWriteLine(std::string_view text) {
    // Labels go out raw, not squeezed, so their blanks survive.
    const bool prefix = hardcopyDeviceState().hpglLinePrefix == 1;
    PlotFileWriteLine(kPlotUnit, (prefix ? " LB" : "LB") + std::string(text));
}

void HpglWriteShapePoint(float x, float y) {
    if (shapeRecordsOn()) HpglWriteCommand("SC-9" + fields({plotterX(x), plotterY(y), "0"}));
}

void HpglWriteShapeReals(float first, float second) {
    if (shapeRecordsOn())
        HpglWriteCommand("SC-9" +
                         fields({FixedField(first, 10, 4), FixedField(second, 10, 4), "0"}));
}

std::string HpglShapeRecordText(int kind, bool closing, int first, int second, int third) {
    if (!shapeRecordsOn()) return {};
    // Kind 1 takes a nine-character first field; the third value is raised by 32760 as a long long
    // so a large int does not overflow.
    std::string record = "SC-" + IntegerField(kind, kind < 10 ? 1 : 2) +
                         fields({IntegerField(first, kind == 1 ? 9 : 6), IntegerField(second, 6),
                                 IntegerField(static_cast<long long>(third) + 32760, 6)});
    if (closing) record += " ;" + std::string(kPlotterScale);
    // Squeezed but not cut at 50, so a closed record is written whole.
    return squeezeWhole(record);
}

void HpglWriteShapeRecord(int kind, bool closing, int first, int second, int third) {
    const std::string record = HpglShapeRecordText(kind, closing, first, second, third);
    if (!record.empty()) WritePlotLine(record);
}

IsotropicScale HpglIsotropicScale(int q) {
    IsotropicScale s;
    // q is at least 1, so the divisions below never see zero.
    q = std::max(q, 1);
    // Above 32760 the x range shrinks instead, to 32760 squared over q. Example: q = 65520 gives
    // SC0 16380 0 32760 with centreX and radius 0.5; q = 16380 gives SC0 32760 0 16380 with
    // centreY 0.5.
    if (q > 32760) {
        const int quotient = static_cast<int>(1073217600LL / q);
        s.command = "SC0 " + IntegerField(quotient, 5) + " 0 32760";
        s.centreX = static_cast<float>(quotient) / 32760.0f;
        s.radius = 32760.0f / static_cast<float>(q);
    } else {
        s.command = "SC0 32760 0 " + IntegerField(q, 5);
        s.centreY = static_cast<float>(q) / 32760.0f;
    }
    return s;
}

int HpglAxisRatio() {
    const GraphicsState& g = graphicsState();
    const double w = g.areaSpanX, h = g.areaSpanY, aspect = g.pageAspect;
    // Rotations that are multiples of 180 divide by the aspect; others multiply by it.
    const double q =
        g.pageRotation % 180 == 0 ? 32760.0 * h / (w * aspect) : h * aspect * 32760.0 / w;
    return base::wholeCoordinate(q);
}

int HpglRadiiRatio(float rx, float ry) {
    const GraphicsState& g = graphicsState();
    return base::wholeCoordinate(32760.0 * std::fabs(static_cast<double>(rx) * g.hardcopyScaleX) /
                                 std::fabs(static_cast<double>(ry) * g.hardcopyScaleY));
}

void HpglArc(int request, std::string_view restore, std::string_view arcPenDown,
             std::string_view beforeScale) {
    const DeviceParameterBlock& b = deviceBlock();
    const GraphicsState& g = graphicsState();
    // An open arc (no fill, density above 2, not a wedge) is drawn as AA from its start point;
    // otherwise the pen goes to the centre for EW, or WG for request 13.
    const bool open = g.fillStyle == 0 && g.fillDensity > 2 && request != 13;
    if (!open) HpglWriteCommandXY("PU", b.fx[1], b.fy[1]);
    if (!beforeScale.empty()) WritePlotLine(beforeScale);
    const IsotropicScale scale = HpglIsotropicScale(HpglAxisRatio());
    HpglWriteCommand(scale.command);
    // Centre and radius are multiplied by the scale's factors so they land in place under the
    // isotropic scale.
    const float cx = b.fx[1] * scale.centreX * g.hardcopyScaleX;
    const float cy = b.fy[1] * scale.centreY * g.hardcopyScaleY;
    const float r = b.fx[2] * scale.radius * g.hardcopyScaleX;
    HardcopyDeviceState& d = hardcopyDeviceState();
    if (!open) {
        HpglWriteCommand(std::string(request == 13 ? "WG" : "EW") +
                         fields({IntegerField(base::wholeCoordinate(r), 6),
                                 FixedField(b.fx[4], 7, 1), FixedField(b.fy[4], 7, 1)}));
        // A wedge or edge leaves the pen recorded at the centre; an arc leaves it at its end, at
        // angle fx[3] + fy[3] from the centre.
        d.lastPenX = b.fx[1];
        d.lastPenY = b.fy[1];
    } else {
        HpglWriteCommand(
            "PU" + fields({IntegerField(base::wholeCoordinate(cx + r * std::cos(b.fx[3])), 6),
                           IntegerField(base::wholeCoordinate(cy + r * std::sin(b.fx[3])), 6)}));
        HpglWriteCommand(arcPenDown);
        HpglWriteCommand(
            "AA" + fields({IntegerField(base::wholeCoordinate(cx), 6),
                           IntegerField(base::wholeCoordinate(cy), 6), FixedField(b.fy[4], 7, 1)}));
        d.lastPenX = b.fx[1] + b.fx[2] * std::cos(b.fx[3] + b.fy[3]);
        d.lastPenY = b.fy[1] + b.fx[2] * std::sin(b.fx[3] + b.fy[3]);
    }
    // The restore follows in both branches, so later commands run under the caller's scale.
    HpglWriteCommand(restore);
}

}  // namespace tk
