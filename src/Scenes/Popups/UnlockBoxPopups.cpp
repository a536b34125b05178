#include "Scenes/Popups/UnlockBoxPopups.h"

#include <memory>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PowerUpPictures.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;

namespace {

constexpr float kBoosterPanelHeight = 1000;
constexpr const char* kWayOnKey = "Continue";
constexpr const char* kRays = "UI/UnlockRays";
// How much larger than on the map the character stands in the popup.
constexpr float kStandScale = 1.4f;

// The freed booster's entrance: the popup grows out of the cage with a little overshoot while
// it fades in, then the character jumps once on its stand.
std::shared_ptr<Engine::AnimationClip> BoosterEntrance() {
    using BoosterPopup = Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView;
    auto clip = std::make_shared<Engine::AnimationClip>(BoosterPopup::OPEN_CLIP, 0.9f);
    clip->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0.3f}, {0.3f, 1.08f}, {0.45f, 1}}));
    clip->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Smooth({{0, 0}, {0.2f, 1}}));
    clip->AddTrack("Rays", AnimatedProperty::RotationZ, AnimationCurve::Smooth({{0, -30}, {0.9f, 0}}));
    clip->AddTrack(BoosterPopup::Parts::BOOSTER, AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0.4f, kStandScale}, {0.6f, 1.2f * kStandScale}, {0.9f, kStandScale}}));
    return clip;
}

// Rays, the open cage and the character's stand in it, the badge with what was discovered and
// the way on; no close button and no currencies: the only way is on.
void FillBoosterPopup(GameObject& content) {
    using Parts = Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView::Parts;
    PopupLayouts::AddPanel(content, {880, kBoosterPanelHeight});
    PopupLayouts::AddPicture(content, "Rays", kRays, {0, 60}, {760, 760});
    PopupLayouts::AddPicture(content, "Cage", "Map/Boxes/CageOpen", {0, 60}, {520, 520});
    GameObject& stand = SceneBuilding::AddUi(content, Parts::BOOSTER, {0, 10}, {300, 300});
    stand.GetTransform().SetLocalScale({kStandScale, kStandScale, 1});
    const float badgeY = kBoosterPanelHeight / 2 - 20;
    GameObject& badge = SceneBuilding::AddUi(content, Parts::TITLE_BADGE, {0, badgeY}, {860, 170});
    SceneBuilding::AddImage(badge, "UI/Ribbon", Engine::Image::Type::Sliced).raycastTarget = false;
    auto& text = SceneBuilding::AddLabel(SceneBuilding::AddUi(badge, Parts::TEXT, {0, 12}, {640, 90}), "", 46,
                                         SceneBuilding::Hex(0xFFFFFF), true);
    text.wrap = false;
    PopupLayouts::AddButtons(content, {{Parts::BUTTON, kWayOnKey}}, -380);
    content.Find(std::string(Parts::BUTTONS) + "/" + Parts::BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
    content.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({BoosterEntrance()}));
}

// The message layout with the opened gift where its picture goes: one picture per power-up
// over the gift, of which the popup shows the one given, and the count beside it.
void FillPowerUpPopup(GameObject& content) {
    using View = Main::View::UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView;
    using Parts = View::Parts;
    using Shared::Model::PowerUps::PowerUp;
    // The title names the power-up, which only the opening knows: the popup writes it then.
    MessagePopupLayout::Content message;
    message.buttons = {{Parts::BUTTON, kWayOnKey}};
    MessagePopupLayout::Fill(content, message);
    GameObject& gift = SceneBuilding::AddUi(content, Parts::CONTENT, {0, 150}, {560, 360});
    PopupLayouts::AddPicture(gift, "Rays", kRays, {0, 20}, {460, 460});
    PopupLayouts::AddPicture(gift, "Gift", "Map/Boxes/GiftOpen", {0, -40}, {300, 300});
    GameObject& pictures = SceneBuilding::AddUi(gift, Parts::POWER_UPS, {0, 50}, {200, 200});
    for (const auto type : {PowerUp::Type::Hammer, PowerUp::Type::Highlight, PowerUp::Type::Joker,
                            PowerUp::Type::MagicOrbs, PowerUp::Type::Moves, PowerUp::Type::Time}) {
        // The Joker comes as a rocket out of its gift.
        const std::string picture = type == PowerUp::Type::Joker ? "Pictures/Rocket" : PowerUpPicture(type);
        PopupLayouts::AddPicture(pictures, View::PictureName(type), picture, {0, 0}, {200, 200});
    }
    GameObject& value = SceneBuilding::AddUi(gift, Parts::VALUE, {150, -110}, {140, 70});
    SceneBuilding::AddImage(value, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    SceneBuilding::AddLabel(value, "x3", 44, SceneBuilding::Hex(0xFFFFFF), true).wrap = false;
    content.Find(std::string(Parts::BUTTONS) + "/" + Parts::BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
}

}  // namespace

void UnlockBoxPopups::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView>(
        popupManager, "UnlockBoosterBoxPopup", FillBoosterPopup);
    SceneBuilding::AddPopup<Main::View::UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView>(
        popupManager, "UnlockPowerUpBoxPopup", FillPowerUpPopup);
}

}  // namespace Tavorin::Tessaro::Scenes
