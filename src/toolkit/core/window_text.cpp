/*
 * Draws text into the current window's client device context with a GDI font and colour pair taken
 * from a single static WindowTextState and the window table. Callers give positions in window
 * units; they are converted to pixels for drawing, and the end position is stored back in units as
 * TextPositionX/Y. Fonts are made lazily: WindowTextFontApply compares the current settings with
 * those the font was last made with and calls WindowTextFontCreate only when one differs. With a
 * non-blank attribute character, WindowTextAt goes through writeAttributed, which draws the text
 * in runs split at each code and then restores the settings. WindowTextStateSet and
 * WindowTextSizeUpdate reset the state whenever the root window is no longer the one it was reset
 * for.
 */
#include "toolkit/core/window_text.h"

#include <algorithm>
#include <string>

#include "toolkit/core/text_args.h"
#include "toolkit/core/window_hooks.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_units.h"

namespace tk {
namespace {

// Weights passed to CreateFontA for bold and for normal text.
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// The font number that makes stockFont pick DEFAULT_GUI_FONT.
constexpr int kDefaultGuiFontNumber = -99;

// A face name and the pitch-and-family value handed to CreateFontA.
struct FontFace {
    const char* name;
    int pitchAndFamily;
};

// Fonts 2-6 by name; others are stock fonts.
const FontFace* faceOf(int fontNumber) {
    // Indexed by font number minus 2, so font 4 gives index 2, "Courier New" with 50.
    static constexpr FontFace kFaces[] = {{"Times New Roman", 18},
                                          {"Arial", 34},
                                          {"Courier New", 50},
                                          {"Symbol", 2},
                                          {"Wingdings", 2}};
    // A number outside 2..6 gives nullptr, and WindowTextFontCreate then falls back to stockFont.
    return fontNumber >= 2 && fontNumber <= 6 ? &kFaces[fontNumber - 2] : nullptr;
}

win::HFONT stockFont(int fontNumber) {
    // Font 1 gives SYSTEM_FIXED_FONT and -99 gives DEFAULT_GUI_FONT. Every other number gives
    // SYSTEM_FONT, including 0 and a font 2-6 whose creation failed.
    const int stock = fontNumber == 1                       ? win::SYSTEM_FIXED_FONT
                      : fontNumber == kDefaultGuiFontNumber ? win::DEFAULT_GUI_FONT
                                                            : win::SYSTEM_FONT;
    return static_cast<win::HFONT>(win::GetStockObject(stock));
}

win::COLORREF colourOf(int index) {
    const WindowSystem& w = windowSystem();
    // The index is clamped to 0..17, so -3 reads entry 0 and 20 reads entry 17.
    return w.ColourPairs[static_cast<std::size_t>(std::clamp(index, 0, 17))];
}

// Text runs of the attribute output, drawn one after another.
class AttributedWriter {
  public:
    // Holds the pen position in pixels. WindowTextOut updates x_ and y_ through its reference
    // parameters, so each run starts where the previous one ended.
    AttributedWriter(int x, int y) : x_(x), y_(y) {}
    void add(char c) { run_.push_back(c); }
    void flush() {
        if (run_.empty()) return;
        // Runs on every flush because a code between runs may have changed bold or italic.
        WindowTextFontApply();
        // Passes size + 1 because WindowTextOut counts a terminating zero and draws length - 1
        // characters.
        WindowTextOut(x_, y_, run_, static_cast<int>(run_.size()) + 1);
        run_.clear();
    }
    int x() const { return x_; }
    int y() const { return y_; }

  private:
    int x_, y_;
    std::string run_;
};

// Applies one code after the attribute character; false when it is the
// attribute character itself (to be drawn).
bool applyCode(char code, const WindowTextState& saved, int savedText, int savedBackground) {
    WindowTextState& s = windowTextState();
    WindowSystem& w = windowSystem();
    // '1', '3' and '5' switch bold, italic and underline on. '0' puts back the state and colours
    // saved when the call began. Any other character not matched below is consumed without being
    // drawn.
    if (code == '1') {
        s.bold = 1;
    } else if (code == '3') {
        s.italic = 1;
    } else if (code == '5') {
        s.underline = 1;
    } else if (code == '0') {
        s.bold = saved.bold;
        s.italic = saved.italic;
        s.underline = saved.underline;
        w.ForegroundIndex = savedText;
        w.BackgroundIndex = savedBackground;
    } else if (code >= 'a' && code <= 'q') {
        // 'a'..'q' select foreground 0..16, for example 'c' gives 2.
        w.ForegroundIndex = code - 'a';
    } else if (code >= 'A' && code <= 'Q') {
        // 'A'..'P' select background 0..15, and 'Q' selects 17 rather than 16, as
        // WindowTextColours maps 16.
        w.BackgroundIndex = code == 'Q' ? 17 : code - 'A';
    } else if (code == s.attributeChar) {
        return false;
    }
    return true;
}

void writeAttributed(int x, int y, std::string_view text) {
    WindowTextState& s = windowTextState();
    WindowSystem& w = windowSystem();
    // The copies let code '0' and the end of the call return to the settings that were in force on
    // entry.
    const WindowTextState saved = s;
    const int savedText = w.ForegroundIndex;
    const int savedBackground = w.BackgroundIndex;
    int px = 0, py = 0;
    WindowUnitsToPixels(x, y, px, py);
    AttributedWriter out(px, py);
    text = trimRight(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != s.attributeChar) {
            out.add(text[i]);
            continue;
        }
        // Flushing before a code is applied draws the preceding text with the settings it was
        // written under.
        out.flush();
        // An attribute character that is the last character is dropped.
        if (++i >= text.size()) break;
        // A doubled attribute character draws one copy. With '~' as the attribute character,
        // "ab~1cd~~" draws "ab" plain, then "cd" bold, then "~" bold.
        if (!applyCode(text[i], saved, savedText, savedBackground)) out.add(text[i]);
    }
    out.flush();
    // Restores the settings so codes never carry past this call. The font number is not touched by
    // codes.
    s.bold = saved.bold;
    s.italic = saved.italic;
    s.underline = saved.underline;
    w.ForegroundIndex = savedText;
    w.BackgroundIndex = savedBackground;
    // Converts the end pixel position of the last run into units for the next text.
    PixelsToWindowUnits(out.x(), out.y(), w.TextPositionX, w.TextPositionY);
}

}  // namespace

WindowTextState& windowTextState() {
    // The one state shared by every function in this file.
    static WindowTextState s;
    return s;
}

void WindowTextReset() {
    WindowTextState& s = windowTextState();
    WindowSystem& w = windowSystem();
    // Keeps an owned font handle through the reset so that WindowTextFontCreate below can delete
    // it. A stock font is simply dropped.
    const win::HFONT font = s.ownFont ? s.font : nullptr;
    s = WindowTextState{};
    s.font = font;
    s.ownFont = font != nullptr;
    // Recording the root frame lets WindowTextSizeUpdate and WindowTextStateSet notice when a
    // different root window has opened.
    s.rootFrame = w.slots[0].frame;
    w.ForegroundIndex = 0;
    w.BackgroundIndex = 15;
    w.TextPositionX = w.TextPositionY = 0;
    int width = 0, height = 0;
    // Font 0, neither bold nor italic, selects the system font. With a client DC, width and height
    // come back as its average character width and height; without one they stay 0.
    WindowTextFontCreate(0, 0, 0, width, height);
    s.charWidthPixels = width;
    s.charHeightPixels = height;
    // The applied values match the current settings, so the next WindowTextFontApply makes no new
    // font until something changes.
    s.appliedWidth = width;
    s.appliedHeight = height;
    s.appliedBold = s.appliedItalic = s.appliedFont = 0;
    // The character size in units is derived from the system font's pixel size in the current
    // window.
    PixelsToWindowUnits(width, height, s.charWidthUnits, s.charHeightUnits);
}

void WindowTextSizeUpdate() {
    WindowTextState& s = windowTextState();
    const WindowSystem& w = windowSystem();
    // A different root window means the state belongs to a window that no longer holds it, so the
    // defaults are taken again.
    if (w.slots[0].frame && s.rootFrame != w.slots[0].frame) {
        // Copied first because the reset assigns a default state, which clears heldForRoot.
        const std::optional<std::array<int, 8>> held = s.heldForRoot;
        WindowTextReset();
        // Replays the record held while no root existed. WindowTextStateSet calls this function
        // again to compute the pixel sizes.
        if (held) return WindowTextStateSet(*held);
    }
    // Computes pixels as (size - 1) x units / 9999. For example, 100 units across a width of 1000
    // give 999 x 100 / 9999 = 9.
    s.charWidthPixels = pixelsFromUnits(s.charWidthUnits, w.CurrentWidth);
    s.charHeightPixels = pixelsFromUnits(s.charHeightUnits, w.CurrentHeight);
}

void WindowTextStateSet(const std::array<int, 8>& record) {
    // Record words: font, width units, height units, bold, italic, underline, text colour,
    // background. A font outside 0..6, including -99, makes the whole record ignored.
    if (record[0] < 0 || record[0] > 6) return;
    WindowTextState& s = windowTextState();
    // The settings belong to the open root window: take its defaults first
    // so that the first size update does not replace what is stored here.
    const win::HWND root = windowSystem().slots[0].frame;
    if (root && s.rootFrame != root) WindowTextReset();
    // Without a root the record is also held, so the reset that follows the root's opening can
    // replay it.
    if (!root) s.heldForRoot = record;
    s.fontNumber = record[0];
    s.charWidthUnits = record[1];
    s.charHeightUnits = record[2];
    s.bold = record[3];
    s.italic = record[4];
    // Turns the new unit sizes into pixels. Colours and underline then pass through their own
    // range checks.
    WindowTextSizeUpdate();
    WindowTextColours(record[6], record[7]);
    WindowTextUnderline(record[5]);
}

void WindowTextCharSize(int width, int height) {
    WindowTextState& s = windowTextState();
    // Only the units and pixels change here. The font is remade at the next WindowTextFontApply,
    // because appliedWidth or appliedHeight no longer matches.
    s.charWidthUnits = width;
    s.charHeightUnits = height;
    WindowTextSizeUpdate();
}

// width and height carry the requested pixel size in and the measured average width and height
// out.
void WindowTextFontCreate(int fontNumber, int bold, int italic, int& width, int& height) {
    WindowTextState& s = windowTextState();
    // Deletes only a font this code created. Stock objects are never deleted.
    if (s.ownFont && s.font) win::DeleteObject(s.font);
    s.font = nullptr;
    s.ownFont = false;
    if (const FontFace* face = faceOf(fontNumber)) {
        // CreateFontA takes height before width, and a weight of 700 or 400.
        s.font = win::CreateFontA(height, width, 0, 0, bold ? kBoldWeight : kNormalWeight,
                                  italic ? 1 : 0, 0, 0, win::DEFAULT_CHARSET, win::OUT_TT_PRECIS, 0,
                                  0, static_cast<win::DWORD>(face->pitchAndFamily), face->name);
        // ownFont is set only when creation succeeded. The fallback below is a stock font and is
        // never owned.
        s.ownFont = s.font != nullptr;
    }
    if (!s.font) s.font = stockFont(fontNumber);
    ++s.fontsCreated;
    win::HDC dc = windowSystem().ClientDC;
    // Without a client DC, width and height keep the requested values.
    if (!dc) return;
    // Selects the font only long enough to read its metrics, then puts the DC's previous object
    // back.
    win::HGDIOBJ old = win::SelectObject(dc, s.font);
    win::TEXTMETRICA tm;
    if (win::GetTextMetricsA(dc, &tm)) {
        width = tm.tmAveCharWidth;
        height = tm.tmHeight;
    }
    win::SelectObject(dc, old);
}

void WindowTextFontApply() {
    WindowTextState& s = windowTextState();
    // A null font always forces creation, even when every applied value matches.
    if (s.font && s.appliedWidth == s.charWidthPixels && s.appliedHeight == s.charHeightPixels &&
        s.appliedBold == s.bold && s.appliedItalic == s.italic && s.appliedFont == s.fontNumber)
        return;
    // The measured sizes written back are ignored. The applied fields store the requested pixels
    // so they compare exactly with charWidthPixels and charHeightPixels.
    int width = s.charWidthPixels, height = s.charHeightPixels;
    WindowTextFontCreate(s.fontNumber, s.bold, s.italic, width, height);
    s.appliedWidth = s.charWidthPixels;
    s.appliedHeight = s.charHeightPixels;
    s.appliedBold = s.bold;
    s.appliedItalic = s.italic;
    s.appliedFont = s.fontNumber;
}

void WindowTextOut(int& x, int& y, std::string_view text, int length) {
    const WindowSystem& w = windowSystem();
    win::HDC dc = w.ClientDC;
    // Without a client DC nothing is drawn and x and y stay unchanged.
    if (!dc) return;
    const WindowTextState& s = windowTextState();
    // length counts a terminator: length 6 for "hello" draws 5 characters, 0 draws none, and 100
    // draws 5.
    const int count = std::clamp(length - 1, 0, static_cast<int>(text.size()));
    const win::COLORREF textColour = colourOf(w.ForegroundIndex);
    win::HGDIOBJ oldFont = s.font ? win::SelectObject(dc, s.font) : nullptr;
    const int oldMode = win::SetBkMode(dc, win::OPAQUE);
    // With TA_UPDATECP, TextOutA ignores its 0,0 arguments, draws from the current position set by
    // MoveToEx and advances it. TA_BASELINE makes y the baseline.
    const win::UINT oldAlign = win::SetTextAlign(dc, win::TA_UPDATECP | win::TA_BASELINE);
    const win::COLORREF oldText = win::SetTextColor(dc, textColour);
    const win::COLORREF oldBack = win::SetBkColor(dc, colourOf(w.BackgroundIndex));
    win::POINT oldPos{};
    win::MoveToEx(dc, x, y, &oldPos);
    win::TextOutA(dc, 0, 0, text.data(), count);
    win::POINT end{x, y};
    // The advanced current position is the end of the text, used for the underline and returned
    // through x and y.
    win::GetCurrentPositionEx(dc, &end);
    // The underline is a 1-pixel line in the text colour, 2 pixels below the baseline, from the
    // start to the end position. Its pen is deleted afterwards.
    if (s.underline) {
        win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, textColour);
        win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
        win::MoveToEx(dc, x, y + 2, nullptr);
        win::LineTo(dc, end.x, end.y + 2);
        win::SelectObject(dc, oldPen);
        win::DeleteObject(pen);
    }
    x = end.x;
    y = end.y;
    // Puts back the DC's position, font, alignment, mode and colours, so other drawing on the
    // shared client DC is unaffected.
    win::MoveToEx(dc, oldPos.x, oldPos.y, nullptr);
    if (oldFont) win::SelectObject(dc, oldFont);
    win::SetTextAlign(dc, oldAlign);
    win::SetBkMode(dc, oldMode);
    win::SetTextColor(dc, oldText);
    win::SetBkColor(dc, oldBack);
}

void WindowTextAt(int x, int y, std::string_view text) {
    WindowTextState& s = windowTextState();
    // A blank attribute character means codes are off and the text is drawn as one run.
    if (s.attributeChar != ' ') {
        writeAttributed(x, y, text);
        return;
    }
    int px = 0, py = 0;
    WindowUnitsToPixels(x, y, px, py);
    WindowTextFontApply();
    // The + 1 fits WindowTextOut's terminator-counting length, so the whole text is drawn.
    WindowTextOut(px, py, text, static_cast<int>(text.size()) + 1);
    WindowSystem& w = windowSystem();
    PixelsToWindowUnits(px, py, w.TextPositionX, w.TextPositionY);
}

// width is 0 when there is no client DC or the measurement fails.
void WindowTextWidth(int& width, std::string_view text, int length) {
    width = 0;
    win::HDC dc = windowSystem().ClientDC;
    if (!dc) return;
    // Makes the measured font match the current size and style.
    WindowTextFontApply();
    // Here length is a plain character count with no terminator, unlike WindowTextOut.
    const int count = std::clamp(length, 0, static_cast<int>(text.size()));
    win::HGDIOBJ old = win::SelectObject(dc, windowTextState().font);
    win::SIZE size{};
    if (win::GetTextExtentPoint32A(dc, text.data(), count, &size)) width = size.cx;
    win::SelectObject(dc, old);
}

void WindowTextColours(int textColour, int backgroundColour) {
    WindowSystem& w = windowSystem();
    // Out-of-range values leave a colour unchanged. For example, (20, 16) keeps the foreground and
    // sets background 17.
    if (textColour >= 0 && textColour <= 16) w.ForegroundIndex = textColour;
    if (backgroundColour >= 0 && backgroundColour <= 15) w.BackgroundIndex = backgroundColour;
    if (backgroundColour == 16) w.BackgroundIndex = 17;
}

void WindowTextUnderline(int flag) {
    // Any non-zero flag is stored as 1.
    windowTextState().underline = flag != 0 ? 1 : 0;
}

void ColourPairEntrySet(int colour, int red, int green, int blue) {
    if (colour < 0 || colour > 17) return;
    // The screen is true colour here: no palette entry needs setting.
    windowSystem().ColourPairs[static_cast<std::size_t>(colour)] =
        static_cast<win::COLORREF>((red & 0xFF) + 256 * (green & 0xFF) + 65536 * (blue & 0xFF));
}

void WindowTextUnderlineCall(int flag) {
    WindowTextUnderline(flag);
}

void WindowTextColoursCall(int textColour, int backgroundColour) {
    WindowTextColours(textColour, backgroundColour);
}

void WindowTextBind() {
    WindowGraphicsHooks& g = windowGraphicsHooks();
    // An already bound hook is kept.
    if (!g.windowTextSizeUpdate) g.windowTextSizeUpdate = WindowTextSizeUpdate;
}

}  // namespace tk
