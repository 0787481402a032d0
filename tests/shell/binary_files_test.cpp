// The program's database file and the sibling product's binary file holding
// numbers the program cannot hold (NaN, infinities), opened and imported as
// a user would: a station distance of that kind makes its profile
// unreadable with the reader's message naming where it stood; a reading of
// that kind is a missing reading, and the calculation and the graphs work
// on what was read.

#include <cmath>
#include <limits>

#include "model/synthetics_record.h"
#include "survey_fixture.h"
#include "zaf_fixtures.h"

namespace shell::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Calculate > Forward on the working profile: every synthetic and the
// misfit are numbers; the window is kept as SHOT.
void forwardGivesNumbers(Script& s, const std::string& shot) {
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([shot] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (int i = 1; i <= w.NSTA; ++i)
            EXPECT_TRUE(std::isfinite(w.SYN(i, 1))) << "station " << i;
        EXPECT_TRUE(std::isfinite(w.RMSERR));
        EXPECT_GT(w.RMSERR, 0.0f);
        saveShot(profileFrame(), shot);
    });
}

TEST_F(ProgramTest, ADatabaseOpensWithoutTheProfileWhoseDistanceIsNoNumber) {
    {
        model::ProfileDatabase db;
        ASSERT_TRUE(model::allocateDatabase(db));
        const Survey survey;
        makeSurveyProfile(db.profile(1), "Block Line", 5000.0f, survey);
        makeSurveyProfile(db.profile(2), "Side Line", 5600.0f, survey);
        db.profile(1).DAT(21, 1) = kInfinity;  // over the block
        db.profile(2).STAT(5) = kNaN;
        for (int i = 1; i <= 2; ++i)
            db.name(i) = model::listName(db.profile(i).PNAME);
        db.NPROF = 2;
        saveDatabase(db, "DAMAGED");
    }
    Script s;
    // The unreadable profile, then the file whose reading stopped there.
    s.answerMessageBox(win::IDOK);
    s.answerMessageBox(win::IDOK);
    chooseFileThroughMenus(s, mainWindow, {"File", "Open"}, "Pelk-GM Binary File", "DAMAGED.TQM");
    s.check([] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text.rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u);
        EXPECT_TRUE(endsWith(boxes[0].text, "\r\nWHILE READING PLINSTAT")) << boxes[0].text;
        EXPECT_TRUE(endsWith(boxes[1].text, "\r\nWHILE READING PROFILE")) << boxes[1].text;
        ASSERT_EQ(database().NPROF, 1);
        EXPECT_TRUE(databaseChanged()) << "the user decides where to keep what was read";
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.PNAME.trimmed(), "Block Line");
        EXPECT_EQ(w.DAT(21, 1), 1.0E20f) << "an infinite reading is a missing one";
        EXPECT_FLOAT_EQ(w.STAT(5), 200.0f);
    });
    enlargeProfileWindow(s);
    forwardGivesNumbers(s, "binary_database_missing_reading.png");
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
}

void writeZaf(const fs::path& path, const files_test::ZafSpec& spec) {
    const std::vector<std::uint8_t> bytes = files_test::zafFile(spec);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void importZaf(Script& s, const std::string& name) {
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("KERVO File (*.ZAF)");
    typeFileName(s, "Kervo File", name);
}

TEST_F(ProgramTest, ASiblingBinaryFileWithoutADistanceIsRefusedAndAnInfiniteReadingIsMissing) {
    writeDatabase("SITE");
    files_test::ZafSpec broken;
    broken.reals = {{"distance", 1, kNaN}};
    writeZaf(dir_ / "BROKEN.ZAF", broken);
    files_test::ZafSpec readings;
    readings.stations = 11;
    readings.reals = {{"reading", 1, -kInfinity}, {"synthetic", 2, kNaN}};
    writeZaf(dir_ / "READINGS.ZAF", readings);
    Script s;
    s.answerMessageBox(win::IDOK);
    importZaf(s, "BROKEN.ZAF");
    s.check([] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind("READ ERROR IN BINARY FILE AT BYTE ", 0), 0u);
        EXPECT_TRUE(endsWith(boxes[0].text, "\r\nwhile reading LWENT")) << boxes[0].text;
        EXPECT_EQ(database().NPROF, 2);
    });
    importZaf(s, "READINGS.ZAF");
    s.check([] {
        EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(w.PNAME.trimmed(), "READINGS");
        EXPECT_EQ(w.DAT(2, 1), 1.0E20f) << "an infinite reading is a missing one";
        EXPECT_FLOAT_EQ(w.DAT(3, 1), 1.5f);
        EXPECT_EQ(w.SYN(3, 1), 1.0E20f);
    });
    enlargeProfileWindow(s);
    forwardGivesNumbers(s, "binary_sibling_missing_reading.png");
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A sibling binary file with stations or a body beyond the missing bound,
// as far out as no station or body is: the stations are left out and the
// user is told, as the database does; a body that far out refuses the file
// where it stands, as a body that is no number does.
TEST_F(ProgramTest, ASiblingBinaryFileLeavesOutFarStationsAndRefusesAFarBody) {
    writeDatabase("SITE");
    files_test::ZafSpec far;
    far.stations = 11;
    far.reals = {{"distance", 3, 1.0E20f}, {"sensor", 6, -1.0E20f}};
    writeZaf(dir_ / "FAR.ZAF", far);
    files_test::ZafSpec dense, deep;
    dense.reals = {{"density", 0, 1.0E20f}};
    deep.reals = {{"vertex z", 1, -1.0E30f}};
    writeZaf(dir_ / "DENSE.ZAF", dense);
    writeZaf(dir_ / "DEEP.ZAF", deep);
    Script s;
    for (const char* file : {"DENSE.ZAF", "DEEP.ZAF", "FAR.ZAF"}) {
        s.answerMessageBox(win::IDOK);
        importZaf(s, file);
    }
    s.check([] {
        const auto& boxes = win::testing::messageBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        for (std::size_t k : {0u, 1u})
            EXPECT_EQ(boxes[k].text.rfind("READ ERROR IN BINARY FILE AT BYTE ", 0), 0u)
                << boxes[k].text;
        EXPECT_EQ(boxes[2].text,
                  "STATIONS WITHOUT A USABLE POSITION WERE LEFT OUT OF PROFILE FAR: 2"
                  "\r\nTHE FIRST WAS STATION 4.");
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& w = workingProfile();
        ASSERT_EQ(w.NSTA, 9);
        const float distances[] = {0, 25, 50, 100, 125, 175, 200, 225, 250};
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(w.STAT(i), distances[i - 1]) << i;
            EXPECT_EQ(w.ELEV(i), 121.5f) << i;
        }
        EXPECT_EQ(w.DAT(4, 1), 2.5f) << "the fifth station's reading";
    });
    enlargeProfileWindow(s);
    forwardGivesNumbers(s, "binary_sibling_far_stations.png");
    exitKeepingNothing(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Files of the older versions hold their stations' eastings and northings
// but no profile direction the program can read: the line runs the way its
// stations do, so that a line surveyed northwards across an east-west strike
// is calculated as it stands, without being called an illegal direction and
// turned. A line running east (the guard) runs east as before.
TEST_F(ProgramTest, AnOlderSiblingFileRunsTheWayItsStationsDo) {
    writeDatabase("SITE");
    struct Case {
        const char* file;
        float eastStep, northStep, strike, direction;
    };
    const Case cases[] = {{"NORTH.ZAF", 0.0f, 100.0f, 90.0f, 0.0f},
                          {"EAST.ZAF", 100.0f, 0.0f, 0.0f, 90.0f}};
    for (const Case& c : cases) {
        files_test::ZafSpec spec;
        spec.tag = "VER8";
        spec.reals = {{"strike", 0, c.strike}};
        for (int i = 0; i < spec.stations; ++i) {
            spec.reals.push_back({"easting", i, 5000.0f + c.eastStep * static_cast<float>(i)});
            spec.reals.push_back({"northing", i, 7000.0f + c.northStep * static_cast<float>(i)});
        }
        writeZaf(dir_ / c.file, spec);
    }
    Script s;
    for (const Case& c : cases) {
        importZaf(s, c.file);
        s.check([c] {
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << c.file;
            EXPECT_NEAR(workingProfile().MODEL.AZIM, c.direction, 1.0E-3f) << c.file;
        });
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([c] {
            EXPECT_TRUE(model::syntheticsCurrent(workingProfile())) << c.file;
            EXPECT_TRUE(win::testing::messageBoxes().empty())
                << c.file << ": " << win::testing::messageBoxes().front().text;
            EXPECT_NEAR(workingProfile().MODEL.AZIM, c.direction, 1.0E-3f) << c.file;
        });
        // Kept, so that the next import asks nothing first.
        chooseProfileMenu(s, "File", "Save");
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A database whose tail is zeros, as a copy cut by a full disk leaves it,
// opened at the start: the zeros are no section, so the read ends where they
// begin, as it ends in a file cut there, and says so once instead of once
// for every twenty bytes; no message shows a byte that is no character. The
// whole profiles before the zeros are kept.
TEST_F(ProgramTest, ADatabaseWhoseTailIsZerosEndsItsReadWhereTheZerosBegin) {
    struct Case {
        const char* after;  // the zeros take the place of what follows this section
        int profiles;       // kept
        std::vector<std::string> endings;  // of the messages, in order
    };
    // A message box shows its text without trailing blanks: a keyword
    // cleaned of its zeros is blank.
    const Case cases[] = {
        {"MAPAXIS ", 0, {"WHILE READING"}},
        {"ENDPLINE", 1, {"WHILE READING", "WHILE READING PROFILE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        resetAll();
        writeDatabase("SITE");
        const std::string whole = readFile(dir_ / "SITE.TQM");
        // The section's header and payload (a map axis of 148 bytes, an end
        // of a profile of none).
        const std::size_t cut = whole.find(c.after) + 20 + (c.profiles == 0 ? 148 : 0);
        std::ofstream(dir_ / "ZEROS.TQM", std::ios::binary)
            << whole.substr(0, cut) << std::string(10000, '\0');
        for (std::size_t k = 0; k < c.endings.size(); ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
        auto played = std::make_shared<bool>(false);
        Script s;
        s.check([=] {
            const auto& boxes = win::testing::messageBoxes();
            ASSERT_EQ(boxes.size(), c.endings.size());
            EXPECT_EQ(boxes[0].text, "READ ERROR OR END OF FILE AT BYTE " +
                                         std::string(8 - std::to_string(cut).size(), ' ') +
                                         std::to_string(cut) + "\r\n" + c.endings[0]);
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                EXPECT_TRUE(endsWith(boxes[k].text, c.endings[k])) << boxes[k].text;
                EXPECT_EQ(boxes[k].text.find('\0'), std::string::npos) << k;
            }
            ASSERT_EQ(database().NPROF, c.profiles);
            if (c.profiles > 0) {
                EXPECT_EQ(listEntry(1), "North Line");
            }
            *played = true;
        });
        if (c.profiles > 0)
            exitWithoutSaving(s);
        else
            chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm ZEROS.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

}  // namespace
}  // namespace shell::test
