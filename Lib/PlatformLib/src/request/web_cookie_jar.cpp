// A browser view's cookie jar (see ze_web_cookie_jar.h): Set-Cookie read
// and cookies chosen by the rules web browsers follow.
#include "ze_web_cookie_jar.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cookie_date.h"
#include "osl/net/web_site.h"

namespace {

// Code page 65001 is UTF-8. Matching and size limits below therefore work on bytes, not on
// characters.
std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, text.GetLength(), 65001);
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(bytes.GetLength()));
}
Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()), 65001);
}

// Lowers ASCII letters only, whatever the locale, and leaves the bytes of longer UTF-8 sequences
// alone.
std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return text;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "name=value" cut at its first '=', each side trimmed; no '=' gives the
// whole as the name and no value.
std::pair<std::string_view, std::optional<std::string_view>> Pair(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {Trimmed(text), std::nullopt};
    return {Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

// Control bytes (but tabs) have no place in a cookie's name or value.
bool HasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

bool IsIpAddress(std::string_view host) {
    return !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Whether the host is the domain or a name below it.
bool DomainMatches(std::string_view host, std::string_view domain) {
    if (host == domain)
        return true;
    return !IsIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

// The path a cookie without one is kept for: the request's path up to its
// last '/'.
std::string DefaultPath(std::string_view requestPath) {
    if (requestPath.empty() || requestPath.front() != '/')
        return "/";
    const std::size_t last = requestPath.rfind('/');
    // "/a/b" gives "/a", and "/a" gives "/" instead of an empty path.
    return last == 0 ? std::string("/") : std::string(requestPath.substr(0, last));
}

bool PathMatches(std::string_view requestPath, std::string_view cookiePath) {
    if (requestPath.empty())
        requestPath = "/";
    if (requestPath == cookiePath)
        return true;
    // Cookie path "/a" covers "/a/b" but not "/ab". The index is in range because equal paths have
    // returned already, so a request path with this prefix is longer.
    return requestPath.starts_with(cookiePath) && (cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/');
}

// A Max-Age value: an optional '-' and digits; seconds from now, bounded.
std::optional<std::chrono::seconds> MaxAge(std::string_view value) {
    const bool negative = value.starts_with('-');
    const std::string_view digits = negative ? value.substr(1) : value;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Any negative age becomes zero, which makes the expiry equal to now; the checks use <= now,
    // so that already counts as expired.
    if (negative)
        return std::chrono::seconds(0);
    long long seconds = 0;
    for (const char c : digits) {
        seconds = seconds * 10 + (c - '0');
        // Tested after each digit, so a long run of digits stops at the bound before it can
        // overflow.
        if (seconds > Ze_WebCookieJar::kLongestLife.count())
            return Ze_WebCookieJar::kLongestLife;
    }
    return std::chrono::seconds(seconds);
}

}  // namespace

// Parses into local values first and takes the lock only to change the jar. A refused cookie
// returns before that point and so leaves an existing one of the same name untouched.
void Ze_WebCookieJar::Keep(const Destination& from, const Ze_WString& setCookie, Time now) {
    const std::string host = Lowered(Utf8(from.host));
    const std::string header = Utf8(setCookie);
    if (host.empty())
        return;
    const std::string_view text = header;
    const std::size_t semicolon = text.find(';');
    // name and value are views into header, which has to live until they are copied into the
    // cookie.
    const auto [name, value] = Pair(text.substr(0, semicolon));
    // A cookie without '=' or without a name is no cookie.
    if (!value || name.empty() || name.size() + value->size() > kCookieChars || HasControlBytes(name) ||
        HasControlBytes(*value))
        return;
    Stored cookie;
    cookie.name = name;
    cookie.value = *value;
    cookie.domain = host;
    cookie.path = DefaultPath(Utf8(from.path));
    std::optional<Time> expires;
    std::optional<Time> maxAge;
    std::string domain;
    // Attributes may come in any order and unknown ones are ignored. When one is repeated, the
    // last usable one counts.
    for (std::string_view rest = semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
         !rest.empty();) {
        const std::size_t end = rest.find(';');
        const auto [attribute, given] = Pair(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::string key = Lowered(std::string(attribute));
        const std::string_view v = given.value_or(std::string_view{});
        // An overlong attribute is skipped by itself; the cookie and its other attributes stand.
        if (v.size() > kAttributeChars)
            continue;
        if (key == "expires") {
            // An unreadable date leaves expires as it was, and a far one is cut to kLongestLife
            // from now.
            if (const std::optional<Time> date = ZeReadCookieDate(v))
                expires = std::min(*date, now + kLongestLife);
        } else if (key == "max-age") {
            if (const std::optional<std::chrono::seconds> age = MaxAge(v))
                maxAge = now + *age;
        } else if (key == "domain") {
            // One leading dot is dropped, so ".Shop.test" and "shop.test" mean the same domain.
            if (!v.empty())
                domain = Lowered(std::string(v.starts_with('.') ? v.substr(1) : v));
        } else if (key == "path") {
            // A path that does not start with '/' brings back the default, even after an earlier
            // valid Path.
            cookie.path = v.starts_with('/') ? std::string(v) : DefaultPath(Utf8(from.path));
        } else if (key == "secure") {
            cookie.secure = true;
        }
    }
    // Max-Age wins over Expires wherever it stands, which is why both are collected before either
    // is applied.
    if (maxAge || expires) {
        cookie.expires = true;
        cookie.expiry = maxAge ? *maxAge : *expires;
    }
    // Only a secure request sets a secure cookie.
    if (cookie.secure && !from.secure)
        return;
    // A domain is the host's own or one the host is in, and no public
    // suffix: a public suffix that is the host itself keeps it host-only.
    if (!domain.empty() && osl::net::IsPublicSuffix(domain)) {
        if (domain != host)
            return;
        domain.clear();
    }
    // Naming the host itself as the domain also ends host-only, so names below the host get the
    // cookie too.
    if (!domain.empty()) {
        if (!DomainMatches(host, domain))
            return;
        cookie.hostOnly = false;
        cookie.domain = domain;
    }
    const std::lock_guard<std::mutex> lock(m_lock);
    // Name, domain and path identify a cookie; hostOnly is not compared, so a host-only cookie and
    // a domain one can replace each other.
    const auto same = std::find_if(m_cookies.begin(), m_cookies.end(), [&cookie](const Stored& each) {
        return each.name == cookie.name && each.domain == cookie.domain && each.path == cookie.path;
    });
    // A replacement inherits the old order and so keeps its place in sending and eviction. It must
    // be read before the erase invalidates same.
    cookie.order = same != m_cookies.end() ? same->order : m_next++;
    if (same != m_cookies.end())
        m_cookies.erase(same);
    // One set already expired only deletes.
    if (cookie.expires && cookie.expiry <= now)
        return;
    // Copied because the cookie is moved from on the next line.
    const std::string kept = cookie.domain;
    m_cookies.push_back(std::move(cookie));
    KeepWithinBounds(kept, now);
}

// The caller must hold m_lock. Expired cookies go first, so that they don't cost a live one its
// place; then the domain's bound is applied, then that of the whole jar.
void Ze_WebCookieJar::KeepWithinBounds(const std::string& domain, Time now) {
    std::erase_if(m_cookies, [now](const Stored& each) { return each.expires && each.expiry <= now; });
    // Erases the cookie with the lowest order among those keep accepts. As updates retain their
    // order, this is the one first set, not the one least recently changed.
    auto firstSet = [this](auto keep) {
        auto oldest = m_cookies.end();
        for (auto each = m_cookies.begin(); each != m_cookies.end(); ++each)
            if (keep(*each) && (oldest == m_cookies.end() || each->order < oldest->order))
                oldest = each;
        if (oldest != m_cookies.end())
            m_cookies.erase(oldest);
    };
    auto ofDomain = [&domain](const Stored& each) {
        return each.domain == domain;
    };
    while (static_cast<std::size_t>(std::count_if(m_cookies.begin(), m_cookies.end(), ofDomain)) > kCookiesPerDomain)
        firstSet(ofDomain);
    while (m_cookies.size() > kCookies)
        firstSet([](const Stored&) { return true; });
}

std::vector<Ze_WebCookieJar::Cookie> Ze_WebCookieJar::CookiesFor(const Destination& to, Time now) const {
    const std::string host = Lowered(Utf8(to.host));
    const std::string path = Utf8(to.path);
    // Holds pointers into m_cookies, valid only while the jar does not change; the lock is
    // therefore held until the texts are copied into out.
    std::vector<const Stored*> chosen;
    const std::lock_guard<std::mutex> lock(m_lock);
    for (const Stored& each : m_cookies) {
        // Expired cookies are only passed over here, since this method is const; Keep removes them
        // later.
        if (host.empty() || (each.expires && each.expiry <= now) || (each.secure && !to.secure))
            continue;
        if (each.hostOnly ? host != each.domain : !DomainMatches(host, each.domain))
            continue;
        if (PathMatches(path, each.path))
            chosen.push_back(&each);
    }
    // Longer paths come first and equal lengths go by age: a cookie for "/a/b" precedes one for
    // "/", even if set later.
    std::sort(chosen.begin(), chosen.end(), [](const Stored* a, const Stored* b) {
        return a->path.size() != b->path.size() ? a->path.size() > b->path.size() : a->order < b->order;
    });
    std::vector<Cookie> out;
    for (const Stored* each : chosen)
        out.emplace_back(Wide(each->name), Wide(each->value));
    return out;
}
