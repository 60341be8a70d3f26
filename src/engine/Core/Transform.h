#pragma once
// Position, rotation about z (degrees, counter-clockwise) and scale of a game object, relative to its
// parent. The parent's transform owns the place of its children; destroying a parent destroys them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"

namespace gv {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        m_localPosition = p;
        Touch();
    }
    float localRotation() const { return m_localRotationDegrees; }
    void SetLocalRotation(float degrees) {
        m_localRotationDegrees = degrees;
        Touch();
    }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        m_localScale = s;
        Touch();
    }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;  // world rotation about z in degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    // Directions ignore position (and scale, as for unit axes).
    Vec2 TransformDirection(Vec2 localDirection) const;
    Vec2 InverseTransformDirection(Vec2 worldDirection) const;
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return m_parent; }
    // With worldPositionStays the object keeps its place in the world; otherwise it keeps its local
    // values under the new parent. A parent that is this transform or one of its descendants is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    Transform* GetChild(size_t index) const { return m_children[index]; }
    const std::vector<Transform*>& children() const { return m_children; }
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    // Child by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    // Drawn first among its siblings (interface elements: beneath the others).
    void SetAsFirstSibling();

    // When this transform or one above it last changed (a count over all transforms, growing): a
    // world place read when the count was n is still right while this answers n or less.
    uint64_t LastChangeUpTheChain() const {
        uint64_t last = 0;
        for (const Transform* t = this; t; t = t->m_parent) last = t->m_changed > last ? t->m_changed : last;
        return last;
    }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void Touch() { m_changed = ++s_changes; }
    static inline uint64_t s_changes = 0;

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{};
    float m_localRotationDegrees = 0.0f;
    Vec3 m_localScale = Vec3::One();
    uint64_t m_changed = ++s_changes;
};

}  // namespace gv
