#include "shell/edit_dialog_commands.h"

#include <functional>
#include <string>
#include <tuple>

#include "files/text_lines.h"
#include "model/areas_and_nesting.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "shell/body_editor.h"
#include "shell/calculate_commands.h"
#include "shell/colour_dialog.h"
#include "shell/data_editor.h"
#include "shell/database_commands.h"
#include "shell/model_parameter_editor.h"
#include "shell/new_profile_dialogs.h"
#include "shell/profile_edit.h"
#include "shell/profile_editors.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/view_properties_check.h"
#include "shell/window_views.h"
#include "toolkit/core/window_api.h"
#include "util/message_boxes.h"
#include "views/profile_scaling.h"

namespace shell {

namespace {

bool fromProfileWindow(int window) {
    return window == profileWindow() && profileWindowOpen();
}

// Runs an editor of the working profile and answers whether OK changed
// it: OK on what the editor showed is no edit.
bool profileEdited(const std::function<void(int& status)>& editor) {
    const model::ProfileLine before = workingProfile();
    int status = 0;
    editor(status);
    if (status != 0 || workingProfile() == before) return false;
    // The read-outs name the units the profile holds now, whichever editor
    // chose them.
    model::sessionState().ViewXUnit = workingProfile().XUNIT;
    model::sessionState().ViewZUnit = workingProfile().ZUNIT;
    return true;
}

// The body of N to edit, asked until it is one of them: a number outside
// 1..N is refused with the count, and the question comes back with it to
// correct. False after Cancel.
bool askBodyNumber(int n, int& body) {
    for (;;) {
        int status = 0;
        INUMINDLG("Enter number of body to edit (1:" + files::rightAligned(n, 3) + "):", body,
                  status);
        if (status != 0) return false;
        if (body >= 1 && body <= n) return true;
        util::WINMSG("The model has " + std::to_string(n) +
                     " bodies: please enter a number from 1 to " + std::to_string(n) +
                     " instead of " + std::to_string(body));
    }
}

// Graphs that showed the fit before an edit of the data follow the data as
// edited. A profile left with fewer than two stations keeps its view: fitted
// to one station (or none) the graphs would span next to no distance and show
// none of the model.
void refitAfterEdit(bool fitted) {
    model::ProfileLine& w = workingProfile();
    if (fitted && w.NSTA > 1) views::DATARESCALEPL(w);
}

}  // namespace

// The axes are kept in the database file, and a zoom saved is found again:
// only a graph that showed the fit is refitted.
void editKeepingTheView(const std::function<bool()>& edit) {
    const bool fitted = views::dataGraphsFitted(workingProfile());
    if (!edit()) return;
    refitAfterEdit(fitted);
    refreshProfileWindow();
}

bool workingProfileIsGravity() {
    return model::holdsGravity(workingProfile());
}

void addEditDialogCommands(CommandTable& t) {
    t.set(CMD_EDITDATA, editDataCommand);
    t.set(CMD_DATAPARAMETERS, dataParametersCommand);
    t.set(CMD_EDITBODY, editBodyCommand);
    t.set(CMD_EDITBODYPOPUP, editBodyPopupCommand);
    t.set(CMD_MODELPARAMETERS, modelParametersCommand);
    t.set(CMD_EDITREGIONAL, editRegionalCommand);
    t.set(CMD_EDITGEOMETRY, editGeometryCommand);
    t.set(CMD_EDITBACKGROUND, editBackgroundCommand);
    t.set(CMD_COLORS, colorsCommand);
    t.set(CMD_PROPERTIES, viewPropertiesCommand);
    t.set(CMD_COLORFILLPROPERTIES, colourFillPropertiesCommand);
}

void editDataCommand(int window) {
    if (!fromProfileWindow(window)) return;
    // The data graphs follow the edited data where they showed the fit.
    const bool fitted = views::dataGraphsFitted(workingProfile());
    if (!profileEdited([](int& status) { GRAVEDIT(workingProfile(), status); })) return;
    refitAfterEdit(fitted);
    // A name typed there is the working profile's, as its readings are: the
    // slot and the list take it when the profile is stored (the window's
    // title shows it at once).
    // The stations' surface is the model's topography: a body may cross it now.
    judgeModelAfter("over the stations as edited");
    // The map draws the profiles the database holds, which the edit has not
    // changed: it keeps the view the user left it in.
    refreshMap();
    // The stations changed: the profile window shows them too.
    refreshProfileWindow();
}

void dataParametersCommand(int window) {
    if (!fromProfileWindow(window)) return;
    model::ProfileLine& w = workingProfile();
    // The dialog stores what it shows, the sensor height too. The stations'
    // elevations are left alone: measured ones are the user's, kept for a
    // mode that takes them again, and the calculation places the sensors by
    // the mode where it uses them.
    const bool edited = profileEdited([&](int& status) {
        if (workingProfileIsGravity())
            GETGRAVDATATYPE(w, status);
        else
            GETMAGDATATYPE(w, status);
    });
    if (!edited) return;
    refreshProfileWindow();
}

void editBodyCommand(int window) {
    // Edit > Body asks: the body of a pop-up closed earlier (or one since
    // deleted) is not the user's choice now.
    shellSession().PopupBody = 0;
    editBodyPopupCommand(window);
}

void editBodyPopupCommand(int window) {
    if (!fromProfileWindow(window)) return;
    model::PolygonModel& m = workingProfile().MODEL;
    const int n = m.NBOD;
    const int popupBody = shellSession().PopupBody;
    int body = 1;
    if (n == 0) {
        util::WINMSG("The model has no bodies to edit. File > New Body adds one.");
        return;
    }
    if (n > 1 && popupBody >= 1 && popupBody <= n) {
        body = popupBody;
    } else if (n > 1 && !askBodyNumber(n, body)) {
        return;
    }
    shellSession().PopupBody = 0;
    const bool edited = profileEdited([&](int& status) {
        BODYEDIT(m, body, workingProfileIsGravity(), m.LAYER(body), status);
    });
    if (!edited) return;
    // The editor refused crossings: the model is legal again.
    model::sessionState().BadModel = model::LBADMODEL(m);
    refreshProfileWindow();
}

void modelParametersCommand(int window) {
    if (!fromProfileWindow(window)) return;
    model::PolygonModel& m = workingProfile().MODEL;
    editKeepingTheView([&] {
        return profileEdited([&](int& status) {
            if (m.NBOD == 0)
                BKGREDIT(m, workingProfileIsGravity(), status);
            else
                MODELPAREDIT(m, workingProfileIsGravity(), status);
        });
    });
}

void editRegionalCommand(int window) {
    if (!fromProfileWindow(window)) return;
    // The synthetics hold the regional they were calculated with, so they
    // are no longer current: Remove Regional calculates them again before
    // it takes the new one off.
    editKeepingTheView([] {
        return profileEdited([](int& status) { REGIONALEDIT(workingProfile(), status); });
    });
}

void editGeometryCommand(int window) {
    if (!fromProfileWindow(window)) return;
    // The map draws the profiles the database holds, which the edit has not
    // changed: it keeps the view the user left it in.
    editKeepingTheView([] {
        return profileEdited(
            [](int& status) { GEOMEDIT(workingProfile(), workingProfile().MODEL, status); });
    });
}

void editBackgroundCommand(int window) {
    if (!fromProfileWindow(window)) return;
    if (profileEdited([](int& status) {
            BKGREDIT(workingProfile().MODEL, workingProfileIsGravity(), status);
        }))
        refreshProfileWindow();
}

void colorsCommand(int window) {
    int status = 0;
    COLORDLG(status);
    // Redrawn whatever the answer: the window was under the dialog. Both
    // windows draw with the same colours, so both are redrawn.
    if (window != 0 && !fromProfileWindow(window)) return;
    refreshBothWindows();
}

void colourFillPropertiesCommand(int window) {
    if (!fromProfileWindow(window)) return;
    int status = 0;
    COLORFILLDLG(workingProfile().MODEL, status);
    if (status == 0) refreshProfileWindow();
}

}  // namespace shell
