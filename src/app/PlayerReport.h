#pragma once
// The character as the headless run report's end line shows it: where it is and its movement state.

#include <nlohmann/json.hpp>
#include <optional>

namespace gv {

class World;

// {"x": X, "y": Y, "state": "Running"} for the first live character of the world, or none.
std::optional<nlohmann::json> DescribePlayer(const World& world);
// Installs DescribePlayer of the current world as the run report's player probe.
void ConnectPlayerToRunReport();

}  // namespace gv
