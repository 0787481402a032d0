#include "files/database_sections.h"

#include <algorithm>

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

bool SectionReader::take(std::size_t n, std::span<const std::uint8_t>& bytes) {
    if (remaining() < n) {
        bytes = file_.subspan(position_);
        position_ = file_.size();
        return false;
    }
    bytes = file_.subspan(position_, n);
    position_ += n;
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
    std::span<const std::uint8_t> rest;
    return take(length - bytes.size(), rest);
}

bool SectionReader::skip(const SectionHeader& header) {
    std::span<const std::uint8_t> bytes;
    return payload(header, 0, bytes);
}

}  // namespace files
