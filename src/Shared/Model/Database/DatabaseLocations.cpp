/*
 * Builds references to player progress and to table records by stepping down from the root one key
 * at a time. Ids are not checked here: an absent one is passed on as an empty key, which Child
 * marks as refused, and each reference below it keeps that mark.
 */
#include "Shared/Model/Database/DatabaseLocations.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

DatabaseReference DatabaseLocations::UserLocation(RealtimeDatabase& database,
                                                  const std::optional<std::string>& socialId) {
    // Skipping the empty key instead would give "facebookUsers/private", one place shared by
    // everybody without an id.
    return database.Root().Child(FACEBOOK_USERS).Child(socialId.value_or(""));
}

DatabaseReference DatabaseLocations::PrivateLocation(RealtimeDatabase& database,
                                                     const std::optional<std::string>& socialId,
                                                     const std::string& path) {
    return ChildPath(UserLocation(database, socialId).Child(PRIVATE), path);
}

DatabaseReference DatabaseLocations::PublicLocation(RealtimeDatabase& database,
                                                    const std::optional<std::string>& socialId,
                                                    const std::string& path) {
    return ChildPath(UserLocation(database, socialId).Child(PUBLIC), path);
}

DatabaseReference DatabaseLocations::TableLocation(RealtimeDatabase& database, const std::string& table) {
    return database.Root().Child(table);
}

DatabaseReference DatabaseLocations::UserRecordLocation(RealtimeDatabase& database, const std::string& table,
                                                        const std::optional<std::string>& userId) {
    return TableLocation(database, table).Child(userId.value_or(""));
}

DatabaseReference DatabaseLocations::ChildPath(DatabaseReference parent, const std::string& path) {
    // An empty part (a leading, trailing or doubled dot) becomes an empty key, which is refused.
    std::string::size_type start = 0;
    // "Map.CurrentLevelNumber" takes two passes: the dot at 3 gives the child "Map", then no
    // further dot is found and "CurrentLevelNumber" is the last child. An empty path still makes
    // one pass and so is refused.
    while (true) {
        const auto dot = path.find('.', start);
        parent = parent.Child(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parent;
        start = dot + 1;
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
