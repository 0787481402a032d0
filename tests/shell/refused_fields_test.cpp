// A number field that refuses what it holds tells its range in its own kind
// of number; and a spin arrow held down never steps outside the field's
// range.

#include <cstdlib>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "toolkit/dialogs/field_record.h"

namespace shell::test {
namespace {

constexpr const char* kMapTitle = "View Properties - Map";
constexpr const char* kColumns = "XYZ File Columns";

constexpr const char* kSurvey = "5000 100 20 0 1.5\n5050 100 21 50 1.7\n";

void openMapDialog(Script& s) {
    s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
    s.check([] { ASSERT_TRUE(dialogTitled(kMapTitle)); });
}

// OK with a number beyond the field's range says why, once, with the range
// in the field's kind of number (the columns' whole numbers, not
// 2.1474836E+09); the field keeps the focus and the typing, the dialog stays.
TEST_F(ProgramTest, ARefusingFieldTellsItsRangeInItsOwnKindOfNumber) {
    struct Case {
        const char* title;
        std::function<void(Script&)> open;
        int field;
        const char* typed;
        const char* told;
    };
    const Case cases[] = {
        {kMapTitle, openMapDialog, IDC_LINEWIDTH, "15",
         "Please enter a number from 1 to 10 for Line Width instead of \"15\""},
        {kMapTitle, openMapDialog, IDC_LINEWIDTH, "",
         "Please enter a number from 1 to 10 for Line Width"},
        {kColumns, [](Script& s) { importXyzGravity(s, "SURVEY.XYZ"); }, IDC_DATACOLUMN, "-1",
         "Please enter a number from 0 to 2147483647 for Column for Grav instead of \"-1\""},
        {kColumns, [](Script& s) { importXyzGravity(s, "SURVEY.XYZ"); }, IDC_STOPROW, "0",
         // Its check box is no label.
         "Please enter a number from 1 to 2147483647 instead of \"0\""},
    };
    writeModelDatabase();
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        {
            const std::string name = std::string(c.typed) + " OK";
            c.open(s);
            typeInto(s, c.title, c.field, c.typed);
            if (!*c.typed) s.key(win::VK_DELETE);
            s.check([] { win::testing::resetMessageBoxes(); });
            s.answerMessageBox(win::IDOK);
            clickField(s, c.title, win::IDOK);
            s.check([c, name, played] {
                ASSERT_TRUE(dialogTitled(c.title)) << name;
                EXPECT_EQ(win::GetFocus(), field(c.title, c.field)) << name;
                EXPECT_EQ(win::robot::windowText(field(c.title, c.field)), c.typed) << name;
                EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << name;
                EXPECT_EQ(lastMessage(), c.told) << name;
                ++*played;
            });
            clickField(s, c.title, win::IDCANCEL);
            s.check([c] { EXPECT_FALSE(dialogTitled(c.title)); });
        }
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

// A point on the lower arrow of a spin field's up-down control.
win::robot::Target lowerArrowOf(const char* title, int id) {
    return [title, id] {
        tk::FieldRecord* r = tk::fieldRecordOf(field(title, id));
        if (!r || !r->buddy) throw std::runtime_error("no arrows beside the field");
        const win::RECT rc = win::robot::screenRect(r->buddy);
        return win::POINT{(rc.left + rc.right) / 2, rc.bottom - (rc.bottom - rc.top) / 4};
    };
}

// The lower arrow held down past two seconds steps by 5 onto the steps of
// 5 from 0, but never below the field's 1: from 24 of the row field step
// by step, from 9 of the map's line width with the first repeat only after
// two seconds (8 - 5 = 3, whose step of 5 below is 0).
TEST_F(ProgramTest, AHeldSpinArrowNeverStepsBelowTheFieldsRange) {
    struct Case {
        const char* title;
        std::function<void(Script&)> open;
        int field;
        const char* typed;
        int waits, waitMs;
        double highest;
    };
    const Case cases[] = {
        {kColumns, [](Script& s) { importXyzGravity(s, "SURVEY.XYZ"); }, IDC_STOPROW, "24", 40, 100,
         2147483647.0},
        {kMapTitle, openMapDialog, IDC_LINEWIDTH, "9", 1, 2500, 10.0},
    };
    writeModelDatabase();
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        c.open(s);
        typeInto(s, c.title, c.field, c.typed);
        s.pressAt(lowerArrowOf(c.title, c.field));
        for (int k = 0; k < c.waits; ++k) {
            s.wait(static_cast<unsigned>(c.waitMs));
            s.check([c, k] {
                const std::string shown = win::robot::windowText(field(c.title, c.field));
                const double number = std::atof(shown.c_str());
                EXPECT_GE(number, 1.0) << c.typed << " after " << k << ": " << shown;
                EXPECT_LE(number, c.highest) << c.typed << " after " << k << ": " << shown;
            });
        }
        s.releaseAt(lowerArrowOf(c.title, c.field));
        // How many steps the hold took depends on the repeats the clock
        // gave it; where it stopped is within the range and below the typing.
        s.check([c, played] {
            const double last = std::atof(win::robot::windowText(field(c.title, c.field)).c_str());
            EXPECT_GE(last, 1.0) << c.typed;
            EXPECT_LT(last, std::atof(c.typed)) << c.typed;
            ++*played;
        });
        clickField(s, c.title, win::IDCANCEL);
        s.check([c] { EXPECT_FALSE(dialogTitled(c.title)); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

// Every way out of a number field that refuses what it holds says why, once:
// Tab, Shift+Tab and a click on another control as OK does, in the words
// the field refuses it with (its range in its own kind of number, or no
// valid number), and the focus stays in the field with the typing.

void openColumns(Script& s) {
    importXyzGravity(s, "SURVEY.XYZ");
    s.check([] { ASSERT_TRUE(dialogTitled(kColumns)); });
}

constexpr const char* kBodyTitle = "Edit Body";

// Body 1 in the body editor, which stays open beside the windows.
void openBodyEditor(Script& s) {
    chooseProfileMenu(s, "Edit", "Body");
    typeInto(s, "Get Integer", IDC_INTEGERVALUE, "1");
    clickField(s, "Get Integer", win::IDOK);
    s.check([] { ASSERT_TRUE(dialogTitled(kBodyTitle)); });
}

// A field of the dialog titled TITLE, or of its page PAGE when not 0.
win::HWND fieldOf(const char* title, int page, int id) {
    return page ? win::GetDlgItem(tk::dialogWindowOf(page), id) : field(title, id);
}

struct FieldKind {
    const char* kind;
    const char* title;
    void (*open)(Script&);
    int page;
    int field;
    int other;  // another control of the same dialog (or page) to click, not greyed
    int mark;   // a check box or radio button there, or 0
    int grid;   // a grid there, or 0
    int arrows; // another field there with spin arrows, or 0
    int tabs;   // the dialog's tabs, or 0
    const char* typed;
    const char* told;
};

enum class WayOut { Tab, ShiftTab, ClickOther, ClickMark, ClickCell, ClickArrow, ClickTab, Ok };

const char* nameOf(WayOut w) {
    switch (w) {
        case WayOut::Tab:
            return "Tab";
        case WayOut::ShiftTab:
            return "Shift+Tab";
        case WayOut::ClickOther:
            return "a click on another control";
        case WayOut::ClickMark:
            return "a click on a check box or radio button";
        case WayOut::ClickCell:
            return "a click on a grid's cell";
        case WayOut::ClickArrow:
            return "a click on another field's spin arrow";
        case WayOut::ClickTab:
            return "a click on another page's tab";
        case WayOut::Ok:
            break;
    }
    return "OK";
}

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
        case WayOut::ClickMark:
            s.clickOn([f] { return fieldOf(f.title, f.page, f.mark); });
            break;
        case WayOut::ClickCell:
            s.clickAt([f] { return gridCell(dialogTitled(f.title), f.grid, 2, 2); });
            break;
        case WayOut::ClickArrow:
            s.clickAt(lowerArrowOf(f.title, f.arrows));
            break;
        case WayOut::ClickTab:
            s.clickAt([f] { return tabOf(f.title, f.tabs, 1); });
            break;
        case WayOut::Ok:
            clickField(s, f.title, win::IDOK);
            break;
    }
}

TEST_F(ProgramTest, EveryWayOutOfARefusingFieldSaysWhyOnce) {
    const FieldKind kinds[] = {
        {"an integer beyond its range", kMapTitle, openMapDialog, 0, IDC_LINEWIDTH, IDC_NAMESIZECM,
         IDC_UNITSINCHES, 0, 0, IDC_MAPTABS, "15",
         "Please enter a number from 1 to 10 for Line Width instead of \"15\""},
        {"an import dialog's column beyond its range", kColumns, openColumns, 0, IDC_DATACOLUMN,
         IDC_EASTCOLUMN, IDC_STOPROWBOX, 0, IDC_STOPROW, 0, "-1",
         "Please enter a number from 0 to 2147483647 for Column for Grav instead of \"-1\""},
        {"a real beyond its range", kMapTitle, openMapDialog, 0, IDC_NAMESIZECM, IDC_LINEWIDTH,
         IDC_UNITSINCHES, 0, IDC_LINEWIDTH, IDC_MAPTABS, "25",
         "Please enter a number from 0 to 20.32 for Data base name size (cm) instead of \"25\""},
        {"a real that reads as no number", kMapTitle, openMapDialog, IDD_NORTHINGPAGE,
         IDC_AXISSTART, IDC_AXISSTEP, 0, 0, 0, IDC_MAPTABS, "1.2.3",
         "Please enter a valid number instead of \"1.2.3\""},
        {"a real beyond single precision", kMapTitle, openMapDialog, IDD_NORTHINGPAGE, IDC_AXISSTEP,
         IDC_AXISSTART, 0, 0, 0, IDC_MAPTABS, "1E39", "Please enter a valid number instead of \"1E39\""},
        {"a lone minus sign", kMapTitle, openMapDialog, 0, IDC_NAMESIZECM, IDC_LINEWIDTH,
         IDC_UNITSINCHES, 0, IDC_LINEWIDTH, IDC_MAPTABS, "-", "Please enter a valid number instead of \"-\""},
        {"an exponent without its digits", kMapTitle, openMapDialog, IDD_NORTHINGPAGE,
         IDC_AXISSTART, IDC_AXISSTEP, 0, 0, 0, IDC_MAPTABS, "1E", "Please enter a valid number instead of \"1E\""},
        {"a lone minus sign in an editor beside the windows", kBodyTitle, openBodyEditor, 0,
         IDC_EXTENTOUT, IDC_EXTENTIN, IDC_PROPERTYFREE, IDC_BODYGRID, 0, 0, "-",
         "Please enter a valid number instead of \"-\""},
        {"an emptied field with a range", kMapTitle, openMapDialog, 0, IDC_LINEWIDTH,
         IDC_NAMESIZECM, IDC_UNITSINCHES, 0, 0, IDC_MAPTABS, "",
         "Please enter a number from 1 to 10 for Line Width"},
    };
    const WayOut ways[] = {WayOut::Tab,       WayOut::ShiftTab,   WayOut::ClickOther, WayOut::ClickMark,
                           WayOut::ClickCell, WayOut::ClickArrow, WayOut::ClickTab,   WayOut::Ok};
    writeModelDatabase();
    std::ofstream(dir_ / "SURVEY.XYZ") << kSurvey;
    auto played = std::make_shared<int>(0);
    int cells = 0;
    Script s;
    for (const FieldKind& f : kinds) {
        for (const WayOut w : ways) {
            if ((w == WayOut::ClickMark && !f.mark) || (w == WayOut::ClickCell && !f.grid) ||
                (w == WayOut::ClickArrow && !f.arrows) || (w == WayOut::ClickTab && !f.tabs))
                continue;
            ++cells;
            const std::string name = std::string(f.kind) + ", left by " + nameOf(w);
            f.open(s);
            s.clickOn([f] { return fieldOf(f.title, f.page, f.field); });
            s.chord({win::VK_CONTROL, 'A'});
            if (*f.typed)
                s.text(f.typed);
            else
                s.key(win::VK_DELETE);
            // A press refused leaves what it was meant for as it stood: the
            // number beside, the page shown.
            auto before = std::make_shared<std::pair<std::string, win::LRESULT>>();
            const auto beside = [f] {
                return std::pair{f.arrows ? win::robot::windowText(fieldOf(f.title, f.page, f.arrows)) : "",
                                 f.tabs ? win::SendMessageA(field(f.title, f.tabs), win::TCM_GETCURSEL, 0, 0) : 0};
            };
            s.check([beside, before] {
                win::testing::resetMessageBoxes();
                *before = beside();
            });
            s.answerMessageBox(win::IDOK);
            leave(s, f, w);
            s.check([f, name, played, beside, before] {
                EXPECT_EQ(beside(), *before) << name;
                ASSERT_TRUE(dialogTitled(f.title)) << name;
                const win::HWND h = fieldOf(f.title, f.page, f.field);
                EXPECT_EQ(win::GetFocus(), h) << name;
                EXPECT_EQ(win::robot::windowText(h), f.typed) << name;
                EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << name;
                EXPECT_EQ(lastMessage(), f.told) << name;
                ++*played;
            });
            clickField(s, f.title, win::IDCANCEL);
            s.check([f] { EXPECT_FALSE(dialogTitled(f.title)); });
        }
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, cells);
    EXPECT_GT(cells, 0);
}

// The body editor's number fields take what a cell shows and refuse a
// number beyond it at once, in the range's words and quoting the typing as
// the user typed it; an emptied field that showed no number is no refusal.
TEST_F(ProgramTest, TheBodyEditorsFieldsTellTheirRangeQuotingTheTyping) {
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const int id : {IDC_EXTENTOUT, IDC_PROPERTY}) {
        openBodyEditor(s);
        typeInto(s, kBodyTitle, id, "1E11");
        s.check([] { win::testing::resetMessageBoxes(); });
        s.answerMessageBox(win::IDOK);
        s.key(win::VK_TAB);
        s.check([id, played] {
            ASSERT_TRUE(dialogTitled(kBodyTitle));
            EXPECT_EQ(win::GetFocus(), field(kBodyTitle, id));
            EXPECT_EQ(win::robot::windowText(field(kBodyTitle, id)), "1E11");
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << id;
            const std::string told = lastMessage();
            EXPECT_EQ(told.rfind("Please enter a number from -1E+10 to 1E+10 for ", 0), 0u) << told;
            EXPECT_TRUE(told.ends_with(" instead of \"1E11\"")) << told;
            ++*played;
        });
        clickField(s, kBodyTitle, win::IDCANCEL);
        s.check([] { EXPECT_FALSE(dialogTitled(kBodyTitle)); });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

}  // namespace
}  // namespace shell::test
