// Every test starts from default services (an empty memory settings store, the system clock,
// the shipped resources) and with no model singleton or cached record left by an earlier test,
// so tests never depend on their order.
#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Tavorin::Tessaro::Shared::Model::ModelRegistry::ResetAllForTests();
        Engine::Services::ResetToDefaults();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
