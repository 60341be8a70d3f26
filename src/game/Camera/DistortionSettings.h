#pragma once
// How strong the screen distortion is: an asset of its own (a small JSON file under assets/) that
// the camera's Distortion names, so one look can serve every scene. Scene and template files give
// the asset's path; reading the field loads it, and a missing or malformed asset fails the load.

#include <string>

#include "engine/Core/Reflector.h"

struct DistortionSettings {
    static constexpr int kVersion = 1;

    // The asset's path under assets/ (empty: no settings, both strengths 0).
    std::string asset;
    // Colours split apart toward the screen edges, 0 (none) to about 1.
    float aberrationIntensity = 0.0f;
    // The screen's corners darkened, 0 (none) to 1.
    float vignetteIntensity = 0.0f;

    // Reads the asset at `asset` under the assets folder; throws std::runtime_error naming the problem.
    static DistortionSettings Load(const std::string& asset);
};

template <>
struct gv::FieldCodec<DistortionSettings> {
    static void Read(const nlohmann::json& j, DistortionSettings& v, const FieldReader& r);
    static nlohmann::json Write(const DistortionSettings& v) { return v.asset; }
};
