// still-press: a press on a view let go where it was pressed is a click,
// however long it was held and with either button. A click outside the
// click modes shows a record, opens a pop-up menu or takes up a profile
// from the map; it is never a drag: no vertex, pivot or label moved, no
// body changed, no box drawn and no view zoomed. In a click mode a click is
// the mode's command (a point digitised, a vertex locked, a body split), so
// only the views' extents are judged there, and that no point of an outline
// being digitised stands on another. A double click is the clicks it is
// made of, and is judged as they are.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "model/session_state.h"
#include "explorer_windows.h"
#include "shell/click_modes.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// The part of the values a graph shows.
struct Extent {
    float startX = 0, stepX = 0, startY = 0, stepY = 0;
    int countX = 0, countY = 0;
    bool operator==(const Extent&) const = default;
};

Extent extentOf(const util::AxisRecord& a) {
    return {a.startX, a.stepX, a.startY, a.stepY, a.divCountX, a.divCountY};
}

// What a drag could change and a click outside the modes never does.
struct Held {
    Locks locks;                 // vertices, links and pivots
    std::vector<float> property; // each body's
    model::LabelSet labels;
};

Held heldNow() {
    const model::ProfileLine& p = shell::workingProfile();
    const std::vector<float>& d = p.MODEL.DENS.values();
    const std::size_t bodies = std::min(d.size(), static_cast<std::size_t>(std::max(p.MODEL.NBOD, 0)));
    return {locksOf(p), {d.begin(), d.begin() + static_cast<long>(bodies)}, p.LABELS};
}

struct Still {
    std::string step, view;
    int current = 0;
    std::optional<Held> held;  // outside the click modes, with a profile current
    std::vector<Extent> extents;
};

std::vector<Extent> extentsNow() {
    std::vector<Extent> out{extentOf(shell::mainLoop().MapAxis)};
    if (shell::currentProfile() > 0)
        for (const util::AxisRecord& a : shell::workingProfile().AXES) out.push_back(extentOf(a));
    return out;
}

std::optional<Still>& still() {
    static std::optional<Still> s;
    return s;
}

// A click step, or a drag step whose release is its press's point.
bool letGoWherePressed(const std::string& step) {
    std::istringstream in(step);
    std::string verb, window;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!(in >> verb >> window >> x0 >> y0)) return false;
    if (verb == "click" || verb == "dclick") return true;
    return verb == "drag" && (in >> x1 >> y1) && x1 == x0 && y1 == y0;
}

// What differs between two holdings, in words ("" when nothing).
std::string heldChange(const Held& was, const Held& is) {
    const Locks &a = was.locks, &b = is.locks;
    if (a.x.size() != b.x.size() || a.body != b.body) return "changed the model's bodies";
    for (std::size_t v = 0; v < a.x.size(); ++v)
        if (a.x[v] != b.x[v] || a.z[v] != b.z[v])
            return "moved vertex " + std::to_string(v + 1) + " from " + std::to_string(a.x[v]) + "," +
                   std::to_string(a.z[v]) + " to " + std::to_string(b.x[v]) + "," + std::to_string(b.z[v]);
    if (a.leader != b.leader) return "changed the vertices' locks";
    if (a.pivotX != b.pivotX || a.pivotZ != b.pivotZ) return "moved a body's pivot";
    if (was.property != is.property) return "changed a body's property";
    if (!(was.labels == is.labels)) return "moved or changed a label";
    return "";
}

// Two points of the outline being digitised at one place: an edge of no
// length, or an outline touching itself.
bool outlinePointOnAnother() {
    const model::NewBodyBuffer& b = model::newBodyBuffer();
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(b.n, 0)); ++i)
        for (std::size_t j = i + 1; j < static_cast<std::size_t>(b.n); ++j)
            if (b.X[i] == b.X[j] && b.Z[i] == b.Z[j]) return true;
    return false;
}

}  // namespace

void stillBefore(const std::string& step) {
    still().reset();
    const std::string view = viewPressed(step, gestureView(step));
    if (view.empty() || !letGoWherePressed(step) || front() == Front::Menu ||
        pressTakenByAnotherWindow(step, view))
        return;
    Still s;
    s.step = step;
    s.view = view;
    s.current = shell::currentProfile();
    s.extents = extentsNow();
    if (s.current > 0 && !shell::clickModeRunning()) s.held = heldNow();
    still() = s;
}

void stillAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Still> s = still();
    still().reset();
    // A profile taken up from the map brings its own model and graphs.
    if (!s || shell::currentProfile() != s->current) return;
    reached(s->held ? "checked a still press was a click" : "checked a still press zoomed nothing");
    const std::string at = "a press let go where it was pressed (" + s->step + ") ";
    if (extentsNow() != s->extents) {
        report({"still-press", at + "changed a view's extent as a zoom does"});
        return;
    }
    if (shell::mainLoop().DigitisingBody && outlinePointOnAnother()) {
        report({"still-press", at + "put a point of the new outline on another"});
        return;
    }
    if (!s->held) return;
    if (const std::string what = heldChange(*s->held, heldNow()); !what.empty())
        report({"still-press", at + what + " as a drag does"});
}

}  // namespace explorer
