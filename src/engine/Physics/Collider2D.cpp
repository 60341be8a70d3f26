#include "engine/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"

namespace gv {

namespace {
constexpr float kRadiansPerDegree = b2_pi / 180.0f;

// Wakes the sleeping dynamic bodies of every fixture a box query reports.
class WakeCallback final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
        return true;
    }
};
}  // namespace

Collider2D::~Collider2D() { Detach(); }

void Collider2D::Reflect(Reflector& r) {
    r.Field("offset", m_offset);
    r.Field("isTrigger", m_isTrigger);
    r.Field("friction", m_friction);
    r.Field("bounciness", m_bounciness);
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
    PhysicsWorld* physics = m_physics;
    Detach();
    if (physics) physics->DeliverPendingNotices();
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    Rebuild();
}

void Collider2D::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    m_friction = friction;
    for (b2Fixture* f : m_fixtures) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = bounciness;
    for (b2Fixture* f : m_fixtures) f->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (m_physics) return m_attachedBody.Get();
    Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
    return body;
}

void Collider2D::Attach() {
    if (m_physics || !isActiveAndEnabled()) return;
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics || physics->IsStepping()) return;
    m_physics = physics;
    physics->Register(*this, m_physicsSlot);
    CreateFixtures();
}

void Collider2D::Detach() {
    if (!m_physics) return;
    DestroyFixtures();
    m_physics->Unregister(*this, m_physicsSlot);
    m_physics = nullptr;
}

void Collider2D::Rebuild() {
    if (!m_physics) return;
    // Contacts that go on with the new shapes are kept: the notices wait for the next step to tell.
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::ForgetPhysics() {
    m_physicsSlot = -1;
    m_inPlaceAt = 0;
    m_fixtures.clear();
    m_ownBody = nullptr;
    m_attachedBody.Reset();
    m_physics = nullptr;
}

void Collider2D::CreateFixtures() {
    m_inPlaceAt = 0;
    // An object placed at or scaled by a value that is not finite has no shape anywhere.
    const Vec3 place = transform().position();
    const Vec3 scale = transform().lossyScale();
    m_syncedScale = scale;
    if (!ShapeBuilder::IsFinite(place.XY()) || !ShapeBuilder::IsFinite(scale.XY()) ||
        !std::isfinite(transform().rotation())) {
        return;
    }
    Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
    b2Body* target = nullptr;
    if (body && body->b2()) {
        m_attachedBody = body;
        target = body->b2();
    } else {
        m_attachedBody.Reset();
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = transform().position();
        def.position.Set(p.x, p.y);
        def.angle = transform().rotation() * kRadiansPerDegree;
        m_ownBody = m_physics->CreateB2Body(def);
        target = m_ownBody;
        m_syncedPosition = p;
        m_syncedRotation = transform().rotation();
    }
    m_syncedScale = transform().lossyScale();
    b2FixtureDef def;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.density = 0.0f;  // the body spreads its own mass over its shapes
    def.isSensor = m_isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    BuildShapes(ShapeBuilder{this, target, &def});
    if (Rigidbody2D* body = m_attachedBody.Get()) body->RefreshMass();
    WakeOverlappingBodies();
}

// Box2D lets a resting body sleep and judges no contact between a sleeping body and a static shape,
// so a shape that appears on a character standing still (a laser switching on, a beam fitted to the
// floor) would go unnoticed until the character moved. What the new shapes overlap is woken.
void Collider2D::WakeOverlappingBodies() const {
    if (!m_physics->MayHaveSleepingBodies()) return;
    b2World& world = m_physics->b2();
    WakeCallback wake;
    for (b2Fixture* f : m_fixtures) {
        if (!f->GetBody()->IsEnabled()) continue;  // no broad-phase boxes to look with
        const int32 children = f->GetShape()->GetChildCount();
        for (int32 child = 0; child < children; ++child) world.QueryAABB(&wake, f->GetAABB(child));
    }
}

void Collider2D::DestroyFixtures() {
    m_inPlaceAt = 0;
    for (b2Fixture* f : m_fixtures) m_physics->DestroyB2Fixture(f);
    m_fixtures.clear();
    if (m_ownBody) {
        m_physics->DestroyB2Body(m_ownBody);
        m_ownBody = nullptr;
    }
    if (Rigidbody2D* body = m_attachedBody.Get()) {
        m_attachedBody.Reset();
        body->RefreshMass();
    }
    m_attachedBody.Reset();
}

void Collider2D::ForgetBody(const b2Body* body) {
    m_inPlaceAt = 0;
    std::erase_if(m_fixtures, [body](const b2Fixture* f) { return f->GetBody() == body; });
    if (m_ownBody == body) m_ownBody = nullptr;
}

void Collider2D::SyncOwnBody() {
    const Transform& t = transform();
    // Nothing above the collider moved since it was last found in place: it still is.
    const uint64_t lastChange = t.LastChangeUpTheChain();
    if (lastChange == m_inPlaceAt) return;
    Vec3 scale = t.lossyScale();
    if (!(scale == m_syncedScale)) {
        // Shapes were built for the old scale.
        DestroyFixtures();
        CreateFixtures();
        return;
    }
    Vec3 p = t.position();
    float degrees = t.rotation();
    if (!m_ownBody) {
        // Shapes refused for a place that was not finite come once it is.
        if (m_fixtures.empty() && !m_attachedBody && !(p == m_syncedPosition) && ShapeBuilder::IsFinite(p.XY())) {
            m_syncedPosition = p;
            CreateFixtures();
        }
        m_inPlaceAt = lastChange;
        return;
    }
    if (p == m_syncedPosition && degrees == m_syncedRotation) {
        m_inPlaceAt = lastChange;
        return;
    }
    if (!ShapeBuilder::IsFinite(p.XY()) || !std::isfinite(degrees)) return;
    m_ownBody->SetTransform(b2Vec2(p.x, p.y), degrees * kRadiansPerDegree);
    m_syncedPosition = p;
    m_syncedRotation = degrees;
    m_inPlaceAt = lastChange;
}

Vec2 Collider2D::ShapeBuilder::ToBody(Vec2 localPoint) const {
    Vec3 world = collider->transform().TransformPoint(Vec3(localPoint));
    b2Vec2 local = body->GetLocalPoint(b2Vec2(world.x, world.y));
    return {local.x, local.y};
}

float Collider2D::ShapeBuilder::ScaleLength(float localLength) const {
    Vec3 s = collider->transform().lossyScale();
    return localLength * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool Collider2D::ShapeBuilder::IsUsablePolygon(const b2Vec2* points, int count) {
    // Box2D welds points closer than half its slop; keep well clear of that, and of a flat outline.
    constexpr float kMinimumPointDistanceSquared = b2_linearSlop * b2_linearSlop;
    constexpr float kMinimumDoubleArea = 1e-5f;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        for (int j = 0; j < i; ++j) {
            if (b2DistanceSquared(points[i], points[j]) < kMinimumPointDistanceSquared) return false;
        }
    }
    float doubleArea = 0.0f;
    for (int i = 0; i < count; ++i) doubleArea += b2Cross(points[i], points[(i + 1) % count]);
    return std::fabs(doubleArea) > kMinimumDoubleArea && HasBox2DHull(points, count);
}

// Box2D builds a polygon's hull by gift wrapping and stops the program when fewer than three points
// remain or the hull has no area, which far-off or sheared points can bring about even when the outline
// has an area in exact arithmetic. The same steps, in the same float operations, tell beforehand.
bool Collider2D::ShapeBuilder::HasBox2DHull(const b2Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    const int first = [&] {
        int rightmost = 0;
        for (int i = 1; i < count; ++i) {
            if (points[i].x > points[rightmost].x ||
                (points[i].x == points[rightmost].x && points[i].y < points[rightmost].y)) {
                rightmost = i;
            }
        }
        return rightmost;
    }();
    int hull[b2_maxPolygonVertices];
    int size = 0;
    for (int current = first;;) {
        if (size == b2_maxPolygonVertices) return false;
        hull[size] = current;
        int next = 0;
        for (int j = 1; j < count; ++j) {
            if (next == current) {
                next = j;
                continue;
            }
            const b2Vec2 r = points[next] - points[hull[size]];
            const b2Vec2 v = points[j] - points[hull[size]];
            const float c = b2Cross(r, v);
            if (c < 0.0f) next = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) next = j;
        }
        ++size;
        current = next;
        if (next == first) break;
    }
    if (size < 3) return false;
    float area = 0.0f;
    for (int i = 0; i < size; ++i) {
        const b2Vec2 edge = points[hull[(i + 1) % size]] - points[hull[i]];
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) return false;
        const b2Vec2 origin = points[hull[0]];
        const b2Vec2 e1 = points[hull[i]] - origin;
        const b2Vec2 e2 = (i + 1 < size ? points[hull[i + 1]] : points[hull[0]]) - origin;
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > b2_epsilon;
}

void Collider2D::ShapeBuilder::Add(const b2Shape& shape) const {
    b2FixtureDef def = *base;
    def.shape = &shape;
    collider->m_fixtures.push_back(body->CreateFixture(&def));
    if (body->IsEnabled()) collider->m_physics->NoteProxiesMade(shape.GetChildCount());
}

Bounds2D Collider2D::WorldBoundsOf(const Vec2* localPoints, size_t count, float worldRadius) const {
    constexpr float kHuge = std::numeric_limits<float>::max();
    Bounds2D b{{kHuge, kHuge}, {-kHuge, -kHuge}};
    for (size_t i = 0; i < count; ++i) {
        Vec3 w = transform().TransformPoint(Vec3(localPoints[i]));
        b.min = {std::min(b.min.x, w.x - worldRadius), std::min(b.min.y, w.y - worldRadius)};
        b.max = {std::max(b.max.x, w.x + worldRadius), std::max(b.max.y, w.y + worldRadius)};
    }
    if (count == 0) {
        Vec3 p = transform().position();
        b = {{p.x, p.y}, {p.x, p.y}};
    }
    return b;
}

Bounds2D Collider2D::bounds() const {
    if (m_fixtures.empty()) return DescribedBounds();
    constexpr float kHuge = std::numeric_limits<float>::max();
    Bounds2D b{{kHuge, kHuge}, {-kHuge, -kHuge}};
    auto grow = [&b](b2Vec2 p, float r) {
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (const b2Fixture* f : m_fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        switch (shape->GetType()) {
            case b2Shape::e_circle: {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                grow(b2Mul(xf, c->m_p), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                // Box2D's own skin is a solver detail, not part of the box the game asked for.
                const auto* p = static_cast<const b2PolygonShape*>(shape);
                float r = std::max(0.0f, p->m_radius - b2_polygonRadius);
                for (int i = 0; i < p->m_count; ++i) grow(b2Mul(xf, p->m_vertices[i]), r);
                break;
            }
            case b2Shape::e_edge: {
                const auto* e = static_cast<const b2EdgeShape*>(shape);
                grow(b2Mul(xf, e->m_vertex1), 0.0f);
                grow(b2Mul(xf, e->m_vertex2), 0.0f);
                break;
            }
            default:
                break;
        }
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    for (const b2Fixture* f : m_fixtures) {
        if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
    }
    return false;
}

}  // namespace gv
