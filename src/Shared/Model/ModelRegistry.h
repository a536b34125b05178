#pragma once
// Every model singleton and record cache registers how to forget its objects, so that tests
// can start each case from a clean process state. The game itself never resets models.
#include <functional>

namespace Tavorin::Tessaro::Shared::Model {

class ModelRegistry {
public:
    static void RegisterReset(std::function<void()> reset);
    // Drops every singleton and cached record created so far. For tests only.
    static void ResetAllForTests();
};

}  // namespace Tavorin::Tessaro::Shared::Model
