/*
 * Handles a FieldChanged event. It first ends any rubber bands, the hint, an item drag and the
 * view-properties check. Then, for the insertion dialog, it reads the radio group or check boxes
 * that the changed field belongs to into the session state, and for the profile list it passes the
 * selection on.
 */
#include "files/session_state.h"
#include "shell/event_loop.h"
#include "shell/interaction.h"
#include "shell/map_interaction.h"
#include "shell/model_drag.h"
#include "shell/pointer_state.h"
#include "shell/resources/editing_ids.h"
#include "shell/resources/resource_ids.h"
#include "shell/rubber_bands.h"
#include "shell/view_properties_check.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"

namespace shell {

namespace {

void snapChoiceChanged() {
    tk::DlgSelect(IDD_INSERTION);
    // The whole snap group is read through its first button, so a change of any of its three
    // buttons stores the group's current choice.
    tk::DlgGetRadioButton(IDC_NOSNAP, files::sessionState().SnapChoice);
}

void illegalRuleChanged() {
    tk::DlgSelect(IDD_INSERTION);
    tk::DlgGetRadioButton(IDC_SKIPILLEGAL, files::sessionState().Illegal);
}

void freeFlagsChanged() {
    files::SessionState& s = files::sessionState();
    int x = 0, z = 0;
    tk::DlgSelect(IDD_INSERTION);
    tk::DlgGetCheckBox(IDC_FREEX, x);
    tk::DlgGetCheckBox(IDC_FREEZ, z);
    // A box counts as ticked only when the toolkit reports 1; any other state clears the flag.
    s.NewVertexFreeX = x == 1;
    s.NewVertexFreeZ = z == 1;
}

}  // namespace

void handleFieldChanged(const tk::EventRecord& event) {
    eraseRubberBands();
    hideHint();
    abandonItemDrag();
    checkViewProperties(tk::FieldChanged, event);
    // The event's first entry names the dialog and its third names the changed field.
    const int dialog = event[0], field = event[2];
    if (dialog == IDD_INSERTION) {
        switch (field) {
            case IDC_NOSNAP:
            case IDC_SNAP:
            case IDC_SNAPLOCK:
                snapChoiceChanged();
                break;
            case IDC_SKIPILLEGAL:
            case IDC_SHORTENEDGE:
                illegalRuleChanged();
                break;
            case IDC_FREEX:
            case IDC_FREEZ:
                freeFlagsChanged();
                break;
            default:
                break;
        }
    } else if (dialog == IDD_PROFILELIST && field == IDC_PROFILELIST) {
        profileListSelected();
    }
}

}  // namespace shell
