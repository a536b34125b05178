#pragma once
// A tint that a component puts over what a canvas draws of its object and of everything below
// it: a button that cannot be pressed greys itself this way. Rendering knows only this seam, so
// the canvas walk needs no UI type. The tints in force are counted, so that the walk looks for
// them only in the frames that have one; most frames have none and pass thousands of objects.
#include <cstddef>

#include "Engine/Rendering/Color.h"

namespace Engine {

class CanvasTint {
public:
    static constexpr Color NONE{1, 1, 1, 1};

    virtual ~CanvasTint();
    // The colour everything drawn below is multiplied by now; NONE when the tint is not in force.
    Color TintInForce() const { return counted_ ? tint_ : NONE; }
    static bool AnyInForce() { return inForceCount_ > 0; }

protected:
    CanvasTint() = default;
    // A copy is in force as the original is, and counted on its own.
    CanvasTint(const CanvasTint& other) : tint_(other.tint_) { SetInForce(other.inForce_); }
    CanvasTint& operator=(const CanvasTint&) = delete;

    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    // Switches the tint on or off; a tint of NONE is never counted.
    void SetInForce(bool inForce);

private:
    static inline std::size_t inForceCount_ = 0;  // main thread only, as every scene object

    void Recount();

    Color tint_ = NONE;
    bool inForce_ = false;
    bool counted_ = false;  // in force with a tint other than NONE
};

}  // namespace Engine
