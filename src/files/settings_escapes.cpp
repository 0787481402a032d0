/*
 * Turns a settings value into a form free of blanks, control bytes and "%" and back: escapedText
 * writes each such byte as "%" and two uppercase hex digits, unescapedText reverses it, and
 * escapedKey and beginsEscaped mark such lines by their key.
 */
#include "files/settings_escapes.h"

#include <algorithm>

namespace files {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hexDigit(char c) {
    // Only uppercase digits count, as escapedText writes them; a lowercase one gives -1.
    const char* at = std::find(kHex, kHex + 16, c);
    return at == kHex + 16 ? -1 : static_cast<int>(at - kHex);
}

bool escapedByte(unsigned char u) {
    return u <= 0x20 || u == 0x7F || u == '%';
}

}  // namespace

bool standsAsItIs(std::string_view value) {
    const bool control = std::any_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    // A trailing blank would be lost by a reader that drops trailing blanks.
    return !control && (value.empty() || value.back() != ' ');
}

std::string escapedKey(std::string_view key) {
    // Drops the key's final "=", so "LastDir=" gives "LastDir%=".
    return std::string(key.substr(0, key.size() - 1)) + "%=";
}

bool beginsEscaped(std::string_view line, std::string_view key) {
    const std::string_view name = key.substr(0, key.size() - 1);
    return line.starts_with(name) && line.substr(name.size()).starts_with("%=");
}

std::string escapedText(std::string_view value) {
    std::string out;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (!escapedByte(u)) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
    return out;
}

std::string unescapedText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A "%" without two hex digits after it stays literal ("%zz", or "%2" at the end), while
        // "%20" becomes a blank.
        const bool code = text[at] == '%' && at + 2 < text.size() && hexDigit(text[at + 1]) >= 0 &&
                          hexDigit(text[at + 2]) >= 0;
        if (!code) {
            out += text[at];
            continue;
        }
        out += static_cast<char>(hexDigit(text[at + 1]) * 16 + hexDigit(text[at + 2]));
        at += 2;
    }
    return out;
}

}  // namespace files
