// The forward calculation of nested bodies against an independent nesting:
// over random legal models of blocks with inclusions nested in them,
// touching their walls or corners, slivers and bodies of one outline, in
// metres and kilometres, near and far from the origin, the anomaly of the
// whole model is the sum of each body's anomaly alone with the contrast the
// bodies' areas give it (its property less its holder's, as a geometry
// library finds the holder, or less the background).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "calc/forward_calc.h"
#include "model/body_area.h"
#include "model/body_nesting.h"
#include "model/random_block_models.h"
#include "model/session_state.h"
#include "profile_builder.h"
#include "support/legal_oracle.h"

namespace {

using legal_oracle_test::Frame;
using legal_oracle_test::RandomModel;
using model_test::Outline;

// A gravity profile over the blocks in the frame's unit, its stations a
// little over the lattice's top.
model::ProfileLine profileOver(const Frame& frame) {
    std::vector<float> at;
    for (int i = 0; i <= 40; ++i)
        at.push_back(static_cast<float>(frame.x0 + frame.unit * (-1000.0 + 150.0 * i)));
    model::ProfileLine p = calc::test::makeProfile(at);
    const char* unit = frame.unit == 1.0 ? "M" : "KM";
    p.XUNIT.assign(unit);
    p.ZUNIT.assign(unit);
    for (int i = 1; i <= p.NSTA; ++i) p.ELEV(i) = static_cast<float>(frame.z0 + frame.unit * 50.0);
    return p;
}

void putBodies(model::ProfileLine& p, const std::vector<Outline>& outlines, const std::vector<float>& properties) {
    std::vector<calc::test::BodySpec> specs;
    for (std::size_t b = 0; b < outlines.size(); ++b) {
        calc::test::BodySpec s;
        for (const auto& [x, z] : outlines[b]) {
            s.x.push_back(x);
            s.z.push_back(z);
        }
        s.property = properties[b];
        specs.push_back(s);
    }
    calc::test::setBodies(p, specs);
}

class NestedForwardProperty : public ::testing::Test {
  protected:
    void SetUp() override { model::resetSessionState(); }
    void TearDown() override { model::resetSessionState(); }
};

TEST_F(NestedForwardProperty, TheAnomalyIsTheSumOfEachBodyWithItsContrast) {
    const int kinds[] = {0, 2, 3, 7, 8, 9, 10};
    for (const Frame& frame : legal_oracle_test::kFrames) {
        int compared = 0, disagreements = 0;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::mt19937 rng(seed);
            RandomModel drawn(rng, frame);
            drawn.add(kinds[seed % 7]);
            for (int k = std::uniform_int_distribution<int>(0, 2)(rng); k > 0; --k)
                drawn.add(kinds[std::uniform_int_distribution<int>(0, 6)(rng)]);
            const model::PolygonModel shapes = drawn.model();
            if (!legal_oracle::judge(shapes).empty()) continue;
            const std::vector<Outline> outlines = drawn.outlines();
            std::vector<float> properties;
            for (std::size_t b = 0; b < outlines.size(); ++b)
                properties.push_back(std::uniform_int_distribution<int>(-20, 20)(rng) / 10.0f);

            model::ProfileLine whole = profileOver(frame);
            putBodies(whole, outlines, properties);
            whole.MODEL.DBKG = 0.3f;
            bool changed = false;
            model::BOLEVL(whole.MODEL, changed);  // as every edit leaves it
            calc::CALC(whole, 0);

            const legal_oracle::Nesting truth = legal_oracle::nesting(shapes);
            std::vector<double> sum(static_cast<std::size_t>(whole.NSTA) + 1, 0.0);
            double largest = 0.0;
            for (std::size_t b = 0; b < outlines.size(); ++b) {
                const int holder = truth.parents[b + 1];
                const float reference = holder == 0 ? whole.MODEL.DBKG : properties[static_cast<std::size_t>(holder - 1)];
                model::ProfileLine alone = profileOver(frame);
                putBodies(alone, {outlines[b]}, {properties[b] - reference});
                calc::CALC(alone, 0);
                for (int i = 1; i <= alone.NSTA; ++i) {
                    sum[static_cast<std::size_t>(i)] += alone.SYN(i, 1);
                    largest = std::max(largest, std::fabs(double(alone.SYN(i, 1))));
                }
            }
            ++compared;
            // Single precision's rounding of each body's part, many times over.
            const double within = 1.0e-5 * largest * static_cast<double>(outlines.size()) + 1.0e-9;
            int worst = 1;
            for (int i = 1; i <= whole.NSTA; ++i)
                if (std::fabs(whole.SYN(i, 1) - sum[static_cast<std::size_t>(i)]) >
                    std::fabs(whole.SYN(worst, 1) - sum[static_cast<std::size_t>(worst)]))
                    worst = i;
            const double off = std::fabs(whole.SYN(worst, 1) - sum[static_cast<std::size_t>(worst)]);
            if (off <= within) continue;
            if (++disagreements > 3) continue;
            ADD_FAILURE() << frame.what << ", seed " << seed << ": at station " << worst << " the anomaly is "
                          << whole.SYN(worst, 1) << ", the bodies' sum " << sum[static_cast<std::size_t>(worst)]
                          << legal_oracle_test::listed(shapes);
        }
        EXPECT_EQ(disagreements, 0) << frame.what;
        EXPECT_GT(compared, 30) << frame.what;
    }
}

}  // namespace
