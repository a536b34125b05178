/*
 * Lists the machine's network interfaces through getifaddrs and judges from that list whether one
 * could carry traffic off the machine. Without ifaddrs, or when the call fails, the list is empty
 * and so counts as unreachable.
 */
#include "Engine/Backends/NetworkInterfaces.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define TESSARO_HAS_IFADDRS 1
#endif

namespace Engine {

std::vector<NetworkInterface> ListNetworkInterfaces() {
    std::vector<NetworkInterface> interfaces;
#if defined(TESSARO_HAS_IFADDRS)
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return interfaces;
    // One entry per address (and one for the link itself): gather them by interface.
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterface& known) { return known.name == entry->ifa_name; });
        if (it == interfaces.end()) it = interfaces.insert(interfaces.end(), NetworkInterface{entry->ifa_name});
        const unsigned flags = entry->ifa_flags;
        // Flags only accumulate over an interface's entries, so the order of the entries does not
        // matter.
        it->up = it->up || ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0);
        it->loopback = it->loopback || (flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null; such an entry still counts for its flags.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(first);
#endif
    return interfaces;
}

// Judges the list alone and contacts nothing: loopback with an address plus a running link without
// one gives false.
bool AnyNetworkReachable(const std::vector<NetworkInterface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const NetworkInterface& i) { return i.up && !i.loopback && i.hasAddress; });
}

}  // namespace Engine
