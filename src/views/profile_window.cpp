#include "views/profile_window.h"

#include <array>
#include <string>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/label_text.h"
#include "model/session_state.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/status_bar.h"
#include "toolkit/core/toolbars.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/graphics/lines.h"
#include "util/abort_poll.h"
#include "util/axis_copy.h"
#include "util/pen_plotter.h"
#include "views/colour_fill.h"
#include "views/data_graph.h"
#include "views/drag_picture.h"
#include "views/grid_lines.h"
#include "views/model_section.h"
#include "views/plot_page.h"
#include "views/profile_layout.h"
#include "views/view_state.h"

namespace views {

namespace {

void menuStates(const model::ProfileLine& p, const model::PolygonModel& m) {
    const files::ViewSettings& v = files::viewSettings();
    const files::SessionState& s = files::sessionState();
    struct Item {
        int id, kind;
        bool on;
    };
    const Item items[] = {
        {40045, 1, m.NBOD >= 1},           {40120, 1, p.NREG >= 1},  {40062, 2, v.LCALCDET},
        {40063, 2, v.LCALCMOVE},           {40077, 2, v.LCOLFILL},   {40080, 2, s.LVLabels},
        {40068, 2, s.LVLocks},             {40078, 2, v.LVIEWFREE},  {40004, 2, v.LVIEWVERT},
        {40122, 2, v.LSHOWDATA},           {40127, 2, v.LSHOWMODEL},
    };
    for (const Item& it : items)
        tk::MenuSetState(it.id, it.kind, it.on ? 1 : 0);
}

std::string trimmedName(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : name.substr(0, end + 1));
}

// The state the window selected for output comes back to from its icon.
int restoredState() {
    const tk::WindowSystem& w = tk::windowSystem();
    win::WINDOWPLACEMENT wp{};
    win::GetWindowPlacement(w.slots[static_cast<std::size_t>(w.CurrentSlot)].frame, &wp);
    return (wp.flags & win::WPF_RESTORETOMAXIMIZED) ? tk::ShowMaximised : tk::ShowNormal;
}

// Five equal status-bar parts, in window units.
constexpr std::array<int, 5> kStatusBarWidths{2000, 2000, 2000, 2000, 2000};

}  // namespace

void WINDOWPFL(int& window, tk::WindowSettingsRecord& spec, int x, int y, int width, int height,
               int state, std::string_view profileName) {
    if (window > 0) {
        tk::OutputWindowSelect(window);
        // The profile the user chose is shown where the user sees it.
        if (tk::WindowInfoQuery(9) == tk::ShowMinimised) {
            tk::WindowPlacement restored;
            restored.state = restoredState();
            tk::WindowPlacementSet(restored);
        }
        return;
    }
    const std::string name = trimmedName(profileName);
    spec.words = {kProfileWindowFlags, x, y, width, height, kProfileMenu};
    spec.title = "Varendal Sounding Profile " + name;
    tk::WindowOpenChildArgs a;
    a.flags = kProfileWindowFlags;
    a.x = x;
    a.y = y;
    a.width = width;
    a.height = height;
    a.menuId = kProfileMenu;
    a.title = spec.title;
    a.parent = 0;
    int opened = 0;
    tk::WindowOpenChild(opened, a);
    if (opened <= 0) return;  // the toolkit has reported why
    window = opened;
    tk::WindowPlacementSet({width, height, x, y, state});
    divideProfileStatusBar();
    tk::WindowTitle("Varendal Sounding Profile: " + name);
    const int before = tk::WindowInfoQuery(2);
    tk::MenuToolbar(kProfileToolbar, window, 0);
    int& toolbar = viewState().ProfileToolbarHeight;
    if (toolbar <= 0) toolbar = before - tk::WindowInfoQuery(2);
}

void divideProfileStatusBar() {
    tk::StatusBarParts(5, kStatusBarWidths);
}

void CLOSEIPLWIN() {
    int& window = model::sessionState().ProfileWindow;
    // Reached through the database clearing with no window open: nothing to
    // store (the main window's placement must not become the profile's).
    if (window <= 0) {
        window = -1;
        return;
    }
    tk::OutputWindowSelect(window);
    keepPlacement(files::viewSettings().ProfileWindowPlacement, viewState().ProfileToolbarHeight);
    tk::OutputWindowSelect(0);
    tk::WindowCloseChild(window);
    window = -1;
}

void keepPlacement(files::WindowPlacement& p, int barsHeight) {
    const int state = tk::WindowInfoQuery(9);
    // A window opened minimised is one the user does not see: it is kept in
    // the state it comes back to.
    p.state = state == tk::ShowMinimised ? restoredState() : state;
    if (state == tk::ShowNormal) {
        p.x = tk::WindowInfoQuery(5);
        p.y = tk::WindowInfoQuery(6);
        p.width = tk::WindowInfoQuery(1);
        p.height = tk::WindowInfoQuery(2) + barsHeight;
    } else if (state == tk::ShowMinimised || state == tk::ShowMaximised) {
        // The place and size it comes back to are the ones the user last
        // gave it, not the ones it opened with.
        p.x = tk::WindowInfoQuery(13);
        p.y = tk::WindowInfoQuery(14);
        p.width = tk::WindowInfoQuery(11);
        p.height = tk::WindowInfoQuery(12) + barsHeight;
    }
}

void PROFILECLEANUP(int dialog) {
    int type = -1;
    util::EventWords record{};
    util::LKILLMSG(true, type, record);
    tk::DlgSelect(dialog);
    tk::DlgHide();
    // No redraw here: the profile the database stores is not the one the
    // inversion changed, and a drawing of it would show the old picture for
    // a moment and lay its graphs out in the stored copy. The caller draws
    // the working profile once, refitted where it showed the fit.
}

void REFRESHPL(model::ProfileLine& profile) {
    startPage();
    REDISPLAY(profile, profile.MODEL, profile.AXES[0], profile.AXES[2], profile.AXES[4]);
    tk::WindowTitle("Profile: [" + profile.PNAME.str() + "]");
}

namespace {

// The colour bar's title follows the kind of data that the profile holds and
// names the unit its bodies' property is given in: the titles' table names
// the first units, g/cc and cgs, which would mislabel a bar in kg/cu m or SI.
void titleColourBar(const model::ProfileLine& p) {
    const files::ViewSettings& v = files::viewSettings();
    if (!v.LCOLFILL) return;
    const bool gravity = model::holdsGravity(p);
    const std::string_view unit = model::propertyUnit(p);
    const std::string_view first = gravity ? "g/cc" : "cgs";
    const std::string title = titleInUnit(v.AxisLabels(gravity ? 2 : 1).view(),
                                          gravity ? "gm/cc" : "cgs", unit == first ? "" : unit);
    viewState().ColourBarTitle.assign(title);
}

void prepareGraphs(model::ProfileLine& p, util::AxisRecord& modelGraph,
                   util::AxisRecord& section) {
    const files::ViewSettings& v = files::viewSettings();
    // The screen's own line width: output to a file leaves its own behind.
    useLineWidth(v.LineWidth);
    section.clipXMin = section.clipYMin = -0.01f;
    modelGraph.clipXMin = modelGraph.clipYMin = -0.01f;
    // Colour fill is settled before the room for its bar is measured.
    settleColourFill();
    titleColourBar(p);
    layoutGraphs(p);
}

// The data graph with its grid lines over the curves, in full or as a drag
// step draws it, where the layout put it.
void drawDataGraph(model::ProfileLine& p, util::AxisRecord& data, bool full) {
    const files::ViewSettings& v = files::viewSettings();
    if (!v.LSHOWDATA) return;
    const files::SessionState& s = files::sessionState();
    PLOT_PROF(data, p, full);
    useLineWidth(1);
    DRAWGRID(data, s.LGRIDJPD, s.LGRIDNPD ? 13 : 0);
    useLineWidth(v.LineWidth);
}

// The section with its grid lines over the bodies: in full, or as a drag
// step draws it with body `selected` highlighted.
void drawSection(model::ProfileLine& p, model::PolygonModel& m, util::AxisRecord& data,
                 util::AxisRecord& section, int selected) {
    const files::ViewSettings& v = files::viewSettings();
    if (!v.LSHOWMODEL) return;
    const files::SessionState& s = files::sessionState();
    // The section shares the data graph's distance axis.
    util::COPYXAXIS(section, data);
    PLOTBODIES(section, m, p.LABELS, selected, p.XUNIT.view(), p.ZUNIT.view(),
               model::propertyUnit(p));
    drawElevationsAndKeepScale(p, section);
    useLineWidth(1);
    DRAWGRID(section, s.LGRIDJPM, s.LGRIDNPM ? 13 : 0);
    useLineWidth(v.LineWidth);
}

}  // namespace

void REDISPLAY(model::ProfileLine& p, model::PolygonModel& m, util::AxisRecord& data,
               util::AxisRecord& modelGraph, util::AxisRecord& section) {
    tk::OutputWindowSelect(model::sessionState().ProfileWindow);
    tk::WindowFillRectangle();
    // What a drag keeps of the section no longer stands around it.
    forgetDragSection();
    // The tick of Color Fill Bodies shows what this drawing does.
    settleColourFill();
    menuStates(p, m);
    startPage();
    prepareGraphs(p, modelGraph, section);
    drawDataGraph(p, data, true);
    drawSection(p, m, data, section, 0);
}

void drawDragStep(model::ProfileLine& p, bool withData, int selected) {
    for (util::AxisRecord* a : {&p.AXES[4], &p.AXES[2], &p.AXES[3]})
        a->clipXMin = a->clipYMin = -0.01f;
    settleColourFill();
    titleColourBar(p);
    layoutGraphs(p);
    if (withData) drawDataGraph(p, p.AXES[0], false);
    drawSection(p, p.MODEL, p.AXES[0], p.AXES[4], selected);
}

void redrawDataGraph(model::ProfileLine& p) {
    prepareGraphs(p, p.AXES[2], p.AXES[4]);
    drawDataGraph(p, p.AXES[0], true);
}

void redrawSection(model::ProfileLine& p, model::PolygonModel& m) {
    prepareGraphs(p, p.AXES[2], p.AXES[4]);
    drawSection(p, m, p.AXES[0], p.AXES[4], 0);
}

}  // namespace views
