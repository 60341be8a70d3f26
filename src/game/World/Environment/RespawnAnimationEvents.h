#pragma once
// The respawn screen's countdown digits, called by its animation at its key frames. The first digit
// takes the colour of the set being played (Sprint cyan, Core red); generated levels keep whatever
// colour the text has.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Text.h"

class RespawnAnimationEvents : public gv::Component {
    GV_COMPONENT(RespawnAnimationEvents)
public:
    void Reflect(gv::Reflector& r) override;

    void MakeThree();
    void MakeTwo();
    void MakeOne();

    gv::Ref<gv::Text> m_text;
    gv::Color m_sprintColor{0.0f, 1.0f, 1.0f, 1.0f};
    gv::Color m_coreColor{1.0f, 0.0f, 0.0f, 1.0f};

private:
    void Show(const char* digit);
};
