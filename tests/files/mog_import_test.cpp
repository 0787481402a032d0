#include "files/mog_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "files/zaf_records.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

// Puts TEXT into LINE at column COL (1-based), widening the line as needed.
std::string& put(std::string& line, int col, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(col - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
    return line;
}

std::string field(double v, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    return buf;
}

std::string stationLine(int i) {
    std::string line = field(i, 5, 0);
    const double values[6] = {25.0 * (i - 1), 1000.0 + i, 2000.0, 0.5 * i, 120.5, 121.5};
    for (double v : values)
        line += field(v, 13, 4);
    return line;
}

std::string mogFile(std::string_view key, int stations, const char* eol = "\n") {
    std::vector<std::string> lines(8);
    put(lines[0], 1, "NAME ");
    put(lines[0], 6, "LINE12AB");
    put(lines[0], 16, key);
    put(lines[0], 20, "  1000.000  2000.000");
    put(lines[1], 6, "First title line");
    put(lines[1], 46, "CLIENT1234");
    put(lines[2], 6, "Second title");
    put(lines[2], 46, "ABCDE");
    put(lines[3], 6, "Third");
    put(lines[4], 6, "Fourth");
    put(lines[5], 6, "     1.500     2.250    -3.000      4444");  // the last one implied decimals
    put(lines[5], 48, "M ");
    put(lines[5], 58, "FT");
    put(lines[6], 6, " 52000.000    65.000    -3.500    45.000");
    lines[7] = "  No.  DISTANCE   EASTING   NORTHING";
    std::string text;
    for (const auto& l : lines)
        text += l + eol;
    for (int i = 1; i <= stations; ++i)
        text += stationLine(i) + eol;
    return text;
}

class MogImport : public ::testing::Test {
  protected:
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    model::ProfileLine profile = files_test::newSlot();
    int status = 99;

    void read(const std::string& text) {
        files_test::writeText(folder.file("line.mog"), text);
        std::string name = folder.file("line.mog");
        files::ASCIO(profile, 'R', name, status);
    }
    // The profile must be untouched after a refused file.
    void expectRefused(const std::string& text, const std::string& message) {
        const model::ProfileLine before = profile;
        read(text);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(log.information, std::vector<std::string>{message});
        EXPECT_EQ(profile, before);
    }
};

TEST_F(MogImport, ReadsHeaderAndStations) {
    read(mogFile("MAGN", 3, "\r\n"));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(profile.PNAME.view(), "LINE12AB            ");
    EXPECT_EQ(profile.DTYPE, "Magnetics Data");
    EXPECT_EQ(profile.DUNIT[0], "nT");
    EXPECT_EQ(profile.IELEV, 4);
    EXPECT_EQ(profile.NCOMP, 1);
    EXPECT_EQ(profile.NLGRAF, 1);
    EXPECT_EQ(profile.ZUNIT.view(), "M       ");
    EXPECT_EQ(profile.XUNIT.view(), "FT      ");
    EXPECT_EQ(profile.MODEL.SGEO[1], 2.25f);
    EXPECT_EQ(profile.MODEL.SGEO[3], 4.444f);
    EXPECT_EQ(profile.FIELD, 52000.0f);
    EXPECT_EQ(profile.FDECL, -3.5f);
    EXPECT_EQ(profile.MODEL.AZIM, 45.0f);
    EXPECT_EQ(files::siblingHeader().clientText[1], "Second title");
    EXPECT_EQ(files::siblingHeader().clientShort.view(), "ABCDE");
    ASSERT_EQ(profile.NSTA, 3);
    EXPECT_EQ(profile.STAT(3), 50.0f);
    EXPECT_EQ(profile.EAST(2), 1002.0f);
    EXPECT_EQ(profile.DAT(3, 1), 1.5f);
    // Ground 120.5 and sensor 121.5: the sensor stays 1 m above the ground.
    EXPECT_EQ(profile.MODEL.ZTOPO(2), 120.5f);
    EXPECT_EQ(profile.ELEV(2), 121.5f);
    EXPECT_EQ(profile.ELAST, 1003.0f);
    EXPECT_EQ(profile.MODEL.NTOPO, 3);
    EXPECT_EQ(profile.MODEL.XTOPO(3), 50.0f);
    EXPECT_EQ(profile.MODEL.XTOPO(4), 1.0E16f);
    EXPECT_EQ(profile.MODEL.XTOPO(7), -1.0E16f);
    EXPECT_EQ(profile.MODEL.ZTOPO(4), 120.5f);
    EXPECT_EQ(profile.MODEL.ZTOPO(5), -1.0E16f);
    EXPECT_EQ(profile.STAT.size(), 1000);
}

// The first 200 stations are read; the user is told how many lines past
// them were left out (the lines themselves are not looked at; blank lines
// at the end do not count).
TEST_F(MogImport, GravityKeyAndTheStationLimit) {
    std::string text = mogFile("GRAV", 250);
    text += "this line and everything after it is never looked at\n\n  \n";
    read(text);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile.DTYPE, "Gravity Data");
    EXPECT_EQ(profile.DUNIT[0], "mgal");
    EXPECT_EQ(profile.NSTA, 200);
    EXPECT_EQ(profile.STAT(200), 25.0f * 199);
    EXPECT_EQ(log.information, std::vector<std::string>{"ONLY THE FIRST 200 STATIONS WERE READ.\r\n"
                                                        "STATIONS LEFT OUT AFTER THEM: 51"});
    log.information.clear();
    read(mogFile("GRAV", 200) + "\n");
    EXPECT_EQ(profile.NSTA, 200);
    EXPECT_TRUE(log.all().empty());
}

TEST_F(MogImport, LowerCaseKeyIsRefused) {
    std::string message = "Invalid data type for Kervo ASCII file \"";
    message.resize(40, ' ');
    message += "magn\". Be sure file type is correct or read as flat ASCII file";
    EXPECT_EQ(message.size(), 102u);
    expectRefused(mogFile("magn", 3), message);
}

TEST_F(MogImport, PrematureEndAfterLineFive) {
    std::string text = mogFile("GRAV", 0);
    std::size_t end = 0;
    for (int line = 0; line < 5; ++line)
        end = text.find('\n', end) + 1;
    text.resize(end);  // lines 1 to 5 only
    expectRefused(text, "PREMATURE END OF FILE AT LINE     6   ");
}

TEST_F(MogImport, NoStationLinesIsAPrematureEnd) {
    expectRefused(mogFile("GRAV", 0), "PREMATURE END OF FILE AT LINE     9   ");
}

TEST_F(MogImport, LetterInTheThirdStationLine) {
    std::string text = mogFile("GRAV", 3);
    const std::size_t at = text.find(stationLine(3));
    text[at + 10] = 'X';
    expectRefused(text, "READ ERROR AT LINE    11   ");
}

// A blank line is not a station, wherever it stands among the stations, nor
// is a line of tabs, or of blanks and a tab; a DOS end-of-file mark (Ctrl-Z)
// ends the file.
TEST_F(MogImport, BlankLinesAreNoStations) {
    const std::string three = mogFile("GRAV", 3);
    const std::string between = mogFile("GRAV", 2) + "\n   \n" + stationLine(3) + "\n";
    const std::string tabs = mogFile("GRAV", 2) + "\t\t\n" + stationLine(3) + "\n  \t \n";
    for (const std::string& text :
         {three + "\n", three + "      \n", three + "\n\n", between, tabs, three + "\x1A",
          three + "\x1A\nwhatever the disk held after the mark\n"}) {
        SCOPED_TRACE(text.substr(text.size() - 30));
        profile = files_test::newSlot();
        read(text);
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(log.all().empty());
        ASSERT_EQ(profile.NSTA, 3);
        EXPECT_EQ(profile.STAT(3), 50.0f);
        EXPECT_EQ(profile.DAT(3, 1), 1.5f);
        EXPECT_EQ(profile.ELAST, 1003.0f);
        EXPECT_EQ(profile.NLAST, 2000.0f);
        EXPECT_EQ(profile.MODEL.NTOPO, 3);
    }
}

// The unit fields hold two letters: the program's own writer puts "KF" for
// kilofeet, which is read as kilofeet; a unit of other letters is kept and
// the user is told that it is not known. A data value of NaN is missing.
TEST_F(MogImport, TwoLetterUnitsAndAMissingValue) {
    std::string text = mogFile("GRAV", 3);
    text.replace(text.find("M         FT"), 12, "KF        XX");
    const std::size_t at = text.find(stationLine(2)) + 5 + 3 * 13;
    text.replace(at, 13, "          NaN");
    read(text);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile.ZUNIT.view(), "KFT     ");
    EXPECT_EQ(profile.XUNIT.view(), "XX      ");
    EXPECT_EQ(profile.DAT(2, 1), 1.0E20f);
    EXPECT_EQ(log.information,
              std::vector<std::string>{
                  "THE UNIT \"XX\" OF THE FILE IS NOT KNOWN (M, KM, FT, KFT AND MI ARE).\r\n"
                  "CHOOSE THE PROFILE'S UNITS IN EDIT > DATA PARAMETERS BEFORE CALCULATING."});
}

// Every number field of the file, right-aligned in its columns, holding a
// word that is no number the program can keep: the file is refused at its
// line, except that a reading of NaN or stars is a missing reading.
TEST_F(MogImport, FieldsThatHoldNoUsableNumberAreRefusedAtTheirLine) {
    struct Field {
        int line, first, width;  // line 10 is the second station's
    };
    std::vector<Field> fields;
    for (int k = 0; k < 4; ++k) {
        fields.push_back({6, 6 + 10 * k, 10});
        fields.push_back({7, 6 + 10 * k, 10});
    }
    for (int k = 0; k < 6; ++k) fields.push_back({10, 6 + 13 * k, 13});
    constexpr int kReadingColumn = 6 + 13 * 3;
    for (const Field& f : fields) {
        for (std::string_view word : files_test::kUnusableWords) {
            SCOPED_TRACE(std::to_string(f.line) + ":" + std::to_string(f.first) + " " +
                         std::string(word));
            std::vector<std::string> lines = files_test::importLines(mogFile("GRAV", 3), 4096);
            std::string& line = lines[static_cast<std::size_t>(f.line - 1)];
            const std::string text = word == "*" ? std::string(static_cast<std::size_t>(f.width), '*')
                                                 : std::string(word);
            put(line, f.first, std::string(static_cast<std::size_t>(f.width) - text.size(), ' ') + text);
            std::string file;
            for (const std::string& l : lines) file += l + "\n";
            profile = files_test::newSlot();
            log.information.clear();
            if (f.line == 10 && f.first == kReadingColumn && files_test::meansMissing(word)) {
                read(file);
                ASSERT_EQ(status, 0);
                EXPECT_EQ(profile.DAT(2, 1), 1.0E20f);
                EXPECT_TRUE(log.all().empty());
            } else {
                expectRefused(file, "READ ERROR AT LINE " + field(f.line, 5, 0) + "   ");
            }
        }
    }
}

// The write mode writes every number so that the read mode reads it back as
// it is, within the file's fixed columns and with a blank before each: a
// northing in feet of eight digits, a value below 0.00005, a large negative
// one and a missing reading, which reads back as missing.
TEST_F(MogImport, EveryValueWrittenReadsBackAndAMissingReadingStaysMissing) {
    read(mogFile("GRAV", 4));
    ASSERT_EQ(status, 0);
    profile.NORT(1) = 16404700.0f;
    profile.EAST(2) = -1234567.8f;
    profile.DAT(1, 1) = 0.00001234f;
    profile.DAT(2, 1) = 1.0E20f;
    profile.DAT(3, 1) = -98765.4321f;
    profile.STAT(4) = profile.MODEL.XTOPO(4) = 123456789.0f;
    profile.MODEL.SGEO[0] = 16404700.0f;
    profile.FIELD = 0.00001234f;
    model::setLineEnds(profile);
    const model::ProfileLine written = profile;
    std::string name = folder.file("wide.mog");
    files::ASCIO(profile, 'W', name, status);
    ASSERT_EQ(status, 0);
    const std::vector<std::string> lines = files_test::importLines(files_test::readText(name), 4096);
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t i = 8; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        ASSERT_EQ(lines[i].size(), 83u);
        for (int first = 6; first <= 71; first += 13)
            EXPECT_EQ(lines[i][static_cast<std::size_t>(first - 1)], ' ') << first;
    }
    profile = files_test::newSlot();
    files::ASCIO(profile, 'R', name, status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(profile.NORT(1), 16404700.0f);
    EXPECT_EQ(profile.EAST(2), -1234567.8f);
    EXPECT_EQ(profile.DAT(1, 1), 0.00001234f);
    EXPECT_EQ(profile.DAT(2, 1), 1.0E20f);
    EXPECT_EQ(profile.DAT(3, 1), -98765.4321f);
    EXPECT_EQ(profile.STAT(4), 123456789.0f);
    EXPECT_EQ(profile.MODEL.SGEO[0], 16404700.0f);
    EXPECT_EQ(profile.FIELD, 0.00001234f);
    EXPECT_EQ(profile, written);
}

TEST_F(MogImport, AWrittenFileReadsBackIntoTheSameProfile) {
    read(mogFile("MAGN", 3, "\r\n"));
    ASSERT_EQ(status, 0);
    const model::ProfileLine written = profile;
    std::string name = folder.file("copy.mog");
    files::ASCIO(profile, 'W', name, status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.questions.empty());
    profile = files_test::newSlot();
    files::resetSiblingHeader();
    files::ASCIO(profile, 'R', name, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile, written);
    EXPECT_EQ(files::siblingHeader().clientText[1], "Second title");
    EXPECT_EQ(files::siblingHeader().clientLong.view(), "CLIENT1234");
}

// Text fields never filled hold zero bytes: the file shows them as blanks
// and stays text.
TEST_F(MogImport, TextFieldsNeverFilledAreWrittenAsBlanks) {
    read(mogFile("GRAV", 2));
    ASSERT_EQ(status, 0);
    const model::ProfileLine unfilled;
    profile.PNAME = unfilled.PNAME;
    profile.XUNIT = unfilled.XUNIT;
    profile.ZUNIT = unfilled.ZUNIT;
    std::string name = folder.file("zeros.mog");
    files::ASCIO(profile, 'W', name, status);
    ASSERT_EQ(status, 0);
    const std::string text = files_test::readText(name);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.substr(0, 19), "               GRAV");
}

// The ground written under each station is the model's surface at its
// distance, whatever the number of surface points; beyond the last point
// the surface goes on level, never down to the points that close the
// topography polygon. Read back, it is the surface under the stations.
TEST_F(MogImport, TheGroundWrittenIsTheSurfaceAtEachStationsDistance) {
    struct Case {
        std::vector<std::pair<float, float>> surface;  // (distance, height)
        std::vector<float> ground;                     // under stations at 0, 25 .. 100
    } cases[] = {{{{0, 10}, {50, 30}, {100, 50}}, {10, 20, 30, 40, 50}},
                 {{{0, 120.5f}}, {120.5f, 120.5f, 120.5f, 120.5f, 120.5f}},
                 {{{-25, 0}, {25, 20}, {75, 30}}, {10, 20, 25, 30, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface.size());
        read(mogFile("MAGN", 5));
        ASSERT_EQ(status, 0);
        model::PolygonModel& m = profile.MODEL;
        m.NTOPO = static_cast<int>(c.surface.size());
        ASSERT_TRUE(m.XTOPO.allocate(m.NTOPO + 4) && m.ZTOPO.allocate(m.NTOPO + 4));
        for (int i = 1; i <= m.NTOPO; ++i)
            std::tie(m.XTOPO(i), m.ZTOPO(i)) = c.surface[static_cast<std::size_t>(i - 1)];
        model::closeTopography(m);
        std::string name = folder.file("ground.mog");
        std::filesystem::remove(name);
        files::ASCIO(profile, 'W', name, status);
        ASSERT_EQ(status, 0);
        profile = files_test::newSlot();
        files::ASCIO(profile, 'R', name, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(profile.NSTA, 5);
        ASSERT_EQ(profile.MODEL.NTOPO, 5);
        for (int i = 1; i <= 5; ++i)
            EXPECT_FLOAT_EQ(profile.MODEL.ZTOPO(i), c.ground[static_cast<std::size_t>(i - 1)]) << i;
    }
}

TEST_F(MogImport, WritingOverAFileAsksFirst) {
    read(mogFile("GRAV", 2));
    const std::string name = folder.file("old.mog");
    files_test::writeText(name, "old");
    log.answer = false;
    std::string given = name;
    files::ASCIO(profile, 'W', given, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(files_test::readText(name), "old");
    ASSERT_EQ(log.questions.size(), 1u);
    EXPECT_EQ(log.questions[0], "FILE EXISTS: \r\n" + std::string(files::chosenFile(name).name.trimmed()) +
                                    "\r\nDO YOU WANT TO WRITE OVER IT?");
    log.answer = true;
    files::ASCIO(profile, 'W', given, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(files_test::readText(name).find("LINE12AB  GRAV"), std::string::npos);
}

TEST_F(MogImport, AnUnknownModeDoesNothing) {
    std::string name = folder.file("x.mog");
    files::ASCIO(profile, 'X', name, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(files::fileSize(name), -1);
    name = "";
    files::ASCIO(profile, 'R', name, status);  // selector cancelled
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "Kervo/Pelk-GM ASCII Data File|*.MOG|");
    name = folder.file("gone.mog");
    files::ASCIO(profile, 'R', name, status);
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0], "FILE NOT FOUND: gone.mog");
}

}  // namespace
