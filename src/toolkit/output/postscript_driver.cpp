/*
 * Turns the device requests into a PostScript file, or an EPS file when the PostScriptKind option
 * is set. begin sets the page scales, opens the plot file and writes the header: comments, a
 * prolog of short operator names, the re-encoded fonts, then rotation and translation. Lines and
 * polylines build one path, shared through psOutputState's pendingSegments and
 * hardcopyDeviceState's last pen position, so a segment that starts where the pen stands needs no
 * moveto. Changes of colour, width, style, join or cap end the pending path first. Fills, text and
 * images end it and write their own operators. Every request goes through a single static driver
 * object.
 */
#include "toolkit/output/postscript_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/whole_coordinate.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/area_clip.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_requests.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/postscript_writer.h"
#include "toolkit/output/text_fields.h"

namespace tk {

namespace {


// Short names the rest of the file writes after its numbers (m, l, g, w, d, s, cf, ro, ms). rsh
// moves left by the string's width before show, for right justification, and csh moves left by
// half of it, for centring.
constexpr std::array<const char*, 5> kProlog = {
    "/l {lineto} def/m {moveto} def/g {setrgbcolor} def/w {setlinewidth} def",
    "/d {setdash} def/cf {closepath fill} def/s {stroke} def/ff {findfont} def",
    "/ms {makefont setfont} def/ro {rotate} def/cs {closepath stroke} def",
    "/lsh {show} def/rsh {dup stringwidth pop 0 exch sub 0 rmoveto show} def",
    "/csh {dup stringwidth pop 2 div 0 exch sub 0 rmoveto show} def",
};

// Indexed by the font kind minus 1 (kinds 1 to 3); kind 4 is Symbol, which keeps its own name.
constexpr std::array<const char*, 3> kFamilies = {"/Courier", "/Helvetica", "/Times"};
// By variant, then family: the face each re-encoded font is made from.
constexpr std::array<const char*, 12> kFaceSuffixes = {
    " ff",         " ff",         "-Roman ff",       "-Bold ff",        "-Bold ff",
    "-Bold ff",    "-Oblique ff", "-Oblique ff",     "-Italic ff",      "-BoldOblique ff",
    "-BoldOblique ff", "-BoldItalic ff"};

// setdash arrays and offsets, indexed by the line style clamped to 0-7; style 0 is solid.
constexpr std::array<const char*, 8> kDashes = {
    "[] 0",        "[1 5] 4",         "[6 6] 3", "[1 3 4 4] 0",
    "[1 2 1 2 4 2] 0", "[5 2 3 2] 2", "[3 3] 1", "[5 2 3 2 3 2] 0"};


// The string line keeps its closing ") " and show operator within 255
// characters.
constexpr std::size_t kStringRoom = 249;

// A non-zero kind gives EPS: a bounding box in the header, no clip path, no showpage and no
// end-of-job byte.
bool encapsulated() {
    return hardcopyOptions()[hc::PostScriptKind] != 0;
}

int option(int code) {
    return hardcopyOptions()[code];
}

// Fill style 3 paints with this component-wise average of the previous and the current colour.
PsColour mean(const PsColour& a, const PsColour& b) {
    return PsColour{(a.red + b.red) / 2, (a.green + b.green) / 2, (a.blue + b.blue) / 2};
}

// In colour mode 1 the value is a colour number, otherwise an RGB value; PsColourComponents takes
// either.
int currentColourValue() {
    const GraphicsState& g = graphicsState();
    return g.colourMode == 1 ? g.colourNumber : g.rgb;
}

int previousColourValue() {
    const GraphicsState& g = graphicsState();
    return g.colourMode == 1 ? g.previousColourNumber : g.previousRgb;
}

// The text comes in the program's code page (Windows 1252). ISOLatin1Encoding
// holds its letters from 160 up, but has accents where the code page keeps
// its typographic characters (128 to 159: curly quotes, dashes, the euro
// sign ...), a right and a left quote where it has the apostrophe and the
// grave accent, and a minus sign for its hyphen-minus: a label "“Fault” –
// East" read "ˆFault˜ ˘ East". The fonts are re-encoded with that encoding
// made the code page's; its five unassigned codes draw nothing.
constexpr const char* kEncoding = "CodePageEncoding";
// The glyph names for codes 128 to 159, in order; "/.notdef" stands at the five codes the code
// page leaves unassigned.
constexpr std::array<const char*, 32> kTypographic = {
    "/Euro",       "/.notdef",       "/quotesinglbase", "/florin",        "/quotedblbase",
    "/ellipsis",   "/dagger",        "/daggerdbl",      "/circumflex",    "/perthousand",
    "/Scaron",     "/guilsinglleft", "/OE",             "/.notdef",       "/Zcaron",
    "/.notdef",    "/.notdef",       "/quoteleft",      "/quoteright",    "/quotedblleft",
    "/quotedblright", "/bullet",     "/endash",         "/emdash",        "/tilde",
    "/trademark",  "/scaron",        "/guilsinglright", "/oe",            "/.notdef",
    "/zcaron",     "/Ydieresis"};

// Copies ISOLatin1Encoding into a new 256-entry array, puts the ASCII glyphs back at 39, 45 and
// 96, then overwrites 128 to 159.
void writeEncoding() {
    const std::string name = kEncoding;
    PsWriteToken("/" + name + " ISOLatin1Encoding 256 array copy def");
    PsWriteToken(name + " 39 /quotesingle put " + name + " 45 /hyphen put " + name +
                 " 96 /grave put");
    constexpr std::size_t kPerLine = 8;
    // first runs 0, 8, 16, 24, and each line puts names first to first+7 at 128+first, so the 32
    // names fill 128 to 159 exactly. The table must hold a multiple of eight names.
    for (std::size_t first = 0; first < kTypographic.size(); first += kPerLine) {
        std::string line = name + " " + std::to_string(128 + first) + " [";
        for (std::size_t k = first; k < first + kPerLine; ++k)
            line += std::string(" ") + kTypographic[k];
        PsWriteToken(line + "] putinterval");
    }
}

// Each family in each of four variants becomes a copy of its base font with the new encoding,
// named /Courier-1 to /Times-4; selectFont chooses among these names.
void writeFonts() {
    writeEncoding();
    for (std::size_t family = 0; family < kFamilies.size(); ++family) {
        for (std::size_t variant = 0; variant < 4; ++variant) {
            const std::string name = kFamilies[family];
            // Index variant*3+family: Times (family 2) in variant 0 takes index 2, "-Roman ff", so
            // /Times-Roman becomes /Times-1.
            PsWriteToken(name + kFaceSuffixes[variant * 3 + family]);
            PsWriteToken("dup length dict begin");
            // Every entry but FID is copied, because definefont refuses a dictionary that already
            // holds one.
            PsWriteToken("{1 index /FID ne {def} {pop pop} ifelse} forall");
            PsWriteToken(std::string("/Encoding ") + kEncoding + " def");
            PsWriteToken("currentdict end " + name + "-" + std::to_string(variant + 1) +
                         " exch definefont pop");
        }
    }
    PsWriteToken("/Symbol ff");
    PsWriteToken("dup length dict begin");
    PsWriteToken("{1 index /FID ne {def} {pop pop} ifelse} forall");
    PsWriteToken("currentdict end /Symbol exch definefont pop");
}

// For an EPS file turned to landscape with the 756 by 540 default, the bounding box is 0 0 540
// 756. The translation by -540 in y then brings the rotated drawing into that box: a point (x, y)
// lands at device (540 - y, x).
void writeHeader(const DeviceParameterBlock& b) {
    const HardcopyOptions& o = hardcopyOptions();
    const bool eps = encapsulated(), turned = o[hc::Orientation] != 0;
    if (eps) {
        PsWriteToken("%!PS-Adobe-3.0 EPSF-3.0");
        const int w = turned ? o[hc::PageHeight] : o[hc::PageWidth];
        const int h = turned ? o[hc::PageWidth] : o[hc::PageHeight];
        PsWriteToken("%%BoundingBox: 0 0 " + IntegerField(w, 5) + " " + IntegerField(h, 5));
    } else {
        PsWriteToken("%!PS-Adobe-3.0");
    }
    // The title comment is written only when the request's pixX[1] is non-zero.
    if (b.pixX[1] != 0) PsWriteToken("%%Title: " + o.title.str());
    PsWriteToken("%%Creator: Z.A.Z. PostScript driver");
    PsWriteToken("%%EndComments");
    for (const char* line : kProlog)
        PsWriteToken(line);
    PsWriteToken("%%EndProlog");
    writeFonts();
    // The rotation comes before translate, so the offsets below are in the rotated frame.
    if (turned) PsWriteRealOp(90.0f, "ro");
    float x = 0, y = 0;
    if (!eps) {
        x = static_cast<float>(o[hc::PageOffsetX]);
        y = static_cast<float>(o[hc::PageOffsetY] - (turned ? 540 : 0));
    } else if (turned) {
        y = -static_cast<float>(o[hc::PageHeight]);
    }
    PsWriteToken(FixedField(x, 8, 1) + " " + FixedField(y, 8, 1) + " translate");
    PsWriteToken("newpath");
    PsWriteToken("%%Page: 1 1");
}

// The string of a text request in parentheses with its show operator;
// characters that are not printable ASCII go as octal escapes, and a cut
// never separates an escape from what it escapes.
std::string stringLine(std::string_view text, std::string_view show) {
    std::string line = "(";
    for (unsigned char c : text) {
        std::string piece;
        if (c == '(' || c == ')' || c == '\\') {
            // These three would end or escape the PostScript string, so each gets a backslash.
            piece = {'\\', static_cast<char>(c)};
        } else if (c < 32 || c > 126) {
            char octal[8];
            // Three octal digits; for example, byte 233 becomes "\351".
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            piece = octal;
        } else {
            piece = std::string(1, static_cast<char>(c));
        }
        // size() - 1 leaves out the opening parenthesis. The first piece that would pass 249
        // characters ends the label, which drops the rest instead of splitting it. With ") lsh", 1
        // + 249 + 5 keeps the line within 255.
        if (line.size() - 1 + piece.size() > kStringRoom) break;
        line += piece;
    }
    return line + ") " + std::string(show);
}

// The request handlers of the PostScript hardcopy driver. Path, colour and font state live in
// psOutputState, and the last pen position lives in hardcopyDeviceState.
class PostScriptFileDriver final : public HardcopyDriver {
  public:
    PostScriptFileDriver() : HardcopyDriver(hc::PostScriptDriverNumber) {}

  protected:
    void initialise(DeviceParameterBlock& b) override;
    void begin(DeviceParameterBlock& b) override;
    void end() override;

    void line(const DeviceParameterBlock& b) override { segment(b.fx[1], b.fy[1], b.fx[2], b.fy[2]); }
    // A point is a segment of zero length from and to itself.
    void point(const DeviceParameterBlock& b) override {
        segment(b.fx[1], b.fy[1], b.fx[1], b.fy[1]);
    }
    void polyline(const DeviceParameterBlock& b) override;
    void text(DeviceParameterBlock& b) override;
    void arc(DeviceParameterBlock&) override { PsArc(34); }
    void fill(DeviceRequest request, DeviceParameterBlock& b) override;
    // Ends a pending filled path, then restores the colour that colour() saved, undoing the fill
    // colour that fill() set.
    void fillEnd(DeviceRequest, DeviceParameterBlock&) override {
        PsOutputState& s = psOutputState();
        if (graphicsState().fillStyle > 0) PsEndPath(1);
        s.current = PsColourComponents(s.savedColour);
    }

    void image(DeviceParameterBlock& b) override;

    void endPage(const DeviceParameterBlock& b) override;
    void colour() override;
    // Only marks the font; selectFont writes it at the next text request.
    void font() override { psOutputState().fontPending = true; }
    void clip() override;
    void lineStyle() override;
    void lineWidth() override;
    void lineJoin() override {
        PsEndPath(1);
        // The join option is clamped to 0-2; a miter join (0) also gets a miter limit of 5.
        const int join = std::clamp(option(hc::LineJoinOption), 0, 2);
        PsWriteToken(std::to_string(join) + " setlinejoin");
        if (join == 0) PsWriteRealOp(5.0f, "setmiterlimit");
    }
    void lineCap() override {
        PsEndPath(1);
        PsWriteToken(std::to_string(std::clamp(option(hc::LineCapOption), 0, 2)) +
                     " setlinecap");
    }

  private:
    void segment(float x1, float y1, float x2, float y2);
    void moveIfApart(float x, float y);
    void closedPath(const DevicePointArrays& corners);
    void ellipse(const DeviceParameterBlock& b);
    void selectFont();
};

// The defaults are a 756 by 540 point page (10.5 by 7.5 inches) turned to landscape, with 256
// colours, paths of at most 255 segments and PostScript rather than EPS.
void PostScriptFileDriver::initialise(DeviceParameterBlock&) {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    o[hc::PageWidth] = 756;
    o[hc::PageHeight] = 540;
    o[hc::PageOffsetX] = 42;
    o[hc::PageOffsetY] = -20;
    o[hc::Orientation] = 1;
    o[hc::PostScriptEndOfJob] = 1;
    o[hc::MaxPathSegments] = 255;
    o[hc::PostScriptKind] = 0;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.colourCount = d.colourLimit = 256;
    d.printCommandAllowed = 1;
    d.resolutionX = d.resolutionY = 600;
    hardcopyDeviceInfo() = PageDescriptionDevice();
    SetDefaultFileExtension(".ps");
    d.activeDriver = hc::PostScriptDriverNumber;
}

void PostScriptFileDriver::begin(DeviceParameterBlock& b) {
    GraphicsState& g = graphicsState();
    g.hardcopyScaleX = PageScale(static_cast<float>(option(hc::PageWidth)), g.plotExtentX);
    g.hardcopyScaleY = PageScale(static_cast<float>(option(hc::PageHeight)), g.plotExtentY);
    // The page scales are set even when b.value is not positive or the file fails to open; in
    // those cases nothing is written.
    if (b.value <= 0 || !OpenPlotFileOrStop()) return;
    hardcopyDeviceState().hpglLinePrefix = option(hc::HpglBlankPrefix) != 0 ? 1 : 2;
    // A fresh output state per document, so that its first colour, line width and style are
    // written anew.
    psOutputState() = PsOutputState{};
    writeHeader(b);
}

void PostScriptFileDriver::end() {
    PsWriteToken("%%EOF");
    if (!encapsulated()) {
        PsWriteToken("initgraphics");
        // A blank and byte 4 end the job when the end-of-job option is set; EPS files never get
        // them.
        if (option(hc::PostScriptEndOfJob) != 0) YYPROU(kPlotUnit, " \x04");
    }
    PlotFileClose(kPlotUnit);
}

void PostScriptFileDriver::moveIfApart(float x, float y) {
    const HardcopyDeviceState& d = hardcopyDeviceState();
    // A new path needs a current point, so a moveto goes out when no segment is pending or when
    // the start differs from where the last segment ended.
    if (psOutputState().pendingSegments == 0 || x != d.lastPenX || y != d.lastPenY)
        PsWritePoint(x, y, "m");
}

void PostScriptFileDriver::segment(float x1, float y1, float x2, float y2) {
    PsOutputState& s = psOutputState();
    // Once the pending count reaches MaxPathSegments (255 by default), the path is ended before
    // the segment is added.
    if (s.pendingSegments >= option(hc::MaxPathSegments)) PsEndPath(1);
    moveIfApart(x1, y1);
    PsWritePoint(x2, y2, "l");
    ++s.pendingSegments;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = x2;
    d.lastPenY = y2;
}

void PostScriptFileDriver::polyline(const DeviceParameterBlock& b) {
    const DevicePointArrays& p = devicePointArrays();
    // An empty buffer writes nothing. A single point writes only the move, yet still updates the
    // pen position.
    const std::size_t n = static_cast<std::size_t>(BufferPointCount(b.count));
    if (n == 0) return;
    PsOutputState& s = psOutputState();
    moveIfApart(p.x[0], p.y[0]);
    for (std::size_t k = 1; k < n; ++k) {
        if (s.pendingSegments >= option(hc::MaxPathSegments)) {
            PsEndPath(1);
            // After a split, the new path starts again at the previous point, so the drawn line
            // stays continuous.
            PsWritePoint(p.x[k - 1], p.y[k - 1], "m");
        }
        PsWritePoint(p.x[k], p.y[k], "l");
        ++s.pendingSegments;
    }
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.lastPenX = p.x[n - 1];
    d.lastPenY = p.y[n - 1];
}

void PostScriptFileDriver::colour() {
    PsOutputState& s = psOutputState();
    // With BlackLines set, every colour except the paper colour is written as -1.
    const bool black = option(hc::BlackLines) != 0 && !CurrentColourIsPaper();
    s.savedColour = black ? -1 : currentColourValue();
    const PsColour c = PsColourComponents(s.savedColour);
    // Only a change of components ends the pending path, so segments of one colour stay in one
    // path.
    if (c == s.current) return;
    PsEndPath(1);
    s.current = c;
}

void PostScriptFileDriver::closedPath(const DevicePointArrays& corners) {
    // A shape cut away entirely arrives with no corners and writes nothing.
    if (corners.x.empty()) return;
    for (std::size_t k = 0; k < corners.x.size(); ++k)
        PsWritePoint(corners.x[k], corners.y[k], k == 0 ? "m" : "l");
    // The pending count is the corner count, so that PsEndPath(2) finds a path to close.
    psOutputState().pendingSegments = static_cast<int>(corners.x.size());
    PsEndPath(2);
}

void PostScriptFileDriver::fill(DeviceRequest request, DeviceParameterBlock& b) {
    const GraphicsState& g = graphicsState();
    PsOutputState& s = psOutputState();
    const int f = g.fillStyle;
    // Fill styles above 2, or any fill when BlackLines is set, take their colour here; style 3
    // takes the average of the previous and the current colour.
    if (f > 2 || (option(hc::BlackLines) != 0 && f > 0)) {
        PsEndPath(1);
        const PsColour current = PsColourComponents(currentColourValue());
        s.current = f == 3 ? mean(PsColourComponents(previousColourValue()), current) : current;
    }
    // Below style 3 only ellipses go on, to be stroked as outlines; every other shape returns
    // here.
    if (f < 3 && request != 5) return;
    // An ellipse or sector beyond the number fields or its scale's field
    // would be clamped out of shape, and one beyond the area would show
    // outside it in an EPS file, which has no clip path: its area goes as
    // the polygon cut to the graphics area, and its outline is left to the
    // graphics layer, which draws it from cut lines.
    const bool beyond = (request == 5 || request == 13) &&
                        (!EllipseWithin(b, kLargestPsNumber) || PsEllipseScale(b) == 0 ||
                         (encapsulated() && !EllipseInsideArea(b)));
    if (f < 3 && beyond) {
        // The outline is declined through b.value = -1.
        b.value = -1;
        return;
    }
    // Anything beyond the limits is sent to the cut-polygon branch.
    switch (beyond ? 15 : request) {
        case 5:
            return ellipse(b);
        case 9: {
            float x1 = b.fx[1], y1 = b.fy[1], x2 = b.fx[2], y2 = b.fy[2];
            // An EPS file has no clip path: the rectangle is clipped here.
            if (encapsulated()) {
                // For example, a rectangle from 100 to 900 under a clip from 50 to 756 is written
                // from 100 to 756.
                x1 = std::max(g.clipX1, x1), y1 = std::max(g.clipY1, y1);
                x2 = std::min(g.clipX2, x2), y2 = std::min(g.clipY2, y2);
            }
            return closedPath({{x1, x2, x2, x1}, {y1, y1, y2, y2}});
        }
        case 13:
            return PsArc(13);
        default:  // 7, 11, 15 and what lies beyond the fields
            // Cut in double precision first: an EPS file has no clip path,
            // and a far corner clamped to its field would bend the edges.
            return closedPath(AreaClippedShape(request, b));
    }
}

void PostScriptFileDriver::ellipse(const DeviceParameterBlock& b) {
    // The arc from 90 to 450 degrees is a whole circle, scaled into the ellipse by PsEllipseScale.
    // It is stroked ("s") for fill styles 0-2 and filled ("cf") from 3 up.
    PsScaledCurve(b, PsEllipseScale(b), false, "90. 450. arc",
                  graphicsState().fillStyle <= 2 ? "s" : "cf");
}

void PostScriptFileDriver::selectFont() {
    const GraphicsState& g = graphicsState();
    // The font matrix takes the character cell's width and height, so the glyphs stretch to fill
    // the cell.
    const PageTextCell cell = PageTextCellOf(1.0f, 999.0f);
    const float cw = cell.width, ch = cell.height;
    const std::string matrix =
        " ff [" + FixedField(cw, 5, 1) + " 0 0 " + FixedField(ch, 5, 1) + " 0 0] ms";
    const int family = g.effectiveFontKind;
    // For example, fontStyle 5 gives variant 2, the bold face. Font kinds outside 1-4 write no
    // font, yet still clear the pending mark.
    const std::string variant = std::to_string(1 + g.fontStyle % 4);
    if (family >= 1 && family <= 3)
        PsWriteToken(kFamilies[static_cast<std::size_t>(family - 1)] + ("-" + variant) + matrix);
    else if (family == 4)
        PsWriteToken("/Symbol" + matrix);
    psOutputState().fontPending = false;
}

void PostScriptFileDriver::text(DeviceParameterBlock& b) {
    PsEndPath(3);
    const GraphicsState& g = graphicsState();
    if (psOutputState().fontPending) selectFont();
    // The start and end points are moved by 0.27 of the text height components: heightX is added
    // to x and heightY is taken from y.
    const float hx = 0.27f * g.heightX, hy = 0.27f * g.heightY;
    float x = b.fx[1] + hx, y = b.fy[1] - hy;
    const float x3 = b.fx[3] + hx, y3 = b.fy[3] - hy;
    std::string_view show = "lsh";
    const Justification j = RequestJustification(b);
    // Centred text starts at the midpoint of points 1 and 3; right-justified text starts at point
    // 3, and rsh moves it back by the string's width.
    if (j == Justification::Centre) {
        x = (x + x3) / 2, y = (y + y3) / 2;
        show = "csh";
    } else if (j == Justification::Right) {
        x = x3, y = y3;
        show = "rsh";
    }
    PsWritePoint(x, y, "m");
    // The angle is made whole, so the turn back by 360 - angle cancels the turn exactly.
    const int angle = base::wholeCoordinate(g.deviceTextAngle);
    const bool turned = g.deviceTextAngle != 0;
    if (turned) PsWriteRealOp(static_cast<float>(angle), "ro");
    PsFlushLine(stringLine(RequestText(b.pixX[1]), show));
    if (turned) PsWriteRealOp(static_cast<float>(360 - angle), "ro");
    HardcopyDeviceState& d = hardcopyDeviceState();
    // No segment start can equal -9999, so the next segment is sure to write a moveto.
    d.lastPenX = d.lastPenY = -9999.0f;
}

// The image's place on the page, the graphics area's clip rectangle, as
// the page rotation puts it.
void placeImage(int rotation) {
    // Maps the image's unit square onto the clip rectangle. For example, with no rotation, a clip
    // from (100, 50) to (700, 500) gives translate 100 50 and scale 600 450.
    const GraphicsState& g = graphicsState();
    const float x1 = g.clipX1, y1 = g.clipY1, x2 = g.clipX2, y2 = g.clipY2;
    switch (rotation) {
        case 0:
            PsWritePoint(x1, y1, "translate");
            PsWritePoint(x2 - x1, y2 - y1, "scale");
            break;
        case 90:
            PsWritePointRotated(y1, -x2, "translate");
            PsWritePointRotated(y2 - y1, x2 - x1, "scale");
            break;
        case 180:
            PsWritePoint(-x2, -y2, "translate");
            PsWritePoint(x2 - x1, y2 - y1, "scale");
            break;
        case 270:
            PsWritePointRotated(-y2, x1, "translate");
            PsWritePointRotated(y2 - y1, x2 - x1, "scale");
            break;
        default:
            break;
    }
}

// The image's own size sets the data's shape (the size words of the
// request may disagree with the file, and a data count that does not match
// the matrix would swallow the rest of the page).
void PostScriptFileDriver::image(DeviceParameterBlock&) {
    PsEndPath(1);
    ImagePixelArray picture;
    // An image that fails to load writes nothing beyond ending the path.
    if (!LoadRequestImage(picture)) return;
    hardcopyDeviceState().pageDirty = true;
    const int rotation = graphicsState().pageRotation;
    const std::string w = std::to_string(picture.width), h = std::to_string(picture.height);
    PsWriteToken("gsave");
    // picstr holds one row: 3 bytes a pixel.
    PsWriteToken("/picstr " + std::to_string(3LL * picture.width) + " string def");
    // The rotation, translate and scale all fall inside gsave, so grestore undoes them.
    PsWriteRealOp(static_cast<float>(rotation), "ro");
    placeImage(rotation);
    // The matrix [w 0 0 -h 0 h] takes the rows top first; "false 3" asks colorimage for one source
    // of interleaved RGB.
    PsWriteToken(w + " " + h + " 8 [" + w + " 0 0 -" + h + " 0 " + h + "]");
    PsWriteToken("{currentfile picstr readhexstring pop}");
    PsWriteToken("false 3");
    PsWriteToken("colorimage");
    constexpr std::size_t kHexLine = 240;
    std::string line;
    for (const std::uint32_t p : picture.pixels) {
        int red = 0, green = 0, blue = 0;
        SplitRgbColour(static_cast<int>(p), &red, &green, &blue);
        line += ColourToHex(red, green, blue);
        // Hex text is flushed once 240 characters gather, keeping lines short.
        if (line.size() >= kHexLine) {
            PsFlushLine(line);
            line.clear();
        }
    }
    if (!line.empty()) PsFlushLine(line);
    PsWriteToken("grestore");
}

void PostScriptFileDriver::clip() {
    // An EPS file gets no clip path; fills clip themselves instead.
    if (encapsulated()) return;
    const GraphicsState& g = graphicsState();
    PsEndPath(1);
    // initclip first, so the new rectangle replaces the old one instead of narrowing it.
    PsWriteToken("initclip");
    const auto whole = [](float v) { return static_cast<float>(base::wholeCoordinate(v)); };
    const float x1 = whole(g.clipX1), y1 = whole(g.clipY1);
    // The upper edges are moved up by 0.99 before they are made whole, so the clip widens: 700.2
    // becomes 701.19, then 701.
    const float x2 = whole(g.clipX2 + 0.99f), y2 = whole(g.clipY2 + 0.99f);
    PsWritePoint(x1, y1, "m");
    PsWritePoint(x2, y1, "l");
    PsWritePoint(x2, y2, "l");
    PsWritePoint(x1, y2, "l");
    PsWriteToken("clip");
    // newpath discards the rectangle, so it is never stroked.
    PsWriteToken("newpath");
}

void PostScriptFileDriver::lineStyle() {
    PsOutputState& s = psOutputState();
    const int style = std::clamp(graphicsState().lineStyle, 0, 7);
    // Written only when the clamped style differs from the one last written.
    if (style == s.lineStyleWritten) return;
    PsEndPath(1);
    PsWriteToken(std::string(kDashes[static_cast<std::size_t>(style)]) + " d");
    s.lineStyleWritten = style;
}

void PostScriptFileDriver::lineWidth() {
    PsOutputState& s = psOutputState();
    const int width = option(hc::LineWidthOption);
    if (width == s.lineWidthWritten) return;
    PsEndPath(1);
    // The option is in tenths of a point: 5 is written as 0.5 w.
    PsWriteRealOp(static_cast<float>(width) / 10.0f, "w");
    s.lineWidthWritten = width;
}

void PostScriptFileDriver::endPage(const DeviceParameterBlock& b) {
    PsEndPath(1);
    if (!encapsulated()) {
        // Copies are capped at 999. The gsave and grestore around showpage keep the rotation,
        // translation, font and clip for the next page.
        PsWriteToken("/#copies " + IntegerField(std::min(option(hc::Copies), 999), 3) + " def");
        PsWriteToken("gsave showpage grestore");
    }
    // A non-zero count means no further page follows, so no page comment is written.
    if (b.count != 0) return;
    PsOutputState& s = psOutputState();
    ++s.page;
    PsWriteToken("%%Page: " + IntegerField(s.page, 4) + " " + IntegerField(s.page, 4));
}

}  // namespace

void PostScriptDriver(DeviceRequest request) {
    // The one driver object, made on the first call; it keeps its state across every request.
    static PostScriptFileDriver driver;
    driver.request(request);
}

}  // namespace tk
