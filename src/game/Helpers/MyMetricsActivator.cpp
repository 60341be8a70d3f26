/*
 * Activates the second analytics service if an API key is configured, and logs what it found on
 * the way.
 */
#include "game/Helpers/MyMetricsActivator.h"

#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Services/Analytics/MetricsService.h"

void MyMetricsActivator::Activate() {
    MyMetricsActivator activator;
    Context* context = Context::Instance();
    // Without a context this is false, so the service is told true in its second value, just as
    // for a returning player.
    const bool isFirstLaunch = context && !context->Progress().Initiated();
    GVDebug::Log(activator, std::string("IsFirstLaunch? ") + (isFirstLaunch ? "True" : "False"));
    const std::string apiKey = MetricsService::ConfiguredApiKey();
    if (apiKey.empty()) {
        // Builds without an account (development, tests) simply have no second service.
        GVDebug::Log(activator, "no API key configured; the second analytics service stays off");
    } else {
        MetricsService::Activate({apiKey, !isFirstLaunch});
    }
    GVDebug::Log(activator, "Activate");
}
