#pragma once
// A subcommand of the grimvale executable (generate, render, validate...). Each lives in its own file
// under src/app/ with a factory function, and is put on the list in CommandLine.cpp with one line.

#include <memory>

namespace CLI {
class App;
}

namespace gv {

class Command {
public:
    virtual ~Command() = default;
    virtual const char* Name() const = 0;
    // One line for the help text.
    virtual const char* Description() const = 0;
    // Declares the command's options on its own CLI11 subcommand.
    virtual void Configure(CLI::App& command) = 0;
    // Runs after the arguments parsed; answers the exit status (0 done, 1 failed, 2 bad arguments).
    virtual int Run() = 0;
};

using CommandFactory = std::unique_ptr<Command> (*)();

}  // namespace gv
