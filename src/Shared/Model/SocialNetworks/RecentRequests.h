#pragma once
// The RecentRequest records of one request type by recipient, stored as one JSON array under
// "list": [{"recipientId": "...", "timestamp": 1700000000}, ...].
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Shared/Model/ModelBase.h"
#include "Shared/Model/SocialNetworks/RecentRequest.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class RecentRequests final : public ModelBase {
public:
    static constexpr const char* LIST_PREF = "list";
    static constexpr const char* LIST_DEFAULT = "[]";

    static RecentRequests& FindOrInitializeByType(const std::string& type);

    const std::string& type() const { return *storageId(); }
    const std::map<std::string, RecentRequest>& records() const { return records_; }
    RecentRequest& FindOrInitializeByRecipientId(const std::string& recipientId);
    // The records still blocked; records no longer blocked are dropped from memory (not saved).
    std::vector<RecentRequest*> FindAllBlocked();
    std::vector<std::string> FindAllBlockedRecipientIds();
    std::int64_t FindMostRecentRequestTimestamp();

    // A damaged stored list is logged and read as empty, so it cannot stop every start.
    void Load() override;
    void Save() override;

private:
    explicit RecentRequests(std::string type) : ModelBase(std::move(type)) {}

    std::map<std::string, RecentRequest> records_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
