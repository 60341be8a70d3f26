#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace grimvale {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Grimvale: a side-scrolling action platformer"};
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    std::fprintf(stderr, "grimvale: the game loop is not assembled yet\n");
    return 1;
}

}  // namespace grimvale
