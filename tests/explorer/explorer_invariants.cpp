// What must hold after every step of a journey, whatever the user did.

#include <algorithm>
#include <cstring>
#include <sstream>

#include "explorer.h"
#include "explorer_legal_oracle.h"
#include "explorer_windows.h"
#include "model/crossing_tests.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "platform/controls/common_controls_api.h"
#include "platform/robot/screenshot.h"
#include "shell/editing_test_support.h"
#include "shell/profile_hover.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

namespace {

struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void add(float f) { add(&f, sizeof f); }
    void add(int i) { add(&i, sizeof i); }
};

// The observed data of a profile: its stations and what was measured there
// (the arrays may hold more rows than stations after a deletion).
std::uint64_t dataOf(const model::ProfileLine& p) {
    Hash h;
    h.add(p.NSTA);
    h.add(p.NCOMP);
    for (const model::RealArray* a : {&p.STAT, &p.EAST, &p.NORT, &p.ELEV})
        for (int k = 1; k <= p.NSTA; ++k) h.add(a->has(k) ? (*a)(k) : -1.0f);
    for (int c = 1; c <= p.NCOMP; ++c)
        for (int k = 1; k <= p.NSTA; ++k) h.add(p.DAT.has(k, c) ? p.DAT(k, c) : -1.0f);
    return h.h;
}

// A profile's stations: their count and places.
std::uint64_t stationsOf(const model::ProfileLine& p) {
    Hash h;
    h.add(p.NSTA);
    for (const model::RealArray* a : {&p.STAT, &p.EAST, &p.NORT})
        for (int k = 1; k <= p.NSTA; ++k)
            h.add(a->has(k) ? (*a)(k) : -1.0f);
    return h.h;
}

// The elevations a profile holds for its stations.
std::uint64_t elevationsOf(const model::ProfileLine& p) {
    Hash h;
    for (int k = 1; k <= p.NSTA; ++k)
        h.add(p.ELEV.has(k) ? p.ELEV(k) : -1.0f);
    return h.h;
}

// The vertices and properties of a model: what an inversion moves.
std::uint64_t shapeOf(const model::PolygonModel& m) {
    Hash h;
    for (const model::RealArray* a : {&m.XVRT, &m.ZVRT, &m.DENS})
        for (float v : a->values())
            h.add(v);
    return h.h;
}

std::string listText(win::HWND list, int i) {
    char text[64] = {};
    win::SendMessageA(list, win::CB_GETLBTEXT, static_cast<win::WPARAM>(i),
                      reinterpret_cast<win::LPARAM>(text));
    return text;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

using Report = std::function<void(const Failure&)>;

// What the model check found last, in words.
std::string crossingFound() {
    const model::CrossingReport& c = model::crossingReport();
    const std::string edge = "the edge from vertex " + std::to_string(c.vertex) + " to " + std::to_string(c.otherVertex);
    switch (c.reason) {
        case 1:
            return edge + " crosses the topography";
        case 2:
            return edge + " crosses an edge of body " + std::to_string(c.body);
        case 3:
            return "vertex " + std::to_string(c.vertex) + "'s body lies partly inside body " + std::to_string(c.body);
        default:
            return "no finding";
    }
}

void checkModel(const Report& report) {
    const model::ProfileLine& w = shell::workingProfile();
    const bool flagged = model::sessionState().BadModel;
    const bool bad = model::LBADMODEL(w.MODEL);
    if (!flagged && bad)
        report({"legal-model", "the model is taken as legal but fails the model check: " + crossingFound()});
    if (flagged && !bad)
        report({"bad-model-flag", "the model is drawn as bad but passes the model check"});
    // The check itself may be wrong: its word is held against a judge of
    // the tests' own.
    if (const auto f = legalityMisjudged(w.MODEL, flagged)) report(*f);
    if (const auto f = nestingMisjudged(w.MODEL)) report(*f);
}

void checkModes(const Report& report) {
    const shell::MainLoopState& m = shell::mainLoop();
    const shell::ShellSession& s = shell::shellSession();
    const int modes = m.DigitisingBody + m.PairLockMode + m.LeaderLockMode + m.FollowerLockMode +
                      s.SplitBodyMode;
    if (modes > 1) report({"click-modes", "more than one click mode is on"});
    if (modes > 0 && !shell::profileWindowOpen())
        report({"click-modes", "a click mode is on with no profile window to click in"});
    // The mode's dialog holds its only way out (Cancel, Finish, CLOSE) while the menus are greyed;
    // a question it asked (the density at Finish) stands in for it until answered.
    const win::HWND dialog = s.ActiveLockDialog > 0 ? tk::dialogWindowOf(s.ActiveLockDialog) : nullptr;
    const bool asking = front() == Front::Dialog && frontDialog() != dialog;
    if (modes > 0 && (!dialog || !win::IsWindowVisible(dialog)) && !asking)
        report({"click-modes", "a click mode is on with no dialog to leave it by"});
    if (s.RubberBoxShown) report({"rubber-bands", "a rubber box is shown with no button held"});
    if (s.RubberLineShown && modes == 0)
        report({"rubber-bands", "a rubber line is shown outside every click mode"});
    if (s.RubberPolyShown && !s.MapLineMode)
        report({"rubber-bands", "a map polyline is shown outside the polyline mode"});
}

void checkDatabase(const Report& report) {
    const model::ProfileDatabase& db = shell::database();
    const int n = db.NPROF;
    if (n < 0 || n > model::kProfileLimit || n > static_cast<int>(db.PROFS.size())) {
        report({"database", "profile count " + std::to_string(n) + " out of range"});
        return;
    }
    const int current = shell::currentProfile();
    if (current < 0 || current > n)
        report({"database", "current profile " + std::to_string(current) + " of " + std::to_string(n)});
    // An import fills the slot past the count before it tells what it left
    // out, and counts it once that message is closed: only with no question
    // open is a profile there one left behind.
    if (front() == Front::Views)
        for (int i = n + 1; i <= static_cast<int>(db.PROFS.size()); ++i)
            if (db.profile(i).NSTA != 0 || db.profile(i).MODEL.NBOD != 0) {
                report({"stale-slot", "slot " + std::to_string(i) + " beyond the count " +
                                          std::to_string(n) + " holds a profile"});
                break;
            }
    // While a question is open the list may wait for its answer.
    const win::HWND list = win::robot::findDescendantById(shell::test::mainWindow(), IDC_PROFILELIST);
    if (list && front() == Front::Views) {
        // "no profile selected", then one entry per profile; the selection is the current one.
        const int entries = static_cast<int>(win::SendMessageA(list, win::CB_GETCOUNT, 0, 0));
        if (n > 0 && entries != n + 1)
            report({"database", "the profile list shows " + std::to_string(entries - 1) + " of " +
                                    std::to_string(n) + " profiles"});
        for (int i = 1; i < std::min(entries, n + 1); ++i)
            if (trimmed(listText(list, i)) != trimmed(db.name(i).str())) {
                report({"database", "list entry " + std::to_string(i) + " \"" + listText(list, i) +
                                        "\" is not \"" + db.name(i).str() + "\""});
                break;
            }
        const int selected = static_cast<int>(win::SendMessageA(list, win::CB_GETCURSEL, 0, 0));
        if (n > 0 && entries == n + 1 && selected != current)
            report({"database", "the profile list selects entry " + std::to_string(selected) +
                                    " while profile " + std::to_string(current) + " is current"});
    }
    // A profile is current exactly while the profile window shows it.
    if (front() == Front::Views && (current > 0) != shell::profileWindowOpen())
        report({"working-profile", "profile " + std::to_string(current) + " is current while the profile window is " +
                                       (shell::profileWindowOpen() ? "open" : "closed")});
    const model::ProfileLine& w = shell::workingProfile();
    if (current >= 1 && current <= n && !shell::workingProfileChanged() &&
        dataOf(w) != dataOf(db.profile(current)))
        report({"working-profile",
                "the working profile counts as saved but its data differ from its slot"});
}

// A tool bar's tip is on the screen only while the pointer rests on that
// tool bar: one left behind covers what lies under it for good.
void checkTips(const Report& report) {
    win::POINT at{};
    win::GetCursorPos(&at);
    const win::HWND under = win::WindowFromPoint(at);
    for (const win::HWND h : win::robot::topLevelWindows()) {
        if (!win::IsWindowVisible(h) || classOf(h) != win::TOOLTIPS_CLASSA) continue;
        const bool own =
            under && classOf(under) == win::TOOLBARCLASSNAMEA &&
            reinterpret_cast<win::HWND>(win::SendMessageA(under, win::TB_GETTOOLTIPS, 0, 0)) == h;
        if (!own)
            report({"tool-tip", "the tip \"" + win::robot::windowText(h) +
                                    "\" is shown with the pointer away from its tool bar"});
    }
}

}  // namespace

Snapshot takeSnapshot() {
    Snapshot s;
    const model::ProfileDatabase& db = shell::database();
    s.profiles = db.NPROF;
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i)
        s.slotData.push_back(dataOf(db.profile(i)));
    s.workingData = dataOf(shell::workingProfile());
    s.workingModel = shapeOf(shell::workingProfile().MODEL);
    s.current = shell::currentProfile();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i) {
        s.stations.push_back(stationsOf(db.profile(i)));
        s.elevations.push_back(elevationsOf(db.profile(i)));
        s.stationCounts.push_back(db.profile(i).NSTA);
    }
    s.stationCounts.push_back(shell::workingProfile().NSTA);
    s.stations.push_back(stationsOf(shell::workingProfile()));
    s.elevations.push_back(elevationsOf(shell::workingProfile()));
    if (const win::HWND dialog = frontDialog()) s.frontDialog = win::robot::windowText(dialog);
    if (s.current > 0) s.workingLocks = locksOf(shell::workingProfile());
    s.splitting = shell::shellSession().SplitBodyMode;
    return s;
}

void checkElevationsKept(const Snapshot& before, const Snapshot& after, const Report& report) {
    if (!before.frontDialog.empty() && before.frontDialog != "New Profile Parameters") return;
    if (after.profiles != before.profiles || after.current != before.current ||
        after.stations.size() != before.stations.size())
        return;
    const std::size_t working = before.stations.size() - 1;
    // A slot that took the working profile (a save) or the working profile
    // that took its slot's (taken up again) holds what the other held.
    const auto tookOver = [&](std::size_t i, std::size_t from) {
        return from != i && from < before.stations.size() &&
               after.stations[i] == before.stations[from] &&
               after.elevations[i] == before.elevations[from];
    };
    const std::size_t slot = static_cast<std::size_t>(std::max(before.current, 1) - 1);
    for (std::size_t i = 0; i < before.stations.size(); ++i) {
        if (after.stations[i] != before.stations[i] || after.elevations[i] == before.elevations[i])
            continue;
        if (tookOver(i, i == working ? slot : working)) continue;
        report({"sensor-elevation",
                "the elevations of the stations of " +
                    (i == working ? std::string("the working profile")
                                  : "profile " + std::to_string(i + 1)) +
                    " changed" +
                    (before.frontDialog.empty() ? "" : " by OK in " + before.frontDialog)});
        return;
    }
}

void checkStationsKept(const Snapshot& before, const Snapshot& after, const Report& report) {
    if (after.profiles != before.profiles || after.stationCounts.size() != before.stationCounts.size()) return;
    const std::size_t working = before.stationCounts.size() - 1;
    for (std::size_t i = 0; i < before.stationCounts.size(); ++i) {
        // Another profile taken up is no longer the one that held the stations.
        if (i == working && (after.current != before.current || before.current == 0)) continue;
        if (before.stationCounts[i] < 1 || after.stationCounts[i] >= 1) continue;
        report({"station-kept", (i == working ? std::string("the working profile") : "profile " + std::to_string(i + 1)) +
                                    " held " + std::to_string(before.stationCounts[i]) + " station(s) and now none" +
                                    (before.frontDialog.empty() ? "" : " after OK in " + before.frontDialog)});
        return;
    }
}

// A gesture on a view edits no observed data.
void checkGesture(const Snapshot& before, const Snapshot& after, const Report& report) {
    if (after.slotData != before.slotData)
        report({"unasked-change", "a mouse gesture changed the data of a stored profile"});
    // A click on the map's line of another profile makes that one the working profile.
    if (after.current == before.current && after.workingData != before.workingData)
        report({"unasked-change", "a mouse gesture changed the observed data of the working profile"});
}

// A wait ends with the work it covers: with the views in front again and
// nothing running, an hourglass left on tells the user to wait for nothing.
void checkWait(const Report& report) {
    if (front() != Front::Views) return;
    const tk::WindowSystem& w = tk::windowSystem();
    if (w.WaitDepth != 0)
        report({"wait-ended", std::to_string(w.WaitDepth) + " wait(s) still open with the views in front"});
    else if (w.GlobalCursorShape == tk::CursorHourglass)
        report({"wait-ended", "the hourglass stays with the views in front and nothing running"});
}

// Every step ends with the buttons up: a view that still holds the mouse
// takes the next click meant for anything else (a dialog's OK).
void checkMouseLetGo(const Report& report) {
    const win::HWND held = win::GetCapture();
    if (!held) return;
    for (const tk::WindowSlot& slot : tk::windowSystem().slots)
        if (slot.client && held == slot.client)
            report({"mouse-let-go", "a view holds the mouse with no button down, in front: " +
                                        win::robot::windowText(frontDialog())});
}

bool profileTracesShown() {
    const shell::MainLoopState& m = shell::mainLoop();
    const shell::ShellSession& s = shell::shellSession();
    return m.DigitisingBody || m.PairLockMode || m.LeaderLockMode || m.FollowerLockMode || s.SplitBodyMode ||
           s.RubberLineShown || s.RubberBoxShown;
}

void checkInvariants(const Snapshot& before, const std::string& gesture, bool redraw, const Report& report) {
    checkModel(report);
    checkModes(report);
    checkMouseLetGo(report);
    checkDatabase(report);
    checkTips(report);
    checkWait(report);
    checkValues(report);
    const Snapshot after = takeSnapshot();
    checkStationsKept(before, after, report);
    checkElevationsKept(before, after, report);
    if (before.current > 0 && after.current == before.current && !modelPasteUnderWay())
        for (const auto check : {followerLeftBehind, followerFolded, lockLostWithDeletion, vertexOffItsEdge,
                                 pivotLeftBehind})
            if (const auto f = check(before.workingLocks, after.workingLocks, "the working profile")) report(*f);
    if (before.splitting && before.current > 0 && after.current == before.current)
        if (const auto f = cutNotShared(before.workingLocks, after.workingLocks, "the working profile")) report(*f);
    if (!gesture.empty()) checkGesture(before, after, report);
    if (redraw && shell::test::profileClient() && front() == Front::Views) {
        if (!profileTracesShown()) {
            // The label under the pointer is highlighted until a redraw or
            // the pointer leaving takes the highlight away; the program's own
            // erasing takes it away here, and must leave the picture whole.
            shell::unhighlightLabel();
            const win::Surface now = shell::test::capture(shell::test::profileClient());
            shell::refreshProfileWindow();
            const win::Surface fresh = shell::test::capture(shell::test::profileClient());
            const int d = shell::test::differingPixels(now, fresh);
            if (d != 0) {
                // Both pictures stay in the journey's folder for a look.
                const win::RECT all{0, 0, now.width, now.height};
                win::robot::writePng(now, all, "redraw-before.png");
                win::robot::writePng(fresh, all, "redraw-fresh.png");
            }
            if (d != 0)
                report({"fresh-redraw", std::to_string(d) + " pixels of the profile window differ from a fresh redraw"});
        }
    }
}

}  // namespace explorer
