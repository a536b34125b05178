#include "Scenes/GameScenes.h"

#include <exception>
#include <string>
#include <utility>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Database/FirebaseSyncDatabase.h"
#include "Game/Model/SocialNetworks/FacebookSocialNetwork.h"
#include "Game/Model/Trackings/Trackers.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/View/GameSceneLoader.h"
#include "Game/View/SocialNetworks/GameInitView.h"
#include "Game/View/VideoAds/DesktopAdvertisingService.h"
#include "Loader/View/LoaderView.h"
#include "Main/Model/Notifications/LocalNotificationsManager.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Main/View/Notifications/NotificationsSchedulerView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/SessionTrackerView.h"
#include "Main/View/TutorialDispatcherView.h"
#include "Main/View/Store/DesktopPurchaseFramework.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Scenes/Level/HudScenes.h"
#include "Scenes/Level/LevelScenes.h"
#include "Scenes/Main/AvatarTemplates.h"
#include "Scenes/Main/CurrenciesPanelBuilder.h"
#include "Scenes/Main/SocialTemplates.h"
#include "Scenes/Map/MapScene.h"
#include "Scenes/Popups/BoosterPopups.h"
#include "Scenes/Popups/BuyPopups.h"
#include "Scenes/Popups/PurchasePopups.h"
#include "Scenes/Popups/ContinueOfferPopups.h"
#include "Scenes/Popups/ConnectPopups.h"
#include "Scenes/Popups/FramePopups.h"
#include "Scenes/Popups/QuestionPopups.h"
#include "Scenes/Popups/SettingsPopupBuilder.h"
#include "Scenes/Popups/SharePopupBuilder.h"
#include "Scenes/Popups/LevelEndPopups.h"
#include "Scenes/Popups/HighscorePopupBuilder.h"
#include "Scenes/Popups/InboxPopupBuilder.h"
#include "Scenes/Popups/LevelEventPopups.h"
#include "Scenes/Popups/LevelEventMapPopupBuilder.h"
#include "Scenes/Popups/OrbEventPopups.h"
#include "Scenes/Popups/OfferPopups.h"
#include "Scenes/Popups/PausePopupBuilder.h"
#include "Scenes/Popups/PlayPopupLayout.h"
#include "Scenes/Popups/ProfilePopups.h"
#include "Scenes/Popups/ShopPopupBuilder.h"
#include "Scenes/Popups/UnlockBoxPopups.h"
#include "Scenes/Popups/WheelPopups.h"
#include "Scenes/SceneBuilding.h"
#include "Scenes/Tutorials/ShippedTutorialScripts.h"
#include "Scenes/Tutorials/TutorialScene.h"
#include "Scenes/VideoAdCardLayout.h"
#include "Shared/Model/LimitedOffers/LimitedOfferConfig.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/AssetsManager.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/L10nText.h"
#include "Shared/View/SettingsView.h"
#include "Shared/View/SortingLayers.h"
#include "Tutorials/Model/TutorialClasses.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Scene;

namespace {

using Engine::Image;
using Engine::Vector2;
using Shared::View::SortingLayers;

void BuildBoot(Scene& scene) {
    GameObject::Create("Main Camera", scene).AddComponent<Engine::Camera>();
    GameObject::Create("SceneLoader", scene).AddComponent<Game::View::GameSceneLoader>();
}

// The loading cover's pictures, named once for its builder and for the window that reads them
// while it opens.
constexpr const char* COVER_BACKGROUND = "UI/LoadingBackground";
constexpr const char* COVER_TILE = "Tiles/TileAccessible";
constexpr const char* COVER_SIDE_ICON = "Icons/IconSet01_03";
constexpr const char* COVER_MIDDLE_ICON = "Icons/IconSet01_17";

// A tile of the logo: the face with an icon on it, where a tile of the board shows its icon.
void AddLogoTile(GameObject& logo, const std::string& name, Vector2 position, const std::string& icon) {
    GameObject& tile = SceneBuilding::AddUi(logo, name, position, {200, 220});
    SceneBuilding::AddImage(tile, COVER_TILE);
    // The face lies up and left of the picture's middle: the tile's side shows right and below.
    SceneBuilding::AddImage(SceneBuilding::AddUi(tile, "Icon", {-12, 6}, {128, 128}), icon);
}

// The loading cover: the background art, the game's name over three tiles, and a panel with
// a tip for the player. It draws above everything, the popups included, until the game is ready.
void BuildLoader(Scene& scene) {
    GameObject::Create("AssetsManager", scene).AddComponent<Shared::View::AssetsManager>();
    GameObject& loader = GameObject::Create("LoaderView", scene);
    SceneBuilding::AddCanvas(loader, SortingLayers::POPUPS, SceneBuilding::LOADER_ORDER);

    using LoaderParts = Loader::View::LoaderView::Parts;
    GameObject& cover = SceneBuilding::AddStretchedUi(loader, LoaderParts::COVER);
    // The background also takes the touches, so nothing under the cover reacts to them.
    SceneBuilding::AddImage(cover, COVER_BACKGROUND);

    GameObject& logo = SceneBuilding::AddUi(cover, "Logo", {0, 420}, {640, 300});
    AddLogoTile(logo, "LeftTile", {-170, -14}, COVER_SIDE_ICON);
    AddLogoTile(logo, "RightTile", {170, -14}, COVER_SIDE_ICON);
    AddLogoTile(logo, "MiddleTile", {0, 22}, COVER_MIDDLE_ICON);

    // The game's name reads the same in every language.
    GameObject& title = SceneBuilding::AddUi(cover, "Title", {0, 130}, {1000, 220});
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Shadow", {0, -9}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0x1E0B3C), true)
        .GetGameObject()
        .AddComponent<Shared::View::L10nText>(true);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Name", {0, 0}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0xFFE9A8), true)
        .GetGameObject()
        .AddComponent<Shared::View::L10nText>(true);

    GameObject& tipContainer = SceneBuilding::AddUi(cover, LoaderParts::TIP_CONTAINER, {0, -600}, {940, 320});
    SceneBuilding::AddImage(tipContainer, "UI/Panel", Image::Type::Sliced);
    SceneBuilding::AddImage(SceneBuilding::AddUi(tipContainer, "TipIcon", {-352, 0}, {150, 150}), "Pictures/Highlight");
    auto& tip = SceneBuilding::AddLabel(SceneBuilding::AddUi(tipContainer, LoaderParts::TIP, {84, 0}, {660, 250}), "",
                                        42, SceneBuilding::Hex(0x4A2C12));
    tip.horizontalAlignment = Engine::HorizontalAlignment::Left;
    // The tip table hands out its texts already translated.
    tip.GetGameObject().AddComponent<Shared::View::L10nText>(true);
    loader.AddComponent<Loader::View::LoaderView>();
}

void BuildGame(Scene& scene) { GameObject::Create("GameInit", scene).AddComponent<Game::View::SocialNetworks::GameInitView>(); }

void BuildMainAssets(Scene& scene) {
    GameObject& manager = GameObject::Create("MainAssetsManager", scene);
    for (const char* group : {"AnimatedCharacters", "Avatars", "Icons", "Tiles"}) GameObject::Create(group, &manager);
    LevelScenes::AddIcons(*manager.FindChild("Icons"));
    AvatarTemplates::Add(*manager.FindChild("Avatars"));
    HudScenes::AddCharacters(*manager.FindChild("AnimatedCharacters"));
    BoosterPopups::AddBombTiles(*manager.FindChild("Tiles"));
    manager.AddComponent<Main::View::MainAssetsManager>();
}

// The game's sounds: one source per role, all through the manager's mixer.
void BuildAudio(Scene& scene) {
    GameObject& audio = GameObject::Create("AudioManager", scene);
    using Parts = Shared::View::AudioManager::Parts;
    for (const char* role : {Parts::EFFECTS, Parts::LOOPING_EFFECT, Parts::MAP_BACKGROUND, Parts::GAME_BACKGROUND})
        GameObject::Create(role, &audio).AddComponent<Engine::AudioSource>();
    // The music plays on until the other one is asked for.
    for (const auto& [role, clip] :
         {std::pair{Parts::MAP_BACKGROUND, "Audio/MapMusic"}, std::pair{Parts::GAME_BACKGROUND, "Audio/GameMusic"}}) {
        auto* music = audio.FindChild(role)->GetComponent<Engine::AudioSource>();
        music->clip = {clip};
        music->loop = true;
    }
    audio.AddComponent<Shared::View::AudioManager>();
    // Puts the stored music and sound switches on the mixer from the first frame.
    GameObject::Create("SettingsView", scene).AddComponent<Shared::View::SettingsView>();
}

// The popup manager draws the backdrop (the frozen screen behind the popups) on its own
// canvas, under every popup's.
void BuildPopupManager(Scene& scene, const GameScenes::Options& options) {
    GameObject& popupManager = GameObject::Create("PopupManager", scene);
    SceneBuilding::AddCanvas(popupManager, SortingLayers::POPUPS, 0);
    auto& backdrop = popupManager.AddComponent<Engine::RawImage>();
    backdrop.SetEnabled(false);
    popupManager.AddComponent<Shared::View::CoroutineQueueComponent>();

    // The hint spans the safe area, so its bubble stays whole on screen wherever it is asked for.
    GameObject& hint = SceneBuilding::AddStretchedUi(popupManager, "InfoHint");
    hint.AddComponent<Engine::SafeArea>();
    GameObject& hintText = SceneBuilding::AddUi(hint, Main::View::InfoHintView::Parts::TEXT, {0, 0}, {560, 120});
    SceneBuilding::AddImage(hintText, "UI/Panel", Image::Type::Sliced);
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(hintText, "Text"), "", 34, SceneBuilding::Hex(0x4A2C12));
    hint.AddComponent<Main::View::InfoHintView>();
    LevelEventMapPopupBuilder::Build(popupManager);
    LevelEndPopups::Build(popupManager);
    ContinueOfferPopups::Build(popupManager);
    PausePopupBuilder::Build(popupManager);
    FramePopups::Build(popupManager);
    SettingsPopupBuilder::Build(popupManager);
    QuestionPopups::Build(popupManager);
    ConnectPopups::Build(popupManager);
    InboxPopupBuilder::Build(popupManager);
    ProfilePopups::Build(popupManager);
    SharePopupBuilder::Build(popupManager);
    BuyPopups::Build(popupManager);
    ShopPopupBuilder::Build(popupManager);
    PurchasePopups::Build(popupManager);
    UnlockBoxPopups::Build(popupManager);
    OrbEventPopups::Build(popupManager);
    HighscorePopupBuilder::Build(popupManager);
    LevelEventPopups::Build(popupManager);
    OfferPopups::Build(popupManager);
    WheelPopups::Build(popupManager);
    PlayPopupLayout::Build(popupManager);
    BoosterPopups::Build(popupManager);
    if (options.popupGallery)
        PopupGallery::Build(scene, popupManager, options.popupGallerySettings);

    auto& manager = popupManager.AddComponent<Main::View::PopupManager>();
    manager.openSound = {"Audio/Open"};
    manager.closeSound = {"Audio/Close"};
}

// The wheels, the limited offers and the notifications service are set up with the main scene,
// so their first look (which starts the wheels' intervals and the first offer block) is the
// player's first start. A broken table is logged here and refused again where it is used.
void InitializeMetaModels() {
    const auto tryTo = [](const auto& initialize) {
        try {
            initialize();
        } catch (const std::exception& e) {
            Engine::Services::Log().Error(std::string("GameScenes: ") + e.what());
        }
    };
    using Main::Model::WheelsOfFortune::WheelOfFortune;
    tryTo([] { WheelOfFortune::FindByMode(WheelOfFortune::Mode::Free); });
    tryTo([] { Shared::Model::LimitedOffers::LimitedOfferConfig::InitializeAll(); });
    Main::Model::Notifications::LocalNotificationsManager::instance();
}

void BuildMain(Scene& scene, const GameScenes::Options& options) {
    InitializeMetaModels();
    GameObject& mainViewObject = GameObject::Create("MainView", scene);
    CurrenciesPanelBuilder::Build(mainViewObject);
    auto& mainView = mainViewObject.AddComponent<Main::View::MainView>();
    mainView.startLevelGroup = options.startLevelGroup;
    mainView.startLevelNumber = options.startLevelNumber;
    mainView.openStartPopup = !options.popupGallery;
    mainView.pressStartPlay = options.pressStartPlay;
    mainView.mapEntrySprites = MapScene::EntrySprites();
    GameObject::Create("SessionTracker", scene).AddComponent<Main::View::SessionTrackerView>();
    GameObject::Create("TutorialDispatcher", scene).AddComponent<Main::View::TutorialDispatcherView>();
    GameObject::Create("NotificationsScheduler", scene).AddComponent<Main::View::Notifications::NotificationsSchedulerView>();
    BuildAudio(scene);
    BuildPopupManager(scene, options);
}

}  // namespace

const std::vector<std::string>& GameScenes::LoadingCoverSprites() {
    static const std::vector<std::string> sprites = {COVER_BACKGROUND, COVER_TILE, COVER_SIDE_ICON, COVER_MIDDLE_ICON};
    return sprites;
}

void GameScenes::Register(const Options& options) {
    Game::Model::Trackings::RegisterTrackers();
    Tutorials::Model::RegisterTutorialClasses();
    ShippedTutorialScripts::Register();
    // Every tutorial a rule can start has its script in the overlay. The popup gallery shows
    // one popup at a time over stand-ins, for looking at: no tutorial steps in front of it.
    Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(!options.popupGallery);
    Game::Model::SocialNetworks::FacebookSocialNetwork::RegisterIfConfigured();
    Game::Model::Database::FirebaseSyncDatabase::RegisterIfConfigured();
    SocialTemplates::Register();
    Game::Model::VideoAds::RegisterVideoAdsProviders();
    // This build has no platform store or ad service: the desktop ones ask the player.
    if (!dynamic_cast<Main::View::Store::DesktopPurchaseFramework*>(Shared::Model::Store::IapStore::purchaseFramework().get())) {
        Shared::Model::Store::IapStore::SetPurchaseFramework(std::make_shared<Main::View::Store::DesktopPurchaseFramework>());
    }
    if (!dynamic_cast<Game::View::VideoAds::DesktopAdvertisingService*>(
            Game::Model::VideoAds::EngineVideoAdsProvider::advertisingService().get())) {
        Game::Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(
            std::make_shared<Game::View::VideoAds::DesktopAdvertisingService>(&VideoAdCardLayout::Build));
    }
    const auto registerScene = [&options](const std::string& name, Engine::SceneManager::Builder build) {
        if (options.afterBuild)
            build = [build = std::move(build), afterBuild = options.afterBuild](Scene& scene) {
                build(scene);
                afterBuild(scene);
            };
        Engine::SceneManager::RegisterScene(name, std::move(build));
    };
    registerScene(BOOT_SCENE, BuildBoot);
    registerScene("Loader", BuildLoader);
    registerScene("Game", BuildGame);
    registerScene("MainAssets", BuildMainAssets);
    registerScene(Main::View::TutorialDispatcherView::TUTORIAL_SCENE, TutorialScene::Build);
    registerScene("Main", [options](Scene& scene) { BuildMain(scene, options); });
    registerScene(Main::View::MainView::MAP_SCENE, MapScene::Build);
    registerScene(Main::View::MainView::GAME_ASSETS_SCENE, LevelScenes::BuildGameAssets);
    registerScene(Main::View::MainView::GAME_SHARED_SCENE, LevelScenes::BuildGameShared);
}

}  // namespace Tavorin::Tessaro::Scenes
