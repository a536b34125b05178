#pragma once
// The one UI event system of the running game. Each frame it follows every touch: the press
// goes to the topmost UI object under the finger (over all enabled raycasters), a finger that
// moves `pixelDragThreshold` pixels or more from where it went down starts a drag (and the
// press no longer counts as a click), and the release clicks the pressed object when it is
// still the one under the finger. It also keeps the selected object (a focused input field)
// and hands it the typed text. It works only while a StandaloneInputModule on its object is
// enabled: switching that off stops all UI input.
#include <unordered_map>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

class GameObject;

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The first enabled event system, or null.
    static EventSystem* Current();

    // The topmost UI object under a screen point, over every enabled raycaster, or null.
    static GameObject* RaycastTopmost(Vector2 screenPoint);

    GameObject* SelectedObject() const { return selected_.Get(); }
    // Deselects the previous object and selects `object` (null: none).
    void SetSelectedObject(GameObject* object);
    bool IsPointerOverUI(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool InputModuleEnabled() const;
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);
    void DeliverText();

    std::unordered_map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};

// The touch input source of the event system; see EventSystem.
class StandaloneInputModule : public Component {};

}  // namespace Engine
