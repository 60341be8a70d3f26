/*
 * Runs a Box2D world for one engine World and turns its raw contacts into component callbacks.
 * Box2D calls the relay during a step; OnBegin and OnEnd keep m_pairs, one entry for two touching
 * colliders, and queue notices in m_notices, which are told to listeners only once Box2D has
 * finished and the transforms are written back. Box2D objects lead back to components through
 * their user data pointers. Queries go straight to the b2World, filter by layer and trigger
 * setting, and share one scratch list, so two of them must not run at the same time.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Joint2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace gv {

// A hit or collision without a collider means nothing was found, and gives nullptr here.
GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace {
// Waiting broad-phase proxies beyond which a removal first turns their pairs into contacts; far more
// than any level makes before its first step.
constexpr int64_t kCrowdedProxies = 4096;

// Raw pointers to the living PhysicsWorlds: the constructor adds its own and the destructor takes
// it out. There is no lock around the list.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// Box2D aborts on rays and boxes that are not finite; a query with such values finds nothing.
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The cast adjusts nothing, so whoever makes a fixture must store the Collider2D pointer itself,
// not that of a derived type or another base. Except in DestroyB2Body the result is used without a
// null check.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Lets a lambda serve as Box2D's box query callback. Returning true asks for the next fixture,
// false ends the query.
template <class F>
class QueryCallback final : public b2QueryCallback {
public:
    explicit QueryCallback(F f) : m_f(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return m_f(fixture); }

private:
    F m_f;
};

// The same for rays. The returned number steers Box2D: -1 ignores this fixture, a fraction cuts
// the ray off there, 1 goes on at full length.
template <class F>
class RayCallback final : public b2RayCastCallback {
public:
    explicit RayCallback(F f) : m_f(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return m_f(fixture, point, normal, fraction);
    }

private:
    F m_f;
};

}  // namespace

// ---- notices ---------------------------------------------------------------------------------

struct PhysicsWorld::Notice {
    // Collisions have no exit kind: only trigger pairs are told when they part.
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind;
    // Held as Ref because a listener told earlier may destroy a collider before this notice has
    // its turn; Deliver checks both.
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // Collision data as A sees it: normal from A toward B (Box2D's manifold), B's velocity minus A's.
    Vec2 normalAtoB;
    // Copied while the contact begins, since the solver may change the velocities before the
    // notice is delivered.
    Vec2 velocityBminusA;
    Vec2 points[Collision2D::kMaxContacts];
    int pointCount = 0;
};

// One entry for two colliders in either order. It outlives count 0 until the queue has been
// emptied, so that a quick return can still be matched to it.
struct PhysicsWorld::TouchingPair {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // Box2D contacts between the two colliders (several when a collider has several shapes).
    int count = 0;
    bool trigger = false;
    // Entered in an earlier step: stays are told from then on.
    bool stayReady = false;
};

class PhysicsWorld::ContactRelay final : public b2ContactListener,
                                         public b2ContactFilter,
                                         public b2DestructionListener {
public:
    // Made in the PhysicsWorld's initializer list, so it may only store the reference there.
    explicit ContactRelay(PhysicsWorld& physics) : m_physics(physics) {}

    void BeginContact(b2Contact* contact) override { m_physics.OnBegin(*contact); }
    void EndContact(b2Contact* contact) override { m_physics.OnEnd(*contact); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Box2D's own category, mask and group filter goes first; the layer table can only forbid
        // further pairs, never allow one that this refused.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return Layers::Collide(ca->gameObject().layer(), cb->gameObject().layer());
    }

    void SayGoodbye(b2Joint* joint) override {
        // A body went and took the joint with it.
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->ForgetJoint();
    }
    // Nothing to do: DestroyB2Body has already told the colliders to forget the body.
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& m_physics;
};

// ---- life ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : m_world(&world),
      m_b2World(std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y))),
      m_relay(std::make_unique<ContactRelay>(*this)) {
    ApplySettings(settings);
    m_b2World->SetContactListener(m_relay.get());
    m_b2World->SetContactFilter(m_relay.get());
    m_b2World->SetDestructionListener(m_relay.get());
    // A default definition gives a static body at the origin. It has no fixtures, so it never
    // touches anything.
    b2BodyDef ground;
    m_ground = m_b2World->CreateBody(&ground);
    world.AddSystem(this);
    Worlds().push_back(this);
    // Comes last, when the listeners, the ground body and the entry that Find() looks for are all
    // in place for the components that join.
    AdoptExisting();
}

void PhysicsWorld::AdoptExisting() {
    // Bodies first, so that colliders land on their bodies rather than on bodies of their own.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    m_world->FindObjectsOfType(bodies);
    m_world->FindObjectsOfType(colliders);
    m_world->FindObjectsOfType(joints);
    for (Rigidbody2D* b : bodies) b->JoinSimulation();
    for (Collider2D* c : colliders) c->Attach();
    for (Joint2D* j : joints) j->JoinSimulation();
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(Worlds(), this);
    m_world->RemoveSystem(this);
    // Every Box2D object goes with the b2World; the components just forget theirs.
    for (Joint2D* j : m_joints) j->ForgetPhysics();
    // Slots can be empty where a member has left, hence the null check in each such loop.
    for (size_t i = 0; i < m_bodies.slotCount(); ++i)
        if (Rigidbody2D* b = m_bodies.at(i)) b->Detach();
    for (size_t i = 0; i < m_colliders.slotCount(); ++i)
        if (Collider2D* c = m_colliders.at(i)) c->ForgetPhysics();
    // Members are destroyed in reverse order of declaration, so the relay goes before the b2World
    // and must not stay behind as its listener.
    m_b2World->SetContactListener(nullptr);
    m_b2World->SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* p : Worlds()) {
        if (p->m_world == &world) return p;
    }
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    // Asked first, so that World::Current() is called only when there is one.
    if (!World::HasCurrent()) return nullptr;
    return Find(World::Current());
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    m_queriesHitTriggers = settings.queriesHitTriggers;
    m_queriesStartInColliders = settings.queriesStartInColliders;
    m_autoSimulation = settings.autoSimulation;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = m_b2World->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { m_b2World->SetGravity(b2Vec2(gravity.x, gravity.y)); }

// Refilter only flags the existing contacts and marks the proxies as moved; the new verdicts show
// in the next step.
void PhysicsWorld::RefilterAll() {
    for (b2Body* b = m_b2World->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

b2Body* PhysicsWorld::CreateB2Body(const b2BodyDef& def) { return m_b2World->CreateBody(&def); }

// Box2D searches its whole list of moved proxies for each proxy removed, so clearing a fresh level
// grows with the square of its size: 5000 removals against 5000 waiting entries are 25 million
// looks. Exactly 4096 waiting proxies still pass; 4097 trigger the search for pairs. This has to
// run before the removal.
void PhysicsWorld::FindPairsIfCrowded() {
    if (m_proxiesSinceStep <= kCrowdedProxies) return;
    // Pairs of the waiting proxies become contacts now, as the next step would make them, which
    // empties Box2D's list: the removals that follow find it short.
    const_cast<b2ContactManager&>(m_b2World->GetContactManager()).FindNewContacts();
    m_proxiesSinceStep = 0;
}

void PhysicsWorld::DestroyB2Body(b2Body* body) {
    FindPairsIfCrowded();
    // Colliders on it forget their shapes before Box2D frees them.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // A collider with several fixtures on this body is told once for each, and the walk reads
        // the fixture's next pointer afterwards, so ForgetBody must not free fixtures.
        if (Collider2D* c = ColliderOf(f)) c->ForgetBody(body);
    }
    // Ends the body's contacts, so OnEnd may queue trigger exits from inside this call. They wait
    // there until DeliverPendingNotices runs.
    m_b2World->DestroyBody(body);
}

void PhysicsWorld::DestroyB2Fixture(b2Fixture* fixture) {
    FindPairsIfCrowded();
    fixture->GetBody()->DestroyFixture(fixture);
}

void PhysicsWorld::Register(Rigidbody2D& body, int& slot) { m_bodies.Add(&body, slot); }
void PhysicsWorld::Unregister(Rigidbody2D&, int& slot) { m_bodies.Remove(slot); }
void PhysicsWorld::Register(Collider2D& collider, int& slot) { m_colliders.Add(&collider, slot); }
void PhysicsWorld::Unregister(Collider2D&, int& slot) { m_colliders.Remove(slot); }
// Joints have no slot: leaving searches the whole list, and the others keep their order.
void PhysicsWorld::Register(Joint2D& joint) { m_joints.push_back(&joint); }
void PhysicsWorld::Unregister(Joint2D& joint) { std::erase(m_joints, &joint); }

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::OnStage(FrameStage stage) {
    if (stage == FrameStage::PhysicsStep && m_autoSimulation) Simulate(Time::FixedDeltaTime());
}

void PhysicsWorld::Simulate(float seconds) {
    // Refuses a call made from inside a step, and a zero, negative, NaN or infinite time. The
    // negated comparison is what catches NaN.
    if (m_stepping || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    m_lastStepSeconds = seconds;
    CreatePendingJoints();
    SyncTransformsIn();
    // Set only around Box2D's step. While it is true DeliverPendingNotices returns at once, so no
    // listener can change bodies while Box2D is working on them.
    m_stepping = true;
    m_b2World->Step(seconds, kVelocityIterations, kPositionIterations);
    // The step found the pairs of every waiting proxy, and may have let bodies fall asleep.
    m_proxiesSinceStep = 0;
    m_sleepers = Sleepers::Unknown;
    m_stepping = false;
    // Before the notices, so that listeners see objects where this step has put them. Stays come
    // last, after the pairs that ended have been dropped.
    SyncTransformsOut();
    DeliverPendingNotices();
    DeliverStays();
}

// The answer is kept until the next step resets it to Unknown. A body woken meanwhile does not
// turn Some back into None, so true means only that looking for sleepers may be worthwhile.
bool PhysicsWorld::MayHaveSleepingBodies() {
    if (m_sleepers == Sleepers::Unknown) {
        m_sleepers = Sleepers::None;
        for (const b2Body* body = m_b2World->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody && !body->IsAwake()) {
                m_sleepers = Sleepers::Some;
                break;
            }
        }
    }
    return m_sleepers == Sleepers::Some;
}

void PhysicsWorld::CreatePendingJoints() {
    // Every registered joint is asked before each step, so TryCreate itself decides whether there
    // is anything left to make. Going by index keeps the walk valid if a joint is added meanwhile.
    for (size_t i = 0; i < m_joints.size(); ++i) m_joints[i]->TryCreate();
}

void PhysicsWorld::SyncTransformsIn() {
    // Objects switched off since the last step left gaps; close them before walking.
    m_colliders.Compact();
    m_bodies.Compact();
    for (size_t i = 0; i < m_colliders.slotCount(); ++i)
        if (Collider2D* c = m_colliders.at(i)) c->SyncOwnBody();
    for (size_t i = 0; i < m_bodies.slotCount(); ++i)
        if (Rigidbody2D* b = m_bodies.at(i)) b->PrepareStep(m_lastStepSeconds);
}

void PhysicsWorld::SyncTransformsOut() {
    for (size_t i = 0; i < m_bodies.slotCount(); ++i)
        if (Rigidbody2D* b = m_bodies.at(i)) b->FinishStep();
}

// ---- contacts --------------------------------------------------------------------------------

void PhysicsWorld::OnBegin(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    // Box2D may name the two fixtures in either order, so both are compared. When a collider with
    // two shapes touches another with both, count goes 1, 2 and only the first contact makes an
    // enter notice.
    for (TouchingPair& pair : m_pairs) {
        bool same = (pair.a == ca && pair.b == cb) || (pair.a == cb && pair.b == ca);
        if (!same) continue;
        if (pair.count++ == 0) {
            // Left and came back before anyone was told (a rebuilt shape): nothing happened.
            std::erase_if(m_notices, [&](const Notice& n) {
                return n.kind == Notice::Kind::TriggerExit && ((n.a == ca && n.b == cb) || (n.a == cb && n.b == ca));
            });
        }
        return;
    }
    // Decided by the contact that opens the pair and kept for the pair's whole life; one sensor of
    // the two is enough.
    bool trigger = fa->IsSensor() || fb->IsSensor();
    m_pairs.push_back({Ref<Collider2D>(ca), Ref<Collider2D>(cb), 1, trigger, false});
    Notice notice{trigger ? Notice::Kind::TriggerEnter : Notice::Kind::CollisionEnter, ca, cb};
    if (!trigger) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        notice.normalAtoB = {manifold.normal.x, manifold.normal.y};
        // Box2D's count is capped so that the copy below stays inside the notice's array.
        notice.pointCount = std::min(contact.GetManifold()->pointCount, Collision2D::kMaxContacts);
        for (int i = 0; i < notice.pointCount; ++i) notice.points[i] = {manifold.points[i].x, manifold.points[i].y};
        b2Vec2 va = fa->GetBody()->GetLinearVelocity();
        b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
        notice.velocityBminusA = {vb.x - va.x, vb.y - va.y};
    }
    m_notices.push_back(notice);
}

void PhysicsWorld::OnEnd(b2Contact& contact) {
    Collider2D* ca = ColliderOf(contact.GetFixtureA());
    Collider2D* cb = ColliderOf(contact.GetFixtureB());
    for (TouchingPair& pair : m_pairs) {
        bool same = (pair.a == ca && pair.b == cb) || (pair.a == cb && pair.b == ca);
        if (!same || pair.count == 0) continue;
        // Only the last contact to end counts: with two shapes touching, 2 to 1 is silent and 1 to
        // 0 queues the exit. A collision pair just stays at 0 until it is cleaned up.
        if (--pair.count == 0 && pair.trigger) {
            m_notices.push_back({Notice::Kind::TriggerExit, pair.a, pair.b});
        }
        return;
    }
}

namespace {

// The components that hear about a collider's contacts: those of its object and of its body's object.
template <class F>
void ForEachListener(Collider2D& collider, F&& tell) {
    GameObject* own = &collider.gameObject();
    Rigidbody2D* body = collider.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object) continue;
        // By index: a listener may add components (they are not told this time).
        const size_t count = object->components().size();
        // The second test guards against a listener that removes components, which shortens the
        // list below the count taken at the start.
        for (size_t i = 0; i < count && i < object->components().size(); ++i) {
            Component* c = object->components()[i].get();
            if (c->isActiveAndEnabled()) tell(*c);
        }
    }
}

// Written from the listener's side: collider is what it touched, otherCollider is its own.
Collision2D MakeCollision(Collider2D& self, Collider2D& other, Vec2 normalTowardSelf, Vec2 otherVelocityMinusSelf,
                          const Vec2* points, int pointCount) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = otherVelocityMinusSelf;
    c.contactCount = pointCount;
    for (int i = 0; i < pointCount; ++i) c.contacts[i] = {points[i], normalTowardSelf};
    return c;
}

}  // namespace

void PhysicsWorld::Deliver(const Notice& notice) {
    Collider2D* a = notice.a.Get();
    Collider2D* b = notice.b.Get();
    // If either collider is gone, neither side is told.
    if (!a || !b) return;
    switch (notice.kind) {
        case Notice::Kind::TriggerEnter:
            ForEachListener(*a, [b](Component& c) { c.OnTriggerEnter2D(*b); });
            ForEachListener(*b, [a](Component& c) { c.OnTriggerEnter2D(*a); });
            break;
        case Notice::Kind::TriggerExit:
            ForEachListener(*a, [b](Component& c) { c.OnTriggerExit2D(*b); });
            ForEachListener(*b, [a](Component& c) { c.OnTriggerExit2D(*a); });
            break;
        case Notice::Kind::CollisionEnter: {
            // A ball A falling at (0, -5) onto a resting floor B has normalAtoB (0, -1) and
            // velocityBminusA (0, 5). A is told normal (0, 1) and velocity (0, 5); B gets both
            // with the sign turned, so each normal points toward its listener.
            Collision2D forA = MakeCollision(*a, *b, -notice.normalAtoB, notice.velocityBminusA, notice.points,
                                             notice.pointCount);
            Collision2D forB = MakeCollision(*b, *a, notice.normalAtoB, -notice.velocityBminusA, notice.points,
                                             notice.pointCount);
            ForEachListener(*a, [&forA](Component& c) { c.OnCollisionEnter2D(forA); });
            ForEachListener(*b, [&forB](Component& c) { c.OnCollisionEnter2D(forB); });
            break;
        }
    }
}

void PhysicsWorld::DeliverPendingNotices() {
    // In a step, Simulate delivers afterwards; in a delivery, the loop already running picks up
    // whatever was added.
    if (m_stepping || m_delivering) return;
    // Listeners may end more contacts (destroying things); those join the queue and are told too. A
    // listener that keeps making new notices waits for the next step past this many rounds.
    constexpr int kMaxDeliveryRounds = 16;
    m_delivering = true;
    for (int round = 0; round < kMaxDeliveryRounds && !m_notices.empty(); ++round) {
        m_deliveryScratch.clear();
        // Swapping leaves m_notices empty for what listeners add, while the batch being walked
        // stays untouched.
        m_deliveryScratch.swap(m_notices);
        for (const Notice& n : m_deliveryScratch) Deliver(n);
    }
    // With notices left over, ended pairs are kept, because OnBegin needs them to withdraw a
    // queued exit.
    if (m_notices.empty()) {
        std::erase_if(m_pairs, [](const TouchingPair& p) { return p.count == 0 || !p.a || !p.b; });
    }
    m_delivering = false;
}

void PhysicsWorld::DeliverStays() {
    // Keeps a nested DeliverPendingNotices from erasing pairs while this loop walks them by index.
    m_delivering = true;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        TouchingPair& pair = m_pairs[i];
        if (!pair.stayReady) {
            // A pair entered in step 5 is only marked here in step 5; its first stay is told in
            // step 6.
            pair.stayReady = true;
            continue;
        }
        // Collision pairs get no stay calls.
        if (!pair.trigger || pair.count == 0) continue;
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (!a || !b) continue;
        ForEachListener(*a, [b](Component& c) { c.OnTriggerStay2D(*b); });
        ForEachListener(*b, [a](Component& c) { c.OnTriggerStay2D(*a); });
    }
    m_delivering = false;
    // Exits caused by stay listeners.
    DeliverPendingNotices();
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::PassesFilter(const Collider2D& collider, LayerSet mask) const {
    if (!mask.Contains(collider.gameObject().layer())) return false;
    if (collider.isTrigger() && !m_queriesHitTriggers) return false;
    return true;
}

// Exactly one of `all` and `first` must be given. With `first` it stops at the first collider that
// passes, and the return value is 1.
size_t PhysicsWorld::CollectStartInside(Vec2 origin, Vec2 direction, LayerSet mask, std::vector<RaycastHit2D>* all,
                                        RaycastHit2D* first) const {
    // Box2D's ray never reports the shape it starts in; this is the point test that does.
    constexpr float kProbeHalfSize = 1e-4f;
    m_queryScratch.clear();
    b2Vec2 p(origin.x, origin.y);
    QueryCallback callback([&](b2Fixture* f) {
        if (f->TestPoint(p)) m_queryScratch.push_back(f);
        return true;
    });
    b2AABB box;
    // The box only picks candidates, and TestPoint decides. At coordinates around 10000 the half
    // size is lost in float rounding; the box is then a single point, which Box2D still accepts.
    box.lowerBound.Set(origin.x - kProbeHalfSize, origin.y - kProbeHalfSize);
    box.upperBound.Set(origin.x + kProbeHalfSize, origin.y + kProbeHalfSize);
    m_b2World->QueryAABB(&callback, box);
    size_t found = 0;
    for (b2Fixture* f : m_queryScratch) {
        Collider2D* c = ColliderOf(f);
        if (!PassesFilter(*c, mask)) continue;
        if (all && std::any_of(all->begin(), all->end(), [c](const RaycastHit2D& h) { return h.collider == c; })) continue;
        RaycastHit2D hit;
        hit.point = origin;
        // There is no surface to take a normal from, so the hit faces back along the ray.
        hit.normal = -direction.Normalized();
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        ++found;
        if (first) {
            *first = hit;
            return found;
        }
        all->push_back(hit);
    }
    return found;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerSet mask) const {
    RaycastHit2D best;
    if (!IsFinite(origin)) return best;
    // Comes before the length checks, so a ray of zero length or direction still reports a
    // collider it starts in.
    if (m_queriesStartInColliders && CollectStartInside(origin, direction, mask, nullptr, &best) > 0) return best;
    // An infinite distance becomes the maximum; a NaN passes through std::min and is stopped, like
    // zero or a negative, by the check below.
    float length = std::min(distance, kMaxQueryDistance);
    Vec2 unit = direction.Normalized();
    if (!(length > 0.0f) || unit == Vec2{} || !IsFinite(unit)) return best;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + unit.x * length, origin.y + unit.y * length);
    // Far from the origin of the world a very short ray can round to no length at all.
    if (!(b2DistanceSquared(p1, p2) > 0.0f)) return best;
    RayCallback callback([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
        Collider2D* c = ColliderOf(f);
        if (!PassesFilter(*c, mask)) return -1.0f;
        // Each accepted hit cuts the ray, so the last one written is the nearest. A fraction of
        // 0.5 on a ray of length 10 is distance 5, and shapes beyond that are no longer reported.
        best.point = {point.x, point.y};
        best.normal = {normal.x, normal.y};
        best.fraction = fraction;
        best.distance = fraction * length;
        best.collider = c;
        return fraction;  // only nearer shapes from here on
    });
    m_b2World->RayCast(&callback, p1, p2);
    if (best.collider) best.rigidbody = best.collider->attachedRigidbody();
    return best;
}

size_t PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerSet mask,
                                std::vector<RaycastHit2D>& out) const {
    out.clear();
    if (!IsFinite(origin)) return 0;
    if (m_queriesStartInColliders) CollectStartInside(origin, direction, mask, &out, nullptr);
    // Hits before this index contain the origin; the ray must neither replace them nor sort them.
    const size_t inside = out.size();
    float length = std::min(distance, kMaxQueryDistance);
    Vec2 unit = direction.Normalized();
    if (!(length > 0.0f) || unit == Vec2{} || !IsFinite(unit)) return out.size();
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + unit.x * length, origin.y + unit.y * length);
    // Far from the origin of the world a very short ray can round to no length at all.
    if (!(b2DistanceSquared(p1, p2) > 0.0f)) return out.size();
    RayCallback callback([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
        Collider2D* c = ColliderOf(f);
        if (!PassesFilter(*c, mask)) return -1.0f;
        RaycastHit2D hit;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        hit.distance = fraction * length;
        hit.collider = c;
        // One hit per collider: its nearest shape.
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].collider != c) continue;
            // Box2D reports shapes in no useful order. If one collider's shapes come at fractions
            // 0.6 and then 0.2 of a ray of length 10, its hit at distance 6 is replaced by the one
            // at 2.
            if (i >= inside && fraction < out[i].fraction) out[i] = hit;
            return 1.0f;
        }
        out.push_back(hit);
        return 1.0f;
    });
    m_b2World->RayCast(&callback, p1, p2);
    // Stable, so hits at equal distance keep the order in which they were reported.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    for (RaycastHit2D& hit : out) hit.rigidbody = hit.collider->attachedRigidbody();
    return out.size();
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerSet mask) const {
    Vec2 d = end - start;
    // When start and end coincide the length is 0, and only a collider containing the point can be
    // found. Segments longer than kMaxQueryDistance are cut there.
    RaycastHit2D hit = Raycast(start, d, d.Length(), mask);
    return hit;
}

size_t PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, LayerSet mask, std::vector<RaycastHit2D>& out) const {
    Vec2 d = end - start;
    return RaycastAll(start, d, d.Length(), mask, out);
}

size_t PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerSet mask, std::vector<Collider2D*>& out) const {
    out.clear();
    if (!IsFinite(center) || std::isnan(radius)) return 0;
    // A zero or negative radius asks about the centre point alone.
    if (!(radius > 0.0f)) return OverlapPointAll(center, mask, out);
    radius = std::min(radius, kMaxQueryDistance);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circlePlace(b2Vec2(center.x, center.y), b2Rot(0.0f));
    m_queryScratch.clear();
    QueryCallback callback([&](b2Fixture* f) {
        m_queryScratch.push_back(f);
        return true;
    });
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    m_b2World->QueryAABB(&callback, box);
    for (b2Fixture* f : m_queryScratch) {
        Collider2D* c = ColliderOf(f);
        if (!PassesFilter(*c, mask)) continue;
        // Checked per collider before the exact test: once one shape has matched, its others are
        // skipped, while a miss leaves them their chance.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (!b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), circlePlace)) continue;
        out.push_back(c);
    }
    return out.size();
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerSet mask) const {
    // Kept between calls to save allocations, one per thread. The collider returned is the first
    // in broad-phase order, not the one nearest the centre.
    thread_local std::vector<Collider2D*> found;
    return OverlapCircleAll(center, radius, mask, found) > 0 ? found.front() : nullptr;
}

size_t PhysicsWorld::OverlapPointAll(Vec2 point, LayerSet mask, std::vector<Collider2D*>& out) const {
    out.clear();
    if (!IsFinite(point)) return 0;
    constexpr float kProbeHalfSize = 1e-4f;
    b2Vec2 p(point.x, point.y);
    m_queryScratch.clear();
    QueryCallback callback([&](b2Fixture* f) {
        // Edge and chain shapes have no inside, so Box2D's point test never matches them.
        if (f->TestPoint(p)) m_queryScratch.push_back(f);
        return true;
    });
    b2AABB box;
    box.lowerBound.Set(point.x - kProbeHalfSize, point.y - kProbeHalfSize);
    box.upperBound.Set(point.x + kProbeHalfSize, point.y + kProbeHalfSize);
    m_b2World->QueryAABB(&callback, box);
    for (b2Fixture* f : m_queryScratch) {
        Collider2D* c = ColliderOf(f);
        // Several shapes of one collider may contain the point; it is listed once.
        if (!PassesFilter(*c, mask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        out.push_back(c);
    }
    return out.size();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerSet mask) const {
    thread_local std::vector<Collider2D*> found;
    return OverlapPointAll(point, mask, found) > 0 ? found.front() : nullptr;
}

}  // namespace gv
