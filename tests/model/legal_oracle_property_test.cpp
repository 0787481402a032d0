// The model check against an independent judge: over random models of
// blocks, bodies snapped to their corners, nested bodies, vertices put on
// shared contacts and bodies crossing, under surfaces that meet them in
// several ways, in metres and kilometres, near and far from the origin, the
// check calls a model illegal exactly when the judge finds two bodies
// overlapping, edges crossing, a body crossing itself or some of a body's
// area above the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/crossing_tests.h"
#include "model/model_check.h"
#include "legal_oracle_models.h"
#include "random_block_models.h"
#include "support/legal_oracle.h"

namespace {

using legal_oracle::Finding;
using legal_oracle_test::Frame;
using legal_oracle_test::RandomModel;
using legal_oracle_test::listed;

std::string programFinding() {
    const model::CrossingReport& r = model::crossingReport();
    return "reason " + std::to_string(r.reason) + " at vertex " + std::to_string(r.vertex) +
           " with body " + std::to_string(r.body);
}

TEST(LegalOracleTest, TheModelCheckAgreesWithTheJudgeOnRandomModels) {
    constexpr int kKinds = RandomModel::kKinds;
    for (const Frame& frame : legal_oracle_test::kFrames) {
        int legal = 0, illegal = 0, disagreements = 0;
        for (unsigned seed = 1; seed <= 600; ++seed) {
            std::mt19937 rng(seed);
            RandomModel drawn(rng, frame);
            // One kind each in turn, then a few at random.
            drawn.add(static_cast<int>(seed % kKinds));
            for (int k = std::uniform_int_distribution<int>(0, 2)(rng); k > 0; --k)
                drawn.add(std::uniform_int_distribution<int>(0, kKinds - 1)(rng));
            if (seed % 3 == 0) drawn.withSurface(static_cast<int>(seed / 3));
            const model::PolygonModel m = drawn.model();
            const std::vector<Finding> found = legal_oracle::judge(m);
            const bool bad = model::LBADMODEL(m);
            (bad ? illegal : legal) += 1;
            if (bad == !found.empty()) continue;
            if (++disagreements > 5) continue;  // the first few are enough to see
            ADD_FAILURE() << frame.what << ", seed " << seed << ": the check says "
                          << (bad ? "illegal (" + programFinding() + ")" : std::string("legal"))
                          << ", the judge finds " << legal_oracle::told(found) << listed(m);
        }
        EXPECT_EQ(disagreements, 0) << frame.what;
        // Both answers met often: the models are no one-sided sample.
        EXPECT_GT(legal, 100) << frame.what;
        EXPECT_GT(illegal, 100) << frame.what;
    }
}

}  // namespace
