#include "views/profile_layout.h"

#include <algorithm>

#include "views/colour_fill.h"

namespace views {

namespace {

float per(float length, int divisions) {
    return length / static_cast<float>(std::max(divisions, 1));
}

void height(util::AxisRecord& a, float h) {
    a.divLengthY = per(h, a.divCountY);
    a.clipYMax = h + 0.01f;
}

}  // namespace

void layoutWidth(util::AxisRecord& a, bool colourFill) {
    // The graphs start 1.25 inches into the 10-inch page; with the colour
    // bar they leave it room for its numbers and title as they are drawn,
    // so that wide numbers on a small window are neither cut nor push the
    // title off the page.
    constexpr float kLeft = 1.25f, kPage = 10.0f, kNarrowest = 4.0f;
    const float w = colourFill ? std::clamp(kPage - kLeft - 0.01f - colourBarRoom(a), kNarrowest, 8.0f)
                               : 8.5f;
    a.divLengthX = per(w, a.divCountX);
    a.clipXMax = w + 0.01f;
}

void layoutDataGraph(util::AxisRecord& a, bool modelShown, bool colourFill) {
    layoutWidth(a, colourFill);
    if (modelShown) {
        a.originY = 4.25f;
        height(a, 3.0f);
        a.xLabelsBelow = false;
    } else {
        a.originY = 1.25f;
        height(a, 6.0f);
        a.xLabelsBelow = true;
    }
}

void layoutSection(util::AxisRecord& a, bool dataShown, bool colourFill) {
    layoutWidth(a, colourFill);
    if (dataShown) {
        a.originY = 1.25f;
        height(a, 3.0f);
        a.xLabelsBelow = true;
    } else {
        height(a, 6.0f);
    }
}

}  // namespace views
