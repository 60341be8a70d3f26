/*
 * Looks up a state's name; a negative value turns into a huge index and gives "None" too.
 */
#include "game/Player/PlayerState.h"

#include <iterator>

namespace Tarn {

const char* PlayerStateName(PlayerState state) {
    const auto& names = gv::EnumNames<PlayerState>::kNames;
    auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index].data() : "None";
}

}  // namespace Tarn
