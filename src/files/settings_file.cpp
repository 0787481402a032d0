#include "files/settings_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/atomic_write.h"
#include "base/line_cursor.h"
#include "base/read_file.h"
#include "files/session_state.h"
#include "files/settings_escapes.h"
#include "files/text_fields.h"
#include "files/toolkit_services.h"
#include "files/view_settings.h"
#include "platform/kernel/user_folders.h"

namespace files {

namespace {

// Lines are padded to this width for the fixed-width fields; longer lines
// stay whole, so that a folder or database path is never cut.
constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kWordWidth = 20;
// Numbers are written in these widths when they fit and wider when not,
// never as asterisks: every value read back is the value written.
constexpr int kIntegerWidth = 5;
constexpr int kRealWidth = 10;
constexpr int kRealDecimals = 4;
constexpr std::size_t kTitleWidth = 40;
constexpr std::size_t kLastFileWidth = 24;
constexpr std::string_view kFolderKey = "LastDir=";
// The whole path of the last database: its name in "Last File=" is cut to
// the 24 characters a database name has.
constexpr std::string_view kDatabaseKey = "LastDatabase=";
constexpr std::string_view kDirectories = "[Directories]";
constexpr std::string_view kWindows = "[Windows]";

// The lines of a settings file, each blank-padded to the reader's width as
// it is taken.
class LineSource {
  public:
    explicit LineSource(std::string_view text) : lines_(text) {}
    bool next(std::string& line) {
        const auto taken = lines_.next();
        if (!taken) return false;
        line.assign(*taken);
        if (line.size() < kLineWidth) line.resize(kLineWidth, ' ');
        return true;
    }

  private:
    base::LineCursor lines_;
};

bool holds(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

// A line the user wrote as a note (";" first): no key of it is read, and it
// stays as it is.
bool isNote(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == ';';
}

// The first blank-delimited word of `text`, at most kWordWidth characters.
std::string_view firstWord(std::string_view text, std::size_t* end = nullptr) {
    auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        if (end) *end = text.size();
        return {};
    }
    auto stop = text.find(' ', start);
    if (stop == std::string_view::npos) stop = text.size();
    if (end) *end = stop;
    return text.substr(start, std::min(stop - start, kWordWidth));
}

std::optional<int> integerOf(std::string_view word) {
    return readIntegerField(word);
}

std::optional<bool> switchOf(std::string_view word) {
    if (word.empty()) return std::nullopt;
    switch (word[0]) {
        case 'T':
        case 't':
            return true;
        case 'F':
        case 'f':
            return false;
        default:
            return std::nullopt;
    }
}

// Up to ten body colours; the words that are missing read as 0, a colour
// beyond the range keeps its entry's, and a word that is not an integer ends
// the list without ending the file.
void takeBodyColours(std::string_view value, const RangedColours& colours) {
    for (int& colour : *colours.field) {
        std::size_t end = 0;
        std::string_view word = firstWord(value, &end);
        value.remove_prefix(end);
        if (word.empty()) {
            colour = 0;
            continue;
        }
        auto v = integerOf(word);
        if (!v) return;
        if (colours.range.holds(*v)) colour = *v;
    }
}

std::string_view trimTrailing(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The line of a key and a text value: as it is, or escaped.
std::string textLine(std::string_view key, std::string_view value) {
    if (standsAsItIs(value)) return std::string(key) + std::string(value);
    return escapedKey(key) + escapedText(value);
}

// The value of a line that begins with the escaped form of its key.
std::string escapedValue(std::string_view line, std::string_view key) {
    return unescapedText(trimTrailing(line.substr(key.size() + 1)));
}

bool isText(const SettingTarget& target) {
    return std::holds_alternative<AxisTitle*>(target) ||
           std::holds_alternative<base::FixedString<24>*>(target);
}

// Takes the escaped text value of `key` from the line into its field.
void takeEscapedText(std::string_view line, std::string_view key, const SettingTarget& target) {
    const std::string value = escapedValue(line, key);
    if (auto* title = std::get_if<AxisTitle*>(&target))
        (*title)->assign(value);
    else if (auto* name = std::get_if<base::FixedString<24>*>(&target))
        (*name)->assign(value);
}

// Takes the value of `key` from the line into its field; false when the value
// does not read as its type.
bool takeValue(std::string_view line, std::string_view key, const SettingTarget& target) {
    std::string_view value = line.substr(std::min(key.size(), line.size()));
    std::string_view word = firstWord(value);
    struct Taker {
        std::string_view value, word;
        bool operator()(RangedInteger r) const {
            auto v = integerOf(word);
            if (!v || !r.range.holds(*v)) return false;
            *r.field = *v;
            return true;
        }
        bool operator()(RangedReal r) const {
            auto v = readRealField(word, base::Written::OwnFile);
            if (!v || !r.range.holds(static_cast<float>(*v))) return false;
            *r.field = static_cast<float>(*v);
            return true;
        }
        bool operator()(bool* field) const {
            auto v = switchOf(word);
            if (v) *field = *v;
            return v.has_value();
        }
        bool operator()(AxisTitle* field) const {
            field->assign(value.substr(0, std::min(value.size(), kTitleWidth)));
            return true;
        }
        bool operator()(base::FixedString<24>* field) const {
            std::string_view text = value.substr(0, std::min(value.size(), kLastFileWidth));
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
            field->assign(text);
            return true;
        }
        bool operator()(RangedColours colours) const {
            takeBodyColours(value, colours);
            return true;
        }
        bool operator()(DiscardedInteger) const { return integerOf(word).has_value(); }
        bool operator()(DiscardedSwitch) const { return switchOf(word).has_value(); }
    };
    return std::visit(Taker{value, word}, target);
}

enum class Outcome { NextLine, Examine, Stop };

// The ordered placement block after "[Windows]". Leaves in `line` the line
// that ended the block when the outcome is Examine.
Outcome readWindowBlock(LineSource& source, std::string& line, const SettingFields& fields) {
    for (std::string_view key : windowKeys()) {
        // A note of the user's among the placements is passed over, not the block's end.
        do {
            if (!source.next(line)) return Outcome::Stop;
        } while (isNote(line));
        if (!holds(line, key)) return Outcome::Examine;
        // A value that does not read leaves its field as it was.
        (void)takeValue(line, key, targetOf(key, fields));
    }
    return Outcome::NextLine;
}

// A line that begins with a key is that key's line: a header or another
// key among the words of its value is not looked for. True when the line
// was taken.
bool takeKeyedLine(std::string_view line, const SettingFields& fields) {
    if (line.starts_with(kDatabaseKey)) {
        fields.session.DatabasePath = trimTrailing(line.substr(kDatabaseKey.size()));
        return true;
    }
    if (beginsEscaped(line, kDatabaseKey)) {
        fields.session.DatabasePath = escapedValue(line, kDatabaseKey);
        return true;
    }
    for (std::string_view key : readerKeys()) {
        if (line.starts_with(key)) {
            // A value that does not read keeps its field, as below.
            (void)takeValue(line, key, targetOf(key, fields));
            return true;
        }
        if (beginsEscaped(line, key) && isText(targetOf(key, fields))) {
            takeEscapedText(line, key, targetOf(key, fields));
            return true;
        }
    }
    return false;
}

// Where a remembered folder goes: made current at the start, only noted when
// the file is read again at exit.
using FolderSink = std::optional<std::string>*;

Outcome examine(LineSource& source, std::string& line, const SettingFields& fields,
                FolderSink folderRead) {
    if (isNote(line)) return Outcome::NextLine;
    if (takeKeyedLine(line, fields)) return Outcome::NextLine;
    if (holds(line, kDirectories)) {
        if (!source.next(line)) return Outcome::Stop;
        std::string folder;
        if (beginsEscaped(line, kFolderKey))
            folder = escapedValue(line, kFolderKey);
        else if (holds(line, kFolderKey))
            folder = trimTrailing(std::string_view(line).substr(kFolderKey.size()));
        else
            return Outcome::Examine;
        if (folder.empty()) return Outcome::NextLine;
        if (folderRead)
            *folderRead = folder;
        else
            toolkitServices().changeFolder(folder);
        return Outcome::NextLine;
    }
    if (holds(line, kWindows)) return readWindowBlock(source, line, fields);
    // A key ends in "=", so it can stand only before an "=" of the line:
    // looking there alone is far quicker than searching the line for each key.
    std::array<std::size_t, kLineWidth> equals{};
    std::size_t count = 0;
    for (std::size_t at = line.find('='); at != std::string::npos && count < equals.size();
         at = line.find('=', at + 1))
        equals[count++] = at + 1;
    auto standsInLine = [&](std::string_view key) {
        if (key.empty() || key.back() != '=' || count == equals.size()) return holds(line, key);
        return std::any_of(equals.begin(), equals.begin() + static_cast<std::ptrdiff_t>(count),
                           [&](std::size_t end) {
            return end >= key.size() &&
                   std::string_view(line).substr(end - key.size(), key.size()) == key;
        });
    };
    for (std::string_view key : readerKeys()) {
        if (!standsInLine(key)) continue;
        // One value that does not read (a file edited by hand, one of an
        // older release) keeps its field as it was and costs no other.
        (void)takeValue(line, key, targetOf(key, fields));
        return Outcome::NextLine;
    }
    return Outcome::NextLine;
}

// A real in F10.4 when that reads back as the same value; otherwise its
// shortest form that does, right-aligned in the same ten columns or wider.
std::string realText(float v) {
    std::string fixed = formatFixed(v, kRealWidth, kRealDecimals);
    const auto back = readRealField(fixed, base::Written::OwnFile);
    if (back && static_cast<float>(*back) == v) return fixed;
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    std::string shortest(buffer.data(), end);
    for (char& c : shortest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (shortest.size() < static_cast<std::size_t>(kRealWidth))
        shortest.insert(0, static_cast<std::size_t>(kRealWidth) - shortest.size(), ' ');
    return shortest;
}

std::string valueText(const SettingTarget& target) {
    struct Writer {
        std::string operator()(RangedInteger r) const {
            return formatInteger(*r.field, kIntegerWidth);
        }
        std::string operator()(RangedReal r) const { return realText(*r.field); }
        std::string operator()(bool* v) const { return *v ? "T" : "F"; }
        std::string operator()(AxisTitle* v) const { return std::string(v->view()); }
        std::string operator()(base::FixedString<24>* v) const { return std::string(v->view()); }
        std::string operator()(RangedColours r) const {
            // Side by side, a wide colour keeps a blank before it.
            std::string s;
            for (int c : *r.field)
                s += formatInteger(
                    c, std::max(kIntegerWidth, static_cast<int>(std::to_string(c).size()) + 1));
            return s;
        }
        std::string operator()(DiscardedInteger d) const {
            return formatInteger(d.written, kIntegerWidth);
        }
        std::string operator()(DiscardedSwitch d) const { return d.written ? "T" : "F"; }
    };
    return std::visit(Writer{}, target);
}

// A settings file is a few kilobytes; one of this size is none.
constexpr base::ReadLimits kSettingsLimits{1u << 20};

bool notThere(const base::FileOutcome& read) {
    return read.problem == base::FileProblem::CannotOpen &&
           (read.error == ENOENT || read.error == ENOTDIR);
}

// Why a file of the user's that is there could not be read WHEN, and that
// it stays theirs.
std::string keptUnread(const std::string& name, const base::FileOutcome& read,
                       std::string_view when) {
    std::string why = read.why();
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return name + " could not be read " + std::string(when) + ": " + why +
           ".\r\nIt is kept as it was.";
}

void readLines(std::string_view text, const SettingFields& fields, FolderSink folderRead) {
    LineSource source(text);
    std::string line;
    if (!source.next(line)) return;
    for (;;) {
        Outcome o = examine(source, line, fields, folderRead);
        if (o == Outcome::Stop) return;
        if (o == Outcome::NextLine && !source.next(line)) return;
    }
}

// Every key the writer writes.
std::vector<std::string_view> everyWrittenKey() {
    std::vector<std::string_view> keys(windowKeys().begin(), windowKeys().end());
    for (const SettingsSection& section : writtenSections())
        keys.insert(keys.end(), section.keys.begin(), section.keys.end());
    return keys;
}

// Gives the field of `to` the value of the same key's field in `from`.
void copyValue(const SettingTarget& from, const SettingTarget& to) {
    std::visit(
        [&from](const auto& field) {
            using T = std::decay_t<decltype(field)>;
            const T& source = std::get<T>(from);
            if constexpr (std::is_pointer_v<T>)
                *field = *source;
            else if constexpr (requires { field.field; })
                *field.field = *source.field;
        },
        to);
}

// A whole set of settings: the records the keys refer to and the folder.
struct SettingsCopy {
    ViewSettings view;
    SessionState session;
    base::FixedString<24> lastFile;
    std::optional<std::string> folder;
    SettingFields fields() { return {view, session, lastFile}; }
};

// The printer's page is one setting written as several keys (its sheet,
// margins and orientation go together): a change of one of them carries
// them all, so that two runs never leave one's sheet with the other's margins.
constexpr std::string_view kWholeSection = "[Print]";

std::vector<std::string_view> withWholeSettings(std::vector<std::string_view> changed) {
    for (const SettingsSection& section : writtenSections()) {
        if (section.header != kWholeSection) continue;
        const auto inSection = [&section](std::string_view key) {
            return std::find(section.keys.begin(), section.keys.end(), key) != section.keys.end();
        };
        if (std::none_of(changed.begin(), changed.end(), inSection)) continue;
        std::erase_if(changed, inSection);
        changed.insert(changed.end(), section.keys.begin(), section.keys.end());
    }
    return changed;
}

// The keys of `later` whose values differ from those of `earlier`.
std::vector<std::string_view> changedKeys(const SettingFields& earlier,
                                          const SettingFields& later) {
    std::vector<std::string_view> changed;
    const std::vector<std::string_view> keys = everyWrittenKey();
    std::vector<std::string> before;
    before.reserve(keys.size());
    for (std::string_view key : keys)
        before.push_back(valueText(targetOf(key, earlier)));
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (valueText(targetOf(keys[k], later)) != before[k]) changed.push_back(keys[k]);
    return withWholeSettings(changed);
}

// Lines of a settings file by the header of the section they stand in (""
// before the first header), the sections in the file's order.
struct KeptLines {
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    std::vector<std::string>& of(std::string_view header) {
        for (auto& [name, lines] : sections)
            if (name == header) return lines;
        return sections.emplace_back(std::string(header), std::vector<std::string>()).second;
    }
    // The lines of HEADER, no longer held here.
    std::vector<std::string> take(std::string_view header) {
        const auto at = std::find_if(sections.begin(), sections.end(),
                                     [header](const auto& s) { return s.first == header; });
        if (at == sections.end()) return {};
        std::vector<std::string> lines = std::move(at->second);
        sections.erase(at);
        return lines;
    }
};

// Whether the program reads LINE, in whatever section it stands: it begins
// with a key the reader looks for, plainly or escaped, or one the writer
// writes of its own. A value is taken from just after its key at the line's
// start, so a later version's key that ends in one of these ("Map K_GRID=")
// is none of them, and stays.
bool readByThisProgram(std::string_view line) {
    if (isNote(line)) return false;
    const auto holdsKey = [line](std::string_view key) {
        return line.starts_with(key) || beginsEscaped(line, key);
    };
    const auto keys = readerKeys();
    const auto places = windowKeys();
    return std::any_of(keys.begin(), keys.end(), holdsKey) ||
           std::any_of(places.begin(), places.end(), holdsKey) || holdsKey(kFolderKey) ||
           holdsKey(kDatabaseKey);
}

// The lines of TEXT this program does not read, in the sections they stand in.
KeptLines unreadLines(std::string_view text) {
    KeptLines kept;
    std::vector<std::string>* section = &kept.of("");
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view head = trimTrailing(line);
        if (head.starts_with('['))
            section = &kept.of(head);
        else if (!head.empty() && !readByThisProgram(line))
            section->emplace_back(line);
    }
    return kept;
}

// The whole file for the fields, with the lines KEPT in their sections:
// those before the first header first, those of a section this program
// writes after its keys, the other sections after all of them.
std::string writtenText(const SettingFields& fields, std::string_view folder, KeptLines kept) {
    std::string out;
    auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    const auto keptOf = [&](std::string_view header) {
        for (std::string& text : kept.take(header))
            line(text);
    };
    keptOf("");
    line(kDirectories);
    if (!trimTrailing(folder).empty()) {
        std::string value = textLine(kFolderKey, folder);
        if (value.size() < kFolderKey.size() + kLineWidth)
            value.resize(kFolderKey.size() + kLineWidth, ' ');
        line(value);
    }
    if (!fields.session.DatabasePath.empty())
        line(textLine(kDatabaseKey, fields.session.DatabasePath));
    keptOf(kDirectories);
    for (const SettingsSection& section : writtenSections()) {
        line(" ");  // an empty record is written as one blank
        line(section.header);
        for (std::string_view key : section.keys) {
            const SettingTarget target = targetOf(key, fields);
            const std::string value = valueText(target);
            // A text's trailing blanks fill its field; they are no part of it.
            line(isText(target) && !standsAsItIs(trimTrailing(value))
                     ? textLine(key, trimTrailing(value))
                     : std::string(key) + value);
        }
        keptOf(section.header);
    }
    for (auto& [header, lines] : kept.sections) {
        line(" ");
        line(header);
        for (const std::string& text : lines)
            line(text);
    }
    return out;
}

// What the exit writes when the run read its settings at the start: the
// file as it stands now (another run may have written it since), with
// every setting this run changed taken from this run. False, with why, when
// the file is there but cannot be read now: it is then left as it is.
bool mergedText(const std::string& ini, const SettingFields& now, std::string_view folderNow,
                std::string& text, std::string& why) {
    SettingsCopy start;
    readLines(now.session.SettingsAtStart, start.fields(), &start.folder);
    // What the next start would read from the file as it stands: a key
    // taken out by hand meanwhile reads as its default there, not as this
    // run found it. With no file there, what this run started from is kept.
    SettingsCopy merged = start;
    base::ByteBuffer bytes;
    const base::FileOutcome read = base::readFile(ini, bytes, kSettingsLimits);
    if (read) {
        merged = SettingsCopy();
        readLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  merged.fields(), &merged.folder);
    } else if (!notThere(read)) {
        why = keptUnread(ini, read, "again at the exit");
        return false;
    }
    for (std::string_view key : changedKeys(start.fields(), now))
        copyValue(targetOf(key, now), targetOf(key, merged.fields()));
    if (now.session.DatabasePath != start.session.DatabasePath)
        merged.session.DatabasePath = now.session.DatabasePath;
    if (std::string(folderNow) != start.folder.value_or(std::string())) merged.folder = folderNow;
    KeptLines kept;
    if (read)
        kept = unreadLines(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    text = writtenText(merged.fields(), merged.folder.value_or(std::string()), std::move(kept));
    return true;
}

}  // namespace

SettingsFileNames settingsFileNames() {
    SettingsFileNames names;
    names.folder = win::userConfigFolder();
    if (!names.folder.empty()) {
        names.ini = names.folder + "/PELK-GM.INI";
        names.inw = names.folder + "/PELK-GM.INW";
    }
    for (const std::string& folder : win::siteConfigFolders())
        names.sites.push_back(folder + "/Pelk-GM.INI");
    return names;
}

void readSettings(std::string_view text, const SettingFields& fields) {
    readLines(text, fields, nullptr);
}

std::string settingsText(const SettingFields& fields, std::string_view folder) {
    return writtenText(fields, folder, KeptLines());
}

namespace {

void readAtStart(base::FixedString<24>& lastFile) {
    SettingsFileNames names = settingsFileNames();
    SessionState& session = sessionState();
    session.SettingsUnread.clear();
    base::ByteBuffer bytes;
    const base::ReadLimits limits = kSettingsLimits;
    // A file of the user's that is there but cannot be read stays theirs:
    // nothing is read in its place and nothing written over it.
    const auto unread = [&session](const std::string& name, const base::FileOutcome& read) {
        session.SettingsUnread = keptUnread(name, read, "at the start");
        session.SETTINGS_WRITE = false;
    };
    if (const base::FileOutcome ini = base::readFile(names.ini, bytes, limits); ini) {
        session.SETTINGS_WRITE = true;
    } else if (!notThere(ini)) {
        unread(names.ini, ini);
        return;
    } else if (const base::FileOutcome inw = base::readFile(names.inw, bytes, limits); inw) {
        // A file left by an earlier run that could not finish its exit: it is
        // read, and this run leaves it alone.
        session.SETTINGS_WRITE = false;
    } else if (!notThere(inw)) {
        unread(names.inw, inw);
        return;
    } else {
        session.SETTINGS_WRITE = true;
        // The site's folders in their order: the first file there that reads.
        const auto read = std::find_if(
            names.sites.begin(), names.sites.end(),
            [&](const std::string& site) { return bool(base::readFile(site, bytes, limits)); });
        if (read == names.sites.end()) return;
    }
    lastFile = base::FixedString<24>();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    readSettings(text, SettingFields{viewSettings(), session, lastFile});
    // The last database stays the settings' own until another is read or
    // written: a start whose database fails to load writes it back.
    session.LastFile = lastFile;
}

}  // namespace

void INIIN(base::FixedString<24>& lastFile) {
    readAtStart(lastFile);
    SessionState& session = sessionState();
    session.SettingsAtStart.clear();
    if (!session.SETTINGS_WRITE) return;
    // What this run starts from, so that its exit knows what the user changed.
    base::FixedString<24> last = session.LastFile;
    session.SettingsAtStart =
        settingsText(SettingFields{viewSettings(), session, last}, toolkitServices().currentFolder());
}

std::string LASTDIR(const base::FixedString<24>& lastFile) {
    SessionState& session = sessionState();
    if (!session.SETTINGS_WRITE) return session.SettingsUnread;
    SettingsFileNames names = settingsFileNames();
    if (names.folder.empty()) return "there is no folder for them: the user has no home folder";
    std::error_code ec;
    std::filesystem::create_directories(names.folder, ec);
    if (!std::filesystem::is_directory(names.folder))
        return "the folder " + names.folder + " cannot be made" +
               (ec ? ": " + ec.message() : std::string());
    base::FixedString<24> name = lastFile;
    const SettingFields now{viewSettings(), session, name};
    const std::string folder = toolkitServices().currentFolder();
    std::string text, why;
    if (session.SettingsAtStart.empty())
        text = settingsText(now, folder);
    else if (!mergedText(names.ini, now, folder, text, why))
        return why;
    if (const auto written = base::writeFileAtomically(names.ini, text); !written.ok)
        return written.error;
    std::filesystem::remove(names.inw, ec);
    return {};
}

}  // namespace files
