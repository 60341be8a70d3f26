// `grimvale validate [--assets DIR]` checks the game's content and exits 1 when anything is wrong,
// printing one line per problem, each naming the file. Checked so far: every map of the Sprint and
// Core level sets (format, one entrance and one exit, links that name their tiles).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Command.h"
#include "app/GeneratedLevelBuild.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "game/MapEditor/LevelSets.h"

namespace gv {
namespace {

class ValidateCommand : public Command {
public:
    const char* Name() const override { return "validate"; }
    const char* Description() const override { return "Check the game's content: level sets and their maps"; }
    void Configure(CLI::App& command) override {
        command.add_option("--assets", m_assets, "The assets folder to check (default: the game's)");
    }
    int Run() override {
        Log::SetQuiet(true);
        const std::filesystem::path assets = m_assets.empty() ? GeneratedLevelBuild::AssetsFolder() : std::filesystem::path(m_assets);
        size_t problems = 0;
        size_t checked = 0;
        problems += CheckLevelSets(assets, checked);
        if (problems > 0) {
            std::fprintf(stderr, "grimvale validate: %zu problems in %s\n", problems, assets.string().c_str());
            return 1;
        }
        std::printf("grimvale validate: %zu maps checked, no problems\n", checked);
        return 0;
    }

private:
    static size_t CheckLevelSets(const std::filesystem::path& assets, size_t& checked) {
        LevelSets sets;
        try {
            sets = LevelSets::Load(assets);
        } catch (const LoadError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        size_t problems = 0;
        for (const LevelSets::Set& set : sets.sets) {
            if (set.maps.empty()) {
                std::fprintf(stderr, "%s: the %s set has no maps\n", (assets / "maps" / set.folder).string().c_str(),
                             set.name.c_str());
                ++problems;
            }
            for (const std::filesystem::path& map : set.maps) {
                ++checked;
                for (const std::string& problem : sets.CheckMap(map)) {
                    std::fprintf(stderr, "%s: %s\n", map.string().c_str(), problem.c_str());
                    ++problems;
                }
            }
        }
        return problems;
    }

    std::string m_assets;
};

}  // namespace

std::unique_ptr<Command> MakeValidateCommand() { return std::make_unique<ValidateCommand>(); }

}  // namespace gv
