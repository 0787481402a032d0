#pragma once
// What a reader or a command meets item after item is told once. While a
// MessageTally lives, every message shown through the library's boxes (and
// through the file layer's) is held back; when the tally ends, the first
// message of each kind is shown, in the order the kinds came, with how many
// times more the same was met. A kind is the message's text with its numbers
// set aside (vertex 12 and vertex 13 of a body are one trouble), unless the
// teller names one. Tallies nest: an inner one hands what it held to the one
// around it. A question shows what is held first, so that nothing told
// before it comes after it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

using ShowText = std::function<void(std::string_view)>;

class MessageTally {
  public:
    MessageTally();
    // What a box does when it is shown (a test's robot may throw from it)
    // goes on to the caller; while an exception is on its way already, the
    // boxes are shown and what they throw is dropped.
    ~MessageTally() noexcept(false);
    MessageTally(const MessageTally&) = delete;
    MessageTally& operator=(const MessageTally&) = delete;

    // Holds TEXT as the message of KIND, to be shown through SHOW; a kind
    // held already only counts TIMES more.
    void hold(std::string_view kind, std::string_view text, const ShowText& show, int times = 1);

  private:
    friend void tellHeldMessages();
    // Shows what is held, or hands it to AROUND, and begins again.
    void handOn(MessageTally* around);

    struct Held {
        std::string kind, text;
        ShowText show;
        int times = 0;
    };
    std::vector<Held> held_;
    // Messages of kinds beyond those held, only counted: a reader whose every
    // item says something different still shows a few boxes.
    int unheld_ = 0;
    ShowText unheldShow_;
    MessageTally* outer_ = nullptr;
    int exceptionsAtStart_ = 0;
};

// Shows TEXT through SHOW, or holds it in the innermost tally. The kind is
// the text with its numbers set aside.
void tell(std::string_view text, const ShowText& show);
// The same with the kind named by the teller (messages of one trouble whose
// texts differ in more than numbers, such as the names of unknown sections).
void tellOfKind(std::string_view kind, std::string_view text, const ShowText& show);
// Shows at once what every tally holds: before a question is asked.
void tellHeldMessages();

// The text of a message met TIMES times: the first, and how many more.
std::string toldTimes(std::string_view text, int times);

}  // namespace util
