/*
 * Writes the plot as an SVG document through the hardcopy driver interface. begin sets the page
 * scales and writes the header, each drawing request appends element lines to the plot file, and
 * end closes the open groups and the document. Styles are carried by nested <g> groups: a change
 * to any line attribute opens a stroke group, each first piece of text opens a text group, and
 * each solid fill opens a fill group. One shared SvgState counts these groups so they can be
 * closed in order, and it records the latest numbered clipPath, which only fill groups refer to.
 * Coordinates are scaled by the hardcopy scales, and y is flipped against the plot extent because
 * SVG's y grows downward.
 */
#include "toolkit/output/svg_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/postscript_writer.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {

// Longest line pointsElement writes while listing a shape's points.
constexpr std::size_t kPointsLine = 256;
// Room, in output characters after escaping, for one text element's content.
constexpr std::size_t kTextRoom = 1040;
// Arcs spanning at least this many radians get SVG's large-arc flag.
constexpr float kPi = 3.14159f;
// What the F8.2 fields of the coordinates hold on either side.
constexpr double kLargestNumber = 9999.99;

// Dash patterns indexed by the line style, which lineGroup clamps to 0..7; style 0 draws solid.
constexpr std::array<const char*, 8> kDashes = {"none",    "1 5",         "6 6",     "1 3 4 4",
                                                "1 2 1 2 4 2", "5 2 3 2", "3 3", "5 2 3 2 3 2"};
// Indexed by the line join option clamped to 0..2.
constexpr std::array<const char*, 3> kJoins = {"miter", "round", "bevel"};
// Indexed by the line cap option clamped to 0..2.
constexpr std::array<const char*, 3> kCaps = {"butt", "round", "square"};
// Indexed by effectiveFontKind 1..4; each entry ends in ';' because it is appended straight into a
// style string.
constexpr std::array<const char*, 4> kFamilies = {
    "'Courier New',Courier;", "Arial,Helvetica;", "'Times New Roman','Times Roman';", "Symbol;"};

// The stroke attributes of one line group. The defaulted equality lets lineGroup skip writing a
// new group when nothing has changed.
struct Group {
    int red = -1, green = -1, blue = -1;
    int width = -1, style = -1, join = -1, cap = -1;
    bool operator==(const Group&) const = default;
};

// Drawing state shared by every request of one document; begin resets it once the file is open.
struct SvgState {
    Group line;          // the open line group; red -1 = none
    int openGroups = 0;  // groups of any kind not yet closed
    bool textOpen = false;
    bool clipped = false;
    int clipNumber = 0;
};

// A single instance, so the free helpers and the driver see the same group count.
SvgState& svg() {
    static SvgState s;
    return s;
}

void writeLine(std::string_view text) {
    PlotFileWriteLine(kPlotUnit, text);
}

// Produces ` name="value"` with its leading space, so attributes can be concatenated directly
// after an element name.
std::string attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string svgX(float x) {
    return SvgFormatNumber(x * graphicsState().hardcopyScaleX);
}

// Flips y so the top of the plot extent lands at 0. With extent 480 and scale 1, y = 100 becomes
// "380".
std::string svgY(float y) {
    const GraphicsState& g = graphicsState();
    return SvgFormatNumber((g.plotExtentY - y) * g.hardcopyScaleY);
}

std::string svgPoint(float x, float y) {
    return svgX(x) + "," + svgY(y);
}

// Each open is counted, so end can close whatever is still open.
void openGroup(const std::string& style) {
    writeLine("<g" + attribute("style", style) + ">");
    ++svg().openGroups;
}

void closeGroup() {
    // With nothing open this writes nothing, so extra closes cannot produce an unmatched </g>.
    if (svg().openGroups == 0) return;
    writeLine("</g>");
    --svg().openGroups;
}

// A text whose last piece never came (a text of one character sent piece by
// piece is marked first only) has its group closed before anything else is
// drawn, so what follows does not take the text's style.
void closeText() {
    // Only the group of a text started by text() is closed here, and only once.
    if (!svg().textOpen) return;
    closeGroup();
    svg().textOpen = false;
}

void handleColour(int& r, int& g, int& b) {
    ApplyColourHandling(hardcopyOptions()[hc::ColourHandling], r, g, b);
}

// The width asked, in tenths of a point; the page's units are points.
int strokeWidth() {
    // Any option below 1 is raised to 1, which is 0.1 point.
    return std::max(1, hardcopyOptions()[hc::LineWidthOption]);
}

// A polyline or polygon of the points, broken into lines of at most 256
// characters between pairs.
void pointsElement(std::string_view name, const std::vector<std::pair<float, float>>& points) {
    // A pair that would push the line past 256 characters flushes the line and starts the next
    // one. The line break then separates the pairs, so no space is added. A single pair is never
    // split.
    std::string line = "<" + std::string(name) + " points=\"";
    bool first = true;
    for (const auto& [x, y] : points) {
        const std::string pair = svgPoint(x, y);
        const std::size_t separator = first ? 0 : 1;
        if (!first && line.size() + separator + pair.size() > kPointsLine) {
            writeLine(line);
            line.clear();
        } else if (!first) {
            line += ' ';
        }
        line += pair;
        first = false;
    }
    // Reserves room for the closing `"/>` (3 characters).
    if (line.size() + 3 > kPointsLine) {
        writeLine(line);
        line.clear();
    }
    writeLine(line + "\"/>");
}

// Copies the first BufferPointCount(count) points of the shared device point arrays into pairs.
std::vector<std::pair<float, float>> bufferPoints(int count) {
    const DevicePointArrays& p = devicePointArrays();
    std::vector<std::pair<float, float>> points;
    for (std::size_t k = 0; k < static_cast<std::size_t>(BufferPointCount(count)); ++k)
        points.emplace_back(p.x[k], p.y[k]);
    return points;
}

// The text content: characters outside printable ASCII as numeric entities
// of their Unicode value, "&" and "<" as entities, control codes dropped;
// the limit cuts only between characters.
std::string textContent(std::string_view text) {
    // With CP1252 input, 0xE9 becomes "&#233;" and 0x80 becomes "&#8364;". The limit test drops a
    // whole entity rather than writing part of one.
    std::string content;
    for (unsigned char c : text) {
        if (!base::cp1252Printable(c)) continue;
        const char32_t code = base::cp1252ToUnicode(c);
        const std::string piece =
            code == '&' || code == '<' || code > 127
                ? "&#" + std::to_string(static_cast<unsigned long>(code)) + ";"
                : std::string(1, static_cast<char>(c));
        if (content.size() + piece.size() > kTextRoom) break;
        content += piece;
    }
    return content;
}

class SvgFileDriver final : public HardcopyDriver {
  public:
    SvgFileDriver() : HardcopyDriver(hc::SvgDriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    // The loop stops at one group, and the final line closes that remaining group together with
    // the svg element.
    void end() override {
        // Groups a broken-off text or fill left open are closed too.
        while (svg().openGroups > 1)
            closeGroup();
        writeLine(svg().openGroups == 1 ? "</g></svg>" : "</svg>");
        PlotFileClose(kPlotUnit);
    }

    void line(const DeviceParameterBlock& b) override {
        closeText();
        writeLine("<line" + attribute("x1", svgX(b.fx[1])) + attribute("y1", svgY(b.fy[1])) +
                  attribute("x2", svgX(b.fx[2])) + attribute("y2", svgY(b.fy[2])) + "/>");
    }
    // A point is written as a line of zero length at that point.
    void point(const DeviceParameterBlock& b) override {
        closeText();
        const std::string x = svgX(b.fx[1]), y = svgY(b.fy[1]);
        writeLine("<line" + attribute("x1", x) + attribute("y1", y) + attribute("x2", x) +
                  attribute("y2", y) + " />");
    }
    void polyline(const DeviceParameterBlock& b) override {
        closeText();
        const auto points = bufferPoints(b.count);
        if (!points.empty()) pointsElement("polyline", points);
    }
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock& b) override {
        closeText();
        // Request 34 is not 13, so whether the path closes back to the centre depends only on the
        // fill style and density.
        pathArc(34, b);
    }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    void fillEnd(DeviceRequest, DeviceParameterBlock&) override {
        // This must use the same test as fill(), which opens a fill group only when fillStyle is
        // above 2.
        if (graphicsState().fillStyle > 2) closeGroup();
    }

    // Every line attribute request rebuilds the line group from the whole current state, not just
    // the attribute that changed.
    void colour() override { lineGroup(); }
    void palette() override {}
    void lineStyle() override { lineGroup(); }
    void lineWidth() override { lineGroup(); }
    void lineJoin() override { lineGroup(); }
    void lineCap() override { lineGroup(); }
    void clip() override;

  private:
    void lineGroup();
    void ellipse(const DeviceParameterBlock& b);
    void pathArc(int request, const DeviceParameterBlock& b);
};

// The page is 640 by 480 points at 72 units per inch, so one SVG unit is one point.
void SvgFileDriver::initialise(DeviceParameterBlock&) {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    o[hc::PageOffsetX] = o[hc::PageOffsetY] = o[hc::Orientation] = 0;
    o[hc::PageWidth] = 640;
    o[hc::PageHeight] = 480;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.colourCount = d.colourLimit = 256;
    d.printCommandAllowed = 0;
    d.resolutionX = d.resolutionY = 72;
    hardcopyDeviceInfo() = PageDescriptionDevice();
    SetDefaultFileExtension(".svg");
    d.activeDriver = hc::SvgDriverNumber;
}

void SvgFileDriver::begin(DeviceParameterBlock& b) {
    GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    // The scales are set even when no file is opened, so coordinates stay consistent either way.
    g.hardcopyScaleX = PageScale(static_cast<float>(o[hc::PageWidth]), g.plotExtentX);
    g.hardcopyScaleY = PageScale(static_cast<float>(o[hc::PageHeight]), g.plotExtentY);
    // A request value of 0 or less, or a failed open, leaves the file without a header and leaves
    // the state untouched.
    if (b.value <= 0 || !OpenPlotFileOrStop()) return;
    writeLine("<?xml version=\"1.0\"?>");
    writeLine("<!DOCTYPE svg SYSTEM \"\">");
    writeLine("<svg" + attribute("width", std::to_string(o[hc::PageWidth])) +
              attribute("height", std::to_string(o[hc::PageHeight])) +
              attribute("xmlns", "http://www.w3.org/2000/svg") + ">");
    // The state is reset after the header so that no group from an earlier document counts here.
    svg() = SvgState{};
}

// Builds the wanted stroke group from the current colour, after colour handling, and from the
// width, style, join and cap options, each clamped to its table.
void SvgFileDriver::lineGroup() {
    const GraphicsState& g = graphicsState();
    const HardcopyOptions& o = hardcopyOptions();
    Group next;
    CurrentColourComponents(next.red, next.green, next.blue);
    handleColour(next.red, next.green, next.blue);
    next.width = strokeWidth();
    next.style = std::clamp(g.lineStyle, 0, 7);
    next.join = std::clamp(o[hc::LineJoinOption], 0, 2);
    next.cap = std::clamp(o[hc::LineCapOption], 0, 2);
    // An open text group is closed before any comparison, so a new line group never ends up nested
    // inside a text.
    closeText();
    SvgState& s = svg();
    // When nothing has changed, no element is written.
    if (next == s.line) return;
    // A red of -1 means no line group has been opened yet, so there is nothing to close.
    if (s.line.red != -1) closeGroup();
    // The width is in tenths of a point: option 5 is written as "stroke-width:0.5".
    openGroup("fill:none;stroke:#" + ColourToHex(next.red, next.green, next.blue) +
              ";stroke-dasharray:" + kDashes[static_cast<std::size_t>(next.style)] +
              ";stroke-width:" + SvgFormatNumber(static_cast<float>(next.width) / 10.0f) +
              ";stroke-linejoin:" + kJoins[static_cast<std::size_t>(next.join)] +
              ";stroke-linecap:" + kCaps[static_cast<std::size_t>(next.cap)]);
    s.line = next;
}

void SvgFileDriver::clip() {
    const GraphicsState& g = graphicsState();
    SvgState& s = svg();
    // Clipping applies only when the area fractions do not cover the whole range 0..1. When the
    // full area is in use, later fills carry no clip-path.
    s.clipped = g.areaX1 > 0 || g.areaY1 > 0 || g.areaX2 < 1 || g.areaY2 < 1;
    if (!s.clipped) return;
    // Each clip gets a new id, and fills refer to the most recent one.
    ++s.clipNumber;
    const float x = g.hardcopyScaleX * g.clipX1;
    // Because y is flipped, the rectangle's SVG top edge comes from clipY2 and its height ends at
    // the flipped clipY1.
    const float y = (g.plotExtentY - g.clipY2) * g.hardcopyScaleY;
    const float w = g.hardcopyScaleX * g.clipX2 - g.hardcopyScaleX * g.clipX1;
    const float h = (g.plotExtentY - g.clipY1) * g.hardcopyScaleY - y;
    writeLine("<defs><clipPath" + attribute("id", "clip" + std::to_string(s.clipNumber)) +
              "><rect" + attribute("width", SvgFormatNumber(w)) +
              attribute("height", SvgFormatNumber(h)) + attribute("x", SvgFormatNumber(x)) +
              attribute("y", SvgFormatNumber(y)) + "/></clipPath></defs>");
}

// fx[1], fy[1] is the centre and fx[2], fy[2] are the radii. The radii are lengths, so they are
// scaled without the y flip.
void SvgFileDriver::ellipse(const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    writeLine("<ellipse" + attribute("cx", svgX(b.fx[1])) + attribute("cy", svgY(b.fy[1])) +
              attribute("rx", SvgFormatNumber(g.hardcopyScaleX * b.fx[2])) +
              attribute("ry", SvgFormatNumber(g.hardcopyScaleY * b.fy[2])) + "/>");
}

void SvgFileDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    closeText();
    const GraphicsState& g = graphicsState();
    // Beyond the number fields an ellipse would be clamped out of shape. An
    // outline reaching past the area goes as cut lines too: the lines carry
    // no clip path.
    const bool beyond = EllipseBeyond(request, b, kLargestNumber);
    // Fill styles 0..2 draw outlines. Only the ellipse (request 5) is drawn here, and every other
    // outline request returns having written nothing.
    if (g.fillStyle <= 2) {
        if (request != 5) return;
        // A value of -1 hands the ellipse back, so it is drawn instead from lines cut to the area.
        if (beyond || !EllipseInsideArea(b))
            b.value = -1;
        else
            ellipse(b);
        return;
    }
    int r = 0, gr = 0, bl = 0;
    FillColourComponents(r, gr, bl);
    handleColour(r, gr, bl);
    // The fill group takes its colour from the fill colour after colour handling, not from the
    // line group.
    const SvgState& s = svg();
    // Sharp edges: neighbouring fills (the cells of a colour fill) meet
    // without the pale seams that smoothed edges leave between them.
    openGroup("stroke:none;fill:#" + ColourToHex(r, gr, bl) +
              (s.clipped ? ";clip-path:url(#clip" + std::to_string(s.clipNumber) + ")" : "") +
              ";shape-rendering:crispEdges");
    // An ellipse beyond the number fields is sent to the default branch as request 15 and drawn as
    // an area-clipped shape.
    switch (beyond ? 15 : request) {
        case 5:
            return ellipse(b);
        case 9:
            // The rectangle's two opposite corners are expanded into four polygon points.
            return pointsElement(
                "polygon",
                {{b.fx[1], b.fy[1]}, {b.fx[2], b.fy[1]}, {b.fx[2], b.fy[2]}, {b.fx[1], b.fy[2]}});
        case 13:
            return pathArc(13, b);
        // AreaClippedShape returns the outline already cut to the area. An empty result writes no
        // element, although the group remains open until fillEnd.
        default: {  // 7, 11, 15 and what lies beyond the fields
            const DevicePointArrays corners = AreaClippedShape(request, b);
            std::vector<std::pair<float, float>> points;
            for (std::size_t k = 0; k < corners.x.size(); ++k)
                points.emplace_back(corners.x[k], corners.y[k]);
            if (!points.empty()) pointsElement("polygon", points);
        }
    }
}

// fx[1], fy[1] is the centre, fx[2], fy[2] are the radii, and fx[3], fy[3] are the start and end
// angles in radians.
void SvgFileDriver::pathArc(int request, const DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const float cx = b.fx[1], cy = b.fy[1], rx = b.fx[2], ry = b.fy[2];
    const float from = b.fx[3], to = b.fy[3];
    const std::string start = svgPoint(cx + rx * std::cos(from), cy + ry * std::sin(from));
    const std::string end = svgPoint(cx + rx * std::cos(to), cy + ry * std::sin(to));
    const std::string radii = SvgFormatNumber(g.hardcopyScaleX * rx) + "," +
                              SvgFormatNumber(g.hardcopyScaleY * ry);
    // The large-arc flag is set when the span reaches kPi. For example, 0 to 1.5708 writes "0",
    // and 0 to 4 writes "1".
    std::string d = "M " + start + " A " + radii + " 0 " + (to - from >= kPi ? "1" : "0") +
                    " 0 " + end;
    // An arc stays open only for fill style 0 with a density above 2. Pie fills (request 13)
    // always close.
    const bool open = g.fillStyle == 0 && g.fillDensity > 2 && request != 13;
    // Lines to the centre and back to the start make a closed sector.
    if (!open) d += " L " + svgPoint(cx, cy) + " L " + start;
    writeLine("<path" + attribute("d", d) + "/>");
}

// The font size sets the characters' width; their height is the cell's
// too, as on the screen and in the PostScript font matrix: the text is
// stretched upright (in its own direction) by the cell's height over its
// width.
std::string upright() {
    // A cell 10 wide and 12 high gives " scale(1,1.2)". A square cell, or a size that is not
    // positive, adds nothing.
    const PageTextCell cell = PageTextCellOf();
    if (!(cell.width > 0) || !(cell.height > 0)) return {};
    const std::string stretch = SvgFormatNumber(cell.height / cell.width);
    return stretch == "1" ? std::string() : " scale(1," + stretch + ")";
}

// Bit 1 of pixX[2] marks the first piece of a text and bit 2 the last. The style group is opened
// only on the first piece and closed only on the last.
void SvgFileDriver::text(DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    const Justification j = RequestJustification(b);
    const bool centre = j == Justification::Centre, right = j == Justification::Right;
    if ((b.pixX[2] & 1) != 0) {
        closeText();
        SvgState& s = svg();
        s.textOpen = true;
        // Text takes the line group's colour. Before any line group exists, the -1 components are
        // raised to 0, which gives black.
        std::string style = "fill:#" + ColourToHex(std::max(s.line.red, 0),
                                                   std::max(s.line.green, 0),
                                                   std::max(s.line.blue, 0)) +
                            ";stroke:none;";
        const int family = g.effectiveFontKind;
        if (family >= 1 && family <= 4)
            style += std::string("font-family:") + kFamilies[static_cast<std::size_t>(family - 1)];
        // Family 4 gets neither bold nor italic.
        if (family != 4 && (g.fontStyle & 1) != 0) style += "font-weight:bold;";
        if (family != 4 && (g.fontStyle & 2) != 0) style += "font-style:italic;";
        if (centre) style += "text-anchor:middle;";
        if (right) style += "text-anchor:end;";
        openGroup(style + "font-size:" + SvgFormatNumber(PageTextCellOf().width) + "px");
    }
    float x = b.fx[1], y = b.fy[1];
    // Centred text is anchored at the midpoint between the start point fx[1] and the end point
    // fx[3], and right-aligned text at the end point, to match the text-anchor chosen above.
    if (centre) x = (x + b.fx[3]) / 2, y = (y + b.fy[3]) / 2;
    if (right) x = b.fx[3], y = b.fy[3];
    x += 0.2f * g.heightX;
    y -= 0.2f * g.heightY;
    std::string transform = "translate(" + svgPoint(x, y) + ")";
    // The angle is negated because the flipped y axis reverses the direction of rotation.
    if (g.deviceTextAngle != 0) transform += " rotate(" + SvgFormatNumber(-g.deviceTextAngle) + ")";
    transform += upright();
    writeLine("<text" + attribute("transform", transform) + ">" +
              textContent(RequestText(b.pixX[1])) + "</text>");
    if ((b.pixX[2] & 2) != 0) closeText();
}

}  // namespace

// Formats as F8.2, then trims, drops a ".00" or a trailing '0' of the decimals, and writes
// negative zero as "0". For example, 12.00 becomes "12", 12.50 becomes "12.5", and -0.00 becomes
// "0". Values are held between -9999.99 and 99999.99.
std::string SvgFormatNumber(float value) {
    std::string text(Trimmed(FixedField(value, 8, 2)));
    if (text.ends_with(".00"))
        text.resize(text.size() - 3);
    else if (text.back() == '0')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// One driver object, created on first use, serves every request.
void SvgDriver(DeviceRequest request) {
    static SvgFileDriver driver;
    driver.request(request);
}

}  // namespace tk
