// A physics world driven by arbitrary bytes: shapes of any size (zero, negative, huge, not a number),
// bodies switched on and off, objects destroyed and moved, joints, steps and every query. Nothing may
// crash, trip Box2D's checks or leave a dangling shape behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/EdgeCollider2D.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/SolidGrid.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/WheelJoint2D.h"

namespace {

// Keeps one input quick. Box2D keeps its pairs of touching shapes in lists it walks for every new
// pair, so hundreds of shapes piled on two bodies cost seconds per step: a level's bodies carry a few
// shapes each, and a few dozen in all are enough to meet every kind of contact.
constexpr size_t kMaxObjects = 24;
// An input also ends early when its bytes run out; this cap bounds long inputs, whose further
// bytes are ignored.
constexpr size_t kMaxOperations = 400;
constexpr size_t kMaxColliders = 48;

// A forward-only cursor over the input, which it does not own. Reading past the end gives 0
// instead of failing, so an operation that starts on the last byte still gets all its arguments.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Mostly ordinary values, sometimes the awkward ones.
    float Number() {
        uint8_t b = Byte();
        switch (b) {
            case 250: return 0.0f;
            case 251: return -0.0f;
            case 252: return 1e-7f;
            case 253: return 1e7f;
            case 254: return std::numeric_limits<float>::infinity();
            case 255: return std::numeric_limits<float>::quiet_NaN();
            // Bytes 0 to 249 map to -12.5 to 12.4 in steps of 0.1, so 125 is zero and 135 is 1.0.
            // An exhausted input reads as byte 0 and therefore gives -12.5.
            default: return (static_cast<float>(b) - 125.0f) / 10.0f;
        }
    }
    gv::Vec2 Vector() {
        float x = Number();
        return {x, Number()};
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Takes one byte, or none while the world is empty, and wraps it to a valid index. Returns null
// for an empty world or an object already being destroyed, so every caller has to test the result
// before using it.
gv::GameObject* Pick(gv::World& world, Bytes& in) {
    const auto& objects = world.objects();
    if (objects.empty()) return nullptr;
    gv::GameObject* o = objects[in.Byte() % objects.size()].get();
    return o->IsDestroying() ? nullptr : o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    gv::World world;
    // Declared after the world it refers to, so it is destroyed first.
    gv::PhysicsWorld physics(world);
    std::vector<gv::RaycastHit2D> hits;
    std::vector<gv::Collider2D*> found;
    size_t colliders = 0;
    // A null object costs nothing, because && stops before the counter. Values 0 to 47 pass, so at
    // most 48 colliders are added per input; destroying objects does not give room back.
    auto roomForCollider = [&colliders](gv::GameObject* o) { return o && colliders++ < kMaxColliders; };
    // Each round reads an object choice, then an operation, then that operation's arguments. The
    // first round has no object to choose, so its first byte is the operation: byte 0 creates an
    // object, then two bytes set its position and one its layer.
    for (size_t op = 0; op < kMaxOperations && !in.Empty(); ++op) {
        gv::GameObject* o = Pick(world, in);
        switch (in.Byte() % 20) {
            case 0:
                if (world.objects().size() < kMaxObjects) {
                    gv::GameObject* made = world.CreateObject("O");
                    made->transform().SetPosition(gv::Vec3(in.Vector()));
                    made->SetLayer(in.Byte() % 4);
                    // The possible parent was picked before the new object existed, so an object
                    // is never made its own parent here.
                    if (o && in.Byte() % 2) made->transform().SetParent(&o->transform(), false);
                }
                break;
            case 1: if (roomForCollider(o)) o->AddComponent<gv::BoxCollider2D>()->SetSize(in.Vector()); break;
            case 2: if (roomForCollider(o)) o->AddComponent<gv::CircleCollider2D>()->SetRadius(in.Number()); break;
            case 3:
                // A braced list is evaluated left to right, so the six bytes fill the points in
                // order.
                if (roomForCollider(o)) o->AddComponent<gv::EdgeCollider2D>()->SetPoints({in.Vector(), in.Vector(), in.Vector()});
                break;
            case 4:
                if (o) {
                    auto* body = o->AddComponent<gv::Rigidbody2D>();
                    // The remainder keeps the cast within the values 0 to 2.
                    body->SetBodyType(static_cast<gv::BodyType>(in.Byte() % 3));
                    body->SetMass(in.Number());
                }
                break;
            case 5: if (o) o->SetActive(!o->activeSelf()); break;
            case 6: if (o) world.Destroy(o); break;
            // Destroying and flushing are separate operations, so steps, queries and edits can
            // fall between them.
            case 7: world.FlushDestroyed(); break;
            case 8: if (o) o->transform().SetPosition(gv::Vec3(in.Vector())); break;
            case 9: if (o) o->transform().SetLocalScale({in.Number(), in.Number(), 1}); break;
            case 10:
                if (auto* body = o ? o->GetComponent<gv::Rigidbody2D>() : nullptr) {
                    body->SetSimulated(!body->simulated());
                    body->SetVelocity(in.Vector());
                    body->AddForce(in.Vector(), gv::ForceMode2D::Impulse);
                    body->MovePosition(in.Vector());
                }
                break;
            case 11:
                if (auto* c = o ? o->GetComponent<gv::Collider2D>() : nullptr) {
                    c->SetEnabled(!c->enabled());
                    c->SetTrigger(in.Byte() % 2);
                    c->SetOffset(in.Vector());
                }
                break;
            case 12:
                if (o) {
                    // The two joint types need a common type for the conditional; casting one
                    // branch to the base lets the other convert to it.
                    gv::Joint2D* joint = in.Byte() % 2 ? static_cast<gv::Joint2D*>(o->AddComponent<gv::HingeJoint2D>())
                                                       : o->AddComponent<gv::WheelJoint2D>();
                    // This second pick may be null, the same object, or one without a body, so a
                    // joint also meets a null connection and a connection to its own object.
                    gv::GameObject* other = Pick(world, in);
                    joint->SetConnectedBody(other ? other->GetComponent<gv::Rigidbody2D>() : nullptr);
                    joint->SetAnchor(in.Vector());
                }
                break;
            case 13:
                if (roomForCollider(o)) {
                    // The first two numbers run from -4 to 3 and the last two from 0 to 11, zero
                    // included. Up to 63 cells are then set with coordinates from 0 to 11, chosen
                    // without regard to the grid's own numbers.
                    gv::SolidGrid grid(in.Byte() % 8 - 4, in.Byte() % 8 - 4, in.Byte() % 12, in.Byte() % 12);
                    for (int i = in.Byte() % 64; i > 0; --i) grid.SetSolid(in.Byte() % 12, in.Byte() % 12, true);
                    o->AddComponent<gv::TilemapCollider2D>()->SetSolidGrid(grid);
                }
                break;
            // An even byte gives the ordinary 0.02 step; an odd one reads a number that may be
            // negative, infinite or not a number.
            case 14: physics.Simulate(in.Byte() % 2 ? in.Number() : 0.02f); break;
            case 15: world.PhysicsStep(); break;
            case 16: physics.Raycast(in.Vector(), in.Vector(), in.Number(), gv::LayerSet(in.Byte())); break;
            case 17: physics.LinecastAll(in.Vector(), in.Vector(), gv::LayerSet::All(), hits); break;
            case 18: physics.OverlapCircleAll(in.Vector(), in.Number(), gv::LayerSet::All(), found); break;
            case 19:
                // Both switches stay set for the queries of later rounds.
                physics.SetQueriesStartInColliders(in.Byte() % 2);
                physics.SetQueriesHitTriggers(in.Byte() % 2);
                if (auto* c = o ? o->GetComponent<gv::Collider2D>() : nullptr) (void)c->bounds();
                break;
        }
    }
    return 0;
}
