// A number is shown to every digit it holds, and alike wherever it is shown:
// the cell a grid paints, the same cell taken up for typing, and the field of
// another editor of the same value. Typed back as shown and OK'd, it is the
// number the profile held.

#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_record.h"

namespace shell::test {
namespace {

constexpr const char* kModel = "Edit Model Parameters";
constexpr const char* kData = "Gravity/Magnetics Data Entry/Edit";
constexpr const char* kBody = "Edit Body";

// A density the inversion left and a reading of seven significant digits:
// five of them (0.37720E-01) were another density once typed back.
constexpr float kDensity = 0.03771977f;
constexpr float kReading = 0.03663128f;
constexpr const char* kDensityShown = "0.3771977E-01";
constexpr const char* kReadingShown = "0.3663128E-01";

struct ShownCell {
    const char* dialog;
    const char* menuItem;
    int grid, column;
    const char* shown;
    float (*held)();
};

const ShownCell kCells[] = {
    {kModel, "Model Parameters", IDC_BODYGRID, 2, kDensityShown,
     [] { return workingProfile().MODEL.DENS(1); }},
    {kData, "Data", IDC_DATAGRID, 6, kReadingShown, [] { return workingProfile().DAT(1, 1); }},
};

TEST_F(ProgramTest, ARealIsShownToItsLastDigitAlikeInTheCellItsEditorAndAField) {
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        db.profile(1).MODEL.DENS(1) = kDensity;
        db.profile(1).DAT(1, 1) = kReading;
        saveDatabase(db, "SITE");
    }
    auto played = std::make_shared<int>(0);
    Script s;
    for (const ShownCell& c : kCells) {
        chooseProfileMenu(s, "Edit", c.menuItem);
        s.check([c] {
            const tk::GridRecord* g = gridOf(c.dialog, c.grid);
            ASSERT_TRUE(g) << c.dialog;
            EXPECT_EQ(tk::GridCellText(*g, c.column - 1, 0, 1), c.shown) << c.dialog << ": painted";
        });
        // Taken up for typing, the cell shows what it painted; the text
        // typed back is the number held.
        s.clickAt([c] { return gridCell(dialogTitled(c.dialog), c.grid, c.column, 1); });
        s.check([c] {
            const tk::GridRecord* g = gridOf(c.dialog, c.grid);
            ASSERT_TRUE(g && g->editor) << c.dialog << ": no cell being edited";
            EXPECT_EQ(g->editor->text(), c.shown) << c.dialog << ": being edited";
        });
        s.chord({win::VK_CONTROL, 'A'}).text(c.shown).key(win::VK_TAB);
        clickField(s, c.dialog, win::IDOK);
        s.check([c, played] {
            EXPECT_FALSE(dialogTitled(c.dialog)) << c.dialog << " stayed open";
            EXPECT_EQ(c.held(), c.dialog == kModel ? kDensity : kReading) << c.dialog;
            ++*played;
        });
    }
    // The body editor's field shows the density as the grid's cell does.
    chooseProfileMenu(s, "Edit", "Body");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Integer")) << "the body's number not asked"; });
    typeInto(s, "Get Integer", IDC_INTEGERVALUE, "1");
    clickField(s, "Get Integer", win::IDOK);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kBody)) << "no body editor";
        EXPECT_EQ(win::robot::windowText(field(kBody, IDC_PROPERTY)), kDensityShown);
        ++*played;
    });
    clickField(s, kBody, win::IDCANCEL);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    EXPECT_EQ(*played, static_cast<int>(std::size(kCells)) + 1);
}

// The reading being edited shows as its column shows it after Multiply By
// made the column one of wide numbers: typed again and left for Add To
// (then cancelled), it takes the column's new form, as its neighbours
// show theirs, not the form the column had when the cell was taken up.
TEST_F(ProgramTest, TheReadingBeingEditedTakesTheFormItsColumnTook) {
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        db.profile(1).DAT(1, 1) = kReading;
        saveDatabase(db, "SITE");
    }
    static constexpr int kColumn = 6;
    static constexpr const char* kNumber = "Get Floating Point Number";
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, kColumn, 1); });
    clickField(s, kData, IDC_MULTIPLYBY);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    typeInto(s, kNumber, IDC_NUMBERVALUE, "1000000");
    clickField(s, kNumber, win::IDOK);
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor);
        ASSERT_EQ(g->currentRow, 0);
        const tk::GridColumnRecord& c = g->columns[kColumn - 1];
        EXPECT_EQ(g->editor->text(), tk::gridFormatNumber(c, c.reals[0]));
    });
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, kColumn, 1); });
    s.chord({win::VK_CONTROL, 'A'}).text(kReadingShown);
    clickField(s, kData, IDC_ADDTO);
    s.check([] { ASSERT_TRUE(dialogTitled(kNumber)); });
    clickField(s, kNumber, win::IDCANCEL);
    s.check([played] {
        ASSERT_FALSE(dialogTitled(kNumber));
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor);
        const std::string shown = tk::gridFormatNumber(g->columns[kColumn - 1], kReading);
        EXPECT_EQ(shown, "0.03663128");
        EXPECT_EQ(g->editor->text(), shown);
        *played = true;
    });
    clickField(s, kData, win::IDOK);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_EQ(workingProfile().DAT(1, 1), kReading);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    EXPECT_TRUE(*played);
}

// A column of wide numbers (absolute gravity, eastings) shows each to a
// tenth and to every further decimal it holds: painted, taken up for
// typing and copied, the cell gives the number held, so that OK without a
// change, and the column copied and pasted back over itself, leave the
// profile as it was. A number far below a tenth in such a column shows its
// significant digits.
TEST_F(ProgramTest, AWideColumnShowsCopiesAndKeepsEachNumberToItsLastDigit) {
    static constexpr float kGravity = 979812.44f;  // a tenth shows 979812.4
    static constexpr float kEasting = 512345.25f;  // a tenth shows 512345.3
    {
        model::ProfileDatabase db;
        fillTwoLines(db);
        model::ProfileLine& p = db.profile(1);
        p.DAT(1, 1) = kGravity;
        p.DAT(2, 1) = 1.234567E-4f;  // no nine decimals give it back
        for (int k = 1; k <= p.NSTA; ++k)
            p.EAST(k) += kEasting;
        p.EFIRST = p.EAST(1);
        p.ELAST = p.EAST(p.NSTA);
        saveDatabase(db, "SITE");
    }
    static constexpr int kEast = 2, kReading = 6;
    auto before = std::make_shared<model::ProfileLine>();
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([before] {
        ASSERT_EQ(workingProfile().DAT(1, 1), kGravity);
        *before = workingProfile();
    });
    chooseProfileMenu(s, "Edit", "Data");
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g);
        EXPECT_EQ(tk::GridCellText(*g, kReading - 1, 0, 1), "979812.44");
        EXPECT_EQ(tk::GridCellText(*g, kEast - 1, 0, 1), "513345.25");
    });
    s.clickAt([] { return gridCell(dialogTitled(kData), IDC_DATAGRID, kReading, 1); });
    s.check([] {
        const tk::GridRecord* g = gridOf(kData, IDC_DATAGRID);
        ASSERT_TRUE(g && g->editor) << "no cell being edited";
        EXPECT_EQ(g->editor->text(), "979812.44");
    });
    s.key(win::VK_TAB);
    clickField(s, kData, win::IDOK);
    s.check([before, played] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_TRUE(workingProfile() == *before) << "OK without a change changed the profile";
        ++*played;
    });
    // The readings copied and pasted back over themselves are the same.
    chooseProfileMenu(s, "Edit", "Data");
    s.clickAt([] { return gridHeader(dialogTitled(kData), IDC_DATAGRID, kReading); });
    s.chord({win::VK_CONTROL, 'C'});
    s.check([] {
        std::string copied;
        ASSERT_TRUE(win::clipboardText(copied));
        EXPECT_EQ(copied.substr(0, copied.find_first_of("\r\n")), "979812.44");
    });
    s.chord({win::VK_CONTROL, 'V'});
    clickField(s, kData, win::IDOK);
    s.check([before, played] {
        ASSERT_FALSE(dialogTitled(kData)) << lastMessage();
        EXPECT_EQ(workingProfile().DAT(1, 1), kGravity);
        EXPECT_TRUE(workingProfile() == *before) << "the pasted readings changed the profile";
        ++*played;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(win::robot::stop(), 0u) << "steps left unplayed";
    EXPECT_EQ(*played, 2);
}

// Pointing at a vertex typed at 1634.6, -200.3, the status bar reads the
// numbers as typed, not the digits the nearest single real adds.
TEST_F(EditingTest, AVertexIsReadOutWithTheDigitsItWasTypedWith) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1634.6f, -200.3f), box(2400, -900, 3000, -300)});
                  }});
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    s.moveTo(atModel(1634.6f, -200.3f));
    s.check([played] {
        ASSERT_EQ(pointerState().model.HitVertex, 3);
        EXPECT_NE(statusText(profileWindow(), 3).find("Dist: 1634.6"), std::string::npos)
            << statusText(profileWindow(), 3);
        EXPECT_EQ(statusText(profileWindow(), 3).find("1634.59"), std::string::npos)
            << statusText(profileWindow(), 3);
        EXPECT_NE(statusText(profileWindow(), 4).find("Elev: -200.3"), std::string::npos)
            << statusText(profileWindow(), 4);
        EXPECT_EQ(statusText(profileWindow(), 4).find("-200.29"), std::string::npos)
            << statusText(profileWindow(), 4);
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
