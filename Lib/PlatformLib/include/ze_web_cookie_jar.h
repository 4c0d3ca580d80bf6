// Ze_WebCookieJar: the cookies web sites set while one browser view shows
// their pages. A cookie is kept in memory for the jar's life and goes back
// to the very host that set it, never to another one (not to its
// sub-domains either). It is filled and read by the view's download
// threads, so every call takes the jar's lock. What a hostile site can put
// in it is bounded: a cookie's text, the cookies of a host and the hosts.
#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ze_string.h"

class Ze_WebCookieJar {
public:
    static constexpr std::size_t kCookieChars = 4096;
    static constexpr std::size_t kCookiesPerHost = 50;
    static constexpr std::size_t kHosts = 64;

    using Cookie = std::pair<Ze_WString, Ze_WString>;  // name, value

    // The cookies kept for host (its name in any letter case), in the
    // order they were first set.
    std::vector<Cookie> CookiesFor(const Ze_WString& host) const;
    // Keeps a cookie that host set, replacing one of the same name. A name
    // that is empty or a cookie past kCookieChars is left out; past the
    // other bounds the oldest cookie of the host, or the host least
    // recently set, makes room.
    void Keep(const Ze_WString& host, const Ze_WString& name, const Ze_WString& value);

private:
    struct HostCookies {
        std::u16string host;
        std::vector<Cookie> cookies;
    };
    static std::u16string HostKey(const Ze_WString& host);

    mutable std::mutex m_lock;
    // Hosts, the one most recently set first.
    std::list<HostCookies> m_hosts;
};
