// carried-press: a press carried beyond the few pixels a click may wander,
// however quickly let go, is a drag and never also a click. After such a
// drag on the map or the profile window nothing a click does follows: no
// record box of a station or a vertex, no pop-up menu a click opens (the
// menu of a box dragged with the right button, and a label's menu opened
// by the press itself, are the drag's own, and so is what the item its
// release chose opens), no dialog asking for text or
// settings, no other profile taken up from the map, and in a click mode no
// point digitised, no vertex taken for a lock and no lock made. A press on a
// control or a dialog lying over the view is its gesture, not the view's.

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/session_state.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/click_modes.h"
#include "shell/editing_test_support.h"
#include "shell/pointer_state.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// What a click in a click mode adds: digitised points, the vertex waiting
// for its leader or its pair, the locks and the vertices.
struct ModePoints {
    int digitised = 0;
    int follower = 0, pairFollower = 0;
    bool pairExpectsFollower = true, pairLine = false;
    std::vector<int> links;
    int vertices = 0;
    bool operator==(const ModePoints&) const = default;
};

// The leader of each of the model's vertices. The array may hold entries
// past the last vertex (a vertex deleted leaves its place), which no lock
// reads and a copy of the model drops: they are no lock made or lost.
std::vector<int> linksOfVertices(const model::PolygonModel& m) {
    const std::vector<int>& all = m.IPOINT.values();
    const std::size_t n = std::min(all.size(), static_cast<std::size_t>(std::max(m.vertexCount(), 0)));
    return {all.begin(), all.begin() + static_cast<long>(n)};
}

ModePoints modePointsNow() {
    const shell::EditState& p = shell::editState();
    const model::PolygonModel& m = shell::workingProfile().MODEL;
    return {model::newBodyBuffer().n, p.LockFollower, p.PairFollower, p.PairExpectFollower, p.PairRubberLine,
            linksOfVertices(m), m.vertexCount()};
}

struct Carried {
    std::string step, view;
    std::size_t boxes = 0;
    win::HWND frontDialog = nullptr;
    int current = 0;
    std::optional<ModePoints> mode;  // set while a click mode was on
    std::tuple<int, int, int> popup;  // the last pop-up menu and where it opened
};

std::tuple<int, int, int> lastPopup() {
    const shell::PointerState& p = shell::pointerState();
    return {p.PopupMenu, p.PopupCursorX, p.PopupCursorY};
}

std::optional<Carried>& carried() {
    static std::optional<Carried> c;
    return c;
}

// A drag step whose release lies beyond the desktop's drag distance from
// its press, on either axis (the step's points are the view's pixels).
bool carriedBeyondAClick(const std::string& step) {
    std::istringstream in(step);
    std::string verb, window;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!(in >> verb >> window >> x0 >> y0 >> x1 >> y1) || verb != "drag") return false;
    return std::abs(x1 - x0) > win::GetSystemMetrics(win::SM_CXDRAG) ||
           std::abs(y1 - y0) > win::GetSystemMetrics(win::SM_CYDRAG);
}

// The read-outs a click on a station or a vertex shows in a box.
bool isRecordBox(const std::string& text) {
    for (const char* head : {"East: ", "Body: ", "Layer: "})
        if (text.rfind(head, 0) == 0) return true;
    return false;
}

// The menus a drag on the profile window opens itself: the menu of the box
// dragged with the right button, and a label's, which its press opens.
bool dragsOwnMenu(int menu) {
    return menu == IDM_POINTSBOX || menu == IDM_VERTICESBOX || menu == IDM_LABEL;
}

// A menu the drag opened itself (a label's, at the press) takes the
// release as a choice when it is let go on an item, as any menu opened by
// a press does: what that item opens is the menu's, not a click's.
bool releaseChoseFromDragsMenu(const Carried& c) {
    return c.view == "profc" && dragsOwnMenu(std::get<0>(lastPopup())) && lastPopup() != c.popup;
}

std::string clickFollowed(const Carried& c) {
    const auto& boxes = win::testing::messageBoxes();
    for (std::size_t k = c.boxes; k < boxes.size(); ++k)
        if (isRecordBox(boxes[k].text)) return "showed the record box \"" + boxes[k].text.substr(0, 40) + "...\"";
    if (!win::robot::openPopupMenus().empty() &&
        (c.view == "mainc" || !dragsOwnMenu(shell::pointerState().PopupMenu)))
        return "opened a click's pop-up menu";
    const win::HWND now = frontDialog();
    if (now && now != c.frontDialog && !isMessageBox(now) && !releaseChoseFromDragsMenu(c))
        return "opened \"" + win::robot::windowText(now) + "\" (" + classOf(now) + "))";
    if (c.view == "mainc" && shell::currentProfile() != c.current)
        return "took up profile " + std::to_string(shell::currentProfile()) + " from the map";
    if (c.mode && shell::currentProfile() == c.current && !(modePointsNow() == *c.mode))
        return "added a point or a lock in the click mode";
    return "";
}

}  // namespace

// The view the press lands on: the profile window, lying in front of the
// map, takes a press aimed at the map's pixels beneath it (and the map one
// aimed at the profile window's where the map lies in front), and the
// gesture is that view's, with that view's own menus.
std::string viewPressed(const std::string& step, const std::string& named) {
    if (named.empty()) return named;
    const win::HWND under = windowPressedBy(step);
    for (const char* view : {"mainc", "profc"})
        if (under && under == windowNamed(view)) return view;
    return named;
}

// The press lands on a window lying over the view rather than on the view
// itself, and that window takes it: a control over the view (the profile
// list's drop-down above the map, say), whose press opens it and whose
// release picks, or a dialog left over the view (the insertion dialog's
// Back Up, say), whose button takes a press let go on it as its own click.
bool pressTakenByAnotherWindow(const std::string& step, const std::string& view) {
    const win::HWND under = windowPressedBy(step);
    return under && under != windowNamed(view);
}

void carriedBefore(const std::string& step) {
    carried().reset();
    const std::string view = viewPressed(step, gestureView(step));
    if (view.empty() || !carriedBeyondAClick(step) || front() == Front::Menu ||
        pressTakenByAnotherWindow(step, view))
        return;
    Carried c;
    c.step = step;
    c.view = view;
    c.popup = lastPopup();
    c.boxes = win::testing::messageBoxes().size();
    c.frontDialog = frontDialog();
    c.current = shell::currentProfile();
    // Splitting a body is itself a drag: the line it draws ends with the release.
    if (shell::clickModeRunning() && !shell::shellSession().SplitBodyMode && c.current > 0)
        c.mode = modePointsNow();
    carried() = c;
}

void carriedAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Carried> c = carried();
    carried().reset();
    if (!c) return;
    reached(c->mode ? "checked a drag in a click mode was no click" : "checked a drag was no click");
    if (const std::string what = clickFollowed(*c); !what.empty())
        report({"carried-press", "a drag (" + c->step + ") " + what + " as a click does"});
}

}  // namespace explorer
