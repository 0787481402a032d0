// The editing commands of the profile window's pop-up menus, sent as the
// menus send them, on the targets the pop-ups record.

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "util/graph_zoom.h"
#include "model/label_text.h"

namespace shell::test {
namespace {

void command(int id) {
    postCommand(profileFrame(), id);
}

void target(int body, int vertex, int edgeVertex = 0) {
    PointerState& p = pointerState();
    shellSession().PopupBody = body;
    p.PopupVertex = vertex;
    p.PopupEdgeVertex = edgeVertex;
}

void selectBox(float x1, float x2, float z1, float z2) {
    pointerState().SelectionBox = {x1, x2, z1, z2};
}

TEST_F(EditingTest, VertexCommandsDeleteInsertAndFreeVerticesAndUndoAnIllegalDeletion) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      // A notched body: deleting the notch's inner corner makes
                      // its outline cross the second body.
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {{{1000, -800}, {1000, -200}, {1600, -200}, {1200, -500},
                                    {1600, -800}},
                                   box(1500, -550, 1700, -450)});
                  }});
    Script s;
    s.check([] {
        target(1, 4);
        command(CMD_DELETEVERTEX);
        win::testing::queueMessageBoxAnswer(win::IDOK);
    });
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Deleting vertex creates illegal body: body 1 lies partly inside body 2.");
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.IV2(1), 5);  // taken back whole
        EXPECT_EQ(m.XVRT(4), 1200.0f);
        target(1, 2, 3);
        pointerState().InsertX = 1300.0f;
        pointerState().InsertZ = -200.0f;
        command(CMD_INSERTVERTEX);
    });
    s.check([] {
        const model::PolygonModel& m = workingModel();
        EXPECT_EQ(m.IV2(1), 6);
        EXPECT_EQ(m.XVRT(3), 1300.0f);
        EXPECT_EQ(m.IV1(2), 7);
        target(1, 3);
        command(CMD_DELETEVERTEX);
    });
    s.check([] {
        EXPECT_EQ(workingModel().IV2(1), 5);
        target(2, 7);
        command(CMD_FREEVERTEXX);
    });
    s.check([] {
        EXPECT_TRUE(workingModel().LXFIX(7));
        EXPECT_FALSE(workingModel().LZFIX(7));
        target(2, 0);
        command(CMD_FREEBODYZ);
    });
    s.check([] {
        for (int v = 6; v <= 9; ++v)
            EXPECT_TRUE(workingModel().LZFIX(v));
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(EditingTest, LockCommandsFollowTheirRules) {
    writeRidgeDatabase("SITE");
    Script s;
    // Lock Edge: free and free, then a free first vertex takes the second's leader.
    s.check([] {
        target(1, 1, 2);
        command(CMD_LOCKEDGE);
    });
    s.check([] {
        EXPECT_EQ(workingModel().IPOINT(2), 1);
        target(2, 5, 2);
        command(CMD_LOCKEDGE);
    });
    s.check([] {
        EXPECT_EQ(workingModel().IPOINT(5), 1);
        // Both locked: refused.
        win::testing::queueMessageBoxAnswer(win::IDOK);
        target(1, 2, 5);
        command(CMD_LOCKEDGE);
    });
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Both vertices are locked to other vertices");
        // Lock Body refuses a body whose vertex another body follows.
        win::testing::queueMessageBoxAnswer(win::IDOK);
        target(1, 0);
        command(CMD_LOCKBODY);
    });
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find(
                      "At least one vertex of another body is locked to a vertex on this body"),
                  std::string::npos);
        EXPECT_EQ(workingModel().IPOINT(3), 3);
        // The boxed vertices of the second body: the first becomes the leader.
        selectBox(2300, 3100, -1000, -200);
        command(CMD_UNLOCKVERTICES);
    });
    s.check([] {
        EXPECT_EQ(workingModel().IPOINT(5), 5);
        command(CMD_LOCKTOGETHER);
    });
    s.check([] {
        for (int v = 5; v <= 8; ++v)
            EXPECT_EQ(workingModel().IPOINT(v), 5);
        target(2, 5);
        command(CMD_UNLOCKALL);
    });
    s.check([] {
        for (int v = 6; v <= 8; ++v)
            EXPECT_EQ(workingModel().IPOINT(v), v);
        EXPECT_TRUE(files::sessionState().LVLocks);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(EditingTest, BodyAndDataPointCommandsAskWhereTheyDeleteAndMarkTheProfileChanged) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        selectBox(950, 1550, -10, 10);  // stations 11 to 16
        command(CMD_MASKPOINTS);
    });
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_FALSE(w.MASK(10, 1));
        EXPECT_TRUE(w.MASK(11, 1) && w.MASK(16, 1));
        EXPECT_FALSE(w.MASK(17, 1));
        pointerState().PopupPoint = 11;
        command(CMD_UNMASKPOINT);
    });
    s.check([] {
        EXPECT_FALSE(workingProfile().MASK(11, 1));
        command(CMD_DELETEPOINTS);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        EXPECT_EQ(workingProfile().NSTA, 41 - 6);
        target(1, 0);
        command(CMD_DELETEBODY);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_ESCAPE);
    s.check([] {
        EXPECT_EQ(workingModel().NBOD, 2);  // cancelled
        command(CMD_DELETEBODY);
    });
    s.key(win::VK_RETURN);
    s.check([] {
        EXPECT_EQ(workingModel().NBOD, 1);
        EXPECT_EQ(workingModel().XVRT(1), 2400.0f);
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));  // calculated again
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Points deleted from a data graph that showed the fit leave it fitted to
// the stations left; a graph the user zoomed keeps the view set.
TEST_F(EditingTest, DeletedPointsRefitADataGraphThatShowedTheFitAndLeaveAZoom) {
    writeRidgeDatabase("SITE");
    auto zoom = std::make_shared<util::AxisRecord>();
    Script s;
    for (const bool zoomed : {false, true}) {
        s.check([=] {
            model::ProfileLine& w = workingProfile();
            views::DATARESCALEPL(w);
            if (zoomed) w.AXES[0].startY -= w.AXES[0].stepY;
            *zoom = w.AXES[0];
            refreshProfileWindow();
            // The right half of what is left: stations 21 to 41, then 11 to 20.
            selectBox(w.STAT(w.NSTA / 2 + 1) - 50, w.STAT(w.NSTA) + 50, -10, 10);
            command(CMD_DELETEPOINTS);
        });
        s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        s.key(win::VK_RETURN);
        s.check([=] {
            SCOPED_TRACE(zoomed ? "zoomed" : "fitted");
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.NSTA, zoomed ? 10 : 20);
            if (zoomed)
                EXPECT_TRUE(util::chosenPart(w.AXES[0]) == util::chosenPart(*zoom))
                    << "the zoom is gone";
            else
                EXPECT_TRUE(views::dataGraphsFitted(w));
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The line on the map runs from the first station to the last: after the
// stations at either end are deleted, the database keeps the ends of the
// stations left, so the line no longer reaches where they stood.
TEST_F(EditingTest, TheLinesEndsFollowTheStationsLeftAfterTheEndsAreDeleted) {
    writeRidgeDatabase("SITE");
    Script s;
    for (const auto& [from, to] : {std::pair{-50.0f, 250.0f}, std::pair{3850.0f, 4050.0f}}) {
        s.check([from, to] {
            selectBox(from, to, -10, 10);  // stations 1 to 3, then 40 and 41
            command(CMD_DELETEPOINTS);
        });
        s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        s.key(win::VK_RETURN);
    }
    s.check([] { ASSERT_EQ(workingProfile().NSTA, 36); });
    saveProfileAndDatabaseThenExit(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    model::ProfileDatabase db;
    util::AxisRecord axis{};
    readSavedDatabase("SITE.TQM", db, axis);
    const model::ProfileLine& p = db.profile(1);
    ASSERT_EQ(p.NSTA, 36);
    EXPECT_EQ(p.EFIRST, 500300.0f);
    EXPECT_EQ(p.ELAST, 503800.0f);
    EXPECT_EQ(p.NFIRST, p.NORT(1));
    EXPECT_EQ(p.NLAST, p.NORT(36));
    model::CLEARDB(db);
}

// A box with no station in it, or only stations already masked: nothing
// changes, and nothing is offered for saving.
TEST_F(EditingTest, PointCommandsThatChangeNothingLeaveTheProfileSaved) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        workingProfile().MASK(13, 1) = true;
        saveAsItStands();
        selectBox(1150, 1250, -10, 10);  // station 13 only
        command(CMD_MASKPOINTS);
    });
    s.check([] {
        EXPECT_FALSE(workingProfileChanged());
        selectBox(950, 1550, 50, 60);  // above every datum
        command(CMD_MASKPOINTS);
    });
    s.check([] {
        EXPECT_FALSE(workingProfileChanged());
        command(CMD_DELETEPOINTS);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Proceed?"));
        EXPECT_EQ(workingProfile().NSTA, 41);
        EXPECT_FALSE(workingProfileChanged());
    });
    // Nothing to save: Exit ends at once.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A profile without stations (a database file may hold one; Delete Points
// keeps one), with three parameters free: each inversion command says once
// that there is nothing to calculate, not once for the model and again for
// each of its parameters.
TEST_F(EditingTest, AnInversionWithoutStationsSaysSoOnce) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        model::PolygonModel& m = workingModel();
        m.LVFIX(1) = m.LVFIX(2) = true;
        m.LZFIX(1) = true;
        model::removeStations(workingProfile(), [](int) { return true; });
        ASSERT_EQ(workingProfile().NSTA, 0);
    });
    for (const char* item : {"Single Iteration", "Multiple Iterations"}) {
        s.check([] { win::testing::resetMessageBoxes(); });
        chooseProfileMenu(s, "Calculate", "Inverse...");
        s.clickMenuItem(item);
        closeMessage(s, "");
        s.check([item] {
            SCOPED_TRACE(item);
            EXPECT_FALSE(dialogTitled(kLibraryMessageTitle));
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(win::testing::messageBoxes()[0].text,
                      "There are currently no data points at which to calculate a forward "
                      "curve.");
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(EditingTest, LabelCommandsAddEditArrowAndDeleteLabels) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    newPeakLabel(s);
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 1);
        EXPECT_EQ(l.IWINDOW[0], 1);
        EXPECT_EQ(l.CMODL[0].trimmed(), "Peak");
        EXPECT_NEAR(l.XCLAB[0], 3000.0f, 30.0f);
        EXPECT_TRUE(files::sessionState().LVLabels);
        pointerState().PopupLabel = 1;
        pointerState().PopupMenu = IDM_LABEL;
        command(CMD_ADDARROW);
    });
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        EXPECT_FLOAT_EQ(l.XARRO[0], l.XCLAB[0] - 0.75f * l.WDLAB[0]);
        // The Cancel item of another menu carries the same identifier.
        pointerState().PopupLabel = 1;
        pointerState().PopupMenu = IDM_VERTEX;
        command(CMD_ADDARROW);
    });
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        EXPECT_FLOAT_EQ(l.XARRO[0], l.XCLAB[0] - 0.75f * l.WDLAB[0]);
        command(CMD_DELETEARROW);
    });
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        EXPECT_EQ(l.XARRO[0], l.XCLAB[0]);
        saveShot(profileFrame(), "label_added.png");
        pointerState().PopupLabel = 1;
        command(CMD_DELETELABEL);
    });
    s.check([] {
        EXPECT_EQ(workingProfile().LABELS.NLAB, 0);
        // Added and deleted again: the profile is as it was read.
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The commands as a user reaches them: a right click where the target lies
// opens the menu of what is there, and the item chosen acts on that target.
TEST_F(EditingTest, ContextMenuCommandsActOnWhatWasRightClicked) {
    struct Case {
        const char* what;
        win::robot::Target where;
        const char* item;
        bool confirm;  // answers a "Proceed?" question with OK
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"data point", atData(1900, 1.945f), "Mask Point", false,
         [] { EXPECT_TRUE(workingProfile().MASK(20, 1)); }},
        {"edge", atModel(1300, -200), "Insert Vertex", false,
         [] {
             const model::PolygonModel& m = workingModel();
             ASSERT_EQ(m.IV2(1), 5);
             EXPECT_NEAR(m.XVRT(3), 1300.0f, 20.0f);
             EXPECT_NEAR(m.ZVRT(3), -200.0f, 20.0f);
         }},
        {"vertex", atModel(1300, -200), "Delete Vertex", false,
         [] {
             const model::PolygonModel& m = workingModel();
             EXPECT_EQ(m.IV2(1), 4);
             EXPECT_EQ(m.XVRT(3), 1600.0f);
         }},
        {"vertex", atModel(1000, -800), "Free X Movement", false,
         [] { EXPECT_TRUE(workingModel().LXFIX(1) && !workingModel().LXFIX(2)); }},
        {"edge", atModel(2700, -300), "Free Z Movement", false,
         [] {
             const model::PolygonModel& m = workingModel();
             EXPECT_TRUE(m.LZFIX(6) && m.LZFIX(7) && !m.LZFIX(5));
         }},
        {"body", atModel(1300, -500), "Label Body", false,
         [] {
             const model::LabelSet& l = workingProfile().LABELS;
             ASSERT_EQ(l.NLAB, 1);
             EXPECT_EQ(l.IPARAM[0], 1);
             EXPECT_EQ(l.IWINDOW[0], 3);
         }},
        {"label", atModel(1300, -500), "Delete Label", false,
         [] { EXPECT_EQ(workingProfile().LABELS.NLAB, 0); }},
        {"body", atModel(2700, -600), "Hide Body", false, [] { EXPECT_TRUE(workingModel().LHIDE(2)); }},
        {"data point", atData(1900, 1.945f), "Delete Point", false,
         [] { EXPECT_EQ(workingProfile().NSTA, 40); }},
        {"body", atModel(1300, -500), "Delete Body", true,
         [] {
             const model::PolygonModel& m = workingModel();
             ASSERT_EQ(m.NBOD, 1);
             EXPECT_EQ(m.XVRT(1), 2400.0f);
         }},
    };
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    for (const Case& c : cases) {
        popupItem(s, c.where, c.item);
        if (c.confirm) {
            s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
            s.key(win::VK_RETURN);
        }
        s.check([&c] {
            SCOPED_TRACE(std::string(c.what) + ": " + c.item);
            c.expect();
        });
    }
    s.check([] {
        EXPECT_TRUE(workingProfileChanged());
        saveShot(profileFrame(), "context_menu_commands.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A label's text field takes no more than the label keeps.
TEST_F(EditingTest, ALabelsFieldTakesNoMoreTextThanTheLabelKeeps) {
    const std::string typed = "Gravity high over the buried ridge, seen on all five lines";
    const std::string kept = typed.substr(0, 50);
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atData(3000, 1.5f), "New Label");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
    s.text(typed);
    s.check([kept] {
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(dialogTitled("Get Character String"),
                                                         IDC_STRINGVALUE)),
                  kept);
    });
    s.key(win::VK_RETURN);
    s.check([kept] {
        ASSERT_EQ(workingProfile().LABELS.NLAB, 1);
        EXPECT_EQ(workingProfile().LABELS.CMODL[0].trimmed(), kept);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A label's pop-up opens at the right button's press and takes its
// release: the view lets the mouse go, so the click on OK of the text the
// pop-up's Edit Label asks for reaches OK.
TEST_F(EditingTest, ALabelEditedFromItsPopUpTakesTheClickOnOk) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    newPeakLabel(s);
    const win::robot::Target label = [] {
        const model::LabelSet& l = workingProfile().LABELS;
        return atData(l.XCLAB[0], l.YCLAB[0])();
    };
    popupItem(s, label, "Edit Label");
    s.check([] {
        ASSERT_TRUE(dialogTitled("Get Character String"));
        EXPECT_EQ(win::GetCapture(), nullptr);
    });
    s.chord({win::VK_CONTROL, 'A'}).text("Ridge");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Get Character String"), win::IDOK); });
    s.check([played] {
        EXPECT_FALSE(dialogTitled("Get Character String"));
        EXPECT_EQ(workingProfile().LABELS.CMODL[0].trimmed(), "Ridge");
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

// A vertex inserted or deleted from a pop-up reshapes a body: the
// synthetics calculated before belong to the old shape.
TEST_F(EditingTest, AVertexInsertedOrDeletedLeavesTheOldSyntheticsBehind) {
    struct Case {
        win::robot::Target where;
        const char* item;
        int lastVertex;  // of body 1 afterwards
    };
    const Case cases[] = {
        {atModel(1300, -200), "Insert Vertex", 5},
        {atModel(1000, -800), "Delete Vertex", 4},
    };
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const Case& c : cases) {
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([] { ASSERT_TRUE(model::syntheticsCurrent(workingProfile())); });
        popupItem(s, c.where, c.item);
        s.check([&c, played] {
            SCOPED_TRACE(c.item);
            EXPECT_EQ(workingModel().IV2(1), c.lastVertex);
            EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A clicked station's box shows each number to the digits that tell it,
// and its synthetic only while the synthetics belong to the model.
TEST_F(EditingTest, TheClickedStationsBoxShowsItsValuesAndAValidSynthetic) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        model::ProfileLine& w = workingProfile();
        w.DAT(20, 1) = 0.035f;  // microgravity
        w.IELEV = 4;            // the elevation measured, where the sensor stands
        w.ELEV(20) = 0.025f;
        model::forgetSynthetics(w);
    });
    clickAside(s);
    s.moveTo(atData(1900, 0.035f));  // station 20
    s.answerMessageBox(win::IDOK);
    s.clickAt(atData(1900, 0.035f));
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "East: 501900 North: 6000000 Station: 1900  Elevation: 0.025\r\n"
                  "Data: 0.035 Synthetic: not calculated Mask: NO");
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.moveTo(atData(1900, 0.035f));
    s.answerMessageBox(win::IDOK);
    s.clickAt(atData(1900, 0.035f));
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 2u);
        const std::string text = win::testing::lastMessageBox()->text;
        const std::size_t at = text.find("Synthetic: ");
        ASSERT_NE(at, std::string::npos) << text;
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        EXPECT_EQ(std::stof(text.substr(at + 11)), workingProfile().SYN(20, 1)) << text;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Label Body writes a body's property to the digits that tell it: a
// susceptibility of 0.0004 is not 0, nor 0.00125 0.001.
TEST_F(EditingTest, LabelBodyShowsTheWholeProperty) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        model::PolygonModel& m = workingModel();
        m.DENS(1) = 0.0004f;
        m.DENS(2) = 0.00125f;
    });
    clickAside(s);
    popupItem(s, atModel(1300, -500), "Label Body");
    popupItem(s, atModel(2700, -600), "Label Body");
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.LABELS.NLAB, 2);
        EXPECT_EQ(model::labelText(w, 1), "0.0004 g/cc");
        EXPECT_EQ(model::labelText(w, 2), "0.00125 g/cc");
        saveShot(profileFrame(), "label_body_digits.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Every station but the last boxed and deleted (the last one is kept): the
// section still shows the two bodies the model keeps, as it did before.
TEST_F(EditingTest, DeletingAllButOneStationKeepsTheModelInView) {
    writeRidgeDatabase("SITE");
    Script s;
    s.check([] {
        selectBox(-100, 3950, -10, 10);
        command(CMD_DELETEPOINTS);
    });
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(workingProfile().NSTA, 1);
        ASSERT_EQ(workingModel().NBOD, 2);
        for (float x : {1300.0f, 2700.0f})
            EXPECT_TRUE(util::LINGRAPH(x, -500.0f, sectionAxis())) << x;
        expectSameAsFreshRedraw();
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// A profile keeps a station at least, as the data editor and every import
// keep one: Delete Points over every station and Delete Point on the last
// one are refused with a word, before any question, and the profile stays
// as it was. Both deleted them all without a word, and the profile was
// saved with no station. A box that leaves one deletes the others (the
// guard).
TEST_F(EditingTest, TheLastStationOfAProfileIsNotDeleted) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Short Line", 5, 4000.0f, twoBodies());
                  }});
    const std::string refusal = "A profile keeps one station at least: the last is not deleted.";
    Script s;
    clickAside(s);
    answerEveryBoxFromHere(s);
    boxItem(s, atData(-50, 2.2f), atData(4050, -0.2f), "Delete Points");
    s.check([refusal] {
        EXPECT_FALSE(dialogTitled("Proceed?"));
        EXPECT_EQ(workingProfile().NSTA, 5);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_EQ(boxTexts(), std::vector<std::string>{refusal});
    });
    boxItem(s, atData(-50, 2.2f), atData(3050, -0.2f), "Delete Points");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(workingProfile().NSTA, 1);
        EXPECT_EQ(workingProfile().STAT(1), 4000.0f);
        win::testing::resetMessageBoxes();
    });
    answerEveryBoxFromHere(s);
    // The station stands in the frame's corner in the view kept: the
    // pointer rests just inside it.
    popupItem(s, atData(3980, 0.05f), "Delete Point");
    s.check([refusal] {
        EXPECT_EQ(workingProfile().NSTA, 1);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{refusal});
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
