// "Inside" asked the one way wherever the model asks it, in metres and
// kilometres, near the origin and 500 km out: an inclusion typed with a
// corner on its host's wall is inside its host (its contrast, the anomaly
// and the body the pointer finds follow), and no part of a body may stand
// above the ground, whether its outline crosses the surface or only
// touches it (a drag that raises a vertex off a top lying on the surface is
// taken back, Check Model tells a top across a dip).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "shell/pointer_state.h"

namespace shell::test {
namespace {

using win::robot::Button;

// Where a profile is drawn: its length unit (metres to it) and how far out
// along the line its first station stands, in metres.
struct Frame {
    const char* what;
    const char* unit;
    double scale;   // model units per metre
    double origin;  // metres
};
const Frame kFrames[] = {{"metres near the origin", "M", 1.0, 0.0},
                         {"kilometres near the origin", "KM", 0.001, 0.0},
                         {"metres 500 km out", "M", 1.0, 500000.0},
                         {"kilometres 500 km out", "KM", 0.001, 500000.0}};

float xIn(const Frame& f, double x) {
    return static_cast<float>((f.origin + x) * f.scale);
}
float zIn(const Frame& f, double z) {
    return static_cast<float>(z * f.scale);
}
win::robot::Target at(const Frame& f, double x, double z) {
    return atModel(xIn(f, x), zIn(f, z));
}
BodyOutline outlineIn(const Frame& f, const BodyOutline& metres) {
    BodyOutline o;
    for (const auto& [x, z] : metres) o.emplace_back(xIn(f, x), zIn(f, z));
    return o;
}

// The standard ridge profile (stations every 100 m over 4000 m, ground at
// 0) in the frame, with the bodies (in metres) and the ground at the given
// stations lowered (metres).
void writeFramed(const Frame& f, const std::vector<BodyOutline>& bodies,
                 const std::vector<std::pair<int, double>>& lowered = {}) {
    writeProfiles("SITE", {[&](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, {});
                      p.XUNIT.assign(f.unit);
                      p.ZUNIT.assign(f.unit);
                      for (int k = 1; k <= p.NSTA; ++k) p.STAT(k) = xIn(f, 100.0 * (k - 1));
                      for (const auto& [k, z] : lowered) p.ELEV(k) = zIn(f, z);
                      std::vector<BodyOutline> framed;
                      for (const BodyOutline& b : bodies) framed.push_back(outlineIn(f, b));
                      model::SETGEOMETRY(p);
                      setModel(p, framed);
                      views::DATARESCALEPL(p);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

std::string typed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    return text;
}

// The largest difference of the synthetics of two profiles, and their
// largest value.
std::pair<double, double> apartAndLargest(const model::ProfileLine& a, const model::ProfileLine& b) {
    double apart = 0.0, largest = 0.0;
    for (int i = 1; i <= a.NSTA; ++i) {
        apart = std::max(apart, std::fabs(double(a.SYN(i, 1)) - b.SYN(i, 1)));
        largest = std::max(largest, std::fabs(double(a.SYN(i, 1))));
    }
    return {apart, largest};
}

// File > New Body with a triangle typed against the block's left wall, its
// first corner on it: the triangle is inside the block, so the anomaly is
// that of the same triangle 10 mm inside the wall, and a right click inside
// the triangle pops up the triangle's menu, not the block's.
TEST_F(EditingTest, AnInclusionTypedOnItsHostsWallIsInsideIt) {
    constexpr const char* kTitle = "Edit Body";
    const BodyOutline triangle = {{1000, -500}, {1300, -300}, {1300, -700}};
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.what);
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        chooseProfileMenu(s, "File", "New Body");
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        for (std::size_t k = 0; k < triangle.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            typeIntoCell(s, kTitle, IDC_BODYGRID, 2, row, typed(xIn(f, triangle[k].first)));
            typeIntoCell(s, kTitle, IDC_BODYGRID, 4, row, typed(zIn(f, triangle[k].second)));
        }
        typeInto(s, kTitle, IDC_PROPERTY, "2.9");
        clickField(s, kTitle, win::IDOK);
        s.check([&f, played] {
            ASSERT_FALSE(dialogTitled(kTitle) && win::IsWindowVisible(dialogTitled(kTitle)));
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.NBOD, 2);
            ASSERT_EQ(m.XVRT(m.IV1(2)), xIn(f, 1000));
            EXPECT_EQ(m.ILEVL(2), 2);
            EXPECT_EQ(m.INCLBD(2), 1);
            model::ProfileLine typedIn, inside;
            model::COPYPFLINE(typedIn, workingProfile());
            model::COPYPFLINE(inside, workingProfile());
            inside.MODEL.XVRT(inside.MODEL.IV1(2)) = xIn(f, 1000.01);
            bool changed = false;
            model::BOLEVL(inside.MODEL, changed);
            calc::CALC(typedIn, 0);
            calc::CALC(inside, 0);
            const auto [apart, largest] = apartAndLargest(typedIn, inside);
            EXPECT_LT(apart, 0.005 * largest);
            *played = true;
        });
        const win::robot::Target inTriangle = at(f, 1200, -500);
        s.moveTo(inTriangle).clickAt(inTriangle, Button::Right);
        s.check([] { EXPECT_EQ(shellSession().PopupBody, 2); });
        s.key(win::VK_ESCAPE);
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), [&f] { writeFramed(f, {box(1000, -800, 1600, -200)}); }), 0);
        EXPECT_TRUE(*played);
    }
}

// A block with its top on the ground: Insert Vertex on the top, then the
// new vertex dragged 60 m up is taken back at the release, as a drag of a
// buried block through the surface is.
TEST_F(EditingTest, AVertexRaisedOffATopOnTheGroundIsTakenBack) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.what);
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        popupItem(s, at(f, 1300, 0), "Insert Vertex");
        s.check([] { ASSERT_EQ(workingModel().IV2(1), 5); });
        s.moveTo(at(f, 1300, 0));
        s.pressAt(at(f, 1300, 0));
        s.moveTo(at(f, 1300, 20)).moveTo(at(f, 1300, 40)).moveTo(at(f, 1300, 60));
        s.check([] { EXPECT_TRUE(views::viewState().DragVertex); });
        s.releaseAt(at(f, 1300, 60));
        s.check([&f, played] {
            const model::PolygonModel& m = workingModel();
            EXPECT_FALSE(views::viewState().DragVertex);
            ASSERT_EQ(m.IV2(1), 5);
            for (int v = 1; v <= 5; ++v) EXPECT_LE(m.ZVRT(v), zIn(f, 0.5)) << "vertex " << v;
            EXPECT_FALSE(model::LBADMODEL(m));
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), [&f] { writeFramed(f, {box(1000, -800, 1600, 0)}); }), 0);
        EXPECT_TRUE(*played);
    }
}

// A block whose top corners stand on the ground at 1900 m and 2100 m, the
// ground dipping 300 m between them: the model fails from the start, and
// Check Model tells the block's edge as standing above the topography (it
// crosses none), never "Model tests OK".
TEST_F(EditingTest, CheckModelTellsATopAcrossADip) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.what);
        auto played = std::make_shared<bool>(false);
        Script s;
        s.check([] { EXPECT_TRUE(model::sessionState().BadModel); });
        chooseProfileMenu(s, "File", "Check Model");
        s.check([played] {
            const win::HWND d = dialogTitled("Bad Body Edge");
            ASSERT_TRUE(d && win::IsWindowVisible(d));
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CHECKBODY)), "1");
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CROSSESLABEL)), "Above Topography");
            *played = true;
        });
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Bad Body Edge"), win::IDOK); });
        s.check([] {
            for (const auto& box : win::testing::messageBoxes()) EXPECT_NE(box.text, "Model tests OK");
        });
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s),
                                      [&f] { writeFramed(f, {box(1900, -800, 2100, 0)}, {{21, -300}}); }),
                  0);
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
