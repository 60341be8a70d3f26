/*
 * Checks the shape of an API key and, if it fits, writes one activation line to the analytics
 * file; a malformed key or an unavailable data folder gives false and writes nothing.
 */
#include "game/Services/Analytics/MetricsService.h"

#include <cctype>

#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Common/GVDebug.h"
#include "game/Services/Analytics/AnalyticsApp.h"

#ifndef GRIMVALE_ANALYTICS_API_KEY
#define GRIMVALE_ANALYTICS_API_KEY ""
#endif

std::string MetricsService::ConfiguredApiKey() {
    return gv::Settings::Shared().GetString(kApiKeySettingKey, GRIMVALE_ANALYTICS_API_KEY);
}

// 8-4-4-4-12 hexadecimal digits.
bool MetricsService::IsWellFormedApiKey(const std::string& key) {
    if (key.size() != kApiKeyLength) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The four dash positions must hold a dash and the other 32 a hex digit of either case.
        // The cast is needed because isxdigit is undefined for negative char values.
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

bool MetricsService::Activate(const MetricsConfig& config) {
    if (!IsWellFormedApiKey(config.apiKey)) {
        GVDebug::LogErrorLine("MetricsService", "not activated: the API key is not a 36-character UUID text (set "
                                                "GRIMVALE_ANALYTICS_API_KEY when building)");
        return false;
    }
    const std::filesystem::path folder = gv::DataFolder::Ensure();
    if (folder.empty()) return false;
    // The temporary app opens, appends to and closes the file within this statement, and append
    // mode keeps the lines already there.
    AnalyticsApp(folder).LogActivation(config.apiKey, config.handleFirstActivationAsUpdate);
    return true;
}
