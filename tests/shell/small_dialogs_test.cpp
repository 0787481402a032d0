// The small questions of the shell through the commands that ask them: a
// number, a text, the colour-fill settings, and the name of a new line.

#include <array>
#include <memory>

#include "base/missing_value.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "shell/window_views.h"

namespace shell::test {
namespace {

float fieldNumber(const std::string& title, int id) {
    return std::stof(win::robot::windowText(field(title, id)));
}

TEST_F(ProgramTest, ColourFillPropertiesOfferTheModelRangeAndStoreOnlyOnOk) {
    writeModelDatabase();
    constexpr const char* kTitle = "Color Fill Properties";
    Script s;
    chooseProfileMenu(s, "View", "Color Fill Properties");
    s.check([=] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILLGRIDX)), "150");
        EXPECT_EQ(win::robot::windowText(field(kTitle, IDC_FILLGRIDY)), "75");
        EXPECT_FLOAT_EQ(fieldNumber(kTitle, IDC_FILLTO), 5.0f);
        // The hint is drawn on yellow.
        EXPECT_GT(pixelsOfColour(field(kTitle, IDC_FILLHINT), win::RGB(255, 255, 0)), 1000);
        EXPECT_TRUE(shootDialog(d, "102_color_fill_properties"));
    });
    clickField(s, kTitle, IDC_AUTOSCALE);
    s.check([=] {
        ASSERT_TRUE(dialogTitled(kTitle));
        // The background 2.67 and the bodies 0.3, -0.2 and 0.1.
        EXPECT_NEAR(fieldNumber(kTitle, IDC_FILLFROM), -0.2f, 1e-4);
        EXPECT_NEAR(fieldNumber(kTitle, IDC_FILLTO), 2.67f, 1e-4);
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] {
        EXPECT_FLOAT_EQ(files::viewSettings().FILL_MIN, 0.0f);
        EXPECT_FLOAT_EQ(files::viewSettings().FILL_MAX, 5.0f);
    });
    chooseProfileMenu(s, "View", "Color Fill Properties");
    typeInto(s, kTitle, IDC_FILLGRIDX, "10");  // below 25
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([=] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_EQ(lastMessage().rfind("Please enter a number from 25 to ", 0), 0u) << lastMessage();
        EXPECT_EQ(files::viewSettings().ColorGridX, 150);
    });
    typeInto(s, kTitle, IDC_FILLGRIDX, "300");
    typeInto(s, kTitle, IDC_FILLTO, "3.5");
    clickField(s, kTitle, IDC_REVERSEFILL);
    clickField(s, kTitle, win::IDOK);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(files::viewSettings().ColorGridX, 300);
        EXPECT_EQ(files::viewSettings().ColorGridY, 75);
        EXPECT_FLOAT_EQ(files::viewSettings().FILL_MAX, 3.5f);
        EXPECT_TRUE(files::sessionState().LREDTOBLUE);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The fill range OK took for the densities is theirs again once a density
// profile is shown after a magnetic one, which had a range made for its
// susceptibilities: it was made anew from the model, and the dialog showed
// another range than the one OK took.
TEST_F(ProgramTest, TheFillRangeSetForDensitiesComesBackAfterAMagneticProfile) {
    constexpr const char* kTitle = "Color Fill Properties";
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    const auto select = [](Script& s, int profile) {
        s.check([profile] {
            shellSession().MapHitProfile = profile;
            postCommand(mainWindow(), CMD_SELECTPROFILE);
        });
    };
    Script s;
    chooseProfileMenu(s, "View", "Color Fill Properties");
    typeInto(s, kTitle, IDC_FILLTO, "3.5");
    clickField(s, kTitle, win::IDOK);
    select(s, 2);
    s.check([] {
        ASSERT_EQ(currentProfile(), 2);
        EXPECT_LT(files::viewSettings().FILL_MAX, 1.0f) << "a range of densities for susceptibilities";
    });
    select(s, 1);
    chooseProfileMenu(s, "View", "Color Fill Properties");
    s.check([=] {
        ASSERT_EQ(currentProfile(), 1);
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_FLOAT_EQ(fieldNumber(kTitle, IDC_FILLFROM), 0.0f);
        EXPECT_FLOAT_EQ(fieldNumber(kTitle, IDC_FILLTO), 3.5f);
        ++*played;
    });
    clickField(s, kTitle, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    EXPECT_EQ(*played, 1);
}

// The gravity line of the model database and, 1000 m north of it, a second
// gravity line whose bodies are all denser than 3.
void writeLineWithDenseBodies() {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    fillProfile(db.profile(1), true);
    model::ProfileLine& dense = db.profile(2);
    fillProfile(dense, true);
    dense.PNAME.assign("Dense Line");
    for (int k = 1; k <= dense.NSTA; ++k) dense.NORT(k) = 6000.0f;
    dense.NFIRST = dense.NLAST = 6000.0f;
    for (int b = 1; b <= dense.MODEL.NBOD; ++b)
        dense.MODEL.DENS(b) = 3.2f + 0.3f * static_cast<float>(b);
    for (int i = 1; i <= 2; ++i)
        db.name(i) = model::listName(db.profile(i).PNAME);
    db.NPROF = 2;
    saveDatabase(db, "SITE");
}

// A fill range typed in Color Fill Properties (0 to 3, on which the dense
// bodies all take the last colour) stays as typed while another line is
// shown and after a model comes in by Paste Model, Import Model or New
// Body; only Autoscale Fill Colors, or the dialog again, changes it. A
// range Autoscale made is the program's, and follows the model pasted.
TEST_F(ProgramTest, AFillRangeTypedStaysUntilTheUserChangesIt) {
    constexpr const char* kTitle = "Color Fill Properties";
    constexpr const char* kBody = "Edit Body";
    writeLineWithDenseBodies();
    auto played = std::make_shared<int>(0);
    const auto expectTyped = [played](Script& s, const char* after) {
        s.check([=] {
            EXPECT_EQ(files::viewSettings().FILL_MIN, 0.0f) << after;
            EXPECT_EQ(files::viewSettings().FILL_MAX, 3.0f) << after;
            ++*played;
        });
    };
    const auto typeRange = [](Script& s) {
        chooseProfileMenu(s, "View", "Color Fill Properties");
        typeInto(s, kTitle, IDC_FILLFROM, "0");
        typeInto(s, kTitle, IDC_FILLTO, "3");
        clickField(s, kTitle, win::IDOK);
    };
    const auto showLine = [](Script& s, int key, const char* name) {
        s.clickOn(profileList);
        s.key(key).key(win::VK_RETURN);
        s.check([=] { ASSERT_EQ(workingProfile().PNAME.trimmed(), name); });
    };
    Script s;
    typeRange(s);
    expectTyped(s, "typed");
    showLine(s, win::VK_DOWN, "Dense Line");
    expectTyped(s, "another line shown");
    chooseProfileMenu(s, "Edit", "Copy Model");
    chooseFileThroughMenus(s, profileFrame, {"File", "Export", "Model"},
                           "Kervo/Pelk-GM ASCII Model File", "DENSE.MDL");
    showLine(s, win::VK_UP, "Gravity Line");
    expectTyped(s, "the first line again");
    // Autoscale's range is the program's: a model pasted refits it.
    chooseProfileMenu(s, "View", "Autoscale Fill Colors");
    s.check([played] {
        EXPECT_LE(files::viewSettings().FILL_MIN, -0.2f) << "autoscaled";
        EXPECT_LT(files::viewSettings().FILL_MAX, 4.1f) << "autoscaled";
        ++*played;
    });
    chooseProfileMenu(s, "Edit", "Paste Model");
    s.check([played] {
        EXPECT_GE(files::viewSettings().FILL_MAX, 4.1f) << "pasted after Autoscale";
        ++*played;
    });
    typeRange(s);
    expectTyped(s, "typed again");
    s.answerMessageBox(win::IDOK);  // the model file was read
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", "DENSE.MDL");
    s.check([] { ASSERT_EQ(workingModel().DENS(1), 3.5f); });
    expectTyped(s, "a model imported");
    chooseProfileMenu(s, "Edit", "Paste Model");
    expectTyped(s, "a model pasted");
    chooseProfileMenu(s, "File", "New Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kBody)); });
    const std::pair<const char*, const char*> corners[] = {
        {"170", "-20"}, {"230", "-20"}, {"200", "-80"}};
    for (int row = 1; row <= 3; ++row) {
        typeIntoCell(s, kBody, IDC_BODYGRID, 2, row, corners[row - 1].first);
        typeIntoCell(s, kBody, IDC_BODYGRID, 4, row, corners[row - 1].second);
    }
    typeInto(s, kBody, IDC_PROPERTY, "4.4");
    clickField(s, kBody, win::IDOK);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kBody));
        ASSERT_EQ(workingModel().NBOD, 4);
    });
    expectTyped(s, "a new body");
    chooseProfileMenu(s, "View", "Color Fill Properties");
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        EXPECT_FLOAT_EQ(fieldNumber(kTitle, IDC_FILLTO), 3.0f);
        ++*played;
    });
    clickField(s, kTitle, win::IDCANCEL);
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 10);
}

// A fill range whose end is not above its start spreads the colours over
// nothing: OK refuses it as a number out of its field's range is refused,
// and the dialog comes back with the range to correct. Cancel then leaves
// the bodies painted by the range they had, the window as a fresh redraw
// draws it.
TEST_F(ProgramTest, AnEmptyFillRangeIsRefusedAndTheBodiesKeepTheirColours) {
    writeModelDatabase();
    constexpr const char* kTitle = "Color Fill Properties";
    struct Range {
        const char *from, *to, *shown;
    };
    const Range ranges[] = {{"10", "5", "10 to 5"}, {"2.5", "2.5", "2.5 to 2.5"}};
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Range& r : ranges) {
        const bool first = &r == &ranges[0];
        const std::string said =
            std::string("Please enter a range from a lower to a higher number instead of ") + r.shown;
        chooseProfileMenu(s, "View", "Color Fill Properties");
        typeInto(s, kTitle, IDC_FILLFROM, r.from);
        typeInto(s, kTitle, IDC_FILLTO, r.to);
        clickField(s, kTitle, win::IDOK);
        closeMessage(s, first ? "color_fill_empty_range" : "");
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle));
            EXPECT_EQ(lastMessage(), said);
            EXPECT_EQ(win::GetFocus(), field(kTitle, IDC_FILLFROM));
            EXPECT_FLOAT_EQ(files::viewSettings().FILL_MIN, 0.0f);
            EXPECT_FLOAT_EQ(files::viewSettings().FILL_MAX, 5.0f);
        });
        clickField(s, kTitle, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kTitle));
            EXPECT_TRUE(files::viewSettings().LCOLFILL);
            // Body 1 (0.3 over the range 0 to 5) is painted, not left white.
            EXPECT_NE(sectionColour(100.0f, -50.0f) & 0xFFFFFFu, 0xFFFFFFu);
            expectSameAsFreshRedraw();
            if (first) saveShot(profileClient(), "color_fill_empty_range_cancelled.png");
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A fill range upside down, whatever set it, switches colour fill off for
// good: already the first drawing after it keeps no room for the bar and
// shows the switch off, as every later drawing does.
TEST_F(ProgramTest, AFillRangeUpsideDownIsDrawnWithoutColourFillFromTheFirstDrawing) {
    writeModelDatabase();
    auto played = std::make_shared<bool>(false);
    Script s;
    s.check([=] {
        files::viewSettings().FILL_MIN = 10.0f;  // above FILL_MAX, 5
        refreshProfileWindow();
        EXPECT_FALSE(files::viewSettings().LCOLFILL);
        EXPECT_EQ(menuState(profileWindow(), CMD_COLORFILL, 2), 0);
        EXPECT_EQ(sectionColour(100.0f, -50.0f) & 0xFFFFFFu, 0xFFFFFFu);  // unpainted
        expectSameAsFreshRedraw();
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// The window manager may size a window that a question disabled (the
// robot sizes it as the X11 display does): once the question is answered
// the window is drawn at its new size, not left as it was.
TEST_F(ProgramTest, AWindowSizedWhileAQuestionIsOpenIsDrawnAtItsNewSizeAfterIt) {
    writeModelDatabase();
    auto drawings = std::make_shared<int>(-1);
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] { model::recordSynthetics(workingProfile()); });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([=] {
        ASSERT_TRUE(dialogTitled("Get Floating Point Number"));
        ASSERT_TRUE(drawnAtThisSize(profileWindow()));
        *drawings = shellSession().ProfileDrawings;
        win::RECT f{};
        win::GetWindowRect(profileFrame(), &f);
        win::SetWindowPos(profileFrame(), nullptr, 0, 0, f.right - f.left + 100,
                          f.bottom - f.top + 60, win::SWP_NOMOVE | win::SWP_NOZORDER);
        ++*played;
    });
    clickField(s, "Get Floating Point Number", win::IDCANCEL);
    s.check([=] {
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        EXPECT_EQ(shellSession().ProfileDrawings, *drawings + 1);
        EXPECT_TRUE(drawnAtThisSize(profileWindow()));
        saveShot(profileFrame(), "profile_sized_under_question.png");
        // Back to its size, clear of the main window's menu bar.
        win::RECT f{};
        win::GetWindowRect(profileFrame(), &f);
        win::SetWindowPos(profileFrame(), nullptr, 0, 0, f.right - f.left - 100,
                          f.bottom - f.top - 60, win::SWP_NOMOVE | win::SWP_NOZORDER);
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

TEST_F(ProgramTest, ANumberAndATextAreAskedAndCancelKeepsThem) {
    writeModelDatabase();
    Script s;
    // Transfer Synthetic to Data asks for the noise in per cent.
    s.check([] { model::recordSynthetics(workingProfile()); });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([] {
        win::HWND d = dialogTitled("Get Floating Point Number");
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field("Get Floating Point Number", IDC_PROMPT)),
                  "Add random noise to Synthetic (%)");
        EXPECT_TRUE(shootDialog(d, "118_get_floating_point_number"));
        // Moved by the user: it opens there again for the rest of the run.
        win::RECT r{};
        win::GetWindowRect(d, &r);
        win::MoveWindow(d, 40, 60, r.right - r.left, r.bottom - r.top, win::TRUE);
    });
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "2.5");
    clickField(s, "Get Floating Point Number", win::IDCANCEL);
    s.check([] {
        EXPECT_FLOAT_EQ(shellSession().NoisePercent, 0.0f);
        EXPECT_TRUE(model::syntheticsCurrent(workingProfile()));  // nothing transferred
    });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([] {
        win::HWND d = dialogTitled("Get Floating Point Number");
        ASSERT_TRUE(d);
        win::RECT r{};
        win::GetWindowRect(d, &r);
        EXPECT_EQ(r.left, 40);
        EXPECT_EQ(r.top, 60);
    });
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "2.5");
    clickField(s, "Get Floating Point Number", win::IDOK);
    s.check([] {
        EXPECT_FLOAT_EQ(shellSession().NoisePercent, 2.5f);
        EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
    });
    // Rename Profile asks for the new name.
    chooseProfileMenu(s, "File", "Rename Profile");
    s.check([] {
        win::HWND d = dialogTitled("Get Character String");
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(field("Get Character String", IDC_PROMPT)),
                  "Enter new name for Profile (old name is Gravity Line):");
        EXPECT_TRUE(shootDialog(d, "201_get_character_string"));
    });
    typeInto(s, "Get Character String", IDC_STRINGVALUE, "Other Name");
    clickField(s, "Get Character String", win::IDCANCEL);
    s.check([] { EXPECT_EQ(database().profile(1).PNAME, std::string_view("Gravity Line")); });
    chooseProfileMenu(s, "File", "Rename Profile");
    typeInto(s, "Get Character String", IDC_STRINGVALUE, "Ridge Line");
    clickField(s, "Get Character String", win::IDOK);
    s.check([] {
        EXPECT_EQ(database().profile(1).PNAME, std::string_view("Ridge Line"));
        EXPECT_EQ(workingProfile().PNAME, std::string_view("Ridge Line"));
    });
    chooseMenu(s, "File", "Exit");
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Noise of 1.0E38 per cent would scatter the synthetics far beyond what a
// reading may be: the question names the noise it takes and comes back;
// nothing is transferred until a noise it takes is given.
TEST_F(ProgramTest, ANoiseBeyondWhatAReadingMayHoldIsRefusedAndAskedAgain) {
    writeModelDatabase();
    auto before = std::make_shared<model::ProfileLine>();
    Script s;
    s.check([before] {
        model::ProfileLine& w = workingProfile();
        for (int i = 1; i <= w.NSTA; ++i)
            w.SYN(i, 1) = 10.0f * static_cast<float>(i);
        model::recordSynthetics(w);
        *before = w;
    });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "1E38");
    s.answerMessageBox(win::IDOK);
    clickField(s, "Get Floating Point Number", win::IDOK);
    s.check([before] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Please enter a number from 0 to 1000 instead of 1E+38");
        EXPECT_TRUE(dialogTitled("Get Floating Point Number"));
        EXPECT_TRUE(workingProfile() == *before);
        EXPECT_FLOAT_EQ(shellSession().NoisePercent, 0.0f);
    });
    typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "1000");
    clickField(s, "Get Floating Point Number", win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        EXPECT_FLOAT_EQ(shellSession().NoisePercent, 1000.0f);
        const model::ProfileLine& w = workingProfile();
        for (int i = 1; i <= w.NSTA; ++i) {
            EXPECT_TRUE(base::isPlaceValue(w.DAT(i, 1))) << i;
            EXPECT_NE(w.DAT(i, 1), w.SYN(i, 1)) << i;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(ProgramTest, TheNameOfANewLineMustBeGivenAndUnique) {
    writeModelDatabase();
    constexpr const char* kTitle = "Profile Line Finish";
    auto name = std::make_shared<std::array<char, 20>>();
    auto status = std::make_shared<int>(1);
    Script s;
    // No command asks for it: the routine is called as a command would.
    s.check([=] {
        name->fill(' ');
        CLNAMEINDLG(*name, database(), *status);
    });
    s.check([=] {
        win::HWND d = dialogTitled(kTitle);
        ASSERT_TRUE(d);
        EXPECT_TRUE(shootDialog(d, "189_profile_line_finish"));
    });
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Profile name must not be blank");
    });
    typeInto(s, kTitle, IDC_LINENAME, "Magnetic Line");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([] {
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Profile name must be unique. Magnetic Line        already used");
    });
    typeInto(s, kTitle, IDC_LINENAME, "East Line");
    clickField(s, kTitle, win::IDOK);
    s.check([=] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(*status, 0);
        EXPECT_EQ(std::string(name->data(), name->size()), "East Line           ");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The profile list follows the database: hidden while it holds no profile,
// and the events it holds back while refilling arrive again either way.
TEST_F(ProgramTest, TheProfileListIsHiddenForAnEmptyDatabaseAndShownAgain) {
    writeModelDatabase();
    Script s;
    s.check([] {
        ASSERT_EQ(shellSession().ListDialog, IDD_PROFILELIST);
        win::HWND list = tk::dialogWindowOf(IDD_PROFILELIST);
        ASSERT_TRUE(list);
        EXPECT_TRUE(shootDialog(list, "186_profile_list"));

        const model::ProfileDatabase empty;
        SHOWLISTS(empty, shellSession().ListDialog);
        EXPECT_EQ(shellSession().ListDialog, 0);
        EXPECT_FALSE(win::IsWindowVisible(list));
        for (const int type : {tk::FieldChanged, tk::Resize, tk::Expose}) {
            int on = 0;
            tk::EventTypeSetting(type, on);
            EXPECT_EQ(on, 1) << "event type " << type;
        }

        SHOWLISTS(database(), shellSession().ListDialog);
        EXPECT_EQ(shellSession().ListDialog, IDD_PROFILELIST);
        EXPECT_TRUE(win::IsWindowVisible(list));
        EXPECT_EQ(win::SendMessageA(profileList(), win::CB_GETCOUNT, 0, 0), database().NPROF + 1);
        EXPECT_EQ(win::SendMessageA(profileList(), win::CB_GETCURSEL, 0, 0),
                  model::sessionState().CurrentProfile);
        EXPECT_EQ(listEntry(0), "no profile selected");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The gravity line of the model database without its bodies: its
// background alone, 2.67, fills the section.
void writeLineWithoutBodies() {
    model::ProfileDatabase db;
    fillTwoLines(db);
    db.profile(1).MODEL.NBOD = 0;
    saveDatabase(db, "SITE");
}

// A fill range the program makes for a model without bodies holds its
// background, whether Autoscale Colors of the dialog or View > Autoscale
// Fill Colors makes it: it was the background alone, an empty range on
// which the fill was not painted, without a word, and which the dialog's OK
// then refused.
TEST_F(ProgramTest, AFillRangeMadeForAModelWithoutBodiesHoldsItsBackground) {
    constexpr const char* kTitle = "Color Fill Properties";
    struct Way {
        const char* what;
        std::function<void(Script&)> make;
    };
    const Way ways[] = {
        {"Autoscale Colors",
         [](Script& s) {
             chooseProfileMenu(s, "View", "Color Fill Properties");
             clickField(s, kTitle, IDC_AUTOSCALE);
         }},
        {"View > Autoscale Fill Colors",
         [](Script& s) {
             chooseProfileMenu(s, "View", "Autoscale Fill Colors");
             s.check([] {
                 EXPECT_LT(files::viewSettings().FILL_MIN, 2.67f);
                 EXPECT_GT(files::viewSettings().FILL_MAX, 2.67f);
             });
             chooseProfileMenu(s, "View", "Color Fill Properties");
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        resetAll();
        writeLineWithoutBodies();
        auto played = std::make_shared<int>(0);
        Script s;
        w.make(s);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kTitle));
            EXPECT_LT(fieldNumber(kTitle, IDC_FILLFROM), 2.67f);
            EXPECT_GT(fieldNumber(kTitle, IDC_FILLTO), 2.67f);
        });
        // Answers the refusal the range met, so that the journey goes on.
        s.answerMessageBox(win::IDOK);
        clickField(s, kTitle, win::IDOK);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kTitle)) << lastMessage();
            EXPECT_LT(files::viewSettings().FILL_MIN, 2.67f);
            EXPECT_GT(files::viewSettings().FILL_MAX, 2.67f);
            ++*played;
        });
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_EQ(*played, 1);
    }
}

}  // namespace
}  // namespace shell::test
