// The keys of the text editor's menu items act on the text as it stands when
// they are pressed, whatever the menu showed when it was last opened: Goto
// Bookmark after a bookmark was set (where text around it was deleted since),
// Find Next after a find, Print
// Selection once text is selected (and not without a selection).

#include "editor_journey_support.h"
#include "platform/common_dialogs/common_dialogs_api.h"
#include "platform/message_box.h"
#include "toolkit/editors/editor_commands.h"

namespace tk::test {
namespace {

using win::robot::Script;

constexpr int kF2 = win::VK_F1 + 1, kF3 = win::VK_F1 + 2;

class TextEditorItemKeys : public EditorJourney {};

TEST_F(TextEditorItemKeys, AnItemsKeyFollowsTheTextAsItIsNow) {
    struct Case {
        const char* name;
        // What the user does before the key; the key; where the selection
        // then starts, and whether a page was printed.
        std::function<void(Script&)> before;
        std::vector<int> keys;
        win::LONG selectionStart;
        bool printed;
    };
    const auto at = [](Script& s, win::LONG from, win::LONG to) {
        s.check([from, to] {
            win::CHARRANGE c{from, to};
            win::SendMessageA(win::GetFocus(), win::EM_EXSETSEL, 0,
                              reinterpret_cast<win::LPARAM>(&c));
        });
    };
    const std::vector<Case> cases = {
        {"bookmark", [&](Script& s) { at(s, 7, 7); s.chord({win::VK_SHIFT, kF2}); at(s, 0, 0); },
         {kF2}, 7, false},
        // The same through the menu, as it always went.
        {"bookmark by the menu",
         [&](Script& s) {
             at(s, 7, 7);
             s.chord({win::VK_SHIFT, kF2});
             at(s, 0, 0);
             s.clickMenuBar(win::GetActiveWindow(), "Search").clickMenuItem("Goto Bookmark");
         },
         {}, 7, false},
        // A bookmark inside text taken away goes to where it was taken;
        // one after it moves with the text.
        {"bookmark inside deleted text",
         [&](Script& s) {
             at(s, 7, 7);
             s.chord({win::VK_SHIFT, kF2});
             at(s, 5, 10);
             s.key(win::VK_DELETE);
             at(s, 0, 0);
         },
         {kF2}, 5, false},
        {"bookmark after deleted text",
         [&](Script& s) {
             at(s, 12, 12);
             s.chord({win::VK_SHIFT, kF2});
             at(s, 5, 10);
             s.key(win::VK_DELETE);
             at(s, 0, 0);
         },
         {kF2}, 7, false},
        {"find next",
         [](Script& s) {
             s.clickMenuBar(win::GetActiveWindow(), "Search").clickMenuItem("Find");
             s.text("cat").key(win::VK_RETURN);
             s.clickOn([] {
                 return win::GetDlgItem(win::robot::findTopLevelByTitle("Find"), win::IDCANCEL);
             });
         },
         {kF3}, 10, false},
        {"print selection",
         [&](Script& s) {
             s.clickMenuBar(win::GetActiveWindow(), "File").key(win::VK_ESCAPE).key(win::VK_ESCAPE);
             at(s, 2, 5);
             s.check([] { ASSERT_FALSE(win::robot::findTopLevelByTitle("Page Setup")); });
         },
         {win::VK_CONTROL, win::VK_SHIFT, 'P'}, 2, true},
        // Without a selection, as the greyed item says, nothing is printed.
        {"no selection", [&](Script& s) { at(s, 4, 4); }, {win::VK_CONTROL, win::VK_SHIFT, 'P'}, 4,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        EditorWindowRecord* r =
            textEditor(0, status, 2, writeFile("cats.txt", "A cat\r\nOne cat and a dog\r\n"));
        ASSERT_NE(r, nullptr);
        Script s;
        s.check([r] { win::SetFocus(r->editControl); });
        c.before(s);
        s.check([r] { win::SetFocus(r->editControl); });
        for (int k : c.keys)
            s.keyDown(k);
        for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k)
            s.keyUp(*k);
        // The page set-up opens for a print only; Escape closes one opened otherwise.
        s.check([&] {
            EXPECT_EQ(win::robot::findTopLevelByTitle("Page Setup") != nullptr, c.printed);
        });
        s.key(c.printed ? win::VK_RETURN : win::VK_ESCAPE);
        const std::size_t prints = printedFiles();
        play(std::move(s));
        EXPECT_EQ(selection(*r).cpMin, c.selectionStart);
        EXPECT_EQ(printedFiles(), prints + (c.printed ? 1 : 0));
        if (c.printed) {
            EXPECT_NE(printedText().find("cat"), std::string::npos) << printedText();
        }
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        closeEditorForNextCase();
    }
}

}  // namespace
}  // namespace tk::test
