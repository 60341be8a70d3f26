#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "app/Command.h"
#include "app/PlayCommand.h"
#include "engine/Audio/AudioDevice.h"
#include "game/Art/ArtAtlas.h"

namespace gv {
namespace {

std::vector<CommandFactory>& Subcommands() {
    static std::vector<CommandFactory> factories;
    return factories;
}

[[maybe_unused]] bool ListSubcommand(CommandFactory factory) {
    Subcommands().push_back(factory);
    return true;
}

}  // namespace
}  // namespace gv

// Declares the factory defined in the command's own file and puts it on the list (help shows them
// in the order of the lines below).
#define GV_SUBCOMMAND(Factory)                                                  \
    namespace gv {                                                              \
    std::unique_ptr<Command> Factory();                                         \
    namespace {                                                                 \
    [[maybe_unused]] const bool Factory##Listed = ListSubcommand(&Factory);     \
    }                                                                           \
    }

// ---- the subcommands of grimvale, one line each -------------------------------------------------
// A command lives in src/app/<Name>Command.cpp, subclasses Command and defines its factory, e.g.
//     std::unique_ptr<Command> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }
// and is listed here with one line:
//     GV_SUBCOMMAND(MakeGenerateCommand)
GV_SUBCOMMAND(MakeGenerateCommand)
GV_SUBCOMMAND(MakeRenderCommand)
GV_SUBCOMMAND(MakeValidateCommand)
GV_SUBCOMMAND(MakePictureCommand)
GV_SUBCOMMAND(MakeCharacterPictureCommand)
GV_SUBCOMMAND(MakeEnemiesPictureCommand)
GV_SUBCOMMAND(MakeWidgetsCommand)
GV_SUBCOMMAND(MakeBotCommand)

namespace gv {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Grimvale: a side-scrolling action platformer. Without a command it plays the game."};
    app.require_subcommand(0, 1);

    // Playing is what the executable does without a command, so its options sit at the top level.
    PlayCommand play;
    play.Configure(app);

    std::vector<std::unique_ptr<Command>> commands;
    std::vector<CLI::App*> subcommands;
    for (CommandFactory factory : Subcommands()) {
        commands.push_back(factory());
        CLI::App* sub = app.add_subcommand(commands.back()->Name(), commands.back()->Description());
        commands.back()->Configure(*sub);
        subcommands.push_back(sub);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    // The game and every command draw with the game's own art.
    ArtAtlas::Install();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        // The commands draw pictures and dump content; none plays a sound, so none opens the sound
        // output (on a machine without one, its probing fills standard error).
        AudioDevice::UseOutput(AudioDevice::Output::Silent);
        return commands[i]->Run();
    }
    return play.Run();
}

}  // namespace gv
