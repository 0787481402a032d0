// A command that the user gave and that did nothing says so:
//
// - lock-silent: a click in a lock mode (Lock This Vertex To Another, Lock
//   Other Vertices To This Vertex, Lock Pairs) that ends the mode made a
//   lock, or a box or the mode's prompt said why not: a mode that ends on a
//   click with no lock made and not a word leaves the user believing the
//   lock was made;
// - calc-silent: Forward on synthetics not current, Single Iteration or
//   Multiple Iterations that ends with nothing in front and no box shown
//   changed something of the working profile (its synthetics, misfit or
//   model): a calculation refused, or an inversion with nothing to do,
//   says so.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/synthetics_record.h"
#include "platform/message_box.h"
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
    std::vector<int> links;
    // A calculation asked for: its item and the working profile before it.
    std::string calculation;
    std::optional<model::ProfileLine> working;
};

Telling& telling() {
    static Telling t;
    return t;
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
    if (shell::currentProfile() < 1) return;
    if (gestureView(step) == "profc" && front() != Front::Menu) {
        t.lockMode = lockModeOn();
        if (!t.lockMode.empty()) t.links = linksNow();
        return;
    }
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    const std::string label = openMenuItemLabel(i);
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
    if (!t.lockMode.empty()) checkLockClick(t, report, reached);
    if (t.working) checkCalculation(t, report, reached);
}

}  // namespace explorer
