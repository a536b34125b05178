#include "Scenes/Popups/BoosterPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsLevelView.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"
#include "Main/View/BuyBoosterUpgradePopup/BuyBoosterUpgradePopupView.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Scenes/Level/TileTemplates.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Image;
using Game::Model::Boosters::BoosterName;

namespace {

using CardView = Main::View::BoostersOverviewPopup::BoostersOverviewBoosterView;
using DetailsView = Main::View::BoostersDetailsPopup::BoosterDetailsPopupView;
using LevelView = Main::View::BoostersDetailsPopup::BoosterDetailsLevelView;
using BuyView = Main::View::BuyBoosterUpgradePopup::BuyBoosterUpgradePopupView;

constexpr int kReels = 3;
constexpr int kPlaces = 3;
constexpr int kLevels = 5;
constexpr unsigned kWhite = 0xFFFFFF;
// The bars' fill per booster level (index = level): level 1 empty, the top level full.
const std::vector<float> kFillPerLevel{0, 0, 0.25f, 0.5f, 0.75f, 1};

std::string ReelBackground(int reel) { return "Boosters/ReelBackground" + std::to_string(reel); }
// The booster cards of a reel, as the chests give them.
std::string CardOfReel(int reel) { return "UI/BoosterCardReel" + std::to_string(reel + 1); }

Engine::TextLabel& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Engine::Vector2 position,
                            Engine::Vector2 size, float fontSize, unsigned colour = kWhite, bool bold = true) {
    auto& label =
        SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize, SceneBuilding::Hex(colour), bold);
    label.wrap = false;
    return label;
}

GameObject& AddBadge(GameObject& parent, const std::string& name, const std::string& text, Engine::Vector2 position,
                     Engine::Vector2 size, const std::string& sprite = "UI/Badge") {
    GameObject& badge = SceneBuilding::AddUi(parent, name, position, size);
    SceneBuilding::AddImage(badge, sprite, Image::Type::Sliced).raycastTarget = false;
    AddLabel(badge, CardView::Parts::VALUE, text, {0, 2}, {size.x - 10, size.y - 8}, size.y * 0.55f);
    return badge;
}

// A filled bar over its back: the image the views fill.
Image& AddFilledBar(GameObject& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                    const std::string& fill) {
    PopupLayouts::AddPicture(parent, name + "Back", "UI/ProgressBarBack", position, size)
        .GetComponent<Image>()
        ->type = Image::Type::Sliced;
    GameObject& bar = SceneBuilding::AddUi(parent, name, position, {size.x - 12, size.y - 12});
    Image& image = SceneBuilding::AddImage(bar, fill, Image::Type::Filled);
    image.fillMethod = Engine::FillMethod::Horizontal;
    image.raycastTarget = false;
    return image;
}

// The bomb on its tile face; the views set the bomb's sprite from the main assets.
void AddBomb(GameObject& parent, const std::string& name, Engine::Vector2 position, float size) {
    PopupLayouts::AddPicture(parent, name + "Face", "Tiles/BombTileAccessible", position, {size, size * 1.2f});
    PopupLayouts::AddPicture(parent, name, "Pictures/Bomb", {position.x, position.y + size * 0.08f}, {size * 0.7f, size * 0.7f});
}

// A character holder: the clone is a set of sprites, scaled to fit the box. Its sorting group
// is lifted with the popup when it opens, so a character cloned by the open step draws over
// the popup (and under the popups above it) whatever its sprites' own orders.
GameObject& AddCharacterHolder(GameObject& parent, const std::string& name, Engine::Vector2 position, float scale) {
    GameObject& holder = SceneBuilding::AddUi(parent, name, position, {200, 200});
    holder.GetTransform().SetLocalScale({scale, scale, 1});
    auto& group = holder.AddComponent<Engine::SortingGroup>();
    group.sortingLayerName = Shared::View::SortingLayers::POPUPS;
    group.sortingOrder = 1;
    return holder;
}

// One card: its reel's background, the unlocked face (character, bomb, name, level badge,
// card bar, upgrade marker and counter, "new" badge) and the locked face.
void AddCard(GameObject& reelRow, int reel, int place) {
    using Parts = CardView::Parts;
    constexpr Engine::Vector2 kCard{270, 400};
    GameObject& card = SceneBuilding::AddUi(reelRow, "Reel" + std::to_string(reel) + "Position" + std::to_string(place),
                                            {(place - 1) * 290.0f, 0}, kCard);
    SceneBuilding::AddImage(card, "Boosters/CardFrame", Image::Type::Sliced);
    card.AddComponent<Engine::Button>();
    card.AddComponent<Shared::View::UI::ButtonSound>();
    for (int r = 0; r < kReels; ++r) {
        GameObject& background = SceneBuilding::AddUi(card, Parts::Background(r), {0, 0}, {kCard.x - 20, kCard.y - 20});
        SceneBuilding::AddImage(background, ReelBackground(r), Image::Type::Sliced).raycastTarget = false;
    }
    GameObject& unlocked = SceneBuilding::AddStretchedUi(card, Parts::UNLOCKED_CONTENT);
    PopupLayouts::AddPicture(unlocked, Parts::UPGRADE_AVAILABLE, "Boosters/UpgradeGlow", {0, 60}, {250, 250});
    AddCharacterHolder(unlocked, Parts::BOOSTER, {0, 60}, 0.95f);
    AddBomb(unlocked, Parts::BOMB, {88, -30}, 70);
    AddLabel(unlocked, Parts::TITLE, "", {0, -100}, {250, 50}, 36);
    Image& bar = AddFilledBar(unlocked, Parts::PROGRESS_BAR, {0, -150}, {230, 46}, "Boosters/SkyBar");
    bar.fillAmount = 0;
    AddLabel(unlocked, Parts::TEXT, "", {0, -148}, {220, 40}, 28);
    PopupLayouts::AddPicture(unlocked, "LevelBadge", "Boosters/LevelMarkerActive", {-100, 165}, {70, 70});
    AddLabel(unlocked, Parts::LEVEL_TEXT, "1", {-100, 165}, {60, 50}, 36);
    // The green arrow with the number of levels the cards allow on a badge at its foot.
    GameObject& counter = SceneBuilding::AddUi(unlocked, Parts::UPGRADE_COUNTER, {100, 165}, {70, 70});
    SceneBuilding::AddImage(counter, "UI/UpgradeAvailable").raycastTarget = false;
    AddBadge(counter, "CountBack", "", {24, -26}, {44, 44});
    AddLabel(counter, Parts::VALUE, "1", {24, -24}, {40, 36}, 28);
    AddBadge(unlocked, Parts::NEW_BADGE, Shared::Model::Localizations::L10n::GetString("New!"), {-80, 100}, {110, 50});

    GameObject& locked = SceneBuilding::AddStretchedUi(card, Parts::LOCKED_CONTENT);
    SceneBuilding::AddImage(locked, "Boosters/LockedCard").raycastTarget = false;
    auto& unlockText = AddLabel(locked, Parts::UNLOCK_TEXT, "", {0, -140}, {230, 90}, 28, 0x3A3A3A);
    unlockText.wrap = true;
    unlocked.SetActive(false);
    card.AddComponent<CardView>().progressBarFillAmounts = kFillPerLevel;
}

void FillOverview(GameObject& content) {
    constexpr float kHeight = 1520;
    PopupLayouts::AddPanel(content, {960, kHeight});
    PopupLayouts::AddTitle(content, "Boosters", kHeight);
    for (int reel = 0; reel < kReels; ++reel) {
        GameObject& row = SceneBuilding::AddUi(content, "Reel" + std::to_string(reel), {0, 410 - reel * 430.0f}, {900, 410});
        for (int place = 0; place < kPlaces; ++place) AddCard(row, reel, place);
    }
    SceneBuilding::AddCloseButton(content, {440, kHeight / 2 - 40});
}

// A row of the level markers "Level_1" to "Level_5".
void AddLevelMarkers(GameObject& parent, const std::string& name, Engine::Vector2 position) {
    GameObject& row = SceneBuilding::AddUi(parent, name, position, {520, 90});
    for (int level = 1; level <= kLevels; ++level) {
        GameObject& marker = SceneBuilding::AddUi(row, "Level_" + std::to_string(level), {(level - 3) * 100.0f, 0}, {86, 86});
        for (const auto& [look, sprite] : {std::pair{LevelView::Parts::ACTIVE, "Boosters/LevelMarkerActive"},
                                           std::pair{LevelView::Parts::INACTIVE, "Boosters/LevelMarkerInactive"}}) {
            GameObject& face = SceneBuilding::AddStretchedUi(marker, look);
            SceneBuilding::AddImage(face, sprite).raycastTarget = false;
            AddLabel(face, LevelView::Parts::LEVEL_TEXT, "", {0, -2}, {80, 60}, 36, 0x5A3000);
        }
        marker.AddComponent<LevelView>();
    }
}

// The booster grows and the effect turns while the upgrade plays.
std::shared_ptr<Engine::AnimationClip> UpgradeClip() {
    const std::string booster = std::string(DetailsView::Parts::CONTENT) + "/" + DetailsView::Parts::BOOSTER;
    const std::string effect = std::string(DetailsView::Parts::CONTENT) + "/" + DetailsView::Parts::UPGRADE_BOOSTER_EFFECT;
    auto clip = std::make_shared<Engine::AnimationClip>(DetailsView::UPGRADE_CLIP, 4.2f);
    clip->AddTrack(booster, AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 1.5f}, {1.7f, 1.75f}, {1.9f, 1.3f}, {2.2f, 1.65f}, {2.5f, 1.5f}}));
    clip->AddTrack(effect, AnimatedProperty::RotationZ, AnimationCurve::Smooth({{0, 0}, {4.2f, -180}}));
    clip->AddTrack(effect, AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 0.4f}, {1.9f, 1.2f}, {2.3f, 1}, {4.2f, 0.8f}}));
    return clip;
}

// The sky with the character over it, the bomb and what it does, the level markers and the
// upgrade area (card bar, level, upgrade button with its price) or, at the top level, its end.
void FillDetails(GameObject& content) {
    using Parts = DetailsView::Parts;
    constexpr float kHeight = 1500;
    PopupLayouts::AddPanel(content, {900, kHeight});
    GameObject& sky = SceneBuilding::AddUi(content, Parts::SKY_MASK, {0, 390}, {820, 560});
    for (int reel = 0; reel < kReels; ++reel)
        SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(sky, Parts::Background(reel)), ReelBackground(reel),
                                Image::Type::Sliced)
            .raycastTarget = false;
    Image& skyBar = AddFilledBar(sky, Parts::LOADING_BAR, {0, -250}, {760, 40}, "Boosters/SkyBar");
    skyBar.fillAmount = 0;
    GameObject& animation = SceneBuilding::AddUi(content, Parts::ANIMATION, {0, 420}, {600, 500});
    PopupLayouts::AddPicture(animation, Parts::SPARKLES, "Boosters/UpgradeGlow", {0, 0}, {560, 560});
    AddBadge(content, Parts::NEW_BADGE, Shared::Model::Localizations::L10n::GetString("New!"), {-300, 600}, {140, 64});

    GameObject& main = SceneBuilding::AddStretchedUi(content, Parts::CONTENT);
    PopupLayouts::AddPicture(main, Parts::UPGRADE_BOOSTER_EFFECT, "Boosters/UpgradeEffect", {0, 420}, {640, 640});
    AddCharacterHolder(main, Parts::BOOSTER, {0, 420}, 1.5f);
    GameObject& ribbon = SceneBuilding::AddUi(main, "TitleRibbon", {0, kHeight / 2 - 20}, {860, 170});
    SceneBuilding::AddImage(ribbon, "UI/Ribbon", Image::Type::Sliced).raycastTarget = false;
    AddLabel(main, Parts::TITLE, "", {0, kHeight / 2 - 8}, {620, 90}, 52);
    AddBomb(main, Parts::BOMB, {-300, 40}, 130);
    PopupLayouts::AddText(main, Parts::DESCRIPTION, "", {60, 40}, {520, 150}, 38);
    GameObject& info = PopupLayouts::AddButton(main, {Parts::INFO_BUTTON, "", "UI/ButtonBlue"}, {380, 40}, {90, 90});
    info.FindChild("Text")->GetComponent<Engine::TextLabel>()->text = "i";
    AddLevelMarkers(main, "Levels", {0, -100});

    GameObject& upgrade = SceneBuilding::AddUi(main, Parts::UPGRADE_CONTENT, {0, -420}, {840, 500});
    for (int reel = 0; reel < kReels; ++reel)
        PopupLayouts::AddPicture(upgrade, Parts::BoosterCardReel(reel), CardOfReel(reel), {-300, 70}, {150, 200});
    AddCharacterHolder(upgrade, Parts::ICON, {-300, 80}, 0.6f);
    AddLabel(upgrade, Parts::LEVEL, "", {90, 140}, {560, 60}, 42, PopupLayouts::TEXT_COLOUR);
    PopupLayouts::AddProgressBar<Main::View::Shared::BoosterProgressBarView>(upgrade, Parts::BOOSTER_PROGRESS_BAR,
                                                                            {90, 50}, 520);
    GameObject& button =
        PopupLayouts::AddButton(upgrade, {Parts::UPGRADE_BUTTON, "Upgrade", "UI/ButtonGreen"}, {0, -130}, {520, 140});
    button.AddComponent<Shared::View::UI::ButtonSound>();
    GameObject& diamond = SceneBuilding::AddUi(button, Parts::DIAMOND, {150, 0}, {170, 90});
    PopupLayouts::AddPicture(diamond, "Icon", "Pictures/Diamond", {-45, 2}, {70, 70});
    AddLabel(diamond, Parts::VALUE, "", {35, 4}, {90, 70}, 44);
    auto* label = button.FindChild(Parts::UPGRADE_LABEL)->GetComponent<Engine::RectTransform>();
    label->anchoredPosition = {-80, 4};
    label->sizeDelta = {300, 110};

    GameObject& end = SceneBuilding::AddUi(main, Parts::UPGRADE_END_CONTENT, {0, -420}, {840, 500});
    PopupLayouts::AddPicture(end, "Crown", "Hud/CharacterCrown", {0, 80}, {160, 160});
    PopupLayouts::AddText(end, "Text", "Your booster is at its top level!", {0, -80}, {700, 120}, 44);
    end.SetActive(false);

    // The bomb's info: its name, what it does at each level and the markers of the levels.
    GameObject& window = SceneBuilding::AddUi(main, Parts::INFO_WINDOW, {0, -200}, {820, 760});
    SceneBuilding::AddImage(window, "UI/Panel", Image::Type::Sliced);
    AddLabel(window, Parts::TITLE, "", {0, 310}, {700, 80}, 48, PopupLayouts::TEXT_COLOUR);
    for (const BoosterName name : Shared::Model::EnumUtil::GetValues<BoosterName>()) {
        if (name == BoosterName::None) continue;
        const std::string kind = Shared::Model::EnumUtil::Name(name);
        GameObject& bombContent = SceneBuilding::AddUi(window, kind + Parts::BOMB_CONTENT_SUFFIX, {0, 40}, {760, 400});
        PopupLayouts::AddPicture(bombContent, "Face", "Tiles/BombTileAccessible", {0, 80}, {180, 216});
        PopupLayouts::AddPicture(bombContent, "Picture", TileTemplates::KindPictureOf(kind), {0, 90}, {130, 130});
        PopupLayouts::AddText(bombContent, "Text", "The bomb gets stronger with every level of its booster.",
                              {0, -120}, {720, 120}, 36);
    }
    AddLevelMarkers(window, "Levels", {0, -200});
    GameObject& close = SceneBuilding::AddCloseButton(window, {360, 330});
    close.SetName(Parts::INFO_CLOSE_BUTTON);
    window.SetActive(false);

    SceneBuilding::AddCloseButton(content, {410, kHeight / 2 - 40});
    content.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({UpgradeClip()}));
}

// The price offer with the booster where its picture goes and its card with the count missing.
void FillBuyUpgrade(GameObject& content) {
    using Parts = BuyView::Parts;
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = "Upgrade booster";
    offer.picture = "Boosters/UpgradeGlow";
    offer.descriptionKey = "Get the missing cards now and upgrade your booster at once!";
    offer.price = PriceOfferPopupLayout::Price::Diamonds;
    PriceOfferPopupLayout::Fill(content, offer);
    content.FindChild(Parts::PICTURE)->GetComponent<Engine::RectTransform>()->anchoredPosition = {-150, 240};
    AddCharacterHolder(content, Parts::BOOSTER, {-150, 240}, 1.1f);
    GameObject& cards = SceneBuilding::AddUi(content, Parts::CARDS_CONTENT, {170, 240}, {170, 230});
    for (int reel = 0; reel < kReels; ++reel)
        PopupLayouts::AddPicture(cards, Parts::BoosterCardReel(reel), CardOfReel(reel), {0, 0}, {170, 230});
    AddCharacterHolder(cards, Parts::ICON, {0, 10}, 0.65f);
    AddBadge(cards, Parts::NOT_COMPLETED, "x1", {60, -100}, {110, 64});
    content.Find(std::string(Parts::BUTTONS) + "/" + Parts::PAY_BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
}

}  // namespace

void BoosterPopups::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<Main::View::BoostersOverviewPopup::BoostersOverviewPopupView>(
        popupManager, "BoostersOverviewPopup", FillOverview);
    auto& details = SceneBuilding::AddPopup<DetailsView>(popupManager, "BoosterDetailsPopup", FillDetails);
    details.boosterItemLoadingBarFillAmounts = kFillPerLevel;
    details.upgradeSound = {"Audio/BoosterUpgrade"};
    SceneBuilding::AddPopup<BuyView>(popupManager, "BuyBoosterUpgradePopup", FillBuyUpgrade);
}

void BoosterPopups::AddBombTiles(GameObject& tilesGroup) {
    for (const BoosterName name : Shared::Model::EnumUtil::GetValues<BoosterName>()) {
        if (name == BoosterName::None) continue;
        const std::string kind = Shared::Model::EnumUtil::Name(name);
        SceneBuilding::AddSprite(GameObject::Create(kind + "BombTile", &tilesGroup), TileTemplates::KindPictureOf(kind),
                                 Shared::View::SortingLayers::POPUPS, 0);
    }
}

}  // namespace Tavorin::Tessaro::Scenes
