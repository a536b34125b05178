#include "Main/View/StartPopup/StartPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Map/View/MapAnimationWaits.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::StartPopup {

using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void StartPopupView::Awake() {
    PopupView::Awake();
    // The title screen shows no counters.
    SetVisibleCurrencyViewTypes(nullptr);
    playButton_ = RequirePart<Engine::Button>(*this, Parts::PLAY);
    connectedContainer_ = RequirePart(*this, Parts::CONNECTED_CONTAINER);
    disconnectedContainer_ = RequirePart(*this, Parts::DISCONNECTED_CONTAINER);
    connectButton_ = RequirePart<Engine::Button>(*this, {Parts::DISCONNECTED_CONTAINER, Parts::CONNECT});
    if (auto* button = playButton_.Get()) playClick_ = button->OnClick().Subscribe([this] { PlayPressed(); });
    if (auto* button = connectButton_.Get()) connectClick_ = button->OnClick().Subscribe([this] { ConnectPressed(); });
    UpdateSocialContainers();
}

void StartPopupView::Update() { UpdateSocialContainers(); }

void StartPopupView::UpdateSocialContainers() {
    const SocialNetwork& network = SocialNetwork::instance();
    // Not while the title opens: at start-up the loading cover fades out over it then, and its
    // tip box lies where the account's plate and button stand.
    const bool settled = !opening() && !network.initializing() && !network.connecting();
    // A network that never started (the stub of a build without one) has nothing to connect to,
    // and without its popup the button would open nothing.
    const bool canConnect = settled && network.initialized() && !network.connected() &&
                            MainPopupOpeners::FindPopupNamed(CONNECT_POPUP) != nullptr;
    if (auto* connected = connectedContainer_.Get()) connected->SetActive(settled && network.connected());
    if (auto* disconnected = disconnectedContainer_.Get()) disconnected->SetActive(canConnect);
}

Engine::Routine StartPopupView::AnimateOpenCo() {
    Engine::Ref<Engine::Button> play = playButton_;
    if (auto* button = play.Get()) button->SetInteractable(false);
    // At once, not at the next update: the first frame of the opening is drawn before it.
    UpdateSocialContainers();
    StartCoverFade(0, 1, 0.3f);
    co_await Map::View::MapAnimationWaits::PlayClipToStateCo(*this, OPEN_CLIP, OPEN_END_STATE);
    if (auto* button = play.Get()) button->SetInteractable(true);
}

// The title screen goes at once: the cover of the map entry hides it.
Engine::Routine StartPopupView::AnimateCloseCo() { co_return; }

void StartPopupView::OpenFinished() {
    PopupView::OpenFinished();
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance()) audio->PlayMapMusic();
}

void StartPopupView::PlayPressed() {
    const auto* button = playButton_.Get();
    if (button && !button->Interactable()) return;
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

void StartPopupView::ConnectPressed() {
    if (auto* mainView = MainView::instance()) mainView->OpenConnectPopup();
}

}  // namespace Tavorin::Tessaro::Main::View::StartPopup
