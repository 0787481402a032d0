// refusal-still: a step taken while a number field of the dialog in front
// holds typing that is no number (it has the focus, and its text has no
// digit at all, which no reading of a number takes) is spent on saying why.
// Its only trace is the message: the dialog stays, every field, choice,
// mark and cell shows what it showed, the typing among them, each grid's
// current cell, lit block and first row in view are where they were, and
// no pop-up menu is open. The user's ways back (Cancel, Escape, the close
// box) and steps that type or paste are not judged: they are meant to
// change something.

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "explorer.h"
#include "explorer_windows.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct Refusing {
    std::string step;
    win::HWND dialog = nullptr, field = nullptr;
    Shown shown;
    std::string grids;
};

std::optional<Refusing>& refusing() {
    static std::optional<Refusing> r;
    return r;
}

// Where each grid of the dialog stands: its current cell, its lit block and
// its first row in view.
std::string gridsIn(win::HWND dialog) {
    std::ostringstream out;
    for (win::HWND c : controlsOf(dialog))
        if (const tk::GridRecord* g = tk::gridRecordOfWindow(c))
            out << win::GetDlgCtrlID(c) << ": current " << g->currentColumn + 1 << "," << g->currentRow + 1
                << " lit " << g->selFirstColumn + 1 << "," << g->selFirstRow + 1 << ".." << g->selLastColumn + 1
                << "," << g->selLastRow + 1 << " first row " << g->firstRow + 1 << "; ";
    return out.str();
}

// Typing no reading takes for a number: something, and no digit in it.
bool noNumber(const std::string& text) {
    const bool digit = std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const bool something = std::any_of(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return something && !digit;
}

// Whether the step is one that leaves the field for something else of the
// dialog: a press on another control (a cell, a header, a list, an arrow,
// the wheel or a scroll bar of a grid), Tab, Shift+Tab or Enter.
bool leavesFor(const std::string& step, int field) {
    std::istringstream in(step);
    std::string verb;
    int id = 0;
    in >> verb >> id;
    static const std::set<std::string> presses = {"at", "rclick", "combo", "choose", "spin", "header", "gridwheel", "gridbar"};
    if (presses.count(verb)) return id != field && id != win::IDCANCEL;
    return (verb == "key" && (id == win::VK_TAB || id == win::VK_RETURN)) || (verb == "shift" && id == win::VK_TAB);
}

}  // namespace

void refusingBefore(const std::string& step) {
    refusing().reset();
    if (front() != Front::Dialog) return;
    const win::HWND dialog = frontDialog();
    const win::HWND field = win::GetFocus();
    if (!dialog || isMessageBox(dialog) || !field || !win::IsChild(dialog, field) || !tk::isNumericField(field)) return;
    if (!noNumber(win::robot::windowText(field))) return;
    // A cell's editor is the grid's own window: a press on the grid is a
    // press beside it, on another cell.
    const tk::GridRecord* g = tk::gridOfEditor(field);
    if (!leavesFor(step, g ? -1 : win::GetDlgCtrlID(field))) return;
    refusing() = Refusing{step, dialog, field, shownIn(dialog), gridsIn(dialog)};
}

void refusingAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Refusing> r = std::exchange(refusing(), std::nullopt);
    if (!r) return;
    const std::string where = "a step (" + r->step + ") while field " + std::to_string(win::GetDlgCtrlID(r->field)) +
                              " refused its typing";
    if (!win::IsWindow(r->dialog)) {
        report({"refusal-still", where + " closed its dialog"});
        return;
    }
    const std::string title = " of \"" + win::robot::windowText(r->dialog) + "\"";
    if (!win::robot::openPopupMenus().empty()) {
        report({"refusal-still", where + title + " opened a pop-up menu"});
        return;
    }
    if (const std::string changed = shownChange(r->shown, shownIn(r->dialog)); !changed.empty()) {
        report({"refusal-still", where + title + " changed what the dialog shows: " + changed});
        return;
    }
    if (const std::string grids = gridsIn(r->dialog); grids != r->grids) {
        report({"refusal-still", where + title + " moved a grid: " + r->grids + "-> " + grids});
        return;
    }
    reached("checked a step while a field refused changed nothing");
}

}  // namespace explorer
