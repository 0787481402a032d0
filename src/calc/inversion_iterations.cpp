#include "calc/inversion_iterations.h"

#include <string>

#include "base/fortran_format.h"
#include "calc/inversion_host.h"
#include "calc/inversion_step.h"
#include "model/profile_line.h"
#include "model/reading_unit.h"
#include "util/abort_poll.h"
#include "util/message_boxes.h"

namespace calc {

namespace {

constexpr int kSemiModeless = 3;

void resetLatch() {
    int type = -1;
    util::EventWords record{};
    util::LKILLMSG(true, type, record);
}

std::string iterationText(int i, int n) {
    return "Iteration " + base::formatInteger(i, "I3").value_or("") + " of " +
           base::formatInteger(n, "I3").value_or("");
}

// The target misfit in the unit of the profile's readings. The target is
// one of the field's units (milligals, microgals, nanotesla); a gradient's
// readings are the field's difference over one metre, of which a whole
// unit would be a misfit no gradient survey reaches, so there it is the
// unit over a kilometre, the model's length.
float targetInReadingUnit(const model::ProfileLine& p, float target) {
    return model::isGradient(p.DTYPE.view()) ? target * 0.001f : target;
}

}  // namespace

DialogPlace& inversionDialogPlace() {
    static DialogPlace place;
    return place;
}

void resetInversionDialogPlace() {
    inversionDialogPlace() = DialogPlace{};
}

int runInversionSteps(model::ProfileLine& p, model::PolygonModel& m, util::AxisRecord& axisMod,
                      util::AxisRecord& axisDat, const InversionControl& control,
                      const InversionStep& step) {
    const InversionHost& host = inversionHost();
    resetLatch();
    callHost(host.plotBodies, axisMod, p, m, m.NBOD + 1);

    callHost(host.loadDialog, kProgressDialog);
    callHost(host.selectDialog, kProgressDialog);
    callHost(host.putString, kStatusField, "Starting Inversion");
    callHost(host.putProgress, kProgressField, 0);
    DialogPlace& place = inversionDialogPlace();
    callHost(host.showDialog, place.x, place.y, 0, kSemiModeless);

    int taken = 0;
    for (int i = 1; i <= control.maxIterations; ++i) {
        callHost(host.putString, kIterationField, iterationText(i, control.maxIterations));
        float before = p.RMSERR;
        int status = 0;
        step(p, m, status, before);
        ++taken;
        if (inversionLooksAtEvents(p) || status != 0) break;
        callHost(host.plotProfile, axisDat, p);
        callHost(host.plotBodies, axisMod, p, m, m.NBOD + 1);
        if (before * control.improvement < p.RMSERR) break;
        if (p.RMSERR < targetInReadingUnit(p, control.targetRms)) break;
    }

    resetLatch();
    callHost(host.dialogPosition, place.x, place.y);
    callHost(host.hideDialog);
    return taken;
}

void MORE_STEPS(model::ProfileLine& p, model::PolygonModel& m, int& istat,
                util::AxisRecord& axisMod, util::AxisRecord& axisDat,
                const InversionControl& control) {
    istat = -1;
    // Each step says whether its search ran to the end and found nothing
    // better; a step cut short or refused says nothing of the kind.
    bool nothingBetterEach = true;
    const int taken = runInversionSteps(
        p, m, axisMod, axisDat, control,
        [&](model::ProfileLine& profile, model::PolygonModel& model, int& status, float& startRms) {
            bool nothingBetter = false;
            ONE_STEP(profile, model, status, axisMod, axisDat, &startRms, &nothingBetter);
            nothingBetterEach = nothingBetterEach && nothingBetter;
        });
    // A run that changed nothing says so, as a single step does, once its
    // progress dialog is gone and the section shows the model again: it
    // closed without a word, and the user could not tell it had run.
    if (taken > 0 && nothingBetterEach) util::WINMSG(kNoBetterFitMessage);
}

}  // namespace calc
