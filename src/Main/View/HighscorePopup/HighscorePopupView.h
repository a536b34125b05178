#pragma once
// The competition's ranking: every member of the player's group with rank, avatar, orbs and
// rank gift, in a scrolled list. When the player moved up since the ranking was last built,
// the player's row starts in its old place and climbs past the rows it overtook; without a
// climb the list opens on the player's row, wherever it stands. Closing it
// once the results are out claims the reward. Offline it says so and shows no list.
//
// Only the rows near the list's viewport are awake (a group of fifty wakes the few in sight).
// The climb therefore moves the rows' slots themselves, not only what they draw: the list's
// culling then sees the climbing row where it is drawn and wakes the rows it passes on the way.
//
// The rows are kept from one opening to the next. Before the first opening of a map visit they
// are copied a few a frame while the map rests, so that opening fills rows that are there
// instead of copying the whole group in its one frame; whatever is still missing when it opens
// is copied then.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/HighscorePopup/HighscoreEntryView.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Shared::View::UI {
class ScrollRowCulling;
}

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

class HighscorePopupView final : public PopupView {
public:
    // ACTIVE (with TIMER/TEXT) while the competition runs, INACTIVE after; OFFLINE; the
    // PHOTO_BUTTON and INFO buttons; LIST_CONTAINER, the scroll view, with its rows' CONTENT;
    // the row templates PLAYER_TEMPLATE and DEFAULT_TEMPLATE, hidden beside the list.
    struct Parts : PopupView::Parts {
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* INACTIVE = "Inactive";
        static constexpr const char* OFFLINE = "Offline";
        static constexpr const char* PHOTO_BUTTON = "PhotoButton";
        static constexpr const char* INFO = "Info";
        static constexpr const char* LIST_CONTAINER = "ListContainer";
        static constexpr const char* CONTENT = "Content";
        static constexpr const char* PLAYER_TEMPLATE = "Player";
        static constexpr const char* DEFAULT_TEMPLATE = "Default";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr float CLIMB_SECONDS = 1.8f;
    static constexpr float CLIMB_SCALE = 1.2f;
    // Rows copied in each frame in which the map rests.
    static constexpr int ROWS_PREPARED_PER_FRAME = 2;

    // The player's rank when the ranking was last built; 0 when none is known. Kept for the
    // run: the map entry seeds it, the map's button clears it, the orbs' animation compares.
    int previousRank = 0;

    HighscorePopupView();
    // The registered ranking, or null without a popup manager.
    static HighscorePopupView* Find();
    // Whether there is a group to rank: a current competition and the player's membership in it.
    static bool HasGroupToShow();

    void Open() override;
    Engine::Routine AnimateOpenCo() override;
    void ClosePressed() override;

    // Copies the rows the next opening will need, a few in each frame in which the map rests,
    // until they are all there; a second call while that runs changes nothing.
    void PrepareRowsWhileMapRests();
    // Copies up to `copies` of the rows the next opening will need, each filled (avatar made)
    // as that opening will fill it. False when none is missing any more, the ranking is open
    // or closing, or it would show no list.
    bool PrepareRows(int copies);
    bool preparingRows() const { return preparing_.IsRunning(); }

    int rank() const { return rank_; }
    HighscoreEntryView* myHighscoreEntryView() const { return myEntry_.Get(); }
    std::vector<HighscoreEntryView*> passedHighscoreEntryViews() const;
    std::vector<HighscoreEntryView*> entryViews() const;
    bool climbing() const { return climbing_; }

    // The list's vertical position, kept between its top and its end.
    float TrimScrollPosition(float y) const;
    void SetScroll(float y);
    float GetScroll() const;

    Engine::TextLabel* timerText() const { return timerText_.Get(); }
    Engine::Button* infoButton() const { return infoButton_.Get(); }
    Engine::Button* photoButton() const { return photoButton_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The list, its content and the row templates (hidden): found once, at the wake step or
    // before it when rows are copied ahead of the first opening.
    void FindListParts();
    void PeriodicUpdate();
    // Forgets the last opening's rows and keeps them, hidden, to be filled again.
    void ClearRows();
    // A row for that user at that height: a kept row of the template's kind, else a new copy.
    HighscoreEntryView* AddRow(const Engine::GameObject& rowTemplate, bool mine, const std::string& userId, float y);
    void DestroyKeptRows();
    void BuildRows();
    // Puts the rows the player passed back into their old slots and the player into the slot
    // it held, and scrolls there.
    void PrepareClimb();
    // Where the list stands with the player's row two rows below its top edge (or as near as
    // the list's ends allow): where a climb ends, and where a ranking without one opens.
    float PlayerRowScroll(float playerRowY) const;
    Engine::Routine ClimbCo();
    // Wakes the rows in sight and puts the others to sleep; without culling every row wakes.
    void RefreshRowsAwake();
    void ClaimCheck();
    void InfoPressed();
    void PhotoPressed();
    // The ranking over the live scene instead of the frozen backdrop, taken at the end of the
    // frame and handed to the share popup.
    Engine::Routine PhotoButtonPressedCo();

    int rank_ = 0;
    bool climbing_ = false;
    bool listPartsFound_ = false;
    Engine::Ref<HighscoreEntryView> myEntry_;
    std::vector<Engine::Ref<HighscoreEntryView>> passed_;
    std::vector<Engine::Ref<HighscoreEntryView>> rows_;
    // The last opening's rows, the player's apart, then the rows copied for the next opening
    // while the map rested: copying fifty rows and destroying them again at the next opening
    // was most of the opening's own cost. Between openings it holds only the rows copied ahead.
    std::vector<Engine::Ref<HighscoreEntryView>> keptRows_;
    std::size_t nextKeptRow_ = 0;
    Engine::Ref<HighscoreEntryView> keptPlayerRow_;
    Engine::RoutineHandle preparing_;
    // Counts the openings, so a climb left running by an earlier one stops touching the rows.
    unsigned openings_ = 0;
    float playerStartOffset_ = 0;
    // Where the climb ends: the player's slot and the slots of the rows it passes.
    float mySlotY_ = 0;
    std::vector<float> passedSlotYs_;
    Engine::Ref<Engine::GameObject> activeChild_;
    Engine::Ref<Engine::GameObject> inactiveChild_;
    Engine::Ref<Engine::GameObject> offlineChild_;
    Engine::Ref<Engine::GameObject> listContainer_;
    Engine::Ref<Engine::ScrollRect> scroll_;
    Engine::Ref<::Tavorin::Tessaro::Shared::View::UI::ScrollRowCulling> culling_;
    Engine::Ref<Engine::GameObject> content_;
    Engine::Ref<Engine::GameObject> playerTemplate_;
    Engine::Ref<Engine::GameObject> defaultTemplate_;
    Engine::Ref<Engine::TextLabel> timerText_;
    Engine::Ref<Engine::Button> infoButton_;
    Engine::Ref<Engine::Button> photoButton_;
    Engine::Subscription infoClick_;
    Engine::Subscription photoClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
