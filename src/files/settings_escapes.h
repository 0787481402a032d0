#pragma once
// The escaped form of a settings line. A text value that cannot stand in
// its line as it is (a line break or another control character would end
// the line or stand for something else, a blank at the end of a value read
// without its trailing blanks would be lost) is written under the key's
// escaped form, "LastDir%=" for "LastDir=", with every blank, control
// character and "%" of it as "%XX". Files of earlier releases never hold
// such a key, and no value of theirs is decoded: they read as they always
// did.

#include <string>
#include <string_view>

namespace files {

// Whether the value may be written after its key as it is.
bool standsAsItIs(std::string_view value);

// "KEY%=" for "KEY=".
std::string escapedKey(std::string_view key);
// Whether the line begins with the escaped form of the key.
bool beginsEscaped(std::string_view line, std::string_view key);

std::string escapedText(std::string_view value);
std::string unescapedText(std::string_view text);

}  // namespace files
