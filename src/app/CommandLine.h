#pragma once

namespace gv {

// Parses the arguments and plays the game or runs a subcommand; returns the process exit status
// (0 done, 1 the game or the command failed, 2 bad arguments).
int RunCommandLine(int argc, char** argv);

}  // namespace gv
