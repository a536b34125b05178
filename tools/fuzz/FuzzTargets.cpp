#include "FuzzTargets.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/Services/Resources.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/BoostersConfig.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "LevelLint.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortuneConfig.h"
#include "Mutator.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Chests/ChestsOrderConfig.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/Localizations/Language.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/PowerUps/PowerUpConfig.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Tools::Fuzz {
namespace {

using Game::Model::Levels::Level;

std::string Shipped(const std::string& path) {
    const auto text = Engine::FileResources(Engine::FileResources::DefaultRoots()).TryLoadText(path);
    if (!text) throw std::runtime_error("no shipped " + path);
    return *text;
}

// A level as the game loads it, checked by the lint's board rules and dealt.
FuzzTarget LevelTarget(const std::string& group, int number, const std::string& file) {
    return {"level " + group + "/" + file, Shipped("Config/Levels/" + group + "/" + file + ".json"),
            [group, number](const std::string& text) {
                const auto context = std::make_shared<Game::Model::Levels::DetachedLevelContext>();
                Level level(group, number, text, context);
                Levels::LevelLint::CheckBoard(level, text);
                Engine::Services::SharedRandom().Seed(1);
                Level dealt(group, number, text, context);
                dealt.Initialize();
            }};
}

// A table read through its loader from the resources, as at the game's start. `path` is the
// resource path the loader asks for.
FuzzTarget TableTarget(const std::string& path, std::function<void()> load) {
    return {"table " + path, Shipped(path), [path, load = std::move(load)](const std::string& text) {
                Shared::Model::ModelRegistry::ResetAllForTests();
                TestSupport::OverlayResources::Install()->Set(path, text);
                load();
            }};
}

// The loaders refuse with a runtime_error or logic_error of theirs (JsonError, LevelFileError
// among them) that says what was wrong.
void RefusedWith(const std::exception& e, const std::string& where, FuzzOutcome& outcome) {
    if (std::string(e.what()).empty())
        outcome.faults.push_back(where + "refused without a message");
    else
        ++outcome.refused;
}

}  // namespace

std::vector<FuzzTarget> ShippedFuzzTargets() {
    using Shared::Model::Areas::AreaConfig;
    return {
        LevelTarget("Map", 1, "001"),
        LevelTarget("Map", 39, "039"),
        LevelTarget("Map", 102, "102"),
        LevelTarget("LevelEvent_Spring", 8, "008"),
        // The catalogue is read by its path without the extension.
        TableTarget("Config/Levels", [] { Game::Model::Levels::LevelConfig::FindAllLevelGroups(); }),
        TableTarget(Game::Model::Boosters::BoostersConfig::RESOURCE_PATH, [] { Game::Model::Boosters::BoostersConfig::Load(); }),
        TableTarget(Shared::Model::PowerUps::PowerUpConfig::RESOURCE_PATH, [] { Shared::Model::PowerUps::PowerUpConfig::LoadAll(); }),
        TableTarget(AreaConfig::RESOURCE_PATH, [] {
            AreaConfig::LoadAll();
            AreaConfig::FindByLevelNumber(1);
        }),
        TableTarget(Shared::Model::Chests::ChestsOrderConfig::RESOURCE_PATH,
                    [] { Shared::Model::Chests::ChestsOrderConfig::LoadConfig(); }),
        TableTarget(Main::Model::WheelsOfFortune::WheelOfFortuneConfig::RESOURCE_PATH,
                    [] { Main::Model::WheelsOfFortune::WheelOfFortuneConfig::table().Get(); }),
        TableTarget(Shared::Model::LocalRemoteSettings::RESOURCE_PATH, [] { Shared::Model::LocalRemoteSettings settings; }),
        {"translations German", Shipped(Shared::Model::Localizations::Language::PathOf("German")),
         [](const std::string& text) {
             Shared::Model::Localizations::Language language(std::nullopt);
             language.ReadTranslations(text, "German.po");
         }},
    };
}

FuzzOutcome RunMutants(const FuzzTarget& target, std::uint64_t seed, int count,
                       const std::function<void(int index, const std::string& mutant)>& onMutant) {
    FuzzOutcome outcome;
    Mutator mutator(seed);
    for (int i = 0; i < count; ++i) {
        const std::string mutant = mutator.Mutate(target.original);
        if (onMutant) onMutant(i, mutant);
        const std::string where = "mutant " + std::to_string(i) + ": ";
        try {
            target.run(mutant);
            ++outcome.loaded;
        } catch (const nlohmann::json::exception& e) {
            // The JSON library's own errors mean a read outside the project's reader or checks,
            // which callers catching the loaders' errors let through.
            outcome.faults.push_back(where + "the JSON library's error left the loader: " + e.what());
        } catch (const std::runtime_error& e) {
            RefusedWith(e, where, outcome);
        } catch (const std::logic_error& e) {
            RefusedWith(e, where, outcome);
        } catch (const std::exception& e) {
            // Neither error kind the loaders refuse with (std::bad_alloc, a library's own).
            outcome.faults.push_back(where + "threw an exception no loader refuses with: " + e.what());
        } catch (...) {
            outcome.faults.push_back("mutant " + std::to_string(i) + ": threw something that is no exception");
        }
    }
    return outcome;
}

}  // namespace Tavorin::Tessaro::Tools::Fuzz
