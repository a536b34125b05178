#pragma once
// The touches of the current frame, as the platform reports them.
#include <vector>

#include "Engine/Input/Input.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

class InputUtil {
public:
    static const std::vector<Engine::Touch>& touches() { return Engine::Input::Touches(); }
};

}  // namespace Tavorin::Tessaro::Shared::View::Utils
