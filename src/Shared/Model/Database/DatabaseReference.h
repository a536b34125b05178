#pragma once
// A location in the realtime database. A key that is empty or holds one of ". # $ [ ] /"
// makes the reference refused: a cleared user id must not collapse a record's path into its
// table or into another player's record. Every operation on a refused reference is logged,
// touches nothing and answers its callback with an error on the next frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Shared/Model/Database/RealtimeDatabase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class DatabaseReference {
public:
    explicit DatabaseReference(RealtimeDatabase& database) : database_(&database), lifetime_(database.lifetime()) {}

    static bool IsValidKey(const std::string& key);

    DatabaseReference Child(const std::string& key) const;

    // "" for the root.
    const std::string& key() const;
    // Keys joined by "/".
    std::string path() const;
    // Why the location is refused; empty when it is sound.
    const std::optional<std::string>& fault() const { return fault_; }
    bool valid() const { return !fault_.has_value(); }

    void Get(RealtimeDatabase::ReadCallback callback) const;
    void Set(nlohmann::json value, RealtimeDatabase::WriteCallback callback) const;
    void RunTransaction(RealtimeDatabase::TransactionHandler handler,
                        RealtimeDatabase::TransactionCallback callback) const;
    // A refused location's listener hears one error event on the next frame instead; its id
    // still takes it off, so an owner gone before that frame is not called.
    RealtimeDatabase::ListenerId AddListener(ListenerKind kind, RealtimeDatabase::Listener listener) const;
    // Nothing to do once the database is gone.
    void RemoveListener(RealtimeDatabase::ListenerId id) const;

private:
    // Logs the refusal of `operation` and returns the error its callback gets.
    DatabaseError Refuse(const std::string& operation) const;

    RealtimeDatabase* database_;
    std::weak_ptr<const int> lifetime_;
    std::vector<std::string> keys_;
    std::optional<std::string> fault_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
