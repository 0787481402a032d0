#include "model/body_nesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

TEST(BodyNesting, ThreeNestedBodiesGetTheirLevelsAndParentsInOneCall) {
    // Numbered from the inside out: 1 inside 2 inside 3.
    auto m = makeModel({square(4, 4, 2), square(2, 2, 6), square(0, 0, 10)});
    bool changed = false;
    model::BOLEVL(m, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(m.ILEVL(1), 3);
    EXPECT_EQ(m.ILEVL(2), 2);
    EXPECT_EQ(m.ILEVL(3), 1);
    EXPECT_EQ(m.INCLBD(1), 2);
    EXPECT_EQ(m.INCLBD(2), 3);
    EXPECT_EQ(m.INCLBD(3), 0);
    model::BOLEVL(m, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(m.INCLBD(1), 2);
}

// A body lies inside another when its area does, its outline allowed on the
// other's: shared corners, corners on a wall (or rounded a step off it),
// touching at a corner, and one outline drawn twice (the later inside).
TEST(BodyNesting, ABodyIsInsideWhereItsAreaLies) {
    const float onWall = std::nextafter(10.0f, 20.0f);  // rounded a step outside
    struct Case {
        const char* what;
        std::vector<model_test::Outline> bodies;
        std::vector<int> levels, parents;  // from body 1
    } cases[] = {
        {"apart", {square(0, 0, 1), square(5, 0, 1)}, {1, 1}, {0, 0}},
        {"side by side, one wall shared", {square(0, 0, 1), square(1, 0, 1)}, {1, 1}, {0, 0}},
        {"first corner on the wall", {square(0, 0, 10), {{0, 5}, {2, 6}, {2, 4}}}, {1, 2}, {0, 1}},
        {"corner a step beyond the wall",
         {square(0, 0, 10), {{onWall, 5}, {8, 6}, {8, 4}}}, {1, 2}, {0, 1}},
        {"cut out along a common edge", {square(0, 0, 10), {{0, 0}, {0, 10}, {3, 5}}}, {1, 2}, {0, 1}},
        {"every corner on the walls", {square(0, 0, 10), {{0, 5}, {5, 10}, {10, 5}}}, {1, 2}, {0, 1}},
        {"touching at a corner", {{{0, 0}, {4, 4}, {4, 1}}, square(0, 0, 10)}, {2, 1}, {2, 0}},
        {"a triangle outside on a corner", {square(0, 0, 10), {{10, 10}, {12, 10}, {12, 12}}}, {1, 1}, {0, 0}},
        {"one outline twice", {square(0, 0, 1), square(0, 0, 1)}, {1, 2}, {0, 1}},
        {"one outline three times", {square(0, 0, 1), square(0, 0, 1), square(0, 0, 1)},
         {1, 2, 3}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        auto m = makeModel(c.bodies);
        bool changed = false;
        model::BOLEVL(m, changed);
        for (std::size_t b = 1; b <= c.levels.size(); ++b) {
            EXPECT_EQ(m.ILEVL(static_cast<int>(b)), c.levels[b - 1]) << c.what << ", body " << b;
            EXPECT_EQ(m.INCLBD(static_cast<int>(b)), c.parents[b - 1]) << c.what << ", body " << b;
        }
    }
}

// The point lookup (hover, pop-up, fill) finds the body the nesting puts
// deepest: an inclusion touching its host's wall, not the host.
TEST(BodyNesting, APointInAnInclusionOnTheWallFindsTheInclusion) {
    auto m = makeModel({square(0, 0, 10), {{0, 5}, {4, 8}, {4, 2}}});
    bool changed = false;
    model::BOLEVL(m, changed);
    EXPECT_EQ(model::bodyAt(2.0f, 5.0f, m), 2);
    EXPECT_EQ(model::bodyAt(8.0f, 5.0f, m), 1);
}

// A row of many squares side by side, some with a square inside, two
// holding a few of them and one holding all: each body's level and parent
// are those its enclosures give, each enclosure decided for the pair of
// bodies alone.
TEST(BodyNesting, ManyBodiesSideBySideFindTheirNestingPairByPair) {
    std::vector<model_test::Outline> bodies;
    for (int k = 0; k < 60; ++k) {
        bodies.push_back(square(3.0f * static_cast<float>(k), 0, 1));
        if (k % 5 == 0) bodies.push_back(square(3.0f * static_cast<float>(k) + 0.25f, 0.25f, 0.5f));
    }
    bodies.push_back(square(-0.5f, -3, 8));    // holds the first three squares
    bodies.push_back(square(89.5f, -3, 8));    // and the 31st to 33rd
    bodies.push_back(square(-20, -100, 300));  // holds everything
    const model::PolygonModel m = makeModel(bodies);
    const model::Nesting nesting = model::nestingOf(m);
    const int nb = m.NBOD;
    std::vector<int> levels(static_cast<std::size_t>(nb) + 1, 1);
    std::vector<std::vector<int>> holders(static_cast<std::size_t>(nb) + 1);
    for (int ib = 1; ib <= nb; ++ib)
        for (int j = 1; j <= nb; ++j) {
            if (j == ib) continue;
            const auto pair = makeModel({bodies[static_cast<std::size_t>(j - 1)],
                                         bodies[static_cast<std::size_t>(ib - 1)]});
            if (model::nestingOf(pair).levels[2] != 2) continue;
            ++levels[static_cast<std::size_t>(ib)];
            holders[static_cast<std::size_t>(ib)].push_back(j);
        }
    int nested = 0;
    for (int ib = 1; ib <= nb; ++ib) {
        SCOPED_TRACE(ib);
        const auto at = static_cast<std::size_t>(ib);
        EXPECT_EQ(nesting.levels[at], levels[at]);
        int parent = 0;
        for (const int j : holders[at])
            if (levels[static_cast<std::size_t>(j)] < levels[at] &&
                (parent == 0 ||
                 levels[static_cast<std::size_t>(j)] >= levels[static_cast<std::size_t>(parent)]))
                parent = j;
        EXPECT_EQ(nesting.parents[at], parent);
        nested += levels[at] >= 3 ? 1 : 0;
    }
    EXPECT_GE(nested, 12) << "the fixture nests bodies two deep";
}

TEST(BodyNesting, TheBodyUnderAPointIsTheDeepest) {
    auto m = makeModel({square(0, 0, 10), square(2, 2, 2), square(20, 0, 1)});
    bool changed = false;
    model::BOLEVL(m, changed);
    EXPECT_EQ(model::ICRBOD(3, 3, m), 2);  // inside the inclusion
    EXPECT_EQ(model::ICRBOD(1, 1, m), 1);
    EXPECT_EQ(model::ICRBOD(0, 5, m), 1);      // on body 1's edge
    EXPECT_EQ(model::ICRBOD(50, 5, m), 0);     // below the surface, in no body
    EXPECT_EQ(model::ICRBOD(50, 150, m), -1);  // above the surface
    m.ILEVL(3) = 0;                            // a new body before the next level computation
    EXPECT_EQ(model::ICRBOD(20.5f, 0.5f, m), 0);
    auto bare = makeModel({square(0, 0, 1)}, false);
    EXPECT_EQ(model::ICRBOD(50, 5, bare), -1);
}

// The row-at-a-time answer under and above the surface is ICRBOD's own,
// also on the surface, at its vertices, along its flat parts and where a
// NaN spoils it.
TEST(BodyNesting, ASurfaceRowAnswersAsTheBodySearch) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> surface;
    };
    const std::vector<Case> cases = {
        {"jagged", {{-10, 0}, {-5, 4}, {-4, -3}, {0, 4}, {1, 1}, {3, 1}, {4, 6}, {8, -2}, {12, 2}}},
        {"flat", {{-10, 2}, {10, 2}}},
        {"reversed", {{10, 0}, {2, 3}, {-10, 1}}},
        {"with a NaN", {{-10, 0}, {0, std::numeric_limits<float>::quiet_NaN()}, {10, 1}}},
    };
    for (const Case& c : cases) {
        auto m = makeModel({}, false);
        m.NTOPO = static_cast<int>(c.surface.size());
        model::ALLOCPG(m, 0, 0);
        for (int i = 1; i <= m.NTOPO; ++i) {
            m.XTOPO(i) = c.surface[static_cast<std::size_t>(i - 1)].first;
            m.ZTOPO(i) = c.surface[static_cast<std::size_t>(i - 1)].second;
        }
        model::closeTopography(m);
        int under = 0, above = 0;
        // Steps of a quarter meet every vertex, flat part and crossing exactly;
        // the rows of a grid, found together, go down, twice at one height
        // and once at none.
        std::vector<float> heights;
        for (float z = 7.0f; z >= -5.0f; z -= 0.25f)
            heights.push_back(z);
        heights.push_back(1.0f);
        heights.push_back(std::numeric_limits<float>::quiet_NaN());
        const model::SurfaceRows grid(m, heights);
        for (std::size_t j = 0; j < heights.size(); ++j) {
            const float z = heights[j];
            const model::SurfaceRow row(m, z);
            for (float x = -12.0f; x <= 14.0f; x += 0.25f) {
                const int expected = model::ICRBOD(x, z, m);
                ASSERT_EQ(row.regionAt(x), expected) << c.what << " at " << x << ", " << z;
                ASSERT_EQ(grid[j].regionAt(x), expected)
                    << c.what << " in the grid at " << x << ", " << z;
                (expected == 0 ? under : above) += 1;
            }
        }
        if (std::string(c.what) != "with a NaN") {
            EXPECT_GT(under, 100) << c.what;
            EXPECT_GT(above, 100) << c.what;
        }
    }
    auto bare = makeModel({}, false);
    EXPECT_EQ(model::SurfaceRow(bare, 0.0f).regionAt(0.0f), -1);
}

TEST(BodyNesting, OwnerAndNeighboursOfAVertex) {
    auto m = makeModel({square(0, 0, 1), square(5, 0, 1), square(10, 0, 1)});
    int iloc = -1, ib = -1;
    model::FINDIB(9, iloc, ib, m);
    EXPECT_EQ(ib, 3);
    EXPECT_EQ(iloc, 1);
    model::FINDIB(13, iloc, ib, m);
    EXPECT_EQ(ib, 0);
    EXPECT_EQ(iloc, 0);

    int prev = 0, next = 0;
    ib = 0;
    model::CNRDEF(prev, 5, next, ib, m);
    EXPECT_EQ(ib, 2);
    EXPECT_EQ(prev, 8);
    EXPECT_EQ(next, 6);
    model::CNRDEF(prev, 8, next, ib, m);
    EXPECT_EQ(prev, 7);
    EXPECT_EQ(next, 5);
    ib = 1;  // wrong body: looked up again
    model::CNRDEF(prev, 10, next, ib, m);
    EXPECT_EQ(ib, 3);
    EXPECT_EQ(prev, 9);
    EXPECT_EQ(next, 11);
}
