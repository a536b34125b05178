#pragma once
// A whole texture in a UI rectangle: a picture file by resource path, or a picture made at
// run time (such as the screen captured behind a popup). `uvRect` picks the part shown.
#include <memory>
#include <string>

#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/Texture2D.h"

namespace Engine {

class RawImage : public Graphic {
public:
    std::string texture;                      // resource path, e.g. "Art/UI/Panel.png"
    std::shared_ptr<const Texture2D> pixels;  // used instead of `texture` when set
    RectF uvRect{0, 0, 1, 1};                 // x, y from the lower left of the texture

    void AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const override;

protected:
    void PopulateMesh(Mesh& mesh, const RectF& rect) const override;
    bool MeshSettings(MeshInputs& inputs) const override;
};

}  // namespace Engine
