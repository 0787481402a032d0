#include "shell/shell_state.h"

#include <map>
#include <string>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/model_check.h"
#include "model/property_kind.h"
#include "model/session_state.h"
#include "shell/click_modes.h"
#include "shell/pointer_state.h"
#include "views/colour_ramp.h"
#include "views/view_state.h"

namespace shell {

MainLoopState& mainLoop() {
    static MainLoopState s;
    return s;
}

ShellSession& shellSession() {
    static ShellSession s;
    return s;
}

model::ProfileDatabase& database() {
    static model::ProfileDatabase db;
    return db;
}

model::ProfileLine& workingProfile() {
    static model::ProfileLine p;
    return p;
}

int& currentProfile() {
    return model::sessionState().CurrentProfile;
}

int& profileWindow() {
    return model::sessionState().ProfileWindow;
}

bool profileWindowOpen() {
    return profileWindow() > 0;
}

namespace {
constexpr std::string_view kSusceptibilityLabel = "susc: ", kDensityLabel = "dens: ";
}  // namespace

base::FixedString<6> propertyLabelFor(const model::ProfileLine& profile) {
    return model::holdsMagnetics(profile) ? kSusceptibilityLabel : kDensityLabel;
}

namespace {

// The colour fill's range last in use for each kind of property (by its
// label), and whether the user chose it, kept while a profile of the other
// kind is shown.
struct KeptFillRange {
    float from = 0.0f, to = 0.0f;
    bool chosen = false;
};

std::map<std::string, KeptFillRange>& fillRangeOfKind() {
    static std::map<std::string, KeptFillRange> kept;
    return kept;
}

// The fill range was in use for the profile shown before: made for its
// densities, it would paint these susceptibilities (or the reverse) in one
// colour, or under the other kind's title. It is kept for its kind, and a
// range this kind had before comes back: the range the user set for the
// densities is theirs again once a density profile is shown after a
// magnetic one (it was made anew from the model, the user's range lost).
void takeUpFillRange(const model::PolygonModel& model, base::FixedString<6> before,
                     const base::FixedString<6>& now) {
    files::ViewSettings& v = files::viewSettings();
    // The first profile of a run follows the range the last run left, made
    // for the kind of property it was kept for.
    if (before.trimmed().empty()) {
        before = v.FillRangeOfSusceptibility ? kSusceptibilityLabel : kDensityLabel;
        // Two ends kept that span nothing (a settings file edited by hand)
        // give the colours nothing to spread over: the model makes a range.
        if (!(v.FILL_MIN < v.FILL_MAX)) views::SCALECOLORS(model);
    }
    v.FillRangeOfSusceptibility = now == kSusceptibilityLabel;
    const bool otherKind = before != now;
    if (!otherKind) {
        views::fitFillRange(model);
        return;
    }
    bool& chosen = v.FillRangeChosen;
    auto& kept = fillRangeOfKind();
    kept[std::string(before.view())] = {v.FILL_MIN, v.FILL_MAX, chosen};
    const auto it = kept.find(std::string(now.view()));
    if (it == kept.end()) {
        views::fitFillRange(model, true);
        return;
    }
    v.FILL_MIN = it->second.from;
    v.FILL_MAX = it->second.to;
    chosen = it->second.chosen;
    views::fitFillRange(model);
}

}  // namespace

void loadWorkingProfile(int index) {
    // Nothing started on the profile shown before may act on this one.
    leaveWorkingProfile();
    model::ProfileLine& w = workingProfile();
    model::takeUpProfile(w, database(), index);
    // The bad-model flag speaks of the model that is there now.
    model::sessionState().BadModel = model::LBADMODEL(w.MODEL);
    model::sessionState().ViewXUnit = w.XUNIT.view();
    model::sessionState().ViewZUnit = w.ZUNIT.view();
    const base::FixedString<6> shownBefore = mainLoop().PropertyLabel;
    mainLoop().PropertyLabel = propertyLabelFor(w);
    takeUpFillRange(w.MODEL, shownBefore, mainLoop().PropertyLabel);
    // The last zoom of the profile window belongs to the profile it was made on.
    mainLoop().ProfileAxisBackup = {};
}

void resetShellState() {
    mainLoop() = MainLoopState{};
    fillRangeOfKind().clear();
    shellSession() = ShellSession{};
    database() = model::ProfileDatabase{};
    workingProfile() = model::ProfileLine{};
    model::resetSessionState();
    files::sessionState().reset();
    resetPointerState();
    views::viewState().reset();
    model::resetNewBodyBuffer();
}

}  // namespace shell
