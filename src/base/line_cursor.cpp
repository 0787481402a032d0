/*
 * Takes lines one at a time, saving the unread rest before each so that stepBack can undo exactly
 * one step.
 */
#include "base/line_cursor.h"

namespace base {

std::optional<std::string_view> LineCursor::next() {
    if (rest_.empty()) return std::nullopt;
    before_ = rest_;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // With no LF left, all the rest is the line.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return line.substr(0, limit_);
}

void LineCursor::stepBack() {
    rest_ = before_;
    --number_;
}

}  // namespace base
