#include "shell/import_commands.h"

#include <new>
#include <string>
#include <vector>

#include "files/column_import.h"
#include "files/model_file.h"
#include "files/profile_names.h"
#include "files/mog_import.h"
#include "files/regional_file.h"
#include "files/survey_line_store.h"
#include "files/view_services.h"
#include "files/xyz_import.h"
#include "files/zaf_import.h"
#include "model/areas_and_nesting.h"
#include "model/model_check.h"
#include "model/polygon_model.h"
#include "model/profile_database.h"
#include "model/profile_geometry.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "shell/calculate_commands.h"
#include "shell/click_modes.h"
#include "shell/data_editor.h"
#include "shell/database_commands.h"
#include "shell/menus.h"
#include "shell/new_profile_dialogs.h"
#include "shell/profile_edit.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/unit_lists.h"
#include "shell/window_views.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "util/message_boxes.h"
#include "util/message_tally.h"
#include "views/colour_ramp.h"
#include "views/profile_scaling.h"

namespace shell {

namespace {

constexpr std::string_view kGravityKey = "Grav";
constexpr std::string_view kMagneticsKey = "Mag ";
constexpr int kPixels = 1;

// The next free slot, cleared, or 0 when the database is full (after the
// warning) or the user cancelled storing the working profile's changes,
// which are offered for storing first as Open offers them.
int nextSlot() {
    if (files::refuseWhenFull(database())) return 0;
    if (currentProfile() > 0 && !offerProfileSave()) return 0;
    const int n = database().NPROF + 1;
    model::clearSlot(database(), n);
    return n;
}

void popupAtCursor(int menu) {
    int x = 0, y = 0;
    tk::CursorPositionGet(x, y);
    tk::MenuFloating(menu, x, y, kPixels);
}

void refreshMapRescaled() {
    tk::OutputWindowSelect(0);
    rescaleMap();
    mainLoop().MapAxisBackup = mainLoop().MapAxis;
    refreshMap();
}

void openWorkingProfileWindow(bool rescale) {
    model::ProfileLine& w = workingProfile();
    openProfileWindow();
    SETMENUSTATESPL(w);
    tk::OutputWindowSelect(profileWindow());
    if (rescale) {
        files::rescaleData(w);
        files::scaleSection(files::sectionAxis(w, 1), w.MODEL, w);
    }
    refreshProfileWindow();
}

// A name taken from an imported file (a title, a line's name, the file's
// own name) may hold a tab or be blank: slot N keeps it as the database
// reads it back, so that the name shown is the name the next start reads and
// a naming dialog OK'd unchanged is not refused.
void keepNameAsRead(int n) {
    files::tidyProfileName(database().profile(n).PNAME, n);
}

void listAndLabel(int n) {
    database().name(n) = model::listName(workingProfile().PNAME);
    SHOWLISTS(database(), shellSession().ListDialog);
}

void keepWorkingProfile(int n) {
    model::COPYPFLINE(database().profile(n), workingProfile());
    mainLoop().PropertyLabel = propertyLabelFor(workingProfile());
}

// The ground under each station: the surface the profile already holds (the
// one typed in the data editor) at the station's distance, else the
// station's elevation.
std::vector<float> surfaceHeld(const model::ProfileLine& p) {
    std::vector<float> z;
    for (int i = 1; i <= p.NSTA && p.ELEV.has(i); ++i)
        z.push_back(model::groundAtStation(p, i).value_or(p.ELEV(i)));
    return z;
}

// A model without bodies over the stations: its surface is the ground the
// profile holds under its stations, else the stations' elevations. A sensor
// above the ground is not the ground.
void stationTopography(model::ProfileLine& p) {
    const std::vector<float> held = surfaceHeld(p);
    model::PolygonModel& m = p.MODEL;
    model::DEALLOCPG(m);
    m.NBOD = 0;
    m.NTOPO = p.NSTA;
    m.NVCAP = 10;
    m.NBCAP = 1;
    model::ALLOCPG(m, 10, 1);
    const int n = p.NSTA;
    if (n < 1 || m.ZTOPO.size() < n + 4) return;
    for (int i = 1; i <= n; ++i) {
        m.XTOPO(i) = p.STAT(i);
        m.ZTOPO(i) = i <= std::ssize(held) ? held[static_cast<std::size_t>(i - 1)] : p.ELEV(i);
    }
    m.ZTOPO(n + 1) = m.ZTOPO(n);
    m.ZTOPO(n + 4) = m.ZTOPO(1);
    p.NCOMP = 1;
    // The sensors stand where the profile's mode puts them over that ground.
    model::placeSensors(p);
}

// Shows slot n as the new working profile (the completion's common end).
void showSlot(int n) {
    // Taken up as any profile is: the bad-model flag speaks of its model.
    loadWorkingProfile(n);
    model::SETGEOMETRY(workingProfile());
    openWorkingProfileWindow(true);
    refreshMapRescaled();
    keepWorkingProfile(n);
}

void closeProfileWindowIfOpen() {
    if (profileWindowOpen()) closeProfileWindow();
}

// The parameters dialog of the kind; false after Cancel.
bool askParameters(model::ProfileLine& slot, bool gravity) {
    int status = -1;
    if (gravity)
        GETGRAVDATATYPE(slot, status);
    else
        GETMAGDATATYPE(slot, status);
    // The empty slot's words are no profile's: a new profile has none to
    // give back when a choice made now is taken back later.
    slot.parametersBeforeChange.reset();
    return status == 0;
}

// A new profile starts with the choices the dialog opens on: the empty slot
// holds no unit code and no sensor mode, which the dialog left as shown
// would keep.
void giveFirstChoices(model::ProfileLine& slot) {
    slot.XUNIT.assign(kDistanceUnits[0].code);
    slot.ZUNIT = slot.XUNIT;
    slot.IDENUN = slot.ISUSUN = slot.IELEV = 1;
}

// The next free slot emptied and its parameters asked for: the slot's
// number, or 0 when the database is full or the dialog was cancelled.
// TYPED gives the slot the kind's data type before the dialog shows it.
int slotWithParameters(bool gravity, bool typed) {
    const int n = nextSlot();
    if (n == 0) return 0;
    model::ProfileLine& slot = database().profile(n);
    // The type comes with the unit of the readings the dialog's first
    // button shows: left as shown, the profile's readings have a unit.
    if (typed) {
        slot.DTYPE.assign(gravity ? "Gravity Data" : "Magnetics Data");
        slot.DUNIT[0].assign(gravity ? "mgal" : "nT");
    }
    giveFirstChoices(slot);
    return askParameters(slot, gravity) ? n : 0;
}

void newProfile(bool gravity) {
    const int n = slotWithParameters(gravity, true);
    if (n == 0) return;
    int status = -1;
    GRAVEDIT(database().profile(n), status);
    if (status == 0) NewProfileCompletion(n);
}

void importColumns(bool gravity) {
    const int n = slotWithParameters(gravity, true);
    if (n == 0) return;
    int status = -1;
    files::ACIINGRAVMAGVLF(database().profile(n), status, gravity ? kGravityKey : kMagneticsKey);
    if (status == 0) NewProfileCompletion(n);
}

void importXyz(bool gravity) {
    if (slotWithParameters(gravity, false) == 0) return;
    int status = -1;
    files::XYZINGRAVMAGVLF(database(), status, gravity ? kGravityKey : kMagneticsKey);
    if (status == 0) showImportedProfile(currentProfile());
}

void importMog(int window) {
    if (window != 0) return;
    const int n = nextSlot();
    if (n == 0) return;
    std::string name;
    int status = -1;
    files::ASCIO(database().profile(n), 'R', name, status);
    if (status != 0) return;
    keepNameAsRead(n);
    closeProfileWindowIfOpen();
    database().NPROF = n;
    currentProfile() = n;
    loadWorkingProfile(n);
    refreshMapRescaled();
    openWorkingProfileWindow(true);
    listAndLabel(n);
    keepWorkingProfile(n);
}

void importZaf(int window) {
    if (window != 0) return;
    const int n = nextSlot();
    if (n == 0) return;
    int status = -1;
    files::ZAFIMPORT(database().profile(n), mainLoop().MapAxis, status);
    if (status != 0) return;
    keepNameAsRead(n);
    database().NPROF = n;
    currentProfile() = n;
    tk::OutputWindowSelect(0);
    rescaleMap();
    mainLoop().MapAxisBackup = mainLoop().MapAxis;
    refreshMap();
    markCurrentProfile();
    loadWorkingProfile(n);
    // The file's own axes stay: no rescale.
    openWorkingProfileWindow(false);
    listAndLabel(n);
    keepWorkingProfile(n);
}

void importModel(int window) {
    if (window != profileWindow()) return;
    model::ProfileLine& w = workingProfile();
    std::string name;
    int status = -1;
    // The reader puts the bodies read in place before it tells how the read
    // went: its word waits until the bad-model flag, the areas and nesting
    // and the window speak of them, or the window would draw them, under
    // the word, as whatever the old model was.
    const util::MessageTally toldWhenShown;
    files::MODAIO(w, w.MODEL, 'R', name, status);
    if (status != 0) return;
    // Nothing started on the old bodies may act on the ones read, and the
    // bad-model flag and the synthetics speak of the model now there.
    leaveWorkingProfile();
    model::findAreasAndNesting(w.MODEL);
    judgeModelAfter("read");
    // The fill range may be another profile's (densities against
    // susceptibilities): the units read are shown apart.
    views::fitFillRange(w.MODEL);
    files::scaleSection(files::sectionAxis(w, 1), w.MODEL, w);
    tk::OutputWindowSelect(profileWindow());
    refreshProfileWindow();
}

void importRegional(int window) {
    if (window != profileWindow()) return;
    model::ProfileLine& w = workingProfile();
    // The data graph follows the regional read where it showed the fit of
    // the profile before; a view the user zoomed stays as set.
    const bool fitted = views::dataGraphsFitted(w);
    int status = -1;
    files::ACIINREGIONAL(w, status);
    if (status != 0) return;
    if (fitted) files::rescaleData(w);
    tk::OutputWindowSelect(profileWindow());
    refreshProfileWindow();
}

// The main window's commands; the profile window has none of them.
template <void (*F)(bool), bool Gravity>
void mainWindowOnly(int window) {
    if (window == 0) F(Gravity);
}

// A file may hold more than the memory the machine can give what is read
// from it: the import says so and the program goes on with what it held
// (every import fills a copy, or slots it has not yet counted in).
template <CommandHandler F>
void withinMemory(int window) {
    try {
        F(window);
    } catch (const std::bad_alloc&) {
        util::WINMSG("CANNOT ALLOCATE PROFILE DATA");
    }
}

}  // namespace

void NewProfileCompletion(int n) {
    closeProfileWindowIfOpen();
    keepNameAsRead(n);
    model::ProfileLine& slot = database().profile(n);
    database().NPROF = n;
    currentProfile() = n;
    stationTopography(slot);
    database().name(n) = model::listName(slot.PNAME);
    SHOWLISTS(database(), shellSession().ListDialog);
    showSlot(n);
}

void showImportedProfile(int n) {
    closeProfileWindowIfOpen();
    keepNameAsRead(n);
    database().name(n) = model::listName(database().profile(n).PNAME);
    SHOWLISTS(database(), shellSession().ListDialog);
    showSlot(n);
}

void addImportCommands(CommandTable& t) {
    t.set(CMD_NEWPROFILE, [](int window) {
        if (window == 0) popupAtCursor(IDM_NEWPROFILEPOPUP);
    });
    t.set(CMD_NEWGRAVITY, mainWindowOnly<newProfile, true>);
    t.set(CMD_NEWMAGNETICS, mainWindowOnly<newProfile, false>);
    t.set(CMD_IMPORTCOLGRAV, withinMemory<mainWindowOnly<importColumns, true>>);
    t.set(CMD_IMPORTCOLMAG, withinMemory<mainWindowOnly<importColumns, false>>);
    t.set(CMD_IMPORTXYZGRAV, withinMemory<mainWindowOnly<importXyz, true>>);
    t.set(CMD_IMPORTXYZMAG, withinMemory<mainWindowOnly<importXyz, false>>);
    t.set(CMD_IMPORTMOG, withinMemory<importMog>);
    t.set(CMD_IMPORTZAF, withinMemory<importZaf>);
    t.set(CMD_IMPORTMODEL, withinMemory<importModel>);
    t.set(CMD_IMPORTREGIONAL, withinMemory<importRegional>);
}

}  // namespace shell
