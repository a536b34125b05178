/*
 * Appends shapes to one indexed triangle list. Each call adds vertices of its own and counts its
 * indices from those already present, so shapes can follow one another in a single mesh.
 */
#include "Engine/Rendering/Mesh.h"

#include <cmath>

namespace Engine {

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The quad is split along the diagonal from a to c, so its corners must be given in order
    // around the edge.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    AddQuad(Vertex{{min.x, min.y}, {uvMin.x, uvMin.y}, color}, Vertex{{max.x, min.y}, {uvMax.x, uvMin.y}, color},
            Vertex{{max.x, max.y}, {uvMax.x, uvMax.y}, color}, Vertex{{min.x, max.y}, {uvMin.x, uvMax.y}, color});
}

float Mesh::Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                      c = vertices[indices[i + 2]].position;
        // Half the cross product of two sides; the absolute value makes either winding count as
        // positive.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace Engine
