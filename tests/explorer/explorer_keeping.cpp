// The user's work kept across the commands that ask about it or act
// elsewhere:
//
// - declined-restores: a No to "Save Changes" of the working profile
//   discards its edits whole: the database's list, names and the profile's
//   slot are as they were when the profile last matched its slot (a name
//   changed with the declined edits goes back with them), but for what the
//   database's own commands did to them meanwhile;
// - other-profile: a command from the map's menu on another profile's
//   line (Delete Profile, Rename Profile, Properties) leaves the working
//   profile's saved form, the click mode and its points as they were;
// - cancel-keeps-points: Cancel of a dialog in front that offers one (its
//   button, Escape or the close box) while a body or layer is digitised keeps the digitising
//   and the points clicked (the insertion dialog's own Cancel, which
//   discards them, aside): a question's Cancel takes back the question, not
//   the clicking. No is not judged: No to "Save Changes" rightly goes on to
//   close the profile the points were clicked in;
// - cancel-writes-nothing: Cancel of any dialog that offers one (an
//   options dialog before a print or an export, a question, a file
//   selector) writes no file into
//   the journey's folder and prints no page: the caller takes it as "not
//   confirmed".

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "model/session_state.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/database_commands.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

std::vector<std::string> databaseNames() {
    std::vector<std::string> names;
    const model::ProfileDatabase& db = shell::database();
    for (int i = 1; i <= db.NPROF && i <= static_cast<int>(db.PROFS.size()); ++i)
        names.push_back(trimmed(db.name(i).str()));
    return names;
}

// The click modes and the points clicked in them.
struct Clicks {
    bool digitising = false, pairs = false, leader = false, follower = false, split = false;
    std::vector<float> x, z;
    bool operator==(const Clicks&) const = default;
};

Clicks clicksNow() {
    const shell::MainLoopState& m = shell::mainLoop();
    Clicks c{m.DigitisingBody, m.PairLockMode, m.LeaderLockMode, m.FollowerLockMode,
             shell::shellSession().SplitBodyMode, {}, {}};
    const model::NewBodyBuffer& b = model::newBodyBuffer();
    for (int k = 0; k < b.n && k < static_cast<int>(b.X.size()); ++k) {
        c.x.push_back(b.X[static_cast<std::size_t>(k)]);
        c.z.push_back(b.Z[static_cast<std::size_t>(k)]);
    }
    return c;
}

std::string clicksText(const Clicks& c) {
    std::string modes;
    const std::pair<const char*, bool> all[] = {{"digitising", c.digitising}, {"pair locking", c.pairs},
                                                {"leader locking", c.leader},  {"follower locking", c.follower},
                                                {"splitting", c.split}};
    for (const auto& [name, on] : all)
        if (on) modes += std::string(modes.empty() ? "" : ", ") + name;
    return (modes.empty() ? "no click mode" : modes) + " with " + std::to_string(c.x.size()) + " points";
}

struct Keeping {
    // The database as it was before the working profile's unsaved edits:
    // its names (those of other profiles follow the commands on them) and
    // the working profile's slot, taken when the profile last matched it.
    std::vector<std::string> names;
    int slot = 0;
    std::optional<model::ProfileLine> slotProfile;
    // A command on the database itself (Rename Profile, Paste Model to All,
    // which pastes into the slots and the open profile alike): what it does
    // to the working profile's slot is no edit of the profile's.
    bool databaseCommand = false;
    // A No being answered to the working profile's question: its slot.
    int declined = 0;
    std::string declinedName;
    // A command from the map's menu on another profile's line.
    struct Elsewhere {
        std::string command;
        int target = 0;
        model::ProfileLine working;
        Clicks clicks;
    };
    std::optional<Elsewhere> elsewhere;
    // A dialog being cancelled: its title, the files before, and the
    // points digitised before (when a body or layer is digitised).
    struct Cancelled {
        win::HWND dialog = nullptr;
        std::string title;
        JourneyFiles files;
        std::optional<Clicks> digitised;
    };
    std::optional<Cancelled> cancelled;
};

Keeping& keeping() {
    static Keeping k;
    return k;
}

// The label of item `i` of the innermost open pop-up menu, and whether that
// menu is the map's menu of a profile line.
bool onMapLineMenu(int i, std::string& label) {
    const std::vector<std::string> labels = openMenuLabels();
    if (i < 0 || i >= static_cast<int>(labels.size())) return false;
    label = labels[static_cast<std::size_t>(i)];
    return std::find(labels.begin(), labels.end(), "Select Profile") != labels.end();
}

void checkDeclined(const Report& report) {
    Keeping& k = keeping();
    const int slot = k.declined;
    k.declined = 0;
    const model::ProfileDatabase& db = shell::database();
    const std::vector<std::string> names = databaseNames();
    // A command that took a profile away or added one is judged by what it did.
    if (names.size() != k.names.size() || slot != k.slot || !k.slotProfile) return;
    const std::string asked = "No to \"Save Changes\" of \"" + k.declinedName + "\"";
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != k.names[i]) {
            report({"declined-restores", asked + " left profile " + std::to_string(i + 1) + " named \"" + names[i] +
                                             "\", before the declined edits \"" + k.names[i] + "\""});
            return;
        }
    if (const std::string d = savedProfileDifference(*k.slotProfile, db.profile(slot)); !d.empty())
        report({"declined-restores", asked + " left profile " + std::to_string(slot) + "'s slot changed: " + d});
}

void checkElsewhere(const Report& report, const std::function<void(const std::string&)>& reached) {
    Keeping& k = keeping();
    const Keeping::Elsewhere e = *k.elsewhere;
    k.elsewhere.reset();
    reached("checked a command on another profile");
    const std::string what = e.command + " of profile " + std::to_string(e.target);
    if (shell::currentProfile() < 1) {
        report({"other-profile", what + " closed the working profile"});
        return;
    }
    if (const std::string d = savedProfileDifference(e.working, shell::workingProfile()); !d.empty()) {
        report({"other-profile", what + " changed the working profile: " + d});
        return;
    }
    if (const Clicks now = clicksNow(); !(now == e.clicks))
        report({"other-profile", what + " left " + clicksText(now) + ", before it " + clicksText(e.clicks)});
}

void checkCancelled(const Report& report, const std::function<void(const std::string&)>& reached) {
    Keeping& k = keeping();
    const Keeping::Cancelled c = std::move(*k.cancelled);
    k.cancelled.reset();
    // The Cancel was refused (the dialog still in front): nothing to judge.
    if (frontDialog() == c.dialog && win::IsWindowVisible(c.dialog)) return;
    reached("checked a Cancel wrote nothing");
    if (const std::vector<std::string> written = filesWritten(c.files, filesNow()); !written.empty()) {
        report({"cancel-writes-nothing", "Cancel of \"" + c.title + "\" " +
                                             (c.files.contains(written.front()) ? "wrote over " : "wrote ") +
                                             written.front()});
        return;
    }
    if (!c.digitised) return;
    reached("checked a Cancel while digitising");
    if (const Clicks after = clicksNow(); !(after == *c.digitised))
        report({"cancel-keeps-points", "Cancel of \"" + c.title + "\" while digitising left " + clicksText(after) +
                                           ", before it " + clicksText(*c.digitised)});
}

// The database before the working profile's unsaved edits, after a step.
void followDatabase() {
    Keeping& k = keeping();
    const int current = shell::currentProfile();
    const model::ProfileDatabase& db = shell::database();
    std::vector<std::string> names = databaseNames();
    const bool clean = current < 1 || current > db.NPROF || !shell::workingProfileChanged();
    if (clean || k.databaseCommand || !k.slotProfile) {
        k.names = std::move(names);
        k.slot = current;
        if (current < 1 || current > db.NPROF) k.slotProfile.reset();
        else if (!k.slotProfile || !(*k.slotProfile == db.profile(current))) k.slotProfile = db.profile(current);
        return;
    }
    // The edits are the working profile's; the other profiles' names follow
    // the commands on them, and its slot may move with theirs.
    const std::string kept = k.slot >= 1 && k.slot <= static_cast<int>(k.names.size())
                                 ? k.names[static_cast<std::size_t>(k.slot - 1)]
                                 : names[static_cast<std::size_t>(current - 1)];
    k.names = std::move(names);
    k.names[static_cast<std::size_t>(current - 1)] = kept;
    k.slot = current;
}

}  // namespace

// Escape or the close box of a box that only tells (OK alone) acknowledges
// it, and what the command does next is what it was doing.
bool cancelling(win::HWND dialog, const std::string& step) {
    const win::HWND cancel = win::GetDlgItem(dialog, win::IDCANCEL);
    if (!cancel || !win::IsWindowVisible(cancel)) return false;
    return pressedButton(dialog, step) == win::IDCANCEL || step == "key " + std::to_string(win::VK_ESCAPE) ||
           step == "close";
}

// The files a step may write: those of the journey's folder and its
// printed pages (the data folder), each with its size and time; not the
// explorer's own (its log, the read-back check's, a redraw's or the mirror check's pictures)
// nor the settings and logs the program keeps for itself.
JourneyFiles filesNow() {
    namespace fs = std::filesystem;
    JourneyFiles out;
    std::error_code ec;
    const auto add = [&out](const fs::directory_entry& e) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) return;
        const std::string name = e.path().filename().string();
        if (name.rfind("journey.log", 0) == 0 || name.rfind("READ-BACK", 0) == 0 || name.rfind("redraw-", 0) == 0 ||
            name.rfind("mirror-", 0) == 0)
            return;
        out[e.path().string()] = {e.file_size(ec2), e.last_write_time(ec2)};
    };
    for (const auto& e : fs::directory_iterator(".", ec))
        add(e);
    if (fs::is_directory("data", ec))
        for (const auto& e : fs::recursive_directory_iterator("data", ec))
            add(e);
    return out;
}

std::vector<std::string> filesWritten(const JourneyFiles& before, const JourneyFiles& now) {
    std::vector<std::string> out;
    for (const auto& [name, stamp] : now)
        if (const auto was = before.find(name); was == before.end() || was->second != stamp) out.push_back(name);
    return out;
}

void forgetKeeping() {
    keeping() = Keeping{};
}

void keepingBefore(const std::string& step) {
    Keeping& k = keeping();
    const int current = shell::currentProfile();
    if (front() == Front::Dialog) {
        const win::HWND d = frontDialog();
        if (cancelling(d, step) && !modeDialog(d)) {
            k.cancelled = Keeping::Cancelled{d, win::robot::windowText(d), filesNow(), std::nullopt};
            if (shell::mainLoop().DigitisingBody) k.cancelled->digitised = clicksNow();
        }
        // The working profile's question, answered No.
        if (win::robot::windowText(d) == "Save Changes Dialog" && current >= 1 &&
            pressedButton(d, step) == IDNOBUTTON &&
            trimmed(win::robot::windowText(win::GetDlgItem(d, IDC_SAVENAME))) ==
                trimmed(shell::workingProfile().PNAME.str())) {
            k.declined = current;
            k.declinedName = trimmed(shell::workingProfile().PNAME.str());
        }
        return;
    }
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    std::string label;
    const bool mapLine = onMapLineMenu(i, label);
    if (label == "Rename Profile" || label == "Paste Model to All") k.databaseCommand = true;
    const int target = shell::shellSession().MapHitProfile;
    if (mapLine && current >= 1 && target >= 1 && target != current &&
        (label == "Delete Profile" || label == "Rename Profile" || label == "Properties"))
        k.elsewhere = Keeping::Elsewhere{label, target, shell::workingProfile(), clicksNow()};
}

void keepingAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Keeping& k = keeping();
    if (k.cancelled) checkCancelled(report, reached);
    if (k.declined) {
        reached("checked a No to the working profile's question");
        checkDeclined(report);
    }
    // A command is done once nothing it opened is left in front.
    const bool done = front() == Front::Views;
    if (k.elsewhere && done) checkElsewhere(report, reached);
    followDatabase();
    if (done) k.databaseCommand = false;
}

}  // namespace explorer
