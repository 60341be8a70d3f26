// Language tables are content, but a broken or hostile one must be refused with an error, never
// crash: the JSON key tree of the text service, and the CSV table of the table service. The first
// byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Localization/Localization.h"
#include "game/Localization/LocalizationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        gv::World world;
        auto* service = world.CreateObject("service")->AddComponent<Tarn::Localization::LocalizationService>();
        service->LoadTable(text);
        (void)service->GetTextByKey("menu.play");
        for (const auto& cell : Tarn::Localization::LocalizationService::SplitRow(text)) (void)cell.size();
        return 0;
    }
    try {
        Localization table = Localization::Parse(text);
        (void)table.GetNodeByKey("menu.play");
        (void)table.GetNodeByKey("a.b.c.d");
    } catch (const std::exception&) {
    }
    return 0;
}
