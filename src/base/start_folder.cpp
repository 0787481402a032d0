/*
 * Keeps the folder noted at start-up in a static string and joins relative names to it, or to the
 * current folder when that string is empty.
 */
#include "base/start_folder.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace base {

namespace {

std::string& startFolder() {
    static std::string folder;
    return folder;
}

std::string currentFolder() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    // An unreadable current folder gives an empty string, so fromStartFolder returns the name
    // unchanged.
    return ec ? std::string() : folder;
}

bool absolute(std::string_view name) {
    // Needs a nonempty name; a drive letter with a colon ("C:x") also counts as absolute.
    if (name.front() == '/' || name.front() == '\\') return true;
    return name.size() >= 2 && name[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

void noteStartFolder() {
    startFolder() = currentFolder();
}

std::string fromStartFolder(std::string_view name) {
    if (name.empty() || absolute(name)) return std::string(name);
    std::string folder = startFolder().empty() ? currentFolder() : startFolder();
    if (folder.empty()) return std::string(name);
    if (folder.back() != '/') folder += '/';
    return folder + std::string(name);
}

}  // namespace base
