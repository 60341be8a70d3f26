#pragma once
// Detunes the audio source of its own object once, when created, so repeated sounds of one kind
// (a row of turrets) do not ring in unison. Draws from the audio layer's own random stream, never
// from the one that builds levels.

#include "engine/Core/Component.h"
#include "game/Audio/RangeFloatField.h"
#include "game/Generator/RangeFloat.h"

namespace Tarn::Audio {

class AudioRandomPitch : public gv::Component {
    GV_COMPONENT(AudioRandomPitch)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioRandomPitch";

    RangeFloat pitch{0.9f, 1.1f};

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
};

}  // namespace Tarn::Audio
