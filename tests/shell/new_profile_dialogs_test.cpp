// Edit > Data Parameters of the profile window: the two "New Profile
// Parameters" dialogs set the head of the working profile.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/mog_import.h"
#include "shell/dialog_support.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"
#include "util/dialog_wrappers.h"

namespace shell::test {
namespace {

constexpr const char* kTitle = "New Profile Parameters";
constexpr const char* kGeometry = "Edit Profile/Strike Geometry";

int checked(int id) {
    return win::robot::stateOf(field(kTitle, id)).checked;
}

// The geometry editor opened on the working profile shows its direction as
// 90 degrees, and OK closes it; the check counts as one step played.
void okGeometryShowingAzimuth90(Script& s, const std::shared_ptr<int>& played) {
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kGeometry));
        EXPECT_EQ(win::robot::windowText(field(kGeometry, IDC_AZIMUTH)).find("90"), 0u);
        ++*played;
    });
    clickField(s, kGeometry, win::IDOK);
}

TEST_F(ProgramTest, DataParametersOfAGravityProfileStoreTheChosenHeadAndCancelKeepsIt) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(checked(IDC_GRAVMILLIGALS), 1);
        EXPECT_EQ(checked(IDC_DENSGCC), 1);
        EXPECT_EQ(checked(IDC_ELEVSURFACE), 1);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_XUNIT)), "Meters");
        EXPECT_TRUE(shootDialog(d, "139_new_profile_parameters_gravity"));
    });
    clickField(s, kTitle, IDC_GRAVMICROGALS);
    clickField(s, kTitle, IDC_DENSKGM3);
    clickField(s, kTitle, IDC_ELEVCONSTANTGRAV);
    typeInto(s, kTitle, IDC_SENSORHEIGHT, "12.5");
    clickField(s, kTitle, IDC_XUNIT);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.DTYPE.view(), "Microgravity Data   ");
        EXPECT_EQ(w.DUNIT[0].view(), "ugal");
        EXPECT_EQ(w.IDENUN, 2);
        EXPECT_EQ(w.XUNIT.view(), "KM      ");
        EXPECT_EQ(w.ZUNIT.view(), "M       ");
        EXPECT_EQ(w.IELEV, 2);
        EXPECT_FLOAT_EQ(w.SENSHT, 12.5f);  // typed, so not cleared by the mode change
        EXPECT_EQ(model::sessionState().ViewXUnit, std::string_view("KM"));
        EXPECT_TRUE(workingProfileChanged());
        *before = w;
    });
    // A height that is no number is refused and the dialog stays; Cancel
    // keeps everything.
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(checked(IDC_GRAVMICROGALS), 1);
        EXPECT_EQ(checked(IDC_DENSKGM3), 1);
        EXPECT_EQ(checked(IDC_ELEVCONSTANTGRAV), 1);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_XUNIT)), "KiloMeters");
    });
    clickField(s, kTitle, IDC_GRAVGRADIENT);
    typeInto(s, kTitle, IDC_SENSORHEIGHT, "1..2");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Please enter a valid number instead of \"1..2\"");
        EXPECT_TRUE(workingProfile() == *before);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_TRUE(workingProfile() == *before);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, DataParametersOfAMagneticProfileRefuseAnInclinationOutOfRange) {
    writeModelDatabase();
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(checked(IDC_MAGTOTAL), 1);
        EXPECT_EQ(checked(IDC_SUSCCGS), 1);
        EXPECT_TRUE(shootDialog(d, "140_new_profile_parameters_magnetics"));
    });
    clickField(s, kTitle, IDC_MAGZ);
    clickField(s, kTitle, IDC_SUSCSI);
    typeInto(s, kTitle, IDC_FIELDINCL, "400");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(lastMessage(),
                  "Please enter a number from -360 to 360 for Inclination (deg) instead of "
                  "\"400\"");
        EXPECT_FLOAT_EQ(workingProfile().FINCL, 60.0f);
    });
    typeInto(s, kTitle, IDC_FIELDINCL, "-45");
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.DTYPE.view(), "Magnetics Z-Comp    ");
        EXPECT_EQ(w.DUNIT[0].view(), "nT  ");
        EXPECT_EQ(w.ISUSUN, 3);
        EXPECT_FLOAT_EQ(w.FINCL, -45.0f);
        EXPECT_FLOAT_EQ(w.FIELD, 50000.0f);
        EXPECT_EQ(w.IELEV, 1);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A file whose angles lie beyond a full turn either way (another program's,
// or one edited by hand) is read with the same directions within one turn,
// told once for all its profiles, so that Edit > Geometry and Data
// Parameters show them and take OK unchanged.
TEST_F(ProgramTest, AnglesBeyondAFullTurnAreReadWithinOneAndTheDialogsTakeThemUnchanged) {
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        db.profile(1).MODEL.AZIM = -400.0f;
        model::ProfileLine& p = db.profile(2);
        p.FINCL = 420.0f;
        p.FDECL = -370.0f;
        p.MODEL.AZIM = 450.0f;
        p.MODEL.STRIKE = 720.0f;
        p.MODEL.GRIDROT = -365.0f;
        saveDatabase(db, "SITE");
    }
    win::testing::queueMessageBoxAnswer(win::IDOK);  // the reading's one box, at the start
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    s.check([played] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "Profile Gravity Line: angles beyond the range the dialogs take were read as "
                  "the same directions within it:\r\nProfile direction -400 degrees as -40.\r\n\r\n"
                  "The same was met 1 more time.");
        EXPECT_FLOAT_EQ(database().profile(1).MODEL.AZIM, -40.0f);
        win::testing::resetMessageBoxes();
        ++*played;
    });
    okGeometryShowingAzimuth90(s, played);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kGeometry));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_FLOAT_EQ(m.AZIM, 90.0f);
        EXPECT_FLOAT_EQ(m.STRIKE, 0.0f);
        EXPECT_FLOAT_EQ(m.GRIDROT, -5.0f);
        ++*played;
    });
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        ++*played;
    });
    clickField(s, kTitle, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_FLOAT_EQ(workingProfile().FINCL, 60.0f);
        EXPECT_FLOAT_EQ(workingProfile().FDECL, -10.0f);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

// A Kervo ASCII file (another program's, or one edited by hand) whose angles
// lie beyond a full turn is read with the same directions within one, told
// once. Data Parameters, last open on another profile with other typing, then
// shows the imported field's angles, and OK with nothing changed keeps them;
// so does the geometry editor the profile direction.
TEST_F(ProgramTest, AnglesBeyondAFullTurnOfAnImportedAsciiFileAreShownAndKeptThroughOk) {
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        model::ProfileLine p = db.profile(2);
        saveDatabase(db, "SITE");
        p.PNAME = std::string_view("TURNLINE");
        p.FINCL = 400.0f;
        p.FDECL = -370.0f;
        p.MODEL.AZIM = 450.0f;
        std::string name = (dir_ / "TURN.MOG").string();
        int status = -1;
        files::ASCIO(p, 'W', name, status);
        ASSERT_EQ(status, 0);
        std::ofstream out(name, std::ios::app);
        for (int k = 1; k <= 3; ++k) {
            char line[100];
            std::snprintf(line, sizeof line, "%5d%13.4f%13.4f%13.4f%13.4f%13.4f%13.4f\r\n", k,
                          100.0 * (k - 1), 1000.0 + 100.0 * (k - 1), 6000.0, 1.0 * k, 0.0, 0.0);
            out << line;
        }
    }
    auto played = std::make_shared<int>(0);
    auto changed = std::make_shared<bool>(false);
    Script s;
    s.check([] {
        shellSession().MapHitProfile = 2;
        postCommand(mainWindow(), CMD_SELECTPROFILE);
    });
    chooseProfileMenu(s, "Edit", "Data Parameters");
    typeInto(s, kTitle, IDC_FIELDINCL, "30");
    typeInto(s, kTitle, IDC_FIELDDECL, "-30");
    clickField(s, kTitle, win::IDCANCEL);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_FLOAT_EQ(workingProfile().FINCL, 60.0f);
        ++*played;
    });
    openSiblingAsciiImport(s);
    s.answerMessageBox(win::IDOK);
    typeFileName(s, "Kervo/Pelk-GM ASCII Data File", "TURN.MOG");
    s.check([played, changed] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(database().NPROF, 3);
        ASSERT_EQ(currentProfile(), 3);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "Profile TURNLINE: angles beyond the range the dialogs take were read as the "
                  "same directions within it:\r\nInclination 400 degrees as 40.\r\nDeclination -370 degrees "
                  "as -10.\r\nProfile direction 450 degrees as 90.");
        EXPECT_FLOAT_EQ(workingProfile().FINCL, 40.0f);
        *changed = workingProfileChanged();
        ++*played;
    });
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FIELDINCL)).find("40"), 0u);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FIELDDECL)).find("-10"), 0u);
        ++*played;
    });
    clickField(s, kTitle, win::IDOK);
    okGeometryShowingAzimuth90(s, played);
    s.check([played, changed] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_FALSE(dialogTitled(kGeometry));
        const model::ProfileLine& w = workingProfile();
        EXPECT_FLOAT_EQ(w.FINCL, 40.0f);
        EXPECT_FLOAT_EQ(w.FDECL, -10.0f);
        EXPECT_FLOAT_EQ(w.MODEL.AZIM, 90.0f);
        EXPECT_EQ(workingProfileChanged(), *changed);
        EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

// A model value beyond the range of the field it is put into leaves the
// field empty, whatever the field showed before (the toolkit refuses it and
// would keep that text in a dialog kept loaded, as Data Parameters is): the
// field reads back as nothing given, so the value is kept. One within the
// range is shown, for a real as for a whole number.
TEST_F(ProgramTest, AValueBeyondItsFieldsRangeLeavesTheFieldEmpty) {
    struct Case {
        float value;
        bool shown;
    };
    const std::vector<Case> cases = {{360.0f, true},   {-360.0f, true},
                                     {400.0f, false},  {-360.5f, false},
                                     {std::numeric_limits<float>::quiet_NaN(), false},
                                     {std::numeric_limits<float>::infinity(), false}};
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([cases, played] {
        loadDialog(IDD_NEWMAGNETICS);
        // The range the inclination takes wherever it is edited.
        takeValueRange({IDC_FIELDINCL}, model::kTurnAngleRange);
        for (const Case& c : cases) {
            tk::DlgPutString(IDC_FIELDINCL, "30");
            util::putFieldReal(IDC_FIELDINCL, c.value);
            float read = 7.0f;
            EXPECT_EQ(util::readFieldNumber(IDC_FIELDINCL, read), c.shown) << c.value;
            EXPECT_EQ(read, c.shown ? c.value : 7.0f) << c.value;
        }
        tk::DlgUnload();
        // The colour grid's columns take 25 to 2000.
        loadDialog(IDD_COLORFILL);
        for (const auto& [value, shown] : {std::pair{2000, true}, {2001, false}, {0, false}}) {
            tk::DlgPutString(IDC_FILLGRIDX, "30");
            util::putFieldInteger(IDC_FILLGRIDX, value);
            int read = 7;
            EXPECT_EQ(util::readFieldInteger(IDC_FILLGRIDX, read), shown) << value;
            EXPECT_EQ(read, shown ? value : 7) << value;
        }
        tk::DlgUnload();
        ++*played;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

// A word of the head that the dialog shows by the nearest choice it has (the
// type the importers give magnetic data, a type of both kinds, a unit code
// beyond the buttons or none at all, an X unit of blanks or of the zero
// bytes other programs write, a sensor mode of 0) is left as it is by OK on
// what the dialog shows, changed in the next Data Parameters and chosen back
// in the one after: the profile is as it was saved, and Exit asks nothing.
TEST_F(ProgramTest, AParameterChangedAndChosenBackLeavesTheProfileSaved) {
    const auto radio = [](int id) { return [id](Script& s) { clickField(s, kTitle, id); }; };
    const auto unitList = [](int key) {
        return [key](Script& s) {
            clickField(s, kTitle, IDC_XUNIT);
            s.key(key).key(win::VK_RETURN);
        };
    };
    struct Case {
        const char* what;
        int profile;
        std::function<void(model::ProfileLine&)> set;
        std::function<void(Script&)> away, back;
    };
    const Case cases[] = {
        {"the type the importers give magnetic data", 2,
         [](model::ProfileLine& p) { p.DTYPE.assign("Magnetics Data"); }, radio(IDC_MAGVERTGRAD),
         radio(IDC_MAGTOTAL)},
        {"a type of both kinds", 1, [](model::ProfileLine& p) { p.DTYPE.assign("Gravity/Mag Data"); },
         radio(IDC_GRAVMICROGALS), radio(IDC_GRAVMILLIGALS)},
        {"a density code beyond the buttons", 1, [](model::ProfileLine& p) { p.IDENUN = 3; },
         radio(IDC_DENSKGM3), radio(IDC_DENSGCC)},
        {"a susceptibility code beyond the buttons", 2, [](model::ProfileLine& p) { p.ISUSUN = 5; },
         radio(IDC_SUSCSI), radio(IDC_SUSCCGS)},
        {"an X unit of blanks", 1, [](model::ProfileLine& p) { p.XUNIT.assign(""); },
         unitList(win::VK_DOWN), unitList(win::VK_UP)},
        {"a density code of 0", 1, [](model::ProfileLine& p) { p.IDENUN = 0; },
         radio(IDC_DENSKGM3), radio(IDC_DENSGCC)},
        {"a susceptibility code of 0", 2, [](model::ProfileLine& p) { p.ISUSUN = 0; },
         radio(IDC_SUSCMICROCGS), radio(IDC_SUSCCGS)},
        {"an X unit of zero bytes", 1,
         [](model::ProfileLine& p) { std::fill_n(p.XUNIT.data(), 8, '\0'); },
         unitList(win::VK_DOWN), unitList(win::VK_UP)},
        {"a sensor mode of 0", 2, [](model::ProfileLine& p) { p.IELEV = 0; },
         radio(IDC_ELEVMEASURED), radio(IDC_ELEVSURFACE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeModelDatabase();
        resetAll();
        auto before = std::make_shared<model::ProfileLine>();
        auto played = std::make_shared<int>(0);
        Script s;
        if (c.profile == 2)
            s.check([] {
                shellSession().MapHitProfile = 2;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
        s.check([&c, before] {
            ASSERT_EQ(currentProfile(), c.profile);
            c.set(workingProfile());
            saveAsItStands();
            *before = workingProfile();
        });
        const std::function<void(Script&)> nothing = [](Script&) {};
        for (const auto* step : {&nothing, &c.away, &c.back}) {
            const bool saved = step != &c.away;
            chooseProfileMenu(s, "Edit", "Data Parameters");
            s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
            (*step)(s);
            clickField(s, kTitle, win::IDOK);
            s.check([saved, before, played] {
                ASSERT_FALSE(dialogTitled(kTitle));
                EXPECT_EQ(workingProfileChanged(), !saved);
                EXPECT_EQ(workingProfile() == *before, saved);
                ++*played;
            });
        }
        exitAskingNothing(s);
        EXPECT_EQ(*played, 3);
    }
}

// The middle of the data graph, where the read-out shows a value in the
// unit of the profile's readings.
win::robot::Target dataGraphMiddle() {
    return [] {
        const util::AxisRecord& a = workingProfile().AXES[0];
        return screenOfInches(profileClient(),
                              a.originX + 0.5f * static_cast<float>(a.divCountX) * a.divLengthX,
                              a.originY + 0.5f * static_cast<float>(a.divCountY) * a.divLengthY);
    };
}

// The unit the read-out over the data graph ends in.
std::string unitReadOut() {
    std::string t = statusText(profileWindow(), 2);
    t.erase(t.find_last_not_of(' ') + 1);
    return t.substr(t.find_last_of(' ') + 1);
}

// Every gradient is told per metre where the user reads its unit: one chosen
// in the dialogs, and one a file holds with the unit older files gave it
// (which stays readable). What the profile stores fits its four characters.
TEST_F(ProgramTest, EveryGradientIsToldPerMetre) {
    struct Case {
        const char* what;
        int profile;
        std::function<void(model::ProfileLine&)> set;
        int button;  // chosen in Data Parameters; 0 for none
        std::string shown, stored;
    };
    const auto asSaved = [](model::ProfileLine&) {};
    const Case cases[] = {
        {"the gravity gradient chosen", 1, asSaved, IDC_GRAVGRADIENT, "mgal/m", "mgal"},
        {"the vertical gradient chosen", 2, asSaved, IDC_MAGVERTGRAD, "nT/m", "nT/m"},
        {"the gradient of a component chosen", 2, asSaved, IDC_MAGXGRAD, "nT/m", "nT/m"},
        {"a gradient of a component as older files hold it", 2,
         [](model::ProfileLine& p) {
             p.DTYPE.assign("Magnetics Z-V Grad");
             p.DUNIT[0].assign("nT");
         },
         0, "nT/m", "nT  "},
        {"the total field, no gradient", 2, asSaved, 0, "nT", "nT  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeModelDatabase();
        resetAll();
        auto played = std::make_shared<bool>(false);
        Script s;
        if (c.profile == 2)
            s.check([] {
                shellSession().MapHitProfile = 2;
                postCommand(mainWindow(), CMD_SELECTPROFILE);
            });
        s.check([&c] {
            ASSERT_EQ(currentProfile(), c.profile);
            c.set(workingProfile());
            saveAsItStands();
        });
        if (c.button != 0) {
            chooseProfileMenu(s, "Edit", "Data Parameters");
            s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
            clickField(s, kTitle, c.button);
            clickField(s, kTitle, win::IDOK);
        }
        s.moveTo(dataGraphMiddle());
        s.check([&c, played] {
            ASSERT_FALSE(dialogTitled(kTitle));
            EXPECT_EQ(unitReadOut(), c.shown) << statusText(profileWindow(), 2);
            EXPECT_EQ(workingProfile().DUNIT[0].view(), c.stored);
            *played = true;
        });
        if (c.button != 0) {
            exitWithoutSaving(s);
            EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        } else {
            exitAskingNothing(s);
        }
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
