#pragma once
// The program keeps text as Windows code page 1252 bytes; the desktop speaks
// UTF-8. These convert at that boundary (display, clipboard, file names).

#include <string>
#include <string_view>

namespace base {

// The Unicode code point of one CP1252 byte. The five bytes the code page
// leaves undefined map to the C1 control of the same value.
char32_t cp1252ToUnicode(unsigned char byte);

// Whether the code page gives the byte a character or a control code of
// its own: false for the five codes it leaves undefined.
bool cp1252Defined(unsigned char byte);

// Whether the byte is a character that is printed: neither a control code
// nor one of the five codes the page leaves undefined (which stand for
// control codes).
bool cp1252Printable(unsigned char byte);

// The CP1252 byte of a code point, or 0 when the code page has none.
unsigned char unicodeToCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view text);

// Characters the code page cannot hold, and malformed UTF-8, become `replacement`.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');

// File names: the program holds them in its code page, the system in UTF-8.
// Each part of a path between "/" or "\\" is converted on its own. A part
// that is UTF-8 with letters beyond ASCII already (a name from the system
// that the code page cannot hold, or one converted before) stays as it is,
// and so does a part from the system that is no UTF-8 (Latin-1 bytes): the
// program shows its bytes as its code page does. (A name of the code page
// whose bytes happen to read as UTF-8, such as "\xC3\xA9", is taken for
// UTF-8: the price of that.) A name the program hands the system goes
// through systemPath (system_path.h), which finds the file it stands for.
std::string fileNameToSystem(std::string_view programName);
std::string fileNameFromSystem(std::string_view systemName);

}  // namespace base
