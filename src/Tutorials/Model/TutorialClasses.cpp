/*
 * Fills the factory that makes tutorial objects from class names. Each class is entered under its
 * full type name with a function that builds it for a given TutorialName. The first call also
 * hands ModelRegistry a reset that takes the entries out again, so after a reset
 * RegisterTutorialClasses has to run once more before the factory can make them.
 */
#include "Tutorials/Model/TutorialClasses.h"

#include "Engine/Core/TypeName.h"
#include "Shared/Model/ModelRegistry.h"
#include "Tutorials/Model/BirdsTutorial.h"
#include "Tutorials/Model/BoosterFirstTimeTutorial.h"
#include "Tutorials/Model/BoosterUpgradeTutorial.h"
#include "Tutorials/Model/EnclosedTilesTutorial.h"
#include "Tutorials/Model/FirstBombTutorial.h"
#include "Tutorials/Model/FirstChestTutorial.h"
#include "Tutorials/Model/FogTileTutorial.h"
#include "Tutorials/Model/FreeTilesTutorial.h"
#include "Tutorials/Model/GoalMovesTutorial.h"
#include "Tutorials/Model/GoalTimeTutorial.h"
#include "Tutorials/Model/HammerPowerUpTutorial.h"
#include "Tutorials/Model/HorizontalBombTutorial.h"
#include "Tutorials/Model/IceTileTutorial.h"
#include "Tutorials/Model/LockTilesTutorial.h"
#include "Tutorials/Model/MovesBombTutorial.h"
#include "Tutorials/Model/MovesChangerTileTutorial.h"
#include "Tutorials/Model/MultiTileTutorial.h"
#include "Tutorials/Model/PowerUpsTutorial.h"
#include "Tutorials/Model/RocketPowerUpTutorial.h"
#include "Tutorials/Model/ShowMapTutorial.h"
#include "Tutorials/Model/SingleTileSwitchBackTutorial.h"
#include "Tutorials/Model/StarsTutorial.h"
#include "Tutorials/Model/ViralSpawnTileTutorial.h"
#include "Tutorials/Model/WelcomeTutorial.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Tutorials::Model {
namespace {

using Factory = Shared::Model::TypeFactory<Tutorial, TutorialName>;

template <typename T>
void Register() {
    // The key comes from the type itself, so renaming a class or moving it to another namespace
    // changes the key it is found under.
    Factory::Register(Engine::FullTypeName<T>(), [](TutorialName name) { return std::make_unique<T>(name); });
}

}  // namespace

void RegisterTutorialClasses() {
    // Tests start without the rules and register them where they need them.
    static const bool resetRegistered = [] {
        // As the initializer of a static, this runs on the first call only; later calls register
        // the classes again without adding a second reset.
        Shared::Model::ModelRegistry::RegisterReset([] {
            // Walks the enum and not the list below, so an entry is removed only if ClassNameOf
            // gives the same text as FullTypeName did for that class.
            for (const TutorialName name : Shared::Model::EnumUtil::GetValues<TutorialName>()) Factory::Unregister(Tutorial::ClassNameOf(name));
        });
        return true;
    }();
    (void)resetRegistered;
    // A new tutorial class needs its own line here and its include above, as nothing collects the
    // classes by itself.
    Register<BirdsTutorial>();
    Register<BoosterUpgradeTutorial>();
    Register<BoosterFirstTimeTutorial>();
    Register<EnclosedTilesTutorial>();
    Register<FirstBombTutorial>();
    Register<FirstChestTutorial>();
    Register<FogTileTutorial>();
    Register<FreeTilesTutorial>();
    Register<GoalMovesTutorial>();
    Register<GoalTimeTutorial>();
    Register<HammerPowerUpTutorial>();
    Register<HorizontalBombTutorial>();
    Register<IceTileTutorial>();
    Register<LockTilesTutorial>();
    Register<MovesBombTutorial>();
    Register<MovesChangerTileTutorial>();
    Register<MultiTileTutorial>();
    Register<PowerUpsTutorial>();
    Register<RocketPowerUpTutorial>();
    Register<ShowMapTutorial>();
    Register<SingleTileSwitchBackTutorial>();
    Register<StarsTutorial>();
    Register<ViralSpawnTileTutorial>();
    Register<WelcomeTutorial>();
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
