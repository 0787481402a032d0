// Edit > Body of the profile window and the body editor it opens: vertices
// typed into the grid, the model rechecked, crossings refused.

#include <array>
#include <cmath>
#include <memory>

#include "base/fortran_format.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "shell/body_editor.h"
#include "toolkit/dialogs/grid_public.h"

namespace shell::test {
namespace {

constexpr const char* kTitle = "Edit Body";
constexpr const char* kInteger = "Get Integer";
constexpr const char* kNumber = "Get Floating Point Number";

void typeCell(Script& s, int column, int row, const std::string& text) {
    typeIntoCell(s, kTitle, IDC_BODYGRID, column, row, text);
}

bool enabled(int id) {
    return win::robot::stateOf(field(kTitle, id)).enabled;
}

TEST_F(ProgramTest, BodyEditorMovesAVertexAndTheModelIsRechecked) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] {
        win::HWND d = dialogTitled(kInteger);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kInteger, IDC_PROMPT)),
                  "Enter number of body to edit (1:  3):");
        EXPECT_TRUE(shootDialog(d, "136_get_integer"));
    });
    // A number outside 1..3 is refused with the number of bodies, and the
    // question comes back with the number typed, to correct.
    for (const char* typed : {"4", "0"}) {
        typeInto(s, kInteger, IDC_INTEGERVALUE, typed);
        s.answerMessageBox(win::IDOK);
        clickField(s, kInteger, win::IDOK);
        s.check([typed] {
            EXPECT_EQ(lastMessage(), std::string("The model has 3 bodies: please enter a number "
                                                 "from 1 to 3 instead of ") +
                                         typed);
            ASSERT_TRUE(dialogTitled(kInteger));
            EXPECT_EQ(win::robot::windowText(field(kInteger, IDC_INTEGERVALUE)), typed);
            EXPECT_FALSE(dialogTitled(kTitle));
        });
    }
    typeInto(s, kInteger, IDC_INTEGERVALUE, "1");
    clickField(s, kInteger, win::IDOK);
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_BODYNUMBER)), "1");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_BODYKIND)), "Body");
        const tk::GridRecord* g = gridOf(kTitle, IDC_BODYGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[1], 150.0f);
        EXPECT_EQ(g->columns[3].reals[3], -80.0f);
        EXPECT_EQ(g->columns[1].flags[4] & tk::CellHasValue, 0);
        EXPECT_TRUE(shootDialog(d, "107_edit_body"));
    });
    typeCell(s, 2, 2, "180");
    typeInto(s, kTitle, IDC_PROPERTY, "0.5");
    clickField(s, kTitle, IDC_PROPERTYFREE);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_EQ(m.XVRT(2), 180.0f);
        EXPECT_EQ(m.XVRT(3), 150.0f);
        EXPECT_FLOAT_EQ(m.DENS(1), 0.5f);
        EXPECT_TRUE(m.LVFIX(1));
        // The area follows the new outline (its sign gives the orientation).
        EXPECT_FLOAT_EQ(std::fabs(m.AREAS(1)), 0.5f * (130.0f + 100.0f) * 60.0f);
        EXPECT_EQ(m.ILEVL(1), 1);
        EXPECT_FALSE(model::sessionState().BadModel);
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The grid holds 1000 vertices: a body of more is not opened, with the
// reason, and keeps its outline.
TEST_F(ProgramTest, BodyEditorRefusesABodyLongerThanItsGrid) {
    writeModelDatabase();
    Script s;
    s.check([] {
        // A round body of 1100 vertices between the two others.
        Outline round;
        for (int i = 0; i < 1100; ++i) {
            const double a = -2.0 * M_PI * i / 1100.0;
            round.x.push_back(static_cast<float>(200.0 + 20.0 * std::cos(a)));
            round.z.push_back(static_cast<float>(-50.0 + 20.0 * std::sin(a)));
        }
        addBody(workingProfile().MODEL, round);
        ASSERT_EQ(workingProfile().MODEL.NBOD, 4);
        saveAsItStands();
    });
    chooseProfileMenu(s, "Edit", "Body");
    typeInto(s, kInteger, IDC_INTEGERVALUE, "4");
    s.answerMessageBox(win::IDOK);
    clickField(s, kInteger, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "This body has 1100 vertices; the body editor holds at most 1000.");
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_EQ(m.IV2(4) - m.IV1(4) + 1, 1100);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, BodyEditorRefusesACrossingBodyAndCancelLeavesTheModel) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([before] {
        *before = workingProfile().MODEL;
        shellSession().PopupBody = 1;  // as the body's context menu leaves it
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(shellSession().PopupBody, 0);
    });
    // Vertex 2 into body 2 (x 250..350): refused, nothing changes.
    typeCell(s, 2, 2, "300");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Edges in new body overlap other bodies");
        EXPECT_TRUE(workingProfile().MODEL == *before);
        EXPECT_EQ(gridOf(kTitle, IDC_BODYGRID)->currentColumn, 1);  // the X column
    });
    // A body keeps three vertices: Delete Cell stops at the fourth row.
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 1); });
    s.check([] { EXPECT_TRUE(enabled(IDC_DELETECELL)); });
    clickField(s, kTitle, IDC_DELETECELL);
    s.check([] {
        EXPECT_FALSE(enabled(IDC_DELETECELL));
        EXPECT_EQ(gridOf(kTitle, IDC_BODYGRID)->columns[1].reals[0], 300.0f);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_TRUE(workingProfile().MODEL == *before);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Delete Cell follows the column the user is in, also when a header click
// took the user there: the grid reports that move as any other.
TEST_F(ProgramTest, BodyEditorWeighsDeleteCellByTheColumnWhoseHeaderWasClicked) {
    writeModelDatabase();
    Script s;
    s.check([] {
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 2); });
    s.check([] { EXPECT_TRUE(enabled(IDC_DELETECELL)); });
    // No free mark in the fourth row of "X Free?": nothing there to delete.
    for (const auto& [column, usable] : {std::pair{3, false}, std::pair{4, true}}) {
        s.clickAt([column] { return gridHeader(dialogTitled(kTitle), IDC_BODYGRID, column); });
        s.check([column, usable] {
            EXPECT_EQ(gridOf(kTitle, IDC_BODYGRID)->currentColumn, column - 1);
            EXPECT_EQ(enabled(IDC_DELETECELL), usable) << column;
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A new body typed with two corners on those of a diamond, so that no edge
// crosses, but half the diamond lies inside it: the model check fails on
// the diamond's vertices, and the editor refuses the body as one whose
// edges cross.
TEST_F(ProgramTest, BodyEditorRefusesABodyThatTakesInHalfAnother) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {{{1300, -500}, {1600, -200}, {1900, -500}, {1600, -800}}});
                  }});
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "File", "New Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    const std::pair<const char*, const char*> corners[] = {
        {"1000", "-800"}, {"1000", "-200"}, {"1600", "-200"}, {"1600", "-800"}};
    for (int row = 1; row <= 4; ++row) {
        typeCell(s, 2, row, corners[row - 1].first);
        typeCell(s, 4, row, corners[row - 1].second);
    }
    typeInto(s, kTitle, IDC_PROPERTY, "2.9");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Edges in new body overlap other bodies");
        EXPECT_EQ(workingProfile().MODEL.NBOD, 1);
        *played = true;
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(workingProfile().MODEL.NBOD, 1);
        EXPECT_FALSE(model::LBADMODEL(workingProfile().MODEL));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A body typed where the ground or its own edges forbid it is refused with
// that rule named, not as one overlapping other bodies (there is none): on
// flat ground at 0, a body wholly above it, one reaching up through it to
// 20, and one whose edges cross each other below it.
TEST_F(ProgramTest, BodyEditorNamesTheRuleThatRefusesABody) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Flat Line", 41, 4000.0f, {});
                  }});
    struct Case {
        std::array<std::pair<const char*, const char*>, 4> corners;
        const char* rule;
    };
    const Case cases[] = {
        {{{{"1000", "10"}, {"1000", "20"}, {"1500", "20"}, {"1500", "10"}}}, "above the ground"},
        {{{{"1000", "-100"}, {"1000", "20"}, {"1500", "20"}, {"1500", "-100"}}},
         "the ground"},
        {{{{"1000", "-500"}, {"1500", "-100"}, {"1000", "-100"}, {"1500", "-500"}}},
         "cross each other"},
    };
    auto told = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "File", "New Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    for (const Case& c : cases) {
        for (int row = 1; row <= 4; ++row) {
            typeCell(s, 2, row, c.corners[static_cast<std::size_t>(row - 1)].first);
            typeCell(s, 4, row, c.corners[static_cast<std::size_t>(row - 1)].second);
        }
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([c, told] {
            ASSERT_TRUE(dialogTitled(kTitle));
            EXPECT_NE(lastMessage().find(c.rule), std::string::npos) << lastMessage();
            EXPECT_EQ(lastMessage().find("overlap"), std::string::npos) << lastMessage();
            EXPECT_EQ(workingProfile().MODEL.NBOD, 0);
            ++*told;
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*told, 3);
}

TEST_F(ProgramTest, BodyEditorGrowsABodyAndTheLaterBodiesKeepTheirVertices) {
    writeModelDatabase();
    Script s;
    s.check([] {
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    // A row inserted at row 2 copies vertex 2; it becomes (100, -10).
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 2); });
    clickField(s, kTitle, IDC_INSERTROW);
    typeCell(s, 2, 2, "100");
    typeCell(s, 4, 2, "-10");
    clickField(s, kTitle, win::IDOK);
    // The layer shows its two vertices, not its four closing ones.
    s.check([] {
        ASSERT_FALSE(dialogTitled(kTitle));
        shellSession().PopupBody = 3;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_BODYKIND)), "Layer");
        const tk::GridRecord* g = gridOf(kTitle, IDC_BODYGRID);
        EXPECT_EQ(g->columns[1].reals[1], 400.0f);
        EXPECT_EQ(g->columns[1].flags[2] & tk::CellHasValue, 0);
    });
    typeCell(s, 4, 2, "-140");
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, 3);
        EXPECT_EQ(m.IV2(1), 5);
        EXPECT_EQ(m.XVRT(2), 100.0f);
        EXPECT_EQ(m.ZVRT(2), -10.0f);
        EXPECT_EQ(m.IV1(2), 6);
        EXPECT_EQ(m.XVRT(6), 250.0f);
        EXPECT_EQ(m.IV1(3), 10);
        EXPECT_EQ(m.IV2(3), 15);  // two user vertices and four closing ones
        EXPECT_EQ(m.ZVRT(11), -140.0f);
        EXPECT_EQ(m.ZVRT(12), -140.0f);  // closing at the last vertex's depth
        EXPECT_EQ(m.XVRT(13), model::kLayerReach);
        EXPECT_EQ(m.XVRT(14), -model::kLayerReach);
        // Every vertex still leads itself: the links moved with the vertices.
        for (int v = 1; v <= m.vertexCount(); ++v)
            EXPECT_EQ(m.IPOINT(v), v) << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, BodyEditorOfAMagneticProfileAndANewBody) {
    writeModelDatabase();
    auto status = std::make_shared<int>(1);
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    // One body: Edit > Body opens it at once.
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_FALSE(enabled(IDC_INCLINATIONFREE));
        EXPECT_TRUE(shootDialog(d, "123_edit_body_magnetics"));
    });
    typeInto(s, kTitle, IDC_INCLINATION, "45");
    typeInto(s, kTitle, IDC_KRATIO, "0.8");
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_FLOAT_EQ(workingProfile().MODEL.DIPS(1), 45.0f);
        EXPECT_FLOAT_EQ(workingProfile().MODEL.REMS(1), 0.8f);
    });
    // A new body from typed vertices (New Body by dialog asks for it so).
    s.check([status] { BODYEDIT(workingProfile().MODEL, 2, false, false, *status); });
    typeCell(s, 2, 1, "250");
    typeCell(s, 4, 1, "-30");
    typeCell(s, 2, 2, "300");
    typeCell(s, 4, 2, "-30");
    typeInto(s, kTitle, IDC_PROPERTY, "0.01");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Bodies need at least three vertices");
        EXPECT_EQ(workingProfile().MODEL.NBOD, 1);
    });
    typeCell(s, 2, 3, "280");
    typeCell(s, 4, 3, "-60");
    clickField(s, kTitle, win::IDOK);
    s.check([status] {
        EXPECT_EQ(*status, 0);
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, 2);
        EXPECT_EQ(m.IV1(2), 5);
        EXPECT_EQ(m.XVRT(7), 280.0f);
        EXPECT_FLOAT_EQ(m.DENS(2), 0.01f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// File > New Body gives a model without bodies its first body on the fill
// range Autoscale Fill Colors made about the background alone: the body is
// painted apart from its background, as a digitised first body is.
TEST_F(ProgramTest, AFirstBodyFromTheEditorShowsApartFromItsBackground) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "File", "New Model");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    chooseProfileMenu(s, "View", "Autoscale Fill Colors");
    s.check([] {
        ASSERT_LT(files::viewSettings().FILL_MIN, 2.67f);
        ASSERT_GT(files::viewSettings().FILL_MAX, 2.67f);
    });
    chooseProfileMenu(s, "File", "New Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    typeCell(s, 2, 1, "100");
    typeCell(s, 4, 1, "-20");
    typeCell(s, 2, 2, "300");
    typeCell(s, 4, 2, "-20");
    typeCell(s, 2, 3, "200");
    typeCell(s, 4, 3, "-90");
    typeInto(s, kTitle, IDC_PROPERTY, "2.9");
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kTitle));
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, 1);
        const files::ViewSettings& v = files::viewSettings();
        EXPECT_LE(v.FILL_MIN, 2.67f);
        EXPECT_GE(v.FILL_MAX, 2.9f);
        saveShot(profileFrame(), "body_editor_first_body_filled.png");
        EXPECT_NE(sectionColour(200, -40), sectionColour(200, -110));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Delete Row follows the vertices typed: a body or layer typed into the
// editor of File > New Body or New Layer can lose a row once it has one
// vertex more than it must keep (before that the button is off). Row 2
// deleted, OK stores the others in order.
struct TypedRowsCase {
    const char* menu;
    std::vector<std::pair<float, float>> typed;
    std::vector<std::pair<float, float>> stored;
};

TEST_F(ProgramTest, BodyEditorDeletesARowOfVerticesTypedIntoIt) {
    const TypedRowsCase cases[] = {
        {"New Body",
         {{100, -20}, {300, -20}, {300, -90}, {100, -90}},
         {{100, -20}, {300, -90}, {100, -90}}},
        {"New Layer", {{0, -150}, {2000, -160}}, {{0, -150}}},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "File", "New Model");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    for (const TypedRowsCase& c : cases) {
        chooseProfileMenu(s, "File", c.menu);
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            // Not yet a vertex more than the body or layer must keep.
            s.check([c, row] { EXPECT_FALSE(enabled(IDC_DELETEROW)) << c.menu << " row " << row; });
            typeCell(s, 2, row, base::shortestReal(c.typed[i].first));
            typeCell(s, 4, row, base::shortestReal(c.typed[i].second));
        }
        s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 2); });
        s.check([c] { ASSERT_TRUE(enabled(IDC_DELETEROW)) << c.menu; });
        clickField(s, kTitle, IDC_DELETEROW);
        s.check([c] { EXPECT_FALSE(enabled(IDC_DELETEROW)) << c.menu; });
        typeInto(s, kTitle, IDC_PROPERTY, "0.1");
        clickField(s, kTitle, win::IDOK);
        s.check([c, played] {
            ASSERT_FALSE(dialogTitled(kTitle)) << c.menu << ": " << lastMessage();
            const model::PolygonModel& m = workingProfile().MODEL;
            const int b = m.NBOD;
            ASSERT_EQ(model::drawnVertexCount(m, b), static_cast<int>(c.stored.size())) << c.menu;
            for (std::size_t i = 0; i < c.stored.size(); ++i) {
                const int v = m.IV1(b) + static_cast<int>(i);
                EXPECT_EQ(m.XVRT(v), c.stored[i].first) << c.menu << " vertex " << i + 1;
                EXPECT_EQ(m.ZVRT(v), c.stored[i].second) << c.menu << " vertex " << i + 1;
            }
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A column of five X values pasted into the grid of File > New Body gives
// the body a vertex more than it must keep: Delete Row is at hand at once,
// as after typing them, not only once the current cell moves.
TEST_F(ProgramTest, BodyEditorWeighsDeleteRowAfterAPaste) {
    writeModelDatabase();
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "File", "New Body");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_FALSE(enabled(IDC_DELETEROW));
        setClipboard("100\r\n300\r\n300\r\n100\r\n200\r\n");
    });
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 1); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([played] {
        EXPECT_GT(tk::InfoGridCell(IDC_BODYGRID, 2, 5, 1), 0) << "the paste reached row 5";
        EXPECT_TRUE(enabled(IDC_DELETEROW));
        *played = true;
    });
    clickField(s, kTitle, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// Locks between the first two bodies, as Lock This Vertex To Another leaves
// them: vertex 5 follows vertex 2 and vertex 3 follows vertex 8. Through
// Insert Row and Delete Row in the first body's editor each lock stays with
// its vertices, and a lock whose vertex was deleted ends.
struct LockedRowCase {
    const char* what;
    int button;
    int row;
    std::vector<std::pair<int, int>> links;  // follower, leader; every other vertex is free
};

TEST_F(ProgramTest, BodyEditorRowsKeepEachLockOnItsVertices) {
    const LockedRowCase cases[] = {
        {"row 1 deleted", IDC_DELETEROW, 1, {{4, 1}, {2, 7}}},
        {"row 2 deleted, the leader of vertex 5 with it", IDC_DELETEROW, 2, {{2, 7}}},
        {"row 1 inserted", IDC_INSERTROW, 1, {{6, 3}, {4, 9}}},
    };
    writeModelDatabase();
    auto original = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([original] { *original = workingProfile().MODEL; });
    for (const LockedRowCase& c : cases) {
        s.check([original] {
            model::PolygonModel& m = workingProfile().MODEL;
            m = *original;
            m.IPOINT(5) = 2;
            m.IPOINT(3) = 8;
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
        s.clickAt([c] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, c.row); });
        clickField(s, kTitle, c.button);
        if (c.button == IDC_INSERTROW) {
            // The inserted vertex gets a place of its own.
            typeCell(s, 2, c.row, "30");
            typeCell(s, 4, c.row, "-50");
        }
        clickField(s, kTitle, win::IDOK);
        s.check([c] {
            SCOPED_TRACE(c.what);
            ASSERT_FALSE(dialogTitled(kTitle));
            const model::PolygonModel& m = workingProfile().MODEL;
            for (int v = 1; v <= m.vertexCount(); ++v) {
                int leader = v;
                for (auto [f, l] : c.links)
                    if (f == v) leader = l;
                EXPECT_EQ(m.IPOINT(v), leader) << "vertex " << v;
            }
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A body of exactly 1000 vertices fills the grid: a row or an X cell
// inserted would push the last vertex out. Both are refused with the
// reason, and OK keeps every vertex.
TEST_F(ProgramTest, BodyEditorRefusesAnInsertThatWouldPushTheLastVertexOut) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([before] {
        Outline round;
        for (int i = 0; i < 1000; ++i) {
            const double a = -2.0 * M_PI * i / 1000.0;
            round.x.push_back(static_cast<float>(200.0 + 20.0 * std::cos(a)));
            round.z.push_back(static_cast<float>(-50.0 + 20.0 * std::sin(a)));
        }
        addBody(workingProfile().MODEL, round);
        model::FDAREA(workingProfile().MODEL);
        bool changed = false;
        model::BOLEVL(workingProfile().MODEL, changed);
        saveAsItStands();
        *before = workingProfile().MODEL;
        shellSession().PopupBody = 4;
        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
    });
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, 2, 2); });
    for (int button : {IDC_INSERTROW, IDC_INSERTCELL}) {
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, button);
        s.check([before] {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "All 1000 rows of the grid are in use: delete one before inserting another.");
            // Nothing moved: rows 2 and 3 hold their own vertices, row 1000 the last.
            const tk::GridRecord* g = gridOf(kTitle, IDC_BODYGRID);
            const int first = before->IV1(4);
            EXPECT_EQ(g->columns[1].reals[1], before->XVRT(first + 1));
            EXPECT_EQ(g->columns[1].reals[2], before->XVRT(first + 2));
            EXPECT_EQ(g->columns[1].reals[999], before->XVRT(first + 999));
        });
    }
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        ASSERT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(win::testing::messageBoxes().size(), 2u);
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.IV2(4) - m.IV1(4) + 1, 1000);
        int moved = 0;
        for (int v = m.IV1(4); v <= m.IV2(4); ++v)
            moved += m.XVRT(v) != before->XVRT(v) || m.ZVRT(v) != before->ZVRT(v) ? 1 : 0;
        EXPECT_EQ(moved, 0);
        // OK on what was shown is no edit: Exit offers nothing to save.
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A free mark checked below the body's last vertex, in either free column,
// makes a row without a place: OK refuses it with the current cell on the
// row, and the body keeps its vertices and marks. Taken off, OK stores the
// body as it was.
TEST_F(ProgramTest, BodyEditorRefusesAFreeMarkBelowTheLastVertex) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    auto driven = std::make_shared<int>(0);
    Script s;
    s.check([before] { *before = workingProfile().MODEL; });
    for (int column : {3, 5}) {  // X Free?, Z Free?
        s.check([] {
            shellSession().PopupBody = 1;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        s.clickAt([column] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, column, 5); });
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([column, before] {
            ASSERT_TRUE(dialogTitled(kTitle)) << column;
            EXPECT_EQ(lastMessage(), "Not all cells contain valid values");
            EXPECT_EQ(gridOf(kTitle, IDC_BODYGRID)->currentRow, 4) << column;
            EXPECT_TRUE(workingProfile().MODEL == *before) << column;
        });
        s.clickAt([column] { return gridCell(dialogTitled(kTitle), IDC_BODYGRID, column, 5); });
        clickField(s, kTitle, win::IDOK);
        s.check([column, before, driven] {
            ASSERT_FALSE(dialogTitled(kTitle)) << column;
            EXPECT_TRUE(workingProfile().MODEL == *before) << column;
            EXPECT_FALSE(workingProfileChanged()) << column;
            ++*driven;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, 2);
}

// Edit Body from a body's menu, Add To asked and its question cancelled,
// then Ctrl+V with nothing on the clipboard (the focus is back in the
// property field) and OK: the paste gave nothing, so the property stays as
// shown and OK keeps the body as it was; opened again the editor shows the
// same number.
TEST_F(ProgramTest, BodyEditorKeepsItsNumbersThroughAStrayPasteOfNothing) {
    writeModelDatabase();
    auto shown = std::make_shared<std::string>();
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<bool>(false);
    Script s;
    popupItem(s, atModel(100.0f, -50.0f), "Edit Body");
    s.check([shown, before] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_BODYNUMBER)), "1");
        *shown = win::robot::windowText(field(kTitle, IDC_PROPERTY));
        ASSERT_FALSE(shown->empty());
        *before = workingProfile().MODEL;
        win::OpenClipboard(nullptr);
        win::EmptyClipboard();
        win::CloseClipboard();
    });
    clickField(s, kTitle, IDC_ADDTO);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    clickField(s, kNumber, win::IDCANCEL);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kNumber));
        ASSERT_TRUE(dialogTitled(kTitle));
    });
    s.chord({win::VK_CONTROL, 'V'});
    // And pasted over the whole field, wherever the focus came back to.
    clickField(s, kTitle, IDC_PROPERTY);
    s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'V'});
    s.check([shown] {
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_PROPERTY)), *shown);
        win::testing::resetMessageBoxes();
    });
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle)) << lastMessage();
        EXPECT_TRUE(workingProfile().MODEL == *before);
    });
    popupItem(s, atModel(100.0f, -50.0f), "Edit Body");
    s.check([shown, played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_PROPERTY)), *shown);
        *played = true;
    });
    clickField(s, kTitle, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A number of the body editor or the background's editor taken away (Delete,
// or a paste of nothing over it) is refused at OK, not kept unseen under
// the empty field; the model stays as it was. Every field has a range (an
// angle's, or what a cell shows) and holds the click back itself, saying
// what it takes, naming itself. Pasted back, OK keeps the model as it was
// and the editor shows the same number again.
struct TakenAway {
    const char* title;
    int profile;  // 1 gravity, 2 magnetics
    int body;     // 0: the background
    int field;
};

TEST_F(ProgramTest, ANumberTakenAwayInABodysEditorIsRefusedAtOkAndPastedBackKeepsTheModel) {
    constexpr const char* kBackground = "Edit Background";
    writeModelDatabase();
    const TakenAway cases[] = {
        {kTitle, 1, 1, IDC_PROPERTY},          {kTitle, 1, 3, IDC_EXTENTIN},
        {kTitle, 1, 2, IDC_EXTENTOUT},         {kBackground, 1, 0, IDC_PROPERTY},
        {kTitle, 2, 1, IDC_PROPERTY},          {kTitle, 2, 1, IDC_KRATIO},
        {kTitle, 2, 1, IDC_INCLINATION},       {kTitle, 2, 1, IDC_DECLINATION},
        {kBackground, 2, 0, IDC_KRATIO},       {kBackground, 2, 0, IDC_DECLINATION},
    };
    auto shown = std::make_shared<std::string>();
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    int expected = 0;
    Script s;
    int profile = 1;
    for (const TakenAway& c : cases)
        for (const bool pasted : {false, true}) {
            ++expected;
            const std::string title = c.title;
            const std::string what = title + " body " + std::to_string(c.body) + " field " +
                                     std::to_string(c.field) + (pasted ? " pasted" : " deleted");
            if (c.profile != profile) {
                profile = c.profile;
                s.check([c] {
                    shellSession().MapHitProfile = c.profile;
                    postCommand(mainWindow(), CMD_SELECTPROFILE);
                });
            }
            const auto open = [c, title](Script& s) {
                s.check([c] {
                    if (c.body == 0) {
                        postCommand(profileFrame(), CMD_EDITBACKGROUND);
                    } else {
                        shellSession().PopupBody = c.body;
                        postCommand(profileFrame(), CMD_EDITBODYPOPUP);
                    }
                });
                s.check([title] { ASSERT_TRUE(dialogTitled(title)); });
            };
            open(s);
            s.check([c, title, shown, before] {
                *shown = win::robot::windowText(field(title, c.field));
                ASSERT_FALSE(shown->empty());
                *before = workingProfile().MODEL;
                win::testing::resetMessageBoxes();
            });
            clickField(s, title, c.field);
            s.chord({win::VK_CONTROL, 'A'});
            if (pasted) {
                s.check([] { setClipboard(""); });
                s.chord({win::VK_CONTROL, 'V'});
            } else {
                s.key(win::VK_DELETE);
            }
            s.answerMessageBox(win::IDOK);
            clickField(s, title, win::IDOK);
            s.check([c, title, before, what] {
                ASSERT_TRUE(dialogTitled(title)) << what;
                EXPECT_EQ(lastMessage().rfind("Please enter a number from ", 0), 0u)
                    << what << ": " << lastMessage();
                EXPECT_EQ(win::GetFocus(), field(title, c.field)) << what;
                EXPECT_TRUE(workingProfile().MODEL == *before) << what;
            });
            s.check([shown] { setClipboard(*shown); });
            s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'V'});
            clickField(s, title, win::IDOK);
            s.check([title, before, what] {
                EXPECT_FALSE(dialogTitled(title)) << what << ": " << lastMessage();
                EXPECT_TRUE(workingProfile().MODEL == *before) << what;
                EXPECT_FALSE(workingProfileChanged()) << what;
            });
            open(s);
            s.check([c, title, shown, what] {
                EXPECT_EQ(win::robot::windowText(field(title, c.field)), *shown) << what;
            });
            clickField(s, title, win::IDCANCEL);
            s.check([title, played] {
                EXPECT_FALSE(dialogTitled(title));
                ++*played;
            });
        }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, expected);
}

// A new body or layer has no numbers yet: its editor opens with empty
// fields, OK takes them as the values every new body starts with (no
// contrast, no remanence, extents 0, which reach along the whole strike),
// and the editor opened on it again shows those numbers.
struct LeftEmpty {
    int profile;
    const char* item;
    std::vector<std::pair<const char*, const char*>> vertices;
};

TEST_F(ProgramTest, ANewBodysEmptyFieldsGiveItsFirstValuesAndShowThemAgain) {
    writeModelDatabase();
    const std::vector<LeftEmpty> cases = {
        {1, "New Body", {{"170", "-20"}, {"230", "-20"}, {"200", "-80"}}},
        {2, "New Layer", {{"0", "-200"}, {"400", "-200"}}},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    for (const LeftEmpty& c : cases) {
        if (c.profile != 1) {
            // The first profile's new body is left unsaved.
            s.check([c] {
                shellSession().MapHitProfile = c.profile;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
            s.clickOn(
                [] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
        }
        chooseProfileMenu(s, "File", c.item);
        s.check([] {
            ASSERT_TRUE(dialogTitled(kTitle));
            for (int f : {IDC_PROPERTY, IDC_EXTENTIN, IDC_EXTENTOUT, IDC_KRATIO, IDC_INCLINATION,
                          IDC_DECLINATION})
                if (const win::HWND h = field(kTitle, f)) {
                    EXPECT_EQ(win::robot::windowText(h), "");
                }
        });
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            typeCell(s, 2, static_cast<int>(i) + 1, c.vertices[i].first);
            typeCell(s, 4, static_cast<int>(i) + 1, c.vertices[i].second);
        }
        clickField(s, kTitle, win::IDOK);
        s.check([c] {
            EXPECT_FALSE(dialogTitled(kTitle)) << c.item << ": " << lastMessage();
            const model::PolygonModel& m = workingProfile().MODEL;
            const int b = m.NBOD;
            EXPECT_EQ(static_cast<bool>(m.LAYER(b)), std::string(c.item) == "New Layer");
            for (float v : {m.DENS(b), m.XTENT1(b), m.XTENT2(b), m.REMS(b), m.DIPS(b), m.DECS(b)})
                EXPECT_EQ(v, 0.0f) << c.item;
            shellSession().PopupBody = b;
            postCommand(profileFrame(), CMD_EDITBODYPOPUP);
        });
        s.check([c] {
            ASSERT_TRUE(dialogTitled(kTitle));
            const model::PolygonModel& m = workingProfile().MODEL;
            const int b = m.NBOD;
            const std::pair<int, float> kept[] = {
                {IDC_PROPERTY, m.DENS(b)},    {IDC_EXTENTIN, m.XTENT2(b)},
                {IDC_EXTENTOUT, m.XTENT1(b)}, {IDC_KRATIO, m.REMS(b)},
                {IDC_INCLINATION, m.DIPS(b)}, {IDC_DECLINATION, m.DECS(b)}};
            for (const auto& [f, v] : kept)
                if (const win::HWND h = field(kTitle, f)) {
                    const std::string text = win::robot::windowText(h);
                    ASSERT_FALSE(text.empty()) << c.item << " field " << f;
                    EXPECT_EQ(std::stof(text), v) << c.item << " field " << f;
                }
        });
        clickField(s, kTitle, win::IDCANCEL);
        s.check([played] {
            EXPECT_FALSE(dialogTitled(kTitle));
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A body or layer freed or fixed whole from its pop-up menu, then its editor
// OK'd unchanged (and OK'd again after a vertex typed away and back): the
// model stays as the menu left it. A layer's closing vertices lie far out
// and are never fitted, so they take no free mark for the editor to drop.
struct FreedWhole {
    bool magnetic;
    float x, z;  // a point inside the body in the section
    int body;
    const char* item;
};

TEST_F(EditingTest, EditBodyOkUnchangedKeepsTheFlagsAMenuGaveTheWholeBody) {
    const FreedWhole cases[] = {
        {false, 2000, -1400, 3, "Free X Movement"}, {false, 2000, -1400, 3, "Free Z Movement"},
        {false, 1300, -500, 1, "Free X Movement"},  {true, 2000, -1400, 3, "Free Z Movement"},
        {true, 1300, -500, 1, "Free Z Movement"},
    };
    auto played = std::make_shared<int>(0);
    int expected = 0;
    // The gravity profile first, the magnetic one second.
    auto ridge = [](bool magnetic) {
        return [magnetic](model::ProfileLine& p) {
            makeProfile(p, magnetic ? "Magnetic Line" : "Ridge Line", 41, 4000.0f,
                        twoBodiesOverALayer());
            p.MODEL.LAYER(3) = true;
            if (magnetic) {
                p.DTYPE.assign("Magnetics Total Fld");
                p.DUNIT[0].assign("nT");
            }
            model::FDAREA(p.MODEL);
            views::SCALE_BY(p.AXES[4], p.MODEL, p);
        };
    };
    writeProfiles("SITE", {ridge(false), ridge(true)});
    Script s;
    clickAside(s);
    bool onMagnetic = false;
    for (const FreedWhole& c : cases) {
        if (c.magnetic != onMagnetic) {
            onMagnetic = c.magnetic;
            s.check([] {
                shellSession().MapHitProfile = 2;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
            // The freed flags of the first profile are not kept.
            s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
            s.check([] { ASSERT_FALSE(model::holdsGravity(workingProfile())); });
        }
        ++expected;
        const std::string what = std::string(c.magnetic ? "magnetic " : "gravity ") + "body " +
                                 std::to_string(c.body) + " " + c.item;
        auto freed = std::make_shared<model::PolygonModel>();
        popupItem(s, atModel(c.x, c.z), c.item);
        s.check([c, freed, what] {
            const model::PolygonModel& m = workingProfile().MODEL;
            const bool x = std::string(c.item).find('X') != std::string::npos;
            EXPECT_TRUE(x ? m.LXFIX(m.IV1(c.body)) : m.LZFIX(m.IV1(c.body))) << what;
            *freed = m;
        });
        for (const bool typedBack : {false, true}) {
            popupItem(s, atModel(c.x, c.z), "Edit Body");
            s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
            if (typedBack) {
                // The first vertex: the body's corner at 1000 m, the
                // layer's top at 0 m.
                const float first = c.body == 1 ? 1000.0f : 0.0f;
                s.check([c, freed, first] { ASSERT_EQ(freed->XVRT(freed->IV1(c.body)), first); });
                typeCell(s, 2, 1, "10");
                typeCell(s, 2, 1, c.body == 1 ? "1000" : "0");
            }
            clickField(s, kTitle, win::IDOK);
            s.check([c, freed, what, typedBack] {
                EXPECT_FALSE(dialogTitled(kTitle)) << what << ": " << lastMessage();
                const model::PolygonModel& m = workingProfile().MODEL;
                for (int v = 1; v <= m.vertexCount(); ++v)
                    EXPECT_TRUE(m.LXFIX(v) == freed->LXFIX(v) && m.LZFIX(v) == freed->LZFIX(v))
                        << what << (typedBack ? " typed back" : "") << ": vertex " << v;
                EXPECT_TRUE(m == *freed) << what << (typedBack ? " typed back" : "");
            });
        }
        s.check([played] { ++*played; });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, expected);
}

}  // namespace
}  // namespace shell::test
