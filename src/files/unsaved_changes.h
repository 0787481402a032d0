#pragma once
// Whether there are changes to save, answered by comparing what a profile or
// database holds now with what it was last read or saved with, as the
// database file holds them. No command has to say that it changed anything,
// and none can say so wrongly: a command that changes nothing leaves nothing
// to save.
//
// What counts is what the file keeps, with each graph's axes as the user set
// them (util::chosenPart): what drawing lays out anew from the window and
// the view switches changes nothing. The profile a database was last read or
// saved with is kept as a digest of its block; its selected profile and its
// name, which a save writes anew, do not count.

#include "model/profile_database.h"
#include "model/profile_line.h"
#include "util/axis_record.h"

namespace files {

// Whether `profile` differs from `kept` as the database file would hold them:
// the working profile against its database slot.
bool profileDiffers(const model::ProfileLine& profile, const model::ProfileLine& kept);

// The database holds what its file holds: it was just read from it whole or
// written to it, with `mapAxis` as the map's axes.
void recordSaved(model::ProfileDatabase& db, const util::AxisRecord& mapAxis);

// The database was read from a file, but holds less than the file does or
// other than it: whatever profiles it holds are changes to save.
void recordReadInPart(model::ProfileDatabase& db);

// Whether the database, with `mapAxis` as the map's axes, holds what it was
// last read or saved with. A database never read whole nor written (a new
// one) has changes to save as soon as it holds a profile.
bool databaseChanged(const model::ProfileDatabase& db, const util::AxisRecord& mapAxis);

// Whether the database was ever read from a file or written to one: one
// that was not has no file of its own to be saved over.
inline bool fromFile(const model::ProfileDatabase& db) {
    return db.saved.fromFile;
}

}  // namespace files
