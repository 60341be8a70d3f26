// Object descriptions from template and scene files: whatever the bytes, building them either works
// or ends in a LoadError, and a failed build leaves nothing awake behind.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Math/Color.h"

namespace {

struct Nested {
    int count = 0;
    std::vector<float> weights;
    void Reflect(gv::Reflector& r) {
        r.Field("count", count);
        r.Field("weights", weights);
    }
};

// Every kind of field the codecs know, so that each reader meets hostile values.
class FuzzFields : public gv::Component {
    GV_COMPONENT(FuzzFields)
public:
    void Reflect(gv::Reflector& r) override {
        r.Field("flag", m_flag);
        r.Field("small", m_small);
        r.Field("number", m_number);
        r.Field("text", m_text);
        r.Field("point", m_point);
        r.Field("cell", m_cell);
        r.Field("area", m_area);
        r.Field("tint", m_tint);
        r.Field("nested", m_nested);
        r.Field("list", m_list);
        r.Field("target", m_target);
        r.Field("self", m_self);
    }

private:
    bool m_flag = false;
    uint8_t m_small = 0;
    double m_number = 0.0;
    std::string m_text;
    gv::Vec3 m_point;
    gv::Vec2i m_cell;
    gv::RectI m_area;
    gv::Color m_tint;
    Nested m_nested;
    std::vector<Nested> m_list;
    gv::Ref<gv::GameObject> m_target;
    gv::Ref<FuzzFields> m_self;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = [] {
        gv::ComponentRegistry::Instance().Register<FuzzFields>();
        return true;
    }();
    (void)registered;
    nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;

    gv::World world;
    world.BeginConstruction();
    gv::ObjectTreeBuilder builder(world, "fuzz.json");
    try {
        builder.BuildRoot(node, nullptr);
        builder.ResolveReferences();
    } catch (const gv::LoadError&) {
        builder.DiscardBuilt();
    }
    world.EndConstruction();
    world.Frame(0.02f);
    for (const auto& object : world.objects()) {
        if (object->IsDestroying()) std::abort();  // a discarded build must be gone after the frame
    }
    return 0;
}
