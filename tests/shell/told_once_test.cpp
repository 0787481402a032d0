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

std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::testing::messageBoxes())
        texts.push_back(box.text);
    return texts;
}

// Enough answers for every box a flood could show, so that a journey on a
// program that floods ends and counts them.
void answerEveryBox(Script& s) {
    s.check([] {
        for (int k = 0; k < 600; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
    });
}

// The answers no box took are dropped before the journey goes on.
void forgetTheBoxes() {
    win::testing::resetMessageBoxes();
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
        answerEveryBox(s);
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
