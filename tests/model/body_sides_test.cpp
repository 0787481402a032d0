// The ground's pieces found once for an edge answer as the whole ground
// does: over random rough surfaces in metres near the origin and 500 km
// out, every point a drag's check asks of an edge (its ends, points along
// it, the surface's own points on it) stands against the pieces near the
// edge where it stands against the whole outline.

#include "model/body_sides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "outline_model.h"

namespace {

TEST(GroundPieces, NearAnEdgeTheyAnswerAsTheWholeGround) {
    for (const double x0 : {0.0, 500000.0}) {
        int asked = 0, onOrAbove = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 rng(seed);
            std::uniform_real_distribution<double> rough(-30.0, 30.0);
            model_test::Outline surface;
            for (int i = 0; i <= 200; ++i)
                surface.emplace_back(static_cast<float>(x0 + 25.0 * i),
                                     static_cast<float>(rough(rng)));
            model::PolygonModel m;
            ASSERT_TRUE(model_test::allocateOutlines(m, {}, surface));
            std::uniform_int_distribution<int> at(0, 200);
            for (int e = 0; e < 20; ++e) {
                // From a surface point, or near one, to another near it.
                const auto& [xa, za] = surface[static_cast<std::size_t>(at(rng))];
                const float x1 = xa + static_cast<float>(rough(rng) * 5.0);
                const float z1 = za + static_cast<float>(rough(rng));
                const float z0 = e % 3 == 0 ? za : za + static_cast<float>(rough(rng));
                const model::GroundPieces near(m, xa, z0, x1, z1);
                std::vector<std::pair<float, float>> points = {{xa, z0}, {x1, z1}};
                for (int k = 1; k < 8; ++k) {
                    const double t = k / 8.0;
                    points.emplace_back(static_cast<float>(xa + t * (x1 - xa)),
                                        static_cast<float>(z0 + t * (z1 - z0)));
                }
                for (std::size_t k = 0; k < near.xs().size(); ++k)
                    if (near.xs()[k] >= std::min(xa, x1) && near.xs()[k] <= std::max(xa, x1))
                        points.emplace_back(near.xs()[k], near.zs()[k]);
                for (const auto& [x, z] : points) {
                    const int whole = model::groundSideAt(m, x, z);
                    EXPECT_EQ(near.sideAt(x, z), whole)
                        << "seed " << seed << " at " << x << ", " << z;
                    ++asked;
                    onOrAbove += whole != 1;
                }
            }
        }
        EXPECT_GT(onOrAbove, asked / 10) << x0;  // the cases reach the surface and above it
    }
}

// An edge ending just short of a cliff: the cliff's face lies wholly
// beyond the edge's box, yet the edge's end is on it within the tolerance
// of "on", and the pieces near the edge must hold it.
TEST(GroundPieces, ACliffJustBeyondAnEdgesEndIsAmongItsPieces) {
    for (const float x0 : {0.0f, 500000.0f}) {
        const float cliff = x0 + 1000.0f;
        const model_test::Outline surface = {
            {x0, 0.0f}, {cliff, 0.0f}, {cliff, -20.0f}, {x0 + 2000.0f, -20.0f}};
        model::PolygonModel m;
        ASSERT_TRUE(model_test::allocateOutlines(m, {}, surface));
        int onTheFace = 0;
        for (const int ulps : {1, 2, 4, 8, 16, 64}) {
            float x = cliff;
            for (int k = 0; k < ulps; ++k)
                x = std::nextafter(x, 0.0f);
            const model::GroundPieces near(m, cliff - 100.0f, -10.0f, x, -10.0f);
            const int whole = model::groundSideAt(m, x, -10.0f);
            EXPECT_EQ(near.sideAt(x, -10.0f), whole) << x0 << ", " << ulps << " ulps short";
            onTheFace += whole == -1;
        }
        EXPECT_GT(onTheFace, 0) << x0;  // the cases reach the face within the tolerance
    }
}

}  // namespace
