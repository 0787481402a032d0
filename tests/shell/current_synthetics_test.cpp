// The synthetics and their misfit are presented as the model's (drawn, in
// the status bar, saved as valid) only while they are its anomaly: after a
// drag taken back from an illegal step, after the mask of a levelled model
// changed, and the calculation lays a layer's extension from the layer's
// ends as they stand, whatever moved them.

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/fortran_format.h"
#include "base/missing_value.h"
#include "files/database_image.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/vertex_edit.h"
#include "views/hit_data_graph.h"

namespace shell::test {
namespace {

using win::robot::Button;

// The working profile calculated afresh as it stands, its layers' far
// closing vertices laid from their ends again (not kept from an earlier
// calculation) and its bodies' nesting taken from their vertices.
model::ProfileLine freshlyCalculated() {
    model::ProfileLine fresh;
    model::COPYPFLINE(fresh, workingProfile());
    fresh.MODEL.LEXTND = false;
    bool changed = false;
    model::BOLEVL(fresh.MODEL, changed);
    calc::CALC(fresh, 0);
    return fresh;
}

// The calculation's own precision: single-precision synthetics of a few
// milligals, levelled in double.
constexpr float kPrecision = 2.0E-4f;

// Column 1 of a profile's synthetics, station by station.
std::vector<float> syntheticsOf(const model::ProfileLine& p) {
    std::vector<float> values;
    for (int i = 1; i <= p.NSTA; ++i)
        values.push_back(p.SYN(i, 1));
    return values;
}

// The working profile's synthetics and misfit are those given, station by
// station, to the calculation's precision.
::testing::AssertionResult syntheticsAre(const std::vector<float>& values, float rms) {
    const std::vector<float> shown = syntheticsOf(workingProfile());
    if (shown.size() != values.size())
        return ::testing::AssertionFailure() << shown.size() << " stations, not " << values.size();
    std::ostringstream off;
    int stations = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (std::fabs(shown[k] - values[k]) <= kPrecision) continue;
        if (++stations <= 3)
            off << " station " << k + 1 << ": " << shown[k] << " shown, " << values[k]
                << " calculated;";
    }
    const float misfit = workingProfile().RMSERR;
    if (std::fabs(misfit - rms) > kPrecision)
        off << " misfit " << misfit << " shown, " << rms << " calculated";
    if (off.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << stations << " of " << shown.size() << " stations off:" << off.str();
}

// Synthetics presented as current are those a fresh calculation of the
// model as it stands gives, station by station, and so is their misfit.
::testing::AssertionResult shownSyntheticsAreTheModels() {
    if (!model::syntheticsCurrent(workingProfile()))
        return ::testing::AssertionSuccess() << "no synthetics presented";
    const model::ProfileLine fresh = freshlyCalculated();
    if (!model::syntheticsCurrent(fresh))
        return ::testing::AssertionFailure() << "the model cannot be calculated";
    return syntheticsAre(syntheticsOf(fresh), fresh.RMSERR);
}

bool misfitShown() {
    return statusText(profileWindow(), 2).rfind("Err: ", 0) == 0;
}

// The misfit in the status bar and the synthetics are shown as current or
// not, and those shown are the model's.
void expectPresented(bool current) {
    EXPECT_EQ(model::syntheticsCurrent(workingProfile()), current);
    EXPECT_EQ(misfitShown(), current);
    EXPECT_TRUE(shownSyntheticsAreTheModels());
}

// Both automatic calculations switched off, as a user does in the
// Calculate menu.
void switchAutoCalculationOff(Script& s) {
    chooseProfileMenu(s, "Calculate", "AutoCalculate on Detach");
    chooseProfileMenu(s, "Calculate", "AutoCalculate While Moving");
    s.check([] {
        ASSERT_FALSE(files::viewSettings().LCALCDET);
        ASSERT_FALSE(files::viewSettings().LCALCMOVE);
    });
}

void forward(Script& s) {
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] { expectPresented(true); });
}

// A left drag of a vertex through the given points, released at the last.
void dragVertex(Script& s, std::pair<float, float> from,
                const std::vector<std::pair<float, float>>& through) {
    s.moveTo(atModel(from.first, from.second)).pressAt(atModel(from.first, from.second));
    for (auto [x, z] : through) s.moveTo(atModel(x, z));
    s.check([] { ASSERT_TRUE(views::viewState().DragVertex); });
    s.wait(400);
    s.releaseAt(atModel(through.back().first, through.back().second));
    s.check([] { ASSERT_FALSE(views::viewState().DragVertex); });
}

// The first body's corner (1600, -200) is dragged by legal steps towards the
// second body and then across it: the release takes the model back to the
// last legal step, and the synthetics of the model at the press are not
// presented as that model's, nor saved as valid. After a legal drag has
// left the synthetics behind, an illegal step and a release do not bring
// them back as current.
TEST_F(EditingTest, ADragTakenBackFromAnIllegalStepKeepsNoSyntheticsOfAnotherModel) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    switchAutoCalculationOff(s);
    forward(s);
    dragVertex(s, {1600, -200}, {{1800, -250}, {2000, -300}, {2300, -400}, {2700, -500}});
    s.check([] {
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_NEAR(workingModel().XVRT(3), 2300.0f, 30.0f);
        EXPECT_NEAR(workingModel().ZVRT(3), -400.0f, 30.0f);
        expectPresented(false);
        saveShot(profileFrame(), "drag_taken_back_not_calculated.png");
    });
    forward(s);
    // A legal drag leaves the synthetics behind; a drag taken back from
    // its only, illegal, step changes nothing of that.
    dragVertex(s, {2300, -400}, {{2200, -450}});
    s.check([] { expectPresented(false); });
    dragVertex(s, {2200, -450}, {{2700, -500}});
    s.check([] {
        EXPECT_NEAR(workingModel().XVRT(3), 2200.0f, 30.0f);
        expectPresented(false);
    });
    // Stored and saved: the file says the synthetics are not valid.
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    model::ProfileDatabase db;
    util::AxisRecord axis{};
    readSavedDatabase("SITE.TQM", db, axis);
    EXPECT_NEAR(db.profile(1).MODEL.XVRT(3), 2200.0f, 30.0f);
    EXPECT_FALSE(model::syntheticsCurrent(db.profile(1)));
}

// A body of an enormous density takes the stations over it beyond what a
// synthetic keeps (they have none). Its corner dragged down brings them
// back: while the mouse is still held, the synthetics shown are those of the
// model as it stands, at those stations too.
TEST_F(EditingTest, ADragBringingStationsBackFromBeyondTheKeptRangeShowsTheModelsSynthetics) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      p.MODEL.DENS(1) = 2.0E9f;
                  }});
    const auto beyond = [](const model::ProfileLine& p) {
        int n = 0;
        for (int i = 1; i <= p.NSTA; ++i)
            n += base::isPlaceValue(p.SYN(i, 1)) ? 0 : 1;
        return n;
    };
    Script s;
    clickAside(s);
    forward(s);
    s.check([beyond] { ASSERT_GT(beyond(workingProfile()), 0); });
    s.moveTo(atModel(1600, -200)).pressAt(atModel(1600, -200));
    s.moveTo(atModel(1600, -500)).moveTo(atModel(1600, -750));
    s.check([beyond] {
        ASSERT_TRUE(views::viewState().DragVertex);
        ASSERT_EQ(beyond(freshlyCalculated()), 0);
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        EXPECT_TRUE(shownSyntheticsAreTheModels());
    });
    s.wait(400);
    s.releaseAt(atModel(1600, -750));
    s.check([] {
        expectPresented(true);
        saveShot(profileFrame(), "drag_back_from_beyond_the_kept_range.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A model that fails the model check cannot be calculated, so an inversion
// has no start to fit from: Single Iteration and Multiple Iterations say
// so, leave the model as it is and present no synthetics as its own (the
// old ones, of another model, were recorded as the fitted model's).
TEST_F(EditingTest, AnInversionOfAModelThatFailsTheCheckSaysSoAndKeepsNoSyntheticsOfAnotherModel) {
    // The second body's corners lie inside and outside the first.
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Crossed Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200),
                                   {{1300, -500}, {1600, -200}, {1900, -500}, {1600, -800}}});
                  }});
    auto before = std::make_shared<model::PolygonModel>();
    auto shown = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1900, -500), "Free Z Movement");
    s.check([before] {
        ASSERT_TRUE(model::sessionState().BadModel);
        ASSERT_TRUE(workingModel().LZFIX(7));
        expectPresented(false);
        *before = workingModel();
    });
    for (const char* command : {"Single Iteration", "Multiple Iterations"}) {
        s.check([] { win::testing::resetMessageBoxes(); });
        chooseProfileMenu(s, "Calculate", "Inverse...");
        s.clickMenuItem(command);
        closeMessage(s, "inversion_of_an_illegal_model");
        s.check([command, before, shown] {
            SCOPED_TRACE(command);
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(win::testing::messageBoxes()[0].text,
                      "The model is illegal: no synthetics can be calculated to fit it to the "
                      "data. File > Check Model shows what is wrong.");
            EXPECT_TRUE(workingModel() == *before);
            expectPresented(false);
            ++*shown;
        });
    }
    s.check([] { saveShot(profileFrame(), "inversion_of_an_illegal_model.png"); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*shown, 2);
}

// The mask commands of a data point's menu and of a box over the data
// graph (stations 11 to 16), each after a forward calculation. A model with
// a layer is levelled over the stations that count, so its synthetics
// follow the mask; without one, the misfit does.
Script maskJourney(bool layer) {
    struct Step {
        const char* what;
        std::function<void(Script&)> act;
        std::function<void()> expect;
    };
    const Step steps[] = {
        {"Mask Point", [](Script& s) { popupItem(s, atStation(20), "Mask Point"); },
         [] { EXPECT_TRUE(workingProfile().MASK(20, 1)); }},
        {"Unmask Point", [](Script& s) { popupItem(s, atStation(20), "Unmask Point"); },
         [] { EXPECT_FALSE(workingProfile().MASK(20, 1)); }},
        {"Mask Points",
         [](Script& s) { boxItem(s, atData(950, 0.05f), atData(1550, 1.3f), "Mask Points"); },
         [] {
             const model::ProfileLine& w = workingProfile();
             EXPECT_TRUE(w.MASK(11, 1) && w.MASK(16, 1));
             EXPECT_FALSE(w.MASK(10, 1) || w.MASK(17, 1));
         }},
        {"Unmask Points",
         [](Script& s) { boxItem(s, atData(950, 0.05f), atData(1550, 1.3f), "Unmask Points"); },
         [] { EXPECT_FALSE(workingProfile().MASK(11, 1) || workingProfile().MASK(16, 1)); }},
    };
    Script s;
    clickAside(s);
    for (const Step& step : steps) {
        forward(s);
        step.act(s);
        s.check([step, layer] {
            SCOPED_TRACE(std::string(step.what) + (layer ? ", levelled" : ", not levelled"));
            step.expect();
            expectPresented(false);
        });
    }
    s.check([layer] { saveShot(profileFrame(), layer ? "mask_levelled.png" : "mask.png"); });
    forward(s);
    exitWithoutSaving(s);
    return s;
}

TEST_F(EditingTest, MaskingAStationOfALevelledModelLeavesItsSyntheticsBehind) {
    writeRidgeWithLayer("SITE");
    EXPECT_EQ(run("pelk-gm SITE.TQM", maskJourney(true)), 0);
}

TEST_F(EditingTest, MaskingAStationLeavesTheMisfitBehind) {
    writeRidgeDatabase("SITE");
    EXPECT_EQ(run("pelk-gm SITE.TQM", maskJourney(false)), 0);
}

// The screen point of vertex v as it stands when the step plays.
win::robot::Target atVertex(int v) {
    return [v] { return atModel(workingModel().XVRT(v), workingModel().ZVRT(v))(); };
}

// The layer (vertices 9 to 11 of its top line, 12 to 15 closing it) is
// extended from its ends as they stand whenever it is calculated: after a
// drag of its first vertex, a drag of its last edge and an inversion step
// that moves its free first vertex.
TEST_F(EditingTest, ALayersExtensionFollowsItsEndsWhateverMovedThem) {
    struct Step {
        const char* what;
        std::function<void(Script&)> act;
    };
    const Step steps[] = {
        {"vertex drag",
         [](Script& s) {
             dragVertex(s, {500, -1100}, {{500, -1180}, {500, -1250}});
             forward(s);
         }},
        {"edge drag",
         [](Script& s) {
             s.moveTo(atModel(2750, -1200)).pressAt(atModel(2750, -1200));
             s.moveTo(atModel(2750, -1250)).moveTo(atModel(2750, -1350));
             s.check([] { ASSERT_TRUE(views::viewState().DragEdge); });
             s.releaseAt(atModel(2750, -1350));
             forward(s);
         }},
        {"inversion step",
         [](Script& s) {
             popupItem(s, atVertex(9), "Free Z Movement");
             s.check([] { ASSERT_TRUE(workingModel().LZFIX(9)); });
             chooseProfileMenu(s, "Calculate", "Inverse...");
             s.clickMenuItem("Single Iteration");
         }},
    };
    writeRidgeWithLayer("SITE", {{500, -1100}, {2000, -1300}, {3500, -1100}});
    auto ends = std::make_shared<std::pair<float, float>>();
    Script s;
    clickAside(s);
    forward(s);
    for (const Step& step : steps) {
        s.check([ends] { *ends = {workingModel().ZVRT(9), workingModel().ZVRT(11)}; });
        step.act(s);
        s.check([step, ends] {
            SCOPED_TRACE(step.what);
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV1(3), 9);
            ASSERT_EQ(m.IV2(3), 15);
            EXPECT_TRUE(m.ZVRT(9) != ends->first || m.ZVRT(11) != ends->second)
                << "the layer's ends did not move";
            EXPECT_EQ(m.ZVRT(12), m.ZVRT(11));
            EXPECT_EQ(m.ZVRT(15), m.ZVRT(9));
            expectPresented(true);
        });
    }
    s.check([] { saveShot(profileFrame(), "layer_extension_follows.png"); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A database saved by an older program: its layer's first vertex moved from
// -1100 to -1250 while the closing vertex beside it stayed at -1100, the
// synthetics calculated with that sloping extension and marked valid. The
// calculation lays the extension from the ends as they stand, so those
// synthetics are not its own: the file opens with none presented, its
// extension laid from the ends as every layer's is, and Forward gives the
// model's.
TEST_F(EditingTest, AFileWhoseLayerExtensionLagsItsEndsOpensWithoutCurrentSynthetics) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodiesOverALayer());
                      model::PolygonModel& m = p.MODEL;
                      ASSERT_EQ(m.IV1(3), 9);
                      ASSERT_EQ(m.IV2(3), 15);
                      m.LAYER(3) = true;
                      m.ZVRT(9) = -1250.0f;
                      model::extendLayer(m, 3);
                      // The closing vertex left at the old depth, and the
                      // synthetics calculated so: as an outline, whose
                      // vertices are taken as they stand.
                      m.ZVRT(15) = -1100.0f;
                      m.LAYER(3) = false;
                      model::sessionState().BadModel = false;
                      calc::CALC(p, 0);
                      // Saved as the layer it is, the synthetics marked valid.
                      m.LAYER(3) = true;
                      model::recordSynthetics(p);
                  }});
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(workingModel().ZVRT(9), -1250.0f);
        EXPECT_EQ(workingModel().ZVRT(15), -1250.0f) << "the extension laid from the ends";
        expectPresented(false);
        saveShot(profileFrame(), "layer_extension_lagging_opened.png");
    });
    forward(s);
    s.check([] {
        EXPECT_EQ(workingModel().ZVRT(15), -1250.0f);
        saveShot(profileFrame(), "layer_extension_lagging_calculated.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Under the two bodies a slab reaches a thousand kilometres both ways, far
// beyond the confining distance of the stations' offsets (a hundred times
// their span), so the whole model's calculation is levelled. A drag of the
// first body's corner with AutoCalculate While Moving on calculates each
// step from the body's old and new shapes alone: the synthetics it shows
// (and their misfit in the status bar) while the button is held are the
// model's, levelled as the whole calculation levels them (the data graph
// draws them; the status bar reads out the pointer until the release).
TEST_F(EditingTest, ASyntheticsShownDuringADragAreTheModelsWithAFarReachingBody) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies = twoBodies();
                      bodies.push_back(box(-1.0E6f, -3000, 1.0E6f, -2000));
                      makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                  }});
    Script s;
    clickAside(s);
    forward(s);
    s.moveTo(atModel(1600, -200)).pressAt(atModel(1600, -200));
    for (auto [x, z] : {std::pair{1700.0f, -250.0f}, {1800.0f, -300.0f}, {1900.0f, -350.0f}}) {
        s.moveTo(atModel(x, z));
        s.check([] {
            ASSERT_TRUE(views::viewState().DragVertex);
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile())) << "the step calculated";
            EXPECT_TRUE(shownSyntheticsAreTheModels());
        });
    }
    s.check([] { saveShot(profileFrame(), "drag_with_far_slab.png"); });
    s.wait(400);
    s.releaseAt(atModel(1900, -350));
    s.check([] {
        EXPECT_NEAR(workingModel().XVRT(3), 1900.0f, 30.0f);
        expectPresented(true);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A block of density 0.1 under the middle of the line and, beside it, a
// smaller one of 0.2, dragged whole (the right button on its corner) with
// AutoCalculate While Moving on: into the block, on within it and out
// again. Inside, its contrast is taken against the block's density: the
// synthetics shown at each step are those Forward gives for the model as it
// then stands.
TEST_F(EditingTest, ABodyDraggedIntoAnotherIsCalculatedAgainstItAtEveryStep) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Block Line", 41, 4000.0f,
                                  {box(1000, -1400, 3000, -200), box(3300, -700, 3600, -400)});
                  }});
    // Where the grabbed corner (3600, -400) goes.
    const std::pair<float, float> steps[] = {{2600, -400}, {2000, -300}, {3800, -400}};
    Script s;
    clickAside(s);
    s.check([] { ASSERT_TRUE(files::viewSettings().LCALCMOVE); });
    forward(s);
    s.moveTo(atModel(3600, -400)).pressAt(atModel(3600, -400), Button::Right);
    for (const auto& [x, z] : steps) {
        s.moveTo(atModel(x, z));
        s.check([x = x] {
            SCOPED_TRACE(x);
            ASSERT_TRUE(views::viewState().DragBody);
            ASSERT_NEAR(workingModel().XVRT(7), x, 30.0f);
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile())) << "the step calculated";
            EXPECT_TRUE(shownSyntheticsAreTheModels());
        });
        if (x == steps[0].first)
            s.check([] { saveShot(profileFrame(), "body_dragged_into_another.png"); });
    }
    s.wait(400);
    s.releaseAt(atModel(steps[2].first, steps[2].second), Button::Right);
    s.check([] {
        EXPECT_FALSE(views::viewState().DragBody);
        expectPresented(true);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A wedge 1000 m wide, its base at -1000 m and its apex (vertex 2) 400 m
// below, of density +0.3 against a background of 0, its apex free in Z;
// the data are those of the same wedge of density -0.3.
void writeWedgeOverNegativeData() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Wedge Line", 41, 4000.0f,
                                  {{{1500, -1000}, {2000, -1400}, {2500, -1000}}});
                      model::PolygonModel& m = p.MODEL;
                      m.DENS(1) = -0.3f;
                      calc::CALC(p, 0);
                      for (int i = 1; i <= p.NSTA; ++i)
                          p.DAT(i, 1) = p.SYN(i, 1);
                      m.DENS(1) = 0.3f;
                      m.LZFIX(2) = true;
                      model::forgetSynthetics(p);
                  }});
}

// A body denser than its surroundings pulls upwards at every station, which
// way round its vertices run: no synthetic of the wedge is below 0.
::testing::AssertionResult pullsUpEverywhere() {
    const model::ProfileLine& w = workingProfile();
    for (int i = 1; i <= w.NSTA; ++i)
        if (w.SYN(i, 1) < 0.0f)
            return ::testing::AssertionFailure() << "station " << i << ": " << w.SYN(i, 1)
                                                 << " with the apex at " << workingModel().ZVRT(2);
    return ::testing::AssertionSuccess();
}

// The apex dragged up through the base with AutoCalculate While Moving on,
// then a Single Iteration that carries it the same way: the wedge turned
// over is the same wedge of the same density, and the synthetics presented
// for it (while the button is held, and after the step, misfit included)
// are those Forward gives.
TEST_F(EditingTest, AWedgeTurnedOverIsCalculatedAsTheBodyItIs) {
    writeWedgeOverNegativeData();
    auto step = std::make_shared<model::ProfileLine>();
    Script s;
    clickAside(s);
    forward(s);
    s.moveTo(atModel(2000, -1400)).pressAt(atModel(2000, -1400));
    for (float z : {-1200.0f, -900.0f, -700.0f}) {
        s.moveTo(atModel(2000, z));
        s.check([z] {
            SCOPED_TRACE(z);
            ASSERT_TRUE(views::viewState().DragVertex);
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile())) << "the step calculated";
            EXPECT_TRUE(pullsUpEverywhere());
            EXPECT_TRUE(shownSyntheticsAreTheModels());
        });
    }
    s.check([] { saveShot(profileFrame(), "wedge_turned_over_in_a_drag.png"); });
    s.moveTo(atModel(2000, -1400));
    s.wait(400);
    s.releaseAt(atModel(2000, -1400));
    s.check([] {
        EXPECT_NEAR(workingModel().ZVRT(2), -1400.0f, 30.0f);
        expectPresented(true);
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([step] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        EXPECT_TRUE(pullsUpEverywhere());
        model::COPYPFLINE(*step, w);
    });
    forward(s);
    s.check([step] {
        EXPECT_TRUE(syntheticsAre(syntheticsOf(*step), step->RMSERR)) << "as the step showed them";
        saveShot(profileFrame(), "wedge_after_a_step.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The working profile calculated with its sensors placed by hand `height`
// above the surface under each station.
model::ProfileLine withSensorsAbove(float height) {
    model::ProfileLine set;
    model::COPYPFLINE(set, workingProfile());
    set.IELEV = 4;  // measured from sea level: taken as held
    for (int i = 1; i <= set.NSTA; ++i)
        set.ELEV(i) = set.MODEL.ZTOPO(i) + height;
    calc::CALC(set, 0);
    return set;
}

// Edit > Data Parameters sets the sensors 100 m above the surface, then on
// it again: each time the synthetics of the old sensors are left behind,
// and Forward computes for the sensors as set.
TEST_F(EditingTest, TheSensorHeightSetInDataParametersIsTheOneCalculated) {
    struct Case {
        int button;
        const char* height;  // typed, or none
        int mode;
        float above;
    };
    const Case cases[] = {{IDC_ELEVCONSTANTGRAV, "100", 2, 100.0f},
                          {IDC_ELEVSURFACE, nullptr, 1, 0.0f}};
    constexpr const char* kTitle = "New Profile Parameters";
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    forward(s);
    for (const Case& c : cases) {
        chooseProfileMenu(s, "Edit", "Data Parameters");
        s.check([=] { ASSERT_TRUE(dialogTitled(kTitle)); });
        clickField(s, kTitle, c.button);
        if (c.height) typeInto(s, kTitle, IDC_SENSORHEIGHT, c.height);
        clickField(s, kTitle, win::IDOK);
        s.check([c] {
            SCOPED_TRACE(c.mode);
            ASSERT_FALSE(dialogTitled(kTitle));
            ASSERT_EQ(workingProfile().IELEV, c.mode);
            expectPresented(false);
        });
        forward(s);
        s.check([c] {
            SCOPED_TRACE(c.mode);
            const model::ProfileLine set = withSensorsAbove(c.above);
            EXPECT_TRUE(syntheticsAre(syntheticsOf(set), set.RMSERR));
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Edit > Data Parameters on a profile whose sensor elevations were
// measured (150 to 230 m over the flat ground): another mode tried, OK, and
// the measured one chosen again, OK. The measured elevations are there
// again, the profile as it was saved; and while the other mode holds, the
// calculation places the sensors by it.
TEST_F(EditingTest, MeasuredSensorElevationsOutliveAModeTriedAndTakenBack) {
    struct Case {
        int measured;        // the profile's mode: 3 or 4
        int tried;           // the button of the mode tried
        const char* height;  // typed with it, and 0 typed again on the way back
        float above;         // where the mode tried puts the sensors
    };
    const Case cases[] = {{4, IDC_ELEVSURFACE, nullptr, 0.0f},
                          {3, IDC_ELEVCONSTANTGRAV, "100", 100.0f}};
    static constexpr const char* kTitle = "New Profile Parameters";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        auto saved = std::make_shared<model::ProfileLine>();
        const auto elevationsKept = [saved] {
            const model::ProfileLine& w = workingProfile();
            for (int i = 1; i <= w.NSTA; ++i)
                ASSERT_EQ(w.ELEV(i), saved->ELEV(i)) << "station " << i;
        };
        const auto tryMode = [&](Script& s) {
            chooseProfileMenu(s, "Edit", "Data Parameters");
            s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
            clickField(s, kTitle, c.tried);
            if (c.height) typeInto(s, kTitle, IDC_SENSORHEIGHT, c.height);
            clickField(s, kTitle, win::IDOK);
            s.check([] { ASSERT_FALSE(dialogTitled(kTitle)); });
            s.check(elevationsKept);
        };
        Script s;
        clickAside(s);
        s.check([saved] {
            *saved = workingProfile();
            ASSERT_EQ(saved->ELEV(41), 230.0f);
        });
        tryMode(s);
        chooseProfileMenu(s, "Edit", "Data Parameters");
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        clickField(s, kTitle, c.measured == 4 ? IDC_ELEVSEALEVEL : IDC_ELEVMEASURED);
        if (c.height) typeInto(s, kTitle, IDC_SENSORHEIGHT, "0");
        clickField(s, kTitle, win::IDOK);
        s.check([saved, elevationsKept] {
            ASSERT_FALSE(dialogTitled(kTitle));
            EXPECT_EQ(workingProfile().IELEV, saved->IELEV);
            elevationsKept();
            EXPECT_FALSE(workingProfileChanged()) << "the profile is not as it was saved";
        });
        tryMode(s);
        forward(s);
        s.check([c, elevationsKept] {
            const model::ProfileLine set = withSensorsAbove(c.above);
            EXPECT_TRUE(syntheticsAre(syntheticsOf(set), set.RMSERR));
            elevationsKept();
            // A data point's readout shows its sensor where it was calculated.
            const std::string readout = views::stationReadout(workingProfile(), 21);
            EXPECT_NE(readout.find("Elevation: " + base::shortestReal(c.above) + "\r\n"),
                      std::string::npos)
                << readout;
        });
        exitWithoutSaving(s);
        ASSERT_EQ(runOnAFreshDatabase(
                      std::move(s),
                      [&] {
                          writeProfiles("SITE", {[&](model::ProfileLine& p) {
                                            makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                                            p.IELEV = c.measured;
                                            for (int i = 1; i <= p.NSTA; ++i)
                                                p.ELEV(i) =
                                                    150.0f + 2.0f * static_cast<float>(i - 1);
                                        }});
                      }),
                  0);
        ASSERT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

// Data Parameters: the sensors 100 m above the surface, OK; on the surface,
// OK; 100 m above again, the field showing the height kept, OK (and once
// with 100 typed again). The height the field shows is the one stored and
// calculated.
TEST_F(EditingTest, TheSensorHeightDataParametersShowAtOkIsTheOneStored) {
    constexpr const char* kTitle = "New Profile Parameters";
    for (const char* retyped : {static_cast<const char*>(nullptr), "100"}) {
        SCOPED_TRACE(retyped ? "typed again" : "as shown");
        Script s;
        clickAside(s);
        const std::pair<int, const char*> steps[] = {{IDC_ELEVCONSTANTGRAV, "100"},
                                                     {IDC_ELEVSURFACE, nullptr},
                                                     {IDC_ELEVCONSTANTGRAV, retyped}};
        for (const auto& [button, typed] : steps) {
            chooseProfileMenu(s, "Edit", "Data Parameters");
            s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
            clickField(s, kTitle, button);
            if (typed) typeInto(s, kTitle, IDC_SENSORHEIGHT, typed);
            clickField(s, kTitle, win::IDOK);
            s.check([] { ASSERT_FALSE(dialogTitled(kTitle)); });
        }
        chooseProfileMenu(s, "Edit", "Data Parameters");
        s.check([] {
            ASSERT_TRUE(dialogTitled(kTitle));
            EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_SENSORHEIGHT)), "100.00");
            EXPECT_EQ(workingProfile().IELEV, 2);
            EXPECT_EQ(workingProfile().SENSHT, 100.0f);
        });
        clickField(s, kTitle, win::IDCANCEL);
        forward(s);
        s.check([] {
            const model::ProfileLine set = withSensorsAbove(100.0f);
            EXPECT_TRUE(syntheticsAre(syntheticsOf(set), set.RMSERR));
        });
        exitWithoutSaving(s);
        ASSERT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

// Data Parameters sets each sensor mode in turn on the ridge profile (its
// elevations on the surface), Forward, Save. The file says the synthetics
// are current exactly when they open so, and it reads back whole: with the
// sensors 2 m above the stations' elevations the file cannot say which
// sensors they were calculated for, so it keeps them as not calculated.
TEST_F(EditingTest, EverySensorModeSavedAfterForwardReadsBackWhole) {
    struct Case {
        int button;
        const char* height;  // typed, or none
        int mode;
        bool keptCurrent;  // the synthetics open as current
    };
    const Case cases[] = {{IDC_ELEVSURFACE, nullptr, 1, true},
                          {IDC_ELEVCONSTANTGRAV, "2", 2, false},
                          {IDC_ELEVMEASURED, nullptr, 3, true},
                          {IDC_ELEVSEALEVEL, nullptr, 4, true}};
    constexpr const char* kTitle = "New Profile Parameters";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path file = dir_ / "SITE.TQM";
        Script s;
        clickAside(s);
        chooseProfileMenu(s, "Edit", "Data Parameters");
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        clickField(s, kTitle, c.button);
        if (c.height) typeInto(s, kTitle, IDC_SENSORHEIGHT, c.height);
        clickField(s, kTitle, win::IDOK);
        s.check([c] {
            ASSERT_FALSE(dialogTitled(kTitle));
            ASSERT_EQ(workingProfile().IELEV, c.mode);
        });
        forward(s);
        chooseProfileMenu(s, "File", "Save");
        chooseMenu(s, "File", "Save");
        s.check([file] {
            ASSERT_FALSE(databaseChanged());
            EXPECT_TRUE(readsBackWhole(file));
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(runOnAFreshDatabase(std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u) << "steps left unplayed";

        resetAll();
        Script next;
        clickAside(next);
        next.check([c] {
            EXPECT_EQ(workingProfile().IELEV, c.mode);
            expectPresented(c.keptCurrent);
        });
        chooseMenu(next, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(next)), 0);
        ASSERT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

// A database whose profile says its sensors stand 100 m above the surface
// while its stations' elevations are on it, the synthetics calculated for
// those and marked valid: they are not the calculation's for the sensors
// the profile says, so the file opens with none presented, and Forward
// gives those of the sensors 100 m up.
TEST_F(EditingTest, AFileWhoseSensorsStandElsewhereThanItsModeSaysOpensWithoutCurrentSynthetics) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      calc::CALC(p, 0);
                      p.IELEV = 2;
                      p.SENSHT = 100.0f;
                      model::recordSynthetics(p);
                  }});
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(workingProfile().ELEV(21), 0.0f) << "the file's elevations as saved";
        expectPresented(false);
    });
    forward(s);
    s.check([] {
        const model::ProfileLine set = withSensorsAbove(100.0f);
        EXPECT_TRUE(syntheticsAre(syntheticsOf(set), set.RMSERR));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The synthetics of a profile with one body of the given density, taken
// against the background.
std::vector<float> syntheticsOfBodyAlone(const BodyOutline& body, float density) {
    model::ProfileLine alone;
    makeProfile(alone, "Block Line", 41, 4000.0f, {body});
    alone.MODEL.DENS(1) = density;
    calc::CALC(alone, 0);
    return syntheticsOf(alone);
}

// A database saved by an older program: a small body of density 0.2 lies
// inside a block of 0.1, but the file says it lies in none, and its
// synthetics, marked valid, were calculated so (the small body taken
// against the background). The calculation takes the nesting from the
// vertices, so those synthetics are not its own: the file opens with none
// presented and the nesting as the vertices give it, and Forward gives the
// model's.
TEST_F(EditingTest, AFileWhoseNestingDisagreesWithItsVerticesOpensWithoutCurrentSynthetics) {
    const BodyOutline block = box(1000, -1400, 3000, -200), small = box(2300, -700, 2600, -400);
    writeProfiles("SITE", {[&](model::ProfileLine& p) {
                      makeProfile(p, "Block Line", 41, 4000.0f, {block, small});
                      model::PolygonModel& m = p.MODEL;
                      ASSERT_EQ(m.INCLBD(2), 1);
                      m.ILEVL(2) = 1;
                      m.INCLBD(2) = 0;
                      const std::vector<float> outer = syntheticsOfBodyAlone(block, m.DENS(1));
                      const std::vector<float> inner = syntheticsOfBodyAlone(small, m.DENS(2));
                      for (int i = 1; i <= p.NSTA; ++i) {
                          const auto at = static_cast<std::size_t>(i - 1);
                          p.SYN(i, 1) = outer[at] + inner[at];
                      }
                      calc::CALC_ER(p);
                      model::recordSynthetics(p);
                  }});
    Script s;
    clickAside(s);
    s.check([] {
        expectPresented(false);
        EXPECT_EQ(workingModel().INCLBD(2), 1) << "the nesting as the vertices give it";
        EXPECT_EQ(workingModel().ILEVL(2), 2);
        // The colour fill shows the small body's density where it lies.
        ASSERT_TRUE(files::viewSettings().LCOLFILL);
        EXPECT_NE(sectionColour(2450, -550), sectionColour(1200, -1200));
        saveShot(profileFrame(), "nesting_mended_on_opening.png");
    });
    forward(s);
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A layer's first vertex dragged with both automatic calculations off, its
// far closing vertex following it though nothing is calculated; then a
// Single Iteration whose only free vertex belongs to a body of the
// background's density, which improves nothing. The model it leaves is the
// one it calculated: the closing vertex stays with the layer's end, and the
// synthetics saved as valid open as current.
TEST_F(EditingTest, AStepThatImprovesNothingLeavesTheModelItCalculated) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(
                          p, "Ridge Line", 41, 4000.0f,
                          twoBodiesOverALayer({{500, -1100}, {2000, -1300}, {3500, -1100}}));
                      p.MODEL.LAYER(3) = true;
                      p.MODEL.DENS(1) = p.MODEL.DBKG;
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
    Script s;
    clickAside(s);
    switchAutoCalculationOff(s);
    dragVertex(s, {500, -1100}, {{500, -1180}, {500, -1250}});
    popupItem(s, atVertex(1), "Free Z Movement");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_TRUE(m.LZFIX(1));
        ASSERT_EQ(m.IV2(3), 15);
        ASSERT_EQ(m.ZVRT(15), m.ZVRT(9)) << "the drag left the extension behind";
        ASSERT_NEAR(m.ZVRT(9), -1250.0f, 30.0f);
    });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.ZVRT(15), m.ZVRT(9));
        expectPresented(true);
    });
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    model::ProfileDatabase db;
    util::AxisRecord axis{};
    readSavedDatabase("SITE.TQM", db, axis);
    EXPECT_TRUE(model::syntheticsCurrent(db.profile(1)));
}

}  // namespace
}  // namespace shell::test
