#pragma once
// Anything drawn with an alpha: sprites here, UI graphics in the UI layer. Alpha fades of a
// subtree (tweens, cross-fades) act on every AlphaTarget below an object.
namespace Engine {

class AlphaTarget {
public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~AlphaTarget() = default;
};

}  // namespace Engine
