// The program's context menus: each resource loads with its items in order,
// its separators and its status-bar help texts; the toolbar's Import Data
// button opens its menu; and putting a progress dialog away.

#include <vector>

#include "calc/inversion_iterations.h"
#include "survey_fixture.h"
#include "toolkit/core/menu_resources.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "util/abort_poll.h"

namespace shell::test {
namespace {

using MenusTest = ProgramTest;

// One expected context menu: the resource id to load, its items in position order, and the help
// texts to look up for some of its commands.
struct ContextMenu {
    int id;
    std::vector<int> items;                         // 0 = separator, -1 = a submenu
    std::vector<std::pair<int, const char*>> help;  // a few of its help texts
};

// The table is built once, on the first call, and every loop below reads that same copy by
// reference.
const std::vector<ContextMenu>& contextMenus() {
    static const std::vector<ContextMenu> menus = {
        {IDM_VERTEX,
         {40001, 40014, 40016, 40017, 0, 40018, 0, 40136, 40042, 0, 40064, 40066, 40065, 40125, 0,
          40140},
         {{40125, "Move vertex to coincide with nearest and lock to it"}, {40140, "Cancel"}}},
        {IDM_IMPORTPOPUP,
         {-1, -1, 40076, 0, 40140},
         {{40033, "Import Data from ASCII File"}, {40086, "Import Magnetics data from XYZ file"}}},
        {IDM_POINTSBOX, {40031, 40036, 40048, 0, 40140}, {{40048, "Delete these Data Points"}}},
        {IDM_NEWPROFILEPOPUP, {40121, 40160, 0, 40140}, {}},
        {IDM_DATAPOINT, {40053, 40137, 40114, 0, 40140}, {{40137, "Unmask this Data Point"}}},
        {IDM_IMPORTMENU, {-1, -1, 40076}, {{40076, "Import Kervo File"}}},
        {IDM_LEADER,
         {40001, 40014, 40016, 40017, 0, 40018, 40066, 40073, 0, 40136, 0, 40140},
         {{40073, "Unlock All Vertices Locked To It"}}},
        {IDM_FOLLOWER, {40018, 40074, 0, 40136, 0, 40140}, {{40074, "Unlock This Vertex"}}},
        {IDM_LABEL,
         {40143, 40142, 0, 40140, 40141, 0, 2},
         {{40140, "Add Arrow to this Label"}, {2, "Cancel the Arrow Operation"}}},
        {IDM_EDGE,
         {40084, 40085, 40088, 40089, 0, 40090, 40083, 40110, 0, 40140},
         {{40090, "Insert vertex on edge"}}},
        {IDM_MAGBODY,
         {40108, 40109, 0, 40098, 40103, 40104, 40105, 0, 40146, 40087, 40093, 40136, 40092, 0,
          2002, 0, 40140},
         {{40108, "Fix Susceptibility for this body"}, {2002, "Set pivot location for this body"}}},
        {IDM_DATAGRAPH, {40067, 40060, 0, 40140}, {{40067, "Add a label to the display"}}},
        {IDM_MODELAREA,
         {40040, 40054, 40067, 0, 40060, 40079, 0, 40140},
         {{40079, "Edit color fill bodies properties"}}},
        {IDM_BACKGROUND,
         {40094, 0, 40040, 40054, 40082, 0, 40140},
         {{40094, "Edit Background Properties"}}},
        {IDM_MAPPROFILE,
         {40107, 0, 40139, 40058, 0, 40060, 0, 40140},
         {{40139, "Select this profile for profile window"}}},
        {IDM_GRAVBODY,
         {40108, 40109, 0, 40098, 40103, 40104, 40105, 0, 40146, 40087, 40093, 40136, 40092, 0,
          2002, 0, 40140},
         {{40108, "Fix Density for this body"}}},
        {IDM_VERTICESBOX,
         {40116, 40118, 40119, 40124, 0, 40075, 40112, 40115, 0, 40140},
         {{40115, "Lock these vertices together"}}},
    };
    return menus;
}

TEST(ContextMenuResources, EveryMenuLoadsWithItsItemsAndHelpTexts) {
    // The count guards the table itself: a menu added to or dropped from it without changing this
    // number fails here, before any menu is loaded.
    ASSERT_EQ(contextMenus().size(), 17u);
    for (const ContextMenu& c : contextMenus()) {
        win::HMENU menu = tk::MenuLoadResource(c.id);
        // A menu that does not load stops the test, since every later call would act on a null
        // handle; streaming c.id names the failing resource.
        ASSERT_TRUE(menu) << c.id;
        // Comparing the counts first means a missing or extra item fails as a whole;
        // IDM_IMPORTMENU, for example, must hold exactly three items.
        ASSERT_EQ(win::GetMenuItemCount(menu), static_cast<int>(c.items.size())) << c.id;
        for (std::size_t k = 0; k < c.items.size(); ++k) {
            const int position = static_cast<int>(k);
            // A -1 in the table only asks for a submenu at that position; its id is not compared,
            // and continue skips the id check below.
            if (c.items[k] == -1) {
                EXPECT_TRUE(win::GetSubMenu(menu, position)) << c.id << " at " << k;
                continue;
            }
            // A 0 in the table is compared like any other id, so each separator must stand at
            // exactly the position listed.
            EXPECT_EQ(static_cast<int>(win::GetMenuItemID(menu, position)), c.items[k])
                << c.id << " at " << k;
        }
        // Help texts are looked up per menu resource, so one command can have different texts:
        // 40140 is "Cancel" under IDM_VERTEX but "Add Arrow to this Label" under IDM_LABEL.
        for (const auto& [command, text] : c.help) {
            EXPECT_EQ(tk::MenuHelpTextFind(tk::MenuHelpResourceLoad(c.id), command), text)
                << c.id << " " << command;
        }
        // Each menu is destroyed once its checks are done, before the next one is loaded.
        win::DestroyMenu(menu);
    }
    // The submenus of the import menus carry their own identifiers.
    for (int id : {IDM_IMPORTPOPUP, IDM_IMPORTMENU}) {
        win::HMENU menu = tk::MenuLoadResource(id);
        win::HMENU holder = nullptr;
        // The two -1 entries of both import menus are these submenus, so the ASCII and XYZ
        // commands are found at positions 0 and 1.
        EXPECT_EQ(tk::MenuItemFind(menu, CMD_ASCIIDATA, holder), 0) << id;
        EXPECT_EQ(tk::MenuItemFind(menu, CMD_XYZDATA, holder), 1) << id;
        // Only presence is checked for 40069, not its position.
        EXPECT_GE(tk::MenuItemFind(menu, 40069, holder), 0) << id;
        win::DestroyMenu(menu);
    }
}

// The texts of the items of MENU and its submenus that a key cannot choose
// (no access letter), with their paths.
void itemsWithoutLetter(win::HMENU menu, const std::string& path, std::vector<std::string>& out) {
    // Items are read by position, so the count and the index stay in step with GetSubMenu below.
    for (int k = 0; k < win::GetMenuItemCount(menu); ++k) {
        char text[128] = {};
        win::GetMenuStringA(menu, static_cast<win::UINT>(k), text, sizeof text, win::MF_BYPOSITION);
        const std::string item = text;
        // Only an empty text is taken as a separator and skipped; it is neither reported nor
        // descended into.
        if (item.empty()) continue;  // a separator
        const auto amp = item.find('&');
        // An '&' as the last character gives no letter, so "Exit&" is reported just as "Exit"
        // would be.
        if (amp == std::string::npos || amp + 1 >= item.size()) out.push_back(path + item);
        // The recursion extends the path, so a missing item is reported as, for example, "File >
        // Import > Name".
        if (win::HMENU sub = win::GetSubMenu(menu, k))
            itemsWithoutLetter(sub, path + item + " > ", out);
    }
}

// Every item of both windows' menu bars can be reached from the keyboard:
// F10, then the access letters.
TEST_F(MenusTest, EveryMenuItemOfTheWindowsHasAnAccessLetter) {
    writeSurvey("SITE");
    Script s;
    s.check([] {
        for (win::HWND frame : {mainWindow(), profileFrame()}) {
            std::vector<std::string> missing;
            itemsWithoutLetter(win::GetMenu(frame), "", missing);
            // Comparing with an empty vector prints every missing path when the check fails, and
            // the window's title shows which frame it came from.
            EXPECT_EQ(missing, std::vector<std::string>{}) << win::robot::windowText(frame);
        }
    });
    // The profile window's regional import by its letters.
    s.clickAt([] {
        // A click 3 pixels inside the bottom-left corner of the profile client makes that window
        // active, so F10 opens its menu bar rather than the main window's.
        const win::RECT r = win::robot::screenRect(profileClient());
        return win::POINT{r.left + 3, r.bottom - 3};
    });
    s.key(win::VK_F10).key('F').key('I').key('R');
    s.check([] { EXPECT_TRUE(dialogTitled("ASCII Data File")); });
    // Escape must close the file dialog; otherwise File > Exit would go to the wrong window.
    s.key(win::VK_ESCAPE);
    s.check([] { EXPECT_FALSE(dialogTitled("ASCII Data File")); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The desktop's close of the main window while its menu is open (F10, then
// the window manager's close): the menu goes and the program asks as any
// close does.
TEST_F(MenusTest, TheDesktopsCloseInMenuModeEndsItAndAsks) {
    writeSurvey("SITE");
    Script s;
    // Changing FIELD makes the profile differ from the file, so the close below has something to
    // ask about.
    s.check([] { workingProfile().FIELD += 1.0f; });
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    // F10 alone only selects the menu bar; Down opens the first popup, giving exactly one open
    // menu.
    s.key(win::VK_F10).key(win::VK_DOWN);
    s.check([] {
        ASSERT_EQ(win::robot::openPopupMenus().size(), 1u);
        // As the X11 presenter passes the window manager's request on.
        win::PostMessageA(mainWindow(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    });
    s.check([] {
        EXPECT_TRUE(win::robot::openPopupMenus().empty());
        // Both checks together show that the close was neither dropped by the menu nor carried out
        // without asking.
        ASSERT_TRUE(dialogTitled("Save Changes Dialog"));
    });
    // Choosing No discards the change, and the program then exits with 0.
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(MenusTest, TheToolbarsImportButtonOpensTheImportMenu) {
    writeSurvey("SITE");
    Script s;
    s.clickAt(toolbarButton(mainWindow, CMD_IMPORTDATA));
    s.check([] {
        // The import menu, with its two submenus and the Kervo file.
        ASSERT_EQ(win::robot::openPopupMenus().size(), 1u);
        win::RECT r{};
        // Only the presence of each item is checked; the rectangle is not used.
        EXPECT_TRUE(win::robot::openMenuItemRect("ASCII Data File", r));
        EXPECT_TRUE(win::robot::openMenuItemRect("KERVO File (*.ZAF)", r));
    });
    // Cancel is an item of the import menu itself; choosing it must leave no popup open.
    s.clickMenuItem("Cancel");
    s.check([] { EXPECT_TRUE(win::robot::openPopupMenus().empty()); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(MenusTest, BatchCleanupPutsTheProgressDialogAwayWhereItWas) {
    writeSurvey("SITE");
    Script s;
    s.check([] {
        tk::DlgLoad(IDD_INVERSION);
        tk::DlgSelect(IDD_INVERSION);
        // The dialog is shown at 120,140 so that the saved place can be compared with those exact
        // numbers after cleanup.
        tk::DlgShow(120, 140, 0, 3);
        // The latch is set by hand, so that its false value afterwards can only come from
        // BATCHCLEANUP.
        util::abortPollState().latch = true;
        BATCHCLEANUP(0, 0, IDD_INVERSION);
        EXPECT_FALSE(util::abortPollState().latch);
        EXPECT_FALSE(win::IsWindowVisible(dialogTitled("Inversion Progress....")));
        EXPECT_EQ(calc::inversionDialogPlace().x, 120);
        EXPECT_EQ(calc::inversionDialogPlace().y, 140);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
