#pragma once
// The seams model code reaches the platform through. Each has a working default; the app
// installs the real ones at start-up; tests install fakes and call ResetToDefaults after.
#include <memory>

#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/LogSink.h"
#include "Engine/Services/MainThreadDispatcher.h"
#include "Engine/Services/Random.h"
#include "Engine/Services/Resources.h"
#include "Engine/Services/SettingsStore.h"

namespace Engine::Services {

ISettingsStore& Settings();
IClock& Clock();
Random& SharedRandom();
IResources& Resources();
IAppInfo& App();
MainThreadDispatcher& Dispatcher();
LogSink& Log();

// Each setter returns the previous service so that it can be put back.
std::shared_ptr<ISettingsStore> SetSettings(std::shared_ptr<ISettingsStore> store);
std::shared_ptr<IClock> SetClock(std::shared_ptr<IClock> clock);
std::shared_ptr<IResources> SetResources(std::shared_ptr<IResources> resources);
std::shared_ptr<IAppInfo> SetApp(std::shared_ptr<IAppInfo> app);

// Back to the defaults: an empty memory store, the system clock, the default resource
// folders, this process's app info, a freshly seeded generator and an empty dispatcher.
void ResetToDefaults();

}  // namespace Engine::Services
