#pragma once
// The commands that empty, load and store the whole database and manage its
// profiles: Clear Data, Open, Save, Save As of both windows, Delete, Rename
// and Select Profile, Transfer Synthetic to Data.
// `window` is the window the command came from (0 = main window).

#include "base/fixed_string.h"
#include "shell/command_table.h"

namespace shell {

// Puts the handlers below into the command table, Exit of both windows among them.
void addDatabaseCommands(CommandTable& table);

void clearDataCommand(int window);
void openCommand(int window);
void saveCommand(int window);
void saveAsCommand(int window);
void deleteProfileCommand(int window);
void renameProfileCommand(int window);
void selectProfileCommand(int window);
void transferSyntheticCommand(int window);

// Whether the working profile differs from its slot, and the database from
// what it was last read or saved with (files/unsaved_changes.h): the one
// answer to "are there changes to save".
bool workingProfileChanged();
bool databaseChanged();

// Shared with the exit: offers the working profile's changes to its slot;
// false when the user cancelled.
bool offerProfileSave();
// Offers to save a database with changes ("Save Changes To"); false when
// the user cancelled or the save failed, so nothing may be discarded.
bool offerDatabaseSave();

// Gives profile `target` the name in its slot: in the list, the prompts
// and, when it is the open profile, its window at once.
void renameProfile(int target, const base::FixedString<20>& name);

// Makes slot `target` the open profile, as Select Profile, a click on its
// line and the profile list choose it: the open profile's changes are
// offered first (false when the user cancelled). The open profile chosen
// again is only shown, with its changes and any click mode as they stand.
bool chooseProfile(int target);

// Makes slot `index` the working profile and shows it in the profile window
// with the graphs the database keeps for it: a view the user zoomed and
// saved is found again, and a profile only shown has nothing to save,
// however it was chosen.
void showWorkingProfile(int index);

}  // namespace shell
