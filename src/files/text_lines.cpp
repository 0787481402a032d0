/*
 * Reads files as text decoded from their encoding, splits text into lines, writes lines atomically
 * with CRLF endings and wraps the toolkit's file selector. readTextBytes carries every read:
 * base::readFile under the text limits, then decodeUserText, with the bytes replaced by the
 * decoded text when decoding changed them. writeTextLines joins the lines and reports where a
 * partial write stopped.
 */
#include "files/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>

#include "base/atomic_write.h"
#include "base/cp1252.h"
#include "base/fortran_format.h"
#include "base/system_path.h"
#include "base/user_text.h"
#include "files/toolkit_services.h"

namespace files {

namespace {

constexpr std::size_t kTextHead = 4096;

// A head counts as text unless it is nonempty and every byte in it is zero. kTextReading applies
// this test to the first 4096 bytes.
bool textHead(std::span<const std::uint8_t> head) {
    return std::any_of(head.begin(), head.end(), [](std::uint8_t b) { return b != 0; }) ||
           head.empty();
}

constexpr base::ReadLimits kTextReading{kImportFileLimit, kTextHead, textHead, "a text file"};

}  // namespace

base::FileOutcome readTextBytes(const std::string& path, base::ByteBuffer& bytes,
                                base::TextEncoding chosen, base::TextEncoding* readAs) {
    base::FileOutcome read = base::readFile(path, bytes, kTextReading);
    if (!read) return read;
    base::UserText decoded = base::decodeUserText(textOf(bytes), chosen);
    if (readAs) *readAs = decoded.encoding;
    // On a refusal, swapping with an empty buffer frees the bytes. The outcome then reports the
    // file as not text, giving the decoder's reason.
    if (!decoded.read()) {
        base::ByteBuffer().swap(bytes);
        read.problem = base::FileProblem::NotItsKind;
        read.kind = "text the program can read: " + decoded.refusal;
    } else if (decoded.changed) {
        bytes.assign(decoded.text.begin(), decoded.text.end());
    }
    return read;
}

base::LineCursor textLines(std::string_view text, std::size_t limit) {
    // Text from the first 0x1A byte on is ignored. With no such byte, find gives npos and substr
    // keeps the whole text.
    return base::LineCursor(text.substr(0, text.find('\x1A')), limit);
}

TextFile readTextFile(const std::string& path, base::TextEncoding chosen) {
    TextFile file;
    file.outcome = readTextBytes(path, file.bytes, chosen);
    return file;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // Any type other than not_found counts as existing, including the none type that an error
    // other than absence gives.
    return std::filesystem::status(base::systemPath(path, base::NameUse::Read), ec).type() !=
           std::filesystem::file_type::not_found;
}

long long fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(base::systemPath(path, base::NameUse::Read), ec);
    if (ec) return -1;
    return static_cast<long long>(size);
}

TextWrite writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += kCrLf;
    }
    const base::AtomicWriteResult r = base::writeFileAtomically(path, std::string_view(text));
    TextWrite w;
    w.opened = r.created;
    w.ok = r.ok;
    w.error = r.error;
    // failedLine is set only when the file was created. With lines "ab" and "cde" (4 and 5 bytes)
    // and 6 bytes written, the first line ends at 4 ≤ 6 and the second at 9 > 6, so failedLine is
    // 2.
    if (!r.ok && w.opened) {
        // The line in which the write stopped: lines wholly written come first.
        std::size_t reached = 0;
        int line = 1;
        for (const auto& l : lines) {
            reached += l.size() + kCrLf.size();
            if (reached > r.bytesWritten) break;
            ++line;
        }
        w.failedLine = line;
    }
    return w;
}

std::string bareFileName(std::string_view fileName) {
    // As the name is written: no file of another case lends it its name.
    const std::string path = base::systemPath(fileName, base::NameUse::Write);
    // The part after the last '/' of the system path is turned back into a file name. With no '/',
    // npos + 1 is 0, so the whole path is used.
    return base::fileNameFromSystem(path.substr(path.find_last_of('/') + 1));
}

ChosenFile chosenFile(const std::string& path) {
    ChosenFile f;
    f.path = path;
    f.name = bareFileName(path);
    return f;
}

namespace {
std::optional<std::string> select(std::string_view filter, std::string_view title, int flags,
                                  std::string_view proposed) {
    FileSelection sel;
    sel.filter = std::string(filter);
    sel.flags = flags;
    sel.title = std::string(title);
    sel.proposedName = std::string(proposed);
    auto& selector = toolkitServices().selectFile;
    // With no selector installed, nothing is chosen.
    return selector ? selector(sel) : std::nullopt;
}
}  // namespace

std::optional<std::string> selectFileToWrite(std::string_view filter, std::string_view title,
                                             std::string_view proposed) {
    return select(filter, title, kSelectSaveFlags, proposed);
}

std::optional<ChosenFile> selectFileToRead(std::string_view filter, std::string_view title) {
    const auto chosen = select(filter, title, kSelectOpenFlags, {});
    if (!chosen) return std::nullopt;
    ChosenFile file = chosenFile(*chosen);
    // A chosen path whose bare name is blank counts as no choice.
    if (file.name.blank()) return std::nullopt;
    return file;
}

std::string profileNameOf(const base::FixedString<256>& name) {
    std::string_view n = name.trimmed();
    const auto dot = n.find('.');
    // The trimmed name is cut at its first dot unless the dot comes first: "line3.dat" gives
    // "line3", while ".hidden" stays whole.
    if (dot != std::string_view::npos && dot > 0) n = n.substr(0, dot);
    return std::string(n);
}

std::string rightAligned(long long value, int width) {
    // The formatter is called without Overflow::Widen; when it gives nothing, the field is all
    // asterisks.
    auto text = base::formatInteger(value, "I" + std::to_string(width));
    return text ? *text : std::string(static_cast<std::size_t>(width), '*');
}

}  // namespace files
