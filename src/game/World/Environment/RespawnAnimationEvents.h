#pragma once
// The respawn screen's countdown digits, called by its animation at its key frames. The first digit
// takes the colour of the set last chosen (Sprint cyan, Core red). The digits go to an interface
// text, or to a text standing in the world in front of the camera (either may be none).

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Render/TextMesh.h"
#include "engine/UI/Text.h"

class RespawnAnimationEvents : public gv::Component {
    GV_COMPONENT(RespawnAnimationEvents)
public:
    void Reflect(gv::Reflector& r) override;

    void MakeThree();
    void MakeTwo();
    void MakeOne();

    gv::Ref<gv::Text> m_text;
    gv::Ref<gv::TextMesh> m_worldText;
    gv::Color m_sprintColor{0.0f, 1.0f, 1.0f, 1.0f};
    gv::Color m_coreColor{1.0f, 0.0f, 0.0f, 1.0f};

private:
    void Show(const char* digit);
    void Tint(gv::Color color);
};
