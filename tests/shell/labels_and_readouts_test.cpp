// Labels and read-outs stay where the user can see them: a body's label
// takes the model section's size whatever the data graph holds, and the
// station read-out comes back whenever the pointer does.

#include "editing_test_support.h"
#include "views/label_drawing.h"

namespace shell::test {
namespace {

TEST_F(EditingTest, ABodyLabelAfterADataLabelHasTheSectionsSize) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    popupItem(s, atData(3000, 1.5f), "New Label");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
    s.text("Peak").key(win::VK_RETURN);
    popupItem(s, atModel(1300, -500), "Label Body");
    popupItem(s, atModel(2700, -600), "Label Body");
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 3);
        ASSERT_EQ(l.IWINDOW[1], 3);
        const util::AxisRecord& section = sectionAxis();
        // A fifth of a depth division high and three quarters of a distance
        // division wide, in the section's units; the next body label alike.
        EXPECT_FLOAT_EQ(l.HILAB[1], 0.2f * std::fabs(section.stepY));
        EXPECT_FLOAT_EQ(l.WDLAB[1], 0.75f * std::fabs(section.stepX));
        EXPECT_FLOAT_EQ(l.HILAB[2], l.HILAB[1]);
        // Drawn a fifth of a division high on the page, not a speck.
        EXPECT_NEAR(l.HILAB[1] * std::fabs(section.scaleY), 0.2f * std::fabs(section.divLengthY),
                    1e-4f);
        saveShot(profileFrame(), "label_body_after_data_label.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Out of the data graph and back to the same station: its read-out stands
// again, whether the pointer went off the graphs or into the section.
TEST_F(EditingTest, TheStationReadOutComesBackWithThePointer) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    const auto onStation = [] {
        EXPECT_EQ(pointerState().HitDataPoint, 20);
        EXPECT_NE(statusText(profileWindow(), 3).find("20 Point"), std::string::npos)
            << statusText(profileWindow(), 3);
    };
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    s.moveTo(win::robot::clientPoint(profileClient, 4, 4));
    s.check([] { EXPECT_EQ(statusText(profileWindow(), 3), ""); });
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    s.moveTo(atModel(1300, -500));
    s.check([] { EXPECT_EQ(statusText(profileWindow(), 3).find("20 Point"), std::string::npos) << statusText(profileWindow(), 3); });
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
