// Ze_NetAdapter: the base of the adapters that carry requests over HTTP
// (the HTTP and the secured adapter). It keeps the settings both protocols
// share as component properties (body format, compression, code page,
// script path, gateway, caching and threading), takes the retry count,
// time-out and agent from the platform, and answers the last error. Each
// adapter keeps its settings in a struct derived from Ze_NetAdpSettings and
// hands each transport object a copy, so a worker never reads a value the
// user-interface thread is changing; what its transport objects share across
// worker threads derives from Ze_NetAdpShared.
#pragma once

#include <atomic>
#include <mutex>

#include "ze_adapter_base.h"
#include "ze_socket.h"
#include "ze_string.h"

struct Ze_NetAdpSettings {
    int timeout = 30;  // seconds per receive
    int retry = 1;     // connection attempts
    Ze_WString agent;
    unsigned int codePage = 0;  // 0 until SetAttribute settles it
    Ze_WString scriptPath;
    int xmlFormat = 1;
    int useCache = 1;
    int compress = 0;
    int sync = 0;
    Ze_WString gatewayServer;
    int gatewayPort = 0;
    int gatewayOn = 0;  // 1 once GWServer was set non-empty; never cleared
};

struct Ze_NetAdpShared {
    // 1 once a transport object asked the context to connect.
    std::atomic<int> connectionAsked{0};
    // The gateway connection, borrowed by one request at a time under the
    // lock.
    std::mutex gatewayLock;
    Ze_Socket gatewaySocket;
};

class Ze_NetAdapter : public Ze_AdapterBase {
public:
    // The ids of the shared properties.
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

    // A non-visual component; the adapter of "file" never caches, as a
    // local file is its own copy. The manager names the adapter by its
    // scheme and passes the module's name here; either may say "file".
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attributes, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent) override;
    void SetAgentName(const char16_t* agent) override;
    void GetError(int& code, Ze_WString& message) override;

protected:
    virtual Ze_NetAdpSettings& NetSettings() = 0;
    unsigned int& CodePageSetting() override;
    // The text a value stands for; the context's property-value resolution
    // unless the adapter resolves its own way.
    virtual Ze_WString ResolveSetting(const Ze_Variant& value);
    // The shared properties but Sync's write, whose flag rule differs: true
    // when id is one of them.
    bool ReadNetSetting(int id, Ze_Variant& out);
    bool WriteNetSetting(int id, const Ze_Variant& value);

    int m_lastErrorCode = 0;
    Ze_WString m_lastErrorMessage;
};
