#pragma once
// Clip fields in scene and template files: the recipe name ("jump") or null. The clip is made when
// the file is read, so a misspelt name is a load error at the field, not silence in play.

#include "engine/Audio/AudioClips.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"

namespace gv {

template <>
struct FieldCodec<const AudioClip*> {
    static void Read(const nlohmann::json& j, const AudioClip*& v, const FieldReader& r) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) r.Fail("expected a sound recipe name or null");
        try {
            v = &AudioClips::Load(j.get<std::string>());
        } catch (const LoadError& e) {
            r.Fail(std::string("no usable sound '") + j.get<std::string>() + "': " + e.what());
        }
    }
    static nlohmann::json Write(const AudioClip* v) { return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr); }
};

}  // namespace gv
