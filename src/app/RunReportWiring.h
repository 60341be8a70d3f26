#pragma once
// Connects the game's own reporters (the event bus) to the headless run report.

#include <nlohmann/json.hpp>
#include <span>

class Boxed;

namespace gv {

// Every raise on the event bus becomes an event line of the run report.
void ConnectEventBusToRunReport();
void DisconnectEventBusFromRunReport();

// Event arguments as report JSON: integers, booleans and text as themselves, durations in seconds,
// other objects by their short text.
nlohmann::json ReportArguments(std::span<const Boxed> args);

}  // namespace gv
