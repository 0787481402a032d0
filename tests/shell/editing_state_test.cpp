// What editing leaves behind: click modes that must end with the profile or
// the window they wait in, the bad-model flag and the abort latch that must
// follow what is there now, refused edits that leave the model as it was,
// numbers of bodies that are gone, the start with a second argument, what a
// right click may and may not change, and the model clipboard.

#include "editing_test_support.h"
#include "model/model_check.h"
#include "shell/event_loop.h"

namespace shell::test {
namespace {

using win::robot::Button;

// North Line with the two standard bodies (eight vertices), South Line with
// one body of four.
void writeEightAndFour() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 4000.0f, twoBodies());
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4000.0f,
                                           {box(1000, -800, 1600, -200)});
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           }});
}

bool enabledWindow(win::HWND w) {
    return w && win::robot::stateOf(w).enabled;
}

bool anyClickModeDialog() {
    for (const char* title : {"Select Leader", "Select Followers", "Select Pairs to Lock",
                              "Vertex Insertion Parameters", "Click on second vertex to split"}) {
        win::HWND d = dialogTitled(title);
        if (d && win::robot::stateOf(d).visible) return true;
    }
    return false;
}

// One click mode as the user starts it: the steps, and what shows it runs.
struct ClickMode {
    const char* name;
    std::function<void(Script&)> start;
    std::function<bool()> running;
    bool holdsButton;  // the mode is a drag: the button is let go after the window closed
};

std::vector<ClickMode> clickModes() {
    const auto modeOn = [] { return clickModeRunning(); };
    return {
        {"pairs",
         [](Script& s) {
             popupItem(s, atModel(1000, -800), "Lock Pairs of Vertices Together");
             // Vertex 8 picked as follower; the rubber line follows the cursor.
             s.moveTo(atModel(3000, -900)).clickAt(atModel(3000, -900));
             s.moveTo(atModel(2500, -850)).moveTo(atModel(2000, -820));
         },
         [] { return mainLoop().PairLockMode && shellSession().RubberLineShown; }, false},
        {"leader for one vertex",
         [](Script& s) { popupItem(s, atModel(3000, -300), "Lock This Vertex To Another"); },
         modeOn, false},
        {"followers for one leader",
         [](Script& s) {
             popupItem(s, atModel(1600, -200), "Lock Other Vertices To This Vertex");
         },
         modeOn, false},
        {"digitising",
         [](Script& s) {
             popupItem(s, atModel(2000, -1100), "New Body");
             s.clickAt(atModel(1800, -1000));
         },
         [] { return mainLoop().DigitisingBody && model::newBodyBuffer().n == 1; }, false},
        {"splitting",
         [](Script& s) {
             popupItem(s, atModel(1000, -800), "Split Body");
             s.moveTo(atModel(1200, -600)).moveTo(atModel(1300, -500));
         },
         [] { return shellSession().SplitBodyMode && shellSession().RubberLineShown; }, false},
        {"pivot",
         [](Script& s) {
             popupItem(s, atModel(1300, -500), "Set Pivot Location");
             chooseProfileMenu(s, "File", "Save");
             s.moveTo(atModel(1300, -500)).pressAt(atModel(1300, -500));
             s.moveTo(atModel(1350, -550)).moveTo(atModel(1400, -600));
         },
         [] { return views::viewState().DragPivot; }, true},
    };
}

// Every click mode is refused a change of profile while it waits, and ends
// with the profile window: after the window opens again no mode, rubber
// line, dialog or vertex number of it is left, and the mouse works as ever.
TEST_F(EditingTest, NoClickModeOutlivesTheProfileWindowItWaitsIn) {
    writeEightAndFour();
    Script s;
    clickAside(s);
    for (const ClickMode& mode : clickModes()) {
        mode.start(s);
        s.check([mode] {
            SCOPED_TRACE(mode.name);
            ASSERT_TRUE(mode.running());
            if (clickModeRunning()) {
                // No other profile or model can be chosen while it waits.
                EXPECT_FALSE(enabledWindow(profileList()));
                EXPECT_EQ(menuState(0, CMD_FILE, 1), 0);
                EXPECT_EQ(menuState(profileWindow(), CMD_FILE, 1), 0);
            }
            win::PostMessageA(profileFrame(), win::WM_CLOSE, 0, 0);
        });
        s.check([mode] {
            SCOPED_TRACE(mode.name);
            EXPECT_FALSE(profileWindowOpen());
            EXPECT_FALSE(clickModeRunning());
            EXPECT_FALSE(anyClickModeDialog());
            EXPECT_EQ(shellSession().ActiveLockDialog, 0);
            EXPECT_EQ(menuState(0, CMD_FILE, 1), 1);
            EXPECT_TRUE(enabledWindow(profileList()));
        });
        if (mode.holdsButton) s.releaseAt([] { return win::robot::centreOf(mainWindow()); });
        // The profile opens again from the list.
        s.clickOn(profileList);
        s.key(win::VK_DOWN).key(win::VK_RETURN);
        s.check([] { ASSERT_TRUE(profileWindowOpen()); });
        clickAside(s);
        s.moveTo(atModel(2000, -820)).moveTo(atModel(2400, -300));
        s.check([mode] {
            SCOPED_TRACE(mode.name);
            EXPECT_EQ(workingProfile().PNAME, std::string_view("North Line"));
            EXPECT_FALSE(shellSession().RubberLineShown);
            EXPECT_FALSE(editState().PairRubberLine);
            EXPECT_FALSE(views::viewState().DragPivot);
            EXPECT_EQ(model::newBodyBuffer().n, 0);
            // The hover read-out follows the cursor: vertex 6 is under it.
            EXPECT_EQ(pointerState().model.HitVertex, 6);
        });
        // A click on a vertex only shows it: no lock, split or point is made.
        s.answerMessageBox(win::IDOK);
        s.clickAt(atModel(2400, -300));
        s.check([mode] {
            SCOPED_TRACE(mode.name);
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text.rfind("Body: ", 0), 0u);
            win::testing::resetMessageBoxes();
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.NBOD, 2);
            for (int v = 1; v <= m.vertexCount(); ++v)
                EXPECT_EQ(m.IPOINT(v), v);
            EXPECT_EQ(model::newBodyBuffer().n, 0);
            EXPECT_FALSE(workingProfileChanged());
            expectSameAsFreshRedraw();
        });
    }
    // The pivot was stored into its slot: the database asks to be saved.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A click on an edge in a click mode puts a vertex into it: the follower
// picked before still names the same vertex, one number higher.
TEST_F(EditingTest, AVertexPutIntoAnEdgeKeepsThePickedFollower) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(1000, -800), "Lock Pairs of Vertices Together");
    s.moveTo(atModel(3000, -900)).clickAt(atModel(3000, -900));
    s.check([] { ASSERT_EQ(editState().PairFollower, 8); });
    s.moveTo(atModel(1000, -500)).clickAt(atModel(1000, -500));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.vertexCount(), 9);
        EXPECT_NEAR(m.ZVRT(2), -500.0f, 20.0f);
        EXPECT_EQ(editState().PairFollower, 9);
    });
    s.moveTo(atModel(1600, -200)).clickAt(atModel(1600, -200));
    s.check([] {
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.IPOINT(9), 4);  // (3000, -900) follows (1600, -200)
        EXPECT_EQ(m.IPOINT(8), 8);
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Select Pairs to Lock"), IDC_PAIRSCLOSE); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A click while digitising is a point of the outline, wherever it falls:
// on a label it neither edits the label's text nor says why it cannot, also
// when the press was held past the hold time with a tremor.
TEST_F(EditingTest, AClickOnALabelWhileDigitisingIsAPointOfTheOutline) {
    struct Gesture {
        const char* what;
        std::function<void(Script&, const win::robot::Target&)> play;
    };
    const Gesture gestures[] = {
        {"a click", [](Script& s, const win::robot::Target& at) { s.moveTo(at).clickAt(at); }},
        {"a press held a moment",
         [](Script& s, const win::robot::Target& at) {
             const win::robot::Target beside = [at] {
                 win::POINT p = at();
                 p.x += 3;
                 return p;
             };
             s.moveTo(at).pressAt(at);
             s.wait(kHoldTime + 20);
             s.moveTo(beside);
             // A tremor within the drag distance takes up no label.
             s.check([] { ASSERT_FALSE(pointerState().DragLabel); });
             s.releaseAt(beside);
         }},
    };
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    popupItem(s, atModel(1750, -400), "Label Background");
    const win::robot::Target label = [] {
        const model::LabelSet& l = workingProfile().LABELS;
        return atModel(l.XCLAB[0], l.YCLAB[0])();
    };
    popupItem(s, atModel(2000, -1100), "New Body");
    s.check([] {
        ASSERT_EQ(workingProfile().LABELS.NLAB, 1);
        ASSERT_TRUE(mainLoop().DigitisingBody);
        win::testing::resetMessageBoxes();
    });
    for (const Gesture& g : gestures) {
        g.play(s, label);
        s.check([g, played] {
            SCOPED_TRACE(g.what);
            EXPECT_FALSE(dialogTitled("Get Character String"));
            EXPECT_FALSE(dialogTitled("Varendal Library Message"));
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            // The first puts the point; the others, on the point it put, add none.
            ++*played;
            EXPECT_EQ(model::newBodyBuffer().n, 1);
            EXPECT_TRUE(mainLoop().DigitisingBody);
        });
    }
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), win::IDCANCEL); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, std::ssize(gestures));
}

// Finish pressed a click too early is a slip: the message says how many
// points the outline needs, the points clicked stay (drawn, as a redraw
// draws them) and digitising goes on from them to a finished outline.
TEST_F(EditingTest, FinishWithTooFewPointsKeepsThemAndDigitisingGoesOn) {
    struct Case {
        const char* item;
        std::vector<std::pair<float, float>> early, more;
        const char* message;
    };
    const Case cases[] = {
        {"New Body", {{1750, -400}, {1750, -1000}}, {{2250, -1000}}, "Bodies need at least 3 vertices!"},
        {"New Layer", {}, {{1800, -1050}}, "Layers need at least 1 vertex!"}};
    auto played = std::make_shared<int>(0);
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    for (const Case& c : cases) {
        s.check([] { win::testing::resetMessageBoxes(); });
        popupItem(s, atModel(2000, -1100), c.item);
        for (auto [x, z] : c.early)
            s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
        s.answerMessageBox(win::IDOK);
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
        s.check([c, played] {
            SCOPED_TRACE(c.item);
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text, c.message);
            EXPECT_TRUE(mainLoop().DigitisingBody);
            const model::NewBodyBuffer& b = model::newBodyBuffer();
            ASSERT_EQ(b.n, std::ssize(c.early));
            for (std::size_t i = 0; i < c.early.size(); ++i) {
                EXPECT_NEAR(b.X[i], c.early[i].first, 20.0f);
                EXPECT_NEAR(b.Z[i], c.early[i].second, 20.0f);
            }
            EXPECT_EQ(workingModel().NBOD, 2 + *played);
            // The points kept are those the section shows.
            if (b.n > 0) {
                const win::Surface shown = capture(profileClient());
                model::newBodyBuffer().n = 0;
                refreshProfileWindow();
                const win::Surface without = capture(profileClient());
                model::newBodyBuffer().n = std::ssize(c.early);
                refreshProfileWindow();
                EXPECT_GT(differingPixels(shown, without), 0);
            }
            expectSameAsFreshRedraw();
        });
        for (auto [x, z] : c.more)
            s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
        s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_FINISH); });
        s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")) << "not finished"; });
        s.chord({win::VK_CONTROL, 'A'}).text("0.2").key(win::VK_RETURN);
        s.check([c, played] {
            SCOPED_TRACE(c.item);
            EXPECT_FALSE(mainLoop().DigitisingBody);
            const model::PolygonModel& m = workingModel();
            const int added = 3 + *played;
            ASSERT_EQ(m.NBOD, added);
            const std::size_t n = c.early.size() + c.more.size();
            EXPECT_EQ(m.IV2(added) - m.IV1(added) + 1,
                      static_cast<int>(n) + (m.LAYER(added) ? 4 : 0));
            for (std::size_t i = 0; i < c.early.size(); ++i)
                EXPECT_NEAR(m.XVRT(m.IV1(added) + static_cast<int>(i)), c.early[i].first, 20.0f);
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A notched body: taking out the notch's inner corner (vertex 4) makes its
// outline cross the second body.
void writeNotchedDatabase() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {{{1000, -800}, {1000, -200}, {1600, -200}, {1200, -500},
                                    {1600, -800}},
                                   box(1500, -550, 1700, -450)});
                  }});
}

// After a refused deletion the flag speaks of the model put back: the
// calculation and the commands that need a legal model work at once.
TEST_F(EditingTest, ARefusedDeletionLeavesTheModelLegalAndCalculating) {
    writeNotchedDatabase();
    Script s;
    clickAside(s);
    s.answerMessageBox(win::IDOK);
    popupItem(s, atModel(1200, -500), "Delete Vertex");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Deleting vertex creates illegal body: body 1 lies partly inside body 2.");
        EXPECT_EQ(workingModel().IV2(1), 5);
        EXPECT_FALSE(model::sessionState().BadModel);
    });
    // The same through a box around the corner.
    s.moveTo(atModel(1150, -450)).pressAt(atModel(1150, -450), Button::Right);
    s.wait(250);
    s.moveTo(atModel(1200, -500)).moveTo(atModel(1250, -550));
    s.answerMessageBox(win::IDOK);
    s.releaseAt(atModel(1250, -550), Button::Right);
    s.clickMenuItem("Delete Vertices");
    s.check([] {
        EXPECT_EQ(win::testing::messageBoxes().size(), 2u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Deleting vertex creates illegal body: body 1 lies partly inside body 2.");
        EXPECT_EQ(workingModel().IV2(1), 5);
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        saveShot(profileFrame(), "refused_deletion_calculates.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Body 1 under 1000-1600 m and a flat body 2 starting 2 m right of body
// 1's right edge, beside its upper part: a vertex put some metres right of
// that edge, lower down, makes an edge from body 1's corner through body 2.
void writeBodyBesideAnEdge() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200), box(1602, -300, 1900, -210)});
                  }});
}

// The edge's pop-up puts its vertex on the edge where the menu opened it,
// not a pick's reach beside it: a body two metres off the edge does not
// make the insertion illegal, and the body keeps its shape.
TEST_F(EditingTest, AVertexInsertedNextToAnotherBodyGoesOnTheEdge) {
    writeBodyBesideAnEdge();
    // 0.02 inch right of body 1's right edge, halfway down it: the edge's
    // pick reach, far from body 2 and from every vertex.
    const win::robot::Target besideTheEdge = [] {
        const util::AxisRecord& a = sectionAxis();
        return screenOfInches(profileClient(), util::PLOFX(1600, a) + a.originX + 0.02f,
                              util::PLOFY(-500, a) + a.originY);
    };
    auto area = std::make_shared<float>();
    Script s;
    clickAside(s);
    s.moveTo(besideTheEdge);
    s.check([area] {
        ASSERT_EQ(pointerState().model.HitEdgeBody, 1);
        ASSERT_EQ(pointerState().model.HitEdgeVertex, 3);
        *area = workingModel().AREAS(1);
    });
    popupItem(s, besideTheEdge, "Insert Vertex");
    s.check([area] {
        const model::PolygonModel& m = workingModel();
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(m.IV2(1), 5);
        EXPECT_FLOAT_EQ(m.XVRT(4), 1600.0f);
        EXPECT_NEAR(m.ZVRT(4), -500.0f, 30.0f);
        EXPECT_FLOAT_EQ(m.AREAS(1), *area);
        EXPECT_FALSE(model::LBADMODEL(m));
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A box over a whole body would leave it too small: nothing is deleted and
// the user is told once.
TEST_F(EditingTest, DeletingVerticesThatWouldLeaveABodyTooSmallDeletesNone) {
    writeRidgeDatabase("SITE");
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([before] { *before = workingModel(); });
    s.moveTo(atModel(2300, -1000)).pressAt(atModel(2300, -1000), Button::Right);
    s.wait(250);
    s.moveTo(atModel(2700, -600)).moveTo(atModel(3100, -200));
    s.answerMessageBox(win::IDOK);
    s.releaseAt(atModel(3100, -200), Button::Right);
    s.clickMenuItem("Delete Vertices");
    s.check([before] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Bodies need at least 3 vertices!");
        EXPECT_TRUE(workingModel() == *before);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A button pushed while one Single Iteration polls stops that one only.
TEST_F(EditingTest, AButtonPushedDuringOneIterationDoesNotCancelTheNext) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      p.MODEL.LVFIX(1) = true;  // density of body 1 free
                  }});
    auto pushes = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.check([pushes] {
        util::setEventPeek([pushes](util::EventWords&) {
            ++*pushes;
            return util::kPushButtonEvent;
        });
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([pushes] {
        util::setEventPeek(nullptr);
        EXPECT_GT(*pushes, 0);
        EXPECT_FLOAT_EQ(workingModel().DENS(1), 0.1f);  // that one stopped
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([] {
        EXPECT_NE(workingModel().DENS(1), 0.1f);
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

void writeThreeBodies() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(400, -800, 900, -200), box(1000, -800, 1600, -200),
                                   box(2400, -900, 3000, -300)});
                  }});
}

// A model that fails the check loses the body that crossed: it is legal
// again, and the calculation that follows the deletion runs.
TEST_F(EditingTest, DeletingTheCrossingBodyLeavesTheModelLegal) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Crossed Line", 21, 4000.0f,
                                  {box(1000, -800, 1600, -200), box(1400, -600, 2000, -400)});
                  }});
    Script s;
    clickAside(s);
    s.check([] { ASSERT_TRUE(model::sessionState().BadModel); });
    popupItem(s, atModel(1800, -500), "Delete Body");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(workingModel().NBOD, 1);
        EXPECT_FALSE(model::LBADMODEL(workingModel()));
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Edit > Body asks for the body: neither a body deleted since nor the body
// of a pop-up closed with Cancel is taken for the user's choice.
TEST_F(EditingTest, EditBodyAsksWhenThePopupBodyIsGoneOrWasNotChosen) {
    writeThreeBodies();
    Script s;
    clickAside(s);
    popupItem(s, atModel(2700, -600), "Delete Body");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingModel().NBOD, 2); });
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] {
        win::HWND d = dialogTitled("Get Integer");
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_PROMPT)),
                  "Enter number of body to edit (1:  2):");
        EXPECT_FALSE(dialogTitled("Edit Body"));
    });
    s.key(win::VK_ESCAPE);
    popupItem(s, atModel(1300, -500), "Cancel");
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] {
        EXPECT_TRUE(dialogTitled("Get Integer"));
        EXPECT_FALSE(dialogTitled("Edit Body"));
    });
    s.key(win::VK_ESCAPE);
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Started with a second argument nothing is drawn; the current profile is
// its slot's own copy, so no question offers to store it, and a save keeps
// every profile whole.
TEST_F(EditingTest, AStartWithASecondArgumentOffersNothingToStore) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        EXPECT_FALSE(profileWindowOpen());
        EXPECT_EQ(currentProfile(), 1);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_EQ(workingProfile().PNAME, std::string_view("Ridge Line"));
        EXPECT_EQ(workingModel().NBOD, 2);
    });
    chooseMenu(s, "File", "Save");
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM NODRAW", std::move(s)), 0);
    EXPECT_TRUE(win::testing::messageBoxes().empty());
    model::ProfileDatabase db;
    util::AxisRecord axis{};
    readSavedDatabase("SITE.TQM", db, axis);
    EXPECT_EQ(db.profile(1).NSTA, 41);
    EXPECT_EQ(db.profile(1).MODEL.NBOD, 2);
    model::CLEARDB(db);
}

// A right click that only opens a menu changes nothing; Set Pivot Location
// and Snap and Lock turn their view switches on with the menu's tick.
TEST_F(EditingTest, ARightClickChangesNothingAndSwitchesTurnedOnAreTicked) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atModel(1600, -200), "Cancel");
    s.check([] {
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_EQ(menuState(profileWindow(), CMD_VIEWPIVOTS, 2), 0);
        EXPECT_EQ(menuState(profileWindow(), CMD_VIEWLOCKS, 2), 0);
    });
    popupItem(s, atModel(1300, -500), "Set Pivot Location");
    s.check([] {
        EXPECT_TRUE(files::viewSettings().LVIEWPIVOT);
        EXPECT_EQ(menuState(profileWindow(), CMD_VIEWPIVOTS, 2), 1);
    });
    popupItem(s, atModel(2400, -300), "Snap and Lock to Nearest");
    s.check([] {
        EXPECT_TRUE(files::sessionState().LVLocks);
        EXPECT_EQ(menuState(profileWindow(), CMD_VIEWLOCKS, 2), 1);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Copy Model keeps the model; Paste Model puts it into another profile;
// Paste Model to All into every one, after its question.
TEST_F(EditingTest, TheModelClipboardCarriesAModelToOneOrEveryProfile) {
    writeEightAndFour();
    Script s;
    clickAside(s);
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find("The model clipboard is empty."),
                  std::string::npos);
        EXPECT_EQ(workingModel().NBOD, 2);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME, std::string_view("South Line"));
        EXPECT_EQ(workingModel().NBOD, 1);
    });
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([] {
        const model::PolygonModel& m = workingModel();
        const model::PolygonModel& north = database().profile(1).MODEL;
        ASSERT_EQ(m.NBOD, 2);
        ASSERT_EQ(m.vertexCount(), 8);
        for (int v = 1; v <= 8; ++v) {
            EXPECT_EQ(m.XVRT(v), north.XVRT(v));
            EXPECT_EQ(m.ZVRT(v), north.ZVRT(v));
        }
        EXPECT_FLOAT_EQ(m.DENS(2), 0.2f);
        EXPECT_EQ(m.NTOPO, 21);  // South Line keeps its own topography
        EXPECT_TRUE(workingProfileChanged());
        EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
        EXPECT_FALSE(model::sessionState().BadModel);
        saveShot(profileFrame(), "model_pasted.png");
    });
    // Stored into its slot; the second body taken out again and this model
    // of one body carried to every profile from the main window.
    chooseProfileMenu(s, "File", "Save");
    s.check([] { EXPECT_EQ(database().profile(2).MODEL.NBOD, 2); });
    popupItem(s, atModel(2700, -600), "Delete Body");
    s.key(win::VK_RETURN);
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.check([] { ASSERT_EQ(workingModel().NBOD, 1); });
    chooseMenu(s, "Edit", "Paste Model to All");
    s.check([] {
        win::HWND box = dialogTitled("Proceed?");
        ASSERT_TRUE(box);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(box, IDC_PROMPT)),
                  "This will replace the 2-D model in EVERY profile of the database with the "
                  "model in the clipboard");
    });
    s.key(win::VK_RETURN);
    s.check([] {
        for (int i = 1; i <= 2; ++i) {
            const model::PolygonModel& m = database().profile(i).MODEL;
            EXPECT_EQ(m.NBOD, 1) << i;
            EXPECT_EQ(m.vertexCount(), 4) << i;
            EXPECT_EQ(m.XVRT(3), 1600.0f) << i;
            EXPECT_FALSE(model::syntheticsCurrent(database().profile(i))) << i;
        }
        EXPECT_EQ(database().profile(1).MODEL.NTOPO, 41);
        EXPECT_TRUE(databaseChanged());
        EXPECT_EQ(workingModel().NBOD, 1);
    });
    exitWithoutSaving(s);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Each profile reads its model in its own length units. A model copied on a
// line in metres goes into a line in kilometres in kilometres: its
// vertices, the pivot set (the one not set stays so) and the strike
// extents, and the layer is laid out to its far closing vertices from its
// new ends. Paste Model to All carries it back into metres; a profile of a
// unit not known keeps its own model, and the user is told once.
TEST_F(EditingTest, PasteModelConvertsTheModelToTheProfilesLengthUnits) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 4000.0f, twoBodiesOverALayer());
                               model::PolygonModel& m = p.MODEL;
                               m.LAYER(3) = true;
                               model::FDAREA(m);
                               m.XPIVOT(1) = 1300.0f;
                               m.ZPIVOT(1) = -500.0f;
                               m.XTENT1(2) = 2000.0f;
                               m.XTENT2(2) = 3000.0f;
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4.0f,
                                           {box(1.0f, -0.8f, 1.6f, -0.2f)});
                               p.XUNIT.assign("KM");
                               p.ZUNIT.assign("KM");
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           }});
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("South Line")); });
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_FLOAT_EQ(m.XVRT(3), 1.6f);
        EXPECT_FLOAT_EQ(m.ZVRT(3), -0.2f);
        EXPECT_FLOAT_EQ(m.XPIVOT(1), 1.3f);
        EXPECT_FLOAT_EQ(m.ZPIVOT(1), -0.5f);
        EXPECT_EQ(m.XPIVOT(2), model::kNotSet);
        EXPECT_FLOAT_EQ(m.XTENT1(2), 2.0f);
        EXPECT_FLOAT_EQ(m.XTENT2(2), 3.0f);
        const int first = m.IV1(3), last = m.IV2(3);
        EXPECT_FLOAT_EQ(m.ZVRT(first), -1.1f);
        EXPECT_EQ(m.XVRT(last), -model::kLayerReach);
        EXPECT_EQ(m.ZVRT(last), m.ZVRT(first));
        EXPECT_EQ(m.NTOPO, 21);
        EXPECT_FALSE(model::sessionState().BadModel);
    });
    chooseProfileMenu(s, "Edit", "Copy Model");
    auto pasteToAll = [](Script& t) {
        chooseMenu(t, "Edit", "Paste Model to All");
        t.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        t.key(win::VK_RETURN);
    };
    pasteToAll(s);
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        const model::PolygonModel& north = database().profile(1).MODEL;
        EXPECT_FLOAT_EQ(north.XVRT(3), 1600.0f);
        EXPECT_FLOAT_EQ(north.ZVRT(3), -200.0f);
        EXPECT_FLOAT_EQ(north.XPIVOT(1), 1300.0f);
        EXPECT_FLOAT_EQ(database().profile(2).MODEL.XVRT(3), 1.6f);
        EXPECT_FLOAT_EQ(workingModel().XVRT(3), 1.6f);
        database().profile(1).XUNIT.assign("FURLONG");
    });
    s.answerMessageBox(win::IDOK);
    pasteToAll(s);
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The model was not pasted into 1 profile: the length units of the profile it "
                  "was copied from or of the profile it would go into are not known.\r\n"
                  "Choose them in Edit > Data Parameters.");
        EXPECT_FLOAT_EQ(database().profile(1).MODEL.XVRT(3), 1600.0f);
        EXPECT_FLOAT_EQ(database().profile(2).MODEL.XVRT(3), 1.6f);
    });
    // Only the database has changes: its slots hold what the window shows.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A line of the standard stations whose bodies carry densities, or
// susceptibilities in a vertical field, in the unit of the given code.
void makePropertyLine(model::ProfileLine& p, const std::string& name, bool magnetic, int unit,
                      std::vector<BodyOutline> bodies, float scale) {
    makeProfile(p, name, 41, 4000.0f, bodies);
    if (magnetic) {
        p.DTYPE.assign("Magnetics Total Fld");
        p.DUNIT[0].assign("nT");
        p.FIELD = 50000.0f;
        p.FINCL = 90.0f;
        p.ISUSUN = unit;
    } else {
        p.IDENUN = unit;
    }
    for (int b = 1; b <= p.MODEL.NBOD; ++b)
        p.MODEL.DENS(b) *= scale;
    p.MODEL.DBKG = 0.5f * scale;
}

// A model copied on one line and pasted into another of the same stations.
struct PropertyCase {
    const char* what;
    bool fromMagnetic;
    int fromUnit;
    bool toMagnetic;
    int toUnit;
    float scale;   // of the copied bodies' properties (0.1 and 0.2 times it)
    float factor;  // what the paste multiplies them by
    const char* told;
};

// North Line, of the two standard bodies, the line copied from; South Line,
// of one, the line pasted into.
void writePropertyLines(const PropertyCase& c) {
    writeProfiles("SITE", {[c](model::ProfileLine& p) {
                               makePropertyLine(p, "North Line", c.fromMagnetic, c.fromUnit,
                                                twoBodies(), c.scale);
                           },
                           [c](model::ProfileLine& p) {
                               makePropertyLine(p, "South Line", c.toMagnetic, c.toUnit,
                                                {box(1000, -800, 1600, -200)}, 1.0f);
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           }});
}

// Each profile reads its bodies' properties in its own unit. A model copied
// on a line in g/cc goes into a line in kg/cu m a thousand times greater,
// one of cgs susceptibilities into SI 12.6 times greater, the background
// with them, and either calculates there the anomaly it calculates where it
// was copied. Paste Model to All carries it into each line alike. A
// density is no susceptibility: into a line of the other kind the bodies
// go with properties of 0, and the user is told once.
TEST_F(EditingTest, PasteModelCarriesThePropertiesIntoTheProfilesUnits) {
    const PropertyCase cases[] = {
        {"g/cc into kg/cu m", false, 1, false, 2, 1.0f, 1000.0f, ""},
        {"kg/cu m into g/cc", false, 2, false, 1, 1000.0f, 0.001f, ""},
        {"cgs into SI", true, 1, true, 3, 0.01f, 1.0f / 0.07958f, ""},
        {"micro-cgs into cgs", true, 2, true, 1, 10000.0f, 1.0E-6f, ""},
        {"gravity into magnetics", false, 1, true, 1, 1.0f, 0.0f,
         "The model's densities are no susceptibilities: its bodies went into this profile with "
         "properties of 0.\r\nGive them their susceptibilities in Edit > Model Parameters."},
        {"magnetics into gravity", true, 1, false, 1, 0.01f, 0.0f,
         "The model's susceptibilities are no densities: its bodies went into this profile with "
         "properties of 0.\r\nGive them their densities in Edit > Model Parameters."},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto copied = std::make_shared<model::ProfileLine>();
        Script s;
        clickAside(s);
        chooseProfileMenu(s, "Edit", "Copy Model");
        s.clickOn(profileList);
        s.key(win::VK_DOWN).key(win::VK_RETURN);
        s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("South Line")); });
        const auto expectPasted = [c](const model::PolygonModel& m) {
            ASSERT_EQ(m.NBOD, 2);
            EXPECT_FLOAT_EQ(m.DENS(1), 0.1f * c.scale * c.factor);
            EXPECT_FLOAT_EQ(m.DENS(2), 0.2f * c.scale * c.factor);
            EXPECT_FLOAT_EQ(m.DBKG, 0.5f * c.scale * c.factor);
        };
        const auto expectTold = [c](const std::string& told) {
            if (told.empty()) {
                EXPECT_TRUE(win::testing::messageBoxes().empty());
            } else {
                ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
                EXPECT_EQ(win::testing::lastMessageBox()->text, told);
            }
        };
        if (*c.told) s.answerMessageBox(win::IDOK);
        chooseProfileMenu(s, "Edit", "Paste Model");
        s.check([expectPasted, expectTold, c] {
            expectPasted(workingModel());
            expectTold(c.told);
            win::testing::resetMessageBoxes();
        });
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([copied, c] {
            // The copied line calculated as it stands: the same stations.
            model::COPYPFLINE(*copied, database().profile(1));
            calc::CALC(*copied, 0);
            const model::ProfileLine& w = workingProfile();
            ASSERT_TRUE(model::syntheticsCurrent(w));
            float largest = 0.0f;
            for (int i = 1; i <= w.NSTA; ++i)
                largest = std::max(largest, std::fabs(copied->SYN(i, 1)));
            ASSERT_GT(largest, 0.0f);
            for (int i = 1; i <= w.NSTA; ++i)
                EXPECT_NEAR(w.SYN(i, 1), c.factor == 0.0f ? 0.0f : copied->SYN(i, 1),
                            1.0E-4f * largest)
                    << "station " << i;
        });
        // Into every line: the copied one takes its own model back as it was.
        if (*c.told) s.answerMessageBox(win::IDOK);
        chooseMenu(s, "Edit", "Paste Model to All");
        s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        s.key(win::VK_RETURN);
        s.check([expectPasted, expectTold, c] {
            expectPasted(database().profile(2).MODEL);
            expectPasted(workingModel());
            const model::PolygonModel& own = database().profile(1).MODEL;
            EXPECT_FLOAT_EQ(own.DENS(2), 0.2f * c.scale);
            EXPECT_FLOAT_EQ(own.DBKG, 0.5f * c.scale);
            std::string told = c.told;
            if (const auto at = told.find("this profile"); at != std::string::npos)
                told.replace(at, 12, "1 profile");
            expectTold(told);
        });
        exitKeepingNothing(s);
        ASSERT_EQ(runOnAFreshDatabase(std::move(s), [c] { writePropertyLines(c); }), 0);
    }
}

// A model whose densities a line in kg/cu m would hold a thousand times
// greater, beyond 1E+10 (what every editor and reader of a property takes):
// Paste Model leaves that line its own model and says why, once, and Paste
// Model to All carries it into the line it came from alone.
TEST_F(EditingTest, APasteThatWouldTakeAPropertyBeyondItsRangeLeavesTheProfileItsModel) {
    const PropertyCase heavy{"g/cc into kg/cu m", false, 1, false, 2, 1.0E8f, 1000.0f, ""};
    const std::string told =
        "The model was not pasted into this profile: in its units a property or a vertex of "
        "the model would lie beyond 1E+10 either way, which a profile cannot hold.";
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("South Line")); });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([told, played] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text, told);
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.NBOD, 1);
        EXPECT_FLOAT_EQ(m.DENS(1), 0.1f);
        EXPECT_FALSE(workingProfileChanged());
        win::testing::resetMessageBoxes();
        ++*played;
    });
    s.answerMessageBox(win::IDOK);
    chooseMenu(s, "Edit", "Paste Model to All");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([told, played] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        std::string toAll = told;
        toAll.replace(toAll.find("this profile: in its"), 20, "1 profile: in its");
        EXPECT_EQ(win::testing::lastMessageBox()->text, toAll);
        EXPECT_EQ(workingModel().NBOD, 1);
        EXPECT_EQ(database().profile(2).MODEL.NBOD, 1);
        EXPECT_FLOAT_EQ(database().profile(1).MODEL.DENS(2), 2.0E7f);
        ++*played;
    });
    // Nothing was pasted that the database did not hold: Exit asks nothing.
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(runOnAFreshDatabase(std::move(s), [heavy] { writePropertyLines(heavy); }), 0);
    EXPECT_EQ(*played, 2);
}

// The first word in which two models differ as a file holds them (the head
// but for the capacities the arrays were made for, the bodies, vertices and
// topography in use), or nothing.
std::string firstDifference(const model::PolygonModel& a, const model::PolygonModel& b) {
    model::ModelHeader headA = a, headB = b;
    headA.NVCAP = headB.NVCAP = headA.NBCAP = headB.NBCAP = 0;
    if (!(headA == headB)) return "the head";
    std::string found;
    const auto compare = [&found](const char* name, const auto& x, const auto& y, int first,
                                  int last) {
        for (int k = first; k <= last && found.empty(); ++k)
            if (x.has(k) != y.has(k) || (x.has(k) && !(x(k) == y(k))))
                found = std::string(name) + "(" + std::to_string(k) + ")";
    };
    const int bodies = a.NBOD, vertices = a.vertexCount();
    compare("XTOPO", a.XTOPO, b.XTOPO, 1, a.NTOPO);
    compare("ZTOPO", a.ZTOPO, b.ZTOPO, 1, a.NTOPO);
    for (const auto& [name, member] :
         {std::pair{"XPIVOT", &model::PolygonModel::XPIVOT}, {"ZPIVOT", &model::PolygonModel::ZPIVOT},
          {"DENS", &model::PolygonModel::DENS}, {"REMS", &model::PolygonModel::REMS},
          {"DIPS", &model::PolygonModel::DIPS}, {"DECS", &model::PolygonModel::DECS},
          {"XTENT1", &model::PolygonModel::XTENT1}, {"XTENT2", &model::PolygonModel::XTENT2},
          {"AREAS", &model::PolygonModel::AREAS}})
        compare(name, a.*member, b.*member, 1, bodies);
    for (const auto& [name, member] :
         {std::pair{"IV1", &model::PolygonModel::IV1}, {"IV2", &model::PolygonModel::IV2},
          {"ILEVL", &model::PolygonModel::ILEVL}, {"INCLBD", &model::PolygonModel::INCLBD}})
        compare(name, a.*member, b.*member, 1, bodies);
    compare("LAYER", a.LAYER, b.LAYER, 1, bodies);
    compare("LHIDE", a.LHIDE, b.LHIDE, 1, bodies);
    // The background's flag travels with the bodies.
    if (bodies > 0) compare("LVFIX", a.LVFIX, b.LVFIX, 0, bodies);
    compare("XVRT", a.XVRT, b.XVRT, 1, vertices);
    compare("ZVRT", a.ZVRT, b.ZVRT, 1, vertices);
    compare("IPOINT", a.IPOINT, b.IPOINT, 1, vertices);
    compare("LXFIX", a.LXFIX, b.LXFIX, 1, vertices);
    compare("LZFIX", a.LZFIX, b.LZFIX, 1, vertices);
    return found;
}

// A pasted model is saved as it reads back. A profile never shown keeps a
// section whose depths the opening fits to its model: the paste leaves them
// fitted to the model pasted, so that the database opened again and saved
// writes the same bytes and every profile keeps the model it was given:
// an empty model to every profile, bodies locked together to every profile
// (one of them in kilometres), and the bodies into the second profile alone.
TEST_F(EditingTest, APastedModelIsSavedAsItReadsBack) {
    const auto pasteToAll = [](Script& s) {
        chooseProfileMenu(s, "Edit", "Copy Model");
        chooseMenu(s, "Edit", "Paste Model to All");
        s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        s.key(win::VK_RETURN);
    };
    const struct {
        const char* name;
        std::function<void(Script&)> paste;
        int bodies;  // of the second profile's model pasted
    } cases[] = {
        {"an empty model to every profile",
         [pasteToAll](Script& s) {
             chooseProfileMenu(s, "File", "New Model");
             s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
             s.key(win::VK_RETURN);
             s.check([] { ASSERT_EQ(workingModel().NBOD, 0); });
             pasteToAll(s);
         },
         0},
        {"locked bodies to every profile", pasteToAll, 2},
        {"locked bodies into the second profile",
         [](Script& s) {
             chooseProfileMenu(s, "Edit", "Copy Model");
             s.clickOn(profileList);
             s.key(win::VK_DOWN).key(win::VK_RETURN);
             s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("South Line")); });
             chooseProfileMenu(s, "Edit", "Paste Model");
             chooseProfileMenu(s, "File", "Save");
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "PASTED.TQM");
        auto pasted = std::make_shared<std::vector<model::PolygonModel>>();
        auto written = std::make_shared<std::string>();
        Script s;
        clickAside(s);
        c.paste(s);
        s.check([pasted, bodies = c.bodies] {
            ASSERT_EQ(database().NPROF, 2);
            for (int i = 1; i <= 2; ++i)
                pasted->push_back(database().profile(i).MODEL);
            ASSERT_EQ((*pasted)[1].NBOD, bodies);
            if (bodies > 0) {
                EXPECT_EQ((*pasted)[1].IPOINT(7), 5);
            }
            EXPECT_TRUE(databaseChanged());
        });
        chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File",
                               "PASTED.TQM");
        s.check([this, written] {
            ASSERT_FALSE(databaseChanged());
            *written = readFile(dir_ / "PASTED.TQM");
            ASSERT_FALSE(written->empty());
        });
        chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File",
                               "PASTED.TQM");
        s.check([pasted] {
            ASSERT_EQ(database().NPROF, 2);
            EXPECT_EQ(database().DBNAME.trimmed(), "PASTED");
            EXPECT_FALSE(databaseChanged());
            for (int i = 1; i <= 2; ++i)
                EXPECT_EQ(firstDifference(database().profile(i).MODEL,
                                          (*pasted)[static_cast<std::size_t>(i - 1)]),
                          "")
                    << "profile " << i;
        });
        chooseMenu(s, "File", "Save");
        s.check([this, written] {
            const std::string again = readFile(dir_ / "PASTED.TQM");
            std::size_t at = 0;
            while (at < written->size() && at < again.size() && (*written)[at] == again[at])
                ++at;
            EXPECT_EQ(at, written->size()) << "first difference at byte " << at;
            EXPECT_EQ(again.size(), written->size());
        });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(runOnAFreshDatabase(std::move(s), [] {
                      writeProfiles("SITE", {[](model::ProfileLine& p) {
                                                 makeProfile(p, "North Line", 41, 4000.0f, twoBodies());
                                                 for (int v = 6; v <= 8; ++v)
                                                     p.MODEL.IPOINT(v) = 5;
                                             },
                                             [](model::ProfileLine& p) {
                                                 makeProfile(p, "South Line", 21, 4.0f,
                                                             {box(1.0f, -0.8f, 1.6f, -0.2f)});
                                                 p.XUNIT.assign("KM");
                                                 p.ZUNIT.assign("KM");
                                             }});
                  }),
                  0);
    }
}

// A profile stored on the way to an import that was then cancelled is
// stored: Exit does not offer it again.
TEST_F(EditingTest, AProfileStoredBeforeACancelledImportIsNotOfferedAgain) {
    writeEightAndFour();
    auto saveQuestionNames = [](Script& s, std::string name) {
        s.check([name] {
            win::HWND d = dialogTitled("Save Changes Dialog");
            ASSERT_TRUE(d);
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_SAVENAME)), name);
        });
    };
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "File", "New Model");
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(workingProfileChanged()); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("ASCII Data File");
    s.clickMenuItem("Gravity Data");
    saveQuestionNames(s, "North Line");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDYESBUTTON); });
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    s.key(win::VK_ESCAPE);
    s.check([] {
        EXPECT_FALSE(dialogTitled("New Profile Parameters"));
        EXPECT_EQ(database().profile(1).MODEL.NBOD, 0);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_TRUE(databaseChanged());
    });
    // Exit asks about the database only; its answer No leaves the file.
    chooseMenu(s, "File", "Exit");
    saveQuestionNames(s, "SITE");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Commands that change nothing leave the database saved: a profile renamed
// to the name it has, Paste Model to All over a database of no profile.
TEST_F(EditingTest, CommandsThatChangeNothingLeaveTheDatabaseSaved) {
    writeEightAndFour();
    Script t;
    clickAside(t);
    chooseProfileMenu(t, "File", "Rename Profile");
    t.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
    t.key(win::VK_RETURN);
    t.check([] {
        EXPECT_FALSE(dialogTitled("Get Character String"));
        EXPECT_EQ(database().profile(1).PNAME, std::string_view("North Line"));
        EXPECT_FALSE(databaseChanged());
    });
    chooseProfileMenu(t, "Edit", "Copy Model");
    t.clickAt([] { return win::robot::centreOf(mainWindow()); });
    clickMenuTitle(t, mainWindow, "File");
    t.clickMenuItem("New");
    t.clickMenuItem("Clear Data");
    t.key(win::VK_RETURN);
    t.check([] {
        ASSERT_EQ(database().NPROF, 0);
        ASSERT_FALSE(databaseChanged());
    });
    chooseMenu(t, "Edit", "Paste Model to All");
    t.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    t.key(win::VK_RETURN);
    t.check([] { EXPECT_FALSE(databaseChanged()); });
    // Nothing to save: Exit ends at once.
    chooseMenu(t, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(t)), 0);
}

// A model read from a file replaces the bodies the synthetics were
// calculated for; the flags speak of the model read.
TEST_F(EditingTest, AModelReadFromAFileLeavesNoSyntheticsOfTheOldOne) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    chooseFileThroughMenus(s, profileFrame, {"File", "Export", "Model"},
                           "Kervo/Pelk-GM ASCII Model File", "r.mdl");
    // Another model calculated: the first body loses a corner.
    popupItem(s, atModel(1000, -800), "Delete Vertex");
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_EQ(workingModel().IV2(1), 3);
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
    });
    s.answerMessageBox(win::IDOK);  // "READ SUCCESSFUL WITH 2 BODIES"
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "r.mdl");
    s.check([] {
        EXPECT_EQ(workingModel().NBOD, 2);
        EXPECT_EQ(workingModel().IV2(1), 4);
        EXPECT_TRUE(workingProfileChanged());
        EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
        EXPECT_FALSE(model::sessionState().BadModel);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Save As in the profile window stores a copy under a new name, and the
// window goes on with that copy: a later Save writes into the copy, never
// over the profile it was made from.
TEST_F(EditingTest, AProfileSavedAsANewOneLeavesTheOriginalAsItWas) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "File", "Save_As");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Get Character String"), IDC_STRINGVALUE); });
    s.chord({win::VK_CONTROL, 'A'}).text("Copy Line").key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(database().NPROF, 2);
        EXPECT_EQ(currentProfile(), 2);
        EXPECT_EQ(database().profile(1).PNAME.trimmed(), "Ridge Line");
        EXPECT_EQ(database().profile(2).PNAME.trimmed(), "Copy Line");
        EXPECT_EQ(workingProfile().PNAME.trimmed(), "Copy Line");
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_NE(win::robot::windowText(profileFrame()).find("Copy Line"), std::string::npos);
        saveShot(profileFrame(), "profile_saved_as.png");
    });
    chooseProfileMenu(s, "File", "Save");
    s.check([] {
        EXPECT_EQ(database().profile(1).PNAME.trimmed(), "Ridge Line");
        EXPECT_EQ(database().profile(2).PNAME.trimmed(), "Copy Line");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
