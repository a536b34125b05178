#pragma once
// An image drawn as one triangle: its base along the bottom of the rectangle, its apex at the
// top centre pushed sideways by `skew` (canvas units, positive to the right). The pointer of
// the bomb mode leans towards its target with it. The texture is not skewed: the apex takes
// the top centre of the sprite, wherever it is drawn.
#include "Engine/Rendering/Image.h"

namespace Tavorin::Tessaro::Shared::View::UI {

class SkewedImage : public Engine::Image {
public:
    float skew() const { return _skew; }
    // The mesh is built afresh every frame, so a new value shows in the next drawing.
    void SetSkew(float value) { _skew = value; }

protected:
    void PopulateMesh(Engine::Mesh& mesh, const Engine::RectF& rect) const override;

private:
    float _skew = 0;
};

}  // namespace Tavorin::Tessaro::Shared::View::UI
