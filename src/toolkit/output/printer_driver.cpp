/*
 * Implements the hardcopy driver that draws on a Windows printer through the Prn primitives; XXWIN
 * hands each request number to a single static PrinterDriver. initialise reads the page size,
 * offsets, orientation, copies and colour count from the printer's capabilities. begin, given a
 * positive value, starts the document and turns the resolution into pixels per page, from which
 * the hardcopy scales follow. Drawing requests convert block coordinates with the PageUnits
 * helpers, while colours, fills and fonts keep their values in the driver's State. While a
 * PrinterDocument exists, end only closes pages, and the document ends when that object is
 * destroyed.
 */
#include "toolkit/output/printer_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_requests.h"
#include "toolkit/output/printer_device_context.h"
#include "toolkit/output/printer_primitives.h"

namespace tk {

namespace {

// The same string that PageDescriptionDevice gives; SetWindowsDeviceInfo copies it into the device
// info.
constexpr const char* kCapabilities = "00000111111111100010011011110";

bool ntFamily() {
    int kind = 0;
    // True only when the query reports kind 4; any other value, including an untouched 0, gives
    // false.
    WindowsPlatformQuery(kind);
    return kind == 4;
}

// Loads the printer's point buffer.
int loadPoints(std::vector<win::POINT> points) {
    // Replaces the whole buffer and returns its size as the count the Prn polygon calls take.
    // Callers clear the buffer once the request is drawn.
    prnState().points = std::move(points);
    return static_cast<int>(prnState().points.size());
}

int loadCorners(int n) {
    const DeviceParameterBlock& b = deviceBlock();
    std::vector<win::POINT> points;
    // Corners come from block indices 1 to n; index 0 is never read.
    for (int i = 1; i <= n; ++i)
        points.push_back(PageUnitsDown(b.fx[i], b.fy[i]));
    return loadPoints(std::move(points));
}

class PrinterDriver final : public HardcopyDriver {
  public:
    PrinterDriver() : HardcopyDriver(hc::PrinterDriverNumber) {}
    int queryStatus() const { return s_.queryStatus; }
    // A fresh State has status 1, so begin refuses to start a document until initialise queries
    // the printer again.
    void reset() { s_ = State{}; }

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    void end() override;
    bool documentOpen() const override { return prnState().documentOpen; }

    void line(const DeviceParameterBlock& b) override {
        PrnLine(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), PageUnitsX(b.fx[2]),
                PageUnitsDownY(b.fy[2]));
    }
    void point(const DeviceParameterBlock& b) override {
        PrnPoint(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]));
    }
    void polyline(const DeviceParameterBlock& b) override {
        // Clearing right after drawing keeps these points out of the next request.
        PrnPolyline(loadPoints(BufferPointsDown(b.count)));
        prnState().points.clear();
    }
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock& b) override {
        win::POINT a{}, z{};
        SectorEndsDown(b, a, z);
        const win::POINT radii = PageRadii(b);
        PrnArc(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), radii.x, radii.y, a.x, a.y, z.x, z.y,
               graphicsState().fillDensity);
        b.value = 1;
    }
    void gradient() override;
    void image(DeviceParameterBlock&) override {
        hardcopyDeviceState().pageDirty = true;
        // An image may be the first drawing on a page, so a page that is still pending is started
        // first.
        if (prnState().pagePending) PrnBeginPage();
        WindowsImageRequest(prnState().dc, prnState().clip);
    }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    void fillEnd(DeviceRequest, DeviceParameterBlock&) override {
        // Writes the previous colour and then the current one, which leaves the printer on the
        // colour of the last colour request instead of the fill colour.
        if (!solidLike()) return;
        PrnSetColour(s_.previousRed, s_.previousGreen, s_.previousBlue);
        PrnSetColour(s_.red, s_.green, s_.blue);
    }

    void endPage(const DeviceParameterBlock&) override { PrnEndPage(); }
    void colour() override;
    void font() override;
    void direction() override { font(); }
    void clip() override;
    void textExtent(DeviceParameterBlock& b) override;
    void lineStyle() override { PrnLineStyle(graphicsState().lineStyle); }
    void lineWidth() override;

  private:
    // queryStatus is 1 until initialise stores the printer's error code (0 when it answered). red,
    // green and blue hold the colour last set, and the previous fields hold the one before it;
    // both start white.
    struct State {
        int queryStatus = 1;
        int colourCount = 0;
        int red = 255, green = 255, blue = 255;
        int previousRed = 255, previousGreen = 255, previousBlue = 255;
        int cellHeight = 0, ascent = 0;
        int pagePixelsX = 0, pagePixelsY = 0;
        float resolutionX = 0, resolutionY = 0;
    };
    // Solid and half-tone fills, and every fill on a monochrome printer.
    bool solidLike() const {
        const int f = graphicsState().fillStyle;
        // Example: style 1 counts on a printer reporting 2 colours, but not on one reporting 0, as
        // before initialise.
        return f > 2 || (f > 0 && s_.colourCount <= 2 && s_.colourCount > 0);
    }
    State s_;
};

// Set by a PrinterDocument for its lifetime; cleared by its destructor and by ResetPrinterDriver.
bool& documentHeld() {
    static bool held = false;
    return held;
}

// The name a held document gives its job when the output names none.
std::string& documentName() {
    static std::string name;
    return name;
}

// The job's name: the output's own title, else the held document's name,
// else the toolkit's.
std::string jobTitle(const DeviceParameterBlock& b) {
    HardcopyOptions& o = hardcopyOptions();
    // A pixX[1] of 0 means the output names no title, so the held document's name, or else a fixed
    // default, is put into the options first.
    if (b.pixX[1] == 0)
        o.title.assign(documentName().empty() ? "Veraziderad graphic" : documentName());
    return std::string(o.title.trimmed());
}

// An output ends its page; the document ends unless it is held open.
void PrinterDriver::end() {
    // Without a held document the whole document ends here. With one, only a page that has
    // actually begun is ended, so the next output continues the same document.
    if (!documentHeld()) return PrnEndDoc();
    if (!prnState().pagePending) PrnEndPage();
}

void PrinterDriver::initialise(DeviceParameterBlock& b) {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    HardcopyDeviceState& d = hardcopyDeviceState();
    // -998 skips the printer query and keeps the page options already set, but the device info is
    // still rebuilt from the current colour count.
    if (b.value != -998) {
        const PrinterPageCaps caps = PrinterQueryCaps();
        o.sheetWidth = caps.longSide;
        o.sheetHeight = caps.shortSide;
        o[hc::PageWidth] = caps.usableWidth;
        o[hc::PageHeight] = caps.usableHeight;
        o[hc::PageOffsetX] = caps.offsetX;
        o[hc::PageOffsetY] = caps.offsetY;
        o[hc::Orientation] = caps.orientation;
        o[hc::Copies] = caps.copies;
        s_.colourCount = caps.colourCount;
        s_.queryStatus = caps.error;
        d.colourCount = s_.colourCount;
        d.colourLimit = 256;
        // A query error marks the printer unavailable, and a printer with 2 colours or fewer gets
        // black lines.
        o.printerAvailable = caps.error == 0 ? 1 : 0;
        o[hc::BlackLines] = s_.colourCount <= 2 ? 1 : 0;
    }
    SetWindowsDeviceInfo(d.colourCount);
    d.printCommandAllowed = 0;
    d.activeDriver = hc::PrinterDriverNumber;
}

void PrinterDriver::begin(DeviceParameterBlock& b) {
    HardcopyOptions& o = hardcopyOptions();
    GraphicsState& g = graphicsState();
    // A value of 0 or less starts nothing and only recomputes the scales below from the stored
    // page pixels.
    if (b.value > 0) {
        PrnDocStart start;
        start.status = 1;
        // A failed capability query skips PrnStartDoc, and its error code is reported as the start
        // error.
        if (s_.queryStatus == 0) {
            const std::string title = jobTitle(b);
            start =
                PrnStartDoc(o[hc::PageWidth], o[hc::PageHeight], o[hc::PageOffsetX],
                            o[hc::PageOffsetY], o[hc::Orientation], o[hc::Copies], title.c_str());
        } else {
            start.error = s_.queryStatus;
        }
        if (start.status != 0) {
            // A message already set elsewhere is kept; the generic one only fills an empty slot.
            if (PrintoutFailure().empty()) PrintoutFailure() = "the printer cannot be reached";
            ToolkitState& t = toolkitState();
            t.OsErrorCode = start.error;
            t.ErrorCategory = 2;
            ReportLibraryError(1, "XXWIN");
            g.hardcopyDriver = 0;
            return;
        }
        HardcopyDeviceState& d = hardcopyDeviceState();
        d.resolutionX = start.resolutionX;
        d.resolutionY = start.resolutionY;
        s_.resolutionX = static_cast<float>(start.resolutionX);
        s_.resolutionY = static_cast<float>(start.resolutionY);
        // The page size is divided by 72 per inch: 600 dpi across 576 gives 4800 pixels.
        s_.pagePixelsX = start.resolutionX * o[hc::PageWidth] / 72;
        s_.pagePixelsY = start.resolutionY * o[hc::PageHeight] / 72;
        d.colourCount = std::min(start.colourCount, 256);
        // The driver's colour starts white for each document.
        s_.red = s_.green = s_.blue = 255;
    }
    // The scales map target units to printer pixels, and a zero target keeps the old scale.
    // Example: 4800 pixels over a width of 1000 gives 4.8.
    if (g.targetWidth > 0)
        g.hardcopyScaleX = static_cast<float>(s_.pagePixelsX) / static_cast<float>(g.targetWidth);
    if (g.targetHeight > 0)
        g.hardcopyScaleY = static_cast<float>(s_.pagePixelsY) / static_cast<float>(g.targetHeight);
}

void PrinterDriver::colour() {
    const GraphicsState& g = graphicsState();
    // The outgoing colour is kept for fillEnd to pass through.
    s_.previousRed = s_.red, s_.previousGreen = s_.green, s_.previousBlue = s_.blue;
    if (hardcopyOptions()[hc::BlackLines] != 0) {
        // With black lines only the paper colour stays white; every other colour prints black.
        s_.red = s_.green = s_.blue = CurrentColourIsPaper() ? 255 : 0;
    } else {
        CurrentColourComponents(s_.red, s_.green, s_.blue);
        PrnColourInvert(s_.red, s_.green, s_.blue);
    }
    PrnSetColour(s_.red, s_.green, s_.blue);
}

void PrinterDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const int f = g.fillStyle;
    if (solidLike()) {
        int r = 0, gr = 0, bl = 0;
        FillColourComponents(r, gr, bl);
        PrnColourInvert(r, gr, bl);
        PrnSetColour(r, gr, bl);
    }
    // Fills of style 2 or less draw nothing here except an ellipse (request 5), which PrnEllipse
    // is given along with the style.
    if (f <= 2 && request != 5) return;
    const win::POINT radii = PageRadii(b);
    switch (request) {
        case 5:
            PrnEllipse(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), radii.x, radii.y, f);
            break;
        case 7:
            PrnPolygon(loadCorners(4), 0);
            break;
        case 9: {
            // The rectangle is first clipped to the device window, and its upper edge is passed as
            // the top corner.
            const float left = std::max(g.devX1, b.fx[1]), lower = std::max(g.devY1, b.fy[1]);
            const float right = std::min(g.devX2, b.fx[2]), upper = std::min(g.devY2, b.fy[2]);
            PrnRectangle(PageUnitsX(left), PageUnitsDownY(upper), PageUnitsX(right),
                         PageUnitsDownY(lower));
            break;
        }
        case 11:
            PrnPolygon(loadCorners(3), 0);
            break;
        case 13: {
            win::POINT a{}, z{};
            SectorEndsDown(b, a, z);
            PrnPie(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), radii.x, radii.y, a.x, a.y, z.x,
                   z.y);
            break;
        }
        default:
            // Any other request fills the buffered polygon, passing textFill as the polygon's
            // second argument.
            PrnPolygon(loadPoints(BufferPointsDown(b.count)), g.textFill);
            break;
    }
    // Cleared after every request that reaches the switch, including those that never loaded the
    // buffer.
    prnState().points.clear();
}

void PrinterDriver::font() {
    const GraphicsState& g = graphicsState();
    float w = g.charWidthFraction * g.rotDevSpanX * g.rotHardcopyScaleX;
    float h = g.charHeightFraction * g.rotDevSpanY * g.rotHardcopyScaleY;
    int style = g.fontStyle;
    if (g.textMode != 0) {
        // Modes 1 and 2 shrink the font within the cell: the width goes to 0.607 or 0.725, a font
        // kind of 4 widens it by 1.38, and the height goes to 0.821. Example: a width of 100 in
        // mode 1 with kind 4 becomes 83.8.
        w *= (g.textMode == 1 ? 0.607f : 0.725f) * (g.deviceFontKind == 4 ? 1.38f : 1.0f);
        h *= 0.821f;
        if (g.textMode == 1) style &= ~4;
    }
    const std::string face(g.textFontName.trimmed());
    const int asked = base::wholeCoordinate(h);
    int height = asked;
    const float cell = g.charWidthFraction * g.rotDevSpanX * g.rotHardcopyScaleX;
    // The callback may run several times while the width is fitted. The height is reset before
    // each try so that a value left by an earlier try never feeds the next one.
    SelectFontFittedToTable(
        base::wholeCoordinate(w), cell,
        [&](int width) {
            height = asked;
            PrnSelectFont(width, height, s_.ascent, base::wholeCoordinate(g.deviceTextAngle),
                          g.deviceFontKind, style, face.c_str());
        },
        PrnTextExtent);
    // The height left by the last try becomes the cell height that text uses to offset its
    // baseline.
    s_.cellHeight = height;
}

void PrinterDriver::text(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    // d is the ascent minus half the cell height (ascent 40 with a cell of 60 gives 10). It is
    // turned back into device units along the text direction, and a zero scale gives no shift.
    const float d = static_cast<float>(s_.ascent) - static_cast<float>(s_.cellHeight) / 2.0f;
    const float dx = g.rotHardcopyScaleX != 0 ? d * g.dirSinOverA / g.rotHardcopyScaleX : 0;
    const float dy = g.rotHardcopyScaleY != 0 ? d * g.dirCos / g.rotHardcopyScaleY : 0;
    // Mode 1 always uses justification 0.
    const int justification = g.textMode == 1 ? 0 : g.textJustification;
    const bool opaque = OpaqueRequestText();
    PrnTextOut(PageUnitsX(b.fx[1] + dx), PageUnitsDownY(b.fy[1] - dy), PageUnitsX(b.fx[3] + dx),
               PageUnitsDownY(b.fy[3] - dy), justification, opaque, RequestText(b.pixX[1]));
    b.pixX[4] = 0;
}

void PrinterDriver::clip() {
    const win::RECT c = PageClipRect();
    PrnClip(c.left, c.top, c.right, c.bottom);
}

void PrinterDriver::textExtent(DeviceParameterBlock& b) {
    // The width in printer units is divided by the x scale to return device units, and a zero
    // scale gives 0. A count of 1 marks one value returned in fx[1].
    const int width = PrnTextExtent(RequestText(b.value));
    b.count = 1;
    const float scale = graphicsState().rotHardcopyScaleX;
    b.fx[1] = scale != 0 ? static_cast<float>(width) / scale : 0;
}

// The width asked in tenths of a point, to the nearest whole pixel of the
// printer (a pen's width is its width in pixels).
void PrinterDriver::lineWidth() {
    PrnLineWidth(NearestPenPixels(hardcopyOptions()[hc::LineWidthOption],
                                  (s_.resolutionX + s_.resolutionY) / 2.0));
}

void PrinterDriver::gradient() {
    const GraphicsState& g = graphicsState();
    // Passes the device window's left-top and right-bottom corners in page units, with the
    // gradient availability that SetWindowsDeviceInfo recorded.
    PrepareGradientPolygon(hardcopyDeviceInfo().gradientFillAvailable, PageUnitsDown,
                           PageUnitsX(g.devX1), PageUnitsDownY(g.devY2), PageUnitsX(g.devX2),
                           PageUnitsDownY(g.devY1), PrnGradientPixel, PrnGradientTriangles);
}

PrinterDriver& printerDriver() {
    // One driver instance; XXWIN, the status query and ResetPrinterDriver all reach it through
    // here.
    static PrinterDriver driver;
    return driver;
}

}  // namespace

void SetWindowsDeviceInfo(int colourCount) {
    DeviceInfo& info = hardcopyDeviceInfo();
    info.hardcopyTextLayout = 1;
    info.hardcopyTextBox = 1;
    auto& gradientSupport = graphicsServices().gradientFillSupport;
    // Without a gradient support hook the availability is 2.
    info.gradientFillAvailable = gradientSupport ? gradientSupport() : 2;
    info.trueColour = 1;
    // 2 when ntFamily reports platform kind 4, else 1.
    info.styledVadiLines = ntFamily() ? 2 : 1;
    info.textAngleCapability = 360;
    info.lineStyleCount = 8;
    info.deviceTextThreshold = 1.7e38f;
    info.hardcopyColourCount = colourCount;
    info.capabilities.assign(kCapabilities);
}

void XXWIN(int request) {
    printerDriver().request(request);
}

int PrinterDriverQueryStatus() {
    return printerDriver().queryStatus();
}

PrinterDocument::PrinterDocument(std::string_view name) {
    // Holding the document makes end close only pages, and the name becomes the title of any job
    // that names none.
    documentHeld() = true;
    documentName() = name;
}

PrinterDocument::~PrinterDocument() {
    documentHeld() = false;
    documentName().clear();
    // Ends the document that the outputs kept open.
    PrnEndDoc();
}

void ResetPrinterDriver() {
    documentHeld() = false;
    documentName().clear();
    // The primitives are reset first, then the driver's State, which puts the query status back to
    // 1.
    ResetPrinterPrimitives();
    printerDriver().reset();
}

}  // namespace tk
