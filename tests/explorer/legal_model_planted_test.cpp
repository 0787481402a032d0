// The model's legality invariants on a journey, each with what an unsound
// program would leave planted after one of its steps: a body snapped onto
// two blocks' corners over half of each taken as legal, a body nested in a
// block that a split cut through two of its corners taken as legal, and a
// vertex put on the dipping contact two blocks share (a step of single
// precision across it) drawn as bad. Each is found by its invariant through
// the tests' own legality judge; the same journey with nothing planted
// passes whole.

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/station_sums.h"
#include "explorer.h"
#include "explorer_legal_oracle.h"
#include "files/view_settings.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using explorer::Options;
using explorer::Outcome;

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
    };
}

class LegalModelPlantedTest : public EditingTest {
  protected:
    // The journey from the ridge profile's database, `plant` run after step
    // `after`, in a child process; its log read back.
    Outcome journey(const std::vector<std::string>& steps, int after, const std::function<void()>& plant) {
        static int runs = 0;
        const fs::path folder = dir_ / ("run" + std::to_string(++runs));
        fs::create_directories(folder / "nobin");
        Options o;
        o.seed = 0;  // starts on SITE.TQM
        o.replaying = true;
        o.journey = steps;
        o.logPath = (folder / "journey.log").string();
        o.plant = [plant, after](int taken) {
            if (plant && taken == after) plant();
        };
        const int status = explorer::inChild(
            [&] {
                fs::current_path(folder);
                ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
                ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
                ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
                ::setenv("PATH", (folder / "nobin").c_str(), 1);
                resetAll();
                files::viewSettings().ProfileWindowPlacement = {1, 560, 760, 390, 20};
                calc::setCalcThreadCount(1);
                writeRidgeDatabase("SITE");
                return explorer::exploreHere(o, [this](const std::string& line, Script s) {
                    return run(line, std::move(s));
                });
            },
            true, o.logPath);
        return explorer::readLog(o.logPath, status);
    }
};

TEST_F(LegalModelPlantedTest, TheLegalityInvariantsFindWhatTheJudgeFinds) {
    // Model Parameters opened and OK'd: a step that leaves the model as it was.
    const std::vector<std::string> steps =
        explorer::fromReplayText("bar prof 1\nitem 6 Model Parameters\nat 1 500 500\n");
    const int last = static_cast<int>(steps.size());
    const Outcome sound = journey(steps, last, nullptr);
    EXPECT_EQ(sound.invariant, "") << sound.message;
    EXPECT_EQ(sound.steps.size(), steps.size()) << "steps not played";
    EXPECT_EQ(sound.missed, std::vector<std::string>{});
    for (const Planted& c : plantedCases()) {
        const Outcome out = journey(steps, last, [&c] {
            setModel(shell::workingProfile(), c.bodies);
            model::sessionState().BadModel = c.drawnBad;
            model::forgetSynthetics(shell::workingProfile());
            shell::refreshProfileWindow();
        });
        EXPECT_EQ(out.invariant, c.invariant) << c.what << ": " << out.message;
    }
}

// The judge finds each planted model misjudged on its own, whatever the
// program's check says of it.
TEST_F(LegalModelPlantedTest, TheJudgeFindsEachPlantedModelMisjudged) {
    for (const Planted& c : plantedCases()) {
        model::ProfileLine p;
        makeProfile(p, "Ridge Line", 41, 4000.0f, c.bodies);
        const auto found = explorer::legalityMisjudged(p.MODEL, c.drawnBad);
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(found->invariant, c.invariant) << c.what << ": " << found->message;
        EXPECT_FALSE(explorer::legalityMisjudged(p.MODEL, !c.drawnBad).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace shell::test
