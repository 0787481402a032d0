// Every value a dialog of the program takes has its fate written in one
// place (docs/dialog_values.txt): kept across a start under a settings key,
// kept only while the program runs (and why), the database's, or the answer
// to one question. The dialogs and their controls are read from the
// program's own resources, and from its source for the dialogs it builds in
// code; every key named is carried through the settings file the program
// writes at exit and reads at the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "code_built_dialogs.h"
#include "files/session_state.h"
#include "files/settings_file.h"
#include "files/settings_keys.h"
#include "files/view_settings.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/resources/resource_api.h"

namespace shell::test {
namespace {

constexpr win::WORD kDialogType = 5;

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A control whose value the user sets: a text, number or list field, a
// check box or a radio button.
bool takesAValue(const win::dialogs::TemplateItem& item) {
    const std::string c = lower(item.className);
    if (c == "edit" || c == "combobox" || c == "listbox" || c == "integeredit" ||
        c == "integerspin" || c == "realedit" || c == "vorariz")
        return true;
    if (c != "button") return false;
    const unsigned kind = item.style & 0x0F;
    return kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 9;
}

// The value controls of every dialog of the resources, by dialog number.
std::map<std::string, std::set<std::string>> resourceValueControls() {
    std::map<std::string, std::set<std::string>> all;
    for (const win::ResourceEntry* e : win::resourcesOfType(kDialogType)) {
        win::dialogs::DialogTemplate t;
        if (e->name || !win::dialogs::parseTemplate(e->data, t)) continue;
        for (const auto& item : t.items)
            if (takesAValue(item)) all[std::to_string(e->nameId)].insert(std::to_string(item.id));
    }
    return all;
}

// A control a dialog built in code lays out, as its source names it:
// item(CLASS, TEXT, ID, STYLE, x, ...).
bool takesAValueInCode(const std::string& className, const std::string& style) {
    // The page set-up's picture of the page, and the texts, take nothing.
    if (className == "kSampleClass" || className == "\"Static\"") return false;
    if (className != "\"Button\"") return true;
    return style.find("CHECKBOX") != std::string::npos ||
           style.find("RADIOBUTTON") != std::string::npos;
}

// The value controls of the dialogs the program builds in code, by the file
// that makes each template (its name without ".cpp").
std::map<std::string, std::set<std::string>> codeValueControls() {
    std::map<std::string, std::set<std::string>> all;
    for (const CodeBuiltDialog& d : codeBuiltDialogs()) {
        std::set<std::string>& controls = all[d.name];
        for (const CodeBuiltItem& i : d.items)
            if (takesAValueInCode(i.className, i.style)) controls.insert(i.id);
    }
    return all;
}

struct Fate {
    std::string kind, what;
};

// The lines of the list: (dialog, control or "*") to its fate.
std::map<std::pair<std::string, std::string>, Fate> listedFates() {
    std::ifstream in(PELK_SOURCE_DIR "/docs/dialog_values.txt");
    std::map<std::pair<std::string, std::string>, Fate> fates;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string dialog, control, kind, what;
        words >> dialog >> control >> kind;
        std::getline(words >> std::ws, what);
        fates[{dialog, control}] = {kind, what};
    }
    return fates;
}

// A value other than the one the field holds, within its key's range.
void changeValue(const files::SettingTarget& target) {
    struct Change {
        void operator()(const files::RangedInteger& r) const {
            *r.field = *r.field == r.range.highest ? r.range.lowest : r.range.highest;
        }
        // A step of one, so that two ends of a range stay in their order.
        void operator()(const files::RangedReal& r) const {
            *r.field += *r.field + 1.0f <= r.range.highest ? 1.0f : -1.0f;
        }
        void operator()(const files::RangedColours& r) const {
            for (int& c : *r.field)
                c = c == r.range.highest ? r.range.lowest : r.range.highest;
        }
        void operator()(bool* b) const { *b = !*b; }
        void operator()(files::AxisTitle* t) const { t->assign("Kept Title (m)"); }
        void operator()(base::FixedString<24>* t) const { t->assign("KEPT"); }
        void operator()(files::DiscardedInteger) const {}
        void operator()(files::DiscardedSwitch) const {}
    };
    std::visit(Change{}, target);
}

TEST(DialogValues, EveryValueOfEveryDialogHasItsFateListedAndEveryKeyIsKept) {
    auto controls = resourceValueControls();
    ASSERT_GT(controls.size(), 40u) << "the program's dialogs were not found";
    const auto built = codeValueControls();
    ASSERT_GT(built.size(), 5u) << "the dialogs built in code were not found";
    controls.insert(built.begin(), built.end());
    const auto fates = listedFates();
    std::map<std::string, int> counts;
    std::set<std::string> keys;
    for (const auto& [dialog, ids] : controls) {
        const bool listed = std::any_of(fates.begin(), fates.end(),
                                        [&](const auto& f) { return f.first.first == dialog; });
        EXPECT_TRUE(listed || ids.empty()) << "dialog " << dialog << " has no fate listed";
        EXPECT_TRUE(listed || !built.count(dialog))
            << "the dialog built in " << dialog << ".cpp has no line";
        for (const std::string& id : ids) {
            auto f = fates.find({dialog, id});
            if (f == fates.end()) f = fates.find({dialog, "*"});
            if (f == fates.end()) {
                ADD_FAILURE() << "dialog " << dialog << " control " << id << " has no fate listed";
                continue;
            }
            ++counts[f->second.kind];
            EXPECT_TRUE(f->second.kind == "key" || f->second.kind == "run" ||
                        f->second.kind == "document" || f->second.kind == "once" ||
                        f->second.kind == "none")
                << dialog << " " << id << ": " << f->second.kind;
            if (f->second.kind == "key") keys.insert(f->second.what);
            if (f->second.kind == "run" || f->second.kind == "document" || f->second.kind == "once") {
                EXPECT_FALSE(f->second.what.empty()) << dialog << " " << id << ": no reason given";
            }
        }
    }
    // No line of the list speaks of a control the dialogs do not have.
    for (const auto& [at, fate] : fates) {
        const auto d = controls.find(at.first);
        EXPECT_TRUE(d != controls.end() && (at.second == "*" || d->second.count(at.second)))
            << "listed: dialog " << at.first << " control " << at.second;
    }
    // Every key named is written at exit and read at the next start: a
    // value changed from its default comes back.
    files::ViewSettings written;
    files::SessionState writtenSession;
    base::FixedString<24> last;
    std::set<std::string_view> writtenKeys;
    for (const files::SettingsSection& s : files::writtenSections())
        writtenKeys.insert(s.keys.begin(), s.keys.end());
    for (const std::string& key : keys) {
        ASSERT_TRUE(writtenKeys.count(key)) << key << " is not written at exit";
        changeValue(files::targetOf(key, {written, writtenSession, last}));
    }
    files::ViewSettings read;
    files::SessionState readSession;
    files::readSettings(files::settingsText({written, writtenSession, last}, ""),
                        {read, readSession, last});
    const std::string again = files::settingsText({read, readSession, last}, "");
    EXPECT_EQ(again, files::settingsText({written, writtenSession, last}, ""));
    for (const std::string& key : keys) {
        files::ViewSettings defaults;
        files::SessionState defaultSession;
        const std::string before = files::settingsText({defaults, defaultSession, last}, "");
        const std::size_t at = again.find("\r\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::string line = again.substr(at + 2, again.find("\r\n", at + 2) - at - 2);
        EXPECT_EQ(before.find("\r\n" + line + "\r\n"), std::string::npos)
            << key << " comes back at its default: " << line;
    }
    std::ostringstream summary;
    for (const auto& [kind, n] : counts)
        summary << kind << " " << n << "; ";
    summary << keys.size() << " settings keys";
    RecordProperty("fates", summary.str());
    std::cout << "dialog values: " << controls.size() << " dialogs, " << built.size()
              << " of them built in code; " << summary.str() << "\n";
}

}  // namespace
}  // namespace shell::test
