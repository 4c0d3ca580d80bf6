// Ze_HttpAdp: the HTTP protocol adapter of the schemes http, https and file.
// It keeps its protocol's settings as component properties (body format,
// compression, code page, script path, gateway, caching and threading) and
// makes one transport object per request (Ze_HttpAdpObject), handing it a
// copy of the settings and a pointer to what all of its transfers share:
// the flag that the context was asked to connect and the gateway
// connection. Those outlive every transport object, as the adapter is
// destroyed only after its requests have ended.
#pragma once

#include <atomic>
#include <mutex>

#include "http_adp_settings.h"
#include "ze_component_tables.h"
#include "ze_httpsetlist.h"
#include "ze_protocoladp.h"
#include "ze_socket.h"

// What the transport objects of one adapter share across worker threads.
class HttpAdpShared {
public:
    // 1 once a transport object asked the context to connect.
    std::atomic<int> connectionAsked{0};
    // The proxy handler every exchange is offered (its discovery is a no-op).
    Ze_ProxyHandler proxyHandler;

    // The gateway connection, borrowed by one request at a time under the
    // lock (see gateway_relay.cpp).
    std::mutex gatewayLock;
    Ze_Socket gatewaySocket;
};

class Ze_HttpAdp : public Ze_ProtocolAdp {
public:
    // Own property ids.
    enum : int {
        kPropXmlFormat = 0,
        kPropCodePage = 1,
        kPropScriptPath = 2,
        kPropUseCache = 3,
        kPropCompress = 4,
        kPropGwServer = 5,
        kPropGwPort = 6,
        kPropSync = 99934,
    };

    Ze_HttpAdp();
    ~Ze_HttpAdp() override;

    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attributes, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;

    Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent) override;
    void SetAgentName(const char16_t* agent) override;
    void SetContainer(Ze_Context* context) override;
    void GetError(int& code, Ze_WString& message) override;
    Ze_ProtocolObject* CreateAdaptorObject() override;
    void DestroyAdaptorObject(Ze_ProtocolObject* object) override;
    Ze_Result LoadContents(const Ze_DOMElement* element) override;
    void OnFinalize() override;
    Ze_Result SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) override;

    const HttpAdpSettings& Settings() const noexcept { return m_settings; }
    HttpAdpShared& Shared() noexcept { return m_shared; }

    // The property rows, in table order.
    static const tag_ZE_PROPINFO kPropertyTable[];
    static const int kPropertyCount;

private:
    // The row id of name (any letter case), or -1.
    static int FindPropertyId(const char16_t* name);
    Ze_Result ReadProperty(int id, Ze_Variant& out);
    Ze_Result WriteProperty(int id, const Ze_Variant& value);
    // "script:" and "expr:" texts evaluated in the context; others as written.
    Ze_WString ResolveValue(const Ze_Variant& value);
    Ze_Result UnknownProperty(const char16_t* name) const;

    HttpAdpSettings m_settings;
    HttpAdpShared m_shared;
    int m_lastErrorCode = 0;
    Ze_WString m_lastErrorMessage;
};
