// A body whose corners all stand on other bodies' corners, so that no edge
// crosses and no vertex lies inside another body, yet covers half of each
// of two blocks: every way a user makes or meets such a model tells it
// illegal. Block 1 lies under 1000-1600 m and block 2 under 1600-2200 m,
// both from -800 to -200 m; the triangle joins block 1's lower left corner,
// the upper corner the blocks share and block 2's lower right corner.

#include <memory>
#include <string>
#include <utility>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/session_state.h"

namespace shell::test {
namespace {

const BodyOutline kTriangle = {{1000, -800}, {1600, -200}, {2200, -800}};

void writeBlocks(bool withTriangle) {
    writeProfiles("SITE", {[withTriangle](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies{box(1000, -800, 1600, -200),
                                                      box(1600, -800, 2200, -200)};
                      if (withTriangle) bodies.push_back(kTriangle);
                      makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                  }});
}

// The Bad Vertices dialog is up and names the two bodies of an overlap.
void expectBadVertices(const char* body, const char* other) {
    const win::HWND d = dialogTitled("Bad Vertices");
    ASSERT_TRUE(d && win::IsWindowVisible(d));
    EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CHECKBODY)), body);
    EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_OTHERBODY)), other);
}

void clickBadVerticesOk(Script& s) {
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Bad Vertices"), win::IDOK); });
}

// New Body, Snap, a click at each corner and Finish: Finish is refused with
// the model check's finding, and the model keeps its two blocks.
TEST_F(EditingTest, ABodySnappedOnCornersAcrossTwoBlocksIsRefusedAtFinish) {
    writeBlocks(false);
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    popupItem(s, atModel(3000, -500), "New Body");
    s.clickOn([] { return win::GetDlgItem(insertionDialog(), IDC_SNAP); });
    for (const auto& [x, z] : kTriangle)
        s.moveTo(atModel(x + 10, z + 10)).clickAt(atModel(x + 10, z + 10));
    s.check([] {
        const model::NewBodyBuffer& b = model::newBodyBuffer();
        ASSERT_EQ(b.n, 3);
        for (int k = 0; k < b.n; ++k) {
            EXPECT_EQ(b.X[static_cast<std::size_t>(k)], kTriangle[static_cast<std::size_t>(k)].first);
            EXPECT_EQ(b.Z[static_cast<std::size_t>(k)], kTriangle[static_cast<std::size_t>(k)].second);
        }
    });
    s.clickOn([] { return win::GetDlgItem(insertionDialog(), IDC_FINISH); });
    s.check([played] {
        expectBadVertices("3", "1");
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        *played = true;
    });
    clickBadVerticesOk(s);
    s.clickOn([] { return win::GetDlgItem(insertionDialog(), win::IDCANCEL); });
    s.check([] {
        EXPECT_EQ(workingModel().NBOD, 2);
        EXPECT_FALSE(model::LBADMODEL(workingModel()));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// File > New Body in the body editor with the same corners typed: refused as
// a body overlapping others, the model unchanged.
TEST_F(EditingTest, ABodyTypedOnCornersAcrossTwoBlocksIsRefusedByTheBodyEditor) {
    constexpr const char* kTitle = "Edit Body";
    writeBlocks(false);
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "File", "New Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kTitle)); });
    for (std::size_t k = 0; k < kTriangle.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        typeIntoCell(s, kTitle, IDC_BODYGRID, 2, row, std::to_string(int(kTriangle[k].first)));
        typeIntoCell(s, kTitle, IDC_BODYGRID, 4, row, std::to_string(int(kTriangle[k].second)));
    }
    typeInto(s, kTitle, IDC_PROPERTY, "2.9");
    s.answerMessageBox(win::IDOK);
    clickField(s, kTitle, win::IDOK);
    s.check([played] {
        ASSERT_TRUE(dialogTitled(kTitle));
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Edges in new body overlap other bodies");
        EXPECT_EQ(workingModel().NBOD, 2);
        *played = true;
    });
    clickField(s, kTitle, win::IDCANCEL);
    s.check([] {
        EXPECT_FALSE(dialogTitled(kTitle));
        EXPECT_EQ(workingModel().NBOD, 2);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A database holding the triangle: the program counts the model illegal
// from the start, and Check Model shows the triangle's overlap with each
// block once, never "Model tests OK".
TEST_F(EditingTest, CheckModelTellsABodyOnCornersAcrossTwoBlocks) {
    writeBlocks(true);
    auto played = std::make_shared<bool>(false);
    Script s;
    s.check([] { EXPECT_TRUE(model::sessionState().BadModel); });
    chooseProfileMenu(s, "File", "Check Model");
    s.check([] { expectBadVertices("1", "3"); });
    clickBadVerticesOk(s);
    s.check([] { expectBadVertices("2", "3"); });
    clickBadVerticesOk(s);
    s.check([played] {
        EXPECT_FALSE(win::IsWindowVisible(dialogTitled("Bad Vertices"))) << "told again";
        for (const auto& box : win::testing::messageBoxes())
            EXPECT_NE(box.text, "Model tests OK");
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
