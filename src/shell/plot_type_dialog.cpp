/*
 * Asks which data component to plot and how to draw the section, then reports the outcome through
 * status. GETPLOTTYPE shows the component dialog only when the profile has more than one
 * component, and then the display dialog. Status becomes 0 only when the display dialog is
 * confirmed; Cancel in either dialog leaves it at -1. Both dialogs are shown semi-modeless and
 * loop in buttonPressed until OK or Cancel. The display dialog also writes the session's
 * red-to-blue switch while it is open.
 */
#include "shell/plot_type_dialog.h"

#include <string>

#include "files/session_state.h"
#include "shell/dialog_support.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/dialogs/field_values.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kSurface = 6;

struct Captions {
    const char* first;
    const char* second;
};

// The two component buttons' captions by data type; nothing for the loop
// sources of transient data.
const Captions* componentCaptions(std::string_view type) {
    static constexpr Captions kEm{"In-Phase", "Quadrature"};
    static constexpr Captions kConductivity{"HMD data", "VMD Data"};
    static constexpr Captions kMt{"Apparent Resistivity", "Impedance Phase"};
    static constexpr Captions kOther{"Apparent Resistivity", "IP Response"};
    if (type == "Vertical Coaxial" || type == "Horizontal Coplanar" || type == "Vertical Coplanar")
        return &kEm;
    if (type == "EM Conductivity Data") return &kConductivity;
    if (type == "Magnetotelluric Data") return &kMt;
    if (type == "Fixed Loop TEM" || type == "Central Loop TEM" || type == "Coincident Loop TEM")
        return nullptr;
    return &kOther;
}

// The one-based place of the checked button in the group that starts at firstButton, as the
// toolkit reads it; 0 is only the starting value.
int checkedPlace(int firstButton) {
    int place = 0;
    tk::DlgGetRadioButton(firstButton, place);
    return place;
}

// Waits for OK or Cancel; STEP runs after every event of the dialog.
template <typename Step>
int buttonPressed(int dialog, Step step) {
    for (;;) {
        tk::EventRecord event{};
        // The step runs after every event, including the OK or Cancel that ends the loop, so its
        // last reading is what the caller sees.
        const int type = waitForDialogEvent(dialog, event);
        step();
        if (type == tk::PushButton && (event[1] == kOkButton || event[1] == kCancelButton))
            return event[1];
    }
}

bool chooseComponent(const model::ProfileLine& p, int& component) {
    loadDialog(IDD_COMPONENTS);
    // An out-of-range component falls back to 3, which selects IDC_FIRSTCOMPONENT + 2.
    if (component < 1 || component > 3) component = 3;
    const Captions* captions = componentCaptions(p.DTYPE.trimmed());
    // TEM types get a message and the dialog is closed without being shown; the false return
    // leaves GETPLOTTYPE's status at -1.
    if (!captions) {
        util::WINMSG("TEM data do not have two components!");
        closeDialog(IDD_COMPONENTS);
        return false;
    }
    tk::DlgPutString(IDC_FIRSTCOMPONENT, captions->first);
    tk::DlgPutString(IDC_SECONDCOMPONENT, captions->second);
    tk::DlgPutRadioButton(IDC_FIRSTCOMPONENT + component - 1);
    DialogPosition centred;
    showSemiModeless(centred);
    // Only OK and Cancel matter here, so the step does nothing.
    const int button = buttonPressed(IDD_COMPONENTS, [] {});
    if (button == kOkButton) component = checkedPlace(IDC_FIRSTCOMPONENT);
    tk::EventTypeEnable(tk::PushButton, 0);
    closeDialog(IDD_COMPONENTS);
    return button == kOkButton;
}

void enableSurfaceAngles(bool on) {
    tk::DlgFieldState(IDC_SURFACEELEVATION, on ? 1 : 0);
    tk::DlgFieldState(IDC_SURFACEROTATION, on ? 1 : 0);
}

bool chooseDisplayType(int& displayType) {
    // Static so the dialog reopens where it was last left; rememberPosition stores that place
    // before the dialog closes.
    static DialogPosition where;
    loadDialog(IDD_SECTIONDISPLAY);
    // For example, 0 or 7 becomes 4, which checks IDC_CONTOURSONLY + 3. The sixth type gets no
    // radio button set; it only turns on the two surface-angle fields.
    if (displayType < 1 || displayType > kSurface) displayType = 4;
    if (displayType < kSurface) tk::DlgPutRadioButton(IDC_CONTOURSONLY + displayType - 1);
    tk::DlgPutCheckBox(IDC_REVERSEFILL, files::sessionState().LREDTOBLUE ? 1 : 0);
    enableSurfaceAngles(displayType == kSurface);
    showSemiModeless(where);
    // The box is taken as it is clicked; Cancel gives the switch back.
    const bool reverseBefore = files::sessionState().LREDTOBLUE;
    int seen = displayType;
    // seen follows the checked place, and the angle fields are switched only when it changes.
    // Example: moving from place 4 to place 6 enables them.
    const int button = buttonPressed(IDD_SECTIONDISPLAY, [&seen] {
        int reverse = 0;
        tk::DlgGetCheckBox(IDC_REVERSEFILL, reverse);
        files::sessionState().LREDTOBLUE = reverse == 1;
        const int now = checkedPlace(IDC_CONTOURSONLY);
        if (now != seen) enableSurfaceAngles(now == kSurface);
        seen = now;
    });
    if (button == kOkButton)
        displayType = seen;
    else
        files::sessionState().LREDTOBLUE = reverseBefore;
    tk::EventTypeEnable(tk::PushButton, 0);
    rememberPosition(where);
    closeDialog(IDD_SECTIONDISPLAY);
    return button == kOkButton;
}

}  // namespace

void GETPLOTTYPE(const model::ProfileLine& profile, int& displayType, int& component,
                 int components, int& status) {
    // Set first so that every early return reports a cancel.
    status = -1;
    if (components > 1) {
        if (!chooseComponent(profile, component)) return;
    } else {
        component = 1;
    }
    if (chooseDisplayType(displayType)) status = 0;
}

}  // namespace shell
