/*
 * Turns control points into a chain of jointed bodies and draws a line through them. Rebuild
 * clears the children, then walks the points, passing along the last body made so that each new
 * piece is joined to the one before it. BuildChunk fills a segment with boxes, and JoinEnd ties an
 * anchor or loose end to the last of them. Children are created in chain order, which both the
 * chunk names and the line rely on.
 */
#include "game/Effects/Rope2D.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/WheelJoint2D.h"
#include "engine/Render/LineRenderer.h"

void Rope2D::Node::Reflect(gv::Reflector& r) {
    r.Field("position", position);
    r.Field("connection", connection);
}

void Rope2D::Reflect(gv::Reflector& r) {
    r.Field("ropeWidth", ropeWidth);
    r.Field("ropeHeight", ropeHeight);
    r.Field("edgeRadius", edgeRadius);
    r.Field("mass", mass);
    r.Field("drag", drag);
    r.Field("useHingeJoint", useHingeJoint);
    r.Field("fixConnectNodes", fixConnectNodes);
    r.Field("hideInHierarchy", hideInHierarchy);
    r.Field("nodes", nodes);
    r.Field("lineRenderer", lineRenderer);
    if (r.IsReading()) {
        r.CheckAfterLoad("ropeWidth", [this](const gv::FieldReader& site) {
            // Written as a negated comparison so that NaN fails too. BuildChunk divides by the
            // width.
            if (!(ropeWidth > 0.0f) || !(ropeHeight > 0.0f))
                site.Fail("a rope's chunks need a positive size");
        });
    }
}

void Rope2D::Awake() {
    if (transform().childCount() == 0 && !nodes.empty()) Rebuild();
}

void Rope2D::Update() {
    UpdatePositions();
}

// At the default width of 0.25, the span of 2 units becomes 8 chunks between two anchors, 10
// children in all.
void Rope2D::Reset() {
    nodes = {{{-1.0f, 0.0f, 0.0f}, true}, {{1.0f, 0.0f, 0.0f}, true}};
    Rebuild();
}

gv::GameObject* Rope2D::CreateChild(const char* name, gv::Vec3 localPosition, float degrees) {
    gv::GameObject* child = world().CreateObject(name);
    // The chain takes the rope's own layer.
    child->SetLayer(gameObject().layer());
    child->transform().SetParent(&transform(), false);
    child->transform().SetLocalPosition(localPosition);
    child->transform().SetLocalRotation(degrees);
    return child;
}

gv::Rigidbody2D* Rope2D::AddBody(gv::GameObject& child, bool kinematic) {
    auto* body = child.AddComponent<gv::Rigidbody2D>();
    body->SetMass(mass);
    body->SetLinearDamping(drag);
    body->SetKinematic(kinematic);
    return body;
}

gv::Rigidbody2D* Rope2D::CreateConnectionNode(gv::Vec3 localPosition, bool kinematic) {
    return AddBody(*CreateChild(kConnectionNodeName, localPosition, 0.0f), kinematic);
}

void Rope2D::ConfigureWheel(gv::WheelJoint2D& joint) {
    joint.SetSuspension({kWheelDampingRatio, kWheelFrequency, kWheelAngle});
}

// Each segment ends at a control point. A connection gets an anchor there, from which the next
// segment starts; a point without one adds no body, and the chain just bends there.
void Rope2D::Rebuild() {
    // The old chain leaves at once, so the new nodes are numbered from a rope without children.
    while (transform().childCount() > 0) {
        // Detaching is what lowers the child count and ends this loop.
        gv::Transform* child = transform().GetChild(transform().childCount() - 1);
        child->SetParent(nullptr);
        world().Destroy(&child->gameObject());
    }
    if (!lineRenderer) lineRenderer = gameObject().GetComponent<gv::LineRenderer>();
    if (nodes.empty()) {
        // With no children left, this empties the line as well.
        UpdatePositions();
        return;
    }
    // The first point always gets a body, kinematic if it is a connection and free otherwise, so
    // the first chunk has something to join.
    gv::Rigidbody2D* previous = CreateConnectionNode(nodes[0].position, nodes[0].connection);
    for (size_t i = 1; i < nodes.size(); ++i) {
        previous = BuildChunk(nodes[i - 1].position, nodes[i].position, previous);
        if (nodes[i].connection) {
            gv::Rigidbody2D* anchor = CreateConnectionNode(nodes[i].position, true);
            JoinEnd(anchor->gameObject(), previous);
            previous = anchor;
        }
    }
    // A last point that is a connection already got its anchor in the loop.
    if (!nodes.back().connection) {
        gv::Rigidbody2D* looseEnd = CreateConnectionNode(nodes.back().position, false);
        JoinEnd(looseEnd->gameObject(), previous);
    }
    UpdatePositions();
}

// Returns the last chunk's body, or `previous` unchanged when start and end coincide and no chunk
// is made.
gv::Rigidbody2D* Rope2D::BuildChunk(gv::Vec3 start, gv::Vec3 end, gv::Rigidbody2D* previous) {
    const gv::Vec3 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Avoids dividing by a length near zero; the step and angle then come out as zero.
    const gv::Vec3 direction = length <= kDegenerateLength ? gv::Vec3{} : d * (1.0f / length);
    const gv::Vec3 step = direction * ropeWidth;
    const float degrees = std::atan2(step.y, step.x) * 180.0f / std::numbers::pi_v<float>;
    // Chunks keep their full width, so a remainder adds one that reaches past the end: length 1.1
    // at width 0.25 gives 4 + 1 = 5 chunks, covering 1.25.
    int count = static_cast<int>(std::floor(length / ropeWidth));
    if (std::fmod(length, ropeWidth) > 0.0f) ++count;
    gv::Vec3 centre = start + step * 0.5f;
    for (int j = 0; j < count; ++j) {
        // Numbered by the children present: the first anchor is child 0, so chunks start at Node1.
        // An anchor in mid-rope takes a number too, so after Node8 and an anchor comes Node10.
        const std::string name = kChunkName + std::to_string(transform().childCount());
        gv::GameObject* chunk = CreateChild(name.c_str(), centre, degrees);
        gv::Rigidbody2D* body = AddBody(*chunk, false);
        auto* box = chunk->AddComponent<gv::BoxCollider2D>();
        box->SetSize({ropeWidth, ropeHeight});
        box->SetEdgeRadius(edgeRadius);
        // With hinges chosen, fixConnectNodes still gives the first chunk of each segment a wheel
        // joint; JoinEnd does the same at the end.
        if (!useHingeJoint || (j == 0 && fixConnectNodes)) {
            auto* wheel = chunk->AddComponent<gv::WheelJoint2D>();
            wheel->SetConnectedBody(previous);
            wheel->SetAnchor({-ropeWidth / 2.0f, 0.0f});
            // A kinematic body is an anchor and is held at its centre; otherwise the joint sits at
            // the far end of the previous chunk, half a width along.
            const bool fixed = previous && previous->isKinematic();
            wheel->SetConnectedAnchor(fixed ? gv::Vec2{0.0f, 0.0f} : gv::Vec2{ropeWidth / 2.0f, 0.0f});
            ConfigureWheel(*wheel);
        } else {
            auto* hinge = chunk->AddComponent<gv::HingeJoint2D>();
            hinge->SetConnectedBody(previous);
            hinge->SetAnchor({-ropeWidth / 2.0f, 0.0f});
        }
        previous = body;
        centre = centre + step;
    }
    return previous;
}

// The joint is placed on the connection node and reaches back to the chain, pinning the node's
// centre to the far end of the last chunk.
void Rope2D::JoinEnd(gv::GameObject& connectionNode, gv::Rigidbody2D* previous) {
    if (!useHingeJoint || fixConnectNodes) {
        auto* wheel = connectionNode.AddComponent<gv::WheelJoint2D>();
        wheel->SetConnectedBody(previous);
        wheel->SetAnchor({0.0f, 0.0f});
        wheel->SetConnectedAnchor({ropeWidth / 2.0f, 0.0f});
        ConfigureWheel(*wheel);
    } else {
        auto* hinge = connectionNode.AddComponent<gv::HingeJoint2D>();
        hinge->SetConnectedBody(previous);
        hinge->SetAnchor({0.0f, 0.0f});
    }
}

void Rope2D::UpdatePositions() {
    gv::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    const size_t count = transform().childCount();
    // The points set below are the children's world positions.
    line->SetUseWorldSpace(true);
    if (line->positionCount() != count) line->SetPositionCount(count);
    // Every child becomes a point, so an unrelated object parented to the rope would bend the line
    // too.
    for (size_t i = 0; i < count; ++i) {
        const gv::Vec3 p = transform().GetChild(i)->position();
        line->SetPosition(i, {p.x, p.y});
    }
}
