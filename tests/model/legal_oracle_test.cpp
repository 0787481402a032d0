// The legality judge of the tests on models whose answer is plain: bodies
// sharing an edge or nested are legal, bodies sharing area while neither
// holds the other overlap, whatever their vertices do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "legal_oracle_models.h"
#include "support/legal_oracle.h"

namespace {

using legal_oracle::Finding;
using legal_oracle_test::along;
using legal_oracle_test::modelOf;
using model_test::Outline;
using Kind = Finding::Kind;

struct JudgedCase {
    std::string what;
    std::vector<Outline> bodies;
    std::vector<Kind> expected;  // the kinds found, in order
    Outline surface = {};
};

Outline box(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
}

std::vector<JudgedCase> judgedCases() {
    // Two blocks meeting along a dipping contact from (400, 0) to (300, -700),
    // far from the origin and near it.
    std::vector<JudgedCase> cases;
    for (const float x0 : {0.0f, 312000.0f}) {
        const std::pair<float, float> top{x0 + 400.0f, 0.0f}, foot{x0 + 300.0f, -700.0f};
        const Outline left = {{x0, 0.0f}, top, foot, {x0, -700.0f}};
        const Outline right = {top, {x0 + 1000.0f, 0.0f}, {x0 + 1000.0f, -700.0f}, foot};
        Outline leftWithVertex = left;
        leftWithVertex.insert(leftWithVertex.begin() + 2, along(top, foot, 0.3711));
        Outline leftPushedIn = left;  // a clear 20 m into the right block
        leftPushedIn.insert(leftPushedIn.begin() + 2, {x0 + 383.0f, -200.0f});
        const std::string at = x0 == 0.0f ? " near the origin" : " far from the origin";
        cases.push_back({"blocks sharing a dipping contact", {left, right}, {}});
        cases.push_back({"a vertex put on the shared contact", {leftWithVertex, right}, {}});
        cases.push_back({"a vertex pushed into the neighbour", {leftPushedIn, right}, {Kind::Overlap}});
        // A triangle on the blocks' corners, over half of each.
        cases.push_back({"a triangle snapped over two blocks' corners",
                         {left, right, {{x0, -700.0f}, top, {x0 + 1000.0f, -700.0f}}},
                         {Kind::Overlap, Kind::Overlap}});
        for (std::size_t k = cases.size() - 4; k < cases.size(); ++k) cases[k].what += at;
    }
    const Outline big = box(0, -1000, 1000, 0);
    cases.push_back({"a body nested inside another", {big, box(100, -900, 300, -700)}, {}});
    cases.push_back({"a nested body touching its holder's edge", {big, box(0, -900, 300, -700)}, {}});
    cases.push_back({"a body across another's edge", {big, box(900, -500, 1100, -300)},
                     {Kind::Overlap, Kind::EdgesCross}});
    cases.push_back({"a body across another's edge, its corners on it",
                     {big, {{1000, -500}, {1100, -400}, {1000, -300}, {900, -400}}},
                     {Kind::Overlap}});
    cases.push_back({"bodies apart", {box(0, -100, 100, 0), box(200, -100, 300, 0)}, {}});
    cases.push_back({"a vertex of one body on another's edge",
                     {big, {{1000, -500}, {1200, -400}, {1200, -600}}}, {}});
    // The halves of a block split through two corners of a body nested in
    // the whole: no edge crosses, the body lies partly inside each half.
    const Outline upperHalf = {{0, -1000}, {0, 0}, {1000, 0}};
    const Outline lowerHalf = {{0, -1000}, {1000, 0}, {1000, -1000}};
    cases.push_back({"a nested body split through two of its corners",
                     {upperHalf, lowerHalf, box(400, -600, 600, -400)},
                     {Kind::Overlap, Kind::Overlap}});
    cases.push_back({"a nested body across a split's cut",
                     {upperHalf, lowerHalf, box(300, -600, 500, -400)},
                     {Kind::Overlap, Kind::EdgesCross, Kind::Overlap, Kind::EdgesCross}});
    // Two layers, one under the other, each closed far out to the sides and
    // below: their closing edges lie along each other.
    const float far = 9.99999987e14f;
    const auto layer = [far](float top, float dip) {
        return Outline{{-2000, top}, {0, top - dip}, {2000, top}, {far, top}, {far, -far}, {-far, -far}, {-far, top}};
    };
    cases.push_back({"two layers closed far out", {layer(59.99994f, 300), layer(44.96757f, 900)}, {}});
    cases.push_back({"a layer through another", {layer(59.99994f, 300), layer(44.96757f, -100)},
                     {Kind::Overlap, Kind::EdgesCross}});
    // Two layers as a drag leaves them, the lower one wholly under the upper
    // one: each a trough under a flat top, drawn out to 10 km.
    const auto trough = [far](float x0, float step, const std::vector<float>& half) {
        Outline o;
        const std::size_t n = 2 * half.size() - 1;
        for (std::size_t k = 0; k < n; ++k)
            o.push_back({x0 + step * static_cast<float>(k), half[std::min(k, n - 1 - k)]});
        o.insert(o.end(), {{far, o.back().second}, {far, -far}, {-far, -far}, {-far, o.front().second}});
        return o;
    };
    const Outline upperTrough = trough(
        -2000.0f, 500.0f,
        {59.999935150146484f, 59.999187469482422f, 59.991630554199219f, 59.930889129638672f,
         59.543045043945312f, 57.580665588378906f, 49.743240356445312f, 25.181144714355469f,
         -34.647453308105469f, -146.01249694824219f, -299.06103515625f, -441.1099853515625f, -500.0f});
    const Outline lowerTrough = trough(
        -2684.0f, 500.0f,
        {44.963512420654297f, 44.804210662841797f, 44.092208862304688f, 41.36309814453125f,
         32.40985107421875f, 7.3397560119628906f, -52.339324951171875f, -172.39358520507812f,
         -374.52517700195312f, -654.555908203125f, -962.95196533203125f, -1209.9033203125f, -1305.0f});
    cases.push_back({"a deep layer's trough under a shallow one's", {upperTrough, lowerTrough}, {}});
    cases.push_back({"a body crossing itself", {{{0, 0}, {100, -100}, {100, 0}, {0, -100}}},
                     {Kind::CrossesItself}});
    cases.push_back({"a body through the surface", {box(0, -100, 100, 150)},
                     {Kind::EdgesCross, Kind::AboveGround}, {{-1000, 100}, {1000, 100}}});
    cases.push_back({"a top across a dip", {box(0, -100, 100, 0)}, {Kind::AboveGround},
                     {{-1000, 0}, {0, 0}, {50, -20}, {100, 0}, {1000, 0}}});
    cases.push_back({"a top on the surface, a vertex raised", {{{0, 0}, {50, 60}, {100, 0}, {100, -50}, {0, -50}}},
                     {Kind::AboveGround}, {{-1000, 0}, {1000, 0}}});
    cases.push_back({"a top on the surface", {box(0, -100, 100, 0)}, {}, {{-1000, 0}, {1000, 0}}});
    cases.push_back({"a body in the air beyond the surface's end", {box(1100, 10, 1200, 50)},
                     {Kind::AboveGround}, {{-1000, 0}, {1000, 0}}});
    return cases;
}

TEST(LegalOracleTest, JudgesOverlapNestingAndCrossingAsTheModelsPlainlyAre) {
    for (const JudgedCase& c : judgedCases()) {
        std::vector<Kind> kinds;
        const std::vector<Finding> found = legal_oracle::judge(modelOf(c.bodies, c.surface));
        for (const Finding& f : found) kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.expected) << c.what << ": " << legal_oracle::told(found);
    }
}

}  // namespace
