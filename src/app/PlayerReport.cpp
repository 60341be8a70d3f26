#include "app/PlayerReport.h"

#include "engine/Core/World.h"
#include "engine/Platform/RunReport.h"
#include "game/Player/Player.h"

namespace gv {

std::optional<nlohmann::json> DescribePlayer(const World& world) {
    const Tarn::Player* player = world.FindObjectOfType<Tarn::Player>();
    // A character that died this frame is already gone for the game.
    if (!player || player->gameObject().IsDestroying()) return std::nullopt;
    const Vec3 position = player->transform().position();
    return nlohmann::json{{"x", position.x}, {"y", position.y}, {"state", Tarn::PlayerStateName(player->state)}};
}

void ConnectPlayerToRunReport() {
    RunReport::SetPlayerProbe([]() -> std::optional<nlohmann::json> {
        if (!World::HasCurrent()) return std::nullopt;
        return DescribePlayer(World::Current());
    });
}

}  // namespace gv
