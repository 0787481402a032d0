#pragma once
// Paths as long as the system takes and longer, for the journeys that give
// them to a file selector or the command line.

#include <cstddef>
#include <filesystem>
#include <string>

namespace files_test {

// A path of at least `bytes` bytes made of names of 200 characters (each
// within the system's 255 a name).
inline std::filesystem::path longPath(const std::filesystem::path& from, std::size_t bytes) {
    std::filesystem::path folder = from;
    for (char letter = 'a'; folder.string().size() < bytes; ++letter)
        folder /= std::string(200, letter);
    return folder;
}

// A folder some 1000 bytes deep, created.
inline std::filesystem::path deepFolder(const std::filesystem::path& from) {
    const std::filesystem::path folder = longPath(from, 1000);
    std::filesystem::create_directories(folder);
    return folder;
}

// A path of exactly `bytes` bytes that names `file` in folders made for it.
inline std::filesystem::path pathOfLength(const std::filesystem::path& from, std::size_t bytes,
                                          const std::string& file) {
    const std::size_t folderBytes = bytes - file.size() - 1;
    std::filesystem::path folder = from;
    for (char letter = 'a'; folderBytes - folder.string().size() - 1 > 255; ++letter)
        folder /= std::string(200, letter);
    folder /= std::string(folderBytes - folder.string().size() - 1, 'z');
    std::filesystem::create_directories(folder);
    return folder / file;
}

// A name longer than the system takes (4095 bytes).
inline std::string pathBeyondTheSystem(const std::filesystem::path& from, const std::string& file) {
    return (longPath(from, 4200) / file).string();
}

}  // namespace files_test
