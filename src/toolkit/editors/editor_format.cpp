/*
 * Formats the editor's rich edit control and chooses the screen font that every editor kind uses.
 * The bold, italic, underline, alignment, bullet and font-dialog commands each return early unless
 * formatting is allowed. Each one runs its change inside keepingCache, which puts back the cached
 * position conversion and then updates the format buttons. Character formats go through
 * applyToSelectionOrWord, so when nothing is selected the change lands on the word at the caret.
 * EditorChooseFont turns the selection's CHARFORMAT into a LOGFONT for the common font dialog, and
 * chosenFormats then picks which properties the result may overwrite. EditorCreateFont maps a font
 * number to a stock or created font and records its line metrics, and EditorSetFont gives that
 * font to the current window's control and frees the one it replaces.
 */
#include "toolkit/editors/editor_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/clipboard_text.h"
#include "toolkit/editors/editor_commands.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/editor_title.h"

namespace tk {
namespace {

// Every message in this file goes to the record's edit control through this helper.
win::LRESULT send(const EditorWindowRecord& r, win::UINT msg, win::WPARAM wp = 0,
                  win::LPARAM lp = 0) {
    return win::SendMessageA(r.editControl, msg, wp, lp);
}

// The formatting commands act only when the record allows formatting and has a control.
bool mayFormat(const EditorWindowRecord& r) {
    return r.formatting && r.editControl;
}

win::CHARRANGE selection(const EditorWindowRecord& r) {
    win::CHARRANGE sel;
    send(r, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
    return sel;
}

// The byte is cast to unsigned char so that isalnum gets a valid argument for high bytes.
bool wordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The word around the caret, as a control range; empty when the caret
// touches no word.
win::CHARRANGE wordAt(const EditorWindowRecord& r, win::LONG caret) {
    // Only the caret's line is fetched: its number, its first character index and its length.
    // EM_LINELENGTH takes a character index, not a line number, so start is passed.
    const auto line = send(r, win::EM_EXLINEFROMCHAR, 0, caret);
    const auto start = static_cast<win::LONG>(
        send(r, win::EM_LINEINDEX, static_cast<win::WPARAM>(line)));
    const auto length = static_cast<win::LONG>(
        send(r, win::EM_LINELENGTH, static_cast<win::WPARAM>(start)));
    const std::string text = editorControlRange(r, start, start + length);
    // The caret's offset in the line is clamped into [0, size]. Example: the line starts at 10 and
    // holds "ab cd_e f", and the caret is at 15, so the offset is 5. Scanning back stops at the
    // space (a=3) and scanning forward stops at the next space (b=7), which gives {13,17}.
    std::size_t a = static_cast<std::size_t>(std::max<win::LONG>(0, caret - start));
    a = std::min(a, text.size());
    std::size_t b = a;
    while (a > 0 && wordCharacter(text[a - 1]))
        --a;
    while (b < text.size() && wordCharacter(text[b]))
        ++b;
    // When neither side of the caret is a word character, a equals b and the range is empty.
    return {start + static_cast<win::LONG>(a), start + static_cast<win::LONG>(b)};
}

// Applies a character format to the selection, or to the word at the caret
// when nothing is selected.
void applyToSelectionOrWord(const EditorWindowRecord& r, const win::CHARFORMATA& cf) {
    const win::CHARRANGE sel = selection(r);
    // A real selection takes the format as it is.
    if (sel.cpMax > sel.cpMin) {
        send(r, win::EM_SETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&cf));
        return;
    }
    const win::CHARRANGE word = wordAt(r, sel.cpMin);
    if (word.cpMax > word.cpMin) {
        // The word is selected behind a hidden selection, formatted, and then the caret range is
        // put back. The user sees no selection flash and the caret stays where it was.
        send(r, win::EM_HIDESELECTION, win::TRUE, 0);
        send(r, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&word));
        send(r, win::EM_SETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&cf));
        send(r, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
        send(r, win::EM_HIDESELECTION, win::FALSE, 0);
    } else {
        // With no word either, the format goes to the empty selection, which in a rich edit
        // control sets the format for text typed next.
        send(r, win::EM_SETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&cf));
    }
}

// A format change moves no text, so the position conversion stays valid.
template <typename Change>
void keepingCache(EditorWindowRecord& r, Change change) {
    // The cached conversion pair is saved before the change and written back after it, whatever
    // the change did to those fields. Only then are the format buttons synced.
    const int control = r.cacheControl, program = r.cacheProgram;
    change();
    r.cacheControl = control;
    r.cacheProgram = program;
    editorSyncFormatButtons(r);
}

// Bold and italic have their own bits; any other command falls through to underline.
void styleOf(int command, win::DWORD& mask, win::DWORD& effect) {
    switch (command) {
        case kCmdBold:
            mask = win::CFM_BOLD, effect = win::CFE_BOLD;
            return;
        case kCmdItalic:
            mask = win::CFM_ITALIC, effect = win::CFE_ITALIC;
            return;
        default:
            mask = win::CFM_UNDERLINE, effect = win::CFE_UNDERLINE;
            return;
    }
}

int screenPixelsPerInchY() {
    win::HDC dc = win::GetDC(nullptr);
    // A missing screen DC or a non-positive answer both fall back to 96 pixels per inch.
    const int dpi = dc ? win::GetDeviceCaps(dc, win::LOGPIXELSY) : 96;
    if (dc) win::ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

win::HFONT namedFont(int points, const char* face, win::BYTE family, win::BYTE charset,
                     win::BYTE pitch, win::BYTE precision) {
    // A negative height asks CreateFont for character height rather than cell height. Example: 12
    // points at 96 dpi gives -(12*96/72) = -16.
    const int height = -(points * screenPixelsPerInchY() / 72);
    return win::CreateFontA(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, charset, precision, 0, 0,
                            static_cast<win::BYTE>(pitch | family), face);
}

// EditorSetFont uses this check to keep stock fonts out of DeleteObject.
bool stockFont(win::HFONT font) {
    return font == win::GetStockObject(win::SYSTEM_FIXED_FONT) ||
           font == win::GetStockObject(win::SYSTEM_FONT);
}

}  // namespace

void EditorToggleCharStyle(EditorWindowRecord& r, int command) {
    if (!mayFormat(r)) return;
    keepingCache(r, [&] {
        win::CHARFORMATA now;
        send(r, win::EM_GETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&now));
        win::DWORD mask = 0, effect = 0;
        styleOf(command, mask, effect);
        // The bit is in dwMask only when the whole selection agrees on the style. The style is
        // removed only when all of the selection already has it. Example: a half-bold selection
        // lacks CFM_BOLD, so shared is false and everything becomes bold.
        const bool shared = (now.dwMask & mask) != 0;
        win::CHARFORMATA cf;
        cf.dwMask = mask;
        cf.dwEffects = shared && (now.dwEffects & effect) ? 0 : effect;
        applyToSelectionOrWord(r, cf);
    });
}

void EditorSetAlignment(EditorWindowRecord& r, int command) {
    if (!mayFormat(r)) return;
    keepingCache(r, [&] {
        win::PARAFORMAT pf;
        pf.dwMask = win::PFM_ALIGNMENT;
        // The centre and right commands map to their alignments; any other command aligns left.
        pf.wAlignment = command == kCmdAlignCentre  ? win::PFA_CENTER
                        : command == kCmdAlignRight ? win::PFA_RIGHT
                                                    : win::PFA_LEFT;
        send(r, win::EM_SETPARAFORMAT, 0, reinterpret_cast<win::LPARAM>(&pf));
    });
}

void EditorToggleBullet(EditorWindowRecord& r) {
    if (!mayFormat(r)) return;
    keepingCache(r, [&] {
        win::PARAFORMAT now;
        send(r, win::EM_GETPARAFORMAT, 0, reinterpret_cast<win::LPARAM>(&now));
        // The bullets are removed only when every paragraph in the selection already has them; a
        // mixed or unbulleted selection gets bullets.
        const bool all = (now.dwMask & win::PFM_NUMBERING) && now.wNumbering == win::PFN_BULLET;
        win::PARAFORMAT pf;
        pf.dwMask = win::PFM_NUMBERING;
        pf.wNumbering = all ? 0 : win::PFN_BULLET;
        send(r, win::EM_SETPARAFORMAT, 0, reinterpret_cast<win::LPARAM>(&pf));
    });
}

win::UINT_PTR EditorFontDialogHook(win::HWND dialog, win::UINT msg, win::WPARAM, win::LPARAM lp) {
    // Only WM_INITDIALOG is handled, and its lParam is the CHOOSEFONTA that was passed to the
    // dialog.
    if (msg != win::WM_INITDIALOG) return 0;
    // Underlining is reserved: the user may only take it away.
    const auto* cf = reinterpret_cast<const win::CHOOSEFONTA*>(lp);
    // The underline box stays enabled only when the shown font is underlined, so the user can
    // clear underlining but never set it.
    const bool underlined = cf && cf->lpLogFont && cf->lpLogFont->lfUnderline;
    if (win::HWND box = win::GetDlgItem(dialog, win::kUnderlineCheck))
        win::EnableWindow(box, underlined ? win::TRUE : win::FALSE);
    return 1;
}

namespace {

// What the font dialog is to change: a face, size or style only when the
// user chose one (a selection that mixes them leaves the dialog's choice
// empty); an effect or the colour where the selection was all alike, or where
// the user set it otherwise than the dialog showed. What the user left alone
// keeps each run's own format.
win::DWORD chosenFormats(const win::CHARFORMATA& before, const win::CHOOSEFONTA& c,
                         const win::LOGFONTA& shown, win::COLORREF shownColour) {
    const win::LOGFONTA& chosen = *c.lpLogFont;
    win::DWORD mask = 0;
    // On return the dialog leaves these NO…SEL flags set when the user chose no face, size or
    // style. A size also needs a positive point size.
    if (!(c.Flags & win::CF_NOFACESEL)) mask |= win::CFM_FACE;
    if (!(c.Flags & win::CF_NOSIZESEL) && c.iPointSize > 0) mask |= win::CFM_SIZE;
    if (!(c.Flags & win::CF_NOSTYLESEL)) mask |= win::CFM_BOLD | win::CFM_ITALIC;
    // A bit is written when the selection was uniform in it before, or when the user moved it off
    // what the dialog showed. Example: mixed underlining shown unticked and left unticked leaves
    // CFM_UNDERLINE out, so each run keeps its own underline.
    const auto keptOrChanged = [&](win::DWORD bit, bool changed) {
        if ((before.dwMask & bit) || changed) mask |= bit;
    };
    keptOrChanged(win::CFM_UNDERLINE, chosen.lfUnderline != shown.lfUnderline);
    keptOrChanged(win::CFM_STRIKEOUT, chosen.lfStrikeOut != shown.lfStrikeOut);
    keptOrChanged(win::CFM_COLOR, c.rgbColors != shownColour);
    return mask;
}

}  // namespace

void EditorChooseFont(win::HWND frame, EditorWindowRecord& r) {
    if (!mayFormat(r)) return;
    win::CHARFORMATA now;
    send(r, win::EM_GETCHARFORMAT, win::SCF_SELECTION, reinterpret_cast<win::LPARAM>(&now));
    win::LOGFONTA lf;
    std::strncpy(lf.lfFaceName, now.szFaceName, sizeof lf.lfFaceName - 1);
    // yHeight is in twips, so /20 gives whole points (truncated) before the pixel conversion.
    // Example: 240 twips gives 12 points, which is -16 at 96 dpi.
    lf.lfHeight = -(now.yHeight / 20 * screenPixelsPerInchY() / 72);
    // A weight of 0 shows no weight when bold is mixed; otherwise the weight is 700 or 400.
    lf.lfWeight = !(now.dwMask & win::CFM_BOLD) ? 0 : (now.dwEffects & win::CFE_BOLD) ? 700 : 400;
    lf.lfItalic = (now.dwEffects & win::CFE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (now.dwEffects & win::CFE_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (now.dwEffects & win::CFE_STRIKEOUT) ? 1 : 0;
    lf.lfCharSet = now.bCharSet;
    lf.lfPitchAndFamily = now.bPitchAndFamily;
    win::CHOOSEFONTA c;
    c.hwndOwner = frame;
    c.lpLogFont = &lf;
    c.Flags = win::CF_SCREENFONTS | win::CF_TTONLY | win::CF_EFFECTS | win::CF_FORCEFONTEXIST |
              win::CF_INITTOLOGFONTSTRUCT;
    // A mixed or automatic colour is shown as the system window-text colour.
    const bool automatic = !(now.dwMask & win::CFM_COLOR) || (now.dwEffects & win::CFE_AUTOCOLOR);
    c.rgbColors = automatic ? win::GetSysColor(win::COLOR_WINDOWTEXT) : now.crTextColor;
    // A selection that mixes bold or italic has no one style to show.
    const win::DWORD style = win::CFM_BOLD | win::CFM_ITALIC;
    if ((now.dwMask & style) != style) c.Flags |= win::CF_NOSTYLESEL;
    if (!(now.dwMask & win::CFM_FACE)) c.Flags |= win::CF_NOFACESEL;
    if (!(now.dwMask & win::CFM_SIZE)) c.Flags |= win::CF_NOSIZESEL;
    // The hook is installed only when underlining is reserved.
    if (r.underlineReserved) {
        c.Flags |= win::CF_ENABLEHOOK;
        c.lpfnHook = EditorFontDialogHook;
    }
    // Snapshots of what the dialog was given, taken before ChooseFontA overwrites lf and
    // rgbColors; chosenFormats compares against them.
    const win::LOGFONTA shown = lf;
    const win::COLORREF shownColour = c.rgbColors;
    // A cancelled dialog changes nothing.
    if (!win::ChooseFontA(&c)) return;
    keepingCache(r, [&] {
        win::CHARFORMATA cf;
        cf.dwMask = chosenFormats(now, c, shown, shownColour);
        std::strncpy(cf.szFaceName, lf.lfFaceName, sizeof cf.szFaceName - 1);
        // iPointSize is in tenths of a point, and one tenth of a point is 2 twips. Example: 120
        // becomes 240 twips, which is 12 points.
        cf.yHeight = c.iPointSize * 2;  // tenths of a point to twips
        // Only a weight of exactly 700 counts as bold; for example, 600 writes not-bold.
        cf.dwEffects = (lf.lfWeight == 700 ? win::CFE_BOLD : 0) |
                       (lf.lfItalic ? win::CFE_ITALIC : 0) |
                       (lf.lfUnderline ? win::CFE_UNDERLINE : 0) |
                       (lf.lfStrikeOut ? win::CFE_STRIKEOUT : 0);
        cf.crTextColor = c.rgbColors;
        applyToSelectionOrWord(r, cf);
    });
}

void EditorPaste(EditorWindowRecord& r) {
    // Nothing is pasted without a control or into a read-only editor.
    if (!r.editControl || r.readOnly) return;
    if (r.richText) {
        // A rich editor lets the control take the clipboard itself.
        send(r, win::WM_PASTE);
        return;
    }
    std::string text;
    // A plain editor gets the clipboard text through pastedText. A failed fetch or an empty text
    // pastes nothing, and the replacement is made undoable.
    if (!pastedText(text, r.editControl)) return;
    if (!text.empty())
        send(r, win::EM_REPLACESEL, win::TRUE, reinterpret_cast<win::LPARAM>(text.c_str()));
}

void EditorCreateFont(EditorWindowRecord& r, int number, int size) {
    // A size of zero or less means 12 points. Numbers 7 to 10 ignore the size, and any unlisted
    // number gets the stock system font.
    const int points = size > 0 ? size : 12;
    win::HFONT font = nullptr;
    switch (number) {
        case 1:
            font = static_cast<win::HFONT>(win::GetStockObject(win::SYSTEM_FIXED_FONT));
            break;
        case 2:
            font = namedFont(points, "Times New Roman", win::FF_ROMAN, win::DEFAULT_CHARSET,
                             win::VARIABLE_PITCH, win::OUT_TT_PRECIS);
            break;
        case 3:
            font = namedFont(points, "Arial", win::FF_SWISS, win::DEFAULT_CHARSET,
                             win::VARIABLE_PITCH, win::OUT_TT_PRECIS);
            break;
        case 4:
            font = namedFont(points, "Courier New", win::FF_MODERN, win::DEFAULT_CHARSET,
                             win::VARIABLE_PITCH, win::OUT_TT_PRECIS);
            break;
        case 7:
        case 8:
        case 9:
        case 10: {
            // Indexed by number-7: number 7 gives 10 points and number 10 gives 14 points.
            static constexpr int lucida[] = {10, 11, 13, 14};
            font = namedFont(lucida[number - 7], "Lucida Console", win::FF_MODERN,
                             win::OEM_CHARSET, win::FIXED_PITCH, 0);
            break;
        }
        default:
            font = static_cast<win::HFONT>(win::GetStockObject(win::SYSTEM_FONT));
            break;
    }
    r.font = font;
    // The size is stored as the caller passed it, not the defaulted points, so a later -1 in
    // EditorSetFont keeps the caller's value.
    r.fontNumber = number;
    r.fontSize = size;
    win::HDC dc = win::GetDC(nullptr);
    // The font is measured in a screen DC and the DC's old object is selected back before release.
    // lineHeight is the full cell, and characterHeight leaves out the internal leading.
    win::HGDIOBJ old = win::SelectObject(dc, font);
    win::TEXTMETRICA tm;
    win::GetTextMetricsA(dc, &tm);
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    r.lineHeight = tm.tmHeight;
    r.characterHeight = tm.tmHeight - tm.tmInternalLeading;
}

void EditorSetFont(int& status, int number, int size) {
    const WindowSystem& w = windowSystem();
    // This acts on the current slot's editor; status 1 means that slot holds none.
    EditorWindowRecord* r = editorRecordOf(w.slots[static_cast<std::size_t>(w.CurrentSlot)].frame);
    if (!r) {
        status = 1;
        return;
    }
    const win::HFONT previous = r->font;
    const bool wasModified = editorIsModified(*r);
    // A -1 number or size keeps the record's current value.
    EditorCreateFont(*r, number == -1 ? r->fontNumber : number, size == -1 ? r->fontSize : size);
    if (r->editControl) send(*r, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(r->font), 1);
    // For a plain-text editor that was unmodified before, the unmodified state is set again, and
    // the title is refreshed when it shows a modified mark.
    if (!r->richText && !wasModified) {
        editorSetModified(*r, false);
        if (r->modifiedMark) EditorUpdateTitle(w.slots[static_cast<std::size_t>(r->window)].frame);
    }
    // The previous font is deleted only after the control holds the new one, and only when it
    // differs and is not a stock font.
    if (previous && previous != r->font && !stockFont(previous)) win::DeleteObject(previous);
    status = 0;
}

}  // namespace tk
