// `grimvale enemies --out FILE.png` draws every enemy and trap of the game headless, side by side on
// a strip of ground with their names under them. They come from their real templates and run a few
// frames of the real loop, so what shows is what a level shows: the lasers are caught while their
// beams are on, and every warning lamp is lit as when its enemy has the player in sight.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/EngineRuntime.h"
#include "app/GameStart.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextMesh.h"
#include "game/Generator/OptimizationCore.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Enemies/Signal.h"

namespace gv {
namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Room for one enemy on the picture, in world units (cells).
constexpr float kColumnUnits = 2.2f;
// From below the names (under the ground strip) up to the ceiling the hanging traps hang from.
constexpr float kBottomUnits = -1.8f;
constexpr float kCeilingUnits = 4.0f;
constexpr float kTopUnits = 4.6f;
constexpr float kLabelUnits = 0.26f;
// A laser waits half a second before its first beam; a laser pair warns for 0.8 s before its beam joins
// the emitters. The traps run this long before the rest come in, so both are on when the picture is taken.
constexpr float kTrapWarmUpSeconds = 0.95f;
// The enemies settle on the ground for these few frames, too short to walk out of their columns.
constexpr int kSettleFrames = 3;

enum class Mount { Ground, Ceiling };

// One column: the template, where it stands and whether it is a trap that must warm up first.
struct Exhibit {
    const char* templateName;
    const char* label;
    Mount mount;
    bool warmsUp;
};

constexpr Exhibit kExhibits[] = {
    {"Enemies/Runner", "Runner", Mount::Ground, false},
    {"Enemies/Jumper", "Jumper", Mount::Ground, false},
    {"Enemies/Gunship", "Gunship", Mount::Ground, false},
    {"Enemies/Sentry", "Sentry", Mount::Ground, false},
    {"Enemies/MissileLauncher", "MissileLauncher", Mount::Ground, false},
    {"Enemies/Turret", "Turret", Mount::Ceiling, false},
    {"Traps/Laser", "Laser", Mount::Ceiling, true},
    {"Traps/LaserPair", "LaserPair", Mount::Ceiling, true},
    {"Traps/Spikes", "Spikes", Mount::Ground, false},
    {"Traps/Mine", "Mine", Mount::Ground, false},
    {"Traps/Barrel", "Barrel", Mount::Ground, false},
    {"Items/Bomb", "Bomb", Mount::Ground, false},
    {"Items/BombDispenser", "BombDispenser", Mount::Ground, false},
};

class EnemiesPictureCommand : public Command {
public:
    const char* Name() const override { return "enemies"; }
    const char* Description() const override { return "Draw every enemy and trap of the game into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--out", m_out, "The PNG to write")->required();
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(64, 4096));
    }
    int Run() override {
        try {
            PrepareContent();
            return Draw();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "grimvale: %s\n", e.what());
            return kBadArguments;
        }
    }

private:
    int Draw() {
        World world;
        EngineRuntime runtime(world);
        constexpr int kColumns = static_cast<int>(std::size(kExhibits));
        constexpr float kRowUnits = kTopUnits - kBottomUnits;
        const int width = static_cast<int>(std::lround(static_cast<float>(m_height) * kColumnUnits * kColumns / kRowUnits));
        Renderer renderer;
        if (!renderer.AttachOffscreen(width, m_height, world)) return kFailed;
        auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(kRowUnits * 0.5f);
        camera->transform().SetPosition({kColumnUnits * kColumns * 0.5f, (kTopUnits + kBottomUnits) * 0.5f, 0});
        camera->SetBackgroundColor(Color::FromHex(0x2A2F39));
        // Enemies and traps switch themselves off out of the player's reach; here the whole row is in reach.
        auto* activity = camera->gameObject().AddComponent<OptimizationCore>();
        activity->activeDistance = kColumnUnits * kColumns;
        LayGround(world, kColumns);

        // The traps first, so that they are on by the time the others are put down.
        for (int pass = 0; pass < 2; ++pass) {
            const bool traps = pass == 0;
            for (int i = 0; i < kColumns; ++i) {
                const Exhibit& exhibit = kExhibits[i];
                if (exhibit.warmsUp != traps) continue;
                const float x = (static_cast<float>(i) + 0.5f) * kColumnUnits;
                if (exhibit.mount == Mount::Ceiling) LayCeiling(world, x);
                const float y = exhibit.mount == Mount::Ground ? 0.5f : kCeilingUnits - 0.5f;
                GameObject* thing = Instantiate(exhibit.templateName, nullptr, Vec3(x, y, 0));
                if (thing == nullptr) {
                    std::fprintf(stderr, "grimvale: no template %s\n", exhibit.templateName);
                    return kFailed;
                }
                if (std::string(exhibit.templateName) == "Traps/LaserPair") HangPairBeam(x, y);
                AddLabel(world, exhibit.label, {x, -1.3f});
            }
            if (traps) RunFor(world, static_cast<int>(std::ceil(kTrapWarmUpSeconds / kFrameSeconds)));
        }
        RunFor(world, kSettleFrames);
        LightLamps(world);
        world.Frame(kFrameSeconds);
        renderer.RenderFrame();
        if (!renderer.SaveScreenshot(m_out)) return kFailed;
        std::printf("%s: %d enemies and traps, %d draw calls\n", m_out.c_str(), kColumns, renderer.drawCallsLastFrame());
        return 0;
    }

    // A pair's beam as its weapon sends it down from the mount, fired at once.
    static void HangPairBeam(float x, float y) {
        GameObject* beam = Instantiate("Traps/LaserPairBeam", nullptr, Vec3(x, y, 0));
        if (beam == nullptr) return;
        if (auto* weapon = beam->GetComponent<LaserPairWeapon>()) weapon->Fire();
    }

    static void RunFor(World& world, int frames) {
        for (int frame = 0; frame < frames; ++frame) world.Frame(kFrameSeconds);
    }

    static void LightLamps(World& world) {
        std::vector<Signal*> signals;
        world.FindObjectsOfType(signals);
        for (Signal* signal : signals) signal->Activate();
    }

    static void LayGround(World& world, int columns) {
        const float length = kColumnUnits * static_cast<float>(columns);
        GameObject* floor = world.CreateObject("Floor");
        floor->SetLayer(*Layers::NameToIndex("Ground"));
        floor->transform().SetPosition({length * 0.5f, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({length, 1});
        for (int cell = 0; cell < static_cast<int>(length); ++cell) AddTile(world, "tile/ground/horizontal_edge", {cell + 0.5f, -0.5f}, false);
    }

    static void LayCeiling(World& world, float x) {
        for (float cell = x - kColumnUnits * 0.5f; cell < x + kColumnUnits * 0.5f; cell += 1.0f)
            AddTile(world, "tile/ground/horizontal_edge", {cell + 0.5f, kCeilingUnits + 0.5f}, true);
    }

    static void AddTile(World& world, const char* sprite, Vec2 at, bool upsideDown) {
        auto* tile = world.CreateObject("Tile")->AddComponent<SpriteRenderer>();
        tile->SetSprite(sprite);
        tile->SetSize({1, 1});
        tile->SetPivot({0.5f, 0.5f});
        tile->SetFlipY(upsideDown);
        tile->SetSortingLayer("Tiles");
        tile->transform().SetPosition({at.x, at.y, 0});
    }

    static void AddLabel(World& world, const std::string& text, Vec2 at) {
        auto* label = world.CreateObject("Label")->AddComponent<TextMesh>();
        label->SetText(text);
        label->SetCharacterSize(kLabelUnits);
        label->SetColor(Color::FromHex(0xC8CED8));
        label->transform().SetPosition({at.x, at.y, 0});
    }

    std::string m_out;
    int m_height = 300;
};

}  // namespace

std::unique_ptr<Command> MakeEnemiesPictureCommand() { return std::make_unique<EnemiesPictureCommand>(); }

}  // namespace gv
