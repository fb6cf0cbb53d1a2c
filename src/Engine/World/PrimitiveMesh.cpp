/*
 * Generates the triangle meshes of the built-in shapes in code and looks them up by enum value or
 * name. Each shape function feeds vertices and faces to a Builder, either directly or through
 * Revolve and Cap, and Finish then derives bounds and gradient from the collected positions. Faces
 * wind counter-clockwise seen from outside, which every helper relies on its caller's vertex or
 * ring order to keep.
 */
#include "Engine/World/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24; // around the y axis
constexpr int kRings = 12;    // pole to pole on a sphere

class Builder {
public:
    uint32_t Vertex(glm::vec3 position, glm::vec3 normal) {
        mesh_.positions.push_back(position);
        // Normalizing a zero vector would give NaN, so a zero normal becomes straight up.
        mesh_.normals.push_back(glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 1, 0));
        return static_cast<uint32_t>(mesh_.positions.size() - 1);
    }
    // Counter-clockwise seen from outside.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    // The corners must go round the edge counter-clockwise; the quad is split along the diagonal
    // from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Call this once, after the last vertex: it moves the mesh out of the builder.
    MeshData Finish() {
        glm::vec3 lo(1e30f);
        glm::vec3 hi(-1e30f);
        for (const glm::vec3& p : mesh_.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        mesh_.boundsMin = lo;
        mesh_.boundsMax = hi;
        const float height = hi.y - lo.y;
        for (const glm::vec3& p : mesh_.positions) {
            // On a cylinder from y = -1 to 1, a vertex at y = 0 would get 0.5. A flat shape has no
            // height to divide by, so the plane gets 1 throughout.
            mesh_.gradient.push_back(height > 0.0f ? (p.y - lo.y) / height : 1.0f);
        }
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

// Angle 0 points along +z and grows toward +x, counter-clockwise seen from above; the winding in
// Revolve and Cap depends on this.
glm::vec3 Around(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

MeshData Box() {
    Builder b;
    // For each face: its normal and two in-plane axes (u x v = normal).
    const std::array<std::array<glm::vec3, 3>, 6> faces = {{
        {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
    }};
    for (const auto& [n, u, v] : faces) {
        // Faces share no vertices, since each corner needs a separate normal per face: 24 vertices
        // in all. The +x face starts at (0.5, -0.5, 0.5).
        const glm::vec3 c = n * 0.5f;
        const uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        const uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        const uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        const uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.Quad(i0, i1, i2, i3);
    }
    return b.Finish();
}

// A surface of revolution about y through rings of (radius, y, normal
// slope); consecutive rings are joined by quads.
struct Ring {
    float radius;
    float y;
    glm::vec2 normal; // (outward, up)
};

// Rings must come from bottom to top, or the faces turn inside out. A ring of radius 0 closes the
// shape: its vertices coincide, but each keeps its own normal.
void Revolve(Builder& b, const std::vector<Ring>& rings) {
    std::vector<uint32_t> previous;
    for (const Ring& ring : rings) {
        std::vector<uint32_t> current;
        // The inclusive end repeats the first position, giving 25 vertices for 24 segments, so the
        // joining loop needs no wrap-around.
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            current.push_back(
                b.Vertex(Around(angle, ring.radius, ring.y), out * ring.normal.x + glm::vec3(0, ring.normal.y, 0)));
        }
        if (!previous.empty()) {
            for (int s = 0; s < kSegments; ++s) {
                // Rings go from bottom to top.
                b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
            }
        }
        previous = std::move(current);
    }
}

void Cap(Builder& b, float radius, float y, bool up) {
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // The cap has its own centre and rim vertices because its flat normal differs from the side's,
    // which keeps the edge sharp.
    const uint32_t centre = b.Vertex({0.0f, y, 0.0f}, n);
    std::vector<uint32_t> rim;
    for (int s = 0; s <= kSegments; ++s) {
        rim.push_back(b.Vertex(Around(2.0f * kPi * static_cast<float>(s) / kSegments, radius, y), n));
    }
    for (int s = 0; s < kSegments; ++s) {
        if (up) {
            b.Triangle(centre, rim[s], rim[s + 1]);
        } else {
            b.Triangle(centre, rim[s + 1], rim[s]);
        }
    }
}

// Quarter circles of radius r about centres at +-offset, joined.
std::vector<Ring> RoundedRings(float r, float offset) {
    std::vector<Ring> rings;
    // Each quarter circle takes 6 steps of 15 degrees, so 7 rings. Both include the equator ring;
    // Revolve joins the two, which forms the capsule's straight wall, 1 high with offset 0.5.
    const int half = kRings / 2;
    for (int i = 0; i <= half; ++i) {
        const float a = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / half;
        rings.push_back({r * std::cos(a), -offset + r * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    for (int i = 0; i <= half; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / half;
        rings.push_back({r * std::cos(a), offset + r * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    return rings;
}

MeshData Sphere() {
    Builder b;
    Revolve(b, RoundedRings(0.5f, 0.0f));
    return b.Finish();
}

MeshData Capsule() {
    Builder b;
    Revolve(b, RoundedRings(0.5f, 0.5f));
    return b.Finish();
}

MeshData Cylinder() {
    Builder b;
    Revolve(b, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}});
    Cap(b, 0.5f, -1.0f, false);
    Cap(b, 0.5f, 1.0f, true);
    return b.Finish();
}

MeshData Cone() {
    Builder b;
    // The side runs from (0.5, -0.5) to (0, 0.5), direction (-0.5, 1); (1, 0.5) is perpendicular
    // to it, so it is the outward normal.
    const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
    Revolve(b, {{0.5f, -0.5f, slope}, {0.0f, 0.5f, slope}});
    Cap(b, 0.5f, -0.5f, false);
    return b.Finish();
}

MeshData Plane() {
    Builder b;
    const glm::vec3 n(0, 1, 0);
    const uint32_t i0 = b.Vertex({-0.5f, 0.0f, -0.5f}, n);
    const uint32_t i1 = b.Vertex({-0.5f, 0.0f, 0.5f}, n);
    const uint32_t i2 = b.Vertex({0.5f, 0.0f, 0.5f}, n);
    // Going round by +z and then +x makes the face point up; there is no underside.
    const uint32_t i3 = b.Vertex({0.5f, 0.0f, -0.5f}, n);
    b.Quad(i0, i1, i2, i3);
    return b.Finish();
}

} // namespace

const MeshData& PrimitiveMesh(Primitive primitive) {
    // The array order must match the Primitive enum, whose value is the index. The array is built
    // at the first call and never freed, so returned references stay valid.
    static const auto* meshes = new std::array<MeshData, 6>{Box(), Sphere(), Capsule(), Cylinder(), Cone(), Plane()};
    return (*meshes)[static_cast<std::size_t>(primitive)];
}

// Names match exactly, case included: "box" gives nullopt.
std::optional<Primitive> PrimitiveFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Primitive> kNames[] = {
        {"Box", Primitive::Box},           {"Sphere", Primitive::Sphere}, {"Capsule", Primitive::Capsule},
        {"Cylinder", Primitive::Cylinder}, {"Cone", Primitive::Cone},     {"Plane", Primitive::Plane}};
    for (const auto& [n, p] : kNames) {
        if (n == name) {
            return p;
        }
    }
    return std::nullopt;
}

} // namespace engine
