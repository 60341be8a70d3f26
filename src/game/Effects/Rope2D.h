#pragma once
// A rope through a list of control points: a chain of small physical boxes ("Node1", "Node2", ...)
// joined end to end by pin-like joints, fixed by immovable anchors ("ConnectionNode") at the points
// marked as connections, with a small loose end body when the last point is free. A line is drawn
// through the chain's nodes every frame.
//
// The chain is ordinary child objects of the rope. A rope placed with its control points only (a
// tile object's template) builds its chain when it is created; a saved chain is kept as it is.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"

namespace gv {
class LineRenderer;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace gv

class Rope2D : public gv::Component {
    GV_COMPONENT(Rope2D)
public:
    static constexpr const char* kConnectionNodeName = "ConnectionNode";
    static constexpr const char* kChunkName = "Node";
    // Below this length (world units) a segment has no direction.
    static constexpr float kDegenerateLength = 1e-5f;
    // The stiff, critically damped spring of every wheel joint of the chain.
    static constexpr float kWheelDampingRatio = 1.0f;
    static constexpr float kWheelFrequency = 25.0f;  // hertz
    static constexpr float kWheelAngle = 0.0f;       // degrees

    struct Node {
        gv::Vec3 position;  // in the rope object's frame
        bool connection = false;
        void Reflect(gv::Reflector& r);
    };

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // The two default control points, both fixed, and a fresh chain.
    void Reset();
    // Destroys the chain and builds it again from `nodes`.
    void Rebuild();
    // The line through the chain's nodes, in child order.
    void UpdatePositions();

    float ropeWidth = 0.25f;
    float ropeHeight = 0.1f;
    float edgeRadius = 0.0f;
    float mass = 1.0f;
    float drag = 0.25f;
    bool useHingeJoint = false;
    bool fixConnectNodes = false;
    // Only the scene editor's object list reads it.
    bool hideInHierarchy = true;
    std::vector<Node> nodes;
    gv::Ref<gv::LineRenderer> lineRenderer;

private:
    gv::GameObject* CreateChild(const char* name, gv::Vec3 localPosition, float degrees);
    gv::Rigidbody2D* AddBody(gv::GameObject& child, bool kinematic);
    gv::Rigidbody2D* CreateConnectionNode(gv::Vec3 localPosition, bool kinematic);
    gv::Rigidbody2D* BuildChunk(gv::Vec3 start, gv::Vec3 end, gv::Rigidbody2D* previous);
    void JoinEnd(gv::GameObject& connectionNode, gv::Rigidbody2D* previous);
    static void ConfigureWheel(gv::WheelJoint2D& joint);
};
