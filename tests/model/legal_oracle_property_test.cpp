// The model check against an independent judge: over random models of
// blocks, bodies snapped to their corners, nested bodies, vertices put on
// shared contacts and bodies crossing, in metres and kilometres, near and
// far from the origin, the check calls a model illegal exactly when the
// judge finds two bodies overlapping, edges crossing or a body crossing
// itself.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/crossing_tests.h"
#include "model/model_check.h"
#include "legal_oracle_models.h"
#include "support/legal_oracle.h"

namespace {

using legal_oracle::Finding;
using legal_oracle_test::along;
using legal_oracle_test::modelOf;
using model_test::Outline;

// Where a model is drawn: its length unit (1 metre, 0.001 kilometres) and
// its origin.
struct Frame {
    const char* what;
    double unit;
    double x0, z0;
};

// A model drawn on a lattice of blocks in metres, then put into a frame.
class RandomModel {
  public:
    RandomModel(std::mt19937& rng, const Frame& frame) : rng_(rng), frame_(frame) {
        columns_ = pick(2, 4);
        rows_ = pick(1, 3);
        for (int c = 0; c <= columns_; ++c)
            dips_.push_back(c == 0 || c == columns_ ? 0.0 : pick(-3, 3) / 10.0);
        for (int c = 0; c < columns_; ++c)
            for (int r = 0; r < rows_; ++r) blocks_.push_back(block(c, r));
    }

    // Adds one of the things users make on blocks; `kind` picks which.
    void add(int kind) {
        switch (kind) {
            case 0: return putVertexOnContact();
            case 1: return snappedTriangle();
            case 2: return nestedBody();
            case 3: return splitAcrossNested();
            case 4: return bodyAtAnEdge();
            case 5: return crossingItself();
            default: return lostBox();
        }
    }

    model::PolygonModel model() const {
        std::vector<Outline> outlines = blocks_;
        outlines.insert(outlines.end(), extra_.begin(), extra_.end());
        const auto top = point(-500.0, 600.0), end = point(columns_ * 1000.0 + 500.0, 600.0);
        return modelOf(outlines, withSurface_ ? Outline{top, end} : Outline{});
    }
    void withSurface() { withSurface_ = true; }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::pair<float, float> point(double x, double z) const {
        return {static_cast<float>(frame_.x0 + frame_.unit * x),
                static_cast<float>(frame_.z0 + frame_.unit * z)};
    }
    // Lattice corner (c, r): on column line c, at the foot of row r - 1.
    std::pair<float, float> corner(int c, int r) const {
        const double z = -500.0 * r;
        return point(1000.0 * c + dips_[static_cast<std::size_t>(c)] * (z + 400.0), z);
    }
    Outline block(int c, int r) const {
        return {corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1)};
    }
    Outline& someBlock() { return blocks_[static_cast<std::size_t>(pick(0, static_cast<int>(blocks_.size()) - 1))]; }

    // A vertex put on a block's right edge, at a rounded foot, sometimes a
    // step of single precision either side.
    void putVertexOnContact() {
        Outline& b = someBlock();
        auto at = along(b[1], b[2], pick(1, 99) / 100.0);
        const int nudge = pick(-1, 1);
        if (nudge != 0) at.first = std::nextafter(at.first, nudge * 1.0e30f);
        b.insert(b.begin() + 2, at);
    }
    // A triangle on three lattice corners.
    void snappedTriangle() {
        const auto a = corner(pick(0, columns_), pick(0, rows_));
        const auto b = corner(pick(0, columns_), pick(0, rows_));
        const auto c = corner(pick(0, columns_), pick(0, rows_));
        const double twice = (double(b.first) - a.first) * (double(c.second) - a.second) -
                             (double(b.second) - a.second) * (double(c.first) - a.first);
        if (std::abs(twice) > 1.0e-3 * frame_.unit * frame_.unit) extra_.push_back({a, b, c});
    }
    // A block shrunk towards its middle or one of its corners: inside it.
    void nestedBody() {
        const Outline& b = someBlock();
        const int towards = pick(0, 4);
        extra_.push_back(shrunk(b, towards, pick(2, 7) / 10.0));
    }
    Outline shrunk(const Outline& b, int towards, double share) const {
        const double n = static_cast<double>(b.size());
        std::pair<double, double> centre{0, 0};
        for (const auto& [x, z] : b) centre = {centre.first + x / n, centre.second + z / n};
        if (towards < static_cast<int>(b.size())) centre = b[static_cast<std::size_t>(towards)];
        Outline inner;
        for (const auto& [x, z] : b)
            inner.push_back({static_cast<float>(centre.first + share * (x - centre.first)),
                             static_cast<float>(centre.second + share * (z - centre.second))});
        return inner;
    }
    // A block split along its diagonal, a body nested in the whole.
    void splitAcrossNested() {
        Outline& b = someBlock();
        if (b.size() != 4) return;  // split or given a vertex already
        const Outline whole = b;
        b = {whole[0], whole[1], whole[2]};
        extra_.push_back({whole[2], whole[3], whole[0]});
        extra_.push_back(shrunk(whole, 4, 0.4));
    }
    // A triangle with a vertex on a block's top or bottom edge (or a step
    // of single precision across it) and its other corners above or below
    // the lattice.
    void bodyAtAnEdge() {
        const int c = pick(0, columns_ - 1);
        const bool top = pick(0, 1) == 0;
        const int r = top ? 0 : rows_;
        auto at = along(corner(c, r), corner(c + 1, r), pick(10, 90) / 100.0);
        const int nudge = pick(-1, 1);
        if (nudge != 0) at.second = std::nextafter(at.second, nudge * 1.0e30f);
        const double z = top ? 300.0 : -500.0 * rows_ - 300.0;
        extra_.push_back({at, point(1000.0 * c + 100.0, z), point(1000.0 * c + 900.0, z)});
    }
    // Four lattice corners in an order whose edges cross.
    void crossingItself() {
        const int c = pick(0, columns_ - 1), r = pick(0, rows_ - 1);
        extra_.push_back({corner(c, r), corner(c + 1, r + 1), corner(c + 1, r), corner(c, r + 1)});
    }
    // A box on a finer lattice anywhere over the blocks.
    void lostBox() {
        const double x = 250.0 * pick(-1, 4 * columns_), z = -250.0 * pick(-1, 2 * rows_);
        const double w = 250.0 * pick(1, 3), h = 250.0 * pick(1, 3);
        extra_.push_back({point(x, z), point(x + w, z), point(x + w, z - h), point(x, z - h)});
    }

    std::mt19937& rng_;
    Frame frame_;
    int columns_ = 0, rows_ = 0;
    std::vector<double> dips_;
    std::vector<Outline> blocks_, extra_;
    bool withSurface_ = false;
};

std::string listed(const model::PolygonModel& m) {
    std::ostringstream out;
    out.precision(9);
    for (int b = 1; b <= m.NBOD; ++b) {
        out << "\n  body " << b << ":";
        for (int v = m.IV1(b); v <= m.IV2(b); ++v) out << " (" << m.XVRT(v) << ", " << m.ZVRT(v) << ")";
    }
    return out.str();
}

std::string programFinding() {
    const model::CrossingReport& r = model::crossingReport();
    return "reason " + std::to_string(r.reason) + " at vertex " + std::to_string(r.vertex) +
           " with body " + std::to_string(r.body);
}

TEST(LegalOracleTest, TheModelCheckAgreesWithTheJudgeOnRandomModels) {
    const Frame frames[] = {{"metres near the origin", 1.0, 0.0, 0.0},
                            {"kilometres near the origin", 0.001, 0.0, 0.0},
                            {"metres far from the origin", 1.0, 412000.0, -2500.0},
                            {"kilometres far from the origin", 0.001, 412.0, -2.5}};
    constexpr int kKinds = 7;
    for (const Frame& frame : frames) {
        int legal = 0, illegal = 0, disagreements = 0;
        for (unsigned seed = 1; seed <= 600; ++seed) {
            std::mt19937 rng(seed);
            RandomModel drawn(rng, frame);
            // One kind each in turn, then a few at random.
            drawn.add(static_cast<int>(seed % kKinds));
            for (int k = std::uniform_int_distribution<int>(0, 2)(rng); k > 0; --k)
                drawn.add(std::uniform_int_distribution<int>(0, kKinds - 1)(rng));
            if (seed % 5 == 0) drawn.withSurface();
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
