// The sheet check (`sheet-read`) on journeys that import a sheet they
// wrote, in each form of the table: with nothing planted each is read as
// written and the journey passes whole; a reading planted after the import
// as another cell's number, or as another number, is found.

#include <cstdlib>
#include <ctime>
#include <random>

#include "base/missing_value.h"
#include "explorer_fixture.h"
#include "files/view_settings.h"

namespace shell::test {
namespace {

// Journeys from seed 0 (the two-profile database) of the explorer's tests.
class SheetReadTest : public ExplorerTest {
  protected:
    Outcome replay(const std::vector<std::string>& steps, std::function<void(int)> plant = {}) {
        return ExplorerTest::replay(0, steps, std::move(plant));
    }
};

// The sheet's import opens the profile it made as the working profile.
model::ProfileLine& made() {
    return shell::workingProfile();
}

TEST_F(SheetReadTest, ASheetTheJourneyWroteIsReadAsWritten) {
    // Each form once at least: every separator, encoding, decimal mark, line
    // end and quoting, with and without names, an hour, a flag, a heading
    // and empty readings.
    const std::vector<std::string> forms = {
        // The seed's bits: names 1, hour 2, flag 4, heading 8, empty readings 16.
        "sheetfile 31 tab utf16le comma crlf quoted",    "sheetfile 17 semicolon utf8bom comma lf plain",
        "sheetfile 18 comma cp1252 point crlf quoted",   "sheetfile 20 blank utf16be point lf plain",
        "sheetfile 27 blank utf8 comma crlf quoted",     "sheetfile 22 tab cp1252 point lf plain",
        "sheetfile 9 comma utf16be point lf quoted",     "sheetfile 30 semicolon utf16le point crlf plain",
        "sheetfile 16 tab utf8 point lf plain",          "sheetfile 49 comma utf8bom point crlf plain",
        // A title with the separator and a decimal comma 32, thousands marks
        // 64, the first record in the other decimal mark 128.
        "sheetfile 225 blank utf8 point lf plain",       "sheetfile 232 semicolon cp1252 comma crlf plain",
        "sheetfile 240 comma utf8 point lf quoted",      "sheetfile 98 tab utf16le comma lf plain",
        "sheetfile 161 blank cp1252 comma lf plain",     "sheetfile 200 comma utf8bom point crlf plain",
    };
    for (const std::string& form : forms) {
        const Outcome out = replay({form});
        EXPECT_EQ(out.invariant, "") << form << ": " << out.message;
        EXPECT_EQ(out.missed, std::vector<std::string>{}) << form;
        EXPECT_THAT(out.reached, testing::Contains("sheet made a profile")) << form;
    }
}

TEST_F(SheetReadTest, AReadingTakenFromAnotherCellOrChangedIsFound) {
    const std::vector<std::string> steps = {"sheetfile 31 tab utf16le comma crlf quoted"};
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* says;  // what the finding names
    };
    const std::vector<Case> cases = {
        // The second record's reading is left empty, as a tab-separated
        // sheet writes it: taking the next cell's number is the fault.
        {"the empty second reading taken from the distance's cell", [] { made().DAT(2, 1) = made().STAT(2); },
         "(the distance's number)"},
        {"the first reading there changed by a tenth",
         [] {
             int k = 1;
             while (made().DAT(k, 1) == base::kMissingValue) ++k;
             made().DAT(k, 1) += 0.1f;
         },
         " taken"},
        {"the last station's elevation left out", [] { made().ELEV(made().NSTA) = 0.0f; }, "elevation"},
    };
    for (const Case& c : cases) {
        const Outcome out = replay(steps, [&c](int taken) {
            if (taken != 1) return;
            c.plant();
            shell::refreshProfileWindow();
        });
        EXPECT_EQ(out.invariant, "sheet-read") << c.what << ": " << out.message;
        EXPECT_THAT(out.message, testing::HasSubstr(c.says)) << c.what;
    }
}

// A title or a remark deciding the whole sheet's form, as the import once
// let it: the records read as one cell each, passed over as headings
// without a word, and the profile made of what was left.
TEST_F(ExplorerTest, TheSheetCheckFindsRecordsATitlePassedOver) {
    const auto passedOver = [] {
        shell::workingProfile().NSTA = 1;
        shell::refreshProfileWindow();
    };
    // A choice of form an earlier import kept is set back to the form found.
    const auto semicolonKept = [] { files::viewSettings().SheetSeparator = 2; };
    expectFindings(std::vector<PlantedCase>{
        {"a sheet imported after a separator was chosen", "wait 100\nsheetfile 97 blank utf8 point lf plain", 1,
         semicolonKept, nullptr, "sheet made a profile"},
        {"a titled sheet read whole", "sheetfile 97 blank utf8 point lf plain", 0, {}, nullptr,
         "sheet made a profile"},
        {"a titled sheet's records passed over", "sheetfile 97 blank utf8 point lf plain", 1, passedOver,
         "sheet-read"},
    });
}

// New sheets for a long look: PELK_SHEETS forms (20 unless set) drawn
// from PELK_EXPLORE_SEED (the clock unless set), each in a journey of its
// own; a finding names its step, a replay line.
TEST_F(SheetReadTest, DISABLED_NewSheets) {
    const char* seed = std::getenv("PELK_EXPLORE_SEED");
    const char* count = std::getenv("PELK_SHEETS");
    std::mt19937_64 rng(seed ? std::strtoull(seed, nullptr, 10) : static_cast<std::uint64_t>(std::time(nullptr)));
    for (int k = count ? std::atoi(count) : 20; k > 0; --k) {
        const std::string step = explorer::sheetFileStep(rng);
        const Outcome out = replay({step});
        EXPECT_EQ(out.invariant, "") << step << ": " << out.message;
        EXPECT_EQ(out.missed, std::vector<std::string>{}) << step;
    }
}

}  // namespace
}  // namespace shell::test
