#pragma once
// A UI layer drawn with the main camera: lays out the RectTransforms below it for the
// current screen (scaled from the resolution the UI was designed for) and draws their
// graphics in hierarchy order, all at the canvas' sorting layer and order, so popups and
// panels sort against sprites like any renderer. A canvas below another draws with its
// parent unless it overrides the sorting.
//
// The root canvas keeps its object on the camera's view: its transform maps canvas units
// to world units, so every UI object has a real world position.
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class Canvas : public Renderer {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::CANVAS;
    Canvas() { AddEngineKind(ENGINE_KIND); }

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    bool overrideSorting = false;      // for a canvas below another: sort on its own

    // Canvas units to screen pixels on the current screen.
    float ScaleFactor() const;
    // Places the canvas and every RectTransform below it. Runs each frame before drawing;
    // call it to read positions of UI built in this frame.
    void LayOut();
    // The canvas whose layer and order this one draws with (itself when it sorts on its own).
    const Canvas& SortingRoot() const;
    bool IsRootCanvas() const;

    void AppendTo(DrawList& list) const override;

protected:
    void LateUpdate() override { LayOut(); }
};

}  // namespace Engine
