#pragma once
// The scene's shared bursts: the character's death plays here, where it outlives the character that
// is removed as it dies. Blood shows only while the saved setting blood is on; the neutral burst
// (a puff and sparks) and the splash sound play in every case. A death also gives the view a short
// shake, so it reads as a blow rather than a vanishing. One per level scene.

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/Generator/RangeFloat.h"
#include "game/Singletons/SceneSingleton.h"

class SceneEffects : public SceneSingleton<SceneEffects> {
    GV_COMPONENT(SceneEffects)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // The death burst at `position` (world units).
    void PlayBlood(gv::Vec3 position);

    gv::Ref<gv::ParticleEmitter> bloodParticle;
    gv::Ref<gv::ParticleEmitter> noBloodParticle;
    gv::Ref<gv::AudioSource> bloodSource;
    RangeFloat pitch{1.0f, 1.0f};
    // How long the view shakes at a death (0: not at all).
    float deathShakeSeconds = 0.0f;

private:
    static bool BloodEnabled(const gv::World& world);
    static void PlayAt(gv::Component* part, gv::Vec3 position);
    static void PlayWithChildren(gv::ParticleEmitter& emitter);
};
