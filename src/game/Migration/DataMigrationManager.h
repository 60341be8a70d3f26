#pragma once
// Carries the progress of the older game over once: coins, owned heads, the current Sprint level and
// the relics found. "Data.bin" is deleted only after a successful migration and save, so a failed one
// runs again at the next start.

#include <string>
#include <string_view>

class Context;

class DataMigrationManager {
public:
    static constexpr std::string_view kFullTypeName = "DataMigrationManager";
    static constexpr const char* OldDataPath = "Data.bin";

    // The part name of an old skin id, "none" for ids the old game did not have.
    static std::string SkinName(int32_t oldSkinId);
    // Answers true when a migration ran to the end.
    static bool Migrate(Context& context);
};
