// `grimvale generate --level N --seed S [--out FILE]`: builds generated level N from seed S and writes
// the level dump (settings, layout and the built map) as one JSON document.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Command.h"
#include "app/GeneratedLevelBuild.h"
#include "app/OptionChecks.h"
#include "engine/Core/LoadError.h"
#include "game/GVData/ProgressBounds.h"
#include "game/Generator/LevelDump.h"

namespace gv {
namespace {

// The dump is held complete in memory before any output is opened, so content that fails to load
// leaves an existing file at the --out path as it was.
class GenerateCommand : public Command {
public:
    const char* Name() const override { return "generate"; }
    const char* Description() const override { return "Write the dump of a generated level as JSON"; }
    void Configure(CLI::App& command) override {
        command.add_option("--level", m_level, "The level number")
            ->required()
            ->check(OptionChecks::WholeNumber(0, GVData::ProgressBounds::kMaxGeneratedLevel));
        command.add_option("--seed", m_seed, "The seed of the shared random stream")
            ->required()
            ->check(OptionChecks::WholeNumber(INT32_MIN, INT32_MAX));
        command.add_option("--out", m_out, "The file to write (standard output when not given)");
    }
    int Run() override {
        try {
            // The same level and seed go to the build and, on the next line, into the dump; the
            // two calls have to agree for the dump to describe what was built.
            GeneratedLevelBuild build(m_level, m_seed);
            const std::string text = LevelDump::Build(m_level, m_seed, build.generator()).dump() + "\n";
            if (m_out.empty()) {
                std::cout << text << std::flush;
                // The flush above pushes the buffered text out first, so a failed write shows in
                // the stream state and becomes status 1.
                return std::cout ? 0 : 1;
            }
            std::ofstream out(m_out, std::ios::binary);
            out << text;
            // Closing before the test forces the last buffered bytes out. A failed open, write or
            // close each leaves the stream in a failed state, so the one check below covers all
            // three.
            out.close();
            if (!out) {
                std::fprintf(stderr, "grimvale generate: cannot write %s\n", m_out.c_str());
                return 1;
            }
            return 0;
        } catch (const LoadError& error) {
            std::fprintf(stderr, "grimvale generate: %s\n", error.what());
            return 1;
        }
    }

private:
    int m_level = 0;
    int32_t m_seed = 0;
    std::string m_out;
};

}  // namespace

std::unique_ptr<Command> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace gv
