#pragma once
// A whole database as its file holds it, and the conversion between the two.
// Nothing here touches the program's state or the disk, so a file can be
// read completely before anything of the open database is given up.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "base/read_file.h"
#include "files/database_sections.h"
#include "model/profile_database.h"
#include "util/axis_record.h"

namespace files {

// Reads a database image from the bytes of a file without touching any
// state of the program: the records, the map axis and the selected profile
// it holds (the map axis keeps its value when the file's is skipped).
// Messages are shown as the reading goes. True when the file was read to its
// "ENDFILE " section.
struct DatabaseImage {
    model::ProfileDatabase database;
    util::AxisRecord mapAxis;
    int currentProfile = 0;
    bool mended = false;     // a damaged model was mended (and reported)
    bool lostParts = false;  // the mending left out what the file holds
    // What the reader passed over unread (a newer version of a section, a
    // section it does not know, the end of a record longer than its own),
    // reported as it was met: the database holds less than the file.
    bool passedOver = false;
};
// `fileName` names the file in the messages.
bool readDatabaseImage(std::span<const std::uint8_t> file, std::string_view fileName,
                       DatabaseImage& image);
// The same, read from `file` (opened, nothing of it read yet) as the reading
// goes, in pieces of `piece` bytes or of the largest section's payload: a
// large database is held once, in its profiles, not also as its file's bytes.
// When the system's reading fails part way, `unread` says why and the image
// is not to be used.
bool readDatabaseImage(base::FileReader& file, std::string_view fileName, DatabaseImage& image,
                       base::FileOutcome& unread, std::size_t piece = kReadPiece);

// The bytes of the file for a database, under the name `databaseName`.
std::vector<std::uint8_t> databaseFileBytes(const model::ProfileDatabase& database,
                                            const util::AxisRecord& mapAxis, int currentProfile,
                                            const base::FixedString<24>& databaseName);

}  // namespace files
