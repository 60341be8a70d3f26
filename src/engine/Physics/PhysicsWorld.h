#pragma once
// The 2D simulation of one World (Box2D underneath). One world unit is one tile cell.
//
// Make it with the World (objects made before it join it then) and let it go before the World does:
//
//     gv::World world;
//     gv::PhysicsWorld physics(world);     // registers itself as the world's physics system
//
// In FrameStage::PhysicsStep (after every FixedUpdate) it steps the simulation by the fixed step,
// unless automatic simulation is off; then only Simulate() called by code advances it. Each step:
// transforms moved by code teleport their bodies, kinematic moves are applied, Box2D steps, bodies write
// their transforms back, and the contact notices queued during the step are delivered.
//
// Bodies, colliders and joints are components (Rigidbody2D, *Collider2D, *Joint2D); they join the
// simulation of their World's PhysicsWorld when enabled.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/SlotList.h"
#include "engine/Core/World.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/Collision2D.h"
#include "engine/Physics/LayerSet.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/RaycastHit2D.h"

namespace gv {

class Collider2D;
class Rigidbody2D;
class Joint2D;

class PhysicsWorld final : public EngineSystem {
public:
    // Box2D's recommended solver iterations.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Rays asked for "as far as it goes" stop here: far beyond any level.
    static constexpr float kMaxQueryDistance = 100000.0f;

    explicit PhysicsWorld(World& world, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, or nullptr when it has none.
    static PhysicsWorld* Find(const World& world);
    // The physics of World::Current(), or nullptr.
    static PhysicsWorld* Current();

    World& world() const { return *m_world; }
    void ApplySettings(const PhysicsSettings& settings);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    bool autoSimulation() const { return m_autoSimulation; }
    void SetAutoSimulation(bool on) { m_autoSimulation = on; }
    // Whether ray, segment and overlap queries report trigger colliders.
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool on) { m_queriesHitTriggers = on; }
    // Whether a ray reports, at distance 0, a collider that contains its origin.
    bool queriesStartInColliders() const { return m_queriesStartInColliders; }
    void SetQueriesStartInColliders(bool on) { m_queriesStartInColliders = on; }
    // Which layers collide is the layer table's (Layers::Collide). After changing it, call this so that
    // pairs already touching are judged again.
    void RefilterAll();

    // Advances the simulation by `seconds` (the fixed step when driven by the frame).
    void Simulate(float seconds);

    // ---- queries (filtered by layer; triggers and start-inside as the settings say) ----
    // First hit along a ray; `direction` need not be of unit length.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxQueryDistance,
                         LayerSet mask = LayerSet::All()) const;
    // Every hit along the ray, nearest first (one per collider). Returns the number of hits.
    size_t RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerSet mask,
                      std::vector<RaycastHit2D>& out) const;
    RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerSet mask = LayerSet::All()) const;
    size_t LinecastAll(Vec2 start, Vec2 end, LayerSet mask, std::vector<RaycastHit2D>& out) const;
    // Colliders overlapping the circle, each once, in the broad phase's order.
    size_t OverlapCircleAll(Vec2 center, float radius, LayerSet mask, std::vector<Collider2D*>& out) const;
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerSet mask = LayerSet::All()) const;
    size_t OverlapPointAll(Vec2 point, LayerSet mask, std::vector<Collider2D*>& out) const;
    Collider2D* OverlapPoint(Vec2 point, LayerSet mask = LayerSet::All()) const;

    // ---- used by the physics components ----
    b2World& b2() { return *m_b2World; }
    // A static body at the origin: what joints without a connected body hold on to.
    b2Body* GroundBody() const { return m_ground; }
    b2Body* CreateB2Body(const b2BodyDef& def);
    void DestroyB2Body(b2Body* body);
    void DestroyB2Fixture(b2Fixture* fixture);
    // A fixture made `proxies` broad-phase entries (its shape's children on an enabled body).
    void NoteProxiesMade(int proxies) { m_proxiesSinceStep += proxies; }
    // `slot` is the member's own place in the list (see SlotList).
    void Register(Rigidbody2D& body, int& slot);
    void Unregister(Rigidbody2D& body, int& slot);
    void Register(Collider2D& collider, int& slot);
    void Unregister(Collider2D& collider, int& slot);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    bool IsStepping() const { return m_stepping; }
    // Whether a dynamic body may be asleep. Only a step puts bodies to sleep, so what one look at the
    // bodies finds holds until the next step: a level's thousand new shapes ask once.
    bool MayHaveSleepingBodies();
    // Contacts ended outside a step (a collider disabled or destroyed) are told at once.
    void DeliverPendingNotices();

    void OnStage(FrameStage stage) override;

private:
    class ContactRelay;
    struct Notice;
    struct TouchingPair;

    void AdoptExisting();
    void SyncTransformsIn();
    void SyncTransformsOut();
    void CreatePendingJoints();
    void OnBegin(b2Contact& contact);
    void OnEnd(b2Contact& contact);
    void Deliver(const Notice& notice);
    void DeliverStays();
    bool PassesFilter(const Collider2D& collider, LayerSet mask) const;
    size_t CollectStartInside(Vec2 origin, Vec2 direction, LayerSet mask, std::vector<RaycastHit2D>* all,
                              RaycastHit2D* first) const;

    World* m_world;
    std::unique_ptr<b2World> m_b2World;
    std::unique_ptr<ContactRelay> m_relay;
    b2Body* m_ground = nullptr;
    bool m_autoSimulation = true;
    bool m_queriesHitTriggers = true;
    bool m_queriesStartInColliders = true;
    bool m_stepping = false;
    bool m_delivering = false;
    float m_lastStepSeconds = 0.02f;

    // In the order they joined: the order every step syncs them in.
    // Broad-phase entries made since the last step, each still waiting in Box2D's list of moved
    // proxies, which every removal searches whole.
    int64_t m_proxiesSinceStep = 0;
    enum class Sleepers { Unknown, None, Some };
    Sleepers m_sleepers = Sleepers::Unknown;
    void FindPairsIfCrowded();
    SlotList<Rigidbody2D> m_bodies;
    SlotList<Collider2D> m_colliders;
    std::vector<Joint2D*> m_joints;
    std::vector<Notice> m_notices;
    std::vector<Notice> m_deliveryScratch;
    std::vector<TouchingPair> m_pairs;
    mutable std::vector<b2Fixture*> m_queryScratch;
};

}  // namespace gv
