#include "SocialPage.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Map/Model/MapModel.h"
#include "Scenes/Main/SocialTemplates.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/SocialNetworks/AskFriendsRequest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/SocialNetworks/FacebookConnectButton.h"
#include "Shared/View/SocialNetworks/FacebookInboxButton.h"
#include "Shared/View/UI/ShareButton.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

using namespace Engine;
using Scenes::SceneBuilding;
using Scenes::SocialTemplates;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkPicture;

// Shared by FetchUserTexture and the "User: picture" copy, which have to agree on this uid for the
// star to appear.
constexpr const char* kFriendWithPicture = "gallery-friend";

// Ready and not connected, three gifts received; one friend has a picture (the star).
class GallerySocialNetwork final : public SocialNetwork {
public:
    GallerySocialNetwork() {
        SetInitialized(true);
        // Three default-made requests are enough here, since the inbox copies differ by how many
        // there are.
        mutableRequests().resize(3);
    }
    // Answers through the callback before returning, so a caller must be ready for it during the
    // call. An unknown uid gets null; a known one whose file is not found still gets a picture
    // object, with empty bytes.
    void FetchUserTexture(const std::string& uid, const PictureCallback& callback) override {
        if (uid != kFriendWithPicture) return callback(nullptr);
        auto picture = std::make_shared<SocialNetworkPicture>();
        if (const auto file = Services::Resources().FindFile("Art/Pictures/Star.png")) {
            std::ifstream in(*file, std::ios::binary);
            picture->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        callback(picture);
    }
};

// A copy frozen in one look: its view is switched off after the page set the look, so the
// stand-in network's state does not take it back.
template <typename View>
void Freeze(GameObject& button) {
    if (auto* view = button.GetComponent<View>()) view->SetEnabled(false);
}

// Each frozen copy's look, set once every view has started.
class SocialPageView final : public Component {
public:
    // BuildSocialPage fills these four while placing the copies. All must be set before the first
    // LateUpdate, which dereferences them unchecked.
    GameObject* connecting = nullptr;
    GameObject* inboxWithoutGifts = nullptr;
    GameObject* inboxBeforeLevel7 = nullptr;
    GameObject* shareAndroid = nullptr;

    void LateUpdate() override {
        // The looks are applied once; later frames return here and leave the copies as they are.
        if (done_) return;
        done_ = true;
        Freeze<Shared::View::SocialNetworks::FacebookConnectButton>(*connecting);
        connecting->Find("Holder")->GetComponent<Button>()->SetInteractable(false);
        Freeze<Shared::View::SocialNetworks::FacebookInboxButton>(*inboxWithoutGifts);
        inboxWithoutGifts->Find("Holder/Counter")->SetActive(false);
        Freeze<Shared::View::SocialNetworks::FacebookInboxButton>(*inboxBeforeLevel7);
        inboxBeforeLevel7->Find("Holder")->SetActive(false);
        // This copy needs no Freeze: swapping its two icon children is the whole difference from
        // the iOS one.
        shareAndroid->FindChild("ShareIconAndroid")->SetActive(true);
        shareAndroid->FindChild("ShareIconiOS")->SetActive(false);
    }

private:
    bool done_ = false;
};

TextLabel& Caption(GameObject& canvas, const std::string& text, Vector2 position) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(canvas, "Caption", position, {300, 40}), text, 22,
                                          SceneBuilding::Hex(0xE8E0D0));
    // A caption longer than its 300 units stays on one line instead of breaking into a second.
    label.wrap = false;
    return label;
}

// Puts a copy of the template on the canvas with its caption 80 units lower, so a button at y 260
// has its text at y 180. The reference returned lets the caller keep the copy for SocialPageView
// or set it up further.
GameObject& Place(GameObject& canvas, const char* path, const std::string& caption, Vector2 position) {
    GameObject& object = ObjectTemplates::Instantiate(path, &canvas);
    object.GetComponent<RectTransform>()->anchoredPosition = position;
    Caption(canvas, caption, {position.x, position.y - 80});
    return object;
}

// The like button shows only in a game with a page to open: the page's address joins the
// settings the gallery runs with, whatever else they hold.
void GiveTheGameAPageToLike() {
    const auto& online = Engine::Services::Online();
    // An address already in the settings wins, and nothing is replaced.
    if (!online.String("facebook", "likePageUrl").empty()) return;
    nlohmann::json document = nlohmann::json::object();
    // SetOnlineSettings takes a whole settings object, so every existing section is copied into
    // the new document first; without this loop the other services would lose theirs.
    for (const auto& service : online.ServiceNames()) document[service] = online.Section(service);
    // Indexing a JSON object creates a missing key, so this works even when there was no facebook
    // section to copy.
    document["facebook"]["likePageUrl"] = "https://example.org/tessaro";
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(document));
}

}  // namespace

void UnregisterSocialPageNetwork() { Shared::Model::TypeFactory<SocialNetwork>::Unregister(SocialNetwork::FACEBOOK_TYPE); }

void BuildSocialPage() {
    Shared::Model::TypeFactory<SocialNetwork>::Register(SocialNetwork::FACEBOOK_TYPE,
                                                        [] { return std::make_unique<GallerySocialNetwork>(); });
    SocialTemplates::Register();
    // The inbox shows from map level 7 on; the energy request was just sent.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(12);
    // Only the energy request is stamped as asked, which is what tells the inactive lives button
    // from the active coins button below.
    Shared::Model::SocialNetworks::AskFriendsRequest::FindOrInitializeByType("energy").UpdateAskedAt();

    Scene& scene = SceneManager::CreateScene("SocialGallery");
    // GameObject::Create is given no scene, so the new one is made active before the first object
    // is created.
    SceneManager::SetActiveScene(scene);
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();

    GameObject& canvasObject = GameObject::Create("Canvas");
    auto& canvas = SceneBuilding::AddCanvas(canvasObject, "Popups", 0);
    // The positions below are in these reference units, measured from the canvas centre: the title
    // at y 400 sits 50 below the top edge of a 900-unit page.
    canvas.referenceResolution = {kSocialPageWidth, kSocialPageHeight};
    canvasObject.AddComponent<GraphicRaycaster>();
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(canvasObject, "Background"), "UI/LoadingBackground");
    SceneBuilding::AddLabel(SceneBuilding::AddUi(canvasObject, "Title", {0, 400}, {900, 60}), "<b>Social</b> buttons", 40,
                            SceneBuilding::Hex(0xFFFFFF));

    // Comes before the like button is placed, so the address is already in the settings when that
    // button first looks for it.
    GiveTheGameAPageToLike();
    auto& page = canvasObject.AddComponent<SocialPageView>();
    Place(canvasObject, SocialTemplates::CONNECT_BUTTON, "Connect: ready", {-480, 260});
    page.connecting = &Place(canvasObject, SocialTemplates::CONNECT_BUTTON, "Connect: connecting", {-160, 260});
    Place(canvasObject, SocialTemplates::LIKE_BUTTON, "Like", {160, 260});
    Place(canvasObject, SocialTemplates::INVITE_BUTTON, "Invite: never shown", {480, 260});

    Place(canvasObject, SocialTemplates::INBOX_BUTTON, "Inbox: 3 gifts", {-480, 60});
    page.inboxWithoutGifts = &Place(canvasObject, SocialTemplates::INBOX_BUTTON, "Inbox: no gifts", {-160, 60});
    page.inboxBeforeLevel7 = &Place(canvasObject, SocialTemplates::INBOX_BUTTON, "Inbox: before level 7", {160, 60});

    Place(canvasObject, SocialTemplates::ASK_FRIENDS_COINS_BUTTON, "Ask for coins: active", {-320, -140});
    Place(canvasObject, SocialTemplates::ASK_FRIENDS_ENERGY_BUTTON, "Ask for lives: inactive", {160, -140});

    GameObject& noPicture = Place(canvasObject, SocialTemplates::USER_IMAGE, "User: no picture yet", {-480, -320});
    noPicture.Find("Picture")->GetComponent<Game::View::SocialNetworks::SocialNetworkUserImage>()->SetUid("gallery-stranger");
    GameObject& withPicture = Place(canvasObject, SocialTemplates::USER_IMAGE, "User: picture", {-160, -320});
    withPicture.Find("Picture")->GetComponent<Game::View::SocialNetworks::SocialNetworkUserImage>()->SetUid(kFriendWithPicture);
    Place(canvasObject, SocialTemplates::SHARE_BUTTON, "Share: iOS", {160, -320});
    page.shareAndroid = &Place(canvasObject, SocialTemplates::SHARE_BUTTON, "Share: Android", {480, -320});
    // Laid out last, when every copy and caption is already under the canvas.
    canvas.LayOut();
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
