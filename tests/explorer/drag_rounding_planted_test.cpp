// The check of synthetics shown as current while a drag's moves calculate
// them in parts: each move takes the moved body's old anomaly off the
// synthetics and adds its new one, rounding at the size the values pass
// through then. A body carried from a large anomaly to a small one leaves
// the rounding of the large one in the small values: that is no stale
// synthetic. Synthetics of another shape left shown as current still are.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "calc/forward_calc.h"
#include "explorer_fixture.h"
#include "model/polygon_model.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "shell/shell_state.h"
#include "views/view_state.h"

namespace shell::test {
namespace {

// A dense block under the middle of the line and a faint one beside it.
model::ProfileLine blockOverAFaintOne() {
    model::ProfileLine p;
    makeProfile(p, "Ridge Line", 41, 4000.0f,
                {box(1800, -400, 2200, -100), box(2400, -900, 3000, -300)});
    p.MODEL.DENS(1) = 1.0f;
    p.MODEL.DENS(2) = 0.0001f;
    return p;
}

void carryBody(model::PolygonModel& m, int body, float dx, float dz) {
    for (int v = m.IV1(body); v <= m.IV2(body); ++v) {
        m.XVRT(v) += dx;
        m.ZVRT(v) += dz;
    }
}

// The largest synthetic of a profile.
float largest(const model::ProfileLine& p) {
    float size = 0.0f;
    for (int i = 1; i <= p.NSTA; ++i)
        size = std::max(size, std::fabs(p.SYN(i, 1)));
    return size;
}

struct DragCase {
    const char* what;
    // What an unsound program would leave after the last move: `stale`
    // holds the synthetics before its calculation, `pressed` the largest
    // synthetic at the press.
    std::function<void(model::ProfileLine& p, const model::ProfileLine& stale, float pressed)>
        plant;
    const char* invariant = nullptr;
};

// Four moves carry the dense block deep and far off the line, the
// synthetics following in parts as a drag's moves calculate them; the
// check runs after each move with the button held.
TEST_F(ExplorerTest, SyntheticsADragCalculatesInPartsAreCurrentToTheRoundingOfItsMoves) {
    const DragCase cases[] = {
        {"the block carried far off", {}},
        {"the last move not calculated",
         [](model::ProfileLine& p, const model::ProfileLine& stale, float) {
             p.SYN = stale.SYN;
             p.RMSERR = stale.RMSERR;
             p.RMSERR2 = stale.RMSERR2;
         },
         "current-synthetics"},
        {"a synthetic off by a thousandth of the largest value passed",
         [](model::ProfileLine& p, const model::ProfileLine&, float pressed) {
             p.SYN(20, 1) += 0.001f * pressed;
         },
         "current-synthetics"},
    };
    for (const DragCase& c : cases) {
        currentProfile() = 1;
        model::ProfileLine& w = workingProfile();
        w = blockOverAFaintOne();
        model::sessionState().BadModel = false;
        calc::CALC(w, 0);
        ASSERT_TRUE(model::syntheticsCurrent(w)) << c.what;
        const float pressed = largest(w);
        std::string found, told;
        const auto report = [&found, &told](const explorer::Failure& f) {
            if (found.empty()) found = f.invariant, told = f.message;
        };
        // As after every step, then the press.
        explorer::checkValues(report);
        views::viewState().DragBody = true;
        for (int move = 1; move <= 4; ++move) {
            model::PolygonModel before = w.MODEL;
            carryBody(w.MODEL, 1, 20000.0f, -6000.0f);
            const model::ProfileLine stale = w;
            // Only the block is calculated again, as a drag's move does.
            EXPECT_TRUE(calc::calculateReshaped(w, before)) << c.what << ", move " << move;
            if (c.plant && move == 4) {
                c.plant(w, stale, pressed);
                model::recordSynthetics(w);
            }
            ASSERT_TRUE(model::syntheticsCurrent(w)) << c.what;
            explorer::checkWhileMoving(report);
        }
        views::viewState().DragBody = false;
        // Carried far off, the block leaves a small fraction of its anomaly.
        EXPECT_LT(largest(w), 0.01f * pressed) << c.what;
        EXPECT_EQ(found, c.invariant ? c.invariant : "") << c.what << ": " << told;
    }
    currentProfile() = 0;
}

}  // namespace
}  // namespace shell::test
