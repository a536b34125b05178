/*
 * Shows the player's profile in the popup and keeps the name label and the avatar choices in step
 * with it. Awake looks up the parts and subscribes the two buttons; the profile's change event is
 * held only from OnEnable to OnDisable. That event and Open both end in UpdateState, which reads
 * the current profile afresh instead of being handed one.
 */
#include "Main/View/EditProfilePopup/EditProfilePopupView.h"

#include "Engine/Rendering/RichText.h"
#include "Engine/UI/Button.h"
#include "Main/View/EditProfilePopup/AvatarSelectorView.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::EditProfilePopup {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void EditProfilePopupView::Awake() {
    PopupView::Awake();
    nameText_ = RequirePart<Engine::TextLabel>(*this, {Parts::NAME, Parts::TEXT});
    if (auto* name = RequirePart<Engine::Button>(*this, Parts::NAME))
        nameClick_ = name->OnClick().Subscribe([this] { NamePressed(); });
    if (auto* ok = RequirePart<Engine::Button>(*this, Parts::BUTTON))
        okClick_ = ok->OnClick().Subscribe([this] { ClosePressed(); });
    // Gathered once as plain pointers: a selector added under the popup later would not be
    // refreshed by UpdateState.
    avatarSelectors_ = GetGameObject().GetComponentsInChildren<AvatarSelectorView>(true);
}

void EditProfilePopupView::OnEnable() {
    PopupView::OnEnable();
    meChanged_ = PublicProfile::OnMeChanged().Subscribe([this](PublicProfile*) { UpdateState(); });
}

void EditProfilePopupView::OnDisable() {
    meChanged_.Reset();
    PopupView::OnDisable();
}

void EditProfilePopupView::Open() {
    PopupView::Open();
    UpdateState();
}

// Without a profile nothing is saved and the label is emptied, while the selectors are still told
// to refresh.
void EditProfilePopupView::UpdateState() {
    for (auto* selector : avatarSelectors_) selector->UpdateState();
    PublicProfile* me = PublicProfile::me();
    // Saving raises the change event, which runs this again with the avatar chosen.
    if (me && me->avatarId() == PublicProfile::AVATAR_ID_DEFAULT) me->SaveWithUpdate();
    // The name is stored as the player typed it; the label shows it as text, not markup.
    if (auto* label = nameText_.Get()) label->text = me ? Engine::EscapeRichText(me->name()) : std::string();
}

void EditProfilePopupView::NamePressed() {
    if (auto* main = MainView::instance()) main->OpenEnterNamePopup(false);
}

}  // namespace Tavorin::Tessaro::Main::View::EditProfilePopup
