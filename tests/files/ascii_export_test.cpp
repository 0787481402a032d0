#include "files/ascii_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "files/column_import.h"
#include "files/regional_file.h"
#include "files/view_settings.h"
#include "import_fixtures.h"
#include "model/model_services.h"
#include "test_support.h"

namespace {

// Hands out a fixed cycle of deviates and counts the draws.
class Deviates {
  public:
    explicit Deviates(std::vector<float> cycle) : cycle_(std::move(cycle)) {
        model::modelServices().gaussianDeviate = [this](std::int16_t& seed) {
            ++draws;
            seed = static_cast<std::int16_t>(seed + 1);
            return cycle_[static_cast<std::size_t>(draws - 1) % cycle_.size()];
        };
    }
    ~Deviates() { model::modelServices().gaussianDeviate = nullptr; }
    int draws = 0;

  private:
    std::vector<float> cycle_;
};

class AsciiExport : public ::testing::Test {
  protected:
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    model::ProfileLine profile = files_test::newSlot();

    void SetUp() override {
        profile.NSTA = 3;
        profile.NCOMP = 1;
        profile.IELEV = 4;  // sensors measured from sea level, off the surface
        int status = 0;
        model::ALLOCPF(profile, status);
        ASSERT_EQ(status, 0);
        for (int i = 1; i <= 3; ++i) {
            profile.STAT(i) = 250.0f * static_cast<float>(i - 1);
            profile.EAST(i) = 1000.0f + static_cast<float>(i);
            profile.NORT(i) = 2000.5f;
            profile.ELEV(i) = 10.0f + static_cast<float>(i);
            profile.DAT(i, 1) = 0.5f * static_cast<float>(i);
            profile.SYN(i, 1) = 100.0f * static_cast<float>(i);
        }
        // Two surface points, under the first two stations.
        profile.MODEL.NTOPO = 2;
        profile.MODEL.XTOPO.allocate(6);
        profile.MODEL.ZTOPO.allocate(6);
        profile.MODEL.XTOPO(2) = 250.0f;
        profile.MODEL.ZTOPO(1) = -5.0f;
        profile.MODEL.ZTOPO(2) = -6.0f;
        profile.MODEL.AZIM = 90.0f;  // an east-west line, the strike across it
        model::recordSynthetics(profile);  // calculated for this profile
    }

    std::vector<std::string> written(const std::string& name) {
        bool crlf = false;
        auto lines = files_test::crlfLines(files_test::readText(folder.file(name)), crlf);
        EXPECT_TRUE(crlf);
        return lines;
    }
};

TEST_F(AsciiExport, DataOfThreeStationsInFiveLines) {
    toolkit.selection = folder.file("d.dat");
    files::ASCIIOUT(profile, 0.0f, "", false);
    const auto lines = written("d.dat");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor");
    EXPECT_EQ(lines[1], files::titleLine("         (M)          (M)          (M)          "
                                         "(mgal)       (M)          (M)  "));
    EXPECT_EQ(lines[2],
              "    1    0.0000    1001.0000    2000.5000       0.5000      -5.0000      11.0000");
    // The third station lies beyond the surface's last point: the surface
    // goes on level from there.
    EXPECT_EQ(lines[4],
              "    3  500.0000    1003.0000    2000.5000       1.5000      -6.0000      13.0000");
    EXPECT_TRUE(log.all().empty());
}

TEST_F(AsciiExport, BlankUnitsGiveEmptyParenthesesAndControlBytesAreCleaned) {
    profile.XUNIT = std::string_view();
    profile.ZUNIT[0] = '\x01';
    files::ASCIIOUT(profile, 0.0f, folder.file("u.dat"), false);
    const auto lines = written("u.dat");
    EXPECT_EQ(lines[1], files::titleLine("         ()           ()           ()           "
                                         "(mgal)       ()           ()   "));
    // Cleaned in the file only: the profile keeps what it holds.
    EXPECT_EQ(profile.ZUNIT[0], '\x01');
}

// Units as other programs' files hold them may be longer than the program's
// own codes: every column is still titled by its whole unit, the last one
// too, where the title line has fewer blanks left than it needs.
TEST_F(AsciiExport, UnitsLongerThanTheProgramsOwnTitleEveryColumn) {
    profile.XUNIT = std::string_view("KILOMETR");
    profile.ZUNIT = std::string_view("METERS");
    files::ASCIIOUT(profile, 0.0f, folder.file("u.dat"), false);
    const auto lines = written("u.dat");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "         (KILOMETR)   (KILOMETR)   (KILOMETR)   (mgal)       (METERS)     "
                        "(METERS)");
    EXPECT_EQ(lines[1].find('$'), std::string::npos);
}

// A gradient's readings are per metre, whatever unit an older file stored.
TEST_F(AsciiExport, AGradientIsTitledPerMetre) {
    profile.DTYPE.assign("Gravity Gradient");
    files::ASCIIOUT(profile, 0.0f, folder.file("g.dat"), false);
    EXPECT_EQ(written("g.dat")[1],
              files::titleLine("         (M)          (M)          (M)          "
                               "(mgal/m)     (M)          (M)  "));
}

TEST_F(AsciiExport, SyntheticsWithoutNoiseDrawTwoDeviatesPerStation) {
    Deviates g({3.0f, -7.0f});
    files::ASCIIOUT(profile, 0.0f, folder.file("s.dat"), true);
    EXPECT_EQ(g.draws, 6);
    EXPECT_EQ(files::exportNoiseSeed(), 6);  // the seed carries on to the next export
    const auto lines = written("s.dat");
    EXPECT_EQ(lines[3].substr(41, 13), "     200.0000");
    files::exportNoiseSeed() = 0;
}

TEST_F(AsciiExport, NoiseIsRelativeToEachValueAndUsesTheFirstDeviate) {
    Deviates g({1.0f, 50.0f, -2.0f, 50.0f});
    files::ASCIIOUT(profile, 10.0f, folder.file("n.dat"), true);
    const auto lines = written("n.dat");
    EXPECT_EQ(lines[2].substr(41, 13), "     110.0000");  // 100 x (1 + 1.0 x 0.1)
    EXPECT_EQ(lines[3].substr(41, 13), "     160.0000");  // 200 x (1 - 2.0 x 0.1)
    files::exportNoiseSeed() = 0;
}

TEST_F(AsciiExport, LargeDistancesLoseDecimalsAndAnOldFileIsReplaced) {
    profile.STAT(3) = 12000.0f;
    files_test::writeText(folder.file("x.dat"), std::string(5000, 'x'));
    files::ASCIIOUT(profile, 0.0f, folder.file("x.dat"), false);
    const auto lines = written("x.dat");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].substr(0, 15), "    3 12000.000");
}

// Every number written reads back through the program's own column import
// as the value it is, and stays a word of its own: northings in feet of
// eight and nine digits, a value far below 0.00005, a large negative one and
// a missing reading, which reads back as missing.
TEST_F(AsciiExport, EveryValueReadsBackThroughTheColumnImportAsAWordOfItsOwn) {
    profile.NORT(1) = 16404700.0f;
    profile.NORT(2) = 164047000.0f;
    profile.EAST(3) = -1234567.8f;
    profile.DAT(1, 1) = 0.00001234f;
    profile.DAT(2, 1) = 1.0E20f;
    profile.DAT(3, 1) = -0.000031f;
    profile.STAT(3) = 123456789.5f;
    profile.ELEV(2) = 1.0E-7f;
    files::ASCIIOUT(profile, 0.0f, folder.file("w.dat"), false);
    const auto lines = written("w.dat");
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::vector<std::string> split{std::istream_iterator<std::string>(words), {}};
        EXPECT_EQ(split.size(), 7u) << lines[i];
    }
    files_test::SettingsGuard settings;
    auto& vs = files::viewSettings();
    // No. distance easting northing value topography sensor
    vs.PDistColumn = 2, vs.EastingColumn = 3, vs.NorthingColumn = 4, vs.DataColumn = 5;
    vs.ElevationColumn = 7;
    model::ProfileLine back = files_test::newSlot();
    int status = 99;
    files::readColumnText(back, files_test::readText(folder.file("w.dat")),
                          base::FixedString<256>("w.dat"), status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(back.NSTA, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.STAT(i), profile.STAT(i)) << i;
        EXPECT_EQ(back.EAST(i), profile.EAST(i)) << i;
        EXPECT_EQ(back.NORT(i), profile.NORT(i)) << i;
        EXPECT_EQ(back.DAT(i, 1), profile.DAT(i, 1)) << i;
        EXPECT_EQ(back.ELEV(i), profile.ELEV(i)) << i;
    }
}

// A profile of two components (gravity and magnetics of one survey) writes
// the data of both, the second in a last column titled by its own unit. Its
// synthetics are calculated for the first component alone: their export
// writes that one, with the noise of each station's first deviate. The
// columns before the second stand where a file of one component has them,
// so the column import reads the file back as before.
TEST_F(AsciiExport, BothComponentsOfATwoComponentLineAreWrittenTitled) {
    profile.DTYPE.assign("Gravity/Mag Data");
    profile.DUNIT[1].assign("nT");
    profile.NCOMP = 2;
    profile.DAT.allocate(3, 2);
    profile.SYN.allocate(3, 2);
    profile.MASK.allocate(3, 2);
    for (int i = 1; i <= 3; ++i) {
        profile.DAT(i, 1) = 0.5f * static_cast<float>(i);
        profile.DAT(i, 2) = 40.0f + static_cast<float>(i);
        profile.SYN(i, 1) = 100.0f * static_cast<float>(i);
        profile.SYN(i, 2) = 0.0f;  // never calculated
    }
    model::recordSynthetics(profile);
    const std::string header =
        "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor";
    const std::string title = files::titleLine("         (M)          (M)          (M)          "
                                               "(mgal)       (M)          (M)  ");
    const struct {
        bool synthetics;
        float noise;
        const char* second[3];  // the last column of each row; none for synthetics
        const char* first2;     // the first component of the second row
    } cases[] = {
        {false, 0.0f, {"      41.0000", "      42.0000", "      43.0000"}, "       1.0000"},
        {true, 0.0f, {}, "     200.0000"},
        // Deviates -2 then 3 at the second station: 10 % per unit of the first.
        {true, 10.0f, {}, "     160.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.synthetics ? "synthetics" : "data");
        Deviates g({1.0f, 2.0f, -2.0f, 3.0f, 0.5f, -1.0f});
        files::ASCIIOUT(profile, c.noise, folder.file("two.dat"), c.synthetics);
        files::exportNoiseSeed() = 0;
        EXPECT_EQ(g.draws, c.synthetics ? 6 : 0);
        const auto lines = written("two.dat");
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], c.synthetics ? header : header + "       Field 2");
        EXPECT_EQ(lines[1], c.synthetics ? title : title + "       (nT)  ");
        for (int i = 0; i < 3; ++i) {
            const std::string& row = lines[static_cast<std::size_t>(2 + i)];
            ASSERT_EQ(row.size(), c.synthetics ? 80u : 93u) << row;
            if (!c.synthetics) EXPECT_EQ(row.substr(80), c.second[i]) << i;
        }
        EXPECT_EQ(lines[3].substr(41, 13), c.first2);
    }
    // The data file reads back through the column import: the first
    // component where it always stood, the second from the last column.
    files::ASCIIOUT(profile, 0.0f, folder.file("two.dat"), false);
    files_test::SettingsGuard settings;
    auto& vs = files::viewSettings();
    vs.PDistColumn = 2, vs.EastingColumn = 3, vs.NorthingColumn = 4, vs.DataColumn = 5;
    vs.ElevationColumn = 7;
    for (const auto& [column, component] : {std::pair{5, 1}, std::pair{8, 2}}) {
        vs.DataColumn = column;
        model::ProfileLine back = files_test::newSlot();
        int status = 99;
        files::readColumnText(back, files_test::readText(folder.file("two.dat")),
                              base::FixedString<256>("two.dat"), status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(back.NSTA, 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(back.DAT(i, 1), profile.DAT(i, component)) << column << " " << i;
    }
    EXPECT_TRUE(log.all().empty());
}

// Synthetics never calculated, or left stale by a change, are not written:
// the user is told, no file is asked for and no noise is drawn.
TEST_F(AsciiExport, SyntheticsThatAreNotValidAreNotWritten) {
    Deviates g({1.0f});
    profile.ELEV(2) = 20.0f;  // a station moved since the calculation
    files::ASCIIOUT(profile, 5.0f, "", true);
    model::forgetSynthetics(profile);  // never calculated
    files::ASCIIOUT(profile, 5.0f, "", true);
    EXPECT_TRUE(toolkit.selectorCalls.empty());
    EXPECT_EQ(g.draws, 0);
    EXPECT_EQ(log.information, std::vector<std::string>(2, "Synthetics not available for output"));
    files::ASCIIOUT(profile, 0.0f, folder.file("v.dat"), true);
    EXPECT_FALSE(std::filesystem::exists(folder.file("v.dat")));
    // The data are written all the same.
    files::ASCIIOUT(profile, 0.0f, folder.file("d.dat"), false);
    EXPECT_EQ(written("d.dat").size(), 5u);
}

TEST_F(AsciiExport, CancelledSelectorWritesNothing) {
    files::ASCIIOUT(profile, 0.0f, "   ", false);
    EXPECT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_TRUE(log.all().empty());
}

}  // namespace
