/*
 * Answers from the setting or from one pass over the system's interface addresses, without sending
 * anything.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "engine/device/Settings.h"

namespace engine {

bool NetworkReachability::IsReachable() {
    // Tests whether the setting exists, not its value, so a setting of false also decides.
    if (const auto forced = Settings::FindBool("networkReachable")) return *forced;
    return FromSystem();
}

bool NetworkReachability::FromSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    // Stops at the first address that counts; families other than IPv4 and IPv6 leave the result
    // false.
    for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface without an address has a null ifa_addr, which must be skipped before its
        // family is read below.
        if (!entry->ifa_addr || (flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING))
            continue;
        // Link-local addresses come with every interface that is up and reach no server.
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            reachable = (ntohl(in->sin_addr.s_addr) >> 16) != 0xA9FE;  // 169.254.0.0/16
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            reachable = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
        }
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace engine
