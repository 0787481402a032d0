/*
 * Turns the toolkit's device requests into a binary CGM file. A single static CgmFileDriver gets
 * each request through CgmDriver, converts device coordinates to VDC units with toVdc, and passes
 * the encoded elements to the write hook in cgmDriverHooks. begin with a positive value opens a
 * new file, writes the metafile header and resets the attribute cache; every begin also recomputes
 * the hardcopy scales. end closes any open picture, writes a last element and calls the close
 * hook. The cache in the driver's state stops unchanged colours, font, height, alignment, edge and
 * line options from being written again.
 */
#include "toolkit/output/cgm_driver.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/system_path.h"
#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/ellipse.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/cgm_encoding.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_requests.h"

namespace tk {
namespace {

// -1 means "not sent yet", so the first use of each attribute always writes it, because colours
// packed from components in 0..255 are never negative. lineJoin and lineCap start at 0, so an
// option of 0 counts as already in force and is only written after it has changed.
struct AttributeCache {
    int lineColour = -1, textColour = -1, fillColour = -1, edgeColour = -1, auxColour = -1;
    int font = -1, charHeight = -1, hAlign = -1, edgeType = -1, edgeWidth = -1;
    int lineJoin = 0, lineCap = 0;
};

// Folds one colour into a single int for cache comparison. For example, (255, 128, 0) gives 255 +
// 32768 = 33023. Components outside 0..255 can collide.
int packed(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// With no write hook set, the element is dropped without notice.
void emit(const CgmElement& e) {
    if (cgmDriverHooks().write) cgmDriverHooks().write(e.encode());
}

// Three component bytes plus a zero byte keep the parameter length even, at four.
void emitColour(int cls, int id, int r, int g, int b) {
    emit(CgmElement(cls, id).byte(r).byte(g).byte(b).byte(0));
}

// Device units to VDC units (y up, as the picture is).
win::POINT toVdc(float x, float y) {
    // begin derives the scales as VDC extent over plot extent. For example, vdcWidth 8000 and
    // plotExtentX 1000 give a scale of 8, so device x 12.5 becomes 100 before
    // base::wholeCoordinate makes it whole.
    const GraphicsState& g = graphicsState();
    return win::POINT{base::wholeCoordinate(x * g.hardcopyScaleX),
                      base::wholeCoordinate(y * g.hardcopyScaleY)};
}

// Appends one converted point and returns the element, so calls chain, as line() does for its two
// points.
CgmElement& scaled(CgmElement& e, float x, float y) {
    const win::POINT p = toVdc(x, y);
    return e.point(p.x, p.y);
}

// Appends the first BufferPointCount(count) points of the shared device arrays, converted but not
// clipped.
CgmElement& bufferPoints(CgmElement& e, int count) {
    const DevicePointArrays& p = devicePointArrays();
    const int n = BufferPointCount(count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        scaled(e, p.x[i], p.y[i]);
    return e;
}

// Writes the centre, then points on the arc from angle fx[3] up to fy[3] in radians, with radii
// fx[2] across and fy[2] up. The exact end point is added last because the stepping can stop short
// of fy[3]. If fx[3] exceeds fy[3], only the centre and the end point are written.
void pie(const DeviceParameterBlock& b, CgmElement& e) {
    const float step = ArcChordStep(b.fx[2]);
    scaled(e, b.fx[1], b.fy[1]);
    // Caps the arc at 100000 points, so a zero or tiny step from ArcChordStep cannot loop forever.
    int guard = 0;
    for (float a = b.fx[3]; a <= b.fy[3] && guard < 100000; a += step, ++guard)
        scaled(e, b.fx[1] + std::cos(a) * b.fx[2], b.fy[1] + std::sin(a) * b.fy[2]);
    scaled(e, b.fx[1] + std::cos(b.fy[3]) * b.fx[2], b.fy[1] + std::sin(b.fy[3]) * b.fy[2]);
}

// Each triangle as an interpolated interior polygon; the vertices come in
// VDC units.
int writeTriangles(const int* x, const int* y, const int* colours, const int* list, int,
                   int count) {
    // The points are already in VDC, so they pass straight to CgmGradientTriangles, which sends
    // each element through emit.
    CgmGradientTriangles(x, y, colours, list, count, emit);
    return 0;
}

// All per-file state lives in s_. The one instance in CgmDriver is static, so this state persists
// from one file to the next.
class CgmFileDriver final : public HardcopyDriver {
  public:
    CgmFileDriver() : HardcopyDriver(hc::CgmDriverNumber) {}

  protected:
    // The hook defaults run first, then the fixed text and colour settings, then CgmDescribeDevice
    // fills in the remaining capabilities.
    void initialise(DeviceParameterBlock&) override {
        if (cgmDriverHooks().applyDefaults) cgmDriverHooks().applyDefaults();
        DeviceInfo& info = hardcopyDeviceInfo();
        info.hardcopyTextLayout = 1;
        info.hardcopyTextBox = 1;
        info.hardcopyColourCount = 256;
        CgmDescribeDevice(info);
    }
    void begin(DeviceParameterBlock& b) override;
    void end() override {
        // A page nothing was drawn on is never ended by a page end: its
        // picture is closed here, so that every file holds whole pictures.
        endPicture();
        // Written after the last picture and before the close hook, so a file is finished even
        // when no page end came.
        emit(CgmElement(0, 2));
        if (cgmDriverHooks().close) cgmDriverHooks().close();
    }

    // The line colour goes out first, and only if it has changed; the line itself is one element
    // with its start and end points.
    void line(const DeviceParameterBlock& b) override {
        lineColour();
        CgmElement e(4, 1);
        emit(scaled(scaled(e, b.fx[1], b.fy[1]), b.fx[2], b.fy[2]));
    }
    void point(const DeviceParameterBlock& b) override {
        lineColour();
        CgmElement e(4, 1);
        // The same two-point element, with the start point repeated.
        emit(scaled(scaled(e, b.fx[1], b.fy[1]), b.fx[1], b.fy[1]));
    }
    void polyline(const DeviceParameterBlock& b) override {
        lineColour();
        CgmElement e(4, 1);
        emit(bufferPoints(e, b.count));
    }
    void text(DeviceParameterBlock& b) override;
    // If the request image cannot be loaded, nothing is written and the page stays as it was. The
    // cell array gets the page rotation and three corners of the clip area in VDC.
    void image(DeviceParameterBlock&) override {
        ImagePixelArray picture;
        if (!LoadRequestImage(picture)) return;
        hardcopyDeviceState().pageDirty = true;
        const GraphicsState& g = graphicsState();
        emit(CgmCellArray(picture, g.pageRotation, toVdc(g.clipX1, g.clipY2), toVdc(g.clipX2, g.clipY1),
                          toVdc(g.clipX2, g.clipY2)));
    }
    void gradient() override {
        const GraphicsState& g = graphicsState();
        const win::POINT low = toVdc(g.clipX1, g.clipY1), high = toVdc(g.clipX2, g.clipY2);
        // Gives the clip rectangle's corners in VDC, toVdc for any further points, and
        // writeTriangles as the sink for each triangle.
        PrepareGradientPolygon(2, toVdc, low.x, low.y, high.x, high.y, nullptr, writeTriangles);
    }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;

    // Since endPicture clears pictureOpen, a later end() after this writes no second picture end.
    void endPage(const DeviceParameterBlock&) override { endPicture(); }
    // Nothing is written here: the components are stored after colour handling, and each
    // cached-colour call writes them when something is drawn.
    void colour() override {
        CurrentColourComponents(s_.red, s_.green, s_.blue);
        ApplyColourHandling(s_.settings.colourHandling, s_.red, s_.green, s_.blue);
    }
    void font() override;
    void direction() override;
    // Not cached: every call writes the clip indicator and then the rectangle, from the lower
    // corner to the upper corner.
    void clip() override {
        const GraphicsState& g = graphicsState();
        emit(CgmElement(3, 6).int16(1));
        CgmElement e(3, 5);
        emit(scaled(scaled(e, g.clipX1, g.clipY1), g.clipX2, g.clipY2));
    }
    void lineStyle() override {
        emit(CgmElement(5, 2).int16(CgmLineType(graphicsState().lineStyle)));
    }
    // The width is written on every call, without a cache, after the current options have been
    // fetched.
    void lineWidth() override {
        takeLineOptions();
        emit(CgmElement(5, 3).int16(lineWidthVdc()));
    }
    void lineJoin() override {
        takeLineOptions();
        // Written only when the option differs from the last one sent; the value sent is the
        // option plus 2.
        if (s_.settings.lineJoinOption == s_.cache.lineJoin) return;
        s_.cache.lineJoin = s_.settings.lineJoinOption;
        emit(CgmElement(5, 38).int16(s_.cache.lineJoin + 2));
    }
    void lineCap() override {
        takeLineOptions();
        if (s_.settings.lineCapOption == s_.cache.lineCap) return;
        s_.cache.lineCap = s_.settings.lineCapOption;
        // Like lineJoin, with the option plus 2 and a trailing 1.
        emit(CgmElement(5, 37).int16(s_.cache.lineCap + 2).int16(1));
    }

  private:
    struct State {
        int red = 0, green = 0, blue = 0;
        AttributeCache cache;
        // Set by begin through CgmVdcExtentOf and used both for the scales and for converting line
        // widths.
        int vdcWidth = 0, vdcHeight = 0;
        CgmSettings settings;
        bool pictureOpen = false;  // the header's picture not yet ended
    };
    // Safe to call more than once: only the first call after begin writes the picture end.
    void endPicture() {
        if (!s_.pictureOpen) return;
        s_.pictureOpen = false;
        emit(CgmElement(0, 5));
    }
    // Writes the colour element only when the packed value differs from the cached one, then
    // remembers it.
    void cacheColour(int& cached, int cls, int id, int r, int g, int b) {
        const int p = packed(r, g, b);
        if (p == cached) return;
        cached = p;
        emitColour(cls, id, r, g, b);
    }
    void lineColour() { cacheColour(s_.cache.lineColour, 5, 4, s_.red, s_.green, s_.blue); }
    // The lines' width, join and cap as asked now: they change while the
    // output runs, its page does not.
    void takeLineOptions() {
        const CgmDriverHooks& h = cgmDriverHooks();
        // Without a settings hook, the line options stay as begin last set them.
        if (!h.settings) return;
        const CgmSettings now = h.settings();
        s_.settings.lineWidthOption = now.lineWidthOption;
        s_.settings.lineJoinOption = now.lineJoinOption;
        s_.settings.lineCapOption = now.lineCapOption;
    }
    // Converts tenths of a point to VDC units relative to the page width; see CgmLineWidthVdc.
    int lineWidthVdc() const {
        return CgmLineWidthVdc(s_.vdcWidth, s_.settings.pageWidth, s_.settings.lineWidthOption);
    }
    void outlineEdge();
    State s_;
};

// A positive b.value starts a new file; any other value only recomputes the scales from the
// current VDC extent. If the file fails to open, outputOff is called and the scales are left as
// they were.
void CgmFileDriver::begin(DeviceParameterBlock& b) {
    CgmDriverHooks& h = cgmDriverHooks();
    if (b.value > 0) {
        s_.settings = h.settings ? h.settings() : CgmSettings{};
        if (!h.open || !h.open(deviceTextBuffer().trimmed())) {
            if (h.outputOff) h.outputOff();
            return;
        }
        // The fixed title is used when pixX[1] is 0 or the settings give no title.
        const std::string title = b.pixX[1] == 0 || s_.settings.title.empty()
                                      ? std::string("ZAZ CGM File")
                                      : s_.settings.title;
        CgmVdcExtentOf(s_.settings.pageWidth, s_.settings.pageHeight, s_.settings.resolutionX,
                       s_.settings.resolutionY, s_.vdcWidth, s_.vdcHeight);
        // The header goes through the write hook directly, not through emit.
        CgmWriter w([&h](std::string_view bytes) { h.write(bytes); });
        w.metafileHeader(title, s_.settings.fontListKind, s_.vdcWidth, s_.vdcHeight);
        // The header leaves its picture open; endPicture or end closes it.
        s_.pictureOpen = true;
        // A new file has no attributes in force, so every cached value must be sent again.
        s_.cache = AttributeCache{};
    }
    GraphicsState& g = graphicsState();
    // A zero plot extent keeps the previous scale, which avoids dividing by zero.
    if (g.plotExtentX != 0) g.hardcopyScaleX = static_cast<float>(s_.vdcWidth) / g.plotExtentX;
    if (g.plotExtentY != 0) g.hardcopyScaleY = static_cast<float>(s_.vdcHeight) / g.plotExtentY;
    SetRotatedHardcopyScales();
}

// Switches on the element that fill switches off again after the outline. Edge colour, type and
// width are each written only on change. The width cache compares the option in tenths, not the
// VDC width.
void CgmFileDriver::outlineEdge() {
    const GraphicsState& g = graphicsState();
    emit(CgmElement(5, 30).int16(1));
    cacheColour(s_.cache.edgeColour, 5, 29, s_.red, s_.green, s_.blue);
    if (g.lineStyle != s_.cache.edgeType) {
        s_.cache.edgeType = g.lineStyle;
        emit(CgmElement(5, 27).int16(CgmLineType(g.lineStyle)));
    }
    if (s_.settings.lineWidthOption != s_.cache.edgeWidth) {
        s_.cache.edgeWidth = s_.settings.lineWidthOption;
        emit(CgmElement(5, 28).int16(lineWidthVdc()));
    }
}

void CgmFileDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    // Styles below 3 draw only request 5, as an outline; at those styles every other fill request
    // writes nothing.
    if (g.fillStyle < 3 && request != 5) return;
    const bool outline = request == 5 && g.fillStyle < 3;
    // Beyond the 16-bit words an ellipse would wrap round. An outline
    // reaching past the area goes as cut lines too: readers draw it unclipped.
    const bool beyond = EllipseBeyond(request, b, kLargestWord);
    // An outline that is too large or leaves the area writes nothing and reports -1 in b.value.
    if (outline && (beyond || !EllipseInsideArea(b))) {
        b.value = -1;
        return;
    }
    int r = s_.red, gr = s_.green, bl = s_.blue;
    // Style 3 averages the previous and current colours, with integer division. For example,
    // (0,0,255) and (255,255,255) give (127,127,255).
    if (g.fillStyle == 3) {
        int pr = 0, pg = 0, pb = 0;
        PreviousColourComponents(pr, pg, pb);
        ApplyColourHandling(s_.settings.colourHandling, pr, pg, pb);
        r = (pr + r) / 2;
        gr = (pg + gr) / 2;
        bl = (pb + bl) / 2;
    }
    cacheColour(s_.cache.fillColour, 5, 23, r, gr, bl);
    if (outline) outlineEdge();
    // Interior style 4 for an outline, 1 for a fill.
    emit(CgmElement(5, 22).int16(outline ? 4 : 1));
    // A shape beyond the 16-bit range goes to the default branch, where AreaClippedShape turns it
    // into a polygon.
    switch (beyond ? 15 : request) {
        case 5: {
            // Centre, then one point at fx[2] across and one at fy[2] up, which defines both
            // radii.
            CgmElement e(4, 17);
            scaled(e, b.fx[1], b.fy[1]);
            scaled(e, b.fx[1] + b.fx[2], b.fy[1]);
            scaled(e, b.fx[1], b.fy[1] + b.fy[2]);
            emit(e);
            if (outline) emit(CgmElement(5, 30).int16(0));
            break;
        }
        case 9: {
            CgmElement e(4, 11);
            // The rectangle is clamped to the clip area before conversion.
            scaled(e, std::max(g.clipX1, b.fx[1]), std::max(g.clipY1, b.fy[1]));
            scaled(e, std::min(g.clipX2, b.fx[2]), std::min(g.clipY2, b.fy[2]));
            emit(e);
            break;
        }
        case 13: {
            CgmElement e(4, 7);
            pie(b, e);
            emit(e);
            break;
        }
        default: {  // 7, 11, 15 and what lies beyond the words
            const DevicePointArrays corners = AreaClippedShape(request, b);
            // An empty clipped shape writes no polygon, although the colour and interior style
            // have already been sent.
            if (corners.x.empty()) break;
            CgmElement e(4, 7);
            for (std::size_t i = 0; i < corners.x.size(); ++i)
                scaled(e, corners.x[i], corners.y[i]);
            emit(e);
        }
    }
}

void CgmFileDriver::font() {
    const GraphicsState& g = graphicsState();
    // For example, kind 1 and style 2 give 4 + 2 - 3 = 3, an index into the header's font list.
    const int index = g.effectiveFontKind * 4 + (g.fontStyle % 4) - 3;
    if (index != s_.cache.font) {
        s_.cache.font = index;
        emit(CgmElement(5, 10).int16(index));
    }
    // The fraction is of the graphics area's height, as in the other
    // drivers (the character scale words are the screen's, and lag a
    // request behind on hardcopy).
    const int height =
        base::wholeCoordinate(g.charHeightFraction * g.rotDevSpanY * 0.55f * g.rotHardcopyScaleY);
    // For example, fraction 0.02, span 1000 and scale 8 give 0.02 × 1000 × 0.55 × 8 = 88.
    if (height != s_.cache.charHeight) {
        s_.cache.charHeight = height;
        emit(CgmElement(5, 15).int16(height));
    }
}

void CgmFileDriver::direction() {
    const GraphicsState& g = graphicsState();
    // Not cached. The up vector uses 1.2 times the base length t, and both vectors follow the
    // direction sine and cosine.
    const float t = g.hardcopyScaleX * g.charWidthFraction * g.rotDevSpanX;
    const float sv = t * 1.2f;
    emit(CgmElement(5, 16)
             .int16(-base::wholeCoordinate(g.dirSinOverA * sv))
             .int16(base::wholeCoordinate(g.dirCos * sv))
             .int16(base::wholeCoordinate(g.dirCos * t))
             .int16(base::wholeCoordinate(g.dirSinA * t)));
}

void CgmFileDriver::text(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const std::string_view chars = RequestText(b.pixX[1]);
    const bool opaque = OpaqueRequestText();
    // Opaque text turns transparency off and sets the auxiliary colour to the previous colour; the
    // final step turns transparency back on.
    if (opaque) {
        emit(CgmElement(3, 4).int16(0));
        int r = 0, gr = 0, bl = 0;
        PreviousColourComponents(r, gr, bl);
        ApplyColourHandling(s_.settings.colourHandling, r, gr, bl);
        cacheColour(s_.cache.auxColour, 3, 3, r, gr, bl);
    }
    cacheColour(s_.cache.textColour, 5, 14, s_.red, s_.green, s_.blue);
    // textMode 1 always aligns left; otherwise justification 0, 1 and 2 become alignments 1, 2 and
    // 3.
    const int h = g.textMode == 1 ? 1 : g.textJustification + 1;
    if (h != s_.cache.hAlign) {
        s_.cache.hAlign = h;
        emit(CgmElement(5, 18).int16(h).int16(5).fixedReal(0).fixedReal(0));
    }
    // The start is moved by 0.38 of the height vector, and ex, ey apply the same offset to the end
    // point.
    float x = b.fx[1] + 0.38f * g.heightX;
    float y = b.fy[1] - 0.38f * g.heightY;
    const float ex = x - b.fx[1] + b.fx[3], ey = y - b.fy[1] + b.fy[3];
    if (g.textMode == 1) {
        CgmElement e(4, 4);
        emit(scaled(e, x, y).int16(1).string(chars));
    } else {
        // Centred text anchors at the midpoint of start and end, right-justified text at the end.
        if (g.textJustification == 1) {
            x = (x + ex) / 2;
            y = (y + ey) / 2;
        } else if (g.textJustification == 2) {
            x = ex;
            y = ey;
        }
        const float dx = b.fx[3] - b.fx[1], dy = b.fy[3] - b.fy[1];
        CgmElement e(4, 5);
        // The width is the scaled distance from start to end, and the height is 1.25 times the
        // last character height sent.
        e.int16(base::wholeCoordinate(std::sqrt(dx * dx + dy * dy) * g.rotHardcopyScaleX))
            .int16(base::wholeCoordinate(static_cast<float>(s_.cache.charHeight) * 1.25f));
        emit(scaled(e, x, y).int16(1).string(chars));
    }
    if (opaque) emit(CgmElement(3, 4).int16(1));
}

}  // namespace

CgmDriverHooks& cgmDriverHooks() {
    // A single static instance shared by the driver and by any binding that fills it.
    static CgmDriverHooks hooks;
    return hooks;
}

void CgmDriver(DeviceRequest request) {
    static CgmFileDriver driver;
    driver.request(request);
}

// A driver of its own: the file is opened with the C library and the
// settings are the driver's defaults.
void BindCgmDriverStandalone() {
    // Static, so the open, write and close lambdas share it without captures; the deleter closes a
    // file still open at program exit.
    static std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    CgmDriverHooks& h = cgmDriverHooks();
    // Clears every hook first, so applyDefaults and outputOff stay empty under this binding.
    h = CgmDriverHooks{};
    h.settings = [] { return CgmSettings{}; };
    h.open = [](std::string_view name) {
        // reset closes any file left open before the new one is assigned.
        file.reset(std::fopen(base::systemPath(name, base::NameUse::Write).c_str(), "wb"));
        if (!file) ReportLibraryError(1, "YYPROU");
        return file != nullptr;
    };
    h.write = [](std::string_view bytes) {
        if (file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            ReportLibraryError(2, "YYPROU");
    };
    h.close = [] {
        // release hands the file to fclose, so the deleter does not close it a second time.
        if (file && std::fclose(file.release()) != 0) ReportLibraryError(2, "YYPROU");
    };
}

}  // namespace tk
