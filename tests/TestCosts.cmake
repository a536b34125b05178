# The slow cases and their cost, roughly their seconds in the sanitizer build on a quiet
# machine. TestGroups.cmake gives each case of a suite that holds one of them a ctest entry of
# its own with that cost, so `ctest -j` starts them first instead of leaving a 50-second
# scenario to start last and run on alone; quick suites share a process. The first pattern a
# case matches gives its cost. Once a build folder has run its tests, ctest's own record of
# their times (Testing/Temporary/CTestCostData.txt) takes over from these figures. A new slow
# suite (a case over about four seconds) gets a line here.
set(tessaro_test_costs
  "^GameFlowTest\\." 50
  "^MainViewFlowTest\\." 40
  "^InTheWay/PlaythroughPlayerTest\\." 30
  "SoakTest\\." 40
  "(Scenario|Flow)Test\\." 20
  "StartUpTest\\." 15
  "(Pictures|Popups?|Offers|PowerUps)Test\\." 10
  # Scenarios whose suites are named for what they check rather than "Scenario".
  "^(Answers/ConnectOutcomeTest|Screens/BoosterUpgradeLayoutTest)\\." 20
  "^(Replies/HighscoreClaimTest|MovesLeft/HudWinCountTest)\\." 12
  "^(OrbsInPlayTest|Levels/(TryAgainTest|LevelEventMapPopupNoBalloonsTest|LevelEventMapPopupButtonsTest|PlayPopupOfferTest)|Presses/TwoPressesTest|Cases/HighscoreReopenTest|Answers/(StoreAnswerTest|MainViewInterstitialTest)|Popups/FirstBombTutorialTest|Offers/(ReplayedOfferTest|StuckBoardOfferTest)|Buttons/LevelEventIntroTest|Amounts/MissingCoinsTest)\\." 8
  "^(Shipped/(LevelEntryTutorialTest|BombPowerUpTutorialTest)|Screens/ButtonsInSafeAreaTest|FirstGo/MapEntryAfterWinTest|Balloons/LevelEventGiveUpTest|Blocks/InboxReplyTest|Gifts/PowerUpBoxTest|EventButtons/EventButtonMembershipDeletedTest|GermanPopupTextsTest|LevelDrawOrderTest)\\." 6
)
