#pragma once
// The byte layouts of the profile head (332 bytes) and the database head
// (48 bytes) as the database file stores them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/little_endian.h"
#include "model/profile_header.h"

namespace model {

inline constexpr std::size_t kProfileHeaderSize = 332;
inline constexpr std::size_t kDatabaseHeaderSize = 48;

// The head carries, at byte 124, whether the synthetics that follow are
// valid: the writer says so from their record, and the reader takes it
// into `syntheticsValid` (which a missing word leaves as it was), for the
// caller to record the synthetics once the profile is read whole.
void writeProfileHeader(base::ByteWriter& out, const ProfileHeader& head, bool syntheticsValid);
// Reads the fields whose bytes are present (at most 332 are used); the others
// keep their values. Answers whether the whole head was present.
bool readProfileHeader(std::span<const std::uint8_t> bytes, ProfileHeader& head,
                       bool& syntheticsValid);

// The byte offset in the head of its first real the program cannot hold
// (NaN or an infinity), if any.
std::optional<std::size_t> firstUnheldReal(const ProfileHeader& head);

// Before a profile head is read: units "KM", field 50000 nT, inclination 65,
// declination 0, sensor elevation mode 1 and sensor height 0.
void presetProfileHeaderForReading(ProfileHeader& head);

void writeDatabaseHeader(base::ByteWriter& out, const DatabaseHeader& head);
bool readDatabaseHeader(std::span<const std::uint8_t> bytes, DatabaseHeader& head);

}  // namespace model
