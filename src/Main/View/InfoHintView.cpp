#include "Main/View/InfoHintView.h"

#include "Engine/Scene/GameObject.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View {

Engine::Ref<InfoHintView>& InfoHintView::registered() {
    static Engine::Ref<InfoHintView> slot;
    return slot;
}

void InfoHintView::Awake() {
    infoHintTextChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TEXT);
    if (infoHintTextChild_) {
        infoHintTextChild_->SetActive(false);
        label_ = infoHintTextChild_->GetComponentInChildren<Engine::TextLabel>(true);
    }
    if (!instance()) {
        registered() = Engine::Ref<InfoHintView>(this);
        GetGameObject().SetActive(false);
    }
}

void InfoHintView::Show(Engine::GameObject& container, const std::string& text) {
    if (clone_) Engine::Destroy(&clone_->GetGameObject());
    Engine::GameObject& copy = Engine::Instantiate(GetGameObject(), GetGameObject().Parent(), false);
    const Engine::Vector3 own = copy.GetTransform().Position();
    copy.GetTransform().SetPosition({own.x, container.GetTransform().Position().y, own.z});
    copy.SetActive(true);
    clone_ = copy.GetComponent<InfoHintView>();
    if (clone_) clone_->FadeText(text);
}

void InfoHintView::FadeText(const std::string& text) {
    text_ = text;
    if (label_) label_->text = text;
    if (infoHintTextChild_) infoHintTextChild_->SetActive(true);
    Engine::Destroy(&GetGameObject(), SHOW_SECONDS);
}

}  // namespace Tavorin::Tessaro::Main::View
