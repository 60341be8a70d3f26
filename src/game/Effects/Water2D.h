#pragma once
// A rectangular pool whose surface is a row of one-dimensional springs. The pool spans ±width/2 and
// ±height/2 about its object; its box trigger is sized to match. Bodies that fall in push the surface
// node nearest to them down, bodies that leave throw it up, and a body wading through at a fair
// speed raises a small bow wave just ahead of itself; each physics step the springs pull the nodes
// back to rest and pass part of every height difference to the neighbours, so the disturbance runs
// along the surface as waves. The surface mesh is moved in place every step.
//
// Every quantity is per physics step: the step length does not enter the equations.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"

namespace gv {
class BoxCollider2D;
class LineRenderer;
class MeshRenderer;
}  // namespace gv

class Water2D : public gv::Component {
    GV_COMPONENT(Water2D)
public:
    // A body slower than this sideways (units per second) makes no wake.
    static constexpr float kWakeMinSpeed = 0.25f;

    // How the water looks: the picture stretched over the mesh and the colours of its top and bottom.
    struct Material {
        std::string sprite = "fx/white";
        gv::Color surfaceColor{0.35f, 0.75f, 0.85f, 0.75f};
        gv::Color deepColor{0.05f, 0.2f, 0.3f, 0.85f};
        void Reflect(gv::Reflector& r);
    };
    // The surface mesh in the object's frame: 2n vertices (top row, then bottom row), their texture
    // coordinates (the texture keeps its aspect along the pool) and 6(n-1) triangle indices.
    struct Mesh {
        std::vector<gv::Vec3> vertices;
        std::vector<gv::Vec2> uv;
        std::vector<int> triangles;
    };

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerStay2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;

    // Nodes, mesh and trigger size from the current settings.
    void Rebuild();
    void AutoUpdate() { Rebuild(); }
    // Adds `strength` to the velocity of the surface node nearest to `worldPosition` (along x).
    void MakeWave(gv::Vec3 worldPosition, float strength);
    // One physics step of the surface (what FixedUpdate does).
    void Step();

    const Mesh& mesh() const { return m_mesh; }
    // The surface node nearest to a local x (the first one on a tie).
    int NearestNode(float localX) const;

    float nodeSpacing = 0.1f;
    float width = 2.0f;
    float height = 1.0f;
    Material waterMaterial;
    float springconstant = 0.02f;
    float damping = 0.04f;
    float spread = 0.05f;
    float collisionForce = 0.5f;
    float stayForce = 0.05f;
    float waveOffset = 0.5f;
    float min = 0.25f;
    float max = 1.0f;
    // A bright line along the surface, when the template gives one.
    gv::Ref<gv::LineRenderer> surfaceLine;

    int32_t countOfNodes = 0;
    std::vector<float> xpositions;
    std::vector<float> ypositions;
    std::vector<float> velocities;
    std::vector<float> accelerations;
    std::vector<float> leftDeltas;
    std::vector<float> rightDeltas;

private:
    void BuildMesh();
    void ShowMesh();
    void UpdateSurface();

    Mesh m_mesh;
    gv::Ref<gv::MeshRenderer> m_display;
    gv::Ref<gv::BoxCollider2D> coll2D;
};
