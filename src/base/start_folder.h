#pragma once
// The folder the program was started in. A folder the user names once for
// the whole run in the environment (the temporary folder, the print folder,
// the toolkit's folder) means the folder of that name where the program was
// started, though the settings and the file selectors make other folders
// current later on.

#include <string>
#include <string_view>

namespace base {

// Notes the folder current now as the one started in; called at start-up,
// before the settings or a file selector make another folder current.
void noteStartFolder();

// NAME as a path from the folder started in: an absolute name (or one with a
// drive letter) as it stands, a relative one joined to that folder (to the
// current folder when none was noted); an empty name stays empty.
std::string fromStartFolder(std::string_view name);

}  // namespace base
