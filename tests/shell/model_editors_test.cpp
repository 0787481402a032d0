// Edit > Model Parameters and Edit Background Properties: the parameters of
// every body in one grid, and the background property.

#include <cstdio>
#include <string>

#include "dialog_test_support.h"
#include "model/value_ranges.h"
#include "editing_test_support.h"
#include "survey_fixture.h"

namespace shell::test {
namespace {

constexpr const char* kModel = "Edit Model Parameters";
constexpr const char* kBackground = "Edit Background";

// A box that refuses the edit is the active window: Return closes it, and
// the edit dialog under it is whole again at once.
TEST_F(ProgramTest, TheBoxOverAnEditDialogTakesReturnAndLeavesTheDialogDrawn) {
    writeModelDatabase();
    auto dialogBefore = std::make_shared<std::vector<std::uint32_t>>();
    Script s;
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] { ASSERT_TRUE(dialogTitled(kModel)); });
    s.clickAt([] { return gridCell(dialogTitled(kModel), IDC_BODYGRID, 5, 1); });
    s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).key(win::VK_TAB);
    s.check([dialogBefore] { *dialogBefore = windowPixels(dialogTitled(kModel)); });
    clickField(s, kModel, win::IDOK);
    s.check([] {
        win::HWND box = win::GetActiveWindow();
        ASSERT_TRUE(box);
        EXPECT_NE(box, dialogTitled(kModel));
        EXPECT_TRUE(win::robot::findDescendantByText(box, "Not all cells contain valid values"));
        saveShot(box, "message_box_over_edit_dialog.png");
        saveShot(profileFrame(), "profile_with_message_box_over_edit_dialog.png");
        saveShot(mainWindow(), "main_with_message_box_over_edit_dialog.png");
    });
    s.key(win::VK_RETURN);
    s.check([dialogBefore] {
        win::HWND d = dialogTitled(kModel);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::GetActiveWindow(), d);
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Not all cells contain valid values");
        EXPECT_TRUE(windowPixels(d) == *dialogBefore) << "the dialog is not drawn whole";
    });
    clickField(s, kModel, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kModel)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, ModelParametersMultiplyAColumnAndRefuseAnEmptyCell) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([before] { *before = workingProfile().MODEL; });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] {
        win::HWND d = dialogTitled(kModel);
        ASSERT_TRUE(d);
        const tk::GridRecord* g = gridOf(kModel, IDC_BODYGRID);
        EXPECT_EQ(g->rowCount, 3);  // one row per body
        EXPECT_FLOAT_EQ(g->columns[1].reals[1], -0.2f);
        EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(field(kModel, IDC_PROPERTY))), 2.67f);
        EXPECT_TRUE(shootDialog(d, "105_edit_model_parameters"));
    });
    // Bodies 2 and 3 multiplied; on the free column Add To is refused
    // before a number is asked.
    columnMathOnCell(s, kModel, IDC_BODYGRID, 2, 2, IDC_MULTIPLYBY, "1000");
    s.clickAt([] { return gridCell(dialogTitled(kModel), IDC_BODYGRID, 3, 1); });
    s.answerMessageBox(win::IDOK);
    clickField(s, kModel, IDC_ADDTO);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Add To and Multiply By change a column of numbers: place the current cell in "
                  "one.");
    });
    // An emptied extent is refused and nothing is stored.
    s.clickAt([] { return gridCell(dialogTitled(kModel), IDC_BODYGRID, 5, 1); });
    s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).key(win::VK_TAB);
    s.answerMessageBox(win::IDOK);
    clickField(s, kModel, win::IDOK);
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kModel));
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Not all cells contain valid values");
        EXPECT_TRUE(workingProfile().MODEL == *before);
    });
    typeIntoCell(s, kModel, IDC_BODYGRID, 5, 1, "1000");
    s.clickAt([] { return gridCell(dialogTitled(kModel), IDC_BODYGRID, 3, 2); });
    clickField(s, kModel, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kModel));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_FLOAT_EQ(m.DENS(1), 0.3f);
        EXPECT_FLOAT_EQ(m.DENS(2), -200.0f);
        EXPECT_FLOAT_EQ(m.DENS(3), 100.0f);
        EXPECT_FLOAT_EQ(m.XTENT1(1), 1000.0f);
        EXPECT_TRUE(m.LVFIX(1));  // the clicks on the free column checked both
        EXPECT_TRUE(m.LVFIX(2));
        EXPECT_FALSE(m.LVFIX(3));
        EXPECT_FALSE(m.LVFIX(0));  // the background's flag is not touched
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The background above the grid is shown only (it is edited in its own
// dialog): its fields take no typing, so nothing typed there is dropped by
// OK, on a gravity and on a magnetic profile.
TEST_F(ProgramTest, ModelParametersShowTheBackgroundInFieldsThatTakeNoTyping) {
    writeModelDatabase();
    struct Case {
        int profile;
        std::vector<int> fields;
    };
    const std::vector<Case> cases = {
        {1, {IDC_PROPERTY}},
        {2, {IDC_PROPERTY, IDC_BACKGROUNDKRATIO, IDC_INCLINATION, IDC_DECLINATION}}};
    auto shown = std::make_shared<std::vector<std::string>>();
    auto before = std::make_shared<model::PolygonModel>();
    auto driven = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        if (c.profile != 1) {
            s.check([c] {
                shellSession().MapHitProfile = c.profile;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
        }
        chooseProfileMenu(s, "Edit", "Model Parameters");
        s.check([c, shown, before] {
            ASSERT_TRUE(dialogTitled(kModel));
            *before = workingProfile().MODEL;
            shown->clear();
            for (int f : c.fields) {
                EXPECT_NE(win::GetWindowLongA(field(kModel, f), win::GWL_STYLE) & win::ES_READONLY,
                          0)
                    << f;
                shown->push_back(win::robot::windowText(field(kModel, f)));
            }
        });
        for (int f : c.fields) typeInto(s, kModel, f, "9");
        s.check([c, shown] {
            for (std::size_t k = 0; k < c.fields.size(); ++k)
                EXPECT_EQ(win::robot::windowText(field(kModel, c.fields[k])), (*shown)[k]) << k;
        });
        clickField(s, kModel, win::IDOK);
        s.check([before, driven] {
            EXPECT_FALSE(dialogTitled(kModel));
            EXPECT_TRUE(workingProfile().MODEL == *before);
            // Nothing stored changed: no edit, and nothing to offer at
            // the next profile or at exit.
            EXPECT_FALSE(workingProfileChanged());
            ++*driven;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, 2);
}

TEST_F(ProgramTest, MagneticModelParametersAndBackgroundKeepTheirRanges) {
    writeModelDatabase();
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] {
        win::HWND d = dialogTitled(kModel);
        ASSERT_TRUE(d);
        EXPECT_EQ(gridOf(kModel, IDC_BODYGRID)->headerLabels[7], "Inclin.");
        EXPECT_TRUE(shootDialog(d, "134_edit_model_parameters_magnetics"));
    });
    typeIntoCell(s, kModel, IDC_BODYGRID, 6, 1, "0.5");
    clickField(s, kModel, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kModel));
        EXPECT_FLOAT_EQ(workingProfile().MODEL.REMS(1), 0.5f);
        // The background's editor from the background's context menu.
        postCommand(profileFrame(), CMD_EDITBACKGROUND);
    });
    s.check([] {
        win::HWND d = dialogTitled(kBackground);
        ASSERT_TRUE(d);
        EXPECT_TRUE(shootDialog(d, "129_edit_background_magnetics"));
    });
    typeInto(s, kBackground, IDC_INCLINATION, "200");  // beyond 180
    s.answerMessageBox(win::IDOK);
    clickField(s, kBackground, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kBackground));
        EXPECT_EQ(lastMessage(),
                  "Please enter a number from -180 to 180 for Inclination instead of \"200\"");
        EXPECT_FLOAT_EQ(workingProfile().MODEL.BKINC, 0.0f);
    });
    typeInto(s, kBackground, IDC_INCLINATION, "30");
    // A property beyond what every editor of a body's property takes.
    typeInto(s, kBackground, IDC_PROPERTY, "2E10");
    s.answerMessageBox(win::IDOK);
    clickField(s, kBackground, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kBackground));
        // The range the field takes, and the typing, as the user typed it.
        EXPECT_EQ(lastMessage().rfind("Please enter a number from ", 0), 0u) << lastMessage();
        EXPECT_TRUE(lastMessage().ends_with(" instead of \"2E10\"")) << lastMessage();
        EXPECT_FLOAT_EQ(workingProfile().MODEL.DBKG, 0.0f);
        EXPECT_FLOAT_EQ(workingProfile().MODEL.BKINC, 0.0f);
    });
    typeInto(s, kBackground, IDC_PROPERTY, "1E10");
    typeInto(s, kBackground, IDC_KRATIO, "1.5");
    clickField(s, kBackground, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kBackground));
        EXPECT_FLOAT_EQ(workingProfile().MODEL.BKINC, 30.0f);
        EXPECT_FLOAT_EQ(workingProfile().MODEL.BKRAT, 1.5f);
        EXPECT_EQ(workingProfile().MODEL.DBKG, 1.0E10f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The grid holds 1000 bodies: a model of more is not opened, with the
// reason, and keeps every body's parameters (body 1001's density of 100.1
// among them).
TEST_F(ProgramTest, ModelParametersRefuseAModelOfMoreBodiesThanTheGridHolds) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies;
                      for (int b = 0; b < 1001; ++b) {
                          const float x = 2.0f * static_cast<float>(b);
                          bodies.push_back(box(x, -201, x + 1, -200));
                      }
                      makeProfile(p, "Many Bodies", 41, 4000.0f, bodies);
                  }});
    Script s;
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] {
        EXPECT_FALSE(dialogTitled(kModel));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "This model has 1001 bodies; the model parameter editor holds at most 1000.");
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, 1001);
        EXPECT_FLOAT_EQ(m.DENS(1001), 100.1f);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

TEST_F(ProgramTest, ModelParametersOfAModelWithoutBodiesEditTheBackground) {
    writeModelDatabase();
    Script s;
    s.check([] { workingProfile().MODEL.NBOD = 0; });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] {
        win::HWND d = dialogTitled(kBackground);
        ASSERT_TRUE(d);
        EXPECT_FALSE(win::robot::stateOf(field(kBackground, IDC_PROPERTYFREE)).enabled);
        EXPECT_TRUE(shootDialog(d, "128_edit_background"));
    });
    typeInto(s, kBackground, IDC_PROPERTY, "2.5");
    clickField(s, kBackground, win::IDCANCEL);
    s.check([] { EXPECT_FLOAT_EQ(workingProfile().MODEL.DBKG, 2.67f); });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    typeInto(s, kBackground, IDC_PROPERTY, "2.5");
    clickField(s, kBackground, win::IDOK);
    s.check([] { EXPECT_FLOAT_EQ(workingProfile().MODEL.DBKG, 2.5f); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Edit > Body on a model without bodies has nothing to open: the user is
// told why instead of seeing nothing happen.
TEST_F(ProgramTest, EditBodyWithoutBodiesSaysThereIsNone) {
    writeModelDatabase();
    Script s;
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox());
        workingProfile().MODEL.NBOD = 0;
    });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The model has no bodies to edit. File > New Body adds one.");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A sign or an exponent letter alone is no number: OK, clicked or pressed
// by Enter, says so like for any other bad number, the field keeps its text
// and the background its property.
TEST_F(ProgramTest, TheBackgroundRefusesATextWithoutDigits) {
    writeModelDatabase();
    Script s;
    s.check([] { workingProfile().MODEL.NBOD = 0; });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] { ASSERT_TRUE(dialogTitled(kBackground)); });
    const auto refused = [](const std::string& text, const std::string& shot) {
        return [text, shot] {
            win::HWND d = dialogTitled(kBackground);
            ASSERT_TRUE(d);
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "Please enter a valid number instead of \"" + text + "\"");
            EXPECT_EQ(win::robot::windowText(field(kBackground, IDC_PROPERTY)), text);
            EXPECT_EQ(win::GetFocus(), field(kBackground, IDC_PROPERTY));
            EXPECT_FLOAT_EQ(workingProfile().MODEL.DBKG, 2.67f);
            EXPECT_TRUE(shootDialog(d, "128_edit_background_refuses_" + shot));
        };
    };
    typeInto(s, kBackground, IDC_PROPERTY, "-");
    s.answerMessageBox(win::IDOK);
    clickField(s, kBackground, win::IDOK);
    s.check(refused("-", "a_sign"));
    s.chord({win::VK_CONTROL, 'A'}).text("E");
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_RETURN);
    s.check(refused("E", "an_exponent"));
    clickField(s, kBackground, win::IDCANCEL);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kBackground));
        EXPECT_FLOAT_EQ(workingProfile().MODEL.DBKG, 2.67f);
    });
    // The bodies taken away above are the profile's change; the editor
    // changed nothing.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A body's or the background's angles beyond the half turn either way that
// the editors take (another program's database, or one edited by hand) are
// read as the same directions within it, told once: the body and background
// editors show them, and OK with nothing changed keeps them.
TEST_F(ProgramTest, RemanenceAnglesBeyondTheEditorsRangeAreReadWithinItAndShown) {
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        model::PolygonModel& m = db.profile(2).MODEL;
        m.DIPS(1) = 200.0f;
        m.DECS(1) = -190.0f;
        m.BKINC = 270.0f;
        m.BKDEC = 181.0f;
        saveDatabase(db, "SITE");
    }
    struct Case {
        const char* title;
        void (*open)(Script&);
        float inclination, declination;
    };
    const std::vector<Case> cases = {
        {"Edit Body", [](Script& s) { chooseProfileMenu(s, "Edit", "Body"); }, -160.0f, 170.0f},
        {kBackground,
         [](Script& s) { s.check([] { postCommand(profileFrame(), CMD_EDITBACKGROUND); }); },
         -90.0f, -179.0f},
    };
    win::testing::queueMessageBoxAnswer(win::IDOK);  // the reading's one box, at the start
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::messageBoxes()[0].text,
                  "Profile Magnetic Line: angles beyond the range the dialogs take were read as "
                  "the same directions within it:\r\nBackground remanence inclination 270 "
                  "degrees as -90.\r\nBackground remanence declination 181 degrees as -179."
                  "\r\nBody 1 remanence inclination 200 degrees as -160.\r\nBody 1 remanence "
                  "declination -190 degrees as 170.");
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    for (const Case& c : cases) {
        const std::string title = c.title;
        c.open(s);
        s.check([c, title, before] {
            ASSERT_TRUE(dialogTitled(title));
            *before = workingProfile().MODEL;
            EXPECT_EQ(std::stof(win::robot::windowText(field(title, IDC_INCLINATION))),
                      c.inclination);
            EXPECT_EQ(std::stof(win::robot::windowText(field(title, IDC_DECLINATION))),
                      c.declination);
        });
        clickField(s, title, win::IDOK);
        s.check([title, before, played] {
            EXPECT_FALSE(dialogTitled(title)) << lastMessage();
            EXPECT_TRUE(workingProfile().MODEL == *before) << title;
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(cases.size()));
}

// A body value edited in both the body editor and the Model Parameters grid.
struct SharedBodyValue {
    const char* name;
    int column;  // of the Model Parameters grid
    int field;   // of the body editor
    model::RealArray model::PolygonModel::*array;
    model::ValueRange range;
};

const SharedBodyValue kSharedBodyValues[] = {
    {"susceptibility", 2, IDC_PROPERTY, &model::PolygonModel::DENS, model::kNumberRange},
    {"extent in", 4, IDC_EXTENTIN, &model::PolygonModel::XTENT2, model::kNumberRange},
    {"extent out", 5, IDC_EXTENTOUT, &model::PolygonModel::XTENT1, model::kNumberRange},
    {"K-ratio", 6, IDC_KRATIO, &model::PolygonModel::REMS, model::kNumberRange},
    {"inclination", 7, IDC_INCLINATION, &model::PolygonModel::DIPS, model::kRemanenceAngleRange},
    {"declination", 8, IDC_DECLINATION, &model::PolygonModel::DECS, model::kRemanenceAngleRange},
};

std::string numberText(float v) {
    char t[32];
    std::snprintf(t, sizeof t, "%G", static_cast<double>(v));
    return t;
}

// One value, one range, wherever it is edited: a body value typed at either
// end of its range in Model Parameters is shown by the body editor, and one
// typed there is shown in the grid, each kept through an OK on what the
// other shows. Beyond the range (a declination of 200, a property of 2E+10)
// both editors refuse the typing, and their OK stores nothing unseen.
TEST_F(ProgramTest, EveryEditorOfABodyValueTakesTheSameRangeAndShowsWhatTheOtherStored) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    const auto openModel = [](Script& s) {
        chooseProfileMenu(s, "Edit", "Model Parameters");
        s.check([] { ASSERT_TRUE(dialogTitled(kModel)) << "no model parameters"; });
    };
    const auto openBody = [](Script& s) {
        chooseProfileMenu(s, "Edit", "Body");
        s.check([] { ASSERT_TRUE(dialogTitled("Edit Body")) << "no body editor"; });
    };
    constexpr float kRemanenceLimit = model::kRemanenceAngleRange.highest;
    const auto keepModel = [before](Script& s) {
        s.check([before] { *before = workingProfile().MODEL; });
    };
    for (const SharedBodyValue& v : kSharedBodyValues) {
        const std::string name = v.name;
        const float low = v.range.lowest, high = v.range.highest;
        const float beyond = high + (v.range.highest < 360.0f ? 20.0f : high);
        // Beyond the range: the grid's cell and the body editor's field hold
        // the typing back, OK stores nothing; Cancel leaves the model.
        keepModel(s);
        openModel(s);
        // The cell's Tab says why when the cell refuses the number itself.
        s.answerMessageBox(win::IDOK).answerMessageBox(win::IDOK);
        typeIntoCell(s, kModel, IDC_BODYGRID, v.column, 1, numberText(beyond));
        clickField(s, kModel, win::IDOK);
        s.check([name, before, beyond] {
            EXPECT_TRUE(dialogTitled(kModel)) << name << ": the grid took a number beyond";
            EXPECT_NE(lastMessage().find(" instead of \"" + numberText(beyond) + "\""),
                      std::string::npos)
                << lastMessage();
            EXPECT_TRUE(workingProfile().MODEL == *before) << name;
        });
        clickField(s, kModel, win::IDCANCEL);
        s.check([name] { ASSERT_FALSE(dialogTitled(kModel)) << name << ": Cancel left it open"; });
        openBody(s);
        typeInto(s, "Edit Body", v.field, numberText(beyond));
        // Every field holds the click back itself and says what it takes.
        const bool ownRange = v.range.highest <= kRemanenceLimit;
        s.check([] { win::testing::resetMessageBoxes(); });
        s.answerMessageBox(win::IDOK);
        clickField(s, "Edit Body", win::IDOK);
        s.check([name, before, ownRange] {
            EXPECT_TRUE(dialogTitled("Edit Body")) << name << ": the field took a number beyond";
            EXPECT_EQ(lastMessage().rfind(ownRange ? "Please enter a number from -180 to 180 for "
                                                   : "Please enter a number from ",
                                          0),
                      0u)
                << lastMessage();
            EXPECT_TRUE(workingProfile().MODEL == *before) << name;
        });
        clickField(s, "Edit Body", win::IDCANCEL);
        // The low end typed in the grid, shown by the body editor.
        openModel(s);
        typeIntoCell(s, kModel, IDC_BODYGRID, v.column, 1, numberText(low));
        clickField(s, kModel, win::IDOK);
        s.check([v, low] { ASSERT_EQ((workingProfile().MODEL.*v.array)(1), low) << v.name; });
        keepModel(s);
        openBody(s);
        s.check([v, low] {
            EXPECT_EQ(std::stof(win::robot::windowText(field("Edit Body", v.field))), low)
                << v.name;
        });
        clickField(s, "Edit Body", win::IDOK);
        s.check([name, before] {
            EXPECT_FALSE(dialogTitled("Edit Body")) << name;
            EXPECT_TRUE(workingProfile().MODEL == *before) << name << ": changed by the body editor";
        });
        // The high end typed in the body editor, shown in the grid.
        openBody(s);
        typeInto(s, "Edit Body", v.field, numberText(high));
        clickField(s, "Edit Body", win::IDOK);
        s.check([v, high] { ASSERT_EQ((workingProfile().MODEL.*v.array)(1), high) << v.name; });
        keepModel(s);
        openModel(s);
        s.check([v, high] {
            const tk::GridColumnRecord& c = gridOf(kModel, IDC_BODYGRID)->columns[
                static_cast<std::size_t>(v.column - 1)];
            EXPECT_TRUE(c.flags[0] & tk::CellHasValue) << v.name << " shown empty";
            EXPECT_EQ(c.reals[0], high) << v.name;
        });
        clickField(s, kModel, win::IDOK);
        s.check([name, before, played] {
            EXPECT_FALSE(dialogTitled(kModel)) << name;
            EXPECT_TRUE(workingProfile().MODEL == *before) << name << ": changed by the grid";
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    EXPECT_EQ(*played, static_cast<int>(std::size(kSharedBodyValues)));
}

// Add To or Multiply By whose result lies beyond the range of a column's
// value is refused as typing is, naming the range: the column stays, and
// OK keeps what it shows.
TEST_F(ProgramTest, ColumnMathBeyondAnAnglesRangeLeavesTheColumn) {
    writeModelDatabase();
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([before] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] { ASSERT_TRUE(dialogTitled(kModel)) << "no model parameters"; });
    typeIntoCell(s, kModel, IDC_BODYGRID, 8, 1, "170");
    s.answerMessageBox(win::IDOK);
    columnMathOnCell(s, kModel, IDC_BODYGRID, 8, 1, IDC_ADDTO, "30");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kModel));
        EXPECT_EQ(lastMessage(),
                  "The result 200 lies beyond -180 to 180, what the column takes; the column is "
                  "left as it was.");
    });
    clickField(s, kModel, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kModel));
        EXPECT_EQ(workingProfile().MODEL.DECS(1), 170.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

}  // namespace
}  // namespace shell::test
