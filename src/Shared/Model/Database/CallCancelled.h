#pragma once
// The error a server call is answered with when the game shuts down before its answer came:
// not a fault of the call or the server, so handlers that log failures can tell it apart.
#include <stdexcept>

namespace Tavorin::Tessaro::Shared::Model::Database {

class CallCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
