// Hide Body met as a user meets it: a hidden body is left out of the
// calculation, drawn so that it shows as hidden, offered for saving, and
// still hidden when the database or its model is read back.

#include <memory>
#include <vector>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/areas_and_nesting.h"
#include "model/body_delete.h"

namespace shell::test {
namespace {

// The ridge's second body, under 2400-3000 m from -900 m to -300 m.
constexpr float kSecondLeft = 2400, kSecondRight = 3000, kSecondTop = -300;

std::vector<float> syntheticsOf(const model::ProfileLine& p) {
    std::vector<float> s;
    for (int i = 1; i <= p.NSTA; ++i) s.push_back(p.SYN(i, 1));
    return s;
}

// The synthetics of the working profile's model with body `gone` taken out.
std::vector<float> syntheticsWithout(int gone) {
    model::ProfileLine p = workingProfile();
    model::DELETEBODY(p.MODEL, gone);
    model::findAreasAndNesting(p.MODEL);
    calc::CALC(p, 0);
    return syntheticsOf(p);
}

// The columns of the section along a body's top edge, from x0 to x1 at
// elevation z, where the outline leaves nothing but the section's
// background within two pixels of the edge: none for a solid outline.
int blankColumnsAlong(float x0, float x1, float z) {
    const win::Surface shot = capture(profileClient());
    const std::uint32_t background = sectionColour(0.5f * (x0 + x1), z - 150);
    win::POINT a = atModel(x0, z)(), b = atModel(x1, z)();
    win::ScreenToClient(profileClient(), &a);
    win::ScreenToClient(profileClient(), &b);
    int blank = 0;
    for (int x = a.x + 3; x <= b.x - 3; ++x) {
        bool ink = false;
        for (int dy = -2; dy <= 2; ++dy) ink = ink || shot.at(x, a.y + dy) != background;
        blank += ink ? 0 : 1;
    }
    return blank;
}

// The hidden body's outline has gaps; the other body's has none.
void expectSecondBodyShownHidden(bool hidden) {
    EXPECT_EQ(blankColumnsAlong(1000, 1600, -200), 0) << "the first body stays drawn whole";
    const int blank = blankColumnsAlong(kSecondLeft, kSecondRight, kSecondTop);
    if (hidden)
        EXPECT_GT(blank, 10) << "a hidden body's outline is broken";
    else
        EXPECT_EQ(blank, 0);
}

TEST_F(ProgramTest, AHiddenBodyStaysHiddenThroughSaveAndOpenAndShowsAsHidden) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.check([] { expectSecondBodyShownHidden(false); });
    popupItem(s, atModel(2700, -600), "Hide Body");
    s.check([played] {
        ASSERT_TRUE(workingModel().LHIDE(2));
        EXPECT_EQ(syntheticsOf(workingProfile()), syntheticsWithout(2))
            << "a hidden body is out of the calculation";
        expectSecondBodyShownHidden(true);
        saveShot(profileFrame(), "hidden_body.png");
        EXPECT_TRUE(workingProfileChanged()) << "hiding is a change to save";
        ++*played;
    });
    saveProfileAndDatabaseThenExit(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    ASSERT_EQ(win::robot::stop(), 0u);

    // Read back: still hidden, still out of a calculation, still shown so.
    resetAll();
    Script again;
    clickAside(again);
    chooseProfileMenu(again, "Calculate", "Forward");
    again.check([played] {
        ASSERT_TRUE(workingModel().LHIDE(2));
        EXPECT_FALSE(workingModel().LHIDE(1));
        EXPECT_EQ(syntheticsOf(workingProfile()), syntheticsWithout(2));
        expectSecondBodyShownHidden(true);
        EXPECT_FALSE(workingProfileChanged());
        ++*played;
    });
    // Shown again: back in the calculation, and drawn whole.
    popupItem(again, atModel(2700, -600), "Hide Body");
    again.check([played] {
        ASSERT_FALSE(workingModel().LHIDE(2));
        EXPECT_NE(syntheticsOf(workingProfile()), syntheticsWithout(2));
        expectSecondBodyShownHidden(false);
        EXPECT_TRUE(workingProfileChanged());
        ++*played;
    });
    exitWithoutSaving(again);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(again)), 0);
    EXPECT_EQ(*played, 3);
}

// The body's pop-up tells whether the body is hidden: Hide Body is checked
// on a hidden body, and choosing it there shows the body again.
TEST_F(ProgramTest, AHiddenBodysMenuShowsItHidden) {
    writeRidgeDatabase("SITE");
    struct Step {
        bool checked;  // Hide Body as the menu shows it
        bool after;    // the body hidden once chosen
    };
    static constexpr Step steps[] = {{false, true}, {true, false}, {false, true}};
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const Step step : steps) {
        s.moveTo(atModel(2700, -600)).clickAt(atModel(2700, -600), win::robot::Button::Right);
        s.check([step, played] {
            win::RECT r{};
            ASSERT_TRUE(win::robot::openMenuItemRect("Hide Body", r)) << "no body menu";
            EXPECT_EQ(win::robot::openMenuItemChecked("Hide Body"), step.checked);
            EXPECT_FALSE(win::robot::openMenuItemChecked("Lock Body")) << "only Hide Body";
            ++*played;
        });
        s.clickMenuItem("Hide Body");
        s.check([step] { EXPECT_EQ(model::hiddenBody(workingModel(), 2), step.after); });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 3);
}

}  // namespace
}  // namespace shell::test
