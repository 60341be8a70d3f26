#pragma once
// Builds game objects from their JSON description (engine/Core/ObjectTemplate.h gives the format);
// shared by Instantiate and the scene loader. The caller opens the world's construction around the
// build, so nothing wakes before the whole tree exists and its references are set.
//
// Every problem is a LoadError naming the file, the object path ("Door/Hinge") and the field
// ("position", "Door.openSeconds", "components[1].type").

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Reflector.h"

namespace gv {

class GameObject;
class Transform;
class World;

class ObjectTreeBuilder {
public:
    // `sharedBuilt`: where created objects are recorded (a template inside a file records into the
    // file's list, so that a failure anywhere discards everything).
    ObjectTreeBuilder(World& world, std::string file, int templateDepth = 0,
                      std::vector<Ref<GameObject>>* sharedBuilt = nullptr);
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // One root object of the file (an object or a template reference), under `parent` with the file's
    // values as local ones.
    GameObject* BuildRoot(const nlohmann::json& node, Transform* parent = nullptr);
    // Sets every reference field read so far; paths start at the file's root objects.
    void ResolveReferences();
    // Every object created, in creation order.
    const std::vector<Ref<GameObject>>& built() const { return *m_built; }
    // After a failure: destroys what was built (removed at the end of the frame).
    void DiscardBuilt();

    // Objects in a description, counting template references as one (to spread a load over frames).
    static size_t CountObjects(const nlohmann::json& node);

private:
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const std::string& path);
    GameObject* BuildFromTemplate(const nlohmann::json& node, Transform* parent, const std::string& path);
    void ApplyObjectValues(GameObject& object, const nlohmann::json& node);
    void AddComponents(GameObject& object, const nlohmann::json& list, bool overrideExisting);
    void ReadComponent(Component& component, const nlohmann::json& entry, const std::string& entryField);
    void BuildChildren(GameObject& object, const nlohmann::json& node, const std::string& path);
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    GameObject* FindByPath(std::string_view path) const;

    World* m_world;
    LoadContext m_context;
    int m_templateDepth;
    int m_childDepth = 0;
    std::vector<std::pair<std::string, Ref<GameObject>>> m_roots;  // with their names as the file writes them
    std::vector<Ref<GameObject>> m_ownBuilt;
    std::vector<Ref<GameObject>>* m_built;
};

}  // namespace gv
