#include "shell/database_commands.h"

#include <string>

#include "files/database_file.h"
#include "files/session_state.h"
#include "files/survey_line_store.h"
#include "files/unsaved_changes.h"
#include "model/profile_database.h"
#include "model/profile_geometry.h"
#include "model/session_state.h"
#include "shell/edit_dialog_commands.h"
#include "shell/event_loop.h"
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

constexpr int kHoverColour = 3;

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

std::string trimmedName(int index) {
    return std::string(
        base::FixedString<20>(database().name(index).view().substr(0, 20)).trimmed());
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

// The map draws the profiles the database holds: stations moved or a strike
// turned in the working profile show there once it is stored, and the mark
// stands on the line as stored (taken off later, it is drawn with that line).
void showStoredProfile() {
    refreshMap();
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
    files::sessionState().LastFile = base::FixedString<24>();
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
    PROCEEDDLG("Delete Profile " + trimmedName(target) + " from database?", status);
    if (status != 0) return;
    if (target == currentProfile()) {
        unmarkCurrentProfile();
        CLOSEPFLINE(workingProfile());
        closeProfileWindow();
        currentProfile() = 0;
    } else if (currentProfile() > 0 && !offerProfileSave()) {
        return;
    }
    model::DELETEPFLINE(db, target, status);
    // The slots above the deleted one moved down: the current profile follows.
    if (currentProfile() > target) --currentProfile();
    if (currentProfile() > db.NPROF) currentProfile() = db.NPROF;
    if (currentProfile() > 0) loadWorkingProfile(currentProfile());
    // Read again from its slot, edits not saved dropped: drawn as it is now.
    if (currentProfile() > 0) refreshProfileWindow();
    refreshMap();
    showLists();
    shellSession().MapHoverProfile = 0;
}

void renameProfileCommand(int window) {
    const int target = targetProfile(window);
    model::ProfileDatabase& db = database();
    if (target <= 0 || target > db.NPROF) return;
    base::FixedString<20> name = db.profile(target).PNAME;
    int status = 0;
    PROFILENAMEDLG("Enter new name for Profile (old name is " + trimmedName(target) + "):", name,
                   status);
    if (status != 0 || name == db.profile(target).PNAME) return;  // nothing renamed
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
    if (currentProfile() > 0) {
        if (!offerProfileSave()) return;
        unmarkCurrentProfile();
        CLOSEPFLINE(workingProfile());
    }
    s.MapHitProfile = 0;
    // The hover highlight, where one stands, goes before the mark takes its
    // place; drawing it where none stands would leave one behind.
    if (s.MapHoverProfile >= 1 && s.MapHoverProfile <= database().NPROF)
        views::MARKPFLONMAP(database().profile(s.MapHoverProfile), mainLoop().MapAxis,
                            kHoverColour);
    s.MapHoverProfile = 0;
    showWorkingProfile(target);
    showLists();
}

void transferSyntheticCommand(int window) {
    if (window != profileWindow()) return;
    model::ProfileLine& w = workingProfile();
    if (!model::syntheticsCurrent(w)) {
        util::WINMSG("Sythetic data not valid. Please do forward model");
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
