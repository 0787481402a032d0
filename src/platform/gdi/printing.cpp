// The print system: default printer, printer settings, printer contexts and
// documents drawn into PDF and handed to `lp` or kept in the print folder.

#include "platform/gdi/printing.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "base/read_file.h"
#include "base/start_folder.h"
#include "base/system_path.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/pdf_device.h"
#include "platform/kernel/user_folders.h"

// Spawned programs get this process's environment unchanged.
extern char** environ;

namespace win {
namespace gdi {

// State of one print job, shared with the printer context that made it. document exists from
// StartDocA until EndDoc or AbortDoc, and pageOpen is true from StartPage until EndPage. Jobs with
// infoOnly set, from CreateICA, are never returned by jobOf, so they never print.
struct PrintJob {
    PrinterDescription printer;
    DEVMODEA settings;
    bool infoOnly = false;
    std::unique_ptr<PdfDocument> document;
    bool pageOpen = false;
    std::string path;     // where the PDF is written
    bool submit = false;  // hand the file to lp at the end
    std::string title;
};

namespace {

// Printer contexts measure in pixels at this resolution, whatever the destination.
constexpr int kPrinterDpi = 600;

// The sheet in points, turned for landscape.
std::pair<double, double> sheetPoints(const DEVMODEA& dm) {
    // dmPaperWidth and dmPaperLength are tenths of a millimetre, and 254 of them make one inch of
    // 72 points: A4's 2100 gives 595.28 points.
    const double w = dm.dmPaperWidth * 72.0 / 254.0, h = dm.dmPaperLength * 72.0 / 254.0;
    return dm.dmOrientation == DMORIENT_LANDSCAPE ? std::make_pair(h, w) : std::make_pair(w, h);
}
// Device name of the built-in printer that only writes PDF files.
const char* const kPdfPrinter = "PDF file";

const std::vector<PaperSize>& papers() {
    // Sizes are in tenths of a millimetre; only these five papers are known, so any other paper
    // code or CUPS size name is ignored.
    static const std::vector<PaperSize> all = {{DMPAPER_A4, "A4", 2100, 2970},
                                               {DMPAPER_LETTER, "Letter", 2159, 2794},
                                               {DMPAPER_LEGAL, "Legal", 2159, 3556},
                                               {DMPAPER_A3, "A3", 2970, 4200},
                                               {DMPAPER_A5, "A5", 1480, 2100}};
    return all;
}

const PaperSize* paperOf(short code) {
    for (const PaperSize& p : papers())
        if (p.code == code) return &p;
    return nullptr;
}

// started is false when the pipe could not be made or the program could not be spawned.
struct ProgramRun {
    bool started = false;
    bool succeeded = false;  // ended with status 0 within the time limit
    std::string output;
};

// Runs a program with an argument vector and keeps its standard output, with
// its error output too when asked (else that goes nowhere).
ProgramRun runProgramFully(const std::vector<std::string>& args, int seconds, bool withErrors) {
    ProgramRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output and its read end is closed;
    // standard error joins the pipe or goes to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv points into the strings of args, so args must not be empty; posix_spawnp searches PATH
    // for argv[0].
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or read would never see end of file after
    // the child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return run;
    }
    run.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool open = true;
    // Polls in 100 ms steps until end of file or the deadline; output arriving after the deadline
    // is not kept.
    while (open && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[512];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                open = false;
            else
                run.output.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fds[0]);
    int status = 0;
    // Waits without blocking so that a child still running at the deadline, even one that closed
    // its output early, is killed and reaped; succeeded then stays false.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Only a normal exit with status 0 counts; death by a signal or a non-zero status does not.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A program's standard output when it exits with status 0 within the time
// limit.
std::optional<std::string> runProgram(const std::vector<std::string>& args, int seconds) {
    ProgramRun run = runProgramFully(args, seconds, false);
    if (!run.succeeded) return std::nullopt;
    return std::move(run.output);
}

PrinterDescription pdfPrinter() {
    return {kPdfPrinter, "pelk-pdf", "FILE:", true};
}

// The CUPS default destination, asked once per run.
std::optional<std::string> cupsDefault() {
    // Computed once per process, and a failed or empty answer is kept too, so a default set later
    // is not seen by this process.
    static const std::optional<std::string> name = []() -> std::optional<std::string> {
        auto out = runProgram({"lpstat", "-d"}, 5);
        if (!out) return std::nullopt;
        const std::string key = "system default destination:";
        const std::size_t at = out->find(key);
        if (at != std::string::npos) {
            // From output such as "system default destination: office", the name is what follows
            // the key, trimmed of blanks and line ends.
            std::string name = out->substr(at + key.size());
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t\r\n") + 1);
            if (!name.empty()) return name;
        }
        return std::nullopt;
    }();
    return name;
}

PrinterDescription findDefaultPrinter() {
    // PELK_PRINTER=pdf forces the PDF printer; any other non-empty value is used as a CUPS
    // destination name without checking that it exists. Unlike the CUPS default, it is read on
    // every call.
    const char* forced = std::getenv("PELK_PRINTER");
    if (forced && *forced) {
        if (std::string(forced) == "pdf") return pdfPrinter();
        return {forced, "pelk-cups", "CUPS:", false};
    }
    if (auto name = cupsDefault()) return {*name, "pelk-cups", "CUPS:", false};
    return pdfPrinter();
}

short defaultPaper() {
    // The system's paper names one size in a word.
    base::ByteBuffer bytes;
    base::readFile("/etc/papersize", bytes, {4096});
    std::istringstream f(std::string(bytes.begin(), bytes.end()));
    std::string name;
    // Only the first word counts, compared without case; a missing file, an empty file or any name
    // but letter gives A4.
    if (f >> name) {
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "letter") return DMPAPER_LETTER;
    }
    return DMPAPER_A4;
}

// The papers a CUPS destination offers (its PageSize choices) that are
// known here, its default first; empty when it cannot be asked.
std::vector<short> cupsPapers(const std::string& device) {
    // Answers are kept per device for the process, empty ones included, so lpoptions runs at most
    // once per device.
    static std::map<std::string, std::vector<short>> asked;
    if (auto it = asked.find(device); it != asked.end()) return it->second;
    std::vector<short> out;
    if (auto text = runProgram({"lpoptions", "-p", device, "-l"}, 5)) {
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            // Only lines starting with PageSize are read, with their choices after the colon.
            // "PageSize/Media Size: Letter *A4 Legal" gives {A4, Letter, Legal}: the starred
            // default goes first and the rest keep their order, while unknown names and repeats
            // are skipped.
            if (line.rfind("PageSize", 0) != 0) continue;
            std::istringstream words(line.substr(line.find(':') + 1));
            for (std::string w; words >> w;) {
                const bool isDefault = !w.empty() && w[0] == '*';
                if (isDefault) w.erase(0, 1);
                for (char& c : w)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                for (const PaperSize& p : papers()) {
                    std::string name = p.name;
                    for (char& c : name)
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (w != name || std::find(out.begin(), out.end(), p.code) != out.end())
                        continue;
                    if (isDefault)
                        out.insert(out.begin(), p.code);
                    else
                        out.push_back(p.code);
                }
            }
        }
    }
    asked[device] = out;
    return out;
}

// A4 and Letter, the local default first.
std::vector<short> plainPapers() {
    // A system set to letter gives {Letter, A4}; any other gives {A4, Letter}.
    const short def = defaultPaper();
    return {def, def == DMPAPER_A4 ? DMPAPER_LETTER : DMPAPER_A4};
}

// Never empty: the PDF printer, and a CUPS destination offering no known paper, get the plain
// pair. So front() in defaultSettings always yields a code that paperOf finds.
std::vector<short> papersOf(const std::string& device) {
    if (device != kPdfPrinter) {
        std::vector<short> offered = cupsPapers(device);
        if (!offered.empty()) return offered;
    }
    return plainPapers();
}

// The DEVMODE members that merge reads; fields marked outside this set are ignored.
constexpr DWORD kSupported = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH |
                             DM_SCALE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX |
                             DM_YRESOLUTION | DM_COLLATE;

// Portrait, the destination's first paper, 100% scale, one copy, 600 dpi, colour, duplex 1 (the
// lowest value merge accepts) and no collation.
DEVMODEA defaultSettings(const std::string& device) {
    DEVMODEA dm;
    std::strncpy(reinterpret_cast<char*>(dm.dmDeviceName), device.c_str(), CCHDEVICENAME - 1);
    dm.dmSize = sizeof(DEVMODEA);
    dm.dmFields = kSupported;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = papersOf(device).front();
    const PaperSize* p = paperOf(dm.dmPaperSize);
    dm.dmPaperWidth = static_cast<short>(p->widthTenthsMm);
    dm.dmPaperLength = static_cast<short>(p->heightTenthsMm);
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmPrintQuality = kPrinterDpi;
    dm.dmYResolution = kPrinterDpi;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = 1;
    dm.dmCollate = 0;
    return dm;
}

// Members of `in` that it marks and the printer supports replace those of `dm`.
void merge(DEVMODEA& dm, const DEVMODEA& in) {
    // A member is taken only when in marks it in dmFields, kSupported includes it and its value is
    // valid; otherwise dm keeps its own value.
    const DWORD f = in.dmFields & kSupported;
    if ((f & DM_ORIENTATION) &&
        (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
        dm.dmOrientation = in.dmOrientation;
    // A known paper code also sets width and length from the table: DMPAPER_A3 gives 2970 by 4200
    // whatever widths in carries.
    if ((f & DM_PAPERSIZE) && paperOf(in.dmPaperSize)) {
        dm.dmPaperSize = in.dmPaperSize;
        dm.dmPaperWidth = static_cast<short>(paperOf(in.dmPaperSize)->widthTenthsMm);
        dm.dmPaperLength = static_cast<short>(paperOf(in.dmPaperSize)->heightTenthsMm);
    } else {
        // An explicit sheet size applies when no known paper was named.
        if ((f & DM_PAPERWIDTH) && in.dmPaperWidth > 0) dm.dmPaperWidth = in.dmPaperWidth;
        if ((f & DM_PAPERLENGTH) && in.dmPaperLength > 0) dm.dmPaperLength = in.dmPaperLength;
    }
    if ((f & DM_SCALE) && in.dmScale > 0) dm.dmScale = in.dmScale;
    if ((f & DM_COPIES) && in.dmCopies > 0) dm.dmCopies = in.dmCopies;
    if ((f & DM_COLOR) && (in.dmColor == DMCOLOR_COLOR || in.dmColor == DMCOLOR_MONOCHROME))
        dm.dmColor = in.dmColor;
    if ((f & DM_DUPLEX) && in.dmDuplex >= 1 && in.dmDuplex <= 3) dm.dmDuplex = in.dmDuplex;
    // Any non-zero collate value becomes 1.
    if (f & DM_COLLATE) dm.dmCollate = in.dmCollate ? 1 : 0;
}

// Handles from OpenPrinterA, mapped to the device names they were opened on.
std::map<HANDLE, std::string>& openPrinters() {
    static std::map<HANDLE, std::string> m;
    return m;
}

// Settings per device name, made from the defaults on first use and kept for the process; contexts
// and DocumentPropertiesA work on copies.
std::map<std::string, DEVMODEA>& printerSettings() {
    static std::map<std::string, DEVMODEA> m;
    return m;
}

DEVMODEA& settingsOf(const std::string& device) {
    auto it = printerSettings().find(device);
    if (it == printerSettings().end())
        it = printerSettings().emplace(device, defaultSettings(device)).first;
    return it->second;
}

// Only two destinations are recognised: the current default printer and the PDF printer; other
// CUPS queues are refused.
std::optional<PrinterDescription> knownPrinter(const std::string& device) {
    const PrinterDescription def = defaultPrinter();
    if (device == def.device) return def;
    if (device == kPdfPrinter) return pdfPrinter();
    return std::nullopt;
}

// Path of the last PDF kept by EndDoc or keepRefusedJob; empty after a job that lp took.
std::string& lastOutput() {
    static std::string s;
    return s;
}

// Reason for the last StartDocA or EndDoc failure; cleared when a document starts or ends.
std::string& lastFailure() {
    static std::string s;
    return s;
}

DeviceInfo printerInfo(const DEVMODEA& dm) {
    DeviceInfo i;
    i.technology = DT_RASPRINTER;
    i.dpiX = i.dpiY = kPrinterDpi;
    // Paper size in pixels at 600 dpi: A4's 2100/254*600 = 4960.6 rounds to 4961, and 2970 gives
    // 7016. Landscape swaps the two, and the whole sheet counts as printable.
    int w = static_cast<int>(std::lround(dm.dmPaperWidth / 254.0 * kPrinterDpi));
    int h = static_cast<int>(std::lround(dm.dmPaperLength / 254.0 * kPrinterDpi));
    if (dm.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
    i.physicalWidth = i.horzRes = w;
    i.physicalHeight = i.vertRes = h;
    // Back to millimetres: 4961*25.4/600 = 210.0 gives 210.
    i.horzSizeMm = static_cast<int>(std::lround(w * 25.4 / kPrinterDpi));
    i.vertSizeMm = static_cast<int>(std::lround(h * 25.4 / kPrinterDpi));
    i.bitsPixel = dm.dmColor == DMCOLOR_MONOCHROME ? 1 : 24;
    i.numColors = dm.dmColor == DMCOLOR_MONOCHROME ? 2 : 256;
    return i;
}

// Keeps letters, digits, '-' and '_' and turns every other byte into '_', so each byte of a
// multi-byte character becomes its own '_'; the result is cut to 60 characters.
std::string sanitised(const std::string& title) {
    std::string out;
    for (char c : title)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (out.empty()) out = "document";
    return out.substr(0, 60);
}

HDC createPrinterDc(LPCSTR driver, LPCSTR device, const DEVMODEA* settings, bool infoOnly) {
    // With no device given, a driver other than DISPLAY serves as the device name; DISPLAY as
    // either one gives an information context for the screen.
    if (!device && driver && std::strcmp(driver, "DISPLAY") != 0) device = driver;
    if ((driver && std::strcmp(driver, "DISPLAY") == 0) ||
        (device && std::strcmp(device, "DISPLAY") == 0)) {
        return registerDc(newContext(DcKind::Info, screenInfo()));
    }
    if (!device) return nullptr;
    const std::optional<PrinterDescription> printer = knownPrinter(device);
    if (!printer) return nullptr;
    // The job takes a copy of the device's stored settings with the caller's merged in, so a
    // DEVMODE passed here affects only this context.
    auto job = std::make_shared<PrintJob>();
    job->printer = *printer;
    job->settings = settingsOf(printer->device);
    if (settings) merge(job->settings, *settings);
    job->infoOnly = infoOnly;
    auto dc = newContext(DcKind::Printer, printerInfo(job->settings));
    dc->job = job;
    return registerDc(std::move(dc));
}

PrintJob* jobOf(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    // Information contexts carry a job for their settings, but returning null for them keeps every
    // document and page call from acting on them.
    return dc && dc->job && !dc->job->infoOnly ? dc->job.get() : nullptr;
}

std::string firstLine(const std::string& text) {
    // Text up to the first newline, without trailing CR or spaces; the whole text when it has no
    // newline.
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// A PDF of the print folder for a document of this title that names no file
// yet: the title and the time, numbered when that name is taken. Empty
// when there is no print folder.
std::string printFolderFile(const std::string& title) {
    const std::string folder = printFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    // A failure to make the folder is not reported here; opening the PDF in a missing folder then
    // fails in StartDocA.
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The name joins the sanitised title with the local time to the second; while that file
    // exists, -2, -3 and so on are added before .pdf.
    const std::string base = folder + "/" + sanitised(title) + "-" + stamp;
    std::string path = base + ".pdf";
    for (int k = 2; std::filesystem::exists(path, ec); ++k)
        path = base + "-" + std::to_string(k) + ".pdf";
    return path;
}

// A job the print system did not take is not thrown away: its pages stay
// in the print folder (else where they were written), and the user learns
// where from the failure.
void keepRefusedJob(PrintJob& job, const std::string& why) {
    const std::string kept = printFolderFile(job.title);
    std::error_code ec;
    // The original is removed only after a successful copy, so the pages are never lost. Without a
    // print folder, or when the copy fails, they stay at job.path, and that is the place the
    // message names.
    if (!kept.empty()) std::filesystem::copy_file(job.path, kept, ec);
    if (!ec && !kept.empty()) std::filesystem::remove(job.path, ec);
    const std::string where = ec || kept.empty() ? job.path : kept;
    lastOutput() = where;
    lastFailure() = why + ".\r\nIts pages are kept in " + where;
}

bool submit(PrintJob& job) {
    // In IPP, orientation-requested 3 is portrait and 4 is landscape; a copy count below 1 is sent
    // as 1.
    std::vector<std::string> args = {"lp",
                                     "-d",
                                     job.printer.device,
                                     "-n",
                                     std::to_string(std::max<short>(1, job.settings.dmCopies)),
                                     "-o",
                                     job.settings.dmOrientation == DMORIENT_LANDSCAPE
                                         ? "orientation-requested=4"
                                         : "orientation-requested=3"};
    if (job.settings.dmColor == DMCOLOR_MONOCHROME) {
        args.push_back("-o");
        args.push_back("print-color-mode=monochrome");
    }
    if (const PaperSize* p = paperOf(job.settings.dmPaperSize)) {
        args.push_back("-o");
        args.push_back(std::string("media=") + p->name);
    }
    if (!job.title.empty()) {
        args.push_back("-t");
        args.push_back(job.title);
    }
    args.push_back(job.path);
    // Error output is captured too, so the first line lp printed can go into the failure message;
    // lp gets 60 seconds.
    const ProgramRun run = runProgramFully(args, 60, true);
    if (run.succeeded) {
        std::error_code ec;
        // The temporary PDF is needed only until lp has taken it.
        std::filesystem::remove(job.path, ec);
        return true;
    }
    std::string why = !run.started ? "lp, the print system's command, cannot be run"
                                   : "the print system did not take the job";
    if (const std::string said = firstLine(run.output); !said.empty()) why += " (" + said + ")";
    keepRefusedJob(job, why);
    return false;
}

}  // namespace

VectorDevice* vectorOf(DeviceContext& dc) {
    // Drawing goes to the PDF only between StartPage and EndPage; outside a page a printer context
    // has no vector device.
    if (!dc.job || !dc.job->document || !dc.job->pageOpen) return nullptr;
    return &dc.job->document->device();
}

// Dropping the document closes the file through its destructor before the partial PDF is removed,
// even when the caller named the path in lpszOutput.
void abortPrinterOnDelete(DeviceContext& dc) {
    if (!dc.job || !dc.job->document) return;
    dc.job->document.reset();
    std::error_code ec;
    std::filesystem::remove(dc.job->path, ec);
}

}  // namespace gdi

using namespace gdi;

PrinterDescription defaultPrinter() {
    return findDefaultPrinter();
}

// Device, driver and port joined by commas, e.g. "PDF file,pelk-pdf,FILE:" for the PDF printer.
std::string defaultPrinterProfileString() {
    const PrinterDescription p = defaultPrinter();
    return p.device + "," + p.driver + "," + p.port;
}

std::vector<PaperSize> printerPaperSizes(const std::string& device) {
    std::vector<PaperSize> out;
    for (short code : papersOf(device))
        if (const PaperSize* p = paperOf(code)) out.push_back(*p);
    return out;
}

std::string printFolder() {
    if (const char* dir = std::getenv("PELK_PRINT_DIR"); dir && *dir)
        return base::fromStartFolder(dir);
    // Without PELK_PRINT_DIR this is the prints subfolder of the user data folder, or empty when
    // there is none; StartDocA reports that for the PDF printer.
    const std::string data = userDataFolder();
    return data.empty() ? std::string() : data + "/prints";
}

std::string lastPrintedFile() {
    return lastOutput();
}

std::string lastPrintFailure() {
    return lastFailure();
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA* settings) {
    return createPrinterDc(driver, device, settings, false);
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA* settings) {
    return createPrinterDc(driver, device, settings, true);
}

BOOL OpenPrinterA(LPSTR name, HANDLE* printer, void*) {
    if (!name || !printer || !knownPrinter(name)) return FALSE;
    // The handle is a fresh one-byte allocation used only as a unique key, freed by ClosePrinter;
    // only known printers can be opened.
    auto* token = new char;
    *printer = token;
    openPrinters()[token] = name;
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
    auto it = openPrinters().find(printer);
    if (it == openPrinters().end()) return FALSE;
    // An unknown handle is neither freed nor accepted.
    delete static_cast<char*>(printer);
    openPrinters().erase(it);
    return TRUE;
}

LONG DocumentPropertiesA(HWND, HANDLE printer, LPSTR deviceName, DEVMODEA* out, DEVMODEA* in,
                         DWORD mode) {
    std::string device;
    if (auto it = openPrinters().find(printer); it != openPrinters().end())
        device = it->second;
    else if (deviceName && knownPrinter(deviceName))
        device = deviceName;
    else
        return -1;
    // Mode 0 asks only for the size of the buffer the caller must supply.
    if (mode == 0) return static_cast<LONG>(sizeof(DEVMODEA));
    // Works on a copy: the input is merged into what goes out, while the device's stored settings
    // stay unchanged.
    DEVMODEA dm = settingsOf(device);
    if ((mode & DM_IN_BUFFER) && in) merge(dm, *in);
    if ((mode & DM_OUT_BUFFER) && out) std::memcpy(static_cast<void*>(out), &dm, sizeof dm);
    return IDOK_DOCUMENT_PROPERTIES;
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
    PrintJob* job = jobOf(hdc);
    // Fails for unknown or information contexts, and when a document is already open on this one.
    if (!job || job->document) return 0;
    DeviceContext* dc = findDc(hdc);
    job->title = info && info->lpszDocName ? info->lpszDocName : "";
    lastFailure().clear();
    // Three destinations: a file the caller names, written there and not submitted; for the PDF
    // printer, a new file in the print folder; for a CUPS printer, a temporary file that EndDoc
    // hands to lp.
    if (info && info->lpszOutput && *info->lpszOutput) {
        job->path = base::systemPath(info->lpszOutput, base::NameUse::Write);
        job->submit = false;
    } else if (job->printer.pdfFile) {
        job->path = printFolderFile(job->title);
        job->submit = false;
        if (job->path.empty()) {
            lastFailure() = "there is no folder to keep the PDF in: the user has no home folder";
            return 0;
        }
    } else {
        char tmpl[] = "/tmp/pelk-print-XXXXXX";
        // mkstemp replaces the X's with a unique name and creates the file; it is closed at once
        // and reopened, truncated, by PdfDocument::create.
        const int fd = mkstemp(tmpl);
        if (fd < 0) {
            lastFailure() =
                std::string("no PDF can be made for the print system: ") + std::strerror(errno);
            return 0;
        }
        close(fd);
        job->path = std::string(tmpl);
        job->submit = true;
    }
    // errno is cleared so that only an error set during create, from open, is reported, not a
    // leftover one.
    errno = 0;
    job->document = PdfDocument::create(job->path, dc->info.physicalWidth, dc->info.physicalHeight,
                                        dc->info.dpiX);
    if (!job->document) {
        const int error = errno;
        lastFailure() = "the PDF " + job->path + " cannot be made" +
                        (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
        std::error_code ec;
        // Only the temporary file is removed; a path that was named or chosen in the print folder
        // is left as it is.
        if (job->submit) std::filesystem::remove(job->path, ec);
        return 0;
    }
    // Job numbers start at 1 and grow for the life of the process, since 0 means failure.
    static int nextJob = 1;
    return nextJob++;
}

int StartPage(HDC hdc) {
    PrintJob* job = jobOf(hdc);
    if (!job || !job->document || job->pageOpen) return 0;
    // The page size comes from the job's settings at every page, turned for landscape.
    const auto [wPt, hPt] = sheetPoints(job->settings);
    job->document->startPage(wPt, hPt);
    job->pageOpen = true;
    return 1;
}

int EndPage(HDC hdc) {
    PrintJob* job = jobOf(hdc);
    if (!job || !job->document || !job->pageOpen) return 0;
    job->document->endPage();
    job->pageOpen = false;
    return 1;
}

int EndDoc(HDC hdc) {
    PrintJob* job = jobOf(hdc);
    if (!job || !job->document) return 0;
    // A page still open is ended first so that its content reaches the PDF.
    if (job->pageOpen) EndPage(hdc);
    const bool written = job->document->finish();
    const std::string why = written ? std::string() : job->document->whyNotWritten();
    // The document is dropped before lp runs, so the file is already closed when it is handed
    // over.
    job->document.reset();
    lastOutput().clear();
    lastFailure().clear();
    if (!written) {
        // A PDF cut short (a full disk, the file-size limit) is of no use:
        // it goes, and the user is told what the system said.
        lastFailure() = "the PDF " + job->path + " could not be written whole: " + why;
        std::error_code ec;
        std::filesystem::remove(job->path, ec);
        return 0;
    }
    // When lp takes a job its file is removed and lastOutput stays empty; when lp refuses one,
    // lastOutput names where the pages were kept.
    if (job->submit) return submit(*job) ? 1 : 0;
    lastOutput() = job->path;
    return 1;
}

int AbortDoc(HDC hdc) {
    PrintJob* job = jobOf(hdc);
    if (!job || !job->document) return 0;
    // jobOf succeeded, so the context exists.
    DeviceContext* dc = findDc(hdc);
    abortPrinterOnDelete(*dc);
    job->pageOpen = false;
    return 1;
}

}  // namespace win
