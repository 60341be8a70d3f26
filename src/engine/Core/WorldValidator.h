#pragma once
// Checks a world between frames: the lifecycle flags of every component against one another, against
// its object's activity and against the world's start queue and update list. Only the World and
// GameObject write those flags; a broken rule is a fault of the engine, found on the frame it
// happened rather than later as a hook that runs twice or never. Headless runs check after every
// frame when asked to (the scenario tests ask).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gv {

class Component;
class GameObject;
class World;

class WorldValidator {
public:
    // Every broken rule, one line each naming the object and the component; empty when all hold.
    static std::vector<std::string> Problems(const World& world);

private:
    // How often each live component stands in the update list and in the start queue.
    struct Entries {
        int update = 0;
        int start = 0;
    };
    using EntryCounts = std::unordered_map<const Component*, Entries>;

    static EntryCounts CountEntries(const World& world, std::vector<std::string>& problems);
    static void CheckUpdateOrder(const World& world, const EntryCounts& counts, std::vector<std::string>& problems);
    static void CheckComponent(const GameObject& object, const Component& c, const Entries& entries,
                               std::vector<std::string>& problems);
};

}  // namespace gv
