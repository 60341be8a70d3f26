/*
 * Compares the character parts listed in the Context template with what the rig and the templates
 * can supply. CheckAssets loads the template and the rig, has ReadCatalogue decode the part lists,
 * and hands both to Check. Check looks up a skin for each head, body and legs part and a template
 * for each trail, and gathers the problems as lines of text.
 */
#include "app/CharacterPartsCheck.h"

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Player/CharacterLook.h"

namespace gv {

namespace {

constexpr const char* kCatalogueTemplate = "Context";
constexpr const char* kCatalogueComponent = "Context";
constexpr const char* kCatalogueField = "m_playerViewData";

// The catalogue as the Context template holds it.
GVData::PlayerViewData ReadCatalogue(const ObjectTemplate& context) {
    LoadContext load{context.file(), context.name(), {}, {}, {}};
    const nlohmann::json& root = context.root();
    auto components = root.find("components");
    if (components != root.end() && components->is_array()) {
        for (const nlohmann::json& component : *components) {
            if (component.value("type", "") != kCatalogueComponent) continue;
            auto fields = component.find("fields");
            auto data = fields == component.end() ? fields : fields->find(kCatalogueField);
            // The order of the two tests matters: without fields, `data` only holds a copy of the
            // component's end iterator, and `fields` must not be dereferenced. The break leads to
            // the throw below, so the first Context component decides and later ones are not
            // tried.
            if (fields == component.end() || data == fields->end()) break;
            GVData::PlayerViewData catalogue;
            FieldCodec<GVData::PlayerViewData>::Read(*data, catalogue, FieldReader(load, kCatalogueField));
            return catalogue;
        }
    }
    throw LoadError(context.file(), context.name(), kCatalogueField, "the Context component has no part catalogue");
}

// The skin's name is `key` directly followed by the part's name, so any separator has to be part
// of `key`. `list` only serves the wording of the problem line.
void CheckSkins(const std::vector<GVData::SkinElement>& parts, const char* key, const char* list,
                const SkeletonData& rig, const std::string& catalogueFile, const std::string& rigFile,
                std::vector<std::string>& problems) {
    for (const GVData::SkinElement& part : parts) {
        const std::string skin = key + part.name;
        if (!rig.FindSkin(skin))
            problems.push_back(rigFile + ": no skin " + skin + " for the " + list + " part '" + part.name + "' of " +
                               catalogueFile);
    }
}

}  // namespace

std::vector<std::string> CharacterPartsCheck::Check(const GVData::PlayerViewData& catalogue, const SkeletonData& rig,
                                                    const std::string& catalogueFile, const std::string& rigFile) {
    std::vector<std::string> problems;
    CheckSkins(catalogue.heads, CharacterLook::kHeadKey, "heads", rig, catalogueFile, rigFile, problems);
    CheckSkins(catalogue.bodies, CharacterLook::kBodyKey, "bodies", rig, catalogueFile, rigFile, problems);
    CheckSkins(catalogue.legs, CharacterLook::kLegsKey, "legs", rig, catalogueFile, rigFile, problems);
    for (const GVData::TrailElement& trail : catalogue.trails) {
        if (trail.trail.empty()) continue;  // a part without an effect
        // Trails are looked up in Resources, not in the rig, so the assets root must be set even
        // when the caller supplies the catalogue and the rig.
        if (!Resources::HasTemplate(trail.trail))
            problems.push_back(catalogueFile + ": the trail '" + trail.name + "' names the template '" + trail.trail +
                               "', which does not exist");
    }
    return problems;
}

std::vector<std::string> CharacterPartsCheck::CheckAssets() {
    try {
        const ObjectTemplate& context = Resources::LoadTemplate(kCatalogueTemplate);
        const std::string rigFile = Resources::PathOf(CharacterLook::kRigPath).string();
        auto rig = SkeletonLoader::LoadFile(rigFile);
        return Check(ReadCatalogue(context), *rig, context.file(), rigFile);
    } catch (const LoadError& error) {
        // A LoadError from any step, including ReadCatalogue's own, becomes the only line of the
        // answer, since Check has then returned no list.
        return {error.what()};
    }
}

}  // namespace gv
