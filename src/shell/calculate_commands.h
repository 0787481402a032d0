#pragma once
// The commands of the Calculate menu and the model check: the forward
// calculation, one or several inversion steps (the latter in the progress
// dialog with its Cancel), removing the regional field, and the switches of
// automatic recalculation and pivot rotation.

#include <string_view>

#include "shell/command_table.h"

namespace shell {

void addCalculateCommands(CommandTable& table);

// The model check of a model just carried into the working profile (pasted,
// read from a file): the bad-model flag follows it, and a model that fails
// says so with the check's first finding, since nothing can be calculated
// for it. HOW names the carrying ("pasted", "read").
void judgeModelCarriedIn(std::string_view how);

}  // namespace shell
