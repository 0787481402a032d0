#pragma once
// Turning one survey line read from a column file into the profile of the
// next free database slot.

#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "model/profile_database.h"
#include "model/profile_line.h"

namespace files {

inline constexpr std::string_view kTooManyProfiles =
    "TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile";

// True when the database has no free slot left.
bool databaseFull(const model::ProfileDatabase& db);
// True (after the warning) when the database has no free slot left. Every
// command that adds a profile asks this first.
bool refuseWhenFull(const model::ProfileDatabase& db);

// The records of one survey line, one entry per station.
struct SurveyLine {
    std::vector<float> east, north, elev, dist, data, sixth;
    int size() const { return static_cast<int>(east.size()); }
    void clear();
    void append(float e, float n, float z, float d, float v, float s);
};

// Fills slot NPROF + 1 from the survey line under the data-type KEY ("Grav",
// "Mag ", "GMag", "VLF ") and the coordinate-unit word UNIT. A data type of
// the key's kind that the slot already holds (with its unit) is kept. False, with
// the database unchanged, when the database is full, the key is unknown or
// the arrays cannot be had. The slot is not counted in.
bool STOREPROFILE(model::ProfileDatabase& db, const SurveyLine& line,
                  const base::FixedString<20>& lineName, std::string_view key,
                  const base::FixedString<4>& unit);

// Stands the surface of P's model on GROUND, one point under each station,
// and each sensor where its measured column put it: P.ELEV holds the height
// over that surface in mode 3 and becomes the elevation; mode 4's elevation
// stays. False, with P as it was, when the surface cannot be had.
bool standOnMeasuredSurface(model::ProfileLine& p, std::span<const float> ground);

}  // namespace files
