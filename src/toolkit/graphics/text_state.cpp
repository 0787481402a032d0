/*
 * Keeps the text fields of the shared GraphicsState in step (font kind and style, text mode,
 * character size, direction, justification) and measures strings in character widths. Setters
 * write their fields and then call UpdateCharacterScale. That call recomputes effectiveFontKind
 * and sends request 21 to the hardcopy side. It then either recomputes charScaleX/Y from the
 * rotated spans (screenOutput 0) or, for a device font, sends request 21 to the screen.
 * SetCharacterDirection derives the direction terms from the target aspect and notifies both
 * outputs, and StringWidthInUnits asks the device for a width before falling back on a count or
 * the width table.
 */
#include "toolkit/graphics/text_state.h"

#include "base/whole_coordinate.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/error_report.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/stroke_font.h"
#include "toolkit/graphics/stroke_font_builtin.h"

namespace tk {

namespace {

constexpr float kDefaultCharWidth = 0.01333333f;
constexpr float kDefaultCharHeight = 0.04f;
constexpr float kItalicSlant = 0.4663f;

// The text mode a device font implies: kind 1 gives mode 0, every other kind gives mode 2.
int deviceTextMode(const GraphicsState& g) {
    return g.deviceFontKind == 1 ? 0 : 2;
}

void computeEffectiveFontKind(GraphicsState& g) {
    // A set device font kind is effective as it is; with kind 0 the mode decides, mode 0 giving 1
    // and any other mode 2.
    g.effectiveFontKind = g.deviceFontKind != 0 ? g.deviceFontKind : (g.textMode != 0 ? 2 : 1);
}

// Kind argument of GrTextFont; true when it changes the device font.
bool applyFontKind(GraphicsState& g, int kind) {
    // Kinds 1 and 2 switch between stroke and device drawing without touching deviceFontKind, so
    // they report no device change; unknown kinds change nothing at all.
    switch (kind) {
        case 1:
            g.strokeFontSelected = 1;
            g.textMode = installedStrokeFont().preferredTextMode;
            return false;
        case 2:
            g.strokeFontSelected = 0;
            g.textMode = deviceTextMode(g);
            return false;
        case 100:
        case 102:
        case 103:
        case 104:
            // Codes 100 and 102-104 give device kinds 0, 2, 3 and 4 in mode 2; for example 103
            // gives kind 3.
            g.deviceFontKind = kind - 100;
            g.strokeFontSelected = 0;
            g.textMode = 2;
            return true;
        case 101:
            g.deviceFontKind = 1;
            g.strokeFontSelected = 0;
            g.textMode = 0;
            return true;
        default:
            return false;
    }
}

// A filled stroke font follows the bold bit by installing its family's
// bold or plain member.
void followBoldVariant(const GraphicsState& g) {
    const StrokeFontGlyphs& font = installedStrokeFont();
    // Only a selected stroke font that is filled (drawnAsStrokes 0) is swapped for its bold or
    // plain member.
    if (!g.strokeFontSelected || font.drawnAsStrokes != 0) return;
    // The low bit of fontStyle is bold, so style 3 gives 1; a member that already matches is not
    // installed again.
    if (font.installedFontBold == g.fontStyle % 2) return;
    // The family is told by the first five characters of the font name; any other family keeps its
    // font.
    const std::string_view family = font.fontName.view().substr(0, 5);
    if (family == "fixed")
        SelectFixedStrokeFont();
    else if (family == "swiss")
        SelectSwissStrokeFont();
    else if (family == "roman")
        SelectRomanStrokeFont();
}

void applyPitch(GraphicsState& g, int pitch) {
    // Pitch 0 restores the mode of the current font. Pitch 1 asks for mode 0, granted only to
    // stroke fonts and device kind 0. Pitch 2 asks for mode 1 and is refused only to device kind
    // 1. Other values change nothing.
    switch (pitch) {
        case 0:
            g.textMode =
                g.strokeFontSelected ? installedStrokeFont().preferredTextMode : deviceTextMode(g);
            break;
        case 1:
            if (g.deviceFontKind == 0 || g.strokeFontSelected) g.textMode = 0;
            break;
        case 2:
            if (g.deviceFontKind != 1 || g.strokeFontSelected) g.textMode = 1;
            break;
        default:
            break;
    }
}

float ratio(float a, float b) {
    // A zero denominator gives 1 instead of dividing, so the aspect products built from it stay
    // finite.
    return b != 0.0f ? a / b : 1.0f;
}

}  // namespace

// The result is used as an index into charWidths() by StringWidthInUnits.
int MapCharacterCode(int code) {
    const StrokeFontGlyphs& font = installedStrokeFont();
    if (code >= 32 && code <= 126) return code;
    if (code == 128) return font.hasCode127 ? 127 : 32;
    if (code >= 161 && code <= 255) return font.charsetCode == 7 ? 32 : code;
    // The code page's typographic characters (curly quotes, dashes ...) have
    // their own widths, and glyphs in the fonts that carry them; the codes
    // it leaves unassigned, without a width, are blanks.
    if (code > 128 && code < 160 && DefaultCharWidth(code) > 0.0f)
        return font.charsetCode == 7 ? 32 : code;
    return 32;
}

// Present arguments are applied in a fixed order: kind, width, height, style, then the bold
// variant and slant, then pitch and name. The flag changed gathers whether anything the scaling
// depends on moved, and only then is UpdateCharacterScale called.
void GrTextFont(std::optional<int> kind, std::optional<int> style, std::optional<float> width,
                std::optional<float> height, std::optional<std::string_view> name,
                std::optional<int> pitch) {
    GraphicsState& g = graphicsState();
    bool changed = false;
    if (kind) changed = applyFontKind(g, *kind);
    if (width) {
        // A non-positive size keeps the old fraction but still counts as a change, as does a
        // non-positive height below.
        if (*width > 0.0f) g.charWidthFraction = *width;
        changed = true;
    }
    if (height) {
        if (*height > 0.0f) g.charHeightFraction = *height;
        changed = true;
    }
    if (style) {
        // For a device font, a change in the low three style bits needs rescaling; a stroke font
        // shows its style through slant and its bold member instead.
        if (!g.strokeFontSelected && (*style & 7) != (g.fontStyle & 7)) changed = true;
        g.fontStyle = *style;
    }
    followBoldVariant(g);
    // Slant is set only when kind or style was given and a stroke font is selected: style bit 2
    // gives kItalicSlant, otherwise the text is upright.
    if ((kind || style) && g.strokeFontSelected)
        g.textSlant = (g.fontStyle & 2) != 0 ? kItalicSlant : 0.0f;
    if (pitch) {
        // The old mode is kept so that a pitch change counts only for a device font.
        const int old = g.textMode;
        applyPitch(g, *pitch);
        if (!g.strokeFontSelected && g.textMode != old) changed = true;
    }
    if (name) {
        // The name is stored only for device kind 0, but giving one always counts as a change.
        if (g.deviceFontKind == 0) g.textFontName.assign(*name);
        changed = true;
    }
    // Device kind 0 needs a font name; without one the error is reported and effectiveFontKind is
    // taken from the mode.
    if (g.deviceFontKind == 0 && !g.strokeFontSelected && g.textFontName.blank()) {
        ReportLibraryError(1058, "GrTextFont");
        g.effectiveFontKind = g.textMode != 0 ? 2 : 1;
    }
    if (changed) UpdateCharacterScale();
}

void SelectFontNumber(int k) {
    GraphicsState& g = graphicsState();
    // In mode 0 any number selects device kind 1; otherwise 1-4, 5-8 and 9-12 give kinds 2, 3 and
    // 4, and other numbers keep the kind.
    if (g.textMode == 0) {
        g.deviceFontKind = 1;
    } else if (k >= 1 && k <= 12) {
        g.deviceFontKind = k <= 4 ? 2 : (k <= 8 ? 3 : 4);
    }
    // The style repeats every four numbers: plain, italic, bold, bold italic. For k = 3, (4/2)%2
    // is 0, giving bold 1, and 3 is odd, giving italic 0.
    const int bold = ((k + 1) / 2) % 2 == 0 ? 1 : 0;
    const int italic = k % 2 == 0 ? 2 : 0;
    // Bit 4 of the old style is kept, and bits 1 and 2 are replaced even for a number outside
    // 1-12.
    g.fontStyle = (g.fontStyle & 4) + bold + italic;
    UpdateCharacterScale();
}

void SetTextModeLetter(std::string_view letter) {
    GraphicsState& g = graphicsState();
    // An empty letter counts as a blank and so selects mode 0.
    const char c = letter.empty() ? ' ' : letter.front();
    if (c == 'H' || c == 'h' || c == 'P' || c == 'p') {
        // H gives mode 2 and P mode 1; device kind 1 goes with mode 0 (see deviceTextMode), so it
        // is moved to kind 2.
        g.textMode = (c == 'H' || c == 'h') ? 2 : 1;
        if (g.deviceFontKind == 1) g.deviceFontKind = 2;
    } else {
        g.textMode = 0;
        g.deviceFontKind = 1;
    }
    UpdateCharacterScale();
}

void SetCharacterSize(float width, float height) {
    GraphicsState& g = graphicsState();
    // Non-positive sizes fall back on the default fractions of the area.
    g.charWidthFraction = width > 0.0f ? width : kDefaultCharWidth;
    g.charHeightFraction = height > 0.0f ? height : kDefaultCharHeight;
    UpdateCharacterScale();
}

void UpdateCharacterScale() {
    GraphicsState& g = graphicsState();
    computeEffectiveFontKind(g);
    SendHardcopyRequest(21);
    if (g.screenOutput == 0) {
        // With zero spans the old scale is kept. Example: rotPlotExtentX 1000, width fraction
        // 0.01333333 and span 1500 give 1000 / 20 = 50.
        if (g.rotDevSpanX > 0.0f && g.rotDevSpanY > 0.0f) {
            g.charScaleX = g.rotPlotExtentX / (g.charWidthFraction * g.rotDevSpanX);
            g.charScaleY = g.rotPlotExtentY / (g.charHeightFraction * g.rotDevSpanY);
        }
    } else if (!g.strokeFontSelected) {
        SendScreenRequest(21);
    }
}

float targetAspect() {
    const GraphicsState& g = graphicsState();
    const float w = static_cast<float>(g.targetWidth), h = static_cast<float>(g.targetHeight);
    // At rotations other than multiples of 180 the sides swap, so an 800 by 600 target turned by
    // 90 gives 600 / 800 = 0.75.
    return g.pageRotation % 180 == 0 ? ratio(w, h) : ratio(h, w);
}

float paperBaselineScale() {
    const float target = targetAspect();
    // For example, pageAspect 1.5 over target 0.75 gives 2; a non-positive target gives 1.
    return target > 0.0f ? graphicsState().pageAspect / target : 1.0f;
}

float paperUnitAspect() {
    const GraphicsState& g = graphicsState();
    const float a = std::fabs(ratio(g.rotDevSpanX, g.rotDevSpanY) *
                              ratio(g.unitsSpanY, g.unitsSpanX)) *
                    paperBaselineScale();
    // A zero, infinite or NaN product falls back on 1.
    return a > 0.0f && std::isfinite(a) ? a : 1.0f;
}

void SetCharacterDirection(float angle) {
    GraphicsState& g = graphicsState();
    // Whole turns plus one are added so the sum is positive before fmod: -450 gives k = 2, and
    // -450 + 720 = 270.
    const double k = std::trunc(std::fabs(static_cast<double>(angle)) / 360.0) + 1.0;
    g.textAngle = static_cast<float>(std::fmod(static_cast<double>(angle) + 360.0 * k, 360.0));
    // The device angle adds the page rotation to the normalised text angle.
    g.deviceTextAngle = static_cast<float>(
        std::fmod(static_cast<double>(g.textAngle) + static_cast<double>(g.pageRotation), 360.0));
    // The sine is multiplied by this aspect for dirSinA and divided by it for dirSinOverA; a
    // non-positive or non-finite value falls back on 1.
    float a = targetAspect() * ratio(g.rotDevSpanY, g.rotDevSpanX) * ratio(g.areaSpanX, g.areaSpanY);
    if (!(a > 0.0f) || !std::isfinite(a)) a = 1.0f;
    // Degrees to radians.
    const float phi = g.deviceTextAngle * 0.017453292f;
    g.dirCos = std::cos(phi);
    g.dirSinA = a * std::sin(phi);
    g.dirSinOverA = std::sin(phi) / a;
    SendScreenRequest(33);
    SendHardcopyRequest(33);
}

void SetTextAttributes(std::optional<int> justification, std::optional<float> angle,
                       std::optional<int> stacking, std::optional<int> spare) {
    GraphicsState& g = graphicsState();
    // Justification and spare outside 0-2 are ignored; stacking is taken as it comes.
    if (justification && *justification >= 0 && *justification <= 2)
        g.textJustification = *justification;
    if (angle) SetCharacterDirection(*angle);
    if (stacking) g.textStacking = *stacking;
    if (spare && *spare >= 0 && *spare <= 2) g.textSpare = *spare;
}

void SetTextJustification(int code) {
    // Four codes per group: code 7 gives (7 - 1) / 4 = 1, centred.
    if (code >= 1 && code <= 12) graphicsState().textJustification = (code - 1) / 4;
}

float StringWidthInUnits(std::string_view text, int n, std::optional<int> tableOnly) {
    GraphicsState& g = graphicsState();
    // Positions past the end of the text read as blanks, so n may exceed its length.
    auto charAt = [&](int i) {
        return i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : ' ';
    };
    // The device measures only with tableOnly 0 or absent, a mode other than 1 and a device font.
    if (tableOnly.value_or(0) == 0 && g.textMode != 1 && !g.strokeFontSelected) {
        // A request carries at most kDeviceTextLimit characters: a longer
        // string is measured piece by piece and the extents added.
        DeviceParameterBlock& b = deviceBlock();
        float extent = 0.0f;
        bool answered = true;
        int from = 0;
        do {
            // The count is cleared so that a device that does not answer leaves it 0.
            b.count = 0;
            // A non-positive remaining count sends one empty request.
            b.value = std::clamp(n - from, 0, kDeviceTextLimit);
            std::string request(static_cast<std::size_t>(b.value), ' ');
            for (int i = 0; i < b.value; ++i)
                request[static_cast<std::size_t>(i)] = static_cast<char>(charAt(from + i));
            deviceTextBuffer().assign(request);
            if (g.screenOutput)
                SendScreenRequest(25);
            else
                SendHardcopyRequest(25);
            // The first unanswered piece ends the loop, and the table measure below is used
            // instead.
            answered = b.count != 0;
            extent += b.fx[1];
            from += kDeviceTextLimit;
        } while (answered && from < n);
        // Device units become character widths: with scale 50 over extent 1000 a character is 20
        // device units, so an extent of 100 gives 5.
        if (answered && g.rotPlotExtentX != 0.0f) return extent * g.charScaleX / g.rotPlotExtentX;
    }
    // In mode 0 every character is one width.
    if (g.textMode == 0) return static_cast<float>(n);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += charWidths()[static_cast<std::size_t>(MapCharacterCode(charAt(i)))];
    return sum;
}

int FontWidthFittedToTable(int width, int lettersDrawn, float cellWidth) {
    // The table width of the 52 letters in character widths, times cellWidth, is the device width
    // they should take.
    const float wanted = StringWidthInUnits(kMeasuredLetters, 52, 1) * cellWidth;
    // With nothing drawn or a zero table width, the width asked for is kept.
    if (lettersDrawn <= 0 || wanted <= 0.0f) return width;
    // A font the window system caps draws its letters narrower than asked:
    // the width asked for to make up for it is held as every size is.
    const float fitted = static_cast<float>(width) * wanted / static_cast<float>(lettersDrawn);
    // For example, width 10 with 400 units drawn and 520 wanted gives 13, plus 0.5 before
    // wholeCoordinate, never less than 1.
    return std::max(1, base::wholeCoordinate(fitted + 0.5f));
}

void ResetTextState() {
    GraphicsState& g = graphicsState();
    // A default-constructed GraphicsState supplies the default spare value.
    const GraphicsState fresh;
    g.textSizeCheck[0] = g.textSizeCheck[1] = 1;
    g.textSpare = fresh.textSpare;
    g.textSlant = 0.0f;
    UpdateCharacterScale();
    YYCHSPACE(0);
    DefaultStrokeFont(0);
}

void RefreshCharacterState() {
    // The stored angle is applied again so that deviceTextAngle and the direction terms follow the
    // new rotation and spans.
    SetCharacterDirection(graphicsState().textAngle);
    UpdateCharacterScale();
}

}  // namespace tk
