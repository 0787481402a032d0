#include "shell/database_commands.h"

#include <string>

#include "calc/forward_calc.h"
#include "files/database_file.h"
#include "files/session_state.h"
#include "files/survey_line_store.h"
#include "files/unsaved_changes.h"
#include "model/profile_database.h"
#include "model/profile_geometry.h"
#include "model/session_state.h"
#include "shell/edit_dialog_commands.h"
#include "shell/event_loop.h"
#include "shell/map_interaction.h"
#include "shell/menus.h"
#include "shell/profile_edit.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "util/message_boxes.h"
#include "views/map_view.h"

namespace shell {

namespace {

void showLists() {
    SHOWLISTS(database(), shellSession().ListDialog);
}

// No profile is current from here on, whatever the rest of a command brings
// (a question cancelled, a file not read): the profile list says so at once.
void deselectProfile() {
    currentProfile() = 0;
    showLists();
}

// The profile a map-menu command acts on: the open profile in the profile
// window, the line under the cursor in the main window, else the one last
// highlighted.
int targetProfile(int window) {
    ShellSession& s = shellSession();
    int target = s.MapHoverProfile;
    if (window == profileWindow())
        target = currentProfile();
    else if (window == 0)
        target = s.MapHitProfile;
    s.MapHitProfile = 0;
    return target;
}

// The name of the target as the window the command came from shows it:
// the profile window shows the working profile, whose name is stored into
// the slot only with the rest of it; the map and the list show the slot's.
base::FixedString<20> shownName(int window, int target) {
    if (window == profileWindow() && target == currentProfile()) return workingProfile().PNAME;
    return base::FixedString<20>(database().name(target).view().substr(0, 20));
}

std::string trimmed(const base::FixedString<20>& name) {
    return std::string(name.trimmed());
}

bool saveDatabase(std::string_view action) {
    int status = 0;
    files::BIOPELK(database(), mainLoop().MapAxis, action, mainLoop().FileName.trimmed(), status);
    if (status != 0) return false;
    // A database saved under a name the user gave is called by it.
    views::showDatabaseName(database());
    return true;
}

// "Save Changes To" the database; false when the user cancelled or the save
// failed.
bool askDatabaseSave() {
    model::ProfileDatabase& db = database();
    mainLoop().FileName = db.DBNAME.view();
    bool yes = false;
    int status = 0;
    SAVEFILEDLG2D(db.DBNAME.view(), yes, status);
    if (status != 0) return false;
    if (!yes) return true;
    return saveDatabase("SAVE");
}

void exitCommand(int window) {
    if (window == 0)
        exitCommandMain();
    else if (window == profileWindow())
        closeProfileWindowRequest();
}

}  // namespace

void addDatabaseCommands(CommandTable& t) {
    t.set(CMD_EXIT, exitCommand);
    t.set(CMD_CLEARDATA, clearDataCommand);
    t.set(CMD_OPEN, openCommand);
    t.set(CMD_SAVE, saveCommand);
    t.set(CMD_SAVEAS, saveAsCommand);
    t.set(CMD_DELETEPROFILE, deleteProfileCommand);
    t.set(CMD_RENAME, renameProfileCommand);
    t.set(CMD_SELECTPROFILE, selectProfileCommand);
    t.set(CMD_TRANSFER, transferSyntheticCommand);
}

void showWorkingProfile(int index) {
    currentProfile() = index;
    loadWorkingProfile(index);
    tk::OutputWindowSelect(0);
    markCurrentProfile();
    openProfileWindow();
    refreshProfileWindow();
}

bool workingProfileChanged() {
    const int current = currentProfile();
    return current >= 1 && current <= database().NPROF &&
           files::profileDiffers(workingProfile(), database().profile(current));
}

bool databaseChanged() {
    return files::databaseChanged(database(), mainLoop().MapAxis);
}

namespace {

// The map and the list show the profiles the database holds: stations
// moved, a strike turned or a name given in the working profile show there
// once it is stored, and the mark stands on the line as stored (taken off
// later, it is drawn with that line).
void showStoredProfile() {
    refreshMap();
    showLists();
}

}  // namespace

bool offerProfileSave() {
    if (!workingProfileChanged()) return true;
    bool cancelled = false;
    model::CHECKPFLSAVE(workingProfile(), database(), currentProfile(), mainLoop().MapAxis, 0,
                        cancelled);
    // Yes stores the profile; No leaves the database as the map shows it.
    if (!cancelled && !workingProfileChanged()) showStoredProfile();
    return !cancelled;
}

bool offerDatabaseSave() {
    return !databaseChanged() || askDatabaseSave();
}

void clearDataCommand(int window) {
    if (window != 0) return;
    int status = 0;
    PROCEEDDLG("Delete all Profiles in database?", status);
    if (status != 0) return;
    // Both questions come before anything goes: the open profile, its
    // changes kept or not, stays in its window until the database is cleared.
    if (profileWindowOpen() && !offerProfileSave()) return;
    if (!offerDatabaseSave()) return;
    if (profileWindowOpen()) {
        unmarkCurrentProfile();
        closeProfileWindow();
    }
    deselectProfile();
    model::CLEARDB(database());
    // Named before anything is drawn: the title must not keep the old name.
    database().DBNAME.assign("New Data *");
    SETMENU();
    SETMENUSTATES();
    SETMENUSTATESWITHPL(1);
    showLists();
    tk::OutputWindowSelect(0);
    tk::WindowFillRectangle();
    refreshMap();
    // The cleared database came from no file: a check or a later Save must
    // not take the file it was cleared from for its own.
    files::sessionState().LastFile = base::FixedString<24>();
    files::useDatabaseFile({});
}

void openCommand(int window) {
    if (window != 0) return;
    // The open profile, its changes kept or not, stays in its window until
    // another database has been read in the place of this one: a question
    // cancelled, a file selector given up or a file that does not read
    // leave it as the user had it.
    if (currentProfile() > 0 && !offerProfileSave()) return;
    if (databaseChanged()) {
        if (!askDatabaseSave()) return;
        mainLoop().MapAxisBackup = mainLoop().MapAxis;
    }
    int status = 0;
    files::BIOPELK(database(), mainLoop().MapAxis, "OPEN", mainLoop().FileName.trimmed(), status);
    if (status != 0) return;
    // The database read closed the old profile's window.
    showLists();
    mainLoop().MapAxisBackup = mainLoop().MapAxis;
    refreshMap();
    if (currentProfile() > 0 && currentProfile() <= database().NPROF) {
        showWorkingProfile(currentProfile());
        showLists();
    }
}

void saveCommand(int window) {
    if (window == 0) {
        saveDatabase("SAVE");
    } else if (window == profileWindow() && currentProfile() > 0) {
        model::storeWorkingProfile(database(), currentProfile(), workingProfile());
        showStoredProfile();
        selectProfileWindow();
    }
}

void saveAsCommand(int window) {
    if (window == 0) {
        saveDatabase("SAVEAS");
        refreshMap();
        return;
    }
    if (window != profileWindow()) return;
    model::ProfileDatabase& db = database();
    if (files::refuseWhenFull(db)) return;
    const int n = db.NPROF + 1;
    base::FixedString<20> name("new*");
    int status = 0;
    PROFILENAMEDLG("Enter name for new Profile:", name, status);
    if (status != 0) return;
    workingProfile().PNAME = name;
    db.name(n) = model::listName(name);
    model::COPYPFLINE(db.profile(n), workingProfile());
    db.NPROF = n;
    // The window goes on with the copy: a later Save must write into it,
    // never over the profile it was made from.
    unmarkCurrentProfile();
    currentProfile() = n;
    showLists();
    refreshMap();
    // The window shows the profile's new name.
    refreshProfileWindow();
}

void deleteProfileCommand(int window) {
    const int target = targetProfile(window);
    model::ProfileDatabase& db = database();
    if (target <= 0 || target > db.NPROF) return;
    int status = 0;
    PROCEEDDLG("Delete Profile " + trimmed(shownName(window, target)) + " from database?", status);
    if (status != 0) return;
    if (target == currentProfile()) {
        unmarkCurrentProfile();
        CLOSEPFLINE(workingProfile());
        closeProfileWindow();
        currentProfile() = 0;
    }
    model::DELETEPFLINE(db, target, status);
    // The open profile is the working copy, which the deletion of another
    // profile does not touch: its changes, and a click mode waiting in its
    // window, stay as they are. Only its slot moved down with those above
    // the deleted one.
    if (currentProfile() > target) --currentProfile();
    refreshMap();
    showLists();
    shellSession().MapHoverProfile = 0;
}

void renameProfileCommand(int window) {
    const int target = targetProfile(window);
    model::ProfileDatabase& db = database();
    if (target <= 0 || target > db.NPROF) return;
    // The profile window shows the working profile's name, which may be
    // one typed in the data editor and not stored yet: the name it renames.
    const bool working = window == profileWindow() && target == currentProfile();
    const base::FixedString<20> old = working ? workingProfile().PNAME : db.profile(target).PNAME;
    base::FixedString<20> name = old;
    int status = 0;
    PROFILENAMEDLG("Enter new name for Profile (old name is " + trimmed(shownName(window, target)) +
                       "):",
                   name, status);
    if (status != 0 || name == old) return;  // nothing renamed
    renameProfile(target, name);
}

void renameProfile(int target, const base::FixedString<20>& name) {
    model::nameProfile(database(), target, name);
    forgetMapReadout();
    showLists();
    if (target == currentProfile()) {
        workingProfile().PNAME = name;
        refreshProfileWindow();
    }
}

void selectProfileCommand(int window) {
    if (window != 0) return;
    ShellSession& s = shellSession();
    const int target = s.MapHitProfile;
    if (target <= 0 || target > database().NPROF) return;
    tk::OutputWindowSelect(0);
    s.MapHitProfile = 0;
    chooseProfile(target);
}

bool chooseProfile(int target) {
    // The open profile chosen again is shown as it stands: nothing to offer
    // and nothing to read again.
    if (target == currentProfile() && profileWindowOpen()) {
        unhighlightMapLine();
        openProfileWindow();
        return true;
    }
    if (currentProfile() > 0) {
        if (!offerProfileSave()) return false;
        unmarkCurrentProfile();
        CLOSEPFLINE(workingProfile());
    }
    // The hover highlight, where one stands, goes before the mark takes its
    // place; drawing it where none stands would leave one behind.
    unhighlightMapLine();
    showWorkingProfile(target);
    showLists();
    return true;
}

void transferSyntheticCommand(int window) {
    if (window != profileWindow()) return;
    model::ProfileLine& w = workingProfile();
    if (!model::syntheticsCurrent(w)) {
        // A forward calculation would not give them: the user is told why.
        if (!calc::refusesToCalculate(w, "to transfer to the data"))
            util::WINMSG("Synthetic data not valid. Please do forward model");
        return;
    }
    editKeepingTheView([&] {
        int status = 0;
        askNoisePercent(shellSession().NoisePercent, status);
        if (status != 0) return false;
        model::XFER(w, shellSession().NoisePercent);
        return true;
    });
}

}  // namespace shell
