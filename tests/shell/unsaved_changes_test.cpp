// What the program offers to save, met as a user meets it: a database that
// was never read from a file writes over no file without asking, a change of
// what the database file keeps is offered for saving however it was made,
// and a command that changes nothing leaves nothing to save.

#include <functional>

#include "dialog_test_support.h"
#include "toolkit/dialogs/dialog_table.h"

namespace shell::test {
namespace {

constexpr const char* kDatabaseSelector = "Pelk-GM Binary File";
constexpr const char* kSaveQuestion = "Save Changes Dialog";
constexpr const char* kMapProperties = "View Properties - Map";

void answerSaveQuestion(Script& s, int button) {
    s.check([] { ASSERT_TRUE(dialogTitled(kSaveQuestion)) << "no question"; });
    s.clickOn([button] { return win::GetDlgItem(dialogTitled(kSaveQuestion), button); });
}

// The database a file holds, read by the program's own reader.
model::ProfileDatabase databaseIn(const std::string& path, util::AxisRecord& mapAxis) {
    model::ProfileDatabase db;
    EXPECT_TRUE(model::allocateDatabase(db));
    int status = 1;
    files::BIOPELK(db, mapAxis, "LOAD", path, status);
    EXPECT_EQ(status, 0) << path;
    return db;
}

// The settings name SITE.TQM, which is missing when the program starts (a
// share mounted later). A line imported into the empty database and saved
// goes where the user says: SITE.TQM, back by then, keeps its profiles.
TEST_F(ProgramTest, ASaveAfterAStartThatFoundNoDatabaseAsksWhereToWrite) {
    writeDatabase("SITE");
    Script first;
    chooseMenu(first, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(first)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);
    const std::string kept = readFile(dir_ / "SITE.TQM");
    fs::rename(dir_ / "SITE.TQM", dir_ / "away.bin");
    fs::copy_file(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT", dir_ / "LINE3-GRAVITY.DAT");

    resetAll();
    Script s;
    s.check([] { ASSERT_TRUE(dialogTitled(kLibraryMessageTitle)) << "no message"; });
    s.key(win::VK_RETURN);
    s.check([] {
        EXPECT_NE(lastMessage().find("CANNOT FIND FILE"), std::string::npos) << lastMessage();
    });
    s.check([this] { fs::rename(dir_ / "away.bin", dir_ / "SITE.TQM"); });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "LINE3-GRAVITY.DAT");
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check([] { ASSERT_EQ(database().NPROF, 1); });
    chooseMenu(s, "File", "Save");
    typeFileName(s, kDatabaseSelector, "LINE3.TQM");
    // Saved where the user said: nothing is left to save.
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);

    EXPECT_TRUE(readFile(dir_ / "SITE.TQM") == kept) << "written over unasked";
    util::AxisRecord axis{};
    const model::ProfileDatabase saved = databaseIn((dir_ / "LINE3.TQM").string(), axis);
    EXPECT_EQ(saved.NPROF, 1);
}

// The map's axes are kept in the database file: a change of them through
// either of the map's view dialogs is offered for saving at exit, and Yes
// keeps it in the file.
TEST_F(ProgramTest, AChangeOfTheMapsAxesIsOfferedForSavingAndKept) {
    // The two ways the map's view dialog opens.
    const std::pair<const char*, std::function<void(Script&)>> dialogs[] = {
        {"view properties", [](Script& s) { chooseMenu(s, "View", "Properties"); }},
        {"map view dialog",
         [](Script& s) {
             s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
         }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        writeModelDatabase();
        resetAll();
        Script s;
        open(s);
        s.check([] { ASSERT_TRUE(dialogTitled(kMapProperties)) << "no dialog"; });
        s.clickOn([] {
            return win::GetDlgItem(tk::dialogWindowOf(IDD_NORTHINGPAGE), IDC_MAJORDIVISIONS);
        });
        s.chord({win::VK_CONTROL, 'A'}).text("6");
        clickField(s, kMapProperties, win::IDOK);
        s.check([] {
            ASSERT_FALSE(dialogTitled(kMapProperties));
            ASSERT_EQ(mainLoop().MapAxis.divCountY, 6);
        });
        chooseMenu(s, "File", "Exit");
        answerSaveQuestion(s, IDYESBUTTON);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        util::AxisRecord axis{};
        const model::ProfileDatabase saved = databaseIn((dir_ / "SITE.TQM").string(), axis);
        EXPECT_EQ(axis.divCountY, 6);
        EXPECT_EQ(saved.NPROF, 2);
    }
}

// OK in a view dialog with nothing changed changes nothing: Exit ends at
// once, with no question.
TEST_F(ProgramTest, OkInAViewDialogWithNothingChangedLeavesNothingToSave) {
    const std::pair<const char*, std::function<void(Script&)>> dialogs[] = {
        {"View Properties", [](Script& s) { chooseProfileMenu(s, "View", "Properties"); }},
        {kMapProperties, [](Script& s) { chooseMenu(s, "View", "Properties"); }},
    };
    writeModelDatabase();
    for (const auto& [title, open] : dialogs) {
        SCOPED_TRACE(title);
        resetAll();
        Script s;
        // Axes whose values have more digits than their fields show.
        s.check([] {
            for (util::AxisRecord* a :
                 {&workingProfile().AXES[0], &workingProfile().AXES[4], &mainLoop().MapAxis}) {
                a->startX += 0.1234567f;
                a->stepY *= 1.0000123f;
            }
            saveAsItStands();
        });
        open(s);
        s.check([title] { ASSERT_TRUE(dialogTitled(title)) << "no dialog"; });
        clickField(s, title, win::IDOK);
        s.check([title] { ASSERT_FALSE(dialogTitled(title)); });
        chooseMenu(s, "File", "Exit");
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
    }
}

}  // namespace
}  // namespace shell::test
