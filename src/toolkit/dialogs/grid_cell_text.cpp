// The text forms of cells: what the grid paints, copies and writes to files.

#include <array>
#include <cmath>

#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

// Reads up to capacity characters or the first NUL, whichever comes first, and drops trailing
// spaces from the formatted number.
std::string upToNul(const char* s, std::size_t capacity) {
    std::size_t n = 0;
    while (n < capacity && s[n] != '\0')
        ++n;
    std::string out(s, n);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

}  // namespace

std::string gridColumnFormat(const GridColumnRecord& column) {
    // Integer, text and other columns, and number columns without a format, all use
    // kDefaultRealFormat.
    if ((column.kind == KindReal || column.kind == KindDouble) && !column.settings.format.empty())
        return column.settings.format;
    return std::string(kDefaultRealFormat);
}

// A cell shows the number it holds however wide, as a dialog field does: the
// column's format gives its form, and a number too wide for the format's
// field is written just as wide as it needs rather than as asterisks, which
// the user could neither read nor type back.
std::string gridEditedText(const GridColumnRecord& column, int row, const GridCellEditor& editor) {
    std::string text = editor.text();
    const std::string& held = column.texts[rowIndex(row)];
    // When the stored text has a line break and the editor's text has none, the stored tail is
    // appended. Stored "ab\ncd" with editor "xy" gives "xy\ncd".
    const std::size_t rest = held.find_first_of("\r\n");
    if (rest != std::string::npos && text.find_first_of("\r\n") == std::string::npos)
        text += held.substr(rest);
    // The joined text is cut to the column's textLength, as GridCellPut does when storing.
    return text.substr(0, static_cast<std::size_t>(column.textLength));
}

std::string gridFormatNumber(const GridColumnRecord& column, double value) {
    std::array<char, 101> buffer{};
    switch (column.kind) {
        case KindInteger: {
            std::array<char, 12> b{};
            // An integer column truncates the value to an integer and formats it into a
            // 12-character buffer, without the column format.
            yyint2st(TruncateToInteger(value), b);
            return upToNul(b.data(), b.size());
        }
        case KindReal:
            // Real columns are formatted at single precision. Widen lets a number wider than the
            // format grow instead of turning into asterisks.
            yyrea2st(static_cast<float>(value), buffer, gridColumnFormat(column),
                     base::Overflow::Widen);
            break;
        default:
            yydbl2st(value, buffer, gridColumnFormat(column), base::Overflow::Widen);
            break;
    }
    return upToNul(buffer.data(), buffer.size());
}

std::string GridCellText(const GridRecord& g, int column, int row, int mode) {
    const GridColumnRecord& c = gridColumn(g, column);
    const std::size_t r = rowIndex(row);
    // The editor holds the newest value of the current cell, so it is read before the stored
    // arrays.
    if (GridCellEditor* e = g.editorAt(column, row)) {
        switch (c.kind) {
            case KindText:
                return gridEditedText(c, row, *e);
            case KindInteger:
                // Typed text is capped at 11 characters for integers and 50 for reals and doubles.
                return e->text().substr(0, 11);
            case KindReal:
            case KindDouble:
                return e->text().substr(0, 50);
            case KindCheckBox:
                // Mode 0 gives "Yes"/"No"; any other mode gives one symbol-font character.
                return mode == 0 ? (e->checkState() ? "Yes" : "No")
                                 : std::string(1, e->checkState() ? '\xFC' : '\xFB');
            default: {
                int s = e->selection();
                // A selection outside the option list, such as -1 for none, gives empty text.
                return s >= 0 && s < static_cast<int>(c.settings.options.size())
                           ? c.settings.options[rowIndex(s)]
                           : std::string();
            }
        }
    }
    switch (c.kind) {
        case KindText:
            return c.texts[r];
        case KindInteger:
            // A number cell without CellHasValue shows as empty text rather than as 0.
            return (c.flags[r] & CellHasValue) ? gridFormatNumber(c, c.integers[r]) : std::string();
        case KindReal:
            return (c.flags[r] & CellHasValue) ? gridFormatNumber(c, c.reals[r]) : std::string();
        case KindDouble:
            return (c.flags[r] & CellHasValue) ? gridFormatNumber(c, c.doubles[r]) : std::string();
        case KindCheckBox:
            return mode == 0 ? (c.integers[r] ? "Yes" : "No")
                             : std::string(1, c.integers[r] ? '\xFC' : '\xFB');
        default: {
            int s = c.integers[r];
            return s >= 0 && s < static_cast<int>(c.settings.options.size())
                       ? c.settings.options[rowIndex(s)]
                       : std::string();
        }
    }
}

}  // namespace tk
