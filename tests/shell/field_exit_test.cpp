// Every way out of a number field that refuses what it holds says why, once:
// Tab, Shift+Tab and a click on another control as OK does, in the words
// the field refuses it with (its range in its own kind of number, or no
// valid number), and the focus stays in the field with the typing.

#include <memory>
#include <string>

#include "dialog_test_support.h"

namespace shell::test {
namespace {

// Each row of the table opens this dialog and finds its fields by this title.
constexpr const char* kMapTitle = "View Properties - Map";
constexpr const char* kColumns = "XYZ File Columns";

// Written as SURVEY.XYZ, so the column dialog opens on a file of two five-number records.
constexpr const char* kSurvey = "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";

// The right click away from the lines opens the map's properties dialog. The check stops the
// script before any of that dialog's fields are looked for.
void openMapDialog(Script& s) {
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    s.check([] { ASSERT_TRUE(dialogTitled(kMapTitle)); });
}

void openColumns(Script& s) {
    importXyzGravity(s, "SURVEY.XYZ");
    s.check([] { ASSERT_TRUE(dialogTitled(kColumns)); });
}

// A field of the dialog titled TITLE, or of its page PAGE when not 0.
win::HWND fieldOf(const char* title, int page, int id) {
    // A nonzero page is looked up in that page's own window, not in the dialog found by its title.
    return page ? win::GetDlgItem(tk::dialogWindowOf(page), id) : field(title, id);
}

// One row of the table: how to open the dialog, the field to type into, the control to click away
// to, the text typed, and the message expected.
struct FieldKind {
    const char* kind;
    const char* title;
    void (*open)(Script&);
    int page;
    int field;
    int other;  // another control of the same dialog (or page) to click, not greyed
    const char* typed;
    const char* told;
};

enum class WayOut { Tab, ShiftTab, ClickOther, Ok };

// These labels name each combination in failure messages. Ok breaks out of the switch to the final
// return, so every value yields a name.
const char* nameOf(WayOut w) {
    switch (w) {
        case WayOut::Tab:
            return "Tab";
        case WayOut::ShiftTab:
            return "Shift+Tab";
        case WayOut::ClickOther:
            return "a click on another control";
        case WayOut::Ok:
            break;
    }
    return "OK";
}

// For ClickOther, the other control's window is looked up only when the step plays, because the
// dialog exists only then.
void leave(Script& s, const FieldKind& f, WayOut w) {
    switch (w) {
        case WayOut::Tab:
            s.key(win::VK_TAB);
            break;
        case WayOut::ShiftTab:
            s.chord({win::VK_SHIFT, win::VK_TAB});
            break;
        case WayOut::ClickOther:
            s.clickOn([f] { return fieldOf(f.title, f.page, f.other); });
            break;
        case WayOut::Ok:
            clickField(s, f.title, win::IDOK);
            break;
    }
}

TEST_F(ProgramTest, EveryWayOutOfARefusingFieldSaysWhyOnce) {
    const FieldKind kinds[] = {
        {"an integer beyond its range", kMapTitle, openMapDialog, 0, IDC_LINEWIDTH,
         IDC_NAMESIZECM, "15", "Please enter a number from 1 to 10 for Line Width instead of \"15\""},
        {"an import dialog's column beyond its range", kColumns, openColumns, 0, IDC_DATACOLUMN,
         IDC_EASTCOLUMN, "-1",
         "Please enter a number from 0 to 2147483647 for Column for Grav instead of \"-1\""},
        {"a real beyond its range", kMapTitle, openMapDialog, 0, IDC_NAMESIZECM, IDC_LINEWIDTH,
         "25", "Please enter a number from 0 to 20.32 for Data base name size (cm) instead of \"25\""},
        {"a real that reads as no number", kMapTitle, openMapDialog, IDD_NORTHINGPAGE,
         IDC_AXISSTART, IDC_AXISSTEP, "1.2.3", "Please enter a valid number instead of \"1.2.3\""},
        {"a real beyond single precision", kMapTitle, openMapDialog, IDD_NORTHINGPAGE,
         IDC_AXISSTEP, IDC_AXISSTART, "1E39", "Please enter a valid number instead of \"1E39\""},
        {"an emptied field with a range", kMapTitle, openMapDialog, 0, IDC_LINEWIDTH,
         IDC_NAMESIZECM, "", "Please enter a number from 1 to 10 for Line Width"},
    };
    const WayOut ways[] = {WayOut::Tab, WayOut::ShiftTab, WayOut::ClickOther, WayOut::Ok};
    writeModelDatabase();
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    // The checks run inside run(), after these loops have built the script. The count shows that
    // every check actually played: 6 kinds × 4 ways gives 24.
    auto played = std::make_shared<int>(0);
    Script s;
    for (const FieldKind& f : kinds) {
        for (const WayOut w : ways) {
            const std::string name = std::string(f.kind) + ", left by " + nameOf(w);
            // The dialog is reopened for every combination, because each one ends by cancelling
            // it.
            f.open(s);
            s.clickOn([f] { return fieldOf(f.title, f.page, f.field); });
            // Selecting everything lets the typed text replace the field's contents. An empty row
            // deletes the contents instead.
            s.chord({win::VK_CONTROL, 'A'});
            if (*f.typed)
                s.text(f.typed);
            else
                s.key(win::VK_DELETE);
            // The box count is cleared as the script reaches this point, so only boxes raised by
            // the way out are counted.
            s.check([] { win::testing::resetMessageBoxes(); });
            s.answerMessageBox(win::IDOK);
            leave(s, f, w);
            s.check([f, name, played] {
                ASSERT_TRUE(dialogTitled(f.title)) << name;
                const win::HWND h = fieldOf(f.title, f.page, f.field);
                EXPECT_EQ(win::GetFocus(), h) << name;
                // The refused text must still be in the field, not reset to the field's earlier
                // value.
                EXPECT_EQ(win::robot::windowText(h), f.typed) << name;
                EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << name;
                EXPECT_EQ(lastMessage(), f.told) << name;
                ++*played;
            });
            // Cancel closes the dialog even though the field is refused, and the next check makes
            // sure it is gone.
            clickField(s, f.title, win::IDCANCEL);
            s.check([f] { EXPECT_FALSE(dialogTitled(f.title)); });
        }
    }
    chooseMenu(s, "File", "Exit");
    // The script plays only now, and the program must exit through its menu with code 0.
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(kinds) * std::size(ways)));
}

}  // namespace
}  // namespace shell::test
