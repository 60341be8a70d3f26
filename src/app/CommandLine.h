#pragma once

namespace grimvale {

// Parses the arguments and runs the game or a command; returns the process exit status
// (0 done, 1 the game failed, 2 bad arguments).
int RunCommandLine(int argc, char** argv);

}  // namespace grimvale
