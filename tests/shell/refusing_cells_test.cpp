// A grid acts on what the user points at: a cell refusing its typing says
// why once at every door of its grid, a press on the grid beside a field
// refusing its typing is spent on the refusal, and a drag lights the cells
// it crosses.

#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "toolkit/dialogs/grid_cells.h"

namespace shell::test {
namespace {

constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
constexpr const char* kBody = "Edit Body";

win::HWND editorOf(const char* title, int grid) {
    tk::GridRecord* g = gridOf(title, grid);
    return g && g->editor ? g->editor->window() : nullptr;
}

void openDataEditor(Script& s) {
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] { ASSERT_TRUE(dialogTitled(kData)); });
}

// Body 1 in the body editor, which stays open beside the windows.
void openBodyEditor(Script& s) {
    chooseProfileMenu(s, "Edit", "Body");
    typeInto(s, "Get Integer", IDC_INTEGERVALUE, "1");
    clickField(s, "Get Integer", win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled(kBody)); });
}

struct Door {
    const char* name;
    std::function<void(Script&, const char* title, int grid)> take;
};

win::robot::Target cellOf(const char* title, int grid, int column, int row) {
    return [=] { return gridCell(dialogTitled(title), grid, column, row); };
}

// The doors of a grid a press or a key may take.
const std::vector<Door>& gridDoors() {
    static const std::vector<Door> doors = {
        {"Tab", [](Script& s, const char*, int) { s.key(win::VK_TAB); }},
        {"Shift+Tab", [](Script& s, const char*, int) { s.chord({win::VK_SHIFT, win::VK_TAB}); }},
        {"the arrow down", [](Script& s, const char*, int) { s.key(win::VK_DOWN); }},
        {"Page Down", [](Script& s, const char*, int) { s.key(win::VK_NEXT); }},
        {"Ctrl+End", [](Script& s, const char*, int) { s.chord({win::VK_CONTROL, win::VK_END}); }},
        {"a click on another cell",
         [](Script& s, const char* t, int g) { s.clickAt(cellOf(t, g, 3, 4)); }},
        {"a Shift+click on another cell",
         [](Script& s, const char* t, int g) {
             s.keyDown(win::VK_SHIFT).clickAt(cellOf(t, g, 3, 4)).keyUp(win::VK_SHIFT);
         }},
        {"a right click on another cell",
         [](Script& s, const char* t, int g) {
             s.clickAt(cellOf(t, g, 2, 4), win::robot::Button::Right);
         }},
        {"a drag over cells",
         [](Script& s, const char* t, int g) { s.dragAt(cellOf(t, g, 2, 3), cellOf(t, g, 3, 4)); }},
        {"a click on a column header",
         [](Script& s, const char* t, int g) {
             s.clickAt([=] { return gridHeader(dialogTitled(t), g, 3); });
         }},
        {"the wheel",
         [](Script& s, const char* t, int g) { s.wheelAt(cellOf(t, g, 2, 3), -120); }},
    };
    return doors;
}

// Every door of the data editor's grid, with the East of row 2 holding
// typing that is no number: one box says why in the words OK says it with,
// the cell keeps the focus and the typing, and nothing in the grid moved,
// was lit or opened.
TEST_F(ProgramTest, ACellRefusingItsTypingSaysWhyOnceAtEveryDoorOfItsGrid) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Door& d : gridDoors()) {
        const std::string name = std::string("left by ") + d.name;
        openDataEditor(s);
        s.clickAt(cellOf(kData, IDC_DATAGRID, 2, 2));
        s.chord({win::VK_CONTROL, 'A'}).text("-");
        auto before = std::make_shared<GridState>();
        s.check([before] {
            win::testing::resetMessageBoxes();
            *before = stateOf(kData, IDC_DATAGRID);
        });
        s.answerMessageBox(win::IDOK);
        d.take(s, kData, IDC_DATAGRID);
        s.check([name, before, played] {
            EXPECT_TRUE(win::robot::openPopupMenus().empty()) << name;
            ASSERT_TRUE(dialogTitled(kData)) << name;
            EXPECT_EQ(stateOf(kData, IDC_DATAGRID), *before) << name;
            const win::HWND e = editorOf(kData, IDC_DATAGRID);
            EXPECT_EQ(win::GetFocus(), e) << name;
            EXPECT_EQ(win::robot::windowText(e), "-") << name;
            EXPECT_EQ(boxTexts(), std::vector<std::string>{
                                      "Please enter a valid number instead of \"-\""})
                << name;
            ++*played;
        });
        clickField(s, kData, win::IDCANCEL);
        s.check([] { EXPECT_FALSE(dialogTitled(kData)); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(gridDoors().size()));
}

// A press on the body editor's vertex grid while Extent Out refuses "-":
// the field says why once and keeps the focus and its typing; the grid
// chooses, lights and opens nothing.
TEST_F(ProgramTest, APressOnAGridBesideARefusingFieldIsSpentOnTheRefusal) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    int doors = 0;
    Script s;
    for (const Door& d : gridDoors()) {
        const std::string name(d.name);
        // The keys stay with the field: only the grid's presses are doors here.
        if (name.find("click") == std::string::npos && name.find("drag") == std::string::npos &&
            name.find("header") == std::string::npos)
            continue;
        ++doors;
        openBodyEditor(s);
        typeInto(s, kBody, IDC_EXTENTOUT, "-");
        auto before = std::make_shared<GridState>();
        s.check([before] {
            win::testing::resetMessageBoxes();
            *before = stateOf(kBody, IDC_BODYGRID);
        });
        s.answerMessageBox(win::IDOK);
        d.take(s, kBody, IDC_BODYGRID);
        s.check([name, before, played] {
            EXPECT_TRUE(win::robot::openPopupMenus().empty()) << name;
            ASSERT_TRUE(dialogTitled(kBody)) << name;
            EXPECT_EQ(stateOf(kBody, IDC_BODYGRID), *before) << name;
            const win::HWND f = field(kBody, IDC_EXTENTOUT);
            EXPECT_EQ(win::GetFocus(), f) << name;
            EXPECT_EQ(win::robot::windowText(f), "-") << name;
            EXPECT_EQ(boxTexts(), std::vector<std::string>{
                                      "Please enter a valid number instead of \"-\""})
                << name;
            ++*played;
        });
        clickField(s, kBody, win::IDCANCEL);
        s.check([] { EXPECT_FALSE(dialogTitled(kBody)); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, doors);
}

// A drag over the cells of a grid lights the block it crosses, as a click
// and a Shift+click on the same cells do.
TEST_F(ProgramTest, ADragOverCellsLightsTheBlockItCrosses) {
    writeModelDatabase();
    auto played = std::make_shared<bool>(false);
    Script s;
    openDataEditor(s);
    s.dragAt(cellOf(kData, IDC_DATAGRID, 2, 2), cellOf(kData, IDC_DATAGRID, 4, 4));
    s.check([played] {
        const GridState g = stateOf(kData, IDC_DATAGRID);
        EXPECT_EQ(g.column, 1);
        EXPECT_EQ(g.row, 1);
        const int lit[4] = {1, 3, 1, 3};
        EXPECT_TRUE(std::equal(lit, lit + 4, g.selection))
            << g.selection[0] << " " << g.selection[1] << " " << g.selection[2] << " "
            << g.selection[3];
        *played = true;
    });
    clickField(s, kData, win::IDCANCEL);
    s.check([] { EXPECT_FALSE(dialogTitled(kData)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
