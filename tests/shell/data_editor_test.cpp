// Edit > Data of the profile window: the grid of stations, its arithmetic
// and cell operations, the station geometry files and the profile rebuilt
// on OK.

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/disk_conditions.h"
#include "model/model_check.h"
#include "model/polygon_model.h"
#include "model/sensor_elevation.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "shell/station_geometry_file.h"
#include "support/heap_watch.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/grid_public.h"

namespace shell::test {
namespace {

constexpr const char* kTitle = "Gravity/Magnetics Data Entry/Edit";

void clickCell(Script& s, int grid, int column, int row) {
    s.clickAt([=] { return gridCell(dialogTitled(kTitle), grid, column, row); });
}

// What OK says of a row below the last station that holds a value.
std::string noPlace(int row) {
    return "Row " + std::to_string(row) +
           " holds values but no position: give its station an East, North and Station, or "
           "empty the row.";
}

std::vector<float> values(const model::RealArray& a) {
    return a.values();
}

// Gives the profile's model the surface points (distance, height).
void setSurface(model::ProfileLine& p, const std::vector<std::pair<float, float>>& points) {
    model::PolygonModel& m = p.MODEL;
    m.NTOPO = static_cast<int>(points.size());
    ASSERT_TRUE(m.XTOPO.allocate(m.NTOPO + 4) && m.ZTOPO.allocate(m.NTOPO + 4));
    for (int i = 1; i <= m.NTOPO; ++i)
        std::tie(m.XTOPO(i), m.ZTOPO(i)) = points[static_cast<std::size_t>(i - 1)];
    model::closeTopography(m);
}

TEST_F(ProgramTest, DataEditorAddToShiftsAColumnAndOkRebuildsTheStations) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DATASETNAME)), "Gravity Line");
        EXPECT_FALSE(win::robot::stateOf(field(kTitle, IDC_SENSORHEIGHT)).visible);
        EXPECT_EQ(gridOf(kTitle, IDC_DATAGRID)->headerLabels[6], "Gravity");
        EXPECT_TRUE(shootDialog(d, "137_data_entry_edit"));
    });
    // East from row 2 on moves 10 m, the data from row 4 on doubles.
    columnMathOnCell(s, kTitle, IDC_DATAGRID, 2, 2, IDC_ADDTO, "10");
    columnMathOnCell(s, kTitle, IDC_DATAGRID, 6, 4, IDC_MULTIPLYBY, "2");
    // A row inserted at row 2 holds a copy of row 2; deleting it again
    // leaves the column as it was; a cell inserted into the mask column.
    clickCell(s, IDC_DATAGRID, 3, 2);
    clickField(s, kTitle, IDC_INSERTROW);
    s.check([] { EXPECT_EQ(gridOf(kTitle, IDC_DATAGRID)->columns[1].reals[5], 1410.0f); });
    clickField(s, kTitle, IDC_DELETEROW);
    clickCell(s, IDC_DATAGRID, 7, 1);
    s.check([] {
        // The click checked the mask of row 1.
        int state = 0;
        tk::DlgSelect(IDD_DATAEDIT);
        tk::GrdGetCellCheckBox(IDC_DATAGRID, 7, 1, state);
        EXPECT_EQ(state, 1);
    });
    clickField(s, kTitle, IDC_INSERTCELL);
    // The first surface typed in; a name with "*" is refused.
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_DATAGRID, 5, 1); });
    s.chord({win::VK_CONTROL, 'A'}).text("12.5").key(win::VK_TAB);
    typeInto(s, kTitle, IDC_DATASETNAME, "New*");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Please enter valid data set name");
        EXPECT_EQ(workingProfile().PNAME, std::string_view("Gravity Line"));
    });
    typeInto(s, kTitle, IDC_DATASETNAME, "Edited Line");
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.PNAME, std::string_view("Edited Line"));
        ASSERT_EQ(w.NSTA, 5);
        EXPECT_EQ(values(w.EAST), (std::vector<float>{1000, 1110, 1210, 1310, 1410}));
        EXPECT_EQ(w.DAT.values(), (std::vector<float>{1, 2, 3, 8, 10}));
        EXPECT_EQ(w.MASK.values(), (std::vector<model::Logical>{false, true, false, false, false}));
        EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(1), 12.5f);
        EXPECT_FLOAT_EQ(w.ELEV(1), 12.5f);  // same as the surface
        EXPECT_FLOAT_EQ(w.MODEL.XTOPO(5), 400.0f);
        EXPECT_EQ(w.MODEL.NTOPO, 5);
        EXPECT_FALSE(model::syntheticsCurrent(w));
        EXPECT_TRUE(workingProfileChanged());
    });
    // Not the profile's edits, its new name among them: the database holds
    // nothing new.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Data made ten times larger in the editor leave the graph that showed
// them whole: it is fitted to them again, as after the other editors. A
// graph the user zoomed keeps the view he chose.
TEST_F(ProgramTest, DataEditorRefitsAFittedDataGraphToTheEditedData) {
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "fitted");
        auto before = std::make_shared<util::AxisRecord>();
        Script s;
        s.check([zoomed, before] {
            ASSERT_TRUE(views::dataGraphsFitted(workingProfile()));
            if (zoomed) {
                dataAxis().startY += dataAxis().stepY;
                refreshProfileWindow();
            }
            *before = dataAxis();
        });
        chooseProfileMenu(s, "Edit", "Data");
        columnMathOnCell(s, kTitle, IDC_DATAGRID, 6, 1, IDC_MULTIPLYBY, "10");
        clickField(s, kTitle, win::IDOK);
        s.check([zoomed, before] {
            ASSERT_FALSE(dialogTitled(kTitle));
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.DAT(w.NSTA, 1), 50.0f);
            const util::AxisRecord& a = dataAxis();
            if (zoomed) {
                EXPECT_EQ(a, *before);
                return;
            }
            EXPECT_TRUE(views::dataGraphsFitted(w));
            EXPECT_GE(a.startY + a.stepY * static_cast<float>(a.divCountY), 50.0f);
            saveShot(profileFrame(), "data_editor_refitted_graph.png");
        });
        exitWithoutSaving(s);
        resetAll();
        writeModelDatabase();
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    }
}

// A click on a column's header makes its first cell the current one, whatever
// cell the user was in before: the buttons act there.
TEST_F(ProgramTest, DataEditorButtonsActOnTheColumnWhoseHeaderWasClicked) {
    writeModelDatabase();
    constexpr int kGravity = 6;
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    const auto headerThenButton = [&s](int row, int button) {
        clickCell(s, IDC_DATAGRID, 2, row);
        s.clickAt([] { return gridHeader(dialogTitled(kTitle), IDC_DATAGRID, kGravity); });
        s.check([] {
            const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->currentColumn, kGravity - 1);
            EXPECT_EQ(g->currentRow, 0);
        });
        clickField(s, kTitle, button);
    };
    headerThenButton(3, IDC_MULTIPLYBY);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "1000");
    clickField(s, "Get Floating Point Number", win::IDOK);
    // The first reading stands twice; the last is pushed below the stations,
    // where OK does not drop it unseen: the user empties it there.
    headerThenButton(2, IDC_INSERTCELL);
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(lastMessage(), noPlace(6));
    });
    emptyCell(s, kTitle, IDC_DATAGRID, kGravity, 6);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 5);
        EXPECT_EQ(values(w.EAST), (std::vector<float>{1000, 1100, 1200, 1300, 1400}));
        EXPECT_EQ(w.DAT.values(), (std::vector<float>{1000, 1000, 2000, 3000, 4000}));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A reading typed below the last station (a station being added, its
// reading typed first), or a mask checked there, belongs to a station
// without a place: OK names the row, shows it and stays open. Given its
// place, the station is added with its reading.
TEST_F(ProgramTest, DataEditorRefusesValuesBelowTheLastStationUntilTheyHaveAPlace) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    typeIntoCell(s, kTitle, IDC_DATAGRID, 6, 6, "7.5");
    clickCell(s, IDC_DATAGRID, 7, 7);
    const auto refusedAt = [&s](int row) {
        clickField(s, kTitle, win::IDOK);
        closeMessage(s, "data_row_without_place_" + std::to_string(row));
        s.check([row] {
            ASSERT_TRUE(dialogTitled(kTitle)) << row;
            EXPECT_EQ(lastMessage(), noPlace(row));
            const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->currentColumn, 1);
            EXPECT_EQ(g->currentRow, row - 1);
            EXPECT_EQ(workingProfile().NSTA, 5);
        });
    };
    refusedAt(6);
    const std::pair<int, const char*> place[] = {{2, "1500"}, {3, "5000"}, {4, "500"}, {5, "0"}};
    for (const auto& [column, text] : place)
        typeIntoCell(s, kTitle, IDC_DATAGRID, column, 6, text);
    refusedAt(7);
    clickCell(s, IDC_DATAGRID, 7, 7);  // the mark taken off again
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kTitle)) << lastMessage();
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 6);
        EXPECT_FLOAT_EQ(w.EAST(6), 1500.0f);
        EXPECT_FLOAT_EQ(w.STAT(6), 500.0f);
        EXPECT_FLOAT_EQ(w.DAT(6, 1), 7.5f);
        EXPECT_FALSE(w.MASK(6, 1));
        EXPECT_FALSE(w.MASK(5, 1));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, DataEditorWithSensorHeightsKeepsTheProfileOnCancelAndFillsGeometryFiles) {
    writeModelDatabase();
    // Record 3 has a negative easting: only the first two stations load.
    ASSERT_TRUE(writeStationGeometry((dir_ / "OTHER.GEO").string(),
                                     {{500, 600, 0}, {510, 610, 14.14f}, {-1, 620, 28.28f}}));
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] {
        workingProfile().IELEV = 3;
        *before = workingProfile();
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(gridOf(kTitle, IDC_DATASENSORGRID)->headerLabels[5], "Sensor");
        EXPECT_TRUE(shootDialog(d, "131_data_entry_edit_sensor"));
    });
    // Save Geometry asks for the name the first time.
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("LINE.GEO").key(win::VK_RETURN);
    s.check([this] {
        ASSERT_TRUE(fs::exists(dir_ / "LINE.GEO"));
        EXPECT_EQ(readFile(dir_ / "LINE.GEO").substr(0, 64),
                  "   1000.00   5000.00      0.00\r\n   1100.00   5000.00    100.00\r\n");
    });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.answerMessageBox(win::IDYES);  // take the two stations
    s.chord({win::VK_CONTROL, 'A'}).text("OTHER.GEO").key(win::VK_RETURN);
    s.check([] {
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATASENSORGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[1], 510.0f);
        EXPECT_EQ(g->columns[2].reals[0], 600.0f);
        // The rows after those read are emptied.
        EXPECT_EQ(g->columns[1].flags[2] & tk::CellHasValue, 0);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_TRUE(workingProfile() == *before);
    });
    // Sensor 10 over a surface of 100 is 110 (an empty sensor cell is
    // refused: DataEditorRefusesAStationWithoutItsSensorElevation).
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_DATASENSORGRID, 5, 1); });
    s.chord({win::VK_CONTROL, 'A'}).text("10").key(win::VK_TAB).chord({win::VK_CONTROL, 'A'});
    s.text("100").key(win::VK_TAB);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        EXPECT_FLOAT_EQ(w.ELEV(1), 110.0f);
        EXPECT_FLOAT_EQ(w.ELEV(3), 0.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A station measured with its sensor keeps its sensor elevation: an emptied
// Sensor cell (heights above the surface, or from sea level) is refused on
// OK with the station named and the cursor on it, as the database would
// leave the station out when read again. Typed in, the profile is saved
// and read back with every station.
TEST_F(ProgramTest, DataEditorRefusesAStationWithoutItsSensorElevation) {
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        resetAll();
        writeModelDatabase();
        auto refused = std::make_shared<bool>(false);
        Script s;
        s.check([mode] { workingProfile().IELEV = mode; });
        chooseProfileMenu(s, "Edit", "Data");
        s.check([] { ASSERT_TRUE(gridOf(kTitle, IDC_DATASENSORGRID)); });
        emptyCell(s, kTitle, IDC_DATASENSORGRID, 5, 2);
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([refused] {
            ASSERT_TRUE(dialogTitled(kTitle));
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "Station 2 has no usable sensor elevation.\r\nType it in row 2, or "
                      "delete the row.");
            const tk::GridRecord* g = gridOf(kTitle, IDC_DATASENSORGRID);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->currentColumn, 4);
            EXPECT_EQ(g->currentRow, 1);
            EXPECT_EQ(workingProfile().ELEV(2), 0.0f);
            *refused = true;
        });
        s.clickAt([] { return gridCell(dialogTitled(kTitle), IDC_DATASENSORGRID, 5, 2); });
        s.chord({win::VK_CONTROL, 'A'}).text("12").key(win::VK_TAB);
        clickField(s, kTitle, win::IDOK);
        s.check([] {
            ASSERT_FALSE(dialogTitled(kTitle));
            EXPECT_FLOAT_EQ(workingProfile().ELEV(2), 12.0f);
        });
        saveProfileAndDatabaseThenExit(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*refused);
        model::ProfileDatabase db;
        util::AxisRecord axis{};
        readSavedDatabase("SITE.TQM", db, axis);
        ASSERT_EQ(db.profile(1).NSTA, 5);
        EXPECT_EQ(db.profile(1).IELEV, mode);
        EXPECT_FLOAT_EQ(db.profile(1).ELEV(2), 12.0f);
        model::CLEARDB(db);
    }
}

// Save Geometry writes every digit the editor holds, and Open Geometry
// brings it back: 512.345 came back as 512.34, 5 m off. A file an editor
// left blank lines in gives all its stations: a blank line ended them.
TEST_F(ProgramTest, GeometryFilesKeepEveryDigitAndPassBlankLinesOver) {
    writeModelDatabase();
    {
        std::ofstream out(dir_ / "GAPS.GEO", std::ios::binary);
        // As many stations as the editor's rows: nothing to ask.
        out << "    600.50    700.25      0.00\r\n\r\n"
            << "    610.50    710.25     14.14\r\n  \r\n"
            << "    620.50    720.25     28.28\r\n"
            << "    630.50    730.25     42.42\r\n\r\n"
            << "    640.50    740.25     56.56\r\n\r\n";
    }
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        workingProfile().EAST(1) = 512.345f;
        workingProfile().NORT(1) = 0.125f;
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("LINE.GEO").key(win::VK_RETURN);
    s.check([this] {
        EXPECT_EQ(readFile(dir_ / "LINE.GEO").substr(0, 20), "   512.345     0.125");
        win::testing::resetMessageBoxes();
    });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("GAPS.GEO").key(win::VK_RETURN);
    s.check([] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[2], 620.5f);
        EXPECT_EQ(g->columns[2].reals[2], 720.25f);
        EXPECT_EQ(g->columns[1].reals[4], 640.5f);
    });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("LINE.GEO").key(win::VK_RETURN);
    s.check([played] {
        EXPECT_FALSE(win::testing::lastMessageBox()) << lastMessage();
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[0], 512.345f);
        EXPECT_EQ(g->columns[2].reals[0], 0.125f);
        ++*played;
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTitle));
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Save Geometry writes without a question only to the file this opening of
// the editor read or wrote: in the Magnetic Line's editor it asks, offering
// the name the Gravity Line's was saved to, and Cancel leaves that file as
// it was. A file chosen there is then written again without a question.
TEST_F(ProgramTest, SaveGeometryAsksBeforeWritingAnotherProfilesFile) {
    writeModelDatabase();
    constexpr const char* kSelector = "Varendal Geometry File";
    auto selector = [] { return dialogTitled(kSelector); };
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([selector] { ASSERT_TRUE(selector()); });
    s.chord({win::VK_CONTROL, 'A'}).text("NORTH.GEO").key(win::VK_RETURN);
    s.check([this] { ASSERT_TRUE(fs::exists(dir_ / "NORTH.GEO")); });
    clickField(s, kTitle, win::IDCANCEL);
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("Magnetic Line")); });
    chooseProfileMenu(s, "Edit", "Data");
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([selector] {
        ASSERT_TRUE(selector());
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(selector(), win::kFileNameEdit)),
                  "NORTH.GEO");
    });
    s.clickOn([selector] { return win::GetDlgItem(selector(), win::IDCANCEL); });
    s.check([this, selector] {
        EXPECT_FALSE(selector());
        const std::string north = readFile(dir_ / "NORTH.GEO");
        EXPECT_NE(north.find("   5000.00"), std::string::npos);
        EXPECT_EQ(north.find("   6000.00"), std::string::npos);
    });
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([selector] { ASSERT_TRUE(selector()); });
    s.chord({win::VK_CONTROL, 'A'}).text("SOUTH.GEO").key(win::VK_RETURN);
    s.check([this] {
        ASSERT_NE(readFile(dir_ / "SOUTH.GEO").find("   6000.00"), std::string::npos);
        fs::remove(dir_ / "SOUTH.GEO");
    });
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([this, selector] {
        EXPECT_FALSE(selector());
        EXPECT_TRUE(fs::exists(dir_ / "SOUTH.GEO"));
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Cancel in the geometry file selector gives up that choice only: after
// Save Geometry As or Open Geometry given up, Save Geometry writes the file
// this opening of the editor wrote, without a question, and the station
// changed since is in it.
TEST_F(ProgramTest, CancelInTheGeometrySelectorKeepsTheFileTheEditorWrote) {
    writeModelDatabase();
    constexpr const char* kSelector = "Varendal Geometry File";
    auto selector = [] { return dialogTitled(kSelector); };
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([selector] { ASSERT_TRUE(selector()); });
    s.chord({win::VK_CONTROL, 'A'}).text("LINE.GEO").key(win::VK_RETURN);
    s.check([this] { ASSERT_TRUE(fs::exists(dir_ / "LINE.GEO")); });
    const struct {
        int button;
        const char* east;
    } givenUp[] = {{IDC_SAVEGEOMETRYAS, "1234"}, {IDC_OPENGEOMETRY, "2345"}};
    for (const auto& g : givenUp) {
        clickField(s, kTitle, g.button);
        s.check([selector] { ASSERT_TRUE(selector()); });
        s.clickOn([selector] { return win::GetDlgItem(selector(), win::IDCANCEL); });
        typeIntoCell(s, kTitle, IDC_DATAGRID, 2, 1, g.east);
        clickField(s, kTitle, IDC_SAVEGEOMETRY);
        s.check([this, selector, g, played] {
            EXPECT_FALSE(selector()) << g.east;
            EXPECT_EQ(readFile(dir_ / "LINE.GEO").substr(0, 10),
                      std::string("   ") + g.east + ".00");
            ++*played;
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A station has a place: an emptied East, North, Station or Surface cell
// among the stations is refused on OK with the cursor on it, and the
// profile keeps its stations. An emptied reading is a missing reading.
TEST_F(ProgramTest, DataEditorRefusesAnEmptiedPositionAndKeepsAnEmptiedReadingMissing) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    auto driven = std::make_shared<int>(0);
    const int positions[] = {2, 3, 4, 5};  // East, North, Station, Surface
    Script s;
    s.check([before] { *before = workingProfile(); });
    for (int column : positions) {
        chooseProfileMenu(s, "Edit", "Data");
        s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
        emptyCell(s, kTitle, IDC_DATAGRID, column, 3);
        clickCell(s, IDC_DATAGRID, 6, 1);
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle)) << column;
            ASSERT_TRUE(win::testing::lastMessageBox()) << column;
            EXPECT_EQ(win::testing::lastMessageBox()->text, "Not all cells contain valid values");
            const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
            ASSERT_TRUE(g && g->editor) << column;
            EXPECT_EQ(g->currentColumn, column - 1);
            EXPECT_EQ(g->currentRow, 2) << column;
            EXPECT_EQ(win::GetFocus(), g->editor->window()) << column;
            EXPECT_TRUE(workingProfile() == *before) << column;
        });
        clickField(s, kTitle, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kTitle)) << column;
            ++*driven;
        });
    }
    chooseProfileMenu(s, "Edit", "Data");
    emptyCell(s, kTitle, IDC_DATAGRID, 6, 3);
    clickField(s, kTitle, win::IDOK);
    s.check([before] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 5);
        EXPECT_GT(w.DAT(3, 1), 1.0E10f);
        EXPECT_EQ(w.DAT(4, 1), 4.0f);
        EXPECT_EQ(values(w.STAT), values(before->STAT));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, 4);
}

// A name typed into the data editor is the working profile's, as a reading
// corrected with it: the window is called so at once, and the profile
// list, the slot and the database take the name only when the profile is
// stored. No takes back both; Cancel keeps both waiting.
TEST_F(ProgramTest, ANameTypedInTheDataEditorGoesWithTheProfilesOtherChanges) {
    struct Answer {
        const char* what;
        int button;
        bool stored, stillOpen;
    };
    const Answer answers[] = {{"No", IDNOBUTTON, false, false},
                              {"Yes", IDYESBUTTON, true, false},
                              {"Cancel", win::IDCANCEL, false, true}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.what);
        writeModelDatabase();
        resetAll();
        auto played = std::make_shared<bool>(false);
        Script s;
        chooseProfileMenu(s, "Edit", "Data");
        typeIntoCell(s, kTitle, IDC_DATAGRID, 6, 2, "2.5");
        typeInto(s, kTitle, IDC_DATASETNAME, "Gravity Line B");
        clickField(s, kTitle, win::IDOK);
        s.check([] {
            ASSERT_FALSE(dialogTitled(kTitle));
            EXPECT_EQ(workingProfile().PNAME, std::string_view("Gravity Line B"));
            EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [Gravity Line B]");
            EXPECT_EQ(listEntry(1), "Gravity Line");
            EXPECT_EQ(database().profile(1).PNAME, std::string_view("Gravity Line"));
            EXPECT_TRUE(workingProfileChanged());
            EXPECT_FALSE(databaseChanged());
        });
        chooseProfileMenu(s, "File", "Exit");
        s.check([] { ASSERT_TRUE(dialogTitled("Save Changes Dialog")) << "no question"; });
        s.clickOn([a] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), a.button); });
        s.check([a, played] {
            EXPECT_EQ(profileWindowOpen(), a.stillOpen);
            const char* listed = a.stored ? "Gravity Line B" : "Gravity Line";
            EXPECT_EQ(listEntry(1), listed);
            EXPECT_EQ(database().profile(1).PNAME, std::string_view(listed));
            EXPECT_EQ(database().profile(1).DAT(2, 1), a.stored ? 2.5f : 2.0f);
            EXPECT_EQ(databaseChanged(), a.stored);
            if (a.stillOpen) {
                EXPECT_EQ(workingProfile().PNAME, std::string_view("Gravity Line B"));
                EXPECT_EQ(workingProfile().DAT(2, 1), 2.5f);
            }
            *played = true;
        });
        // What is left unsaved: the database after Yes, the profile after Cancel.
        if (a.stored || a.stillOpen)
            exitWithoutSaving(s);
        else
            chooseMenu(s, "File", "Exit");
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// A name typed in the data editor and not stored yet is the one the profile
// window's Rename and Delete prompts give, as its title does; Rename, a
// command of the database, then names the slot, the list and the profile
// at once.
TEST_F(ProgramTest, TheProfileWindowsPromptsNameTheProfileAsItsTitleDoes) {
    writeModelDatabase();
    constexpr const char* kAsk = "Get Character String";
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    typeInto(s, kTitle, IDC_DATASETNAME, "Gravity Line B");
    clickField(s, kTitle, win::IDOK);
    chooseProfileMenu(s, "File", "Delete Profile");
    s.check([] {
        win::HWND box = dialogTitled("Proceed?");
        ASSERT_TRUE(box);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(box, IDC_PROMPT)),
                  "Delete Profile Gravity Line B from database?");
    });
    s.key(win::VK_ESCAPE);
    chooseProfileMenu(s, "File", "Rename Profile");
    s.check([] {
        win::HWND d = dialogTitled(kAsk);
        ASSERT_TRUE(d);
        EXPECT_TRUE(win::robot::findDescendantByText(
            d, "Enter new name for Profile (old name is Gravity Line B):"));
        EXPECT_EQ(win::robot::windowText(field(kAsk, IDC_STRINGVALUE)), "Gravity Line B");
    });
    typeInto(s, kAsk, IDC_STRINGVALUE, "Gravity Line C");
    clickField(s, kAsk, win::IDOK);
    s.check([played] {
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_EQ(workingProfile().PNAME, std::string_view("Gravity Line C"));
        EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [Gravity Line C]");
        EXPECT_EQ(listEntry(1), "Gravity Line C");
        EXPECT_EQ(database().profile(1).PNAME, std::string_view("Gravity Line C"));
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_TRUE(databaseChanged());
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// The grid shows the first component; the second one and the stored
// regional stay with their stations, also through a row deleted in the grid.
TEST_F(ProgramTest, DataEditorKeepsTheSecondComponentWithItsStations) {
    writeModelDatabase();
    Script s;
    s.check([] {
        model::ProfileLine& w = workingProfile();
        w.NCOMP = 2;
        w.NDGRAF = 2;
        ASSERT_TRUE(w.DAT.allocate(5, 2) && w.MASK.allocate(5, 2) && w.SYN.allocate(5, 2) &&
                    w.REG.allocate(5));
        for (int k = 1; k <= 5; ++k) {
            w.DAT(k, 1) = static_cast<float>(k);
            w.DAT(k, 2) = 100.0f + static_cast<float>(k);
            w.MASK(k, 1) = k == 2;
            w.MASK(k, 2) = k == 4;
            w.REG(k) = 1000.0f * static_cast<float>(k);
        }
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[5].reals[4], 5.0f);  // the first component is shown
    });
    clickCell(s, IDC_DATAGRID, 3, 2);
    clickField(s, kTitle, IDC_DELETEROW);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 4);
        ASSERT_EQ(w.NCOMP, 2);
        EXPECT_EQ(w.NDGRAF, 2);
        const int kept[] = {1, 3, 4, 5};
        for (int i = 1; i <= 4; ++i) {
            const int k = kept[i - 1];
            EXPECT_EQ(w.DAT(i, 1), static_cast<float>(k)) << i;
            EXPECT_EQ(w.DAT(i, 2), 100.0f + static_cast<float>(k)) << i;
            EXPECT_EQ(static_cast<bool>(w.MASK(i, 1)), k == 2) << i;
            EXPECT_EQ(static_cast<bool>(w.MASK(i, 2)), k == 4) << i;
            EXPECT_EQ(w.REG(i), 1000.0f * static_cast<float>(k)) << i;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The grid holds 1000 stations: a longer profile is not opened, with the
// reason, and keeps every station.
TEST_F(ProgramTest, DataEditorRefusesAProfileLongerThanItsGrid) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Long Line", 1200, 12000.0f, {});
                  }});
    Script s;
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "This profile has 1200 stations; the data editor holds at most 1000.");
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.NSTA, 1200);
        EXPECT_EQ(w.EAST(1200), 500000.0f + 12000.0f);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A profile of exactly 1000 stations fills the grid, the last one masked:
// Insert Row, or Insert Cell in East or in Mask?, would push the last
// station (or its mark) out. Each is refused with the reason, and OK keeps
// every station.
TEST_F(ProgramTest, DataEditorRefusesAnInsertThatWouldPushTheLastStationOut) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Full Line", 1000, 9990.0f, {});
                      p.MASK(1000, 1) = true;
                  }});
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    const std::pair<int, int> inserts[] = {
        {IDC_INSERTROW, 2}, {IDC_INSERTCELL, 2}, {IDC_INSERTCELL, 7}};
    for (auto [button, column] : inserts) {
        clickCell(s, IDC_DATAGRID, column, 3);
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, button);
        s.check([] {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "All 1000 rows of the grid are in use: delete one before inserting another.");
            const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
            EXPECT_NE(g->columns[1].reals[2], g->columns[1].reals[3]);
        });
    }
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(win::testing::messageBoxes().size(), 3u);
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 1000);
        EXPECT_FLOAT_EQ(w.EAST(1000), 500000.0f + 9990.0f);
        EXPECT_FLOAT_EQ(w.STAT(1000), 9990.0f);
        EXPECT_TRUE(w.MASK(1000, 1));
        EXPECT_FALSE(w.MASK(999, 1));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A deleted data point takes its surface point with it: the editor then
// shows every later station over its own surface.
TEST_F(EditingTest, DataEditorAfterADeletedPointKeepsEachStationsElevation) {
    writeRidgeDatabase("SITE");
    auto height = [](int station) { return 10.0f * static_cast<float>(station); };
    Script s;
    s.check([height] {
        model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.MODEL.NTOPO, w.NSTA);
        for (int k = 1; k <= w.NSTA; ++k)
            w.ELEV(k) = w.MODEL.ZTOPO(k) = height(k);
        model::closeTopography(w.MODEL);
    });
    clickAside(s);
    popupItem(s, atData(1900, 1.945f), "Delete Point");  // station 20
    s.check([height] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 40);
        EXPECT_EQ(w.MODEL.NTOPO, 40);
        EXPECT_EQ(w.MODEL.XTOPO(20), w.STAT(20));
        EXPECT_EQ(w.MODEL.ZTOPO(20), height(21));
        EXPECT_EQ(w.MODEL.ZTOPO(41), height(41));  // the closing point under the last
        saveShot(profileFrame(), "deleted_point_surface.png");
    });
    chooseProfileMenu(s, "Edit", "Data");
    clickField(s, kTitle, win::IDOK);
    s.check([height] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 40);
        for (int i = 1; i <= 40; ++i)
            EXPECT_EQ(w.ELEV(i), height(i < 20 ? i : i + 1)) << i;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A surface not held point by point under the stations (three points under
// five stations here) is read at each station's distance, never paired by
// number.
TEST_F(ProgramTest, DataEditorReadsASurfaceOfOtherPointsAtEachStation) {
    writeModelDatabase();
    Script s;
    s.check([] { setSurface(workingProfile(), {{0, 0}, {200, 20}, {400, 40}}); });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(g->columns[4].reals[static_cast<std::size_t>(i)], 10.0f * i) << i;
    });
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        // No surface cell was typed over: the surface stays as it was.
        ASSERT_EQ(w.MODEL.NTOPO, 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(i), 20.0f * static_cast<float>(i - 1)) << i;
        // The sensors stand on it; the elevations held are kept as they were.
        const model::SensorElevations sensor(w);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_FLOAT_EQ(sensor(i), 10.0f * static_cast<float>(i - 1)) << i;
            EXPECT_EQ(w.ELEV(i), 0.0f) << i;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A surface the user did not type over stays as it is, here as many points
// as stations but between them and beyond the line's ends; the stations'
// sensors stand on it, their elevations held kept. Once a surface cell is
// typed over, each station gets its own point, the others at their full
// ground, not at the grid's one decimal.
TEST_F(ProgramTest, DataEditorKeepsASurfaceTheUserDidNotTypeOver) {
    writeModelDatabase();
    const std::vector<std::pair<float, float>> surface = {
        {-150, 4}, {50, 12.34f}, {125, 20}, {275, 31.25f}, {550, 60}};
    // The ground under the stations at 0, 100, 200, 300 and 400 m.
    const std::vector<float> ground = {10.255f, 17.44667f, 25.625f, 33.86364f, 44.31818f};
    Script s;
    s.check([surface] { setSurface(workingProfile(), surface); });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    clickField(s, kTitle, win::IDOK);
    s.check([surface, ground] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.MODEL.NTOPO, 5);
        for (int i = 1; i <= 5; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            EXPECT_EQ(w.MODEL.XTOPO(i), surface[k].first) << i;
            EXPECT_EQ(w.MODEL.ZTOPO(i), surface[k].second) << i;
            EXPECT_NEAR(model::SensorElevations(w)(i), ground[k], 1.0E-4f) << i;
            EXPECT_EQ(w.ELEV(i), 0.0f) << i;
        }
    });
    chooseProfileMenu(s, "Edit", "Data");
    typeIntoCell(s, kTitle, IDC_DATAGRID, 5, 3, "99");
    clickField(s, kTitle, win::IDOK);
    s.check([ground] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.MODEL.NTOPO, 5);
        for (int i = 1; i <= 5; ++i) {
            const float z = i == 3 ? 99.0f : ground[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(w.MODEL.XTOPO(i), w.STAT(i)) << i;
            EXPECT_NEAR(w.MODEL.ZTOPO(i), z, 1.0E-4f) << i;
            EXPECT_EQ(model::SensorElevations(w)(i), w.MODEL.ZTOPO(i)) << i;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Delete Point takes a surface point with its station only where the
// surface is one point per station at its distance: a surface of as many
// points at other distances stays whole.
TEST_F(EditingTest, DeletePointLeavesASurfaceAtOtherDistancesWhole) {
    writeRidgeDatabase("SITE");
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    s.check([before] {
        model::ProfileLine& w = workingProfile();
        std::vector<std::pair<float, float>> points;
        for (int k = 1; k <= w.NSTA; ++k)
            points.emplace_back(w.STAT(k) + 50.0f, 10.0f * static_cast<float>(k));
        setSurface(w, points);
        *before = w.MODEL;
    });
    clickAside(s);
    popupItem(s, atData(1900, 1.945f), "Delete Point");  // station 20
    s.check([before] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 40);
        EXPECT_EQ(w.MODEL.NTOPO, 41);
        EXPECT_EQ(w.MODEL.XTOPO, before->XTOPO);
        EXPECT_EQ(w.MODEL.ZTOPO, before->ZTOPO);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The surface column is the model's topography: a surface typed down into a
// body leaves the model illegal, drawn as bad, and the user is told so at
// once, once; typed back up, legal again without a word.
TEST_F(ProgramTest, DataEditorSurfaceThroughABodyLeavesTheModelBadAndSaysSo) {
    // Stations every 400 m; the first body lies under 1000-1600 m, 200-800 m deep.
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Short Line", 11, 4000.0f, twoBodies());
                  }});
    auto played = std::make_shared<int>(0);
    Script s;
    for (const auto& [surface, bad] : {std::pair{"-500", true}, std::pair{"0", false}}) {
        chooseProfileMenu(s, "Edit", "Data");
        typeIntoCell(s, kTitle, IDC_DATAGRID, 5, 4, surface);
        s.check([] { win::testing::resetMessageBoxes(); });
        if (bad) s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([surface, bad, played] {
            EXPECT_FALSE(dialogTitled(kTitle));
            const model::ProfileLine& w = workingProfile();
            EXPECT_FLOAT_EQ(w.MODEL.ZTOPO(4), std::stof(surface));
            EXPECT_EQ(model::LBADMODEL(w.MODEL), bad) << surface;
            EXPECT_EQ(model::sessionState().BadModel, bad) << surface;
            if (bad) {
                ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
                EXPECT_EQ(win::testing::lastMessageBox()->text,
                          "The model over the stations as edited fails the model check: an edge "
                          "of body 1 crosses the ground.\r\nNo synthetics can be calculated for it "
                          "until it is mended; File > Check Model shows where.");
            } else {
                EXPECT_TRUE(win::testing::messageBoxes().empty());
            }
            ++*played;
        });
    }
    // The surface is back as it was read: Exit has nothing to ask.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A station on a peak of the ground, over a shallow body: deleted, by its
// pop-up or in a box, it takes its point of the ground along, and the ground
// now runs through the body. The model is flagged bad and the user is told
// so at once, once.
TEST_F(EditingTest, DeletingAStationThatLeavesTheGroundThroughABodySaysSoOnce) {
    struct Case {
        const char* what;
        std::function<void(Script&)> remove;
    };
    const Case cases[] = {
        {"Delete Point", [](Script& s) { popupItem(s, atData(2000, 2.0f), "Delete Point"); }},
        {"Delete Points",
         [](Script& s) {
             boxItem(s, atData(1950, 2.3f), atData(2050, 1.7f), "Delete Points");
             s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
             s.key(win::VK_RETURN);
         }},
    };
    const auto write = [] {
        writeProfiles("SITE", {[](model::ProfileLine& p) {
                          std::vector<BodyOutline> bodies = twoBodies();
                          bodies.push_back(box(1960, -50, 2040, 50));
                          makeProfile(p, "Peak Line", 41, 4000.0f, bodies);
                          ASSERT_EQ(p.STAT(21), 2000.0f);
                          p.ELEV(21) = p.MODEL.ZTOPO(21) = 300.0f;
                      }});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        s.check([] {
            ASSERT_FALSE(model::LBADMODEL(workingModel()));
            win::testing::resetMessageBoxes();
        });
        s.answerMessageBox(win::IDOK);
        c.remove(s);
        s.check([played] {
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.NSTA, 40);
            EXPECT_TRUE(model::sessionState().BadModel);
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "The model over the stations left fails the model check: an edge of body 3 "
                      "crosses the ground.\r\nNo synthetics can be calculated for it until it is "
                      "mended; File > Check Model shows where.");
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), write), 0);
        EXPECT_TRUE(*played);
    }
}

// A geometry file of more stations than the grid's 1000 rows fills every
// row and says how many the file had; a full grid saved reads back whole.
TEST_F(ProgramTest, DataEditorFillsItsRowsFromALongGeometryFileAndSaysSo) {
    writeModelDatabase();
    std::vector<StationPosition> records;
    for (int i = 1; i <= 1200; ++i)
        records.push_back({10.0f * static_cast<float>(i), 500.0f, 10.0f * static_cast<float>(i - 1)});
    ASSERT_TRUE(writeStationGeometry((dir_ / "LONG.GEO").string(), records));
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'A'}).text("LONG.GEO").key(win::VK_RETURN);
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The data editor holds 1000 stations; the geometry file has 1200.\r\n"
                  "Its first 1000 were read.");
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[999], 10000.0f);
        EXPECT_EQ(g->columns[3].reals[999], 9990.0f);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A geometry file of a million records or more, of nothing but empty lines
// or of stations far past the grid's rows, is read with the memory of its
// bytes: the grid takes its 1000 rows, not a record for every line.
TEST_F(ProgramTest, DataEditorReadsAGeometryFileOfMillionsOfRecordsWithTheMemoryOfItsBytes) {
    writeModelDatabase();
    struct Case {
        const char* file;
        std::string line;  // repeated to fill the file
        std::size_t lines;
        std::string message;
    };
    const Case cases[] = {
        // Blank lines hold no record: none is there to blame an easting of.
        {"EMPTY.GEO", "\n", 4u << 20,
         "The geometry file EMPTY.GEO gives no station:\r\nits first record is missing or does "
         "not read as three numbers.\r\nThe grid is left as it was."},
        {"MANY.GEO", "      1.00      2.00      3.00\n", 1u << 20,
         "The data editor holds 1000 stations; the geometry file has 1048576.\r\nIts first "
         "1000 were read."},
    };
    auto heap = std::make_shared<test_support::HeapWatch>();
    if (!heap->counting()) GTEST_SKIP() << "no heap counts without the address sanitizer";
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    for (const Case& c : cases) {
        std::string text;
        text.reserve(c.line.size() * c.lines);
        for (std::size_t i = 0; i < c.lines; ++i)
            text += c.line;
        std::ofstream(dir_ / c.file, std::ios::binary) << text;
        clickField(s, kTitle, IDC_OPENGEOMETRY);
        s.check([heap] {
            ASSERT_TRUE(dialogTitled("Varendal Geometry File"));
            win::testing::resetMessageBoxes();
            heap->restart();
        });
        s.answerMessageBox(win::IDOK);
        s.chord({win::VK_CONTROL, 'A'}).text(c.file).key(win::VK_RETURN);
        s.check([heap, &c, size = text.size()] {
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << c.file;
            EXPECT_EQ(win::testing::lastMessageBox()->text, c.message);
            // The file's bytes once, besides what the grid's rows take.
            EXPECT_LT(heap->peakGrowth(), static_cast<std::int64_t>(size) + (1 << 20)) << c.file;
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The East, North and Station columns of the data editor's grid.
using GeometryColumns = std::vector<tk::GridColumnRecord>;

GeometryColumns geometryColumnsNow() {
    const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
    if (!g) return {};
    return {g->columns[1], g->columns[2], g->columns[3]};
}

// Opens Edit > Data and keeps its geometry columns as the grid first shows them.
std::shared_ptr<GeometryColumns> openDataKeepingGeometry(Script& s) {
    auto shown = std::make_shared<GeometryColumns>();
    chooseProfileMenu(s, "Edit", "Data");
    s.check([shown] {
        *shown = geometryColumnsNow();
        ASSERT_EQ(shown->size(), 3u) << "the data editor never opened";
    });
    return shown;
}

// The geometry columns hold what they held when kept.
void expectGeometryAsKept(const GeometryColumns& shown, const std::string& what) {
    const GeometryColumns now = geometryColumnsNow();
    ASSERT_EQ(now.size(), 3u) << what;
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(now[c].reals, shown[c].reals) << what << " " << c;
        EXPECT_EQ(now[c].flags, shown[c].flags) << what << " " << c;
    }
}

// A geometry file whose first record gives no station (an easting or
// northing not above 0, a negative distance, a record that does not read)
// leaves the grid's positions as they were and says why.
TEST_F(ProgramTest, DataEditorKeepsItsRowsWhenAGeometryFileGivesNoStation) {
    writeModelDatabase();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"    -10.00   5000.00      0.00\r\n   1100.00   5000.00    100.00\r\n",
         "its first easting is not above 0"},
        {"   1000.00      0.00      0.00\r\n", "its first northing is not above 0"},
        {"   1000.00   5000.00    -50.00\r\n", "its first station distance is below 0"},
        {"  east     north     station\r\n   1000.00   5000.00      0.00\r\n",
         "its first record is missing or does not read as three numbers"},
        {"", "its first record is missing or does not read as three numbers"},
        {"       NaN   5000.00      0.00\r\n   1100.00   5000.00    100.00\r\n",
         "its first record is missing or does not read as three numbers"},
        // A station label, which Fortran input would read as 15000.
        {"   1000.00   5000.00  1500+001\r\n",
         "its first record is missing or does not read as three numbers"}};
    for (std::size_t k = 0; k < files.size(); ++k)
        std::ofstream(dir_ / ("BAD" + std::to_string(k) + ".GEO"), std::ios::binary)
            << files[k].first;
    Script s;
    const auto shown = openDataKeepingGeometry(s);
    for (std::size_t k = 0; k < files.size(); ++k) {
        clickField(s, kTitle, IDC_OPENGEOMETRY);
        s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
        s.answerMessageBox(win::IDOK);
        s.chord({win::VK_CONTROL, 'A'}).text("BAD" + std::to_string(k) + ".GEO");
        s.key(win::VK_RETURN);
        s.check([k, files, shown] {
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1);
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      "The geometry file BAD" + std::to_string(k) + ".GEO gives no station:\r\n" +
                          files[k].second + ".\r\nThe grid is left as it was.");
            expectGeometryAsKept(*shown, "BAD" + std::to_string(k));
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A geometry file that is no plain text file (a named pipe, a link to an
// endless device, a file of NULs) is not read: the user is told why, the
// program never waits on the pipe, and the grid stays as it was.
TEST_F(ProgramTest, DataEditorSaysWhyAGeometryFileThatIsNoTextFileIsNotRead) {
    writeModelDatabase();
    files_test::WatchedPipe pipe((dir_ / "PIPE.GEO").string());
    ASSERT_TRUE(pipe.made());
    fs::create_symlink("/dev/zero", dir_ / "ZERO.GEO");
    std::ofstream(dir_ / "NULS.GEO", std::ios::binary) << std::string(8192, '\0');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PIPE.GEO", "It is a pipe, not a plain file"},
        {"ZERO.GEO", "It is a device, not a plain file"},
        {"NULS.GEO", "It is not a text file"}};
    Script s;
    const auto shown = openDataKeepingGeometry(s);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        clickField(s, kTitle, IDC_OPENGEOMETRY);
        s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
        s.chord({win::VK_CONTROL, 'A'}).text(cases[k].first).key(win::VK_RETURN);
        closeMessage(s, k == 0 ? "geometry_file_is_a_pipe" : "");
        s.check([k, cases, shown] {
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1);
            EXPECT_EQ(lastMessage(),
                      "CANNOT READ FILE: " + cases[k].first + "\r\n" + cases[k].second);
            expectGeometryAsKept(*shown, cases[k].first);
        });
    }
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_FALSE(pipe.readerCame());
}

// A geometry file that stops giving stations at a later record (a word
// that is no number a position can take, an easting not above 0) or that
// gives fewer stations than the grid shows: the user is told how many
// stations it gives and why no more, and what the other rows lose. No
// leaves the grid as it was; Yes takes the stations.
TEST_F(ProgramTest, DataEditorAsksBeforeAGeometryFileTakesFewerStationsThanItsRows) {
    writeModelDatabase();
    const std::string good = "   1500.00   6000.00      0.00\r\n   1510.00   6010.00     14.14\r\n";
    struct Case {
        std::string records, why;
    };
    const std::string unreadable = "its record 3 does not read as three numbers";
    const std::vector<Case> cases = {
        {good + "    -10.00   6020.00     28.28\r\n   1530.00   6030.00     42.42\r\n",
         "the easting of its record 3 is not above 0"},
        {good + "       NaN   6020.00     28.28\r\n", unreadable},
        {good + "   1520.00  Infinity     28.28\r\n", unreadable},
        {good + "   1520.00   6020.00   1.0E+39\r\n", unreadable},
        {good + "   1520.00   1.0E+20     28.28\r\n", unreadable},
        {good, "it ends after record 2"}};
    for (std::size_t k = 0; k < cases.size(); ++k)
        std::ofstream(dir_ / ("PART" + std::to_string(k) + ".GEO"), std::ios::binary)
            << cases[k].records;
    const auto question = [](const std::string& name, const std::string& why) {
        return "The geometry file " + name + " gives 2 stations:\r\n" + why +
               ".\r\nRows 3 to 5 lose their positions; OK asks for new ones, or for the rows to "
               "be emptied.\r\n"
               "Take the 2 stations?";
    };
    // Without an answer the question is left for the user.
    const auto openFile = [](Script& s, const std::string& name, int answer) {
        clickField(s, kTitle, IDC_OPENGEOMETRY);
        s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
        if (answer != 0) s.answerMessageBox(answer);
        s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    };
    auto asked = std::make_shared<std::size_t>(0);
    Script s;
    const auto shown = openDataKeepingGeometry(s);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string name = "PART" + std::to_string(k) + ".GEO";
        openFile(s, name, k == 0 ? 0 : win::IDNO);
        if (k == 0) {
            // The question over the editor, as the user sees it; Return is No.
            s.check([=] {
                win::HWND box = win::GetActiveWindow();
                ASSERT_TRUE(box && box != dialogTitled(kTitle));
                EXPECT_TRUE(win::robot::findDescendantByText(box, question(name, cases[0].why)));
                saveShot(box, "geometry_file_gives_fewer_stations.png");
            });
            s.key(win::VK_RETURN);
        }
        s.check([=] {
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1);
            const auto box = win::testing::lastMessageBox();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, question(name, cases[k].why));
            EXPECT_EQ(box->style & 0xF, static_cast<win::UINT>(win::MB_YESNO));
            expectGeometryAsKept(*shown, name);
            ++*asked;
        });
    }
    // Yes takes the two stations; the later rows have no place, and OK asks
    // for them, as the user was told. Emptied, they are dropped.
    openFile(s, "PART0.GEO", win::IDYES);
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(lastMessage(), noPlace(3));
    });
    clickCell(s, IDC_DATAGRID, 5, 3);
    s.keyDown(win::VK_SHIFT);
    clickCell(s, IDC_DATAGRID, 7, 5);
    s.keyUp(win::VK_SHIFT).key(win::VK_DELETE);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 2);
        EXPECT_EQ(values(w.EAST), (std::vector<float>{1500, 1510}));
        EXPECT_EQ(values(w.NORT), (std::vector<float>{6000, 6010}));
        EXPECT_EQ(values(w.STAT), (std::vector<float>{0, 14.14f}));
        EXPECT_EQ(w.DAT.values(), (std::vector<float>{1, 2}));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*asked, cases.size());
}

// A geometry file holds only stations with a place: an emptied North cell
// is refused with the cursor on it and no file is written, as on OK.
TEST_F(ProgramTest, SaveGeometryRefusesAnEmptiedPosition) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    emptyCell(s, kTitle, IDC_DATAGRID, 3, 2);
    clickField(s, kTitle, IDC_SAVEGEOMETRYAS);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'A'}).text("LINE.GEO").key(win::VK_RETURN);
    s.check([this] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Not all cells contain valid values");
        EXPECT_FALSE(fs::exists(dir_ / "LINE.GEO"));
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->currentColumn, 2);
        EXPECT_EQ(g->currentRow, 1);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Positions too wide for two decimals in a geometry file's ten characters
// (northings in feet) are written with fewer, so that Open Geometry reads
// back what was saved; a position no ten characters hold is refused with
// the station named, and nothing is written.
TEST_F(ProgramTest, SaveGeometryWritesWidePositionsThatOpenGeometryReadsBack) {
    writeModelDatabase();
    Script s;
    s.check([] {
        model::ProfileLine& w = workingProfile();
        for (int k = 1; k <= 5; ++k)
            w.NORT(k) = 16404700.0f + 20.0f * static_cast<float>(k);
        w.EAST(3) = 123456792.0f;
    });
    const auto shown = openDataKeepingGeometry(s);
    clickField(s, kTitle, IDC_SAVEGEOMETRYAS);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("FEET.GEO").key(win::VK_RETURN);
    s.check([this] {
        const std::string written = readFile(dir_ / "FEET.GEO");
        EXPECT_EQ(written.find('*'), std::string::npos);
        // Ten characters each, as the reader takes them.
        EXPECT_EQ(written.substr(0, 96),
                  "   1000.0016404720.0      0.00\r\n   1100.0016404740.0    100.00\r\n"
                  "123456792.16404760.0    200.00\r\n");
    });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("FEET.GEO").key(win::VK_RETURN);
    s.check([=] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        expectGeometryAsKept(*shown, "FEET.GEO");
    });
    clickField(s, kTitle, win::IDCANCEL);
    // An easting of 2.5E9 fits no ten characters.
    s.check([] { workingProfile().EAST(4) = 2.5E9f; });
    chooseProfileMenu(s, "Edit", "Data");
    clickField(s, kTitle, IDC_SAVEGEOMETRYAS);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.answerMessageBox(win::IDOK);
    s.chord({win::VK_CONTROL, 'A'}).text("FAR.GEO").key(win::VK_RETURN);
    s.check([this] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The geometry file cannot hold station 4: its easting 2500000000.00 is wider "
                  "than the file's ten characters.\r\nNothing was saved.");
        EXPECT_FALSE(fs::exists(dir_ / "FAR.GEO"));
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->currentColumn, 1);
        EXPECT_EQ(g->currentRow, 3);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    // The stations set here are the profile's changes.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Save Geometry As proposes the file saved last: a ":" in its name is
// the name's own, so the proposal stands in its folder and Enter saves the
// same file again.
TEST_F(ProgramTest, SaveGeometryAsProposesTheFileWhoseNameHoldsAColon) {
    writeModelDatabase();
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("line:7.GEO").key(win::VK_RETURN);
    s.check([this] {
        ASSERT_TRUE(fs::exists(dir_ / "line:7.GEO"));
        fs::remove(dir_ / "line:7.GEO");
    });
    clickField(s, kTitle, IDC_SAVEGEOMETRYAS);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.key(win::VK_RETURN);
    s.check([this] {
        EXPECT_FALSE(dialogTitled("Varendal Geometry File"));
        EXPECT_FALSE(fs::exists(dir_ / "7.GEO"));
        ASSERT_TRUE(fs::exists(dir_ / "line:7.GEO"));
        EXPECT_EQ(readFile(dir_ / "line:7.GEO").substr(0, 32),
                  "   1000.00   5000.00      0.00\r\n");
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Browsing for a geometry file in another folder leaves the program's
// current folder as it was, so that names given later (a database, a print
// folder) are still the user's folder's; and the file read and saved again
// is the one chosen, a blank its name ends in included, never a namesake
// without it.
TEST_F(ProgramTest, AGeometryFileChosenElsewhereIsTheOneReadAndSavedAndTheFolderStays) {
    writeModelDatabase();
    const fs::path lines = dir_ / "lines";
    fs::create_directories(lines);
    std::vector<StationPosition> records;
    for (int i = 0; i < 5; ++i)
        records.push_back({2000.0f + 50.0f * static_cast<float>(i), 7000.0f,
                           50.0f * static_cast<float>(i)});
    ASSERT_TRUE(writeStationGeometry((lines / "A.GEO ").string(), records));
    bool played = false;
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    clickField(s, kTitle, IDC_OPENGEOMETRY);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Geometry File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("lines/A.GEO ").key(win::VK_RETURN);
    s.check([this] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_EQ(fs::current_path(), dir_);
        const tk::GridRecord* g = gridOf(kTitle, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->columns[1].reals[4], 2200.0f);
        EXPECT_EQ(g->columns[2].reals[4], 7000.0f);
    });
    // Save Geometry writes the file just read, without a question.
    typeIntoCell(s, kTitle, IDC_DATAGRID, 2, 1, "1990");
    clickField(s, kTitle, IDC_SAVEGEOMETRY);
    s.check([this, lines, &played] {
        EXPECT_FALSE(dialogTitled("Varendal Geometry File"));
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        EXPECT_FALSE(fs::exists(lines / "A.GEO"));
        EXPECT_EQ(readFile(lines / "A.GEO ").substr(0, 10), "   1990.00");
        EXPECT_EQ(fs::current_path(), dir_);
        played = true;
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kTitle)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(played);
}

TEST(StationGeometryFiles, CountLeadingRunsWithNaNContinuing) {
    const float nan = std::nanf("");
    EXPECT_EQ(KOUNTVALUES(std::vector<float>{3, nan, 1, 0, 5}, 5), 3);
    EXPECT_EQ(KOUNTVALUES(std::vector<float>{0, 1}, 2), 0);
    EXPECT_EQ(KOUNTVALUESLT(std::vector<float>{0, 2, -1, 4}, 4), 2);
    EXPECT_EQ(KOUNTVALUESLT(std::vector<float>{1, 2}, 1), 1);
}

// Each position is written in ten characters with the most decimals (two
// at most) that fit, and reads back as the same single-precision value.
TEST(StationGeometryFiles, WidePositionsTakeFewerDecimalsAndReadBackTheSame) {
    const std::vector<std::pair<float, std::string>> fitting = {
        {1000.25f, "   1000.25"},     {9999999.0f, "9999999.00"},   {16404720.0f, "16404720.0"},
        {123456792.0f, "123456792."}, {-999999.875f, "-999999.88"}, {-1234567.875f, "-1234567.9"},
        {-99999992.0f, "-99999992."}};
    std::vector<StationPosition> records;
    for (const auto& [value, text] : fitting) {
        EXPECT_EQ(geometryField(value), text) << value;
        records.push_back({value, value, value});
    }
    const fs::path file = fs::temp_directory_path() / ("wide-" + std::to_string(::getpid()));
    ASSERT_TRUE(writeStationGeometry(file.string(), records));
    StationGeometry read = readStationGeometry(file.string(), 1000);
    ASSERT_TRUE(read.read());
    EXPECT_EQ(read.records, records);
    // No ten characters hold these: nothing is written over the file.
    for (const float wide : {2.5E9f, -123456792.0f}) {
        EXPECT_FALSE(geometryField(wide)) << wide;
        std::vector<StationPosition> more = records;
        more[3][1] = wide;
        EXPECT_EQ(positionTooWide(more), (std::pair<std::size_t, std::size_t>{3, 1})) << wide;
        EXPECT_FALSE(writeStationGeometry(file.string(), more));
        EXPECT_EQ(readStationGeometry(file.string(), 1000).records, records);
    }
    fs::remove(file);
}

// Every digit the editor holds comes back from the file it wrote: two
// decimals brought 512.345 back as 512.34 and 0.125 as 0.13. A blank line
// (one an editor leaves at the end, or between records) holds no record:
// it ended the stations, blamed on the record after it.
TEST(StationGeometryFiles, PositionsReadBackWithEveryDigitAndBlankLinesPassOver) {
    const std::vector<std::pair<float, std::string>> digits = {
        {512.345f, "   512.345"}, {0.125f, "     0.125"}, {1.2345f, "    1.2345"},
        {7100000.5f, "7100000.50"}, {1000.25f, "   1000.25"}};
    std::vector<StationPosition> records;
    for (const auto& [value, text] : digits) {
        EXPECT_EQ(geometryField(value), text) << value;
        records.push_back({value, value, value});
    }
    const fs::path file = fs::temp_directory_path() / ("digits-" + std::to_string(::getpid()));
    ASSERT_TRUE(writeStationGeometry(file.string(), records));
    EXPECT_EQ(readStationGeometry(file.string(), 1000).records, records);
    {
        std::ofstream out(file, std::ios::binary);
        out << "    100.00    200.00      0.00\r\n\r\n"
            << "    101.00    201.00      1.00\r\n  \r\n"
            << "    102.00    202.00      2.00\r\n\r\n";
    }
    const StationGeometry read = readStationGeometry(file.string(), 1000);
    fs::remove(file);
    EXPECT_FALSE(read.endsAtUnreadable);
    EXPECT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.usable, 3);
}

TEST(StationGeometryFiles, FieldsWithoutPointHaveTwoImpliedDecimals) {
    const fs::path file = fs::temp_directory_path() / ("geo-" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary);
        out << "    123456   1000.5       250\n"
            << "     10.00     20.00\n"
            << "abc\n";
    }
    StationGeometry read = readStationGeometry(file.string(), 1000);
    fs::remove(file);
    ASSERT_TRUE(read.read());
    EXPECT_TRUE(read.endsAtUnreadable);
    std::vector<StationPosition>& records = read.records;
    ASSERT_EQ(records.size(), 2u);  // the third record does not read
    EXPECT_FLOAT_EQ(records[0][0], 1234.56f);
    EXPECT_FLOAT_EQ(records[0][1], 1000.5f);
    EXPECT_FLOAT_EQ(records[0][2], 2.5f);
    EXPECT_FLOAT_EQ(records[1][2], 0.0f);  // a blank field reads as 0
    EXPECT_EQ(usableStations(records), 2);
    records[1][0] = -10.0f;
    EXPECT_EQ(usableStations(records), 1);
}

// The distance units chosen for the profile are the ones its read-outs
// name at once, whichever dialog chose them: Edit > Data as well as Data
// Parameters. The read-outs went on naming the unit the profile had when it
// was selected.
TEST_F(ProgramTest, TheDistanceUnitChosenInEitherDialogIsTheOneTheReadOutsName) {
    struct Way {
        const char* menuItem;
        const char* title;
    };
    const Way ways[] = {{"Data", kTitle}, {"Data Parameters", "New Profile Parameters"}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.menuItem);
        resetAll();
        writeModelDatabase();
        auto played = std::make_shared<int>(0);
        Script s;
        chooseProfileMenu(s, "Edit", w.menuItem);
        s.check([w] { ASSERT_TRUE(dialogTitled(w.title)); });
        clickField(s, w.title, IDC_XUNIT);
        s.key(win::VK_DOWN).key(win::VK_RETURN);
        clickField(s, w.title, win::IDOK);
        const win::robot::Target middle = [] {
            const util::AxisRecord& a = workingProfile().AXES[0];
            return screenOfInches(
                profileClient(), a.originX + 0.5f * static_cast<float>(a.divCountX) * a.divLengthX,
                a.originY + 0.5f * static_cast<float>(a.divCountY) * a.divLengthY);
        };
        s.moveTo(middle).moveTo(middle);
        s.check([w, played] {
            ASSERT_FALSE(dialogTitled(w.title));
            EXPECT_EQ(workingProfile().XUNIT.view(), "KM      ");
            std::string t = statusText(profileWindow(), 1);
            t.erase(t.find_last_not_of(' ') + 1);
            EXPECT_EQ(t.substr(t.find_last_of(' ') + 1), "KM") << t;
            ++*played;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_EQ(*played, 1);
    }
}

// OK on a grid left without a station is refused with a word, and the
// editor stays open with what was typed: it closed without one, as if
// cancelled, and a new profile's typed name and units were gone. Cancel
// then keeps the profile (or makes none).
TEST_F(ProgramTest, OkOnAGridWithoutStationsSaysSoAndKeepsTheEditorOpen) {
    struct Way {
        const char* what;
        std::function<void(Script&)> open;
        const char* name;  // shown in the editor after OK
    };
    const Way ways[] = {
        {"a profile's stations all deleted",
         [](Script& s) {
             chooseProfileMenu(s, "Edit", "Data");
             s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
             clickCell(s, IDC_DATAGRID, 2, 1);
             for (int i = 0; i < 5; ++i) clickField(s, kTitle, IDC_DELETEROW);
         },
         "Gravity Line"},
        {"a new profile given a name and no station",
         [](Script& s) {
             constexpr const char* kParameters = "New Profile Parameters";
             s.clickAt([] { return win::robot::centreOf(mainWindow()); });
             clickMenuTitle(s, mainWindow, "File");
             s.clickMenuItem("New");
             s.clickMenuItem("Profile");
             s.clickMenuItem("Gravity Profile");
             s.check([=] { ASSERT_TRUE(dialogTitled(kParameters)); });
             clickField(s, kParameters, win::IDOK);
             s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
             typeInto(s, kTitle, IDC_DATASETNAME, "Typed Line");
         },
         "Typed Line"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        resetAll();
        writeModelDatabase();
        auto played = std::make_shared<int>(0);
        Script s;
        w.open(s);
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([w, played] {
            ASSERT_TRUE(dialogTitled(kTitle)) << "closed as if cancelled";
            EXPECT_EQ(lastMessage(),
                      "The grid holds no station: give a row an East, North and Station, or "
                      "Cancel.");
            EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DATASETNAME)), w.name);
            ++*played;
        });
        clickField(s, kTitle, win::IDCANCEL);
        s.check([played] {
            ASSERT_FALSE(dialogTitled(kTitle));
            EXPECT_EQ(database().NPROF, 2);
            EXPECT_EQ(database().profile(1).NSTA, 5);
            EXPECT_EQ(workingProfile().NSTA, 5);
            ++*played;
        });
        exitAskingNothing(s);
        EXPECT_EQ(*played, 2);
    }
}

}  // namespace
}  // namespace shell::test
