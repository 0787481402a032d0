// A quicksort over the grid's own storage: keys are read from the cells at
// every comparison and rows are exchanged one pair at a time, so the editor
// over the current cell stays consistent with its row.

#include "toolkit/dialogs/grid_sort.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <optional>
#include <string>

#include "platform/window/user_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// The sort's parameters for the duration of one sort.
struct SortState {
    // GrdSort fills every field before GridSortRange runs, and the helpers below read these fields
    // instead of taking parameters.
    int field = 0;
    int column = 0;  // 0-based
    int type = 0;
    bool descending = false;
    bool ignoreCase = false;
    bool moveLabels = false;
};

// A single instance shared by every sort, so a sort started while another ran would overwrite the
// first one's settings.
SortState& sortState() {
    static SortState state;
    return state;
}

// One row's key. compareKeys reads only the member for the column type: text for text columns,
// real or number for real and double columns, and integer for all others.
struct SortKey {
    std::string text;
    std::int32_t integer = 0;
    float real = 0.0f;
    double number = 0.0;
};

// The row is 0-based. Keys are read afresh from the cells on every call, so they follow each swap.
SortKey GridSortKeyFetch(int row) {
    const SortState& s = sortState();
    SortKey k;
    int f = s.field;
    double v = 0.0;
    switch (s.type) {
        case CellText:
            GridCellTextGet(f, s.column, row, k.text);
            // The text is cut at its first NUL.
            k.text = k.text.substr(0, k.text.find('\0'));
            // An empty cell gets the highest unsigned byte when ascending and a space when
            // descending, so it goes after ordinary text either way; ignoreCase uppercases ASCII
            // letters only.
            if (k.text.empty())
                k.text = s.descending ? " " : "\xFF";
            else if (s.ignoreCase)
                for (char& c : k.text)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            break;
        case CellCheckBox:
            GridCheckBoxGet(f, s.column, row, k.integer);
            break;
        case CellMenu:
            GridOptionGet(f, s.column, row, k.integer);
            break;
        default:
            GridCellNumberGet(f, s.column, row, v);
            // f comes back as kNoValue when the cell holds no number. Each member then takes the
            // extreme that sorts last in the chosen direction, so blank cells gather at the
            // bottom.
            if (f == kNoValue) {
                k.integer = s.descending ? -INT_MAX : INT_MAX;
                k.real = s.descending ? -FLT_MAX : FLT_MAX;
                k.number = s.descending ? -DBL_MAX : DBL_MAX;
            } else {
                // All three members are filled so that compareKeys can read whichever one the type
                // picks; the integer is truncated.
                k.integer = TruncateToInteger(v);
                k.real = static_cast<float>(v);
                k.number = v;
            }
            break;
    }
    return k;
}

// Negative, zero or positive as a sorts before, with or after b ascending.
int compareKeys(const SortKey& a, const SortKey& b) {
    switch (sortState().type) {
        case CellText: {
            // The shorter text is compared as if padded with spaces, and bytes compare unsigned,
            // so "AB" equals "AB  " and a byte above 127 sorts after ASCII.
            std::size_t n = std::max(a.text.size(), b.text.size());
            for (std::size_t i = 0; i < n; ++i) {
                auto ca = static_cast<unsigned char>(i < a.text.size() ? a.text[i] : ' ');
                auto cb = static_cast<unsigned char>(i < b.text.size() ? b.text[i] : ' ');
                if (ca != cb) return ca < cb ? -1 : 1;
            }
            return 0;
        }
        case CellReal:
            return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
        case CellDouble:
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        // Every other type, check boxes and menus included, compares the integer member.
        default:
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    }
}

// Ordered distance: positive when a belongs after b in the sort's direction.
int ordered(const SortKey& a, const SortKey& b) {
    int c = compareKeys(a, b);
    return sortState().descending ? -c : c;
}

void swapRows(int a, int b) {
    GridSwapRows(sortState().field, a - 1, b - 1, sortState().moveLabels);
}

// Used on ranges of up to six 1-based rows. Each row is compared with every later one and
// exchanged whenever the later row belongs before it; ki is fetched again after a swap, because
// row i then holds the other value.
void exchangeSort(int lo, int hi) {
    for (int i = lo; i < hi; ++i) {
        SortKey ki = GridSortKeyFetch(i - 1);
        for (int j = i + 1; j <= hi; ++j) {
            SortKey kj = GridSortKeyFetch(j - 1);
            if (ordered(ki, kj) > 0) {
                swapRows(i, j);
                ki = GridSortKeyFetch(i - 1);
            }
        }
    }
}

// Rows from 1. The smaller part recurses, the larger one loops, so the depth
// stays logarithmic even for an ordered column.
void GridSortRange(int lo, int hi) {
    while (hi > lo) {
        if (hi < lo + 6) {
            exchangeSort(lo, hi);
            return;
        }
        // The pivot is a copy of the first row's key, so it keeps its value while that row is
        // swapped elsewhere.
        const SortKey pivot = GridSortKeyFetch(lo - 1);
        int i = lo - 1, j = hi + 1;
        for (;;) {
            // i climbs past rows that belong before the pivot, and j descends past rows that
            // belong after it.
            do
                ++i;
            while (ordered(GridSortKeyFetch(i - 1), pivot) < 0);
            do
                --j;
            while (ordered(GridSortKeyFetch(j - 1), pivot) > 0);
            if (i >= j) break;
            // A pair with equal keys stays in place. Each swap moves a whole row, with its marks
            // and, when asked, its label.
            if (compareKeys(GridSortKeyFetch(i - 1), GridSortKeyFetch(j - 1)) != 0) swapRows(i, j);
        }
        // next is the first row of the right part; when i and j meet on one row, that row is
        // skipped.
        const int next = i == j ? i + 1 : i;
        // With lo 1, hi 20, j 5 and next 6, the 5-row left part recurses and the loop carries on
        // with rows 6 to 20.
        if (j - lo < hi - next) {
            if (lo < j) GridSortRange(lo, j);
            lo = next;
        } else {
            if (next < hi) GridSortRange(next, hi);
            hi = j;
        }
    }
}

// Reads a numeric cell of any stored kind as a double, so two rows of one column can be exchanged
// through a single type.
double storedNumber(const GridColumnRecord& c, std::size_t r) {
    return c.kind == KindInteger ? c.integers[r] : c.kind == KindReal ? c.reals[r] : c.doubles[r];
}

// Writes the value back in the column's own kind; an integer column receives it truncated.
void storeNumber(GridColumnRecord& c, std::size_t r, double v) {
    if (c.kind == KindInteger)
        c.integers[r] = TruncateToInteger(v);
    else if (c.kind == KindReal)
        c.reals[r] = static_cast<float>(v);
    else
        c.doubles[r] = v;
}

void swapNumbers(GridRecord& g, int column, int a, int b) {
    GridColumnRecord& c = gridColumn(g, column);
    const std::size_t ra = rowIndex(a), rb = rowIndex(b);
    double va = storedNumber(c, ra), vb = storedNumber(c, rb);
    // The flags travel with the values, so a cell with no value stays without one in its new row.
    std::uint8_t fa = c.flags[ra], fb = c.flags[rb];
    // The number under the editor moves as the cell reads it (typed and not
    // yet stored too), as storing it would leave it; typing that gives no
    // number the cell takes moves as no value.
    auto fromEditor = [&](int row, double& v, std::uint8_t& f) {
        if (GridCellEditor* e = g.editorAt(column, row)) {
            const std::optional<double> typed = editorNumber(*e, c);
            v = typed.value_or(0.0);
            f = static_cast<std::uint8_t>((f & CellLocked) |
                                          (typed ? CellHasValue | CellEntered : 0));
        }
    };
    fromEditor(a, va, fa);
    fromEditor(b, vb, fb);
    storeNumber(c, ra, vb);
    storeNumber(c, rb, va);
    c.flags[ra] = fb;
    c.flags[rb] = fa;
    // The editor then shows the number its row received, as loaded.
    if (g.editorAt(column, a) || g.editorAt(column, b)) GridLoadEditorValue(g);
}

// Exchanges one column's cells in rows a and b. An open editor's contents count as its cell's
// value, so typing that is not yet stored moves with its row, and the editor is then loaded with
// what its own cell received.
void swapColumn(GridRecord& g, int column, int a, int b) {
    GridColumnRecord& c = gridColumn(g, column);
    const std::size_t ra = rowIndex(a), rb = rowIndex(b);
    GridCellEditor* ea = g.editorAt(column, a);
    GridCellEditor* eb = g.editorAt(column, b);
    GridCellEditor* e = ea ? ea : eb;
    switch (c.kind) {
        case KindText: {
            std::string ta = ea ? gridEditedText(c, a, *ea) : c.texts[ra];
            std::string tb = eb ? gridEditedText(c, b, *eb) : c.texts[rb];
            // Text is cut to the column's textLength when it is stored.
            c.texts[ra] = tb.substr(0, static_cast<std::size_t>(c.textLength));
            c.texts[rb] = ta.substr(0, static_cast<std::size_t>(c.textLength));
            // Only one editor is handled: the one on row a if there is one, else the one on row b.
            if (e) e->setText(ea ? c.texts[ra] : c.texts[rb]);
            break;
        }
        case KindCheckBox:
        case KindMenu: {
            auto get = [&](GridCellEditor* ed, std::size_t r) {
                return ed ? (c.kind == KindCheckBox ? ed->checkState() : ed->selection())
                          : c.integers[r];
            };
            int va = get(ea, ra), vb = get(eb, rb);
            c.integers[ra] = vb;
            c.integers[rb] = va;
            if (e) {
                int v = ea ? vb : va;
                if (c.kind == KindCheckBox)
                    e->setCheckState(v);
                else
                    e->setSelection(v);
            }
            break;
        }
        default:
            swapNumbers(g, column, a, b);
            break;
    }
    // Both cells are invalidated without erasing.
    GridInvalidateCell(g, column, a, false);
    GridInvalidateCell(g, column, b, false);
}

}  // namespace

void GridSwapRows(int field, int a, int b, bool swapLabels) {
    GridRecord* g = gridOfField(field);
    // Rows are 0-based. A missing grid, a row outside the capacity or a equal to b does nothing.
    if (!g || a < 0 || b < 0 || a >= g->rowCapacity || b >= g->rowCapacity || a == b) return;
    // Any lit block is cleared before the rows change.
    GridSelectionClear(*g);
    if (swapLabels && g->hasRowLabels() && !g->rowLabels.empty()) {
        std::swap(g->rowLabels[rowIndex(a)], g->rowLabels[rowIndex(b)]);
        GridRowLabelsRefresh(*g);
    }
    for (int c = 0; c < g->columnCount; ++c) {
        // Locks and colours go with the values they mark.
        const GridCellMarks ma = gridCellMarks(*g, c, a), mb = gridCellMarks(*g, c, b);
        swapColumn(*g, c, a, b);
        gridCellMarksPut(*g, c, a, mb);
        gridCellMarksPut(*g, c, b, ma);
    }
    // The rows paint at once only while redraw is on; GrdSort turns it off, so a whole sort
    // repaints once at GridRedrawOn.
    if (GridRedrawEnabled() && g->cellArea) win::UpdateWindow(g->cellArea);
    // Both changed flags are set on every swap.
    g->changedFlagA = g->changedFlagB = 1;
}

void GrdSort(int field, int column, std::optional<int> flags, std::optional<int> startRow,
             std::optional<int> endRow) {
    static constexpr std::string_view name = "GrdSort";
    // A sort needs a current dialog (error 1005). An f that comes back negative from the row query
    // gives 1006, and a column outside 1 to the column count gives 1017.
    if (toolkitState().CurrentDialogNumber == 0) {
        ReportLibraryError(1005, name);
        return;
    }
    int f = field;
    int rows = 0, columns = 0;
    GridInfoQuery(f, 3, rows);
    if (f < 0) {
        ReportLibraryError(1006, name);
        return;
    }
    GridInfoQuery(f, 1, columns);
    if (column < 1 || column > columns) {
        ReportLibraryError(1017, name);
        return;
    }
    SortState& s = sortState();
    s.field = field;
    s.column = column - 1;
    GridColumnType(f, column - 1, s.type);
    // Flags bit 1 sorts descending, bit 2 ignores case in text, and bit 4 moves row labels with
    // their rows.
    const int bits = flags.value_or(0);
    s.descending = (bits & 1) != 0;
    s.ignoreCase = (bits & 2) != 0;
    s.moveLabels = (bits & 4) != 0;
    // Rows outside the rows in use are not sorted.
    const int lo = std::max(startRow.value_or(1), 1);
    // With 30 rows in use, startRow 0 and endRow 50 sort rows 1 to 30; a start past the end sorts
    // nothing.
    const int hi = std::min(endRow.value_or(rows), rows);
    GridRedrawOff();
    GridSortRange(lo, hi);
    GridRedrawOn(field);
}

}  // namespace tk
