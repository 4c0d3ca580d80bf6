// Ze_HttpAdp: the HTTP protocol adapter of the schemes http, https and file.
// It keeps its protocol's settings as component properties (body format,
// compression, code page, script path, gateway, caching and threading) and
// makes one transport object per request (Ze_HttpAdpObject), handing it a
// copy of the settings and a pointer to what all of its transfers share:
// the flag that the context was asked to connect and the gateway
// connection. Those outlive every transport object, as the adapter is
// destroyed only after its requests have ended.
#pragma once

#include "http_adp_settings.h"
#include "ze_httpsetlist.h"

// What the transport objects of one adapter share across worker threads:
// the gateway connection (see gateway_relay.cpp) and the proxy handler
// every exchange is offered (its discovery is a no-op).
class HttpAdpShared : public Ze_NetAdpShared {
public:
    Ze_ProxyHandler proxyHandler;
};

class Ze_HttpAdp : public Ze_NetAdapter {
public:
    Ze_HttpAdp();
    ~Ze_HttpAdp() override;

    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;
    Ze_ProtocolObject* CreateAdaptorObject() override;
    void OnFinalize() override;

    const HttpAdpSettings& Settings() const noexcept { return m_settings; }
    HttpAdpShared& Shared() noexcept { return m_shared; }

    // The property rows, in table order.
    static const tag_ZE_PROPINFO kPropertyTable[];
    static const int kPropertyCount;

protected:
    std::span<const tag_ZE_PROPINFO> PropertyRows() const override;
    Ze_Result ReadProperty(int id, Ze_Variant& out) override;
    Ze_Result WriteProperty(int id, const Ze_Variant& value) override;
    Ze_NetAdpSettings& NetSettings() override { return m_settings; }
    // "script:" and "expr:" texts evaluated in the context; others as written.
    Ze_WString ResolveSetting(const Ze_Variant& value) override;

private:
    HttpAdpSettings m_settings;
    HttpAdpShared m_shared;
};
