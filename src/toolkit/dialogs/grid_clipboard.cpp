#include "toolkit/dialogs/grid_clipboard.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/sheet_cells.h"
#include "platform/message_box.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/clipboard_text.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

bool blockLocked(const GridRecord& g, int c0, int r0, int c1, int r1) {
    if (g.readOnly()) return true;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            if (gridColumn(g, c).flags[rowIndex(r)] & CellLocked) return true;
    return false;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The option the piece names: the one it spells whole, else the first that
// begins with it, case-insensitively; -1 none.
int optionNamed(const GridColumnRecord& c, std::string_view piece) {
    for (std::size_t i = 0; i < c.settings.options.size(); ++i)
        if (sameNoCase(c.settings.options[i], piece)) return static_cast<int>(i);
    for (std::size_t i = 0; i < c.settings.options.size(); ++i) {
        const std::string& o = c.settings.options[i];
        if (o.size() >= piece.size() &&
            sameNoCase(std::string_view(o).substr(0, piece.size()), piece))
            return static_cast<int>(i);
    }
    return -1;
}

void notifyChange(GridRecord& g, int firstRef, int lastRef) {
    if (g.style & GRS_CHANGEEVENTS) GridWriteFieldChanged(g, 1, firstRef, lastRef);
    g.changedFlagA = g.changedFlagB = 1;
}

// What became of a pasted piece in its cell.
enum class Piece { Taken, NoNumber, Unheld, NoOption, NoMark };

// A pasted piece as a number of the column: no number, or one the cell does
// not take (one out of the column's range too), leaves the cell as it was.
// Its decimals are marked as the paste's numbers mark them (base/sheet_cells.h),
// a thousands mark of that form taken out where the paste, or its column
// PASTED (from 0), groups by it; a comma left then is no decimal mark, as it
// is none typed.
Piece pieceNumber(GridRecord& g, int column, std::string& piece, const base::MarkFound& mark,
                  std::size_t pasted, double& value) {
    const GridColumnRecord& c = gridColumn(g, column);
    const std::string written = piece;
    // Where the paste's mark could not be told, a comma is read neither way.
    if (!mark.refusal.empty() && piece.find(',') != std::string::npos) return Piece::NoNumber;
    piece = base::pointWord(piece, mark.mark, mark.grouping.at(pasted));
    if (piece.find(',') != std::string::npos) return Piece::NoNumber;
    if (c.kind == KindInteger || c.kind == KindReal)
        std::replace_if(
            piece.begin(), piece.end(), [](char ch) { return ch == 'D' || ch == 'd'; }, 'E');
    // A whole-number cell's keys let in no exponent; a fraction the cell
    // itself refuses.
    const bool taken = c.kind != KindInteger || piece.find_first_of("Ee") == std::string::npos;
    value = 0.0;
    if (taken && isBlankText(piece)) return Piece::Taken;
    const std::optional<double> number = taken ? gridCellNumber(c, piece) : std::nullopt;
    if (number) {
        value = *number;
        return Piece::Taken;
    }
    const base::OutsideWord w = wordOfText(written, base::Held::Double);
    return w.isValue() || w.kind == base::OutsideKind::Unheld ? Piece::Unheld : Piece::NoNumber;
}

// PASTED is the piece's column in the paste (from 0).
Piece pasteCell(GridRecord& g, int column, int row, std::string piece, const base::MarkFound& mark,
                std::size_t pasted) {
    GridColumnRecord& c = gridColumn(g, column);
    const std::size_t r = rowIndex(row);
    GridCellEditor* e = g.editorAt(column, row);
    Piece outcome = Piece::Taken;
    switch (c.kind) {
        case KindText:
            piece = piece.substr(0, static_cast<std::size_t>(c.textLength));
            c.texts[r] = piece;
            if (e) {
                e->setText(piece);
                e->setModified(false);
            }
            break;
        case KindCheckBox: {
            // A copy writes Yes and No; a spreadsheet may give 1 and 0 or
            // True and False. Any other word ("x") is not read as either.
            const std::optional<int> state = checkStateOfWord(piece);
            if (!state) {
                outcome = Piece::NoMark;
                break;
            }
            c.integers[r] = *state;
            if (e) e->setCheckState(c.integers[r]);
            break;
        }
        case KindMenu: {
            // An empty piece names no option (every option begins with it):
            // the cell keeps its own rather than take the first.
            const int index = piece.empty() ? -1 : optionNamed(c, piece);
            if (index >= 0) {
                c.integers[r] = index;
                if (e) e->setSelection(index);
            } else {
                outcome = Piece::NoOption;
            }
            break;
        }
        default: {
            double v = 0.0;
            outcome = pieceNumber(g, column, piece, mark, pasted, v);
            if (outcome != Piece::Taken) break;
            const bool blank = isBlankText(piece);
            if (c.kind == KindInteger)
                c.integers[r] = TruncateToInteger(v);
            else if (c.kind == KindReal)
                c.reals[r] = static_cast<float>(v);
            else
                c.doubles[r] = v;
            if (blank)
                c.flags[r] = static_cast<std::uint8_t>(c.flags[r] & ~CellHasValue);
            else
                c.flags[r] |= CellHasValue | CellEntered;
            if (e) {
                e->setText(blank ? std::string() : gridFormatNumber(c, v));
                if (!blank) e->setValueSet(1);
                e->setValue(v);
                e->setModified(false);
            }
            break;
        }
    }
    GridInvalidateCell(g, column, row, false);
    return outcome;
}

// What a paste left out, for the message that tells the user: the rows
// below the grid's last row, the cells right of its last column, and the
// pieces its cells did not take, with the first of each kind.
class PasteLeftOut {
  public:
    void row() { ++rows_; }
    void cell() { ++cells_; }
    void piece(Piece p, std::string_view text) {
        if (p == Piece::Taken) return;
        Kind& k = p == Piece::NoNumber ? words_
                  : p == Piece::Unheld ? numbers_
                  : p == Piece::NoMark ? marks_
                                       : options_;
        if (k.count++ == 0) k.first = text.substr(0, kShownLength);
    }
    // Why the decimal mark of the paste's numbers could not be told.
    void markUntold(std::string why) { markUntold_ = std::move(why); }
    void tell(const GridRecord& g) const {
        std::string text;
        const auto line = [&text](std::string_view what, int count, std::string_view first = {}) {
            if (count == 0) return;
            text += "\r\n" + std::string(what) + ": " + std::to_string(count);
            if (!first.empty()) text += ", such as \"" + std::string(first) + "\"";
        };
        line("rows below the grid's last row (" + std::to_string(g.rowCount) + ")", rows_);
        line("cells right of the grid's last column", cells_);
        line("pieces that are no number", words_.count, words_.first);
        line("numbers beyond what their cells hold", numbers_.count, numbers_.first);
        line("pieces that are no option of their column", options_.count, options_.first);
        line("pieces that are neither Yes nor No", marks_.count, marks_.first);
        if (text.empty()) return;
        if (!markUntold_.empty() && words_.count > 0) text += "\r\n(" + markUntold_ + ")";
        win::MessageBoxA(g.window, ("Left out of the paste:" + text).c_str(), "Not All Data Pasted",
                         win::MB_TASKMODAL | win::MB_ICONWARNING);
    }

  private:
    // A piece is shown up to this length: enough to recognise it.
    static constexpr std::size_t kShownLength = 20;
    struct Kind {
        int count = 0;
        std::string first;
    };
    int rows_ = 0, cells_ = 0;
    Kind words_, numbers_, options_, marks_;
    std::string markUntold_;
};

// The length of the line end at AT: CR LF, or LF or CR alone, as other
// programs end lines; 0 for none.
std::size_t lineEndLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    return text[at] == '\n' ? 1 : 0;
}

// What follows a piece of a clipboard text.
enum class After { Cell, Row, End };

// The quoted piece at POS, as spreadsheets write a cell holding a tab, a
// line break or a leading quote: its text with doubled quotes made single,
// and the position after its closing quote. None when the quotes do not
// close it right before a separator or the end: the piece is then the
// text as it stands.
std::optional<std::pair<std::string, std::size_t>> quotedPiece(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string piece;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            piece += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            piece += '"';
            ++i;
        } else if (i + 1 == text.size() || text[i + 1] == '\t' || lineEndLength(text, i + 1) > 0) {
            return std::make_pair(std::move(piece), i + 1);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The piece at POS of a clipboard text (cut to the longest a cell takes)
// and what follows it; POS moves past the separator.
After nextPiece(std::string_view text, std::size_t& pos, std::string& piece) {
    std::size_t end = pos;
    if (auto quoted = quotedPiece(text, pos)) {
        piece = std::move(quoted->first);
        end = quoted->second;
    } else {
        while (end < text.size() && text[end] != '\t' && lineEndLength(text, end) == 0)
            ++end;
        piece = std::string(text.substr(pos, end - pos));
    }
    if (piece.size() > 32767) piece.resize(32767);
    if (end >= text.size()) {
        pos = text.size();
        return After::End;
    }
    if (text[end] == '\t') {
        pos = end + 1;
        return After::Cell;
    }
    pos = end + lineEndLength(text, end);
    return After::Row;
}

// A cell's text as the clipboard carries it: in quotes (doubled within)
// when it holds a tab or a line break, which would split it into cells, or
// begins with a quote, which a paste would take for such quotes.
std::string clipboardCell(std::string text) {
    if (text.find_first_of("\t\r\n") == std::string::npos && (text.empty() || text.front() != '"'))
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        quoted += ch;
        if (ch == '"') quoted += '"';
    }
    return quoted + '"';
}

// The clipboard's text as rows of cells, and how their numbers mark their
// decimals, found once from all of them.
struct PasteRows {
    std::vector<std::vector<std::string>> rows;
    base::MarkFound mark;
};

// The decimal mark of the pieces' rows, and where they group: a comma
// where the toolkit shows one.
base::MarkFound piecesMark(const std::vector<std::vector<std::string>>& rows) {
    const ToolkitState& s = toolkitState();
    const bool comma = s.DecimalSeparatorMode == 1 && s.DecimalSeparator == ',';
    return base::findDecimalMark(rows, comma ? std::optional(base::DecimalMark::Comma)
                                             : std::nullopt);
}

// Cells between tabs, as a spreadsheet and the grid's own copy write them
// (a quoted cell may hold a line break), or a single piece.
PasteRows tabRows(std::string_view text) {
    PasteRows out;
    out.rows.emplace_back();
    std::string piece;
    for (std::size_t pos = 0; pos < text.size();) {
        const After after = nextPiece(text, pos, piece);
        out.rows.back().push_back(piece);
        if (after == After::Row && pos < text.size()) out.rows.emplace_back();
    }
    out.mark = piecesMark(out.rows);
    return out;
}

// Whether LINE, whole, is a number in a form a spreadsheet shows one
// ("1,002.50", "2,5", "7.100.000", "512,345" of either mark). A comma
// followed by four digits or more between whole numbers ("512000,7100000")
// is a CSV file's separator: a decimal comma a sheet shows has fewer
// decimals, or groups its whole part ("1.013,2500").
bool isOneNumber(std::string_view line) {
    const auto readsAs = [line](base::DecimalMark mark) {
        return base::readOutsideWord(base::pointWord(line, mark), base::Held::Double).isValue();
    };
    if (readsAs(base::DecimalMark::Point)) return true;
    const std::string_view cell = base::trimmed(line);
    const std::size_t comma = cell.rfind(',');
    const bool fewDecimals = comma == std::string_view::npos || cell.size() - comma - 1 <= 3 ||
                             cell.find('.') != std::string_view::npos;
    return fewDecimals && readsAs(base::DecimalMark::Comma);
}

// Whole lines without a tab, as a spreadsheet copies a column of cells,
// are one cell each (a cell shown "1,002.50" or "2,5" is one number),
// unless the lines, two or more and none of them one number, agree on
// another separator over more than one cell each, as a CSV file's records
// do: then each is read in that form, an empty cell after its last
// separator an empty cell ("2.5," empties the cell after 2.5). Lines pasted
// into a text column (WORDSWHOLE) stay whole: a copy of names holding
// commas pastes back as the names it copied. None when they stay whole.
std::optional<std::vector<std::vector<std::string>>> agreedLineRows(std::string_view text,
                                                                    bool wordsWhole) {
    if (wordsWhole) return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + lineEndLength(text, end);
    }
    const base::SheetDialect form = base::findDialect(text).dialect;
    std::size_t filled = 0, cells = 0;
    for (std::string_view line : lines) {
        if (base::trimmed(line).empty()) continue;
        const std::size_t n = base::sheetCells(line, form, true).size();
        if (n < 2 || (cells != 0 && n != cells) || isOneNumber(line)) return std::nullopt;
        cells = n;
        ++filled;
    }
    if (filled < 2) return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : lines) {
        std::vector<std::string> row = base::sheetCells(line, form, true);
        // An empty line is an empty cell, as a copy of one writes it.
        if (row.empty()) row.emplace_back();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Whether a quoted cell holds a line break (as a spreadsheet writes one):
// some line holds an odd number of quotes.
bool quotesSpanLines(std::string_view text) {
    int quotes = 0;
    for (char c : text) {
        if (c == '"') ++quotes;
        if ((c == '\r' || c == '\n') && quotes % 2 == 1) return true;
    }
    return false;
}

PasteRows pasteRows(std::string_view text, bool wordsWhole) {
    const bool lines = text.find_first_of("\r\n") != std::string_view::npos;
    // The grid's own copy of a column shows a decimal comma where the
    // toolkit shows one: its lines are cells, not a file's records.
    const ToolkitState& s = toolkitState();
    const bool commaShown = s.DecimalSeparatorMode == 1 && s.DecimalSeparator == ',';
    if (text.find('\t') != std::string_view::npos || !lines || commaShown || quotesSpanLines(text))
        return tabRows(text);
    auto agreed = agreedLineRows(text, wordsWhole);
    if (!agreed) return tabRows(text);
    PasteRows out;
    out.rows = std::move(*agreed);
    out.mark = piecesMark(out.rows);
    return out;
}

// Whether the paste's first column takes text, where words stay whole.
bool startsInTextColumn(const GridRecord& g, int column) {
    return column < g.columnCount && gridColumn(g, column).kind == KindText;
}

// A paste into a lit block starts at its first cell, whatever row is in
// view; otherwise at the current cell.
std::pair<int, int> pasteStart(const GridRecord& g) {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    gridCommandBlock(g, c0, r0, c1, r1);
    return {c0, r0};
}

}  // namespace

int gridClipboardShapeOf(const char* text) {
    if (!text) return 0;
    // A line break of any kind makes rows: the one-line cell editor would
    // keep the first line alone.
    return std::string_view(text).find_first_of("\t\r\n") != std::string_view::npos ? 2 : 1;
}

int GridClipboardShape() {
    std::string text;
    if (!pastedText(text, nullptr)) return 0;
    return gridClipboardShapeOf(text.c_str());
}

namespace {

void clipboardSize(int& rows, int& columns, bool wordsWhole) {
    rows = columns = 1;
    std::string text;
    if (!pastedText(text, nullptr)) return;
    const PasteRows paste = pasteRows(text, wordsWhole);
    rows = std::max<int>(1, static_cast<int>(paste.rows.size()));
    for (const auto& row : paste.rows) columns = std::max(columns, static_cast<int>(row.size()));
}

}  // namespace

void GridClipboardSize(int& rows, int& columns) {
    clipboardSize(rows, columns, false);
}

bool GridSelectionEditable(const GridRecord& g) {
    if (!g.hasSelection()) return !g.readOnly();
    return !blockLocked(g, g.selFirstColumn, g.selFirstRow, g.selLastColumn, g.selLastRow);
}

bool GridPasteTargetEditable(const GridRecord& g) {
    int rows = 1, columns = 1;
    const auto [c0, r0] = pasteStart(g);
    clipboardSize(rows, columns, startsInTextColumn(g, c0));
    const int c1 = std::min(c0 + columns, g.columnCount) - 1;
    const int r1 = std::min(r0 + rows, g.rowCount) - 1;
    return !blockLocked(g, c0, r0, c1, r1);
}

bool GridPasteFillsCells(const GridRecord& g) {
    const int shape = GridClipboardShape();
    if (shape != 1) return shape == 2;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    return gridCommandBlock(g, c0, r0, c1, r1) &&
           (c0 != c1 || r0 != r1 || !g.isCurrent(c0, r0));
}

bool GridCopySelection(GridRecord& g) {
    std::string text;
    for (int r = g.selFirstRow; r <= g.selLastRow && g.hasSelection(); ++r) {
        for (int c = g.selFirstColumn; c <= g.selLastColumn; ++c) {
            text += clipboardCell(GridCellText(g, c, r, 0));
            text += c == g.selLastColumn ? "\r\n" : "\t";
        }
    }
    bool ok = false;
    if (win::OpenClipboard(g.window)) {
        win::EmptyClipboard();
        win::HGLOBAL block =
            win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_DDESHARE, text.size() + 1);
        if (void* p = block ? win::GlobalLock(block) : nullptr) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            win::GlobalUnlock(block);
            ok = win::SetClipboardData(win::CF_TEXT, block) != nullptr;
        }
        win::CloseClipboard();
    }
    if (!ok)
        win::MessageBoxA(g.window,
                         "Either the clipboard is in use by another application or there is\r"
                         "insufficient memory available for the amount of data being copied",
                         "Unable to Copy Data to Clipboard", win::MB_TASKMODAL | win::MB_ICONERROR);
    return ok;
}

void GridPasteClipboard(GridRecord& g) {
    std::string text;
    if (!pastedText(text, g.window)) return;
    const auto [c0, r0] = pasteStart(g);
    int lastColumn = c0, lastRow = r0;
    GridSelectionClear(g);
    PasteLeftOut leftOut;
    const PasteRows paste = pasteRows(text, startsInTextColumn(g, c0));
    leftOut.markUntold(paste.mark.refusal);
    // Every row is walked, so that what lies beyond the grid is counted.
    for (std::size_t i = 0; i < paste.rows.size(); ++i) {
        const int row = r0 + static_cast<int>(i);
        if (row >= g.rowCount) {
            leftOut.row();
            continue;
        }
        for (std::size_t k = 0; k < paste.rows[i].size(); ++k) {
            const int column = c0 + static_cast<int>(k);
            const std::string& piece = paste.rows[i][k];
            if (column >= g.columnCount) {
                leftOut.cell();
                continue;
            }
            leftOut.piece(pasteCell(g, column, row, piece, paste.mark, k), piece);
            lastColumn = std::max(lastColumn, column);
            lastRow = std::max(lastRow, row);
        }
    }
    if (GridRedrawEnabled() && g.cellArea) win::UpdateWindow(g.cellArea);
    notifyChange(g, GridCellRef(c0 + 1, r0 + 1), GridCellRef(lastColumn + 1, lastRow + 1));
    leftOut.tell(g);
}

namespace {

void tellUnchangeable(const GridRecord& g, const char* text, const char* caption) {
    win::MessageBoxA(g.window, text, caption, win::MB_TASKMODAL | win::MB_ICONWARNING);
}

}  // namespace

void GridPasteByKey(GridRecord& g) {
    if (GridPasteTargetEditable(g)) {
        GridPasteClipboard(g);
        return;
    }
    tellUnchangeable(g,
                     "Some of the cells the paste would fill cannot be changed.\r\n"
                     "Nothing was pasted.",
                     "Nothing Pasted");
}

void GridClearByKey(GridRecord& g, bool cut) {
    if (!GridSelectionEditable(g)) {
        tellUnchangeable(g,
                         cut ? "Some of the selected cells cannot be changed.\r\nNothing was cut."
                             : "Some of the selected cells cannot be changed.\r\n"
                               "Nothing was deleted.",
                         cut ? "Nothing Cut" : "Nothing Deleted");
        return;
    }
    if (!cut || GridCopySelection(g)) GridClearSelection(g);
}

void GridClearSelection(GridRecord& g) {
    if (!g.hasSelection()) return;
    const int c0 = g.selFirstColumn, c1 = g.selLastColumn, r0 = g.selFirstRow, r1 = g.selLastRow;
    for (int c = c0; c <= c1; ++c) {
        GridColumnRecord& col = gridColumn(g, c);
        for (int r = r0; r <= r1; ++r) {
            const std::size_t i = rowIndex(r);
            switch (col.kind) {
                case KindText:
                    col.texts[i].clear();
                    break;
                case KindReal:
                    col.reals[i] = 0.0f;
                    break;
                case KindDouble:
                    col.doubles[i] = 0.0;
                    break;
                default:
                    col.integers[i] = 0;
                    break;
            }
            col.flags[i] = static_cast<std::uint8_t>(col.flags[i] & ~CellHasValue);
        }
    }
    GridSelectionClear(g);
    if (g.editor && g.currentColumn >= c0 && g.currentColumn <= c1 && g.currentRow >= r0 &&
        g.currentRow <= r1) {
        const int kind = gridColumn(g, g.currentColumn).kind;
        if (kind == KindCheckBox)
            g.editor->setCheckState(0);
        else if (kind == KindMenu)
            g.editor->setSelection(0);
        else {
            g.editor->setText("");
            g.editor->setValue(0.0);
        }
    }
    GridRepaintCellArea(g);
    notifyChange(g, GridCellRef(c0 + 1, r0 + 1), GridCellRef(c1 + 1, r1 + 1));
}

}  // namespace tk
