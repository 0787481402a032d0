// What the readers meet item after item reaches the user once, with a count:
// a record cut before its places is no station, a survey longer than the
// database's free slots says once how many lines it left out, and a file
// whose every line, section or vertex is the same trouble shows one box for
// it. A damaged database announcing stations it does not hold is read with
// the memory of what it holds.

#include <cmath>

#include "base/little_endian.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/database_sections.h"
#include "files/survey_line_store.h"
#include "model/profile_header_layout.h"
#include "support/heap_watch.h"

namespace shell::test {
namespace {

// The answers no box took are dropped before the journey goes on.
void forgetTheBoxes() {
    win::testing::resetMessageBoxes();
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Survey line NAME of COUNT records, one every 100 m.
std::string surveyLine(const std::string& name, int count) {
    std::string text = "LINE " + name + "\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(5000 + 100 * i) + " 100 20 " + std::to_string(100 * i) + " 2.5\n";
    return text;
}

void importXyzFileNamed(Script& s, const std::string& name) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    importXyzGravity(s, name);
    s.key(win::VK_RETURN);  // the columns as they stand: E N elevation distance value
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

void importColumnFileNamed(Script& s, const std::string& name) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", name);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

// A last record cut to "1003 300" of five columns has no elevation, no
// distance and no reading: it is no station at 0 m and 0 m high, and the
// user is told it was left out, in the XYZ and the column import alike.
TEST_F(ProgramTest, ARecordCutBeforeItsPlacesIsNoStationAndIsTold) {
    struct Case {
        const char* file;
        std::string text;
        std::function<void(Script&, const std::string&)> import;
        int line;  // where the cut record stands
    };
    const Case cases[] = {
        {"CUT.XYZ", "LINE 100\n5000 100 20 0 2.5\n5100 100 21 100 3.5\n1003 300\n",
         importXyzFileNamed, 4},
        {"CUT.DAT", "5000 100 20 0 2.5\n5100 100 21 100 3.5\n1003 300\n", importColumnFileNamed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        resetAll();
        writeDatabase("SITE");
        std::ofstream(dir_ / c.file) << c.text;
        auto played = std::make_shared<bool>(false);
        Script s;
        answerEveryBoxFromHere(s);
        c.import(s, c.file);
        s.check([&c, played] {
            ASSERT_EQ(database().NPROF, 3);
            const model::ProfileLine& p = database().profile(3);
            ASSERT_EQ(p.NSTA, 2);
            EXPECT_EQ(p.EAST(2), 5100.0f);
            EXPECT_EQ(p.STAT(2), 100.0f);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{
                                      "RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT "
                                      "OUT: 1\r\nTHE FIRST IS AT LINE " +
                                      std::to_string(c.line) + "."});
            forgetTheBoxes();
            *played = true;
        });
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// 110 survey lines into a database of two profiles: 98 are stored and stay,
// and one warning says how many lines the full database left out.
TEST_F(ProgramTest, ASurveyLongerThanTheFreeSlotsSaysOnceHowManyLinesWereLeftOut) {
    writeDatabase("SITE");
    std::string survey;
    for (int k = 1; k <= 110; ++k)
        survey += surveyLine(std::to_string(k), 2);
    std::ofstream(dir_ / "LONG.XYZ") << survey;
    auto played = std::make_shared<bool>(false);
    Script s;
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    importXyzGravity(s, "LONG.XYZ");
    s.key(win::VK_RETURN);
    closeMessage(s, "survey_lines_left_out");
    s.check([played] {
        ASSERT_EQ(database().NPROF, model::kProfileLimit);
        EXPECT_EQ(database().profile(3).PNAME.trimmed(), "1");
        EXPECT_EQ(database().profile(model::kProfileLimit).PNAME.trimmed(), "98");
        EXPECT_EQ(database().profile(model::kProfileLimit).NSTA, 2);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(files::kTooManyProfiles) +
                                                       "\r\nSURVEY LINES LEFT OUT: 12"});
        forgetTheBoxes();
        *played = true;
    });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A database of two profiles followed by COUNT empty sections of a name the
// reader does not know, then its end.
std::string databaseWithATail(const fs::path& saved, int count) {
    std::string bytes = readFile(saved);
    bytes.resize(bytes.size() - files::kSectionHeaderSize);  // the end section
    base::ByteWriter tail;
    for (int k = 0; k < count; ++k)
        files::writeSectionHeader(tail, "TAILNAME", 0, 0);
    files::writeSectionHeader(tail, "ENDFILE ", 0, 0);
    const auto& b = tail.buffer();
    return bytes + std::string(b.begin(), b.end());
}

// A body of COUNT vertices round an ellipse, each free in both directions
// and locked to the first.
std::string lockedAndFreeModel(int count) {
    std::string text = "BODY: 1 DENSITY: 2.5\n";
    for (int v = 1; v <= count; ++v) {
        const double a = 2.0 * M_PI * (v - 1) / count;
        char line[96];
        std::snprintf(line, sizeof line, "VERT: %d %.3f %.3f B 1\n", v,
                      1000.0 + 400.0 * std::cos(a), -600.0 - 200.0 * std::sin(a));
        text += line;
    }
    return text;
}

// A database whose body has every vertex free and locked to its first, as
// the model reader would never leave it but another program's file may.
void writeLockedAndFreeDatabase(int count) {
    BodyOutline ellipse;
    for (int v = 0; v < count; ++v) {
        const double a = -2.0 * M_PI * v / count;
        ellipse.emplace_back(static_cast<float>(2000.0 + 600.0 * std::cos(a)),
                             static_cast<float>(-700.0 + 300.0 * std::sin(a)));
    }
    writeProfiles("SITE", {[&](model::ProfileLine& p) {
                      makeProfile(p, "Locked Line", 21, 4000.0f, {ellipse});
                      model::PolygonModel& m = p.MODEL;
                      for (int v = m.IV1(1); v <= m.IV2(1); ++v) {
                          m.LXFIX(v) = m.LZFIX(v) = true;
                          m.IPOINT(v) = m.IV1(1);
                      }
                  }});
}

// The same trouble met line after line, section after section or vertex
// after vertex is one box, the first of them with how many more there were.
TEST_F(ProgramTest, TheSameTroubleItemAfterItemIsToldOnceWithACount) {
    struct Case {
        const char* what;
        std::function<std::string(const fs::path&)> prepare;  // the command line
        std::function<void(Script&)> command;
        std::vector<std::string> starts, ends;  // of each box shown
        std::function<void()> check;
        std::function<void(Script&)> exit = exitWithoutSaving;
    };
    const Case cases[] = {
        {"survey lines without records",
         [](const fs::path& dir) {
             std::string survey = surveyLine("1", 2);
             for (int k = 2; k <= 200; ++k)
                 survey += "LINE " + std::to_string(k) + "\n";
             std::ofstream(dir / "EMPTY.XYZ") << survey;
             return std::string("pelk-gm SITE.TQM");
         },
         [](Script& s) { importXyzFileNamed(s, "EMPTY.XYZ"); },
         {"NO LINE KEYWORD EXISTS FOR INPUT DATA"},
         {"\r\n\r\nTHE SAME WAS MET 198 MORE TIMES."},
         [] {
             ASSERT_EQ(database().NPROF, 3);
             EXPECT_EQ(database().profile(3).NSTA, 2);
         }},
        {"a database's tail of empty sections",
         [](const fs::path& dir) {
             std::ofstream(dir / "TAIL.TQM", std::ios::binary)
                 << databaseWithATail(dir / "SITE.TQM", 500);
             return std::string("pelk-gm TAIL.TQM");
         },
         [](Script&) {},
         {"DON'T KNOW HOW TO READ TAILNAME LAST SUCCESSFUL READ WAS"},
         {"\r\n\r\nTHE SAME WAS MET 499 MORE TIMES."},
         // The sections passed over are still in the file: what was read is
         // the user's to keep or not.
         [] {
             ASSERT_EQ(database().NPROF, 2);
             EXPECT_EQ(database().profile(2).PNAME.trimmed(), "South Line");
         }},
        {"vertices both free and locked",
         [](const fs::path& dir) {
             std::ofstream(dir / "LOCKED.MDL") << lockedAndFreeModel(300);
             return std::string("pelk-gm SITE.TQM");
         },
         [](Script& s) {
             chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                                    "Kervo/Pelk-GM ASCII Model File", "LOCKED.MDL");
         },
         {"VERTEX    2 OF BODY   1 MUST NOT BE FREE IF IT IS LOCKED.", "READ SUCCESSFUL WITH 1 "},
         {"\r\n\r\nTHE SAME WAS MET 298 MORE TIMES.", "VERTICES."},
         [] {
             const model::PolygonModel& m = workingProfile().MODEL;
             ASSERT_EQ(m.NBOD, 1);
             ASSERT_EQ(m.IV2(1) - m.IV1(1) + 1, 300);
             // The first leads the others and stays free; they follow it.
             EXPECT_TRUE(m.LXFIX(m.IV1(1)) && m.LZFIX(m.IV1(1)));
             for (int v = m.IV1(1) + 1; v <= m.IV2(1); ++v)
                 EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << v;
         }},
        {"an inversion over vertices both free and locked",
         [](const fs::path&) {
             writeLockedAndFreeDatabase(40);
             return std::string("pelk-gm SITE.TQM");
         },
         [](Script& s) {
             chooseProfileMenu(s, "Calculate", "Inverse...");
             s.clickMenuItem("Single Iteration");
         },
         {" LOCKED VERTICES MUST NOT BE FREE."},
         {"\r\n\r\nTHE SAME WAS MET 38 MORE TIMES."},
         [] {
             const model::PolygonModel& m = workingProfile().MODEL;
             ASSERT_EQ(m.NBOD, 1);
             for (int v = m.IV1(1) + 1; v <= m.IV2(1); ++v)
                 EXPECT_FALSE(m.LXFIX(v) || m.LZFIX(v)) << v;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        writeDatabase("SITE");
        const std::string commandLine = c.prepare(dir_);
        // Boxes while the program starts are answered before it runs.
        for (int k = 0; k < 600; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
        auto played = std::make_shared<bool>(false);
        Script s;
        c.command(s);
        s.check([&c, played] {
            c.check();
            const std::vector<std::string> texts = boxTexts();
            ASSERT_EQ(texts.size(), c.starts.size()) << testing::PrintToString(texts);
            for (std::size_t k = 0; k < texts.size(); ++k) {
                EXPECT_EQ(texts[k].rfind(c.starts[k], 0), 0u) << texts[k];
                EXPECT_TRUE(endsWith(texts[k], c.ends[k])) << texts[k];
            }
            forgetTheBoxes();
            *played = true;
        });
        c.exit(s);
        ASSERT_EQ(run(commandLine, std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

// A damaged database of a hundred profile heads, each announcing stations
// the rest of the file would have to hold and bringing none (or one value
// of each array): reading it takes the memory of what the file holds, and
// the first head that announces more than the file can still hold ends the
// read with its message. Read whole, it took hundreds of times its size.
TEST_F(ProgramTest, ProfileHeadsAnnouncingStationsTheFileDoesNotHoldEndTheRead) {
    if (!test_support::HeapWatch().counting())
        GTEST_SKIP() << "no heap counts without the address sanitizer";
    constexpr int kProfiles = 100;
    constexpr std::size_t kPadding = 4000;  // a section the reader passes over, in every block
    // The most the heap held above its start during a run of the program
    // on FILE, read with the boxes its start shows.
    auto startOn = [this](const std::string& file, std::function<void()> check,
                          std::function<void(Script&)> exit) {
        resetAll();
        for (int k = 0; k < 10; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
        auto played = std::make_shared<bool>(false);
        Script s;
        s.check([check, played] {
            check();
            forgetTheBoxes();
            *played = true;
        });
        exit(s);
        const test_support::HeapWatch heap;
        EXPECT_EQ(run("pelk-gm " + file, std::move(s)), 0);
        EXPECT_TRUE(*played);
        return heap.peakGrowth();
    };
    writeDatabase("SITE");
    const std::int64_t plain = startOn(
        "SITE.TQM", [] { ASSERT_EQ(database().NPROF, 2); },
        [](Script& s) { chooseMenu(s, "File", "Exit"); });

    struct Case {
        const char* what;
        int wordsPerStation;  // the rest of the file divided among the stations
        bool oneValueEach;    // a value of each place and the reading
    };
    const Case cases[] = {
        {"as many stations as the rest holds words", 1, false},
        {"as many stations as the rest holds places and readings", 5, false},
        {"one value of each array", 5, true},
    };
    const char* arrays[] = {"PLINEAST", "PLINNORT", "PLINSTAT", "PLINELEV", "PLINDAT "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t start =
            8 + (20 + model::kDatabaseHeaderSize) + (20 + util::kAxisRecordSize) + (20 + 4);
        const std::size_t block = (20 + model::kProfileHeaderSize) + (20 + kPadding) +
                                  (c.oneValueEach ? 5 * (20 + 4) : 0) + 20;
        const std::size_t size = start + kProfiles * block + 20;
        base::ByteWriter out;
        out.text(files::kDatabaseMagic, 8);
        model::DatabaseHeader head;
        head.NPROF = kProfiles;
        files::writeSectionHeader(out, "DATAHEAD", 0, model::kDatabaseHeaderSize);
        model::writeDatabaseHeader(out, head);
        files::writeSectionHeader(out, "MAPAXIS ", 0, util::kAxisRecordSize);
        util::writeAxisRecord(out, util::AxisRecord{});
        files::writeSectionHeader(out, "PROFILE ", 0, 4);
        out.i32(1);
        for (int k = 0; k < kProfiles; ++k) {
            model::ProfileHeader p = model::profileTemplate();
            p.PNAME.assign("DAMAGED " + std::to_string(k + 1));
            p.NCOMP = 1;
            const std::size_t rest = size - (start + k * block + 20 + model::kProfileHeaderSize);
            p.NSTA = static_cast<int>(rest / 4 / c.wordsPerStation);
            files::writeSectionHeader(out, "PFLHEAD ", 0, model::kProfileHeaderSize);
            model::writeProfileHeader(out, p, false);
            files::writeSection(out, "K_CALC  ", 0, std::vector<std::uint8_t>(kPadding, 0));
            if (c.oneValueEach)
                for (const char* a : arrays) {
                    files::writeSectionHeader(out, a, 0, 4);
                    out.f32(1.0f);
                }
            files::writeSectionHeader(out, "ENDPLINE", 0, 0);
        }
        files::writeSectionHeader(out, "ENDFILE ", 0, 0);
        const auto& bytes = out.buffer();
        ASSERT_EQ(bytes.size(), size);
        std::ofstream(dir_ / "DAMAGED.TQM", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));

        const std::int64_t damaged = startOn(
            "DAMAGED.TQM",
            [] {
                EXPECT_LE(database().NPROF, 1);
                const std::vector<std::string> texts = boxTexts();
                ASSERT_FALSE(texts.empty());
                EXPECT_EQ(texts.front().rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u)
                    << texts.front();
            },
            exitWithoutSaving);
        // Besides what the program takes with a database of its own: the
        // file's bytes, and at most one profile of the stations the rest of
        // the file could give, read and shown. Read whole, the heads took
        // hundreds of times the file's size.
        EXPECT_LT(damaged - plain, static_cast<std::int64_t>(16 * size)) << damaged << " " << plain;
    }
}

}  // namespace
}  // namespace shell::test
