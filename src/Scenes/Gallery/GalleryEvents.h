#pragma once
// The server events the gallery's event popups show: a fake event server of the gallery's own,
// in memory and a day into its schedule, so the level event and the competition run with a
// day or more left, and the player in a competition group of rivals with scores. Without them
// the intros close at once (their event's end has passed), and the ranking and the results
// wait have nothing to show. The desktop's event server and its state file stay as they are;
// the gallery's own goes when the gallery does. With a cloud backend configured the calls go
// to the cloud instead, and the popups show its events.
#include <memory>

#include "Engine/Routines/Routine.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Database/ServerFunctions.h"

namespace Tavorin::Tessaro::Scenes {

class GalleryEvents {
public:
    // Orbs the player has sent when the gallery opens the ranking.
    static constexpr int PLAYER_ORBS = 100;
    // How long the gallery waits for its server before it shows the popups without events.
    static constexpr float ANSWER_SECONDS = 5.0f;

    GalleryEvents() = default;
    GalleryEvents(const GalleryEvents&) = delete;
    GalleryEvents& operator=(const GalleryEvents&) = delete;
    // Puts the server functions that were there back.
    ~GalleryEvents();

    // Installs the gallery's server, asks for both events and sends the player's orbs, over
    // a few frames; ends when the player stands in a group, or after ANSWER_SECONDS.
    Engine::Routine StartCo();
    // StartCo has ended: the events are there, or will not come.
    bool settled() const { return settled_; }
    // Whether the popup shows the level event or the competition, and waits for them.
    static bool ShowsEvents(const Main::View::PopupView& popup);

private:
    Engine::Routine AskCo();

    std::shared_ptr<Shared::Model::Database::ServerFunctions> previous_;
    bool installed_ = false;
    bool settled_ = false;
};

}  // namespace Tavorin::Tessaro::Scenes
