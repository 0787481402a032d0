/*
 * Drives window-system text and palette output for the screen device. Device requests read the
 * shared graphics state and the device parameter block, turn plot sizes into a pixel font, draw or
 * measure strings in the current device context, and write palette entries. A font request must
 * come before text and extent requests, because ScreenFontRequest selects the font into the
 * context and caches the metrics ScreenTextRequest uses to place the baseline. One static
 * TextDriverState holds that font cache, the palette batching flag, the load mode and a count of
 * fonts created; ScreenForgetFont clears all of it except the count. Device y values grow upwards
 * and are flipped to window rows before drawing.
 */
#include "base/whole_coordinate.h"
#include "toolkit/graphics/screen_text.h"

#include <algorithm>
#include <string>

#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_primitives.h"
#include "toolkit/graphics/text_state.h"

namespace tk {

namespace {

// Key of the font last selected. Every field starts at -1, so the first request never matches and
// always creates a font.
struct FontCache {
    int width = -1, height = -1, angle = -1, face = -1, style = -1;
    std::string name;
    screen::FontMetrics metrics{-1, -1, -1};
};

// Driver state shared by all requests through textState(); ScreenForgetFont resets it but keeps
// fontsCreated.
struct TextDriverState {
    FontCache cache;
    int paletteBatch = 0;  // 3 while a batch of palette changes is pending
    // Palette mode given to the first entry of a full palette load: 0 until the first load has
    // finished, 3 afterwards.
    int lastLoadMode = 0;
    // Counts createFont calls; each font selection makes two, the upright measuring font and the
    // drawn one.
    int fontsCreated = 0;
};

TextDriverState& textState() {
    static TextDriverState state;
    return state;
}

win::HDC dc() {
    return drawingSurface().dc;
}

// Turns a device y, counted from the bottom, into a window row counted from the top: with
// targetHeight 480, y 0 becomes row 479 and y 479 becomes row 0.
int flipped(int y) {
    return graphicsState().targetHeight - 1 - y;
}

struct FaceInfo {
    const char* name;
    win::BYTE charset;
    win::BYTE family;
};

// Faces 1 to 4 name fixed system fonts with their charset and family. Any other face uses the
// caller's name with the default charset, and the returned pointer refers into that string, so the
// string must outlive the FaceInfo.
FaceInfo faceOf(int face, const std::string& name) {
    switch (face) {
        case 1:
            return {"Courier New", win::ANSI_CHARSET, win::FF_MODERN};
        case 2:
            return {"Arial", win::ANSI_CHARSET, win::FF_SWISS};
        case 3:
            return {"Times New Roman", win::ANSI_CHARSET, win::FF_ROMAN};
        case 4:
            return {"Symbol", win::SYMBOL_CHARSET, win::FF_ROMAN};
        default:
            return {name.c_str(), win::DEFAULT_CHARSET, win::FF_DONTCARE};
    }
}

// Style bit 1 gives weight 700 instead of 400, bit 2 gives italic and bit 4 underline. The height
// is passed negated, which asks GDI for a character height rather than a cell height. Escapement
// and orientation are both in tenths of a degree.
win::HFONT createFont(int width, int height, int tenths, int style, const FaceInfo& face) {
    ++textState().fontsCreated;
    return win::CreateFontA(-height, width, tenths, tenths, style & 1 ? 700 : 400,
                            style & 2 ? 1 : 0, style & 4 ? 1 : 0, 0, face.charset,
                            win::OUT_TT_PRECIS, win::CLIP_LH_ANGLES, win::DEFAULT_QUALITY,
                            win::VARIABLE_PITCH | face.family, face.name);
}

// The modes let a batch of changes realize the palette once: 0 unrealizes, writes and realizes; 1
// unrealizes and writes; 2 only writes; 3 writes and realizes. Metafiles and surfaces without a
// palette are left alone.
void setScreenPaletteEntry(int index, int rgb, int mode) {
    const DrawingSurface& s = drawingSurface();
    if (s.metafile || !s.palette) return;
    if (mode == 0 || mode == 1) win::UnrealizeObject(s.palette);
    int r = 0, g = 0, b = 0;
    SplitRgbColour(rgb, &r, &g, &b);
    win::PALETTEENTRY entry{static_cast<win::BYTE>(r), static_cast<win::BYTE>(g),
                            static_cast<win::BYTE>(b), 0};
    win::SetPaletteEntries(s.palette, static_cast<win::UINT>(index), 1, &entry);
    if ((mode == 0 || mode == 3) && s.dc) {
        win::SelectPalette(s.dc, s.palette, 0);
        win::RealizePalette(s.dc);
    }
}

// Devices with 16 colours read the base colour table; all others read the device palette.
int paletteRgb(int index) {
    int rgb = 0;
    if (graphicsState().deviceColourCount == 16)
        BaseColourRgb(index, rgb);
    else
        DevicePaletteRgb(index, rgb);
    return rgb;
}

// The previous colour is set first so the current one ends up selected.
void reapplyColours() {
    const GraphicsState& g = graphicsState();
    screen::ScreenSetColour(g.previousDeviceColour, g.previousRgb);
    screen::ScreenSetColour(g.deviceColour, g.rgb);
}

}  // namespace

namespace screen {

// Creates and selects the font that every later text call draws with; p.font owns it until the
// next call replaces it. With no device context the metrics are returned at their defaults and
// nothing changes.
FontMetrics ScreenSelectFont(int width, int height, int escapement, int face, int style,
                             std::string_view name) {
    PrimitiveState& p = primitives();
    FontMetrics m;
    if (!dc()) return m;
    const std::string faceName(name);
    const FaceInfo info = faceOf(face, faceName);
    // The stock system font is selected before the old font is deleted, so the context never holds
    // a deleted object.
    if (p.font) {
        win::SelectObject(dc(), win::GetStockObject(win::SYSTEM_FONT));
        win::DeleteObject(p.font);
        p.font = nullptr;
    }
    // The upright font gives the cell height and ascent.
    win::HFONT upright = createFont(width, height, 0, style, info);
    win::HGDIOBJ old = win::SelectObject(dc(), upright);
    win::TEXTMETRICA tm{};
    win::GetTextMetricsA(dc(), &tm);
    m.height = tm.tmHeight;
    m.ascent = tm.tmAscent;
    win::SelectObject(dc(), old);
    win::DeleteObject(upright);
    // The drawn font is the rotated one: its escapement in degrees becomes tenths for CreateFontA,
    // and it stays selected in the context.
    p.font = createFont(width, height, escapement * 10, style, info);
    win::SelectObject(dc(), p.font);
    win::SIZE size{};
    // width52 is the pixel extent of the 52 characters of kMeasuredLetters in the rotated font,
    // which ScreenFontRequest turns into a horizontal scale.
    win::GetTextExtentPoint32A(dc(), kMeasuredLetters, 52, &size);
    m.width52 = size.cx;
    return m;
}

// Draws n characters with the current colour as foreground and the previous colour as background,
// then restores the four context settings it changed. Alignment 0 puts the baseline start at (x1,
// y1), 1 centres on the midpoint and 2 ends at (x2, y2). For example, points (10, 50) and (110,
// 70) with alignment 1 draw centred at (60, 60).
void ScreenText(int x1, int y1, int x2, int y2, int alignment, bool opaque, const char* text,
                int n) {
    if (!dc() || n <= 0) return;
    const PrimitiveState& p = primitives();
    const win::COLORREF oldText = win::SetTextColor(dc(), p.current);
    const win::COLORREF oldBack = win::SetBkColor(dc(), p.previous);
    const int oldMode = win::SetBkMode(dc(), opaque ? win::OPAQUE : win::TRANSPARENT);
    win::UINT align = win::TA_BASELINE | win::TA_LEFT;
    int x = x1, y = y1;
    if (alignment == 1) {
        align = win::TA_BASELINE | win::TA_CENTER;
        x = (x1 + x2) / 2;
        y = (y1 + y2) / 2;
    } else if (alignment == 2) {
        align = win::TA_BASELINE | win::TA_RIGHT;
        x = x2;
        y = y2;
    }
    const win::UINT oldAlign = win::SetTextAlign(dc(), align);
    win::TextOutA(dc(), x, y, text, n);
    win::SetTextAlign(dc(), oldAlign);
    win::SetBkMode(dc(), oldMode);
    win::SetBkColor(dc(), oldBack);
    win::SetTextColor(dc(), oldText);
}

// Pixel width of the first n characters in the selected font; 0 without a context or when n <= 0.
int ScreenTextExtent(const char* text, int n) {
    if (!dc() || n <= 0) return 0;
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc(), text, n, &size);
    return size.cx;
}

int FontsCreated() {
    return textState().fontsCreated;
}

}  // namespace screen

// Forgets the cached font and the palette batching, so the next font request builds a new font,
// while the running count of created fonts survives.
void ScreenForgetFont() {
    const int created = textState().fontsCreated;
    textState() = TextDriverState{};
    textState().fontsCreated = created;
}

// Turns the plot's character size into a pixel font and reselects only when size, angle, face,
// style or name changed. The width is charWidthFraction times rotDevSpanX: a span of 800 pixels
// and a fraction of 0.01 ask for 8 pixels. Zero or negative spans leave everything unchanged.
void ScreenFontRequest() {
    GraphicsState& g = graphicsState();
    if (g.rotDevSpanX <= 0.0f || g.rotDevSpanY <= 0.0f) return;
    g.charScaleX = g.rotPlotExtentX / (g.charWidthFraction * g.rotDevSpanX);
    g.charScaleY = g.rotPlotExtentY / (g.charHeightFraction * g.rotDevSpanY);
    int width = base::wholeCoordinate(g.rotPlotExtentX / g.charScaleX);
    int height = base::wholeCoordinate(g.rotPlotExtentY / g.charScaleY);
    const int angle = base::wholeCoordinate(g.deviceTextAngle);
    int style = g.fontStyle;
    const int face = g.deviceFontKind;
    // Nonzero text modes shrink the requested cell by fixed factors, widening face 4 again, and
    // mode 1 also drops the underline bit.
    if (g.textMode != 0) {
        const float f = g.textMode == 1 ? 0.607f : 0.78f;
        width = base::wholeCoordinate(static_cast<float>(width) * f * (face == 4 ? 1.38f : 1.0f));
        height = base::wholeCoordinate(static_cast<float>(height) * 0.821f);
        if (g.textMode == 1) style &= ~4;
    }
    // A size of 0 asks the window system for its default font: text asked
    // below a pixel is drawn a pixel high and wide instead.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::string name(g.textFontName.trimmed());
    FontCache& c = textState().cache;
    // The name matters only for face 0, where it chooses the font.
    const bool same = width == c.width && height == c.height && angle == c.angle &&
                      face == c.face && style == c.style && (face != 0 || name == c.name);
    if (!same) {
        c.width = width, c.height = height, c.angle = angle, c.face = face, c.style = style;
        c.name = name;
        screen::FontMetrics m = screen::ScreenSelectFont(width, height, angle, face, style, name);
        if (g.textMode == 1) {
            // Characters laid out one by one advance by the width the font
            // draws them at: the font takes the table's widths.
            const int fitted =
                FontWidthFittedToTable(width, m.width52, g.rotPlotExtentX / g.charScaleX);
            if (fitted != width)
                m = screen::ScreenSelectFont(fitted, height, angle, face, style, name);
        }
        c.metrics.height = m.height;
        c.metrics.ascent = m.ascent;
        if (g.textMode == 0) c.metrics.width52 = m.width52;
    }
    // In text mode 0 the horizontal scale comes from the measured font: a plot extent of 1000 over
    // a 52-character width of 400 pixels gives 1000 * 52 / 400 = 130.
    if (g.textMode == 0 && c.metrics.width52 > 0)
        g.charScaleX = g.rotPlotExtentX * 52.0f / static_cast<float>(c.metrics.width52);
}

void ScreenTextRequest() {
    const GraphicsState& g = graphicsState();
    DeviceParameterBlock& b = deviceBlock();
    const screen::FontMetrics& m = textState().cache.metrics;
    // t is the distance from the cell middle to the baseline, applied across the text direction so
    // rotated text moves too: ascent 12 and height 16 give 12 - 8 = 4 pixels.
    const float t = static_cast<float>(m.ascent) - 0.5f * static_cast<float>(m.height);
    const float x = b.fx[1] + t * g.dirSinOverA, y = b.fy[1] - t * g.dirCos;
    const char* text = deviceTextBuffer().data();
    // At most 260 characters are taken from the buffer; a negative count draws nothing.
    const int n = std::clamp(b.pixX[1], 0, 260);
    if (g.textStacking == 0) {
        const float ex = b.fx[3] + t * g.dirSinOverA, ey = b.fy[3] - t * g.dirCos;
        // Mode 1 always aligns left and never paints a background; otherwise style bit 8 asks for
        // an opaque background.
        const int alignment = g.textMode == 1 ? 0 : g.textJustification;
        const bool opaque = g.textMode != 1 && (g.fontStyle & 8) != 0;
        screen::ScreenText(base::wholeCoordinate(x), flipped(base::wholeCoordinate(y)),
                           base::wholeCoordinate(ex), flipped(base::wholeCoordinate(ey)), alignment,
                           opaque, text, n);
        b.pixX[4] = 0;
        return;
    }
    // Stacked text places character i at i steps of (heightX, -heightY) from the first and centres
    // it on its own advance.
    for (int i = 0; i < n; ++i) {
        const float cx = x + static_cast<float>(i) * g.heightX;
        const float cy = y - static_cast<float>(i) * g.heightY;
        screen::ScreenText(base::wholeCoordinate(cx), flipped(base::wholeCoordinate(cy)),
                           base::wholeCoordinate(cx + g.advanceX),
                           flipped(base::wholeCoordinate(cy + g.advanceY)), 1, false, text + i, 1);
    }
}

// Reads the count from value, clamped to 0..260, and returns the pixel width in fx[1] with count
// 1.
void ScreenTextExtentRequest() {
    DeviceParameterBlock& b = deviceBlock();
    const int n = std::clamp(b.value, 0, 260);
    b.fx[1] = static_cast<float>(screen::ScreenTextExtent(deviceTextBuffer().data(), n));
    b.count = 1;
}

// Writes palette entry value only when its colour changes or a pending batch must be closed. A
// nonzero pixX[4] marks a change inside a batch: the first such change unrealizes (mode 1) and
// later ones only write (mode 2). The next change with pixX[4] 0 writes and realizes (mode 3), and
// an unbatched change uses mode 0.
void ScreenPaletteColourRequest() {
    const GraphicsState& g = graphicsState();
    const DeviceParameterBlock& b = deviceBlock();
    TextDriverState& s = textState();
    if (drawingSurface().palette) {
        const int old = paletteRgb(b.value);
        if (old != b.pixX[1] || (s.paletteBatch != 0 && b.pixX[4] == 0)) {
            int mode = 0;
            if (b.pixX[4] == 0) {
                mode = s.paletteBatch != 0 ? 3 : 0;
                s.paletteBatch = 0;
            } else {
                mode = s.paletteBatch != 0 ? 2 : 1;
                s.paletteBatch = 3;
            }
            setScreenPaletteEntry(b.value, b.pixX[1], mode);
        }
    }
    // In colour mode 1, when the changed entry is the current or the previous colour, both colours
    // are set again.
    if (g.colourMode == 1 && (b.value == g.previousDeviceColour || b.value == g.deviceColour))
        reapplyColours();
}

// Rewrites every device colour into the palette. Entries between the first and the last only write
// (mode 2) and the last realizes (mode 3), so the palette is realized once. With a count of 1 the
// single entry is both first and last and uses mode 3.
void ScreenPaletteLoadRequest() {
    GraphicsState& g = graphicsState();
    if (!drawingSurface().palette) return;
    TextDriverState& s = textState();
    const int count = g.deviceColourCount;
    for (int k = 0; k < count; ++k) {
        const int mode = k == count - 1 ? 3 : (k == 0 ? s.lastLoadMode : 2);
        setScreenPaletteEntry(k, paletteRgb(k), mode);
    }
    s.lastLoadMode = 3;
    // In colour mode 1 both RGB values are recomputed from their colour numbers before being set
    // again.
    if (g.colourMode == 1) {
        ColourNumberRgb(g.previousColourNumber, g.previousRgb);
        ColourNumberRgb(g.colourNumber, g.rgb);
        reapplyColours();
    }
}

// Passes the trimmed text buffer and the device box to the print service, with y values flipped so
// the top row comes first. Result 0 returns quietly. Any other result is reported; result 1, which
// is also used when no service is installed, clears the error category first.
void ScreenPrintRequest() {
    const GraphicsState& g = graphicsState();
    auto& print = graphicsServices().printPicture;
    const int result = print ? print(deviceTextBuffer().trimmed(), g.devIX1, flipped(g.devIY2),
                                     g.devIX2, flipped(g.devIY1))
                             : 1;
    if (result == 0) return;
    if (result == 1) toolkitState().ErrorCategory = 0;
    ReportLibraryError(result, "YYGAPI");
}

}  // namespace tk
