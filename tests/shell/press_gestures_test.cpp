// Every press the mouse can make, played cell by cell: which button (and the
// middle one pressed meanwhile), how long it is held, how far it is carried,
// what it is pressed on and which click mode waits; then the double and the
// triple click of each button and a key (Escape, Delete, a letter) typed
// during a press. One rule decides a press before anything acts on its
// release: a press never carried past the drag distance is a click however
// long it was held; one held past the hold time and then carried is the
// hold's box or carry; the middle button has no gesture of its own and,
// pressed during another's, ends it as the other button does; a label
// carried past the window's edge stays within reach. A double or triple
// click is the clicks it is made of, the first deciding what the user sees,
// and never puts a point of an outline on another.
//
// The expected outcome of each cell is written in the rules below, the first
// rule that holds a cell deciding it; the cells no user can make are left
// out there, each with its reason.

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editing_test_support.h"
#include "files/session_state.h"
#include "model/session_state.h"
#include "platform/robot/finder.h"
#include "shell/click_modes.h"
#include "shell/database_commands.h"
#include "shell/menus.h"
#include "shell/model_drag.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"

namespace shell::test {
namespace {

using win::robot::Button;
using win::robot::Target;

enum class Press { Left, Right, Middle, LeftAndMiddle, RightAndMiddle };
enum class Held { Quick, PastHold, PastClick };
enum class Way { Still, Tremor, Drag, PastEdge };
enum class On {
    Vertex,
    SharedCorner,
    Edge,
    Body,
    Background,
    Label,
    Station,
    Pivot,
    Box,  // a label's box at its corner, the handle that sizes it
    MapProfile
};
enum class Mode { None, NewBody, Split, LeaderFor, FollowersOf, Pairs, Zoom };
// What else the press has: the clicks that follow it at once, or a key typed
// while it is held ('L' switches the locks' marks, as View does).
enum class Extra { None, Double, Triple, Escape, Delete, Letter };
// What the user sees after the release: nothing; a message (a record, or
// the mode's word); a pop-up menu; the label's text asked for; the item
// pressed moved or sized; a graph zoomed; the click mode took a vertex or a
// point; another profile chosen on the map.
// A label or pivot carried where the pointer cannot reach it is lost.
enum class Outcome {
    Nothing,
    Told,
    Menu,
    Text,
    Moved,
    Zoomed,
    ModeTook,
    Chosen,
    Lost,
    Impossible
};

const char* name(Press v) {
    static const char* n[] = {"left", "right", "middle", "left+middle", "right+middle"};
    return n[static_cast<int>(v)];
}
const char* name(Held v) {
    static const char* n[] = {"quick", "past the hold", "past the click time"};
    return n[static_cast<int>(v)];
}
const char* name(Way v) {
    static const char* n[] = {"still", "tremor", "drag", "past the edge"};
    return n[static_cast<int>(v)];
}
const char* name(On v) {
    static const char* n[] = {"vertex", "shared corner", "edge",  "body",  "background",
                              "label",  "station",       "pivot", "box",   "map profile"};
    return n[static_cast<int>(v)];
}
const char* name(Mode v) {
    static const char* n[] = {"no mode", "New Body", "Split Body", "Lock This Vertex To Another",
                              "Lock Other Vertices To This Vertex",
                              "Lock Pairs of Vertices Together", "View > Zoom"};
    return n[static_cast<int>(v)];
}
const char* name(Extra v) {
    static const char* n[] = {"", ", double", ", triple", ", Escape typed",
                              ", Delete typed", ", letter typed"};
    return n[static_cast<int>(v)];
}
const char* name(Outcome v) {
    static const char* n[] = {"nothing",   "told",   "menu", "text",      "moved",
                              "zoomed",    "mode took", "chosen", "lost", "impossible"};
    return n[static_cast<int>(v)];
}

// A set of values of one dimension; empty stands for every value.
template <class E>
struct Of {
    unsigned bits = 0;
    Of() = default;
    Of(std::initializer_list<E> values) {
        for (E v : values)
            bits |= 1u << static_cast<unsigned>(v);
    }
    bool holds(E v) const { return bits == 0 || (bits & (1u << static_cast<unsigned>(v))) != 0; }
};

struct Rule {
    Of<Press> press;
    Of<Held> held;
    Of<Way> way;
    Of<On> on;
    Of<Mode> mode;
    Outcome outcome;
    const char* why;
    // A rule that names no extra holds a cell whatever follows its press.
    Of<Extra> extra{};
};

const Of<Press> kAny{};
const Of<Press> kMiddleMeanwhile{Press::LeftAndMiddle, Press::RightAndMiddle};
const Of<Press> kLeftAlone{Press::Left};
const Of<Press> kRightAlone{Press::Right};
const Of<Way> kStill{Way::Still, Way::Tremor};
const Of<Way> kCarried{Way::Drag, Way::PastEdge};
const Of<Held> kQuick{Held::Quick};
const Of<Held> kHeld{Held::PastHold, Held::PastClick};
const Of<Mode> kLockModes{Mode::LeaderFor, Mode::FollowersOf, Mode::Pairs};
const Of<Mode> kClickModes{Mode::NewBody, Mode::Split, Mode::LeaderFor, Mode::FollowersOf,
                           Mode::Pairs};
const Of<On> kVertices{On::Vertex, On::SharedCorner};
const Of<On> kLabel{On::Label, On::Box};
const Of<On> kSection{On::Vertex, On::SharedCorner, On::Edge, On::Body, On::Background, On::Pivot};
const Of<Extra> kRepeated{Extra::Double, Extra::Triple};
const Of<Extra> kKeyTyped{Extra::Escape, Extra::Delete, Extra::Letter};

// The first rule that holds a cell gives its outcome.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> r = {
        // Cells no user can make.
        {kAny, {}, {}, {On::Pivot}, kClickModes, Outcome::Impossible,
         "a pivot is set from the body's menu, which a click mode greys"},
        {kAny, {}, {}, {On::MapProfile}, kClickModes, Outcome::Nothing,
         "while a click mode waits the main window is deaf"},
        // Escape takes the press back.
        {kAny, {}, {}, {}, {}, Outcome::Nothing,
         "Escape takes the press back: its release is neither a click nor a drag's end",
         {Extra::Escape}},
        // A double or triple click is its clicks: where the first ends the
        // mode, the next is a click with no mode on.
        {kLeftAlone, {}, kStill, {On::Vertex}, {Mode::Split}, Outcome::Told,
         "the first click splits the body and ends the mode, the next shows the vertex's record",
         kRepeated},
        {kRightAlone, {}, kStill, {On::Vertex}, {Mode::Split}, Outcome::Menu,
         "the first click splits the body and ends the mode, the next opens the vertex's menu",
         kRepeated},
        {kLeftAlone, {}, kStill, kVertices, {Mode::LeaderFor}, Outcome::Told,
         "the first click takes the leader and ends the mode, the next shows the vertex's record",
         kRepeated},
        {kLeftAlone, {}, kStill, {On::Edge}, {Mode::LeaderFor}, Outcome::Told,
         "the first click puts a vertex into the edge, the second takes it as the leader and "
         "ends the mode, the third shows its record",
         {Extra::Triple}},
        // A key typed while the press is held is the key's.
        {kRightAlone, {}, kStill, kLabel, {Mode::None, Mode::Zoom}, Outcome::Moved,
         "the menu the press opened takes L, the key of its Delete Label: the label goes",
         {Extra::Letter}},
        // The middle button.
        {{Press::Middle}, {}, {}, {}, {}, Outcome::Nothing,
         "the middle button has no gesture of its own"},
        {{Press::LeftAndMiddle}, kHeld, kCarried, kLabel, {Mode::None, Mode::NewBody, Mode::LeaderFor,
                                                     Mode::FollowersOf, Mode::Pairs, Mode::Zoom},
         Outcome::Moved, "a label carried is let go where it is, as the other button does"},
        {{Press::RightAndMiddle}, {}, {Way::Drag}, kLabel, {Mode::None, Mode::Zoom},
         Outcome::Moved, "the menu the press opened takes the middle press on Add Arrow"},
        {{Press::RightAndMiddle}, {}, {Way::PastEdge}, kLabel, {Mode::None, Mode::Zoom},
         Outcome::Nothing, "the menu the press opened closes at the middle press beside it"},
        {{Press::RightAndMiddle}, {}, {}, kLabel, {Mode::None, Mode::Zoom}, Outcome::Menu,
         "the right press on a label opened its menu before the middle came"},
        {{Press::RightAndMiddle}, {}, {}, {On::MapProfile}, {}, Outcome::Nothing,
         "another button ends the press, which is no click"},
        {kMiddleMeanwhile, {}, {}, {}, {}, Outcome::Nothing,
         "another button takes the drag or the box back and makes no click"},
        // The map.
        {kLeftAlone, {}, kStill, {On::MapProfile}, {}, Outcome::Chosen, "a click chooses the line"},
        {kRightAlone, {}, kStill, {On::MapProfile}, {}, Outcome::Menu, "a click opens its menu"},
        {kLeftAlone, kHeld, kCarried, {On::MapProfile}, {Mode::Zoom}, Outcome::Zoomed,
         "the hold's box zooms the map"},
        {kAny, {}, {}, {On::MapProfile}, {}, Outcome::Nothing, "a drag on the map moves nothing"},
        // Split Body: the release takes the vertex under the pointer.
        {kAny, {}, kStill, {On::Vertex}, {Mode::Split}, Outcome::ModeTook,
         "a vertex of the body splits it"},
        {kAny, {}, {}, {}, {Mode::Split}, Outcome::Told,
         "a release beside a vertex of the body, or on one next to the first (the shared "
         "corner), is told why nothing was split"},
        // Right presses.
        {kRightAlone, {}, {Way::Drag}, kLabel, {Mode::None, Mode::Zoom}, Outcome::Moved,
         "the menu the press opened takes the release on Add Arrow"},
        {kRightAlone, {}, {}, kLabel, {Mode::None, Mode::Zoom}, Outcome::Menu,
         "the right press on a label opens its menu at once"},
        {kRightAlone, {}, kStill, {}, {Mode::None, Mode::Zoom}, Outcome::Menu,
         "a right click opens the menu of what it is on"},
        {kRightAlone, {}, kStill, {}, {}, Outcome::Nothing,
         "a click mode takes no right click"},
        {kRightAlone, {}, kCarried, kVertices, {}, Outcome::Moved,
         "the right press on a vertex carries its body"},
        {kRightAlone, kHeld, {Way::PastEdge}, {On::Station}, {}, Outcome::Menu,
         "the hold's box holds stations: their menu opens"},
        {kRightAlone, kHeld, {Way::PastEdge}, {On::Background}, {}, Outcome::Nothing,
         "the hold's box has its middle in no graph"},
        {kRightAlone, kHeld, kCarried, {On::Edge, On::Body, On::Background, On::Station, On::Label,
                                        On::Box},
         {}, Outcome::Told, "the hold's box holds nothing: it says so"},
        {kRightAlone, {}, {}, {}, {}, Outcome::Nothing, "a quick right drag beside a vertex"},
        // Left clicks.
        {kLeftAlone, {}, kStill, kVertices, {Mode::None, Mode::Zoom}, Outcome::Told,
         "a click shows the vertex's record"},
        {kLeftAlone, {}, kStill, {On::Station}, {}, Outcome::Told,
         "a click shows the station's record"},
        {kLeftAlone, {}, kStill, kLabel, {Mode::None, Mode::Zoom}, Outcome::Text,
         "a click asks for the label's text"},
        {kLeftAlone, {}, kStill, kVertices, kLockModes, Outcome::ModeTook,
         "the lock mode takes the vertex"},
        {kLeftAlone, {}, kStill, {On::Edge}, kLockModes, Outcome::ModeTook,
         "a click on an edge in a click mode puts a vertex into it"},
        {kLeftAlone, {}, kStill, kSection, {Mode::NewBody}, Outcome::ModeTook,
         "a click in the section is a point of the outline"},
        {kLeftAlone, {}, kStill, {}, {}, Outcome::Nothing, "a click on nothing it acts on"},
        // Left drags.
        {kLeftAlone, {}, {Way::PastEdge}, {On::Vertex, On::SharedCorner, On::Edge}, {},
         Outcome::Nothing, "carried below the window the body crosses itself: it goes back"},
        {kLeftAlone, {}, kCarried, {On::Edge}, kClickModes, Outcome::Nothing,
         "a click mode drags no edge"},
        {kLeftAlone, {}, kCarried, {On::Vertex, On::SharedCorner, On::Edge, On::Pivot}, {},
         Outcome::Moved, "the left press drags what it took"},
        {kLeftAlone, kHeld, kCarried, kLabel, {}, Outcome::Moved,
         "a label held and carried moves, or its box sizes"},
        {kLeftAlone, kHeld, {Way::PastEdge}, {On::Background}, {Mode::Zoom}, Outcome::Nothing,
         "the hold's box has its middle in no graph"},
        {kLeftAlone, kHeld, kCarried, {On::Body, On::Background, On::Station}, {Mode::Zoom},
         Outcome::Zoomed, "the hold's box zooms the graph"},
        {kLeftAlone, {}, {}, {}, {}, Outcome::Nothing, "a drag of nothing the press took"},
    };
    return r;
}

struct Cell {
    Press press;
    Held held;
    Way way;
    On on;
    Mode mode;
    Extra extra = Extra::None;
};

std::string describe(const Cell& c) {
    std::ostringstream o;
    o << name(c.press) << ", " << name(c.held) << ", " << name(c.way) << ", on " << name(c.on)
      << ", " << name(c.mode) << name(c.extra);
    return o.str();
}

const Rule& ruleOf(const Cell& c) {
    for (const Rule& r : rules())
        if (r.press.holds(c.press) && r.held.holds(c.held) && r.way.holds(c.way) &&
            r.on.holds(c.on) && r.mode.holds(c.mode) && r.extra.holds(c.extra))
            return r;
    throw std::logic_error("no rule for " + describe(c));
}

// The database: the ridge with its text label in the data graph and a third
// body whose corner is body 1's corner (1600, -200); a second line 1500 m
// south of it on the map.
void writeGestureDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               std::vector<BodyOutline> bodies = twoBodies();
                               bodies.push_back(box(1600, -200, 2000, -100));
                               makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                               labelAnomaly(p);
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4000.0f, twoBodies());
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           }});
}

// Thirty pixels below the bottom of the client area of the window the
// target lies in, straight under it.
Target belowTheWindow(Target t, bool map) {
    return [t, map] {
        win::HWND client = map ? tk::windowSystem().slots[0].client : profileClient();
        win::RECT r{};
        win::GetClientRect(client, &r);
        win::POINT bottom{0, r.bottom - 1};
        win::ClientToScreen(client, &bottom);
        return win::POINT{t().x, bottom.y + 30};
    };
}

// The label "Anomaly" spans 600-1000 m at 1.4-1.6 mgal in the data graph.
Target targetOf(On on) {
    switch (on) {
        case On::Vertex: return atModel(1000, -200);
        case On::SharedCorner: return atModel(1600, -200);
        case On::Edge: return atModel(1300, -200);
        case On::Body: return atModel(2700, -600);
        case On::Background: return atModel(2000, -1100);
        case On::Label: return atData(800, 1.5f);
        case On::Station: return atStation(20);
        case On::Pivot: return atModel(1300, -500);
        case On::Box: return atData(1000, 1.4f);
        case On::MapProfile: return atMap(502500, 6000000 - 1500);
    }
    return {};
}

Target releaseOf(const Cell& c, Target at) {
    switch (c.way) {
        case Way::Still: return at;
        case Way::Tremor: return nudged(at, 2, 2);
        case Way::Drag: return nudged(at, 30, 30);
        case Way::PastEdge: return nudged(belowTheWindow(at, c.on == On::MapProfile), 30, 0);
    }
    return at;
}

Button mainButton(Press p) {
    if (p == Press::Middle) return Button::Middle;
    return p == Press::Right || p == Press::RightAndMiddle ? Button::Right : Button::Left;
}

void startMode(Script& s, Mode m) {
    switch (m) {
        case Mode::None: return;
        case Mode::NewBody: popupItem(s, atModel(2000, -1100), "New Body"); return;
        case Mode::Split: popupItem(s, atModel(1600, -800), "Split Body"); return;
        case Mode::LeaderFor:
            popupItem(s, atModel(3000, -300), "Lock This Vertex To Another");
            return;
        case Mode::FollowersOf:
            popupItem(s, atModel(2400, -900), "Lock Other Vertices To This Vertex");
            return;
        case Mode::Pairs: popupItem(s, atModel(3000, -900), "Lock Pairs of Vertices Together"); return;
        case Mode::Zoom: chooseProfileMenu(s, "View", "Zoom"); return;
    }
}

// What the cell may change, as it stood before the press.
struct Snapshot {
    model::PolygonModel model;
    model::LabelSet labels;
    std::array<util::AxisRecord, model::kAxisCount> axes{};
    util::AxisRecord map{};
    int outline = 0;
    bool pairWaits = false;
};

Snapshot snapshot() {
    const model::ProfileLine& w = workingProfile();
    Snapshot s;
    s.model = w.MODEL;
    s.labels = w.LABELS;
    s.axes = w.AXES;
    s.map = mainLoop().MapAxis;
    s.outline = model::newBodyBuffer().n;
    s.pairWaits = editState().PairRubberLine;
    return s;
}

bool sameAxis(const util::AxisRecord& a, const util::AxisRecord& b) {
    return a.startX == b.startX && a.stepX == b.stepX && a.startY == b.startY &&
           a.stepY == b.stepY && a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

bool sameLabels(const model::LabelSet& a, const model::LabelSet& b) {
    if (a.NLAB != b.NLAB) return false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(a.NLAB); ++k)
        if (a.XCLAB[k] != b.XCLAB[k] || a.YCLAB[k] != b.YCLAB[k] || a.WDLAB[k] != b.WDLAB[k] ||
            a.HILAB[k] != b.HILAB[k] || a.XARRO[k] != b.XARRO[k] || a.YARRO[k] != b.YARRO[k])
            return false;
    return true;
}

// A box of a graph, centred on (x, y) and w by h of its units, reaches
// into the page the window shows.
bool onThePage(float x, float y, float w, float h, const util::AxisRecord& a) {
    const float xin = util::PLOFX(x, a) + a.originX, yin = util::PLOFY(y, a) + a.originY;
    const float halfW = 0.5f * std::fabs(w * a.scaleX), halfH = 0.5f * std::fabs(h * a.scaleY);
    return xin + halfW >= 0.0f && xin - halfW <= 10.0f && yin + halfH >= 0.0f &&
           yin - halfH <= 8.0f;
}

// Some of every label's box, and body 1's pivot, lie where the pointer
// reaches them.
bool withinReach() {
    const model::ProfileLine& w = workingProfile();
    const model::LabelSet& l = w.LABELS;
    for (std::size_t k = 0; k < static_cast<std::size_t>(l.NLAB); ++k)
        if (!onThePage(l.XCLAB[k], l.YCLAB[k], l.WDLAB[k], l.HILAB[k],
                       l.IWINDOW[k] == 1 ? w.AXES[0] : w.AXES[4]))
            return false;
    const model::PolygonModel& m = w.MODEL;
    return m.XPIVOT(1) >= model::kNotSet ||
           onThePage(m.XPIVOT(1), m.ZPIVOT(1), 0.0f, 0.0f, w.AXES[4]);
}

// What the release did, seen as the user sees it.
Outcome observed(const Snapshot& was) {
    if (!win::robot::openPopupMenus().empty()) return Outcome::Menu;
    if (dialogTitled("Get Character String")) return Outcome::Text;
    if (!win::testing::messageBoxes().empty()) return Outcome::Told;
    if (currentProfile() != 1) return Outcome::Chosen;
    const model::ProfileLine& w = workingProfile();
    for (std::size_t i = 0; i < was.axes.size(); ++i)
        if (!sameAxis(w.AXES[i], was.axes[i])) return Outcome::Zoomed;
    if (!sameAxis(mainLoop().MapAxis, was.map)) return Outcome::Zoomed;
    const model::PolygonModel& m = w.MODEL;
    if (model::newBodyBuffer().n != was.outline || editState().PairRubberLine != was.pairWaits ||
        m.NBOD != was.model.NBOD || m.vertexCount() != was.model.vertexCount())
        return Outcome::ModeTook;
    if (m.IPOINT != was.model.IPOINT) return Outcome::ModeTook;
    if (m.XVRT != was.model.XVRT || m.ZVRT != was.model.ZVRT || m.XPIVOT != was.model.XPIVOT ||
        m.ZPIVOT != was.model.ZPIVOT || !sameLabels(w.LABELS, was.labels))
        return withinReach() ? Outcome::Moved : Outcome::Lost;
    return Outcome::Nothing;
}

// Two points of the outline being digitised stand at one place: an edge of
// no length, or an outline touching itself.
bool outlinePointOnAnother() {
    const model::NewBodyBuffer& b = model::newBodyBuffer();
    for (int i = 0; i < b.n; ++i)
        for (int j = i + 1; j < b.n; ++j)
            if (b.X[static_cast<std::size_t>(i)] == b.X[static_cast<std::size_t>(j)] &&
                b.Z[static_cast<std::size_t>(i)] == b.Z[static_cast<std::size_t>(j)])
                return true;
    return false;
}

// The press of the cell: held, carried, the middle button pressed and let
// go meanwhile, and let go.
void playPress(Script& s, const Cell& c) {
    const Target at = targetOf(c.on);
    const Target end = releaseOf(c, at);
    const Button b = mainButton(c.press);
    if (c.extra == Extra::Double || c.extra == Extra::Triple) {
        // A third click follows a double click as any press does.
        s.moveTo(at).doubleClickAt(at, b);
        if (c.extra == Extra::Triple) s.clickAt(at, b);
        return;
    }
    s.moveTo(at).pressAt(at, b);
    if (c.held != Held::Quick) s.wait(210);
    if (c.way != Way::Still) {
        const Target half = [at, end] {
            const win::POINT a = at(), e = end();
            return win::POINT{(a.x + e.x) / 2, (a.y + e.y) / 2};
        };
        s.moveTo(c.way == Way::Tremor ? nudged(at, 1, 1) : half).moveTo(end);
    }
    if (c.extra == Extra::Escape) s.key(win::VK_ESCAPE);
    if (c.extra == Extra::Delete) s.key(win::VK_DELETE);
    if (c.extra == Extra::Letter) s.key('L');
    if (c.press == Press::LeftAndMiddle || c.press == Press::RightAndMiddle)
        s.pressAt(end, Button::Middle).releaseAt(end, Button::Middle);
    s.wait(c.held == Held::Quick ? 100 : c.held == Held::PastHold ? 40 : 240);
    s.releaseAt(end, b);
}

bool modeRunning(Mode m) {
    const MainLoopState& l = mainLoop();
    switch (m) {
        case Mode::None: return true;
        case Mode::NewBody: return l.DigitisingBody;
        case Mode::Split: return shellSession().SplitBodyMode;
        case Mode::LeaderFor: return l.FollowerLockMode;
        case Mode::FollowersOf: return l.LeaderLockMode;
        case Mode::Pairs: return l.PairLockMode;
        case Mode::Zoom: return files::sessionState().LZOOM;
    }
    return false;
}

// The profile and the map as the program opened them, nothing digitised,
// no pair waiting.
bool asOpened(const Snapshot& fresh) {
    if (currentProfile() != 1) return false;
    const Snapshot now = snapshot();
    const model::PolygonModel &a = now.model, &b = fresh.model;
    if (a.NBOD != b.NBOD || a.vertexCount() != b.vertexCount() || a.XVRT != b.XVRT ||
        a.ZVRT != b.ZVRT || a.IPOINT != b.IPOINT || a.XPIVOT != b.XPIVOT || a.ZPIVOT != b.ZPIVOT)
        return false;
    for (std::size_t i = 0; i < now.axes.size(); ++i)
        if (!sameAxis(now.axes[i], fresh.axes[i])) return false;
    return sameLabels(now.labels, fresh.labels) && sameAxis(now.map, fresh.map) &&
           now.outline == 0 && !now.pairWaits;
}

// The profile read again as the database holds it and the map as it
// opened, no click mode waiting: what a fresh start shows, without the
// time a start takes for each of some thousand cells.
void putBack(const Snapshot& fresh) {
    leaveWorkingProfile();
    unmarkCurrentProfile();
    CLOSEPFLINE(workingProfile());
    mainLoop().MapAxis = fresh.map;
    refreshMap();
    showWorkingProfile(1);
}

// The cells of one mode played one after another in one run: each cell's
// script ends in a step that judges it and plays the next.
struct Walk {
    Mode mode = Mode::None;
    std::vector<Cell> cells;
    std::size_t next = 0;
    Snapshot fresh;
    Snapshot was;
    std::vector<std::string> wrong;
};

void playNext(const std::shared_ptr<Walk>& w);

void scriptCell(Script& s, const std::shared_ptr<Walk>& w, const Cell& c) {
    if (c.on == On::Pivot) popupItem(s, atModel(1300, -500), "Set Pivot Location");
    // The map's window is brought in front by a click beside its lines.
    if (c.on == On::MapProfile) s.moveTo(atMap(500100, 6000700)).clickAt(atMap(500100, 6000700));
    s.moveTo(targetOf(c.on));
    // Each cell is a gesture of its own: its first press comes later than
    // the desktop's double-click time after the last press of the cell
    // before, which it would otherwise end a double click with.
    s.wait(1000);
    s.check([w] {
        w->was = snapshot();
        win::testing::resetMessageBoxes();
        for (int k = 0; k < 5; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
    });
    playPress(s, c);
    s.check([w, c] {
        const Rule& rule = ruleOf(c);
        const Outcome seen = observed(w->was);
        if (seen != rule.outcome)
            w->wrong.push_back(describe(c) + ": " + name(seen) + ", expected " +
                               name(rule.outcome) + " (" + rule.why + ")");
        if (outlinePointOnAnother())
            w->wrong.push_back(describe(c) + ": a point of the outline put on another");
        ++w->next;
    });
    s.key(win::VK_ESCAPE);
}

void playNext(const std::shared_ptr<Walk>& w) {
    Script s;
    const bool done = w->next == w->cells.size();
    if (!asOpened(w->fresh) || done) s.check([w] { putBack(w->fresh); });
    if (done) {
        chooseMenu(s, "File", "Exit");
    } else {
        // After a put back the mode is started again.
        s.check([w] {
            Script again;
            if (!modeRunning(w->mode)) startMode(again, w->mode);
            scriptCell(again, w, w->cells[w->next]);
            again.check([w] { playNext(w); });
            win::robot::play(std::move(again));
        });
    }
    win::robot::play(std::move(s));
}

// Every cell of MODE but those no user can make, the profile window's
// targets first and the map's last.
std::vector<Cell> cellsOf(Mode mode) {
    std::vector<Cell> cells;
    for (int on = 0; on <= static_cast<int>(On::MapProfile); ++on)
        for (int press = 0; press <= static_cast<int>(Press::RightAndMiddle); ++press)
            for (int held = 0; held <= static_cast<int>(Held::PastClick); ++held)
                for (int way = 0; way <= static_cast<int>(Way::PastEdge); ++way) {
                    const Cell c{static_cast<Press>(press), static_cast<Held>(held),
                                 static_cast<Way>(way), static_cast<On>(on), mode};
                    if (ruleOf(c).outcome != Outcome::Impossible) cells.push_back(c);
                }
    return cells;
}

// The clicks that follow a quick still press of each button, and the keys
// typed during a press held still or carried, on every target of MODE.
std::vector<Cell> repeatsAndKeysOf(Mode mode) {
    std::vector<Cell> cells;
    for (int on = 0; on <= static_cast<int>(On::MapProfile); ++on)
        for (const Press press : {Press::Left, Press::Right, Press::Middle})
            for (const Extra extra : {Extra::Double, Extra::Triple, Extra::Escape, Extra::Delete,
                                      Extra::Letter})
                for (const Way way : {Way::Still, Way::Drag}) {
                    const bool repeated = extra == Extra::Double || extra == Extra::Triple;
                    if (repeated && way != Way::Still) continue;
                    if (!repeated && press == Press::Middle) continue;
                    const Cell c{press, Held::Quick, way, static_cast<On>(on), mode, extra};
                    if (ruleOf(c).outcome != Outcome::Impossible) cells.push_back(c);
                }
    return cells;
}

class PressGestures : public EditingTest, public ::testing::WithParamInterface<Mode> {};

std::string listed(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& c : cells)
        text += "\n  " + c;
    return text;
}

// Plays CELLS of the mode of the test, each judged by its rule.
void playCells(Mode mode, std::vector<Cell> cells, const std::function<int(Script)>& run) {
    auto w = std::make_shared<Walk>();
    w->mode = mode;
    w->cells = std::move(cells);
    Script s;
    clickAside(s);
    // Labels are shown (B), so that they can be taken.
    s.key('B');
    s.check([w] {
        ASSERT_TRUE(files::sessionState().LVLabels);
        w->fresh = snapshot();
        playNext(w);
    });
    writeGestureDatabase();
    EXPECT_EQ(run(std::move(s)), 0);
    EXPECT_EQ(w->next, w->cells.size()) << "cells left unplayed";
    EXPECT_TRUE(w->wrong.empty()) << w->wrong.size() << " of " << w->cells.size()
                                  << " cells:" << listed(w->wrong);
}

TEST_P(PressGestures, EveryCellEndsAsItsRuleSays) {
    playCells(GetParam(), cellsOf(GetParam()),
              [this](Script s) { return run("pelk-gm SITE.TQM", std::move(s)); });
}

TEST_P(PressGestures, EveryDoubleAndTripleClickAndKeyDuringAPressEndsAsItsRuleSays) {
    playCells(GetParam(), repeatsAndKeysOf(GetParam()),
              [this](Script s) { return run("pelk-gm SITE.TQM", std::move(s)); });
}

std::string modeName(const ::testing::TestParamInfo<Mode>& i) {
    static const char* n[] = {"NoMode",      "NewBody", "SplitBody", "LeaderFor",
                              "FollowersOf", "Pairs",   "Zoom"};
    return n[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, PressGestures,
                         ::testing::Values(Mode::None, Mode::NewBody, Mode::Split, Mode::LeaderFor,
                                           Mode::FollowersOf, Mode::Pairs, Mode::Zoom),
                         modeName);

}  // namespace
}  // namespace shell::test
