#pragma once
// The settings file: read once at start-up into the view settings and the
// session switches, written again at exit. It lives in the user's
// configuration folder ($XDG_CONFIG_HOME/pelk-gm, else ~/.config/pelk-gm;
// platform/kernel/user_folders.h), never beside the program; a user without
// a home has none, and the settings are then not kept. Its contents are the settings' own
// fixed-width lines, CR LF ended; LF-only files read as well.

#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "files/settings_keys.h"

namespace files {

struct SettingsFileNames {
    std::string folder;  // the configuration folder of the program (empty: none, nor the two below)
    std::string ini;     // the settings file
    std::string inw;     // the file read instead when it exists alone; never written
    // The site-wide files, the first of them there read when the user has
    // neither.
    std::vector<std::string> sites;
};

// The names for the current environment (XDG_CONFIG_HOME, HOME, XDG_CONFIG_DIRS).
SettingsFileNames settingsFileNames();

// Reads the settings; every key found overwrites its field and a "LastDir="
// line changes the current folder. A value that does not read as its type
// leaves its field as it was; the lines after it are read all the same. A
// line whose first word begins with ";" is the user's note: nothing in it is read.
void readSettings(std::string_view text, const SettingFields& fields);

// The whole file for the fields as they stand, with `folder` as the
// remembered folder (no folder line when it is blank). Every value is
// written so that it reads back: a number too wide for its field widens it.
std::string settingsText(const SettingFields& fields, std::string_view folder);

// Start-up: reads the settings file into viewSettings() and sessionState(),
// sets SETTINGS_WRITE, remembers what was read, and hands back the last database name (blanked as
// soon as a file is found, untouched when there is none). A file of the
// user's that is there but cannot be read (too large, not a plain file, not
// allowed) is read by no other and never written over: SETTINGS_WRITE is
// false and SettingsUnread says why.
void INIIN(base::FixedString<24>& lastFile);

// Exit: writes the settings file when SETTINGS_WRITE is set: the file as it
// stands then, with every setting this run changed since INIIN taken from
// this run, so that another run's settings written meanwhile stay; a line
// the program does not read (a later version's key, the user's note) stays
// in the section it stands in. The new
// file replaces the old one only when it was written whole. Why a write that was
// due failed, or why the settings file was not read and so is kept, in the
// user's words; empty otherwise.
std::string LASTDIR(const base::FixedString<24>& lastFile);

}  // namespace files
