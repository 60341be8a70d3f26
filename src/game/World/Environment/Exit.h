#pragma once
// The level's exit: whatever enters its trigger (only the character can) ends the level. It says so
// on every entry; the run manager decides what a second arrival means.

#include "engine/Core/Component.h"

class Exit : public gv::Component {
    GV_COMPONENT(Exit)
public:
    static constexpr const char* kFinishTag = "Finish";

    void OnTriggerEnter2D(gv::Collider2D& other) override;
};
