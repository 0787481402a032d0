/*
 * Draws a plain or enhanced Windows metafile through the hardcopy driver interface. begin reads
 * the settings through optional hooks, fits the page within the 16-bit limit, creates the metafile
 * at ten logical units per point, and derives the plot-to-page scales. Each drawing request
 * converts plot coordinates to page units with y running downward and calls one Wmf primitive. The
 * driver state keeps the current and previous line colours, because a solid fill overwrites the
 * colour and fillEnd replays both. Clipping and text measurement happen only in enhanced
 * metafiles.
 */
#include "toolkit/output/wmf_driver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/kernel/errors.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_requests.h"
#include "toolkit/output/printer_driver.h"
#include "toolkit/output/wmf_primitives.h"

namespace tk {
namespace {

// Title used when none is asked for or the option's title is empty.
constexpr const char* kDefaultTitle = "Veraziderad graphic";

class WmfDriver final : public HardcopyDriver {
  public:
    WmfDriver() : HardcopyDriver(hc::MetafileDriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    void end() override;
    bool documentOpen() const override { return WmfIsOpen(); }
    int largestPage() const override { return largestPageOf(currentSettings()); }

    void line(const DeviceParameterBlock& b) override {
        WmfLine(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), PageUnitsX(b.fx[2]),
                PageUnitsDownY(b.fy[2]));
    }
    void point(const DeviceParameterBlock& b) override {
        WmfPoint(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]));
    }
    void polyline(const DeviceParameterBlock& b) override {
        const auto pts = BufferPointsDown(b.count);
        WmfPolyline(pts.data(), static_cast<int>(pts.size()));
    }
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock& b) override {
        // The sector's end points and radii are converted to page units. fillDensity is passed
        // along to the arc primitive.
        win::POINT a{}, z{};
        SectorEndsDown(b, a, z);
        const win::POINT radii = PageRadii(b);
        WmfArc(PageUnitsX(b.fx[1]), PageUnitsDownY(b.fy[1]), radii.x, radii.y, a.x, a.y, z.x, z.y,
               graphicsState().fillDensity);
    }
    void gradient() override;
    void image(DeviceParameterBlock&) override {
        // Marks the page as holding output, then draws the image into the metafile's device
        // context.
        hardcopyDeviceState().pageDirty = true;
        WindowsImageRequest(WmfDC(), nullptr);
    }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    void fillEnd(DeviceRequest, DeviceParameterBlock&) override {
        // Put back the line colour and the previous colour behind it.
        if (graphicsState().fillStyle <= 2) return;
        WmfSetColour(s_.prevRed, s_.prevGreen, s_.prevBlue);
        WmfSetColour(s_.red, s_.green, s_.blue);
    }

    void colour() override {
        // The current colour becomes the previous colour before the update, which gives fillEnd
        // both values to replay.
        s_.prevRed = s_.red, s_.prevGreen = s_.green, s_.prevBlue = s_.blue;
        CurrentColourComponents(s_.red, s_.green, s_.blue);
        ApplyColourHandling(s_.settings.colourHandling, s_.red, s_.green, s_.blue);
        WmfSetColour(s_.red, s_.green, s_.blue);
    }
    void font() override;
    void direction() override { font(); }
    void clip() override;
    void textExtent(DeviceParameterBlock& b) override;
    void lineStyle() override { WmfLineStyle(graphicsState().lineStyle); }
    void lineWidth() override {
        // The width asked now: it changes while the output runs.
        s_.settings.lineWidthOption = currentSettings().lineWidthOption;
        const int option = s_.settings.lineWidthOption;
        // An enhanced metafile's unit is a pixel of the device it is measured
        // against: the nearest whole pixel, as on the printer.
        WmfLineWidth(WmfIsEnhanced() ? NearestPenPixels(option, s_.pixelsPerInch) : option);
    }

  private:
    // A Windows metafile's coordinates and the placeable header's box (1/1000
    // inch) are 16-bit: 2359 points is the most they hold.
    static int largestPageOf(const WmfSettings& o) {
        // 2359 points times 1000/72 is about 32763, just under the 16-bit limit. The same page at
        // 10 units per point is 23590.
        return o.metafileKind == kEnhancedMetafile ? kLargestPage : 2359;
    }
    static WmfSettings currentSettings() {
        // When the hook is unset, a default-constructed settings struct is used.
        return wmfDriverHooks().settings ? wmfDriverHooks().settings() : WmfSettings{};
    }
    struct State {
        // Starts as white, and begin sets it back to white for each new metafile.
        int red = 255, green = 255, blue = 255;
        int prevRed = 255, prevGreen = 255, prevBlue = 255;
        int width = 0, height = 0;  // logical size of the picture
        // 720 is 72 points per inch times 10 units per point.
        double pixelsPerInch = 720;  // of an enhanced metafile's unit
        WmfSettings settings;
    };
    void updateScales();
    State s_;
};

void WmfDriver::initialise(DeviceParameterBlock&) {
    if (wmfDriverHooks().applyDefaults) wmfDriverHooks().applyDefaults();
    SetWindowsDeviceInfo(256);
}

void WmfDriver::end() {
    const int status = WmfClose();
    if (status == 2 && wmfDriverHooks().writeFailed)
        wmfDriverHooks().writeFailed(static_cast<int>(win::GetLastError()));
    else if (status != 0)
        ReportLibraryError(status, "XXWMF");
}

void WmfDriver::updateScales() {
    GraphicsState& g = graphicsState();
    // The scale is logical units per plot unit: a width of 7560 over an extent of 756 gives 10. A
    // zero extent leaves the old scale in place.
    if (g.plotExtentX != 0) g.hardcopyScaleX = static_cast<float>(s_.width) / g.plotExtentX;
    if (g.plotExtentY != 0) g.hardcopyScaleY = static_cast<float>(s_.height) / g.plotExtentY;
    SetRotatedHardcopyScales();
}

void WmfDriver::begin(DeviceParameterBlock& b) {
    // A request value of 0 or less creates nothing and only recomputes the scales.
    if (b.value > 0) {
        s_.settings = currentSettings();
        FitPageWithin(s_.settings.pageWidth, s_.settings.pageHeight, largestPageOf(s_.settings));
        const WmfSettings& o = s_.settings;
        // A title is used only when pixX[1] is nonzero and the options hold one.
        if (b.pixX[1] == 0 || o.title.empty()) s_.settings.title = kDefaultTitle;
        s_.width = 10 * o.pageWidth;
        s_.height = 10 * o.pageHeight;
        // An enhanced metafile's description is the creator name, a NUL, the title, and two NULs.
        std::string description = "ZAZ metafile driver";
        description.push_back('\0');
        description += s_.settings.title;
        description.push_back('\0');
        description.push_back('\0');
        // Any metafile still open is closed first, so only one is ever written at a time.
        if (WmfIsOpen()) WmfClose();
        // The file name comes from the device text buffer. Whether count is 1 is passed as a flag.
        const WmfCreateResult r =
            WmfCreate(s_.width, s_.height, o.metafileKind, o.systemDashes, o.pageWidth,
                      o.pageHeight, b.count == 1, deviceTextBuffer().trimmed(), description);
        // On failure, the OS error and category are recorded, the error is reported, and hardcopy
        // output is switched off. The scales are then not updated.
        if (r.status != 0) {
            toolkitState().OsErrorCode = r.error;
            toolkitState().ErrorCategory = 2;
            ReportLibraryError(1, "XXWMF");
            if (wmfDriverHooks().outputOff) wmfDriverHooks().outputOff();
            return;
        }
        if (wmfDriverHooks().fileOpened) wmfDriverHooks().fileOpened();
        if (o.metafileKind == kEnhancedMetafile && o.pageWidth > 0)
            s_.pixelsPerInch = 72.0 * s_.width / o.pageWidth;
        s_.red = s_.green = s_.blue = 255;
    }
    updateScales();
}

void WmfDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const bool solid = g.fillStyle > 2;
    // The fill colour is set before the early return, so fillEnd restores the colours only when
    // this branch ran.
    if (solid) {
        int r = 0, gr = 0, bl = 0;
        FillColourComponents(r, gr, bl);
        ApplyColourHandling(s_.settings.colourHandling, r, gr, bl);
        WmfSetColour(r, gr, bl);
    }
    if (!solid && request != 5) return;
    // Beyond the 16-bit words an ellipse would be clamped out of shape. Its
    // outline then, or one reaching past the graphics area (a plain metafile
    // carries no clip), is left to the graphics layer, which draws it from
    // lines cut to the area.
    const bool beyond = EllipseBeyond(request, b, kLargestWord);
    if (!solid && (beyond || !EllipseInsideArea(b))) {
        b.value = -1;
        return;
    }
    const win::POINT c = PageUnitsDown(b.fx[1], b.fy[1]);
    const win::POINT radii = PageRadii(b);
    switch (beyond ? 15 : request) {
        case 5:
            WmfEllipse(c.x, c.y, radii.x, radii.y, g.fillStyle);
            break;
        case 9: {
            // The rectangle is cut to the device window: x runs from max(devX1, fx[1]) to
            // min(devX2, fx[2]), and the top and bottom come from min(devY2, fy[2]) and max(devY1,
            // fy[1]), because page y runs downward.
            const win::POINT lo =
                PageUnitsDown(std::max(g.devX1, b.fx[1]), std::min(g.devY2, b.fy[2]));
            const win::POINT hi =
                PageUnitsDown(std::min(g.devX2, b.fx[2]), std::max(g.devY1, b.fy[1]));
            WmfRectangle(lo.x, lo.y, hi.x, hi.y);
            break;
        }
        case 13: {
            win::POINT a{}, z{};
            SectorEndsDown(b, a, z);
            WmfPie(c.x, c.y, radii.x, radii.y, a.x, a.y, z.x, z.y);
            break;
        }
        default: {  // 7, 11, 15 and what lies beyond the words
            const DevicePointArrays corners = AreaClippedShape(request, b);
            std::vector<win::POINT> pts;
            for (std::size_t i = 0; i < corners.x.size(); ++i)
                pts.push_back(PageUnitsDown(corners.x[i], corners.y[i]));
            if (!pts.empty()) WmfPolygon(pts.data(), static_cast<int>(pts.size()));
        }
    }
}

void WmfDriver::font() {
    const GraphicsState& g = graphicsState();
    // Width and height are the character fractions of the device span, in rotated page units.
    float w = g.charWidthFraction * g.devSpanX * g.rotHardcopyScaleX;
    float h = g.charHeightFraction * g.devSpanY * g.rotHardcopyScaleY;
    int style = g.fontStyle;
    const int font = g.effectiveFontKind;
    // Text mode 1 shrinks a 100-wide cell to 60.7 and drops style bit 4. Mode 2 shrinks it to
    // 72.5. In both modes the height is scaled by 0.821.
    if (g.textMode == 1) {
        w *= 0.607f, h *= 0.821f;
        style &= ~4;
    } else if (g.textMode == 2) {
        w *= 0.725f, h *= 0.821f;
    }
    // Font kind 4 is widened by 1.38 in both text modes.
    if (font == 4 && (g.textMode == 1 || g.textMode == 2)) w *= 1.38f;
    const float cell = g.charWidthFraction * g.devSpanX * g.rotHardcopyScaleX;
    // The selector is passed with the unscaled cell width and the metafile's text measure. Only
    // the width argument varies between calls, while the height, angle, font and style stay fixed.
    SelectFontFittedToTable(
        static_cast<int>(w), cell,
        [&](int width) {
            WmfSelectFont(width, static_cast<int>(h), static_cast<int>(g.deviceTextAngle), font,
                          style, g.textFontName.trimmed());
        },
        WmfTextExtent);
}

void WmfDriver::text(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    // The text is shifted a quarter of the character height vector: plus in x and minus in y,
    // before the page flip.
    const float ox = g.heightX / 4, oy = g.heightY / 4;
    const win::POINT a = PageUnitsDown(b.fx[1] + ox, b.fy[1] - oy);
    const win::POINT z = PageUnitsDown(b.fx[3] + ox, b.fy[3] - oy);
    // In text mode 1 the justification passed is always 0.
    const int justification = g.textMode == 1 ? 0 : g.textJustification;
    const bool opaque = OpaqueRequestText();
    WmfTextOut(a.x, a.y, z.x, z.y, justification, opaque, RequestText(b.pixX[1]));
    // pixX[4] is cleared after every text is written.
    b.pixX[4] = 0;
}

void WmfDriver::clip() {
    // A plain metafile gets no clip here.
    if (!WmfIsEnhanced()) return;
    const win::RECT c = PageClipRect();
    WmfClip(c.left, c.top, c.right, c.bottom);
}

void WmfDriver::textExtent(DeviceParameterBlock& b) {
    if (!WmfIsEnhanced()) return;
    // Measures in page units and converts back to plot units by dividing by the rotated x scale.
    // For example, 500 units at scale 10 gives 50. A zero scale returns 0. fx[1] is the only
    // result, so count is set to 1.
    const int width = WmfTextExtent(RequestText(b.value));
    b.count = 1;
    const float scale = graphicsState().rotHardcopyScaleX;
    b.fx[1] = scale != 0 ? static_cast<float>(width) / scale : 0;
}

void WmfDriver::gradient() {
    const GraphicsState& g = graphicsState();
    // A plain metafile always uses mode 1. An enhanced one uses whether the device offers gradient
    // fills.
    const int mode = WmfIsEnhanced() ? hardcopyDeviceInfo().gradientFillAvailable : 1;
    PrepareGradientPolygon(mode, PageUnitsDown, PageUnitsX(g.devX1), PageUnitsDownY(g.devY2),
                           PageUnitsX(g.devX2), PageUnitsDownY(g.devY1), WmfGradientPixel,
                           WmfGradientTriangles);
}

}  // namespace

WmfDriverHooks& wmfDriverHooks() {
    // Created on first use. BindMetafileDrivers fills it.
    static WmfDriverHooks hooks;
    return hooks;
}

void XXWMF(DeviceRequest request) {
    // One driver object serves every metafile request, so its State carries over from one request
    // to the next.
    static WmfDriver driver;
    driver.request(request);
}

}  // namespace tk
