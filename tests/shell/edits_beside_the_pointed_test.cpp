// Edits tried as a user tries them, each held to what the user pointed at:
// the bodies the user did not point at keep their outlines (judged by
// Boost.Geometry), a corner the user freed stays free on the vertex that
// leads it, and what the user cancels leaves nothing behind.

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "support/body_outline_polygon.h"

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/session_state.h"
#include "support/legal_oracle.h"

namespace shell::test {
namespace {

namespace bg = boost::geometry;
using body_geometry::polygonOf;
using win::robot::Button;
using win::robot::Target;

// Every body of `before` has the same outline in `after`, as Boost.Geometry
// judges two polygons equal (a vertex put into an edge does not change the
// shape), and the same number of vertices.
void expectBodiesAsBefore(const model::PolygonModel& before, const model::PolygonModel& after) {
    ASSERT_EQ(after.NBOD, before.NBOD);
    for (int b = 1; b <= before.NBOD; ++b) {
        EXPECT_TRUE(bg::equals(polygonOf(before, b), polygonOf(after, b))) << "body " << b;
        EXPECT_EQ(after.IV2(b) - after.IV1(b), before.IV2(b) - before.IV1(b))
            << "body " << b << " has another number of vertices";
    }
}

// No vertex that follows another is marked free, and the corner at (x, z)
// is free in X and Z on the vertex that leads it.
void expectFreeOnlyOnLeaders(float x, float z) {
    const model::PolygonModel& m = workingModel();
    int freeLeaders = 0;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        const bool follower = m.IPOINT(v) != v;
        if (follower) {
            EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << "follower " << v << " is marked free";
        } else if (m.XVRT(v) == x && m.ZVRT(v) == z) {
            EXPECT_TRUE(m.LXFIX(v) && m.LZFIX(v)) << "the corner's leader " << v;
            ++freeLeaders;
        }
    }
    EXPECT_EQ(freeLeaders, 1);
}

// ---------------------------------------------------------------------------
// New Body clicks on and near another body's edge and corner, with each snap
// choice, then Cancel (or Back Up and Cancel): the other body is as it was
// and there is nothing to save.

TEST_F(EditingTest, ANewBodyCancelledLeavesTheBodiesItsPointsTouched) {
    struct Case {
        const char* what;
        int snap;
        float x, z;  // the click on body 1
        int below;   // pixels below that point (above it when negative)
        bool backUp;
        bool doubleClick = false;
    };
    const Case cases[] = {
        {"no snap, a pixel above the top edge", IDC_NOSNAP, 1300, -200, -1, false},
        {"snap, on the top edge", IDC_SNAP, 1300, -200, 0, false},
        {"snap and lock, on the top edge", IDC_SNAPLOCK, 1300, -200, 0, false},
        {"snap and lock, a pixel inside the edge", IDC_SNAPLOCK, 1300, -200, 1, false},
        {"snap, on the top edge, backed up", IDC_SNAP, 1300, -200, 0, true},
        {"snap and lock, on the corner", IDC_SNAPLOCK, 1600, -200, 0, false},
        {"snap, two pixels from the corner", IDC_SNAP, 1600, -200, 2, false},
        {"snap, a double click on the top edge", IDC_SNAP, 1300, -200, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeRidgeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        auto before = std::make_shared<model::PolygonModel>();
        Script s;
        clickAside(s);
        s.check([before] { *before = workingModel(); });
        popupItem(s, atModel(2000, -1100), "New Body");
        chooseOption(s, c.snap);
        const Target on = nudged(atModel(c.x, c.z), 0, c.below);
        s.moveTo(on);
        if (c.doubleClick)
            s.doubleClickAt(on);
        else
            s.clickAt(on);
        s.wait(1000);
        s.moveTo(atModel(2000, -100)).clickAt(atModel(2000, -100));
        s.check([] {
            const model::NewBodyBuffer& b = model::newBodyBuffer();
            ASSERT_EQ(b.n, 2) << win::robot::windowText(win::GetDlgItem(insertionDialog(), IDC_INSERTIONHINT))
                              << " " << b.X[0] << "," << b.Z[0];
        });
        if (c.backUp) {
            chooseOption(s, IDC_BACKUP);
            chooseOption(s, IDC_BACKUP);
        }
        chooseOption(s, win::IDCANCEL);
        s.check([before, played] {
            EXPECT_FALSE(mainLoop().DigitisingBody);
            expectBodiesAsBefore(*before, workingModel());
            EXPECT_FALSE(workingProfileChanged());
            saveShot(profileFrame(), "new_body_cancelled_leaves_the_body_it_touched.png");
            *played = true;
        });
        exitAskingNothing(s);
        EXPECT_TRUE(*played);
    }
}


// ---------------------------------------------------------------------------
// The blocks' shared corners freed by each way the program frees vertices:
// the freed corner is free on the vertex that leads it, no follower is left
// marked free, and a Single Iteration has nothing to drop.

TEST_F(EditingTest, ASharedCornerFreedByAnyWayIsFreeOnItsLeader) {
    struct Case {
        const char* what;
        std::function<void(Script&)> free;
    };
    const Case cases[] = {
        {"the vertex's menu",
         [](Script& s) {
             popupItem(s, atModel(1600, -200), "Free X Movement");
             popupItem(s, atModel(1600, -200), "Free Z Movement");
         }},
        {"block 2's left edge's menu",
         [](Script& s) {
             popupItem(s, atModel(1600, -500), "Free X Movement");
             popupItem(s, atModel(1600, -500), "Free Z Movement");
         }},
        {"block 2's menu",
         [](Script& s) {
             popupItem(s, atModel(1900, -500), "Free X Movement");
             popupItem(s, atModel(1900, -500), "Free Z Movement");
         }},
        {"a box around the corner",
         [](Script& s) {
             boxItem(s, atModel(1550, -150), atModel(1650, -250), "Free X Movement");
             boxItem(s, atModel(1550, -150), atModel(1650, -250), "Free Z Movement");
         }},
        {"the vertex's menu, then block 1 deleted",
         [](Script& s) {
             popupItem(s, atModel(1600, -200), "Free X Movement");
             popupItem(s, atModel(1600, -200), "Free Z Movement");
             popupItem(s, atModel(1300, -500), "Delete Body");
             s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
             s.key(win::VK_RETURN);
             s.check([] { ASSERT_EQ(workingModel().NBOD, 1); });
         }},
        {"block 2's menu, then the corner deleted from block 1",
         [](Script& s) {
             popupItem(s, atModel(1900, -500), "Free X Movement");
             popupItem(s, atModel(1900, -500), "Free Z Movement");
             popupItem(s, atModel(1600, -200), "Delete Vertex");
             s.check([] { ASSERT_EQ(workingModel().vertexCount(), 7); });
         }},
        {"block 2's editor, row 2 checked free in X and Z",
         [](Script& s) {
             popupItem(s, atModel(1900, -500), "Edit Body");
             s.check([] { ASSERT_TRUE(dialogTitled("Edit Body")); });
             for (int column : {3, 5})  // X Free?, Z Free?
                 s.clickAt([column] {
                     return gridCell(dialogTitled("Edit Body"), IDC_BODYGRID, column, 2);
                 });
             clickField(s, "Edit Body", win::IDOK);
             s.check([] { ASSERT_FALSE(dialogTitled("Edit Body")); });
         }},
        {"a new body's free point locked to it",
         [](Script& s) {
             popupItem(s, atModel(2800, -500), "New Body");
             chooseOption(s, IDC_SNAPLOCK);
             chooseOption(s, IDC_FREEX);
             chooseOption(s, IDC_FREEZ);
             s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
             chooseOption(s, IDC_NOSNAP);
             for (const auto& [x, z] : {std::pair{1900.0f, -100.0f}, {1300.0f, -100.0f}})
                 s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
             chooseOption(s, IDC_FINISH);
             s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
             s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
             s.check([] {
                 ASSERT_EQ(workingModel().NBOD, 3);
                 ASSERT_EQ(workingModel().IPOINT(workingModel().IV1(3)), 3);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeLockedBlocks();
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        c.free(s);
        s.check([played] {
            expectFreeOnlyOnLeaders(1600, -200);
            *played = true;
        });
        s.answerMessageBox(win::IDOK);
        chooseProfileMenu(s, "Calculate", "Inverse...");
        s.clickMenuItem("Single Iteration");
        s.check([] {
            for (const auto& box : win::testing::messageBoxes())
                EXPECT_EQ(box.text.find("MUST NOT BE FREE"), std::string::npos) << box.text;
            saveShot(profileFrame(), "freed_shared_corner_after_an_iteration.png");
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// ---------------------------------------------------------------------------
// Block 2's upper left corner (vertex 6), apart from block 1's (vertex 3),
// freed in X and Z and then locked to it by each lock command: the group is
// free on its leader and no follower is marked free.

TEST_F(EditingTest, AFreedCornerLockedByAnyCommandIsFreeOnItsLeader) {
    struct Case {
        const char* what;
        std::function<void(Script&)> lock;
    };
    const Case cases[] = {
        {"Lock This Vertex To Another",
         [](Script& s) {
             popupItem(s, atModel(1650, -250), "Lock This Vertex To Another");
             s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
         }},
        {"Lock Other Vertices To This Vertex",
         [](Script& s) {
             popupItem(s, atModel(1600, -200), "Lock Other Vertices To This Vertex");
             s.moveTo(atModel(1650, -250)).clickAt(atModel(1650, -250));
             s.clickOn([] { return win::GetDlgItem(dialogTitled("Select Followers"), IDC_FOLLOWERSCLOSE); });
         }},
        {"Lock Pairs of Vertices Together",
         [](Script& s) {
             popupItem(s, atModel(1650, -250), "Lock Pairs of Vertices Together");
             s.moveTo(atModel(1650, -250)).clickAt(atModel(1650, -250));
             s.wait(1000);
             s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
             s.clickOn([] { return win::GetDlgItem(dialogTitled("Select Pairs to Lock"), IDC_PAIRSCLOSE); });
         }},
        {"Lock Vertices Together",
         [](Script& s) {
             boxItem(s, atModel(1550, -150), atModel(1700, -300), "Lock Vertices Together");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeProfiles("SITE", {[](model::ProfileLine& p) {
                          makeProfile(p, "Ridge Line", 41, 4000.0f,
                                      {box(1000, -800, 1600, -200),
                                       {{1650, -800}, {1650, -250}, {2200, -200}, {2200, -800}}});
                      }});
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        popupItem(s, atModel(1650, -250), "Free X Movement");
        popupItem(s, atModel(1650, -250), "Free Z Movement");
        s.check([] { ASSERT_TRUE(workingModel().LXFIX(6) && workingModel().LZFIX(6)); });
        c.lock(s);
        s.check([played] {
            const model::PolygonModel& m = workingModel();
            ASSERT_NE(m.IPOINT(3), m.IPOINT(6) == 6 ? 3 : 0) << "no lock made";
            ASSERT_TRUE(m.IPOINT(6) == 3 || m.IPOINT(3) == 6) << "no lock made";
            const int leader = m.IPOINT(6) == 3 ? 3 : 6;
            const int follower = leader == 3 ? 6 : 3;
            EXPECT_TRUE(m.LXFIX(leader) && m.LZFIX(leader));
            EXPECT_FALSE(m.LXFIX(follower) || m.LZFIX(follower));
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// ---------------------------------------------------------------------------
// A body carried whole, an edge and a vertex dragged past the sides and the
// bottom of the window, then Unzoom Model: every vertex stands where the
// pointer takes it again.

// The height of TARGET, DX pixels beyond the left (DX < 0) or right side
// of the profile window's client; or its place DY pixels below the bottom.
Target pastTheWindow(Target target, int dx, int dy) {
    return [target, dx, dy] {
        win::RECT r{};
        win::GetClientRect(profileClient(), &r);
        win::POINT edge{dx < 0 ? 0 : r.right - 1, r.bottom - 1};
        win::ClientToScreen(profileClient(), &edge);
        const win::POINT t = target();
        return win::POINT{dx == 0 ? t.x : edge.x + dx, dy == 0 ? t.y : edge.y + dy};
    };
}

// TARGET held three pixels inside the model section's frame, where the
// pointer takes what stands at the frame.
Target withinTheSection(Target target) {
    return [target] {
        const win::RECT f = framePixels(profileClient(), sectionAxis());
        win::POINT p = target();
        win::ScreenToClient(profileClient(), &p);
        p.x = std::clamp(p.x, f.left + 3, f.right - 3);
        p.y = std::clamp(p.y, f.top + 3, f.bottom - 3);
        win::ClientToScreen(profileClient(), &p);
        return p;
    };
}

struct DragPastTheWindow {
    const char* what;
    float x, z;  // where the press is
    Button button;
    int dx, dy;
};

class DragPastTheWindowTest : public EditingTest {
  protected:
    // Each drag played on the standard profile, then Unzoom Model: every
    // vertex is taken by the pointer over it, or three pixels inside the
    // frame from it.
    void play(std::span<const DragPastTheWindow> drags);
};

TEST_F(DragPastTheWindowTest, AnEdgeOrVertexDraggedPastTheWindowStaysWithinReachAfterUnzoom) {
    const DragPastTheWindow drags[] = {
        {"body 1's right edge past the right side", 1600, -500, Button::Left, 60, 0},
        {"body 2's top edge, taken near its left end, past the right side", 2500, -300,
         Button::Left, 60, 0},
        {"body 2's bottom corner past the bottom", 3000, -900, Button::Left, 0, 60},
    };
    play(drags);
}

// A body carried whole past the side stops with the pointer at the frame;
// its far side must stop there too, or no unzoom brings it back.
TEST_F(DragPastTheWindowTest, ABodyCarriedPastTheWindowStaysWithinReachAfterUnzoom) {
    const DragPastTheWindow drags[] = {
        {"body 1 carried past the left side", 1600, -200, Button::Right, -60, 0},
        {"body 2 carried past the right side", 2400, -300, Button::Right, 60, 0},
    };
    play(drags);
}

void DragPastTheWindowTest::play(std::span<const DragPastTheWindow> drags) {
    for (const DragPastTheWindow& c : drags) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeRidgeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        auto before = std::make_shared<model::PolygonModel>();
        Script s;
        clickAside(s);
        s.check([before] { *before = workingModel(); });
        const Target from = atModel(c.x, c.z);
        const Target to = pastTheWindow(from, c.dx, c.dy);
        s.moveTo(from).pressAt(from, c.button);
        s.wait(250);
        s.moveTo(nudged(from, c.dx / 3, c.dy / 3)).moveTo(to).moveTo(to);
        s.wait(300);
        s.releaseAt(to, c.button);
        s.check([before] { ASSERT_FALSE(workingModel() == *before) << "nothing was dragged"; });
        chooseProfileMenu(s, "View", "Unzoom Model");
        for (int v = 1; v <= 8; ++v) {
            s.moveTo([v] {
                const model::PolygonModel& m = workingModel();
                return withinTheSection(atModel(m.XVRT(v), m.ZVRT(v)))();
            });
            s.check([v] {
                const model::PolygonModel& m = workingModel();
                EXPECT_EQ(pointerState().model.HitVertex, v)
                    << "vertex " << v << " at " << m.XVRT(v) << ", " << m.ZVRT(v)
                    << " is out of reach";
            });
        }
        s.check([played] {
            saveShot(profileFrame(), "dragged_past_the_window_unzoomed.png");
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// ---------------------------------------------------------------------------
// Split Body along a cut that runs on the outline: between neighbours, and
// along the top edge through a vertex on it. Nothing is split; the split
// waits on and says why.

TEST_F(EditingTest, ASplitAlongTheOutlineIsRefused) {
    struct Case {
        const char* what;
        float x0, z0, x1, z1;
    };
    const Case cases[] = {
        {"between neighbours", 1000, -800, 1000, -200},
        {"along the top edge through a vertex on it", 1000, -200, 1600, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        win::setClock(&clock_);
        writeProfiles("SITE", {[](model::ProfileLine& p) {
                          makeProfile(p, "Ridge Line", 41, 4000.0f,
                                      {{{1000, -800}, {1000, -200}, {1300, -200}, {1600, -200},
                                        {1600, -800}}});
                      }});
        auto played = std::make_shared<bool>(false);
        auto before = std::make_shared<model::PolygonModel>();
        Script s;
        clickAside(s);
        s.check([before] { *before = workingModel(); });
        popupItem(s, atModel(c.x0, c.z0), "Split Body");
        s.answerMessageBox(win::IDOK);
        s.moveTo(atModel(c.x1, c.z1)).clickAt(atModel(c.x1, c.z1));
        s.check([before, played] {
            const model::PolygonModel& m = workingModel();
            EXPECT_EQ(m.NBOD, 1);
            expectBodiesAsBefore(*before, m);
            EXPECT_TRUE(legal_oracle::judge(m).empty()) << legal_oracle::told(legal_oracle::judge(m));
            *played = true;
        });
        s.clickOn([] {
            const win::HWND d = dialogTitled("Click on second vertex to split");
            return d ? win::GetDlgItem(d, win::IDCANCEL) : profileClient();
        });
        exitAskingNothing(s);
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
