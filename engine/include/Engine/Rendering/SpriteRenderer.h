#pragma once
// A sprite by name, tinted by a colour with alpha, at its object's transform.
#include <string>

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

class SpriteRenderer : public Renderer, public AlphaTarget {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    void AppendTo(DrawList& list) const override;
};

}  // namespace Engine
