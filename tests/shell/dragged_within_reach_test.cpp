// What the mouse carries past the side of the profile window stops at the
// model section's frame: let go there, a vertex or a pivot stands where the
// pointer can take it again, since no unzoom widens the distance axis
// beyond the stations.

#include <memory>
#include <string>
#include <utility>

#include "editing_test_support.h"
#include "files/view_settings.h"

namespace shell::test {
namespace {

using win::robot::Button;
using win::robot::Target;

// The height of TARGET, DX pixels beyond the left (DX < 0) or right side
// of the profile window's client.
Target pastTheSide(Target target, int dx) {
    return [target, dx] {
        win::RECT r{};
        win::GetClientRect(profileClient(), &r);
        win::POINT edge{dx < 0 ? 0 : r.right - 1, 0};
        win::ClientToScreen(profileClient(), &edge);
        return win::POINT{edge.x + dx, target().y};
    };
}

// A model point moved by DX pixels on the screen.
Target besideModel(float x, float z, int dx) {
    return [x, z, dx] {
        win::POINT p = atModel(x, z)();
        p.x += dx;
        return p;
    };
}

// The vertex of the working model at (x, z), 0 for none.
int vertexAt(float x, float z) {
    const model::PolygonModel& m = workingModel();
    for (int v = 1; v <= m.vertexCount(); ++v)
        if (m.XVRT(v) == x && m.ZVRT(v) == z) return v;
    return 0;
}

TEST_F(EditingTest, AVertexOrPivotCarriedPastTheWindowsSideStaysWithinReach) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    auto moved = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    // Body 2's top right corner past the right side, body 1's top left one
    // past the left side.
    const struct {
        float x, z;
        int dx;
    } drags[] = {{3000, -300, 40}, {1000, -200, -40}};
    for (const auto& d : drags) {
        s.check([d, moved] {
            *moved = vertexAt(d.x, d.z);
            ASSERT_GT(*moved, 0);
        });
        s.moveTo(atModel(d.x, d.z)).dragAt(atModel(d.x, d.z), pastTheSide(atModel(d.x, d.z), d.dx));
        s.check([d, moved] {
            ASSERT_NE(workingModel().XVRT(*moved), d.x) << "the vertex was not dragged";
        });
        // The pointer a few pixels inward of it takes it again.
        s.moveTo([moved, d] {
            const model::PolygonModel& m = workingModel();
            return besideModel(m.XVRT(*moved), m.ZVRT(*moved), d.dx < 0 ? 3 : -3)();
        });
        s.check([moved, played] {
            EXPECT_EQ(pointerState().model.HitVertex, *moved);
            ++*played;
        });
    }
    // Body 1's pivot, shown, carried past the left side.
    s.check([] {
        workingModel().XPIVOT(1) = 1300.0f;
        workingModel().ZPIVOT(1) = -500.0f;
        files::viewSettings().LVIEWPIVOT = true;
        refreshProfileWindow();
    });
    s.moveTo(atModel(1300, -500));
    s.check([] { ASSERT_EQ(pointerState().model.HitPivot, 1); });
    s.dragAt(atModel(1300, -500), pastTheSide(atModel(1300, -500), -40));
    s.check([] { ASSERT_NE(workingModel().XPIVOT(1), 1300.0f) << "the pivot was not dragged"; });
    s.moveTo([] { return besideModel(workingModel().XPIVOT(1), workingModel().ZPIVOT(1), 3)(); });
    s.check([played] {
        EXPECT_EQ(pointerState().model.HitPivot, 1) << workingModel().XPIVOT(1);
        saveShot(profileFrame(), "dragged_within_reach.png");
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
}

// The section's distance axis on the screen: its frame's sides, in pixels.
std::pair<int, int> frameSidesOnScreen() {
    win::RECT f = framePixels(profileClient(), sectionAxis());
    win::MapWindowPoints(profileClient(), nullptr, reinterpret_cast<win::POINT*>(&f), 2);
    return {f.left, f.right};
}

// What the pointer carries stops at the frame, not only the pointer: a
// vertex taken a few pixels beside its point, and a body taken at the
// corner away from the side it is carried past, stand within the frame
// when let go.
TEST_F(EditingTest, WhatIsTakenBesideThePointerStaysWithinTheFrame) {
    struct Case {
        const char* what;
        float x, z;  // the vertex taken
        int dx, dy;  // the press, in pixels beside it
        Button button;
        int past;  // pixels past the left (< 0) or right side
    };
    const Case cases[] = {
        {"vertex taken beside its point", 1000, -800, 2, -2, Button::Left, -40},
        {"vertex taken beside its point", 3000, -300, -2, 2, Button::Left, 40},
        {"body taken at its far corner", 1600, -200, -2, 2, Button::Right, -40},
        {"body taken at its far corner", 2400, -900, 2, -2, Button::Right, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.past < 0 ? ", past the left" : ", past the right"));
        resetAll();
        win::setClock(&clock_);
        writeRidgeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        const Target press = [c] {
            win::POINT p = atModel(c.x, c.z)();
            return win::POINT{p.x + c.dx, p.y + c.dy};
        };
        const Target beyond = pastTheSide(press, c.past);
        s.moveTo(press).pressAt(press, c.button);
        s.moveTo(beyond).wait(400).moveTo(beyond).releaseAt(beyond, c.button);
        s.check([c, played] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(vertexAt(c.x, c.z), 0) << "nothing was dragged";
            const auto [left, right] = frameSidesOnScreen();
            for (int v = 1; v <= m.vertexCount(); ++v) {
                const int x = atModel(m.XVRT(v), m.ZVRT(v))().x;
                EXPECT_TRUE(x >= left - 1 && x <= right + 1)
                    << "vertex " << v << " at " << m.XVRT(v) << " lies past the frame (" << x
                    << " against " << left << ".." << right << ")";
            }
            saveShot(profileFrame(), c.past < 0 ? "dragged_within_reach_left.png"
                                                : "dragged_within_reach_right.png");
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
