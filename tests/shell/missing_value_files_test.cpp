// Values at or beyond the program's missing value in the files a user
// brings, met as a user meets them: the blanks other programs write where a
// reading was not taken (far below zero as often as far above) are missing
// readings, and a station, property or vertex that far out is no place: the
// model file refuses it at its line, the database leaves the station out and
// says so. Calculate then works on what was read.

#include <cmath>

#include "calc/forward_calc.h"
#include "dialog_test_support.h"
#include "model/profile_geometry.h"
#include "model/synthetics_record.h"
#include "survey_fixture.h"

namespace shell::test {
namespace {

// The blanks of other programs, each where the reading of a record belongs.
constexpr const char* kBlanks[] = {"-1.0E+32", "-1.70141E+38", "-1.0E+20"};

// Five records (easting, northing, elevation, distance, reading) whose middle
// three readings are the blanks.
std::string recordsWithBlanks() {
    std::string records;
    const char* readings[] = {"1.5", kBlanks[0], kBlanks[1], kBlanks[2], "1.3"};
    for (int k = 0; k < 5; ++k)
        records += std::to_string(5000 + 50 * k) + " 100 0 " + std::to_string(50 * k) + " " +
                   readings[k] + "\n";
    return records;
}

void expectBlanksMissing(const model::ProfileLine& p) {
    ASSERT_EQ(p.NSTA, 5);
    EXPECT_EQ(p.DAT(1, 1), 1.5f);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(p.DAT(i, 1), 1.0E20f) << kBlanks[i - 2];
    EXPECT_EQ(p.DAT(5, 1), 1.3f);
}

TEST_F(ProgramTest, BlanksOfOtherProgramsAreMissingReadingsAndTheMisfitStaysANumber) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "BLANKS.XYZ") << "LINE 100\n" << recordsWithBlanks();
    std::ofstream(dir_ / "BLANKS.DAT") << recordsWithBlanks();
    std::ofstream(dir_ / "LAYER.MDL") << "BODY: 1 DENS: 0.3 LAYER\nVERT: 1 0 -20\nVERT: 2 200 -30\n";
    auto played = std::make_shared<bool>(false);
    Script s;
    openGravityColumnImport(s);
    s.check([] { ASSERT_TRUE(dialogTitled("ASCII Data File")); });
    s.chord({win::VK_CONTROL, 'A'}).text("BLANKS.DAT").key(win::VK_RETURN);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    importXyzGravity(s, "BLANKS.XYZ");
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        ASSERT_EQ(database().NPROF, 4);
        for (int k : {3, 4}) {
            SCOPED_TRACE(database().profile(k).PNAME.trimmed());
            expectBlanksMissing(database().profile(k));
        }
    });
    // A layer under the line: its sums are levelled against the readings
    // there are, and the blanks take no part.
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "LAYER.MDL");
    closeMessage(s, "");
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (int i = 1; i <= w.NSTA; ++i)
            EXPECT_LT(std::fabs(w.SYN(i, 1)), 100.0f) << i;
        EXPECT_NEAR(w.SYN(1, 1) - 1.5f + w.SYN(5, 1) - 1.3f, 0.0f, 1.0E-4f);
        EXPECT_TRUE(std::isfinite(w.RMSERR));
        EXPECT_LT(w.RMSERR, 100.0f);
        *played = true;
    });
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A model file with a property or a vertex at the missing value, or beyond it
// either way: File > Import > ASCII Model File refuses the word at its line,
// as it refuses a word that is no number, and the model stays as it was.
TEST_F(ProgramTest, AModelFileRefusesAPropertyOrVertexBeyondTheMissingBoundAtItsLine) {
    struct Case {
        const char *file, *text, *word;
        int line;
    };
    const Case cases[] = {
        {"DENSITY.MDL", "BODY: 1 DENSITY: 1.0E+20\nVERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -20\n",
         "1.0E+20", 1},
        {"BACK.MDL",
         "BODY: BG DENS: 2.67\nBODY: 1 DENS: 0.1 \\\n K: -1.0E+30\n"
         "VERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -20\n",
         "-1.0E+30", 3},
        {"VERTEX.MDL", "BODY: 1 DENS: 0.1\nVERT: 1 0 -10\nVERT: 2 1.0E+30 -10\nVERT: 3 10 -20\n",
         "1.0E+30", 3},
        {"DEPTH.MDL", "BODY: 1 DENS: 0.1\nVERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -1.0E+20\n",
         "-1.0E+20", 4},
    };
    writeSurvey("SITE", Survey{});
    for (const Case& c : cases)
        std::ofstream(dir_ / c.file) << c.text;
    auto before = std::make_shared<model::PolygonModel>();
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([=] { *before = workingProfile().MODEL; });
    for (const Case& c : cases) {
        chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                               "Kervo/Pelk-GM ASCII Model File", c.file);
        closeMessage(s, c.line == 1 ? "model_file_property_beyond_bound" : "");
        s.check([=] {
            SCOPED_TRACE(c.file);
            std::string word = c.word;
            word.resize(20, ' ');
            EXPECT_EQ(lastMessage(), "Read error with pattern: " + word + " at line: " +
                                         std::string(4, ' ') + std::to_string(c.line) +
                                         "\r\n\r\n Read aborted.");
            EXPECT_TRUE(workingProfile().MODEL == *before) << "the model is as it was";
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");  // nothing changed, nothing to save
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
    EXPECT_EQ(win::testing::messageBoxes().size(), 4u);
}

// The survey's block line with its stations 5 and 12 taken out, calculated.
model::ProfileLine blockLineWithout(int first, int second) {
    model::ProfileLine p;
    makeSurveyProfile(p, "Block Line", 5000.0f, Survey{});
    for (int station : {second, first})
        model::DELETEPOINT(p, station);
    calc::CALC(p, 0);
    return p;
}

// A database saved when an emptied cell of an editor still stood for the
// missing value: a station at it (or beyond it, below zero) is no place.
// Opening the database leaves such stations out and says so; the rest of the
// profile is read, and Forward gives every other station the synthetic it has
// without them. A body whose density is that far out is no body: the
// profile's model is left out as any damaged model is.
TEST_F(ProgramTest, ADatabaseStationBeyondTheMissingBoundIsLeftOutAndTheUserIsTold) {
    {
        model::ProfileDatabase db;
        ASSERT_TRUE(model::allocateDatabase(db));
        makeSurveyProfile(db.profile(1), "Block Line", 5000.0f, Survey{});
        db.profile(1).EAST(5) = 1.0E20f;
        db.profile(1).STAT(12) = -1.0E20f;
        makeSurveyProfile(db.profile(2), "Side Line", 5600.0f, Survey{});
        db.profile(2).MODEL.DENS(1) = 1.0E20f;
        for (int i = 1; i <= 2; ++i)
            db.name(i) = model::listName(db.profile(i).PNAME);
        db.NPROF = 2;
        saveDatabase(db, "EMPTIED");
    }
    auto played = std::make_shared<bool>(false);
    Script s;
    s.answerMessageBox(win::IDOK);
    s.answerMessageBox(win::IDOK);
    chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File", "EMPTIED.TQM");
    s.check([] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text,
                  "STATIONS WITHOUT A USABLE POSITION WERE LEFT OUT OF PROFILE Block Line: 2"
                  "\r\nTHE FIRST WAS STATION 5.");
        EXPECT_EQ(boxes[1].text, "DAMAGED MODEL IN PROFILE Side Line:\r\nITS BODIES ARE LEFT OUT");
        EXPECT_EQ(database().profile(2).MODEL.NBOD, 0);
        EXPECT_EQ(database().profile(2).NSTA, 41);
        EXPECT_TRUE(databaseChanged()) << "the user decides where to keep what was read";
        const model::ProfileLine& w = workingProfile();
        const model::ProfileLine expected = blockLineWithout(5, 12);
        ASSERT_EQ(w.NSTA, 39);
        for (int i = 1; i <= w.NSTA; ++i) {
            EXPECT_EQ(w.EAST(i), expected.EAST(i)) << i;
            EXPECT_EQ(w.STAT(i), expected.STAT(i)) << i;
            EXPECT_EQ(w.DAT(i, 1), expected.DAT(i, 1)) << i;
        }
        EXPECT_FALSE(model::syntheticsCurrent(w));
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        const model::ProfileLine expected = blockLineWithout(5, 12);
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (int i = 1; i <= w.NSTA; ++i)
            EXPECT_FLOAT_EQ(w.SYN(i, 1), expected.SYN(i, 1)) << i;
        EXPECT_FLOAT_EQ(w.RMSERR, expected.RMSERR);
        *played = true;
    });
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
