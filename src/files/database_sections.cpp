#include "files/database_sections.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "files/messages.h"
#include "files/text_fields.h"
#include "util/text_clean.h"
#include "util/text_span.h"

namespace files {

void writeSectionHeader(base::ByteWriter& out, std::string_view keyword, std::int32_t index,
                        std::size_t length) {
    out.text(keyword, 8);
    out.i32(kSectionVersion);
    out.i32(index);
    out.i32(static_cast<std::int32_t>(length));
}

void writeSection(base::ByteWriter& out, std::string_view keyword, std::int32_t index,
                  std::span<const std::uint8_t> payload) {
    writeSectionHeader(out, keyword, index, payload.size());
    out.bytes(payload);
}

std::string fileNameField(std::string_view name) {
    // Names come padded from their 256-character fields; the message shows
    // the name alone, so that what follows it starts where the name ends.
    const std::size_t end = name.find_last_not_of(std::string_view(" \0", 2));
    return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string readErrorMessage(std::size_t position, const Keyword& keyword) {
    return "READ ERROR OR END OF FILE AT BYTE " +
           formatInteger(static_cast<long long>(position), 8) + "\r\nWHILE READING " +
           std::string(cleanedKeyword(keyword).view());
}

std::string notDatabaseFileMessage(std::string_view fileName) {
    return "File is not Pelk-GM Profile Data file:\r\n" + fileNameField(fileName);
}

std::string allocationErrorMessage(std::size_t position, const Keyword& keyword) {
    return "UNABLE TO ALLOCATE ARRAYS AT BYTE " +
           formatInteger(static_cast<long long>(position), 8) + "\r\nWHILE READING " +
           std::string(keyword.view());
}

std::string newVersionMessage(const Keyword& keyword) {
    return "SKIPPING NEW VERSION: " + std::string(keyword.view());
}

std::string unknownSectionMessage(const Keyword& keyword, const Keyword& lastSection) {
    return "DON'T KNOW HOW TO READ " + std::string(cleanedKeyword(keyword).view()) +
           " LAST SUCCESSFUL READ WAS " + std::string(lastSection.view());
}

// Sections of one name are one trouble wherever they stand.
void warnUnknownSection(const Keyword& keyword, const Keyword& lastSection) {
    showWarningOfKind("unknown section " + std::string(cleanedKeyword(keyword).view()),
                      unknownSectionMessage(keyword, lastSection));
}

std::string writeErrorMessage(std::size_t position) {
    return "WRITE ERROR AT BYTE " + formatInteger(static_cast<long long>(position), 8) + ": " +
           formatInteger(0, 8);
}

Keyword cleanedKeyword(const Keyword& keyword) {
    Keyword k = keyword;
    util::CHR_CHK(util::chars(k), static_cast<int>(Keyword::size()));
    return k;
}

namespace {

FileUnread noRoomToRead() {
    FileUnread unread;
    unread.outcome.problem = base::FileProblem::NoMemory;
    return unread;
}

}  // namespace

SectionReader::SectionReader(base::FileReader& file, std::size_t piece)
    : known_(static_cast<std::size_t>(file.statedSize())),
      source_(&file),
      piece_(std::max<std::size_t>(piece, 1)) {}

// Bytes from the source; a failure of the system's reading ends the whole
// read.
std::size_t SectionReader::readOn(std::uint8_t* data, std::size_t size) {
    const std::size_t n = source_->read(data, size);
    if (n == 0 && !source_->outcome()) throw FileUnread{source_->outcome()};
    streamed_ += n;
    known_ = std::max(known_, streamed_);
    return n;
}

// The piece held from the position on, holding at least n bytes where the
// file has them: what was held past the position is kept, the rest read on.
void SectionReader::refill(std::size_t n) {
    const std::size_t keep = position_ < heldEnd() ? heldEnd() - position_ : 0;
    const std::uint8_t* kept = held_.data() + (held_.size() - keep);
    // A payload longer than the rest of the file is cut short there: it
    // takes no room beyond what the file can hold.
    const std::size_t room = std::max(piece_, std::min(n, remaining()));
    if (window_.size() < room) {
        try {
            base::ByteBuffer larger;
            larger.resize(room);
            std::copy_n(kept, keep, larger.data());
            window_.swap(larger);
        } catch (const std::bad_alloc&) {
            throw noRoomToRead();
        }
    } else if (keep > 0) {
        std::memmove(window_.data(), kept, keep);
    }
    heldStart_ = position_;
    std::size_t have = keep;
    while (have < window_.size()) {
        const std::size_t got = readOn(window_.data() + have, window_.size() - have);
        if (got == 0) break;
        have += got;
    }
    held_ = std::span<const std::uint8_t>(window_.data(), have);
}

bool SectionReader::take(std::size_t n, std::span<const std::uint8_t>& bytes) {
    if (n == 0) {
        bytes = {};
        return true;
    }
    if (source_ && (position_ > heldEnd() || heldEnd() - position_ < n)) refill(n);
    const std::size_t at = position_ - heldStart_;
    if (held_.size() - at < n) {
        bytes = held_.subspan(at);
        position_ = heldEnd();
        return false;
    }
    bytes = held_.subspan(at, n);
    position_ += n;
    return true;
}

// Passes over n bytes, leaving the bytes taken last where they are.
bool SectionReader::pass(std::size_t n) {
    const std::size_t inHeld = position_ < heldEnd() ? std::min(n, heldEnd() - position_) : 0;
    position_ += inHeld;
    n -= inHeld;
    if (n == 0) return true;
    if (!source_) return false;
    // Past the piece held the bytes are read and dropped.
    if (passed_.empty()) {
        try {
            passed_.resize(std::min<std::size_t>(piece_, 64 * 1024));
        } catch (const std::bad_alloc&) {
            throw noRoomToRead();
        }
    }
    while (n > 0) {
        const std::size_t got = readOn(passed_.data(), std::min(n, passed_.size()));
        if (got == 0) return false;
        position_ += got;
        n -= got;
    }
    return true;
}

bool SectionReader::readMagic(std::string& magic) {
    std::span<const std::uint8_t> bytes;
    bool ok = take(kDatabaseMagic.size(), bytes);
    magic.assign(bytes.begin(), bytes.end());
    return ok;
}

bool SectionReader::next(SectionHeader& header) {
    headerStart_ = position_;
    std::span<const std::uint8_t> bytes;
    bool ok = take(kSectionHeaderSize, bytes);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 8), keyword_.data());
    if (!ok) return false;
    // Bytes whose keyword holds no character at all (the zeros a full disk
    // or a lost block leaves) are no section: the file ends where they
    // begin, as a file cut there does, instead of a warning for every
    // header's worth of them. A named section the reader does not know is
    // skipped as before.
    if (cleanedKeyword(keyword_).blank()) {
        unread();
        return false;
    }
    base::ByteReader in(bytes);
    header.keyword = in.fixed<8>();
    header.version = in.i32();
    header.index = in.i32();
    header.length = in.i32();
    return true;
}

bool SectionReader::payload(const SectionHeader& header, std::size_t capacity,
                            std::span<const std::uint8_t>& bytes) {
    if (header.length < 0) return false;
    auto length = static_cast<std::size_t>(header.length);
    if (!take(std::min(length, capacity), bytes)) return false;
    return pass(length - bytes.size());
}

bool SectionReader::skip(const SectionHeader& header) {
    std::span<const std::uint8_t> bytes;
    return payload(header, 0, bytes);
}

}  // namespace files
