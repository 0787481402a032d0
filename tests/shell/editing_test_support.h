#pragma once
// The fixture of the mouse-editing journeys: a database of one gravity
// profile with topography and two bodies beneath it, a fake clock so that
// presses, holds and clicks last exactly as long as the script says, and
// helpers that turn model, data and map coordinates into screen points.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calc/forward_calc.h"
#include "calc/inversion_step.h"
#include "files/database_image.h"
#include "model/body_area.h"
#include "model/body_nesting.h"
#include "model/profile_geometry.h"
#include "model/vertex_edit.h"
#include "platform/window/clock.h"
#include "platform/window/surface.h"
#include "program_test_support.h"
#include "shell/resources/editing_ids.h"
#include "shell/resources/resource_ids.h"
#include "shell/event_loop.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/window_views.h"
#include "toolkit/core/window_placement.h"
#include "util/axis_scaling.h"
#include "views/map_scaling.h"
#include "views/profile_scaling.h"
#include "views/view_state.h"
#include "model/outline_model.h"

namespace shell::test {

using BodyOutline = std::vector<std::pair<float, float>>;

// A rectangle from (x0, z0) to (x1, z1), clockwise on the screen.
inline BodyOutline box(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
}

// Replaces the profile's model by flat topography at its stations and the
// given bodies (density b / 10 for body b), with their areas and levels.
inline void setModel(model::ProfileLine& p, const std::vector<BodyOutline>& bodies) {
    model::PolygonModel& m = p.MODEL;
    model_test::Outline surface;
    for (int i = 1; i <= p.NSTA; ++i)
        surface.emplace_back(p.STAT(i), p.ELEV(i));
    ASSERT_TRUE(model_test::allocateOutlines(m, bodies, surface));
    for (int b = 1; b <= m.NBOD; ++b) {
        m.DENS(b) = 0.1f * static_cast<float>(b);
    }
    model::FDAREA(m);
    bool changed = false;
    model::BOLEVL(m, changed);
}

// A gravity profile of `stations` stations from 0 to `length` metres along
// an east-west line, observed data of a bump, and the given bodies.
inline void makeProfile(model::ProfileLine& p, const std::string& name, int stations,
                        float length, const std::vector<BodyOutline>& bodies) {
    p.PNAME.assign(name);
    p.DTYPE.assign("Gravity Data");
    p.DUNIT[0].assign("mgal");
    p.XUNIT.assign("M");
    p.ZUNIT.assign("M");
    p.NSTA = stations;
    p.NCOMP = 1;
    p.NDGRAF = 1;
    p.NLGRAF = 1;
    p.IELEV = 1;
    p.IDENUN = 1;
    p.ISUSUN = 1;
    int status = 0;
    model::ALLOCPF(p, status);
    ASSERT_EQ(status, 0);
    for (int k = 1; k <= stations; ++k) {
        const float x = length * static_cast<float>(k - 1) / static_cast<float>(stations - 1);
        p.EAST(k) = 500000.0f + x;
        p.NORT(k) = 6000000.0f;
        p.STAT(k) = x;
        p.ELEV(k) = 0.0f;
        const float d = (x - 0.5f * length) / (0.15f * length);
        p.DAT(k, 1) = 2.0f * std::exp(-d * d);
        p.MASK(k, 1) = false;
        p.SYN(k, 1) = 0.0f;
    }
    model::SETGEOMETRY(p);
    setModel(p, bodies);
    views::DATARESCALEPL(p);
    views::SCALE_BY(p.AXES[4], p.MODEL, p);
}

// The two bodies of the standard profile: one under 1000-1600 m and one
// under 2400-3000 m.
inline std::vector<BodyOutline> twoBodies() {
    return {box(1000, -800, 1600, -200), box(2400, -900, 3000, -300)};
}

// Writes a database of the given profiles (the first one current).
inline void writeProfiles(const std::string& name,
                          const std::vector<std::function<void(model::ProfileLine&)>>& makers) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    int i = 0;
    for (const auto& make : makers) {
        model::ProfileLine& p = db.profile(++i);
        make(p);
        db.name(i) = model::listName(p.PNAME);
    }
    db.NPROF = i;
    util::AxisRecord axis{};
    views::DATARESCALE(db, axis);
    saveDatabase(db, name, axis);
}

inline void writeRidgeDatabase(const std::string& name) {
    writeProfiles(name, {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                  }});
}

// The two bodies of the standard profile and, as body 3, the outline of a
// layer under them whose top line runs through `top` (by default from 1100 m
// at both ends of the line down to 1300 m in the middle), then its four
// closing vertices `far` out beyond both ends (the caller marks it a layer).
inline std::vector<BodyOutline> twoBodiesOverALayer(
    const BodyOutline& top = {{0, -1100}, {2000, -1300}, {4000, -1100}},
    float far = model::kLayerReach) {
    std::vector<BodyOutline> bodies = twoBodies();
    BodyOutline layer = top;
    layer.insert(layer.end(), {{far, top.back().second},
                               {far, -far},
                               {-far, -far},
                               {-far, top.front().second}});
    bodies.push_back(layer);
    return bodies;
}

// The ridge profile with a layer under its two bodies (twoBodiesOverALayer).
inline void writeRidgeWithLayer(const std::string& name,
                                BodyOutline top = {{0, -1100}, {2000, -1300}, {4000, -1100}},
                                float far = model::kLayerReach) {
    writeProfiles(name, {[top, far](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodiesOverALayer(top, far));
                      p.MODEL.LAYER(3) = true;
                      model::FDAREA(p.MODEL);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

// The ridge profile with the given bodies, its ground dipping between its
// stations at 1900 m and 2100 m down to -300 m at 2000 m.
inline void writeDippingRidge(const std::vector<BodyOutline>& bodies) {
    writeProfiles("SITE", {[bodies](model::ProfileLine& p) {
                      makeProfile(p, "Dip Line", 41, 4000.0f, bodies);
                      ASSERT_EQ(p.STAT(21), 2000.0f);
                      p.ELEV(21) = p.MODEL.ZTOPO(21) = -300.0f;
                  }});
}

// A second data component of some tens of nT, mostly below 0.
inline float secondComponent(int k) {
    return 20.0f * std::sin(0.3f * static_cast<float>(k)) - 10.0f;
}

// The ridge profile with a second component of some tens of nT, so that a
// curve of zeros would run across the data graph, apart from the first
// component's synthetics over the bodies; its synthetics hold zeros in the
// second column, as a file saved without current synthetics gives them
// back.
inline void writeTwoComponentRidge(const std::string& database = "SITE") {
    writeProfiles(database, {[](model::ProfileLine& p) {
                      makeProfile(p, "Pair Line", 41, 4000.0f, twoBodies());
                      // Gravity first, as the bodies' densities give it,
                      // then the magnetics.
                      p.DTYPE.assign("Gravity/Mag Data");
                      p.DUNIT[1].assign("nT");
                      p.NCOMP = 2;
                      p.NDGRAF = 2;
                      const model::Array2<float> first = p.DAT;
                      ASSERT_TRUE(p.DAT.allocate(p.NSTA, 2) && p.MASK.allocate(p.NSTA, 2) &&
                                  p.SYN.allocate(p.NSTA, 2));
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.DAT(k, 1) = first(k, 1);
                          p.DAT(k, 2) = secondComponent(k);
                          p.SYN(k, 1) = p.SYN(k, 2) = 0.0f;
                          p.MASK(k, 1) = p.MASK(k, 2) = false;
                      }
                      views::DATARESCALEPL(p);
                  }});
}

// The standard profile's text label "Anomaly", in its data graph over the
// left flank of the bump.
inline void labelAnomaly(model::ProfileLine& p) {
    model::LabelSet& l = p.LABELS;
    l.NLAB = 1;
    l.IWINDOW[0] = 1;
    l.IPARAM[0] = 0;
    l.XCLAB[0] = l.XARRO[0] = 800.0f;
    l.YCLAB[0] = l.YARRO[0] = 1.5f;
    l.WDLAB[0] = 400.0f;
    l.HILAB[0] = 0.2f;
    l.CMODL[0].assign("Anomaly");
}

// The standard profile with its one text label.
inline void writeLabelledDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      labelAnomaly(p);
                  }});
}

// Two profiles, 1500 m apart on the map.
inline void writeTwoProfiles() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 4000.0f, twoBodies());
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4000.0f, twoBodies());
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           }});
}

class EditingTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        win::setClock(&clock_);
        largeProfileWindow();
    }
    // A profile window large enough to aim at single vertices.
    // Whole on the 1024-pixel screen, status bar included.
    static void largeProfileWindow() {
        files::viewSettings().ProfileWindowPlacement = {1, 560, 760, 390, 20};
    }
    void TearDown() override {
        ProgramTest::TearDown();
        win::setClock(nullptr);
    }
    // The program run on SITE.TQM written afresh by `write` (the standard
    // profile unless given), as after a start of the test: for journeys
    // played one after another.
    int runOnAFreshDatabase(Script s, const std::function<void()>& write = [] {
        writeRidgeDatabase("SITE");
    }) {
        resetAll();
        win::setClock(&clock_);
        write();
        return run("pelk-gm SITE.TQM", std::move(s));
    }
    win::FakeClock clock_;
};

// A page point (plot inches) of a window's client area on the screen.
inline win::POINT screenOfInches(win::HWND client, float xin, float yin) {
    win::RECT r{};
    win::GetClientRect(client, &r);
    const float units[2] = {xin * 1000.0f, 10000.0f - yin * 1250.0f};
    const int size[2] = {r.right - r.left, r.bottom - r.top};
    win::POINT p{};
    // The inverse of the window-unit rule, to the nearest pixel.
    p.x = static_cast<int>(std::lround(units[0] * static_cast<float>(size[0]) / 9999.0f - 0.5f));
    p.y = static_cast<int>(std::lround(units[1] * static_cast<float>(size[1]) / 9999.0f - 0.5f));
    win::ClientToScreen(client, &p);
    return p;
}

// A rectangle of a window's page, from its lower left corner to its upper
// right in plot inches, in pixels of the window's client area.
inline win::RECT pagePixels(win::HWND client, float left, float bottom, float right, float top) {
    win::POINT low = screenOfInches(client, left, bottom);
    win::POINT high = screenOfInches(client, right, top);
    win::ScreenToClient(client, &low);
    win::ScreenToClient(client, &high);
    return {low.x, high.y, high.x, low.y};
}

// A graph's frame in pixels of its window's client area.
inline win::RECT framePixels(win::HWND client, const util::AxisRecord& a) {
    return pagePixels(client, a.originX, a.originY,
                      a.originX + static_cast<float>(a.divCountX) * a.divLengthX,
                      a.originY + static_cast<float>(a.divCountY) * a.divLengthY);
}

// Targets of the profile window found when the step plays: a point of the
// model section and of the data graph in their own units.
inline win::robot::Target atModel(float x, float z) {
    return [x, z] {
        const util::AxisRecord& a = workingProfile().AXES[4];
        return screenOfInches(profileClient(), util::PLOFX(x, a) + a.originX,
                              util::PLOFY(z, a) + a.originY);
    };
}

inline win::robot::Target atData(float x, float value) {
    return [x, value] {
        const util::AxisRecord& a = workingProfile().AXES[0];
        return screenOfInches(profileClient(), util::PLOFX(x, a) + a.originX,
                              util::PLOFY(value, a) + a.originY);
    };
}

inline win::robot::Target atMap(float east, float north) {
    return [east, north] {
        const util::AxisRecord& a = mainLoop().MapAxis;
        return screenOfInches(tk::windowSystem().slots[0].client, util::PLOFX(east, a) + a.originX,
                              util::PLOFY(north, a) + a.originY);
    };
}

// The screen point of station i's datum in the data graph.
inline win::robot::Target atStation(int i) {
    return [i] { return atData(workingProfile().STAT(i), workingProfile().DAT(i, 1))(); };
}

// A target a few pixels beside another, found when the step plays.
inline win::robot::Target nudged(win::robot::Target t, int dx, int dy) {
    return [t, dx, dy] {
        win::POINT p = t();
        p.x += dx;
        p.y += dy;
        return p;
    };
}

// The text of status-bar part `part` (from 1) of a window.
inline std::string statusText(int window, int part) {
    char text[256] = {};
    win::SendMessageA(tk::windowSystem().slots[window].statusBar, win::SB_GETTEXTA,
                      static_cast<win::WPARAM>(part - 1), reinterpret_cast<win::LPARAM>(text));
    return text;
}

// The pixels of a window's client area as drawn now.
inline win::Surface capture(win::HWND client) {
    const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
    win::RECT r{};
    win::GetClientRect(client, &r);
    win::Surface s(r.right - r.left, r.bottom - r.top);
    // Whole rows at once: the test code runs unoptimised, and the explorer
    // captures after every step.
    const int x0 = std::max(0, -t.origin.x);
    const int x1 = std::min(s.width, t.surface->width - t.origin.x);
    for (int y = std::max(0, -t.origin.y); y < std::min(s.height, t.surface->height - t.origin.y) && x0 < x1; ++y) {
        const std::uint32_t* from = t.surface->pixels.data() +
                                    static_cast<std::size_t>(t.origin.y + y) * t.surface->width + t.origin.x + x0;
        std::copy(from, from + (x1 - x0), s.pixels.data() + static_cast<std::size_t>(y) * s.width + x0);
    }
    return s;
}

// Pixels that differ between two captures of one window.
inline int differingPixels(const win::Surface& a, const win::Surface& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return n;
}

// The profile window drawn afresh must look exactly as it does now: no
// exclusive-or trace is left anywhere.
inline void expectSameAsFreshRedraw() {
    const win::Surface now = capture(profileClient());
    refreshProfileWindow();
    EXPECT_EQ(differingPixels(now, capture(profileClient())), 0);
}

// A click of the left button on a neutral part of the profile window (which
// also removes the start-up hint).
inline void clickAside(Script& s) {
    s.clickAt(win::robot::clientPoint(profileClient, 4, 4));
}

// The colour of the profile window's pixel over a point of the section.
inline std::uint32_t sectionColour(float x, float z) {
    win::POINT p = atModel(x, z)();
    win::ScreenToClient(profileClient(), &p);
    return capture(profileClient()).at(p.x, p.y);
}

// A right click that opens a pop-up menu, and the item chosen in it.
inline void popupItem(Script& s, win::robot::Target where, const std::string& item) {
    s.moveTo(where);
    s.clickAt(where, win::robot::Button::Right);
    s.clickMenuItem(item);
}

// The label "Peak" put on the data graph by New Label, its text typed as
// a user types it.
inline void newPeakLabel(Script& s) {
    popupItem(s, atData(3000, 1.5f), "New Label");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
    s.text("Peak").key(win::VK_RETURN);
}

// A label's box or arrow pressed on FROM, held past a click, carried to TO
// in steps and let go there.
inline void dragLabelPart(Script& s, win::robot::Target from, win::robot::Target to) {
    s.moveTo(from).pressAt(from);
    s.wait(250);
    s.moveTo(to).moveTo(to);
    s.check([] { ASSERT_TRUE(pointerState().DragLabel) << "no label drag"; });
    s.wait(100);
    s.releaseAt(to);
}

// A box dragged with the right button from one point to another (held
// past the hold time, through their middle), and an item of the menu of
// what the box holds, which opens at its release.
inline void boxItem(Script& s, win::robot::Target from, win::robot::Target to,
                    const std::string& item) {
    const win::robot::Target middle = [from, to] {
        const win::POINT a = from(), b = to();
        return win::POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    s.moveTo(from).pressAt(from, win::robot::Button::Right);
    s.wait(250);
    s.moveTo(middle).moveTo(to);
    s.releaseAt(to, win::robot::Button::Right);
    s.clickMenuItem(item);
}

// The database file as saved, read back as an opening reads it, and
// written again: the same bytes, or the first place they differ.
inline ::testing::AssertionResult readsBackWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> first{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    files::DatabaseImage image;
    if (!files::readDatabaseImage(first, path.string(), image) || image.mended)
        return ::testing::AssertionFailure() << "not read back whole";
    const std::vector<std::uint8_t> again = files::databaseFileBytes(
        image.database, image.mapAxis, image.currentProfile, image.database.DBNAME);
    std::size_t at = 0;
    while (at < first.size() && at < again.size() && first[at] == again[at]) ++at;
    if (at == first.size() && at == again.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << first.size() << " bytes read back, " << again.size()
                                         << " written again, differing from byte " << at;
}

// The insertion dialog of a click mode, and a click on one of its options.
inline win::HWND insertionDialog() {
    return dialogTitled("Vertex Insertion Parameters");
}

inline void chooseOption(Script& s, int id) {
    s.clickOn([id] { return win::GetDlgItem(insertionDialog(), id); });
}

// Block 1 under 1000-1600 m and block 2 under 1600-2200 m, both from -800 to
// -200 m; block 2's left corners (vertices 5 and 6) follow block 1's right
// corners (vertices 4 and 3), as Snap and Lock leaves blocks that meet.
inline void writeLockedBlocks() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200), box(1600, -800, 2200, -200)});
                      p.MODEL.IPOINT(5) = 4;
                      p.MODEL.IPOINT(6) = 3;
                  }});
}

}  // namespace shell::test
