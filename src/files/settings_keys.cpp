#include "files/settings_keys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace files {

namespace {

// Several key lists share a run of keys; they are written once and joined.
template <std::size_t... N>
constexpr std::array<std::string_view, (N + ...)> joinKeys(
    const std::array<std::string_view, N>&... parts) {
    std::array<std::string_view, (N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += N), ...);
    return joined;
}

constexpr std::string_view kWindowKeys[] = {
    "Dialog X=",   "Dialog Y=",       "Window X=",   "Window Y=",   "Window W=",
    "Window H=",   "Window State=",   "WellLog X=",  "WellLog Y=",  "WellLog W=",
    "WellLog H=",  "WellLog State=",  "Sounding X=", "Sounding Y=", "Sounding W=",
    "Sounding H=", "Sounding State=", "ProfLine X=", "ProfLine Y=", "ProfLine W=",
    "ProfLine H=", "ProfLine State="};

// The switches that both the reader and the "[Flags]" section list in this order.
constexpr std::array<std::string_view, 30> kSharedFlagKeys = {
    "LZOOM=",    "LEQUIV=",   "LAYERED=",   "LSMOOTH=",    "LMODONDAT=", "LCALCMOVE=",
    "LGRIDJD=",  "LGRIDND=",  "LGRIDJM=",   "LGRIDNM=",    "LGRIDJPD=",  "LGRIDNPD=",
    "LGRIDJPM=", "LGRIDNPM=", "LDATALINE=", "LREDTOBLUE=", "LGRIDJMP=",  "LGRIDNMP=",
    "LPGRAPH=",  "LPDATA=",   "LPREG=",     "LPBODS=",     "LBOSTICK=",  "LVLabels=",
    "LREDLINE=", "LGRIDJL=",  "LGRIDNL=",   "LGRIDJC=",    "LGRIDNC=",   "LPOLYLINE=",
};

// The keys in the order the reader tries them. "IP Data Column=" comes
// before "Data Column=", which it contains.
constexpr std::array<std::string_view, 47> kReaderHeadKeys = {
    "Spacing Column=",
    "Resistivity Column=",
    "Distance Column=",
    "Model Resist Column=",
    "MN Column=",
    "Current Column=",
    "First Row=",
    "Last Row=",
    "Separator=",
    "Decimal Mark=",
    "Encoding=",
    "Frequency Column=",
    "In-Phase Column=",
    "Quadrature Column=",
    "Rho Error Column=",
    "Phase Error Column=",
    "IP Data Column=",
    "Time Column=",
    "Voltage Column=",
    "Space Column=",
    "Height Column=",
    "Easting Column=",
    "Northing Column=",
    "Elevation Column=",
    "PDist Column=",
    "Data Column=",
    "Column Increment=",
    "Color Grid X=",
    "Color Grid Y=",
    "Batch Equivalence=",
    "Batch Smooth=",
    "IThkDpthElev=",
    "IPctPpmUnit=",
    "Debug=",
    "XYZ Surface=",
    "CSV Output=",
    "Batch Plot Data=",
    "Batch Plot Model=",
    "Batch Plot Layered=",
    "Batch Plot Equivalent=",
    "Batch Plot Smooth=",
    "Batch Plot Group=",
    "Batch Group=",
    "Well Depth Column=",
    "Well Resist Column=",
    "LX1000=",
    "Last File=",
};

// The map's title sizes come back with the other title sizes.
constexpr std::array<std::string_view, 76> kReaderTailKeys = {
    "LVIEWFREE=", "LVIEWVERT=", "LVIEWPIVOT=", "LCALCDET=", "LCOLFILL=", "LFILLSET=", "LFILLSUSC=",
    "LVIEWREG=",  "LVLocks=",   "Illegal=",    "Snap Choice=", "LFREEX=", "LFREEZ=",  "CLRES=",
    "CLSPACE=",   "CLRESM=",    "CLDEPT=",     "CLTIME=",   "CLPER=",    "CLFREQ=",  "CLVOLT=",
    "CLPHAS=",    "CLINQD=",    "CLHITE=",     "CLPFE=",    "CLPFEM=",   "CLNSPC=",  "CLNORT=",
    "CLEAST=",    "CLPDIS=",    "CLELEV=",     "CLGRAV=",   "CLMAGN=",   "CLVLFQ=",
    "HICNAME=",  "HIDATV=",   "HIDATH=",  "HIMODV=",
    "HIMODH=",    "OFFDATV=",   "OFFDATH=",    "OFFDATP=",  "OFFMODV=",  "OFFMODH=", "HIMAPV=",
    "HIMAPH=",    "OFFMAPV=",   "OFFMAPH=",    "Line Width=", "Fill Min=", "Fill Max=",
    "K_GRID=",    "K_DATA=",    "K_SYNT=",     "K_PLIN=",   "K_PNTS=",   "K_ELEV=",  "K_LABL=",
    "K_BADB=",    "K_LOCK=",    "K_FREE=",     "K_SELP=",   "K_REG=",    "K_BODY=",
    "Page Orientation=", "Page Width=", "Page Height=", "Page Left=", "Page Top=",
    "Sheet Width=", "Sheet Height=", "Page Units=", "Typed Width=", "Typed Height=",
    "Typed Left=", "Typed Top=",
};

constexpr auto kReaderKeys = joinKeys(kReaderHeadKeys, kSharedFlagKeys, kReaderTailKeys);

constexpr std::string_view kDataInputKeys[] = {"Spacing Column=",     "Resistivity Column=",
                                               "MN Column=",          "Current Column=",
                                               "First Row=",          "Last Row=",
                                               "Separator=",          "Decimal Mark=",
                                               "Encoding=",
                                               "Distance Column=",    "Model Resist Column=",
                                               "Frequency Column=",   "In-Phase Column=",
                                               "Quadrature Column=",  "Well Depth Column=",
                                               "Well Resist Column=", "LX1000=",
                                               "Rho Error Column=",   "Phase Error Column=",
                                               "IP Data Column=",     "Time Column=",
                                               "Voltage Column=",     "Space Column=",
                                               "Height Column=",      "Easting Column=",
                                               "Northing Column=",    "Elevation Column=",
                                               "PDist Column=",       "Data Column=",
                                               "Column Increment=",   "IThkDpthElev=",
                                               "IPctPpmUnit=",        "Debug=",
                                               "Color Grid X=",       "Color Grid Y=",
                                               "Batch Equivalence=",  "Batch Smooth="};

constexpr std::string_view kFilesKeys[] = {"Last File="};

// The regional curve and the lock marks are kept as the other switches of
// the View menu's letter keys are.
constexpr std::array<std::string_view, 22> kFlagsTailKeys = {
    "XYZ Surface=",       "CSV Output=",         "Batch Plot Data=",
    "Batch Plot Model=",  "Batch Plot Layered=", "Batch Plot Equivalent=",
    "Batch Plot Smooth=", "Batch Plot Group=",   "Batch Group=",
    "LVIEWFREE=",         "LVIEWVERT=",          "LVIEWPIVOT=",
    "LCALCDET=",          "LCOLFILL=",           "LFILLSET=",
    "LFILLSUSC=",         "LVIEWREG=",           "LVLocks=",
    "Illegal=",           "Snap Choice=",        "LFREEX=",
    "LFREEZ=",
};

constexpr auto kFlagsKeys = joinKeys(kSharedFlagKeys, kFlagsTailKeys);

constexpr std::string_view kGraphsKeys[] = {
    "CLRES=",   "CLSPACE=", "CLRESM=",  "CLDEPT=", "CLTIME=", "CLPER=",   "CLFREQ=",  "CLVOLT=",
    "CLPHAS=",  "CLINQD=",  "CLHITE=",  "CLPFE=",  "CLPFEM=", "CLNSPC=",  "CLNORT=",  "CLEAST=",
    "CLPDIS=",  "CLELEV=",  "CLGRAV=",  "CLMAGN=",  "CLVLFQ=", "HICNAME=", "HIDATV=", "HIDATH=", "HIMODV=",  "HIMODH=",  "OFFDATV=",
    "OFFDATH=", "OFFMODV=", "OFFMODH=", "HIMAPV=", "HIMAPH=", "OFFMAPV=", "OFFMAPH=", "Line Width=",
    "Fill Min=", "Fill Max=",
    "K_GRID=",  "K_DATA=",  "K_SYNT=",  "K_PLIN=", "K_PNTS=", "K_ELEV=",  "K_LABL=",  "K_BADB=",
    "K_LOCK=",  "K_FREE=",  "K_SELP=",  "K_REG=",  "K_BODY="};

// The printer's page the last Print's page set-up confirmed.
constexpr std::string_view kPrintKeys[] = {
    "Page Orientation=", "Page Width=", "Page Height=",  "Page Left=",   "Page Top=",
    "Sheet Width=",      "Sheet Height=", "Page Units=", "Typed Width=", "Typed Height=",
    "Typed Left=",       "Typed Top="};

constexpr SettingsSection kSections[] = {
    {"[Windows]", kWindowKeys}, {"[Data Input]", kDataInputKeys}, {"[Files]", kFilesKeys},
    {"[Flags]", kFlagsKeys},    {"[Graphs]", kGraphsKeys},        {"[Print]", kPrintKeys},
};

// The ranges of the keys. Window places and sizes are in screen pixels; the
// window system places and sizes a window in 16-bit numbers, and the start
// brings what is kept onto the present screen.
constexpr SettingRange<int> kScreenPosition{-32768, 32767};
constexpr SettingRange<int> kWindowSize{1, 32767};
// Normal or maximised: a window kept hidden could not be reached, and one
// kept minimised (as older files may hold it) would open out of sight.
constexpr SettingRange<int> kWindowState{1, 2};
// Columns count words from 1 (0: none), as the regional columns dialog takes
// them; rows count lines from 1, negative while their box is off.
constexpr SettingRange<int> kColumn{0, std::numeric_limits<int>::max()};
constexpr SettingRange<int> kRow{-std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
// As found, or one of the choices of the columns dialogs' lists.
constexpr SettingRange<int> kSeparatorChoice{0, 4};
constexpr SettingRange<int> kMarkChoice{0, 2};
constexpr SettingRange<int> kEncodingChoice{0, 4};
// A colour of the 16 the colour dialog names.
constexpr SettingRange<int> kColour{0, static_cast<int>(ColourNames.size()) - 1};
// The colour-fill dialog's grid: a redraw samples X * Y points.
constexpr SettingRange<int> kFillGridX{25, 2000};
constexpr SettingRange<int> kFillGridY{25, 1500};
// As the view dialogs' line width field takes it: a width it would refuse
// (0, which a blank reads as, among them) could be neither shown there nor
// kept by OK.
constexpr SettingRange<int> kLineWidth{1, 10};
// Not set, skip the vertex or shorten the edge.
constexpr SettingRange<int> kIllegalRule{0, 2};
// No snap, snap to the nearest vertex, snap and lock to it.
constexpr SettingRange<int> kSnapChoice{1, 3};
// The fill's range ends are properties of rock: densities and
// susceptibilities lie far within.
constexpr SettingRange<float> kFillEnd{-1.0E6f, 1.0E6f};
// The toolkit's error report modes.
constexpr SettingRange<int> kReportMode{0, 4};
// A page in points (a sheet of 35 metres at most) and the page set-up's own
// numbers for it, in thousandths of an inch or hundredths of a millimetre.
constexpr SettingRange<int> kPagePoints{0, 100000};
constexpr SettingRange<int> kPageTyped{0, 100000 * 36};
// Portrait or landscape; the page set-up's units: none kept, inches, millimetres.
constexpr SettingRange<int> kOrientation{0, 1};
constexpr SettingRange<int> kPageUnits{0, 2};
// Numbers that only travel through the file: nothing in the program uses
// them, so any whole number is kept as it came.
constexpr SettingRange<int> kCarried{std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()};

std::vector<SettingKey> allKeys(const SettingFields& f) {
    ViewSettings& v = f.view;
    SessionState& s = f.session;
    auto title = [&v](std::size_t n) { return &v.AxisLabels(n); };
    return {
        {"Dialog X=", RangedInteger{&s.DialogX, kScreenPosition}},
        {"Dialog Y=", RangedInteger{&s.DialogY, kScreenPosition}},
        {"Window X=", RangedInteger{&v.MainWindowPlacement.x, kScreenPosition}},
        {"Window Y=", RangedInteger{&v.MainWindowPlacement.y, kScreenPosition}},
        {"Window W=", RangedInteger{&v.MainWindowPlacement.width, kWindowSize}},
        {"Window H=", RangedInteger{&v.MainWindowPlacement.height, kWindowSize}},
        {"Window State=", RangedInteger{&v.MainWindowPlacement.state, kWindowState}},
        {"WellLog X=", RangedInteger{&v.WellLogPlacement.x, kScreenPosition}},
        {"WellLog Y=", RangedInteger{&v.WellLogPlacement.y, kScreenPosition}},
        {"WellLog W=", RangedInteger{&v.WellLogPlacement.width, kWindowSize}},
        {"WellLog H=", RangedInteger{&v.WellLogPlacement.height, kWindowSize}},
        {"WellLog State=", RangedInteger{&v.WellLogPlacement.state, kWindowState}},
        {"Sounding X=", RangedInteger{&v.SoundingPlacement.x, kScreenPosition}},
        {"Sounding Y=", RangedInteger{&v.SoundingPlacement.y, kScreenPosition}},
        {"Sounding W=", RangedInteger{&v.SoundingPlacement.width, kWindowSize}},
        {"Sounding H=", RangedInteger{&v.SoundingPlacement.height, kWindowSize}},
        {"Sounding State=", RangedInteger{&v.SoundingPlacement.state, kWindowState}},
        {"ProfLine X=", RangedInteger{&v.ProfileWindowPlacement.x, kScreenPosition}},
        {"ProfLine Y=", RangedInteger{&v.ProfileWindowPlacement.y, kScreenPosition}},
        {"ProfLine W=", RangedInteger{&v.ProfileWindowPlacement.width, kWindowSize}},
        {"ProfLine H=", RangedInteger{&v.ProfileWindowPlacement.height, kWindowSize}},
        {"ProfLine State=", RangedInteger{&v.ProfileWindowPlacement.state, kWindowState}},

        {"Spacing Column=", RangedInteger{&v.SpacingColumn, kColumn}},
        {"Resistivity Column=", RangedInteger{&v.ResistivityColumn, kColumn}},
        {"Distance Column=", RangedInteger{&v.DistanceColumn, kColumn}},
        {"Model Resist Column=", RangedInteger{&v.ModelResistColumn, kColumn}},
        {"MN Column=", RangedInteger{&v.MNColumn, kColumn}},
        {"Current Column=", RangedInteger{&v.CurrentColumn, kColumn}},
        {"First Row=", RangedInteger{&v.FirstRow, kRow}},
        {"Last Row=", RangedInteger{&v.LastRow, kRow}},
        {"Separator=", RangedInteger{&v.SheetSeparator, kSeparatorChoice}},
        {"Decimal Mark=", RangedInteger{&v.SheetDecimalMark, kMarkChoice}},
        {"Encoding=", RangedInteger{&v.SheetEncoding, kEncodingChoice}},
        {"Frequency Column=", RangedInteger{&v.FrequencyColumn, kColumn}},
        {"In-Phase Column=", RangedInteger{&v.InPhaseColumn, kColumn}},
        {"Quadrature Column=", RangedInteger{&v.QuadratureColumn, kColumn}},
        {"Rho Error Column=", RangedInteger{&v.RhoErrorColumn, kColumn}},
        {"Phase Error Column=", RangedInteger{&v.PhaseErrorColumn, kColumn}},
        {"IP Data Column=", RangedInteger{&v.IPDataColumn, kColumn}},
        {"Time Column=", RangedInteger{&v.TimeColumn, kColumn}},
        {"Voltage Column=", RangedInteger{&v.VoltageColumn, kColumn}},
        {"Space Column=", RangedInteger{&v.SpaceColumn, kColumn}},
        {"Height Column=", DiscardedInteger{ViewSettings::HEIGHTCOL_OUT}},
        {"Easting Column=", RangedInteger{&v.EastingColumn, kColumn}},
        {"Northing Column=", RangedInteger{&v.NorthingColumn, kColumn}},
        {"Elevation Column=", RangedInteger{&v.ElevationColumn, kColumn}},
        {"PDist Column=", RangedInteger{&v.PDistColumn, kColumn}},
        {"Data Column=", RangedInteger{&v.DataColumn, kColumn}},
        {"Column Increment=", RangedInteger{&v.ColumnIncrement, kColumn}},
        {"Color Grid X=", RangedInteger{&v.ColorGridX, kFillGridX}},
        {"Color Grid Y=", RangedInteger{&v.ColorGridY, kFillGridY}},
        {"Batch Equivalence=", RangedInteger{&v.BatchEquivalence, kCarried}},
        {"Batch Smooth=", RangedInteger{&v.BatchSmooth, kCarried}},
        {"IThkDpthElev=", RangedInteger{&v.IThkDpthElev, kCarried}},
        {"IPctPpmUnit=", RangedInteger{&v.IPctPpmUnit, kCarried}},
        {"Debug=", RangedInteger{&v.Debug, kReportMode}},
        {"XYZ Surface=", &s.XYZSurface},
        {"CSV Output=", &s.CSVOutput},
        {"Batch Plot Data=", &v.BatchPlotData},
        {"Batch Plot Model=", &v.BatchPlotModel},
        {"Batch Plot Layered=", &v.BatchPlotLayered},
        {"Batch Plot Equivalent=", &v.BatchPlotEquivalent},
        {"Batch Plot Smooth=", &v.BatchPlotSmooth},
        {"Batch Plot Group=", &v.BatchPlotGroup},
        {"Batch Group=", DiscardedInteger{0}},
        {"Well Depth Column=", RangedInteger{&v.WellDepthColumn, kColumn}},
        {"Well Resist Column=", RangedInteger{&v.WellResistColumn, kColumn}},
        {"LX1000=", &s.LX1000},
        {"Last File=", &f.lastFile},
        {"LZOOM=", &s.LZOOM},
        {"LEQUIV=", &s.LEQUIV},
        {"LAYERED=", &s.LAYERED},
        {"LSMOOTH=", &s.LSMOOTH},
        {"LMODONDAT=", &v.LMODONDAT},
        {"LCALCMOVE=", &v.LCALCMOVE},
        {"LGRIDJD=", &s.LGRIDJD},
        {"LGRIDND=", &s.LGRIDND},
        {"LGRIDJM=", &s.LGRIDJM},
        {"LGRIDNM=", &s.LGRIDNM},
        {"LGRIDJPD=", &s.LGRIDJPD},
        {"LGRIDNPD=", &s.LGRIDNPD},
        {"LGRIDJPM=", &s.LGRIDJPM},
        {"LGRIDNPM=", &s.LGRIDNPM},
        {"LDATALINE=", &s.LDATALINE},
        {"LREDTOBLUE=", &s.LREDTOBLUE},
        {"LGRIDJMP=", &s.LGRIDJMP},
        {"LGRIDNMP=", &s.LGRIDNMP},
        {"LPGRAPH=", &v.LPGRAPH},
        {"LPDATA=", &v.LPDATA},
        {"LPREG=", &v.LPREG},
        {"LPBODS=", &v.LPBODS},
        {"LBOSTICK=", DiscardedSwitch{false}},
        {"LVLabels=", &s.LVLabels},
        {"LREDLINE=", DiscardedSwitch{false}},
        {"LGRIDJL=", &s.LGRIDJL},
        {"LGRIDNL=", &s.LGRIDNL},
        {"LGRIDJC=", &s.LGRIDJC},
        {"LGRIDNC=", &s.LGRIDNC},
        {"LPOLYLINE=", &v.LPOLYLINE},
        {"LVIEWFREE=", &v.LVIEWFREE},
        {"LVIEWVERT=", &v.LVIEWVERT},
        {"LVIEWPIVOT=", &v.LVIEWPIVOT},
        {"LCALCDET=", &v.LCALCDET},
        {"LCOLFILL=", &v.LCOLFILL},
        {"LFILLSET=", &v.FillRangeChosen},
        {"LFILLSUSC=", &v.FillRangeOfSusceptibility},
        {"LVIEWREG=", &v.LVIEWREG},
        {"LVLocks=", &s.LVLocks},
        {"Illegal=", RangedInteger{&s.Illegal, kIllegalRule}},
        {"Snap Choice=", RangedInteger{&s.SnapChoice, kSnapChoice}},
        {"LFREEX=", &s.NewVertexFreeX},
        {"LFREEZ=", &s.NewVertexFreeZ},

        {"CLRES=", title(35)},
        {"CLSPACE=", title(27)},
        {"CLRESM=", title(29)},
        {"CLDEPT=", title(30)},
        {"CLTIME=", title(34)},
        {"CLPER=", title(33)},
        {"CLFREQ=", title(32)},
        {"CLVOLT=", title(31)},
        {"CLPHAS=", title(28)},
        {"CLINQD=", title(26)},
        {"CLHITE=", title(25)},
        {"CLPFE=", title(24)},
        {"CLPFEM=", title(23)},
        {"CLNSPC=", title(20)},
        {"CLNORT=", title(7)},
        {"CLEAST=", title(6)},
        {"CLPDIS=", title(5)},
        {"CLELEV=", title(4)},
        // The data graph's titles, set on the Data page of its View
        // Properties as the distance and elevation titles are on theirs.
        {"CLGRAV=", title(22)},
        {"CLMAGN=", title(21)},
        {"CLVLFQ=", title(15)},

        {"HICNAME=", RangedReal{&v.HICNAME, kTitleHeight}},
        {"HIDATV=", RangedReal{&v.HIDATV, kTitleHeight}},
        {"HIDATH=", RangedReal{&v.HIDATH, kTitleHeight}},
        {"HIMODV=", RangedReal{&v.HIMODV, kTitleHeight}},
        {"HIMODH=", RangedReal{&v.HIMODH, kTitleHeight}},
        {"OFFDATV=", RangedReal{&v.OFFDATV, kTitleOffset}},
        {"OFFDATH=", RangedReal{&v.OFFDATH, kTitleOffset}},
        {"OFFDATP=", RangedReal{&v.OFFDATP, kTitleOffset}},
        {"OFFMODV=", RangedReal{&v.OFFMODV, kTitleOffset}},
        {"OFFMODH=", RangedReal{&v.OFFMODH, kTitleOffset}},
        {"HIMAPV=", RangedReal{&v.HIMAPV, kTitleHeight}},
        {"HIMAPH=", RangedReal{&v.HIMAPH, kTitleHeight}},
        {"OFFMAPV=", RangedReal{&v.OFFMAPV, kTitleOffset}},
        {"OFFMAPH=", RangedReal{&v.OFFMAPH, kTitleOffset}},
        {"Line Width=", RangedInteger{&v.LineWidth, kLineWidth}},
        {"Fill Min=", RangedReal{&v.FILL_MIN, kFillEnd}},
        {"Fill Max=", RangedReal{&v.FILL_MAX, kFillEnd}},

        {"K_GRID=", RangedInteger{&v.K_GRID, kColour}},
        {"K_DATA=", RangedInteger{&v.K_DATA, kColour}},
        {"K_SYNT=", RangedInteger{&v.K_SYNT, kColour}},
        {"K_PLIN=", RangedInteger{&v.K_PLIN, kColour}},
        {"K_PNTS=", RangedInteger{&v.K_PNTS, kColour}},
        {"K_ELEV=", RangedInteger{&v.K_ELEV, kColour}},
        {"K_LABL=", RangedInteger{&v.K_LABL, kColour}},
        {"K_BADB=", RangedInteger{&v.K_BADB, kColour}},
        {"K_LOCK=", RangedInteger{&v.K_LOCK, kColour}},
        {"K_FREE=", RangedInteger{&v.K_FREE, kColour}},
        {"K_SELP=", RangedInteger{&v.K_SELP, kColour}},
        {"K_REG=", RangedInteger{&v.K_REG, kColour}},
        {"K_BODY=", RangedColours{&v.K_BODY, kColour}},

        {"Page Orientation=", RangedInteger{&v.PrinterPage.orientation, kOrientation}},
        {"Page Width=", RangedInteger{&v.PrinterPage.page[0], kPagePoints}},
        {"Page Height=", RangedInteger{&v.PrinterPage.page[1], kPagePoints}},
        {"Page Left=", RangedInteger{&v.PrinterPage.page[2], kPagePoints}},
        {"Page Top=", RangedInteger{&v.PrinterPage.page[3], kPagePoints}},
        {"Sheet Width=", RangedInteger{&v.PrinterPage.sheetWidth, kPagePoints}},
        {"Sheet Height=", RangedInteger{&v.PrinterPage.sheetHeight, kPagePoints}},
        {"Page Units=", RangedInteger{&v.PrinterPage.unitKind, kPageUnits}},
        {"Typed Width=", RangedInteger{&v.PrinterPage.typed[0], kPageTyped}},
        {"Typed Height=", RangedInteger{&v.PrinterPage.typed[1], kPageTyped}},
        {"Typed Left=", RangedInteger{&v.PrinterPage.typed[2], kPageTyped}},
        {"Typed Top=", RangedInteger{&v.PrinterPage.typed[3], kPageTyped}},
    };
}

}  // namespace

std::span<const std::string_view> windowKeys() {
    return kWindowKeys;
}
std::span<const std::string_view> readerKeys() {
    return kReaderKeys;
}
std::span<const SettingsSection> writtenSections() {
    return kSections;
}

SettingTarget targetOf(std::string_view key, const SettingFields& fields) {
    // The table holds nothing but addresses within the three records, so it
    // is built again only for other records: reading or writing a file looks
    // up every key in turn.
    static thread_local const void* built[3] = {nullptr, nullptr, nullptr};
    static thread_local std::vector<SettingKey> table;
    static thread_local std::unordered_map<std::string_view, std::size_t> byKey;
    const void* now[3] = {&fields.view, &fields.session, &fields.lastFile};
    if (!std::equal(now, now + 3, built)) {
        table = allKeys(fields);
        byKey.clear();
        // The first entry of a key is its target, as a search in order finds.
        for (std::size_t i = 0; i < table.size(); ++i)
            byKey.emplace(table[i].key, i);
        std::copy(now, now + 3, built);
    }
    const auto found = byKey.find(key);
    if (found != byKey.end()) return table[found->second].target;
    throw std::logic_error("not a settings key: " + std::string(key));
}

}  // namespace files
