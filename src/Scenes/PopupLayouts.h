#pragma once
// The layouts popups share, built on a popup's content with the child names their views look
// up: the progress bar ("Text", "Mask" with "Bar", "BarFull").
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Vector.h"

namespace Tavorin::Tessaro::Scenes {

class PopupLayouts {
public:
    static constexpr const char* COUNT_UP_SOUND = "Audio/CountTick";
    static constexpr float BAR_HEIGHT = 64;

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
    static Engine::GameObject& BuildProgressBar(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                                                float width);
};

}  // namespace Tavorin::Tessaro::Scenes
