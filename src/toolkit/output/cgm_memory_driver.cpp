/*
 * A CGM driver that hands encoded elements to YYGCGM1 instead of a file. MemoryCgmDriver maps each
 * device request number to a helper that builds CGM elements and emits their bytes. Attribute
 * elements such as colours, font, character height, alignment, edge type and edge width are
 * written only when they differ from a per-slot cache. The cache is picked by the graphics state's
 * target id. One static state holds the colour components set by requests 3 and 35, which later
 * drawing requests use, and the page aspect that request 39 records for ellipses.
 */
#include "toolkit/output/cgm_memory_driver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/whole_coordinate.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/ellipse.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/cgm_encoding.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/image_requests.h"
#include "toolkit/output/metafile_slots.h"

namespace tk {
namespace {

// The last attribute values written for one slot; -1 stands for nothing written yet, so the first
// use always emits. Colour fields hold the packed r + 256·g + 65536·b.
struct SlotCache {
    int lineColour = -1, textColour = -1, fillColour = -1, edgeColour = -1, auxColour = -1;
    int font = -1, charHeight = -1, hAlign = -1, edgeWidth = -1, edgeType = -1;
};

struct MemoryCgmState {
    // One cache per slot number 1 to 20; aspect is page width over page height and stays 1 until a
    // header is written.
    std::array<SlotCache, 20> caches;
    int red = 0, green = 0, blue = 0;
    float aspect = 1;
};

MemoryCgmState& state() {
    static MemoryCgmState s;
    return s;
}

int slotNumber() {
    return graphicsState().targetId;
}

SlotCache& cache() {
    // A target id outside 1..20 shares the cache at the nearer end: 0 uses caches[0] and 25 uses
    // caches[19].
    return state().caches[static_cast<std::size_t>(std::clamp(slotNumber(), 1, 20) - 1)];
}

void emit(const CgmElement& e) {
    const std::string bytes = e.encode();
    YYGCGM1(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

void cachedColour(int& cached, int cls, int id, int r, int g, int b) {
    // Components are packed to compare with the cache, e.g. 255, 128, 0 gives 255 + 32768 = 33023.
    const int p = r + 256 * g + 65536 * b;
    if (p == cached) return;
    cached = p;
    emit(CgmElement(cls, id).byte(r).byte(g).byte(b).byte(0));
}

void components(int colourNumber, int rgb, int& r, int& g, int& b) {
    // Colour mode 1 takes the components from the colour number, any other mode from the RGB
    // value.
    ColourNumberComponents(graphicsState().colourMode == 1 ? colourNumber : rgb, r, g, b);
}

void header() {
    MemoryCgmState& s = state();
    MetafileSlot& slot = metafileSlot(slotNumber());
    // The width-to-height ratio feeds ellipseHeight and pie; a page with zero height leaves it at
    // 1.
    s.aspect = slot.SlotPageHeight != 0 ? static_cast<float>(slot.SlotPageWidth) /
                                              static_cast<float>(slot.SlotPageHeight)
                                        : 1.0f;
    // The extent at 600 by 600 is stored back into the slot, where request 30 later reads
    // DrawableWidth for line widths.
    CgmVdcExtentOf(slot.SlotPageWidth, slot.SlotPageHeight, 600, 600, slot.DrawableWidth,
                   slot.DrawableHeight);
    CgmWriter w([](std::string_view bytes) {
        YYGCGM1(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                static_cast<int>(bytes.size()));
    });
    w.metafileHeader("ZAZ CGM File", 2, slot.DrawableWidth, slot.DrawableHeight);
}

void describe() {
    DeviceInfo& info = screenDeviceInfo();
    CgmDescribeDevice(info);
}

void lineColour() {
    MemoryCgmState& s = state();
    cachedColour(cache().lineColour, 5, 4, s.red, s.green, s.blue);
}

// The first COUNT points of P, truncated.
CgmElement& points(CgmElement& e, const DevicePointArrays& p, std::size_t count) {
    // Only as many points as both arrays hold are written, so a count past the buffer is cut
    // short.
    const std::size_t n = std::min({count, p.x.size(), p.y.size()});
    for (std::size_t i = 0; i < n; ++i)
        e.point(base::wholeCoordinate(p.x[i]), base::wholeCoordinate(p.y[i]));
    return e;
}

CgmElement& pointBuffer(CgmElement& e, int count) {
    return points(e, devicePointArrays(), static_cast<std::size_t>(std::max(count, 0)));
}

// The second conjugate diameter of an ellipse, from the device radii and
// the slot's page aspect.
int ellipseHeight(const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const float den = g.plotExtentX * g.areaSpanX;
    // Worked case: radius fx[2] = 100, fx[3] = 1 and slot aspect 1.5, with equal extents and
    // spans, gives 150. A zero denominator gives 0.
    return den != 0 ? base::wholeCoordinate(b.fx[3] * b.fx[2] * state().aspect * g.plotExtentY *
                                            g.areaSpanY / den)
                    : 0;
}

void ellipse(const DeviceParameterBlock& b) {
    // ELLIPSE takes the centre and the ends of two conjugate diameters, one horizontal by pixX[2]
    // and one vertical by the slot-scaled height.
    emit(CgmElement(4, 17)
             .point(b.pixX[1], b.pixY[1])
             .point(b.pixX[1] + b.pixX[2], b.pixY[1])
             .point(b.pixX[1], b.pixY[1] + ellipseHeight(b)));
}

// The block of an ellipse with the height the slot gives it.
DeviceParameterBlock slotEllipse(const DeviceParameterBlock& b) {
    // A copy, so the caller's block is unchanged; only fy[2] is replaced for the range test and
    // the clipping.
    DeviceParameterBlock drawn = b;
    drawn.fy[2] = static_cast<float>(ellipseHeight(b));
    return drawn;
}

// An outline beyond the 16-bit words would wrap round: the pieces of its
// curve inside the graphics area go as lines.
void cutCurve(const DeviceParameterBlock& b) {
    lineColour();
    for (const DevicePointArrays& piece : AreaClippedCurve(b)) {
        CgmElement e(4, 1);
        emit(points(e, piece, piece.x.size()));
    }
}

void outlineEllipse(const DeviceParameterBlock& b) {
    if (const DeviceParameterBlock drawn = slotEllipse(b);
        !DeviceEllipseWithin(drawn, kLargestWord))
        return cutCurve(drawn);
    MemoryCgmState& s = state();
    SlotCache& c = cache();
    const GraphicsState& g = graphicsState();
    // Edge visibility is turned on and interior style 4 (empty) is set, so only the outline shows;
    // visibility is turned off again afterwards for later fills.
    emit(CgmElement(5, 30).int16(1));
    cachedColour(c.edgeColour, 5, 29, s.red, s.green, s.blue);
    if (g.lineStyle != c.edgeType) {
        c.edgeType = g.lineStyle;
        emit(CgmElement(5, 27).int16(CgmLineType(g.lineStyle)));
    }
    if (g.lineWidthScreen != c.edgeWidth) {
        c.edgeWidth = g.lineWidthScreen;
        // Edge width is four times the screen line width, e.g. 2 gives 8.
        emit(CgmElement(5, 28).int16(4 * g.lineWidthScreen));
    }
    emit(CgmElement(5, 22).int16(4));
    ellipse(b);
    emit(CgmElement(5, 30).int16(0));
}

// The corners of the filled ellipse (5) or sector (13) of the block cut to
// the graphics area, into E; false when nothing of it is inside.
bool cutShape(DeviceRequest request, const DeviceParameterBlock& b, CgmElement& e) {
    const DevicePointArrays corners = AreaClippedShape(request, b);
    points(e, corners, corners.x.size());
    return !corners.x.empty();
}

// An ellipse beyond the 16-bit words would wrap round: its area goes as
// the polygon cut to the graphics area.
void filledEllipse(const DeviceParameterBlock& b) {
    const DeviceParameterBlock drawn = slotEllipse(b);
    // ellipse recomputes the same slot height from b, so the shape matches the one just tested.
    if (DeviceEllipseWithin(drawn, kLargestWord)) return ellipse(b);
    CgmElement poly(4, 7);
    // Nothing is emitted when no part of the ellipse lies inside the area.
    if (cutShape(5, drawn, poly)) emit(poly);
}

void pie(DeviceParameterBlock& b, CgmElement& e) {
    const GraphicsState& g = graphicsState();
    const float aspect = g.aspectRatio != 0 ? g.aspectRatio : 1.32f;
    // This changes the caller's block in place. For example, fy[2] = 132 with aspect ratio 1.32
    // and slot aspect 1 becomes 100; a zero aspect ratio is taken as 1.32.
    b.fy[2] = b.fy[2] / aspect * state().aspect;
    // Beyond the 16-bit words the sector would wrap round, as above.
    if (!DeviceEllipseWithin(b, kLargestWord)) {
        // The clipped sector corners replace the arc; e stays empty when nothing is inside, and
        // filled then writes nothing.
        cutShape(13, b, e);
        return;
    }
    const float step = ArcChordStep(b.fx[2]);
    e.point(b.pixX[1], b.pixY[1]);
    int guard = 0;
    // The polygon runs from the centre along chords from start angle fx[3] towards fy[3]. The
    // guard stops the loop after 100000 points when the step is zero or tiny.
    for (float a = b.fx[3]; a <= b.fy[3] && guard < 100000; a += step, ++guard)
        e.point(base::wholeCoordinate(std::cos(a) * b.fx[2] + b.fx[1]),
                base::wholeCoordinate(b.fy[2] * std::sin(a) + b.fy[1]));
    // The exact end point is added, so the last chord ends at fy[3] even when the step overshoots
    // it.
    e.point(base::wholeCoordinate(std::cos(b.fy[3]) * b.fx[2] + b.fx[1]),
            base::wholeCoordinate(b.fy[2] * std::sin(b.fy[3]) + b.fy[1]));
}

void filled(DeviceParameterBlock& b, DeviceRequest request) {
    MemoryCgmState& s = state();
    const GraphicsState& g = graphicsState();
    int r = s.red, gr = s.green, bl = s.blue;
    if (g.fillStyle == 3) {
        int pr = 0, pg = 0, pb = 0;
        components(g.previousColourNumber, g.previousRgb, pr, pg, pb);
        // Fill style 3 averages each component with the previous colour using integer division,
        // e.g. 200 and 100 give 150.
        r = (pr + r) / 2, gr = (pg + gr) / 2, bl = (pb + bl) / 2;
    }
    cachedColour(cache().fillColour, 5, 23, r, gr, bl);
    emit(CgmElement(5, 22).int16(1));
    // Odd requests 5 to 15 give kinds 0 to 5: 5→0, 7→1, 9→2, 11→3, 13→4, 15→5.
    const int kind = (request - 5) / 2;  // 0 ellipse, 1 quadrilateral, 2 rectangle, ...
    CgmElement poly(4, 7);
    switch (kind) {
        case 0:
            return filledEllipse(b);
        case 2:
            // The rectangle is cut to the device area by taking the larger lower corner and the
            // smaller upper corner.
            emit(CgmElement(4, 11)
                     .point(std::max(g.devIX1, b.pixX[1]), std::max(g.devIY1, b.pixY[1]))
                     .point(std::min(g.devIX2, b.pixX[2]), std::min(g.devIY2, b.pixY[2])));
            return;
        case 4:
            pie(b, poly);
            break;
        default:  // 7, 11 and 15
            if (!cutShape(request, b, poly)) return;
    }
    if (!poly.parameters().empty()) emit(poly);
}

void selectFont() {
    SlotCache& c = cache();
    const GraphicsState& g = graphicsState();
    // FONT INDEX from kind and style, e.g. kind 1 with style 2 gives 4 + 2 - 3 = 3.
    const int index = g.effectiveFontKind * 4 + (g.fontStyle % 4) - 3;
    if (index != c.font) {
        c.font = index;
        emit(CgmElement(5, 10).int16(index));
    }
    const int height = base::wholeCoordinate(g.charHeightFraction * 0.55f * g.charScaleY);
    if (height != c.charHeight) {
        c.charHeight = height;
        emit(CgmElement(5, 15).int16(height));
    }
}

void text(const DeviceParameterBlock& b) {
    MemoryCgmState& s = state();
    SlotCache& c = cache();
    const GraphicsState& g = graphicsState();
    // The character count comes from pixX[1], limited to 0..kDeviceTextLimit.
    const int count = std::clamp(b.pixX[1], 0, kDeviceTextLimit);
    const std::string_view chars(deviceTextBuffer().data(), static_cast<std::size_t>(count));
    const bool opaque = OpaqueRequestText();
    if (opaque) {
        // For opaque text, transparency is switched off and the auxiliary colour is set to the
        // previous colour; transparency is switched back on after the text.
        emit(CgmElement(3, 4).int16(0));
        int r = 0, gr = 0, bl = 0;
        components(g.previousColourNumber, g.previousRgb, r, gr, bl);
        cachedColour(c.auxColour, 3, 3, r, gr, bl);
    }
    cachedColour(c.textColour, 5, 14, s.red, s.green, s.blue);
    // Text mode 1 is always left aligned; otherwise justification 0, 1 and 2 give horizontal
    // alignments 1, 2 and 3.
    const int h = g.textMode == 1 ? 1 : g.textJustification + 1;
    if (h != c.hAlign) {
        c.hAlign = h;
        emit(CgmElement(5, 18).int16(h).int16(5).fixedReal(0).fixedReal(0));
    }
    float x = b.fx[1] + 0.38f * g.heightX, y = b.fy[1] - 0.38f * g.heightY;
    // The anchor is moved by 0.38 of the character height vector; (ex, ey) is the end point fx[3],
    // fy[3] moved by the same offset.
    const float ex = x - b.fx[1] + b.fx[3], ey = y - b.fy[1] + b.fy[3];
    if (g.textMode == 1) {
        emit(CgmElement(4, 4)
                 .point(base::wholeCoordinate(x), base::wholeCoordinate(y))
                 .int16(1)
                 .string(chars));
    } else {
        if (g.textJustification == 1)
            x = (x + ex) / 2, y = (y + ey) / 2;
        else if (g.textJustification == 2)
            x = ex, y = ey;
        const float dx = b.fx[3] - b.fx[1], dy = b.fy[3] - b.fy[1];
        // RESTRICTED TEXT fits the string into a box whose width is the start-to-end distance
        // (e.g. 0 to 300 gives 300) and whose height is 1.25 times the cached character height.
        emit(CgmElement(4, 5)
                 .int16(base::wholeCoordinate(std::sqrt(dx * dx + dy * dy)))
                 .int16(base::wholeCoordinate(static_cast<float>(c.charHeight) * 1.25f))
                 .point(base::wholeCoordinate(x), base::wholeCoordinate(y))
                 .int16(1)
                 .string(chars));
    }
    if (opaque) emit(CgmElement(3, 4).int16(1));
}

// Adapts the gradient callback to emit; the unnamed count argument is ignored.
int triangles(const int* x, const int* y, const int* colours, const int* list, int, int count) {
    CgmGradientTriangles(x, y, colours, list, count, emit);
    return 0;
}

void gradient() {
    const DevicePointArrays& a = devicePointArrays();
    GradientPolygon& polygon = gradientPolygon();
    const int n =
        std::min({polygon.vertexCount, static_cast<int>(a.x.size()), kMaxGradientVertices});
    // The count is limited by the point buffer and kMaxGradientVertices and written back, so the
    // preparation reads only filled vertices.
    polygon.vertexCount = n;
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        polygon.x[k] = base::wholeCoordinate(a.x[k]);
        polygon.y[k] = base::wholeCoordinate(a.y[k]);
    }
    const GraphicsState& g = graphicsState();
    GradientPolygonPrepare(2, g.devIX1, g.devIY1, g.devIX2, g.devIY2, nullptr, triangles);
}

}  // namespace

void ResetMemoryCgmDriver() {
    // Clears every slot cache, the colour and the aspect, so the next attributes are written
    // again.
    state() = MemoryCgmState{};
}

void MemoryCgmDriver(DeviceRequest request) {
    // Requests for a slot that is not a valid metafile slot are ignored.
    if (!validMetafileSlot(slotNumber())) return;
    DeviceParameterBlock& b = deviceBlock();
    MemoryCgmState& s = state();
    GraphicsState& g = graphicsState();
    switch (request) {
        case 1:
            describe();
            break;
        case 2:
        case 26:
            lineColour();
            // Request 2 draws from point 1 to point 2; request 26 draws a zero-length line at
            // point 1.
            emit(CgmElement(4, 1)
                     .point(b.pixX[1], b.pixY[1])
                     .point(request == 2 ? b.pixX[2] : b.pixX[1],
                            request == 2 ? b.pixY[2] : b.pixY[1]));
            break;
        case 32: {
            lineColour();
            CgmElement e(4, 1);
            emit(pointBuffer(e, b.count));
            break;
        }
        case 3:
        case 35:
            components(g.colourNumber, g.rgb, s.red, s.green, s.blue);
            break;
        case 4:
            outlineEllipse(b);
            break;
        case 18:
            cache() = SlotCache{};
            break;
        case 19:
            // END PICTURE, then END METAFILE.
            emit(CgmElement(0, 5));
            emit(CgmElement(0, 2));
            break;
        case 21:
            selectFont();
            break;
        case 22:
            text(b);
            break;
        case 24:
            // Clipping is turned on, with the device area as the clip rectangle.
            emit(CgmElement(3, 6).int16(1));
            emit(CgmElement(3, 5).point(g.devIX1, g.devIY1).point(g.devIX2, g.devIY2));
            break;
        case 29:
            emit(CgmElement(5, 2).int16(CgmLineType(g.lineStyle)));
            break;
        case 30: {
            const MetafileSlot& slot = metafileSlot(slotNumber());
            const int page = slot.SlotPageWidth * 10;
            // Worked case: DrawableWidth 8500, width 10 and page width 612 give 85000 / 6120 = 13;
            // a page of width 0 gives 0.
            emit(CgmElement(5, 3).int16(page != 0 ? slot.DrawableWidth * g.lineWidthScreen / page
                                                  : 0));
            break;
        }
        case 31:
            b.pixX[1] = -1;
            break;
        case 33: {
            const float t = g.charWidthFraction * g.charScaleX, sv = t * 1.2f;
            // CHARACTER ORIENTATION: the up vector is 1.2 times as long as the base vector, and
            // both follow the text direction.
            emit(CgmElement(5, 16)
                     .int16(-base::wholeCoordinate(g.dirSinOverA * sv))
                     .int16(base::wholeCoordinate(g.dirCos * sv))
                     .int16(base::wholeCoordinate(g.dirCos * t))
                     .int16(base::wholeCoordinate(g.dirSinA * t)));
            break;
        }
        case 38: {
            ImagePixelArray image;
            if (!LoadRequestImage(image)) break;
            emit(CgmCellArray(image, g.pageRotation, {g.devIX1, g.devIY2}, {g.devIX2, g.devIY1},
                              {g.devIX2, g.devIY2}));
            break;
        }
        case 39:
            header();
            break;
        case 40:
            gradient();
            break;
        default:
            // Each even request from 6 to 16 is handled as the odd request below it, e.g. 6 as 5
            // and 12 as 11; other unlisted requests do nothing.
            if (request >= 5 && request <= 16) filled(b, request % 2 == 0 ? request - 1 : request);
    }
}

}  // namespace tk
