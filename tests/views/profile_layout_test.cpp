/*
 * Checks how the data graph and the model section share the page height and width. With both
 * shown, each gets 3.0 of height; one shown alone gets 6.0; a colour fill narrows the width from
 * 8.5 to 8.0. Height is laid out first by graph kind, then width from graphWidth, and the lengths
 * are checked through the division counts.
 */
#include <gtest/gtest.h>

#include "views/profile_layout.h"

namespace {

TEST(ProfileLayout, GraphsShareThePageByWhatIsShown) {
    struct Case {
        bool data;  // data graph (true) or section (false)
        bool other, fill;
        float yorg, height, clipY, width;
        bool labelsBelow;
    };
    // The section alone keeps its origin (7.0 here) and its labels switch.
    const Case cases[] = {
        {true, true, false, 4.25f, 3.0f, 3.01f, 8.5f, false},
        {false, true, false, 1.25f, 3.0f, 3.01f, 8.5f, true},
        {true, false, false, 1.25f, 6.0f, 6.01f, 8.5f, true},
        {false, false, false, 7.0f, 6.0f, 6.01f, 8.5f, false},
        {true, true, true, 4.25f, 3.0f, 3.01f, 8.0f, false},
        {false, true, true, 1.25f, 3.0f, 3.01f, 8.0f, true},
    };
    for (const Case& c : cases) {
        util::AxisRecord a;
        a.originY = 7.0f;
        a.divCountX = 4;
        a.divCountY = 5;
        a.stepX = 250.0f;
        if (c.data)
            views::layoutDataGraph(a, c.other);
        else
            views::layoutSection(a, c.other);
        views::layoutWidth(a, views::graphWidth(c.fill, 0.0f));
        EXPECT_EQ(a.originY, c.yorg);
        // With 5 divisions, a height of 3.0 means divLengthY is 0.6, and the clip edge lies 0.01
        // beyond the top.
        EXPECT_FLOAT_EQ(a.divLengthY * 5, c.height);
        EXPECT_FLOAT_EQ(a.clipYMax, c.clipY);
        EXPECT_FLOAT_EQ(a.divLengthX * 4, c.width);
        EXPECT_FLOAT_EQ(a.clipXMax, c.width + 0.01f);
        EXPECT_EQ(a.xLabelsBelow, c.labelsBelow);
        EXPECT_EQ(a.stepX, 250.0f) << "steps stay";
    }
}

}  // namespace
