// The font dialog: the faces the layer can draw, their styles and sizes,
// underline, strike-out and colour, and a sample of the choice. A caller's
// hook hears every message first (WM_INITDIALOG after the controls are
// filled, with the CHOOSEFONTA); a caller's template replaces ours.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/outside_number.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/common_dialogs/dialog_hooks.h"
#include "platform/common_dialogs/dialog_items.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/gdi.h"

namespace win {
namespace {

// One face the dialog can offer. trueType decides whether CF_TTONLY or CF_SCALABLEONLY keeps it,
// and fixedPitch decides whether CF_FIXEDPITCHONLY keeps it.
struct Face {
    const char* name;
    bool trueType;  // outline faces scale to any size
    bool fixedPitch;
};
// The only faces the dialog knows. They are added to the face list in this order, so with no
// filter flags "Arial" is the first entry that showFont falls back to.
const Face kFaces[] = {{"Arial", true, false},           {"Courier New", true, true},
                       {"MS Sans Serif", false, false},  {"Symbol", true, false},
                       {"Times New Roman", true, false}, {"Wingdings", true, false}};

// Both filters apply together. CF_TTONLY or CF_SCALABLEONLY drops "MS Sans Serif", the one entry
// with trueType false. CF_FIXEDPITCHONLY keeps only "Courier New", so both kinds of flag together
// still leave "Courier New".
bool offered(const Face& f, DWORD flags) {
    if ((flags & (CF_TTONLY | CF_SCALABLEONLY)) && !f.trueType) return false;
    return !(flags & CF_FIXEDPITCHONLY) || f.fixedPitch;
}
// The style list index is read as two bits by chosenFont and showFont: 2 means bold and 1 means
// italic. Index 3 is "Bold Italic", so this order must not change.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Preset sizes in points. Under CF_LIMITSIZE only those within nSizeMin..nSizeMax are listed, but
// any whole number can still be typed and is checked in accept.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
struct NamedColour {
    const char* name;
    COLORREF colour;
};
// Each name goes into the colour combo with its COLORREF as item data, and chosenColour reads the
// data back, so the names are labels only.
const NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// Per-call state that lives on ChooseFontA's stack while the dialog runs. cf is the caller's
// structure, written only by accept. sample is the font currently set on the sample control; it is
// owned here and deleted when replaced or after the dialog returns.
struct FontDialog {
    CHOOSEFONTA* cf = nullptr;
    HFONT sample = nullptr;
};

// Vertical screen resolution, used for both directions of the points-to-pixels conversion. It
// falls back to 96 when no screen DC is available or the value is not positive.
int pixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// The largest size taken, 1638 points (32760 twips, over 22 inches): every
// height made from it (pixels, twips, tenths of a point) stays far within
// an int.
constexpr int kLargestPoints = 1638;

// The whole number of points typed or chosen; 0 when the size field is
// empty or holds anything else (text, a size beyond the largest).
int chosenPoints(HWND h) {
    char size[16] = {};
    GetDlgItemTextA(h, kFontSizeList, size, sizeof size);
    // The accepted range starts at 1, so 0 never stands for a real size and callers can use it as
    // "none".
    return static_cast<int>(base::readOutsideInteger(size, 1, kLargestPoints).value_or(0));
}

// What the controls show; a choice left empty (CF_NOFACESEL and the like)
// gives an empty face, a normal weight or a height of 0.
LOGFONTA chosenFont(HWND h) {
    LOGFONTA lf{};
    char face[LF_FACESIZE] = {};
    GetDlgItemTextA(h, kFontFaceList, face, sizeof face);
    // The whole zero-filled buffer is copied. GetDlgItemTextA truncates to fit it, so lfFaceName
    // is always terminated.
    std::memcpy(lf.lfFaceName, face, sizeof face);
    // With no style selected (CF_NOSTYLESEL), CB_GETCURSEL gives -1. That matches neither test, so
    // the font gets normal weight and no italic.
    const auto style = SendDlgItemMessageA(h, kFontStyleList, CB_GETCURSEL, 0, 0);
    lf.lfWeight = (style == 2 || style == 3) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style == 1 || style == 3) ? 1 : 0;
    const int points = chosenPoints(h);
    // Converts points to a negative pixel height, meaning character height rather than cell
    // height, rounded to the nearest pixel. For example, 12 pt at 96 dpi gives (1152+36)/72 = 16,
    // so lfHeight is -16.
    lf.lfHeight = points > 0 ? -(points * pixelsPerInch() + 36) / 72 : 0;
    lf.lfUnderline = IsDlgButtonChecked(h, kUnderlineCheck) ? 1 : 0;
    lf.lfStrikeOut = IsDlgButtonChecked(h, kStrikeoutCheck) ? 1 : 0;
    // Only "Symbol" gets the symbol character set; every other face, Wingdings included, is given
    // ANSI.
    lf.lfCharSet = std::strcmp(face, "Symbol") == 0 ? SYMBOL_CHARSET : ANSI_CHARSET;
    return lf;
}

// Rebuilds the sample font from the controls. An empty face or size falls back to Arial at 10 pt,
// so the sample always shows text. Colour changes do not come here; they only repaint.
void updateSample(HWND h, FontDialog& d) {
    LOGFONTA lf = chosenFont(h);
    if (!lf.lfFaceName[0]) std::strcpy(lf.lfFaceName, "Arial");
    if (!lf.lfHeight) lf.lfHeight = -(10 * pixelsPerInch() + 36) / 72;
    HFONT f = CreateFontIndirectA(&lf);
    SendDlgItemMessageA(h, kFontSample, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    // The old font is deleted only after the control holds the new one, so the control never
    // refers to a deleted font.
    if (d.sample) DeleteObject(d.sample);
    d.sample = f;
}

// Converts a pixel height back to points, rounding to nearest with a floor of 1; negative and
// positive heights are treated alike and a zero height means 10. For example, -16 at 96 dpi gives
// (1152+48)/96 = 12.
int pointsOfFont(const LOGFONTA& lf) {
    const int height = std::abs(lf.lfHeight);
    return height ? std::max(1, (height * 72 + pixelsPerInch() / 2) / pixelsPerInch()) : 10;
}

int pointsOf(const CHOOSEFONTA& cf) {
    // The caller's font sets the starting size only when CF_INITTOLOGFONTSTRUCT is set and a
    // LOGFONTA is supplied; otherwise the size starts at 10 points.
    if (!(cf.Flags & CF_INITTOLOGFONTSTRUCT) || !cf.lpLogFont) return 10;
    return pointsOfFont(*cf.lpLogFont);
}

COLORREF chosenColour(HWND h) {
    const auto i = SendDlgItemMessageA(h, kFontColourCombo, CB_GETCURSEL, 0, 0);
    // No selection reads as black (0).
    if (i < 0) return 0;
    return static_cast<COLORREF>(
        SendDlgItemMessageA(h, kFontColourCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

// Fills the colour combo and selects the entry whose colour equals current, so a caller's standard
// colour starts selected by name.
void fillColours(HWND h, COLORREF current) {
    int selected = -1;
    for (const NamedColour& c : kColours) {
        const auto i = SendDlgItemMessageA(h, kFontColourCombo, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(c.name));
        SendDlgItemMessageA(h, kFontColourCombo, CB_SETITEMDATA, static_cast<WPARAM>(i),
                            static_cast<LPARAM>(c.colour));
        if (c.colour == current) selected = static_cast<int>(i);
    }
    if (selected < 0) {
        // A colour of the caller's that the list lacks keeps a place of its own.
        selected = static_cast<int>(SendDlgItemMessageA(h, kFontColourCombo, CB_ADDSTRING, 0,
                                                        reinterpret_cast<LPARAM>("Custom")));
        SendDlgItemMessageA(h, kFontColourCombo, CB_SETITEMDATA, static_cast<WPARAM>(selected),
                            static_cast<LPARAM>(current));
    }
    SendDlgItemMessageA(h, kFontColourCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Shows a logical font in the controls; `keepEmpty` leaves the choices the
// caller asked to show without a selection.
void showFont(HWND h, const LOGFONTA* lf, int points, DWORD keepEmpty) {
    // A null font or empty name means "Arial". CB_SELECTSTRING matches the first item beginning
    // with the text, case-insensitively. A name with no such item, such as a face removed by
    // offered, selects the first entry instead.
    const char* face = lf && lf->lfFaceName[0] ? lf->lfFaceName : "Arial";
    if (keepEmpty & CF_NOFACESEL)
        SetDlgItemTextA(h, kFontFaceList, "");
    else if (SendDlgItemMessageA(h, kFontFaceList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(face)) < 0)
        SendDlgItemMessageA(h, kFontFaceList, CB_SETCURSEL, 0, 0);
    // Builds the kStyles index: a weight of at least FW_BOLD adds 2 and italic adds 1. For
    // example, weight 700 with italic gives 3.
    const int style = lf ? (lf->lfWeight >= FW_BOLD ? 2 : 0) + (lf->lfItalic ? 1 : 0) : 0;
    // A selection index of -1 clears the style selection.
    SendDlgItemMessageA(
        h, kFontStyleList, CB_SETCURSEL,
        (keepEmpty & CF_NOSTYLESEL) ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(style), 0);
    char size[8] = {};
    // Under CF_NOSIZESEL the size field is left empty.
    if (!(keepEmpty & CF_NOSIZESEL)) std::snprintf(size, sizeof size, "%d", points);
    SetDlgItemTextA(h, kFontSizeList, size);
    CheckDlgButton(h, kUnderlineCheck, lf && lf->lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(h, kStrikeoutCheck, lf && lf->lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
}

// Checks the choices, writes them to the caller's structure and ends the dialog with IDOK. Each
// refusal shows a message and returns with the dialog still open.
void accept(HWND h, FontDialog& d) {
    CHOOSEFONTA& cf = *d.cf;
    char face[LF_FACESIZE] = {};
    GetDlgItemTextA(h, kFontFaceList, face, sizeof face);
    // Under CF_FORCEFONTEXIST a typed face must equal a list item exactly, compared
    // case-insensitively. An empty face passes this check so a CF_NOFACESEL choice can stay empty.
    if ((cf.Flags & CF_FORCEFONTEXIST) && face[0] &&
        SendDlgItemMessageA(h, kFontFaceList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(face)) < 0) {
        MessageBoxA(h, "There is no font with that name.\nChoose a font from the list of fonts.",
                    "Font", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int points = chosenPoints(h);
    // A size may be missing only when the caller asked for no size selection and the field is
    // truly empty. Text that fails to parse, such as "abc", gives 0 points with a nonzero length,
    // so noSize is false and the message below appears.
    const bool noSize = points <= 0 && (cf.Flags & CF_NOSIZESEL) &&
                        GetWindowTextLengthA(GetDlgItem(h, kFontSizeList)) == 0;
    // Under CF_LIMITSIZE the bounds are inclusive and also apply to typed sizes that the list
    // omits.
    if (!noSize && (points <= 0 || ((cf.Flags & CF_LIMITSIZE) &&
                                    (points < cf.nSizeMin || points > cf.nSizeMax)))) {
        MessageBoxA(h, "Size must be a number in the range offered.", "Font",
                    MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const LOGFONTA lf = chosenFont(h);
    if (cf.lpLogFont) *cf.lpLogFont = lf;
    // iPointSize is in tenths of a point: 12 points is stored as 120.
    cf.iPointSize = noSize ? 0 : points * 10;
    // A choice still empty keeps its flag, so the caller leaves that attribute alone.
    if (lf.lfFaceName[0]) cf.Flags &= ~CF_NOFACESEL;
    if (!noSize) cf.Flags &= ~CF_NOSIZESEL;
    if (SendDlgItemMessageA(h, kFontStyleList, CB_GETCURSEL, 0, 0) >= 0) cf.Flags &= ~CF_NOSTYLESEL;
    // The colour is written back only when a colour combo exists, either from our template under
    // CF_EFFECTS or from a caller's template.
    if (GetDlgItem(h, kFontColourCombo)) cf.rgbColors = chosenColour(h);
    // The font type always includes SCREEN_FONTTYPE, plus bold or regular by weight, plus italic
    // when set.
    cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE |
                                     (lf.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                     (lf.lfItalic ? ITALIC_FONTTYPE : 0));
    EndDialog(h, IDOK);
}

INT_PTR fontProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // d may be null for messages that come before state is attached. The WM_COMMAND branch leaves
    // such messages unhandled.
    auto* d = commdlg::stateOf<FontDialog>(h);
    switch (msg) {
        case WM_INITDIALOG: {
            // Here lp is taken to be this call's FontDialog.
            d = reinterpret_cast<FontDialog*>(lp);
            const CHOOSEFONTA& cf = *d->cf;
            // The lists are filled before showFont runs, because showFont selects from them.
            for (const Face& f : kFaces)
                if (offered(f, cf.Flags))
                    SendDlgItemMessageA(h, kFontFaceList, CB_ADDSTRING, 0,
                                        reinterpret_cast<LPARAM>(f.name));
            for (const char* s : kStyles)
                SendDlgItemMessageA(h, kFontStyleList, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(s));
            for (int s : kSizes) {
                if ((cf.Flags & CF_LIMITSIZE) && (s < cf.nSizeMin || s > cf.nSizeMax)) continue;
                char buf[8];
                std::snprintf(buf, sizeof buf, "%d", s);
                SendDlgItemMessageA(h, kFontSizeList, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(buf));
            }
            const LOGFONTA* lf = (cf.Flags & CF_INITTOLOGFONTSTRUCT) ? cf.lpLogFont : nullptr;
            // Only the three kept-empty flags are passed on, so showFont ignores every other flag.
            showFont(h, lf, pointsOf(cf), cf.Flags & (CF_NOFACESEL | CF_NOSTYLESEL | CF_NOSIZESEL));
            if (GetDlgItem(h, kFontColourCombo)) fillColours(h, cf.rgbColors);
            // Without effects a caller's template may still carry the boxes.
            if (!(cf.Flags & CF_EFFECTS))
                for (int id : {kUnderlineCheck, kStrikeoutCheck, kFontColourCombo})
                    if (HWND c = GetDlgItem(h, id)) ShowWindow(c, SW_HIDE);
            // The sample is built last so it reflects the selections just made.
            updateSample(h, *d);
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
            // Only the sample's text is coloured, and only when a colour combo exists; returning
            // FALSE leaves every other static control with its default colours.
            if (reinterpret_cast<HWND>(lp) != GetDlgItem(h, kFontSample) ||
                !GetDlgItem(h, kFontColourCombo))
                return FALSE;
            SetTextColor(reinterpret_cast<HDC>(wp), chosenColour(h));
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(controls::sysBrush(COLOR_BTNFACE));
        case WM_CHOOSEFONT_GETLOGFONT:
            // Shares its number with DM_SETDEFID, which carries no pointer.
            if (!lp) return FALSE;
            *reinterpret_cast<LOGFONTA*>(lp) = chosenFont(h);
            // A dialog procedure hands a SendMessage result back through DWLP_MSGRESULT.
            SetWindowLongPtrA(h, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_CHOOSEFONT_SETLOGFONT:
            // Fills every choice, with no kept-empty flags, and refreshes the sample. Without
            // state or a pointer nothing changes, yet the message still counts as handled.
            if (d && lp) {
                const auto& lf = *reinterpret_cast<const LOGFONTA*>(lp);
                showFont(h, &lf, pointsOfFont(lf), 0);
                updateSample(h, *d);
            }
            return TRUE;
        case WM_COMMAND: {
            if (!d) return FALSE;
            const int id = LOWORD(wp);
            const WORD code = HIWORD(wp);
            if ((id == kFontFaceList || id == kFontStyleList || id == kFontSizeList) &&
                (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
                // During CBN_SELCHANGE the edit part can still show the previous text. Copying the
                // picked item into the field first lets chosenPoints read the new size.
                if (id == kFontSizeList && code == CBN_SELCHANGE) {
                    // Eight characters is enough, since the list's longest entry is "72".
                    char buf[8];
                    const auto i = SendDlgItemMessageA(h, id, CB_GETCURSEL, 0, 0);
                    SendDlgItemMessageA(h, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(buf));
                    SetDlgItemTextA(h, id, buf);
                }
                updateSample(h, *d);
            } else if (id == kUnderlineCheck || id == kStrikeoutCheck) {
                updateSample(h, *d);
            } else if (id == kFontColourCombo && code == CBN_SELCHANGE) {
                // Only a repaint is needed; WM_CTLCOLORSTATIC supplies the new colour.
                InvalidateRect(GetDlgItem(h, kFontSample), nullptr, TRUE);
            } else if (id == IDOK) {
                accept(h, *d);
            } else if (id == pshHelp) {
                commdlg::sendHelp(h, d->cf->hwndOwner, d->cf);
            } else if (id == IDCANCEL) {
                EndDialog(h, IDCANCEL);
            } else {
                return FALSE;
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// Builds the dialog in dialog units. The effects group (with the dialog height grown to 176) and
// the Help button are added only under CF_EFFECTS and CF_SHOWHELP.
std::vector<BYTE> ourTemplate(const CHOOSEFONTA& cf) {
    using commdlg::item;
    dialogs::DialogTemplate t = commdlg::frame("Font", 260, 150);
    t.items = {
        item("Static", "&Font:", -1, SS_LEFT, 6, 4, 90, 9),
        item("ComboBox", "", kFontFaceList, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 6, 14,
             94, 76),
        item("Static", "Font st&yle:", -1, SS_LEFT, 106, 4, 60, 9),
        item("ComboBox", "", kFontStyleList, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 106,
             14, 64, 76),
        item("Static", "&Size:", -1, SS_LEFT, 176, 4, 30, 9),
        item("ComboBox", "", kFontSizeList, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 176,
             14, 32, 76),
        item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 214, 14, 40, 14),
        item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 214, 32, 40, 14),
        item("Static", "AaBbYyZz", kFontSample, SS_CENTER | SS_SUNKEN | SS_NOPREFIX, 106, 96, 148,
             48),
    };
    if (cf.Flags & CF_EFFECTS) {
        t.cy = 176;
        t.items.push_back(item("Button", "Effects", kEffectsGroup, BS_GROUPBOX, 6, 94, 94, 76));
        t.items.push_back(item("Button", "Stri&keout", kStrikeoutCheck,
                               BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 12, 106, 80, 12));
        t.items.push_back(item("Button", "&Underline", kUnderlineCheck,
                               BS_AUTOCHECKBOX | WS_TABSTOP, 12, 120, 80, 12));
        t.items.push_back(item("Static", "&Color:", -1, SS_LEFT, 12, 136, 80, 9));
        t.items.push_back(item("ComboBox", "", kFontColourCombo,
                               CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 12, 146, 80,
                               100));
    }
    if (cf.Flags & CF_SHOWHELP)
        t.items.push_back(
            item("Button", "&Help", pshHelp, BS_PUSHBUTTON | WS_TABSTOP, 214, 50, 40, 14));
    return dialogs::buildTemplate(t);
}

}  // namespace

BOOL ChooseFontA(CHOOSEFONTA* cf) {
    commdlg::setError(0);
    // A null pointer or a wrong lStructSize fails with CDERR_STRUCTSIZE before anything else runs.
    if (!cf || cf->lStructSize != sizeof(CHOOSEFONTA)) {
        commdlg::setError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    const bool hooked = (cf->Flags & CF_ENABLEHOOK) != 0;
    if (!commdlg::beginCall(hooked, reinterpret_cast<const void*>(cf->lpfnHook))) return FALSE;
    const bool byHandle = (cf->Flags & CF_ENABLETEMPLATEHANDLE) != 0;
    // Our template is built even when a caller's template may be chosen instead.
    const auto ours = ourTemplate(*cf);
    const void* bytes =
        commdlg::chooseTemplate((cf->Flags & CF_ENABLETEMPLATE) != 0, byHandle, cf->hInstance,
                                cf->lpTemplateName, cf->hInstance, ours);
    if (!bytes) return FALSE;
    FontDialog d;
    d.cf = cf;
    // As the file header describes, the hook is given cf as its WM_INITDIALOG lParam, while
    // fontProc receives &d.
    commdlg::Host host{fontProc, &d, hooked ? cf->lpfnHook : nullptr, reinterpret_cast<LPARAM>(cf)};
    const INT_PTR r =
        DialogBoxIndirectParamA(byHandle ? nullptr : cf->hInstance, bytes, cf->hwndOwner,
                                commdlg::hostProc, reinterpret_cast<LPARAM>(&host));
    // The sample font is deleted whatever the outcome, after the dialog has been destroyed.
    if (d.sample) DeleteObject(d.sample);
    if (r == -1) commdlg::setError(CDERR_DIALOGFAILURE);
    // Only an OK ending returns TRUE. A dialog that could not be created returns FALSE and also
    // records CDERR_DIALOGFAILURE.
    return r == IDOK ? TRUE : FALSE;
}

}  // namespace win
