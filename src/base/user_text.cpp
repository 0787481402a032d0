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

// UTF-16 written without its mark: zero bytes in one of the two places of
// most pairs. A text of the code page holds none.
bool looksLikeUnmarkedUtf16(std::string_view bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    if (n < 4) return false;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] == '\0') ++zeros[i % 2];
    return std::max(zeros[0], zeros[1]) * 4 >= n;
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
    if (looksLikeUnmarkedUtf16(bytes))
        return refused(
            "it looks like UTF-16 text without the mark that tells its byte order; save it as "
            "UTF-8 or as UTF-16 with its mark");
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
