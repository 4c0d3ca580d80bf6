// Cookie strings: "name=value" pieces split at delimiter characters.
#include "message/pair_text.h"
#include "ze_httpdata.h"

// Splits cookie text at the given delimiters and adds each pair to m_cookies without URL decoding;
// a null or empty argument leaves the list as it is.
long Ze_HttpData::AddCookieStr(const char16_t* text, const char16_t* delimiters) {
    if (text == nullptr || text[0] == 0 || delimiters == nullptr || delimiters[0] == 0)
        return m_cookies.Count();
    ze_http::SplitPairs(Ze_WString(text), delimiters, [this](const Ze_WString& name, const Ze_WString& value) {
        m_cookies.AddStr(name, value, ZE_NAMEDSTR_KEEP);
    });
    return m_cookies.Count();
}
