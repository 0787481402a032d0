// The arrows of a spin field, pressed with the mouse or the arrow keys, are
// a change of the field as typing it is: the dialog's program hears of it.

#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"

namespace shell::test {
namespace {

constexpr const char* kMapTitle = "View Properties - Map";

win::HWND pageField(int pageId, int id) {
    return win::GetDlgItem(tk::dialogWindowOf(pageId), id);
}

// A point on the upper or lower arrow of a spin field's up-down control.
win::robot::Target arrowOf(std::function<win::HWND()> spinField, bool up) {
    return [spinField, up] {
        tk::FieldRecord* r = tk::fieldRecordOf(spinField());
        if (!r || !r->buddy) throw std::runtime_error("no arrows beside the field");
        const win::RECT rc = win::robot::screenRect(r->buddy);
        const int quarter = (rc.bottom - rc.top) / 4;
        return win::POINT{(rc.left + rc.right) / 2, up ? rc.top + quarter : rc.bottom - quarter};
    };
}

enum class Way { TypedAndLeft, UpKey, UpArrow, DownArrow };

// The map's own view dialog (a right-click on the map) puts what a field
// says in force at once and offers Apply: a step of a spin field's arrows
// does the same as the number typed and left, whichever field and way.
TEST_F(ProgramTest, ASpinFieldsArrowsAreAChangeOfTheFieldAsTypingIs) {
    struct Case {
        int page;  // 0: the line width of the dialog itself
        int id;
        Way way;
        int lineWidth;  // in force after the step (2 before)
    };
    const Case cases[] = {
        {0, IDC_LINEWIDTH, Way::TypedAndLeft, 3},
        {0, IDC_LINEWIDTH, Way::UpKey, 3},
        {0, IDC_LINEWIDTH, Way::DownArrow, 1},
        {IDD_NORTHINGPAGE, IDC_MAJORDIVISIONS, Way::UpArrow, 2},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    auto shown = std::make_shared<std::string>();
    Script s;
    for (const Case& c : cases) {
        const auto target = [c] {
            return c.page ? pageField(c.page, c.id) : field(kMapTitle, c.id);
        };
        const std::string name = std::to_string(c.id) + " way " + std::to_string(int(c.way));
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
        s.check([=] {
            ASSERT_TRUE(dialogTitled(kMapTitle)) << name;
            EXPECT_FALSE(win::IsWindowEnabled(field(kMapTitle, IDC_APPLY))) << name;
            ASSERT_EQ(files::viewSettings().LineWidth, 2) << name;
            *shown = win::robot::windowText(target());
        });
        s.clickOn(target);
        switch (c.way) {
            case Way::TypedAndLeft:
                s.chord({win::VK_CONTROL, 'A'}).text("3");
                clickField(s, kMapTitle, IDC_NAMESIZECM);
                break;
            case Way::UpKey:
                s.key(win::VK_UP);
                break;
            case Way::UpArrow:
                s.clickAt(arrowOf(target, true));
                break;
            case Way::DownArrow:
                s.clickAt(arrowOf(target, false));
                break;
        }
        s.check([=] {
            EXPECT_NE(win::robot::windowText(target()), *shown) << name << ": the field stepped";
            EXPECT_EQ(files::viewSettings().LineWidth, c.lineWidth) << name;
            EXPECT_TRUE(win::IsWindowEnabled(field(kMapTitle, IDC_APPLY))) << name;
        });
        // Cancel gives back what the step put in force.
        clickField(s, kMapTitle, win::IDCANCEL);
        s.check([=] {
            EXPECT_FALSE(dialogTitled(kMapTitle)) << name;
            EXPECT_EQ(files::viewSettings().LineWidth, 2) << name;
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

// A step of the arrows starts from the number the field shows, or from 0 when
// it shows none. Typing that is no number is the user's to correct, as the
// field says when it is left: a step leaves it as typed.
TEST_F(ProgramTest, ASpinStepLeavesTypingThatIsNoNumberAsTyped) {
    constexpr const char* kInteger = "Get Integer";
    struct Case {
        std::string typed;
        bool arrow;  // else the Up key
        std::string shown;
    };
    const Case cases[] = {
        {"7", false, "8"},
        {"", true, "1"},
        {"12-", false, "12-"},
        {"1-2", true, "1-2"},
    };
    writeModelDatabase();
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Body");
    for (const Case& c : cases) {
        s.check([] { ASSERT_TRUE(dialogTitled(kInteger)); });
        typeInto(s, kInteger, IDC_INTEGERVALUE, c.typed);
        if (c.typed.empty()) s.key(win::VK_DELETE);
        // Typing that is no number: the step says why, once.
        const bool told = c.shown == c.typed;
        s.check([] { win::testing::resetMessageBoxes(); });
        if (told) s.answerMessageBox(win::IDOK);
        if (c.arrow)
            s.clickAt(arrowOf([] { return field(kInteger, IDC_INTEGERVALUE); }, true));
        else
            s.key(win::VK_UP);
        s.check([=] {
            EXPECT_EQ(win::robot::windowText(field(kInteger, IDC_INTEGERVALUE)), c.shown)
                << "typed " << c.typed;
            EXPECT_EQ(win::GetFocus(), field(kInteger, IDC_INTEGERVALUE)) << "typed " << c.typed;
            EXPECT_EQ(win::testing::messageBoxes().size(), told ? 1u : 0u) << "typed " << c.typed;
            if (told) {
                EXPECT_EQ(lastMessage(), "Please enter a valid number instead of \"" + c.typed + "\"");
            }
            ++*played;
        });
    }
    s.key(win::VK_ESCAPE);
    s.check([] { EXPECT_FALSE(dialogTitled(kInteger)); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)));
}

}  // namespace
}  // namespace shell::test
