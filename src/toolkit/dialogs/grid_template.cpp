// Defining a grid from its [Grids] line: the column template dialog (never
// shown) gives one column per control, the control's class its kind; an
// optional block of lines gives the row-label width and the labels.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/gdi/gdi.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_settings.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_template.h"
#include "toolkit/dialogs/grid_window.h"

namespace tk {

namespace {

// Exact, case-sensitive match against six upper-case class names, so callers upper-case the class
// first. templateProcedure uses it to leave controls of these numeric classes out when it creates
// and frees field records.
bool isNumericClass(std::string_view name) {
    static constexpr std::string_view names[] = {"INTEGEREDIT", "INTEGERSPIN", "REALEDIT",
                                                 "REALSPIN",    "DOUBLEEDIT",  "DOUBLESPIN"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::string upper(std::string s) {
    // The char goes through unsigned char because std::toupper is undefined for negative values
    // other than EOF, which bytes above 127 would give.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string classOf(win::HWND h) {
    // A zero-filled fixed buffer: GetClassNameA cuts a longer name to fit, so the result is always
    // terminated and at most 17 characters.
    char name[18] = {};
    win::GetClassNameA(h, name, sizeof name);
    return name;
}

std::string textOf(win::HWND h) {
    // Window text is cut to 255 characters by the buffer size.
    char text[256] = {};
    win::GetWindowTextA(h, text, sizeof text);
    return text;
}

// The kind of a column by its template control's class; other classes make
// text columns.
int kindOf(const std::string& cls, win::LONG_PTR style) {
    // Class names compare without regard to case; "integeredit" and "IntegerEdit" both give
    // KindInteger.
    const std::string u = upper(cls);
    if (u == "INTEGEREDIT" || u == "INTEGERSPIN") return KindInteger;
    if (u == "REALEDIT" || u == "REALSPIN") return KindReal;
    if (u == "DOUBLEEDIT" || u == "DOUBLESPIN") return KindDouble;
    // The low four bits of a button style hold its button type. Only an auto check box makes a
    // check-box column, and any other button falls through to a text column.
    if (u == "BUTTON" && (style & 0xF) == win::BS_AUTOCHECKBOX) return KindCheckBox;
    if (u == "COMBOBOX") return KindMenu;
    return KindText;
}

std::string comboItem(win::HWND h, int index) {
    // The item's length is asked first; CB_ERR (negative) for a bad index gives an empty string.
    const auto n = win::SendMessageA(h, win::CB_GETLBTEXTLEN, static_cast<win::WPARAM>(index), 0);
    if (n < 0) return {};
    // One extra byte for the terminator CB_GETLBTEXT writes; the resize below drops it again.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    win::SendMessageA(h, win::CB_GETLBTEXT, static_cast<win::WPARAM>(index),
                      reinterpret_cast<win::LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// Builds one column description from a template control: its class and style give the kind, its
// screen width gives the column width, and its field record (when it has one) gives limits, steps,
// format and colours.
GridColumnSpec specOf(win::HWND control, int gridWidth) {
    GridColumnSpec s;
    const win::LONG_PTR style = win::GetWindowLongA(control, win::GWL_STYLE);
    s.settings.className = classOf(control);
    s.kind = kindOf(s.settings.className, style);
    win::RECT r{};
    win::GetWindowRect(control, &r);
    const FieldRecord* rec = fieldRecordOf(control);
    if (rec && rec->buddy) {
        win::RECT b{};
        win::GetWindowRect(rec->buddy, &b);
        // A spin field's column spans the field and its buddy: the wider right edge of the two
        // ends the column.
        r.right = std::max(r.right, b.right);
        s.settings.hasSpinBuddy = true;
    }
    // No column is wider than the grid's client area.
    s.width = std::min<int>(r.right - r.left, gridWidth);
    if (rec) {
        s.settings.minimum = rec->minimum;
        s.settings.maximum = rec->maximum;
        s.settings.smallStep = rec->smallStep;
        s.settings.largeStep = rec->largeStep;
        s.settings.spinBase = rec->spinBase;
        s.settings.maxLength = rec->maximumLength;
        s.settings.format = rec->formatText;
        s.settings.textColour = rec->textColour;
        s.settings.backgroundColour = rec->backgroundColour;
    }
    // Kinds up to KindDouble take read-only and alignment from the edit styles: right gives 2,
    // center 1, otherwise 0. Right is tested first, so it wins when both bits are set.
    if (s.kind <= KindDouble) {
        s.settings.readOnly = (style & win::ES_READONLY) != 0;
        s.settings.alignment = (style & win::ES_RIGHT) ? 2 : (style & win::ES_CENTER) ? 1 : 0;
    }
    // For a combo box the first item becomes the column's label and the rest its options. Three
    // items "A","B","C" give label "A" and options {"B","C"}. With no items the label is empty.
    // selectedOption is the combo's current selection, negative when none.
    if (s.kind == KindMenu) {
        const int count = static_cast<int>(win::SendMessageA(control, win::CB_GETCOUNT, 0, 0));
        s.settings.label = count > 0 ? comboItem(control, 0) : std::string();
        for (int i = 1; i < count; ++i)
            s.settings.options.push_back(comboItem(control, i));
        s.settings.selectedOption =
            static_cast<int>(win::SendMessageA(control, win::CB_GETCURSEL, 0, 0));
    } else {
        s.settings.label = textOf(control);
    }
    return s;
}

// The template's controls in order; a spin field's buddy is skipped. With a
// position list, column k takes the positions[k]-th control.
std::vector<win::HWND> templateControls(win::HWND dialog, const std::vector<int>& positions) {
    // Children in their z-order, which is the order CreateDialogParamA made them from the
    // template.
    std::vector<win::HWND> all;
    for (win::HWND h = win::GetWindow(dialog, win::GW_CHILD); h;
         h = win::GetWindow(h, win::GW_HWNDNEXT)) {
        all.push_back(h);
        const FieldRecord* rec = fieldRecordOf(h);
        // The buddy is skipped only when it is the very next sibling; a buddy placed elsewhere is
        // taken as a column of its own.
        if (rec && rec->buddy) {
            win::HWND next = win::GetWindow(h, win::GW_HWNDNEXT);
            if (next == rec->buddy) h = next;
        }
    }
    if (positions.empty()) return all;
    std::vector<win::HWND> chosen;
    // Positions count from 1. Those outside 1..count are dropped, not kept empty, so {1,5} over
    // three controls gives one column.
    for (int p : positions)
        if (p >= 1 && p <= static_cast<int>(all.size()))
            chosen.push_back(all[static_cast<std::size_t>(p - 1)]);
    return chosen;
}

// When the dialog is made, each control outside the numeric classes gets a field record if it has
// none. Then the settings are applied for the template number passed as lParam. On destruction
// those same controls' records are freed. Every message answers 0.
win::INT_PTR templateProcedure(win::HWND dialog, win::UINT msg, win::WPARAM, win::LPARAM lp) {
    if (msg == win::WM_INITDIALOG) {
        for (win::HWND h = win::GetWindow(dialog, win::GW_CHILD); h;
             h = win::GetWindow(h, win::GW_HWNDNEXT))
            if (!isNumericClass(upper(classOf(h))) && !fieldRecordOf(h)) FieldRecordCreate(h);
        DialogApplySettings(dialog, static_cast<int>(lp), -1);
    } else if (msg == win::WM_DESTROY) {
        for (win::HWND h = win::GetWindow(dialog, win::GW_CHILD); h;
             h = win::GetWindow(h, win::GW_HWNDNEXT))
            if (!isNumericClass(upper(classOf(h)))) FieldRecordFree(h);
    }
    return 0;
}

// Reads one signed decimal token at pos: spaces before it are skipped, the magnitude stops at
// 100000000, and the rest of the token up to a space or line end is passed over. "-7x 3" reads -7
// and leaves pos on the space; a token with no digits reads 0.
int number(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    int v = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        v = v * 10 + (text[pos] - '0');
        if (v > 100000000) v = 100000000;
        ++pos;
    }
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\n' && text[pos] != '\r')
        ++pos;
    return negative ? -v : v;
}

// The row-label block after the [Grids] line: the width in dialog units and
// one label per row. Answers the width in pixels and fills the labels.
int readRowLabels(GridRecord& g, std::string_view text, std::size_t& pos,
                  std::vector<std::string>& labels, int rows) {
    // The rest of the [Grids] line is passed over; blank lines and spaces before the width line
    // are skipped too.
    while (pos < text.size() && text[pos] != '\n')
        ++pos;
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r' || text[pos] == ' '))
        ++pos;
    const int units = number(text, pos);
    // Only the horizontal side is converted: 40 dialog units with an average character width of 7
    // give 40*7/4 = 70 pixels.
    win::RECT r{0, 0, units, 0};
    DialogUnitsToPixels(g.window, r);
    while (pos < text.size() && text[pos] != '\n')
        ++pos;
    if (pos < text.size()) ++pos;
    // Every row starts with an empty label, so rows beyond the lines given, or a grid without
    // label text, show nothing.
    labels.assign(static_cast<std::size_t>(rows), std::string());
    // Without label text, pos stays just after the width line and no label lines are consumed.
    if (g.style & GRS_NOROWLABELTEXT) return r.right;
    for (int i = 0; i < rows && pos < text.size(); ++i) {
        std::string label;
        while (pos < text.size() && text[pos] != '\n') {
            // Each label keeps at most 50 characters. The rest of a longer line is still consumed,
            // and carriage returns are dropped.
            if (text[pos] != '\r' && label.size() < 50) label += text[pos];
            ++pos;
        }
        if (pos < text.size()) ++pos;
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        labels[static_cast<std::size_t>(i)] = label;
    }
    return r.right;
}

// A grid defined again: the storage follows the line's rows.
void resizeStorage(GridRecord& g, int rows) {
    for (GridColumnRecord& c : g.columns) {
        const auto n = static_cast<std::size_t>(rows);
        if (c.kind == KindText)
            c.texts.resize(n);
        else if (c.kind == KindReal)
            c.reals.resize(n, 0.0f);
        else if (c.kind == KindDouble)
            c.doubles.resize(n, 0.0);
        else
            c.integers.resize(n, 0);
        c.flags.resize(n, 0);
        if (!c.colours.empty()) c.colours.resize(n);
    }
    if (!g.rowLabels.empty()) g.rowLabels.resize(static_cast<std::size_t>(rows));
}

}  // namespace

void DialogUnitsToPixels(win::HWND window, win::RECT& r) {
    // Measured in the window's own font when it has one, otherwise in the device context's default
    // font. The old font is put back before the context is released.
    win::HDC dc = win::GetDC(window);
    auto font = reinterpret_cast<win::HGDIOBJ>(win::SendMessageA(window, win::WM_GETFONT, 0, 0));
    win::HGDIOBJ old = font ? win::SelectObject(dc, font) : nullptr;
    win::TEXTMETRICA tm{};
    win::GetTextMetricsA(dc, &tm);
    if (old) win::SelectObject(dc, old);
    win::ReleaseDC(window, dc);
    // Horizontal units are quarters of the average character width, vertical units eighths of the
    // character height.
    r.left = r.left * tm.tmAveCharWidth / 4;
    r.right = r.right * tm.tmAveCharWidth / 4;
    r.top = r.top * tm.tmHeight / 8;
    r.bottom = r.bottom * tm.tmHeight / 8;
}

win::INT_PTR GridTemplateProcedure(win::HWND dialog, win::UINT msg, win::WPARAM wp,
                                   win::LPARAM lp) {
    return templateProcedure(dialog, msg, wp, lp);
}

// Answers false only for a window that is not a grid or for a missing dialog. A template whose
// positions pick no controls still answers true, with no columns.
bool GridDefineColumnsFromDialog(win::HWND grid, win::HWND templateDialog,
                                 const std::vector<int>& positions, int rows, int rowLabelWidth) {
    GridRecord* g = gridRecordOfWindow(grid);
    if (!g || !templateDialog) return false;
    win::RECT client{};
    win::GetClientRect(grid, &client);
    std::vector<GridColumnSpec> specs;
    for (win::HWND h : templateControls(templateDialog, positions))
        specs.push_back(specOf(h, client.right));
    GridDefineColumnsInWindow(grid, specs, rows, rowLabelWidth);
    for (int c = 0; c < g->columnCount; ++c) {
        const GridColumnSettings& s = gridColumn(*g, c).settings;
        // A menu column whose combo had a selection starts every row on that option.
        if (s.selectedOption >= 0 && gridColumn(*g, c).kind == KindMenu)
            for (auto& v : gridColumn(*g, c).integers)
                v = s.selectedOption;
    }
    return true;
}

// Reads "columns rows template" from the [Grids] line, with rows at least 1, then builds the grid
// from the template dialog. It answers the offset in text where reading stopped.
int GridDefineFromTemplate(win::HWND grid, std::string_view text) {
    GridRecord* g = gridRecordOfWindow(grid);
    if (!g) return 0;
    std::size_t pos = 0;
    const int columns = number(text, pos);
    const int rows = std::max(number(text, pos), 1);
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    const std::size_t templateStart = pos;
    const int templateId = number(text, pos);
    // On a second definition the template number is read but not used, and the answer is the
    // offset where that number began, not the offset after it.
    if (g->columnsDefined) {
        // Defined before: only the row counts follow the line; the storage is
        // resized with them so that no cell lies outside it.
        GridCloseCellEditor(*g, true);
        resizeStorage(*g, rows);
        g->rowCount = g->rowCapacity = rows;
        g->definedColumnCount = columns;
        // rows is at least 1, so the current and first rows stay at 0 or above.
        g->currentRow = std::min(g->currentRow, rows - 1);
        g->firstRow = std::min(g->firstRow, rows - 1);
        // One partly shown row beyond the whole ones in view is drawn, but never more rows than
        // exist.
        g->rowLabelCount = g->drawnRows = std::min(rows, g->visibleRows + 1);
        GridCreateCellEditor(*g);
        GridRepaintCellArea(*g);
        return static_cast<int>(templateStart);
    }
    // The template number names the dialog resource and is also passed as lParam, which
    // templateProcedure hands on to DialogApplySettings.
    win::HWND dialog =
        win::CreateDialogParamA(nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(templateId)),
                                nullptr, GridTemplateProcedure, templateId);
    std::vector<std::string> labels;
    int labelWidth = 0;
    // Only a grid with row labels reads the label block; otherwise pos stays just after the
    // template number.
    if (g->style & GRS_ROWLABELS) labelWidth = readRowLabels(*g, text, pos, labels, rows);
    // The line's column count takes that many template controls in order;
    // the template may hold more.
    std::vector<int> positions;
    for (int k = 1; k <= columns; ++k)
        positions.push_back(k);
    const bool ok =
        columns > 0 && GridDefineColumnsFromDialog(grid, dialog, positions, rows, labelWidth);
    // The template dialog is needed only while columns are read from it and is destroyed either
    // way.
    if (dialog) win::DestroyWindow(dialog);
    if (!ok || g->columnCount == 0) {
        // A grid that got no columns destroys its own window.
        win::DestroyWindow(grid);
        return static_cast<int>(pos);
    }
    g->definedColumnCount = columns;
    g->templateDialogId = templateId;
    // Labels are copied only up to the grid's own row-label storage.
    for (std::size_t i = 0; i < labels.size() && i < g->rowLabels.size(); ++i)
        g->rowLabels[i] = labels[i];
    GridRowLabelsRefresh(*g);
    return static_cast<int>(pos);
}

// Copies one grid's columns, cells, labels and position into another. A target with no columns
// first takes the source's layout.
void GridCopyState(win::HWND target, win::HWND source) {
    GridRecord* t = gridRecordOfWindow(target);
    GridRecord* s = gridRecordOfWindow(source);
    if (!t || !s || t == s) return;
    // Typing still in the source's editor is stored first, so it is part of what is copied.
    if (s->editor) GridStoreEditorValue(*s);
    if (!t->columnsDefined) {
        std::vector<GridColumnSpec> specs;
        for (const GridColumnRecord& c : s->columns)
            specs.push_back(GridColumnSpec{c.kind, c.width, c.settings});
        GridDefineColumnsInWindow(target, specs, s->rowCapacity, s->rowLabelWidth);
        t->templateDialogId = s->templateDialogId;
        t->definedColumnCount = s->definedColumnCount;
    }
    GridCloseCellEditor(*t, false);
    t->columns = s->columns;
    for (GridColumnRecord& c : t->columns)
        c.control = nullptr;
    t->rowCount = s->rowCount;
    t->headerLabels = s->headerLabels;
    t->rowLabels = s->rowLabels;
    t->currentColumn = s->currentColumn;
    t->currentRow = s->currentRow;
    t->firstColumn = s->firstColumn;
    // The first row stays low enough to fill the view: with 10 rows and 4 in view it is at most 6.
    t->firstRow = std::min(s->firstRow, std::max(t->rowCount - t->visibleRows, 0));
    t->changedFlagA = s->changedFlagA;
    t->changedFlagB = s->changedFlagB;
    // The columns in view and both scroll bars follow the first column and
    // row taken over (message 1027), or the cells would be painted from the
    // columns the copy showed before.
    win::SendMessageA(target, 1027, 0, 0);
    gridHeaderItemsRefresh(*t);
    GridRowLabelsRefresh(*t);
    GridCreateCellEditor(*t);
    GridRepaintCellArea(*t);
}

}  // namespace tk

namespace tk {

// Rebuilds a grid's columns from its saved template dialog. field is in and out: it is set to
// kNotAGrid when the columns cannot be made. Selection, header items and row-label controls are
// removed first, and the current and first cells go back to 0,0.
void GridRedefineColumns(int& field, int columns, const std::vector<int>& positions) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    GridSelectionClear(*g);
    const bool focusInside = gridFocusInside(*g);
    GridCloseCellEditor(*g, true);
    g->currentColumn = g->currentRow = 0;
    g->firstColumn = g->firstRow = 0;
    gridUpdateLastCellRef(*g);
    if (g->header)
        while (win::SendMessageA(g->header, win::HDM_DELETEITEM, 0, 0))
            ;
    for (win::HWND h : g->rowLabelControls)
        win::DestroyWindow(h);
    g->rowLabelControls.clear();
    // The rows in use are kept here and put back after the columns are made again.
    const int rows = g->rowCount;
    win::HWND dialog =
        g->window ? win::CreateDialogParamA(
                        nullptr, win::MAKEINTRESOURCEA(static_cast<win::WORD>(g->templateDialogId)),
                        nullptr, GridTemplateProcedure, g->templateDialogId)
                  : nullptr;
    std::vector<int> chosen = positions;
    if (chosen.empty())
        for (int k = 1; k <= columns; ++k)
            chosen.push_back(k);
    // The list is cut or padded to columns entries; padded zeros lie outside 1..count and are
    // dropped by templateControls.
    chosen.resize(static_cast<std::size_t>(std::max(columns, 0)));
    const bool ok =
        GridDefineColumnsFromDialog(g->window, dialog, chosen, g->rowCapacity, g->rowLabelWidth);
    if (dialog) win::DestroyWindow(dialog);
    if (!ok) {
        field = kNotAGrid;
        return;
    }
    GridCloseCellEditor(*g, false);
    g->rowCount = rows;
    GridCreateCellEditor(*g);
    // Focus goes back into the grid only if it was there before and the grid is visible.
    if (focusInside && win::IsWindowVisible(g->window)) gridTakeFocus(*g);
    if (field == 0) GridWindowFitSize(*g);
    GridRepaintCellArea(*g);
}

}  // namespace tk
