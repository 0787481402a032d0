#pragma once
// Replacing a file safely: the new contents go to a temporary file in the
// same folder, which is then renamed over the old one. A write that fails
// leaves the old file as it was; a file the user may not write is refused
// (as not created) and left alone. A name that is a link is written through
// to the file it names, made yet or not, and stays a link. Any path the
// system takes can be written, however long the temporary file's would be.
// The new file reaches the disk before it takes the old one's place, and
// it keeps the old one's permissions, and its owner and group as far as
// the system lets the writer give them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace base {

struct AtomicWriteResult {
    bool ok = false;
    bool created = false;  // the temporary file could be created
    // Bytes that reached the temporary file before a failure (all on success).
    std::size_t bytesWritten = 0;
    std::string error;      // what went wrong, for the caller's message
    bool readOnly = false;  // the file is there, and the user may not write it
};

// The file that holds the work the program keeps as saved (its database),
// or none (an empty path), named as the program names files: the file the
// name reaches when read is held itself, whatever name later reaches it. A
// writer of anything else replacing it would take that work off the disk
// while the program still counts it saved: every writer but the file's own
// (`HeldFile::Own`) is refused it, with `why`. The file's own writer, having
// replaced it, holds the new file.
void holdFile(const std::string& path, const std::string& why);
enum class HeldFile { Refused, Own };

AtomicWriteResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                                      HeldFile held = HeldFile::Refused);
AtomicWriteResult writeFileAtomically(const std::string& path, std::string_view text,
                                      HeldFile held = HeldFile::Refused);

// The folder a file is replaced in, held open while the file is staged.
class OpenFolder;

// A file that another writer (a hardcopy driver) fills under a temporary name
// in the target's folder, with the target's extension; it replaces the target
// only when it is complete.
struct StagedFile {
    std::string target;
    std::string temp;   // the name the writer opens it by; empty when it could not be created
    std::string error;  // why not, for the caller's message
    std::shared_ptr<const OpenFolder> folder;
    std::string tempName;  // its name in the folder
};

StagedFile stageFile(const std::string& target);
// Renames the temporary file over the target. A missing one, and an empty
// one unless the writer's empty file is whole, is removed and the target
// left as it was. False (with `error` set) when the target was not replaced.
// A writer that failed discards the file instead.
enum class EmptyFile { NothingWritten, Whole };
bool commitStagedFile(StagedFile& file, EmptyFile empty = EmptyFile::NothingWritten);
void discardStagedFile(const StagedFile& file);

}  // namespace base
