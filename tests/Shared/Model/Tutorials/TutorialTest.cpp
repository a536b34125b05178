// A tutorial's stored finished flag and its tracking, and the creation of tutorials by name.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SettingsStore.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/MockTracking.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Tutorials/Model/EnterLevelTutorialBase.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Tutorials/Model/TutorialClasses.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {
namespace {

using Trackings::MockTracking;
using Tessaro::Tutorials::Model::EnterLevelTutorialBase;
using Tessaro::Tutorials::Model::RegisterTutorialClasses;
using Tessaro::Tutorials::Model::TutorialLevel;
using Trackings::Tracking;

// Only the store outlives a Restart, so a flag read after one can only have come from it. The
// store and the registration are members, so both exist before the constructor body runs:
// SetSettings gets a real store, and the mock's factory is already in place when the tracking is
// initialized.
class TutorialStoredFlagTest : public ::testing::Test {
protected:
    TutorialStoredFlagTest() {
        Engine::Services::SetSettings(store);
        RegisterTutorialClasses();
        Tracking::instance().Initialize();
    }

    // A new run of the game on the same device: the models are gone, the store stays.
    void Restart() {
        ModelRegistry::ResetAllForTests();
        RegisterTutorialClasses();
        Tracking::instance().Initialize();
    }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
    ::testing::StrictMock<MockTracking>* tracker = nullptr;
    // The factory keeps a raw pointer to the mock it hands out, while ownership goes to the
    // caller. Each run of the lambda points tracker at the newest mock, so expectations must be
    // set on the current one. It captures this, so the registration has to end with the fixture,
    // as a member does.
    ScopedTypeRegistration<Trackings::ITracking> registration{Tracking::trackingTypeNames[0], [this] {
        auto t = std::make_unique<::testing::StrictMock<MockTracking>>();
        tracker = t.get();
        return t;
    }};
};

TEST_F(TutorialStoredFlagTest, onlyAStoredOneReadsAsFinished) {
    // 2 and -1 are in the list because a plain non-zero test would read them as finished; just 1
    // counts.
    for (const auto& [stored, finished] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {-1, false}}) {
        store->SetInt("WelcomeTutorial.Welcome.Finished", stored);
        // The flag is written before the restart, so the tutorial made in the next line starts
        // from the stored value and not from an object of the round before.
        Restart();
        EXPECT_EQ(Tutorial::FindOrInitializeByName(TutorialName::Welcome).finished(), finished) << "stored " << stored;
    }
    // A text where the integer should be reads as absent.
    store->SetString("ShowMapTutorial.ShowMap.Finished", "1");
    EXPECT_FALSE(Tutorial::FindOrInitializeByName(TutorialName::ShowMap).finished());
}

TEST_F(TutorialStoredFlagTest, theFirstStoredFinishIsTrackedOncePerInstallation) {
    auto& welcome = Tutorial::FindOrInitializeByName(TutorialName::Welcome);
    // Counted after the tutorial exists, so that flushes made while creating it do not disturb the
    // +1 and +2 below.
    const int flushes = store->FlushCount();
    // No expectation is set yet, so the strict mock would fail this test if saving an unfinished
    // tutorial reported anything.
    welcome.Save();  // not finished: stored as 0, nothing tracked
    EXPECT_EQ(store->GetInt("WelcomeTutorial.Welcome.Finished", -1), 0);
    EXPECT_EQ(store->FlushCount(), flushes + 1);

    EXPECT_CALL(*tracker, TrackTutorialFinished("Welcome")).Times(1);
    welcome.Finished();
    welcome.Save();
    EXPECT_EQ(store->GetInt("WelcomeTutorial.Welcome.Finished", -1), 1);
    EXPECT_EQ(store->FlushCount(), flushes + 2);
    // Times(1) is still in force here, so a second report for the replay would exceed it and fail.
    welcome.Finished();
    welcome.Save();  // a replay finishing again
    ::testing::Mock::VerifyAndClearExpectations(tracker);

    Restart();  // the next run finishes it once more: the strict mock fails on a second report
    auto& again = Tutorial::FindOrInitializeByName(TutorialName::Welcome);
    EXPECT_TRUE(again.finished());
    again.Finished();
    // The report is held back by the stored 1 alone, since the object that made it is gone.
    again.Save();
    EXPECT_EQ(store->GetInt("WelcomeTutorial.Welcome.Finished", -1), 1);
}

TEST_F(TutorialStoredFlagTest, everyNameIsMadeAsItsOwnClassWithItsOwnKey) {
    for (const auto name : EnumUtil::GetValues<TutorialName>()) {
        const std::string text = EnumUtil::Name(name);
        // InitializeByName throws for a name that already exists, so this loop also relies on
        // nothing having created a tutorial earlier in the test.
        auto& tutorial = Tutorial::InitializeByName(name);
        EXPECT_EQ(tutorial.name(), name);
        // typeid on a reference to a polymorphic object gives the class it was created as, so a
        // tutorial made as a shared base class would fail here.
        EXPECT_EQ(Engine::FullTypeName(typeid(tutorial)), "Tavorin::Tessaro::Tutorials::Model::" + text + "Tutorial");
        // The key is class name, tutorial name and preference joined by dots: Welcome gives
        // WelcomeTutorial.Welcome.Finished, the key the tests above write directly.
        EXPECT_EQ(tutorial.GetPrefKey(Tutorial::FINISHED_PREF), text + "Tutorial." + text + ".Finished");
    }
    EXPECT_EQ(Tutorial::tutorialsById().size(), 24u);
    // The level tutorials carry their level; the never-starting ones the disabled mark.
    const auto levelOf = [](TutorialName name) {
        // Both steps throw on a mismatch: at() when the tutorial was not created, the reference
        // cast when its class does not derive from EnterLevelTutorialBase.
        return dynamic_cast<const EnterLevelTutorialBase&>(*Tutorial::tutorialsById().at(name)).triggeringLevelNumber();
    };
    EXPECT_EQ(levelOf(TutorialName::Welcome), TutorialLevel::WELCOME);
    EXPECT_EQ(levelOf(TutorialName::MovesChangerTile), TutorialLevel::MOVES_CHANGER_TILE);
    for (const auto name : {TutorialName::Birds, TutorialName::HorizontalBomb, TutorialName::MultiTile, TutorialName::Stars})
        EXPECT_EQ(levelOf(name), TutorialLevel::DISABLED) << EnumUtil::Name(name);
}

TEST_F(TutorialStoredFlagTest, creatingTwiceOrWithoutAClassThrowsItsMessage) {
    Tutorial::InitializeByName(TutorialName::Welcome);
    try {
        Tutorial::InitializeByName(TutorialName::Welcome);
        ADD_FAILURE() << "created twice";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Tutorial Welcome already exists");
    }
    // Takes away the class but leaves the enum value, so the lookup by name has nothing to build.
    // The fixture's constructor registers the classes again for each test.
    TypeFactory<Tutorial, TutorialName>::Unregister(Tutorial::ClassNameOf(TutorialName::Stars));
    try {
        Tutorial::FindOrInitializeByName(TutorialName::Stars);
        ADD_FAILURE() << "created without a class";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Tavorin::Tessaro::Tutorials::Model::StarsTutorial not found");
    }
    // The failed creation must leave no entry behind, or a later find would return a tutorial that
    // was never built.
    EXPECT_FALSE(Tutorial::tutorialsById().contains(TutorialName::Stars));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
