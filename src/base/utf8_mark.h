#pragma once
// The UTF-8 byte-order mark a text file may begin with: an editor saving as
// UTF-8 puts it before the first line, where it would become part of that
// line's first word.

#include "base/read_file.h"

namespace base {

// Drops the mark from the front of a text file's bytes, when it is there.
void dropUtf8Mark(ByteBuffer& bytes);

}  // namespace base
