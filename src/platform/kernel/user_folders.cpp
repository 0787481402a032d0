/*
 * Resolves the folders where the program keeps its own files. The three per-user kinds share
 * programFolder: an absolute XDG variable wins, otherwise the home folder plus the kind's usual
 * subfolder is used, and the program's subfolder is appended to either. userHomeFolder takes HOME
 * when it is absolute, else the effective user's password entry. An empty result there leaves
 * every per-user folder empty. siteConfigFolders splits XDG_CONFIG_DIRS, and userStateFile
 * additionally creates the state folder.
 */
#include "platform/kernel/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace win {

namespace {

bool absolute(const char* path) {
    return path && path[0] == '/';
}

// The folder of the variable when it is absolute, else the home's folder
// below it; empty without a home.
std::string programFolder(const char* variable, const char* belowHome) {
    // For example, XDG_CONFIG_HOME=/x gives /x plus the subfolder. A relative or unset value falls
    // back to the home folder plus belowHome.
    if (const char* set = std::getenv(variable); absolute(set))
        return std::string(set) + "/pelk-gm";
    const std::string home = userHomeFolder();
    return home.empty() ? std::string() : home + belowHome + "/pelk-gm";
}

}  // namespace

std::string userHomeFolder() {
    if (const char* home = std::getenv("HOME"); absolute(home)) return home;
    // The files are made by the effective user: its home is theirs.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !absolute(found->pw_dir))
        return {};
    return found->pw_dir;
}

std::string userConfigFolder() {
    return programFolder("XDG_CONFIG_HOME", "/.config");
}

std::string userStateFolder() {
    return programFolder("XDG_STATE_HOME", "/.local/state");
}

std::string userDataFolder() {
    return programFolder("XDG_DATA_HOME", "/.local/share");
}

std::vector<std::string> siteConfigFolders() {
    const char* set = std::getenv("XDG_CONFIG_DIRS");
    const std::string_view folders = set ? set : "";
    std::vector<std::string> found;
    // The <= lets the last entry be visited, and an unset variable is read as one empty entry. For
    // example, "/etc/xdg::rel:/opt" keeps only /etc/xdg and /opt.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string entry(folders.substr(start, end - start));
        if (absolute(entry.c_str())) found.push_back(entry + "/pelk-gm");
        start = end + 1;
    }
    if (found.empty()) found.push_back("/etc/xdg/pelk-gm");
    return found;
}

std::string userStateFile(std::string_view name) {
    const std::string folder = userStateFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    // Creation errors are ignored, and the name is returned even when the folder could not be
    // made.
    std::filesystem::create_directories(folder, ec);
    return folder + "/" + std::string(name);
}

}  // namespace win
