// Random edits played by the robot on the running program, of the kinds a
// user makes with the mouse and the pop-ups: New Body clicked on, beside and
// a pixel inside other bodies' edges and corners under each snap choice;
// vertices, edges and bodies dragged past every side of the window; splits
// from corner to corner; Delete Body and Delete Vertex on the corners blocks
// share, leaders and followers; corners freed and then locked. Each edit is
// held to its own oracle, taken from the clicks and from Boost.Geometry: the
// bodies not pointed at keep their outlines, locks and free marks; the model
// stays legal; a refusal names the rule the geometry breaks; every vertex
// stays where the pointer can take it again.
//
// The edits are chosen as they are played, from the model as it stands
// then, by a seeded generator: the program is deterministic under the fake
// clock, so a seed plays the same journey every time.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "model/vertex_locks.h"
#include "shell/database_commands.h"
#include "shell/digitising.h"
#include "support/body_outline_polygon.h"
#include "support/legal_oracle.h"
#include "support/model_marks.h"
#include "toolkit/core/window_units.h"

namespace shell::test {
namespace {

namespace bg = boost::geometry;
using body_geometry::GPoint;
using body_geometry::GPolygon;
using body_geometry::polygonOf;
using GLine = bg::model::linestring<GPoint>;
using GShape = bg::model::multi_polygon<GPolygon>;
using model_marks::Marks;
using model_marks::Outline;
using model_marks::Place;
using model_marks::outlineOf;
using model_marks::placeOf;
using win::robot::Button;
using win::robot::Target;

constexpr int kSeeds = 14;
constexpr int kEditsPerRun = 14;

// ---- What the oracle reads of the screen and the model ----

// The model point under a screen pixel, as the program reads a click there.
GPoint modelAtScreen(win::POINT p) {
    win::ScreenToClient(profileClient(), &p);
    win::RECT r{};
    win::GetClientRect(profileClient(), &r);
    const int ux = tk::unitsFromPixels(p.x, r.right - r.left);
    const int uy = tk::unitsFromPixels(p.y, r.bottom - r.top);
    return {graphX(ux, sectionAxis()), graphY(uy, sectionAxis())};
}

win::POINT screenOf(float x, float z) {
    return atModel(x, z)();
}

Target fixed(win::POINT p) {
    return [p] { return p; };
}

// A pixel `k` pixels from `p` toward `to`, along the nearer of the eight
// directions.
win::POINT toward(win::POINT p, win::POINT to, int k) {
    const double dx = to.x - p.x, dy = to.y - p.y, len = std::hypot(dx, dy);
    if (len < 0.5) return p;
    return {p.x + static_cast<int>(std::lround(k * dx / len)),
            p.y + static_cast<int>(std::lround(k * dy / len))};
}

win::POINT centroidOnScreen(const model::PolygonModel& m, int b) {
    GPoint c;
    bg::centroid(polygonOf(m, b), c);
    return screenOf(static_cast<float>(c.x()), static_cast<float>(c.y()));
}

// Vertex v aimed at two pixels inside its own body, so that where blocks
// share a corner the pick takes the block meant.
win::POINT aimAtVertex(const model::PolygonModel& m, int v) {
    const win::POINT at = screenOf(m.XVRT(v), m.ZVRT(v));
    return toward(at, centroidOnScreen(m, model_marks::bodyOf(m, v)), 2);
}

// The body's outline in pixels of the screen, for aiming.
GPolygon bodyOnScreen(const model::PolygonModel& m, int b) {
    GPolygon p;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v) {
        const win::POINT s = screenOf(m.XVRT(v), m.ZVRT(v));
        bg::append(p.outer(), GPoint(s.x, s.y));
    }
    bg::correct(p);
    return p;
}

// Pixels from a screen point to the nearest body's outline (negative inside one).
double pixelsFromBodies(const model::PolygonModel& m, win::POINT s) {
    double nearest = 1e9;
    const GPoint p(s.x, s.y);
    for (int b = 1; b <= m.NBOD; ++b) {
        const GPolygon body = bodyOnScreen(m, b);
        const GLine outline(body.outer().begin(), body.outer().end());
        const double d = bg::distance(p, outline);
        nearest = std::min(nearest, bg::within(p, body) ? -d : d);
    }
    return nearest;
}

// The section's frame on the screen.
win::RECT sectionFrameOnScreen() {
    win::RECT f = framePixels(profileClient(), sectionAxis());
    win::MapWindowPoints(profileClient(), nullptr, reinterpret_cast<win::POINT*>(&f), 2);
    return f;
}

bool inFrame(win::POINT p, int inset) {
    const win::RECT f = sectionFrameOnScreen();
    return p.x >= f.left + inset && p.x <= f.right - inset && p.y >= f.top + inset &&
           p.y <= f.bottom - inset;
}

// Within the pointer's reach: the distance axis reaches no further than the
// section's frame (no unzoom widens it beyond the stations); the depth
// axis is fitted to the bodies again by Unzoom.
bool withinReach(const model::PolygonModel& m, int v) {
    const win::RECT f = sectionFrameOnScreen();
    const int x = screenOf(m.XVRT(v), m.ZVRT(v)).x;
    return x >= f.left - 1 && x <= f.right + 1;
}

// A point of the section at least 15 pixels from every body and the frame,
// above none of them: where a right click opens the background's menu.
std::optional<win::POINT> openGround(const model::PolygonModel& m, std::mt19937& rng) {
    std::vector<win::POINT> spots;
    for (float x = 200; x < 4000; x += 300)
        for (float z = -150; z > -2000; z -= 150) spots.push_back(screenOf(x, z));
    std::shuffle(spots.begin(), spots.end(), rng);
    for (const win::POINT& s : spots)
        if (inFrame(s, 15) && pixelsFromBodies(m, s) > 15) return s;
    return std::nullopt;
}

// The leader at the top of v's lock.
int rootOf(const model::PolygonModel& m, int v) {
    for (int steps = m.vertexCount(); m.IPOINT(v) != v && steps > 0; --steps) v = m.IPOINT(v);
    return v;
}

// A vertex as the oracle sees it: its place, its free marks and the place
// of the vertex that leads it.
struct Corner {
    Place at;
    Marks marks;
    Place leader;
    bool operator==(const Corner&) const = default;
};

std::vector<Corner> corners(const model::PolygonModel& m, int b) {
    std::vector<Corner> out;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v)
        out.push_back({placeOf(m, v), {m.LXFIX(v), m.LZFIX(v)}, placeOf(m, rootOf(m, v))});
    return out;
}

std::string told(const Outline& o) {
    std::string s;
    for (const auto& [x, z] : o) s += "(" + std::to_string(x) + ", " + std::to_string(z) + ") ";
    return s;
}

// An edge of the outline being digitised runs through some body's inside
// (not wholly within it), or through the air.
bool edgeEntersModel(const model::PolygonModel& m, GPoint a, GPoint b) {
    const GLine e{a, b};
    for (int k = 1; k <= m.NBOD; ++k) {
        const GPolygon body = polygonOf(m, k);
        if (!bg::relate(e, body, bg::de9im::mask("F********")) && !bg::covered_by(e, body))
            return true;
    }
    return a.y() > 0.0 || b.y() > 0.0;  // the ground of the fixture is level at 0
}

// The messages of boxes shown since box `from`.
std::vector<std::string> boxesSince(std::size_t from) {
    std::vector<std::string> out;
    const auto& boxes = win::testing::messageBoxes();
    for (std::size_t k = from; k < boxes.size(); ++k) out.push_back(boxes[k].text);
    return out;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string s;
    for (const auto& t : texts) s += "[" + t + "] ";
    return s;
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

// ---- The journey: its generator, its counts, the edit being played ----

struct Tally {
    std::map<std::string, int> played, refused;
    int checks = 0, missed = 0;
};

struct Journey {
    std::mt19937 rng;
    int left = kEditsPerRun;
    int judged = 0;
    Tally* tally = nullptr;
    model::PolygonModel before;
    std::size_t boxes = 0;
    std::string kind;  // the kind of edit being played, as counted
    std::string what;  // the edit being played, for the messages
    // New Body: the snap choice, the body touched, the clicks as they read.
    int snap = 0;
    std::vector<int> touched;
    std::vector<GPoint> clicked;
    std::vector<bool> inSection;
    int countBefore = 0;
    model::NewBodyBuffer buffer;
    // What a drag, a split, a deletion or a lock pointed at.
    std::vector<int> pointed;
    int body = 0;

    int draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void begin(const std::string& edit) {
        before = workingModel();
        boxes = win::testing::messageBoxes().size();
        kind = what = edit;
        pointed.clear();
        ++tally->played[edit];
    }
    void refused() { ++tally->refused[kind]; }
};

using JourneyPtr = std::shared_ptr<Journey>;

void nextEdit(const JourneyPtr& j);

// Plays the steps that follow the check being played, always the last
// step of its script.
void continueWith(Script s) {
    ASSERT_FALSE(win::robot::playing()) << "a check that continues must end its script";
    win::robot::play(std::move(s));
}

void thenNext(Script& s, const JourneyPtr& j) {
    s.check([j] {
        ++j->judged;
        nextEdit(j);
    });
}

// A pop-up menu that was not the one the edit meant is closed; the edit
// counts as missed.
void missed(const JourneyPtr& j, const std::string& why) {
    ++j->tally->missed;
    std::printf("missed (%s): %s\n", j->what.c_str(), why.c_str());
    Script s;
    s.key(win::VK_ESCAPE);
    thenNext(s, j);
    continueWith(std::move(s));
}

// What holds after every edit: no follower is free, no vertex lies beyond
// the section's frame, and the model is legal by the judge.
void expectSound(const Journey& j) {
    const model::PolygonModel& m = workingModel();
    ++j.tally->checks;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        EXPECT_FALSE(m.IPOINT(v) != v && (m.LXFIX(v) || m.LZFIX(v)))
            << j.what << ": follower " << v << " is free";
        EXPECT_TRUE(withinReach(m, v))
            << j.what << ": vertex " << v << " at " << m.XVRT(v) << ", " << m.ZVRT(v)
            << " lies beyond the window's reach";
    }
    const auto found = legal_oracle::judge(m);
    EXPECT_TRUE(found.empty()) << j.what << ": " << legal_oracle::told(found);
    EXPECT_FALSE(model::sessionState().BadModel) << j.what;
}

// Bodies other than those `skipped` (numbers of the model before) are as
// they were: outline, free marks and where their leaders stand.
void expectOthersKept(const Journey& j, const std::vector<int>& skipped) {
    const model::PolygonModel& m = workingModel();
    ++j.tally->checks;
    for (int b = 1; b <= j.before.NBOD && b <= m.NBOD; ++b) {
        if (std::find(skipped.begin(), skipped.end(), b) != skipped.end()) continue;
        EXPECT_EQ(corners(m, b), corners(j.before, b))
            << j.what << ": body " << b << " not pointed at changed from "
            << told(outlineOf(j.before, b)) << "to " << told(outlineOf(m, b));
    }
}

// The model in use is as it was: bodies, outlines, locks and free marks
// (what the arrays hold beyond the vertices in use is no edit's).
bool sameInUse(const model::PolygonModel& a, const model::PolygonModel& b) {
    if (a.NBOD != b.NBOD || a.vertexCount() != b.vertexCount()) return false;
    for (int k = 1; k <= a.NBOD; ++k)
        if (corners(a, k) != corners(b, k) || rootOf(a, a.IV1(k)) != rootOf(b, b.IV1(k)))
            return false;
    for (int v = 1; v <= a.vertexCount(); ++v)
        if (a.IPOINT(v) != b.IPOINT(v)) return false;
    return true;
}

void expectUnchanged(const Journey& j, const model::PolygonModel& was) {
    const model::PolygonModel& m = workingModel();
    ++j.tally->checks;
    if (sameInUse(m, was)) return;
    ADD_FAILURE() << j.what << ": a refused edit changed the model";
    for (int b = 1; b <= std::min(m.NBOD, was.NBOD); ++b)
        if (corners(m, b) != corners(was, b))
            ADD_FAILURE() << "body " << b << " was " << told(outlineOf(was, b)) << "now "
                          << told(outlineOf(m, b));
}

// Each lock group holds the free marks its members held in `was` (on its
// leader), and no follower holds any.
void expectGroupMarks(const Journey& j, const model::PolygonModel& was) {
    const model::PolygonModel& m = workingModel();
    ++j.tally->checks;
    std::map<int, Marks> expected;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        Marks& k = expected[rootOf(m, v)];
        k.x = k.x || was.LXFIX(v);
        k.z = k.z || was.LZFIX(v);
    }
    for (const auto& [root, k] : expected)
        EXPECT_EQ((Marks{m.LXFIX(root), m.LZFIX(root)}), k) << j.what << ": lock led by " << root;
}

// Vertices `from` and what stands on their places or is locked with them.
std::vector<int> reachedFrom(const model::PolygonModel& m, std::vector<int> from) {
    for (int round = 0; round < 3; ++round) {
        std::vector<int> more = from;
        for (int v = 1; v <= m.vertexCount(); ++v)
            for (int u : from)
                if (placeOf(m, v) == placeOf(m, u) || rootOf(m, v) == rootOf(m, u)) more.push_back(v);
        std::sort(more.begin(), more.end());
        more.erase(std::unique(more.begin(), more.end()), more.end());
        from = more;
    }
    return from;
}

// ---- New Body ----

constexpr const char* kIllegalVertex = "New vertex causes an illegal model";
constexpr const char* kOnAPoint = "A point of the outline stands there already";

std::string insertionHint() {
    return win::robot::windowText(win::GetDlgItem(insertionDialog(), IDC_INSERTIONHINT));
}

bool onInsertionDialog(win::POINT p) {
    win::RECT r{};
    return insertionDialog() && win::GetWindowRect(insertionDialog(), &r) && p.x >= r.left &&
           p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The clicks of a new body: the first on, beside or a pixel inside an edge
// or a corner of body `b`, the other two 30 pixels outward of it.
std::vector<win::POINT> newBodyClicks(Journey& j, const model::PolygonModel& m, int b) {
    const int v = m.IV1(b) + j.draw(m.IV2(b) - m.IV1(b) + 1);
    const int w = v == m.IV2(b) ? m.IV1(b) : v + 1;
    const win::POINT a = screenOf(m.XVRT(v), m.ZVRT(v)), c = screenOf(m.XVRT(w), m.ZVRT(w));
    const win::POINT inside = centroidOnScreen(m, b);
    static const char* const places[] = {"on an edge", "a pixel inside an edge", "on a corner",
                                         "beside a corner", "a pixel inside a corner"};
    const int place = j.draw(5);
    j.what += std::string(", ") + places[place] + " of body " + std::to_string(b);
    win::POINT first = a;
    if (place <= 1) {
        const float t = 0.3f + 0.04f * static_cast<float>(j.draw(11));
        first = screenOf(m.XVRT(v) + t * (m.XVRT(w) - m.XVRT(v)),
                         m.ZVRT(v) + t * (m.ZVRT(w) - m.ZVRT(v)));
    }
    if (place == 1 || place == 4) first = toward(first, inside, 1);
    if (place == 3) first = toward(first, inside, -3);
    // Outward: away from the body's middle, square to the edge.
    const double ex = c.x - a.x, ey = c.y - a.y, len = std::max(1.0, std::hypot(ex, ey));
    double nx = -ey / len, ny = ex / len;
    if (nx * (first.x - inside.x) + ny * (first.y - inside.y) < 0) nx = -nx, ny = -ny;
    const auto out = [&](double along) {
        return win::POINT{first.x + static_cast<int>(std::lround(30 * nx + along * ex / len)),
                          first.y + static_cast<int>(std::lround(30 * ny + along * ey / len))};
    };
    return {first, out(20), out(-20)};
}

void judgeNewBodyClick(Journey& j, std::size_t k) {
    const model::NewBodyBuffer& b = model::newBodyBuffer();
    const model::PolygonModel& m = workingModel();
    const std::string at = j.what + ", click " + std::to_string(k + 1);
    ++j.tally->checks;
    // Beside the section, or on the dialog, the click is not the outline's
    // (but where it snaps to a vertex within a pick of it).
    if (!j.inSection[k]) return;
    if (b.n == j.countBefore + 1) {
        if (b.n < 2) return;
        const auto i = static_cast<std::size_t>(b.n - 1);
        EXPECT_FALSE(edgeEntersModel(m, {b.X[i - 1], b.Z[i - 1]}, {b.X[i], b.Z[i]}))
            << at << ": an edge across the model was taken";
        return;
    }
    ASSERT_EQ(b.n, j.countBefore) << at;
    const std::string hint = insertionHint();
    ASSERT_TRUE(hint == kIllegalVertex || hint == kOnAPoint) << at << ": refused with " << hint;
    if (hint == kOnAPoint || j.snap != IDC_NOSNAP) return;
    // Not snapped, the point is the click's own.
    ASSERT_GE(b.n, 1) << at;
    const auto i = static_cast<std::size_t>(b.n - 1);
    const GPoint last{b.X[i], b.Z[i]}, p = j.clicked[k];
    EXPECT_TRUE(edgeEntersModel(m, last, p))
        << at << ": the edge from (" << last.x() << ", " << last.y() << ") to (" << p.x() << ", "
        << p.y() << ") crosses nothing, yet it was refused as illegal";
}

// Two outlines cover the same ground, but for what single precision rounds.
bool sameShape(const GPolygon& a, const GPolygon& b) {
    GShape apart;
    bg::sym_difference(a, b, apart);
    return bg::area(apart) <= 1e-6 * bg::area(a);
}

// The bodies whose outline passes within two pixels of a point of the screen.
std::vector<int> bodiesAt(const model::PolygonModel& m, win::POINT s) {
    std::vector<int> out;
    for (int b = 1; b <= m.NBOD; ++b) {
        const GPolygon body = bodyOnScreen(m, b);
        const GLine outline(body.outer().begin(), body.outer().end());
        if (bg::distance(GPoint(s.x, s.y), outline) <= 2.0) out.push_back(b);
    }
    return out;
}

// The bodies as they were, but that a snap may have put a vertex into the
// edge it touched, which keeps that body's shape.
void expectBodiesKeptByNewBody(const Journey& j) {
    const model::PolygonModel& m = workingModel();
    const bool snapped = j.snap != IDC_NOSNAP;
    expectOthersKept(j, snapped ? j.touched : std::vector<int>{});
    if (!snapped) return;
    for (const int b : j.touched) {
        const int grew = (m.IV2(b) - m.IV1(b)) - (j.before.IV2(b) - j.before.IV1(b));
        EXPECT_TRUE(grew == 0 || grew == 1) << j.what << ": body " << b << " gained " << grew;
        EXPECT_TRUE(sameShape(polygonOf(m, b), polygonOf(j.before, b)))
            << j.what << ": the body touched changed shape: " << told(outlineOf(m, b));
    }
}

// Finish taken: the new body is the outline clicked, and legal.
void judgeNewBodyMade(Journey& j) {
    const model::PolygonModel& m = workingModel();
    const model::NewBodyBuffer& b = j.buffer;
    ASSERT_EQ(m.NBOD, j.before.NBOD + 1) << j.what;
    Outline clicked;
    for (std::size_t i = 0; i < static_cast<std::size_t>(b.n); ++i)
        clicked.emplace_back(b.X[i], b.Z[i]);
    EXPECT_EQ(outlineOf(m, m.NBOD), clicked) << j.what;
    expectBodiesKeptByNewBody(j);
    expectSound(j);
}

// Finish refused: one message, naming a rule the outline breaks by the judge.
void judgeFinishRefused(Journey& j) {
    const std::vector<std::string> told = boxesSince(j.boxes);
    const model::NewBodyBuffer& b = model::newBodyBuffer();
    ++j.tally->checks;
    ASSERT_EQ(told.size(), 1u) << j.what << ": Finish neither made the body nor said why: "
                               << joined(told);
    const std::string& t = told[0];
    if (t == "Bodies need at least 3 vertices!") {
        EXPECT_LT(b.n, 3) << j.what;
        return;
    }
    EXPECT_GE(b.n, 3) << j.what << ": " << t;
    // The outline as it would stand in the model, judged.
    const auto found = legal_oracle::judge(modelWithOutline());
    EXPECT_FALSE(found.empty()) << j.what << ": Finish refused a legal body with \"" << t << "\"";
}

Script newBodySteps(const JourneyPtr& j, win::POINT ground, std::vector<win::POINT> clicks) {
    static constexpr int kChoices[] = {IDC_NOSNAP, IDC_SNAP, IDC_SNAPLOCK};
    static constexpr const char* kNames[] = {"no snap", "snap", "snap and lock"};
    const int choice = j->draw(3);
    j->snap = kChoices[choice];
    j->what += std::string(", ") + kNames[choice];
    j->clicked.assign(clicks.size(), {});
    j->inSection.assign(clicks.size(), false);
    Script s;
    s.moveTo(fixed(ground)).clickAt(fixed(ground), Button::Right);
    s.clickMenuItem("New Body");
    s.check([] { ASSERT_TRUE(insertionDialog()); });
    chooseOption(s, j->snap);
    for (std::size_t k = 0; k < clicks.size(); ++k) {
        const win::POINT p = clicks[k];
        s.wait(700);
        s.moveTo(fixed(p));
        s.check([j, k, p] {
            j->clicked[k] = modelAtScreen(p);
            j->inSection[k] = inFrame(p, 1) && !onInsertionDialog(p);
            j->countBefore = model::newBodyBuffer().n;
        });
        s.clickAt(fixed(p));
        s.check([j, k] { judgeNewBodyClick(*j, k); });
    }
    s.check([j] {
        j->buffer = model::newBodyBuffer();
        j->boxes = win::testing::messageBoxes().size();
    });
    chooseOption(s, IDC_FINISH);
    s.check([j] {
        Script t;
        if (dialogTitled("Get Floating Point Number")) {
            t.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
            t.check([j] { judgeNewBodyMade(*j); });
        } else {
            j->refused();
            judgeFinishRefused(*j);
            chooseOption(t, win::IDCANCEL);
            t.check([j] {
                EXPECT_FALSE(mainLoop().DigitisingBody) << j->what;
                EXPECT_EQ(workingModel().NBOD, j->before.NBOD) << j->what;
                expectBodiesKeptByNewBody(*j);
            });
        }
        thenNext(t, j);
        continueWith(std::move(t));
    });
    return s;
}

bool planNewBody(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    if (m.NBOD == 0) return false;
    const std::optional<win::POINT> ground = openGround(m, j->rng);
    if (!ground) return false;
    j->begin("new body");
    const std::vector<win::POINT> clicks = newBodyClicks(*j, m, 1 + j->draw(m.NBOD));
    j->touched = bodiesAt(m, clicks[0]);
    continueWith(newBodySteps(j, *ground, clicks));
    return true;
}

// ---- Drags past the sides of the window ----

enum class Part { Vertex, Edge, Body };

win::POINT pastTheSide(win::POINT from, int side) {
    win::RECT r{};
    win::GetClientRect(profileClient(), &r);
    win::MapWindowPoints(profileClient(), nullptr, reinterpret_cast<win::POINT*>(&r), 2);
    constexpr int kBeyond = 30;
    switch (side) {
        case 0: return {r.left - kBeyond, from.y};
        case 1: return {r.right + kBeyond, from.y};
        case 2: return {from.x, r.top - kBeyond};
        default: return {from.x, r.bottom + kBeyond};
    }
}

void judgeDrag(Journey& j, Part part) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j.before;
    ASSERT_EQ(m.vertexCount(), was.vertexCount()) << j.what;
    ASSERT_EQ(m.NBOD, was.NBOD) << j.what;
    ++j.tally->checks;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        EXPECT_EQ(m.IPOINT(v), was.IPOINT(v)) << j.what << ": a drag changed vertex " << v << "'s lock";
        EXPECT_EQ((Marks{m.LXFIX(v), m.LZFIX(v)}), (Marks{was.LXFIX(v), was.LZFIX(v)}))
            << j.what << ": a drag changed vertex " << v << "'s free marks";
    }
    std::vector<int> seeds = j.pointed;
    if (part == Part::Body)
        for (int v = was.IV1(j.body); v <= was.IV2(j.body); ++v) seeds.push_back(v);
    const std::vector<int> moves = reachedFrom(was, seeds);
    bool moved = false;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        const bool stays = placeOf(m, v) == placeOf(was, v);
        moved = moved || !stays;
        if (std::find(moves.begin(), moves.end(), v) == moves.end()) {
            EXPECT_TRUE(stays) << j.what << ": vertex " << v << " not pointed at moved";
        }
    }
    if (!moved) j.refused();
    expectSound(j);
}

Script dragSteps(const JourneyPtr& j, Part part, win::POINT press, int side) {
    const Button button = part == Part::Body ? Button::Right : Button::Left;
    const win::POINT beyond = pastTheSide(press, side);
    const win::POINT middle{(press.x + beyond.x) / 2, (press.y + beyond.y) / 2};
    Script s;
    s.pressAt(fixed(press), button);
    s.moveTo(fixed(middle)).moveTo(fixed(beyond));
    s.wait(400);
    s.moveTo(fixed(beyond)).releaseAt(fixed(beyond), button);
    s.check([j, part] { judgeDrag(*j, part); });
    if (part == Part::Vertex) {
        // The pointer on the vertex where it was let go takes it again.
        const int v = j->pointed[0];
        s.moveTo([v] { return screenOf(workingModel().XVRT(v), workingModel().ZVRT(v)); });
        s.check([j, v] {
            const model::PolygonModel& m = workingModel();
            const int hit = pointerState().model.HitVertex;
            if (!inFrame(screenOf(m.XVRT(v), m.ZVRT(v)), 0)) return;  // Unzoom shows it
            ++j->tally->checks;
            EXPECT_TRUE(hit > 0 && placeOf(m, hit) == placeOf(m, v))
                << j->what << ": the vertex let go at " << m.XVRT(v) << ", " << m.ZVRT(v)
                << " is not taken again there";
        });
    }
    thenNext(s, j);
    return s;
}

bool planDrag(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    if (m.NBOD == 0) return false;
    static const char* const parts[] = {"vertex", "edge", "body"};
    static const char* const sides[] = {"left", "right", "top", "bottom"};
    const Part part = static_cast<Part>(j->draw(3));
    const int side = j->draw(4);
    const int b = 1 + j->draw(m.NBOD);
    const int v = m.IV1(b) + j->draw(m.IV2(b) - m.IV1(b) + 1);
    const int w = v == m.IV2(b) ? m.IV1(b) : v + 1;
    win::POINT press = aimAtVertex(m, v);
    if (part == Part::Edge) {
        const win::POINT a = screenOf(m.XVRT(v), m.ZVRT(v)), c = screenOf(m.XVRT(w), m.ZVRT(w));
        if (std::hypot(c.x - a.x, c.y - a.y) < 20) return false;
        press = {(a.x + c.x) / 2, (a.y + c.y) / 2};
    }
    j->begin(std::string("drag of a ") + parts[static_cast<int>(part)] + ": past the " +
             sides[side]);
    j->what += ", body " + std::to_string(b) + " vertex " + std::to_string(v);
    j->body = b;
    Script s;
    s.moveTo(fixed(press));
    // What the pointer takes is what the press takes: the edit goes on
    // only when it is the part meant.
    s.check([j, part, press, side, b] {
        const views::ModelHits& h = pointerState().model;
        const bool onVertex = hitVertexInModel(workingModel());
        const bool meant = part == Part::Edge ? !onVertex && h.HitEdgeBody == b
                                              : onVertex && h.HitBody == b;
        if (!meant) {
            ++j->tally->missed;
            std::printf("missed (%s): the press would take another part\n", j->what.c_str());
            Script t;
            thenNext(t, j);
            continueWith(std::move(t));
            return;
        }
        j->pointed = part == Part::Edge ? std::vector<int>{h.HitEdgeVertex,
                                                           h.HitEdgeVertex == workingModel().IV2(b)
                                                               ? workingModel().IV1(b)
                                                               : h.HitEdgeVertex + 1}
                                        : std::vector<int>{h.HitVertex};
        continueWith(dragSteps(j, part, press, side));
    });
    continueWith(std::move(s));
    return true;
}

// ---- Splits from corner to corner ----

const char* const kSplitRules[] = {
    "The two endpoints must be distinct vertices.",
    "The endpoints cannot be adjacent vertices.",
    "The edge between these endpoints must not cross any other edges.",
    "The edge between these endpoints must lie inside the current body."};

void judgeSplit(Journey& j) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j.before;
    const int b = j.body, a = j.pointed[0], c = j.pointed[1];
    const GPolygon body = polygonOf(was, b);
    const GLine cut{{was.XVRT(a), was.ZVRT(a)}, {was.XVRT(c), was.ZVRT(c)}};
    ++j.tally->checks;
    if (m.NBOD == was.NBOD) {
        j.refused();
        const std::vector<std::string> told = boxesSince(j.boxes);
        ASSERT_EQ(told.size(), 1u) << j.what << ": " << joined(told);
        const std::string& t = told[0];
        ASSERT_NE(std::find(std::begin(kSplitRules), std::end(kSplitRules), t),
                  std::end(kSplitRules))
            << j.what << ": refused with " << t;
        const int n = was.IV2(b) - was.IV1(b) + 1;
        const bool adjacent = (a - c + n) % n == 1 || (c - a + n) % n == 1;
        if (t == kSplitRules[0]) {
            EXPECT_EQ(a, c) << j.what;
        } else if (t == kSplitRules[1]) {
            EXPECT_TRUE(adjacent) << j.what;
        } else {
            EXPECT_FALSE(bg::covered_by(cut, body) && !adjacent)
                << j.what << ": a cut within the body refused with " << t;
        }
        return;
    }
    ASSERT_EQ(m.NBOD, was.NBOD + 1) << j.what;
    EXPECT_TRUE(bg::covered_by(cut, body)) << j.what << ": a cut outside the body was taken";
    const GPolygon one = polygonOf(m, b), two = polygonOf(m, m.NBOD);
    GShape together, beyond;
    bg::union_(one, two, together);
    bg::difference(together, body, beyond);
    const double area = bg::area(body), hair = 1e-6 * area;
    EXPECT_NEAR(bg::area(together), area, hair) << j.what;
    EXPECT_NEAR(bg::area(one) + bg::area(two), area, hair) << j.what << ": the pieces overlap";
    EXPECT_NEAR(bg::area(beyond), 0.0, hair) << j.what << ": pieces outside the body";
    expectOthersKept(j, {b});
    EXPECT_EQ(model_marks::freedPlaces(m), model_marks::freedPlaces(was)) << j.what;
    expectSound(j);
}

bool planSplit(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    // A vertex in no lock offers Split Body.
    std::vector<int> free;
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (m.IPOINT(v) == v && !model::LOCKSPRESENT(m, v)) free.push_back(v);
    if (free.empty()) return false;
    const int a = free[static_cast<std::size_t>(j->draw(static_cast<int>(free.size())))];
    const int b = model_marks::bodyOf(m, a);
    const int c = m.IV1(b) + j->draw(m.IV2(b) - m.IV1(b) + 1);
    j->begin("split");
    j->what += ": body " + std::to_string(b) + " from " + std::to_string(a) + " to " +
               std::to_string(c);
    j->body = b;
    const win::POINT first = aimAtVertex(m, a), second = aimAtVertex(m, c);
    Script s;
    s.moveTo(fixed(first)).clickAt(fixed(first), Button::Right);
    s.check([j, a, second] {
        const PointerState& p = pointerState();
        if (p.PopupMenu != IDM_VERTEX || p.PopupVertex != a) {
            missed(j, "the pop-up is not of the vertex meant");
            return;
        }
        Script t;
        t.clickMenuItem("Split Body");
        t.check([] { ASSERT_TRUE(shellSession().SplitBodyMode); });
        t.wait(700);
        t.moveTo(fixed(second));
        t.check([j] {
            const views::ModelHits& h = pointerState().model;
            const bool meant = hitVertexInModel(workingModel()) && h.HitBody == j->body;
            j->pointed = {pointerState().PopupVertex, meant ? h.HitVertex : 0};
            j->boxes = win::testing::messageBoxes().size();
        });
        t.clickAt(fixed(second));
        t.check([j] {
            Script u;
            if (j->pointed[1] == 0 || shellSession().SplitBodyMode) {
                u.check([j] {
                    if (j->pointed[1] == 0) {
                        ++j->tally->missed;
                        return;
                    }
                    judgeSplit(*j);
                    expectUnchanged(*j, j->before);
                });
                u.clickOn([] {
                    return win::GetDlgItem(dialogTitled("Click on second vertex to split"),
                                           win::IDCANCEL);
                });
            } else {
                u.check([j] { judgeSplit(*j); });
            }
            thenNext(u, j);
            continueWith(std::move(u));
        });
        continueWith(std::move(t));
    });
    continueWith(std::move(s));
    return true;
}

// ---- Deletions ----

void expectLocksKept(const Journey& j, const std::vector<int>& gone) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j.before;
    const model::Renumbering r = model::Renumbering::deletion(was.vertexCount(), gone);
    ++j.tally->checks;
    for (int u = 1; u <= was.vertexCount(); ++u)
        for (int w = u + 1; w <= was.vertexCount(); ++w) {
            if (r.now(u) == 0 || r.now(w) == 0) continue;
            EXPECT_EQ(rootOf(m, r.now(u)) == rootOf(m, r.now(w)), rootOf(was, u) == rootOf(was, w))
                << j.what << ": vertices " << u << " and " << w;
        }
}

void judgeDeletion(Journey& j, const std::vector<int>& gone, int body, bool wholeBody) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j.before;
    ++j.tally->checks;
    for (int b = 1; b <= m.NBOD; ++b) {
        const int then = wholeBody && b >= body ? b + 1 : b;
        if (!wholeBody && b == body) continue;
        EXPECT_EQ(outlineOf(m, b), outlineOf(was, then)) << j.what << ": body " << then;
    }
    EXPECT_EQ(model_marks::freedPlaces(m), model_marks::keptPlaces(was, gone)) << j.what;
    expectLocksKept(j, gone);
    expectSound(j);
}

bool planDeleteBody(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    if (m.NBOD < 2) return false;
    const int b = 1 + j->draw(m.NBOD);
    const win::POINT in = centroidOnScreen(m, b);
    if (pixelsFromBodies(m, in) > -10) return false;
    j->begin("delete body");
    j->what += ": body " + std::to_string(b);
    j->body = b;
    Script s;
    s.moveTo(fixed(in)).clickAt(fixed(in), Button::Right);
    s.check([j, b] {
        if (pointerState().PopupMenu != IDM_GRAVBODY || shellSession().PopupBody != b) {
            missed(j, "the pop-up is not of the body meant");
            return;
        }
        Script t;
        t.clickMenuItem("Delete Body");
        t.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        t.key(win::VK_RETURN);
        t.check([j, b] {
            const model::PolygonModel& was = j->before;
            ASSERT_EQ(workingModel().NBOD, was.NBOD - 1) << j->what;
            std::vector<int> gone;
            for (int v = was.IV1(b); v <= was.IV2(b); ++v) gone.push_back(v);
            judgeDeletion(*j, gone, b, true);
        });
        thenNext(t, j);
        continueWith(std::move(t));
    });
    continueWith(std::move(s));
    return true;
}

void judgeVertexDeletion(Journey& j) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j.before;
    const int v = j.pointed[0], b = j.body;
    if (m.vertexCount() == was.vertexCount() - 1) {
        judgeDeletion(j, {v}, b, false);
        return;
    }
    j.refused();
    expectUnchanged(j, j.before);
    const std::vector<std::string> told = boxesSince(j.boxes);
    ASSERT_EQ(told.size(), 1u) << j.what << ": " << joined(told);
    const std::string& t = told[0];
    if (t == "Bodies need at least 3 vertices!") {
        EXPECT_EQ(was.IV2(b) - was.IV1(b) + 1, 3) << j.what;
        return;
    }
    ASSERT_TRUE(startsWith(t, "Deleting vertex creates illegal body: ")) << j.what << ": " << t;
    // The body without the vertex, judged.
    model::PolygonModel trial = was;
    int at = v;
    ASSERT_TRUE(model::DELETEVERTEX(trial, b, at)) << j.what;
    EXPECT_FALSE(legal_oracle::judge(trial).empty())
        << j.what << ": a deletion that leaves a legal model was refused with " << t;
}

bool planDeleteVertex(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    // Mostly the corners bodies share, whose vertices lead and follow.
    std::vector<int> shared, all;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        all.push_back(v);
        for (int u = 1; u <= m.vertexCount(); ++u)
            if (u != v && placeOf(m, u) == placeOf(m, v)) {
                shared.push_back(v);
                break;
            }
    }
    if (all.empty()) return false;
    const std::vector<int>& from = !shared.empty() && j->draw(4) > 0 ? shared : all;
    const int v = from[static_cast<std::size_t>(j->draw(static_cast<int>(from.size())))];
    const char* role = m.IPOINT(v) != v              ? "follower"
                       : model::LOCKSPRESENT(m, v) ? "leader"
                                                   : "vertex";
    j->begin(std::string("delete vertex (") + role + ")");
    j->what += ": " + std::to_string(v);
    const win::POINT at = aimAtVertex(m, v);
    Script s;
    s.moveTo(fixed(at)).clickAt(fixed(at), Button::Right);
    s.check([j, v] {
        const PointerState& p = pointerState();
        const int menu = p.PopupMenu;
        if ((menu != IDM_VERTEX && menu != IDM_LEADER && menu != IDM_FOLLOWER) ||
            p.PopupVertex != v) {
            missed(j, "the pop-up is not of the vertex meant");
            return;
        }
        j->pointed = {v};
        j->body = shellSession().PopupBody;
        j->boxes = win::testing::messageBoxes().size();
        Script t;
        t.clickMenuItem("Delete Vertex");
        t.check([j] { judgeVertexDeletion(*j); });
        thenNext(t, j);
        continueWith(std::move(t));
    });
    continueWith(std::move(s));
    return true;
}

// ---- Locks on freed corners ----

void judgeSnapAndLock(Journey& j, const model::PolygonModel& freed) {
    const model::PolygonModel& m = workingModel();
    const int v = j.pointed[0];
    const std::vector<std::string> told = boxesSince(j.boxes);
    ++j.tally->checks;
    if (!told.empty()) {
        j.refused();
        ASSERT_EQ(told.size(), 1u) << j.what << ": " << joined(told);
        EXPECT_TRUE(told[0] == "No free vertex of another body to snap to" ||
                    startsWith(told[0], "Snapping vertex creates illegal body: "))
            << j.what << ": " << told[0];
        expectUnchanged(j, freed);
        return;
    }
    ASSERT_EQ(m.vertexCount(), freed.vertexCount()) << j.what;
    const int leader = rootOf(m, v);
    EXPECT_NE(leader, v) << j.what << ": not locked";
    EXPECT_NE(model_marks::bodyOf(m, leader), model_marks::bodyOf(m, v)) << j.what;
    EXPECT_EQ(placeOf(m, v), placeOf(m, leader)) << j.what << ": not on its leader";
    // Only the vertex and what it led moved.
    for (int u = 1; u <= m.vertexCount(); ++u)
        if (u != v && rootOf(freed, u) != v) {
            EXPECT_EQ(placeOf(m, u), placeOf(freed, u)) << j.what << ": vertex " << u << " moved";
        }
    expectGroupMarks(j, freed);
    expectSound(j);
}

void judgeLockEdge(Journey& j, const model::PolygonModel& freed) {
    const model::PolygonModel& m = workingModel();
    const int a = j.pointed[0], b = j.pointed[1];
    const std::vector<std::string> told = boxesSince(j.boxes);
    ++j.tally->checks;
    if (!told.empty()) {
        j.refused();
        ASSERT_EQ(told.size(), 1u) << j.what << ": " << joined(told);
        const std::string& t = told[0];
        if (t == "Both vertices are locked to other vertices")
            EXPECT_TRUE(freed.IPOINT(a) != a && freed.IPOINT(b) != b) << j.what;
        else if (t == "The vertices of this edge are already locked together")
            EXPECT_TRUE(freed.IPOINT(a) == b || freed.IPOINT(b) == a) << j.what;
        else
            ADD_FAILURE() << j.what << ": refused with " << t;
        expectUnchanged(j, freed);
        return;
    }
    EXPECT_EQ(rootOf(m, a), rootOf(m, b)) << j.what << ": the edge's ends are not locked";
    for (int u = 1; u <= m.vertexCount(); ++u)
        EXPECT_EQ(placeOf(m, u), placeOf(freed, u)) << j.what << ": vertex " << u << " moved";
    expectGroupMarks(j, freed);
    expectSound(j);
}

// The corner freed: only its marks changed. Then Snap and Lock to Nearest
// on it, or Lock Edge on its edge.
void lockFreedCorner(const JourneyPtr& j, int v, bool snap, win::POINT at, win::POINT edge) {
    const model::PolygonModel& m = workingModel();
    const model::PolygonModel& was = j->before;
    ++j->tally->checks;
    for (int u = 1; u <= m.vertexCount(); ++u) {
        EXPECT_EQ(bool(m.LXFIX(u)), u == v || was.LXFIX(u)) << j->what << ": vertex " << u;
        EXPECT_EQ(bool(m.LZFIX(u)), u == v || was.LZFIX(u)) << j->what << ": vertex " << u;
    }
    auto freed = std::make_shared<model::PolygonModel>(m);
    j->boxes = win::testing::messageBoxes().size();
    Script t;
    const win::POINT where = snap ? at : edge;
    t.moveTo(fixed(where)).clickAt(fixed(where), Button::Right);
    t.check([j, v, snap, freed] {
        const PointerState& p = pointerState();
        if (snap ? p.PopupMenu != IDM_VERTEX || p.PopupVertex != v
                 : p.PopupMenu != IDM_EDGE || p.PopupVertex != v) {
            missed(j, "the pop-up is not of the corner meant");
            return;
        }
        j->pointed = {v, p.PopupEdgeVertex};
        Script u;
        u.clickMenuItem(snap ? "Snap and Lock to Nearest" : "Lock Edge");
        u.check([j, snap, freed] {
            if (snap)
                judgeSnapAndLock(*j, *freed);
            else
                judgeLockEdge(*j, *freed);
        });
        thenNext(u, j);
        continueWith(std::move(u));
    });
    continueWith(std::move(t));
}

// Free X and Free Z on a corner, then Snap and Lock to Nearest on it or
// Lock Edge on one of its edges.
bool planLock(const JourneyPtr& j) {
    const model::PolygonModel& m = workingModel();
    // Snap and Lock is offered on a vertex in no lock; Lock Edge on any edge
    // of a vertex that leads itself.
    const bool snap = j->draw(2) == 0;
    std::vector<int> leaders;
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (m.IPOINT(v) == v && !(snap && model::LOCKSPRESENT(m, v))) leaders.push_back(v);
    if (leaders.empty()) return false;
    const int v = leaders[static_cast<std::size_t>(j->draw(static_cast<int>(leaders.size())))];
    const int b = model_marks::bodyOf(m, v);
    const int w = v == m.IV2(b) ? m.IV1(b) : v + 1;
    const win::POINT a = screenOf(m.XVRT(v), m.ZVRT(v)), c = screenOf(m.XVRT(w), m.ZVRT(w));
    if (!snap && std::hypot(c.x - a.x, c.y - a.y) < 20) return false;
    j->begin(snap ? "freed corner snapped and locked" : "freed corner's edge locked");
    j->what += ": vertex " + std::to_string(v);
    const win::POINT at = aimAtVertex(m, v), edge{(a.x + c.x) / 2, (a.y + c.y) / 2};
    Script s;
    s.moveTo(fixed(at)).clickAt(fixed(at), Button::Right);
    s.check([j, v, snap, at, edge] {
        if (pointerState().PopupVertex != v) {
            missed(j, "the pop-up is not of the corner meant");
            return;
        }
        Script t;
        t.clickMenuItem("Free X Movement");
        t.moveTo(fixed(at)).clickAt(fixed(at), Button::Right);
        t.check([v] { ASSERT_EQ(pointerState().PopupVertex, v); });
        t.clickMenuItem("Free Z Movement");
        t.check([j, v, snap, at, edge] { lockFreedCorner(j, v, snap, at, edge); });
        continueWith(std::move(t));
    });
    continueWith(std::move(s));
    return true;
}

// ---- The journey ----

void exitJourney() {
    Script s;
    if (workingProfileChanged())
        exitWithoutSaving(s);
    else
        chooseMenu(s, "File", "Exit");
    continueWith(std::move(s));
}

void nextEdit(const JourneyPtr& j) {
    if (::testing::Test::HasFatalFailure() || j->left == 0) {
        exitJourney();
        return;
    }
    --j->left;
    using Plan = bool (*)(const JourneyPtr&);
    static constexpr Plan kPlans[] = {planNewBody, planNewBody, planDrag,         planDrag,
                                      planSplit,   planDeleteBody, planDeleteVertex, planLock,
                                      planLock};
    const int first = j->draw(static_cast<int>(std::size(kPlans)));
    // A kind the model offers nothing to gives way to the next.
    for (std::size_t k = 0; k < std::size(kPlans); ++k)
        if (kPlans[(static_cast<std::size_t>(first) + k) % std::size(kPlans)](j)) return;
    ADD_FAILURE() << "no edit could be planned";
    exitJourney();
}

// Three blocks side by side, sharing corners, and a fourth apart; some
// shared corners locked, some corners freed, as the seed draws.
void writeLattice(unsigned seed) {
    writeProfiles("SITE", {[seed](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(800, -800, 1400, -200), box(1400, -800, 2000, -200),
                                   box(2000, -800, 2600, -200), box(2900, -1000, 3400, -400)});
                      model::PolygonModel& m = p.MODEL;
                      std::mt19937 rng(seed * 7919u);
                      std::bernoulli_distribution lock(0.6), freed(0.25);
                      // Block k's right corners (4, 3) and block k+1's left ones (1, 2).
                      for (int k = 1; k <= 2; ++k) {
                          const int right = m.IV1(k), left = m.IV1(k + 1);
                          if (lock(rng)) model::lockWithoutChain(m, left, right + 3);
                          if (lock(rng)) model::lockWithoutChain(m, left + 1, right + 2);
                      }
                      for (int v = 1; v <= m.vertexCount(); ++v) {
                          if (m.IPOINT(v) != v) continue;
                          m.LXFIX(v) = freed(rng);
                          m.LZFIX(v) = freed(rng);
                      }
                  }});
}

TEST_F(EditingTest, RandomPointedEditsChangeOnlyWhatWasPointedAt) {
    Tally tally;
    int runs = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto j = std::make_shared<Journey>();
        j->rng.seed(seed);
        j->tally = &tally;
        Script s;
        answerEveryBoxFromHere(s, 2000);
        clickAside(s);
        s.check([j] { nextEdit(j); });
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), [seed] { writeLattice(seed); }), 0);
        EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
        EXPECT_EQ(j->judged, kEditsPerRun) << "edits not played to their judgement";
        ++runs;
        if (HasFatalFailure()) break;
    }
    int played = 0, refused = 0;
    for (const auto& [kind, n] : tally.played) {
        std::printf("%-45s played %3d, refused %3d\n", kind.c_str(), n, tally.refused[kind]);
        played += n;
        refused += tally.refused[kind];
    }
    std::printf("runs %d: edits %d, refused %d, missed aims %d, checks %d\n", runs, played, refused,
                tally.missed, tally.checks);
    // Every kind was played, and the aim rarely missed what it meant.
    for (const char* kind : {"new body", "split", "delete body", "delete vertex (follower)",
                             "delete vertex (leader)", "freed corner snapped and locked",
                             "freed corner's edge locked"})
        EXPECT_GT(tally.played[kind], 0) << kind;
    EXPECT_LE(tally.missed * 10, played);
}

}  // namespace
}  // namespace shell::test
