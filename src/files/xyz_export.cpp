#include "files/xyz_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "files/ascii_export.h"
#include "files/database_sections.h"
#include "files/messages.h"
#include "files/text_lines.h"
#include "files/written_numbers.h"
#include "util/text_clean.h"

namespace files {

namespace {

std::string fixed(float v, std::string_view format) {
    auto text = base::formatReal(v, format);
    return text ? *text : std::string();
}

std::string headerLine(std::string_view label, float v) {
    return std::string(label) + fixed(v, "F12.3");
}

// A text field as a line of text shows it: a field never filled holds zero
// bytes, which a text file must not carry.
std::string printable(std::string_view field) {
    std::string text(field);
    util::CHR_CHK(text, static_cast<int>(text.size()));
    return text;
}

bool needsSelector(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos ||
           name.find_first_of("*?") != std::string::npos;
}

// The LINE line: the name as the import reads it back, in quotes where its
// case or blanks would otherwise be lost ("Line 12" is not LINE).
std::string lineLine(const model::ProfileLine& p) {
    std::string name = printable(p.PNAME.view());
    name.erase(name.find_last_not_of(' ') + 1);
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || c == ',' || c == '"' || (c >= 'a' && c <= 'z');
    });
    return plain ? "LINE " + printable(p.PNAME.view()) : "LINE \"" + name + "\"";
}

}  // namespace

void XYZOUT(const model::ProfileLine& profile, std::string& fileName, bool synthetics,
            bool longRecords) {
    if (synthetics && !syntheticsAvailable(profile)) return;
    if (needsSelector(fileName)) {
        const auto chosen = selectFileToWrite("XYZ Data File|*.XYZ|", "XYZ Data File", fileName);
        if (!chosen) return;
        // As chosen: a blank it ends in is its own.
        fileName = *chosen;
    } else {
        while (!fileName.empty() && fileName.back() == ' ')
            fileName.pop_back();
    }
    if (fileName.find_first_not_of(' ') == std::string::npos) return;

    std::vector<std::string> lines;
    lines.push_back(headerLine("/ INDUCING FIELD : ", profile.FIELD));
    lines.push_back(headerLine("/ INCLINATION    : ", profile.FINCL));
    lines.push_back(headerLine("/ DECLINATION    : ", profile.FDECL));
    lines.push_back(headerLine("/ PROFILE DIRECT.: ", profile.MODEL.AZIM));
    lines.push_back("/ TYPE OF DATA   : " + printable(profile.DTYPE.view()));
    lines.push_back("/ DISTANCE UNITS : " + printable(profile.XUNIT.view().substr(0, 4)));
    lines.push_back(lineLine(profile));
    // The columns: easting, northing, distance, [ground, sensor,] value and,
    // for a profile of two components, the second one after it, so that
    // nothing the profile holds is left out of its file (an import that
    // chooses no column for it passes it over).
    const int n = stationsWritten(profile, synthetics);
    const auto& values = synthetics ? profile.SYN : profile.DAT;
    const int components = componentsWritten(profile, synthetics);
    const std::size_t positions = longRecords ? 5 : 3;
    std::vector<std::vector<float>> columns(positions + components);
    for (int i = 1; i <= n; ++i) {
        std::vector<float> row = {profile.EAST(i), profile.NORT(i), profile.STAT(i)};
        if (longRecords) row.insert(row.end(), {stationTopography(profile, i), profile.ELEV(i)});
        for (int c = 1; c <= components; ++c)
            row.push_back(values(i, c));
        for (std::size_t c = 0; c < row.size(); ++c) columns[c].push_back(row[c]);
    }
    // Each column as the import reads it back (F9.1 or 1PE11.4 where every
    // value reads back from it); every field is followed by a blank, the last
    // one too.
    std::vector<std::vector<std::string>> texts;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool exponent = c >= 4 || c >= positions;
        texts.push_back(columnTexts(columns[c], exponent ? UsualEdit{true, 11, 4}
                                                         : UsualEdit{false, 9, 1}, 0));
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        std::string record;
        for (const auto& column : texts)
            record += column[i] + " ";
        lines.push_back(std::move(record));
    }
    const TextWrite w = writeTextLines(fileName, lines);
    if (!w.opened) {
        showWarning("CANNOT OPEN OUTPUT FILE:;" + fileNameField(fileName) + "\r\n" + w.error);
    } else if (!w.ok) {
        showWarning("WRITE ERROR ON OUTPUT FILE;LINE:" + rightAligned(w.failedLine, 6) + "\r\n" +
                    w.error);
    }
}

}  // namespace files
