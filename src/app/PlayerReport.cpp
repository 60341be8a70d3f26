#include "app/PlayerReport.h"

#include "engine/Core/World.h"
#include "engine/Platform/RunReport.h"
#include "game/Player/Player.h"
#include "game/Player/PlayerSkinSetup.h"

namespace gv {

std::optional<nlohmann::json> DescribePlayer(const World& world) {
    const Tarn::Player* player = world.FindObjectOfType<Tarn::Player>();
    // A character that died this frame is already gone for the game.
    if (!player || player->gameObject().IsDestroying()) return std::nullopt;
    const Vec3 position = player->transform().position();
    nlohmann::json described{{"x", position.x}, {"y", position.y}, {"state", Tarn::PlayerStateName(player->state)}};
    // The look the character wears, as its parts' names.
    if (const auto* skin = player->gameObject().GetComponent<PlayerSkinSetup>()) {
        const GVData::Skin& worn = skin->worn();
        described["look"] = {{"head", worn.head}, {"body", worn.body}, {"legs", worn.legs}, {"trail", worn.trail}};
    }
    return described;
}

void ConnectPlayerToRunReport() {
    RunReport::SetPlayerProbe([]() -> std::optional<nlohmann::json> {
        if (!World::HasCurrent()) return std::nullopt;
        return DescribePlayer(World::Current());
    });
}

}  // namespace gv
