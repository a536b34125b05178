/*
 * Writes the merged values back into the remote dictionary and supplies the type checks and names
 * used when a remote value has the wrong type.
 */
#include "Shared/Model/Database/RecordSyncer.h"

#include <limits>

namespace Tavorin::Tessaro::Shared::Model::Database {

bool RecordSyncer::Commit() {
    for (const auto& attribute : syncAttributes_) {
        const auto& synced = attribute->syncedJson();
        // Attributes declared before this one are already written when this throws.
        if (!synced) throw std::logic_error("No merge rule applied to " + attribute->key());
        // An absent text is written as no key at all, as the database would store it.
        if (synced->is_null()) {
            attributes_.erase(attribute->key());
        } else {
            attributes_[attribute->key()] = *synced;
        }
    }
    return differs_;
}

const char* RecordSyncer::TypeNameOf(const nlohmann::json& value) {
    if (value.is_boolean()) return "bool";
    // Asked before the unsigned test, because a parsed 5 is held as unsigned and would otherwise
    // be named uint64.
    if (IsInt64(value)) return "int64";
    if (value.is_number_unsigned()) return "uint64";
    if (value.is_number()) return "double";
    if (value.is_string()) return "string";
    if (value.is_object()) return "dictionary";
    if (value.is_array()) return "list";
    return "null";
}

bool RecordSyncer::IsInt64(const nlohmann::json& value) {
    // Unsigned storage alone does not rule a number out: 9223372036854775807 still fits, one more
    // does not.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    return value.is_number_integer();
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
