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

}  // namespace
}  // namespace shell::test
