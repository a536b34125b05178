#pragma once
// The sample tutorials of tests/fixtures/tutorials: "Welcome" (three steps over level 1: two
// tiles with the pointing hand, then a step with a "Continue" button), "ShowMap" and
// "FreeTiles" (one step each), played by the step-through script. Installed over the shipped
// resources before the overlay scene is built.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Tutorials/Model/TutorialStepsConfig.h"
#include "TestSupport/OverlayResources.h"
#include "Tutorials/View/StepThroughTutorialView.h"
#include "Tutorials/View/TutorialScripts.h"

namespace Tavorin::Tessaro::Tutorials::View::Testing {

inline std::string SampleTutorialSteps() {
    std::ifstream file(std::filesystem::path(TESSARO_TEST_FIXTURES) / "tutorials" / "TutorialSteps.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sample steps in the resources and the step-through script for the three tutorials.
inline std::shared_ptr<TestSupport::OverlayResources> InstallSampleTutorials() {
    auto resources = TestSupport::OverlayResources::Install();
    resources->Set(Tutorials::Model::TutorialStepsConfig::RESOURCE_PATH, SampleTutorialSteps());
    using Shared::Model::Tutorials::TutorialName;
    for (const auto name : {TutorialName::Welcome, TutorialName::ShowMap, TutorialName::FreeTiles})
        TutorialScripts::Register<StepThroughTutorialView>(name);
    return resources;
}

}  // namespace Tavorin::Tessaro::Tutorials::View::Testing
