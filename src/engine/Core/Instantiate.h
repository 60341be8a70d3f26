#pragma once
// Live copies of object templates (engine/Core/ObjectTemplate.h). The whole tree is built, its
// component fields and references set, and only then do Awake and OnEnable run, object by object in
// creation order; Start follows on the next frame as for any new component.
//
// The copy's root sits under `parent` with the template's values as local ones; with `worldPosition`
// it is then moved there. It belongs to the parent's scene, or to the active scene without a parent.
// A template that cannot be built throws LoadError and leaves nothing of the copy behind.

#include <string_view>

#include "engine/Math/Vec3.h"

namespace gv {

class GameObject;
class ObjectTemplate;
class Transform;
class World;

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, Vec3 worldPosition);
// Placed and turned (world rotation about z in degrees), as spawners and weapons place their copies.
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, Vec3 worldPosition,
                        float worldRotationDegrees);
// By template name, through Resources (a missing template is a LoadError).
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent, Vec3 worldPosition);
// Into a given world (tools and tests that run several); the others use the parent's world or the current one.
GameObject* InstantiateIn(World& world, const ObjectTemplate& objectTemplate, Transform* parent,
                          const Vec3* worldPosition, const float* worldRotationDegrees = nullptr);

}  // namespace gv
