/*
 * Holds the stroke font glyphs used for vector text and draws strings with them. A font record
 * keeps cell and glyph sizes, one glyph text, and start tables that cut that text into per-code
 * glyphs. GlyphOfCode cuts out a code's glyph, GlyphRuns decodes it into point runs, and
 * DrawStrokeText maps each point through the text direction and draws the runs as lines or filled
 * polygons. The installed font, an alternate slot, a saved copy for symbol switching and a mutable
 * table of proportional widths are statics shared by every call; ResetStrokeFontState returns them
 * all to the built-in standard font and default widths.
 */
#include "toolkit/graphics/stroke_font.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "toolkit/core/error_report.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/graphics/polygon_fill.h"
#include "toolkit/graphics/stroke_font_builtin.h"
#include "toolkit/graphics/text_state.h"

namespace tk {

namespace {

// Proportional widths, sixteen codes a row: 32-127, then 161-255.
constexpr float kLowerWidths[96] = {
    0.7f,  0.56f, 0.69f, 0.84f, 0.84f, 1.39f, 1.3f,  0.56f, 0.56f, 0.56f, 0.84f, 0.94f,
    0.42f, 0.56f, 0.42f, 0.47f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f,
    0.84f, 0.84f, 0.47f, 0.47f, 0.94f, 0.94f, 0.94f, 0.74f, 1.54f, 1.11f, 1.11f, 1.11f,
    1.2f,  1.02f, 0.93f, 1.2f,  1.05f, 0.56f, 0.65f, 1.2f,  0.98f, 1.3f,  1.2f,  1.2f,
    0.93f, 1.2f,  1.11f, 0.93f, 1.02f, 1.11f, 1.02f, 1.5f,  1.2f,  1.2f,  1.02f, 0.56f,
    0.47f, 0.56f, 0.78f, 0.84f, 0.56f, 0.74f, 0.84f, 0.74f, 0.84f, 0.74f, 0.56f, 0.84f,
    0.84f, 0.46f, 0.46f, 0.84f, 0.46f, 1.3f,  0.84f, 0.84f, 0.84f, 0.84f, 0.56f, 0.65f,
    0.5f,  0.84f, 0.84f, 1.2f,  0.84f, 0.84f, 0.74f, 0.8f,  0.33f, 0.8f,  0.9f,  0.74f};
// Widths for codes 161 to 255, one per code.
constexpr float kUpperWidths[95] = {
    0.55f, 0.83f, 0.83f, 0.83f, 0.83f, 0.33f, 0.83f, 0.55f, 1.27f, 0.46f, 0.83f, 0.94f,
    0.55f, 1.27f, 0.55f, 0.67f, 0.94f, 0.5f,  0.5f,  0.55f, 0.83f, 0.75f, 0.42f, 0.55f,
    0.5f,  0.52f, 0.83f, 1.25f, 1.25f, 1.25f, 0.74f, 1.2f,  1.2f,  1.2f,  1.2f,  1.2f,
    1.2f,  1.49f, 1.11f, 1.02f, 1.02f, 1.02f, 1.02f, 0.55f, 0.55f, 0.55f, 0.55f, 1.2f,
    1.2f,  1.2f,  1.2f,  1.2f,  1.2f,  1.2f,  0.94f, 1.2f,  1.2f,  1.2f,  1.2f,  1.2f,
    1.2f,  0.93f, 0.83f, 0.74f, 0.74f, 0.74f, 0.74f, 0.74f, 0.74f, 1.11f, 0.74f, 0.74f,
    0.74f, 0.74f, 0.74f, 0.46f, 0.46f, 0.46f, 0.46f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f,
    0.83f, 0.83f, 0.94f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f};
// Codes 128 to 159, the code page's typographic characters: each the width
// of a like character of the tables, widened or narrowed as Liberation Sans
// draws the two (the low quotes as the comma, the daggers and the en dash as
// a digit, the ellipsis as three points, the single guillemets as the double
// ones, Š, Ž, Œ, š, ž, œ, Ÿ as S, Z, Æ, s, z, æ, Y). 128 is drawn as 127; the
// unassigned codes have none.
constexpr float kMiddleWidths[32] = {
    0.0f, 0.0f,  0.42f, 0.56f, 0.5f,  1.26f, 0.84f, 0.84f, 0.55f, 1.39f, 0.93f, 0.5f,
    1.49f, 0.0f, 1.02f, 0.0f,  0.0f,  0.42f, 0.42f, 0.69f, 0.69f, 0.53f, 0.84f, 1.51f,
    0.55f, 1.56f, 0.65f, 0.5f,  1.11f, 0.0f,  0.74f, 1.2f};

// Copies a font's description into a record, as the installation does.
void fillFont(StrokeFontGlyphs& f, float cellWidth, float cellHeight, float glyphWidth,
              float glyphHeight, int charsetCode, int flags, int preferredTextMode,
              std::string_view name, std::string_view glyphs, std::span<const int> lower,
              std::span<const int> upper, std::span<const int> middle) {
    f.cellWidth = cellWidth;
    f.cellHeight = cellHeight;
    f.glyphWidth = glyphWidth;
    f.glyphHeight = glyphHeight;
    f.charsetCode = charsetCode;
    // Flag bit 1 marks a font drawn as strokes rather than filled outlines, and bit 2 marks a font
    // with a glyph for code 127.
    f.drawnAsStrokes = flags & 1;
    f.hasCode127 = (flags >> 1) & 1;
    f.preferredTextMode = preferredTextMode;
    f.fontName.assign(name);
    // Glyph text beyond the record's size is cut rather than overrunning it.
    const std::size_t length = std::min<std::size_t>(glyphs.size(), kGlyphTextSize);
    std::copy_n(glyphs.begin(), length, f.glyphText.begin());
    // Start tables hold one more entry than they have codes, because a glyph ends where the next
    // begins. 95 lower starts bound codes 33 to 126 and a 96th adds 127; 96 upper starts bound 161
    // to 255, and 33 middle starts bound 128 to 159.
    const std::size_t lowerCount = std::min<std::size_t>(lower.size(), f.hasCode127 ? 96 : 95);
    std::copy_n(lower.begin(), lowerCount, f.lowerStarts.begin());
    std::copy_n(upper.begin(), std::min<std::size_t>(upper.size(), 96), f.upperStarts.begin());
    // Middle starts are zeroed first, so codes the caller gives no bound for have no glyph.
    f.middleStarts.fill(0);
    std::copy_n(middle.begin(), std::min<std::size_t>(middle.size(), 33), f.middleStarts.begin());
    // Installing a font clears its bold mark; selectFamily sets the mark afterwards.
    f.installedFontBold = 0;
}

// The charset code is always 8; a name with no built-in font gives a default-constructed record.
StrokeFontGlyphs builtinFont(std::string_view name) {
    StrokeFontGlyphs f;
    if (const BuiltinStrokeFont* b = FindBuiltinStrokeFont(name))
        fillFont(f, b->cellWidth, b->cellHeight, b->glyphWidth, b->glyphHeight, 8, b->flags,
                 b->preferredTextMode, b->name, b->glyphs, b->lowerStarts, b->upperStarts,
                 b->middleStarts);
    return f;
}

// holds is false until the first save and stays true after a restore, so a later restore
// reinstalls the same copy.
struct SavedFont {
    StrokeFontGlyphs font;
    int strokeFontSelected = 0;
    bool holds = false;
};

struct FontSlots {
    StrokeFontGlyphs alternate;
    SavedFont saved;
    // Set by SymbolFontSelect(1) and cleared when the application already had the symbol font;
    // only while it is set does SymbolFontSelect(0) restore.
    bool symbolFontFlag = false;
    // The symbol font is installed by SymbolFontSelect and not yet restored.
    bool symbolFontOurs = false;
};

FontSlots& slots() {
    static FontSlots s;
    return s;
}

// Codes 0 to 31, 128 and 160 keep width 0. Middle widths are indexed from 128, so code 129 reads
// kMiddleWidths[1].
std::array<float, 256> defaultWidths() {
    std::array<float, 256> w{};
    for (int c = 32; c <= 127; ++c)
        w[static_cast<std::size_t>(c)] = kLowerWidths[c - 32];
    for (int c = 161; c <= 255; ++c)
        w[static_cast<std::size_t>(c)] = kUpperWidths[c - 161];
    for (int c = 129; c <= 159; ++c)
        w[static_cast<std::size_t>(c)] = kMiddleWidths[c - 128];
    return w;
}

}  // namespace

// Built from the standard built-in font on first use.
StrokeFontGlyphs& installedStrokeFont() {
    static StrokeFontGlyphs font = builtinFont("standard.chr");
    return font;
}

// The position of c in kGlyphAlphabet is its coordinate value; any other character gives -1 and
// ends a run.
int GlyphCoordinate(char c) {
    const std::size_t at = kGlyphAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Glyph text is a list of two-character points, one character per coordinate. A run continues
// while the character after a point belongs to the alphabet, and one other character separates
// runs. For example, nine characters made of two points, a separator and two points give two runs
// of two points each.
std::vector<GlyphRun> GlyphRuns(std::string_view glyph) {
    std::vector<GlyphRun> runs;
    const std::size_t z = glyph.size();
    std::size_t p = 0;
    auto point = [&](std::size_t at) {
        return GlyphPoint{GlyphCoordinate(glyph[at]), GlyphCoordinate(glyph[at + 1])};
    };
    while (p + 1 < z) {
        GlyphRun run{point(p)};
        p += 2;
        // A run has at least two points; a run cut short by the end of the
        // glyph is dropped with its single point.
        while (p + 1 < z) {
            run.push_back(point(p));
            p += 2;
            if (p + 1 >= z || GlyphCoordinate(glyph[p]) < 0) break;
        }
        if (run.size() >= 2) runs.push_back(std::move(run));
        if (p + 1 >= z) break;
        ++p;  // the separator
    }
    return runs;
}

// Code q's glyph runs from its start to the next code's start, both 1-based positions in
// glyphText: starts 5 and 9 give the 4 characters from index 4. Codes up to 32, code 160 and codes
// above 255 have no glyph.
std::string_view GlyphOfCode(int q) {
    const StrokeFontGlyphs& f = installedStrokeFont();
    int b = 0, e = 0;
    if (q > 32 && q <= 127) {
        b = f.lowerStarts[static_cast<std::size_t>(q - 33)];
        e = f.lowerStarts[static_cast<std::size_t>(q - 32)];
    } else if (q >= 161 && q <= 255) {
        b = f.upperStarts[static_cast<std::size_t>(q - 161)];
        e = f.upperStarts[static_cast<std::size_t>(q - 160)];
    } else if (q >= 128 && q <= 159) {
        b = f.middleStarts[static_cast<std::size_t>(q - 128)];
        e = f.middleStarts[static_cast<std::size_t>(q - 127)];
    }
    // Start tables are data; positions outside the glyph text give no glyph.
    if (b < 1 || e <= b || e - 1 > kGlyphTextSize) return {};
    return std::string_view(f.glyphText)
        .substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(e - b));
}

// Slot 0 replaces the installed font and slot 1 the alternate; any other slot is ignored.
void InstallStrokeFont(float cellWidth, float cellHeight, float glyphWidth, float glyphHeight,
                       int charsetCode, int flags, int preferredTextMode, int slot,
                       std::string_view name, std::string_view glyphs,
                       std::span<const int> lowerStarts, std::span<const int> upperStarts,
                       std::span<const int> middleStarts) {
    StrokeFontGlyphs* target = nullptr;
    if (slot == 0)
        target = &installedStrokeFont();
    else if (slot == 1)
        target = &slots().alternate;
    if (!target) return;
    fillFont(*target, cellWidth, cellHeight, glyphWidth, glyphHeight, charsetCode, flags,
             preferredTextMode, name, glyphs, lowerStarts, upperStarts, middleStarts);
}

// These are the widths used to lay out text. YYCHSPACE restores entries from DefaultCharWidth,
// which keeps an untouched copy.
std::array<float, 256>& charWidths() {
    static std::array<float, 256> widths = defaultWidths();
    return widths;
}

// Returns 0 outside 0..255.
float DefaultCharWidth(int code) {
    static const std::array<float, 256> widths = defaultWidths();
    return code >= 0 && code <= 255 ? widths[static_cast<std::size_t>(code)] : 0.0f;
}

// Code 0 restores the whole table. A printable code, or a typographic code with a default width,
// restores just its own entry, with 128 restoring the entry of 127. Any other code reports error
// 66 and changes nothing.
void YYCHSPACE(int code) {
    auto& widths = charWidths();
    if (code == 0) {
        widths = defaultWidths();
    } else if ((code >= 32 && code <= 126) || (code >= 161 && code <= 255) || code == 128 ||
               (code > 128 && code < 160 && DefaultCharWidth(code) > 0.0f)) {
        const int entry = code == 128 ? 127 : code;
        widths[static_cast<std::size_t>(entry)] = DefaultCharWidth(entry);
    } else {
        ReportLibraryError(66, "YYCHSPACE");
    }
}

namespace {

// Bit 1 of fontStyle picks the bold variant. The bold mark is written after the selector runs, so
// it describes the font that selector leaves installed.
void selectFamily(void (*bold)(), void (*plain)()) {
    const int style = graphicsState().fontStyle;
    if (style & 1)
        bold();
    else
        plain();
    installedStrokeFont().installedFontBold = style % 2 != 0 ? 1 : 0;
}

}  // namespace

void SelectFixedStrokeFont() {
    selectFamily(StrokeFontFixedBold, StrokeFontFixed);
}
void SelectSwissStrokeFont() {
    selectFamily(StrokeFontSwissBold, StrokeFontSwiss);
}
void SelectRomanStrokeFont() {
    selectFamily(StrokeFontRomanBold, StrokeFontRoman);
}

// Saving copies the whole installed record and the selection flag. Restoring puts back the last
// save, and does nothing if no save was made.
void FontStateSaveRestore(bool save) {
    SavedFont& saved = slots().saved;
    GraphicsState& g = graphicsState();
    if (save) {
        saved.font = installedStrokeFont();
        saved.strokeFontSelected = g.strokeFontSelected;
        saved.holds = true;
    } else if (saved.holds) {
        // Nothing saved yet: keep the installed font rather than installing
        // an empty record.
        installedStrokeFont() = saved.font;
        g.strokeFontSelected = saved.strokeFontSelected;
    }
}

// Switching on saves the current font, then calls StrokeFontSymbols(0) and marks a stroke font
// selected. Switching off restores the saved font only while symbolFontFlag is set. If the symbol
// font is already selected and was chosen by the application, the flag is cleared so the off call
// keeps it.
void SymbolFontSelect(int on) {
    FontSlots& s = slots();
    GraphicsState& g = graphicsState();
    if (on == 1) {
        if (installedStrokeFont().fontName == "symbols.chr" && g.strokeFontSelected == 1) {
            // The application's own choice of the symbol font is not undone
            // later; a repeated call keeps the font saved by the first one.
            if (!s.symbolFontOurs) s.symbolFontFlag = false;
            return;
        }
        s.symbolFontFlag = true;
        s.symbolFontOurs = true;
        FontStateSaveRestore(true);
        StrokeFontSymbols(0);
        g.strokeFontSelected = 1;
    } else if (s.symbolFontFlag) {
        FontStateSaveRestore(false);
        s.symbolFontOurs = false;
    }
}

// Returns the installed font, the slots and the widths to their starting values.
void ResetStrokeFontState() {
    installedStrokeFont() = builtinFont("standard.chr");
    slots() = FontSlots{};
    charWidths() = defaultWidths();
}

namespace {

struct Vec {
    float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(float k, Vec a) {
    return {k * a.x, k * a.y};
}

// Where glyph points land: scales, shear and the text direction.
struct GlyphFrame {
    float sx = 1, sy = 1, shear = 0;
    float cosA = 1, sinA = 0, sinOverA = 0;
    // Scales the point, adds a shear proportional to its height, then turns it into the text
    // direction. With cosA 1 and sinA 0, the point lands at origin plus (x sx + shear y sy, y sy).
    Vec map(Vec origin, GlyphPoint p) const {
        const float v = static_cast<float>(p.y) * sy;
        const float t = static_cast<float>(p.x) * sx + shear * v;
        return {origin.x + t * cosA - v * sinOverA, origin.y + t * sinA + v * cosA};
    }
};

// Filled fonts fill each run as a polygon. Stroke fonts draw two-point runs as single lines and
// longer runs as clipped polylines.
void drawGlyph(std::string_view glyph, Vec origin, const GlyphFrame& frame, bool strokes) {
    std::vector<float> xs, ys;
    for (const GlyphRun& run : GlyphRuns(glyph)) {
        xs.clear();
        ys.clear();
        for (const GlyphPoint& p : run) {
            const Vec v = frame.map(origin, p);
            xs.push_back(v.x);
            ys.push_back(v.y);
        }
        const int m = static_cast<int>(xs.size());
        if (!strokes)
            YYPLYGON(xs.data(), ys.data(), m, true);
        else if (m == 2)
            DrawLineDevice(xs[0], ys[0], xs[1], ys[1]);
        else
            PolylineClipped(xs.data(), ys.data(), m, true);
    }
}

// Bold stroke text draws with doubled line widths on both sides.
struct BoldWidths {
    int screen = 0;
    std::optional<int> hardcopy;
    // Sets the screen width and sends request 30 to the screen, sets the hardcopy width only when
    // both a value and a service exist, then sends the same request to the hardcopy device either
    // way.
    void apply(int factorScreen, std::optional<int> hardcopyWidth) {
        GraphicsState& g = graphicsState();
        g.lineWidthScreen = factorScreen;
        SendScreenRequest(30);
        auto& set = graphicsServices().setHardcopyLineWidth;
        if (hardcopyWidth && set) set(*hardcopyWidth);
        SendHardcopyRequest(30);
    }
};

}  // namespace

// Draws n characters from (x, y) with each glyph cell scaled to W by H; positions past the end of
// text are drawn as spaces. The fill style, text fill and line widths it changes are restored at
// the end.
void DrawStrokeText(float x, float y, std::string_view text, int n, float W, float H) {
    GraphicsState& g = graphicsState();
    const StrokeFontGlyphs& font = installedStrokeFont();
    // A font without a cell size draws nothing, which also keeps the scales below from dividing by
    // zero.
    if (font.cellWidth <= 0.0f || font.cellHeight <= 0.0f) return;
    GlyphFrame frame;
    frame.sx = W / font.cellWidth;
    frame.sy = H / font.cellHeight;
    // In proportional text modes, fonts narrower than 8 glyph units are squeezed to three
    // quarters.
    if (g.textMode != 0 && font.glyphWidth < 8.0f) frame.sx *= 0.75f;
    // A zero height leaves the text upright.
    frame.shear = H != 0.0f ? g.textSlant * W / H : 0.0f;
    frame.cosA = g.dirCos;
    frame.sinA = g.dirSinA;
    frame.sinOverA = g.dirSinOverA;
    // Length of the string in advances, used for the underline.
    const float lw = StringWidthInUnits(text, n, 1);

    const bool strokes = font.drawnAsStrokes != 0;
    const int keptFillStyle = g.fillStyle;
    const bool bold = strokes && (g.fontStyle & 1) != 0;
    BoldWidths kept;
    if (!strokes) {
        g.fillStyle = 4;
        g.textFill = 1;
    } else if (bold) {
        kept.screen = g.lineWidthScreen;
        auto& get = graphicsServices().hardcopyLineWidth;
        if (get) kept.hardcopy = get();
        // Bold strokes double the line widths. The hardcopy width is doubled only if the service
        // reports one.
        kept.apply(2 * kept.screen,
                   kept.hardcopy ? std::optional<int>(2 * *kept.hardcopy) : std::nullopt);
    }

    // e runs along the text and u runs across it, upward.
    const Vec e{g.dirCos, g.dirSinA}, u{-g.dirSinOverA, g.dirCos};
    const Vec advance{g.advanceX, g.advanceY};
    const Vec start{x, y};
    const float boxWidth = font.glyphWidth * frame.sx;
    Vec G;
    for (int k = 0; k < n; ++k) {
        const int code =
            k < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[k]) : 32;
        const int q = MapCharacterCode(code);
        Vec a = advance, d;
        if (g.textMode != 0) {
            const float w = charWidths()[static_cast<std::size_t>(q)];
            a = w * advance;
            // Proportional modes scale the advance by the character's width w, and d is half the
            // unused part of a full advance.
            if (g.textStacking == 0) d = (0.5f * (1.0f - w)) * advance;
        }
        // For the first glyph's origin: unstacked, its box is centred in its advance and lowered
        // by half a cell height; stacked, it is centred on start and lowered by half of H plus the
        // glyph height.
        if (k == 0) {
            if (g.textStacking == 0)
                G = start + d + 0.5f * (a - boxWidth * e) - (0.5f * H) * u;
            else
                G = start - (0.5f * boxWidth) * e - (0.5f * (H + font.glyphHeight * frame.sy)) * u;
        }
        // Taking back the current d after adding the previous one spaces consecutive glyphs by the
        // mean of their widths: widths 0.84 and 0.56 put the second glyph 0.7 advances after the
        // first.
        if (g.textStacking == 0 && g.textMode != 0) G = G - d;
        // Codes up to 32, space included, draw nothing but still advance.
        if (q > 32) drawGlyph(GlyphOfCode(q), G, frame, strokes);
        if (g.textStacking == 0)
            G = G + a + d;
        else
            G = G + Vec{g.heightX, -g.heightY};
    }

    // The underline (style bit 4) is drawn only for unstacked text. It starts 0.45 of a stacking
    // step from start and runs lw advances.
    if ((g.fontStyle & 4) != 0 && g.textStacking == 0) {
        const Vec from = start + 0.45f * Vec{g.heightX, -g.heightY};
        const Vec to = from + lw * advance;
        DrawLineDevice(from.x, from.y, to.x, to.y);
    }

    if (!strokes) {
        g.fillStyle = keptFillStyle;
        g.textFill = 0;
    } else if (bold) {
        kept.apply(kept.screen, kept.hardcopy);
    }
}

}  // namespace tk
