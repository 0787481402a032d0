#include "model/label_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "model/body_nesting.h"
#include "model/label_text.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

// A gravity line whose model holds two squares of 0.1 and 0.2 g/cc in a
// background of 0 under a ground at 100.
model::ProfileLine twoSquares() {
    model::ProfileLine p;
    p.DTYPE.assign("Gravity Data");
    p.IDENUN = 1;
    p.MODEL = makeModel({square(0, 0, 10), square(20, 0, 10)}, true);
    bool changed = false;
    model::BOLEVL(p.MODEL, changed);
    p.MODEL.DENS(1) = 0.1f;
    p.MODEL.DENS(2) = 0.2f;
    p.MODEL.DBKG = 0.0f;
    return p;
}

// A value label of the section with the text a file gave it, its box at
// (bx, bz) and its arrow at (ax, az).
void addLabel(model::ProfileLine& p, const char* text, float bx, float bz, float ax, float az) {
    model::LabelSet& s = p.LABELS;
    const auto k = static_cast<std::size_t>(s.NLAB++);
    s.IPARAM[k] = model::kValueLabel;
    s.IWINDOW[k] = model::kSectionGraph;
    s.XCLAB[k] = bx;
    s.YCLAB[k] = bz;
    s.XARRO[k] = ax;
    s.YARRO[k] = az;
    s.WDLAB[k] = 4.0f;
    s.HILAB[k] = 1.0f;
    s.CMODL[k].assign(text);
}

}  // namespace

// A file's value label finds its body again: the region whose property
// reads as its text, the one under its arrow or box first; a text none
// reads, the region under its arrow.
TEST(LabelBody, AFilesLabelFindsTheBodyItsTextTells) {
    model::ProfileLine p = twoSquares();
    struct Case {
        const char* what;
        const char* text;
        float bx, bz, ax, az;
        int region;
        const char* shows = nullptr;  // what it reads then, when not its text
    };
    const Case cases[] = {
        {"carried beside body 2", "0.2 g/cc", 15, 25, 15, 25, 2},
        {"arrow into body 1", "0.1 g/cc", 15, 25, 5, 5, 1},
        {"the background's, its arrow in body 1", "0 g/cc", 5, 5, 6, 6, 0},
        {"its body deleted", "body deleted", 5, 5, 5, 5, model::kRegionGone},
        {"in another unit, pointing into body 2", "0.1 mgal", 15, 25, 25, 5, 2, "0.2 g/cc"},
        {"above the ground", "outside model", 15, 150, 15, 150, -1},
    };
    for (const Case& c : cases)
        addLabel(p, c.text, c.bx, c.bz, c.ax, c.az);
    model::findToldRegions(p);
    for (int i = 1; i <= p.LABELS.NLAB; ++i) {
        const Case& c = cases[i - 1];
        EXPECT_EQ(model::toldRegion(p.LABELS, i, p.MODEL), c.region) << c.what;
        EXPECT_EQ(std::string(model::labelText(p, i).trimmed()), c.shows ? c.shows : c.text)
            << c.what;
    }
}

// Deleting a body: its labels are gone, later bodies' follow their
// numbers; deleting every body leaves the background's and the outside's.
TEST(LabelBody, ADeletedBodysLabelsSaySoAndLaterOnesFollow) {
    using model::kToldBackground, model::kToldByArrow, model::kToldGone, model::kToldOutside;
    struct Case {
        int deleted;
        std::array<int, 6> after;
    };
    const std::array<int, 6> before = {1, 2, 3, kToldBackground, kToldOutside, kToldByArrow};
    const Case cases[] = {
        {2, {1, kToldGone, 2, kToldBackground, kToldOutside, kToldByArrow}},
        {0, {kToldGone, kToldGone, kToldGone, kToldBackground, kToldOutside, kToldByArrow}},
    };
    for (const Case& c : cases) {
        model::LabelSet s;
        s.NLAB = 6;
        std::copy(before.begin(), before.end(), s.ITOLD.begin());
        model::forgetBody(s, c.deleted);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(s.ITOLD[k], c.after[k]) << "deleted " << c.deleted << ", label " << k + 1;
    }
}

// Add Arrow's point lies in the region the label tells, nearest the box,
// whatever lies under the box.
TEST(LabelBody, TheArrowPointsIntoTheToldRegion) {
    model::ProfileLine p = twoSquares();
    addLabel(p, "0.2 g/cc", -5, 25, -5, 25);
    model::tellRegionAt(p.LABELS, 1, 25, 5, p.MODEL);
    const model::SectionWindow view{-10, 40, -20, 30};
    const auto at = model::pointInToldRegion(p.LABELS, 1, p.MODEL, -5, 24, view);
    ASSERT_TRUE(at);
    EXPECT_EQ(model::ICRBOD(at->first, at->second, p.MODEL), 2);
    // Gone, it points nowhere.
    model::forgetBody(p.LABELS, 2);
    EXPECT_FALSE(model::pointInToldRegion(p.LABELS, 1, p.MODEL, -5, 24, view));
}
