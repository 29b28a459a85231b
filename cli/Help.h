#pragma once

#include <ostream>
#include <string_view>

namespace FeltCli {

void PrintUsage(std::ostream& out);
// False when there is no such command.
bool PrintCommandHelp(std::string_view command, std::ostream& out);
// The commands of `play`, one per line.
void PrintPlayCommands(std::ostream& out);
bool IsCommand(std::string_view command);

} // namespace FeltCli
