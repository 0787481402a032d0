// The planted case of `forward`: a block holding a triangle against its
// wall, its first corner on it, calculated with the triangle's contrast
// taken against the background as if it lay outside its host, found by the
// sum of each body's anomaly with the contrast the judge's nesting gives;
// the same model calculated soundly passes whole. The judge holds in metres
// and kilometres, near the origin and 500 km out.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "calc/forward_calc.h"
#include "explorer_fixture.h"
#include "explorer_forward_oracle.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"

namespace shell::test {
namespace {

// The block and the triangle on its wall, `x0` along the line.
std::vector<BodyOutline> inclusionOnItsWall(float x0) {
    return {box(x0 + 1000.0f, -800.0f, x0 + 1600.0f, -200.0f),
            {{x0 + 1000.0f, -500.0f}, {x0 + 1200.0f, -300.0f}, {x0 + 1200.0f, -700.0f}}};
}

// The model calculated soundly, its synthetics current.
void calculated(model::ProfileLine& p, const std::vector<BodyOutline>& bodies) {
    setModel(p, bodies);
    model::sessionState().BadModel = false;
    calc::CALC(p, 0);
}

// What a program that nests the triangle outside its host leaves: its
// contrast against the background rather than the block, the synthetics
// shown as current all the same.
void triangleAgainstTheBackground(model::ProfileLine& p) {
    model::ProfileLine triangle = p;
    model::PolygonModel& m = triangle.MODEL;
    m.DENS(2) = m.DENS(1);  // the host's part it was not given
    m.LHIDE(1) = true;
    triangle.NREG = 0;
    const bool hidden = model::sessionState().HiddenBodies;
    model::sessionState().HiddenBodies = true;
    calc::CALC(triangle, 0);
    model::sessionState().HiddenBodies = hidden;
    for (int i = 1; i <= p.NSTA; ++i) p.SYN(i, 1) += triangle.SYN(i, 1);
    model::recordSynthetics(p);
}

void plant(bool spoiled) {
    model::ProfileLine& w = shell::workingProfile();
    calculated(w, inclusionOnItsWall(0.0f));
    if (spoiled) triangleAgainstTheBackground(w);
    shell::refreshProfileWindow();
}

// A menu opened and closed: steps that leave the model as it was.
const char* const kModelKept = "bar prof 1\nkey 27\n";

TEST_F(ExplorerTest, TheForwardCheckFindsAContrastTakenAgainstTheWrongBody) {
    // The checks against a fresh calculation find such synthetics first:
    // the planted fault stands for a calculation that takes the wrong
    // contrast itself, which they (and the misfit told of it) would agree
    // with.
    tolerated_ = {"current-synthetics", "reading-unit", "misfit-told"};
    expectFindings(std::vector<PlantedCase>{
        {"an inclusion on its host's wall calculated soundly", kModelKept, 2, [] { plant(false); }},
        {"an inclusion on its host's wall calculated against the background", kModelKept, 2,
         [] { plant(true); }, "forward"},
    });
}

// The judge on its own, on a profile in metres or kilometres, near the
// origin or 500 km out: the sound calculation passes, the triangle's
// contrast against the background is found. Judged in a child process:
// the parent of the journeys starts no thread their processes would
// inherit half of.
TEST_F(ExplorerTest, TheForwardJudgeHoldsInEveryUnitAndPlace) {
    struct Case {
        const char* what;
        const char* unit;
        float x0;
    };
    for (const Case& c : {Case{"metres near the origin", "M", 0.0f}, Case{"kilometres", "KM", 0.0f},
                          Case{"metres 500 km out", "M", 500000.0f}}) {
        // 1: the sound calculation found; 2: the spoiled one not found.
        const int status = explorer::inChild(
            [&c] {
                model::ProfileLine p;
                makeProfile(p, "Far Line", 41, 4000.0f, {});
                p.XUNIT.assign(c.unit);
                p.ZUNIT.assign(c.unit);
                for (int i = 1; i <= p.NSTA; ++i) p.STAT(i) += c.x0;
                calculated(p, inclusionOnItsWall(c.x0));
                if (explorer::forwardMisjudged(p)) return 1;
                triangleAgainstTheBackground(p);
                const auto found = explorer::forwardMisjudged(p);
                return found && found->invariant == "forward" ? 0 : 2;
            },
            true);
        EXPECT_EQ(status, 0) << c.what;
    }
}

}  // namespace
}  // namespace shell::test
