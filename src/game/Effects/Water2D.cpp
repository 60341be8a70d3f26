/*
 * Keeps a row of surface heights in parallel arrays, one entry per node, and steps them as coupled
 * springs. Rebuild sizes the arrays, BuildMesh fills them together with the mesh, and ShowMesh
 * hands the mesh to the renderer. After that the trigger callbacks only add to velocities through
 * MakeWave, and Step turns velocities into heights, which UpdateSurface copies to the mesh, the
 * renderer and the optional line. Index i means the same node in every array and the same vertex
 * in the mesh's top row.
 */
#include "game/Effects/Water2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Common/GVDebug.h"

void Water2D::Material::Reflect(gv::Reflector& r) {
    r.ArtField("sprite", sprite);
    r.Field("surfaceColor", surfaceColor);
    r.Field("deepColor", deepColor);
}

void Water2D::Reflect(gv::Reflector& r) {
    r.Field("nodeSpacing", nodeSpacing);
    r.Field("width", width);
    r.Field("height", height);
    r.Field("waterMaterial", waterMaterial);
    r.Field("springconstant", springconstant);
    r.Field("damping", damping);
    r.Field("spread", spread);
    r.Field("collisionForce", collisionForce);
    r.Field("stayForce", stayForce);
    r.Field("waveOffset", waveOffset);
    r.Field("min", min);
    r.Field("max", max);
    r.Field("surfaceLine", surfaceLine);
    if (r.IsReading()) {
        r.CheckAfterLoad("nodeSpacing", [this](const gv::FieldReader& site) {
            // The tests are negated so that NaN fails too, since NaN > 0 is false. nodeSpacing and
            // height are both divisors later, in Rebuild and BuildMesh.
            if (!(nodeSpacing > 0.0f) || !(width >= 0.0f) || !(height > 0.0f))
                site.Fail("a pool needs a positive node spacing and height and a width of at least 0");
            if (!gameObject().GetComponent<gv::BoxCollider2D>())
                site.Fail("a pool needs a box trigger on its object");
        });
    }
}

void Water2D::Awake() {
    Rebuild();
}

// A width of 2 with a spacing of 0.1 gives 20 gaps and so 21 nodes. Calling it again puts the
// surface back to rest: all waves are lost.
void Water2D::Rebuild() {
    // Halves go to the even integer (the default rounding mode).
    countOfNodes = static_cast<int32_t>(std::nearbyint(width / nodeSpacing)) + 1;
    // At least one node is kept, because n - 1 in BuildMesh is unsigned and would wrap at n = 0.
    const size_t n = static_cast<size_t>(std::max(countOfNodes, 1));
    for (std::vector<float>* values :
         {&xpositions, &ypositions, &velocities, &accelerations, &leftDeltas, &rightDeltas})
        values->assign(n, 0.0f);
    BuildMesh();
    ShowMesh();
    coll2D = gameObject().GetComponent<gv::BoxCollider2D>();
    if (gv::BoxCollider2D* box = coll2D.Get()) {
        box->SetSize({width, height});
    } else {
        GVDebug::LogError(*this, "the pool has no box trigger: nothing will splash");
    }
}

void Water2D::BuildMesh() {
    const size_t n = xpositions.size();
    m_mesh.vertices.assign(2 * n, {});
    m_mesh.uv.assign(2 * n, {});
    m_mesh.triangles.clear();
    m_mesh.triangles.reserve(6 * (n - 1));
    const float top = height / 2.0f;
    float s = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float x = s - width / 2.0f;
        m_mesh.vertices[i] = {x, top, 0.0f};
        // The bottom vertex of node i sits at n + i, and UpdateSurface relies on the top row
        // coming first.
        m_mesh.vertices[n + i] = {x, -top, 0.0f};
        m_mesh.uv[i] = {s / height, 1.0f};
        m_mesh.uv[n + i] = {s / height, 0.0f};
        xpositions[i] = x;
        ypositions[i] = top;
        velocities[i] = 0.0f;
        accelerations[i] = 0.0f;
        s += nodeSpacing;
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        const int a = static_cast<int>(k), b = static_cast<int>(k + 1);
        const int c = static_cast<int>(n + k), d = static_cast<int>(n + k + 1);
        // Two triangles per gap, both wound the same way. With 21 nodes the first gap has a = 0, b
        // = 1, c = 21, d = 22, giving (0, 1, 22) and (21, 0, 22).
        m_mesh.triangles.insert(m_mesh.triangles.end(), {a, b, d, c, a, d});
    }
}

void Water2D::ShowMesh() {
    gv::MeshRenderer* display = gameObject().GetComponent<gv::MeshRenderer>();
    // An existing renderer is reused, so a repeated Rebuild does not add another.
    if (!display) display = gameObject().AddComponent<gv::MeshRenderer>();
    m_display = display;
    const size_t count = m_mesh.vertices.size();
    std::vector<gv::Vec2> points(count);
    std::vector<gv::Color> colors(count);
    std::vector<gv::Vec2> uvs(count);
    const size_t n = count / 2;
    for (size_t i = 0; i < count; ++i) {
        points[i] = {m_mesh.vertices[i].x, m_mesh.vertices[i].y};
        const bool surface = i < n;
        colors[i] = surface ? waterMaterial.surfaceColor : waterMaterial.deepColor;
        // The water's picture is the same all along the pool: only its height is mapped, so the mesh's
        // own repeat along x never reaches past the picture's edge in the atlas.
        uvs[i] = {0.5f, m_mesh.uv[i].y};
    }
    display->SetMesh(std::move(points), m_mesh.triangles, std::move(colors), std::move(uvs));
    display->SetSprite(waterMaterial.sprite);
    UpdateSurface();
}

int Water2D::NearestNode(float localX) const {
    // -1 remains the answer when there are no nodes; MakeWave tests for it before indexing.
    int nearest = -1;
    float best = 0.0f;
    const size_t n = xpositions.size();
    for (size_t i = 0; i < n; ++i) {
        const float distance = std::abs(m_mesh.vertices[i].x - localX);
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

void Water2D::MakeWave(gv::Vec3 worldPosition, float strength) {
    // The point is taken into the pool's own frame first, because node positions are local; its
    // height plays no part.
    const int node = NearestNode(transform().InverseTransformPoint(worldPosition).x);
    if (node >= 0) velocities[static_cast<size_t>(node)] += strength;
}

void Water2D::FixedUpdate() {
    Step();
}

void Water2D::Step() {
    const size_t n = ypositions.size();
    const float rest = height / 2.0f;
    for (size_t i = 0; i < n; ++i) {
        accelerations[i] = -(springconstant * (ypositions[i] - rest) + damping * velocities[i]);
        // The node moves by its old velocity; the new acceleration shows in the height only on the
        // next step.
        ypositions[i] += velocities[i];
        velocities[i] += accelerations[i];
        if (ypositions[i] < min)
            ypositions[i] = min;
        else if (ypositions[i] > max)
            ypositions[i] = max;
    }
    for (size_t i = 1; i < n; ++i) {
        leftDeltas[i] = spread * (ypositions[i] - ypositions[i - 1]);
        velocities[i - 1] += leftDeltas[i];
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        rightDeltas[i] = spread * (ypositions[i] - ypositions[i + 1]);
        velocities[i + 1] += rightDeltas[i];
    }
    // Heights change only after both delta passes have read them. Adding the deltas inside those
    // loops would make the result depend on the direction of the sweep.
    for (size_t i = 1; i < n; ++i) ypositions[i - 1] += leftDeltas[i];
    for (size_t i = 0; i + 1 < n; ++i) ypositions[i + 1] += rightDeltas[i];
    UpdateSurface();
}

void Water2D::UpdateSurface() {
    const size_t n = ypositions.size();
    for (size_t i = 0; i < n; ++i) m_mesh.vertices[i].y = ypositions[i];
    if (gv::MeshRenderer* display = m_display.Get()) {
        // The renderer holds its own vertex list, so the heights are written there as well. Only
        // the first n entries, the top row, move; the bottom stays flat.
        std::vector<gv::Vec2>& shown = display->vertices();
        for (size_t i = 0; i < n && i < shown.size(); ++i) shown[i].y = ypositions[i];
    }
    gv::LineRenderer* line = surfaceLine.Get();
    if (!line) return;
    // The points set below are in the pool's frame, so the line must not read them as world
    // positions.
    line->SetUseWorldSpace(false);
    if (line->positionCount() != n) line->SetPositionCount(n);
    for (size_t i = 0; i < n; ++i) line->SetPosition(i, {xpositions[i], ypositions[i]});
}

void Water2D::OnTriggerEnter2D(gv::Collider2D& other) {
    MakeWave(other.transform().position(), -collisionForce);
}

void Water2D::OnTriggerExit2D(gv::Collider2D& other) {
    MakeWave(other.transform().position(), collisionForce);
}

// A collider whose object has no rigidbody makes no wake, though it still splashes on entering and
// leaving. With the defaults, a body at x = 3 moving right at 1 adds 0.05 to the velocity of the
// node nearest x = 3.5.
void Water2D::OnTriggerStay2D(gv::Collider2D& other) {
    const gv::Rigidbody2D* body = other.gameObject().GetComponent<gv::Rigidbody2D>();
    if (!body) return;
    const float vx = body->velocity().x;
    if (std::abs(vx) < kWakeMinSpeed) return;
    const gv::Vec3 p = other.transform().position();
    MakeWave({vx > 0.0f ? p.x + waveOffset : p.x - waveOffset, p.y, p.z}, stayForce);
}
