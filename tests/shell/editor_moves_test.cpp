// A vertex that an editor places takes along what hangs on it, as a drag
// does: the vertices locked to it keep their places beside it, and a layer
// it ends is laid out again from there, so the database saved reads back as
// it was written.

#include <memory>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "model/vertex_locks.h"

namespace shell::test {
namespace {

constexpr const char* kBodyEditor = "Edit Body";

// Body 1, vertices 1 (1000, -800), 2 (1000, -200), 3 (1600, -200),
// 4 (1600, -800), shares the edge at 1600 m with body 2, whose left corners
// 5 (1600, -800) and 6 (1600, -200) follow body 1's right corners. Body 2's
// far side ends at `farBottom` below 2200 m; `more` bodies follow.
void writeSharedEdge(float farBottom, const std::vector<BodyOutline>& more = {}) {
    writeProfiles("SITE", {[farBottom, more](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies = {
                          box(1000, -800, 1600, -200),
                          {{1600, -800}, {1600, -200}, {2200, -200}, {2200, farBottom}}};
                      bodies.insert(bodies.end(), more.begin(), more.end());
                      makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                      p.MODEL.IPOINT(5) = 4;
                      p.MODEL.IPOINT(6) = 3;
                  }});
}

void typeRightCorners(Script& s, const std::string& x) {
    popupItem(s, atModel(1300, -500), "Edit Body");
    s.check([] { ASSERT_TRUE(dialogTitled(kBodyEditor)); });
    typeIntoCell(s, kBodyEditor, IDC_BODYGRID, 2, 3, x);
    typeIntoCell(s, kBodyEditor, IDC_BODYGRID, 2, 4, x);
}

void expectSharedEdgeAt(float x) {
    const model::PolygonModel& m = workingModel();
    for (int v = 3; v <= 6; ++v)
        EXPECT_EQ(m.XVRT(v), x) << "vertex " << v;
    EXPECT_EQ(m.ZVRT(5), m.ZVRT(4));
    EXPECT_EQ(m.ZVRT(6), m.ZVRT(3));
    EXPECT_EQ(m.IPOINT(5), 4);
    EXPECT_EQ(m.IPOINT(6), 3);
}

// The right corners typed at 1550 m: body 2's left corners stay on them,
// locked as they were, and the database saved reads back whole. Cancel
// after typing, and OK on what the editor shows, move nothing.
TEST_F(EditingTest, CornersTypedInTheBodyEditorTakeTheirFollowersAlong) {
    writeSharedEdge(-800);
    auto shown = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    typeRightCorners(s, "1500");
    clickField(s, kBodyEditor, win::IDCANCEL);
    s.check([] {
        ASSERT_FALSE(dialogTitled(kBodyEditor));
        expectSharedEdgeAt(1600.0f);
        EXPECT_FALSE(workingProfileChanged());
    });
    typeRightCorners(s, "1550");
    clickField(s, kBodyEditor, win::IDOK);
    s.check([shown] {
        ASSERT_FALSE(dialogTitled(kBodyEditor)) << lastMessage();
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        expectSharedEdgeAt(1550.0f);
        EXPECT_FALSE(model::sessionState().BadModel);
        // Body 2 grew by the strip the first gave up.
        EXPECT_FLOAT_EQ(std::fabs(workingModel().AREAS(2)), 650.0f * 600.0f);
        *shown = workingModel();
    });
    popupItem(s, atModel(1300, -500), "Edit Body");
    clickField(s, kBodyEditor, win::IDOK);
    s.check([shown] {
        ASSERT_FALSE(dialogTitled(kBodyEditor));
        EXPECT_TRUE(workingModel() == *shown);
    });
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(readsBackWhole(dir_ / "SITE.TQM"));
}

// Body 2's bottom runs down to (2200, -1000) over a small body 3 inside it:
// the corners typed at 1650 m take body 2's bottom edge through body 3.
// The edit is refused with the reason, and the model stays as it was.
TEST_F(EditingTest, CornersWhoseFollowersWouldCrossAnotherBodyAreRefused) {
    writeSharedEdge(-1000, {box(1700, -828, 1740, -818)});
    auto before = std::make_shared<model::PolygonModel>();
    Script s;
    clickAside(s);
    s.check([before] {
        ASSERT_FALSE(model::LBADMODEL(workingModel()));
        *before = workingModel();
    });
    typeRightCorners(s, "1650");
    s.answerMessageBox(win::IDOK);
    clickField(s, kBodyEditor, win::IDOK);
    s.check([before] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Vertices locked to this body would make edges of other bodies overlap");
        EXPECT_TRUE(workingModel() == *before);
        ASSERT_TRUE(dialogTitled(kBodyEditor));
    });
    clickField(s, kBodyEditor, win::IDCANCEL);
    s.check([before] {
        EXPECT_TRUE(workingModel() == *before);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The standard two bodies over a layer (body 3, vertices 9-15) whose top
// line ends at (3800, -1100), and a triangle (body 4) whose corner
// (3850, -1050) is the nearest vertex to that end. Snap and Lock to
// Nearest on the end: the layer's far closing vertices follow it up, and
// the database saved reads back as it was written.
TEST_F(EditingTest, SnappingALayersEndLaysItsClosingVertices) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      std::vector<BodyOutline> bodies =
                          twoBodiesOverALayer({{0, -1100}, {2000, -1300}, {3800, -1100}});
                      bodies.push_back({{3850, -1050}, {3700, -950}, {3850, -950}});
                      makeProfile(p, "Ridge Line", 41, 4000.0f, bodies);
                      p.MODEL.LAYER(3) = true;
                      model::FDAREA(p.MODEL);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
    Script s;
    clickAside(s);
    popupItem(s, atModel(3800, -1100), "Snap and Lock to Nearest");
    s.check([] {
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.IV1(3), 9);
        ASSERT_EQ(m.IV2(3), 15);
        EXPECT_EQ(m.IPOINT(11), 16);
        EXPECT_EQ(m.XVRT(11), 3850.0f);
        EXPECT_EQ(m.ZVRT(11), -1050.0f);
        EXPECT_EQ(m.ZVRT(12), -1050.0f);
        EXPECT_TRUE(model::layerExtended(m, 3));
        EXPECT_FALSE(model::sessionState().BadModel);
    });
    saveProfileAndDatabaseThenExit(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(readsBackWhole(dir_ / "SITE.TQM"));
}

}  // namespace
}  // namespace shell::test
