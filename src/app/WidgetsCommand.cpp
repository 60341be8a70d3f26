// `grimvale widgets --out FILE.png` draws one screen with every kind of interface element in its
// usual states, the way the game draws them: a check of the interface's look that needs no display.

#include <CLI/CLI.hpp>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AssetsFolder.h"
#include "app/Command.h"
#include "app/WidgetSheet.h"
#include "engine/Core/World.h"
#include "engine/Core/Resources.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "engine/Render/Renderer.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/UISystem.h"
#include "game/Localization/LocalizationManager.h"

namespace gv {
namespace {

constexpr int kFailed = 1;
// Frames run before the picture: the layout settles and the pressed button shows its tint.
constexpr int kSettleFrames = 3;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class WidgetsCommand : public Command {
public:
    const char* Name() const override { return "widgets"; }
    const char* Description() const override { return "Draw a screen of every interface element into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--out", m_out, "The PNG to write")->required();
        command.add_option("--width", m_width, "Picture width in pixels")->check(CLI::Range(320, 8192));
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(180, 8192));
    }
    int Run() override {
        // The game's content and texts, in English, with no trace left in the player's data folder.
        Resources::SetRoot(AssetsFolder());
        std::string data = (std::filesystem::temp_directory_path() / "grimvale-widgets-XXXXXX").string();
        if (!mkdtemp(data.data())) return kFailed;
        DataFolder::SetOverride(data);
        Settings::ResetShared();
        Settings::Shared().SetString(LocalizationManager::kSettingKey, "English");
        const int status = Draw();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        return status;
    }

private:
    int Draw() {
        Renderer renderer;
        World world;
        if (!renderer.AttachOffscreen(m_width, m_height, world)) return kFailed;
        TweenEngine tweens(world);
        VirtualInput input;
        UISystem ui(world, &input);
        WidgetSheet sheet(world);
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            input.BeginFrame();
            sheet.FeedInput(input, frame);
            input.Resolve();
            world.Frame(kFrameSeconds);
        }
        renderer.RenderFrame();
        if (!renderer.SaveScreenshot(m_out)) return kFailed;
        std::printf("%s: %d interface draw calls, %d items\n", m_out.c_str(), renderer.overlayDrawCallsLastFrame(),
                    ui.itemsLastFrame());
        return 0;
    }

    std::string m_out;
    int m_width = 1600;
    int m_height = 900;
};

}  // namespace

std::unique_ptr<Command> MakeWidgetsCommand() { return std::make_unique<WidgetsCommand>(); }

}  // namespace gv
