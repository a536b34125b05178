// The social inbox opened by the map's inbox button, over a social network that holds the
// test's requests and answers when the test says: the empty inbox, the list of gifts in the
// network's order with the senders' names shown as written, 100 coins given once after the
// deletion and nothing after a failed one, a life sent back only to a friend who got none of
// that kind within 12 hours, a life that is one unit also under infinite energy, a long list
// whose rows out of sight come in the frames after the opening, and rows kept for the next
// opening only when nobody accepted them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Main/View/InboxPopup/InboxPopupView.h"
#include "Main/View/InboxPopup/MessageView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/SocialNetworks/RecentRequest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkText.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::InboxPopup::InboxPopupView;
using Main::View::InboxPopup::MessageView;
using Shared::Model::Currencies::Currency;
using Shared::Model::SocialNetworks::RecentRequest;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkRequest;
using Shared::Model::SocialNetworks::SocialNetworkText;
using Testing::GameFlowHarness;
using namespace std::chrono_literals;

constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};
constexpr const char* INBOX_BUTTON = "MapView/CanvasUI/FacebookInboxButton/Holder";
const Engine::DateTime MORNING = *Engine::ParseUniversalSortable("2026-12-19 08:00:00Z");

// A connected network holding the test's requests; deletions and sends wait for the test.
class InboxNetwork final : public SocialNetwork {
public:
    struct Sent {
        SocialNetworkRequest request;
        RecipientIds recipients;
        SendRequestCallback callback;
    };
    std::vector<std::pair<std::string, std::function<void(bool)>>> deletions;
    std::vector<Sent> sent;

    void Hold(std::vector<SocialNetworkRequest> requests) {
        SetInitialized(true);
        SetConnected(true);
        mutableRequests() = std::move(requests);
    }
    void DeleteRequest(const std::string& id, const std::function<void(bool)>& callback) override {
        deletions.emplace_back(id, callback);
    }
    void SendRequest(const SocialNetworkRequest& request, const RecipientIds& recipients, const RecipientIds&,
                     const SendRequestCallback& callback) override {
        sent.push_back({request, recipients, callback});
    }
};

SocialNetworkRequest Request(std::string id, std::string type, std::string fromId, std::string fromName) {
    SocialNetworkRequest request;
    request.id = std::move(id);
    request.type = std::move(type);
    request.fromId = std::move(fromId);
    request.fromName = std::move(fromName);
    return request;
}

class InboxFlow {
public:
    explicit InboxFlow(std::vector<SocialNetworkRequest> requests) {
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
        network().Hold(std::move(requests));
        game.app.RunFrames(2);
        game.app.TapObject(INBOX_BUTTON);
        EXPECT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&inbox()); }, 300));
    }
    InboxNetwork& network() const { return static_cast<InboxNetwork&>(SocialNetwork::instance()); }
    InboxPopupView& inbox() const { return game.popups()->GetPopupView<InboxPopupView>(); }
    std::vector<MessageView*> Rows() const {
        std::vector<MessageView*> rows;
        for (auto* child : inbox().messagesHolder()->Children())
            if (auto* row = child->GetComponent<MessageView>()) rows.push_back(row);
        return rows;
    }
    void Accept(MessageView& row) {
        ASSERT_TRUE(row.acceptButton()->GetGameObject().ActiveInHierarchy());
        game.app.TapWorld(row.acceptButton()->GetGameObject().GetTransform().Position());
        game.app.RunFrames(2);
    }

    // Before the game, which reads the time from its first frame on.
    std::shared_ptr<Engine::FakeClock> clock = [] {
        auto fake = std::make_shared<Engine::FakeClock>(MORNING);
        Engine::Services::SetClock(fake);
        return fake;
    }();
    GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> registration{
        SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<InboxNetwork>(); }};
};

TEST(InboxPopupScenarioTest, anInboxWithoutGiftsSaysSoAndShowsNoList) {
    InboxFlow flow({});
    EXPECT_TRUE(flow.inbox().inboxEmpty()->ActiveSelf());
    EXPECT_FALSE(flow.inbox().inboxFull()->ActiveSelf());
    EXPECT_TRUE(flow.Rows().empty());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/inbox-empty", kTolerance));
}

// The network hands out names made safe for a label where it read them; the inbox shows them
// as they come, escaped once.
TEST(InboxPopupScenarioTest, theListShowsEachKnownGiftInTheNetworksOrderWithTheSendersNameAsWritten) {
    const std::string typed = SocialNetworkText::SafeName("<b>Cy</b>\nline");
    InboxFlow flow({Request("r1", "coins100", "101", "Ann"), Request("r2", "tiles", "102", "Ben"),
                    Request("r3", "energy", "103", typed), Request("r4", "coins100", "104", "Dee")});
    EXPECT_FALSE(flow.inbox().inboxEmpty()->ActiveSelf());
    EXPECT_TRUE(flow.inbox().inboxFull()->ActiveSelf());
    const auto rows = flow.Rows();
    ASSERT_EQ(rows.size(), 3u) << "a type without a template is left out";
    EXPECT_EQ(rows[0]->request().id, "r1");
    EXPECT_EQ(rows[1]->request().id, "r3");
    EXPECT_EQ(rows[2]->request().id, "r4");
    EXPECT_EQ(rows[0]->subject()->text, "Ann just gave you 100 coins");
    EXPECT_EQ(rows[1]->subject()->text, "&lt;b&gt;Cy&lt;/b&gt;line just gave you a life");
    for (const auto* row : rows) {
        EXPECT_EQ(row->friendImage()->uid(), std::optional<std::string>(row->request().fromId)) << "the sender's picture";
        EXPECT_TRUE(row->acceptButton()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(row->openedContent()->ActiveSelf());
    }
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/inbox-full", kTolerance));
}

struct DeletionCase {
    const char* name;
    bool deleted;
    int coinsGiven;
};
void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class InboxDeletionTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(InboxDeletionTest, acceptingGivesTheCoinsOnceTheDeletionIsThroughAndNothingWhenItFailed) {
    const DeletionCase& c = GetParam();
    InboxFlow flow({Request("r1", "coins100", "101", "Ann")});
    const int coinsBefore = Currency::coins().value();
    MessageView& row = *flow.Rows().at(0);
    ASSERT_NO_FATAL_FAILURE(flow.Accept(row));
    EXPECT_FALSE(row.acceptButton()->GetGameObject().ActiveSelf()) << "no second accept";
    EXPECT_TRUE(row.openedContent()->ActiveSelf());
    ASSERT_EQ(flow.network().deletions.size(), 1u);
    EXPECT_EQ(flow.network().deletions[0].first, "r1");
    EXPECT_EQ(Currency::coins().value(), coinsBefore) << "nothing before the deletion's answer";
    flow.network().deletions[0].second(c.deleted);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + c.coinsGiven);
    EXPECT_EQ(flow.game.log.CountContaining("TrackSocialRequestAccepted: coins100"), c.deleted ? 1 : 0);
    // The button is gone: a second tap where it was takes nothing more.
    flow.game.app.TapWorld(row.acceptButton()->GetGameObject().GetTransform().Position());
    flow.game.app.RunFrames(2);
    EXPECT_EQ(flow.network().deletions.size(), 1u);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + c.coinsGiven);
}

INSTANTIATE_TEST_SUITE_P(Answers, InboxDeletionTest,
                         ::testing::Values(DeletionCase{"deleted", true, 100}, DeletionCase{"deletionFailed", false, 0}),
                         TestSupport::NameFrom<&DeletionCase::name>{});

struct ReplyCase {
    const char* name;
    std::optional<int> hoursSinceLifeSent;  // to that friend; none: never
    bool repliesWithALife;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class InboxReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(InboxReplyTest, aLifeIsSentBackOnlyToAFriendWhoGotNoneWithinTwelveHours) {
    const ReplyCase& c = GetParam();
    InboxFlow flow({Request("r1", "energy", "103", "Cy")});
    if (c.hoursSinceLifeSent) {
        flow.clock->Advance(-std::chrono::hours(*c.hoursSinceLifeSent));
        RecentRequest::UpdateAllTimestamps("energy", {"103"});
        flow.clock->Advance(std::chrono::hours(*c.hoursSinceLifeSent));
    }
    ASSERT_NO_FATAL_FAILURE(flow.Accept(*flow.Rows().at(0)));
    if (!c.repliesWithALife) {
        EXPECT_TRUE(flow.network().sent.empty());
        return;
    }
    ASSERT_EQ(flow.network().sent.size(), 1u);
    const auto& reply = flow.network().sent[0];
    EXPECT_EQ(reply.request.type, "energy");
    EXPECT_EQ(reply.recipients, (std::vector<std::string>{"103"})) << "to the sender alone";
    reply.callback(std::string("reply-1"), std::vector<std::string>{"103"});
    EXPECT_TRUE(RecentRequest::FindOrInitializeByTypeAndRecipientId("energy", "103").recipientIsBlocked());
    EXPECT_EQ(flow.game.log.CountContaining("TrackSocialRequestSent: reply, energy, 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Blocks, InboxReplyTest,
                         ::testing::Values(ReplyCase{"neverSent", std::nullopt, true},
                                           ReplyCase{"sent11HoursAgo", 11, false},
                                           ReplyCase{"sent12HoursAgo", 12, true}),
                         TestSupport::NameFrom<&ReplyCase::name>{});

TEST(InboxPopupScenarioTest, aLifeIsOneUnitAlsoWhileEnergyIsInfinite) {
    InboxFlow flow({Request("r1", "energy", "103", "Cy"), Request("r2", "energy", "104", "Dee")});
    auto& energy = Currency::energy();
    energy.SetValue(2);
    const auto rows = flow.Rows();
    ASSERT_NO_FATAL_FAILURE(flow.Accept(*rows.at(0)));
    flow.network().deletions.at(0).second(true);
    EXPECT_EQ(energy.value(), 3);
    energy.SetInfiniteEnergyUntil(MORNING + 2h);
    energy.Save();
    ASSERT_NO_FATAL_FAILURE(flow.Accept(*rows.at(1)));
    flow.network().deletions.at(1).second(true);
    EXPECT_EQ(energy.value(), 4);
}

std::vector<SocialNetworkRequest> Gifts(int count, int firstId) {
    std::vector<SocialNetworkRequest> gifts;
    for (int i = firstId; i < firstId + count; ++i)
        gifts.push_back(Request("r" + std::to_string(i), i % 3 ? "coins100" : "energy", std::to_string(100 + i),
                                "Friend" + std::to_string(i)));
    return gifts;
}

// Each row in the network's order, in its own slot below the one before, filled for its own
// request, with its accept button and without the opened mark.
void ExpectListOf(const InboxFlow& flow, const std::vector<SocialNetworkRequest>& requests) {
    const auto rows = flow.Rows();
    ASSERT_EQ(rows.size(), requests.size());
    float top = InboxPopupView::ROW_SPACING;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const auto* rect = rows[i]->GetGameObject().GetComponent<Engine::RectTransform>();
        EXPECT_EQ(rows[i]->request().id, requests[i].id);
        EXPECT_EQ(rows[i]->GetGameObject().Name(), requests[i].type + "_" + requests[i].id);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -top);
        EXPECT_EQ(rows[i]->subject()->text.rfind(requests[i].fromName + " just gave you", 0), 0u) << rows[i]->subject()->text;
        EXPECT_EQ(rows[i]->friendImage()->uid(), std::optional<std::string>(requests[i].fromId));
        EXPECT_TRUE(rows[i]->acceptButton()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(rows[i]->openedContent()->ActiveSelf());
        top += rect->sizeDelta.y + InboxPopupView::ROW_SPACING;
    }
    EXPECT_FLOAT_EQ(flow.inbox().messagesHolder()->GetComponent<Engine::RectTransform>()->sizeDelta.y, top);
}

// The list is as long as all its rows from the opening frame on, so its scrolling knows its end
// while the rows out of sight are still coming.
TEST(InboxPopupScenarioTest, aLongListHasItsLengthAtOnceAndItsLastRowsComeWhileTheOpeningPlays) {
    const auto gifts = Gifts(30, 1);
    InboxFlow flow({});
    flow.inbox().ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    flow.network().Hold(gifts);
    std::size_t atOpening = 0;
    bool fillingAtOpening = false;
    const Engine::Subscription opened = flow.game.popups()->OnOpenPopup().Subscribe([&](auto& popup) {
        if (&popup != &flow.inbox()) return;
        atOpening = flow.Rows().size();
        fillingAtOpening = flow.inbox().filling();
    });
    flow.game.app.TapObject(INBOX_BUTTON);
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return atOpening > 0; }, 60));
    EXPECT_LT(atOpening, gifts.size()) << "the rows out of sight come after the opening frame";
    EXPECT_TRUE(fillingAtOpening);
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return Testing::PopupTakesTaps(&flow.inbox()); }, 300));
    EXPECT_FALSE(flow.inbox().filling());
    ExpectListOf(flow, gifts);
}

// Reopened over other gifts, the rows nobody accepted are filled again for the new ones; the
// accepted one is not among them, so no row opens with its button gone.
TEST(InboxPopupScenarioTest, aReopenedInboxFillsItsKeptRowsForTheNewGiftsButNeverAnAcceptedOne) {
    InboxFlow flow(Gifts(6, 1));
    MessageView& accepted = *flow.Rows().at(1);
    const Engine::Ref<Engine::GameObject> acceptedRow(&accepted.GetGameObject());
    ASSERT_NO_FATAL_FAILURE(flow.Accept(accepted));
    flow.network().deletions.at(0).second(true);
    flow.inbox().ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    std::vector<SocialNetworkRequest> next = Gifts(4, 3);
    next.push_back(flow.network().requests().at(0));
    flow.network().Hold(next);
    flow.game.app.TapObject(INBOX_BUTTON);
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return Testing::PopupTakesTaps(&flow.inbox()); }, 300));
    ExpectListOf(flow, next);
    for (const auto* row : flow.Rows()) EXPECT_NE(&row->GetGameObject(), acceptedRow.Get());
}

TEST(InboxPopupScenarioTest, aGiftWhoseDeletionAnswersAfterTheInboxWasBuiltAgainIsStillGiven) {
    InboxFlow flow({Request("r1", "coins100", "101", "Ann")});
    const int coinsBefore = Currency::coins().value();
    ASSERT_NO_FATAL_FAILURE(flow.Accept(*flow.Rows().at(0)));
    flow.inbox().ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    flow.game.app.TapObject(INBOX_BUTTON);
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return Testing::PopupTakesTaps(&flow.inbox()); }, 300));
    flow.game.app.RunFrames(2);
    flow.network().deletions.at(0).second(true);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + 100);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
