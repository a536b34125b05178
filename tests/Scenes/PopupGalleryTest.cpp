// The popup gallery opens the game's real popups by their class names over the frozen backdrop:
// every registered popup opens and finishes opening without an error, one named popup stays on
// screen and comes back after the player closes it, the offers stay inside a window of their own,
// the event popups over events of the gallery's own, and an unknown name is an error that lists the popups there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/Shared/OfferPopupBaseView.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Game/Model/Boosters/Booster.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::LogLevel;
using Engine::SceneManager;
using Main::View::MainView;
using Main::View::PopupManager;
using Main::View::PopupView;

class PopupGalleryTest : public ::testing::Test {
protected:
    ~PopupGalleryTest() override { SceneManager::UnregisterAllScenes(); }

    PopupGallery* Boot(PopupGallery::Settings settings) {
        GameScenes::Register({.popupGallery = true, .popupGallerySettings = std::move(settings)});
        SceneManager::LoadScene(GameScenes::BOOT_SCENE);
        if (!app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300)) return nullptr;
        manager = PopupManager::instance();
        finished = manager->OnOpenPopupFinished().Subscribe([this](PopupView& popup) {
            finishedNames.push_back(popup.TypeName());
        });
        auto* object = SceneManager::GetSceneByName("Main")->FindRoot("PopupGallery");
        return object ? object->GetComponent<PopupGallery>() : nullptr;
    }
    std::vector<std::string> RegisteredNames() const {
        std::vector<std::string> names;
        for (PopupView* popup : manager->registeredPopupViews()) names.push_back(popup->TypeName());
        std::sort(names.begin(), names.end());
        return names;
    }
    PopupView* Registered(const std::string& name) const {
        for (PopupView* popup : manager->registeredPopupViews())
            if (popup->TypeName() == name) return popup;
        return nullptr;
    }
    // Until the popup has finished opening, then a frame more so it is drawn settled.
    bool RunUntilOpened(const PopupView& popup) {
        const auto before = std::count(finishedNames.begin(), finishedNames.end(), popup.TypeName());
        if (!app.RunUntil([&] { return std::count(finishedNames.begin(), finishedNames.end(), popup.TypeName()) > before; },
                          8 * 60))
            return false;
        app.RunFrames(2);
        return true;
    }
    void ExpectNoErrors() const {
        for (const auto& line : log.lines) EXPECT_LT(line.level, LogLevel::Error) << line.message;
    }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    PopupManager* manager = nullptr;
    std::vector<std::string> finishedNames;
    Engine::Subscription finished;
};

TEST_F(PopupGalleryTest, inTurnEveryRegisteredPopupOpensByItsNameAndFinishesOpeningWithoutAnError) {
    PopupGallery* gallery = Boot({.openSeconds = 1.0f, .closedSeconds = 0.1f});
    ASSERT_NE(gallery, nullptr);
    const auto names = RegisteredNames();
    ASSERT_GT(names.size(), 10u);
    // The ranking and its wait for results too: the gallery's own competition has a group.
    const std::vector<std::string>& shown = names;
    ASSERT_TRUE(app.RunUntil([&] { return gallery->openings() > static_cast<int>(shown.size()); }, 200 * 60));
    EXPECT_EQ(gallery->skippedNames(), std::vector<std::string>{});
    // One round, alphabetically, then the first again.
    std::vector<std::string> round(gallery->openedNames().begin(), gallery->openedNames().begin() + shown.size());
    EXPECT_EQ(round, shown);
    for (const auto& name : shown)
        EXPECT_NE(std::find(finishedNames.begin(), finishedNames.end(), name), finishedNames.end()) << name;
    ExpectNoErrors();
}

TEST_F(PopupGalleryTest, theNamedPopupOpensOverTheBackdropAndComesBackAfterThePlayerClosesIt) {
    PopupGallery* gallery = Boot({.popupName = "ShopPopupView"});
    ASSERT_NE(gallery, nullptr);
    auto& shop = manager->GetPopupView<Main::View::ShopPopup::ShopPopupView>();
    ASSERT_TRUE(app.RunUntil([&] { return manager->IsPopupOpen(shop) && manager->backdropShown(); }, 120));
    EXPECT_EQ(manager->openPopupNames(), std::vector<std::string>{"ShopPopupView"});
    app.RunFrames(5 * 60);
    EXPECT_EQ(gallery->openings(), 1) << "it stays while the player looks";

    shop.ClosePressed();
    ASSERT_TRUE(app.RunUntil([&] { return !manager->IsPopupOpen(shop); }, 60));
    ASSERT_TRUE(app.RunUntil([&] { return manager->IsPopupOpen(shop); }, 4 * 60));
    EXPECT_EQ(gallery->openedNames(), (std::vector<std::string>{"ShopPopupView", "ShopPopupView"}));
    ExpectNoErrors();
}

// An offer popup closes itself once its offer's window is over, and a fresh store holds no
// window: the gallery gives the offer one, so its popup stays to be looked at and bought from.
class GalleryOfferPopupTest : public PopupGalleryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GalleryOfferPopupTest, staysOpenWithTheTimeLeftOfAWindowOfItsOwn) {
    PopupGallery* gallery = Boot({.popupName = GetParam()});
    ASSERT_NE(gallery, nullptr);
    auto* popup = dynamic_cast<Main::View::Shared::OfferPopupBaseView*>(Registered(GetParam()));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntilOpened(*popup));
    app.RunFrames(5 * 60);
    EXPECT_TRUE(manager->IsPopupOpen(*popup));
    EXPECT_EQ(gallery->openings(), 1) << "it stays while the player looks";
    ASSERT_NE(popup->limitedOffer(), nullptr);
    EXPECT_TRUE(popup->limitedOffer()->available());
    EXPECT_FALSE(popup->timerText()->text.empty()) << "the time left of its window";
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Offers, GalleryOfferPopupTest,
                         ::testing::Values("Special3OfferPopupView", "WeeklyEnergyOfferPopupView"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The event popups close themselves without a running event (the intros at its end, the
// ranking for want of a group, the buy-energy popup while there are balloons): the gallery
// runs events of its own, so each stays to be looked at, and the server it had is back after.
class GalleryEventPopupTest : public PopupGalleryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GalleryEventPopupTest, staysOpenOverTheGallerysOwnEvents) {
    using Shared::Model::Database::ServerFunctions;
    const auto before = ServerFunctions::installed();
    {
        PopupGallery* gallery = Boot({.popupName = GetParam()});
        ASSERT_NE(gallery, nullptr);
        PopupView* popup = Registered(GetParam());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(RunUntilOpened(*popup));
        app.RunFrames(5 * 60);
        EXPECT_TRUE(manager->IsPopupOpen(*popup));
        EXPECT_EQ(gallery->openings(), 1) << "it stays while the player looks";
        EXPECT_TRUE(gallery->skippedNames().empty());
        using Shared::Model::Events::EventBase;
        ASSERT_NE(EventBase::currentLevelEvent(), nullptr);
        ASSERT_NE(EventBase::currentOrbEvent(), nullptr);
        EXPECT_TRUE(EventBase::currentLevelEvent()->running());
        EXPECT_TRUE(EventBase::currentOrbEvent()->running());
        if (auto* ranking = dynamic_cast<Main::View::HighscorePopup::HighscorePopupView*>(popup)) {
            EXPECT_EQ(ranking->entryViews().size(), 10u) << "the player and nine rivals";
            EXPECT_GE(ranking->rank(), 1);
        }
        ExpectNoErrors();
        EXPECT_NE(ServerFunctions::installed(), before) << "the gallery's own";
    }
    // The gallery goes with its scene.
    const auto unloaded = SceneManager::UnloadSceneAsync("Main");
    ASSERT_TRUE(app.RunUntil([&] { return unloaded->IsDone(); }, 60));
    EXPECT_EQ(ServerFunctions::installed(), before);
}

INSTANTIATE_TEST_SUITE_P(Events, GalleryEventPopupTest,
                         ::testing::Values("LevelEventIntroPopupView", "LevelEventBuyEnergyPopupView",
                                           "LevelEventMapPopupView", "LevelEventPlayPopupView",
                                           "OrbEventIntroPopupView", "OrbEventCalculatingPopupView",
                                           "HighscorePopupView"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The unlock popups get the map's own boxes: the gift of level 12, then on the next opening the
// one of level 38, each given once, and the cage of the first booster a player frees.
TEST_F(PopupGalleryTest, theGiftPopupGivesTheMapsGiftsOfLevels12And38InTurn) {
    using Main::View::UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView;
    using Shared::Model::PowerUps::PowerUp;
    PopupGallery* gallery = Boot({.popupName = "UnlockPowerUpBoxPopupView", .closedSeconds = 0.1f});
    ASSERT_NE(gallery, nullptr);
    auto& popup = manager->GetPopupView<UnlockPowerUpBoxPopupView>();
    const struct {
        PowerUp::Type type;
        const char* picture;
        const char* title;
        const char* golden;
    } gifts[] = {{PowerUp::Type::Hammer, "Hammer", "New: Hammer", "popups/gallery-unlock-power-up-box-12"},
                 {PowerUp::Type::Joker, "Rocket", "New: Joker", "popups/gallery-unlock-power-up-box-38"}};
    for (const auto& gift : gifts) {
        SCOPED_TRACE(gift.picture);
        PowerUp& powerUp = PowerUp::FindByType(gift.type);
        const int before = powerUp.amount();
        ASSERT_TRUE(RunUntilOpened(popup));
        EXPECT_EQ(popup.powerUp(), &powerUp);
        EXPECT_EQ(popup.titleText()->text, gift.title);
        EXPECT_EQ(popup.contentValueText()->text, "x3");
        for (PowerUp* each : PowerUp::FindAll()) {
            const std::string name = UnlockPowerUpBoxPopupView::PictureName(each->type());
            EXPECT_EQ(popup.powerUpPicture(each->type())->ActiveSelf(), name == gift.picture) << name;
        }
        EXPECT_EQ(powerUp.amount(), before + UnlockPowerUpBoxPopupView::AMOUNT);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, gift.golden, {.channel = 4, .pixels = 200}));
        popup.ClosePressed();
        ASSERT_TRUE(app.RunUntil([&] { return !manager->IsPopupOpen(popup); }, 2 * 60));
    }
    EXPECT_EQ(log.CountContaining("without a power-up box"), 0);
    ExpectNoErrors();
}

TEST_F(PopupGalleryTest, theCagePopupShowsTheFirstBoosterAPlayerFreesMarkedNew) {
    using Game::Model::Boosters::Booster;
    using Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView;
    PopupGallery* gallery = Boot({.popupName = "UnlockBoosterBoxPopupView"});
    ASSERT_NE(gallery, nullptr);
    Booster& moves = *Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    ASSERT_EQ(moves.unlockLevel(), 6) << "the first cage on the map";
    moves.SetIsNew(false);
    auto& popup = manager->GetPopupView<UnlockBoosterBoxPopupView>();
    ASSERT_TRUE(RunUntilOpened(popup));
    EXPECT_EQ(popup.booster(), &moves);
    EXPECT_TRUE(moves.isNew());
    EXPECT_EQ(popup.titleBadgeTextText()->text, "You discovered " + moves.friendlyName());
    ASSERT_EQ(popup.boosterChild()->Children().size(), 1u);
    EXPECT_EQ(popup.boosterChild()->Children().front()->Name().rfind("MovesCharacter", 0), 0u);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/gallery-unlock-booster-box", {.channel = 4, .pixels = 200}));
    ExpectNoErrors();
}

TEST_F(PopupGalleryTest, anUnknownNameIsAnErrorThatListsEveryPopupAndOpensNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    std::vector<std::string> told;
    PopupGallery* gallery =
        Boot({.popupName = "ShopPopup", .onUnknownPopup = [&](const std::string& message) { told.push_back(message); }});
    ASSERT_NE(gallery, nullptr);
    app.RunFrames(60);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("--popup-gallery: no popup is named \"ShopPopup\". The popups are:\n", 0), 0u) << told[0];
    for (const auto& name : RegisteredNames()) EXPECT_NE(told[0].find("\n  " + name), std::string::npos) << name;
    EXPECT_TRUE(log.Has(LogLevel::Error, "PopupGallery: " + told[0]));
    EXPECT_EQ(gallery->openings(), 0);
    EXPECT_FALSE(manager->hasOpenPopups());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
