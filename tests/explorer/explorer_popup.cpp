// popup-target: a grid's pop-up menu (a right click on a cell) acts on what
// the user pointed at. A right click inside the lit block opens the block's
// commands; a right click on any other cell is first a press on that cell,
// and the pop-up's commands act on its text. So after any of the pop-up's
// commands (Cut, Copy, Paste, Delete, Undo, Select All) the cells that
// changed are within the cell pointed at, or within the lit block when the
// click was inside it (a paste of several cells fills the cells its rows
// and columns reach from there), and the clipboard, when a copy changed it,
// holds that block's cells or a part of the pointed cell's text. A user who
// empties one cell must never find a whole column gone.

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "platform/robot/finder.h"
#include "platform/window/clipboard_api.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct Block {
    int firstColumn = -1, firstRow = -1, lastColumn = -1, lastRow = -1;
    bool holds(int column, int row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
};

// Where a right click on a grid pointed, judged before it was played.
struct Pointed {
    win::HWND dialog = nullptr, grid = nullptr;
    int column = -1, row = -1;
    std::optional<Block> lit;  // the block lit at the click
    bool inBlock() const { return lit && lit->holds(column, row); }
};

// A pop-up command under way: where it was opened and what was there.
struct Command {
    Pointed at;
    std::string label;
    std::vector<std::vector<std::string>> cells;  // by column, then row
    int rowCount = 0;
    std::string pointedText;  // what the pointed cell showed (its editor's text when it had one)
    std::string clipboard;
    std::vector<std::vector<std::string>> clipboardCells;
};

std::optional<Pointed>& pointed() {
    static std::optional<Pointed> p;
    return p;
}

std::optional<Command>& command() {
    static std::optional<Command> c;
    return c;
}

// A text as a message shows it on one line: its line ends and tabs written out.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string clipboardNow() {
    std::string text;
    return win::clipboardText(text) ? text : std::string();
}

std::vector<std::vector<std::string>> cellsOf(const tk::GridRecord& g) {
    std::vector<std::vector<std::string>> out;
    for (const tk::GridColumnRecord& c : heldColumns(g)) {
        std::vector<std::string> column;
        for (int r = 0; r < g.rowCount; ++r)
            column.push_back(cellText(c, r));
        out.push_back(std::move(column));
    }
    return out;
}

// The screen point of per-mille FX,FY of a grid's window, as a step plays it.
win::POINT pointOf(win::HWND grid, int fx, int fy) {
    const win::RECT r = win::robot::screenRect(grid);
    return {r.left + (r.right - r.left) * fx / 1000, r.top + (r.bottom - r.top) * fy / 1000};
}

bool rclickStep(const std::string& step, int& id, int& fx, int& fy) {
    std::istringstream in(step);
    std::string verb;
    return (in >> verb >> id >> fx >> fy) && verb == "rclick";
}

std::string cellName(int column, int row) {
    return "cell " + std::to_string(column + 1) + "," + std::to_string(row + 1);
}

std::string blockName(const Block& b) {
    return "rows " + std::to_string(b.firstRow + 1) + "-" + std::to_string(b.lastRow + 1) + " of columns " +
           std::to_string(b.firstColumn + 1) + "-" + std::to_string(b.lastColumn + 1);
}

// The cells a command may change: the block or the pointed cell, and for a
// paste of several cells what its rows and columns reach from its first.
Block reach(const Command& c) {
    Block b = c.at.inBlock() ? *c.at.lit : Block{c.at.column, c.at.row, c.at.column, c.at.row};
    if (c.label != "Paste" || c.clipboard.find_first_of("\t\r\n") == std::string::npos) return b;
    std::size_t width = 1;
    for (const auto& row : c.clipboardCells) width = std::max(width, row.size());
    b.lastColumn = std::max(b.lastColumn, b.firstColumn + static_cast<int>(width) - 1);
    b.lastRow = std::max(b.lastRow, b.firstRow + static_cast<int>(c.clipboardCells.size()) - 1);
    return b;
}

// Whether a copied piece is what a cell showed (its text before the command).
bool copiedAs(const tk::GridColumnRecord& kind, const std::string& shown, const std::string& piece) {
    switch (kind.kind) {
        case tk::KindText:
            return piece == shown;
        case tk::KindCheckBox:
            return (shown == "1" && piece == "Yes") || (shown != "1" && (piece == "No" || piece.empty()));
        case tk::KindReal:
        case tk::KindDouble:
        case tk::KindInteger:
            return shown.empty() ? piece.empty() : sameShown(piece, shown);
        default:
            return true;
    }
}

// What the clipboard holds after a copy: the block's cells, row by row, or
// a part of the pointed cell's text. "" when it does.
std::string copyDifference(const Command& c, const tk::GridRecord& g) {
    const std::string now = clipboardNow();
    if (now == c.clipboard) return "";
    const bool copies = c.label == "Cut" || c.label == "Copy";
    if (!copies) return "put \"" + oneLine(now) + "\" on the clipboard";
    if (!c.at.inBlock())
        return c.pointedText.find(now) != std::string::npos
                   ? ""
                   : "put \"" + oneLine(now) + "\" on the clipboard, no part of the pointed cell's \"" +
                         oneLine(c.pointedText) + "\"";
    const Block& b = *c.at.lit;
    const std::vector<std::vector<std::string>> rows = clipboardRows();
    if (static_cast<int>(rows.size()) != b.lastRow - b.firstRow + 1)
        return "put " + std::to_string(rows.size()) + " lines on the clipboard for " + blockName(b);
    for (int r = b.firstRow; r <= b.lastRow; ++r) {
        const auto& line = rows[static_cast<std::size_t>(r - b.firstRow)];
        if (static_cast<int>(line.size()) != b.lastColumn - b.firstColumn + 1)
            return "put a line of " + std::to_string(line.size()) + " cells on the clipboard for " + blockName(b);
        for (int col = b.firstColumn; col <= b.lastColumn; ++col) {
            const std::string& piece = line[static_cast<std::size_t>(col - b.firstColumn)];
            const std::string& shown = c.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(r)];
            if (!copiedAs(g.columns[static_cast<std::size_t>(col)], shown, piece))
                return "put \"" + oneLine(piece) + "\" on the clipboard for " + cellName(col, r) + ", which held \"" +
                       oneLine(shown) + "\"";
        }
    }
    return "";
}

std::string whatWent(const Command& c, const tk::GridRecord& g) {
    const Block may = reach(c);
    const std::vector<std::vector<std::string>> now = cellsOf(g);
    for (std::size_t col = 0; col < now.size() && col < c.cells.size(); ++col)
        for (std::size_t r = 0; r < now[col].size() && r < c.cells[col].size(); ++r)
            if (!may.holds(static_cast<int>(col), static_cast<int>(r)) && now[col][r] != c.cells[col][r])
                return "changed " + cellName(static_cast<int>(col), static_cast<int>(r)) + " from \"" +
                       oneLine(c.cells[col][r]) + "\" to \"" + oneLine(now[col][r]) + "\"";
    return copyDifference(c, g);
}

void judge(const Command& c, const Report& report, const std::function<void(const std::string&)>& reached) {
    const tk::GridRecord* g = tk::gridRecordOfWindow(c.at.grid);
    if (!g || g->rowCount != c.rowCount || g->columns.size() != c.cells.size()) return;
    reached(std::string("checked a grid pop-up's command ") +
            (c.at.inBlock() ? "inside the lit block" : c.at.lit ? "beside the lit block" : "with nothing lit"));
    const std::string what = whatWent(c, *g);
    if (what.empty()) return;
    const std::string where =
        c.at.inBlock() ? "inside the lit " + blockName(*c.at.lit)
        : c.at.lit     ? "outside the lit " + blockName(*c.at.lit)
                       : "with nothing lit";
    report({"popup-target", c.label + " from the pop-up of a right click on " + cellName(c.at.column, c.at.row) +
                                " " + where + " " + what});
}

// The pop-up in front is a grid's (its cell commands), not a view's.
bool gridPopupOpen() {
    const std::vector<std::string> labels = openMenuLabels();
    return std::find(labels.begin(), labels.end(), "Select All") != labels.end() &&
           std::find(labels.begin(), labels.end(), "Cut") != labels.end();
}

void commandBefore(const Pointed& p, const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    int i = -1;
    if (!(in >> verb >> i) || verb != "item" || !gridPopupOpen() || !win::IsWindow(p.grid)) return;
    // A greyed item does nothing and leaves the pop-up open for another.
    if (openMenuItemGreyed(i)) {
        pointed() = p;
        return;
    }
    const tk::GridRecord* g = tk::gridRecordOfWindow(p.grid);
    if (!g) return;
    Command c;
    c.at = p;
    c.label = openMenuItemLabel(i);
    c.cells = cellsOf(*g);
    c.rowCount = g->rowCount;
    const auto col = static_cast<std::size_t>(p.column), row = static_cast<std::size_t>(p.row);
    if (col >= c.cells.size() || row >= c.cells[col].size()) return;
    c.pointedText = g->editorAt(p.column, p.row) ? g->editorAt(p.column, p.row)->text() : c.cells[col][row];
    c.clipboard = clipboardNow();
    c.clipboardCells = clipboardRows();
    command() = std::move(c);
}

// The per-mille point of a grid's window a step clicks to hit a cell in
// view at its middle; false when the cell is not in view.
bool gridCellPoint(win::HWND grid, int column, int row, int& fx, int& fy) {
    const tk::GridRecord* g = tk::gridRecordOfWindow(grid);
    if (!g || !g->cellArea || g->rowHeight <= 1 || row < g->firstRow || row >= g->rowCount ||
        column < g->firstColumn || column >= static_cast<int>(g->columns.size()))
        return false;
    int x = 1;
    for (int c = g->firstColumn; c < column; ++c)
        x += g->columns[static_cast<std::size_t>(c)].width - 1;
    const int width = g->columns[static_cast<std::size_t>(column)].width;
    win::POINT p{x + (width - 2) / 2, (row - g->firstRow) * (g->rowHeight - 1) + 1 + (g->rowHeight - 2) / 2};
    win::RECT area{};
    win::GetClientRect(g->cellArea, &area);
    if (width <= 2 || p.x >= area.right || p.y >= area.bottom) return false;
    win::ClientToScreen(g->cellArea, &p);
    const win::RECT r = win::robot::screenRect(grid);
    if (r.right <= r.left || r.bottom <= r.top) return false;
    // Rounded to the nearest per-mille, which a step plays back within a pixel.
    fx = static_cast<int>(((p.x - r.left) * 1000L + (r.right - r.left) / 2) / (r.right - r.left));
    fy = static_cast<int>(((p.y - r.top) * 1000L + (r.bottom - r.top) / 2) / (r.bottom - r.top));
    return fx >= 0 && fx < 1000 && fy >= 0 && fy < 1000;
}

}  // namespace

std::string popupStep(std::mt19937_64& rng, win::HWND grid) {
    const tk::GridRecord* g = tk::gridRecordOfWindow(grid);
    if (!g || g->rowCount <= 0 || g->visibleRows <= 0) return "";
    // Inside the lit block half the time; else any cell in view, in or out.
    const auto within = [&rng](int a, int b) {
        return b <= a ? a : a + static_cast<int>(rng() % static_cast<std::uint64_t>(b - a + 1));
    };
    const int lastRow = std::min(g->rowCount, g->firstRow + g->visibleRows) - 1;
    const int lastColumn = std::min(g->lastColumn, static_cast<int>(g->columns.size()) - 1);
    int column = within(g->firstColumn, lastColumn), row = within(g->firstRow, lastRow);
    if (g->hasSelection() && rng() % 2 == 0) {
        column = within(std::max(g->selFirstColumn, g->firstColumn), std::min(g->selLastColumn, lastColumn));
        row = within(std::max(g->selFirstRow, g->firstRow), std::min(g->selLastRow, lastRow));
    }
    int fx = 0, fy = 0;
    if (!gridCellPoint(grid, column, row, fx, fy)) return "";
    return "rclick " + std::to_string(win::GetDlgCtrlID(grid)) + " " + std::to_string(fx) + " " + std::to_string(fy);
}

void popupBefore(const std::string& step) {
    const std::optional<Pointed> was = std::exchange(pointed(), std::nullopt);
    int id = 0, fx = 0, fy = 0;
    if (front() == Front::Dialog && rclickStep(step, id, fx, fy)) {
        command().reset();
        Pointed p;
        p.dialog = frontDialog();
        p.grid = win::GetDlgItem(p.dialog, id);
        const tk::GridRecord* g = p.grid ? tk::gridRecordOfWindow(p.grid) : nullptr;
        if (!g || !g->cellArea) return;
        win::POINT at = pointOf(p.grid, fx, fy);
        win::ScreenToClient(g->cellArea, &at);
        if (!tk::GridCellAtPoint(*g, at.x, at.y, p.column, p.row) || p.row >= g->rowCount) return;
        if (g->hasSelection()) p.lit = Block{g->selFirstColumn, g->selFirstRow, g->selLastColumn, g->selLastRow};
        pointed() = p;
        return;
    }
    // The step after the right click: an item of the pop-up it opened.
    if (was && front() == Front::Menu) commandBefore(*was, step);
}

void popupAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    std::optional<Command>& c = command();
    if (!c) return;
    if (!win::IsWindow(c->at.dialog) || !win::IsWindow(c->at.grid)) {
        c.reset();
        return;
    }
    // Judged once the menu is gone and the boxes the command showed are answered.
    if (front() == Front::Menu || frontDialog() != c->at.dialog) return;
    const Command done = std::move(*c);
    c.reset();
    judge(done, report, reached);
}

}  // namespace explorer
