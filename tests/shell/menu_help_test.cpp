// The status bar's help for a highlighted menu item says what that item
// does, where it does it: in the menu bars and in the pop-up menus of the
// model section and of the map.

#include "editing_test_support.h"

namespace shell::test {
namespace {

// The open menu's item LABEL, for the pointer to rest on.
win::robot::Target menuItem(const std::string& label) {
    return [label] {
        win::RECT r{};
        if (!win::robot::openMenuItemRect(label, r)) throw std::runtime_error("no item " + label);
        return win::robot::centreOf(r);
    };
}

// The help text the status bar of FRAME shows while a menu is open.
std::string helpShown(win::HWND frame) {
    win::HWND bar = win::robot::findDescendantByClass(frame, "msctls_statusbar32");
    char text[256] = {};
    win::SendMessageA(bar, win::SB_GETTEXTA, 255, reinterpret_cast<win::LPARAM>(text));
    return text;
}

// A menu as the user opens it, and the help each of its items shows.
struct HelpCase {
    const char* where;
    std::function<void(Script&)> open;
    std::function<win::HWND()> frame;  // the window whose status bar tells
    std::vector<std::pair<const char*, const char*>> items;
};

std::function<void(Script&)> profileMenu(const std::string& title) {
    return [title](Script& s) { clickMenuTitle(s, profileFrame, title); };
}

std::function<void(Script&)> popupAt(win::robot::Target where) {
    return [where](Script& s) { s.moveTo(where).clickAt(where, win::robot::Button::Right); };
}

TEST_F(EditingTest, AHighlightedItemsHelpSaysWhatTheItemDoes) {
    writeTwoProfiles();
    const std::vector<HelpCase> cases{
        // Paste Model pastes into the profile shown, not into every one.
        {"profile Edit",
         profileMenu("Edit"),
         profileFrame,
         {{"Paste Model", "Paste model from model clipboard to this profile"}}},
        // The profile window's Exit closes that window; the program goes on.
        {"profile File", profileMenu("File"), profileFrame, {{"Exit", "Close the profile window"}}},
        // The switch lets the pivot travel with a body that is rotated.
        {"profile Calculate",
         profileMenu("Calculate"),
         profileFrame,
         {{"Pivot moves while Rotating", "Allow pivot point to move while rotating body"},
          {"AutoCalculate While Moving", "Toggle Auto Calculate While Moving"}}},
        // No mnemonic mark in a text the status bar shows as it is.
        {"profile View",
         profileMenu("View"),
         profileFrame,
         {{"Unzoom Model", "Unzoom model axes"}}},
        // Edit Body on a vertex edits the body; Split Body splits it.
        {"a vertex",
         popupAt(atModel(1000, -800)),
         profileFrame,
         {{"Edit Body", "Edit this Body"}, {"Split Body", "Split body starting with this vertex"}}},
        // An edge's and the background's items act on them, not on a vertex
        // or a body.
        {"an edge",
         popupAt(atModel(1000, -500)),
         profileFrame,
         {{"Fix X Movement", "Fix X movement for the vertices of this edge"}}},
        {"the background",
         popupAt(atModel(2000, -500)),
         profileFrame,
         {{"Label Background", "Label the background"}}},
        // The map's Properties are the map's.
        {"a line on the map",
         [](Script& s) {
             // The first click on the main window only brings it to the front.
             s.clickAt(atMap(500100, 6000700));
             popupAt(atMap(502000, 5998500))(s);
         },
         mainWindow,
         {{"Properties", "Edit Map display properties"}}},
    };
    auto shown = std::make_shared<int>(0);
    int expected = 0;
    Script s;
    clickAside(s);
    for (const HelpCase& c : cases) {
        c.open(s);
        for (const auto& [item, help] : c.items) {
            s.moveTo(menuItem(item));
            s.check([c, item, help, shown] {
                EXPECT_EQ(helpShown(c.frame()), help) << c.where << " > " << item;
                ++*shown;
            });
            ++expected;
        }
        s.key(win::VK_ESCAPE).key(win::VK_ESCAPE);
    }
    s.check([shown, expected] { EXPECT_EQ(*shown, expected); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
