#include "files/xyz_import.h"

#include <gtest/gtest.h>

#include <cmath>

#include "files/survey_line_store.h"
#include "files/view_settings.h"
#include "import_fixtures.h"
#include "model/session_state.h"
#include "test_support.h"

namespace {

std::string records(int count, int first = 1, const char* eol = "\n") {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        const std::string v = std::to_string(i);
        text += v + "0 " + v + "00 " + v + " " + v + "5 0." + v + eol;
    }
    return text;
}

class XyzImport : public ::testing::Test, protected files_test::ImportWorld {
  protected:
    std::unique_ptr<model::ProfileDatabase> db = files_test::database();
    int status = 99;

    void import(const std::string& text, std::string_view key = "Grav") {
        files_test::writeText(folder.file("survey.xyz"), text);
        toolkit.selection = folder.file("survey.xyz");
        files::XYZINGRAVMAGVLF(*db, status, key);
    }
};

// The new-profile dialogs fill the first free slot; every survey line of the
// file takes their values, not only the first, whatever the later slots held.
TEST_F(XyzImport, EverySurveyLineTakesTheDialogsValues) {
    model::ProfileLine& dialogSlot = db->profile(1);
    dialogSlot.FIELD = 52000.0f;
    dialogSlot.FINCL = 60.0f;
    dialogSlot.FDECL = 5.0f;
    dialogSlot.IELEV = 2;
    dialogSlot.SENSHT = 1.5f;
    dialogSlot.ISUSUN = 2;
    dialogSlot.XUNIT.assign("M");
    dialogSlot.ZUNIT.assign("FT");
    // A slot left behind by an earlier profile.
    db->profile(2).LABELS.NLAB = 3;
    db->profile(2).NREG = 2;
    db->profile(2).RMSERR = 9.0f;
    import("LINE 1000N\n" + records(5) + "LINE 1100N\n" + records(5, 11) + "LINE 1200N\n" +
           records(4, 21));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const model::ProfileLine& p = db->profile(k);
        EXPECT_EQ(p.FIELD, 52000.0f);
        EXPECT_EQ(p.FINCL, 60.0f);
        EXPECT_EQ(p.FDECL, 5.0f);
        EXPECT_EQ(p.IELEV, 2);
        EXPECT_EQ(p.SENSHT, 1.5f);
        EXPECT_EQ(p.ISUSUN, 2);
        EXPECT_EQ(p.XUNIT, base::FixedString<8>("M"));
        EXPECT_EQ(p.ZUNIT, base::FixedString<8>("FT"));
        EXPECT_EQ(p.LABELS.NLAB, 0);
        EXPECT_EQ(p.NREG, 0);
        EXPECT_EQ(p.RMSERR, 0.0f);
    }
}

TEST_F(XyzImport, TwoSurveyLinesBecomeTwoCompleteProfiles) {
    import("LINE 1000N\n" + records(5) + "LINE 1100N\r\n" + records(5, 11, "\r\n"));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(db->NPROF, 2);
    EXPECT_EQ(model::sessionState().CurrentProfile, 2);
    const auto& a = db->profile(1);
    const auto& b = db->profile(2);
    EXPECT_EQ(a.PNAME, "1000N");
    EXPECT_EQ(b.PNAME, "1100N");
    EXPECT_EQ(db->name(2), "1100N");
    ASSERT_EQ(a.NSTA, 5);
    EXPECT_EQ(a.EAST(2), 20.0f);
    EXPECT_EQ(a.NORT(2), 200.0f);
    EXPECT_EQ(a.ELEV(2), 2.0f);
    EXPECT_EQ(a.STAT(2), 25.0f);
    EXPECT_FLOAT_EQ(a.DAT(2, 1), 0.2f);
    EXPECT_EQ(b.EAST(5), 150.0f);
    EXPECT_EQ(a.SYN(1, 1), 1.0E20f);
    EXPECT_EQ(a.REG(5), 1.0E20f);
    EXPECT_EQ(a.DTYPE, "Gravity Data");
    EXPECT_EQ(a.CUNIT, "m");
    // An empty model under topography that follows the stations.
    EXPECT_EQ(a.MODEL.NBOD, 0);
    EXPECT_EQ(a.MODEL.NTOPO, 5);
    EXPECT_EQ(a.MODEL.XTOPO(3), 35.0f);
    EXPECT_EQ(a.MODEL.ZTOPO(3), 3.0f);
    EXPECT_EQ(a.MODEL.ZTOPO(6), 5.0f);
    EXPECT_EQ(a.MODEL.ZTOPO(9), 1.0f);
    EXPECT_EQ(a.NLGRAF, 1);
    EXPECT_FALSE(model::syntheticsCurrent(a));
    EXPECT_EQ(a.MODEL.TIEEAS, 10.0f);
    EXPECT_EQ(a.MODEL.BASELN, 15.0f);
    EXPECT_NEAR(a.MODEL.AZIM, 5.71f, 0.01f);  // from station 1 to station 5
    EXPECT_NEAR(a.MODEL.STRIKE, a.MODEL.AZIM - 90.0f, 1e-4f);
    EXPECT_EQ(views.rescales, 4);  // the store and the import each fit the data graph
    EXPECT_EQ(views.sectionScales, 2);
}

TEST_F(XyzImport, LineCoordinateStandsInForAMissingEastingColumn) {
    dialog.chooseColumns(0, 2, 0, 0, 3);
    import("LINE 500W\n1 7 0.5\n2 9 0.6\n");
    ASSERT_EQ(db->NPROF, 1);
    EXPECT_EQ(db->profile(1).EAST(1), -500.0f);
    EXPECT_EQ(db->profile(1).EAST(2), -500.0f);
    EXPECT_EQ(db->profile(1).STAT(2), 2.0f);  // distance along the stations
}

TEST_F(XyzImport, CommentsBetweenLinesEndThemAndTheWorkArraysAreReused) {
    import("/ DATE : 2024-05-01\nLINE 1\n" + records(3) + "/ end of line one\n/ UNIT FT\nLINE 2\n" +
           records(2, 7) + "/ trailing comment\n");
    ASSERT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 2);
    EXPECT_EQ(db->profile(1).NSTA, 3);
    EXPECT_EQ(db->profile(1).CUNIT, "m");
    EXPECT_EQ(db->profile(2).NSTA, 2);
    EXPECT_EQ(db->profile(2).EAST(1), 70.0f);
    // The unit comment holds for the lines after it: the letter f and three blanks.
    EXPECT_EQ(db->profile(2).CUNIT.view(), "f   ");
    EXPECT_TRUE(log.all().empty());
}

TEST_F(XyzImport, DataBeforeAnyLineIsIgnored) {
    import(records(4));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(db->NPROF, 0);
    EXPECT_EQ(log.warnings, std::vector<std::string>{"NO LINE KEYWORD EXISTS FOR INPUT DATA"});
}

TEST_F(XyzImport, TwoLineLinesInARowAtTheStartEndTheImport) {
    import("LINE 1\nLINE 2\n" + records(3));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(db->NPROF, 0);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(XyzImport, AnyTextHoldingLineStartsASurveyLineButACommentDoesNot) {
    import("/ COMMENT ON LINE 4\nPIPELINE SURVEY\n" + records(2));
    ASSERT_EQ(db->NPROF, 1);
    EXPECT_EQ(db->profile(1).PNAME, "SURVEY");
    EXPECT_EQ(db->profile(1).EAST(1), 10.0f);  // no line coordinate from SURVEY
}

// A survey line of one station is a profile of one station, however the
// line ends: by a LINE line, a comment, a text line or the end of the file.
TEST_F(XyzImport, OneRecordLinesBecomeProfilesOfOneStation) {
    import("LINE 1\n" + records(1) + "LINE 2\n" + records(2) + "LINE 3\n" + records(1, 4) +
           "/ comment\nLINE 4\n" + records(1, 5) + "X Y Z D G\nLINE 5\n" + records(1, 6));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(db->NPROF, 5);
    const int stations[] = {1, 2, 1, 1, 1};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const model::ProfileLine& p = db->profile(k);
        EXPECT_EQ(p.PNAME, std::to_string(k));
        ASSERT_EQ(p.NSTA, stations[k - 1]);
        EXPECT_EQ(p.MODEL.NTOPO, p.NSTA);
        EXPECT_EQ(p.MODEL.ZTOPO(p.NSTA + 1), p.ELEV(p.NSTA));
        if (p.NSTA == 1) {
            EXPECT_EQ(p.EFIRST, p.ELAST);
        }
    }
    EXPECT_EQ(db->profile(3).EAST(1), 40.0f);
    EXPECT_EQ(db->profile(3).STAT(1), 45.0f);
    EXPECT_EQ(db->profile(5).DAT(1, 1), 0.6f);
}

// A line name longer than the 20 characters a profile name keeps is cut;
// the user is told once what each became, and lines the cut would give one
// name, or the name of a profile already there, stay apart.
TEST_F(XyzImport, LongLineNamesAreCutToldOnceAndKeptApart) {
    db = files_test::database(1);
    db->profile(1).PNAME.assign("SOUTHERN-TRAVERSE-LI");
    import("LINE NORTHERN-TRAVERSE-LINE-A\n" + records(2) + "LINE NORTHERN-TRAVERSE-LINE-B\n" +
           records(2, 3) + "LINE SOUTHERN-TRAVERSE-LINE-C\n" + records(2, 5) + "LINE 1200N\n" +
           records(2, 7));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 5);
    const char* names[] = {"NORTHERN-TRAVERSE-LI", "NORTHERN-TRAVERSE-~2", "SOUTHERN-TRAVERSE-~2",
                           "1200N"};
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(db->profile(k).PNAME, names[k - 2]) << k;
        EXPECT_EQ(db->name(k).trimmed(), names[k - 2]) << k;
    }
    EXPECT_EQ(db->profile(3).EAST(1), 30.0f);
    EXPECT_EQ(log.information,
              std::vector<std::string>{
                  "NAMES LONGER THAN THE 20 CHARACTERS OF A PROFILE NAME WERE CUT: 3\r\n"
                  "NORTHERN-TRAVERSE-LINE-A IS NOW NORTHERN-TRAVERSE-LI\r\n"
                  "NORTHERN-TRAVERSE-LINE-B IS NOW NORTHERN-TRAVERSE-~2\r\n"
                  "SOUTHERN-TRAVERSE-LINE-C IS NOW SOUTHERN-TRAVERSE-~2"});
}

TEST_F(XyzImport, TwentyFiveHundredRecordsAreAllStored) {
    std::string text = "LINE 9\n";
    for (int i = 1; i <= 2500; ++i)
        text += std::to_string(i) + " 0 0 " + std::to_string(i) + " 1\n";
    import(text);
    ASSERT_EQ(db->NPROF, 1);
    EXPECT_EQ(db->profile(1).NSTA, 2500);
    EXPECT_EQ(db->profile(1).STAT(2500), 2500.0f);
}

// A column no choice names (a flag, a note) is never read; a word that is
// no number in a chosen column after the first leaves its record out, told
// with its line, and the records after it are read.
TEST_F(XyzImport, UnchosenColumnsAreNotReadAndBadChosenWordsLeaveTheirRecordOut) {
    // Data in column 5: N/A in column 6 and text in column 7 are not read.
    import("LINE 1\n" + records(2) + "LINE 2\n1 2 3 4 5 6 TEXT\n1 2 3 4 5 N/A\n1 2 3 4 5 6\n");
    EXPECT_EQ(db->NPROF, 2);
    EXPECT_EQ(db->profile(2).NSTA, 3);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(status, 0);
    db = files_test::database();
    log.information.clear();
    import("LINE 1\n" + records(2) + "LINE 2\n1 2 3 4 5\n1 2 3 BAD 5\n2 3 4 5 6\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.warnings.empty()) << ::testing::PrintToString(log.warnings);
    EXPECT_EQ(log.information, std::vector<std::string>{
                                   "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                                   "THE FIRST IS AT LINE 6."});
    ASSERT_EQ(db->NPROF, 2);
    EXPECT_EQ(db->profile(2).NSTA, 2);
    EXPECT_EQ(db->profile(2).DAT(2, 1), 6.0f);
}

TEST_F(XyzImport, NegativeExponentsKeepTheirSignAndMinusSignsSeparateWords) {
    dialog.chooseColumns(1, 2, 0, 0, 3, 4);
    import("LINE 1\n1.5E-03 2.5-3.0 -7\n2 1.0E+02-4 8\n");
    ASSERT_EQ(db->NPROF, 1);
    const auto& p = db->profile(1);
    EXPECT_FLOAT_EQ(p.EAST(1), 0.0015f);
    EXPECT_EQ(p.NORT(1), 2.5f);
    EXPECT_EQ(p.DAT(1, 1), -3.0f);
    EXPECT_EQ(p.NORT(2), 100.0f);
    EXPECT_EQ(p.DAT(2, 1), -4.0f);
}

// Comments, notes and repeated headers inside a survey line are passed
// over: every record after them still belongs to the line.
TEST_F(XyzImport, CommentsAndTextInsideALineKeepItsRecords) {
    for (const char* between : {"/ battery change\n", "X Y Z D G\n", "BASE STATION REOCCUPIED\n",
                                "/ UNIT M\nX Y Z D G\n"}) {
        SCOPED_TRACE(between);
        db = files_test::database();
        log.warnings.clear();
        log.information.clear();
        import("LINE 100\nX Y Z D G\n" + records(3) + between + records(3, 4) + "LINE 200\n" +
               records(3, 7));
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(log.all().empty());
        ASSERT_EQ(db->NPROF, 2);
        ASSERT_EQ(db->profile(1).NSTA, 6);
        EXPECT_EQ(db->profile(1).EAST(6), 60.0f);
        EXPECT_EQ(db->profile(1).ELAST, 60.0f);
        EXPECT_EQ(db->profile(2).NSTA, 3);
        EXPECT_EQ(db->profile(2).PNAME, "200");
    }
}

// A tie line is a survey line of its own; records before the first LINE
// keyword have no line to go to, and the user is told how many they were.
TEST_F(XyzImport, TieLinesAreKeptAndRecordsBeforeTheFirstLineAreCounted) {
    import(records(2, 20) + "LINE 100\n" + records(3) + "TIE 10\n" + records(2, 4) +
           "LINE 200\n" + records(2, 6));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 3);
    EXPECT_EQ(db->profile(1).NSTA, 3);
    EXPECT_EQ(db->profile(2).PNAME, "TIE 10");
    ASSERT_EQ(db->profile(2).NSTA, 2);
    EXPECT_EQ(db->profile(2).EAST(1), 40.0f);
    EXPECT_EQ(db->profile(3).PNAME, "200");
    EXPECT_EQ(log.information, std::vector<std::string>{"RECORDS BEFORE THE FIRST LINE KEYWORD "
                                                        "WERE LEFT OUT: 2"});
}

// A record that ends before its data column has no reading: it is missing,
// as "*" is, and so is a reading of NaN.
TEST_F(XyzImport, AMissingOrNanReadingIsAMissingValue) {
    import("LINE 1\n10 100 1 15 0.1\n30 300 3 35\n40 400 4 45 NAN\n50 500 5 55 *\n");
    ASSERT_EQ(db->NPROF, 1);
    const model::ProfileLine& p = db->profile(1);
    ASSERT_EQ(p.NSTA, 4);
    EXPECT_FLOAT_EQ(p.DAT(1, 1), 0.1f);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(p.DAT(i, 1), 1.0E20f) << i;
    EXPECT_EQ(p.ELEV(2), 3.0f);
    EXPECT_TRUE(log.all().empty());
}

// A record whose position, distance or reading is no number the program can
// hold (a "*" or NaN where a position belongs among them) is no station: the
// survey line keeps its other records and the user is told how many were
// left out and where. A reading of NaN or "*" is missing, as above.
TEST_F(XyzImport, RecordsWithoutAUsablePositionOrReadingAreCountedAndTold) {
    constexpr int kData = 5;
    for (int column = 1; column <= kData; ++column) {
        for (std::string_view word : files_test::kUnusableWords) {
            SCOPED_TRACE(std::to_string(column) + " " + std::string(word));
            const std::string bad = files_test::lineWithWord(kData, column, word);
            db = files_test::database();
            log.information.clear();
            import("LINE 100\n" + records(2) + bad + "\n" + records(1, 3));
            ASSERT_EQ(status, 0);
            ASSERT_EQ(db->NPROF, 1);
            const model::ProfileLine& p = db->profile(1);
            const bool missing = column == kData && files_test::meansMissing(word);
            ASSERT_EQ(p.NSTA, missing ? 4 : 3);
            for (int i = 1; i <= p.NSTA; ++i)
                for (float v : {p.EAST(i), p.NORT(i), p.ELEV(i), p.STAT(i), p.DAT(i, 1)})
                    EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0E20f) << i;
            EXPECT_EQ(p.EAST(p.NSTA), 30.0f);
            if (missing) {
                EXPECT_EQ(p.DAT(3, 1), 1.0E20f);
                EXPECT_TRUE(log.information.empty());
            } else {
                EXPECT_EQ(log.information,
                          std::vector<std::string>{
                              "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                              "THE FIRST IS AT LINE 4."});
            }
        }
    }
}

// A survey line whose every record is refused is told by those records and
// their lines, not as a missing LINE keyword, and the survey lines after it
// are read; where no line holds a record read, the file holds no data.
TEST_F(XyzImport, ALineOfRefusedRecordsIsToldByThem) {
    const std::string refused = files_test::lineWithWord(5, 1, "NaN") + "\n";
    const std::vector<std::string> told = {
        "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 2\r\nTHE FIRST IS AT LINE 2."};
    import("LINE 1\n" + refused + refused + "LINE 2\n" + records(2));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 1);
    EXPECT_EQ(db->profile(1).NSTA, 2);
    EXPECT_EQ(log.information, told);
    EXPECT_TRUE(log.warnings.empty()) << ::testing::PrintToString(log.warnings);

    db = files_test::database();
    log.information.clear();
    log.warnings.clear();
    import("LINE 1\n" + refused + refused);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(db->NPROF, 0);
    EXPECT_EQ(log.information, told);
    EXPECT_EQ(log.warnings, std::vector<std::string>{"NO DATA FOUND"});
}

// The start and stop rows choose the records read; the LINE line and the
// UNIT comment above the start row still say which survey line and unit
// the records chosen belong to.
TEST_F(XyzImport, ChosenRowsTakeTheirRecordsInTheirSurveyLine) {
    const std::string text = "/ UNIT FT\nLINE 100N\n" + records(4) + "LINE 200N\n" + records(3, 11);
    struct Case {
        int first, last;
        std::vector<std::string> names;
        std::vector<int> stations;
        float firstEasting;
    };
    const Case cases[] = {
        {4, 0, {"100N", "200N"}, {3, 3}, 20.0f},   // start inside the first line
        {9, 0, {"200N"}, {2}, 120.0f},             // start inside the second line
        {7, 0, {"200N"}, {3}, 110.0f},             // start at the second LINE line
        {1, 5, {"100N"}, {3}, 10.0f},              // guard: a stop row
        {-4, -5, {"100N", "200N"}, {4, 3}, 10.0f}, // guard: both boxes off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.last));
        db = files_test::database();
        log.warnings.clear();
        files::viewSettings().FirstRow = c.first;
        files::viewSettings().LastRow = c.last;
        import(text);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(db->NPROF, static_cast<int>(c.names.size()));
        for (int k = 1; k <= db->NPROF; ++k) {
            EXPECT_EQ(db->profile(k).PNAME.trimmed(), c.names[k - 1]);
            EXPECT_EQ(db->profile(k).NSTA, c.stations[k - 1]);
            EXPECT_EQ(db->profile(k).CUNIT.view().substr(0, 1), "f");
        }
        EXPECT_EQ(db->profile(1).EAST(1), c.firstEasting);
        EXPECT_TRUE(log.warnings.empty());
    }
}

// The sixth column is shown and used only for a sensor height or elevation
// (or a second component): a choice left in it by an earlier import, which
// the chooser hides, takes no part in a one-component import of another
// mode. A flag word after the reading then ends nothing.
TEST_F(XyzImport, AHiddenSixthColumnTakesNoPart) {
    // Guard: in a sensor-height mode the sixth column is read, and a word
    // after it as after any last column.
    const std::pair<int, std::string> cases[] = {{1, " OK"}, {2, " OK"}, {3, ""}};
    for (const auto& [mode, flag] : cases) {
        SCOPED_TRACE(mode);
        db = files_test::database();
        log.warnings.clear();
        db->profile(1).IELEV = mode;
        files::viewSettings().ColumnIncrement = 6;
        import("LINE 1\n10 100 1 15 0.1 5" + flag + "\n20 200 2 25 0.2 6" + flag + "\n");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(db->NPROF, 1);
        if (db->NPROF != 1) continue;
        EXPECT_EQ(db->profile(1).NSTA, 2);
        EXPECT_FLOAT_EQ(db->profile(1).DAT(2, 1), 0.2f);
        EXPECT_TRUE(log.warnings.empty());
    }
}

TEST_F(XyzImport, TheHundredAndFirstProfileIsRefused) {
    db = files_test::database(99);
    import("LINE 1\n" + records(2) + "LINE 2\n" + records(2));
    EXPECT_EQ(db->NPROF, 100);
    EXPECT_EQ(db->profile(100).PNAME, "1");
    EXPECT_EQ(log.warnings, std::vector<std::string>{std::string(files::kTooManyProfiles) +
                                                     "\r\nSURVEY LINES LEFT OUT: 1"});
    EXPECT_EQ(status, 0);
}

TEST_F(XyzImport, SelectorAndChooserCancelled) {
    files::XYZINGRAVMAGVLF(*db, status, "Grav");
    EXPECT_EQ(status, -1);
    dialog.button = 2;
    import("LINE 1\n" + records(2));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(db->NPROF, 0);
    EXPECT_TRUE(log.all().empty());
}

TEST(SurveyLineStore, NamesUnitsAndComponentsByKey) {
    files_test::MessageLog log;
    auto db = files_test::database(11);
    files::SurveyLine line;
    line.append(1, 2, 3, 4, 5, 6);
    line.append(7, 8, 9, 10, 11, 12);
    // The type the new-profile dialog chose for the slot is kept.
    db->profile(12).DTYPE = std::string_view("Magnetics Vert Grad");
    db->profile(12).DUNIT[0] = std::string_view("nT/m");
    ASSERT_TRUE(files::STOREPROFILE(*db, line, base::FixedString<20>(), "Mag ", "FT"));
    auto& p = db->profile(12);
    EXPECT_EQ(db->NPROF, 11);  // counting the slot in is the caller's
    EXPECT_EQ(p.PNAME, "Untitled012");
    EXPECT_EQ(db->name(12), "Untitled012");
    EXPECT_EQ(p.DTYPE, "Magnetics Vert Grad");
    EXPECT_EQ(p.DUNIT[0], "nT/m");
    EXPECT_EQ(p.CUNIT.view(), "F   ");
    EXPECT_EQ(p.ELAST, 7.0f);
    EXPECT_EQ(p.NLAST, 8.0f);

    db->NPROF = 12;
    ASSERT_TRUE(files::STOREPROFILE(*db, line, "G1", "GMag", base::FixedString<4>()));
    auto& g = db->profile(13);
    EXPECT_EQ(g.NCOMP, 2);
    EXPECT_EQ(g.NDGRAF, 2);
    EXPECT_EQ(g.DUNIT[1], "nT");
    EXPECT_EQ(g.DAT(2, 2), 12.0f);
    EXPECT_EQ(g.SYN(2, 2), 1.0E20f);
    EXPECT_TRUE(g.AXES[1].yLabelsRight);

    db->NPROF = 13;
    const model::ProfileLine before = db->profile(14);
    EXPECT_FALSE(files::STOREPROFILE(*db, line, "X", "Bad!", base::FixedString<4>()));
    EXPECT_EQ(db->profile(14), before);
    EXPECT_EQ(log.warnings.back(), "UNKNOWN CASE SELECTION IN SUBROUTINE StoreProfile: Bad!");
}

// The key decides the kind of data; the slot's type is kept when it is of
// that kind, and gives way to the key's when it is of another.
TEST(SurveyLineStore, TheSlotsTypeIsKeptWhenItIsOfTheKeysKind) {
    struct Case {
        const char *slotType, *slotUnit, *key, *type, *unit;
    };
    for (const Case& c : {Case{"Microgravity Data", "ugal", "Grav", "Microgravity Data", "ugal"},
                          Case{"Gravity Gradient", "mgal", "Grav", "Gravity Gradient", "mgal"},
                          Case{"Magnetics Z-Comp", "nT", "Mag ", "Magnetics Z-Comp", "nT"},
                          Case{"Magnetics Total Fld", "nT", "Grav", "Gravity Data", "mgal"},
                          Case{"Gravity Data", "mgal", "Mag ", "Magnetics Data", "nT"},
                          Case{"", "", "Grav", "Gravity Data", "mgal"}}) {
        SCOPED_TRACE(std::string(c.slotType) + " " + c.key);
        auto db = files_test::database();
        files::SurveyLine line;
        line.append(1, 2, 3, 4, 5, 6);
        db->profile(1).DTYPE = std::string_view(c.slotType);
        db->profile(1).DUNIT[0] = std::string_view(c.slotUnit);
        ASSERT_TRUE(files::STOREPROFILE(*db, line, "L", c.key, base::FixedString<4>()));
        EXPECT_EQ(db->profile(1).DTYPE, std::string_view(c.type));
        EXPECT_EQ(db->profile(1).DUNIT[0], std::string_view(c.unit));
    }
}

}  // namespace
