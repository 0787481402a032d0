// Every door by which a user's text comes in, found from the source: each
// call of the clipboard's text (GetClipboardData of CF_TEXT, and the
// toolkit's pastedText) and of the readers of a file the user named
// (readTextFile, readTextBytes). Each door must go through the one reader of
// a user's text (base/user_text.h, base/sheet_cells.h): the routine holding
// it calls one of the owner's routines, or one that does, at any depth. A
// door whose text never becomes a number is named below with its reason;
// any other door, a new one too, fails here. No door reads a number by a
// reader of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(PELK_SOURCE_DIR) / "src";

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A routine defined at the left margin of a source file, with the names it calls.
struct Routine {
    std::string file;  // relative to src/
    std::string name;
    std::vector<std::string> body;
};

bool wordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The names in LINE that stand before an opening parenthesis.
void namesCalled(const std::string& line, std::set<std::string>& calls) {
    for (std::size_t open = line.find('('); open != std::string::npos;
         open = line.find('(', open + 1)) {
        std::size_t end = open;
        while (end > 0 && line[end - 1] == ' ') --end;
        std::size_t begin = end;
        while (begin > 0 && wordChar(line[begin - 1])) --begin;
        if (begin < end) calls.insert(line.substr(begin, end - begin));
    }
}

std::string firstCalled(const std::string& line) {
    std::set<std::string> one;
    namesCalled(line.substr(0, line.find('(') + 1), one);
    return one.empty() ? std::string() : *one.begin();
}

bool beginsDefinition(const std::string& line) {
    if (line.empty() || !(std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_'))
        return false;
    for (const char* word : {"namespace", "using", "struct", "class", "enum", "template",
                             "static_assert", "typedef", "return", "extern"})
        if (line.rfind(word, 0) == 0 && !wordChar(line[std::strlen(word)])) return false;
    return line.find('(') != std::string::npos && line.back() != ';' &&
           line.find('=') > line.find('(');
}

std::vector<Routine> routinesOf(const fs::path& path) {
    std::vector<Routine> routines;
    const std::string file = fs::relative(path, kSource).generic_string();
    bool open = false, braced = false;
    for (const std::string& line : linesOf(fileText(path))) {
        if (!open && beginsDefinition(line)) {
            routines.push_back({file, firstCalled(line), {}});
            open = true;
            braced = false;
        }
        if (!open) continue;
        routines.back().body.push_back(line);
        braced = braced || line.find('{') != std::string::npos;
        if (!braced && !line.empty() && line.back() == ';') {
            routines.pop_back();  // a declaration, or a value
            open = false;
        } else if (line == "}") {
            open = false;
        }
    }
    return routines;
}

// The owner: the routines of the one reader of a user's text.
const std::set<std::string> kOwnerFiles = {"base/user_text.cpp", "base/sheet_cells.cpp"};

// Whether LINE calls an entry point: the clipboard's text, the readers of
// a user's file.
bool callsEntry(const std::string& line) {
    const std::size_t clip = line.find("GetClipboardData(");
    return (clip != std::string::npos && line.find("CF_TEXT", clip) != std::string::npos) ||
           line.find("pastedText(") != std::string::npos ||
           line.find("readTextFile(") != std::string::npos ||
           line.find("readTextBytes(") != std::string::npos;
}
// The routines that are the entry points themselves, not doors; a file the
// user named is decoded there (readTextBytes, through the owner).
const std::set<std::string> kEntryRoutines = {"pastedText", "readTextFile", "readTextBytes"};

// Doors whose text never becomes a number, and why.
const std::map<std::string, std::string> kTextOnly = {
    {"platform/controls/edit.cpp:paste",
     "the text field itself; a number field built on it takes its paste (Ctrl+V, Shift+Insert "
     "and the context menu all send WM_PASTE) through NumericFieldPaste"},
    {"platform/controls/rich_edit_transfer.cpp:paste", "the rich text editor's text"},
    {"toolkit/editors/editor_format.cpp:EditorPaste", "the text editor's text"},
    {"toolkit/dialogs/grid_clipboard.cpp:GridClipboardShape",
     "only whether the text holds a tab or a line break, to choose the paste's way"},
};

TEST(TextDoors, EveryDoorOfAUsersTextGoesThroughTheOneReader) {
    std::vector<Routine> routines;
    for (const auto& entry : fs::recursive_directory_iterator(kSource))
        if (entry.path().extension() == ".cpp")
            for (Routine& r : routinesOf(entry.path())) routines.push_back(std::move(r));
    ASSERT_GT(routines.size(), 1000u);

    // A call resolves to the routine of its name in the caller's file, else
    // to the one routine of that name in the source; a name defined in
    // several other files stays unresolved rather than routed by chance.
    std::map<std::string, std::set<std::string>> filesOf;
    for (const Routine& r : routines) filesOf[r.name].insert(r.file);
    const auto resolved = [&](const std::string& file, const std::string& name) -> std::string {
        const auto at = filesOf.find(name);
        if (at == filesOf.end()) return {};
        if (at->second.count(file)) return file + ":" + name;
        return at->second.size() == 1 ? *at->second.begin() + ":" + name : std::string();
    };
    // The routines that reach the owner, at any depth.
    std::set<std::string> routed;
    for (const Routine& r : routines)
        if (kOwnerFiles.count(r.file)) routed.insert(r.file + ":" + r.name);
    ASSERT_TRUE(routed.count("base/sheet_cells.cpp:findDialect"));
    std::vector<std::set<std::string>> calls;
    for (const Routine& r : routines) {
        calls.emplace_back();
        for (const std::string& line : r.body) namesCalled(line, calls.back());
        calls.back().erase(r.name);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < routines.size(); ++i) {
            const Routine& r = routines[i];
            const std::string self = r.file + ":" + r.name;
            if (routed.count(self) || (r.name == "pastedText")) continue;
            for (const std::string& c : calls[i])
                if (routed.count(resolved(r.file, c))) {
                    routed.insert(self);
                    grew = true;
                    break;
                }
        }
    }
    ASSERT_TRUE(routed.count("files/text_lines.cpp:readTextBytes")) << "a file is decoded by the owner";

    std::set<std::string> doors;
    for (const Routine& r : routines) {
        if (kEntryRoutines.count(r.name)) continue;
        if (std::none_of(r.body.begin(), r.body.end(), callsEntry)) continue;
        const std::string door = r.file + ":" + r.name;
        doors.insert(door);
        const bool through = routed.count(door) > 0;
        std::cout << "door " << door << (through ? "" : " (text only)") << "\n";
        EXPECT_TRUE(through || kTextOnly.count(door))
            << door << " takes a user's text around the one reader";
        // No door reads a number by a reader of its own.
        for (const std::string& line : r.body)
            for (const char* own : {"strtod(", "strtof(", "atof(", "stod(", "stof(", "sscanf(",
                                    "from_chars("})
                EXPECT_EQ(line.find(own), std::string::npos) << door << ": " << line;
    }
    for (const auto& [door, why] : kTextOnly) {
        EXPECT_TRUE(doors.count(door)) << door << " is gone";
        EXPECT_FALSE(routed.count(door)) << door << " now reaches the reader: no longer text only";
    }
    EXPECT_GE(doors.size(), 12u);
}

}  // namespace
