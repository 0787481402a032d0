// Imports from the File menus and the toolbar, played as a user would, with
// the files of the example survey and files the program itself exported.

#include <cmath>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/reading_unit.h"
#include "model/model_check.h"
#include "files/mog_import.h"
#include "files/profile_names.h"
#include "files/survey_line_store.h"
#include "files/unsaved_changes.h"
#include "zaf_fixtures.h"

namespace shell::test {
namespace {

// Opens FILE > MENU > ITEM of the window (the main window or the profile
// window) and types NAME into the file selector titled TITLE.
void chooseFile(Script& s, std::function<win::HWND()> window, const std::string& menu,
                const std::string& item, const std::string& title, const std::string& name) {
    clickMenuTitle(s, window, "File");
    if (!menu.empty()) s.clickMenuItem(menu);
    s.clickMenuItem(item);
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << title; });
    s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    // The first click after the selector only brings the main window back.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

model::ProfileLine exampleProfile(int index) {
    model::ProfileDatabase db;
    util::AxisRecord axis{};
    int status = 0;
    files::BIOPELK(db, axis, "LOAD", PELK_SOURCE_DIR "/examples/BASIN.TQM", status);
    EXPECT_EQ(status, 0);
    model::ProfileLine p = db.profile(index);
    model::CLEARDB(db);
    return p;
}

TEST_F(ProgramTest, TheExampleXyzFileImportsIntoAnEmptyDatabaseAsFiveProfiles) {
    Script s;
    s.check([] { ASSERT_EQ(database().NPROF, 0); });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("XYZ Data File");
    s.clickMenuItem("Gravity Data");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    s.key(win::VK_RETURN);
    s.check([] {
        win::HWND box = dialogTitled("ASCII XYZ-Format Data File");
        ASSERT_TRUE(box);
        // Over the window it was opened from, not at the screen's corner.
        const win::RECT r = win::robot::screenRect(box), main = win::robot::screenRect(mainWindow());
        const win::POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_TRUE(centre.x > main.left && centre.x < main.right && centre.y > main.top &&
                    centre.y < main.bottom)
            << r.left << "," << r.top << " over " << main.left << "," << main.top;
    });
    s.chord({win::VK_CONTROL, 'A'})
        .text(PELK_SOURCE_DIR "/examples/BASIN-GRAVITY.XYZ")
        .key(win::VK_RETURN);
    s.check([] {
        ASSERT_TRUE(dialogTitled("XYZ File Columns"));
        EXPECT_TRUE(shootDialog(dialogTitled("XYZ File Columns"), "182_xyz_file_columns"));
        win::HWND preview =
            win::robot::findDescendantById(dialogTitled("XYZ File Columns"), IDC_FILEPREVIEW);
        EXPECT_NE(win::robot::windowText(preview).find("LINE | L1-Gravity"), std::string::npos);
    });
    s.key(win::VK_RETURN);  // the columns as the file has them: E N Z distance value
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        ASSERT_EQ(database().NPROF, 5);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(database().profile(k).PNAME.trimmed(), "L" + std::to_string(k) + "-GRAVITY");
            EXPECT_EQ(database().profile(k).NSTA, 81);
            EXPECT_EQ(listEntry(k), "L" + std::to_string(k) + "-GRAVITY");
        }
        EXPECT_FLOAT_EQ(database().profile(3).NORT(1), 43000.0f);
        EXPECT_EQ(currentProfile(), 5);
        EXPECT_EQ(workingProfile().PNAME.trimmed(), "L5-GRAVITY");
        EXPECT_GT(profileWindow(), 0);
        EXPECT_TRUE(databaseChanged());
        win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_xyz_import.png");
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
}

// A survey line of a single station is a profile like the others: stored,
// listed and shown in the profile window.
TEST_F(ProgramTest, AnXyzSurveyLineOfOneStationBecomesAProfile) {
    std::ofstream(dir_ / "ONE.XYZ")
        << "/ easting northing elevation distance gravity\n"
           "LINE 100N\n"
           "5000 100 20 0 1.5\n5050 100 21 50 1.7\n5100 100 22 100 1.6\n"
           "LINE 200N\n"
           "5000 200 25 0 2.5\n";
    Script s;
    importXyzGravity(s, "ONE.XYZ");
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(database().NPROF, 2);
        EXPECT_EQ(database().profile(1).NSTA, 3);
        const model::ProfileLine& p = database().profile(2);
        EXPECT_EQ(p.PNAME.trimmed(), "200N");
        ASSERT_EQ(p.NSTA, 1);
        EXPECT_FLOAT_EQ(p.DAT(1, 1), 2.5f);
        EXPECT_FLOAT_EQ(p.ELEV(1), 25.0f);
        EXPECT_EQ(listEntry(2), "200N");
        EXPECT_EQ(currentProfile(), 2);
        EXPECT_EQ(workingProfile().NSTA, 1);
        EXPECT_GT(profileWindow(), 0);
        fs::create_directories(PELK_SCREENSHOT_DIR);
        win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_xyz_one_station.png");
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
}

// An XYZ survey line imported with its sensors set 100 m above the surface
// in the new profile's parameters: the file's elevations are the surface,
// and the stations' sensors stand 100 m above it, where the calculation
// takes them.
TEST_F(ProgramTest, AnXyzLineImportedWithTheSensorsAboveTheSurfaceHasThemThere) {
    constexpr const char* kParameters = "New Profile Parameters";
    std::ofstream(dir_ / "ONE.XYZ")
        << "/ easting northing elevation distance gravity\n"
           "LINE 100N\n"
           "5000 100 20 0 1.5\n5050 100 21 50 1.7\n5100 100 22 100 1.6\n";
    Script s;
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("XYZ Data File");
    s.clickMenuItem("Gravity Data");
    s.check([=] { ASSERT_TRUE(dialogTitled(kParameters)); });
    clickField(s, kParameters, IDC_ELEVCONSTANTGRAV);
    typeInto(s, kParameters, IDC_SENSORHEIGHT, "100");
    clickField(s, kParameters, win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII XYZ-Format Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("ONE.XYZ").key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        ASSERT_EQ(database().NPROF, 1);
        const model::ProfileLine& p = database().profile(1);
        ASSERT_EQ(p.NSTA, 3);
        EXPECT_EQ(p.IELEV, 2);
        for (int i = 1; i <= 3; ++i) {
            const float surface = 19.0f + static_cast<float>(i);
            EXPECT_FLOAT_EQ(p.MODEL.ZTOPO(i), surface) << i;
            EXPECT_FLOAT_EQ(p.ELEV(i), surface + 100.0f) << i;
        }
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
}

// Sensors measured above the surface: the columns dialog names the
// elevation column the sensor height and offers a topography column. Both
// imports of the same file stand the surface on that column and each sensor
// its height above it; a record without a surface there is no station, and
// the user is told once.
TEST_F(ProgramTest, MeasuredSensorHeightsStandOverTheTopographyColumn) {
    std::ofstream(dir_ / "HEIGHTS.DAT") << "LINE 7\n"
                                          "5000 100 0 2.5 1.5 20.5\n"
                                          "5050 100 50 3 1.7 21\n"
                                          "5100 100 100 2 1.6 22.5\n"
                                          "5150 100 150 2 1.8\n"
                                          "5200 100 200 2 1.9 *\n";
    constexpr const char* kBox = "Varendal Library Message";
    const std::vector<std::pair<std::string, std::string>> imports = {
        {"XYZ Data File", "ASCII XYZ-Format Data File"}, {"ASCII Data File", "ASCII Data File"}};
    // easting, northing, distance, sensor height, reading, surface
    const std::pair<int, const char*> columns[] = {
        {IDC_EASTCOLUMN, "1"}, {IDC_NORTHCOLUMN, "2"}, {IDC_STATIONCOLUMN, "3"},
        {IDC_ELEVCOLUMN, "4"}, {IDC_DATACOLUMN, "5"},  {IDC_SIXTHCOLUMN, "6"}};
    Script s;
    for (const auto& [item, selector] : imports) {
        importGravityMeasured(s, item, IDC_ELEVMEASURED, selector, "HEIGHTS.DAT");
        for (const auto& [id, column] : columns) typeInto(s, "XYZ File Columns", id, column);
        clickField(s, "XYZ File Columns", win::IDOK);
        s.check([] { ASSERT_TRUE(dialogTitled(kBox)); });
        s.key(win::VK_RETURN);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    }
    s.check([] {
        EXPECT_FALSE(dialogTitled(kBox));
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        for (const auto& box : boxes)
            EXPECT_EQ(box.text,
                      "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 2\r\n"
                      "THE FIRST IS AT LINE 5.");
        ASSERT_EQ(database().NPROF, 2);
        const float surface[] = {20.5f, 21.0f, 22.5f}, height[] = {2.5f, 3.0f, 2.0f};
        for (int k = 1; k <= 2; ++k) {
            const model::ProfileLine& p = database().profile(k);
            EXPECT_EQ(p.IELEV, 3) << k;
            ASSERT_EQ(p.NSTA, 3) << k;
            for (int i = 1; i <= 3; ++i) {
                const auto at = static_cast<std::size_t>(i - 1);
                EXPECT_EQ(p.MODEL.ZTOPO(i), surface[at]) << k << " " << i;
                EXPECT_EQ(p.ELEV(i), surface[at] + height[at]) << k << " " << i;
            }
        }
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
}

// Sheets a careful user writes, imported through File > Import > ASCII Data
// File: a title holding a comma and a digit, or a decimal comma; one record
// typed in the other decimal mark; eastings with a quoted thousands mark; a
// station without a name written ""; UTF-16 without its mark. Each is read
// in the form its records agree on: the numbers written, and the record
// that does not fit told by its line (a title once decided the form and
// "NO DATA FOUND" followed; UTF-16 without its mark was refused before the
// columns dialog opened).
TEST_F(ProgramTest, ATitleARemarkOrOneOddRecordDoesNotDecideASheetsForm) {
    writeDatabase("SITE");
    std::string utf16;  // little-endian, no mark
    for (char c : std::string("200\t5000\t10\t100\t1.5\r\n201\t5001\t11\t110\t1.6\r\n"))
        utf16 += std::string{c, '\0'};
    const struct {
        const char* name;
        std::string text;
        int first;                   // the easting's column; the others follow
        std::vector<float> eastings;  // of the stations made
        const char* told;            // the box, or nothing
    } sheets[] = {
        {"TITLE.DAT",
         "Bouguer anomaly, density 2.67\n200 5000 10 100 1.5\n201 5001 11 110 1.6\n"
         "202 5002 12 120 1.7\n",
         1, {200, 201, 202}, nullptr},
        {"DICHTE.DAT",
         "Dichte 2,67\n200\t5000\t10\t100\t1.5\n201\t5001\t11\t110\t1,6\n"
         "202\t5002\t12\t120\t1.7\n",
         1, {200, 202},
         "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\nTHE FIRST IS AT LINE 3."},
        {"THOUSAND.DAT",
         "E,N,Z,D,G\n\"1,002.50\",5000,10,100,1.5\n\"999.50\",5001,11,110,1.6\n"
         "\"1,003.50\",5002,12,120,1.7\n",
         1, {1002.5f, 999.5f, 1003.5f}, nullptr},
        {"NONAME.DAT",
         "\"\" 1002.50 5000 10 100 1.5\nA2 1003.50 5001 11 110 1.6\n\"B 3\" 1004.50 5002 12 120 1.7\n",
         2, {1002.5f, 1003.5f, 1004.5f}, nullptr},
        {"UTF16.DAT", utf16, 1, {200, 201}, nullptr},
    };
    constexpr const char* kBox = "Varendal Library Message";
    auto played = std::make_shared<int>(0);
    Script s;
    int profiles = 2;
    for (const auto& sheet : sheets) {
        std::ofstream(dir_ / sheet.name, std::ios::binary) << sheet.text;
        s.check([] { win::testing::resetMessageBoxes(); });
        openGravityColumnImport(s);
        typeFileName(s, "ASCII Data File", sheet.name);
        s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
        const int ids[] = {IDC_EASTCOLUMN, IDC_NORTHCOLUMN, IDC_ELEVCOLUMN, IDC_STATIONCOLUMN,
                           IDC_DATACOLUMN};
        for (int k = 0; k < 5; ++k)
            typeInto(s, "XYZ File Columns", ids[k], std::to_string(sheet.first + k));
        clickField(s, "XYZ File Columns", win::IDOK);
        if (sheet.told) {
            s.check([] { ASSERT_TRUE(dialogTitled(kBox)); });
            s.key(win::VK_RETURN);
        }
        ++profiles;
        s.check([sheet, profiles, played] {
            EXPECT_FALSE(dialogTitled(kBox));
            const auto& boxes = win::testing::messageBoxes();
            if (sheet.told) {
                ASSERT_EQ(boxes.size(), 1u) << sheet.name;
                EXPECT_EQ(boxes[0].text, sheet.told);
            } else {
                EXPECT_TRUE(boxes.empty()) << sheet.name << ": " << lastMessage();
            }
            ASSERT_EQ(database().NPROF, profiles) << sheet.name;
            const model::ProfileLine& p = database().profile(profiles);
            ASSERT_EQ(p.NSTA, static_cast<int>(sheet.eastings.size())) << sheet.name;
            for (int i = 1; i <= p.NSTA; ++i)
                EXPECT_EQ(p.EAST(i), sheet.eastings[static_cast<std::size_t>(i - 1)]) << sheet.name;
            EXPECT_EQ(p.NORT(1), 5000.0f) << sheet.name;
            ++*played;
        });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 5);
}

// A sheet whose decimal mark its numbers cannot tell ("512,345" of decimals
// or of thousands): the columns dialog tells the form it found, the user
// chooses the decimal comma in its list, the preview shows the cells read
// so at once, and the import reads them so; the choice is kept for that
// file, and another file opens as found.
TEST_F(ProgramTest, TheFormFoundIsShownAndTheUserChoosesAnother) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "KOMMA.DAT", std::ios::binary)
        << "512,345\t5000\t10\t100\t2\n513,345\t5001\t11\t110\t3\n514,345\t5002\t12\t120\t4\n";
    std::ofstream(dir_ / "PUNKT.DAT", std::ios::binary)
        << "512.345\t5000\t10\t100\t1.325\n513.345\t5001\t11\t110\t1.5\n";
    constexpr const char* kTitle = "XYZ File Columns";
    auto played = std::make_shared<int>(0);
    Script s;
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "KOMMA.DAT");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FORMFOUND)),
                  "Found: tab separated, decimal mark undecided, Windows-1252");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DECIMALMARK)), "As found");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILEPREVIEW)),
                  "512,345 | 5000 | 10 | 100 | 2\r\n513,345 | 5001 | 11 | 110 | 3\r\n"
                  "514,345 | 5002 | 12 | 120 | 4\r\n");
        ++*played;
    });
    clickField(s, kTitle, IDC_DECIMALMARK);
    s.key(win::VK_DOWN).key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DECIMALMARK)), "Comma");
        // Before OK: the preview's cells as the choice reads them.
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILEPREVIEW)),
                  "512.345 | 5000 | 10 | 100 | 2\r\n513.345 | 5001 | 11 | 110 | 3\r\n"
                  "514.345 | 5002 | 12 | 120 | 4\r\n");
        EXPECT_TRUE(shootDialog(dialogTitled(kTitle), "182_xyz_file_columns_form_chosen"));
        ++*played;
    });
    // The separator chosen splits the preview at once as well: semicolons
    // leave each line of tabs one cell.
    clickField(s, kTitle, IDC_SEPARATOR);
    s.key(win::VK_HOME).key(win::VK_DOWN).key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_SEPARATOR)), "Semicolon");
        const std::string preview = win::robot::windowText(field(kTitle, IDC_FILEPREVIEW));
        EXPECT_EQ(preview.find(" | "), std::string::npos) << preview;
        ++*played;
    });
    clickField(s, kTitle, IDC_SEPARATOR);
    s.key(win::VK_HOME).key(win::VK_RETURN);
    clickField(s, kTitle, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTitle));
        ASSERT_EQ(database().NPROF, 3) << lastMessage();
        const model::ProfileLine& p = database().profile(3);
        ASSERT_EQ(p.NSTA, 3);
        EXPECT_EQ(p.EAST(1), 512.345f);
        EXPECT_EQ(p.EAST(3), 514.345f);
        ++*played;
    });
    // The same file again shows the choice kept for it.
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "KOMMA.DAT");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DECIMALMARK)), "Comma");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILEPREVIEW)).substr(0, 9), "512.345 |");
        ++*played;
    });
    clickField(s, kTitle, win::IDCANCEL);
    // Another file, of decimal points, opens as found and reads as written:
    // the comma chosen for the first is not its own.
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "PUNKT.DAT");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_DECIMALMARK)), "As found");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FORMFOUND)),
                  "Found: tab separated, decimal point, Windows-1252");
        ++*played;
    });
    clickField(s, kTitle, win::IDOK);
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTitle));
        ASSERT_EQ(database().NPROF, 4) << lastMessage();
        const model::ProfileLine& p = database().profile(4);
        ASSERT_EQ(p.NSTA, 2);
        EXPECT_EQ(p.EAST(1), 512.345f);
        EXPECT_EQ(p.DAT(1, 1), 1.325f);
        ++*played;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 7);
}

TEST_F(ProgramTest, AColumnFileImportsThroughTheToolbarAndTheNewProfileDialogs) {
    writeDatabase("SITE");
    Script s;
    // The profile window is active: the first click brings the main window up.
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.clickAt(toolbarButton(mainWindow, CMD_IMPORTDATA));
    s.clickMenuItem("ASCII Data File");
    s.clickMenuItem("Gravity Data");
    s.check([] {
        win::HWND d = dialogTitled("New Profile Parameters");
        ASSERT_TRUE(d);
        // Densities in kg/m3, then OK.
        win::SendMessageA(win::robot::findDescendantById(d, IDC_DENSKGM3), win::BM_CLICK, 0, 0);
    });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    s.chord({win::VK_CONTROL, 'A'})
        .text(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT")
        .key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        EXPECT_EQ(p.DTYPE.trimmed(), "Gravity Data");
        // The milligals the dialog showed, left as shown.
        EXPECT_EQ(model::readingUnit(p), "mgal");
        EXPECT_EQ(p.IDENUN, 2);
        ASSERT_EQ(p.NSTA, 81);
        EXPECT_FLOAT_EQ(p.STAT(81), 8000.0f);
        EXPECT_FLOAT_EQ(p.EAST(2), 20100.0f);
        EXPECT_EQ(currentProfile(), 3);
        EXPECT_EQ(workingProfile().PNAME, p.PNAME);
        EXPECT_EQ(listEntry(3), std::string(p.PNAME.trimmed()));
        // The new profile's model follows its stations' elevations.
        EXPECT_EQ(p.MODEL.NTOPO, 81);
        EXPECT_FLOAT_EQ(p.MODEL.ZTOPO(81), p.ELEV(81));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, ANewMagneticProfileTypedInTheDataEditorJoinsTheDatabase) {
    constexpr const char* kEditor = "Gravity/Magnetics Data Entry/Edit";
    writeDatabase("SITE");
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.clickAt(toolbarButton(mainWindow, CMD_NEWPROFILE));
    s.clickMenuItem("Magnetics Profile");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    clickField(s, "New Profile Parameters", IDC_MAGVERTGRAD);
    clickField(s, "New Profile Parameters", win::IDOK);
    s.check([=] { ASSERT_TRUE(dialogTitled(kEditor)); });
    const char* rows[][5] = {{"5000", "100", "0", "20", "3.5"},
                             {"5050", "100", "50", "21", "4.25"},
                             {"5100", "100", "100", "22", "2.75"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) typeIntoCell(s, kEditor, IDC_DATAGRID, c + 2, r + 1, rows[r][c]);
    typeInto(s, kEditor, IDC_DATASETNAME, "Gradient Test");
    clickField(s, kEditor, win::IDOK);
    s.check([=] {
        ASSERT_FALSE(dialogTitled(kEditor));
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        EXPECT_EQ(p.PNAME.trimmed(), "Gradient Test");
        EXPECT_EQ(p.DTYPE.view(), "Magnetics Vert Grad ");
        ASSERT_EQ(p.NSTA, 3);
        EXPECT_FLOAT_EQ(p.DAT(2, 1), 4.25f);
        EXPECT_FLOAT_EQ(p.STAT(3), 100.0f);
        EXPECT_EQ(currentProfile(), 3);
        EXPECT_EQ(listEntry(3), "Gradient Test");
        EXPECT_EQ(workingProfile().PNAME, p.PNAME);
        EXPECT_GT(profileWindow(), 0);
        EXPECT_TRUE(databaseChanged());
    });
    // The type chosen is the new profile's own: Total Field chosen for it
    // later is the total field with its unit, not the empty slot's words.
    chooseProfileMenu(s, "Edit", "Data Parameters");
    s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")); });
    clickField(s, "New Profile Parameters", IDC_MAGTOTAL);
    clickField(s, "New Profile Parameters", win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled("New Profile Parameters"));
        EXPECT_EQ(workingProfile().DTYPE.view(), "Magnetics Total Fld ");
        EXPECT_EQ(workingProfile().DUNIT[0].view(), "nT  ");
    });
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, AModelExportedFromOneProfileIsImportedIntoAnother) {
    fs::copy_file(PELK_SOURCE_DIR "/examples/BASIN.TQM", dir_ / "BASIN.TQM");
    writeDatabase("SITE");
    Script s;
    chooseFile(s, profileFrame, "Export", "Model", "Kervo/Pelk-GM ASCII Model File", "l3.mdl");
    s.check([this] { ASSERT_TRUE(fs::exists(dir_ / "l3.mdl")); });
    chooseMenu(s, "File", "Open");
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.chord({win::VK_CONTROL, 'A'}).text("SITE.TQM").key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        ASSERT_EQ(workingProfile().PNAME, std::string_view("North Line"));
        EXPECT_EQ(workingProfile().MODEL.NBOD, 0);
    });
    // The basin's bodies stand above this line's ground at 0: the model read
    // is kept whole, the user told it fails the check, the window left open.
    s.answerMessageBox(win::IDOK);  // "READ SUCCESSFUL WITH ..."
    s.answerMessageBox(win::IDOK);  // "The model read fails the model check: ..."
    chooseFile(s, profileFrame, "Import", "ASCII Model File", "Kervo/Pelk-GM ASCII Model File",
               "l3.mdl");
    s.check([] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_GE(boxes.size(), 2u);
        const std::string& told = boxes.back().text;
        EXPECT_EQ(told.rfind("The model read fails the model check: ", 0), 0u) << told;
        EXPECT_NE(told.find("the ground"), std::string::npos) << told;
        EXPECT_TRUE(model::sessionState().BadModel);
        // Asked before the example is read: reading it leaves no profile current.
        EXPECT_TRUE(profileWindowOpen());
        EXPECT_TRUE(workingProfileChanged());
        const model::ProfileLine source = exampleProfile(3);
        const model::PolygonModel& a = source.MODEL;
        const model::PolygonModel& b = workingProfile().MODEL;
        EXPECT_EQ(workingProfile().PNAME, std::string_view("North Line"));
        ASSERT_EQ(b.NBOD, a.NBOD);
        ASSERT_EQ(b.vertexCount(), a.vertexCount());
        EXPECT_FLOAT_EQ(b.DBKG, a.DBKG);
        for (int k = 1; k <= a.NBOD; ++k) {
            EXPECT_FLOAT_EQ(b.DENS(k), a.DENS(k));
            EXPECT_EQ(b.LAYER(k), a.LAYER(k));
            EXPECT_EQ(b.IV2(k), a.IV2(k));
        }
        for (int v = 1; v <= a.vertexCount(); ++v) {
            EXPECT_NEAR(b.XVRT(v), a.XVRT(v), 1.0E-6f * std::fabs(a.XVRT(v)) + 1.0E-3f) << v;
            EXPECT_NEAR(b.ZVRT(v), a.ZVRT(v), 1.0E-6f * std::fabs(a.ZVRT(v)) + 1.0E-3f) << v;
        }
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm BASIN.TQM", std::move(s)), 0);
}


// A model exported from a line whose densities are in kg/cu m and imported
// into a line in g/cc: the same rocks, told in the unit of the line read
// into, and the read says so.
TEST_F(ProgramTest, AModelImportedIntoALineOfAnotherDensityUnitIsConverted) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    fillProfile(db.profile(1), true);
    fillProfile(db.profile(2), true);
    const model::PolygonModel grams = db.profile(1).MODEL;
    model::ProfileLine& kilograms = db.profile(1);
    kilograms.PNAME.assign("Kilograms Line");
    kilograms.IDENUN = 2;
    for (int b = 1; b <= kilograms.MODEL.NBOD; ++b) kilograms.MODEL.DENS(b) *= 1000.0f;
    kilograms.MODEL.DBKG *= 1000.0f;
    db.profile(2).PNAME.assign("Grams Line");
    db.profile(2).IDENUN = 1;
    for (int i = 1; i <= 2; ++i) db.name(i) = model::listName(db.profile(i).PNAME);
    db.NPROF = 2;
    saveDatabase(db, "SITE");
    Script s;
    chooseFile(s, profileFrame, "Export", "Model", "Kervo/Pelk-GM ASCII Model File", "kg.mdl");
    s.check([this] { ASSERT_TRUE(fs::exists(dir_ / "kg.mdl")); });
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME, std::string_view("Grams Line")); });
    s.answerMessageBox(win::IDOK);  // "READ SUCCESSFUL WITH ..."
    chooseFile(s, profileFrame, "Import", "ASCII Model File", "Kervo/Pelk-GM ASCII Model File",
               "kg.mdl");
    s.check([grams] {
        ASSERT_FALSE(win::testing::messageBoxes().empty());
        const std::string& told = win::testing::messageBoxes().back().text;
        EXPECT_NE(told.find("DENSITIES CONVERTED FROM kg/cu m TO g/cc."), std::string::npos)
            << told;
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, grams.NBOD);
        for (int b = 1; b <= grams.NBOD; ++b) EXPECT_FLOAT_EQ(m.DENS(b), grams.DENS(b)) << b;
        EXPECT_FLOAT_EQ(m.DBKG, grams.DBKG);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The ASCII file written by the sibling file's own writer from line 3 of the
// example (L3.MOG), and a small binary file of one body over three stations
// (SMALL.ZAF).
void writeSiblingFiles(const fs::path& dir) {
    model::ProfileLine copy = exampleProfile(3);
    std::string name = (dir / "L3.MOG").string();
    int status = -1;
    files::ASCIO(copy, 'W', name, status);
    ASSERT_EQ(status, 0);
    const std::vector<std::uint8_t> zaf = files_test::zafFile(files_test::ZafSpec{});
    std::ofstream(dir / "SMALL.ZAF", std::ios::binary)
        .write(reinterpret_cast<const char*>(zaf.data()), static_cast<std::streamsize>(zaf.size()));
}

TEST_F(ProgramTest, TheSiblingProductsFilesImportIntoTheMainWindow) {
    writeDatabase("SITE");
    const model::ProfileLine line3 = exampleProfile(3);
    writeSiblingFiles(dir_);
    Script s;
    openSiblingAsciiImport(s);
    typeFileName(s, "Kervo/Pelk-GM ASCII Data File", "L3.MOG");
    s.check([line3] {
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        EXPECT_EQ(p.PNAME.trimmed(), "L3-Gravi");  // the file keeps eight characters
        EXPECT_EQ(p.DTYPE.trimmed(), "Gravity Data");
        ASSERT_EQ(p.NSTA, 81);
        for (int i : {1, 9, 81}) {
            EXPECT_FLOAT_EQ(p.STAT(i), line3.STAT(i)) << i;
            EXPECT_FLOAT_EQ(p.EAST(i), line3.EAST(i)) << i;
            EXPECT_NEAR(p.DAT(i, 1), line3.DAT(i, 1), 1.0E-4f) << i;
            EXPECT_NEAR(p.ELEV(i), line3.ELEV(i), 1.0E-4f) << i;
        }
        EXPECT_EQ(currentProfile(), 3);
        EXPECT_EQ(listEntry(3), "L3-Gravi");
        EXPECT_EQ(workingProfile().PNAME, p.PNAME);
        EXPECT_GT(profileWindow(), 0);
        EXPECT_TRUE(databaseChanged());
    });
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("KERVO File (*.ZAF)");
    typeFileName(s, "Kervo File", "SMALL.ZAF");
    s.check([] {
        ASSERT_EQ(database().NPROF, 4);
        const model::ProfileLine& p = database().profile(4);
        EXPECT_EQ(p.NSTA, 3);
        EXPECT_EQ(p.MODEL.NBOD, 1);
        EXPECT_EQ(currentProfile(), 4);
        EXPECT_EQ(workingProfile().PNAME, p.PNAME);
        EXPECT_EQ(workingProfile().MODEL.NBOD, 1);
        EXPECT_EQ(listEntry(4), std::string(p.PNAME.trimmed()));
        fs::create_directories(PELK_SCREENSHOT_DIR);
        win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_sibling_import.png");
    });
    // The data OK'd as imported leave the profile as imported, its surface
    // closed below the ground included.
    constexpr const char* kDataEditor = "Gravity/Magnetics Data Entry/Edit";
    auto imported = std::make_shared<model::ProfileLine>();
    s.check([imported] { *imported = workingProfile(); });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([=] { ASSERT_TRUE(dialogTitled(kDataEditor)); });
    clickField(s, kDataEditor, win::IDOK);
    s.check([=] {
        ASSERT_FALSE(dialogTitled(kDataEditor));
        EXPECT_FALSE(files::profileDiffers(*imported, workingProfile()));
        const model::PolygonModel& m = workingProfile().MODEL;
        EXPECT_EQ(m.XTOPO(4), imported->MODEL.XTOPO(4));
        EXPECT_EQ(m.ZTOPO(4), imported->MODEL.ZTOPO(4));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(win::testing::messageBoxes().empty());
}

// A sibling ASCII file holds more stations than the import takes: the
// first 200 arrive and the user is told how many were left out.
TEST_F(ProgramTest, ALongSiblingAsciiFileTellsHowManyStationsWereLeftOut) {
    writeDatabase("SITE");
    {
        model::ProfileLine line;
        makeProfile(line, "LONGLINE", 250, 4980.0f, {});
        std::string name = (dir_ / "LONG.MOG").string();
        int status = -1;
        files::ASCIO(line, 'W', name, status);
        ASSERT_EQ(status, 0);
    }
    Script s;
    openSiblingAsciiImport(s);
    s.answerMessageBox(win::IDOK);
    typeFileName(s, "Kervo/Pelk-GM ASCII Data File", "LONG.MOG");
    s.check([] {
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        EXPECT_EQ(p.PNAME.trimmed(), "LONGLINE");
        ASSERT_EQ(p.NSTA, 200);
        EXPECT_FLOAT_EQ(p.STAT(200), 199 * 20.0f);
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "ONLY THE FIRST 200 STATIONS WERE READ.\r\n"
                  "STATIONS LEFT OUT AFTER THEM: 50");
        EXPECT_EQ(currentProfile(), 3);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A profile read from a sibling product's file is shown with the bad-model
// flag of its own model, not of the crossed model shown before it (which
// left the calculation refusing a legal model).
TEST_F(ProgramTest, AProfileImportedAfterABadModelIsJudgedByItsOwnModel) {
    writeSiblingFiles(dir_);
    const std::pair<const char*, const char*> kinds[] = {{"ASCII Data File", "L3.MOG"},
                                                         {"KERVO File (*.ZAF)", "SMALL.ZAF"}};
    for (const auto& [item, file] : kinds) {
        resetAll();
        // The body under 1300-1900 m has corners inside and outside the first.
        writeProfiles("SITE", {[](model::ProfileLine& p) {
                          makeProfile(p, "Crossed Line", 21, 4000.0f,
                                      {box(1000, -800, 1600, -200),
                                       {{1300, -500}, {1600, -200}, {1900, -500}, {1600, -800}}});
                      }});
        Script s;
        s.check([] { EXPECT_TRUE(model::sessionState().BadModel); });
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Import");
        s.clickMenuItem(item);
        if (std::string(file) == "L3.MOG") {
            s.clickMenuItem("KERVO ASCII Data File");
            typeFileName(s, "Kervo/Pelk-GM ASCII Data File", file);
        } else {
            typeFileName(s, "Kervo File", file);
        }
        s.check([file] {
            ASSERT_EQ(currentProfile(), 2) << file;
            EXPECT_FALSE(model::LBADMODEL(workingProfile().MODEL)) << file;
            EXPECT_FALSE(model::sessionState().BadModel) << file;
        });
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0) << file;
    }
}

// A database of the full hundred profiles, each a copy of line 3 of the example.
void writeFullDatabase(const std::string& name) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    const model::ProfileLine line3 = exampleProfile(3);
    for (int k = 1; k <= model::kProfileLimit; ++k) {
        db.profile(k) = line3;
        db.name(k) = model::listName(line3.PNAME);
    }
    db.NPROF = model::kProfileLimit;
    saveDatabase(db, name);
}

TEST_F(ProgramTest, AFullDatabaseRefusesEveryCommandThatAddsAProfile) {
    writeFullDatabase("FULL");
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    const std::vector<std::vector<std::string>> commands = {
        {"Import", "XYZ Data File", "Gravity Data"},
        {"Import", "ASCII Data File", "Magnetics Data"},
        {"Import", "ASCII Data File", "KERVO ASCII Data File"},
        {"Import", "KERVO File (*.ZAF)"},
        {"New", "Profile", "Gravity Profile"},
    };
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const std::vector<std::string>& items = commands[k];
        s.answerMessageBox(win::IDOK);
        clickMenuTitle(s, mainWindow, "File");
        for (const std::string& item : items) s.clickMenuItem(item);
        s.check([items, k] {
            // One warning for each command.
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1) << items.back();
            EXPECT_EQ(win::testing::lastMessageBox()->text, files::kTooManyProfiles) << items.back();
            EXPECT_EQ(database().NPROF, model::kProfileLimit);
            // Neither a parameters dialog nor a file selector is left open.
            EXPECT_FALSE(win::robot::findTopLevelByClass("#32770")) << items.back();
        });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm FULL.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, ADatabaseCutShortOpensWithItsWholeProfilesUnsaved) {
    const std::string whole = readFile(PELK_SOURCE_DIR "/examples/BASIN.TQM");
    // Cut in the middle of the file: the profiles before the cut are whole.
    std::ofstream(dir_ / "CUT.TQM", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // "READ ERROR OR END OF FILE AT BYTE ..." while reading the profile's data
    // and the profile block: two boxes while the program starts.
    win::testing::queueMessageBoxAnswer(win::IDOK);
    win::testing::queueMessageBoxAnswer(win::IDOK);
    Script s;
    s.check([] {
        EXPECT_GT(database().NPROF, 2);
        EXPECT_LT(database().NPROF, 10);
        EXPECT_TRUE(databaseChanged());
        EXPECT_EQ(listEntry(1), "L1-Gravity");
    });
    chooseMenu(s, "File", "Exit");
    // Asked whether to save: No keeps the file as it is.
    s.clickOn([] {
        return win::robot::findDescendantById(dialogTitled("Save Changes Dialog"), IDNOBUTTON);
    });
    ASSERT_EQ(run("pelk-gm CUT.TQM", std::move(s)), 0);
    ASSERT_FALSE(win::testing::messageBoxes().empty());
    EXPECT_NE(win::testing::messageBoxes().front().text.find("READ ERROR OR END OF FILE"),
              std::string::npos);
}

// Survey line names that the database would not read back as given (longer
// than it keeps, a tab inside quotes, only tabs) are kept as it reads them:
// the name listed is the name saved and read back, and the data editor
// OK'd unchanged on such a profile takes it without a word.
// Two survey lines whose names differ only past the 20 characters a
// profile name keeps: the import tells once what each name became, and the
// profile list holds two profiles a user can tell apart, each with its own
// stations.
TEST_F(ProgramTest, LongXyzLineNamesAreToldOnceAndKeptApart) {
    std::ofstream(dir_ / "TRAVERSE.XYZ") << "LINE NORTHERN-TRAVERSE-LINE-A\n"
                                            "5000 100 20 0 1.5\n5050 100 21 50 1.7\n"
                                            "LINE NORTHERN-TRAVERSE-LINE-B\n"
                                            "5000 200 20 0 2.5\n5050 200 21 50 2.7\n";
    auto played = std::make_shared<bool>(false);
    Script s;
    importXyzGravity(s, "TRAVERSE.XYZ");
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Library Message")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([played] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(lastMessage(),
                  "NAMES LONGER THAN THE 20 CHARACTERS OF A PROFILE NAME WERE CUT: 2\r\n"
                  "NORTHERN-TRAVERSE-LINE-A IS NOW NORTHERN-TRAVERSE-LI\r\n"
                  "NORTHERN-TRAVERSE-LINE-B IS NOW NORTHERN-TRAVERSE-~2");
        ASSERT_EQ(database().NPROF, 2);
        EXPECT_EQ(listEntry(1), "NORTHERN-TRAVERSE-LI");
        EXPECT_EQ(listEntry(2), "NORTHERN-TRAVERSE-~2");
        EXPECT_EQ(database().profile(1).NORT(1), 100.0f);
        EXPECT_EQ(database().profile(2).NORT(1), 200.0f);
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

TEST_F(ProgramTest, AnImportedLineNameIsKeptAsTheDatabaseReadsItBack) {
    struct Line {
        const char* what;
        std::string nameLine;
    };
    const std::vector<Line> lines = {
        {"25 characters", "LINE ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"only tabs", "LINE \"\t\t\""},
        {"a tab inside", "LINE \"East\tLine\""},
    };
    {
        std::ofstream xyz(dir_ / "NAMES.XYZ");
        xyz << "/ easting northing elevation distance gravity\n";
        for (const Line& l : lines)
            xyz << l.nameLine << "\n5000 100 20 0 1.5\n5050 100 21 50 1.7\n";
    }
    const int count = static_cast<int>(lines.size());
    auto names = std::make_shared<std::vector<std::string>>();
    auto played = std::make_shared<int>(0);
    Script s;
    importXyzGravity(s, "NAMES.XYZ");
    s.answerMessageBox(win::IDOK);  // the long name was cut
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([lines, count, names, played] {
        EXPECT_EQ(lastMessage(),
                  "NAMES LONGER THAN THE 20 CHARACTERS OF A PROFILE NAME WERE CUT: 1\r\n"
                  "ABCDEFGHIJKLMNOPQRSTUVWXY IS NOW ABCDEFGHIJKLMNOPQRST");
        ASSERT_EQ(database().NPROF, count);
        for (int k = 1; k <= count; ++k) {
            const std::string name(database().profile(k).PNAME.trimmed());
            const char* what = lines[static_cast<std::size_t>(k - 1)].what;
            EXPECT_EQ(files::profileNameRefusal(name), "") << what << ": " << name;
            EXPECT_EQ(listEntry(k), name) << what;
            names->push_back(name);
        }
        EXPECT_EQ(workingProfile().PNAME.trimmed(), names->back());
        ++*played;
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        ASSERT_TRUE(dialogTitled("Gravity/Magnetics Data Entry/Edit"));
        win::testing::resetMessageBoxes();
    });
    clickField(s, "Gravity/Magnetics Data Entry/Edit", win::IDOK);
    s.check([names, played] {
        EXPECT_FALSE(dialogTitled("Gravity/Magnetics Data Entry/Edit"));
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        EXPECT_EQ(database().profile(currentProfile()).PNAME.trimmed(), names->back());
        EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [" + names->back() + "]");
        ++*played;
    });
    chooseFileThroughMenus(s, mainWindow, {"File", "Save_As"}, "Pelk-GM Binary File", "NAMES.TQM");
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    EXPECT_EQ(*played, 2);

    resetAll();
    Script next;
    next.check([count, names, played] {
        ASSERT_EQ(database().NPROF, count);
        for (int k = 1; k <= count; ++k) {
            EXPECT_EQ(database().profile(k).PNAME.trimmed(), (*names)[static_cast<std::size_t>(k - 1)]) << k;
            EXPECT_EQ(listEntry(k), (*names)[static_cast<std::size_t>(k - 1)]) << k;
        }
        ++*played;
    });
    chooseMenu(next, "File", "Exit");
    ASSERT_EQ(run("pelk-gm NAMES.TQM", std::move(next)), 0);
    EXPECT_EQ(*played, 3);
}

}  // namespace
}  // namespace shell::test
