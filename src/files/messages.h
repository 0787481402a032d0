#pragma once
// The message boxes of the file layer: the utility library's modal
// information box (OK), warning box and yes/no question. One function object
// per kind; the library's boxes are bound by default and tests install
// recorders.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/read_file.h"
#include "model/profile_geometry.h"

namespace files {

struct MessageBoxes {
    std::function<void(std::string_view)> information;
    std::function<void(std::string_view)> warning;
    std::function<bool(std::string_view)> question;  // true for Yes
};

// The boxes in use; by default the library's WINMSG and WINWRN.
MessageBoxes& messageBoxes();
void resetMessageBoxes();

// Within a reader's or a command's util::MessageTally these are held and
// told once per kind, with how many times the same was met.
void showInformation(std::string_view text);
void showWarning(std::string_view text);
// The same for messages of one trouble whose texts differ in more than
// their numbers (a section's name, a profile's name): KIND names it.
void showInformationOfKind(std::string_view kind, std::string_view text);
void showWarningOfKind(std::string_view kind, std::string_view text);
// False for No (and when no box can be asked).
bool askYesNo(std::string_view text);

// The warning of a reader whose file holds nothing it could take.
inline constexpr std::string_view kNoDataFound = "NO DATA FOUND";

// A file that was refused or not read whole: "CANNOT READ FILE: " NAME
// and why, in the user's words.
std::string unreadFileMessage(std::string_view name, const base::FileOutcome& outcome);
// Shows why a file was not read: CANNOT_OPEN, the reader's own words, and
// what the system said when it would not open it, otherwise
// unreadFileMessage.
void tellNotRead(std::string_view name, const base::FileOutcome& outcome,
                 std::string_view cannotOpen);

// Tells that a file held more WHAT (stations, labels, ...) than the profile
// takes: the first KEPT were read and LEFT_OUT more were not. Nothing when
// none was left out.
void tellLeftOut(int kept, std::string_view what, int leftOut);

// Tells that COUNT records of a file were no stations, their position,
// distance or reading being no number the program can hold ("*" or NaN where
// a position belongs, an infinity, a number beyond single precision); the
// first stood at line FIRST. Nothing when COUNT is 0.
void tellUnusableRecords(int count, int first);

// Tells that COUNT stations of profile NAME were left out, their position,
// distance or elevation lying beyond the missing bound; the first was
// station FIRST of the file. Nothing when COUNT is 0.
void tellStationsLeftOut(std::string_view name, int count, int first);

// Tells that profile NAME held the angles BACK beyond the range the dialogs
// take and that they were read as the same directions within it. Nothing
// when BACK is empty.
void tellAnglesBroughtBack(std::string_view name, const std::vector<model::AngleBroughtBack>& back);
// The lines of that message: one per angle ("Body 2 remanence declination
// 200 degrees as -160."), each after a line break; empty for none.
std::string anglesBroughtBackLines(const std::vector<model::AngleBroughtBack>& back);

}  // namespace files
