// Every test starts from default services (an empty memory settings store, the system clock,
// the shipped resources), with no model singleton or cached record left by an earlier test and
// with the presentation draws and the effects' seeds started over, so tests never depend on their order.
#include <gtest/gtest.h>

#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/TextureResidency.h"
#include "Engine/Services/Services.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Tavorin::Tessaro::Shared::Model::ModelRegistry::ResetAllForTests();
        Engine::Services::ResetToDefaults();
        Engine::TextureResidency::ResetShared();
        // The platform seams of the store and the ads, which outlive the models.
        using namespace Tavorin::Tessaro;
        Shared::Model::Store::IapStore::SetPurchaseFramework(nullptr);
        Shared::Model::Store::IapStore::SetPurchaseTimeout(Shared::Model::Store::IapStore::DEFAULT_PURCHASE_TIMEOUT);
        Shared::Model::VideoAds::VideoAdsManager::SetShowTimeout(Shared::Model::VideoAds::VideoAdsManager::DEFAULT_SHOW_TIMEOUT);
        Shared::Model::VideoAds::VideoAdsManager::providerTypeNames() =
            Shared::Model::VideoAds::VideoAdsManager::VIDEO_ADS_PROVIDERS_TYPE_NAMES;
        Game::Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(nullptr);
        Game::View::LevelScreenServices::Install(nullptr);
        // Presentation draws (lurches, spins) outlive a level: each test draws from the start.
        Game::View::Tiles::PresentationRandom::Reset();
        Main::View::CurrenciesPanel::CurrencyView::ResetPresentationRandom();
        Engine::ParticleSystem::RestartSeeds();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
