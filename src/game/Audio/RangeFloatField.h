/*
 * Lets the reflector read and write a RangeFloat as JSON: two shapes are read, but only the array
 * is written.
 */
#pragma once
// RangeFloat fields in scene and template files: [start, end] or {"start": a, "end": b}.

#include "engine/Core/Reflector.h"
#include "game/Generator/RangeFloat.h"

template <>
struct gv::FieldCodec<RangeFloat> {
    static void Read(const nlohmann::json& j, RangeFloat& v, const FieldReader& r) {
        if (j.is_array() && j.size() == 2) {
            v = {detail::ReadFloatAt(j, 0, r), detail::ReadFloatAt(j, 1, r)};
            return;
        }
        // The object must hold exactly these two keys, both numbers; a third key or a start given
        // as text ends in Fail with v untouched.
        if (j.is_object() && j.size() == 2 && j.contains("start") && j.contains("end") && j["start"].is_number() &&
            j["end"].is_number()) {
            v = {j["start"].get<float>(), j["end"].get<float>()};
            return;
        }
        r.Fail("expected [start, end] or {\"start\": number, \"end\": number}");
    }
    static nlohmann::json Write(const RangeFloat& v) { return {v.start, v.end}; }
};
