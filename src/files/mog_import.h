#pragma once
// One profile from the sibling product's fixed-column ASCII data file: eight
// header lines, then one line per station.

#include <string>
#include <vector>

#include "files/text_lines.h"
#include "model/profile_line.h"

namespace files {

// The most stations read from a file; the user is told how many more it had.
inline constexpr int kMogStationLimit = 200;
inline constexpr int kMogCapacity = 1000;

// MODE 'R' reads the file (a blank name asks for one) into PROFILE; STATUS is
// 0 after a complete read, else -1 with the profile as it was. MODE 'W'
// writes the profile (an existing file only after "yes"); STATUS 0 when it
// was written. Another mode only reports itself.
void ASCIO(model::ProfileLine& profile, char mode, std::string& fileName, int& status);
// The write mode. Station lines carry the six columns that the reader reads,
// elevations as the profile holds them.
void writeMogFile(const model::ProfileLine& profile, std::string& fileName, int& status);

// The same for a file already chosen.
void importMogFile(model::ProfileLine& profile, const ChosenFile& file, int& status);

// Reads a file's text already taken into PROFILE; STATUS as above.
void readMogText(model::ProfileLine& profile, std::string_view text, int& status);

}  // namespace files
