#include "base/user_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/cp1252.h"

namespace base {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// BYTES of the encoding FROM as UTF-8, by the C library's converter;
// nothing when they are not of that encoding (BAD := the byte, from 1,
// where they stop being so).
std::optional<std::string> toUtf8(std::string_view bytes, const char* from, std::size_t& bad) {
    const iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outAt = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t r = iconv(cd, &in, &inLeft, &outAt, &outLeft);
        done = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: not of the encoding, or cut inside a character
        bad = bytes.size() - inLeft + 1;
        break;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(done);
    return out;
}

// UTF-16 written without its mark, told by its bytes: the letters of a
// sheet (digits, signs, separators) have a zero byte beside them, after
// them in LE and before them in BE, so zeros fill one of the two places of
// most pairs and hardly any of the other. A text of the code page holds no
// zero; bytes with zeros in both places are no text either way.
std::optional<TextEncoding> unmarkedUtf16(std::string_view bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    if (n < 4) return std::nullopt;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] == '\0') ++zeros[i % 2];
    const std::size_t most = std::max(zeros[0], zeros[1]), fewest = std::min(zeros[0], zeros[1]);
    if (most * 4 < n || fewest * 8 > most) return std::nullopt;
    return zeros[1] > zeros[0] ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
}

// Whether the bytes hold enough zeros to be no text of the code page or UTF-8.
bool manyZeros(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 4096);
    const auto zeros = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\0'));
    return head.size() >= 4 && zeros * 4 >= head.size();
}

bool beyondAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

UserText refused(std::string why) {
    UserText t;
    t.refusal = std::move(why);
    return t;
}

UserText converted(std::string utf8, TextEncoding encoding) {
    UserText t;
    t.text = utf8ToCp1252(utf8, '?');
    t.changed = true;
    t.encoding = encoding;
    return t;
}

const char* converterName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16Le: return "UTF-16LE";
        case TextEncoding::Utf16Be: return "UTF-16BE";
        default: return "UTF-8";
    }
}

UserText fromMarked(std::string_view bytes, TextEncoding encoding) {
    std::size_t bad = 0;
    auto utf8 = toUtf8(bytes, converterName(encoding), bad);
    const std::string name = encoding == TextEncoding::Utf8 ? "UTF-8" : "UTF-16";
    if (!utf8)
        return refused("it begins with the mark of " + name + " text, but its byte " +
                       std::to_string(bad) + " after the mark is no such text");
    return converted(std::move(*utf8), encoding);
}

// BYTES in the encoding the user chose, its mark dropped where they begin with it.
UserText asChosen(std::string_view bytes, TextEncoding chosen) {
    if (chosen == TextEncoding::CodePage) return {};
    const std::string_view mark = chosen == TextEncoding::Utf8      ? kUtf8Mark
                                  : chosen == TextEncoding::Utf16Le ? kUtf16LeMark
                                                                    : kUtf16BeMark;
    if (bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
    std::size_t bad = 0;
    auto utf8 = toUtf8(bytes, converterName(chosen), bad);
    if (!utf8)
        return refused("its byte " + std::to_string(bad) + " is no " +
                       std::string(encodingName(chosen)) + " text");
    return converted(std::move(*utf8), chosen);
}

}  // namespace

std::string_view encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Found: return "as found";
        case TextEncoding::CodePage: return "Windows-1252";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16Le: return "UTF-16 LE";
        case TextEncoding::Utf16Be: return "UTF-16 BE";
    }
    return {};
}

UserText decodeUserText(std::string_view bytes, TextEncoding chosen) {
    if (chosen != TextEncoding::Found) return asChosen(bytes, chosen);
    if (bytes.starts_with(kUtf8Mark)) return fromMarked(bytes.substr(3), TextEncoding::Utf8);
    if (bytes.starts_with(kUtf16LeMark)) return fromMarked(bytes.substr(2), TextEncoding::Utf16Le);
    if (bytes.starts_with(kUtf16BeMark)) return fromMarked(bytes.substr(2), TextEncoding::Utf16Be);
    if (const std::optional<TextEncoding> utf16 = unmarkedUtf16(bytes)) {
        std::size_t bad = 0;
        if (auto utf8 = toUtf8(bytes, converterName(*utf16), bad))
            return converted(std::move(*utf8), *utf16);
        return refused("it reads as " + std::string(encodingName(*utf16)) +
                       " text without its mark, but its byte " + std::to_string(bad) +
                       " is no such text");
    }
    if (manyZeros(bytes))
        return refused(
            "its zero bytes tell no byte order of UTF-16 text without its mark; choose its "
            "encoding, or save it as UTF-8 or as UTF-16 with its mark");
    if (beyondAscii(bytes)) {
        // Letters beyond ASCII that form UTF-8 are UTF-8; others are the
        // code page's own bytes, as the program always read them.
        std::size_t bad = 0;
        if (auto utf8 = toUtf8(bytes, "UTF-8", bad))
            return converted(std::move(*utf8), TextEncoding::Utf8);
    }
    return {};
}

}  // namespace base
