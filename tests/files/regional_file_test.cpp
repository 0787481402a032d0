#include "files/regional_file.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <sstream>

#include "files/view_settings.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

class RegionalImport : public ::testing::Test {
  protected:
    files_test::SettingsGuard settings;
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    files_test::FakeDialog dialog;
    model::ProfileLine profile = files_test::newSlot();
    int status = 99;

    void SetUp() override { files::regionalSkipLines() = 0; }
    void TearDown() override { files::regionalSkipLines() = 0; }

    void import(const std::string& text, int station = 1, int regional = 2, int skip = 0) {
        files_test::writeText(folder.file("reg.txt"), text);
        toolkit.selection = folder.file("reg.txt");
        dialog.user = [=](files_test::FakeDialog& d) {
            d.integers[1227] = station;
            d.integers[1226] = regional;
            d.integers[1225] = skip;
        };
        files::ACIINREGIONAL(profile, status);
    }
};

TEST_F(RegionalImport, SkipCountLeavesOnePointOfThreeLines) {
    profile.YREG = {9, 9, 9, 9, 9};
    import("10 1.5\n20 2.5\n30 3.5\n", 1, 2, 5);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile.NREG, 1);
    EXPECT_EQ(profile.XREG[0], 10.0f);
    EXPECT_EQ(profile.YREG[0], 1.5f);
    EXPECT_EQ(profile.YREG[1], 0.0f);  // nothing of the old regional stays
    EXPECT_EQ(files::regionalSkipLines(), 5);  // kept for the next import of the run
}

// A file saved as "UTF-8" begins with a byte-order mark: the first point is
// read as the others are.
TEST_F(RegionalImport, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    import("\xEF\xBB\xBF" "10 1.5\r\n20 2.5\r\n");
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(profile.NREG, 2);
    EXPECT_EQ(profile.XREG[0], 10.0f);
    EXPECT_EQ(profile.YREG[0], 1.5f);
}

TEST_F(RegionalImport, SkipTwoTakesEveryOtherLine) {
    import("1 10\n2 20\n3 30\n4 40\n5 50\n", 1, 2, 2);
    ASSERT_EQ(profile.NREG, 3);
    EXPECT_EQ(profile.XREG[1], 3.0f);
    EXPECT_EQ(profile.YREG[2], 50.0f);
}

// The record holds five control points; the user is told how many more
// the file had (with a skip count, only the lines it would have taken).
TEST_F(RegionalImport, NoSkipTakesTheFirstFiveNonBlankLines) {
    import("1 10\n\n2 20\n3 30\r\n4 40\n5 50\n6 60\n");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(profile.NREG, 5);
    EXPECT_EQ(profile.XREG[4], 5.0f);
    EXPECT_EQ(profile.YREG[4], 50.0f);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"ONLY THE FIRST 5 CONTROL POINTS WERE READ.\r\n"
                                       "CONTROL POINTS LEFT OUT AFTER THEM: 1"});
    log.information.clear();
    import("1 10\n2 20\n3 30\n4 40\n5 50\n6 60\n7 70\n8 80\n9 90\n10 100\n11 110\n12 120\n", 1, 2,
           2);
    EXPECT_EQ(profile.XREG[4], 9.0f);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"ONLY THE FIRST 5 CONTROL POINTS WERE READ.\r\n"
                                       "CONTROL POINTS LEFT OUT AFTER THEM: 1"});
    log.information.clear();
    import("1 10\n2 20\n3 30\n4 40\n5 50\n\n");
    EXPECT_TRUE(log.all().empty());
}

TEST_F(RegionalImport, ChosenColumnsAndATitleLine) {
    profile.XREG = {-1, -1, -1, -1, -1};
    profile.YREG = {-2, -2, -2, -2, -2};
    // The title is no control point.
    import("DIST,X,Y,REGIONAL\n0,5,6,1.5E-1\n0,7,6,8\n", 2, 4);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(profile.NREG, 2);
    EXPECT_EQ(profile.XREG[0], 5.0f);
    EXPECT_FLOAT_EQ(profile.YREG[0], 0.15f);
    EXPECT_EQ(profile.XREG[1], 7.0f);
    EXPECT_EQ(profile.YREG[1], 8.0f);
    // Nothing of the old regional stays beside the new points.
    EXPECT_EQ(profile.XREG[2], 0.0f);
    EXPECT_EQ(profile.YREG[4], 0.0f);
}

// A line is a heading when neither chosen column holds a number, whatever
// its first cell: a label before the chosen columns and an empty cell
// among them leave every cell in its column.
TEST_F(RegionalImport, ALabelFirstAndAnEmptyCellLeaveTheChosenColumnsInPlace) {
    import("POINT,DIST,,REGIONAL,HOUR\nA1,0,,1.5,9.5\nA2,8000,,2.5,9.75\n", 2, 4);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(profile.NREG, 2);
    EXPECT_EQ(profile.XREG[0], 0.0f);
    EXPECT_EQ(profile.YREG[0], 1.5f);
    EXPECT_EQ(profile.XREG[1], 8000.0f);
    EXPECT_EQ(profile.YREG[1], 2.5f);
}

// A line with a number in one chosen column and none in the other, or with
// a number the program cannot hold in either (NaN, an infinity, 1.0E+39), is
// no control point the file can give: the import is refused at that line and
// the regional stays as it was.
TEST_F(RegionalImport, ALineWithoutTwoUsableNumbersIsRefusedWithItsNumber) {
    const std::string name(files::chosenFile(folder.file("reg.txt")).name.trimmed());
    std::vector<std::string> lines = {"N/A 6.0", "200 N/A", ",6.0", "200"};
    for (std::string_view word : files_test::kUnusableWords) {
        lines.push_back(std::string(word) + " 6.0");
        lines.push_back("200 " + std::string(word));
    }
    for (const std::string& bad : lines) {
        SCOPED_TRACE(bad);
        profile.NREG = 2;
        profile.XREG = {0, 8000, 0, 0, 0};
        profile.YREG = {4, -2.5, 0, 0, 0};
        const model::ProfileLine before = profile;
        log.warnings.clear();
        import("0 1.5\n" + bad + "\n400 2.5\n");
        EXPECT_EQ(status, -1);
        EXPECT_EQ(log.warnings, std::vector<std::string>{"READ ERROR ON INPUT FILE:\r\n" + name +
                                                         "\r\nLINE:    2"});
        EXPECT_EQ(profile, before);
    }
}

// The regional file of a profile 0..8000 m with the point's number first,
// as the export writes it.
constexpr const char* kNumberedRegional =
    "  No. Profile Dist. Field\n         (M)          (mgal)\n"
    "    1    0.0000       4.0000\n    2 8000.0000      -2.5000\n";

TEST_F(RegionalImport, StationsOffTheProfileAreQuestionedBeforeTheRegionalIsReplaced) {
    profile.NSTA = 81;
    int allocated = 0;
    model::ALLOCPF(profile, allocated);
    for (int i = 1; i <= profile.NSTA; ++i)
        profile.STAT(i) = 100.0f * static_cast<float>(i - 1);
    profile.NREG = 2;
    profile.XREG = {0.0f, 8000.0f, 0.0f, 0.0f, 0.0f};
    profile.YREG = {4.0f, -2.5f, 0.0f, 0.0f, 0.0f};
    const model::ProfileLine before = profile;
    const struct {
        int stationColumn, regionalColumn;
        bool answer, asked, replaced;
    } cases[] = {
        {1, 2, false, true, false},  // the numbers 1 and 2 as stations: No keeps the regional
        {1, 2, true, true, true},    // ... and Yes takes them all the same
        {2, 3, false, false, true},  // the right columns are taken without a word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stationColumn * 10 + c.answer);
        profile = before;
        log.questions.clear();
        log.answer = c.answer;
        import(kNumberedRegional, c.stationColumn, c.regionalColumn);
        ASSERT_EQ(log.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(log.questions[0].find("1 TO 2"), std::string::npos) << log.questions[0];
            EXPECT_NE(log.questions[0].find("0 TO 8000"), std::string::npos) << log.questions[0];
        }
        EXPECT_EQ(status, c.replaced ? 0 : -1);
        EXPECT_EQ(profile == before, !c.replaced || c.stationColumn == 2);
    }
    EXPECT_EQ(profile.XREG[1], 8000.0f);
    EXPECT_EQ(profile.YREG[1], -2.5f);
}

// Two points at one station would give the curve two values there: the file
// is refused, the regional kept; points at stations of their own are taken.
TEST_F(RegionalImport, TwoPointsAtOneStationAreRefusedAndTheRegionalKept) {
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {"0 1\n400 2\n0 3\n", "CONTROL POINTS 1 AND 3 BOTH STAND AT STATION 0"},
        {"0 1\n400 2\n800 3\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        profile.NREG = 1;
        profile.XREG = {100, 0, 0, 0, 0};
        profile.YREG = {4, 0, 0, 0, 0};
        const model::ProfileLine before = profile;
        log.warnings.clear();
        import(c.text);
        if (c.warning) {
            EXPECT_EQ(status, -1);
            ASSERT_EQ(log.warnings.size(), 1u);
            EXPECT_EQ(log.warnings[0].rfind(c.warning, 0), 0u) << log.warnings[0];
            EXPECT_EQ(profile, before);
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(log.warnings.empty());
            EXPECT_EQ(profile.NREG, 3);
        }
    }
}

TEST_F(RegionalImport, EmptyFileShowsTheDialogThenFindsNoData) {
    const model::ProfileLine before = profile;
    import("");
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_EQ(dialog.loaded, std::vector<int>{147});
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0].substr(0, 27), "FILE HAS NO LENGTH: reg.txt");
    EXPECT_EQ(log.warnings, std::vector<std::string>{"NO DATA FOUND"});
    EXPECT_EQ(status, -1);
    EXPECT_EQ(profile, before);
}

TEST_F(RegionalImport, DialogShowsAndStoresColumnsAndRows) {
    auto& vs = files::viewSettings();
    vs.SpaceColumn = 3;
    vs.FirstRow = 4;
    vs.LastRow = -9;
    dialog.user = [](files_test::FakeDialog& d) {
        EXPECT_EQ(d.integers[1227], 3);
        EXPECT_EQ(d.integers[1047], 4);
        EXPECT_EQ(d.checks[1046], 1);
        EXPECT_EQ(d.integers[1049], 9);
        EXPECT_EQ(d.checks[1048], 0);
        d.integers[1226] = 6;
        d.checks[1048] = 1;
    };
    files_test::writeText(folder.file("r.dat"), "1\n");
    int station = 3, regional = 2, skip = 0;
    files::GETCOLSREGIONAL(station, regional, skip, files::chosenFile(folder.file("r.dat")),
                           status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(regional, 6);
    EXPECT_EQ(vs.LastRow, 9);
}

// An emptied field of the columns dialog is refused until the user fills
// it; the columns, the lines to skip and the rows never take the number the
// dialog manager reads from an empty field.
TEST_F(RegionalImport, AnEmptiedFieldIsRefusedUntilTheUserFillsIt) {
    files_test::writeText(folder.file("r.dat"), "1\n");
    for (int emptied : {1227, 1226, 1225, 1047, 1049}) {
        SCOPED_TRACE(emptied);
        auto& vs = files::viewSettings();
        vs.FirstRow = 4;
        vs.LastRow = 9;
        dialog.shows = dialog.refusals = 0;
        dialog.user = [emptied](files_test::FakeDialog& d) {
            if (d.shows == 1) {
                d.emptied.insert(emptied);
            } else {
                d.emptied.clear();
                d.integers[emptied] = 7;
            }
        };
        int station = 1, regional = 2, skip = 0;
        files::GETCOLSREGIONAL(station, regional, skip, files::chosenFile(folder.file("r.dat")),
                               status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dialog.shows, 2);
        EXPECT_EQ(dialog.refusals, 1);
        EXPECT_EQ(station, emptied == 1227 ? 7 : 1);
        EXPECT_EQ(regional, emptied == 1226 ? 7 : 2);
        EXPECT_EQ(skip, emptied == 1225 ? 7 : 0);
        EXPECT_EQ(vs.FirstRow, emptied == 1047 ? 7 : 4);
        EXPECT_EQ(vs.LastRow, emptied == 1049 ? 7 : 9);
    }
}

TEST(DistanceDecimals, FollowTheRangeOfTheDistances) {
    struct Case {
        std::vector<float> values;
        int decimals;
    };
    const Case cases[] = {{{0, 12000}, 3},    {{-1500, 500}, 3}, {{0, 500}, 4},
                          {{0, 10000000}, 0}, {{0, 1000000}, 1}, {{-100000, 0}, 1},
                          {{0, 100000}, 2},   {{1.0E20f}, 4},    {{}, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(files::distanceDecimals(c.values, static_cast<int>(c.values.size())), c.decimals);
}

class RegionalExport : public ::testing::Test {
  protected:
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    model::ProfileLine profile = files_test::newSlot();
};

TEST_F(RegionalExport, MatchesTheGoldenFileForKilometresAndMilligal) {
    profile.XUNIT = std::string_view("KM");
    profile.DUNIT[0] = std::string_view("mgal");
    profile.NREG = 3;
    profile.XREG = {0.5f, 12.25f, 30.0f, 0, 0};
    profile.YREG = {1.5f, -2.25f, 3.125f, 0, 0};
    toolkit.selection = folder.file("out.dat");
    files::REGIONALOUT(profile, "");
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(files_test::readText(folder.file("out.dat")),
              files_test::readText(files_test::goldenPath("regional_km_mgal.dat")));
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "Flat ASCII Data File|*.DAT|");
}

// Without control points there is nothing to write: a file of the titles
// alone would be read back as a control point. The file named stays as it
// was and no file is asked for.
TEST_F(RegionalExport, WithoutControlPointsNothingIsWrittenAndTheUserIsTold) {
    files_test::writeText(folder.file("old.dat"), "old contents\n");
    files::REGIONALOUT(profile, folder.file("old.dat"));
    files::REGIONALOUT(profile, "");
    EXPECT_EQ(files_test::readText(folder.file("old.dat")), "old contents\n");
    EXPECT_EQ(log.information,
              (std::vector<std::string>{"There is no regional to export.",
                                        "There is no regional to export."}));
    EXPECT_TRUE(toolkit.selectorCalls.empty());
}

TEST_F(RegionalExport, ABlankDataUnitIsTitledEmpty) {
    profile.DUNIT[0] = std::string_view();
    profile.NREG = 1;
    files_test::writeText(folder.file("old.dat"), "old contents\n");
    files::REGIONALOUT(profile, folder.file("old.dat"));
    bool crlf = false;
    const auto lines = files_test::crlfLines(files_test::readText(folder.file("old.dat")), crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], files::titleLine("         (M)          ()"));
}

// The control points come back through the import as they were written,
// also where a distance has more digits than its field or a value is far
// below what four decimals show: every number stays a word of its own.
TEST_F(RegionalExport, RoundTripThroughTheImport) {
    files_test::SettingsGuard settings;
    files_test::FakeDialog dialog;
    files::regionalSkipLines() = 0;
    struct Points {
        std::array<float, 5> x, y;
    };
    const Points cases[] = {
        {{-1500.0f, 0.125f, 250.5f, 9999.5f, 0}, {1.0E-3f, -4.5f, 12345.6789f, 0.0f, 0}},
        {{0.0f, 16404700.0f, 123456789.0f, -9876543.0f, 0},
         {0.00001234f, -1234567.8f, 98765432.0f, 1.0E-7f, 0}},
    };
    for (const Points& c : cases) {
        profile.NREG = 4;
        profile.XREG = c.x;
        profile.YREG = c.y;
        files::REGIONALOUT(profile, folder.file("r.dat"));
        for (const std::string& line : files_test::crlfLinesOf(folder.file("r.dat"))) {
            std::istringstream words(line);
            const std::vector<std::string> split{std::istream_iterator<std::string>(words), {}};
            if (!split.empty() && split[0] != "No." && split[0][0] != '(') {
                EXPECT_EQ(split.size(), 3u) << line;
            }
        }
        model::ProfileLine back = files_test::newSlot();
        toolkit.selection = folder.file("r.dat");
        dialog.user = [](files_test::FakeDialog& d) {
            d.integers[1227] = 2;
            d.integers[1226] = 3;
        };
        int status = 99;
        files::ACIINREGIONAL(back, status);
        ASSERT_EQ(status, 0);
        // The two head lines hold no numbers and are passed over: the points
        // come back as they were written.
        ASSERT_EQ(back.NREG, 4);
        EXPECT_EQ(back.XREG, profile.XREG);
        EXPECT_EQ(back.YREG, profile.YREG);
    }
}

TEST_F(RegionalExport, AFolderThatDoesNotExistCannotBeOpened) {
    profile.NREG = 1;
    files::REGIONALOUT(profile, folder.file("no/such/folder.dat"));
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0], "Error opening file:" + folder.file("no/such/folder.dat") +
                                      "\r\ncannot create a temporary file beside " +
                                      folder.file("no/such/folder.dat") +
                                      ": No such file or directory");
}

}  // namespace
