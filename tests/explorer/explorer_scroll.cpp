// scroll-keeps: scrolling a grid (a notch of the wheel over its cells, a
// click on its scroll bar) only moves what is in view. The rows and columns
// lit stay lit, the text being typed into the current cell (or taken by its
// editor as the number it reads when the focus left the grid) stays, in its
// editor or taken into that cell as the number it reads, and every other
// cell keeps its value: a user scrolls to look, and what he lit or typed
// before must still be there for the command he gives next.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct GridSeen {
    int selFirstRow = -1, selLastRow = -1, selFirstColumn = -1, selLastColumn = -1;
    int rowCount = 0;
    std::vector<std::vector<std::string>> cells;  // by column, then row
    int column = -1, row = -1;
    std::optional<std::string> typed;  // the current cell's editor, typed into
    int firstRow = 0;
};

// Whether the current cell's editor holds a text the cell does not store
// yet: typed into, or taken as the number it reads when the focus left the
// grid (the editor reformats it and is no longer marked modified). The
// program reads the current cell through its editor, and the cell receives
// the text only when the editor moves on, as a scroll moves it.
bool editorHolds(const tk::GridRecord& g, const std::vector<std::vector<std::string>>& cells) {
    if (!g.editor) return false;
    if (g.editor->modified()) return true;
    const auto c = static_cast<std::size_t>(g.currentColumn);
    const auto r = static_cast<std::size_t>(g.currentRow);
    if (c >= cells.size() || r >= cells[c].size() || g.columns[c].kind > tk::KindDouble) return false;
    return !sameShown(cells[c][r], g.editor->text());
}

GridSeen seen(const tk::GridRecord& g) {
    GridSeen s{g.selFirstRow, g.selLastRow, g.selFirstColumn, g.selLastColumn, g.rowCount, {}, g.currentColumn,
               g.currentRow, std::nullopt, g.firstRow};
    for (const tk::GridColumnRecord& c : heldColumns(g)) {
        std::vector<std::string> column;
        for (int r = 0; r < g.rowCount; ++r)
            column.push_back(cellText(c, r));
        s.cells.push_back(std::move(column));
    }
    if (editorHolds(g, s.cells)) s.typed = g.editor->text();
    return s;
}

struct Scroll {
    std::string step;
    win::HWND grid = nullptr;
    GridSeen before;
};

std::optional<Scroll>& scroll() {
    static std::optional<Scroll> s;
    return s;
}

std::string litText(const GridSeen& s) {
    if (s.selFirstRow < 0) return "nothing";
    return "rows " + std::to_string(s.selFirstRow + 1) + "-" + std::to_string(s.selLastRow + 1) + " of columns " +
           std::to_string(s.selFirstColumn + 1) + "-" + std::to_string(s.selLastColumn + 1);
}

// Whether the typing is still there: in the editor of the same cell, or
// taken into that cell as what it reads.
bool typingKept(const GridSeen& was, const tk::GridRecord& g, const GridSeen& now) {
    if (!was.typed) return true;
    if (g.editor && g.currentColumn == was.column && g.currentRow == was.row && g.editor->text() == *was.typed)
        return true;
    const auto c = static_cast<std::size_t>(was.column);
    const auto r = static_cast<std::size_t>(was.row);
    return c < now.cells.size() && r < now.cells[c].size() && sameShown(now.cells[c][r], *was.typed) &&
           !now.cells[c][r].empty();
}

std::string whatChanged(const GridSeen& was, const tk::GridRecord& g) {
    const GridSeen now = seen(g);
    if (now.selFirstRow != was.selFirstRow || now.selLastRow != was.selLastRow ||
        now.selFirstColumn != was.selFirstColumn || now.selLastColumn != was.selLastColumn)
        return "lit " + litText(now) + " where " + litText(was) + " was lit";
    if (!typingKept(was, g, now)) return "lost the text \"" + *was.typed + "\" typed into the current cell";
    if (now.rowCount != was.rowCount)
        return "left " + std::to_string(now.rowCount) + " rows of " + std::to_string(was.rowCount);
    for (std::size_t c = 0; c < was.cells.size() && c < now.cells.size(); ++c)
        for (std::size_t r = 0; r < was.cells[c].size(); ++r) {
            const bool typedHere = was.typed && static_cast<int>(c) == was.column && static_cast<int>(r) == was.row;
            if (!typedHere && now.cells[c][r] != was.cells[c][r])
                return "changed cell " + std::to_string(c + 1) + "," + std::to_string(r + 1) + " from \"" +
                       was.cells[c][r] + "\" to \"" + now.cells[c][r] + "\"";
        }
    return "";
}

bool scrollStep(const std::string& step, int& id) {
    std::istringstream in(step);
    std::string verb;
    return (in >> verb >> id) && (verb == "gridwheel" || verb == "gridbar");
}

}  // namespace

void scrollBefore(const std::string& step) {
    scroll().reset();
    int id = 0;
    if (front() != Front::Dialog || !scrollStep(step, id)) return;
    const win::HWND grid = win::GetDlgItem(frontDialog(), id);
    if (const tk::GridRecord* g = grid ? tk::gridRecordOfWindow(grid) : nullptr)
        scroll() = Scroll{step, grid, seen(*g)};
}

void scrollAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Scroll> s = scroll();
    scroll().reset();
    if (!s || !win::IsWindow(s->grid)) return;
    const tk::GridRecord* g = tk::gridRecordOfWindow(s->grid);
    if (!g) return;
    // Only a scroll that moved the rows in view is counted as checked.
    if (g->firstRow != s->before.firstRow) reached("checked a grid's scroll");
    if (const std::string what = whatChanged(s->before, *g); !what.empty())
        report({"scroll-keeps", "a scroll of the grid (" + s->step + ") " + what});
}

}  // namespace explorer
