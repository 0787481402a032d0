#pragma once
// Where the hover and click read-outs of the views go: the status-bar parts
// and the cursor shape of the window under the mouse. The shell binds it to
// the toolkit; tests record what was written.

#include <array>
#include <string>
#include <string_view>

namespace views {

class HoverOutput {
  public:
    virtual ~HoverOutput() = default;
    virtual void statusText(int part, std::string_view text) = 0;
    virtual void cursorShape(int shape) = 0;
};

// Writes to the current window's status bar and the toolkit's cursor shape.
HoverOutput& toolkitHoverOutput();

// A status text of 30 characters. Its numbers are as wide as they need:
// a read-out is read, never counted in columns.
class StatusText {
  public:
    StatusText() { buf_.fill(' '); }
    StatusText& add(std::string_view s);
    // Right-aligned integer in width characters, or as many as it needs.
    StatusText& addInt(long value, int width);
    // Fixed point with decimals digits, right-aligned in width characters,
    // or as many as it needs.
    StatusText& addFixed(float value, int width, int decimals);
    // Runs of blanks reduced to one.
    StatusText& collapse();
    // Every `from` that starts within the first `limit` characters replaced
    // by `to` (which must not be longer).
    StatusText& replaceWithin(int limit, std::string_view from, std::string_view to);
    // Leading blanks removed.
    StatusText& leftJustify();
    std::string_view view() const;

  private:
    std::array<char, 30> buf_;
    int len_ = 0;
};

// A real in 12 characters as FMTFN writes it (five decimals, trailing zeros
// kept), a magnitude below 0.001 (which FMTFN writes as 0.0) in the digits
// that tell it, right-aligned.
void fixedValueText(float value, std::array<char, 12>& buf);

// A value the profile holds (a property, a vertex, a station, a reading) as
// the read-outs show it: every digit it holds and none more, as the
// dialogs that hold it read it back (util::fullNumber), a whole number
// keeping its point ("100."). `keepLeading` puts its digits where a
// 12-character fixed-point field starts them, a value that field writes as
// 0.0 right-aligned in it.
std::string valueText(float value, bool keepLeading = false);

// The pointer's own position in a graph as a read-out shows it: no more
// decimals than a 12-character field of five decimals shows, and none the
// position does not hold; a magnitude below 0.001 in the digits that tell it.
std::string positionText(float value);

// A real in three significant digits for a part with little room: fixed
// point from 0.01 to 99999 (trailing zeros dropped, the point kept, as in
// valueText), else a two-digit mantissa and a short exponent ("3.3E-4").
std::string_view shortValueText(float value, std::array<char, 12>& buf);

// Text cut at its last non-blank character.
std::string_view trimRight(std::string_view s);

}  // namespace views
