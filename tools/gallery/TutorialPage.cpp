#include "TutorialPage.h"

#include <map>
#include <memory>
#include <string>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Resources.h"
#include "Engine/Services/Services.h"
#include "Game/View/GameLevelScreenServices.h"
#include "Main/View/GameMainSceneServices.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Tutorials/Model/TutorialStepsConfig.h"
#include "Shared/View/SortingLayers.h"
#include "Tutorials/View/StepThroughTutorialView.h"
#include "Tutorials/View/TutorialScripts.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

// The sample's steps: two tiles of level 1 with the hand, then a step with "Continue".
constexpr const char* kSampleSteps = R"({
  "Welcome": [
    {"text": "Tap two free tiles with the same picture to take them away.", "bubble": "Bottom",
     "target": "Tile_L1_Y2_X2", "pointer": true},
    {"text": "A tile is free when nothing lies on it and one of its sides is open.", "bubble": "Top",
     "target": "Tile_L1_Y0_X4", "pointer": true},
    {"text": "Tap anywhere to go on.", "bubble": "Center", "continue": true}
  ]
})";

// The shipped resources with the sample's step table in place of the shipped one.
class SampleResources final : public Engine::IResources {
public:
    SampleResources() : shipped_(Engine::FileResources::DefaultRoots()) {}
    std::optional<std::string> TryLoadText(const std::string& path) const override {
        if (path == Tutorials::Model::TutorialStepsConfig::RESOURCE_PATH) return std::string(kSampleSteps);
        return shipped_.TryLoadText(path);
    }
    std::optional<std::filesystem::path> FindFile(const std::string& path) const override { return shipped_.FindFile(path); }

private:
    Engine::FileResources shipped_;
};

}  // namespace

void BuildTutorialPage() {
    Engine::Services::SetResources(std::make_shared<SampleResources>());
    // As the game sets itself up (src/main.cpp), with the settings in memory only.
    Shared::View::SortingLayers::InstallOrder();
    Shared::Model::Events::FakeEventServer::InstallForDesktop("offline");
    Game::View::LevelScreenServices::Install(std::make_shared<Game::View::GameLevelScreenServices>());
    Main::View::MainSceneServices::Install(std::make_shared<Main::View::GameMainSceneServices>());
    Tutorials::View::TutorialScripts::Register<Tutorials::View::StepThroughTutorialView>(
        Shared::Model::Tutorials::TutorialName::Welcome);
    Scenes::GameScenes::Options options;
    options.startLevelGroup = "Map";
    options.startLevelNumber = 1;
    options.pressStartPlay = true;
    Scenes::GameScenes::Register(options);
    // The game keeps them off until its scripts are in; the page shows what they will do.
    Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(true);
    Engine::SceneManager::LoadScene(Scenes::GameScenes::BOOT_SCENE);
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
