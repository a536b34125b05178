/*
 * Holds the services the whole process shares and hands them out by reference. They live in one
 * Registry; the getters look into it, and the setters replace a service and return the previous
 * one so that the caller can put it back. The slots have no lock, so services must be replaced
 * while no other thread is using them.
 */
#include "Engine/Services/Services.h"

#include "Engine/Services/HeldConsole.h"
#include "Engine/Services/OnlineServices.h"

namespace Engine::Services {
namespace {

// ResetToDefaults repeats these starting values, so a change to one belongs in both.
struct Registry {
    std::shared_ptr<ISettingsStore> settings = std::make_shared<MemorySettingsStore>();
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<IResources> resources = std::make_shared<FileResources>(FileResources::DefaultRoots());
    std::shared_ptr<IAppInfo> app = std::make_shared<AppInfo>(AppInfo::ForThisProcess());
    Random random{};
    MainThreadDispatcher dispatcher;
    LogSink log;
};

Registry& registry() {
    // Built on the first call, so that static initialisers in other source files can already use
    // the services.
    static Registry instance;
    return instance;
}

template <typename T>
std::shared_ptr<T> Swap(std::shared_ptr<T>& slot, std::shared_ptr<T> next) {
    // The caller receives the last reference the registry held; dropping it may destroy the old
    // service and leave references from the getters dangling. A null next is stored as it is, and
    // the matching getter must not be called until a real service is set.
    auto previous = std::move(slot);
    slot = std::move(next);
    return previous;
}

}  // namespace

ISettingsStore& Settings() { return *registry().settings; }
IClock& Clock() { return *registry().clock; }
Random& SharedRandom() { return registry().random; }
IResources& Resources() { return *registry().resources; }
IAppInfo& App() { return *registry().app; }
MainThreadDispatcher& Dispatcher() { return registry().dispatcher; }
LogSink& Log() { return registry().log; }

std::shared_ptr<ISettingsStore> SetSettings(std::shared_ptr<ISettingsStore> store) { return Swap(registry().settings, std::move(store)); }
std::shared_ptr<IClock> SetClock(std::shared_ptr<IClock> clock) { return Swap(registry().clock, std::move(clock)); }
std::shared_ptr<IResources> SetResources(std::shared_ptr<IResources> resources) { return Swap(registry().resources, std::move(resources)); }
std::shared_ptr<IAppInfo> SetApp(std::shared_ptr<IAppInfo> app) { return Swap(registry().app, std::move(app)); }

void ResetToDefaults() {
    auto& r = registry();
    r.settings = std::make_shared<MemorySettingsStore>();
    r.clock = std::make_shared<SystemClock>();
    r.resources = std::make_shared<FileResources>(FileResources::DefaultRoots());
    r.app = std::make_shared<AppInfo>(AppInfo::ForThisProcess());
    // Assigned in place, so references from SharedRandom stay valid but draw from the starting
    // state again.
    r.random = Random{};
    // The dispatcher and the log are not replaced: queued work is dropped unrun, and the log's
    // listeners stay.
    r.dispatcher.DiscardPending();
    // Its posted flush went with the queue.
    HeldConsole::Flush();
    ResetOnlineToDefaults();
}

}  // namespace Engine::Services
