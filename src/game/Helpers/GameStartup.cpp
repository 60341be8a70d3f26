#include "game/Helpers/GameStartup.h"

#include "engine/Core/Time.h"
#include "game/GVData/Context.h"
#include "game/Migration/DataMigrationManager.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Analytics/MyAnalytics.h"

namespace {
// The game asks for a high rate; the display and the platform decide what it gets.
constexpr int kTargetFrameRate = 240;
}  // namespace

Context* GameStartup::Run() {
    gv::Time::SetTargetFrameRate(kTargetFrameRate);
    // Crash reporting starts before the progress is read; advertising once the progress is in place.
    MyAnalytics::Initiate();
    Context* context = Context::Instance();
    if (context) DataMigrationManager::Migrate(*context);
    Ads::AdvertisementController::Initiate();
    return context;
}
