#pragma once
// The program's own database file (*.TQM): the whole profile database and
// the map's axes in one binary file of tagged sections.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_string.h"
#include "files/database_image.h"
#include "model/profile_database.h"
#include "util/axis_record.h"

namespace files {

// The largest database file read or written. A hundred profiles of a
// hundred thousand stations each come to less than half of it; a larger file
// is no database of this program, and is refused before it is read.
inline constexpr std::uint64_t kDatabaseFileLimit = 1ull << 30;

// The only entry: reads or writes the whole database.
// action: "RELOAD", "LOAD", "OPEN" read; "SAVE" and "SAVEAS" write (the
//   small letters of "Reload", "Load", "Open", "Save", "SaveAs" may be left
//   off or given in either case; anything else writes as SaveAs). Save of a
//   database never read from a file nor written to one asks for the file,
//   as SaveAs does: it has none of its own to write over.
// fileName: the file to read, for Load only.
// status: -1 when nothing was attempted (selector cancelled, blank name,
//   file to read not found); 0 when the file was read or written whole, or
//   read up to a cut after at least one whole profile (the database then
//   holds those profiles, as changes to save); 1 when it failed otherwise,
//   in which case the database, its name and the file on disk are as they
//   were before the call.
void BIOPELK(model::ProfileDatabase& database, util::AxisRecord& mapAxis, std::string_view action,
             std::string_view fileName, int& status);

// Writes the database to the file named, as Save As to that file does, for
// the programs that make database files of their own (the example survey,
// benchmarks, tests); status as BIOPELK's.
void writeDatabaseFile(model::ProfileDatabase& database, const util::AxisRecord& mapAxis,
                       const std::string& path, int& status);

// The file of the database in use (empty: none): no writer of another kind
// of file may replace it.
void useDatabaseFile(const std::string& path);

// The database name a file name gives: the file's name cut before its first
// "." (the whole name when it has none or begins with one), with the folder
// kept, at most 24 characters.
base::FixedString<24> databaseNameOf(std::string_view fileName);

}  // namespace files
