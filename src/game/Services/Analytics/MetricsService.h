#pragma once
// The second analytics service: it receives no events, only one activation at start-up with the
// build's API key and whether this installation's first activation counts as an update (a player who
// already had the game). The local service records the activation in the analytics file.
//
// The API key is a build setting (the CMake cache variable GRIMVALE_ANALYTICS_API_KEY); the stored
// setting "analytics_api_key" overrides it, so a build can be pointed at another account without a
// rebuild.

#include <string>

struct MetricsConfig {
    std::string apiKey;
    bool handleFirstActivationAsUpdate = false;
};

class MetricsService {
public:
    static constexpr const char* kApiKeySettingKey = "analytics_api_key";
    static constexpr size_t kApiKeyLength = 36;

    // Answers false (and logs) when the key is not a 36-character UUID text; nothing is recorded then.
    static bool Activate(const MetricsConfig& config);
    static std::string ConfiguredApiKey();
    static bool IsWellFormedApiKey(const std::string& key);
};
