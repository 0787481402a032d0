// What must hold of the dialogs a journey opens and closes, of what is typed
// into them and of the boxes a command shows:
//
// - ok-unchanged: a dialog or editor that shows what the profile or the
//   database holds, opened and OK'd with nothing changed in it (or a field
//   typed and typed back), leaves what a save would write as it was;
// - changed-back: such a dialog OK'd with a change and opened again at
//   once, set back to what it first showed and OK'd, leaves what a save
//   would write as it was before the change (unless the user was asked,
//   or a field typed back showed fewer digits than it held: its old text
//   then gives the number the text says); a number typed near the one
//   shown is a change until typed back, and a control greyed when first
//   shown or at the OK that sets back is no change taken back;
// - shown-kept: such a dialog opened again at once after its OK shows what
//   it showed when OK took it (a Cancel between changes nothing; another
//   OK between may);
// - typed-value: a number typed into a number field or cell is kept as the
//   number typed, or refused aloud (a message box, or the cell or dialog
//   keeps the typing); text that is no number, or a number the field
//   cannot hold, is never taken silently as some other number;
// - lit-column: Add To, Multiply By and a paste on a column lit by a click
//   on its header act on the whole column from its first row, whatever row
//   is in view, and on nothing else;
// - message-flood: a single command shows at most a few message boxes (a
//   box per item, where one message with a count belongs, is a finding),
//   and never the same message twice in a row (one run of Check Model
//   opening its finding twice);
// - cancel-restores: a dialog of OK and Cancel left by Cancel, Escape or
//   its close box leaves what a save would write as it was when it opened
//   (or at its last Apply), whatever its push buttons did;
// - one-value: an editor shows each value it shares with another as the
//   profile holds it (explorer_shared.cpp), and an editor OK'd with nothing
//   changed does not refuse what it showed.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "explorer.h"
#include "shell/resources/resource_ids.h"
#include "explorer_windows.h"
#include "files/unsaved_changes.h"
#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/window/clipboard_api.h"
#include "shell/editing_test_support.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "views/profile_scaling.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// ---------------------------------------------------------------------------
// What a save would write: every profile of the database, the working
// profile and the map's axes, compared as the database file holds them.

struct PartOf {
    const char* name;
    void (*take)(model::ProfileLine& to, const model::ProfileLine& from);
};

const PartOf kParts[] = {
    {"head", [](model::ProfileLine& t, const model::ProfileLine& f) {
         static_cast<model::ProfileHeader&>(t) = f;
     }},
    {"graphs", [](model::ProfileLine& t, const model::ProfileLine& f) { t.AXES = f.AXES; }},
    {"labels", [](model::ProfileLine& t, const model::ProfileLine& f) { t.LABELS = f.LABELS; }},
    {"eastings", [](model::ProfileLine& t, const model::ProfileLine& f) { t.EAST = f.EAST; }},
    {"northings", [](model::ProfileLine& t, const model::ProfileLine& f) { t.NORT = f.NORT; }},
    {"distances", [](model::ProfileLine& t, const model::ProfileLine& f) { t.STAT = f.STAT; }},
    {"elevations", [](model::ProfileLine& t, const model::ProfileLine& f) { t.ELEV = f.ELEV; }},
    {"data", [](model::ProfileLine& t, const model::ProfileLine& f) { t.DAT = f.DAT; }},
    {"masks", [](model::ProfileLine& t, const model::ProfileLine& f) { t.MASK = f.MASK; }},
    {"synthetics", [](model::ProfileLine& t, const model::ProfileLine& f) { t.SYN = f.SYN; }},
    {"regional", [](model::ProfileLine& t, const model::ProfileLine& f) { t.REG = f.REG; }},
    {"synthetics' record",
     [](model::ProfileLine& t, const model::ProfileLine& f) { t.syntheticsRecord = f.syntheticsRecord; }},
    {"model", [](model::ProfileLine& t, const model::ProfileLine& f) { t.MODEL = f.MODEL; }},
};

std::string number(double v) {
    std::ostringstream out;
    out.precision(7);
    out << v;
    return out.str();
}

// The first entry in which two arrays differ, as "NAME(k) a -> b".
template <class A>
std::string firstDifference(const char* name, const A& before, const A& after) {
    const auto& a = before.values();
    const auto& b = after.values();
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
        if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
        return std::string(name) + "(" + std::to_string(k + 1) + ") " +
               (k < a.size() ? number(static_cast<double>(a[k])) : "none") + " -> " +
               (k < b.size() ? number(static_cast<double>(b[k])) : "none");
    }
    return "";
}

// The words of the head and the model that tell a difference best.
std::string detailOf(const model::ProfileLine& a, const model::ProfileLine& b) {
    std::vector<std::string> out;
    const std::pair<const char*, double> head[][2] = {
        {{"IELEV", a.IELEV}, {"", b.IELEV}},   {{"SENSHT", a.SENSHT}, {"", b.SENSHT}},
        {{"NSTA", a.NSTA}, {"", b.NSTA}},      {{"NREG", a.NREG}, {"", b.NREG}},
        {{"FIELD", a.FIELD}, {"", b.FIELD}},   {{"FINCL", a.FINCL}, {"", b.FINCL}},
        {{"FDECL", a.FDECL}, {"", b.FDECL}},   {{"RMSERR", a.RMSERR}, {"", b.RMSERR}},
        {{"LMASKU", a.LMASKU}, {"", b.LMASKU}}, {{"NBOD", a.MODEL.NBOD}, {"", b.MODEL.NBOD}},
        {{"NTOPO", a.MODEL.NTOPO}, {"", b.MODEL.NTOPO}}};
    for (const auto& h : head)
        if (h[0].second != h[1].second)
            out.push_back(std::string(h[0].first) + " " + number(h[0].second) + " -> " +
                          number(h[1].second));
    for (const std::string& d :
         {firstDifference("ELEV", a.ELEV, b.ELEV), firstDifference("STAT", a.STAT, b.STAT),
          firstDifference("DAT", a.DAT, b.DAT), firstDifference("MASK", a.MASK, b.MASK),
          firstDifference("SYN", a.SYN, b.SYN),
          firstDifference("REG", a.REG, b.REG), firstDifference("DENS", a.MODEL.DENS, b.MODEL.DENS),
          firstDifference("XVRT", a.MODEL.XVRT, b.MODEL.XVRT),
          firstDifference("ZVRT", a.MODEL.ZVRT, b.MODEL.ZVRT),
          firstDifference("XTOPO", a.MODEL.XTOPO, b.MODEL.XTOPO),
          firstDifference("ZTOPO", a.MODEL.ZTOPO, b.MODEL.ZTOPO),
          firstDifference("IPOINT", a.MODEL.IPOINT, b.MODEL.IPOINT),
          firstDifference("LXFIX", a.MODEL.LXFIX, b.MODEL.LXFIX),
          firstDifference("LZFIX", a.MODEL.LZFIX, b.MODEL.LZFIX),
          firstDifference("LVFIX", a.MODEL.LVFIX, b.MODEL.LVFIX),
          firstDifference("XTENT1", a.MODEL.XTENT1, b.MODEL.XTENT1),
          firstDifference("XTENT2", a.MODEL.XTENT2, b.MODEL.XTENT2),
          firstDifference("REMS", a.MODEL.REMS, b.MODEL.REMS),
          firstDifference("DIPS", a.MODEL.DIPS, b.MODEL.DIPS),
          firstDifference("DECS", a.MODEL.DECS, b.MODEL.DECS)})
        if (!d.empty()) out.push_back(d);
    std::string text;
    for (const std::string& s : out)
        text += (text.empty() ? "" : ", ") + s;
    return text;
}

// "" when a save would write the two alike; else what differs.
std::string profileDifference(const model::ProfileLine& before, const model::ProfileLine& after) {
    if (before == after || !files::profileDiffers(before, after)) return "";
    std::string parts;
    for (const PartOf& p : kParts) {
        model::ProfileLine t = after;
        p.take(t, before);
        if (files::profileDiffers(t, after)) parts += std::string(parts.empty() ? "" : ", ") + p.name;
    }
    const std::string detail = detailOf(before, after);
    return "its " + parts + (detail.empty() ? "" : " (" + detail + ")");
}

}  // namespace

std::string savedProfileDifference(const model::ProfileLine& before, const model::ProfileLine& after) {
    return profileDifference(before, after);
}

SavedForm savedFormNow() {
    SavedForm s;
    const model::ProfileDatabase& db = shell::database();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i) {
        s.profiles.push_back(db.profile(i));
        s.names.push_back(db.name(i).str());
    }
    s.current = shell::currentProfile();
    if (s.current > 0) s.working = shell::workingProfile();
    s.mapAxis = util::chosenPart(shell::mainLoop().MapAxis);
    return s;
}

std::string savedFormDifference(const SavedForm& a, const SavedForm& b) {
    if (a.profiles.size() != b.profiles.size())
        return "the database went from " + std::to_string(a.profiles.size()) + " to " +
               std::to_string(b.profiles.size()) + " profiles";
    for (std::size_t i = 0; i < a.profiles.size(); ++i) {
        if (a.names[i] != b.names[i])
            return "profile " + std::to_string(i + 1) + " was renamed \"" + a.names[i] + "\" -> \"" +
                   b.names[i] + "\"";
        if (const std::string d = profileDifference(a.profiles[i], b.profiles[i]); !d.empty())
            return "profile " + std::to_string(i + 1) + " changed: " + d;
    }
    if (a.current != b.current)
        return "the current profile went from " + std::to_string(a.current) + " to " +
               std::to_string(b.current);
    if (a.working && b.working)
        if (const std::string d = profileDifference(*a.working, *b.working); !d.empty())
            return "the working profile changed: " + d;
    if (!(a.mapAxis == b.mapAxis)) return "the map's axes changed";
    return "";
}

namespace {

// ---------------------------------------------------------------------------
// Numbers as a user means them.

std::string trimmedText(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

}  // namespace

Reading readStrictly(const std::string& typed, NumberKind kind) {
    std::string text = trimmedText(typed);
    if (text.empty()) return {Reading::Blank, 0.0};
    // A decimal comma stands for the point, as the fields take it.
    if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ',') == 1)
        text[text.find(',')] = '.';
    static const std::regex plain(R"(^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
    if (!std::regex_match(text, plain)) return {Reading::NoNumber, 0.0};
    const double d = std::strtod(text.c_str(), nullptr);
    const bool nonZeroDigits = text.find_first_of("123456789") < text.find_first_of("eE");
    switch (kind) {
        case NumberKind::Integer:
            if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return {Reading::NotKept, d};
            return {Reading::Number, std::trunc(d)};
        case NumberKind::Real: {
            const float f = static_cast<float>(d);
            if (!std::isfinite(f) || (nonZeroDigits && f == 0.0f)) return {Reading::NotKept, d};
            return {Reading::Number, static_cast<double>(f)};
        }
        case NumberKind::Double:
            if (!std::isfinite(d) || (nonZeroDigits && d == 0.0)) return {Reading::NotKept, d};
            return {Reading::Number, d};
    }
    return {Reading::NoNumber, 0.0};
}

std::optional<Failure> fieldTakenAtOk(const std::string& where, const std::string& text, NumberKind kind,
                                      std::optional<double> read) {
    const Reading r = readStrictly(text, kind);
    if (r.kind == Reading::Blank) return std::nullopt;
    if (r.kind != Reading::Number)
        return Failure{"typed-value", where + " held \"" + text + "\", " +
                                          (r.kind == Reading::NotKept ? "a number it cannot hold" : "no number") +
                                          ", and OK took it without a word" +
                                          (read ? " (as " + number(*read) + ")" : "")};
    if (!read || !(*read == r.value ||
                   (kind == NumberKind::Real && static_cast<float>(*read) == static_cast<float>(r.value))))
        return Failure{"typed-value", where + " held \"" + text + "\" and OK took it as " +
                                          (read ? number(*read) : "nothing") + " without a word"};
    return std::nullopt;
}

namespace {

const std::string& kOff = kShownOff;

}  // namespace

bool sameShown(const std::string& a, const std::string& b) {
    if (trimmedText(a) == trimmedText(b)) return true;
    // A control greyed or hidden shows nothing in force.
    if (a == kOff || b == kOff) return true;
    const Reading x = readStrictly(a, NumberKind::Double), y = readStrictly(b, NumberKind::Double);
    if (x.kind != Reading::Number || y.kind != Reading::Number) return false;
    auto decimals = [](const std::string& s) {
        const std::string t = trimmedText(s);
        if (t.find_first_of("eE") != std::string::npos) return 7;
        const std::size_t dot = t.find_first_of(".,");
        return dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
    };
    const double shown = 0.5 * std::pow(10.0, -std::min(decimals(a), decimals(b)));
    const double single = 4.0 * std::numeric_limits<float>::epsilon() *
                          std::max(std::fabs(x.value), std::fabs(y.value));
    return std::fabs(x.value - y.value) <= shown + single;
}

namespace {

// ---------------------------------------------------------------------------
// What a dialog shows: every field's text, each combo box's and list's
// choice, each check box's and radio button's mark and every cell of its
// grids, by control (hidden pages too).

bool isPushButton(win::HWND c) {
    if (classOf(c) != "Button") return false;
    const auto type = static_cast<win::DWORD>(win::GetWindowLongA(c, win::GWL_STYLE)) & win::BS_TYPEMASK;
    return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

void allDescendants(win::HWND parent, std::vector<win::HWND>& out) {
    for (win::HWND c = win::GetWindow(parent, win::GW_CHILD); c; c = win::GetWindow(c, win::GW_HWNDNEXT)) {
        out.push_back(c);
        allDescendants(c, out);
    }
}

}  // namespace

std::vector<tk::GridColumnRecord> heldColumns(const tk::GridRecord& g) {
    std::vector<tk::GridColumnRecord> columns = g.columns;
    const tk::GridCellEditor* e = g.editor.get();
    if (!e || g.currentColumn < 0 || g.currentRow < 0 || g.currentColumn >= static_cast<int>(columns.size()))
        return columns;
    tk::GridColumnRecord& c = columns[static_cast<std::size_t>(g.currentColumn)];
    const auto r = static_cast<std::size_t>(g.currentRow);
    if (r >= c.integers.size()) return columns;
    if (c.kind == tk::KindCheckBox) c.integers[r] = e->checkState();
    if (c.kind == tk::KindMenu) c.integers[r] = e->selection();
    return columns;
}

std::string cellText(const tk::GridColumnRecord& c, int row) {
    const auto r = static_cast<std::size_t>(row);
    const bool has = r < c.flags.size() && (c.flags[r] & tk::CellHasValue);
    switch (c.kind) {
        case tk::KindText:
            return r < c.texts.size() ? c.texts[r] : "";
        case tk::KindReal:
            return has && r < c.reals.size() ? number(static_cast<double>(c.reals[r])) : "";
        case tk::KindDouble:
            return has && r < c.doubles.size() ? number(c.doubles[r]) : "";
        default:
            return r < c.integers.size() && (has || c.kind == tk::KindCheckBox)
                       ? std::to_string(c.integers[r])
                       : "";
    }
}

namespace {

constexpr const char* kHeld = " cells holding a value";

// The cells of a column that hold a value, a zero among them.
int cellsHolding(const tk::GridColumnRecord& c) {
    int count = 0;
    for (const auto flags : c.flags) count += (flags & tk::CellHasValue) != 0;
    return count;
}

// Whether a cell's text shows something: blanks and a zero, however
// written ("0", "0.0000" in the cell being edited), count as nothing.
bool showsSomething(const std::string& text) {
    if (trimmedText(text).empty()) return false;
    const Reading r = readStrictly(text, NumberKind::Double);
    return r.kind != Reading::Number || r.value != 0.0;
}

// The rows of a column up to its last one holding something.
int rowsHeld(const tk::GridColumnRecord& c) {
    for (int r = static_cast<int>(c.flags.size()); r > 0; --r)
        if (showsSomething(cellText(c, r - 1))) return r;
    return 0;
}

Shown shownBy(win::HWND dialog) {
    Shown s;
    std::vector<win::HWND> all;
    allDescendants(dialog, all);
    for (win::HWND c : all) {
        const int id = win::GetDlgCtrlID(c);
        if (id <= 0 || id == 0xFFFF) continue;
        const std::string cls = classOf(c);
        const std::string key = std::to_string(id);
        if (!win::IsWindowEnabled(c) || !win::IsWindowVisible(c)) {
            s[key] = kOff;
            continue;
        }
        if (cls == "Edit" || cls == "RichEdit20A" || cls == "RICHEDIT50W" || tk::isNumericField(c)) {
            s[key] = win::robot::windowText(c);
        } else if (cls == "ComboBox") {
            s[key] = "choice " + std::to_string(win::SendMessageA(c, win::CB_GETCURSEL, 0, 0)) + " " +
                     win::robot::windowText(c);
        } else if (cls == "ListBox") {
            s[key] = "choice " + std::to_string(win::SendMessageA(c, win::LB_GETCURSEL, 0, 0));
        } else if (cls == "Button" && !isPushButton(c)) {
            s[key] = "mark " + std::to_string(win::SendMessageA(c, win::BM_GETCHECK, 0, 0));
        } else if (const tk::GridRecord* g = tk::gridRecordOfWindow(c)) {
            // The current cell shows what its editor holds, stored or not.
            std::optional<std::string> editing;
            if (g->editor && g->editor->window() && win::IsWindowVisible(g->editor->window()) &&
                g->currentColumn >= 0 && g->currentColumn < static_cast<int>(g->columns.size())) {
                const int kind = g->columns[static_cast<std::size_t>(g->currentColumn)].kind;
                editing = kind == tk::KindCheckBox ? std::to_string(g->editor->checkState())
                          : kind == tk::KindMenu   ? std::to_string(g->editor->selection())
                                                   : g->editor->text();
            }
            for (int col = 0; col < static_cast<int>(g->columns.size()); ++col) {
                const tk::GridColumnRecord& column = g->columns[static_cast<std::size_t>(col)];
                int rows = rowsHeld(column);
                const bool current = editing && col == g->currentColumn;
                // Text typed or pasted into the cell being edited holds a
                // value to come, a zero as much as another number.
                const auto row = static_cast<std::size_t>(std::max(g->currentRow, 0));
                const bool typedIn = current && !trimmedText(*editing).empty() &&
                                     !(row < column.flags.size() && (column.flags[row] & tk::CellHasValue));
                s[key + " column " + std::to_string(col + 1) + kHeld] =
                    std::to_string(cellsHolding(column) + (typedIn ? 1 : 0));
                if (current && showsSomething(*editing)) rows = std::max(rows, g->currentRow + 1);
                s[key + " column " + std::to_string(col + 1) + " rows"] = std::to_string(rows);
                for (int r = 0; r < rows; ++r)
                    s[key + " cell " + std::to_string(col + 1) + "," + std::to_string(r + 1)] =
                        current && r == g->currentRow ? *editing : cellText(column, r);
            }
        }
    }
    return s;
}

// What differs between two showings of a dialog, or "". HELD_TOO counts a
// cell that came to hold a value (a zero pasted into an empty cell) as a
// difference, though it shows as nothing does.
std::string shownDifference(const Shown& was, const Shown& is, bool heldToo = false) {
    // A cell beyond the rows a column holds shows nothing.
    for (const Shown* side : {&was, &is})
        for (const auto& [key, value] : *side) {
            if (!heldToo && key.ends_with(kHeld)) continue;
            const auto a = was.find(key), b = is.find(key);
            const std::string from = a == was.end() ? "" : a->second, to = b == is.end() ? "" : b->second;
            if (!sameShown(from, to)) return "control " + key + " \"" + from + "\" -> \"" + to + "\"";
        }
    return "";
}

// Whether every field typed into shows at OK the very text it showed first:
// a number typed to the precision the field shows (0.6858 for 0.685791) is
// a change the user made, not one taken back.
// Number fields whose text, in the field's format, does not read back as the
// number the field holds. Left alone such a field keeps its number, but once
// OK has taken another, typing its old text gives the number the text says:
// the digits the format did not show are gone with the change that was OK'd.
std::set<int> roundedFields(win::HWND dialog) {
    std::set<int> rounded;
    std::vector<win::HWND> all;
    allDescendants(dialog, all);
    for (win::HWND c : all) {
        if (!tk::isNumericField(c)) continue;
        const tk::FieldRecord* r = tk::fieldRecordOf(c);
        if (!r || !r->valueSet) continue;
        const std::optional<double> read = tk::fieldNumberOfText(win::robot::windowText(c), c);
        const bool single = tk::numberKindOf(tk::numericClassIndex(c)) == NumberKind::Real;
        const bool same = read && (single ? static_cast<float>(*read) == static_cast<float>(r->value)
                                          : *read == r->value);
        if (!same) rounded.insert(win::GetDlgCtrlID(c));
    }
    return rounded;
}

// Whether every control the first OK changed was in force when the dialog
// first showed it and is in force at the OK that sets it back. A greyed
// control's value is not in force: the program may keep what was typed
// there for when the control is in force again (a sensor height kept under
// another elevation mode), so a change that ends or is set back greyed is
// no change taken back.
bool setBackInForce(const Shown& first, const Shown& firstOk, const Shown& atOk) {
    for (const Shown* side : {&first, &firstOk})
        for (const auto& [key, value] : *side) {
            const auto a = first.find(key), b = firstOk.find(key), c = atOk.find(key);
            const std::string from = a == first.end() ? "" : a->second, to = b == firstOk.end() ? "" : b->second;
            const bool changed = (from == kOff) != (to == kOff) || !sameShown(from, to);
            if (changed && (from == kOff || (c != atOk.end() && c->second == kOff))) return false;
        }
    return true;
}

// Whether every field or cell typed into before the first OK, whose text
// then said another number than it first showed, was typed back after: a
// number typed is a change however near it shows to the old one (1E-30
// over 0.0000), and a field left alone keeps it.
bool typedChangesTypedBack(const Shown& first, const Shown& firstOk, const std::set<std::string>& typedFirst,
                           const std::set<std::string>& typedAfter) {
    for (const std::string& key : typedFirst) {
        const auto a = first.find(key), b = firstOk.find(key);
        if (a == first.end() || b == firstOk.end() || a->second == kOff || b->second == kOff) continue;
        const Reading x = readStrictly(a->second, NumberKind::Double), y = readStrictly(b->second, NumberKind::Double);
        const bool same = trimmedText(a->second) == trimmedText(b->second) ||
                          (x.kind == Reading::Number && y.kind == Reading::Number && x.value == y.value);
        if (!same && !typedAfter.contains(key)) return false;
    }
    return true;
}

bool typedBack(const Shown& first, const Shown& atOk, const std::set<std::string>& typed) {
    for (const std::string& key : typed) {
        const auto a = first.find(key), b = atOk.find(key);
        if (a == first.end() || b == atOk.end()) continue;
        if (a->second != kOff && b->second != kOff && trimmedText(a->second) != trimmedText(b->second))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Message boxes.

bool isBox(win::HWND h) {
    // A click mode's prompt looks like a box of Cancel alone, yet stands for
    // the whole mode: each click in the mode is a command of its own.
    if (!h || modeDialog(h) || !win::GetDlgItem(h, 0xFFFF) || classOf(win::GetDlgItem(h, 0xFFFF)) != "Static") return false;
    std::vector<win::HWND> all;
    allDescendants(h, all);
    for (win::HWND c : all) {
        const int id = win::GetDlgCtrlID(c);
        const std::string cls = classOf(c);
        if (cls == "Static" && (id == 0xFFFF || id == 20)) continue;
        if (cls == "Button" && id >= win::IDOK && id <= win::IDNO) continue;
        return false;
    }
    return true;
}

std::size_t boxesShown() {
    return win::testing::messageBoxes().size();
}

// The text a command's boxes told twice in a row (those shown since box
// `first`, and the one in front), if any.
std::optional<std::string> toldTwice(std::size_t first, std::size_t shown, win::HWND inFront) {
    const auto& all = win::testing::messageBoxes();
    std::vector<std::string> told;
    for (std::size_t k = first; k < shown && k < all.size(); ++k)
        told.push_back(all[k].text);
    if (inFront) told.push_back(win::robot::windowText(win::GetDlgItem(inFront, 0xFFFF)));
    for (std::size_t k = 1; k < told.size(); ++k)
        if (told[k] == told[k - 1]) return told[k];
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The dialogs of a journey.

// Dialogs that show what the profile or the database holds, and keep what
// they show on OK; the data parameters share their dialog with New Profile,
// whose OK makes a profile (and its data editor), and the body editor
// opened by New Body makes one.
bool showsWhatIsKept(const std::string& title, const std::string& opener) {
    static const std::set<std::string> editors = {
        "Gravity/Magnetics Data Entry/Edit", "Edit Body", "Edit Model Parameters",
        "Edit Background", "Edit Regional Field", "Edit Profile/Strike Geometry",
        "View Properties - Map", "View Properties", "Color Fill Properties", "Plot Colors"};
    // The body editor opened by New Body or New Layer makes a body, and the
    // data editor of a new profile (after its New Profile Parameters) makes
    // the profile: they show nothing held, only what a new one starts from.
    if (title == "Edit Body")
        return opener.find(" New Body") == std::string::npos && opener.find(" New Layer") == std::string::npos;
    if (title == "Gravity/Magnetics Data Entry/Edit" && opener.find("New Profile Parameters |") != std::string::npos &&
        opener.find("Data Parameters") == std::string::npos)
        return false;
    if (editors.count(title)) return true;
    return title == "New Profile Parameters" && opener.find("Data Parameters") != std::string::npos;
}

struct Session {
    win::HWND window = nullptr;
    std::string title, opener;
    std::shared_ptr<const SavedForm> openForm;
    Shown openShown;
    bool kept = false;    // shows what is kept (showsWhatIsKept)
    bool acted = false;   // a push button other than OK or Cancel was pressed
    // A dialog of OK and Cancel: Cancel gives back what a save would write
    // as it was when the dialog opened, or at its last Apply.
    bool okAndCancel = false;
    std::shared_ptr<const SavedForm> cancelForm;
    std::vector<std::string> pressed;  // the push buttons pressed, other than OK and Cancel
    bool cancelling = false;           // its last step was Cancel, Escape or the close box
    bool applying = false;             // its last step was Apply
    bool asked = false;   // a question was answered while it was open
    int steps = 0;        // steps taken with it in front
    std::size_t boxesAtOpen = 0;
    std::set<int> typedFields;  // number fields typed or pasted into
    // What was typed into, as its showing names it: those fields, and the
    // grid cells typed into (a number typed is no rounded showing).
    std::set<std::string> typedKeys() const {
        std::set<std::string> keys = typedCells;
        for (const int id : typedFields) keys.insert(std::to_string(id));
        return keys;
    }
    std::set<std::string> typedCells;
    std::set<int> rounded;      // number fields showing fewer digits than they hold (roundedFields)
    std::string key() const { return title + " | " + opener; }
};

// The last showing of a kept dialog that OK closed without a word.
struct Closed {
    std::shared_ptr<const SavedForm> openForm, closeForm;
    Shown openShown, closeShown;
    bool acted = false, asked = false;
    std::set<int> rounded;  // as its Session
    std::set<std::string> typed;  // its typedKeys()
    // Another dialog, or this one opened another way, was OK'd since: what
    // it took may be shown here (a setting two ways into a dialog share),
    // so this showing is no longer what is kept.
    bool overtaken = false;
};

// The form a change set back is held to: the one before the change, but
// with the data graphs it ends with where they showed no fit of what they drew
// before the change (a drag calculating as it went leaves them as they
// stood) and the fit when the setting back began and at its end. Every edit
// refits a graph that showed the fit, and the change may have hidden what
// lay beyond the graphs (synthetics no longer current are not drawn): the
// graphs then follow what is drawn again, and a view that was no fit is
// not one the setting back could know.
SavedForm heldToAfterSetBack(const SavedForm& first, const SavedForm& between, const SavedForm& last) {
    SavedForm held = first;
    if (held.working && between.working && last.working && !views::dataGraphsFitted(*first.working) &&
        views::dataGraphsFitted(*between.working) && views::dataGraphsFitted(*last.working))
        for (std::size_t panel = 0; panel < (last.working->NCOMP > 1 ? 2u : 1u); ++panel)
            held.working->AXES[panel] = last.working->AXES[panel];
    return held;
}

// A number field's text as OK found it, and what the field read of it.
struct FieldAtOk {
    int id = 0;
    std::string text;
    NumberKind kind = NumberKind::Real;
    std::optional<double> read;
};

// A command given on a grid: its dialog, what the grid held and lit.
struct GridCommand {
    win::HWND dialog = nullptr;
    int grid = 0;
    std::string what;
    std::vector<tk::GridColumnRecord> columns;
    int selFirstRow = -1, selLastRow = -1, selFirstColumn = -1, selLastColumn = -1, rowCount = 0;
    // The clipboard's rows of cells, for a paste.
    std::vector<std::vector<std::string>> pasted;
};

// The cell a `cell` step typed into.
struct TypedCell {
    win::HWND window = nullptr;  // the grid
    int grid = 0;
    int column = -1, row = -1;
    std::string before, text;
    std::string editorBefore;  // what the cell's editor showed before the typing
};

struct Watch {
    TypedCell cell;
    std::vector<Session> open;  // the dialogs on the screen, oldest first
    std::map<std::string, Closed> closed;
    std::vector<std::string> openerSteps;
    // Before the step: what it found.
    win::HWND frontBefore = nullptr;
    bool boxInFrontBefore = false;
    std::size_t boxesBefore = 0;
    bool okStep = false;
    bool okPressed = false;  // the OK button itself pressed (not Return, which a grid may take)
    Shown shownAtOk;
    std::vector<FieldAtOk> fieldsAtOk;
    std::optional<GridCommand> gridCommand;
    // A command's boxes: since the last step taken with no box in front.
    std::size_t chainStart = 0;
    // Suggestions for the chooser: a dialog OK'd that may be opened again.
    std::vector<std::string> reopenOffer, reopenQueue;
    std::string lastStep;
};

Watch& watch() {
    static Watch w;
    return w;
}

Session* sessionOf(win::HWND h) {
    for (Session& s : watch().open)
        if (s.window == h) return &s;
    return nullptr;
}

std::string verbOf(const std::string& step) {
    return step.substr(0, step.find(' '));
}

int idOf(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    int id = 0;
    in >> verb >> id;
    return id;
}

// The push button a step presses in the dialog, or 0.
int buttonPressed(win::HWND dialog, const std::string& step) {
    const std::string verb = verbOf(step);
    if (verb == "at") {
        const win::HWND c = win::GetDlgItem(dialog, idOf(step));
        return c && isPushButton(c) ? idOf(step) : 0;
    }
    if (step == "key " + std::to_string(win::VK_RETURN)) {
        const win::HWND focus = win::GetFocus();
        if (focus && win::GetParent(focus) == dialog && isPushButton(focus)) return win::GetDlgCtrlID(focus);
        const auto def = win::SendMessageA(dialog, win::DM_GETDEFID, 0, 0);
        return static_cast<int>(def & 0xFFFF);
    }
    if (verb == "click") {
        std::istringstream in(step);
        std::string v, w;
        win::POINT p{};
        in >> v >> w >> p.x >> p.y;
        if (w != "dlg") return 0;
        win::ClientToScreen(dialog, &p);
        const win::HWND under = win::WindowFromPoint(p);
        return under && win::GetParent(under) == dialog && isPushButton(under) ? win::GetDlgCtrlID(under) : 0;
    }
    return 0;
}

NumberKind kindOfField(win::HWND c) {
    return tk::numberKindOf(tk::numericClassIndex(c));
}

}  // namespace

tk::GridRecord* gridOfFocus(win::HWND dialog, int& id) {
    for (win::HWND h = win::GetFocus(); h && h != dialog; h = win::GetParent(h))
        if (tk::GridRecord* g = tk::gridRecordOfWindow(h)) {
            id = win::GetDlgCtrlID(h);
            return g;
        }
    return nullptr;
}

// The clipboard's text as a grid's paste reads it: rows ended by CR LF
// (a line feed alone ends none), cells separated by tabs.
// Cells separated by tabs, rows ended by CR LF; a cell written in quotes
// (as a copy writes one holding a tab, a line break or a leading quote)
// is the text within, doubled quotes single, when its closing quote stands
// right before a separator.
std::vector<std::vector<std::string>> clipboardRows() {
    std::vector<std::vector<std::string>> rows;
    std::string text;
    if (!win::clipboardText(text)) return rows;
    const auto separatorAt = [&text](std::size_t i) {
        return i >= text.size() || text[i] == '\t' || text.compare(i, 2, "\r\n") == 0;
    };
    std::vector<std::string> cells;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string cell;
        std::size_t end = pos;
        bool quoted = false;
        if (text[pos] == '"') {
            for (std::size_t i = pos + 1; i < text.size(); ++i) {
                if (text[i] != '"') {
                    cell += text[i];
                } else if (text.compare(i, 2, "\"\"") == 0) {
                    cell += '"';
                    ++i;
                } else {
                    quoted = separatorAt(i + 1);
                    end = i + 1;
                    break;
                }
            }
        }
        if (!quoted) {
            cell.clear();
            end = pos;
            while (!separatorAt(end)) ++end;
            cell = text.substr(pos, end - pos);
        }
        cells.push_back(std::move(cell));
        if (end < text.size() && text[end] == '\t') {
            pos = end + 1;
            continue;
        }
        rows.push_back(std::move(cells));
        cells.clear();
        pos = end + 2;
    }
    if (!cells.empty()) rows.push_back(std::move(cells));
    return rows;
}

namespace {

std::string buttonText(win::HWND dialog, int id) {
    std::string t = win::robot::windowText(win::GetDlgItem(dialog, id));
    std::erase(t, '&');
    return t;
}

std::optional<GridCommand> gridCommandOf(win::HWND dialog, const std::string& step) {
    GridCommand c;
    c.dialog = dialog;
    tk::GridRecord* g = nullptr;
    if (verbOf(step) == "at") {
        const std::string text = buttonText(dialog, idOf(step));
        if (text != "Add To" && text != "Multiply By" && text != "Insert Row" && text != "Delete Row")
            return std::nullopt;
        c.what = text;
        // The editor's grid: the one grid of the dialog.
        std::vector<win::HWND> all;
        allDescendants(dialog, all);
        for (win::HWND h : all)
            if ((g = tk::gridRecordOfWindow(h))) {
                c.grid = win::GetDlgCtrlID(h);
                break;
            }
    } else if (step == "ctrl 86") {
        c.what = "a paste";
        g = gridOfFocus(dialog, c.grid);
        c.pasted = clipboardRows();
    }
    if (!g) return std::nullopt;
    c.columns = heldColumns(*g);
    c.selFirstRow = g->selFirstRow;
    c.selLastRow = g->selLastRow;
    c.selFirstColumn = g->selFirstColumn;
    c.selLastColumn = g->selLastColumn;
    c.rowCount = g->rowCount;
    return c;
}

std::string rowsText(const std::vector<int>& rows) {
    if (rows.empty()) return "none";
    return std::to_string(rows.front() + 1) + (rows.size() > 1 ? "-" + std::to_string(rows.back() + 1) : "") +
           " (" + std::to_string(rows.size()) + ")";
}

}  // namespace

bool holdsNumber(const tk::GridColumnRecord& c, int r) {
    return r < static_cast<int>(c.flags.size()) && (c.flags[static_cast<std::size_t>(r)] & tk::CellHasValue);
}

double cellNumber(const tk::GridColumnRecord& c, int r) {
    const auto k = static_cast<std::size_t>(r);
    if (c.kind == tk::KindReal) return static_cast<double>(c.reals[k]);
    if (c.kind == tk::KindDouble) return c.doubles[k];
    return c.integers[k];
}

namespace {

// Insert Row and Delete Row on a lit column act at its first row: every
// column they change moves from row 1 (down by one, row 1 keeping a copy;
// or up by one), whatever row is in view.
void checkRowCommand(const GridCommand& c, const tk::GridRecord& g, const std::string& where,
                     const Report& report) {
    const bool insert = c.what == "Insert Row";
    for (int col = 0; col < static_cast<int>(c.columns.size()); ++col) {
        const tk::GridColumnRecord& a = c.columns[static_cast<std::size_t>(col)];
        const tk::GridColumnRecord& b = g.columns[static_cast<std::size_t>(col)];
        const int rows = std::min(c.rowCount, std::max(rowsHeld(a), rowsHeld(b)) + 1);
        bool same = true, moved = true;
        int firstOff = -1;
        for (int r = 0; r < rows; ++r) {
            const std::string now = cellText(b, r);
            if (now != cellText(a, r)) same = false;
            // Where the row now comes from; a row from beyond the grid is empty.
            const int from = insert ? std::max(r - 1, 0) : r + 1;
            const std::string expected = from < c.rowCount ? cellText(a, from) : "";
            if (now != expected && !(expected.empty() && (now.empty() || now == "0"))) {
                moved = false;
                if (firstOff < 0) firstOff = r;
            }
        }
        if (!same && !moved) {
            report({"lit-column", where + " left column " + std::to_string(col + 1) + " other than rows moved " +
                                      (insert ? "down" : "up") + " from row 1: row " +
                                      std::to_string(firstOff + 1) + " holds \"" + cellText(b, firstOff) +
                                      "\"; the first row in view was " + std::to_string(g.firstRow + 1)});
            return;
        }
    }
}

// Whether Add To or Multiply By, as the changed rows show it, moves VALUE
// by less than the column holds of it: the addend or the factor is taken
// from the changed row whose own number was smallest, the least rounded.
bool belowLastDigit(const std::string& what, const tk::GridColumnRecord& a, const tk::GridColumnRecord& b,
                    const std::vector<int>& changed, double value) {
    if (a.kind == tk::KindInteger || !holdsNumber(b, changed.front())) return false;
    int from = changed.front();
    for (int r : changed)
        if (holdsNumber(b, r) && std::fabs(cellNumber(a, r)) < std::fabs(cellNumber(a, from))) from = r;
    const double before = cellNumber(a, from), after = cellNumber(b, from);
    const double epsilon = a.kind == tk::KindReal ? std::numeric_limits<float>::epsilon()
                                                  : std::numeric_limits<double>::epsilon();
    if (what == "Add To") return std::fabs(after - before) < std::fabs(value) * epsilon;
    return before != 0.0 && std::fabs(after / before - 1.0) < epsilon;
}

// Whether the command acted on the whole lit column and on nothing else.
void checkGridCommand(const GridCommand& c, const Report& report) {
    // Only a column lit whole, by a click on its header.
    if (c.selFirstRow != 0 || c.selLastRow != c.rowCount - 1 || c.selFirstColumn < 0 ||
        c.selFirstColumn != c.selLastColumn)
        return;
    const win::HWND gridWindow = win::GetDlgItem(c.dialog, c.grid);
    const tk::GridRecord* g = gridWindow ? tk::gridRecordOfWindow(gridWindow) : nullptr;
    if (!g || g->columns.size() != c.columns.size()) return;
    const int lit = c.selFirstColumn;
    const std::string where = c.what + " on the lit column " + std::to_string(lit + 1) + " of grid " +
                              std::to_string(c.grid);
    // A row command moves whole rows: other columns move with the lit one.
    const bool rowCommand = c.what == "Insert Row" || c.what == "Delete Row";
    // A paste of several cells a row fills the columns right of the lit one
    // as well, as a block pasted at the column's first cell.
    std::size_t pasteWidth = 1;
    for (const auto& row : c.pasted) pasteWidth = std::max(pasteWidth, row.size());
    for (int col = 0; col < static_cast<int>(c.columns.size()) && !rowCommand; ++col) {
        if (col >= lit && col < lit + static_cast<int>(pasteWidth)) continue;
        const tk::GridColumnRecord& a = c.columns[static_cast<std::size_t>(col)];
        const tk::GridColumnRecord& b = g->columns[static_cast<std::size_t>(col)];
        for (int r = 0; r < std::max(rowsHeld(a), rowsHeld(b)); ++r)
            if (cellText(a, r) != cellText(b, r)) {
                report({"lit-column", where + " changed row " + std::to_string(r + 1) + " of column " +
                                          std::to_string(col + 1) + ": \"" + cellText(a, r) + "\" -> \"" +
                                          cellText(b, r) + "\""});
                return;
            }
    }
    if (c.what == "Insert Row" || c.what == "Delete Row") {
        checkRowCommand(c, *g, where, report);
        return;
    }
    const tk::GridColumnRecord& a = c.columns[static_cast<std::size_t>(lit)];
    const tk::GridColumnRecord& b = g->columns[static_cast<std::size_t>(lit)];
    if (a.kind != tk::KindReal && a.kind != tk::KindDouble && a.kind != tk::KindInteger) return;
    if (!c.pasted.empty()) {
        // A paste into a lit column starts at its first row: the first cell
        // of line k goes into row k.
        for (int r = 0; r < static_cast<int>(c.pasted.size()) && r < c.rowCount; ++r) {
            const std::string& piece = c.pasted[static_cast<std::size_t>(r)].front();
            const Reading line = readStrictly(piece, NumberKind::Real);
            if (line.kind != Reading::Number) return;  // a paste of words is refused aloud
            if (!holdsNumber(b, r) || static_cast<float>(cellNumber(b, r)) != static_cast<float>(line.value)) {
                report({"lit-column", where + " put \"" + cellText(b, r) + "\" in row " + std::to_string(r + 1) +
                                          " where line " + std::to_string(r + 1) + " of the paste begins \"" +
                                          piece + "\""});
                return;
            }
        }
        return;
    }
    // Add To and Multiply By: every number of the column changed, or none
    // (a zero stays a zero when multiplied, and a number the addend or the
    // factor moves by less than its last digit stays as it is).
    std::vector<int> changed, unchanged;
    for (int r = 0; r < std::max(rowsHeld(a), rowsHeld(b)); ++r) {
        if (!holdsNumber(a, r)) continue;
        if (cellText(a, r) != cellText(b, r)) changed.push_back(r);
        else if (cellNumber(a, r) != 0.0) unchanged.push_back(r);
    }
    if (!changed.empty())
        std::erase_if(unchanged, [&](int r) { return belowLastDigit(c.what, a, b, changed, cellNumber(a, r)); });
    if (!changed.empty() && !unchanged.empty())
        report({"lit-column", where + " changed rows " + rowsText(changed) + " but not rows " +
                                  rowsText(unchanged) + "; the first row in view was " +
                                  std::to_string(g->firstRow + 1)});
}

void checkFieldsAtOk(const std::string& title, const std::vector<FieldAtOk>& fields, const Report& report) {
    for (const FieldAtOk& f : fields)
        if (const auto found = fieldTakenAtOk("field " + std::to_string(f.id) + " of \"" + title + "\"", f.text,
                                              f.kind, f.read)) {
            report(*found);
            return;
        }
}

std::string listed(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "\"" : ", \"") + w + "\"";
    return text;
}

// A dialog of OK and Cancel left by Cancel, Escape or its close box: what
// a save would write is as it was when the dialog opened (or at its last
// Apply), whatever its push buttons did meanwhile.
void checkCancelled(const Session& s, const Report& report, const std::function<void(const std::string&)>& reached) {
    if (!s.pressed.empty()) reached("checked \"" + s.title + "\" cancelled after a push button");
    if (const std::string d = savedFormDifference(*s.cancelForm, savedFormNow()); !d.empty())
        report({"cancel-restores", "\"" + s.title + "\" cancelled" +
                                       (s.pressed.empty() ? "" : " after " + listed(s.pressed)) + ": " + d});
}

// An editor OK'd with nothing changed in it that stays open, without a
// word or with a box that only tells (no question), refuses what it showed
// itself: a value another editor took.
void checkRefusedOk(const Session& s, const Watch& w, win::HWND box, const Report& report) {
    if (!s.kept || s.acted || !shownDifference(s.openShown, w.shownAtOk, true).empty() ||
        !typedBack(s.openShown, w.shownAtOk, s.typedKeys()))
        return;
    if (box && (win::GetDlgItem(box, win::IDCANCEL) || win::GetDlgItem(box, win::IDNO))) return;
    report({"one-value", "\"" + s.title + "\" OK'd with nothing changed stays open " +
                             (box ? "and tells \"" + win::robot::windowText(win::GetDlgItem(box, 0xFFFF)) + "\""
                                  : std::string("without a word"))});
}

}  // namespace

int pressedButton(win::HWND dialog, const std::string& step) {
    return buttonPressed(dialog, step);
}

Shown shownIn(win::HWND dialog) {
    return shownBy(dialog);
}

std::string shownChange(const Shown& was, const Shown& is) {
    return shownDifference(was, is);
}

bool isMessageBox(win::HWND h) {
    return isBox(h);
}

void cellClicked(win::HWND grid) {
    const tk::GridRecord* g = tk::gridRecordOfWindow(grid);
    if (!g || g->currentColumn < 0 || g->currentColumn >= static_cast<int>(g->columns.size())) return;
    TypedCell& t = watch().cell;
    t.window = grid;
    t.grid = win::GetDlgCtrlID(grid);
    t.column = g->currentColumn;
    t.row = g->currentRow;
    t.before = cellText(g->columns[static_cast<std::size_t>(t.column)], t.row);
    if (g->editor) t.editorBefore = g->editor->text();
}

void cellTyped() {
    TypedCell& t = watch().cell;
    const tk::GridRecord* g = t.window ? tk::gridRecordOfWindow(t.window) : nullptr;
    if (g && g->editor) t.text = g->editor->text();
}

void forgetDialogs() {
    watch() = Watch{};
    watch().chainStart = boxesShown();
}

void watchBefore(const std::string& step) {
    Watch& w = watch();
    w.frontBefore = frontDialog();
    w.boxInFrontBefore = isBox(w.frontBefore);
    w.boxesBefore = boxesShown();
    if (!w.boxInFrontBefore) w.chainStart = w.boxesBefore;
    w.okStep = false;
    w.shownAtOk.clear();
    w.fieldsAtOk.clear();
    w.cell = TypedCell{};
    w.lastStep = step;
    // The steps that open a dialog: from the last one taken outside a menu.
    const Front f = front();
    if (f == Front::Menu) w.openerSteps.push_back(step);
    else w.openerSteps = {step};
    Session* s = f == Front::Dialog ? sessionOf(w.frontBefore) : nullptr;
    if (!s) return;
    ++s->steps;
    const int button = buttonPressed(s->window, step);
    s->cancelling = button == win::IDCANCEL || step == "key " + std::to_string(win::VK_ESCAPE) || step == "close";
    s->applying = button != 0 && buttonText(s->window, button) == "Apply";
    if (button != 0 && button != win::IDOK && button != win::IDCANCEL)
        s->pressed.push_back(buttonText(s->window, button));
    w.okPressed = button == win::IDOK && verbOf(step) != "key";
    if (button == win::IDOK) {
        w.okStep = true;
        w.shownAtOk = shownBy(s->window);
        for (int id : s->typedFields) {
            const win::HWND c = win::GetDlgItem(s->window, id);
            if (!c || !tk::isNumericField(c)) continue;
            const std::string text = win::robot::windowText(c);
            w.fieldsAtOk.push_back({id, text, kindOfField(c), tk::fieldNumberOfText(text, c)});
        }
    } else if (button != 0 && button != win::IDCANCEL) {
        s->acted = true;
    }
    const std::string verb = verbOf(step);
    if (verb == "type" || verb == "pastenumber" ||
        (verb == "clip" && step.size() > 3 && step.substr(step.size() - 3) == " 86")) {
        const win::HWND c = win::GetDlgItem(s->window, idOf(step));
        if (c && tk::isNumericField(c)) s->typedFields.insert(idOf(step));
    }
    // A command on a grid is judged once its dialog is in front again.
    if (auto c = gridCommandOf(s->window, step)) w.gridCommand = std::move(c);
}

void watchAfter(const std::string& step, const Report& report,
                const std::function<void(const std::string&)>& reached) {
    Watch& w = watch();
    const win::HWND now = frontDialog();
    const std::size_t boxes = boxesShown();
    const bool boxNow = isBox(now);
    // A question answered: what a dialog then did the user agreed to.
    for (std::size_t k = w.boxesBefore; k < boxes; ++k) {
        const auto type = win::testing::messageBoxes()[k].style & win::MB_TYPEMASK;
        if (type != win::MB_OK)
            for (Session& s : w.open)
                s.asked = true;
    }
    // A single command's boxes: more than a few is a box per item.
    const std::size_t chain = boxes - w.chainStart + (boxNow ? 1 : 0);
    if (chain > kMostBoxesOfACommand)
        report({"message-flood", std::to_string(chain) + " message boxes in a row from one command, the last: \"" +
                                     (boxNow ? win::robot::windowText(win::GetDlgItem(now, 0xFFFF))
                                             : win::testing::messageBoxes().back().text) +
                                     "\""});
    // Nor one thing twice in a row: the second box tells nothing new.
    if (const auto twice = toldTwice(w.chainStart, boxes, boxNow ? now : nullptr))
        report({"message-flood", "the same message twice in a row from one command: \"" + *twice + "\""});
    // A number typed into a cell: kept as typed, or refused aloud or in place.
    const TypedCell cell = w.cell;
    w.cell = TypedCell{};
    if (Session* s = sessionOf(w.frontBefore); s && cell.grid && cell.text != cell.editorBefore)
        s->typedCells.insert(std::to_string(cell.grid) + " cell " + std::to_string(cell.column + 1) +
                             "," + std::to_string(cell.row + 1));
    if (cell.grid && cell.window && win::IsWindow(cell.window) && boxes == w.boxesBefore && !boxNow)
        if (const tk::GridRecord* g = tk::gridRecordOfWindow(cell.window);
            g && cell.column >= 0 && cell.column < static_cast<int>(g->columns.size())) {
            const tk::GridColumnRecord& c = g->columns[static_cast<std::size_t>(cell.column)];
            const bool number = c.kind == tk::KindReal || c.kind == tk::KindDouble || c.kind == tk::KindInteger;
            const bool stillTyping = g->currentColumn == cell.column && g->currentRow == cell.row;
            const bool locked = cell.row < static_cast<int>(c.flags.size()) &&
                                (c.flags[static_cast<std::size_t>(cell.row)] & tk::CellLocked);
            // Typing that every key of was refused leaves the cell as it was.
            const bool typed = cell.text != cell.editorBefore;
            if (number && typed && !stillTyping && !locked && !c.settings.readOnly) {
                reached("checked a number typed into a cell");
                const NumberKind kind = c.kind == tk::KindReal     ? NumberKind::Real
                                        : c.kind == tk::KindDouble ? NumberKind::Double
                                                                   : NumberKind::Integer;
                const Reading r = readStrictly(cell.text, kind);
                const bool has = holdsNumber(c, cell.row);
                const std::string where = "cell " + std::to_string(cell.column + 1) + "," +
                                          std::to_string(cell.row + 1) + " of grid " + std::to_string(cell.grid);
                const std::string held = has ? "holds " + cellText(c, cell.row) : "holds nothing";
                if (r.kind == Reading::Blank && has)
                    report({"typed-value", "a blank typed into " + where + " " + held});
                else if (r.kind == Reading::Number && (!has || cellNumber(c, cell.row) != r.value))
                    report({"typed-value", "\"" + cell.text + "\" typed into " + where + " " + held + " without a word"});
                else if ((r.kind == Reading::NoNumber || r.kind == Reading::NotKept) && has &&
                         cellText(c, cell.row) != cell.before)
                    report({"typed-value", "\"" + cell.text + "\", " +
                                               (r.kind == Reading::NotKept ? "a number the cell cannot hold"
                                                                           : "no number") +
                                               ", typed into " + where + " " + held + " without a word"});
            }
        }
    // A grid command on a lit column, once its dialog is in front again.
    if (w.gridCommand) {
        if (now == w.gridCommand->dialog && boxes == w.boxesBefore) {
            const GridCommand& c = *w.gridCommand;
            if (c.selFirstRow == 0 && c.selLastRow == c.rowCount - 1)
                reached("checked " + c.what + " on a lit column");
            checkGridCommand(c, report);
        }
        if (now == w.gridCommand->dialog || !win::IsWindow(w.gridCommand->dialog)) w.gridCommand.reset();
    }
    // What Apply took, Cancel no longer gives back.
    for (Session& s : w.open)
        if (s.applying && win::IsWindow(s.window) && win::IsWindowVisible(s.window)) {
            s.cancelForm = std::make_shared<const SavedForm>(savedFormNow());
            s.applying = false;
        }
    if (Session* s = sessionOf(w.frontBefore);
        s && w.okPressed && win::IsWindow(s->window) && win::IsWindowVisible(s->window) &&
        ((now == s->window && boxes == w.boxesBefore) || boxNow))
        checkRefusedOk(*s, w, boxNow ? now : nullptr, report);
    // The dialog in front before the step, which the step may close as it
    // opens another (New Profile Parameters' OK opens a new profile's data
    // editor).
    const Session* inFront = sessionOf(w.frontBefore);
    const std::string frontKey = inFront ? inFront->key() : "";
    // Dialogs closed by this step.
    for (std::size_t i = w.open.size(); i-- > 0;) {
        Session s = w.open[i];
        if (win::IsWindow(s.window) && win::IsWindowVisible(s.window)) continue;
        w.open.erase(w.open.begin() + static_cast<long>(i));
        const bool silentOk = w.okStep && w.frontBefore == s.window && boxes == w.boxesBefore && !boxNow;
        // What any dialog took, at OK or by a button such as Apply, may be
        // shown in the others (New Profile Parameters gives the next data
        // editor another profile; the map's two view dialogs share a unit).
        if (silentOk || s.acted)
            for (auto& [key, other] : w.closed)
                if (key != s.key()) other.overtaken = true;
        if (!silentOk && s.cancelling && s.okAndCancel) checkCancelled(s, report, reached);
        if (!silentOk) {
            w.closed.erase(s.key());
            continue;
        }
        if (!w.fieldsAtOk.empty()) reached("checked a number typed into a field at OK");
        checkFieldsAtOk(s.title, w.fieldsAtOk, report);
        if (!s.kept) continue;
        auto closeForm = std::make_shared<const SavedForm>(savedFormNow());
        if (!s.acted && shownDifference(s.openShown, w.shownAtOk).empty() &&
            typedBack(s.openShown, w.shownAtOk, s.typedKeys())) {
            reached("checked \"" + s.title + "\" OK'd unchanged");
            if (const std::string d = savedFormDifference(*s.openForm, *closeForm); !d.empty())
                report({"ok-unchanged", "\"" + s.title + "\" OK'd with nothing changed: " + d});
        }
        // Opened again at once, set back to what it first showed and OK'd.
        if (const auto p = w.closed.find(s.key()); p != w.closed.end()) {
            const Closed& was = p->second;
            if (!s.acted && !was.acted && !s.asked && !was.asked &&
                savedFormDifference(*was.closeForm, *s.openForm).empty() &&
                !shownDifference(was.openShown, was.closeShown).empty() &&
                shownDifference(was.openShown, w.shownAtOk).empty() &&
                setBackInForce(was.openShown, was.closeShown, w.shownAtOk) &&
                typedChangesTypedBack(was.openShown, was.closeShown, was.typed, s.typedKeys()) &&
                typedBack(was.openShown, w.shownAtOk, s.typedKeys()) &&
                std::none_of(s.typedFields.begin(), s.typedFields.end(),
                             [&was](int id) { return was.rounded.contains(id); })) {
                reached("checked \"" + s.title + "\" changed and changed back");
                if (const std::string d = savedFormDifference(
                        heldToAfterSetBack(*was.openForm, *s.openForm, *closeForm), *closeForm);
                    !d.empty())
                    report({"changed-back", "\"" + s.title + "\" changed (" +
                                                shownDifference(was.openShown, was.closeShown) +
                                                ") and changed back: " + d});
            }
        }
        w.closed[s.key()] = Closed{s.openForm, closeForm, s.openShown, w.shownAtOk, s.acted, s.asked, s.rounded,
                                   s.typedKeys()};
        // Opened from the views by a few steps: they may open it again.
        w.reopenOffer = {};
        if (s.opener.find(" > ") == std::string::npos && std::count(s.opener.begin(), s.opener.end(), '\n') < 3) {
            std::istringstream in(s.opener);
            std::string line;
            while (std::getline(in, line))
                w.reopenOffer.push_back(line);
        }
    }
    // A dialog that has come up.
    if (now && !sessionOf(now) && !isBox(now) && !isFileSelector(now)) {
        Session s;
        s.window = now;
        s.title = win::robot::windowText(now);
        if (const Session* parent = sessionOf(w.frontBefore)) s.opener = parent->key() + " > " + step;
        else for (const std::string& o : w.openerSteps) s.opener += (s.opener.empty() ? "" : "\n") + o;
        s.kept = showsWhatIsKept(s.title, s.opener + (frontKey.empty() ? "" : "\n" + frontKey));
        s.openForm = std::make_shared<const SavedForm>(savedFormNow());
        s.cancelForm = s.openForm;
        const win::HWND ok = win::GetDlgItem(now, win::IDOK), cancel = win::GetDlgItem(now, win::IDCANCEL);
        s.okAndCancel = ok && cancel && isPushButton(ok) && isPushButton(cancel);
        s.openShown = shownBy(now);
        if (s.kept && sharesValues(s.title)) {
            reached("checked \"" + s.title + "\" shows the values it shares");
            if (const auto f = sharedValueUnshown(s.title, s.openShown)) report(*f);
        }
        s.rounded = roundedFields(now);
        s.boxesAtOpen = boxes;
        // Opened again at once after OK: it shows what OK took.
        if (const auto p = w.closed.find(s.key());
            s.kept && p != w.closed.end() && !p->second.overtaken &&
            savedFormDifference(*p->second.closeForm, *s.openForm).empty()) {
            reached("checked \"" + s.title + "\" opened again after OK");
            if (const std::string d = shownDifference(p->second.closeShown, s.openShown); !d.empty())
                report({"shown-kept", "\"" + s.title + "\" opened again after OK shows other than OK took: " + d});
        }
        w.open.push_back(std::move(s));
    }
}

std::string memoryStep(std::mt19937_64& rng) {
    Watch& w = watch();
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    // A dialog just OK'd, opened again as it was opened.
    if (!w.reopenOffer.empty()) {
        if (pick(2) == 0) w.reopenQueue = w.reopenOffer;
        w.reopenOffer.clear();
    }
    if (!w.reopenQueue.empty()) {
        const std::string next = w.reopenQueue.front();
        const bool menuItem = verbOf(next) == "item";
        const bool fits = menuItem ? front() == Front::Menu : front() == Front::Views || verbOf(next) == "bar";
        if (fits) {
            w.reopenQueue.erase(w.reopenQueue.begin());
            return next;
        }
        w.reopenQueue.clear();
    }
    if (front() != Front::Dialog) return "";
    Session* s = sessionOf(frontDialog());
    if (!s) return "";
    const std::string ok = win::GetDlgItem(s->window, win::IDOK) ? "at " + std::to_string(win::IDOK) + " 500 500" : "";
    // A lit column given what acts on it.
    if (verbOf(w.lastStep) == "header" && pick(2) == 0) {
        std::vector<std::string> commands = {"ctrl " + std::to_string('V')};
        std::vector<win::HWND> all;
        allDescendants(s->window, all);
        for (win::HWND c : all) {
            std::string text = win::robot::windowText(c);
            std::erase(text, '&');
            if ((text == "Add To" || text == "Multiply By" || text == "Insert Row" || text == "Delete Row") &&
                win::IsWindowEnabled(c) && win::IsWindowVisible(c))
                commands.push_back("at " + std::to_string(win::GetDlgCtrlID(c)) + " 500 500");
        }
        return commands[static_cast<std::size_t>(pick(static_cast<int>(commands.size())))];
    }
    // The number a grid command asks for, given once something was typed.
    if (s->opener.find(" > at ") != std::string::npos && s->steps >= 1 && !ok.empty() && pick(3) == 0)
        return ok;
    if (!s->kept) return "";
    // A dialog just opened, OK'd as it stands.
    if (s->steps == 0 && !ok.empty() && pick(4) == 0) return ok;
    // A push button pressed, and Cancel after it, which takes back what the
    // button did; a number at one end of a range, which every other editor
    // of the value shows.
    if (s->okAndCancel && !s->pressed.empty() && pick(5) == 0) return cancelStep(rng, s->window);
    if (s->okAndCancel && pick(10) == 0)
        if (std::string b = pushButtonStep(rng, s->window); !b.empty()) return b;
    if (pick(10) == 0)
        if (std::string r = rangeEndStep(rng, s->window); !r.empty()) return r;
    // A control set back to what the dialog showed when it was opened, or
    // when it was opened before and OK'd with a change: and once nothing
    // is left to set back, OK.
    const auto p = w.closed.find(s->key());
    const bool again = p != w.closed.end() && !shownDifference(p->second.openShown, p->second.closeShown).empty();
    if (pick(again ? 2 : 6) != 0) return "";
    const Shown& first = again ? p->second.openShown : s->openShown;
    const Shown now = shownBy(s->window);
    std::vector<std::string> back;
    for (const auto& [key, value] : first) {
        if (key.find(' ') != std::string::npos) continue;  // grid cells
        const auto it = now.find(key);
        if (it == now.end() || sameShown(value, it->second)) continue;
        const win::HWND c = win::GetDlgItem(s->window, std::stoi(key));
        if (!c || !win::IsWindowEnabled(c) || !win::IsWindowVisible(c)) continue;
        const std::string cls = classOf(c);
        if (cls == "ComboBox") {
            back.push_back("choose " + key + " " + value.substr(7, value.find(' ', 7) - 7));
        } else if (cls == "Button") {
            // A radio button is set back by a click on the one that was marked.
            const auto type = static_cast<win::DWORD>(win::GetWindowLongA(c, win::GWL_STYLE)) & win::BS_TYPEMASK;
            const bool radio = type == win::BS_RADIOBUTTON || type == win::BS_AUTORADIOBUTTON;
            if (!radio || value == "mark 1") back.push_back("at " + key + " 500 500");
        } else if (cls != "ListBox") {
            back.push_back("type " + key + " " + value);
        }
    }
    if (back.empty()) return again ? ok : "";
    return back[static_cast<std::size_t>(pick(static_cast<int>(back.size())))];
}

// rows-weighed: the body editor's Delete Row is at hand exactly while the X
// column holds more vertices than the body (four) or layer (two) must keep,
// whatever opened, typed or deleted them: weighed only at opening, a body
// typed into the grid could not lose a row. The cell being typed is left to
// the step that leaves it.
void checkDeleteRowWeighed(const std::function<void(const Failure&)>& report,
                           const std::function<void(const std::string&)>& reached) {
    const win::HWND dialog = frontDialog();
    const win::HWND grid = dialog ? win::GetDlgItem(dialog, IDC_BODYGRID) : nullptr;
    const win::HWND button = dialog ? win::GetDlgItem(dialog, IDC_DELETEROW) : nullptr;
    const win::HWND kind = dialog ? win::GetDlgItem(dialog, IDC_BODYKIND) : nullptr;
    const tk::GridRecord* g = grid ? tk::gridRecordOfWindow(grid) : nullptr;
    if (!g || !button || !kind || g->columns.size() < 2) return;
    const int keep = win::robot::windowText(kind) == "Layer" ? 2 : 4;
    constexpr int xColumn = 1;
    if (g->currentColumn == xColumn && g->currentRow == keep - 1) return;
    reached("checked Delete Row against the vertices");
    const bool more = holdsNumber(g->columns[xColumn], keep - 1);
    if (more == (win::IsWindowEnabled(button) != 0)) return;
    int filled = 0;
    for (int r = 0; r < g->rowCount; ++r)
        filled += holdsNumber(g->columns[xColumn], r) ? 1 : 0;
    report({"rows-weighed", std::string("Delete Row is ") + (more ? "greyed" : "at hand") + " with " +
                                std::to_string(filled) + " vertices in the X column of a " +
                                (keep == 2 ? "layer, which keeps 2" : "body, which keeps 4")});
}

}  // namespace explorer
