#pragma once
// The commands of the Calculate menu and the model check: the forward
// calculation, one or several inversion steps (the latter in the progress
// dialog with its Cancel), removing the regional field, and the switches of
// automatic recalculation and pivot rotation.

#include <string>
#include <string_view>

#include "shell/command_table.h"

namespace shell {

void addCalculateCommands(CommandTable& table);

// The model check after a command changed the working profile's model or
// the ground under it (a model pasted or read from a file, stations deleted
// or edited): the bad-model flag follows it, and a model the command left
// failing says so at once, once, with the check's first finding, since
// nothing can be calculated for it. HOW names the change after "The model"
// ("pasted", "read", "over the stations left").
void judgeModelAfter(std::string_view how);
// The same judgment with the words that tell a failure answered (empty when
// the model passes), for a command that tells them in its own one message.
std::string judgedModelFailure(std::string_view how);

}  // namespace shell
