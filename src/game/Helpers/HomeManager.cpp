/*
 * Puts the home scene in its opening state from two reflected values: Awake only touches the
 * dialog system, while Start works through the audio and camera singletons, passing over either
 * one that is absent.
 */
#include "game/Helpers/HomeManager.h"

#include "engine/Core/Reflector.h"
#include "game/Audio/AudioManager.h"
#include "game/Camera/CameraFollow.h"
#include "game/GVData/Context.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/Toast.h"

void HomeManager::Reflect(gv::Reflector& r) {
    r.Field("spawnPoint", spawnPoint);
    r.Field("m_greetingTextKey", m_greetingTextKey);
}

void HomeManager::Awake() { DialogSystem::Instance(); }

void HomeManager::Start() {
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->ApplySettings(Context::Data().GetSettings());
    if (CameraFollow* camera = CameraFollow::SceneInstance()) camera->SetPosition(spawnPoint);
    Toast::ShowLocalized(m_greetingTextKey);
}
