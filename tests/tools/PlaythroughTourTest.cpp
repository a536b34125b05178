// The scripted player's tour of the popups behind the buttons it comes across: how it knows a
// button by the end of its path, when a step's condition holds as the screen shows it, which
// steps are still due, and the summary's row of the popups a run never met.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "AccountRoundTrip.h"
#include "PlayReport.h"
#include "PopupTour.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

class PlaythroughTourButtonTest : public ::testing::Test {
protected:
    // Map/Canvas/WheelOfFortuneButton/Holder, the holder a button; a slot PowerUp with its
    // Inactive/Add; a pay button Buttons/Button with a price label.
    void SetUp() override {
        auto& map = Engine::GameObject::Create("Map", app.TestScene());
        auto& canvas = Engine::GameObject::Create("Canvas", &map);
        auto& wheel = Engine::GameObject::Create("WheelOfFortuneButton", &canvas);
        holder = &Engine::GameObject::Create("Holder", &wheel);
        holder->AddComponent<Engine::Button>();

        slot = &Engine::GameObject::Create("PowerUp", &canvas);
        slotButton = &slot->AddComponent<Engine::Button>();
        auto& inactive = Engine::GameObject::Create("Inactive", slot);
        add = &Engine::GameObject::Create("Add", &inactive);

        auto& joker = Engine::GameObject::Create("JokerPowerUpButton", &canvas);
        jokerButton = &joker.AddComponent<Engine::Button>();
        auto& round = Engine::GameObject::Create("Button", &joker);
        plus = &Engine::GameObject::Create("AddHolder", &round);

        auto& buttons = Engine::GameObject::Create("Buttons", &canvas);
        auto& pay = Engine::GameObject::Create("Button", &buttons);
        payButton = &pay.AddComponent<Engine::Button>();
        price = &Engine::GameObject::Create("Text", &pay).AddComponent<Engine::TextLabel>();
        auto& icons = Engine::GameObject::Create("Icons", &pay);
        coinIcon = &Engine::GameObject::Create("CoinIcon", &icons);
    }

    Engine::Headless::TestApp app;
    Engine::GameObject* holder = nullptr;
    Engine::GameObject* slot = nullptr;
    Engine::Button* slotButton = nullptr;
    Engine::GameObject* add = nullptr;
    Engine::Button* jokerButton = nullptr;
    Engine::GameObject* plus = nullptr;
    Engine::Button* payButton = nullptr;
    Engine::TextLabel* price = nullptr;
    Engine::GameObject* coinIcon = nullptr;
};

TEST_F(PlaythroughTourButtonTest, knowsAButtonByTheEndOfItsPathOnly) {
    const struct {
        const char* suffix;
        bool matches;
    } cases[] = {
        {"Holder", true},
        {"WheelOfFortuneButton/Holder", true},
        {"Map/Canvas/WheelOfFortuneButton/Holder", true},
        {"PiggyBankButton/Holder", false},        // another button's holder
        {"WheelOfFortuneButton", false},          // the parent, not the button
        {"Root/Map/Canvas/WheelOfFortuneButton/Holder", false},  // longer than the path
        {"Wheel/Holder", false},                  // a name is matched whole
    };
    for (const auto& c : cases) EXPECT_EQ(PopupTour::PathEndsWith(*holder, c.suffix), c.matches) << c.suffix;
}

TEST_F(PlaythroughTourButtonTest, readsTheConditionOffTheScreen) {
    const struct {
        const char* name;
        TourWhen when;
        bool addShown;
        const char* priceText;
        int coins;
        int diamonds;
        bool holds;
        bool coinIconShown = true;
    } cases[] = {
        {"always", TourWhen::Always, false, "", 0, 0, true},
        {"slotPlusShown", TourWhen::ShowsAdd, true, "", 0, 0, true},
        {"slotPlusHidden", TourWhen::ShowsAdd, false, "", 0, 0, false},
        {"coinsShort", TourWhen::CoinsShort, false, "1,200", 1199, 5000, true},
        {"coinsJustEnough", TourWhen::CoinsShort, false, "1,200", 1200, 0, false},
        {"diamondsShort", TourWhen::DiamondsShort, false, "25", 5000, 24, true},
        {"diamondsEnough", TourWhen::DiamondsShort, false, "25", 0, 25, false},
        {"noPriceDrawn", TourWhen::CoinsShort, false, "Free", 0, 0, false},
        {"coinsEnough", TourWhen::CoinsEnough, false, "600", 946, 0, true},
        {"coinsEnoughExactly", TourWhen::CoinsEnough, false, "600", 600, 0, true},
        {"coinsNotEnough", TourWhen::CoinsEnough, false, "600", 599, 5000, false},
        // A price in diamonds (its diamond icon instead) is never paid as coins.
        {"diamondsPriceWithCoinsEnough", TourWhen::CoinsEnough, false, "9", 946, 50, false, false},
        {"coinsEnoughNoPriceDrawn", TourWhen::CoinsEnough, false, "Free", 946, 0, false},
    };
    plus->SetActive(false);
    for (const auto& c : cases) {
        add->SetActive(c.addShown);
        coinIcon->SetActive(c.coinIconShown);
        price->text = c.priceText;
        const Engine::Button& button = c.when == TourWhen::ShowsAdd ? *slotButton : *payButton;
        EXPECT_EQ(PopupTour::Holds(c.when, button, c.coins, c.diamonds), c.holds) << c.name;
    }
    // The level's round power-up button shows its "+" in its own place.
    for (const bool shown : {true, false}) {
        plus->SetActive(shown);
        EXPECT_EQ(PopupTour::Holds(TourWhen::ShowsAdd, *jokerButton, 0, 0), shown) << "the level's + shown: " << shown;
    }
}

TEST(PlaythroughTourTest, leavesOutStepsTakenAndPopupsMetAlready) {
    PopupTour tour;
    const auto names = [](const std::vector<const TourStep*>& steps) {
        std::set<std::string> out;
        for (const auto* step : steps) out.insert(std::string(step->meets));
        return out;
    };
    const auto onMap = tour.Due(TourStep::ON_MAP, {});
    ASSERT_TRUE(names(onMap).contains("ShopPopup"));
    ASSERT_TRUE(names(onMap).contains("SettingsPopup"));
    EXPECT_FALSE(names(onMap).contains("EditProfilePopup")) << "shown by the settings, not the map";
    EXPECT_TRUE(names(tour.Due("SettingsPopup", {})).contains("EditProfilePopup"));

    // The wheel met through the map's queue, the shop's step taken.
    for (const auto* step : onMap)
        if (step->meets == "ShopPopup") tour.Taken(*step);
    const auto later = names(tour.Due(TourStep::ON_MAP, {"WheelOfFortunePopup"}));
    EXPECT_FALSE(later.contains("ShopPopup"));
    EXPECT_FALSE(later.contains("WheelOfFortunePopup"));
    EXPECT_TRUE(later.contains("SettingsPopup"));
    EXPECT_FALSE(names(tour.NeverTaken({"WheelOfFortunePopup"})).contains("ShopPopup"));
    EXPECT_TRUE(names(tour.NeverTaken({"WheelOfFortunePopup"})).contains("SettingsPopup"));

    // The settings met, but the profile behind its button not: the settings are still worth a
    // look; once all behind them is met, they are not.
    EXPECT_TRUE(names(tour.Due(TourStep::ON_MAP, {"SettingsPopup"})).contains("SettingsPopup"));
    EXPECT_FALSE(names(tour.Due(TourStep::ON_MAP, {"SettingsPopup", "EditProfilePopup", "EnterNamePopup", "ConnectPopup",
                                                           "ConnectionFailurePopup"}))
                     .contains("SettingsPopup"));
}

TEST(PlaythroughTourTest, closesWhatOpensDuringAVisitOnly) {
    PopupTour tour;
    tour.NoteOpened("PlayPopup");  // the game's, before any step
    tour.Taken(PopupTour::Steps().front());
    tour.NoteOpened("ShopPopup");
    EXPECT_TRUE(tour.OpenedByTour("ShopPopup"));
    EXPECT_FALSE(tour.OpenedByTour("PlayPopup"));
    tour.EndVisit();
    EXPECT_FALSE(tour.OpenedByTour("ShopPopup"));
    tour.NoteOpened("WonPopup");
    EXPECT_FALSE(tour.OpenedByTour("WonPopup")) << "a popup of the game's own after the visit";
}

// The round trip of a player with an account: each step only where it is taken and only after
// the one before it, so the reconnect through ask-friends waits for the settings' disconnect.
TEST(PlaythroughAccountRoundTripTest, offersEachStepInItsPlaceInTurn) {
    AccountRoundTrip trip;
    EXPECT_EQ(trip.Next("ConnectPopup"), nullptr) << "the connect popup's button before the map's opened it";
    ASSERT_NE(trip.Next(TourStep::ON_MAP), nullptr);
    EXPECT_EQ(trip.Next(TourStep::ON_MAP)->button, "FacebookConnectButton/Holder");
    trip.Taken();
    EXPECT_EQ(trip.Next(TourStep::ON_MAP), nullptr) << "nothing on the map while the connect popup is up";
    ASSERT_NE(trip.Next("ConnectPopup"), nullptr);
    EXPECT_EQ(trip.Next("ConnectPopup")->meets, "ConnectionSuccessPopup");
    trip.Taken();

    using namespace std::string_view_literals;
    EXPECT_EQ(trip.Next("SettingsPopup"), nullptr) << "the settings' disconnect before the settings were opened";
    for (const std::string_view where : {TourStep::ON_MAP, "SettingsPopup"sv, "DisconnectPopup"sv}) {
        EXPECT_EQ(trip.Next("ConnectPopup"), nullptr) << "a reconnect before the disconnect, at " << where;
        ASSERT_NE(trip.Next(where), nullptr) << where;
        trip.Taken();
    }
    ASSERT_NE(trip.Next(TourStep::ON_MAP), nullptr);
    EXPECT_EQ(trip.Next(TourStep::ON_MAP)->button, "FacebookAskFriendsCoinsButton");
    trip.Taken();
    ASSERT_NE(trip.Next("ConnectPopup"), nullptr);
    EXPECT_EQ(trip.Next("ConnectPopup")->meets, "ReconnectionSuccessPopup");
    EXPECT_FALSE(trip.done());
    trip.Taken();
    EXPECT_TRUE(trip.done());
    EXPECT_EQ(trip.Next(TourStep::ON_MAP), nullptr);
    EXPECT_EQ(trip.Next("ConnectPopup"), nullptr);
}

TEST(PlaythroughTourTest, theSummaryNamesThePopupsNeverMet) {
    const struct {
        const char* name;
        std::set<std::string> met;
        std::set<std::string> neverShown;
        std::string row;
    } cases[] = {
        {"allMet", {"ShopPopup", "WonPopup", "QuitPopup"}, {}, "popups met: 3 of 3; never met: none"},
        {"someNever", {"WonPopup"}, {"ShopPopup"}, "popups met: 1 of 3; never met: QuitPopup, ShopPopup (its button never showed)"},
    };
    for (const auto& c : cases) {
        PlayReport report;
        report.popupsRegistered = {"WonPopup", "ShopPopup", "QuitPopup"};
        report.popupsMet = c.met;
        report.buttonNeverShown = c.neverShown;
        std::ostringstream out;
        report.PrintSummary(out);
        EXPECT_NE(out.str().find(c.row + "\n"), std::string::npos) << c.name << ":\n" << out.str();
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
