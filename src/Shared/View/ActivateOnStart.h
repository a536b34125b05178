#pragma once
// A marker: the scene loader activates every object that carries it once the object's scene
// has been set up, so a scene can keep parts asleep until the cameras and canvases are sorted.
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View {

class ActivateOnStart final : public Engine::Component {};

}  // namespace Tavorin::Tessaro::Shared::View
