// One value, wherever it is edited: the values two editors share (a body's
// properties in the body editor and in the model parameters' grid, the
// background's in its own editor and in the model parameters, the sensor
// height in the data parameters and in the data editor), and what each
// editor shows of them when it opens.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "explorer.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"

namespace explorer {

namespace {

constexpr const char* kBodyEditor = "Edit Body";
constexpr const char* kModelParameters = "Edit Model Parameters";
constexpr const char* kBackground = "Edit Background";
constexpr const char* kDataParameters = "New Profile Parameters";
constexpr const char* kDataEditor = "Gravity/Magnetics Data Entry/Edit";

// A body's value: its field in the body editor, its column in the model
// parameters' grid.
struct BodyValue {
    const char* what;
    model::RealArray model::PolygonModel::*array;
    int field, column;
};

const BodyValue kBodyValues[] = {
    {"property", &model::PolygonModel::DENS, IDC_PROPERTY, 2},
    {"strike extent in", &model::PolygonModel::XTENT2, IDC_EXTENTIN, 4},
    {"strike extent out", &model::PolygonModel::XTENT1, IDC_EXTENTOUT, 5},
    {"remanence ratio", &model::PolygonModel::REMS, IDC_KRATIO, 6},
    {"remanent inclination", &model::PolygonModel::DIPS, IDC_INCLINATION, 7},
    {"remanent declination", &model::PolygonModel::DECS, IDC_DECLINATION, 8},
};

// A word of the profile: its field in each editor that shows it.
struct SharedWord {
    const char* what;
    float (*of)(const model::ProfileLine&);
    const char* dialog;
    int field;
    // Whether the editor shows the word for this profile (none: always).
    bool (*shows)(const model::ProfileLine&) = nullptr;
};

const SharedWord kWords[] = {
    {"background property", [](const model::ProfileLine& p) { return p.MODEL.DBKG; }, kBackground, IDC_PROPERTY},
    {"background property", [](const model::ProfileLine& p) { return p.MODEL.DBKG; }, kModelParameters,
     IDC_PROPERTY},
    {"background remanence ratio", [](const model::ProfileLine& p) { return p.MODEL.BKRAT; }, kBackground,
     IDC_KRATIO},
    {"background remanence ratio", [](const model::ProfileLine& p) { return p.MODEL.BKRAT; }, kModelParameters,
     IDC_BACKGROUNDKRATIO},
    {"background inclination", [](const model::ProfileLine& p) { return p.MODEL.BKINC; }, kBackground,
     IDC_INCLINATION},
    {"background inclination", [](const model::ProfileLine& p) { return p.MODEL.BKINC; }, kModelParameters,
     IDC_INCLINATION},
    {"background declination", [](const model::ProfileLine& p) { return p.MODEL.BKDEC; }, kBackground,
     IDC_DECLINATION},
    {"background declination", [](const model::ProfileLine& p) { return p.MODEL.BKDEC; }, kModelParameters,
     IDC_DECLINATION},
    {"sensor height", [](const model::ProfileLine& p) { return p.SENSHT; }, kDataParameters, IDC_SENSORHEIGHT},
    // The data editor shows the height only while the sensors ride at it.
    {"sensor height", [](const model::ProfileLine& p) { return p.SENSHT; }, kDataEditor, IDC_SENSORHEIGHT,
     [](const model::ProfileLine& p) { return p.IELEV == 2; }},
};

std::string numberText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
    return text;
}

// What the dialog shows under `key` is the value: a control greyed or
// hidden shows nothing in force, and a grid's cell beyond the rows it
// fills shows a zero.
std::optional<Failure> unshown(const std::string& title, const Shown& shown, const std::string& key,
                               const std::string& what, float value) {
    const auto it = shown.find(key);
    if (it == shown.end() && key.find(' ') == std::string::npos) return std::nullopt;
    const std::string text = it == shown.end() ? "0" : it->second;
    if (text == kShownOff || sameShown(text, numberText(value))) return std::nullopt;
    return Failure{"one-value", "\"" + title + "\" shows \"" + text + "\" for the " + what + ", which holds " +
                                    numberText(value)};
}

}  // namespace

bool sharesValues(const std::string& title) {
    for (const char* t : {kBodyEditor, kModelParameters, kBackground, kDataParameters, kDataEditor})
        if (title == t) return true;
    return false;
}

std::optional<Failure> sharedValueUnshown(const std::string& title, const Shown& shown) {
    if (shell::currentProfile() < 1) return std::nullopt;
    const model::ProfileLine& p = shell::workingProfile();
    const model::PolygonModel& m = p.MODEL;
    for (const SharedWord& w : kWords)
        if (title == w.dialog && (!w.shows || w.shows(p)))
            if (auto f = unshown(title, shown, std::to_string(w.field), w.what, w.of(p))) return f;
    if (title == kBodyEditor) {
        const auto it = shown.find(std::to_string(IDC_BODYNUMBER));
        const int b = it == shown.end() ? 0 : std::atoi(it->second.c_str());
        if (b < 1 || b > m.NBOD) return std::nullopt;  // a body being made
        for (const BodyValue& v : kBodyValues)
            if ((m.*v.array).has(b))
                if (auto f = unshown(title, shown, std::to_string(v.field),
                                     v.what + std::string(" of body ") + std::to_string(b), (m.*v.array)(b)))
                    return f;
    }
    // The grid's columns: a gravity profile's grid has no remanence.
    const auto hasColumn = [&shown](int column) {
        return shown.count(std::to_string(IDC_BODYGRID) + " column " + std::to_string(column) + " rows") > 0;
    };
    if (title == kModelParameters)
        for (int b = 1; b <= m.NBOD; ++b)
            for (const BodyValue& v : kBodyValues)
                if ((m.*v.array).has(b) && hasColumn(v.column))
                    if (auto f = unshown(title, shown,
                                         std::to_string(IDC_BODYGRID) + " cell " + std::to_string(v.column) + "," +
                                             std::to_string(b),
                                         v.what + std::string(" of body ") + std::to_string(b), (m.*v.array)(b)))
                        return f;
    return std::nullopt;
}

}  // namespace explorer
