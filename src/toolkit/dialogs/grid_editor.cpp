// Loading the current cell into its editor and storing the editor back.

#include "toolkit/dialogs/grid_editor.h"

#include <cmath>
#include <optional>

#include "toolkit/core/text_args.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

// Copies the current cell's colours, value, entered mark and lock state into the editor; it does
// nothing when the grid has no editor.
void GridLoadEditorValue(GridRecord& g) {
    GridCellEditor* e = g.editor.get();
    if (!e) return;
    GridColumnRecord& c = gridColumn(g, g.currentColumn);
    const std::size_t r = rowIndex(g.currentRow);
    if (!c.colours.empty()) {
        const GridCellColour& k = c.colours[r];
        // Packs the three stored parts as fg[0] + 256*fg[1] + 65536*fg[2]; for example {10, 20,
        // 30} gives 10 + 5120 + 1966080 = 1971210, and -1 when set bit 1 is clear.
        int fg = (k.set & 1) ? k.fg[0] + 256 * k.fg[1] + 65536 * k.fg[2] : -1;
        int bg = (k.set & 2) ? k.bg[0] + 256 * k.bg[1] + 65536 * k.bg[2] : -1;
        e->setColours(fg, bg);
    }
    const bool has = (c.flags[r] & CellHasValue) != 0;
    switch (c.kind) {
        case KindText:
            e->setText(c.texts[r]);
            break;
        case KindInteger:
        case KindReal:
        case KindDouble: {
            double v = c.kind == KindInteger ? c.integers[r]
                       : c.kind == KindReal  ? c.reals[r]
                                             : c.doubles[r];
            // A cell without CellHasValue shows empty text and gives the editor 0.0, whatever
            // number its array still holds.
            e->setText(has ? gridFormatNumber(c, v) : std::string());
            e->setValue(has ? v : 0.0);
            break;
        }
        case KindCheckBox:
            e->setText(std::string(31, ' '));
            e->setCheckState(c.integers[r]);
            break;
        default:
            e->clearOptions();
            for (const std::string& o : c.settings.options)
                e->addOption(o);
            e->setSelection(c.integers[r]);
            break;
    }
    // Only text and number kinds have an edit's modified mark; clearing it after loading lets
    // later typing be told apart from the loaded value.
    if (c.kind <= KindDouble) e->setModified(false);
    e->setValueSet((c.flags[r] & CellEntered) ? 1 : 0);
    // A cell is read-only when it is locked or the whole grid is; the false asks for no immediate
    // repaint.
    e->setReadOnly((c.flags[r] & CellLocked) != 0 || g.readOnly(), false);
}

// Text, check-box and menu cells are written straight from the editor and return; number kinds go
// on to be read as numbers.
void GridStoreEditorValue(GridRecord& g) {
    GridCellEditor* e = g.editor.get();
    if (!e) return;
    GridColumnRecord& c = gridColumn(g, g.currentColumn);
    const std::size_t r = rowIndex(g.currentRow);
    switch (c.kind) {
        case KindText:
            c.texts[r] = gridEditedText(c, g.currentRow, *e);
            return;
        case KindCheckBox:
            c.integers[r] = e->checkState();
            return;
        case KindMenu:
            c.integers[r] = e->selection();
            return;
        default:
            break;
    }
    // Typing that gives no number the cell can hold leaves it without a
    // value, as the cell reads while it is edited; never a 0 in its place.
    const std::optional<double> typed = editorNumber(*e, c);
    const double v = typed.value_or(0.0);
    if (c.kind == KindInteger)
        c.integers[r] = TruncateToInteger(v);
    else if (c.kind == KindReal)
        c.reals[r] = static_cast<float>(v);
    else
        c.doubles[r] = v;
    // A failed read clears only CellHasValue and leaves CellEntered as it was.
    if (typed)
        c.flags[r] |= CellHasValue | CellEntered;
    else
        c.flags[r] = static_cast<std::uint8_t>(c.flags[r] & ~CellHasValue);
}

// The editor is stored before it is reset, since its contents can only be read while it exists;
// with store false the typing is dropped.
void GridCloseCellEditor(GridRecord& g, bool store) {
    if (!g.editor) return;
    if (store) GridStoreEditorValue(g);
    g.editor.reset();
}

}  // namespace tk
