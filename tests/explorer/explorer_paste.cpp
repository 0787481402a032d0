// paste-kind: a model pasted into a line (Paste Model into the open
// profile, Paste Model to All into every profile) has body properties of
// the line's kind. A model copied from a line of the other kind carries no
// property that means anything there (a density is no susceptibility): its
// bodies come with properties of 0, never with the numbers they had.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

bool magnetic(const model::ProfileLine& p) {
    return p.DTYPE.view().find("Mag") != std::string_view::npos;
}

struct Pasting {
    // The kind of the line the clipboard's model was last copied from.
    std::optional<bool> copiedMagnetic;
    // A paste under way: the command, and every model before it (the
    // database's, then the working profile's).
    std::string command;
    std::vector<model::PolygonModel> before;
};

Pasting& pasting() {
    static Pasting p;
    return p;
}

// Every profile the paste may go into: the slots, then the working one.
std::vector<const model::ProfileLine*> profilesNow() {
    std::vector<const model::ProfileLine*> out;
    const model::ProfileDatabase& db = shell::database();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i)
        out.push_back(&db.profile(i));
    if (shell::currentProfile() > 0) out.push_back(&shell::workingProfile());
    return out;
}

std::string nameOf(std::size_t i, std::size_t count) {
    return i + 1 == count && shell::currentProfile() > 0 ? std::string("the working profile")
                                                           : "profile " + std::to_string(i + 1);
}

void checkPasted(const Pasting& p, const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::vector<const model::ProfileLine*> now = profilesNow();
    if (now.size() != p.before.size()) return;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const model::PolygonModel& m = now[i]->MODEL;
        if (m == p.before[i] || magnetic(*now[i]) == *p.copiedMagnetic) continue;
        reached("checked a model pasted into a line of the other kind");
        for (int b = 1; b <= m.NBOD && m.DENS.has(b); ++b)
            if (m.DENS(b) != 0.0f) {
                report({"paste-kind", p.command + " gave body " + std::to_string(b) + " of " +
                                          nameOf(i, now.size()) + ", a " +
                                          (magnetic(*now[i]) ? "magnetic" : "gravity") +
                                          " line, the property " + std::to_string(m.DENS(b)) +
                                          " of a model copied from a " +
                                          (*p.copiedMagnetic ? "magnetic" : "gravity") + " line"});
                return;
            }
    }
}

}  // namespace

void pasteBefore(const std::string& step) {
    Pasting& p = pasting();
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    const std::string label = openMenuItemLabel(i);
    if (label == "Copy Model" && shell::currentProfile() > 0) p.copiedMagnetic = magnetic(shell::workingProfile());
    if ((label == "Paste Model" || label == "Paste Model to All") && p.copiedMagnetic) {
        p.command = label;
        p.before.clear();
        for (const model::ProfileLine* l : profilesNow())
            p.before.push_back(l->MODEL);
    }
}

void pasteAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Pasting& p = pasting();
    // The command is done once nothing it opened (its question, its word
    // on what it could not carry) is left in front.
    if (p.command.empty() || front() != Front::Views) return;
    checkPasted(p, report, reached);
    p.command.clear();
    p.before.clear();
}

}  // namespace explorer
