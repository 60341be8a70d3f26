#pragma once
// The application start hook, run once before the first scene: the game's start-up step (analytics,
// the progress read and migrated, advertising) gives it the progress, and whether it was ever
// initiated decides how the second analytics service is activated.

#include <string_view>

class MyMetricsActivator {
public:
    static constexpr std::string_view kFullTypeName = "MyMetricsActivator";

    static void Activate();
};
