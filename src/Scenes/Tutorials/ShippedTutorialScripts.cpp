/*
 * Links tutorial names to the view classes that play them by filling the TutorialScripts registry.
 * TutorialScene later asks that registry, name by name, whether there is a script, and has it put
 * the script on the tutorial's object. Register therefore has to run before TutorialScene::Build,
 * or the names it covers get no child in the overlay. Several names may share one class, while
 * each name is listed once.
 */
#include "Scenes/Tutorials/ShippedTutorialScripts.h"

#include "Main/View/MainTutorials/BoosterFirstTimeTutorialView.h"
#include "Main/View/MainTutorials/BoosterUpgradeTutorialView.h"
#include "Main/View/MainTutorials/FirstBombTutorialView.h"
#include "Main/View/MainTutorials/FirstChestTutorialView.h"
#include "Main/View/MainTutorials/PowerUpsTutorialView.h"
#include "Shared/Model/Tutorials/TutorialName.h"
#include "Tutorials/View/BirdsTutorialView.h"
#include "Tutorials/View/BombPowerUpTutorialView.h"
#include "Tutorials/View/EnterLevelTutorialView.h"
#include "Tutorials/View/HorizontalBombTutorialView.h"
#include "Tutorials/View/MovesBombTutorialView.h"
#include "Tutorials/View/ShowMapTutorialView.h"
#include "Tutorials/View/StarsTutorialView.h"
#include "Tutorials/View/TutorialScripts.h"
#include "Tutorials/View/ViralSpawnTileTutorialView.h"
#include "Tutorials/View/WelcomeTutorialView.h"

namespace Tavorin::Tessaro::Scenes {

void ShippedTutorialScripts::Register() {
    using Shared::Model::Tutorials::TutorialName;
    using Tutorials::View::TutorialScripts;
    // These nine share one class and differ by name, under which TutorialScene looks up their
    // steps. A further tutorial that needs no behaviour of its own can join the list.
    for (const TutorialName name : {TutorialName::FreeTiles, TutorialName::GoalMoves, TutorialName::GoalTime,
                                    TutorialName::LockTiles, TutorialName::IceTile, TutorialName::SingleTileSwitchBack,
                                    TutorialName::FogTile, TutorialName::EnclosedTiles, TutorialName::MovesChangerTile})
        TutorialScripts::RegisterIfAbsent<Tutorials::View::EnterLevelTutorialView>(name);
    // Has a class of its own, so the name stays out of the list above.
    TutorialScripts::RegisterIfAbsent<Tutorials::View::ViralSpawnTileTutorialView>(TutorialName::ViralSpawnTile);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::WelcomeTutorialView>(TutorialName::Welcome);
    // An entry here is enough for a tutorial to get its object and script, even when the steps
    // table has nothing for it.
    TutorialScripts::RegisterIfAbsent<Tutorials::View::ShowMapTutorialView>(TutorialName::ShowMap);
    TutorialScripts::RegisterIfAbsent<Main::View::MainTutorials::FirstBombTutorialView>(TutorialName::FirstBomb);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::MovesBombTutorialView>(TutorialName::MovesBomb);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::HorizontalBombTutorialView>(TutorialName::HorizontalBomb);
    TutorialScripts::RegisterIfAbsent<Main::View::MainTutorials::BoosterFirstTimeTutorialView>(TutorialName::BoosterFirstTime);
    // Both power-ups are taught by the same class, registered once under each name.
    for (const TutorialName name : {TutorialName::HammerPowerUp, TutorialName::RocketPowerUp})
        TutorialScripts::RegisterIfAbsent<Tutorials::View::BombPowerUpTutorialView>(name);
    TutorialScripts::RegisterIfAbsent<Main::View::MainTutorials::BoosterUpgradeTutorialView>(TutorialName::BoosterUpgrade);
    TutorialScripts::RegisterIfAbsent<Main::View::MainTutorials::PowerUpsTutorialView>(TutorialName::PowerUps);
    TutorialScripts::RegisterIfAbsent<Main::View::MainTutorials::FirstChestTutorialView>(TutorialName::FirstChest);
    // No rule starts these two; their scripts stand ready all the same.
    TutorialScripts::RegisterIfAbsent<Tutorials::View::StarsTutorialView>(TutorialName::Stars);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::BirdsTutorialView>(TutorialName::Birds);
}

}  // namespace Tavorin::Tessaro::Scenes
