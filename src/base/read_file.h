#pragma once
// Opening and reading the program's files. A name may stand for a pipe, a
// device or a folder, and a file may be far larger than anything the program
// reads, or never end: every file is opened without waiting (a pipe with no
// writer would hold the program for ever), is read only when it is a plain
// file, and is read no further than its reader can use. Every open of a file
// the program reads goes through openPlainFile, every whole-file read through
// readFile.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/fill_later_allocator.h"

namespace base {

// Why a file was not opened or read.
enum class FileProblem {
    None,
    CannotOpen,    // the system refused it (`error`): missing, not allowed ...
    NotPlainFile,  // a pipe, a device, a socket or a folder
    TooLarge,      // larger than its reader can use
    NotItsKind,    // its first bytes are not those of the file its reader reads (`kind`)
    CannotRead,    // the system's read failed (`error`)
    NoMemory,
};

struct FileOutcome {
    FileProblem problem = FileProblem::None;
    int error = 0;            // the system's error number of CannotOpen and CannotRead
    std::string kind;         // what a NotPlainFile is ("a pipe" ...), what a NotItsKind is not
    std::uint64_t limit = 0;  // the bytes a TooLarge file's reader can use
    explicit operator bool() const { return problem == FileProblem::None; }
    // The problem in the user's words, for the caller's message.
    std::string why() const;
};

// The descriptor of `systemPath` opened with the `open` flags FLAGS (and
// MODE when it is created), or -1 with the problem. The open never waits:
// a name that stands for something other than a plain file is refused
// before it is opened where that can be seen, and after a non-blocking open
// where it cannot; a plain file's descriptor blocks as usual.
int openPlainFile(const std::string& systemPath, int flags, FileOutcome& outcome, mode_t mode = 0);

// What a name stands for when that is something other than a plain file
// ("a pipe", "a device", "a folder" ...); empty for a plain file and for a
// name that stands for nothing. A link is followed.
std::string specialFileKind(const std::string& systemPath);

// The bytes of a whole file, as readFile delivers them.
using ByteBuffer = std::vector<std::uint8_t, FillLaterAllocator<std::uint8_t>>;

// What a reader can use of a file: no more than `largest` bytes, and, when
// `headFits` is given, a file whose first `headSize` bytes (all of a shorter
// file) it accepts; those are looked at before the rest is read.
struct ReadLimits {
    std::uint64_t largest = 0;
    std::size_t headSize = 0;
    bool (*headFits)(std::span<const std::uint8_t> head) = nullptr;
    const char* kind = "such a file";  // the file the reader reads, in the user's words
};

// A plain file named in the program's code page (system_path.h), read in
// the pieces its reader asks for, so that the reader holds no more of it at
// a time than a piece. A file larger than the limit is refused by its size
// before it is read, one whose head the reader does not accept by its head,
// and one that turns out longer than its size said (a file still growing,
// one of the system's own) when the limit is passed.
class FileReader {
  public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Opens the file and looks at its head; after a problem nothing of the
    // file is read.
    FileOutcome open(const std::string& path, const ReadLimits& limits);
    // The file's size as the system gave it at the open.
    std::uint64_t statedSize() const { return size_; }
    // Up to `size` further bytes of the file at `data`: how many, 0 at the
    // end of the file and after a problem, which outcome() then names.
    std::size_t read(std::uint8_t* data, std::size_t size);
    const FileOutcome& outcome() const { return outcome_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t largest_ = 0;
    std::uint64_t taken_ = 0;         // bytes read from the file so far
    std::vector<std::uint8_t> head_;  // read to be looked at first
    std::size_t headDelivered_ = 0;
    FileOutcome outcome_;
};

// Reads a whole plain file through a FileReader into `out`, held once in
// storage of its size; on a problem `out` is left empty.
FileOutcome readFile(const std::string& path, ByteBuffer& out, const ReadLimits& limits);

}  // namespace base
