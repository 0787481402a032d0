/*
 * Starts and stops the toolkit over the shared state reached through toolkitState(). ToolkitInit
 * runs once per process: it binds the toolkit's hooks, measures the screen, resets the state to
 * defaults, reads the settings file whose keys override those defaults, and then derives the
 * raster printer model, hardcopy driver, colour mode and page defaults from the requests the
 * settings left. The setters for model, driver and colour mode also serve callers afterwards and
 * write into the same state. ToolkitShutdown frees metafile slots, destroys windows, clears dialog
 * and editor state and empties the clipboard.
 */
#include "toolkit/core/startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "base/line_cursor.h"
#include "base/read_file.h"
#include "base/start_folder.h"
#include "base/utf8_mark.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/window/clipboard_api.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/menus.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/os_services.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/string_conversion.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/core/window_text.h"
#include "toolkit/dialogs/dialog_bind.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/editors/editors_bind.h"
#include "toolkit/graphics/graphics_window_binding.h"
#include "toolkit/output/hardcopy_dispatch.h"

namespace tk {
namespace {

// Longer settings lines are cut to this many characters, and an '=' in the last kept position
// leaves no value.
constexpr std::size_t kLineLength = 270;
constexpr std::string_view kVersion = "7.10j";
constexpr int kMetafileSlots = 20;
constexpr int kEditorWindows = 51;
constexpr int kEditorFiles = 20;

// Raster printer models 0-39: type letter, colour depth, colour scheme,
// option digit, and "2" where the default colour mode must be looked up.
constexpr std::array<std::string_view, 40> kRasterModels = {
    "     ", "     ", "M1M0 ", "F1M0 ", "F1M0 ", "F1M0 ", "F1M0 ", "M1M0 ", "M1M0 ", "S1M0 ",
    "L1M0 ", "L1M0 ", "M1M0 ", "P3R1 ", "D1M2 ", "M1M0 ", "M1M0 ", "Q1M0 ", "Q1M0 ", "X1M0 ",
    "X1M0 ", "D3R2 ", "D1M2 ", "F3C0 ", "F3C0 ", "Q3C0 ", "Q3C0 ", " 1M0 ", "L1M22", "41M22",
    "33R1 ", "D3C2 ", "D3C22", "51M2 ", "53C2 ", "L3C22", "21M1 ", "23C1 ", "43C22", "     ",
};

struct PrinterType {
    // Only the first `count` entries are used; the rest are 0.
    std::array<int, 4> resolutions;
    int count;
    int pins;
    int verticalStep;  // 0: unchanged
    int becomes;       // 0: stays
};

// By type 1-12, the position of the letter in "MFSXQ2LDP345".
constexpr PrinterType kPrinterTypes[12] = {
    {{240, 120, 60, 0}, 3, 8, 23, 0},    {{240, 120, 90, 80}, 4, 8, 23, 0},
    {{160, 80, 0, 0}, 2, 8, 22, 0},      {{360, 180, 120, 60}, 4, 24, 29, 0},
    {{360, 180, 120, 90}, 4, 24, 24, 0}, {{720, 360, 180, 0}, 3, 1, 0, 0},
    {{300, 150, 100, 75}, 4, 1, 0, 0},   {{300, 150, 100, 75}, 4, 1, 0, 0},
    {{180, 90, 0, 0}, 2, 1, 0, 0},       {{300, 150, 100, 75}, 4, 1, 0, 0},
    {{600, 300, 200, 150}, 4, 1, 0, 7},  {{300, 150, 75, 0}, 3, 1, 0, 8},
};

// True only for an existing file; a directory or an empty name gives false.
bool fileExists(const std::string& name) {
    if (name.empty()) return false;
    win::DWORD a = win::GetFileAttributesA(name.c_str());
    return a != win::INVALID_FILE_ATTRIBUTES && (a & win::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Calls APPLY with each of the file's lines, cut to the line length; false
// when it cannot be read.
template <typename F>
bool forEachLine(const std::string& name, F&& apply) {
    // The toolkit's settings are a few lines; a file of this size is none.
    base::ByteBuffer bytes;
    if (!base::readFile(name, bytes, {1u << 20})) return false;
    // The mark is dropped so the first line's key still compares.
    base::dropUtf8Mark(bytes);
    base::LineCursor lines({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                           kLineLength);
    while (const auto line = lines.next())
        apply(std::string(*line));
    return true;
}

// Whether any key beginning with VER was seen; ToolkitInit ends the program for it once all
// settings are applied.
struct SettingsRead {
    bool versionKey = false;
};

void applyIntegerKey(const std::string& key, std::string_view valueText) {
    ToolkitState& s = toolkitState();
    int value = 0;
    // A bad value is detected through LastErrorNumber, cleared before the call and again after, so
    // it is ignored and leaves no error behind.
    s.LastErrorNumber = 0;
    StrToInteger(valueText, value);
    bool ok = s.LastErrorNumber == 0;
    s.LastErrorNumber = 0;
    if (!ok) return;
    if (key == "DEBUG")
        SetErrorReportMode(value);
    else if (key == "HPGL2")
        s.Hpgl2Request = value;
    else if (key == "LFNGEN") {
        // The two units are never set equal: LFNGEN=42 with the default plot-input unit 42 changes
        // nothing.
        if (value != s.PlotInputFileUnit) s.GeneralFileUnit = value;
    } else if (key == "LFNPLOTI") {
        if (value != s.GeneralFileUnit) s.PlotInputFileUnit = value;
    } else if (key == "PLOTTER")
        s.PlotterRequest = value;
    else if (key == "PRINTER")
        s.PrinterRequest = value;
}

void applyLine(std::string line, SettingsRead& read) {
    std::size_t eq = line.find('=');
    // Lines without '=', with '=' first, or with '=' at the cut length are ignored.
    if (eq == std::string::npos || eq == 0 || eq + 1 >= kLineLength) return;
    std::replace(line.begin(), line.end(), '\t', ' ');
    std::string_view keyText = trimBoth(std::string_view(line).substr(0, eq));
    if (keyText.size() < 3) return;
    // Keys compare by at most their first 8 characters, upper-cased and trimmed: "  plotter  = 3"
    // gives "PLOTTER", while "printers_x=1" gives "PRINTERS" and matches nothing.
    std::string key(keyText.substr(0, 8));
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key = std::string(trimRight(key));
    // Checked before the value, so a VER key counts even with a blank value.
    if (key.compare(0, 3, "VER") == 0) read.versionKey = true;
    std::string_view value = std::string_view(line).substr(eq + 1);
    if (isBlankText(value)) return;
    ToolkitState& s = toolkitState();
    // Text values keep inner spaces and lose only their ends; integer keys get the raw value, of
    // which only the first word is converted.
    std::string text(trimRight(value.substr(value.find_first_not_of(' '))));
    if (key == "CHARDIR")
        s.CharsetDirectory = text;
    else if (key == "CHARSET")
        s.CharsetFileName = text;
    else
        applyIntegerKey(key, value);
}

// The given name, trimmed, is read alone when it names a readable file; otherwise the file
// findSettingsFile chose, if any.
SettingsRead readSettings(std::string_view given) {
    SettingsRead read;
    const auto apply = [&read](std::string line) { applyLine(std::move(line), read); };
    std::string name(trimBoth(given));
    if (!name.empty() && fileExists(name) && forEachLine(name, apply)) return read;
    const std::string& found = toolkitState().SettingsFileName;
    if (!found.empty()) forEachLine(found, apply);
    return read;
}

// Tries the file RUDOINIT names, then rudoru.ini in the current folder, then in ToolkitDirectory,
// which must be known already; an empty name means none was found.
void findSettingsFile() {
    ToolkitState& s = toolkitState();
    std::string name = environmentValue("RUDOINIT");
    if (name.empty() || !fileExists(name)) name = "rudoru.ini";
    if (!fileExists(name) && !s.ToolkitDirectory.empty()) {
        name = s.ToolkitDirectory + "rudoru.ini";
        if (!fileExists(name)) name.clear();
    } else if (!fileExists(name)) {
        name.clear();
    }
    s.SettingsFileName = name;
}

// These are the defaults settings lines may override; PlotInputFileUnit is set before reading
// because LFNGEN is compared with it.
void resetState() {
    ToolkitState& s = toolkitState();
    s.RootWindowOpen = false;
    s.CurrentDialogNumber = 0;
    s.LastErrorNumber = s.ErrorCategory = s.OsErrorCode = s.FileOsErrorCode = 0;
    s.ErrorReportMode = 0;
    s.LastDialogClosingField = s.LastDialogChangedField = s.LastDialogThirdValue = 0;
    s.ActiveHardcopyDriver = 0;
    s.Hpgl2Request = s.PlotterRequest = s.PrinterRequest = 0;
    s.RasterModelChosen = s.DriverChosen = s.ColourModeChosen = false;
    s.PlotInputFileUnit = 42;
}

// Every metafile slot becomes free (a slot that holds something is freed).
void freeMetafileSlots() {
    // Without either hook no slot is freed.
    const ToolkitSeams& hooks = seams();
    for (int slot = 1; slot <= kMetafileSlots; ++slot)
        if (hooks.metafileSlotInUse && hooks.metafileSlotInUse(slot) && hooks.metafileDestroy)
            hooks.metafileDestroy(slot);
}

// The table keeps its size; each entry becomes a default one.
void clearEditorBuffers() {
    for (EditorBufferEntry& e : toolkitState().EditorBuffers)
        e = EditorBufferEntry{};
}

// The clipboard lives in the process: what the program copied goes with it.
void emptyClipboard() {
    // When the clipboard cannot be opened nothing is emptied.
    if (!win::OpenClipboard(nullptr)) return;
    win::EmptyClipboard();
    win::CloseClipboard();
}

}  // namespace

void ScreenMetricsInit(int& width, int& height, int& colours, int& paletteSize,
                       int& capabilityBits) {
    ScreenMetrics m = seams().screenMetrics ? seams().screenMetrics() : ScreenMetrics{};
    // Depth is planes times bits, capped at 24: 32 bits in one plane gives 24, so 16777216 colours
    // and a palette of 256; 8 bits gives 256 and 16; 4 bits 16 and 8; 1 bit 2 and 2.
    int bits = std::min(m.bitsPerPixel, 24);
    // More than 24 bits of colour in all planes is still counted as true colour.
    int depth = std::clamp(m.planes * bits, 0, 24);
    width = m.width;
    height = m.height;
    colours = 1 << depth;
    paletteSize = colours == 2 ? 2 : colours == 16 ? 8 : colours == 256 ? 16 : 256;
    // Both bits are set, so selectors 4 and 5 of ScreenInfoQuery both answer 1.
    capabilityBits = 3;
    ToolkitState& s = toolkitState();
    s.ScreenLogPixelsX = m.logPixelsX;
    win::OSVERSIONINFOA info;
    win::GetVersionExA(&info);
    s.NtFamily = info.dwPlatformId == win::VER_PLATFORM_WIN32_NT;
    s.OsMajorVersion = static_cast<int>(info.dwMajorVersion);
}

// Selectors 1 to 5 read what ToolkitInit stored through ScreenMetricsInit; any other gives 0.
int ScreenInfoQuery(int selector) {
    const ToolkitState& s = toolkitState();
    switch (selector) {
        case 1:
            return s.ScreenWidth;
        case 2:
            return s.ScreenHeight;
        case 3:
            return s.ScreenColours;
        case 4:
            return s.ScreenCapabilityBits & 1;
        case 5:
            return (s.ScreenCapabilityBits >> 1) & 1;
        default:
            return 0;
    }
}

void PrinterColourModeSet(int mode) {
    ToolkitState& s = toolkitState();
    // Only 1 to 5 marks a choice; any other value picks the model's default unmarked, so a later
    // default lookup may replace it.
    if (mode >= 1 && mode <= 5) {
        s.PrinterColourMode = mode;
        s.ColourModeChosen = true;
        return;
    }
    int model = s.RasterPrinterModel;
    // Models 32 and 35 give 2, 38 gives 5, 29 gives 3, all others 1.
    s.PrinterColourMode = model == 32 || model == 35 ? 2 : model == 38 ? 5 : model == 29 ? 3 : 1;
}

void RasterPrinterModelSet(int model) {
    ToolkitState& s = toolkitState();
    // Models 2 to 38 except 27 are accepted; anything else becomes 28 unmarked.
    if (model >= 2 && model <= 38 && model != 27) {
        s.RasterPrinterModel = model;
        s.RasterModelChosen = true;
    } else {
        s.RasterPrinterModel = model = 28;
    }
    // Model 28: "L1M22" gives type 7 ('L' at index 6), depth 1, scheme 0 ('M' is neither R nor C),
    // option 2, and its last '2' looks up the default colour mode unless one was chosen; row 6 of
    // kPrinterTypes then gives 1 pin and resolutions 300 to 75, with the vertical step kept.
    std::string_view entry = kRasterModels[static_cast<std::size_t>(model)];
    std::size_t type = std::string_view("MFSXQ2LDP345").find(entry[0]);
    s.RasterPrinterType = type == std::string_view::npos ? 0 : static_cast<int>(type) + 1;
    s.RasterColourDepth = entry[1] - '0';
    std::size_t scheme = std::string_view("RC").find(entry[2]);
    s.RasterColourScheme = scheme == std::string_view::npos ? 0 : static_cast<int>(scheme) + 1;
    s.RasterOptionDigit = entry[3] - '0';
    if (entry[4] == '2' && !s.ColourModeChosen) PrinterColourModeSet(0);
    // A letter outside the type string leaves type 0 and pins and resolutions as they were.
    if (s.RasterPrinterType == 0) return;
    const PrinterType& t = kPrinterTypes[s.RasterPrinterType - 1];
    s.RasterPins = t.pins;
    if (t.verticalStep != 0) s.RasterVerticalStep = t.verticalStep;
    s.RasterResolutions = t.resolutions;
    s.RasterResolutionCount = t.count;
    // Applied after the row of the original type was read: types 11 and 12 end up stored as 7 and
    // 8.
    if (t.becomes != 0) s.RasterPrinterType = t.becomes;
}

void HardcopyDriverNumberSet(int driver) {
    ToolkitState& s = toolkitState();
    // 1 to 10 selects that driver; 11 to 15 select driver 1 with colour mode 1 to 5; anything else
    // falls back to driver 1 unmarked.
    if (driver >= 1 && driver <= 10) {
        s.HardcopyDriverNumber = driver;
        s.DriverChosen = true;
    } else if (driver >= 11 && driver <= 15) {
        s.HardcopyDriverNumber = 1;
        s.PrinterColourMode = driver - 10;
        s.ColourModeChosen = true;
    } else {
        s.HardcopyDriverNumber = 1;
    }
}

void HardcopyPageDefaults(int kind) {
    ToolkitState& s = toolkitState();
    // Kind 2 takes fixed page words and the dump file name; any other kind is stored as 10 and
    // asks the printer, and without the caps hook the OS error marks it unavailable.
    s.PageKind = kind == 2 ? 2 : 10;
    if (s.PageKind == 10) {
        PrinterCaps caps;
        if (seams().printerQueryCaps)
            caps = seams().printerQueryCaps();
        else
            caps.osError = static_cast<int>(win::ERROR_NOT_SUPPORTED);
        s.PageWords = {caps.longSide,    caps.shortSide, caps.usableLong,
                       caps.usableShort, caps.marginX,   caps.marginY};
        s.PageColourCount = caps.colours;
        s.PrinterAvailable = caps.osError == 0;
    } else {
        s.PageWords = {756, 540, 756, 540, 42, -20};
        s.PrinterDumpFileName = "rudodump.ps";
    }
    s.PageOptionDigit = std::min(s.RasterOptionDigit, 2);
}

void ToolkitVersionText(TextOut text) {
    putText(text, kVersion);
}

void BeepFlagSet(int on) {
    toolkitState().BeepEnabled = on != 0;
}

void ToolkitInit(std::string_view settingsFile) {
    ToolkitState& s = toolkitState();
    // A repeated call returns at once.
    if (s.InitialisedMarker == ToolkitState::InitialisedMarkerValue) return;
    s.InitialisedMarker = ToolkitState::InitialisedMarkerValue;
    // Before any folder is made current: the folders the environment names
    // are meant from here.
    base::noteStartFolder();
    // The bindings come first: ScreenMetricsInit and freeMetafileSlots below call hooks they
    // provide.
    DialogManagerBind();
    NumericEditHooksBind();
    GridDialogHooksBind();
    EditorsBind();
    WindowSeamsBind();
    MenuBarsBind();
    WindowTextBind();
    GraphicsWindowBind();
    HardcopyOutputBind();
    ScreenMetricsInit(s.ScreenWidth, s.ScreenHeight, s.ScreenColours, s.PaletteSize,
                      s.ScreenCapabilityBits);
    // Needed before the charset folder default and the settings search below.
    ToolkitDirectoryInit();
    resetState();
    freeMetafileSlots();
    s.EditorBuffers.assign(kEditorWindows * kEditorFiles, EditorBufferEntry{});
    BeepFlagSet(1);
    // The CHARDIR and CHARSET defaults are set before the settings are read so those keys override
    // them.
    s.CharsetDirectory =
        s.ToolkitDirectory.empty() ? std::string() : s.ToolkitDirectory + "charsets";
    findSettingsFile();
    s.PrinterDumpFileName.clear();
    s.HardcopyOutputFileName.clear();
    s.CharsetFileName = "standard.chr";
    TemporaryFileNamesInit();
    std::array<char, 261> system{};
    int error = 0;
    // 260 characters into a 261-character array keep the last one NUL; an error leaves
    // SystemDirectory empty.
    Win32SystemDirectory(system.data(), 260, error);
    s.SystemDirectory = error != 0 ? std::string() : std::string(fromOs(system.data(), 260));

    std::string debug = environmentValue("RUDODEBUG");
    // The first character minus '0' is the mode: "2" gives 2, an unset variable ' ' - '0', i.e.
    // -16. A DEBUG key read later overrides it.
    SetErrorReportMode((debug.empty() ? ' ' : debug[0]) - '0');
    s.LastErrorNumber = 0;
    char one = ' ';
    CommandLineSplit(-1, TextOut(&one, 1));

    // Read only after every default above is in place.
    SettingsRead read = readSettings(settingsFile);

    // After the settings, so a CHARDIR value also ends in a separator.
    if (!s.CharsetDirectory.empty()) s.CharsetDirectory = withSeparator(s.CharsetDirectory);
    // Cleared so the calls below can tell whether a mode was set; a driver request of 11 to 15
    // sets one.
    s.PrinterColourMode = 0;
    RasterPrinterModelSet(s.PrinterRequest);
    HardcopyDriverNumberSet(s.PlotterRequest);
    // An HPGL2 request other than 0 always sets the mode, 1 to 5 as chosen, else the model's
    // default; a zero request only fills in the default when no mode is set yet.
    if (!(s.Hpgl2Request == 0 && s.PrinterColourMode != 0)) PrinterColourModeSet(s.Hpgl2Request);
    HardcopyPageDefaults(0);
    // Any VER key ends the program here, after every setting has taken effect.
    if (read.versionKey) AbnormalExit("Veraziderad version " + std::string(kVersion), 0);
}

void ToolkitShutdown() {
    ToolkitSeams& hooks = seams();
    if (hooks.hardcopySwitch) hooks.hardcopySwitch("S", " ");
    freeMetafileSlots();
    if (hooks.windowDestroyAll) hooks.windowDestroyAll();
    ToolkitState& s = toolkitState();
    // InitialisedMarker stays set, so a later ToolkitInit returns at once.
    s.RootWindowOpen = false;
    s.CurrentDialogNumber = 0;
    s.LastDialogClosingField = s.LastDialogChangedField = s.LastDialogThirdValue = 0;
    windowSystem().WindowFlags[0] = -1;
    clearEditorBuffers();
    emptyClipboard();
}

}  // namespace tk
