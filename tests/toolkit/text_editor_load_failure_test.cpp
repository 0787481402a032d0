// A user's journeys through the text editor when a file cannot be read
// whole, and the save questions when an editor of several files closes:
// what the editor shows and the name it saves under stay those of a file it
// holds whole, and every modified file is asked about once.

#include "editor_journey_support.h"
#include "platform/kernel/files.h"
#include "platform/message_box.h"
#include "toolkit/editors/editor_files.h"
#include "toolkit/editors/editor_operations.h"
#include "toolkit/editors/editor_text.h"

namespace tk::test {
namespace {

using win::robot::Script;

class TextEditorLoadJourney : public EditorJourney {
  protected:
    void TearDown() override {
        editorFileReader() = {};
        EditorJourney::TearDown();
    }
    // The first read hands out half of what was asked, later reads fail.
    static void readsFailAfterTheFirstBlock() {
        static int calls;
        calls = 0;
        editorFileReader() = [](win::HANDLE file, void* buffer, win::DWORD count,
                                win::DWORD* done) -> win::BOOL {
            *done = 0;
            if (calls++ > 0) return win::FALSE;
            return win::ReadFile(file, buffer, count / 2, done, nullptr);
        };
    }
    static void chooseFile(Script& s, const char* title, const std::string& name) {
        s.check([title] { ASSERT_TRUE(win::robot::findTopLevelByTitle(title)) << title; });
        s.chord({win::VK_CONTROL, 'A'}).text(name).key(win::VK_RETURN);
    }
    // The texts of the boxes shown since the first `skip` ones.
    static std::vector<std::string> boxTexts(std::size_t skip) {
        std::vector<std::string> out;
        for (const auto& box : win::testing::messageBoxes())
            if (skip > 0)
                --skip;
            else
                out.push_back(box.text);
        return out;
    }
};

// Open a rich-text file whose reading breaks off: the editor keeps the text
// and name it had, unmodified, and Save leaves both files as they were.
TEST_F(TextEditorLoadJourney, AFileThatBreaksOffLeavesTheEditorsTextAndName) {
    const std::string first = writeFile("first.rtf", "{\\rtf1\\ansi first text}");
    const std::string brokenBytes = "{\\rtf1\\ansi " + std::string(6000, 'x') + " tail}";
    const std::string broken = writeFile("broken.rtf", brokenBytes);
    int status = 0;
    EditorWindowRecord* r = textEditor(kEditorRichText, status, 2, first);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(editorControlText(*r), "first text");
    Script s;
    s.check([] { readsFailAfterTheFirstBlock(); });
    s.chord({win::VK_CONTROL, 'O'});
    s.answerMessageBox(win::IDOK);
    chooseFile(s, "Open", broken);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->caption, "Read Error");
        EXPECT_EQ(win::testing::lastMessageBox()->text, "The file could not be read whole");
        EXPECT_EQ(editorControlText(*r), "first text");
        EXPECT_FALSE(editorIsModified(*r));
        EXPECT_EQ(r->fileName, first);
    });
    s.check([] { editorFileReader() = {}; });
    s.chord({win::VK_CONTROL, 'S'});
    play(std::move(s));
    const std::string saved = readFile("first.rtf");
    EXPECT_NE(saved.find("first text"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("xxx"), std::string::npos);
    EXPECT_EQ(readFile("broken.rtf"), brokenBytes);
}

// A file longer than the editor can hold is refused whole, never shown cut
// as if it had loaded: the editor keeps its text and name.
TEST_F(TextEditorLoadJourney, AFileOverTheEditorsLimitIsRefused) {
    const std::string kept = writeFile("kept.txt", "kept");
    const std::string big = writeFile("big.txt", std::string(150, 'b') + "\r\n");
    const std::string fits = writeFile("fits.txt", std::string(99, 'f') + "\r\n");
    int status = 0;
    EditorWindowRecord* r = textEditor(0, status, 2, kept);
    ASSERT_NE(r, nullptr);
    win::SendMessageA(r->editControl, win::EM_EXLIMITTEXT, 0, 100);
    Script s;
    s.chord({win::VK_CONTROL, 'O'});
    s.answerMessageBox(win::IDOK);
    chooseFile(s, "Open", big);
    s.check([&] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->caption, "Read Error");
        EXPECT_EQ(win::testing::lastMessageBox()->text, "The file is too long for the editor");
        EXPECT_EQ(editorControlText(*r), "kept");
        EXPECT_EQ(r->fileName, kept);
        EXPECT_FALSE(editorIsModified(*r));
    });
    // A file of the editor's length, line breaks counted as it counts them.
    s.chord({win::VK_CONTROL, 'O'});
    chooseFile(s, "Open", fits);
    play(std::move(s));
    EXPECT_EQ(editorControlText(*r), std::string(99, 'f') + "\r\n");
    EXPECT_EQ(r->fileName, fits);
}

// A plain file keeps its own line breaks through Save, the lines the user
// adds included; a new file gets CR LF.
TEST_F(TextEditorLoadJourney, SavingAPlainFileKeepsItsLineBreaks) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"unix.txt", "one\ntwo\n", "x\none\ntwo\n"},
        {"mac.txt", "one\rtwo", "x\rone\rtwo"},
        {"dos.txt", "one\r\ntwo", "x\r\none\r\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        EditorWindowRecord* r =
            textEditor(kEditorSeveralFiles, status, 2, writeFile(c.name, c.bytes));
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        s.text("x").key(win::VK_RETURN).chord({win::VK_CONTROL, 'S'});
        play(std::move(s));
        EXPECT_EQ(readFile(c.name), c.saved);
    }
    // A new file of the same editor, typed and saved, has CR LF breaks.
    Script s;
    s.chord({win::VK_CONTROL, 'N'});
    s.text("a").key(win::VK_RETURN).text("b").chord({win::VK_CONTROL, 'S'});
    chooseFile(s, "Save As", path("new.txt"));
    play(std::move(s));
    EXPECT_EQ(readFile("new.txt"), "a\r\nb");
}

// A file that cannot be read when the editor is made leaves it untitled:
// the typed text is saved under a name the user chooses, never over it.
TEST_F(TextEditorLoadJourney, AFileUnreadableAtCreationLeavesTheEditorUntitled) {
    for (const int options : {0, kEditorSeveralFiles}) {
        SCOPED_TRACE(options);
        const std::string kept = writeFile("kept.txt", "precious lines of notes");
        readsFailAfterTheFirstBlock();
        win::testing::queueMessageBoxAnswer(win::IDOK);
        int status = 0;
        EditorWindowRecord* r = textEditor(options, status, 2, kept);
        ASSERT_NE(r, nullptr);
        editorFileReader() = {};
        EXPECT_EQ(win::testing::lastMessageBox()->caption, "Read Error");
        EXPECT_EQ(r->fileName, "");
        Script s;
        s.check([&] { win::SetFocus(r->editControl); });
        s.text("new").chord({win::VK_CONTROL, 'S'});
        chooseFile(s, "Save As", path("other.txt"));
        play(std::move(s));
        EXPECT_EQ(readFile("kept.txt"), "precious lines of notes");
        EXPECT_EQ(readFile("other.txt"), "new");
        EXPECT_EQ(r->fileName, path("other.txt"));
        closeEditorForNextCase();
    }
}

// Three modified files, c current: closing asks about c, a and b once each;
// the user's No for c holds.
TEST_F(TextEditorLoadJourney, ClosingSeveralFilesAsksAboutEachOnce) {
    int status = 0;
    EditorWindowRecord* r = nullptr;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        r = textEditor(kEditorSeveralFiles, status, 2, writeFile(name, name));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->fileCount, 3);
    Script s;
    for (int file : {1, 2, 3}) {
        s.check([&, file] {
            OutputWindowSelect(window);
            int st = 0;
            EditorSwitchFile(file, st);
            ASSERT_EQ(st, 0);
            win::SetFocus(r->editControl);
        });
        s.text("+");
    }
    for (int n = 0; n < 3; ++n)
        s.answerMessageBox(win::IDNO);
    std::size_t before = 0;
    s.check([&] {
        before = win::testing::messageBoxes().size();
        win::SendMessageA(frame, win::WM_CLOSE, 0, 0);
    });
    play(std::move(s));
    const std::string ask = "Do you want to save changes to ";
    EXPECT_EQ(boxTexts(before),
              (std::vector<std::string>{ask + path("c.txt") + "?", ask + path("a.txt") + "?",
                                        ask + path("b.txt") + "?"}));
    EXPECT_EQ(readFile("c.txt"), "c.txt");
}

}  // namespace
}  // namespace tk::test
