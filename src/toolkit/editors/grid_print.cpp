/*
 * Prints a range of a grid's rows and columns through the platform printer API, and keeps the
 * page-setup and print-option records that drive the printing. GridPrint resolves the grid and
 * record, turns the record's margins into printer pixels, builds printer fonts and fills a
 * GridPrintPage. It then splits the rows into blocks that fit one page height. Job::block prints
 * each block across as many pages as its columns need: ColumnPrint sizes, colours and draws the
 * cells, and GridPrintCells and pageRules draw the row labels and ruled lines. The remaining
 * functions read and change the two records that recordOf selects.
 */
#include "toolkit/editors/grid_print.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/text_args.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_print_defaults.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/editors/grid_editor_record.h"
#include "toolkit/editors/page_setup_units.h"

namespace tk {
namespace {

// Record 1 maps to slot 0 and every other value to slot 1, after GridPrintDefaults has been called
// on the shared records.
PageSetupRecord& recordOf(int record) {
    GridPrintDefaults();
    return gridPageSetupRecords()[record == 1 ? 0 : 1];
}

// A nonzero field names the grid directly; zero means the grid of the current editor window, or
// null when that window has no editor record.
GridRecord* gridOf(int field) {
    if (field != 0) return gridOfField(field);
    const WindowSystem& w = windowSystem();
    const GridEditorRecord* r = gridEditorRecordOfWindow(w.CurrentWindow);
    return r ? gridRecordOfWindow(r->grid) : nullptr;
}

int textWidth(win::HDC dc, const std::string& text) {
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void rule(win::HDC dc, int x0, int y0, int x1, int y1) {
    win::MoveToEx(dc, x0, y0, nullptr);
    win::LineTo(dc, x1, y1);
}

win::COLORREF rgbOf(const std::uint8_t c[3]) {
    return win::RGB(c[0], c[1], c[2]);
}

// One column of a row block: its width and the cells drawn at x.
struct ColumnPrint {
    const GridRecord& g;
    const GridPrintPage& page;
    const PageSetupRecord& rec;
    win::HFONT textFont, checkFont;

    // Starts from the column's screen width times page.scale and widens it to the widest cell text
    // in the page's rows plus one average character. For example, width 80 at scale 6.25 gives
    // 500, and a 520-pixel text with charWidth 30 widens it to 550.
    int width(int column) const {
        const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
        int w = static_cast<int>(c.width * page.scale);
        for (int row = page.firstRow; row <= page.lastRow; ++row)
            w = std::max(w, textWidth(page.printer, GridCellText(g, column, row, 1)) + page.charWidth);
        return w;
    }

    // Text defaults to black and the background to -1, meaning unfilled. Switch 3 enables text
    // colours and switch 4 enables backgrounds. A cell colour applies when its set bit is on (1
    // for text, 2 for background). Column settings are consulted only when the column has no
    // per-cell colours, and the grid colour comes last.
    void colours(int column, int row, win::COLORREF& fg, int& bg) const {
        const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
        fg = win::RGB(0, 0, 0);
        bg = -1;
        const GridCellColour* cell =
            c.colours.empty() ? nullptr : &c.colours[static_cast<std::size_t>(row)];
        if (rec.printSwitches[3]) {
            if (cell && (cell->set & 1))
                fg = rgbOf(cell->fg);
            else if (c.colours.empty() && c.settings.textColour >= 0)
                fg = static_cast<win::COLORREF>(c.settings.textColour);
            else if (g.textColour >= 0)
                fg = static_cast<win::COLORREF>(g.textColour);
        }
        if (rec.printSwitches[4]) {
            if (cell && (cell->set & 2))
                bg = static_cast<int>(rgbOf(cell->bg));
            else if (c.colours.empty() && c.settings.backgroundColour >= 0)
                bg = c.settings.backgroundColour;
            else if (g.backgroundColour >= 0)
                bg = g.backgroundColour;
        }
    }

    // Check-box columns are centred. Kinds up to KindDouble follow their alignment setting, where
    // 1 is centre and 2 is right. Everything else starts half a character in from the left edge.
    void cells(int column, int x, int w, int y) const {
        const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
        const int cw = page.charWidth;
        int tx = x + cw / 2;
        win::UINT align = win::TA_LEFT;
        if (c.kind == KindCheckBox || (c.kind <= KindDouble && c.settings.alignment == 1))
            tx = x + w / 2, align = win::TA_CENTER;
        else if (c.kind <= KindDouble && c.settings.alignment == 2)
            tx = x + w - cw / 2, align = win::TA_RIGHT;
        win::SetTextAlign(page.printer, align | win::TA_TOP);
        win::SelectObject(page.printer, c.kind == KindCheckBox ? checkFont : textFont);
        const bool rules = rec.printSwitches[0] != 0;
        for (int row = page.firstRow; row <= page.lastRow; ++row) {
            win::COLORREF fg = 0;
            int bg = -1;
            colours(column, row, fg, bg);
            win::SetTextColor(page.printer, fg);
            // With row rules the clip box starts a quarter line above the text, so the fill covers
            // the band between two rules. Without rules only the first and last rows are stretched
            // by a quarter line, to the top and closing rule.
            win::RECT box{x + 1, y - (rules ? page.textHeight / 4 : 0), x + w + 1, 0};
            box.bottom = box.top + page.pitch;
            if (!rules && row == page.firstRow) box.top -= page.textHeight / 4;
            if (!rules && row == page.lastRow) box.bottom += page.textHeight / 4;
            win::UINT options = win::ETO_CLIPPED;
            if (bg >= 0) {
                win::SetBkColor(page.printer, static_cast<win::COLORREF>(bg));
                options |= win::ETO_OPAQUE;
            }
            const std::string text = GridCellText(g, column, row, 1);
            win::ExtTextOutA(page.printer, tx, y, options, &box, text.c_str(),
                             static_cast<win::UINT>(text.size()), nullptr);
            y += page.pitch;
        }
        // The check font may be selected for this column, so the text font is restored for the
        // headings and labels drawn after it.
        win::SelectObject(page.printer, textFont);
    }
};

// The end of the rows of a page (the vertical rules reach down to it).
int rowsEnd(const GridPrintPage& p, bool rules) {
    // Adds half a line when there are no row rules. For example, top 100, heading 60, three rows
    // at pitch 40: 160 + 120 + 20 = 300.
    const int rowsTop = p.top + (p.headers ? p.headerHeight : 0);
    return rowsTop + (p.lastRow - p.firstRow + 1) * p.pitch + (rules ? 0 : p.textHeight / 2);
}

// The top rule over the label area is drawn only when headings show and the corner label is not
// blank. The heading underline runs from the left margin, and the top rule runs from rulesStart to
// x. After that comes either one rule under each row or a single closing rule at rowsEnd.
void pageRules(const GridRecord& g, const GridPrintPage& p, bool rules, int left, int rulesStart,
               int x) {
    const int rowsTop = p.top + (p.headers ? p.headerHeight : 0);
    if (p.headers && !g.headerLabels.empty() && !trimBoth(g.headerLabels[0]).empty())
        rule(p.printer, left, p.top, rulesStart, p.top);
    if (p.headers) rule(p.printer, left, rowsTop, x, rowsTop);
    rule(p.printer, rulesStart, p.top, x, p.top);
    if (rules) {
        for (int row = p.firstRow; row <= p.lastRow; ++row) {
            const int y = rowsTop + (row - p.firstRow + 1) * p.pitch;
            rule(p.printer, left, y, x, y);
        }
    } else {
        rule(p.printer, left, rowsEnd(p, false), x, rowsEnd(p, false));
    }
}

struct Job {
    const GridRecord& g;
    PageSetupRecord& rec;
    GridPrintPage page;
    int left = 0, right = 0;
    win::HFONT textFont = nullptr, checkFont = nullptr;
    int firstColumn = 0, lastColumn = 0;

    // Each page starts from a reset DC state with x at the left margin. With labels,
    // GridPrintCells draws the label column and moves x past it. Without labels, only the left
    // vertical rule is drawn.
    void startPage(int& x, bool labels) {
        win::StartPage(page.printer);
        win::SelectObject(page.printer, textFont);
        win::SetTextAlign(page.printer, win::TA_LEFT | win::TA_TOP);
        win::SetTextColor(page.printer, win::RGB(0, 0, 0));
        win::SetBkMode(page.printer, win::TRANSPARENT);
        x = left;
        if (labels) {
            GridPrintCells(g, page, x);
        } else {
            rule(page.printer, left, page.top, left, rowsEnd(page, rec.printSwitches[0] != 0));
        }
    }

    // headerLabels[0] is the corner label, so column c takes item c+1. A missing item prints an
    // empty heading.
    void header(int column, int x, int w) {
        if (!page.headers) return;
        const std::size_t item = static_cast<std::size_t>(column + 1);
        const std::string text = item < g.headerLabels.size() ? g.headerLabels[item] : "";
        win::SetTextAlign(page.printer, win::TA_CENTER | win::TA_TOP);
        win::SetTextColor(page.printer, win::RGB(0, 0, 0));
        win::SetBkMode(page.printer, win::TRANSPARENT);
        win::ExtTextOutA(page.printer, x + w / 2, page.top + page.textHeight / 4, 0, nullptr,
                         text.c_str(), static_cast<win::UINT>(text.size()), nullptr);
    }

    // The first page of a block always carries row labels. The parameter decides whether
    // continuation pages repeat them, and whether the top rule on the first page starts after the
    // labels or at the left margin.
    void block(bool everyPage) {
        const bool rules = rec.printSwitches[0] != 0, columnRules = rec.printSwitches[1] != 0;
        int x = 0;
        startPage(x, true);
        int rulesStart = everyPage ? x : left;
        bool firstOfPage = true;
        ColumnPrint cp{g, page, rec, textFont, checkFont};
        for (int c = firstColumn; c <= lastColumn; ++c) {
            int w = cp.width(c);
            // A column wider than the room left on a page that holds no column yet is clipped to
            // that room, at least 1 pixel, instead of forcing an empty page.
            if (firstOfPage && x + w > right) w = std::max(1, right - x);
            if (!firstOfPage && x + w > right) {
                // Without column rules a column's right rule is drawn only for the last column, so
                // the page's closing edge is drawn here before the page ends.
                if (!columnRules) rule(page.printer, x, page.top, x, rowsEnd(page, rules));
                pageRules(g, page, rules, left, rulesStart, x);
                win::EndPage(page.printer);
                startPage(x, everyPage);
                rulesStart = x;
                if (x + w > right) w = std::max(1, right - x);
            }
            firstOfPage = false;
            header(c, x, w);
            const int firstLine = page.top + page.textHeight / 4 + (page.headers ? page.headerHeight : 0);
            cp.cells(c, x, w, firstLine);
            x += w;
            // This rule is the column's right edge, which is also the left edge of the next
            // column.
            if (columnRules || c == lastColumn) rule(page.printer, x, page.top, x, rowsEnd(page, rules));
        }
        pageRules(g, page, rules, left, rulesStart, x);
        win::EndPage(page.printer);
    }
};

// The grid font's character height is measured on the screen and rescaled to printer pixels and
// the scale percent. For example, height 16 minus leading 3 is 13, and 13 × 600 dpi × 100 / (96 ×
// 100) = 81. The Wingdings variant is the font used for check-box columns.
win::HFONT printerFont(const GridRecord& g, win::HDC screen, win::HDC printer, int scale,
                       bool wingdings) {
    win::HFONT gridFont = g.font ? g.font : static_cast<win::HFONT>(win::GetStockObject(win::DEFAULT_GUI_FONT));
    win::HGDIOBJ old = win::SelectObject(screen, gridFont);
    win::TEXTMETRICA tm;
    win::GetTextMetricsA(screen, &tm);
    win::SelectObject(screen, old);
    win::LOGFONTA lf;
    win::GetObjectA(gridFont, sizeof lf, &lf);
    const int screenDpi = std::max(1, win::GetDeviceCaps(screen, win::LOGPIXELSY));
    lf.lfHeight = (tm.tmHeight - tm.tmInternalLeading) * win::GetDeviceCaps(printer, win::LOGPIXELSY) *
                  scale / (screenDpi * 100);
    // A zero width lets the font mapper choose the width that matches the height.
    lf.lfWidth = 0;
    lf.lfOutPrecision = win::OUT_TT_PRECIS;
    if (wingdings) {
        lf.lfCharSet = win::SYMBOL_CHARSET;
        lf.lfPitchAndFamily = 0;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Wingdings");
    }
    return win::CreateFontIndirectA(&lf);
}

}  // namespace

// Draws the row-label column at x and advances x by its width; without row labels x is left
// unchanged. The width comes from the scaled label width, widened to the widest label and to the
// corner label, each plus one character.
void GridPrintCells(const GridRecord& g, const GridPrintPage& p, int& x) {
    if (!g.hasRowLabels()) return;
    win::SetTextColor(p.printer, win::RGB(0, 0, 0));
    win::SetBkMode(p.printer, win::TRANSPARENT);
    win::SetTextAlign(p.printer, win::TA_LEFT | win::TA_TOP);
    int w = static_cast<int>(g.rowLabelWidth * p.scale);
    for (int row = p.firstRow; row <= p.lastRow; ++row)
        if (static_cast<std::size_t>(row) < g.rowLabels.size())
            w = std::max(w, textWidth(p.printer, g.rowLabels[static_cast<std::size_t>(row)]) + p.charWidth);
    int y = p.top + p.textHeight / 4;
    const std::string corner = g.headerLabels.empty() ? "" : std::string(trimBoth(g.headerLabels[0]));
    if (p.headers) {
        w = std::max(w, textWidth(p.printer, corner) + p.charWidth);
        win::TextOutA(p.printer, x + p.charWidth / 2, y, corner.c_str(), static_cast<int>(corner.size()));
        y += p.headerHeight;
    }
    for (int row = p.firstRow; row <= p.lastRow; ++row) {
        const std::string label =
            static_cast<std::size_t>(row) < g.rowLabels.size() ? g.rowLabels[static_cast<std::size_t>(row)] : "";
        win::TextOutA(p.printer, x + p.charWidth / 2, y, label.c_str(), static_cast<int>(label.size()));
        y += p.pitch;
    }
    const bool rules = p.rowRules;
    const int end = p.top + (p.headers ? p.headerHeight : 0) + (p.lastRow - p.firstRow + 1) * p.pitch +
                    (rules ? 0 : p.textHeight / 2);
    // When headings show with an empty corner, the left rule starts below the heading band, so the
    // label column has no boxed corner.
    const int leftTop = p.headers && corner.empty() ? p.top + p.headerHeight : p.top;
    rule(p.printer, x, leftTop, x, end);
    rule(p.printer, x + w, p.top, x + w, end);
    x += w;
}

void GridPrint(int field, int& status, int firstRow, int lastRow, int firstColumn, int lastColumn,
               int record, const std::string& title) {
    // Status stays 0 on every early return and is set to 1 only if the print system accepts the
    // whole job.
    status = 0;
    GridRecord* g = gridOf(field);
    if (!g) return;
    PageSetupRecord& rec = recordOf(record);
    win::HDC printer = pagePrinterDC(rec.pageSetup);
    if (!printer) return;
    win::HDC screen = win::GetDC(g->window);
    Job job{*g, rec, {}};
    job.textFont = printerFont(*g, screen, printer, rec.scalePercent, false);
    job.checkFont = printerFont(*g, screen, printer, rec.scalePercent, true);
    const win::PAGESETUPDLGA& s = rec.pageSetup;
    const long u = pageUnitsPerInch(s.Flags);
    const long dx = win::GetDeviceCaps(printer, win::LOGPIXELSX), dy = win::GetDeviceCaps(printer, win::LOGPIXELSY);
    // Margins and paper size are in the page-setup unit, u per inch, converted to printer pixels.
    // For example, a margin of 1000 with u = 1000 and 600 dpi is 600 pixels.
    job.left = static_cast<int>(s.rtMargin.left * dx / u);
    job.right = static_cast<int>((s.ptPaperSize.x - s.rtMargin.right) * dx / u);
    job.page.top = static_cast<int>(s.rtMargin.top * dy / u);
    job.page.bottom = static_cast<int>((s.ptPaperSize.y - s.rtMargin.bottom) * dy / u);
    std::string name = title;
    // The title is used only for record 1. Other records take the current editor's file name, or
    // nothing when a field was given.
    if (record != 1) {
        const GridEditorRecord* r = field == 0 ? gridEditorRecordOfWindow(windowSystem().CurrentWindow) : nullptr;
        name = r ? r->fileName : "";
    }
    if (name.empty()) name = "Untitled Grid";
    win::DOCINFOA doc;
    doc.lpszDocName = name.c_str();
    const bool started = win::StartDocA(printer, &doc) > 0;
    win::SelectObject(printer, job.textFont);
    win::TEXTMETRICA tm;
    win::GetTextMetricsA(printer, &tm);
    GridPrintPage& p = job.page;
    p.printer = printer;
    p.screen = screen;
    p.textHeight = tm.tmHeight;
    p.charWidth = tm.tmAveCharWidth;
    // The heading band is one and a half lines. Rows use the same pitch when row rules are on,
    // leaving room for the rule, and one line otherwise.
    p.headerHeight = 3 * tm.tmHeight / 2;
    p.pitch = rec.printSwitches[0] ? p.headerHeight : tm.tmHeight;
    p.rowRules = rec.printSwitches[0] != 0;
    // Converts screen widths to printer pixels. For example, 600 dpi / 96 dpi × 100% gives 6.25.
    p.scale = static_cast<double>(dx) * rec.scalePercent /
              (std::max(1, win::GetDeviceCaps(screen, win::LOGPIXELSX)) * 100.0);
    const bool everyPage = rec.printSwitches[2] != 0;
    // The rows that fit between the margins under the headings, if any: without
    // rules the last row's rule lies half a line below it (rowsEnd).
    const auto rowsPerPage = [&p](bool headers) {
        const int room = p.bottom - p.top - (headers ? p.headerHeight : 0) -
                         (p.rowRules ? 0 : p.textHeight / 2);
        return std::max(1, room / std::max(1, p.pitch));
    };
    job.firstColumn = std::max(0, firstColumn);
    job.lastColumn = std::min(lastColumn, g->columnCount - 1);
    // Each pass prints one vertical block of rows. Headings and repeated labels appear on the
    // first block always, and on later blocks only when switch 2 is set. An empty column range
    // prints nothing.
    for (int row = std::max(0, firstRow); row <= lastRow && job.lastColumn >= job.firstColumn;) {
        p.firstRow = row;
        p.headers = g->hasHeader() && (everyPage || row == std::max(0, firstRow));
        p.lastRow = std::min(lastRow, row + rowsPerPage(p.headers) - 1);
        job.block(everyPage || row == std::max(0, firstRow));
        row = p.lastRow + 1;
    }
    // A job the print system did not take is not reported as printed.
    const bool printed = started && win::EndDoc(printer) > 0;
    // Fonts and DCs are released after EndDoc, once the printer no longer uses them.
    win::DeleteObject(job.textFont);
    win::DeleteObject(job.checkFont);
    win::DeleteDC(printer);
    win::ReleaseDC(g->window, screen);
    status = printed ? 1 : 0;
}

namespace {

// Each record's lengths before and after its last change of unit.
std::array<PageLengthsKept, 2>& keptLengths() {
    static std::array<PageLengthsKept, 2> kept;
    return kept;
}

}  // namespace

// Frees each record's page-setup resources before resetting it, clears the kept lengths, and
// zeroes the defaults-read value.
void resetGridPrintRecords() {
    for (PageSetupRecord& r : gridPageSetupRecords()) {
        pageSetupRelease(r.pageSetup);
        r = PageSetupRecord{};
    }
    keptLengths() = {};
    gridPrintDefaultsRead() = 0;
}

void GridPageSetup(int units, int record) {
    PageSetupRecord& rec = recordOf(record);
    win::PAGESETUPDLGA& s = rec.pageSetup;
    const win::DWORD unit = pageUnitFlag(units);
    // Flags is replaced by the unit flag alone, and the margin flag is added back before the
    // dialog.
    s.Flags = unit;
    if (static_cast<win::DWORD>(rec.marginUnits) != unit) {
        // Margins are converted only when the unit actually changes. Each record keeps its own
        // before/after lengths.
        pageConvertUnits(s, static_cast<win::DWORD>(rec.marginUnits), unit,
                         keptLengths()[record == 1 ? 0 : 1]);
        rec.marginUnits = static_cast<int>(unit);
    }
    s.hwndOwner = windowSystem().FocusWindow;
    s.Flags |= win::PSD_MARGINS;
    // A cancelled dialog leaves the converted margins but stores no unprintable margins.
    if (!pageSetupDialog(s)) return;
    if (win::HDC dc = pagePrinterDC(s)) {
        pageStoreUnprintable(s, dc);
        win::DeleteDC(dc);
    }
}

// Switches in order: row rules, column rules, labels and headings on every block, text colours,
// backgrounds.
void GridPrintOptionsGet(int& o1, int& o2, int& o3, int& o4, int& o5, int& scale, int record) {
    const PageSetupRecord& rec = recordOf(record);
    o1 = rec.printSwitches[0] ? 1 : 0;
    o2 = rec.printSwitches[1] ? 1 : 0;
    o3 = rec.printSwitches[2] ? 1 : 0;
    o4 = rec.printSwitches[3] ? 1 : 0;
    o5 = rec.printSwitches[4] ? 1 : 0;
    scale = rec.scalePercent;
}

void GridPrintOptionsSet(int o1, int o2, int o3, int o4, int o5, int scale, int record) {
    PageSetupRecord& rec = recordOf(record);
    // Only the value 1 turns a switch on. A scale of zero or less keeps the current percentage.
    rec.printSwitches = {o1 == 1, o2 == 1, o3 == 1, o4 == 1, o5 == 1};
    if (scale > 0) rec.scalePercent = scale;
}

void GridPageSetupGet(int item, int& value, int record) {
    const win::PAGESETUPDLGA& s = recordOf(record).pageSetup;
    switch (item) {
        // Items 1 and 2 are the right and bottom margin fields measured from the left and top
        // fields, in points. Unknown items leave value unchanged.
        case 1: value = pageToPoints(s.rtMargin.right - s.rtMargin.left, s.Flags); return;
        case 2: value = pageToPoints(s.rtMargin.bottom - s.rtMargin.top, s.Flags); return;
        case 3: value = pageToPoints(s.rtMargin.left, s.Flags); return;
        case 4: value = pageToPoints(s.rtMargin.top, s.Flags); return;
        case 5: value = pageOrientation(s); return;
        default: return;
    }
}

void GridPageSetupSet(int item, int value, int record) {
    win::PAGESETUPDLGA& s = recordOf(record).pageSetup;
    // Items 1 and 2 store the value as an offset from the current left or top margin, so setting 3
    // or 4 afterwards does not move them along.
    const int v = pageFromPoints(value, s.Flags);
    switch (item) {
        case 1: s.rtMargin.right = s.rtMargin.left + v; return;
        case 2: s.rtMargin.bottom = s.rtMargin.top + v; return;
        case 3: s.rtMargin.left = v; return;
        case 4: s.rtMargin.top = v; return;
        case 5:
            // Only orientations 0 to 3 are accepted; other values are ignored.
            if (value >= 0 && value <= 3) pageSetOrientation(s, value);
            return;
        default: return;
    }
}

}  // namespace tk
