// `grimvale picture --level N --seed S --out FILE.png` draws a generated level with its real tiles,
// the way the game shows it, as seen from its entrance. It needs no display.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/Command.h"
#include "app/LevelView.h"
#include "app/OptionChecks.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "game/GVData/ProgressBounds.h"

namespace gv {
namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
// Half the view height, in cells: from a close-up of a few cells to far more than any level.
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 4096.0;

class PictureCommand : public Command {
public:
    const char* Name() const override { return "picture"; }
    const char* Description() const override { return "Draw a generated level with its tiles into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--level", m_level, "Generated level number")
            ->check(OptionChecks::WholeNumber(0, GVData::ProgressBounds::kMaxGeneratedLevel));
        command.add_option("--seed", m_seed, "Seed of the level");
        command.add_option("--out", m_out, "The PNG to write")->required();
        command.add_option("--width", m_width, "Picture width in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--zoom", m_orthographicSize, "Half the view height in cells")->check(OptionChecks::Number(kMinZoom, kMaxZoom));
        command.add_flag("--sheet", m_sheet, "Draw every sprite of the art atlas on a grid instead of a level");
    }
    int Run() override {
        if (m_sheet) return DrawSheet();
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
    // Every sprite once, in atlas order, on a grid of cells two units wide.
    int DrawSheet() {
        World world;
        Renderer renderer;
        if (!renderer.AttachOffscreen(m_width, m_height, world)) return kFailed;
        const TextureAtlas& atlas = renderer.atlas();
        constexpr float kCellUnits = 2.0f;
        const int columns = 16;
        const int rows = (static_cast<int>(atlas.regionCount()) + columns - 1) / columns;
        auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        const float aspect = static_cast<float>(m_height) / static_cast<float>(m_width);
        camera->SetOrthographicSize(std::max(static_cast<float>(rows), static_cast<float>(columns) * aspect) * kCellUnits * 0.5f + 0.25f);
        camera->transform().SetPosition({columns * kCellUnits * 0.5f, -static_cast<float>(rows) * kCellUnits * 0.5f, 0});
        camera->SetBackgroundColor(Color::FromHex(0x2A2F39));
        for (size_t i = 0; i < atlas.regionCount(); ++i) {
            auto* sprite = world.CreateObject(atlas.region(static_cast<int>(i)).name)->AddComponent<SpriteRenderer>();
            sprite->SetSprite(atlas.region(static_cast<int>(i)).name);
            sprite->SetPivot({0.5f, 0.5f});
            const float x = (static_cast<float>(i % columns) + 0.5f) * kCellUnits;
            const float y = -(static_cast<float>(i / columns) + 0.5f) * kCellUnits;
            sprite->transform().SetPosition({x, y, 0});
            const Vec2 size = atlas.region(static_cast<int>(i)).sizeUnits;
            const float fit = std::min(1.0f, (kCellUnits * 0.9f) / std::max(size.x, size.y));
            sprite->SetSize(size * fit);
        }
        renderer.RenderFrame();
        return renderer.SaveScreenshot(m_out) ? 0 : kFailed;
    }

    bool m_sheet = false;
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
