#pragma once
// Writes down the level-flow events raised on the bus while it lives, in order, so a test can check
// what the game announced and when.

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "game/Messenger/Messenger.h"

class BusRecorder : public gv::Component {
    GV_COMPONENT(BusRecorder)
    MESSENGER_LISTENER(BusRecorder)
public:
    void Awake() override { Messenger::RegisterAll(*this); }

    void OnPlayerDied() { events.push_back("OnPlayerDied"); }
    void OnPlayerRespawned() { events.push_back("OnPlayerRespawned"); }
    void OnLevelEnded() { events.push_back("OnLevelEnded"); }

    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& e : events) count += e == name ? 1 : 0;
        return count;
    }

    std::vector<std::string> events;
};

inline void BusRecorder::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&BusRecorder::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&BusRecorder::OnPlayerRespawned>(Events::OnPlayerRespawned);
    marks.Add<&BusRecorder::OnLevelEnded>(Events::OnLevelEnded);
}
