#include "files/column_chooser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/column_import.h"
#include "files/dialog_calls.h"
#include "files/regional_file.h"
#include "files/view_settings.h"
#include "import_fixtures.h"
#include "test_support.h"

namespace {

using files_test::FakeDialog;

using Kind = files::ColumnWord::Kind;

struct WordCase {
    const char* line;
    Kind kind;
    float value;
};

TEST(NumericWords, ReadsWholeWordsWithStarAsMissing) {
    const WordCase cases[] = {
        {"1.5E3", Kind::Value, 1500.0f},
        {"12*", Kind::Missing, 0.0f},
        {"12A", Kind::Text, 0.0f},
        {"-2.5E-03", Kind::Value, -0.0025f},
        {"42", Kind::Value, 42.0f},
        // A long number keeps every digit, not only its first 20 characters.
        {"1234567890123456789012345", Kind::Value, 1.2345678901234567890E24f},
        // What the program cannot hold is told apart from text.
        {"NAN", Kind::Missing, 0.0f},
        {"INF", Kind::Unusable, 0.0f},
        {"-INFINITY", Kind::Unusable, 0.0f},
        {"1.0E+39", Kind::Unusable, 0.0f},
        {"3.4E38", Kind::Value, 3.4E38f},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("  ") + c.line + "  7";
        int pos = 1;
        const files::ColumnWord w = files::LFRXYZ(line, static_cast<int>(line.size()), pos);
        EXPECT_EQ(w.kind, c.kind) << c.line;
        if (c.kind == Kind::Value) {
            EXPECT_FLOAT_EQ(w.value, c.value) << c.line;
        }
        if (c.kind != Kind::Text) {
            const files::ColumnWord next =
                files::LFRXYZ(line, static_cast<int>(line.size()), pos);
            EXPECT_EQ(next.kind, Kind::Value);
            EXPECT_EQ(next.value, 7.0f) << "the next word follows " << c.line;
        }
        // A position takes values only, none the program takes for missing
        // (above 1.0E10); a reading takes the missing value too.
        EXPECT_EQ(w.position().has_value(), c.kind == Kind::Value && std::fabs(c.value) <= 1.0E10f)
            << c.line;
        EXPECT_EQ(w.reading().has_value(), c.kind == Kind::Value || c.kind == Kind::Missing)
            << c.line;
        if (c.kind == Kind::Missing) {
            EXPECT_EQ(*w.reading(), 1.0E20f) << c.line;
        }
    }
}

TEST(NumericWords, PastTheLastWordReadsZero) {
    const std::string line = "5";
    int pos = 1;
    ASSERT_EQ(files::LFRXYZ(line, 1, pos).kind, Kind::Value);
    const files::ColumnWord past = files::LFRXYZ(line, 1, pos);
    EXPECT_EQ(past.kind, Kind::Value);
    EXPECT_EQ(past.value, 0.0f);
}

TEST(NumericWords, CoordinateWordsTakeDirectionLetters) {
    const auto value = [](const char* word) { return files::readCoordinateWord(word).position(); };
    EXPECT_FLOAT_EQ(*value("123W"), -123.0f);
    EXPECT_FLOAT_EQ(*value("250S"), -250.0f);
    EXPECT_FLOAT_EQ(*value("1000N"), 1000.0f);
    EXPECT_FLOAT_EQ(*value("1.5E5"), 150000.0f);
    EXPECT_FLOAT_EQ(*value("1234567890"), 1234567890.0f);
    EXPECT_FALSE(value("12345678901").has_value()) << "farther than a position can be";
    EXPECT_FALSE(value("NESW").has_value()) << "letters alone (a heading's) are no position of 0";
    EXPECT_FALSE(value("12X").has_value());
    // A NaN, an infinity or a star is no coordinate, with or without letters.
    for (const char* none : {"NAN", "INF", "-INFINITY", "*", "12*W", "1.0E+39N"})
        EXPECT_FALSE(value(none).has_value()) << none;
}

// The fields of a fixed-column file read alike, with implied decimals.
TEST(NumericWords, FixedFieldsReadAsWordsWithImpliedDecimals) {
    EXPECT_FLOAT_EQ(files::readColumnField("   12345", 4).value, 1.2345f);
    EXPECT_FLOAT_EQ(files::readColumnField("  1.5", 4).value, 1.5f);
    EXPECT_EQ(files::readColumnField("     ", 4).value, 0.0f);
    EXPECT_EQ(files::readColumnField("*************", 4).kind, Kind::Missing);
    EXPECT_EQ(files::readColumnField("          NaN", 4).kind, Kind::Missing);
    EXPECT_EQ(files::readColumnField("     -INF", 4).kind, Kind::Unusable);
    EXPECT_EQ(files::readColumnField("  1.0E+39", 4).kind, Kind::Unusable);
    EXPECT_EQ(files::readColumnField("  1.2X", 4).kind, Kind::Text);
}

TEST(NumericWords, CleaningTurnsCellsAndCaseIntoWords) {
    const std::string line = files::cleanImportLine("1.5,2e3, -7,abc").words;
    int pos = 1;
    const int n = static_cast<int>(line.size());
    EXPECT_EQ(files::nextWord(line, n, pos), "1.5");
    EXPECT_EQ(files::nextWord(line, n, pos), "2E3");
    EXPECT_EQ(files::nextWord(line, n, pos), "-7");
    EXPECT_EQ(files::nextWord(line, n, pos), "ABC");
    EXPECT_EQ(files::nextWord(line, n, pos), "");
    EXPECT_EQ(files::cleanImportLine(std::string(2000, '9')).words.size(), 1024u);
}

// A spreadsheet writes an empty cell as nothing between two commas: the
// cell keeps its column, as the missing mark, so that the values after it
// stay in theirs. A heading, an empty row and empty cells after the last
// value have no column to keep.
TEST(NumericWords, AnEmptyCellBetweenCommasKeepsItsColumn) {
    const struct {
        const char* raw;
        std::vector<std::string> words;
    } cases[] = {
        {"5050,100,21,50,,9.5", {"5050", "100", "21", "50", "*", "9.5"}},
        {"5100,100, , \x01 ,1.6", {"5100", "100", "*", "*", "1.6"}},
        {",100,20", {"*", "100", "20"}},
        {"1,2,3,,", {"1", "2", "3"}},
        {",Easting,,Distance", {"EASTING", "DISTANCE"}},
        {",,,,", {}},
        {"1 2  3", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const std::string line = files::cleanImportLine(c.raw).words;
        const files::LineWords words(line);
        ASSERT_EQ(words.count(), static_cast<int>(c.words.size()));
        for (int k = 1; k <= words.count(); ++k)
            EXPECT_EQ(words[k], c.words[static_cast<std::size_t>(k - 1)]) << k;
    }
}

TEST(KeywordFinder, TakesTheTextAfterTheColonOrEquals) {
    char text[6];
    int pos = 0;
    EXPECT_TRUE(files::LFINDK("DATE :  2024/05/01", "DATE", "DATE", pos, text, 6));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(std::string(text, 6), "2024/0");
    EXPECT_TRUE(files::LFINDK("UNIT = FT", "UNITS", "UNIT", pos, text, 6));
    EXPECT_EQ(std::string(text, 6), "FT    ");
    pos = -5;
    EXPECT_FALSE(files::LFINDK("LINE 10", "LINE", "UNIT", pos, text, 6));
    EXPECT_EQ(pos, -5);
}

class ColumnChooser : public ::testing::Test {
  protected:
    files_test::SettingsGuard settings;
    files_test::TempFolder folder;
    files_test::MessageLog log;
    FakeDialog dialog;
    int cols[6] = {1, 2, 3, 4, 5, 0};
    int lines = -1, status = 99;

    files::ChosenFile file(const std::string& name, const std::string& text) {
        files_test::writeText(folder.file(name), text);
        return files::chosenFile(folder.file(name));
    }
    void choose(const files::ChosenFile& f, std::string_view key = "Grav", int ielev = 1) {
        files::GETCOLSXYZGRAVMAGVLF({cols[0], cols[1], cols[2], cols[3], cols[4], cols[5]}, f, key,
                                    ielev, lines, status);
    }
};

TEST_F(ColumnChooser, PreviewsTheStartAndCountsEveryLine) {
    std::string text;
    while (text.size() < 40000)
        text += "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n";
    choose(file("big.dat", text));
    EXPECT_EQ(dialog.loaded, std::vector<int>{182});
    // Each line's cells between bars, as the import splits them.
    std::string shown;
    while (shown.size() < 40000) {
        for (int k = 1; k < 19; ++k) shown += std::to_string(k) + " | ";
        shown += "19\r\n";
    }
    EXPECT_EQ(dialog.texts[1043], shown.substr(0, 32767));
    EXPECT_EQ(lines, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dialog.hides, 1);
}

TEST_F(ColumnChooser, NegativeColumnShowsTemplateDefaultAndOkStoresTheFields) {
    cols[1] = -1;
    cols[4] = 7;
    dialog.user = [](FakeDialog& d) {
        EXPECT_EQ(d.integers[1277], 2);
        EXPECT_EQ(d.integers[1283], 7);
        d.integers[1275] = 9;
    };
    choose(file("a.dat", "1 2\n"));
    EXPECT_EQ(cols[0], 9);
    EXPECT_EQ(cols[1], 2);
    EXPECT_EQ(cols[4], 7);
}

TEST_F(ColumnChooser, LabelsAndFieldStatesFollowKeyAndElevationMode) {
    const auto f = file("a.dat", "1 2\n");
    choose(f, "Mag ", 2);
    EXPECT_EQ(dialog.texts[1282], "Column for Mag:");
    EXPECT_EQ(dialog.texts[1278], "Column for Elevation:");
    EXPECT_EQ(dialog.states[1245], files::kFieldHidden);
    EXPECT_EQ(dialog.states[1335], files::kFieldHidden);
    choose(f, "Grav", 3);
    EXPECT_EQ(dialog.texts[1282], "Column for Grav:");
    EXPECT_EQ(dialog.texts[1278], "Col for Sensor Height:");
    EXPECT_EQ(dialog.states[1245], files::kFieldEnabled);
    choose(f, "VLF ", 4);
    EXPECT_EQ(dialog.texts[1282], "Col for Tilt Angle:");
    EXPECT_EQ(dialog.texts[1278], "Col for Sensor Elev:");
    EXPECT_EQ(dialog.states[1098], files::kFieldEnabled);
}

TEST_F(ColumnChooser, HiddenSixthColumnIsStillReadBack) {
    dialog.user = [](FakeDialog& d) { d.integers[1245] = 6; };
    choose(file("a.dat", "1\n"), "Grav", 2);
    EXPECT_EQ(cols[5], 6);
}

TEST_F(ColumnChooser, RowCheckBoxesTravelAsSigns) {
    const auto f = file("a.dat", "1\n");
    dialog.user = [](FakeDialog& d) {
        d.integers[1047] = 25;
        d.checks[1046] = 0;
        d.integers[1049] = 40;
        d.checks[1048] = 1;
    };
    choose(f);
    EXPECT_EQ(files::viewSettings().FirstRow, -25);
    EXPECT_EQ(files::viewSettings().LastRow, 40);
    dialog.user = [](FakeDialog& d) {
        EXPECT_EQ(d.integers[1047], 25);
        EXPECT_EQ(d.checks[1046], 0);
        EXPECT_EQ(d.integers[1049], 40);
        EXPECT_EQ(d.checks[1048], 1);
    };
    choose(f);
}

// A row is kept with its box by its sign: a start row ticked at 0 or below
// is the first row, one below 0 with its box off is kept off, and a row left
// as the dialog offered it with its box off keeps the setting as it was.
TEST_F(ColumnChooser, EveryRowTakenComesBackWithItsBox) {
    const auto f = file("a.dat", "1\n");
    struct Case {
        int kept, typed, box, taken;
    };
    for (const Case c : {Case{0, 0, 1, 1}, Case{-7, -4, 1, 1}, Case{0, -4, 0, -4},
                         Case{0, 0, 0, 0}, Case{-7, 7, 0, -7}, Case{5, 5, 0, -5}}) {
        SCOPED_TRACE(testing::Message() << c.kept << " " << c.typed << " " << c.box);
        files::viewSettings().FirstRow = c.kept;
        files::viewSettings().LastRow = c.kept;
        dialog.user = [c](FakeDialog& d) {
            d.integers[1047] = c.typed;
            d.checks[1046] = c.box;
        };
        choose(f);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(files::viewSettings().FirstRow, c.taken);
        // The stop row untouched: as it was, however it was offered.
        EXPECT_EQ(files::viewSettings().LastRow, c.kept);
    }
}

// An emptied column or row field is refused as every number question
// refuses it, and the dialog stays for the user to fill it: a checked start
// row keeps its row and its box, and no column becomes "not in the file".
TEST_F(ColumnChooser, AnEmptiedFieldIsRefusedUntilTheUserFillsIt) {
    const auto f = file("a.dat", "1\n");
    for (int emptied : {1047, 1049, 1275, 1277, 1281, 1280, 1283}) {
        SCOPED_TRACE(emptied);
        files::viewSettings().FirstRow = 25;
        files::viewSettings().LastRow = 0;
        dialog.shows = dialog.refusals = 0;
        dialog.user = [emptied](FakeDialog& d) {
            if (d.shows == 1) {
                d.emptied.insert(emptied);
            } else {
                d.emptied.clear();
                d.integers[emptied] = 6;
            }
        };
        cols[0] = 1, cols[1] = 2, cols[2] = 3, cols[3] = 4, cols[4] = 5;
        choose(f, "Grav", 4);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dialog.shows, 2);
        EXPECT_EQ(dialog.refusals, 1);
        EXPECT_EQ(files::viewSettings().FirstRow, emptied == 1047 ? 6 : 25);
        // No stop row kept, and its box left off with the row offered: none still.
        EXPECT_EQ(files::viewSettings().LastRow, emptied == 1049 ? -6 : 0);
        for (int k = 0; k < 5; ++k) EXPECT_GT(cols[k], 0) << k;
    }
    // A hidden sixth column is not the user's to fill.
    dialog.shows = dialog.refusals = 0;
    dialog.user = [](FakeDialog& d) { d.emptied.insert(1245); };
    choose(f, "Grav", 2);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_EQ(dialog.refusals, 0);
}

TEST_F(ColumnChooser, CancelLeavesEverythingAsItWas) {
    dialog.button = 2;
    dialog.user = [](FakeDialog& d) { d.integers[1275] = 8; };
    choose(file("a.dat", "1\n"));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(cols[0], 1);
    EXPECT_EQ(dialog.hides, 1);
}

TEST_F(ColumnChooser, EmptyFileWarnsAndStillShowsTheDialog) {
    choose(file("empty.dat", ""));
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0],
              "FILE HAS NO LENGTH: " +
                  std::string(files::chosenFile(folder.file("empty.dat")).name.trimmed()));
    EXPECT_EQ(dialog.texts[1043], " ");
    EXPECT_EQ(status, 0);
}

TEST_F(ColumnChooser, MissingFileCannotBeOpened) {
    choose(files::chosenFile(folder.file("none.dat")));
    EXPECT_EQ(status, -1);
    ASSERT_EQ(log.information.size(), 2u);
    EXPECT_EQ(log.information[1].substr(0, 18), "CANNOT OPEN FILE: ");
    // The name, then what the system said.
    EXPECT_EQ(log.information[1].substr(18), "none.dat\r\nNo such file or directory");
    EXPECT_EQ(dialog.shows, 0);
}

}  // namespace

// The rows the columns dialog chose are the rows each column import reads;
// a box turned off (its row kept as a negative number) reads every row.
TEST_F(ColumnChooser, EveryColumnImportReadsOnlyTheRowsChosen) {
    std::string stations, points;
    for (int row = 1; row <= 7; ++row) {
        stations += std::to_string(row * 100) + " 0 0 " + std::to_string(row * 10) + " " +
                    std::to_string(row) + "\n";
        points += std::to_string(row * 10) + " " + std::to_string(row) + "\n";
    }
    struct Case {
        int first, last, count;
        float firstValue;
    };
    for (const Case c : {Case{3, 5, 3, 3.0f}, Case{-3, -5, 7, 1.0f}, Case{6, 0, 2, 6.0f}}) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        files::viewSettings().FirstRow = c.first;
        files::viewSettings().LastRow = c.last;
        model::ProfileLine columns = files_test::newSlot();
        files::readColumnText(columns, stations, base::FixedString<256>("rows.dat"), status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(columns.NSTA, c.count);
        EXPECT_FLOAT_EQ(columns.DAT(1, 1), c.firstValue);
        model::ProfileLine regional = files_test::newSlot();
        files::readRegionalText(regional, points, 1, 2, 1, status, file("rows.reg", points));
        ASSERT_EQ(status, 0);
        EXPECT_EQ(regional.NREG, std::min(c.count, 5));
        EXPECT_FLOAT_EQ(regional.YREG[0], c.firstValue);
    }
}

namespace {

// A change of a form list shows the preview again at once, before OK, split
// and read in the form then chosen: a decimal comma reads the undecided
// commas, and another encoding reads the file again. Both columns dialogs
// do so; closed, they no longer answer.
TEST_F(ColumnChooser, APreviewShowsTheFormChosenAsSoonAsAListChanges) {
    constexpr int kPreview = 1043, kMarkList = 1452, kEncodingList = 1453;
    const auto sheet = file("h.dat", "H\xC3\xB6he\n512,345\t5000\n");
    const std::vector<std::string> shown = {
        "H\xF6he\r\n512,345 | 5000\r\n",      // as found: UTF-8, the mark undecided
        "H\xF6he\r\n512.345 | 5000\r\n",      // a decimal comma chosen
        "H\xC3\xB6he\r\n512.345 | 5000\r\n",  // and Windows-1252
    };
    for (const bool regional : {false, true}) {
        SCOPED_TRACE(regional);
        std::vector<std::string> seen;
        dialog.button = 2;
        dialog.user = [&](FakeDialog& d) {
            seen.push_back(d.texts[kPreview]);
            d.chooseOption(kMarkList, 3);
            seen.push_back(d.texts[kPreview]);
            d.chooseOption(kEncodingList, 2);
            seen.push_back(d.texts[kPreview]);
        };
        int skip = 0, station = 1, value = 2;
        if (regional)
            files::GETCOLSREGIONAL(station, value, skip, sheet, status);
        else
            choose(sheet);
        EXPECT_EQ(seen, shown);
        EXPECT_FALSE(dialog.onListChange);
    }
}

// The form the user chose in either columns dialog belongs to the file it
// was chosen for and is read by its import: a sheet whose decimal mark
// cannot be told is refused as found and reads as the user says, the lists
// showing what was chosen last for that file and the line above them the
// form found.
TEST_F(ColumnChooser, EveryColumnImportReadsTheFormTheUserChose) {
    const auto stations = file("s.dat", "512,345\t5000\t10\t100\t2\n513,345\t5001\t11\t110\t3\n");
    const auto points = file("p.dat", "100\t512,345\n200\t513,345\n");
    constexpr int kMarkList = 1452, kFormFound = 1450;
    const struct {
        int mark;     // the option chosen (0: as found)
        float value;  // the easting and the first regional point read; 0: refused
    } cases[] = {{0, 0.0f}, {2, 512.345f}, {1, 512345.0f}, {0, 0.0f}};
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        dialog.user = [&](FakeDialog& d) {
            EXPECT_EQ(d.menus[kMarkList], kept + 1);
            EXPECT_EQ(d.options[kMarkList].size(), 3u);
            EXPECT_EQ(d.texts[kFormFound], "Found: tab separated, decimal mark undecided, Windows-1252");
            d.menus[kMarkList] = c.mark + 1;
        };
        log.warnings.clear();
        log.information.clear();
        model::ProfileLine profile = files_test::newSlot();
        files::importColumnFile(profile, stations, "Grav", status);
        model::ProfileLine regional = files_test::newSlot();
        int regionalStatus = 99;
        files::importRegionalFile(regional, points, regionalStatus);
        kept = c.mark;
        if (c.value == 0.0f) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(regionalStatus, -1);
            ASSERT_EQ(log.information.size(), 2u);
            EXPECT_NE(log.information[0].find("Its form cannot be told"), std::string::npos);
            continue;
        }
        ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
        ASSERT_EQ(regionalStatus, 0) << ::testing::PrintToString(log.all());
        EXPECT_FLOAT_EQ(profile.EAST(1), c.value);
        EXPECT_FLOAT_EQ(regional.YREG[0], c.value);
    }
    EXPECT_EQ(dialog.shows, 8);
}

// A decimal comma chosen for one file does not stand for the next: a file
// of decimal points opens as found and reads as written (512.345 km and
// 1.325 mGal, not 512345 and 1325), in either columns dialog. The file the
// choice was made for opens with it again, and where its records now show
// another mark, the line above the lists says so before OK.
TEST_F(ColumnChooser, AFormChosenForOneFileDoesNotStandForTheNext) {
    const auto undecided = file("a.dat", "512,345\t5000\t10\t100\t2\n513,345\t5001\t11\t110\t3\n");
    const auto points = file("b.dat", "512.345\t5000\t10\t100\t1.325\n513.345\t5001\t11\t110\t1.5\n");
    constexpr int kMarkList = 1452, kFormFound = 1450;
    dialog.user = [](FakeDialog& d) { d.menus[1452] = 3; };
    model::ProfileLine first = files_test::newSlot();
    files::importColumnFile(first, undecided, "Grav", status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
    EXPECT_FLOAT_EQ(first.EAST(1), 512.345f);

    std::vector<int> shownMarks;
    std::vector<std::string> found;
    dialog.user = [&](FakeDialog& d) {
        shownMarks.push_back(d.menus[kMarkList]);
        found.push_back(d.texts[kFormFound]);
    };
    model::ProfileLine next = files_test::newSlot();
    files::importColumnFile(next, points, "Grav", status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(log.all());
    EXPECT_FLOAT_EQ(next.EAST(1), 512.345f);
    EXPECT_FLOAT_EQ(next.DAT(1, 1), 1.325f);
    model::ProfileLine regional = files_test::newSlot();
    int regionalStatus = 99;
    int& station = files::viewSettings().SpaceColumn;
    int& value = files::viewSettings().ModelResistColumn;
    station = 4, value = 5;
    files::importRegionalFile(regional, points, regionalStatus);
    ASSERT_EQ(regionalStatus, 0) << ::testing::PrintToString(log.all());
    EXPECT_FLOAT_EQ(regional.YREG[0], 1.325f);
    EXPECT_EQ(shownMarks, (std::vector<int>{1, 1}));
    EXPECT_EQ(found[0], "Found: tab separated, decimal point, Windows-1252");

    // The first file again, its records now written with decimal points.
    files_test::writeText(undecided.path, "512.5\t5000\t10\t100\t2.5\n513.5\t5001\t11\t110\t3.5\n");
    dialog.button = 2;
    files::importColumnFile(first, undecided, "Grav", status);
    ASSERT_EQ(shownMarks.size(), 3u);
    EXPECT_EQ(shownMarks[2], 3);
    EXPECT_NE(found[2].find("The records show no decimal comma"), std::string::npos) << found[2];
}

}  // namespace
