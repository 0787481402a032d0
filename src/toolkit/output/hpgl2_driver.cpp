/*
 * Writes hardcopy device requests as HP-GL/2 into the plot file for one of five device models. The
 * model's row in kDevices is picked by the selected model number 1-5 and fixes resolution, page
 * limits and pen count. Hpgl2Driver feeds every request to one static Hpgl2FileDriver, which
 * inherits the pen-plotter steps and overrides the HP-GL/2 ones. initialise fills the options and
 * device state, and end closes the file. begin opens the file and resets caches (selected pen,
 * defined pens, fill patterns, fill type, font, label origin) that let later requests skip
 * unchanged commands. Most commands pass through HpglWriteCommand's squeeze; escape sequences, the
 * title and pattern data are written raw.
 */
#include "toolkit/output/hpgl2_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/whole_coordinate.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/device_model_names.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/hpgl_commands.h"
#include "toolkit/output/pen_plotter.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// 1016 plotter units per inch over 72 points per inch, about 14.11 per point; initialise divides
// the device limits by it, so 10860 becomes about 770 points.
constexpr float kUnitsPerPoint = 1016.0f / 72.0f;
// The model number of the large-format plotter (row 4 of kDevices): it alone skips the mode
// escapes, ejects with PG and takes orientation 1 as upright.
constexpr int kDesignJet = 4;

struct Hpgl2Device {
    // resolution goes to both device resolutions, the limits are in plotter units, and pens of 2
    // select the two-pen raster path.
    int resolution, limitX, limitY, pens;
};

constexpr std::array<Hpgl2Device, 5> kDevices = {{
    {300, 10860, 7918, 2},     // HP LaserJet III
    {300, 10860, 7918, 256},   // HP DJet 1200C/1600C, Color LJet
    {600, 10860, 7918, 2},     // HP LaserJet 4/5
    {600, 15836, 10860, 256},  // HP DesignJet
    {600, 10860, 7918, 256},   // HP Color LaserJet 4500/8500
}};

// Capability strings handed to plotterDevice: the first for devices of two pens, the second for
// the rest.
constexpr const char* kTwoPenCapabilities = "00000100000011100010001001110";
constexpr const char* kColourCapabilities = "00000100011111100010011011110";

constexpr std::array<float, 3> kWidthFactors = {1.0f, 0.932f, 1.06f};
constexpr std::array<float, 3> kHeightFactors = {1.0f, 1.211f, 1.211f};

int deviceNumber() {
    return selectedDeviceModel(Hpgl2PrinterKind);
}

const Hpgl2Device& device() {
    // Indexes by model number minus one, so the selected model must be 1-5; unlike Hpgl2DevicePens
    // there is no fallback row.
    return kDevices[static_cast<std::size_t>(deviceNumber() - 1)];
}

// One line as it stands (with the blank prefix when asked).
void Hpgl2FlushBuffer(std::string_view text) {
    WritePlotLine(text);
}

// A comment record: CO and the fields in quotation marks, one blank apart;
// the first field is a one-character field (a record number below 10) or a
// two-character one (a shape kind) that keeps its leading blank. The ";"
// ends the comment for readers that would otherwise take the commands after
// it as part of it.
std::string commentText(int first, std::initializer_list<std::string> fields,
                        bool kindField = false) {
    std::string text = "CO\"" + IntegerField(first, kindField || first >= 10 ? 2 : 1);
    for (const std::string& f : fields)
        text += " " + f;
    // The whole record is squeezed, so it is cut at 50 characters and blank runs inside the fields
    // shrink to one.
    return HpglSqueeze(text + "\";");
}

void comment(int first, std::initializer_list<std::string> fields, bool kindField = false) {
    WritePlotLine(commentText(first, fields, kindField));
}

// The record of a fill: its kind (record 4 and 5 are written with one
// character) and fill style, density, angle and pattern flag.
std::string fillCommentText(int kind, bool kindField) {
    const GraphicsState& g = graphicsState();
    return commentText(kind,
                       {IntegerField(g.fillStyle, 1), IntegerField(g.fillDensity, 1),
                        IntegerField(g.fillAngle, 1), IntegerField(g.fillOutline, 1)},
                       kindField);
}

std::string penText(int pen) {
    return IntegerField(pen, 3);
}

void Hpgl2PenColour(int n, int red, int green, int blue) {
    // Colour handling is applied first, so the PC values are the handled ones.
    ApplyColourHandling(hardcopyOptions()[hc::ColourHandling], red, green, blue);
    HpglWriteCommand("PC" + IntegerField(n, 4) + " " + IntegerField(red, 3) + " " +
                     IntegerField(green, 3) + " " + IntegerField(blue, 3));
}

void Hpgl2FillPattern(std::uint32_t pattern) {
    // The dots are inverted, so a clear bit is written as 1 and a set bit as 0; bits go low first,
    // 16 per line, giving the 32 values the RF command's 8,4 asks for, each followed by a comma
    // except the very last, which gets a semicolon. Example: pattern 0 writes thirty-two 1s.
    const std::uint32_t q = ~pattern;
    for (int line = 0; line < 2; ++line) {
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += std::string((q >> (16 * line + i) & 1u) != 0 ? "1" : "0") + ",";
        if (line == 1) text.back() = ';';
        Hpgl2FlushBuffer(text);
    }
}

// Relative moves from point to point of the first N points as HP-GL/2
// encoded polylines (7-bit).
void Hpgl2Polyline(const DevicePointArrays& p, std::size_t n) {
    const GraphicsState& g = graphicsState();
    std::string line = "PE7";
    // Folds the sign into bit 0 (d of 0 or more gives 2d, else 2|d|+1) and writes base-32 digits
    // low first, each non-final digit as digit+63 and the last as digit+95. Example: d = -20 gives
    // 41, written as 'H' (9+63) then '`' (1+95).
    const auto encode = [&line](long long d) {
        long long v = d >= 0 ? 2 * d : 2 * -d + 1;
        while (v >= 32) {
            line += static_cast<char>(v % 32 + 63);
            v /= 32;
        }
        line += static_cast<char>(v + 95);
    };
    for (std::size_t k = 1; k < n; ++k) {
        // A line past 246 characters is closed with a semicolon and a new PE7 begins; the moves
        // stay relative to the current pen.
        if (line.size() > 246) {
            Hpgl2FlushBuffer(line + ";");
            line = "PE7";
        }
        // Each delta is taken between rounded absolute points, so rounding never accumulates along
        // the line.
        encode(static_cast<long long>(base::wholeCoordinate(g.hardcopyScaleX * p.x[k])) -
               base::wholeCoordinate(g.hardcopyScaleX * p.x[k - 1]));
        encode(static_cast<long long>(base::wholeCoordinate(g.hardcopyScaleY * p.y[k])) -
               base::wholeCoordinate(g.hardcopyScaleY * p.y[k - 1]));
    }
    Hpgl2FlushBuffer(line + ";");
}

// Pen-plotter driver for Hpgl2DriverNumber that overrides the requests HP-GL/2 handles itself; its
// caches mirror what the current file already holds, and begin clears them.
class Hpgl2FileDriver final : public PenPlotterDriver {
  public:
    Hpgl2FileDriver() : PenPlotterDriver(hc::Hpgl2DriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    void end() override {
        // Pairs with the escape written in begin for the same devices, so the large-format plotter
        // gets neither.
        if (deviceNumber() != kDesignJet) HpglWriteCommand("\x1b%0A");
        PlotFileClose(kPlotUnit);
    }

    void line(const DeviceParameterBlock& b) override {
        penUpTo(b.fx[1], b.fy[1]);
        penDownTo(b.fx[2], b.fy[2]);
    }
    void point(const DeviceParameterBlock& b) override {
        penUpTo(b.fx[1], b.fy[1]);
        // Pen up, then down on the same point, leaving a dot.
        penDownTo(b.fx[1], b.fy[1]);
    }
    void polyline(const DeviceParameterBlock& b) override {
        const DevicePointArrays& p = devicePointArrays();
        const int n = BufferPointCount(b.count);
        // No buffered points means nothing is written and the pen position is kept.
        if (n == 0) return;
        penUpTo(p.x[0], p.y[0]);
        Hpgl2Polyline(p, static_cast<std::size_t>(n));
        HardcopyDeviceState& d = hardcopyDeviceState();
        // The encoded moves end at the last point; storing it as the pen position keeps later
        // moves consistent with where the polyline stopped.
        d.lastPenX = p.x[static_cast<std::size_t>(n - 1)];
        d.lastPenY = p.y[static_cast<std::size_t>(n - 1)];
    }
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock&) override { hpgl2Arc(34); }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    void fillEnd(DeviceRequest request, DeviceParameterBlock&) override {
        const int kind = shapeKind(request);
        // The closing -1 record is written for fill styles 3 and above and for kinds 4 and 5.
        if (graphicsState().fillStyle >= 3 || kind == 4 || kind == 5) comment(kind, {"-1"}, true);
        // colourFill selects its mixed pen with a bare SP, leaving pen_ naming the drawing pen;
        // this puts that pen back.
        if (!fillPen_.empty() && fillPen_ != pen_) HpglWriteCommand("PU;SP" + pen_);
    }

    void endPage(const DeviceParameterBlock& b) override;
    void colour() override;
    void paletteColour(const DeviceParameterBlock& b) override {
        int r = 0, g = 0, bl = 0;
        SplitRgbColour(b.pixX[1], &r, &g, &bl);
        Hpgl2PenColour(b.count, r, g, bl);
        // Marking the pen keeps colour() from overwriting the palette's definition; numbers
        // outside 0-255 are written but not tracked.
        if (b.count >= 0 && b.count < 256) defined_[static_cast<std::size_t>(b.count)] = true;
    }
    // The size is rewritten before the next text, not now.
    void font() override { sizePending = true; }
    void direction() override { labelDirection(); }
    void clip() override { inputWindow(); }
    void lineStyle() override {
        lineType({"    ", "1 .3", "2 2 ", "4 3 ", "7 2 ", "5 3 ", "3 1 ", "6 3 "});
    }
    void lineWidth() override { penWidth(0.0284f); }
    void lineJoin() override {
        static constexpr std::array<const char*, 3> kJoins = {"1", "4", "5"};
        // Options outside 0-2 are clamped to the nearest entry.
        HpglWriteCommand(std::string("LA2 ") + kJoins[static_cast<std::size_t>(std::clamp(
                                                   hardcopyOptions()[hc::LineJoinOption], 0, 2))]);
    }
    void lineCap() override {
        static constexpr std::array<const char*, 3> kCaps = {"1", "4", "2"};
        HpglWriteCommand(std::string("LA1 ") + kCaps[static_cast<std::size_t>(std::clamp(
                                                   hardcopyOptions()[hc::LineCapOption], 0, 2))]);
    }

  private:
    // Two pens or fewer fill through raster patterns and draw with pen 0 or 1.
    bool twoPens() const { return hardcopyDeviceState().penCount <= 2; }
    void selectPen(const std::string& pen) {
        // The same pen text as before writes nothing, so repeated colour requests cost no output.
        if (pen == pen_) return;
        pen_ = pen;
        HpglWriteCommand("PU;SP" + pen_);
    }
    void rasterFill();
    // Defines raster fill pattern TYPE with the dots unless it holds them,
    // and fills with it.
    void rasterPattern(int type, std::uint32_t pattern);
    // Whether the current colour prints as the paper (white once the colour
    // handling is applied): the two-pen devices draw it with pen 0.
    static bool paperShade();
    void colourFill();
    void ellipse(DeviceParameterBlock& b) override;
    void shapeArc() override { hpgl2Arc(13); }
    void polygonMoves(const DevicePointArrays& p) override { Hpgl2Polyline(p, p.x.size()); }
    void hpgl2Arc(int request) {
        const GraphicsState& g = graphicsState();
        // Only outline styles 1 and 2 pass a kind-4 record to be written before the scale.
        const bool outline = g.fillStyle == 1 || g.fillStyle == 2;
        HpglArc(request, kPlotterScale, "PD;", outline ? fillCommentText(4, false) : "");
    }
    void defineFont();

    // pen_ is the pen text last selected by selectPen, empty before the first so that selection
    // always writes; fillPen_ is the mixed pen of the current fill, empty when none.
    std::string pen_, fillPen_;
    // Whether a PC command has given pen n its colour in this file.
    std::array<bool, 256> defined_{};
    // The FT type last written; -1 forces the next raster fill to write one.
    int lastFillType_ = -1;
    // The dots of raster fill patterns 1 (one colour) and 2 (mixed) as last
    // defined.
    std::array<std::optional<std::uint32_t>, 2> patterns_;
    // -1 here and in labelOrigin_ forces the next font or label origin to be written.
    int lastFont_ = -1;
    int labelOrigin_ = -1;
    // Set in initialise: 1.5 and 'S' on the two-pen model 1, 1.2 and 'A' elsewhere; fontLetter_
    // starts the font definition command.
    float widthFactor_ = 1.5f;
    char fontLetter_ = 'S';
};

void Hpgl2FileDriver::initialise(DeviceParameterBlock&) {
    HardcopyDriverDefaults();
    const Hpgl2Device& dev = device();
    unitsPerPoint = kUnitsPerPoint;
    HardcopyOptions& o = hardcopyOptions();
    // The full device page: zero offsets and the limits turned into points.
    o[hc::PageOffsetX] = o[hc::PageOffsetY] = 0;
    o[hc::PageWidth] = base::wholeCoordinate(dev.limitX / kUnitsPerPoint);
    o[hc::PageHeight] = base::wholeCoordinate(dev.limitY / kUnitsPerPoint);
    o[hc::HpglShapeRecords] = 0;
    o[hc::Orientation] = 1;
    o[hc::LabelTerminator] = 4;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.penCount = dev.pens;
    d.resolutionX = d.resolutionY = dev.resolution;
    const bool two = dev.pens <= 2;
    // Two-pen devices report 2 colours, the others 256.
    d.colourCount = two ? 2 : 256;
    d.colourLimit = 256;
    d.printCommandAllowed = 1;
    widthFactor_ = two && deviceNumber() == 1 ? 1.5f : 1.2f;
    fontLetter_ = two && deviceNumber() == 1 ? 'S' : 'A';
    hardcopyDeviceInfo() =
        plotterDevice(two ? kTwoPenCapabilities : kColourCapabilities, d.colourCount, 8, 1);
    sizePending = true;
    SetDefaultFileExtension(".plt");
    d.activeDriver = hc::Hpgl2DriverNumber;
}

void Hpgl2FileDriver::begin(DeviceParameterBlock& b) {
    // If the file cannot be opened, nothing is reset or written.
    if (!openPlotter(b)) return;
    // A new file holds no pens, colours, patterns or font yet, so every cache is cleared and the
    // first use writes its command.
    pen_.clear();
    fillPen_.clear();
    defined_.fill(false);
    lastFillType_ = -1;
    patterns_ = {};
    sizePending = true;
    lastTextMode = 0;
    lastFontStyle = lastFont_ = labelOrigin_ = -1;
    const HardcopyOptions& o = hardcopyOptions();
    const int dev = deviceNumber();
    if (dev != kDesignJet) HpglWriteCommand("\x1b%0B");
    if (b.pixX[1] != 0) {
        // A quoted comment; the colon marks it as the title.
        std::string title(o.title.trimmed());
        // A double quote would close the comment early, so each becomes an apostrophe; the
        // 44-character cut makes a 51-character line, which is written raw since the squeeze would
        // cut it at 50.
        std::replace(title.begin(), title.end(), '"', '\'');
        Hpgl2FlushBuffer("CO\": " + title.substr(0, std::min<std::size_t>(title.size(), 44)) +
                         "\";");
    }
    // True exactly when the orientation is not the device's upright one, as
    // Hpgl2UprightOrientation gives it.
    writeFrame(dev == kDesignJet ? o[hc::Orientation] == 0 : o[hc::Orientation] != 0);
    HpglWriteCommand("TR0");
    if (dev != 1) HpglWriteCommand("AD1,14;SA");
    // Only devices of more than two pens ask for 256 pens.
    if (device().pens > 2) HpglWriteCommand("NP256");
    comment(13, {IntegerField(dev, 2), FixedField(widthFactor_, 3, 1), "9"});
    // Clamped to one digit to fit the one-character field.
    comment(2, {IntegerField(std::clamp(o[hc::ColourHandling], 0, 9), 1)});
    HpglWriteCommand(kPlotterScale);
}

void Hpgl2FileDriver::endPage(const DeviceParameterBlock& b) {
    comment(3, {IntegerField(b.value, 3)});
    // The large-format plotter advances with PG and ignores the copy count.
    if (deviceNumber() == kDesignJet) return HpglWriteCommand("PG");
    // Copies are clamped to 1-99 and written with two digits, so 3 gives 03; the raw escape line
    // ends with the same escape begin wrote.
    const int copies = std::clamp(hardcopyOptions()[hc::Copies], 1, 99);
    const std::string two = (copies < 10 ? "0" : "") + std::to_string(copies);
    Hpgl2FlushBuffer("\x1b%1A\x1b&l" + two + "X\f\x1b%0B");
}

void Hpgl2FileDriver::colour() {
    const GraphicsState& g = graphicsState();
    const int c = g.colourNumber;
    // Colour devices define each colour number once per file, then select it as the pen; numbers
    // outside 0-255 are selected without a definition.
    if (!twoPens()) {
        if (c >= 0 && c < 256 && !defined_[static_cast<std::size_t>(c)]) {
            int rgb = 0, r = 0, gr = 0, bl = 0;
            ColourNumberRgb(c, rgb);
            SplitRgbColour(rgb, &r, &gr, &bl);
            Hpgl2PenColour(c, r, gr, bl);
            defined_[static_cast<std::size_t>(c)] = true;
        }
        selectPen(penText(c));
    } else {
        // Two-pen devices use pen 0 when the handled colour is white, pen 1 otherwise.
        selectPen(paperShade() ? "0" : "1");
    }
    if (g.lineFillHardcopy != 0) return;
    int r = 0, gr = 0, bl = 0;
    CurrentColourComponents(r, gr, bl);
    // Skipped when lineFillHardcopy is set; the record packs blue, green and red into one number,
    // so red 255 alone gives 255 and blue 1 alone gives 65536.
    comment(1, {IntegerField(bl * 65536 + gr * 256 + r, 8)});
}

void Hpgl2FileDriver::rasterFill() {
    GraphicsState& g = graphicsState();
    // Text fill switches to FT2 and forgets the raster type, so the next raster fill writes FT11
    // again.
    if (g.textFill != 0) {
        HpglWriteCommand("FT2");
        lastFillType_ = -1;
        return;
    }
    // The patterns are kept by their dots, not by colour number: a colour
    // redefined since its last fill fills in its new shade.
    if (g.fillStyle == 4 || g.previousColourNumber == g.colourNumber) {
        // One colour when the style is 4 or both colours are the same.
        return rasterPattern(1, ColourToGreyDither(1).first);
    }
    const int current = g.colourNumber;
    // The dither reads the current colour, so the previous one is swapped in for a moment and then
    // put back.
    g.colourNumber = g.previousColourNumber;
    const std::uint32_t a = ColourToGreyDither(1).first;
    g.colourNumber = current;
    const std::uint32_t b = ColourToGreyDither(1).first;
    // The masks are complements, so each dot comes from exactly one colour and the sum never
    // carries: b fills the 0x55AA55AA dots, a the rest.
    rasterPattern(2, (b & 0x55AA55AAu) + (a & 0xAA55AA55u));
}

void Hpgl2FileDriver::rasterPattern(int type, std::uint32_t pattern) {
    std::optional<std::uint32_t>& written = patterns_[static_cast<std::size_t>(type - 1)];
    // An empty slot differs from any pattern, so the first use defines it; an unchanged pattern is
    // not resent.
    if (written != pattern) {
        HpglWriteCommand("RF" + std::to_string(type) + ",8,4,");
        Hpgl2FillPattern(pattern);
        written = pattern;
    }
    // FT11 is written only when the type changes.
    if (lastFillType_ != type) HpglWriteCommand("FT11 " + std::to_string(type));
    lastFillType_ = type;
}

bool Hpgl2FileDriver::paperShade() {
    int r = 0, g = 0, b = 0;
    CurrentColourComponents(r, g, b);
    ApplyColourHandling(hardcopyOptions()[hc::ColourHandling], r, g, b);
    return r == 255 && g == 255 && b == 255;
}

void Hpgl2FileDriver::colourFill() {
    const GraphicsState& g = graphicsState();
    const bool different =
        g.colourMode == 1 ? g.previousColourNumber != g.colourNumber : g.previousRgb != g.rgb;
    if (g.fillStyle != 3 || !different) return;
    // The mixed pen counts down from 255: colour 10 uses pen 245, colour 0 pen 255.
    const int p = 255 - std::clamp(g.colourNumber, 0, 255);
    int r = 0, gr = 0, bl = 0, pr = 0, pg = 0, pb = 0;
    CurrentColourComponents(r, gr, bl);
    PreviousColourComponents(pr, pg, pb);
    Hpgl2PenColour(p, (r + pr) / 2, (gr + pg) / 2, (bl + pb) / 2);
    // Cleared because the pen now holds the mix, so a later colour() with that number defines it
    // again.
    defined_[static_cast<std::size_t>(p)] = false;
    fillPen_ = penText(p);
    HpglWriteCommand("PU;SP" + fillPen_);
}

void Hpgl2FileDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    fillPen_.clear();
    // Below style 3 nothing is filled; only an ellipse request (5) is drawn, unfilled.
    if (g.fillStyle < 3) {
        if (request == 5) ellipse(b);
        return;
    }
    // Two pens fill through raster patterns, more pens through a mixed pen.
    if (twoPens())
        rasterFill();
    else
        colourFill();
    WritePlotLine(fillCommentText(shapeKind(request), true));
    plotShape(request, b);
}

void Hpgl2FileDriver::ellipse(DeviceParameterBlock& b) {
    plotEllipse(b, graphicsState().fillStyle >= 3, fillCommentText(5, false));
}

void Hpgl2FileDriver::defineFont() {
    const GraphicsState& g = graphicsState();
    const int font = g.effectiveFontKind;
    // Nothing is written while font kind, style and text mode are unchanged.
    if (font == lastFont_ && g.fontStyle == lastFontStyle && g.textMode == lastTextMode) return;
    const bool bold = (g.fontStyle & 1) != 0;
    // Style bit 2 slants the text with SL.2, and bit 1 makes it bold.
    std::string line = (g.fontStyle & 2) != 0 ? "SL.2" : "SL0.";
    const std::string w2 = bold ? "3" : "0";
    std::string tail;
    switch (font) {
        case 1:
            tail = std::string("0 6 ") + (bold ? "5" : "0");
            break;
        case 2:
            tail = "1 6 " + w2 + " 7 4148";
            break;
        case 3:
            tail = "1 6 " + w2 + " 7 4101";
            break;
        case 4:
            tail = "1 6 " + w2 + " 7 4101 1 173";
            break;
        default:
            break;
    }
    // A font number without a definition keeps the font as it is.
    if (!tail.empty()) line += std::string(";") + fontLetter_ + "D 2 " + tail;
    HpglWriteCommand(line);
    // The cache is updated even when no definition was written.
    lastFont_ = font;
    lastFontStyle = g.fontStyle;
    lastTextMode = g.textMode;
}

void Hpgl2FileDriver::text(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    if (sizePending) {
        // A text-mode change is recorded only when the size is due; lastTextMode itself is updated
        // in defineFont.
        if (g.textMode != lastTextMode)
            comment(10, {IntegerField(std::clamp(g.textMode, 0, 2), 1)});
        characterSize(kWidthFactors, kHeightFactors, widthFactor_);
    }
    defineFont();
    std::string text(RequestText(b.pixX[1]));
    // Model 1 gets its labels converted to Roman-8, except font kind 4 in a text mode other than
    // 0.
    if (deviceNumber() == 1 && (g.effectiveFontKind != 4 || g.textMode == 0)) {
        text = roman8Label(text);
    }
    float x = 0, y = 0;
    labelStart(b.fx[1], b.fy[1], x, y);
    // A text sent piece by piece (bit 1 marks the first piece, bit 2 the
    // last) has each piece's own start, already justified by the graphics
    // layer; the opposite reference point is the whole text's.
    const bool whole = (b.pixX[2] & 3) == 3;
    int origin = 0;
    // Only a whole text in text mode 1 is justified: origin 1 moves the start to the midpoint of
    // start and end, origin 2 to the end.
    if (g.textMode == 1 && whole) {
        origin = std::clamp(g.textJustification, 0, 2);
        float x3 = 0, y3 = 0;
        labelStart(b.fx[3], b.fy[3], x3, y3);
        if (origin == 1) x = (x + x3) / 2, y = (y + y3) / 2;
        if (origin == 2) x = x3, y = y3;
    }
    // LO is written only when the origin changes: 0, 1 and 2 give LO1, LO4 and LO7.
    if (origin != labelOrigin_) {
        static constexpr std::array<const char*, 3> kOrigins = {"LO1", "LO4", "LO7"};
        HpglWriteCommand(kOrigins[static_cast<std::size_t>(origin)]);
        labelOrigin_ = origin;
    }
    HpglWriteCommandXY("PU", x, y);
    writeLabel(text);
    HardcopyDeviceState& d = hardcopyDeviceState();
    // -9999 marks the pen position as unknown, since the label leaves the pen after the text.
    d.lastPenX = d.lastPenY = -9999.0f;
}

}  // namespace

int Hpgl2DevicePens(int number) {
    // Model numbers outside 1-5 fall back to the first row, so Hpgl2DevicePens(9) gives 2.
    return kDevices[static_cast<std::size_t>(number >= 1 && number <= 5 ? number - 1 : 0)].pens;
}

void Hpgl2Driver(DeviceRequest request) {
    // One instance for the whole run, so its caches carry over between requests.
    static Hpgl2FileDriver driver;
    driver.request(request);
}

int Hpgl2UprightOrientation() {
    return deviceNumber() == kDesignJet ? 1 : 0;
}

}  // namespace tk
