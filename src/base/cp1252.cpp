/*
 * Converts text between CP1252 bytes and UTF-8, one character at a time, and builds file-name
 * conversion on top of that. cp1252ToUnicode and unicodeToCp1252 handle the byte side, and differ
 * from Latin-1 only through the 32-entry table; appendUtf8 and decodeUtf8 handle the UTF-8 side.
 * The file-name functions split a path at its separators and use utf8BeyondAscii and fitsCodePage
 * to decide, part by part, whether a part is converted or kept as it is.
 */
#include "base/cp1252.h"

#include <array>

namespace base {

namespace {

// Bytes 0x80..0x9F, where CP1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Emits one to four bytes depending on the range; for example, 0xE9 is below 0x800, so it gives
// 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD when malformed.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte sets how many continuation bytes follow. A stray continuation byte, or 0xC0 or
    // 0xC1, gets -1 and yields U+FFFD after only that one byte is consumed.
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || (lead >= 0xE0 && extra == 1)) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F for two-byte, 0x0F for three-byte and
    // 0x07 for four-byte sequences.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A sequence cut short by the end of the text, or broken by a non-continuation byte,
        // yields U+FFFD, and i stops at the offending byte so the caller resumes there.
        if (i >= text.size()) return 0xFFFD;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    return cp;
}

// Whether the text is well-formed UTF-8 with at least one character beyond
// ASCII.
bool utf8BeyondAscii(std::string_view text) {
    bool beyond = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t start = i;
        const char32_t cp = decodeUtf8(text, i);
        // U+FFFD can also appear as a real character, so a sequence counts as malformed only when
        // the bytes consumed are not that character's own encoding.
        if (cp == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
        beyond = beyond || lead >= 0x80;
    }
    return beyond;
}

// Whether every character of the UTF-8 text has a byte in the code page.
bool fitsCodePage(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        // unicodeToCp1252 returns 0 both for NUL and for "no byte", so NUL is let through here. A
        // malformed sequence decodes to U+FFFD, which has no byte, and so the text does not fit.
        if (cp != 0 && unicodeToCp1252(cp) == 0) return false;
    }
    return true;
}

// Converts each part of a path between separators with `part`.
template <typename Convert>
std::string convertParts(std::string_view path, Convert part) {
    std::string out;
    std::size_t start = 0;
    // The <= makes the part after a final separator get converted too: "a/b/" calls part for "a",
    // "b" and "", and an empty path yields one empty part.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        out += part(path.substr(start, end - start));
        if (end < path.size()) out += path[end];
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string fileNameToSystem(std::string_view programName) {
    return convertParts(programName, [](std::string_view part) {
        return utf8BeyondAscii(part) ? std::string(part) : cp1252ToUtf8(part);
    });
}

std::string fileNameFromSystem(std::string_view systemName) {
    return convertParts(systemName, [](std::string_view part) {
        return utf8BeyondAscii(part) && fitsCodePage(part) ? utf8ToCp1252(part) : std::string(part);
    });
}

char32_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

bool cp1252Defined(unsigned char byte) {
    const char32_t cp = cp1252ToUnicode(byte);
    return cp < 0x80 || cp >= 0xA0;
}

bool cp1252Printable(unsigned char byte) {
    const char32_t cp = cp1252ToUnicode(byte);
    return cp >= 32 && !(cp >= 127 && cp < 160);
}

unsigned char unicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // A linear search in which the index gives the byte, 0x80 + k; a code point from 0x80 to 0x9F
    // maps back only if the table holds it.
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == cp) return static_cast<unsigned char>(0x80 + k);
    return 0;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decodeUtf8(text, i);
        unsigned char b = unicodeToCp1252(cp);
        // A 0 from unicodeToCp1252 means "no byte" unless the code point was itself NUL, which is
        // kept.
        out += (b == 0 && cp != 0) ? replacement : static_cast<char>(b);
    }
    return out;
}

}  // namespace base
