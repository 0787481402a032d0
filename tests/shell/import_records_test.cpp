// What the imports keep of the user's files and choices, played as a user
// would: every record, the data type chosen, a unit the program cannot
// read said so, and a line that does not read refused with its number.

#include <functional>
#include <sstream>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/mog_import.h"
#include "files/model_file.h"
#include "files/session_state.h"
#include "files/settings_file.h"
#include "files/text_lines.h"
#include "model/model_check.h"
#include "model/model_units.h"
#include "survey_fixture.h"

namespace shell::test {
namespace {

constexpr const char* kNewProfile = "New Profile Parameters";
constexpr const char* kEditor = "Gravity/Magnetics Data Entry/Edit";

// Two survey lines: the first broken by a comment, the second with a record
// that ends before its reading.
constexpr const char* kSurvey =
    "/ easting northing elevation distance reading\n"
    "LINE 100\n"
    "5000 100 20 0 1.5\n5050 100 21 50 1.7\n5100 100 22 100 1.6\n"
    "/ battery change\n"
    "5150 100 23 150 1.4\n5200 100 24 200 1.3\n5250 100 25 250 1.2\n"
    "LINE 200\n"
    "5000 200 20 0 2.5\n5050 200 21 50 2.7\n5100 200 22 100\n";

TEST_F(ProgramTest, AnXyzImportKeepsTheChosenDataTypeAndEveryRecord) {
    struct Case {
        const char* menu;
        int button;
        const char *type, *unit;
    };
    for (const Case& c : {Case{"Gravity Data", IDC_GRAVMICROGALS, "Microgravity Data", "ugal"},
                          Case{"Magnetics Data", IDC_MAGVERTGRAD, "Magnetics Vert Grad", "nT/m"}}) {
        SCOPED_TRACE(c.type);
        resetAll();
        std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
        Script s;
        clickMenuTitle(s, mainWindow, "File");
        s.clickMenuItem("Import");
        s.clickMenuItem("XYZ Data File");
        s.clickMenuItem(c.menu);
        s.check([] { ASSERT_TRUE(dialogTitled(kNewProfile)); });
        clickField(s, kNewProfile, c.button);
        clickField(s, kNewProfile, win::IDOK);
        s.check([] { ASSERT_TRUE(dialogTitled("ASCII XYZ-Format Data File")); });
        s.chord({win::VK_CONTROL, 'A'}).text("SURVEY.XYZ").key(win::VK_RETURN);
        s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
        s.key(win::VK_RETURN);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        s.check([c] {
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            ASSERT_EQ(database().NPROF, 2);
            for (int k = 1; k <= 2; ++k) {
                const model::ProfileLine& p = database().profile(k);
                EXPECT_EQ(p.DTYPE.trimmed(), c.type) << k;
                EXPECT_EQ(p.DUNIT[0].trimmed(), c.unit) << k;
            }
            const model::ProfileLine& first = database().profile(1);
            ASSERT_EQ(first.NSTA, 6);
            EXPECT_FLOAT_EQ(first.DAT(6, 1), 1.2f);
            EXPECT_FLOAT_EQ(first.ELAST, 5250.0f);
            const model::ProfileLine& second = database().profile(2);
            ASSERT_EQ(second.NSTA, 3);
            EXPECT_EQ(second.DAT(3, 1), 1.0E20f) << "a record without its reading";
            EXPECT_EQ(workingProfile().DTYPE, second.DTYPE);
        });
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

// The program's own sibling ASCII file of a profile, its unit field set to
// UNIT and blank lines after its stations.
void writeSiblingAscii(const fs::path& path, const std::string& unit) {
    model::ProfileLine line;
    makeProfile(line, "UNITLINE", 11, 1000.0f, {});
    line.XUNIT.assign(unit);
    std::string name = path.string();
    int status = -1;
    files::ASCIO(line, 'W', name, status);
    ASSERT_EQ(status, 0);
    std::ofstream(path, std::ios::app) << "\r\n      \r\n";
}

std::string unitText(int id) {
    return win::robot::windowText(field(kEditor, id));
}

TEST_F(ProgramTest, ASiblingAsciiFileOfAnUnknownUnitIsReadWholeAndNotCalculated) {
    writeDatabase("SITE");
    writeSiblingAscii(dir_ / "UNIT.MOG", "XX");
    Script s;
    openSiblingAsciiImport(s);
    s.answerMessageBox(win::IDOK);
    typeFileName(s, "Kervo/Pelk-GM ASCII Data File", "UNIT.MOG");
    s.check([] {
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        ASSERT_EQ(p.NSTA, 11) << "blank lines are no stations";
        EXPECT_FLOAT_EQ(p.ELAST, 501000.0f);
        EXPECT_EQ(p.XUNIT.trimmed(), "XX");
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "THE UNIT \"XX\" OF THE FILE IS NOT KNOWN (M, KM, FT, KFT AND MI ARE).\r\n"
                  "CHOOSE THE PROFILE'S UNITS IN EDIT > DATA PARAMETERS BEFORE CALCULATING.");
        EXPECT_EQ(currentProfile(), 3);
    });
    // The calculation is refused with one message; the curve stays invalid.
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 2u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "THE PROFILE'S UNIT \"XX\" IS NOT KNOWN: NO FORWARD CURVE CAN BE CALCULATED."
                  "\r\nCHOOSE ITS UNITS IN EDIT > DATA PARAMETERS.");
        EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
    });
    // The data editor shows the unit as it is, and OK keeps it.
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        ASSERT_TRUE(dialogTitled(kEditor));
        EXPECT_EQ(unitText(IDC_XUNIT), "XX (not known)");
        EXPECT_EQ(unitText(IDC_ZUNIT), "Meters");
        EXPECT_TRUE(shootDialog(dialogTitled(kEditor), "data_editor_unknown_unit"));
    });
    clickField(s, kEditor, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kEditor));
        EXPECT_EQ(workingProfile().XUNIT.trimmed(), "XX");
        EXPECT_EQ(workingProfile().ZUNIT.trimmed(), "M");
        // OK on what was shown is no edit of the profile.
        EXPECT_FALSE(workingProfileChanged());
    });
    // Only the database, which the import changed, is offered.
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

void importRegional(Script& s, const std::string& file) {
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"}, "ASCII Data File",
                           file);
    s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII File Columns")); });
    s.key(win::VK_RETURN);  // the columns the dialog offers: 1 and 2
}

// A regional file whose second line has no number where one is chosen: the
// import names the line and the regional read before stays as it was.
TEST_F(ProgramTest, ARegionalLineThatDoesNotReadIsRefusedWithItsNumber) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "GOOD.DAT") << "0 4.0\n200 -2.5\n";
    std::ofstream(dir_ / "BAD.DAT") << "0 1.5\nN/A 6.0\n200 2.5\n";
    Script s;
    importRegional(s, "GOOD.DAT");
    s.check([] {
        EXPECT_EQ(workingProfile().NREG, 2);
        EXPECT_EQ(workingProfile().YREG[0], 4.0f);
    });
    s.answerMessageBox(win::IDOK);
    importRegional(s, "BAD.DAT");
    s.check([] {
        EXPECT_FALSE(dialogTitled("Flat ASCII File Columns"));
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "READ ERROR ON INPUT FILE:\r\n" +
                      std::string(files::chosenFile("BAD.DAT").name.trimmed()) + "\r\nLINE:    2");
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.NREG, 2);
        EXPECT_EQ(w.XREG, (std::array<float, 5>{0, 200, 0, 0, 0}));
        EXPECT_EQ(w.YREG, (std::array<float, 5>{4.0f, -2.5f, 0, 0, 0}));
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A regional file whose second control point is NaN: the import refuses it at
// that line, and Remove Regional afterwards takes the regional the profile
// had from every station, leaving no data value that is no number.
TEST_F(ProgramTest, ARegionalFileHoldingNanIsRefusedAndRemoveRegionalKeepsEveryValue) {
    Survey survey;
    survey.regional = 0.3f;
    writeSurvey("SITE", survey);
    std::ofstream(dir_ / "NAN.DAT") << "0 0.8\n2000 NaN\n";
    auto data = std::make_shared<std::vector<float>>();
    auto played = std::make_shared<bool>(false);
    Script s;
    s.check([=] {
        for (int i = 1; i <= workingProfile().NSTA; ++i)
            data->push_back(workingProfile().DAT(i, 1));
    });
    s.answerMessageBox(win::IDOK);
    importRegional(s, "NAN.DAT");
    s.check([] {
        EXPECT_FALSE(dialogTitled("Flat ASCII File Columns"));
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "READ ERROR ON INPUT FILE:\r\n" +
                      std::string(files::chosenFile("NAN.DAT").name.trimmed()) + "\r\nLINE:    2");
        EXPECT_EQ(workingProfile().NREG, 1);
        EXPECT_EQ(workingProfile().YREG[0], 0.3f);
    });
    chooseProfileMenu(s, "Calculate", "Remove Regional");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.NREG, 0);
        ASSERT_EQ(w.NSTA, 41);
        ASSERT_EQ(data->size(), 41u);
        for (int i = 1; i <= w.NSTA; ++i) {
            ASSERT_TRUE(std::isfinite(w.DAT(i, 1))) << i;
            EXPECT_NEAR(w.DAT(i, 1), (*data)[static_cast<std::size_t>(i - 1)] - 0.3f, 1.0E-5f) << i;
        }
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// The start row emptied in the columns dialog of an XYZ import: Enter is
// refused as every number question refuses an empty field, the dialog stays
// with the field to fill, and the row typed then is kept with its box.
TEST_F(ProgramTest, AnEmptiedStartRowIsRefusedAndTheRowTypedThenKeepsItsBox) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    constexpr const char* kColumns = "XYZ File Columns";
    auto refused = std::make_shared<bool>(false);
    Script s;
    importXyzGravity(s, "SURVEY.XYZ");
    clickField(s, kColumns, IDC_STARTROWBOX);
    typeInto(s, kColumns, IDC_STARTROW, "");
    s.key(win::VK_DELETE);
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_RETURN);
    s.check([=] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Please enter a valid number");
        win::HWND d = dialogTitled(kColumns);
        ASSERT_TRUE(d) << "the dialog stays for the field to be filled";
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_STARTROW)), "");
        EXPECT_EQ(database().NPROF, 2);
        EXPECT_TRUE(shootDialog(d, "182_xyz_file_columns_start_row_refused"));
        *refused = true;
    });
    typeInto(s, kColumns, IDC_STARTROW, "2");
    clickField(s, kColumns, win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_FALSE(dialogTitled(kColumns));
        EXPECT_EQ(files::viewSettings().FirstRow, 2);
        EXPECT_EQ(database().NPROF, 4);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*refused);
}

// The start and stop rows chosen in the columns dialog are the rows read:
// of three survey lines, rows 4 to 7 hold only the second, whole.
TEST_F(ProgramTest, AnXyzImportReadsOnlyTheRowsChosen) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "ROWS.XYZ") << "LINE 100\n5000 100 20 0 1.5\n5050 100 21 50 1.7\n"
                                        "LINE 200\n5000 200 20 0 2.5\n5050 200 21 50 2.7\n"
                                        "5100 200 22 100 2.6\n"
                                        "LINE 300\n5000 300 20 0 3.5\n5050 300 21 50 3.7\n";
    constexpr const char* kColumns = "XYZ File Columns";
    Script s;
    importXyzGravity(s, "ROWS.XYZ");
    clickField(s, kColumns, IDC_STARTROWBOX);
    typeInto(s, kColumns, IDC_STARTROW, "4");
    clickField(s, kColumns, IDC_STOPROWBOX);
    typeInto(s, kColumns, IDC_STOPROW, "7");
    clickField(s, kColumns, win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_FALSE(dialogTitled(kColumns));
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& read = database().profile(3);
        ASSERT_EQ(read.NSTA, 3);
        EXPECT_FLOAT_EQ(read.DAT(1, 1), 2.5f);
        EXPECT_FLOAT_EQ(read.DAT(3, 1), 2.6f);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// An XYZ record whose easting is "*", one whose distance is NaN and one whose
// distance is the program's own mark of a missing value (1.0E+20, a station
// that far away would shift every other station's anomaly) have no position:
// the survey line keeps its other stations and the user is told how many
// records were left out and where the first stood.
TEST_F(ProgramTest, XyzRecordsWithoutAPositionAreNoStationsAndTheUserIsTold) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "GAPS.XYZ") << "LINE 100\n"
                                        "5000 100 20 0 1.5\n"
                                        "* 100 21 50 1.7\n"
                                        "5100 100 22 100 1.6\n"
                                        "5150 100 23 NaN 1.4\n"
                                        "5170 100 23 1.0E+20 1.4\n"
                                        "5200 100 24 200 1.3\n";
    constexpr const char* kBox = "Varendal Library Message";
    Script s;
    importXyzGravity(s, "GAPS.XYZ");
    s.key(win::VK_RETURN);
    s.check([] {
        const win::HWND box = dialogTitled(kBox);
        ASSERT_TRUE(box);
        EXPECT_TRUE(shootDialog(box, "xyz_records_left_out"));
    });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_FALSE(dialogTitled(kBox));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 3\r\n"
                  "THE FIRST IS AT LINE 3.");
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        ASSERT_EQ(p.NSTA, 3);
        EXPECT_EQ(p.EAST(2), 5100.0f);
        EXPECT_EQ(p.STAT(3), 200.0f);
        EXPECT_EQ(p.DAT(3, 1), 1.3f);
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// FILE imported as a gravity column file with the columns the chooser
// offers: the line is stored without its fourth line's record, and told so
// once; `stored` checks the three stations kept, `played` tells it did.
Script importTellingLineFourLeftOut(const char* file, std::function<void(const model::ProfileLine&)> stored,
                                    std::shared_ptr<bool> played) {
    Script s;
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", file);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);  // easting, northing, elevation, distance, reading
    s.check([] { ASSERT_TRUE(dialogTitled("Varendal Library Message")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([=] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << lastMessage();
        EXPECT_EQ(lastMessage(),
                  "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                  "THE FIRST IS AT LINE 4.");
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        ASSERT_EQ(p.NSTA, 3);
        stored(p);
        *played = true;
    });
    exitWithoutSaving(s);
    return s;
}

// A column file whose third station holds a word that is no number: a slip
// of the keyboard (the letter l for a 1 in its elevation) or a station
// label of a survey sheet in its distance column (1500+001 and 250-001,
// which Fortran input would read as 15000 and 25). The heading is passed
// over as ever, the other stations make the profile, and the user is told
// which line was left out, as for a record without a usable position.
TEST_F(ProgramTest, AColumnFileRecordWithAWordThatIsNoNumberIsLeftOutAndTold) {
    for (const char* record :
         {"5100 100 2l 100 1.6", "5100 100 22 1500+001 1.6", "5100 100 22 250-001 1.6"}) {
        SCOPED_TRACE(record);
        resetAll();
        writeDatabase("SITE");
        std::ofstream(dir_ / "SLIP.DAT") << "EASTING NORTHING ELEV DIST GRAV\n"
                                            "5000 100 20 0 1.5\n"
                                            "5050 100 21 50 1.7\n"
                                         << record << "\n5150 100 23 150 1.4\n";
        auto played = std::make_shared<bool>(false);
        const auto stored = [](const model::ProfileLine& p) {
            EXPECT_EQ(p.EAST(3), 5150.0f);
            EXPECT_EQ(p.STAT(3), 150.0f);
        };
        ASSERT_EQ(run("pelk-gm SITE.TQM", importTellingLineFourLeftOut("SLIP.DAT", stored, played)),
                  0);
        ASSERT_EQ(win::robot::stop(), 0u);
        EXPECT_TRUE(*played);
    }
}

// A spreadsheet saved as comma-separated values, with a reading not taken
// (an empty cell before the hour column) and an elevation not taken: the
// station without a reading keeps its place with the reading missing, not
// the hour as its reading, and the station without an elevation is left
// out and told, not stored with its distance as elevation and its reading
// as distance. So it is where the positions carry their letters (550E,
// 100N), which the import reads as positions: such a record is no heading.
TEST_F(ProgramTest, EmptyCellsOfASpreadsheetFileKeepTheirColumns) {
    for (const char* letter : {"", "E"}) {
        SCOPED_TRACE(letter);
        resetAll();
        writeDatabase("SITE");
        const std::string e(letter), n(*letter ? "N" : "");
        std::ofstream(dir_ / "SHEET.CSV") << "Easting,Northing,Elevation,Distance,Gravity,Hour\n"
                                          << "5000" + e + ",100" + n + ",20,0,1.5,9.25\n"
                                          << "5050" + e + ",100" + n + ",21,50,,9.5\n"
                                          << "5100" + e + ",100" + n + ",,100,1.6,9.75\n"
                                          << "5150" + e + ",100" + n + ",23,150,1.4,10\n";
        auto played = std::make_shared<bool>(false);
        const auto stored = [](const model::ProfileLine& p) {
            EXPECT_EQ(p.STAT(2), 50.0f);
            EXPECT_EQ(p.DAT(2, 1), 1.0E20f);
            EXPECT_EQ(p.EAST(3), 5150.0f);
            EXPECT_EQ(p.STAT(3), 150.0f);
            EXPECT_EQ(p.DAT(3, 1), 1.4f);
        };
        ASSERT_EQ(
            run("pelk-gm SITE.TQM", importTellingLineFourLeftOut("SHEET.CSV", stored, played)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        EXPECT_TRUE(*played);
    }
}

// A sibling ASCII file whose fifth station line was cut after its easting:
// the import names the line and what it lacks and adds no profile, instead
// of a station at northing 0 with a reading and elevations of 0.
TEST_F(ProgramTest, ASiblingAsciiStationLineCutShortIsToldAndNothingAdded) {
    writeDatabase("SITE");
    writeSiblingAscii(dir_ / "CUT.MOG", "M");
    std::istringstream in(readFile(dir_ / "CUT.MOG"));
    std::string text, line;
    for (int n = 1; std::getline(in, line); ++n)
        text += (n == 13 ? line.substr(0, 31) : line) + "\n";
    std::ofstream(dir_ / "CUT.MOG", std::ios::binary) << text;
    auto played = std::make_shared<bool>(false);
    Script s;
    openSiblingAsciiImport(s);
    s.answerMessageBox(win::IDOK);
    typeFileName(s, "Kervo/Pelk-GM ASCII Data File", "CUT.MOG");
    s.check([=] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(lastMessage(),
                  "READ ERROR AT LINE    13   \r\nTHE LINE ENDS BEFORE COLUMNS 32-44.");
        EXPECT_EQ(database().NPROF, 2);
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A model file whose density key ends its line without a value: File >
// Import > ASCII Model File refuses the key as it refuses a word that is no
// number, instead of reading a body of density 0, and the model stays.
TEST_F(ProgramTest, AModelFileWithoutAValueAfterItsDensityIsRefusedAndTheModelKept) {
    writeSurvey("SITE", Survey{});
    std::ofstream(dir_ / "NODENS.MDL")
        << "BODY: 1 DENSITY:\nVERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -20\n";
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<bool>(false);
    Script s;
    s.check([=] { *before = workingProfile().MODEL; });
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "NODENS.MDL");
    closeMessage(s, "model_file_key_without_value");
    s.check([=] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Read error with pattern: DENSITY:             at line:     1\r\n\r\n"
                  " Read aborted.");
        EXPECT_TRUE(workingProfile().MODEL == *before) << "the model is as it was";
        *played = true;
    });
    chooseMenu(s, "File", "Exit");  // nothing changed, nothing to save
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A model file read by File > Import > ASCII Model File is judged by the
// model check before anything is shown of it: while the read's word is up,
// the window behind already draws the model read, as legal only when it is;
// after it, a model that fails says so with the check's first finding.
// Whatever was read is saved and read back whole, judged the same.
TEST_F(ProgramTest, AModelFileReadIsJudgedByTheModelCheckBeforeItIsShown) {
    struct Case {
        const char* name;
        const char* vertices;
        bool bad;
        const char* finding = "";
    };
    const Case cases[] = {
        {"a block under the surface", "800 -100|800 -300|1200 -300|1200 -100", false},
        {"corners out of order", "800 -100|1200 -300|1200 -100|800 -300", true,
         "two edges of body 1 cross each other"},
        {"a block through the surface", "800 100|800 -300|1200 -300|1200 100", true,
         "some of body 1 stands above the ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        writeSurvey("SITE", Survey{});
        std::string file = "BODY: 1 DENSITY: 2.9\n";
        std::istringstream corners(c.vertices);
        int v = 0;
        for (std::string corner; std::getline(corners, corner, '|');)
            file += "VERT: " + std::to_string(++v) + " " + corner + "\n";
        std::ofstream(dir_ / "READ.MDL") << file;
        auto kept = std::make_shared<model::PolygonModel>();
        auto played = std::make_shared<bool>(false);
        Script s;
        chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                               "Kervo/Pelk-GM ASCII Model File", "READ.MDL");
        s.check([c] {
            ASSERT_TRUE(dialogTitled(kLibraryMessageTitle)) << "the read's word is up";
            const model::PolygonModel& m = workingProfile().MODEL;
            ASSERT_EQ(m.NBOD, 1);
            EXPECT_EQ(model::LBADMODEL(m), c.bad);
            EXPECT_EQ(model::sessionState().BadModel, c.bad) << "the model drawn behind the word";
        });
        closeMessage(s, "");
        s.check([=] {
            EXPECT_EQ(lastMessage(), "READ SUCCESSFUL WITH 1 BODY AND    4 VERTICES.");
            EXPECT_EQ(model::sessionState().BadModel, c.bad);
        });
        if (c.bad) {
            closeMessage(s, "");
            s.check([=] {
                EXPECT_EQ(lastMessage(), "The model read fails the model check: " +
                                             std::string(c.finding) +
                                             ".\r\nNo synthetics can be calculated for it until "
                                             "it is mended; File > Check Model shows where.");
            });
        }
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kLibraryMessageTitle));
            *kept = workingProfile().MODEL;
            *played = true;
        });
        saveProfileAndDatabaseThenExit(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        ASSERT_TRUE(*played);
        model::ProfileDatabase db;
        util::AxisRecord axis;
        readSavedDatabase((dir_ / "SITE.TQM").string(), db, axis);
        const model::PolygonModel& read = db.profile(1).MODEL;
        ASSERT_EQ(read.NBOD, 1);
        ASSERT_EQ(read.vertexCount(), 4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(read.XVRT(k), kept->XVRT(k)) << k;
            EXPECT_EQ(read.ZVRT(k), kept->ZVRT(k)) << k;
            EXPECT_EQ(read.IPOINT(k), kept->IPOINT(k)) << k;
        }
        EXPECT_FLOAT_EQ(read.DENS(1), 2.9f);
        EXPECT_EQ(model::LBADMODEL(read), c.bad);
        model::CLEARDB(db);
    }
}

// A model that fails the model check, read from a file, carried by Paste
// Model into the other profile, by Paste Model to All into both, and
// brought back from its slot: each time the model is judged as it stands.
TEST_F(ProgramTest, AModelThatFailsTheCheckIsJudgedWhereverItIsCarried) {
    writeSurvey("SITE", Survey{});
    std::ofstream(dir_ / "CROSSED.MDL")
        << "BODY: 1 DENSITY: 2.9\nVERT: 1 800 -100\nVERT: 2 1200 -300\nVERT: 3 1200 -100\n"
           "VERT: 4 800 -300\n";
    const auto judged = [](const char* profile, bool bad) {
        ASSERT_EQ(workingProfile().PNAME.trimmed(), profile);
        EXPECT_EQ(model::LBADMODEL(workingProfile().MODEL), bad) << profile;
        EXPECT_EQ(model::sessionState().BadModel, bad) << profile;
    };
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "CROSSED.MDL");
    closeMessage(s, "");
    closeMessage(s, "");
    s.check([=] { judged("Block Line", true); });
    chooseProfileMenu(s, "File", "Save");
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([=] { judged("Side Line", false); });
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([=] { judged("Side Line", true); });
    closeMessage(s, "");
    chooseMenu(s, "Edit", "Paste Model to All");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    closeMessage(s, "");
    s.check([=] {
        judged("Side Line", true);
        EXPECT_TRUE(model::LBADMODEL(database().profile(1).MODEL));
    });
    chooseProfileMenu(s, "File", "Save");
    s.clickOn(profileList);
    s.key(win::VK_UP).key(win::VK_RETURN);
    s.check([=] {
        judged("Block Line", true);
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A model exported from a line kept in kilometres (the file names its
// units on its second line), read by File > Import > ASCII Model File into
// a line kept in metres: the bodies stand where they stood, in metres,
// and the word says the lengths were converted. Read as they stood they lay
// a thousand times too close.
TEST_F(ProgramTest, AModelFileInKilometresIsReadIntoALineInMetres) {
    writeSurvey("SITE", Survey{});
    model::ProfileLine km;
    makeSurveyProfile(km, "Block Line", 5000.0f, Survey{});
    km.XUNIT.assign("KM");
    km.ZUNIT.assign("KM");
    model::convertBodyLengths(km.MODEL, 0.001, 0.001);
    km.MODEL.XTENT1(1) = 2.0f;
    km.MODEL.BKXT1 = 3.0f;
    ASSERT_TRUE(files::writeModelFile((dir_ / "KMBLOCK.MDL").string(), km, km.MODEL));
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "KMBLOCK.MDL");
    closeMessage(s, "");
    s.check([=] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_NE(lastMessage().find("LENGTHS CONVERTED FROM KM ACROSS AND KM DOWN TO M AND M."),
                  std::string::npos)
            << lastMessage();
        const model::PolygonModel& m = workingProfile().MODEL;
        ASSERT_EQ(m.NBOD, 1);
        const float x[] = {800.0f, 800.0f, 1200.0f, 1200.0f};
        const float z[] = {-100.0f, -300.0f, -300.0f, -100.0f};
        for (int v = 1; v <= 4; ++v) {
            EXPECT_NEAR(m.XVRT(v), x[v - 1], 1.0E-3f) << v;
            EXPECT_NEAR(m.ZVRT(v), z[v - 1], 1.0E-3f) << v;
        }
        EXPECT_NEAR(m.XTENT1(1), 2000.0f, 1.0E-3f);
        EXPECT_NEAR(m.BKXT1, 3000.0f, 1.0E-3f);
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A model exported from a line of the other kind (the file's title names
// its data type) read into the open line: a susceptibility is no density,
// so the bodies and the background the file gives come with properties of
// 0, as a model pasted from such a line comes, and the word after the read
// says so once. The model file carries no property unit, so a line of the
// same kind takes the properties as they stand.
TEST_F(ProgramTest, AModelFileOfTheOtherKindIsReadWithPropertiesOf0) {
    struct Case {
        const char *fileType, *lineType;
        const char* told;
    };
    const Case cases[] = {
        {"Magnetics Data", "Gravity Data",
         "THE FILE'S SUSCEPTIBILITIES ARE NO DENSITIES: THE BODIES WERE READ WITH PROPERTIES "
         "OF 0."},
        {"Gravity Data", "Magnetics Data",
         "THE FILE'S DENSITIES ARE NO SUSCEPTIBILITIES: THE BODIES WERE READ WITH PROPERTIES "
         "OF 0."},
        {"Gravity Data", "Gravity Data", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " into " + c.lineType);
        resetAll();
        writeSurvey("SITE", Survey{.secondProfile = false});
        model::ProfileLine other;
        makeSurveyProfile(other, "Block Line", 5000.0f, Survey{});
        other.DTYPE.assign(c.fileType);
        other.MODEL.DENS(1) = 0.25f;
        other.MODEL.DBKG = 0.125f;
        ASSERT_TRUE(files::writeModelFile((dir_ / "OTHER.MDL").string(), other, other.MODEL));
        auto played = std::make_shared<bool>(false);
        Script s;
        s.check([c] { workingProfile().DTYPE.assign(c.lineType); });
        chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                               "Kervo/Pelk-GM ASCII Model File", "OTHER.MDL");
        closeMessage(s, "");
        s.check([c, played] {
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << lastMessage();
            const bool told = lastMessage().find("PROPERTIES OF 0") != std::string::npos;
            EXPECT_EQ(told, c.told != nullptr) << lastMessage();
            if (c.told) {
                EXPECT_NE(lastMessage().find(c.told), std::string::npos) << lastMessage();
            }
            const float kept = c.told ? 0.0f : 1.0f;
            const model::PolygonModel& m = workingProfile().MODEL;
            ASSERT_EQ(m.NBOD, 1);
            EXPECT_EQ(m.DENS(1), 0.25f * kept);
            EXPECT_EQ(m.DBKG, 0.125f * kept);
            *played = true;
        });
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        EXPECT_TRUE(*played);
    }
}

// The columns dialog takes a column far beyond the words of any line (the
// settings keep it for the next import): an XYZ and a column import find at
// once that the lines have no word there, so the readings are missing, and
// the next chooser shows the column as it was left. Reading every empty word
// up to such a column took minutes a record.
TEST_F(ProgramTest, AColumnFarBeyondTheLinesIsAMissingWordFoundAtOnce) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    std::ofstream(dir_ / "LINE.DAT") << "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";
    constexpr const char* kColumns = "XYZ File Columns";
    constexpr const char* kFar = "2147483647";  // the last column the dialog offers
    auto played = std::make_shared<bool>(false);
    Script s;
    importXyzGravity(s, "SURVEY.XYZ");
    typeInto(s, kColumns, IDC_DATACOLUMN, kFar);
    clickField(s, kColumns, win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([=] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        ASSERT_FALSE(dialogTitled(kColumns));
        EXPECT_EQ(database().NPROF, 4);
    });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "LINE.DAT");
    s.check([=] {
        ASSERT_TRUE(dialogTitled(kColumns));
        EXPECT_EQ(win::robot::windowText(field(kColumns, IDC_DATACOLUMN)), kFar);
    });
    clickField(s, kColumns, win::IDOK);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([=] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        ASSERT_EQ(database().NPROF, 5);
        const int stations[] = {6, 3, 2};
        for (int k = 3; k <= 5; ++k) {
            const model::ProfileLine& p = database().profile(k);
            ASSERT_EQ(p.NSTA, stations[k - 3]) << k;
            EXPECT_EQ(p.EAST(2), 5050.0f) << k;
            for (int i = 1; i <= p.NSTA; ++i)
                EXPECT_EQ(p.DAT(i, 1), 1.0E20f) << k << " " << i;
        }
        EXPECT_EQ(files::viewSettings().DataColumn, 2147483647);
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// Every whole number the columns dialogs offer is taken as typed: one that
// single precision does not hold (16777217 would come back as 16777216, the
// column beside it) and the largest an int holds, in the column and row
// fields of the XYZ, column and regional imports alike. Each import goes on
// with what was typed.
TEST_F(ProgramTest, TheColumnsDialogsTakeEveryWholeNumberTheyOfferAsTyped) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    std::ofstream(dir_ / "LINE.DAT") << "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";
    // Control points along the last line imported, the profile then shown.
    std::ofstream(dir_ / "REGIONAL.DAT") << "0 4.0\n50 -2.5\n";
    struct Typed {
        int field;
        const char* text;
        std::function<int()> taken;
    };
    struct Case {
        const char* title;
        std::function<void(Script&)> open;
        std::vector<Typed> typed;
        std::function<bool()> imported;
    };
    auto& vs = files::viewSettings();
    const std::vector<Case> cases = {
        {"XYZ File Columns",
         [](Script& s) { importXyzGravity(s, "SURVEY.XYZ"); },
         {{IDC_DATACOLUMN, "16777217", [&] { return vs.DataColumn; }},
          {IDC_STOPROW, "2147483647", [&] { return std::abs(vs.LastRow); }}},
         [] { return database().NPROF == 4; }},
        {"XYZ File Columns",
         [](Script& s) {
             openGravityColumnImport(s);
             typeFileName(s, "ASCII Data File", "LINE.DAT");
         },
         // The reading's column: a line without a word there has its reading
         // missing, where one without its northing would be no station.
         {{IDC_DATACOLUMN, "2147483647", [&] { return vs.DataColumn; }},
          {IDC_STARTROW, "16777217", [&] { return std::abs(vs.FirstRow); }}},
         [] { return database().NPROF == 5; }},
        {"Flat ASCII File Columns",
         [](Script& s) {
             chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"},
                                    "ASCII Data File", "REGIONAL.DAT");
         },
         {{IDC_STARTROW, "2147483647", [&] { return std::abs(vs.FirstRow); }},
          {IDC_STOPROW, "16777217", [&] { return std::abs(vs.LastRow); }}},
         [] { return workingProfile().NREG == 2; }},
    };
    auto driven = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        c.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        for (const Typed& t : c.typed)
            typeInto(s, c.title, t.field, t.text);
        clickField(s, c.title, win::IDOK);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        s.check([=] {
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
            ASSERT_FALSE(dialogTitled(c.title)) << c.title;
            for (const Typed& t : c.typed)
                EXPECT_EQ(std::to_string(t.taken()), t.text) << c.title << " " << t.field;
            EXPECT_TRUE(c.imported()) << c.title;
            ++*driven;
        });
    }
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*driven, 3);
}

// The settings as the program would write them now.
std::string settingsNow() {
    base::FixedString<24> last;
    return files::settingsText({files::viewSettings(), files::sessionState(), last}, "");
}

// The lines of the settings text AFTER that differ from BEFORE's, "" when none.
std::string changedSettings(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string was, now, changed;
    for (;;) {
        const bool more = static_cast<bool>(std::getline(a, was));
        const bool moreNow = static_cast<bool>(std::getline(b, now));
        if (!more && !moreNow) return changed;
        if (!more) was.clear();
        if (!moreNow) now.clear();
        if (was != now) changed += "\"" + was + "\" -> \"" + now + "\"; ";
    }
}

// Each columns dialog shows the columns and rows kept, OK on what it shows
// or on a change taken back changes no setting, Cancel keeps nothing, and a
// start row of 0 ticked (from the first row) is kept and shown so, its box
// ticked, when the dialog opens again.
TEST_F(ProgramTest, TheColumnsDialogsShowWhatTheyKeep) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    std::ofstream(dir_ / "LINE.DAT") << "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";
    std::ofstream(dir_ / "REGIONAL.DAT") << "0 4.0\n50 -2.5\n";
    struct Case {
        const char* title;
        std::function<void(Script&)> open;
        std::vector<std::pair<int, std::function<int()>>> columns;
    };
    auto& vs = files::viewSettings();
    const std::vector<Case> cases = {
        {"XYZ File Columns",
         [](Script& s) { importXyzGravity(s, "SURVEY.XYZ"); },
         {{IDC_EASTCOLUMN, [&] { return vs.EastingColumn; }},
          {IDC_DATACOLUMN, [&] { return vs.DataColumn; }}}},
        {"XYZ File Columns",
         [](Script& s) {
             openGravityColumnImport(s);
             typeFileName(s, "ASCII Data File", "LINE.DAT");
         },
         {{IDC_STATIONCOLUMN, [&] { return vs.PDistColumn; }},
          {IDC_NORTHCOLUMN, [&] { return vs.NorthingColumn; }}}},
        {"Flat ASCII File Columns",
         [](Script& s) {
             chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"},
                                    "ASCII Data File", "REGIONAL.DAT");
         },
         {{IDC_REGSTATIONCOLUMN, [&] { return vs.SpaceColumn; }},
          {IDC_REGVALUECOLUMN, [&] { return vs.ModelResistColumn; }}}},
    };
    auto text = [](const Case& c, int id) {
        return win::robot::windowText(field(c.title, id));
    };
    auto ticked = [](const Case& c, int id) {
        return win::robot::stateOf(field(c.title, id)).checked == 1;
    };
    auto before = std::make_shared<std::string>();
    auto firstBefore = std::make_shared<int>(0);
    auto shown = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        // Opened: the dialog shows what is kept, and the settings are noted.
        const auto open = [&, c](Script& s) {
            c.open(s);
            s.check([=, &vs] {
                win::HWND d = dialogTitled(c.title);
                ASSERT_TRUE(d) << c.title;
                for (const auto& [id, kept] : c.columns)
                    EXPECT_EQ(text(c, id), std::to_string(kept())) << c.title << " " << id;
                EXPECT_EQ(ticked(c, IDC_STARTROWBOX), vs.FirstRow > 0) << c.title;
                EXPECT_EQ(text(c, IDC_STARTROW), std::to_string(std::abs(vs.FirstRow))) << c.title;
                EXPECT_EQ(ticked(c, IDC_STOPROWBOX), vs.LastRow > 0) << c.title;
                if (vs.LastRow != 0) {
                    EXPECT_EQ(text(c, IDC_STOPROW), std::to_string(std::abs(vs.LastRow)));
                }
                *before = settingsNow();
                *firstBefore = vs.FirstRow;
                ++*shown;
            });
        };
        const auto close = [&, c](Script& s, int button) {
            clickField(s, c.title, button);
            s.clickAt([] { return win::robot::centreOf(mainWindow()); });
            s.check([=] { ASSERT_FALSE(dialogTitled(c.title)) << c.title; });
        };
        // OK on what is shown changes no setting.
        open(s);
        close(s, win::IDOK);
        s.check([=] { EXPECT_EQ(changedSettings(*before, settingsNow()), "") << c.title; });
        // From row 0, the stop box ticked and taken back: from the first row.
        open(s);
        clickField(s, c.title, IDC_STARTROWBOX);
        typeInto(s, c.title, IDC_STARTROW, "0");
        clickField(s, c.title, IDC_STOPROWBOX);
        clickField(s, c.title, IDC_STOPROWBOX);
        close(s, win::IDOK);
        s.check([=, &vs] {
            EXPECT_EQ(vs.FirstRow, 1) << c.title;
            vs.FirstRow = *firstBefore;
            EXPECT_EQ(changedSettings(*before, settingsNow()), "") << c.title << ": rows aside";
            vs.FirstRow = 1;
        });
        // Changes cancelled keep nothing.
        open(s);
        clickField(s, c.title, IDC_STARTROWBOX);
        clickField(s, c.title, IDC_STOPROWBOX);
        typeInto(s, c.title, IDC_STOPROW, "7");
        typeInto(s, c.title, c.columns.front().first, "9");
        close(s, win::IDCANCEL);
        s.check([=] { EXPECT_EQ(changedSettings(*before, settingsNow()), "") << c.title; });
        // The box cleared keeps the row to show again, off.
        open(s);
        clickField(s, c.title, IDC_STARTROWBOX);
        close(s, win::IDOK);
        s.check([=, &vs] { EXPECT_EQ(vs.FirstRow, -1) << c.title; });
    }
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*shown, 12);
}

}  // namespace
}  // namespace shell::test
