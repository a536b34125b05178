#pragma once
// Owns every popup of the game. It registers the popups below it by class when it wakes, opens
// them by class (letting the caller fill their fields first), keeps the open ones in a stack
// whose last entry is topmost, queues popups that wait until nothing is open, and runs every
// open and close finalisation through one routine queue so that their animations, events and
// tutorial triggers never overlap. Outside a level the scene behind the popups is frozen into
// a captured screenshot (the backdrop) until the last popup has closed.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/DeactivateOnPopup.h"
#include "Engine/Rendering/Canvas.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Main::View {

class PopupManager final : public ::Tavorin::Tessaro::Shared::View::SingletonBaseView<PopupManager> {
public:
    static constexpr float BACKGROUND_FADE_SECONDS = 0.3f;

    // Played by the popups as they open and when their close button is pressed.
    Engine::AudioClip closeSound;
    Engine::AudioClip openSound;
    // Whether the backdrop fades out when it is removed; set each time one is captured.
    bool fadeInBackground = true;

    Engine::Event<PopupView&>& OnOpenPopup() { return onOpenPopup_; }
    Engine::Event<PopupView&>& OnOpenPopupFinished() { return onOpenPopupFinished_; }
    Engine::Event<PopupView&>& OnClosePopup() { return onClosePopup_; }
    Engine::Event<PopupView&>& OnClosePopupFinished() { return onClosePopupFinished_; }

    // The popup registered under T; a class without one is a set-up error (std::out_of_range).
    template <typename T>
    T& GetPopupView() const {
        return static_cast<T&>(*popupViewsByType_.at(typeid(T)).Get());
    }
    PopupView* FindPopupView(std::type_index type) const;
    std::vector<PopupView*> registeredPopupViews() const;

    bool IsPopupOpen(const PopupView& popupView) const;
    template <typename T>
    bool IsPopupOpen() const {
        return IsPopupOpen(GetPopupView<T>());
    }
    bool IsPopupClosing(const PopupView& popupView) const;
    bool hasOpenPopups() const { return !openPopupViews_.empty(); }
    bool hasClosingPopups() const { return !closingPopupViews_.empty(); }
    bool hasQueuedPopups() const { return !queuedPopupViews_.empty(); }
    PopupView* topmostPopupView() const;
    std::vector<std::string> openPopupNames() const;
    int topmostLayerOrder() const { return topmostLayerOrder_; }

    // `preOpenCallback` fills the popup's fields before it opens; an open popup throws
    // "<full class name> already open!" without calling it.
    template <typename T>
    T& OpenPopup(const std::function<void(T&)>& preOpenCallback = {}) {
        T& view = GetPopupView<T>();
        // An open popup keeps what it opened with: refused before the callback could touch it.
        if (IsPopupOpen(view)) throw std::logic_error(view.FullTypeName() + " already open!");
        if (preOpenCallback) preOpenCallback(view);
        OpenPopup(static_cast<PopupView&>(view));
        return view;
    }
    // Throws "<full class name> already open!" for an open popup.
    void OpenPopup(PopupView& popupView);
    // Opens the registered popup whose class has this short name ("ShopPopupView"); a popup
    // that is not registered (not built yet) or is open already is logged and null is returned.
    PopupView* OpenRegisteredPopup(std::string_view shortTypeName);
    // Opens T at once when nothing is open, else after every popup queued before it has closed.
    template <typename T>
    void QueuePopup() {
        QueuePopup(static_cast<PopupView&>(GetPopupView<T>()));
    }
    void QueuePopup(PopupView& popupView);

    // Throws "<popup> not open!" for a popup that is not open.
    void ClosePopup(PopupView& popupView);
    // Closes the popup that holds the object; throws "PopupView not found!" outside any popup.
    void ClosePopup(Engine::GameObject& gameObject);
    // Drops the queued popups and closes the open ones, topmost first.
    void CloseAllPopups();

    // Runs after the next close that leaves no popup open and none queued.
    void QueueCoroutineAfterAllClosed(Engine::Routine routine);
    // Removes the backdrop (fading it out when `fadeInBackground`).
    Engine::Routine ReenableBackgroundCo();

    // The backdrop: shown from its capture until the last popup has closed.
    bool backdropShown() const { return backdropShown_; }
    float backdropAlpha() const { return backdropAlpha_; }
    // The captured screen behind the popups, or null.
    const Engine::Texture2D* screenshotTexture() const { return screenshotTexture_.get(); }
    // The raw image on the manager's object that shows the backdrop; null when the scene has none.
    Engine::RawImage* screenshotRawImage() const { return screenshotRawImage_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterPopups();
    Engine::Routine OpenPopupFinalizeCo(Engine::Ref<PopupView> popupView);
    Engine::Routine ClosePopupFinalizeCo(Engine::Ref<PopupView> popupView);
    Engine::Routine ReplaceBackgroundWithScreenshotCo();
    Engine::Routine HideAfterFrameCo(Engine::Ref<PopupView> popupView);
    ::Tavorin::Tessaro::Shared::View::CoroutineQueueComponent& queue();
    void FreeScreenshot();
    void SetBackdropAlpha(float alpha);

    static const ::Tavorin::Tessaro::Shared::Model::Log& log();

    Engine::Event<PopupView&> onOpenPopup_;
    Engine::Event<PopupView&> onOpenPopupFinished_;
    Engine::Event<PopupView&> onClosePopup_;
    Engine::Event<PopupView&> onClosePopupFinished_;

    std::deque<Engine::Ref<PopupView>> queuedPopupViews_;
    int topmostLayerOrder_ = 0;
    Engine::Ref<::Tavorin::Tessaro::Shared::View::CoroutineQueueComponent> coroutineQueueComponent_;
    std::map<std::type_index, Engine::Ref<PopupView>> popupViewsByType_;
    std::vector<Engine::Ref<PopupView>> openPopupViews_;
    std::vector<Engine::Ref<PopupView>> closingPopupViews_;
    std::optional<std::vector<Engine::Ref<DeactivateOnPopup>>> deactivateOnPopupComponents_;
    // The canvases of HideCanvasOnPopup switched off for the backdrop shown, to switch on again.
    std::vector<Engine::Ref<Engine::Canvas>> canvasesHiddenForBackdrop_;
    std::deque<Engine::Routine> coroutinesAfterAllClosed_;

    Engine::Ref<Engine::RawImage> screenshotRawImage_;
    bool backdropShown_ = false;
    float backdropAlpha_ = 0;
    std::shared_ptr<const Engine::Texture2D> screenshotTexture_;
};

}  // namespace Tavorin::Tessaro::Main::View
