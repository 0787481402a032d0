// readout-current: the station read-out of the profile window's status bar
// ("N Point" in its third part) names a station of the working profile and
// shows, in the fourth and fifth, that station's distance and reading as the
// read-out formats them: the reading of the component whose point is under
// the pointer (a second panel's points read their own). A read-out written
// for a station by its number alone stays stale after the station's
// deletion, a value edited or another profile taken up: the next station
// under the pointer then shows another's numbers. The read-out is written
// as the pointer moves, so the check runs after a gesture on the profile
// window (what the gesture opened, a pop-up or a station's box, leaves it
// standing).
//
// readout-units: the read-outs name the working profile's units. The words
// the status bar gives distances and elevations are the profile's XUNIT and
// ZUNIT after every step, however they were chosen (the data editor, Data
// Parameters); and after a gesture on the profile window, the distance the
// status bar's first part reads out at the pointer is told in XUNIT.
//
// label-told: a value label of the model section tells the body it was made
// for. Its arrow carried by a gesture into another place, it shows the
// property there, the background's outside every body, in the unit of the
// bodies' property; its box carried (a label without an arrow takes its
// point along), it shows what it showed before: a label carried aside to
// clear its body still names that body.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/ascii_export.h"
#include "files/view_settings.h"
#include "model/body_nesting.h"
#include "model/label_text.h"
#include "model/reading_unit.h"
#include "model/session_state.h"
#include "shell/editing_test_support.h"
#include "shell/profile_edit.h"
#include "shell/shell_state.h"
#include "views/data_graph.h"
#include "views/hit_output.h"

namespace explorer {

namespace {

// The status bar keeps no blanks at a text's end: a reading of no unit
// (a profile imported with none) ends at its number.
std::string formatted(float value, std::string_view unit) {
    const std::string text = views::valueText(value, true) + " " + std::string(views::trimRight(unit));
    return std::string(views::trimRight(text));
}

// The working profile's labels before the step, what each said, and whose
// they are.
struct LabelsBefore {
    int profile = 0;
    model::LabelSet labels;
    std::vector<std::string> told;
};

LabelsBefore& labelsBefore() {
    static LabelsBefore b;
    return b;
}

bool arrowMoved(const model::LabelSet& now, const model::LabelSet& before, std::size_t k) {
    return now.XARRO[k] != before.XARRO[k] || now.YARRO[k] != before.YARRO[k];
}

bool boxMoved(const model::LabelSet& now, const model::LabelSet& before, std::size_t k) {
    return now.XCLAB[k] != before.XCLAB[k] || now.YCLAB[k] != before.YCLAB[k];
}

// What the model holds where a label's arrow points, read apart from the
// label's own reading.
std::string heldAtArrow(const model::LabelSet& s, std::size_t k) {
    const model::PolygonModel& m = shell::workingModel();
    const int region = model::ICRBOD(s.XARRO[k], s.YARRO[k], m);
    return region < 0 ? "outside model"
                      : model::propertyText(region > 0 ? m.DENS(region) : m.DBKG,
                                            model::propertyUnit(shell::workingProfile()));
}

}  // namespace

void readoutBefore() {
    LabelsBefore& b = labelsBefore();
    b.profile = shell::currentProfile();
    b.told.clear();
    if (b.profile < 1) return;
    b.labels = shell::workingProfile().LABELS;
    for (int i = 1; i <= std::min(b.labels.NLAB, model::kLabelLimit); ++i)
        b.told.push_back(model::labelText(shell::workingProfile(), i).str());
}

void checkValueLabels(const std::string& step, const std::function<void(const Failure&)>& report,
                      const std::function<void(const std::string&)>& reached) {
    const LabelsBefore& b = labelsBefore();
    if (gestureView(step) != "profc" || front() != Front::Views || b.profile < 1 ||
        shell::currentProfile() != b.profile || !files::viewSettings().LSHOWMODEL)
        return;
    const model::LabelSet& s = shell::workingProfile().LABELS;
    if (s.NLAB != b.labels.NLAB || std::ssize(b.told) != std::min(s.NLAB, model::kLabelLimit))
        return;
    for (int i = 1; i <= std::ssize(b.told); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (s.IPARAM[k] != model::kValueLabel || s.IWINDOW[k] != model::kSectionGraph) continue;
        const bool arrow = arrowMoved(s, b.labels, k), box = boxMoved(s, b.labels, k);
        if (!arrow && !box) continue;
        // Its arrow pointed elsewhere by the user, it tells what is there;
        // carried (a label without an arrow takes its point along), it
        // tells the body it told before.
        const bool pointed = arrow && !box;
        reached("checked a value label moved");
        const std::string told = pointed ? heldAtArrow(s, k) : b.told[k];
        const std::string shown = model::labelText(shell::workingProfile(), i).str();
        if (shown != told)
            report({"label-told",
                    "label " + std::to_string(i) + " reads \"" + shown + "\" where " +
                        (pointed ? "its arrow points at \"" : "it read before it was carried \"") +
                        told + "\""});
    }
}

void checkReadoutCurrent(const std::string& step, const std::function<void(const Failure&)>& report,
                         const std::function<void(const std::string&)>& reached) {
    if (gestureView(step) != "profc" || shell::currentProfile() < 1 ||
        shell::profileWindow() < 1)
        return;
    const std::string p3 = shell::test::statusText(shell::profileWindow(), 3);
    int n = 0;
    char word[16] = {};
    if (std::sscanf(p3.c_str(), "%d %15s", &n, word) != 2 || std::string(word) != "Point") return;
    reached("checked the station read-out");
    const model::ProfileLine& p = shell::workingProfile();
    const int count = files::stationsWritten(p, false);
    if (n < 1 || n > count) {
        report({"readout-current", "the read-out names station " + std::to_string(n) + " of " +
                                       std::to_string(count)});
        return;
    }
    const std::string p4 = shell::test::statusText(shell::profileWindow(), 4);
    const std::string p5 = shell::test::statusText(shell::profileWindow(), 5);
    const std::string want4 = formatted(p.STAT(n), model::sessionState().ViewXUnit.view());
    // A gradient is read out per metre, whatever its head stores.
    std::string want5 = formatted(p.DAT(n, 1), model::readingUnit(p));
    // The pointer reads each data panel's points where that panel draws
    // them: a second component's point reads that component in its own unit.
    for (int panel = 2; panel <= views::dataPanelCount(p) && p5 != want5; ++panel) {
        const int comp = views::panelComponent(p, panel);
        if (!p.DAT.has(n, comp)) continue;
        const std::string second = formatted(
            p.DAT(n, comp), model::readingUnit(p.DTYPE.view(), p.DUNIT[static_cast<std::size_t>(comp - 1)].view()));
        if (p5 == second) want5 = second;
    }
    if (p4 != want4 || p5 != want5)
        report({"readout-current", "station " + std::to_string(n) + " reads \"" + p4 + "\", \"" + p5 +
                                       "\"; it holds \"" + want4 + "\", \"" + want5 + "\""});
}

namespace {

std::string unitWord(std::string_view unit) {
    return std::string(views::trimRight(unit));
}

}  // namespace

void checkReadoutUnits(const std::string& step, const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached) {
    if (shell::currentProfile() < 1) return;
    const model::ProfileLine& p = shell::workingProfile();
    // "1234.5 m": a distance at the pointer, over the section or a data graph
    // (what the gesture opened, a pop-up or a box, leaves it standing).
    if (gestureView(step) == "profc" && shell::profileWindow() > 0) {
        const std::string p1 = shell::test::statusText(shell::profileWindow(), 1);
        float value = 0.0f;
        char word[16] = {};
        if (std::sscanf(p1.c_str(), "%f %15s", &value, word) == 2 && std::string(word) != "Points") {
            reached("checked the distance read out at the pointer");
            if (word != unitWord(p.XUNIT.view()))
                report({"readout-units", "the pointer's distance reads \"" + p1 +
                                             "\" in a profile of distances in \"" + unitWord(p.XUNIT.view()) + "\""});
        }
    }
    // While a dialog is in front its units may wait for its OK.
    if (front() != Front::Views) return;
    const model::SessionState& s = model::sessionState();
    const std::pair<const char*, std::pair<std::string, std::string>> units[] = {
        {"distances", {unitWord(s.ViewXUnit.view()), unitWord(p.XUNIT.view())}},
        {"elevations", {unitWord(s.ViewZUnit.view()), unitWord(p.ZUNIT.view())}}};
    reached("checked the read-outs' units");
    for (const auto& [what, told] : units)
        if (told.first != told.second)
            report({"readout-units", std::string("the read-outs tell ") + what + " in \"" + told.first +
                                         "\" while the working profile holds them in \"" + told.second + "\""});
}

}  // namespace explorer
