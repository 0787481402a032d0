// The Open and Save As dialogs in a temporary folder, driven by the robot.

#include <fstream>
#include <memory>

#include "dialog_test_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/message_box.h"

using namespace win;
using namespace wintest;
using namespace dlgtest;
namespace fs = std::filesystem;

namespace {

// Tests the Open and Save As common dialogs against a temporary folder holding a subfolder and two
// files: a robot script of clicks, keys and checks is queued before each blocking GetOpenFileNameA
// or GetSaveFileNameA call, and then the returned path, offsets, filter index, extended error and
// current folder are checked. The fixture fills one OPENFILENAMEA before each test, with this
// filter of two description and pattern pairs, and after it restores the current folder and
// removes the temporary one; recorded message boxes are reset on both sides. dialog finds the open
// dialog by class and listed reads a list's items.
const char kFilter[] = "Models (*.TQM)\0*.TQM\0All files (*.*)\0*.*\0";

class FileDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        win::testing::resetMessageBoxes();
        startFolder = fs::current_path();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("pelk_file_dialog_" + std::to_string(::getpid()));
        fs::create_directories(folder / "sub");
        // One file that the first filter (*.TQM) matches and one that only "All files" shows.
        std::ofstream(folder / "site.tqm") << "x";
        std::ofstream(folder / "other.dat") << "y";
        owner = topLevel("Owner");
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buffer;
        // The buffer's full size; a path longer than it fails with FNERR_BUFFERTOOSMALL, as the
        // small-buffer test shows.
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrInitialDir = initial.c_str();
        initial = folder.string();
        // lpstrInitialDir points into initial, so it is pointed again after initial is assigned,
        // and must be after any later assignment too.
        ofn.lpstrInitialDir = initial.c_str();
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    }
    void TearDown() override {
        // The current folder is restored first because an Open without OFN_NOCHANGEDIR moves it
        // into the temporary folder that is about to be removed.
        fs::current_path(startFolder);
        fs::remove_all(folder);
        win::testing::resetMessageBoxes();
        WindowTest::TearDown();
    }
    // #32770 is the standard dialog class; the top-level window of that class is taken as the file
    // dialog.
    static HWND dialog() { return robot::findTopLevelByClass("#32770"); }
    static std::vector<std::string> listed(int id) {
        std::vector<std::string> out;
        HWND list = GetDlgItem(dialog(), id);
        const auto n = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char buf[256];
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    fs::path startFolder, folder;
    std::string initial;
    HWND owner = nullptr;
    char buffer[512] = {};
    OPENFILENAMEA ofn;
};

}  // namespace

TEST_F(FileDialogTest, TheFilterListsMatchingFilesAndOpenGivesTheFullPath) {
    robot::Script s;
    s.check([&] {
        ASSERT_TRUE(dialog());
        EXPECT_EQ(robot::windowText(dialog()), "Open");
        // "*.TQM" matches "site.tqm" whatever the case; folders are listed apart.
        EXPECT_EQ(listed(kFileList), (std::vector<std::string>{"site.tqm"}));
        EXPECT_EQ(listed(kFolderList), (std::vector<std::string>{"[..]", "[sub]"}));
        ASSERT_TRUE(robot::saveWindowPng(dialog(), screenshotPath("file_dialog")));
    });
    clickAt(s, [] { return listItemCentre(GetDlgItem(dialog(), kFileList), 0); });
    s.check([] { EXPECT_EQ(robot::windowText(GetDlgItem(dialog(), kFileNameEdit)), "site.tqm"); });
    s.clickOn([] { return GetDlgItem(dialog(), IDOK); });
    robot::play(std::move(s));
    // The script plays only once the call shows the dialog, so the flags can still change here.
    ofn.Flags |= OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), (folder / "site.tqm").string());
    // nFileOffset indexes the name in the returned path and nFileExtension the text after its dot.
    EXPECT_STREQ(buffer + ofn.nFileOffset, "site.tqm");
    EXPECT_STREQ(buffer + ofn.nFileExtension, "tqm");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The chosen file's folder is the current folder now.
    EXPECT_EQ(fs::current_path(), folder);
}

// The current folder removed (with the folder asked for, or none asked):
// the dialog opens on the nearest folder still there above it, names it,
// lists it and offers the way up.
TEST_F(FileDialogTest, AFolderRemovedOpensOnTheNearestFolderAboveIt) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "the removed folder asked for" : "no folder asked for");
        // The current folder is made two levels below folder and then removed with its parent, so
        // the nearest folder left is folder itself.
        const fs::path gone = folder / "gone" / "deeper";
        fs::create_directories(gone);
        fs::current_path(gone);
        fs::remove_all(folder / "gone");
        initial = asked ? gone.string() : std::string();
        // Pointed again because initial was just assigned.
        ofn.lpstrInitialDir = initial.c_str();
        robot::Script s;
        s.check([&] {
            ASSERT_TRUE(dialog()) << "the dialog never opened";
            EXPECT_EQ(robot::windowText(GetDlgItem(dialog(), kFolderText)), folder.string());
            EXPECT_EQ(listed(kFileList), (std::vector<std::string>{"site.tqm"}));
            EXPECT_EQ(listed(kFolderList), (std::vector<std::string>{"[..]", "[sub]"}));
        });
        s.clickOn([] { return GetDlgItem(dialog(), IDCANCEL); });
        robot::play(std::move(s));
        EXPECT_FALSE(GetOpenFileNameA(&ofn));
        // stop reports how many steps were left unplayed; 0 means every check ran before Cancel.
        EXPECT_EQ(robot::stop(), 0u) << "steps left unplayed";
        fs::current_path(startFolder);
    }
}

TEST_F(FileDialogTest, AnotherFilterAndTypedNamesAndFoldersChangeWhatIsListed) {
    robot::Script s;
    s.check([] { heard().clear(); });
    clickAt(s, [] { return centreOfControl(dialog(), kFilterCombo); });
    // Filter item 1 is All files, which lists both files in sorted order.
    clickAt(s, [] { return listItemCentre(robot::findTopLevelByClass("ComboLBox"), 1); });
    s.check([] {
        EXPECT_EQ(listed(kFileList), (std::vector<std::string>{"other.dat", "site.tqm"}));
    });
    // A pattern typed in the name field becomes the filter.
    s.check([] { SetFocus(GetDlgItem(dialog(), kFileNameEdit)); });
    // Enter on a pattern applies it as the filter instead of closing the dialog.
    s.text("*.DAT").key(VK_RETURN).check(
        [] { EXPECT_EQ(listed(kFileList), (std::vector<std::string>{"other.dat"})); });
    // A folder's name opens it.
    s.chord({VK_CONTROL, 'A'}).text("sub").key(VK_RETURN).check([&] {
        EXPECT_EQ(robot::windowText(GetDlgItem(dialog(), kFolderText)), (folder / "sub").string());
        EXPECT_TRUE(listed(kFileList).empty());
    });
    // Typed in sub, the name is accepted though no such file exists, since OFN_FILEMUSTEXIST is
    // not set.
    s.text("missing.tqm").key(VK_RETURN);
    robot::play(std::move(s));
    // OFN_NOCHANGEDIR keeps the current folder at startFolder.
    ofn.Flags |= OFN_NOCHANGEDIR;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), (folder / "sub" / "missing.tqm").string());
    // The filter index is 1-based and names All files, chosen earlier.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(fs::current_path(), startFolder);
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile) {
    robot::Script s;
    s.text("other.dat").key(VK_RETURN);
    s.check([] {
        auto box = win::testing::messageBoxes();
        EXPECT_TRUE(box.empty());  // the box is still up: recorded when answered
        HWND question = nullptr;
        // The question is the top-level window that has a No button.
        for (HWND w : robot::topLevelWindows())
            if (GetDlgItem(w, IDNO)) question = w;
        ASSERT_TRUE(question);
        EXPECT_NE(robot::windowText(GetDlgItem(question, 0xFFFF)).find("already exists"),
                  std::string::npos);
    });
    s.key(VK_RETURN);  // Yes is the question's default button
    robot::play(std::move(s));
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), (folder / "other.dat").string());
    // Recorded once answered: one box, answered Yes.
    ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::messageBoxes()[0].answer, IDYES);
}

TEST_F(FileDialogTest, NoToTheReplaceQuestionKeepsTheDialogAndCancelGivesZero) {
    robot::Script s;
    s.text("other.dat").key(VK_RETURN);
    // Clicks No on the replace question; the Save dialog must stay up.
    s.clickOn([] {
        for (HWND w : robot::topLevelWindows())
            if (HWND no = GetDlgItem(w, IDNO)) return no;
        return HWND{};
    });
    s.check([] { EXPECT_TRUE(IsWindowVisible(dialog())); });
    s.key(VK_ESCAPE);
    robot::play(std::move(s));
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    // Cancel is no error: the call returns FALSE with extended error 0.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(win::testing::lastMessageBox()->answer, IDNO);
}

// A file chosen in the list and refused at the replace question leaves the
// keys in the list, where the user goes on choosing.
TEST_F(FileDialogTest, NoToTheReplaceQuestionLeavesTheKeysWhereTheyWere) {
    auto asked = std::make_shared<bool>(false);
    robot::Script s;
    // The click puts the keys in the file list and the chosen name in the name field.
    clickAt(s, [] { return listItemCentre(GetDlgItem(dialog(), kFileList), 0); });
    s.check([] {
        EXPECT_EQ(robot::windowText(GetDlgItem(dialog(), kFileNameEdit)), "site.tqm");
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog(), kFileList));
    });
    s.key(VK_RETURN);
    // asked records that the question did appear, so the later checks cannot pass without it.
    s.clickOn([asked] {
        for (HWND w : robot::topLevelWindows())
            if (HWND no = GetDlgItem(w, IDNO)) {
                *asked = true;
                return no;
            }
        return HWND{};
    });
    s.check([] {
        ASSERT_TRUE(IsWindowVisible(dialog()));
        EXPECT_EQ(GetActiveWindow(), dialog());
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog(), kFileList));
    });
    s.key(VK_ESCAPE);
    robot::play(std::move(s));
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_TRUE(*asked);
    EXPECT_EQ(win::testing::lastMessageBox()->answer, IDNO);
}

TEST_F(FileDialogTest, SeveralFilesComeBackAsFolderAndNames) {
    // b.tqm sorts before site.tqm, so it is list item 0.
    std::ofstream(folder / "b.tqm") << "z";
    robot::Script s;
    clickAt(s, [] { return listItemCentre(GetDlgItem(dialog(), kFileList), 0); });
    s.keyDown(VK_CONTROL);
    clickAt(s, [] { return listItemCentre(GetDlgItem(dialog(), kFileList), 1); });
    s.keyUp(VK_CONTROL).check([] {
        EXPECT_EQ(robot::windowText(GetDlgItem(dialog(), kFileNameEdit)), "\"b.tqm\" \"site.tqm\"");
    });
    s.key(VK_RETURN);
    robot::play(std::move(s));
    // Multiple selection in the Explorer style returns the folder, then each name, each ended by a
    // null, and one more null at the end.
    ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), folder.string());
    EXPECT_STREQ(buffer + ofn.nFileOffset, "b.tqm");
    // "b.tqm" is 5 characters plus its null, so the second name starts 6 later; "site.tqm" takes 9
    // more, putting the closing null at offset + 15.
    EXPECT_STREQ(buffer + ofn.nFileOffset + 6, "site.tqm");
    EXPECT_EQ(buffer[ofn.nFileOffset + 6 + 9], '\0');
}

TEST_F(FileDialogTest, MissingFilesAreRefusedOrOfferedForCreation) {
    robot::Script s;
    s.text("new.tqm").key(VK_RETURN);
    s.check([] {
        // The refusal box is the active window; the text of its control with id 0xFFFF is read.
        const std::string text = robot::windowText(GetDlgItem(GetActiveWindow(), 0xFFFF));
        EXPECT_NE(text.find("File not found"), std::string::npos) << text;
    });
    // Enter dismisses the refusal, then Escape cancels the dialog.
    s.key(VK_RETURN).key(VK_ESCAPE);
    robot::play(std::move(s));
    ofn.Flags |= OFN_FILEMUSTEXIST;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    robot::Script t;
    // answerMessageBox arranges a Yes for the create question before Enter brings that question
    // up.
    t.text("new").answerMessageBox(IDYES).key(VK_RETURN);
    robot::play(std::move(t));
    // The flags are replaced, not added to, so OFN_FILEMUSTEXIST is gone and OFN_CREATEPROMPT asks
    // instead; the default extension turns "new" into new.tqm.
    ofn.Flags = OFN_HIDEREADONLY | OFN_CREATEPROMPT;
    ofn.lpstrDefExt = "tqm";
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), (folder / "new.tqm").string());
    EXPECT_NE(win::testing::lastMessageBox()->text.find("Do you want to create it?"),
              std::string::npos);
}

// An empty default extension asks for the chosen filter's: "*.TQM" gives
// ".TQM", "*.*" names none.
TEST_F(FileDialogTest, AnEmptyDefaultExtensionTakesTheChosenFiltersExtension) {
    ofn.lpstrDefExt = "";
    struct Case {
        DWORD filter;
        const char* typed;
        const char* saved;
    };
    // Each case replays a save: filter 1 appends .TQM to a bare name, filter 2 adds nothing, and a
    // typed extension is kept.
    for (const Case& c :
         {Case{1, "plan", "plan.TQM"}, Case{2, "plan", "plan"}, Case{1, "plan.dat", "plan.dat"}}) {
        robot::Script s;
        s.text(c.typed).key(VK_RETURN);
        robot::play(std::move(s));
        ofn.nFilterIndex = c.filter;
        ASSERT_TRUE(GetSaveFileNameA(&ofn)) << c.typed;
        EXPECT_EQ(std::string(buffer), (folder / c.saved).string());
    }
}

TEST_F(FileDialogTest, ASmallBufferOrAWrongSizeFails) {
    // Eight bytes cannot hold the full path of site.tqm in the temporary folder.
    char small[8] = {};
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    robot::Script s;
    s.text("site.tqm").key(VK_RETURN);
    robot::play(std::move(s));
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // A wrong structure size fails with CDERR_STRUCTSIZE; no script is queued because the call is
    // expected to fail on the size alone.
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}
