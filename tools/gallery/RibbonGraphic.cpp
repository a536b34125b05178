/*
 * Builds one quad that slants within its rectangle, blending from color on the left to endColor on
 * the right; skew 0.25 of width 200 leans 50.
 */
#include "RibbonGraphic.h"

namespace Tavorin::Tessaro::Tools::Gallery {

void RibbonGraphic::PopulateMesh(Engine::Mesh& mesh, const Engine::RectF& r) const {
    const float lean = r.width * skew;
    const Engine::Vertex a{{r.x, r.y}, {0, 1}, color};
    const Engine::Vertex b{{r.xMax() - lean, r.y}, {1, 1}, endColor};
    const Engine::Vertex c{{r.xMax(), r.yMax()}, {1, 0}, endColor};
    const Engine::Vertex d{{r.x + lean, r.yMax()}, {0, 0}, color};
    mesh.AddQuad(a, b, c, d);
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
