// What the pointer picks in the model section is what stands nearest to it
// on the page, whatever the section's vertical exaggeration: the edge the
// read-out names and the pop-up acts on, the edge a click of a click mode
// puts its vertex on, and the vertex Snap and Lock to Nearest goes to.

#include "editing_test_support.h"

namespace shell::test {
namespace {

// Body 1 under 1000-1600 m from 200 m to 800 m deep, and body 2 a little
// box beside its upper right corner.
void writeBodyAndBox() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -800, 1600, -200), box(1700, -400, 1900, -200)});
                  }});
}

// The section drawn with a metre of depth `e` times as long on the page as
// a metre of distance, its frame's top at the ground, as the section's
// View Properties set it.
void exaggerate(Script& s, float e) {
    s.check([e] {
        util::AxisRecord& a = sectionAxis();
        const float metresPerInch = a.stepX / a.divLengthX;
        a.stepY = metresPerInch / e * a.divLengthY;
        a.startY = -a.stepY * static_cast<float>(a.divCountY);
        util::FINDAS(a);
        refreshProfileWindow();
    });
}

// The point `right` inches right of body 1's left edge and `down` inches
// below its top on the page.
win::robot::Target offTheTopLeftCorner(float right, float down) {
    return [right, down] {
        const util::AxisRecord& a = sectionAxis();
        return screenOfInches(profileClient(), util::PLOFX(1000, a) + a.originX + right,
                              util::PLOFY(-200, a) + a.originY - down);
    };
}

// The pointer 0.02 inch from the left edge and 0.1 inch from the top: well
// inside the pick reach of the one, out of it of the other, and out of
// reach of the corner's vertex.
const win::robot::Target nearTheLeftEdge = offTheTopLeftCorner(0.02f, 0.1f);

TEST_F(EditingTest, TheEdgeNearestOnThePageIsPickedAtAnyExaggeration) {
    for (const float e : {1.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE("exaggeration " + std::to_string(e));
        Script s;
        clickAside(s);
        exaggerate(s, e);
        s.moveTo(nearTheLeftEdge);
        s.check([e] {
            const float shown = sectionAxis().stepX / sectionAxis().divLengthX /
                                (sectionAxis().stepY / sectionAxis().divLengthY);
            ASSERT_NEAR(shown, e, 0.001f * e) << "the section is not exaggerated";
            EXPECT_EQ(pointerState().model.HitEdgeBody, 1);
            EXPECT_EQ(pointerState().model.HitEdgeVertex, 1);
            EXPECT_NE(statusText(profileWindow(), 4).find("Vertices: 1, 2"), std::string::npos)
                << statusText(profileWindow(), 4);
        });
        // 0.06 inch below the top, beyond the pick reach: no edge at all.
        s.moveTo(offTheTopLeftCorner(0.3f, 0.06f));
        s.check([] {
            EXPECT_EQ(pointerState().model.HitEdgeBody, 0);
            EXPECT_NE(statusText(profileWindow(), 4).find("Body: 1, 4 Vertices"),
                      std::string::npos)
                << statusText(profileWindow(), 4);
        });
        // The edge's pop-up puts its vertex on the left edge, level with the
        // pointer.
        popupItem(s, nearTheLeftEdge, "Insert Vertex");
        s.check([] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV2(1), 5);
            const util::AxisRecord& a = sectionAxis();
            EXPECT_FLOAT_EQ(m.XVRT(2), 1000.0f);
            EXPECT_NEAR(util::PLOFY(-200, a) - util::PLOFY(m.ZVRT(2), a), 0.1f, 0.01f);
            EXPECT_EQ(m.XVRT(3), 1000.0f);
            EXPECT_EQ(m.ZVRT(3), -200.0f);
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeBodyAndBox), 0);
    }
}

TEST_F(EditingTest, SnappingGoesToWhatIsNearestOnThePageAtAnyExaggeration) {
    for (const float e : {1.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE("exaggeration " + std::to_string(e));
        Script s;
        clickAside(s);
        exaggerate(s, e);
        // Body 1's upper right corner goes to the box's corner 100 m beside
        // it, not to one 200 m below that, nor to its own 600 m below.
        popupItem(s, atModel(1600, -200), "Snap and Lock to Nearest");
        s.check([] {
            const model::PolygonModel& m = workingModel();
            EXPECT_EQ(m.IPOINT(3), 6);
            EXPECT_EQ(m.XVRT(3), 1700.0f);
            EXPECT_EQ(m.ZVRT(3), -200.0f);
        });
        // A snapping click of a click mode beside the left edge puts a vertex
        // on it (without a snap the edge is left alone).
        popupItem(s, offTheTopLeftCorner(-0.5f, 0.06f), "New Body");
        s.check([] { ASSERT_TRUE(insertionDialog()); });
        s.clickOn([] { return win::GetDlgItem(insertionDialog(), IDC_SNAP); });
        s.moveTo(nearTheLeftEdge).clickAt(nearTheLeftEdge);
        s.check([] {
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.IV2(1), 5);
            EXPECT_EQ(m.XVRT(2), 1000.0f);
            const util::AxisRecord& a = sectionAxis();
            EXPECT_NEAR(util::PLOFY(-200, a) - util::PLOFY(m.ZVRT(2), a), 0.1f, 0.01f);
        });
        s.clickOn([] { return win::GetDlgItem(insertionDialog(), win::IDCANCEL); });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeBodyAndBox), 0);
    }
}

}  // namespace
}  // namespace shell::test
