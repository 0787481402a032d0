// Edit > Regional, Edit > Geometry and View > Colors: the regional control
// points, the geometry tying the profile to the map, and the plot colours;
// and every editor of the profile refusing what it cannot store.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "model/map_transforms.h"
#include "model/synthetics_record.h"
#include "platform/window/presenter.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_record.h"

namespace shell::test {
namespace {

constexpr const char* kRegional = "Edit Regional Field";
constexpr const char* kGeometry = "Edit Profile/Strike Geometry";
constexpr const char* kColours = "Plot Colors";

TEST_F(ProgramTest, RegionalEditorTakesTheControlPointsOfTheFilledRows) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Regional");
    s.check([] {
        win::HWND d = dialogTitled(kRegional);
        ASSERT_TRUE(d);
        EXPECT_EQ(gridOf(kRegional, IDC_REGIONALGRID)->rowCount, 5);
        EXPECT_TRUE(shootDialog(d, "146_edit_regional_field"));
    });
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 1, "0");
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 1, "5");
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 2, "400");
    // A station without its regional value is refused; the cell is shown.
    s.answerMessageBox(win::IDOK);
    clickField(s, kRegional, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kRegional));
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Not all cells contain valid values");
        const tk::GridRecord* g = gridOf(kRegional, IDC_REGIONALGRID);
        EXPECT_EQ(g->currentColumn, 2);
        EXPECT_EQ(g->currentRow, 1);
        EXPECT_EQ(workingProfile().NREG, 0);
    });
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 2, "7");
    // A second control point at the station of the first is refused on its
    // row: the curve cannot pass through two values at one station.
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 2, "0");
    s.answerMessageBox(win::IDOK);
    clickField(s, kRegional, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kRegional));
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Control points 1 and 2 both stand at station 0: the regional cannot pass "
                  "through two values there.");
        const tk::GridRecord* g = gridOf(kRegional, IDC_REGIONALGRID);
        EXPECT_EQ(g->currentColumn, 1);  // the station of row 2, counted from 0
        EXPECT_EQ(g->currentRow, 1);
        EXPECT_EQ(workingProfile().NREG, 0);
    });
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 2, "400");
    // Add To on the regional column from row 1: both values rise by one.
    s.clickAt([] { return gridCell(dialogTitled(kRegional), IDC_REGIONALGRID, 3, 1); });
    clickField(s, kRegional, IDC_ADDTO);
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "1");
    clickField(s, "Get Floating Point Number", win::IDOK);
    clickField(s, kRegional, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kRegional));
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.NREG, 2);
        EXPECT_EQ(w.XREG[1], 400.0f);
        EXPECT_EQ(w.YREG[0], 6.0f);
        EXPECT_EQ(w.YREG[1], 8.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A regional given at each station (as a survey file brings it) has no
// control points for the editor's five rows: the editor does not open, says
// why, and the regional stays as it was, station by station.
TEST_F(ProgramTest, RegionalEditorRefusesARegionalGivenAtEachStation) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] {
        model::ProfileLine& w = workingProfile();
        w.NREG = 6;
        w.XREG = {0.0f, 100.0f, 200.0f, 300.0f, 400.0f};
        w.YREG = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
        for (int i = 1; i <= w.NSTA; ++i)
            w.REG(i) = 0.5f + 0.125f * static_cast<float>(i);
        saveAsItStands();
        *before = w;
    });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Regional");
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kRegional));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The regional of this profile is given at each of its 5 stations; the "
                  "regional editor holds at most 5 control points.");
        EXPECT_TRUE(workingProfile() == *before);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

// A regional mode below 0 (as another program may write one) is none, shown
// as empty rows: OK on them leaves the profile as saved.
TEST_F(ProgramTest, RegionalEditorOkOnItsEmptyRowsKeepsAModeOfNoneAsStored) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        workingProfile().NREG = -1;
        saveAsItStands();
    });
    chooseProfileMenu(s, "Edit", "Regional");
    s.check([] { ASSERT_TRUE(dialogTitled(kRegional)); });
    clickField(s, kRegional, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kRegional));
        EXPECT_EQ(workingProfile().NREG, -1);
        EXPECT_FALSE(workingProfileChanged());
        ++*played;
    });
    exitAskingNothing(s);
    EXPECT_EQ(*played, 1);
}

// Escape closes the regional editor as its Cancel does, also with the grid
// keeping the keys.
TEST_F(ProgramTest, EscapeClosesTheRegionalEditorAndKeepsTheRegional) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Regional");
    s.check([] { ASSERT_TRUE(dialogTitled(kRegional)); });
    typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 1, "0");
    s.key(win::VK_ESCAPE);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kRegional));
        EXPECT_EQ(workingProfile().NREG, 0);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, GeometryEditorShowsHelpAndTakesTheGeometryOfTheDataOnlyAtOk) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([] {
        win::HWND d = dialogTitled(kGeometry);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kGeometry, IDC_GEOMETRYHELP)).substr(0, 18),
                  "Profile direction ");
        EXPECT_EQ(win::robot::stateOf(field(kGeometry, IDC_PROFILECOORDS)).checked, 1);
        // The help line is black on yellow.
        EXPECT_GT(pixelsOfColour(field(kGeometry, IDC_GEOMETRYHELP), win::RGB(255, 255, 0)), 1000);
        EXPECT_TRUE(shootDialog(d, "149_edit_profile_strike_geometry"));
    });
    clickField(s, kGeometry, IDC_STRIKE);
    s.check([] {
        EXPECT_EQ(win::robot::windowText(field(kGeometry, IDC_GEOMETRYHELP)).substr(0, 17),
                  "Strike direction ");
    });
    // Set from the data: the fields show the geometry of the stations, the
    // profile is not yet changed.
    auto before = std::make_shared<model::ProfileLine>();
    s.check([before] { *before = workingProfile(); });
    clickField(s, kGeometry, IDC_SETGEOMETRY);
    s.check([before] {
        EXPECT_NEAR(std::stof(win::robot::windowText(field(kGeometry, IDC_AZIMUTH))), 90.0f, 1e-3);
        EXPECT_EQ(win::robot::stateOf(field(kGeometry, IDC_MAPCOORDS)).checked, 1);
        EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_TIEEAST))), 1000.0f);
        EXPECT_TRUE(workingProfile() == *before);
    });
    // The close box counts as Cancel: the profile is as the editor found it.
    s.check([] { win::PostMessageA(dialogTitled(kGeometry), win::WM_CLOSE, 0, 0); });
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        EXPECT_TRUE(workingProfile() == *before);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_FALSE(databaseChanged());
    });
    // Opened again it shows the profile's own geometry; set from the data
    // and OK, the profile takes what the fields show, typing included.
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kGeometry));
        EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_AZIMUTH))), 0.0f);
        EXPECT_EQ(win::robot::stateOf(field(kGeometry, IDC_PROFILECOORDS)).checked, 1);
    });
    clickField(s, kGeometry, IDC_SETGEOMETRY);
    typeInto(s, kGeometry, IDC_GRIDROTATION, "2.5");
    typeInto(s, kGeometry, IDC_STRIKE, "-10");
    clickField(s, kGeometry, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_NEAR(m.AZIM, 90.0f, 1e-3);
        EXPECT_FLOAT_EQ(m.TIEEAS, 1000.0f);
        EXPECT_FLOAT_EQ(m.GRIDROT, 2.5f);
        EXPECT_FLOAT_EQ(m.STRIKE, -10.0f);
        EXPECT_EQ(m.ICOORD, 2);
        // The profile's change, not yet the database's.
        EXPECT_TRUE(workingProfileChanged());
        EXPECT_FALSE(databaseChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The grid rotation typed before "Set Profile/Strike from Data" is the
// rotation of the grid the stations are given in: the button keeps it and
// turns the direction it takes from the stations by it, so that at OK every
// station lies on the line at its own distance.
TEST_F(ProgramTest, SettingTheGeometryFromTheDataKeepsTheTypedGridRotation) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Geometry");
    typeInto(s, kGeometry, IDC_GRIDROTATION, "10");
    clickField(s, kGeometry, IDC_SETGEOMETRY);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kGeometry));
        EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_GRIDROTATION))),
                        10.0f);
        EXPECT_NEAR(std::stof(win::robot::windowText(field(kGeometry, IDC_AZIMUTH))), 100.0f,
                    1e-3);
        EXPECT_NEAR(std::stof(win::robot::windowText(field(kGeometry, IDC_STRIKE))), 10.0f,
                    1e-3);
        ++*played;
    });
    clickField(s, kGeometry, win::IDOK);
    s.check([played] {
        ASSERT_FALSE(dialogTitled(kGeometry));
        const model::ProfileLine& w = workingProfile();
        EXPECT_FLOAT_EQ(w.MODEL.GRIDROT, 10.0f);
        EXPECT_EQ(w.MODEL.ICOORD, 2);
        ASSERT_TRUE(model::MAPSET(w.MODEL));
        for (int i = 1; i <= w.NSTA; ++i) {
            float along = 0.0f, across = 0.0f;
            model::MAPG2P(w.EAST(i), w.NORT(i), along, across);
            EXPECT_NEAR(along, w.STAT(i), 0.05f) << "station " << i;
            EXPECT_NEAR(across, 0.0f, 0.05f) << "station " << i;
        }
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Stations that all stand at one place on the map (a line read by its
// distances alone) give it no direction: "Set Profile/Strike from Data"
// says so and leaves every field as it was, the stations still placed by
// their distances; OK then keeps the profile as saved.
TEST_F(ProgramTest, SettingTheGeometryFromStationsAtOnePlaceIsRefusedAloud) {
    model::ProfileDatabase db;
    fillTwoLines(db);
    model::ProfileLine& p = db.profile(1);
    for (int k = 1; k <= p.NSTA; ++k) {
        p.EAST(k) = 0.0f;
        p.NORT(k) = 0.0f;
    }
    p.MODEL.AZIM = 90.0f;
    saveDatabase(db, "SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Geometry");
    s.answerMessageBox(win::IDOK);
    clickField(s, kGeometry, IDC_SETGEOMETRY);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kGeometry));
        EXPECT_EQ(lastMessage(),
                  "The first and last stations stand at one place on the map: they give the "
                  "profile no direction.\r\nPlease enter the Profile Direction and the tie point "
                  "instead.");
        EXPECT_FLOAT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_AZIMUTH))), 90.0f);
        EXPECT_EQ(win::robot::stateOf(field(kGeometry, IDC_PROFILECOORDS)).checked, 1);
        ++*played;
    });
    clickField(s, kGeometry, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        EXPECT_LT(workingProfile().MODEL.ICOORD, 2);
        EXPECT_FALSE(workingProfileChanged());
        ++*played;
    });
    exitAskingNothing(s);
    EXPECT_EQ(*played, 2);
}

// A number of the geometry taken away (Delete, or a paste of nothing over
// it) is refused at OK with the field to correct, not kept unseen under the
// empty field: an angle, which has a range, holds the click back itself
// and says what it takes (as for an angle out of its range), the others are refused by OK with a
// message. Cancel then leaves the profile as saved; pasted back, OK keeps
// it as saved too, and the dialog shows the number again. On each profile.
struct GeometryTakenAway {
    int profile;
    int field;
    bool pasted;
    bool ranged = false;
};

TEST_F(ProgramTest, ANumberTakenAwayInTheGeometryIsRefusedAtOkAndTheProfileStaysSaved) {
    writeModelDatabase();
    const GeometryTakenAway cases[] = {
        {1, IDC_AZIMUTH, false, true}, {1, IDC_TIEPROFILE, true},  {1, IDC_TIEEAST, false},
        {1, IDC_TIENORTH, true},       {1, IDC_STRIKE, true, true}, {1, IDC_BASELINE, false},
        {1, IDC_GRIDROTATION, false, true}, {2, IDC_TIEEAST, true}, {2, IDC_AZIMUTH, false, true},
    };
    auto shown = std::make_shared<std::string>();
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    Script s;
    int profile = 1;
    for (const GeometryTakenAway& c : cases) {
        const std::string what = "profile " + std::to_string(c.profile) + " field " +
                                 std::to_string(c.field) + (c.pasted ? " pasted" : " deleted");
        if (c.profile != profile) {
            profile = c.profile;
            s.check([c] {
                shellSession().MapHitProfile = c.profile;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
        }
        chooseProfileMenu(s, "Edit", "Geometry");
        s.check([c, shown, before, what] {
            ASSERT_TRUE(dialogTitled(kGeometry)) << what;
            *shown = win::robot::windowText(field(kGeometry, c.field));
            ASSERT_FALSE(shown->empty()) << what;
            *before = workingProfile().MODEL;
            EXPECT_FALSE(workingProfileChanged()) << what;
            win::testing::resetMessageBoxes();
        });
        clickField(s, kGeometry, c.field);
        s.chord({win::VK_CONTROL, 'A'});
        if (c.pasted) {
            s.check([] { setClipboard(""); });
            s.chord({win::VK_CONTROL, 'V'});
        } else {
            s.key(win::VK_DELETE);
        }
        s.answerMessageBox(win::IDOK);
        clickField(s, kGeometry, win::IDOK);
        s.check([c, before, what] {
            ASSERT_TRUE(dialogTitled(kGeometry)) << what;
            // A ranged field says what it takes, naming itself.
            EXPECT_EQ(lastMessage().rfind(c.ranged ? "Please enter a number from "
                                                   : "Please enter a valid number",
                                          0),
                      0u)
                << what;
            EXPECT_EQ(win::GetFocus(), field(kGeometry, c.field)) << what;
            EXPECT_TRUE(workingProfile().MODEL == *before) << what;
        });
        if (c.pasted) {
            s.check([shown] { setClipboard(*shown); });
            s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'V'});
            clickField(s, kGeometry, win::IDOK);
        } else {
            clickField(s, kGeometry, win::IDCANCEL);
        }
        s.check([before, what] {
            EXPECT_FALSE(dialogTitled(kGeometry)) << what << ": " << lastMessage();
            EXPECT_TRUE(workingProfile().MODEL == *before) << what;
            EXPECT_FALSE(workingProfileChanged()) << what;
        });
        chooseProfileMenu(s, "Edit", "Geometry");
        s.check([c, shown, what] {
            ASSERT_TRUE(dialogTitled(kGeometry)) << what;
            EXPECT_EQ(win::robot::windowText(field(kGeometry, c.field)), *shown) << what;
        });
        clickField(s, kGeometry, win::IDCANCEL);
        s.check([played] {
            EXPECT_FALSE(dialogTitled(kGeometry));
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

// The refusal of a strike along the profile direction, as OK shows it.
std::string strikeAlong(const std::string& strike, const std::string& direction) {
    return "The strike direction (" + strike + ") lies along the profile direction (" +
           direction +
           "): every body would be squeezed to a line across the profile, and no forward curve "
           "could be calculated.\r\nPlease enter a Strike Direction across the profile, usually "
           "the profile direction minus 90 degrees.";
}

// A strike along the profile direction, typed as the strike or brought about
// by the profile direction typed, is refused at OK with its reason: the
// strike's field to correct, the dialog up with everything typed in it, the
// profile as it was. A strike across the line is then taken with the rest,
// and the line calculates; Cancel after a refusal keeps the profile.
TEST_F(ProgramTest, AStrikeAlongTheProfileIsRefusedAtOkAndNothingTypedIsLost) {
    model::ProfileDatabase db;
    fillTwoLines(db);
    db.profile(1).MODEL.AZIM = 90.0f;  // an east-west line, the strike north
    saveDatabase(db, "SITE");
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    const auto refused = [before](const std::string& told) {
        ASSERT_TRUE(dialogTitled(kGeometry));
        EXPECT_EQ(lastMessage(), told);
        EXPECT_EQ(win::GetFocus(), field(kGeometry, IDC_STRIKE));
        EXPECT_TRUE(workingProfile().MODEL == *before);
    };
    Script s;
    s.check([before] {
        *before = workingProfile().MODEL;
        ASSERT_EQ(before->AZIM, 90.0f);
        ASSERT_EQ(before->STRIKE, 0.0f);
    });
    chooseProfileMenu(s, "Edit", "Geometry");
    typeInto(s, kGeometry, IDC_GRIDROTATION, "2.5");
    typeInto(s, kGeometry, IDC_STRIKE, "270");
    s.answerMessageBox(win::IDOK);
    clickField(s, kGeometry, win::IDOK);
    s.check([refused, played] {
        refused(strikeAlong("270", "90"));
        EXPECT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_GRIDROTATION))), 2.5f);
        EXPECT_EQ(std::stof(win::robot::windowText(field(kGeometry, IDC_STRIKE))), 270.0f);
        ++*played;
    });
    typeInto(s, kGeometry, IDC_STRIKE, "-10");
    clickField(s, kGeometry, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_FLOAT_EQ(m.STRIKE, -10.0f);
        EXPECT_FLOAT_EQ(m.GRIDROT, 2.5f);
        EXPECT_TRUE(workingProfileChanged());
        ++*played;
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([before] {
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        *before = workingProfile().MODEL;
    });
    // The profile direction turned along the strike: the strike is refused.
    chooseProfileMenu(s, "Edit", "Geometry");
    typeInto(s, kGeometry, IDC_AZIMUTH, "170");
    s.answerMessageBox(win::IDOK);
    clickField(s, kGeometry, win::IDOK);
    s.check([refused, played] {
        refused(strikeAlong("-10", "170"));
        ++*played;
    });
    clickField(s, kGeometry, win::IDCANCEL);
    s.check([before, played] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        EXPECT_TRUE(workingProfile().MODEL == *before);
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

TEST_F(ProgramTest, PlotColoursAreChosenFromTheListsAndTheCloseBoxCancels) {
    writeModelDatabase();
    Script s;
    chooseMenu(s, "View", "Colors");
    s.check([] {
        win::HWND d = dialogTitled(kColours);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kColours, IDC_COLOURAXES)), "Light Blue");
        EXPECT_EQ(win::robot::windowText(field(kColours, IDC_COLOURDATA)), "Light Magenta");
        EXPECT_TRUE(shootDialog(d, "253_plot_colors"));
    });
    clickField(s, kColours, IDC_COLOURDATA);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.clickAt([] { return gridCell(dialogTitled(kColours), IDC_COLOURBODIES, 1, 1); });
    s.text("C").key(win::VK_RETURN);  // the first colour of that letter: Cyan
    clickField(s, kColours, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kColours));
        EXPECT_EQ(files::viewSettings().K_DATA, 4);
        EXPECT_EQ(files::viewSettings().K_BODY[0], 5);
        EXPECT_EQ(files::viewSettings().K_BODY[1], 3);
    });
    chooseMenu(s, "View", "Colors");
    clickField(s, kColours, IDC_COLOURAXES);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { win::PostMessageA(dialogTitled(kColours), win::WM_CLOSE, 0, 0); });
    s.check([] {
        EXPECT_FALSE(dialogTitled(kColours));
        EXPECT_EQ(files::viewSettings().K_GRID, 4);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Body colours pasted by name into the colour grid, the first cell's list
// dropped by the click on it: the pasted colours are kept, a name that is no
// colour leaves its body's colour as it was, and the paste says so.
TEST_F(ProgramTest, PastedBodyColoursAreKeptAndNamesThatAreNoColourTold) {
    writeModelDatabase();
    Script s;
    chooseMenu(s, "View", "Colors");
    s.clickAt([] { return gridCell(dialogTitled(kColours), IDC_COLOURBODIES, 1, 1); });
    s.check([] {
        ASSERT_TRUE(gridOf(kColours, IDC_COLOURBODIES)->droppedCombo);
        setClipboard("Red\r\nPurple\r\ngray\r\n");
    });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'V'});
    s.check([] {
        EXPECT_EQ(lastMessage(), "Left out of the paste:\r\n"
                                 "pieces that are no option of their column: 1, such as \"Purple\"");
        const tk::GridRecord& g = *gridOf(kColours, IDC_COLOURBODIES);
        EXPECT_EQ(tk::GridCellText(g, 0, 0, 0), "Red");
        EXPECT_EQ(tk::GridCellText(g, 0, 2, 0), "Gray");
    });
    clickField(s, kColours, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kColours));
        const auto& body = files::viewSettings().K_BODY;
        EXPECT_EQ(body[0], 12);  // Red
        EXPECT_EQ(body[1], 3);   // as it was
        EXPECT_EQ(body[2], 13);  // Gray
    });
    // Shown again, the grid shows what was kept.
    chooseMenu(s, "View", "Colors");
    s.check([] {
        const tk::GridRecord& g = *gridOf(kColours, IDC_COLOURBODIES);
        EXPECT_EQ(tk::GridCellText(g, 0, 0, 0), "Red");
        EXPECT_EQ(tk::GridCellText(g, 0, 1, 0), "Light Magenta");
    });
    clickField(s, kColours, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Each editor of the working profile refuses what it cannot store: the
// message, the editor still open, the profile untouched; Cancel after the
// edits then leaves the profile exactly as it was, and the profile window
// active.
struct Refusal {
    std::string title;
    std::function<void(Script&)> open;
    std::function<void(Script&)> spoil;
    std::string message;  // empty: refused by the field itself, without a box
};

std::vector<Refusal> refusals() {
    const auto menu = [](const char* item) {
        return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
    };
    const auto command = [](int id, int body) {
        return [=](Script& s) {
            s.check([=] {
                shellSession().PopupBody = body;
                postCommand(profileFrame(), id);
            });
        };
    };
    const std::string data = "Gravity/Magnetics Data Entry/Edit";
    const std::string model = "Edit Model Parameters";
    const std::string body = "Edit Body";
    const std::string background = "Edit Background";
    return {
        {data, menu("Data"),
         [=](Script& s) {
             typeIntoCell(s, data, IDC_DATAGRID, 2, 1, "999");
             typeInto(s, data, IDC_DATASETNAME, "Line *");
         },
         "Please enter valid data set name"},
        {model, menu("Model Parameters"),
         [=](Script& s) {
             typeIntoCell(s, model, IDC_BODYGRID, 2, 1, "9");
             s.clickAt([=] { return gridCell(dialogTitled(model), IDC_BODYGRID, 4, 2); });
             s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).key(win::VK_TAB);
         },
         "Not all cells contain valid values"},
        {kRegional, menu("Regional"),
         [](Script& s) { typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 1, "100"); },
         "Not all cells contain valid values"},
        {body, command(CMD_EDITBODYPOPUP, 1),
         [=](Script& s) {
             typeIntoCell(s, body, IDC_BODYGRID, 2, 1, "60");
             typeInto(s, body, IDC_PROPERTY, "EE");
         },
         "Please enter a valid number instead of \"EE\""},
        {background, command(CMD_EDITBACKGROUND, 0),
         [=](Script& s) { typeInto(s, background, IDC_PROPERTY, "EE"); },
         "Please enter a valid number instead of \"EE\""},
        {kGeometry, menu("Geometry"),
         [](Script& s) {
             typeInto(s, kGeometry, IDC_STRIKE, "-10");
             typeInto(s, kGeometry, IDC_AZIMUTH, "400");  // beyond 360
         },
         "Please enter a number from -360 to 360 for Profile Direction instead of \"400\""},
    };
}

TEST_F(ProgramTest, EveryEditorRefusesWhatItCannotStoreAndCancelKeepsTheProfile) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    s.check([before] { *before = workingProfile(); });
    for (const Refusal& r : refusals()) {
        r.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(r.title)) << r.title; });
        r.spoil(s);
        if (!r.message.empty()) s.answerMessageBox(win::IDOK);
        clickField(s, r.title, win::IDOK);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(r.title)) << r.title;
            if (!r.message.empty()) {
                ASSERT_TRUE(win::testing::lastMessageBox());
                EXPECT_EQ(win::testing::lastMessageBox()->text, r.message);
            }
            EXPECT_TRUE(workingProfile() == *before) << r.title;
        });
        clickField(s, r.title, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(r.title)) << r.title;
            // The window the editor was opened from has the keys again.
            EXPECT_EQ(win::GetActiveWindow(), profileFrame()) << r.title;
            EXPECT_TRUE(workingProfile() == *before) << r.title;
            ++*driven;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(refusals().size()));  // every editor was driven
}

// In every grid editor a click on a column's header makes that column's first
// cell the current one, and Add To then acts on it, not on the cell the user
// was in before.
TEST_F(ProgramTest, EveryGridEditorAddsToTheColumnWhoseHeaderWasClicked) {
    struct Case {
        std::string title;
        std::function<void(Script&)> open, prepare;
        int grid, column, row, header;
        // The working profile after OK, and as it was before the first editor.
        std::function<void(const model::ProfileLine&, const model::ProfileLine&)> expect;
    };
    const auto menu = [](const char* item) {
        return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
    };
    const std::string model = "Edit Model Parameters";
    const std::string body = "Edit Body";
    const std::vector<Case> cases = {
        {model, menu("Model Parameters"), [](Script&) {}, IDC_BODYGRID, 2, 2, 5,
         [](const model::ProfileLine& w, const model::ProfileLine& before) {
             EXPECT_FLOAT_EQ(w.MODEL.DENS(2), -0.2f);
             for (int b = 1; b <= 3; ++b)
                 EXPECT_FLOAT_EQ(w.MODEL.XTENT1(b), before.MODEL.XTENT1(b) + 5.0f);
         }},
        {body,
         [](Script& s) {
             s.check([] {
                 shellSession().PopupBody = 1;
                 postCommand(profileFrame(), CMD_EDITBODYPOPUP);
             });
         },
         [](Script&) {}, IDC_BODYGRID, 2, 3, 4,
         [](const model::ProfileLine& w, const model::ProfileLine&) {
             const model::PolygonModel& m = w.MODEL;
             const int v = m.IV1(1);
             EXPECT_EQ((std::vector<float>{m.XVRT(v), m.XVRT(v + 1), m.XVRT(v + 2), m.XVRT(v + 3)}),
                       (std::vector<float>{50, 150, 150, 50}));
             EXPECT_EQ((std::vector<float>{m.ZVRT(v), m.ZVRT(v + 1), m.ZVRT(v + 2), m.ZVRT(v + 3)}),
                       (std::vector<float>{-15, -15, -75, -75}));
         }},
        {kRegional, menu("Regional"),
         [](Script& s) {
             typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 1, "0");
             typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 1, "5");
             typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 2, "400");
             typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 2, "7");
         },
         IDC_REGIONALGRID, 2, 2, 3,
         [](const model::ProfileLine& w, const model::ProfileLine&) {
             ASSERT_EQ(w.NREG, 2);
             EXPECT_EQ(w.XREG[0], 0.0f);
             EXPECT_EQ(w.XREG[1], 400.0f);
             EXPECT_EQ(w.YREG[0], 10.0f);
             EXPECT_EQ(w.YREG[1], 12.0f);
         }},
    };
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    s.check([before] { *before = workingProfile(); });
    for (const Case& c : cases) {
        c.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        c.prepare(s);
        s.clickAt([=] { return gridCell(dialogTitled(c.title), c.grid, c.column, c.row); });
        s.clickAt([=] { return gridHeader(dialogTitled(c.title), c.grid, c.header); });
        clickField(s, c.title, IDC_ADDTO);
        s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
        typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "5");
        clickField(s, "Get Floating Point Number", win::IDOK);
        clickField(s, c.title, win::IDOK);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title)) << c.title;
            SCOPED_TRACE(c.title);
            c.expect(workingProfile(), *before);
            ++*driven;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(cases.size()));
}

// OK on what an editor shows is no edit: the profile and the database stay
// as saved, and Exit asks nothing.
TEST_F(ProgramTest, OkOnWhatAnEditorShowsLeavesTheProfileSaved) {
    writeModelDatabase();
    std::vector<std::pair<std::string, std::function<void(Script&)>>> editors;
    for (const Refusal& r : refusals())
        editors.emplace_back(r.title, r.open);
    editors.emplace_back("New Profile Parameters",
                         [](Script& s) { chooseProfileMenu(s, "Edit", "Data Parameters"); });
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    Script s;
    s.check([before] {
        // Numbers with more digits than the fields and cells show.
        model::PolygonModel& m = workingProfile().MODEL;
        m.TIEEAS = 512345.67f;
        m.TIENOR = 6712345.5f;
        m.AZIM = 87.654321f;
        m.DENS(1) = 0.26712345f;
        m.XTENT1(2) = 12345.678f;
        m.DBKG = 2.6712345f;
        saveAsItStands();
        *before = workingProfile();
    });
    for (const auto& [title, open] : editors) {
        open(s);
        s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
        clickField(s, title, win::IDOK);
        s.check([=, title = title] {
            EXPECT_FALSE(dialogTitled(title)) << title;
            EXPECT_FALSE(workingProfileChanged()) << title;
            EXPECT_FALSE(databaseChanged()) << title;
            EXPECT_TRUE(workingProfile() == *before) << title;
            ++*driven;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(editors.size()));
}

// Each editor of the profile window, opened from its menu or its pop-up
// item on body 1.
std::vector<std::pair<std::string, std::function<void(Script&)>>> everyEditor() {
    std::vector<std::pair<std::string, std::function<void(Script&)>>> editors;
    for (const Refusal& r : refusals())
        editors.emplace_back(r.title, r.open);
    editors.emplace_back("New Profile Parameters",
                         [](Script& s) { chooseProfileMenu(s, "Edit", "Data Parameters"); });
    editors.emplace_back("Color Fill Properties",
                         [](Script& s) { chooseProfileMenu(s, "View", "Color Fill Properties"); });
    editors.emplace_back("View Properties",
                         [](Script& s) { chooseProfileMenu(s, "View", "Properties"); });
    return editors;
}

// OK on what an editor shows is no edit, on every kind of profile the
// editors meet: sensors measured from sea level or over the surface, or
// held measured under a mode that places them on the ground; a constant
// sensor height, control points and a field with more digits than their
// cells show; a data type, density unit and distance unit the dialogs do
// not list; a magnetic profile with remanence. Each editor in turn, OK;
// the profile and the database stay as saved. A profile whose synthetics
// are current (Forward run before it was saved) keeps them current.
TEST_F(ProgramTest, OkOnWhatAnEditorShowsLeavesEveryKindOfProfileSaved) {
    struct Kind {
        const char* what;
        int profile;
        std::function<void(model::ProfileLine&)> set;
        bool forward = false;  // Calculate > Forward before the save
    };
    const auto measured = [](int mode, float from) {
        return [=](model::ProfileLine& p) {
            p.IELEV = mode;
            for (int k = 1; k <= p.NSTA; ++k)
                p.ELEV(k) = from + 7.654321f * static_cast<float>(k);
        };
    };
    // Bodies striking across the profile, which Forward can calculate.
    const auto across = [](model::ProfileLine& p) {
        p.MODEL.AZIM = 90.0f;
        p.MODEL.STRIKE = 0.0f;
    };
    const Kind kinds[] = {
        {"measured from sea level", 1, measured(4, 150.123456f)},
        {"measured over the surface", 1, measured(3, 10.123456f)},
        {"measured, held under a mode that puts them on the ground", 1, measured(1, 150.123456f)},
        {"a constant height", 1,
         [](model::ProfileLine& p) {
             p.IELEV = 2;
             p.SENSHT = 12.345678f;
         }},
        {"control points", 1,
         [](model::ProfileLine& p) {
             p.NREG = 3;
             p.XREG = {0.1234567f, 200.7654321f, 400.1111111f, 0.0f, 0.0f};
             p.YREG = {1.23456789f, 2.3456789f, -0.987654321f, 0.0f, 0.0f};
         }},
        {"a type and units the dialogs do not list", 1,
         [](model::ProfileLine& p) {
             p.DTYPE.assign("Gravity/Mag Data");
             p.IDENUN = 3;
             p.XUNIT.assign("");
         }},
        {"magnetic, with remanence", 2,
         [](model::ProfileLine& p) {
             p.DTYPE.assign("Magnetics Data");
             p.ISUSUN = 4;
             p.FIELD = 50123.457f;
             p.FINCL = 60.123456f;
             p.FDECL = 1.2345678f;
             model::PolygonModel& m = p.MODEL;
             m.REMS(1) = 1.2345678f;
             m.DIPS(1) = 12.345678f;
             m.DECS(1) = -3.4567891f;
             m.DENS(1) = 0.0012345678f;
             m.DBKG = 0.00123456f;
             m.BKRAT = 0.12345678f;
             m.BKINC = 45.678912f;
             m.BKDEC = -5.4321987f;
         }},
        {"current synthetics", 1, across, true},
        {"current synthetics of a magnetic profile with a regional", 2,
         [=](model::ProfileLine& p) {
             across(p);
             p.NREG = 2;
             p.XREG = {0.0f, 400.0f, 0.0f, 0.0f, 0.0f};
             p.YREG = {1.5f, -2.5f, 0.0f, 0.0f, 0.0f};
         },
         true},
    };
    const auto editors = everyEditor();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        writeModelDatabase();
        resetAll();
        auto before = std::make_shared<model::ProfileLine>();
        auto driven = std::make_shared<std::size_t>(0);
        Script s;
        if (kind.profile == 2)
            s.check([] {
                shellSession().MapHitProfile = 2;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
        s.check([&kind] {
            ASSERT_EQ(currentProfile(), kind.profile);
            kind.set(workingProfile());
        });
        if (kind.forward) chooseProfileMenu(s, "Calculate", "Forward");
        s.check([&kind, before] {
            if (kind.forward) {
                EXPECT_TRUE(model::syntheticsCurrent(workingProfile())) << kind.what;
            }
            saveAsItStands();
            *before = workingProfile();
        });
        for (const auto& [title, open] : editors) {
            open(s);
            s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
            clickField(s, title, win::IDOK);
            s.check([=, title = title] {
                ASSERT_FALSE(dialogTitled(title)) << title;
                EXPECT_FALSE(workingProfileChanged()) << title;
                EXPECT_FALSE(databaseChanged()) << title;
                EXPECT_TRUE(workingProfile() == *before) << title;
                ++*driven;
            });
        }
        exitAskingNothing(s);
        EXPECT_EQ(*driven, editors.size());
    }
}

// A change taken back before OK is no edit: in each editor a setting is
// changed (a list, a radio button, a check box, a cell filled), shown so,
// and changed back, OK, and the profile and the database stay as saved.
// The profile's type, density unit and X unit are ones the dialogs do not
// list, which they show as the nearest they have; its strike has more
// digits than its field shows.
TEST_F(ProgramTest, AChangeTakenBackInAnEditorLeavesTheProfileSaved) {
    const std::string data = "Gravity/Magnetics Data Entry/Edit";
    const std::string parameters = "New Profile Parameters";
    const std::string model = "Edit Model Parameters";
    const std::string body = "Edit Body";
    const auto menu = [](const char* item) {
        return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
    };
    const auto clickCell = [](const std::string& title, int grid, int column, int row) {
        return [=](Script& s) {
            s.clickAt([=] { return gridCell(dialogTitled(title), grid, column, row); });
        };
    };
    // A check-box cell clicked, then another cell, then the check box again.
    const auto clickCheckBack = [=](const std::string& title, int grid, int column, int row) {
        return [=](Script& s) {
            clickCell(title, grid, 2, row + 1)(s);
            clickCell(title, grid, column, row)(s);
        };
    };
    // A check-box cell as the editor reads it: from the cell's own editor
    // while it is the current cell.
    const auto checkedCell = [](const std::string& title, int grid, int column, int row) {
        const tk::GridRecord* g = gridOf(title, grid);
        if (const tk::GridCellEditor* e = g->editorAt(column - 1, row - 1))
            return e->checkState() > 0;
        return g->columns[static_cast<std::size_t>(column - 1)]
                   .integers[static_cast<std::size_t>(row - 1)] > 0;
    };
    const auto checked = [](const std::string& title, int id) {
        return win::robot::stateOf(field(title, id)).checked == 1;
    };
    struct Row {
        std::string title;
        std::function<void(Script&)> open, change;
        std::function<bool()> changed;
        std::function<void(Script&)> back;
    };
    const std::vector<Row> rows = {
        {parameters, menu("Data Parameters"),
         [=](Script& s) {
             clickField(s, parameters, IDC_XUNIT);
             s.key(win::VK_DOWN).key(win::VK_RETURN);
             for (const int button : {IDC_GRAVMICROGALS, IDC_DENSKGM3, IDC_ELEVSEALEVEL})
                 clickField(s, parameters, button);
         },
         [=] {
             return win::robot::windowText(field(parameters, IDC_XUNIT)) == "KiloMeters" &&
                    checked(parameters, IDC_GRAVMICROGALS) && checked(parameters, IDC_DENSKGM3) &&
                    checked(parameters, IDC_ELEVSEALEVEL);
         },
         [=](Script& s) {
             clickField(s, parameters, IDC_XUNIT);
             s.key(win::VK_UP).key(win::VK_RETURN);
             for (const int button : {IDC_GRAVMILLIGALS, IDC_DENSGCC, IDC_ELEVSURFACE})
                 clickField(s, parameters, button);
         }},
        {data, menu("Data"),
         [=](Script& s) {
             clickCell(data, IDC_DATAGRID, 7, 2)(s);
             clickField(s, data, IDC_USEMASKED);
         },
         [=] { return checkedCell(data, IDC_DATAGRID, 7, 2) && checked(data, IDC_USEMASKED); },
         [=](Script& s) {
             clickCheckBack(data, IDC_DATAGRID, 7, 2)(s);
             clickField(s, data, IDC_USEMASKED);
         }},
        {model, menu("Model Parameters"), clickCell(model, IDC_BODYGRID, 3, 1),
         [=] { return checkedCell(model, IDC_BODYGRID, 3, 1); },
         clickCheckBack(model, IDC_BODYGRID, 3, 1)},
        {body,
         [](Script& s) {
             s.check([] {
                 shellSession().PopupBody = 1;
                 postCommand(profileFrame(), CMD_EDITBODYPOPUP);
             });
         },
         [=](Script& s) {
             clickCell(body, IDC_BODYGRID, 3, 1)(s);
             clickField(s, body, IDC_PROPERTYFREE);
         },
         [=] { return checkedCell(body, IDC_BODYGRID, 3, 1) && checked(body, IDC_PROPERTYFREE); },
         [=](Script& s) {
             clickCheckBack(body, IDC_BODYGRID, 3, 1)(s);
             clickField(s, body, IDC_PROPERTYFREE);
         }},
        {kGeometry, menu("Geometry"), [](Script& s) { clickField(s, kGeometry, IDC_MAPCOORDS); },
         [=] { return checked(kGeometry, IDC_MAPCOORDS); },
         [](Script& s) { clickField(s, kGeometry, IDC_PROFILECOORDS); }},
        // The strike typed back as the field showed it, every digit the
        // model holds.
        {kGeometry, menu("Geometry"), [](Script& s) { typeInto(s, kGeometry, IDC_STRIKE, "-10"); },
         [] { return win::robot::windowText(field(kGeometry, IDC_STRIKE)) == "-10"; },
         [](Script& s) { typeInto(s, kGeometry, IDC_STRIKE, "-12.345678"); }},
        {kRegional, menu("Regional"),
         [](Script& s) { typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 1, "5"); },
         [] {
             const tk::GridCellEditor* e = gridOf(kRegional, IDC_REGIONALGRID)->editorAt(2, 0);
             return e && e->text() == "5";
         },
         [](Script& s) {
             s.clickAt([] { return gridCell(dialogTitled(kRegional), IDC_REGIONALGRID, 3, 1); });
             s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).key(win::VK_TAB);
         }},
    };
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<std::size_t>(0);
    Script s;
    s.check([before] {
        model::ProfileLine& w = workingProfile();
        w.DTYPE.assign("Gravity/Mag Data");
        w.IDENUN = 3;
        w.XUNIT.assign("");
        w.MODEL.STRIKE = -12.345678f;
        saveAsItStands();
        *before = w;
    });
    for (const Row& row : rows) {
        row.open(s);
        s.check([title = row.title] { ASSERT_TRUE(dialogTitled(title)) << title; });
        row.change(s);
        s.check([title = row.title, changed = row.changed] {
            EXPECT_TRUE(changed()) << title << ": the change is not shown";
        });
        row.back(s);
        clickField(s, row.title, win::IDOK);
        s.check([=, title = row.title] {
            ASSERT_FALSE(dialogTitled(title)) << title;
            EXPECT_FALSE(workingProfileChanged()) << title;
            EXPECT_TRUE(workingProfile() == *before) << title;
            ++*driven;
        });
    }
    exitAskingNothing(s);
    EXPECT_EQ(*driven, rows.size());
}

// The coordinate mode changed in one edit and taken back in the next leaves
// the profile as it was saved, whatever word its file held for the mode: 0
// (a model never given one), 1 and 2 as the dialog gives them, 3 as another
// program may write. The word read comes back, so nothing is left to save
// and the synthetics calculated before are current again.
TEST_F(ProgramTest, ACoordinateModeTakenBackInTheNextEditLeavesTheProfileSaved) {
    for (const std::int32_t word : {0, 1, 2, 3}) {
        SCOPED_TRACE(word);
        writeModelDatabase();
        resetAll();
        const bool map = word >= 2;
        auto before = std::make_shared<model::ProfileLine>();
        auto edits = std::make_shared<int>(0);
        Script s;
        s.check([word] {
            model::PolygonModel& m = workingProfile().MODEL;
            m.ICOORD = word;
            m.AZIM = 90.0f;  // the strike across the line, which Forward takes
        });
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([before] {
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
            saveAsItStands();
            *before = workingProfile();
        });
        const auto edit = [&](int button, bool changed) {
            chooseProfileMenu(s, "Edit", "Geometry");
            s.check([] { ASSERT_TRUE(dialogTitled(kGeometry)) << "no dialog"; });
            clickField(s, kGeometry, button);
            clickField(s, kGeometry, win::IDOK);
            s.check([=] {
                ASSERT_FALSE(dialogTitled(kGeometry));
                const model::ProfileLine& w = workingProfile();
                EXPECT_EQ(w.MODEL.ICOORD >= 2, map != changed);
                EXPECT_EQ(workingProfileChanged(), changed);
                EXPECT_EQ(model::syntheticsCurrent(w), !changed);
                ++*edits;
            });
        };
        edit(map ? IDC_PROFILECOORDS : IDC_MAPCOORDS, true);
        edit(map ? IDC_MAPCOORDS : IDC_PROFILECOORDS, false);
        s.check([word, before] {
            EXPECT_EQ(workingProfile().MODEL.ICOORD, word);
            EXPECT_TRUE(workingProfile() == *before);
        });
        exitAskingNothing(s);
        EXPECT_EQ(*edits, 2);
    }
}

// While the profile direction refuses 400 degrees, a click on the other
// coordinate mode is not taken: the field stays in front with the typing
// and the mode as it was. Corrected, the field lets the click choose, and OK
// keeps the mode. Escape while the field refuses still closes the editor,
// leaving the profile as it was.
TEST_F(ProgramTest, ACoordinateModeWaitsForTheProfileDirectionToHoldANumber) {
    writeModelDatabase();
    auto before = std::make_shared<bool>(false);
    auto kept = std::make_shared<model::ProfileLine>();
    auto played = std::make_shared<int>(0);
    const auto azimuth = [] { return field(kGeometry, IDC_AZIMUTH); };
    const auto other = [before] {
        return field(kGeometry, *before ? IDC_PROFILECOORDS : IDC_MAPCOORDS);
    };
    Script s;
    s.check([before] { *before = model::mapCoordinates(workingProfile().MODEL); });
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([] { ASSERT_TRUE(dialogTitled(kGeometry)); });
    typeInto(s, kGeometry, IDC_AZIMUTH, "400");
    s.check([] { win::testing::resetMessageBoxes(); });
    s.answerMessageBox(win::IDOK);
    s.clickOn(other);
    s.check([=] {
        EXPECT_EQ(win::robot::stateOf(other()).checked, 0);
        EXPECT_EQ(win::GetFocus(), azimuth());
        EXPECT_EQ(win::robot::windowText(azimuth()), "400");
        // The field says why it keeps the focus, once.
        EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_TRUE(lastMessage().starts_with("Please enter a number from ") &&
                    lastMessage().ends_with(" instead of \"400\""))
            << lastMessage();
        win::testing::resetMessageBoxes();
    });
    s.chord({win::VK_CONTROL, 'A'}).text("40");
    s.clickOn(other);
    s.check([=] { EXPECT_EQ(win::robot::stateOf(other()).checked, 1); });
    clickField(s, kGeometry, win::IDOK);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        EXPECT_EQ(model::mapCoordinates(workingProfile().MODEL), !*before);
        *kept = workingProfile();
    });
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([] { ASSERT_TRUE(dialogTitled(kGeometry)); });
    typeInto(s, kGeometry, IDC_AZIMUTH, "400");
    s.key(win::VK_ESCAPE);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        EXPECT_TRUE(workingProfile() == *kept);
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

}  // namespace
}  // namespace shell::test
