#include "shell/model_clipboard.h"

#include <optional>
#include <string>

#include "calc/unit_factors.h"
#include "files/view_services.h"
#include "model/areas_and_nesting.h"
#include "model/model_check.h"
#include "model/model_units.h"
#include "model/session_state.h"
#include "shell/calculate_commands.h"
#include "shell/click_modes.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "util/axis_copy.h"
#include "util/message_boxes.h"
#include "util/message_tally.h"
#include "views/colour_ramp.h"

namespace shell {

namespace {

constexpr char kEmpty[] =
    "The model clipboard is empty.\r\n\r\nCopy a model first (Edit > Copy Model in a profile "
    "window).";

bool fromProfileWindow(int window) {
    return window == profileWindow() && profileWindowOpen() && currentProfile() > 0;
}

bool clipboardHeld() {
    if (shellSession().ModelClipboardHeld) return true;
    util::WINMSG(kEmpty);
    return false;
}

// How many of one unit make one of another; nothing when either is not known.
std::optional<double> unitsPer(const base::FixedString<8>& from, const base::FixedString<8>& to) {
    const float km = calc::kilometresPerUnit(from), per = calc::kilometresPerUnit(to);
    if (km == 0.0f || per == 0.0f) return std::nullopt;
    return static_cast<double>(km) / static_cast<double>(per);
}

// The bodies and their properties of the clipboard in place of those of
// `profile`, in the profile's length units; the profile keeps its
// topography and the geometry that ties its model to its line on the map.
// Areas and nesting follow (and the synthetics of another model are no
// longer current). False when a unit is not known and the lengths were
// taken as they stand.
bool paste(model::ProfileLine& profile) {
    model::PolygonModel& m = profile.MODEL;
    const model::ModelHeader own = m;
    const auto ownModeChange = m.coordinateModeChange;
    model::COPYPG(m, shellSession().ModelClipboard);
    m.SGEO = own.SGEO;
    m.AZIM = own.AZIM;
    m.TIEPRF = own.TIEPRF;
    m.DECREF = own.DECREF;
    m.TIEEAS = own.TIEEAS;
    m.TIENOR = own.TIENOR;
    m.STRIKE = own.STRIKE;
    m.BASELN = own.BASELN;
    m.GRIDROT = own.GRIDROT;
    m.ICOORD = own.ICOORD;
    m.coordinateModeChange = ownModeChange;
    const ShellSession& s = shellSession();
    const auto across = unitsPer(s.ModelClipboardXUnit, profile.XUNIT);
    const auto down = unitsPer(s.ModelClipboardZUnit, profile.ZUNIT);
    if (across && down && (*across != 1.0 || *down != 1.0))
        model::convertBodyLengths(m, *across, *down);
    model::findAreasAndNesting(m);
    return across && down;
}

void tellLengthsAsTheyStand(int profiles) {
    if (profiles < 1) return;
    const std::string which =
        profiles == 1 ? "1 profile" : std::to_string(profiles) + " profiles";
    util::WINMSG("The model was pasted into " + which +
                 " with its lengths as they stand: the length units of the profile it was "
                 "copied from or of the profile it went into are not known.\r\nChoose them "
                 "in Edit > Data Parameters.");
}

// The working profile takes the clipboard: nothing that named its old
// vertices or bodies stays, and the bad-model flag speaks of the new model.
bool pasteIntoWorkingProfile() {
    // What the paste made is told once the window shows it.
    const util::MessageTally toldWhenShown;
    leaveWorkingProfile();
    model::ProfileLine& w = workingProfile();
    const bool converted = paste(w);
    judgeModelCarriedIn("pasted");
    // A model copied from a line of the other kind shows its bodies apart.
    views::fitFillRange(w.MODEL);
    refreshProfileWindow();
    return converted;
}

void copyModelCommand(int window) {
    if (!fromProfileWindow(window)) return;
    ShellSession& s = shellSession();
    model::DEALLOCPG(s.ModelClipboard);
    model::COPYPG(s.ModelClipboard, workingProfile().MODEL);
    s.ModelClipboardHeld = true;
    s.ModelClipboardXUnit = workingProfile().XUNIT;
    s.ModelClipboardZUnit = workingProfile().ZUNIT;
}

void pasteModelCommand(int window) {
    if (!fromProfileWindow(window) || !clipboardHeld()) return;
    if (!pasteIntoWorkingProfile()) tellLengthsAsTheyStand(1);
}

void pasteModelToAllCommand(int window) {
    if (window != 0 || !clipboardHeld()) return;
    int status = 0;
    PROCEEDDLG(
        "This will replace the 2-D model in EVERY profile of thedatabase with the model in the "
        "clipboard",
        status);
    if (status != 0) return;
    model::ProfileDatabase& db = database();
    if (db.NPROF < 1) return;  // no model to replace: nothing changed
    int asTheyStand = 0;
    for (int i = 1; i <= db.NPROF; ++i) {
        model::ProfileLine& p = db.profile(i);
        if (!paste(p)) ++asTheyStand;
        // A section never drawn has no distance axis of its own, and an
        // opening fits its depths to the model: fitted now to the model
        // pasted, what a save writes is what an opening finds. The open
        // profile's slot keeps the depths its window shows, with the
        // distance axis the window draws it with.
        if (i != currentProfile()) {
            files::fitUnscaledGraphs(p);
        } else {
            for (const std::size_t section : {2u, 4u})
                util::COPYXAXIS(p.AXES[section], p.AXES[0]);
        }
    }
    // The open profile takes the same model as its slot: what it holds
    // beside the model stays as saved or as changed as it was.
    if (currentProfile() > 0) pasteIntoWorkingProfile();
    tellLengthsAsTheyStand(asTheyStand);
}

}  // namespace

void addModelClipboardCommands(CommandTable& t) {
    t.set(CMD_COPYMODEL, copyModelCommand);
    t.set(CMD_PASTEMODEL, pasteModelCommand);
    t.set(CMD_PASTETOALL, pasteModelToAllCommand);
}

}  // namespace shell
