#include "Shared/View/L10nText.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Shared::View {

void L10nText::Awake() {
    text_ = GetGameObject().GetComponent<Engine::TextLabel>();
    if (!text_)
        throw std::logic_error("L10nText on " + GetGameObject().Path() + " has neither a text nor a rich-text label");
    // A clone of a woken label shows the translation already; it keeps the English text of
    // the label it was cloned from, so nothing is translated twice.
    if (originalText_.empty()) originalText_ = text_->text;
    Translate();
}

void L10nText::Translate() {
    if (doNotTranslate || originalText_.empty() || !text_) return;
    text_->text = Model::Localizations::L10n::GetString(originalText_);
}

}  // namespace Tavorin::Tessaro::Shared::View
