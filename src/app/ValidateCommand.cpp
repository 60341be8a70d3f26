// `grimvale validate [--assets DIR] [--data-dir DIR]` checks the game's content and exits 1 when
// anything is wrong, printing one line per problem, each naming the file. Checked: every map of the
// Sprint and Core level sets and every map the player made in the data folder (format, size, brushes
// and tiles the game has, one entrance and one exit, links that name their tiles); every template and scene
// (components, fields, references); items with their bodies and terminals with their items; the
// physics layer table; the generator's settings, brushes, patterns and modules; every sound recipe;
// that every localisation table parses, holds the same keys as the English one and every text key
// the relic and shop catalogues name; and that the
// character rig loads and has every part of the part catalogue, whose trails name existing templates;
// and that every sprite named by a template, scene, rig attachment or brush is in the art atlas.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "app/ArtReferenceCheck.h"
#include "app/AssetsFolder.h"
#include "app/CatalogueTextCheck.h"
#include "app/CharacterPartsCheck.h"
#include "app/Command.h"
#include "app/GameStart.h"
#include "engine/Audio/AudioClips.h"
#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/Layers.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/ObjectFileCheck.h"
#include "engine/Core/Resources.h"
#include "engine/Platform/DataFolder.h"
#include "game/Art/ArtAtlas.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Localization/Localization.h"
#include "game/MapEditor/LevelSets.h"
#include "game/Effects/LevelThemes.h"
#include "game/MapEditor/MapLoader.h"
#include "game/World/Items/ItemTemplateCheck.h"

namespace gv {
namespace {

class ValidateCommand : public Command {
public:
    const char* Name() const override { return "validate"; }
    const char* Description() const override { return "Check all the game's content: maps, templates, scenes, tables, recipes"; }
    void Configure(CLI::App& command) override {
        command.add_option("--assets", m_assets, "The assets folder to check (default: the game's)");
        command.add_option("--data-dir", m_dataDir, "The data folder whose maps to check (default: the game's)");
    }
    int Run() override {
        Log::SetQuiet(true);
        const std::filesystem::path assets = m_assets.empty() ? AssetsFolder() : std::filesystem::path(m_assets);
        PrepareContent();
        Resources::SetRoot(assets);
        size_t problems = 0;
        size_t checked = 0;
        size_t userMaps = 0;
        const std::filesystem::path data = m_dataDir.empty() ? DataFolder::Path() : std::filesystem::path(m_dataDir);
        problems += CheckLevelSets(assets, data, checked, userMaps);
        const TextureAtlas& atlas = ArtAtlas::Shared();
        {
            ArtNameCheck artNames([&](std::string_view sprite) { return atlas.Find(sprite) >= 0; });
            problems += Report(ObjectFileCheck::CheckAll());
            problems += Report(ItemTemplateCheck::CheckAll());
            problems += Report(LevelThemes::CheckAssets(assets));
            problems += Report(artNames.problems());
        }
        problems += Report(ArtReferenceCheck::CheckAssets(atlas));
        problems += Report(AudioClips::CheckRecipes());
        problems += CheckLoads([&] { Layers::LoadFromAssets(); });
        problems += CheckLoads([&] { GeneratorContent::LoadFromAssets(assets); });
        problems += CheckLocalization(assets / "Localization");
        problems += Report(CatalogueTextCheck::CheckAssets());
        problems += Report(CharacterPartsCheck::CheckAssets());
        if (problems > 0) {
            std::fprintf(stderr, "grimvale validate: %zu problems in %s\n", problems, assets.string().c_str());
            return 1;
        }
        std::printf("grimvale validate: %zu maps and %zu of the player's, every template, scene, table and recipe "
                    "checked, no problems\n",
                    checked, userMaps);
        return 0;
    }

private:
    static size_t CheckLevelSets(const std::filesystem::path& assets, const std::filesystem::path& data,
                                 size_t& checked, size_t& userMaps) {
        LevelSets sets;
        try {
            sets = LevelSets::Load(assets);
        } catch (const LoadError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        size_t problems = 0;
        for (const LevelSets::Set& set : sets.sets) {
            if (set.maps.empty()) {
                std::fprintf(stderr, "%s: the %s set has no maps\n", (assets / "maps" / set.folder).string().c_str(),
                             set.name.c_str());
                ++problems;
            }
            for (const std::filesystem::path& map : set.maps) {
                ++checked;
                problems += ReportMap(sets, map);
            }
        }
        for (const std::filesystem::path& map : UserMaps(data)) {
            ++userMaps;
            problems += ReportMap(sets, map);
        }
        return problems;
    }

    static size_t ReportMap(const LevelSets& sets, const std::filesystem::path& map) {
        const std::vector<std::string> problems = sets.CheckMap(map);
        for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", map.string().c_str(), problem.c_str());
        return problems.size();
    }

    // The maps of the player's "Maps\" folder and the editor's scratch map, in name order.
    static std::vector<std::filesystem::path> UserMaps(const std::filesystem::path& data) {
        std::vector<std::filesystem::path> maps;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(data / MapLoader::kMapsFolder, error)) {
            if (entry.path().extension() == MapLoader::kMapExtension) maps.push_back(entry.path());
        }
        std::sort(maps.begin(), maps.end());
        const std::filesystem::path scratch = data / MapLoader::kTempMapPath;
        if (std::filesystem::exists(std::filesystem::symlink_status(scratch, error))) maps.push_back(scratch);
        return maps;
    }

    static size_t Report(const std::vector<std::string>& problems) {
        for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
        return problems.size();
    }

    template <class Load>
    static size_t CheckLoads(Load load) {
        try {
            load();
            return 0;
        } catch (const LoadError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }

    // Every key path of a table, for comparing languages.
    static void CollectKeys(const std::vector<LocalizationNode>& nodes, const std::string& prefix,
                            std::set<std::string>& keys) {
        for (const LocalizationNode& node : nodes) {
            std::string path = prefix.empty() ? node.key : prefix + "." + node.key;
            keys.insert(path);
            CollectKeys(node.nodes, path, keys);
        }
    }

    static size_t CheckLocalization(const std::filesystem::path& folder) {
        size_t problems = 0;
        std::map<std::string, std::set<std::string>> keysByTable;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".json") continue;
            std::optional<std::string> text = Resources::ReadText("Localization/" + entry.path().filename().string());
            try {
                Localization table = Localization::Parse(text.value_or(""));
                CollectKeys(table.nodes(), "", keysByTable[entry.path().string()]);
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "%s: %s\n", entry.path().string().c_str(), failure.what());
                ++problems;
            }
        }
        const std::string english = (folder / "English.json").string();
        if (!keysByTable.count(english)) {
            std::fprintf(stderr, "%s: the English table is missing\n", english.c_str());
            return problems + 1;
        }
        for (const auto& [file, keys] : keysByTable) {
            for (const std::string& key : keysByTable[english]) {
                if (!keys.count(key)) {
                    std::fprintf(stderr, "%s: key %s is missing\n", file.c_str(), key.c_str());
                    ++problems;
                }
            }
            for (const std::string& key : keys) {
                if (!keysByTable[english].count(key)) {
                    std::fprintf(stderr, "%s: key %s is not in the English table\n", file.c_str(), key.c_str());
                    ++problems;
                }
            }
        }
        return problems;
    }

    std::string m_assets;
    std::string m_dataDir;
};

}  // namespace

std::unique_ptr<Command> MakeValidateCommand() { return std::make_unique<ValidateCommand>(); }

}  // namespace gv
