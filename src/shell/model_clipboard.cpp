#include "shell/model_clipboard.h"

#include <optional>
#include <string>
#include <string_view>

#include "calc/unit_factors.h"
#include "files/view_services.h"
#include "model/areas_and_nesting.h"
#include "model/model_check.h"
#include "model/model_units.h"
#include "model/property_kind.h"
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

// The kind of a profile's body properties and what one unit of them is
// worth, as the calculation takes them.
struct PropertyUnit {
    bool magnetic = false;
    double factor = 1.0;
};

PropertyUnit propertyUnitOf(const model::ProfileLine& p) {
    const bool magnetic = model::holdsMagnetics(p);
    return {magnetic, calc::propertyFactor(magnetic, magnetic ? p.ISUSUN : p.IDENUN)};
}

// How many of one length unit make one of another: 1 for the same name,
// nothing when the names differ and either is not known.
std::optional<double> unitsPer(const base::FixedString<8>& from, const base::FixedString<8>& to) {
    if (from == to) return 1.0;
    const float km = calc::kilometresPerUnit(from), per = calc::kilometresPerUnit(to);
    if (km == 0.0f || per == 0.0f) return std::nullopt;
    return static_cast<double>(km) / static_cast<double>(per);
}

// What the clipboard's lengths and properties are multiplied by to stand in
// a profile's units. A property of the other kind is worth nothing there:
// a density is no susceptibility.
struct Conversion {
    double across = 1.0, down = 1.0, property = 1.0;
    bool otherKind = false;
};

// Nothing when a length unit is not known: the model cannot be carried.
std::optional<Conversion> conversionInto(const model::ProfileLine& p) {
    const ShellSession& s = shellSession();
    const auto across = unitsPer(s.ModelClipboardXUnit, p.XUNIT);
    const auto down = unitsPer(s.ModelClipboardZUnit, p.ZUNIT);
    if (!across || !down) return std::nullopt;
    const PropertyUnit own = propertyUnitOf(p);
    const bool other = own.magnetic != s.ModelClipboardMagnetic;
    return Conversion{*across, *down, other ? 0.0 : s.ModelClipboardPropertyFactor / own.factor,
                      other};
}

// The clipboard's model as a profile takes it, in its units, or why it
// cannot take it: a length unit not known, or a property or a vertex that
// would lie beyond what a profile holds (as no editor or reader takes it).
struct Carried {
    std::optional<model::PolygonModel> model;
    bool unitsUnknown = false, beyond = false, otherKind = false;
};

Carried carriedInto(const model::ProfileLine& p) {
    Carried carried;
    const auto c = conversionInto(p);
    if (!c) {
        carried.unitsUnknown = true;
        return carried;
    }
    model::PolygonModel m;
    model::COPYPG(m, shellSession().ModelClipboard);
    bool held = true;
    if (c->across != 1.0 || c->down != 1.0) held = model::convertBodyLengths(m, c->across, c->down);
    if (c->property != 1.0) held = model::convertBodyProperties(m, c->property) && held;
    carried.beyond = !held;
    carried.otherKind = c->otherKind;
    if (held) carried.model = std::move(m);
    return carried;
}

// The bodies and their properties carried into `profile` in place of its
// own; the profile keeps its topography and the geometry that ties its
// model to its line on the map. Areas and nesting follow (and the
// synthetics of another model are no longer current).
void paste(model::ProfileLine& profile, const model::PolygonModel& carried) {
    model::PolygonModel& m = profile.MODEL;
    const model::ModelHeader own = m;
    const auto ownModeChange = m.coordinateModeChange;
    model::COPYPG(m, carried);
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
    model::findAreasAndNesting(m);
}

// What one command could not carry whole: profiles left with their own
// model for want of a length unit or for a value beyond what they hold,
// profiles of the other kind whose bodies came without their properties;
// and how the model fails the model check in the open profile, and in how
// many others it fails.
struct Tally {
    int kept = 0, beyond = 0, bare = 0, failing = 0;
    std::string openFailure;
    void add(const Carried& c) {
        kept += c.unitsUnknown ? 1 : 0;
        beyond += c.beyond ? 1 : 0;
        bare += c.model && c.otherKind ? 1 : 0;
    }
};

std::string profilesText(int n, bool open) {
    if (open) return "this profile";
    return n == 1 ? "1 profile" : std::to_string(n) + " profiles";
}

// One message for all of it, however much there is to tell; `open`: the
// paste went into the open profile alone.
void tell(const Tally& t, bool open) {
    std::string text = t.openFailure;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : "\r\n\r\n") + part;
    };
    if (t.kept > 0)
        add("The model was not pasted into " + profilesText(t.kept, open) +
            ": the length units of the profile it was copied from or of the profile it would go "
            "into are not known.\r\nChoose them in Edit > Data Parameters.");
    if (t.beyond > 0)
        add("The model was not pasted into " + profilesText(t.beyond, open) + ": in " +
            (open || t.beyond == 1 ? "its" : "their") +
            " units a property or a vertex of the model would lie beyond 1E+10 either way, which "
            "a profile cannot hold.");
    if (t.bare > 0) {
        const bool magnetic = shellSession().ModelClipboardMagnetic;
        const std::string own = magnetic ? "susceptibilities" : "densities";
        const std::string other = magnetic ? "densities" : "susceptibilities";
        add("The model's " + own + " are no " + other + ": its bodies went into " +
            profilesText(t.bare, open) + " with properties of 0.\r\nGive them their " + other +
            " in Edit > Model Parameters.");
    }
    if (t.failing > 0)
        add("The model pasted fails the model check in " + profilesText(t.failing, false) +
            (currentProfile() > 0 ? " besides the one shown" : "") +
            ": no synthetics can be calculated for " +
            (t.failing == 1 ? "it" : "them") + " until it is mended there.");
    if (!text.empty()) util::WINMSG(text);
}

// The working profile takes the model carried: nothing that named its old
// vertices or bodies stays, and the bad-model flag speaks of the new model.
// Answers how the model fails the model check there, for the command's one
// message once the window shows it.
std::string pasteIntoWorkingProfile(const model::PolygonModel& carried) {
    // Whatever else the paste says is told once the window shows it.
    const util::MessageTally toldWhenShown;
    leaveWorkingProfile();
    model::ProfileLine& w = workingProfile();
    paste(w, carried);
    std::string failure = judgedModelFailure("pasted");
    // The colours spread over the properties as they now stand (in
    // another unit, or none of a line of the other kind).
    views::fitFillRange(w.MODEL);
    refreshProfileWindow();
    return failure;
}

void copyModelCommand(int window) {
    if (!fromProfileWindow(window)) return;
    ShellSession& s = shellSession();
    model::DEALLOCPG(s.ModelClipboard);
    model::COPYPG(s.ModelClipboard, workingProfile().MODEL);
    s.ModelClipboardHeld = true;
    s.ModelClipboardXUnit = workingProfile().XUNIT;
    s.ModelClipboardZUnit = workingProfile().ZUNIT;
    const PropertyUnit unit = propertyUnitOf(workingProfile());
    s.ModelClipboardMagnetic = unit.magnetic;
    s.ModelClipboardPropertyFactor = unit.factor;
}

void pasteModelCommand(int window) {
    if (!fromProfileWindow(window) || !clipboardHeld()) return;
    const Carried c = carriedInto(workingProfile());
    Tally t;
    t.add(c);
    if (c.model) t.openFailure = pasteIntoWorkingProfile(*c.model);
    tell(t, true);
}

void pasteModelToAllCommand(int window) {
    if (window != 0 || !clipboardHeld()) return;
    int status = 0;
    PROCEEDDLG(
        "This will replace the 2-D model in EVERY profile of the database with the model in the "
        "clipboard",
        status);
    if (status != 0) return;
    model::ProfileDatabase& db = database();
    if (db.NPROF < 1) return;  // no model to replace: nothing changed
    Tally t;
    for (int i = 1; i <= db.NPROF; ++i) {
        model::ProfileLine& p = db.profile(i);
        const Carried c = carriedInto(p);
        // The open profile is told of as the window shows it, below.
        if (i != currentProfile()) t.add(c);
        if (!c.model) continue;
        paste(p, *c.model);
        // A section never drawn has no distance axis of its own, and an
        // opening fits its depths to the model: fitted now to the model
        // pasted, what a save writes is what an opening finds. The open
        // profile's slot keeps the depths its window shows, with the
        // distance axis the window draws it with.
        if (i != currentProfile()) {
            files::fitUnscaledGraphs(p);
            // Its ground is its own: the model may cross it there.
            t.failing += model::LBADMODEL(p.MODEL) ? 1 : 0;
        } else {
            for (const std::size_t section : {2u, 4u})
                util::COPYXAXIS(p.AXES[section], p.AXES[0]);
        }
    }
    // The open profile takes the same model as its slot: what it holds
    // beside the model stays as saved or as changed as it was.
    if (currentProfile() > 0) {
        const Carried c = carriedInto(workingProfile());
        t.add(c);
        if (c.model) t.openFailure = pasteIntoWorkingProfile(*c.model);
    }
    tell(t, false);
}

}  // namespace

void addModelClipboardCommands(CommandTable& t) {
    t.set(CMD_COPYMODEL, copyModelCommand);
    t.set(CMD_PASTEMODEL, pasteModelCommand);
    t.set(CMD_PASTETOALL, pasteModelToAllCommand);
}

}  // namespace shell
