// print-named: every print job the program keeps in the print folder (the
// "PDF file" printer's, or a job the print system refused) is named after
// what it printed: the database of the map, or the profile. A job named
// "document-<time>" or with no name before its time cannot be told from
// the others in the folder, and the user looking for a printout has to
// open them all.

#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "explorer.h"
#include "platform/gdi/printing.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

std::optional<JourneyFiles>& printedBefore() {
    static std::optional<JourneyFiles> files;
    return files;
}

}  // namespace

JourneyFiles printedNow() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(win::printFolder(), ec);
    JourneyFiles out;
    if (ec || folder.empty()) return out;
    for (const auto& [name, stamp] : filesNow())
        if (fs::weakly_canonical(name, ec).parent_path() == folder) out[name] = stamp;
    return out;
}

namespace {

// A title as a file name holds it: letters, digits, - and _, every other
// character a _.
std::string asFileName(const std::string& title) {
    std::string out;
    for (const char c : title)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return out.substr(0, 60);
}

// The names a print job may have: the map's, after its database ("map"
// when the database has no name yet), and each profile's.
std::set<std::string> printNames() {
    std::set<std::string> names;
    const std::string db(shell::database().DBNAME.trimmed());
    names.insert(db.empty() ? std::string("map") : asFileName(db + " map"));
    const model::ProfileDatabase& d = shell::database();
    for (int i = 1; i <= d.NPROF && i <= static_cast<int>(d.PROFS.size()); ++i)
        names.insert(asFileName(std::string(d.profile(i).PNAME.trimmed())));
    if (shell::currentProfile() > 0) names.insert(asFileName(std::string(shell::workingProfile().PNAME.trimmed())));
    names.erase("");
    return names;
}

// The name a job was kept under, without the time it was printed at (and
// the number that tells two of one second apart).
std::string jobName(const std::string& path) {
    static const std::regex stamped(R"(^(.*)-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.pdf$)");
    const std::string file = std::filesystem::path(path).filename().string();
    std::smatch m;
    if (std::regex_match(file, m, stamped)) return m[1].str();
    return std::filesystem::path(file).stem().string();
}

}  // namespace

void printingBefore() {
    printedBefore() = printedNow();
}

void printingAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    if (!printedBefore()) return;
    const JourneyFiles before = std::move(*printedBefore());
    printedBefore().reset();
    const std::vector<std::string> written = filesWritten(before, printedNow());
    if (written.empty()) return;
    const std::set<std::string> names = printNames();
    for (const std::string& path : written) {
        reached("checked a print job's name");
        const std::string name = jobName(path);
        if (name != "document" && names.contains(name)) continue;
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "\"" : ", \"") + n + "\"";
        report({"print-named", "a print job kept as " + std::filesystem::path(path).filename().string() +
                                   ", named after neither the database's map nor a profile (" + known + ")"});
        return;
    }
}

}  // namespace explorer
