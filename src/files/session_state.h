#pragma once
// The run-time words of the session that the file layer reads and writes: the
// last database (kept in the settings file) and the session switches that
// the settings file carries. The selected profile and the words the model
// operations use live in the model layer's session record; the shell keeps
// the rest of its session state beside these.

#include <string>

#include "base/fixed_string.h"

namespace files {

struct SessionState {
    // The database last read or written; until then the settings' last one.
    base::FixedString<24> LastFile;
    // Full path of the file the open database was last read from or written
    // to; Save and Reload use it while the database still carries its name.
    std::string DatabasePath;
    // Full path of a file read in part (its read stopped at damage, or passed
    // over what it holds): a plain Save would write the shortened database
    // over what was not read, so it says so and asks for the file to write
    // instead.
    std::string DamagedPath;
    // That file was read to its end, only sections of it this program cannot
    // read were passed over (a newer writer's): those are what Save would lose.
    bool DamagedByPassingOver = false;

    bool SETTINGS_WRITE = false;  // the settings file is written at exit
    // Why the user's settings file, which is there, could not be read at the
    // start (empty when it was read or is not there): it is then not
    // written over, and the exit says why this run's settings are not kept.
    std::string SettingsUnread;
    // The settings as this run read them at its start, as the writer would
    // write them then (empty when the start read none). Another run may
    // write the file meanwhile: the exit writes over what the file holds
    // then only the settings that differ from these.
    std::string SettingsAtStart;

    int Illegal = 0;  // digitising rule for an illegal vertex: 1 skip, 2 shorten
    // The insertion dialog's other choices for a new vertex: 1 no snap, 2
    // snap to the nearest vertex, 3 snap and lock to it; free in X, in Z.
    int SnapChoice = 1;
    bool NewVertexFreeX = false, NewVertexFreeZ = false;
    bool LZOOM = false, LVLabels = false, LREDTOBLUE = false;
    bool LVLocks = false;  // the lock marks shown in the model section
    bool LGRIDJMP = false, LGRIDNMP = false;  // map grid, major / minor
    bool LGRIDJPD = false, LGRIDNPD = false;  // data graph
    bool LGRIDJPM = false, LGRIDNPM = false;  // model section

    // Only travelling through the settings file.
    int DialogX = 0, DialogY = 0;
    bool LEQUIV = false, LAYERED = false, LSMOOTH = false;
    bool LGRIDJD = false, LGRIDND = false, LGRIDJM = false, LGRIDNM = false;
    bool LGRIDJL = false, LGRIDNL = false, LGRIDJC = false, LGRIDNC = false;
    bool LDATALINE = false, LX1000 = false, XYZSurface = false, CSVOutput = false;

    void reset() { *this = SessionState{}; }
};

SessionState& sessionState();

}  // namespace files
