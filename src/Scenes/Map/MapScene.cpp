#include "Scenes/Map/MapScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollRect.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Map/View/BoosterBoxView.h"
#include "Map/View/FreeChestView.h"
#include "Map/View/FreeChestsContainerView.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/LevelEventButtonView.h"
#include "Map/View/LimitedOfferView.h"
#include "Map/View/LimitedOffersView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapShardView.h"
#include "Map/View/MapView.h"
#include "Map/View/OrbEventButtonView.h"
#include "Map/View/PiggyBankButtonView.h"
#include "Main/View/HideCanvasOnPopup.h"
#include "Main/View/Shared/NoAdsButtonView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneButtonView.h"
#include "Map/View/PowerUpBoxView.h"
#include "Scenes/Main/SocialTemplates.h"
#include "Scenes/Level/HudScenes.h"
#include "Scenes/Map/MapLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/L10nText.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using Shared::View::SortingLayers;

namespace {

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kInk = 0x3B2A14;
// Under the popups' raycasters (order 0), the map's UI canvas over its scrolled map.
constexpr int MAP_TOUCH_ORDER = -2;

GameObject& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& sprite, bool takesTouches = false) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    auto& image = SceneBuilding::AddImage(object, sprite);
    image.preserveAspect = true;
    image.raycastTarget = takesTouches;
    return object;
}

Engine::TextLabel& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& text, float fontSize, unsigned colour = kWhite) {
    return SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                   SceneBuilding::Hex(colour), true);
}

// A UI object hanging from its parent's top edge (the map's content grows downwards from it).
GameObject& FromTop(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    auto& rect = *object.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    return object;
}

// A full-size layer of the content whose own origin is the content's top edge.
GameObject& ContentLayer(GameObject& content, const std::string& name) {
    GameObject& layer = SceneBuilding::AddStretchedUi(content, name);
    layer.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 1};
    return layer;
}

// The map's heights are measured up from its bottom; the content hangs from its top.
float FromTopY(float height) { return height - MapLayout::CONTENT_HEIGHT; }

// Idle in `rest`; each clip plays once and then rests in "End".
std::shared_ptr<Engine::AnimatorController> PlayOnceToEnd(
    const char* rest, const std::vector<std::shared_ptr<Engine::AnimationClip>>& once,
    const std::vector<std::shared_ptr<Engine::AnimationClip>>& toRest = {}) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState(rest, nullptr);
    for (const auto& clip : once) SceneBuilding::AddStateThen(layer, clip, "End");
    for (const auto& clip : toRest) SceneBuilding::AddStateThen(layer, clip, rest);
    layer.AddState("End", nullptr);
    return controller;
}

std::shared_ptr<Engine::AnimationClip> Pop(const std::string& name, float length, const std::string& part,
                                           float peak = 1.3f) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddTrack(part, AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 0.2f}, {length * 0.45f, peak}, {length * 0.7f, 0.95f}, {length, 1}}));
    return clip;
}

std::shared_ptr<Engine::AnimationClip> Wobble(const std::string& name, float length, const std::string& part) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddTrack(
        part, AnimatedProperty::RotationZ,
        AnimationCurve::Smooth({{0, 0}, {length * 0.25f, 8}, {length * 0.5f, -8}, {length * 0.75f, 4}, {length, 0}}));
    return clip;
}

void AddModeMarkers(GameObject& look, Vector2 position, float size) {
    for (const char* mode : {"Solve", "Time", "Moves"})
        Picture(look, std::string("Mode") + mode, position, {size, size}, std::string("Map/Buttons/Mode") + mode);
}

// The sparkle that rises from a button as its level unlocks.
void RegisterUnlockEffect() {
    const std::string path =
        std::string(Shared::View::BaseView::ANIMATIONS_PATH) + Map::View::LevelButtonView::UNLOCK_EFFECT;
    if (Engine::ObjectTemplates::Has(path)) return;
    Engine::ObjectTemplates::Register(path, [](GameObject& root) {
        auto& particles = root.AddComponent<Engine::ParticleSystem>();
        particles.sprite = "Particles/Spark";
        auto& s = particles.Settings();
        s.duration = 0.4f;
        s.lifetimeMin = 0.5f;
        s.lifetimeMax = 0.9f;
        s.speedMin = 120;
        s.speedMax = 320;
        s.sizeStart = 30;
        s.sizeEnd = 8;
        s.colorStart = {1, 0.95f, 0.6f, 1};
        s.colorEnd = {1, 0.7f, 0.2f, 0};
        s.bursts = {{0, 28}};
        s.spawnRadius = 20;
        s.worldSpace = true;
    });
}

// --- the scrolled map ---------------------------------------------------------------------------

void AddSections(GameObject& content) {
    GameObject& sections = ContentLayer(content, "Sections");
    for (int i = 0; i < MapLayout::SECTION_COUNT; ++i) {
        GameObject& section =
            FromTop(sections, MapLayout::SectionName(i), {0, FromTopY(MapLayout::SectionMiddleHeight(i))},
                    {MapLayout::WIDTH, MapLayout::SECTION_HEIGHT});
        // No sprite: the section loads its picture while it is near the visible area.
        auto& image = section.AddComponent<Engine::Image>();
        image.raycastTarget = false;
        for (int c = 0; c < MapLayout::CloudCount(i); ++c) {
            const MapLayout::Cloud cloud = MapLayout::CloudAt(i, c);
            // A small rectangle scaled up: the scale is what sets the cloud's speed.
            GameObject& object =
                Picture(section, "Cloud" + std::to_string(c + 1), {cloud.x, cloud.y}, {3.4f, 2}, "Map/Images/Cloud");
            object.GetTransform().SetLocalScale({cloud.scale, cloud.scale, 1});
        }
        section.AddComponent<Map::View::MapShardView>();
    }
}

GameObject& AddBox(GameObject& boxes, GameObject& levelButton, const std::string& name, bool cage, Vector2 position) {
    GameObject& box = FromTop(boxes, name, position, {150, 150});
    SceneBuilding::AddImage(box, "").color = SceneBuilding::Hex(0, 0);  // takes the taps around the picture
    box.AddComponent<Engine::Button>();
    using BoxParts = Map::View::BoosterBoxView::Parts;
    GameObject& locked = SceneBuilding::AddStretchedUi(box, BoxParts::LOCKED);
    GameObject& open = SceneBuilding::AddStretchedUi(box, BoxParts::OPEN);
    if (cage) {
        Picture(locked, "Cage", {0, 0}, {150, 150}, "Map/Boxes/Cage");
        // The bubble points at the map's middle, away from the edge the box stands at.
        const bool right = position.x < 0;
        GameObject& bubble =
            Picture(locked, right ? BoxParts::BUBBLE_RIGHT : BoxParts::BUBBLE_LEFT, {right ? 150.0f : -150.0f, 70},
                    {200, 90}, right ? "Map/Boxes/BubbleRight" : "Map/Boxes/BubbleLeft");
        Label(bubble, BoxParts::TEXT, {0, 4}, {180, 70}, "", 22, kInk).wrap = true;
        Picture(open, "CageOpen", {0, 0}, {150, 150}, "Map/Boxes/CageOpen");
        SceneBuilding::AddUi(open, BoxParts::BOOSTER, {0, -10}, {110, 110});
    } else {
        Picture(locked, "Gift", {0, 0}, {130, 130}, "Map/Boxes/Gift");
        Picture(open, "GiftOpen", {0, 0}, {130, 130}, "Map/Boxes/GiftOpen");
        Picture(open, "PowerUp", {0, 20}, {80, 80}, name.starts_with("Hammer") ? "Pictures/Hammer" : "Pictures/Rocket");
    }
    open.SetActive(false);
    const std::string part = cage ? "Locked/Cage" : "Locked/Gift";
    const std::string openPart = cage ? "Open/CageOpen" : "Open/GiftOpen";
    auto idle = Wobble(cage ? Map::View::BoosterBoxView::IDLE_CLIP : Map::View::PowerUpBoxView::IDLE_CLIP, 0.9f, part);
    auto opening = std::make_shared<Engine::AnimationClip>(
        cage ? Map::View::BoosterBoxView::OPEN_CLIP : Map::View::PowerUpBoxView::OPEN_CLIP, 1.2f);
    opening->AddTrack(part, AnimatedProperty::ScaleUniform,
                      AnimationCurve::Smooth({{0, 1}, {0.3f, 1.25f}, {0.6f, 0.2f}, {1.2f, 0.2f}}));
    opening->AddTrack(openPart, AnimatedProperty::ScaleUniform,
                      AnimationCurve::Smooth({{0, 1}, {0.6f, 1}, {0.9f, 1.2f}, {1.2f, 1}}));
    box.AddComponent<Engine::Animator>().SetController(
        PlayOnceToEnd(Map::View::BoxView::DEFAULT_STATE, {opening}, {idle}));
    Map::View::BoxView* view = nullptr;
    if (cage)
        view = &box.AddComponent<Map::View::BoosterBoxView>();
    else
        view = &box.AddComponent<Map::View::PowerUpBoxView>();
    view->levelButtonGameObject = Engine::Ref<GameObject>(&levelButton);
    return box;
}

void AddBoxes(GameObject& content, GameObject& buttons) {
    using Game::Model::Boosters::Booster;
    GameObject& boxes = ContentLayer(content, "Boxes");
    for (const auto name : MapScene::CAGED_BOOSTERS)
        if (const Booster* booster = Booster::FindByName(name))
            MapScene::AddBoxBeside(boxes, buttons, booster->unlockLevel(), Shared::Model::EnumUtil::Name(name) + "Booster");
    for (const auto& box : MapScene::POWER_UP_BOXES) MapScene::AddBoxBeside(boxes, buttons, box.level, box.name);
}

GameObject& AddMapContainer(GameObject& map) {
    using MapParts = Map::View::MapView::Parts;
    GameObject& canvasMap = GameObject::Create(MapParts::CANVAS_MAP, &map);
    SceneBuilding::AddCanvas(canvasMap, SortingLayers::LEVEL, -100);
    // Behind a popup's frozen backdrop the map is neither laid out nor drawn.
    canvasMap.AddComponent<Main::View::HideCanvasOnPopup>();
    // The map scene loads after the main scene: without a lower order its full-screen scroll
    // view would take the touches meant for the popups drawn over it.
    canvasMap.AddComponent<Engine::GraphicRaycaster>().sortOrder = MAP_TOUCH_ORDER;
    // Behind the sections while their pictures load, and where the map ends when it stretches.
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(canvasMap, "Background"), "").color =
        SceneBuilding::Hex(0x6FA85A);
    GameObject& container = SceneBuilding::AddStretchedUi(canvasMap, MapParts::MAP_CONTAINER);
    // Takes the drags that miss every button.
    SceneBuilding::AddImage(container, "").color = SceneBuilding::Hex(0, 0);
    container.AddComponent<Engine::RectMask>();
    auto& scroll = container.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = Engine::ScrollRect::MovementType::Elastic;
    GameObject& content = SceneBuilding::AddUi(container, MapParts::CONTENT, {0, 0}, {0, MapLayout::CONTENT_HEIGHT});
    auto& rect = *content.GetComponent<Engine::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    scroll.content = &content;
    return content;
}

// --- the UI over the map ------------------------------------------------------------------------

void AddBottomPanel(GameObject& canvasUI) {
    GameObject& panel = SceneBuilding::AddUi(canvasUI, "BottomPanel", {0, 0}, {1080, 260});
    auto& rect = *panel.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.pivot = {0.5f, 0};
    Picture(panel, "Plate", {0, -10}, {1080, 240}, "Map/Panel/BottomPlate");

    using PanelParts = Map::View::MapBottomPanelView::Parts;
    GameObject& play = SceneBuilding::AddUi(panel, PanelParts::PLAY_BUTTON, {0, 130}, {420, 150});
    SceneBuilding::AddImage(play, "UI/ButtonGreen", Engine::Image::Type::Sliced);
    play.AddComponent<Engine::Button>();
    GameObject& playText = SceneBuilding::AddUi(play, PanelParts::TEXT, {0, 12}, {400, 80});
    SceneBuilding::AddLabel(playText, "Play", 60, SceneBuilding::Hex(kWhite), true);
    playText.AddComponent<Shared::View::L10nText>();
    Label(play, PanelParts::TEXT_LEVEL, {0, -40}, {400, 50}, "", 34);
    auto appear = Pop(Map::View::MapBottomPanelView::BUTTON_APPEAR_STATE, 0.45f, "", 1.15f);
    play.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayAndReturnToIdle({appear}));

    GameObject& overview = SceneBuilding::AddUi(panel, PanelParts::BOOSTER_OVERVIEW_BUTTON, {-390, 100}, {150, 150});
    SceneBuilding::AddImage(overview, "Map/Panel/BoostersButton").preserveAspect = true;
    overview.AddComponent<Engine::Button>();
    GameObject& holder = SceneBuilding::AddStretchedUi(overview, PanelParts::HOLDER);
    Picture(holder, PanelParts::UPGRADE_AVAILABLE, {0, 0}, {150, 150}, "Map/Panel/UpgradeGlow");
    GameObject& counter = Picture(holder, PanelParts::UPGRADE_COUNTER, {52, 52}, {64, 64}, "UI/Badge");
    Label(counter, PanelParts::VALUE, {0, 0}, {64, 64}, "0", 34);

    GameObject& input = SceneBuilding::AddUi(panel, PanelParts::CURRENT_LEVEL_INPUT_FIELD, {390, 100}, {180, 80});
    // A solid plate: the map's buttons scroll by behind it.
    SceneBuilding::AddImage(input, "UI/CounterPlate", Engine::Image::Type::Sliced);
    GameObject& field = SceneBuilding::AddStretchedUi(input, PanelParts::INPUT_FIELD);
    Label(field, PanelParts::TEXT, {0, 0}, {170, 70}, "", 36);
    field.AddComponent<Engine::InputField>().characterLimit = 4;
    Label(panel, PanelParts::FPS_TEXT, {390, 190}, {180, 40}, "", 26);
    panel.AddComponent<Map::View::MapBottomPanelView>();
}

enum class MapEdge { Left, Right };

// How far a feature button's centre sits in from its edge: its 150 units wide, 25 to spare.
constexpr float kFeatureButtonInset = 100;

// A round button in a column down the map's left or right edge, `fromTop` units below the
// top: its "Holder" carries the button, a picture and the counter "Label/Counter" under it.
GameObject& AddFeatureButton(GameObject& canvasUI, const std::string& name, MapEdge edge, float fromTop,
                             const std::string& sprite) {
    const bool left = edge == MapEdge::Left;
    GameObject& root =
        SceneBuilding::AddUi(canvasUI, name, {left ? kFeatureButtonInset : -kFeatureButtonInset, -fromTop}, {150, 170});
    auto& rect = *root.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {left ? 0.0f : 1.0f, 1};
    using FeatureParts = Map::View::MapFeatureButtonView::Parts;
    GameObject& holder = SceneBuilding::AddStretchedUi(root, FeatureParts::HOLDER);
    SceneBuilding::AddImage(holder, "").color = SceneBuilding::Hex(0, 0);
    holder.AddComponent<Engine::Button>();
    Picture(holder, FeatureParts::PICTURE, {0, 14}, {120, 120}, sprite);
    GameObject& label = Picture(holder, FeatureParts::LABEL, {0, -58}, {150, 48}, "UI/TimerPlate");
    label.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    Label(label, FeatureParts::COUNTER, {0, 0}, {140, 44}, "", 26);
    holder.SetActive(false);
    return root;
}

void AddFreeChests(GameObject& canvasUI) {
    GameObject& root = SceneBuilding::AddUi(canvasUI, "FreeChests", {110, 450}, {170, 180});
    auto& rect = *root.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    using ChestsParts = Map::View::FreeChestsContainerView::Parts;
    using ChestParts = Map::View::FreeChestView::Parts;
    GameObject& container = SceneBuilding::AddStretchedUi(root, ChestsParts::CHEST_CONTAINER);
    SceneBuilding::AddImage(container, "").color = SceneBuilding::Hex(0, 0);
    container.AddComponent<Engine::Button>();
    GameObject& slot = SceneBuilding::AddStretchedUi(container, "FreeChest1");
    Picture(slot, ChestParts::READY, {0, 10}, {140, 140}, "Pictures/ChestOpen");
    Picture(slot, ChestParts::ACTIVATED, {0, 10}, {130, 130}, "Pictures/Chest");
    slot.AddComponent<Map::View::FreeChestView>();
    GameObject& ready = Picture(container, ChestsParts::CHEST_READY, {0, -64}, {150, 48}, "UI/ButtonGreen");
    ready.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    GameObject& open = SceneBuilding::AddStretchedUi(ready, "Text");
    SceneBuilding::AddLabel(open, "Open", 28, SceneBuilding::Hex(kWhite), true);
    open.AddComponent<Shared::View::L10nText>();
    GameObject& activated = Picture(container, ChestsParts::CHEST_ACTIVATED, {0, -64}, {150, 48}, "UI/TimerPlate");
    activated.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    Label(activated, ChestsParts::COUNTER, {0, 0}, {140, 44}, "", 26);
    auto& view = root.AddComponent<Map::View::FreeChestsContainerView>();
    (void)view;
}

// The no-ads button under the piggy bank's in the right column: the button is its own object,
// which stays active while hidden, so only its children and its press are switched.
void AddNoAdsButton(GameObject& canvasUI) {
    GameObject& root = SceneBuilding::AddUi(canvasUI, "NoAdsButton", {-kFeatureButtonInset, -900}, {150, 170});
    auto& rect = *root.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1.0f, 1};
    SceneBuilding::AddImage(root, "").color = SceneBuilding::Hex(0, 0);
    root.AddComponent<Engine::Button>();
    Picture(root, "Picture", {0, 14}, {120, 120}, "Pictures/NoAds");
    GameObject& label = Picture(root, "Label", {0, -58}, {150, 48}, "UI/ButtonOrange");
    label.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    GameObject& text = SceneBuilding::AddStretchedUi(label, "Text");
    SceneBuilding::AddLabel(text, "No Ads", 26, SceneBuilding::Hex(kWhite), true).wrap = false;
    text.AddComponent<Shared::View::L10nText>();
    root.AddComponent<Main::View::Shared::NoAdsButtonView>();
}

// The wheel button under the orb event's in the left column: its "Holder" is the button with
// the free wheel's and the premium wheel's icons and the counter of a waiting free spin.
void AddWheelButton(GameObject& canvasUI) {
    using Parts = Main::View::WheelOfFortunePopup::WheelOfFortuneButtonView::Parts;
    GameObject& root = SceneBuilding::AddUi(canvasUI, "WheelOfFortuneButton", {kFeatureButtonInset, -710}, {150, 170});
    auto& rect = *root.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 1};
    GameObject& holder = SceneBuilding::AddStretchedUi(root, Parts::HOLDER);
    SceneBuilding::AddImage(holder, "").color = SceneBuilding::Hex(0, 0);
    holder.AddComponent<Engine::Button>();
    Picture(holder, Parts::ICON, {0, 10}, {136, 136}, "Wheel/Icon");
    Picture(holder, Parts::ICON_PAY, {0, 10}, {136, 136}, "Wheel/IconPay").SetActive(false);
    GameObject& counter = Picture(holder, Parts::COUNTER, {50, 52}, {56, 56}, "Wheel/Counter");
    Label(counter, "Value", {0, 2}, {56, 56}, "1", 32);
    holder.SetActive(false);
    root.AddComponent<Main::View::WheelOfFortunePopup::WheelOfFortuneButtonView>();
}

// The settings: a square button on the left edge above the free chest, clear of the feature
// buttons that hang from the top and of the counters over them.
void AddSettingsButton(GameObject& canvasUI) {
    GameObject& button = SceneBuilding::AddUi(canvasUI, Map::View::MapView::Parts::SETTINGS_BUTTON,
                                              {kFeatureButtonInset, 640}, {130, 130});
    auto& rect = *button.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    SceneBuilding::AddImage(button, "UI/ButtonBlue", Engine::Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    Picture(button, "Icon", {0, 4}, {86, 86}, "Pictures/Gear");
}

// The social buttons. The inbox hangs under the wheel's in the left column with the connect
// button under it (shown while not connected); the invite, which never shows, keeps the
// connect button's place for a connected player. The two asks for gifts from friends and the
// like button stand in the right column just above the bottom panel, anchored to the bottom
// as the map is when it shows its first levels: there the path runs through the middle and
// the left, so they cover none of the first levels' buttons on any screen height.
void AddSocialButtons(GameObject& canvasUI) {
    // A map built on its own (tools, tests) has not been given the game's templates.
    if (!Engine::ObjectTemplates::Has(SocialTemplates::INBOX_BUTTON)) SocialTemplates::Register();
    enum class Anchor { Top, Bottom };
    const struct {
        const char* path;
        MapEdge edge;
        Anchor anchor;
        float fromEdge;
        float halfWidth;
    } buttons[] = {{SocialTemplates::INBOX_BUTTON, MapEdge::Left, Anchor::Top, 900, 60},
                   {SocialTemplates::CONNECT_BUTTON, MapEdge::Left, Anchor::Top, 1090, 130},
                   {SocialTemplates::INVITE_BUTTON, MapEdge::Left, Anchor::Top, 1090, 130},
                   {SocialTemplates::ASK_FRIENDS_COINS_BUTTON, MapEdge::Right, Anchor::Bottom, 330, 130},
                   {SocialTemplates::ASK_FRIENDS_ENERGY_BUTTON, MapEdge::Right, Anchor::Bottom, 440, 130},
                   {SocialTemplates::LIKE_BUTTON, MapEdge::Right, Anchor::Bottom, 570, 56}};
    for (const auto& placed : buttons) {
        GameObject& button = Engine::ObjectTemplates::Instantiate(placed.path, &canvasUI);
        auto& rect = *button.GetComponent<Engine::RectTransform>();
        const bool left = placed.edge == MapEdge::Left;
        const bool top = placed.anchor == Anchor::Top;
        rect.anchorMin = rect.anchorMax = {left ? 0.0f : 1.0f, top ? 1.0f : 0.0f};
        const float inset = std::max(kFeatureButtonInset, placed.halfWidth + 25);
        rect.anchoredPosition = {left ? inset : -inset, top ? -placed.fromEdge : placed.fromEdge};
    }
}

void AddFeatureButtons(GameObject& canvasUI) {
    AddFeatureButton(canvasUI, "LevelEventButton", MapEdge::Left, 330, "Pictures/Balloon")
        .AddComponent<Map::View::LevelEventButtonView>();

    GameObject& orb = AddFeatureButton(canvasUI, "OrbEventButton", MapEdge::Left, 520, "Pictures/Trophy");
    using OrbParts = Map::View::OrbEventButtonView::Parts;
    GameObject& orbHolder = *orb.FindChild(OrbParts::HOLDER);
    GameObject& add = SceneBuilding::AddUi(orbHolder, OrbParts::ADD_ANIMATION, {0, 70}, {140, 60});
    GameObject& number = SceneBuilding::AddStretchedUi(add, OrbParts::NUMBER);
    Label(number, OrbParts::VALUE, {0, 0}, {140, 60}, "", 40, 0xFFE25A);
    auto addOrbs = std::make_shared<Engine::AnimationClip>(Map::View::OrbEventButtonView::ADD_ORBS_STATE, 1.4f);
    addOrbs->AddTrack(OrbParts::ADD_ANIMATION, AnimatedProperty::LocalPositionY,
                      AnimationCurve::Smooth({{0, 40}, {1.0f, 110}, {1.4f, 120}}));
    addOrbs->AddTrack(OrbParts::ADD_ANIMATION, AnimatedProperty::Alpha,
                      AnimationCurve::Linear({{0, 0}, {0.2f, 1}, {1.0f, 1}, {1.4f, 0}}));
    orbHolder.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayAndReturnToIdle({addOrbs}));
    orb.AddComponent<Map::View::OrbEventButtonView>();

    GameObject& offers = SceneBuilding::AddUi(canvasUI, "LimitedOffers", {0, 0}, {1080, 1920});
    offers.GetComponent<Engine::RectTransform>()->Stretch();
    AddFeatureButton(offers, "WeeklyEnergy", MapEdge::Right, 330, "Pictures/Energy")
        .AddComponent<Map::View::LimitedOfferView>();
    AddFeatureButton(offers, "Special3", MapEdge::Right, 520, "Pictures/Gift").AddComponent<Map::View::LimitedOfferView>();
    offers.AddComponent<Map::View::LimitedOffersView>();

    GameObject& piggy = AddFeatureButton(canvasUI, "PiggyBankButton", MapEdge::Right, 710, "Pictures/PiggyBank");
    using PiggyParts = Map::View::PiggyBankButtonView::Parts;
    GameObject& piggyHolder = *piggy.FindChild(PiggyParts::HOLDER);
    GameObject& empty = SceneBuilding::AddStretchedUi(piggyHolder, PiggyParts::EMPTY);
    GameObject& value = Picture(empty, "Plate", {0, -58}, {150, 48}, "UI/CounterPlate");
    value.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    Label(empty, PiggyParts::VALUE, {0, -58}, {140, 44}, "", 28);
    GameObject& full = SceneBuilding::AddStretchedUi(piggyHolder, PiggyParts::FULL);
    GameObject& fullPlate = Picture(full, "Plate", {0, -58}, {150, 48}, "UI/ButtonOrange");
    fullPlate.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    GameObject& fullText = SceneBuilding::AddStretchedUi(fullPlate, "Text");
    SceneBuilding::AddLabel(fullText, "Full", 28, SceneBuilding::Hex(kWhite), true);
    fullText.AddComponent<Shared::View::L10nText>();
    full.SetActive(false);
    piggyHolder.FindChild(PiggyParts::LABEL)->SetActive(false);
    piggy.AddComponent<Map::View::PiggyBankButtonView>();

    AddNoAdsButton(canvasUI);
    AddWheelButton(canvasUI);
}

}  // namespace

std::string MapScene::LevelButtonName(int levelNumber) {
    const std::string digits = std::to_string(levelNumber);
    return "LevelButton" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

GameObject* MapScene::AddBoxBeside(GameObject& boxes, GameObject& buttons, int level, const std::string& name) {
    GameObject* button = buttons.FindChild(LevelButtonName(level));
    if (!button) return nullptr;
    const float x = MapLayout::PathX(static_cast<float>(level));
    // Beside the button, on the side of the map with more room.
    const Vector2 at{x > 0 ? x - 190 : x + 190, FromTopY(MapLayout::PathHeight(static_cast<float>(level)))};
    return &AddBox(boxes, *button, name, name.ends_with("Booster"), at);
}

void MapScene::AddLevelButton(GameObject& parent, const std::string& name, int levelNumber) {
    const float level = static_cast<float>(levelNumber);
    GameObject& button =
        FromTop(parent, name, {MapLayout::PathX(level), FromTopY(MapLayout::PathHeight(level))}, {150, 150});
    // A level not yet reached shows its stone, not a greyed button.
    button.AddComponent<Engine::Button>().SetDisabledColor(Engine::Button::NO_TINT);
    using Parts = Map::View::LevelButtonView::Parts;

    GameObject& locked = SceneBuilding::AddStretchedUi(button, Parts::LOCKED);
    Picture(locked, "Stone", {0, 0}, {120, 120}, "Map/Buttons/Locked", true);
    AddModeMarkers(locked, {44, -44}, 44);

    GameObject& unlocked = SceneBuilding::AddStretchedUi(button, Parts::UNLOCKED);
    Picture(unlocked, "Plate", {0, 0}, {130, 130}, "Map/Buttons/Played", true);
    Label(unlocked, Parts::LEVEL_NUMBER, {0, 4}, {120, 70}, "", 46, kInk);
    Picture(unlocked, Parts::FIRST_GO, {0, -52}, {64, 64}, "Map/Buttons/FirstGo");
    AddModeMarkers(unlocked, {48, -46}, 44);

    GameObject& active = SceneBuilding::AddStretchedUi(button, Parts::ACTIVE);
    Picture(active, "Glow", {0, 0}, {190, 190}, "Map/Buttons/Current", true);
    Label(active, Parts::LEVEL_NUMBER, {0, 6}, {140, 80}, "", 56, kInk);
    AddModeMarkers(active, {58, -56}, 50);

    Picture(button, Parts::HARD_BADGE, {-52, 52}, {56, 56}, "Map/Buttons/HardBadge");
    Picture(button, Parts::LOCKED_CROWN, {0, 66}, {70, 50}, "Map/Buttons/Crown");

    GameObject& friendOnMap = SceneBuilding::AddUi(button, Parts::FRIEND_ON_MAP, {62, 62}, {76, 76});
    Picture(friendOnMap, "Silhouette", {0, 0}, {56, 56}, "UI/Social/UserSilhouette");
    SceneBuilding::AddUi(friendOnMap, Parts::FRIEND_HOLDER, {0, 0}, {56, 56})
        .AddComponent<Game::View::SocialNetworks::SocialNetworkUserImage>()
        .raycastTarget = false;
    Picture(friendOnMap, "Frame", {0, 0}, {76, 76}, "Map/Buttons/FriendFrame");
    friendOnMap.SetActive(false);

    // The first-go star pops back after it was hidden for the celebration.
    button.AddComponent<Engine::Animator>().SetController(
        PlayOnceToEnd("Default", {Pop(Map::View::LevelButtonView::FIRST_GO_CLIP, 0.9f,
                                      std::string(Parts::UNLOCKED) + "/" + Parts::FIRST_GO, 1.6f)}));
    button.AddComponent<Map::View::LevelButtonView>();
}

void MapScene::Build(Engine::Scene& scene) {
    RegisterUnlockEffect();
    GameObject& map = GameObject::Create(MAP_ROOT, scene);
    GameObject& content = AddMapContainer(map);
    AddSections(content);
    GameObject& buttons = ContentLayer(content, "Buttons");
    for (int level = 1; level <= MapLayout::LEVELS; ++level) AddLevelButton(buttons, LevelButtonName(level), level);
    AddBoxes(content, buttons);

    GameObject& canvasUI = GameObject::Create(Map::View::MapView::Parts::CANVAS_UI, &map);
    // Over the map on its own layer, whatever order the other layers are given.
    SceneBuilding::AddCanvas(canvasUI, SortingLayers::LEVEL, 100);
    canvasUI.AddComponent<Main::View::HideCanvasOnPopup>();
    canvasUI.AddComponent<Engine::GraphicRaycaster>().sortOrder = MAP_TOUCH_ORDER + 1;
    AddBottomPanel(canvasUI);
    AddFreeChests(canvasUI);
    AddFeatureButtons(canvasUI);
    AddSettingsButton(canvasUI);
    AddSocialButtons(canvasUI);

    auto& view = map.AddComponent<Map::View::MapView>();
    view.unlockLevelSound = Engine::AudioClip{"Audio/MapUnlock"};
}

const std::vector<std::string>& MapScene::EntrySprites() {
    static const std::vector<std::string> sprites = [] {
        // What a new player's entry draws first, the workers read in this order: the buttons'
        // looks, the boxes, the panel and the buttons over the map, and the main scene's
        // currencies and social buttons that show with the map.
        std::vector<std::string> names = {
            "Map/Buttons/Current", "Map/Buttons/Locked", "Map/Buttons/ModeSolve", "Map/Buttons/ModeTime",
            "Map/Buttons/ModeMoves", "Map/Buttons/HardBadge", "Map/Boxes/Cage", "Map/Boxes/BubbleLeft",
            "Map/Boxes/BubbleRight", "Map/Images/Cloud", "Map/Panel/BottomPlate", "UI/ButtonBlue", "Pictures/Gear",
            "UI/ButtonOrange", "UI/ButtonGreen", "UI/CounterPlate", "UI/TimerPlate", "Pictures/Coin", "Pictures/Heart",
            "Pictures/Energy", "Pictures/Diamond", "UI/ButtonPlus", "UI/Social/People", "UI/Social/Inbox",
            // Further along the map: played levels, opened boxes and the features that come later.
            "Map/Buttons/Played", "Map/Buttons/FirstGo", "Map/Buttons/Crown", "Map/Boxes/CageOpen", "Map/Boxes/Gift",
            "Map/Boxes/GiftOpen", "Pictures/ExtraTime", "Pictures/NoAds", "Wheel/IconPay"};
        // A freed booster's character shows in its open cage.
        for (const BoosterName booster : CAGED_BOOSTERS)
            for (std::string& sprite : HudScenes::CharacterSprites(booster))
                if (std::find(names.begin(), names.end(), sprite) == names.end()) names.push_back(std::move(sprite));
        return names;
    }();
    return sprites;
}

}  // namespace Tavorin::Tessaro::Scenes
