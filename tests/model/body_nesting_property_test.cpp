// The nesting against an independent judge: over random legal models of
// blocks with inclusions nested in them, touching their walls or corners,
// slivers along a wall, bodies of one outline and vertices put on shared
// contacts, in metres and kilometres, near and far from the origin, each
// body's level and parent are those the bodies' areas give, as a geometry
// library finds them.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/body_nesting.h"
#include "random_block_models.h"
#include "support/legal_oracle.h"

namespace {

using legal_oracle_test::Frame;
using legal_oracle_test::RandomModel;

std::string levelsAndParents(const std::vector<int>& levels, const std::vector<int>& parents) {
    std::string s;
    for (std::size_t b = 1; b < levels.size(); ++b)
        s += " " + std::to_string(b) + ":" + std::to_string(levels[b]) + "/" +
             std::to_string(parents[b]);
    return s;
}

TEST(BodyNestingProperty, EachBodyIsNestedWhereItsAreaLies) {
    // The kinds of body that nest: inside, split across one nested, touching
    // a wall, of one outline, a sliver, touching a corner, and vertices put
    // on contacts among them.
    const int kinds[] = {0, 2, 3, 7, 8, 9, 10};
    for (const Frame& frame : legal_oracle_test::kFrames) {
        int compared = 0, nested = 0, disagreements = 0;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            std::mt19937 rng(seed);
            RandomModel drawn(rng, frame);
            const auto any = [&] { return kinds[std::uniform_int_distribution<int>(0, 6)(rng)]; };
            drawn.add(kinds[seed % 7]);
            for (int k = std::uniform_int_distribution<int>(0, 3)(rng); k > 0; --k) drawn.add(any());
            const model::PolygonModel m = drawn.model();
            if (!legal_oracle::judge(m).empty()) continue;  // nesting is asked of legal models
            ++compared;
            const legal_oracle::Nesting truth = legal_oracle::nesting(m);
            const model::Nesting found = model::nestingOf(m);
            for (std::size_t b = 1; b < truth.parents.size(); ++b) nested += truth.parents[b] != 0;
            if (found.levels == truth.levels && found.parents == truth.parents) continue;
            if (++disagreements > 5) continue;  // the first few are enough to see
            ADD_FAILURE() << frame.what << ", seed " << seed << ": the nesting gives (level/parent)"
                          << levelsAndParents(found.levels, found.parents) << ", by area"
                          << levelsAndParents(truth.levels, truth.parents)
                          << legal_oracle_test::listed(m);
        }
        EXPECT_EQ(disagreements, 0) << frame.what;
        // Most models legal and many bodies nested: no one-sided sample.
        EXPECT_GT(compared, 200) << frame.what;
        EXPECT_GT(nested, 300) << frame.what;
    }
}

}  // namespace
