#pragma once
// Triangles to draw with one texture (or none): positions in the space of whoever built them,
// texture coordinates 0..1 with v from the top of the texture, a colour per vertex.
#include <cstdint>
#include <vector>

#include "Engine/Rendering/Color.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds the quad a-b-c-d (in order around it) as two triangles.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Adds an axis-aligned quad: `min`/`max` corners in position space and in uv space, where
    // uvMin is the uv at `min` (the lower left corner, so its v is the larger one).
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // Sum of the triangle areas, for tests and for skipping empty meshes.
    float Area() const;
};

}  // namespace Engine
