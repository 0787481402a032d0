#include "shell/event_loop.h"

#include <algorithm>
#include <deque>

#include "model/profile_database.h"
#include "shell/command_table.h"
#include "shell/database_commands.h"
#include "shell/digitising.h"
#include "shell/import_commands.h"
#include "shell/interaction.h"
#include "shell/lock_dialogs.h"
#include "shell/menus.h"
#include "shell/model_drag.h"
#include "shell/pointer_state.h"
#include "shell/program.h"
#include "shell/resources/resource_ids.h"
#include "shell/rubber_bands.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "toolkit/core/event_wait.h"
#include "toolkit/core/status_bar.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "views/profile_window.h"

namespace shell {

void hideHint() {
    if (!mainLoop().HintShown) return;
    tk::DlgSelect(ID_HINTDIALOG);
    tk::DlgHide();
    tk::DlgUnload();
    mainLoop().HintShown = false;
}

namespace {

void closeRequest(int window) {
    eraseRubberBands();
    if (window == 0)
        closeRequestMain();
    else if (window == profileWindow())
        closeProfileWindowRequest();
    else if (window > 0)
        tk::WindowCloseChild(window);
}

struct HeldEvent {
    int type = 0;
    tk::EventRecord event{};
};

// Close requests of the main windows met while a dialog waited.
std::deque<HeldEvent>& heldEvents() {
    static std::deque<HeldEvent> held;
    return held;
}

}  // namespace

void takeWindowEventWhileWaiting(int type, const tk::EventRecord& event) {
    const int window = event[0];
    const bool mainWindow = window == 0 || window == profileWindow();
    if (type == tk::CloseRequest && mainWindow) {
        // A window closed twice while it waited asks its questions once.
        const bool held = std::any_of(heldEvents().begin(), heldEvents().end(),
                                      [window](const HeldEvent& h) { return h.event[0] == window; });
        if (!held) heldEvents().push_back({type, event});
        return;
    }
    // The waiting dialog reads and writes its own fields and may draw in the
    // window it had selected: both are given back.
    const int dialog = tk::toolkitState().CurrentDialogNumber;
    const int output = tk::windowSystem().CurrentWindow;
    if (type == tk::CloseRequest)
        closeRequest(window);
    else
        redrawWindow(type, window);
    if (tk::windowIsOpen(output)) tk::OutputWindowSelect(output);
    if (dialog > 0 && tk::DialogSlotFind(dialog) > 0) tk::DlgSelect(dialog);
}

void redrawWindow(int type, int window) {
    // A window told its size that it was drawn at already keeps its picture.
    const bool ours = window == 0 || window == profileWindow();
    const bool unchanged = ours && type == tk::Resize && drawnAtThisSize(window);
    if (window == 0) {
        if (!unchanged) {
            eraseRubberBands();
            refreshMap();
        }
        // The parts are the main window's own, whichever window drew last.
        if (type == tk::Resize) {
            tk::OutputWindowSelect(0);
            tk::StatusBarParts(5, kStatusBarWidths);
        }
    } else if (window == profileWindow()) {
        if (!unchanged) {
            eraseRubberBands();
            refreshProfileWindow();
        }
        // Its parts follow its width, as the main window's do.
        if (type == tk::Resize) {
            tk::OutputWindowSelect(window);
            views::divideProfileStatusBar();
        }
    }
}

void dispatchCommand(int window, int command) {
    if (window != profileWindow() && clickModeRunning()) return;
    hideHint();
    // A command may leave the window as it is: a rubber shape it left would
    // stay behind, so it is erased rather than forgotten.
    eraseRubberBands();
    shellSession().LastWindow = window;
    tk::OutputWindowSelect(window);
    pointerState().PressButton = 0;
    if (CommandHandler h = commandTable().find(command)) h(window);
}

void handleEvent(int type, const tk::EventRecord& event) {
    MainLoopState& m = mainLoop();
    m.CurrentEventType = type;
    m.CurrentEvent = event;
    m.CommandStatus = 0;
    const int window = event[0];
    if (type == tk::MouseButtonDown) eraseRubberBands(shellSession().MapLineMode);
    switch (type) {
        case tk::MenuSelect:
            dispatchCommand(window, event[1]);
            break;
        case tk::Expose:
        case tk::Resize:
            redrawWindow(type, window);
            break;
        case tk::CloseRequest:
            closeRequest(window);
            break;
        case tk::KeyDown:
            handleKeyDown(event);
            break;
        case tk::PushButton:
            handlePushButton(event);
            break;
        case tk::FieldChanged:
            handleFieldChanged(event);
            break;
        case tk::MouseButtonDown:
            handleMouseButtonDown(event);
            break;
        case tk::MouseButtonUp:
            handleMouseButtonUp(event);
            break;
        case tk::MouseMove:
            handleMouseMove(event);
            break;
        default:
            break;
    }
}

void runEventLoop() {
    heldEvents().clear();
    while (!mainLoop().Finished) {
        int type = 0;
        tk::EventRecord event{};
        if (heldEvents().empty()) {
            tk::EventWait(type, event);
        } else {
            type = heldEvents().front().type;
            event = heldEvents().front().event;
            heldEvents().pop_front();
        }
        handleEvent(type, event);
    }
}

// Both ways out ask every question before anything is closed: a question
// cancelled leaves the program as it was, the profile window still showing
// the current profile (the exit sequence closes it).
namespace {

bool everyChangeOffered() {
    return (currentProfile() <= 0 || offerProfileSave()) && offerDatabaseSave();
}

}  // namespace

void closeRequestMain() {
    if (!everyChangeOffered()) return;
    if (currentProfile() > 0) CLOSEPFLINE(workingProfile());
    exitSequence();
}

void exitCommandMain() {
    tk::OutputWindowSelect(0);
    if (everyChangeOffered()) exitSequence();
}

void closeProfileWindowRequest() {
    // A drag under way is taken back first: only what was done is offered.
    cancelDrag();
    if (currentProfile() > 0) {
        if (!offerProfileSave()) return;
        unmarkCurrentProfile();
        CLOSEPFLINE(workingProfile());
    }
    closeProfileWindow();
    SETMENUSTATESWITHPL(1);
    currentProfile() = 0;
    SHOWLISTS(database(), shellSession().ListDialog);
}

}  // namespace shell
