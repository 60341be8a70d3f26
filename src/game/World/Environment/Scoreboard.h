#pragma once
// The number of goals a ring has seen, shown as a number in the world.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/TextMesh.h"

class Scoreboard : public gv::Component {
    GV_COMPONENT(Scoreboard)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;

    void Increase();
    int32_t score() const { return m_score; }

    gv::Ref<gv::TextMesh> m_scoreText;

private:
    void Show();

    int32_t m_score = 0;
};
