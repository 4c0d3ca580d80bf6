// The request engine's settings and the small answers it gives without a
// request: the adapter's properties, full URLs and HTTP status codes.
#include "request/text_join.h"
#include "ze_cachemng.h"
#include "ze_helper_block.h"
#include "ze_protocoladpwrap.h"
#include "ze_variant.h"

namespace {

// An adapter property read as an integer, preset to fallback.
int AdapterProperty(Ze_ProtocolAdpWrap* adapter, const char16_t* name, int fallback) {
    // Without an adapter the fallback is the answer. The outcome of the action is ignored, so an
    // adapter that leaves the value alone gives the fallback too.
    Ze_Variant value(fallback);
    if (adapter != nullptr)
        (void)adapter->Action(name, 1, nullptr, &value);
    return value.ToInteger();
}

struct StatusCode {
    int status;
    long code;
};

// The hexadecimal literals are unsigned; without the casts the braces would refuse them as
// narrowing where long has 32 bits.
constexpr StatusCode kStatusCodes[] = {
    {400, static_cast<long>(0x83b04009)}, {404, static_cast<long>(0x83b04010)}, {405, static_cast<long>(0x83b04011)},
    {500, static_cast<long>(0x83b04012)}, {503, static_cast<long>(0x83b04013)},
};
constexpr long kOtherClientError = static_cast<long>(0x83b04014);
constexpr long kOtherServerError = static_cast<long>(0x83b04015);

}  // namespace

int Ze_CacheMng::Init(const Ze_CacheInitInfo& info) {
    m_baseURL = info.baseURL;
    SetBaseDir(info.cacheDir);
    RemoveLeftTemporaries();
    SetScriptPath(info.scriptPath);
    // Until this pointer is set, FindAdapter finds nothing and the starters give up with an error.
    m_adapters = info.adapters;
    m_waitTime = info.waitTime;
    m_retryCount = info.retryCount;
    m_xmlFormat = info.xmlFormat;
    m_stopStatus = 0;
    return 1;
}

int Ze_CacheMng::MakeFullPathFromBaseURL(Ze_WString& out, const char16_t* url) const {
    Ze_WString scheme;
    Ze_WString rest;
    ZeSplitURL(scheme, rest, m_baseURL, Ze_WString(url));
    out = ZeJoinText(scheme, u"://", rest);
    return 1;
}

// The fallbacks here and in the next two methods decide for a scheme without an adapter: cache
// used, request run on a worker, wait cursor shown.
int Ze_CacheMng::IsUseCache(Ze_ProtocolAdpWrap* adapter) {
    return AdapterProperty(adapter, u"UseCache", 1);
}

int Ze_CacheMng::IsSync(Ze_ProtocolAdpWrap* adapter) {
    return AdapterProperty(adapter, u"Sync", 0);
}

int Ze_CacheMng::IsUseWaitCursor(Ze_ProtocolAdpWrap* adapter) {
    return AdapterProperty(adapter, u"UseWaitCursor", 1);
}

long Ze_CacheMng::GetHttpReturnError(int status) {
    // The table goes first because its codes also lie in the ranges below: 404 gets its own code,
    // 403 the general client one, 502 the general server one. 200 and 302 give 0, no error.
    for (const StatusCode& entry : kStatusCodes) {
        if (entry.status == status)
            return entry.code;
    }
    if (status >= 401 && status <= 499)
        return kOtherClientError;
    if (status >= 501 && status <= 599)
        return kOtherServerError;
    return 0;
}

// The result may be null; AdapterProperty accepts that.
Ze_ProtocolAdpWrap* Ze_CacheMng::FindAdapter(const Ze_WString& scheme) const {
    if (m_adapters == nullptr)
        return nullptr;
    return m_adapters->GetSafeItem(m_adapters->FindComponent(scheme));
}
