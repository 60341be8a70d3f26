// `grimvale picture --level N --seed S --out FILE.png` draws a generated level with its real tiles,
// the way the game shows it, as seen from its entrance. It needs no display.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "app/Command.h"
#include "app/LevelView.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"

namespace gv {
namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;

class PictureCommand : public Command {
public:
    const char* Name() const override { return "picture"; }
    const char* Description() const override { return "Draw a generated level with its tiles into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--level", m_level, "Generated level number")->check(CLI::NonNegativeNumber);
        command.add_option("--seed", m_seed, "Seed of the level");
        command.add_option("--out", m_out, "The PNG to write")->required();
        command.add_option("--width", m_width, "Picture width in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--zoom", m_orthographicSize, "Half the view height in cells")->check(CLI::PositiveNumber);
    }
    int Run() override {
        try {
            LevelView view(m_level, m_seed);
            view.camera().SetOrthographicSize(m_orthographicSize);
            Renderer renderer;
            if (!renderer.AttachOffscreen(m_width, m_height, view.world())) return kFailed;
            view.world().Frame(1.0f / 60.0f);
            if (!renderer.SaveScreenshot(m_out)) return kFailed;
            std::printf("%s: level %d, %d draw calls\n", m_out.c_str(), m_level, renderer.drawCallsLastFrame());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "grimvale: %s\n", e.what());
            return kBadArguments;
        }
    }

private:
    int m_level = 5;
    int32_t m_seed = 1;
    int m_width = 1280;
    int m_height = 720;
    float m_orthographicSize = LevelView::kOrthographicSize;
    std::string m_out;
};

}  // namespace

std::unique_ptr<Command> MakePictureCommand() { return std::make_unique<PictureCommand>(); }

}  // namespace gv
