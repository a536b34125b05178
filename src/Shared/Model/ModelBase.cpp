/*
 * Turns typed fields into entries of the shared settings store. The accessors build their keys
 * from the record's storage name, optional id and field name; booleans go through the integer
 * accessors and times through the text ones. Setters only hand values to the store, while Save
 * tells the observer and then asks the store to flush.
 */
#include "Shared/Model/ModelBase.h"

#include <typeinfo>
#include <utility>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/SaveObserver.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {
SaveObserver& saveObserver() {
    static SaveObserver observer;
    return observer;
}
}  // namespace

// Returns the observer it replaces, so a caller can put that one back afterwards.
SaveObserver SetSaveObserver(SaveObserver observer) {
    return std::exchange(saveObserver(), std::move(observer));
}

void ModelBase::Save() {
    // The observer runs before the flush, so it is told of a save even when the flush then fails.
    if (const auto& observer = saveObserver()) observer(*this);
    // The store keeps the writes it could not make durable and tries them again at its next
    // flush, so a failed save is reported here and not lost.
    if (!Engine::Services::Settings().Flush())
        Log(GetStorageName()).Error(GetStoragePrefix() + " was not saved; the next save tries again");
}

// typeid of *this gives the most derived class, so renaming a class that keeps this default
// changes its keys, and values stored under the old name are no longer found.
std::string ModelBase::GetStorageName() const { return Engine::ShortTypeName(typeid(*this)); }

std::string ModelBase::GetStoragePrefix() const {
    return storageId_ ? GetStorageName() + "." + *storageId_ : GetStorageName();
}

// With storage name Shop and id A, the field Count is stored as Shop.A.Count; without an id it is
// Shop.Count.
std::string ModelBase::GetPrefKey(std::string_view fieldName) const {
    std::string key = GetStoragePrefix();
    key += '.';
    key += fieldName;
    return key;
}

void ModelBase::SetPrefInt(std::string_view fieldName, int value) {
    Engine::Services::Settings().SetInt(GetPrefKey(fieldName), value);
}

int ModelBase::GetPrefInt(std::string_view fieldName, int defaultValue) const {
    return Engine::Services::Settings().GetInt(GetPrefKey(fieldName), defaultValue);
}

void ModelBase::SetPrefString(std::string_view fieldName, const std::string& value) {
    Engine::Services::Settings().SetString(GetPrefKey(fieldName), value);
}

std::string ModelBase::GetPrefString(std::string_view fieldName, const std::string& defaultValue) const {
    return Engine::Services::Settings().GetString(GetPrefKey(fieldName), defaultValue);
}

void ModelBase::SetPrefBool(std::string_view fieldName, bool value) { SetPrefInt(fieldName, value ? 1 : 0); }

bool ModelBase::GetPrefBool(std::string_view fieldName, bool defaultValue) const {
    return GetPrefInt(fieldName, defaultValue ? 1 : 0) == 1;
}

void ModelBase::SetPrefDateTime(std::string_view fieldName, Engine::DateTime value) {
    SetPrefString(fieldName, Engine::FormatUniversalSortable(value));
}

Engine::DateTime ModelBase::GetPrefDateTime(std::string_view fieldName, Engine::DateTime defaultValue) const {
    const auto text = GetPrefString(fieldName, "");
    // Empty text counts as nothing stored, so the default is returned without logging an error.
    if (text.empty()) return defaultValue;
    if (auto parsed = Engine::ParseUniversalSortable(text)) return *parsed;
    LogCorruptValue(fieldName, text);
    return defaultValue;
}

void ModelBase::LogCorruptValue(std::string_view fieldName, const std::string& text) const {
    Log("ModelBase").Error("stored value \"" + text + "\" of " + GetPrefKey(fieldName) +
                           " cannot be read; using the default");
}

}  // namespace Tavorin::Tessaro::Shared::Model
