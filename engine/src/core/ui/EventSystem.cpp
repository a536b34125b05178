/*
 * Turns the frame's touches into press, drag and click callbacks on UI objects, and passes typed
 * text to the selected object. For each touch, Press picks the objects that will receive the press
 * and a possible drag, Move starts and feeds the drag, and Release ends both and decides whether
 * it was a click. What a finger needs between frames stays in its entry in pointers_ until the
 * touch ends or is cancelled. Receivers are held there as handles, so each step looks them up
 * again.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/TextInput.h"
#include "EventDelivery.h"

namespace Engine {

using Detail::FindEventReceiver;
using Detail::SendEvent;

EventSystem* EventSystem::Current() { return SceneManager::FindObjectOfType<EventSystem>(); }

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    auto raycasters = SceneManager::FindObjectsOfType<GraphicRaycaster>();
    // Found order is scene load order, depth first: later ones lie on top at equal sort order.
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [](const GraphicRaycaster* a, const GraphicRaycaster* b) { return a->sortOrder > b->sortOrder; });
    // Walk from the top: highest order first, and within an order the last found first.
    for (std::size_t i = 0; i < raycasters.size();) {
        // Groups equal orders: with orders 5, 5, 0 found as A, B, C, the first group is A and B,
        // so B is asked, then A, then C.
        std::size_t end = i;
        while (end < raycasters.size() && raycasters[end]->sortOrder == raycasters[i]->sortOrder) ++end;
        // Compares before it decrements, so the unsigned index stops at i even when i is 0.
        for (std::size_t k = end; k-- > i;) {
            auto hits = raycasters[k]->Raycast(screenPoint);
            // Raycast returns its hits topmost first.
            if (!hits.empty()) return hits.front();
        }
        i = end;
    }
    return nullptr;
}

bool EventSystem::InputModuleEnabled() const {
    auto* module = GetGameObject().GetComponent<StandaloneInputModule>();
    return module && module->Enabled();
}

// Drops text queued earlier, so it cannot land in a field selected later.
void EventSystem::OnEnable() { TextInput::Take(); }

void EventSystem::OnDisable() {
    // Canceled releases still send pointer up and end drag, so no handler is left pressed or
    // dragging, but they send no click.
    for (auto& [id, data] : pointers_) Release(data, true);
    pointers_.clear();
    SetSelectedObject(nullptr);
}

void EventSystem::SetSelectedObject(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* previous = selected_.Get();
    // Set before the callbacks, so a handler that selects the same object again returns at once
    // instead of recursing.
    selected_ = Ref<GameObject>(object);
    if (previous) SendEvent<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
    if (object) SendEvent<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The answer dates from the last raycast, which a resting finger does not renew.
    return it != pointers_.end() && it->second.pointerCurrentRaycast;
}

void EventSystem::Update() {
    // With several event systems, just the one Current finds handles input, so a touch is not
    // delivered twice.
    if (Current() != this) return;
    if (!InputModuleEnabled()) {
        for (auto& [id, data] : pointers_) Release(data, true);
        pointers_.clear();
        TextInput::Take();
        return;
    }
    for (const Touch& touch : Input::Touches()) {
        auto& data = pointers_[touch.fingerId];
        data.pointerId = touch.fingerId;
        // For a new finger this is measured from the default position; Press then resets it.
        data.delta = touch.position - data.position;
        data.position = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began: Press(data); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(data); break;
            case TouchPhase::Ended: Release(data, false); break;
            case TouchPhase::Canceled: Release(data, true); break;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) pointers_.erase(touch.fingerId);
    }
    // Comes after the touches, so a tap that changes the selection already decides where this
    // frame's text goes.
    DeliverText();
}

void EventSystem::Press(PointerEventData& data) {
    const int pointerId = data.pointerId;
    const Vector2 position = data.position;
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    GameObject* hit = RaycastTopmost(data.position);
    data.pointerCurrentRaycast = Ref<GameObject>(hit);

    // Tapping anything else (or nothing) ends the selection of an input field.
    GameObject* selectable = FindEventReceiver<ISelectHandler>(hit);
    // This only deselects. Selecting is left to the handlers, as InputField does on a click.
    if (selectable != selected_.Get()) SetSelectedObject(nullptr);
    if (!hit) return;

    GameObject* down = FindEventReceiver<IPointerDownHandler>(hit);
    SendEvent<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* click = FindEventReceiver<IPointerClickHandler>(hit);
    // The click receiver comes first because Release compares against it; the down receiver stands
    // in when nothing takes clicks.
    data.pointerPress = Ref<GameObject>(click ? click : down);
    data.pointerDrag = Ref<GameObject>(FindEventReceiver<IDragHandler>(hit));
    // Sent on touch down, before it is known whether a drag follows, so a gliding ScrollRect stops
    // under the finger.
    SendEvent<IInitializePotentialDragHandler>(data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data);
    });
}

void EventSystem::Move(PointerEventData& data) {
    if (data.delta == Vector2{}) return;
    data.pointerCurrentRaycast = Ref<GameObject>(RaycastTopmost(data.position));
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Straight distance from the press point: with a threshold of 10, a move of (6, 8) is
        // exactly 10 and starts the drag.
        if ((data.position - data.pressPosition).Length() < static_cast<float>(pixelDragThreshold)) return;
        data.dragging = true;
        // A finger that drags no longer presses: the button it started on gets its release now.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            SendEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
        }
        // The move that starts the drag also sends the first OnDrag below.
        SendEvent<IBeginDragHandler>(FindEventReceiver<IBeginDragHandler>(drag),
                                     [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    SendEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
    if (!canceled) data.pointerCurrentRaycast = Ref<GameObject>(RaycastTopmost(data.position));
    GameObject* press = data.pointerPress.Get();
    SendEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the finger to lift over something whose nearest click receiver is the pressed
    // object, with no drag begun.
    if (!canceled && !data.dragging && press &&
        FindEventReceiver<IPointerClickHandler>(data.pointerCurrentRaycast.Get()) == press) {
        SendEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        SendEvent<IEndDragHandler>(FindEventReceiver<IEndDragHandler>(data.pointerDrag.Get()),
                                   [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
}

void EventSystem::DeliverText() {
    // Taken before the target is known, so text typed with nothing selected is dropped rather than
    // kept for the next field.
    auto entries = TextInput::Take();
    GameObject* target = FindEventReceiver<ITextInputHandler>(selected_.Get());
    TextInput::SetWanted(target != nullptr);
    if (!target) return;
    for (const auto& entry : entries) {
        if (entry.isKey)
            SendEvent<ITextInputHandler>(target, [&](ITextInputHandler& h) { h.OnEditKey(entry.key); });
        else
            SendEvent<ITextInputHandler>(target, [&](ITextInputHandler& h) { h.OnTextInput(entry.text); });
    }
}

}  // namespace Engine
