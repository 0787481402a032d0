// What a digitised outline keeps when it is finished: a snapped point is a
// free point of its own unless the lock was chosen, a locked point follows
// the leader at the top of its lock (never a follower), and a layer whose
// closing edges cross its own top line is refused. An edge across the
// ground is refused as one across a body is, Finish keeps only an
// outline that passes the model check, and Cancel on the new body's
// property keeps the points digitised.

#include <cmath>
#include <functional>

#include "editing_test_support.h"
#include "shell/digitising.h"
#include "model/model_check.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"

namespace shell::test {
namespace {

using win::robot::Button;

void clickPoint(Script& s, float x, float z) {
    s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
}

// Finish, and the property typed into the question that follows.
void finishWithProperty(Script& s) {
    chooseOption(s, IDC_FINISH);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.35").key(win::VK_RETURN);
}

// No vertex of the model follows a vertex that follows another.
void expectNoChain(const model::PolygonModel& m) {
    for (int v = 1; v <= m.vertexCount(); ++v)
        EXPECT_EQ(m.IPOINT(m.IPOINT(v)), m.IPOINT(v)) << "vertex " << v;
}

// Cancel on the property asked at Finish, by Escape or by its button, takes
// back the Finish, not the outline: the points stay, the insertion dialog is
// back, digitising goes on from them, and a Finish answered makes the body
// of those points.
TEST_F(EditingTest, CancelOnTheNewBodysPropertyKeepsItsPoints) {
    const std::function<void(Script&)> giveUps[] = {
        [](Script& s) { s.key(win::VK_ESCAPE); },
        [](Script& s) {
            s.clickOn([] {
                return win::GetDlgItem(dialogTitled("Get Floating Point Number"), win::IDCANCEL);
            });
        },
    };
    const std::pair<float, float> points[] = {
        {1750, -400}, {1750, -1000}, {2250, -1000}, {2250, -400}};
    for (const auto& giveUp : giveUps) {
        resetAll();
        writeRidgeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        popupItem(s, atModel(2000, -1100), "New Body");
        for (int k = 0; k < 3; ++k)
            clickPoint(s, points[k].first, points[k].second);
        chooseOption(s, IDC_FINISH);
        s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
        giveUp(s);
        s.check([] {
            EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
            EXPECT_TRUE(mainLoop().DigitisingBody);
            EXPECT_EQ(model::newBodyBuffer().n, 3);
            EXPECT_EQ(workingModel().NBOD, 2);
            ASSERT_TRUE(insertionDialog() && win::IsWindowVisible(insertionDialog()));
        });
        clickPoint(s, points[3].first, points[3].second);
        finishWithProperty(s);
        s.check([points, played] {
            EXPECT_FALSE(mainLoop().DigitisingBody);
            EXPECT_FALSE(insertionDialog());
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.NBOD, 3);
            ASSERT_EQ(m.IV2(3) - m.IV1(3) + 1, 4);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(m.XVRT(m.IV1(3) + k), points[k].first, 5.0f) << k;
                EXPECT_NEAR(m.ZVRT(m.IV1(3) + k), points[k].second, 5.0f) << k;
            }
            EXPECT_FLOAT_EQ(m.DENS(3), 0.35f);
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// The density asked for at Finish takes what every editor of a body's
// property takes: beyond 1E+10 either way it is refused, saying what it may
// be, and asked again (a body saved with it would not read back); the end
// of the range is taken.
TEST_F(EditingTest, TheDensityAskedAtFinishTakesThePropertysRange) {
    constexpr const char* kQuestion = "Get Floating Point Number";
    const std::pair<float, float> points[] = {{1750, -400}, {1750, -1000}, {2250, -1000}};
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    for (const auto& [x, z] : points)
        clickPoint(s, x, z);
    chooseOption(s, IDC_FINISH);
    for (const char* beyond : {"2E10", "-2E10"}) {
        s.check([] { ASSERT_TRUE(dialogTitled(kQuestion)); });
        s.chord({win::VK_CONTROL, 'A'}).text(beyond);
        s.answerMessageBox(win::IDOK);
        s.key(win::VK_RETURN);
        s.check([beyond, played] {
            SCOPED_TRACE(beyond);
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      std::string("Please enter a number from -1E+10 to 1E+10 instead of ") +
                          (beyond[0] == '-' ? "-" : "") + "2E+10");
            EXPECT_TRUE(dialogTitled(kQuestion));
            EXPECT_EQ(workingModel().NBOD, 2);
            ++*played;
        });
    }
    s.chord({win::VK_CONTROL, 'A'}).text("1E10").key(win::VK_RETURN);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kQuestion));
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_EQ(m.DENS(3), 1.0E10f);
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
}

// Snap and Lock, then Snap: the choice last made holds for the next click.
// (1600, -200) is vertex 3 of the first body; the new point would be
// vertex 9 of the model.
TEST_F(EditingTest, SnapToNearestAfterSnapAndLockSnapsAFreePoint) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    chooseOption(s, IDC_SNAP);
    clickPoint(s, 1610, -190);
    s.check([] {
        EXPECT_EQ(files::sessionState().SnapChoice, 2);
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 1);
        EXPECT_EQ(b.X[0], 1600.0f);
        EXPECT_EQ(b.Z[0], -200.0f);
        EXPECT_EQ(b.leader[0], 9);
    });
    clickPoint(s, 2000, -250);
    clickPoint(s, 1900, -600);
    finishWithProperty(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        for (int v = 1; v <= m.vertexCount(); ++v)
            EXPECT_EQ(m.IPOINT(v), v) << "vertex " << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// New corners set free in X, one snapped and locked onto the first body's
// corner: that one follows its leader and is not free itself, so Single
// Iteration fits the new body without a word about locks. It once kept
// the free flag beside its lock.
TEST_F(EditingTest, ASnappedAndLockedCornerOfANewBodyIsNotFreeBesideItsLock) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    chooseOption(s, IDC_FREEX);
    clickPoint(s, 1610, -190);
    clickPoint(s, 2000, -250);
    clickPoint(s, 1900, -600);
    finishWithProperty(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        ASSERT_EQ(m.IPOINT(9), 3);
        EXPECT_FALSE(m.LXFIX(9) || m.LZFIX(9));
        EXPECT_TRUE(m.LXFIX(10) && m.LXFIX(11));
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([played] {
        for (const auto& box : win::testing::messageBoxes())
            EXPECT_EQ(box.text.find("MUST NOT BE FREE"), std::string::npos) << box.text;
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A point snapped and locked to vertex 3; a box then locks vertices 2 and
// 3 together (2 leads). The finished corner follows vertex 2 and moves
// with it.
TEST_F(EditingTest, APointLockedToAVertexABoxLockedFollowsTheBoxLeader) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(2000, -1100), "New Body");
    chooseOption(s, IDC_SNAPLOCK);
    clickPoint(s, 1610, -190);
    clickPoint(s, 2000, -250);
    clickPoint(s, 1900, -600);
    s.check([] {
        ASSERT_EQ(model::newBodyBuffer().n, 3);
        ASSERT_EQ(model::newBodyBuffer().leader[0], 3);
    });
    s.moveTo(atModel(950, -300)).pressAt(atModel(950, -300), Button::Right);
    s.wait(250);
    s.moveTo(atModel(1300, -200)).moveTo(atModel(1650, -120));
    s.releaseAt(atModel(1650, -120), Button::Right);
    s.clickMenuItem("Lock Vertices Together");
    s.check([] {
        ASSERT_EQ(workingModel().IPOINT(3), 2);
        ASSERT_TRUE(mainLoop().DigitisingBody);
    });
    finishWithProperty(s);
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        ASSERT_EQ(m.IV1(3), 9);
        EXPECT_EQ(m.IPOINT(9), 2);
        EXPECT_EQ(m.IPOINT(10), 10);
        EXPECT_EQ(m.IPOINT(11), 11);
        expectNoChain(m);
        saveShot(profileFrame(), "digitised_point_follows_box_leader.png");
    });
    // The leader dragged up by 50 m takes the new corner along.
    s.moveTo(atModel(1000, -200)).pressAt(atModel(1000, -200));
    s.moveTo(atModel(1000, -180)).moveTo(atModel(1000, -150));
    s.wait(400);
    s.releaseAt(atModel(1000, -150));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_GT(m.ZVRT(2), -200.0f);
        EXPECT_EQ(m.ZVRT(9), m.ZVRT(2));
        EXPECT_EQ(m.ZVRT(3), m.ZVRT(2));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A top line that runs down to the right and comes back under itself: the
// right closing edge, level with the last point, crosses its first edge.
// Folded the other way, the left closing edge, level with the first point,
// crosses its last edge.
struct FoldedLayer {
    const char* what;
    std::vector<std::pair<float, float>> points;
    const char* message;
};

TEST_F(EditingTest, FinishRefusesALayerWhoseClosingEdgeCrossesItsTopLine) {
    const FoldedLayer cases[] = {
        {"folded back to the left",
         {{1700, -50}, {2300, -150}, {1800, -100}},
         "Closing layer creates illegal edge on right"},
        {"folded back to the right",
         {{2300, -100}, {1700, -150}, {2200, -50}},
         "Closing layer creates illegal edge on left"},
    };
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    for (const FoldedLayer& c : cases) {
        popupItem(s, atModel(2000, -1100), "New Layer");
        for (auto [x, z] : c.points)
            s.clickAt(atModel(x, z));
        s.check([] { ASSERT_EQ(model::newBodyBuffer().n, 3); });
        s.answerMessageBox(win::IDOK);
        chooseOption(s, IDC_FINISH);
        s.check([c] {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text, c.message);
            EXPECT_TRUE(mainLoop().DigitisingBody);
            EXPECT_EQ(model::newBodyBuffer().n, 3);
            EXPECT_EQ(workingModel().NBOD, 2);
        });
        chooseOption(s, win::IDCANCEL);
        s.check([] { EXPECT_FALSE(mainLoop().DigitisingBody); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The second of two clicks 100 m down on either side of the dip: the edge
// runs above the ground in the dip.
struct EdgeAcrossTheDip {
    const char* what;
    int rule;  // the insertion dialog's option for an illegal vertex
    const char* hint;
    int kept;  // points in the outline afterwards
};

TEST_F(EditingTest, AnEdgeAcrossTheGroundIsRefusedOrShortenedAsOneAcrossABody) {
    const EdgeAcrossTheDip cases[] = {
        {"refused", IDC_SKIPILLEGAL, "New vertex causes an illegal model", 1},
        {"shortened", IDC_SHORTENEDGE, "New edge shortened to avoid illegal model", 2},
    };
    writeDippingRidge(twoBodies());
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const EdgeAcrossTheDip& c : cases) {
        popupItem(s, atModel(2000, -1100), "New Body");
        chooseOption(s, c.rule);
        clickPoint(s, 1850, -100);
        clickPoint(s, 2150, -100);
        s.check([c, played] {
            SCOPED_TRACE(c.what);
            const model::NewBodyBuffer& b = model::newBodyBuffer();
            ASSERT_EQ(b.n, c.kept);
            win::HWND d = insertionDialog();
            ASSERT_TRUE(d);
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_INSERTIONHINT)), c.hint);
            // Shortened, the edge ends short of the dip's side, which
            // passes 100 m down at 1933.3 m.
            if (b.n == 2) {
                EXPECT_LT(b.X[1], 1933.4f);
                saveShot(profileFrame(), "digitised_edge_shortened_at_the_ground.png");
            }
            ++*played;
        });
        chooseOption(s, win::IDCANCEL);
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Edges from (500, -500) into the first body of the ridge (metres), which
// the rule "shorten" pulls back: each one is shortened, never dropped, and
// its new point ends at the body's left side at 1000 m, within the few
// steps of single precision that the model check counts as on that side.
TEST_F(EditingTest, AnEdgeIntoABodyInMetresIsShortenedToItsSide) {
    const std::pair<float, float> ends[] = {
        {1300, -450}, {1450, -520}, {1200, -610}, {1550, -330}, {1900, -700}};
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const auto& [x, z] : ends) {
        popupItem(s, atModel(2000, -1100), "New Body");
        chooseOption(s, IDC_SHORTENEDGE);
        clickPoint(s, 500, -500);
        clickPoint(s, x, z);
        s.check([x, played] {
            SCOPED_TRACE(x);
            const model::NewBodyBuffer& b = model::newBodyBuffer();
            ASSERT_EQ(b.n, 2);
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(insertionDialog(), IDC_INSERTIONHINT)),
                      "New edge shortened to avoid illegal model");
            EXPECT_NEAR(b.X[1], 1000.0f, 8 * (std::nextafter(1000.0f, 2000.0f) - 1000.0f));
            ++*played;
        });
        chooseOption(s, win::IDCANCEL);
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

// An outline whose every new edge was legal when it was made, refused at
// Finish: by its closing edge across the dip, or by the model check (a
// body snapped to two corners of the first body, half inside it).
struct RefusedOutline {
    const char* what;
    bool layer;
    int snap;  // the insertion dialog's snap option
    std::vector<std::pair<float, float>> points;
    const char* message;  // the message box, or nullptr for the model check's finding
};

TEST_F(EditingTest, FinishRefusesAnOutlineAcrossTheGroundOrFailingTheModelCheck) {
    const RefusedOutline cases[] = {
        {"body closed across the dip",
         false,
         IDC_NOSNAP,
         {{2150, -100}, {2000, -600}, {1850, -100}},
         "Closing body creates illegal edge"},
        {"layer running off across the dip",
         true,
         IDC_NOSNAP,
         {{1850, -100}},
         "Closing layer creates illegal edge on right"},
        {"body half inside another",
         false,
         IDC_SNAP,
         {{1300, -500}, {1610, -190}, {1900, -500}, {1610, -810}},
         nullptr},
    };
    writeDippingRidge(twoBodies());
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const RefusedOutline& c : cases) {
        popupItem(s, atModel(2000, -1100), c.layer ? "New Layer" : "New Body");
        chooseOption(s, c.snap);
        for (auto [x, z] : c.points)
            clickPoint(s, x, z);
        s.check([c] { ASSERT_EQ(model::newBodyBuffer().n, std::ssize(c.points)) << c.what; });
        if (c.message) s.answerMessageBox(win::IDOK);
        chooseOption(s, IDC_FINISH);
        if (!c.message) {
            s.check([] {
                win::HWND d = dialogTitled("Bad Vertices");
                ASSERT_TRUE(d && win::IsWindowVisible(d));
                EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CHECKBODY)), "3");
                EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_OTHERBODY)), "1");
                // The body the finding names 3 is the outline, as Finish
                // checked it: the working model's next body.
                const model::PolygonModel trial = modelWithOutline();
                ASSERT_EQ(trial.NBOD, 3);
                const model::NewBodyBuffer& b = model::newBodyBuffer();
                ASSERT_EQ(trial.IV2(3) - trial.IV1(3) + 1, b.n);
                for (int k = 0; k < b.n; ++k) {
                    EXPECT_EQ(trial.XVRT(trial.IV1(3) + k), b.X[static_cast<std::size_t>(k)]) << k;
                    EXPECT_EQ(trial.ZVRT(trial.IV1(3) + k), b.Z[static_cast<std::size_t>(k)]) << k;
                }
                saveShot(d, "finish_refused_by_the_model_check.png");
            });
            s.clickOn([] { return win::GetDlgItem(dialogTitled("Bad Vertices"), win::IDOK); });
        }
        s.check([c, played] {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
            if (c.message) {
                ASSERT_TRUE(win::testing::lastMessageBox());
                EXPECT_EQ(win::testing::lastMessageBox()->text, c.message);
            } else {
                EXPECT_FALSE(win::IsWindowVisible(dialogTitled("Bad Vertices")));
            }
            EXPECT_TRUE(mainLoop().DigitisingBody);
            EXPECT_EQ(model::newBodyBuffer().n, std::ssize(c.points));
            EXPECT_EQ(workingModel().NBOD, 2);
            EXPECT_FALSE(model::LBADMODEL(workingModel()));
            ++*played;
        });
        chooseOption(s, win::IDCANCEL);
        s.check([] {
            EXPECT_FALSE(mainLoop().DigitisingBody);
            EXPECT_EQ(workingModel().NBOD, 2);
            EXPECT_EQ(modelWithOutline().NBOD, 2) << "no outline once cancelled";
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
}

// Layers lie over one another: a new layer above the ridge's layer, whose
// top line then lies inside it, or below it, passes the model check.
TEST_F(EditingTest, FinishKeepsANewLayerAboveOrBelowAnother) {
    const std::pair<float, float> depths[] = {{-900, -950}, {-1400, -1450}};
    writeRidgeWithLayer("SITE");
    Script s;
    clickAside(s);
    for (const auto& [left, right] : depths) {
        popupItem(s, atModel(2000, 150), "New Layer");
        chooseOption(s, IDC_NOSNAP);
        clickPoint(s, 500, left);
        clickPoint(s, 3500, right);
        finishWithProperty(s);
        s.check([left] {
            SCOPED_TRACE(left);
            const model::PolygonModel& m = workingModel();
            ASSERT_TRUE(m.LAYER(m.NBOD));
            EXPECT_NEAR(m.ZVRT(m.IV1(m.NBOD)), left, 10.0f);
            EXPECT_FALSE(mainLoop().DigitisingBody);
            EXPECT_FALSE(model::LBADMODEL(m));
        });
    }
    s.check([] { EXPECT_EQ(workingModel().NBOD, 5); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The property offered at Finish is the last one given to a new body of the
// same kind: a density typed on a gravity profile was offered as the
// susceptibility of a body digitised next on a magnetic one, where Enter
// took it. A kind not given yet offers what a new body starts with, 0.
TEST_F(EditingTest, FinishOffersTheLastPropertyOfTheSameKind) {
    constexpr const char* kQuestion = "Get Floating Point Number";
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "Magnetic Ridge", 41, 4000.0f, twoBodies());
                               p.DTYPE.assign("Magnetics Total Fld");
                               p.DUNIT[0].assign("nT");
                               for (int k = 1; k <= p.NSTA; ++k) p.NORT(k) -= 1500.0f;
                           }});
    const auto select = [](Script& s, int profile) {
        s.check([profile] {
            shellSession().MapHitProfile = profile;
            postCommand(mainWindow(), CMD_SELECTPROFILE);
        });
    };
    struct Step {
        int profile;
        float offered;
        const char* typed;
    };
    const Step steps[] = {{1, 0.0f, "2.9"}, {2, 0.0f, "0.004"}, {1, 2.9f, "2.9"}, {2, 0.004f, "0"}};
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const Step& st : steps) {
        select(s, st.profile);
        popupItem(s, atModel(2000, -1100), "New Body");
        for (const auto& [x, z] : {std::pair{1750.0f, -400.0f}, {1750.0f, -1000.0f},
                                   {2250.0f, -1000.0f}})
            clickPoint(s, x, z);
        chooseOption(s, IDC_FINISH);
        s.check([st, played] {
            ASSERT_EQ(currentProfile(), st.profile);
            ASSERT_TRUE(dialogTitled(kQuestion));
            EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(
                                win::GetDlgItem(dialogTitled(kQuestion), IDC_NUMBERVALUE))),
                            st.offered)
                << "profile " << st.profile << ", step " << *played;
            ++*played;
        });
        s.chord({win::VK_CONTROL, 'A'}).text(st.typed).key(win::VK_RETURN);
        s.check([] { ASSERT_FALSE(dialogTitled(kQuestion)); });
        // Stored with the profile, so that selecting the other one asks nothing.
        chooseProfileMenu(s, "File", "Save");
    }
    // The database holds the bodies stored: its own question is answered No.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

}  // namespace
}  // namespace shell::test
