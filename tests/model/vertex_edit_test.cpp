#include "model/vertex_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/body_delete.h"
#include "model/model_services.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

// Every leader link, as (vertex, leader) pairs of followers.
std::vector<std::pair<int, int>> followers(const model::PolygonModel& m) {
    std::vector<std::pair<int, int>> out;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        if (m.IPOINT(v) != v) out.emplace_back(v, m.IPOINT(v));
    }
    return out;
}

class VertexEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model::modelServices().message = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override { model::modelServices().message = nullptr; }
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(VertexEditTest, InsertingAndDeletingWithLocksAcrossBodiesRenumbersEveryLink) {
    // Bodies 1..3 of four vertices; locks: 6 -> 2 (body 2 follows body 1
    // before the insertion point), 11 -> 4 (after it), 3 -> 9 (body 1 follows
    // body 3), 12 -> 5.
    auto m = makeModel({square(0, 0, 1), square(5, 0, 1), square(10, 0, 1)});
    m.IPOINT(6) = 2;
    m.IPOINT(11) = 4;
    m.IPOINT(3) = 9;
    m.IPOINT(12) = 5;
    m.LXFIX(4) = true;

    ASSERT_TRUE(model::ADDVERT(m, 0.5f, 1.5f, 1, 2));
    EXPECT_EQ(m.vertexCount(), 13);
    EXPECT_EQ(m.IV2(1), 5);
    EXPECT_EQ(m.IV1(2), 6);
    EXPECT_EQ(m.IV2(3), 13);
    EXPECT_EQ(m.XVRT(3), 0.5f);
    EXPECT_EQ(m.IPOINT(3), 3);
    EXPECT_FALSE(m.LXFIX(3));
    EXPECT_TRUE(m.LXFIX(5));  // the old vertex 4 moved up with its flag
    EXPECT_EQ(followers(m), (std::vector<std::pair<int, int>>{{4, 10}, {7, 2}, {12, 5}, {13, 6}}));

    // Deleting the new vertex again restores every link.
    int v = 3;
    ASSERT_TRUE(model::DELETEVERTEX(m, 1, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(followers(m), (std::vector<std::pair<int, int>>{{3, 9}, {6, 2}, {11, 4}, {12, 5}}));
    EXPECT_EQ(m.IV1(2), 5);

    // Deleting a leader frees its followers and leaves their flags alone.
    m.LXFIX(6) = true;
    v = 2;
    ASSERT_TRUE(model::DELETEVERTEX(m, 1, v));
    EXPECT_EQ(followers(m), (std::vector<std::pair<int, int>>{{2, 8}, {10, 3}, {11, 4}}));
    EXPECT_TRUE(m.LXFIX(5));
    EXPECT_EQ(m.IV2(1), 3);
    EXPECT_EQ(m.IV1(3), 8);
}

TEST_F(VertexEditTest, InsertingAfterTheLastVertexAppendsToTheList) {
    auto m = makeModel({square(0, 0, 1), square(5, 0, 1)});
    ASSERT_TRUE(model::ADDVERT(m, 5.5f, -0.5f, 2, 8));
    EXPECT_EQ(m.IV2(2), 9);
    EXPECT_EQ(m.XVRT(9), 5.5f);
    EXPECT_EQ(m.IV1(2), 5);
}

TEST_F(VertexEditTest, AFailedInsertionLeavesTheModelAsItWas) {
    auto m = makeModel({square(0, 0, 1), square(5, 0, 1)});
    const auto before = m;
    model::allocationFaults().countdown = 2;
    EXPECT_FALSE(model::ADDVERT(m, 1, 1, 1, 1));
    model::allocationFaults().countdown = -1;
    EXPECT_EQ(m, before);
}

TEST_F(VertexEditTest, DeletingTheLastVertexOfTheLastBodyShortensOnlyThatBody) {
    auto m = makeModel({square(0, 0, 1), {{5, 0}, {5, 1}, {6, 1}, {6, 0}, {5.5f, -0.5f}}});
    int v = 9;
    ASSERT_TRUE(model::DELETEVERTEX(m, 2, v));
    EXPECT_EQ(m.vertexCount(), 8);
    EXPECT_EQ(m.XVRT(8), 6.0f);
    EXPECT_EQ(m.IV1(2), 5);
}

TEST_F(VertexEditTest, ABodyKeepsThreeVerticesAndALayerOneOfItsOwn) {
    auto m = makeModel({{{0, 0}, {0, 1}, {1, 1}}});
    const auto before = m;
    int v = 2;
    EXPECT_FALSE(model::DELETEVERTEX(m, 1, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(m, before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Bodies need at least 3 vertices!");

    auto layer = makeModel(
        {{{-5, 50}, {5, 50}, {1e16f, 50}, {1e16f, -1e16f}, {-1e16f, -1e16f}, {-1e16f, 50}}});
    layer.LAYER(1) = true;
    v = 6;  // a closing vertex
    EXPECT_FALSE(model::DELETEVERTEX(layer, 1, v));
    v = 2;
    EXPECT_TRUE(model::DELETEVERTEX(layer, 1, v));
    v = 1;
    EXPECT_FALSE(model::DELETEVERTEX(layer, 1, v));
    EXPECT_EQ(messages.back(), "Layers need at least 1 vertex!");
    EXPECT_EQ(layer.IV2(1), 5);
}

// A layer's top line -5..5 at depths 50, 45, 40, then its four closing
// vertices: whatever end an insertion or a deletion changes, the closing
// vertices stay last and level with the line's ends.
TEST_F(VertexEditTest, ALayersClosingVerticesFollowTheEndsOfItsTopLine) {
    const float far = model::kLayerReach;
    struct Case {
        const char* what;
        int insertOnEdge;  // the first vertex of the edge a vertex is put on, or 0
        int deleted;       // or the vertex deleted
        std::vector<float> topX;
    };
    const Case cases[] = {
        {"put on the left extension", 7, 0, {-8, -5, 0, 5}},
        {"put on the right extension", 3, 0, {-5, 0, 5, 8}},
        {"the first deleted", 0, 1, {0, 5}},
        {"the last deleted", 0, 3, {-5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = makeModel(
            {{{-5, 50}, {0, 45}, {5, 40}, {far, 40}, {far, -far}, {-far, -far}, {-far, 50}}});
        m.LAYER(1) = true;
        if (c.insertOnEdge > 0) {
            const float x = c.insertOnEdge == 7 ? -8.0f : 8.0f;
            const float z = c.insertOnEdge == 7 ? 52.0f : 38.0f;
            ASSERT_TRUE(model::ADDVERT(m, x, z, 1, model::insertionAfter(m, 1, c.insertOnEdge)));
        } else {
            int v = c.deleted;
            ASSERT_TRUE(model::DELETEVERTEX(m, 1, v));
        }
        const int n = static_cast<int>(c.topX.size());
        ASSERT_EQ(m.IV2(1), n + 4);
        for (int v = 1; v <= n; ++v)
            EXPECT_EQ(m.XVRT(v), c.topX[static_cast<std::size_t>(v - 1)]) << v;
        const float closingX[] = {far, far, -far, -far};
        const float closingZ[] = {m.ZVRT(n), -far, -far, m.ZVRT(1)};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(m.XVRT(n + 1 + k), closingX[k]) << n + 1 + k;
            EXPECT_EQ(m.ZVRT(n + 1 + k), closingZ[k]) << n + 1 + k;
        }
    }
    // Among the closing vertices nothing is put: the layer stays as it was.
    for (int after = 4; after <= 7; ++after) {
        auto m = makeModel(
            {{{-5, 50}, {0, 45}, {5, 40}, {far, 40}, {far, -far}, {-far, -far}, {-far, 50}}});
        m.LAYER(1) = true;
        const model::PolygonModel before = m;
        EXPECT_FALSE(model::ADDVERT(m, 8, 38, 1, after)) << after;
        EXPECT_EQ(m.IV2(1), 7);
        for (int v = 1; v <= 7; ++v) EXPECT_EQ(m.XVRT(v), before.XVRT(v)) << v;
    }
    // Elsewhere a vertex goes after the edge's first vertex.
    auto m = makeModel({square(0, 0, 1)});
    EXPECT_EQ(model::insertionAfter(m, 1, 4), 4);
}

// Blocks meeting at the corner (1, 1), which the first block's vertex 3
// leads, freed there in X and Z (and an unrelated vertex freed in Z): when
// the leading vertex goes, by itself or with its body, the vertex that
// leads the corner after it is free as the corner was, the others at the
// corner follow it fixed, and every vertex elsewhere keeps its marks.
TEST_F(VertexEditTest, TheCornerALeaderLeavesKeepsItsFreeMarks) {
    struct Case {
        const char* what;
        int blocks;
        bool wholeBody;
    };
    const Case cases[] = {
        {"the leader deleted, two blocks", 2, false},
        {"the leader deleted, three blocks", 3, false},
        {"the leading body deleted, two blocks", 2, true},
        {"the leading body deleted, three blocks", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<model_test::Outline> blocks = {square(0, 0, 1), square(1, 0, 1)};
        if (c.blocks == 3) blocks.push_back(square(1, 1, 1));
        auto m = makeModel(blocks);
        m.IPOINT(6) = 3;
        if (c.blocks == 3) m.IPOINT(9) = 3;
        m.LXFIX(3) = m.LZFIX(3) = true;
        m.LZFIX(7) = true;  // (2, 1) of the second block
        if (c.wholeBody) {
            model::DELETEBODY(m, 1);
        } else {
            int v = 3;
            ASSERT_TRUE(model::DELETEVERTEX(m, 1, v));
        }
        // The second block's (2, 1), its third vertex.
        const int freedElsewhere = m.IV1(c.wholeBody ? 1 : 2) + 2;
        int leaders = 0, followersAtCorner = 0;
        for (int v = 1; v <= m.vertexCount(); ++v) {
            const bool corner = m.XVRT(v) == 1.0f && m.ZVRT(v) == 1.0f;
            if (corner && m.IPOINT(v) == v) {
                ++leaders;
                EXPECT_TRUE(m.LXFIX(v) && m.LZFIX(v)) << "vertex " << v;
            } else if (corner) {
                ++followersAtCorner;
                EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << "vertex " << v;
            } else {
                EXPECT_FALSE(m.LXFIX(v)) << "vertex " << v;
                EXPECT_EQ(bool(m.LZFIX(v)), v == freedElsewhere) << "vertex " << v;
            }
        }
        EXPECT_EQ(leaders, 1);
        EXPECT_EQ(followersAtCorner, c.blocks - 2);
    }
}
