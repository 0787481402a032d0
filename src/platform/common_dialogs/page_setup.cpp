// Page set-up: the paper sizes of the default printer, the orientation and
// the margins; with PSD_RETURNDEFAULT the default printer's settings are
// returned without a dialog. A caller's hook hears every message first; a
// caller's template replaces ours.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/outside_number.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/common_dialogs/dialog_hooks.h"
#include "platform/common_dialogs/dialog_items.h"
#include "platform/common_dialogs/page_sample.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/printing.h"
#include "platform/window/clipboard_api.h"

namespace win {
namespace {

// Per-call state on PageSetupDlgA's stack. papers comes from the default printer. mode is a
// working device mode that only store copies out. thousandthsOfInches picks the caller's units,
// otherwise hundredths of a millimetre.
struct PageSetup {
    PAGESETUPDLGA* psd = nullptr;
    std::vector<PaperSize> papers;
    DEVMODEA mode;
    bool thousandthsOfInches = false;
};

// Tenths of a millimetre in the caller's units.
int toUnits(const PageSetup& p, int tenthsMm) {
    // Converts with rounding, using 254 tenths of a millimetre per inch. For example, 2100 becomes
    // (2100000+127)/254 = 8268 thousandths of an inch, or 21000 hundredths of a millimetre.
    return p.thousandthsOfInches ? (tenthsMm * 1000 + 127) / 254 : tenthsMm * 10;
}

// Starts from the device name, portrait orientation and one copy. The paper fields are set from
// the first paper only when the printer reports at least one.
DEVMODEA defaultMode(const PrinterDescription& printer, const std::vector<PaperSize>& papers) {
    DEVMODEA m;
    // The device name is cut to fit CCHDEVICENAME and is always terminated.
    std::snprintf(reinterpret_cast<char*>(m.dmDeviceName), CCHDEVICENAME, "%s",
                  printer.device.c_str());
    m.dmSize = sizeof(DEVMODEA);
    m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES;
    m.dmOrientation = DMORIENT_PORTRAIT;
    m.dmCopies = 1;
    if (!papers.empty()) {
        m.dmPaperSize = papers[0].code;
        m.dmPaperWidth = static_cast<short>(papers[0].widthTenthsMm);
        m.dmPaperLength = static_cast<short>(papers[0].heightTenthsMm);
    }
    return m;
}

// Copies the data into new moveable global memory; the caller owns the returned handle.
HGLOBAL globalCopy(const void* data, std::size_t size) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(g), data, size);
    GlobalUnlock(g);
    return g;
}

// Builds a DEVNAMES block: an 8-byte header of four WORDs, followed by the driver, device and port
// strings, each terminated. Offsets count from the block start, so a driver of "abc" sits at 8 and
// the device at 12.
HGLOBAL makeDevNames(const PrinterDescription& printer) {
    std::vector<char> bytes(sizeof(DEVNAMES));
    DEVNAMES names;
    auto add = [&](const std::string& s) {
        const auto at = static_cast<WORD>(bytes.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back('\0');
        return at;
    };
    names.wDriverOffset = add(printer.driver);
    names.wDeviceOffset = add(printer.device);
    names.wOutputOffset = add(printer.port);
    // A wDefault of 1 marks these names as the default printer.
    names.wDefault = 1;
    // The header is written after the strings because the offsets are known only once the strings
    // have been appended.
    std::memcpy(bytes.data(), &names.wDriverOffset, 2);
    std::memcpy(bytes.data() + 2, &names.wDeviceOffset, 2);
    std::memcpy(bytes.data() + 4, &names.wOutputOffset, 2);
    std::memcpy(bytes.data() + 6, &names.wDefault, 2);
    return globalCopy(bytes.data(), bytes.size());
}

// Returns the paper with the given code, otherwise the first paper, and null only when the printer
// reports none.
const PaperSize* paperOf(const PageSetup& p, short code) {
    for (const PaperSize& s : p.papers)
        if (s.code == code) return &s;
    return p.papers.empty() ? nullptr : &p.papers[0];
}

// Writes the settings back: device mode, names, paper size and margins.
void store(PageSetup& p) {
    PAGESETUPDLGA* psd = p.psd;
    if (psd->hDevMode) GlobalFree(psd->hDevMode);
    psd->hDevMode = globalCopy(&p.mode, sizeof p.mode);
    if (!psd->hDevNames) psd->hDevNames = makeDevNames(defaultPrinter());
    // ptPaperSize is in the caller's units with width and height swapped for landscape. For
    // example, A4 at 2100×2970 becomes 29700×21000 in hundredths of a millimetre.
    int w = toUnits(p, p.mode.dmPaperWidth), h = toUnits(p, p.mode.dmPaperLength);
    if (p.mode.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
    psd->ptPaperSize = {w, h};
    psd->Flags =
        (psd->Flags & ~(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)) |
        (p.thousandthsOfInches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS);
}

// Inches are shown with two decimals and millimetres with one, so 1000 thousandths gives "1.00"
// and 2540 hundredths gives "25.4".
std::string marginText(const PageSetup& p, int value) {
    char buf[32];
    if (p.thousandthsOfInches)
        std::snprintf(buf, sizeof buf, "%.2f", value / 1000.0);
    else
        std::snprintf(buf, sizeof buf, "%.1f", value / 100.0);
    return buf;
}

// No margin is wider than ten thousand inches or millimetres, so the
// converted value always fits; the paper's own size is checked on OK.
constexpr double kWidestMargin = 10000.0;
constexpr int kMargins[] = {kMarginLeft, kMarginTop, kMarginRight, kMarginBottom};

// Returns false for text that does not parse, a negative value or a value above kWidestMargin, and
// leaves out unchanged on failure. Otherwise it scales and rounds, so "25.4" mm becomes 2540.
bool readMargin(HWND h, const PageSetup& p, int id, LONG& out) {
    char buf[32];
    GetDlgItemTextA(h, id, buf, sizeof buf);
    // The whole text is the number: "12,5" or "10mm" is no margin of 12 or 10.
    const std::optional<double> v =
        base::readOutsideReal(buf, base::Held::Double, base::Written::Typed);
    if (!v || *v < 0 || *v > kWidestMargin) return false;
    out = static_cast<LONG>(*v * (p.thousandthsOfInches ? 1000.0 : 100.0) + 0.5);
    return true;
}

constexpr const char* kSampleClass = "PelkPageSample";

// The paper, orientation and margins the controls show now.
commdlg::SamplePage shownPage(HWND h, const PageSetup& p) {
    commdlg::SamplePage page;
    const auto i = SendDlgItemMessageA(h, kPaperCombo, CB_GETCURSEL, 0, 0);
    const PaperSize* paper = i >= 0 && static_cast<std::size_t>(i) < p.papers.size()
                                 ? &p.papers[static_cast<std::size_t>(i)]
                                 : paperOf(p, p.mode.dmPaperSize);
    if (paper) {
        page.paper = paper->code;
        page.width = toUnits(p, paper->widthTenthsMm);
        page.height = toUnits(p, paper->heightTenthsMm);
    }
    page.landscape = GetDlgItem(h, kLandscapeRadio)
                         ? IsDlgButtonChecked(h, kLandscapeRadio) == BST_CHECKED
                         : p.mode.dmOrientation == DMORIENT_LANDSCAPE;
    if (page.landscape) std::swap(page.width, page.height);
    page.margins = p.psd->rtMargin;
    readMargin(h, p, kMarginLeft, page.margins.left);
    readMargin(h, p, kMarginTop, page.margins.top);
    readMargin(h, p, kMarginRight, page.margins.right);
    readMargin(h, p, kMarginBottom, page.margins.bottom);
    page.minMargins = p.psd->rtMinMargin;
    return page;
}

LRESULT sampleProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Erasing is reported done, so all drawing is left to WM_PAINT.
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return DefWindowProcA(h, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT area;
    GetClientRect(h, &area);
    HWND dialog = GetParent(h);
    // Without dialog state the sample area is just filled with the button-face colour.
    if (const auto* p = commdlg::stateOf<PageSetup>(dialog))
        commdlg::drawPageSample(dc, area, shownPage(dialog, *p), dialog, p->psd);
    else
        controls::fillSolid(dc, area, GetSysColor(COLOR_BTNFACE));
    EndPaint(h, &ps);
    return 0;
}

// The class is registered once per process; later calls find it and return at once.
void registerSample() {
    WNDCLASSA wc;
    if (GetClassInfoA(nullptr, kSampleClass, &wc)) return;
    wc = WNDCLASSA{};
    wc.lpszClassName = kSampleClass;
    wc.lpfnWndProc = sampleProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
}

// Changes to the paper, the orientation or any margin make the sample repaint.
bool changesTheSample(WPARAM wp) {
    const int id = LOWORD(wp);
    const WORD code = HIWORD(wp);
    return (id == kPaperCombo && code == CBN_SELCHANGE) ||
           ((id == kPortraitRadio || id == kLandscapeRadio) && code == BN_CLICKED) ||
           ((id == kMarginLeft || id == kMarginTop || id == kMarginRight || id == kMarginBottom) &&
            code == EN_CHANGE);
}

INT_PTR setupProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* p = commdlg::stateOf<PageSetup>(h);
    switch (msg) {
        case WM_INITDIALOG: {
            // Here lp is taken to be this call's PageSetup.
            p = reinterpret_cast<PageSetup*>(lp);
            int selected = 0;
            for (std::size_t i = 0; i < p->papers.size(); ++i) {
                SendDlgItemMessageA(h, kPaperCombo, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(p->papers[i].name));
                // Selects the paper whose code matches the mode; with no match the first entry
                // stays selected.
                if (p->papers[i].code == p->mode.dmPaperSize) selected = static_cast<int>(i);
            }
            SendDlgItemMessageA(h, kPaperCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
            CheckRadioButton(
                h, kPortraitRadio, kLandscapeRadio,
                p->mode.dmOrientation == DMORIENT_LANDSCAPE ? kLandscapeRadio : kPortraitRadio);
            const RECT& m = p->psd->rtMargin;
            SetDlgItemTextA(h, kMarginLeft, marginText(*p, m.left).c_str());
            SetDlgItemTextA(h, kMarginTop, marginText(*p, m.top).c_str());
            SetDlgItemTextA(h, kMarginRight, marginText(*p, m.right).c_str());
            SetDlgItemTextA(h, kMarginBottom, marginText(*p, m.bottom).c_str());
            // The range is applied only when number fields provide a range function.
            if (const auto& range = commdlg::numberFields().range)
                for (int id : kMargins)
                    range(GetDlgItem(h, id), 0.0, kWidestMargin);
            const DWORD f = p->psd->Flags;
            if (f & PSD_DISABLEPAPER) EnableWindow(GetDlgItem(h, kPaperCombo), FALSE);
            if (f & PSD_DISABLEORIENTATION)
                for (int id : {kPortraitRadio, kLandscapeRadio})
                    EnableWindow(GetDlgItem(h, id), FALSE);
            if (f & PSD_DISABLEMARGINS)
                for (int id : kMargins)
                    EnableWindow(GetDlgItem(h, id), FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            if (!p) return FALSE;
            if (changesTheSample(wp)) {
                InvalidateRect(GetDlgItem(h, kPageSample), nullptr, TRUE);
                return TRUE;
            }
            // A margin refusing its typing holds OK back and says why, as
            // every number field of the program does.
            if (const auto& heldBack = commdlg::numberFields().heldBack;
                heldBack && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) &&
                heldBack(GetFocus(), LOWORD(wp)))
                return TRUE;
            // All four margins must parse, and then they must leave room on the page. Only after
            // both checks are the mode and rtMargin updated; hDevMode is written later by store.
            if (LOWORD(wp) == IDOK) {
                RECT m;
                if (!readMargin(h, *p, kMarginLeft, m.left) ||
                    !readMargin(h, *p, kMarginTop, m.top) ||
                    !readMargin(h, *p, kMarginRight, m.right) ||
                    !readMargin(h, *p, kMarginBottom, m.bottom)) {
                    MessageBoxA(h, "Enter the margins as numbers.", "Page Setup",
                                MB_OK | MB_ICONEXCLAMATION);
                    return TRUE;
                }
                // Margins that meet or pass each other leave nothing to print on.
                const commdlg::SamplePage shown = shownPage(h, *p);
                // Skipped when the paper size is unknown. For example, Letter in portrait is 8500
                // thousandths wide, so left and right margins of 4250 each are refused.
                if (shown.width > 0 && shown.height > 0 &&
                    (m.left + m.right >= shown.width || m.top + m.bottom >= shown.height)) {
                    MessageBoxA(h, "The margins overlap or are off the paper. Enter new margins.",
                                "Page Setup", MB_OK | MB_ICONEXCLAMATION);
                    return TRUE;
                }
                // With no paper selected, the mode keeps its current paper.
                const auto i = SendDlgItemMessageA(h, kPaperCombo, CB_GETCURSEL, 0, 0);
                if (i >= 0 && static_cast<std::size_t>(i) < p->papers.size()) {
                    const PaperSize& s = p->papers[static_cast<std::size_t>(i)];
                    p->mode.dmPaperSize = s.code;
                    p->mode.dmPaperWidth = static_cast<short>(s.widthTenthsMm);
                    p->mode.dmPaperLength = static_cast<short>(s.heightTenthsMm);
                }
                // Orientation is read from the landscape button alone, so an unchecked pair means
                // portrait.
                p->mode.dmOrientation =
                    IsDlgButtonChecked(h, kLandscapeRadio) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
                p->psd->rtMargin = m;
                EndDialog(h, IDOK);
                return TRUE;
            }
            if (LOWORD(wp) == pshHelp) {
                commdlg::sendHelp(h, p->psd->hwndOwner, p->psd);
                return TRUE;
            }
            if (LOWORD(wp) == IDCANCEL) {
                EndDialog(h, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// The margins group is labelled in the caller's units, and the Help button is added only under
// PSD_SHOWHELP.
std::vector<BYTE> ourTemplate(const PageSetup& p) {
    using commdlg::item;
    const char* number = commdlg::numberFieldClass();
    dialogs::DialogTemplate t = commdlg::frame("Page Setup", 300, 128);
    t.items = {
        item(kSampleClass, "", kPageSample, 0, 222, 6, 72, 96),
        item("Button", "Paper", grp2, BS_GROUPBOX, 6, 4, 208, 30),
        item("Static", "Si&ze:", stc2, SS_LEFT, 12, 17, 30, 9),
        item("ComboBox", "", kPaperCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 46,
             15, 160, 80),
        item("Button", "Orientation", grp1, BS_GROUPBOX, 6, 38, 70, 46),
        item("Button", "P&ortrait", kPortraitRadio, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 12,
             50, 60, 12),
        item("Button", "L&andscape", kLandscapeRadio, BS_AUTORADIOBUTTON, 12, 66, 60, 12),
        item("Button", p.thousandthsOfInches ? "Margins (inches)" : "Margins (millimeters)", grp4,
             BS_GROUPBOX, 82, 38, 132, 46),
        item("Static", "&Left:", stc15, SS_LEFT, 88, 51, 20, 9),
        item(number, "", kMarginLeft, WS_BORDER | WS_TABSTOP | WS_GROUP, 110, 49, 36, 12),
        item("Static", "&Right:", stc16, SS_LEFT, 150, 51, 22, 9),
        item(number, "", kMarginRight, WS_BORDER | WS_TABSTOP | WS_GROUP, 174, 49, 36, 12),
        item("Static", "&Top:", stc17, SS_LEFT, 88, 67, 20, 9),
        item(number, "", kMarginTop, WS_BORDER | WS_TABSTOP | WS_GROUP, 110, 65, 36, 12),
        item("Static", "&Bottom:", stc18, SS_LEFT, 150, 67, 24, 9),
        item(number, "", kMarginBottom, WS_BORDER | WS_TABSTOP | WS_GROUP, 174, 65, 36, 12),
        item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 188, 108, 50, 14),
        item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 244, 108, 50, 14),
    };
    if (p.psd->Flags & PSD_SHOWHELP)
        t.items.push_back(
            item("Button", "&Help", pshHelp, BS_PUSHBUTTON | WS_TABSTOP, 132, 108, 50, 14));
    return dialogs::buildTemplate(t);
}

}  // namespace

BOOL PageSetupDlgA(PAGESETUPDLGA* psd) {
    commdlg::setError(0);
    // Accepts either the full structure size or the 32-bit size.
    if (!psd ||
        (psd->lStructSize != sizeof(PAGESETUPDLGA) && psd->lStructSize != PAGESETUPDLGA_SIZE_32)) {
        commdlg::setError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    PageSetup p;
    p.psd = psd;
    const PrinterDescription printer = defaultPrinter();
    p.papers = printerPaperSizes(printer.device);
    p.thousandthsOfInches = (psd->Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
    p.mode = defaultMode(printer, p.papers);
    // Writes the default printer's settings without showing a dialog; rtMargin is left unchanged.
    if (psd->Flags & PSD_RETURNDEFAULT) {
        if (psd->hDevMode || psd->hDevNames)
            return FALSE;  // Windows refuses settings passed in here
        store(p);
        return TRUE;
    }
    // The caller's device mode is used only when its block holds a full DEVMODEA. A paper code
    // given without a width has its size filled in from the paper list.
    if (psd->hDevMode && GlobalSize(psd->hDevMode) >= sizeof(DEVMODEA)) {
        std::memcpy(&p.mode, GlobalLock(psd->hDevMode), sizeof(DEVMODEA));
        GlobalUnlock(psd->hDevMode);
        if (const PaperSize* s = paperOf(p, p.mode.dmPaperSize); s && !p.mode.dmPaperWidth) {
            p.mode.dmPaperWidth = static_cast<short>(s->widthTenthsMm);
            p.mode.dmPaperLength = static_cast<short>(s->heightTenthsMm);
        }
    }
    // Without PSD_MARGINS each margin starts at one inch (1000 or 2540 in the caller's units).
    // This is written into the caller's structure even if the dialog is later cancelled.
    if (!(psd->Flags & PSD_MARGINS)) {
        const int inch = p.thousandthsOfInches ? 1000 : 2540;
        psd->rtMargin = {inch, inch, inch, inch};
    }
    const bool hooked = (psd->Flags & PSD_ENABLEPAGESETUPHOOK) != 0;
    if (!commdlg::beginCall(hooked, reinterpret_cast<const void*>(psd->lpfnPageSetupHook)))
        return FALSE;
    const bool byHandle = (psd->Flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) != 0;
    // The sample class must exist before the dialog is created, because our template names it.
    registerSample();
    const auto ours = ourTemplate(p);
    const void* bytes = commdlg::chooseTemplate(
        (psd->Flags & PSD_ENABLEPAGESETUPTEMPLATE) != 0, byHandle, psd->hInstance,
        psd->lpPageSetupTemplateName, psd->hPageSetupTemplate, ours);
    if (!bytes) return FALSE;
    commdlg::Host host{setupProc, &p, hooked ? psd->lpfnPageSetupHook : nullptr,
                       reinterpret_cast<LPARAM>(psd)};
    const INT_PTR r =
        DialogBoxIndirectParamA(byHandle ? nullptr : psd->hInstance, bytes, psd->hwndOwner,
                                commdlg::hostProc, reinterpret_cast<LPARAM>(&host));
    if (r == -1) commdlg::setError(CDERR_DIALOGFAILURE);
    // store runs only after OK, so a cancel leaves hDevMode, hDevNames and the paper size
    // untouched.
    if (r != IDOK) return FALSE;
    store(p);
    // Setting PSD_MARGINS means the chosen margins are taken as given on the next call.
    psd->Flags |= PSD_MARGINS;
    return TRUE;
}

}  // namespace win
