// Random edits of lattices of blocks whose shared corners are locked and
// freed, each held to what the user pointed at: a split (any two vertices
// of a body), a deleted body, a deleted vertex, two corners standing
// together locked. The bodies not pointed at keep their outlines, every
// place keeps the free marks it had (passed to the vertex that leads it),
// no follower is free, locks stay together, every refusal names its rule,
// a split's pieces are exactly the body, and a model the check passes is
// legal by the judge.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "support/body_outline_polygon.h"
#include "support/model_marks.h"

#include "model/body_delete.h"
#include "model/body_split.h"
#include "model/model_check.h"
#include "model/model_services.h"
#include "model/vertex_edit.h"
#include "model/vertex_locks.h"
#include "random_block_models.h"
#include "support/legal_oracle.h"

namespace {

namespace bg = boost::geometry;
using body_geometry::polygonOf;
using GPoint = bg::model::d2::point_xy<double>;
using GPolygon = bg::model::polygon<GPoint>;
using GShape = bg::model::multi_polygon<GPolygon>;
using model_marks::bodyOf;
using model_marks::freedPlaces;
using model_marks::keptPlaces;
using model_marks::outlineOf;
using model_marks::placeOf;

// Tallies of edits done and refused, plus models edited; the test ends by requiring more than 20
// of each except vertexRefusals and checked, which are only printed.
struct Counts {
    int splits = 0, splitRefusals = 0, bodyDeletes = 0, vertexDeletes = 0, vertexRefusals = 0,
        locks = 0, checked = 0;
};

class EditOracle : public ::testing::Test {
  protected:
    // Model messages are gathered into messages so a refusal can be matched against its exact rule
    // text; TearDown clears the hook so it never outlives the fixture its lambda captures.
    void SetUp() override {
        model::modelServices().message = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override { model::modelServices().message = nullptr; }

    // What holds after every edit: no follower is free, and a model the
    // check passes is legal by the judge.
    void expectSound(const model::PolygonModel& m, const std::string& what) {
        // Vertices run from 1 to vertexCount; IPOINT(v) != v marks a follower locked to another
        // vertex, and neither of its free marks (LXFIX, LZFIX) may be set.
        for (int v = 1; v <= m.vertexCount(); ++v) {
            if (m.IPOINT(v) != v) {
                EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << what << ": follower " << v << " free";
            }
        }
        // The judge is asked only when the check passes the model, so only one direction is held:
        // passed implies legal, while a model the check rejects is not judged.
        if (!model::LBADMODEL(m)) {
            const auto found = legal_oracle::judge(m);
            EXPECT_TRUE(found.empty()) << what << ": " << legal_oracle::told(found);
        }
    }

    // Bodies `from`.. of `after` are bodies `from + shift`.. of `before`, unchanged.
    void expectOutlinesKept(const model::PolygonModel& before, const model::PolygonModel& after,
                            int skipped, int shift, const std::string& what) {
        // With shift 0 body skipped is passed over and the rest compare by the same number; with
        // shift 1, after-body b >= skipped is before-body b + 1. Deleting body 2 of 4 compares
        // after 1, 2, 3 with before 1, 3, 4.
        for (int b = 1; b <= after.NBOD; ++b) {
            const int was = b >= skipped && shift != 0 ? b + shift : b;
            if (b == skipped && shift == 0) continue;
            // After a split after.NBOD is one more than before.NBOD, so the new last body has no
            // counterpart and is passed over here.
            if (was < 1 || was > before.NBOD) continue;
            EXPECT_EQ(outlineOf(after, b), outlineOf(before, was)) << what << ": body " << b;
        }
    }

    void split(model::PolygonModel& m, std::mt19937& rng, Counts& n) {
        const int b = std::uniform_int_distribution<int>(1, m.NBOD)(rng);
        // a and c are drawn independently from body b's vertex range, so they can coincide or be
        // neighbours, which drives the refusal rules as well as real cuts.
        const int a = std::uniform_int_distribution<int>(m.IV1(b), m.IV2(b))(rng);
        const int c = std::uniform_int_distribution<int>(m.IV1(b), m.IV2(b))(rng);
        const std::string what = "split of body " + std::to_string(b) + " from " +
                                 std::to_string(a) + " to " + std::to_string(c);
        // Kept whole so a refusal can be shown to change nothing and so the original outline of
        // body b is still at hand after the split.
        const model::PolygonModel before = m;
        messages.clear();
        int istat = 0;
        model::SPLITBODY(m, b, a, c, istat);
        if (istat != 0) {
            ++n.splitRefusals;
            static const std::vector<std::string> rules = {
                "The two endpoints must be distinct vertices.",
                "The endpoints cannot be adjacent vertices.",
                "The edge between these endpoints must not cross any other edges.",
                "The edge between these endpoints must lie inside the current body."};
            // A refusal must post exactly one message, it must be one of the four rule texts, and
            // the model must compare equal to its copy.
            ASSERT_EQ(messages.size(), 1u) << what;
            EXPECT_NE(std::find(rules.begin(), rules.end(), messages[0]), rules.end()) << what;
            EXPECT_EQ(m, before) << what;
            return;
        }
        ++n.splits;
        const GPolygon body = polygonOf(before, b);
        // The pieces are body b, rewritten in place, and the new last body NBOD.
        const GPolygon one = polygonOf(m, b), two = polygonOf(m, m.NBOD);
        GShape together, beyond;
        bg::union_(one, two, together);
        bg::difference(together, body, beyond);
        // Three area tests together pin the pieces to the body: their union has its area, their
        // areas add to it (no overlap), and nothing lies outside it. The tolerance is a millionth
        // of the area, e.g. 1e-4 for a body of area 100.
        const double area = bg::area(body), hair = 1e-6 * area;
        EXPECT_NEAR(bg::area(together), area, hair) << what;
        EXPECT_NEAR(bg::area(one) + bg::area(two), area, hair) << what << ": pieces overlap";
        EXPECT_NEAR(bg::area(beyond), 0.0, hair) << what << ": pieces outside the body";
        expectOutlinesKept(before, m, b, 0, what);
        // A split neither adds nor removes a free mark at any place.
        EXPECT_EQ(freedPlaces(m), freedPlaces(before)) << what;
        expectSound(m, what);
    }

    void deleteBody(model::PolygonModel& m, std::mt19937& rng, Counts& n) {
        // Returns without drawing when fewer than two bodies remain, so a delete never leaves the
        // model empty.
        if (m.NBOD < 2) return;
        const int b = std::uniform_int_distribution<int>(1, m.NBOD)(rng);
        const std::string what = "delete of body " + std::to_string(b);
        const model::PolygonModel before = m;
        std::vector<int> gone;
        // Body b's vertex numbers are gathered before the delete, since afterwards IV1/IV2 of b
        // describe the body that took its number.
        for (int v = m.IV1(b); v <= m.IV2(b); ++v) gone.push_back(v);
        model::DELETEBODY(m, b);
        ++n.bodyDeletes;
        expectOutlinesKept(before, m, b, 1, what);
        // The expected marks come from keptPlaces of the earlier model with the removed vertices
        // named, since freedPlaces of before would still count them.
        EXPECT_EQ(freedPlaces(m), keptPlaces(before, gone)) << what;
        expectLocksKept(before, m, gone, what);
        expectSound(m, what);
    }

    void deleteVertex(model::PolygonModel& m, std::mt19937& rng, Counts& n) {
        const int v = std::uniform_int_distribution<int>(1, m.vertexCount())(rng);
        const int b = bodyOf(m, v);
        const std::string what = "delete of vertex " + std::to_string(v);
        const model::PolygonModel before = m;
        messages.clear();
        // A separate variable keeps v as the drawn number for the messages and for keptPlaces,
        // whatever DELETEVERTEX does with its position argument.
        int at = v;
        if (!model::DELETEVERTEX(m, b, at)) {
            ++n.vertexRefusals;
            ASSERT_EQ(messages.size(), 1u) << what;
            EXPECT_EQ(messages[0], "Bodies need at least 3 vertices!") << what;
            EXPECT_EQ(m, before) << what;
            return;
        }
        ++n.vertexDeletes;
        // These checks run on the raw result of DELETEVERTEX, before the rollback below, so they
        // hold even for a deletion the shell would take back.
        expectOutlinesKept(before, m, b, 0, what);
        EXPECT_EQ(freedPlaces(m), keptPlaces(before, {v})) << what;
        expectLocksKept(before, m, {v}, what);
        // The shell takes back a deletion that leaves the model failing its check.
        if (model::LBADMODEL(m)) m = before;
        // Sees either the model from before or one that passes its check.
        expectSound(m, what);
    }

    // Two vertices that stood locked together still are.
    void expectLocksKept(const model::PolygonModel& before, const model::PolygonModel& after,
                         const std::vector<int>& gone, const std::string& what) {
        // Maps old vertex numbers to new ones after the deletion; now() gives 0 for a removed
        // vertex, and such pairs are left out.
        const model::Renumbering r = model::Renumbering::deletion(before.vertexCount(), gone);
        auto root = [](const model::PolygonModel& m, int v) { return m.IPOINT(v); };
        // Every pair of surviving vertices must share a root after exactly when it did before, so
        // no lock is broken and none is made.
        for (int u = 1; u <= before.vertexCount(); ++u) {
            for (int w = u + 1; w <= before.vertexCount(); ++w) {
                if (r.now(u) == 0 || r.now(w) == 0) continue;
                const bool together = root(before, u) == root(before, w);
                EXPECT_EQ(root(after, r.now(u)) == root(after, r.now(w)), together)
                    << what << ": vertices " << u << " and " << w;
            }
        }
    }

    void lockCorners(model::PolygonModel& m, std::mt19937& rng, Counts& n) {
        std::vector<std::pair<int, int>> pairs;
        // Only vertices of different bodies at the same place qualify; both orders are listed, so
        // either one may become the follower.
        for (int u = 1; u <= m.vertexCount(); ++u)
            for (int w = 1; w <= m.vertexCount(); ++w)
                if (u != w && bodyOf(m, u) != bodyOf(m, w) && placeOf(m, u) == placeOf(m, w))
                    pairs.emplace_back(u, w);
        // With no shared corner there is nothing to lock and the edit is not counted.
        if (pairs.empty()) return;
        const auto [f, l] = pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(rng)];
        const std::string what = "lock of " + std::to_string(f) + " to " + std::to_string(l);
        const model::PolygonModel before = m;
        model::lockWithoutChain(m, f, l);
        ++n.locks;
        EXPECT_EQ(m.IPOINT(f), m.IPOINT(l)) << what;
        // Locking moves no vertex: every outline and every free mark stays as it was.
        for (int b = 1; b <= m.NBOD; ++b) EXPECT_EQ(outlineOf(m, b), outlineOf(before, b)) << what;
        EXPECT_EQ(freedPlaces(m), freedPlaces(before)) << what;
        expectSound(m, what);
    }

    std::vector<std::string> messages;
};

TEST_F(EditOracle, RandomEditsChangeOnlyWhatWasPointedAt) {
    Counts n;
    for (const legal_oracle_test::Frame& frame : legal_oracle_test::kFrames) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // Each frame and seed gives a fixed generator, so a failure reported with its trace
            // can be rerun exactly.
            std::mt19937 rng(seed);
            legal_oracle_test::RandomModel drawn(rng, frame);
            if (seed % 2 == 0) drawn.add(0);  // a vertex put on a contact
            model::PolygonModel m = drawn.model();
            // Only models the check passes are edited.
            if (model::LBADMODEL(m)) continue;
            // Corners freed, then some of the shared ones locked.
            std::bernoulli_distribution freed(0.2), locked(0.5);
            // Each vertex gets its x and z free marks independently with probability 0.2.
            for (int v = 1; v <= m.vertexCount(); ++v) {
                m.LXFIX(v) = freed(rng);
                m.LZFIX(v) = freed(rng);
            }
            for (int u = 1; u <= m.vertexCount(); ++u)
                for (int w = u + 1; w <= m.vertexCount(); ++w)
                    if (placeOf(m, u) == placeOf(m, w) && locked(rng)) model::lockWithoutChain(m, w, u);
            ++n.checked;
            // Up to six edits per model, stopping once the model fails its check or has no bodies.
            for (int step = 0; step < 6 && !model::LBADMODEL(m) && m.NBOD > 0; ++step) {
                SCOPED_TRACE(std::string(frame.what) + ", seed " + std::to_string(seed) +
                             ", step " + std::to_string(step));
                switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
                    case 0: split(m, rng, n); break;
                    case 1: deleteBody(m, rng, n); break;
                    case 2: deleteVertex(m, rng, n); break;
                    default: lockCorners(m, rng, n); break;
                }
                // A failed ASSERT in a helper returns only from that helper; this stops the whole
                // test so no further edit runs on that model.
                if (HasFatalFailure()) return;
            }
        }
    }
    std::printf("models %d; splits %d, refused %d; bodies deleted %d; vertices deleted %d, "
                "refused %d; locks %d\n",
                n.checked, n.splits, n.splitRefusals, n.bodyDeletes, n.vertexDeletes,
                n.vertexRefusals, n.locks);
    // These floors keep the random draws from drifting into a sample that rarely exercises some
    // kind of edit.
    EXPECT_GT(n.splits, 20);
    EXPECT_GT(n.splitRefusals, 20);
    EXPECT_GT(n.bodyDeletes, 20);
    EXPECT_GT(n.vertexDeletes, 20);
    EXPECT_GT(n.locks, 20);
}

}  // namespace
