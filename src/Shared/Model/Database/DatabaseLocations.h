#pragma once
// Where the cloud keeps each kind of record. Progress lives under the social account
// ("facebookUsers" / social id / "private" or "public"), everything else in a table keyed by
// the cloud user id. An absent or unsafe id gives a refused location, so nothing is written
// into a table root or into another player's record while an id is cleared.
#include <optional>
#include <string>

#include "Shared/Model/Database/DatabaseReference.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class DatabaseLocations {
public:
    static constexpr const char* FACEBOOK_USERS = "facebookUsers";
    static constexpr const char* PRIVATE = "private";
    static constexpr const char* PUBLIC = "public";

    static DatabaseReference UserLocation(RealtimeDatabase& database, const std::optional<std::string>& socialId);
    // `path` is a stored key: each dot in it starts a level of the tree ("Map.CurrentLevelNumber").
    static DatabaseReference PrivateLocation(RealtimeDatabase& database, const std::optional<std::string>& socialId,
                                             const std::string& path);
    static DatabaseReference PublicLocation(RealtimeDatabase& database, const std::optional<std::string>& socialId,
                                            const std::string& path);
    static DatabaseReference TableLocation(RealtimeDatabase& database, const std::string& table);
    static DatabaseReference UserRecordLocation(RealtimeDatabase& database, const std::string& table,
                                                const std::optional<std::string>& userId);

private:
    static DatabaseReference ChildPath(DatabaseReference parent, const std::string& path);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
