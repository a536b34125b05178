#pragma once
// The device's network interfaces as the operating system reports them, and the reading of
// reachability the desktop backend makes from them.
#include <string>
#include <vector>

namespace Engine {

struct NetworkInterface {
    std::string name;
    bool up = false;        // switched on and running (a cable in, a network joined)
    bool loopback = false;  // the device talking to itself
    bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};

// One entry per interface; empty where the platform cannot list them.
std::vector<NetworkInterface> ListNetworkInterfaces();

// The internet may be reachable: some interface other than loopback is up with an address.
// It says nothing of whether a server answers; the online services find that out themselves.
bool AnyNetworkReachable(const std::vector<NetworkInterface>& interfaces);

}  // namespace Engine
