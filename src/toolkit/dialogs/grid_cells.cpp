// Putting, reading and clearing cells.

#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// The grid and the cell's column when the indices are in range (rows up to
// rowLimit), else null with field := -1 or -2.
GridRecord* cellOf(int& field, int column, int row, int rowLimit = -1) {
    GridRecord* g = gridFind(field);
    if (!g) return nullptr;
    // A negative rowLimit means the rows in use; callers can pass a larger bound, such as
    // rowCapacity.
    int rows = rowLimit < 0 ? g->rowCount : rowLimit;
    if (column < 0 || column >= g->columnCount || row < 0 || row >= rows) {
        field = kBadIndex;
        return nullptr;
    }
    return g;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    // The sizes must match first, and then the characters are compared one by one with
    // std::toupper, so only single-byte case folding applies.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

void changed(GridRecord& g) {
    g.changedFlagA = 1;
    g.changedFlagB = 1;
}

// A menu editor is reset to the first option only when asked; otherwise it keeps its selection.
void clearEditor(GridCellEditor& e, int kind, bool menuFirstOption) {
    if (kind == KindCheckBox) {
        e.setCheckState(0);
    } else if (kind == KindMenu) {
        if (menuFirstOption) e.setSelection(0);
    } else {
        e.setText("");
        e.setModified(false);
        e.setValue(0.0);
        e.setValueSet(0);
    }
}

}  // namespace

int& GridRedrawEnabled() {
    // One flag shared by every grid. While it is 0, changed cells are only marked, until
    // GridRedrawOn repaints the named grid's cell area.
    static int enabled = 1;
    return enabled;
}

void GridRedrawOff() {
    GridRedrawEnabled() = 0;
}

void GridRedrawOn(int field) {
    GridRedrawEnabled() = 1;
    if (GridRecord* g = gridOfField(field)) GridRepaintCellArea(*g);
}

void GridCellPut(int& field, int column, int row, double value, std::string_view text,
                 std::string_view format) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    GridColumnRecord& c = gridColumn(*g, column);
    // Only text and number kinds (not above KindDouble) take a put; check boxes and menus have
    // their own puts.
    if (c.kind > KindDouble) {
        field = kBadIndex;
        return;
    }
    const bool nonBlank = !isBlankText(text);
    GridSelectionClear(*g);
    double number = value;
    int readOk = 0;
    // The text is parsed only when value is 0 in a number column, and a parse failure gives 0.
    // Value 0 with "2.5" stores 2.5, while value 3 with "2.5" stores 3.
    if (value == 0.0 && c.kind != KindText) {
        TextToDoubleChecked(number, readOk, text);
        if (!readOk) number = 0.0;
    }
    if (GridCellEditor* e = g->editorAt(column, row)) {
        // The editor gets the text as given and the chosen number, and is marked unmodified, so
        // editorNumber returns this number rather than parsing the text.
        e->setText(text);
        e->setValue(number);
        e->setValueSet(nonBlank ? 1 : 0);
        e->setModified(false);
    }
    std::string_view fmt = trimRight(format);
    // A format given in a different case only is not stored, and an empty or all-trailing-space
    // format leaves the current one.
    if (!fmt.empty() && !sameNoCase(c.settings.format, fmt)) {
        c.settings.format = std::string(fmt);
        gridEditorSettingsChanged(*g, column);
        if (c.kind == KindReal || c.kind == KindDouble) GridRepaintColumn(*g, column);
    }
    const std::size_t r = rowIndex(row);
    switch (c.kind) {
        case KindText:
            // Text is cut to textLength, and integers are truncated.
            c.texts[r] = std::string(text.substr(0, static_cast<std::size_t>(c.textLength)));
            break;
        case KindInteger:
            c.integers[r] = TruncateToInteger(number);
            break;
        case KindReal:
            c.reals[r] = static_cast<float>(number);
            break;
        default:
            c.doubles[r] = number;
            break;
    }
    std::uint8_t& f = c.flags[r];
    // CellHasValue follows any non-empty text, even all blanks, while CellEntered needs a
    // non-blank one.
    f = static_cast<std::uint8_t>(text.empty() ? f & ~CellHasValue : f | CellHasValue);
    f = static_cast<std::uint8_t>(nonBlank ? f | CellEntered : f & ~CellEntered);
    changed(*g);
    GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridCheckBoxPut(int& field, int column, int row, int state) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    GridColumnRecord& c = gridColumn(*g, column);
    if (c.kind != KindCheckBox) {
        field = kBadIndex;
        return;
    }
    GridSelectionClear(*g);
    // The state is stored as given, not forced to 0 or 1. When the editor is on the cell it
    // redraws itself, so only the editor-less path invalidates.
    c.integers[rowIndex(row)] = state;
    changed(*g);
    if (GridCellEditor* e = g->editorAt(column, row))
        e->setCheckState(state);
    else
        GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridOptionPut(int& field, int column, int row, int option) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    GridColumnRecord& c = gridColumn(*g, column);
    if (c.kind != KindMenu) {
        field = kBadIndex;
        return;
    }
    GridSelectionClear(*g);
    // Options count from 1 here and are stored from 0, with anything up to 0 stored as -1 for
    // none: 3 stores 2 and 0 stores -1. There is no upper bound check.
    c.integers[rowIndex(row)] = option - 1 < 0 ? -1 : option - 1;
    changed(*g);
    if (GridCellEditor* e = g->editorAt(column, row))
        e->setSelection(c.integers[rowIndex(row)]);
    else
        GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridOptionPutByText(int& field, int column, int row, int& notFound, std::string_view text) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    GridColumnRecord& c = gridColumn(*g, column);
    if (c.kind != KindMenu) {
        field = kBadIndex;
        return;
    }
    const auto& options = c.settings.options;
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const std::string& o) { return sameNoCase(o, text); });
    // The first option that matches without regard to case is chosen. With no match the cell gets
    // the first option, index 0, and notFound is 1.
    notFound = it == options.end() ? 1 : 0;
    int index = notFound ? 0 : static_cast<int>(it - options.begin());
    c.integers[rowIndex(row)] = index;
    if (GridCellEditor* e = g->editorAt(column, row))
        e->setSelection(index);
    else
        GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridMenuAddOption(int& field, int column, int row, std::string_view text) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    // Both a bad column and a non-menu column write kNotAGrid, not kBadIndex.
    if (column < 0 || column >= g->columnCount || gridColumn(*g, column).kind != KindMenu) {
        field = kNotAGrid;
        return;
    }
    gridColumn(*g, column).settings.options.emplace_back(text);
    // The row only decides whether an editor sitting on that cell gets the option too; the option
    // list belongs to the whole column.
    if (GridCellEditor* e = g->editorAt(column, row)) e->addOption(text);
}

void GridMenuClearOptions(int& field, int column, int row) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    if (column < 0 || column >= g->columnCount || gridColumn(*g, column).kind != KindMenu) {
        field = kNotAGrid;
        return;
    }
    gridColumn(*g, column).settings.options.clear();
    if (GridCellEditor* e = g->editorAt(column, row)) e->clearOptions();
}

std::string GridMenuOptionText(int field, int column, int option) {
    GridRecord* g = gridOfField(field);
    if (!g || column < 0 || column >= g->columnCount) return {};
    const auto& options = gridColumn(*g, column).settings.options;
    // Options count from 1; 0 and anything past the list give empty text.
    return option >= 1 && option <= static_cast<int>(options.size()) ? options[rowIndex(option - 1)]
                                                                     : std::string();
}

void GridClearCellInternal(int& field, int column, int row, int mode) {
    GridRecord* g = gridFind(field);
    if (!g) return;
    // Mode 0 accepts rows in use, and modes 1 and 2 accept allocated rows up to rowCapacity.
    int bound = mode == 0 ? g->rowCount : g->rowCapacity;
    if (column < 0 || column >= g->columnCount || row < 0 || row >= bound) {
        field = kBadIndex;
        return;
    }
    GridColumnRecord& c = gridColumn(*g, column);
    if (c.kind == KindMenu && mode != 2) {
        field = kBadIndex;
        return;
    }
    GridSelectionClear(*g);
    if (GridCellEditor* e = g->editorAt(column, row)) clearEditor(*e, c.kind, mode == 2);
    const std::size_t r = rowIndex(row);
    switch (c.kind) {
        case KindText:
            c.texts[r].clear();
            break;
        case KindReal:
            c.reals[r] = 0.0f;
            break;
        case KindDouble:
            c.doubles[r] = 0.0;
            break;
        default:
            // Menu and check-box cells take integer 0, which is the first option for a menu.
            c.integers[r] = 0;
            break;
    }
    // Only the lock bit is kept, so the value and entered flags are cleared. Menu cells keep all
    // their flags.
    if (c.kind != KindMenu) c.flags[r] = static_cast<std::uint8_t>(c.flags[r] & CellLocked);
    GridInvalidateCell(*g, column, row, GridRedrawEnabled() != 0);
}

void GridClearAll(GridRecord& g, bool withOptions) {
    GridSelectionClear(g);
    if (g.editor) {
        // The editor sits on the current cell, so only that cell's column decides how it is
        // cleared.
        const GridColumnRecord& c = gridColumn(g, g.currentColumn);
        if (c.kind == KindMenu && withOptions)
            g.editor->clearOptions();
        else
            clearEditor(*g.editor, c.kind, true);
    }
    for (GridColumnRecord& c : g.columns) {
        if (withOptions && c.kind == KindMenu) c.settings.options.clear();
        for (auto& t : c.texts)
            t.clear();
        std::fill(c.integers.begin(), c.integers.end(), 0);
        std::fill(c.reals.begin(), c.reals.end(), 0.0f);
        std::fill(c.doubles.begin(), c.doubles.end(), 0.0);
        // As with a single cell, only CellLocked survives in every column.
        for (auto& f : c.flags)
            f = static_cast<std::uint8_t>(f & CellLocked);
    }
    GridRepaintCellArea(g);
}

void GridCellTextGet(int& field, int column, int row, std::string& text) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    if (gridColumn(*g, column).kind > KindDouble) {
        field = kBadIndex;
        return;
    }
    // The display form (mode 1) is returned, so a number comes back in the column's format.
    text = GridCellText(*g, column, row, 1);
}

void GridCellNumberGet(int& field, int column, int row, double& value) {
    GridRecord* g = cellOf(field, column, row);
    if (!g) return;
    const GridColumnRecord& c = gridColumn(*g, column);
    const std::size_t r = rowIndex(row);
    GridCellEditor* e = g->editorAt(column, row);
    if (c.kind > KindDouble) {
        field = kBadIndex;
    } else if (c.kind == KindText) {
        std::string t = e ? gridEditedText(c, row, *e) : c.texts[r];
        // A blank text cell reads as no value; otherwise the parse result is written to value by
        // TextToDoubleQuiet.
        if (isBlankText(t))
            field = kNoValue;
        else
            TextToDoubleQuiet(value, t);
    } else if (e) {
        // A typed number that cannot be read, or that the cell cannot hold,
        // is no value, as a blank one.
        if (const std::optional<double> typed = editorNumber(*e, c))
            value = *typed;
        else
            field = kNoValue;
    } else if (!(c.flags[r] & CellHasValue)) {
        // A number cell that never got non-empty text reads as no value rather than as its stored
        // 0.
        field = kNoValue;
    } else {
        value = c.kind == KindInteger ? c.integers[r]
                : c.kind == KindReal  ? c.reals[r]
                                      : c.doubles[r];
    }
}

base::Held numberHeld(const GridColumnRecord& c) {
    // Real columns keep single precision; integer and double columns are checked against double.
    return c.kind == KindReal ? base::Held::Single : base::Held::Double;
}

bool gridCellTakes(const GridColumnRecord& c, double value) {
    if (c.kind == KindInteger) {
        // 2.5 in an integer column fails here, because wholeNumberOf gives either no whole number
        // or one that differs from 2.5.
        const std::optional<int> whole = wholeNumberOf(value);
        if (!whole || *whole != value) return false;
    }
    const GridColumnSettings& s = c.settings;
    if (!numberWithinRange(value, s.minimum, s.maximum, numberHeld(c))) return false;
    // The formatted number is checked for asterisks last, so a number the cell would show
    // unreadably is refused even when it is in range.
    return base::holds(value, numberHeld(c)) &&
           std::fabs(value) <= toolkitState().GridNumberLimit &&
           gridFormatNumber(c, value).find('*') == std::string::npos;
}

std::optional<double> gridCellNumber(const GridColumnRecord& c, std::string_view text) {
    const std::optional<double> number = numberOfText(text, numberHeld(c));
    if (!number || !gridCellTakes(c, *number)) return std::nullopt;
    return number;
}

std::optional<double> editorNumber(const GridCellEditor& e, const GridColumnRecord& c) {
    // Only the first 255 characters of the typing are read.
    const std::string text = e.text().substr(0, 255);
    if (isBlankText(text)) return std::nullopt;
    // Typed text must parse and pass gridCellTakes; an untyped editor's loaded value only needs to
    // fit the column's precision.
    if (e.modified()) return gridCellNumber(c, text);
    if (!base::holds(e.value(), numberHeld(c))) return std::nullopt;
    return e.value();
}

void GridCheckBoxGet(int& field, int column, int row, int& state) {
    GridRecord* g = cellOf(field, column, row);
    // A column of another kind returns without writing field or state.
    if (!g || gridColumn(*g, column).kind != KindCheckBox) return;
    GridCellEditor* e = g->editorAt(column, row);
    state = e ? e->checkState() : gridColumn(*g, column).integers[rowIndex(row)];
}

void GridOptionGet(int& field, int column, int row, int& option) {
    GridRecord* g = cellOf(field, column, row);
    if (!g || gridColumn(*g, column).kind != KindMenu) return;
    GridCellEditor* e = g->editorAt(column, row);
    int index = e ? e->selection() : gridColumn(*g, column).integers[rowIndex(row)];
    // The stored 0-based index comes back counting from 1, and none (-1) comes back as 0.
    option = index < 0 ? 0 : index + 1;
}

std::string GridColumnFormatGet(int field, int column) {
    GridRecord* g = gridOfField(field);
    // An unknown grid or column gets kDefaultRealFormat rather than an error code.
    if (!g || column < 0 || column >= g->columnCount) return std::string(kDefaultRealFormat);
    return gridColumnFormat(gridColumn(*g, column));
}

}  // namespace tk
