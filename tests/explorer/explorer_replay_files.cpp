// The replays of past faults, kept as files: a comment at the head ('#'
// lines saying what the fault was), a line "seed N", then the journey's
// steps as the explorer prints them.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "explorer.h"

namespace explorer {

ReplayFile readReplayFile(const std::string& path) {
    ReplayFile r;
    r.name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = "cannot be read";
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines = fromReplayText(text.str());
    const auto seedLine = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("seed ", 0) == 0; });
    if (seedLine == lines.end()) {
        r.error = "holds no \"seed N\" line";
        return r;
    }
    std::istringstream seed(seedLine->substr(5));
    if (!(seed >> r.seed) || !(seed >> std::ws).eof()) r.error = "\"" + *seedLine + "\" is no seed";
    lines.erase(seedLine);
    r.steps = std::move(lines);
    return r;
}

std::vector<ReplayFile> replayFiles(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".replay") paths.push_back(e.path().string());
    // The order fixes which shard plays which replay, whatever the file system lists first.
    std::sort(paths.begin(), paths.end());
    std::vector<ReplayFile> out;
    for (const std::string& p : paths) out.push_back(readReplayFile(p));
    return out;
}

std::string asReplayFile(std::uint64_t seed, const std::string& what, const std::vector<std::string>& steps) {
    std::string out;
    std::istringstream lines(what);
    for (std::string l; std::getline(lines, l);) out += "# " + l + "\n";
    return out + "seed " + std::to_string(seed) + "\n" + asReplayText(steps);
}

}  // namespace explorer
