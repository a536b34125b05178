#pragma once
// The level's pause while popups are open: the first popup over a running level stops its
// clock and blocks input; the last one closing gives both back. The level's finish ends the
// pause at once, so the popups that end or continue the level find input as they expect.
namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelPopupPause {
public:
    explicit LevelPopupPause(LevelView& levelView) : levelView_(levelView) {}

    void OnOpenPopup();
    void OnClosePopupFinished();
    // Ends a pause under way; nothing otherwise.
    void End();
    // The level went: its pause with it.
    void Reset() { pausedDueToPopup_ = false; }
    bool pausedDueToPopup() const { return pausedDueToPopup_; }

private:
    LevelView& levelView_;
    bool pausedDueToPopup_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View
