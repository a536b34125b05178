#pragma once
// Translates the label on its object once, when it wakes: the label's English text (kept as
// `originalText`) becomes its translation in the player's language. A label whose text the
// code fills, or that must stay as written (the game's name), sets `doNotTranslate`.
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Shared::View {

class L10nText final : public Engine::Component {
public:
    explicit L10nText(bool doNotTranslate = false) : doNotTranslate(doNotTranslate) {}

    // Set in the scene, before the component wakes.
    bool doNotTranslate = false;

    // The label's English text as found when the component woke.
    const std::string& originalText() const { return originalText_; }

    // Shows the translation of `originalText` on the label, unless `doNotTranslate` is set.
    // An empty text stays empty: the empty key of a translation file is its header.
    void Translate();

protected:
    // Throws std::logic_error when the object has no label to translate.
    void Awake() override;

private:
    std::string originalText_;
    // Our labels render rich text themselves, so one label serves as the text and the
    // rich-text label at once.
    Engine::Ref<Engine::TextLabel> text_;
};

}  // namespace Tavorin::Tessaro::Shared::View
