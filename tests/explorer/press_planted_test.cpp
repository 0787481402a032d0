// The checks of the presses, the marks and the value labels, on journeys
// with what an unsound program would do planted: a vertex moved by a press
// let go where it was pressed, or a double click that digitises its point
// twice (`still-press`), a mark drawn beside the
// section's frame (`marks-in-frame`), and a value label telling another
// region's value once an earlier body was deleted (`label-body`). The same
// journeys with nothing planted pass whole.

#include "explorer_fixture.h"
#include "files/view_settings.h"
#include "model/label_body.h"
#include "model/session_state.h"
#include "shell/profile_edit.h"
#include "shell/shell_state.h"
#include "util/graph_clip.h"
#include "util/graph_curves.h"
#include "util/pen_plotter.h"
#include "views/model_section.h"

namespace shell::test {
namespace {

class PressPlantedTest : public ExplorerTest {};

// Held still on body 1 with the left button, then on the background with
// the right one (a slow click: its pop-up menu, left by Escape).
const char* const kHeldStill = R"(
drag profc 292 349 292 349 700 0
drag profc 400 200 400 200 450 1
key 27
)";

// Lock This Vertex To Another from vertex 1's pop-up: the vertex marked
// while the mode waits for its leader.
const char* const kWaitingMark = R"(
click profc 247 389 1
item 10 Lock This Vertex To Another
)";

// New Body from the background's pop-up, then a double click on the
// background: one point.
const char* const kDoubleClickDigitised = R"(
click profc 140 249 1
item 0 New Body
dclick profc 100 300
)";

// Body 2 labelled, then body 1 deleted: the label's body is number 1 now.
const char* const kLabelledThenEarlierDeleted = R"(
click profc 505 360 1
item 9 Label Body
click profc 292 349 1
item 8 Delete Body
)";

// The double click's second click put a point on its first.
void pointPutTwice() {
    model::NewBodyBuffer& b = model::newBodyBuffer();
    const std::size_t n = static_cast<std::size_t>(b.n);
    b.X[n] = b.X[n - 1];
    b.Z[n] = b.Z[n - 1];
    ++b.n;
}

void vertexMoved() {
    workingProfile().MODEL.XVRT(1) += 100.0f;
    refreshProfileWindow();
}

// A box in the pen PEN gives when drawn, X inches right of the section's
// origin and half an inch up, drawn with nothing to hold it to the frame.
void boxBesideTheFrame(int (*pen)(), float x) {
    explorer::plantInMarks([pen, x] {
        selectProfileWindow();
        util::AxisRecord& a = sectionAxis();
        util::PLOTXY(a.originX, a.originY, -3, a);
        util::SETPEN(pen());
        util::PCLIPOFF();
        util::BOX_CP(x, 0.5f, 0.05f, 0.05f, false, a);
        util::PLOTXY(0.0f, 0.0f, 3);
    });
}

// In the locks' pen half an inch left of the section's origin, over its
// axis numbers.
void markBesideTheFrame() {
    boxBesideTheFrame([] { return files::viewSettings().K_LOCK; }, -0.5f);
}

// In the first body's pen, as View > Vertices drew one for a vertex on the
// frame's line.
void vertexBoxBesideTheFrame() {
    boxBesideTheFrame([] { return files::viewSettings().K_BODY[0]; }, -0.08f);
}

// In the fixed mark pen, which other drawings take too, as a pivot or a
// lock's inner box drawn unheld.
void pivotBesideTheFrame() {
    boxBesideTheFrame([] { return views::kMarkPen; }, -0.08f);
}

void toldTheBackground() {
    model::LabelSet& l = workingProfile().LABELS;
    l.ITOLD[static_cast<std::size_t>(l.NLAB - 1)] = model::kToldBackground;
}

TEST_F(PressPlantedTest, ThePressChecksFindAStillPressThatDragsAMarkOutsideItsFrameAndALabelOfAnotherBody) {
    expectFindings(std::vector<PlantedCase>{
        {"held still with either button", kHeldStill, 0, {}, nullptr, "checked a still press was a click"},
        {"held still, a vertex moved", kHeldStill, 1, vertexMoved, "still-press"},
        {"a double click in New Body", kDoubleClickDigitised, 0, {}, nullptr,
         "checked a still press zoomed nothing"},
        {"a double click in New Body, its point put twice", kDoubleClickDigitised, 3, pointPutTwice,
         "still-press"},
        {"a vertex waiting for its leader", kWaitingMark, 0, {}, nullptr,
         "checked the marks lie within the section's frame"},
        {"a vertex waiting for its leader, a mark beside the frame", kWaitingMark, 2, markBesideTheFrame,
         "marks-in-frame"},
        {"a vertex waiting for its leader, a vertex box beside the frame", kWaitingMark, 2,
         vertexBoxBesideTheFrame, "marks-in-frame"},
        {"a vertex waiting for its leader, a pivot beside the frame", kWaitingMark, 2,
         pivotBesideTheFrame, "marks-in-frame"},
        {"a body labelled and an earlier one deleted", kLabelledThenEarlierDeleted, 0, {}, nullptr,
         "checked a value label tells its body"},
        {"a body labelled and an earlier one deleted, the label telling the background",
         kLabelledThenEarlierDeleted, 4, toldTheBackground, "label-body"},
    });
}

}  // namespace
}  // namespace shell::test
