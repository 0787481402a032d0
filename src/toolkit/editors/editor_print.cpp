/*
 * Prints an editor control's text and keeps the page settings for it in two page-setup records:
 * record 1 serves the editor's own prints, which show dialogs and error boxes, and record 0 serves
 * program prints, which stay quiet. EditorPrintDefaults fills both records once from the printer
 * defaults, and every public entry here calls it first, so they may be called in any order.
 * EditorPrint picks a record, gets a printer device context, stores its unprintable edges, turns
 * the margins into a twips rectangle and sends the range page by page through EM_FORMATRANGE.
 * resetEditorPrintDefaults releases both records and forces a fresh read.
 */
#include "toolkit/editors/editor_print.h"

#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/gdi/printing.h"
#include "platform/message_box.h"
#include "platform/window/user_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/editors/editor_operations.h"
#include "toolkit/editors/editor_text.h"
#include "toolkit/editors/page_setup_units.h"

namespace tk {
namespace {

bool& defaultsRead() {
    static bool read = false;
    return read;
}

win::PAGESETUPDLGA& record(int k) {
    // Any k other than 1, including 0 and negatives, selects record 0.
    return editorPageSetupRecords()[k == 1 ? 1 : 0];
}

// Each record's lengths before and after its last change of unit.
std::array<PageLengthsKept, 2>& keptLengths() {
    static std::array<PageLengthsKept, 2> kept;
    return kept;
}

win::HWND rootFrame() {
    return windowSystem().slots[0].frame;
}

// The text rectangle in twips for the printer: the margins less the
// printer's unprintable edges.
win::FORMATRANGE pageRange(const win::PAGESETUPDLGA& s, win::HDC dc) {
    const long u = pageUnitsPerInch(s.Flags);
    // Multiplying before dividing keeps precision: with u of 1000, a length of 500 gives 500 *
    // 1440 / 1000 = 720 twips.
    const auto twips = [u](long v) { return static_cast<win::LONG>(v * 1440 / u); };
    win::FORMATRANGE fr;
    fr.hdc = fr.hdcTarget = dc;
    // The device origin sits at the printer's printable edge, so each margin is reduced by that
    // edge: a left margin of 1000 with an edge of 250 starts at 750 units.
    fr.rc = {twips(s.rtMargin.left - s.rtMinMargin.left), twips(s.rtMargin.top - s.rtMinMargin.top),
             twips(s.ptPaperSize.x - s.rtMargin.right - s.rtMinMargin.right),
             twips(s.ptPaperSize.y - s.rtMargin.bottom - s.rtMinMargin.bottom)};
    fr.rcPage = {0, 0, twips(s.ptPaperSize.x), twips(s.ptPaperSize.y)};
    return fr;
}

// False when the print system did not make the printout.
bool printPages(const EditorWindowRecord& r, win::HDC dc, win::FORMATRANGE fr, win::LONG from,
                win::LONG to, const std::string& name) {
    win::DOCINFOA doc;
    doc.lpszDocName = name.c_str();
    if (win::StartDocA(dc, &doc) <= 0) return false;
    while (from < to) {
        win::StartPage(dc);
        // EM_FORMATRANGE returns the first character that did not fit, so each page begins where
        // the previous one stopped.
        fr.chrg = {from, to};
        const auto next = static_cast<win::LONG>(
            win::SendMessageA(r.editControl, win::EM_FORMATRANGE, win::TRUE,
                              reinterpret_cast<win::LPARAM>(&fr)));
        win::EndPage(dc);
        if (next <= from) break;  // nothing fitted: no endless run of empty pages
        from = next;
    }
    // A call with a null range clears the formatting state the control cached for the device
    // context.
    win::SendMessageA(r.editControl, win::EM_FORMATRANGE, win::FALSE, 0);
    return win::EndDoc(dc) > 0;
}

void tellUnableToPrint(win::HWND frame, const std::string& why) {
    const std::string text =
        why.empty() ? "Unable to print text" : "Unable to print text:\r\n" + why;
    win::MessageBoxA(frame, text.c_str(), "Print Error", win::MB_OK | win::MB_ICONWARNING);
    // The message box takes focus away, so a child frame is activated again afterwards.
    if (hasChildStyle(frame)) FocusWindowActivate(frame);
}

}  // namespace

std::array<win::PAGESETUPDLGA, 2>& editorPageSetupRecords() {
    static std::array<win::PAGESETUPDLGA, 2> records;
    return records;
}

void resetEditorPrintDefaults() {
    for (win::PAGESETUPDLGA& s : editorPageSetupRecords())
        pageSetupRelease(s);
    // Handles are released before the records are zeroed; the cleared flag makes the next call
    // read the defaults again.
    editorPageSetupRecords() = {};
    keptLengths() = {};
    defaultsRead() = false;
}

void EditorPrintDefaults() {
    if (defaultsRead()) return;
    for (win::PAGESETUPDLGA& s : editorPageSetupRecords()) {
        s = win::PAGESETUPDLGA{};
        s.hwndOwner = rootFrame();
        s.Flags = win::PSD_RETURNDEFAULT;
        win::PageSetupDlgA(&s);
        // The flag is cleared so that a later dialog call shows the dialog instead of only
        // returning defaults.
        s.Flags &= ~win::PSD_RETURNDEFAULT;
    }
    defaultsRead() = true;
}

int EditorPrint(win::HWND frame, EditorWindowRecord& r, int selectionOnly, int k, int start,
                int end, const std::string& documentName) {
    if (!r.editControl) return 0;
    EditorPrintDefaults();
    win::PAGESETUPDLGA& s = record(k);
    s.hwndOwner = frame;
    s.Flags = (s.Flags & ~win::PSD_RETURNDEFAULT) | win::PSD_MARGINS;
    // Only record 1 shows the setup dialog, and a cancelled dialog returns 0 without a message.
    if (k == 1 && !pageSetupDialog(s)) return 0;
    win::HDC dc = pagePrinterDC(s);
    if (!dc) {
        if (k == 1) tellUnableToPrint(frame, "");
        return 0;
    }
    pageStoreUnprintable(s, dc);
    win::LONG from = 0, to = 0;
    // The whole text runs from 0 to the control's end; an editor print uses the current selection,
    // and a program print uses the caller's range, which is already in control positions.
    if (!selectionOnly) {
        to = static_cast<win::LONG>(editorControlEnd(r));
    } else if (k == 1) {
        win::CHARRANGE sel;
        win::SendMessageA(r.editControl, win::EM_EXGETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
        from = sel.cpMin, to = sel.cpMax;
    } else {
        from = start, to = end;
    }
    std::string name = k == 1 ? r.fileName : documentName;
    if (name.empty()) name = "Untitled Text";
    const bool printed = printPages(r, dc, pageRange(s, dc), from, to, name);
    win::DeleteDC(dc);
    // A job the print system did not take is not reported as printed.
    if (!printed && k == 1) tellUnableToPrint(frame, win::lastPrintFailure());
    return printed ? 1 : 0;
}

void EditorPageSetup(int units, int k, int& ok) {
    EditorPrintDefaults();
    win::PAGESETUPDLGA& s = record(k);
    // The flags are replaced wholly by the new unit below, so the old unit bits are taken first
    // for the conversion.
    const win::DWORD old = s.Flags & 12;
    const win::DWORD unit = pageUnitFlag(units);
    s.Flags = unit;
    win::HWND owner = windowSystem().FocusWindow;
    // The dialog's owner is the nearest ancestor of the focused window that is not a child window.
    while (owner && hasChildStyle(owner))
        owner = win::GetParent(owner);
    s.hwndOwner = owner;
    pageConvertUnits(s, old, unit, keptLengths()[k == 1 ? 1 : 0]);
    s.Flags |= win::PSD_MARGINS;
    ok = 0;
    if (!pageSetupDialog(s)) return;
    ok = 1;
    // The unprintable edges are refreshed only when a printer context can be made.
    if (win::HDC dc = pagePrinterDC(s)) {
        pageStoreUnprintable(s, dc);
        win::DeleteDC(dc);
    }
}

void EditorPrintText(int& ok, int start, int end, const std::string& documentName) {
    ok = 0;
    const WindowSystem& w = windowSystem();
    win::HWND frame = w.slots[static_cast<std::size_t>(w.CurrentSlot)].frame;
    EditorWindowRecord* r = editorRecordOf(frame);
    if (!r) return;
    // A range is used only when it is non-empty and starts at 0 or later: start 5 with end 5
    // prints the whole text.
    const bool range = start >= 0 && start < end;
    int a = start, b = end;
    if (range) EditorToControlPositions(start, end, a, b);
    // k of 0 prints with record 0, with no dialog and no error box.
    ok = EditorPrint(frame, *r, range ? 1 : 0, 0, a, b, documentName);
}

void EditorPageInfo(int selector, int& value, int k) {
    EditorPrintDefaults();
    const win::PAGESETUPDLGA& s = record(k);
    switch (selector) {
        case 1:
            // Width is right minus left, matching EditorPageSet, which stores right as left plus
            // the width.
            value = pageToPoints(s.rtMargin.right - s.rtMargin.left, s.Flags);
            return;
        case 2:
            value = pageToPoints(s.rtMargin.bottom - s.rtMargin.top, s.Flags);
            return;
        case 3:
            value = pageToPoints(s.rtMargin.left, s.Flags);
            return;
        case 4:
            value = pageToPoints(s.rtMargin.top, s.Flags);
            return;
        case 5:
            value = pageOrientation(s);
            return;
        default:
            return;
    }
}

void EditorPageSet(int selector, int value, int k) {
    EditorPrintDefaults();
    win::PAGESETUPDLGA& s = record(k);
    const int v = pageFromPoints(value, s.Flags);
    switch (selector) {
        case 1:
            s.rtMargin.right = s.rtMargin.left + v;
            return;
        case 2:
            s.rtMargin.bottom = s.rtMargin.top + v;
            return;
        case 3:
            // Moving the left margin leaves the right one where it was, which changes the width,
            // so the left margin should be set before the width.
            s.rtMargin.left = v;
            return;
        case 4:
            s.rtMargin.top = v;
            return;
        case 5:
            if (value >= 0 && value <= 3) pageSetOrientation(s, value);
            return;
        default:
            return;
    }
}

}  // namespace tk
