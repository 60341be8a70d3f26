// The rope's chain as it is built from its control points, and how it hangs on the real physics.

#include <gtest/gtest.h>

#include <string>

#include "../Player/PlayerWorld.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/WheelJoint2D.h"
#include "engine/Render/LineRenderer.h"
#include "game/Effects/Rope2D.h"

namespace playertest {
namespace {

// Builds ropes in the player's world and reaches the pieces of a chain by their child index, which
// runs from the start node along the chain to its end.
class RopeTest : public PlayerWorld {
protected:
    // Gives the rope its layer, place and line, but asks for no chain: the caller either takes the
    // default with Reset or sets the fields and calls Rebuild.
    Rope2D* MakeRope(gv::Vec2 at) {
        gv::GameObject* object = world.CreateObject("Rope");
        object->SetLayer(*gv::Layers::NameToIndex("Debris"));
        object->transform().SetPosition(gv::Vec3(at));
        object->AddComponent<gv::LineRenderer>();
        return object->AddComponent<Rope2D>();
    }
    static gv::GameObject& Child(const Rope2D& rope, size_t i) {
        return rope.transform().GetChild(i)->gameObject();
    }
    static gv::Rigidbody2D& Body(const Rope2D& rope, size_t i) {
        return *Child(rope, i).GetComponent<gv::Rigidbody2D>();
    }
};

TEST_F(RopeTest, TheDefaultRopeIsAChainOfEightChunksBetweenTwoFixedAnchors) {
    Rope2D* rope = MakeRope({0, 5});
    rope->Reset();
    // The start node, eight chunks and the end node.
    ASSERT_EQ(rope->transform().childCount(), 10u);
    EXPECT_EQ(Child(*rope, 0).name(), "ConnectionNode");
    EXPECT_TRUE(Body(*rope, 0).isKinematic());
    EXPECT_EQ(Child(*rope, 0).transform().localPosition(), gv::Vec3(-1, 0, 0));
    for (size_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        gv::GameObject& chunk = Child(*rope, i);
        EXPECT_EQ(chunk.name(), "Node" + std::to_string(i));
        // A chunk is placed by its centre, half a chunk past its beginning: the first at -1 +
        // 0.125 = -0.875, the eighth at -1.125 + 2 = 0.875, which leaves 0.125 to the end node at
        // 1.
        EXPECT_NEAR(chunk.transform().localPosition().x, -1.125f + 0.25f * static_cast<float>(i), 1e-5f);
        EXPECT_FALSE(Body(*rope, i).isKinematic());
        EXPECT_EQ(chunk.layer(), rope->gameObject().layer());
        auto* box = chunk.GetComponent<gv::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), gv::Vec2(0.25f, 0.1f));
        auto* joint = chunk.GetComponent<gv::WheelJoint2D>();
        ASSERT_NE(joint, nullptr);
        // The joint sits on the later piece and points back to the one before it, so the start
        // node needs none.
        EXPECT_EQ(joint->connectedBody(), &Body(*rope, i - 1));
        // Half a chunk to the left of the centre, the near end of a chunk 0.25 long.
        EXPECT_EQ(joint->anchor(), gv::Vec2(-0.125f, 0.0f));
        // Against a fixed anchor the chunk pins to its centre, otherwise to the far end of the last chunk.
        EXPECT_EQ(joint->connectedAnchor(), i == 1 ? gv::Vec2(0, 0) : gv::Vec2(0.125f, 0.0f));
        EXPECT_EQ(joint->suspension().frequency, 25.0f);
        EXPECT_EQ(joint->suspension().dampingRatio, 1.0f);
        EXPECT_EQ(joint->suspension().angle, 0.0f);
    }
    gv::GameObject& end = Child(*rope, 9);
    EXPECT_EQ(end.name(), "ConnectionNode");
    EXPECT_TRUE(Body(*rope, 9).isKinematic());
    auto* endJoint = end.GetComponent<gv::WheelJoint2D>();
    ASSERT_NE(endJoint, nullptr);
    EXPECT_EQ(endJoint->connectedBody(), &Body(*rope, 8));
    // The end node is tied to the far end of chunk 8, just as a chunk is tied to the chunk before
    // it.
    EXPECT_EQ(endJoint->connectedAnchor(), gv::Vec2(0.125f, 0.0f));
    // One point of the line for each child, the two end nodes included.
    EXPECT_EQ(rope->gameObject().GetComponent<gv::LineRenderer>()->positionCount(), 10u);
}

TEST_F(RopeTest, ChunkCountsLooseEndsAndHingesFollowTheSettings) {
    struct Case {
        const char* what;
        float length;
        bool lastFixed, hinges, fixConnectNodes;
        size_t children;  // start node, chunks, end node
        bool lastKinematic;
        // Together they make one joint less than there are children, since only the start node has
        // none: 4 children give 3 joints, 6 give 5.
        int wheels, hingeJoints;
    };
    // The children follow from the length: 0.5 holds two chunks of 0.25, which with the two nodes
    // makes 4, and 1.0 holds four, which makes 6. In the last case the joints at the two end nodes
    // are wheels and the three between chunks stay hinges.
    const Case cases[] = {
        // 0.3 with 0.25 chunks: a second chunk that overhangs the end point by 0.2.
        {"short", 0.3f, true, false, false, 4, true, 3, 0},
        {"exact", 0.5f, true, false, false, 4, true, 3, 0},
        {"loose end", 0.5f, false, false, false, 4, false, 3, 0},
        {"hinges", 1.0f, true, true, false, 6, true, 0, 5},
        {"hinges, wheels at anchors", 1.0f, true, true, true, 6, true, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a rope of its own. The earlier ropes stay in the world, but the counts
        // below look only under this one, and no frame runs in between.
        Rope2D* rope = MakeRope({0, 5});
        rope->useHingeJoint = c.hinges;
        rope->fixConnectNodes = c.fixConnectNodes;
        // A node is a position relative to the rope and a flag that says whether it is fixed.
        rope->nodes = {{{0, 0, 0}, true}, {{c.length, 0, 0}, c.lastFixed}};
        rope->Rebuild();
        ASSERT_EQ(rope->transform().childCount(), c.children);
        // The last child is the end node, and its flag alone decides this: a loose end is a
        // dynamic body.
        EXPECT_EQ(Body(*rope, c.children - 1).isKinematic(), c.lastKinematic);
        std::vector<gv::WheelJoint2D*> wheels;
        std::vector<gv::HingeJoint2D*> hinges;
        rope->gameObject().GetComponentsInChildren(wheels);
        rope->gameObject().GetComponentsInChildren(hinges);
        EXPECT_EQ(wheels.size(), static_cast<size_t>(c.wheels));
        EXPECT_EQ(hinges.size(), static_cast<size_t>(c.hingeJoints));
    }
}

TEST_F(RopeTest, ARebuiltRopeNumbersItsNewChainAfresh) {
    Rope2D* rope = MakeRope({0, 5});
    rope->Reset();
    // Two stretches of 0.5 with two chunks each and a node between them: 3 nodes and 4 chunks make
    // 7 children. The ten from Reset must be gone, or the list of names would be longer.
    rope->nodes = {{{0, 0, 0}, true}, {{0.5f, 0, 0}, true}, {{1.0f, 0, 0}, false}};
    rope->Rebuild();
    std::vector<std::string> names;
    for (size_t i = 0; i < rope->transform().childCount(); ++i) names.push_back(Child(*rope, i).name());
    // A chunk is numbered by its child index, not by a count of chunks: the middle node takes
    // index 3, so Node4 follows Node2.
    EXPECT_EQ(names, (std::vector<std::string>{"ConnectionNode", "Node1", "Node2", "ConnectionNode", "Node4",
                                               "Node5", "ConnectionNode"}));
}

TEST_F(RopeTest, OnThePhysicsTheAnchorsHoldAndTheRestHangsUnderGravity) {
    // Fixed at both ends, the chain sags between them; fixed at the top only, it hangs straight down.
    Rope2D* bridge = MakeRope({0, 10});
    bridge->Reset();
    Rope2D* hanging = MakeRope({6, 10});
    hanging->nodes = {{{0, 0, 0}, true}, {{1.5f, 0, 0}, false}};  // built sideways, it swings down
    hanging->Rebuild();
    // Time enough for the loose rope to swing down and for both chains to come nearly to rest.
    Frames(600);

    // Compared exactly: a kinematic body is not moved by gravity or by the pull of the chain.
    EXPECT_EQ(Body(*bridge, 0).position(), gv::Vec2(-1, 10));
    EXPECT_EQ(Body(*bridge, 9).position(), gv::Vec2(1, 10));
    EXPECT_LT(Body(*bridge, 4).position().y, 10.0f - 0.02f) << "the middle of the chain sags";
    // Chunk 4 was built at -1.125 + 1 = -0.125, so it may sink but hardly move sideways.
    EXPECT_NEAR(Body(*bridge, 4).position().x, -0.125f, 0.15f);

    EXPECT_EQ(Body(*hanging, 0).position(), gv::Vec2(6, 10));
    const size_t last = hanging->transform().childCount() - 1;
    const gv::Vec2 end = Body(*hanging, last).position();
    EXPECT_NEAR(end.x, 6.0f, 0.3f) << "the loose end came to hang under the anchor";
    // The chain is 1.5 long, so hanging straight its end lies near y 8.5; anything below 8.8
    // passes.
    EXPECT_LT(end.y, 10.0f - 1.2f);
    // The drawn line runs through the chain as it hangs.
    const auto* line = hanging->gameObject().GetComponent<gv::LineRenderer>();
    // The last point has the same index as the last child, which lets the two be compared below.
    ASSERT_EQ(line->positionCount(), last + 1);
    EXPECT_NEAR(line->GetPosition(last).x, end.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(last).y, end.y, 1e-4f);
}

}  // namespace
}  // namespace playertest
