// The competition's ranking played by touches through the game's scenes over a scripted
// competition server: the climb from the map's button, the ranking the map entry opens once
// the results are out and the claim behind it (yes, no, an error, no answer, one claim at a
// time, the rank gifts), the ranking that gives way to the results wait, offline, and the orbs
// of a level won by touches that reach the ranking.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Clock.h"
#include "Game/View/GameLevelScreenServices.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/View/ClaimFailedPopup/ClaimFailedPopupView.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/HighscorePopup/OrbEventClaim.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"
#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Main/View/Shared/AvatarView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/View/OrbEventButtonView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"
#include "TestSupport/RealClockWait.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using namespace std::chrono_literals;
using Main::View::PopupView;
using Main::View::ClaimFailedPopup::ClaimFailedPopupView;
using Main::View::HighscorePopup::HighscoreEntryView;
using Main::View::HighscorePopup::HighscorePopupView;
using Main::View::LoadingPopup::LoadingPopupView;
using Main::View::OpenGiftPopup::OpenGiftPopupView;
using Main::View::OrbEventCalculatingPopup::OrbEventCalculatingPopupView;
using Main::View::ShareScreenshotPopup::ShareScreenshotPopupView;
using Shared::Model::Database::ServerAnswer;
using Shared::Model::Database::ServerFunctions;
using Shared::Model::Events::EventGroupScore;
using Shared::Model::Events::EventLocal;
using Shared::Model::Events::EventMember;
using Shared::Model::Events::OrbEvent;
using Testing::GameFlowHarness;

// Plays the orb competition's ranking against a server the test scripts. CompetitionFlow sets the
// clock, the event, the scores and the map level first and builds the game last, because the map
// entry already acts on them. CompetitionServer answers the event query at once and keeps every
// other call, so a test decides when a claim or a score gets its answer. The tests open the
// ranking by the orb button, the popup openers or the queue, wait on the rankingOpened counter and
// then look at the rows, the ranks and the calls received.
constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
constexpr const char* EVENT_ID = "cup";
constexpr const char* GROUP_ID = "cup-group";
constexpr const char* ORB_BUTTON = "MapView/CanvasUI/OrbEventButton";
// Used for the current and the previous level number alike, and the level the orb test expects to
// play.
constexpr int EVENT_LEVEL = 40;

// Answers the event queries with one competition; every other call waits for the test.
class CompetitionServer final : public ServerFunctions {
public:
    // Holds its own copy of the answer object, so a test can respond long after Call has returned.
    struct Received {
        std::string method;
        nlohmann::json parameters;
        ServerAnswer answer;
    };
    // Sent back for the event type "Orb"; CompetitionFlow fills it before the game starts.
    nlohmann::json orbEvent;
    std::vector<Received> calls;

    // The event query is answered inside the call itself, so the game has its competition without
    // the test doing anything. An event type other than "Orb" gets a JSON null, which stands for
    // no event. What is left is stored unanswered, and a call nobody answers runs into the game's
    // own time-out.
    void Call(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) override {
        if (method == "getCurrentEvent") {
            answer.Respond(parameters.at("eventType") == "Orb" ? orbEvent : nlohmann::json());
            return;
        }
        calls.push_back({method, parameters, answer});
    }
    // The pointers lead into `calls` and are good only until the next call is stored, since the
    // vector may move its elements when it grows. Ask again after running frames instead of
    // keeping them.
    std::vector<Received*> Claims() {
        std::vector<Received*> claims;
        for (auto& call : calls)
            if (call.method == "claimEvent") claims.push_back(&call);
        return claims;
    }
};

// The player's group: the player with `playerScore` and the rivals' scores, best first.
struct Group {
    std::optional<int> playerScore;  // none: the player has no row
    // The score at index i belongs to the user "rival" plus i + 1, so the first one is "rival1",
    // shown as "Rival 1".
    std::vector<int> rivalScores;
};

class CompetitionFlow {
public:
    // A competition that ends `endsIn` from the test's fixed now, its results ten minutes later.
    CompetitionFlow(std::chrono::minutes endsIn, const Group& group) {
        // Installed before any time is taken: the fake clock stands still until a test advances
        // it, so the event's times and the game's countdown start from the same moment.
        Engine::Services::SetClock(clock);
        const std::int64_t now = Engine::ToUnixMilliseconds(clock->UtcNow());
        // A negative `endsIn` gives a competition that is over. With -20 minutes it ended twenty
        // minutes ago and its results have been out for ten; with 1 minute it is still running,
        // and its results are eleven minutes away.
        const std::int64_t ends = now + std::chrono::duration_cast<std::chrono::milliseconds>(endsIn).count();
        server->orbEvent = {{"type", "Orb"},          {"id", EVENT_ID},    {"active", true},
                            {"startsAt", now - 86400000}, {"endsAt", ends}, {"joinEndsAt", ends},
                            {"resultsAt", ends + 600000}, {"blocksUntil", ends + 86400000}, {"maxGroupSize", 10}};
        // Has to be in place before the harness below loads the boot scene, or the game would
        // start without the scripted event.
        ServerFunctions::Install(server);
        // Makes the player a member of the event's group already, so no test has to join first.
        auto& member = EventMember::FindOrInitialize<OrbEvent>();
        member.eventId = EVENT_ID;
        member.groupId = GROUP_ID;
        // Counts the intro as seen, so it does not stand before the ranking on the map entry.
        EventLocal::FindOrInitializeByEventId(EVENT_ID).introShown = true;
        SetScores(group);
        // Current and previous number agree, as they do once an unlock has been played, so no
        // level is newly reached on this map entry.
        auto& map = Map::Model::MapModel::instance();
        map.SetCurrentLevelNumberUncapped(EVENT_LEVEL);
        map.SetPreviousLevelNumberUncapped(EVENT_LEVEL);
        app->systemLanguage = "English";
        app->version = "1.0.0";
        app->debugBuild = false;
        // Built last, since its constructor loads the boot scene. It shares the app info with this
        // object, which lets a test change it while the game runs, as the offline test does.
        game = std::make_unique<GameFlowHarness>(app);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(Testing::TapStartPlay(game->app));
        // Subscribed here and not in the tests, so that a ranking the map entry opens by itself is
        // counted too. The event comes for every popup, hence the cast, and the callback keeps
        // `this`, so the object has to stay where it was built.
        rankingOpenedSubscription = game->popups()->OnOpenPopupFinished().Subscribe([this](PopupView& popup) {
            if (dynamic_cast<HighscorePopupView*>(&popup)) ++rankingOpened;
        });
    }
    // The game goes first, so its scenes are taken down while the scripted server is still
    // installed; only then is the server removed for the next test.
    ~CompetitionFlow() {
        game.reset();
        ServerFunctions::Install(nullptr);
    }

    // Deletes the player's row and writes it again only when there is a score, so an empty
    // playerScore leaves the player without a row. Rivals are only added or overwritten: when a
    // group shrinks, the test has to delete the rivals that leave.
    static void SetScores(const Group& group) {
        const std::string me = EventGroupScore::PlayerUserId();
        EventGroupScore::DeleteByGroupIdAndUserId(GROUP_ID, me);
        if (group.playerScore) EventGroupScore::FindOrInitializeByGroupIdAndUserId(GROUP_ID, me).score = *group.playerScore;
        for (std::size_t i = 0; i < group.rivalScores.size(); ++i) {
            const std::string id = "rival" + std::to_string(i + 1);
            EventGroupScore::FindOrInitializeByGroupIdAndUserId(GROUP_ID, id).score = group.rivalScores[i];
            Shared::Model::Database::PublicProfile::FindOrInitialize(id).SetName("Rival " + std::to_string(i + 1));
        }
    }

    // The view can be fetched before its popup has ever opened, and the tests keep the reference
    // across several openings.
    template <typename T>
    T& Popup() const {
        return game->popups()->GetPopupView<T>();
    }
    bool IsOpen(const PopupView& popup) const { return game->popups()->IsPopupOpen(popup); }
    bool RunUntilTakesTaps(const PopupView& popup, int frames = 600) {
        return game->app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, frames);
    }
    // Closed means neither open nor still on its way out, so a following tap or opening does not
    // meet the closing animation.
    bool RunUntilClosed(const PopupView& popup, int frames = 300) {
        return game->app.RunUntil([&] { return !IsOpen(popup) && !game->popups()->IsPopupClosing(popup); }, frames);
    }
    // A missing button fails the test, but the assertion leaves only this function: the calling
    // test goes on with its next line.
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        game->app.TapWorld(button->GetGameObject().GetTransform().Position());
    }
    // Taps the holder inside the button's view and first makes sure that it shows, so a hidden
    // button fails here and not later as a ranking that never opened.
    void TapOrbButton() {
        auto* object = Engine::SceneManager::FindObject(ORB_BUTTON, true);
        ASSERT_NE(object, nullptr);
        auto* view = object->GetComponent<Map::View::OrbEventButtonView>();
        ASSERT_TRUE(view && view->holderShown());
        game->app.TapWorld(view->holderChild()->GetTransform().Position());
    }
    // The ranking opened after `openedBefore` openings, once its opening and climb (if any) are over.
    HighscorePopupView& RankingSettled(int openedBefore = 0) {
        // Pass the number of openings so far to wait for the next one: with 1, only the second
        // opening ends the wait. When the frames run out the check fails, but the view is still
        // returned and the test goes on.
        EXPECT_TRUE(game->app.RunUntil([&] { return rankingOpened > openedBefore; }, 900));
        return Popup<HighscorePopupView>();
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<CompetitionServer> server = std::make_shared<CompetitionServer>();
    std::shared_ptr<Engine::AppInfo> app = std::make_shared<Engine::AppInfo>();
    // A pointer, so that the constructor can set up the clock, the server and the scores before
    // the game is made.
    std::unique_ptr<GameFlowHarness> game;
    int rankingOpened = 0;
    Engine::Subscription rankingOpenedSubscription;
};

// Two rivals are ahead of the player's 50, and Rival 3 has the same 50 but is listed behind the
// player. That gives rank 3 with seven rows below: 50, 40, 30, 20, 10, 5 and 0.
const Group TEN_PLAYERS{50, {90, 70, 50, 40, 30, 20, 10, 5, 0}};

// The row's slot: its top edge in the list, 0 for the first and one row lower for each next.
float RowY(const HighscoreEntryView& row) {
    // Falls from row to row: the third row stands at minus two row heights.
    return row.GetGameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.y;
}
// Strict comparisons: two rectangles that merely share an edge do not overlap.
bool Overlap(const Engine::RectF& a, const Engine::RectF& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
Engine::RectF WorldBounds(const Engine::GameObject& object) {
    return object.GetComponent<Engine::RectTransform>()->WorldBounds();
}

// --- the climb -----------------------------------------------------------------------------

TEST(HighscoreClimbTest, fromTheMapButtonThePlayerClimbsFromTheLastPlacePastEveryRowBelowIt) {
    CompetitionFlow flow(2h, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    // Opened from the button, the climb starts at the last place whatever rank was noted before;
    // the queue, used further down, keeps the last rank instead.
    flow.TapOrbButton();
    auto& ranking = flow.Popup<HighscorePopupView>();
    // Its rows are built once the backdrop behind it is taken.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.entryViews().empty(); }, 60));
    ASSERT_EQ(ranking.entryViews().size(), 10u);
    EXPECT_EQ(ranking.rank(), 3) << "first among the two with 50 orbs";
    // Already the new rank although the climb is still to come, so it cannot be used to tell where
    // the running climb began.
    EXPECT_EQ(ranking.previousRank, 3);
    ASSERT_NE(ranking.myHighscoreEntryView(), nullptr);
    EXPECT_EQ(ranking.myHighscoreEntryView()->GetGameObject().Name(), EventGroupScore::PlayerUserId());
    EXPECT_EQ(ranking.passedHighscoreEntryViews().size(), 7u) << "every row below, the equal score among them";
    // Exactly two hours, however many frames have run, because the fake clock has not moved.
    EXPECT_EQ(ranking.timerText()->text, "2:00:00");

    struct RowLook {
        std::size_t index;
        const char* rankNumber;
        const char* badge;  // null: none
        const char* gift;   // null: none
    };
    // The first three ranks have a badge and a gift of their own, while ranks 4 to 10 share one
    // gift marker and have no badge. The fifth and the last row stand for that second group.
    for (const RowLook& row : {RowLook{0, "1", "1", "1"}, RowLook{1, "2", "2", "2"}, RowLook{2, "3", "3", "3"},
                               RowLook{4, "5", nullptr, "4-10"}, RowLook{9, "10", nullptr, "4-10"}}) {
        const HighscoreEntryView& entry = *ranking.entryViews()[row.index];
        EXPECT_EQ(entry.rankNumberText()->text, row.rankNumber) << row.index;
        // Every badge is asked for in every row, so a row that shows its own badge and a second
        // one fails as well.
        for (const char* badge : {"1", "2", "3"})
            EXPECT_EQ(entry.BadgeShown(badge), row.badge && std::string(row.badge) == badge) << row.index << " " << badge;
        for (const char* gift : {"1", "2", "3", "4-10"})
            EXPECT_EQ(entry.GiftMarkerShown(gift), row.gift && std::string(row.gift) == gift) << row.index << " " << gift;
    }
    EXPECT_EQ(ranking.entryViews()[0]->nameText()->text, "Rival 1");
    EXPECT_EQ(ranking.entryViews()[0]->goalNumberText()->text, "90");

    // Half-way up, after the open animation: the player's row is between its old place and its new one.
    ASSERT_TRUE(ranking.climbing());
    // The climb begins only after the opening animation, so the opening's time is added to reach
    // the middle of the climb.
    flow.game->app.AdvanceGameSeconds(HighscorePopupView::OPEN_DURATION + HighscorePopupView::CLIMB_SECONDS / 2);
    ASSERT_TRUE(ranking.climbing());
    const float rowHeight = ranking.myHighscoreEntryView()->height();
    EXPECT_LT(RowY(*ranking.myHighscoreEntryView()), -2 * rowHeight) << "still below its new place, the third";
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/ranking-climbing", kPopupTolerance));

    // Both are needed: the climb has ended, and the popup manager has reported the opening as
    // finished, exactly once.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.climbing() && flow.rankingOpened == 1; }, 240));
    for (std::size_t i = 0; i < ranking.entryViews().size(); ++i) {
        HighscoreEntryView& row = *ranking.entryViews()[i];
        // Compared exactly and not nearly: the climb has to set the rows onto their slots, not
        // stop close to them.
        EXPECT_EQ(RowY(row), -static_cast<float>(i) * rowHeight) << "every row in its slot: " << i;
        // The holder inside a row has an offset of its own, so a row in its slot could still be
        // drawn out of place unless this is back at 0.
        EXPECT_EQ(row.holderChild()->GetComponent<Engine::RectTransform>()->anchoredPosition.y, 0) << i;
    }
    EXPECT_EQ(ranking.myHighscoreEntryView()->holderChild()->GetTransform().LocalScale().x, 1.0f);
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/ranking", kPopupTolerance));
    flow.Tap(ranking.closeButtonButton());
    EXPECT_TRUE(flow.RunUntilClosed(ranking));
    EXPECT_TRUE(flow.server->Claims().empty()) << "no claim while the competition runs";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// Forty-nine rivals, nineteen ahead of the player and thirty behind.
Group FiftyPlayers() {
    Group group{500, {}};
    // Rivals 1 to 19 get 1000 down to 982 and rivals 20 to 49 get 381 down to 352. The player's
    // 500 lies between them, at rank 20 with thirty rows below, and no two scores are equal.
    for (int i = 0; i < 49; ++i) group.rivalScores.push_back(i < 19 ? 1000 - i : 400 - i);
    return group;
}

TEST(HighscoreClimbTest, inAGroupOfFiftyOnlyTheRowsInSightWakeAndTheClimbingRowStaysInSightAllTheWayUp) {
    CompetitionFlow flow(2h, FiftyPlayers());
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    flow.TapOrbButton();
    auto& ranking = flow.Popup<HighscorePopupView>();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.entryViews().empty(); }, 60));
    ASSERT_EQ(ranking.entryViews().size(), 50u);
    EXPECT_EQ(ranking.rank(), 20);
    EXPECT_EQ(ranking.passedHighscoreEntryViews().size(), 30u);
    const auto* list = ranking.GetGameObject().FindChild(HighscorePopupView::Parts::LIST_CONTAINER);
    ASSERT_NE(list, nullptr);
    HighscoreEntryView& me = *ranking.myHighscoreEntryView();
    const float rowHeight = me.height();
    const auto rows = ranking.entryViews();
    // The list shows about eight rows; with a row's margin on each side a dozen at most wake.
    auto awake = [&] {
        std::size_t count = 0;
        for (const HighscoreEntryView* row : rows) count += row->GetGameObject().ActiveSelf() ? 1 : 0;
        return count;
    };
    // Takes the holder's bounds, since the holder is what is drawn and what grows during the
    // climb, and compares them with the list's visible area. A sleeping row does not count,
    // wherever it stands.
    auto meInSight = [&] {
        return me.GetGameObject().ActiveInHierarchy() && Overlap(WorldBounds(*me.holderChild()), WorldBounds(*list));
    };

    // Catches the frames in which the climb is set up but the opening still runs, so the player's
    // row is still in the last slot, 49 row heights down.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return ranking.climbing() && ranking.opening(); }, 60));
    flow.game->app.RunFrames(1);
    EXPECT_TRUE(meInSight()) << "the climb starts in the last place, where the list is scrolled to";
    EXPECT_FLOAT_EQ(RowY(me), -49 * rowHeight);
    EXPECT_LE(awake(), 13u);
    EXPECT_FALSE(rows.front()->GetGameObject().ActiveSelf()) << "the leader is far out of sight";

    flow.game->app.AdvanceGameSeconds(HighscorePopupView::OPEN_DURATION + HighscorePopupView::CLIMB_SECONDS / 2);
    ASSERT_TRUE(ranking.climbing());
    EXPECT_TRUE(meInSight()) << "half-way up";
    // Between the old slot, the fiftieth at -49 row heights, and the new one, the twentieth at
    // -19.
    EXPECT_LT(RowY(me), -19 * rowHeight);
    EXPECT_GT(RowY(me), -49 * rowHeight);
    EXPECT_LE(awake(), 13u);

    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.climbing(); }, 240));
    flow.game->app.RunFrames(1);
    EXPECT_TRUE(meInSight()) << "arrived";
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(RowY(*rows[i]), -static_cast<float>(i) * rowHeight) << i;
    // The player arrived at index 19, so the rows around it have to be awake, while the first and
    // the last row are far enough away to sleep.
    for (const std::size_t i : {18u, 19u, 20u, 21u}) EXPECT_TRUE(rows[i]->GetGameObject().ActiveSelf()) << i;
    for (const std::size_t i : {0u, 49u}) EXPECT_FALSE(rows[i]->GetGameObject().ActiveSelf()) << i;
    EXPECT_LE(awake(), 13u);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// The list's children that stand as rows: what is drawn and woken, whatever the popup tracks.
std::size_t RowsInList(const HighscorePopupView& ranking) {
    const auto* list = ranking.GetGameObject().FindChild(HighscorePopupView::Parts::LIST_CONTAINER);
    const auto* content = list ? list->FindChild(HighscorePopupView::Parts::CONTENT) : nullptr;
    EXPECT_NE(content, nullptr);
    std::size_t rows = 0;
    // An object that is to be destroyed can still be among the children for a while, so it is left
    // out of the count.
    if (content)
        for (const Engine::GameObject* child : content->Children()) rows += child->IsDestroyRequested() ? 0 : 1;
    return rows;
}

// The next opening fills the rows of the last one again: the player's row after a climb closed
// on its way, grown, comes back at its own size, and rows a group that shrank no longer needs go.
TEST(HighscoreClimbTest, anOpeningAfterAClimbClosedOnItsWayRefillsTheKeptRowsAndDropsTheRowsLeftOver) {
    CompetitionFlow flow(2h, FiftyPlayers());
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    flow.TapOrbButton();
    auto& ranking = flow.Popup<HighscorePopupView>();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return ranking.climbing() && ranking.opening(); }, 60));
    // Read while the opening still runs, before the climb has made the row grow, so it can serve
    // as the size to come back to.
    const Engine::Vector3 restScale = ranking.myHighscoreEntryView()->holderChild()->GetTransform().LocalScale();
    // A sixth of the way up, grown well past its size.
    flow.game->app.AdvanceGameSeconds(HighscorePopupView::OPEN_DURATION + HighscorePopupView::CLIMB_SECONDS / 6);
    ASSERT_TRUE(ranking.climbing());
    // Makes sure the row really is enlarged when the popup closes; otherwise the size check at the
    // end would prove nothing.
    ASSERT_GT(ranking.myHighscoreEntryView()->holderChild()->GetTransform().LocalScale().x, restScale.x * 1.1f);
    flow.game->popups()->CloseAllPopups();
    ASSERT_TRUE(flow.RunUntilClosed(ranking));

    // Forty of the rivals leave the group; the rest keep their scores.
    for (int i = 10; i <= 49; ++i)
        EventGroupScore::DeleteByGroupIdAndUserId(GROUP_ID, "rival" + std::to_string(i));
    // Rivals 1 to 9 go from 1000 to 992 down to 90 to 0 and the player from 500 to 50. The forty
    // others had to be deleted above, because SetScores never removes a rival.
    CompetitionFlow::SetScores(TEN_PLAYERS);
    const int openedBefore = flow.rankingOpened;
    flow.TapOrbButton();
    // The button makes the player climb again, so the row grows a second time and its size may be
    // read only once that climb is over.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.rankingOpened > openedBefore && !ranking.climbing(); }, 900));
    ASSERT_EQ(ranking.entryViews().size(), 10u);
    EXPECT_EQ(RowsInList(ranking), 10u) << "no row of the fifty left in the list";
    EXPECT_EQ(ranking.rank(), 3);
    EXPECT_EQ(ranking.passedHighscoreEntryViews().size(), 7u);
    const Engine::Vector3 scale = ranking.myHighscoreEntryView()->holderChild()->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, restScale.x) << "back to its own size after the second climb";
    EXPECT_FLOAT_EQ(scale.y, restScale.y);
    const float rowHeight = ranking.myHighscoreEntryView()->height();
    // The player's row has no name here, so only its score is compared. It comes before Rival 3,
    // who has the same 50.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"Rival 1", "90"}, {"Rival 2", "70"}, {nullptr, "50"}, {"Rival 3", "50"}, {"Rival 4", "40"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HighscoreEntryView& row = *ranking.entryViews()[i];
        if (expected[i].first) {
            EXPECT_EQ(row.nameText()->text, expected[i].first) << i;
        }
        EXPECT_EQ(row.goalNumberText()->text, expected[i].second) << i;
        EXPECT_EQ(RowY(row), -static_cast<float>(i) * rowHeight) << i;
    }
    EXPECT_EQ(ranking.entryViews()[2], ranking.myHighscoreEntryView());
    EXPECT_EQ(ranking.myHighscoreEntryView()->GetGameObject().Name(), EventGroupScore::PlayerUserId());
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// --- the rows copied while the map rests ---------------------------------------------------

// The list's rows (the copies, not the popup's own bookkeeping) by object, each with the copy
// of the avatar it shows.
std::map<const Engine::GameObject*, const Engine::GameObject*> RowsWithTheirAvatars(const HighscorePopupView& ranking) {
    // Keyed by the objects' addresses, so two results taken at different times show whether a row
    // is still the same object or a new copy. A row whose avatar holder does not have exactly one
    // child gets null.
    std::map<const Engine::GameObject*, const Engine::GameObject*> rows;
    const auto* list = ranking.GetGameObject().FindChild(HighscorePopupView::Parts::LIST_CONTAINER);
    const auto* content = list ? list->FindChild(HighscorePopupView::Parts::CONTENT) : nullptr;
    if (!content) return rows;
    for (const Engine::GameObject* child : content->Children()) {
        const auto* row = child->GetComponent<HighscoreEntryView>();
        if (!row || child->IsDestroyRequested()) continue;
        const auto* avatar = row->avatarChild();
        rows[child] = avatar && avatar->ChildCount() == 1 ? &avatar->Child(0) : nullptr;
    }
    return rows;
}

TEST(HighscoreRowsAheadTest, theMapsRestingFramesCopyTheRowsAndTheFirstOpeningShowsThemWithoutCopyingAny) {
    CompetitionFlow flow(2h, FiftyPlayers());
    // Set before the map rests, so the row prepared for this rival already has avatar 9 when the
    // ranking opens.
    Shared::Model::Database::PublicProfile::FindOrInitialize("rival2").SetAvatarId(9);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    auto& ranking = flow.Popup<HighscorePopupView>();
    // Nothing is opened here: the frames of the resting map alone have to finish the copying.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.preparingRows(); }, 120));
    const auto made = RowsWithTheirAvatars(ranking);
    ASSERT_EQ(made.size(), 50u) << "a row for each member, the player's among them";
    for (const auto& [row, avatar] : made) {
        EXPECT_FALSE(row->ActiveSelf()) << "asleep until the list shows it";
        EXPECT_NE(avatar, nullptr) << "its avatar made with it";
    }
    // Asks for more rows directly; false means there was nothing to do, and the count below shows
    // that no row was added.
    EXPECT_FALSE(ranking.PrepareRows(50)) << "nothing left to copy";
    EXPECT_EQ(RowsWithTheirAvatars(ranking).size(), 50u);

    flow.TapOrbButton();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.entryViews().empty(); }, 60));
    const auto rows = ranking.entryViews();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(RowsWithTheirAvatars(ranking).size(), 50u) << "no row copied at the opening";
    for (const HighscoreEntryView* row : rows) {
        // The row's address has to be among those noted before the opening. A row copied now would
        // have a new one.
        const auto found = made.find(&row->GetGameObject());
        ASSERT_NE(found, made.end()) << row->GetGameObject().Name() << " was copied at the opening";
        // The player's own avatar is shown afresh at every opening, as its choice may change.
        if (row != ranking.myHighscoreEntryView()) {
            EXPECT_EQ(&row->avatarChild()->Child(0), found->second) << row->GetGameObject().Name();
        }
    }
    EXPECT_EQ(rows[1]->nameText()->text, "Rival 2");
    // The second rival of FiftyPlayers has 1000 - 1 orbs.
    EXPECT_EQ(rows[1]->goalNumberText()->text, "999");
    EXPECT_EQ(rows[1]->avatarChild()->Child(0).Name(), "9");
    EXPECT_EQ(rows[19], ranking.myHighscoreEntryView());
    EXPECT_EQ(rows[19]->rankNumberText()->text, "20");
    EXPECT_EQ(ranking.passedHighscoreEntryViews().size(), 30u);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST(HighscoreRowsAheadTest, noRowIsCopiedWhileAPopupIsOpenAndTheCopyingGoesOnOnceTheMapRestsAgain) {
    CompetitionFlow flow(2h, FiftyPlayers());
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    auto& ranking = flow.Popup<HighscorePopupView>();
    auto& intro = flow.game->popups()->OpenPopup<Main::View::OrbEventIntroPopup::OrbEventIntroPopupView>();
    const std::size_t before = RowsWithTheirAvatars(ranking).size();
    // The popup has to open while rows are still missing; with all fifty made, the unchanged count
    // below would say nothing.
    ASSERT_LT(before, 50u);
    flow.game->app.RunFrames(60);
    EXPECT_EQ(RowsWithTheirAvatars(ranking).size(), before) << "the popup's frames are its own";
    // Still true although no row was added: the work is held back, not given up.
    EXPECT_TRUE(ranking.preparingRows());
    flow.game->popups()->CloseAllPopups();
    ASSERT_TRUE(flow.RunUntilClosed(intro));
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.preparingRows(); }, 120));
    EXPECT_EQ(RowsWithTheirAvatars(ranking).size(), 50u);
}

struct GroupChangeCase {
    const char* name;
    // Without the player, so the ranking has to show one row more than this.
    int rivalsAtTheOpening;
};
void PrintTo(const GroupChangeCase& c, std::ostream* os) { *os << c.name; }

class HighscoreRowsAheadGroupTest : public ::testing::TestWithParam<GroupChangeCase> {};

// Rows copied for the group as the map entry found it, then members leave or join before the
// ranking opens: the opening shows one row per member now, none left over in the list.
TEST_P(HighscoreRowsAheadGroupTest, aGroupThatChangedAfterItsRowsWereCopiedOpensWithOneRowPerMember) {
    const GroupChangeCase& c = GetParam();
    CompetitionFlow flow(2h, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    auto& ranking = flow.Popup<HighscorePopupView>();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !ranking.preparingRows(); }, 120));
    ASSERT_EQ(RowsWithTheirAvatars(ranking).size(), 10u);

    // The scores run down from 90 in steps of one; even with thirty rivals the lowest is 61, so
    // the player's 50 is last in both cases.
    Group changed{50, {}};
    for (int i = 0; i < c.rivalsAtTheOpening; ++i) changed.rivalScores.push_back(90 - i);
    // With three rivals this deletes "rival4" to "rival9". With thirty it starts at 31 and does
    // nothing, as SetScores adds the new ones.
    for (int i = c.rivalsAtTheOpening + 1; i <= 9; ++i)
        EventGroupScore::DeleteByGroupIdAndUserId(GROUP_ID, "rival" + std::to_string(i));
    CompetitionFlow::SetScores(changed);
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    flow.RankingSettled();
    const auto rows = ranking.entryViews();
    const std::size_t members = static_cast<std::size_t>(c.rivalsAtTheOpening) + 1;
    ASSERT_EQ(rows.size(), members);
    EXPECT_EQ(RowsInList(ranking), members);
    const float rowHeight = ranking.myHighscoreEntryView()->height();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(RowY(*rows[i]), -static_cast<float>(i) * rowHeight) << i;
        EXPECT_EQ(rows[i]->rankNumberText()->text, std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(rows.back(), ranking.myHighscoreEntryView()) << "50 orbs, behind every rival";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// Ten rows are copied beforehand. With three rivals four are needed and six have to go; with
// thirty rivals 31 are needed, so 21 have to be added at the opening.
INSTANTIATE_TEST_SUITE_P(Cases, HighscoreRowsAheadGroupTest,
                         ::testing::Values(GroupChangeCase{"shrankToThree", 3}, GroupChangeCase{"grewToThirty", 30}),
                         TestSupport::NameFrom<&GroupChangeCase::name>{});

// --- the rows' avatars and the photo -------------------------------------------------------

TEST(HighscoreRowsTest, eachRowShowsItsPlayersAvatarAndThePlayersOwnFollowsTheProfile) {
    CompetitionFlow flow(2h, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    using Shared::Model::Database::PublicProfile;
    PublicProfile::FindOrInitialize("rival1").SetAvatarId(5);
    PublicProfile::FindOrInitialize("rival2").SetAvatarId(9);
    auto& own = PublicProfile::FindOrInitialize(EventGroupScore::PlayerUserId());
    own.SetAvatarId(7);
    // Makes this profile the player's own, which the ranking's own row shows and follows.
    PublicProfile::SetMe(&own);
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    auto& ranking = flow.RankingSettled();
    // Gives the id the row's avatar reports and checks that the copy beneath it bears the same
    // name. Returns -1 when the row has no avatar view, since a fatal assertion cannot be used in
    // a function that returns a value.
    auto shown = [&](std::size_t index) {
        const auto* avatar = ranking.entryViews().at(index)->avatarChild();
        const auto* view = avatar ? avatar->GetComponent<Main::View::Shared::AvatarView>() : nullptr;
        EXPECT_NE(view, nullptr) << index;
        if (!view) return -1;
        // The copied template is the avatar's only child, named by its id.
        EXPECT_EQ(avatar->ChildCount(), 1u) << index;
        if (avatar->ChildCount() == 1) {
            EXPECT_EQ(avatar->Child(0).Name(), std::to_string(view->shownAvatarId())) << index;
        }
        return view->shownAvatarId();
    };
    EXPECT_EQ(shown(0), 5);
    EXPECT_EQ(shown(1), 9);
    EXPECT_EQ(shown(2), 7) << "the player's own, third";
    EXPECT_EQ(shown(3), PublicProfile::AVATAR_ID_DEFAULT) << "a rival without an avatar: the silhouette";
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/ranking-avatars", kPopupTolerance));

    own.SetAvatarId(4);
    // No frame runs between the save and the check, so the row has to change within these calls.
    own.Save();
    EXPECT_EQ(shown(2), 4) << "the own row follows a new choice while it shows";

    // Opened again with one rival's avatar changed: that row shows the new one, the row whose
    // rival kept theirs keeps its copy of it.
    const Engine::GameObject* keptCopy = &ranking.entryViews().at(1)->avatarChild()->Child(0);
    PublicProfile::FindOrInitialize("rival1").SetAvatarId(6);
    flow.game->popups()->CloseAllPopups();
    ASSERT_TRUE(flow.RunUntilClosed(ranking));
    const int openedBefore = flow.rankingOpened;
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    flow.RankingSettled(openedBefore);
    EXPECT_EQ(shown(0), 6);
    EXPECT_EQ(shown(1), 9);
    EXPECT_EQ(&ranking.entryViews().at(1)->avatarChild()->Child(0), keptCopy);
    EXPECT_EQ(shown(2), 4);
    EXPECT_EQ(shown(3), PublicProfile::AVATAR_ID_DEFAULT);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST(HighscoreRowsTest, thePhotoButtonHandsAPictureOfTheRankingToTheSharePopup) {
    CompetitionFlow flow(2h, TEN_PLAYERS);
    flow.game->app.Backend().SetDrawnCaptures(true);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    auto& ranking = flow.RankingSettled();
    ASSERT_TRUE(flow.RunUntilTakesTaps(ranking));
    // The button has to show before it is tapped, as a tap at the place of a hidden one would
    // reach something else or nothing.
    ASSERT_TRUE(ranking.photoButton()->GetGameObject().ActiveInHierarchy()) << "the share popup is there";
    auto& share = flow.Popup<ShareScreenshotPopupView>();
    flow.Tap(ranking.photoButton());
    ASSERT_TRUE(flow.RunUntilTakesTaps(share));
    ASSERT_NE(share.texture, nullptr);
    const Engine::ScreenInfo screen = flow.game->app.Backend().Screen();
    EXPECT_EQ(share.texture->Width(), screen.width) << "the whole screen";
    EXPECT_EQ(share.texture->Height(), screen.height);
    // The same texture object and not an equal picture, so the popup shows what it is about to
    // share.
    EXPECT_EQ(share.screenshotHolder()->pixels.get(), share.texture.get()) << "the popup shows the picture taken";
    flow.Tap(share.closeButtonButton());
    EXPECT_TRUE(flow.RunUntilClosed(share));
    EXPECT_TRUE(flow.IsOpen(ranking)) << "the ranking stays under it";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

struct ReopenCase {
    const char* name;
    int playerScore;  // after the first opening at rank 3
    int rank;
    const char* golden;  // null: no picture
};
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class HighscoreReopenTest : public ::testing::TestWithParam<ReopenCase> {};

// Without a climb to bring it into sight, the list opens on the player's row: a row below the
// list's edge would leave the player looking for it.
TEST_P(HighscoreReopenTest, aRankNoBetterThanLastTimeShowsNoClimbAndOpensOnThePlayersWholeRow) {
    const ReopenCase& c = GetParam();
    CompetitionFlow flow(2h, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    // The first opening climbs and leaves rank 3 as the noted rank, which the second opening is
    // then measured against.
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    auto& ranking = flow.RankingSettled();
    EXPECT_EQ(ranking.rank(), 3);
    EXPECT_FALSE(ranking.passedHighscoreEntryViews().empty()) << "from the map's button it climbs";
    flow.Tap(ranking.closeButtonButton());
    ASSERT_TRUE(flow.RunUntilClosed(ranking));

    Group changed = TEN_PLAYERS;
    changed.playerScore = c.playerScore;
    CompetitionFlow::SetScores(changed);
    // As the map entry's queue opens it: the last rank stays.
    flow.game->popups()->QueuePopup(ranking);
    // The first opening has already been counted, so only the second one ends this wait.
    flow.RankingSettled(1);
    EXPECT_EQ(ranking.rank(), c.rank);
    EXPECT_TRUE(ranking.passedHighscoreEntryViews().empty());
    EXPECT_FALSE(ranking.climbing());

    flow.game->app.RunFrames(2);
    const auto* list = ranking.GetGameObject().FindChild(HighscorePopupView::Parts::LIST_CONTAINER);
    ASSERT_NE(list, nullptr);
    const Engine::RectF viewport = WorldBounds(*list);
    const Engine::RectF mine = WorldBounds(*ranking.myHighscoreEntryView()->holderChild());
    // Both edges of the row have to lie within the list's visible area, so a row that is cut off
    // at the top or the bottom fails.
    EXPECT_GE(mine.y, viewport.y) << "the player's row runs below the list's edge";
    EXPECT_LE(mine.yMax(), viewport.yMax()) << "the player's row runs above the list's edge";
    if (c.golden) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));
    }
}

// Against the rivals' 90, 70, 50, 40, 30, 20, 10, 5 and 0, a score of 35 has four ahead and gives
// rank 5. A score of 0 has eight ahead and gives rank 9, since the player comes first among
// equals, and only -1 falls behind the last rival to rank 10.
INSTANTIATE_TEST_SUITE_P(Cases, HighscoreReopenTest,
                         ::testing::Values(ReopenCase{"noMove", 50, 3, nullptr}, ReopenCase{"fellBack", 35, 5, nullptr},
                                           // Level with the last rival but first among the two.
                                           ReopenCase{"fellToTheLastButOne", 0, 9, nullptr},
                                           ReopenCase{"fellToTheLast", -1, 10, "popups/ranking-last"}),
                         TestSupport::NameFrom<&ReopenCase::name>{});

// --- the claim -----------------------------------------------------------------------------

enum class ClaimReply { Yes, No, Error, Silence };

struct ClaimCase {
    const char* name;
    Group group;
    ClaimReply reply;
    const char* giftItem;  // null: no gift popup
    int giftIndex;
    // Set for an error and for silence, where the outcome is unknown, but not for a plain no,
    // which is an answer.
    bool failedNotice;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class HighscoreClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(HighscoreClaimTest, closingTheRankingOfAnEndedCompetitionClaimsOnceAndOnlyAYesGivesTheRankGift) {
    const ClaimCase& c = GetParam();
    const auto timeout = ServerFunctions::callTimeout();
    // Shortened because the silent case really waits for it: the time-out runs on the real clock,
    // which the fake one cannot push forward.
    ServerFunctions::SetCallTimeout(1500ms);
    // Puts the old time-out back even when an ASSERT leaves the test early, since the setting is
    // shared by the whole program. Made before the flow, it is destroyed after it, so the game
    // never sees the change back.
    struct RestoreTimeout {
        std::chrono::milliseconds timeout;
        ~RestoreTimeout() { ServerFunctions::SetCallTimeout(timeout); }
    } restore{timeout};
    // Ended twenty minutes ago with the results out for ten, so the map entry finds a ranking to
    // show and a claim to make.
    CompetitionFlow flow(-20min, c.group);
    // The first map entry after the results opens the ranking by itself.
    auto& ranking = flow.RankingSettled();
    ASSERT_TRUE(flow.IsOpen(ranking));
    auto& loading = flow.Popup<LoadingPopupView>();
    auto& gift = flow.Popup<OpenGiftPopupView>();
    auto& failed = flow.Popup<ClaimFailedPopupView>();
    const int diamondsBefore = Shared::Model::Currencies::Currency::diamonds().value();

    flow.Tap(ranking.closeButtonButton());
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.IsOpen(loading); }, 60));
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.server->Claims().size() == 1; }, 60));
    EXPECT_EQ(flow.server->Claims()[0]->parameters.at("dryRun"), false) << "claimed for real, once";
    EXPECT_TRUE(Main::View::HighscorePopup::OrbEventClaim::inFlight());

    // A second close while the claim waits sends nothing more.
    ASSERT_TRUE(flow.RunUntilClosed(ranking));
    // The ranking is opened and closed again while the first claim is unanswered. The five frames
    // give a second claim the time to go out, and the count has to stay at one.
    flow.game->popups()->OpenPopup<HighscorePopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(ranking));
    ranking.ClosePressed();
    flow.game->app.RunFrames(5);
    EXPECT_EQ(flow.server->Claims().size(), 1u);

    // Looked up again after those frames and answered at once, so no stored call can move it in
    // between.
    auto& claim = *flow.server->Claims()[0];
    switch (c.reply) {
        case ClaimReply::Yes: claim.answer.Respond(true); break;
        case ClaimReply::No: claim.answer.Respond(false); break;
        case ClaimReply::Error: claim.answer.Fail(std::make_exception_ptr(std::runtime_error("unreachable"))); break;
        case ClaimReply::Silence: break;
    }
    // No answer ends with the server call's time-out, on the real clock.
    ASSERT_TRUE(TestSupport::RunFramesUntil(
        flow.game->app, [&] { return !flow.IsOpen(loading) && !flow.game->popups()->IsPopupClosing(loading); },
        std::chrono::seconds(20)))
        << "the loading popup goes with the one answer or the time-out";
    // Has to be cleared by every outcome, the time-out included, or no later close could claim
    // again.
    EXPECT_FALSE(Main::View::HighscorePopup::OrbEventClaim::inFlight());
    if (c.giftItem) {
        ASSERT_TRUE(flow.RunUntilTakesTaps(gift));
        ASSERT_NE(gift.currencyShopItem, nullptr);
        EXPECT_EQ(gift.currencyShopItem->name(), c.giftItem);
        EXPECT_EQ(gift.giftIndex, c.giftIndex);
        EXPECT_TRUE(EventMember::Find<OrbEvent>()->claimed) << "no second claim before the sync says so";
    } else {
        // Waits a while before looking, so that a gift opening late would still be noticed.
        flow.game->app.RunFrames(30);
        EXPECT_FALSE(flow.IsOpen(gift));
        EXPECT_EQ(Shared::Model::Currencies::Currency::diamonds().value(), diamondsBefore);
    }
    if (c.failedNotice) {
        EXPECT_TRUE(flow.RunUntilTakesTaps(failed));
        // After an error or a time-out the event stays unclaimed on the player's side, so closing
        // the ranking later sends a new claim.
        EXPECT_FALSE(EventMember::Find<OrbEvent>()->claimed) << "a later close tries again";
    } else {
        EXPECT_FALSE(flow.IsOpen(failed));
    }
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// Rank 7 comes from six rivals above 40 and gets the gift shared by ranks 4 to 10, which has index
// 4. Ten rivals above a score of 1 give rank 11, which is past the last gift, and a player without
// a row has no rank at all: a yes then brings no gift.
INSTANTIATE_TEST_SUITE_P(
    Replies, HighscoreClaimTest,
    ::testing::Values(
        ClaimCase{"yesAtRank1", {100, {90, 80}}, ClaimReply::Yes, "OrbEvent_Rank1", 1, false},
        ClaimCase{"yesAtRank7", {40, {90, 80, 70, 60, 55, 50, 10}}, ClaimReply::Yes, "OrbEvent_Rank4", 4, false},
        ClaimCase{"yesAtRank11", {1, {90, 80, 70, 60, 55, 50, 40, 30, 20, 10}}, ClaimReply::Yes, nullptr, 0, false},
        ClaimCase{"yesWithoutARow", {std::nullopt, {90, 80}}, ClaimReply::Yes, nullptr, 0, false},
        ClaimCase{"no", {100, {90, 80}}, ClaimReply::No, nullptr, 0, false},
        ClaimCase{"error", {100, {90, 80}}, ClaimReply::Error, nullptr, 0, true},
        ClaimCase{"silence", {100, {90, 80}}, ClaimReply::Silence, nullptr, 0, true}),
    TestSupport::NameFrom<&ClaimCase::name>{});

// --- the orbs of a played level ------------------------------------------------------------

// The current map level started by touches with the magic orbs while the competition runs:
// every orb that lands counts, the won level sends them, the map counts them up on its orb
// button and, with the group's scores the server gives back putting the player first, the
// ranking opens on its own and climbs from the rank the map entry found at the start.
TEST(OrbsInPlayTest, aWonLevelSendsItsOrbsTheOrbButtonCountsThemUpAndTheRankingOpensOnTheClimb) {
    using Shared::Model::PowerUps::PowerUp;
    CompetitionFlow flow(2h, TEN_PLAYERS);
    // The level screen asks the game's own services, as the game installs them at start.
    Game::View::LevelScreenServices::Install(std::make_shared<Game::View::GameLevelScreenServices>());
    // Removes the services again at the end, also when an ASSERT leaves early, so they do not
    // reach into the next test. Declared after the flow, this runs before the game is taken down.
    struct Uninstall {
        ~Uninstall() { Game::View::LevelScreenServices::Install(nullptr); }
    } uninstall;
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    auto& ranking = flow.Popup<HighscorePopupView>();
    EXPECT_EQ(ranking.previousRank, 3) << "the map entry notes where the player stands";

    // Gives the player one power-up, so there is one to choose in the play popup.
    PowerUp::FindByType(PowerUp::Type::MagicOrbs).Increase(1);
    flow.game->app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    // At this level the play button opens a popup with the power-ups, while level 1 in the flow
    // test starts at once.
    auto& play = flow.Popup<Main::View::PlayPopup::PlayPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(play));
    ASSERT_NE(play.powerUpsView(), nullptr);
    flow.Tap(play.powerUpsView()->GetPowerUpView(PowerUp::Type::MagicOrbs).powerUpButton());
    flow.game->app.AdvanceGameSeconds(0.6f);  // past the button's guard against double taps
    flow.Tap(play.playButton());
    ASSERT_TRUE(flow.game->RunUntilPlayable(1800));
    Game::Model::Levels::Level* level = flow.game->level();
    ASSERT_EQ(level->number, EVENT_LEVEL);
    EXPECT_TRUE(level->collectingOrbs);
    EXPECT_EQ(level->collectedOrbs, Main::View::PlayPopupBase::PlayMagicOrbsPowerUpView::DEFAULT_ACTIVATORS_COUNT)
        << "an orb for each that landed";

    // The single tiles the orbs made solve themselves once their partners are gone, while the
    // board takes no taps and the hint has no pair: the player waits for them.
    for (int step = 0; step < 600 && !level->finished; ++step) {
        if (flow.game->RunUntilPlayable(60) && flow.game->TapHintPair()) flow.game->app.RunFrames(2);
        else flow.game->app.RunFrames(5);
    }
    ASSERT_TRUE(level->finished);
    // Copied now, because the level goes away with its scene when the map comes back, and the
    // number is needed there.
    const int orbs = level->collectedOrbs;
    // Searches the stored calls afresh each time and gives null while there is none; a kept
    // pointer could go stale when another call is stored.
    auto submitted = [&]() -> CompetitionServer::Received* {
        for (auto& call : flow.server->calls)
            if (call.method == "submitEventScore") return &call;
        return nullptr;
    };
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return submitted() != nullptr; }, 1800)) << "the win sends the orbs";
    EXPECT_EQ(submitted()->parameters.at("score"), orbs);
    EXPECT_EQ(submitted()->parameters.at("eventId"), EVENT_ID);
    // Written before the answer, so that the new scores are in place when the game goes on: 95
    // orbs put the player ahead of Rival 1's 90.
    CompetitionFlow::SetScores({95, TEN_PLAYERS.rivalScores});
    submitted()->answer.Respond(GROUP_ID);

    auto& won = flow.Popup<Main::View::WonPopup::WonPopupView>();
    // Taking taps is not enough here, as the continue button is only there once the popup shows
    // its buttons.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return Testing::PopupTakesTaps(&won) && won.buttonsShown(); }, 1800));
    flow.Tap(won.continueButton());
    auto* button = Map::View::OrbEventButtonView::instance();
    // The button belongs to the map scene, which is loaded anew after the level, so the instance
    // is fetched again in every frame.
    ASSERT_TRUE(flow.game->app.RunUntil([&] {
        button = Map::View::OrbEventButtonView::instance();
        return button && button->addAnimationChild() && button->addAnimationChild()->ActiveInHierarchy();
    }, 1800)) << "the orb button counts the orbs up";
    EXPECT_EQ(button->addAnimationNumberValueText()->text, "+" + std::to_string(orbs));
    EXPECT_EQ(flow.rankingOpened, 0) << "not before the count";

    flow.RankingSettled();
    EXPECT_EQ(ranking.rank(), 1);
    // The climb starts at the noted rank 3 and ends at 1, so it passes the rows with 90 and 70.
    // From the last place it would have passed nine.
    EXPECT_EQ(ranking.passedHighscoreEntryViews().size(), 2u) << "the two rows ahead of the player at the start";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// --- results due and offline ---------------------------------------------------------------

TEST(HighscoreStatesTest, aCompetitionThatEndsWhileTheRankingIsOpenTurnsItIntoTheResultsWait) {
    CompetitionFlow flow(1min, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    auto& ranking = flow.RankingSettled();
    auto& calculating = flow.Popup<OrbEventCalculatingPopupView>();
    // Moves the time to one minute past the end, with the results still nine minutes away, so the
    // ranking can neither stay nor be claimed.
    flow.clock->Advance(2min);
    ASSERT_TRUE(flow.RunUntilTakesTaps(calculating, 180));
    EXPECT_FALSE(flow.IsOpen(ranking));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/ranking-results-pending", kPopupTolerance));
}

TEST(HighscoreStatesTest, offlineTheRankingSaysSoAndShowsNoList) {
    CompetitionFlow flow(2h, TEN_PLAYERS);
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    // Changed in the app info the running game shares, and only after the map entry, so it is this
    // opening that first meets the missing connection.
    flow.app->internetReachable = false;
    flow.game->mainView()->popupOpeners().OpenHighscorePopup();
    auto& ranking = flow.RankingSettled();
    EXPECT_TRUE(Engine::SceneManager::FindObject("PopupManager/HighscorePopup/HighscorePopupContent/Offline", true)->ActiveSelf());
    EXPECT_FALSE(Engine::SceneManager::FindObject("PopupManager/HighscorePopup/HighscorePopupContent/ListContainer", true)->ActiveSelf());
    // The list is not just hidden: no row is handed out either, although the group's scores are
    // still stored.
    EXPECT_TRUE(ranking.entryViews().empty());
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/ranking-offline", kPopupTolerance));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
