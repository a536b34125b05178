/*
 * Builds the ad card as a new object on each call: the touch and drawing order first, then the
 * veil, the panel with its texts, the countdown and the two buttons. No behaviour is attached; the
 * countdown and the buttons carry the names the card's view declares, and the caller adds that
 * view.
 */
#include "Scenes/VideoAdCardLayout.h"

#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/View/VideoAds/DesktopAdvertisingService.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

namespace {
using Engine::GameObject;
using Game::View::VideoAds::DesktopAdvertisingService;
using Parts = Game::View::VideoAds::TestVideoCardView::Parts;

// Over the popups and the loading cover: an ad covers whatever the game shows.
constexpr int CARD_ORDER = SceneBuilding::LOADER_ORDER + 100;
}  // namespace

GameObject& VideoAdCardLayout::Build(const std::string& placementId) {
    // Without a scene "Main" the card is still made, with no scene named for it.
    Engine::Scene* main = Engine::SceneManager::GetSceneByName("Main");
    GameObject& card = main ? GameObject::Create(DesktopAdvertisingService::CARD_NAME, *main)
                            : GameObject::Create(DesktopAdvertisingService::CARD_NAME);
    // Its own raycaster: the card takes every touch while it shows.
    card.AddComponent<Engine::GraphicRaycaster>().sortOrder = SceneBuilding::OVER_PANEL_TOUCH_ORDER;
    // Drawing and touches are ordered on separate scales: the canvas draws at 30000 + 100, while
    // the raycaster above has order 2, one over the currencies panel.
    SceneBuilding::AddCanvas(card, Shared::View::SortingLayers::POPUPS, CARD_ORDER);
    SceneBuilding::AddImage(card, "").color = SceneBuilding::Hex(0x000000, 0.8f);

    PopupLayouts::AddPanel(card, {PANEL_WIDTH, PANEL_HEIGHT});
    PopupLayouts::AddTitle(card, "Video", PANEL_HEIGHT);
    PopupLayouts::AddPicture(card, "Badge", "UI/BadgeVideo", {0, 110}, {240, 240});
    // Whatever is not the interstitial placement counts as rewarded, an unknown id included.
    const bool rewarded = placementId != Game::Model::VideoAds::EngineVideoAdsProvider::INTERSTITIAL_VIDEO_PLACEMENT;
    PopupLayouts::AddText(card, "Text",
                          rewarded ? "Watch to the end for your reward." : "The game goes on after the video.",
                          {0, -90}, {660, 120}, 40);
    auto& countdown = SceneBuilding::AddLabel(SceneBuilding::AddUi(card, Parts::COUNTDOWN, {0, -220}, {200, 110}), "3",
                                              88, SceneBuilding::Hex(PopupLayouts::TEXT_COLOUR), true);
    countdown.wrap = false;
    // The centre lies 110 units below the panel's edge; at a height of 130 that leaves a gap of
    // 45.
    PopupLayouts::AddButton(card, {Parts::SKIP, "Skip", "UI/ButtonOrange"}, {0, -PANEL_HEIGHT / 2 - 110}, {340, 130});
    // In the panel's top right corner, where every popup of the game has its close.
    GameObject& close = SceneBuilding::AddCloseButton(card, {PANEL_WIDTH / 2 - 40, PANEL_HEIGHT / 2 - 40});
    // AddCloseButton gives the name popups use, while the card's view has its own.
    close.SetName(Parts::CLOSE);
    close.SetActive(false);
    return card;
}

}  // namespace Tavorin::Tessaro::Scenes
