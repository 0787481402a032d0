#include "shell/data_editor.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/messages.h"
#include "files/profile_names.h"
#include "files/toolkit_services.h"
#include "model/profile_geometry.h"
#include "model/sensor_elevation.h"
#include "shell/editor_memory.h"
#include "shell/grid_editing.h"
#include "shell/resources/resource_ids.h"
#include "shell/station_geometry_file.h"
#include "shell/unit_lists.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/file_select.h"
#include "toolkit/dialogs/grid_public.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"
#include "util/number_text.h"
#include "util/numeric_routines.h"

namespace shell {

namespace {

constexpr int kRows = 1000;
constexpr int kEast = 2, kNorth = 3, kStation = 4;
constexpr std::string_view kPositionFormat = util::kWideColumnFormat;

// The two layouts: with a sensor column (modes 3 and 4) or without.
struct Layout {
    int dialog;
    int grid;
    int sensor;  // 0 when there is none
    int surface;
    int data;
    int mask;
};

Layout layoutFor(int mode) {
    if (mode == 3 || mode == 4) return {IDD_DATAEDITSENSOR, IDC_DATASENSORGRID, 5, 6, 7, 8};
    return {IDD_DATAEDIT, IDC_DATAGRID, 0, 5, 6, 7};
}

EditorGrid editorGrid(const Layout& l) {
    EditorGrid g;
    g.field = l.grid;
    g.capacity = kRows;
    g.kinds.assign(static_cast<std::size_t>(l.mask), CellKind::Real);
    g.kinds.front() = CellKind::Number;
    g.kinds.back() = CellKind::Check;
    return g;
}

// The surface elevation under station i: the model's surface at the
// station's distance; the sensor elevation without a surface.
float surfaceAt(const model::ProfileLine& p, int i) {
    return model::groundAtStation(p, i).value_or(p.ELEV(i));
}

std::vector<float> firstValues(const std::vector<float>& v, int n) {
    return {v.begin(), v.begin() + std::min<std::ptrdiff_t>(n, std::ssize(v))};
}

void fillGrid(const Layout& l, const model::ProfileLine& p) {
    std::vector<int> numbers(kRows);
    for (int i = 0; i < kRows; ++i)
        numbers[static_cast<std::size_t>(i)] = i + 1;
    tk::GrdRows(l.grid, kRows);
    tk::GrdPutInteger(l.grid, 1, numbers, kRows);
    const int n = p.NSTA;
    if (n <= 0) return;
    util::DLGPUTCHECKBOXL(IDC_USEMASKED, p.LMASKU);
    util::VRGRIDPUTREALF(l.grid, kEast, p.EAST.values(), n, kPositionFormat);
    util::VRGRIDPUTREALF(l.grid, kNorth, p.NORT.values(), n, kPositionFormat);
    util::VRGRIDPUTREALF(l.grid, kStation, p.STAT.values(), n, kPositionFormat);
    util::VRGRIDPUTREAL(l.grid, l.data, firstValues(p.DAT.values(), n), n);
    std::vector<int> masked(static_cast<std::size_t>(n));
    std::vector<float> surface(static_cast<std::size_t>(n)), sensor(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        masked[static_cast<std::size_t>(i - 1)] = p.MASK(i, 1) ? 1 : 0;
        surface[static_cast<std::size_t>(i - 1)] = surfaceAt(p, i);
        sensor[static_cast<std::size_t>(i - 1)] =
            p.IELEV == 3 ? p.ELEV(i) - surfaceAt(p, i) : p.ELEV(i);
    }
    tk::GrdPutCheckBox(l.grid, l.mask, masked, n);
    if (l.sensor != 0 && p.IELEV == 3) util::VRGRIDPUTREAL(l.grid, l.sensor, sensor, n);
    if (l.sensor != 0 && p.IELEV == 4)
        util::VRGRIDPUTREALF(l.grid, l.sensor, sensor, n, kPositionFormat);
    util::VRGRIDPUTREALF(l.grid, l.surface, surface, n, kPositionFormat);
}

void open(const Layout& l, const model::ProfileLine& p) {
    loadDialog(l.dialog);
    putDistanceUnits(IDC_XUNIT, p.XUNIT);
    putDistanceUnits(IDC_ZUNIT, p.ZUNIT);
    tk::DlgPutString(IDC_DATATYPE, p.DTYPE.view());
    tk::DlgPutString(IDC_DATASETNAME, p.EAST.allocated() ? p.PNAME.view() : "New Data *");
    const std::string_view type = p.DTYPE.view();
    if (type.find("ravi") != std::string_view::npos)
        tk::GrdLabelColumn(l.grid, l.data, "Gravity");
    else if (type.find("Mag") != std::string_view::npos)
        tk::GrdLabelColumn(l.grid, l.data, "Magnetics");
    fillGrid(l, p);
    if (l.sensor == 0) {
        const int state = p.IELEV == 2 ? 1 : 3;
        tk::DlgFieldState(IDC_SENSORHEIGHTLABEL, state);
        tk::DlgFieldState(IDC_SENSORHEIGHT, state);
        if (p.IELEV == 2) tk::DlgPutReal(IDC_SENSORHEIGHT, p.SENSHT);
    }
}

std::vector<float> column(const Layout& l, int c, int n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    util::VRGRIDGETREAL(l.grid, c, v, n);
    return v;
}

bool allocateStations(model::ProfileLine& p, int n) {
    model::PolygonModel& m = p.MODEL;
    const int c = p.NCOMP;
    return p.EAST.allocate(n) && p.NORT.allocate(n) && p.STAT.allocate(n) && p.ELEV.allocate(n) &&
           p.DAT.allocate(n, c) && p.MASK.allocate(n, c) && p.SYN.allocate(n, c) &&
           p.REG.allocate(n) && m.XTOPO.allocate(n + 4) && m.ZTOPO.allocate(n + 4);
}

// Row i of the edited profile takes from the station its row came from the
// values the grid does not show: the data and mask of the components after
// the first, the synthetics and the stored regional. A row of its own has
// missing data and no synthetics. Synthetics kept stay current only while
// the profile gives the record they were calculated from: an edit of what
// they depend on leaves them stale, as any other edit does.
void keepHiddenValues(model::ProfileLine& e, const model::ProfileLine& p, const RowOrigins& rows,
                      int n) {
    for (int i = 1; i <= n; ++i) {
        const int k = rows(i);
        const bool held = k >= 1 && k <= p.NSTA;
        for (int c = 2; c <= e.NCOMP; ++c) {
            e.DAT(i, c) = held && p.DAT.has(k, c) ? p.DAT(k, c) : util::kMissingValue;
            e.MASK(i, c) = held && p.MASK.has(k, c) && p.MASK(k, c);
        }
        for (int c = 1; c <= e.NCOMP; ++c)
            e.SYN(i, c) = held && p.SYN.has(k, c) ? p.SYN(k, c) : 0.0f;
        e.REG(i) = held && p.REG.has(k) ? p.REG(k) : 0.0f;
    }
}

// Whether row i's surface cell still reads as the editor showed it for the
// station the row came from: the user did not type over it.
bool surfaceCellKept(const RowOrigins& rows, const std::vector<float>& shown,
                     const std::vector<float>& surface, int i) {
    const int k = rows(i);
    if (k < 1 || k > std::ssize(shown)) return false;
    return surface[static_cast<std::size_t>(i - 1)] == shown[static_cast<std::size_t>(k - 1)];
}

// The surface of each row: a cell the user did not type over keeps its
// station's ground to full precision (the grid shows one decimal); a typed
// cell gives what was typed. `kept` tells whether every cell was kept.
std::vector<float> rowSurfaces(const model::ProfileLine& p, const RowOrigins& rows,
                               const std::vector<float>& shown, std::vector<float> surface,
                               bool& kept) {
    kept = true;
    for (int i = 1; i <= std::ssize(surface); ++i) {
        if (surfaceCellKept(rows, shown, surface, i))
            surface[static_cast<std::size_t>(i - 1)] = surfaceAt(p, rows(i));
        else
            kept = false;
    }
    return surface;
}

// The edited profile's surface: the profile's own where the user typed in
// no surface cell and that surface is not one point per station (a finer
// one, or one at other distances, stays whole); else one point under each
// station at the row's surface.
void surfaceFromRows(model::ProfileLine& e, const model::ProfileLine& p,
                     const std::vector<float>& surface, bool kept) {
    if (kept && p.MODEL.NTOPO >= 1 && !model::surfaceFollowsStations(p)) {
        e.MODEL.NTOPO = p.MODEL.NTOPO;
        e.MODEL.XTOPO = p.MODEL.XTOPO;
        e.MODEL.ZTOPO = p.MODEL.ZTOPO;
        return;
    }
    for (int i = 1; i <= e.NSTA; ++i) {
        e.MODEL.XTOPO(i) = e.STAT(i);
        e.MODEL.ZTOPO(i) = surface[static_cast<std::size_t>(i - 1)];
    }
    // Closed as far away as before: a surface OK'd unchanged is unchanged.
    model::closeTopography(e.MODEL, model::topographyReach(p.MODEL));
}

// The sensor elevation of each row. In modes 3 and 4 a measured one, as
// typed in the grid's sensor column (over the ground at its distance, or
// from sea level). The other modes show no sensor column: a station's
// measured elevation stays with its row, the user's for a mode that takes
// it again, and one that stood where the mode put the sensor, or a new
// row's, stands where the mode now puts it.
void sensorElevations(model::ProfileLine& e, const model::ProfileLine& p, const RowOrigins& rows,
                      const std::vector<float>& sensor) {
    if (e.IELEV == 3 || e.IELEV == 4) {
        for (int i = 1; i <= e.NSTA; ++i) {
            const float typed = sensor[static_cast<std::size_t>(i - 1)];
            e.ELEV(i) = e.IELEV == 3 ? surfaceAt(e, i) + typed : typed;
        }
        return;
    }
    const model::SensorElevations placedBefore(p);
    std::vector<bool> measured(static_cast<std::size_t>(e.NSTA), false);
    for (int i = 1; i <= e.NSTA; ++i) {
        const int k = rows(i);
        const bool held = k >= 1 && k <= p.NSTA && p.ELEV.has(k);
        measured[static_cast<std::size_t>(i - 1)] = held && p.ELEV(k) != placedBefore(k);
        e.ELEV(i) = held ? p.ELEV(k) : surfaceAt(e, i);
    }
    const model::SensorElevations placed(e);
    for (int i = 1; i <= e.NSTA; ++i)
        if (!measured[static_cast<std::size_t>(i - 1)]) e.ELEV(i) = placed(i);
}

// The stations of rows 1..n into a copy of the profile, so that a failure
// leaves the profile as it was. `shown` is the surface column as the editor
// opened, by station.
std::optional<model::ProfileLine> stationsFromGrid(const Layout& l, const model::ProfileLine& p,
                                                   const RowOrigins& rows,
                                                   const std::vector<float>& shown, int n) {
    model::ProfileLine e = p;
    e.NSTA = n;
    e.MODEL.NTOPO = n;
    // The grid shows the first component; a profile of more keeps them all.
    e.NCOMP = p.NSTA > 0 ? std::max(p.NCOMP, 1) : 1;
    if (e.NCOMP == 1) e.NDGRAF = 1;
    if (!allocateStations(e, n)) return std::nullopt;
    keepHiddenValues(e, p, rows, n);
    bool surfaceKept = false;
    const std::vector<float> east = column(l, kEast, n), north = column(l, kNorth, n),
                             station = column(l, kStation, n), data = column(l, l.data, n),
                             surface = rowSurfaces(p, rows, shown, column(l, l.surface, n),
                                                   surfaceKept);
    const std::vector<float> sensor = l.sensor != 0 ? column(l, l.sensor, n) : surface;
    std::vector<int> masked(static_cast<std::size_t>(n), 0);
    int count = n;
    tk::GridColumnGetCheckBox(l.grid, l.mask, masked, count);
    util::DLGGETCHECKBOXL(IDC_USEMASKED, e.LMASKU);
    if (e.IELEV == 2) tk::DlgGetReal(IDC_SENSORHEIGHT, e.SENSHT);
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        e.EAST(i) = east[k];
        e.NORT(i) = north[k];
        e.STAT(i) = station[k];
        e.DAT(i, 1) = data[k];
        e.MASK(i, 1) = masked[k] > 0;
    }
    surfaceFromRows(e, p, surface, surfaceKept);
    sensorElevations(e, p, rows, sensor);
    model::setLineEnds(e);
    return e;
}

// The last row that places a station: one with a position in it.
int lastStationRow(const EditorGrid& g) {
    return std::max({g.lastFilledRow(kEast), g.lastFilledRow(kNorth), g.lastFilledRow(kStation)});
}

// Whether no row below the last station holds a value: a reading, surface,
// sensor or mask typed or pasted there belongs to a station without a
// place, which OK would drop. The user is shown the first such row.
bool valuesPlaced(const Layout& l, EditorGrid& g, int n) {
    std::vector<int> columns;
    for (int c = kEast; c <= l.mask; ++c)
        columns.push_back(c);
    const int row = g.firstFilledRowAfter(n, columns);
    if (row == 0) return true;
    g.moveTo(kEast, row);
    util::WINMSG("Row " + std::to_string(row) +
                 " holds values but no position: give its station an East, North and "
                 "Station, or empty the row.");
    return false;
}

enum class Outcome { Stay, Close };

// A station the database would leave out when it is read again is no
// station: the cell that lacks its value is shown and the user told.
bool stationsPlaced(const Layout& l, EditorGrid& g, const model::ProfileLine& edited) {
    const auto missing = model::firstStationWithoutPlace(edited);
    if (!missing) return true;
    struct Place {
        int column;
        const char* name;
    };
    const int sensor = l.sensor != 0 ? l.sensor : l.surface;
    const Place places[] = {{kEast, "easting"},
                            {kNorth, "northing"},
                            {kStation, "distance along the line"},
                            {sensor, "sensor elevation"}};
    const Place& place = places[static_cast<std::size_t>(missing->value)];
    g.moveTo(place.column, missing->station);
    const std::string row = std::to_string(missing->station);
    util::WINMSG("Station " + row + " has no usable " + place.name + ".\r\nType it in row " +
                 row + ", or delete the row.");
    return false;
}

Outcome ok(const Layout& l, EditorGrid& g, const RowOrigins& rows,
           const std::vector<float>& shownSurface, model::ProfileLine& p, int& status) {
    rememberPosition(editorMemory().dataEditor);
    // The whole name typed: what the profile cannot keep is refused, never cut.
    std::string name;
    int nameField = IDC_DATASETNAME;
    tk::FieldTextGet(nameField, name);
    // The "*" of a new profile's name asks for a name; a stored name shown
    // and left as it was is no edit, whatever it holds.
    const bool nameKept = p.EAST.allocated() && p.PNAME == std::string_view(name);
    if (!nameKept && name.find('*') != std::string::npos) {
        util::WINMSG("Please enter valid data set name");
        return Outcome::Stay;
    }
    if (const std::string refusal = files::profileNameRefusal(name); !refusal.empty()) {
        util::WINMSG(refusal);
        return Outcome::Stay;
    }
    if (p.IELEV == 2 && l.sensor == 0 && !util::fieldsRequireNumbers({IDC_SENSORHEIGHT}))
        return Outcome::Stay;
    const int n = lastStationRow(g);
    // A station has a place; only its reading may be missing.
    if (!g.cellsFilled({kEast, kNorth, kStation, l.surface}, n)) return Outcome::Stay;
    if (!valuesPlaced(l, g, n)) return Outcome::Stay;
    // A profile is its stations: without one, OK would keep nothing of what
    // was typed. Cancel is the way to leave the profile as it was.
    if (n == 0) {
        g.moveTo(kEast, 1);
        util::WINMSG("The grid holds no station: give a row an East, North and Station, or "
                     "Cancel.");
        return Outcome::Stay;
    }
    status = -1;
    std::optional<model::ProfileLine> edited = stationsFromGrid(l, p, rows, shownSurface, n);
    if (!edited) {
        util::WINMSG("CANNOT ALLOCATE PROFILE DATA");
        return Outcome::Close;
    }
    if (!stationsPlaced(l, g, *edited)) return Outcome::Stay;
    edited->PNAME = name;
    edited->XUNIT = getDistanceUnit(IDC_XUNIT, p.XUNIT);
    edited->ZUNIT = getDistanceUnit(IDC_ZUNIT, p.ZUNIT);
    p = std::move(*edited);
    status = 0;
    return Outcome::Close;
}

void columnMath(const Layout& l, const EditorGrid& g, bool multiply) {
    // Where the command acts is taken before the question takes the focus.
    const int column = g.column(), row = g.row(), last = g.lastRow(g.capacity);
    if (!columnMathPlace(g, column, row, g.capacity)) return;
    float number = 0.0f;
    if (!askColumnNumber(l.dialog, multiply, editorMemory().dataMath, number)) return;
    const int m = g.lastFilledRow(column);
    changeColumn(g, column, row, std::min(last, m), m, number, multiply);
}

// Whether the remembered geometry file is one this opening of the editor
// read or wrote. Only then does Save Geometry write to it without a
// question: a name remembered from another opening may be another
// profile's file, and is only offered in the selector.
struct GeometryFileHeld {
    bool here = false;
};

// The geometry file to use: asked for with the file selector; nothing when
// the choice was cancelled or left blank, which leaves the file remembered
// as it was. The name is kept as chosen, a blank it ends in included
// (another file than the one without it), and browsing for it leaves the
// program's current folder as it was: relative names given later are the
// user's current folder's. The name chosen is not yet a file this editor
// read or wrote.
std::optional<std::string> chooseGeometryFile(const Layout& l, bool save, GeometryFileHeld& held) {
    const int flags =
        (save ? files::kSelectSaveFlags : files::kSelectOpenFlags) & ~tk::kSelectKeepFolder;
    std::string& name = editorMemory().geometryFile;
    const std::optional<std::string> chosen = tk::SelectFileChoice(
        "Varendal Geometry Files|*.GEO|", flags, name, "Varendal Geometry File");
    tk::DlgSelect(l.dialog);
    if (!chosen || chosen->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    name = *chosen;
    held.here = false;
    return name;
}

std::string stations(int n) {
    return std::to_string(n) + (n == 1 ? " station" : " stations");
}

// Whether the user takes the n stations of a file that gives fewer than it
// holds or than the grid shows: asked with how many and why no more, and
// what the grid's later rows lose.
bool takeFewerStations(const std::string& name, const StationGeometry& file, int n, int shown) {
    const bool whole = !file.endsAtUnreadable && n == std::ssize(file.records);
    if (whole && n >= shown) return true;
    std::string question = "The geometry file " + name + " gives " + stations(n) + ":\r\n" +
                           whyStationsEnd(file, n) + ".\r\n";
    if (n < shown)
        question += "Rows " + std::to_string(n + 1) + " to " + std::to_string(shown) +
                    " lose their positions; OK asks for new ones, or for the rows to be "
                    "emptied.\r\n";
    bool yes = false;
    util::WINANS(question + "Take the " + stations(n) + "?", yes);
    return yes;
}

void openGeometry(const Layout& l, const EditorGrid& g, GeometryFileHeld& held) {
    const std::optional<std::string> path = chooseGeometryFile(l, false, held);
    if (!path) return;
    // One record past the rows says why a file of fewer stations ends there.
    const StationGeometry file = readStationGeometry(*path, kRows + 1);
    const std::string name = std::filesystem::path(*path).filename().string();
    if (!file.read()) {
        files::tellNotRead(name, file.outcome, "CANNOT OPEN GEOMETRY FILE " + name);
        return;
    }
    // A file that gives no station leaves the grid as it was, and says why.
    const int usable = file.usable;
    if (usable == 0) {
        util::WINMSG("The geometry file " + name + " gives no station:\r\n" +
                     whyStationsEnd(file, 0) + ".\r\nThe grid is left as it was.");
        return;
    }
    // Every row of the grid is filled; a longer file is cut, and the user told.
    if (usable > kRows)
        util::WINMSG("The data editor holds " + std::to_string(kRows) +
                     " stations; the geometry file has " + std::to_string(usable) +
                     ".\r\nIts first " + std::to_string(kRows) + " were read.");
    const int n = std::min(usable, kRows);
    const int shown = lastStationRow(g);
    if (usable <= kRows && !takeFewerStations(name, file, n, shown)) return;
    const auto taken = std::span(file.records).first(static_cast<std::size_t>(n));
    for (int c = kEast; c <= kStation; ++c) {
        std::vector<float> v;
        for (const StationPosition& r : taken)
            v.push_back(r[static_cast<std::size_t>(c - kEast)]);
        util::VRGRIDPUTREAL(l.grid, c, v, n);
    }
    held.here = true;
}

void saveGeometry(const Layout& l, EditorGrid& g, bool askName, GeometryFileHeld& held) {
    if (askName || !held.here || editorMemory().geometryFile.empty())
        if (!chooseGeometryFile(l, true, held)) return;
    const int m = g.lastFilledRow(kEast);
    if (m == 0) {
        util::WINMSG("No geometry values to save!");
        return;
    }
    // An empty cell would be written as stars, a record that reads back as none.
    if (!g.cellsFilled({kEast, kNorth, kStation}, m)) return;
    const std::vector<float> east = column(l, kEast, m), north = column(l, kNorth, m),
                             station = column(l, kStation, m);
    std::vector<StationPosition> records;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i)
        records.push_back({east[i], north[i], station[i]});
    // A position the file cannot hold would not read back: the user is
    // shown which, and nothing is written.
    if (const auto wide = positionTooWide(records)) {
        const auto [record, field] = *wide;
        const int row = static_cast<int>(record) + 1;
        g.moveTo(kEast + static_cast<int>(field), row);
        const std::string value = util::shownNumber(records[record][field], 2);
        util::WINMSG("The geometry file cannot hold station " + std::to_string(row) + ": its " +
                     std::string(positionName(field)) + " " + value +
                     " is wider than the file's ten characters.\r\nNothing was saved.");
        return;
    }
    const std::string path = editorMemory().geometryFile;
    if (std::string why; !writeStationGeometry(path, records, &why)) {
        util::WINMSG("CANNOT WRITE GEOMETRY FILE " + path + "\r\n" + why);
        return;
    }
    held.here = true;
}

}  // namespace

void GRAVEDIT(model::ProfileLine& profile, int& status) {
    status = -1;
    if (!fitsEditorGrid(profile.NSTA, kRows, "profile", "stations", "data editor")) return;
    const Layout l = layoutFor(profile.IELEV);
    EditorGrid g = editorGrid(l);
    // The station each row came from keeps what the grid does not show
    // (further data components, the stored regional) with it on OK.
    RowOrigins rows(kRows, profile.NSTA);
    GeometryFileHeld geometryFile;
    open(l, profile);
    const std::vector<float> shownSurface = column(l, l.surface, profile.NSTA);
    showSemiModeless(editorMemory().dataEditor);
    g.startAtGridCell(profile.NSTA);
    for (;;) {
        const int button = g.nextButton(l.dialog);
        switch (button) {
            case kCancelButton:
                status = -1;
                closeDialog(l.dialog);
                return;
            case kOkButton:
                if (ok(l, g, rows, shownSurface, profile, status) == Outcome::Close) {
                    closeDialog(l.dialog);
                    return;
                }
                break;
            case IDC_ADDTO:
            case IDC_MULTIPLYBY:
                columnMath(l, g, button == IDC_MULTIPLYBY);
                break;
            case IDC_INSERTCELL:
                insertCell(g);
                break;
            case IDC_DELETECELL:
                deleteCell(g);
                break;
            case IDC_INSERTROW:
            case IDC_DELETEROW:
                rowCommand(g, rows, button == IDC_INSERTROW, kEast, l.mask);
                break;
            case IDC_OPENGEOMETRY:
                openGeometry(l, g, geometryFile);
                break;
            case IDC_SAVEGEOMETRY:
            case IDC_SAVEGEOMETRYAS:
                saveGeometry(l, g, button == IDC_SAVEGEOMETRYAS, geometryFile);
                break;
            default:
                break;
        }
    }
}

}  // namespace shell
