#include "app/RunReportWiring.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/RunReport.h"
#include "game/Common/Boxed.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/Player.h"
#include "game/World/Environment/Respawner.h"

namespace gv {

nlohmann::json ReportArguments(std::span<const Boxed> args) {
    nlohmann::json list = nlohmann::json::array();
    for (const Boxed& arg : args) {
        switch (arg.kind()) {
            case Boxed::Kind::None:
                list.push_back(nullptr);
                break;
            case Boxed::Kind::Int:
                list.push_back(*arg.TryGet<int32_t>());
                break;
            case Boxed::Kind::Bool:
                list.push_back(*arg.TryGet<bool>());
                break;
            case Boxed::Kind::Duration:
                list.push_back(TotalSeconds(*arg.TryGet<TimeSpan>()));
                break;
            case Boxed::Kind::Text:
                list.push_back(*arg.TryGet<std::string>());
                break;
            case Boxed::Kind::Object:
                list.push_back(arg.ToString());
                break;
        }
    }
    return list;
}

void ConnectEventBusToRunReport() {
    Messenger::SetObserver([](std::string_view eventName, Messenger::Args args) {
        if (RunReport::IsActive()) RunReport::ReportEvent(eventName, ReportArguments(args));
    });
}

void DisconnectEventBusFromRunReport() {
    Messenger::SetObserver(nullptr);
}

void ConnectPlayerToRunReport() {
    RunReport::SetPlayerProbe([]() -> std::optional<nlohmann::json> {
        const Respawner* respawner = Respawner::SceneInstance();
        GameObject* player = respawner ? respawner->CurrentPlayer() : nullptr;
        if (!player || player->IsDestroying()) return std::nullopt;
        const Vec3 position = player->transform().position();
        nlohmann::json line = {{"x", position.x}, {"y", position.y}, {"state", nullptr}};
        if (const auto* controls = player->GetComponent<Tarn::Player>()) {
            line["state"] = Tarn::PlayerStateName(controls->state);
        }
        return line;
    });
}

}  // namespace gv
