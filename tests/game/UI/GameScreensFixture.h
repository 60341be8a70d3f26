#pragma once
// The game's shipped scenes and dialogs in a real world with its physics, tweens and interface,
// driven as a player drives them: taps land where the screen shows their labels, through the
// interface and the frame loop.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_keycode.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/InterfaceReport.h"
#include "engine/UI/UISystem.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Services/ServicesFixture.h"
#include "game/UI/Dialogs/DialogSystem.h"

class GameScreensFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Mail::ResetAfterShutdown();
        LocalizationManager::ResetAfterShutdown();
        Tarn::Audio::AudioManager::ResetAfterShutdown();
        gv::Time::Reset();
        m_input = gv::VirtualInput();
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        m_physics = std::make_unique<gv::PhysicsWorld>(*m_world);
        m_tweens = std::make_unique<gv::TweenEngine>(*m_world);
        m_ui = std::make_unique<gv::UISystem>(*m_world, &m_input);
    }
    void TearDown() override {
        m_ui.reset();
        m_tweens.reset();
        m_physics.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }

    void Load(const char* scene) {
        ASSERT_TRUE(m_world->scenes().LoadSceneNow(scene));
        Frames(3);
    }
    // One frame with these touches, and these keys pressed and let go within it.
    void Frame(std::vector<gv::PointerEvent> pointers = {}, std::vector<SDL_Keycode> keys = {}) {
        m_input.BeginFrame();
        for (const gv::PointerEvent& p : pointers) m_input.AddPointerEvent(p);
        for (SDL_Keycode key : keys) m_input.OnKey(key, true);
        m_input.Resolve();
        m_world->Frame(1.0f / 60.0f);
        for (SDL_Keycode key : keys) m_input.OnKey(key, false);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Taps what shows `label`, then lets the dialogs finish their animations for `settle` frames.
    void Tap(const std::string& label, int settle = 20) {
        std::optional<gv::InterfaceReport::TapTarget> target = gv::InterfaceReport::FindTapTarget(*m_ui, label);
        ASSERT_TRUE(target) << "nothing to tap shows " << label << "\n" << gv::InterfaceReport::Describe(*m_ui).dump();
        Frame({{.phase = gv::PointerPhase::Down, .positionPixels = target->centerReferencePixels},
               {.phase = gv::PointerPhase::Up, .positionPixels = target->centerReferencePixels}});
        Frames(settle);
    }
    bool Shows(const std::string& label) const { return gv::InterfaceReport::FindTapTarget(*m_ui, label).has_value(); }
    template <class T>
    T* Find() const {
        return m_world->FindObjectOfType<T>();
    }
    template <class T>
    T* Dialog() const {
        return DialogSystem::Instance()->GetDialog<T>();
    }

    // The game's own input: the on-screen controls feed it too.
    gv::VirtualInput& m_input = gv::VirtualInput::Shared();
    std::unique_ptr<gv::PhysicsWorld> m_physics;
    std::unique_ptr<gv::TweenEngine> m_tweens;
    std::unique_ptr<gv::UISystem> m_ui;
    std::filesystem::path m_previousAssets;
};
