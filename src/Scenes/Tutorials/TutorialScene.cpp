/*
 * Assembles the tutorial overlay from the outside in: the canvas with its raycaster, the cover
 * that takes the taps, then a child for each tutorial with a script. The script registry decides
 * which tutorials get a child and the steps table decides what is in it, so the scripts must be
 * registered before Build runs. At each level, step, tutorial and overlay, the view component goes
 * on after the objects it works with. Those objects take their names from constants the views
 * declare, which ties the two sides together.
 */
#include "Scenes/Tutorials/TutorialScene.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Log.h"
#include "Tutorials/Model/TutorialStepsConfig.h"
#include "Shared/View/L10nText.h"
#include "Shared/View/SortingLayers.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialScripts.h"
#include "Tutorials/View/TutorialStepLayoutView.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::GameObject;
using Tutorials::Model::TutorialBubblePlace;
using Tutorials::Model::TutorialStepConfig;
using Tutorials::View::TutorialStepLayoutView;
using Tutorials::View::TutorialStepView;
using Tutorials::View::TutorialView;
using StepParts = Tutorials::View::TutorialStepView::Parts;

// In canvas units. The bubble's anchoring, its text, the character and the continue button are all
// placed from this size, so changing it moves them too.
constexpr Engine::Vector2 BUBBLE_SIZE{900, 300};

// The bubble pops in as its step shows and shrinks away, fading, as it hides.
std::shared_ptr<Engine::AnimatorController> BubbleAnimations() {
    // The scale starts at 0.6, overshoots to 1.06 at 0.2 s and settles at 1 as the clip ends. The
    // tracks name the bubble, a child of the step, so the animator has to sit on the step itself.
    auto appear = std::make_shared<Engine::AnimationClip>(TutorialView::APPEAR_STATE, 0.3f);
    appear->AddTrack(StepParts::SPEECH_BUBBLE, Engine::AnimatedProperty::ScaleUniform,
                     Engine::AnimationCurve::Smooth({{0, 0.6f}, {0.2f, 1.06f}, {0.3f, 1}}));
    // Fully opaque after 0.15 s, so the overshoot is seen at full strength.
    appear->AddTrack(StepParts::SPEECH_BUBBLE, Engine::AnimatedProperty::Alpha,
                     Engine::AnimationCurve::Smooth({{0, 0}, {0.15f, 1}, {0.3f, 1}}));
    // Both tracks end with the clip, at STEP_FADE_DURATION, so the bubble reaches half its size
    // just as it becomes invisible.
    auto disappear = std::make_shared<Engine::AnimationClip>(TutorialView::DISAPPEAR_STATE, TutorialView::STEP_FADE_DURATION);
    disappear->AddTrack(StepParts::SPEECH_BUBBLE, Engine::AnimatedProperty::ScaleUniform,
                        Engine::AnimationCurve::Smooth({{0, 1}, {TutorialView::STEP_FADE_DURATION, 0.5f}}));
    disappear->AddTrack(StepParts::SPEECH_BUBBLE, Engine::AnimatedProperty::Alpha,
                        Engine::AnimationCurve::Smooth({{0, 1}, {TutorialView::STEP_FADE_DURATION, 0}}));
    return SceneBuilding::PlayToEnd({appear, disappear});
}

// Expects a bubble made by AddUi with BUBBLE_SIZE, since the offsets count half its height to get
// from an edge to its centre.
void AnchorBubble(GameObject& bubble, TutorialBubblePlace place) {
    auto& rect = *bubble.GetComponent<Engine::RectTransform>();
    switch (place) {
        case TutorialBubblePlace::Top:
            // Both anchors sit on the middle of the top edge, so the size stays BUBBLE_SIZE
            // whatever the screen. The centre lies 150 + 260 = 410 units below that edge, which
            // leaves 260 free above the bubble.
            rect.anchorMin = rect.anchorMax = {0.5f, 1};
            rect.anchoredPosition = {0, -BUBBLE_SIZE.y / 2 - 260};
            break;
        case TutorialBubblePlace::Center:
            // AddUi has already centred the bubble.
            break;
        case TutorialBubblePlace::Bottom:
            rect.anchorMin = rect.anchorMax = {0.5f, 0};
            // The centre lies 150 + 220 = 370 units above the bottom edge, which leaves 220 free
            // below the bubble.
            rect.anchoredPosition = {0, BUBBLE_SIZE.y / 2 + 220};
            break;
    }
}

// Builds one step from its table entry: the hole and the bubble are made for each step, the other
// parts when the entry asks for them. The number counts from 1 and becomes part of the object's
// name.
void BuildStep(GameObject& tutorial, int number, const TutorialStepConfig& config) {
    GameObject& step = SceneBuilding::AddStretchedUi(tutorial, "Step" + std::to_string(number));
    auto& hole =
        SceneBuilding::AddStretchedUi(step, StepParts::HOLE_HOLDER).AddComponent<Tutorials::View::TutorialHoleView>();
    hole.target = config.target;

    GameObject& bubble = SceneBuilding::AddUi(step, StepParts::SPEECH_BUBBLE, {}, BUBBLE_SIZE);
    // Has to come before the character is placed, which copies the bubble's anchor and position.
    AnchorBubble(bubble, config.bubble);
    SceneBuilding::AddImage(bubble, "UI/SpeechBubble", Engine::Image::Type::Sliced).raycastTarget = false;
    // A step without a target has nothing for a tail to point at.
    if (!config.target.empty()) {
        // Plain objects: the layout view places and turns them, which a canvas layout would undo.
        GameObject& tail = GameObject::Create(StepParts::TAIL, &bubble);
        tail.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
        SceneBuilding::AddImage(tail, "UI/SpeechBubbleTail").raycastTarget = false;
    }
    // The text area is 820 by 240, a margin of 40 units at each side and 30 above and below.
    auto& text = SceneBuilding::AddLabel(
        SceneBuilding::AddUi(bubble, StepParts::TEXT, {0, 0}, {BUBBLE_SIZE.x - 80, BUBBLE_SIZE.y - 60}), config.text,
        44, SceneBuilding::Hex(0x4A2C12));
    text.GetGameObject().AddComponent<Shared::View::L10nText>();

    if (config.pointer) {
        // Hangs from the step and not from the bubble, so the bubble's scaling leaves the hand
        // alone.
        GameObject& pointer = GameObject::Create(StepParts::POINTER, &step);
        pointer.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        SceneBuilding::AddImage(pointer, "Pictures/PointingHand").raycastTarget = false;
    }
    if (config.character) {
        // A direct child of the step, so it fades with it; it stands on the bubble's top edge.
        GameObject& character = SceneBuilding::AddUi(step, StepParts::CHARACTER, {}, {260, 260});
        auto& rect = *character.GetComponent<Engine::RectTransform>();
        // Sharing the bubble's anchor keeps the two together at each of the three places. For a
        // bubble at the top the character's centre comes to -410 + 150 + 110 = -150; being 260
        // high, it overlaps the bubble's edge by 20 units.
        rect.anchorMin = rect.anchorMax = bubble.GetComponent<Engine::RectTransform>()->anchorMin;
        rect.anchoredPosition = bubble.GetComponent<Engine::RectTransform>()->anchoredPosition + Engine::Vector2{0, BUBBLE_SIZE.y / 2 + 110};
    }
    if (config.continueButton) {
        // At y = -170 the button's centre lies 20 units below the bubble's lower edge, so the
        // button, 110 high, straddles that edge. As a child of the bubble it scales with it.
        const Engine::Vector2 at{0, -BUBBLE_SIZE.y / 2 - 20};
        GameObject& button = SceneBuilding::AddUi(bubble, StepParts::CONTINUE, at, {320, 110});
        SceneBuilding::AddImage(button, "UI/ButtonGreen", Engine::Image::Type::Sliced);
        button.AddComponent<Engine::Button>();
        auto& label = SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(button, "Label"), "Continue", 44,
                                              SceneBuilding::Hex(0xFFFFFF), true);
        label.GetGameObject().AddComponent<Shared::View::L10nText>();
    }
    // The controller is made anew for each step, and the views follow once the parts above exist.
    step.AddComponent<Engine::Animator>().SetController(BubbleAnimations());
    step.AddComponent<TutorialStepView>();
    step.AddComponent<TutorialStepLayoutView>().pointerSide = config.pointerSide;
}

}  // namespace

void TutorialScene::Build(Engine::Scene& scene) {
    GameObject& overlay = GameObject::Create("TutorialsView", scene);
    SceneBuilding::AddCanvas(overlay, Shared::View::SortingLayers::POPUPS, OVERLAY_ORDER);
    // On top of every popup's and the panel's touches, as it is drawn on top of them.
    overlay.AddComponent<Engine::GraphicRaycaster>().sortOrder = OVERLAY_ORDER;

    GameObject& cover = SceneBuilding::AddStretchedUi(overlay, Tutorials::View::TutorialsView::Parts::CLICK_COVER);
    // Nothing drawn: the steps dim the screen; the cover only takes the taps.
    SceneBuilding::AddImage(cover, "").color = {0, 0, 0, 0};
    // At a pressed scale of 1 the cover does not shrink while held and goes on covering the screen
    // up to its edges.
    cover.AddComponent<Engine::Button>().pressedScale = 1;

    // Declared outside the try block, so a failed load leaves it empty: the error is logged, and
    // the overlay and the scripts are still built, without steps.
    Tutorials::Model::TutorialStepsConfig::Table table;
    try {
        table = Tutorials::Model::TutorialStepsConfig::All();
    } catch (const std::exception& e) {
        Shared::Model::Log("TutorialScene").Error(std::string("The tutorials have no steps: ") + e.what());
    }
    // Every tutorial with a script gets its child, with the steps the table gives it: the map's
    // introduction, for one, shows none.
    for (const auto name : Shared::Model::EnumUtil::GetValues<Shared::Model::Tutorials::TutorialName>()) {
        if (!Tutorials::View::TutorialScripts::Has(name)) continue;
        GameObject& tutorial = SceneBuilding::AddStretchedUi(overlay, Shared::Model::EnumUtil::Name(name));
        // A name missing from the table is no error and just gets no steps. Index 0 becomes
        // "Step1".
        if (const auto steps = table.find(name); steps != table.end())
            for (std::size_t i = 0; i < steps->second.size(); ++i)
                BuildStep(tutorial, static_cast<int>(i) + 1, steps->second[i]);
        // Added after the steps, so they are there when the script starts.
        Tutorials::View::TutorialScripts::AddTo(name, tutorial);
    }
    // Goes on last, when the cover and all the tutorials are in place below it.
    overlay.AddComponent<Tutorials::View::TutorialsView>();
}

}  // namespace Tavorin::Tessaro::Scenes
