/*
 * Moves the cloud user between its public fields and the settings store; a changed field lasts
 * beyond this run once Save has written it.
 */
#include "Game/Model/Database/CloudUser.h"

#include "Engine/Services/OnlineServices.h"

namespace Tavorin::Tessaro::Game::Model::Database {

void CloudUser::Load() {
    ModelBase::Load();
    localId = GetPrefString(LOCAL_ID_PREF, "");
    // With nothing stored the user counts as anonymous, as after Clear.
    anonymous = GetPrefBool(ANONYMOUS_PREF, true);
    refreshToken = GetPrefString(REFRESH_TOKEN_PREF, "");
    if (!refreshToken.empty()) Engine::Services::Secrets().Register(refreshToken);
}

void CloudUser::Save() {
    SetPrefString(LOCAL_ID_PREF, localId);
    SetPrefBool(ANONYMOUS_PREF, anonymous);
    SetPrefString(REFRESH_TOKEN_PREF, refreshToken);
    ModelBase::Save();
}

void CloudUser::Clear() {
    localId.clear();
    anonymous = true;
    refreshToken.clear();
    Save();
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
