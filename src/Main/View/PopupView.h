#pragma once
// Base of every popup. A popup sits on the child of an object named like its class without
// "View" (class WonPopupView on a child of WonPopup); that popup object lies below the popup
// manager, draws on the "Popups" sorting layer and carries the cover that dims what is behind.
// The popup manager drives every step: a popup never opens itself.
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Main/View/PopupParts.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View {

class PopupView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The names of the shared layouts' parts; a popup's own Parts extend them.
    using Parts = PopupParts;

    static constexpr float OPEN_DURATION = 0.5f;
    static constexpr float CLOSE_DURATION = 0.15f;

    std::string openPopupAnimationClipName = "OpenPopup";
    // The open and close animations move the popup vertically; popups that must not move clear it.
    bool moveOnOpenAndClose = true;

    PopupView();
    // A clone copies the settings; its own wake step finds its parts and binds its close button.
    PopupView(const PopupView& other);

    // Shows the popup and blocks its touches until OpenFinished. Throws when the wake step of
    // this base did not run (no raycaster to block).
    virtual void Open();
    virtual void OpenFinished();
    // The popup manager calls it as the close begins: from then on the popup takes no touches,
    // so a second tap on a button that closes it cannot act again while it fades out.
    void CloseBegan();
    // A press that carries the game on (pay, play, give up) acts once per opening: true the
    // first time it is asked while the popup is open and not closing, false after that until
    // the popup opens again. `canAct` asks without using the press up.
    bool ActOnce();
    bool canAct() const;
    // Asks the popup manager to close this popup. Every override must end in it.
    virtual void Close();
    virtual void CloseFinished() {}
    // The close button's handler: closes the popup and plays the manager's close sound.
    virtual void ClosePressed();
    virtual Engine::Routine AnimateOpenCo();
    virtual Engine::Routine AnimateCloseCo();

    void SetVisible(bool visible);
    // Exactly these counters (null: none, so the currencies panel hides while this popup is topmost).
    void SetVisibleCurrencyViewTypes(const CurrenciesPanel::CurrencyViewTypes* types);
    void SetCurrencyViewTypesWithAddButton(const CurrenciesPanel::CurrencyViewTypes* types);

    // Lifts the popup's "Popups" orders so that its root gets `topmostLayerOrder`, keeping the
    // offsets of its other elements; returns the highest order it now uses, -1 when none.
    int UpdateLayerOrders(int topmostLayerOrder);
    // Logs an error and gives false unless the popup object draws on the "Popups" layer.
    bool CheckSortingLayer() const;

    // The object shown and hidden: the parent of the view's object.
    Engine::GameObject& popupObject() const;
    const std::string& popupName() const { return popupObject().Name(); }
    bool isOpen() const;
    bool isClosing() const;
    bool opening() const { return opening_; }
    bool closeButtonActive() const;
    Engine::GameObject* closeButtonChild() const { return closeButtonChild_.Get(); }
    Engine::Button* closeButtonButton() const { return closeButtonButton_.Get(); }
    Engine::GraphicRaycaster* graphicRaycaster() const { return graphicRaycaster_.Get(); }
    Engine::Component* coverImage() const { return coverImage_.Get(); }
    const std::set<std::type_index>& visibleCurrencyViewTypes() const { return visibleCurrencyViewTypes_; }
    const std::set<std::type_index>& currencyViewTypesWithAddButton() const { return currencyViewTypesWithAddButton_; }

protected:
    // The wake step: adds the raycaster and finds the cover and the close button, whose taps
    // reach ClosePressed.
    void Awake() override;
    // A press that acted but could not carry the game on (and undid what it did) lets the
    // popup take the next press.
    void AllowActAgain() { acted_ = false; }
    // For popups whose close button does not sit on their top.
    void SetCloseButtonChild(Engine::GameObject* child);
    // The pieces of the base open and close animations, for popups that play their own.
    void StartCoverFade(float from, float to, float duration);
    static void PlayManagerSound(bool opening);

private:
    // The renderer that stands for the popup's root order: the one on the popup object.
    Engine::Renderer* RootRenderer() const;
    // Screen pixels as a distance in the popup's local space.
    float PixelsToLocal(float pixels) const;

    Engine::Ref<Engine::GameObject> closeButtonChild_;
    Engine::Ref<Engine::Button> closeButtonButton_;
    Engine::Subscription closeButtonClick_;
    Engine::Ref<Engine::GraphicRaycaster> graphicRaycaster_;
    Engine::Ref<Engine::Component> coverImage_;  // a graphic (AlphaTarget) on the popup object
    bool opening_ = false;
    bool acted_ = false;
    bool closeBegan_ = false;
    std::set<std::type_index> visibleCurrencyViewTypes_;
    std::set<std::type_index> currencyViewTypesWithAddButton_;
};

}  // namespace Tavorin::Tessaro::Main::View
