// Add To and Multiply By of the edit dialogs: where the current cell lies in
// a column that holds no numbers (the check marks of "Free?" or of the mask),
// the command is refused at once with its reason, before a number is asked,
// and the grid is left as it was.

#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "editing_test_support.h"

namespace shell::test {
namespace {

constexpr const char* kNumber = "Get Floating Point Number";
constexpr const char* kNotNumbers =
    "Add To and Multiply By change a column of numbers: place the current cell in one.";

struct Case {
    std::string title;
    int grid;
    int column;
    int button;
    std::function<void(Script&)> open;
};

TEST_F(ProgramTest, ColumnMathOnAColumnOfCheckMarksIsRefusedBeforeANumberIsAsked) {
    writeModelDatabase();
    const Case cases[] = {
        {"Edit Model Parameters", IDC_BODYGRID, 3, IDC_ADDTO,
         [](Script& s) { chooseProfileMenu(s, "Edit", "Model Parameters"); }},
        {"Edit Body", IDC_BODYGRID, 5, IDC_MULTIPLYBY,
         [](Script& s) { popupItem(s, atModel(100.0f, -50.0f), "Edit Body"); }},
        {"Gravity/Magnetics Data Entry/Edit", IDC_DATAGRID, 7, IDC_ADDTO,
         [](Script& s) { chooseProfileMenu(s, "Edit", "Data"); }},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        c.open(s);
        s.check([c] {
            ASSERT_TRUE(dialogTitled(c.title));
            win::testing::resetMessageBoxes();
        });
        s.clickAt([c] { return gridCell(dialogTitled(c.title), c.grid, c.column, 1); });
        s.answerMessageBox(win::IDOK);
        clickField(s, c.title, c.button);
        s.check([c, played] {
            EXPECT_FALSE(dialogTitled(kNumber)) << c.title;
            ASSERT_TRUE(dialogTitled(c.title));
            const auto box = win::testing::lastMessageBox();
            ASSERT_TRUE(box) << c.title;
            EXPECT_EQ(box->text, kNotNumbers) << c.title;
            ++*played;
        });
        clickField(s, c.title, win::IDCANCEL);
        s.check([c] { EXPECT_FALSE(dialogTitled(c.title)); });
    }
    s.check([] { EXPECT_FALSE(workingProfileChanged()); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
}

}  // namespace
}  // namespace shell::test
