#pragma once
// Delivers the cloud service's answers on the main thread, once a frame. Made by MyCloud with its
// first request and kept across scene loads.

#include "game/Singletons/Singleton.h"

class CloudCallbackPump : public Singleton<CloudCallbackPump> {
    GV_COMPONENT(CloudCallbackPump)

public:
    void Update() override;
};
