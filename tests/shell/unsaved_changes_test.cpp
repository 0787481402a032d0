// What the program offers to save, met as a user meets it: a database that
// was never read from a file writes over no file without asking, a change of
// what the database file keeps is offered for saving however it was made,
// and a command that changes nothing leaves nothing to save.

#include <functional>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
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
    model::ProfileDatabase saved;
    readSavedDatabase((dir_ / "LINE3.TQM").string(), saved, axis);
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
        model::ProfileDatabase saved;
        readSavedDatabase((dir_ / "SITE.TQM").string(), saved, axis);
        EXPECT_EQ(axis.divCountY, 6);
        EXPECT_EQ(saved.NPROF, 2);
    }
}

// A command that replaces the database (File > Open, Clear Data), given up
// after No to keeping the open profile's correction (the file selector
// cancelled, or Cancel to saving the changed database): nothing was opened
// or cleared, so nothing is discarded. The profile window still shows the
// profile with its correction, which Exit offers again.
TEST_F(ProgramTest, AnOpenOrClearDataGivenUpKeepsTheOpenProfileAndItsCorrection) {
    struct Case {
        const char* what;
        bool databaseChanged;
        void (*command)(Script&);
        void (*giveUp)(Script&);
    };
    const auto open = [](Script& s) {
        chooseMenu(s, "File", "Open");
        answerSaveQuestion(s, IDNOBUTTON);
    };
    const auto clear = [](Script& s) {
        chooseMenu(s, "File", "New");
        s.clickMenuItem("Clear Data");
        s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
        s.key(win::VK_RETURN);
        answerSaveQuestion(s, IDNOBUTTON);
    };
    const auto cancelSelector = [](Script& s) {
        s.check([] { ASSERT_TRUE(dialogTitled(kDatabaseSelector)) << "no file selector"; });
        s.key(win::VK_ESCAPE);
    };
    const auto cancelDatabaseSave = [](Script& s) { answerSaveQuestion(s, win::IDCANCEL); };
    const Case cases[] = {
        {"Open, its file selector cancelled", false, open, cancelSelector},
        {"Open, the database's save cancelled", true, open, cancelDatabaseSave},
        {"Clear Data, the database's save cancelled", true, clear, cancelDatabaseSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        writeDatabase("SITE");
        auto played = std::make_shared<bool>(false);
        Script s;
        s.check([c] {
            ASSERT_EQ(currentProfile(), 1);
            workingProfile().DAT(2, 1) = 7.5f;
            if (c.databaseChanged) mainLoop().MapAxis.startX -= 100.0f;
            ASSERT_TRUE(workingProfileChanged());
            ASSERT_EQ(databaseChanged(), c.databaseChanged);
        });
        c.command(s);
        c.giveUp(s);
        s.clickAt([] { return win::robot::centreOf(mainWindow()); });
        s.check([played] {
            EXPECT_FALSE(dialogTitled(kDatabaseSelector));
            EXPECT_FALSE(dialogTitled(kSaveQuestion));
            EXPECT_EQ(database().NPROF, 2);
            EXPECT_EQ(currentProfile(), 1);
            EXPECT_GT(profileWindow(), 0);
            EXPECT_EQ(workingProfile().DAT(2, 1), 7.5f);
            EXPECT_TRUE(workingProfileChanged());
            *played = true;
        });
        if (c.databaseChanged)
            exitKeepingNothing(s);
        else
            exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        EXPECT_TRUE(*played);
    }
}

// OK in a view dialog with nothing changed changes nothing: Exit ends at
// once, with no question.
// A line taken up and left without a change asks nothing, whatever the
// line shown before it held: a line whose model head holds words in its
// reserved places after one without, a line without bodies after one whose
// background is free for the inversion, each chosen in the list and left
// for another line; then Exit.
TEST_F(ProgramTest, ALineOnlyShownAsksNothingWhateverTheLineBeforeIt) {
    model::ProfileDatabase db;
    fillTwoLines(db);
    db.profile(1).MODEL.LVFIX(0) = true;  // the background free
    model::COPYPFLINE(db.profile(2), db.profile(1));
    db.profile(2).PNAME.assign("Reserved Line");
    db.profile(2).MODEL.reserved72 = {7, 8};
    db.profile(2).MODEL.reserved112 = {9, 10};
    model::COPYPFLINE(db.profile(3), db.profile(1));
    db.profile(3).PNAME.assign("Bare Line");
    model::PolygonModel& bare = db.profile(3).MODEL;
    model::DEALLOCPG(bare);
    bare.NBOD = 0;
    ASSERT_TRUE(model::ALLOCPG(bare, 0, 0));
    bare.LVFIX(0) = false;
    for (int i = 1; i <= 3; ++i)
        db.name(i) = model::listName(db.profile(i).PNAME);
    db.NPROF = 3;
    saveDatabase(db, "SITE");
    Script s;
    s.check([] { ASSERT_EQ(currentProfile(), 1); });
    // Down to the line of reserved words, down to the one without bodies,
    // and back up to the first.
    for (const auto& [key, line] : {std::pair{win::VK_DOWN, 2}, std::pair{win::VK_DOWN, 3},
                                    std::pair{win::VK_UP, 2}, std::pair{win::VK_UP, 1}}) {
        s.clickOn(profileList);
        s.key(key).key(win::VK_RETURN);
        s.check([line] {
            EXPECT_FALSE(dialogTitled(kSaveQuestion)) << "a question on leaving for line " << line;
            ASSERT_EQ(currentProfile(), line);
        });
    }
    exitAskingNothing(s);
}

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

// Where a row starts: SITE.TQM written afresh, and the name of its current
// profile, which the profile's question names.
struct Start {
    void (*write)();
    const char* profile;
};

void writeTwoLines() {
    writeModelDatabase();
}

// The standard ridge with its label and the first body's pivot in its
// middle, the body's vertices free to move up and down, so that an
// inversion has something to fit.
void writeFreeRidge() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      labelAnomaly(p);
                      model::PolygonModel& m = p.MODEL;
                      m.XPIVOT(1) = 1300.0f;
                      m.ZPIVOT(1) = -500.0f;
                      for (int v = m.IV1(1); v <= m.IV2(1); ++v)
                          m.LZFIX(v) = true;
                  }});
}

// The two lines 1500 m apart on the map, the North Line current; the South
// Line's data graph zoomed to 1000-3000 m and saved so.
constexpr float kSouthZoomStart = 1000.0f;
void writeZoomedSouthLine() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 4000.0f, twoBodies());
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4000.0f, twoBodies());
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                               util::AxisRecord& a = p.AXES[0];
                               a.startX = kSouthZoomStart;
                               a.stepX = 500.0f;
                               a.divCountX = 4;
                           }});
}

// The two lines with the map zoomed to the middle of its stations and
// saved so.
void writeZoomedMap() {
    model::ProfileDatabase db;
    fillTwoLines(db);
    util::AxisRecord axis{};
    views::DATARESCALE(db, axis);
    axis.startX += axis.stepX;
    axis.startY += axis.stepY;
    saveDatabase(db, "SITE", axis);
}

// The ridge with its data graph zoomed to 1000-3000 m and saved so.
void writeZoomedRidge() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      util::AxisRecord& a = p.AXES[0];
                      a.startX = kSouthZoomStart;
                      a.stepX = 500.0f;
                      a.divCountX = 4;
                  }});
}

// The ridge as another program may write it: its unit fields and unit codes
// empty (zero bytes) and its label's height held negative.
void writeForeignRidge() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      labelAnomaly(p);
                      p.LABELS.HILAB[0] = -p.LABELS.HILAB[0];
                      for (char* unit : {p.XUNIT.data(), p.ZUNIT.data(), p.DUNIT[0].data()})
                          std::fill_n(unit, 8, '\0');
                      p.IDENUN = p.ISUSUN = 0;
                  }});
}

constexpr Start kTwoLines{writeTwoLines, "Gravity Line"};
constexpr Start kRidge{writeFreeRidge, "Ridge Line"};
constexpr Start kZoomedSouth{writeZoomedSouthLine, "North Line"};
constexpr Start kZoomedMap{writeZoomedMap, "Gravity Line"};
constexpr Start kZoomedRidge{writeZoomedRidge, "Ridge Line"};
constexpr Start kForeignRidge{writeForeignRidge, "Ridge Line"};

struct CommandRow {
    const char* command;
    std::function<void(Script&)> play;
    ExitQuestions asks;
    const Start* start = &kTwoLines;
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

using win::robot::Button;
using Place = std::pair<float, float>;

// The first body's corner at (1600, -200) of the ridge's section, pressed
// and carried through `path` in the section's units, held there and let go:
// with the left button the corner moves, with the right the whole body.
void dragCorner(Script& s, const std::vector<Place>& path, Button button = Button::Left) {
    s.moveTo(atModel(1600, -200)).pressAt(atModel(1600, -200), button);
    s.wait(250);
    for (const auto& [x, z] : path)
        s.moveTo(atModel(x, z));
    s.check([] { ASSERT_TRUE(views::viewState().dragging()) << "no drag"; });
    s.wait(400);
    s.releaseAt(atModel(path.back().first, path.back().second), button);
    s.check([] { ASSERT_FALSE(views::viewState().dragging()); });
}

// The ridge's label, shown with B, pressed at (800, 1.5) of the data graph
// and carried through `path`, held there and let go.
void dragLabel(Script& s, const std::vector<Place>& path) {
    inProfileWindow(s, 'B');
    s.moveTo(atData(800, 1.5f)).pressAt(atData(800, 1.5f));
    s.wait(250);
    for (const auto& [x, value] : path)
        s.moveTo(atData(x, value));
    s.check([] { ASSERT_TRUE(pointerState().DragLabel) << "no drag"; });
    s.wait(100);  // let go past the click time
    s.releaseAt(atData(path.back().first, path.back().second));
    s.check([] { ASSERT_FALSE(pointerState().DragLabel); });
}

// A zoom box dragged with View > Zoom on, from one point to another.
void zoomBox(Script& s, win::robot::Target from, win::robot::Target to) {
    s.check([] { ASSERT_TRUE(files::sessionState().LZOOM) << "zoom mode off"; });
    s.moveTo(from).pressAt(from);
    s.wait(250);
    s.moveTo(to);
    s.check([] { ASSERT_TRUE(shellSession().RubberBoxShown) << "no zoom box"; });
    s.releaseAt(to);
}

// A zoom box over the middle of the ridge's data graph.
void zoomTheData(Script& s) {
    chooseProfileMenu(s, "View", "Zoom");
    zoomBox(s, atData(1000, 1.8f), atData(3000, 0.2f));
    s.check([] { ASSERT_NEAR(dataAxis().startX, 1000.0f, 150.0f) << "not zoomed"; });
}

// A zoom box over the middle of the ridge's line on the map.
void zoomTheMap(Script& s) {
    chooseMenu(s, "View", "Zoom");
    zoomBox(s, atMap(501000, 6000500), atMap(503000, 5999500));
    s.check([] { ASSERT_TRUE(mainLoop().MapAxis != mainLoop().MapAxisBackup) << "not zoomed"; });
}

// The pop-up item that labels the ridge's data graph, answered by `answer`.
void newLabel(Script& s, const std::function<void(Script&)>& answer) {
    popupItem(s, atData(3000, 1.5f), "New Label");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")) << "no question"; });
    answer(s);
}

// File > Import > ASCII Data File > Gravity Data of the example's line, up to
// its columns dialog.
void importExampleLine(Script& s) {
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", "LINE3-GRAVITY.DAT");
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")) << "no columns dialog"; });
}

// A click on the South Line of the map, which opens it; its data graph
// shows the zoom it was saved with.
void openSouthLineFromTheMap(Script& s) {
    // The first click on the main window only brings it to the front.
    s.clickAt(atMap(500100, 6000700));
    s.moveTo(atMap(502000, 5998500));
    s.check([] { ASSERT_EQ(shellSession().MapHoverProfile, 2) << "not over the South Line"; });
    s.clickAt(atMap(502000, 5998500));
    s.check([] {
        ASSERT_EQ(currentProfile(), 2);
        EXPECT_EQ(dataAxis().startX, kSouthZoomStart) << "the zoom saved is gone";
    });
}

// The data graph still shows the zoom it was saved with.
void zoomKept(Script& s) {
    s.check([] { EXPECT_EQ(dataAxis().startX, kSouthZoomStart) << "the zoom saved is gone"; });
}

constexpr const char* kRegionalEditor = "Edit Regional Field";

// A regional of 5 mgal from the line's start, above every reading.
void regionalOfFive(Script& s) {
    chooseProfileMenu(s, "Edit", "Regional");
    s.check([] { ASSERT_TRUE(dialogTitled(kRegionalEditor)) << "no dialog"; });
    typeIntoCell(s, kRegionalEditor, IDC_REGIONALGRID, 2, 1, "0");
    typeIntoCell(s, kRegionalEditor, IDC_REGIONALGRID, 3, 1, "5");
    okIn(s, kRegionalEditor);
    s.check([] { ASSERT_EQ(workingProfile().NREG, 1); });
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
    {"Data Parameters, OK on what it shows, of a profile without unit codes",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data Parameters");
         okIn(s, "New Profile Parameters");
     },
     {}, &kForeignRidge},
    {"Edit Data, OK on what it shows, of a profile without unit codes",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data");
         okIn(s, "Gravity/Magnetics Data Entry/Edit");
     },
     {}, &kForeignRidge},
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
         // The magnetic line takes the gravity bodies without densities, as told.
         s.answerMessageBox(win::IDOK);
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
     {}},
    {"Geometry set from the stations, then Escape",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         clickField(s, "Edit Profile/Strike Geometry", IDC_SETGEOMETRY);
         s.key(win::VK_ESCAPE);
         s.check([] { ASSERT_FALSE(dialogTitled("Edit Profile/Strike Geometry")) << "still open"; });
     },
     {}},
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
    {"a vertex dragged and let go",
     [](Script& s) { dragCorner(s, {{1700, -150}, {1900, -100}}); },
     {true, false}, &kRidge},
    {"a vertex dragged and let go where it was pressed",
     [](Script& s) { dragCorner(s, {{1700, -150}, {1900, -100}, {1600, -200}}); },
     {}, &kRidge},
    {"a body moved and let go where it was pressed",
     [](Script& s) { dragCorner(s, {{1750, -150}, {1900, -120}, {1600, -200}}, Button::Right); },
     {}, &kRidge},
    {"a vertex dragged into the other body and let go there",
     [](Script& s) { dragCorner(s, {{2700, -500}}); },
     {}, &kRidge},
    {"the label dragged", [](Script& s) { dragLabel(s, {{1000, 1.3f}, {1200, 1.2f}}); },
     {true, false}, &kRidge},
    {"the label dragged and let go where it was pressed",
     [](Script& s) { dragLabel(s, {{1000, 1.3f}, {1200, 1.2f}, {800, 1.5f}}); },
     {}, &kRidge},
    {"the pivot dragged and let go where it was pressed",
     [](Script& s) {
         inProfileWindow(s, 'I');
         s.moveTo(atModel(1300, -500)).pressAt(atModel(1300, -500));
         s.wait(250);
         s.moveTo(atModel(1400, -400)).moveTo(atModel(1300, -500));
         s.check([] { ASSERT_TRUE(views::viewState().DragPivot) << "no drag"; });
         s.releaseAt(atModel(1300, -500));
         s.check([] { ASSERT_FALSE(views::viewState().DragPivot); });
     },
     {}, &kRidge},
    {"New Body begun and cancelled without a click",
     [](Script& s) {
         popupItem(s, atModel(2000, -1100), "New Body");
         s.check([] { ASSERT_TRUE(mainLoop().DigitisingBody) << "not digitising"; });
         clickField(s, "Vertex Insertion Parameters", win::IDCANCEL);
         s.check([] { ASSERT_FALSE(mainLoop().DigitisingBody); });
     },
     {}, &kRidge},
    {"a lock mode begun and closed without a click",
     [](Script& s) {
         popupItem(s, atModel(2400, -300), "Lock Other Vertices To This Vertex");
         s.check([] { ASSERT_TRUE(dialogTitled("Select Followers")) << "no dialog"; });
         clickField(s, "Select Followers", IDC_FOLLOWERSCLOSE);
     },
     {}, &kRidge},
    {"Zoom on and off without a box",
     [](Script& s) {
         chooseProfileMenu(s, "View", "Zoom");
         chooseProfileMenu(s, "View", "Zoom");
         s.check([] { ASSERT_FALSE(files::sessionState().LZOOM); });
     },
     {}, &kRidge},
    {"Insert Vertex",
     [](Script& s) {
         popupItem(s, atModel(1300, -200), "Insert Vertex");
         s.check([] { ASSERT_EQ(workingModel().IV2(1), 5); });
     },
     {true, false}, &kRidge},
    {"Delete Vertex",
     [](Script& s) {
         popupItem(s, atModel(1000, -800), "Delete Vertex");
         s.check([] { ASSERT_EQ(workingModel().IV2(1), 3); });
     },
     {true, false}, &kRidge},
    {"a line imported",
     [](Script& s) {
         importExampleLine(s);
         s.key(win::VK_RETURN);
         s.check([] { ASSERT_EQ(database().NPROF, 3); });
     },
     {false, true}},
    {"an import cancelled in its columns dialog",
     [](Script& s) {
         importExampleLine(s);
         cancelIn(s, "XYZ File Columns");
         s.check([] { ASSERT_EQ(database().NPROF, 2); });
     },
     {}},
    {"drawings, a picture and the data exported",
     [](Script& s) {
         exportFrom(s, profileFrame, "DXF Graphics File", "DXF graphics file", "profile.dxf");
         exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
         exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "data.dat");
         exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file", "map.dxf");
         s.check([] {
             for (const char* name : {"profile.dxf", "profile.png", "data.dat", "map.dxf"})
                 EXPECT_TRUE(fs::exists(name)) << name;
         });
     },
     {}},
    {"the profile printed",
     [](Script& s) {
         clickMenuTitle(s, profileFrame, "File");
         s.clickMenuItem("Print");
         okIn(s, "Print Selection");
         s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")) << "no page set-up"; });
         s.clickOn([] { return win::GetDlgItem(win::robot::findTopLevelByClass("#32770"), win::IDOK); });
         s.clickAt([] { return win::robot::centreOf(mainWindow()); });
         s.check([] { ASSERT_FALSE(fs::is_empty("prints")) << "nothing printed"; });
     },
     {}},
    {"a zoom box in the data graph", zoomTheData, {true, false}, &kRidge},
    {"a zoom box in the data graph, then Unzoom Data",
     [](Script& s) {
         zoomTheData(s);
         chooseProfileMenu(s, "View", "Unzoom Data");
     },
     {}, &kRidge},
    {"a zoom box in the data graph, then Last Zoom",
     [](Script& s) {
         zoomTheData(s);
         chooseProfileMenu(s, "View", "Last Zoom");
     },
     {}, &kRidge},
    {"a zoom box on the map", zoomTheMap, {false, true}, &kRidge},
    {"a zoom box on the map, then Last Zoom",
     [](Script& s) {
         zoomTheMap(s);
         chooseMenu(s, "View", "Last Zoom");
     },
     {}, &kRidge},
    {"the South Line opened from the map", openSouthLineFromTheMap, {}, &kZoomedSouth},
    {"the South Line opened by the map's Select Profile",
     [](Script& s) {
         s.clickAt(atMap(500100, 6000700));  // brings the main window to the front
         popupItem(s, atMap(502000, 5998500), "Select Profile");
         s.check([] { ASSERT_EQ(currentProfile(), 2); });
         zoomKept(s);
     },
     {}, &kZoomedSouth},
    {"Edit Data, a reading changed, on a zoomed map",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data");
         typeIntoCell(s, "Gravity/Magnetics Data Entry/Edit", IDC_DATAGRID, 5, 2, "9.5");
         okIn(s, "Gravity/Magnetics Data Entry/Edit");
     },
     {true, false}, &kZoomedMap},
    {"Data Parameters, the sensor set above the ground, on a zoomed map",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Data Parameters");
         s.check([] { ASSERT_TRUE(dialogTitled("New Profile Parameters")) << "no dialog"; });
         clickField(s, "New Profile Parameters", IDC_ELEVCONSTANTGRAV);
         typeInto(s, "New Profile Parameters", IDC_SENSORHEIGHT, "100");
         okIn(s, "New Profile Parameters");
         s.check([] { ASSERT_EQ(workingProfile().IELEV, 2); });
     },
     {true, false}, &kZoomedMap},
    {"Geometry, the strike changed, on a zoomed map",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         s.check([] { ASSERT_TRUE(dialogTitled("Edit Profile/Strike Geometry")) << "no dialog"; });
         typeInto(s, "Edit Profile/Strike Geometry", IDC_STRIKE, "20");
         okIn(s, "Edit Profile/Strike Geometry");
     },
     {true, false}, &kZoomedMap},
    {"Model Parameters, a density changed, on a zoomed data graph",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Model Parameters");
         s.check([] { ASSERT_TRUE(dialogTitled("Edit Model Parameters")) << "no dialog"; });
         typeIntoCell(s, "Edit Model Parameters", IDC_BODYGRID, 2, 1, "3.5");
         okIn(s, "Edit Model Parameters");
         zoomKept(s);
     },
     {true, false}, &kZoomedRidge},
    {"Regional, on a zoomed data graph",
     [](Script& s) {
         regionalOfFive(s);
         zoomKept(s);
     },
     {true, false}, &kZoomedRidge},
    {"Geometry, the strike changed, on a zoomed data graph",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Geometry");
         s.check([] { ASSERT_TRUE(dialogTitled("Edit Profile/Strike Geometry")) << "no dialog"; });
         typeInto(s, "Edit Profile/Strike Geometry", IDC_STRIKE, "20");
         okIn(s, "Edit Profile/Strike Geometry");
         zoomKept(s);
     },
     {true, false}, &kZoomedRidge},
    {"Regional, on a data graph fitted to the data",
     [](Script& s) {
         regionalOfFive(s);
         s.check([] {
             const util::AxisRecord& a = dataAxis();
             EXPECT_GE(a.startY + a.stepY * static_cast<float>(a.divCountY), 5.0f)
                 << "the regional is off the graph";
         });
     },
     {true, false}, &kRidge},
    {"Unzoom of a zoomed map", [](Script& s) { chooseMenu(s, "View", "Unzoom"); }, {false, true},
     &kZoomedMap},
    {"Mask Point",
     [](Script& s) {
         popupItem(s, atStation(20), "Mask Point");
         s.check([] { ASSERT_TRUE(workingProfile().MASK(20, 1)); });
     },
     {true, false}, &kRidge},
    {"Mask Point, then Unmask Point",
     [](Script& s) {
         popupItem(s, atStation(20), "Mask Point");
         s.check([] { ASSERT_TRUE(workingProfile().MASK(20, 1)); });
         popupItem(s, atStation(20), "Unmask Point");
     },
     {}, &kRidge},
    {"New Label",
     [](Script& s) {
         newLabel(s, [](Script& s) { s.text("Peak").key(win::VK_RETURN); });
         s.check([] { ASSERT_EQ(workingProfile().LABELS.NLAB, 2); });
     },
     {true, false}, &kRidge},
    {"New Label, then Cancel",
     [](Script& s) { newLabel(s, [](Script& s) { cancelIn(s, kStringAsk); }); },
     {}, &kRidge},
    {"Delete All Labels of a profile with a label",
     [](Script& s) {
         chooseProfileMenu(s, "Edit", "Delete All Labels");
         okIn(s, kProceed);
         s.check([] { ASSERT_EQ(workingProfile().LABELS.NLAB, 0); });
     },
     {true, false}, &kRidge},
    {"Single Iteration",
     [](Script& s) {
         chooseProfileMenu(s, "Calculate", "Inverse...");
         s.clickMenuItem("Single Iteration");
         s.check([] {
             const model::PolygonModel& m = workingModel();
             bool moved = false;
             for (int v = m.IV1(1); v <= m.IV2(1); ++v)
                 moved = moved || (m.ZVRT(v) != -200.0f && m.ZVRT(v) != -800.0f);
             ASSERT_TRUE(moved) << "the model stayed";
         });
     },
     {true, false}, &kRidge},
};

// The journeys print to files in the test's folder, and import the example
// line.
class ExitQuestionsTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        fs::create_directories(dir_ / "prints");
        ::setenv("PELK_PRINTER", "pdf", 1);
        ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
        fs::copy_file(PELK_SOURCE_DIR "/examples/LINE3-GRAVITY.DAT", dir_ / "LINE3-GRAVITY.DAT");
    }
    // The program on START's database as at a first start: no settings a
    // row before left behind (the view switches, the zoom mode) count.
    int runAfresh(Script s, const Start& start) {
        resetAll();
        fs::remove(settingsFile());
        largeProfileWindow();
        start.write();
        return run("pelk-gm SITE.TQM", std::move(s));
    }
};

// One journey per command, from the same saved database: the command, then
// File > Exit, answering No to each question Exit must put and to no other.
TEST_F(ExitQuestionsTest, ExitAsksAboutWhatEachCommandChangedAndNothingElse) {
    for (const CommandRow& row : kCommandRows) {
        SCOPED_TRACE(row.command);
        Script s;
        s.check([] { ASSERT_TRUE(profileWindowOpen()); });
        clickAside(s);
        row.play(s);
        chooseMenu(s, "File", "Exit");
        if (row.asks.profile) declineSaving(s, row.start->profile);
        if (row.asks.database) declineSaving(s, "SITE");
        try {
            EXPECT_EQ(runAfresh(std::move(s), *row.start), 0);
        } catch (const win::IdleWithoutInput&) {
            ADD_FAILURE() << "Exit asked a question it should not have";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

// A profile opened from the map and left by any way there is, with nothing
// done in it, asks nothing: its window closed, another profile chosen in
// the list or on the map, then Exit.
TEST_F(ExitQuestionsTest, AProfileOnlyOpenedFromTheMapIsLeftWithoutAQuestion) {
    const std::pair<const char*, std::function<void(Script&)>> ways[] = {
        {"its window closed",
         [](Script& s) {
             chooseProfileMenu(s, "File", "Exit");
             s.check([] { ASSERT_FALSE(profileWindowOpen()) << "the window stayed"; });
         }},
        {"the North Line chosen in the list",
         [](Script& s) {
             s.clickOn(profileList);
             s.key(win::VK_UP).key(win::VK_RETURN);
             s.check([] { ASSERT_EQ(currentProfile(), 1); });
         }},
        {"the North Line chosen on the map",
         [](Script& s) {
             s.moveTo(atMap(502000, 6000000));
             s.clickAt(atMap(502000, 6000000));
             s.check([] { ASSERT_EQ(currentProfile(), 1); });
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Script s;
        clickAside(s);
        openSouthLineFromTheMap(s);
        leave(s);
        chooseMenu(s, "File", "Exit");
        try {
            EXPECT_EQ(runAfresh(std::move(s), kZoomedSouth), 0);
        } catch (const win::IdleWithoutInput&) {
            ADD_FAILURE() << "a question about a profile only opened";
        }
        EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    }
}

// An export step and the file it writes.
struct ExportStep {
    const char* what;
    std::function<void(Script&)> play;
    const char* file;  // none for an export that is refused
};

std::vector<ExportStep> everyExport() {
    std::vector<ExportStep> steps = {
        {"ASCII data",
         [](Script& s) {
             exportFrom(s, profileFrame, "ASCII Data File", "Flat ASCII Data File", "data.dat");
         },
         "data.dat"},
        // Refused: a calculation reads empty units as metres and writes
        // them so, so no synthetics are current for them.
        {"ASCII synthetics",
         [](Script& s) {
             clickMenuTitle(s, profileFrame, "File");
             s.clickMenuItem("Export");
             s.clickMenuItem("ASCII Synthetics File");
             closeMessage(s, "");
             s.check([] { EXPECT_EQ(lastMessage(), "Synthetics not available for output"); });
         },
         nullptr},
        {"model",
         [](Script& s) {
             exportFrom(s, profileFrame, "Model", "Kervo/Pelk-GM ASCII Model File", "model.mdl");
         },
         "model.mdl"},
        {"XYZ",
         [](Script& s) {
             exportFrom(s, profileFrame, "Profile to XYZ format", "XYZ Data File", "line.xyz");
         },
         "line.xyz"},
        // Refused: the line has no regional to write.
        {"regional",
         [](Script& s) {
             s.check([] { ASSERT_EQ(workingProfile().NREG, 0); });
             clickMenuTitle(s, profileFrame, "File");
             s.clickMenuItem("Export");
             s.clickMenuItem("Regional Data");
             closeMessage(s, "");
             s.check([] { EXPECT_EQ(lastMessage(), "There is no regional to export."); });
         },
         nullptr},
    };
    struct Drawing {
        const char *item, *title, *extension;
    };
    static constexpr Drawing kDrawings[] = {
        {"DXF Graphics File", "DXF graphics file", "dxf"},
        {"CGM Graphics File", "CGM graphics file", "cgm"},
        {"WMF Graphics File", "WMF graphics file", "wmf"},
        {"EPS Graphics File", "EPS graphics file", "eps"},
        {"SVG Graphics File", "SVG graphics file", "svg"},
        {"HP-GL Plot File", "HP-GL plot file", "plt"},
        {"HP-GL/2 Plot File", "HP-GL/2 plot file", "hp2"},
        {"BMP Image File", "BMP image file", "bmp"},
        {"PNG Image File", "PNG image file", "png"},
        {"PCX Image File", "PCX image file", "pcx"},
    };
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* window : {"profile", "map"})
            for (const Drawing& d : kDrawings)
                n.push_back(std::string(window) + "." + d.extension);
        return n;
    }();
    std::size_t k = 0;
    for (const bool map : {false, true})
        for (const Drawing& d : kDrawings) {
            const std::string& name = names[k++];
            steps.push_back({d.item,
                             [map, d, name](Script& s) {
                                 exportFrom(s, map ? mainWindow : profileFrame, d.item, d.title,
                                            name);
                             },
                             name.c_str()});
        }
    return steps;
}

// Every export of the profile and of the map, and the print of both, leave
// the profile and the database as they were, whatever their fields hold:
// the files are written and Exit asks nothing.
TEST_F(ExitQuestionsTest, EveryExportAndThePrintLeaveTheProfileAndTheDatabaseAsTheyWere) {
    const auto unchanged = [](const std::string& what) {
        return [what] {
            EXPECT_FALSE(workingProfileChanged()) << what << " changed the profile";
            EXPECT_FALSE(databaseChanged()) << what << " changed the database";
        };
    };
    Script s;
    clickAside(s);
    inProfileWindow(s, 'B');
    s.check([] { ASSERT_TRUE(files::sessionState().LVLabels) << "labels not shown"; });
    s.check(unchanged("drawing it with its label"));
    const std::vector<ExportStep> steps = everyExport();
    for (const ExportStep& step : steps) {
        step.play(s);
        const std::string file = step.file ? step.file : "";
        if (!file.empty()) s.check([file] { EXPECT_TRUE(fs::exists(file)) << file; });
        s.check(unchanged(std::string(step.what) + " to " + file));
    }
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    okIn(s, "Print Selection");
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")) << "no page set-up"; });
    s.clickOn([] { return win::GetDlgItem(win::robot::findTopLevelByClass("#32770"), win::IDOK); });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    s.check(unchanged("the profile's print"));
    chooseMenu(s, "File", "Print");
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")) << "no page set-up"; });
    s.clickOn([] { return win::GetDlgItem(win::robot::findTopLevelByClass("#32770"), win::IDOK); });
    s.check([] {
        EXPECT_EQ(std::distance(fs::directory_iterator("prints"), fs::directory_iterator()), 2)
            << "not both printed";
    });
    s.check(unchanged("the map's print"));
    s.check([] {
        for (const auto* unit : {&workingProfile().XUNIT, &workingProfile().ZUNIT})
            EXPECT_EQ(unit->view(), std::string_view("\0\0\0\0\0\0\0\0", 8));
    });
    chooseMenu(s, "File", "Exit");
    try {
        EXPECT_EQ(runAfresh(std::move(s), {writeForeignRidge, "Ridge Line"}), 0);
    } catch (const win::IdleWithoutInput&) {
        ADD_FAILURE() << "Exit asked about a change no one made";
    }
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

// A calculation reads empty unit fields as metres, and empty unit codes as
// the first units, and leaves them empty: the profile keeps the units it was
// given.
TEST_F(ExitQuestionsTest, ForwardLeavesEmptyUnitFieldsAsTheyWere) {
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile())) << "no forward curve";
        for (const auto* unit : {&workingProfile().XUNIT, &workingProfile().ZUNIT})
            EXPECT_EQ(unit->view(), std::string_view("\0\0\0\0\0\0\0\0", 8));
        EXPECT_EQ(workingProfile().IDENUN, 0);
        EXPECT_EQ(workingProfile().ISUSUN, 0);
    });
    chooseMenu(s, "File", "Exit");
    declineSaving(s, "Ridge Line");
    EXPECT_EQ(runAfresh(std::move(s), {writeForeignRidge, "Ridge Line"}), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
}

}  // namespace
}  // namespace shell::test
