// A user's journeys through the text editor window: open a text file, replace
// a word everywhere, make the first line bold and centred, save it as rich
// text, open it again and print it to the PDF printer; find, fonts, bullets
// and alignments; the context menu; the command line; the modal editor;
// printing the selection.

#include <sys/stat.h>

#include "editor_journey_support.h"
#include "files/long_paths.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/controls/controls_api.h"
#include "platform/controls/rich_edit_api.h"
#include "platform/common_dialogs/common_dialog_ids.h"
#include "platform/message_box.h"
#include "toolkit/editors/editor_command_line.h"
#include "toolkit/editors/editor_commands.h"
#include "toolkit/editors/editor_open.h"
#include "toolkit/editors/editor_create.h"
#include "toolkit/editors/editor_operations.h"
#include "toolkit/editors/editor_text.h"

namespace tk::test {
namespace {

using win::robot::Script;

win::HWND commonDialog(const char* title) {
    return win::robot::findTopLevelByTitle(title);
}

class TextEditorJourney : public EditorJourney {
  protected:
    EditorWindowRecord* create(int options, const std::string& file = {}) {
        int status = 0;
        EditorWindowRecord* r = textEditor(options, status, 2, file);
        EXPECT_EQ(status, 0);
        return r;
    }
    // A modeless editor with a file of the bytes loaded.
    EditorWindowRecord* createWith(int options, const std::string& name, const std::string& bytes) {
        return create(options, writeFile(name, bytes));
    }
    // The file dialog takes a path and Enter.
    static void chooseFile(Script& s, const char* title, const std::string& name) {
        s.check([title] { ASSERT_TRUE(commonDialog(title)) << title; });
        s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    }
    win::CHARFORMATA formatAt(const EditorWindowRecord& r, win::LONG at) {
        win::CHARRANGE sel{at, at + 1};
        win::SendMessageA(r.editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
        win::CHARFORMATA cf;
        win::SendMessageA(r.editControl, win::EM_GETCHARFORMAT, win::SCF_SELECTION,
                          reinterpret_cast<win::LPARAM>(&cf));
        return cf;
    }
    win::PARAFORMAT paragraphAt(const EditorWindowRecord& r, win::LONG at) {
        win::CHARRANGE sel{at, at};
        win::SendMessageA(r.editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&sel));
        win::PARAFORMAT pf;
        win::SendMessageA(r.editControl, win::EM_GETPARAFORMAT, 0, reinterpret_cast<win::LPARAM>(&pf));
        return pf;
    }
    win::WORD alignmentAt(const EditorWindowRecord& r, win::LONG at) {
        return paragraphAt(r, at).wAlignment;
    }
    static std::string historyEntry(int index) {
        std::string text;
        EditorGetHistoryEntry(index, text);
        return text;
    }
};

TEST_F(TextEditorJourney, OpenReplaceFormatSaveReopenAndPrint) {
    const std::string letter = writeFile("letter.txt", "Dear cat,\r\nThe cat sat on the mat.\r\n");
    EditorWindowRecord* r = create(kEditorRichText | kEditorModifiedMark);
    ASSERT_NE(r, nullptr);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", letter);
    s.check([&] {
        EXPECT_EQ(editorControlText(*r), "Dear cat,\r\nThe cat sat on the mat.\r\n");
        EXPECT_EQ(win::robot::windowText(frame), "Notes - [" + letter + "]");
    });
    // Replace every "cat" by "dog"; the search ends with its box.
    s.chord({win::VK_CONTROL, 'H'});
    s.check([] { ASSERT_TRUE(commonDialog("Replace")); });
    s.text("cat");
    s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::kReplaceWithEdit); });
    s.text("dog");
    s.answerMessageBox(win::IDOK);
    s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::kReplaceAllButton); });
    s.check([&] {
        EXPECT_EQ(editorControlText(*r), "Dear dog,\r\nThe dog sat on the mat.\r\n");
        EXPECT_EQ(win::robot::windowText(frame), "Notes - [" + letter + " *]");
    });
    s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::IDCANCEL); });
    // The first line bold and centred.
    s.check([&] { win::SetFocus(r->editControl); });
    s.chord({win::VK_CONTROL, win::VK_HOME}).key(win::VK_HOME).chord({win::VK_SHIFT, win::VK_END});
    s.chord({win::VK_CONTROL, 'B'}).chord({win::VK_CONTROL, 'E'});
    s.check([&] {
        EXPECT_TRUE(formatAt(*r, 0).dwEffects & win::CFE_BOLD);
        EXPECT_FALSE(formatAt(*r, 12).dwEffects & win::CFE_BOLD);
        EXPECT_EQ(alignmentAt(*r, 0), win::PFA_CENTER);
        EXPECT_EQ(alignmentAt(*r, 12), win::PFA_LEFT);
    });
    // Save As rich text, then open it again.
    const std::string rich = path("letter.rtf");
    s.key(win::VK_F12);
    chooseFile(s, "Save As", rich);
    s.check([&] {
        const std::string saved = readFile("letter.rtf");
        EXPECT_NE(saved.find("{\\rtf1"), std::string::npos);
        EXPECT_NE(saved.find("\\b"), std::string::npos);
        EXPECT_NE(saved.find("\\qc"), std::string::npos);
        EXPECT_NE(saved.find("dog"), std::string::npos);
        EXPECT_EQ(readFile("letter.txt"), "Dear cat,\r\nThe cat sat on the mat.\r\n");
        EXPECT_EQ(win::robot::windowText(frame), "Notes - [" + rich + "]");
    });
    // An edit after the save makes Open ask first; No keeps the file as saved.
    s.chord({win::VK_CONTROL, win::VK_END}).text("!");
    s.answerMessageBox(win::IDNO);
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", rich);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Do you want to save changes to " + rich + "?");
        EXPECT_EQ(editorControlText(*r), "Dear dog,\r\nThe dog sat on the mat.\r\n");
        EXPECT_TRUE(formatAt(*r, 0).dwEffects & win::CFE_BOLD);
        EXPECT_FALSE(formatAt(*r, 12).dwEffects & win::CFE_BOLD);
        EXPECT_EQ(alignmentAt(*r, 0), win::PFA_CENTER);
        EXPECT_EQ(alignmentAt(*r, 12), win::PFA_LEFT);
    });
    // Print with the page set-up dialog's OK.
    s.chord({win::VK_CONTROL, 'P'});
    s.check([] { ASSERT_TRUE(commonDialog("Page Setup")); });
    s.key(win::VK_RETURN);
    play(std::move(s));
    // Open, Save As and Print reach the program after the editor did them;
    // Replace and the formatting keys do not.
    std::vector<int> reported;
    for (const EventRecord& e : eventsOf(MenuSelect))
        reported.push_back(e[1]);
    EXPECT_EQ(reported, (std::vector<int>{32102, 32104, 32102, 32105}));
    EXPECT_EQ(eventsOf(MenuSelect)[0][0], window);
    const std::string printed = printedText();
    EXPECT_NE(printed.find("Dear dog,"), std::string::npos) << printed;
    EXPECT_NE(printed.find("The dog sat on the mat."), std::string::npos) << printed;
    win::UpdateWindow(frame);
    screenshot(frame, "text_editor.png");
    EXPECT_GT(pixelsOf(r->editControl, win::RGB(0, 0, 0)), 200);
}

// A path of some 1000 bytes, as the system allows, opens and is saved
// under whole: the editor's name fields cut nothing.
TEST_F(TextEditorJourney, ALongPathOpensAndIsSavedAsWhole) {
    const std::filesystem::path deep = files_test::deepFolder(dir);
    const std::string far = (deep / "far.txt").string(), copy = (deep / "copy.txt").string();
    std::ofstream(far, std::ios::binary) << "Far away\r\n";
    EditorWindowRecord* r = create(0);
    ASSERT_NE(r, nullptr);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", far);
    s.check([&] {
        EXPECT_EQ(editorControlText(*r), "Far away\r\n");
        EXPECT_EQ(r->fileName, far);
    });
    s.check([&] { win::SetFocus(r->editControl); });
    s.chord({win::VK_CONTROL, win::VK_END}).text("!");
    s.key(win::VK_F12);
    chooseFile(s, "Save As", copy);
    play(std::move(s));
    EXPECT_EQ(r->fileName, copy);
    std::ifstream in(copy, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(saved.rfind("Far away", 0), 0u) << saved;
    EXPECT_NE(saved.find('!'), std::string::npos) << saved;
}

// A rich text file from elsewhere: a long font name with letters above 127,
// one with a semicolon and a brace written as escapes. Saving and opening
// it again keeps its text and the fonts' names.
TEST_F(TextEditorJourney, ARichFileKeepsItsTextAndFontNamesThroughSaveAndOpen) {
    const std::string longName = "Grotesk f\xfcr sehr lange Namen mit \xc4rger, \xd6l und \xdc"
                                 "bermut, ganz ohne Ende in Sicht, \xe9t\xe9 \xe0 Paris et ailleurs";
    const std::string file = std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 ") + longName +
                             ";}{\\f1 Mono\\'3b\\{x\\};}}\r\n\\f0 Gr\xfc\xdf Gott\\par \\f1 zweite "
                             "Zeile\\par}";
    EditorWindowRecord* r = createWith(kEditorRichText | kEditorModifiedMark, "fonts.rtf", file);
    ASSERT_NE(r, nullptr);
    const std::string text = "Gr\xfc\xdf Gott\r\nzweite Zeile";
    auto faceAt = [&](win::LONG at) { return std::string(formatAt(*r, at).szFaceName); };
    Script s;
    s.check([&] {
        EXPECT_EQ(editorControlText(*r), text);
        EXPECT_EQ(faceAt(0), longName.substr(0, faceAt(0).size()));
        EXPECT_EQ(faceAt(12), "Mono;{x}");
        win::SetFocus(r->editControl);
    });
    s.chord({win::VK_CONTROL, win::VK_END}).text("!");
    s.chord({win::VK_CONTROL, 'S'});
    // An edit after the save, dropped: what shows after Open is the file.
    s.text("?");
    s.answerMessageBox(win::IDNO);
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", path("fonts.rtf"));
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(editorControlText(*r), text + "!");
        EXPECT_FALSE(faceAt(0).empty());
        EXPECT_EQ(faceAt(0), longName.substr(0, faceAt(0).size()));
        EXPECT_EQ(faceAt(12), "Mono;{x}");
    });
    play(std::move(s));
}

TEST_F(TextEditorJourney, FindFindNextFontBulletsAndTheStyleAndAlignmentKeys) {
    EditorWindowRecord* r = createWith(kEditorRichText, "cats.txt", "one cat, two cat\r\nlast line\r\n");
    ASSERT_NE(r, nullptr);
    Script s;
    s.chord({win::VK_CONTROL, 'F'});
    s.check([] { ASSERT_TRUE(commonDialog("Find")); });
    s.text("cat").key(win::VK_RETURN);
    s.check([&] {
        EXPECT_EQ(selection(*r).cpMin, 4);
        EXPECT_EQ(selection(*r).cpMax, 7);
    });
    s.clickOn([] { return win::GetDlgItem(commonDialog("Find"), win::IDCANCEL); });
    s.check([&] { EXPECT_FALSE(commonDialog("Find")); });
    // F3 repeats the search from the selection.
    s.key(win::VK_F1 + 2);
    s.check([&] {
        EXPECT_EQ(selection(*r).cpMin, 13);
        EXPECT_EQ(selection(*r).cpMax, 16);
    });
    // Nothing further: the box says so and the last find stays selected.
    s.answerMessageBox(win::IDOK);
    s.key(win::VK_F1 + 2);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "End of text reached");
        EXPECT_EQ(selection(*r).cpMin, 13);
        EXPECT_EQ(selection(*r).cpMax, 16);
    });
    s.chord({win::VK_CONTROL, 'I'}).chord({win::VK_CONTROL, 'U'}).chord({win::VK_CONTROL, 'R'});
    s.check([&] {
        const win::CHARFORMATA second = formatAt(*r, 13), first = formatAt(*r, 4);
        EXPECT_TRUE(second.dwEffects & win::CFE_ITALIC);
        EXPECT_TRUE(second.dwEffects & win::CFE_UNDERLINE);
        EXPECT_FALSE(first.dwEffects & (win::CFE_ITALIC | win::CFE_UNDERLINE));
        EXPECT_EQ(alignmentAt(*r, 0), win::PFA_RIGHT);
        EXPECT_EQ(alignmentAt(*r, 18), win::PFA_LEFT);
        win::CHARRANGE word{13, 16};
        win::SendMessageA(r->editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&word));
    });
    // The Format menu: bullets on the first line, then 20 points through the font dialog.
    s.clickMenuBar(frame, "Format").clickMenuItem("Bullet Style");
    s.check([&] {
        EXPECT_EQ(paragraphAt(*r, 0).wNumbering, win::PFN_BULLET);
        EXPECT_EQ(paragraphAt(*r, 18).wNumbering, 0);
        win::CHARRANGE word{13, 16};
        win::SendMessageA(r->editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&word));
    });
    s.clickMenuBar(frame, "Format").clickMenuItem("Font");
    s.check([] { ASSERT_TRUE(commonDialog("Font")); });
    s.clickOn([] {
        return win::GetWindow(win::GetDlgItem(commonDialog("Font"), win::cmb3), win::GW_CHILD);
    });
    s.key(win::VK_END);
    for (int i = 0; i < 3; ++i)
        s.key(win::VK_BACK);
    s.text("20");
    s.clickOn([] { return win::GetDlgItem(commonDialog("Font"), win::IDOK); });
    s.check([&] {
        EXPECT_FALSE(commonDialog("Font"));
        EXPECT_EQ(formatAt(*r, 13).yHeight, 400);
        EXPECT_NE(formatAt(*r, 4).yHeight, 400);
        EXPECT_TRUE(formatAt(*r, 13).dwEffects & win::CFE_ITALIC);
    });
    s.check([&] { win::SetFocus(r->editControl); });
    s.key(win::VK_HOME).chord({win::VK_CONTROL, 'L'});
    s.check([&] { EXPECT_EQ(alignmentAt(*r, 0), win::PFA_LEFT); });
    play(std::move(s));
}

TEST_F(TextEditorJourney, TheContextMenuIsTheEditMenu) {
    EditorWindowRecord* r = createWith(0, "short.txt", "alpha beta\r\n");
    ASSERT_NE(r, nullptr);
    Script s;
    // From the keyboard: Shift+F10 at the caret.
    s.check([&] { win::SetFocus(r->editControl); });
    s.chord({win::VK_SHIFT, win::VK_F10});
    s.clickMenuItem("Select All");
    s.check([&] {
        EXPECT_EQ(selection(*r).cpMin, 0);
        EXPECT_GE(selection(*r).cpMax, 10);
    });
    // With the mouse, and with a selection its Cut is offered and takes the text away.
    s.clickOn([&] { return r->editControl; }, win::robot::Button::Right);
    s.clickMenuItem("Cut");
    s.check([&] { EXPECT_EQ(editorControlText(*r), ""); });
    play(std::move(s));
}

TEST_F(TextEditorJourney, TheCommandLineReportsEachEntryAndKeepsAHundredOfThem) {
    EditorWindowRecord* r = create(kEditorCommandHistory);
    ASSERT_NE(r, nullptr);
    int status = 0;
    ASSERT_TRUE(r->commandEdit);
    EditorSetPrompt(status, "Command:");
    EXPECT_EQ(status, 0);
    EventTypeEnable(EditorCommandEntered, 1);
    Script s;
    s.check([&] { EXPECT_EQ(win::GetFocus(), r->commandEdit); });
    s.text("zoom 2").key(win::VK_RETURN).text("zoom 2").key(win::VK_RETURN);
    s.chord({win::VK_CONTROL, 'A'}).text("pan").key(win::VK_RETURN);
    s.check([&] {
        EXPECT_EQ(eventsOf(EditorCommandEntered).size(), 3u);
        EXPECT_EQ(historyEntry(0), "pan");
        EXPECT_EQ(historyEntry(1), "zoom 2");
        EXPECT_EQ(win::SendMessageA(r->commandControl, win::CB_GETCOUNT, 0, 0), 2);
    });
    // Down walks into the older entries; Esc clears the line.
    s.key(win::VK_DOWN);
    s.check([&] { EXPECT_EQ(win::robot::windowText(r->commandEdit), "zoom 2"); });
    s.key(win::VK_ESCAPE);
    s.check([&] { EXPECT_EQ(win::robot::windowText(r->commandEdit), ""); });
    for (int i = 0; i < 99; ++i)
        s.text("step " + std::to_string(i)).key(win::VK_RETURN).key(win::VK_ESCAPE);
    s.check([&] {
        EXPECT_EQ(win::SendMessageA(r->commandControl, win::CB_GETCOUNT, 0, 0), 100);
        EXPECT_EQ(historyEntry(0), "step 98");
        EXPECT_EQ(historyEntry(99), "pan");
    });
    // Tab hands the keys to the text.
    s.key(win::VK_TAB).text("typed");
    s.check([&] { EXPECT_EQ(editorControlText(*r), "typed"); });
    play(std::move(s));
    win::UpdateWindow(frame);
    screenshot(frame, "text_editor_command_line.png");
    EXPECT_EQ(win::robot::windowText(r->promptText), "Command:");
    win::RECT prompt{};
    win::GetWindowRect(r->promptFrame, &prompt);
    EXPECT_GT(prompt.right - prompt.left, 30);
    EXPECT_GT(pixelsOf(r->promptText, win::RGB(0, 0, 0)), 20);
}

TEST_F(TextEditorJourney, AModalEditorReturnsWhenClosedAndLeavesItsState) {
    window = openEditorWindow("Notes");
    frame = slot(window).frame;
    Script s;
    s.check([&] {
        ASSERT_TRUE(editorRecordOfWindow(window));
        win::SetFocus(editorRecordOfWindow(window)->editControl);
    });
    s.text("Hello").chord({win::VK_CONTROL, 'F'});
    s.check([] { ASSERT_TRUE(commonDialog("Find")); });
    s.text("ll");
    s.clickOn([] { return win::GetDlgItem(commonDialog("Find"), win::IDCANCEL); });
    s.answerMessageBox(win::IDNO);
    s.clickMenuBar(frame, "File").clickMenuItem("Exit");
    win::robot::play(std::move(s));
    int status = 0, mode = 1;
    EditorCreateArgs args;
    args.fontNumber = 3;
    args.fontSize = 11;
    OutputWindowSelect(window);
    EditorCreate(status, mode, args);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(win::robot::playing());
    EXPECT_FALSE(win::IsWindow(frame));
    EXPECT_EQ(win::testing::lastMessageBox()->text, "Do you want to save changes?");
    int value = -7;
    EditorInfo(-1, 2, value);
    EXPECT_EQ(value, 5);
    EditorInfo(-1, 1, value);
    EXPECT_EQ(value, 0);
    EditorInfo(-1, 5, value);
    EXPECT_EQ(value, 5);
    std::string found;
    EditorGetString(-1, 1, found, 10);
    EXPECT_EQ(found, "ll");
    window = 0;
    frame = nullptr;
}

TEST_F(TextEditorJourney, PrintSelectionPrintsOnlyTheSelectedLines) {
    EditorWindowRecord* r = createWith(0, "two.txt", "First line here\r\nSecond line there\r\n");
    ASSERT_NE(r, nullptr);
    Script s;
    s.check([&] {
        win::SetFocus(r->editControl);
        win::CHARRANGE second{16, 33};
        win::SendMessageA(r->editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&second));
    });
    s.chord({win::VK_CONTROL, win::VK_SHIFT, 'P'});
    s.check([] { ASSERT_TRUE(commonDialog("Page Setup")); });
    s.key(win::VK_RETURN);
    play(std::move(s));
    const std::string printed = printedText();
    EXPECT_NE(printed.find("Second line there"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("First"), std::string::npos) << printed;
}

TEST_F(TextEditorJourney, WithoutPrintingThePrintKeysDoNothing) {
    EditorWindowRecord* r = createWith(kEditorNoPrint, "keep.txt", "Kept\r\n");
    ASSERT_NE(r, nullptr);
    Script s;
    s.check([&] { win::SendMessageA(r->editControl, win::EM_SETSEL, 0, -1); });
    s.chord({win::VK_CONTROL, win::VK_SHIFT, 'P'}).chord({win::VK_CONTROL, 'P'});
    s.check([&] { EXPECT_FALSE(commonDialog("Page Setup")); });
    play(std::move(s));
    EXPECT_TRUE(win::IsWindow(frame));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "prints"));
    EXPECT_EQ(editorControlText(*r), "Kept\r\n");
}

// Names that differ only in case are two files here, and both open; a
// name that leads to a file already open (a link to it) shows that file.
TEST_F(TextEditorJourney, OpenTakesEachFileOnceAndNamesOfOtherCaseAsOtherFiles) {
    const std::string lower = writeFile("notes.txt", "lower"),
                      upper = writeFile("Notes.txt", "upper"),
                      link = path("link.txt");
    std::filesystem::create_symlink(lower, link);
    EditorWindowRecord* r = create(kEditorSeveralFiles, lower);
    ASSERT_NE(r, nullptr);
    Script s;
    s.check([&] { win::SetFocus(r->editControl); });
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", upper);
    s.check([&] {
        EXPECT_EQ(r->fileCount, 2);
        EXPECT_EQ(r->fileName, upper);
        EXPECT_EQ(editorControlText(*r), "upper");
    });
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", link);
    s.check([&] {
        EXPECT_EQ(r->fileCount, 2);
        EXPECT_EQ(r->currentFile, 1);
        EXPECT_EQ(editorControlText(*r), "lower");
    });
    play(std::move(s));
}

// A change taken back is no change: the title loses its unsaved mark and
// closing asks nothing, whether the change was undone or deleted, a style
// or typing, and after a save (the text as saved is what counts).
TEST_F(TextEditorJourney, AChangeTakenBackLeavesNothingToSave) {
    struct Case {
        const char* name;
        int options;
        std::string bytes;
        std::function<void(Script&)> change, takeBack;
        std::string saved;  // the file when the editor has closed
    };
    const auto undo = [](Script& s) { s.chord({win::VK_CONTROL, 'Z'}); };
    const std::vector<Case> cases = {
        {"typed.txt", 0, "abc\r\n", [](Script& s) { s.text("x"); }, undo, "abc\r\n"},
        {"deleted.txt", 0, "abc\r\n", [](Script& s) { s.text("x"); },
         [](Script& s) { s.key(win::VK_BACK); }, "abc\r\n"},
        {"bold.rtf", kEditorRichText, "{\\rtf1\\ansi abc}",
         [](Script& s) { s.chord({win::VK_CONTROL, 'A'}).chord({win::VK_CONTROL, 'B'}); }, undo,
         "{\\rtf1\\ansi abc}"},
        {"saved.txt", 0, "abc\r\n",
         [](Script& s) { s.text("x").chord({win::VK_CONTROL, 'S'}).key(win::VK_END).text("y"); },
         undo, "xabc\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindowRecord* r = createWith(c.options | kEditorModifiedMark, c.name, c.bytes);
        ASSERT_NE(r, nullptr);
        const auto marked = [this] {
            return win::robot::windowText(frame).find(" *") != std::string::npos;
        };
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        c.change(s);
        s.check([&] { EXPECT_TRUE(marked()); });
        c.takeBack(s);
        std::size_t boxes = 0;
        s.check([&] {
            EXPECT_FALSE(marked()) << win::robot::windowText(frame);
            boxes = win::testing::messageBoxes().size();
            win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
        });
        play(std::move(s));
        EXPECT_EQ(win::testing::messageBoxes().size(), boxes);
        EXPECT_EQ(readFile(c.name), c.saved);
        closeEditorForNextCase();
        events.clear();
    }
}

// A file with NUL bytes shows them as blanks. Saved unchanged it keeps
// them without a word; a changed text is saved only when the user agrees
// to blanks in their place, and a No leaves the file and the edit.
TEST_F(TextEditorJourney, AFileWithNulBytesLosesThemOnlyWhenTheUserAgrees) {
    const std::string bytes("a\0b\r\n", 5);
    EditorWindowRecord* r = createWith(kEditorModifiedMark, "nul.txt", bytes);
    ASSERT_NE(r, nullptr);
    const auto marked = [this] {
        return win::robot::windowText(frame).find(" *") != std::string::npos;
    };
    const std::string question = "The file holds NUL bytes, which the editor shows as blanks.\r\n"
                                 "Saving writes blanks in their place. Save it so?";
    std::size_t boxes = 0;
    Script s;
    s.check([&] {
        EXPECT_EQ(editorControlText(*r), "a b\r\n");
        boxes = win::testing::messageBoxes().size();
        win::SetFocus(r->editControl);
    });
    s.chord({win::VK_CONTROL, 'S'});
    s.check([&] {
        EXPECT_EQ(win::testing::messageBoxes().size(), boxes);
        EXPECT_EQ(readFile("nul.txt"), bytes);
    });
    s.chord({win::VK_CONTROL, win::VK_HOME}).text("Q");
    s.answerMessageBox(win::IDNO);
    s.chord({win::VK_CONTROL, 'S'});
    s.check([&] {
        ASSERT_EQ(win::testing::messageBoxes().size(), boxes + 1);
        EXPECT_EQ(win::testing::lastMessageBox()->text, question);
        EXPECT_EQ(readFile("nul.txt"), bytes);
        EXPECT_TRUE(marked());
    });
    s.answerMessageBox(win::IDYES);
    s.chord({win::VK_CONTROL, 'S'});
    s.check([&] {
        ASSERT_EQ(win::testing::messageBoxes().size(), boxes + 2);
        EXPECT_EQ(win::testing::lastMessageBox()->text, question);
        EXPECT_EQ(readFile("nul.txt"), "Qa b\r\n");
        EXPECT_FALSE(marked());
    });
    // What is saved now holds no NUL bytes: the next save asks nothing.
    s.text("R").chord({win::VK_CONTROL, 'S'});
    play(std::move(s));
    EXPECT_EQ(win::testing::messageBoxes().size(), boxes + 2);
    EXPECT_EQ(readFile("nul.txt"), "QRa b\r\n");
    int saves = 0;
    for (const EventRecord& e : eventsOf(MenuSelect))
        saves += e[1] == kCmdSave ? 1 : 0;
    EXPECT_EQ(saves, 3);
}

// Replace All in a plain text is one change: one Undo gives the text back
// as it was, with nothing left to save, however many matches it replaced
// (more than the control keeps undo steps for, too).
TEST_F(TextEditorJourney, ReplaceAllIsTakenBackByOneUndo) {
    struct Case {
        const char* name;
        std::string bytes, find, replacement, replaced;
    };
    std::string many, manyReplaced;
    for (int n = 0; n < 150; ++n) {
        many += n % 10 == 9 ? "cat\r\n" : "cat ";
        manyReplaced += n % 10 == 9 ? "dog\r\n" : "dog ";
    }
    const std::vector<Case> cases = {
        {"lines.txt", "cat cat\r\ncatcat dog\r\nCat\r\n", "cat", "c", "c c\r\ncc dog\r\nc\r\n"},
        {"many.txt", many, "cat", "dog", manyReplaced},
        {"longer.txt", "aXa\r\n", "a", "aa", "aaXaa\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindowRecord* r = createWith(kEditorModifiedMark, c.name, c.bytes);
        ASSERT_NE(r, nullptr);
        const auto marked = [this] {
            return win::robot::windowText(frame).find(" *") != std::string::npos;
        };
        Script s;
        s.chord({win::VK_CONTROL, 'H'});
        s.check([] { ASSERT_TRUE(commonDialog("Replace")); });
        s.text(c.find);
        s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::kReplaceWithEdit); });
        s.text(c.replacement);
        s.answerMessageBox(win::IDOK);
        s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::kReplaceAllButton); });
        s.check([&] {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text, "End of text reached");
            EXPECT_EQ(editorControlText(*r), c.replaced);
            EXPECT_TRUE(marked());
        });
        s.clickOn([] { return win::GetDlgItem(commonDialog("Replace"), win::IDCANCEL); });
        s.check([&] { win::SetFocus(r->editControl); });
        s.chord({win::VK_CONTROL, 'Z'});
        std::size_t boxes = 0;
        s.check([&] {
            EXPECT_EQ(editorControlText(*r), c.bytes);
            EXPECT_FALSE(marked());
            boxes = win::testing::messageBoxes().size();
            win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
        });
        play(std::move(s));
        EXPECT_EQ(win::testing::messageBoxes().size(), boxes);
        EXPECT_EQ(readFile(c.name), c.bytes);
        closeEditorForNextCase();
        events.clear();
    }
}

// Two files in one editor: each is changed against its own saved form, so
// bringing one back after the other keeps the mark only on the changed one.
TEST_F(TextEditorJourney, EachOfSeveralFilesIsChangedAgainstItsOwnText) {
    const std::string first = writeFile("first.txt", "one\r\n"),
                      second = writeFile("second.txt", "two\r\n");
    EditorWindowRecord* r = create(kEditorSeveralFiles | kEditorModifiedMark, first);
    ASSERT_NE(r, nullptr);
    const auto marked = [this] {
        return win::robot::windowText(frame).find(" *") != std::string::npos;
    };
    Script s;
    s.check([&] { win::SetFocus(r->editControl); });
    s.text("x");
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", second);
    s.check([&] {
        EXPECT_EQ(r->currentFile, 2);
        EXPECT_FALSE(marked());
        EditorSelectFile(frame, 1);
        EXPECT_EQ(editorControlText(*r), "xone\r\n");
        EXPECT_TRUE(marked());
        EditorSelectFile(frame, 2);
        EXPECT_EQ(editorControlText(*r), "two\r\n");
        EXPECT_FALSE(marked());
    });
    play(std::move(s));
}

// A file only opened and saved reads back as it was, whatever its line
// breaks or however another program wrote its RTF; a change takes the
// editor's own form.
TEST_F(TextEditorJourney, SavingUnchangedKeepsTheFilesBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool change;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"mixed.txt", "a\nb\r\nc\n", false, "a\nb\r\nc\n"},
        {"undone.txt", "a\nb\r\nc\n", true, "a\nb\r\nc\n"},
        {"styled.rtf", "{\\rtf1\\ansi abc}", false, "{\\rtf1\\ansi abc}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindowRecord* r = createWith(kEditorRichText, c.name, c.bytes);
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        if (c.change) s.text("x").chord({win::VK_CONTROL, 'Z'});
        s.chord({win::VK_CONTROL, 'S'});
        s.check([&] { EXPECT_EQ(readFile(c.name), c.saved); });
        s.text("y").chord({win::VK_CONTROL, 'S'});
        s.check([&] { EXPECT_NE(readFile(c.name), c.saved); });
        play(std::move(s));
        int saves = 0;
        for (const EventRecord& e : eventsOf(MenuSelect))
            saves += e[1] == kCmdSave ? 1 : 0;
        EXPECT_EQ(saves, 2);
        closeEditorForNextCase();
        events.clear();
    }
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// A Save As that cannot write leaves the editor holding the file it held:
// its title names it and Save goes there. A Save As that writes takes the
// new name.
TEST_F(TextEditorJourney, AFailedSaveAsKeepsTheFileTheEditorHeld) {
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case& c : {Case{"pipe.txt", true}, Case{"copy.txt", false}}) {
        SCOPED_TRACE(c.name);
        const std::string held = writeFile("held.txt", "abc\r\n");
        const std::string chosen = path(c.name);
        if (c.fails) ::mkfifo(chosen.c_str(), 0644);
        EditorWindowRecord* r = create(kEditorModifiedMark, held);
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        s.text("x").key(win::VK_F12);
        if (c.fails) s.answerMessageBox(win::IDYES).answerMessageBox(win::IDOK);
        chooseFile(s, "Save As", chosen);
        s.check([&] {
            const std::string shown = c.fails ? held + " *" : chosen;
            EXPECT_EQ(win::robot::windowText(frame), "Notes - [" + shown + "]");
        });
        s.text("y").chord({win::VK_CONTROL, 'S'});
        play(std::move(s));
        EXPECT_EQ(r->fileName, c.fails ? held : chosen);
        EXPECT_EQ(readFile("held.txt"), c.fails ? "xyabc\r\n" : "abc\r\n");
        if (!c.fails) {
            EXPECT_EQ(readFile(c.name), "xyabc\r\n");
        }
        win::DestroyWindow(frame);
        resetEditorRecords();
        std::filesystem::remove(chosen);
        window = 0;
        frame = nullptr;
    }
}

// The find box opens with the direction the user last chose, Up as well as
// Down, whether or not other options were ticked with it.
TEST_F(TextEditorJourney, TheFindBoxKeepsTheChosenDirection) {
    const auto button = [](int id) {
        return [id] { return win::GetDlgItem(commonDialog("Find"), id); };
    };
    for (const bool matchCase : {true, false}) {
        SCOPED_TRACE(matchCase ? "with match case" : "direction alone");
        EditorWindowRecord* r = createWith(0, "x.txt", "xabcabc");
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        s.chord({win::VK_CONTROL, win::VK_END}).chord({win::VK_CONTROL, 'F'});
        s.text("abc");
        if (matchCase) s.clickOn(button(win::kMatchCaseCheck));
        s.clickOn(button(win::kUpRadio)).clickOn(button(win::IDOK));
        s.check([&] { EXPECT_EQ(selection(*r).cpMin, 4); });
        s.clickOn(button(win::IDCANCEL));
        s.chord({win::VK_CONTROL, 'F'});
        s.check([&] {
            EXPECT_EQ(win::IsDlgButtonChecked(commonDialog("Find"), win::kUpRadio),
                      win::BST_CHECKED);
        });
        s.answerMessageBox(win::IDOK);  // should the search go down and find nothing
        s.clickOn(button(win::IDOK));
        s.check([&] { EXPECT_EQ(selection(*r).cpMin, 1); });
        s.clickOn(button(win::IDCANCEL));
        play(std::move(s));
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        win::DestroyWindow(frame);
        resetEditorRecords();
        win::testing::resetMessageBoxes();
        window = 0;
        frame = nullptr;
    }
}

// In an editor of several files, Save As onto a file that another of them
// holds is refused aloud: that one would go on showing, as saved, a text the
// file no longer holds. Its own name and a name no file holds are taken.
TEST_F(TextEditorJourney, SaveAsOntoAnotherOpenFileIsRefused) {
    struct Case {
        const char* target;
        bool refused;
    };
    for (const Case& c : {Case{"a.txt", true}, Case{"b.txt", false}, Case{"c.txt", false}}) {
        SCOPED_TRACE(c.target);
        const std::string a = writeFile("a.txt", "aaa\r\n");
        const std::string b = writeFile("b.txt", "bbb\r\n");
        EditorWindowRecord* r = create(kEditorSeveralFiles | kEditorModifiedMark, a);
        ASSERT_NE(r, nullptr);
        Script s;
        s.chord({win::VK_CONTROL, 'O'});
        chooseFile(s, "Open", b);
        s.check([&] { win::SetFocus(r->editControl); });
        s.text("x").key(win::VK_F12);
        const bool exists = std::filesystem::exists(path(c.target));
        if (exists) s.answerMessageBox(win::IDYES);  // the dialog's "replace it?"
        if (c.refused) s.answerMessageBox(win::IDOK);
        chooseFile(s, "Save As", path(c.target));
        play(std::move(s));
        EXPECT_EQ(readFile("a.txt"), "aaa\r\n");
        EXPECT_EQ(r->fileName, c.refused ? b : path(c.target));
        EXPECT_EQ(readFile(c.target), c.refused ? "aaa\r\n" : "xbbb\r\n");
        EXPECT_EQ(win::robot::windowText(frame),
                  "Notes - [" + (c.refused ? b + " *" : path(c.target)) + "]");
        if (c.refused) {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      a + " is open in this editor as file 1.\r\n"
                          "Close it there first, or save under another name.");
        }
        win::DestroyWindow(frame);
        resetEditorRecords();
        win::testing::resetMessageBoxes();
        std::filesystem::remove(path("c.txt"));
        window = 0;
        frame = nullptr;
    }
}

// Save As onto the file another editor window holds is refused aloud, under
// any name of that file: the other window would go on showing, as saved, a
// text the file no longer holds. A name no window holds is taken.
TEST_F(TextEditorJourney, SaveAsOntoAFileAnotherEditorWindowHoldsIsRefused) {
    struct Case {
        const char* target;
        bool refused;
    };
    for (const Case& c : {Case{"a.txt", true}, Case{"link.txt", true}, Case{"c.txt", false}}) {
        SCOPED_TRACE(c.target);
        const std::string a = writeFile("a.txt", "aaa\r\n");
        const std::string b = writeFile("b.txt", "bbb\r\n");
        std::filesystem::create_symlink("a.txt", path("link.txt"));
        const int holder = openEditorWindow("Holder");
        int status = 0, mode = 2;
        EditorCreateArgs args;
        args.fileName = a;
        EditorCreate(status, mode, args);
        ASSERT_EQ(status, 0);
        ASSERT_NE(editorRecordOfWindow(holder), nullptr);
        EditorWindowRecord* r = create(kEditorModifiedMark, b);
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        s.text("x").key(win::VK_F12);
        if (std::filesystem::exists(path(c.target)))
            s.answerMessageBox(win::IDYES);  // the dialog's "replace it?"
        if (c.refused) s.answerMessageBox(win::IDOK);
        chooseFile(s, "Save As", path(c.target));
        play(std::move(s));
        EXPECT_EQ(readFile("a.txt"), "aaa\r\n");
        EXPECT_EQ(r->fileName, c.refused ? b : path(c.target));
        EXPECT_EQ(win::robot::windowText(frame),
                  "Notes - [" + (c.refused ? b + " *" : path(c.target)) + "]");
        if (c.refused) {
            ASSERT_TRUE(win::testing::lastMessageBox());
            EXPECT_EQ(win::testing::lastMessageBox()->text,
                      path(c.target) + " is open in another editor window.\r\n"
                                       "Close it there first, or save under another name.");
        } else {
            EXPECT_EQ(readFile(c.target), "xbbb\r\n");
        }
        win::DestroyWindow(slot(holder).frame);
        win::DestroyWindow(frame);
        resetEditorRecords();
        win::testing::resetMessageBoxes();
        std::filesystem::remove(path("c.txt"));
        std::filesystem::remove(path("link.txt"));
        window = 0;
        frame = nullptr;
    }
}

// An editor of several files takes twenty; New and Open beyond them say why
// nothing opens, and the files stay as they were.
TEST_F(TextEditorJourney, NewAndOpenBeyondTwentyFilesSayWhy) {
    EditorWindowRecord* r = create(kEditorSeveralFiles, writeFile("first.txt", "one\r\n"));
    ASSERT_NE(r, nullptr);
    const std::string full = "The editor holds 20 files, as many as it can.\r\nClose one to make room.";
    Script s;
    for (int n = 2; n <= 20; ++n)
        s.chord({win::VK_CONTROL, 'N'});
    s.check([&] {
        EXPECT_EQ(r->fileCount, 20);
        EXPECT_TRUE(win::testing::messageBoxes().empty());
    });
    s.answerMessageBox(win::IDOK).chord({win::VK_CONTROL, 'N'});
    s.answerMessageBox(win::IDOK).chord({win::VK_CONTROL, 'O'});
    s.check([] { EXPECT_FALSE(commonDialog("Open")); });
    play(std::move(s));
    EXPECT_EQ(r->fileCount, 20);
    EXPECT_EQ(r->currentFile, 20);
    ASSERT_EQ(win::testing::messageBoxes().size(), 2u);
    for (const auto& box : win::testing::messageBoxes())
        EXPECT_EQ(box.text, full);
}

// The font dialog on a selection that mixes faces, sizes and bold changes
// only what the user chose there: OK alone keeps every run as it was, a
// size typed sets the size alone; on one run it sets what it shows.
TEST_F(TextEditorJourney, TheFontDialogChangesOnlyWhatTheUserChose) {
    struct Run {
        const char* face;
        win::LONG height;  // twips
        bool bold;
    };
    struct Case {
        const char* name;
        win::LONG from;    // the selection: from there to the end
        const char* size;  // typed into the dialog; empty: none
        Run a, b;
    };
    const std::vector<Case> cases = {
        {"OK alone", 0, "", {"Arial", 200, true}, {"Courier New", 400, false}},
        {"a size", 0, "30", {"Arial", 600, true}, {"Courier New", 600, false}},
        {"one run", 1, "30", {"Arial", 200, true}, {"Courier New", 600, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindowRecord* r = createWith(
            kEditorRichText, "mixed.rtf",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
            "\\f0\\fs20\\b A\\b0\\f1\\fs40 B}");
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] {
            win::SetFocus(r->editControl);
            win::CHARRANGE from{c.from, -1};
            win::SendMessageA(r->editControl, win::EM_EXSETSEL, 0, reinterpret_cast<win::LPARAM>(&from));
        });
        s.clickMenuBar(frame, "Format").clickMenuItem("Font");
        s.check([] { ASSERT_TRUE(commonDialog("Font")); });
        if (*c.size) {
            s.clickOn([] {
                return win::GetWindow(win::GetDlgItem(commonDialog("Font"), win::cmb3), win::GW_CHILD);
            });
            s.key(win::VK_END);
            for (int i = 0; i < 4; ++i)
                s.key(win::VK_BACK);
            s.text(c.size);
        }
        s.clickOn([] { return win::GetDlgItem(commonDialog("Font"), win::IDOK); });
        play(std::move(s));
        for (const auto& [at, run] : {std::pair{0, c.a}, std::pair{1, c.b}}) {
            SCOPED_TRACE(at);
            const win::CHARFORMATA cf = formatAt(*r, at);
            EXPECT_STREQ(cf.szFaceName, run.face);
            EXPECT_EQ(cf.yHeight, run.height);
            EXPECT_EQ((cf.dwEffects & win::CFE_BOLD) != 0, run.bold);
        }
        closeEditorForNextCase();
    }
}

}  // namespace
}  // namespace tk::test
