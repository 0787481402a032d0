#include "toolkit/output/dxf_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "base/whole_coordinate.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

constexpr const char* kCapabilities = "00000100000011000010000000010";

struct LineType {
    const char* name;
    const char* description;
    const char* elements;
    const char* total;
    std::array<const char*, 6> dashes;
};

const std::array<LineType, 7> kLineTypes = {{
    {"DOT", "..............................................", "2", "0.25", {"0", "-0.25"}},
    {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __  ", "2", "0.75", {"0.5", "-0.25"}},
    {"DASHDOT",
     "__ . __ . __ . __ . __ . __ . __ . __ . __ .  ",
     "4",
     "1",
     {"0.5", "-0.25", "0", "-0.25"}},
    {"DIVIDE",
     "__ . . __ . . __ . . __ . . __ . . __ . . __  ",
     "6",
     "1.25",
     {"0.5", "-0.25", "0", "-0.25", "0", "-0.25"}},
    {"CENTER",
     "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____",
     "4",
     "2",
     {"1.25", "-0.25", "0.25", "-0.25"}},
    {"HIDDEN", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", "2", "0.25", {"0.12", "-0.12"}},
    {"PHANTOM",
     "____ _ _ ____ _ _ ____ _ _ ____ _ _ ____ _ _ _",
     "6",
     "2.5",
     {"1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"}},
}};

// The colour indexes of colour depth 4.
constexpr int kSixteenColours[16] = {8, 1, 9, 2, 2, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8};

// A colour as a point of the hue, saturation and value cone, where the
// distance between two colours is measured.
struct ConePoint {
    float x = 0, y = 0, v = 0;
};

ConePoint coneOf(int rgb) {
    float h = 0, s = 0, v = 0;
    RgbToHsv(rgb, h, s, v);
    return {v * s * std::cos(h), v * s * std::sin(h), v};
}

float coneDistance(const ConePoint& a, const ConePoint& b) {
    return (a.v - b.v) * (a.v - b.v) + (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

struct DxfState {
    int colour = 7;      // the colour index of group 62
    int trueColour = 0;  // group 420 of colour depth 24
    // The index each colour of the drawing was given, and the colours each
    // index was given to: colours clearly apart on the screen keep indexes
    // of their own.
    std::map<int, int> indexOf;
    std::array<std::vector<ConePoint>, 256> holders;
};

// Colour 7 is the drawing's ink, which readers draw black on white paper;
// 255 is white in every reader.
constexpr int kInkIndex = 7, kWhiteIndex = 255;
constexpr int kWhite = 0xFFFFFF, kBlack = 0;

// The colour an index puts on white paper.
int paperColour(int index) {
    return index == kInkIndex ? kBlack : AciColourRgb(index);
}

// The index nearest to RGB in hue, saturation and value among those ALLOWED
// admits, each taken as the colour it puts on paper; an index of exactly that
// colour wins at once. 0 when none is admitted.
template <typename Allowed>
int nearestOf(int rgb, Allowed allowed) {
    const ConePoint c = coneOf(rgb);
    float best = 1.0e7f;
    int answer = 0;
    for (int k = 1; k <= 255; ++k) {
        if (!allowed(k)) continue;
        const int p = paperColour(k);
        if (p == rgb) return k;
        const float d = coneDistance(c, coneOf(p));
        if (d < best) {
            best = d;
            answer = k;
        }
    }
    return answer;
}

DxfState& dxf() {
    static DxfState s;
    return s;
}

int colourDepth() {
    return hardcopyOptions()[hc::ColourDepth];
}

float lineThickness() {
    return static_cast<float>(hardcopyOptions()[hc::LineWidthOption]) / 720.0f;
}

void lineTypeGroup() {
    const int style = graphicsState().lineStyle;
    if (style >= 1 && style <= 7)
        DxfWriteGroup("6", kLineTypes[static_cast<std::size_t>(style - 1)].name);
}

void initialiseDevice() {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    o[hc::PageOffsetX] = o[hc::PageOffsetY] = o[hc::Orientation] = 0;
    o[hc::PageWidth] = 756;
    o[hc::PageHeight] = 540;
    o[hc::FillPenSpacing] = 80;
    o[hc::ColourDepth] = 8;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.printCommandAllowed = 0;
    d.colourCount = d.colourLimit = 255;
    d.resolutionX = d.resolutionY = 90;
    DeviceInfo& info = hardcopyDeviceInfo();
    info.gradientFillAvailable = 0;
    info.trueColour = 1;
    info.textAngleCapability = 360;
    info.hardcopyTextLayout = 0;
    info.hardcopyTextBox = 1;
    info.lineStyleCount = 8;
    info.deviceTextThreshold = 0.222f;
    info.hardcopyColourCount = d.colourCount;
    info.capabilities.assign(kCapabilities);
    SetDefaultFileExtension(".dxf");
    d.activeDriver = hc::DxfDriverNumber;
}

void writeHeader() {
    const HardcopyOptions& o = hardcopyOptions();
    const float w = static_cast<float>(o[hc::PageWidth]) / 72.0f;
    const float h = static_cast<float>(o[hc::PageHeight]) / 72.0f;
    DxfWriteGroup("0", "SECTION");
    DxfWriteGroup("2", "HEADER");
    DxfWriteGroup("9", "$EXTMIN");
    DxfWriteGroup("10", "0.0");
    DxfWriteGroup("20", "0.0");
    DxfWriteGroup("9", "$EXTMAX");
    DxfWriteReal("10", w);
    DxfWriteReal("20", h);
    DxfWriteGroup("9", "$CECOLOR");
    DxfWriteGroup("62", "7");
    DxfWriteGroup("9", "$CELTYPE");
    DxfWriteGroup("6", "DASHDOT");
    DxfWriteGroup("9", "$VIEWCTR");
    DxfWriteReal("10", w * 0.5f);
    DxfWriteReal("20", h * 0.5f);
    DxfWriteGroup("9", "$LIMMIN");
    DxfWriteGroup("10", "0.0");
    DxfWriteGroup("20", "0.0");
    DxfWriteGroup("9", "$LIMMAX");
    DxfWriteReal("10", w);
    DxfWriteReal("20", h);
    DxfWriteGroup("0", "ENDSEC");
}

void writeTables() {
    DxfWriteGroup("0", "SECTION");
    DxfWriteGroup("2", "TABLES");
    DxfWriteGroup("0", "TABLE");
    DxfWriteGroup("2", "LTYPE");
    DxfWriteGroup("70", "9");
    for (const LineType& t : kLineTypes) {
        DxfWriteGroup("0", "LTYPE");
        DxfWriteGroup("2", t.name);
        DxfWriteGroup("70", "0");
        DxfWriteGroup("3", t.description);
        DxfWriteGroup("72", "65");
        DxfWriteGroup("73", t.elements);
        DxfWriteGroup("40", t.total);
        for (const char* dash : t.dashes)
            if (dash) DxfWriteGroup("49", dash);
    }
    DxfWriteGroup("0", "ENDTAB");
    for (auto [code, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"0", "TABLE"},
                                                                    {"2", "STYLE"},
                                                                    {"70", "1"},
                                                                    {"0", "STYLE"},
                                                                    {"2", "STANDARD"},
                                                                    {"70", "0"},
                                                                    {"40", "0"},
                                                                    {"41", "1"},
                                                                    {"50", "0"},
                                                                    {"71", "0"},
                                                                    {"42", "1"},
                                                                    {"3", "txt"},
                                                                    {"0", "ENDTAB"},
                                                                    {"0", "TABLE"},
                                                                    {"2", "LAYER"},
                                                                    {"70", "9"}})
        DxfWriteGroup(code, value);
    for (char layer = '1'; layer <= '9'; ++layer) {
        DxfWriteGroup("0", "LAYER");
        DxfWriteGroup("2", std::string_view(&layer, 1));
        DxfWriteGroup("70", "0");
        DxfWriteGroup("62", "7");
        DxfWriteGroup("6", "CONTINUOUS");
    }
    DxfWriteGroup("0", "ENDTAB");
    DxfWriteGroup("0", "ENDSEC");
    DxfWriteGroup("0", "SECTION");
    DxfWriteGroup("2", "ENTITIES");
}

void beginOutput() {
    DeviceParameterBlock& b = deviceBlock();
    GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    if (g.plotExtentX > 0)
        g.hardcopyScaleX = static_cast<float>(o[hc::PageWidth]) / (g.plotExtentX * 72.0f);
    if (g.plotExtentY > 0)
        g.hardcopyScaleY = static_cast<float>(o[hc::PageHeight]) / (g.plotExtentY * 72.0f);
    if (b.value <= 0 || !OpenPlotFileOrStop()) return;
    HardcopyDeviceState& d = hardcopyDeviceState();
    const int depth = colourDepth();
    d.colourCount = depth >= 8 ? 255 : depth == 4 ? 14 : 7;
    hardcopyDeviceInfo().trueColour = depth >= 8 ? 1 : 0;
    hardcopyDeviceInfo().hardcopyColourCount = d.colourCount;
    writeHeader();
    writeTables();
    dxf().indexOf.clear();
    for (std::vector<ConePoint>& h : dxf().holders)
        h.clear();
}

int hardcopyRgb() {
    const GraphicsState& g = graphicsState();
    if (g.colourMode != 1) return g.rgb;
    int rgb = 0;
    ColourNumberRgb(g.colourNumber, rgb);
    return rgb;
}

// Whether CANDIDATE lies nearer to RGB than every colour of the drawing
// that has INDEX.
bool nearerThanSharers(int rgb, int candidate, int index) {
    const ConePoint c = coneOf(rgb);
    const float d = coneDistance(c, coneOf(candidate));
    for (const ConePoint& other : dxf().holders[static_cast<std::size_t>(index)])
        if (coneDistance(c, other) <= d) return false;
    return true;
}

// The colour's index in this drawing: the nearest index. When other
// colours of the drawing have that index already, the nearest index still
// free is taken instead if it lies nearer to the colour than every one of
// them: colours that the screen shows clearly apart stay apart on paper,
// while the close steps of a colour ramp share their nearest index rather
// than stray to far ones. Ink and paper (7 and 255) go to the colours
// nearest to black and white and to no other.
int drawingIndex(int rgb) {
    DxfState& s = dxf();
    if (const auto found = s.indexOf.find(rgb); found != s.indexOf.end()) return found->second;
    const auto given = [&s](int k) { return !s.holders[static_cast<std::size_t>(k)].empty(); };
    int index = DxfColourIndex(rgb);
    if (index != kInkIndex && index != kWhiteIndex && given(index)) {
        const int free = nearestOf(
            rgb, [&given](int k) { return !given(k) && k != kInkIndex && k != kWhiteIndex; });
        if (free != 0 && nearerThanSharers(rgb, paperColour(free), index)) index = free;
    }
    s.holders[static_cast<std::size_t>(index)].push_back(coneOf(rgb));
    s.indexOf.emplace(rgb, index);
    return index;
}

// The index of a colour among the few colours of depths 3 and 4: the
// nearest of them on paper, whatever number the colour has; white stays
// white and black black.
int fewColoursIndex(int depth) {
    const int rgb = hardcopyRgb();
    if (rgb == kWhite) return kWhiteIndex;
    if (rgb == kBlack) return kInkIndex;
    if (depth == 4)
        return nearestOf(rgb, [](int k) {
            return std::find(std::begin(kSixteenColours), std::end(kSixteenColours), k) !=
                   std::end(kSixteenColours);
        });
    return nearestOf(rgb, [](int k) { return k >= 1 && k <= kInkIndex; });
}

// Depth 24 writes the true colour and, for readers that know none, the
// nearest index beside it.
void colourRequest() {
    DxfState& s = dxf();
    const int depth = colourDepth();
    if (depth == 8 || depth == 24) {
        s.colour = drawingIndex(hardcopyRgb());
        int r = 0, gr = 0, bl = 0;
        SplitRgbColour(hardcopyRgb(), &r, &gr, &bl);
        s.trueColour = r * 65536 + gr * 256 + bl;
    } else {
        s.colour = fewColoursIndex(depth);
    }
}

void lineRequest() {
    const DeviceParameterBlock& b = deviceBlock();
    DxfBeginEntity("LINE");
    if (graphicsState().lineFillHardcopy == 0) lineTypeGroup();
    DxfWriteReal("39", lineThickness());
    DxfWritePoint("10", "20", b.fx[1], b.fy[1]);
    DxfWritePoint("11", "21", b.fx[2], b.fy[2]);
}

void solid(const float (&x)[4], const float (&y)[4]) {
    DxfBeginEntity("SOLID");
    const char* codes[4][2] = {{"10", "20"}, {"11", "21"}, {"12", "22"}, {"13", "23"}};
    for (int k = 0; k < 4; ++k)
        DxfWritePoint(codes[k][0], codes[k][1], x[k], y[k]);
}

// The filled shape of request 7 or 11 cut to the graphics area, as SOLIDs
// fanned out from its first corner: a SOLID has at most four corners (the
// third and fourth written crosswise), and the cut shape, convex, may have
// more. A triangle or quadrilateral inside the area is one SOLID.
void cutSolids(DeviceRequest request, const DeviceParameterBlock& b) {
    const DevicePointArrays c = AreaClippedShape(request, b);
    const std::size_t n = c.x.size();
    for (std::size_t k = 1; k + 1 < n; k += 2) {
        const std::size_t third = k + 1, fourth = std::min(k + 2, n - 1);
        solid({c.x[0], c.x[k], c.x[fourth], c.x[third]}, {c.y[0], c.y[k], c.y[fourth], c.y[third]});
    }
}

void filledRequest(int request) {
    DeviceParameterBlock& b = deviceBlock();
    GraphicsState& g = graphicsState();
    const int f = g.fillStyle;
    if (request == 5 || request == 13 || request == 15 || f == 3) {
        const HardcopyOptions& o = hardcopyOptions();
        g.lineFillHardcopy = 2;
        float spacing = static_cast<float>(o[hc::FillPenSpacing]) / 100.0f * g.plotExtentY /
                        static_cast<float>(std::max(o[hc::PageHeight], 1));
        if (f == 3) spacing *= 2.0f;
        g.lineFillSpacing = hardcopyDeviceState().fillSpacing = spacing;
        if (f > 2) return;
        // A drawing has no clip path: a circle reaching past the graphics
        // area is left to the graphics layer, which draws it from cut lines.
        if (request == 5 && g.areaSpanX == g.areaSpanY && b.fx[3] == 1.0f &&
            EllipseInsideArea(b)) {
            DxfBeginEntity("CIRCLE");
            DxfWriteReal("39", lineThickness());
            DxfWritePoint("10", "20", b.fx[1], b.fy[1]);
            DxfWriteReal("40", g.hardcopyScaleX * b.fx[2]);
            return;
        }
        b.value = -1;
        return;
    }
    if (f != 4) return;
    if (request == 7 || request == 11) return cutSolids(request, b);
    if (request != 9) return;
    if (const std::optional<DeviceBox> box = AreaClippedRectangle(b))
        solid({box->x1, box->x1, box->x2, box->x2}, {box->y1, box->y2, box->y1, box->y2});
}

void textRequest() {
    const DeviceParameterBlock& b = deviceBlock();
    const GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    DxfBeginEntity("TEXT");
    const float pw = static_cast<float>(o[hc::PageWidth]),
                ph = static_cast<float>(o[hc::PageHeight]);
    const bool upright = g.pageRotation % 180 == 0;
    const float ex = g.plotExtentX * 72.0f, ey = g.plotExtentY * 72.0f;
    const float h = upright ? ph * g.charHeightFraction * g.rotDevSpanY / ey
                            : pw * g.charHeightFraction * g.rotDevSpanY / ex;
    const float w = upright ? pw * g.charWidthFraction * g.rotDevSpanX / ex
                            : ph * g.charWidthFraction * g.rotDevSpanX / ey;
    DxfWriteReal("40", h * (g.textMode == 0 ? 0.78f : 0.63f));
    DxfWriteReal("41", h != 0 ? w * g.pageAspect / h : 0.0f);
    DxfWriteInteger("50", base::wholeCoordinate(g.deviceTextAngle));
    DxfWriteGroup("1", RequestText(b.pixX[1]));
    DxfWriteGroup("7", "STANDARD");
    const float x = b.fx[1] + 0.22f * g.heightX, y = b.fy[1] - 0.22f * g.heightY;
    if (g.textStacking == 0) {
        DxfWriteGroup("72", "0");
        DxfWritePoint("10", "20", x, y);
        return;
    }
    DxfWriteGroup("72", "1");
    DxfWritePoint("10", "20", x, y);
    DxfWritePoint("11", "21", x + 0.5f * b.fx[2] * g.dirCos, y + 0.5f * b.fx[2] * g.dirSinA);
}

void polylineRequest() {
    const DeviceParameterBlock& b = deviceBlock();
    const DevicePointArrays& p = devicePointArrays();
    DxfBeginEntity("POLYLINE");
    lineTypeGroup();
    DxfWriteReal("39", lineThickness());
    DxfWriteGroup("66", "1");
    DxfWriteGroup("70", "0");
    const int n = BufferPointCount(b.count);
    for (int i = 0; i < n; ++i) {
        DxfWriteGroup("0", "VERTEX");
        DxfWriteGroup("8", "1");
        DxfWritePoint("10", "20", p.x[static_cast<std::size_t>(i)],
                      p.y[static_cast<std::size_t>(i)]);
    }
    DxfWriteGroup("0", "SEQEND");
}

void arcRequest() {
    DeviceParameterBlock& b = deviceBlock();
    const GraphicsState& g = graphicsState();
    if (g.areaSpanX != g.areaSpanY) {
        b.value = 2;
        return;
    }
    DxfBeginEntity("ARC");
    lineTypeGroup();
    DxfWriteReal("39", lineThickness());
    DxfWritePoint("10", "20", b.fx[1], b.fy[1]);
    DxfWriteReal("40", g.hardcopyScaleX * b.fx[2]);
    const float s = b.fx[4], t = b.fy[4];
    DxfWriteReal("50", std::min(s, s + t));
    DxfWriteReal("51", std::max(s, s + t));
    b.value = 1;
}

}  // namespace

std::string DxfRealText(float value) {
    std::string text(Trimmed(FixedField(value, 15, 6)));
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

void DxfWriteGroup(std::string_view code, std::string_view value) {
    PlotFileWriteLine(kPlotUnit, code);
    PlotFileWriteLine(kPlotUnit, value);
}

void DxfWriteReal(std::string_view code, float value) {
    DxfWriteGroup(code, DxfRealText(value));
}

void DxfWriteInteger(std::string_view code, int value) {
    DxfWriteGroup(code, Trimmed(IntegerField(value, 8)));
}

void DxfWritePoint(std::string_view xCode, std::string_view yCode, float x, float y) {
    const GraphicsState& g = graphicsState();
    DxfWriteReal(xCode, g.hardcopyScaleX * x);
    DxfWriteReal(yCode, g.hardcopyScaleY * y);
}

void DxfBeginEntity(std::string_view name) {
    DxfWriteGroup("0", name);
    DxfWriteGroup("8", "1");
    DxfWriteInteger("62", dxf().colour);
    if (colourDepth() == 24) DxfWriteInteger("420", dxf().trueColour);
}

int DxfColourIndex(int rgb) {
    return nearestOf(rgb, [](int) { return true; });
}

namespace {

class DxfFileDriver final : public HardcopyDriver {
  public:
    DxfFileDriver() : HardcopyDriver(hc::DxfDriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock&) override { initialiseDevice(); }
    void begin(DeviceParameterBlock&) override { beginOutput(); }
    void end() override {
        DxfWriteGroup("0", "ENDSEC");
        DxfWriteGroup("0", "EOF");
        PlotFileClose(kPlotUnit);
    }
    void line(const DeviceParameterBlock&) override { lineRequest(); }
    void point(const DeviceParameterBlock& b) override {
        DxfBeginEntity("POINT");
        DxfWritePoint("10", "20", b.fx[1], b.fy[1]);
    }
    void polyline(const DeviceParameterBlock&) override { polylineRequest(); }
    void text(DeviceParameterBlock&) override { textRequest(); }
    void arc(DeviceParameterBlock&) override { arcRequest(); }
    void fill(DeviceRequest request, DeviceParameterBlock&) override { filledRequest(request); }
    void colour() override { colourRequest(); }
    // The drawing's colours are set by request 3 alone.
    void palette() override {}
};

}  // namespace

void DxfDriver(int request) {
    static DxfFileDriver driver;
    driver.request(request);
}

void ResetDxfDriver() {
    dxf() = DxfState{};
}

}  // namespace tk
