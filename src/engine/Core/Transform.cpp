/*
 * Converts points, directions and placements between a game object's local space and the world,
 * and keeps the parent-child tree those conversions climb. No world value is cached here: a getter
 * works it out on each call by recursing through the parents, and a world setter turns its
 * argument into a local value before storing it. Changes of place or parent end in Touch, which
 * stamps the transform so that holders of older world values can tell they are stale. Child lists
 * hold plain pointers and have to mirror the parent pointers.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"

namespace gv {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees gives about (0, 1). Zero degrees
// returns the input exactly, with no trigonometry.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float radians = degrees * kDegToRad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero divisor gives 0 instead of infinity or NaN, so going back through an axis scaled to zero
// still yields a finite number.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// Scale, then rotate, then move, then hand the result to the parent. With scale 2, rotation 90 and
// position (10, 0), local (1, 0) becomes (2, 0), then (0, 2), then (10, 2). Scale leaves z alone.
Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    Vec2 scaled{localPoint.x * m_localScale.x, localPoint.y * m_localScale.y};
    Vec2 rotated = Rotate(scaled, m_localRotationDegrees);
    Vec3 inParent{rotated.x + m_localPosition.x, rotated.y + m_localPosition.y, localPoint.z + m_localPosition.z};
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order: the outermost parent first, then this transform's
// move, rotation and scale.
Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(worldPoint) : worldPoint;
    Vec2 offset{inParent.x - m_localPosition.x, inParent.y - m_localPosition.y};
    Vec2 unrotated = Rotate(offset, -m_localRotationDegrees);
    return {SafeDivide(unrotated.x, m_localScale.x), SafeDivide(unrotated.y, m_localScale.y),
            inParent.z - m_localPosition.z};
}

Vec2 Transform::TransformDirection(Vec2 localDirection) const { return Rotate(localDirection, rotation()); }

Vec2 Transform::InverseTransformDirection(Vec2 worldDirection) const {
    return Rotate(worldDirection, -rotation());
}

Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec3 worldPosition) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

float Transform::rotation() const {
    return m_parent ? m_parent->rotation() + m_localRotationDegrees : m_localRotationDegrees;
}

void Transform::SetRotation(float worldDegrees) {
    m_localRotationDegrees = m_parent ? worldDegrees - m_parent->rotation() : worldDegrees;
    Touch();
}

// Multiplies axis by axis up the chain and ignores rotation between the levels.
Vec3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    return Vec3::Scale(m_parent->lossyScale(), m_localScale);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return true;
    // A loop in the tree would make every climb to the root endless, so it is refused before
    // anything changes.
    if (parent && (parent == this || parent->IsChildOf(*this))) return false;
    // World values and the active state must be read while the old parent is still linked; after
    // the detach they would be computed without it.
    Vec3 worldPosition = position();
    float worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = m_owner->activeInHierarchy();
    DetachFromParent();
    m_parent = parent;
    Touch();
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5.
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        m_localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                        SafeDivide(worldScale.z, parentScale.z)};
        Touch();
    }
    m_owner->OnHierarchyActiveChanged(wasActive);
    return true;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Touch();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// An empty path answers this transform itself; a name without a match answers null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name is taken for good: a later sibling of the same name is not
        // tried if the rest of the path fails.
        for (Transform* child : current->m_children) {
            if (child->m_owner->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A root answers 0, the same as a first child.
size_t Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.insert(siblings.begin(), this);
}

}  // namespace gv
