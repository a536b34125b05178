#pragma once
// The back key on the main scene, first rule that applies: nothing during a tutorial or while
// a popup closes; on the start popup the quit popup; on another popup its close, when it has
// an active close button; in a running level with input the pause popup; on the map the quit
// popup.
namespace Tavorin::Tessaro::Main::View {

class MainView;

class MainBackKey {
public:
    explicit MainBackKey(MainView& owner) : owner_(owner) {}
    MainBackKey(const MainBackKey&) = delete;
    MainBackKey& operator=(const MainBackKey&) = delete;

    void HandleBackButton();

private:
    // True when a popup is topmost (whatever the rule did with it).
    bool HandleTopmostPopup();

    MainView& owner_;
};

}  // namespace Tavorin::Tessaro::Main::View
