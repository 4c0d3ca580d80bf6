// A browser view's cookie jar (see ze_web_cookie_jar.h).
#include "ze_web_cookie_jar.h"

#include <algorithm>

std::u16string Ze_WebCookieJar::HostKey(const Ze_WString& host) {
    std::u16string key;
    key.reserve(static_cast<std::size_t>(host.GetLength()));
    for (int i = 0; i < host.GetLength(); ++i) {
        const char16_t c = host[i];
        key.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    return key;
}

std::vector<Ze_WebCookieJar::Cookie> Ze_WebCookieJar::CookiesFor(const Ze_WString& host) const {
    const std::u16string key = HostKey(host);
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto found =
        std::find_if(m_hosts.begin(), m_hosts.end(), [&key](const HostCookies& entry) { return entry.host == key; });
    return found != m_hosts.end() ? found->cookies : std::vector<Cookie>();
}

void Ze_WebCookieJar::Keep(const Ze_WString& host, const Ze_WString& name, const Ze_WString& value) {
    const std::u16string key = HostKey(host);
    if (key.empty() || name.IsEmpty() ||
        static_cast<std::size_t>(name.GetLength()) + static_cast<std::size_t>(value.GetLength()) > kCookieChars)
        return;
    const std::lock_guard<std::mutex> lock(m_lock);
    auto entry =
        std::find_if(m_hosts.begin(), m_hosts.end(), [&key](const HostCookies& each) { return each.host == key; });
    if (entry == m_hosts.end()) {
        if (m_hosts.size() >= kHosts)
            m_hosts.pop_back();
        m_hosts.push_front(HostCookies{key, {}});
        entry = m_hosts.begin();
    } else {
        m_hosts.splice(m_hosts.begin(), m_hosts, entry);
    }
    std::vector<Cookie>& cookies = entry->cookies;
    const auto same =
        std::find_if(cookies.begin(), cookies.end(), [&name](const Cookie& c) { return c.first == name; });
    if (same != cookies.end()) {
        same->second = value;
        return;
    }
    if (cookies.size() >= kCookiesPerHost)
        cookies.erase(cookies.begin());
    cookies.emplace_back(name, value);
}
