/*
 * Tests that the XYZ export writes header lines, a padded LINE line and fixed-width station
 * records with CRLF endings, and that the XYZ import reads those files back to the same numbers.
 * SetUp builds one three-station, two-component profile with topography under its stations, and
 * each test changes only what it checks. Files go to a temporary folder, and written() reads them
 * back as lines. Messages and file-selector calls are caught by the fixture's log and toolkit, so
 * tests can check that none happened.
 */
#include "files/xyz_export.h"

#include <gtest/gtest.h>

#include "files/view_settings.h"
#include "files/xyz_import.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

class XyzExport : public ::testing::Test {
  protected:
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    model::ProfileLine profile = files_test::newSlot();

    void SetUp() override {
        profile.PNAME = std::string_view("L200E");
        profile.FIELD = 50000.0f;
        profile.FINCL = -65.5f;
        profile.FDECL = 2.25f;
        profile.MODEL.AZIM = 90.0f;
        profile.NSTA = 3;
        profile.NCOMP = 2;
        int status = 0;
        model::ALLOCPF(profile, status);
        // The three first-component readings test the number format: an ordinary value, a small
        // negative one, and 1.0E20, which the import tests treat as a missing value.
        const float data[3] = {1234.5f, -1.5E-3f, 1.0E20f};
        for (int i = 1; i <= 3; ++i) {
            // Eastings come out as 510, 520 and 530, and distances as 0, 10 and 20, matching the
            // first columns of the records expected below.
            profile.EAST(i) = 500.0f + 10.0f * static_cast<float>(i);
            profile.NORT(i) = -20.5f;
            profile.STAT(i) = 10.0f * static_cast<float>(i - 1);
            profile.ELEV(i) = 101.5f;
            profile.DAT(i, 1) = data[i - 1];
            profile.DAT(i, 2) = 7.0f;
            // Synthetics are filled but not recorded, so an export that asks for them finds them
            // unavailable until model::recordSynthetics is called.
            profile.SYN(i, 1) = 3.0f * static_cast<float>(i);
        }
        profile.MODEL.NTOPO = 3;
        // Seven entries are allocated but only the first three are set. ZTOPO(i) is 100+i, so the
        // first record's fourth column reads 101.0, while its fifth, 1.0150E+02, is ELEV(1)=101.5.
        profile.MODEL.XTOPO.allocate(7);
        profile.MODEL.ZTOPO.allocate(7);
        for (int i = 1; i <= 3; ++i) {
            profile.MODEL.XTOPO(i) = profile.STAT(i);
            profile.MODEL.ZTOPO(i) = 100.0f + static_cast<float>(i);
        }
    }

    // Fails the calling test unless crlfLines reports CRLF line endings.
    std::vector<std::string> written(const std::string& name) {
        bool crlf = false;
        auto lines = files_test::crlfLines(files_test::readText(folder.file(name)), crlf);
        EXPECT_TRUE(crlf);
        return lines;
    }
};

TEST_F(XyzExport, LongRecordsOfThreeStations) {
    std::string name = folder.file("p.xyz");
    // The third argument asks for synthetics instead of data; the fourth asks for long records,
    // which hold elevations and every component.
    files::XYZOUT(profile, name, false, true);
    const auto lines = written("p.xyz");
    // Seven header and LINE lines, then one record per station.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "/ INDUCING FIELD :    50000.000");
    EXPECT_EQ(lines[1], "/ INCLINATION    :      -65.500");
    EXPECT_EQ(lines[3], "/ PROFILE DIRECT.:       90.000");
    EXPECT_EQ(lines[4], "/ TYPE OF DATA   : Gravity Data        ");
    EXPECT_EQ(lines[5], "/ DISTANCE UNITS : M   ");
    // The LINE line is padded to 25 characters, here "LINE L200E" and 15 blanks.
    EXPECT_EQ(lines[6], "LINE L200E               ");
    // The profile's second component follows the first.
    EXPECT_EQ(lines[7],
              "    510.0     -20.5       0.0     101.0  1.0150E+02  1.2345E+03  7.0000E+00 ");
    // From character 52 a long record holds the first reading without its leading blank, then the
    // second component.
    EXPECT_EQ(lines[8].substr(52), "-1.5000E-03  7.0000E+00 ");
    EXPECT_EQ(lines[9].substr(52), " 1.0000E+20  7.0000E+00 ");
    EXPECT_TRUE(log.all().empty());
    // The name holds no wildcard, so no file selector is asked for.
    EXPECT_TRUE(toolkit.selectorCalls.empty());
}

TEST_F(XyzExport, ShortRecordsAndFieldsThatDoNotFit) {
    // As a float this easting is 12345679, which needs ten characters before its decimal.
    profile.EAST(1) = 12345678.9f;
    profile.XUNIT = std::string_view("KFT");
    // Marks the synthetics as current, so the synthetics export goes ahead; its values 3*i give
    // 3.0 and 6.0 in the records.
    model::recordSynthetics(profile);
    std::string name = folder.file("s.xyz");
    // Short records hold easting, northing, distance and one value column.
    files::XYZOUT(profile, name, true, false);
    const auto lines = written("s.xyz");
    EXPECT_EQ(lines[5], "/ DISTANCE UNITS : KFT ");
    // An easting too wide for its usual nine characters widens its column,
    // so that it reads back instead of coming back missing. The synthetics
    // are the first component's alone: the calculation computes no other.
    EXPECT_EQ(lines[7], "12345679.0     -20.5       0.0  3.0000E+00 ");
    EXPECT_EQ(lines[8], "     520.0     -20.5      10.0  6.0000E+00 ");
}

// Text fields never filled (a record read from another program's file)
// hold zero bytes: the header shows them as blanks, a text file throughout.
TEST_F(XyzExport, TextFieldsNeverFilledAreWrittenAsBlanks) {
    const model::ProfileLine unfilled;
    profile.DTYPE = unfilled.DTYPE;
    profile.XUNIT = unfilled.XUNIT;
    profile.PNAME = unfilled.PNAME;
    // Only two characters are set, so the LINE line carries "L7" and then blanks out to its 25
    // characters.
    profile.PNAME[0] = 'L';
    profile.PNAME[1] = '7';
    std::string name = folder.file("z.xyz");
    files::XYZOUT(profile, name, false, false);
    const std::string text = files_test::readText(name);
    // No zero byte may reach the file anywhere, not only in the lines checked below.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    const auto lines = written("z.xyz");
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], "/ TYPE OF DATA   : " + std::string(20, ' '));
    EXPECT_EQ(lines[5], "/ DISTANCE UNITS :     ");
    EXPECT_EQ(lines[6], "LINE L7" + std::string(18, ' '));
}

TEST_F(XyzExport, InvalidSyntheticsWriteNothing) {
    std::string name = folder.file("none.xyz");
    // SetUp never records the synthetics, so asking for them gives one information message and no
    // file; fileSize reports -1 for a missing file.
    files::XYZOUT(profile, name, true, true);
    EXPECT_EQ(log.information, std::vector<std::string>{"Synthetics not available for output"});
    EXPECT_EQ(files::fileSize(name), -1);
}

TEST_F(XyzExport, AWildcardInTheNameAsksForOne) {
    // The '?' makes XYZOUT ask the selector for a name, and the chosen name is written back into
    // the argument.
    std::string name = folder.file("p?.xyz");
    toolkit.selection = folder.file("chosen.xyz");
    files::XYZOUT(profile, name, false, true);
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "XYZ Data File|*.XYZ|");
    EXPECT_EQ(name, folder.file("chosen.xyz"));
    EXPECT_EQ(written("chosen.xyz").size(), 10u);
    toolkit.selection.reset();
    // An empty name asks the selector too, a second call.
    name = "";
    files::XYZOUT(profile, name, false, true);
    EXPECT_EQ(toolkit.selectorCalls.size(), 2u);
}

TEST_F(XyzExport, AFolderThatDoesNotExistCannotBeOpened) {
    // The subfolder does not exist, so opening fails with one warning that names the path twice
    // and joins its parts with CRLF.
    std::string name = folder.file("missing/p.xyz");
    files::XYZOUT(profile, name, false, true);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "CANNOT OPEN OUTPUT FILE:;" +
                                   name +
                                   "\r\ncannot create a temporary file beside " + name +
                                   ": No such file or directory");
}

TEST_F(XyzExport, TheImportReadsBackTheSameNumbers) {
    files_test::SettingsGuard settings;
    files_test::FakeDialog dialog;
    // A small reading replaces 1.0E20, and a wider negative northing tests that column's width on
    // the way back.
    profile.DAT(3, 1) = 6.5432E-07f;
    profile.NORT(2) = -1234.5f;
    std::string name = folder.file("round.xyz");
    files::XYZOUT(profile, name, false, true);
    // East 1, north 2, distance 3, sensor elevation 5, data 6.
    dialog.user = [](files_test::FakeDialog& d) {
        d.integers[1275] = 1;
        d.integers[1277] = 2;
        d.integers[1280] = 3;
        d.integers[1281] = 5;
        d.integers[1283] = 6;
    };
    auto db = files_test::database();
    toolkit.selection = name;
    // Starts at 99, so a 0 afterwards shows the import set it.
    int status = 99;
    files::XYZINGRAVMAGVLF(*db, status, "Grav");
    ASSERT_EQ(status, 0);
    ASSERT_EQ(db->NPROF, 1);
    const auto& back = db->profile(1);
    EXPECT_EQ(back.PNAME, "L200E");
    ASSERT_EQ(back.NSTA, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.EAST(i), profile.EAST(i));
        EXPECT_EQ(back.NORT(i), profile.NORT(i));
        EXPECT_EQ(back.STAT(i), profile.STAT(i));
        EXPECT_EQ(back.ELEV(i), profile.ELEV(i));
    }
    EXPECT_EQ(back.DAT(1, 1), 1234.5f);
    EXPECT_EQ(back.DAT(2, 1), -1.5E-3f);
    EXPECT_EQ(back.DAT(3, 1), 6.5432E-07f);
    EXPECT_TRUE(log.all().empty());
}

// Both components of a two-component profile go to the file and come back
// through the import that chooses a column for each; a profile of one
// component writes one value column.
TEST_F(XyzExport, EveryDataComponentIsWrittenAndReadsBack) {
    files_test::SettingsGuard settings;
    for (int i = 1; i <= 3; ++i)
        profile.DAT(i, 2) = -2.5f * static_cast<float>(i);
    std::string name = folder.file("two.xyz");
    files::XYZOUT(profile, name, false, true);
    auto& vs = files::viewSettings();
    vs.EastingColumn = 1;
    vs.NorthingColumn = 2;
    vs.PDistColumn = 3;
    vs.ElevationColumn = 5;
    vs.DataColumn = 6;
    // The second component is read from column 7, the one after the first reading in a long
    // record.
    vs.ColumnIncrement = 7;
    auto db = files_test::database();
    ASSERT_EQ(files::readXyzText(*db, files_test::readText(name), files::chosenFile(name), "GMag"),
              0);
    ASSERT_EQ(db->NPROF, 1);
    const auto& back = db->profile(1);
    ASSERT_EQ(back.NCOMP, 2);
    ASSERT_EQ(back.NSTA, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.DAT(i, 1), profile.DAT(i, 1)) << i;
        EXPECT_EQ(back.DAT(i, 2), profile.DAT(i, 2)) << i;
    }
    // Guard: one component, one value column.
    profile.NCOMP = 1;
    std::string one = folder.file("one.xyz");
    files::XYZOUT(profile, one, false, true);
    const auto lines = written("one.xyz");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[7], "    510.0     -20.5       0.0     101.0  1.0150E+02  1.2345E+03 ");
}

// A profile's export reads back by its import whatever its name and its
// number of stations: a name holding a separator ("L7;2") once decided the
// form of a one-station file, whose LINE line then outvoted its record.
TEST_F(XyzExport, ReadsBackWhateverTheNameAndSize) {
    files_test::SettingsGuard settings;
    auto& vs = files::viewSettings();
    vs.EastingColumn = 1;
    vs.NorthingColumn = 2;
    vs.PDistColumn = 3;
    vs.ElevationColumn = 5;
    vs.DataColumn = 6;
    // With one component and no increment, no second value column is read.
    vs.ColumnIncrement = 0;
    profile.NCOMP = 1;
    // Names with separators, blanks, digits only or lower case are each tried with one to three
    // stations.
    for (const char* name : {"L7;2", "L7,2", "7", "1,5", "L 7;2", "l7", "7;2"}) {
        for (int stations = 1; stations <= 3; ++stations) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(stations));
            profile.PNAME = std::string_view(name);
            profile.NSTA = stations;
            std::string file = folder.file("back.xyz");
            files::XYZOUT(profile, file, false, true);
            auto db = files_test::database();
            // The log is cleared for each case, so messages from an earlier name cannot fail a
            // later one.
            log.information.clear();
            log.warnings.clear();
            EXPECT_EQ(files::readXyzText(*db, files_test::readText(file), files::chosenFile(file), "Grav"), 0);
            EXPECT_TRUE(log.all().empty()) << ::testing::PrintToString(log.all());
            ASSERT_EQ(db->NPROF, 1);
            const auto& back = db->profile(1);
            // PNAME is padded, so it is trimmed before it is compared with the name written.
            EXPECT_EQ(back.PNAME.trimmed(), name);
            ASSERT_EQ(back.NSTA, stations);
            for (int i = 1; i <= stations; ++i) {
                EXPECT_EQ(back.EAST(i), profile.EAST(i)) << i;
                EXPECT_EQ(back.DAT(i, 1), profile.DAT(i, 1)) << i;
            }
        }
    }
}

}  // namespace
