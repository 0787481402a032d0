// A label drawn over a distance axis that runs backwards looks as the same
// label does where the axis runs forwards: its text and arrow follow where
// the arrow's point stands on the page, not which value is larger.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "util/plotter_test_support.h"
#include "util/axis_scaling.h"
#include "util/pen_plotter.h"
#include "views/label_drawing.h"

namespace {

using util::test::DrawnLine;

// A graph at page (1, 1), x 0..400 over 8 plot units (or 400..0 when
// BACKWARD), y 0..100 over 4.
util::AxisRecord labelGraph(bool backward) {
    util::AxisRecord a{};
    a.originX = a.originY = 1.0f;
    a.divLengthX = a.divLengthY = 2.0f;
    a.startX = backward ? 400.0f : 0.0f;
    a.stepX = backward ? -100.0f : 100.0f;
    a.stepY = 50.0f;
    a.divCountX = 4;
    a.divCountY = 2;
    util::FINDAS(a);
    return a;
}

// One arrow label centred at distance CENTRE, pointing at distance ARROW.
model::LabelSet oneArrowLabel(float centre, float arrow) {
    model::LabelSet s;
    s.NLAB = 1;
    s.CMODL[0].assign("Dyke");
    s.XCLAB[0] = centre;
    s.XARRO[0] = arrow;
    s.YCLAB[0] = 50.0f;
    s.YARRO[0] = 20.0f;
    s.WDLAB[0] = 60.0f;
    s.HILAB[0] = 10.0f;
    s.IWINDOW[0] = 3;
    s.IPARAM[0] = 2;
    return s;
}

class LabelDrawingTest : public util::test::PlotterTest {
  protected:
    // The strokes of DRAW for the label whose box stands at page x 5 and
    // whose arrow points at page x 7, on a forward or a backward axis.
    std::vector<DrawnLine> drawn(bool backward,
                                 const std::function<void(const model::LabelSet&,
                                                          util::AxisRecord&)>& draw) {
        util::AxisRecord a = labelGraph(backward);
        const model::LabelSet s =
            backward ? oneArrowLabel(200.0f, 100.0f) : oneArrowLabel(200.0f, 300.0f);
        clear();
        util::PLOTXY(a.originX, a.originY, -3, a);
        draw(s, a);
        textStarts.clear();
        for (const util::test::DrawnText& t : texts)
            textStarts.push_back(t.x);
        return strokes();
    }
    std::vector<float> textStarts;
};

TEST_F(LabelDrawingTest, AnArrowLabelLooksTheSameOnADistanceAxisRunningEitherWay) {
    const std::vector<std::pair<const char*,
                                std::function<void(const model::LabelSet&, util::AxisRecord&)>>>
        ways = {{"drawn", [](const model::LabelSet& s,
                             util::AxisRecord& a) { views::DRAWLABEL(s, 1, s.CMODL[0], a); }},
                {"outlined while dragged", [](const model::LabelSet& s, util::AxisRecord& a) {
                     views::DRAWLABELOUTLINE(s, 1, a);
                 }}};
    for (const auto& [what, draw] : ways) {
        const std::vector<DrawnLine> forward = drawn(false, draw);
        const std::vector<float> forwardText = textStarts;
        const std::vector<DrawnLine> backward = drawn(true, draw);
        ASSERT_EQ(textStarts.size(), forwardText.size()) << what;
        for (std::size_t i = 0; i < forwardText.size(); ++i)
            EXPECT_NEAR(textStarts[i], forwardText[i], 1e-3f) << what << " text " << i;
        // The guard: forwards, the arrow leaves the box's right side.
        ASSERT_FALSE(forward.empty()) << what;
        const DrawnLine& toPoint = forward.back();
        EXPECT_NEAR(toPoint.x2, 7.0f, 1e-3f) << what;
        EXPECT_GT(toPoint.x1, 5.0f) << what;
        ASSERT_EQ(backward.size(), forward.size()) << what;
        for (std::size_t i = 0; i < forward.size(); ++i)
            EXPECT_TRUE(util::test::sameLine(backward[i], forward[i].x1, forward[i].y1,
                                             forward[i].x2, forward[i].y2))
                << what << " line " << i;
    }
}

}  // namespace
