#include "util/message_tally.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/message_box.h"
#include "toolkit/core/toolkit_state.h"
#include "util/message_boxes.h"

namespace util {
namespace {

class MessageTallyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tk::toolkitState().reset();
        win::testing::resetMessageBoxes();
    }
    void TearDown() override { win::testing::resetMessageBoxes(); }
    static std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (const auto& box : win::testing::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

// Messages that differ only in their numbers are one kind: the first is shown
// when the tally ends, with how many more there were; other kinds keep their
// order, and a message met once is shown as it is.
TEST_F(MessageTallyTest, EachKindIsShownOnceWithHowManyMoreWhenTheTallyEnds) {
    {
        const MessageTally tally;
        for (int v = 2; v <= 300; ++v) {
            char text[64];  // numbers right-aligned in their columns
            std::snprintf(text, sizeof text, "VERTEX %4d OF BODY %3d IS AT %.1f.", v, 1, -0.5 * v);
            WINMSG(text);
            if (v == 3) WINWRN("Two bodies overlap");
        }
        WINMSG("READ SUCCESSFUL WITH 1 BODY AND 300 VERTICES.");
        EXPECT_TRUE(shown().empty()) << "held until the tally ends";
    }
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "VERTEX    2 OF BODY   1 IS AT -1.0.\r\n\r\nTHE SAME WAS MET 298 MORE TIMES.",
                  "Two bodies overlap", "READ SUCCESSFUL WITH 1 BODY AND 300 VERTICES."}));
    EXPECT_EQ(win::testing::messageBoxes()[1].style, win::MB_OK | win::MB_ICONEXCLAMATION);
    WINMSG("No tally: shown at once");
    EXPECT_EQ(shown().back(), "No tally: shown at once");
}

// An inner tally hands what it held to the one around it, so that a loop of
// readers counts together; a kind the teller names gathers texts that differ
// in more than numbers; a question shows what is held before it is asked.
TEST_F(MessageTallyTest, TalliesNestAndAQuestionComesAfterWhatWasHeld) {
    const ShowText box = [](std::string_view t) { WINMSG(t); };
    {
        const MessageTally outer;
        for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
            const MessageTally inner;
            tellOfKind("unknown", std::string("UNKNOWN SECTION ") + name, box);
        }
        tell("the first", box);
        bool yes = true;
        win::testing::queueMessageBoxAnswer(win::IDYES);
        WINQUE("Go on?", yes);
        EXPECT_TRUE(yes);
        tell("after the question", box);
        tell("after the question", box);
    }
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "UNKNOWN SECTION ALPHA\r\n\r\nTHE SAME WAS MET 2 MORE TIMES.", "the first",
                  "Go on?", "after the question\r\n\r\nThe same was met 1 more time."}));
}

// A tally whose items all say something different still shows a few boxes,
// and says how many it did not show.
TEST_F(MessageTallyTest, ManyKindsShowAFewBoxesAndCountTheRest) {
    {
        const MessageTally tally;
        for (char c = 'A'; c <= 'Z'; ++c)
            WINMSG(std::string("CANNOT READ ") + c);
    }
    const std::vector<std::string> texts = shown();
    ASSERT_LT(texts.size(), 16u);
    EXPECT_EQ(texts.front(), "CANNOT READ A");
    const int unshown = 26 - static_cast<int>(texts.size() - 1);
    EXPECT_EQ(texts.back(),
              "MORE MESSAGES OF OTHER KINDS WERE LEFT UNSHOWN: " + std::to_string(unshown));
}

}  // namespace
}  // namespace util
