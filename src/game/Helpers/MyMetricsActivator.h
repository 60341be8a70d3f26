#pragma once
// The application start hook, run once before the first scene: reading the progress creates Context
// (which loads and migrates the progress and starts analytics and advertising), then the second
// analytics service is activated.

#include <string_view>

class MyMetricsActivator {
public:
    static constexpr std::string_view kFullTypeName = "MyMetricsActivator";

    static void Activate();
};
