#include "base/system_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include "base/cp1252.h"

namespace base {

namespace {

bool present(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameButForCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

// The entry of FOLDER that the program spells as NAME, or, to read, one
// spelt so but for case; the first in byte order when several are, so that
// the choice is stable. Empty for none.
std::string entrySpelt(const std::string& folder, std::string_view name, NameUse use) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return {};
    std::string exact, caseless;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        const std::string spelt = fileNameFromSystem(entry);
        if (spelt == name) {
            if (exact.empty() || entry < exact) exact = entry;
        } else if (use == NameUse::Read && sameButForCase(spelt, name)) {
            if (caseless.empty() || entry < caseless) caseless = entry;
        }
    }
    ::closedir(d);
    return exact.empty() ? caseless : exact;
}

// Builds the path name by name, looking each up in the folder before it.
class PathWalk {
  public:
    explicit PathWalk(std::string start) : path_(std::move(start)) {}

    // One part of the path between "/", named for USE.
    void add(std::string_view part, NameUse use) {
        if (part.find('\\') != std::string_view::npos) {
            if (const std::string whole = existing(part, use); !whole.empty()) {
                append(whole);
                return;
            }
            for (std::size_t start = 0;;) {
                const std::size_t end = part.find('\\', start);
                const bool last = end == std::string_view::npos;
                const std::string_view piece = part.substr(start, last ? part.npos : end - start);
                if (!piece.empty()) add(piece, last ? use : NameUse::Read);
                if (last) return;
                start = end + 1;
            }
        }
        if (part == "." || part == "..") {
            append(std::string(part));
            return;
        }
        std::string found = existing(part, use);
        if (found.empty()) {
            found = fileNameToSystem(part);
            resolving_ = false;  // nothing below a missing folder can exist
        }
        append(found);
    }

    std::string result() && { return std::move(path_); }

  private:
    // The system's name of the entry that stands for PART, empty for none.
    std::string existing(std::string_view part, NameUse use) const {
        if (!resolving_) return {};
        const std::string converted = fileNameToSystem(part);
        if (present(joined(path_, converted))) return converted;
        return entrySpelt(path_, part, use);
    }

    void append(const std::string& name) { path_ = joined(path_, name); }

    std::string path_;
    bool resolving_ = true;
};

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::string systemPath(std::string_view programName, NameUse use, std::string_view folder) {
    if (programName.empty()) return {};
    const bool absolute = isSeparator(programName.front());
    PathWalk walk(absolute ? std::string("/") : std::string(folder));
    // Parts between "/"; the last names the file, the others folders.
    std::string_view rest = programName.substr(absolute ? 1 : 0);
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        const bool last = end == std::string_view::npos ||
                          rest.find_first_not_of('/', end) == std::string_view::npos;
        if (!part.empty()) walk.add(part, last ? use : NameUse::Read);
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    std::string path = std::move(walk).result();
    if (path.empty()) path = ".";
    if (isSeparator(programName.back()) && !isSeparator(path.back())) path += '/';
    return path;
}

}  // namespace base
