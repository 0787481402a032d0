/*
 * Loads, shows, closes and writes to the modeless dialogs that guide the click modes: insertion,
 * leader, followers, pairs and the split prompt. A small table in the edit state records which
 * identifiers have a dialog loaded, and every show passes through close first, so loading an
 * identifier again replaces the dialog there. close stores the values the toolkit reports for the
 * selected dialog as the shared lock position, and showAtLockPosition opens the next dialog there.
 * ActiveLockDialog names the dialog last shown and is cleared when that dialog closes or is
 * hidden. The insertion and followers dialogs also keep shown flags in the edit state, which their
 * OFF calls check.
 */
#include "shell/lock_dialogs.h"

#include "files/session_state.h"
#include "files/view_settings.h"
#include "shell/menus.h"
#include "shell/pointer_state.h"
#include "shell/resources/editing_ids.h"
#include "shell/shell_state.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/os_services.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"

namespace shell {

namespace {

constexpr int kModeless = 2;
constexpr int kBlackText = 0;
using files::ViewSettings;

// Which identifiers have a dialog loaded under them.
bool& loaded(int identifier) {
    // The leader, followers, pairs and insertion dialogs have one slot each; every other
    // identifier, the split prompt among them, shares the last slot.
    auto& table = editState().LoadedDialogs;
    switch (identifier) {
        case ViewSettings::LEADERDLG_ID:
            return table[0];
        case ViewSettings::FOLLOWERDLG_ID:
            return table[1];
        case ViewSettings::PAIRDLG_ID:
            return table[2];
        case IDD_INSERTION:
            return table[3];
        default:
            return table[4];
    }
}

void storePosition() {
    ViewSettings& v = files::viewSettings();
    // close selects the dialog before calling this, so the query reads that dialog's values.
    v.LOCKDLG_X = tk::DialogInfoQuery(6);
    v.LOCKDLG_Y = tk::DialogInfoQuery(7);
}

// Stores the position of the dialog loaded under `identifier`, hides and
// unloads it.
void close(int identifier) {
    // Closing an identifier with nothing loaded does nothing, so it can be called before any load.
    if (!loaded(identifier)) return;
    tk::DlgSelect(identifier);
    storePosition();
    tk::DlgHide();
    tk::DlgUnload();
    loaded(identifier) = false;
    // Cleared only when it named this dialog; another active dialog stays active.
    if (shellSession().ActiveLockDialog == identifier) shellSession().ActiveLockDialog = 0;
}

// Loads `resource` under `identifier` (replacing what was loaded there),
// shows it modeless at the shared position and makes it the active dialog.
void show(int resource, int identifier, int window, int x, int y) {
    // Closing first unloads any dialog already under the identifier and saves its place.
    close(identifier);
    tk::DlgLoad(resource, identifier, window);
    loaded(identifier) = true;
    tk::DlgSelect(identifier);
    tk::DlgShow(x, y, 0, kModeless);
    shellSession().ActiveLockDialog = identifier;
}

void showAtLockPosition(int resource, int identifier, int window) {
    const ViewSettings& v = files::viewSettings();
    // The stored position is read here, before show runs its own close.
    show(resource, identifier, window, v.LOCKDLG_X, v.LOCKDLG_Y);
}

}  // namespace

void SNAPLOCKON(int choice, bool freeX, bool freeZ, int window) {
    showAtLockPosition(IDD_INSERTION, IDD_INSERTION, window);
    const int radios[] = {IDC_NOSNAP, IDC_SNAP, IDC_SNAPLOCK};
    // Choice 1 to 3 picks no snap, snap or snap-lock; any other value falls back to no snap.
    // Example: choice 2 selects IDC_SNAP, choice 0 IDC_NOSNAP.
    tk::DlgPutRadioButton(radios[choice >= 1 && choice <= 3 ? choice - 1 : 0]);
    tk::DlgPutCheckBox(IDC_FREEX, freeX ? 1 : 0);
    tk::DlgPutCheckBox(IDC_FREEZ, freeZ ? 1 : 0);
    // An Illegal setting below 2 selects skipping; 2 or more selects shortening the edge.
    tk::DlgPutRadioButton(files::sessionState().Illegal < 2 ? IDC_SKIPILLEGAL : IDC_SHORTENEDGE);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    MENUSOFF();
    // Selected again after MENUSOFF, so later field writes reach the insertion dialog.
    tk::DlgSelect(IDD_INSERTION);
    editState().InsertionDialogShown = true;
}

void SNAPLOCKOFF() {
    EditState& e = editState();
    // The shown flag guards the close; MENUSON runs either way, undoing the MENUSOFF of
    // SNAPLOCKON.
    if (e.InsertionDialogShown) close(IDD_INSERTION);
    e.InsertionDialogShown = false;
    MENUSON();
}

void LEADERON(int window) {
    showAtLockPosition(IDD_LEADER, ViewSettings::LEADERDLG_ID, window);
}

void LEADERNEW(int window, std::string_view reason) {
    // Closing first stores where the prompt stood, so showAtLockPosition, reading the position
    // afterwards, opens the new prompt in the same place.
    close(ViewSettings::LEADERDLG_ID);
    tk::BeepSwitch(" ");
    showAtLockPosition(IDD_LEADERAGAIN, ViewSettings::LEADERDLG_ID, window);
    if (!reason.empty()) tk::DlgPutString(IDC_LOCKREASON, reason);
}

void LEADEROFF() {
    // Closed only while it is the active dialog; the leader prompt keeps no shown flag of its own.
    if (shellSession().ActiveLockDialog == ViewSettings::LEADERDLG_ID)
        close(ViewSettings::LEADERDLG_ID);
}

void FOLLOWERON(int window) {
    showAtLockPosition(IDD_FOLLOWERS, ViewSettings::FOLLOWERDLG_ID, window);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    editState().FollowersDialogShown = true;
}

void FOLLOWERNEW(int window, std::string_view reason) {
    close(ViewSettings::FOLLOWERDLG_ID);
    tk::BeepSwitch(" ");
    showAtLockPosition(IDD_FOLLOWERSAGAIN, ViewSettings::FOLLOWERDLG_ID, window);
    if (!reason.empty()) tk::DlgPutString(IDC_LOCKREASON, reason);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    editState().FollowersDialogShown = true;
}

void FOLLOWEROFF() {
    EditState& e = editState();
    if (e.FollowersDialogShown) close(ViewSettings::FOLLOWERDLG_ID);
    e.FollowersDialogShown = false;
    // Cleared even when another dialog was the active one.
    shellSession().ActiveLockDialog = 0;
}

void PAIRON(int window) {
    showAtLockPosition(IDD_PAIRS, ViewSettings::PAIRDLG_ID, window);
}

void PAIRLEADER() {
    // Each pairs call does nothing while the pairs dialog is not loaded.
    if (!loaded(ViewSettings::PAIRDLG_ID)) return;
    tk::DlgSelect(ViewSettings::PAIRDLG_ID);
    tk::DlgPutString(IDC_PAIRPROMPT, "Ready to select Leader...");
}

void PAIRFOLLOWER() {
    if (!loaded(ViewSettings::PAIRDLG_ID)) return;
    tk::DlgSelect(ViewSettings::PAIRDLG_ID);
    tk::DlgPutString(IDC_PAIRPROMPT, "Ready to select Follower...");
}

void PAIRREFUSED(std::string_view reason) {
    if (!loaded(ViewSettings::PAIRDLG_ID)) return;
    tk::BeepSwitch(" ");
    tk::DlgSelect(ViewSettings::PAIRDLG_ID);
    tk::DlgPutString(IDC_PAIRPROMPT, reason);
}

void PAIROFF() {
    close(ViewSettings::PAIRDLG_ID);
    shellSession().ActiveLockDialog = 0;
}

void HIDEACTIVEDLG() {
    int& active = shellSession().ActiveLockDialog;
    // Zero or below means no dialog is active.
    if (active <= 0) return;
    tk::DlgSelect(active);
    // Only hidden: it stays loaded, its loaded flag stays set and its place is not stored, so a
    // later close still unloads it.
    tk::DlgHide();
    active = 0;
}

void closeClickModeDialogs() {
    EditState& e = editState();
    for (int id : {ViewSettings::LEADERDLG_ID, ViewSettings::FOLLOWERDLG_ID,
                   ViewSettings::PAIRDLG_ID, IDD_INSERTION})
        close(id);
    // Reset here because close leaves these flags as they are.
    e.InsertionDialogShown = e.FollowersDialogShown = false;
    // The split prompt stands centred: its place is not the others'.
    if (loaded(IDD_SPLIT)) {
        tk::DlgSelect(IDD_SPLIT);
        tk::DlgHide();
        tk::DlgUnload();
        loaded(IDD_SPLIT) = false;
    }
    shellSession().ActiveLockDialog = 0;
}

void showSplitPrompt(int window) {
    // Shown at (-1, -1) rather than at the lock position; it still becomes the active dialog.
    show(IDD_SPLIT, IDD_SPLIT, window, -1, -1);
}

void insertionMessage(std::string_view text, int background) {
    // Both insertion writers do nothing while the insertion dialog is not loaded.
    if (!loaded(IDD_INSERTION)) return;
    tk::DlgSelect(IDD_INSERTION);
    tk::DlgPutString(IDC_INSERTIONHINT, text);
    // The text stays black on the given background, a colour packed like kRed or kOrange.
    tk::DlgColour(IDC_INSERTIONHINT, kBlackText, background);
}

void insertionEntering(std::string_view text) {
    if (!loaded(IDD_INSERTION)) return;
    tk::DlgSelect(IDD_INSERTION);
    tk::DlgPutString(IDC_ENTERING, text);
}

}  // namespace shell
