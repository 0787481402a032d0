#pragma once
// Where the program keeps the files it writes for itself (settings, the
// registry, debug logs, kept printouts), by the XDG rules: $XDG_CONFIG_HOME,
// $XDG_STATE_HOME and $XDG_DATA_HOME when they hold an absolute path (a
// relative one is ignored), else the folders of those kinds in the user's
// home. The home is $HOME when it is absolute, else the one the password
// database gives the user. Never the current folder, which is the user's:
// without a home there is no such folder (an empty name), and the caller
// keeps nothing.

#include <string>
#include <string_view>
#include <vector>

namespace win {

// The user's home folder, or empty.
std::string userHomeFolder();

// The program's folders of the three kinds, each ending in "/pelk-gm":
// $XDG_CONFIG_HOME/pelk-gm, else ~/.config/pelk-gm;
// $XDG_STATE_HOME/pelk-gm, else ~/.local/state/pelk-gm;
// $XDG_DATA_HOME/pelk-gm, else ~/.local/share/pelk-gm.
std::string userConfigFolder();
std::string userStateFolder();
std::string userDataFolder();

// The site's configuration folders of the program, in the order they are
// to be searched: "pelk-gm" in each entry of $XDG_CONFIG_DIRS that is an
// absolute path (relative and empty entries are ignored), else
// /etc/xdg/pelk-gm alone.
std::vector<std::string> siteConfigFolders();

// A file of the state folder, which is made with its parents when missing;
// empty when there is no such folder.
std::string userStateFile(std::string_view name);

}  // namespace win
