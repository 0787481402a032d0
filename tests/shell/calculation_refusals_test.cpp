// What the calculation refuses reaches the user once, where the user can act
// on it: a model pasted across the ground says so at the paste, and every
// command that then needs its synthetics says that the model is illegal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editing_test_support.h"

namespace shell::test {
namespace {

std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::testing::messageBoxes())
        texts.push_back(box.text);
    return texts;
}

// Answers for more boxes than any step shows, so that a step that floods
// ends and its boxes are counted; the answers no box took are dropped.
void answerManyBoxes(Script& s) {
    s.check([] {
        win::testing::resetMessageBoxes();
        for (int k = 0; k < 40; ++k)
            win::testing::queueMessageBoxAnswer(win::IDOK);
    });
}

constexpr const char* kIllegal =
    "The model is illegal: no synthetics can be calculated%. File > Check Model shows what is "
    "wrong.";

// The illegal model's message for a command that calculates to PURPOSE.
std::string illegalModel(const std::string& purpose) {
    std::string text = kIllegal;
    text.replace(text.find('%'), 1, purpose.empty() ? "" : " " + purpose);
    return text;
}

// The ridge line, and a second line whose ground lies 500 m down, deeper
// than the tops of the ridge line's bodies (whose sides meet it between its
// stations); its own body lies below it.
void writeRidgeAndSunkenLine() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                               p.MODEL.LVFIX(1) = true;  // something to fit
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "Sunken Line", 40, 4000.0f, {});
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.ELEV(k) = -500.0f;
                               setModel(p, {box(2400, -900, 3000, -600)});
                               views::SCALE_BY(p.AXES[4], p.MODEL, p);
                           }});
}

// Paste Model carries the ridge line's bodies into the sunken line, where
// the first body's side crosses the ground: the paste says what it made,
// and each command that needs the synthetics of that model says, once, that
// it is illegal, rather than nothing (Forward, Hide Body) or that a forward
// calculation is wanted (Transfer, the export of synthetics).
TEST_F(EditingTest, AModelPastedAcrossTheGroundIsToldAndEveryCommandNeedingItsCurveSaysWhy) {
    writeRidgeAndSunkenLine();
    struct Command {
        const char* what;
        std::function<void(Script&)> choose;
        std::string told;
    };
    const Command commands[] = {
        {"Paste Model", [](Script& s) { chooseProfileMenu(s, "Edit", "Paste Model"); },
         "The model pasted fails the model check: an edge of body 1 crosses the ground.\r\n"
         "No synthetics can be calculated for it until it is mended; File > Check Model shows "
         "where."},
        {"Forward", [](Script& s) { chooseProfileMenu(s, "Calculate", "Forward"); },
         illegalModel("")},
        {"Hide Body", [](Script& s) { popupItem(s, atModel(2700, -750), "Hide Body"); },
         illegalModel("")},
        {"Transfer Synthetic to Data",
         [](Script& s) { chooseProfileMenu(s, "File", "Transfer Synthetic to Data"); },
         illegalModel("to transfer to the data")},
        {"Export ASCII Synthetics",
         [](Script& s) {
             clickMenuTitle(s, profileFrame, "File");
             s.clickMenuItem("Export");
             s.clickMenuItem("ASCII Synthetics File");
         },
         illegalModel("to write to a file")},
        {"Single Iteration",
         [](Script& s) {
             chooseProfileMenu(s, "Calculate", "Inverse...");
             s.clickMenuItem("Single Iteration");
         },
         illegalModel("to fit it to the data")},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingProfile().PNAME.trimmed(), "Sunken Line"); });
    for (const Command& c : commands) {
        answerManyBoxes(s);
        c.choose(s);
        s.check([&c, played] {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.told});
            EXPECT_TRUE(model::sessionState().BadModel);
            EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(commands)));
}

}  // namespace
}  // namespace shell::test
