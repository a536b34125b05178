#include "Shared/Model/ModelRegistry.h"

#include <vector>

namespace Tavorin::Tessaro::Shared::Model {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void ModelRegistry::RegisterReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ModelRegistry::ResetAllForTests() {
    // A reset may create nothing, but run over a copy in case one registers another.
    const auto all = resets();
    for (const auto& reset : all) reset();
}

}  // namespace Tavorin::Tessaro::Shared::Model
