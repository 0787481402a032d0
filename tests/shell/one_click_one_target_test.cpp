// A click in the profile window acts on the one thing under the pointer. A
// label lying over a station takes the click: its text is asked for, and
// however that question is left, the station beneath is not read out as
// well; a station with no label over it is read out.

#include <memory>

#include "editing_test_support.h"
#include "platform/robot/finder.h"

namespace shell::test {
namespace {

const char* const kTextDialog = "Get Character String";

// The standard profile with its text label laid over the datum of station
// 20 (1900 m, beside the top of the bump).
void writeLabelOverAStation() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      labelAnomaly(p);
                      model::LabelSet& l = p.LABELS;
                      l.XCLAB[0] = l.XARRO[0] = p.STAT(20);
                      l.YCLAB[0] = l.YARRO[0] = p.DAT(20, 1);
                  }});
}

// How the label's text question is left.
enum class Leave { CancelButton, Escape, CloseBox, OkAsItStands, NewTextByReturn };

struct Cell {
    const char* name;
    Leave leave;
    const char* textAfter;  // the label's text once the question is left
};

const Cell kCells[] = {
    {"Cancel", Leave::CancelButton, "Anomaly"},
    {"Escape", Leave::Escape, "Anomaly"},
    {"the close box", Leave::CloseBox, "Anomaly"},
    {"OK as it stands", Leave::OkAsItStands, "Anomaly"},
    {"a new text and Return", Leave::NewTextByReturn, "Crest"},
};

void leave(Script& s, Leave way) {
    const auto button = [](int id) {
        return [id] { return win::GetDlgItem(dialogTitled(kTextDialog), id); };
    };
    switch (way) {
        case Leave::CancelButton: s.clickOn(button(win::IDCANCEL)); return;
        case Leave::Escape: s.key(win::VK_ESCAPE); return;
        case Leave::CloseBox:
            s.check([] { win::PostMessageA(dialogTitled(kTextDialog), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); });
            return;
        case Leave::OkAsItStands: s.clickOn(button(win::IDOK)); return;
        case Leave::NewTextByReturn:
            s.chord({win::VK_CONTROL, 'A'}).text("Crest").key(win::VK_RETURN);
            return;
    }
}

// A quick click of the left button on a point the pointer rests on.
void clickOn(Script& s, const win::robot::Target& at) {
    s.moveTo(at);
    s.clickAt(at);
}

TEST_F(EditingTest, AClickOnALabelOverAStationAsksOnlyTheLabelsText) {
    writeLabelOverAStation();
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.check([] {
        files::sessionState().LVLabels = true;
        refreshProfileWindow();
    });
    for (const Cell& c : kCells) {
        s.moveTo(atStation(20));
        s.check([c] {
            // Both under the pointer: the label, and the station it lies over,
            // read out in the status bar.
            ASSERT_EQ(pointerState().label.HitLabel, 1) << c.name << ": the label is not under the pointer";
            ASSERT_NE(statusText(profileWindow(), 3).find("20 Point"), std::string::npos)
                << c.name << ": the station is not under the pointer: " << statusText(profileWindow(), 3);
        });
        answerEveryBoxFromHere(s, 5);
        clickOn(s, atStation(20));
        s.check([c] { ASSERT_TRUE(dialogTitled(kTextDialog)) << c.name << ": the label's text not asked for"; });
        leave(s, c.leave);
        s.check([c, played] {
            EXPECT_FALSE(dialogTitled(kTextDialog)) << c.name;
            EXPECT_TRUE(boxTexts().empty()) << c.name << ": the label's question left by " << c.name
                                            << " was followed by \"" << boxTexts().front() << "\"";
            EXPECT_EQ(workingProfile().LABELS.CMODL[0].trimmed(), c.textAfter) << c.name;
            ++*played;
        });
    }
    // A station with no label over it is read out by the same click.
    answerEveryBoxFromHere(s, 5);
    clickOn(s, atStation(30));
    s.check([played] {
        EXPECT_FALSE(dialogTitled(kTextDialog)) << "a station's click asked for a label's text";
        const std::vector<std::string> told = boxTexts();
        ASSERT_EQ(told.size(), 1u) << "the station's click is read out once";
        EXPECT_EQ(told.front().rfind("East: 502900 North: 6000000 Station: 2900", 0), 0u) << told.front();
        ++*played;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(kCells)) + 1) << "steps not played";
}

}  // namespace
}  // namespace shell::test
