#pragma once
// The small modal questions of the shell (a number, a text, a confirmation,
// whether to save changes) and the profile list in the main window. Each
// dialog is loaded on first use, stays loaded, and remembers where the user
// left it for the rest of the run.

#include <optional>
#include <span>
#include <string_view>

#include "base/fixed_string.h"
#include "model/polygon_model.h"
#include "model/profile_database.h"
#include "model/value_ranges.h"

namespace shell {

// Status: 0 accepted, -1 cancelled (the close box counts as Cancel). With a
// range, a number outside it is refused aloud, as one that does not read
// is, and the dialog comes back with the typing; VALUE keeps what it held.
void NUMINDLG(std::string_view prompt, float& value, int& status,
              std::optional<model::ValueRange> range = {});
// The noise in per cent that scatters the synthetics made data or written
// to a file: a spread of at most ten times the synthetic, so that every
// value it gives stays a number the profile and the file can hold.
inline constexpr model::ValueRange kNoisePercentRange{0.0f, 1000.0f};
void askNoisePercent(float& percent, int& status);
void INUMINDLG(std::string_view prompt, int& value, int& status);
// The text comes back blank-padded to its length; unchanged on Cancel.
void STRINGINDLG(std::string_view prompt, std::span<char> text, int& status);
// STRINGINDLG for the name of a profile: a name the database would not keep
// as shown is refused, with the reason, and the dialog stays to correct it.
void PROFILENAMEDLG(std::string_view prompt, base::FixedString<20>& name, int& status);
void PROCEEDDLG(std::string_view message, int& status);
// Yes: answer true, status 0; No: answer false, status 0; Cancel: status -1.
void SAVEFILEDLG2D(std::string_view name, bool& answer, int& status);

// The colour-fill settings (grid size, range, reversed sequence); Autoscale
// Colors offers the range of the model's properties. Nothing is stored
// unless OK closes the dialog.
void COLORFILLDLG(const model::PolygonModel& model, int& status);

// The name of a new profile line: refused while the database would not keep
// it as shown, or equal to the name of a profile of the database, and asked
// again.
void CLNAMEINDLG(std::span<char> name, const model::ProfileDatabase& db, int& status);

// Shows the profile list (entry 1 "no profile selected", then the list
// names, the current profile selected) when the database has profiles and
// hides it otherwise. listDialog is 186 while shown, 0 while hidden.
void SHOWLISTS(const model::ProfileDatabase& db, int& listDialog);

// Forgets the remembered dialog positions, and what the edit dialogs
// remember for the run.
void resetSmallDialogs();

}  // namespace shell
