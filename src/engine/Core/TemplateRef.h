#pragma once
// A component field naming an object template ("playerTemplate": "Player"), as spawners, weapons and
// respawners hold them. Reading the field checks that the template exists, so a misspelt name is a
// load error of the scene, not a failure later in the level.
//
//     gv::TemplateRef m_bullet;
//     void Reflect(gv::Reflector& r) override { r.Field("bullet", m_bullet); }
//     ...
//     gv::Instantiate(m_bullet.Get(), nullptr, muzzlePosition);

#include <string>
#include <utility>

#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Reflector.h"

namespace gv {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    bool IsNone() const { return m_name.empty(); }
    explicit operator bool() const { return !m_name.empty(); }
    // The template (loaded once, then cached). LoadError when it is none or cannot be loaded.
    const ObjectTemplate& Get() const;

private:
    std::string m_name;
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& v, const FieldReader& r);
    static nlohmann::json Write(const TemplateRef& v);
};

}  // namespace gv
