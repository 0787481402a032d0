// paste-lines: lines a CSV file holds, copied and pasted by Ctrl+V into an
// editor's grid, put each of their values into its own cell as the journey
// wrote it, or leave the cells as they were with a word; never another
// number. The lines hold values the journey chose, written as other
// programs write them: cells between commas, semicolons or tabs, decimals
// after a point or a comma (a cell holding a comma between commas quoted).
// A line read as one cell with a decimal comma ("512000,7100000" as
// 512000.71) leaves the next column as it was and the first a number no
// one wrote.
//
// The step replays from its line alone: `pastelines GRID SEED`, the
// lines drawn from SEED by the journey's own writer, pasted from the first
// cell in view of the first run of number columns that takes them, and
// judged by its own reading of the cells.

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_seeded_draw.h"
#include "explorer_windows.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/window/input_queue.h"
#include "shell/dialog_test_support.h"
#include "support/clipboard_text.h"
#include "toolkit/dialogs/grid_clipboard.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"

namespace explorer {

namespace {

// The lines pasted, the values they hold and where they go.
struct PastedLines {
    std::string step, text;
    win::HWND dialog = nullptr;
    int grid = 0;
    int firstColumn = 0, firstRow = 0;           // the paste's first cell, from 0
    std::vector<std::vector<double>> values;     // by line, then by cell
    std::vector<tk::GridColumnRecord> before;
    std::size_t boxes = 0;
    bool played = false;
};

std::optional<PastedLines>& pending() {
    static std::optional<PastedLines> p;
    return p;
}

bool numberColumn(const tk::GridColumnRecord& c, int row) {
    const bool locked = row < static_cast<int>(c.flags.size()) &&
                        (c.flags[static_cast<std::size_t>(row)] & tk::CellLocked);
    return (c.kind == tk::KindReal || c.kind == tk::KindDouble) && !c.settings.readOnly && !locked &&
           c.width > 0;
}

// The whole part a column takes: within its range where it has one.
std::optional<std::pair<long long, long long>> wholeParts(const tk::GridColumnSettings& s) {
    long long lo = -99999, hi = 99999;
    if (s.minimum <= s.maximum) {
        lo = std::max(lo, static_cast<long long>(std::ceil(s.minimum)));
        hi = std::min(hi, static_cast<long long>(std::floor(s.maximum)) - 1);
    }
    if (lo > hi) return std::nullopt;
    return std::make_pair(lo, hi);
}

// A value of a column and its text, as the seed draws them: one, two or
// four decimals (three could be thousands), after MARK.
std::pair<double, std::string> drawnValue(std::uint64_t& st, long long lo, long long hi, char mark) {
    const long long whole = lo + static_cast<long long>(seededDraw(st, static_cast<std::uint64_t>(hi - lo + 1)));
    static const int kDecimals[] = {1, 2, 4};
    const int decimals = kDecimals[seededDraw(st, 3)];
    long long scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const long long fraction = static_cast<long long>(seededDraw(st, static_cast<std::uint64_t>(scale)));
    std::string frac = std::to_string(fraction);
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    const bool negative = whole < 0;
    const double magnitude = static_cast<double>(std::llabs(whole)) +
                             static_cast<double>(fraction) / static_cast<double>(scale);
    return {negative ? -magnitude : magnitude,
            (negative ? "-" : "") + std::to_string(std::llabs(whole)) + mark + frac};
}

// The first run of COLUMNS number columns in view from which the lines go
// in; nothing when the grid has none.
std::optional<int> firstRun(const tk::GridRecord& g, int columns, int row) {
    for (int c = g.firstColumn; c + columns <= static_cast<int>(g.columns.size()); ++c) {
        bool all = true;
        for (int k = c; k < c + columns && all; ++k)
            all = numberColumn(g.columns[static_cast<std::size_t>(k)], row);
        if (all) return c;
    }
    return std::nullopt;
}

// The lines of the step's seed for GRID, and where they go.
PastedLines drawn(std::uint64_t seed, const tk::GridRecord& g) {
    std::uint64_t st = seed ^ 0x9E3779B97F4A7C15ULL;
    PastedLines p;
    const int lines = 2 + static_cast<int>(seededDraw(st, 2)), columns = 2 + static_cast<int>(seededDraw(st, 2));
    static const char kSeparators[] = {',', ';', '\t'};
    const char separator = kSeparators[seededDraw(st, 3)];
    const char mark = seededDraw(st, 2) == 0 ? '.' : ',';
    p.firstRow = g.firstRow;
    const std::optional<int> first = firstRun(g, columns, p.firstRow);
    if (!first) throw std::runtime_error("no number columns");
    p.firstColumn = *first;
    for (int line = 0; line < lines; ++line) {
        p.values.emplace_back();
        for (int j = 0; j < columns; ++j) {
            const auto parts = wholeParts(g.columns[static_cast<std::size_t>(p.firstColumn + j)].settings);
            if (!parts) throw std::runtime_error("no room for a value");
            auto [value, text] = drawnValue(st, parts->first, parts->second, mark);
            if (separator == ',' && mark == ',') text = "\"" + text + "\"";
            if (j > 0) p.text += separator;
            p.text += text;
            p.values.back().push_back(value);
        }
        p.text += "\r\n";
    }
    return p;
}

win::HWND need(win::HWND h) {
    if (!h) throw std::runtime_error("gone");
    return h;
}

void keys(std::initializer_list<int> vks) {
    for (int k : vks) win::injectKey(k, true);
    for (auto it = std::rbegin(vks); it != std::rend(vks); ++it) win::injectKey(*it, false);
}

tk::GridRecord& gridInFront(int id) {
    tk::GridRecord* g = tk::gridRecordOfWindow(need(win::GetDlgItem(need(frontDialog()), id)));
    if (!g) throw std::runtime_error("no grid");
    return *g;
}

bool holds(const tk::GridColumnRecord& c, int row, double value) {
    if (!holdsNumber(c, row)) return false;
    const double held = cellNumber(c, row);
    return c.kind == tk::KindReal ? static_cast<float>(held) == static_cast<float>(value)
                                  : std::abs(held - value) <= 1e-9 * std::max(1.0, std::abs(value));
}

// The first cell of the paste that holds neither its value nor, where the
// paste was told, what it held before.
std::optional<std::string> misread(const PastedLines& p, const tk::GridRecord& g, bool told) {
    for (std::size_t k = 0; k < p.values.size(); ++k)
        for (std::size_t j = 0; j < p.values[k].size(); ++j) {
            const int col = p.firstColumn + static_cast<int>(j), row = p.firstRow + static_cast<int>(k);
            if (row >= g.rowCount || col >= static_cast<int>(g.columns.size())) continue;
            const tk::GridColumnRecord& c = g.columns[static_cast<std::size_t>(col)];
            const double value = p.values[k][j];
            if (holds(c, row, value)) continue;
            const std::string was = cellText(p.before[static_cast<std::size_t>(col)], row), is = cellText(c, row);
            if (told && was == is) continue;
            std::ostringstream why;
            why.precision(10);
            why << "cell " << col + 1 << "," << row + 1 << " shows \"" << is << "\" where line " << k + 1
                << " holds " << value;
            if (was == is) why << " (the cell left as it was without a word)";
            return why.str();
        }
    return std::nullopt;
}

}  // namespace

std::string pastedLinesStep(std::mt19937_64& rng, const std::string& grid) {
    return "pastelines " + grid + " " + std::to_string(rng() % 1000000);
}

std::vector<std::function<void()>> pastedLinesActions(const std::string& step) {
    std::vector<std::function<void()>> out;
    out.emplace_back([step] {
        std::istringstream in(step);
        std::string verb;
        std::uint64_t seed = 0;
        int grid = 0;
        in >> verb >> grid >> seed;
        PastedLines p = drawn(seed, gridInFront(grid));
        p.step = step;
        p.grid = grid;
        p.dialog = frontDialog();
        test_support::setClipboard(p.text);
        const win::POINT at =
            shell::test::gridCell(p.dialog, grid, p.firstColumn + 1, p.firstRow + 1);
        win::injectMouseMove(at.x, at.y);
        win::injectMouseButton(at.x, at.y, 0, true);
        pending() = std::move(p);
    });
    out.emplace_back([] {
        const PastedLines& p = *pending();
        const win::POINT at = shell::test::gridCell(need(frontDialog()), p.grid, p.firstColumn + 1, p.firstRow + 1);
        win::injectMouseButton(at.x, at.y, 0, false);
    });
    // What the grid holds once the click is taken, the paste's keys next:
    // the paste goes in from the cell clicked, or the step is not played.
    out.emplace_back([] {
        PastedLines& p = *pending();
        const tk::GridRecord& g = gridInFront(p.grid);
        int column = 0, row = 0, lastColumn = 0, lastRow = 0;
        tk::gridCommandBlock(g, column, row, lastColumn, lastRow);
        if (column != p.firstColumn || row != p.firstRow || !tk::GridPasteFillsCells(g)) {
            pending().reset();
            throw std::runtime_error("the paste goes in elsewhere");
        }
        p.before = heldColumns(g);
        p.boxes = win::testing::messageBoxes().size();
        keys({win::VK_CONTROL, 'V'});
    });
    out.emplace_back([] {
        if (pending()) pending()->played = true;
    });
    return out;
}

void plantLinesAsOneCell() {
    const PastedLines& p = *pending();
    tk::GridRecord& g = gridInFront(p.grid);
    for (std::size_t k = 0; k < p.values.size(); ++k) {
        tk::GridColumnRecord& c = g.columns[static_cast<std::size_t>(p.firstColumn)];
        const auto row = static_cast<std::size_t>(p.firstRow) + k;
        if (row >= c.flags.size()) break;
        // "a,b" read as one number with a decimal comma.
        std::ostringstream joined;
        joined.precision(17);
        joined << std::trunc(p.values[k][0]) << "." << std::llabs(static_cast<long long>(p.values[k][1]));
        const double v = std::stod(joined.str());
        if (c.kind == tk::KindReal) c.reals[row] = static_cast<float>(v);
        else c.doubles[row] = v;
        c.flags[row] |= tk::CellHasValue;
        const auto next = static_cast<std::size_t>(p.firstColumn) + 1;
        g.columns[next].flags[row] = p.before[next].flags[row];
        g.columns[next].reals = p.before[next].reals;
        g.columns[next].doubles = p.before[next].doubles;
    }
}

void pastedLinesAfter(const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached) {
    std::optional<PastedLines>& pasted = pending();
    if (!pasted || !pasted->played) return;
    if (!win::IsWindow(pasted->dialog)) {
        pasted.reset();
        return;
    }
    // Judged once the paste's box, if any, is answered and its dialog is in front again.
    if (frontDialog() != pasted->dialog) return;
    const PastedLines p = std::move(*pasted);
    pasted.reset();
    const win::HWND window = win::GetDlgItem(p.dialog, p.grid);
    const tk::GridRecord* g = window ? tk::gridRecordOfWindow(window) : nullptr;
    if (!g || g->columns.size() != p.before.size()) return;
    const bool told = win::testing::messageBoxes().size() > p.boxes;
    reached("checked lines pasted into a grid");
    if (const std::optional<std::string> why = misread(p, *g, told)) {
        std::string lines = p.text;
        for (std::size_t at = 0; (at = lines.find("\r\n", at)) != std::string::npos;) lines.replace(at, 2, " / ");
        report({"paste-lines", "lines \"" + lines + "\" pasted into grid " + std::to_string(p.grid) + " (" +
                                   p.step + "): " + *why});
        return;
    }
    reached(told ? "lines pasted into a grid told" : "lines pasted into a grid read as written");
}

}  // namespace explorer
