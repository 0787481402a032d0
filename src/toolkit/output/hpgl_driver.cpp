/*
 * Writes the toolkit's device requests to a plot file as HP-GL for one of ten plotter models,
 * chosen by the selected pen-plotter model number. initialise sizes the page and device state from
 * the model's row and must run before begin. begin opens the file and resets the per-plot pen,
 * fill and text state. The drawing overrides then select a pen only when one is needed and move it
 * in plotter units. colour() picks the pen, and fill() records in native_ whether the plotter
 * fills the current shape itself, which fillEnd and ellipse read afterwards.
 */
#include "toolkit/output/hpgl_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/whole_coordinate.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/device_model_names.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/hpgl_commands.h"
#include "toolkit/output/pen_colours.h"
#include "toolkit/output/pen_plotter.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// One row per model: unitsPerInch, leftMargin, limitX and limitY are in plotter units, and family
// picks a row of kFamilies.
struct PlotterModel {
    std::string_view name;
    char family;
    int unitsPerInch, leftMargin, limitX, limitY, pens;
};

// Model number k uses row k-1. model() does not check the range, while HpglModel sends numbers
// outside 1-10 to row 0.
constexpr std::array<PlotterModel, 10> kModels = {{
    {"Generic HP-GL 4-pen plotter", 'U', 1016, 400, 10870, 7480, 4},
    {"HP 7475A A4 paper (6 pens) ", 'H', 1021, 400, 11040, 7721, 6},
    {"HP 7475A A3 paper (6 pens) ", 'H', 1021, 400, 16158, 11040, 6},
    {"Epson HI80/HP ROM (4 pens) ", 'E', 1016, 400, 10900, 7650, 4},
    {"Facit 4550 A4     (6 pens) ", 'F', 1016, 400, 10880, 7640, 6},
    {"HP 7440A A4 paper (8 pens) ", 'H', 1016, 0, 10880, 7640, 8},
    {"HP 7550A A4 paper (8 pens) ", 'H', 1016, 0, 10869, 7600, 8},
    {"HP 7550A A3 paper (8 pens) ", 'H', 1016, 0, 15970, 10870, 8},
    {"Facit 4551 A4     (6 pens) ", 'F', 1016, 400, 10960, 7480, 6},
    {"Facit 4551 A3     (6 pens) ", 'F', 1016, 400, 15880, 10960, 6},
}};

// Bit (request / 2 - 1) of nativeFillMask lets the plotter fill that request itself. For example,
// 40 sets bits 3 and 5, so requests 9 and 13 qualify (9/2-1 = 3, 13/2-1 = 5), and 126 sets bits 1
// to 6, which covers up to request 15. lineStyle1 is the dash pattern used for line style 1.
struct PlotterFamily {
    const char* capabilities;
    int nativeFillMask;
    const char* lineStyle1;
};

// By the position of the family letter in "UEFH".
constexpr std::array<PlotterFamily, 4> kFamilies = {{
    {"00000100000000000010000000010", 0, "1 .3"},
    {"00000100000000000010000000000", 0, "1 .3"},
    {"00000100000010000010000000010", 40, "1 1 "},
    {"00000100000011100010001001010", 126, "1 .3"},
}};

// Width and height factors per entry, passed to characterSize together with 1.5 when a label needs
// a new character size.
constexpr std::array<float, 3> kWidthFactors = {1.0f, 1.007f, 1.007f};
constexpr std::array<float, 3> kHeightFactors = {1.0f, 1.211f, 1.211f};
// The polygon buffer of the plotters that fill holds 127 points.
constexpr int kNativePolygonPoints = 127;

int modelNumber() {
    return selectedDeviceModel(PenPlotterKind);
}

// Expects modelNumber() to be 1 to 10. Another number indexes outside the table.
const PlotterModel& model() {
    return kModels[static_cast<std::size_t>(modelNumber() - 1)];
}

// A single instance serves every request (see HpglDriver), so its fields carry over from one
// request to the next within a plot.
class HpglFileDriver final : public PenPlotterDriver {
  public:
    HpglFileDriver() : PenPlotterDriver(hc::HpglDriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    // Sends the closing control sequence only when the plotter-control option is on, matching the
    // opening one in begin, and then closes the plot file.
    void end() override {
        if (hardcopyOptions()[hc::HpglPlotterControl] != 0) HpglWriteCommand("\x1b.Z");
        PlotFileClose(kPlotUnit);
    }

    void line(const DeviceParameterBlock& b) override {
        selectPen();
        penUpTo(b.fx[1], b.fy[1]);
        penDownTo(b.fx[2], b.fy[2]);
    }
    // A pen-down move to the pen-up point marks a dot.
    void point(const DeviceParameterBlock& b) override {
        selectPen();
        penUpTo(b.fx[1], b.fy[1]);
        penDownTo(b.fx[1], b.fy[1]);
    }
    void polyline(const DeviceParameterBlock& b) override;
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock&) override { HpglArc(34, kPlotterScale); }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    // A fill the plotter drew itself needs no closing record. A software fill closes its shape
    // record with -1.
    void fillEnd(DeviceRequest request, DeviceParameterBlock&) override {
        if (!native_) HpglWriteShapeRecord(shapeKind(request), true, -1, 0, 0);
    }

    // Models 7 and 8 (the two HP 7550A rows) also get PG. SP0 puts the pen away, so penAway_ makes
    // the next drawing select pen_ again.
    void endPage(const DeviceParameterBlock& b) override {
        HpglWriteShapeRecord(3, true, b.value, 0, 0);
        const int m = modelNumber();
        HpglWriteCommand(m == 7 || m == 8 ? "PU;SP0 ;PG;" : "PU;SP0 ;");
        penAway_ = true;
    }
    void colour() override;
    void palette() override {}
    // Marks the character size as stale, so the next text() works it out again for the new font.
    void font() override {
        const GraphicsState& g = graphicsState();
        HpglWriteShapeRecord(10, true, g.effectiveFontKind, g.fontStyle, g.textMode);
        sizePending = true;
    }
    void direction() override { labelDirection(); }
    void clip() override { inputWindow(); }
    // Eight patterns indexed by line style. Style 1 varies by plotter family.
    void lineStyle() override {
        lineType({"    ", family().lineStyle1, "2 2 ", "4 3 ", "6 2 ", "5 3 ", "3 1 ", "6 4 "});
    }
    // Pen width changes are written only when shape records are turned on.
    void lineWidth() override {
        if (hardcopyOptions()[hc::HpglShapeRecords] == 0) return;
        penWidth(0.1f);
    }

  private:
    const PlotterFamily& family() const;
    // A pen put away at a page end is taken up again by the next drawing.
    void selectPen() {
        if (!penAway_) return;
        HpglWriteCommand(std::string("SP") + pen_);
        penAway_ = false;
    }
    bool nativeFill(DeviceRequest request) const;
    void softwareFill(DeviceRequest request, DeviceParameterBlock& b);
    void ellipse(DeviceParameterBlock& b) override;
    void shapeArc() override { HpglArc(13, kPlotterScale); }
    // Starts at point 1. These pen-down moves go on from wherever the pen already stands.
    void polygonMoves(const DevicePointArrays& p) override {
        for (std::size_t k = 1; k < p.x.size(); ++k)
            HpglWriteCommandXY("PD", p.x[k], p.y[k]);
    }

    // The pen digit last selected by colour(), a blank before any.
    char pen_ = ' ';
    // True after endPage put the pen away.
    bool penAway_ = false;
    // Whether the current fill is drawn by the plotter itself. Set by fill(), read by fillEnd and
    // ellipse.
    bool native_ = false;
    // Last fill thickness written. The -1 makes the first native fill of a plot write it.
    float fillThickness_ = -1.0f;
};

const PlotterFamily& HpglFileDriver::family() const {
    // The family letter's position in "UEFH" picks the row, and an unknown letter falls back to
    // row 0.
    const std::size_t at = std::string_view("UEFH").find(model().family);
    return kFamilies[at == std::string_view::npos ? 0 : at];
}

void HpglFileDriver::initialise(DeviceParameterBlock&) {
    HardcopyDriverDefaults();
    const PlotterModel& m = model();
    // Example for model 1: 1016/72 is about 14.11 units per point. The margin of 400 gives an
    // offset of about 28.3 points, the page width is about 770.3 minus that offset, and the height
    // is about 530.1, before wholeCoordinate turns each into a whole number.
    unitsPerPoint = static_cast<float>(m.unitsPerInch) / 72.0f;
    HardcopyOptions& o = hardcopyOptions();
    const float u = unitsPerPoint;
    o[hc::PageOffsetX] = base::wholeCoordinate(m.leftMargin / u);
    o[hc::PageOffsetY] = 0;
    o[hc::PageWidth] = base::wholeCoordinate(m.limitX / u - o[hc::PageOffsetX]);
    o[hc::PageHeight] = base::wholeCoordinate(m.limitY / u);
    o[hc::Orientation] = 1;
    o[hc::FillPenSpacing] = 80;
    o[hc::HpglShapeRecords] = 1;
    o[hc::LabelTerminator] = 4;
    o[hc::HpglPlotterControl] = 0;
    o[hc::HpglNativeFill] = 0;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.colourCount = d.penCount = m.pens;
    d.colourLimit = 9;
    d.printCommandAllowed = 1;
    d.resolutionX = d.resolutionY = 90;
    hardcopyDeviceInfo() = plotterDevice(family().capabilities, m.pens, 7, 0);
    sizePending = true;
    SetDefaultFileExtension(".plt");
    d.activeDriver = hc::HpglDriverNumber;
}

void HpglFileDriver::begin(DeviceParameterBlock& b) {
    // When the file does not open, none of the per-plot state below is reset.
    if (!openPlotter(b)) return;
    // Clears what the last plot left behind, so pen selection, fill thickness and text slant are
    // all written again.
    pen_ = ' ';
    penAway_ = native_ = false;
    fillThickness_ = -1.0f;
    sizePending = true;
    lastTextMode = 0;
    // No font style equals -1, so the first text() always writes its slant command.
    lastFontStyle = -1;
    const HardcopyOptions& o = hardcopyOptions();
    if (o[hc::HpglPlotterControl] != 0) HpglWriteCommand("\x1b.Y");
    writeFrame(o[hc::Orientation] == 0);
    HpglWriteShapeRecord(2, false, 9, 0, 0);
    HpglWriteShapeRecord(13, false, modelNumber(), 0, 0);
    HpglWriteCommand(kPlotterScale);
}

void HpglFileDriver::polyline(const DeviceParameterBlock& b) {
    const DevicePointArrays& p = devicePointArrays();
    // BufferPointCount gives how many points of the shared arrays to use. With none, nothing is
    // written, not even a pen selection.
    const std::size_t n = static_cast<std::size_t>(BufferPointCount(b.count));
    if (n == 0) return;
    selectPen();
    penUpTo(p.x[0], p.y[0]);
    for (std::size_t k = 1; k < n; ++k)
        penDownTo(p.x[k], p.y[k]);
}

// Maps the current colour to a pen and, unless line-fill hardcopy is active, records the colour in
// a shape record.
void HpglFileDriver::colour() {
    const GraphicsState& g = graphicsState();
    int r = 0, gr = 0, bl = 0;
    CurrentColourComponents(r, gr, bl);
    // White is the paper: no pen draws it (a white fill would come out in
    // the first pen's ink).
    const bool white = r > 245 && gr > 245 && bl > 245;
    // Example: (250, 250, 250) counts as white and gives pen '0'. Any other colour gives '0' plus
    // the pen NearestPen chooses among penCount pens.
    const char pen =
        white ? '0' : static_cast<char>('0' + NearestPen(r, gr, bl, hardcopyDeviceState().penCount));
    if (pen != pen_) {
        pen_ = pen;
        // PU comes first, so changing the pen never draws a stroke.
        HpglWriteCommand(std::string("PU;SP") + pen);
        penAway_ = false;
    }
    if (g.lineFillHardcopy != 0) return;
    // Packs the colour as blue*65536 + green*256 + red. Pure red (255, 0, 0) gives 255.
    HpglWriteShapeRecord(1, true, bl * 65536 + gr * 256 + r, 0, 0);
}

// The plotter fills a request itself only when its family's mask bit is set, the native-fill
// option is on and the fill is solid (style 4, or style 3 without a change of colour number).
// Polygons (request 15) must also fit the point buffer.
bool HpglFileDriver::nativeFill(DeviceRequest request) const {
    const GraphicsState& g = graphicsState();
    const bool allowed = (family().nativeFillMask >> (request / 2 - 1) & 1) != 0 &&
                         hardcopyOptions()[hc::HpglNativeFill] != 0;
    const bool solid =
        g.fillStyle == 4 || (g.fillStyle == 3 && g.previousColourNumber == g.colourNumber);
    if (!allowed || !solid) return false;
    if (request != 15) return true;
    // The buffer takes the polygon as cut to the graphics area, which has
    // two corners more than the request for every tooth the edge cuts off.
    constexpr auto kMost = static_cast<std::size_t>(kNativePolygonPoints);
    // Both the raw point count and the point count after clipping must be at most 127.
    return deviceBlock().count <= kNativePolygonPoints &&
           AreaClippedShape(request, deviceBlock()).x.size() <= kMost;
}

void HpglFileDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    selectPen();
    native_ = nativeFill(request);
    if (native_) {
        // The default spacing of 80 gives 80 * 25.4 / 7200, about 0.28. The result is kept between
        // 0.1 and 5.0 and written only when it differs from the last value.
        const float t =
            std::clamp(static_cast<float>(hardcopyOptions()[hc::FillPenSpacing]) * 25.4f / 7200.0f,
                       0.1f, 5.0f);
        if (t != fillThickness_) {
            HpglWriteCommand("FT2;PT" + FixedField(t, 4, 2));
            fillThickness_ = t;
        }
        return plotShape(request, b);
    }
    softwareFill(request, b);
}

// Hands the fill to the graphics layer. Setting lineFillHardcopy also makes colour() skip its
// colour record while the fill lines are drawn.
void HpglFileDriver::softwareFill(DeviceRequest request, DeviceParameterBlock& b) {
    GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    g.lineFillHardcopy = 2;
    // Scales the spacing option by plot extent over page height. For example, 80 with extent 530
    // and height 530 gives 0.8, and hatch style 3 doubles it to 1.6. The max guards against a zero
    // height.
    float spacing = static_cast<float>(o[hc::FillPenSpacing]) / 100.0f * g.plotExtentY /
                    static_cast<float>(std::max(o[hc::PageHeight], 1));
    if (g.fillStyle == 3) spacing *= 2.0f;
    g.lineFillSpacing = hardcopyDeviceState().fillSpacing = spacing;
    if (request == 5) return ellipse(b);
    HpglWriteShapeRecord(shapeKind(request), false, g.fillStyle, g.fillDensity,
                         g.fillOutline * 10 + g.fillAngle);
    switch (request) {
        case 7:
        case 11:
            // Request 7 writes four corner points and request 11 writes three.
            for (int k = 1; k <= (request == 7 ? 4 : 3); ++k)
                HpglWriteShapePoint(b.fx[k], b.fy[k]);
            break;
        case 9:
            HpglWriteShapePoint(b.fx[1], b.fy[1]);
            HpglWriteShapePoint(b.fx[2], b.fy[2]);
            break;
        case 13:
            HpglWriteShapePoint(b.fx[1], b.fy[1]);
            HpglWriteShapePoint(b.fx[2], b.fy[2]);
            HpglWriteShapeReals(b.fx[3], b.fy[3]);
            break;
        default: {
            const DevicePointArrays& p = devicePointArrays();
            const int n = BufferPointCount(b.count);
            // Other shapes take their points from the shared arrays, preceded by a record holding
            // their count.
            HpglWriteShapeRecord(12, false, n, 0, 0);
            for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
                HpglWriteShapePoint(p.x[k], p.y[k]);
        }
    }
    // Written again after the shape records.
    HpglWriteCommand(kPlotterScale);
}

void HpglFileDriver::ellipse(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    plotEllipse(b, native_, HpglShapeRecordText(5, false, g.fillStyle, g.fillDensity, g.fillAngle));
}

// Writes a label at the request's position, updating the character size and slant only when they
// are stale.
void HpglFileDriver::text(DeviceParameterBlock& b) {
    selectPen();
    const GraphicsState& g = graphicsState();
    if (sizePending) characterSize(kWidthFactors, kHeightFactors, 1.5f);
    if (g.textMode != lastTextMode || g.fontStyle != lastFontStyle) {
        // Bit 2 of the font style selects the slanted form.
        HpglWriteCommand((g.fontStyle & 2) != 0 ? "SL.2" : "SL0.");
        lastTextMode = g.textMode;
        lastFontStyle = g.fontStyle;
    }
    float x = 0, y = 0;
    labelStart(b.fx[1], b.fy[1], x, y);
    HpglWriteCommandXY("PU", x, y);
    writeLabel(roman8Label(RequestText(b.pixX[1])));
    HardcopyDeviceState& d = hardcopyDeviceState();
    // Marks the remembered pen position as unknown, since writing the label moved the pen.
    d.lastPenX = d.lastPenY = -9999.0f;
}

}  // namespace

// Numbers outside 1-10 read row 0, so a caller always gets real values.
HpglModelFacts HpglModel(int number) {
    const PlotterModel& m =
        kModels[static_cast<std::size_t>(number >= 1 && number <= 10 ? number - 1 : 0)];
    return HpglModelFacts{m.unitsPerInch, m.pens};
}

// One static driver for the whole program, so its pen and fill state last across calls.
void HpglDriver(DeviceRequest request) {
    static HpglFileDriver driver;
    driver.request(request);
}

}  // namespace tk
