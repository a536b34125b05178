#pragma once
// A short-lived hint bubble under the popup manager. The first hint to wake is the template;
// each Show clones it at the height of a container (inside the safe area when the hint covers
// it), shows the text for 2 seconds and replaces any hint still shown.
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View {

class InfoHintView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* TEXT = "InfoHintText";
    };
    static constexpr float SHOW_SECONDS = 2;

    static InfoHintView* instance() { return registered().Get(); }

    // On the registered template: shows `text` at the container's height.
    void Show(Engine::GameObject& container, const std::string& text);

    // The hint shown now (a clone of this template), or null.
    InfoHintView* clone() const { return clone_.Get(); }
    Engine::GameObject* infoHintTextChild() const { return infoHintTextChild_.Get(); }
    const std::string& text() const { return text_; }

protected:
    void Awake() override;

private:
    static Engine::Ref<InfoHintView>& registered();
    void PlaceAtHeightOf(const Engine::GameObject& container);
    void FadeText(const std::string& text);

    Engine::Ref<Engine::GameObject> infoHintTextChild_;
    Engine::Ref<Engine::TextLabel> label_;  // the text label at or below the text child, if any
    Engine::Ref<InfoHintView> clone_;
    std::string text_;
};

}  // namespace Tavorin::Tessaro::Main::View
