/*
 * Takes an avatar id from the scene object's name and lets a press store that id in the player's
 * profile. Awake reads the id and finds the parts, Start binds the buttons and draws, and
 * UpdateState picks one of three states from the profile and the social network's connection. The
 * button handlers do not redraw the view themselves; they change the profile or open the connect
 * popup.
 */
#include "Main/View/EditProfilePopup/AvatarSelectorView.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Main/View/MainView.h"
#include "Main/View/Shared/AvatarView.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::EditProfilePopup {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    static const auto instance = ::Tavorin::Tessaro::Shared::Model::Log::For<AvatarSelectorView>();
    return instance;
}
}  // namespace

void AvatarSelectorView::Awake() {
    static const std::regex idAtEnd(R"(.*_(\d+)$)");
    const std::string name = GetGameObject().Name();
    std::smatch match;
    // At most a few digits: a longer run is broken scene data too, not an id.
    if (!std::regex_match(name, match, idAtEnd) || match[1].length() > 6)
        throw std::runtime_error("Wrong name: " + name);
    // The digits after the last underscore count, so "Avatar_3_12" gives 12. At most six of them
    // get here, which keeps the largest id, 999999, within the range of an int.
    avatarId_ = std::stoi(match[1].str());
    isFacebookAvatar_ = avatarId_ == PublicProfile::FACEBOOK_AVATAR_ID;
    avatarViews_ = GetGameObject().GetComponentsInChildren<Shared::AvatarView>(true);
    unselected_ = RequirePart(*this, Parts::UNSELECTED);
    selected_ = RequirePart(*this, Parts::SELECTED);
    facebook_ = RequirePart(*this, Parts::FACEBOOK);
}

// Returns an empty subscription when the part has no button. The lambda holds a bare `this`, so
// the result belongs in a member of this view, not anywhere that outlives it.
Engine::Subscription AvatarSelectorView::Bind(const Engine::GameObject& part, void (AvatarSelectorView::*handler)()) {
    auto* button = ::Tavorin::Tessaro::Shared::View::RequireChildComponent<Engine::Button>(*this, part);
    if (!button) return {};
    return button->OnClick().Subscribe([this, handler] { (this->*handler)(); });
}

void AvatarSelectorView::Start() {
    // A press on the chosen avatar ("Selected") changes nothing: its button is left unbound.
    if (auto* unselected = unselected_.Get())
        unselectedClick_ = Bind(*unselected, &AvatarSelectorView::UnselectedButtonPressed);
    if (auto* facebook = facebook_.Get()) facebookClick_ = Bind(*facebook, &AvatarSelectorView::FacebookButtonPressed);
    // Gives each picture its id without a network user; for the social picture, UpdateState below
    // adds the user once connected.
    for (auto* view : avatarViews_) view->SetAvatarId(avatarId_, std::nullopt);
    if (isFacebookAvatar_)
        connectionChanged_ = SocialNetwork::instance().OnConnectionChanged().Subscribe([this](bool) {
            // An inactive selector skips the change and keeps its old state until UpdateState is
            // called again.
            if (GetGameObject().ActiveInHierarchy()) UpdateState();
        });
    UpdateState();
}

void AvatarSelectorView::UpdateState() {
    const auto& network = SocialNetwork::instance();
    if (isFacebookAvatar_ && network.connected())
        for (auto* view : avatarViews_)
            if (view->shownAvatarId() != PublicProfile::FACEBOOK_AVATAR_ID || view->shownFacebookUid() != network.userId())
                view->SetAvatarId(PublicProfile::FACEBOOK_AVATAR_ID, network.userId());
    // A missing connection outranks the choice: the social picture offers to connect even when the
    // profile already has its id. The conditions below exclude each other, so one state is shown
    // at a time; without a profile no avatar counts as chosen.
    const bool connectState = isFacebookAvatar_ && !network.connected();
    const PublicProfile* me = PublicProfile::me();
    const bool chosen = me && me->avatarId() == avatarId_;
    if (auto* facebook = facebook_.Get()) facebook->SetActive(connectState);
    if (auto* selected = selected_.Get()) selected->SetActive(!connectState && chosen);
    if (auto* unselected = unselected_.Get()) unselected->SetActive(!connectState && !chosen);
}

void AvatarSelectorView::UnselectedButtonPressed() {
    log().Debug("UnselectedButtonPressed");
    PublicProfile* me = PublicProfile::me();
    // UpdateState shows "Unselected" when there is no profile, so a press can arrive here without
    // one.
    if (!me) {
        log().Warning("me is null!");
        return;
    }
    me->SetAvatarId(avatarId_);
    // The change event refreshes every selector through the profile popup.
    me->SaveWithUpdate();
}

void AvatarSelectorView::FacebookButtonPressed() {
    if (auto* main = MainView::instance()) main->OpenConnectPopup();
}

// These three read the part's own active flag, so the answer does not change when a parent is
// hidden; a part that was not found counts as not shown.
bool AvatarSelectorView::unselectedShown() const { return unselected_ && unselected_->ActiveSelf(); }
bool AvatarSelectorView::selectedShown() const { return selected_ && selected_->ActiveSelf(); }
bool AvatarSelectorView::facebookShown() const { return facebook_ && facebook_->ActiveSelf(); }

}  // namespace Tavorin::Tessaro::Main::View::EditProfilePopup
