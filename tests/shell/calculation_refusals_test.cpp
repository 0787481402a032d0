// What the calculation refuses reaches the user once, where the user can act
// on it: a model pasted across the ground says so at the paste, and every
// command that then needs its synthetics says that the model is illegal; a
// refusal met while a drag calculates is told once for the drag, not at
// every move of the mouse.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"

namespace shell::test {
namespace {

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
        answerEveryBoxFromHere(s);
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

// Paste Model to All with the ridge line open carries its bodies into the
// sunken line too, across its ground: the one message of the command says
// so, as a paste into the line shown would.
TEST_F(EditingTest, PasteModelToAllTellsOfTheProfilesTheModelNowFailsIn) {
    writeRidgeAndSunkenLine();
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "Edit", "Copy Model");
    s.check([] { win::testing::resetMessageBoxes(); });
    s.answerMessageBox(win::IDOK);
    chooseMenu(s, "Edit", "Paste Model to All");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([played] {
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{
                      "The model pasted fails the model check in 1 profile besides the one "
                      "shown: no synthetics can be calculated for it until it is mended there."});
        EXPECT_TRUE(model::LBADMODEL(database().profile(2).MODEL));
        EXPECT_FALSE(model::sessionState().BadModel);
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A line whose calculation is refused, dragged with AutoCalculate While
// Moving and on Detach (both on, as a new user finds them): each drag of six
// moves tells the refusal once, whichever its kind, and the next drag once
// again.
TEST_F(EditingTest, ARefusalMetDuringADragIsToldOncePerDrag) {
    struct Case {
        const char* what;
        std::function<void(model::ProfileLine&)> spoil;
        std::string told;
    };
    const Case cases[] = {
        {"a strike along the line",
         [](model::ProfileLine& p) { p.MODEL.STRIKE = p.MODEL.AZIM; },
         "STRIKE PARALLEL TO THE PROFILE: NO FORWARD CURVE CAN BE CALCULATED.\r\n"
         "SET A STRIKE ACROSS THE PROFILE IN EDIT > GEOMETRY."},
        {"a length unit not known", [](model::ProfileLine& p) { p.ZUNIT.assign("FATHOMS"); },
         "THE PROFILE'S UNIT \"FATHOMS\" IS NOT KNOWN: NO FORWARD CURVE CAN BE CALCULATED.\r\n"
         "CHOOSE ITS UNITS IN EDIT > DATA PARAMETERS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        writeProfiles("SITE", {[&c](model::ProfileLine& p) {
                          makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                          c.spoil(p);
                      }});
        auto played = std::make_shared<int>(0);
        Script s;
        clickAside(s);
        s.check([] {
            ASSERT_TRUE(files::viewSettings().LCALCMOVE);
            ASSERT_TRUE(files::viewSettings().LCALCDET);
        });
        // The second drag takes the vertex on from where the first left it.
        const std::pair<float, float> ends[] = {{1600, -200}, {1840, -140}, {1720, -100}};
        for (int drag = 0; drag <= 1; ++drag) {
            const auto [x0, z0] = ends[drag];
            const auto [x1, z1] = ends[drag + 1];
            answerEveryBoxFromHere(s);
            s.moveTo(atModel(x0, z0));
            s.pressAt(atModel(x0, z0));
            for (int k = 1; k <= 6; ++k) {
                const float f = static_cast<float>(k) / 6.0f;
                s.moveTo(atModel(x0 + f * (x1 - x0), z0 + f * (z1 - z0)));
            }
            s.check([] { ASSERT_TRUE(views::viewState().DragVertex); });
            s.wait(400);
            s.releaseAt(atModel(x1, z1));
            s.check([&c, played, x1] {
                EXPECT_FALSE(views::viewState().DragVertex);
                EXPECT_NEAR(workingModel().XVRT(3), x1, 30.0f);
                EXPECT_EQ(boxTexts(), std::vector<std::string>{c.told});
                ++*played;
            });
        }
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_EQ(*played, 2);
    }
}

// A legal model whose synthetics are not current cannot give them to the
// data: the user is told to calculate them first.
TEST_F(EditingTest, TransferWithoutCurrentSyntheticsAsksForAForwardCalculation) {
    writeRidgeDatabase("SITE");
    auto played = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([played] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Synthetic data not valid. Please do forward model");
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        *played = true;
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

}  // namespace
}  // namespace shell::test
