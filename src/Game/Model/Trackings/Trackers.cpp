/*
 * Puts a maker for each concrete tracker into the ITracking factory, keyed by full type name, so a
 * tracker can be created from its name alone. The same call hands the model registry a reset that
 * takes trackers out again; that hook is installed once, however often registration runs.
 */
#include "Game/Model/Trackings/Trackers.h"

#include "Engine/Core/TypeName.h"
#include "Game/Model/Trackings/EngineAnalyticsTracking.h"
#include "Game/Model/Trackings/FacebookTracking.h"
#include "Game/Model/Trackings/FirebaseTracking.h"
#include "Game/Model/Trackings/GraylogTracking.h"
#include "Game/Model/Trackings/KochavaTracking.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

namespace {
using Factory = Shared::Model::TypeFactory<Shared::Model::Trackings::ITracking>;

template <typename T>
void Register() {
    Factory::Register(Engine::FullTypeName<T>(), [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterTrackers() {
    // Tests start without trackers, as the tracking manager's own tests expect.
    static const bool resetRegistered = [] {
        // The reset walks Tracking's own name list, not the types registered below, so a new
        // tracker must also be in that list to be removed.
        Shared::Model::ModelRegistry::RegisterReset([] {
            for (const auto& name : Shared::Model::Trackings::Tracking::trackingTypeNames) Factory::Unregister(name);
        });
        return true;
    }();
    (void)resetRegistered;
    Register<FacebookTracking>();
    Register<FirebaseTracking>();
    Register<GraylogTracking>();
    Register<KochavaTracking>();
    Register<EngineAnalyticsTracking>();
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
