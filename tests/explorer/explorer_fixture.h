#pragma once
// The explorer's test fixture: a journey played in a child process of its
// own in a folder of the fixture's files, its log read back, and the cases
// of a check, each a short journey with what an unsound program would do
// planted after one of its steps.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "calc/station_sums.h"
#include "explorer.h"
#include "shell/editing_test_support.h"

namespace shell::test {

// A planted case of a check: a short journey, and what an unsound program
// would do after one of its steps.
struct PlantedCase {
    const char* what;
    const char* steps;
    int after = 0;  // the step the fault is planted after (0: none)
    std::function<void()> plant = {};
    const char* invariant = nullptr;  // what finds it
    const char* checked = "";         // what the journey must have checked
};

class ExplorerTest : public EditingTest {
  protected:
    using Options = explorer::Options;
    using Outcome = explorer::Outcome;

    // The parent of the journeys calculates (a test's own fixture) on one
    // thread: a journey's process forked from a parent that started helper
    // threads would hold the threads' handles without the threads.
    void SetUp() override {
        EditingTest::SetUp();
        calc::setCalcThreadCount(1);
    }

    // One journey in a child process; its log read back.
    Outcome journey(const Options& given);
    int childJourney(const Options& o, const fs::path& folder);
    // A written-down journey replayed, the invariants of `tolerated_` only
    // recorded.
    Outcome replay(std::uint64_t seed, const std::vector<std::string>& steps,
                   std::function<void(int)> plant = {});
    // A failing journey told in full: its seed, the invariant, and the
    // shrunk steps ready to be a replay test.
    std::string describe(std::uint64_t seed, const Outcome& o, int shrinkSeconds);

    // Each case's journey from seed 0, its fault planted: found by its
    // invariant, and with nothing planted played whole without a finding.
    template <class Case>
    void expectFindings(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::vector<std::string> steps = explorer::fromReplayText(c.steps);
            const auto plant = c.plant;
            const int after = c.after;
            const Outcome out = replay(0, steps, [plant, after](int taken) {
                if (plant && (taken == after || (after < 0 && taken >= -after))) plant();
            });
            expectOutcome(out, c.what, c.invariant, steps.size());
            if (*c.checked) {
                EXPECT_THAT(out.reached, testing::Contains(c.checked)) << c.what;
            }
        }
    }

    // A case's outcome: its planted fault found by INVARIANT, or with none
    // planted its STEPS played whole without a finding.
    static void expectOutcome(const Outcome& out, const std::string& what, const char* invariant, std::size_t steps) {
        std::string reached;
        for (const std::string& r : out.reached) reached += "\n  " + r;
        EXPECT_EQ(out.invariant, invariant ? invariant : "") << what << ": " << out.message << reached;
        if (!invariant) {
            EXPECT_EQ(out.steps.size(), steps) << what << ": steps not played";
            EXPECT_EQ(out.missed, std::vector<std::string>{}) << what;
        }
    }

    std::string keptFolder_;
    bool shrinking_ = false;
    std::set<std::string> tolerated_;
};

}  // namespace shell::test
