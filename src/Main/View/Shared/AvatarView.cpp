/*
 * Swaps the avatar template shown under this object and, for the social picture, passes the social
 * id on to its image. InitializeFromPublicProfile works out the id and hands over to SetAvatarId,
 * which does the replacing. The shown values record what was asked for and what the image
 * received.
 */
#include "Main/View/Shared/AvatarView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Main/View/MainAssetsManager.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/SyncDatabase.h"

namespace Tavorin::Tessaro::Main::View::Shared {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::Database::SyncDatabase;

void AvatarView::SetAvatarId(int avatarId, const std::optional<std::string>& facebookUid) {
    Engine::GameObject& self = GetGameObject();
    for (Engine::GameObject* child : self.Children()) Engine::Destroy(child);
    // Detaching empties the child list before the new copy is added, without relying on when
    // Destroy takes effect.
    self.DetachChildren();
    shownAvatarId_ = avatarId;
    // Cleared first and set again only once an image has taken the id, so an ordinary avatar never
    // reports the previous player's.
    shownFacebookUid_.reset();
    auto* assets = MainAssetsManager::instance();
    // Avatar id 1 asks for the template "Avatars/1".
    Engine::GameObject* copy =
        assets ? assets->InstantiateGameObject(std::string(AVATARS_GROUP) + "/" + std::to_string(avatarId), &self)
               : nullptr;
    if (!copy || avatarId != PublicProfile::FACEBOOK_AVATAR_ID) return;
    if (auto* image = copy->GetComponentInChildren<Game::View::SocialNetworks::SocialNetworkUserImage>(true)) {
        image->SetUid(facebookUid);
        shownFacebookUid_ = facebookUid;
    }
}

void AvatarView::InitializeFromPublicProfile(const PublicProfile& profile) {
    std::optional<std::string> facebookUid;
    // Only the social picture needs the lookup; other avatars pass no social id.
    if (profile.avatarId() == PublicProfile::FACEBOOK_AVATAR_ID)
        facebookUid = SyncDatabase::instance().GetFacebookUid(profile.userId());
    SetAvatarId(profile.avatarId(), facebookUid);
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
