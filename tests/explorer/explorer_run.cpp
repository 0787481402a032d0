// One journey of the explorer: the robot's loop that checks the invariants,
// chooses (or replays) the next step and plays it; the child process each
// journey runs in, its log, and the shrinking of a failing journey.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "explorer.h"
#include "explorer_windows.h"
#include "platform/robot/finder.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

struct Driver {
    Options options;
    std::mt19937_64 rng;
    std::ofstream log;
    int taken = 0;
    std::size_t next = 0;
    bool exiting = false;
    // A `restart` step: the program ends as at the journey's end and starts
    // again; `restarted` until the first check after the new start.
    bool restarting = false, restarted = false;
    int exitAttempts = 0;
    int lastChecked = 0;
    std::string lastGesture, lastStep;
    Snapshot before;
    std::set<std::string> reached, toleratedSeen;
};

Driver* driver = nullptr;

// Written and flushed at once: a crash must not lose the steps before it.
void logLine(char kind, const std::string& text) {
    driver->log << kind << ' ' << text << '\n';
    driver->log.flush();
}

void reach(const std::string& what) {
    if (!what.empty() && driver->reached.insert(what).second) logLine('C', what);
}

void report(const Failure& f) {
    if (driver->options.tolerated.count(f.invariant)) {
        if (driver->toleratedSeen.insert(f.invariant).second)
            logLine('K', f.invariant + "\t" + f.message + "\tafter step " +
                             std::to_string(driver->taken) + ": " + driver->lastStep);
        return;
    }
    logLine('F', f.invariant + "\t" + f.message);
    throw f;
}

// The windows on the screen, front first, for a finding that needs them.
std::string screenSummary() {
    std::string out = "windows:";
    for (win::HWND h : win::robot::topLevelWindows()) {
        if (!win::IsWindowVisible(h)) continue;
        out += " " + classOf(h) + " \"" + win::robot::windowText(h) + "\"" +
               (win::IsWindowEnabled(h) ? "" : " (disabled)") + ";";
    }
    const shell::MainLoopState& m = shell::mainLoop();
    const std::pair<const char*, bool> modes[] = {
        {"digitising", m.DigitisingBody}, {"pairs", m.PairLockMode}, {"leader", m.LeaderLockMode},
        {"follower", m.FollowerLockMode}, {"split", shell::shellSession().SplitBodyMode},
        {"map line", shell::shellSession().MapLineMode}};
    for (const auto& [name, on] : modes)
        if (on) out += std::string(" mode ") + name + ";";
    return out;
}

std::string nextStep() {
    Driver& d = *driver;
    if (d.restarting) {
        if (++d.exitAttempts > 60) report({"exit", "the program would not end for a restart; " + screenSummary()});
        // File > Exit as the journey's end gives it, and the close box where
        // a maximised window covers the menu.
        return exitStep(d.exitAttempts);
    }
    if (!d.exiting) {
        if (d.options.replaying && d.next < d.options.journey.size()) return d.options.journey[d.next++];
        if (!d.options.replaying && d.taken < d.options.steps) return chooseStep(d.rng);
        d.exiting = true;
        // After the journey's steps: what a save would write is read back whole.
        checkSavedFileReadsBack(report);
    }
    if (++d.exitAttempts > 60) report({"exit", "the program would not end; " + screenSummary()});
    return exitStep(d.exitAttempts);
}

void onStep() {
    Driver& d = *driver;
    // The steps that end the program (at the end, or for a restart) try
    // each way out in turn: one that finds no target is no step missed.
    if (d.taken > 0 && !d.exiting && !d.restarting && !d.restarted && lastStepMissed())
        logLine('M', d.lastStep);
    if (d.taken > 0 && d.options.plant && !d.exiting) d.options.plant(d.taken);
    // Just started again: the settings are judged, and no step is, the
    // program having ended between; what was asked is judged from each start.
    if (d.restarted) {
        checkSettingsKept(report, reach);
        // What the checks remember of the program that ended is gone with it.
        forgetDialogs();
        forgetWindowStates();
        forgetKeeping();
        forgetZoom();
    }
    if (d.restarted || (d.taken == 0 && d.exitAttempts == 0)) askingStarted();
    const bool judged = !d.restarted;
    d.restarted = false;
    if (judged) {
        // The picture as the step left it, before the redraw check draws it afresh.
        if (d.taken > 0 && !d.exiting) checkColourBar(report, reach);
        if (d.taken > 0) checkInvariants(d.before, d.lastGesture, true, report);
        if (d.taken > 0 || d.exiting) {
            watchAfter(d.lastStep, report, reach);
            askingAfter(report, reach);
            keepingAfter(report, reach);
            tellingAfter(report, reach);
            checkReadoutCurrent(d.lastStep, report, reach);
            checkReadoutUnits(d.lastStep, report, reach);
            checkValueLabels(d.lastStep, report, reach);
            checkDeleteRowWeighed(report, reach);
            checkBadVertices(report, reach);
            exportAfter(report, reach);
            exportTextAfter(report, reach);
            pasteAfter(report, reach);
            printingAfter(report, reach);
            printedCellsAfter(report, reach);
            carriedAfter(report, reach);
            stillAfter(report, reach);
            checkLabelBody(report, reach);
            scrollAfter(report, reach);
            windowStatesAfter(report, reach);
            checkDrawnAtSize(report, reach);
            importAfter(report, reach);
            sheetReadAfter(report, reach);
            pastedNumberAfter(report, reach);
            pastedLinesAfter(report, reach);
            checkSavedFiles(report, reach);
            zoomAfter(report, reach);
            popupAfter(report, reach);
            spinAfter(report, reach);
            refusingAfter(report, reach);
            unitsAfter(d.lastStep, report, reach);
            offeredAfter(report, reach);
            autoscaleAfter(report, reach);
            checkMarksInFrame(report, reach);
            checkClippedText(report, reach);
            // Last: it draws the profile window anew, which the checks before judge no step by.
            checkMirrorPicture(report, reach);
        }
    }
    // Every hundred steps, too, so that a long journey's finding is near its cause.
    if (d.taken > 0 && d.taken % 100 == 0 && !d.exiting && d.lastChecked != d.taken) {
        d.lastChecked = d.taken;
        checkSavedFileReadsBack(report);
    }
    // The inversion reached with something free to fit, for the coverage report.
    const std::string last = reachedBy(d.lastStep);
    if ((last == "cmd Single Iteration" || last == "cmd Multiple Iterations") &&
        takeSnapshot().workingModel != d.before.workingModel)
        reach("run the inversion moved the model");
    if (const win::HWND dialog = frontDialog()) reach("dlg " + win::robot::windowText(dialog));
    std::string step = nextStep();
    if (d.exiting || d.restarting) {
        logLine('X', step);
    } else {
        ++d.taken;
        logLine('S', step);
        reach(reachedBy(step));
    }
    if (step == "restart" && !d.exiting) {
        d.restarting = true;
        d.exitAttempts = 0;
        step = nextStep();
        logLine('X', step);
    }
    d.before = takeSnapshot();
    watchBefore(step);
    askingBefore(step);
    keepingBefore(step);
    tellingBefore(step);
    exportBefore(step);
    exportTextBefore(step);
    pasteBefore(step);
    readoutBefore();
    printingBefore();
    printedCellsBefore();
    carriedBefore(step);
    stillBefore(step);
    labelBodyBefore();
    scrollBefore(step);
    windowStatesBefore(step);
    importBefore(step);
    savedBefore();
    zoomBefore(step);
    popupBefore(step);
    spinBefore(step);
    refusingBefore(step);
    unitsBefore();
    autoscaleBefore(step);
    d.lastGesture = gestureView(step);
    d.lastStep = step;
    win::robot::Script s = playStep(step, [] {
        if (checkWhileMoving(report)) reach("synthetics checked during a drag");
    });
    s.check(onStep);
    win::robot::play(std::move(s));
}

}  // namespace

int exploreHere(const Options& options,
                const std::function<int(const std::string&, win::robot::Script)>& run) {
    Driver d;
    d.options = options;
    d.rng.seed(options.seed);
    d.log.open(options.logPath, std::ios::trunc);
    driver = &d;
    forgetDialogs();
    forgetWindowStates();
    forgetKeeping();
    rememberStartingFiles();
    // Every third seed starts with no database, or (every sixth) with the
    // database of what the others lack; one in eighteen, of a remainder no
    // written-down journey has, with the database of the data types the
    // others lack (gradients, gravity and magnetics together).
    const std::uint64_t kind = options.seed % 18 == 14 ? 4 : options.seed % 6 == 5 ? 3 : options.seed % 3;
    static const char* const starts[] = {"pelk-gm SITE.TQM", "pelk-gm BASIN.TQM", "pelk-gm", "pelk-gm RICH.TQM",
                                         "pelk-gm KINDS.TQM"};
    win::robot::Script s;
    s.check(onStep);
    int status = 0;
    try {
        int code = run(starts[kind], std::move(s));
        // A restart: the settings as the program ended with them, and the
        // program started again as it was, in the same folders.
        while (d.restarting && code == 0) {
            settingsAtExit();
            d.restarting = false;
            d.restarted = true;
            d.exitAttempts = 0;
            win::robot::Script again;
            again.check(onStep);
            code = run(starts[kind], std::move(again));
        }
        logLine('E', "ended with " + std::to_string(code) + " after " + std::to_string(d.taken) + " steps");
    } catch (const Failure&) {
        status = 3;
    } catch (const std::exception& e) {
        logLine('F', std::string("exception\t") + e.what());
        status = 4;
    }
    win::robot::stop();
    driver = nullptr;
    return status;
}

Outcome readLog(const std::string& path, int status) {
    Outcome o;
    o.status = status;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2) continue;
        const std::string text = line.substr(2);
        switch (line[0]) {
            case 'S': o.steps.push_back(text); break;
            case 'C': o.reached.push_back(text); break;
            case 'M': o.missed.push_back(text); break;
            case 'K': o.tolerated.push_back(text); break;
            case 'F': {
                const std::size_t tab = text.find('\t');
                o.invariant = text.substr(0, tab);
                o.message = tab == std::string::npos ? "" : text.substr(tab + 1);
                break;
            }
            default: break;
        }
    }
    if (status != 0 && o.invariant.empty()) {
        // Died: the sanitizer's summary line names the fault.
        std::ifstream err(path + ".err");
        o.invariant = status == 124 ? "hang" : "crash";
        std::string firstError;
        while (std::getline(err, line)) {
            if (line.rfind("SUMMARY:", 0) == 0) o.message = line;
            if (firstError.empty() && line.find("runtime error:") != std::string::npos) firstError = line;
        }
        // The undefined-behaviour checker writes no summary: its first report names the fault.
        if (o.message.empty()) o.message = firstError;
        if (o.message.empty()) o.message = "exit status " + std::to_string(status);
    }
    return o;
}

int inChild(const std::function<int()>& body, bool quiet, const std::string& progressPath) {
    (void)quiet;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int status = body();
        std::fflush(nullptr);
        // A journey that went well ends as the real program does, so that the
        // leak checker looks once everything static is gone: what only a
        // static owner still held (the clipboard's blocks) shows then.
        if (status == 0) std::exit(0);
        ::_exit(status);
    }
    if (pid < 0) return -1;
    // A journey that stops answering is a fault too. A busy machine makes a
    // whole journey slow, not one step: the time runs from the last line the
    // child wrote to its log, so only a step that never ends is a hang.
    const auto patience = std::chrono::minutes(progressPath.empty() ? 10 : 5);
    auto deadline = std::chrono::steady_clock::now() + patience;
    std::uintmax_t written = 0;
    int wstatus = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) break;
        std::error_code ec;
        if (const std::uintmax_t size = progressPath.empty() ? 0 : std::filesystem::file_size(progressPath, ec);
            !ec && size != written) {
            written = size;
            deadline = std::chrono::steady_clock::now() + patience;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            return 124;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    return 128 + WTERMSIG(wstatus);
}

std::string kindOf(const Outcome& o) {
    std::string kind = o.invariant + ":";
    bool inNumber = false;
    for (char c : o.message) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit) kind += c;
        else if (!inNumber) kind += '#';
        inNumber = digit;
    }
    return kind;
}

std::vector<std::string> shrink(std::vector<std::string> steps, const Outcome& failed,
                                const std::function<Outcome(const std::vector<std::string>&)>& replay,
                                int budgetSeconds) {
    const std::string kind = kindOf(failed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(budgetSeconds);
    std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);
    for (;;) {
        bool cut = false;
        for (std::size_t i = 0; i < steps.size();) {
            if (std::chrono::steady_clock::now() > deadline) return steps;
            std::vector<std::string> candidate(steps.begin(), steps.begin() + static_cast<long>(i));
            candidate.insert(candidate.end(), steps.begin() + static_cast<long>(std::min(steps.size(), i + chunk)),
                             steps.end());
            const Outcome o = replay(candidate);
            if (o.failed() && kindOf(o) == kind) {
                // The steps after the failure are not needed either.
                if (o.steps.size() < candidate.size()) candidate.resize(o.steps.size());
                steps = candidate;
                cut = true;
            } else {
                i += chunk;
            }
        }
        if (chunk == 1 && !cut) return steps;
        if (!cut) chunk = std::max<std::size_t>(1, chunk / 2);
        chunk = std::min(chunk, std::max<std::size_t>(1, steps.size() / 2));
    }
}

std::string asReplayText(const std::vector<std::string>& steps) {
    std::string out;
    for (const std::string& s : steps) out += s + "\n";
    return out;
}

std::vector<std::string> fromReplayText(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.front() == ' ')) line.erase(0, 1);
        if (!line.empty() && line.front() != '#') out.push_back(line);
    }
    return out;
}

}  // namespace explorer
