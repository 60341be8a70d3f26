/*
 * Reads the theme file into a validated set and answers lookups by name. Load is strict and throws
 * at the first problem; Shipped wraps it for the game and falls back to an empty set, while
 * CheckAssets wraps it for checking and turns the error into a line of text. Find is forgiving and
 * substitutes the first theme, so Has exists to tell a real match from that fallback.
 */
#include "game/Effects/LevelThemes.h"

#include <fstream>

#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "game/Generator/GeneratorContent.h"
#include "game/MapEditor/LevelSets.h"

void LevelTheme::LayerTint::Reflect(gv::Reflector& r) {
    r.Field("layer", layer);
    r.Field("color", color);
}

void LevelTheme::Reflect(gv::Reflector& r) {
    r.Field("name", name);
    r.Field("art", art);
    r.Field("background", background);
    r.Field("grade", grade);
    r.Field("light", light);
    r.Field("layers", layers);
    r.Field("farWalls", farWalls);
}

// The first entry for the layer wins if it is listed twice. A layer with no entry still gets the
// grade, so the whole scenery shifts together.
gv::Color LevelTheme::LayerColor(const std::string& layer) const {
    for (const LayerTint& tint : layers) {
        if (tint.layer == layer) return tint.color * grade;
    }
    return grade;
}

void LevelThemes::Shadows::Reflect(gv::Reflector& r) {
    r.Field("layers", layers);
    r.Field("offset", offset);
    r.Field("color", color);
}

void LevelThemes::Backdrop::Reflect(gv::Reflector& r) {
    r.Field("parallaxFactor", parallaxFactor);
    r.Field("noiseFactor", noiseFactor);
    r.Field("noiseSpeed", noiseSpeed);
    r.Field("startOffset", startOffset);
}

LevelThemes LevelThemes::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw gv::LoadError(name, "", "", "cannot be read");
    // Parsing without exceptions yields a discarded value on bad syntax, which is not an object
    // and so fails the next test along with arrays and plain values.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) throw gv::LoadError(name, "", "", "not a JSON object");
    // Checked before the fields are read, so a file of another version is reported as such and not
    // as a string of field errors. A missing version counts as 0 and is refused.
    if (document.value("version", 0) != kVersion)
        throw gv::LoadError(name, "", "version", "expected " + std::to_string(kVersion));
    gv::LoadContext context;
    context.file = name;
    LevelThemes result;
    gv::Reflector reader(document, context);
    // Read through the reader as well, ahead of the refusal of unknown fields; the value was
    // checked above and is not used again.
    int version = kVersion;
    reader.Field("version", version);
    reader.Field("themes", result.themes);
    reader.Field("shadows", result.shadows);
    reader.Field("backdrop", result.backdrop);
    reader.RefuseUnknownFields();
    // Find needs a first theme to fall back on.
    if (result.themes.empty()) throw gv::LoadError(name, "", "themes", "at least one theme is needed");
    for (size_t i = 0; i < result.themes.size(); ++i) {
        const std::string& themeName = result.themes[i].name;
        if (themeName.empty())
            throw gv::LoadError(name, "", "themes[" + std::to_string(i) + "].name", "empty");
        // Comparing with earlier entries only makes the error name the later one: if entries 0 and
        // 2 share a name, themes[2].name is reported. Find would never reach that second entry.
        for (size_t j = 0; j < i; ++j) {
            if (result.themes[j].name == themeName)
                throw gv::LoadError(name, "", "themes[" + std::to_string(i) + "].name",
                                    "'" + themeName + "' twice");
        }
    }
    return result;
}

const LevelThemes& LevelThemes::Shipped() {
    // Built on the first call and kept for the rest of the program, so pointers that Find returns
    // from this set stay valid.
    static const LevelThemes shipped = [] {
        try {
            return Load(gv::Resources::PathOf(kFile));
        } catch (const gv::LoadError& error) {
            gv::Log::Error(std::string("LevelThemes::") + error.what());
            return LevelThemes{};
        }
    }();
    return shipped;
}

// The pointer leads into the themes vector, so it lasts only while that vector is neither changed
// nor destroyed. Callers must handle null, which an empty set gives.
const LevelTheme* LevelThemes::Find(const std::string& name) const {
    for (const LevelTheme& theme : themes) {
        if (theme.name == name) return &theme;
    }
    return themes.empty() ? nullptr : &themes.front();
}

bool LevelThemes::Has(const std::string& name) const {
    for (const LevelTheme& theme : themes) {
        if (theme.name == name) return true;
    }
    return false;
}

std::vector<std::string> LevelThemes::CheckAssets(const std::filesystem::path& assets) {
    std::vector<std::string> problems;
    LevelThemes themes;
    try {
        themes = Load(assets / kFile);
    } catch (const gv::LoadError& error) {
        // Stops here because without themes every name used elsewhere would be reported as
        // unknown.
        problems.emplace_back(error.what());
        return problems;
    }
    // An empty name is accepted, since Find resolves it to the first theme.
    auto check = [&](const std::string& where, const std::string& name) {
        if (!name.empty() && !themes.Has(name))
            problems.push_back(where + ": no level theme named '" + name + "'");
    };
    // Modules and sets are loaded in separate try blocks, so a failure in one still lets the other
    // be checked.
    try {
        const GeneratorContent content = GeneratorContent::LoadFromAssets(assets);
        for (const auto& module : content.levelModules)
            check("level module '" + module->name + "'", module->theme);
    } catch (const gv::LoadError&) {
        // The generator content reports its own problems.
    }
    try {
        const LevelSets sets = LevelSets::Load(assets);
        for (const LevelSets::Set& set : sets.sets) {
            for (const std::string& theme : set.themes)
                check((assets / LevelSets::kFile).string() + ": set " + set.name, theme);
        }
    } catch (const gv::LoadError&) {
        // The sets report their own problems.
    }
    return problems;
}
