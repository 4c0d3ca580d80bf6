// Ze_WebCookieJar: the cookies web sites set while one browser view shows
// their pages, kept in memory for the jar's life as web browsers keep
// them: a cookie goes back to the host that set it, or to the hosts of
// the domain it names (never a public suffix, nor a domain the host is not
// in), below its path, over https alone when it is secure (and only https
// sets such a one), until it expires; a cookie set already expired deletes
// the one it names. It is filled and read by the view's download threads,
// so every call takes the jar's lock. What a hostile site can put in it is
// bounded: a cookie's text, the cookies of a domain and the cookies in all.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ze_string.h"

class Ze_WebCookieJar {
public:
    static constexpr std::size_t kCookieChars = 4096;     // name and value
    static constexpr std::size_t kAttributeChars = 1024;  // an attribute's value
    static constexpr std::size_t kCookiesPerDomain = 50;
    static constexpr std::size_t kCookies = 1000;
    // No cookie lives longer than this, whatever it says.
    static constexpr std::chrono::seconds kLongestLife{400LL * 24 * 3600};

    using Cookie = std::pair<Ze_WString, Ze_WString>;  // name, value
    using Time = std::chrono::sys_seconds;

    // Where a request goes: the host (in any letter case), whether over
    // https, and the path of its address.
    struct Destination {
        Ze_WString host;
        bool secure = false;
        Ze_WString path;
    };

    // The cookies a request to there carries: the longest paths first,
    // then the first set.
    std::vector<Cookie> CookiesFor(const Destination& to, Time now = Now()) const;
    // Keeps what one Set-Cookie header of a reply from there sets, or
    // leaves it out when it breaks a rule above.
    void Keep(const Destination& from, const Ze_WString& setCookie, Time now = Now());

    static Time Now() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

private:
    struct Stored {
        std::string name;
        std::string value;
        std::string domain;  // lower case
        std::string path;
        bool hostOnly = true;
        bool secure = false;
        bool expires = false;
        Time expiry;
        std::uint64_t order = 0;  // when first set: earlier is smaller
    };
    // Drops the expired cookies, then the first set of the domain and of
    // the jar while they are past their bounds.
    void KeepWithinBounds(const std::string& domain, Time now);

    mutable std::mutex m_lock;
    std::vector<Stored> m_cookies;
    std::uint64_t m_next = 0;
};
