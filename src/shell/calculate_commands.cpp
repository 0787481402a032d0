#include "shell/calculate_commands.h"

#include <string>

#include "base/missing_value.h"
#include "calc/forward_calc.h"
#include "calc/inversion_host.h"
#include "calc/inversion_iterations.h"
#include "calc/inversion_step.h"
#include "files/view_settings.h"
#include "model/model_check.h"
#include "model/polygon_model.h"
#include "model/session_state.h"
#include "shell/edit_dialog_commands.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "util/abort_poll.h"
#include "util/message_boxes.h"
#include "views/profile_window.h"

namespace shell {

namespace {

bool fromProfileWindow(int window) {
    return window == profileWindow() && profileWindowOpen();
}

void checkModelCommand(int window) {
    if (!fromProfileWindow(window)) return;
    model::BODYCHECK(false, workingProfile().MODEL);
}

void forwardCommand(int window) {
    if (!fromProfileWindow(window)) return;
    editKeepingTheView([] {
        calc::CALC(workingProfile(), 0);
        return true;
    });
}

// While the inversion reads events itself, no drag or hover may start.
void mouseMovesDuringInversion(bool enabled) {
    tk::EventTypeEnable(tk::MouseMove, enabled ? 1 : 0);
}

void singleIterationCommand(int window) {
    tk::OutputWindowSelect(window);
    model::ProfileLine& w = workingProfile();
    bool noBetterFit = false;
    if (const tk::WaitCursor waiting; fromProfileWindow(window)) {
        mouseMovesDuringInversion(false);
        // A button pushed during an earlier run does not cancel this one.
        util::LKILL(true);
        // A step that gives up can still have changed the model: the free
        // flags of locked followers are taken off before it finds that
        // nothing is left to invert.
        const model::PolygonModel before = w.MODEL;
        editKeepingTheView([&] {
            int status = 0;
            calc::ONE_STEP(w, w.MODEL, status, w.AXES[4], w.AXES[0], nullptr, &noBetterFit);
            mouseMovesDuringInversion(true);
            return status == 0 || w.MODEL != before;
        });
    }
    // Told once the section shows the model again rather than the last
    // trial the search drew: a step that changed nothing is no success.
    if (noBetterFit) util::WINMSG(calc::kNoBetterFitMessage);
}

void multipleIterationsCommand(int window) {
    tk::OutputWindowSelect(window);
    if (const tk::WaitCursor waiting; fromProfileWindow(window)) {
        model::ProfileLine& w = workingProfile();
        editKeepingTheView([&] {
            mouseMovesDuringInversion(false);
            int status = 0;
            calc::MORE_STEPS(w, w.MODEL, status, w.AXES[4], w.AXES[0],
                             mainLoop().InversionControl);
            mouseMovesDuringInversion(true);
            views::PROFILECLEANUP(calc::kProgressDialog);
            return true;
        });
    }
}

void removeRegionalCommand(int window) {
    if (!fromProfileWindow(window)) return;
    model::ProfileLine& w = workingProfile();
    if (w.NREG == 0) {
        util::WINMSG("There is no regional to remove.");
        return;
    }
    // The regional at each station is placed by the calculation: current
    // synthetics carry the regional the user set last. A calculation it
    // would refuse leaves no regional to subtract, and none calculated
    // after it: nothing is done, and the user is told why.
    if (calc::refusesToCalculate(w, "to remove the regional from")) return;
    editKeepingTheView([&] {
        const bool calculated = !model::syntheticsCurrent(w);
        if (calculated) calc::CALC(w, 0);
        // A reading where the regional is missing (control points that
        // carry it beyond any reading) would have nothing left: the
        // regional is not removed, and the user told where to set it.
        int unplaced = 0;
        for (int i = 1; i <= w.NSTA; ++i)
            if (base::isPlaceValue(w.DAT(i, 1)) && !base::isPlaceValue(w.REG(i))) ++unplaced;
        if (unplaced > 0) {
            util::WINMSG("The regional is beyond any reading at " + std::to_string(unplaced) + " of " +
                         std::to_string(w.NSTA) +
                         " stations, whose readings would be lost: it is not removed. Edit > Regional sets it.");
            // The synthetics calculated for it are shown all the same.
            return calculated;
        }
        // A missing reading stays missing, whatever the regional there.
        for (int i = 1; i <= w.NSTA; ++i)
            if (base::isPlaceValue(w.DAT(i, 1))) w.DAT(i, 1) = w.DAT(i, 1) - w.REG(i);
        w.NREG = 0;
        // The synthetics without the regional, levelled against the data as
        // they now are.
        calc::CALC(w, 0);
        return true;
    });
}

void toggle(int window, int command, bool& on) {
    on = !on;
    tk::OutputWindowSelect(window);
    tk::MenuSetState(command, tk::MenuStateChecked, on ? 1 : 0);
}

void autoCalculateOnDetachCommand(int window) {
    toggle(window, CMD_AUTOCALCDETACH, files::viewSettings().LCALCDET);
}

void autoCalculateWhileMovingCommand(int window) {
    toggle(window, CMD_AUTOCALCMOVE, files::viewSettings().LCALCMOVE);
}

void pivotMovesCommand(int window) {
    toggle(window, CMD_PIVOTROTATE, model::sessionState().PivotMovesWhileRotating);
}

}  // namespace

std::string judgedModelFailure(std::string_view how) {
    const model::PolygonModel& m = workingProfile().MODEL;
    bool& bad = model::sessionState().BadModel;
    bad = model::LBADMODEL(m);
    if (!bad) return {};
    return "The model " + std::string(how) + " fails the model check: " + model::findingInWords(model::firstFailureOn(0, m), m) +
           ".\r\nNo synthetics can be calculated for it until it is mended; File > Check Model "
           "shows where.";
}

void judgeModelAfter(std::string_view how) {
    if (const std::string told = judgedModelFailure(how); !told.empty()) util::WINMSG(told);
}

void addCalculateCommands(CommandTable& t) {
    t.set(CMD_CHECKMODEL, checkModelCommand);
    t.set(CMD_FORWARD, forwardCommand);
    t.set(CMD_SINGLEITER, singleIterationCommand);
    t.set(CMD_MULTIITER, multipleIterationsCommand);
    t.set(CMD_REMOVEREGIONAL, removeRegionalCommand);
    t.set(CMD_AUTOCALCDETACH, autoCalculateOnDetachCommand);
    t.set(CMD_AUTOCALCMOVE, autoCalculateWhileMovingCommand);
    t.set(CMD_PIVOTROTATE, pivotMovesCommand);
}

}  // namespace shell
