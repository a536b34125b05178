// The scripted player of tessaro-playthrough on level 1 of a fresh game, each case with one
// thing put in its way: a popup queued on the map that only its close button gets past, an
// energy counter at 0 that only the clock brings back, a board that takes no tap, and the
// Welcome tutorial, whose steps wait for cover taps and then let only its two pairs be taken; and
// the tour of the popups behind the map's buttons, which every case takes on the way. The
// whole map range is the ctest entry playthrough_map_levels_1_to_30.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Game/View/LevelView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Player.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using Shared::Model::Currencies::Currency;

struct PlayerCase {
    std::string name;
    // What the case puts in the player's way, through the player's seams.
    std::function<Player::Hooks()> hooks;
    bool passes;
    std::string failureContains;  // the failure's reason, for a case that stops
    std::string popupSeen;        // a popup the report's first line lists, for a case that passes
    bool energyWaited;
    bool tutorials = false;
    int diamondsAfter = -1;  // the diamonds the first line shows, when the case pins them
    // The next day's session with a social account on loopback, and what the run meets in it.
    bool comeBack = false;
    std::vector<std::string> metLater{};
};
void PrintTo(const PlayerCase& c, std::ostream* out) { *out << c.name; }

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const PlayerCase kCases[] = {
    {"takesAQueuedPopupsClose",
     [] {
         // The quit question offers Quit and its close: a player who wants to play on closes it.
         return Player::Hooks{[] { Main::View::PopupManager::instance()->QueuePopup<Main::View::QuitPopup::QuitPopupView>(); }, {}};
     },
     true, "", "QuitPopup", false},
    {"waitsOutEmptyEnergy",
     [] {
         return Player::Hooks{[] {
                                  auto& energy = Currency::energy();
                                  energy.SetValue(0);
                                  energy.Save();
                              },
                              {}};
     },
     true, "", "", true},
    {"followsTheWelcomeTutorial", [] { return Player::Hooks{}; }, true, "", "", false, true},
    // Nothing in the way: before its first level the player looks into the settings, on into
    // the profile and its name, and comes back out of each through its close button (and out
    // of the quit question the back key opens, without quitting).
    {"looksIntoTheSettingsProfileAndNameAndClosesThem", [] { return Player::Hooks{}; }, true, "", "EnterNamePopup", false},
    // In the shop the player taps a pack's price and cancels the store's sheet: the loading
    // popup gives way to the cancelled purchase's notice, and no diamond comes or goes.
    {"cancelsAPurchaseInTheShopAndGetsNothing", [] { return Player::Hooks{}; }, true, "", "PurchaseFailedPopup", false,
     false, 50},
    // The map's ask-friends button asks a player who is not connected to connect first; the
    // connect popup's own button tries, and without a social network the failure says so.
    {"triesToConnectThroughAskFriendsAndIsToldItFailed", [] { return Player::Hooks{}; }, true, "", "ConnectionFailurePopup", false},
    // The next day with an account: the map's connect button logs in (a new cloud account), the
    // settings disconnect, and the ask-friends button connects again (the account found); the
    // day after, the publisher's remote settings ask for a newer version than the player's.
    {"comesBackWithAnAccountConnectsDisconnectsAndConnectsAgainThenIsAskedToUpdate", [] { return Player::Hooks{}; }, true, "",
     "", false, false, -1, true,
     {"ConnectionSuccessPopup", "DisconnectPopup", "ReconnectionSuccessPopup", "UpdateRequiredPopup"}},
    {"reportsAStuckBoardWithItsPicture",
     [] {
         return Player::Hooks{{}, [] { Game::View::LevelView::instance()->BlockInput(); }};
     },
     false, "stuck: nothing changed for 60", "", false},
};

class PlaythroughPlayerTest : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlaythroughPlayerTest, playsLevelOneOfAFreshGamePastWhatIsInItsWayOrStopsWithAPicture) {
    const PlayerCase& c = GetParam();
    // The update day's start refuses with a line at error level, as it should; every other
    // such line of the run is checked below (and stops the player besides).
    std::optional<TestSupport::ExpectedErrorLog> refusalExpected;
    if (c.comeBack) refusalExpected.emplace();
    Shared::Model::CapturedLog log;
    TestSupport::TempDirectory shots;
    PlaythroughOptions options;
    options.firstLevel = 1;
    options.lastLevel = 1;
    options.shotsFolder = shots.path();
    options.tutorials = c.tutorials;
    options.comeBack = c.comeBack;
    std::ostringstream lines;
    Player player(options, &lines, c.hooks());
    const PlayReport report = player.Run();

    std::ostringstream summary;
    report.PrintSummary(summary);
    ASSERT_EQ(report.passed(), c.passes) << lines.str() << summary.str();
    if (!c.passes) {
        EXPECT_NE(report.failure->what.find(c.failureContains), std::string::npos) << report.failure->what;
        EXPECT_EQ(report.failure->level, 1);
        EXPECT_TRUE(std::filesystem::exists(report.failure->picture)) << report.failure->picture;
        EXPECT_GT(std::filesystem::file_size(report.failure->picture), 1000u) << "a drawn picture, not an empty file";
        return;
    }
    ASSERT_FALSE(report.attempts.empty()) << summary.str();
    const LevelAttempt& first = report.attempts.front();
    EXPECT_EQ(first.level, 1);
    EXPECT_TRUE(first.won) << first.Line();
    EXPECT_GT(first.taps, 0);
    EXPECT_NE(lines.str().find("level   1 try 1 won"), std::string::npos) << lines.str();
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "level-001-try-1.png"));
    if (!c.popupSeen.empty()) {
        EXPECT_TRUE(Lists(first.popups, c.popupSeen)) << first.Line();
    }
    if (c.diamondsAfter >= 0) {
        EXPECT_TRUE(Lists(first.popups, "LoadingPopup")) << first.Line();
        EXPECT_EQ(first.diamonds, c.diamondsAfter) << first.Line();
    }
    EXPECT_EQ(report.energyWaitSeconds > 0, c.energyWaited) << summary.str();
    for (const auto& popup : c.metLater) EXPECT_TRUE(report.popupsMet.contains(popup)) << popup << "\n" << summary.str();
    const auto& app = static_cast<const Engine::AppInfo&>(Engine::Services::App());
    EXPECT_FALSE(app.quitRequested) << "the player never quits the game";
    // The update-required popup's OK is the only way it offers: the store's page.
    EXPECT_EQ(Lists(app.openedUrls, "market://details?id=com.tavorin.tessaro"), c.comeBack);
    // The requests the end of the run cuts off are no errors either.
    for (const auto& line : log.lines) {
        if (line.level >= Engine::LogLevel::Error) {
            EXPECT_NE(line.message.find("Update Required! 1.0.0 < 1.0.1"), std::string::npos) << line.message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InTheWay, PlaythroughPlayerTest, ::testing::ValuesIn(kCases), TestSupport::NameFrom<&PlayerCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
