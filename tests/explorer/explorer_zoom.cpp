// last-zoom: Last Zoom gives back the view shown just before the last
// change of view the user asked for (a zoom box, an unzoom, axes typed into
// View Properties or the map's). zoom-within: a zoom box, let go anywhere,
// even beyond its window, shows part of what was shown: a zoom never zooms
// out.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/session_state.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

enum Window { Map = 0, Profile = 1 };

// What the user chose of a window's view: the chosen part of each record.
using View = std::vector<util::AxisRecord>;

// The view the program keeps for a window's Last Zoom.
View keptFor(Window w) {
    if (w == Map) return {shell::mainLoop().MapAxisBackup};
    const auto& b = shell::mainLoop().ProfileAxisBackup;
    return View(b.begin(), b.end());
}

View viewOf(Window w) {
    if (w == Map) return {util::chosenPart(shell::mainLoop().MapAxis)};
    View v;
    for (const util::AxisRecord& a : shell::workingProfile().AXES) v.push_back(util::chosenPart(a));
    return v;
}

struct Watch {
    std::string step;
    std::string frontDialog;     // the title of the dialog in front before the step
    int current = 0;             // the profile taken up
    std::vector<float> x, z;     // the working model's vertices
    std::array<View, 2> shown;   // before the step
    std::array<View, 2> kept;    // the views the program keeps for Last Zoom, before the step
    int menuOf = -1;             // the window whose menu bar the last menu came from
    std::array<std::optional<View>, 2> beforeLastChange;  // what Last Zoom must give back
};

Watch& watch() {
    static Watch w;
    return w;
}

std::string verbOf(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    in >> verb;
    return verb;
}

// The step's view when it is a drag on a window's view.
std::optional<Window> dragged(const std::string& step) {
    if (verbOf(step) != "drag") return std::nullopt;
    const std::string view = gestureView(step);
    if (view == "mainc") return Map;
    if (view == "profc") return Profile;
    return std::nullopt;
}

// The commands of a window's View menu that set its view anew.
bool unzoomItem(const std::string& step) {
    const std::string r = reachedBy(step);
    return r == "cmd Unzoom" || r == "cmd Unzoom Data" || r == "cmd Unzoom Model";
}

bool typedInto(const std::string& title, Window w) {
    return title == (w == Map ? "View Properties - Map" : "View Properties");
}

// One axis's range of values as the record chooses it (decades on a
// logarithmic axis), low end first, and the width of one of its divisions.
struct Range {
    double lo, hi, division;
};
Range rangeX(const util::AxisRecord& a) {
    const int n = util::magnitude(a.divCountX);
    if (a.logX) return {static_cast<double>(a.firstDecadeX), static_cast<double>(a.firstDecadeX) + n, 1.0};
    const double end = a.startX + static_cast<double>(n) * a.stepX;
    return {std::min<double>(a.startX, end), std::max<double>(a.startX, end), std::fabs(a.stepX)};
}
Range rangeY(const util::AxisRecord& a) {
    util::AxisRecord t = a;
    std::swap(t.divCountX, t.divCountY);
    std::swap(t.startX, t.startY);
    std::swap(t.stepX, t.stepY);
    std::swap(t.firstDecadeX, t.firstDecadeY);
    std::swap(t.logX, t.logY);
    return rangeX(t);
}

// The first record whose range reaches beyond the one shown before by more
// than one of its divisions (a zoom rounds the box out to whole divisions).
std::optional<std::string> zoomedOut(const View& was, const View& is) {
    for (std::size_t k = 0; k < was.size() && k < is.size(); ++k) {
        // A record no graph showed before (a data panel laid out by the zoom) had nothing to zoom out of.
        if (was[k] == is[k] || was[k].logX != is[k].logX || was[k].logY != is[k].logY ||
            util::magnitude(was[k].divCountX) == 0 || util::magnitude(was[k].divCountY) == 0)
            continue;
        const std::pair<Range, Range> axes[] = {{rangeX(was[k]), rangeX(is[k])}, {rangeY(was[k]), rangeY(is[k])}};
        for (std::size_t a = 0; a < 2; ++a) {
            const auto& [old, now] = axes[a];
            const double slack = now.division * 1.001 + 1e-6 * std::max(std::fabs(old.lo), std::fabs(old.hi));
            if (now.lo >= old.lo - slack && now.hi <= old.hi + slack) continue;
            std::ostringstream m;
            m << "record " << k + 1 << "'s " << (a == 0 ? "x" : "y") << " range " << now.lo << " to " << now.hi
              << " reaches beyond the " << old.lo << " to " << old.hi << " shown before";
            return m.str();
        }
    }
    return std::nullopt;
}

std::string describe(const View& v) {
    std::ostringstream m;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const Range x = rangeX(v[k]), y = rangeY(v[k]);
        m << (k ? "; " : "") << "record " << k + 1 << " x " << x.lo << ".." << x.hi << " y " << y.lo << ".." << y.hi;
    }
    return m.str();
}

}  // namespace

void forgetZoom() {
    watch() = Watch{};
}

void zoomBefore(const std::string& step) {
    Watch& w = watch();
    w.step = step;
    const win::HWND dialog = frontDialog();
    w.frontDialog = dialog ? win::robot::windowText(dialog) : "";
    w.current = shell::currentProfile();
    const Locks l = locksOf(shell::workingProfile());
    w.x = l.x;
    w.z = l.z;
    w.shown = {viewOf(Map), viewOf(Profile)};
    w.kept = {keptFor(Map), keptFor(Profile)};
    // The menu a step's item is taken from is the one the last bar step opened.
    if (verbOf(step) == "bar") {
        std::istringstream in(step);
        std::string verb, window;
        in >> verb >> window;
        w.menuOf = window == "main" ? Map : window == "prof" ? Profile : -1;
    } else if (verbOf(step) != "item") {
        w.menuOf = -1;
    }
}

void zoomAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Watch& w = watch();
    const Locks l = locksOf(shell::workingProfile());
    const bool modelKept = l.x == w.x && l.z == w.z;
    for (const Window win : {Map, Profile}) {
        std::optional<View>& back = w.beforeLastChange[win];
        // The profile window's last zoom belongs to the profile it was made on.
        if (win == Profile && (shell::currentProfile() != w.current || w.current == 0)) {
            back.reset();
            continue;
        }
        const View now = viewOf(win);
        const View& was = w.shown[win];
        if (reachedBy(w.step) == "cmd Last Zoom" && w.menuOf == win) {
            if (back) reached("checked Last Zoom gave back the view before");
            if (back && now != *back)
                report({"last-zoom", std::string(win == Map ? "the map" : "the profile window") +
                                         " shows " + describe(now) + " after Last Zoom, not the view before its last change, " +
                                         describe(*back)});
            // Last Zoom itself is no change the next one goes back from.
            back.reset();
            continue;
        }
        const bool box = dragged(w.step) == win && modelKept;
        const bool asked = box || (unzoomItem(w.step) && w.menuOf == win) || typedInto(w.frontDialog, win);
        if (now == was) {
            // A step that set the view to what it was, or that took the view
            // shown as the one to go back to (a rescale after an import that
            // left the map as it was), leaves no earlier view to judge by.
            if (keptFor(win) != w.kept[win] || asked) back.reset();
            continue;
        }
        back = asked ? std::optional<View>(was) : std::nullopt;
        if (!box) continue;
        reached("checked a zoom box zoomed in");
        if (const auto out = zoomedOut(was, now))
            report({"zoom-within", std::string("a zoom box on ") + (win == Map ? "the map" : "the profile window") +
                                       " zoomed out: " + *out});
    }
}

}  // namespace explorer
