/*
 * Builds the wheel of fortune popup with a free and a paid wheel side by side in one holder.
 * AddWheel makes both from a WheelLook: a disc with eight slices, a needle, the spin button and
 * the texts, with the differences chosen by the look's free flag. The holder carries the animator
 * for the needles, whose clips find them by path, so the wheels' names and their place directly
 * under the holder matter. The popup's ribbon, close button and wheel icons stay outside the
 * holder and do not move with it.
 */
#include "Scenes/Popups/WheelPopups.h"

#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/UI/Button.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneSliceView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Main::View::WheelOfFortunePopup::WheelOfFortunePopupView;
using Main::View::WheelOfFortunePopup::WheelOfFortuneSliceView;
using Main::View::WheelOfFortunePopup::WheelOfFortuneView;

namespace {

constexpr unsigned kWhite = 0xFFFFFF;
// The slice angle follows from this count, but the disc pictures and the glow have their slices
// drawn in, so they must change with it.
constexpr int kSlices = 8;
constexpr float kDiscSize = 760;
constexpr float kDiscY = 110;
// The slice's parts lie along its middle, measured out from the disc's centre.
constexpr float kGiftRadius = 265;
// Smaller than the gift's radius, so the amount stands between the gift and the centre.
constexpr float kAmountRadius = 176;
constexpr const char* NEEDLE = "Needle";

// A picture that takes the presses of the button on it.
GameObject& PressablePicture(GameObject& parent, const std::string& name, const std::string& sprite,
                             Engine::Vector2 position, Engine::Vector2 size) {
    GameObject& picture = PopupLayouts::AddPicture(parent, name, sprite, position, size);
    // Set explicitly, since a button without a raycast target gets no presses.
    picture.GetComponent<Engine::Image>()->raycastTarget = true;
    return picture;
}

// Adds a bold white label that stays on one line.
Engine::TextLabel& AddWhiteLabel(GameObject& parent, const std::string& name, const std::string& text,
                                 Engine::Vector2 position, Engine::Vector2 size, float fontSize) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                          SceneBuilding::Hex(kWhite), true);
    label.wrap = false;
    return label;
}

// Adds the sparks of a win at the slice's gift. They are only set up here; nothing in this
// function plays them.
void AddWinSparks(GameObject& slice) {
    GameObject& sparks = SceneBuilding::AddUi(slice, WheelOfFortuneSliceView::Parts::WIN_EXPLOSION, {0, kGiftRadius}, {10, 10});
    auto& particles = sparks.AddComponent<Engine::ParticleSystem>();
    particles.sprite = "Particles/Spark";
    auto& s = particles.Settings();
    s.duration = 0.6f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.0f;
    s.speedMin = 160;
    s.speedMax = 420;
    s.sizeStart = 36;
    s.sizeEnd = 6;
    s.colorStart = {1, 0.95f, 0.55f, 1};
    // The end colour has no alpha, so the sparks fade out instead of vanishing at once.
    s.colorEnd = {1, 0.6f, 0.15f, 0};
    // 40 sparks at the start and 24 more after 0.2 s. Both bursts must fall within the duration of
    // 0.6 s.
    s.bursts = {{0, 40}, {0.2f, 24}};
    s.spawnRadius = 40;
    // Sparks already in the air keep their own course and do not follow the slice when the disc
    // turns.
    s.worldSpace = true;
}

// Slice k, turned k slices clockwise from the top as the disc's picture draws it: its glow,
// the three kinds of prize picture and the amount, and the sparks of a win.
void AddSlice(GameObject& disc, int k) {
    using Parts = WheelOfFortuneSliceView::Parts;
    // The slice is as large as the disc and shares its centre, so turning it swings its parts
    // around the disc's centre. A part at {0, radius} thus lands in the middle of its slice.
    GameObject& slice = SceneBuilding::AddUi(disc, "Slice" + std::to_string(k), {0, 0}, {kDiscSize, kDiscSize});
    // Negative angles turn clockwise: slice 1 stands at -45 degrees, slice 2 at -90 and slice 7 at
    // -315.
    slice.GetTransform().SetLocalRotation(-360.0f * static_cast<float>(k) / kSlices);
    // At 344 tall around 172 the glow starts exactly at the centre and ends at 344, inside the
    // disc's radius of 380.
    GameObject& glow = PopupLayouts::AddPicture(slice, Parts::ACTIVE_SLICE, "Wheel/SliceHighlight", {0, 172}, {300, 344});
    glow.SetActive(false);
    // The three pictures lie on one spot, so a slice reads clearly only when the kinds it does not
    // give are hidden.
    GameObject& gifts = SceneBuilding::AddUi(slice, Parts::GIFTS, {0, kGiftRadius}, {120, 120});
    PopupLayouts::AddPicture(gifts, "Coins", "Pictures/Coin", {0, 0}, {110, 110});
    PopupLayouts::AddPicture(gifts, "Diamonds", "Pictures/Diamond", {0, 0}, {110, 110});
    PopupLayouts::AddPicture(gifts, Parts::ENERGY, "Pictures/Energy", {0, 0}, {110, 110});
    AddWhiteLabel(slice, Parts::AMOUNT, "", {0, kAmountRadius}, {200, 64}, 42);
    AddWinSparks(slice);
    slice.AddComponent<WheelOfFortuneSliceView>().finishedAudioClip = {"Audio/WheelWin"};
}

// What differs between the wheels. The free flag chooses between the video badge with the offline
// parts and the diamond price.
struct WheelLook {
    const char* name;  // the wheel view's object; the free one's holds "Free"
    const char* disc;
    const char* spinButton;
    const char* descriptionKey;
    bool free;
};

// One wheel: the disc and its slices under the needle, the spin button and the texts under it.
// The free wheel also has its offline look and the time until its next spin.
GameObject& AddWheel(GameObject& wheels, const WheelLook& look, float anchorX) {
    using Parts = WheelOfFortuneView::Parts;
    GameObject& root = SceneBuilding::AddUi(wheels, look.name, {0, 0}, {960, 1500});
    auto& rect = *root.GetComponent<Engine::RectTransform>();
    // The anchor is a share of the holder's width: 0.5 centres a wheel in it, 1 centres it on the
    // right edge, half a width further on.
    rect.anchorMin = rect.anchorMax = {anchorX, 0.5f};
    GameObject& disc = PopupLayouts::AddPicture(root, Parts::WHEEL, look.disc, {0, kDiscY}, {kDiscSize, kDiscSize});
    for (int k = 0; k < kSlices; ++k) AddSlice(disc, k);
    // The needle belongs to the root and not to the disc, so it stays on top while the disc turns.
    // Its centre is at 460 (110 + 380 - 30), overlapping the rim.
    PopupLayouts::AddPicture(root, NEEDLE, "Wheel/Needle", {0, kDiscY + kDiscSize / 2 - 30}, {96, 132});

    GameObject& spin = PressablePicture(root, Parts::SPIN, look.spinButton, {0, -440}, {240, 240});
    // The wheel dims the spin picture itself while it waits, and only then: a spin on its way
    // leaves it bright.
    spin.AddComponent<Engine::Button>().SetDisabledColor(Engine::Button::NO_TINT);
    spin.AddComponent<Shared::View::UI::ButtonSound>();
    // The paid wheel's text sits 20 higher to make room for the price below it.
    AddWhiteLabel(spin, "Text", "Spin", {0, look.free ? 10.0f : 30.0f}, {220, 80}, 52);
    if (look.free) {
        PopupLayouts::AddPicture(spin, "Video", "UI/BadgeVideo", {90, 90}, {90, 90});
    } else {
        GameObject& price = SceneBuilding::AddUi(spin, "Price", {0, -40}, {200, 60});
        PopupLayouts::AddPicture(price, "DiamondIcon", "Pictures/Diamond", {-45, 0}, {56, 56});
        AddWhiteLabel(price, "Value", "", {25, 0}, {110, 60}, 40);
    }
    PopupLayouts::AddText(root, Parts::DESCRIPTION, look.descriptionKey, {0, -640}, {540, 120}, 38).color =
        SceneBuilding::Hex(kWhite);
    if (look.free) {
        // Covers the same place as the spin button and starts hidden; whoever shows one has to
        // hide the other.
        GameObject& offline = PopupLayouts::AddPicture(root, Parts::SPIN_OFFLINE, "Wheel/OfflineButton", {0, -440}, {240, 240});
        AddWhiteLabel(offline, "Text", "Offline", {0, 0}, {220, 70}, 40);
        offline.SetActive(false);
        PopupLayouts::AddText(root, Parts::DESCRIPTION_OFFLINE, "Connect to the internet to spin the wheel.", {0, -640},
                              {540, 120}, 38)
            .color = SceneBuilding::Hex(kWhite);
        // AddText hands back the label and not its object, so the object is fetched by name to be
        // hidden. The three descriptions share one place, and the normal one is shown at first.
        root.FindChild(Parts::DESCRIPTION_OFFLINE)->SetActive(false);
        PopupLayouts::AddText(root, Parts::DESCRIPTION_NEXT_SPIN, "", {0, -640}, {540, 120}, 38).color =
            SceneBuilding::Hex(kWhite);
        root.FindChild(Parts::DESCRIPTION_NEXT_SPIN)->SetActive(false);
    }
    auto& view = root.AddComponent<WheelOfFortuneView>();
    view.needleAudioClip = {"Audio/WheelNeedle"};
    return root;
}

// The needle kicks back as a slice border passes under it; one clip per wheel.
std::shared_ptr<Engine::AnimatorController> NeedleClips() {
    std::vector<std::shared_ptr<Engine::AnimationClip>> clips;
    for (const auto& [wheel, suffix] : {std::pair{"WheelFree", WheelOfFortunePopupView::FREE_NEEDLE},
                                        std::pair{"WheelPay", WheelOfFortunePopupView::PAY_NEEDLE}}) {
        // The clip's name joins the state's name and the wheel's suffix, both from the popup view,
        // which keeps the names in one place.
        auto clip = std::make_shared<Engine::AnimationClip>(std::string(WheelOfFortunePopupView::NEEDLE_STATE) + suffix, 0.14f);
        // The path runs from the animator's object, as in "WheelFree/Needle", so the wheel's part
        // must match the name Build gives it. The needle swings to -22 degrees in 0.04 s and takes
        // 0.1 s to return to 0.
        clip->AddTrack(std::string(wheel) + "/" + NEEDLE, Engine::AnimatedProperty::RotationZ,
                       Engine::AnimationCurve::Smooth({{0, 0}, {0.04f, -22}, {0.14f, 0}}));
        clips.push_back(std::move(clip));
    }
    return SceneBuilding::PlayAndReturnToIdle(clips);
}

// Adds a wheel icon that can be pressed, with its click sound.
void AddIcon(GameObject& content, const char* name, const char* sprite, Engine::Vector2 position) {
    GameObject& icon = PressablePicture(content, name, sprite, position, {190, 190});
    icon.AddComponent<Engine::Button>();
    icon.AddComponent<Shared::View::UI::ButtonSound>();
}

}  // namespace

// Adds the popup and fills it, then changes the view's opening behaviour through the returned
// reference.
void WheelPopups::Build(GameObject& popupManager) {
    using Parts = WheelOfFortunePopupView::Parts;
    auto& popup = SceneBuilding::AddPopup<WheelOfFortunePopupView>(popupManager, "WheelOfFortunePopup", [](GameObject& content) {
        GameObject& wheels = SceneBuilding::AddStretchedUi(content, Parts::WHEELS);
        AddWheel(wheels, {Parts::WHEEL_FREE, "Wheel/DiscFree", "Wheel/SpinButton", "Spin it now and win an amazing prize!", true},
                 0.5f);
        AddWheel(wheels, {Parts::WHEEL_PAY, "Wheel/DiscPay", "Wheel/SpinButtonPay", "Spin the golden wheel for the big prizes!",
                          false},
                 1.0f);
        // The animator has to sit on the holder, since the needle clips' paths start with a
        // wheel's name.
        wheels.AddComponent<Engine::Animator>().SetController(NeedleClips());
        GameObject& ribbon = PopupLayouts::AddPicture(content, Parts::RIBBON, "UI/Ribbon", {0, 690}, {760, 150});
        // Sliced, so that the ribbon's ends keep their shape when it is stretched to 760 by 150.
        ribbon.GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
        PopupLayouts::AddText(ribbon, Parts::TITLE, "Wheel of Fortune", {0, 8}, {680, 100}, 56).color = SceneBuilding::Hex(kWhite);
        SceneBuilding::AddCloseButton(content, {440, 690});
        AddIcon(content, Parts::FREE_WHEEL_ICON, "Wheel/Icon", {-380, -800});
        // AddIcon returns nothing, so the icon is found again by its name. The result is used
        // unchecked, so the icon must be added first.
        PopupLayouts::AddText(*content.FindChild(Parts::FREE_WHEEL_ICON), Parts::DESCRIPTION, "", {200, 0}, {300, 120}, 30)
            .color = SceneBuilding::Hex(kWhite);
        AddIcon(content, Parts::PAY_WHEEL_ICON, "Wheel/IconPay", {380, -800});
    });
    // The wheels turn on their own while the popup shows: the popup does not move as it opens.
    popup.moveOnOpenAndClose = false;
}

}  // namespace Tavorin::Tessaro::Scenes
