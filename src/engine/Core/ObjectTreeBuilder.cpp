/*
 * Turns JSON nodes into live objects by walking them depth first: a node's keys are checked, the
 * object is created and given its values and components, then its children take the same route. A
 * node that refers to a template is built by a nested builder from the stored description, and the
 * node's own entries are laid over the result. The shared m_context holds the path of the object
 * in hand for error messages and the queue of reference lookups. Those lookups search m_roots, so
 * the roots have to be built before ResolveReferences runs. Problems leave as exceptions, and
 * DiscardBuilt then clears away the partial tree.
 */
#include "engine/Core/ObjectTreeBuilder.h"

#include <algorithm>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

// Deep enough for any real nesting (a level holds rooms hold doors hold lamps); a template that
// includes itself hits it instead of recursing until the stack runs out.
constexpr int kMaxTemplateDepth = 16;
// Far beyond any authored hierarchy; a hostile file nested deeper fails instead of exhausting the stack.
constexpr int kMaxChildDepth = 128;

// Stops descending at the depth where BuildChildren would refuse the file, so counting has the
// same bound on recursion as building. A node that is not an object still counts as one, as does a
// node without children.
size_t CountObjectsUpTo(const nlohmann::json& node, int depth) {
    size_t count = 1;
    if (depth >= kMaxChildDepth || !node.is_object()) return count;
    auto it = node.find("children");
    if (it != node.end() && it->is_array()) {
        for (const auto& child : *it) count += CountObjectsUpTo(child, depth + 1);
    }
    return count;
}

// A key missing from these lists is refused before anything reads it, so a new object or component
// entry has to be added here as well as to the code that applies it.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const char* const kComponentKeys[] = {"type", "enabled", "fields"};

bool IsKnownKey(const std::string& key, bool allowTemplate) {
    if (allowTemplate && key == "template") return true;
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

// Tolerates a name of the wrong type, because the result also serves error paths;
// ApplyObjectValues is what rejects such a name.
std::string NameOf(const nlohmann::json& node, const std::string& fallback) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// Without sharedBuilt the builder records into its own list. The findObject callback captures
// this, so the builder must stay where it is while references are unresolved.
ObjectTreeBuilder::ObjectTreeBuilder(World& world, std::string file, int templateDepth,
                                     std::vector<Ref<GameObject>>* sharedBuilt)
    : m_world(&world), m_templateDepth(templateDepth), m_built(sharedBuilt ? sharedBuilt : &m_ownBuilt) {
    m_context.file = std::move(file);
    m_context.findObject = [this](std::string_view path) { return FindByPath(path); };
}

void ObjectTreeBuilder::Fail(const std::string& field, const std::string& message) const {
    throw LoadError(m_context.file, m_context.objectPath, field, message);
}

// The name worked out here is the path used in errors: the node's own name, else the template's
// name, else "GameObject". The contains test comes first because indexing a const JSON object with
// a missing key is undefined.
GameObject* ObjectTreeBuilder::BuildRoot(const nlohmann::json& node, Transform* parent) {
    m_context.objectPath.clear();
    std::string name = node.is_object() ? NameOf(node, node.contains("template") && node["template"].is_string()
                                                           ? node["template"].get<std::string>()
                                                           : "GameObject")
                                        : "GameObject";
    GameObject* object = BuildNode(node, parent, name);
    // By the name it was built with: a template reference without a name of its own takes the template's.
    m_roots.emplace_back(object->name(), Ref<GameObject>(object));
    return object;
}

// Sets the object path before the first check, so that even a malformed node is reported under its
// place in the tree.
GameObject* ObjectTreeBuilder::BuildNode(const nlohmann::json& node, Transform* parent, const std::string& path) {
    m_context.objectPath = path;
    if (!node.is_object()) Fail("", "expected an object description");
    if (node.contains("template")) return BuildFromTemplate(node, parent, path);
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsKnownKey(it.key(), false)) Fail(it.key(), "unknown field");
    }
    GameObject* object = m_world->CreateObject(NameOf(node, "GameObject"));
    // Recorded before any value is applied, so an object whose values turn out to be bad is
    // already in the list DiscardBuilt goes through.
    m_built->emplace_back(object);
    if (parent) object->transform().SetParent(parent, false);
    ApplyObjectValues(*object, node);
    if (auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, false);
    // Children come last: building them moves m_context.objectPath on to their own paths, and
    // errors about this object's values and components need its path.
    BuildChildren(*object, node, path);
    return object;
}

GameObject* ObjectTreeBuilder::BuildFromTemplate(const nlohmann::json& node, Transform* parent,
                                                 const std::string& path) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsKnownKey(it.key(), true)) Fail(it.key(), "unknown field");
    }
    const nlohmann::json& reference = node["template"];
    if (!reference.is_string()) Fail("template", "expected a template name");
    const std::string& templateName = reference.get_ref<const std::string&>();
    // A file starts at depth 0 and each nested builder adds 1, so a template opened at depth 16 is
    // still built, but a template reference inside it fails.
    if (m_templateDepth >= kMaxTemplateDepth) Fail("template", "templates nest too deep (does '" + templateName + "' include itself?)");
    const ObjectTemplate* stored = Resources::FindTemplate(templateName);
    if (!stored) Fail("template", "no template named '" + templateName + "'");

    // The template's own references resolve inside the template, by the names it gives its objects.
    ObjectTreeBuilder inner(*m_world, stored->file(), m_templateDepth + 1, m_built);
    GameObject* object = inner.BuildRoot(stored->root(), parent);
    // Has to happen before inner goes out of scope, since its queued lookups point into its
    // context. It also comes before the overrides below, which may rename the root that the
    // template's paths start from. A reference overridden by this node is queued in the outer
    // builder and set later, so it wins.
    inner.ResolveReferences();

    m_context.objectPath = path;
    ApplyObjectValues(*object, node);
    if (auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, true);
    BuildChildren(*object, node, path);
    return object;
}

// Touches only what the node mentions. That lets the same code fill a fresh object and override a
// template's object, where absent keys keep the template's values.
void ObjectTreeBuilder::ApplyObjectValues(GameObject& object, const nlohmann::json& node) {
    FieldReader site(m_context, "");
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) Fail("name", "expected a text");
        object.SetName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) Fail("tag", "expected a text");
        object.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_string()) {
            auto index = Layers::NameToIndex(it->get_ref<const std::string&>());
            if (!index) Fail("layer", "unknown layer '" + it->get<std::string>() + "'");
            object.SetLayer(*index);
        } else if (it->is_number_integer()) {
            // Read as 64 bits and checked before narrowing to int, so a huge index cannot wrap
            // into the valid range: 4294967297 would become 1 as an int, but fails here.
            auto index = it->get<int64_t>();
            if (index < 0 || index >= Layers::kCount) Fail("layer", "layer index out of range 0..31");
            object.SetLayer(static_cast<int>(index));
        } else {
            Fail("layer", "expected a layer name or index");
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) Fail("active", "expected true or false");
        object.SetActive(it->get<bool>());
    }
    Transform& transform = object.transform();
    if (auto it = node.find("position"); it != node.end()) {
        // Read into a local first, so a malformed value throws before the transform is changed.
        Vec3 position;
        FieldCodec<Vec3>::Read(*it, position, FieldReader(m_context, "position"));
        transform.SetLocalPosition(position);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        float degrees = 0.0f;
        FieldCodec<float>::Read(*it, degrees, FieldReader(m_context, "rotation"));
        transform.SetLocalRotation(degrees);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vec3 scale;
        FieldCodec<Vec3>::Read(*it, scale, FieldReader(m_context, "scale"));
        // The codec fills a missing third number with 0, which suits a position but would squash a
        // scale: [2, 3] arrives as (2, 3, 0) and becomes (2, 3, 1).
        if (it->size() == 2) scale.z = 1.0f;  // a flat scale leaves depth alone
        transform.SetLocalScale(scale);
    }
}

void ObjectTreeBuilder::AddComponents(GameObject& object, const nlohmann::json& list, bool overrideExisting) {
    if (!list.is_array()) Fail("components", "expected a list");
    // Existing components already matched by an earlier entry. With two components of one type in
    // the template, the first entry of that type changes the first, the second entry the second,
    // and a third entry finds none left and attaches a new one.
    std::vector<Component*> overridden;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        std::string entryField = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(entryField, "expected {\"type\": ..., \"fields\": {...}}");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (std::find(std::begin(kComponentKeys), std::end(kComponentKeys), it.key()) == std::end(kComponentKeys))
                Fail(entryField + "." + it.key(), "unknown field");
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) Fail(entryField + ".type", "expected a component type name");
        const std::string& type = typeIt->get_ref<const std::string&>();

        Component* component = nullptr;
        if (overrideExisting) {
            for (const auto& existing : object.components()) {
                if (existing->TypeName() == type &&
                    std::find(overridden.begin(), overridden.end(), existing.get()) == overridden.end()) {
                    component = existing.get();
                    overridden.push_back(component);
                    break;
                }
            }
        }
        // Reached for plain objects, and for overrides that found no component to change. The
        // registry's null result is turned into an error before anything is attached.
        if (!component) {
            std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(type);
            if (!made) Fail(entryField + ".type", "unknown component type '" + type + "'");
            component = object.AttachComponent(std::move(made));
        }
        ReadComponent(*component, entry, entryField);
    }
}

void ObjectTreeBuilder::ReadComponent(Component& component, const nlohmann::json& entry, const std::string& entryField) {
    if (auto it = entry.find("enabled"); it != entry.end()) {
        if (!it->is_boolean()) Fail(entryField + ".enabled", "expected true or false");
        component.SetEnabled(it->get<bool>());
    }
    auto fieldsIt = entry.find("fields");
    // Without "fields" Reflect is not run at all, so the component keeps the values it has.
    if (fieldsIt == entry.end()) return;
    if (!fieldsIt->is_object()) Fail(entryField + ".fields", "expected an object of field values");
    // Reference fields and checks queued during Reflect remember this component as their owner,
    // and are skipped if it is gone when they run. It is cleared afterwards so that later reads
    // are not tied to it.
    m_context.component = &component;
    Reflector reader(*fieldsIt, m_context, std::string(component.TypeName()) + ".");
    component.Reflect(reader);
    // Must follow Reflect, which is what tells the reader the declared names.
    reader.RefuseUnknownFields();
    m_context.component = nullptr;
}

void ObjectTreeBuilder::BuildChildren(GameObject& object, const nlohmann::json& node, const std::string& path) {
    auto it = node.find("children");
    if (it == node.end()) return;
    m_context.objectPath = path;
    if (!it->is_array()) Fail("children", "expected a list");
    // Counts levels within this builder; a template's builder starts again from 0. 128 nested
    // lists pass and the 129th fails.
    if (++m_childDepth > kMaxChildDepth) Fail("children", "objects nest too deep");
    for (const nlohmann::json& child : *it) {
        std::string fallback = child.is_object() && child.contains("template") && child["template"].is_string()
                                   ? child["template"].get<std::string>()
                                   : "GameObject";
        BuildNode(child, &object.transform(), ChildPath(path, child.is_object() ? NameOf(child, fallback) : fallback));
    }
    --m_childDepth;
}

void ObjectTreeBuilder::ResolveReferences() { m_context.ResolveDeferred(); }

// The queue is dropped first because its entries hold plain pointers to fields of the objects
// about to go. Objects already removed read as null and are skipped.
void ObjectTreeBuilder::DiscardBuilt() {
    m_context.deferred.clear();
    for (const Ref<GameObject>& ref : *m_built) {
        if (GameObject* object = ref.Get()) m_world->Destroy(object);
    }
}

// Splits at the first slash: "Player/Hand" looks for a root "Player" and asks its transform for
// "Hand". Roots may share a name, so a root without the rest of the path does not end the search.
// Null means nothing matched.
GameObject* ObjectTreeBuilder::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& [name, ref] : m_roots) {
        GameObject* root = ref.Get();
        if (!root || name != rootName) continue;
        if (rest.empty()) return root;
        if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

size_t ObjectTreeBuilder::CountObjects(const nlohmann::json& node) { return CountObjectsUpTo(node, 0); }

}  // namespace gv
