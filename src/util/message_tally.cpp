#include "util/message_tally.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace util {

namespace {

// The most kinds one tally shows; the messages of further kinds are counted.
constexpr std::size_t kHeldKinds = 12;

thread_local MessageTally* innermost = nullptr;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text with every number (its sign and point with it) made one mark and
// every run of blanks one blank: numbers right-aligned in their columns
// ("VERTEX    2", "VERTEX  100") are the same trouble.
std::string kindOf(std::string_view text) {
    std::string kind;
    kind.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = (c == '-' || c == '+') && i + 1 < text.size() && isDigit(text[i + 1]);
        if (isDigit(c) || sign) {
            while (i + 1 < text.size() && (isDigit(text[i + 1]) || text[i + 1] == '.'))
                ++i;
            kind += '#';
        } else if (c == ' ') {
            if (kind.empty() || kind.back() != ' ') kind += ' ';
        } else {
            kind += c;
        }
    }
    return kind;
}

// Messages in small letters get the count in small letters too.
bool hasSmallLetters(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string toldTimes(std::string_view text, int times) {
    std::string told(text);
    if (times <= 1) return told;
    const int more = times - 1;
    const std::string n = std::to_string(more);
    if (hasSmallLetters(text))
        told += "\r\n\r\nThe same was met " + n + (more == 1 ? " more time." : " more times.");
    else
        told += "\r\n\r\nTHE SAME WAS MET " + n + (more == 1 ? " MORE TIME." : " MORE TIMES.");
    return told;
}

MessageTally::MessageTally() : outer_(innermost), exceptionsAtStart_(std::uncaught_exceptions()) {
    innermost = this;
}

MessageTally::~MessageTally() noexcept(false) {
    // Tallies live in scopes: the one ending is the innermost.
    innermost = outer_;
    if (std::uncaught_exceptions() <= exceptionsAtStart_) {
        handOn(outer_);
        return;
    }
    try {
        handOn(outer_);
    } catch (...) {
    }
}

void MessageTally::hold(std::string_view kind, std::string_view text, const ShowText& show,
                        int times) {
    if (!show) return;
    auto same =
        std::find_if(held_.begin(), held_.end(), [kind](const Held& h) { return h.kind == kind; });
    if (same != held_.end()) {
        same->times += times;
        return;
    }
    if (held_.size() >= kHeldKinds) {
        unheld_ += times;
        if (!unheldShow_) unheldShow_ = show;
        return;
    }
    held_.push_back({std::string(kind), std::string(text), show, times});
}

void MessageTally::handOn(MessageTally* around) {
    std::vector<Held> held = std::exchange(held_, {});
    const int unheld = std::exchange(unheld_, 0);
    const ShowText unheldShow = std::exchange(unheldShow_, nullptr);
    for (const Held& h : held) {
        if (around)
            around->hold(h.kind, h.text, h.show, h.times);
        else
            h.show(toldTimes(h.text, h.times));
    }
    if (unheld > 0) {
        const std::string text =
            "MORE MESSAGES OF OTHER KINDS WERE LEFT UNSHOWN: " + std::to_string(unheld);
        if (around)
            around->hold(kindOf(text), text, unheldShow);
        else
            unheldShow(text);
    }
}

void tell(std::string_view text, const ShowText& show) {
    tellOfKind(kindOf(text), text, show);
}

void tellOfKind(std::string_view kind, std::string_view text, const ShowText& show) {
    if (innermost)
        innermost->hold(kind, text, show);
    else if (show)
        show(text);
}

void tellHeldMessages() {
    std::vector<MessageTally*> tallies;
    for (MessageTally* t = innermost; t; t = t->outer_)
        tallies.push_back(t);
    // What the outer ones hold came before what the inner ones hold.
    MessageTally* const was = innermost;
    innermost = nullptr;
    for (auto t = tallies.rbegin(); t != tallies.rend(); ++t)
        (*t)->handOn(nullptr);
    innermost = was;
}

}  // namespace util
