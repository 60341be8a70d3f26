/*
 * Turns raises on the event bus into run report events through a single observer held by
 * Messenger: it converts the arguments to a JSON array and passes them on with the event's name
 * until it is disconnected.
 */
#include "app/RunReportWiring.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/RunReport.h"
#include "game/Common/Boxed.h"
#include "game/Messenger/Messenger.h"

namespace gv {

nlohmann::json ReportArguments(std::span<const Boxed> args) {
    nlohmann::json list = nlohmann::json::array();
    for (const Boxed& arg : args) {
        switch (arg.kind()) {
            case Boxed::Kind::None:
                // An empty argument becomes null instead of being skipped, so later arguments keep
                // their positions.
                list.push_back(nullptr);
                break;
            case Boxed::Kind::Int:
                // The kind has just been matched, which is what allows dereferencing TryGet
                // without a test.
                list.push_back(*arg.TryGet<int32_t>());
                break;
            case Boxed::Kind::Bool:
                list.push_back(*arg.TryGet<bool>());
                break;
            case Boxed::Kind::Duration:
                list.push_back(TotalSeconds(*arg.TryGet<TimeSpan>()));
                break;
            case Boxed::Kind::Text:
                list.push_back(*arg.TryGet<std::string>());
                break;
            case Boxed::Kind::Object:
                list.push_back(arg.ToString());
                break;
        }
    }
    return list;
}

void ConnectEventBusToRunReport() {
    Messenger::SetObserver([](std::string_view eventName, Messenger::Args args) {
        // Tested first, so no JSON is built while no report is active.
        if (RunReport::IsActive()) RunReport::ReportEvent(eventName, ReportArguments(args));
    });
}

void DisconnectEventBusFromRunReport() {
    Messenger::SetObserver(nullptr);
}

}  // namespace gv
