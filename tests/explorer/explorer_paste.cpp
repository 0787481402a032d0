// paste-kind: a model pasted into a line (Paste Model into the open
// profile, Paste Model to All into every profile) has body properties of
// the line's kind. A model copied from a line of the other kind carries no
// property that means anything there (a density is no susceptibility): its
// bodies come with properties of 0, never with the numbers they had.
//
// paste-told: a paste of cells (Ctrl+V of lines copied in another program)
// into an editor's grid puts every piece into its cell, or says what it
// left out in one message box: a piece dropped without a word leaves the
// user believing the grid holds the pasted column, and a box per piece
// buries the one word that matters. A check-box cell shows Yes, No or
// nothing, whatever the paste held.
//
// paste-rows: each row of the clipboard goes into the grid row it stands
// at, counted from the paste's first cell, however its cells are written
// (in quotes, holding a tab or a line break, quotes doubled, no line end
// after the last row). A cell the paste reached shows its piece, or what
// it showed before when the paste told it left the piece out; a cell no
// piece reaches keeps its value. A row pasted into the row below another's
// puts every later reading beside the wrong station.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_reading_kinds.h"
#include "explorer_windows.h"
#include "shell/editing_test_support.h"
#include "platform/message_box.h"
#include "shell/shell_state.h"
#include "toolkit/dialogs/grid_clipboard.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_window.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// A line whose model carries susceptibilities, by the explorer's own table
// of data types: gravity and magnetics together are calculated, and their
// model edited, as densities.
bool magnetic(const model::ProfileLine& p) {
    if (const ReadingKind* kind = readingKindOf(p)) return kind->magnetic;
    return p.DTYPE.view().find("Mag") != std::string_view::npos;
}

struct Pasting {
    // The kind of the line the clipboard's model was last copied from.
    std::optional<bool> copiedMagnetic;
    // A paste under way: the command, and every model before it (the
    // database's, then the working profile's).
    std::string command;
    std::vector<model::PolygonModel> before;
};

Pasting& pasting() {
    static Pasting p;
    return p;
}

// Every profile the paste may go into: the slots, then the working one.
std::vector<const model::ProfileLine*> profilesNow() {
    std::vector<const model::ProfileLine*> out;
    const model::ProfileDatabase& db = shell::database();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i)
        out.push_back(&db.profile(i));
    if (shell::currentProfile() > 0) out.push_back(&shell::workingProfile());
    return out;
}

std::string nameOf(std::size_t i, std::size_t count) {
    return i + 1 == count && shell::currentProfile() > 0 ? std::string("the working profile")
                                                           : "profile " + std::to_string(i + 1);
}

void checkPasted(const Pasting& p, const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::vector<const model::ProfileLine*> now = profilesNow();
    if (now.size() != p.before.size()) return;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const model::PolygonModel& m = now[i]->MODEL;
        if (m == p.before[i] || magnetic(*now[i]) == *p.copiedMagnetic) continue;
        reached("checked a model pasted into a line of the other kind");
        for (int b = 1; b <= m.NBOD && m.DENS.has(b); ++b)
            if (m.DENS(b) != 0.0f) {
                report({"paste-kind", p.command + " gave body " + std::to_string(b) + " of " +
                                          nameOf(i, now.size()) + ", a " +
                                          (magnetic(*now[i]) ? "magnetic" : "gravity") +
                                          " line, the property " + std::to_string(m.DENS(b)) +
                                          " of a model copied from a " +
                                          (*p.copiedMagnetic ? "magnetic" : "gravity") + " line"});
                return;
            }
    }
}

// A paste of cells into a grid under way: where it goes, what the
// clipboard held and the grid before it, and the boxes shown before it.
struct GridPaste {
    win::HWND dialog = nullptr;
    int grid = 0;
    int firstColumn = 0, firstRow = 0;
    std::vector<std::vector<std::string>> pieces;
    std::vector<tk::GridColumnRecord> before;
    std::size_t boxes = 0;
};

std::optional<GridPaste>& gridPaste() {
    static std::optional<GridPaste> p;
    return p;
}

// The boxes of the grid that tell what a paste did not put into its cells.
bool toldByPaste(const std::string& caption) {
    return caption == "Not All Data Pasted" || caption == "Nothing Pasted";
}

bool beginsNoCase(const std::string& whole, const std::string& start) {
    return whole.size() >= start.size() &&
           std::equal(start.begin(), start.end(), whole.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && beginsNoCase(a, b);
}

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Whether a cell of the grid now shows the value of the pasted piece.
bool landed(const tk::GridColumnRecord& c, int row, const std::string& piece) {
    const auto r = static_cast<std::size_t>(row);
    switch (c.kind) {
        case tk::KindText:
            return r < c.texts.size() && c.texts[r] == piece.substr(0, static_cast<std::size_t>(c.textLength));
        case tk::KindCheckBox: {
            // A copy writes Yes and No; a spreadsheet's 1 and 0, True and
            // False (or their first letters) mean the same.
            const std::string mark = trimmed(piece);
            if (r >= c.integers.size()) return false;
            const auto oneOf = [&](std::initializer_list<const char*> words) {
                return std::any_of(words.begin(), words.end(), [&](const char* w) { return sameNoCase(mark, w); });
            };
            if (oneOf({"Yes", "Y", "True", "1"})) return c.integers[r] == 1;
            return (mark.empty() || oneOf({"No", "N", "False", "0"})) && c.integers[r] == 0;
        }
        case tk::KindMenu: {
            const int option = r < c.integers.size() ? c.integers[r] : -1;
            return !piece.empty() && option >= 0 && option < static_cast<int>(c.settings.options.size()) &&
                   beginsNoCase(c.settings.options[static_cast<std::size_t>(option)], piece);
        }
        case tk::KindReal:
        case tk::KindDouble:
        case tk::KindInteger: {
            // A number written with a Fortran exponent (1.5D3) is a number.
            std::string text = piece;
            std::replace_if(text.begin(), text.end(), [](char ch) { return ch == 'D' || ch == 'd'; }, 'E');
            const NumberKind kind = c.kind == tk::KindReal     ? NumberKind::Real
                                    : c.kind == tk::KindDouble ? NumberKind::Double
                                                               : NumberKind::Integer;
            const Reading read = readStrictly(text, kind);
            if (read.kind == Reading::Blank) return !holdsNumber(c, row);
            if (read.kind != Reading::Number || !holdsNumber(c, row)) return false;
            return c.kind == tk::KindReal ? static_cast<float>(cellNumber(c, row)) == static_cast<float>(read.value)
                                          : cellNumber(c, row) == read.value;
        }
        default:
            return true;
    }
}

// A check-box cell the paste changed to other than Yes or No.
std::optional<Failure> markNeitherYesNorNo(const GridPaste& p, const tk::GridRecord& g, const std::string& where) {
    for (std::size_t col = 0; col < g.columns.size(); ++col) {
        const tk::GridColumnRecord& c = g.columns[col];
        if (c.kind != tk::KindCheckBox) continue;
        for (int r = 0; r < g.rowCount && r < static_cast<int>(c.integers.size()); ++r) {
            const int mark = c.integers[static_cast<std::size_t>(r)];
            if (mark == 0 || mark == 1 || cellText(p.before[col], r) == cellText(c, r)) continue;
            return Failure{"paste-told", where + " left the check-box cell " + std::to_string(col + 1) + "," +
                                             std::to_string(r + 1) + " holding " + std::to_string(mark) +
                                             ", neither Yes nor No"};
        }
    }
    return std::nullopt;
}

// The first piece of the paste that is not in its cell.
std::optional<Failure> pieceLeftOut(const GridPaste& p, const tk::GridRecord& g, const std::string& where) {
    for (std::size_t k = 0; k < p.pieces.size(); ++k)
        for (std::size_t j = 0; j < p.pieces[k].size(); ++j) {
            const int col = p.firstColumn + static_cast<int>(j), row = p.firstRow + static_cast<int>(k);
            const std::string& piece = p.pieces[k][j];
            const bool inside = row < g.rowCount && col < static_cast<int>(g.columns.size());
            if (inside && landed(g.columns[static_cast<std::size_t>(col)], row, piece)) continue;
            const std::string cell =
                inside ? "cell " + std::to_string(col + 1) + "," + std::to_string(row + 1) + " (it shows \"" +
                             cellText(g.columns[static_cast<std::size_t>(col)], row) + "\")"
                       : std::string("the grid");
            return Failure{"paste-told", where + " left \"" + piece + "\" of line " + std::to_string(k + 1) +
                                             " out of " + cell + " without a word"};
        }
    return std::nullopt;
}

// The first cell that holds other than the piece the clipboard holds for
// it: a piece told left out leaves its cell as it was, and a cell no piece
// reaches is left as it was.
std::optional<Failure> pieceInAnotherRow(const GridPaste& p, const tk::GridRecord& g, const std::string& where) {
    const std::vector<tk::GridColumnRecord> now = heldColumns(g);
    for (std::size_t col = 0; col < now.size() && col < p.before.size(); ++col)
        for (int row = 0; row < g.rowCount; ++row) {
            const std::string was = cellText(p.before[col], row), is = cellText(now[col], row);
            const int k = row - p.firstRow, j = static_cast<int>(col) - p.firstColumn;
            const bool reached = k >= 0 && k < static_cast<int>(p.pieces.size()) && j >= 0 &&
                                 j < static_cast<int>(p.pieces[static_cast<std::size_t>(k)].size());
            const std::string cell = "cell " + std::to_string(col + 1) + "," + std::to_string(row + 1);
            if (!reached) {
                if (was != is)
                    return Failure{"paste-rows", where + " changed " + cell + ", which no piece of the clipboard " +
                                                     "reaches, from \"" + was + "\" to \"" + is + "\""};
                continue;
            }
            const std::string& piece = p.pieces[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            if (was != is && !landed(now[col], row, piece))
                return Failure{"paste-rows", where + " put \"" + is + "\" in " + cell + ", where line " +
                                                 std::to_string(k + 1) + " of the clipboard holds \"" + piece + "\""};
        }
    return std::nullopt;
}

// What a paste did, judged once its grid's dialog is in front again.
void checkGridPaste(const GridPaste& p, const Report& report, const std::function<void(const std::string&)>& reached) {
    const auto& boxes = win::testing::messageBoxes();
    int told = 0;
    for (std::size_t k = p.boxes; k < boxes.size(); ++k) told += toldByPaste(boxes[k].caption) ? 1 : 0;
    const std::string where = "a paste of " + std::to_string(p.pieces.size()) + " lines into grid " +
                              std::to_string(p.grid);
    if (told > 1) {
        report({"paste-told", where + " told what it left out in " + std::to_string(told) + " boxes"});
        return;
    }
    const win::HWND window = win::GetDlgItem(p.dialog, p.grid);
    const tk::GridRecord* g = window ? tk::gridRecordOfWindow(window) : nullptr;
    if (!g || g->columns.size() != p.before.size()) return;
    reached("checked a paste into a grid");
    if (const auto f = markNeitherYesNorNo(p, *g, where)) report(*f);
    else if (const auto left = told == 0 ? pieceLeftOut(p, *g, where) : std::nullopt) report(*left);
    else if (const auto moved = pieceInAnotherRow(p, *g, where)) report(*moved);
}

// Paste from a grid's pop-up menu (a right click on a cell), whose cell
// commands hold Select All beside it.
bool popupPaste(const std::string& step) {
    int i = -1;
    if (front() != Front::Menu || std::sscanf(step.c_str(), "item %d", &i) != 1) return false;
    const std::vector<std::string> labels = openMenuLabels();
    return openMenuItemLabel(i) == "Paste" && !openMenuItemGreyed(i) &&
           std::find(labels.begin(), labels.end(), "Select All") != labels.end();
}

void gridPasteBefore(const std::string& step) {
    if (!popupPaste(step) && (front() != Front::Dialog || step != "ctrl " + std::to_string('V'))) return;
    GridPaste p;
    p.dialog = frontDialog();
    const tk::GridRecord* g = gridOfFocus(p.dialog, p.grid);
    // Ctrl+V pastes cells only with lines or cells on the clipboard, or a
    // block lit; else the cell being typed takes the text.
    if (!g || !tk::GridPasteFillsCells(*g)) return;
    int lastColumn = 0, lastRow = 0;
    tk::gridCommandBlock(*g, p.firstColumn, p.firstRow, lastColumn, lastRow);
    p.pieces = clipboardRows();
    p.before = heldColumns(*g);
    p.boxes = win::testing::messageBoxes().size();
    gridPaste() = std::move(p);
}

void gridPasteAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    std::optional<GridPaste>& p = gridPaste();
    if (!p) return;
    if (!win::IsWindow(p->dialog)) {
        p.reset();
        return;
    }
    // The paste is done once its boxes are answered and its dialog is in front again.
    if (frontDialog() != p->dialog) return;
    const GridPaste done = std::move(*p);
    p.reset();
    checkGridPaste(done, report, reached);
}

}  // namespace

bool modelPasteUnderWay() {
    return !pasting().command.empty();
}

void pasteBefore(const std::string& step) {
    gridPasteBefore(step);
    Pasting& p = pasting();
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    const std::string label = openMenuItemLabel(i);
    if (label == "Copy Model" && shell::currentProfile() > 0) p.copiedMagnetic = magnetic(shell::workingProfile());
    if (label == "Paste Model" || label == "Paste Model to All") {
        p.command = label;
        p.before.clear();
        for (const model::ProfileLine* l : profilesNow())
            p.before.push_back(l->MODEL);
    }
}

void pasteAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    gridPasteAfter(report, reached);
    Pasting& p = pasting();
    // The command is done once nothing it opened (its question, its word
    // on what it could not carry) is left in front.
    if (p.command.empty() || front() != Front::Views) return;
    if (p.copiedMagnetic) checkPasted(p, report, reached);
    p.command.clear();
    p.before.clear();
}

}  // namespace explorer
