/*
 * Feeds the inherited avatar view from the own profile and the social network's user id, once at
 * start and again on each event from either source.
 */
#include "Main/View/Shared/UserAvatarView.h"

#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Main::View::Shared {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;

void UserAvatarView::Start() {
    // The subscriptions end with the view.
    meChanged_ = PublicProfile::OnMeChanged().Subscribe([this](PublicProfile*) { Show(); });
    connectionChanged_ = SocialNetwork::instance().OnConnectionChanged().Subscribe([this](bool) { Show(); });
    // The first picture is drawn here, without waiting for either event.
    Show();
}

void UserAvatarView::Show() {
    const PublicProfile* me = PublicProfile::me();
    SetAvatarId(me ? me->avatarId() : PublicProfile::AVATAR_ID_DEFAULT, SocialNetwork::instance().userId());
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
