#pragma once
// The home scene's set-up: the dialog system is made ready when the scene is created; on its first
// frame the saved music and sound volumes are applied, the camera is placed at the scene's spawn
// point and a greeting notice is shown.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Math/Vec3.h"

class HomeManager : public gv::Component {
    GV_COMPONENT(HomeManager)
public:
    gv::Vec3 spawnPoint;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

private:
    std::string m_greetingTextKey;
};
