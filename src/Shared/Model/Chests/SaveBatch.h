#pragma once
// Makes several records' saves land in the store as one: while a batch lives, every write and
// flush goes to a layer over the settings store; Commit writes them through and flushes once.
// A batch rolled back (or dropped without Commit: an exception half way) discards its writes
// and reads every record that saved meanwhile back from the store, so the store and the
// records in memory both hold either all of the changes or none of them.
#include <memory>
#include <vector>

#include "Engine/Services/SettingsStore.h"
#include "Shared/Model/SaveObserver.h"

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
    // Discards the writes and puts the records that saved back as they are stored. A
    // currency that changes back tells its listeners.
    void Rollback();

private:
    class Layer;

    // Takes the layer and the observer out; true the first time.
    bool Finish();

    std::shared_ptr<Layer> layer_;
    std::shared_ptr<Engine::ISettingsStore> underlying_;
    SaveObserver previousObserver_;
    std::vector<ModelBase*> savedRecords_;  // records live for the process, so these stay valid
    bool done_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
