#pragma once
// A text label as the frame hands it to the backend: styled runs and layout options in the
// label's own units, its box, and where that box lies in the world. The backend lays it out
// with its fonts at the size it will appear on screen, so text stays sharp at any scale.
#include <vector>

#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/RichText.h"
#include "Engine/Rendering/TextLayout.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

struct TextDrawing {
    std::vector<TextRun> runs;
    TextLayoutOptions options;  // width and height: the box's, in local units
    RectF box;                  // local units
    Affine2D toWorld;
};

}  // namespace Engine
