// `nothing-asked`: what was only shown asks nothing when it is left. A
// dialog shown and left with nothing done in it, a line taken up and left
// as it was, and a database left as it was read ask no question: what
// counts as a change is what differs from what was taken up.

#include <optional>
#include <set>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/database_image.h"
#include "model/profile_database.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

const std::string kSaveQuestion = "Save Changes Dialog";

// A dialog as first seen in front, and whether a step did anything in it
// since: only Tab and Shift+Tab move through it without a change.
struct Seen {
    Shown atOpen;
    std::string title;
    bool touched = false;
};

struct Asking {
    std::map<win::HWND, Seen> dialogs;
    // Before the step: the window in front, the boxes shown so far, and the
    // way an untouched dialog is left by the step ("" when none).
    win::HWND frontBefore = nullptr;
    std::size_t boxesBefore = 0;
    std::string leaving, title;
    // What a save would write as the program started, until a step writes
    // a file (the database file may then hold other than it was read with).
    std::optional<SavedForm> started;
    JourneyFiles files;
    // The titles of the dialogs gone while a box was in front: a button's
    // click or OK that found a field refusing ends the dialog to tell why
    // and shows it again after the box, with what was done in it.
    std::set<std::string> goneForABox;
};

Asking& asking() {
    static Asking a;
    return a;
}

bool isQuestion(win::HWND h) {
    return h && (isMessageBox(h) || win::robot::windowText(h) == kSaveQuestion);
}

bool focusStep(const std::string& step) {
    return step == "key " + std::to_string(win::VK_TAB) || step == "shift " + std::to_string(win::VK_TAB);
}

// The editors that show what is held, whose OK with nothing changed keeps
// it: the same may be asked of any other dialog's Cancel, not of its OK
// (a command's dialog does its work at OK, and may tell about it).
bool okKeeps(const std::string& title) {
    static const std::set<std::string> editors = {
        "Edit Model Parameters", "Edit Background", "Edit Regional Field", "Edit Profile/Strike Geometry",
        "View Properties - Map", "View Properties", "Color Fill Properties", "Plot Colors"};
    return editors.count(title) > 0;
}

// How STEP leaves DIALOG, "" when it does not.
std::string wayOut(win::HWND dialog, const std::string& step) {
    if (focusStep(step)) return "Tab";
    if (cancelling(dialog, step)) return "Cancel";
    if (pressedButton(dialog, step) == win::IDOK && okKeeps(win::robot::windowText(dialog))) return "OK";
    return "";
}

std::string questionText(win::HWND h) {
    if (!h) return "";
    if (isMessageBox(h)) return win::robot::windowText(win::GetDlgItem(h, 0xFFFF));
    return "Save Changes To " + win::robot::windowText(win::GetDlgItem(h, IDC_SAVENAME));
}

// The question the step brought up: one in front that was not, or the last
// box shown and answered during it.
std::optional<std::string> askedByStep(const Asking& a) {
    const win::HWND now = frontDialog();
    if (isQuestion(now) && now != a.frontBefore) return questionText(now);
    const auto& boxes = win::testing::messageBoxes();
    if (boxes.size() > a.boxesBefore) return boxes.back().text;
    return std::nullopt;
}

// The bytes a database file of the one profile holds: the explorer's own
// word on whether two profiles save alike, beside the program's rule.
std::vector<std::uint8_t> savedBytes(const model::ProfileLine& p) {
    model::ProfileDatabase db;
    if (!model::allocateDatabase(db)) return {};
    db.profile(1) = p;
    db.NPROF = 1;
    db.name(1) = model::listName(p.PNAME);
    // Let go as it goes out of scope: clearing it as the program clears
    // its database would close the profile window the question is about.
    return files::databaseFileBytes(db, util::AxisRecord{}, 1, {});
}

// Nothing to save: the two are written byte for byte alike, or the
// program's own rule of what counts finds nothing that does.
bool savedAlike(const model::ProfileLine& kept, const model::ProfileLine& now) {
    return savedBytes(kept) == savedBytes(now) || savedProfileDifference(kept, now).empty();
}

// A save question in front that nothing to save deserves: the working
// profile named while it is as its slot holds it, or the database while
// everything is as it was read at the start.
void checkSaveQuestion(const Asking& a, const Report& report, const std::function<void(const std::string&)>& reached) {
    const win::HWND now = frontDialog();
    if (now == a.frontBefore || !now || win::robot::windowText(now) != kSaveQuestion) return;
    const std::string named = win::robot::windowText(win::GetDlgItem(now, IDC_SAVENAME));
    const model::ProfileDatabase& db = shell::database();
    const int current = shell::currentProfile();
    const model::ProfileLine& w = shell::workingProfile();
    if (current >= 1 && current <= db.NPROF && named == w.PNAME.str()) {
        reached("checked a line's save question");
        if (savedAlike(db.profile(current), w))
            report({"nothing-asked", "\"Save Changes To " + named + "\" asked of a line that holds what it was taken up with"});
        return;
    }
    if (a.started && filesWritten(a.files, filesNow()).empty()) {
        reached("checked the database's save question");
        if (savedFormDifference(*a.started, savedFormNow()).empty())
            report({"nothing-asked", "\"Save Changes To " + named + "\" asked of a database as it was read"});
    }
}

}  // namespace

void forgetAsking() {
    asking() = Asking{};
}

void askingStarted() {
    forgetAsking();
    asking().started = savedFormNow();
    asking().files = filesNow();
}

void askingBefore(const std::string& step) {
    Asking& a = asking();
    a.frontBefore = frontDialog();
    a.boxesBefore = win::testing::messageBoxes().size();
    a.leaving.clear();
    const bool boxInFront = isQuestion(a.frontBefore);
    for (auto it = a.dialogs.begin(); it != a.dialogs.end();) {
        if (win::IsWindow(it->first) && win::IsWindowVisible(it->first)) {
            ++it;
            continue;
        }
        if (boxInFront) a.goneForABox.insert(it->second.title);
        it = a.dialogs.erase(it);
    }
    const win::HWND d = a.frontBefore;
    if (d && !isQuestion(d) && !isFileSelector(d) && !modeDialog(d)) {
        const auto [seen, first] = a.dialogs.try_emplace(d);
        if (first) {
            seen->second.atOpen = shownIn(d);
            seen->second.title = win::robot::windowText(d);
            seen->second.touched = a.goneForABox.erase(seen->second.title) > 0;
        }
        Seen& s = seen->second;
        a.title = win::robot::windowText(d);
        if (!s.touched && shownChange(s.atOpen, shownIn(d)).empty()) a.leaving = wayOut(d, step);
    }
    if (!boxInFront) a.goneForABox.clear();
    // Anything but moving through a dialog may change what every dialog
    // open shows or holds (a grid command's dialog changes its editor's).
    if (!focusStep(step))
        for (auto& [window, seen] : a.dialogs) seen.touched = true;
}

void askingAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Asking& a = asking();
    if (!a.leaving.empty()) {
        reached("checked \"" + a.title + "\" left by " + a.leaving + " with nothing done");
        if (const auto q = askedByStep(a))
            report({"nothing-asked", "\"" + a.title + "\" left by " + a.leaving + " with nothing done in it asked: \"" +
                                         *q + "\""});
    }
    checkSaveQuestion(a, report, reached);
    if (a.started && !filesWritten(a.files, filesNow()).empty()) a.started.reset();
}

}  // namespace explorer
