// The model's legality invariants on a journey, each with what an unsound
// program would leave planted after one of its steps: a body snapped onto
// two blocks' corners over half of each taken as legal, a body nested in a
// block that a split cut through two of its corners taken as legal, a
// vertex put on the dipping contact two blocks share (a step of single
// precision across it) drawn as bad, a block in the air taken as legal,
// and an inclusion touching its host's wall nested as a body of its own. Each is found by its invariant through
// the tests' own legality judge; the same journey with nothing planted
// passes whole.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_fixture.h"
#include "explorer_legal_oracle.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"

namespace shell::test {
namespace {

// Two blocks of the ridge profile meeting along a contact dipping from
// (1400, -200) to (1300, -800).
const std::pair<float, float> kContactTop{1400.0f, -200.0f}, kContactFoot{1300.0f, -800.0f};
BodyOutline leftBlock() { return {{1000.0f, -800.0f}, {1000.0f, -200.0f}, kContactTop, kContactFoot}; }
BodyOutline rightBlock() { return {kContactFoot, kContactTop, {2000.0f, -200.0f}, {2000.0f, -800.0f}}; }

// What an unsound program leaves: the working model made of these bodies,
// the model-illegal flag set as given.
struct Planted {
    const char* what;
    std::vector<BodyOutline> bodies;
    bool drawnBad = false;
    const char* invariant;  // what finds it
    // What the program left wrong in the model besides (its nesting).
    std::function<void(model::PolygonModel&)> spoil = {};
};

// A vertex put on the contact, the foot rounded and a step of single
// precision into the right block.
BodyOutline leftBlockWithVertexOnContact() {
    const double t = 0.3711;
    const float x = static_cast<float>(kContactTop.first + t * (kContactFoot.first - kContactTop.first));
    const float z = static_cast<float>(kContactTop.second + t * (kContactFoot.second - kContactTop.second));
    BodyOutline left = leftBlock();
    left.insert(left.begin() + 3, {std::nextafter(x, 1.0e30f), z});
    return left;
}

std::vector<Planted> plantedCases() {
    return {
        // New Body with Snap on the left block's lower left corner, the
        // contact's top and the right block's lower right corner: over half
        // of each block, its corners all on theirs.
        {"a triangle over two blocks' corners taken as legal",
         {leftBlock(), rightBlock(), {{1000.0f, -800.0f}, kContactTop, {2000.0f, -800.0f}}},
         false,
         "legal-model"},
        // A block split through two corners of the body nested in it: the
        // body lies partly inside each half.
        {"a nested body split through taken as legal",
         {{{1000.0f, -800.0f}, {1000.0f, -200.0f}, {1600.0f, -200.0f}},
          {{1000.0f, -800.0f}, {1600.0f, -200.0f}, {1600.0f, -800.0f}},
          box(1250.0f, -550.0f, 1350.0f, -450.0f)},
         false,
         "legal-model"},
        // Insert Vertex on the contact: legal, drawn as bad.
        {"a vertex on a shared contact drawn as bad",
         {leftBlockWithVertexOnContact(), rightBlock()},
         true,
         "bad-model-flag"},
        // A block typed with its top 60 m over the ground at 0, nothing
        // crossing the surface.
        {"a block in the air taken as legal", {box(1000.0f, 60.0f, 1600.0f, 300.0f)}, false, "legal-model"},
        // A triangle against the left block's wall, its first corner on it,
        // left at level 1 outside its host: contrast against the background.
        {"an inclusion on its host's wall nested as a body of its own",
         {leftBlock(), {{1000.0f, -500.0f}, {1200.0f, -300.0f}, {1200.0f, -700.0f}}},
         false,
         "nesting",
         [](model::PolygonModel& m) {
             m.ILEVL(2) = 1;
             m.INCLBD(2) = 0;
         }},
    };
}

class LegalModelPlantedTest : public ExplorerTest {};

TEST_F(LegalModelPlantedTest, TheLegalityInvariantsFindWhatTheJudgeFinds) {
    // Model Parameters opened and OK'd: a step that leaves the model as it was.
    const std::vector<std::string> steps =
        explorer::fromReplayText("bar prof 1\nitem 6 Model Parameters\nat 1 500 500\n");
    const int last = static_cast<int>(steps.size());
    expectOutcome(replay(0, steps), "nothing planted", nullptr, steps.size());
    for (const Planted& c : plantedCases()) {
        const Outcome out = replay(0, steps, [&c, last](int taken) {
            if (taken != last) return;
            setModel(shell::workingProfile(), c.bodies);
            if (c.spoil) c.spoil(shell::workingProfile().MODEL);
            model::sessionState().BadModel = c.drawnBad;
            model::forgetSynthetics(shell::workingProfile());
            shell::refreshProfileWindow();
        });
        EXPECT_EQ(out.invariant, c.invariant) << c.what << ": " << out.message;
    }
}

// The judge finds each planted model misjudged on its own, whatever the
// program's check says of it. Judged in a child process: the parent of the
// journeys starts no thread their processes would inherit half of.
TEST_F(LegalModelPlantedTest, TheJudgeFindsEachPlantedModelMisjudged) {
    const std::vector<Planted> cases = plantedCases();
    for (const Planted& c : cases) {
        // 1: not found; 2: found by another invariant; 3: found with the
        // program's word the other way as well.
        const int status = explorer::inChild(
            [&c] {
                model::ProfileLine p;
                makeProfile(p, "Ridge Line", 41, 4000.0f, c.bodies);
                if (c.spoil) {
                    c.spoil(p.MODEL);
                    const auto found = explorer::nestingMisjudged(p.MODEL);
                    if (!found) return 1;
                    return found->invariant != c.invariant ? 2 : 0;
                }
                const auto found = explorer::legalityMisjudged(p.MODEL, c.drawnBad);
                if (!found) return 1;
                if (found->invariant != c.invariant) return 2;
                return explorer::legalityMisjudged(p.MODEL, !c.drawnBad) ? 3 : 0;
            },
            true);
        EXPECT_EQ(status, 0) << c.what;
    }
}

}  // namespace
}  // namespace shell::test
