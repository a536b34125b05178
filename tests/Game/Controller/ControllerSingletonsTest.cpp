// The controller registry: controllers found on their scene object by class or by the model
// class they play, kept until destroyed, and the two set-up errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Controller/BaseController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Controller {

// Builds a small scene for each test and checks which component a registry lookup returns by
// comparing addresses. The fixture joins the probe classes and creates the Scripts, Controllers
// and Tiles objects nested in that order. The tests then add components to those objects before
// asking for them. Joining only makes a class known, and a lookup still needs a component at the
// class's path. The parameterised test at the end needs no scene, because it checks just the
// strings from which a lookup's class name and path are made.
class ProbeController final : public BaseController {};
class AbsentController final : public BaseController {};

namespace Tiles {
class ProbeBombTileController final : public BaseController {};
}  // namespace Tiles

namespace {

class ControllerSingletonsTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so in one run the same classes are joined
    // repeatedly while the scene objects are new each time. The nesting matters: it yields the
    // paths /Scripts/Controllers and /Scripts/Controllers/Tiles.
    ControllerSingletonsTest() {
        ControllerSingletons::Join<ProbeController>();
        ControllerSingletons::Join<AbsentController>();
        ControllerSingletons::Join<Tiles::ProbeBombTileController>();
        scripts = &Engine::GameObject::Create("Scripts", app.TestScene());
        controllers = &Engine::GameObject::Create("Controllers", scripts);
        tiles = &Engine::GameObject::Create("Tiles", controllers);
    }

    Engine::Headless::TestApp app;
    Engine::GameObject* scripts = nullptr;
    Engine::GameObject* controllers = nullptr;
    Engine::GameObject* tiles = nullptr;
};

TEST_F(ControllerSingletonsTest, aControllerIsFoundOnceAndKeptEvenWhenItsObjectIsRenamed) {
    auto& probe = controllers->AddComponent<ProbeController>();
    EXPECT_EQ(&ControllerSingletons::Instance<ProbeController>(), &probe);
    // The second lookup does not search the scene again.
    controllers->SetName("Elsewhere");
    EXPECT_EQ(&ControllerSingletons::Instance<ProbeController>(), &probe);
}

TEST_F(ControllerSingletonsTest, aTileControllerLivesOnTheTilesObjectAndIsFoundByItsModelClassName) {
    auto& bomb = tiles->AddComponent<Tiles::ProbeBombTileController>();
    // The name ends in "Tile", so "ProbeBombTile" becomes Tiles::ProbeBombTileController, looked
    // for on the Tiles object.
    EXPECT_EQ(&ControllerSingletons::Instance("ProbeBombTile"), &bomb);
    // On the Controllers object it would not be found.
    controllers->AddComponent<Tiles::ProbeBombTileController>();
    // A second component of the class now exists, yet the typed lookup must return the one that
    // the lookup by name returned.
    EXPECT_EQ(&ControllerSingletons::Instance<Tiles::ProbeBombTileController>(), &bomb);
}

TEST_F(ControllerSingletonsTest, aDestroyedControllerIsForgottenAndTheNextLookupRegistersTheNewOne) {
    auto& first = controllers->AddComponent<ProbeController>();
    // The first controller has to be registered before it is destroyed, or the last check would
    // not show that it was forgotten.
    ASSERT_EQ(&ControllerSingletons::Instance<ProbeController>(), &first);
    Engine::DestroyImmediate(controllers);
    // Same name and same parent, so the path leads to an object again. The fixture's own pointer
    // is stale from here on.
    auto& again = Engine::GameObject::Create("Controllers", scripts);
    auto& second = again.AddComponent<ProbeController>();
    EXPECT_EQ(&ControllerSingletons::Instance<ProbeController>(), &second);
}

TEST_F(ControllerSingletonsTest, aMissingComponentOrClassIsASetUpErrorNamingWhatIsMissing) {
    try {
        ControllerSingletons::Instance<AbsentController>();
        // FAIL returns from the test, so the later checks are skipped if no error was thrown.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Missing Tavorin::Tessaro::Game::Controller::AbsentController in /Scripts/Controllers");
    }
    try {
        // The suffix gives a class name in Tiles, but the fixture joined no such class, so the
        // lookup fails on the type before any component matters.
        ControllerSingletons::Instance("StandardTile");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Type does not exist: Tavorin::Tessaro::Game::Controller::Tiles::StandardTileController");
    }
    // Nothing was registered: once the component is there, it is found.
    auto& absent = controllers->AddComponent<AbsentController>();
    EXPECT_EQ(&ControllerSingletons::Instance<AbsentController>(), &absent);
}

TEST_F(ControllerSingletonsTest, removingAControllerThatWasNeverLookedUpLeavesTheRegisteredOneAlone) {
    auto& registered = controllers->AddComponent<ProbeController>();
    ASSERT_EQ(&ControllerSingletons::Instance<ProbeController>(), &registered);
    auto& other = Engine::GameObject::Create("Other", app.TestScene()).AddComponent<AbsentController>();
    ControllerSingletons::Remove(other);
    EXPECT_EQ(&ControllerSingletons::Instance<ProbeController>(), &registered);
}

struct NameCase {
    std::string typeName;
    std::string controllerClass;
    std::string path;
};
// gtest finds this by argument-dependent lookup and prints the type name in its messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.typeName; }

class ControllerNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ControllerNameTest, onlyAnExactTileSuffixPutsTheControllerInTheTilesNamespaceAndOnTheTilesObject) {
    const auto& c = GetParam();
    const std::string fullName = ControllerSingletons::ControllerClassNameFor(c.typeName);
    EXPECT_EQ(fullName, c.controllerClass);
    // PathFor receives the computed name rather than the expected one, so the two functions are
    // checked as a chain.
    EXPECT_EQ(ControllerSingletons::PathFor(fullName), c.path);
}

// "FloorTiles" ends in an s and "Magictile" has a small t, so neither counts as a tile.
INSTANTIATE_TEST_SUITE_P(
    Names, ControllerNameTest,
    ::testing::Values(
        NameCase{"HorizontalBombTile", "Tavorin::Tessaro::Game::Controller::Tiles::HorizontalBombTileController",
                 "/Scripts/Controllers/Tiles"},
        NameCase{"Booster", "Tavorin::Tessaro::Game::Controller::BoosterController", "/Scripts/Controllers"},
        NameCase{"FloorTiles", "Tavorin::Tessaro::Game::Controller::FloorTilesController", "/Scripts/Controllers"},
        NameCase{"Magictile", "Tavorin::Tessaro::Game::Controller::MagictileController", "/Scripts/Controllers"}),
    [](const auto& info) { return TestSupport::TestNameOf(info.param.typeName); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
