#include "views/upright_titles.h"

#include <algorithm>
#include <cmath>
#include <string>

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

float uprightLength(float h, std::string_view text, int n) {
    return util::centredStringWidth(h, text, 90.0f, n) * acrossOverUp();
}

namespace {

// Whether upright letters reaching LENGTH fit ROOM. Letters made smaller to
// fit it reach it to within the rounding of the sum that measured them: they
// fit.
bool fits(float length, float room) {
    return length <= room * 1.0001f;
}

// The length of the longest start of TEXT made of whole words whose upright
// letters of height H fit ROOM; 0 when not even the first word does.
int wordsThatFit(float h, std::string_view text, float room) {
    int n = static_cast<int>(text.size());
    while (n > 0 && !fits(uprightLength(h, text, n), room)) {
        const std::size_t space = text.find_last_of(' ', static_cast<std::size_t>(n - 1));
        n = space == std::string_view::npos ? 0 : static_cast<int>(space);
        while (n > 0 && text[static_cast<std::size_t>(n - 1)] == ' ') --n;
    }
    return n;
}

// The first word of TEXT shortened with a point ("Grav.") so that its
// upright letters of height H fit ROOM; empty when fewer than three of its
// letters would: those say nothing.
std::string shortenedWord(float h, std::string_view text, float room) {
    constexpr std::size_t kFewestLetters = 3;
    std::size_t k = std::min(text.find(' '), text.size());
    for (; k >= kFewestLetters; --k) {
        std::string t(text.substr(0, k));
        t += '.';
        if (fits(uprightLength(h, t, static_cast<int>(t.size())), room)) return t;
    }
    return {};
}

}  // namespace

void uprightTitle(float x, float y, float h, std::string_view text, float room) {
    const int all = static_cast<int>(text.size());
    if (all == 0 || room <= 0.0f) return;
    // A twentieth of the room stays clear at the graph's ends: the screen
    // centres its letters by their ink, a few pixels off the middle.
    room *= 0.95f;
    const float length = uprightLength(h, text, all);
    if (length > room) h = std::max(0.5f * h, h * room / length);
    const int n = wordsThatFit(h, text, room);
    if (n > 0) {
        util::CENTSY(x, y, h, text, 90.0f, n);
        return;
    }
    const std::string word = shortenedWord(h, text, room);
    if (!word.empty()) util::CENTSY(x, y, h, word, 90.0f, static_cast<int>(word.size()));
}

}  // namespace views
