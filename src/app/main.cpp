// The grimvale executable: plays the game, or runs one of its tool commands.
#include "app/CommandLine.h"

int main(int argc, char** argv) { return gv::RunCommandLine(argc, argv); }
