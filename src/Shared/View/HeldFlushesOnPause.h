#pragma once
// Sits beside the scene loader, which disables itself once the start-up scenes are in and then
// hears no pause: when the app goes to the background, what a hold of the loader's has put off
// is made durable, as the app may be killed there.
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View {

class HeldFlushesOnPause final : public Engine::Component {
protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Tavorin::Tessaro::Shared::View
