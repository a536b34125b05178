#pragma once
// When the player last sent a request of one kind to one friend; a friend who got one is not
// sent another for 12 hours (a minute in a debug build). Kept in that kind's RecentRequests.
#include <cstdint>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class RecentRequest {
public:
    static constexpr int BLOCK_PERIOD_LIVE = 43200;
    static constexpr int BLOCK_PERIOD_DEV = 60;
    static int BLOCK_PERIOD();

    RecentRequest(std::string recipientId, std::string type, std::int64_t timestamp = 0)
        : recipientId_(std::move(recipientId)), type_(std::move(type)), timestamp_(timestamp) {}

    // The record in that type's list, created with timestamp 0 when missing (not saved).
    static RecentRequest& FindOrInitializeByTypeAndRecipientId(const std::string& type, const std::string& recipientId);
    // Stamps every recipient now and saves that type's list.
    static void UpdateAllTimestamps(const std::string& type, const std::vector<std::string>& recipientIds);
    static void SaveAll(const std::string& type);
    static std::vector<std::string> FindAllBlockedRecipientIdsByType(const std::string& type);

    const std::string& recipientId() const { return recipientId_; }
    const std::string& type() const { return type_; }
    std::int64_t timestamp() const { return timestamp_; }
    bool recipientIsBlocked() const;
    // Unix time now.
    void UpdateTimestamp();

private:
    std::string recipientId_;
    std::string type_;
    std::int64_t timestamp_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
