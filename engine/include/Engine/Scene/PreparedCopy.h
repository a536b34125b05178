#pragma once
// A copy of an object made ahead of its use. Instantiate is these two steps back to back:
// PrepareCopy copies the hierarchy and its components; PlaceCopy puts the copy under its
// parent, where it wakes as its active flags say. In between the copy is in no scene's tree
// and the frame loop does not know its components: nothing of it wakes, updates, draws or is
// found by a search. Its components take their place in the update phases' order when it is
// placed, as a copy made at that moment would. So a copy placed later is the one Instantiate
// would have made then, as long as its original did not change in between (the caller's to
// know: Original() tells whether it is still there), and save that classes counting their
// instances as they are constructed (LiveInstances) count it from its preparation on.
#include <memory>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Engine {

class Scene;

class PreparedCopy {
public:
    PreparedCopy() = default;
    PreparedCopy(PreparedCopy&&) noexcept = default;
    PreparedCopy& operator=(PreparedCopy&&) noexcept = default;
    ~PreparedCopy() = default;

    explicit operator bool() const { return root_ != nullptr; }
    // What it was copied from; null once that is gone.
    GameObject* Original() const { return original_.Get(); }

private:
    friend class Cloner;
    std::unique_ptr<GameObject> root_;
    Ref<GameObject> original_;
};

// A copy of `original` (with its children and components) that will live in `scene`.
PreparedCopy PrepareCopy(const GameObject& original, Scene& scene);
// The copy under `parent` (null: a root of the scene it was prepared for), taking the
// original's local values there; it wakes now if it is active. The prepared copy is empty after.
GameObject& PlaceCopy(PreparedCopy&& copy, GameObject* parent);

}  // namespace Engine
