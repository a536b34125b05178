/*
 * Runs the start-up of the online services in a fixed order and disposes of the sync database at
 * the end. Each log line follows its own step, so if a step throws, the last line written shows
 * how far the start-up got.
 */
#include "Game/View/SocialNetworks/GameInitView.h"

#include <typeinfo>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Game::View::SocialNetworks {

using Shared::Model::Database::SyncDatabase;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::Trackings::Tracking;

void GameInitView::Start() {
    // The remote settings are asked for first: the start-up's version check reads them.
    (void)Shared::Model::RemoteSettingsService::Current();
    Tracking::instance().Initialize();
    Engine::Services::Log().Info("Tracking initialized");
    SocialNetwork& socialNetwork = SocialNetwork::instance();
    socialNetwork.Initialize();
    Engine::Services::Log().Info("SocialNetwork initialized: " + Engine::FullTypeName(typeid(socialNetwork)));
    // Asking for the instance is the whole step here: unlike tracking and the social network, the
    // database gets no Initialize call.
    SyncDatabase& syncDatabase = SyncDatabase::instance();
    Engine::Services::Log().Info("SyncDatabase instantiated: " + Engine::FullTypeName(typeid(syncDatabase)));
}

void GameInitView::OnDestroy() {
    // The database is disposed of before the base class tears the view down.
    SyncDatabase::instance().Dispose();
    BaseView::OnDestroy();
}

}  // namespace Tavorin::Tessaro::Game::View::SocialNetworks
