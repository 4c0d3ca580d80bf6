// Ze_HttpSetList: a copy-on-write list of exchanges found by connection
// identity, URL or ID; Ze_ProxyHandler: the object an exchange asks whether
// to go through a proxy. Proxy discovery does nothing here: no handler ever
// reports a proxy, and a handler is kept only while its use flag is 1.
#pragma once

#include "ze_httpset.h"
#include "ze_objlist.h"
#include "ze_string.h"

class Ze_HttpSetHandler : public Ze_ListObjHandler {
public:
    Ze_HttpSetHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // The IDs, case-sensitive.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_HttpSetList : public Ze_ObjList {
public:
    Ze_HttpSetList();
    Ze_HttpSetList(const Ze_HttpSetList& other) = default;
    Ze_HttpSetList& operator=(const Ze_HttpSetList& other) = default;

    unsigned int SetDefCharSet(const Ze_WString& name);
    const Ze_WString& GetDefCharSet() const { return m_defCharSet; }
    const Ze_WString& GetActiveCharSet() const { return m_activeCharSet; }
    unsigned int GetActiveCodePage() const { return m_activeCodePage; }

    // Searching from the last: an exchange whose state word is not 9 and
    // shares a bit with mask, with this address, port and word; -1 when none.
    int FindItem(unsigned int address, unsigned short port, unsigned short word, unsigned int mask) const;
    // The first exchange whose URL text equals url, ignoring case.
    int FindUrl(const char16_t* url) const;
    // The first exchange whose ID equals id, ignoring case.
    int FindID(const char16_t* id) const;

    const Ze_HttpSet* operator[](int index) const { return GetItem(index); }
    const Ze_HttpSet* GetItem(int index) const;
    Ze_HttpSet* GetSafeItem(int index);

    static Ze_HttpSetHandler _ZeHttpSetHandler;

private:
    Ze_WString m_defCharSet;
    Ze_WString m_activeCharSet;
    unsigned int m_activeCodePage = 0;
};

class Ze_ProxyHandler {
public:
    Ze_ProxyHandler() = default;
    virtual ~Ze_ProxyHandler() = default;

    // 0: no proxy for any URL.
    virtual int GetProxyInfo(const Ze_WString& url, Ze_WString& out);
    int IsUseProxy() const { return m_useProxy; }
    // After a failed connection through the proxy.
    void FailProxy();
    Ze_WString GetProxyHost() const { return m_proxyHost; }
    int GetProxyPort() const { return m_proxyPort; }
    Ze_WString GetProxyAuth() const { return m_proxyAuth; }

private:
    int InitAutoDetectProxy() { return 0; }
    int InitAutoProxyURL(const Ze_WString&) { return 0; }
    int InitManualProxyURL(const Ze_WString&) { return 0; }

    int m_useProxy = 0;
    unsigned int m_state = 0;
    Ze_WString m_proxyHost;
    int m_proxyPort = 0;
    Ze_WString m_proxyAuth;
};
