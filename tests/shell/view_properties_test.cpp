// View > Properties of both windows and the map's own view dialog: axis
// pages, inches and centimetres kept in step, Apply, OK and Cancel.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "base/fortran_format.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/input_queue.h"
#include "shell/database_commands.h"
#include "shell/map_view_dialog.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "views/axis_pages.h"
#include "views/view_properties.h"
#include "views/view_state.h"

namespace shell::test {
namespace {

constexpr const char* kMapTitle = "View Properties - Map";
constexpr const char* kProfileTitle = "View Properties";

win::HWND page(int id) {
    return tk::dialogWindowOf(id);
}

win::HWND pageField(int pageId, int field) {
    return win::GetDlgItem(page(pageId), field);
}

std::string pageText(int pageId, int field) {
    return win::robot::windowText(pageField(pageId, field));
}

bool enabled(win::HWND h) {
    return win::robot::stateOf(h).enabled;
}

void typeIntoPage(Script& s, int pageId, int id, const std::string& text) {
    s.clickOn([=] { return pageField(pageId, id); });
    s.chord({win::VK_CONTROL, 'A'}).text(text);
}

float axisLengthY(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountY) * a.divLengthY;
}

TEST_F(ProgramTest, MapViewPropertiesKeepInchesAndCentimetresInStepAndApplyTheAxes) {
    writeModelDatabase();
    auto before = std::make_shared<util::AxisRecord>();
    Script s;
    chooseMenu(s, "View", "Properties");
    s.check([before] {
        win::HWND d = dialogTitled(kMapTitle);
        ASSERT_TRUE(d);
        ASSERT_TRUE(views::viewPropertiesState().ViewDialogOpen);
        *before = mainLoop().MapAxis;
        // Centimetres at start: the inch fields are disabled.
        EXPECT_EQ(win::robot::stateOf(field(kMapTitle, IDC_UNITSCM)).checked, 1);
        EXPECT_FALSE(enabled(field(kMapTitle, IDC_NAMESIZEINCH)));
        EXPECT_FALSE(enabled(pageField(IDD_NORTHINGPAGE, IDC_TITLEHEIGHTINCH)));
        EXPECT_EQ(pageText(IDD_NORTHINGPAGE, IDC_AXISTITLE), "Northing (m)");
        EXPECT_EQ(std::stoi(pageText(IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS)),
                  mainLoop().MapAxis.divCountY);
        EXPECT_TRUE(shootDialog(d, "176_view_properties_map_northing"));
    });
    clickField(s, kMapTitle, IDC_UNITSINCHES);
    s.check([] {
        EXPECT_TRUE(views::viewPropertiesState().ViewDialogInches);
        EXPECT_TRUE(enabled(field(kMapTitle, IDC_NAMESIZEINCH)));
        EXPECT_FALSE(enabled(field(kMapTitle, IDC_NAMESIZECM)));
        EXPECT_TRUE(enabled(pageField(IDD_NORTHINGPAGE, IDC_TITLEHEIGHTINCH)));
    });
    // One inch of title height is 2.54 cm beside it; one more division keeps
    // the axis as long as it was.
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTINCH, "1");
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "9");
    s.check([] {
        EXPECT_FLOAT_EQ(std::stof(pageText(IDD_NORTHINGPAGE, IDC_TITLEHEIGHTCM)), 2.54f);
        EXPECT_FLOAT_EQ(files::viewSettings().HIMAPV, 0.18f);  // not before Apply
    });
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 1); });
    s.check([] {
        ASSERT_TRUE(win::robot::stateOf(page(IDD_EASTINGPAGE)).visible);
        EXPECT_EQ(pageText(IDD_EASTINGPAGE, IDC_AXISTITLE), "Easting (m)");
        EXPECT_TRUE(shootDialog(dialogTitled(kMapTitle), "176_view_properties_map_easting"));
    });
    clickField(s, kMapTitle, IDC_APPLY);
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kMapTitle));
        const util::AxisRecord& a = mainLoop().MapAxis;
        EXPECT_EQ(a.divCountY, 9);
        EXPECT_NEAR(axisLengthY(a), axisLengthY(*before), 1e-4);
        EXPECT_FLOAT_EQ(files::viewSettings().HIMAPV, 1.0f);
    });
    // A height changed and then Cancel: the settings stay as applied.
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 0); });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTINCH, "2");
    clickField(s, kMapTitle, win::IDCANCEL);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kMapTitle));
        EXPECT_FALSE(views::viewPropertiesState().ViewDialogOpen);
        EXPECT_FLOAT_EQ(files::viewSettings().HIMAPV, 1.0f);
    });
    // The map's axes are the database's change.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, ProfileViewPropertiesGiveTheModelSectionTheDataGraphsDistanceAxis) {
    writeModelDatabase();
    auto before = std::make_shared<util::AxisRecord>();
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([before] {
        win::HWND d = dialogTitled(kProfileTitle);
        ASSERT_TRUE(d);
        *before = workingProfile().AXES[0];
        EXPECT_EQ(pageText(IDD_DATAPAGE, IDC_AXISTITLE), "Gravity Data (mgal)");
        EXPECT_TRUE(shootDialog(d, "193_view_properties_distance"));
    });
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    s.check([] {
        EXPECT_TRUE(win::robot::stateOf(page(IDD_DATAPAGE)).visible);
        EXPECT_TRUE(shootDialog(dialogTitled(kProfileTitle), "193_view_properties_data"));
    });
    typeIntoPage(s, IDD_DATAPAGE, IDC_MAJORDIVISIONS, "7");
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 2); });
    s.check([] {
        EXPECT_EQ(pageText(IDD_ELEVATIONPAGE, IDC_AXISTITLE), "Elevation (m)");
        EXPECT_TRUE(shootDialog(dialogTitled(kProfileTitle), "193_view_properties_elevation"));
    });
    typeIntoPage(s, IDD_ELEVATIONPAGE, IDC_AXISTITLE, "Depth below sea (m)");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.AXES[0].divCountY, 7);
        EXPECT_NEAR(axisLengthY(w.AXES[0]), axisLengthY(*before), 1e-4);
        EXPECT_EQ(w.AXES[4].divCountX, w.AXES[0].divCountX);
        EXPECT_EQ(w.AXES[4].startX, w.AXES[0].startX);
        EXPECT_EQ(files::viewSettings().AxisLabels(4), std::string_view("Depth below sea (m)"));
        EXPECT_TRUE(workingProfileChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A microgravity line is titled by its own type and unit, not by the
// table's gravity title: the Data page shows the title the graph draws and
// does not offer to edit it. It offered the table's "Gravity Data (mgal)",
// and a title typed there changed every gravity line's graph but not this
// one's.
TEST_F(ProgramTest, ProfileViewPropertiesShowTheDataTitleTheGraphDraws) {
    writeModelDatabase();
    Script s;
    s.check([] {
        model::ProfileLine& w = workingProfile();
        w.DTYPE.assign("Microgravity Data");
        w.DUNIT[0].assign("ugal");
        refreshProfileWindow();
    });
    chooseProfileMenu(s, "View", "Properties");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        EXPECT_EQ(pageText(IDD_DATAPAGE, IDC_AXISTITLE), "Microgravity Data (ugal)");
        EXPECT_FALSE(enabled(pageField(IDD_DATAPAGE, IDC_AXISTITLE)));
    });
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    typeIntoPage(s, IDD_DATAPAGE, IDC_MAJORDIVISIONS, "7");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        EXPECT_EQ(workingProfile().AXES[0].divCountY, 7);
        EXPECT_EQ(files::viewSettings().AxisLabels(22), std::string_view("Gravity Data (mgal)"));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The dialog's pages edit the first component's axes; the distance axis
// set there is the second component's too, so that its values stand over
// their stations.
TEST_F(ProgramTest, ProfileViewPropertiesMoveBothComponentsAlongTheDistanceAxis) {
    writeTwoComponentRidge();
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        ASSERT_EQ(workingProfile().NDGRAF, 2);
        EXPECT_EQ(pageText(IDD_DATAPAGE, IDC_AXISTITLE), "Gravity Data (mgal)");
    });
    typeIntoPage(s, IDD_DISTANCEPAGE, IDC_AXISSTART, "1000");
    typeIntoPage(s, IDD_DISTANCEPAGE, IDC_AXISSTEP, "500");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        const util::AxisRecord &first = workingProfile().AXES[0], &second = workingProfile().AXES[1];
        EXPECT_EQ(first.startX, 1000.0f);
        EXPECT_EQ(second.startX, first.startX);
        EXPECT_EQ(second.stepX, first.stepX);
        EXPECT_EQ(second.divLengthX, first.divLengthX);
        saveShot(profileFrame(), "second_component_distance_axis_set.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Titles typed in the user's own words over a profile in kilometres name
// kilometres, as the window draws them and in the drawing exported.
TEST_F(ProgramTest, TitlesTypedInViewPropertiesNameTheProfilesKilometres) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4.0f, {box(1.0f, -0.8f, 1.6f, -0.2f)});
                      p.XUNIT.assign("KM");
                      p.ZUNIT.assign("KM");
                  }});
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([] { ASSERT_TRUE(dialogTitled(kProfileTitle)); });
    typeIntoPage(s, IDD_DISTANCEPAGE, IDC_AXISTITLE, "Distance along line (metres)");
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 2); });
    typeIntoPage(s, IDD_ELEVATIONPAGE, IDC_AXISTITLE, "Height [m]");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        EXPECT_EQ(files::viewSettings().AxisLabels(5), std::string_view("Distance along line (metres)"));
        EXPECT_EQ(files::viewSettings().AxisLabels(4), std::string_view("Height [m]"));
        // The distance title the window drew last.
        EXPECT_EQ(views::viewState().DistanceTitle,
                  std::string_view("Distance along line (kilometres)"));
        saveShot(profileFrame(), "shell_titles_in_kilometres.png");
    });
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", "km.svg");
    // Titles are settings, kept without a question.
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::string texts = textOf(readFile(dir_ / "km.svg"));
    EXPECT_NE(texts.find("Distancealongline(kilometres)"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Height[KM]"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("(metres)"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("[m]"), std::string::npos) << texts;
}

// The map's titles typed in its View Properties name kilometres once the
// map of lines tens of kilometres long is drawn in kilometres.
TEST_F(ProgramTest, TitlesTypedInTheMapsViewPropertiesNameTheMapsKilometres) {
    writeProfiles("SITE", {[](model::ProfileLine& p) { makeProfile(p, "South Line", 41, 40000.0f, {}); },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 40000.0f, {});
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) += 30000.0f;
                           }});
    Script s;
    chooseMenu(s, "View", "Properties");
    s.check([] { ASSERT_TRUE(dialogTitled(kMapTitle)); });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_AXISTITLE, "Northing (metres)");
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 1); });
    typeIntoPage(s, IDD_EASTINGPAGE, IDC_AXISTITLE, "Easting [m]");
    clickField(s, kMapTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kMapTitle));
        EXPECT_EQ(files::viewSettings().AxisLabels(6), std::string_view("Easting [m]"));
        const util::AxisRecord& a = mainLoop().MapAxis;
        EXPECT_TRUE(a.stepX >= 1000.0f || a.stepY >= 1000.0f) << "the map is drawn in kilometres";
    });
    exportFrom(s, mainWindow, "SVG Graphics File", "SVG graphics file", "map.svg");
    // Titles are settings, kept without a question.
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::string texts = textOf(readFile(dir_ / "map.svg"));
    EXPECT_NE(texts.find("Northing(kilometres)"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Easting[km]"), std::string::npos) << texts;
}

TEST_F(ProgramTest, MapViewDialogTakesTitlesAtOnceAndCancelGivesBackTheAxesOfTheLastApply) {
    writeModelDatabase();
    auto applied = std::make_shared<util::AxisRecord>();
    auto status = std::make_shared<int>(1);
    Script s;
    // A right click on the map away from its lines opens it; here the
    // routine is called as that click does.
    s.check([status] { VIEWDLGMAP(database(), mainLoop().MapAxis, *status); });
    s.check([] {
        ASSERT_TRUE(dialogTitled(kMapTitle));
        EXPECT_FALSE(enabled(field(kMapTitle, IDC_APPLY)));
    });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_AXISTITLE, "Grid North (m)");
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "6");
    s.check([] {
        EXPECT_EQ(files::viewSettings().AxisLabels(7), std::string_view("Grid North (m)"));
        EXPECT_TRUE(enabled(field(kMapTitle, IDC_APPLY)));
    });
    clickField(s, kMapTitle, IDC_APPLY);
    s.check([applied] {
        EXPECT_EQ(mainLoop().MapAxis.divCountY, 6);
        EXPECT_FALSE(enabled(field(kMapTitle, IDC_APPLY)));
        *applied = mainLoop().MapAxis;
    });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "3");
    clickField(s, kMapTitle, win::IDCANCEL);
    s.check([applied, status] {
        EXPECT_EQ(*status, -1);
        EXPECT_FALSE(dialogTitled(kMapTitle));
        EXPECT_TRUE(mainLoop().MapAxis == *applied);
        EXPECT_EQ(files::viewSettings().AxisLabels(7), std::string_view("Grid North (m)"));
    });
    // The map's axes are the database's change.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, ARightClickOnTheMapAwayFromTheLinesOpensTheMapViewDialog) {
    writeModelDatabase();
    Script s;
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kMapTitle));
        EXPECT_EQ(shellSession().MapHitProfile, 0);
        // Its own loop: the semi-modeless View Properties are not open.
        EXPECT_FALSE(views::viewPropertiesState().ViewDialogOpen);
    });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "6");
    clickField(s, kMapTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kMapTitle));
        EXPECT_EQ(mainLoop().MapAxis.divCountY, 6);
    });
    // The map's axes are the database's change.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The map's own view dialog (a right click on the map away from its lines)
// opens with Apply grey; a start, step or count of divisions typed and left
// enables it, as a title or a length does. It leaves the dialog as it found
// it, however closed: View > Properties of the main window, which shows the
// same dialog, offers Apply afterwards, and the right click's way opens
// with Apply grey again.
TEST_F(ProgramTest, EveryChangeInTheMapsOwnViewDialogEnablesApplyAndItLeavesApplyAsFound) {
    struct Case {
        int field;
        const char* typed;
        int next;    // the field of the page clicked next, which leaves it
        int button;  // Apply is followed by Cancel
    };
    const Case cases[] = {
        {IDC_AXISSTART, "5000", IDC_AXISSTEP, win::IDCANCEL},
        {IDC_AXISSTEP, "250", IDC_MAJORDIVISIONS, win::IDOK},
        {IDC_MAJORDIVISIONS, "6", IDC_MINORDIVISIONS, IDC_APPLY},
        {IDC_MINORDIVISIONS, "3", IDC_AXISSTART, win::IDCANCEL},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.field) + " " + c.typed;
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << name;
            EXPECT_FALSE(enabled(field(kMapTitle, IDC_APPLY))) << name << ": at opening";
        });
        s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 0); });
        typeIntoPage(s, IDD_NORTHINGPAGE, c.field, c.typed);
        s.clickOn([=] { return pageField(IDD_NORTHINGPAGE, c.next); });
        s.check([=] { EXPECT_TRUE(enabled(field(kMapTitle, IDC_APPLY))) << name << ": typed"; });
        clickField(s, kMapTitle, c.button);
        if (c.button == IDC_APPLY) {
            s.check([=] {
                EXPECT_FALSE(enabled(field(kMapTitle, IDC_APPLY))) << name << ": applied";
            });
            clickField(s, kMapTitle, win::IDCANCEL);
        }
        chooseMenu(s, "View", "Properties");
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << name;
            ASSERT_TRUE(views::viewPropertiesState().ViewDialogOpen) << name;
            EXPECT_TRUE(enabled(field(kMapTitle, IDC_APPLY))) << name << ": by the menu";
            ++*played;
        });
        clickField(s, kMapTitle, win::IDCANCEL);
    }
    // The map's axes are the database's change.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

// What the view dialogs change when they take their numbers: the settings
// they write and the axes of both windows.
struct ViewLook {
    float nameSize, heights[12];
    int lineWidth;
    files::AxisLabelTable titles;
    util::AxisRecord mapAxis;
    model::ProfileLine profile;
    bool operator==(const ViewLook&) const = default;
};

ViewLook viewLook() {
    const files::ViewSettings& v = files::viewSettings();
    return {v.HICNAME,
            {v.HIMAPH, v.HIMAPV, v.OFFMAPH, v.OFFMAPV, v.HIMODV, v.OFFMODV, v.HIMODH, v.OFFMODH,
             v.HIDATH, v.HIDATV, v.OFFDATH, v.OFFDATV},
            v.LineWidth,
            v.AxisLabels,
            mainLoop().MapAxis,
            workingProfile()};
}

// A whole-number field holding a number no integer holds is refused with the
// field's message, whatever range the dialog gives the field (these dialogs'
// own ranges keep such a number out of a field; a field without one does
// not): the line width and the divisions of the profile's View Properties,
// the line width of the map's own dialog. The dialog stays with the focus in
// the field for the user to correct, and Cancel leaves everything as it was.
void putBeyondRange(int dialog, int id, float value) {
    tk::DlgSelect(dialog);
    tk::DlgRangeInteger(id);
    tk::DlgPutReal(id, value);
}

void expectRefusedLineWidth(const std::string& title, const std::string& shown) {
    win::HWND d = dialogTitled(title);
    ASSERT_TRUE(d) << title;
    EXPECT_EQ(lastMessage(), "Please enter a valid number instead of \"" + shown + "\"");
    EXPECT_EQ(win::GetActiveWindow(), d) << title;
    EXPECT_EQ(win::GetFocus(), field(title, IDC_LINEWIDTH)) << title;
    EXPECT_EQ(win::robot::windowText(field(title, IDC_LINEWIDTH)), shown);
}

TEST_F(ProgramTest, AWholeNumberFieldBeyondAnIntegerKeepsTheValue) {
    writeModelDatabase();
    auto before = std::make_shared<ViewLook>();
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        *before = viewLook();
        EXPECT_EQ(files::viewSettings().LineWidth, 2);
        putBeyondRange(IDD_PROFILEPROPERTIES, IDC_LINEWIDTH, 3.0E9f);
        putBeyondRange(IDD_DATAPAGE, IDC_MAJORDIVISIONS, 2.1474836E9f);
        putBeyondRange(IDD_DATAPAGE, IDC_MINORDIVISIONS, 3.4E38f);
    });
    clickField(s, kProfileTitle, win::IDOK);
    closeMessage(s, "");
    s.check([before] {
        expectRefusedLineWidth(kProfileTitle, "0.30000E+10");
        EXPECT_TRUE(views::viewPropertiesState().ViewDialogOpen);
        EXPECT_TRUE(viewLook() == *before);
        EXPECT_TRUE(shootDialog(dialogTitled(kProfileTitle), "view_properties_refused_width"));
    });
    clickField(s, kProfileTitle, win::IDCANCEL);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        EXPECT_FALSE(views::viewPropertiesState().ViewDialogOpen);
        EXPECT_TRUE(viewLook() == *before);
    });
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kMapTitle));
        win::testing::resetMessageBoxes();
        putBeyondRange(IDD_MAPPROPERTIES, IDC_LINEWIDTH, 5.0E9f);
    });
    clickField(s, kMapTitle, win::IDOK);
    closeMessage(s, "");
    s.check([before] {
        expectRefusedLineWidth(kMapTitle, "0.50000E+10");
        EXPECT_TRUE(viewLook() == *before);
    });
    clickField(s, kMapTitle, win::IDCANCEL);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kMapTitle));
        EXPECT_TRUE(viewLook() == *before);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A number typed into a view dialog that the dialog cannot take. OK pressed
// as a user does tells the user, and the dialog stays up and active with the
// typing in the refused field and the focus in it, to be corrected or
// cancelled. Cancel, at once or after the refusal, closes it with nothing
// changed: the typing is no number the dialog takes, also where a field is
// in force as it changes.
enum class Press { Ok, Enter, TabThenOk, OtherPageThenOk, Cancel };

struct Typo {
    std::string title;
    std::function<void(Script&)> open;
    int page;  // 0: a field of the dialog itself
    int field;
    std::string typed;
    Press press;
    bool semiModeless;  // open under the main loop's check, not a loop of its own
    // Told by the program's own message; a number beyond the field's range
    // (or a ranged field emptied) is held back by the field itself, which
    // says what it takes in a box of its own.
    bool said = true;
};

std::vector<Typo> typos() {
    const auto profileMenu = [](Script& s) { chooseProfileMenu(s, "View", "Properties"); };
    const auto mainMenu = [](Script& s) { chooseMenu(s, "View", "Properties"); };
    const auto mapClick = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    return {
        {kProfileTitle, profileMenu, 0, IDC_NAMESIZECM, "1.2.3", Press::Ok, true},
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_AXISSTEP, "1E39", Press::Enter, true},
        {kProfileTitle, profileMenu, 0, IDC_NAMESIZECM, "2..5", Press::TabThenOk, true},
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_AXISSTART, "1E39",
         Press::OtherPageThenOk, true},
        {kMapTitle, mainMenu, 0, IDC_NAMESIZECM, "1.2.3", Press::Ok, true},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTCM, "1..5", Press::Enter, false},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_AXISSTEP, "5..", Press::OtherPageThenOk, false},
        {kProfileTitle, profileMenu, 0, IDC_NAMESIZECM, "1.2.3", Press::Cancel, true},
        {kMapTitle, mainMenu, 0, IDC_NAMESIZECM, "-", Press::Cancel, true},
        {kMapTitle, mapClick, 0, IDC_NAMESIZECM, "1E39", Press::Cancel, false},
        // Lengths beyond what the settings keep (a title up to 8 inches
        // high and 10 inches off), which the next start would not restore.
        {kMapTitle, mainMenu, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTCM, "30", Press::Ok, true, false},
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_TITLEOFFSETCM, "-30", Press::Enter,
         true, false},
        {kProfileTitle, profileMenu, 0, IDC_NAMESIZECM, "21", Press::Ok, true, false},
        {kMapTitle, mapClick, 0, IDC_NAMESIZECM, "25", Press::Ok, false, false},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_TITLEOFFSETCM, "26", Press::Enter, false,
         false},
        // A number shown and taken away (typed "" is Delete over it): not
        // kept unseen under the empty field. A field with a range (the
        // lengths, the divisions) holds the click back itself and says so.
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_AXISSTEP, "", Press::Ok, true},
        {kMapTitle, mainMenu, IDD_NORTHINGPAGE, IDC_AXISSTART, "", Press::OtherPageThenOk, true},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_AXISSTEP, "", Press::Enter, false},
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_MAJORDIVISIONS, "", Press::Enter, true,
         false},
        {kProfileTitle, profileMenu, 0, IDC_NAMESIZECM, "", Press::Ok, true, false},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTCM, "", Press::Enter, false, false},
    };
}

win::HWND typoField(const Typo& c) {
    return c.page ? pageField(c.page, c.field) : field(c.title, c.field);
}

// OK pressed as the case says; the page of a page's field is the first
// shown, and the other page is the second.
void pressOk(Script& s, const Typo& c) {
    if (c.press == Press::TabThenOk) {
        // Tab out of the refusing field says why by itself, once, and the
        // field keeps the focus; OK then says it again.
        s.answerMessageBox(win::IDOK);
        s.key(win::VK_TAB);
        s.check([c] {
            EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(lastMessage(), "Please enter a valid number instead of \"" + c.typed + "\"");
            EXPECT_EQ(win::GetFocus(), typoField(c)) << c.typed;
            win::testing::resetMessageBoxes();
        });
    }
    if (!c.said) s.answerMessageBox(win::IDOK);
    if (c.press == Press::OtherPageThenOk) {
        // Typing that gives no number keeps its page in sight: the other
        // page's tab says why, once, and OK then says it again. A field
        // emptied lets its page go, and OK brings it back.
        const bool kept = !c.typed.empty();
        if (kept) s.answerMessageBox(win::IDOK);
        const int tabs = c.title == kProfileTitle ? IDC_PROFILETABS : IDC_MAPTABS;
        s.clickAt([=] { return tabOf(c.title, tabs, 1); });
        s.check([=] {
            EXPECT_EQ(win::IsWindowVisible(typoField(c)), kept) << c.typed;
            if (!kept) return;
            EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(lastMessage(), "Please enter a valid number instead of \"" + c.typed + "\"");
            EXPECT_EQ(win::GetFocus(), typoField(c)) << c.typed;
            win::testing::resetMessageBoxes();
        });
    }
    if (c.press == Press::Enter)
        s.key(win::VK_RETURN);
    else
        clickField(s, c.title, win::IDOK);
    if (c.said) closeMessage(s, "");
}

// A decimal pasted into a whole-number field is taken as the field takes it
// when left (toward zero), whether OK comes by Enter in the field or by a
// click: never the old number kept without a word.
TEST_F(ProgramTest, ADecimalPastedIntoTheLineWidthIsTakenAsTheFieldTakesIt) {
    writeModelDatabase();
    Script s;
    for (const bool enter : {true, false}) {
        chooseProfileMenu(s, "View", "Properties");
        s.check([] {
            ASSERT_TRUE(dialogTitled(kProfileTitle));
            EXPECT_EQ(files::viewSettings().LineWidth, 2);
            win::HWND width = field(kProfileTitle, IDC_LINEWIDTH);
            win::SetFocus(width);
            win::SetWindowTextA(width, "3.5");  // as pasted: the field takes no typed point
        });
        if (enter)
            s.key(win::VK_RETURN);
        else
            clickField(s, kProfileTitle, win::IDOK);
        s.check([enter] {
            EXPECT_FALSE(dialogTitled(kProfileTitle)) << enter;
            EXPECT_EQ(files::viewSettings().LineWidth, 3) << enter;
            files::viewSettings().LineWidth = 2;
        });
    }
    // The line width is a setting, not the profile's: nothing to save.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, AViewDialogRefusesATypoOnOkAndCancelDropsIt) {
    writeModelDatabase();
    auto before = std::make_shared<ViewLook>();
    auto driven = std::make_shared<int>(0);
    Script s;
    int n = 0;
    for (const Typo& c : typos()) {
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            *before = viewLook();
            win::testing::resetMessageBoxes();
        });
        s.clickOn([=] { return typoField(c); });
        s.chord({win::VK_CONTROL, 'A'});
        if (c.typed.empty())
            s.key(win::VK_DELETE);
        else
            s.text(c.typed);
        if (c.press != Press::Cancel) {
            pressOk(s, c);
            const std::string shot = "view_properties_refused_ok_" + std::to_string(++n);
            s.check([=] {
                win::HWND d = dialogTitled(c.title);
                ASSERT_TRUE(d) << c.typed;
                const std::string instead =
                    c.typed.empty() ? std::string() : " instead of \"" + c.typed + "\"";
                if (c.said)
                    EXPECT_EQ(lastMessage(), "Please enter a valid number" + instead)
                        << c.title << " field " << c.field << " " << c.typed;
                else
                    EXPECT_TRUE(lastMessage().starts_with("Please enter a number from ") &&
                                lastMessage().ends_with(instead.empty() ? std::string()
                                                                        : instead))
                        << c.title << " field " << c.field << " " << lastMessage();
                EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << c.typed;
                EXPECT_EQ(win::GetActiveWindow(), d) << c.typed;
                EXPECT_TRUE(win::IsWindowVisible(typoField(c))) << c.typed;
                EXPECT_EQ(win::GetFocus(), typoField(c)) << c.typed;
                EXPECT_EQ(win::robot::windowText(typoField(c)), c.typed);
                EXPECT_EQ(views::viewPropertiesState().ViewDialogOpen, c.semiModeless) << c.typed;
                EXPECT_TRUE(viewLook() == *before) << c.typed;
                EXPECT_TRUE(shootDialog(d, shot));
            });
        }
        clickField(s, c.title, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title)) << c.typed;
            EXPECT_FALSE(views::viewPropertiesState().ViewDialogOpen) << c.typed;
            EXPECT_TRUE(viewLook() == *before) << c.title << " " << c.typed;
            ++*driven;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, static_cast<int>(typos().size()));
}

// An increment of 0 would lay every division on one value: the graph and
// every click on it would collapse to the start. Refused with a word in both
// view dialogs, the dialog kept; a real increment typed after it is taken.
TEST_F(ProgramTest, AViewDialogRefusesAZeroIncrementAndTakesTheNextOne) {
    writeModelDatabase();
    auto driven = std::make_shared<int>(0);
    Script s;
    const std::vector<Typo> cases = {
        {kProfileTitle, [](Script& t) { chooseProfileMenu(t, "View", "Properties"); },
         IDD_DISTANCEPAGE, IDC_AXISSTEP, "0", Press::Ok, true},
        {kMapTitle,
         [](Script& t) {
             t.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
         },
         IDD_NORTHINGPAGE, IDC_AXISSTEP, "-0.0", Press::Enter, false},
    };
    const auto step = [](const Typo& c) {
        return c.title == kMapTitle ? mainLoop().MapAxis.stepY : workingProfile().AXES[0].stepX;
    };
    for (const Typo& c : cases) {
        auto before = std::make_shared<float>();
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title));
            *before = step(c);
            win::testing::resetMessageBoxes();
        });
        s.clickOn([=] { return typoField(c); });
        s.chord({win::VK_CONTROL, 'A'}).text(c.typed);
        pressOk(s, c);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.typed;
            EXPECT_EQ(lastMessage(), "Please enter an increment other than 0");
            EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(win::GetFocus(), typoField(c));
            EXPECT_EQ(step(c), *before);
        });
        s.chord({win::VK_CONTROL, 'A'}).text("250");
        if (c.press == Press::Enter)
            s.key(win::VK_RETURN);
        else
            clickField(s, c.title, win::IDOK);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title));
            EXPECT_FLOAT_EQ(step(c), 250.0f);
            ++*driven;
        });
    }
    exitKeepingNothing(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, 2);
}

// The page routines by their own names: a linear page filled from one half
// of a record and read back into the other in centimetres, a log page read
// as its first decade, and the unit switches of a page and of a dialog.
TEST_F(ProgramTest, AxisPageRoutinesFillAndReadAPageInEitherUnit) {
    writeModelDatabase();
    Script s;
    s.check([] {
        constexpr int kPage = 3000 + IDD_DISTANCEPAGE;
        tk::DlgLoad(IDD_DISTANCEPAGE, kPage);
        util::AxisRecord a;
        a.startX = 100.0f;
        a.stepX = 250.0f;
        a.divCountX = 4;
        a.firstDecadeX = 5;
        const views::AxisTitle title("Distance (m)");
        views::PUTLINAXISX(kPage, a, title, 0.2f, 0.1f);
        EXPECT_FLOAT_EQ(std::stof(pageText(kPage, IDC_AXISSTEP)), 250.0f);
        EXPECT_NEAR(std::stof(pageText(kPage, IDC_TITLEHEIGHTCM)), 0.508f, 1e-4);
        EXPECT_EQ(pageText(kPage, IDC_AXISTITLE), "Distance (m)");
        tk::DlgPutReal(IDC_TITLEHEIGHTCM, 1.27f);
        util::AxisRecord b;
        views::AxisTitle back;
        float height = 0.0f, offset = 0.0f;
        views::GETLINAXISY(kPage, b, back, height, offset, false);
        EXPECT_FLOAT_EQ(b.startY, 100.0f);
        EXPECT_FLOAT_EQ(b.stepY, 250.0f);
        EXPECT_EQ(b.divCountY, 4);
        EXPECT_EQ(b.firstDecadeY, 5);
        EXPECT_EQ(b.divCountX, 0);  // the other half is left alone
        EXPECT_EQ(back, "Distance (m)");
        EXPECT_NEAR(height, 0.5f, 1e-5);
        EXPECT_NEAR(offset, 0.1f, 1e-5);
        EXPECT_NEAR(std::stof(pageText(kPage, IDC_TITLEHEIGHTINCH)), 0.5f, 1e-4);

        a.logY = true;
        a.firstDecadeY = 2;
        views::PUTLOGAXISY(kPage, a, title, 0.2f, 0.1f);
        EXPECT_FLOAT_EQ(std::stof(pageText(kPage, IDC_AXISSTART)), 100.0f);
        tk::DlgPutReal(IDC_AXISSTART, 1000.0f);
        views::GETLOGAXISY(kPage, b, back, height, offset, true);
        EXPECT_EQ(b.firstDecadeY, 3);

        for (const bool inches : {true, false}) {
            views::INCHORCMAX(kPage, inches);
            EXPECT_EQ(enabled(pageField(kPage, IDC_TITLEHEIGHTINCH)), inches);
            EXPECT_EQ(enabled(pageField(kPage, IDC_TITLEOFFSETINCH)), inches);
            EXPECT_EQ(enabled(pageField(kPage, IDC_TITLEHEIGHTCM)), !inches);
            EXPECT_EQ(enabled(pageField(kPage, IDC_TITLEOFFSETCM)), !inches);
        }
        tk::DlgSelect(kPage);
        tk::DlgUnload();

        constexpr int kDialog = 3000 + IDD_PROFILEPROPERTIES;
        tk::DlgLoad(IDD_PROFILEPROPERTIES, kDialog);
        for (const bool inches : {true, false}) {
            views::INCHORCM(kDialog, inches);
            EXPECT_EQ(enabled(pageField(kDialog, IDC_NAMESIZEINCH)), inches);
            EXPECT_EQ(enabled(pageField(kDialog, IDC_NAMESIZECM)), !inches);
            EXPECT_EQ(win::robot::stateOf(pageField(kDialog, IDC_UNITSINCHES)).checked,
                      inches ? 1 : 0);
            EXPECT_EQ(win::robot::stateOf(pageField(kDialog, IDC_UNITSCM)).checked, inches ? 0 : 1);
        }
        tk::DlgSelect(kDialog);
        tk::DlgUnload();
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The value axis's numbers as an exported drawing holds them: the value at
// each division, to the decimals a fine step needs, with or without minor
// divisions (0 in View Properties once made them START x STEP^i).
TEST_F(ProgramTest, AxisNumbersAreTheValuesAtTheirDivisions) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Absolute Line", 41, 4000.0f, {});
                      for (int k = 1; k <= p.NSTA; ++k)
                          p.DAT(k, 1) = 980.0f + 0.1f * p.DAT(k, 1);  // 980.0 to 980.2
                      views::DATARESCALEPL(p);
                  }});
    Script s;
    s.check([] { EXPECT_FLOAT_EQ(workingProfile().AXES[0].stepY, 0.05f); });
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", "fine.svg");
    chooseProfileMenu(s, "View", "Properties");
    s.check([] { ASSERT_TRUE(dialogTitled(kProfileTitle)); });
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    typeIntoPage(s, IDD_DATAPAGE, IDC_MINORDIVISIONS, "0");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kProfileTitle));
        EXPECT_EQ(workingProfile().AXES[0].firstDecadeY, 0);
    });
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", "nominor.svg");
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    for (const char* name : {"fine.svg", "nominor.svg"}) {
        const std::string texts = textOf(readFile(dir_ / name));
        EXPECT_NE(texts.find("980980.05980.1980.15980.2"), std::string::npos) << name << ": " << texts;
    }
}

// The colour bar of a magnetic model of susceptibilities in SI (1E-5 and
// 3.5E-5) names each division with its value, as the drawing exported
// holds it, instead of "0" at every one.
TEST_F(ProgramTest, TheColourBarOfSmallSusceptibilitiesLabelsEachDivisionWithItsValue) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Magnetic Line", 41, 4000.0f, twoBodies());
                      p.DTYPE.assign("Magnetics Total Fld");
                      p.DUNIT[0].assign("nT");
                      p.FIELD = 50000.0f;
                      p.FINCL = 60.0f;
                      p.MODEL.DENS(1) = 1.0E-5f;
                      p.MODEL.DENS(2) = 3.5E-5f;
                      p.MODEL.DBKG = 0.0f;
                  }});
    Script s;
    s.check([] { ASSERT_TRUE(files::viewSettings().LCOLFILL); });
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", "small.svg");
    s.check([] { saveShot(profileFrame(), "colour_bar_small_susceptibilities.png"); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    const std::string texts = textOf(readFile(dir_ / "small.svg"));
    std::set<std::string> labels;
    const std::regex small("0\\.0000[1-9][0-9]*");
    for (auto m = std::sregex_iterator(texts.begin(), texts.end(), small);
         m != std::sregex_iterator(); ++m)
        labels.insert(m->str());
    // Every other division on paper, where the labels would otherwise touch.
    EXPECT_GE(labels.size(), 2u) << texts;
}

// A start or step wider than its field's format is shown whole, as wide as
// it needs, and read back as it was: the eastings of a grid whose numbers
// carry their zone on the map, absolute gravity in fine steps on the data
// axis. Apply and OK on the unchanged dialog take it without a word and
// change no axis.
struct WideAxis {
    std::string title;
    std::function<void(Script&)> open;
    int tabs, tabIndex, page;
    bool x;
    bool apply;  // the map's own dialog offers Apply only after a change
    std::function<util::AxisRecord&()> axis;
};

void writeZonedAbsoluteSurvey() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Zone Line", 21, 1000.0f, {});
                      for (int k = 1; k <= p.NSTA; ++k)
                          p.EAST(k) = 32499900.0f + p.STAT(k);
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                      p.AXES[0].startY = 980000.0f;
                      p.AXES[0].stepY = 0.005f;
                  }});
}

TEST_F(ProgramTest, AnAxisStartWiderThanItsFormatIsShownWholeAndTheUnchangedDialogIsTaken) {
    writeZonedAbsoluteSurvey();
    const auto map = [] { return std::ref(mainLoop().MapAxis); };
    const auto graph = [] { return std::ref(workingProfile().AXES[0]); };
    const std::vector<WideAxis> cases = {
        {kMapTitle, [](Script& s) { chooseMenu(s, "View", "Properties"); }, IDC_MAPTABS, 1,
         IDD_EASTINGPAGE, true, true, map},
        {kMapTitle,
         [](Script& s) {
             s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
         },
         IDC_MAPTABS, 1, IDD_EASTINGPAGE, true, false, map},
        {kProfileTitle, [](Script& s) { chooseProfileMenu(s, "View", "Properties"); },
         IDC_PROFILETABS, 1, IDD_DATAPAGE, false, true, graph},
    };
    auto before = std::make_shared<util::AxisRecord>();
    auto messages = std::make_shared<std::size_t>(0);
    auto taken = std::make_shared<int>(0);
    Script s;
    int n = 0;
    for (const WideAxis& c : cases) {
        c.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        s.clickAt([=] { return tabOf(c.title, c.tabs, c.tabIndex); });
        const std::string shot = "view_properties_wide_start_" + std::to_string(++n);
        s.check([=] {
            ASSERT_TRUE(win::robot::stateOf(page(c.page)).visible) << shot;
            *before = c.axis();
            *messages = win::testing::messageBoxes().size();
            const float start = c.x ? before->startX : before->startY;
            const float step = c.x ? before->stepX : before->stepY;
            EXPECT_GT(std::fabs(start), 1.0E5f) << shot;
            for (const auto& [id, value] : {std::pair{IDC_AXISSTART, start}, {IDC_AXISSTEP, step}}) {
                const std::string shown = pageText(c.page, id);
                EXPECT_EQ(shown.find('*'), std::string::npos) << shot << ": " << shown;
                EXPECT_EQ(static_cast<float>(std::strtod(shown.c_str(), nullptr)), value)
                    << shot << ": " << shown;
            }
            EXPECT_TRUE(shootDialog(dialogTitled(c.title), shot));
        });
        if (c.apply) clickField(s, c.title, IDC_APPLY);
        clickField(s, c.title, win::IDOK);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title)) << shot << ": " << lastMessage();
            EXPECT_EQ(win::testing::messageBoxes().size(), *messages) << lastMessage();
            const util::AxisRecord& a = c.axis();
            EXPECT_EQ(a.startX, before->startX) << shot;
            EXPECT_EQ(a.stepX, before->stepX) << shot;
            EXPECT_EQ(a.startY, before->startY) << shot;
            EXPECT_EQ(a.stepY, before->stepY) << shot;
            EXPECT_EQ(a.divCountX, before->divCountX) << shot;
            EXPECT_EQ(a.divCountY, before->divCountY) << shot;
            ++*taken;
        });
    }
    // Saved first: whether the unchanged axes count as a change is not asked here.
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*taken, static_cast<int>(cases.size()));
}

// A start typed wider than the format the field shows its axis in, left
// with Tab, stays the number typed: absolute gravity in steps of a few
// microgal. OK takes it without a word.
TEST_F(ProgramTest, AnAxisStartTypedWiderThanItsFormatIsTakenAsTyped) {
    writeZonedAbsoluteSurvey();
    const std::string typed = "979800.004";
    auto taken = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([] { ASSERT_TRUE(dialogTitled(kProfileTitle)); });
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    typeIntoPage(s, IDD_DATAPAGE, IDC_AXISSTART, typed);
    s.key(win::VK_TAB);
    s.check([=] {
        win::testing::resetMessageBoxes();
        const std::string shown = pageText(IDD_DATAPAGE, IDC_AXISSTART);
        EXPECT_EQ(shown.find('*'), std::string::npos) << shown;
        EXPECT_EQ(std::stof(shown), std::stof(typed)) << shown;
        EXPECT_TRUE(shootDialog(dialogTitled(kProfileTitle), "view_properties_typed_start"));
    });
    clickField(s, kProfileTitle, win::IDOK);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(kProfileTitle)) << lastMessage();
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        EXPECT_EQ(workingProfile().AXES[0].startY, std::stof(typed));
        *taken = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*taken);
}

// The program started without a database: the map is not yet divided and
// its axes hold no divisions. Its View Properties, from the right click or
// the menu, show none, whatever was typed there the last time it was open;
// OK with nothing changed (after Apply, or with a change taken back) leaves
// the axes as they were, and the database is not marked changed.
TEST_F(ProgramTest, AMapNotYetDividedKeepsItsAxesThroughItsViewPropertiesUnchanged) {
    struct Case {
        const char* what;
        void (*open)(Script&);
        bool apply;
        bool typedBack;
    };
    const auto rightClick = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const auto menu = [](Script& s) { chooseMenu(s, "View", "Properties"); };
    const std::vector<Case> cases = {
        {"right click, OK", rightClick, false, false},
        {"right click, Apply then OK", rightClick, true, false},
        {"menu, OK", menu, false, false},
        {"menu, typed and taken back, OK", menu, false, true},
    };
    auto before = std::make_shared<util::AxisRecord>();
    auto taken = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        const std::string what = c.what;
        // Divisions typed, then Cancel: nothing is taken.
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << what;
            *before = mainLoop().MapAxis;
            EXPECT_EQ(before->divCountY, 0) << what;
            EXPECT_FALSE(databaseChanged()) << what;
        });
        typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "3");
        clickField(s, kMapTitle, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kMapTitle)) << what;
            EXPECT_TRUE(mainLoop().MapAxis == *before) << what;
        });
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << what;
            EXPECT_EQ(pageText(IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS), "") << what;
            EXPECT_EQ(pageText(IDD_EASTINGPAGE, IDC_MAJORDIVISIONS), "") << what;
        });
        if (c.typedBack) {
            typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "3");
            s.chord({win::VK_CONTROL, 'A'}).key(win::VK_DELETE).key(win::VK_TAB);
        }
        if (c.apply) clickField(s, kMapTitle, IDC_APPLY);
        clickField(s, kMapTitle, win::IDOK);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kMapTitle)) << what << ": " << lastMessage();
            EXPECT_TRUE(mainLoop().MapAxis == *before)
                << what << ": divisions " << mainLoop().MapAxis.divCountX << ", "
                << mainLoop().MapAxis.divCountY;
            EXPECT_FALSE(databaseChanged()) << what;
            ++*taken;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm", std::move(s)), 0);
    EXPECT_EQ(*taken, static_cast<int>(cases.size()));
}

// A profile's data graph drawn without minor divisions (its record holds
// -1, which the minor divisions field refuses): the profile's View
// Properties show the field empty, not what was typed there before Cancel,
// and OK with nothing changed keeps the profile as it was.
TEST_F(ProgramTest, AGraphWithoutMinorDivisionsKeepsThemThroughItsViewPropertiesUnchanged) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Line A", 21, 1000.0f, {});
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                      p.AXES[0].firstDecadeY = -1;
                  }});
    auto before = std::make_shared<model::ProfileLine>();
    auto taken = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "View", "Properties");
    s.check([before] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        *before = workingProfile();
        EXPECT_EQ(before->AXES[0].firstDecadeY, -1);
        EXPECT_FALSE(workingProfileChanged());
    });
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    typeIntoPage(s, IDD_DATAPAGE, IDC_MINORDIVISIONS, "2");
    s.check([] {
        ASSERT_TRUE(win::robot::stateOf(page(IDD_DATAPAGE)).visible);
        EXPECT_EQ(pageText(IDD_DATAPAGE, IDC_MINORDIVISIONS), "2");
    });
    clickField(s, kProfileTitle, win::IDCANCEL);
    chooseProfileMenu(s, "View", "Properties");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        EXPECT_EQ(pageText(IDD_DATAPAGE, IDC_MINORDIVISIONS), "");
    });
    clickField(s, kProfileTitle, win::IDOK);
    s.check([before, taken] {
        EXPECT_FALSE(dialogTitled(kProfileTitle)) << lastMessage();
        EXPECT_EQ(workingProfile().AXES[0].firstDecadeY, -1);
        EXPECT_TRUE(workingProfile().AXES[0] == before->AXES[0]);
        EXPECT_TRUE(workingProfile().AXES[1] == before->AXES[1]);
        EXPECT_FALSE(workingProfileChanged());
        *taken = true;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*taken);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The map's View Properties are one dialog opened two ways (the View menu,
// a right click on the map) and the profile window's share their unit with
// them. Whatever way it was opened, Cancel leaves every setting it shows as
// it was, OK keeps what the dialog showed, and every way in then shows what
// is kept.
struct KeptCase {
    std::string name, title;
    std::function<void(Script&)> open;
    std::function<void(Script&)> change;
    int button;  // OK or Cancel
};

std::vector<KeptCase> keptCases() {
    const auto mainMenu = [](Script& s) { chooseMenu(s, "View", "Properties"); };
    const auto mapClick = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const auto profileMenu = [](Script& s) { chooseProfileMenu(s, "View", "Properties"); };
    const auto inches = [](const std::string& title) {
        return [title](Script& s) { clickField(s, title, IDC_UNITSINCHES); };
    };
    // A field typed and left, so that a field taken as it changes takes it
    // (each case a number of its own, so that none is what a case before left).
    const auto typed = [](const std::string& title, int id, const std::string& text) {
        return [=](Script& s) {
            typeInto(s, title, id, text);
            s.key(win::VK_TAB);
        };
    };
    const auto northTitle = [](Script& s) {
        typeIntoPage(s, IDD_NORTHINGPAGE, IDC_AXISTITLE, "Grid North (m)");
        s.key(win::VK_TAB);
    };
    return {
        {"units by a right click", kMapTitle, mapClick, inches(kMapTitle), win::IDCANCEL},
        {"units by the menu", kMapTitle, mainMenu, inches(kMapTitle), win::IDCANCEL},
        {"profile units", kProfileTitle, profileMenu, inches(kProfileTitle), win::IDCANCEL},
        {"name size by a right click", kMapTitle, mapClick, typed(kMapTitle, IDC_NAMESIZECM, "1.5"),
         win::IDCANCEL},
        {"name size by the menu", kMapTitle, mainMenu, typed(kMapTitle, IDC_NAMESIZECM, "1.6"),
         win::IDCANCEL},
        {"profile name size", kProfileTitle, profileMenu,
         typed(kProfileTitle, IDC_NAMESIZECM, "1.7"), win::IDCANCEL},
        {"line width by a right click", kMapTitle, mapClick, typed(kMapTitle, IDC_LINEWIDTH, "5"),
         win::IDCANCEL},
        {"title by a right click", kMapTitle, mapClick, northTitle, win::IDCANCEL},
        // Last, as what they keep stays for the cases after them.
        {"line width typed with a point", kMapTitle, mapClick,
         typed(kMapTitle, IDC_LINEWIDTH, "0.001"), win::IDOK},
        {"units kept by OK", kMapTitle, mapClick, inches(kMapTitle), win::IDOK},
    };
}

// The unit, the name size and the line width the dialog shows are the ones kept.
void expectShowsKept(const std::string& title, const std::string& name) {
    ASSERT_TRUE(dialogTitled(title)) << name;
    const files::ViewSettings& v = files::viewSettings();
    const bool inches = views::viewPropertiesState().ViewDialogInches;
    EXPECT_EQ(win::robot::stateOf(field(title, IDC_UNITSINCHES)).checked, inches ? 1 : 0) << name;
    EXPECT_EQ(win::robot::stateOf(field(title, IDC_UNITSCM)).checked, inches ? 0 : 1) << name;
    EXPECT_EQ(enabled(field(title, IDC_NAMESIZEINCH)), inches) << name;
    EXPECT_EQ(win::robot::windowText(field(title, IDC_LINEWIDTH)), std::to_string(v.LineWidth))
        << name;
    EXPECT_NEAR(std::stof(win::robot::windowText(field(title, IDC_NAMESIZECM))),
                v.HICNAME * views::kCentimetresPerInch, 1e-3)
        << name;
    if (title == kMapTitle) {
        EXPECT_EQ(pageText(IDD_NORTHINGPAGE, IDC_AXISTITLE), v.AxisLabels(7).trimmed()) << name;
    }
}

TEST_F(ProgramTest, EveryWayIntoAViewDialogShowsWhatItsOkKeptAndItsCancelLeft) {
    writeModelDatabase();
    auto before = std::make_shared<ViewLook>();
    auto inchesBefore = std::make_shared<bool>();
    auto widthAtOk = std::make_shared<std::string>();
    auto played = std::make_shared<int>(0);
    Script s;
    using Open = std::function<void(Script&)>;
    const Open mainMenu = [](Script& sc) { chooseMenu(sc, "View", "Properties"); };
    const Open mapClick = [](Script& sc) {
        sc.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const Open profileMenu = [](Script& sc) { chooseProfileMenu(sc, "View", "Properties"); };
    for (const KeptCase& c : keptCases()) {
        // The menu's dialog OK'd first in centimetres, as a user setting
        // the unit each case starts from.
        mainMenu(s);
        clickField(s, kMapTitle, IDC_UNITSCM);
        clickField(s, kMapTitle, win::IDOK);
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.name;
            *before = viewLook();
            *inchesBefore = views::viewPropertiesState().ViewDialogInches;
        });
        c.change(s);
        if (c.button == win::IDOK)
            s.check([=] { *widthAtOk = win::robot::windowText(field(c.title, IDC_LINEWIDTH)); });
        clickField(s, c.title, c.button);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(c.title)) << c.name;
            if (c.button == win::IDCANCEL) {
                EXPECT_TRUE(viewLook() == *before) << c.name;
                EXPECT_EQ(views::viewPropertiesState().ViewDialogInches, *inchesBefore) << c.name;
            } else {
                EXPECT_EQ(std::to_string(files::viewSettings().LineWidth), *widthAtOk) << c.name;
            }
        });
        for (const Open& open : {mainMenu, mapClick}) {
            open(s);
            s.check([=] { expectShowsKept(kMapTitle, c.name); });
            clickField(s, kMapTitle, win::IDCANCEL);
        }
        profileMenu(s);
        s.check([=] { expectShowsKept(kProfileTitle, c.name); });
        clickField(s, kProfileTitle, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kProfileTitle)) << c.name;
            ++*played;
        });
    }
    // Nothing of the database changed.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(keptCases().size()));
}

// While a View Properties dialog is up, every other way into one (the map's
// right click, the menus of both windows, the profile window's pop-up, a
// right click clicked before the menu's dialog came up) is refused: the
// dialog stays alone in front with what was typed in it, and its Cancel or
// OK is the only end of that typing.
TEST_F(ProgramTest, AnotherWayIntoAViewDialogWhileOneIsUpKeepsItsTyping) {
    struct Case {
        const char* name;
        const char* title;
        void (*open)(Script&);
        const char* width;  // typed into the line width, unlike every case before
        int button;
        bool menu;  // the menus' dialog (the right click's runs in a loop of its own)
    };
    const auto rightClickMap = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const std::vector<Case> cases = {
        {"map by the menu", kMapTitle, [](Script& s) { chooseMenu(s, "View", "Properties"); },
         "4", win::IDCANCEL, true},
        {"map by a right click", kMapTitle, rightClickMap, "5", win::IDOK, false},
        {"profile by its menu", kProfileTitle,
         [](Script& s) { chooseProfileMenu(s, "View", "Properties"); }, "6", win::IDCANCEL, true},
        // The item chosen and the map right-clicked before the program took
        // either: the click meets the dialog already up.
        {"map by the menu, a right click clicked ahead", kMapTitle,
         [](Script& s) {
             clickMenuTitle(s, [] { return mainWindow(); }, "View");
             s.check([] {
                 win::RECT r{};
                 ASSERT_TRUE(win::robot::openMenuItemRect("Properties", r));
                 constexpr int kLeft = 0, kRight = 1;
                 const std::pair<win::POINT, int> clicks[] = {
                     {win::robot::centreOf(r), kLeft}, {mapAwayFromLines(), kRight}};
                 for (const auto& [p, button] : clicks) {
                     win::injectMouseMove(p.x, p.y);
                     win::injectMouseButton(p.x, p.y, button, true);
                     win::injectMouseButton(p.x, p.y, button, false);
                 }
             });
         },
         "3", win::IDOK, true},
    };
    writeModelDatabase();
    auto before = std::make_shared<ViewLook>();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        const std::string name = c.name, title = c.title, width = c.width;
        const bool menu = c.menu;
        const std::string shot = "view_properties_another_way_in_" + std::string(c.width);
        c.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(title)) << name;
            *before = viewLook();
        });
        typeInto(s, title, IDC_LINEWIDTH, width);
        rightClickMap(s);
        clickMenuTitle(s, [] { return mainWindow(); }, "View");
        clickMenuTitle(s, [] { return profileFrame(); }, "View");
        s.moveTo([] { return win::robot::centreOf(profileClient()); })
            .clickAt([] { return win::robot::centreOf(profileClient()); },
                     win::robot::Button::Right);
        s.check([=] {
            int shown = 0;
            for (win::HWND h : win::robot::topLevelWindows())
                if (win::IsWindowVisible(h) && (win::robot::windowText(h) == kMapTitle ||
                                                win::robot::windowText(h) == kProfileTitle))
                    ++shown;
            EXPECT_EQ(shown, 1) << name;
            EXPECT_TRUE(win::robot::openPopupMenus().empty()) << name;
            EXPECT_EQ(win::GetActiveWindow(), dialogTitled(title)) << name;
            EXPECT_EQ(win::robot::windowText(field(title, IDC_LINEWIDTH)), width) << name;
            EXPECT_EQ(views::viewPropertiesState().ViewDialogOpen, menu) << name;
            EXPECT_TRUE(shootDialog(dialogTitled(title), shot));
        });
        clickField(s, title, c.button);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(title)) << name;
            if (c.button == win::IDCANCEL)
                EXPECT_TRUE(viewLook() == *before) << name;
            else
                EXPECT_EQ(std::to_string(files::viewSettings().LineWidth), width) << name;
            ++*played;
        });
    }
    // Nothing of the database changed.
    exitAskingNothing(s, "pelk-gm SITE.TQM");
    EXPECT_EQ(*played, static_cast<int>(cases.size()));
}

// Text copied from a field lies on the clipboard while the program runs and
// goes with the program when it ends.
TEST_F(ProgramTest, TextCopiedFromAFieldGoesWithTheProgram) {
    writeModelDatabase();
    Script s;
    chooseMenu(s, "View", "Properties");
    clickField(s, kMapTitle, IDC_NAMESIZECM);
    s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'C'});
    s.check([] {
        ASSERT_TRUE(dialogTitled(kMapTitle));
        std::string copied;
        EXPECT_TRUE(win::clipboardText(copied));
        EXPECT_FALSE(copied.empty());
        EXPECT_EQ(copied, win::robot::windowText(field(kMapTitle, IDC_NAMESIZECM)));
    });
    clickField(s, kMapTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kMapTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::CountClipboardFormats(), 0);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The view and colour dialogs of both windows: OK with nothing changed
// leaves the window's picture as it was, a change shows, and the change
// taken back brings the first picture again; each time the picture is the
// one a fresh redraw draws.
struct LookDialog {
    std::string name, title;
    std::function<void(Script&)> open;
    bool map;  // the dialog's window is the map, else the profile window
    std::function<void(Script&, bool back)> change;
};

std::vector<LookDialog> lookDialogs() {
    const auto lineWidth = [](const std::string& title) {
        return [title](Script& s, bool back) {
            typeInto(s, title, IDC_LINEWIDTH, back ? "2" : "4");
        };
    };
    // A colour the window draws with: the next one in its list, then back.
    const auto colour = [](int list) {
        return [list](Script& s, bool back) {
            clickField(s, "Plot Colors", list);
            s.key(back ? win::VK_UP : win::VK_DOWN).key(win::VK_RETURN);
        };
    };
    const auto profileMenu = [](const std::string& item) {
        return [item](Script& s) { chooseProfileMenu(s, "View", item); };
    };
    const auto mainMenu = [](const std::string& item) {
        return [item](Script& s) { chooseMenu(s, "View", item); };
    };
    return {
        {"profile view properties", kProfileTitle, profileMenu("Properties"), false,
         lineWidth(kProfileTitle)},
        {"profile colours", "Plot Colors", profileMenu("Colors"), false, colour(IDC_COLOURDATA)},
        {"colour fill properties", "Color Fill Properties", profileMenu("Color Fill Properties"),
         false,
         [](Script& s, bool back) {
             typeInto(s, "Color Fill Properties", IDC_FILLTO, back ? "5" : "3.5");
         }},
        {"map view properties", kMapTitle, mainMenu("Properties"), true, lineWidth(kMapTitle)},
        {"map view dialog", kMapTitle,
         [](Script& s) {
             s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
         },
         true, lineWidth(kMapTitle)},
        {"map colours", "Plot Colors", mainMenu("Colors"), true, colour(IDC_COLOURPROFILES)},
    };
}

TEST_F(ProgramTest, ViewAndColourDialogsOkUnchangedOrTakenBackLeaveTheFreshPicture) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const LookDialog& d : lookDialogs()) {
        const auto area = [map = d.map] {
            return map ? tk::windowSystem().slots[0].client : profileClient();
        };
        const auto expectFresh = [=](const win::Surface& now) {
            if (d.map)
                refreshMap();
            else
                refreshProfileWindow();
            EXPECT_EQ(differingPixels(now, capture(area())), 0) << d.name;
        };
        auto first = std::make_shared<win::Surface>();
        s.check([=] { *first = capture(area()); });
        d.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(d.title)) << d.name; });
        clickField(s, d.title, win::IDOK);
        s.check([=] {
            ASSERT_FALSE(dialogTitled(d.title)) << d.name;
            const win::Surface now = capture(area());
            EXPECT_EQ(differingPixels(now, *first), 0) << d.name << ": OK unchanged";
            expectFresh(now);
        });
        for (const bool back : {false, true}) {
            d.open(s);
            d.change(s, back);
            clickField(s, d.title, win::IDOK);
            s.check([=] {
                ASSERT_FALSE(dialogTitled(d.title)) << d.name;
                const win::Surface now = capture(area());
                if (back)
                    EXPECT_EQ(differingPixels(now, *first), 0) << d.name << ": taken back";
                else
                    EXPECT_GT(differingPixels(now, *first), 0) << d.name << ": changed";
                expectFresh(now);
                if (back) ++*played;
            });
        }
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(lookDialogs().size()));
}

// A length typed beyond what the settings keep (360 inches) is held in its
// field with the focus. A unit button clicked then leaves the unit as it
// was: greyed, the field would hide its typing, what was typed next would
// go into it unseen, and OK would keep that instead of what the dialog
// shows. Corrected, the field lets the unit change; the length typed in
// centimetres is what OK, or Apply before a Cancel, keeps and what the
// dialog shows when opened again. Each way into both windows' dialogs, with
// the name size and a page's title height and offset.
struct UnitSwitch {
    std::string title;
    std::function<void(Script&)> open;
    int page;  // 0: a field of the dialog itself
    int inchField, cmField;
    float files::ViewSettings::*setting;
    bool applyThenCancel;
};

// Inside the data graph's frame, a quarter division from its top left
// corner: away from the stations of the database written for these tests.
win::POINT inDataGraph() {
    const util::AxisRecord& a = workingProfile().AXES[0];
    return screenOfInches(profileClient(), a.originX + 0.25f * a.divLengthX,
                          a.originY + (static_cast<float>(a.divCountY) - 0.25f) * a.divLengthY);
}

TEST_F(ProgramTest, AUnitButtonLeavesTheUnitWhileALengthFieldRefusesItsTyping) {
    using V = files::ViewSettings;
    const auto profileMenu = [](Script& s) { chooseProfileMenu(s, "View", "Properties"); };
    const auto profileClick = [](Script& s) { popupItem(s, inDataGraph, "Properties"); };
    const auto mapMenu = [](Script& s) { chooseMenu(s, "View", "Properties"); };
    const auto mapClick = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const UnitSwitch cases[] = {
        {kProfileTitle, profileClick, 0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, false},
        {kProfileTitle, profileMenu, IDD_DISTANCEPAGE, IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM,
         &V::HIDATH, true},
        {kProfileTitle, profileClick, IDD_DISTANCEPAGE, IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM,
         &V::OFFDATH, false},
        {kMapTitle, mapMenu, 0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, true},
        {kMapTitle, mapMenu, IDD_NORTHINGPAGE, IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM,
         &V::OFFMAPV, false},
        {kMapTitle, mapClick, 0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, false},
        {kMapTitle, mapClick, IDD_NORTHINGPAGE, IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM,
         &V::HIMAPV, true},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const UnitSwitch& c : cases) {
        const auto at = [c](int id) {
            return [c, id] { return c.page ? pageField(c.page, id) : field(c.title, id); };
        };
        const float kept = 2.5f / views::kCentimetresPerInch;
        c.open(s);
        s.check([c] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        clickField(s, c.title, IDC_UNITSINCHES);
        s.clickOn(at(c.inchField)).chord({win::VK_CONTROL, 'A'}).text("360");
        s.check([] { win::testing::resetMessageBoxes(); });
        s.answerMessageBox(win::IDOK);
        clickField(s, c.title, IDC_UNITSCM);
        s.check([c, at] {
            const std::string why = c.title + " field " + std::to_string(c.inchField);
            // The click on the unit says why the field keeps the focus, once.
            EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << why;
            EXPECT_TRUE(lastMessage().starts_with("Please enter a number from ") &&
                        lastMessage().ends_with(" (inch) instead of \"360\""))
                << why << ": " << lastMessage();
            win::testing::resetMessageBoxes();
            EXPECT_EQ(win::robot::stateOf(field(c.title, IDC_UNITSINCHES)).checked, 1) << why;
            EXPECT_EQ(win::robot::stateOf(field(c.title, IDC_UNITSCM)).checked, 0) << why;
            EXPECT_TRUE(views::viewPropertiesState().ViewDialogInches) << why;
            EXPECT_TRUE(enabled(at(c.inchField)())) << why;
            EXPECT_FALSE(enabled(at(c.cmField)())) << why;
            EXPECT_EQ(win::GetFocus(), at(c.inchField)()) << why;
            EXPECT_EQ(win::robot::windowText(at(c.inchField)()), "360") << why;
        });
        // Corrected, the field lets the centimetres in; its length follows.
        s.chord({win::VK_CONTROL, 'A'}).text("2");
        clickField(s, c.title, IDC_UNITSCM);
        s.check([c, at] {
            EXPECT_FALSE(views::viewPropertiesState().ViewDialogInches) << c.title;
            EXPECT_FALSE(enabled(at(c.inchField)())) << c.title;
            EXPECT_NEAR(std::stof(win::robot::windowText(at(c.cmField)())), 5.08f, 1e-4f)
                << c.title;
        });
        s.clickOn(at(c.cmField)).chord({win::VK_CONTROL, 'A'}).text("2.5");
        if (c.applyThenCancel) {
            clickField(s, c.title, IDC_APPLY);
            s.check([c, kept] {
                ASSERT_TRUE(dialogTitled(c.title));
                EXPECT_NEAR(files::viewSettings().*c.setting, kept, 1e-5f) << c.title;
            });
            s.clickOn(at(c.cmField)).chord({win::VK_CONTROL, 'A'}).text("5");
            clickField(s, c.title, win::IDCANCEL);
        } else {
            clickField(s, c.title, win::IDOK);
        }
        s.check([c, kept] {
            EXPECT_FALSE(dialogTitled(c.title)) << c.title;
            EXPECT_NEAR(files::viewSettings().*c.setting, kept, 1e-5f) << c.title;
        });
        // Opened again, it shows the centimetres kept.
        c.open(s);
        s.check([c, at, played] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            EXPECT_EQ(win::robot::stateOf(field(c.title, IDC_UNITSCM)).checked, 1) << c.title;
            EXPECT_NEAR(std::stof(win::robot::windowText(at(c.cmField)())), 2.5f, 1e-4f)
                << c.title;
            EXPECT_NEAR(std::stof(win::robot::windowText(at(c.inchField)())), 2.5f / 2.54f, 1e-4f)
                << c.title;
            ++*played;
        });
        clickField(s, c.title, win::IDCANCEL);
    }
    // The lengths are settings, not the database's: nothing to save.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}


// Every number of the map's record and every length the View Properties
// show is written one way, whichever way the dialog was opened and however
// the number came into its field (opening, a unit switched to and fro,
// Apply): the same setting never reads differently in two fields or two
// dialogs, and each text reads back as the number kept. A step of 0.02
// typed into the menu's dialog is one the right click's dialog must show.
using ShownTexts = std::map<std::string, std::string>;

ShownTexts shownNumbers(const std::string& title) {
    ShownTexts t;
    for (const int id : {IDC_NAMESIZEINCH, IDC_NAMESIZECM})
        t["name " + std::to_string(id)] = win::robot::windowText(field(title, id));
    if (title != kMapTitle) return t;
    for (const int pageId : {IDD_NORTHINGPAGE, IDD_EASTINGPAGE})
        for (const int id : {IDC_AXISSTART, IDC_AXISSTEP, IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM,
                             IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM})
            t[std::to_string(pageId) + " " + std::to_string(id)] = pageText(pageId, id);
    return t;
}

TEST_F(ProgramTest, EveryWayIntoTheViewDialogsWritesItsNumbersAlike) {
    writeModelDatabase();
    using Open = std::function<void(Script&)>;
    const Open mainMenu = [](Script& sc) { chooseMenu(sc, "View", "Properties"); };
    const Open mapClick = [](Script& sc) {
        sc.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    struct Way {
        const char* name;
        Open open;
        bool apply;  // Apply clicked after the units went to inches and back
    };
    const std::vector<Way> ways = {
        {"menu", mainMenu, false},
        {"right click", mapClick, false},
        {"menu, Apply", mainMenu, true},
        {"right click, Apply", mapClick, true},
    };
    auto first = std::make_shared<ShownTexts>();
    auto played = std::make_shared<int>(0);
    Script s;
    // A map step finer than a tenth, typed where the menu opened the dialog.
    mainMenu(s);
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 1); });
    typeIntoPage(s, IDD_EASTINGPAGE, IDC_AXISSTEP, "0.02");
    clickField(s, kMapTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kMapTitle));
        ASSERT_FLOAT_EQ(mainLoop().MapAxis.stepX, 0.02f);
    });
    for (const Way& w : ways) {
        const std::string name = w.name;
        w.open(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << name;
            const ShownTexts now = shownNumbers(kMapTitle);
            if (first->empty()) *first = now;
            EXPECT_EQ(now, *first) << name << ": as opened";
            // What is shown is what is kept.
            const util::AxisRecord& a = mainLoop().MapAxis;
            const auto page = [](int id) { return std::to_string(id) + " "; };
            EXPECT_FLOAT_EQ(std::stof(now.at(page(IDD_EASTINGPAGE) + std::to_string(IDC_AXISSTEP))),
                            a.stepX)
                << name;
            EXPECT_FLOAT_EQ(std::stof(now.at(page(IDD_NORTHINGPAGE) + std::to_string(IDC_AXISSTEP))),
                            a.stepY)
                << name;
            EXPECT_FLOAT_EQ(
                std::stof(now.at(page(IDD_EASTINGPAGE) + std::to_string(IDC_AXISSTART))), a.startX)
                << name;
        });
        clickField(s, kMapTitle, IDC_UNITSINCHES);
        clickField(s, kMapTitle, IDC_UNITSCM);
        if (w.apply) clickField(s, kMapTitle, IDC_APPLY);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << name;
            EXPECT_EQ(shownNumbers(kMapTitle), *first) << name << ": units to and fro";
        });
        clickField(s, kMapTitle, win::IDCANCEL);
        s.check([=] { ASSERT_FALSE(dialogTitled(kMapTitle)) << name; });
    }
    // The profile window's dialog shows the same name size as the map's.
    chooseProfileMenu(s, "View", "Properties");
    s.check([=] {
        ASSERT_TRUE(dialogTitled(kProfileTitle));
        ShownTexts names = *first;
        std::erase_if(names, [](const auto& kv) { return kv.first.rfind("name ", 0) != 0; });
        EXPECT_EQ(shownNumbers(kProfileTitle), names);
        ++*played;
    });
    clickField(s, kProfileTitle, win::IDCANCEL);
    // The step typed is the database's change.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

// A length at an end of its range is shown in centimetres as the field's own
// end (8 inches is 20.32 cm, -10 inches -25.4 cm): OK with it unchanged or
// typed as shown keeps it without a word, in either unit. A length beyond
// it is refused with the name of its row and the unit of its field.
TEST_F(ProgramTest, ALengthAtTheEndOfItsRangeIsTakenInEitherUnitAndARefusalNamesItsUnit) {
    using V = files::ViewSettings;
    struct End {
        int page, inchField, cmField;
        float V::*setting;
        float inches;
        std::string typed;  // empty: OK with the field as shown
        bool cm;
    };
    const std::vector<End> cases = {
        {0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, 8.0f, "", true},
        {0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, 8.0f, "20.32", true},
        {0, IDC_NAMESIZEINCH, IDC_NAMESIZECM, &V::HICNAME, 8.0f, "8", false},
        {IDD_DISTANCEPAGE, IDC_TITLEHEIGHTINCH, IDC_TITLEHEIGHTCM, &V::HIDATH, 8.0f, "", true},
        {IDD_DISTANCEPAGE, IDC_TITLEOFFSETINCH, IDC_TITLEOFFSETCM, &V::OFFDATH, -10.0f, "-25.4",
         true},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const End& c : cases) {
        const int id = c.cm ? c.cmField : c.inchField;
        const auto at = [c, id] {
            return c.page ? pageField(c.page, id) : field(kProfileTitle, id);
        };
        s.check([c] {
            files::viewSettings().*c.setting = c.inches;
            win::testing::resetMessageBoxes();
        });
        chooseProfileMenu(s, "View", "Properties");
        s.check([] { ASSERT_TRUE(dialogTitled(kProfileTitle)); });
        clickField(s, kProfileTitle, c.cm ? IDC_UNITSCM : IDC_UNITSINCHES);
        if (!c.typed.empty()) s.clickOn(at).chord({win::VK_CONTROL, 'A'}).text(c.typed);
        clickField(s, kProfileTitle, win::IDOK);
        s.check([c, played] {
            EXPECT_FALSE(dialogTitled(kProfileTitle)) << c.typed << ": " << lastMessage();
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
            EXPECT_EQ(files::viewSettings().*c.setting, c.inches) << c.typed;
            ++*played;
        });
    }
    chooseProfileMenu(s, "View", "Properties");
    clickField(s, kProfileTitle, IDC_UNITSCM);
    s.clickOn([] { return field(kProfileTitle, IDC_NAMESIZECM); });
    s.chord({win::VK_CONTROL, 'A'}).text("21");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] {
        const win::HWND box = dialogTitled("Number Out of Range");
        ASSERT_TRUE(box);
        EXPECT_TRUE(shootDialog(box, "view_properties_length_beyond_its_end"));
    });
    s.key(win::VK_RETURN);
    s.check([played] {
        EXPECT_EQ(lastMessage(),
                  "Please enter a number from 0 to 20.32 for Data set name size (cm) instead of "
                  "\"21\"");
        EXPECT_TRUE(dialogTitled(kProfileTitle));
        ++*played;
    });
    clickField(s, kProfileTitle, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 6);
}

// Every length a view dialog shows in centimetres (the unit it starts in)
// is kept exactly by an OK or Apply that found it as shown, also where its
// field was entered and left and the unit then switched to inches: 0.12
// inch, shown as 0.3048 cm, came back as 0.11999999. Each way into both
// windows' dialogs.
TEST_F(ProgramTest, ALengthLeftAsShownInCentimetresIsKeptExactly) {
    using V = files::ViewSettings;
    static constexpr float V::*kLengths[] = {
        &V::HICNAME, &V::HIMAPH,  &V::HIMAPV,  &V::OFFMAPH, &V::OFFMAPV, &V::HIDATH,
        &V::HIDATV,  &V::OFFDATH, &V::OFFDATV, &V::HIMODV,  &V::OFFMODV};
    constexpr float kLength = 0.12f;
    struct Way {
        const char* name;
        const char* title;
        std::function<void(Script&)> open;
        int tabs, page;  // the page whose title height is entered and left
        bool visit;      // the centimetre fields entered and left, then inches chosen
        int button;      // Apply is followed by Cancel
    };
    const auto mapMenu = [](Script& s) { chooseMenu(s, "View", "Properties"); };
    const auto mapClick = [](Script& s) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    };
    const auto profileMenu = [](Script& s) { chooseProfileMenu(s, "View", "Properties"); };
    const auto profileClick = [](Script& s) { popupItem(s, inDataGraph, "Properties"); };
    const Way ways[] = {
        {"map by the menu", kMapTitle, mapMenu, IDC_MAPTABS, IDD_NORTHINGPAGE, false, win::IDOK},
        {"map by the menu, Apply", kMapTitle, mapMenu, IDC_MAPTABS, IDD_NORTHINGPAGE, false,
         IDC_APPLY},
        {"map by a right click", kMapTitle, mapClick, IDC_MAPTABS, IDD_NORTHINGPAGE, false,
         win::IDOK},
        {"map by a right click, visited", kMapTitle, mapClick, IDC_MAPTABS, IDD_NORTHINGPAGE,
         true, win::IDOK},
        {"map by the menu, visited", kMapTitle, mapMenu, IDC_MAPTABS, IDD_NORTHINGPAGE, true,
         win::IDOK},
        {"profile by its menu", kProfileTitle, profileMenu, IDC_PROFILETABS, IDD_DISTANCEPAGE,
         false, win::IDOK},
        {"profile by its pop-up, Apply", kProfileTitle, profileClick, IDC_PROFILETABS,
         IDD_DISTANCEPAGE, false, IDC_APPLY},
        {"profile by its menu, visited", kProfileTitle, profileMenu, IDC_PROFILETABS,
         IDD_DISTANCEPAGE, true, win::IDOK},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Way& w : ways) {
        const std::string name = w.name, title = w.title;
        s.check([] {
            for (float V::*length : kLengths) files::viewSettings().*length = kLength;
        });
        w.open(s);
        clickField(s, title, IDC_UNITSCM);  // the unit the run started in
        s.check([=] {
            ASSERT_TRUE(dialogTitled(title)) << name;
            ASSERT_FALSE(views::viewPropertiesState().ViewDialogInches) << name;
            // Read back through centimetres the length would move.
            const float cm = std::stof(win::robot::windowText(field(title, IDC_NAMESIZECM)));
            ASSERT_NE(cm / views::kCentimetresPerInch, kLength) << name;
        });
        s.clickAt([=] { return tabOf(title, w.tabs, 0); });
        if (w.visit) {
            clickField(s, title, IDC_NAMESIZECM);
            s.clickOn([=] { return pageField(w.page, IDC_TITLEHEIGHTCM); });
            clickField(s, title, IDC_LINEWIDTH);
            clickField(s, title, IDC_UNITSINCHES);
        }
        clickField(s, title, w.button);
        if (w.button == IDC_APPLY) clickField(s, title, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(title)) << name;
            for (std::size_t k = 0; k < std::size(kLengths); ++k)
                EXPECT_EQ(base::shortestReal(files::viewSettings().*kLengths[k]), "0.12")
                    << name << ": length " << k;
            ++*played;
        });
    }
    // Nothing of the database changed.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(ways)));
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// Axes typed into a view dialog are the view the user last set: Last Zoom
// goes back from them to the view shown before they were taken, as it does
// after a zoom box or an unzoom. It went back past them to the view before
// the last unzoom, and the map's own view dialog and View > Properties of
// both windows left them out of the step back alike.
TEST_F(ProgramTest, LastZoomAfterTypedAxesGoesBackToTheViewBeforeThem) {
    writeModelDatabase();
    auto shown = std::make_shared<util::AxisRecord>();
    Script s;
    // An older view, then Unzoom: Last Zoom could go back to that one.
    s.check([] { workingProfile().AXES[0].startX = 300.0f; });
    chooseProfileMenu(s, "View", "Unzoom Data");
    s.check([shown] { *shown = workingProfile().AXES[0]; });
    chooseProfileMenu(s, "View", "Properties");
    s.clickAt([] { return tabOf(kProfileTitle, IDC_PROFILETABS, 1); });
    typeIntoPage(s, IDD_DATAPAGE, IDC_MAJORDIVISIONS, "7");
    clickField(s, kProfileTitle, win::IDOK);
    s.check([] { ASSERT_EQ(workingProfile().AXES[0].divCountY, 7); });
    chooseProfileMenu(s, "View", "Last Zoom");
    s.check([shown] { EXPECT_TRUE(workingProfile().AXES[0] == *shown); });
    // The map by View > Properties, then by its own dialog.
    s.check([] { mainLoop().MapAxis.startX += 500.0f; });
    chooseMenu(s, "View", "Unzoom");
    s.check([shown] { *shown = mainLoop().MapAxis; });
    chooseMenu(s, "View", "Properties");
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "9");
    clickField(s, kMapTitle, win::IDOK);
    s.check([] { ASSERT_EQ(mainLoop().MapAxis.divCountY, 9); });
    chooseMenu(s, "View", "Last Zoom");
    s.check([shown] { EXPECT_TRUE(mainLoop().MapAxis == *shown); });
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    s.check([] { ASSERT_TRUE(dialogTitled(kMapTitle)); });
    s.clickAt([] { return tabOf(kMapTitle, IDC_MAPTABS, 0); });
    typeIntoPage(s, IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, "6");
    s.key(win::VK_TAB);  // the field left, Apply takes it
    clickField(s, kMapTitle, IDC_APPLY);
    s.check([] { ASSERT_EQ(mainLoop().MapAxis.divCountY, 6); });
    clickField(s, kMapTitle, win::IDOK);
    chooseMenu(s, "View", "Last Zoom");
    s.check([shown] { EXPECT_TRUE(mainLoop().MapAxis == *shown); });
    // Both views back as the file holds them: nothing to save.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
