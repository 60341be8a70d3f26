#include "game/Effects/SceneEffects.h"

#include <vector>

#include "engine/Audio/AudioRandom.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "game/Audio/RangeFloatField.h"
#include "game/Camera/CameraFollow.h"
#include "game/GVData/Context.h"

void SceneEffects::Reflect(gv::Reflector& r) {
    r.Field("bloodParticle", bloodParticle);
    r.Field("noBloodParticle", noBloodParticle);
    r.Field("bloodSource", bloodSource);
    r.Field("pitch", pitch);
    r.Field("deathShakeSeconds", deathShakeSeconds);
}

void SceneEffects::Awake() {
    RegisterSceneInstance();
}

bool SceneEffects::BloodEnabled(const gv::World& world) {
    // The game's start made the context before any level; tools and tests without one show blood.
    Context* context = world.FindObjectOfType<Context>(true);
    return !context || context->Progress().GetSettings().blood;
}

void SceneEffects::PlayAt(gv::Component* part, gv::Vec3 position) {
    if (part) part->transform().SetPosition(position);
}

void SceneEffects::PlayWithChildren(gv::ParticleEmitter& emitter) {
    // A burst is built of several emitters (drops and mist, flash, sparks and smoke): the children
    // play with the one named.
    std::vector<gv::ParticleEmitter*> parts;
    emitter.gameObject().GetComponentsInChildren(parts);
    for (gv::ParticleEmitter* part : parts) part->Play();
}

void SceneEffects::PlayBlood(gv::Vec3 position) {
    if (gv::AudioSource* source = bloodSource.Get()) {
        PlayAt(source, position);
        // The sound's own random stream: a death never shifts the stream the levels are built from.
        source->SetPitch(gv::AudioRandom::Shared().Range(pitch.start, pitch.end));
        source->Play();
    }
    if (gv::ParticleEmitter* blood = bloodParticle.Get(); blood && BloodEnabled(world())) {
        PlayAt(blood, position);
        PlayWithChildren(*blood);
    }
    if (gv::ParticleEmitter* neutral = noBloodParticle.Get()) {
        PlayAt(neutral, position);
        PlayWithChildren(*neutral);
    }
    if (deathShakeSeconds > 0.0f) {
        if (CameraFollow* camera = CameraFollow::SceneInstance()) camera->Shake(deathShakeSeconds);
    }
}
