/*
 * Turns numbers, colours and circular curves into the text lines of the PostScript plot file,
 * passing each line to WritePlotLine after squeezing its blanks or cutting it to 255 characters.
 * Numbers go out as F9.2 fields followed by an operator, and points are multiplied by the hardcopy
 * scales of the graphics state. One shared PsOutputState holds the pending segment count, the
 * colour the next path needs and the colour last written. PsEndPath and PsScaledCurve write a
 * colour only when the last two differ. Arcs and sectors are drawn as circles under a vertical
 * scale from PsEllipseScale, inside gsave and grestore.
 */
#include "toolkit/output/postscript_writer.h"

#include <algorithm>
#include <cmath>

#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// Longest line written: PsSqueeze and PsFlushLine cut text to this length before doing anything
// else.
constexpr std::size_t kLineLength = 255;
// One degree in radians; PsArc divides the block's angles by it to get the degrees that arc takes.
constexpr float kRadian = 0.0174533f;

// An F9.2 field whose two decimals are both zero loses the second one, so
// 5.00 is written 5.0 while 12.50 stays.
std::string numberField(float value) {
    // Clamped first so that any value fits the nine characters: 123456 is written as 99999.99.
    std::string field = FixedField(std::clamp(value, -kLargestPsNumber, kLargestPsNumber), 9, 2);
    if (field.size() >= 3 && field.compare(field.size() - 2, 2, "00") == 0 &&
        field[field.size() - 3] == '.')
        field.back() = ' ';
    return field;
}

// One blank between the fields keeps two full fields apart.
void writeNumbers(std::initializer_list<float> values, std::string_view op) {
    // The blanks padding each field collapse in PsWriteToken, so the values 5 and 12.5 with op m
    // come out as "5.0 12.50 m".
    std::string line;
    for (float v : values)
        line += numberField(v) + ' ';
    line += op;
    PsWriteToken(line);
}

bool writtenDiffers() {
    const PsOutputState& s = psOutputState();
    // written starts with every component at -1, so the first paint writes its colour unless
    // current also holds -1 components.
    return !(s.current == s.written);
}

void writeColour(const PsColour& c) {
    PsWriteTriple(c.red, c.green, c.blue, "g");
}

}  // namespace

PsOutputState& psOutputState() {
    static PsOutputState s;
    return s;
}

std::string PsSqueeze(std::string_view text) {
    std::string line;
    bool blank = false;
    // Only the first 255 characters are read. A blank is only remembered and is emitted just
    // before the next non-blank, so leading blanks (line still empty) and trailing blanks (nothing
    // follows) vanish.
    for (char c : text.substr(0, std::min(text.size(), kLineLength))) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !line.empty()) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

void PsWriteToken(std::string_view text) {
    WritePlotLine(PsSqueeze(text));
}

void PsFlushLine(std::string_view text) {
    WritePlotLine(text.substr(0, std::min(text.size(), kLineLength)));
}

void PsWriteRealOp(float value, std::string_view op) {
    writeNumbers({value}, op);
}

void PsWritePoint(float x, float y, std::string_view op) {
    const GraphicsState& g = graphicsState();
    writeNumbers({x * g.hardcopyScaleX, y * g.hardcopyScaleY}, op);
}

void PsWritePointRotated(float a, float b, std::string_view op) {
    const GraphicsState& g = graphicsState();
    writeNumbers({a * g.hardcopyScaleY, b * g.hardcopyScaleX}, op);
}

void PsWriteTriple(float a, float b, float c, std::string_view op) {
    writeNumbers({a, b, c}, op);
}

void PsEndPath(int mode) {
    PsOutputState& s = psOutputState();
    // With no pending segments, modes 1 and 2 write nothing, not even a colour; mode 3 still goes
    // on to the colour check.
    if (s.pendingSegments == 0 && mode < 3) return;
    if (writtenDiffers()) {
        s.written = s.current;
        writeColour(s.current);
    }
    // Mode 3 leaves pendingSegments untouched, so the path is still there for a later stroke or
    // fill.
    if (mode == 3) return;
    // Every mode other than 1 fills, so cf is written for 2 and for any other value that gets this
    // far.
    PsWriteToken(mode == 1 ? "s" : "cf");
    s.pendingSegments = 0;
}

PsColour PsColourComponents(int value) {
    // -1 gives the zero components, black, and skips ColourHandling.
    if (value == -1) return PsColour{};
    int r = 0, g = 0, b = 0;
    ColourNumberComponents(value, r, g, b);
    PsColour c{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f};
    const int handling = hardcopyOptions()[hc::ColourHandling];
    const bool light = c.red > 0.96f && c.green > 0.96f && c.blue > 0.96f;
    const bool dark = c.red < 0.04f && c.green < 0.04f && c.blue < 0.04f;
    // Handling 1 inverts every colour, and 2 inverts only near-white or near-black ones:
    // 250,250,250 is 0.98 in each component, counts as light, and becomes 0.02 each.
    if (handling == 1 || (handling == 2 && (light || dark)))
        c = PsColour{1.0f - c.red, 1.0f - c.green, 1.0f - c.blue};
    return c;
}

float PsEllipseScale(const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const double across = std::fabs(static_cast<double>(b.fx[2]) * g.hardcopyScaleX);
    const double up = std::fabs(static_cast<double>(b.fy[2]) * g.hardcopyScaleY);
    // Rounded as its F8.4 field is, so the centre divided by it lands
    // where the interpreter multiplies it back.
    const double q = std::round(up / across * 1.0e4) / 1.0e4;
    const double centre = std::fabs(static_cast<double>(b.fy[1]) * g.hardcopyScaleY / q);
    // Example: an ellipse 100 page units across and 50 up gives q 0.5, and a centre y of 300
    // becomes 600 in the scaled space. The negated test also rejects a centre that is not a
    // number.
    if (!std::isfinite(q) || q < kSmallestPsScale || q > kLargestPsScale ||
        !(centre <= kLargestPsNumber))
        return 0;
    return static_cast<float>(q);
}

void PsScaledCurve(const DeviceParameterBlock& b, float q, bool fromCentre,
                   std::string_view arc, std::string_view paint) {
    const GraphicsState& g = graphicsState();
    PsWriteToken("gsave 1.0 " + FixedField(q, 8, 4) + " scale newpath");
    // Moving to the centre first makes the path start there, giving a pie shape; without the move
    // the path begins at the arc's first point.
    if (fromCentre) PsWritePoint(b.fx[1], b.fy[1] / q, "m");
    PsWriteTriple(b.fx[1] * g.hardcopyScaleX, b.fy[1] * g.hardcopyScaleY / q,
                  b.fx[2] * g.hardcopyScaleX, arc);
    // Set inside gsave, so the written colour stays what it was.
    if (writtenDiffers()) writeColour(psOutputState().current);
    PsWriteToken(paint);
    PsWriteToken("grestore");
}

void PsArc(int request) {
    hardcopyDeviceState().pageDirty = true;
    const DeviceParameterBlock& b = deviceBlock();
    const GraphicsState& g = graphicsState();
    // An arc outline too flat or too tall for the scale's field goes round
    // (no routine of the graphics layer sends one); a sector never comes
    // here then.
    const float q = PsEllipseScale(b);
    // Open means an unfilled outline: fill style 0 with a density above 2, and never a sector.
    const bool open = g.fillStyle == 0 && g.fillDensity > 2 && request != 13;
    const std::string arc =
        FixedField(b.fx[3] / kRadian, 8, 1) + " " + FixedField(b.fy[3] / kRadian, 8, 1) + " arc";
    const bool closed = g.fillStyle != 0 || g.fillDensity <= 2;
    // A q of 0 falls back to 1, which draws a plain circle. The paint is cf for a sector, cs for a
    // filled or closed arc, and s for an open one.
    PsScaledCurve(b, q > 0 ? q : 1.0f, !open, arc,
                  request == 13 ? "cf" : (closed ? "cs" : "s"));
}

PageTextCell PageTextCellOf(float least, float most) {
    static constexpr float kWidthFactors[] = {1.65f, 1.33f, 1.72f};
    static constexpr float kHeightFactors[] = {1.0f, 0.82f, 0.82f};
    const GraphicsState& g = graphicsState();
    // A text mode outside 0-2 takes the nearest table entry.
    const std::size_t mode = static_cast<std::size_t>(std::clamp(g.textMode, 0, 2));
    const float width = g.charWidthFraction * g.rotDevSpanX * g.rotHardcopyScaleX;
    const float height = g.charHeightFraction * g.rotDevSpanY * g.rotHardcopyScaleY;
    // Example: in mode 1, a width and height of 10 give a cell 13.3 wide and 8.2 tall.
    return PageTextCell{std::clamp(width, least, most) * kWidthFactors[mode],
                        std::clamp(height, least, most) * kHeightFactors[mode]};
}

std::string ColourToHex(int red, int green, int blue) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int c : {red, green, blue}) {
        // Out-of-range parts are clamped, so (300, 16, 5) gives ff1005.
        c = std::clamp(c, 0, 255);
        hex += kDigits[c / 16];
        hex += kDigits[c % 16];
    }
    return hex;
}

DeviceInfo PageDescriptionDevice() {
    return DeviceInfo{.capabilities = "00000111111111100010011011110",
                      .gradientFillAvailable = 0,
                      .trueColour = 1,
                      .styledVadiLines = 2,
                      .textAngleCapability = 360,
                      .lineStyleCount = 8,
                      .deviceTextThreshold = 1.7e38f,
                      .hardcopyColourCount = 256,
                      .hardcopyTextLayout = 0,
                      .hardcopyTextBox = 1};
}

}  // namespace tk
