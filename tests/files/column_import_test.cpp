#include "files/column_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "files/view_settings.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

class ColumnImport : public ::testing::Test {
  protected:
    files_test::SettingsGuard settings;
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    files_test::FakeDialog dialog;
    model::ProfileLine profile = files_test::newSlot();
    int status = 99;

    void import(const std::string& name, const std::string& text) {
        files_test::writeText(folder.file(name), text);
        toolkit.selection = folder.file(name);
        files::ACIINGRAVMAGVLF(profile, status, "Grav");
    }
};

TEST_F(ColumnImport, TitleLineIsSkippedAndTenStationsRead) {
    std::string text = "EASTING NORTHING ELEV DIST GRAV\r\n";
    for (int i = 1; i <= 10; ++i)
        text += std::to_string(100 * i) + " " + std::to_string(5000 + i) + " " + std::to_string(i) +
                " " + std::to_string(10 * i) + " " + std::to_string(i) + ".25\r\n";
    import("line7.dat", text);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(profile.NSTA, 10);
    EXPECT_EQ(profile.NCOMP, 1);
    EXPECT_EQ(profile.NDGRAF, 1);
    EXPECT_EQ(profile.EAST(3), 300.0f);
    EXPECT_EQ(profile.NORT(10), 5010.0f);
    EXPECT_EQ(profile.ELEV(4), 4.0f);
    EXPECT_EQ(profile.STAT(10), 100.0f);
    EXPECT_EQ(profile.DAT(2, 1), 2.25f);
    EXPECT_FALSE(profile.MASK(5, 1));
    EXPECT_EQ(profile.PNAME, "line7");
    EXPECT_EQ(profile.DTYPE, "Gravity Data");  // the slot's header stays
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "ASCII Data File|*.DAT|");
}

// A file of holes offered as data is refused before it is read: by its
// size when it is larger than any import, by its first bytes otherwise.
// The columns dialog never opens and the profile keeps its stations.
TEST_F(ColumnImport, AFileOfHolesIsRefusedBeforeItIsRead) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* why;
    } cases[] = {
        {"huge.dat", files::kImportFileLimit + 1,
         "It is larger than 1 GB, more than such a file holds"},
        {"holes.dat", 64ull << 20, "It is not a text file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.file(c.name));
        std::filesystem::resize_file(folder.file(c.name), c.size);
        toolkit.selection = folder.file(c.name);
        log.information.clear();
        files::ACIINGRAVMAGVLF(profile, status, "Grav");
        EXPECT_EQ(status, -1);
        ASSERT_EQ(log.information.size(), 1u);
        const std::string& message = log.information[0];
        EXPECT_EQ(message.rfind(std::string("CANNOT READ FILE: ") + c.name, 0), 0u) << message;
        EXPECT_EQ(message.substr(message.find("\r\n") + 2), c.why);
        EXPECT_TRUE(dialog.loaded.empty());
        EXPECT_EQ(profile.NSTA, 0);
    }
}

// A file separates its cells one way, found from its data lines: commas,
// semicolons, tabs and blanks each give the same stations.
TEST_F(ColumnImport, CommasSemicolonsTabsAndBlanksSeparateAlike) {
    for (const char* sep : {",", ";", "\t", " ", "  "}) {
        SCOPED_TRACE(sep);
        profile = files_test::newSlot();
        std::string text;
        for (int first : {1, 6})
            for (int k = first; k < first + 5; ++k)
                text += std::to_string(k) + (k == first + 4 ? "\n" : sep);
        import("a.dat", text);
        ASSERT_EQ(profile.NSTA, 2);
        EXPECT_EQ(profile.DAT(1, 1), 5.0f);
        EXPECT_EQ(profile.EAST(2), 6.0f);
        EXPECT_EQ(profile.NORT(2), 7.0f);
        EXPECT_EQ(profile.DAT(2, 1), 10.0f);
    }
}

// A spreadsheet or an editor saving "UTF-8" puts a byte-order mark before
// the first line: the first station stays a station, with or without a
// title line before it.
TEST_F(ColumnImport, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string head : {"", "EASTING NORTHING ELEV DIST GRAV\r\n"}) {
        SCOPED_TRACE(head);
        profile = files_test::newSlot();
        import("bom.csv", bom + head + "1,2,3,4,5\r\n6,7,8,9,10\r\n");
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(log.all().empty());
        ASSERT_EQ(profile.NSTA, 2);
        EXPECT_EQ(profile.EAST(1), 1.0f);
        EXPECT_EQ(profile.NORT(1), 2.0f);
        EXPECT_EQ(profile.DAT(1, 1), 5.0f);
        EXPECT_EQ(profile.DAT(2, 1), 10.0f);
    }
}

TEST_F(ColumnImport, EastingWordsKeepTheirWholeValue) {
    import("a.dat",
           "123W 200S 0 0 1\n"
           "1.5E5 2.5e2 0 0 2\n"
           "-123456789.5 7N 0 0 3\n");
    ASSERT_EQ(profile.NSTA, 3);
    EXPECT_EQ(profile.EAST(1), -123.0f);
    EXPECT_EQ(profile.NORT(1), -200.0f);
    EXPECT_EQ(profile.EAST(2), 150000.0f);
    EXPECT_EQ(profile.NORT(2), 250.0f);
    EXPECT_EQ(profile.EAST(3), -123456789.5f);
    EXPECT_EQ(profile.NORT(3), 7.0f);
}

// A row that ends before its data column has no reading: it is missing, as
// a reading of NaN is, never a reading of 0. A column no choice names is
// never read: a word there (a note, a flag) takes nothing from the row.
TEST_F(ColumnImport, ShortRowsLackTheirReadingAndUnchosenWordsAreNotRead) {
    dialog.chooseColumns(1, 2, 0, 0, 4);
    import("a.dat",
           "N E X Y\n"         // letters in the chosen columns: a heading
           "1 2\n"             // the missing reading is missing
           "3 4 TEXT 9\n"      // text in a column no choice names is not read
           "5 6 0 7 TAIL\n"    // a word after the last chosen column is not read
           "8 9 0 NaN\n");     // a reading of NaN is missing
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(profile.NSTA, 4);
    EXPECT_EQ(profile.EAST(1), 1.0f);
    EXPECT_EQ(profile.DAT(1, 1), 1.0E20f);
    EXPECT_EQ(profile.DAT(2, 1), 9.0f);
    EXPECT_EQ(profile.DAT(3, 1), 7.0f);
    EXPECT_EQ(profile.ELEV(3), 0.0f);
    EXPECT_EQ(profile.DAT(4, 1), 1.0E20f);
}

// A word that is no number the program can hold, in any chosen column: a
// line without a usable position or reading is no station, and the user is
// told how many were left out and where; a reading of NaN or "*" is missing.
TEST_F(ColumnImport, WordsTheProgramCannotHoldAreNoStationOrAMissingReading) {
    constexpr int kData = 5;
    for (int column = 1; column <= kData; ++column) {
        for (std::string_view word : files_test::kUnusableWords) {
            SCOPED_TRACE(std::to_string(column) + " " + std::string(word));
            const std::string bad = files_test::lineWithWord(kData, column, word);
            log.information.clear();
            import("a.dat",
                   "100 5000 10 0 1.5\n200 5000 10 100 1.5\n" + bad + "\n400 5000 10 300 1.5\n");
            ASSERT_EQ(status, 0);
            const bool missing = column == kData && files_test::meansMissing(word);
            ASSERT_EQ(profile.NSTA, missing ? 4 : 3);
            for (int i = 1; i <= profile.NSTA; ++i) {
                for (float v : {profile.EAST(i), profile.NORT(i), profile.ELEV(i), profile.STAT(i),
                                profile.DAT(i, 1)})
                    EXPECT_TRUE(std::isfinite(v)) << i;
                EXPECT_LE(profile.STAT(i), 300.0f) << i;
            }
            if (missing) {
                EXPECT_EQ(profile.DAT(3, 1), 1.0E20f);
                EXPECT_TRUE(log.information.empty());
            } else {
                EXPECT_EQ(log.information,
                          std::vector<std::string>{
                              "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                              "THE FIRST IS AT LINE 3."});
            }
        }
    }
}

TEST_F(ColumnImport, WithoutDistanceColumnStationsAreSpacedAlongTheLine) {
    dialog.chooseColumns(1, 2, 0, 0, 3);
    import("a.dat", "0 0 1\n3 4 2\n3 10 3\n");
    ASSERT_EQ(profile.NSTA, 3);
    EXPECT_EQ(profile.STAT(1), 0.0f);
    EXPECT_EQ(profile.STAT(2), 5.0f);
    EXPECT_EQ(profile.STAT(3), 11.0f);
}

TEST_F(ColumnImport, DataColumnNotChosenIsMissing) {
    dialog.chooseColumns(1, 2, 0, 0, 0);
    import("a.dat", "1 2\n3 4\n");
    ASSERT_EQ(profile.NSTA, 2);
    EXPECT_EQ(profile.DAT(1, 1), 1.0E20f);
}

// One station is a profile of one station, as the XYZ import and the data
// editor make them; a file without any is refused.
TEST_F(ColumnImport, ASingleRowIsAProfileOfOneStationAndNoRowFindsNoData) {
    const model::ProfileLine before = profile;
    import("none.dat", "TITLE\nX Y Z\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(log.warnings, std::vector<std::string>{"NO DATA FOUND"});
    EXPECT_EQ(profile, before);
    import("one.dat", "TITLE\n1 2 3 4 5\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log.warnings.size(), 1u);
    ASSERT_EQ(profile.NSTA, 1);
    EXPECT_EQ(profile.EAST(1), 1.0f);
    EXPECT_EQ(profile.DAT(1, 1), 5.0f);
    EXPECT_EQ(profile.PNAME, "one");
}

// A record is a heading or not by the reading the import gives its cells:
// positions written with their letters (550E, 200N) make a record, whose
// empty cell keeps its column, never a heading whose commas become blanks
// and whose hour then takes the reading's column. A heading with an empty
// first cell is still a heading.
TEST_F(ColumnImport, ARecordOfLetteredPositionsKeepsItsEmptyCell) {
    import("sheet.csv",
           ",Easting,Northing,Elevation,Distance,Gravity,Hour\n"
           "550E,200N,21,50,,9.5\n"
           "600E,200N,22,100,1.6,9.75\n"
           "650W,200S,,150,1.4,10\n");
    ASSERT_EQ(status, 0);
    ASSERT_EQ(profile.NSTA, 2);
    EXPECT_EQ(profile.EAST(1), 550.0f);
    EXPECT_EQ(profile.NORT(1), 200.0f);
    EXPECT_EQ(profile.STAT(1), 50.0f);
    EXPECT_EQ(profile.DAT(1, 1), 1.0E20f) << "the hour is no reading";
    EXPECT_FLOAT_EQ(profile.DAT(2, 1), 1.6f);
    EXPECT_EQ(
        log.information,
        std::vector<std::string>{"RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: 1\r\n"
                                 "THE FIRST IS AT LINE 4."});
}

// A name longer than a profile keeps is cut to its 20 characters, and the
// user is told what it became.
TEST_F(ColumnImport, AFileNameLongerThanAProfileNameIsCutAndTold) {
    import("NORTHERN-TRAVERSE-LINE-A.DAT", "1 2 3 4 5\n6 7 8 9 10\n");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile.PNAME, "NORTHERN-TRAVERSE-LI");
    EXPECT_EQ(log.information,
              std::vector<std::string>{
                  "NAMES LONGER THAN THE 20 CHARACTERS OF A PROFILE NAME WERE CUT: 1\r\n"
                  "NORTHERN-TRAVERSE-LINE-A IS NOW NORTHERN-TRAVERSE-LI"});
}

TEST_F(ColumnImport, NameIsCutAtTheFirstDot) {
    import("survey.line.2.dat", "1 2 3 4 5\n6 7 8 9 10\n");
    EXPECT_EQ(profile.PNAME, "survey");
}

TEST_F(ColumnImport, CancelAndMissingFile) {
    files::ACIINGRAVMAGVLF(profile, status, "Grav");  // selector cancelled
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(log.all().empty());
    toolkit.selection = folder.file("gone.dat");
    files::ACIINGRAVMAGVLF(profile, status, "Grav");
    EXPECT_EQ(status, -1);
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0].substr(0, 24), "FILE NOT FOUND: gone.dat");
    dialog.button = 2;
    import("a.dat", "1 2 3 4 5\n6 7 8 9 10\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(profile.NSTA, 0);
}

}  // namespace
