#pragma once
// The pieces the shared popup layouts are made of (the parchment panel, the ribbon title,
// pictures, translated texts, buttons with a label), and the progress bar ("Text", "Mask" with
// "Bar", "BarFull") that the chest and booster bars use. Texts are L10n keys, translated when
// the popup is built.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Vector.h"

namespace Tavorin::Tessaro::Scenes {

class PopupLayouts {
public:
    static constexpr const char* COUNT_UP_SOUND = "Audio/CountTick";
    static constexpr float BAR_HEIGHT = 64;
    static constexpr unsigned TEXT_COLOUR = 0x4A2C12;

    struct ButtonSpec {
        std::string name;      // the child's name, "OkButton"
        std::string labelKey;  // its label, in "Text"
        std::string sprite = "UI/ButtonGreen";
    };

    // The parchment panel ("Panel") behind a popup's content.
    static Engine::GameObject& AddPanel(Engine::GameObject& content, Engine::Vector2 size);
    // The ribbon ("Ribbon") across the panel's top edge with the translated title ("Title") on it.
    static Engine::TextLabel& AddTitle(Engine::GameObject& content, const std::string& titleKey, float panelHeight,
                                       const std::string& ribbonSprite = "UI/Ribbon");
    static Engine::GameObject& AddPicture(Engine::GameObject& parent, const std::string& name,
                                          const std::string& sprite, Engine::Vector2 position, Engine::Vector2 size);
    // A translated text that wraps inside its box.
    static Engine::TextLabel& AddText(Engine::GameObject& parent, const std::string& name, const std::string& textKey,
                                      Engine::Vector2 position, Engine::Vector2 size, float fontSize);
    static Engine::GameObject& AddButton(Engine::GameObject& parent, const ButtonSpec& spec, Engine::Vector2 position,
                                         Engine::Vector2 size);
    // One or two buttons side by side in "Buttons" at height `y`.
    static Engine::GameObject& AddButtons(Engine::GameObject& content, const std::vector<ButtonSpec>& buttons, float y);

    // A bar `width` canvas units wide under `parent`, with the bar class T on it; its label
    // ticks with `countUpSound`.
    template <typename T>
    static T& AddProgressBar(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position, float width,
                             Engine::AudioClip countUpSound = {COUNT_UP_SOUND}) {
        Engine::GameObject& bar = BuildProgressBar(parent, name, position, width);
        // The bar takes its sound when it wakes: set it first.
        bar.SetActive(false);
        T& view = bar.AddComponent<T>();
        view.countUpSound = std::move(countUpSound);
        bar.SetActive(true);
        return view;
    }

private:
    static Engine::GameObject& BuildProgressBar(Engine::GameObject& parent, const std::string& name,
                                                Engine::Vector2 position, float width);
};

}  // namespace Tavorin::Tessaro::Scenes
