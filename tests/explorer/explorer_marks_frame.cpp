// marks-in-frame: the marks the profile window draws on the section's
// vertices (a lock's boxes and its line to the leader, a free vertex's box,
// the box of the vertex a lock mode waits with, the boxes of View >
// Vertices in the bodies' pens, with the outlines, a body's pivot and a
// lock's inner box in the fixed mark pen) stand within the section's
// frame: a vertex out of view is marked nowhere, one on the frame's line is
// marked within it, never over the axis numbers, the titles or the colour
// bar. The marks are found in the picture itself: the window drawn as it
// is and drawn again with the marks' pens changed differ exactly where the
// marks are. The fixed mark pen is a colour other drawings take too (a
// second component's points), so its marks are found by the window drawn
// again with the pivots and the locks hidden. The frame is read from the
// section's axis record.

#include <algorithm>
#include <array>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// How far beyond the frame's lines a mark may reach: the width of those
// lines, or half the width the section's own strokes are drawn with.
int lineSlack() {
    return std::max(2, files::viewSettings().LineWidth / 2 + 1);
}

std::function<void()>& plantedMark() {
    static std::function<void()> f;
    return f;
}

// Something on the section is drawn in the marks' pens: a lock, a fixed
// vertex, a pivot or a lock mode waiting with a vertex.
bool marksToDraw() {
    const model::PolygonModel& m = shell::workingProfile().MODEL;
    const shell::MainLoopState& loop = shell::mainLoop();
    if (loop.FollowerLockMode || loop.LeaderLockMode) return true;
    if ((files::viewSettings().LVIEWVERT || files::viewSettings().LVIEWPIVOT) && m.NBOD > 0) return true;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        if (m.IPOINT.has(v) && m.IPOINT(v) >= 1 && m.IPOINT(v) != v) return true;
        if ((m.LXFIX.has(v) && m.LXFIX(v)) || (m.LZFIX.has(v) && m.LZFIX(v))) return true;
    }
    return false;
}

// Something drawn over the picture that a fresh drawing would take away
// (a rubber band, the points being digitised, the split's line).
bool tracesOverThePicture() {
    const shell::MainLoopState& m = shell::mainLoop();
    const shell::ShellSession& s = shell::shellSession();
    return s.RubberLineShown || s.RubberBoxShown || m.DigitisingBody || m.PairLockMode || s.SplitBodyMode;
}

// The views in front, or the dialog of a lock mode waiting with a vertex
// marked: another dialog may stand with a trace of its own drawn over the
// picture (a datum's box while it is edited), which a fresh drawing would
// take away.
bool onlyTheViewsOrALockMode() {
    if (front() == Front::Views) return true;
    const shell::MainLoopState& m = shell::mainLoop();
    const int lockDialog = shell::shellSession().ActiveLockDialog;
    return (m.FollowerLockMode || m.LeaderLockMode) && lockDialog > 0 &&
           frontDialog() == tk::dialogWindowOf(lockDialog);
}

win::Surface drawnWithMarksIn(win::HWND client, int lockPen, int freePen,
                              const std::array<int, 10>& bodyPens) {
    files::ViewSettings& v = files::viewSettings();
    v.K_LOCK = lockPen;
    v.K_FREE = freePen;
    v.K_BODY = bodyPens;
    shell::refreshProfileWindow();
    if (plantedMark()) plantedMark()();
    return shell::test::capture(client);
}

// The window drawn with the pivots and the locks hidden; a mark planted
// stands for one of theirs and is hidden with them.
win::Surface drawnWithoutPivotsAndLocks(win::HWND client) {
    files::ViewSettings& v = files::viewSettings();
    files::SessionState& s = files::sessionState();
    const bool pivots = v.LVIEWPIVOT, locks = s.LVLocks;
    v.LVIEWPIVOT = false;
    s.LVLocks = false;
    shell::refreshProfileWindow();
    win::Surface drawn = shell::test::capture(client);
    v.LVIEWPIVOT = pivots;
    s.LVLocks = locks;
    return drawn;
}

}  // namespace

void plantInMarks(std::function<void()> drawMark) {
    plantedMark() = std::move(drawMark);
}

void checkMarksInFrame(const Report& report, const std::function<void(const std::string&)>& reached) {
    const win::HWND client = shell::test::profileClient();
    if (!client || !onlyTheViewsOrALockMode() || shell::currentProfile() < 1 || tracesOverThePicture() ||
        !marksToDraw())
        return;
    const std::optional<win::RECT> frame = sectionFrame(client);
    if (!frame) return;
    files::ViewSettings& v = files::viewSettings();
    const int lockPen = v.K_LOCK, freePen = v.K_FREE;
    const std::array<int, 10> bodyPens = v.K_BODY;
    // A pen of no mark's colour.
    int other = 1;
    while (other == lockPen || other == freePen ||
           std::find(bodyPens.begin(), bodyPens.end(), other) != bodyPens.end())
        ++other;
    const win::Surface as = drawnWithMarksIn(client, lockPen, freePen, bodyPens);
    std::array<int, 10> others{};
    others.fill(other);
    const win::Surface changed = drawnWithMarksIn(client, other, other, others);
    v.K_LOCK = lockPen;
    v.K_FREE = freePen;
    v.K_BODY = bodyPens;
    const win::Surface bare = drawnWithoutPivotsAndLocks(client);
    shell::refreshProfileWindow();
    reached("checked the marks lie within the section's frame");
    if (as.width != changed.width || as.height != changed.height || as.width != bare.width ||
        as.height != bare.height)
        return;
    const int slack = lineSlack();
    const win::RECT f{frame->left - slack, frame->top - slack, frame->right + slack, frame->bottom + slack};
    for (int y = 0; y < as.height; ++y)
        for (int x = 0; x < as.width; ++x) {
            if (x >= f.left && x <= f.right && y >= f.top && y <= f.bottom) continue;
            if (as.at(x, y) == changed.at(x, y) && as.at(x, y) == bare.at(x, y)) continue;
            report({"marks-in-frame", "a mark is drawn at pixel " + std::to_string(x) + " " + std::to_string(y) +
                                          ", outside the section's frame (" + std::to_string(frame->left) + "," +
                                          std::to_string(frame->top) + ")-(" + std::to_string(frame->right) +
                                          "," + std::to_string(frame->bottom) + ")"});
            return;
        }
}

}  // namespace explorer
