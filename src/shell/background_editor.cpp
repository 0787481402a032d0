/*
 * Edits the model's background values in a dialog: DBKG for gravity, and BKRAT, BKINC and BKDEC as
 * well for magnetics. The fields get their ranges and values, the dialog opens at its remembered
 * place, and push buttons are read until OK with acceptable numbers or Cancel. OK stores the
 * fields and sets status 0, Cancel sets -1; either way the place is remembered and the dialog
 * closed.
 */
#include <span>
#include <vector>

#include "model/value_ranges.h"
#include "shell/dialog_support.h"
#include "shell/editor_memory.h"
#include "shell/profile_editors.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"

namespace shell {

namespace {

// The order matters: the first entry alone serves gravity, and the first two take the number
// range.
constexpr int kFields[] = {IDC_PROPERTY, IDC_KRATIO, IDC_INCLINATION, IDC_DECLINATION};

}  // namespace

void BKGREDIT(model::PolygonModel& model, bool gravity, int& status) {
    const int dialog = gravity ? IDD_BACKGROUNDGRAV : IDD_BACKGROUNDMAG;
    loadDialog(dialog);
    takeValueRange({IDC_INCLINATION, IDC_DECLINATION}, model::kRemanenceAngleRange);
    // Gravity gives {IDC_PROPERTY}; magnetics gives all four fields.
    const std::span<const int> fields = std::span(kFields).first(gravity ? 1 : std::size(kFields));
    takeValueRange(fields.first(gravity ? 1 : 2), model::kNumberRange);
    tk::DlgPutReal(IDC_PROPERTY, model.DBKG);
    if (!gravity) {
        tk::DlgPutReal(IDC_KRATIO, model.BKRAT);
        util::putFieldReal(IDC_INCLINATION, model.BKINC);
        util::putFieldReal(IDC_DECLINATION, model.BKDEC);
    }
    // A number shown and taken away is refused at OK, not kept unseen.
    const std::vector<int> shown = util::fieldsShowingText(fields);
    showSemiModeless(editorMemory().background);
    for (;;) {
        tk::EventRecord e{};
        if (waitForDialogEvent(dialog, e) != tk::PushButton) continue;
        if (e[1] == kOkButton) {
            // A refused field keeps the dialog open for correction.
            if (!util::fieldsHoldNumbers(fields, shown) ||
                !valuesWithinRange(fields.first(gravity ? 1 : 2), model::kNumberRange))
                continue;
            util::readFieldNumber(IDC_PROPERTY, model.DBKG);
            if (!gravity) {
                util::readFieldNumber(IDC_KRATIO, model.BKRAT);
                util::readFieldNumber(IDC_INCLINATION, model.BKINC);
                util::readFieldNumber(IDC_DECLINATION, model.BKDEC);
            }
        } else if (e[1] != kCancelButton) {
            continue;
        }
        status = e[1] == kOkButton ? 0 : -1;
        rememberPosition(editorMemory().background);
        closeDialog(dialog);
        return;
    }
}

}  // namespace shell
