#pragma once
// Sets a "running" flag of a main-scene part while a routine runs, and clears it when the
// routine ends in any way (finished, stopped, or thrown out of), unless the scene object that
// owns the flag is gone by then.
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Main::View {

template <typename Owner>
class RoutineRunningFlag {
public:
    RoutineRunningFlag(Owner& owner, bool& flag) : owner_(&owner), flag_(&flag) { flag = true; }
    ~RoutineRunningFlag() { Release(); }
    RoutineRunningFlag(const RoutineRunningFlag&) = delete;
    RoutineRunningFlag& operator=(const RoutineRunningFlag&) = delete;
    // Clears the flag before the routine ends, for a routine that hands over to another one.
    void Release() {
        if (owner_ && flag_) *flag_ = false;
        flag_ = nullptr;
    }

private:
    Engine::Ref<Owner> owner_;
    bool* flag_;
};

}  // namespace Tavorin::Tessaro::Main::View
