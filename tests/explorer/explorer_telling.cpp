// A command that the user gave and that did nothing says so:
//
// - lock-silent: a click in a lock mode (Lock This Vertex To Another, Lock
//   Other Vertices To This Vertex, Lock Pairs) that ends the mode made a
//   lock, or a box or the mode's prompt said why not: a mode that ends on a
//   click with no lock made and not a word leaves the user believing the
//   lock was made; and Lock Body, Lock Edge or Lock Vertices Together that
//   leaves every link as it was says why in a box (the vertices already
//   locked so, a lone vertex): a lock command that changes nothing without
//   a word reads as done;
// - calc-silent: Forward on synthetics not current, Single Iteration or
//   Multiple Iterations that ends with nothing in front and no box shown
//   changed something of the working profile (its synthetics, misfit or
//   model): a calculation refused, or an inversion with nothing to do,
//   says so;
// - ok-tells: OK (its button or Return) in a dialog of OK and Cancel either
//   closes the dialog or, once the boxes it showed are answered and the
//   same dialog is in front again, has told why in exactly one box, and the
//   dialog still shows the values as typed: an OK that stays open without
//   a word leaves the user waiting, and one refusal told twice tells
//   nothing new. A question asked on the way (Save Changes) is the user's
//   to answer: then only more than one box that tells is judged, and the
//   values may follow the answer. An OK after which another dialog or a
//   file selector comes in front is not judged, nor the file selector's
//   own OK, which also opens a folder or lists by a pattern typed, and
//   beeps at no name.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/synthetics_record.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

std::string lockModeOn() {
    const shell::MainLoopState& m = shell::mainLoop();
    if (m.DigitisingBody) return "";
    if (m.FollowerLockMode) return "Lock This Vertex To Another";
    if (m.LeaderLockMode) return "Lock Other Vertices To This Vertex";
    if (m.PairLockMode) return "Lock Pairs";
    return "";
}

struct Telling {
    std::size_t boxes = 0;
    // A click on the profile window in a lock mode: the mode and the links.
    std::string lockMode;
    // A lock command of a pop-up menu asked for.
    std::string lockCommand;
    std::vector<int> links;
    // A calculation asked for: its item and the working profile before it.
    std::string calculation;
    std::optional<model::ProfileLine> working;
};

Telling& telling() {
    static Telling t;
    return t;
}

// An OK given in a dialog of OK and Cancel, judged once no box is in front.
struct OkGiven {
    win::HWND dialog = nullptr;
    std::string title;
    Shown atOk;
    std::size_t boxes = 0;  // the boxes shown before the OK
};

std::optional<OkGiven>& okGiven() {
    static std::optional<OkGiven> o;
    return o;
}

bool isPushButton(win::HWND c) {
    if (!c || classOf(c) != "Button") return false;
    const auto type = static_cast<win::DWORD>(win::GetWindowLongA(c, win::GWL_STYLE)) & win::BS_TYPEMASK;
    return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

// Return reaches the dialog's default button unless the control with the
// focus takes it (a grid moving down a row, a text of several lines).
bool returnTakenByFocus() {
    const win::HWND focus = win::GetFocus();
    if (!focus) return false;
    win::MSG m{};
    m.hwnd = focus;
    m.message = win::WM_KEYDOWN;
    m.wParam = win::VK_RETURN;
    const auto code = win::SendMessageA(focus, win::WM_GETDLGCODE, win::VK_RETURN, reinterpret_cast<win::LPARAM>(&m));
    return (code & (win::DLGC_WANTALLKEYS | win::DLGC_WANTMESSAGE)) != 0;
}

// The step gives OK in the dialog in front: a dialog of OK and Cancel.
bool givesOk(win::HWND dialog, const std::string& step) {
    const win::HWND ok = win::GetDlgItem(dialog, win::IDOK);
    if (!isPushButton(ok) || !isPushButton(win::GetDlgItem(dialog, win::IDCANCEL))) return false;
    if (!win::IsWindowEnabled(ok) || !win::IsWindowVisible(ok)) return false;
    if (pressedButton(dialog, step) != win::IDOK) return false;
    return step != "key " + std::to_string(win::VK_RETURN) || !returnTakenByFocus();
}

std::string quoted(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out;
}

void judgeOk(const OkGiven& o, const Report& report, const std::function<void(const std::string&)>& reached) {
    reached("checked an OK that left its dialog open");
    const auto& all = win::testing::messageBoxes();
    std::vector<std::string> told;
    bool asked = false;
    for (std::size_t k = o.boxes; k < all.size(); ++k) {
        if ((all[k].style & win::MB_TYPEMASK) == win::MB_OK) told.push_back(all[k].text);
        else asked = true;
    }
    const std::string where = "OK in \"" + o.title + "\"";
    if (!asked && told.empty()) {
        report({"ok-tells", where + " left it open without a word"});
    } else if (told.size() > 1) {
        report({"ok-tells", where + " left it open and told " + std::to_string(told.size()) + " boxes: " + quoted(told)});
    } else if (!asked) {
        if (const std::string d = shownChange(o.atOk, shownIn(o.dialog)); !d.empty())
            report({"ok-tells", where + " told \"" + told.front() + "\" and left it open showing other than typed: " + d});
    }
}

void checkOkGiven(const Report& report, const std::function<void(const std::string&)>& reached) {
    std::optional<OkGiven>& pending = okGiven();
    if (!pending) return;
    const win::HWND now = frontDialog();
    // A box in front: judged once it is answered.
    if (isMessageBox(now)) return;
    OkGiven o = *pending;
    pending.reset();
    // The same dialog in front: the one OK was given in, or one of its
    // title that a refusal opened anew with the values typed.
    if (!now || front() != Front::Dialog || isFileSelector(now)) return;
    if (now != o.dialog && win::robot::windowText(now) != o.title) return;
    o.dialog = now;
    judgeOk(o, report, reached);
}

std::vector<int> linksNow() {
    return shell::workingProfile().MODEL.IPOINT.values();
}

void checkLockClick(const Telling& t, const Report& report, const std::function<void(const std::string&)>& reached) {
    reached("checked a click in a lock mode");
    // The mode goes on (its prompt says what to click), or a box is in front.
    if (!lockModeOn().empty() || front() != Front::Views || win::testing::messageBoxes().size() != t.boxes) return;
    if (linksNow() == t.links)
        report({"lock-silent", "a click in " + t.lockMode + " ended the mode with no lock made and not a word"});
}

void checkLockCommand(const Telling& t, const Report& report, const std::function<void(const std::string&)>& reached) {
    if (front() != Front::Views || win::testing::messageBoxes().size() != t.boxes) return;
    reached("checked a lock command said what it did");
    if (linksNow() == t.links) report({"lock-silent", t.lockCommand + " left every lock as it was and said nothing"});
}

void checkCalculation(const Telling& t, const Report& report, const std::function<void(const std::string&)>& reached) {
    // A dialog asked something on the way: the user's answer may be "nothing".
    if (front() != Front::Views || win::testing::messageBoxes().size() != t.boxes || shell::currentProfile() < 1)
        return;
    reached("checked a calculation said what it did");
    if (shell::workingProfile() == *t.working)
        report({"calc-silent", t.calculation + " changed nothing and said nothing"});
}

}  // namespace

void tellingBefore(const std::string& step) {
    Telling& t = telling();
    t = Telling{};
    t.boxes = win::testing::messageBoxes().size();
    if (const win::HWND d = frontDialog();
        !okGiven() && front() == Front::Dialog && d && !isMessageBox(d) && !isFileSelector(d) && givesOk(d, step))
        okGiven() = OkGiven{d, win::robot::windowText(d), shownIn(d), t.boxes};
    if (shell::currentProfile() < 1) return;
    // A click on a lock dialog standing over the profile window is the
    // dialog's (its CLOSE ends the mode, as the user asked), not the mode's.
    if (gestureView(step) == "profc" && front() != Front::Menu && windowPressedBy(step) == windowNamed("profc")) {
        t.lockMode = lockModeOn();
        if (!t.lockMode.empty()) t.links = linksNow();
        return;
    }
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    const std::string label = openMenuItemLabel(i);
    if (openMenuItemGreyed(i)) return;
    if (label == "Lock Body" || label == "Lock Edge" || label == "Lock Vertices Together") {
        t.lockCommand = label;
        t.links = linksNow();
        return;
    }
    // Forward on synthetics already current may rightly give them again.
    const bool asked = label == "Single Iteration" || label == "Multiple Iterations" ||
                       (label == "Forward" && !model::syntheticsCurrent(shell::workingProfile()));
    if (!asked) return;
    t.calculation = label;
    t.working = shell::workingProfile();
}

void tellingAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const Telling t = telling();
    telling() = Telling{};
    checkOkGiven(report, reached);
    if (!t.lockMode.empty()) checkLockClick(t, report, reached);
    if (!t.lockCommand.empty()) checkLockCommand(t, report, reached);
    if (t.working) checkCalculation(t, report, reached);
}

}  // namespace explorer

