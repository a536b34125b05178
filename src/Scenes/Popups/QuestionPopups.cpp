/*
 * Assembles two popups as trees of named objects below the popup manager. Each goes through
 * SceneBuilding::AddPopup, which takes the view class, the popup's name and a callback that fills
 * its content. The callbacks take the names of their pages, texts and buttons from the view's
 * Parts constants, so builder and view agree on them. The rating popup also gets an animator, set
 * up from the view that AddPopup returns.
 */
#include "Scenes/Popups/QuestionPopups.h"

#include <memory>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Main/View/ConsentPopup/ConsentPopupView.h"
#include "Main/View/RatingPopup/RatingPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;

constexpr float kHeight = 900;

// Gives a sound to each child of the row, so the row may hold nothing but buttons.
void AddButtonSounds(GameObject& row) {
    for (GameObject* button : row.Children()) button->AddComponent<Shared::View::UI::ButtonSound>();
}

// No close button: the policy is accepted or the popup stays.
void BuildConsentPopup(GameObject& popupManager) {
    using View = Main::View::ConsentPopup::ConsentPopupView;
    SceneBuilding::AddPopup<View>(popupManager, "ConsentPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Privacy policy", kHeight);
        PopupLayouts::AddPicture(content, View::Parts::PICTURE, "Pictures/Shield", {0, 190}, {200, 200});
        // Both wordings fill the same 760 by 280 rectangle, so they can be read only while one of
        // them is switched off.
        GameObject& texts = SceneBuilding::AddUi(content, View::Parts::NEWS_CONTAINER, {0, -90}, {760, 280});
        PopupLayouts::AddText(texts, View::Parts::INITIAL,
                              "Before you play on, please read our privacy policy and accept it.", {0, 0}, {760, 280},
                              40);
        PopupLayouts::AddText(texts, View::Parts::UPDATE,
                              "Our privacy policy has changed. Please read the new version and accept it.", {0, 0},
                              {760, 280}, 40);
        AddButtonSounds(PopupLayouts::AddButtons(
            content, {{View::Parts::SITE_BUTTON, "Read", "UI/ButtonOrange"}, {View::Parts::ACCEPT_BUTTON, "Accept"}},
            -330));
    });
}

// The open clip a page change plays again: the panel pops.
std::shared_ptr<Engine::AnimatorController> PagePop(const std::string& clipName) {
    constexpr float kLength = 0.3f;
    auto clip = std::make_shared<Engine::AnimationClip>(clipName, kLength);
    // The scale runs from 0.9 to 1.04 at 0.18 s (0.3 * 0.6) and ends on 1 at 0.3 s. The last key
    // has to be 1, or the panel would keep a wrong size after the pop.
    clip->AddTrack("", Engine::AnimatedProperty::ScaleUniform,
                   Engine::AnimationCurve::Smooth({{0, 0.9f}, {kLength * 0.6f, 1.04f}, {kLength, 1}}));
    return SceneBuilding::PlayToEnd({clip});
}

void BuildRatingPopup(GameObject& popupManager) {
    using View = Main::View::RatingPopup::RatingPopupView;
    auto& view = SceneBuilding::AddPopup<View>(popupManager, "RatingPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Rate Tessaro", kHeight);
        // One row per page: a further page needs a row here and a name in the view's Parts.
        const struct {
            const char* name;
            const char* picture;
            const char* text;  // empty: the popup fills the page's "Info" when it starts
            const char* yes;
            const char* no;
        } pages[] = {{View::Parts::ENJOY, "Pictures/Smile", "Do you enjoy the game?", "Yes", "No"},
                     {View::Parts::RATE, "Pictures/Star", "", "Rate", "Not now"},
                     {View::Parts::FEEDBACK, "Pictures/Mail", "Would you tell us what we could do better?",
                      "Write to us", "No, thanks"}};
        for (const auto& page : pages) {
            // The pages lie over each other and repeat the same part names inside, so a part has
            // to be looked up through its page's holder, not from the content.
            GameObject& holder = SceneBuilding::AddStretchedUi(content, page.name);
            PopupLayouts::AddPicture(holder, View::Parts::PICTURE, page.picture, {0, 170}, {220, 220});
            PopupLayouts::AddText(holder, View::Parts::INFO, page.text, {0, -100}, {760, 220}, 42);
            GameObject& buttons = SceneBuilding::AddUi(holder, View::Parts::BUTTONS, {0, -330}, {800, 160});
            // The buttons are 340 wide around -200 and 200, which leaves a gap of 60 between them.
            PopupLayouts::AddButton(buttons, {View::Parts::NO_BUTTON, page.no, "UI/ButtonOrange"}, {-200, 0},
                                    {340, 130});
            PopupLayouts::AddButton(buttons, {View::Parts::YES_BUTTON, page.yes}, {200, 0}, {340, 130});
            AddButtonSounds(buttons);
        }
    });
    // The clip takes its name from the view, so the two cannot drift apart. The animator sits on
    // the view's own object.
    view.GetGameObject().AddComponent<Engine::Animator>().SetController(PagePop(view.openPopupAnimationClipName));
}

}  // namespace

void QuestionPopups::Build(GameObject& popupManager) {
    BuildConsentPopup(popupManager);
    BuildRatingPopup(popupManager);
}

}  // namespace Tavorin::Tessaro::Scenes
