#pragma once
// The container of the database file: the magic, then tagged sections, each a
// 20-byte header (8-character keyword, version, index, payload length, all
// little-endian) and its payload. The reader works on the whole file in
// memory, or reads the file as it goes, holding a piece of it at a time, and
// applies the rules that every level of the file shares: a payload fills at
// most its destination and the rest is skipped, a short read is a read
// error, a newer version or an unknown keyword is skipped with a message.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "base/little_endian.h"
#include "base/read_file.h"

namespace files {

inline constexpr std::string_view kDatabaseMagic = "PelkFile";
inline constexpr std::size_t kSectionHeaderSize = 20;
inline constexpr std::int32_t kSectionVersion = 1;

using Keyword = base::FixedString<8>;

struct SectionHeader {
    Keyword keyword;
    std::int32_t version = kSectionVersion;
    std::int32_t index = 0;
    std::int32_t length = 0;
};

// Whether the section's payload runs on beyond the `capacity` bytes a reader
// takes of it: a longer record of a newer writer, whose end is passed over.
inline bool runsBeyond(const SectionHeader& header, std::size_t capacity) {
    return header.length > 0 && static_cast<std::size_t>(header.length) > capacity;
}

// Appends a section header (always version 1) and, when given, its payload.
void writeSectionHeader(base::ByteWriter& out, std::string_view keyword, std::int32_t index,
                        std::size_t length);
void writeSection(base::ByteWriter& out, std::string_view keyword, std::int32_t index,
                  std::span<const std::uint8_t> payload);

// A file name as the messages show it: the name without the blanks that pad
// its field.
std::string fileNameField(std::string_view name);

// Message texts of the database file; a keyword in them is cleaned.
std::string readErrorMessage(std::size_t position, const Keyword& keyword);
std::string allocationErrorMessage(std::size_t position, const Keyword& keyword);
std::string newVersionMessage(const Keyword& keyword);
std::string unknownSectionMessage(const Keyword& keyword, const Keyword& lastSection);
std::string writeErrorMessage(std::size_t position);

// The warning of an unknown section, both levels of the file alike: a file
// of many sections of one name says so once, with how many there were.
void warnUnknownSection(const Keyword& keyword, const Keyword& lastSection);
std::string notDatabaseFileMessage(std::string_view fileName);

// A read of the file that the system failed part way (an error, a file
// grown past its reader's limit, no memory for a piece): what was read of
// it is not to be used.
struct FileUnread {
    base::FileOutcome outcome;
};

// What a reader reading its file as it goes holds of it at a time, besides
// the largest payload it takes whole.
inline constexpr std::size_t kReadPiece = 256 * 1024;

class SectionReader {
  public:
    explicit SectionReader(std::span<const std::uint8_t> file) : held_(file), known_(file.size()) {}
    // Reads `file` (opened, its head not yet delivered) as it goes, in
    // pieces of `piece` bytes or of the payload taken when that is larger.
    // Bytes a read hands out stay valid until the next read. A failure of
    // the system's reading throws FileUnread.
    explicit SectionReader(base::FileReader& file, std::size_t piece = kReadPiece);

    // Reads the 8-byte magic; false when the file is too short to hold it.
    bool readMagic(std::string& magic);

    // Reads the next section header; false on a short read (the keyword
    // field then holds what could be read over its previous value) and at a
    // header whose keyword holds no character (zeros), which is left unread.
    bool next(SectionHeader& header);

    // The first min(length, capacity) payload bytes of the current section,
    // with the rest of the payload skipped. False on a short read.
    bool payload(const SectionHeader& header, std::size_t capacity,
                 std::span<const std::uint8_t>& bytes);
    // Skips the whole payload of the current section.
    bool skip(const SectionHeader& header);

    // Steps back over the header just read, so that it is read again.
    void unread() { position_ = headerStart_; }

    std::size_t position() const { return position_; }
    // What the file holds past the position, and in all, as far as it is
    // known: a file read as it goes is taken to be as long as its size said
    // or as what was read of it, whichever is more.
    std::size_t remaining() const { return known_ - position_; }
    std::size_t size() const { return known_; }
    // The keyword field as last read ("NOTHING " before the first header).
    const Keyword& keyword() const { return keyword_; }

  private:
    bool take(std::size_t n, std::span<const std::uint8_t>& bytes);
    bool pass(std::size_t n);
    std::size_t heldEnd() const { return heldStart_ + held_.size(); }
    void refill(std::size_t n);
    std::size_t readOn(std::uint8_t* data, std::size_t size);

    std::span<const std::uint8_t> held_;  // the whole file, or the piece read last
    std::size_t heldStart_ = 0;           // where held_ begins in the file
    std::size_t known_ = 0;
    std::size_t position_ = 0;
    std::size_t headerStart_ = 0;
    Keyword keyword_{"NOTHING "};
    // Reading as it goes.
    base::FileReader* source_ = nullptr;
    std::size_t piece_ = 0;
    std::size_t streamed_ = 0;  // bytes taken from the source
    base::ByteBuffer window_;
    std::vector<std::uint8_t> passed_;  // room for the bytes of a long payload passed over
};

// The keyword with every byte outside the printable ranges made a blank.
Keyword cleanedKeyword(const Keyword& keyword);

}  // namespace files
