/*
 * Reads and writes template names as component fields. A reference holds only the name, and Get
 * asks Resources for the template on each call.
 */
#include "engine/Core/TemplateRef.h"

#include "engine/Core/Resources.h"

namespace gv {

const ObjectTemplate& TemplateRef::Get() const { return Resources::LoadTemplate(m_name); }

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& v, const FieldReader& r) {
    if (j.is_null()) {
        // An explicit null clears whatever the field held before.
        v = TemplateRef();
        return;
    }
    if (!j.is_string()) r.Fail("expected a template name or null");
    std::string name = j.get<std::string>();
    if (!Resources::HasTemplate(name)) r.Fail("no template named '" + name + "'");
    v = TemplateRef(std::move(name));
}

nlohmann::json FieldCodec<TemplateRef>::Write(const TemplateRef& v) {
    return v.IsNone() ? nlohmann::json(nullptr) : nlohmann::json(v.name());
}

}  // namespace gv
