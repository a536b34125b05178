/*
 * On pause, has the scene loader on the same object flush what it holds and logs an error when
 * that fails; resuming does nothing.
 */
#include "Shared/View/HeldFlushesOnPause.h"

#include "Engine/Services/Services.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Shared::View {

void HeldFlushesOnPause::OnApplicationPause(bool paused) {
    if (!paused) return;
    auto* loader = GetGameObject().GetComponent<SceneLoader>();
    if (loader && !loader->FlushHeldNow())
        Engine::Services::Log().Error("SceneLoader: the records whose flush was put off were not saved yet; the next save tries again");
}

}  // namespace Tavorin::Tessaro::Shared::View
