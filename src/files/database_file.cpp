#include "files/database_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "base/atomic_write.h"
#include "base/read_file.h"
#include "base/system_path.h"
#include "files/database_sections.h"
#include "files/messages.h"
#include "files/session_state.h"
#include "files/text_lines.h"
#include "files/toolkit_services.h"
#include "files/unsaved_changes.h"
#include "files/view_services.h"
#include "model/session_state.h"
#include "util/text_search.h"

namespace files {

void useDatabaseFile(const std::string& path) {
    sessionState().DatabasePath = path;
    base::holdFile(path, "it holds the database in use; choose another name");
}

namespace {

constexpr std::string_view kFilter = "Pelk-GM Binary File|*.TQM|";
constexpr std::string_view kTitle = "Pelk-GM Binary File";

enum class Action { Reload, Load, Open, Save, SaveAs };

// The action by the abbreviation rule: the patterns' capitals are required,
// their small letters may be left off.
Action actionOf(std::string_view text) {
    std::string field(text.substr(0, std::min<std::size_t>(text.size(), 10)));
    field.resize(10, ' ');
    const std::pair<std::string_view, Action> patterns[] = {{"Reload    ", Action::Reload},
                                                            {"Load      ", Action::Load},
                                                            {"Open      ", Action::Open},
                                                            {"Save      ", Action::Save},
                                                            {"SaveAs    ", Action::SaveAs}};
    for (const auto& [pattern, action] : patterns)
        if (util::LCUQEQ(field, pattern, 10)) return action;
    return Action::SaveAs;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// Moves a complete image into the program's database.
bool commit(DatabaseImage& image, model::ProfileDatabase& database, util::AxisRecord& mapAxis) {
    model::ProfileDatabase fresh;
    if (!model::allocateDatabase(fresh)) {
        showInformation("CANNOT ALLOCATE PROFILE DATA");
        return false;
    }
    static_cast<model::DatabaseHeader&>(fresh) = image.database;
    const int n = image.database.NPROF;
    for (int i = 1; i <= n; ++i) {
        fresh.profile(i) = std::move(image.database.profile(i));
        fresh.name(i) = image.database.name(i);
    }
    model::CLEARDB(database);
    database = std::move(fresh);
    mapAxis = image.mapAxis;
    int current = image.currentProfile;
    if (current < 0 || current > n) current = n > 0 ? 1 : 0;
    model::sessionState().CurrentProfile = current;
    return true;
}

struct Names {
    std::string path;   // the file actually read or written
    std::string given;  // the name the database and the last-file names derive from
    bool chosen = false;
    // The start's reading of the last database: it is remembered by the
    // name the settings gave it, so that a run that changes nothing leaves
    // the settings as they were.
    bool reload = false;
};

// The file to use, or nothing when no name was given or chosen.
std::optional<Names> chooseFile(const model::ProfileDatabase& db, Action action,
                                std::string_view fileName) {
    const bool writing = action == Action::Save || action == Action::SaveAs;
    // A database never read from a file has none of its own to be saved
    // over, whatever name it carries: where it goes is asked, as for a new
    // one.
    const bool unnamed = db.DBNAME.view().find('*') != std::string_view::npos || !fromFile(db);
    Names names;
    if (action == Action::Open || action == Action::SaveAs || (action == Action::Save && unnamed)) {
        FileSelection request{std::string(kFilter), writing ? kSelectSaveFlags : kSelectOpenFlags,
                              "", std::string(kTitle)};
        auto chosen = toolkitServices().selectFile(request);
        if (!chosen) return std::nullopt;
        // The name as chosen: a blank it ends in is its own.
        names.path = *chosen;
        names.given = bareFileName(names.path);
        names.chosen = true;
    } else if (action == Action::Load) {
        names.path = names.given = trimmed(fileName);
    } else {
        names.path = names.given = trimmed(db.DBNAME.view()) + ".TQM";
        // The file the database came from or went to, wherever it lies; at
        // the start, the last database by the whole path the settings keep
        // (its name there is cut to 24 characters).
        const std::string& known = sessionState().DatabasePath;
        names.reload = action == Action::Reload;
        if (!known.empty() && names.reload)
            names.path = names.given = known;
        else if (!known.empty() && databaseNameOf(bareFileName(known)) == db.DBNAME)
            names.path = known;
    }
    if (names.given.empty() || names.path.empty()) return std::nullopt;
    return names;
}

// A file shorter than the magic is left to the reader, which says where it
// ends.
bool startsAsDatabase(std::span<const std::uint8_t> head) {
    return head.size() < kDatabaseMagic.size() ||
           std::equal(kDatabaseMagic.begin(), kDatabaseMagic.end(), head.begin());
}

constexpr base::ReadLimits kDatabaseReading{kDatabaseFileLimit, kDatabaseMagic.size(),
                                            startsAsDatabase};

// The file opened to be read, or nothing after the message that says why.
bool openDatabaseFile(const std::string& path, base::FileReader& file) {
    const base::FileOutcome opened = file.open(path, kDatabaseReading);
    if (opened.problem == base::FileProblem::NotItsKind)
        showInformation(notDatabaseFileMessage(path));
    else if (opened.problem == base::FileProblem::CannotOpen)
        showInformation("CANNOT OPEN FILE: " + fileNameField(path) + "\r\n" + opened.why());
    else if (!opened)
        showInformation(unreadFileMessage(fileNameField(path), opened));
    return bool(opened);
}

void readDatabase(model::ProfileDatabase& db, util::AxisRecord& mapAxis, const Names& names,
                  int& status) {
    // A name given in another case than the file's finds the file; the
    // database keeps the name given, and a Save makes a file of that name
    // rather than write over the one read.
    // Only a name that stands for nothing is a file not found; any other
    // trouble with it (a loop of links, a folder that may not be entered)
    // is the reader's to tell, in the system's words.
    std::error_code ec;
    const std::string path = base::systemPath(names.path, base::NameUse::Read);
    if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        showInformation("CANNOT FIND FILE: " + fileNameField(names.path));
        return;
    }
    status = 1;
    base::FileReader file;
    if (!openDatabaseFile(names.path, file)) return;
    DatabaseImage image;
    image.mapAxis = mapAxis;  // kept when the file's record is skipped
    // Read as it goes: the file's bytes are never held besides the profiles
    // read from them, which on a large database would double the memory
    // the start touches. A file cut short still gives the profiles it holds
    // whole; they are then changes to save, so the user decides where to
    // keep them. One the system failed to read is not taken at all.
    base::FileOutcome unread;
    const bool whole = readDatabaseImage(file, names.path, image, unread);
    if (!unread) {
        showInformation(unreadFileMessage(fileNameField(names.path), unread));
        return;
    }
    if (!whole && image.database.NPROF < 1) return;
    if (!commit(image, db, mapAxis)) return;
    // Graphs never scaled are fitted as the database is taken up: showing
    // them then changes nothing.
    for (int i = 1; i <= db.NPROF; ++i)
        fitUnscaledGraphs(db.profile(i));
    fitUnscaledMap(db, mapAxis);
    // A mended model, too, is the user's to keep or not; and so is a
    // database that holds less than its file.
    const bool complete = whole && !image.lostParts && !image.passedOver;
    if (complete && !image.mended)
        recordSaved(db, mapAxis);
    else
        recordReadInPart(db);
    sessionState().DamagedPath = complete ? std::string() : absolutePath(names.path);
    sessionState().DamagedByPassingOver = whole && !image.lostParts && image.passedOver;
    if (!names.reload) sessionState().LastFile = databaseNameOf(names.given);
    db.DBNAME = databaseNameOf(bareFileName(names.given));
    useDatabaseFile(absolutePath(names.path));
    status = 0;
}

void writeDatabase(model::ProfileDatabase& db, const util::AxisRecord& mapAxis, const Names& names,
                   int& status) {
    status = 1;
    const base::FixedString<24> name =
        names.chosen ? databaseNameOf(bareFileName(names.path)) : db.DBNAME;
    auto bytes = databaseFileBytes(db, mapAxis, model::sessionState().CurrentProfile, name);
    // Written, it could not be read again.
    if (bytes.size() > kDatabaseFileLimit) {
        const base::FileOutcome tooLarge{base::FileProblem::TooLarge, 0, {}, kDatabaseFileLimit};
        showInformation("CANNOT SAVE FILE: " + fileNameField(names.path) + "\r\n" + tooLarge.why());
        return;
    }
    base::AtomicWriteResult result = base::writeFileAtomically(names.path, bytes, base::HeldFile::Own);
    if (!result.ok) {
        // What the system said comes with each message.
        if (result.readOnly)
            showInformation("CANNOT OPEN FILE: " + fileNameField(names.path) +
                            "\r\nFILE IS READ-ONLY!");
        else if (result.created)
            showInformation(writeErrorMessage(result.bytesWritten) + "\r\n" + result.error);
        else
            showInformation("CANNOT OPEN FILE: " + fileNameField(names.path) + "\r\n" +
                            result.error);
        return;
    }
    recordSaved(db, mapAxis);
    sessionState().DamagedPath.clear();
    sessionState().DamagedByPassingOver = false;
    sessionState().LastFile = name;
    db.DBNAME = databaseNameOf(bareFileName(names.given));
    useDatabaseFile(absolutePath(names.path));
    status = 0;
}

std::string damagedFileMessage(const std::string& path) {
    if (sessionState().DamagedByPassingOver)
        return "THE DATABASE WAS READ FROM A FILE WITH SECTIONS THIS PROGRAM CANNOT READ:\r\n" +
               fileNameField(path) + "\r\nSAVING OVER IT WOULD LOSE THEM: CHOOSE WHERE TO SAVE.";
    return "THE DATABASE WAS READ FROM A DAMAGED FILE:\r\n" + fileNameField(path) +
           "\r\nSAVING OVER IT WOULD LOSE THE PROFILES NOT READ: CHOOSE WHERE TO SAVE.";
}

// Whether a plain Save would write over the file a damaged read came from.
bool overDamagedFile(const std::string& path) {
    const std::string& damaged = sessionState().DamagedPath;
    return !damaged.empty() && absolutePath(path) == damaged;
}

}  // namespace

base::FixedString<24> databaseNameOf(std::string_view fileName) {
    std::string name = trimmed(fileName);
    auto folderEnd = name.find_last_of("/\\");
    std::size_t bareStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
    auto dot = name.find('.', bareStart);
    if (dot != std::string::npos && dot > bareStart) name.erase(dot);
    return base::FixedString<24>(name);
}

void writeDatabaseFile(model::ProfileDatabase& database, const util::AxisRecord& mapAxis,
                       const std::string& path, int& status) {
    writeDatabase(database, mapAxis, Names{path, bareFileName(path), true}, status);
}

void BIOPELK(model::ProfileDatabase& database, util::AxisRecord& mapAxis, std::string_view action,
             std::string_view fileName, int& status) {
    status = -1;
    const Action act = actionOf(action);
    std::optional<Names> names = chooseFile(database, act, fileName);
    if (names && act == Action::Save && !names->chosen && overDamagedFile(names->path)) {
        showInformation(damagedFileMessage(names->path));
        names = chooseFile(database, Action::SaveAs, fileName);
    }
    if (!names) return;
    if (act == Action::Save || act == Action::SaveAs) {
        writeDatabase(database, mapAxis, *names, status);
        return;
    }
    readDatabase(database, mapAxis, *names, status);
}

}  // namespace files
