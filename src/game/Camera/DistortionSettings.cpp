/*
 * Turns the asset path in a scene field into checked strengths: the field codec takes the string,
 * Load opens and parses the JSON, and ReadIntensity vets each number. Their checks throw
 * std::runtime_error, which the codec turns into a failure at the field being read.
 */
#include "game/Camera/DistortionSettings.h"

#include <fstream>
#include <stdexcept>

#include "engine/Core/Resources.h"

namespace {

float ReadIntensity(const nlohmann::json& document, const char* name) {
    const auto it = document.find(name);
    if (it == document.end() || !it->is_number())
        throw std::runtime_error(std::string("'") + name + "' must be a number");
    const float value = it->get<float>();
    // Negated so that NaN, for which both comparisons are false, is refused too; 0 and 1
    // themselves pass.
    if (!(value >= 0.0f && value <= 1.0f))
        throw std::runtime_error(std::string("'") + name + "' must lie in 0..1");
    return value;
}

}  // namespace

DistortionSettings DistortionSettings::Load(const std::string& asset) {
    DistortionSettings settings;
    settings.asset = asset;
    if (asset.empty()) return settings;
    std::ifstream in(gv::Resources::PathOf(asset));
    if (!in) throw std::runtime_error("no distortion settings at '" + asset + "'");
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next check catches it.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) throw std::runtime_error("'" + asset + "' is not a JSON object");
    // A missing version reads as 0, which differs from kVersion (1), so the file is refused.
    if (document.value("version", 0) != kVersion)
        throw std::runtime_error("'" + asset + "' needs \"version\": " + std::to_string(kVersion));
    // Runs before the strengths are read, so a misspelt name is reported as unknown rather than as
    // a missing number.
    for (const auto& [key, value] : document.items()) {
        if (key != "version" && key != "aberrationIntensity" && key != "vignetteIntensity")
            throw std::runtime_error("'" + asset + "' has an unknown member '" + key + "'");
    }
    settings.aberrationIntensity = ReadIntensity(document, "aberrationIntensity");
    settings.vignetteIntensity = ReadIntensity(document, "vignetteIntensity");
    return settings;
}

void gv::FieldCodec<DistortionSettings>::Read(const nlohmann::json& j, DistortionSettings& v,
                                              const FieldReader& r) {
    if (!j.is_string()) r.Fail("expected the path of a distortion settings asset");
    try {
        v = DistortionSettings::Load(j.get<std::string>());
    } catch (const std::runtime_error& error) {
        r.Fail(error.what());
    }
}
