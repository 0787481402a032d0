#pragma once
// Random models drawn as users draw them: a lattice of blocks with dipping
// walls and the things users make on it (vertices put on contacts, bodies
// snapped to corners, inclusions nested, touching a wall or a corner,
// slivers, bodies of one outline, bodies crossing), under a surface that
// meets them in one of several ways; in metres or kilometres, near the
// origin or far from it.

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "legal_oracle_models.h"

namespace legal_oracle_test {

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
            case 6: return lostBox();
            case 7: return inclusionOnWall();
            case 8: return sameOutline();
            case 9: return sliverOnWall();
            case 10: return touchingCorner();
            default: return inTheAir();
        }
    }
    static constexpr int kKinds = 12;

    model::PolygonModel model() const {
        std::vector<Outline> outlines = blocks_;
        outlines.insert(outlines.end(), extra_.begin(), extra_.end());
        return modelOf(outlines, surface_);
    }
    // The bodies' outlines as they stand, blocks first.
    std::vector<Outline> outlines() const {
        std::vector<Outline> all = blocks_;
        all.insert(all.end(), extra_.begin(), extra_.end());
        return all;
    }
    // A surface over the blocks; `kind` picks how it meets them: well above
    // them, level on their tops, down to a top corner and up again (touching
    // at a point), across a dip between two top corners (a top edge over the
    // dip stands in the air), or through a top corner and below it.
    void withSurface(int kind = 0) {
        const double west = -500.0, east = columns_ * 1000.0 + 500.0;
        const int c = pick(0, columns_ - 1);
        const auto [cx, cz] = corner(c, 0);
        const auto [nx, nz] = corner(c + 1, 0);
        const auto low = point(500.0 + 1000.0 * c, -120.0);
        switch (kind % kSurfaceKinds) {
            case 0: surface_ = {point(west, 600.0), point(east, 600.0)}; return;
            case 1: surface_ = {point(west, 0.0), point(east, 0.0)}; return;
            case 2: surface_ = {point(west, 200.0), {cx, cz}, point(east, 200.0)}; return;
            case 3: surface_ = {point(west, 0.0), {cx, cz}, low, {nx, nz}, point(east, 0.0)}; return;
            default: surface_ = {point(west, 200.0), {cx, cz}, low, point(east, 200.0)}; return;
        }
    }
    static constexpr int kSurfaceKinds = 5;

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
    // Shrunk towards the middle: towards no corner.
    static constexpr int kMiddle = 99;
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

    // A triangle inside a block with a corner on one of its edges, at a
    // rounded foot, sometimes a step of single precision either side, as a
    // corner snapped to the wall or typed on it stands.
    void inclusionOnWall() {
        const Outline& b = someBlock();
        const std::size_t e = static_cast<std::size_t>(pick(0, static_cast<int>(b.size()) - 1));
        auto at = along(b[e], b[(e + 1) % b.size()], pick(20, 80) / 100.0);
        const int nudge = pick(-1, 1);
        if (nudge != 0) at.first = std::nextafter(at.first, nudge * 1.0e30f);
        const Outline inner = shrunk(b, kMiddle, pick(3, 6) / 10.0);
        const std::size_t k = static_cast<std::size_t>(pick(0, static_cast<int>(inner.size()) - 2));
        extra_.push_back({at, inner[k], inner[k + 1]});
    }
    // A body of the same outline as another.
    void sameOutline() {
        if (!extra_.empty() && pick(0, 1) == 0)
            extra_.push_back(extra_[static_cast<std::size_t>(pick(0, static_cast<int>(extra_.size()) - 1))]);
        else
            extra_.push_back(someBlock());
    }
    // A thin body along a block's left wall: two corners on the wall, two a
    // hair inside.
    void sliverOnWall() {
        const Outline& b = someBlock();
        if (b.size() != 4) return;
        const auto top = along(b[0], b[3], 0.2), foot = along(b[0], b[3], 0.8);
        // At least a few metres: thinner, single precision far out could
        // not tell its sides apart.
        const double thin = frame_.unit * pick(3, 30);
        extra_.push_back({top, {static_cast<float>(top.first + thin), top.second},
                          {static_cast<float>(foot.first + thin), foot.second}, foot});
    }
    // A triangle inside a block touching it at one of its corners.
    void touchingCorner() {
        const Outline& b = someBlock();
        const int towards = pick(0, static_cast<int>(b.size()) - 1);
        const Outline inner = shrunk(b, kMiddle, 0.5);
        const std::size_t k = static_cast<std::size_t>(towards);
        extra_.push_back({b[k], inner[(k + 1) % inner.size()], inner[(k + 2) % inner.size()]});
    }
    // A box high over the blocks.
    void inTheAir() {
        const double x = 250.0 * pick(0, 4 * columns_ - 2);
        extra_.push_back({point(x, 900.0), point(x + 400.0, 900.0), point(x + 400.0, 700.0),
                          point(x, 700.0)});
    }

    std::mt19937& rng_;
    Frame frame_;
    int columns_ = 0, rows_ = 0;
    std::vector<double> dips_;
    std::vector<Outline> blocks_, extra_;
    Outline surface_;
};


inline const Frame kFrames[] = {{"metres near the origin", 1.0, 0.0, 0.0},
                                {"kilometres near the origin", 0.001, 0.0, 0.0},
                                {"metres far from the origin", 1.0, 412000.0, -2500.0},
                                {"kilometres far from the origin", 0.001, 412.0, -2.5}};

// The model's bodies in a test's message.
inline std::string listed(const model::PolygonModel& m) {
    std::ostringstream out;
    out.precision(9);
    for (int b = 1; b <= m.NBOD; ++b) {
        out << "\n  body " << b << ":";
        for (int v = m.IV1(b); v <= m.IV2(b); ++v) out << " (" << m.XVRT(v) << ", " << m.ZVRT(v) << ")";
    }
    if (m.NTOPO > 0) out << "\n  surface:";
    for (int i = 1; i <= m.NTOPO; ++i) out << " (" << m.XTOPO(i) << ", " << m.ZTOPO(i) << ")";
    return out.str();
}

}  // namespace legal_oracle_test
