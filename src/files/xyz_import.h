#pragma once
// XYZ column files: survey lines introduced by LINE lines (and tie lines by
// TIE lines), one record of numbers per station, "/" comment lines and text
// lines anywhere. Every survey line with at least one station becomes a
// complete new profile of the database.

#include <string>
#include <string_view>
#include <vector>

#include "files/text_lines.h"
#include "model/profile_database.h"

namespace files {

// Asks for the file and its columns and stores its survey lines. STATUS is 0
// when a survey line was stored (or one ended with records), else -1.
void XYZINGRAVMAGVLF(model::ProfileDatabase& db, int& status, std::string_view key);

// The same for a file already chosen.
void importXyzFile(model::ProfileDatabase& db, const ChosenFile& file, std::string_view key,
                   int& status);

// Stores the survey lines of a file's text already read under the chosen
// columns; the import's status.
int readXyzText(model::ProfileDatabase& db, std::string_view text, const ChosenFile& file,
                std::string_view key);

// Puts a blank before every minus sign that is not the sign of an exponent
// nor inside a station label, so that "12.5-3.0" gives two words and
// "1.5E-03" and "250-001" stay one.
std::string separateMinusSigns(std::string_view line);

}  // namespace files
