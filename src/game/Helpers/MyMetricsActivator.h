#pragma once
// The application start hook, run once before the first scene, right after the game's start-up step
// (GameStartup) has read the progress: whether the progress was ever initiated decides how the
// second analytics service is activated.

#include <string_view>

class MyMetricsActivator {
public:
    static constexpr std::string_view kFullTypeName = "MyMetricsActivator";

    static void Activate();
};
