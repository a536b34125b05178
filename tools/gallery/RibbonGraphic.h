#pragma once
// A graphic whose mesh is built in code: a slanted ribbon with a colour gradient, the kind
// of shape the game's skewed images draw.
#include "Engine/Rendering/Graphic.h"

namespace Tavorin::Tessaro::Tools::Gallery {

class RibbonGraphic : public Engine::Graphic {
public:
    float skew = 0.25f;  // how far the top edge leans right, as a share of the width
    Engine::Color endColor{1, 1, 1, 1};

protected:
    void PopulateMesh(Engine::Mesh& mesh, const Engine::RectF& rect) const override;
};

}  // namespace Tavorin::Tessaro::Tools::Gallery
