#pragma once
// Makes several records' saves land in the store as one: while a batch lives, every write and
// flush goes to a layer over the settings store; Commit writes them through and flushes once.
// A batch dropped without Commit (an exception half way) discards its writes, so the store
// holds either all of them or none, whatever moment the game stops at.
#include <memory>

#include "Engine/Services/SettingsStore.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // False when the store could not make the writes durable; they then stay in the store
    // and its next flush tries them again.
    [[nodiscard]] bool Commit();

private:
    class Layer;

    std::shared_ptr<Layer> layer_;
    std::shared_ptr<Engine::ISettingsStore> underlying_;
    bool done_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
