#pragma once
// The keyed-record pattern: one record object per key for the whole process, created and
// loaded on its first lookup (FindOrInitializeBy...), dropped only by the test reset.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

template <typename Record, typename Key = std::string>
class RecordCache {
public:
    using Factory = std::function<std::unique_ptr<Record>(const Key&)>;

    RecordCache() {
        ModelRegistry::RegisterReset([this] { records_.clear(); });
    }
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

    // The cached record, or a new one made by `make`, loaded and cached.
    Record& FindOrInitialize(const Key& key, const Factory& make) {
        if (auto it = records_.find(key); it != records_.end()) return *it->second;
        return Initialize(key, make, "");
    }

    // Creates, loads and caches; throws `alreadyPresentMessage` when the key is taken.
    Record& Initialize(const Key& key, const Factory& make, const std::string& alreadyPresentMessage) {
        if (records_.contains(key)) throw std::logic_error(alreadyPresentMessage);
        auto record = make(key);
        record->Load();
        auto& stored = *record;
        records_.emplace(key, std::move(record));
        return stored;
    }

    Record* Find(const Key& key) const {
        const auto it = records_.find(key);
        return it == records_.end() ? nullptr : it->second.get();
    }

    const std::map<Key, std::unique_ptr<Record>>& All() const { return records_; }

private:
    std::map<Key, std::unique_ptr<Record>> records_;
};

// A one-of-a-kind stored record: made with its default constructor and loaded on first use.
template <typename Record>
class RecordInstance {
public:
    static Record& Get() {
        auto& current = slot();
        if (!current) {
            static const bool registered = [] {
                ModelRegistry::RegisterReset([] { slot().reset(); });
                return true;
            }();
            (void)registered;
            current.reset(new Record());  // not make_unique: records may keep their constructor private
            current->Load();
        }
        return *current;
    }

private:
    static std::unique_ptr<Record>& slot() {
        static std::unique_ptr<Record> instance;
        return instance;
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model
