/*
 * Holds the requests of one type in a map by recipient id and stores them as a JSON text. Records
 * enter through Load or FindOrInitializeByRecipientId, and leave memory when FindAllBlocked finds
 * their period over. The two other queries go through FindAllBlocked, so they drop expired records
 * as well. The stored list keeps those until the next Save writes the map out.
 */
#include "Shared/Model/SocialNetworks/RecentRequests.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
namespace {
const Log& log() { return Log::Of<RecentRequests>(); }
}  // namespace

RecentRequests& RecentRequests::FindOrInitializeByType(const std::string& type) {
    static RecordCache<RecentRequests> byType;
    return byType.FindOrInitialize(
        type, [](const std::string& key) { return std::unique_ptr<RecentRequests>(new RecentRequests(key)); });
}

RecentRequest& RecentRequests::FindOrInitializeByRecipientId(const std::string& recipientId) {
    // Leaves an existing record untouched; otherwise builds one from the id and type with
    // timestamp 0. Stamp it before any blocked query runs, because an unstamped record counts as
    // expired and is erased, leaving this reference dangling.
    return records_.try_emplace(recipientId, recipientId, type()).first->second;
}

std::vector<RecentRequest*> RecentRequests::FindAllBlocked() {
    std::vector<RecentRequest*> blocked;
    std::vector<std::string> cleared;
    for (auto& [id, record] : records_) {
        if (record.recipientIsBlocked()) {
            log().Debug("apprequest " + type() + " blocked " + id);
            blocked.push_back(&record);
        } else {
            log().Debug("apprequest " + type() + " cleared " + id);
            cleared.push_back(id);
        }
    }
    // Erasing waits until the loop is done, since removing the current element would break its
    // iterator. The pointers in `blocked` stay valid because erasing from a std::map does not move
    // the other elements.
    for (const auto& id : cleared) records_.erase(id);
    return blocked;
}

std::vector<std::string> RecentRequests::FindAllBlockedRecipientIds() {
    std::vector<std::string> ids;
    for (const RecentRequest* record : FindAllBlocked()) ids.push_back(record->recipientId());
    return ids;
}

// Gives 0 when nobody is blocked, even if older requests were sent, since expired records are
// dropped first.
std::int64_t RecentRequests::FindMostRecentRequestTimestamp() {
    std::int64_t latest = 0;
    for (const RecentRequest* record : FindAllBlocked()) latest = std::max(latest, record->timestamp());
    return latest;
}

void RecentRequests::Load() {
    // Cleared up front so that a failure below leaves an empty list, not the old one. References
    // to earlier records end here.
    records_.clear();
    const std::string text = GetPrefString(LIST_PREF, LIST_DEFAULT);
    try {
        const nlohmann::json list = Engine::ParseJson(text, GetPrefKey(LIST_PREF));
        if (!list.is_array()) throw std::runtime_error("not a JSON array");
        // Filled aside and moved in at the end: if the third of five elements is faulty, the first
        // two are not kept either.
        std::map<std::string, RecentRequest> read;
        for (const auto& element : list) {
            // A missing key or an id that is not a string throws here and ends in the catch below.
            const std::string& id = element.at("recipientId").get_ref<const std::string&>();
            const auto timestamp = Engine::IntegerOf(element.at("timestamp"));
            if (!timestamp) throw std::runtime_error("a timestamp is not an integer");
            // When an id occurs twice, the later element wins.
            read.insert_or_assign(id, RecentRequest(id, type(), *timestamp));
        }
        records_ = std::move(read);
    } catch (const std::exception& e) {
        log().Error(GetPrefKey(LIST_PREF) + " is damaged and reads as empty: " + e.what());
    }
}

void RecentRequests::Save() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, record] : records_) list.push_back({{"recipientId", id}, {"timestamp", record.timestamp()}});
    SetPrefString(LIST_PREF, list.dump());
    ModelBase::Save();
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
