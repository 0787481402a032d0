// Labels, colours, locks, ranges, the current cell and the row count.

#include <algorithm>

#include "platform/window/user_api.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// Sets and reads a grid's header and row labels, cell and column colours, cell locks, the marks
// that travel with a cell's value, the current cell, selection ranges, the row count, column
// ranges and spin steps. Most entry points look the grid up by field id, check the indices and
// write kBadIndex into the field when one is out of range. They then change the GridRecord or
// GridColumnRecord, pass the change to the cell editor when it sits on the affected cell, and
// invalidate or repaint. A column keeps its colours in its settings until a cell gets its own;
// from then on a colours vector sized to rowCapacity holds every cell's colours.
GridRecord* columnOf(int& field, int column) {
    GridRecord* g = gridFind(field);
    // A found grid with a column outside 0..columnCount-1 yields null and kBadIndex; when no grid
    // is found, gridFind's null passes straight through.
    if (g && (column < 0 || column >= g->columnCount)) {
        field = kBadIndex;
        return nullptr;
    }
    return g;
}

int packed(const std::uint8_t rgb[3]) {
    // Red in the low byte, then green, then blue: {1, 2, 3} packs to 1 + 512 + 196608 = 197121,
    // and unpack reverses it.
    return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

void unpack(int colour, std::uint8_t rgb[3]) {
    rgb[0] = static_cast<std::uint8_t>(colour & 0xFF);
    rgb[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    rgb[2] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
}

// The colours a cell of the column has until it is given its own.
GridCellColour columnColour(const GridColumnRecord& c) {
    GridCellColour k;
    // A negative column colour means the default, so its bit stays clear and the cell falls back
    // to the grid's colours.
    if (c.settings.textColour >= 0) {
        k.set |= 1;
        unpack(c.settings.textColour, k.fg);
    }
    if (c.settings.backgroundColour >= 0) {
        k.set |= 2;
        unpack(c.settings.backgroundColour, k.bg);
    }
    return k;
}

bool sameColour(const GridCellColour& a, const GridCellColour& b) {
    // An unset part counts as -1, so whatever rgb bytes sit behind a clear bit never affect the
    // comparison.
    const auto part = [](const GridCellColour& k, int bit, const std::uint8_t rgb[3]) {
        return (k.set & bit) ? packed(rgb) : -1;
    };
    return part(a, 1, a.fg) == part(b, 1, b.fg) && part(a, 2, a.bg) == part(b, 2, b.bg);
}

// 256 = default (-1), -1 = unchanged (-2), else the packed colour.
int colourRequest(const int rgb[3]) {
    if (rgb[0] == 256) return -1;
    if (rgb[0] == -1) return -2;
    // Each component is masked to one byte, so {300, 2, 3} stores red as 44.
    return (rgb[0] & 0xFF) + 256 * (rgb[1] & 0xFF) + 65536 * (rgb[2] & 0xFF);
}

void applyRequest(int& colour, int request) {
    // A request of -1 is stored, so the colour becomes the default; only -2 leaves it unchanged.
    if (request != -2) colour = request;
}

void splitColour(int colour, int out[3]) {
    if (colour < 0) {
        // A default colour comes back as -1 in all three components, not only in red.
        out[0] = out[1] = out[2] = -1;
    } else {
        out[0] = colour & 0xFF;
        out[1] = (colour >> 8) & 0xFF;
        out[2] = (colour >> 16) & 0xFF;
    }
}

}  // namespace

void GridColumnLabelSet(int field, int item, std::string_view text) {
    GridRecord* g = gridOfField(field);
    // Setting needs a header, but GridColumnLabelGet reads headerLabels without checking
    // hasHeader.
    if (!g || !g->hasHeader() || item < 0 || item >= static_cast<int>(g->headerLabels.size()))
        return;
    g->headerLabels[rowIndex(item)] = std::string(text);
    gridHeaderItemsRefresh(*g);
}

std::string GridColumnLabelGet(int field, int item) {
    GridRecord* g = gridOfField(field);
    if (!g || item < 0 || item >= static_cast<int>(g->headerLabels.size())) return {};
    return g->headerLabels[rowIndex(item)];
}

void GridRowLabelSet(int field, int row, std::string_view text) {
    GridRecord* g = gridOfField(field);
    if (!g || row < 0 || row >= static_cast<int>(g->rowLabels.size())) return;
    // Row labels are cut to 50 characters, and the labels are redrawn only when the row lies in
    // the drawn window [firstRow, firstRow + drawnRows).
    g->rowLabels[rowIndex(row)] = std::string(text.substr(0, 50));
    if (row >= g->firstRow && row < g->firstRow + g->drawnRows) GridRowLabelsRefresh(*g);
}

std::string GridRowLabelGet(int field, int row) {
    GridRecord* g = gridOfField(field);
    if (!g || row < 0 || row >= static_cast<int>(g->rowLabels.size())) return {};
    return g->rowLabels[rowIndex(row)];
}

void GridLabelsInfo(int field, int& hasHeader, int& rowLabelWidth) {
    GridRecord* g = gridOfField(field);
    hasHeader = g && g->hasHeader() ? 1 : 0;
    // A grid with row labels reports a width of at least 1, so any nonzero width means the labels
    // are shown.
    rowLabelWidth = g && g->hasRowLabels() ? std::max(g->rowLabelWidth, 1) : 0;
}

void GridColumnAlignment(int field, int column, int& alignment) {
    GridRecord* g = gridOfField(field);
    // An unknown grid or column reports 0, which is also the value a menu column gets.
    alignment = 0;
    if (!g || column < 0 || column >= g->columnCount) return;
    const GridColumnRecord& c = gridColumn(*g, column);
    // Check boxes always report 1, whatever the column's alignment setting says.
    if (c.kind == KindCheckBox)
        alignment = 1;
    else if (c.kind != KindMenu)
        alignment = c.settings.alignment;
}

void gridCellColourOf(const GridRecord& g, int column, int row, int& fg, int& bg) {
    fg = bg = -1;
    // The bound is rowCapacity, not rowCount, so allocated rows beyond those in use can still be
    // read.
    if (column < 0 || column >= g.columnCount || row < 0 || row >= g.rowCapacity) return;
    const GridColumnRecord& c = gridColumn(g, column);
    // Once the colours vector exists it alone decides, and a clear bit there means the default,
    // even when the column has a colour.
    if (!c.colours.empty()) {
        const GridCellColour& k = c.colours[rowIndex(row)];
        fg = (k.set & 1) ? packed(k.fg) : -1;
        bg = (k.set & 2) ? packed(k.bg) : -1;
    } else {
        fg = c.settings.textColour;
        bg = c.settings.backgroundColour;
    }
    // The grid's own colours: its dialog field record when it has one.
    const FieldRecord* own = g.window ? fieldRecordOf(g.window) : nullptr;
    // The fallback can itself be negative, so -1 can still come out as the default.
    if (fg < 0) fg = own ? own->textColour : g.textColour;
    if (bg < 0) bg = own ? own->backgroundColour : g.backgroundColour;
}

void GridCellColourGet(int field, int column, int row, int fg[3], int bg[3]) {
    // With no grid the colours stay -1, so both triples come back as all -1.
    int f = -1, b = -1;
    if (GridRecord* g = gridOfField(field)) gridCellColourOf(*g, column, row, f, b);
    splitColour(f, fg);
    splitColour(b, bg);
}

void GridCellColourSet(int& field, int column, int row, const int fg[3], const int bg[3]) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    // Unlike gridCellColourOf, this accepts only rows in use (below rowCount).
    if (column < 0 || column >= g->columnCount || row < 0 || row >= g->rowCount) {
        field = kBadIndex;
        return;
    }
    GridColumnRecord& c = gridColumn(*g, column);
    // The first cell colour copies the column's colours into every allocated row, so the other
    // cells look unchanged.
    if (c.colours.empty())
        c.colours.assign(static_cast<std::size_t>(g->rowCapacity), columnColour(c));
    GridCellColour& k = c.colours[rowIndex(row)];
    // Each request is -1 (clear the bit), -2 (leave it) or a packed colour (set the bit and the
    // bytes).
    const int fgReq = colourRequest(fg), bgReq = colourRequest(bg);
    if (fgReq == -1)
        k.set = static_cast<std::uint8_t>(k.set & ~1);
    else if (fgReq >= 0) {
        k.set |= 1;
        unpack(fgReq, k.fg);
    }
    if (bgReq == -1)
        k.set = static_cast<std::uint8_t>(k.set & ~2);
    else if (bgReq >= 0) {
        k.set |= 2;
        unpack(bgReq, k.bg);
    }
    // The editor gets the raw requests, -2 included, so it must treat -2 as "keep".
    if (GridCellEditor* e = g->editorAt(column, row)) e->setColours(fgReq, bgReq);
    GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridColumnColourSet(int& field, int column, const int fg[3], const int bg[3]) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    GridColumnRecord& c = gridColumn(*g, column);
    // Dropping the per-cell colours makes every cell show the column colours again, including
    // cells that had their own.
    c.colours.clear();
    const int fgReq = colourRequest(fg), bgReq = colourRequest(bg);
    applyRequest(c.settings.textColour, fgReq);
    applyRequest(c.settings.backgroundColour, bgReq);
    // g->editor is the current cell's editor, so only a column match is needed for the editor to
    // show the new colours.
    if (g->editor && g->currentColumn == column) g->editor->setColours(fgReq, bgReq);
    GridRepaintColumn(*g, column);
}

void GridCellLockSet(int& field, int column, int row, int state) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    if (row < 0 || row >= g->rowCount) {
        field = kBadIndex;
        return;
    }
    std::uint8_t& f = gridColumn(*g, column).flags[rowIndex(row)];
    // State 1 clears CellLocked and any other value sets it; other flag bits are kept.
    f = static_cast<std::uint8_t>(state == 1 ? f & ~CellLocked : f | CellLocked);
    if (GridCellEditor* e = g->editorAt(column, row))
        e->setReadOnly(state != 1 || g->readOnly(), true);
    else
        GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

GridCellMarks gridCellMarks(const GridRecord& g, int column, int row) {
    // No bounds are checked: column and row must already be valid, with row below rowCapacity,
    // because flags is indexed directly.
    const GridColumnRecord& c = gridColumn(g, column);
    GridCellMarks m;
    m.locked = (c.flags[rowIndex(row)] & CellLocked) != 0;
    m.colour = c.colours.empty() ? columnColour(c) : c.colours[rowIndex(row)];
    return m;
}

GridCellMarks gridFreshCellMarks(const GridRecord& g, int column) {
    const GridColumnRecord& c = gridColumn(g, column);
    GridCellMarks m;
    // Only kinds not above KindDouble take a lock from a read-only column; other kinds start
    // unlocked.
    m.locked = c.kind <= KindDouble && c.settings.readOnly;
    m.colour = columnColour(c);
    return m;
}

void gridCellMarksPut(GridRecord& g, int column, int row, const GridCellMarks& m) {
    GridColumnRecord& c = gridColumn(g, column);
    const std::size_t r = rowIndex(row);
    std::uint8_t& f = c.flags[r];
    f = static_cast<std::uint8_t>(m.locked ? f | CellLocked : f & ~CellLocked);
    // A column whose cells all have its own colours keeps no cell colours.
    if (c.colours.empty() && !sameColour(m.colour, columnColour(c)))
        c.colours.assign(static_cast<std::size_t>(g.rowCapacity), columnColour(c));
    if (!c.colours.empty()) c.colours[r] = m.colour;
    if (GridCellEditor* e = g.editorAt(column, row)) {
        // A locked mark or a read-only grid makes the editor read-only.
        e->setReadOnly(m.locked || g.readOnly(), GridRedrawEnabled() != 0);
        e->setColours((m.colour.set & 1) ? packed(m.colour.fg) : -1,
                      (m.colour.set & 2) ? packed(m.colour.bg) : -1);
    }
    // Marks are put during row moves, so the cell is only marked here and never painted at once.
    GridInvalidateCell(g, column, row, false);
}

void GridSetCurrentCell(int& field, int column, int row, int caretPosition) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    if (column < 0 || column >= g->columnCount || row < 0 || row >= g->rowCount) {
        field = kBadIndex;
        return;
    }
    // The selection is cleared before the move, and focus goes to the parent first so the move can
    // open the editor. The caret is placed only afterwards, on the new editor.
    GridSelectionClear(*g);
    const bool parentActive = gridParentActive(*g);
    if (parentActive) gridFocusParent(*g);
    GridMoveCurrentCell(*g, column, row, parentActive, false);
    if (parentActive) gridFocusEditorCaret(*g, caretPosition);
}

void GridSelectRange(int& field, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    auto colOk = [&](int c) { return c >= 0 && c < g->columnCount; };
    auto rowOk = [&](int r) { return r >= 0 && r < g->rowCount; };
    if (!colOk(firstColumn) || !colOk(lastColumn) || !rowOk(firstRow) || !rowOk(lastRow)) {
        field = kBadIndex;
        return;
    }
    // GridSetSelection takes the rows first and then the columns, unlike this function's
    // arguments.
    GridSetSelection(*g, firstRow, lastRow, firstColumn, lastColumn);
}

void GridSelectionRemove(int& field) {
    if (GridRecord* g = gridFind(field)) GridSelectionClear(*g);
}

void GridRowsSet(int& field, int rows) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    GridSetRowCount(*g, rows);
    // The window is fitted only when field is 0 after the lookup.
    if (field == 0) GridWindowFitSize(*g);
}

void GridSetRowCount(GridRecord& g, int rows) {
    GridSelectionClear(g);
    // The editor's value is stored before the count changes, so typing in a row about to be cut
    // off is kept in the cell arrays.
    GridStoreEditorValue(g);
    const int oldRows = g.rowCount;
    // The count is clamped to 1..max(rowCapacity, 1): 0 becomes 1, and 500 with a capacity of 100
    // becomes 100.
    g.rowCount = std::clamp(rows, 1, std::max(g.rowCapacity, 1));
    gridRowLabelVisibility(g, oldRows);
    // The editor is rebuilt when the current row is cut off or the last visible row passes the new
    // end.
    if (g.currentRow >= g.rowCount || g.firstRow + g.visibleRows - 1 >= g.rowCount) {
        const bool hadFocus = gridEditorHasFocus(g);
        GridCloseCellEditor(g, true);
        if (g.currentRow >= g.rowCount) {
            g.currentRow = g.rowCount - 1;
            gridUpdateLastCellRef(g);
        }
        // The current row is kept as the last visible row: with currentRow 4 and visibleRows 10,
        // firstRow becomes max(0, -5) = 0.
        g.firstRow = std::max(0, g.currentRow - g.visibleRows + 1);
        GridRowLabelsRefresh(g);
        // The editor is reopened on the current cell, and focus comes back only if it had focus
        // before closing.
        GridCreateCellEditor(g);
        if (hadFocus) gridTakeFocus(g);
    }
    gridUpdateScrollInfo(g);
    GridRepaintCellArea(g);
}

void GridValueRangeCheck(int& field, int column, double value) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    const GridColumnRecord& c = gridColumn(*g, column);
    const GridColumnSettings& s = c.settings;
    // A value out of range only writes kNoValue; a value in range leaves the field as it is.
    if (!numberWithinRange(value, s.minimum, s.maximum, numberHeld(c))) field = kNoValue;
}

void GridColumnRangeSet(int& field, int column, double minimum, double maximum) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    GridColumnSettings& s = gridColumn(*g, column).settings;
    s.minimum = minimum;
    s.maximum = maximum;
    // Minimum and maximum are stored as given, with no check of their order, and the editor is
    // told so it uses the new range.
    gridEditorSettingsChanged(*g, column);
}

void GridIntegerSpinSet(int& field, int column, int smallStep, int largeStep, int base) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    GridColumnSettings& s = gridColumn(*g, column).settings;
    // Spin steps apply only to a column whose class name is exactly "INTEGERSPIN"; any other
    // column gets kBadIndex.
    if (s.className != "INTEGERSPIN") {
        field = kBadIndex;
        return;
    }
    s.smallStep = smallStep;
    // A large step of 0 falls back to the small step, so (1, 0) stores 1 and 1.
    s.largeStep = largeStep == 0 ? smallStep : largeStep;
    s.spinBase = base;
    gridEditorSettingsChanged(*g, column);
}

void GridRealSpinSet(int& field, int column, float smallStep, float largeStep) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    GridColumnSettings& s = gridColumn(*g, column).settings;
    // The class name must match exactly, and a large step of 0 is stored as given.
    if (s.className != "REALSPIN") {
        field = kBadIndex;
        return;
    }
    s.smallStep = smallStep;
    s.largeStep = largeStep;
    gridEditorSettingsChanged(*g, column);
}

void GridDoubleSpinSet(int& field, int column, double smallStep, double largeStep) {
    GridRecord* g = columnOf(field, column);
    if (!g) return;
    GridColumnSettings& s = gridColumn(*g, column).settings;
    if (s.className != "DOUBLESPIN") {
        field = kBadIndex;
        return;
    }
    s.smallStep = smallStep;
    s.largeStep = largeStep;
    gridEditorSettingsChanged(*g, column);
}

}  // namespace tk
