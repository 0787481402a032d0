#pragma once
// Text files of the importers and exporters. Readers take the whole file and
// go through its lines at line feeds, accepting LF and CR LF endings and
// cutting lines to their limit, without a copy of each line; writers end
// every line with CR LF and replace the file through a temporary file, so a
// failed write leaves the old file in place.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "base/line_cursor.h"
#include "base/read_file.h"
#include "base/user_text.h"

namespace files {

inline constexpr std::string_view kCrLf = "\r\n";

// The largest file an import reads, the largest survey the database holds
// written as text: a larger file is refused by its size before it is read.
inline constexpr std::uint64_t kImportFileLimit = 1ull << 30;

// The whole of a text file an import reads, as the program's code page
// (base/user_text.h: UTF-8 with or without its mark and UTF-16 by its mark
// converted); one whose first bytes are all zero (a file of holes, a disk
// image) is refused as no text after those, and one whose form cannot be
// told with the reason.
// CHOSEN: the encoding the user chose; READ := the one the text was read in.
base::FileOutcome readTextBytes(const std::string& path, base::ByteBuffer& bytes,
                                base::TextEncoding chosen = base::TextEncoding::Found,
                                base::TextEncoding* read = nullptr);

inline std::string_view textOf(const base::ByteBuffer& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The lines of a text, as views into it: split at LF with a CR before it
// dropped, each cut to `limit` characters; a last line without LF counts
// too. A DOS end-of-file mark (Ctrl-Z) ends the text: what follows it is no
// part of the file.
base::LineCursor textLines(std::string_view text, std::size_t limit);

// A text file read whole; its lines are views into its bytes.
struct TextFile {
    base::FileOutcome outcome{base::FileProblem::CannotOpen, 0, {}, 0};
    base::ByteBuffer bytes;
    bool read() const { return bool(outcome); }
    std::string_view text() const { return textOf(bytes); }
    // Its lines, each cut to `limit` characters.
    base::LineCursor lines(std::size_t limit) const { return textLines(text(), limit); }
};

TextFile readTextFile(const std::string& path,
                      base::TextEncoding chosen = base::TextEncoding::Found);

// Whether the name stands for anything at all: a pipe, a folder or a loop
// of links is there, and its reader says what it is rather than that no
// file was found.
bool fileExists(const std::string& path);
// Size in bytes; -1 when there is no such file.
long long fileSize(const std::string& path);

struct TextWrite {
    bool opened = false;  // the file could be created
    bool ok = false;      // every line was written
    int failedLine = 0;   // first line that did not reach the file (1-based)
    std::string error;    // what the system said of a failure, for the message
};

// Writes the lines, each ended by CR LF, in place of the file at `path`.
TextWrite writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// A selected path as the file layer keeps it: the path to open, whole, and
// the bare file name (which the system keeps within 255 bytes) in a
// 256-character field for names and messages.
struct ChosenFile {
    std::string path;
    base::FixedString<256> name;
};

// The file's name with the folder removed: after the last "/", or "\" where
// that is no character of an existing file's name.
std::string bareFileName(std::string_view fileName);

// A path with its bare name, blank-padded.
ChosenFile chosenFile(const std::string& path);

// Asks for a file to read with the open-file selector; nothing when the choice
// was cancelled or its name is blank.
std::optional<ChosenFile> selectFileToRead(std::string_view filter, std::string_view title);

// Asks for a name to write under with the save-file selector; nothing when the
// choice was cancelled.
std::optional<std::string> selectFileToWrite(std::string_view filter, std::string_view title,
                                             std::string_view proposed = {});

// A bare name up to (not including) its first ".", the name a profile
// read from the file takes (NewProfileNames cuts it to its field).
std::string profileNameOf(const base::FixedString<256>& name);

// A number right-aligned in `width` columns (asterisks when it does not fit).
std::string rightAligned(long long value, int width);

}  // namespace files
