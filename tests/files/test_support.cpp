/*
 * Sets up and tears down the test doubles declared in test_support.h, and reads and writes whole
 * files for the tests. Each recorder installs its hooks in its constructor and removes them in its
 * destructor, so it acts only for the scope it lives in. MessageLog and FakeToolkit hand
 * files::messageBoxes() and toolkitServices() lambdas that capture `this`, so each must outlive
 * every call that shows a message or opens the selector.
 */
#include "test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/little_endian.h"
#include "base/read_file.h"
#include "files/text_lines.h"

namespace files_test {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pelk-files-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, which is why it gets the string's writable buffer; on
    // failure the constructor throws before path_ is set.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // old_ stays empty when the variable was unset, so the destructor unsets it instead of
    // restoring an empty value.
    if (const char* v = std::getenv(name)) old_ = v;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

MessageLog::MessageLog() {
    files::messageBoxes() = {[this](std::string_view t) { information.emplace_back(t); },
                             [this](std::string_view t) { warnings.emplace_back(t); },
                             [this](std::string_view t) {
                                 questions.emplace_back(t);
                                 // `answer` is read at each question, so a test may change it
                                 // after construction.
                                 return answer;
                             }};
}

MessageLog::~MessageLog() {
    files::resetMessageBoxes();
}

std::vector<std::string> MessageLog::all() const {
    std::vector<std::string> v = information;
    // Holds information, then warnings; questions are left out.
    v.insert(v.end(), warnings.begin(), warnings.end());
    return v;
}

FakeToolkit::FakeToolkit() {
    auto& s = files::toolkitServices();
    s.currentFolder = [this] { return folder; };
    s.changeFolder = [this](const std::string& f) { folderChanges.push_back(f); };
    s.selectFile = [this](const files::FileSelection& request) {
        selectorCalls.push_back(request);
        return selection;
    };
}

FakeToolkit::~FakeToolkit() {
    files::resetToolkitServices();
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    base::ByteBuffer bytes;
    // Files are read up to 1 GiB (1ull << 30 bytes); a larger or unreadable file throws.
    if (!base::readFile(path, bytes, {1ull << 30})) throw std::runtime_error("cannot read " + path);
    return {bytes.begin(), bytes.end()};
}

std::string readText(const std::string& path) {
    auto bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> importLines(std::string_view text, std::size_t limit) {
    std::vector<std::string> lines;
    base::LineCursor cursor = files::textLines(text, limit);
    while (const auto line = cursor.next())
        lines.emplace_back(*line);
    return lines;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!base::writeFile(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void writeText(const std::string& path, std::string_view text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string goldenPath(std::string_view name) {
    // PELK_SOURCE_DIR must be defined when this file is compiled.
    return std::string(PELK_SOURCE_DIR) + "/tests/files/golden/" + std::string(name);
}

}  // namespace files_test
