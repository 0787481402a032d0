// A vertex put on the contact two blocks share, as a user puts it: the
// blocks meet along a dipping edge, their corners locked as Snap and Lock
// leaves them, and either path that puts a vertex on an edge takes it there
// without calling the model illegal, whichever way the contact dips, in
// metres or kilometres, near the origin or far from it.

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "util/plane_geometry.h"

namespace shell::test {
namespace {

// The contact runs from (x0 + 1500 + lean, -200) down to
// (x0 + 1500 - lean, -800), in metres times `unit`.
struct Contact {
    const char* what;
    float lean, x0, unit;
    const char* lengthUnit;
};

const Contact kContacts[] = {
    {"dipping right, metres", 150, 0, 1, "M"},
    {"dipping left, metres", -150, 0, 1, "M"},
    {"dipping right, kilometres", 150, 0, 0.001f, "KM"},
    {"dipping left, kilometres", -150, 0, 0.001f, "KM"},
    {"dipping right, metres far out", 150, 500000, 1, "M"},
    {"dipping left, metres far out", -150, 500000, 1, "M"},
    {"dipping right, kilometres far out", 150, 500000, 0.001f, "KM"},
    {"dipping left, kilometres far out", -150, 500000, 0.001f, "KM"},
};

std::pair<float, float> at(const Contact& c, float x, float z) {
    return {(c.x0 + x) * c.unit, z * c.unit};
}

win::robot::Target pointAt(const Contact& c, float x, float z) {
    const auto [mx, mz] = at(c, x, z);
    return atModel(mx, mz);
}

// Block 1 left of the contact, block 2 right of it; block 2's corners on
// the contact (vertices 5 and 6) follow block 1's (4 and 3).
void writeContactDatabase(const Contact& c) {
    writeProfiles("SITE", {[&c](model::ProfileLine& p) {
                      makeProfile(p, "Dip Line", 41, 4000.0f, {});
                      for (int k = 1; k <= p.NSTA; ++k)
                          p.STAT(k) = (c.x0 + p.STAT(k)) * c.unit;
                      p.XUNIT.assign(c.lengthUnit);
                      p.ZUNIT.assign(c.lengthUnit);
                      model::SETGEOMETRY(p);
                      const auto top = at(c, 1500 + c.lean, -200);
                      const auto bottom = at(c, 1500 - c.lean, -800);
                      setModel(p, {{at(c, 1000, -200), at(c, 1000, -800), bottom, top},
                                   {top, bottom, at(c, 2000, -800), at(c, 2000, -200)}});
                      p.MODEL.IPOINT(5) = 4;
                      p.MODEL.IPOINT(6) = 3;
                      views::DATARESCALEPL(p);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

// The two ways a user puts a vertex on an edge at a point: the edge's menu,
// and a click beside the edge while Lock Other Vertices To This Vertex
// waits on block 2's far top corner.
struct InsertionPath {
    const char* what;
    std::function<void(Script&, const Contact&)> insert;
};

const InsertionPath kPaths[] = {
    {"from the edge's menu",
     [](Script& s, const Contact& c) { popupItem(s, pointAt(c, 1500, -500), "Insert Vertex"); }},
    {"by a click while a lock mode waits",
     [](Script& s, const Contact& c) {
         popupItem(s, pointAt(c, 2000, -200), "Lock Other Vertices To This Vertex");
         s.check([] { ASSERT_TRUE(dialogTitled("Select Followers")); });
         s.moveTo(pointAt(c, 1500, -500)).clickAt(pointAt(c, 1500, -500));
         s.clickOn([] {
             return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE);
         });
     }},
};

}  // namespace

TEST_F(EditingTest, AVertexPutOnADippingContactIsTakenByEitherPath) {
    for (const Contact& c : kContacts) {
        for (const InsertionPath& path : kPaths) {
            SCOPED_TRACE(std::string(c.what) + ", " + path.what);
            auto played = std::make_shared<bool>(false);
            Script s;
            clickAside(s);
            s.check([] { ASSERT_FALSE(model::LBADMODEL(workingModel())); });
            path.insert(s, c);
            s.check([&c, played] {
                EXPECT_TRUE(win::testing::messageBoxes().empty());
                const model::PolygonModel& m = workingModel();
                ASSERT_EQ(m.IV2(2), 9);
                EXPECT_FALSE(model::LBADMODEL(m));
                EXPECT_FALSE(model::sessionState().BadModel);
                // The new vertex, the one on none of the blocks' corners,
                // stands on the contact.
                const auto top = at(c, 1500 + c.lean, -200), bottom = at(c, 1500 - c.lean, -800);
                const std::pair<float, float> corners[] = {
                    at(c, 1000, -200), at(c, 1000, -800), bottom, top, at(c, 2000, -800), at(c, 2000, -200)};
                int added = 0;
                for (int v = 1; v <= m.IV2(2); ++v)
                    if (std::find(std::begin(corners), std::end(corners),
                                  std::pair{m.XVRT(v), m.ZVRT(v)}) == std::end(corners))
                        added = v;
                ASSERT_NE(added, 0);
                EXPECT_TRUE(util::onSegment(m.XVRT(added), m.ZVRT(added), top.first, top.second,
                                            bottom.first, bottom.second));
                *played = true;
            });
            saveProfileAndDatabaseThenExit(s);
            EXPECT_EQ(runOnAFreshDatabase(std::move(s), [&c] { writeContactDatabase(c); }), 0);
            EXPECT_TRUE(*played);
        }
    }
}

}  // namespace shell::test
