#pragma once
// Whether the device can reach a network: the setting networkReachable when it is set, else
// whether an interface other than loopback is up and running with a routable address.
namespace engine {

class NetworkReachability {
public:
    static bool IsReachable();

private:
    static bool FromSystem();
};

}  // namespace engine
