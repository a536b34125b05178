#include "Game/Model/Trackings/Trackers.h"

#include "Engine/Core/TypeName.h"
#include "Game/Model/Trackings/EngineAnalyticsTracking.h"
#include "Game/Model/Trackings/FacebookTracking.h"
#include "Game/Model/Trackings/FirebaseTracking.h"
#include "Game/Model/Trackings/GraylogTracking.h"
#include "Game/Model/Trackings/KochavaTracking.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

namespace {
template <typename T>
void Register() {
    Shared::Model::TypeFactory<Shared::Model::Trackings::ITracking>::Register(Engine::FullTypeName<T>(),
                                                                             [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterTrackers() {
    Register<FacebookTracking>();
    Register<FirebaseTracking>();
    Register<GraylogTracking>();
    Register<KochavaTracking>();
    Register<EngineAnalyticsTracking>();
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
