// Binds the CGM and Windows metafile drivers to the hardcopy layer: its
// options and device description, the plot output file and the output
// switch, and registers both under their numbers.

#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/cgm_driver.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/metafile_slots.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/wmf_driver.h"

namespace tk {
namespace {

// Option slots that hold the metafile kind and whether system dash patterns are used.
constexpr int kMetafileKindOption = 27, kMetafileSystemDashesOption = 29;

// Handed to both drivers as outputOff. WmfDriver::begin calls it when the metafile cannot be
// created.
void switchOutputOff() {
    graphicsState().hardcopyDriver = 0;
}

// The CGM page defaults to 756 by 540 at 600 units per inch, with the font list kind set to 2.
void cgmDefaults() {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    o[hc::PageWidth] = 756;
    o[hc::PageHeight] = 540;
    o[hc::PageOffsetX] = o[hc::PageOffsetY] = o[hc::Orientation] = 0;
    o[hc::CgmFontListKind] = 2;
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.colourCount = d.colourLimit = 256;
    d.printCommandAllowed = 0;
    d.resolutionX = d.resolutionY = 600;
    SetDefaultFileExtension(".cgm");
    d.activeDriver = hc::CgmDriverNumber;
}

// Snapshots the options into a plain struct, so the CGM driver does not read the hardcopy options
// itself.
CgmSettings cgmSettings() {
    const HardcopyOptions& o = hardcopyOptions();
    CgmSettings s;
    s.pageWidth = o[hc::PageWidth];
    s.pageHeight = o[hc::PageHeight];
    s.colourHandling = o[hc::ColourHandling];
    s.lineWidthOption = o[hc::LineWidthOption];
    s.lineJoinOption = o[hc::LineJoinOption];
    s.lineCapOption = o[hc::LineCapOption];
    s.fontListKind = o[hc::CgmFontListKind];
    s.resolutionX = hardcopyDeviceState().resolutionX;
    s.resolutionY = hardcopyDeviceState().resolutionY;
    s.title = std::string(o.title.trimmed());
    return s;
}

// Unlike cgmDefaults, this clears the default file name and sets no file extension.
void wmfDefaults() {
    HardcopyDriverDefaults();
    HardcopyOptions& o = hardcopyOptions();
    o[hc::PageWidth] = 756;
    o[hc::PageHeight] = 540;
    o[kMetafileKindOption] = 1;
    o[kMetafileSystemDashesOption] = 0;
    o.defaultFileName.assign("");
    HardcopyDeviceState& d = hardcopyDeviceState();
    d.resolutionX = d.resolutionY = 600;
    d.colourCount = d.colourLimit = 256;
    d.printCommandAllowed = 0;
    d.activeDriver = hc::MetafileDriverNumber;
}

// Read again by WmfDriver at every begin and for every line width change.
WmfSettings wmfSettings() {
    const HardcopyOptions& o = hardcopyOptions();
    WmfSettings s;
    s.pageWidth = o[hc::PageWidth];
    s.pageHeight = o[hc::PageHeight];
    s.colourHandling = o[hc::ColourHandling];
    s.lineWidthOption = o[hc::LineWidthOption];
    s.metafileKind = o[kMetafileKindOption];
    s.systemDashes = o[kMetafileSystemDashesOption];
    s.title = std::string(o.title.trimmed());
    return s;
}

}  // namespace

// The hooks must be filled before any driver request is made. WmfDriver checks each hook for null
// before calling it.
void BindMetafileDrivers() {
    CgmDriverHooks& c = cgmDriverHooks();
    c.applyDefaults = cgmDefaults;
    c.settings = cgmSettings;
    // The name passed in is ignored, and the plot file is opened through the shared output-file
    // path.
    c.open = [](std::string_view) { return OpenPlotFileOrStop(); };
    c.write = [](std::string_view bytes) { YYPROU(kPlotUnit, bytes); };
    c.close = [] { PlotFileClose(kPlotUnit); };
    c.outputOff = switchOutputOff;
    WmfDriverHooks& w = wmfDriverHooks();
    w.applyDefaults = wmfDefaults;
    w.settings = wmfSettings;
    w.outputOff = switchOutputOff;
    // Clears the plot file's failure flag after the metafile is created.
    w.fileOpened = [] { plotFileFailed() = false; };
    // Passes the OS error on with the driver's name for reporting.
    w.writeFailed = [](int osError) { PlotFileWriteFailed(osError, "XXWMF"); };
    RegisterMetafileDrivers();
}

}  // namespace tk
