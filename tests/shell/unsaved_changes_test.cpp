// What the program offers to save, met as a user meets it: a database that
// was never read from a file writes over no file without asking, a change of
// what the database file keeps is offered for saving however it was made,
// and a command that changes nothing leaves nothing to save.

#include <functional>

#include "dialog_test_support.h"
#include "platform/window/presenter.h"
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

// What Exit asks after one command: which of the two questions it puts, the
// profile window's (named after the profile) and the database's (named after
// its file). A command that changes nothing the file keeps is asked about by
// neither; one that changes what it keeps, by the one that holds the change.
struct ExitQuestions {
    bool profile = false;
    bool database = false;
};

struct CommandRow {
    const char* command;
    std::function<void(Script&)> play;
    ExitQuestions asks;
};

// OK in the dialog TITLE, which the last step opened.
void okIn(Script& s, const char* title) {
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << "no dialog " << title; });
    clickField(s, title, win::IDOK);
    s.check([title] { ASSERT_FALSE(dialogTitled(title)) << title << " still open"; });
}

void cancelIn(Script& s, const char* title) {
    s.check([title] { ASSERT_TRUE(dialogTitled(title)) << "no dialog " << title; });
    clickField(s, title, win::IDCANCEL);
    s.check([title] { ASSERT_FALSE(dialogTitled(title)) << title << " still open"; });
}

// Answers No to the save question that names NAME.
void declineSaving(Script& s, const char* name) {
    s.check([name] {
        const win::HWND d = dialogTitled(kSaveQuestion);
        ASSERT_TRUE(d) << "no question about " << name;
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_SAVENAME)), name);
    });
    answerSaveQuestion(s, IDNOBUTTON);
}

void inProfileWindow(Script& s, int key) {
    s.clickAt(win::robot::clientPoint(profileClient, 4, 4)).key(key);
}

constexpr const char* kStringAsk = "Get Character String";
constexpr const char* kIntegerAsk = "Get Integer";
constexpr const char* kProceed = "Proceed?";

const CommandRow kCommandRows[] = {
    {"Rename Profile to the same name",
     [](Script& s) {
         chooseProfileMenu(s, "File", "Rename Profile");
         okIn(s, kStringAsk);
     },
     {}},
    {"Rename Profile to another name",
     [](Script& s) {
         chooseProfileMenu(s, "File", "Rename Profile");
         typeInto(s, kStringAsk, IDC_STRINGVALUE, "Other Line");
         okIn(s, kStringAsk);
     },
     {false, true}},
    {"Edit Data, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data");
         okIn(s, "Gravity/Magnetics Data Entry/Edit");
     },
     {}},
    {"Edit Data, Cancel after an edit",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data");
         typeIntoCell(s, "Gravity/Magnetics Data Entry/Edit", IDC_DATAGRID, 5, 2, "9.5");
         cancelIn(s, "Gravity/Magnetics Data Entry/Edit");
     },
     {}},
    {"Data Parameters, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data Parameters");
         okIn(s, "New Profile Parameters");
     },
     {}},
    {"Model Parameters, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Model Parameters");
         okIn(s, "Edit Model Parameters");
     },
     {}},
    {"Regional, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Regional");
         okIn(s, "Edit Regional Field");
     },
     {}},
    {"Geometry, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         okIn(s, "Edit Profile/Strike Geometry");
     },
     {}},
    {"Body, OK on what it shows",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Body");
         okIn(s, kIntegerAsk);
         okIn(s, "Edit Body");
     },
     {}},
    {"Body, a property changed",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Body");
         okIn(s, kIntegerAsk);
         typeInto(s, "Edit Body", IDC_PROPERTY, "0.5");
         okIn(s, "Edit Body");
     },
     {true, false}},
    {"Check Model",
     [](Script& s) {
         s.answerMessageBox(win::IDOK);
         chooseProfileMenu(s, "File", "Check Model");
     },
     {}},
    {"Copy Model, then Paste Model into the same profile",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Copy Model");
         chooseProfileMenu(s, "Edit", "Paste Model");
     },
     {}},
    {"Copy Model, then Paste Model to All",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Copy Model");
         chooseMenu(s, "Edit", "Paste Model to All");
         okIn(s, kProceed);
     },
     {false, true}},
    {"Delete All Labels of a profile without labels",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Delete All Labels");
         okIn(s, kProceed);
     },
     {}},
    {"Unzoom Data and Unzoom Model of graphs fitted when read",
     [](Script& s) {
         chooseProfileMenu(s, "View", "Unzoom Data");
         chooseProfileMenu(s, "View", "Unzoom Model");
     },
     {}},
    {"Autoscale Fill Colors", [](Script& s) { chooseProfileMenu(s, "View", "Autoscale Fill Colors"); },
     {}},
    {"Color Fill Properties, OK",
     [](Script& s) {
         chooseProfileMenu(s, "View", "Color Fill Properties");
         okIn(s, "Color Fill Properties");
     },
     {}},
    {"Colors, OK", [](Script& s) {
         chooseMenu(s, "View", "Colors");
         okIn(s, "Plot Colors");
     },
     {}},
    {"the view switches, each twice",
     [](Script& s) {
         for (const int key : {'B', 'L', 'F', 'V', 'I', 'R', 'C'}) {
             inProfileWindow(s, key);
             inProfileWindow(s, key);
         }
     },
     {}},
    {"the view switches, each once",
     [](Script& s) {
         for (const int key : {'B', 'L', 'F', 'V', 'I', 'R', 'C'})
             inProfileWindow(s, key);
     },
     {}},
    {"another profile shown and the first again",
     [](Script& s) {
         s.clickOn(profileList);
         s.key(win::VK_DOWN).key(win::VK_RETURN);
         s.check([] { ASSERT_EQ(currentProfile(), 2); });
         s.clickOn(profileList);
         s.key(win::VK_UP).key(win::VK_RETURN);
         s.check([] { ASSERT_EQ(currentProfile(), 1); });
     },
     {}},
    {"Forward refused for a strike along the line",
     [](Script& s) {
         chooseProfileMenu(s, "Calculate", "Forward");
         closeMessage(s, "");
     },
     {}},
    {"Geometry set from the stations, then Cancel",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         clickField(s, "Edit Profile/Strike Geometry", IDC_SETGEOMETRY);
         cancelIn(s, "Edit Profile/Strike Geometry");
     },
     {true, false}},
    {"Forward after the geometry set from the stations",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         clickField(s, "Edit Profile/Strike Geometry", IDC_SETGEOMETRY);
         okIn(s, "Edit Profile/Strike Geometry");
         chooseProfileMenu(s, "Calculate", "Forward");
         s.check([] { ASSERT_TRUE(model::syntheticsCurrent(workingProfile())); });
     },
     {true, false}},
    {"Save As of the profile window",
     [](Script& s) {
         chooseProfileMenu(s, "File", "Save_As");
         okIn(s, kStringAsk);
     },
     {false, true}},
    {"Delete Profile",
     [](Script& s) {
         chooseProfileMenu(s, "File", "Delete Profile");
         okIn(s, kProceed);
     },
     {false, true}},
};

// One journey per command, from the same saved database: the command, then
// File > Exit, answering No to each question Exit must put and to no other.
TEST_F(ProgramTest, ExitAsksAboutWhatEachCommandChangedAndNothingElse) {
    for (const CommandRow& row : kCommandRows) {
        SCOPED_TRACE(row.command);
        writeModelDatabase();
        resetAll();
        Script s;
        s.check([] { ASSERT_TRUE(profileWindowOpen()); });
        row.play(s);
        chooseMenu(s, "File", "Exit");
        if (row.asks.profile) declineSaving(s, "Gravity Line");
        if (row.asks.database) declineSaving(s, "SITE");
        try {
            EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        } catch (const win::IdleWithoutInput&) {
            ADD_FAILURE() << "Exit asked a question it should not have";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

}  // namespace
}  // namespace shell::test
