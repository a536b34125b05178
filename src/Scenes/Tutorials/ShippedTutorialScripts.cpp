#include "Scenes/Tutorials/ShippedTutorialScripts.h"

#include "Shared/Model/Tutorials/TutorialName.h"
#include "Tutorials/View/EnterLevelTutorialView.h"
#include "Tutorials/View/ShowMapTutorialView.h"
#include "Tutorials/View/TutorialScripts.h"
#include "Tutorials/View/ViralSpawnTileTutorialView.h"
#include "Tutorials/View/WelcomeTutorialView.h"

namespace Tavorin::Tessaro::Scenes {

void ShippedTutorialScripts::Register() {
    using Shared::Model::Tutorials::TutorialName;
    using Tutorials::View::TutorialScripts;
    for (const TutorialName name : {TutorialName::FreeTiles, TutorialName::GoalMoves, TutorialName::GoalTime,
                                    TutorialName::LockTiles, TutorialName::IceTile, TutorialName::SingleTileSwitchBack,
                                    TutorialName::FogTile, TutorialName::EnclosedTiles, TutorialName::MovesChangerTile})
        TutorialScripts::RegisterIfAbsent<Tutorials::View::EnterLevelTutorialView>(name);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::ViralSpawnTileTutorialView>(TutorialName::ViralSpawnTile);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::WelcomeTutorialView>(TutorialName::Welcome);
    TutorialScripts::RegisterIfAbsent<Tutorials::View::ShowMapTutorialView>(TutorialName::ShowMap);
}

}  // namespace Tavorin::Tessaro::Scenes
