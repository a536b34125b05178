#pragma once
// The online test: whether the platform reports the internet as reachable.
namespace Tavorin::Tessaro::Shared::Model {

class NetworkUtil {
public:
    static bool online();
    static bool offline() { return !online(); }
};

}  // namespace Tavorin::Tessaro::Shared::Model
