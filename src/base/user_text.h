#pragma once
// The bytes of a text a user's program wrote (a spreadsheet's export, a
// logger's file, an editor's), as the text the program keeps: its code
// page (base/cp1252.h). A text may come as UTF-8, with or without the mark
// an editor puts before it, as UTF-16 of either byte order told by its
// mark or, without it, by the places its zero bytes take, or in the code
// page itself. What cannot be told (zero bytes of no byte order, a mark
// the bytes after it do not follow) is refused with its reason rather than
// read a character at a time as numbers.

#include <string>
#include <string_view>

namespace base {

// The encodings a text is read in; Found: the one its bytes show, as above.
enum class TextEncoding { Found, CodePage, Utf8, Utf16Le, Utf16Be };

// How the user is told an encoding ("UTF-8", "Windows-1252", ...).
std::string_view encodingName(TextEncoding encoding);

struct UserText {
    std::string text;       // in the program's code page, when `changed`
    std::string refusal;    // why the bytes cannot be read as text; empty when they can
    bool changed = false;   // false: the bytes are the text as they stand (no copy is made)
    TextEncoding encoding = TextEncoding::CodePage;  // what the bytes were read as
    bool read() const { return refusal.empty(); }
};

// The text of BYTES in the encoding CHOSEN, or the one they show. A
// character the code page has no room for becomes "?"; bytes that are no
// text of the encoding chosen are refused with the place they stop being so.
UserText decodeUserText(std::string_view bytes, TextEncoding chosen = TextEncoding::Found);

}  // namespace base
