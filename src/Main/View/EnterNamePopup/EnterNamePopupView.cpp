/*
 * Lets the player type a name and writes it to the profile on OK. Text runs from the input field
 * through ShownText, which inserts the caret mark, to the label; the field's own text stays free
 * of the mark, so the field is what gets saved. A change of the text comes in through UpdateState,
 * a change of the caret alone through Update, and both redraw by ShowText.
 */
#include "Main/View/EnterNamePopup/EnterNamePopupView.h"

#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::EnterNamePopup {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<EnterNamePopupView>();
}

// Where the character at `index` starts in the UTF-8 text (the end for an index past it).
std::size_t ByteOffsetOf(const std::string& text, int index) {
    std::size_t offset = 0;
    for (int seen = 0; offset < text.size(); ++offset) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. In
        // "aéb" (four bytes) index 2 passes both bytes of "é" and gives offset 3.
        const bool leadByte = (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
        if (leadByte && seen++ == index) return offset;
    }
    return text.size();
}

}  // namespace

void EnterNamePopupView::Awake() {
    PopupView::Awake();
    inputField_ = RequireChildComponent<Engine::InputField>(*this, GetGameObject());
    if (auto* field = inputField_.Get()) {
        text_ = RequirePart<Engine::TextLabel>(*this, field->GetGameObject(), Parts::TEXT);
        field->characterLimit = MAX_NAME_LENGTH;
        // Every character as typed: a name is the player's own.
        field->onValidateInput = [](const std::string&, int, char32_t added) { return added; };
        valueChanged_ = field->OnValueChanged().Subscribe([this](const std::string&) { UpdateState(); });
    }
    button_ = RequirePart<Engine::Button>(*this, Parts::BUTTON);
    if (auto* ok = button_.Get()) okClick_ = ok->OnClick().Subscribe([this] { ButtonPressed(); });
    info_ = RequirePart(*this, Parts::INFO);
}

void EnterNamePopupView::Open() {
    PopupView::Open();
    std::string name;
    if (const PublicProfile* me = PublicProfile::me())
        name = me->name();
    else
        log().Warning("me is null!");
    const auto& network = SocialNetwork::instance();
    // A stored name wins; the network's first name only fills an empty field, which includes the
    // case of no profile.
    if (name.empty() && network.connected() && network.firstName()) name = *network.firstName();
    if (auto* field = inputField_.Get()) field->SetText(name);
    if (auto* info = info_.Get()) info->SetActive(showInfo);
    // Called outright, so the button and the label match the field whether or not SetText raised a
    // change.
    UpdateState();
}

void EnterNamePopupView::OpenFinished() {
    PopupView::OpenFinished();
    if (auto* field = inputField_.Get()) {
        field->ActivateInputField();
        field->SetCaretPosition(field->Length());
    }
}

std::string EnterNamePopupView::ShownText() const {
    const auto* field = inputField_.Get();
    if (!field) return {};
    std::string shown = field->Text();
    // The caret counts characters while insert wants bytes, hence the conversion. "Zoé" with the
    // caret at 3 goes in at byte 4 and reads "Zoé|"; with -1 the text stays as it is.
    if (shownCaret_ >= 0) shown.insert(ByteOffsetOf(shown, shownCaret_), CARET);
    return shown;
}

int EnterNamePopupView::CaretToShow() const {
    const auto* field = inputField_.Get();
    return field && field->CaretVisible() ? field->CaretPosition() : -1;
}

void EnterNamePopupView::ShowText() {
    shownCaret_ = CaretToShow();
    if (auto* label = text_.Get()) label->text = ShownText();
}

void EnterNamePopupView::Update() {
    // A blink switches CaretToShow between -1 and the position, so comparing with the last shown
    // value catches blinks and moves alike and leaves the label alone otherwise.
    if (CaretToShow() != shownCaret_) ShowText();
}

void EnterNamePopupView::UpdateState() {
    const auto* field = inputField_.Get();
    const std::string text = field ? field->Text() : std::string();
    log().Debug("inputField.text: '" + text + "'");
    if (auto* ok = button_.Get()) ok->SetInteractable(!text.empty());
    ShowText();
}

void EnterNamePopupView::ButtonPressed() {
    // A press that ActOnce turns down neither saves nor closes.
    if (!ActOnce()) return;
    if (PublicProfile* me = PublicProfile::me()) {
        if (const auto* field = inputField_.Get()) me->SetName(field->Text());
        me->SaveWithUpdate();
    } else {
        log().Warning("me is null!");
    }
    Close();
    // The competition's intro waited for the name: it closes now.
    auto* popupManager = PopupManager::instance();
    PopupView* intro = MainPopupOpeners::FindPopupNamed(ORB_EVENT_INTRO_POPUP);
    // Asked for from the profile popup, the name has no open intro waiting behind it; the check
    // leaves such an intro alone.
    if (popupManager && intro && popupManager->IsPopupOpen(*intro)) intro->Close();
}

}  // namespace Tavorin::Tessaro::Main::View::EnterNamePopup
