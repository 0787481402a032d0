// A user's day with a spreadsheet, through the menus: the survey as a German
// spreadsheet saves it (decimal commas quoted between commas), a sheet whose
// commas a date column once decided, the decimal comma chosen for it and
// not for the next file, and a cell copied from a spreadsheet pasted into
// the data editor.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "toolkit/dialogs/grid_cells.h"

namespace shell::test {
namespace {

constexpr const char* kColumns = "XYZ File Columns";
constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";

void chooseColumns(Script& s, int east, int north, int elevation, int station, int data) {
    const int ids[] = {IDC_EASTCOLUMN, IDC_NORTHCOLUMN, IDC_ELEVCOLUMN, IDC_STATIONCOLUMN,
                       IDC_DATACOLUMN};
    const int columns[] = {east, north, elevation, station, data};
    for (int k = 0; k < 5; ++k) typeInto(s, kColumns, ids[k], std::to_string(columns[k]));
}

void importSheet(Script& s, const std::string& name) {
    s.check([] { win::testing::resetMessageBoxes(); });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", name);
    s.check([] { ASSERT_TRUE(dialogTitled(kColumns)); });
}

TEST_F(ProgramTest, ASpreadsheetsFilesAndCellsReadAsTheSpreadsheetWroteThem) {
    writeDatabase("SITE");
    std::filesystem::copy_file(
        PELK_SOURCE_DIR "/tests/files/real-sheets/de-DE_group1_comma_shown_utf8.csv", dir_ / "TAG.CSV");
    std::ofstream(dir_ / "DATUM.DAT", std::ios::binary)
        << "512,345;712,500;125;0;1,325;17.12.2026\n513,345;712,600;126;10;1,425;17.12.2026\n"
           "514,345;712,700;127;20;1,525;17.12.2026\n";
    std::ofstream(dir_ / "PUNKT.DAT", std::ios::binary)
        << "512.345;712.5;125;0;1.325\n513.345;712.6;126;10;1.425\n";
    auto played = std::make_shared<int>(0);
    Script s;

    // The German spreadsheet's CSV: every record as the spreadsheet wrote it.
    importSheet(s, "TAG.CSV");
    chooseColumns(s, 2, 3, 4, 0, 5);
    clickField(s, kColumns, win::IDOK);
    s.check([played] {
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        ASSERT_EQ(database().NPROF, 3);
        const model::ProfileLine& p = database().profile(3);
        ASSERT_EQ(p.NSTA, 5);
        EXPECT_EQ(p.EAST(1), 512345.678f);
        EXPECT_EQ(p.NORT(3), 7100272.875f);
        EXPECT_EQ(p.ELEV(4), -4.125f);
        EXPECT_EQ(p.DAT(5, 1), 978123.461f);
        ++*played;
    });

    // Commas of decimals or thousands beside a date: the date has no vote,
    // and the sheet is refused with why rather than read as thousands.
    importSheet(s, "DATUM.DAT");
    chooseColumns(s, 1, 2, 3, 4, 5);
    s.check([played] {
        EXPECT_EQ(win::robot::windowText(field(kColumns, IDC_FORMFOUND)),
                  "Found: semicolon separated, decimal mark undecided, Windows-1252");
        ++*played;
    });
    clickField(s, kColumns, win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled(kLibraryMessageTitle)); });
    s.key(win::VK_RETURN);
    s.check([played] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_NE(win::testing::messageBoxes()[0].text.find("Its form cannot be told"), std::string::npos);
        EXPECT_EQ(database().NPROF, 3);
        ++*played;
    });
    // The user says the comma marks decimals.
    importSheet(s, "DATUM.DAT");
    clickField(s, kColumns, IDC_DECIMALMARK);
    s.key(win::VK_DOWN).key(win::VK_DOWN).key(win::VK_RETURN);
    clickField(s, kColumns, win::IDOK);
    s.check([played] {
        ASSERT_EQ(database().NPROF, 4) << lastMessage();
        const model::ProfileLine& p = database().profile(4);
        ASSERT_EQ(p.NSTA, 3);
        EXPECT_EQ(p.EAST(1), 512.345f);
        EXPECT_EQ(p.DAT(1, 1), 1.325f);
        ++*played;
    });
    // The next file, of decimal points, opens as found: the comma chosen
    // for the last one is not its own.
    importSheet(s, "PUNKT.DAT");
    s.check([played] {
        EXPECT_EQ(win::robot::windowText(field(kColumns, IDC_DECIMALMARK)), "As found");
        ++*played;
    });
    clickField(s, kColumns, win::IDOK);
    s.check([played] {
        ASSERT_EQ(database().NPROF, 5) << lastMessage();
        const model::ProfileLine& p = database().profile(5);
        ASSERT_EQ(p.NSTA, 2);
        EXPECT_EQ(p.EAST(1), 512.345f);
        EXPECT_EQ(p.DAT(1, 1), 1.325f);
        ++*played;
    });

    // A spreadsheet's cell "1,002.50", copied with its line end, pasted on
    // the second station's East: East is 1002.5, North as it was.
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kData)); });
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, 2, 2); });
    s.check([] { setClipboard("1,002.50\r\n"); });
    s.chord({win::VK_CONTROL, 'V'});
    s.check([played] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(std::stod(tk::GridCellText(*g, 1, 1, 1)), 1002.5);
        EXPECT_DOUBLE_EQ(std::stod(tk::GridCellText(*g, 2, 1, 1)), 712.6);
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
        ++*played;
    });
    clickField(s, kData, win::IDCANCEL);
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 7);
}

}  // namespace
}  // namespace shell::test
