// `settings-kept`: every setting the program keeps across a start is,
// after File > Exit and a new start in the same folders, what it was when
// the program ended. The settings are read from the program's state key by
// key, every key the program's settings file holds.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "explorer.h"
#include "files/session_state.h"
#include "files/settings_keys.h"
#include "files/view_settings.h"

namespace explorer {

namespace {

// Every setting the program writes at exit, key by key from its own list of
// the settings file's sections, read out of the program's state here.
std::string valueOf(const files::SettingTarget& target) {
    struct Text {
        std::string operator()(const files::RangedInteger& r) const { return std::to_string(*r.field); }
        std::string operator()(const files::RangedReal& r) const {
            char b[32];
            return std::string(b, std::to_chars(b, b + sizeof b, *r.field).ptr);
        }
        std::string operator()(const files::RangedColours& r) const {
            std::string t;
            for (int c : *r.field)
                t += std::to_string(c) + " ";
            return t;
        }
        std::string operator()(bool* b) const { return *b ? "T" : "F"; }
        std::string operator()(files::AxisTitle* t) const { return "\"" + t->str() + "\""; }
        // The last database's name is the start's to set; the values written
        // as constants are no setting.
        std::string operator()(base::FixedString<24>*) const { return {}; }
        std::string operator()(files::DiscardedInteger) const { return {}; }
        std::string operator()(files::DiscardedSwitch) const { return {}; }
    };
    return std::visit(Text{}, target);
}

std::vector<std::string> settingsNow() {
    std::vector<std::string> out;
    base::FixedString<24> last;
    const files::SettingFields fields{files::viewSettings(), files::sessionState(), last};
    for (const files::SettingsSection& section : files::writtenSections())
        for (std::string_view key : section.keys)
            if (const std::string value = valueOf(files::targetOf(key, fields)); !value.empty())
                out.push_back(std::string(key) + value);
    return out;
}

std::optional<std::vector<std::string>>& atExit() {
    static std::optional<std::vector<std::string>> held;
    return held;
}

}  // namespace

void settingsAtExit() {
    atExit() = settingsNow();
}

void checkSettingsKept(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached) {
    if (!atExit()) return;
    const std::vector<std::string> was = *atExit(), now = settingsNow();
    atExit().reset();
    reached("checked the settings kept across a start");
    // The colour fill's range is the one made for the profile shown, which
    // the next start need not show first: a range the user chose is kept for
    // a profile of the kind of property it was chosen for; any other the
    // next profile shown may make anew.
    const auto line = [](const std::vector<std::string>& all, std::string_view key) {
        const auto at = std::find_if(all.begin(), all.end(),
                                     [key](const std::string& l) { return l.starts_with(key); });
        return at == all.end() ? std::string() : *at;
    };
    const bool fillKept =
        line(was, "LFILLSET=") == "LFILLSET=T" && line(was, "LFILLSUSC=") == line(now, "LFILLSUSC=");
    for (std::size_t k = 0; k < was.size() && k < now.size(); ++k) {
        const bool fill = was[k].starts_with("Fill M") || was[k].starts_with("LFILLSET=") ||
                          was[k].starts_with("LFILLSUSC=");
        if (was[k] != now[k] && (!fill || (fillKept && !was[k].starts_with("LFILLSUSC="))))
            report({"settings-kept", "after Exit and a new start: " + now[k] + ", at Exit: " + was[k]});
    }
}

}  // namespace explorer
