#include "files/xyz_export.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "base/fortran_read.h"
#include "files/ascii_export.h"
#include "files/database_sections.h"
#include "files/messages.h"
#include "files/text_lines.h"

namespace files {

namespace {

std::string fixed(float v, std::string_view format) {
    auto text = base::formatReal(v, format);
    return text ? *text : std::string();
}

std::string headerLine(std::string_view label, float v) {
    return std::string(label) + fixed(v, "F12.3");
}

bool needsSelector(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos ||
           name.find_first_of("*?") != std::string::npos;
}

// Whether the value comes back from its text in the descriptor as it is.
bool readsBack(float v, const std::string& descriptor) {
    if (!std::isfinite(v)) return true;  // nothing closer to write
    const auto text = base::formatReal(v, descriptor);
    const auto back = text ? base::readRealFieldSingle(*text, 0) : std::nullopt;
    return back && *back == v;
}

// The edit descriptor of one column of the records: its usual one (F9.1 or
// 1PE11.4) where every value reads back from it, else the first with more
// decimals, and a wider field where needed, that reads every value back.
std::string columnFormat(const std::vector<float>& values, bool exponent) {
    std::string descriptor;
    for (int d = exponent ? 4 : 1; d <= 9; ++d) {
        std::size_t width = exponent ? static_cast<std::size_t>(d + 7) : 9;
        if (!exponent)
            for (float v : values) {
                const std::string t = base::formatReal(v, "F60." + std::to_string(d)).value_or("");
                width = std::max(width, t.size() - std::min(t.size(), t.find_first_not_of(' ')));
            }
        descriptor = (exponent ? "1PE" : "F") + std::to_string(width) + "." + std::to_string(d);
        if (std::all_of(values.begin(), values.end(),
                        [&](float v) { return readsBack(v, descriptor); }))
            break;
    }
    return descriptor;
}

// The LINE line: the name as the import reads it back, in quotes where its
// case or blanks would otherwise be lost ("Line 12" is not LINE).
std::string lineLine(const model::ProfileLine& p) {
    const std::string name(p.PNAME.trimmed());
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || c == ',' || c == '"' || (c >= 'a' && c <= 'z');
    });
    return plain ? "LINE " + std::string(p.PNAME.view()) : "LINE \"" + name + "\"";
}

}  // namespace

void XYZOUT(const model::ProfileLine& profile, std::string& fileName, bool synthetics,
            bool longRecords) {
    if (synthetics && !syntheticsAvailable(profile)) return;
    if (needsSelector(fileName)) {
        const auto chosen = selectFileToWrite("XYZ Data File|*.XYZ|", "XYZ Data File", fileName);
        if (!chosen) return;
        fileName = *chosen;
    }
    while (!fileName.empty() && fileName.back() == ' ')
        fileName.pop_back();
    if (fileName.empty()) return;

    std::vector<std::string> lines;
    lines.push_back(headerLine("/ INDUCING FIELD : ", profile.FIELD));
    lines.push_back(headerLine("/ INCLINATION    : ", profile.FINCL));
    lines.push_back(headerLine("/ DECLINATION    : ", profile.FDECL));
    lines.push_back(headerLine("/ PROFILE DIRECT.: ", profile.MODEL.AZIM));
    lines.push_back("/ TYPE OF DATA   : " + std::string(profile.DTYPE.view()));
    lines.push_back("/ DISTANCE UNITS : " + std::string(profile.XUNIT.view().substr(0, 4)));
    lines.push_back(lineLine(profile));
    // The columns: easting, northing, distance, [ground, sensor,] value.
    const int n = stationsWritten(profile, synthetics);
    std::vector<std::vector<float>> columns(longRecords ? 6 : 4);
    for (int i = 1; i <= n; ++i) {
        std::vector<float> row = {profile.EAST(i), profile.NORT(i), profile.STAT(i)};
        if (longRecords) row.insert(row.end(), {stationTopography(profile, i), profile.ELEV(i)});
        row.push_back(synthetics ? profile.SYN(i, 1) : profile.DAT(i, 1));
        for (std::size_t c = 0; c < row.size(); ++c) columns[c].push_back(row[c]);
    }
    // Every field is followed by a blank, the last one too.
    std::string format = "(";
    for (std::size_t c = 0; c < columns.size(); ++c)
        format += (c > 0 ? ",1X," : "") + columnFormat(columns[c], c >= 4 || c + 1 == columns.size());
    format += ")";
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        std::vector<base::FormatValue> row;
        for (const auto& column : columns) row.emplace_back(column[i]);
        const auto record = base::writeFormatted(format, row);
        lines.push_back(record ? *record + " " : std::string());
    }
    const TextWrite w = writeTextLines(fileName, lines);
    if (!w.opened) {
        showWarning("CANNOT OPEN OUTPUT FILE:;" + fileNameField(fileName));
    } else if (!w.ok) {
        showWarning("WRITE ERROR ON OUTPUT FILE;LINE:" + rightAligned(w.failedLine, 6));
    }
}

}  // namespace files
