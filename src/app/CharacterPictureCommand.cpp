// `grimvale character --out FILE.png [--poses | --trails]` draws the character rig headless: by
// default the ten looks side by side, each standing in its idle pose; with --poses the punk look
// caught in the middle of its animations, a crate in its hand where it carries one; with --trails the
// ten looks running, each with its trail streaming behind it.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/GameStart.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextMesh.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Art/CharacterArt.h"
#include "game/Player/CharacterLook.h"

namespace gv {
namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
// Room for one character on the picture, in world units.
constexpr float kColumnUnits = 1.9f;
constexpr float kLabelUnits = 0.26f;
// How long the characters run towards their places to lay their trails down.
constexpr int kTrailFrames = 24;
constexpr float kRunUnitsPerSecond = 6.0f;

// An animation caught at a moment that shows what it is.
struct Pose {
    const char* animation;
    float atSeconds;
    bool carrying;
};

constexpr Pose kPoses[] = {
    {"Edle", 0.4f, false},     {"StopRun", 0.06f, false},  {"Run", 0.06f, false},     {"Run", 0.19f, false},
    {"Jump", 0.12f, false},    {"Fall", 0.1f, false},      {"Slide", 0.05f, false},   {"WallJump", 0.14f, false},
    {"SecondJump", 0.13f, false}, {"SecondJump", 0.24f, false}, {"Run_Item", 0.06f, true}, {"Jump_Item", 0.2f, true},
};

class CharacterPictureCommand : public Command {
public:
    const char* Name() const override { return "character"; }
    const char* Description() const override { return "Draw the character's ten looks, or its poses, into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--out", m_out, "The PNG to write")->required();
        CLI::Option* poses = command.add_flag("--poses", m_poses, "Show the animations of one look instead of the ten looks");
        command.add_flag("--trails", m_trails, "Show the ten looks running with their trails")->excludes(poses);
        command.add_option("--look", m_look, "The look shown with --poses");
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(64, 4096));
    }
    int Run() override {
        try {
            PrepareContent();
            m_rig = SkeletonLoader::LoadFile(Resources::PathOf(CharacterLook::kRigPath).string());
            return Draw();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "grimvale: %s\n", e.what());
            return kBadArguments;
        }
    }

private:
    int Draw() {
        World world;
        const int columns = m_poses ? static_cast<int>(std::size(kPoses)) : static_cast<int>(CharacterArt::kLooks.size());
        // Each column is as wide as the rows are tall, less a little.
        constexpr float kRowUnits = 2.4f;
        const int width = static_cast<int>(std::lround(static_cast<float>(m_height) * kColumnUnits * static_cast<float>(columns) / kRowUnits));
        Renderer renderer;
        if (!renderer.AttachOffscreen(width, m_height, world)) return kFailed;
        auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(kRowUnits * 0.5f);
        camera->transform().SetPosition({kColumnUnits * static_cast<float>(columns) * 0.5f, 0.68f, 0});
        camera->SetBackgroundColor(Color::FromHex(0x2A2F39));

        std::vector<SkeletonAnimation*> characters;
        std::vector<SkeletonAnimation*> carriers;
        for (int i = 0; i < columns; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * kColumnUnits;
            const std::string look = m_poses ? m_look : std::string(CharacterArt::kLooks[static_cast<size_t>(i)]);
            const Pose pose = m_poses ? kPoses[i] : Pose{m_trails ? "Run" : "Edle", m_trails ? 0.06f : 0.4f, false};
            auto* character = world.CreateObject(look)->AddComponent<SkeletonAnimation>();
            character->transform().SetPosition({x, 0.0f, 0});
            character->SetSortingLayer("Characters");  // as on the player, in front of the level
            character->SetData(m_rig);
            character->ChangeSkin(CharacterLook::Assemble(*m_rig, look));
            if (!character->state().SetAnimation(0, pose.animation, false)) {
                std::fprintf(stderr, "grimvale: the rig has no animation %s\n", pose.animation);
                return kFailed;
            }
            character->state().Update(pose.atSeconds);
            character->timeScale = 0.0f;  // held at that moment
            characters.push_back(character);
            if (pose.carrying) carriers.push_back(character);
            AddLabel(world, m_poses ? pose.animation : look, {x, -0.32f});
        }
        if (m_trails) RunIn(world, characters);
        world.Frame(1.0f / 60.0f);
        // The carried item goes where the game's hands put it: on the hand bone.
        for (SkeletonAnimation* character : carriers) {
            auto* crate = world.CreateObject("Crate")->AddComponent<SpriteRenderer>();
            crate->SetSprite("tile/crate");
            crate->SetSize({0.4f, 0.4f});
            crate->SetSortingLayer("Effects");
            const Vec2 hand = character->skeleton().FindBone(CharacterLook::kHandBone)->WorldPosition();
            crate->transform().SetPosition({hand.x, hand.y, 0});
        }
        renderer.RenderFrame();
        if (!renderer.SaveScreenshot(m_out)) return kFailed;
        std::printf("%s: %d characters, %d draw calls\n", m_out.c_str(), columns, renderer.drawCallsLastFrame());
        return 0;
    }

    // Puts each look's trail on it and runs every character in from the left up to its place.
    static void RunIn(World& world, const std::vector<SkeletonAnimation*>& characters) {
        constexpr float kFrameSeconds = 1.0f / 60.0f;
        constexpr float kRunUnits = kRunUnitsPerSecond * kFrameSeconds * static_cast<float>(kTrailFrames);
        std::vector<std::pair<Transform*, float>> runners;
        for (SkeletonAnimation* character : characters) {
            Instantiate("Trails/Trail_" + character->gameObject().name(), &character->transform());
            runners.emplace_back(&character->transform(), character->transform().position().x);
        }
        for (int frame = 0; frame <= kTrailFrames; ++frame) {
            const float behind = kRunUnits * (1.0f - static_cast<float>(frame) / static_cast<float>(kTrailFrames));
            for (auto& [runner, x] : runners) runner->SetPosition({x - behind, 0.0f, 0});
            world.Frame(kFrameSeconds);
        }
    }

    static void AddLabel(World& world, const std::string& text, Vec2 at) {
        auto* label = world.CreateObject("Label")->AddComponent<TextMesh>();
        label->SetText(text);
        label->SetCharacterSize(kLabelUnits);
        label->SetColor(Color::FromHex(0xC8CED8));
        label->transform().SetPosition({at.x, at.y, 0});
    }

    std::shared_ptr<const SkeletonData> m_rig;
    std::string m_out;
    std::string m_look = "punk";
    bool m_poses = false;
    bool m_trails = false;
    int m_height = 300;
};

}  // namespace

std::unique_ptr<Command> MakeCharacterPictureCommand() { return std::make_unique<CharacterPictureCommand>(); }

}  // namespace gv
