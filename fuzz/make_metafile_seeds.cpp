// Writes the seed corpus of the metafile playback fuzzer: small drawings that
// between them hold records of every kind the players read (state, mapping,
// clipping, objects, shapes, text, images and patterns), each recorded as an
// enhanced and as an old-style metafile behind its choice byte; and records
// the drawing calls never write (palette DIBs in pattern brushes and
// stretched bitmaps), built by hand.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/platform/metafile_builder.h"
#include "base/little_endian.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_records.h"

using namespace win;

namespace {

// Lines, shapes, pens and brushes.
void shapes(HDC dc) {
    // The dashed pen and hatched brush are selected before any drawing, so the opening line,
    // polylines and fills are all recorded under a cosmetic pen and a hatched brush; the geometric
    // user-style pen replaces the dash later, for the polygons.
    HPEN dash = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
    const DWORD style[] = {3, 1, 1, 2};
    const LOGBRUSH ink{BS_SOLID, RGB(0, 90, 0), 0};
    // The four entries of style are alternating dash and gap lengths, so this pen's record carries
    // a user style array as well as its brush colour.
    HPEN user = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &ink, 4, style);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200));
    // The previous pen and brush are kept so they can be selected back before the new objects are
    // deleted at the end.
    HGDIOBJ oldPen = SelectObject(dc, dash);
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(250, 250, 200));
    MoveToEx(dc, 2, 2, nullptr);
    LineTo(dc, 60, 40);
    const POINT zigzag[4] = {{2, 60}, {20, 40}, {40, 60}, {60, 44}};
    Polyline(dc, zigzag, 4);
    // PolylineTo starts from the current position that LineTo left at (60, 40), while Polyline
    // ignores it, so the same four points produce two different record kinds.
    PolylineTo(dc, zigzag, 4);
    SelectObject(dc, user);
    SetPolyFillMode(dc, WINDING);
    const POINT triangle[3] = {{10, 50}, {30, 10}, {50, 50}};
    Polygon(dc, triangle, 3);
    const POINT two[7] = {{5, 5}, {30, 5}, {18, 25}, {35, 35}, {60, 35}, {60, 60}, {35, 60}};
    // The counts split the seven points of two into a triangle (3) and a four-sided shape (4), and
    // they must add up to the length of the array.
    const INT counts[2] = {3, 4};
    PolyPolygon(dc, two, counts, 2);
    Rectangle(dc, 4, 30, 24, 50);
    Ellipse(dc, 5, 5, 25, 25);
    RoundRect(dc, 30, 2, 62, 20, 8, 6);
    // The arc direction is set before Arc, Pie and Chord so that its record comes ahead of the
    // shapes it governs.
    SetArcDirection(dc, AD_CLOCKWISE);
    Arc(dc, 10, 10, 50, 50, 50, 30, 10, 30);
    Pie(dc, 20, 20, 60, 60, 60, 40, 40, 20);
    Chord(dc, 0, 30, 40, 62, 0, 40, 40, 40);
    SetPixel(dc, 3, 3, RGB(1, 2, 3));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(hatch);
    DeleteObject(user);
    DeleteObject(dash);
}

// Fonts and text of every kind of placement.
void text(HDC dc) {
    HFONT plain = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, 0,
                              0, "Arial");
    // Escapement and orientation are in tenths of a degree, so 450 turns the text 45 degrees; with
    // bold, italic, underline and strikeout also set, this font record differs from the plain one
    // in every field these calls set.
    HFONT turned = CreateFontA(-20, 8, 450, 450, FW_BOLD, 1, 1, 1, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                               0, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, plain);
    SetTextColor(dc, RGB(0, 0, 160));
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    TextOutA(dc, 4, 20, "Pelk", 4);
    SelectObject(dc, turned);
    SetTextAlign(dc, TA_TOP | TA_CENTER);
    const RECT box{2, 30, 60, 60};
    // dx gives one advance for each of the five characters of "Basin", and ETO_CLIPPED with
    // ETO_OPAQUE adds box, so the text record carries both a spacing array and a rectangle.
    const INT dx[5] = {9, 8, 11, 7, 10};
    ExtTextOutA(dc, 30, 34, ETO_CLIPPED | ETO_OPAQUE, &box, "Basin", 5, dx);
    SelectObject(dc, old);
    DeleteObject(turned);
    DeleteObject(plain);
}

// Images, pattern brushes, regions and gradients.
void images(HDC dc) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldPicture = SelectObject(mem, picture);
    const RECT quarter{0, 0, 2, 2};
    // Only the top-left 2 by 2 quarter of the 4 by 4 bitmap is filled, so the picture is not
    // uniform.
    FillRect(mem, &quarter, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // The 4 by 4 source is scaled to 20 by 12, which records a stretch rather than a plain copy.
    StretchBlt(dc, 2, 2, 20, 12, mem, 0, 0, 4, 4, SRCCOPY);
    // The bitmap is taken out of mem before it becomes the pattern of a brush and, later, is
    // deleted.
    SelectObject(mem, oldPicture);
    HBRUSH pattern = CreatePatternBrush(picture);
    HGDIOBJ oldBrush = SelectObject(dc, pattern);
    SetBrushOrgEx(dc, 1, 1, nullptr);
    PatBlt(dc, 30, 2, 20, 20, PATCOPY);
    HRGN region = CreateRectRgn(4, 40, 30, 60);
    FillRgn(dc, region, pattern);
    const TRIVERTEX corners[3] = {
        {34, 34, 0xFF00, 0, 0, 0}, {62, 62, 0, 0xFF00, 0, 0}, {34, 62, 0, 0, 0xFF00, 0}};
    const GRADIENT_RECT rect{0, 1};
    // A rectangle gradient uses only its first two vertices, as opposite corners; the triangle
    // below uses all three.
    GradientFill(dc, corners, 2, &rect, 1, GRADIENT_FILL_RECT_H);
    const GRADIENT_TRIANGLE triangle{0, 1, 2};
    GradientFill(dc, corners, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
    SelectObject(dc, oldBrush);
    DeleteObject(region);
    DeleteObject(pattern);
    DeleteObject(picture);
    DeleteDC(mem);
}

// Mapping modes, transforms, saved states and clips.
void mapping(HDC dc) {
    // RestoreDC(dc, -1) returns to this most recent save, which undoes the mapping and clipping
    // changes before the region clip and the world transform are recorded.
    SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, -10, -10, nullptr);
    SetWindowExtEx(dc, 200, 200, nullptr);
    SetViewportOrgEx(dc, 2, 2, nullptr);
    SetViewportExtEx(dc, 60, 60, nullptr);
    // Each extent is multiplied by num over denom: the viewport grows from 60 to 90 on both axes,
    // and ScaleWindowExtEx brings the window from 200 down to 133.
    ScaleViewportExtEx(dc, 3, 2, 3, 2, nullptr);
    ScaleWindowExtEx(dc, 2, 3, 2, 3, nullptr);
    IntersectClipRect(dc, 0, 0, 150, 150);
    ExcludeClipRect(dc, 40, 40, 60, 60);
    OffsetClipRgn(dc, 5, -5);
    Rectangle(dc, 10, 10, 120, 120);
    RestoreDC(dc, -1);
    HRGN region = CreateRectRgn(8, 8, 56, 56);
    ExtSelectClipRgn(dc, region, RGN_AND);
    SelectClipRgn(dc, nullptr);
    DeleteObject(region);
    // The advanced graphics mode must be set before SetWorldTransform is accepted; turn is a
    // rotation, since 0.8² + 0.6² = 1, followed by a shift of (30, 4).
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM turn{0.8f, 0.6f, -0.6f, 0.8f, 30.0f, 4.0f};
    SetWorldTransform(dc, &turn);
    const XFORM shift{1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f};
    // MWT_LEFTMULTIPLY applies shift first, so points move by (2, 2) and are then turned.
    ModifyWorldTransform(dc, &shift, MWT_LEFTMULTIPLY);
    SetStretchBltMode(dc, COLORONCOLOR);
    Ellipse(dc, 0, 0, 20, 30);
}

// A leading choice byte of 0 or 1 is followed by the metafile's bytes; if the write fails, the
// program ends with status 1.
void put(const std::string& path, char choice, const std::vector<BYTE>& bits) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(choice)};
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    if (!base::writeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// `draw` recorded both ways, as <folder>/<name>-enhanced and -old-style.
void record(const std::string& folder, const std::string& name, void (*draw)(HDC)) {
    const RECT frame{0, 0, 1600, 1600};
    // The frame is in hundredths of a millimetre, and the description string ends in a double
    // null, as its format requires.
    HDC emf = CreateEnhMetaFileA(nullptr, nullptr, &frame, "seed\0\0");
    draw(emf);
    HENHMETAFILE e = CloseEnhMetaFile(emf);
    // The first call with size 0 returns the size needed, and the second call fills the buffer;
    // the old-style branch below uses the same pattern.
    std::vector<BYTE> bits(GetEnhMetaFileBits(e, 0, nullptr));
    GetEnhMetaFileBits(e, static_cast<UINT>(bits.size()), bits.data());
    put(folder + "/" + name + "-enhanced", 0, bits);
    DeleteEnhMetaFile(e);

    HDC wmf = CreateMetaFileA(nullptr);
    draw(wmf);
    HMETAFILE w = CloseMetaFile(wmf);
    bits.assign(GetMetaFileBitsEx(w, 0, nullptr), 0);
    GetMetaFileBitsEx(w, static_cast<UINT>(bits.size()), bits.data());
    put(folder + "/" + name + "-old-style", 1, bits);
    DeleteMetaFile(w);
}

// Records the drawing calls never write: a pattern brush and a stretched
// bitmap of 8 bits a pixel with a palette, both ways, and the old-style
// plain text record.
void handmade(const std::string& folder) {
    using namespace win::gdi;
    // This one DIB is reused by all four hand-built records, and n is its size in bytes.
    const std::vector<std::uint8_t> dib = metafile_test::packedDib(8, 2, {0x00C08040, 0x00FFFFFF});
    const auto n = static_cast<std::uint32_t>(dib.size());
    // Old-style records store each raster operation as two 16-bit words, low half first, which is
    // why they are split below.
    constexpr std::uint32_t kPatCopy = 0x00F00021, kSrcCopy = 0x00CC0020;
    metafile_test::EmfBuilder emf({0, 0, 1600, 1600});
    // The brush is made at object index 1, EMR_SELECTOBJECT selects it, and the blit then paints
    // with it.
    emf.add(EMR_CREATEDIBPATTERNBRUSHPT, {1, DIB_RGB_COLORS, 32, 48, 80, n - 48}, dib)
        .add(EMR_SELECTOBJECT, {1})
        .add(EMR_BITBLT, {0, 0, 0,          0, 2, 2, 30, 30, kPatCopy, 0, 0, 0x3F800000,
                          0, 0, 0x3F800000, 0, 0, 0, 0,  0,  0,        0, 0})
        .add(EMR_STRETCHDIBITS,
             {0, 0, 0, 0, 32, 2, 0, 0, 1, 1, 80, 48, 128, n - 48, DIB_RGB_COLORS, kSrcCopy, 30, 30},
             dib)
        .add(EMR_EOF, {0, 16, 20});
    put(folder + "/handmade-enhanced", 0, emf.bytes());

    metafile_test::WmfBuilder wmf;
    // Old-style objects are selected by their place in the object table, and the only brush made
    // takes place 0.
    wmf.add(META_DIBCREATEPATTERNBRUSH, {5, DIB_RGB_COLORS}, dib)
        .add(META_SELECTOBJECT, {0})
        .add(META_PATBLT, {kPatCopy & 0xFFFF, kPatCopy >> 16, 30, 30, 2, 2})
        .add(META_STRETCHDIB,
             {kSrcCopy & 0xFFFF, kSrcCopy >> 16, DIB_RGB_COLORS, 1, 1, 0, 0, 30, 30, 2, 32}, dib)
        .add(META_TEXTOUT, {4}, {'P', 'e', 'l', 'k', 40, 0, 4, 0})
        .add(META_EOF, {});
    put(folder + "/handmade-old-style", 1, wmf.bytes());
}

}  // namespace

int main(int argc, char** argv) {
    // Without a folder argument the program returns 2 and writes nothing.
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    record(folder, "shapes", shapes);
    record(folder, "text", text);
    record(folder, "images", images);
    record(folder, "mapping", mapping);
    handmade(folder);
    return 0;
}
