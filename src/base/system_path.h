#pragma once
// The path of the system that a file name of the program stands for. The
// program spells names in its code page (cp1252.h); the system's names are
// bytes, UTF-8 as a rule, though a file an older system made may hold
// Latin-1 bytes. Each name of a path is looked for in its folder as it
// stands converted, then as the entry the program spells the same way (so a
// name the system listed reaches that very file, whatever its bytes), then,
// to read only, as an entry that differs from it in the case of ASCII
// letters. "\" separates folders as "/" does, except within a name that
// exists with it. A name found nowhere is the converted name as given.

#include <string>
#include <string_view>

namespace base {

// What a file is named for. A file to read (or to write into as it is) may
// be found under another case of its letters; a file to write (to make,
// replace, empty or remove) is only the one whose name is spelt as given, so
// that a name given in another case is a file of its own and never the
// other one written over.
enum class NameUse { Read, Write };

// FOLDER, a path of the system, is where a relative name starts; empty for
// the current folder, when a relative name gives a relative path.
std::string systemPath(std::string_view programName, NameUse use, std::string_view folder = {});

}  // namespace base
