#include "views/upright_titles.h"

#include <cmath>

#include "util/graph_frame.h"
#include "util/pen_plotter.h"
#include "util/plotter_text.h"
#include "views/plot_page.h"

namespace views {

float halfDrawn(float h) {
    return 0.5f * h + util::screenTextGrowth(h);
}

float acrossOverUp() {
    const PageShape page = outputPageShape();
    const float r = (page.width / util::kPageWidth) / (page.height / util::kPageHeight);
    return r > 0.0f && std::isfinite(r) ? r : 1.0f;
}

float uprightHalfAcross(float h) {
    return halfDrawn(h) * util::paperLetterShape().height / acrossOverUp();
}

float titleLeftOf(float extent, float h) {
    return extent - uprightHalfAcross(h);
}

float titleLeftReach(float width, float h) {
    return width + 2.0f * uprightHalfAcross(h);
}

float titleRightOf(float extent, float h) {
    const float clearance = util::DrawsOnPaper() ? 0.25f * h : 0.0f;
    return extent + clearance + uprightHalfAcross(h);
}

float titleRightReach(float extent, float h) {
    return titleRightOf(extent, h) + uprightHalfAcross(h);
}

SideReach sideReach(const util::AxisRecord& a, float h, float leftOffset, float rightOffset,
                    bool titleRight) {
    // The numbers take as much room on either side.
    const float numbers = util::rightNumbersReach(a);
    SideReach r;
    if (a.yLabelsLeft) r.left = titleLeftReach(numbers, h) - leftOffset;
    if (a.yLabelsRight)
        r.right = titleRight ? titleRightReach(numbers, h) + rightOffset : numbers;
    return r;
}

}  // namespace views
