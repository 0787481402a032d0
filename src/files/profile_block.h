#pragma once
// One profile of the database file: the run of sections from "PFLHEAD " to
// "ENDPLINE" that carries a whole profile record (head, stations, data,
// synthetics, regional field, graphs, model and labels).

#include <array>
#include <cstdint>

#include "base/little_endian.h"
#include "files/database_sections.h"
#include "model/profile_line.h"
#include "util/axis_record.h"

namespace files {

// Appends the profile's block. The record is written as it stands; counts
// that disagree with the arrays give payloads of the counted length, with
// zeros where the arrays hold nothing.
void WRITEPFLINE(base::ByteWriter& out, const model::ProfileLine& profile);

// The profile's graphs, as a block carries them.
using ProfileGraphs = std::array<util::AxisRecord, model::kAxisCount>;
// The block with `graphs` in place of the profile's own.
void writeProfileBlock(base::ByteWriter& out, const model::ProfileLine& profile,
                       const ProfileGraphs& graphs);

// What a damaged model of a block read whole was mended by.
enum class ModelMending {
    None,
    LocksUndone,    // vertices locked to vertices the model does not have are unlocked
    // bodies whose vertex ranges do not fit the vertices, or whose
    // properties or vertices lie beyond the missing bound, are left out
    BodiesLeftOut,
};

// Stations of a block read whole that were left out: their position,
// distance or elevation lay beyond the missing bound, where no station is.
struct StationsLeftOut {
    int count = 0;
    int first = 0;  // the first one's number in the file
};

// What a profile reader keeps from one block to the next of the same file.
struct ProfileReadState {
    Keyword lastSection;  // keyword of the last section handled (blank at first)
    ModelMending mending = ModelMending::None;  // of the block read last
    StationsLeftOut leftOut;                    // of the block read last
    // The words the blocks read so far announced (stations with their
    // positions and data, bodies, vertices, surface points): together they
    // cannot be more than the file holds.
    std::uint64_t announcedWords = 0;
    // A block held what this reader passed over unread (a newer version of
    // a section, a section it does not know, a record longer than its own):
    // the profiles hold less than the file.
    bool passedOver = false;
};

// Reads one block into `profile`, which should hold the default record.
// status 0 when "ENDPLINE" was reached, the model mended and stations left
// out as `state` says (the caller reports it); -1 after a read error,
// an allocation failure or counts that cannot be right, alone or together
// with those of the blocks before (each reported by its message); 1 when
// an "ENDFILE " section came before the block ended (left unread for the
// caller).
void READPFLINE(SectionReader& in, model::ProfileLine& profile, ProfileReadState& state,
                int& status);

}  // namespace files
