/*
 * Sends the file layer's messages through one replaceable set of boxes, by default the utility
 * library's information, warning and question boxes, and builds the texts of its common messages.
 * Information and warnings go through util::tell or util::tellOfKind. A question first has
 * util::tellHeldMessages run, then asks the bound box.
 */
#include "files/messages.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "util/message_boxes.h"
#include "util/message_tally.h"
#include "util/number_text.h"

namespace files {

namespace {
MessageBoxes defaultBoxes() {
    return {[](std::string_view t) { util::WINMSG(t); },
            [](std::string_view t) { util::WINWRN(t); },
            [](std::string_view t) {
                // yes starts false, and the lambda returns what WINQUE leaves in it.
                bool yes = false;
                util::WINQUE(t, yes);
                return yes;
            }};
}
}  // namespace

MessageBoxes& messageBoxes() {
    static MessageBoxes boxes = defaultBoxes();
    return boxes;
}

void resetMessageBoxes() {
    // Puts the library's boxes back in place of any recorders installed.
    messageBoxes() = defaultBoxes();
}

void showInformation(std::string_view text) {
    util::tell(text, messageBoxes().information);
}

void showWarning(std::string_view text) {
    util::tell(text, messageBoxes().warning);
}

void showInformationOfKind(std::string_view kind, std::string_view text) {
    util::tellOfKind(kind, text, messageBoxes().information);
}

void showWarningOfKind(std::string_view kind, std::string_view text) {
    util::tellOfKind(kind, text, messageBoxes().warning);
}

bool askYesNo(std::string_view text) {
    // Messages held so far are told before the question; with no question box bound the answer is
    // No.
    util::tellHeldMessages();
    return messageBoxes().question && messageBoxes().question(text);
}

std::string unreadFileMessage(std::string_view name, const base::FileOutcome& outcome) {
    return "CANNOT READ FILE: " + std::string(name) + "\r\n" + outcome.why();
}

void tellNotRead(std::string_view name, const base::FileOutcome& outcome,
                 std::string_view cannotOpen) {
    // A file that could not be opened is shown with the caller's own text in place of the name;
    // every other problem goes through unreadFileMessage.
    if (outcome.problem == base::FileProblem::CannotOpen)
        showInformation(std::string(cannotOpen) + "\r\n" + outcome.why());
    else
        showInformation(unreadFileMessage(name, outcome));
}

void tellLeftOut(int kept, std::string_view what, int leftOut) {
    // Zero or negative counts say nothing.
    if (leftOut <= 0) return;
    const std::string kind(what);
    // For tellLeftOut(500, "STATIONS", 3) the box reads "ONLY THE FIRST 500 STATIONS WERE READ."
    // then "STATIONS LEFT OUT AFTER THEM: 3".
    showInformation("ONLY THE FIRST " + std::to_string(kept) + " " + kind + " WERE READ.\r\n" +
                    kind + " LEFT OUT AFTER THEM: " + std::to_string(leftOut));
}

void tellUnusableRecords(int count, int first) {
    if (count <= 0) return;
    showInformation("RECORDS WITHOUT A USABLE POSITION OR READING WERE LEFT OUT: " +
                    std::to_string(count) + "\r\nTHE FIRST IS AT LINE " + std::to_string(first) +
                    ".");
}

void tellStationsLeftOut(std::string_view name, int count, int first) {
    if (count <= 0) return;
    showInformationOfKind("stations without a place",
                          "STATIONS WITHOUT A USABLE POSITION WERE LEFT OUT OF PROFILE " +
                              std::string(name) + ": " + std::to_string(count) +
                              "\r\nTHE FIRST WAS STATION " + std::to_string(first) + ".");
}

std::string anglesBroughtBackLines(const std::vector<model::AngleBroughtBack>& back) {
    const auto degrees = util::fullNumber;
    std::string text;
    for (const model::AngleBroughtBack& a : back) {
        std::string what(a.name);
        // Only the first character is raised to upper case, so each line starts with a capital.
        what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
        text += "\r\n" + what + " " + degrees(a.was) + " degrees as " + degrees(a.is) + ".";
    }
    return text;
}

void tellAnglesBroughtBack(std::string_view name, const std::vector<model::AngleBroughtBack>& back) {
    if (back.empty()) return;
    showInformationOfKind("angles beyond a turn",
                          "Profile " + std::string(name) +
                              ": angles beyond the range the dialogs take were read as the same "
                              "directions within it:" +
                              anglesBroughtBackLines(back));
}

}  // namespace files
