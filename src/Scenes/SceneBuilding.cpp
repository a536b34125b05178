/*
 * Creates game objects, puts the needed components on them with their fields set, and returns a
 * reference so the caller can go on configuring the part. The larger helpers are made of the
 * smaller ones: a close button is a rectangle with an image, a button and a stretched label, and a
 * popup's cover is a canvas with a picture. The two controller builders differ in where a finished
 * clip leads and share AddStateThen for the rest. No state is kept between calls, so each call
 * yields its own objects or controller.
 */
#include "Scenes/SceneBuilding.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupParts.h"

namespace Tavorin::Tessaro::Scenes {

// For clips A and B the layer holds Idle, A, B and End; A and B lead to End, and nothing leads on
// from there. No transition leaves Idle either, so a clip's state has to be entered from outside,
// by its name.
std::shared_ptr<Engine::AnimatorController> SceneBuilding::PlayToEnd(
    const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState("Idle", nullptr);
    // The transitions refer to "End" by name, before that state is added below.
    for (const auto& clip : clips) AddStateThen(layer, clip, "End");
    layer.AddState("End", nullptr);
    return controller;
}

std::shared_ptr<Engine::AnimatorController> SceneBuilding::PlayAndReturnToIdle(
    const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState("Idle", nullptr);
    for (const auto& clip : clips) AddStateThen(layer, clip, "Idle");
    return controller;
}

Engine::AnimatorState& SceneBuilding::AddStateThen(Engine::AnimatorLayer& layer,
                                                   const std::shared_ptr<Engine::AnimationClip>& clip,
                                                   const std::string& next) {
    // The state takes the clip's name, so the clip must not be null, and clips of one layer need
    // different names.
    Engine::AnimatorTransition then;
    then.to = next;
    then.hasExitTime = true;
    return layer.AddState(clip->name, clip).AddTransition(then);
}

using Engine::GameObject;

// Takes 0xRRGGBB and scales each byte to 0..1: 0x4A2C12 gives 74, 44 and 18 of 255, about 0.29,
// 0.17 and 0.07. Higher bits are masked off, so alpha comes from its own argument.
Engine::Color SceneBuilding::Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

GameObject& SceneBuilding::AddSprite(GameObject& object, const std::string& sprite, const std::string& sortingLayer,
                                     int sortingOrder) {
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = sortingLayer;
    renderer.sortingOrder = sortingOrder;
    return object;
}

Engine::Canvas& SceneBuilding::AddCanvas(GameObject& object, const std::string& sortingLayer, int sortingOrder) {
    // An object that already has a rectangle keeps its size and place; another is stretched over
    // its parent.
    if (!object.GetComponent<Engine::RectTransform>()) object.AddComponent<Engine::RectTransform>().Stretch();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortingLayerName = sortingLayer;
    canvas.sortingOrder = sortingOrder;
    canvas.overrideSorting = true;
    return canvas;
}

GameObject& SceneBuilding::AddUi(GameObject& parent, const std::string& name, Engine::Vector2 position,
                                 Engine::Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

GameObject& SceneBuilding::AddStretchedUi(GameObject& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::Image& SceneBuilding::AddImage(GameObject& object, const std::string& sprite, Engine::Image::Type type) {
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.type = type;
    return image;
}

Engine::TextLabel& SceneBuilding::AddLabel(GameObject& object, const std::string& text, float fontSize,
                                           Engine::Color color, bool bold) {
    auto& label = object.AddComponent<Engine::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    // A label lets touches through, so a tap on a button's caption reaches the button under it.
    label.raycastTarget = false;
    return label;
}

void SceneBuilding::AddCover(GameObject& popup) {
    // The canvas comes first because it gives the popup the stretched rectangle that the picture
    // then fills.
    AddCanvas(popup, Shared::View::SortingLayers::POPUPS, 0);
    // The cover also takes the touches that miss the popup, so nothing behind it reacts.
    AddImage(popup, POPUP_COVER_SPRITE);
}

// No click handler is set here; whoever owns the content finds the button by its name.
GameObject& SceneBuilding::AddCloseButton(GameObject& content, Engine::Vector2 position) {
    GameObject& close = AddUi(content, Main::View::PopupParts::CLOSE_BUTTON, position, {120, 120});
    AddImage(close, "UI/ButtonOrange", Engine::Image::Type::Sliced);
    close.AddComponent<Engine::Button>();
    // A cross drawn as text: no picture is needed, and it scales with the button.
    AddLabel(AddStretchedUi(close, "Cross"), "\u2716", 56, Hex(0xFFFFFF), true);
    return close;
}

}  // namespace Tavorin::Tessaro::Scenes
