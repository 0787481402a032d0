#pragma once
// The lines of a text read whole, taken one after another as views into the
// text. A reader goes through a file's lines without a copy of each: the
// memory they take is the file's own, however many lines it holds (a record
// per line would cost a file of empty lines many times its size).

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace base {

class LineCursor {
  public:
    // Lines end at LF, a CR before it dropped; a last line without LF counts
    // too. Each line is cut to `limit` characters.
    explicit LineCursor(std::string_view text, std::size_t limit = std::string_view::npos)
        : rest_(text), limit_(limit) {}

    // The next line; nothing at the end of the text.
    std::optional<std::string_view> next();
    // Takes the line that `next` gave last once more.
    void stepBack();
    // The number of the line `next` gave last, counted from 1.
    int number() const { return number_; }
    bool atEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
    std::string_view before_;  // the rest before the last line was taken
    std::size_t limit_;
    int number_ = 0;
};

// Calls F with each blank-delimited word of a line, as a view into it.
template <typename F>
void forEachWord(std::string_view line, F&& f) {
    std::size_t i = 0;
    while ((i = line.find_first_not_of(' ', i)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        f(line.substr(i, end - i));
        i = end;
    }
}

}  // namespace base
