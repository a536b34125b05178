#pragma once
// Where sounds are heard from. The game has exactly one.
#include "Engine/Scene/Component.h"

namespace Engine {

class AudioListener : public Component {};

}  // namespace Engine
