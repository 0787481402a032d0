// `settings-kept`: every setting the program keeps across a start is,
// after File > Exit and a new start in the same folders, what it was when
// the program ended. The settings are read from the program's state by
// the explorer's own list of what a user sets and the program keeps.

#include <optional>

#include "explorer.h"
#include "files/session_state.h"
#include "files/view_settings.h"

namespace explorer {

namespace {

using files::SessionState;
using files::ViewSettings;

// What a user sets and the program keeps, by name: the colours, the title
// sizes and offsets, the axis titles, the line width, the view and grid
// switches, the import dialogs' columns and rows, the printed parts and
// the places of the windows and dialogs.
struct Kept {
    const char* name;
    std::function<std::string(const ViewSettings&, const SessionState&)> value;
};

template <class T>
std::string text(T v) {
    return std::to_string(v);
}

template <class S, class T>
Kept of(const char* name, T S::*field) {
    return {name, [field](const ViewSettings& v, const SessionState& s) {
                if constexpr (std::is_same_v<S, SessionState>) return text(s.*field);
                else return text(v.*field);
            }};
}

Kept placement(const char* name, files::WindowPlacement ViewSettings::*field) {
    return {name, [field](const ViewSettings& v, const SessionState&) {
                const files::WindowPlacement& p = v.*field;
                return text(p.state) + " " + text(p.x) + "," + text(p.y) + " " + text(p.width) + "x" + text(p.height);
            }};
}

std::vector<Kept> keptSettings() {
    using V = ViewSettings;
    using S = SessionState;
    std::vector<Kept> all = {
        of("K_PNTS", &V::K_PNTS), of("K_PLIN", &V::K_PLIN), of("K_REG", &V::K_REG), of("K_BADB", &V::K_BADB),
        of("K_ELEV", &V::K_ELEV), of("K_FREE", &V::K_FREE), of("K_LABL", &V::K_LABL), of("K_LOCK", &V::K_LOCK),
        of("K_SELP", &V::K_SELP), of("K_DATA", &V::K_DATA), of("K_GRID", &V::K_GRID), of("K_SYNT", &V::K_SYNT),
        of("HIMAPH", &V::HIMAPH), of("HIMAPV", &V::HIMAPV), of("OFFMAPH", &V::OFFMAPH), of("OFFMAPV", &V::OFFMAPV),
        of("HIMODV", &V::HIMODV), of("OFFMODV", &V::OFFMODV), of("HIMODH", &V::HIMODH), of("OFFMODH", &V::OFFMODH),
        of("HIDATH", &V::HIDATH), of("HIDATV", &V::HIDATV), of("OFFDATH", &V::OFFDATH), of("OFFDATV", &V::OFFDATV),
        of("HICNAME", &V::HICNAME), of("Line Width", &V::LineWidth),
        placement("main window", &V::MainWindowPlacement), placement("profile window", &V::ProfileWindowPlacement),
        placement("well log window", &V::WellLogPlacement), placement("sounding window", &V::SoundingPlacement),
        of("Dialog X", &S::DialogX), of("Dialog Y", &S::DialogY),
        of("Easting Column", &V::EastingColumn), of("Northing Column", &V::NorthingColumn),
        of("Elevation Column", &V::ElevationColumn), of("PDist Column", &V::PDistColumn),
        of("Data Column", &V::DataColumn), of("Time Column", &V::TimeColumn),
        of("Column Increment", &V::ColumnIncrement), of("Space Column", &V::SpaceColumn),
        of("First Row", &V::FirstRow), of("Last Row", &V::LastRow),
        of("Color Grid X", &V::ColorGridX), of("Color Grid Y", &V::ColorGridY),
        of("LVIEWVERT", &V::LVIEWVERT), of("LVIEWFREE", &V::LVIEWFREE), of("LVIEWPIVOT", &V::LVIEWPIVOT),
        of("LCOLFILL", &V::LCOLFILL), of("LCALCDET", &V::LCALCDET), of("LCALCMOVE", &V::LCALCMOVE),
        of("LPOLYLINE", &V::LPOLYLINE), of("LVIEWREG", &V::LVIEWREG), of("LMODONDAT", &V::LMODONDAT),
        of("LPGRAPH", &V::LPGRAPH), of("LPDATA", &V::LPDATA), of("LPREG", &V::LPREG), of("LPBODS", &V::LPBODS),
        of("LZOOM", &S::LZOOM), of("LVLabels", &S::LVLabels), of("LREDTOBLUE", &S::LREDTOBLUE),
        of("LVLocks", &S::LVLocks), of("LGRIDJMP", &S::LGRIDJMP), of("LGRIDNMP", &S::LGRIDNMP),
        of("LGRIDJPD", &S::LGRIDJPD), of("LGRIDNPD", &S::LGRIDNPD), of("LGRIDJPM", &S::LGRIDJPM),
        of("LGRIDNPM", &S::LGRIDNPM), of("LDATALINE", &S::LDATALINE), of("Illegal", &S::Illegal),
        of("XYZ Surface", &S::XYZSurface), of("CSV Output", &S::CSVOutput), of("LX1000", &S::LX1000)};
    for (std::size_t k = 0; k < 10; ++k)
        all.push_back({"body colour", [k](const ViewSettings& v, const SessionState&) { return text(v.K_BODY[k]); }});
    for (std::size_t n = 1; n <= files::kAxisTitleCount; ++n)
        all.push_back({"axis title", [n](const ViewSettings& v, const SessionState&) {
                           return "\"" + v.AxisLabels(n).str() + "\"";
                       }});
    return all;
}

std::vector<std::string> settingsNow() {
    std::vector<std::string> out;
    int titles = 0, colours = 0;
    for (const Kept& k : keptSettings()) {
        const std::string name = k.name == std::string("axis title")    ? "axis title " + text(++titles)
                                 : k.name == std::string("body colour") ? "body colour " + text(++colours)
                                                                       : k.name;
        out.push_back(name + " " + k.value(files::viewSettings(), files::sessionState()));
    }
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
    for (std::size_t k = 0; k < was.size() && k < now.size(); ++k)
        if (was[k] != now[k])
            report({"settings-kept", "after Exit and a new start: " + now[k] + ", at Exit: " + was[k]});
}

}  // namespace explorer
